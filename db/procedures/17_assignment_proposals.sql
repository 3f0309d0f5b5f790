-- Receivables assignment proposals: the simulation's provisions, CDI curves and business days,
-- and the recording of a proposal with the links of its provisions.
-- Dates come as 'DD/MM/YYYY' texts.

-- ---------------------------------------------------------------- provisions and proposals

-- The free provisions due later than today plus the days for assignment, in order of
-- administrator, store and due date (a group is a run of one administrator and store).
DROP FUNCTION IF EXISTS CNC_PROVISAO_PENDENTE_AGRUPADA(integer);
CREATE FUNCTION CNC_PROVISAO_PENDENTE_AGRUPADA(p_dias integer)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               LOJ_NOME_LOJA varchar, data_vencimento date, valor_liquido numeric, PROV_SEQUENCIAL integer)
LANGUAGE sql STABLE AS $$
    SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja,
           p.data_vencimento, p.valor_liquido, p.PROV_SEQUENCIAL
    FROM cnc_provisao_recebimento p
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
    WHERE p.Nsu_Proposta IS NULL AND p.data_vencimento > zel_hoje() + coalesce(p_dias, 0)
    ORDER BY p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.data_vencimento, p.PROV_SEQUENCIAL
$$;

-- The proposals of a status, with their store's and administrator's names.
DROP FUNCTION IF EXISTS CNC_PROPOSTA_CONSULTA_STATUS(text);
CREATE FUNCTION CNC_PROPOSTA_CONSULTA_STATUS(p_status text)
RETURNS TABLE (NSU_Proposta integer, Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Adm_Codigo_Admin varchar,
               Adm_Nome_Administradora varchar, DATA_PROPOSTA timestamp(0), VALOR_BRUTO numeric,
               Status_Proposta char(1))
LANGUAGE sql STABLE AS $$
    SELECT r.NSU_Proposta, r.Loj_Numero_Loja, l.Loj_Nome_Loja, r.Adm_Cod_Admin, a.Adm_Nome_Administradora,
           r.Data_Proposta, r.Valor_Bruto, r.Status_Proposta
    FROM cnc_recebiveis_proposta r
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = r.Adm_Cod_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja
    WHERE p_status IS NULL OR r.Status_Proposta = btrim(p_status)
    ORDER BY r.NSU_Proposta
$$;

-- The provisions linked to a proposal, in the order of the pending groups.
DROP FUNCTION IF EXISTS CNC_PROVISAO_PROPOSTA(integer);
CREATE FUNCTION CNC_PROVISAO_PROPOSTA(p_nsu integer)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               LOJ_NOME_LOJA varchar, data_vencimento date, valor_liquido numeric, PROV_SEQUENCIAL integer)
LANGUAGE sql STABLE AS $$
    SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja,
           p.data_vencimento, p.valor_liquido, p.PROV_SEQUENCIAL
    FROM cnc_provisao_recebimento p
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
    WHERE p.Nsu_Proposta = p_nsu
    ORDER BY p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.data_vencimento, p.PROV_SEQUENCIAL
$$;

-- A proposal's header, with the administrator under the name the client reads.
DROP FUNCTION IF EXISTS CNC_PROPOSTA_CONSULTA(integer);
CREATE FUNCTION CNC_PROPOSTA_CONSULTA(p_nsu integer)
RETURNS TABLE (Nsu_Proposta integer, Data_Proposta timestamp(0), Loj_Numero_Loja integer, Adm_Codigo_Admin varchar,
               Taxa_Mensal numeric, Taxa_CDI numeric, NSU_CDI integer, Valor_Bruto numeric, Custo_Total numeric,
               Prazo_Medio_Dias numeric, Taxa_Media numeric, Status_Proposta char(1), IF_Codigo integer,
               Usuario_Altr varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT r.NSU_Proposta, r.Data_Proposta, r.Loj_Numero_Loja, r.Adm_Cod_Admin, r.Taxa_Mensal, r.Taxa_CDI,
           r.NSU_CDI, r.Valor_Bruto, r.Custo_Total, r.Prazo_Medio_Dias, r.Taxa_Media, r.Status_Proposta,
           r.IF_Codigo, r.Usuario_Altr, r.Data_Hora_Altr
    FROM cnc_recebiveis_proposta r
    WHERE r.NSU_Proposta = p_nsu
$$;

-- The pair's free provisions due in the period, and those of the proposal given (none for -1).
DROP FUNCTION IF EXISTS CNC_PROVISAO_PENDENTE(text, integer, text, text, integer);
CREATE FUNCTION CNC_PROVISAO_PENDENTE(p_admin text, p_loja integer, p_ini text, p_fim text, p_nsu integer)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               LOJ_NOME_LOJA varchar, data_vencimento date, valor_liquido numeric, PROV_SEQUENCIAL integer,
               Nsu_Proposta integer)
