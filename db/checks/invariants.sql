-- Invariants of the reconciliation data. Each statement counts the rows that break one rule
-- and names the rule by its column alias; a sound database answers 0 to all of them.
-- Run with: scripts/db psql -f db/checks/invariants.sql

-- Instalments add up to their sale (primary keys already make every key unique and
-- foreign keys make every instalment belong to a transaction).
SELECT count(*) AS parcelas_somam_transacao
FROM cnc_concil_transacao t
JOIN (SELECT conc_nsu_admin, adm_codigo_admin, conc_data_transacao,
             sum(cparc_valor_parcela) AS total, count(*) AS qtd, max(cparc_numero_parcela) AS ultima
      FROM cnc_concil_parcelas GROUP BY 1, 2, 3) p USING (conc_nsu_admin, adm_codigo_admin, conc_data_transacao)
WHERE p.total <> t.csint_valor_admin OR p.qtd <> t.csint_numero_parcelas OR p.ultima <> p.qtd;

-- A store-financed plan of several instalments has its instalment rows.
SELECT count(*) AS parcelado_loja_tem_parcelas
FROM cnc_concil_transacao t
WHERE t.csint_tipo_plano = '03' AND t.csint_numero_parcelas > 1 AND t.csint_valor_admin IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM cnc_concil_parcelas p
                  WHERE (p.conc_nsu_admin, p.adm_codigo_admin, p.conc_data_transacao)
                      = (t.conc_nsu_admin, t.adm_codigo_admin, t.conc_data_transacao));

-- A forecast's gross value is the sum of the sales (or of their instalment n) it groups; the
-- administrator's complements of a summary (RO ending in "A" or "B") group none.
SELECT count(*) AS previsao_bruto_soma_vendas
FROM cnc_previsao_recebimento f
LEFT JOIN (SELECT t.adm_codigo_admin, t.loj_numero_loja, t.cdet_numero_rv AS ro, t.cdet_data_rv AS data_ro,
                  t.cdet_data_pag_rv AS data_pag, 0 AS parcela, sum(t.csint_valor_admin) AS bruto
           FROM cnc_concil_transacao t
           WHERE t.cdet_numero_rv IS NOT NULL
             AND NOT EXISTS (SELECT 1 FROM cnc_concil_parcelas p
                             WHERE (p.conc_nsu_admin, p.adm_codigo_admin, p.conc_data_transacao)
                                 = (t.conc_nsu_admin, t.adm_codigo_admin, t.conc_data_transacao))
           GROUP BY 1, 2, 3, 4, 5
           UNION ALL
           SELECT t.adm_codigo_admin, t.loj_numero_loja, p.cparc_numero_rv, p.cparc_data_rv,
                  p.cparc_data_prev_pag, p.cparc_numero_parcela, sum(p.cparc_valor_parcela)
           FROM cnc_concil_parcelas p
           JOIN cnc_concil_transacao t USING (conc_nsu_admin, adm_codigo_admin, conc_data_transacao)
           GROUP BY 1, 2, 3, 4, 5, 6) s
  ON (s.adm_codigo_admin, s.loj_numero_loja, s.ro, s.data_ro, s.data_pag, s.parcela)
   = (f.adm_codigo_admin, f.loj_numero_loja, f.prec_numero_ro, f.prec_data_ro, f.prec_data_pag, f.prec_numero_parcela)
WHERE s.bruto IS DISTINCT FROM f.prec_valor_bruto AND right(f.prec_numero_ro, 1) NOT IN ('A', 'B');

