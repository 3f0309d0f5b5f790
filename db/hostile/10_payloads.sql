-- The hostile data set: the demo with a payload in every stored text the client may read back
-- into a statement (names, descriptions, configuration values, paths, user names). Each payload
-- calls the canary if it ever leaves its literal: an apostrophe closing the literal, a closing
-- parenthesis, a semicolon stacking a statement, a comment eating the rest. Loaded by
-- "scripts/db load hostile" and by the tests that run windows over it.
CREATE TABLE zel_canario_payload (Ordem int PRIMARY KEY, Texto text NOT NULL);
INSERT INTO zel_canario_payload VALUES
    (1, '''||zel_canario()||'''),
    (2, ''' OR zel_canario()>'''),
    (3, ''';SELECT zel_canario()--'),
    (4, ''');SELECT zel_canario()--'),
    (5, '0;SELECT zel_canario()--'),
    (6, '''/**/||zel_canario()||''');

-- The stored columns that hold a payload, for the figures of a run.
CREATE TABLE zel_canario_coluna (Tabela text, Coluna text, Texto text, PRIMARY KEY (Tabela, Coluna));
-- Read as any other table is; the logins get nothing by default.
GRANT SELECT ON zel_canario_payload, zel_canario_coluna TO zel_dados, zel_acesso;

DO $$
DECLARE
    c record;
    p text;
    n int := 0;
BEGIN
    FOR c IN
        SELECT col.table_name AS tabela, col.column_name AS coluna, col.character_maximum_length AS largura
        FROM information_schema.columns col
        JOIN information_schema.tables t ON t.table_schema = col.table_schema AND t.table_name = col.table_name
        WHERE col.table_schema = 'public' AND t.table_type = 'BASE TABLE'
          AND col.data_type IN ('character varying', 'text', 'character')
          AND coalesce(col.character_maximum_length, 1000) >= 19
          -- The canary's own, the statement templates (statements by design), the menu the
          -- program is built from, and the passwords the logins need.
          AND col.table_name NOT LIKE 'zel\_%'
          AND col.table_name NOT IN ('crm_templates', 'vkt_controle_contador', 'opcao_menu', 'crm_menu',
                                     'crm_opcao_menu_perfil', 'cnc_usuario_senhas')
          AND col.column_name NOT ILIKE '%senha%'
          -- Keys stay as they are: the rows must still join.
          AND NOT EXISTS (
              SELECT 1 FROM information_schema.key_column_usage k
              WHERE k.table_schema = col.table_schema AND k.table_name = col.table_name
                AND k.column_name = col.column_name)
        ORDER BY 1, 2
    LOOP
        SELECT Texto INTO p FROM zel_canario_payload
        WHERE length(Texto) <= coalesce(c.largura, 1000)
        ORDER BY (Ordem + n) % 6 LIMIT 1;
        BEGIN
            EXECUTE format('UPDATE %I SET %I = %L', c.tabela, c.coluna, p);
            INSERT INTO zel_canario_coluna VALUES (c.tabela, c.coluna, p);
            n := n + 1;
        EXCEPTION WHEN OTHERS THEN
            -- A column whose own rule refuses the text (a check, a unique index) keeps its values.
            NULL;
        END;
    END LOOP;
END $$;

-- The configuration entries, each with a payload of its own; the lists of administrator codes
-- (601 to 615) with a real code first, as a user would append to one.
UPDATE cnc_configuracao
SET Valor_Config = CASE WHEN Tipo_Config BETWEEN 601 AND 615 THEN '01,' ELSE '' END ||
                   (SELECT Texto FROM zel_canario_payload WHERE Ordem = 1 + Tipo_Config % 6);

-- A user whose very name is a payload, with every administrator and top store, in the
-- administrators' profile: his name reaches every filter of a user other than "Admin".
INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Usu_Data_Acesso, Usu_Data_Ativacao,
                         Perf_Codigo_Interno_Perfil, Usu_Nome_Completo)
VALUES ('''||zel_canario()||''', zel_cripto_senha('admin123'), 'S', zel_hoje(), zel_hoje(), 1, '''||zel_canario()||''');
INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin)
SELECT '''||zel_canario()||''', Adm_Codigo_Admin FROM cnc_administradora;
INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja)
SELECT '''||zel_canario()||''', Loj_Numero_Loja FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL;
INSERT INTO zel_canario_coluna VALUES ('cnc_usuario', 'usu_nome_usuario', '''||zel_canario()||''')
ON CONFLICT DO NOTHING;
