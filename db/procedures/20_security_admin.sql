-- Security administration: the user registry's reads and writes on the access-control base.

-- Every administrator; Usu_Nome_Usuario not Null where the user sees it.
CREATE OR REPLACE FUNCTION CNC_CONS_USU_ADMIN(p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Usu_Nome_Usuario varchar)
LANGUAGE sql STABLE AS $$
    SELECT a.Adm_Codigo_Admin, a.Adm_Nome_Administradora, ua.Usu_Nome_Usuario
    FROM cnc_administradora a
    LEFT JOIN cnc_usuario_admin ua ON ua.Adm_Codigo_Admin = a.Adm_Codigo_Admin
                                  AND zel_texto_igual(ua.Usu_Nome_Usuario, btrim(p_usuario))
    ORDER BY a.Adm_Nome_Administradora, a.Adm_Codigo_Admin
$$;

-- Every top store; MARCADO "(X)" where the user sees its hierarchy.
CREATE OR REPLACE FUNCTION CNC_CONS_USU_LOJA(p_usuario text)
RETURNS TABLE (NUMERO_LOJA integer, NOME_LOJA varchar, MARCADO varchar)
LANGUAGE sql STABLE AS $$
    SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja,
           CASE WHEN ul.Loj_Numero_Loja IS NOT NULL THEN '(X)'::varchar END
    FROM cnc_loja l
    LEFT JOIN cnc_usuario_loja ul ON ul.Loj_Numero_Loja = l.Loj_Numero_Loja
                                 AND zel_texto_igual(ul.Usu_Nome_Usuario, btrim(p_usuario))
    WHERE l.Loj_Numero_Loja_Sup IS NULL
    ORDER BY l.Loj_Nome_Loja, l.Loj_Numero_Loja
$$;

-- A new user; an existing login is refused.
CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_INC(p_login text, p_nome_completo text, p_senha text,
    p_cargo text, p_setor text, p_telefone text, p_ramal text, p_cpf text, p_perfil text,
    p_usuario_altr text, p_habilitado text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    -- A login name is one word of letters, digits and '.', '_', '-', never starting with a sign:
    -- it reaches the export programs' command lines as one argument, never as an option.
    IF btrim(coalesce(p_login, '')) !~ '^[A-Za-z0-9][A-Za-z0-9._-]*$' THEN
        RAISE EXCEPTION 'O nome de usuário % não é um nome de login válido.', btrim(p_login);
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_usuario WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_login))) THEN
        RAISE EXCEPTION 'O usuário % já está cadastrado.', btrim(p_login);
    END IF;
    INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Perf_Codigo_Interno_Perfil,
                             Usu_Nome_Completo, Usu_Cargo, Usu_Setor, Usu_Telefone, Usu_Ramal,
                             Usu_Centro_Custo, Usuario_Altr, Data_Hora_Altr)
    VALUES (btrim(p_login), coalesce(p_senha, ''), coalesce(zel_nulo(p_habilitado), 'N'),
            zel_nulo(p_perfil)::integer, zel_nulo(p_nome_completo), zel_nulo(p_cargo), zel_nulo(p_setor),
            zel_nulo(p_telefone), zel_nulo(p_ramal), zel_nulo(p_cpf), zel_nulo(p_usuario_altr), zel_agora());
END $$;

-- The user's administrator links: NULL removes every one.
CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_ADMIN_EXC(p_usuario text, p_admin text) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM cnc_usuario_admin
    WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario))
      AND (p_admin IS NULL OR Adm_Codigo_Admin = btrim(p_admin))
$$;

CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_ADMIN_INC(p_usuario text, p_admin text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_administradora WHERE Adm_Codigo_Admin = btrim(p_admin)) THEN
        RAISE EXCEPTION 'A administradora % não existe.', btrim(p_admin);
    END IF;
    INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin)
    SELECT u.Usu_Nome_Usuario, btrim(p_admin) FROM cnc_usuario u
    WHERE zel_texto_igual(u.Usu_Nome_Usuario, btrim(p_usuario))
    ON CONFLICT DO NOTHING;
END $$;

-- The user's store links: NULL removes every one.
CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_LOJA_EXC(p_usuario text, p_loja integer) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM cnc_usuario_loja
    WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario))
      AND (p_loja IS NULL OR Loj_Numero_Loja = p_loja)
$$;

-- A top store, sent as a number or as a quoted number.
CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_LOJA_INC(p_usuario text, p_loja integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja = p_loja AND Loj_Numero_Loja_Sup IS NULL) THEN
        RAISE EXCEPTION 'A loja % não é uma loja superior.', p_loja;
    END IF;
    INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja)
    SELECT u.Usu_Nome_Usuario, p_loja FROM cnc_usuario u
    WHERE zel_texto_igual(u.Usu_Nome_Usuario, btrim(p_usuario))
    ON CONFLICT DO NOTHING;
END $$;

-- Removes the user with his links and password history.
CREATE OR REPLACE FUNCTION CNC_EX_USU(p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_usuario_loja WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario));
    DELETE FROM cnc_usuario_admin WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario));
    DELETE FROM cnc_usuario_senhas WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario));
    DELETE FROM cnc_usuario WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_usuario));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O usuário % não existe.', btrim(p_usuario);
    END IF;
END $$;
