-- Output files and their document types per administrator and event; the export
-- configuration entries (read without the version entry, changed under the row's stamp); the
-- export schedule's insert, list, delete and move to the top.

-- ---------------------------------------------------------------- output files

-- Who last wrote the columns only Admin sets (zel_carimbo_do_admin): the procedures name the
-- writer in the same statement.
DROP TRIGGER IF EXISTS zel_colunas_admin_1 ON cnc_arquivos_saida;
CREATE TRIGGER zel_colunas_admin_1 BEFORE INSERT OR UPDATE ON cnc_arquivos_saida FOR EACH ROW
    EXECUTE FUNCTION zel_carimbo_do_admin('escrita', 'ArqS_Nome_Executavel', 'ArqS_Path_Executavel',
                                          'ArqS_F_Proc_Local', 'ArqS_Num_Exportador');
DROP TRIGGER IF EXISTS zel_colunas_admin_2 ON cnc_arquivos_saida;
CREATE TRIGGER zel_colunas_admin_2 BEFORE UPDATE OF Usuario_Altr ON cnc_arquivos_saida FOR EACH ROW
    EXECUTE FUNCTION zel_carimbo_do_admin('autor', 'ArqS_Nome_Executavel', 'ArqS_Path_Executavel',
                                          'ArqS_F_Proc_Local', 'ArqS_Num_Exportador');

DROP FUNCTION IF EXISTS SP_CNC_ARQUIVOS_SAIDA_CON(text);
CREATE FUNCTION SP_CNC_ARQUIVOS_SAIDA_CON(p_nome text)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, ArqS_Nome_Executavel varchar, ArqS_Nome_Arquivo varchar,
               ArqS_Path_Saida varchar, ArqS_Ultimo_Sequencial integer, ArqS_F_Proc_Local smallint,
               ArqS_Path_Executavel varchar, ArqS_Descricao varchar, ArqS_Num_Exportador smallint,
               Usuario_Altr varchar, Data_Hora_Altr timestamp(0), Usuario_Colunas_Admin varchar)
LANGUAGE sql STABLE AS $$
    SELECT * FROM CNC_CONS_ARQS(p_nome, NULL, NULL)
$$;

-- The export name as stored, for a name in any letter case; an export without a row is refused.
CREATE OR REPLACE FUNCTION zel_arqs_nome(p_nome text) RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE v_nome varchar;
BEGIN
    SELECT a.ArqS_Nome_Exportacao INTO v_nome FROM cnc_arquivos_saida a
    WHERE zel_texto_igual(a.ArqS_Nome_Exportacao, p_nome);
    IF v_nome IS NULL THEN
        RAISE EXCEPTION 'Arquivo de Saída % não encontrado.', coalesce(btrim(p_nome), '');
    END IF;
    RETURN v_nome;
END $$;

-- A number argument arrives bare (or as NULL). A new exporter numbered 0 has no number; a change
-- stores the number as sent: the window sends a typed 0 as NULL and a stored 0 left as it was as 0.
CREATE OR REPLACE FUNCTION zel_arqs_confere(p_nome text, p_executavel text, p_anterior text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF btrim(coalesce(p_nome, '')) = '' THEN
        RAISE EXCEPTION 'O nome da exportação é obrigatório.';
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_arquivos_saida');
    IF EXISTS (SELECT 1 FROM cnc_arquivos_saida a
               WHERE zel_texto_igual(a.ArqS_Nome_Exportacao, p_nome)
                 AND (p_anterior IS NULL OR NOT zel_texto_igual(a.ArqS_Nome_Exportacao, p_anterior))) THEN
        RAISE EXCEPTION 'Já existe um Arquivo de Saída com o nome de exportação %.', btrim(p_nome);
    END IF;
    -- A change that keeps the executable's name keeps a duplicate the base already held.
    IF btrim(coalesce(p_executavel, '')) <> '' AND NOT EXISTS (
           SELECT 1 FROM cnc_arquivos_saida a
           WHERE p_anterior IS NOT NULL AND zel_texto_igual(a.ArqS_Nome_Exportacao, p_anterior)
             AND btrim(a.ArqS_Nome_Executavel) = btrim(p_executavel)) AND EXISTS (
           SELECT 1 FROM cnc_arquivos_saida a
           WHERE zel_texto_igual(a.ArqS_Nome_Executavel, p_executavel)
             AND (p_anterior IS NULL OR NOT zel_texto_igual(a.ArqS_Nome_Exportacao, p_anterior))) THEN
        RAISE EXCEPTION 'Já existe um Arquivo de Saída com o executável %.', btrim(p_executavel);
    END IF;
END $$;

DROP FUNCTION IF EXISTS sp_CNC_Arquivos_Saida_inc(text, text, text, text, numeric, text, numeric, text, text, numeric);
CREATE FUNCTION sp_CNC_Arquivos_Saida_inc(p_nome text, p_executavel text, p_arquivo text, p_pasta text,
                                          p_sequencial numeric, p_usuario text, p_local numeric,
                                          p_programa text, p_descricao text, p_numero numeric)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_arqs_confere(p_nome, p_executavel, NULL);
    INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Nome_Arquivo, ArqS_Path_Saida,
           ArqS_Ultimo_Sequencial, ArqS_F_Proc_Local, ArqS_Path_Executavel, ArqS_Descricao, ArqS_Num_Exportador,
           Usuario_Altr, Data_Hora_Altr)
    VALUES (p_nome, p_executavel, p_arquivo, p_pasta, coalesce(p_sequencial, 0)::integer,
            coalesce(p_local, 0)::smallint, p_programa, p_descricao, nullif(p_numero, 0)::smallint,
            p_usuario, zel_agora());