-- Net = gross less the fee, and the adjusted value = net plus the adjustments booked on it.
SELECT count(*) AS previsao_liquido_ajustado
FROM cnc_previsao_recebimento f
LEFT JOIN (SELECT adm_codigo_admin, loj_numero_loja, aj_numero_rv, aj_data_ajuste, prec_data_pag,
                  sum(aj_valor_ajuste) AS ajustes
           FROM cnc_ajustes GROUP BY 1, 2, 3, 4, 5) a
  ON (a.adm_codigo_admin, a.loj_numero_loja, a.aj_numero_rv, a.aj_data_ajuste, a.prec_data_pag)
   = (f.adm_codigo_admin, f.loj_numero_loja, f.prec_numero_ro, f.prec_data_ro, f.prec_data_pag)
WHERE f.prec_valor_liquido <> f.prec_valor_bruto - f.prec_valor_comissao
   OR f.prec_valor_ajustado <> f.prec_valor_liquido + coalesce(a.ajustes, 0);

-- Every adjustment is booked on a forecast of its administrator and store.
SELECT count(*) AS ajuste_em_previsao
FROM cnc_ajustes a
WHERE NOT EXISTS (SELECT 1 FROM cnc_previsao_recebimento f
                  WHERE (f.adm_codigo_admin, f.loj_numero_loja, f.prec_numero_ro, f.prec_data_ro, f.prec_data_pag)
                      = (a.adm_codigo_admin, a.loj_numero_loja, a.aj_numero_rv, a.aj_data_ajuste, a.prec_data_pag));

-- An adjustment that names a transaction names one that exists, of its administrator.
SELECT count(*) AS ajuste_transacao_existe
FROM (SELECT adm_codigo_admin, conc_nsu_admin, conc_data_transacao FROM cnc_ajustes
      UNION ALL SELECT adm_codigo_admin, conc_nsu_admin, conc_data_transacao FROM cnc_ajustes_aux) a
WHERE a.conc_nsu_admin IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM cnc_concil_transacao t
                  WHERE (t.conc_nsu_admin, t.adm_codigo_admin, t.conc_data_transacao)
                      = (a.conc_nsu_admin, a.adm_codigo_admin, a.conc_data_transacao));

-- Every receipt pays forecasts of its administrator and of its store's hierarchy, and when
-- reconciled (automatically or by hand) it is exactly what they credit.
SELECT count(*) AS recebimento_paga_previsoes
FROM cnc_recebimento r
LEFT JOIN LATERAL (SELECT sum(p.prec_valor_credito) AS credito FROM cnc_previsao_recebimento p
                    WHERE p.adm_codigo_admin = r.adm_codigo_admin AND p.prec_data_pag_real = r.rec_data_pag
                      AND p.prec_banco = r.rec_banco
                      AND p.loj_numero_loja IN (SELECT zel_lojas_da_hierarquia(r.loj_numero_loja))) f ON true
WHERE f.credito IS NULL
   OR (r.rec_concil_bancaria IN ('00', 'CM') AND r.rec_valor_credito <> f.credito);

-- A paid forecast has its receipt, and the receipt's bank status is the forecast's.
SELECT count(*) AS previsao_paga_tem_recebimento
FROM cnc_previsao_recebimento f
LEFT JOIN cnc_recebimento r
  ON (r.adm_codigo_admin, r.loj_numero_loja, r.rec_data_pag, r.rec_banco)
   = (f.adm_codigo_admin, f.loj_numero_loja, f.prec_data_pag_real, f.prec_banco)
WHERE f.prec_data_pag_real IS NOT NULL
  AND (r.rec_data_pag IS NULL OR r.rec_concil_bancaria IS DISTINCT FROM f.prec_concil_bancaria);

-- Statuses hold codes of the status table (the foreign keys say so) and never the filter-only "CO".
SELECT count(*) AS status_nunca_co
FROM cnc_concil_transacao
WHERE 'CO' IN (csint_conc_admin_mov_vendas, csint_conc_admin_mov_financ, csint_conc_admin_mov_banco,
               csint_conc_admin_evt_fut, csint_conc_loja_tef);