LANGUAGE sql STABLE AS $$
    SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja,
           p.data_vencimento, p.valor_liquido, p.PROV_SEQUENCIAL, p.Nsu_Proposta
    FROM cnc_provisao_recebimento p
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
    WHERE zel_texto_igual(p.Adm_Codigo_Admin, p_admin) AND p.Loj_Numero_Loja = p_loja
      AND ((p.Nsu_Proposta IS NULL
            AND p.data_vencimento BETWEEN to_date(btrim(p_ini), 'DD/MM/YYYY') AND to_date(btrim(p_fim), 'DD/MM/YYYY'))
           OR (p_nsu IS NOT NULL AND p_nsu <> -1 AND p.Nsu_Proposta = p_nsu))
    ORDER BY p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.data_vencimento, p.PROV_SEQUENCIAL
$$;

-- ---------------------------------------------------------------- CDI curve and business days

-- The row of the latest CDI table not after the due date, at the smallest term that covers the
-- days from that table to the due date; no row when there is none.
DROP FUNCTION IF EXISTS CNC_CONSULTA_CDI(text);
CREATE FUNCTION CNC_CONSULTA_CDI(p_vencimento text)
RETURNS TABLE (NSU_CDI integer, Data_Referencia date, Prazo_Dias integer, Taxa_DI_Dias_Uteis numeric)
LANGUAGE sql STABLE AS $$
    WITH v AS (SELECT to_date(btrim(p_vencimento), 'DD/MM/YYYY') AS venc),
         t AS (SELECT max(c.Data_Referencia) AS ref FROM cnc_recebiveis_cdi c, v WHERE c.Data_Referencia <= v.venc)
    SELECT c.NSU_CDI, c.Data_Referencia, c.Prazo_Dias, c.Taxa_DI_Dias_Uteis
    FROM cnc_recebiveis_cdi c, t, v
    WHERE c.Data_Referencia = t.ref AND c.Prazo_Dias >= v.venc - t.ref
    ORDER BY c.Prazo_Dias
    LIMIT 1
$$;

-- The days after the reference date, up to and including the due date, that are neither a
-- Saturday, a Sunday nor a bank holiday.
DROP FUNCTION IF EXISTS CNC_QTD_DIAS_UTEIS(text, text);
CREATE FUNCTION CNC_QTD_DIAS_UTEIS(p_referencia text, p_vencimento text)
RETURNS TABLE (QTD_DIAS_UTEIS integer)
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer
    FROM generate_series(to_date(btrim(p_referencia), 'DD/MM/YYYY') + 1, to_date(btrim(p_vencimento), 'DD/MM/YYYY'),
                         interval '1 day') d
    WHERE extract(isodow FROM d) < 6
      AND NOT EXISTS (SELECT 1 FROM cnc_feriado_bancario f WHERE f.Fer_Data_Feriado = d::date)
$$;

-- ---------------------------------------------------------------- recording a proposal

DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_PROPOSTA_INC(integer, text, text, numeric, numeric, integer, numeric,
                                                      numeric, numeric, numeric, text);
CREATE FUNCTION SP_CNC_RECEBIVEIS_PROPOSTA_INC(p_loja integer, p_admin text, p_referencia text, p_taxa numeric,
                                               p_cdi numeric, p_nsu_cdi integer, p_bruto numeric, p_custo numeric,
                                               p_prazo numeric, p_taxa_media numeric, p_usuario text)
RETURNS TABLE (Nsu_Proposta integer)
LANGUAGE plpgsql AS $$
DECLARE v_nsu integer;
BEGIN
    INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Taxa_Mensal, Taxa_CDI, NSU_CDI,
                                         Valor_Bruto, Custo_Total, Prazo_Medio_Dias, Taxa_Media, Status_Proposta,
                                         Data_Status, Usuario_Status, Usuario_Altr, Data_Hora_Altr)
    VALUES (to_date(btrim(p_referencia), 'DD/MM/YYYY'), p_loja, btrim(p_admin), p_taxa, p_cdi, p_nsu_cdi, p_bruto,
            p_custo, p_prazo, p_taxa_media, 'P', zel_agora(), p_usuario, p_usuario, zel_agora())
    RETURNING cnc_recebiveis_proposta.NSU_Proposta INTO v_nsu;
    RETURN QUERY SELECT v_nsu;
END $$;

-- The header of a pending proposal; a stamp other than the one stored is refused.
DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_PROPOSTA_ALT(integer, integer, text, text, numeric, numeric, integer,
                                                      numeric, numeric, numeric, numeric, text, text, text, text);