END $$;

DROP FUNCTION IF EXISTS sp_CNC_Arquivos_Saida_alt(text, text, text, text, numeric, text, text, numeric, text, text, numeric);
CREATE FUNCTION sp_CNC_Arquivos_Saida_alt(p_nome text, p_executavel text, p_arquivo text, p_pasta text,
                                          p_sequencial numeric, p_usuario text, p_stamp text, p_local numeric,
                                          p_programa text, p_descricao text, p_numero numeric)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT a.Data_Hora_Altr FROM cnc_arquivos_saida a WHERE zel_texto_igual(a.ArqS_Nome_Exportacao, p_nome)
         FOR UPDATE), p_stamp, 'O Arquivo de Saída');
    PERFORM zel_arqs_confere(p_nome, p_executavel, p_nome);
    UPDATE cnc_arquivos_saida a
    SET ArqS_Nome_Executavel = p_executavel, ArqS_Nome_Arquivo = p_arquivo, ArqS_Path_Saida = p_pasta,
        ArqS_Ultimo_Sequencial = coalesce(p_sequencial, 0)::integer, ArqS_F_Proc_Local = coalesce(p_local, 0)::smallint,
        ArqS_Path_Executavel = p_programa, ArqS_Descricao = p_descricao,
        ArqS_Num_Exportador = p_numero::smallint, Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(a.Data_Hora_Altr)
    WHERE zel_texto_igual(a.ArqS_Nome_Exportacao, p_nome);
END $$;

DROP FUNCTION IF EXISTS SP_CNC_ARQUIVOS_SAIDA_EXC(text, text);
CREATE FUNCTION SP_CNC_ARQUIVOS_SAIDA_EXC(p_nome text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT a.Data_Hora_Altr FROM cnc_arquivos_saida a WHERE zel_texto_igual(a.ArqS_Nome_Exportacao, p_nome)
         FOR UPDATE), p_stamp, 'O Arquivo de Saída');
    IF EXISTS (SELECT 1 FROM cnc_janela_exportacao j WHERE zel_texto_igual(j.ARQS_NOME_EXPORTACAO, p_nome)
               AND j.EVE_ID_EVENTO IN (1, 2)) THEN
        RAISE EXCEPTION 'O Arquivo de Saída tem exportações agendadas e não pode ser excluído.';
    END IF;
    DELETE FROM cnc_arquivos_saida a WHERE zel_texto_igual(a.ArqS_Nome_Exportacao, p_nome);
END $$;

-- The document types of one export, one text per administrator ("A;B;C", event order).
DROP FUNCTION IF EXISTS CNC_CONS_ATDOC(text);
CREATE FUNCTION CNC_CONS_ATDOC(p_nome text)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, Adm_Codigo_Admin varchar, assoc_Tipo_documento varchar)
LANGUAGE sql STABLE AS $$
    SELECT t.ArqS_Nome_Exportacao, t.Adm_Codigo_Admin, t.assoc_Tipo_documento
    FROM cnc_assoc_tipo_documento t
    WHERE zel_texto_igual(t.ArqS_Nome_Exportacao, p_nome)
    ORDER BY t.Adm_Codigo_Admin
$$;

