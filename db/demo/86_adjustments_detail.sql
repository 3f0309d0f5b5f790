-- Chargebacks that show each rule of the automatic reconciliation of adjustments, and the rows
-- the adjustment detail shows beyond the generated movement (ALFA CARD, store 101, June 2024):
--  9902001  future event reconciled by hand as "CB": its two pending chargebacks (MF of two
--           blanks and Null) join that reconciliation; a third one, already "CM", stays;
--  9902002  reconciled by hand as "CB", but its future event has been "DL" since: left alone;
--  9902003  reconciled under id 0: left alone;
--  9902004  no manual reconciliation of its future event: left alone.
-- CB9902005 was exported in two files; CB9902006 has a letter and an MF manual reconciliation.

INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Conc_NSU_Admin_Alt,
        Loj_Numero_Loja, Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef,
        CSint_NSU_tef, CSint_Codigo_Autorizacao, CSint_Info_Transacao, CSint_Status_Tef, CSint_Status_Adm,
        CSint_Tipo_Captura, CSint_Codigo_Resposta, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Contabil,
        CSint_Data_Prev_Pag, CONC_DATA_LOTE, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ,
        CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_AProc_Origem_Vendas,
        CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV, CDet_NSU_Terminal, CDet_Numero_Cupom, CDet_Valor_Nominal)
SELECT v.nsu, '01', v.data::timestamp, 'TID00' || v.nsu, 101, 'CC', v.valor, v.valor, v.valor,
       '79' || right(v.nsu::text, 4), 'B' || right(v.nsu::text, 5), '5500000000' || right(v.nsu::text, 6), 'C', 'C',
       '01', '00', '01', 1, '2024-06-11', '2024-07-10', '2024-06-10', '00', '00', '00', v.ef, '00', 9900001,
       'RV' || v.nsu, '2024-06-11', '2024-07-10', 'T' || right(v.nsu::text, 4), 'C' || right(v.nsu::text, 4), v.valor
FROM (VALUES
    (9902001, '2024-06-10 10:15:00', 120.00, 'CB'),
    (9902002, '2024-06-10 11:20:00', 75.50, 'DL'),
    (9902003, '2024-06-10 12:05:30', 64.00, 'CB'),
    (9902004, '2024-06-10 14:40:00', 99.90, '  ')
) v(nsu, data, valor, ef)
ON CONFLICT DO NOTHING;

