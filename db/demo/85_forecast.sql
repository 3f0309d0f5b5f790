-- Rows the forecast inquiry by administrator needs beyond the generated movement: summaries
-- whose RO number ends in "A" and "B" (the administrator's complements of a summary), retained
-- values, and a cash summary carrying two adjustments, one analysed and one pending.

-- Complements "A" and "B" of the first paid cash summary of administrator 01: no sales of
-- their own, not paid yet.
INSERT INTO cnc_previsao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
       PRec_Numero_Parcela, PRec_Numero_Parcelas, PREC_NUMERO_RO_EXT, prod_codigo, PRec_Data_Pag_Real,
       PRec_Data_Envio_Banco, PRec_Banco, PRec_Agencia, PRec_Conta_Corrente, PRec_Conc_Admin_Mov_Financ,
       PRec_Concil_Bancaria, PRec_Qtd_CV_Aceito, PRec_Qtd_CV_Rejeitado, PRec_Valor_Bruto, PRec_Valor_Ajustado,
       PRec_Valor_Credito, PRec_Valor_Depositado, PRec_Valor_Liquido, PRec_Valor_Previsto, PRec_Valor_Retido,
       PRec_Valor_Comissao, PRec_Valor_Encargos, PRec_Valor_Encargos_Prev, PRec_Valor_Isento,
       PRec_Valor_Rejeitado, Valor_Bruto_PBM)
SELECT p.Adm_Codigo_Admin, p.Loj_Numero_Loja, left(p.PRec_Numero_RO, 11) || k.sufixo, p.PRec_Data_RO, p.PRec_Data_Pag,
       0, 0, p.PREC_NUMERO_RO_EXT || k.sufixo, p.prod_codigo, NULL,
       p.PRec_Data_Envio_Banco, p.PRec_Banco, p.PRec_Agencia, p.PRec_Conta_Corrente, '  ',
       '  ', 1, 0, 10.00, 9.70, 9.70, NULL, 9.70, 9.70, 0,
       0.30, 0, 0, 0, 0, 0
  FROM (SELECT * FROM cnc_previsao_recebimento
         WHERE Adm_Codigo_Admin = '01' AND PRec_Numero_Parcela = 0 AND PRec_Data_Pag_Real IS NOT NULL
         ORDER BY PRec_Data_RO, PRec_Numero_RO LIMIT 1) p
 CROSS JOIN (VALUES ('A'), ('B')) k(sufixo);

-- Retained values on a few paid summaries of administrator 02.
UPDATE cnc_previsao_recebimento p SET PRec_Valor_Retido = 15.00
  FROM (SELECT Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag
          FROM cnc_previsao_recebimento WHERE Adm_Codigo_Admin = '02' AND PRec_Data_Pag_Real IS NOT NULL
         ORDER BY PRec_Data_RO, PRec_Numero_RO, PRec_Numero_Parcela LIMIT 3) k
 WHERE (p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Data_Pag)
     = (k.Adm_Codigo_Admin, k.Loj_Numero_Loja, k.PRec_Numero_RO, k.PRec_Data_RO, k.PRec_Data_Pag);

-- Two adjustments, one analysed and one pending, on the first paid cash summary of
-- administrator 01 that has none; its adjusted value follows them.
WITH alvo AS (
    SELECT p.* FROM cnc_previsao_recebimento p
     WHERE p.Adm_Codigo_Admin = '01' AND p.PRec_Numero_Parcela = 0 AND p.PRec_Data_Pag_Real IS NOT NULL
       AND right(p.PRec_Numero_RO, 1) NOT IN ('A', 'B')
       AND NOT EXISTS (SELECT 1 FROM cnc_ajustes a
                        WHERE a.Adm_Codigo_Admin = p.Adm_Codigo_Admin AND a.Aj_Numero_RV = p.PRec_Numero_RO
                          AND a.Aj_Data_Ajuste = p.PRec_Data_RO AND a.Loj_Numero_Loja = p.Loj_Numero_Loja
                          AND a.PRec_Data_Pag = p.PRec_Data_Pag)
     ORDER BY p.PRec_Data_RO, p.PRec_Numero_RO LIMIT 1
), novos AS (
    INSERT INTO cnc_ajustes (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja,
                             Aj_Identificador, Aj_Valor_Ajuste, Aj_Valor_Cred, Aj_Valor_Deb,
                             Aj_Conc_Admin_Mov_Financ, TA_Codigo, Prod_Codigo, AJ_Rv_Unico_Origem_Ajuste)
    SELECT alvo.Adm_Codigo_Admin, alvo.PRec_Numero_RO, alvo.PRec_Data_RO, alvo.PRec_Data_Pag, alvo.Loj_Numero_Loja,
           v.ident, v.valor, greatest(v.valor, 0), greatest(-v.valor, 0), v.status, 'AP', alvo.prod_codigo,
           alvo.PREC_NUMERO_RO_EXT
      FROM alvo CROSS JOIN (VALUES ('AP9000000001', -12.50, 'AP'), ('AP9000000002', 4.00, '  ')) v(ident, valor, status)
    RETURNING Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Valor_Ajuste
)
UPDATE cnc_previsao_recebimento p
   SET PRec_Valor_Ajustado = p.PRec_Valor_Ajustado + (SELECT sum(n.Aj_Valor_Ajuste) FROM novos n)
  FROM alvo
 WHERE (p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Data_Pag)
     = (alvo.Adm_Codigo_Admin, alvo.Loj_Numero_Loja, alvo.PRec_Numero_RO, alvo.PRec_Data_RO, alvo.PRec_Data_Pag);

-- The forecast detail checks itself against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT 9703, NULL, 'Detalhe da Previsão de Recebimento', 'frmPrevRec_Det', ' '
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper('frmPrevRec_Det'))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = 9703);
