-- The reconciliation indicators: the indicators offered (1 sales movement, 2 financial movement,
-- others as the base defines them) and their figures per day, indicator, administrator and store
-- (so that a user's figures are those of his stores):
-- the transactions of the day and those reconciled, with their amounts. The figures are
-- computed by the base's own jobs (the demo computes them from its transactions).
CREATE TABLE cnc_aux_indicador (
    ind_codigo    integer     PRIMARY KEY,
    ind_descricao varchar(60) NOT NULL
);

CREATE TABLE cnc_indicador_diario (
    data_evento      date          NOT NULL,
    ind_codigo       integer       NOT NULL REFERENCES cnc_aux_indicador,
    Adm_Codigo_Admin varchar(2)    NOT NULL REFERENCES cnc_administradora,
    Loj_Numero_Loja  integer       NOT NULL REFERENCES cnc_loja,
    Qtd_Total        integer       NOT NULL DEFAULT 0,
    Valor_Total      numeric(17,2) NOT NULL DEFAULT 0,
    Qtd_Parcial      integer       NOT NULL DEFAULT 0,
    Valor_Parcial    numeric(17,2) NOT NULL DEFAULT 0,
    PRIMARY KEY (ind_codigo, data_evento, Adm_Codigo_Admin, Loj_Numero_Loja)
);