DROP FUNCTION IF EXISTS SP_ASSOC_TIPO_DOCUMENTO_INC(text, text, text);
CREATE FUNCTION SP_ASSOC_TIPO_DOCUMENTO_INC(p_admin text, p_nome text, p_tipos text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_nome varchar := zel_arqs_nome(p_nome);
BEGIN
    INSERT INTO cnc_assoc_tipo_documento (ArqS_Nome_Exportacao, Adm_Codigo_Admin, assoc_Tipo_documento)
    VALUES (v_nome, btrim(p_admin), p_tipos)
    ON CONFLICT (ArqS_Nome_Exportacao, Adm_Codigo_Admin) DO UPDATE SET assoc_Tipo_documento = EXCLUDED.assoc_Tipo_documento;
END $$;

DROP FUNCTION IF EXISTS CNC_EX_ATDOC_POR_EXPORTACAO(text);
CREATE FUNCTION CNC_EX_ATDOC_POR_EXPORTACAO(p_nome text) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM cnc_assoc_tipo_documento t WHERE zel_texto_igual(t.ArqS_Nome_Exportacao, p_nome)
$$;

-- ---------------------------------------------------------------- configuration entries

-- One entry (or every one but the version entry 99999) with its stamp; by id or by name.
DROP FUNCTION IF EXISTS CNC_CONS_CONFIG_SEM_VERSAO(integer, text);
CREATE FUNCTION CNC_CONS_CONFIG_SEM_VERSAO(p_tipo integer, p_nome text)
RETURNS TABLE (Tipo_Config integer, Configuracao varchar, Valor_Config varchar, Usuario_Altr varchar,
               Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT c.Tipo_Config, c.Configuracao, c.Valor_Config, c.Usuario_Altr, c.Data_Hora_Altr
    FROM cnc_configuracao c
    WHERE c.Tipo_Config <> 99999
      AND (p_tipo IS NULL OR c.Tipo_Config = p_tipo)
      AND (p_nome IS NULL OR zel_texto_igual(c.Configuracao, p_nome))
    ORDER BY c.Tipo_Config
$$;

-- Every argument arrives quoted.
DROP FUNCTION IF EXISTS SP_CNC_CONFIG_ALT(text, text, text, text, text);
CREATE FUNCTION SP_CNC_CONFIG_ALT(p_tipo text, p_nome text, p_valor text, p_usuario text, p_stamp text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_tipo integer;
BEGIN
    BEGIN
        v_tipo := btrim(p_tipo)::integer;
    EXCEPTION WHEN others THEN
        RAISE EXCEPTION 'Identificação inválida: %.', p_tipo;
    END;
    PERFORM cnc_cad_confere_stamp(
        (SELECT c.Data_Hora_Altr FROM cnc_configuracao c WHERE c.Tipo_Config = v_tipo FOR UPDATE), p_stamp,
        'A Configuração');
    IF btrim(coalesce(p_nome, '')) = '' THEN
        RAISE EXCEPTION 'O nome da Configuração é obrigatório.';
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_configuracao');
    IF NOT EXISTS (SELECT 1 FROM cnc_configuracao c WHERE c.Tipo_Config = v_tipo AND btrim(c.Configuracao) = btrim(p_nome))
       AND EXISTS (SELECT 1 FROM cnc_configuracao c WHERE c.Tipo_Config <> v_tipo AND zel_texto_igual(c.Configuracao, p_nome)) THEN
        RAISE EXCEPTION 'Já existe uma Configuração com o nome %.', btrim(p_nome);
    END IF;
    UPDATE cnc_configuracao c
    SET Configuracao = p_nome, Valor_Config = p_valor, Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(c.Data_Hora_Altr)
    WHERE c.Tipo_Config = v_tipo;
END $$;

-- ---------------------------------------------------------------- export schedule

-- A new export at the end of the schedule, waiting (status 1), with who scheduled it. Its order
-- follows every export waiting or running; the lock keeps two schedulers from taking one order.
DROP FUNCTION IF EXISTS SP_CNC_JANELA_EXPORTACAO_INC(text, text, integer);
DROP FUNCTION IF EXISTS SP_CNC_JANELA_EXPORTACAO_INC(text, text, integer, text);
CREATE FUNCTION SP_CNC_JANELA_EXPORTACAO_INC(p_nome text, p_argumentos text, p_status integer,
                                             p_usuario text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_nome varchar := zel_arqs_nome(p_nome);
BEGIN
    IF length(coalesce(p_argumentos, '')) > 1000 THEN
        RAISE EXCEPTION 'O texto do agendamento passa de 1000 caracteres: selecione menos lojas.';
    END IF;
    LOCK TABLE cnc_janela_exportacao IN SHARE ROW EXCLUSIVE MODE;
    INSERT INTO cnc_janela_exportacao (ARQS_NOME_EXPORTACAO, JEXP_ARGUMENTOS, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT,
                                       Usuario_Incl)
    VALUES (v_nome, coalesce(p_argumentos, ''),
            coalesce((SELECT max(j.JEXP_ORDEM) FROM cnc_janela_exportacao j WHERE j.EVE_ID_EVENTO IN (1, 2)), 0) + 1,
            coalesce(p_status, 1), zel_agora(), left(btrim(p_usuario), 20));
END $$;

-- The exports waiting, in the order they are to run. The arguments are shown without the
-- password the export program reads in them: every word after a " -p ", since a user's name
-- may hold one too.
DROP FUNCTION IF EXISTS CNC_CONS_JANELA_EXPORTACAO();
CREATE FUNCTION CNC_CONS_JANELA_EXPORTACAO()
RETURNS TABLE (JEXP_ORDEM integer, ARQS_NOME_EXPORTACAO varchar, DATA_EXPORT timestamp(0), SEQ_EXP integer,
               JEXP_ARGUMENTOS text)
LANGUAGE sql STABLE AS $$
    SELECT j.JEXP_ORDEM, j.ARQS_NOME_EXPORTACAO, j.DATA_EXPORT, j.SEQ_EXP,
           regexp_replace(j.JEXP_ARGUMENTOS, '( -p )\S*', '\1***', 'g')
    FROM cnc_janela_exportacao j
    WHERE j.EVE_ID_EVENTO = 1
    ORDER BY j.JEXP_ORDEM, j.SEQ_EXP
$$;

DROP FUNCTION IF EXISTS SP_CNC_JANELA_EXPORTACAO_EXC(integer);
CREATE FUNCTION SP_CNC_JANELA_EXPORTACAO_EXC(p_seq integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_janela_exportacao WHERE SEQ_EXP = p_seq) THEN
        RAISE EXCEPTION 'Agendamento % não encontrado.', p_seq;
    END IF;
    DELETE FROM cnc_janela_exportacao WHERE SEQ_EXP = p_seq;
END $$;

-- Order 0 puts a waiting export before every other waiting one; the rest keep their order after
-- it, and all of them come after the exports running, whose orders they never repeat.
DROP FUNCTION IF EXISTS CNC_ATU_ORDEM_JANELA_EXPORTACAO(integer, integer);
CREATE FUNCTION CNC_ATU_ORDEM_JANELA_EXPORTACAO(p_ordem integer, p_seq integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_base integer;
BEGIN
    LOCK TABLE cnc_janela_exportacao IN SHARE ROW EXCLUSIVE MODE;
    IF NOT EXISTS (SELECT 1 FROM cnc_janela_exportacao WHERE SEQ_EXP = p_seq) THEN
        RAISE EXCEPTION 'Agendamento % não encontrado.', p_seq;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cnc_janela_exportacao WHERE SEQ_EXP = p_seq AND EVE_ID_EVENTO = 1) THEN
        RAISE EXCEPTION 'O agendamento % não está mais aguardando exportação.', p_seq;
    END IF;
    SELECT coalesce(max(JEXP_ORDEM), 0) INTO v_base FROM cnc_janela_exportacao WHERE EVE_ID_EVENTO = 2;
    UPDATE cnc_janela_exportacao j SET JEXP_ORDEM = v_base + o.n
    FROM (SELECT x.SEQ_EXP, row_number() OVER (ORDER BY (x.SEQ_EXP = p_seq) DESC, x.JEXP_ORDEM, x.SEQ_EXP) AS n
          FROM cnc_janela_exportacao x WHERE x.EVE_ID_EVENTO = 1) o
    WHERE j.SEQ_EXP = o.SEQ_EXP;
END $$;

-- Administrators of an IN(...) group, for everyone or for one user's links.
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NULL THEN RETURN; END IF;
    DELETE FROM crm_templates WHERE upper(alias) IN ('CNC_CONS_ADMIN_IN', 'CNC_CONS_ADMIN_POR_USUARIO_IN')
        AND banco = 'POSTGRES';
    INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
        ('CNC_CONS_ADMIN_IN', 'POSTGRES', '0.00',
         'SELECT a.Adm_Codigo_Admin, a.Adm_Nome_Administradora FROM cnc_administradora a '
         'WHERE a.Adm_Codigo_Admin #1# ORDER BY a.Adm_Nome_Administradora'),
        ('CNC_CONS_ADMIN_POR_USUARIO_IN', 'POSTGRES', '0.00',
         'SELECT a.Adm_Codigo_Admin, a.Adm_Nome_Administradora FROM cnc_administradora a '
         'JOIN cnc_usuario_admin ua ON ua.Adm_Codigo_Admin = a.Adm_Codigo_Admin '
         'WHERE zel_texto_igual(ua.Usu_Nome_Usuario, #1#) AND a.Adm_Codigo_Admin #2# ORDER BY a.Adm_Nome_Administradora');
END $$;
