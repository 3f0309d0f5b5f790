-- Receipts the receipts inquiry needs beyond the generated ones, all of administrator 01 on
-- 27/06/2024: the head store of the south hierarchy (100) credited through two banks, paying
-- the forecasts of the stores below it; the bank-237 side comes from moving store 105's
-- forecasts and credit of that day to bank 237. The 341 receipt was reconciled by hand
-- (twice for MB, once for MF); neither came from a bank file.

UPDATE cnc_previsao_recebimento SET PRec_Banco = 237
 WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 105 AND PRec_Data_Pag_Real = DATE '2024-06-27';
UPDATE cnc_recebimento SET Rec_Banco = 237
 WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 105 AND Rec_Data_Pag = DATE '2024-06-27';

INSERT INTO cnc_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Agencia,
       Rec_Conta_Corrente, Rec_Valor_Credito, Rec_Info_Recebimento, Rec_Concil_Bancaria, Rec_AProc_Origem_Banco)
SELECT '01', v.loja, DATE '2024-06-27', v.banco, v.agencia, v.conta,
       coalesce((SELECT sum(p.PRec_Valor_Credito) FROM cnc_previsao_recebimento p
                  WHERE p.Adm_Codigo_Admin = '01' AND p.PRec_Data_Pag_Real = DATE '2024-06-27'
                    AND p.PRec_Banco = v.banco
                    AND p.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(v.loja))), 0) + v.diferenca,
       v.info, v.status, NULL
  FROM (VALUES (100, 341, '0100', '10000-1', 0.00, 'CRED 01 CC MATRIZ SUL 27062024 ITAU', 'CM'),
               (100, 237, '0237', '10000-9', -2.50, 'CRED 01 CC MATRIZ SUL 27062024 BRADESCO', '  '))
       v(loja, banco, agencia, conta, diferenca, info, status)
ON CONFLICT DO NOTHING;

WITH novos AS (
    INSERT INTO cnc_concil_manual (TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo, CMan_Status_Conciliacao,
                                   Usuario_Incl, data_hora_incl)
    SELECT v.tipo, v.descricao, (SELECT min(just_codigo) FROM cnc_justificativa) + v.just, 'CM', v.usuario, v.quando
      FROM (VALUES ('MB', 'Crédito da matriz conferido com o extrato', 0, 'ANALISTA1', TIMESTAMP '2024-06-28 09:10:00'),
                   ('MF', 'Previsões da matriz conferidas', 1, 'ANALISTA1', TIMESTAMP '2024-06-28 09:20:00'),
                   ('MB', 'Crédito da matriz revisto pelo supervisor', 2, 'SUPERVISOR', TIMESTAMP '2024-06-28 16:45:00'))
           v(tipo, descricao, just, usuario, quando)
    RETURNING cman_id_conciliacao
)
INSERT INTO cnc_concil_manual_rec (cman_id_conciliacao, Adm_Codigo_Admin, Rec_Data_Pag, Loj_Numero_Loja)
SELECT cman_id_conciliacao, '01', DATE '2024-06-27', 100 FROM novos;

-- The receipt windows check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9727, 'Detalhe do Recebimento', 'frmRec_Det'),
               (9728, 'Listagem de Previsões do Recebimento', 'frmRecConsGrid')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
