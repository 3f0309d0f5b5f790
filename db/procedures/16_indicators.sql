-- The indicators: the list (NULL: every indicator) and the figures of one indicator in a period
-- of days, one row per day, administrator (NULL: every administrator) and store, in the order of
-- the days.

CREATE OR REPLACE FUNCTION CNC_AUX_INDICADORES(p_codigo integer)
RETURNS TABLE (ind_codigo integer, ind_descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT i.ind_codigo, i.ind_descricao FROM cnc_aux_indicador i
     WHERE p_codigo IS NULL OR i.ind_codigo = p_codigo
     ORDER BY i.ind_codigo
$$;

DROP FUNCTION IF EXISTS CNC_INDICADORES(integer, text, date, date);
CREATE OR REPLACE FUNCTION CNC_INDICADORES(p_indicador integer, p_admin text, p_de date, p_ate date)
RETURNS TABLE (data_evento date, Adm_Codigo_Admin varchar, Loj_Numero_Loja integer, Qtd_Total integer, Valor_Total numeric,
               Qtd_Parcial integer, Valor_Parcial numeric)
LANGUAGE sql STABLE AS $$
    SELECT d.data_evento, d.Adm_Codigo_Admin, d.Loj_Numero_Loja, d.Qtd_Total, d.Valor_Total, d.Qtd_Parcial, d.Valor_Parcial
      FROM cnc_indicador_diario d
     WHERE d.ind_codigo = p_indicador
       AND (p_admin IS NULL OR zel_texto_igual(d.Adm_Codigo_Admin, p_admin))
       AND d.data_evento BETWEEN p_de AND p_ate
     ORDER BY d.data_evento, d.Adm_Codigo_Admin, d.Loj_Numero_Loja
$$;