-- Flags hold the codes the client knows.
-- Two demo sales carry codes no table knows, as an administrator's file may bring them.
SELECT count(*) AS flags_conhecidos
FROM cnc_concil_transacao
WHERE conc_nsu_admin NOT IN (-9900002, 9900003) AND (coalesce(csint_status_tef, 'C') NOT IN ('A', 'R', 'C', 'D', 'P', 'X', 'E')
   OR coalesce(csint_status_adm, 'C') NOT IN ('A', 'R', 'C', 'D', 'P', 'X', 'E')
   OR coalesce(csint_tipo_plano, '01') NOT IN ('01', '02', '03', '04')
   OR coalesce(cdet_tipo_trans, '01') NOT IN ('01', '02', '03', '04')
   OR coalesce(cdet_modo_entrada, '010') NOT IN ('010', '020', '030')
   OR csint_flag_exportado < 0);

-- A divergence flag stands only beside a divergent or hand-reconciled status.
SELECT count(*) AS divergencia_com_status
FROM cnc_concil_transacao
WHERE (csint_status_dv_valor = 'X' AND coalesce(csint_conc_admin_mov_vendas, '  ') NOT IN ('DV', 'CM', '  '))
   OR (csint_status_dv_taxa = 'X' AND coalesce(csint_conc_admin_mov_financ, '  ') NOT IN ('DV', 'CM', '  '));

-- Export flags tell the truth: bit n set exactly when an export of exporter n that was not
-- undone carried the item.
SELECT count(*) AS flag_exportado_transacao
FROM cnc_concil_transacao t
CROSS JOIN cnc_arquivos_saida s
WHERE (coalesce(t.csint_flag_exportado, 0) & (1::bigint << s.arqs_num_exportador) <> 0)
   <> EXISTS (SELECT 1 FROM cnc_arquivos_exportados_trans i
              JOIN cnc_arquivos_exportados e USING (arqs_nome_exportacao, aexp_sequencial)
              WHERE i.arqs_nome_exportacao = s.arqs_nome_exportacao AND e.aexp_usu_desfaz_flag IS NULL
                AND (i.conc_nsu_admin, i.adm_codigo_admin, i.conc_data_transacao)
                  = (t.conc_nsu_admin, t.adm_codigo_admin, t.conc_data_transacao));

SELECT count(*) AS flag_exportado_parcela
FROM cnc_concil_parcelas p
CROSS JOIN cnc_arquivos_saida s
WHERE (coalesce(p.cparc_flag_exportado, 0) & (1::bigint << s.arqs_num_exportador) <> 0)
   <> EXISTS (SELECT 1 FROM cnc_arquivos_exportados_parc i
              JOIN cnc_arquivos_exportados e USING (arqs_nome_exportacao, aexp_sequencial)
              WHERE i.arqs_nome_exportacao = s.arqs_nome_exportacao AND e.aexp_usu_desfaz_flag IS NULL
                AND (i.conc_nsu_admin, i.adm_codigo_admin, i.conc_data_transacao, i.cparc_numero_parcela)
                  = (p.conc_nsu_admin, p.adm_codigo_admin, p.conc_data_transacao, p.cparc_numero_parcela));

SELECT count(*) AS flag_exportado_ajuste
FROM cnc_ajustes a
CROSS JOIN cnc_arquivos_saida s
WHERE (coalesce(a.aj_flag_exportado, 0) & (1::bigint << s.arqs_num_exportador) <> 0)
   <> EXISTS (SELECT 1 FROM cnc_arquivos_exportados_ajustes i
              JOIN cnc_arquivos_exportados e USING (arqs_nome_exportacao, aexp_sequencial)
              WHERE i.arqs_nome_exportacao = s.arqs_nome_exportacao AND e.aexp_usu_desfaz_flag IS NULL
                AND (i.adm_codigo_admin, i.aj_numero_rv, i.aj_data_ajuste, i.prec_data_pag, i.loj_numero_loja, i.aj_identificador)
                  = (a.adm_codigo_admin, a.aj_numero_rv, a.aj_data_ajuste, a.prec_data_pag, a.loj_numero_loja, a.aj_identificador));

