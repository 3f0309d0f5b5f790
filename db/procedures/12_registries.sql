-- Card administrator registries: acquirers, products and adjustment types.
-- Reads take NULL as "any"; keys compare without trailing blanks, as SQL Server compares them.
-- Writes refuse with a message of their own: a duplicate key or name, a stale Data_Hora_Altr
-- (compared to the second), a record still in use.

-- The stamp the caller read must still be the row's. p_oque names the record with its article
-- ("O Produto", "A Administradora"): the message agrees with the article's gender.
CREATE OR REPLACE FUNCTION cnc_cad_confere_stamp(p_atual timestamp, p_enviado text, p_oque text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_enviado timestamp(0);
    v_g text := CASE WHEN p_oque ~ '^As? ' THEN 'a' ELSE 'o' END;
    v_nome text := regexp_replace(p_oque, '^[OA]s? ', '');
BEGIN
    IF p_atual IS NULL THEN
        -- Said without the article ("Feriado não encontrado."), as a heading would say it.
        RAISE EXCEPTION '% não encontrad%. Pode ter sido excluíd% por outro usuário.',
            upper(left(v_nome, 1)) || substr(v_nome, 2), v_g, v_g;
    END IF;
    BEGIN
        v_enviado := zel_data(p_enviado);
    EXCEPTION WHEN others THEN
        v_enviado := NULL;
    END;
    IF v_enviado IS NULL OR v_enviado <> date_trunc('second', p_atual) THEN
        RAISE EXCEPTION '% foi alterad% por outro usuário desde a consulta. Consulte-% novamente.', p_oque, v_g, v_g;
    END IF;
END $$;

-- The names a registry keeps unique are checked and written by one writer at a time: two
-- sessions giving two rows one name would each pass the other's check otherwise.
CREATE OR REPLACE FUNCTION cnc_cad_trava_nomes(p_tabela text) RETURNS void
LANGUAGE sql AS $$ SELECT pg_advisory_xact_lock(hashtext('zel_nomes_unicos:' || p_tabela)) $$;

-- ---------------------------------------------------------------- acquirers

DROP FUNCTION IF EXISTS CNC_CONS_ACQ(text, text);
CREATE FUNCTION CNC_CONS_ACQ(p_codigo text, p_nome text)
RETURNS TABLE (Acq_Codigo_Acquirer varchar, Acq_Nome_Van varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT a.Acq_Codigo_Acquirer, a.Acq_Nome_Van, a.Data_Hora_Altr
    FROM cnc_acquirer a
    WHERE (p_codigo IS NULL OR zel_texto_igual(a.Acq_Codigo_Acquirer, p_codigo))
      AND (p_nome IS NULL OR zel_texto_igual(a.Acq_Nome_Van, p_nome))
    ORDER BY a.Acq_Codigo_Acquirer
$$;

CREATE OR REPLACE FUNCTION SP_CNC_ACQUIRER_INC(p_codigo text, p_nome text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_codigo) IS NULL THEN
        RAISE EXCEPTION 'O código VAN do Acquirer é obrigatório.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_acquirer WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe um Acquirer com o código VAN %.', p_codigo;
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_acquirer');
    IF EXISTS (SELECT 1 FROM cnc_acquirer WHERE zel_texto_igual(Acq_Nome_Van, coalesce(p_nome, ''))) THEN
        RAISE EXCEPTION 'Já existe um Acquirer com o nome VAN %.', p_nome;
    END IF;
    INSERT INTO cnc_acquirer (Acq_Codigo_Acquirer, Acq_Nome_Van, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_codigo, coalesce(p_nome, ''), p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ACQUIRER_ALT(p_codigo text, p_nome text, p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_acquirer WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo) FOR UPDATE), p_stamp, 'O Acquirer');
    -- A change refuses a name another acquirer holds, when the change gives it (a duplicate the
    -- base already held is not this change's).
    PERFORM cnc_cad_trava_nomes('cnc_acquirer');
    IF NOT EXISTS (SELECT 1 FROM cnc_acquirer WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo)
                                                AND btrim(Acq_Nome_Van) = btrim(coalesce(p_nome, '')))
       AND EXISTS (SELECT 1 FROM cnc_acquirer WHERE zel_texto_igual(Acq_Nome_Van, coalesce(p_nome, ''))
                                                AND NOT zel_texto_igual(Acq_Codigo_Acquirer, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe um Acquirer com o nome VAN %.', p_nome;
    END IF;
    UPDATE cnc_acquirer
    SET Acq_Nome_Van = coalesce(p_nome, ''), Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ACQUIRER_EXC(p_codigo text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_acquirer WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo) FOR UPDATE), p_stamp, 'O Acquirer');
    IF EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo)) THEN
        RAISE EXCEPTION 'O Acquirer % está ligado a administradoras e não pode ser excluído.', p_codigo;
    END IF;
    DELETE FROM cnc_acquirer WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo);
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'O Acquirer % está em uso e não pode ser excluído.', p_codigo;
END $$;