CREATE FUNCTION SP_CNC_RECEBIVEIS_PROPOSTA_ALT(p_nsu integer, p_loja integer, p_admin text, p_referencia text,
                                               p_taxa numeric, p_cdi numeric, p_nsu_cdi integer, p_bruto numeric,
                                               p_custo numeric, p_prazo numeric, p_taxa_media numeric,
                                               p_status text, p_usuario text, p_stamp text, p_if text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_recebiveis_proposta WHERE NSU_Proposta = p_nsu FOR UPDATE), p_stamp, 'A Proposta');
    UPDATE cnc_recebiveis_proposta
    SET Data_Proposta = to_date(btrim(p_referencia), 'DD/MM/YYYY'), Loj_Numero_Loja = p_loja,
        Adm_Cod_Admin = btrim(p_admin), Taxa_Mensal = p_taxa, Taxa_CDI = p_cdi, NSU_CDI = p_nsu_cdi,
        Valor_Bruto = p_bruto, Custo_Total = p_custo, Prazo_Medio_Dias = p_prazo, Taxa_Media = p_taxa_media,
        Status_Proposta = coalesce(nullif(btrim(p_status), ''), Status_Proposta),
        IF_Codigo = nullif(btrim(p_if), '')::integer, Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE NSU_Proposta = p_nsu;
END $$;

DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL(integer);
CREATE FUNCTION SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL(p_nsu integer) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = p_nsu;
$$;

DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_PROPOSTA_DET_INC(integer, integer, text, integer, text, numeric, numeric,
                                                          numeric, integer, integer, integer, numeric, numeric,
                                                          numeric, numeric, numeric, numeric, numeric, numeric);
CREATE FUNCTION SP_CNC_RECEBIVEIS_PROPOSTA_DET_INC(p_nsu integer, p_seq integer, p_admin text, p_loja integer,
                                                   p_vencimento text, p_bruto numeric, p_custo_ant numeric,
                                                   p_liquido numeric, p_dc integer, p_du integer, p_nsu_cdi integer,
                                                   p_curva numeric, p_cdi_over numeric, p_taxa_efetiva numeric,
                                                   p_presente numeric, p_desconto numeric, p_desc_p numeric,
                                                   p_desc_m numeric, p_custo numeric) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_recebiveis_proposta_det (NSU_Proposta, RPD_Sequencial, Adm_Cod_Admin, Loj_Numero_Loja,
                                             Data_Vencimento, Valor_Bruto, Custo_Ant, Valor_Liquido, DC, DU, NSU_CDI,
                                             CURVA_CDI, CDI_Over, Taxa_Efetiva, Valor_Presente, Desconto,
                                             Taxa_Desc_P, Taxa_Desc_M, Custo)
    VALUES (p_nsu, p_seq, btrim(p_admin), p_loja, to_date(btrim(p_vencimento), 'DD/MM/YYYY'), p_bruto, p_custo_ant,
            p_liquido, p_dc, p_du, p_nsu_cdi, p_curva, p_cdi_over, p_taxa_efetiva, p_presente, p_desconto, p_desc_p,
            p_desc_m, p_custo);
$$;

-- NULL as the provision frees every provision of the proposal. A provision is linked when it
-- is free or already the proposal's; the count is 0 when another proposal holds it.
DROP FUNCTION IF EXISTS SP_ATU_PROVISAO_REC(integer, integer, text);
CREATE FUNCTION SP_ATU_PROVISAO_REC(p_prov integer, p_nsu integer, p_usuario text)
RETURNS TABLE (records_affected integer)
LANGUAGE plpgsql AS $$
DECLARE v_n integer;
BEGIN
    IF p_prov IS NULL THEN
        UPDATE cnc_provisao_recebimento SET Nsu_Proposta = NULL WHERE Nsu_Proposta = p_nsu;
    ELSE
        UPDATE cnc_provisao_recebimento SET Nsu_Proposta = p_nsu
        WHERE PROV_SEQUENCIAL = p_prov AND (Nsu_Proposta IS NULL OR Nsu_Proposta = p_nsu);
    END IF;
    GET DIAGNOSTICS v_n = ROW_COUNT;
    RETURN QUERY SELECT v_n;
END $$;

DROP FUNCTION IF EXISTS SP_PROVISAO_RECEB_SINT_HIST_ATU(integer, text, text);
CREATE FUNCTION SP_PROVISAO_RECEB_SINT_HIST_ATU(p_prov integer, p_status text, p_usuario text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_provisao_receb_hist (PROV_SEQUENCIAL, PHist_Status, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_prov, btrim(p_status), p_usuario, zel_agora())
    ON CONFLICT (PROV_SEQUENCIAL, Data_Hora_Altr, PHist_Status) DO UPDATE SET Usuario_Altr = excluded.Usuario_Altr;
$$;
