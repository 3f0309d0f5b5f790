-- The indicators of the demo: the sales movement and the financial movement computed from the
-- demo transactions (reconciled: automatically, by hand or as a whole), per day, administrator
-- and store, and the bank movement as a third indicator. New Year's Day has rows for every
-- administrator and store and no transaction (a day whose total is 0).
INSERT INTO cnc_aux_indicador (ind_codigo, ind_descricao) VALUES
    (1, 'Movimento de Vendas (MV)'), (2, 'Movimento Financeiro (MF)'), (3, 'Movimento Bancário (MB)');

INSERT INTO cnc_indicador_diario (data_evento, ind_codigo, Adm_Codigo_Admin, Loj_Numero_Loja, Qtd_Total, Valor_Total,
        Qtd_Parcial, Valor_Parcial)
SELECT t.Conc_Data_Transacao::date, i.ind, t.Adm_Codigo_Admin, t.Loj_Numero_Loja, count(*),
       sum(coalesce(t.CSint_Valor_Admin, t.CSint_Valor_Loja, t.CSint_Valor_Tef, 0)),
       count(*) FILTER (WHERE i.status IN ('00', 'CM', 'CO')),
       coalesce(sum(coalesce(t.CSint_Valor_Admin, t.CSint_Valor_Loja, t.CSint_Valor_Tef, 0))
                FILTER (WHERE i.status IN ('00', 'CM', 'CO')), 0)
  FROM cnc_concil_transacao t
 CROSS JOIN LATERAL (VALUES (1, t.CSint_Conc_Admin_Mov_Vendas), (2, t.CSint_Conc_Admin_Mov_Financ),
                            (3, t.CSint_Conc_Admin_Mov_Banco)) i(ind, status)
 GROUP BY 1, 2, 3, 4
ON CONFLICT DO NOTHING;

INSERT INTO cnc_indicador_diario (data_evento, ind_codigo, Adm_Codigo_Admin, Loj_Numero_Loja)
SELECT date '2024-01-01', i.ind_codigo, a.Adm_Codigo_Admin, l.Loj_Numero_Loja
  FROM cnc_aux_indicador i CROSS JOIN cnc_administradora a CROSS JOIN cnc_loja l
ON CONFLICT DO NOTHING;
