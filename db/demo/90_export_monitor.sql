-- The exports of the last 30 days of the demo: three a day, of the output files in turn, each
-- scheduled in the morning; the older ones exported (some with errors, one not completed), the
-- last ones waiting or running; the events each export program recorded.
INSERT INTO cnc_janela_exportacao (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ARGUMENTOS, JEXP_ORDEM, EVE_ID_EVENTO,
        DATA_EXPORT, Usuario_Incl)
OVERRIDING SYSTEM VALUE
SELECT 100 + k, (ARRAY['CONTABIL', 'CONTABIL_NE', 'ANTECIPACAO', 'SAP'])[k % 4 + 1],
       ' -a 1 -g 1 -u ADMIN -s Zel -o ' || (k % 17 + 1) || ' -d ' || to_char(dia - 1, 'DD/MM/YYYY') ||
       ' -e ' || to_char(dia - 1, 'DD/MM/YYYY') || ' -f 0 -j 0',
       k % 3 + 1,
       CASE WHEN dia = zel_hoje() AND k % 3 = 2 THEN 1
            WHEN dia = zel_hoje() AND k % 3 = 1 THEN 2
            WHEN k % 11 = 0 THEN 4
            WHEN k = 37 THEN 5
            ELSE 3 END,
       dia + time '06:00' + (k % 3) * interval '2 hours 15 minutes', 'ADMIN'
  FROM (SELECT d::date AS dia, (row_number() OVER (ORDER BY d, n))::integer AS k
          FROM generate_series(zel_hoje() - 29, zel_hoje(), interval '1 day') d
         CROSS JOIN generate_series(0, 2) n) x;

-- Every export was scheduled; those that started ran; those that ended say how.
INSERT INTO cnc_evento_diario_exp (SEQ_EXP, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO)
SELECT j.SEQ_EXP, 1, j.DATA_EXPORT, 'Agendamento' FROM cnc_janela_exportacao j
UNION ALL
SELECT j.SEQ_EXP, 2, j.DATA_EXPORT + interval '5 minutes', 'Início da exportação'
  FROM cnc_janela_exportacao j WHERE j.EVE_ID_EVENTO > 1
UNION ALL
SELECT j.SEQ_EXP, j.EVE_ID_EVENTO, j.DATA_EXPORT + interval '17 minutes',
       CASE j.EVE_ID_EVENTO WHEN 3 THEN 'Fim da exportação' WHEN 4 THEN 'Registros rejeitados'
            ELSE 'Arquivo de saída não gravado' END
  FROM cnc_janela_exportacao j WHERE j.EVE_ID_EVENTO > 2;
