-- Four sales that show everything the transaction detail and the instalment detail can show:
--  9900001  a store-financed plan of three instalments with every dimension, amount and origin,
--           a manual reconciliation per dimension (the bank one without justification), two
--           payment modalities, exports by two exporters, instalments exported and one proposal;
--  -9900002 a sale without administrator NSU (internal id) that carries a TID;
--  9900003  a sale whose status, response, plan, product and TEF codes no table knows;
--  9900004  a sale no side has valued yet (no administrator value, no valid value).

INSERT INTO cnc_arquivos_processados (AProc_Identidade, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento,
        AProc_Num_Seq_Arquivo, AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada, Aproc_Ind_Status)
OVERRIDING SYSTEM VALUE VALUES
    (9900001, 'V1', 101, '2024-06-12', 9901, 1, 'VEN01_20240612_9901.TXT', '2024-06-13 06:10', 0),
    (9900002, 'F1', 101, '2024-06-14', 9901, 1, 'FIN01_20240614_9901.TXT', '2024-06-15 06:10', 0),
    (9900003, 'B3', 101, '2024-06-20', 9901, 1, 'BCO341_20240620_9901.RET', '2024-06-21 06:10', 0),
    (9900004, 'V1', 101, '2024-06-13', 9902, 1, 'EVT01_20240613_9902.TXT', '2024-06-14 06:10', 0),
    (9900005, 'TE', 101, '2024-06-12', 9901, 1, 'TEF_L101_20240612.TXT', '2024-06-13 05:00', 0),
    (9900006, 'PD', 101, '2024-06-12', 9901, 1, 'PDV_L101_20240612.TXT', '2024-06-13 05:30', 0),
    (9900007, 'F1', 101, '2024-07-12', 9902, 1, 'FIN01_20240712_9902.TXT', '2024-07-13 06:10', 0);

INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Conc_NSU_Admin_Alt,
        Loj_Numero_Loja, Prod_Codigo, INT_Numero_Lote_Ext, InstF_Codigo_Inst_Financ,
        CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef,
        CONC_PAGO_ANTECIPADO_ADMIN, CONC_PAGO_ANTECIPADO_LOJA, CONC_PAGO_ANTECIPADO_TEF,
        CONC_VALOR_ISENTO_ADMIN, CONC_VALOR_ISENTO_LOJA, CONC_VALOR_ISENTO_TEF, Conc_Valor_Ajustado, Conc_Valor_Cancelado,
        CSint_NSU_tef, CSint_Codigo_Autorizacao, CSint_Codigo_Operacao, CSint_Info_Transacao, CSint_PDV,
        CSint_Status_Tef, CSint_Status_Adm, CSint_Tipo_Captura, CSint_Codigo_Resposta, CSint_Tipo_Plano,
        CSint_Numero_Parcelas, CSint_Data_Contabil, CSint_Data_Prev_Pag, CONC_DATA_LOTE, Conc_Numero_Pedido,
        Conc_Tipo_Transacao, Conc_Data_Estorno,
        CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco,
        CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_Status_DV_Taxa, CSint_Status_DV_Valor, CSint_Status_DV_Pag,
        CSint_Flag_Exportado, CSint_AProc_Origem_Vendas, CSint_AProc_Origem_Financ, CSint_AProc_Origem_Banco,
        CSint_AProc_Origem_Evt_Fut, CSint_AProc_Origem_Tef, CSint_AProc_Origem_Loja,
        CDet_Estabelecimento, CDet_Ident_Terminal, CDet_Valor_Saque, CDet_Valor_Nominal, CDet_Valor_Desconto,
        CDet_Valor_Acrescimo, CDet_NSU_Terminal, CDet_Numero_Cupom, CDet_Cod_Processamento, CDet_Cod_Estabelecimento,
        CDet_Maquineta, CDet_Data_Terminal, CDet_Autenticacao, CDet_Taxa_Servico, CDet_Codigo_Moeda,
        CDet_Validade_Cartao, CDet_Tipo_Trans, CDet_Modo_Entrada, CDet_Modalidade_Pagto, CDet_Numero_RV,
        CDet_Data_RV, CDet_Data_Pag_RV, CDet_Numero_Convenio, CDet_Operador_PDV, CDet_Operador_Elim_Pend,
        CDet_Data_Elim_Pend, CDet_NSU_Canc, CDet_TEmpo_Resp, CDet_Numero_Sondas)
