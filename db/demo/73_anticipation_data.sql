-- Anticipation rates of the second half of 2023, consecutive to the 2024 rates of credit: credit
-- for its two administrators and debit for three, over the first regional hierarchy.
INSERT INTO cnc_dados_antecipacao (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DAnt_Data_Inicial, DAnt_Data_Final,
        DAnt_Taxa_Antecipacao, Usuario_Altr, Data_Hora_Altr)
SELECT pa.prod_codigo, pa.adm_codigo_admin, l.loj_numero_loja, p.ini, p.fim,
       CASE pa.prod_codigo WHEN 'CC' THEN 1.69 ELSE 0.99 END + p.passo * 0.125, 'ADMIN', '2023-06-20 08:00:00'
FROM cnc_produto_admin pa
CROSS JOIN cnc_loja l
CROSS JOIN (VALUES (DATE '2023-07-01', DATE '2023-09-30', 0), (DATE '2023-10-01', DATE '2023-12-31', 1)) p(ini, fim, passo)
WHERE pa.prod_codigo IN ('CC', 'CE') AND (l.loj_numero_loja = 100 OR l.loj_numero_loja_sup = 100)
ON CONFLICT DO NOTHING;

-- The search list of the anticipation data in the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9641, NULL, 'Localizar Cadastros de Dados de Antecipações', 'frm_Cad_DAnt_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;
