-- Receipts, forecasts and adjustments that show the manual reconciliation of items (ALFA CARD;
-- months are closed up to May 2024):
--  a receipt of LOJA SHOPPING (102) credited on Saturday 22/06/2024 through bank 1, paying four ROs:
--    RO991001 of 17/06/2024, with two sales on it (NSUs 9910011 and 9910012);
--    RO99102B of 18/06/2024, whose adjusted value is unknown (Null);
--    RO99103B of 14/05/2024, forecast for 18/05/2024 (a closed month) and paid late;
--    RO99131B dated 15/03/2031 by the administrator, forecast for 15/04/2031;
--  the forecasts' credited, deposited and adjusted values differ;
--  four adjustments on forecasts of their own: three of LOJA CENTRO (101) paid in July, one of
--  LOJA FORTALEZA (203) paid in May 2024 (a closed month), all pending.
-- ROs without sales end in "B", as the checks expect of them; the forecasts fall due on weekend days,
-- where no provision of the demo sums them.

INSERT INTO cnc_previsao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
        PRec_Data_Pag_Real, PRec_Banco, PRec_Agencia, PRec_Conta_Corrente, PRec_Conc_Admin_Mov_Financ,
        PRec_Concil_Bancaria, PRec_Valor_Bruto, PRec_Valor_Comissao, PRec_Valor_Liquido, PRec_Valor_Ajustado,
        PRec_Valor_Credito, PRec_Valor_Depositado, prod_codigo)
SELECT '01', v.loja, v.ro, v.data_ro::date, v.data_pag::date, v.pag_real::date, v.banco, '0001', '99100-1', '  ', '  ',
       v.bruto, v.bruto - v.liquido, v.liquido, v.ajustado, v.credito, v.depositado, 'CC'
  FROM (VALUES (102, 'RO991001', '2024-06-17', '2024-06-22', '2024-06-22', 1, 1000.00, 968.00, 968.00, 963.50, 960.00),
               (102, 'RO99102B', '2024-06-18', '2024-06-22', '2024-06-22', 1, 500.00, 485.00, NULL, 487.25, 487.25),
               (102, 'RO99103B', '2024-05-14', '2024-05-18', '2024-06-22', 1, 300.00, 291.00, 291.00, 290.10, 289.00),
               (102, 'RO99131B', '2031-03-15', '2031-04-15', '2024-06-22', 1, 1234.56, 1198.00, 1198.00, 1200.00, 1199.99),
               (101, 'RV99111B', '2024-07-01', '2024-07-13', NULL, NULL, 800.00, 780.00, 734.10, 734.10, 734.10),
               (101, 'RV99112B', '2024-07-03', '2024-07-14', NULL, NULL, 200.00, 195.00, 213.00, 213.00, 213.00),
               (203, 'RV99121B', '2024-05-10', '2024-05-19', NULL, NULL, 400.00, 390.00, 310.00, 310.00, 310.00))
       v(loja, ro, data_ro, data_pag, pag_real, banco, bruto, liquido, ajustado, credito, depositado)
ON CONFLICT DO NOTHING;

INSERT INTO cnc_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Agencia,
        Rec_Conta_Corrente, Rec_Valor_Credito, Rec_Info_Recebimento, Rec_Concil_Bancaria)
VALUES ('01', 102, DATE '2024-06-22', 1, '0001', '99100-1', 2940.85, 'CRED 01 LOJA SHOPPING 22062024 BB', '  ')
ON CONFLICT DO NOTHING;

INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,
        Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef, CSint_Tipo_Plano, CSint_Numero_Parcelas,
        CSint_Data_Contabil, CSint_Data_Prev_Pag, Csint_Data_Pag_Real, CSint_Conc_Admin_Mov_Vendas,
        CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef,
        CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV)
SELECT v.nsu, '01', v.data::timestamp, 102, 'CC', v.valor, v.valor, v.valor, '01', 1, '2024-06-17', '2024-06-22',
       '2024-06-22', '00', '  ', '  ', '  ', '00', 'RO991001', '2024-06-17', '2024-06-22'
  FROM (VALUES (9910011, '2024-06-16 10:15:00', 600.00), (9910012, '2024-06-16 17:40:10', 400.00)) v(nsu, data, valor)
ON CONFLICT DO NOTHING;

INSERT INTO cnc_ajustes (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja,
        Aj_Identificador, Aj_Valor_Ajuste, Aj_Valor_Cred, Aj_Valor_Deb, Aj_Conc_Admin_Mov_Financ, TA_Codigo,
        Mot_Codigo, Prod_Codigo)
SELECT '01', v.rv, v.data_aj::date, v.data_pag::date, v.loja, v.ident, v.valor,
       CASE WHEN v.valor > 0 THEN v.valor END, CASE WHEN v.valor < 0 THEN -v.valor END, '  ', v.ta, v.mot, 'CC'
  FROM (VALUES ('RV99111B', '2024-07-01', '2024-07-13', 101, 'AJ9911-1', -45.90, 'CB', 'CB01'),
               ('RV99112B', '2024-07-03', '2024-07-14', 101, 'AJ9911-2', -12.00, 'CN', 'CN01'),
               ('RV99112B', '2024-07-03', '2024-07-14', 101, 'AJ9911-3', 30.00, 'AP', 'AP01'),
               ('RV99121B', '2024-05-10', '2024-05-19', 203, 'AJ9912-1', -80.00, 'CB', 'CB01'))
       v(rv, data_aj, data_pag, loja, ident, valor, ta, mot)
ON CONFLICT DO NOTHING;

-- The dialogs and lists check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9761, 'Conciliação Manual de Ajustes', 'frmConcilManualAjustes'),
               (9762, 'Conciliação Manual de Recebimentos', 'frmConcilManualRec'),
               (9763, 'Conciliação Manual de Previsões de Recebimento', 'frmConcilManualPrevRec'),
               (9764, 'Conciliação em Massa de Previsões de Recebimentos', 'frmConcilMassaRec'),
               (9765, 'Conciliação em Massa de Ajustes', 'frmConcilMassaAjustes')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