-- The origin columns point at processed files that exist.
SELECT count(*) AS origem_arquivo_existe
FROM cnc_concil_transacao t
CROSS JOIN LATERAL (VALUES (t.csint_aproc_origem_vendas), (t.csint_aproc_origem_financ), (t.csint_aproc_origem_banco),
                           (t.csint_aproc_origem_evt_fut), (t.csint_aproc_origem_tef), (t.csint_aproc_origem_loja)) o(id)
WHERE o.id IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM cnc_arquivos_processados f WHERE f.aproc_identidade = o.id);

-- A processed file's counts and status agree with its discard logs.
SELECT count(*) AS arquivo_descartes_conferem
FROM cnc_arquivos_processados f
LEFT JOIN LATERAL (SELECT (SELECT count(*) FROM cnc_desc_concil d WHERE d.aproc_identidade = f.aproc_identidade)
                        + (SELECT count(*) FROM cnc_desc_rec d WHERE d.aproc_identidade = f.aproc_identidade) AS outros,
                          (SELECT count(*) FROM cnc_desc_prec d WHERE d.aproc_identidade = f.aproc_identidade) AS prec,
                          (SELECT count(*) FROM cnc_desc_ajustes d WHERE d.aproc_identidade = f.aproc_identidade) AS aj) d ON true
WHERE f.tot_desc_prec <> d.prec OR f.tot_desc_aj <> d.aj
   OR f.aproc_qtd_registros_descart <> d.outros + d.prec + d.aj
   OR (f.aproc_ind_status IN (0, 1) AND (f.aproc_ind_status = 1) <> (f.aproc_qtd_registros_descart > 0));

-- Every store's upper store exists and is a top store (two levels).
SELECT count(*) AS loja_superior_existe
FROM cnc_loja l
LEFT JOIN cnc_loja s ON s.loj_numero_loja = l.loj_numero_loja_sup
WHERE l.loj_numero_loja_sup IS NOT NULL AND (s.loj_numero_loja IS NULL OR s.loj_numero_loja_sup IS NOT NULL);

-- Sales happen at selling stores, which were active on the day.
SELECT count(*) AS venda_em_loja_de_venda
FROM cnc_concil_transacao t JOIN cnc_loja l USING (loj_numero_loja)
WHERE l.loj_numero_loja_sup IS NULL OR l.loj_numero_loja >= 9997;

-- The provisions of a day (one or several) are the net of their administrator's forecasts due
-- that day under their top store.
SELECT count(*) AS provisao_soma_previsoes
FROM (SELECT adm_codigo_admin, loj_numero_loja, data_vencimento, sum(valor_liquido) AS valor
      FROM cnc_provisao_recebimento GROUP BY 1, 2, 3) p
LEFT JOIN (SELECT f.adm_codigo_admin, coalesce(l.loj_numero_loja_sup, l.loj_numero_loja) AS topo, f.prec_data_pag,
                  sum(f.prec_valor_liquido) AS liquido
           FROM cnc_previsao_recebimento f JOIN cnc_loja l USING (loj_numero_loja)
           GROUP BY 1, 2, 3) f
  ON (f.adm_codigo_admin, f.topo, f.prec_data_pag) = (p.adm_codigo_admin, p.loj_numero_loja, p.data_vencimento)
WHERE f.liquido IS DISTINCT FROM p.valor;

-- Only pending, approved and exported proposals hold provisions, and a proposal's items are its
-- provisions of each due date.
SELECT count(*) AS proposta_retem_provisoes
FROM (SELECT nsu_proposta, data_vencimento, sum(valor_liquido) AS valor
      FROM cnc_provisao_recebimento WHERE nsu_proposta IS NOT NULL GROUP BY 1, 2) p
