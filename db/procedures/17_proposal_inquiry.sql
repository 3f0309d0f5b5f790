-- Proposals of receivables assignment after their simulation: the inquiry, the detail's
-- lists, the paid check and the change of state. Dates come as 'DD/MM/YYYY' texts; NULL (or
-- the word Null the client writes) reads every row.

-- The state is given as the text the inquiry shows.
CREATE OR REPLACE FUNCTION zel_letra_estado_proposta(p_texto text) RETURNS char(1)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE upper(btrim(p_texto))
        WHEN 'PENDENTE' THEN 'P' WHEN 'APROVADA' THEN 'A' WHEN 'CANCELADA' THEN 'C' WHEN 'ESTORNADA' THEN 'E'
        WHEN 'SAP/EXPORTADO' THEN 'S' WHEN 'DESFEITA' THEN 'D' WHEN 'ESTORNADA SAP' THEN 'X' END
$$;

DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_PROPOSTA_CON(integer, text, text, text, integer, text, text);
CREATE FUNCTION SP_CNC_RECEBIVEIS_PROPOSTA_CON(p_nsu integer, p_de text, p_ate text, p_status text, p_loja integer,
                                               p_admin text, p_usuario text)
RETURNS TABLE (NSU_Proposta integer, Data_Proposta timestamp(0), Taxa_Mensal numeric, Taxa_CDI numeric,
               Valor_Bruto numeric, Custo_Total numeric, Prazo_Medio_Dias numeric, Taxa_Media numeric,
               Status_Proposta char(1), Data_Status timestamp(0), Usuario_Status varchar, Usuario_Aprovacao varchar,
               IF_Codigo integer, Data_Hora_Altr timestamp(0), Adm_Cod_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja integer, LOJ_NOME_LOJA varchar)
LANGUAGE sql STABLE AS $$
    SELECT p.NSU_Proposta, p.Data_Proposta, p.Taxa_Mensal, p.Taxa_CDI, p.Valor_Bruto, p.Custo_Total, p.Prazo_Medio_Dias,
           p.Taxa_Media, p.Status_Proposta, p.Data_Status, p.Usuario_Status, p.Usuario_Aprovacao, p.IF_Codigo,
           p.Data_Hora_Altr, p.Adm_Cod_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja
    FROM cnc_recebiveis_proposta p
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Cod_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
    WHERE (p_nsu IS NULL OR p.NSU_Proposta = p_nsu)
      AND (zel_nulo(p_de) IS NULL OR p.Data_Proposta::date >= to_date(btrim(p_de), 'DD/MM/YYYY'))
      AND (zel_nulo(p_ate) IS NULL OR p.Data_Proposta::date <= to_date(btrim(p_ate), 'DD/MM/YYYY'))
      AND (zel_nulo(p_status) IS NULL OR upper(p.Status_Proposta) = zel_letra_estado_proposta(p_status))
      AND (p_loja IS NULL OR p.Loj_Numero_Loja = p_loja)
      AND (zel_nulo(p_admin) IS NULL OR zel_texto_igual(p.Adm_Cod_Admin, p_admin))
      AND zel_usuario_ve(p_usuario, p.Adm_Cod_Admin, p.Loj_Numero_Loja)
    ORDER BY p.NSU_Proposta
$$;

-- The due dates and items of a proposal, with the proposal's store, administrator, date and rate.
DROP FUNCTION IF EXISTS CNC_CONS_PROP_VENC(integer);
CREATE FUNCTION CNC_CONS_PROP_VENC(p_nsu integer)
RETURNS TABLE (NSU_Proposta integer, RPD_Sequencial integer, Adm_Cod_Admin varchar, Loj_Numero_Loja integer,
               LOJ_NOME_LOJA varchar, Adm_Nome_Administradora varchar, Data_Proposta timestamp(0), Taxa_Mensal numeric,
               Data_Vencimento date, DC integer, DU integer, Valor_Bruto numeric, Valor_Liquido numeric,
               Valor_Presente numeric, Custo_Ant numeric, NSU_CDI integer, CURVA_CDI numeric, cdi_over numeric,
               Taxa_Efetiva numeric, Desconto numeric, Taxa_Desc_P numeric, Taxa_Desc_M numeric, Custo numeric)
