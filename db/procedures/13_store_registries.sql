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

-- ---------------------------------------------------------------- stores

-- The include of a store: the number and the identification are unique; the two fixed 0
-- arguments are taken and ignored. 'Null' for a state arrives as a null.
CREATE OR REPLACE FUNCTION SP_CNC_LOJA_INC(p_numero integer, p_nome text, p_descricao text, p_rua text,
        p_complemento text, p_bairro text, p_cidade text, p_estado text, p_telefone text, p_cgc text,
        p_centro_custo text, p_fixo1 integer, p_fixo2 integer, p_tipo integer, p_tipo_op integer, p_superior integer,
        p_usuario text, p_ativa text, p_horario_verao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_numero IS NULL OR zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O número e a identificação da Loja são obrigatórios.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja = p_numero) THEN
        RAISE EXCEPTION 'Já existe uma Loja com o número %.', p_numero;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_loja WHERE zel_texto_igual(Loj_Nome_Loja, p_nome)) THEN
        RAISE EXCEPTION 'Já existe uma Loja com a identificação %.', p_nome;
    END IF;
    INSERT INTO cnc_loja (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Descricao_Loja, Loj_Rua, Loj_Complemento, Loj_Bairro,
                          Loj_Cidade, EST_Sigla, Loj_Telefone, Loj_CGC, Loj_Centro_Custo, TpLoj_Codigo_Interno_Tp_Loja,
                          TpOp_Codigo_Interno_Tp_Oper, Loj_Numero_Loja_Sup, Loj_Ind_Ativa, Loj_Horario_Verao,
                          Usuario_Altr, Data_Hora_Altr)
    VALUES (p_numero, p_nome, p_descricao, p_rua, p_complemento, p_bairro, p_cidade, zel_nulo(p_estado), p_telefone,
            p_cgc, p_centro_custo, p_tipo, p_tipo_op, p_superior, coalesce(zel_nulo(p_ativa), 'S'),
            coalesce(zel_nulo(p_horario_verao), 'N'), p_usuario, zel_agora());
EXCEPTION
    WHEN check_violation THEN RAISE EXCEPTION 'O número da Loja deve estar entre 0 e 9999.';
    WHEN foreign_key_violation THEN RAISE EXCEPTION 'Estado, tipo, tipo de operação ou loja superior inexistente.';
    WHEN string_data_right_truncation THEN RAISE EXCEPTION 'Um dos campos da Loja excede o tamanho permitido.';
END $$;

-- The change names the store by its number and refuses a stale stamp; the identification may
-- change, but never to one another store has.
CREATE OR REPLACE FUNCTION SP_CNC_LOJA_ALT(p_numero integer, p_nome text, p_descricao text, p_rua text,
        p_complemento text, p_bairro text, p_cidade text, p_estado text, p_telefone text, p_cgc text,
        p_centro_custo text, p_fixo1 integer, p_fixo2 integer, p_tipo integer, p_tipo_op integer, p_superior integer,
        p_usuario text, p_stamp text, p_ativa text, p_horario_verao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_loja WHERE Loj_Numero_Loja = p_numero FOR UPDATE), p_stamp, 'O cadastro da Loja');
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'A identificação da Loja é obrigatória.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_loja WHERE zel_texto_igual(Loj_Nome_Loja, p_nome) AND Loj_Numero_Loja <> p_numero) THEN
        RAISE EXCEPTION 'Já existe uma Loja com a identificação %.', p_nome;
    END IF;
    IF p_superior = p_numero THEN
        RAISE EXCEPTION 'Uma Loja não pode ser superior a si mesma.';
    END IF;
    -- The stores form a tree: no store goes under one of the stores below it.
    IF p_superior IS NOT NULL AND p_superior IN (SELECT zel_lojas_da_hierarquia(p_numero)) THEN
        RAISE EXCEPTION 'Uma Loja não pode ficar abaixo de uma Loja que está abaixo dela.';
    END IF;
    UPDATE cnc_loja
    SET Loj_Nome_Loja = p_nome, Loj_Descricao_Loja = p_descricao, Loj_Rua = p_rua, Loj_Complemento = p_complemento,
        Loj_Bairro = p_bairro, Loj_Cidade = p_cidade, EST_Sigla = zel_nulo(p_estado), Loj_Telefone = p_telefone,
        Loj_CGC = p_cgc, Loj_Centro_Custo = p_centro_custo, TpLoj_Codigo_Interno_Tp_Loja = p_tipo,
        TpOp_Codigo_Interno_Tp_Oper = p_tipo_op, Loj_Numero_Loja_Sup = p_superior,
        Loj_Ind_Ativa = coalesce(zel_nulo(p_ativa), 'S'), Loj_Horario_Verao = coalesce(zel_nulo(p_horario_verao), 'N'),
        Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE Loj_Numero_Loja = p_numero;
EXCEPTION
    WHEN foreign_key_violation THEN RAISE EXCEPTION 'Estado, tipo, tipo de operação ou loja superior inexistente.';
    WHEN string_data_right_truncation THEN RAISE EXCEPTION 'Um dos campos da Loja excede o tamanho permitido.';
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_LOJA_EXC(p_numero integer, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_loja WHERE Loj_Numero_Loja = p_numero FOR UPDATE), p_stamp, 'O cadastro da Loja');
    IF EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja_Sup = p_numero) THEN
        RAISE EXCEPTION 'A Loja é superior de outras lojas e não pode ser excluída.';
    END IF;
    DELETE FROM cnc_loja WHERE Loj_Numero_Loja = p_numero;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'A Loja está em uso e não pode ser excluída.';
END $$;

-- The store list: the name alone (the export) or followed by "WHERE ..." and "ORDER BY ..."
-- clauses (the search list), which name the columns bare; the template's SELECT takes them.
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NULL THEN RETURN; END IF;
    DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_LOJA_GRID' AND banco = 'POSTGRES';
    INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
        ('CNC_CONS_LOJA_GRID', 'POSTGRES', '0.00',
         'SELECT GRID.* FROM (SELECT l.Loj_Nome_Loja, l.Loj_Numero_Loja, l.Loj_Telefone, t.TpLoj_Tipo_Loja, '
         'o.TpOp_Tipo_Operacao, s.Loj_Nome_Loja AS Loj_Nome_Loja_Nivel_Sup, l.Loj_Ind_Ativa, '
         'l.TpLoj_Codigo_Interno_Tp_Loja, l.TpOp_Codigo_Interno_Tp_Oper, l.Loj_Numero_Loja_Sup '
         'FROM cnc_loja l LEFT JOIN cnc_tipo_loja t ON t.TpLoj_Codigo_Interno_Tp_Loja = l.TpLoj_Codigo_Interno_Tp_Loja '
         'LEFT JOIN cnc_tipo_operacao o ON o.TpOp_Codigo_Interno_Tp_Oper = l.TpOp_Codigo_Interno_Tp_Oper '
         'LEFT JOIN cnc_loja s ON s.Loj_Numero_Loja = l.Loj_Numero_Loja_Sup) GRID');
END $$;
