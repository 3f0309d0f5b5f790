-- Registry search lists: the form check of each list finds it in the menu-option table. Their
-- statements are logged under the list's own option.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9121, NULL, 'Localizar Cadastro de Acquirer', 'frm_Cad_Acquirer_2', 'L', NULL),
    (9131, NULL, 'Localizar Cadastros de Produtos', 'frm_Cad_Prod_2', 'L', NULL),
    (9171, NULL, 'Localizar Cadastro de Tipos de Ajuste', 'frm_Cad_Tipo_ajuste_2', 'L', NULL),
    (9231, NULL, 'Localizar Cadastro de Tipos de Loja', 'frm_Cad_TL_2', 'L', NULL),
    (9221, NULL, 'Localizar Cadastro de Tipos de Operação', 'frm_Cad_TO_2', 'L', NULL),
    (9111, NULL, 'Localizar Cadastros de Administradoras', 'frm_Cad_Adm_2', 'L', NULL),
    (9141, NULL, 'Localizar Cadastro de Produtos X Administradora', 'frm_Cad_Prod_Admin_2', 'L', NULL),
    (9952, NULL, 'Localizar Cadastro de Códigos Externos de Admin.', 'frm_Cad_Admin_Externa_2', 'L', NULL),
    (9161, NULL, 'Localizar Cadastros de Motivos de Ajustes', 'frm_Cad_Motivos_Ajustes_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;

-- A type of each kind that no store uses yet, so that a delete can be tried on the demo.
INSERT INTO cnc_tipo_loja (TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Usuario_Altr, Data_Hora_Altr)
VALUES ('QUIOSQUE', 'Ponto de venda em corredor', 'ADMIN', '2023-01-02 09:00:00')
ON CONFLICT DO NOTHING;
INSERT INTO cnc_tipo_operacao (TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, Usuario_Altr, Data_Hora_Altr)
VALUES ('DELIVERY', 'Venda com entrega', 'ADMIN', '2023-01-02 09:00:00')
ON CONFLICT DO NOTHING;
INSERT INTO cnc_acquirer (Acq_Codigo_Acquirer, Acq_Nome_Van, Usuario_Altr, Data_Hora_Altr)
VALUES ('09', 'VAN RESERVA', 'ADMIN', '2023-01-02 09:00:00')
ON CONFLICT DO NOTHING;

-- A pair of administrator and product with two links, told apart by their information.
INSERT INTO cnc_produto_admin (Adm_Codigo_Admin, prod_codigo, Prod_Admin_Inf)
VALUES ('02', 'CC', 'Parcelado pela loja')
ON CONFLICT DO NOTHING;

