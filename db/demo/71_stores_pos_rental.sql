-- POS rental contracts whose numbers are not digits, and one with an empty number.
INSERT INTO cnc_aluguel_pos (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS,
                             APOS_Valor_Unitario, Usuario_Altr, Data_Hora_Altr) VALUES
    ('04', 101, 'CT-2024/07', 2, 1234.56, 'ADMIN', '2024-07-01 10:00:00'),
    ('04', 201, 'CT-2024/08', 1, 99.90, 'ADMIN', '2024-07-01 10:00:00'),
    ('05', 202, '', 3, 45.00, 'ADMIN', '2024-07-01 10:00:00');

-- The search lists of the stores and of the POS rental contracts in the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9211, NULL, 'Localizar Cadastro de Loja', 'frm_Cad_Lojas_2', 'L', NULL),
    (9151, NULL, 'Localizar Cadastros de Aluguéis de POS''s', 'frm_Cad_Aluguel_POS_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;

