-- The data sources of the management views' reports. Each reads its parameters as its
-- template hands them: "-1" for an administrator or store left blank, the adjustments flag as
-- 1 or 0, and the user, whose administrators and stores bound what a user other than "Admin"
-- sees.

-- The summary rows a report may count: the chosen administrator and store (the store alone),
-- the adjustments when asked, within the user's visibility.
CREATE OR REPLACE FUNCTION zel_ger_filtro(p_loja integer, p_administradora text, p_inclui_ajustes integer,
    p_usuario text, r cnc_resumo_movimento)
RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT (coalesce(p_loja, -1) = -1 OR r.Loj_Numero_Loja = p_loja)
       AND (coalesce(p_administradora, '-1') = '-1' OR r.Adm_Codigo_Admin = p_administradora)
       AND (coalesce(p_inclui_ajustes, 1) = 1 OR r.Res_Tipo = 0)
       AND zel_usuario_ve(p_usuario, r.Adm_Codigo_Admin, r.Loj_Numero_Loja)
$$;

-- The services (revenue type 'T') of the base year month by month, with the tariff accumulated
-- since before the year.
CREATE OR REPLACE FUNCTION REL_CR_TOTALIZACAO_SERVICOS(p_loja integer, p_ano_base integer, p_administradora text,
    p_inclui_ajustes integer, p_usuario text)
RETURNS TABLE (Mes integer, Ref text, Valor numeric, Tarifa numeric, Tarifa_Acumulada numeric)
LANGUAGE sql STABLE AS $$
    WITH linhas AS (
        SELECT r.* FROM cnc_resumo_movimento r JOIN cnc_produto p ON p.Prod_Codigo = r.Prod_Codigo
         WHERE p.Prod_Tipo_Receita = 'T' AND zel_ger_filtro(p_loja, p_administradora, p_inclui_ajustes, p_usuario, r)),
    abertura AS (
        SELECT coalesce(sum(Res_Valor_Liquido), 0) AS soma FROM linhas
         WHERE Res_Data_Mov < make_date(p_ano_base, 1, 1)),
    meses AS (
        SELECT extract(month FROM Res_Data_Mov)::int AS mes, sum(Res_Valor_Bruto) AS valor,
               sum(Res_Valor_Liquido) AS tarifa
          FROM linhas WHERE extract(year FROM Res_Data_Mov) = p_ano_base GROUP BY 1)
    SELECT m.mes,
           (ARRAY['janeiro','fevereiro','março','abril','maio','junho','julho','agosto','setembro','outubro',
                  'novembro','dezembro'])[m.mes] || '/' || p_ano_base,
           m.valor, m.tarifa, a.soma + sum(m.tarifa) OVER (ORDER BY m.mes)
      FROM meses m CROSS JOIN abertura a
     ORDER BY m.mes
$$;

-- The balance of the sales of the base year month by month: the months with sales, their
-- credits over the store's hierarchy, the balance of each month.
CREATE OR REPLACE FUNCTION REL_CR_VISAO_SALDO_REC_VENDAS(p_loja integer, p_ano_base integer, p_administradora text,
    p_inclui_ajustes integer, p_usuario text)
RETURNS TABLE (Mes integer, Ref text, Valor numeric, Tarifa numeric, Ajuste numeric, Liquido numeric, Saldo numeric)
LANGUAGE sql STABLE AS $$
    WITH vendas AS (
        SELECT extract(month FROM r.Res_Data_Mov)::int AS mes, sum(r.Res_Valor_Bruto) AS valor,
               sum(r.Res_Valor_Bruto) - sum(r.Res_Valor_Liquido) AS tarifa, sum(r.Res_Valor_Ajuste) AS ajuste
          FROM cnc_resumo_movimento r
         WHERE extract(year FROM r.Res_Data_Mov) = p_ano_base
           AND zel_ger_filtro(p_loja, p_administradora, p_inclui_ajustes, p_usuario, r)
         GROUP BY 1),
    creditos AS (
        SELECT extract(month FROM c.PRec_Data_RO)::int AS mes, sum(c.PRec_Valor_Credito) AS liquido
          FROM cnc_previsao_recebimento c
         WHERE extract(year FROM c.PRec_Data_RO) = p_ano_base
           AND (coalesce(p_administradora, '-1') = '-1' OR c.Adm_Codigo_Admin = p_administradora)
           AND (coalesce(p_loja, -1) = -1 OR c.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(p_loja)))
           AND zel_usuario_ve(p_usuario, c.Adm_Codigo_Admin, c.Loj_Numero_Loja)
         GROUP BY 1)
    SELECT v.mes,
           (ARRAY['Jan','Fev','Mar','Abr','Mai','Jun','Jul','Ago','Set','Out','Nov','Dez'])[v.mes] || '/' || p_ano_base,
           coalesce(v.valor, 0), coalesce(v.tarifa, 0), coalesce(v.ajuste, 0), coalesce(c.liquido, 0),
           coalesce(v.valor, 0) - coalesce(v.tarifa, 0) + coalesce(v.ajuste, 0) - coalesce(c.liquido, 0)
      FROM vendas v LEFT JOIN creditos c ON c.mes = v.mes
     ORDER BY v.mes
$$;

-- The receivables open at the base date: moved up to its start, due after it.
CREATE OR REPLACE FUNCTION REL_CR_POSICAO_CONTAS_REC_DATA(p_loja integer, p_data_base date, p_administradora text,
    p_inclui_ajustes integer, p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Data_Mov date, Data_Pag date, Valor numeric,
               Tarifa numeric, Ajuste numeric, Liquido numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.Loj_Numero_Loja, l.Loj_Nome_Loja, r.Res_Data_Mov::date, r.Res_Data_Pag,
           coalesce(sum(r.Res_Valor_Bruto), 0), coalesce(sum(r.Res_Valor_Bruto), 0) - coalesce(sum(r.Res_Valor_Liquido), 0),
           coalesce(sum(r.Res_Valor_Ajuste), 0), coalesce(sum(r.Res_Valor_Liquido), 0) + coalesce(sum(r.Res_Valor_Ajuste), 0)
      FROM cnc_resumo_movimento r JOIN cnc_loja l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja
     WHERE r.Res_Data_Mov <= p_data_base::timestamp AND r.Res_Data_Pag > p_data_base
       AND zel_ger_filtro(p_loja, p_administradora, p_inclui_ajustes, p_usuario, r)
     GROUP BY r.Loj_Numero_Loja, l.Loj_Nome_Loja, r.Res_Data_Mov::date, r.Res_Data_Pag
     ORDER BY r.Loj_Numero_Loja, 3, 4
$$;

-- The exports of one export name made in a period of days ("DD/MM/YYYY" texts).
CREATE OR REPLACE FUNCTION CNC_CONS_AEXP_POR_DATA(p_nome text, p_de text, p_ate text)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, AExp_Sequencial integer, AExp_Data_Exportacao timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, e.AExp_Data_Exportacao
      FROM cnc_arquivos_exportados e
     WHERE e.ArqS_Nome_Exportacao = p_nome
       AND e.AExp_Data_Exportacao >= to_date(p_de, 'DD/MM/YYYY')
       AND e.AExp_Data_Exportacao < to_date(p_ate, 'DD/MM/YYYY') + 1
     ORDER BY e.AExp_Data_Exportacao, e.AExp_Sequencial
$$;
