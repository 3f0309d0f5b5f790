-- Manual reconciliation of receipts, forecasts (ROs) and adjustments: their items, the statuses
-- the headers apply to them, the carry-over of an RO's status to the transactions it pays, the
-- link of an adjustment to its sale and the correction of a forecast's credited or deposited value.
-- The client checks the accounting period before it writes; these only refuse what the database
-- cannot hold.

-- The transactions (and instalments) an RO pays: the administrator's RV of the sale is the RO.
CREATE OR REPLACE FUNCTION zel_status_trans_do_ro(p_admin text, p_loja integer, p_ro text, p_data_ro date,
        p_data_pag date, p_mf text, p_mb text)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_concil_transacao t SET
        CSint_Conc_Admin_Mov_Financ = coalesce(p_mf, t.CSint_Conc_Admin_Mov_Financ),
        CSint_Conc_Admin_Mov_Banco  = coalesce(p_mb, t.CSint_Conc_Admin_Mov_Banco)
     WHERE t.Adm_Codigo_Admin = p_admin AND t.Loj_Numero_Loja = p_loja AND rtrim(t.CDet_Numero_RV) = rtrim(p_ro)
       AND t.CDet_Data_RV = p_data_ro
       AND NOT EXISTS (SELECT 1 FROM cnc_concil_parcelas pa WHERE pa.conc_nsu_admin = t.conc_nsu_admin
                          AND pa.Adm_Codigo_Admin = t.Adm_Codigo_Admin AND pa.Conc_Data_Transacao = t.Conc_Data_Transacao);
    UPDATE cnc_concil_parcelas pa SET
        CParc_Conc_Admin_Mov_Financ = coalesce(p_mf, pa.CParc_Conc_Admin_Mov_Financ),
        CParc_Conc_Admin_Mov_Banco  = coalesce(p_mb, pa.CParc_Conc_Admin_Mov_Banco)
      FROM cnc_concil_transacao t
     WHERE pa.conc_nsu_admin = t.conc_nsu_admin AND pa.Adm_Codigo_Admin = t.Adm_Codigo_Admin
       AND pa.Conc_Data_Transacao = t.Conc_Data_Transacao
       AND t.Adm_Codigo_Admin = p_admin AND t.Loj_Numero_Loja = p_loja AND rtrim(pa.cparc_numero_rv) = rtrim(p_ro)
       AND pa.CParc_Data_RV = p_data_ro AND pa.CParc_Data_Prev_Pag = p_data_pag;
$$;

-- ---- receipts

-- The bank status of the receipts of an administrator, store and payment day (any bank).
CREATE OR REPLACE FUNCTION CNC_ATU_STATUS_CONC_REC(p_status text, p_admin text, p_loja integer, p_data date)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_recebimento SET Rec_Concil_Bancaria = p_status
     WHERE Adm_Codigo_Admin = p_admin AND Loj_Numero_Loja = p_loja AND Rec_Data_Pag = p_data
$$;

-- A receipt under a manual reconciliation; a day without a receipt is refused.
CREATE OR REPLACE FUNCTION SP_CNC_Concil_Manual_Rec_Inc(p_id integer, p_admin varchar, p_data date, p_loja integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_recebimento WHERE Adm_Codigo_Admin = p_admin AND Loj_Numero_Loja = p_loja
                      AND Rec_Data_Pag = p_data) THEN
        RAISE EXCEPTION 'Recebimento não encontrado.';
    END IF;
    INSERT INTO cnc_concil_manual_rec (cman_id_conciliacao, Adm_Codigo_Admin, Rec_Data_Pag, Loj_Numero_Loja)
    VALUES (p_id, p_admin, p_data, p_loja)
    ON CONFLICT DO NOTHING;
END $$;

