-- Security administration: the search lists of the three registries pass the form check.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9431, NULL, 'Localizar em Cadastro de Opcões de Menu', 'frm_Cad_Opcao_Menu_2', 'L', NULL),
    (9421, NULL, 'Localizar em Cadastro de Perfis', 'frm_Cad_Perfis_2', 'L', NULL),
    (9411, NULL, 'Localizar Cadastro de Usuários', 'frm_Cad_Users_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;
