-- File origins and processing windows registries. Reads take NULL as "any"; writes refuse
-- with a message of their own.

-- ---------------------------------------------------------------- file origins

-- Who last wrote the columns only Admin sets (an origin's folders and program, an output file's
-- executable, program, local-run tick and exporter number), kept by the base beside them, whatever
-- a statement says: Interfaces › Entrada and Saída go by it, never by who saved the row last.
-- Two triggers per table call it: 'escrita' on every change (the columns changed: written by a
-- statement that names no writer yet, so nobody's; unchanged: the stamp stays), then 'autor' on a
-- change that names the row's writer (Usuario_Altr): he wrote them if they changed, and a save
-- Admin names himself the writer of writes them all. A new row is its writer's. Every other
-- argument is the name of one of those columns.
CREATE OR REPLACE FUNCTION zel_carimbo_do_admin() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    v_novo jsonb := to_jsonb(NEW);
    v_velho jsonb;
    v_mudou boolean := false;
    i integer;
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.Usuario_Colunas_Admin := nullif(btrim(NEW.Usuario_Altr), '');
        RETURN NEW;
    END IF;
    v_velho := to_jsonb(OLD);
    FOR i IN 1 .. TG_NARGS - 1 LOOP
        -- An empty text where a Null stood (a box left empty) is no change.
        v_mudou := v_mudou OR nullif(v_novo ->> lower(TG_ARGV[i]), '') IS DISTINCT FROM nullif(v_velho ->> lower(TG_ARGV[i]), '');
    END LOOP;
    IF TG_ARGV[0] = 'escrita' THEN
        NEW.Usuario_Colunas_Admin := CASE WHEN v_mudou THEN NULL ELSE OLD.Usuario_Colunas_Admin END;
    ELSIF v_mudou OR (zel_texto_igual(NEW.Usuario_Altr, 'Admin')
                      AND NOT coalesce(zel_texto_igual(NEW.Usuario_Colunas_Admin, NEW.Usuario_Altr), false)) THEN
        -- (Admin's save of what his stamp already names changes nothing.)
        NEW.Usuario_Colunas_Admin := nullif(btrim(NEW.Usuario_Altr), '');
    END IF;
    RETURN NEW;
END $$;

-- The same triggers fire in the order of their names: the write first, its writer after.
DROP TRIGGER IF EXISTS zel_colunas_admin_1 ON cnc_origem_arquivo;
CREATE TRIGGER zel_colunas_admin_1 BEFORE INSERT OR UPDATE ON cnc_origem_arquivo FOR EACH ROW
    EXECUTE FUNCTION zel_carimbo_do_admin('escrita', 'Or_Path_Entrada', 'Or_Path_Saida', 'Or_Nome_Executavel',
                                          'Or_Path_Executavel');
DROP TRIGGER IF EXISTS zel_colunas_admin_2 ON cnc_origem_arquivo;
CREATE TRIGGER zel_colunas_admin_2 BEFORE UPDATE OF Usuario_Altr ON cnc_origem_arquivo FOR EACH ROW
    EXECUTE FUNCTION zel_carimbo_do_admin('autor', 'Or_Path_Entrada', 'Or_Path_Saida', 'Or_Nome_Executavel',
                                          'Or_Path_Executavel');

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
    PERFORM cnc_cad_trava_nomes('cnc_origem_arquivo');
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
    -- A changed name stays unique, as a new one (a duplicate the base already held is not this
    -- change's).
    PERFORM cnc_cad_trava_nomes('cnc_origem_arquivo');
    IF NOT EXISTS (SELECT 1 FROM cnc_origem_arquivo WHERE Or_Codigo = p_codigo AND btrim(Or_Nome) = btrim(p_nome))
       AND EXISTS (SELECT 1 FROM cnc_origem_arquivo WHERE Or_Nome = p_nome AND Or_Codigo <> p_codigo) THEN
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

-- ---------------------------------------------------------------- processing windows

-- A time as the window sends it, HH:MM; anything else (a partly typed box, 25:00) is refused.
CREATE OR REPLACE FUNCTION cnc_janela_hora(p_hora text) RETURNS time(0)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_hora IS NULL OR btrim(p_hora) !~ '^([01][0-9]|2[0-3]):[0-5][0-9]$' THEN
        RAISE EXCEPTION 'Horário inválido: "%". Informe o horário como HH:MM, de 00:00 a 23:59.', coalesce(p_hora, '');
    END IF;
    RETURN btrim(p_hora)::time(0);
END $$;

CREATE OR REPLACE FUNCTION cnc_janela_dia(p_dia text) RETURNS char(1)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_dia IS NULL OR p_dia NOT IN ('S', 'N') THEN
        RAISE EXCEPTION 'Dia da semana inválido: use S ou N.';
    END IF;
    RETURN p_dia;
END $$;

-- The windows by their times (both NULL: every window), earliest first.
CREATE OR REPLACE FUNCTION CNC_CONS_JANELA_PROCESSAMENTO(p_inicial text, p_final text, p_ativa text)
RETURNS TABLE (JANELA_SEQUENCIAL integer, JANELA_HORA_INICIAL text, JANELA_HORA_FINAL text,
               JANELA_SEGUNDA char(1), JANELA_TERCA char(1), JANELA_QUARTA char(1), JANELA_QUINTA char(1),
               JANELA_SEXTA char(1), JANELA_SABADO char(1), JANELA_DOMINGO char(1), DATA_HORA_ALT timestamp(0))
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_inicial time(0) := CASE WHEN p_inicial IS NULL THEN NULL ELSE cnc_janela_hora(p_inicial) END;
    v_final   time(0) := CASE WHEN p_final IS NULL THEN NULL ELSE cnc_janela_hora(p_final) END;
BEGIN
    RETURN QUERY
    SELECT j.JANELA_SEQUENCIAL, to_char(j.JANELA_HORA_INICIAL, 'HH24:MI:SS'), to_char(j.JANELA_HORA_FINAL, 'HH24:MI:SS'),
           j.JANELA_SEGUNDA, j.JANELA_TERCA, j.JANELA_QUARTA, j.JANELA_QUINTA, j.JANELA_SEXTA, j.JANELA_SABADO,
           j.JANELA_DOMINGO, j.DATA_HORA_ALT
      FROM cnc_janela_processamento j
     WHERE j.JANELA_IND_ATIVA = coalesce(p_ativa, 'S')
       AND (v_inicial IS NULL OR j.JANELA_HORA_INICIAL = v_inicial)
       AND (v_final IS NULL OR j.JANELA_HORA_FINAL = v_final)
     ORDER BY j.JANELA_HORA_INICIAL, j.JANELA_HORA_FINAL, j.JANELA_SEQUENCIAL;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_JANELA_PROCESSAMENTO_INC(
        p_inicial text, p_final text, p_segunda text, p_terca text, p_quarta text, p_quinta text, p_sexta text,
        p_sabado text, p_domingo text, p_usuario text, p_ativa text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_inicial time(0) := cnc_janela_hora(p_inicial);
    v_final   time(0) := cnc_janela_hora(p_final);
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_janela_processamento
                WHERE JANELA_HORA_INICIAL = v_inicial AND JANELA_HORA_FINAL = v_final AND JANELA_IND_ATIVA = 'S') THEN
        RAISE EXCEPTION 'Já existe uma janela de processamento de % a %.', p_inicial, p_final;
    END IF;
    INSERT INTO cnc_janela_processamento (JANELA_HORA_INICIAL, JANELA_HORA_FINAL, JANELA_SEGUNDA, JANELA_TERCA,
            JANELA_QUARTA, JANELA_QUINTA, JANELA_SEXTA, JANELA_SABADO, JANELA_DOMINGO, JANELA_IND_ATIVA,
            Usuario_Altr, DATA_HORA_ALT)
    VALUES (v_inicial, v_final, cnc_janela_dia(p_segunda), cnc_janela_dia(p_terca), cnc_janela_dia(p_quarta),
            cnc_janela_dia(p_quinta), cnc_janela_dia(p_sexta), cnc_janela_dia(p_sabado), cnc_janela_dia(p_domingo),
            coalesce(p_ativa, 'S'), p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_JANELA_PROCESSAMENTO_ALT(
        p_sequencial text, p_inicial text, p_final text, p_segunda text, p_terca text, p_quarta text,
        p_quinta text, p_sexta text, p_sabado text, p_domingo text, p_usuario text, p_stamp text, p_ativa text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_inicial time(0) := cnc_janela_hora(p_inicial);
    v_final   time(0) := cnc_janela_hora(p_final);
    v_atual   timestamp(0);
BEGIN
    SELECT DATA_HORA_ALT INTO v_atual FROM cnc_janela_processamento WHERE JANELA_SEQUENCIAL = p_sequencial::integer;
    PERFORM cnc_cad_confere_stamp(v_atual, p_stamp, 'A Janela de processamento');
    UPDATE cnc_janela_processamento
       SET JANELA_HORA_INICIAL = v_inicial, JANELA_HORA_FINAL = v_final,
           JANELA_SEGUNDA = cnc_janela_dia(p_segunda), JANELA_TERCA = cnc_janela_dia(p_terca),
           JANELA_QUARTA = cnc_janela_dia(p_quarta), JANELA_QUINTA = cnc_janela_dia(p_quinta),
           JANELA_SEXTA = cnc_janela_dia(p_sexta), JANELA_SABADO = cnc_janela_dia(p_sabado),
           JANELA_DOMINGO = cnc_janela_dia(p_domingo), JANELA_IND_ATIVA = coalesce(p_ativa, 'S'),
           Usuario_Altr = p_usuario, DATA_HORA_ALT = zel_novo_stamp(v_atual)
     WHERE JANELA_SEQUENCIAL = p_sequencial::integer;
END $$;

CREATE OR REPLACE FUNCTION CNC_EX_JANELA_PROCESSAMENTO(p_sequencial text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_janela_processamento WHERE JANELA_SEQUENCIAL = p_sequencial::integer;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Janela de processamento não encontrada. Pode ter sido excluída por outro usuário.';
    END IF;
END $$;
