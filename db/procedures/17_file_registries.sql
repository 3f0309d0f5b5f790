-- File origins registry. Reads take NULL as "any"; writes refuse
-- with a message of their own.

-- ---------------------------------------------------------------- file origins

CREATE OR REPLACE FUNCTION cnc_or_confere(p_codigo text, p_nome text, p_prioridade text, p_ativa text,
                                          p_dias integer[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(btrim(p_codigo), '') = '' THEN RAISE EXCEPTION 'Código da origem não informado.'; END IF;
    IF coalesce(p_nome, '') = '' THEN RAISE EXCEPTION 'Nome da origem não informado.'; END IF;
    IF p_prioridade NOT IN ('A', 'M', 'B') THEN RAISE EXCEPTION 'Prioridade inválida: %.', p_prioridade; END IF;
    IF p_ativa NOT IN ('S', 'N') THEN RAISE EXCEPTION 'Indicador de origem ativa inválido: %.', p_ativa; END IF;
    IF EXISTS (SELECT 1 FROM unnest(p_dias) d WHERE d NOT IN (0, 1)) THEN
        RAISE EXCEPTION 'Dia da semana inválido: use 1 ou 0.';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ORIGEM_ARQUIVO_INC(
        p_codigo text, p_nome text, p_entrada text, p_saida text, p_sequencial bigint,
        p_segunda integer, p_terca integer, p_quarta integer, p_quinta integer, p_sexta integer,
        p_sabado integer, p_domingo integer, p_loja integer, p_executavel text, p_path_executavel text,
        p_prioridade text, p_arquivos_dia integer, p_ativa text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_or_confere(p_codigo, p_nome, p_prioridade, p_ativa,
                           ARRAY[p_segunda, p_terca, p_quarta, p_quinta, p_sexta, p_sabado, p_domingo]);
    IF EXISTS (SELECT 1 FROM cnc_origem_arquivo WHERE Or_Codigo = p_codigo) THEN
        RAISE EXCEPTION 'Já existe uma origem com o código %.', p_codigo;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_origem_arquivo WHERE Or_Nome = p_nome) THEN
        RAISE EXCEPTION 'Já existe uma origem com o nome %.', p_nome;
    END IF;
    INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Or_Path_Entrada, Or_Path_Saida, Or_Sequencial,
            Or_Segunda, Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta, Or_Sabado, Or_Domingo, Or_Loja,
            Or_Nome_Executavel, Or_Path_Executavel, Or_Prioridade, Or_Arquivos_dia, Or_Ind_Ativa)
    VALUES (p_codigo, p_nome, p_entrada, p_saida, p_sequencial, p_segunda, p_terca, p_quarta, p_quinta, p_sexta,
            p_sabado, p_domingo, p_loja, p_executavel, p_path_executavel, p_prioridade, p_arquivos_dia, p_ativa);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ORIGEM_ARQUIVO_ALT(
        p_codigo text, p_nome text, p_entrada text, p_saida text, p_sequencial bigint,
        p_segunda integer, p_terca integer, p_quarta integer, p_quinta integer, p_sexta integer,
        p_sabado integer, p_domingo integer, p_loja integer, p_executavel text, p_path_executavel text,
        p_prioridade text, p_arquivos_dia integer, p_ativa text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_or_confere(p_codigo, p_nome, p_prioridade, p_ativa,
                           ARRAY[p_segunda, p_terca, p_quarta, p_quinta, p_sexta, p_sabado, p_domingo]);
    -- The window does not check a changed name against the other origins; the name stays unique here.
    IF EXISTS (SELECT 1 FROM cnc_origem_arquivo WHERE Or_Nome = p_nome AND Or_Codigo <> p_codigo) THEN
        RAISE EXCEPTION 'Já existe outra origem com o nome %.', p_nome;
    END IF;
    UPDATE cnc_origem_arquivo
       SET Or_Nome = p_nome, Or_Path_Entrada = p_entrada, Or_Path_Saida = p_saida, Or_Sequencial = p_sequencial,
           Or_Segunda = p_segunda, Or_Terca = p_terca, Or_Quarta = p_quarta, Or_Quinta = p_quinta,
           Or_Sexta = p_sexta, Or_Sabado = p_sabado, Or_Domingo = p_domingo, Or_Loja = p_loja,
           Or_Nome_Executavel = p_executavel, Or_Path_Executavel = p_path_executavel,
           Or_Prioridade = p_prioridade, Or_Arquivos_dia = p_arquivos_dia, Or_Ind_Ativa = p_ativa
     WHERE Or_Codigo = p_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Origem % não encontrada. Pode ter sido excluída por outro usuário.', p_codigo;
    END IF;
END $$;

-- An origin that processed files (or the monitors' rows) name stays.
CREATE OR REPLACE FUNCTION SP_CNC_ORIGEM_ARQUIVO_EXC(p_codigo text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_arquivos_processados WHERE Or_Codigo = p_codigo) THEN
        RAISE EXCEPTION 'A origem % não pode ser excluída: há arquivos processados dela.', p_codigo;
    END IF;
    BEGIN
        DELETE FROM cnc_origem_arquivo WHERE Or_Codigo = p_codigo;
    EXCEPTION WHEN foreign_key_violation THEN
        RAISE EXCEPTION 'A origem % não pode ser excluída: está em uso.', p_codigo;
    END;
END $$;