LANGUAGE sql STABLE AS $$
    SELECT d.NSU_Proposta, d.RPD_Sequencial, d.Adm_Cod_Admin, d.Loj_Numero_Loja, l.Loj_Nome_Loja, a.Adm_Nome_Administradora,
           p.Data_Proposta, p.Taxa_Mensal, d.Data_Vencimento, d.DC, d.DU,
           d.Valor_Bruto, d.Valor_Liquido, d.Valor_Presente, d.Custo_Ant, d.NSU_CDI, d.CURVA_CDI, d.CDI_Over,
           d.Taxa_Efetiva, d.Desconto, d.Taxa_Desc_P, d.Taxa_Desc_M, d.Custo
    FROM cnc_recebiveis_proposta_det d
    JOIN cnc_recebiveis_proposta p ON p.NSU_Proposta = d.NSU_Proposta
    JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Cod_Admin
    WHERE d.NSU_Proposta = p_nsu
    ORDER BY d.Data_Vencimento, d.RPD_Sequencial
$$;

-- The instalments and the transactions a proposal assigns, with the transaction's key.
DROP FUNCTION IF EXISTS CNC_CONS_REC_PROP_PARC(integer);
CREATE FUNCTION CNC_CONS_REC_PROP_PARC(p_nsu integer)
RETURNS TABLE (Conc_NSU_Admin bigint, Adm_Codigo_Admin varchar, Conc_Data_Transacao timestamp(0),
               CPARC_NUMERO_PARCELA smallint, DATA_VENCIMENTO date, CParc_Valor_Parcela numeric,
               CSint_Numero_Parcelas smallint)
LANGUAGE sql STABLE AS $$
    SELECT pp.CONC_NSU_ADMIN, pp.ADM_CODIGO_ADMIN, pp.CONC_DATA_TRANSACAO, pp.CPARC_NUMERO_PARCELA, pp.DATA_VENCIMENTO,
           c.CParc_Valor_Parcela, t.CSint_Numero_Parcelas
    FROM cnc_recebiveis_proposta_parcelas pp
    JOIN cnc_concil_parcelas c ON (c.Conc_NSU_Admin, c.Adm_Codigo_Admin, c.Conc_Data_Transacao, c.CParc_Numero_Parcela)
                                = (pp.CONC_NSU_ADMIN, pp.ADM_CODIGO_ADMIN, pp.CONC_DATA_TRANSACAO, pp.CPARC_NUMERO_PARCELA)
    JOIN cnc_concil_transacao t ON (t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao)
                                 = (pp.CONC_NSU_ADMIN, pp.ADM_CODIGO_ADMIN, pp.CONC_DATA_TRANSACAO)
    WHERE pp.NSU_PROPOSTA = p_nsu
    ORDER BY pp.DATA_VENCIMENTO, pp.CONC_NSU_ADMIN, pp.CPARC_NUMERO_PARCELA
$$;

DROP FUNCTION IF EXISTS CNC_CONS_REC_PROP_TRS(integer);
CREATE FUNCTION CNC_CONS_REC_PROP_TRS(p_nsu integer)
RETURNS TABLE (Conc_NSU_Admin bigint, Adm_Codigo_Admin varchar, Conc_Data_Transacao timestamp(0), DATA_VENCIMENTO date,
               CSint_Valor_Admin numeric, CSint_Numero_Parcelas smallint)
