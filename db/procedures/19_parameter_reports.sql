-- The data sources of the parameter reports of the report window. Each reads its parameters
-- as the window hands them over: "-1" is no filter; a start of 01/01/1900 and an end of
-- 12/12/2080 or 01/01/1900 are no bound; a plan type compares by its number ("03" and "012"
-- are 3 and 12); a status sent empty (Null) is the pending status (no status, or blanks).
-- With no administrator or no store chosen, a user other than "Admin" sees only his
-- administrators and the stores under his top stores.

-- A filter's value, Null when it is "-1" (no filter) or missing.
CREATE OR REPLACE FUNCTION zel_rel_filtro(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN p IS NULL OR btrim(p) = '-1' THEN NULL ELSE btrim(p) END $$;

-- The bounds of a period, Null where the window sent "no bound".
CREATE OR REPLACE FUNCTION zel_rel_de(p date) RETURNS date
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN p = DATE '1900-01-01' THEN NULL ELSE p END $$;
CREATE OR REPLACE FUNCTION zel_rel_ate(p date) RETURNS date
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN p IN (DATE '1900-01-01', DATE '2080-12-12') THEN NULL ELSE p END $$;

-- The day d lies in the period [de, ate] the window sent.
CREATE OR REPLACE FUNCTION zel_rel_no_periodo(d date, de date, ate date) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT (zel_rel_de(de) IS NULL OR d >= zel_rel_de(de)) AND (zel_rel_ate(ate) IS NULL OR d <= zel_rel_ate(ate))
$$;

-- A status column against a status filter: "-1" any, Null (sent empty) the pending status.
CREATE OR REPLACE FUNCTION zel_rel_status(coluna text, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p IS NULL OR btrim(p) = '' THEN coalesce(btrim(coluna), '') = ''
                WHEN btrim(p) = '-1' THEN true
                ELSE btrim(coluna) = btrim(p) END
$$;

-- A plan-type column against the filter, by number.
CREATE OR REPLACE FUNCTION zel_rel_plano(coluna text, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT zel_rel_filtro(p) IS NULL
        OR (btrim(coluna) ~ '^[0-9]+$' AND zel_rel_filtro(p) ~ '^[0-9]+$'
            AND btrim(coluna)::integer = zel_rel_filtro(p)::integer)
$$;

-- An administrator and a store against the filters and the user's visibility: each must be the
-- user's, and a chosen one narrows that (a choice he does not hold keeps no row, whatever the
-- client sent).
CREATE OR REPLACE FUNCTION zel_rel_visivel(p_adm text, p_loja integer, f_adm text, f_loja integer,
                                           v_admins text[], v_lojas integer[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT (v_admins IS NULL OR p_adm = ANY (v_admins))
       AND (v_lojas IS NULL OR p_loja = ANY (v_lojas))
       AND (zel_rel_filtro(f_adm) IS NULL OR p_adm = zel_rel_filtro(f_adm))
       AND (f_loja IS NULL OR f_loja = -1 OR p_loja = f_loja)
$$;

-- The administrators and stores a report shows, with their names: a chosen one, or those the
-- user sees.
CREATE OR REPLACE FUNCTION zel_rel_adm_loja(p_usuario text, f_adm text, f_loja integer)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar)
LANGUAGE sql STABLE AS $$
    WITH u AS (SELECT zel_administradoras_do_usuario(p_usuario) AS admins, zel_lojas_do_usuario(p_usuario) AS lojas)
    SELECT a.Adm_Codigo_Admin, a.Adm_Nome_Administradora, l.Loj_Numero_Loja, l.Loj_Nome_Loja
      FROM u, cnc_administradora a, cnc_loja l
     WHERE zel_rel_visivel(a.Adm_Codigo_Admin, l.Loj_Numero_Loja, f_adm, f_loja, u.admins, u.lojas)
$$;

-- The export filter: off ("0") any row; on, exported ("1") or not ("0") by one exporter or,
-- with "-1", by any. The flag's bit n (0 to 62) is set when exporter n exported the row; a shift
-- wraps past the width, so a number out of that range is no exporter's and no row carries it.
DROP FUNCTION IF EXISTS zel_rel_exportacao(integer, text, text, text);
CREATE OR REPLACE FUNCTION zel_rel_exportacao(flag bigint, p_status text, p_tipo text, p_exportador text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(btrim(p_status), '0') <> '1'
        OR (CASE WHEN zel_rel_filtro(p_exportador) IS NULL THEN coalesce(flag, 0) <> 0
                 WHEN zel_rel_filtro(p_exportador)::integer NOT BETWEEN 0 AND 62 THEN false
                 ELSE (coalesce(flag, 0) & (1::bigint << zel_rel_filtro(p_exportador)::integer)) <> 0 END)
           = (btrim(p_tipo) = '1')
$$;

-- The transactions every transaction report starts from, with the date the report reads:
-- the transaction's day (p_por_data_trans "1") or its accounting day.
CREATE OR REPLACE FUNCTION zel_rel_transacoes(p_usuario text, p_loja integer, p_administradora text,
    p_produto text, p_data_inicial date, p_data_final date, p_por_data_trans text, p_tipo_plano text,
    p_mv text, p_mf text, p_mb text, p_status_exp text, p_tipo_exp text, p_exportador text)
RETURNS TABLE (t cnc_concil_transacao, Data date)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT c, CASE WHEN coalesce(btrim(p_por_data_trans), '1') = '0' THEN c.CSint_Data_Contabil
                   ELSE c.Conc_Data_Transacao::date END
      FROM cnc_concil_transacao c
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (c.Adm_Codigo_Admin, c.Loj_Numero_Loja)
     WHERE (zel_rel_filtro(p_produto) IS NULL OR c.Prod_Codigo = zel_rel_filtro(p_produto))
       AND zel_rel_no_periodo(CASE WHEN coalesce(btrim(p_por_data_trans), '1') = '0' THEN c.CSint_Data_Contabil
                                   ELSE c.Conc_Data_Transacao::date END, p_data_inicial, p_data_final)
       AND zel_rel_plano(c.CSint_Tipo_Plano, p_tipo_plano)
       AND zel_rel_status(c.CSint_Conc_Admin_Mov_Vendas, p_mv)
       AND zel_rel_status(c.CSint_Conc_Admin_Mov_Financ, p_mf)
       AND zel_rel_status(c.CSint_Conc_Admin_Mov_Banco, p_mb)
       AND zel_rel_exportacao(c.CSint_Flag_Exportado, p_status_exp, p_tipo_exp, p_exportador);
END $$;

-- A transaction's amount: the administrator's, else the store's, else the TEF's.
CREATE OR REPLACE FUNCTION zel_rel_valor(c cnc_concil_transacao) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(c.CSint_Valor_Admin, c.CSint_Valor_Loja, c.CSint_Valor_Tef, 0) $$;

-- Synthetic transactions (4611): per store, form of payment (plan type) and product.
CREATE OR REPLACE FUNCTION REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO(p_loja integer, p_administradora text,
    p_meio_pagamento text, p_data_inicial date, p_data_final date, p_tipo_plano text, p_concil_vendas text,
    p_por_data_trans text, p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar, TP_Codigo text, TP_Descricao varchar,
               Prod_Codigo varchar, Prod_Nome_Produto varchar, Quantidade bigint, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT (x.t).Loj_Numero_Loja, v.Loj_Nome_Loja, coalesce((x.t).CSint_Tipo_Plano, ''),
           coalesce(tp.TP_Descricao, CASE WHEN coalesce(btrim((x.t).CSint_Tipo_Plano), '') = '' THEN '(SEM PLANO)'
                                          ELSE 'PLANO ' || btrim((x.t).CSint_Tipo_Plano) END),
           (x.t).Prod_Codigo, coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'), count(*), sum(zel_rel_valor(x.t))
      FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_meio_pagamento, p_data_inicial, p_data_final,
                              p_por_data_trans, p_tipo_plano, p_concil_vendas, '-1', '-1', '0', '0', '-1') x
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((x.t).Adm_Codigo_Admin, (x.t).Loj_Numero_Loja)
      LEFT JOIN cnc_tipo_plano tp ON tp.TP_Codigo = (x.t).CSint_Tipo_Plano
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = (x.t).Prod_Codigo
     GROUP BY 1, 2, 3, 4, 5, 6
     ORDER BY 1, 3, 6
$$;

-- The status's description, "Não Conciliado" for none.
CREATE OR REPLACE FUNCTION zel_rel_desc_status(p text) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT s.SC_Descricao FROM cnc_status_conciliacao s WHERE btrim(s.SC_Codigo) = coalesce(btrim(p), '')),
                    coalesce(p, ''))
$$;

-- Movements stratified by type (4612) broken by date: per day, administrator, product and the
-- statuses of the three movements.
CREATE OR REPLACE FUNCTION REL_CR_ESTRATIFICACAO_TIPO_DATA(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_status_exportacao text, p_meio_pagamento text, p_tipo_exportacao text,
    p_codigo_exportador text, p_concil_vendas text, p_concil_financ text, p_concil_banco text, p_tipo_plano text,
    p_por_data_transacao text, p_usuario text)
RETURNS TABLE (Data date, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Prod_Nome_Produto varchar,
               Status_MV varchar, Status_MF varchar, Status_MB varchar, Quantidade bigint, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.Data, (x.t).Adm_Codigo_Admin, v.Adm_Nome_Administradora, coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'),
           zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Vendas), zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Financ),
           zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Banco), count(*), sum(zel_rel_valor(x.t))
      FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_meio_pagamento, p_data_inicial, p_data_final,
                              p_por_data_transacao, '-1', p_concil_vendas, p_concil_financ, p_concil_banco,
                              p_status_exportacao, p_tipo_exportacao, p_codigo_exportador) x
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((x.t).Adm_Codigo_Admin, (x.t).Loj_Numero_Loja)
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = (x.t).Prod_Codigo
     WHERE zel_rel_plano((x.t).CSint_Tipo_Plano, p_tipo_plano)
     GROUP BY 1, 2, 3, 4, 5, 6, 7
     ORDER BY 1, 2, 4, 5, 6, 7
