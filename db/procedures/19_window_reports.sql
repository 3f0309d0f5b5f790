-- The objects of the reports the report window composes itself. The views the daily auxiliary
-- ledgers and the accounting forecast report select from: the
-- report window sends them a selection formula over these columns.

-- The administrators' settlements: each forecast of receipt on the day of its first settlement.
CREATE OR REPLACE VIEW VW_REL_DIARIO_AUX_LIQ_ADM AS
SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja,
       p.PRec_Data_Pag::timestamp(0) AS DataPrevPrimLiq, p.PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Numero_Parcela,
       p.prod_codigo, p.PRec_Valor_Bruto, coalesce(p.PRec_Valor_Liquido, p.PRec_Valor_Bruto) AS PRec_Valor_Liquido
  FROM cnc_previsao_recebimento p
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja;

-- The receipts through TEF: the sales the TEF captured, by day of the transaction.
CREATE OR REPLACE VIEW VW_REL_DIARIO_AUX_RECB_TEF AS
SELECT t.Adm_Codigo_Admin, a.Adm_Nome_Administradora, t.Loj_Numero_Loja, l.Loj_Nome_Loja, t.Conc_Data_Transacao,
       t.Conc_NSU_Admin, t.CSint_Numero_Parcelas, t.CSint_Valor_Tef
  FROM cnc_concil_transacao t
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
 WHERE t.CSint_Valor_Tef IS NOT NULL;

-- The accounting forecast: the forecasts with the day of their sales (the RO's day) and of their
-- payment, and the status of their financial movement (two blanks: not reconciled).
CREATE OR REPLACE VIEW VW_REL_PREVISAO_CONTABIL AS
SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja,
       p.PRec_Data_RO::timestamp(0) AS Data_Trans, p.PRec_Data_Pag::timestamp(0) AS Data_Pag,
       coalesce(p.PRec_Conc_Admin_Mov_Financ, '  ')::char(2) AS Mov_Financ, p.PRec_Numero_RO, p.PRec_Numero_Parcela,
       p.PRec_Valor_Bruto, coalesce(p.PRec_Valor_Liquido, p.PRec_Valor_Bruto) AS PRec_Valor_Liquido
  FROM cnc_previsao_recebimento p
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja;

-- The reconciled-transaction view of the synthetic report by period: each sale with its product,
-- administrator and plan type names.
CREATE OR REPLACE VIEW vw_CONCIL_tipo_plano AS
SELECT g.Conc_NSU_Admin, g.Adm_Codigo_Admin, g.Adm_Nome_Administradora, g.Loj_Numero_Loja, g.Conc_Data_Transacao,
       g.Prod_Codigo, p.Prod_Nome_Produto, g.CSint_Tipo_Plano, t.TP_Descricao, g.CSint_Valor_Loja,
       g.CSint_Status_Tef, g.CSint_Status_Adm
  FROM VW_Concil_Sintetica_GRID g
  LEFT JOIN cnc_produto p ON p.Prod_Codigo = g.Prod_Codigo
  LEFT JOIN cnc_tipo_plano t ON t.TP_Codigo = g.CSint_Tipo_Plano;

-- The instalment sales (4625), for its three templates: the sales the TEF or the administrator
-- confirmed, by the rules of the parameter reports (plan types by number, "-1" no filter, the
-- user's visibility); a count of instalments, or else the store-financed plan ('03') when no
-- plan type is chosen. The window's total is given back on each row.
CREATE OR REPLACE FUNCTION REL_CR_VENDAS_PARCELADAS(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_status_exportacao text, p_produto text, p_tipo_exportacao text, p_exportador text,
    p_concil_vendas text, p_concil_financ text, p_concil_banco text, p_tipo_plano text, p_numero_parcelas integer,
    p_valor_total numeric, p_por_data_transacao text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Data date, NSU bigint, Parcelas smallint, TP_Descricao varchar,
               Valor numeric, Valor_Total numeric)
LANGUAGE sql STABLE AS $$
    SELECT (x.t).Adm_Codigo_Admin, a.Adm_Nome_Administradora, (x.t).Loj_Numero_Loja, l.Loj_Nome_Loja, x.Data,
           (x.t).conc_nsu_admin, (x.t).CSint_Numero_Parcelas, tp.TP_Descricao,
           fn_ValorValido((x.t).CSint_Valor_Tef, (x.t).CSint_Valor_Admin, (x.t).CSint_Valor_Loja), p_valor_total
      FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_produto, p_data_inicial, p_data_final,
                              p_por_data_transacao, p_tipo_plano, p_concil_vendas, p_concil_financ, p_concil_banco,
                              p_status_exportacao, p_tipo_exportacao, p_exportador) x
      JOIN cnc_administradora a ON a.Adm_Codigo_Admin = (x.t).Adm_Codigo_Admin
      JOIN cnc_loja l ON l.Loj_Numero_Loja = (x.t).Loj_Numero_Loja
      LEFT JOIN cnc_tipo_plano tp ON tp.TP_Codigo = (x.t).CSint_Tipo_Plano
     WHERE ((x.t).CSint_Status_Tef = 'C' OR (x.t).CSint_Status_Adm = 'C')
       AND CASE WHEN coalesce(p_numero_parcelas, 0) > 0 THEN (x.t).CSint_Numero_Parcelas = p_numero_parcelas
                WHEN zel_rel_filtro(p_tipo_plano) IS NULL THEN (x.t).CSint_Tipo_Plano = '03'
                ELSE true END
     ORDER BY x.Data, (x.t).Loj_Numero_Loja, (x.t).conc_nsu_admin
$$;
