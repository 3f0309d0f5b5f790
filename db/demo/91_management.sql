-- The daily summary the management views total, from 02/01/2023 to 30/06/2024: the leaf
-- stores with the administrators of their products on about one day in three, the service
-- product 'PB' (revenue type 'T') among them, whose net amount is the tariff. One movement in
-- seven days carries a time of day (10:30), the others none. Each month the administrator
-- '01' has one adjustment row (type 1) per store. The voucher administrator '05' has no sales
-- in March 2024, so that month has its credits only.
INSERT INTO cnc_resumo_movimento (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, Res_Data_Mov, Res_Data_Pag, Res_Tipo,
                                  Res_Valor_Bruto, Res_Valor_Liquido, Res_Valor_Ajuste)
SELECT a.adm, l.Loj_Numero_Loja, a.prod,
       d.dia + CASE WHEN extract(doy FROM d.dia)::int % 7 = 0 THEN interval '10 hours 30 minutes' ELSE interval '0' END,
       d.dia + a.prazo, 0, v.bruto,
       CASE WHEN a.prod = 'PB' THEN round(v.bruto * 0.05, 2) ELSE round(v.bruto * (1 - a.taxa), 2) END,
       0
  FROM generate_series(date '2023-01-02', date '2024-06-30', interval '1 day') AS g(t)
 CROSS JOIN LATERAL (SELECT g.t::date AS dia) d
 CROSS JOIN cnc_loja l
 CROSS JOIN (VALUES ('01', 'CC', 30, 0.031), ('02', 'CC', 30, 0.029), ('03', 'CE', 1, 0.015),
                    ('04', 'CE', 1, 0.016), ('05', 'VO', 15, 0.045), ('06', 'PB', 15, 0.0)) a(adm, prod, prazo, taxa)
 CROSS JOIN LATERAL (SELECT (100 + (extract(doy FROM d.dia)::int * 37 + l.Loj_Numero_Loja * 11 + a.adm::int * 7) % 900
                             + (l.Loj_Numero_Loja % 4) * 0.25)::numeric(15,2) AS bruto) v
 WHERE l.Loj_Numero_Loja_Sup IS NOT NULL
   AND (extract(doy FROM d.dia)::int + l.Loj_Numero_Loja + a.adm::int) % 3 = 0
   AND NOT (a.adm = '05' AND d.dia >= date '2024-03-01' AND d.dia < date '2024-04-01');

INSERT INTO cnc_resumo_movimento (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, Res_Data_Mov, Res_Data_Pag, Res_Tipo,
                                  Res_Valor_Bruto, Res_Valor_Liquido, Res_Valor_Ajuste)
SELECT '01', l.Loj_Numero_Loja, 'CC', m.mes + interval '14 days', (m.mes + interval '44 days')::date, 1, 0, 0,
       -((l.Loj_Numero_Loja % 10) + 1) * 1.5
  FROM generate_series(date '2023-01-01', date '2024-06-01', interval '1 month') AS m(mes)
 CROSS JOIN cnc_loja l
 WHERE l.Loj_Numero_Loja_Sup IS NOT NULL;
