-- The simulation of an assignment of receivables, dated from the day the demo is loaded
-- (the stand-in's today): provisions of three administrators and the two top stores over the
-- next 90 days, some falling due together with others of their pair; a pending proposal with
-- its items and linked provisions; a CDI table of that day that covers them; the bank holidays
-- of the period and 5 days for assignment.

UPDATE cnc_configuracao SET Valor_Config = '5' WHERE Tipo_Config = 46;

INSERT INTO cnc_feriado_bancario (Fer_Data_Feriado, Fer_Descricao, Usuario_Altr, Data_Hora_Altr)
SELECT zel_hoje() + d, 'Feriado bancário ' || to_char(zel_hoje() + d, 'DD/MM'), 'ADMIN', zel_agora()
FROM unnest(ARRAY[17, 46, 73]) d
WHERE extract(isodow FROM zel_hoje() + d) < 6
ON CONFLICT (Fer_Data_Feriado) DO NOTHING;

INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis, Usuario_Altr,
                                Data_Hora_Altr)
SELECT zel_hoje(), p, round((10.40 + p / 360.0 * 0.35)::numeric, 4), round((10.65 + p / 360.0 * 0.35)::numeric, 4),
       'ADMIN', zel_agora()
FROM generate_series(30, 120, 30) p
ON CONFLICT (Data_Referencia, Prazo_Dias) DO NOTHING;

-- GAMA DEBITO's own summaries (ROs of the administrator that group no sale) due every ninth
-- day at both top stores, and the provisions they give.
INSERT INTO cnc_previsao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
                                      prod_codigo, PRec_Valor_Bruto, PRec_Valor_Comissao, PRec_Valor_Liquido,
                                      PRec_Valor_Ajustado, PRec_Valor_Previsto)
SELECT '03', l, 'SIM' || l || lpad(d::text, 3, '0') || 'B', zel_hoje(), zel_hoje() + d, 'CE', b, round(b * 0.02, 2),
       b - round(b * 0.02, 2), b - round(b * 0.02, 2), b - round(b * 0.02, 2)
FROM unnest(ARRAY[100, 200]) l
CROSS JOIN generate_series(6, 90, 9) d
CROSS JOIN LATERAL (SELECT round((1800 + ((d * 37 + l) % 900) * 13.37)::numeric, 2) AS b) v
ON CONFLICT DO NOTHING;

INSERT INTO cnc_provisao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, data_vencimento, valor_liquido)
SELECT f.Adm_Codigo_Admin, f.Loj_Numero_Loja, f.PRec_Data_Pag, f.PRec_Valor_Liquido
FROM cnc_previsao_recebimento f
WHERE f.Adm_Codigo_Admin = '03' AND f.PRec_Numero_RO LIKE 'SIM%B' AND f.PRec_Data_RO = zel_hoje()
  AND NOT EXISTS (SELECT 1 FROM cnc_provisao_recebimento p
                  WHERE (p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.data_vencimento)
                      = (f.Adm_Codigo_Admin, f.Loj_Numero_Loja, f.PRec_Data_Pag));

-- Every fourth free provision of the next 90 days falls due together with a second one of its
-- pair, every twelfth with two more: the day's net is split, its sum unchanged.
CREATE TEMP TABLE zel_divide AS
SELECT p.PROV_SEQUENCIAL, p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.data_vencimento, p.valor_liquido,
       CASE WHEN n % 12 = 0 THEN 3 ELSE 2 END AS partes
FROM (SELECT p.*, row_number() OVER (ORDER BY p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.data_vencimento) AS n
      FROM cnc_provisao_recebimento p
      WHERE p.Nsu_Proposta IS NULL AND p.data_vencimento BETWEEN zel_hoje() + 1 AND zel_hoje() + 90
        AND p.Loj_Numero_Loja IN (100, 200) AND p.Adm_Codigo_Admin IN ('01', '02', '03')) p
WHERE n % 4 = 0;

INSERT INTO cnc_provisao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, data_vencimento, valor_liquido)
SELECT d.Adm_Codigo_Admin, d.Loj_Numero_Loja, d.data_vencimento, round(d.valor_liquido / (d.partes + 1), 2)
FROM zel_divide d
CROSS JOIN generate_series(1, 3) k
WHERE k <= d.partes - 1;

UPDATE cnc_provisao_recebimento p
SET valor_liquido = d.valor_liquido - (d.partes - 1) * round(d.valor_liquido / (d.partes + 1), 2)
FROM zel_divide d
WHERE p.PROV_SEQUENCIAL = d.PROV_SEQUENCIAL;

DROP TABLE zel_divide;

-- A pending proposal of GAMA DEBITO for MATRIZ SUL holding its provisions of two due dates.
WITH cdi AS (
    SELECT NSU_CDI, Taxa_DI_Dias_Uteis FROM cnc_recebiveis_cdi WHERE Data_Referencia = zel_hoje() AND Prazo_Dias = 60
), dias AS (
    SELECT p.data_vencimento, sum(p.valor_liquido) AS valor, row_number() OVER (ORDER BY p.data_vencimento) AS seq
    FROM cnc_provisao_recebimento p
    WHERE p.Adm_Codigo_Admin = '03' AND p.Loj_Numero_Loja = 100 AND p.Nsu_Proposta IS NULL
      AND p.data_vencimento IN (zel_hoje() + 33, zel_hoje() + 51)
    GROUP BY p.data_vencimento
), prop AS (
    INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Taxa_Mensal, Taxa_CDI, NSU_CDI,
                                         Valor_Bruto, Custo_Total, Prazo_Medio_Dias, Taxa_Media, Status_Proposta,
                                         Data_Status, Usuario_Status, Usuario_Altr, Data_Hora_Altr)
    SELECT zel_hoje() + 1, 100, '03', 1.8, NULL, (SELECT NSU_CDI FROM cdi), sum(valor),
           round(sum(valor * (data_vencimento - zel_hoje() - 1) * 1.8 / 30 / 100), 2),
           round(sum(valor * (data_vencimento - zel_hoje() - 1)) / sum(valor), 2), 1.8,
           'P', zel_agora(), 'ADMIN', 'ADMIN', zel_agora()
    FROM dias
    RETURNING NSU_Proposta
), det AS (
    INSERT INTO cnc_recebiveis_proposta_det (NSU_Proposta, RPD_Sequencial, Adm_Cod_Admin, Loj_Numero_Loja,
                                             Data_Vencimento, Valor_Bruto, Custo_Ant, Valor_Liquido, DC, NSU_CDI,
                                             CURVA_CDI)
    SELECT (SELECT NSU_Proposta FROM prop), d.seq, '03', 100, d.data_vencimento, d.valor,
           round(d.valor * (d.data_vencimento - zel_hoje() - 1) * 1.8 / 30 / 100, 2),
           d.valor - round(d.valor * (d.data_vencimento - zel_hoje() - 1) * 1.8 / 30 / 100, 2),
           d.data_vencimento - zel_hoje() - 1, (SELECT NSU_CDI FROM cdi), (SELECT Taxa_DI_Dias_Uteis FROM cdi)
    FROM dias d
    RETURNING NSU_Proposta
)
UPDATE cnc_provisao_recebimento p
SET Nsu_Proposta = (SELECT NSU_Proposta FROM prop)
FROM dias
WHERE p.Adm_Codigo_Admin = '03' AND p.Loj_Numero_Loja = 100 AND p.data_vencimento = dias.data_vencimento
  AND p.Nsu_Proposta IS NULL;
