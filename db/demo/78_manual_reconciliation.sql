-- Sales that show each rule of the manual reconciliation (ALFA CARD, store 101, 14 June 2024;
-- months are closed up to May 2024):
--  9900101  pending in every dimension, paid in July: reconciles in every dimension;
--  9900102  sales and financial movements reconciled automatically ("00");
--  9900103  financial movement reconciled by hand ("CM") and exported;
--  9900104  paid on an RV of May 2024: the closed month refuses it;
--  9900105  a sale with an order number (77701, "Venda pela internet"), for the order lookup;
--  9900106  a store-financed plan of two instalments, the second paid in a closed month.

INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Conc_NSU_Admin_Alt,
        Loj_Numero_Loja, Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef,
        CSint_NSU_tef, CSint_Codigo_Autorizacao, CSint_Info_Transacao, CSint_Status_Tef, CSint_Status_Adm,
        CSint_Tipo_Captura, CSint_Codigo_Resposta, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Contabil,
        CSint_Data_Prev_Pag, CONC_DATA_LOTE, Conc_Numero_Pedido, Conc_Tipo_Transacao,
        CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco,
        CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_Flag_Exportado, CSint_AProc_Origem_Vendas,
        CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV, Conc_Valor_Cancelado)
SELECT v.nsu, '01', v.data::timestamp, 'TID00' || v.nsu, 101, 'CC', v.valor, v.valor, v.valor,
       '78' || right(v.nsu::text, 4), 'A' || right(v.nsu::text, 5), '5500000000' || right(v.nsu::text, 6), 'C', 'C',
       v.captura, '00', v.plano, v.parcelas, '2024-06-15', v.prev_pag::date, '2024-06-14', v.pedido, v.tipo_pedido,
       v.mv, v.mf, '  ', '  ', '  ', v.exportado, 9900001,
       'RV' || v.nsu, '2024-06-15', v.pag_rv::date, 0.00
FROM (VALUES
    (9900101, '2024-06-14 09:12:30', 150.00, '01', '01', 1, '2024-07-15', NULL, NULL, NULL, '  ', '  ', NULL),
    (9900102, '2024-06-14 10:03:11', 89.90, '02', '01', 1, '2024-07-15', '2024-07-15', NULL, NULL, '00', '00', NULL),
    (9900103, '2024-06-14 11:45:00', 42.00, '01', '01', 1, '2024-07-15', '2024-07-15', NULL, NULL, '  ', 'CM', 1),
    (9900104, '2024-06-14 12:20:45', 310.00, '01', '01', 1, '2024-05-31', '2024-05-31', NULL, NULL, '  ', '  ', NULL),
    (9900105, '2024-06-14 15:30:00', 150.00, '01', '01', 1, '2024-07-15', NULL, 77701, '02', '  ', '  ', NULL),
    (9900106, '2024-06-14 16:40:20', 200.00, '01', '03', 2, '2024-07-15', NULL, NULL, NULL, '  ', '  ', NULL)
) v(nsu, data, valor, captura, plano, parcelas, prev_pag, pag_rv, pedido, tipo_pedido, mv, mf, exportado);

-- 9900103 went out to the accounts (exporter bit 0).
INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
        AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, AExp_Flag_Resposta, Usu_Nome_Usuario,
        AExp_Numero_Registros, AExp_Total_Documentos, AExp_Total_Valor) VALUES
    ('CONTABIL', 9903, 'CONTABIL_9903.TXT', '2024-06-18 07:30', '2024-06-14', '2024-06-14', 'OK', 'ADMIN', 1, 1, 42.00);
INSERT INTO cnc_arquivos_exportados_trans (ArqS_Nome_Exportacao, AExp_Sequencial, conc_nsu_admin, Adm_Codigo_Admin,
        Conc_Data_Transacao) VALUES ('CONTABIL', 9903, 9900103, '01', '2024-06-14 11:45:00');

INSERT INTO cnc_concil_parcelas (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CParc_Numero_Parcela,
        CParc_Valor_Parcela, valor_liquido, CParc_Data_Contabil, CParc_Data_RV, CParc_Data_Prev_Pag, cparc_numero_rv,
        CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco, CParc_Flag_Exportado) VALUES
    (9900106, '01', '2024-06-14 16:40:20', 1, 100.00, 97.50, '2024-07-15', '2024-06-15', '2024-07-15', 'RV9900106',
     '  ', '  ', NULL),
    (9900106, '01', '2024-06-14 16:40:20', 2, 100.00, 97.50, '2024-05-15', '2024-06-15', '2024-05-15', 'RV9900106',
     '  ', '  ', NULL);

-- The demo rows above name their ids; new headers continue after the highest.
SELECT setval(pg_get_serial_sequence('cnc_concil_manual', 'cman_id_conciliacao'),
              coalesce((SELECT max(cman_id_conciliacao) FROM cnc_concil_manual), 0) + 1, false);

-- The dialog checks itself against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9741, 'Conciliação Manual de Transações', 'frmConcilManual')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