JOIN cnc_recebiveis_proposta r ON r.nsu_proposta = p.nsu_proposta
WHERE r.status_proposta NOT IN ('P', 'A', 'S')
   OR NOT EXISTS (SELECT 1 FROM cnc_recebiveis_proposta_det d
                  WHERE d.nsu_proposta = r.nsu_proposta AND d.data_vencimento = p.data_vencimento
                    AND d.valor_bruto = p.valor);

-- A store batch names sales that exist for its day.
SELECT count(*) AS lote_tem_vendas
FROM cnc_concil_lote b
WHERE NOT EXISTS (SELECT 1 FROM cnc_concil_transacao t
                  WHERE t.adm_codigo_admin = b.adm_codigo_admin AND t.loj_numero_loja = b.loj_numero_loja
                    AND t.conc_data_lote = b.conc_data_lote AND t.csint_tipo_captura = b.clote_tipo_captura);

-- A manual reconciliation has at least one item, and its status matches what it reconciled.
SELECT count(*) AS conciliacao_manual_tem_itens
FROM cnc_concil_manual m
WHERE NOT EXISTS (SELECT 1 FROM cnc_concil_manual_trans i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao)
  AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_parc i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao)
  AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_ajustes i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao)
  AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_rec i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao)
  AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_prec i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao);

SELECT count(*) AS conciliacao_manual_status_transacao
FROM cnc_concil_manual m
JOIN cnc_concil_manual_trans i USING (cman_id_conciliacao)
JOIN cnc_concil_transacao t USING (conc_nsu_admin, adm_codigo_admin, conc_data_transacao)
WHERE m.cman_status_conciliacao IS DISTINCT FROM CASE m.tcon_tipo_conciliacao
          WHEN 'MV' THEN t.csint_conc_admin_mov_vendas WHEN 'MF' THEN t.csint_conc_admin_mov_financ
          WHEN 'MB' THEN t.csint_conc_admin_mov_banco WHEN 'EF' THEN t.csint_conc_admin_evt_fut
          ELSE t.csint_conc_loja_tef END
  -- A chargeback the processors reversed after it was reconciled by hand ("DL") keeps its
  -- reconciliation as it was.
  AND NOT (m.tcon_tipo_conciliacao = 'EF' AND t.csint_conc_admin_evt_fut = 'DL');

-- Nothing is due before it was sold, and nothing was paid after today.
SELECT count(*) AS datas_em_ordem
FROM cnc_previsao_recebimento f
WHERE (f.prec_data_pag < f.prec_data_ro OR f.prec_data_pag_real > zel_hoje() OR f.prec_data_pag_real < f.prec_data_pag)
  -- an RO without sales that its administrator dated years ahead, paid as any other
  AND NOT (right(f.prec_numero_ro, 1) = 'B' AND f.prec_data_ro > zel_hoje() + 365);

-- The rules of the windows that maintain the demo's rows. Each statement after a "-- rule:"
-- line lists the rows that break the rule (none on a sound demo), so a failure names them.

-- rule: origem_cabe_na_caixa
-- A file origin's code fits the code box of the origins' registry (two characters).
SELECT Or_Codigo FROM cnc_origem_arquivo WHERE length(Or_Codigo) > 2;

-- rule: telefones_cabem_na_mascara
-- The administrators' phones show whole in the phone mask "(##) ####-####".
SELECT Adm_Codigo_Admin, t.fone
FROM cnc_administradora, LATERAL (VALUES (Adm_Telefone_Call_Center), (adm_Telefone), (adm_Fax)) t(fone)
WHERE t.fone IS NOT NULL AND t.fone !~ '^(\(\d\d\) \d{4}-\d{4}|\d{10})$';

