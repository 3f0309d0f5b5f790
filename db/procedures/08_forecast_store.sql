-- The store's view of the forecast: what each store expects to receive for its sales of a day,
-- beside what the administrator reports, the MV status of those sales, and the transactions
-- behind one line.

-- The day a store expects a sale's money: the administrator's forecast when it reported the
-- sale, otherwise the usual term of the product (a day for debit cards, fifteen for vouchers
-- and fuel cards, thirty for credit, thirty more when the administrator finances the plan).
CREATE OR REPLACE FUNCTION zel_vencimento_loja(p_previsto date, p_transacao timestamp, p_produto text,
    p_plano text)
RETURNS date
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_previsto,
                    p_transacao::date + CASE p_produto WHEN 'CE' THEN 1 WHEN 'VO' THEN 15 WHEN 'TF' THEN 15 ELSE 30 END
                                      + CASE WHEN p_plano = '04' THEN 30 ELSE 0 END)
$$;

-- One line per administrator, store, product, movement day, store due date and the RV (with
-- its instalment) the sales belong to. A sale paid at once is one item; a store-financed sale
-- one item per instalment. Store and administrator values are sums over the line's items (0
-- when that side reported none); the RV's own values, dates and statuses come from its forecast.
CREATE OR REPLACE VIEW VW_LJ_PREVISAO_RECEBTO_GRID AS
WITH itens AS (
    SELECT t.Adm_Codigo_Admin, t.Loj_Numero_Loja, t.Prod_Codigo, t.Conc_Data_Transacao::date AS data_transacao,
           zel_vencimento_loja(t.CSint_Data_Prev_Pag, t.Conc_Data_Transacao, t.Prod_Codigo, t.CSint_Tipo_Plano)
               AS data_pagamento,
           t.CDet_Numero_RV AS numero_rv, t.CDet_Data_RV AS data_rv, t.CDet_Data_Pag_RV AS data_pag_rv,
           0 AS parcela, 0 AS parcelas,
           t.CSint_Valor_Loja AS bruto_loja, t.CSint_Valor_Loja - coalesce(t.CDet_Valor_Desconto, 0) AS liquido_loja,
           t.CSint_Valor_Admin AS bruto_adm, t.CSint_Valor_Admin - coalesce(t.CDet_Valor_Desconto, 0) AS liquido_adm
      FROM cnc_concil_transacao t
     WHERE NOT EXISTS (SELECT 1 FROM cnc_concil_parcelas p
                        WHERE p.conc_nsu_admin = t.conc_nsu_admin AND p.Adm_Codigo_Admin = t.Adm_Codigo_Admin
                          AND p.Conc_Data_Transacao = t.Conc_Data_Transacao)
    UNION ALL
    SELECT t.Adm_Codigo_Admin, t.Loj_Numero_Loja, t.Prod_Codigo, t.Conc_Data_Transacao::date,
           p.CParc_Data_Prev_Pag, p.cparc_numero_rv, p.CParc_Data_RV, p.CParc_Data_Prev_Pag,
           p.CParc_Numero_Parcela, t.CSint_Numero_Parcelas,
           CASE WHEN t.CSint_Valor_Loja IS NOT NULL THEN p.CParc_Valor_Parcela END,
           CASE WHEN t.CSint_Valor_Loja IS NOT NULL THEN p.valor_liquido END,
           CASE WHEN t.CSint_Valor_Admin IS NOT NULL THEN p.CParc_Valor_Parcela END,
           CASE WHEN t.CSint_Valor_Admin IS NOT NULL THEN p.valor_liquido END
      FROM cnc_concil_parcelas p
      JOIN cnc_concil_transacao t ON t.conc_nsu_admin = p.conc_nsu_admin AND t.Adm_Codigo_Admin = p.Adm_Codigo_Admin
                                 AND t.Conc_Data_Transacao = p.Conc_Data_Transacao
), linhas AS (
    SELECT i.Adm_Codigo_Admin, i.Loj_Numero_Loja, i.Prod_Codigo, i.data_transacao, i.data_pagamento,
           i.numero_rv, i.data_rv, i.data_pag_rv, i.parcela, max(i.parcelas) AS parcelas,
           coalesce(sum(i.bruto_loja), 0) AS valor_bruto_loja, coalesce(sum(i.liquido_loja), 0) AS valor_liquido_loja,
           coalesce(sum(i.bruto_adm), 0) AS valor_bruto_adm, coalesce(sum(i.liquido_adm), 0) AS valor_liquido_adm
      FROM itens i
     GROUP BY i.Adm_Codigo_Admin, i.Loj_Numero_Loja, i.Prod_Codigo, i.data_transacao, i.data_pagamento,
              i.numero_rv, i.data_rv, i.data_pag_rv, i.parcela
)
SELECT x.Adm_Codigo_Admin, a.Adm_Nome_Administradora, x.Loj_Numero_Loja, l.Loj_Nome_Loja,
       x.data_transacao, x.data_pagamento, x.Prod_Codigo, pr.Prod_Nome_Produto,
       x.numero_rv::varchar(12) AS PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Data_Pag, p.PRec_Data_Pag_Real,
       coalesce(p.PRec_Numero_Parcela, x.parcela)::smallint AS PRec_Numero_Parcela,
       coalesce(p.PRec_Numero_Parcelas, x.parcelas)::smallint AS PRec_Numero_Parcelas,
       p.PRec_Conc_Admin_Mov_Financ, p.PRec_Concil_Bancaria,
       p.PRec_Valor_Credito AS valor_credito,
       x.valor_bruto_loja::numeric(15,2) AS valor_bruto_loja, x.valor_liquido_loja::numeric(15,2) AS valor_liquido_loja,
       x.valor_bruto_adm::numeric(15,2) AS valor_bruto_adm, x.valor_liquido_adm::numeric(15,2) AS valor_liquido_adm,
       p.PRec_Valor_Bruto AS valor_bruto_rv, p.PRec_Valor_Liquido AS valor_liquido_rv
  FROM linhas x
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = x.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = x.Loj_Numero_Loja
  LEFT JOIN cnc_produto pr ON pr.Prod_Codigo = x.Prod_Codigo
  LEFT JOIN cnc_previsao_recebimento p
         ON p.Adm_Codigo_Admin = x.Adm_Codigo_Admin AND p.Loj_Numero_Loja = x.Loj_Numero_Loja
        AND p.PRec_Numero_RO = x.numero_rv AND p.PRec_Data_RO = x.data_rv AND p.PRec_Data_Pag = x.data_pag_rv;

