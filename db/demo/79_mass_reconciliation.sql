-- A store batch that is not reconciled, for the mass reconciliation of one batch and its filter
-- (BETA CARD, store 204, credit card, batch dates 20 and 21 June 2024, capture types TEF and
-- POS; paid in July, an open month):
--  9900301..9900303  pending, administrator side "C";
--  9900304, 9900305  already "EM" on the sales movement: the batch's list leaves them out;
--  9900306           the administrator did not report it (status "E"): left out too.
INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Conc_NSU_Admin_Alt,
        Loj_Numero_Loja, Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef,
        CSint_NSU_tef, CSint_Codigo_Autorizacao, CSint_Info_Transacao, CSint_Status_Tef, CSint_Status_Adm,
        CSint_Tipo_Captura, CSint_Codigo_Resposta, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Contabil,
        CSint_Data_Prev_Pag, CONC_DATA_LOTE, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ,
        CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_AProc_Origem_Vendas,
        CDet_Numero_RV, CDet_Data_RV, Conc_Valor_Cancelado)
SELECT v.nsu, '02', v.data::timestamp, 'TID00' || v.nsu, 204, 'CC', v.valor, v.valor, v.valor,
       '79' || right(v.nsu::text, 4), 'B' || right(v.nsu::text, 5), '4100000000' || right(v.nsu::text, 6), 'C',
       v.adm, v.captura, '00', '01', 1, v.lote::date + 1, '2024-07-22', v.lote::date, v.mv, '  ', '  ', '  ', '  ',
       9900001, 'RV' || v.nsu, v.lote::date + 1, 0.00
FROM (VALUES
    (9900301, '2024-06-20 10:15:00', 120.00, '01', '2024-06-20', 'C', '  '),
    (9900302, '2024-06-20 14:02:10', 75.50, '02', '2024-06-20', 'C', '  '),
    (9900303, '2024-06-21 09:40:00', 230.00, '01', '2024-06-21', 'C', '  '),
    (9900304, '2024-06-21 11:11:11', 48.90, '02', '2024-06-21', 'C', 'EM'),
    (9900305, '2024-06-20 16:30:00', 60.00, '01', '2024-06-20', 'C', 'EM'),
    (9900306, '2024-06-21 17:45:00', 99.99, '01', '2024-06-21', 'E', '  ')
) v(nsu, data, valor, captura, lote, adm, mv);

INSERT INTO cnc_concil_lote (adm_codigo_admin, loj_numero_loja, prod_codigo, clote_tipo_captura, conc_data_lote,
        clote_valor_loja, clote_aproc_origem_loja)
SELECT '02', 204, 'CC', t.CSint_Tipo_Captura, t.CONC_DATA_LOTE, sum(t.CSint_Valor_Loja), 9900001
  FROM cnc_concil_transacao t
 WHERE t.conc_nsu_admin BETWEEN 9900301 AND 9900306
 GROUP BY t.CSint_Tipo_Captura, t.CONC_DATA_LOTE;

-- The mass list and the batch filter check themselves against the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9742, 'Conciliação em Massa de Transações', 'frmConcilMassa'),
               (9743, 'Filtro dos Lotes para Conciliação Manual', 'frmFiltroLote')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
