-- Origin codes: per administrator and store, an ordered list of codes. The maintenance window
-- always writes a pair's whole list (delete, then one insert per code).

-- Called on both bases. NULLs for every pair; a pair's codes in their order.
DROP FUNCTION IF EXISTS CNC_CONS_ADMLJ(text, integer);
CREATE FUNCTION CNC_CONS_ADMLJ(p_admin text, p_loja integer)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               AdmLj_Sequencial integer, AdmLj_Codigo_Origem varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT o.Adm_Codigo_Admin, a.Adm_Nome_Administradora, o.Loj_Numero_Loja, l.Loj_Nome_Loja, o.AdmLj_Sequencial,
           o.AdmLj_Codigo_Origem, o.Data_Hora_Altr
    FROM cnc_codigo_origem o
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = o.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = o.Loj_Numero_Loja
    WHERE (p_admin IS NULL OR zel_texto_igual(o.Adm_Codigo_Admin, p_admin))
      AND (p_loja IS NULL OR o.Loj_Numero_Loja = p_loja)
    ORDER BY a.Adm_Nome_Administradora, l.Loj_Nome_Loja, o.AdmLj_Sequencial
$$;

-- One code of a pair at its sequence; an empty code or a sequence the pair holds is refused.
CREATE OR REPLACE FUNCTION SP_CNC_CODIGO_ORIGEM_INC(p_admin text, p_loja integer, p_sequencial integer,
                                                    p_codigo text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF zel_nulo(p_codigo) IS NULL THEN
        RAISE EXCEPTION 'O Código de Origem não pode ser vazio.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_codigo_origem WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
                                                 AND Loj_Numero_Loja = p_loja AND AdmLj_Sequencial = p_sequencial) THEN
        RAISE EXCEPTION 'Já existe um Código de Origem na posição % dessa Loja e Administradora.', p_sequencial;
    END IF;
    INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem,
                                   Usuario_Altr, Data_Hora_Altr)
    VALUES (p_admin, p_loja, p_sequencial, p_codigo, p_usuario, zel_agora());
EXCEPTION
    WHEN foreign_key_violation THEN RAISE EXCEPTION 'Administradora ou Loja inexistente.';
    WHEN string_data_right_truncation THEN RAISE EXCEPTION 'O Código de Origem excede o tamanho permitido.';
END $$;

-- Every code of a pair; a pair without codes is no error.
CREATE OR REPLACE FUNCTION SP_CNC_CODIGO_ORIGEM_EXC(p_admin text, p_loja integer) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM cnc_codigo_origem WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND Loj_Numero_Loja = p_loja
$$;

-- Copies the origin administrator's codes to the destination, store by store. The destination
-- keeps the codes it has: a code it already has for that store is not copied again, and the
-- codes it lacks are appended after its last sequence, in the origin's order. A destination
-- that does not exist, or the origin itself, is refused.
CREATE OR REPLACE FUNCTION SP_REPLICA_CORIGEM_ADM(p_origem text, p_destino text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_destino)) THEN
        RAISE EXCEPTION 'A Administradora Destino % não existe.', p_destino;
    END IF;
    IF zel_texto_igual(p_origem, p_destino) THEN
        RAISE EXCEPTION 'A Administradora Destino não pode ser igual a Administradora Origem.';
    END IF;
    INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem,
                                   Usuario_Altr, Data_Hora_Altr)
    SELECT d.Adm_Codigo_Admin, o.Loj_Numero_Loja,
           coalesce((SELECT max(x.AdmLj_Sequencial) FROM cnc_codigo_origem x
                      WHERE x.Adm_Codigo_Admin = d.Adm_Codigo_Admin AND x.Loj_Numero_Loja = o.Loj_Numero_Loja), 0)
               + row_number() OVER (PARTITION BY o.Loj_Numero_Loja ORDER BY o.AdmLj_Sequencial),
           o.AdmLj_Codigo_Origem, o.Usuario_Altr, zel_agora()
    FROM cnc_codigo_origem o
    CROSS JOIN (SELECT Adm_Codigo_Admin FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_destino)) d
    WHERE zel_texto_igual(o.Adm_Codigo_Admin, p_origem)
      AND NOT EXISTS (SELECT 1 FROM cnc_codigo_origem y
                       WHERE y.Adm_Codigo_Admin = d.Adm_Codigo_Admin AND y.Loj_Numero_Loja = o.Loj_Numero_Loja
                         AND zel_texto_igual(y.AdmLj_Codigo_Origem, o.AdmLj_Codigo_Origem));
END $$;

-- The per-user list: the name followed by a "WHERE ..." condition over GRID (the codes with
-- their names) and USU (the user's administrator links).
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NULL THEN RETURN; END IF;
    DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_ADMLJ_POR_USUARIO' AND banco = 'POSTGRES';
    INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
        ('CNC_CONS_ADMLJ_POR_USUARIO', 'POSTGRES', '0.00',
         'SELECT GRID.* FROM CNC_CONS_ADMLJ(NULL, NULL) GRID '
         'INNER JOIN cnc_usuario_admin USU ON USU.Adm_Codigo_Admin = GRID.Adm_Codigo_Admin');
END $$;