-- ---------------------------------------------------------------- products

DROP FUNCTION IF EXISTS CNC_CONS_PROD(text, text);
CREATE FUNCTION CNC_CONS_PROD(p_codigo text, p_nome text)
RETURNS TABLE (Prod_Codigo varchar, Prod_Nome_Produto varchar, Prod_Descricao_Produto varchar,
               Prod_Tipo_Receita char(1), Prod_Int_CPag smallint, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT p.Prod_Codigo, p.Prod_Nome_Produto, p.Prod_Descricao_Produto, p.Prod_Tipo_Receita,
           p.Prod_Int_CPag, p.Data_Hora_Altr
    FROM cnc_produto p
    WHERE (p_codigo IS NULL OR zel_texto_igual(p.Prod_Codigo, p_codigo))
      AND (p_nome IS NULL OR zel_texto_igual(p.Prod_Nome_Produto, p_nome))
    ORDER BY p.Prod_Codigo
$$;

-- 'T' is tariff revenue; anything else is none. '1' integrates with accounts payable.
CREATE OR REPLACE FUNCTION cnc_prod_tipo_receita(p text) RETURNS char(1)
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN upper(btrim(p)) = 'T' THEN 'T' END $$;

CREATE OR REPLACE FUNCTION cnc_prod_int_cpag(p text) RETURNS smallint
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN btrim(p) = '1' THEN 1 ELSE 0 END::smallint $$;

CREATE OR REPLACE FUNCTION SP_CNC_PRODUTO_INC(p_codigo text, p_nome text, p_descricao text, p_tipo text,
                                              p_usuario text, p_integracao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_codigo) IS NULL OR zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'A identificação e o nome do Produto são obrigatórios.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe um Produto com a identificação %.', p_codigo;
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_produto');
    IF EXISTS (SELECT 1 FROM cnc_produto WHERE zel_texto_igual(Prod_Nome_Produto, p_nome)) THEN
        RAISE EXCEPTION 'Já existe um Produto com o nome %.', p_nome;
    END IF;
    INSERT INTO cnc_produto (Prod_Codigo, Prod_Nome_Produto, Prod_Descricao_Produto, Prod_Tipo_Receita,
                             Prod_Int_CPag, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_codigo, p_nome, p_descricao, cnc_prod_tipo_receita(p_tipo), cnc_prod_int_cpag(p_integracao),
            p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_PRODUTO_ALT(p_codigo text, p_nome text, p_descricao text, p_tipo text,
                                              p_usuario text, p_stamp text, p_integracao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_codigo) FOR UPDATE), p_stamp, 'O Produto');
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O nome do Produto é obrigatório.';
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_produto');
    IF NOT EXISTS (SELECT 1 FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_codigo) AND btrim(Prod_Nome_Produto) = btrim(p_nome))
       AND EXISTS (SELECT 1 FROM cnc_produto WHERE zel_texto_igual(Prod_Nome_Produto, p_nome) AND NOT zel_texto_igual(Prod_Codigo, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe um Produto com o nome %.', p_nome;
    END IF;
    UPDATE cnc_produto
    SET Prod_Nome_Produto = p_nome, Prod_Descricao_Produto = p_descricao,
        Prod_Tipo_Receita = cnc_prod_tipo_receita(p_tipo), Prod_Int_CPag = cnc_prod_int_cpag(p_integracao),
        Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE zel_texto_igual(Prod_Codigo, p_codigo);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_PRODUTO_EXC(p_codigo text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_codigo)) THEN
        RAISE EXCEPTION 'O Produto % não foi encontrado. Pode ter sido excluído por outro usuário.', p_codigo;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(prod_codigo, p_codigo))
       OR EXISTS (SELECT 1 FROM cnc_produto_admin WHERE zel_texto_igual(prod_codigo, p_codigo)) THEN
        RAISE EXCEPTION 'O Produto % está ligado a administradoras e não pode ser excluído.', p_codigo;
    END IF;
    DELETE FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_codigo);
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'O Produto % está em uso e não pode ser excluído.', p_codigo;
END $$;

