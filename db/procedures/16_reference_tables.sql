-- Reference tables: bank holidays and CDI rate tables.
-- Dates come as 'DD/MM/YYYY' texts; NULL reads every row.

-- ---------------------------------------------------------------- bank holidays

DROP FUNCTION IF EXISTS CNC_CONS_FERIADO(text);
CREATE FUNCTION CNC_CONS_FERIADO(p_data text)
RETURNS TABLE (Fer_Data_Feriado date, Fer_Descricao varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT f.Fer_Data_Feriado, f.Fer_Descricao, f.Data_Hora_Altr
    FROM cnc_feriado_bancario f
    WHERE p_data IS NULL OR f.Fer_Data_Feriado = to_date(btrim(p_data), 'DD/MM/YYYY')
    ORDER BY f.Fer_Data_Feriado
$$;

CREATE OR REPLACE FUNCTION SP_CNC_FERIADO_BANCARIO_INC(p_data text, p_descricao text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_data date := to_date(btrim(p_data), 'DD/MM/YYYY');
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = v_data) THEN
        RAISE EXCEPTION 'Já existe um feriado cadastrado em %.', btrim(p_data);
    END IF;
    INSERT INTO cnc_feriado_bancario (Fer_Data_Feriado, Fer_Descricao, Usuario_Altr, Data_Hora_Altr)
    VALUES (v_data, coalesce(p_descricao, ''), p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_FERIADO_BANCARIO_ALT(p_data text, p_descricao text, p_usuario text, p_stamp text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_data date := to_date(btrim(p_data), 'DD/MM/YYYY');
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = v_data FOR UPDATE), p_stamp, 'O Feriado');
    UPDATE cnc_feriado_bancario
    SET Fer_Descricao = coalesce(p_descricao, ''), Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE Fer_Data_Feriado = v_data;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_FERIADO_BANCARIO_EXC(p_data text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_data date := to_date(btrim(p_data), 'DD/MM/YYYY');
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = v_data FOR UPDATE), p_stamp, 'O Feriado');
    DELETE FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = v_data;
END $$;

-- ---------------------------------------------------------------- CDI rate tables

-- Qtd_proposta counts the proposals that use any row of the row's table (its reference date).
DROP FUNCTION IF EXISTS SP_CNC_RECEBIVEIS_CDI_CON(integer, text, integer);
CREATE FUNCTION SP_CNC_RECEBIVEIS_CDI_CON(p_nsu integer, p_data text, p_prazo integer)
RETURNS TABLE (NSU_CDI integer, Data_Referencia date, Prazo_Dias integer, Taxa_DI_Dias_Corridos numeric,
               Taxa_DI_Dias_Uteis numeric, Qtd_proposta bigint)
LANGUAGE sql STABLE AS $$
    SELECT c.NSU_CDI, c.Data_Referencia, c.Prazo_Dias, c.Taxa_DI_Dias_Corridos, c.Taxa_DI_Dias_Uteis,
           (SELECT count(*) FROM cnc_recebiveis_proposta p
             JOIN cnc_recebiveis_cdi u ON u.NSU_CDI = p.NSU_CDI
            WHERE u.Data_Referencia = c.Data_Referencia)
    FROM cnc_recebiveis_cdi c
    WHERE (p_nsu IS NULL OR c.NSU_CDI = p_nsu)
      AND (p_data IS NULL OR c.Data_Referencia = to_date(btrim(p_data), 'DD/MM/YYYY'))
      AND (p_prazo IS NULL OR c.Prazo_Dias = p_prazo)
    ORDER BY c.Data_Referencia, c.Prazo_Dias
$$;

CREATE OR REPLACE FUNCTION SP_CNC_RECEBIVEIS_CDI_INC(p_data text, p_prazo integer, p_corridos numeric,
                                                     p_uteis numeric, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_data date := to_date(btrim(p_data), 'DD/MM/YYYY');
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_recebiveis_cdi WHERE Data_Referencia = v_data AND Prazo_Dias = p_prazo) THEN
        RAISE EXCEPTION 'A tabela CDI de % já possui o prazo de % dias.', btrim(p_data), p_prazo;
    END IF;
    INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis,
                                    Usuario_Altr, Data_Hora_Altr)
    VALUES (v_data, p_prazo, p_corridos, p_uteis, p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_RECEBIVEIS_CDI_EXC(p_nsu integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_recebiveis_cdi WHERE NSU_CDI = p_nsu;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'A taxa CDI % está em uso por uma proposta e não pode ser excluída.', p_nsu;
END $$;
