-- Proposals after their simulation, beside the generated ones (one per state): two exported
-- proposals of the last days, one within the five days a reversal is allowed and one past
-- them, with their items, transactions and instalments; and one paid item of the exported
-- proposal 1, which then reads "SAP/Exportado/Pago".
INSERT INTO cnc_recebiveis_proposta (NSU_Proposta, Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Taxa_Mensal, Taxa_CDI,
        Valor_Bruto, Custo_Total, Prazo_Medio_Dias, Taxa_Media, Status_Proposta, Data_Status, Usuario_Status,
        Usuario_Aprovacao, IF_Codigo, Usuario_Altr, Data_Hora_Altr)
OVERRIDING SYSTEM VALUE VALUES
    (9930001, '2024-06-26 09:30', 100, '01', 1.7900, 105.0000, 1234.50, 31.20, 24.50, 1.7900, 'S', '2024-06-27 08:00',
     'SUPERVISOR', 'SUPERVISOR', 341, 'ANALISTA1', '2024-06-27 08:00'),
    (9930002, '2024-06-20 16:45', 100, '02', 1.8900, 105.0000, 800.00, 22.75, 30.00, 1.8900, 'S', '2024-06-21 08:00',
     'SUPERVISOR', 'SUPERVISOR', 237, 'ANALISTA1', '2024-06-21 08:00');

INSERT INTO cnc_recebiveis_proposta_det (NSU_Proposta, RPD_Sequencial, Adm_Cod_Admin, Loj_Numero_Loja, Data_Vencimento,
        Valor_Bruto, Custo_Ant, Valor_Liquido, DC, DU, NSU_CDI, CURVA_CDI, CDI_Over, Taxa_Efetiva, Valor_Presente, Desconto,
        Taxa_Desc_P, Taxa_Desc_M, Custo) VALUES
    (9930001, 1, '01', 100, '2024-07-15', 734.50, 10.80, 723.70, 19, 13, NULL, 10.5000, 0.0400, 1.7900, 723.70, 10.80,
     1.7900, 1.7900, 10.80),
    (9930001, 2, '01', 100, '2024-08-05', 500.00, 20.40, 479.60, 40, 27, NULL, 10.5000, 0.0400, 1.7900, 479.60, 20.40,
     1.7900, 1.7900, 20.40),
    (9930002, 1, '02', 100, '2024-07-22', 800.00, 22.75, 777.25, 32, 22, NULL, 10.5000, 0.0400, 1.8900, 777.25, 22.75,
     1.8900, 1.8900, 22.75);

INSERT INTO cnc_recebiveis_proposta_transacao (NSU_PROPOSTA, CONC_NSU_ADMIN, ADM_CODIGO_ADMIN, CONC_DATA_TRANSACAO, DATA_VENCIMENTO)
SELECT v.nsu, t.Conc_NSU_Admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao, v.venc
FROM (VALUES (9930001, '01', DATE '2024-07-15'), (9930002, '02', DATE '2024-07-22')) v(nsu, adm, venc)
CROSS JOIN LATERAL (SELECT * FROM cnc_concil_transacao t WHERE t.Adm_Codigo_Admin = v.adm AND t.Loj_Numero_Loja IN
                        (SELECT zel_lojas_da_hierarquia(100)) AND t.Conc_NSU_Admin > 0
                    ORDER BY t.Conc_Data_Transacao DESC, t.Conc_NSU_Admin LIMIT 2) t;

INSERT INTO cnc_recebiveis_proposta_parcelas (NSU_PROPOSTA, CONC_NSU_ADMIN, ADM_CODIGO_ADMIN, CONC_DATA_TRANSACAO,
        CPARC_NUMERO_PARCELA, DATA_VENCIMENTO)
SELECT 9930001, c.Conc_NSU_Admin, c.Adm_Codigo_Admin, c.Conc_Data_Transacao, c.CParc_Numero_Parcela, DATE '2024-08-05'
FROM (SELECT c.* FROM cnc_concil_parcelas c JOIN cnc_concil_transacao t USING (Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao)
      WHERE c.Adm_Codigo_Admin = '01' AND t.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(100)) AND c.Conc_NSU_Admin > 0
      ORDER BY c.Conc_Data_Transacao DESC, c.Conc_NSU_Admin, c.CParc_Numero_Parcela LIMIT 3) c;

-- The first provision of proposal 1 was paid by the bank.
INSERT INTO cnc_provisao_receb_hist (PROV_SEQUENCIAL, PHist_Status, Usuario_Altr, Data_Hora_Altr)
SELECT PROV_SEQUENCIAL, 'PG', 'ADMIN', '2024-05-21 09:00'
FROM cnc_provisao_recebimento WHERE Nsu_Proposta = 1 ORDER BY data_vencimento LIMIT 1;
