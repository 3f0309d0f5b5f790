-- Security administration: the search lists of the three registries pass the form check.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9431, NULL, 'Localizar em Cadastro de Opcões de Menu', 'frm_Cad_Opcao_Menu_2', 'L', NULL),
    (9421, NULL, 'Localizar em Cadastro de Perfis', 'frm_Cad_Perfis_2', 'L', NULL),
    (9411, NULL, 'Localizar Cadastro de Usuários', 'frm_Cad_Users_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;

-- A user whose login holds an apostrophe (password "davila12"), linked to a top store and to no
-- administrator (so he sees no administrator's rows).
INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Usu_Data_Acesso, Usu_Data_Ativacao,
                         Perf_Codigo_Interno_Perfil, Usu_Nome_Completo, Usu_Cargo, Usu_Setor, Usu_Centro_Custo)
VALUES ('D''ÁVILA', zel_cripto_senha('davila12'), 'S', zel_hoje(), zel_hoje(), 3, 'Ana D''Ávila', 'Analista',
        'Auditoria', '')
ON CONFLICT DO NOTHING;
INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja)
SELECT 'D''ÁVILA', Loj_Numero_Loja FROM (SELECT Loj_Numero_Loja FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL ORDER BY 1 DESC LIMIT 1) l
ON CONFLICT DO NOTHING;
