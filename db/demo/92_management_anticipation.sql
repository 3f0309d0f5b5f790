-- A proposal approved and then cancelled, whose instalments were assigned to the fund: the
-- cancelled part of the instalment flow. Its instalments are due after the demo's today and
-- belong to no other proposal.
INSERT INTO cnc_recebiveis_proposta (NSU_Proposta, Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Valor_Bruto,
        Status_Proposta, Data_Status, Usuario_Status, Usuario_Aprovacao, Usuario_Altr)
OVERRIDING SYSTEM VALUE VALUES
    (9900101, '2024-06-20 10:00', 100, '02', 0, 'C', '2024-06-24 16:00', 'SUPERVISOR', 'ADMIN', 'ANALISTA1');

INSERT INTO cnc_recebiveis_proposta_parcelas (NSU_PROPOSTA, CONC_NSU_ADMIN, ADM_CODIGO_ADMIN, CONC_DATA_TRANSACAO,
        CPARC_NUMERO_PARCELA, DATA_VENCIMENTO)
SELECT 9900101, p.conc_nsu_admin, p.Adm_Codigo_Admin, p.Conc_Data_Transacao, p.CParc_Numero_Parcela, p.CParc_Data_Prev_Pag
  FROM cnc_concil_parcelas p
  JOIN cnc_concil_transacao t USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
 WHERE p.Adm_Codigo_Admin = '02' AND t.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(100))
   AND p.CParc_Data_Prev_Pag > date '2024-06-30' AND p.CParc_Data_Pag_Real IS NULL
   AND NOT EXISTS (SELECT 1 FROM cnc_recebiveis_proposta_parcelas x
                    WHERE x.CONC_NSU_ADMIN = p.conc_nsu_admin AND x.ADM_CODIGO_ADMIN = p.Adm_Codigo_Admin
                      AND x.CONC_DATA_TRANSACAO = p.Conc_Data_Transacao AND x.CPARC_NUMERO_PARCELA = p.CParc_Numero_Parcela)
 ORDER BY p.CParc_Data_Prev_Pag, p.conc_nsu_admin
 LIMIT 12;

UPDATE cnc_recebiveis_proposta r SET Valor_Bruto = s.total
  FROM (SELECT sum(p.CParc_Valor_Parcela) AS total FROM cnc_recebiveis_proposta_parcelas pp
          JOIN cnc_concil_parcelas p ON p.conc_nsu_admin = pp.CONC_NSU_ADMIN AND p.Adm_Codigo_Admin = pp.ADM_CODIGO_ADMIN
                                    AND p.Conc_Data_Transacao = pp.CONC_DATA_TRANSACAO
                                    AND p.CParc_Numero_Parcela = pp.CPARC_NUMERO_PARCELA
         WHERE pp.NSU_PROPOSTA = 9900101) s
 WHERE r.NSU_Proposta = 9900101;
