-- Security model procedures: menu options, profiles, grants, users and menus.
-- The client sends every call as one text; quoted values arrive as text, codes bare, blanks as
-- NULL. Writes check the caller's Data_Hora_Altr ('DD/MM/YYYY HH:MM:SS') against the row's.

-- User links point at administrators and stores, whose tables load after the security schema.
DO $$ BEGIN
    IF to_regclass('cnc_administradora') IS NOT NULL THEN
        ALTER TABLE cnc_usuario_admin ADD CONSTRAINT cnc_usuario_admin_adm_fk
            FOREIGN KEY (Adm_Codigo_Admin) REFERENCES cnc_administradora ON DELETE CASCADE;
    END IF;
    IF to_regclass('cnc_loja') IS NOT NULL THEN
        ALTER TABLE cnc_usuario_loja ADD CONSTRAINT cnc_usuario_loja_loj_fk
            FOREIGN KEY (Loj_Numero_Loja) REFERENCES cnc_loja ON DELETE CASCADE;
    END IF;
END $$;

-- A blank text is no value.
CREATE OR REPLACE FUNCTION zel_nulo(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim(p), '') $$;

-- A date or date-time text as the client writes it ('DD/MM/YYYY', then ' HH:MM', ':SS' and a
-- fraction when it has them) or as a typed value travels ('YYYY-MM-DD', its time after a blank or
-- a 'T'); blank = none. Read by its own format, never by the session's DateStyle, and built
-- without a time zone, so that no zone's missing hour moves it.
CREATE OR REPLACE FUNCTION zel_data(p text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(p);
    hora constant text := '(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}(?:\.\d+)?))?)?$';
    m text[];
BEGIN
    IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
    m := regexp_match(t, '^(\d{1,2})/(\d{1,2})/(\d{4})' || hora);
    IF m IS NULL THEN
        m := regexp_match(t, '^(\d{4})-(\d{1,2})-(\d{1,2})' || hora);
        m := ARRAY[m[3], m[2], m[1], m[4], m[5], m[6]];
    END IF;
    IF m[1] IS NULL THEN
        RAISE EXCEPTION 'Data inválida: %', p;
    END IF;
    RETURN make_timestamp(m[3]::int, m[2]::int, m[1]::int, coalesce(m[4], '0')::int, coalesce(m[5], '0')::int,
                          coalesce(m[6], '0')::float8)::timestamp(0);
EXCEPTION WHEN others THEN
    RAISE EXCEPTION 'Data inválida: %', p;
END $$;

-- The optimistic check of every change and deletion: the stamp the caller read must still be
-- the row's. A row not found and a stale stamp are refused apart.
CREATE OR REPLACE FUNCTION zel_confere_stamp(p_atual timestamp, p_enviado text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_enviado timestamp(0);
BEGIN
    IF p_atual IS NULL THEN
        RAISE EXCEPTION 'Registro não encontrado.';
    END IF;
    BEGIN
        v_enviado := zel_data(p_enviado);
    EXCEPTION WHEN others THEN
        v_enviado := NULL;
    END;
    IF v_enviado IS NULL OR v_enviado <> date_trunc('second', p_atual) THEN
        RAISE EXCEPTION 'O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar.';
    END IF;
END $$;

-- ---------------------------------------------------------------- menu options

CREATE OR REPLACE FUNCTION KDW_Consultar_OpcaoMenu(p_codigo integer)
RETURNS TABLE (Cod_Opcao_Menu integer, Opcao_Menu_Pai integer, Explicacao_Menu varchar,
               Descr_Acesso varchar, Ind_Habilitado varchar, Ind_Modulo_V2U varchar,
               Ind_Separador varchar, Sequencial_Opcao_Menu integer, Tecla_Atalho integer,
               Tecla_Modificador integer, Programa varchar, Ind_Abrir_Nova_Janela varchar,
               Largura_Janela integer, Altura_Janela integer, Tooltip varchar,
               Manutencao_Cadastro varchar, Ind_Tipo_Cad varchar, Numero_Versao numeric,
               Data_Inicio_Validade date, Usuario_Altr varchar, Data_Hora_Altr timestamp(0),
               descricao_sup varchar)
LANGUAGE sql STABLE AS $$
    SELECT o.Cod_Opcao_Menu, o.Opcao_Menu_Pai, o.Explicacao_Menu, o.Descr_Acesso,
           o.Ind_Habilitado, o.Ind_Modulo_V2U, o.Ind_Separador, o.Sequencial_Opcao_Menu,
           o.Tecla_Atalho, o.Tecla_Modificador, o.Programa, o.Ind_Abrir_Nova_Janela,
           o.Largura_Janela, o.Altura_Janela, o.Tooltip, o.Manutencao_Cadastro, o.Ind_Tipo_Cad,
           o.Numero_Versao, o.Data_Inicio_Validade, o.Usuario_Altr, o.Data_Hora_Altr,
           s.Descr_Acesso
    FROM opcao_menu o LEFT JOIN opcao_menu s ON s.Cod_Opcao_Menu = o.Opcao_Menu_Pai
    WHERE p_codigo IS NULL OR o.Cod_Opcao_Menu = p_codigo
    ORDER BY o.Cod_Opcao_Menu
$$;

-- The window an option names belongs to one option alone; p_outra is the option itself on a
-- change. The unique index on the name stands behind this check when two writers meet.
CREATE OR REPLACE FUNCTION zel_opcao_confere_janela(p_descr text, p_outra integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_codigo integer;
BEGIN
    SELECT o.Cod_Opcao_Menu INTO v_codigo FROM opcao_menu o
    WHERE btrim(coalesce(p_descr, '')) <> '' AND upper(btrim(o.Descr_Acesso)) = upper(btrim(p_descr))
      AND o.Cod_Opcao_Menu IS DISTINCT FROM p_outra
    LIMIT 1;
    IF v_codigo IS NOT NULL THEN
        RAISE EXCEPTION 'Já existe uma opção de menu (%) com o nome %: uma janela é de uma opção só.', v_codigo, btrim(p_descr)
            USING ERRCODE = 'unique_violation';
    END IF;
END $$;

-- The row records who wrote it: the user is required.
DROP FUNCTION IF EXISTS sp_CRM_OPCAO_MENU_inc(integer, integer, text, text, text, text, text, integer, integer,
    integer, text, text, integer, integer, text, text, text, numeric, text);
CREATE OR REPLACE FUNCTION sp_CRM_OPCAO_MENU_inc(
    p_codigo integer, p_pai integer, p_explicacao text, p_descr text, p_habilitado text,
    p_modulo text, p_separador text, p_sequencial integer, p_tecla integer,
    p_modificador integer, p_programa text, p_nova_janela text, p_largura integer,
    p_altura integer, p_tooltip text, p_manutencao text, p_tipo_cad text, p_versao numeric,
    p_inicio text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_codigo IS NULL THEN
        RAISE EXCEPTION 'O código da opção de menu é obrigatório.';
    END IF;
    IF zel_nulo(p_usuario) IS NULL THEN
        RAISE EXCEPTION 'O usuário que inclui a opção de menu é obrigatório.';
    END IF;
    PERFORM zel_opcao_confere_janela(p_descr, NULL);
    IF EXISTS (SELECT 1 FROM opcao_menu WHERE Cod_Opcao_Menu = p_codigo) THEN
        RAISE EXCEPTION 'Já existe uma opção de menu com o código %.', p_codigo;
    END IF;
    IF p_pai IS NOT NULL AND NOT EXISTS (SELECT 1 FROM opcao_menu WHERE Cod_Opcao_Menu = p_pai) THEN
        RAISE EXCEPTION 'A opção de menu superior % não existe.', p_pai;
    END IF;
    INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso,
        Ind_Habilitado, Ind_Modulo_V2U, Ind_Separador, Sequencial_Opcao_Menu, Tecla_Atalho,
        Tecla_Modificador, Programa, Ind_Abrir_Nova_Janela, Largura_Janela, Altura_Janela,
        Tooltip, Manutencao_Cadastro, Ind_Tipo_Cad, Numero_Versao, Data_Inicio_Validade,
        Usuario_Altr, Data_Hora_Altr)
    VALUES (p_codigo, p_pai, coalesce(p_explicacao, ''), coalesce(p_descr, ''),
        coalesce(p_habilitado, 'S'), coalesce(p_modulo, ''), coalesce(p_separador, ''),
        p_sequencial, p_tecla, p_modificador, coalesce(p_programa, ''),
        coalesce(p_nova_janela, ''), p_largura, p_altura, coalesce(p_tooltip, ''),
        coalesce(p_manutencao, ''), coalesce(p_tipo_cad, ''), coalesce(p_versao, 1),
        coalesce(zel_data(p_inicio)::date, zel_hoje()), btrim(p_usuario), zel_agora());
END $$;

-- A blank field (NULL or empty text) keeps what is stored: the option registry sends only the
-- access description and the two flags. The description and the flags are always written.
CREATE OR REPLACE FUNCTION SP_CRM_OPCAO_MENU_A02(
    p_codigo integer, p_pai integer, p_explicacao text, p_descr text, p_habilitado text,
    p_modulo text, p_separador text, p_sequencial integer, p_tecla integer,
    p_modificador integer, p_programa text, p_nova_janela text, p_largura integer,
    p_altura integer, p_tooltip text, p_manutencao text, p_tipo_cad text, p_versao numeric,
    p_inicio text, p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT Data_Hora_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = p_codigo FOR UPDATE), p_stamp);
    IF p_pai IS NOT NULL AND (p_pai = p_codigo OR EXISTS (
            WITH RECURSIVE abaixo(c) AS (
                SELECT p_codigo
                UNION SELECT o.Cod_Opcao_Menu FROM opcao_menu o JOIN abaixo a ON o.Opcao_Menu_Pai = a.c)
            SELECT 1 FROM abaixo WHERE c = p_pai)) THEN
        RAISE EXCEPTION 'A opção superior não pode ser a própria opção nem uma opção abaixo dela.';
    END IF;
    IF zel_nulo(p_usuario) IS NULL THEN
        RAISE EXCEPTION 'O usuário que altera a opção de menu é obrigatório.';
    END IF;
    PERFORM zel_opcao_confere_janela(p_descr, p_codigo);
    UPDATE opcao_menu SET
        Opcao_Menu_Pai        = coalesce(p_pai, Opcao_Menu_Pai),
        Explicacao_Menu       = coalesce(nullif(p_explicacao, ''), Explicacao_Menu),
        Descr_Acesso          = coalesce(p_descr, ''),
        Ind_Habilitado        = coalesce(nullif(p_habilitado, ''), Ind_Habilitado),
        Ind_Modulo_V2U        = coalesce(nullif(p_modulo, ''), Ind_Modulo_V2U),
        Ind_Separador         = coalesce(nullif(p_separador, ''), Ind_Separador),
        Sequencial_Opcao_Menu = coalesce(p_sequencial, Sequencial_Opcao_Menu),
        Tecla_Atalho          = coalesce(p_tecla, Tecla_Atalho),
        Tecla_Modificador     = coalesce(p_modificador, Tecla_Modificador),
        Programa              = coalesce(nullif(p_programa, ''), Programa),
        Ind_Abrir_Nova_Janela = coalesce(nullif(p_nova_janela, ''), Ind_Abrir_Nova_Janela),
        Largura_Janela        = coalesce(p_largura, Largura_Janela),
        Altura_Janela         = coalesce(p_altura, Altura_Janela),
        Tooltip               = coalesce(nullif(p_tooltip, ''), Tooltip),
        Manutencao_Cadastro   = coalesce(nullif(p_manutencao, ''), Manutencao_Cadastro),
        Ind_Tipo_Cad          = coalesce(p_tipo_cad, Ind_Tipo_Cad),
        Numero_Versao         = coalesce(p_versao, Numero_Versao),
        Data_Inicio_Validade  = coalesce(zel_data(p_inicio)::date, Data_Inicio_Validade),
        Usuario_Altr          = btrim(p_usuario),
        Data_Hora_Altr        = zel_novo_stamp(Data_Hora_Altr)
    WHERE Cod_Opcao_Menu = p_codigo;
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_Opcao_Menu_e02(p_codigo integer, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT Data_Hora_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = p_codigo FOR UPDATE), p_stamp);
    IF EXISTS (SELECT 1 FROM opcao_menu WHERE Opcao_Menu_Pai = p_codigo) THEN
        RAISE EXCEPTION 'A opção de menu possui opções abaixo dela e não pode ser excluída.';
    END IF;
    DELETE FROM opcao_menu WHERE Cod_Opcao_Menu = p_codigo;
END $$;

-- The options granted to a profile right below an option, when that option is open
-- (one of the codes of the open-menu list, "#" between them; -1 = none open).
CREATE OR REPLACE FUNCTION KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(p_codigo integer, p_perfil integer, p_pais text)
RETURNS TABLE (Codigo_Opcao_Menu integer, Explicacao_Menu varchar, Descricao_Acesso varchar)
LANGUAGE sql STABLE AS $$
    SELECT o.Cod_Opcao_Menu, o.Explicacao_Menu, o.Descr_Acesso
    FROM opcao_menu o
    WHERE o.Opcao_Menu_Pai = p_codigo
      AND p_codigo IN (SELECT btrim(x)::integer FROM regexp_split_to_table(coalesce(p_pais, ''), '#') x
                       WHERE btrim(x) ~ '^-?[0-9]+$')
      AND EXISTS (SELECT 1 FROM crm_opcao_menu_perfil g
                  WHERE g.Cod_Opcao_Menu = o.Cod_Opcao_Menu AND g.Codigo_Perfil = p_perfil)
    ORDER BY o.Sequencial_Opcao_Menu NULLS LAST, o.Cod_Opcao_Menu
$$;
-- A list of one entry arrives as a bare number.
CREATE OR REPLACE FUNCTION KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(p_codigo integer, p_perfil integer, p_pais bigint)
RETURNS TABLE (Codigo_Opcao_Menu integer, Explicacao_Menu varchar, Descricao_Acesso varchar)
LANGUAGE sql STABLE AS $$
    SELECT * FROM KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(p_codigo, p_perfil, p_pais::text)
$$;

-- ---------------------------------------------------------------- profiles

CREATE OR REPLACE FUNCTION KDW_Consulta_Perfil(p_codigo integer)
RETURNS TABLE (Codigo integer, Descricao varchar, Codigo_Perfil_Superior integer,
               Numero_Versao numeric, Data_Inicio_Validade date, Cod_Sistema varchar,
               Usuario_Altr varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT p.Codigo, p.Descricao, p.Codigo_Perfil_Superior, p.Numero_Versao,
           p.Data_Inicio_Validade, p.Cod_Sistema, p.Usuario_Altr, p.Data_Hora_Altr
    FROM crm_perfil p
    WHERE p_codigo IS NULL OR p.Codigo = p_codigo
    ORDER BY p.Codigo
$$;

CREATE OR REPLACE FUNCTION zel_codigo_perfil(p text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF zel_nulo(p) IS NULL OR upper(btrim(p)) IN ('NULL', '''NULL''') THEN RETURN NULL; END IF;
    RETURN btrim(p)::integer;
EXCEPTION WHEN others THEN
    RAISE EXCEPTION 'Código de perfil inválido: %', p;
END $$;

-- Refuses a superior that is the profile itself or lies below it.
CREATE OR REPLACE FUNCTION zel_confere_perfil_superior(p_codigo integer, p_superior integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_superior IS NULL THEN RETURN; END IF;
    IF NOT EXISTS (SELECT 1 FROM crm_perfil WHERE Codigo = p_superior) THEN
        RAISE EXCEPTION 'O perfil superior % não existe.', p_superior;
    END IF;
    IF EXISTS (WITH RECURSIVE abaixo(c) AS (
                   SELECT p_codigo
                   UNION SELECT p.Codigo FROM crm_perfil p JOIN abaixo a ON p.Codigo_Perfil_Superior = a.c)
               SELECT 1 FROM abaixo WHERE c = p_superior) THEN
        RAISE EXCEPTION 'O perfil superior não pode ser o próprio perfil nem um perfil abaixo dele.';
    END IF;
END $$;

-- A profile's name is another's (case and the blanks around it aside): refused.
CREATE OR REPLACE FUNCTION zel_confere_nome_perfil(p_codigo integer, p_descricao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF btrim(coalesce(p_descricao, '')) <> '' AND EXISTS (
           SELECT 1 FROM crm_perfil WHERE upper(btrim(Descricao)) = upper(btrim(p_descricao)) AND Codigo <> p_codigo) THEN
        RAISE EXCEPTION 'Já existe um Perfil com essa Descrição!';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_PERFIL_i02(p_codigo text, p_descricao text, p_superior text,
    p_versao numeric, p_inicio text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_codigo integer := zel_codigo_perfil(p_codigo);
BEGIN
    IF v_codigo IS NULL THEN RAISE EXCEPTION 'O código do perfil é obrigatório.'; END IF;
    IF EXISTS (SELECT 1 FROM crm_perfil WHERE Codigo = v_codigo) THEN
        RAISE EXCEPTION 'Já existe um perfil com o código %.', v_codigo;
    END IF;
    PERFORM zel_confere_perfil_superior(v_codigo, zel_codigo_perfil(p_superior));
    PERFORM zel_confere_nome_perfil(v_codigo, p_descricao);
    INSERT INTO crm_perfil (Codigo, Descricao, Codigo_Perfil_Superior, Numero_Versao,
                            Data_Inicio_Validade, Usuario_Altr, Data_Hora_Altr)
    VALUES (v_codigo, coalesce(p_descricao, ''), zel_codigo_perfil(p_superior),
            coalesce(p_versao, 1), coalesce(zel_data(p_inicio)::date, zel_hoje()),
            zel_nulo(p_usuario), zel_agora());
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_PERFIL_a02(p_codigo text, p_descricao text, p_superior text,
    p_versao numeric, p_inicio text, p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_codigo integer := zel_codigo_perfil(p_codigo);
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT Data_Hora_Altr FROM crm_perfil WHERE Codigo = v_codigo FOR UPDATE), p_stamp);
    PERFORM zel_confere_perfil_superior(v_codigo, zel_codigo_perfil(p_superior));
    PERFORM zel_confere_nome_perfil(v_codigo, p_descricao);
    UPDATE crm_perfil SET
        Descricao = coalesce(p_descricao, ''),
        Codigo_Perfil_Superior = zel_codigo_perfil(p_superior),
        Numero_Versao = coalesce(p_versao, Numero_Versao),
        Data_Inicio_Validade = coalesce(zel_data(p_inicio)::date, Data_Inicio_Validade),
        Usuario_Altr = zel_nulo(p_usuario),
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE Codigo = v_codigo;
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_PERFIL_e02(p_codigo text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_codigo integer := zel_codigo_perfil(p_codigo);
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT Data_Hora_Altr FROM crm_perfil WHERE Codigo = v_codigo FOR UPDATE), p_stamp);
    IF EXISTS (SELECT 1 FROM cnc_usuario WHERE Perf_Codigo_Interno_Perfil = v_codigo) THEN
        RAISE EXCEPTION 'O perfil está associado a usuários e não pode ser excluído.';
    END IF;
    IF EXISTS (SELECT 1 FROM crm_perfil WHERE Codigo_Perfil_Superior = v_codigo) THEN
        RAISE EXCEPTION 'O perfil é superior de outros perfis e não pode ser excluído.';
    END IF;
    DELETE FROM crm_perfil WHERE Codigo = v_codigo;
END $$;

-- ---------------------------------------------------------------- grants

CREATE OR REPLACE FUNCTION KDW_Consultar_Opcao_Menu_Perfil(p_opcao integer, p_perfil integer, p_sistema text)
RETURNS TABLE (Cod_Opcao_Menu integer, Codigo_Opcao_Menu integer, Codigo_Perfil integer,
               Sistema varchar, Numero_Versao numeric, Data_Inicio_Validade timestamp(0),
               Ind_Habilitado varchar, Descr_Acesso varchar, Usuario_Altr varchar,
               datahoraaltr timestamp(0))
-- PL/pgSQL keeps the statement's plan for the session: every grant check of a login reads it.
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT g.Cod_Opcao_Menu, g.Cod_Opcao_Menu, g.Codigo_Perfil, g.Sistema, g.Numero_Versao,
           g.Data_Inicio_Validade, o.Ind_Habilitado, o.Descr_Acesso, g.Usuario_Altr,
           g.DataHoraAltr
    FROM crm_opcao_menu_perfil g JOIN opcao_menu o ON o.Cod_Opcao_Menu = g.Cod_Opcao_Menu
    WHERE (p_opcao IS NULL OR g.Cod_Opcao_Menu = p_opcao)
      AND (p_perfil IS NULL OR g.Codigo_Perfil = p_perfil)
      AND (p_sistema IS NULL OR zel_texto_igual(g.Sistema, p_sistema))
    ORDER BY g.Codigo_Perfil, g.Sistema, g.Cod_Opcao_Menu;
END $$;

-- Every option, with the profile's code where the option is granted in the system
-- (in any system when none is given).
CREATE OR REPLACE FUNCTION SP_CONSULTAR_OPCOES_PEFIL(p_perfil integer, p_sistema text)
RETURNS TABLE (Descr_Acesso varchar, Cod_Opcao_Menu integer, Codigo_Perfil integer,
               Explicacao_Menu varchar)
LANGUAGE sql STABLE AS $$
    SELECT o.Descr_Acesso, o.Cod_Opcao_Menu,
           CASE WHEN EXISTS (SELECT 1 FROM crm_opcao_menu_perfil g
                             WHERE g.Cod_Opcao_Menu = o.Cod_Opcao_Menu AND g.Codigo_Perfil = p_perfil
                               AND (p_sistema IS NULL OR zel_texto_igual(g.Sistema, p_sistema)))
                THEN p_perfil END,
           o.Explicacao_Menu
    FROM opcao_menu o
    ORDER BY o.Cod_Opcao_Menu
$$;

CREATE OR REPLACE FUNCTION zel_confere_opcao_perfil(p_opcao integer, p_perfil integer, p_sistema text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_opcao IS NULL OR NOT EXISTS (SELECT 1 FROM opcao_menu WHERE Cod_Opcao_Menu = p_opcao) THEN
        RAISE EXCEPTION 'A opção de menu % não existe.', coalesce(p_opcao::text, '');
    END IF;
    IF p_perfil IS NULL OR NOT EXISTS (SELECT 1 FROM crm_perfil WHERE Codigo = p_perfil) THEN
        RAISE EXCEPTION 'O perfil % não existe.', coalesce(p_perfil::text, '');
    END IF;
    IF zel_nulo(p_sistema) IS NULL THEN
        RAISE EXCEPTION 'O sistema da permissão é obrigatório.';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_Opc_Mn_Per_i02(p_opcao integer, p_perfil integer, p_versao numeric,
    p_inicio text, p_sistema text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_opcao_perfil(p_opcao, p_perfil, p_sistema);
    -- A grant sent again (a profile included over its own code) is renewed, not refused.
    UPDATE crm_opcao_menu_perfil SET
        Numero_Versao = coalesce(p_versao, Numero_Versao),
        Data_Inicio_Validade = coalesce(zel_data(p_inicio), Data_Inicio_Validade),
        Usuario_Altr = zel_nulo(p_usuario),
        DataHoraAltr = zel_novo_stamp(DataHoraAltr)
    WHERE Cod_Opcao_Menu = p_opcao AND Codigo_Perfil = p_perfil AND zel_texto_igual(Sistema, btrim(p_sistema));
    IF FOUND THEN
        RETURN;
    END IF;
    INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema, Numero_Versao,
                                       Data_Inicio_Validade, Usuario_Altr, DataHoraAltr)
    VALUES (p_opcao, p_perfil, btrim(p_sistema), coalesce(p_versao, 1),
            coalesce(zel_data(p_inicio), zel_agora()), zel_nulo(p_usuario), zel_agora());
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_Opc_Mn_Per_a02(p_opcao integer, p_perfil integer, p_versao numeric,
    p_inicio text, p_usuario text, p_stamp text, p_sistema text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT DataHoraAltr FROM crm_opcao_menu_perfil WHERE Cod_Opcao_Menu = p_opcao
         AND Codigo_Perfil = p_perfil AND zel_texto_igual(Sistema, btrim(p_sistema)) FOR UPDATE), p_stamp);
    UPDATE crm_opcao_menu_perfil SET
        Numero_Versao = coalesce(p_versao, Numero_Versao),
        Data_Inicio_Validade = coalesce(zel_data(p_inicio), Data_Inicio_Validade),
        Usuario_Altr = zel_nulo(p_usuario),
        DataHoraAltr = zel_novo_stamp(DataHoraAltr)
    WHERE Cod_Opcao_Menu = p_opcao AND Codigo_Perfil = p_perfil AND zel_texto_igual(Sistema, btrim(p_sistema));
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_Opc_Mn_Per_e02(p_opcao integer, p_perfil integer, p_stamp text,
    p_sistema text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT DataHoraAltr FROM crm_opcao_menu_perfil WHERE Cod_Opcao_Menu = p_opcao
         AND Codigo_Perfil = p_perfil AND zel_texto_igual(Sistema, btrim(p_sistema)) FOR UPDATE), p_stamp);
    DELETE FROM crm_opcao_menu_perfil
    WHERE Cod_Opcao_Menu = p_opcao AND Codigo_Perfil = p_perfil AND zel_texto_igual(Sistema, btrim(p_sistema));
END $$;

-- ---------------------------------------------------------------- menus

CREATE OR REPLACE FUNCTION KDW_Consultar_Menu(p_codigo integer)
RETURNS TABLE (Codigo integer, Descricao varchar, Usuario_Altr varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT m.Codigo, m.Descricao, m.Usuario_Altr, m.Data_Hora_Altr FROM crm_menu m
    WHERE p_codigo IS NULL OR m.Codigo = p_codigo ORDER BY m.Codigo
$$;

CREATE OR REPLACE FUNCTION sp_CRM_MENU_i02(p_codigo integer, p_descricao text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_codigo IS NULL THEN RAISE EXCEPTION 'O código do menu é obrigatório.'; END IF;
    IF EXISTS (SELECT 1 FROM crm_menu WHERE Codigo = p_codigo) THEN
        RAISE EXCEPTION 'Já existe um menu com o código %.', p_codigo;
    END IF;
    INSERT INTO crm_menu (Codigo, Descricao, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_codigo, coalesce(p_descricao, ''), zel_nulo(p_usuario), zel_agora());
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_MENU_a02(p_codigo integer, p_descricao text, p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp((SELECT Data_Hora_Altr FROM crm_menu WHERE Codigo = p_codigo FOR UPDATE), p_stamp);
    UPDATE crm_menu SET Descricao = coalesce(p_descricao, ''), Usuario_Altr = zel_nulo(p_usuario),
                        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE Codigo = p_codigo;
END $$;

CREATE OR REPLACE FUNCTION sp_CRM_MENU_e02(p_codigo integer, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp((SELECT Data_Hora_Altr FROM crm_menu WHERE Codigo = p_codigo FOR UPDATE), p_stamp);
    DELETE FROM crm_menu WHERE Codigo = p_codigo;
END $$;

-- ---------------------------------------------------------------- user records of the class set
-- Values the class sends bare arrive as numbers (a bare date arrives as a division and is not
-- kept); blank ones arrive as NULL.

CREATE OR REPLACE FUNCTION zel_crm_usuario_linhas(p_filtro text, p_codigo numeric)
RETURNS SETOF crm_usuario
LANGUAGE sql STABLE AS $$
    SELECT * FROM crm_usuario u
    WHERE (p_filtro IS NULL OR u.Codigo_Usuario::text = btrim(p_filtro) OR zel_texto_igual(u.Nome, btrim(p_filtro)))
      AND (p_codigo IS NULL OR u.Codigo_Usuario = p_codigo)
    ORDER BY u.Codigo_Usuario
$$;

CREATE OR REPLACE FUNCTION KDW_Consultar_Usuario(p_login text, p_senha numeric)
RETURNS SETOF crm_usuario
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_crm_usuario_linhas(p_login, NULL) u
    WHERE p_senha IS NULL OR btrim(u.Senha_Numerica) = p_senha::text
$$;

CREATE OR REPLACE FUNCTION KDW_Consultar_Codigo_Usuario(p_codigo text)
RETURNS SETOF crm_usuario
LANGUAGE sql STABLE AS $$ SELECT * FROM zel_crm_usuario_linhas(p_codigo, NULL) $$;

CREATE OR REPLACE FUNCTION KDW_Consultar_Usuario_Codigo(p_codigo numeric)
RETURNS SETOF crm_usuario
LANGUAGE sql STABLE AS $$ SELECT * FROM zel_crm_usuario_linhas(NULL, p_codigo) $$;

CREATE OR REPLACE FUNCTION KDW_Validar_Usuario(p_login text, p_senha text)
RETURNS TABLE (id_perfil integer)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN btrim(u.Codigo_Perfil) ~ '^[0-9]+$' THEN btrim(u.Codigo_Perfil)::integer END
    FROM zel_crm_usuario_linhas(p_login, NULL) u
    WHERE u.Senha_Cripto = p_senha OR btrim(u.Senha_Numerica) = btrim(p_senha)
    LIMIT 1
$$;

CREATE OR REPLACE FUNCTION sp_crm_usuario_i02(
    p_codigo numeric, p_digito numeric, p_nome text, p_tipo numeric, p_perfil text,
    p_localidade text, p_lingua text, p_padrao_hora text, p_padrao_data text,
    p_padrao_numero text, p_sep_decimal text, p_sep_grupo text, p_padrao_intervalo text,
    p_loja numeric, p_tipo_calculo numeric, p_senha_cripto text, p_senha_numerica numeric,
    p_fim_senha text, p_cadastro text, p_fim_validade numeric, p_versao numeric,
    p_inicio text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_codigo IS NULL THEN RAISE EXCEPTION 'O código do usuário é obrigatório.'; END IF;
    IF EXISTS (SELECT 1 FROM crm_usuario WHERE Codigo_Usuario = p_codigo) THEN
        RAISE EXCEPTION 'Já existe um usuário com o código %.', p_codigo;
    END IF;
    INSERT INTO crm_usuario VALUES (p_codigo, coalesce(p_digito, 1), zel_nulo(p_nome), p_tipo::text,
        p_perfil, p_localidade, p_lingua, p_padrao_hora, p_padrao_data, p_padrao_numero,
        p_sep_decimal, p_sep_grupo, p_padrao_intervalo, p_loja::text, p_tipo_calculo::text,
        p_senha_cripto, p_senha_numerica::text, zel_data(nullif(p_fim_senha, 'NULL'))::date,
        zel_data(nullif(p_cadastro, 'NULL'))::date, NULL, coalesce(p_versao, 1),
        zel_data(nullif(p_inicio, 'NULL'))::date, zel_nulo(p_usuario), zel_agora());
END $$;

CREATE OR REPLACE FUNCTION sp_crm_usuario_a02(
    p_codigo numeric, p_digito numeric, p_nome text, p_tipo numeric, p_perfil numeric,
    p_localidade numeric, p_lingua numeric, p_padrao_hora numeric, p_padrao_data numeric,
    p_padrao_numero numeric, p_sep_decimal numeric, p_sep_grupo numeric,
    p_padrao_intervalo numeric, p_loja numeric, p_tipo_calculo numeric, p_senha_cripto text,
    p_senha_numerica numeric, p_fim_senha text, p_cadastro text, p_fim_validade numeric,
    p_versao numeric, p_inicio text, p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT Data_Hora_Altr FROM crm_usuario WHERE Codigo_Usuario = p_codigo FOR UPDATE), p_stamp);
    UPDATE crm_usuario SET
        Digito_Verificador = coalesce(p_digito, Digito_Verificador),
        Nome = coalesce(zel_nulo(nullif(p_nome, 'NULL')), Nome),
        Tipo_Usuario = coalesce(p_tipo::text, Tipo_Usuario),
        Codigo_Perfil = coalesce(p_perfil::text, Codigo_Perfil),
        Localidade = coalesce(p_localidade::text, Localidade),
        Lingua = coalesce(p_lingua::text, Lingua),
        Numero_Loja = coalesce(p_loja::text, Numero_Loja),
        Tipo_Calculo = coalesce(p_tipo_calculo::text, Tipo_Calculo),
        Senha_Cripto = coalesce(zel_nulo(p_senha_cripto), Senha_Cripto),
        Senha_Numerica = coalesce(p_senha_numerica::text, Senha_Numerica),
        Data_Final_Validade_Senha = coalesce(zel_data(nullif(p_fim_senha, 'NULL'))::date, Data_Final_Validade_Senha),
        Data_Cadastramento = coalesce(zel_data(nullif(p_cadastro, 'NULL'))::date, Data_Cadastramento),
        Numero_Versao = coalesce(p_versao, Numero_Versao),
        Data_Inicio_Validade = coalesce(zel_data(nullif(p_inicio, 'NULL'))::date, Data_Inicio_Validade),
        Usuario_Altr = zel_nulo(nullif(p_usuario, 'NULL')),
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE Codigo_Usuario = p_codigo;
END $$;

CREATE OR REPLACE FUNCTION sp_crm_usuario_e02(p_codigo numeric, p_fixo integer, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM zel_confere_stamp(
        (SELECT Data_Hora_Altr FROM crm_usuario WHERE Codigo_Usuario = p_codigo FOR UPDATE), p_stamp);
    DELETE FROM crm_usuario WHERE Codigo_Usuario = p_codigo;
END $$;