VALUES
    (9900001, '01', '2024-06-12 14:37:53', 'TID0099000001', 101, 'CC', 'LOTE-EXT-77', '033',
     300.00, 300.00, 300.00, 10.00, 0.00, 0.00, 1.25, 0.00, 0.00, 292.50, 0.00,
     '770001', 'A77001', '000201', '4111111111111111', 'PDV07', 'C', 'D', '01', '00', '03',
     3, '2024-06-13', '2024-07-12', '2024-06-12', 55501, '01', '2024-06-20',
     'CM', 'CM', 'CM', 'DV', 'CM', 'X', NULL, 'X',
     5, 9900001, 9900002, 9900003, 9900004, 9900005, 9900006,
     '1020304050', 'TERM0007', 0.00, 300.00, 7.50, 0.00, '880001', '000123', '003000', '00123456',
     'MAQ-01-07', '2024-06-12 14:37:50', 'AUT12345', 1.50, '986',
     '2712', '03', '020', NULL, 'RV990001',
     '2024-06-13', '2024-07-12', 'CONV-01', 'OPERADOR7', 'SUPERV1',
     '2024-06-12 18:00:00', '770009', 3, 1),
    (-9900002, '01', '2024-06-12 16:05:11', 'TID-ABC123456', 101, 'VO', NULL, NULL,
     45.90, 45.90, 45.90, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.00,
     '770002', 'A77002', '000202', '606282123456', 'PDV07', 'd', 'C', '02', '05', '01',
     1, '2024-06-13', '2024-07-12', NULL, NULL, NULL, NULL,
     'DV', '  ', '  ', NULL, '00', NULL, 'X', NULL,
     NULL, 9900001, NULL, NULL, NULL, 9900005, NULL,
     '1020304050', 'TERM0007', NULL, 45.90, 1.10, NULL, '880002', '000124', NULL, '00123456',
     NULL, NULL, NULL, NULL, NULL,
     '2501', '05', '040', '001', NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (9900003, '01', '2024-06-12 17:45:02', NULL, 101, 'XX', NULL, NULL,
     120.00, 120.00, 120.00, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0.00,
     '770003', 'A77003', '000203', ' 6011000990139424=2512101 ', 'PDV08', 'Q', 'q', '99', '77', '09',
     1, '2024-06-13', '2024-07-12', '2024-06-12', NULL, NULL, NULL,
     'ZZ', 'ZZ', '  ', NULL, NULL, NULL, NULL, NULL,
     NULL, 9900001, NULL, NULL, NULL, NULL, 9900006,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (9900004, '01', '2024-06-12 20:10:40', NULL, 101, NULL, NULL, '0AB',
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, '123456789012', NULL, NULL, NULL, NULL, NULL, NULL,
     1, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL);

INSERT INTO cnc_concil_parcelas (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CParc_Numero_Parcela,
        CParc_Valor_Parcela, valor_liquido, CParc_Data_Contabil, CParc_Data_RV, CParc_Data_Prev_Pag, cparc_numero_rv,
        CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco, CParc_Status_DV_Pag, CParc_Flag_Exportado,
        CParc_AProc_Origem_Financ, CParc_AProc_Origem_Banco) VALUES
    (9900001, '01', '2024-06-12 14:37:53', 1, 100.00, 97.50, '2024-07-12', '2024-06-13', '2024-07-12', 'RV990001',
     '00', 'CM', 'X', 8, 9900002, 9900003),
    (9900001, '01', '2024-06-12 14:37:53', 2, 100.00, 97.50, '2024-08-12', '2024-06-13', '2024-08-12', 'RV990001',
     'CM', 'ZZ', NULL, 8, 9900007, NULL),
    (9900001, '01', '2024-06-12 14:37:53', 3, 100.00, 97.50, NULL, '2024-06-13', NULL, 'RV990001',
     NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO cnc_concil_modalidade (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Mod_Codigo, CMod_Valor_Loja)
VALUES (9900001, '01', '2024-06-12 14:37:53', '001', 180.00),
       (9900001, '01', '2024-06-12 14:37:53', '005', 120.00);

-- The transaction went out to the accounts and to the bank; two instalments to the receivables.
INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
        AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, AExp_Flag_Resposta, Usu_Nome_Usuario,
        AExp_Numero_Registros, AExp_Total_Documentos, AExp_Total_Valor) VALUES
    ('CONTABIL', 9901, 'CONTABIL_9901.TXT', '2024-06-17 07:30', '2024-06-10', '2024-06-16', 'OK', 'ADMIN', 1, 1, 300.00),
    ('ANTECIPACAO', 9901, 'ANTECIPACAO_9901.TXT', '2024-06-18 09:00', '2024-06-12', '2024-06-12', 'OK', 'ADMIN', 1, 1, 300.00),
    ('SAP', 9901, 'SAP_9901.TXT', '2024-06-19 06:00', '2024-06-12', '2024-06-18', 'OK', 'ADMIN', 2, 2, 200.00);
INSERT INTO cnc_arquivos_exportados_trans (ArqS_Nome_Exportacao, AExp_Sequencial, conc_nsu_admin, Adm_Codigo_Admin,
        Conc_Data_Transacao) VALUES
    ('CONTABIL', 9901, 9900001, '01', '2024-06-12 14:37:53'),
    ('ANTECIPACAO', 9901, 9900001, '01', '2024-06-12 14:37:53');
INSERT INTO cnc_arquivos_exportados_parc (ArqS_Nome_Exportacao, AExp_Sequencial, conc_nsu_admin, Adm_Codigo_Admin,
        Conc_Data_Transacao, CParc_Numero_Parcela) VALUES
    ('SAP', 9901, 9900001, '01', '2024-06-12 14:37:53', 1),
    ('SAP', 9901, 9900001, '01', '2024-06-12 14:37:53', 2);

-- One manual reconciliation per dimension of the transaction, the bank one without a
-- justification; two for the first instalment's financial movement and one for its bank movement.
INSERT INTO cnc_concil_manual (cman_id_conciliacao, TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo,
        CMan_Status_Conciliacao, Usuario_Incl, data_hora_incl, cman_status_dv, CMan_Data_Lote, CMan_Tipo_Captura)
OVERRIDING SYSTEM VALUE VALUES
    (9900001, 'MV', 'Venda conferida com o comprovante', 2, 'CM', 'ANALISTA1', '2024-06-14 09:00', '', '2024-06-12', '01'),
    (9900002, 'MF', 'Crédito conferido no extrato', 5, 'CM', 'ANALISTA2', '2024-06-15 09:00', '', NULL, NULL),
    (9900003, 'MB', 'Depósito localizado', NULL, 'CM', 'SUPERVISOR', '2024-06-21 09:00', '', NULL, NULL),
    (9900004, 'EF', 'Evento futuro confirmado', 1, 'DV', 'ANALISTA1', '2024-06-16 09:00', '', NULL, NULL),
    (9900005, 'LT', 'Loja e TEF conferidos', 4, 'CM', 'ADMIN', '2024-06-13 09:00', '', NULL, NULL),
    (9900006, 'MF', 'Primeira parcela: crédito antecipado', 1, 'CM', 'ANALISTA1', '2024-07-13 09:00', '', NULL, NULL),
    (9900007, 'MF', 'Primeira parcela: crédito conferido', 5, 'CM', 'ANALISTA2', '2024-07-14 09:00', '', NULL, NULL),
    (9900008, 'MB', 'Primeira parcela: depósito localizado', 3, 'CM', 'SUPERVISOR', '2024-07-15 09:00', '', NULL, NULL);
INSERT INTO cnc_concil_manual_trans (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
SELECT id, 9900001, '01', '2024-06-12 14:37:53' FROM generate_series(9900001, 9900005) id;
INSERT INTO cnc_concil_manual_parc (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao,
        CParc_Numero_Parcela)
SELECT id, 9900001, '01', '2024-06-12 14:37:53', 1 FROM generate_series(9900006, 9900008) id;

-- One proposal holds the transaction and its first instalment.
INSERT INTO cnc_recebiveis_proposta (NSU_Proposta, Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Valor_Bruto,
        Status_Proposta, Data_Status, Usuario_Status, Usuario_Aprovacao, Usuario_Altr)
OVERRIDING SYSTEM VALUE VALUES
    (9900001, '2024-06-14 11:00', 100, '01', 300.00, 'A', '2024-06-15 10:00', 'SUPERVISOR', 'ADMIN', 'ANALISTA1');
INSERT INTO cnc_recebiveis_proposta_transacao (NSU_PROPOSTA, CONC_NSU_ADMIN, ADM_CODIGO_ADMIN, CONC_DATA_TRANSACAO,
        DATA_VENCIMENTO) VALUES (9900001, 9900001, '01', '2024-06-12 14:37:53', '2024-07-12');
INSERT INTO cnc_recebiveis_proposta_parcelas (NSU_PROPOSTA, CONC_NSU_ADMIN, ADM_CODIGO_ADMIN, CONC_DATA_TRANSACAO,
        CPARC_NUMERO_PARCELA, DATA_VENCIMENTO) VALUES (9900001, 9900001, '01', '2024-06-12 14:37:53', 1, '2024-07-12');

-- The details check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9715, 'Detalhe da Conciliação', 'frmConcil_Det'),
               (9716, 'Listagem da Conciliação', 'frmConcilConsGrid')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
