-- The assignment simulation's days (entry 46), as the simulation's demo uses them.
UPDATE cnc_configuracao SET Valor_Config = '5' WHERE Tipo_Config = 46;

-- The search lists check themselves against the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9907, NULL, 'Localizar Cadastros de Configurações', 'frm_Cad_Config_2', 'L', NULL),
    (9921, NULL, 'Localizar Cadastro de Instituições Financeiras', 'frm_Cad_IF_2', 'L', NULL),
    (9711, NULL, 'Listagem - Justificativas', 'frm_Cad_Just_2', 'L', NULL),
    (9953, NULL, 'Localizar Cadastros de Vigência de Horário de Verão', 'frm_Cad_HorVerao_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;
