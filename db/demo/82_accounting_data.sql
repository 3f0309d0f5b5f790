-- Accounting data of the top stores (the stores below them have theirs in 01_reference.sql):
-- two products of three administrators, consecutive yearly periods, every payment-date rule,
-- instalment rows up to 12, account lists with an event without accounts, and one key
-- (CE / 03 / store 200) with a gap between its two periods (July and August 2023 are uncovered).
INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
        DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_Juros_Atraso_Adm, DCont_F_Data_Rec,
        DCont_Data_Recebimento, DCont_DRec_Parc_Juros, DCont_DRec_Parc_Sem_Juros, DCont_Proximo_Dia,
        DCont_PDia_Parc_Juros, DCont_PDia_Parc_Sem_Juros, DCont_Data_Recebimento2, DCont_DRec_Parc_Juros2,
        DCont_DRec_Parc_Sem_Juros2, DCont_Conta_Receita, DCont_Conta_Despesa, Usuario_Altr, Data_Hora_Altr)
VALUES
    ('CC', '01', 100, '2023-01-01', '2023-12-31', 0.15, 2.50, 0.10, 1.00, 'S', 30, 30, 30, 2, 3, 7, NULL, NULL, NULL,
     '1101#1102;;3101', '4101;4102', 'ADMIN', '2023-01-02 08:00:00'),
    ('CC', '01', 100, '2024-01-01', '2024-12-31', 1234.50, 2.40, 0.10, 2.50, 'P', 30, 30, 30, 10, 15, NULL, NULL, NULL, NULL,
     '1101#1102;2101', '3101', 'ADMIN', '2024-01-02 08:00:00'),
    ('CC', '02', 100, '2023-01-01', '2023-12-31', 0.20, 2.70, 0, NULL, 'K', 1, 30, 30, 15, 20, 25, NULL, NULL, NULL,
     '1201;1202', '4201;4202', 'ADMIN', '2023-01-02 08:00:00'),
    ('CC', '02', 100, '2024-01-01', '2024-12-31', 0.20, 2.60, 0, 1.50, 'C', 1, 30, 30, 15, 20, 25, 5, 10, 15,
     '1201#1203;1202', '4201;;4203', 'ADMIN', '2024-01-02 08:00:00'),
    ('CE', '03', 100, '2023-01-01', '2023-12-31', 0.10, 1.20, 0, 1.00, 'X', 1, 1, 1, 10, 10, 10, 2, 3, 4,
     '1301', '4301', 'ADMIN', '2023-01-02 08:00:00'),
    ('CE', '03', 100, '2024-01-01', '2024-12-31', 0.10, 1.10, 0, 1.00, 'D', 1, 0, 0, 0, 0, 0, NULL, NULL, NULL,
     '1301', '4301', 'ADMIN', '2024-01-02 08:00:00'),
    ('CC', '01', 200, '2023-01-01', '2023-12-31', 0.15, 2.50, 0, 1.00, 'F', 5, 5, 5, 0, 0, 0, NULL, NULL, NULL,
     '1101', '3101', 'ADMIN', '2023-01-02 08:00:00'),
    ('CC', '01', 200, '2024-01-01', '2024-12-31', 0.15, 2.40, 0, 1.00, 'M', 30, 30, 30, 0, 0, 0, NULL, NULL, NULL,
     '1101', '3101', 'ADMIN', '2024-01-02 08:00:00'),
    ('CC', '02', 200, '2023-01-01', '2023-12-31', 0.20, 2.70, 0, 1.00, 'U', 2, 2, 2, 0, 0, 0, NULL, NULL, NULL,
     '1201', '4201', 'ADMIN', '2023-01-02 08:00:00'),
    ('CC', '02', 200, '2024-01-01', '2024-12-31', 0.20, 2.60, 0, NULL, NULL, 30, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, 'ADMIN', '2024-01-02 08:00:00'),
    ('CE', '03', 200, '2023-01-01', '2023-06-30', 0.10, 1.20, 0, 1.00, 'D', 1, 0, 0, 0, 0, 0, NULL, NULL, NULL,
     '1301;;1303', '4301', 'ADMIN', '2023-01-02 08:00:00'),
    ('CE', '03', 200, '2023-09-01', '2024-12-31', 0.10, 1.10, 0, 1.00, 'D', 1, 0, 0, 0, 0, 0, NULL, NULL, NULL,
     '1301', '4301', 'ADMIN', '2023-09-01 08:00:00');

-- Rates per instalment count for the credit product of the top stores: up to 12 instalments,
-- the 2024 period of CC / 01 / 100 only up to 5 with no row for 4.
INSERT INTO cnc_dados_contabeis_parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
        DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2, DCParc_Advaloren_ComJuros)
SELECT dc.prod_codigo, dc.adm_codigo_admin, dc.loj_numero_loja, dc.dcont_data_inicial, dc.dcont_data_final,
       n, 0.15, dc.dcont_desconto + 0.40 + n * 0.05, 0.10, 0.05, 1.99
FROM cnc_dados_contabeis dc CROSS JOIN generate_series(2, 12) n
WHERE dc.prod_codigo = 'CC' AND dc.loj_numero_loja IN (100, 200)
  AND NOT (dc.adm_codigo_admin = '01' AND dc.loj_numero_loja = 100 AND dc.dcont_data_inicial = '2024-01-01'
           AND n NOT IN (2, 3, 5));

-- The read-only detail checks itself against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT 2631, NULL, 'Detalhe do Registro de Dados Contábeis', 'frm_Cad_DCon_3', ' '
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = 'FRM_CAD_DCON_3')
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = 2631);
