-- Rows the open-balance and exported-files inquiries need beyond the generated movement:
-- an open-balance type outside the four known ones, items whose credit has no bank data,
-- and, in the volume size, enough open-balance items to measure the inquiry on a large result.

INSERT INTO cnc_tipo_saldo (Sld_Tipo, TSld_Descricao) VALUES (5, 'Compensação')
ON CONFLICT (Sld_Tipo) DO NOTHING;

-- Two items of the fifth type, the first ones of administrator 01.
UPDATE cnc_saldo_admin s SET Sld_Tipo = 5
  FROM (SELECT Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
               Sld_Numero_Parcela, Sld_Ordem_Credito
          FROM cnc_saldo_admin WHERE Adm_Codigo_Admin = '01' AND Sld_Tipo = 1
           AND NOT EXISTS (SELECT 1 FROM cnc_saldo_admin WHERE Sld_Tipo = 5)
         ORDER BY PRec_Data_RO, PRec_Numero_RO, Sld_Numero_Parcela LIMIT 2) k
 WHERE (s.Adm_Codigo_Admin, s.Loj_Numero_Loja, s.PRec_Numero_RO, s.PRec_Data_RO, s.PRec_Data_Pag,
        s.Sld_Numero_Parcela, s.Sld_Ordem_Credito)
     = (k.Adm_Codigo_Admin, k.Loj_Numero_Loja, k.PRec_Numero_RO, k.PRec_Data_RO, k.PRec_Data_Pag,
        k.Sld_Numero_Parcela, k.Sld_Ordem_Credito);

-- Three open forecasts of administrator 02 whose credit account is not known yet.
UPDATE cnc_previsao_recebimento p SET PRec_Banco = NULL, PRec_Agencia = NULL, PRec_Conta_Corrente = NULL
  FROM (SELECT DISTINCT Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag
          FROM cnc_saldo_admin WHERE Adm_Codigo_Admin = '02'
         ORDER BY PRec_Data_RO DESC, PRec_Numero_RO LIMIT 3) k
 WHERE (p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Data_Pag)
     = (k.Adm_Codigo_Admin, k.Loj_Numero_Loja, k.PRec_Numero_RO, k.PRec_Data_RO, k.PRec_Data_Pag);

-- The volume size: every forecast not yet open gets an open-balance item until there are
-- 200,000 of them (the demo size has far fewer forecasts than that and is left as it is).
DO $$
DECLARE
    v_falta bigint := 200000 - (SELECT count(*) FROM cnc_saldo_admin);
BEGIN
    IF (SELECT count(*) FROM cnc_previsao_recebimento) < 300000 OR v_falta <= 0 THEN
        RETURN;
    END IF;
    INSERT INTO cnc_saldo_admin (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
                                 Sld_Numero_Parcela, Sld_Ordem_Credito, Sld_Cod_Estabelecimento, Sld_Tipo)
    SELECT p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Data_Pag,
           p.PRec_Numero_Parcela, 'V' || lpad(row_number() OVER ()::text, 9, '0'),
           lpad(p.Adm_Codigo_Admin, 2, '0') || lpad(p.Loj_Numero_Loja::text, 8, '0'),
           (ARRAY[1, 1, 1, 1, 1, 2, 7, 3])[1 + (row_number() OVER ()) % 8]
      FROM cnc_previsao_recebimento p
     WHERE NOT EXISTS (SELECT 1 FROM cnc_saldo_admin s
                        WHERE s.Adm_Codigo_Admin = p.Adm_Codigo_Admin AND s.Loj_Numero_Loja = p.Loj_Numero_Loja
                          AND s.PRec_Numero_RO = p.PRec_Numero_RO AND s.PRec_Data_RO = p.PRec_Data_RO
                          AND s.PRec_Data_Pag = p.PRec_Data_Pag)
     LIMIT v_falta;
END $$;

-- The detail windows check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9701, 'Detalhe do Saldo em Aberto', 'frmSaldoEmAberto_Det'),
               (9702, 'Detalhe do Arquivo Exportado', 'frmArqExportados_Det')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