-- The manual reconciliations of the future events, each with its item.
DO $$
DECLARE
    v record;
    v_id integer;
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_concil_manual_trans WHERE conc_nsu_admin BETWEEN 9902001 AND 9902004) THEN
        RETURN;
    END IF;
    FOR v IN SELECT * FROM (VALUES (9902001, '2024-06-10 10:15:00', NULL::integer),
                                   (9902002, '2024-06-10 11:20:00', NULL),
                                   (9902003, '2024-06-10 12:05:30', 0)) x(nsu, data, id)
    LOOP
        INSERT INTO cnc_concil_manual (cman_id_conciliacao, TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo,
                CMan_Status_Conciliacao, Usuario_Incl, data_hora_incl)
        VALUES (coalesce(v.id, nextval(pg_get_serial_sequence('cnc_concil_manual', 'cman_id_conciliacao'))::integer),
                'EF', 'Chargeback confirmado pela administradora', 3, 'CB', 'ADMIN', '2024-06-20 09:00:00')
        RETURNING cman_id_conciliacao INTO v_id;
        INSERT INTO cnc_concil_manual_trans (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
        VALUES (v_id, v.nsu, '01', v.data::timestamp);
    END LOOP;
END $$;

INSERT INTO cnc_ajustes (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja,
        Aj_Identificador, Aj_Valor_Ajuste, Aj_Valor_Cred, Aj_Valor_Deb, Aj_RV_Original, Aj_Num_Cartao,
        Aj_Numero_Cupom, AJ_CODIGO_AUTORIZACAO, Aj_Data_Carta, Aj_Mes_Referencia, Aj_Num_Referencia,
        Aj_Flag_Exportado, Aj_Conc_Admin_Mov_Financ, TA_Codigo, Mot_Codigo, Prod_Codigo, conc_nsu_admin,
        Conc_Data_Transacao, AJ_Rv_Unico_Venda, AJ_Rv_Unico_Origem_Ajuste)
SELECT '01', 'CB0620', '2024-06-20', '2024-07-01', 101, v.ident, -v.valor, 0.00, v.valor, 'RV' || v.nsu,
       '5500000000' || right(v.nsu::text, 6), 'C' || right(v.nsu::text, 4), 'B' || right(v.nsu::text, 5),
       v.carta::date, v.mes, v.ref, v.exportado, v.mf, 'CB', 'CB01', 'CC', v.nsu, v.data::timestamp,
       '01RV' || v.nsu, '01CB0620'
FROM (VALUES
    ('CB9902001A', 9902001, '2024-06-10 10:15:00', 60.00, '  ', NULL, NULL, NULL, NULL::integer),
    ('CB9902001B', 9902001, '2024-06-10 10:15:00', 60.00, NULL, NULL, NULL, NULL, NULL),
    ('CB9902001C', 9902001, '2024-06-10 10:15:00', 10.00, 'CM', NULL, NULL, NULL, NULL),
    ('CB9902002', 9902002, '2024-06-10 11:20:00', 75.50, '  ', NULL, NULL, NULL, NULL),
    ('CB9902003', 9902003, '2024-06-10 12:05:30', 64.00, '  ', NULL, NULL, NULL, NULL),
    ('CB9902004', 9902004, '2024-06-10 14:40:00', 99.90, '  ', NULL, NULL, NULL, NULL),
    ('CB9902005', 9902004, '2024-06-10 14:40:00', 15.00, 'CB', NULL, NULL, NULL, 3),
    ('CB9902006', 9902004, '2024-06-10 14:40:00', 20.00, 'CM', '2024-06-18', '06/2024', 'CARTA-2024-0618', NULL)
) v(ident, nsu, data, valor, mf, carta, mes, ref, exportado)
ON CONFLICT DO NOTHING;

-- CB9902005 went out in the accounting file and in the SAP file.
INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
        AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, AExp_Flag_Resposta, Usu_Nome_Usuario,
        AExp_Numero_Registros, AExp_Total_Documentos, AExp_Total_Valor) VALUES
    ('CONTABIL', 9921, 'CONTABIL_9921.TXT', '2024-06-21 07:30', '2024-06-20', '2024-06-20', 'OK', 'ADMIN', 1, 1, 15.00),
    ('SAP', 9922, 'SAP_9922.TXT', '2024-06-22 07:30', '2024-06-20', '2024-06-20', 'OK', 'ADMIN', 1, 1, 15.00)
ON CONFLICT DO NOTHING;
INSERT INTO cnc_arquivos_exportados_ajustes (ArqS_Nome_Exportacao, AExp_Sequencial, Adm_Codigo_Admin, Aj_Numero_RV,
        Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador) VALUES
    ('CONTABIL', 9921, '01', 'CB0620', '2024-06-20', '2024-07-01', 101, 'CB9902005'),
    ('SAP', 9922, '01', 'CB0620', '2024-06-20', '2024-07-01', 101, 'CB9902005')
ON CONFLICT DO NOTHING;

-- CB9902006 reconciled by hand in MF.
DO $$
DECLARE
    v_id integer;
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_concil_manual_ajustes WHERE Aj_Identificador = 'CB9902006') THEN
        RETURN;
    END IF;
    INSERT INTO cnc_concil_manual (TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo, CMan_Status_Conciliacao,
            Usuario_Incl, data_hora_incl)
    VALUES ('MF', 'Carta da administradora confirma o débito', 3, 'CM', 'ADMIN', '2024-06-25 15:10:00')
    RETURNING cman_id_conciliacao INTO v_id;
    INSERT INTO cnc_concil_manual_ajustes (cman_id_conciliacao, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste,
            PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador)
    VALUES (v_id, '01', 'CB0620', '2024-06-20', '2024-07-01', 101, 'CB9902006');
END $$;

-- The detail checks itself against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9751, 'Detalhe do Ajuste', 'frmAjustes_Det')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
