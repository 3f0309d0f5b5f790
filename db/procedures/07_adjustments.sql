-- The adjustment inquiry's views. VW_AJUSTES_GRID and VW_AJUSTES_GRID_AUX have the same
-- columns, over the booked adjustments and over the forecast of adjustments: everything the
-- lists show and export and every column the inquiry filters on. Data_Pagamento is the
-- payment date actually used: the real one of the forecast when known, else the forecast's.
-- Conc_NSU_Admin and Conc_Numero_Pedido are texts, as the inquiry compares them with LIKE.
DO $$
DECLARE
    v record;
BEGIN
    FOR v IN SELECT * FROM (VALUES ('VW_AJUSTES_GRID', 'cnc_ajustes'), ('VW_AJUSTES_GRID_AUX', 'cnc_ajustes_aux')) x(nome, tabela)
    LOOP
        EXECUTE format($f$
CREATE OR REPLACE VIEW %s AS
SELECT aj.Adm_Codigo_Admin, a.Adm_Nome_Administradora, aj.Aj_Numero_RV, aj.Aj_RV_Original,
       aj.Aj_Data_Ajuste, aj.PRec_Data_Pag, coalesce(p.pag_real, aj.PRec_Data_Pag) AS Data_Pagamento,
       aj.Loj_Numero_Loja, l.Loj_Nome_Loja, aj.Aj_Loja_Original, lo.Loj_Nome_Loja AS LOJ_NOME_LOJA_ORIGINAL,
       aj.Aj_Identificador, aj.Aj_Valor_Ajuste, aj.Aj_Valor_Cred, aj.Aj_Valor_Deb,
       aj.Aj_Conc_Admin_Mov_Financ, aj.Mot_Codigo, m.Mot_Descricao, aj.TA_Codigo, t.TA_Descricao,
       aj.AJ_DATA_ESTORNO, aj.Aj_Numero_Cupom, aj.Conc_Data_Transacao,
       aj.conc_nsu_admin::varchar(20) AS Conc_NSU_Admin, c.Conc_NSU_Admin_Alt,
       c.Conc_Numero_Pedido::varchar(15) AS Conc_Numero_Pedido,
       aj.AJ_Rv_Unico_Venda, aj.AJ_Rv_Unico_Origem_Ajuste, aj.Prod_Codigo, pr.Prod_Nome_Produto,
       aj.Aj_Flag_Exportado, aj.Aj_Num_Cartao, aj.AJ_CODIGO_AUTORIZACAO, aj.AJ_APROC_ORIGEM_ADMIN,
       aj.Aj_Data_Carta, aj.Aj_Mes_Referencia, aj.Aj_Num_Referencia, aj.Aj_Status_Revisao
  FROM %s aj
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = aj.Loj_Numero_Loja
  LEFT JOIN cnc_loja lo ON lo.Loj_Numero_Loja = aj.Aj_Loja_Original
  LEFT JOIN cnc_motivos_ajuste m ON m.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND m.Mot_Codigo = aj.Mot_Codigo
  LEFT JOIN cnc_tipo_ajuste t ON t.TA_Codigo = aj.TA_Codigo
  LEFT JOIN cnc_produto pr ON pr.Prod_Codigo = aj.Prod_Codigo
  LEFT JOIN cnc_concil_transacao c
    ON c.conc_nsu_admin = aj.conc_nsu_admin AND c.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
   AND c.Conc_Data_Transacao = aj.Conc_Data_Transacao
  LEFT JOIN LATERAL (
       SELECT max(f.PRec_Data_Pag_Real) AS pag_real
         FROM cnc_previsao_recebimento f
        WHERE f.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND f.Loj_Numero_Loja = aj.Loj_Numero_Loja
          AND f.PRec_Numero_RO = aj.Aj_Numero_RV AND f.PRec_Data_RO = aj.Aj_Data_Ajuste
          AND f.PRec_Data_Pag = aj.PRec_Data_Pag) p ON true
$f$, v.nome, v.tabela);
    END LOOP;
END $$;

-- POS/PIN rentals per administrator, store, type, movement month and payment month ("YYYY/MM").
-- The expected value is the month's rent of the store's contracts with the administrator,
-- signed as the adjustments that charge it (a debit). The month is pending in MF while any of
-- its adjustments is, and analysed ('A') only when all of them are.
CREATE OR REPLACE VIEW VW_AJUSTES_GRID2 AS
SELECT g.Adm_Codigo_Admin, max(g.Adm_Nome_Administradora)::varchar(50) AS Adm_Nome_Administradora,
       g.Loj_Numero_Loja, max(g.Loj_Nome_Loja)::varchar(20) AS Loj_Nome_Loja, g.TA_Codigo,
       to_char(g.Aj_Data_Ajuste, 'YYYY/MM') AS MES_MOV, to_char(g.Data_Pagamento, 'YYYY/MM') AS MES_PAG,
       count(*) AS QTD_AJUSTES,
       sum(g.Aj_Valor_Ajuste) AS TOTAL_DE_AJUSTES,
       (SELECT -sum(r.APOS_Quantidade_POS * r.APOS_Valor_Unitario) FROM cnc_aluguel_pos r
         WHERE r.Adm_Codigo_Admin = g.Adm_Codigo_Admin AND r.Loj_Numero_Loja = g.Loj_Numero_Loja)::numeric(15,2)
           AS VALOR_ALUGUEL_MENSAL,
       (CASE WHEN bool_or(coalesce(pg_catalog.rtrim(g.Aj_Conc_Admin_Mov_Financ::text), '') = '') THEN '  '
             ELSE max(g.Aj_Conc_Admin_Mov_Financ) END)::char(2) AS STATUS_ATUAL,
       (CASE WHEN bool_and(g.Aj_Status_Revisao = 'A') THEN 'A' ELSE ' ' END)::char(1) AS STATUS_REVISAO
  FROM VW_AJUSTES_GRID g
 WHERE g.TA_Codigo = 'AL'
 GROUP BY g.Adm_Codigo_Admin, g.Loj_Numero_Loja, g.TA_Codigo, to_char(g.Aj_Data_Ajuste, 'YYYY/MM'),
          to_char(g.Data_Pagamento, 'YYYY/MM');
