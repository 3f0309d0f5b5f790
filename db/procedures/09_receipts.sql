-- Receipts: the inquiry's view, one receipt by its key, its manual reconciliations and the
-- forecasts (ROs) it pays.

-- One row per bank credit, with the adjusted and credited values of the forecasts it pays:
-- those of its administrator and of its store's hierarchy whose real payment date and bank
-- are the receipt's.
CREATE OR REPLACE VIEW VW_Recebimento_GRID AS
SELECT r.Adm_Codigo_Admin, a.Adm_Nome_Administradora, r.Loj_Numero_Loja, l.Loj_Nome_Loja,
       r.Rec_Data_Pag, r.Rec_Banco, r.Rec_Agencia, r.Rec_Conta_Corrente,
       r.Rec_Concil_Bancaria, r.Rec_AProc_Origem_Banco,
       s.Ajustado, s.Credito, r.Rec_Valor_Credito, r.Rec_Info_Recebimento
  FROM cnc_recebimento r
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = r.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja
  LEFT JOIN LATERAL (
        SELECT sum(p.PRec_Valor_Ajustado)::numeric(15,2) AS Ajustado,
               sum(p.PRec_Valor_Credito)::numeric(15,2) AS Credito
          FROM cnc_previsao_recebimento p
         WHERE p.Adm_Codigo_Admin = r.Adm_Codigo_Admin
           AND p.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(r.Loj_Numero_Loja))
           AND p.PRec_Data_Pag_Real = r.Rec_Data_Pag AND p.PRec_Banco = r.Rec_Banco) s ON true;

-- One receipt by its key: administrator, store, payment date, bank.
CREATE OR REPLACE FUNCTION CNC_CONS_REC_GRID(p_admin text, p_loja integer, p_data_pag date, p_banco integer)
RETURNS SETOF VW_Recebimento_GRID
LANGUAGE sql STABLE AS $$
    SELECT g.* FROM VW_Recebimento_GRID g
     WHERE g.Adm_Codigo_Admin = p_admin AND g.Loj_Numero_Loja = p_loja AND g.Rec_Data_Pag = p_data_pag
       AND g.Rec_Banco = p_banco
$$;

-- The manual reconciliations of the receipts of an administrator, store and day, oldest first.
-- The bank is not part of the call: receipts of one day and store through different banks
-- share their reconciliations here.
CREATE OR REPLACE FUNCTION CNC_CONS_CMAN_REC(p_admin text, p_data_pag date, p_loja integer)
RETURNS TABLE (cman_id_conciliacao integer, TCon_Tipo_Conciliacao char(2), CMan_Status_Conciliacao char(2),
               just_desc varchar, CMan_Descricao varchar, Usuario_Incl varchar, data_hora_incl timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT m.cman_id_conciliacao, m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, j.just_desc,
           m.CMan_Descricao, m.Usuario_Incl, m.data_hora_incl
      FROM cnc_concil_manual_rec r
      JOIN cnc_concil_manual m ON m.cman_id_conciliacao = r.cman_id_conciliacao
      LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo
     WHERE r.Adm_Codigo_Admin = p_admin AND r.Rec_Data_Pag = p_data_pag AND r.Loj_Numero_Loja = p_loja
     ORDER BY m.data_hora_incl, m.cman_id_conciliacao
$$;

-- The forecasts a receipt pays, in the period of real payment dates, of one administrator,
-- the stores of an "IN(...)" list and one bank (bare or quoted). The store list is one
-- argument, so the call reaches the stand-in through its template.
DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_PREC_RECEBIMENTO' AND banco = 'POSTGRES';
INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
    ('CNC_CONS_PREC_RECEBIMENTO', 'POSTGRES', '0.00',
     'SELECT g.*, g.PRec_Conc_Admin_Mov_Financ AS MF FROM VW_Previsao_Recebimento_GRID g '
     'WHERE g.PRec_Data_Pag_Real BETWEEN #1# AND #2# AND g.Adm_Codigo_Admin = #3# AND g.Loj_Numero_Loja #4# '
     'AND g.PRec_Banco = #5# ORDER BY g.Loj_Numero_Loja, g.PRec_Data_RO, g.PRec_Numero_RO, g.PRec_Numero_Parcela');
