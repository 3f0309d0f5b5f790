-- The daily summary of the movement that the management views total: one row per
-- administrator, store, product, movement moment and due date; type 0 is the sales, other
-- types the adjustments. The three views below are what the views and their reports read.
CREATE TABLE cnc_resumo_movimento (
    Res_Sequencial    serial PRIMARY KEY,
    Adm_Codigo_Admin  varchar(2)    NOT NULL REFERENCES cnc_administradora,
    Loj_Numero_Loja   integer       NOT NULL REFERENCES cnc_loja,
    Prod_Codigo       varchar(2)    NOT NULL REFERENCES cnc_produto,
    Res_Data_Mov      timestamp(0)  NOT NULL,
    Res_Data_Pag      date          NOT NULL,
    Res_Tipo          smallint      NOT NULL DEFAULT 0,
    Res_Valor_Bruto   numeric(15,2),
    Res_Valor_Liquido numeric(15,2),
    Res_Valor_Ajuste  numeric(15,2)
);
CREATE INDEX cnc_resumo_mov_data_ix ON cnc_resumo_movimento (Res_Data_Mov);

-- The summary as the totalised services read it (with its product).
CREATE VIEW VW_RESUMO_EXP AS
SELECT Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, Res_Data_Mov, Res_Data_Pag, Res_Tipo,
       Res_Valor_Bruto, Res_Valor_Liquido, Res_Valor_Ajuste
  FROM cnc_resumo_movimento;

-- The sales of the receivables balance: movement moment, amounts, type, administrator, store.
CREATE VIEW VW_CR_GERENCIAL1 AS
SELECT Res_Data_Mov AS DATA_MOV, Res_Valor_Bruto AS RES_VALOR_BRUTO, Res_Valor_Liquido AS RES_VALOR_LIQUIDO,
       Res_Valor_Ajuste AS RES_VALOR_AJUSTE, Res_Tipo AS RES_TIPO, Adm_Codigo_Admin AS ADM_CODIGO_ADMIN,
       Loj_Numero_Loja AS LOJ_NUMERO_LOJA
  FROM cnc_resumo_movimento;

-- The receivables with their due dates, for the position at a date.
CREATE VIEW VW_CR_GERENCIAL2 AS
SELECT r.Loj_Numero_Loja AS LOJ_NUMERO_LOJA, l.Loj_Nome_Loja AS LOJ_NOME_LOJA, r.Res_Data_Mov AS DATA_MOV,
       r.Res_Data_Pag::timestamp(0) AS DATA_PAG, r.Res_Valor_Bruto AS RES_VALOR_BRUTO,
       r.Res_Valor_Liquido AS RES_VALOR_LIQUIDO, r.Res_Valor_Ajuste AS RES_VALOR_AJUSTE, r.Res_Tipo AS RES_TIPO,
       r.Adm_Codigo_Admin AS ADM_CODIGO_ADMIN
  FROM cnc_resumo_movimento r
  JOIN cnc_loja l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja;