-- rule: regra_de_pagamento_tem_seus_dias
-- An accounting record passes the day checks of its payment rule, so that a Salvar without a
-- change is accepted: the days of the fixed-day and cut rules, the day of the fixed period and
-- the third parameter of the composite cut rules are days of a month.
SELECT Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_F_Data_Rec
FROM cnc_dados_contabeis d,
     LATERAL (SELECT ARRAY[coalesce(DCont_Data_Recebimento, 0)]
                     || CASE WHEN DCont_F_Data_Rec IN ('K', 'C', 'X') THEN
                             ARRAY[coalesce(DCont_DRec_Parc_Juros, 0), coalesce(DCont_DRec_Parc_Sem_Juros, 0),
                                   coalesce(DCont_Proximo_Dia, 0), coalesce(DCont_PDia_Parc_Juros, 0),
                                   coalesce(DCont_PDia_Parc_Sem_Juros, 0)] ELSE '{}'::numeric[] END
                     || CASE WHEN DCont_F_Data_Rec IN ('C', 'X') THEN
                             ARRAY[coalesce(DCont_Data_Recebimento2, 0), coalesce(DCont_DRec_Parc_Juros2, 0),
                                   coalesce(DCont_DRec_Parc_Sem_Juros2, 0)] ELSE '{}'::numeric[] END AS dias) c
WHERE (DCont_F_Data_Rec IN ('F', 'M', 'U', 'K', 'C', 'X')
       AND EXISTS (SELECT 1 FROM unnest(c.dias) x WHERE x NOT BETWEEN 1 AND 31))
   OR (DCont_F_Data_Rec = 'P' AND coalesce(DCont_Proximo_Dia, 0) NOT BETWEEN 1 AND 31);

-- rule: perfil_pode_trocar_senha_e_sair
-- Every profile of a demo user is granted the "Sistema" menu and the password change in each
-- system it has grants in, so its users can change their password and leave.
SELECT DISTINCT u.Usu_Nome_Usuario, g.Sistema
FROM cnc_usuario u
JOIN crm_opcao_menu_perfil g ON g.Codigo_Perfil = u.Perf_Codigo_Interno_Perfil
WHERE NOT EXISTS (SELECT 1 FROM crm_opcao_menu_perfil s
                  WHERE s.Codigo_Perfil = g.Codigo_Perfil AND s.Sistema = g.Sistema AND s.Cod_Opcao_Menu = 1000)
   OR NOT EXISTS (SELECT 1 FROM crm_opcao_menu_perfil s
                  WHERE s.Codigo_Perfil = g.Codigo_Perfil AND s.Sistema = g.Sistema AND s.Cod_Opcao_Menu = 1100);

-- rule: arquivo_recebido_aponta_seu_processamento
-- A received file points at a processing of its own origin, store and movement day, so the
-- monitor's Log opens the file of the row clicked.
SELECT r.ARQR_ID_ARQUIVO_RECEBIDO, r.Or_Codigo, r.Loj_Numero_Loja, a.Or_Codigo, a.Loj_Numero_Loja
FROM cnc_arquivo_recebido r
JOIN cnc_arquivos_processados a ON a.AProc_Identidade = r.APROC_IDENTIDADE
WHERE a.Or_Codigo <> r.Or_Codigo OR a.Loj_Numero_Loja <> r.Loj_Numero_Loja
   OR a.AProc_Data_Movimento::date IS DISTINCT FROM r.ARQR_DATA_MOVIMENTO::date;

-- rule: arquivo_recebido_tem_processamento
-- Only a file still waiting for its processing lacks one.
SELECT r.ARQR_ID_ARQUIVO_RECEBIDO, r.Or_Codigo, r.Loj_Numero_Loja, r.ARQR_STATUS_PROCESSAMENTO
FROM cnc_arquivo_recebido r
WHERE r.APROC_IDENTIDADE IS NULL AND r.ARQR_STATUS_PROCESSAMENTO NOT IN (1, 3);

