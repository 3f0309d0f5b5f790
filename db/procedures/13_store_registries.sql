-- Store registries: store types and operation types. The client finds a type by its name and
-- changes or deletes it by the internal code the table's sequence gave it; names are unique.
-- cnc_cad_confere_stamp comes with the card administrator registries.

-- ---------------------------------------------------------------- store types

DROP FUNCTION IF EXISTS CNC_CONS_TPLOJ(integer, text);
CREATE FUNCTION CNC_CONS_TPLOJ(p_codigo integer, p_nome text)
RETURNS TABLE (TpLoj_Codigo_Interno_Tp_Loja integer, TpLoj_Tipo_Loja varchar, TpLoj_Descricao_Tipo_Loja varchar,
               Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT t.TpLoj_Codigo_Interno_Tp_Loja, t.TpLoj_Tipo_Loja, t.TpLoj_Descricao_Tipo_Loja, t.Data_Hora_Altr
    FROM cnc_tipo_loja t
    WHERE (p_codigo IS NULL OR t.TpLoj_Codigo_Interno_Tp_Loja = p_codigo)
      AND (p_nome IS NULL OR zel_texto_igual(t.TpLoj_Tipo_Loja, p_nome))
    ORDER BY t.TpLoj_Tipo_Loja
$$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_LOJA_INC(p_nome text, p_descricao text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O nome do Tipo de Loja é obrigatório.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_tipo_loja WHERE zel_texto_igual(TpLoj_Tipo_Loja, p_nome)) THEN
        RAISE EXCEPTION 'Já existe um Tipo de Loja com o nome %.', p_nome;
    END IF;
    INSERT INTO cnc_tipo_loja (TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_nome, p_descricao, p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_LOJA_ALT(p_codigo integer, p_nome text, p_descricao text, p_usuario text,
                                                p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_tipo_loja WHERE TpLoj_Codigo_Interno_Tp_Loja = p_codigo FOR UPDATE),
        p_stamp, 'O Tipo de Loja');
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O nome do Tipo de Loja é obrigatório.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_tipo_loja WHERE zel_texto_igual(TpLoj_Tipo_Loja, p_nome)
                                             AND TpLoj_Codigo_Interno_Tp_Loja <> p_codigo) THEN
        RAISE EXCEPTION 'Já existe um Tipo de Loja com o nome %.', p_nome;
    END IF;
    UPDATE cnc_tipo_loja
    SET TpLoj_Tipo_Loja = p_nome, TpLoj_Descricao_Tipo_Loja = p_descricao, Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE TpLoj_Codigo_Interno_Tp_Loja = p_codigo;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_LOJA_EXC(p_codigo integer, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_tipo_loja WHERE TpLoj_Codigo_Interno_Tp_Loja = p_codigo FOR UPDATE),
        p_stamp, 'O Tipo de Loja');
    IF EXISTS (SELECT 1 FROM cnc_loja WHERE TpLoj_Codigo_Interno_Tp_Loja = p_codigo) THEN
        RAISE EXCEPTION 'O Tipo de Loja está atribuído a lojas e não pode ser excluído.';
    END IF;
    DELETE FROM cnc_tipo_loja WHERE TpLoj_Codigo_Interno_Tp_Loja = p_codigo;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'O Tipo de Loja está em uso e não pode ser excluído.';
END $$;

-- ---------------------------------------------------------------- operation types

DROP FUNCTION IF EXISTS CNC_CONS_TPOP(integer, text);
CREATE FUNCTION CNC_CONS_TPOP(p_codigo integer, p_nome text)
RETURNS TABLE (TpOp_Codigo_Interno_Tp_Oper integer, TpOp_Tipo_Operacao varchar, TpOp_Descricao_Tipo_Operacao varchar,
               Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT t.TpOp_Codigo_Interno_Tp_Oper, t.TpOp_Tipo_Operacao, t.TpOp_Descricao_Tipo_Operacao, t.Data_Hora_Altr
    FROM cnc_tipo_operacao t
    WHERE (p_codigo IS NULL OR t.TpOp_Codigo_Interno_Tp_Oper = p_codigo)
      AND (p_nome IS NULL OR zel_texto_igual(t.TpOp_Tipo_Operacao, p_nome))
    ORDER BY t.TpOp_Tipo_Operacao
$$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_OPERACAO_INC(p_nome text, p_descricao text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O nome do Tipo de Operação é obrigatório.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_tipo_operacao WHERE zel_texto_igual(TpOp_Tipo_Operacao, p_nome)) THEN
        RAISE EXCEPTION 'Já existe um Tipo de Operação com o nome %.', p_nome;
    END IF;
    INSERT INTO cnc_tipo_operacao (TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_nome, p_descricao, p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_OPERACAO_ALT(p_codigo integer, p_nome text, p_descricao text, p_usuario text,
                                                    p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_tipo_operacao WHERE TpOp_Codigo_Interno_Tp_Oper = p_codigo FOR UPDATE),
        p_stamp, 'O Tipo de Operação');
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O nome do Tipo de Operação é obrigatório.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_tipo_operacao WHERE zel_texto_igual(TpOp_Tipo_Operacao, p_nome)
                                                 AND TpOp_Codigo_Interno_Tp_Oper <> p_codigo) THEN
        RAISE EXCEPTION 'Já existe um Tipo de Operação com o nome %.', p_nome;
    END IF;
    UPDATE cnc_tipo_operacao
    SET TpOp_Tipo_Operacao = p_nome, TpOp_Descricao_Tipo_Operacao = p_descricao, Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE TpOp_Codigo_Interno_Tp_Oper = p_codigo;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_OPERACAO_EXC(p_codigo integer, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_tipo_operacao WHERE TpOp_Codigo_Interno_Tp_Oper = p_codigo FOR UPDATE),
        p_stamp, 'O Tipo de Operação');
    IF EXISTS (SELECT 1 FROM cnc_loja WHERE TpOp_Codigo_Interno_Tp_Oper = p_codigo) THEN
        RAISE EXCEPTION 'O Tipo de Operação está atribuído a lojas e não pode ser excluído.';
    END IF;
    DELETE FROM cnc_tipo_operacao WHERE TpOp_Codigo_Interno_Tp_Oper = p_codigo;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'O Tipo de Operação está em uso e não pode ser excluído.';
END $$;
