-- Session services: the user row of the login, password history, the menu-option table,
-- configuration entries, and what a user may see of administrators and stores.

-- The password encoding of the client, for demo rows and checks: each of the 12 positions
-- shifted by position + 15 in the Windows-1252 code page.
CREATE OR REPLACE FUNCTION zel_cp1252_byte(p_char text) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(
        (SELECT 128 + i - 1 FROM unnest(ARRAY[
            8364,129,8218,402,8222,8230,8224,8225,710,8240,352,8249,338,141,381,143,
            144,8216,8217,8220,8221,8226,8211,8212,732,8482,353,8250,339,157,382,376])
            WITH ORDINALITY AS t(u, i) WHERE u = ascii(p_char)),
        ascii(p_char))
$$;
CREATE OR REPLACE FUNCTION zel_cp1252_char(p_byte integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_byte BETWEEN 128 AND 159 THEN chr((ARRAY[
            8364,129,8218,402,8222,8230,8224,8225,710,8240,352,8249,338,141,381,143,
            144,8216,8217,8220,8221,8226,8211,8212,732,8482,353,8250,339,157,382,376])[p_byte - 127])
        ELSE chr(p_byte) END
$$;
CREATE OR REPLACE FUNCTION zel_cripto_senha(p_senha text, p_codifica boolean DEFAULT true) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT string_agg(zel_cp1252_char(zel_cp1252_byte(substr(rpad(p_senha, 12), i, 1))
                      + CASE WHEN p_codifica THEN i + 15 ELSE -(i + 15) END), '' ORDER BY i)
    FROM generate_series(1, 12) i
$$;

-- ---------------------------------------------------------------- users of the client

CREATE OR REPLACE FUNCTION CNC_CONS_USU(p_usuario text)
RETURNS TABLE (Usu_Nome_Usuario varchar, Usu_Senha varchar, Usu_Habilitado char(1),
               Usu_Qtd_Acesso_Neg smallint, Usu_Data_Acesso date, Usu_Data_Ativacao date,
               Perf_Codigo_Interno_Perfil integer, Codigo_Perfil integer, Perf_Descricao varchar,
               Usu_Nome_Completo varchar, Usu_Cargo varchar, Usu_Setor varchar,
               Usu_Telefone varchar, Usu_Ramal varchar, Usu_Centro_Custo varchar,
               Usuario_Altr varchar, Data_Hora_Altr timestamp(0))
-- PL/pgSQL keeps the statement's plan for the session: every grant check of a login reads it.
-- A login that may not read the password (the data login) gets the rest with the password Null.
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    IF NOT has_column_privilege('cnc_usuario', 'usu_senha', 'SELECT') THEN
        RETURN QUERY
        SELECT u.Usu_Nome_Usuario, NULL::varchar, u.Usu_Habilitado, u.Usu_Qtd_Acesso_Neg,
               u.Usu_Data_Acesso, u.Usu_Data_Ativacao, u.Perf_Codigo_Interno_Perfil,
               u.Perf_Codigo_Interno_Perfil, p.Descricao, u.Usu_Nome_Completo, u.Usu_Cargo,
               u.Usu_Setor, u.Usu_Telefone, u.Usu_Ramal, u.Usu_Centro_Custo, u.Usuario_Altr,
               u.Data_Hora_Altr
        FROM cnc_usuario u LEFT JOIN crm_perfil p ON p.Codigo = u.Perf_Codigo_Interno_Perfil
        WHERE p_usuario IS NULL OR zel_texto_igual(u.Usu_Nome_Usuario, p_usuario)
        ORDER BY u.Usu_Nome_Usuario;
        RETURN;
    END IF;
    RETURN QUERY
    SELECT u.Usu_Nome_Usuario, u.Usu_Senha, u.Usu_Habilitado, u.Usu_Qtd_Acesso_Neg,
           u.Usu_Data_Acesso, u.Usu_Data_Ativacao, u.Perf_Codigo_Interno_Perfil,
           u.Perf_Codigo_Interno_Perfil, p.Descricao, u.Usu_Nome_Completo, u.Usu_Cargo,
           u.Usu_Setor, u.Usu_Telefone, u.Usu_Ramal, u.Usu_Centro_Custo, u.Usuario_Altr,
           u.Data_Hora_Altr
    FROM cnc_usuario u LEFT JOIN crm_perfil p ON p.Codigo = u.Perf_Codigo_Interno_Perfil
    WHERE p_usuario IS NULL OR zel_texto_igual(u.Usu_Nome_Usuario, p_usuario)
    ORDER BY u.Usu_Nome_Usuario;
END $$;

-- NULL leaves a value as it is.
CREATE OR REPLACE FUNCTION CNC_ATU_USUARIO(p_habilitado text, p_data_acesso text, p_data_ativacao text,
    p_senha text, p_qtd_acesso_neg integer, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE cnc_usuario SET
        Usu_Habilitado = coalesce(zel_nulo(p_habilitado), Usu_Habilitado),
        Usu_Data_Acesso = coalesce(zel_data(p_data_acesso)::date, Usu_Data_Acesso),
        Usu_Data_Ativacao = coalesce(zel_data(p_data_ativacao)::date, Usu_Data_Ativacao),
        Usu_Senha = coalesce(p_senha, Usu_Senha),
        Usu_Qtd_Acesso_Neg = coalesce(p_qtd_acesso_neg, Usu_Qtd_Acesso_Neg),
        Data_Hora_Altr = zel_agora()
    WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Usuário % não cadastrado.', btrim(p_usuario);
    END IF;
END $$;

CREATE OR REPLACE FUNCTION CNC_CONS_USUARIO_SENHAS(p_usuario text)
RETURNS TABLE (Usu_Nome_Usuario varchar, Usu_Senha varchar, Data_Hora_Incl timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT s.Usu_Nome_Usuario, s.Usu_Senha, s.Data_Hora_Incl FROM cnc_usuario_senhas s
    WHERE zel_texto_igual(s.Usu_Nome_Usuario, btrim(p_usuario))
    ORDER BY s.Data_Hora_Incl DESC
$$;

CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_SENHAS_INC(p_usuario text, p_senha text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_nome varchar;
BEGIN
    SELECT Usu_Nome_Usuario INTO v_nome FROM cnc_usuario WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario));
    IF v_nome IS NULL THEN
        RAISE EXCEPTION 'Usuário % não cadastrado.', btrim(p_usuario);
    END IF;
    INSERT INTO cnc_usuario_senhas (Usu_Nome_Usuario, Usu_Senha) VALUES (v_nome, p_senha);
END $$;

-- ---------------------------------------------------------------- menu-option table of the login

CREATE OR REPLACE FUNCTION CNC_CONS_OPCAO_MENU()
RETURNS TABLE (Nome_Form varchar, Cod_Opcao_Menu integer, Ind_Tipo_Cad varchar, Descr_Acesso varchar)
LANGUAGE sql STABLE AS $$
    SELECT o.Descr_Acesso, o.Cod_Opcao_Menu, o.Ind_Tipo_Cad, o.Descr_Acesso
    FROM opcao_menu o ORDER BY o.Cod_Opcao_Menu
$$;

-- ---------------------------------------------------------------- configuration entries

CREATE OR REPLACE FUNCTION CNC_CONS_CONFIG(p_tipo integer, p_versao text)
RETURNS TABLE (Tipo_Config integer, Configuracao varchar, Valor_Config varchar)
LANGUAGE sql STABLE AS $$
    SELECT c.Tipo_Config, c.Configuracao, c.Valor_Config FROM cnc_configuracao c
    WHERE p_tipo IS NULL OR c.Tipo_Config = p_tipo ORDER BY c.Tipo_Config
$$;

-- ---------------------------------------------------------------- administrators and stores

DROP FUNCTION IF EXISTS CNC_CONS_ADMIN_POR_USUARIO(text, text, text);
DROP FUNCTION IF EXISTS CNC_CONS_ADMIN(text, text);
-- Every column of the administrator and its acquirer's name; the name compares whole, without
-- regard to case or trailing blanks.
CREATE FUNCTION CNC_CONS_ADMIN(p_codigo text, p_nome text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, adm_Contato varchar,
               Adm_Telefone_Call_Center varchar, Adm_Elapsed_Time smallint, Acq_Codigo_Acquirer varchar,
               Acq_Nome_Van varchar, prod_codigo varchar, Adm_Hora_Corte smallint, Adm_Resto_Parcelamento char(1),
               Adm_Horario_Verao char(1), Adm_Nsu_Tef char(1), Adm_Rua varchar, Adm_Complemento varchar,
               Adm_Bairro varchar, Adm_Cidade varchar, EST_Sigla char(2), adm_Telefone varchar, adm_Fax varchar,
               Adm_Cep varchar, Adm_Cnpj varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT a.Adm_Codigo_Admin, a.Adm_Nome_Administradora, a.adm_Contato, a.Adm_Telefone_Call_Center,
           a.Adm_Elapsed_Time, a.Acq_Codigo_Acquirer, q.Acq_Nome_Van, a.prod_codigo, a.Adm_Hora_Corte,
           a.Adm_Resto_Parcelamento, a.Adm_Horario_Verao, a.Adm_Nsu_Tef, a.Adm_Rua, a.Adm_Complemento,
           a.Adm_Bairro, a.Adm_Cidade, a.EST_Sigla, a.adm_Telefone, a.adm_Fax, a.Adm_Cep, a.Adm_Cnpj,
           a.Data_Hora_Altr
    FROM cnc_administradora a
    LEFT JOIN cnc_acquirer q ON q.Acq_Codigo_Acquirer = a.Acq_Codigo_Acquirer
    WHERE (p_codigo IS NULL OR zel_texto_igual(a.Adm_Codigo_Admin, btrim(p_codigo)))
      AND (p_nome IS NULL OR zel_texto_igual(a.Adm_Nome_Administradora, p_nome))
    ORDER BY a.Adm_Nome_Administradora
$$;

-- The administrators linked to a user (any letter case of the name).
CREATE FUNCTION CNC_CONS_ADMIN_POR_USUARIO(p_codigo text, p_nome text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, adm_Contato varchar,
               Adm_Telefone_Call_Center varchar, Adm_Elapsed_Time smallint, Acq_Codigo_Acquirer varchar,
               Acq_Nome_Van varchar, prod_codigo varchar, Adm_Hora_Corte smallint, Adm_Resto_Parcelamento char(1),
               Adm_Horario_Verao char(1), Adm_Nsu_Tef char(1), Adm_Rua varchar, Adm_Complemento varchar,
               Adm_Bairro varchar, Adm_Cidade varchar, EST_Sigla char(2), adm_Telefone varchar, adm_Fax varchar,
               Adm_Cep varchar, Adm_Cnpj varchar, Data_Hora_Altr timestamp(0), Usu_Nome_Usuario varchar)
LANGUAGE sql STABLE AS $$
    SELECT a.*, ua.Usu_Nome_Usuario
    FROM CNC_CONS_ADMIN(p_codigo, p_nome) a
    JOIN cnc_usuario_admin ua ON ua.Adm_Codigo_Admin = a.Adm_Codigo_Admin
    WHERE zel_texto_igual(ua.Usu_Nome_Usuario, p_usuario)
    ORDER BY a.Adm_Nome_Administradora
$$;

-- A store by its number (bare or quoted digits), by its identification (as SQL Server compares
-- texts: case and trailing blanks aside), by its upper store or activity; NULLs for every store.
DROP FUNCTION IF EXISTS CNC_CONS_LOJA(integer, text, integer, text);
CREATE FUNCTION CNC_CONS_LOJA(p_numero integer, p_nome text, p_sup integer, p_ativa text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Loj_Descricao_Loja varchar,
               Loj_Numero_Loja_Sup integer, Loj_Ind_Ativa char(1), Loj_Rua varchar, Loj_Complemento varchar,
               Loj_Bairro varchar, Loj_Cidade varchar, EST_Sigla char(2), Loj_Telefone varchar, Loj_CGC varchar,
               Loj_Centro_Custo varchar, TpLoj_Codigo_Interno_Tp_Loja integer, TpOp_Codigo_Interno_Tp_Oper integer,
               Loj_Horario_Verao char(1), Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Loj_Descricao_Loja, l.Loj_Numero_Loja_Sup, l.Loj_Ind_Ativa,
           l.Loj_Rua, l.Loj_Complemento, l.Loj_Bairro, l.Loj_Cidade, l.EST_Sigla, l.Loj_Telefone, l.Loj_CGC,
           l.Loj_Centro_Custo, l.TpLoj_Codigo_Interno_Tp_Loja, l.TpOp_Codigo_Interno_Tp_Oper, l.Loj_Horario_Verao,
           l.Data_Hora_Altr
    FROM cnc_loja l
    WHERE (p_numero IS NULL OR l.Loj_Numero_Loja = p_numero)
      AND (p_nome IS NULL OR zel_texto_igual(l.Loj_Nome_Loja, p_nome))
      AND (p_sup IS NULL OR l.Loj_Numero_Loja_Sup = p_sup)
      AND (zel_nulo(p_ativa) IS NULL OR zel_texto_igual(l.Loj_Ind_Ativa, btrim(p_ativa)))
    ORDER BY l.Loj_Nome_Loja
$$;

-- The top stores linked to a user.
CREATE OR REPLACE FUNCTION CNC_CONS_LOJA_SUPERIOR(p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar)
LANGUAGE sql STABLE AS $$
    SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja
    FROM cnc_usuario_loja ul JOIN cnc_loja l ON l.Loj_Numero_Loja = ul.Loj_Numero_Loja
    WHERE zel_texto_igual(ul.Usu_Nome_Usuario, p_usuario)
    ORDER BY l.Loj_Numero_Loja
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_LOJA_SUPERIOR_USUARIO(p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar)
LANGUAGE sql STABLE AS $$ SELECT * FROM CNC_CONS_LOJA_SUPERIOR(p_usuario) $$;

-- A store and every store below it: the one walk down the store tree; every other object
-- reaches a hierarchy through it.
CREATE OR REPLACE FUNCTION zel_lojas_da_hierarquia(p_loja integer)
RETURNS SETOF integer
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE h(n) AS (
        SELECT p_loja
        UNION SELECT l.Loj_Numero_Loja FROM cnc_loja l JOIN h ON l.Loj_Numero_Loja_Sup = h.n)
    SELECT n FROM h
$$;

-- What a user sees of the rows that carry an administrator and a store, the rule every object
-- of the stand-in takes from here: "Admin" (in any letter case) every one (Null), any other
-- user his administrators and the stores of his top stores' hierarchies ('{}' when none).
CREATE OR REPLACE FUNCTION zel_administradoras_do_usuario(p_usuario text) RETURNS text[]
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN zel_texto_igual(p_usuario, 'Admin') THEN NULL
                ELSE coalesce((SELECT array_agg(ua.Adm_Codigo_Admin::text) FROM cnc_usuario_admin ua
                                WHERE zel_texto_igual(ua.Usu_Nome_Usuario, p_usuario)), '{}') END
$$;

CREATE OR REPLACE FUNCTION zel_lojas_do_usuario(p_usuario text) RETURNS integer[]
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN zel_texto_igual(p_usuario, 'Admin') THEN NULL
                ELSE coalesce((SELECT array_agg(DISTINCT h.n) FROM cnc_usuario_loja ul
                               CROSS JOIN LATERAL zel_lojas_da_hierarquia(ul.Loj_Numero_Loja) h(n)
                                WHERE zel_texto_igual(ul.Usu_Nome_Usuario, p_usuario)), '{}') END
$$;

-- Whether the user sees this administrator's row of this store (no user: none).
CREATE OR REPLACE FUNCTION zel_usuario_ve(p_usuario text, p_admin text, p_loja integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT coalesce(zel_texto_igual(p_usuario, 'Admin')
                    OR (p_admin = ANY (zel_administradoras_do_usuario(p_usuario))
                        AND p_loja = ANY (zel_lojas_do_usuario(p_usuario))), false)
$$;

-- The hierarchy of a store as one comma list; always one row. Flag 1: the store and every
-- store below it (the store first). Flag 0: only the stores below it, an empty text when it
-- has none (the accounting data's overlap check and replication read it so).
CREATE OR REPLACE FUNCTION CNC_CONS_HIERARQUIA(p_loja integer, p_flag integer)
RETURNS TABLE (HIERARQUIA text)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(string_agg(n::text, ',' ORDER BY n = p_loja DESC, n), '') FROM zel_lojas_da_hierarquia(p_loja) h(n)
    WHERE coalesce(p_flag, 1) <> 0 OR n <> p_loja
$$;

-- Calls whose argument is an "IN(...)" group reach the stand-in through statement templates.
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NOT NULL THEN
        DELETE FROM crm_templates WHERE upper(alias) IN ('CNC_CONS_HIERARQUIA_ATIVAS', 'KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL')
            AND banco = 'POSTGRES';
        INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
            ('CNC_CONS_HIERARQUIA_ATIVAS', 'POSTGRES', '0.00',
             'SELECT Loj_Numero_Loja, Loj_Nome_Loja FROM cnc_loja WHERE Loj_Ind_Ativa = ''S'' AND Loj_Numero_Loja #1# ORDER BY Loj_Nome_Loja'),
            -- the open-menu list arrives bare with "#" between its entries
            ('KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL', 'POSTGRES', '0.00',
             'SELECT * FROM KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(#1#, #2#, ''#3#'')');
    END IF;
END $$;