$$;

-- Movements stratified by type (4612) for the whole period: one row per administrator, product
-- and statuses of the three movements, whatever the days they fell on.
CREATE OR REPLACE FUNCTION REL_CR_ESTRATIFICACAO_TIPO(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_status_exportacao text, p_meio_pagamento text, p_tipo_exportacao text,
    p_codigo_exportador text, p_concil_vendas text, p_concil_financ text, p_concil_banco text, p_tipo_plano text,
    p_por_data_transacao text, p_usuario text)
RETURNS TABLE (Data date, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Prod_Nome_Produto varchar,
               Status_MV varchar, Status_MF varchar, Status_MB varchar, Quantidade bigint, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT NULL::date, d.Adm_Codigo_Admin, d.Adm_Nome_Administradora, d.Prod_Nome_Produto, d.Status_MV, d.Status_MF,
           d.Status_MB, sum(d.Quantidade)::bigint, sum(d.Valor)
      FROM REL_CR_ESTRATIFICACAO_TIPO_DATA(p_loja, p_data_inicial, p_data_final, p_administradora, p_status_exportacao,
                                           p_meio_pagamento, p_tipo_exportacao, p_codigo_exportador, p_concil_vendas,
                                           p_concil_financ, p_concil_banco, p_tipo_plano, p_por_data_transacao,
                                           p_usuario) d
     GROUP BY 2, 3, 4, 5, 6, 7
     ORDER BY 2, 4, 5, 6, 7
$$;

-- Payment differences (4613): the transactions whose administrator and store amounts differ or
-- whose movements are divergent or deleted; one line per transaction ("A"), or per
-- administrator and store ("S").
CREATE OR REPLACE FUNCTION REL_CR_DIF_PAGAMENTOS(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_status_exportacao text, p_meio_pagamento text, p_tipo_relatorio text,
    p_tipo_exportacao text, p_codigo_exportador text, p_concil_vendas text, p_concil_financ text,
    p_concil_banco text, p_tipo_plano text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Data date, NSU text, Quantidade bigint, Valor_Loja numeric, Valor_Admin numeric,
               Diferenca numeric)
LANGUAGE sql STABLE AS $$
    WITH d AS (
        SELECT x.t, x.Data
          FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_meio_pagamento, p_data_inicial, p_data_final,
                                  '1', p_tipo_plano, p_concil_vendas, p_concil_financ, p_concil_banco,
                                  p_status_exportacao, p_tipo_exportacao, p_codigo_exportador) x
         WHERE coalesce((x.t).CSint_Valor_Admin, 0) <> coalesce((x.t).CSint_Valor_Loja, 0)
            OR btrim((x.t).CSint_Conc_Admin_Mov_Vendas) IN ('DV', 'DL')
            OR btrim((x.t).CSint_Conc_Admin_Mov_Financ) IN ('DV', 'DL')
            OR btrim((x.t).CSint_Conc_Admin_Mov_Banco) IN ('DV', 'DL'))
    SELECT (d.t).Adm_Codigo_Admin, v.Adm_Nome_Administradora, (d.t).Loj_Numero_Loja, v.Loj_Nome_Loja,
           CASE WHEN btrim(p_tipo_relatorio) = 'S' THEN NULL ELSE d.Data END,
           CASE WHEN btrim(p_tipo_relatorio) = 'S' THEN NULL ELSE (d.t).conc_nsu_admin::text END,
           count(*), sum(coalesce((d.t).CSint_Valor_Loja, 0)), sum(coalesce((d.t).CSint_Valor_Admin, 0)),
           sum(coalesce((d.t).CSint_Valor_Admin, 0) - coalesce((d.t).CSint_Valor_Loja, 0))
      FROM d
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((d.t).Adm_Codigo_Admin, (d.t).Loj_Numero_Loja)
     GROUP BY 1, 2, 3, 4, 5, 6
     ORDER BY 1, 3, 5, 6
