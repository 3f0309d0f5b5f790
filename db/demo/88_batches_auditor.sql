-- Batches and audits that show what the batch inquiry and the auditor can show.
-- Batches of 28/06/2024 (tolerance of entry 12: 1): ALFA CARD at LOJA CENTRO stays outside it,
-- OMEGA PBM at LOJA SHOPPING differs by 0,50 (within it), GAMA DEBITO at LOJA SHOPPING has no
-- store total; BETA CARD at LOJA CENTRO by capture type 02 has no administrator total already.
UPDATE cnc_concil_lote SET CLOTE_VALOR_LOJA = CLOTE_VALOR_LOJA + 0.50
 WHERE Adm_Codigo_Admin = '06' AND Loj_Numero_Loja = 102 AND CLOTE_TIPO_CAPTURA = '01'
   AND CONC_DATA_LOTE = '2024-06-28';
UPDATE cnc_concil_lote SET CLOTE_VALOR_LOJA = NULL
 WHERE Adm_Codigo_Admin = '03' AND Loj_Numero_Loja = 102 AND CLOTE_TIPO_CAPTURA = '01'
   AND CONC_DATA_LOTE = '2024-06-28';

-- Discards of the approved sale 103753 of DELTA DEBITO (25/06/2024 12:28:47, still pending on
-- MV, so the transaction audit lists it): two logged with the day after the sale (the date
-- alone), as the processors write them, which the auditor finds, and one with the sale's own
-- day, which it does not.
INSERT INTO cnc_desc_concil (AProc_Identidade, DConc_Sequencial, DConc_Data_Ocorrencia, DConc_Ocorrencia,
                             conc_nsu_admin, Conc_Data_Transacao, Adm_Codigo_Admin, Loj_Numero_Loja_Concil,
                             prod_codigo, CSint_Valor_Tef, CSint_Status_Tef, CSint_Tipo_Captura)
SELECT p.AProc_Identidade, v.seq, v.ocorreu, v.texto, 103753, v.data, '04', 202, 'CE', 57.30, 'C', '01'
  FROM (SELECT min(AProc_Identidade) AS AProc_Identidade FROM cnc_arquivos_processados
         WHERE Loj_Numero_Loja = 202 AND AProc_Data_Movimento >= '2024-06-26') p
 CROSS JOIN (VALUES (9901, timestamp '2024-06-26 06:10:05', 'Transação duplicada no arquivo', timestamp '2024-06-26 00:00:00'),
                    (9902, timestamp '2024-06-26 06:10:07', 'Valor divergente do informado pela administradora',
                     timestamp '2024-06-26 00:00:00'),
                    (9903, timestamp '2024-06-25 23:50:00', 'Registro sem NSU TEF', timestamp '2024-06-25 00:00:00'))
       v(seq, ocorreu, texto, data)
 WHERE p.AProc_Identidade IS NOT NULL;
-- The file they were logged under counts them and has its status "with discards".
UPDATE cnc_arquivos_processados f
   SET AProc_Qtd_Registros_Descart = AProc_Qtd_Registros_Descart + 3,
       Aproc_Ind_Status = CASE WHEN Aproc_Ind_Status = 0 THEN 1 ELSE Aproc_Ind_Status END
 WHERE f.AProc_Identidade IN (SELECT AProc_Identidade FROM cnc_desc_concil WHERE DConc_Sequencial IN (9901, 9902, 9903)
                                 AND conc_nsu_admin = 103753);

-- The windows these inquiries open check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9750, 'Listagem dos Lotes de Transações', 'frmConcilConsLoteGrid'),
               (9751, 'Detalhe do Lote de Transações', 'frmLote_Det'),
               (9752, 'Resultado do Auditor', 'frmAuditor_Det')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