-- ---------------------------------------------------------------- adjustment types

DROP FUNCTION IF EXISTS CNC_CONS_TIPO_AJUSTE(text);
CREATE FUNCTION CNC_CONS_TIPO_AJUSTE(p_codigo text)
RETURNS TABLE (TA_Codigo varchar, TA_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT t.TA_Codigo, t.TA_Descricao FROM cnc_tipo_ajuste t
    WHERE p_codigo IS NULL OR zel_texto_igual(t.TA_Codigo, p_codigo)
    ORDER BY t.TA_Codigo
$$;

DROP FUNCTION IF EXISTS CNC_CONS_TAJUST(text);
CREATE FUNCTION CNC_CONS_TAJUST(p_codigo text)
RETURNS TABLE (TA_Codigo varchar, TA_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT t.TA_Codigo, t.TA_Descricao FROM cnc_tipo_ajuste t
    WHERE p_codigo IS NULL OR zel_texto_igual(t.TA_Codigo, p_codigo)
    ORDER BY t.TA_Descricao
$$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_AJUSTE_INC(p_codigo text, p_descricao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_codigo) IS NULL OR zel_nulo(p_descricao) IS NULL THEN
        RAISE EXCEPTION 'O código e a descrição do Tipo de Ajuste são obrigatórios.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_tipo_ajuste WHERE zel_texto_igual(TA_Codigo, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe um Tipo de Ajuste com o código %.', p_codigo;
    END IF;
    INSERT INTO cnc_tipo_ajuste (TA_Codigo, TA_Descricao) VALUES (p_codigo, p_descricao);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_AJUSTE_ALT(p_codigo text, p_descricao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_descricao) IS NULL THEN
        RAISE EXCEPTION 'A descrição do Tipo de Ajuste é obrigatória.';
    END IF;
    UPDATE cnc_tipo_ajuste SET TA_Descricao = p_descricao WHERE zel_texto_igual(TA_Codigo, p_codigo);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O Tipo de Ajuste % não foi encontrado. Pode ter sido excluído por outro usuário.', p_codigo;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_TIPO_AJUSTE_EXC(p_codigo text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_motivos_ajuste WHERE zel_texto_igual(TA_Codigo, p_codigo)) THEN
        RAISE EXCEPTION 'O Tipo de Ajuste % é usado por motivos de ajuste e não pode ser excluído.', p_codigo;
    END IF;
    DELETE FROM cnc_tipo_ajuste WHERE zel_texto_igual(TA_Codigo, p_codigo);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O Tipo de Ajuste % não foi encontrado. Pode ter sido excluído por outro usuário.', p_codigo;
    END IF;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'O Tipo de Ajuste % está em uso e não pode ser excluído.', p_codigo;
END $$;

-- ---------------------------------------------------------------- adjustment reasons

-- One row per reason with its administrator's name and its type's description; the print
-- selects from it.
CREATE OR REPLACE VIEW VW_MOTIVOS_AJUSTE_GRID AS
    SELECT m.Adm_Codigo_Admin, a.Adm_Nome_Administradora, m.Mot_Codigo, m.Mot_Descricao,
           m.TA_Codigo, t.TA_Descricao, m.Data_Hora_Altr
    FROM cnc_motivos_ajuste m
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = m.Adm_Codigo_Admin
    LEFT JOIN cnc_tipo_ajuste t ON t.TA_Codigo = m.TA_Codigo;

DROP FUNCTION IF EXISTS CNC_CONS_MOTIVO(text, text);
CREATE FUNCTION CNC_CONS_MOTIVO(p_admin text, p_codigo text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Mot_Codigo varchar,
               Mot_Descricao varchar, TA_Codigo varchar, TA_Descricao varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT g.Adm_Codigo_Admin, g.Adm_Nome_Administradora, g.Mot_Codigo, g.Mot_Descricao, g.TA_Codigo,
           g.TA_Descricao, g.Data_Hora_Altr
    FROM VW_MOTIVOS_AJUSTE_GRID g
    WHERE (p_admin IS NULL OR zel_texto_igual(g.Adm_Codigo_Admin, p_admin))
      AND (p_codigo IS NULL OR zel_texto_igual(g.Mot_Codigo, p_codigo))
    ORDER BY g.Adm_Nome_Administradora, g.Mot_Codigo
$$;

-- The reasons of the administrators linked to the user (any letter case of the name).
DROP FUNCTION IF EXISTS CNC_CONS_MOTIVO_POR_USUARIO(text, text, text);
CREATE FUNCTION CNC_CONS_MOTIVO_POR_USUARIO(p_admin text, p_codigo text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Mot_Codigo varchar,
               Mot_Descricao varchar, TA_Codigo varchar, TA_Descricao varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT m.* FROM CNC_CONS_MOTIVO(p_admin, p_codigo) m
    WHERE m.Adm_Codigo_Admin = ANY (zel_administradoras_do_usuario(p_usuario))
$$;

CREATE OR REPLACE FUNCTION SP_CNC_MOTIVOS_AJUSTE_INC(p_admin text, p_codigo text, p_descricao text, p_tipo text,
                                                     p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_admin) IS NULL OR zel_nulo(p_codigo) IS NULL THEN
        RAISE EXCEPTION 'A administradora e o código do ajuste são obrigatórios.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)) THEN
        RAISE EXCEPTION 'A administradora % não existe.', p_admin;
    END IF;
    IF zel_nulo(p_tipo) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM cnc_tipo_ajuste WHERE zel_texto_igual(TA_Codigo, p_tipo)) THEN
        RAISE EXCEPTION 'O Tipo de Ajuste % não existe.', p_tipo;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_motivos_ajuste WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
                                                  AND zel_texto_igual(Mot_Codigo, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe o motivo de ajuste % para a administradora %.', p_codigo, p_admin;
    END IF;
    INSERT INTO cnc_motivos_ajuste (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo, Usuario_Altr, Data_Hora_Altr)
    VALUES ((SELECT Adm_Codigo_Admin FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)),
            p_codigo, p_descricao,
            (SELECT TA_Codigo FROM cnc_tipo_ajuste WHERE zel_texto_igual(TA_Codigo, p_tipo)), p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_MOTIVOS_AJUSTE_ALT(p_admin text, p_codigo text, p_descricao text, p_tipo text,
                                                     p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_motivos_ajuste WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
                                                          AND zel_texto_igual(Mot_Codigo, p_codigo) FOR UPDATE),
        p_stamp, 'O Motivo de Ajuste');
    IF zel_nulo(p_tipo) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM cnc_tipo_ajuste WHERE zel_texto_igual(TA_Codigo, p_tipo)) THEN
        RAISE EXCEPTION 'O Tipo de Ajuste % não existe.', p_tipo;
    END IF;
    UPDATE cnc_motivos_ajuste
    SET Mot_Descricao = p_descricao,
        TA_Codigo = (SELECT TA_Codigo FROM cnc_tipo_ajuste WHERE zel_texto_igual(TA_Codigo, p_tipo)),
        Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND zel_texto_igual(Mot_Codigo, p_codigo);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_MOTIVOS_AJUSTE_EXC(p_admin text, p_codigo text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_motivos_ajuste WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND zel_texto_igual(Mot_Codigo, p_codigo);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O Motivo de Ajuste % não foi encontrado. Pode ter sido excluído por outro usuário.', p_codigo;
    END IF;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'O Motivo de Ajuste % está em uso e não pode ser excluído.', p_codigo;
END $$;

-- ---------------------------------------------------------------- products per administrator

DROP FUNCTION IF EXISTS CNC_CONS_PROD_ADMIN(text, text, text);
CREATE FUNCTION CNC_CONS_PROD_ADMIN(p_admin text, p_produto text, p_inf text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, prod_codigo varchar,
               Prod_Nome_Produto varchar, Prod_Admin_Inf varchar)
LANGUAGE sql STABLE AS $$
    SELECT pa.Adm_Codigo_Admin, a.Adm_Nome_Administradora, pa.prod_codigo, p.Prod_Nome_Produto, pa.Prod_Admin_Inf
    FROM cnc_produto_admin pa
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = pa.Adm_Codigo_Admin
    JOIN cnc_produto p ON p.Prod_Codigo = pa.prod_codigo
    WHERE (p_admin IS NULL OR zel_texto_igual(pa.Adm_Codigo_Admin, p_admin))
      AND (p_produto IS NULL OR zel_texto_igual(pa.prod_codigo, p_produto))
      AND (p_inf IS NULL OR zel_texto_igual(pa.Prod_Admin_Inf, p_inf))
    ORDER BY a.Adm_Nome_Administradora, p.Prod_Nome_Produto, pa.Prod_Admin_Inf
$$;

-- The links of the administrators linked to the user (any letter case of the name).
DROP FUNCTION IF EXISTS CNC_CONS_PROD_ADMIN_POR_USUARIO(text, text, text, text);
CREATE FUNCTION CNC_CONS_PROD_ADMIN_POR_USUARIO(p_admin text, p_produto text, p_inf text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, prod_codigo varchar,
               Prod_Nome_Produto varchar, Prod_Admin_Inf varchar)
LANGUAGE sql STABLE AS $$
    SELECT l.* FROM CNC_CONS_PROD_ADMIN(p_admin, p_produto, p_inf) l
    WHERE l.Adm_Codigo_Admin = ANY (zel_administradoras_do_usuario(p_usuario))
$$;

CREATE OR REPLACE FUNCTION SP_CNC_PROD_ADMIN_INC(p_admin text, p_produto text, p_inf text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_admin) IS NULL OR zel_nulo(p_produto) IS NULL THEN
        RAISE EXCEPTION 'A administradora e o produto são obrigatórios.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_produto_admin WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
                 AND zel_texto_igual(prod_codigo, p_produto) AND zel_texto_igual(Prod_Admin_Inf, coalesce(p_inf, ''))) THEN
        RAISE EXCEPTION 'Relacionamento já cadastrado na base de dados.';
    END IF;
    INSERT INTO cnc_produto_admin (Adm_Codigo_Admin, prod_codigo, Prod_Admin_Inf)
    VALUES ((SELECT Adm_Codigo_Admin FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)),
            (SELECT Prod_Codigo FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_produto)), coalesce(p_inf, ''));
