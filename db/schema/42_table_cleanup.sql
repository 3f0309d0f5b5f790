-- The cleanup of old rows, run by a process outside the client: each cleanup (LIMPEZA_BASE)
-- purges its tables (TABELA_LIMPEZA) and records its runs (LOG_LIMPEZA), each table of a run
-- (LOG_LIMPEZA_TABELA) and the steps of a run (TRACE_LIMPEZA). The client only reads them.
-- No column of one table repeats a name another joins it with (INICIO_EXEC, FIM_DELETED,
-- QTD_REG_DELETED), as the inquiries name some of them without their table.
CREATE TABLE LIMPEZA_BASE (
    ID_LIMPEZA        integer      PRIMARY KEY,
    DESCRICAO_LIMPEZA varchar(100) NOT NULL
);

CREATE TABLE TABELA_LIMPEZA (
    ID_LIMPEZA      integer      NOT NULL REFERENCES LIMPEZA_BASE,
    SEQ             integer      NOT NULL,
    IND_ATIVO       char(1)      NOT NULL DEFAULT 'S' CHECK (IND_ATIVO IN ('S', 'N')),
    TIPO            char(1)      NOT NULL,   -- T: table purged by date, H: history moved out
    OBJETO          varchar(60)  NOT NULL,
    INDICE          varchar(60),
    FILTRO          varchar(255),
    QTD_MAX_REG     integer      NOT NULL,
    QTD_DIAS_MANTER integer      NOT NULL,
    PRIMARY KEY (ID_LIMPEZA, SEQ)
);

-- STATUS: S ended, E ended with an error (MENSAGEM says which), P running.
CREATE TABLE LOG_LIMPEZA (
    SEQ_LOG     integer      PRIMARY KEY,
    ID_LIMPEZA  integer      NOT NULL REFERENCES LIMPEZA_BASE,
    INICIO_EXEC timestamp(0) NOT NULL,
    FIM_EXEC    timestamp(0),
    STATUS      char(1)      NOT NULL,
    MENSAGEM    varchar(500)
);
CREATE INDEX log_limpeza_inicio_ix ON LOG_LIMPEZA (INICIO_EXEC);

CREATE TABLE LOG_LIMPEZA_TABELA (
    SEQ_LOG         integer      NOT NULL REFERENCES LOG_LIMPEZA,
    ID_LIMPEZA      integer      NOT NULL,
    SEQ             integer      NOT NULL,
    INICIO_EXEC     timestamp(0) NOT NULL,
    FIM_EXEC        timestamp(0),
    INICIO_DELETED  timestamp(0),
    FIM_DELETED     timestamp(0),
    QTD_REG_DELETED integer      NOT NULL DEFAULT 0,
    STATUS          char(1)      NOT NULL,
    MENSAGEM        varchar(500),
    PRIMARY KEY (SEQ_LOG, SEQ),
    FOREIGN KEY (ID_LIMPEZA, SEQ) REFERENCES TABELA_LIMPEZA
);

CREATE TABLE TRACE_LIMPEZA (
    SEQ_LOG    integer      NOT NULL REFERENCES LOG_LIMPEZA,
    ID_LIMPEZA integer      NOT NULL,
    SEQ        integer      NOT NULL,
    INICIO     timestamp(0) NOT NULL,
    FIM        timestamp(0),
    FUNCAO     varchar(60)  NOT NULL,
    MENSAGEM   varchar(500),
    FOREIGN KEY (ID_LIMPEZA, SEQ) REFERENCES TABELA_LIMPEZA
);
CREATE INDEX trace_limpeza_inicio_ix ON TRACE_LIMPEZA (INICIO);
