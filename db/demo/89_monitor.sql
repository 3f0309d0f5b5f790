-- The processing monitor over the last 30 days of the demo (31/05/2024 to 30/06/2024):
-- files expected every day from TE (three stores), V1 and F1 (the chain's head office, store 100,
-- where the administrators' files land); most of them received, in every status 1 to 6, some
-- never received; bank statements received without being expected;
-- one file received on 30/06 at 14:35 (inside the period's last day) and one matched file whose
-- forecast receipt is 01/07 (after the period); occurrences 7 to 11 on some files; the daily
-- events of every received file. A received file past its arrival points at the processing of
-- the same origin, store and movement day, so the monitor's Log opens the file of its row.

INSERT INTO cnc_tipo_arquivo (TARQ_ID_TIPO_ARQUIVO, Or_Codigo, TARQ_IDENTIFICACAO) VALUES
    (1, 'TE', 'TEF diário'), (2, 'PD', 'Movimento PDV'), (3, 'V1', 'Vendas'), (4, 'V1', 'Vendas resumo'),
    (5, 'F1', 'Financeiro'), (6, 'V2', 'Vendas'), (7, 'F2', 'Financeiro'), (8, 'B3', 'Extrato');

-- Expected: one a day per origin and store.
INSERT INTO cnc_arquivo_previsto (ARQP_ID_ARQUIVO_PREVISTO, Or_Codigo, Loj_Numero_Loja, TARQ_ID_TIPO_ARQUIVO,
        ARQP_DATA_RECEBIMENTO, ARQP_DATA_MOVIMENTO)
OVERRIDING SYSTEM VALUE
SELECT 9100000 + row_number() OVER (ORDER BY d, o.ord), o.cod, o.loja, o.tipo, d, d - interval '1 day'
  FROM generate_series(date '2024-05-31', date '2024-06-30', interval '1 day') d
 CROSS JOIN (VALUES (1, 'TE', 101, 1), (2, 'TE', 102, 1), (3, 'TE', 103, 1), (4, 'V1', 100, 3),
                    (5, 'F1', 100, 5)) o(ord, cod, loja, tipo);

-- The processing of a file: the last one of its origin, store and movement day.
CREATE TEMP TABLE proc_do_dia AS
SELECT Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento::date AS dia, max(AProc_Identidade) AS AProc_Identidade
  FROM cnc_arquivos_processados GROUP BY 1, 2, 3;

-- Received: every expected file but each seventh, in a status taken from a cycle.

INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, Loj_Numero_Loja,
        TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, ARQR_DATA_RECEBIMENTO, ARQR_DATA_INCLUSAO,
        ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO, ARQP_ID_ARQUIVO_PREVISTO)
OVERRIDING SYSTEM VALUE
SELECT 9200000 + k,
       CASE WHEN (ARRAY[4, 4, 2, 1, 4, 6, 4, 4, 4, 5, 4, 3, 4, 6])[k % 14 + 1] > 1 THEN
           (SELECT x.AProc_Identidade FROM proc_do_dia x WHERE x.Or_Codigo = p.Or_Codigo
               AND x.Loj_Numero_Loja = p.Loj_Numero_Loja AND x.dia = p.ARQP_DATA_MOVIMENTO::date) END,
       p.Or_Codigo, p.Loj_Numero_Loja, p.TARQ_ID_TIPO_ARQUIVO,
       p.Or_Codigo || '_L' || p.Loj_Numero_Loja || '_' || to_char(p.ARQP_DATA_MOVIMENTO, 'YYYYMMDD') || '.TXT',
       (ARRAY[4, 4, 2, 1, 4, 6, 4, 4, 4, 5, 4, 3, 4, 6])[k % 14 + 1],
       p.ARQP_DATA_RECEBIMENTO, p.ARQP_DATA_RECEBIMENTO + interval '5 hours' + (k % 50) * interval '1 minute',
       p.ARQP_DATA_MOVIMENTO, p.ARQP_DATA_MOVIMENTO + interval '23 hours', p.ARQP_ID_ARQUIVO_PREVISTO
  FROM (SELECT *, (ARQP_ID_ARQUIVO_PREVISTO - 9100000)::integer AS k FROM cnc_arquivo_previsto
         WHERE ARQP_ID_ARQUIVO_PREVISTO BETWEEN 9100001 AND 9199999) p
 WHERE p.k % 7 <> 0;

-- Bank statements nobody expects, every third day, each with the last statement the bank sent
-- by the day before (a bank sends none on the days it does not pay).
INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, Loj_Numero_Loja,
        TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, ARQR_DATA_RECEBIMENTO, ARQR_DATA_INCLUSAO,
        ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO, ARQP_ID_ARQUIVO_PREVISTO)
