-- Manual reconciliation of transactions and instalments: the next id, the header, the items, the
-- accounting closing, the reads of the engine and of its dialog, and the procedures that apply a
-- header's status to its items. The client decides every refusal before it writes; these
-- procedures only refuse what the database itself cannot hold.

-- The next id from a sequence: two workstations never get the same one.
CREATE OR REPLACE FUNCTION CNC_PEGA_PROX_ID_MAN()
RETURNS TABLE (proximoID bigint)
LANGUAGE sql AS $$
    SELECT nextval(pg_get_serial_sequence('cnc_concil_manual', 'cman_id_conciliacao'))
$$;

-- The header; the optional date and the batch data arrive as date texts or Null.
CREATE OR REPLACE FUNCTION SP_CNC_Concil_Manual_Inc(p_id bigint, p_descricao text, p_tipo text, p_just integer,
        p_status text, p_usuario text, p_data_extra timestamp, p_status_dv text, p_data_lote timestamp,
        p_tipo_captura text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO cnc_concil_manual (cman_id_conciliacao, TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo,
            CMan_Status_Conciliacao, Usuario_Incl, data_hora_incl, cman_status_dv, CMan_Data_Lote, CMan_Tipo_Captura,
            CMan_Data_Ref)
    VALUES (p_id, btrim(p_tipo), p_descricao, p_just, p_status, p_usuario, zel_agora(), coalesce(p_status_dv, ''),
            p_data_lote::date, nullif(btrim(p_tipo_captura), ''), p_data_extra::date);
END $$;

-- The accounting closings (no row: the month is open), newest month first and, within a month,
-- newest version first: the first row of a month is its state. NULL arguments list every
-- month or year. The closing registry's list shows MES_ANO and the two descriptions.
DROP FUNCTION IF EXISTS CNC_CONS_FCONT(integer, integer);
CREATE FUNCTION CNC_CONS_FCONT(p_mes integer, p_ano integer)
RETURNS TABLE (FCont_Data date, FCont_Sequencial integer, FCont_Status smallint, FCont_Status_Proc smallint,
               Usuario_Altr varchar, Data_Hora_Altr timestamp(0), MES_ANO text, DESC_STATUS text,
               DESC_STATUS_PROC text)
LANGUAGE sql STABLE AS $$
    SELECT f.FCont_Data, f.FCont_Sequencial, f.FCont_Status, f.FCont_Status_Proc, f.Usuario_Altr, f.Data_Hora_Altr,
           to_char(f.FCont_Data, 'MM/YYYY'),
           CASE f.FCont_Status WHEN 0 THEN 'Aberto' WHEN 1 THEN 'Fechado' END,
           CASE f.FCont_Status_Proc WHEN 0 THEN 'Habilitado' WHEN 1 THEN 'Desabilitado' END
      FROM cnc_fechamento_contabil f
     WHERE (p_mes IS NULL OR extract(month FROM f.FCont_Data) = p_mes)
       AND (p_ano IS NULL OR extract(year FROM f.FCont_Data) = p_ano)
     ORDER BY f.FCont_Data DESC, f.FCont_Sequencial DESC
$$;

-- A new version of a month's closing ('01/MM/YYYY'). A version that exists is refused, so two
-- users saving one month at once get a refusal, not two rows under one number. A processing
-- status of -1 (none chosen) is kept as Null.
CREATE OR REPLACE FUNCTION SP_CNC_FCONT_INC(p_data text, p_sequencial integer, p_status integer,
                                            p_status_proc integer, p_usuario text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_data date;
BEGIN
    BEGIN
        v_data := to_date(btrim(p_data), 'DD/MM/YYYY');
    EXCEPTION WHEN others THEN
        RAISE EXCEPTION 'Mês inválido: %.', p_data;
    END;
    IF extract(day FROM v_data) <> 1 OR to_char(v_data, 'DD/MM/YYYY') <> btrim(p_data) THEN
        RAISE EXCEPTION 'Mês inválido: %.', p_data;
    END IF;
    IF p_status IS NULL OR p_status NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Status do fechamento inválido: %.', p_status;
    END IF;
    IF p_status_proc IS NOT NULL AND p_status_proc NOT IN (-1, 0, 1) THEN
        RAISE EXCEPTION 'Status de processamento inválido: %.', p_status_proc;
    END IF;
    IF p_sequencial IS NULL OR p_sequencial < 1 THEN
        RAISE EXCEPTION 'Sequencial do fechamento inválido: %.', p_sequencial;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_fechamento_contabil WHERE FCont_Data = v_data AND FCont_Sequencial = p_sequencial) THEN
        RAISE EXCEPTION 'O fechamento de % já tem a versão %: consulte o mês novamente.', to_char(v_data, 'MM/YYYY'),
            p_sequencial;
    END IF;
    INSERT INTO cnc_fechamento_contabil (FCont_Sequencial, FCont_Data, FCont_Status, FCont_Status_Proc, Usuario_Altr,
            Data_Hora_Altr)
    VALUES (p_sequencial, v_data, p_status, nullif(p_status_proc, -1), p_usuario, zel_agora());
END $$;

-- Items: one transaction or one instalment under a header. A key that names no transaction or
-- instalment is refused by the foreign keys.
CREATE OR REPLACE FUNCTION CNC_Concil_Manual_Trans_Inc(p_id integer, p_nsu bigint, p_admin varchar, p_data timestamp)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_concil_manual_trans (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
    VALUES (p_id, p_nsu, p_admin, p_data)
    ON CONFLICT DO NOTHING
$$;

CREATE OR REPLACE FUNCTION CNC_Concil_Manual_Parc_Inc(p_id integer, p_nsu bigint, p_admin varchar, p_data timestamp,
        p_parcela integer)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_concil_manual_parc (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao,
            CParc_Numero_Parcela)
    VALUES (p_id, p_nsu, p_admin, p_data, p_parcela)
    ON CONFLICT DO NOTHING
$$;

-- One instalment of a transaction, as the engine reads it.
CREATE OR REPLACE FUNCTION sp_CNC_Concil_Parcelas_Con(p_nsu bigint, p_admin text, p_data timestamp, p_parcela integer)
RETURNS SETOF cnc_concil_parcelas
LANGUAGE sql STABLE AS $$
    SELECT * FROM cnc_concil_parcelas p
     WHERE p.conc_nsu_admin = p_nsu AND p.Adm_Codigo_Admin = p_admin AND p.Conc_Data_Transacao = p_data
       AND p.CParc_Numero_Parcela = p_parcela
$$;

-- The header's status on the items of its id, in the header's dimension: on its transactions
-- (for the sales movement also its divergence kind and, when given, its batch date and capture
-- type) and on its instalments (only the financial and the bank movements live there). The two
-- procedures are the server's two entry points; each caller runs the one its own rules name, and
-- either applies the header to every item it holds.
-- The newest reconciliation wins: an item that a newer header of the same dimension also holds
-- keeps that header's status, whichever status procedure happens to run last.
CREATE OR REPLACE FUNCTION zel_aplica_status_conc(p_id integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    -- The items' rows are locked first (in one order, so that two calls never wait on each other
    -- in a circle); the check for a newer header then runs on a view taken after any other call
    -- that held them has finished, and sees its header's items.
    PERFORM 1 FROM cnc_concil_transacao t
      JOIN cnc_concil_manual_trans i ON t.conc_nsu_admin = i.conc_nsu_admin AND t.Adm_Codigo_Admin = i.Adm_Codigo_Admin
                                    AND t.Conc_Data_Transacao = i.Conc_Data_Transacao
     WHERE i.cman_id_conciliacao = p_id
     ORDER BY t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao
       FOR UPDATE OF t;
    UPDATE cnc_concil_transacao t SET
        CSint_Conc_Admin_Mov_Vendas = CASE WHEN m.TCon_Tipo_Conciliacao = 'MV' THEN m.CMan_Status_Conciliacao
                                           ELSE t.CSint_Conc_Admin_Mov_Vendas END,
        CSint_Conc_Admin_Mov_Financ = CASE WHEN m.TCon_Tipo_Conciliacao = 'MF' THEN m.CMan_Status_Conciliacao
                                           ELSE t.CSint_Conc_Admin_Mov_Financ END,
        CSint_Conc_Admin_Mov_Banco  = CASE WHEN m.TCon_Tipo_Conciliacao = 'MB' THEN m.CMan_Status_Conciliacao
                                           ELSE t.CSint_Conc_Admin_Mov_Banco END,
        CSint_Conc_Admin_Evt_Fut    = CASE WHEN m.TCon_Tipo_Conciliacao = 'EF' THEN m.CMan_Status_Conciliacao
                                           ELSE t.CSint_Conc_Admin_Evt_Fut END,
        CSint_Conc_Loja_Tef         = CASE WHEN m.TCon_Tipo_Conciliacao = 'LT' THEN m.CMan_Status_Conciliacao
                                           ELSE t.CSint_Conc_Loja_Tef END,
        CSint_Status_DV_Valor = CASE WHEN m.TCon_Tipo_Conciliacao = 'MV' AND m.cman_status_dv = 'VL' THEN 'X'
                                     ELSE t.CSint_Status_DV_Valor END,
        CSint_Status_DV_Taxa  = CASE WHEN m.TCon_Tipo_Conciliacao = 'MV' AND m.cman_status_dv = 'TX' THEN 'X'
                                     ELSE t.CSint_Status_DV_Taxa END,
        CSint_Status_DV_Pag   = CASE WHEN m.TCon_Tipo_Conciliacao = 'MV' AND m.cman_status_dv = 'VE' THEN 'X'
                                     ELSE t.CSint_Status_DV_Pag END,
        CONC_DATA_LOTE     = CASE WHEN m.TCon_Tipo_Conciliacao = 'MV' AND m.CMan_Data_Lote IS NOT NULL
                                  THEN m.CMan_Data_Lote ELSE t.CONC_DATA_LOTE END,
        CSint_Tipo_Captura = CASE WHEN m.TCon_Tipo_Conciliacao = 'MV' AND m.CMan_Tipo_Captura IS NOT NULL
                                  THEN m.CMan_Tipo_Captura ELSE t.CSint_Tipo_Captura END
      FROM cnc_concil_manual m
      JOIN cnc_concil_manual_trans i ON i.cman_id_conciliacao = m.cman_id_conciliacao
     WHERE m.cman_id_conciliacao = p_id
       AND t.conc_nsu_admin = i.conc_nsu_admin AND t.Adm_Codigo_Admin = i.Adm_Codigo_Admin
       AND t.Conc_Data_Transacao = i.Conc_Data_Transacao
       AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_trans n
                         JOIN cnc_concil_manual nm ON nm.cman_id_conciliacao = n.cman_id_conciliacao
                        WHERE n.conc_nsu_admin = i.conc_nsu_admin AND n.Adm_Codigo_Admin = i.Adm_Codigo_Admin
                          AND n.Conc_Data_Transacao = i.Conc_Data_Transacao
                          AND nm.TCon_Tipo_Conciliacao = m.TCon_Tipo_Conciliacao
                          AND n.cman_id_conciliacao > m.cman_id_conciliacao);
    PERFORM 1 FROM cnc_concil_parcelas p
      JOIN cnc_concil_manual_parc i ON p.conc_nsu_admin = i.conc_nsu_admin AND p.Adm_Codigo_Admin = i.Adm_Codigo_Admin
                                   AND p.Conc_Data_Transacao = i.Conc_Data_Transacao
                                   AND p.CParc_Numero_Parcela = i.CParc_Numero_Parcela
     WHERE i.cman_id_conciliacao = p_id
     ORDER BY p.conc_nsu_admin, p.Adm_Codigo_Admin, p.Conc_Data_Transacao, p.CParc_Numero_Parcela
       FOR UPDATE OF p;
    UPDATE cnc_concil_parcelas p SET
        CParc_Conc_Admin_Mov_Financ = CASE WHEN m.TCon_Tipo_Conciliacao = 'MF' THEN m.CMan_Status_Conciliacao
                                           ELSE p.CParc_Conc_Admin_Mov_Financ END,
        CParc_Conc_Admin_Mov_Banco  = CASE WHEN m.TCon_Tipo_Conciliacao = 'MB' THEN m.CMan_Status_Conciliacao
                                           ELSE p.CParc_Conc_Admin_Mov_Banco END
      FROM cnc_concil_manual m
      JOIN cnc_concil_manual_parc i ON i.cman_id_conciliacao = m.cman_id_conciliacao
     WHERE m.cman_id_conciliacao = p_id
       AND p.conc_nsu_admin = i.conc_nsu_admin AND p.Adm_Codigo_Admin = i.Adm_Codigo_Admin
       AND p.Conc_Data_Transacao = i.Conc_Data_Transacao AND p.CParc_Numero_Parcela = i.CParc_Numero_Parcela
       AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_parc n
                         JOIN cnc_concil_manual nm ON nm.cman_id_conciliacao = n.cman_id_conciliacao
                        WHERE n.conc_nsu_admin = i.conc_nsu_admin AND n.Adm_Codigo_Admin = i.Adm_Codigo_Admin
                          AND n.Conc_Data_Transacao = i.Conc_Data_Transacao
                          AND n.CParc_Numero_Parcela = i.CParc_Numero_Parcela
                          AND nm.TCon_Tipo_Conciliacao = m.TCon_Tipo_Conciliacao
                          AND n.cman_id_conciliacao > m.cman_id_conciliacao);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ATU_STATUS_CONC(p_id integer)
