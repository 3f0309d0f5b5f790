-- Anticipation exports over June 2024 for the administrators '03' and '05': every few days an
-- export of the output file ANTECIPACAO ("Ant_BBCiti_ZEL01.exe") with the latest sales of
-- those administrators.
INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
        AExp_Data_Lancamento, AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, AExp_Flag_Resposta, Usu_Nome_Usuario)
SELECT 'ANTECIPACAO', 9920 + k, 'ANTECIPACAO_' || (9920 + k) || '.TXT',
       timestamp '2024-06-03 09:00' + (k * 4 || ' days')::interval + (k % 2 || ' hours')::interval,
       date '2024-06-03' + k * 4, date '2024-06-03' + k * 4, date '2024-06-03' + k * 4, 'OK', 'ADMIN'
  FROM generate_series(0, 6) AS k;
-- Two exports on one day.
INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
        AExp_Data_Lancamento, AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, AExp_Flag_Resposta, Usu_Nome_Usuario)
VALUES ('ANTECIPACAO', 9930, 'ANTECIPACAO_9930.TXT', '2024-06-11 16:30', '2024-06-11', '2024-06-11', '2024-06-11', 'OK', 'ADMIN');

INSERT INTO cnc_arquivos_exportados_trans (ArqS_Nome_Exportacao, AExp_Sequencial, conc_nsu_admin, Adm_Codigo_Admin,
        Conc_Data_Transacao)
SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao
  FROM cnc_arquivos_exportados e
 CROSS JOIN (VALUES ('03'), ('05')) a(adm)
 CROSS JOIN LATERAL (SELECT * FROM cnc_concil_transacao t
                      WHERE t.Adm_Codigo_Admin = a.adm AND t.Conc_Data_Transacao < e.AExp_Data_Exportacao
                      ORDER BY t.Conc_Data_Transacao DESC, t.conc_nsu_admin LIMIT 5) t
 WHERE e.ArqS_Nome_Exportacao = 'ANTECIPACAO' AND e.AExp_Sequencial BETWEEN 9920 AND 9930
ON CONFLICT DO NOTHING;

-- The sales of these exports carry the flag of the output file's exporter.
UPDATE cnc_concil_transacao t
   SET CSint_Flag_Exportado = coalesce(t.CSint_Flag_Exportado, 0) | (1::bigint << s.ArqS_Num_Exportador)
  FROM cnc_arquivos_saida s
 WHERE s.ArqS_Nome_Exportacao = 'ANTECIPACAO'
   AND EXISTS (SELECT 1 FROM cnc_arquivos_exportados_trans x
                WHERE x.ArqS_Nome_Exportacao = 'ANTECIPACAO' AND x.AExp_Sequencial BETWEEN 9920 AND 9930
                  AND (x.conc_nsu_admin, x.Adm_Codigo_Admin, x.Conc_Data_Transacao)
                    = (t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao));