$$;

-- Reconciliations performed (4616, 4617, 4618): one line per transaction with its store, its
-- administrator and its reason (the status of its sales movement); the six layouts group it
-- by one of the three.
CREATE OR REPLACE FUNCTION REL_CR_CONCIL_EFETUADAS(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_meio_pagamento text, p_status_exportacao text, p_tipo_exportacao text,
    p_codigo_exportador text, p_concil_vendas text, p_concil_financ text, p_concil_banco text, p_tipo_plano text,
    p_usuario text)
RETURNS TABLE (Data date, NSU text, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Prod_Nome_Produto varchar, Motivo text,
               Motivo_Descricao varchar, Status_MF varchar, Status_MB varchar, Quantidade integer, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT x.Data, (x.t).conc_nsu_admin::text, (x.t).Adm_Codigo_Admin, v.Adm_Nome_Administradora,
           (x.t).Loj_Numero_Loja, v.Loj_Nome_Loja, coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'),
           coalesce(btrim((x.t).CSint_Conc_Admin_Mov_Vendas), ''), zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Vendas),
           zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Financ), zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Banco),
           1, zel_rel_valor(x.t)
      FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_meio_pagamento, p_data_inicial, p_data_final,
                              '1', p_tipo_plano, p_concil_vendas, p_concil_financ, p_concil_banco,
                              p_status_exportacao, p_tipo_exportacao, p_codigo_exportador) x
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((x.t).Adm_Codigo_Admin, (x.t).Loj_Numero_Loja)
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = (x.t).Prod_Codigo
     ORDER BY 1, 2
