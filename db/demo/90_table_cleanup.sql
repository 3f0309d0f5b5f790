-- Two cleanups: the daily one of the reconciliation movement (three tables, one of them
-- inactive) and the weekly one of the logs (two tables). Runs of the last four weeks at their
-- times of day: the daily one every night at 02:10, the weekly one on Sundays at 03:30; the run
-- of 20/06 failed with its message; the other runs say nothing (Null message).
INSERT INTO LIMPEZA_BASE (ID_LIMPEZA, DESCRICAO_LIMPEZA) VALUES
    (1, 'Movimento conciliado'), (2, 'Logs e ocorrências');

INSERT INTO TABELA_LIMPEZA (ID_LIMPEZA, SEQ, IND_ATIVO, TIPO, OBJETO, INDICE, FILTRO, QTD_MAX_REG, QTD_DIAS_MANTER) VALUES
    (1, 1, 'S', 'T', 'CNC_CONCIL_TRANSACAO', 'CNC_CTRANS_DATA_IX', 'CSINT_CONC_ADMIN_MOV_VENDAS IN (''00'',''CM'')', 5000, 730),
    (1, 2, 'S', 'T', 'CNC_CONCIL_PARCELAS', NULL, NULL, 5000, 730),
    (1, 3, 'N', 'H', 'CNC_ARQUIVOS_EXPORTADOS_TRANS', NULL, NULL, 10000, 365),
    (2, 1, 'S', 'T', 'CNC_ERROS_GENERIC', NULL, NULL, 20000, 90),
    (2, 2, 'S', 'T', 'CNC_DESC_CONCIL', NULL, 'DCONC_STATUS = ''D''', 20000, 180);

INSERT INTO LOG_LIMPEZA (SEQ_LOG, ID_LIMPEZA, INICIO_EXEC, FIM_EXEC, STATUS, MENSAGEM)
SELECT row_number() OVER (ORDER BY inicio), id, inicio,
       inicio + CASE WHEN id = 1 THEN interval '14 minutes 37 seconds' ELSE interval '41 minutes 5 seconds' END,
       CASE WHEN inicio::date = date '2024-06-20' THEN 'E' ELSE 'S' END,
       CASE WHEN inicio::date = date '2024-06-20'
            THEN 'Tempo de bloqueio excedido na tabela CNC_CONCIL_PARCELAS' END
  FROM (SELECT 1 AS id, d + time '02:10:05' AS inicio FROM generate_series(zel_hoje() - 27, zel_hoje(), interval '1 day') d
        UNION ALL
        SELECT 2, d + time '03:30:12' FROM generate_series(zel_hoje() - 27, zel_hoje(), interval '1 day') d
         WHERE extract(isodow FROM d) = 7) r;

-- Each active table of a run: the purged span ends the days it keeps before the run.
INSERT INTO LOG_LIMPEZA_TABELA (SEQ_LOG, ID_LIMPEZA, SEQ, INICIO_EXEC, FIM_EXEC, INICIO_DELETED, FIM_DELETED,
        QTD_REG_DELETED, STATUS, MENSAGEM)
SELECT l.SEQ_LOG, t.ID_LIMPEZA, t.SEQ, l.INICIO_EXEC + (t.SEQ - 1) * interval '6 minutes',
       l.INICIO_EXEC + t.SEQ * interval '6 minutes' - interval '13 seconds',
       l.INICIO_EXEC::date - t.QTD_DIAS_MANTER - 1, l.INICIO_EXEC::date - t.QTD_DIAS_MANTER - interval '1 second',
       CASE WHEN l.STATUS = 'E' AND t.SEQ = 2 THEN 0 ELSE 120 + (l.SEQ_LOG * 37 + t.SEQ * 11) % 900 END,
       CASE WHEN l.STATUS = 'E' AND t.SEQ = 2 THEN 'E' ELSE 'S' END,
       CASE WHEN l.STATUS = 'E' AND t.SEQ = 2 THEN l.MENSAGEM END
  FROM LOG_LIMPEZA l JOIN TABELA_LIMPEZA t ON t.ID_LIMPEZA = l.ID_LIMPEZA AND t.IND_ATIVO = 'S';

-- The trace: each table's selection and deletion.
INSERT INTO TRACE_LIMPEZA (SEQ_LOG, ID_LIMPEZA, SEQ, INICIO, FIM, FUNCAO, MENSAGEM)
SELECT t.SEQ_LOG, t.ID_LIMPEZA, t.SEQ, t.INICIO_EXEC + f.desloc, t.INICIO_EXEC + f.desloc + interval '2 minutes',
       f.funcao, CASE WHEN f.funcao = 'EXCLUSAO' AND t.STATUS = 'E' THEN t.MENSAGEM
                      WHEN f.funcao = 'SELECAO' THEN t.QTD_REG_DELETED || ' registros selecionados' END
  FROM LOG_LIMPEZA_TABELA t
 CROSS JOIN (VALUES ('SELECAO', interval '0 seconds'), ('EXCLUSAO', interval '2 minutes 30 seconds')) f(funcao, desloc);
