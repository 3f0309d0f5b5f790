-- The forecast by transaction (alias grid in the client's statement): one row per sale, in the
-- shape of the reconciliation list, with the number and the payment date of its RV and every
-- column of the sale its export reads. Numero_Parcelas is the view's own so that a search
-- without the computed columns still shows the count of an instalment plan; a cash sale has
-- none. The rows are whole transactions: no instalment number.
CREATE OR REPLACE VIEW VW_Concil_Rec_Trans AS
SELECT b.*, fn_ValorValido(b.CSint_Valor_Tef, b.CSint_Valor_Admin, b.CSint_Valor_Loja) AS Valor_Valido,
       b.CDet_Data_Pag_RV AS Data_Pag_RV,
       CASE WHEN b.CSint_Tipo_Plano = '03' THEN b.CSint_Numero_Parcelas END AS Numero_Parcelas,
       NULL::smallint AS CParc_Numero_Parcela
  FROM vw_concil_grid_base b;
