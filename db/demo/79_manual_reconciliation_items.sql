-- Receipts, forecasts and adjustments that show the manual reconciliation of items (ALFA CARD;
-- months are closed up to May 2024):
--  a receipt of LOJA SHOPPING (102) credited on 10/07/2024 through bank 1, paying four ROs:
--    RO991001 of 01/07/2024, with two sales on it (NSUs 9910011 and 9910012);
--    RO991002 of 02/07/2024, whose adjusted value is unknown (Null);
--    RO991003 of 20/05/2024, forecast for 30/05/2024 (a closed month) and paid late;
--    RO991031 dated 15/03/2031 by the administrator, forecast for 15/04/2031;
--  the forecasts' credited, deposited and adjusted values differ;
--  four adjustments: three of LOJA CENTRO (101) paid in July, one of LOJA FORTALEZA (203) paid in
--  May 2024 (a closed month), all pending.

INSERT INTO cnc_previsao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
        PRec_Data_Pag_Real, PRec_Banco, PRec_Agencia, PRec_Conta_Corrente, PRec_Conc_Admin_Mov_Financ,
        PRec_Concil_Bancaria, PRec_Valor_Bruto, PRec_Valor_Ajustado, PRec_Valor_Credito, PRec_Valor_Depositado,
        PRec_Valor_Liquido, prod_codigo)
SELECT '01', 102, v.ro, v.data_ro::date, v.data_pag::date, DATE '2024-07-10', 1, '0001', '99100-1', '  ', '  ',
       v.bruto, v.ajustado, v.credito, v.depositado, v.liquido, 'CC'
  FROM (VALUES ('RO991001', '2024-07-01', '2024-07-10', 1000.00, 970.00, 965.50, 960.00, 968.00),
               ('RO991002', '2024-07-02', '2024-07-10', 500.00, NULL, 487.25, 487.25, 485.00),
               ('RO991003', '2024-05-20', '2024-05-30', 300.00, 291.00, 290.10, 289.00, 291.00),
               ('RO991031', '2031-03-15', '2031-04-15', 1234.56, 1234.56, 1200.00, 1199.99, 1198.00))
       v(ro, data_ro, data_pag, bruto, ajustado, credito, depositado, liquido)
ON CONFLICT DO NOTHING;

INSERT INTO cnc_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Agencia,
        Rec_Conta_Corrente, Rec_Valor_Credito, Rec_Info_Recebimento, Rec_Concil_Bancaria)
VALUES ('01', 102, DATE '2024-07-10', 1, '0001', '99100-1', 2942.85, 'CRED 01 LOJA SHOPPING 10072024 BB', '  ')
ON CONFLICT DO NOTHING;

INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,
        Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef, CSint_Tipo_Plano, CSint_Numero_Parcelas,
        CSint_Data_Contabil, CSint_Data_Prev_Pag, Csint_Data_Pag_Real, CSint_Conc_Admin_Mov_Vendas,
        CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef,
        CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV)
SELECT v.nsu, '01', v.data::timestamp, 102, 'CC', v.valor, v.valor, v.valor, '01', 1, '2024-07-01', '2024-07-10',
       '2024-07-10', 'CO', '  ', '  ', '  ', 'CO', 'RO991001', '2024-07-01', '2024-07-10'
  FROM (VALUES (9910011, '2024-06-30 10:15:00', 600.00), (9910012, '2024-06-30 17:40:10', 400.00)) v(nsu, data, valor)
ON CONFLICT DO NOTHING;

INSERT INTO cnc_ajustes (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja,
        Aj_Identificador, Aj_Valor_Ajuste, Aj_Valor_Cred, Aj_Valor_Deb, Aj_Conc_Admin_Mov_Financ, TA_Codigo,
        Mot_Codigo, Prod_Codigo)
SELECT '01', v.rv, v.data_aj::date, v.data_pag::date, v.loja, v.ident, v.valor,
       CASE WHEN v.valor > 0 THEN v.valor END, CASE WHEN v.valor < 0 THEN -v.valor END, '  ', v.ta, v.mot, 'CC'
  FROM (VALUES ('RV991101', '2024-07-01', '2024-07-15', 101, 'AJ9911-1', -45.90, 'CB', 'CB01'),
               ('RV991101', '2024-07-01', '2024-07-15', 101, 'AJ9911-2', -12.00, 'CN', 'CN01'),
               ('RV991102', '2024-07-03', '2024-07-17', 101, 'AJ9911-3', 30.00, 'AP', 'AP01'),
               ('RV991201', '2024-05-10', '2024-05-15', 203, 'AJ9912-1', -80.00, 'CB', 'CB01'))
       v(rv, data_aj, data_pag, loja, ident, valor, ta, mot)
ON CONFLICT DO NOTHING;

-- The dialogs and lists check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9742, 'Conciliação Manual de Ajustes', 'frmConcilManualAjustes'),
               (9743, 'Conciliação Manual de Recebimentos', 'frmConcilManualRec'),
               (9744, 'Conciliação Manual de Previsões de Recebimento', 'frmConcilManualPrevRec'),
               (9745, 'Conciliação em Massa de Previsões de Recebimentos', 'frmConcilMassaRec'),
               (9746, 'Conciliação em Massa de Ajustes', 'frmConcilMassaAjustes')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