EXCEPTION WHEN not_null_violation OR foreign_key_violation THEN
    RAISE EXCEPTION 'A administradora % ou o produto % não existe.', p_admin, p_produto;
END $$;

-- The call carries no old information: only a pair with one link can be changed.
CREATE OR REPLACE FUNCTION SP_CNC_PROD_ADMIN_ALT(p_admin text, p_produto text, p_inf text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_links integer;
BEGIN
    SELECT count(*) INTO v_links FROM cnc_produto_admin
    WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND zel_texto_igual(prod_codigo, p_produto);
    IF v_links = 0 THEN
        RAISE EXCEPTION 'O relacionamento não foi encontrado. Pode ter sido excluído por outro usuário.';
    ELSIF v_links > 1 THEN
        RAISE EXCEPTION 'A administradora % tem mais de uma informação para o produto %: exclua a que não vale mais e inclua a nova.',
            p_admin, p_produto;
    END IF;
    UPDATE cnc_produto_admin SET Prod_Admin_Inf = coalesce(p_inf, '')
    WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND zel_texto_igual(prod_codigo, p_produto);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_PROD_ADMIN_EXC(p_admin text, p_produto text, p_inf text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_produto_admin WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
      AND zel_texto_igual(prod_codigo, p_produto) AND zel_texto_igual(Prod_Admin_Inf, coalesce(p_inf, ''));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O relacionamento não foi encontrado. Pode ter sido excluído por outro usuário.';
    END IF;
END $$;

-- ---------------------------------------------------------------- external administrator codes

DROP FUNCTION IF EXISTS CNC_CONS_CAD_ADMIN_EXTERNA(text, text);
CREATE FUNCTION CNC_CONS_CAD_ADMIN_EXTERNA(p_codigo text, p_admin text)
RETURNS TABLE (AExt_Adm_Codigo_Externo varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.AExt_Adm_Codigo_Externo, e.Adm_Codigo_Admin, a.Adm_Nome_Administradora
    FROM cnc_admin_externa e
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = e.Adm_Codigo_Admin
    WHERE (p_codigo IS NULL OR zel_texto_igual(e.AExt_Adm_Codigo_Externo, p_codigo))
      AND (p_admin IS NULL OR zel_texto_igual(e.Adm_Codigo_Admin, p_admin))
    ORDER BY e.AExt_Adm_Codigo_Externo
$$;

-- The codes of the administrators linked to the user (any letter case of the name); "Admin",
-- whose search asks here too, sees every code.
DROP FUNCTION IF EXISTS CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO(text, text, text);
CREATE FUNCTION CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO(p_codigo text, p_admin text, p_usuario text)
RETURNS TABLE (AExt_Adm_Codigo_Externo varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.* FROM CNC_CONS_CAD_ADMIN_EXTERNA(p_codigo, p_admin) e
    WHERE zel_texto_igual(p_usuario, 'Admin') OR e.Adm_Codigo_Admin = ANY (zel_administradoras_do_usuario(p_usuario))
$$;

CREATE OR REPLACE FUNCTION SP_CNC_ADMIN_EXTERNA_INC(p_codigo text, p_admin text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_codigo) IS NULL OR zel_nulo(p_admin) IS NULL THEN
        RAISE EXCEPTION 'O código externo e a administradora são obrigatórios.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_admin_externa WHERE zel_texto_igual(AExt_Adm_Codigo_Externo, p_codigo)) THEN
        RAISE EXCEPTION 'O código externo % já está cadastrado.', p_codigo;
    END IF;
    INSERT INTO cnc_admin_externa (AExt_Adm_Codigo_Externo, Adm_Codigo_Admin)
    VALUES (p_codigo, (SELECT Adm_Codigo_Admin FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)));
EXCEPTION WHEN not_null_violation THEN
    RAISE EXCEPTION 'A administradora % não existe.', p_admin;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ADMIN_EXTERNA_ALT(p_codigo text, p_admin text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_admin varchar;
BEGIN
    SELECT Adm_Codigo_Admin INTO v_admin FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin);
    IF v_admin IS NULL THEN
        RAISE EXCEPTION 'A administradora % não existe.', p_admin;
    END IF;
    UPDATE cnc_admin_externa SET Adm_Codigo_Admin = v_admin WHERE zel_texto_igual(AExt_Adm_Codigo_Externo, p_codigo);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O código externo % não foi encontrado. Pode ter sido excluído por outro usuário.', p_codigo;
    END IF;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ADMIN_EXTERNA_EXC(p_codigo text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_admin_externa WHERE zel_texto_igual(AExt_Adm_Codigo_Externo, p_codigo);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O código externo % não foi encontrado. Pode ter sido excluído por outro usuário.', p_codigo;
    END IF;
END $$;

-- ---------------------------------------------------------------- administrators

DROP FUNCTION IF EXISTS CNC_CONS_ESTADO();
CREATE FUNCTION CNC_CONS_ESTADO()
RETURNS TABLE (est_sigla char(2), EST_ESTADO varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.EST_Sigla, e.EST_ESTADO FROM cnc_estado e ORDER BY e.EST_ESTADO
$$;

-- The acquirer, product and state named by a code, or NULL for an empty one; an unknown code
-- is refused with its own message.
CREATE OR REPLACE FUNCTION cnc_adm_referencia(p_tabela text, p_codigo text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE v text;
BEGIN
    IF zel_nulo(p_codigo) IS NULL THEN
        RETURN NULL;
    END IF;
    IF p_tabela = 'acquirer' THEN
        SELECT Acq_Codigo_Acquirer INTO v FROM cnc_acquirer WHERE zel_texto_igual(Acq_Codigo_Acquirer, p_codigo);
        IF v IS NULL THEN RAISE EXCEPTION 'O Acquirer % não existe.', p_codigo; END IF;
    ELSIF p_tabela = 'produto' THEN
        SELECT Prod_Codigo INTO v FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_codigo);
        IF v IS NULL THEN RAISE EXCEPTION 'O Produto % não existe.', p_codigo; END IF;
    ELSE
        SELECT EST_Sigla INTO v FROM cnc_estado WHERE zel_texto_igual(EST_Sigla, p_codigo);
        IF v IS NULL THEN RAISE EXCEPTION 'O Estado % não existe.', p_codigo; END IF;
    END IF;
    RETURN v;
END $$;

-- A new administrator: its TEF NSU flag starts as 'N' (the include takes no value for it).
-- The sixth argument is kept for the callers that send it, and not stored.
CREATE OR REPLACE FUNCTION SP_CNC_ADMINISTRADORA_INC(
    p_codigo text, p_nome text, p_contato text, p_tel_call text, p_elapsed integer, p_sexto text,
    p_acquirer text, p_hora_corte integer, p_usuario text, p_produto text, p_resto text, p_verao text,
    p_rua text, p_complemento text, p_bairro text, p_cidade text, p_estado text, p_telefone text, p_fax text,
    p_cep text, p_cnpj text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_codigo) IS NULL OR zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O código e o nome da Administradora são obrigatórios.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe uma Administradora com o código %.', p_codigo;
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_administradora');
    IF EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Adm_Nome_Administradora, p_nome)) THEN
        RAISE EXCEPTION 'Já existe uma Administradora com o nome %.', p_nome;
    END IF;
    IF p_hora_corte IS NOT NULL AND (p_hora_corte < 0 OR p_hora_corte / 100 > 23 OR p_hora_corte % 100 > 59) THEN
        RAISE EXCEPTION 'A hora de corte % não é uma hora válida.', p_hora_corte;
    END IF;
    INSERT INTO cnc_administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, adm_Contato, Adm_Telefone_Call_Center,
        Adm_Elapsed_Time, Acq_Codigo_Acquirer, Adm_Hora_Corte, prod_codigo, Adm_Resto_Parcelamento, Adm_Horario_Verao,
        Adm_Nsu_Tef, Adm_Rua, Adm_Complemento, Adm_Bairro, Adm_Cidade, EST_Sigla, adm_Telefone, adm_Fax, Adm_Cep,
        Adm_Cnpj, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_codigo, p_nome, p_contato, p_tel_call, p_elapsed, cnc_adm_referencia('acquirer', p_acquirer), p_hora_corte,
            cnc_adm_referencia('produto', p_produto), CASE WHEN btrim(p_resto) = 'U' THEN 'U' ELSE 'P' END,
            CASE WHEN btrim(p_verao) = 'S' THEN 'S' ELSE 'N' END, 'N', p_rua, p_complemento, p_bairro, p_cidade,
            cnc_adm_referencia('estado', p_estado), p_telefone, p_fax, p_cep, p_cnpj, p_usuario, zel_agora());
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ADMINISTRADORA_ALT(
    p_codigo text, p_nome text, p_contato text, p_tel_call text, p_elapsed integer, p_sexto text,
    p_acquirer text, p_hora_corte integer, p_usuario text, p_stamp text, p_produto text, p_resto text, p_verao text,
    p_rua text, p_complemento text, p_bairro text, p_cidade text, p_estado text, p_telefone text, p_fax text,
    p_cep text, p_cnpj text, p_nsu_tef text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_codigo) FOR UPDATE),
        p_stamp, 'A Administradora');
    IF zel_nulo(p_nome) IS NULL THEN
        RAISE EXCEPTION 'O nome da Administradora é obrigatório.';
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_administradora');
    IF NOT EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_codigo)
                                                      AND btrim(Adm_Nome_Administradora) = btrim(p_nome))
       AND EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Adm_Nome_Administradora, p_nome)
                                                      AND NOT zel_texto_igual(Adm_Codigo_Admin, p_codigo)) THEN
        RAISE EXCEPTION 'Já existe uma Administradora com o nome %.', p_nome;
    END IF;
    IF p_hora_corte IS NOT NULL AND (p_hora_corte < 0 OR p_hora_corte / 100 > 23 OR p_hora_corte % 100 > 59) THEN
        RAISE EXCEPTION 'A hora de corte % não é uma hora válida.', p_hora_corte;
    END IF;
    UPDATE cnc_administradora
    SET Adm_Nome_Administradora = p_nome, adm_Contato = p_contato, Adm_Telefone_Call_Center = p_tel_call,
        Adm_Elapsed_Time = p_elapsed, Acq_Codigo_Acquirer = cnc_adm_referencia('acquirer', p_acquirer),
        Adm_Hora_Corte = p_hora_corte, prod_codigo = cnc_adm_referencia('produto', p_produto),
        Adm_Resto_Parcelamento = CASE WHEN btrim(p_resto) = 'U' THEN 'U' ELSE 'P' END,
        Adm_Horario_Verao = CASE WHEN btrim(p_verao) = 'S' THEN 'S' ELSE 'N' END,
        Adm_Nsu_Tef = CASE WHEN btrim(p_nsu_tef) = 'S' THEN 'S' ELSE 'N' END,
        Adm_Rua = p_rua, Adm_Complemento = p_complemento, Adm_Bairro = p_bairro, Adm_Cidade = p_cidade,
        EST_Sigla = cnc_adm_referencia('estado', p_estado), adm_Telefone = p_telefone, adm_Fax = p_fax,
        Adm_Cep = p_cep, Adm_Cnpj = p_cnpj, Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE zel_texto_igual(Adm_Codigo_Admin, p_codigo);
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ADMINISTRADORA_EXC(p_codigo text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    -- The users' links go with it, by the link table's own cascade: the data login holds no
    -- right of its own on them.
    DELETE FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_codigo);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A Administradora % não foi encontrada. Pode ter sido excluída por outro usuário.', p_codigo;
    END IF;
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'A Administradora % está em uso e não pode ser excluída.', p_codigo;
END $$;