-- The bank status of every RO a receipt pays (its administrator, its store's hierarchy, its day
-- and bank) and of their transactions.
CREATE OR REPLACE FUNCTION SP_CONCILIA_RECEBIMENTO(p_admin text, p_loja integer, p_data date, p_status text,
        p_banco integer, p_id integer)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_concil_manual WHERE cman_id_conciliacao = p_id) THEN
        RAISE EXCEPTION 'Conciliação manual % não encontrada.', p_id;
    END IF;
    FOR r IN
        SELECT p.* FROM cnc_previsao_recebimento p
         WHERE p.Adm_Codigo_Admin = p_admin AND p.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(p_loja))
           AND p.PRec_Data_Pag_Real = p_data AND p.PRec_Banco = p_banco
    LOOP
        UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = p_status
         WHERE Adm_Codigo_Admin = r.Adm_Codigo_Admin AND Loj_Numero_Loja = r.Loj_Numero_Loja
           AND PRec_Numero_RO = r.PRec_Numero_RO AND PRec_Data_RO = r.PRec_Data_RO AND PRec_Data_Pag = r.PRec_Data_Pag;
        PERFORM zel_status_trans_do_ro(r.Adm_Codigo_Admin, r.Loj_Numero_Loja, r.PRec_Numero_RO, r.PRec_Data_RO,
                                       r.PRec_Data_Pag, NULL, p_status);
    END LOOP;
END $$;

-- ---- one RO of a receipt (bank movement)

