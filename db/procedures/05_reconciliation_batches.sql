-- The batch inquiry's view, alias grid in the client's statement: one row per store batch
-- (administrator, store, product, capture type and batch date) with the total the store
-- reported and the total of the administrator's transactions of that batch; either may be
-- Null (no store total, or no transaction the administrator reported). The client computes
-- the batch's status from the two totals and the tolerance of configuration entry 12.
CREATE OR REPLACE VIEW VW_CONCIL_LOTE AS
SELECT b.Adm_Codigo_Admin, a.Adm_Nome_Administradora, b.Loj_Numero_Loja, l.Loj_Nome_Loja,
       b.Prod_Codigo, p.Prod_Nome_Produto, b.CLOTE_TIPO_CAPTURA, b.CONC_DATA_LOTE,
       b.CLOTE_VALOR_LOJA AS VALOR_LOJA, s.VALOR_ADMIN
  FROM cnc_concil_lote b
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = b.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = b.Loj_Numero_Loja
  JOIN cnc_produto p ON p.Prod_Codigo = b.Prod_Codigo
  LEFT JOIN LATERAL (
      SELECT sum(t.CSint_Valor_Admin) AS VALOR_ADMIN
        FROM cnc_concil_transacao t
       WHERE t.Adm_Codigo_Admin = b.Adm_Codigo_Admin AND t.Loj_Numero_Loja = b.Loj_Numero_Loja
         AND t.Prod_Codigo = b.Prod_Codigo AND t.CSint_Tipo_Captura = b.CLOTE_TIPO_CAPTURA
         AND t.CONC_DATA_LOTE = b.CONC_DATA_LOTE) s ON true;

-- One batch by its key, as the batch detail reads it; the date comes as 'DD/MM/YYYY'.
CREATE OR REPLACE FUNCTION CNC_CONS_LOTE_GRID(p_admin text, p_loja integer, p_produto text, p_captura text,
                                              p_data text)
RETURNS TABLE (Adm_Nome_Administradora varchar, LOJ_NOME_LOJA varchar, prod_nome_produto varchar,
               CONC_DATA_LOTE date, CLOTE_TIPO_CAPTURA varchar, CLOTE_VALOR_LOJA numeric,
               CLote_AProc_Origem_Loja integer, Adm_Codigo_Admin varchar, prod_codigo varchar,
               Loj_Numero_Loja integer)
LANGUAGE sql STABLE AS $$
    SELECT a.Adm_Nome_Administradora, l.Loj_Nome_Loja, p.Prod_Nome_Produto, b.CONC_DATA_LOTE,
           b.CLOTE_TIPO_CAPTURA, b.CLOTE_VALOR_LOJA, b.CLote_AProc_Origem_Loja, b.Adm_Codigo_Admin,
           b.Prod_Codigo, b.Loj_Numero_Loja
      FROM cnc_concil_lote b
      JOIN cnc_administradora a ON a.Adm_Codigo_Admin = b.Adm_Codigo_Admin
      JOIN cnc_loja l ON l.Loj_Numero_Loja = b.Loj_Numero_Loja
      JOIN cnc_produto p ON p.Prod_Codigo = b.Prod_Codigo
     WHERE b.Adm_Codigo_Admin = p_admin AND b.Loj_Numero_Loja = p_loja AND b.Prod_Codigo = p_produto
       AND b.CLOTE_TIPO_CAPTURA = p_captura AND b.CONC_DATA_LOTE = to_date(p_data, 'DD/MM/YYYY')
$$;