RETURNS void
LANGUAGE sql AS $$
    SELECT zel_aplica_status_conc(p_id)
$$;

CREATE OR REPLACE FUNCTION SP_CNC_ATU_STATUS_CONC_PAR(p_id integer)
RETURNS void
LANGUAGE sql AS $$
    SELECT zel_aplica_status_conc(p_id)
$$;

-- A partial cancellation: the value cancelled of the sale (the fourth argument is always Null).
CREATE OR REPLACE FUNCTION SP_ATU_CANC_TRANS(p_nsu bigint, p_admin varchar, p_data timestamp, p_reservado varchar,
        p_valor numeric)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_concil_transacao SET Conc_Valor_Cancelado = p_valor
     WHERE conc_nsu_admin = p_nsu AND Adm_Codigo_Admin = p_admin AND Conc_Data_Transacao = p_data
$$;

-- The order number and order type of a sale.
CREATE OR REPLACE FUNCTION SP_ATU_PEDIDO_TRANS(p_nsu bigint, p_admin varchar, p_data timestamp, p_numero numeric,
        p_tipo varchar)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_concil_transacao SET Conc_Numero_Pedido = p_numero, Conc_Tipo_Transacao = nullif(btrim(p_tipo), '')
     WHERE conc_nsu_admin = p_nsu AND Adm_Codigo_Admin = p_admin AND Conc_Data_Transacao = p_data
$$;

-- Order types: NULL every one, 4 the group offered to the mass modes.
CREATE OR REPLACE FUNCTION CNC_CONS_TIPO_TRANS(p_grupo integer)
RETURNS TABLE (tipo_trans varchar, desc_tipo_trans varchar)
LANGUAGE sql STABLE AS $$
    SELECT t.tipo_trans, t.desc_tipo_trans FROM cnc_tipo_transacao t
     WHERE p_grupo IS NULL OR t.grupo_trans = p_grupo
     ORDER BY t.desc_tipo_trans
$$;