-- The bank status of one RO and of its transactions; the receipt's day becomes the RO's real
-- payment day when it is given (NULL: the forecast day itself).
CREATE OR REPLACE FUNCTION CNC_ATU_STATUS_CONC_PREC_MB(p_status text, p_data_rec date, p_admin text, p_loja integer,
        p_ro text, p_data_ro date, p_data_pag date, p_banco integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = p_status,
           PRec_Data_Pag_Real = coalesce(p_data_rec, PRec_Data_Pag_Real, p_data_pag),
           PRec_Banco = coalesce(PRec_Banco, p_banco)
     WHERE Adm_Codigo_Admin = p_admin AND Loj_Numero_Loja = p_loja AND PRec_Numero_RO = p_ro
       AND PRec_Data_RO = p_data_ro AND PRec_Data_Pag = p_data_pag;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Previsão de recebimento não encontrada.';
    END IF;
    PERFORM zel_status_trans_do_ro(p_admin, p_loja, p_ro, p_data_ro, p_data_pag, NULL, p_status);
END $$;

-- The bank status of the transactions of an administrator and store paid on a day.
CREATE OR REPLACE FUNCTION CNC_ATU_STATUS_CONC_MB(p_status text, p_admin text, p_loja integer, p_data date)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = p_status
     WHERE Adm_Codigo_Admin = p_admin AND Loj_Numero_Loja = p_loja
       AND coalesce(Csint_Data_Pag_Real, CDet_Data_Pag_RV) = p_data
$$;

-- ---- forecasts

-- A forecast under a manual reconciliation; an unknown forecast is refused by the foreign key.
CREATE OR REPLACE FUNCTION CNC_Concil_Manual_PRec_Inc(p_id integer, p_admin varchar, p_ro varchar, p_data_ro date,
        p_data_pag date, p_loja integer)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_concil_manual_prec (cman_id_conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO,
            PRec_Data_RO, PRec_Data_Pag)
    VALUES (p_id, p_admin, p_loja, p_ro, p_data_ro, p_data_pag)
    ON CONFLICT DO NOTHING
$$;

-- The header's status on its forecasts, in its dimension (MF or MB).
CREATE OR REPLACE FUNCTION SP_CNC_ATU_STATUS_CONC_PREC(p_id integer)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_previsao_recebimento p SET
        PRec_Conc_Admin_Mov_Financ = CASE WHEN m.TCon_Tipo_Conciliacao = 'MF' THEN m.CMan_Status_Conciliacao
                                          ELSE p.PRec_Conc_Admin_Mov_Financ END,
        PRec_Concil_Bancaria       = CASE WHEN m.TCon_Tipo_Conciliacao = 'MB' THEN m.CMan_Status_Conciliacao
                                          ELSE p.PRec_Concil_Bancaria END
      FROM cnc_concil_manual m
      JOIN cnc_concil_manual_prec i ON i.cman_id_conciliacao = m.cman_id_conciliacao
     WHERE m.cman_id_conciliacao = p_id
       AND p.Adm_Codigo_Admin = i.Adm_Codigo_Admin AND p.Loj_Numero_Loja = i.Loj_Numero_Loja
       AND p.PRec_Numero_RO = i.PRec_Numero_RO AND p.PRec_Data_RO = i.PRec_Data_RO AND p.PRec_Data_Pag = i.PRec_Data_Pag
$$;

-- The corrected credited value (MF) or deposited value (MB) of a forecast; NULL leaves a value.
CREATE OR REPLACE FUNCTION CNC_ATU_VLR_CRED_PREC(p_credito numeric, p_depositado numeric, p_admin text, p_ro text,
        p_loja integer, p_data_ro date, p_data_pag date)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE cnc_previsao_recebimento SET PRec_Valor_Credito = coalesce(p_credito, PRec_Valor_Credito),
           PRec_Valor_Depositado = coalesce(p_depositado, PRec_Valor_Depositado)
     WHERE Adm_Codigo_Admin = p_admin AND Loj_Numero_Loja = p_loja AND PRec_Numero_RO = p_ro
       AND PRec_Data_RO = p_data_ro AND PRec_Data_Pag = p_data_pag;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Previsão de recebimento não encontrada.';
    END IF;
END $$;

-- The header's status carried from its forecasts to the transactions they pay.
CREATE OR REPLACE FUNCTION zel_concilia_trans_da_previsao(p_id integer, p_tipo text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT i.*, m.CMan_Status_Conciliacao AS status
               FROM cnc_concil_manual m
               JOIN cnc_concil_manual_prec i ON i.cman_id_conciliacao = m.cman_id_conciliacao
              WHERE m.cman_id_conciliacao = p_id AND m.TCon_Tipo_Conciliacao = p_tipo
    LOOP
        PERFORM zel_status_trans_do_ro(r.Adm_Codigo_Admin, r.Loj_Numero_Loja, r.PRec_Numero_RO, r.PRec_Data_RO,
                                       r.PRec_Data_Pag, CASE WHEN p_tipo = 'MF' THEN r.status END,
                                       CASE WHEN p_tipo = 'MB' THEN r.status END);
    END LOOP;
END $$;

CREATE OR REPLACE FUNCTION SP_CONCILIA_MF_TRANS(p_id integer)
RETURNS void
LANGUAGE sql AS $$ SELECT zel_concilia_trans_da_previsao(p_id, 'MF') $$;

CREATE OR REPLACE FUNCTION SP_CONCILIA_MB_TRANS(p_id integer)
RETURNS void
LANGUAGE sql AS $$ SELECT zel_concilia_trans_da_previsao(p_id, 'MB') $$;

-- ---- adjustments

-- The header's status on its adjustments (financial movement).
CREATE OR REPLACE FUNCTION SP_CNC_ATU_STATUS_CONC_AJ(p_id integer)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_ajustes a SET Aj_Conc_Admin_Mov_Financ = m.CMan_Status_Conciliacao
      FROM cnc_concil_manual m
      JOIN cnc_concil_manual_ajustes i ON i.cman_id_conciliacao = m.cman_id_conciliacao
     WHERE m.cman_id_conciliacao = p_id
       AND a.Adm_Codigo_Admin = i.Adm_Codigo_Admin AND a.Aj_Numero_RV = i.Aj_Numero_RV
       AND a.Aj_Data_Ajuste = i.Aj_Data_Ajuste AND a.PRec_Data_Pag = i.PRec_Data_Pag
       AND a.Loj_Numero_Loja = i.Loj_Numero_Loja AND a.Aj_Identificador = i.Aj_Identificador
$$;

-- The sale an adjustment concerns: its NSU and the time of the sale of that day (the day itself
-- when the base has no such sale). The key dates arrive as the workstation's date texts.
CREATE OR REPLACE FUNCTION CNC_ATU_NSU_AJ(p_nsu bigint, p_data_trans date, p_admin text, p_rv text,
        p_data_aj timestamp, p_data_pag timestamp, p_loja integer, p_ident text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE cnc_ajustes SET conc_nsu_admin = p_nsu,
           Conc_Data_Transacao = coalesce((SELECT min(t.Conc_Data_Transacao) FROM cnc_concil_transacao t
                                            WHERE t.conc_nsu_admin = p_nsu AND t.Adm_Codigo_Admin = p_admin
                                              AND t.Conc_Data_Transacao >= p_data_trans
                                              AND t.Conc_Data_Transacao < p_data_trans + 1), p_data_trans)
     WHERE Adm_Codigo_Admin = p_admin AND Aj_Numero_RV = p_rv AND Aj_Data_Ajuste = p_data_aj::date
       AND PRec_Data_Pag = p_data_pag::date AND Loj_Numero_Loja = p_loja AND Aj_Identificador = p_ident;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ajuste não encontrado.';
    END IF;
END $$;