LANGUAGE sql STABLE AS $$
    SELECT pt.CONC_NSU_ADMIN, pt.ADM_CODIGO_ADMIN, pt.CONC_DATA_TRANSACAO, pt.DATA_VENCIMENTO, t.CSint_Valor_Admin,
           t.CSint_Numero_Parcelas
    FROM cnc_recebiveis_proposta_transacao pt
    JOIN cnc_concil_transacao t ON (t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao)
                                 = (pt.CONC_NSU_ADMIN, pt.ADM_CODIGO_ADMIN, pt.CONC_DATA_TRANSACAO)
    WHERE pt.NSU_PROPOSTA = p_nsu
    ORDER BY pt.DATA_VENCIMENTO, pt.CONC_NSU_ADMIN
$$;

-- The paid items of a proposal: those whose provision the bank has settled ("PG" in its history).
DROP FUNCTION IF EXISTS CNC_PROPOSTA_DET_PAGO(integer);
CREATE FUNCTION CNC_PROPOSTA_DET_PAGO(p_nsu integer)
RETURNS TABLE (NSU_Proposta integer, RPD_Sequencial integer, Data_Vencimento date, Valor_Bruto numeric)
LANGUAGE sql STABLE AS $$
    SELECT d.NSU_Proposta, d.RPD_Sequencial, d.Data_Vencimento, d.Valor_Bruto
    FROM cnc_recebiveis_proposta_det d
    JOIN cnc_provisao_recebimento pr ON pr.Nsu_Proposta = d.NSU_Proposta AND pr.data_vencimento = d.Data_Vencimento
                                    AND pr.Adm_Codigo_Admin = d.Adm_Cod_Admin AND pr.Loj_Numero_Loja = d.Loj_Numero_Loja
    WHERE d.NSU_Proposta = p_nsu
      AND EXISTS (SELECT 1 FROM cnc_provisao_receb_hist h WHERE h.PROV_SEQUENCIAL = pr.PROV_SEQUENCIAL AND h.PHist_Status = 'PG')
    ORDER BY d.RPD_Sequencial
$$;

-- The change of state of the detail: the stamp read with the proposal must still be the stored
-- one; an institution 0 keeps the stored one. A proposal cancelled, undone or reversed lets its
-- provisions go.
DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_PROPOSTA_ALT_STATUS(integer, text, text, text, integer);
CREATE FUNCTION SP_CNC_RECEBIVEIS_PROPOSTA_ALT_STATUS(p_nsu integer, p_status text, p_usuario text, p_stamp text,
                                                      p_if integer)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_status char(1) := upper(btrim(p_status));
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_recebiveis_proposta WHERE NSU_Proposta = p_nsu FOR UPDATE), p_stamp, 'A Proposta');
    IF v_status NOT IN ('A', 'C', 'D', 'E') THEN
        RAISE EXCEPTION 'Status de proposta inválido: %.', p_status;
    END IF;
    IF v_status = 'A' AND coalesce(p_if, 0) = 0
       AND (SELECT IF_Codigo FROM cnc_recebiveis_proposta WHERE NSU_Proposta = p_nsu) IS NULL THEN
        RAISE EXCEPTION 'A aprovação da proposta exige um banco.';
    END IF;
    UPDATE cnc_recebiveis_proposta
    SET Status_Proposta = v_status, Data_Status = zel_agora(), Usuario_Status = p_usuario,
        Usuario_Aprovacao = CASE WHEN v_status = 'A' THEN p_usuario ELSE Usuario_Aprovacao END,
        IF_Codigo = CASE WHEN coalesce(p_if, 0) = 0 THEN IF_Codigo ELSE p_if END,
        Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE NSU_Proposta = p_nsu;
    IF v_status IN ('C', 'D', 'E') THEN
        UPDATE cnc_provisao_recebimento SET Nsu_Proposta = NULL WHERE Nsu_Proposta = p_nsu;
    END IF;
END $$;

-- The institutions' read, SP_CNC_AUX_INST_FINANCEIRA_CON, is the financial institutions registry's
-- (17_reference_registries.sql).