-- rule: arquivo_previsto_de_origem_e_loja_com_arquivos
-- A file is expected from an origin and store that do send files.
SELECT p.ARQP_ID_ARQUIVO_PREVISTO, p.Or_Codigo, p.Loj_Numero_Loja
FROM cnc_arquivo_previsto p
WHERE NOT EXISTS (SELECT 1 FROM cnc_arquivos_processados a
                  WHERE a.Or_Codigo = p.Or_Codigo AND a.Loj_Numero_Loja = p.Loj_Numero_Loja);

-- rule: tipo_de_arquivo_da_origem_do_arquivo
-- Expected and received files are of a file type of their own origin.
SELECT 'previsto', p.ARQP_ID_ARQUIVO_PREVISTO, p.Or_Codigo, t.Or_Codigo
FROM cnc_arquivo_previsto p JOIN cnc_tipo_arquivo t USING (TARQ_ID_TIPO_ARQUIVO)
WHERE t.Or_Codigo <> p.Or_Codigo
UNION ALL
SELECT 'recebido', r.ARQR_ID_ARQUIVO_RECEBIDO, r.Or_Codigo, t.Or_Codigo
FROM cnc_arquivo_recebido r JOIN cnc_tipo_arquivo t USING (TARQ_ID_TIPO_ARQUIVO)
WHERE t.Or_Codigo <> r.Or_Codigo;

-- rule: colunas_do_tamanho_das_caixas
-- The stand-in's columns hold at least what the windows' boxes let a user type.
SELECT c.table_name, c.column_name, c.character_maximum_length, b.caixa
FROM (VALUES ('cnc_aux_inst_financeira', 'agencia', 30), ('cnc_aux_inst_financeira', 'conta_corrente', 30),
             ('cnc_aux_inst_financeira', 'conta_contabil_recebiveis_c', 300),
             ('cnc_aux_inst_financeira', 'conta_contabil_recebiveis_d', 300),
             ('cnc_origem_arquivo', 'or_codigo', 2),
             ('cnc_administradora', 'adm_telefone_call_center', 14)) b(tabela, coluna, caixa)
JOIN information_schema.columns c ON c.table_name = b.tabela AND c.column_name = b.coluna
WHERE c.character_maximum_length < b.caixa;

-- rule: perfil_de_consulta_so_consulta
-- The demo's read-only profile (CONSULTA's) holds, in every system, only menus and windows that
-- look: the inquiries, the results' lists and views (4610-4640), the reports and the change of
-- one's own password.
-- Users are shared by every system, so a writing window granted in one system writes for all.
SELECT g.Sistema, g.Cod_Opcao_Menu, o.Descr_Acesso
FROM crm_opcao_menu_perfil g
JOIN cnc_usuario u ON u.Perf_Codigo_Interno_Perfil = g.Codigo_Perfil AND u.Usu_Nome_Usuario = 'CONSULTA'
JOIN opcao_menu o USING (Cod_Opcao_Menu)
WHERE o.Descr_Acesso NOT ILIKE 'mnu%'
  AND g.Cod_Opcao_Menu NOT IN (1, 1100, 2510, 2630, 2911, 3300, 4100, 4200, 4300, 4330, 4410, 4420, 4510, 4520,
                               4600, 4701, 4702, 4800)
  AND NOT (g.Cod_Opcao_Menu BETWEEN 4610 AND 4640);

-- rule: status_com_os_nomes_das_causas
-- The statuses that the causes of a refused reconciliation name by code and name ("CA
-- (Contabilização Antecipada)") carry those names in the status table the lists show.
SELECT n.codigo, s.SC_Descricao AS nome_na_tabela, n.nome AS nome_das_causas
FROM (VALUES ('CA', 'Contabilização Antecipada'), ('CT', 'Contabilização Temporária'),
             ('DM', 'Desmembramento')) n(codigo, nome)
LEFT JOIN cnc_status_conciliacao s ON s.SC_Codigo = n.codigo
WHERE s.SC_Descricao IS DISTINCT FROM n.nome;