$$;

-- Anticipations (4614): the transactions the administrator paid in advance, with the fee and
-- the anticipation discount (the rate agreed for the product, administrator and store on the
-- payment day, over the amount less the fee), on the day they were (or are to be) paid; one line per
-- transaction ("A") or per administrator, store and product ("S").
CREATE OR REPLACE FUNCTION REL_CR_ANTECIPACOES(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_tipo_relatorio text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Prod_Nome_Produto varchar, Data_Vencimento date, Data_Pagamento date,
               NSU text, Quantidade bigint, Valor_Bruto numeric, Desconto_Taxa numeric, Valor_Antecipado numeric,
               Desconto_Antecipacao numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_sintetico boolean := btrim(coalesce(p_tipo_relatorio, 'A')) = 'S';
BEGIN
    RETURN QUERY
    SELECT c.Adm_Codigo_Admin, v.Adm_Nome_Administradora, c.Loj_Numero_Loja, v.Loj_Nome_Loja,
           coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'),
           CASE WHEN v_sintetico THEN NULL ELSE c.CSint_Data_Prev_Pag END,
           CASE WHEN v_sintetico THEN NULL ELSE coalesce(c.Csint_Data_Pag_Real, c.CSint_Data_Prev_Pag) END,
           CASE WHEN v_sintetico THEN NULL ELSE c.conc_nsu_admin::text END,
           count(*), sum(zel_rel_valor(c)), sum(coalesce(c.CDet_Valor_Desconto, 0)), sum(c.CONC_PAGO_ANTECIPADO_ADMIN),
           sum(round((zel_rel_valor(c) - coalesce(c.CDet_Valor_Desconto, 0)) * coalesce(
               (SELECT d.DAnt_Taxa_Antecipacao FROM cnc_dados_antecipacao d
                 WHERE d.Prod_Codigo = c.Prod_Codigo AND d.Adm_Codigo_Admin = c.Adm_Codigo_Admin
                   AND d.Loj_Numero_Loja = c.Loj_Numero_Loja
                   AND coalesce(c.Csint_Data_Pag_Real, c.CSint_Data_Prev_Pag) BETWEEN d.DAnt_Data_Inicial AND d.DAnt_Data_Final
                 ORDER BY d.DAnt_Data_Inicial DESC LIMIT 1), 0) / 100, 2))
      FROM cnc_concil_transacao c
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (c.Adm_Codigo_Admin, c.Loj_Numero_Loja)
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = c.Prod_Codigo
     WHERE coalesce(c.CONC_PAGO_ANTECIPADO_ADMIN, 0) <> 0
       AND zel_rel_no_periodo(coalesce(c.Csint_Data_Pag_Real, c.CSint_Data_Prev_Pag), p_data_inicial, p_data_final)
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8
     ORDER BY 1, 3, 5, 7, 8;
END $$;

-- Debits and credits the administrators send (4615): their adjustments, by administrator and
-- store; both layouts read it.
CREATE OR REPLACE FUNCTION REL_CR_CRED_DEB_ADMIN(p_loja integer, p_administradora text, p_meio_pagamento text,
    p_data_inicial date, p_data_final date, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Prod_Nome_Produto varchar, Data_Ajuste date, Data_Pagamento date,
               Numero_RV varchar, Tipo_Ajuste varchar, Quantidade integer, Valor_Credito numeric, Valor_Debito numeric,
               Valor_Ajuste numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT j.Adm_Codigo_Admin, v.Adm_Nome_Administradora, j.Loj_Numero_Loja, v.Loj_Nome_Loja,
           coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'), j.Aj_Data_Ajuste, j.PRec_Data_Pag, j.Aj_Numero_RV,
           coalesce(t.TA_Descricao, j.TA_Codigo), 1, coalesce(j.Aj_Valor_Cred, 0), coalesce(j.Aj_Valor_Deb, 0),
           j.Aj_Valor_Ajuste
      FROM cnc_ajustes j
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (j.Adm_Codigo_Admin, j.Loj_Numero_Loja)
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = j.Prod_Codigo
      LEFT JOIN cnc_tipo_ajuste t ON t.TA_Codigo = j.TA_Codigo
     WHERE (zel_rel_filtro(p_meio_pagamento) IS NULL OR j.Prod_Codigo = zel_rel_filtro(p_meio_pagamento))
       AND zel_rel_no_periodo(j.Aj_Data_Ajuste, p_data_inicial, p_data_final)
     ORDER BY 1, 3, 6, 8;
END $$;

-- Payment means (4637) and the PBM synthetic transactions (4638): the transactions with their
-- payment modalities (a split payment counts once per modality, with its part of the amount).
CREATE OR REPLACE FUNCTION REL_CR_MEIOS_PAGAMENTO(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_produto text, p_concil_vendas text, p_por_data_transacao text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Prod_Codigo varchar, Prod_Nome_Produto varchar, Mod_Codigo text,
               Mod_Descricao varchar, Quantidade bigint, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT (x.t).Adm_Codigo_Admin, v.Adm_Nome_Administradora, (x.t).Loj_Numero_Loja, v.Loj_Nome_Loja,
           (x.t).Prod_Codigo, coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'),
           coalesce(m.Mod_Codigo, (x.t).CDet_Modalidade_Pagto, ''), coalesce(md.Mod_Descricao, '(SEM MODALIDADE)'),
           count(*), sum(coalesce(m.CMod_Valor_Loja, zel_rel_valor(x.t)))
      FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_produto, p_data_inicial, p_data_final,
                              p_por_data_transacao, '-1', p_concil_vendas, '-1', '-1', '0', '0', '-1') x
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((x.t).Adm_Codigo_Admin, (x.t).Loj_Numero_Loja)
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = (x.t).Prod_Codigo
      LEFT JOIN cnc_concil_modalidade m ON m.conc_nsu_admin = (x.t).conc_nsu_admin
           AND m.Adm_Codigo_Admin = (x.t).Adm_Codigo_Admin AND m.Conc_Data_Transacao = (x.t).Conc_Data_Transacao
      LEFT JOIN cnc_modalidade md ON md.Mod_Codigo = coalesce(m.Mod_Codigo, (x.t).CDet_Modalidade_Pagto)
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8
     ORDER BY 7, 1, 3, 5
$$;

-- Pending reconciliations (4619): the transactions whose sales, financial or bank movement is
-- still unreconciled, read on their payment day (DATA_*_PAGTO) and their due day
-- (DATA_*_VENC); one line per transaction ("A") or per administrator and store ("S").
CREATE OR REPLACE FUNCTION REL_CR_CONCIL_PENDENTES(p_loja integer, p_administradora text, p_meio_pagamento text,
    p_data_inicial_pagto date, p_data_final_pagto date, p_data_inicial_venc date, p_data_final_venc date,
    p_tipo_relatorio text, p_tipo_plano text, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Data_Transacao date, NSU text, Data_Vencimento date, Data_Pagamento date,
               Pendente_MV integer, Pendente_MF integer, Pendente_MB integer, Quantidade bigint, Valor numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_sintetico boolean := btrim(coalesce(p_tipo_relatorio, 'A')) = 'S';
BEGIN
    RETURN QUERY
    WITH p AS (
        SELECT x.t FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_meio_pagamento, NULL, NULL, '1',
                                           p_tipo_plano, '-1', '-1', '-1', '0', '0', '-1') x
         WHERE (zel_rel_status((x.t).CSint_Conc_Admin_Mov_Vendas, NULL) OR zel_rel_status((x.t).CSint_Conc_Admin_Mov_Financ, NULL)
                OR zel_rel_status((x.t).CSint_Conc_Admin_Mov_Banco, NULL))
           AND ((zel_rel_de(p_data_inicial_pagto) IS NULL AND zel_rel_ate(p_data_final_pagto) IS NULL)
                OR zel_rel_no_periodo((x.t).Csint_Data_Pag_Real, p_data_inicial_pagto, p_data_final_pagto))
           AND ((zel_rel_de(p_data_inicial_venc) IS NULL AND zel_rel_ate(p_data_final_venc) IS NULL)
                OR zel_rel_no_periodo((x.t).CSint_Data_Prev_Pag, p_data_inicial_venc, p_data_final_venc)))
    SELECT (p.t).Adm_Codigo_Admin, v.Adm_Nome_Administradora, (p.t).Loj_Numero_Loja, v.Loj_Nome_Loja,
           CASE WHEN v_sintetico THEN NULL ELSE (p.t).Conc_Data_Transacao::date END,
           CASE WHEN v_sintetico THEN NULL ELSE (p.t).conc_nsu_admin::text END,
           CASE WHEN v_sintetico THEN NULL ELSE (p.t).CSint_Data_Prev_Pag END,
           CASE WHEN v_sintetico THEN NULL ELSE (p.t).Csint_Data_Pag_Real END,
           sum(CASE WHEN zel_rel_status((p.t).CSint_Conc_Admin_Mov_Vendas, NULL) THEN 1 ELSE 0 END)::integer,
           sum(CASE WHEN zel_rel_status((p.t).CSint_Conc_Admin_Mov_Financ, NULL) THEN 1 ELSE 0 END)::integer,
           sum(CASE WHEN zel_rel_status((p.t).CSint_Conc_Admin_Mov_Banco, NULL) THEN 1 ELSE 0 END)::integer,
           count(*), sum(zel_rel_valor(p.t))
      FROM p
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((p.t).Adm_Codigo_Admin, (p.t).Loj_Numero_Loja)
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8
     ORDER BY 1, 3, 5, 6;
END $$;

-- Movement evolution (4620, 4621, 4622): per month, the chosen measure of the movements by
-- store, administrator, product and reason (the status of the sales movement); the six
-- layouts group it by one of them. TIPO_DADOS: 0 quantity, 1 gross amount, 2 average ticket,
-- 3 net sales (less the administrator's fee), 4 fee volume. Valor_Bruto is the gross amount
-- whatever the measure: an average ticket is printed as Valor_Bruto over Quantidade summed on
-- each line of the report, since averages of groups do not add up.
CREATE OR REPLACE FUNCTION REL_CR_EVOLUCAO_MOVTO(p_loja integer, p_administradora text, p_meio_pagamento text,
    p_data_inicial date, p_data_final date, p_status_exportacao text, p_tipo_dados text, p_tipo_exportacao text,
    p_codigo_exportador text, p_concil_vendas text, p_concil_financ text, p_concil_banco text, p_tipo_plano text,
    p_usuario text)
RETURNS TABLE (Mes date, Mes_Texto text, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Prod_Codigo varchar, Prod_Nome_Produto varchar, Motivo text, Motivo_Descricao varchar,
               Quantidade bigint, Valor numeric, Valor_Bruto numeric)
LANGUAGE sql STABLE AS $$
    SELECT date_trunc('month', x.Data)::date, to_char(x.Data, 'MM/YYYY'), (x.t).Adm_Codigo_Admin, v.Adm_Nome_Administradora,
           (x.t).Loj_Numero_Loja,
           v.Loj_Nome_Loja, (x.t).Prod_Codigo, coalesce(p.Prod_Nome_Produto, '(SEM PRODUTO)'),
           coalesce(btrim((x.t).CSint_Conc_Admin_Mov_Vendas), ''), zel_rel_desc_status((x.t).CSint_Conc_Admin_Mov_Vendas),
           count(*),
           CASE coalesce(btrim(p_tipo_dados), '0')
                WHEN '1' THEN sum(zel_rel_valor(x.t))
                WHEN '2' THEN round(avg(zel_rel_valor(x.t)), 2)
                WHEN '3' THEN sum(zel_rel_valor(x.t) - coalesce((x.t).CDet_Valor_Desconto, 0))
                WHEN '4' THEN sum(coalesce((x.t).CDet_Valor_Desconto, 0))
                ELSE count(*) END,
           sum(zel_rel_valor(x.t))
      FROM zel_rel_transacoes(p_usuario, p_loja, p_administradora, p_meio_pagamento, p_data_inicial, p_data_final, '1',
                              p_tipo_plano, p_concil_vendas, p_concil_financ, p_concil_banco, p_status_exportacao,
                              p_tipo_exportacao, p_codigo_exportador) x
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = ((x.t).Adm_Codigo_Admin, (x.t).Loj_Numero_Loja)
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = (x.t).Prod_Codigo
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10
     ORDER BY 1, 3, 5, 7, 9
$$;

-- Manual reconciliations by justification (4632): each manual reconciliation with its
-- justification, dimension, administrator and store, on the day of its movement (the
-- transaction's, or the forecast's or adjustment's) and its payment day; adjustments only with
-- Tipo_Registro "1".
CREATE OR REPLACE FUNCTION REL_CR_CONCIL_POR_JUSTIFICATIVA(p_data_inicial date, p_data_final date, p_loja integer,
    p_administradora text, p_justificativa text, p_tipo_registro text, p_data_inicial_pag date, p_data_final_pag date,
    p_tipo_conciliacao text, p_usuario text)
RETURNS TABLE (Just_Codigo integer, Just_Desc varchar, Tipo_Conciliacao text, Adm_Codigo_Admin varchar,
               Adm_Nome_Administradora varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Registro text,
               Data_Movimento date, Data_Pagamento date, Usuario varchar, Quantidade integer, Valor numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    WITH itens AS (
        SELECT m.cman_id_conciliacao, 'Transação'::text AS registro, c.Adm_Codigo_Admin, c.Loj_Numero_Loja,
               c.Conc_Data_Transacao::date AS movimento, coalesce(c.Csint_Data_Pag_Real, c.CSint_Data_Prev_Pag) AS pagamento,
               zel_rel_valor(c) AS valor
          FROM cnc_concil_manual m
          JOIN cnc_concil_manual_trans t ON t.cman_id_conciliacao = m.cman_id_conciliacao
          JOIN cnc_concil_transacao c ON (c.conc_nsu_admin, c.Adm_Codigo_Admin, c.Conc_Data_Transacao)
                                       = (t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao)
        UNION ALL
        SELECT m.cman_id_conciliacao, 'Previsão', r.Adm_Codigo_Admin, r.Loj_Numero_Loja, r.PRec_Data_RO,
               coalesce(r.PRec_Data_Pag_Real, r.PRec_Data_Pag), coalesce(r.PRec_Valor_Liquido, r.PRec_Valor_Bruto)
          FROM cnc_concil_manual m
          JOIN cnc_concil_manual_prec mp ON mp.cman_id_conciliacao = m.cman_id_conciliacao
          JOIN cnc_previsao_recebimento r ON (r.Adm_Codigo_Admin, r.Loj_Numero_Loja, r.PRec_Numero_RO, r.PRec_Data_RO, r.PRec_Data_Pag)
                                           = (mp.Adm_Codigo_Admin, mp.Loj_Numero_Loja, mp.PRec_Numero_RO, mp.PRec_Data_RO, mp.PRec_Data_Pag)
        UNION ALL
        SELECT m.cman_id_conciliacao, 'Recebimento', mr.Adm_Codigo_Admin, mr.Loj_Numero_Loja, mr.Rec_Data_Pag,
               mr.Rec_Data_Pag, coalesce((SELECT sum(rc.Rec_Valor_Credito) FROM cnc_recebimento rc
                                           WHERE rc.Adm_Codigo_Admin = mr.Adm_Codigo_Admin AND rc.Loj_Numero_Loja = mr.Loj_Numero_Loja
                                             AND rc.Rec_Data_Pag = mr.Rec_Data_Pag), 0)
          FROM cnc_concil_manual m
          JOIN cnc_concil_manual_rec mr ON mr.cman_id_conciliacao = m.cman_id_conciliacao
        UNION ALL
        SELECT m.cman_id_conciliacao, 'Ajuste', j.Adm_Codigo_Admin, j.Loj_Numero_Loja, j.Aj_Data_Ajuste, j.PRec_Data_Pag,
               j.Aj_Valor_Ajuste
          FROM cnc_concil_manual m
          JOIN cnc_concil_manual_ajustes ma ON ma.cman_id_conciliacao = m.cman_id_conciliacao
          JOIN cnc_ajustes j ON (j.Adm_Codigo_Admin, j.Aj_Numero_RV, j.Aj_Data_Ajuste, j.PRec_Data_Pag, j.Loj_Numero_Loja, j.Aj_Identificador)
                              = (ma.Adm_Codigo_Admin, ma.Aj_Numero_RV, ma.Aj_Data_Ajuste, ma.PRec_Data_Pag, ma.Loj_Numero_Loja, ma.Aj_Identificador)
         WHERE btrim(coalesce(p_tipo_registro, '0')) = '1')
    SELECT m.just_codigo, coalesce(js.just_desc, '(SEM JUSTIFICATIVA)'), m.TCon_Tipo_Conciliacao::text, i.Adm_Codigo_Admin,
           v.Adm_Nome_Administradora, i.Loj_Numero_Loja, v.Loj_Nome_Loja, i.registro, i.movimento, i.pagamento,
           m.Usuario_Incl, 1, i.valor
      FROM itens i
      JOIN cnc_concil_manual m ON m.cman_id_conciliacao = i.cman_id_conciliacao
      LEFT JOIN cnc_justificativa js ON js.just_codigo = m.just_codigo
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (i.Adm_Codigo_Admin, i.Loj_Numero_Loja)
     WHERE (zel_rel_filtro(p_justificativa) IS NULL OR m.just_codigo::text = zel_rel_filtro(p_justificativa))
       AND (zel_rel_filtro(p_tipo_conciliacao) IS NULL OR m.TCon_Tipo_Conciliacao = zel_rel_filtro(p_tipo_conciliacao))
       AND zel_rel_no_periodo(i.movimento, p_data_inicial, p_data_final)
       AND zel_rel_no_periodo(i.pagamento, p_data_inicial_pag, p_data_final_pag)
     ORDER BY 2, 3, 4, 6, 9;
END $$;

-- Open aging (4627): what is still open at the base date, forecasts (not paid, or their
-- financial movement unreconciled or divergent) and, with INCLUI_AJUSTES "1", adjustments not
-- yet reconciled, by level of DIAS_RANGE days from the base date to DATA_FINAL: falling due
-- after the base date (TIPO_AGING "0") or overdue up to it ("1").
CREATE OR REPLACE FUNCTION REL_CR_AGING_EM_ABERTO(p_loja integer, p_data_base date, p_data_final date,
    p_administradora text, p_inclui_ajustes text, p_produto text, p_dias_range text, p_tipo_aging text, p_usuario text)
RETURNS TABLE (Nivel integer, Faixa text, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Registro text, Vencimento date, Quantidade integer,
               Valor numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_dias integer := greatest(coalesce(nullif(btrim(p_dias_range), '')::integer, 1), 1);
    v_vencido boolean := btrim(coalesce(p_tipo_aging, '0')) <> '0';
BEGIN
    RETURN QUERY
    WITH abertos AS (
        SELECT 'Previsão'::text AS registro, r.Adm_Codigo_Admin, r.Loj_Numero_Loja, r.prod_codigo, r.PRec_Data_Pag AS vencimento,
               coalesce(r.PRec_Valor_Liquido, r.PRec_Valor_Bruto) AS valor
          FROM cnc_previsao_recebimento r
         WHERE r.PRec_Data_Pag_Real IS NULL OR r.PRec_Data_Pag_Real > p_data_base
            OR coalesce(btrim(r.PRec_Conc_Admin_Mov_Financ), '') IN ('', 'DV')
        UNION ALL
        SELECT 'Ajuste', j.Adm_Codigo_Admin, j.Loj_Numero_Loja, j.Prod_Codigo, j.PRec_Data_Pag, j.Aj_Valor_Ajuste
          FROM cnc_ajustes j
         WHERE btrim(coalesce(p_inclui_ajustes, '0')) = '1' AND coalesce(btrim(j.Aj_Conc_Admin_Mov_Financ), '') = ''),
    niveis AS (
        SELECT b.*, CASE WHEN v_vencido THEN (p_data_base - b.vencimento) / v_dias + 1
                         ELSE (b.vencimento - p_data_base - 1) / v_dias + 1 END AS nivel
          FROM abertos b
         WHERE CASE WHEN v_vencido THEN b.vencimento <= p_data_base AND b.vencimento > p_data_final
                    ELSE b.vencimento > p_data_base AND b.vencimento <= p_data_final END)
    SELECT n.nivel, CASE WHEN v_vencido THEN 'Vencido há ' ELSE 'A vencer em ' END
                    || ((n.nivel - 1) * v_dias + CASE WHEN v_vencido THEN 0 ELSE 1 END) || ' a '
                    || (n.nivel * v_dias - CASE WHEN v_vencido THEN 1 ELSE 0 END) || ' dias',
           n.Adm_Codigo_Admin, v.Adm_Nome_Administradora, n.Loj_Numero_Loja, v.Loj_Nome_Loja, n.registro, n.vencimento,
           1, n.valor
      FROM niveis n
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (n.Adm_Codigo_Admin, n.Loj_Numero_Loja)
     WHERE (zel_rel_filtro(p_produto) IS NULL OR n.prod_codigo = zel_rel_filtro(p_produto))
     ORDER BY 1, 3, 5, 8;
END $$;

-- Payment delay (4628): the forecasts due up to the base date that the administrator paid after
-- their due day, or had not paid by the base date, with the days of delay.
CREATE OR REPLACE FUNCTION REL_CR_ATRASO_PAGAMENTO_ADM(p_loja integer, p_data_base date, p_administradora text,
    p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, PRec_Numero_RO varchar, PRec_Data_RO date, Vencimento date, Pagamento date,
               Dias_Atraso integer, Quantidade integer, Valor numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT r.Adm_Codigo_Admin, v.Adm_Nome_Administradora, r.Loj_Numero_Loja, v.Loj_Nome_Loja, r.PRec_Numero_RO,
           r.PRec_Data_RO, r.PRec_Data_Pag,
           CASE WHEN r.PRec_Data_Pag_Real <= p_data_base THEN r.PRec_Data_Pag_Real END,
           (least(coalesce(r.PRec_Data_Pag_Real, p_data_base), p_data_base) - r.PRec_Data_Pag)::integer,
           1, coalesce(r.PRec_Valor_Liquido, r.PRec_Valor_Bruto)
      FROM cnc_previsao_recebimento r
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (r.Adm_Codigo_Admin, r.Loj_Numero_Loja)
     WHERE r.PRec_Data_Pag < p_data_base
       AND (r.PRec_Data_Pag_Real IS NULL OR r.PRec_Data_Pag_Real > r.PRec_Data_Pag)
     ORDER BY 1, 3, 7, 5;
END $$;

-- Administrator balance (4634): per administrator and store, the sales of the period, what was
-- paid of them by the period's end, the balance, and the sales from DATA_INI_VENDAS to
-- DATA_FIN_VENDAS (between the period and the cut-off).
CREATE OR REPLACE FUNCTION REL_CR_SALDO_ADMIN(p_loja integer, p_data_inicial date, p_data_final date,
    p_administradora text, p_data_ini_vendas date, p_data_fin_vendas date, p_usuario text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Quantidade bigint, Vendas_Periodo numeric, Pago_Periodo numeric, Saldo numeric,
               Vendas_Ate_Corte numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT c.Adm_Codigo_Admin, v.Adm_Nome_Administradora, c.Loj_Numero_Loja, v.Loj_Nome_Loja,
           count(*) FILTER (WHERE c.Conc_Data_Transacao::date BETWEEN p_data_inicial AND p_data_final),
           coalesce(sum(zel_rel_valor(c)) FILTER (WHERE c.Conc_Data_Transacao::date BETWEEN p_data_inicial AND p_data_final), 0),
           coalesce(sum(zel_rel_valor(c)) FILTER (WHERE c.Conc_Data_Transacao::date BETWEEN p_data_inicial AND p_data_final
                                                    AND c.Csint_Data_Pag_Real <= p_data_final), 0),
           coalesce(sum(zel_rel_valor(c)) FILTER (WHERE c.Conc_Data_Transacao::date BETWEEN p_data_inicial AND p_data_final
                                                    AND (c.Csint_Data_Pag_Real IS NULL OR c.Csint_Data_Pag_Real > p_data_final)), 0),
           coalesce(sum(zel_rel_valor(c)) FILTER (WHERE c.Conc_Data_Transacao::date BETWEEN p_data_ini_vendas AND p_data_fin_vendas), 0)
      FROM cnc_concil_transacao c
      JOIN zel_rel_adm_loja(p_usuario, p_administradora, p_loja) v
        ON (v.Adm_Codigo_Admin, v.Loj_Numero_Loja) = (c.Adm_Codigo_Admin, c.Loj_Numero_Loja)
     WHERE c.Conc_Data_Transacao >= least(p_data_inicial, p_data_ini_vendas)
       AND c.Conc_Data_Transacao < greatest(p_data_final, p_data_fin_vendas) + 1
     GROUP BY 1, 2, 3, 4
     ORDER BY 1, 3;
END $$;