-- The MV status of the sales of a summary (an administrator's sales of a store on a day under
-- one RO, or those under none): 'C' when every one is reconciled, automatically or by hand;
-- ' ' while any is pending, and when there is no sale.
CREATE OR REPLACE FUNCTION fn_StatusConciliacaoVendas(p_admin text, p_data date, p_loja integer, p_ro text)
RETURNS varchar(1)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN bool_and(coalesce(t.CSint_Conc_Admin_Mov_Vendas, '  ') IN ('00', 'CM')) THEN 'C' ELSE ' ' END
      FROM cnc_concil_transacao t
     WHERE t.Adm_Codigo_Admin = p_admin AND t.Loj_Numero_Loja = p_loja
       AND t.Conc_Data_Transacao >= p_data AND t.Conc_Data_Transacao < p_data + 1
       AND (t.CDet_Numero_RV = rtrim(p_ro) OR (p_ro IS NULL AND t.CDet_Numero_RV IS NULL))
$$;

-- The transactions in the shape the shared transaction list reads from a transaction search:
-- the instalment count only for store-financed plans.
CREATE OR REPLACE VIEW zel_transacoes_da_lista AS
SELECT g.*, CASE WHEN g.CSint_Tipo_Plano = '03' THEN g.CSint_Numero_Parcelas END AS Numero_Parcelas,
       0 AS CParc_Numero_Parcela
  FROM VW_Concil_Sintetica_GRID g;

-- The transactions behind a store-view line: product, administrator, store, the store's due
-- date and the movement day. The texts arrive as the list holds them, blanks and all; a line
-- without a due date finds nothing.
CREATE OR REPLACE FUNCTION CNC_CONS_PREC_LOJA(p_produto text, p_admin text, p_loja integer, p_vencimento text,
    p_movimento text)
RETURNS SETOF zel_transacoes_da_lista
LANGUAGE sql STABLE AS $$
    SELECT g.* FROM zel_transacoes_da_lista g,
           (SELECT zel_data(p_vencimento)::date AS vencimento, zel_data(p_movimento)::date AS movimento) k
     WHERE g.Adm_Codigo_Admin = rtrim(p_admin) AND g.Prod_Codigo = rtrim(p_produto) AND g.Loj_Numero_Loja = p_loja
       AND g.Conc_Data_Transacao >= k.movimento AND g.Conc_Data_Transacao < k.movimento + 1
       AND (zel_vencimento_loja(g.CSint_Data_Prev_Pag, g.Conc_Data_Transacao, g.Prod_Codigo, g.CSint_Tipo_Plano)
                = k.vencimento
            OR EXISTS (SELECT 1 FROM cnc_concil_parcelas p
                        WHERE p.conc_nsu_admin = g.conc_nsu_admin AND p.Adm_Codigo_Admin = g.Adm_Codigo_Admin
                          AND p.Conc_Data_Transacao = g.Conc_Data_Transacao AND p.CParc_Data_Prev_Pag = k.vencimento))
     ORDER BY g.Conc_Data_Transacao
$$;
