-- The views the daily auxiliary ledgers and the accounting forecast report select from: the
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
