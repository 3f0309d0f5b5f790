-- Two sales of today found divergent by hand, one on the rate and one on the payment date, by a
-- user whose name holds an apostrophe: the analytic inquiry finds them with its defaults.
INSERT INTO cnc_concil_manual (cman_id_conciliacao, TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo,
        CMan_Status_Conciliacao, Usuario_Incl, data_hora_incl, cman_status_dv)
OVERRIDING SYSTEM VALUE VALUES
    (9900201, 'MV', 'Taxa cobrada acima do contrato', 5, 'DV', 'D''AVILA', '2024-06-30 10:15', 'TX'),
    (9900202, 'MV', 'Pagamento previsto fora do prazo', 3, 'DV', 'ANALISTA2', '2024-06-30 11:40', 'VE');
INSERT INTO cnc_concil_manual_trans (cman_id_conciliacao, conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
SELECT v.id, t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao
  FROM (VALUES (9900201, 101471::bigint), (9900202, 101474::bigint)) v(id, nsu)
  JOIN cnc_concil_transacao t ON t.conc_nsu_admin = v.nsu AND t.Adm_Codigo_Admin = '06';
UPDATE cnc_concil_transacao t SET CSint_Conc_Admin_Mov_Vendas = 'DV',
       CSint_Status_DV_Taxa = CASE WHEN t.conc_nsu_admin = 101471 THEN 'X' ELSE t.CSint_Status_DV_Taxa END,
       CSint_Status_DV_Pag = CASE WHEN t.conc_nsu_admin = 101474 THEN 'X' ELSE t.CSint_Status_DV_Pag END
 WHERE t.Adm_Codigo_Admin = '06' AND t.conc_nsu_admin IN (101471, 101474);
SELECT setval(pg_get_serial_sequence('cnc_concil_manual', 'cman_id_conciliacao'),
              coalesce((SELECT max(cman_id_conciliacao) FROM cnc_concil_manual), 0) + 1, false);

-- The list and the detail check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9751, 'Listagem - Conciliação Manual', 'frmConsConcilManualGrid'),
               (9752, 'Visualizar - Conciliação Manual', 'frmConcilManual_Det')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