OVERRIDING SYSTEM VALUE
SELECT 9300000 + i, b.AProc_Identidade,
       'B3', 100, 8, 'EXTRATO_341_' || to_char(d, 'YYYYMMDD') || '.RET', (ARRAY[4, 6, 5])[i % 3 + 1],
       d, d + interval '7 hours', coalesce(b.dia, d - 1), d - interval '2 hours', NULL
  FROM generate_series(0, 10) i, LATERAL (SELECT date '2024-05-31' + 3 * i AS d) x,
       LATERAL (SELECT max(dia) AS dia, (array_agg(AProc_Identidade ORDER BY dia DESC))[1] AS AProc_Identidade
                  FROM proc_do_dia WHERE Or_Codigo = 'B3' AND Loj_Numero_Loja = 100 AND dia < d) b;

-- The period's edges: a matched file received on its last day at 14:35, and a matched file
-- whose forecast receipt is the day after.
INSERT INTO cnc_arquivo_previsto (ARQP_ID_ARQUIVO_PREVISTO, Or_Codigo, Loj_Numero_Loja, TARQ_ID_TIPO_ARQUIVO,
        ARQP_DATA_RECEBIMENTO, ARQP_DATA_MOVIMENTO)
OVERRIDING SYSTEM VALUE VALUES
    (9190001, 'V2', 100, 6, '2024-06-30', '2024-06-29'),
    (9190002, 'F2', 100, 7, '2024-07-01', '2024-06-30');
INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, Loj_Numero_Loja,
        TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, ARQR_DATA_RECEBIMENTO, ARQR_DATA_INCLUSAO,
        ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO, ARQP_ID_ARQUIVO_PREVISTO)
OVERRIDING SYSTEM VALUE VALUES
    (9390001, (SELECT AProc_Identidade FROM proc_do_dia WHERE Or_Codigo = 'V2' AND Loj_Numero_Loja = 100
                AND dia = '2024-06-29'), 'V2', 100, 6, 'V2_L100_20240629_TARDE.TXT', 4, '2024-06-30 14:35:00',
     '2024-06-30 14:40:00', '2024-06-29', '2024-06-30 13:10:00', 9190001),
    (9390002, NULL, 'F2', 100, 7, 'F2_L100_20240630_ANTECIPADO.TXT', 1, '2024-07-01 00:00:00',
     '2024-06-30 18:05:00', '2024-06-30', '2024-06-30 17:50:00', 9190002);

-- The events of every received file: its arrival, its processing and its status; then the
-- occurrences of the files that had them.
INSERT INTO cnc_evento_diario (ARQR_ID_ARQUIVO_RECEBIDO, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO)
SELECT r.ARQR_ID_ARQUIVO_RECEBIDO, e.eve, r.ARQR_DATA_INCLUSAO + e.minutos * interval '1 minute', 'Status'
  FROM cnc_arquivo_recebido r
 CROSS JOIN LATERAL (VALUES (1, 0, 1), (2, 2, 2), (r.ARQR_STATUS_PROCESSAMENTO, 9, 3)) e(eve, minutos, desde)
 WHERE r.ARQR_STATUS_PROCESSAMENTO >= e.desde;

INSERT INTO cnc_evento_diario (ARQR_ID_ARQUIVO_RECEBIDO, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO)
SELECT r.ARQR_ID_ARQUIVO_RECEBIDO, o.eve, r.ARQR_DATA_INCLUSAO + interval '8 minutes', 'Ocorrência'
  FROM cnc_arquivo_recebido r
 CROSS JOIN LATERAL (VALUES (7 + r.ARQR_ID_ARQUIVO_RECEBIDO % 5), (7 + (r.ARQR_ID_ARQUIVO_RECEBIDO + 2) % 5)) o(eve)
 WHERE r.ARQR_STATUS_PROCESSAMENTO IN (5, 6)
   AND (o.eve = 7 + r.ARQR_ID_ARQUIVO_RECEBIDO % 5 OR r.ARQR_ID_ARQUIVO_RECEBIDO % 2 = 0);

DROP TABLE proc_do_dia;
