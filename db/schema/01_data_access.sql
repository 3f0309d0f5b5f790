-- Objects the data access layer needs in every base: statement templates, the sequence
-- counters and the activity log.

CREATE TABLE IF NOT EXISTS CRM_TEMPLATES (
    ALIAS        varchar(128) NOT NULL,
    BANCO        varchar(16)  NOT NULL,   -- 'SQL', 'ORACLE' or 'POSTGRES'
    VERSAO       varchar(16)  NOT NULL DEFAULT '0.00',
    NOME_FISICO  text,
    PRIMARY KEY (ALIAS, BANCO, VERSAO)
);

CREATE TABLE IF NOT EXISTS VKT_Controle_Contador (
    Nome_Tabela                varchar(128) PRIMARY KEY,
    Valor_Proximo_Contador     smallint NOT NULL,
    Valor_Incremento_Contador  smallint NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS CNC_LOG_ATIVIDADE (
    LogA_Sequencial  bigserial PRIMARY KEY,
    Codigo_Usuario   varchar(30),
    Cod_Opcao_Menu   integer,
    Auditoria_Ativ   varchar(3000),
    Valor_Campos     varchar(3000),
    Alias            varchar(128),
    Versao           varchar(16),
    -- On the database's day, as everything else it stamps: a search of today's log finds
    -- what was done today, also where the day is pinned. The moment the row is written, not its
    -- transaction's start, so no session dates its rows back.
    Data_Hora_Ativ   timestamp(0) NOT NULL DEFAULT zel_instante()
);
CREATE INDEX IF NOT EXISTS ix_log_atividade_data ON CNC_LOG_ATIVIDADE (Data_Hora_Ativ);
CREATE INDEX IF NOT EXISTS ix_log_atividade_usuario ON CNC_LOG_ATIVIDADE (Codigo_Usuario, Data_Hora_Ativ);
