-- Open balances of the administrators: the forecast items still open, with their amounts,
-- the credit's bank account and the open-balance type.

CREATE OR REPLACE VIEW VW_Saldo_Admin_GRID AS
SELECT s.Adm_Codigo_Admin, a.Adm_Nome_Administradora, s.Loj_Numero_Loja, l.Loj_Nome_Loja,
       s.PRec_Numero_RO, s.PRec_Data_RO, s.PRec_Data_Pag, p.PRec_Data_Pag_Real,
       p.PRec_Numero_Parcela, p.PRec_Numero_Parcelas,
       p.PRec_Conc_Admin_Mov_Financ, p.PRec_Concil_Bancaria,
       p.PRec_Valor_Bruto, p.PRec_Valor_Ajustado, p.PRec_Valor_Credito, p.PRec_Valor_Liquido,
       p.PRec_Valor_Previsto, p.PRec_Valor_Comissao, p.PRec_Valor_Encargos, p.PRec_Valor_Rejeitado,
       p.PRec_Valor_Retido, p.PRec_Banco, p.PRec_Agencia, p.PRec_Conta_Corrente,
       s.Sld_Numero_Parcela, s.Sld_Ordem_Credito, s.Sld_Cod_Estabelecimento, s.Sld_Tipo
  FROM cnc_saldo_admin s
  JOIN cnc_previsao_recebimento p
    ON p.Adm_Codigo_Admin = s.Adm_Codigo_Admin AND p.Loj_Numero_Loja = s.Loj_Numero_Loja
   AND p.PRec_Numero_RO = s.PRec_Numero_RO AND p.PRec_Data_RO = s.PRec_Data_RO
   AND p.PRec_Data_Pag = s.PRec_Data_Pag
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = s.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = s.Loj_Numero_Loja;

-- One item by its seven-part key: administrator, RO, RO date, store, payment date (the store
-- comes before the payment date), instalment, credit order. A key part sent as NULL finds nothing.
CREATE OR REPLACE FUNCTION zel_saldo_admin(p_admin text, p_ro text, p_data_ro date, p_loja integer,
    p_data_pag date, p_parcela numeric, p_ordem_num numeric, p_ordem_texto text)
RETURNS SETOF VW_Saldo_Admin_GRID
LANGUAGE sql STABLE AS $$
    SELECT g.* FROM VW_Saldo_Admin_GRID g
     WHERE g.Adm_Codigo_Admin = p_admin AND g.PRec_Numero_RO = p_ro AND g.PRec_Data_RO = p_data_ro
       AND g.Loj_Numero_Loja = p_loja AND g.PRec_Data_Pag = p_data_pag AND g.Sld_Numero_Parcela = p_parcela
       AND CASE WHEN p_ordem_texto IS NOT NULL THEN g.Sld_Ordem_Credito = p_ordem_texto
                ELSE g.Sld_Ordem_Credito ~ '^[0-9]+$' AND g.Sld_Ordem_Credito::numeric = p_ordem_num END
$$;

-- The credit order arrives bare when it is a plain number (leading zeros then count for
-- nothing), quoted otherwise.
CREATE OR REPLACE FUNCTION CNC_SALDO_ADMIN_CON(p_admin text, p_ro text, p_data_ro date, p_loja integer,
    p_data_pag date, p_parcela numeric, p_ordem numeric)
RETURNS SETOF VW_Saldo_Admin_GRID
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_saldo_admin(p_admin, p_ro, p_data_ro, p_loja, p_data_pag, p_parcela, p_ordem, NULL)
$$;

CREATE OR REPLACE FUNCTION CNC_SALDO_ADMIN_CON(p_admin text, p_ro text, p_data_ro date, p_loja integer,
    p_data_pag date, p_parcela numeric, p_ordem text)
RETURNS SETOF VW_Saldo_Admin_GRID
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_saldo_admin(p_admin, p_ro, p_data_ro, p_loja, p_data_pag, p_parcela, NULL,
                                  coalesce(p_ordem, chr(1)))
$$;
