-- Transactions that pair in the correspondence search (ALFA CARD, store 101, 20 June 2024):
-- each administrator-only sale has a sale of the same NSU, store, value and plan that only
-- the store or the TEF reported, on the same day at another time:
--  9900401  plan 01, the store's at 14:25;
--  9900402  plan 02, the store's and the TEF's at 10:02, with an order number;
--  9900403  plan 03 in 3 instalments, the store's at 19:30;
--  9900404  plan 04, the TEF's at 08:16;
--  9900405  plan 01, twice at the administrator (12:00 and 12:30) and once at the store: one pair;
--  9900406  administrator only, with no partner.
INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Conc_NSU_Admin_Alt,
        Loj_Numero_Loja, Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef,
        CSint_NSU_tef, CSint_Codigo_Autorizacao, CSint_Info_Transacao, CSint_Status_Tef, CSint_Status_Adm,
        CSint_Tipo_Captura, CSint_Codigo_Resposta, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Contabil,
        CSint_Data_Prev_Pag, CONC_DATA_LOTE, Conc_Numero_Pedido, Conc_Tipo_Transacao,
        CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco,
        CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_AProc_Origem_Vendas, CSint_AProc_Origem_Loja,
        CSint_AProc_Origem_Tef, CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV, Conc_Valor_Cancelado)
SELECT v.nsu, '01', v.data::timestamp, NULL, 101, 'CC',
       CASE WHEN v.origem LIKE '%A%' THEN v.valor END, CASE WHEN v.origem LIKE '%L%' THEN v.valor END,
       CASE WHEN v.origem LIKE '%T%' THEN v.valor END,
       CASE WHEN v.origem LIKE '%T%' THEN '79' || right(v.nsu::text, 4) END,
       'B' || right(v.nsu::text, 5), NULL,
       CASE WHEN v.origem LIKE '%A%' THEN NULL ELSE 'C' END, CASE WHEN v.origem LIKE '%A%' THEN 'C' END,
       '01', '00', v.plano, v.parcelas, '2024-06-21', '2024-07-22', '2024-06-20', v.pedido, v.tipo_pedido,
       '  ', '  ', '  ', '  ', '  ',
       CASE WHEN v.origem LIKE '%A%' THEN 9900001 END, CASE WHEN v.origem LIKE '%L%' THEN 9900001 END,
       CASE WHEN v.origem LIKE '%T%' THEN 9900001 END,
       CASE WHEN v.origem LIKE '%A%' THEN 'RV' || v.nsu END, CASE WHEN v.origem LIKE '%A%' THEN '2024-06-21'::date END,
       NULL, 0.00
FROM (VALUES
    (9900401, '2024-06-20 09:10:00', 'A', 120.00, '01', 1, NULL, NULL),
    (9900401, '2024-06-20 14:25:00', 'L', 120.00, '01', 1, NULL, NULL),
    (9900402, '2024-06-20 10:00:00', 'A', 89.90, '02', 1, NULL, NULL),
    (9900402, '2024-06-20 10:02:00', 'LT', 89.90, '02', 1, 77702, '02'),
    (9900403, '2024-06-20 11:00:00', 'A', 300.00, '03', 3, NULL, NULL),
    (9900403, '2024-06-20 19:30:00', 'L', 300.00, '03', 3, NULL, NULL),
    (9900404, '2024-06-20 08:15:00', 'A', 450.00, '04', 1, NULL, NULL),
    (9900404, '2024-06-20 08:16:00', 'T', 450.00, '04', 1, NULL, NULL),
    (9900405, '2024-06-20 12:00:00', 'A', 55.00, '01', 1, NULL, NULL),
    (9900405, '2024-06-20 12:30:00', 'A', 55.00, '01', 1, NULL, NULL),
    (9900405, '2024-06-20 18:00:00', 'L', 55.00, '01', 1, NULL, NULL),
    (9900406, '2024-06-20 13:00:00', 'A', 77.00, '01', 1, NULL, NULL)
) v(nsu, data, origem, valor, plano, parcelas, pedido, tipo_pedido);

-- The store-financed sale's instalments, on both sides.
INSERT INTO cnc_concil_parcelas (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CParc_Numero_Parcela,
        CParc_Valor_Parcela, valor_liquido, CParc_Data_Contabil, CParc_Data_RV, CParc_Data_Prev_Pag, cparc_numero_rv,
        CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco, CParc_Flag_Exportado)
SELECT 9900403, '01', d.data::timestamp, p.n, 100.00, 97.50, '2024-06-21', '2024-06-21',
       ('2024-06-20'::date + p.n * 30), 'RV9900403', '  ', '  ', NULL
  FROM (VALUES ('2024-06-20 11:00:00'), ('2024-06-20 19:30:00')) d(data), generate_series(1, 3) p(n);

-- The correspondence screen and its criteria dialog check themselves against the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9744, 'Conciliação em Massa por Correspondência', 'frmConcilMassa2'),
               (9745, 'Seleção de Critérios de Correspondência', 'frmCriteriosCorrespondencia')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
