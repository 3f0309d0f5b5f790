-- The processing monitor: file types, events, received files (with their events), expected
-- files and those not received, and the events of one received file. Every filter is NULL
-- for none; a date pair takes whole days, the last one to its end.

CREATE OR REPLACE FUNCTION zel_no_periodo(p_valor timestamp, p_de date, p_ate date)
RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT (p_de IS NULL OR p_valor >= p_de) AND (p_ate IS NULL OR p_valor < p_ate + 1)
$$;

CREATE OR REPLACE FUNCTION CNC_TIPO_ARQUIVO(p_origem text)
RETURNS TABLE (TARQ_ID_TIPO_ARQUIVO integer, TARQ_IDENTIFICACAO varchar, Or_Codigo varchar)
LANGUAGE sql STABLE AS $$
    SELECT t.TARQ_ID_TIPO_ARQUIVO, t.TARQ_IDENTIFICACAO, t.Or_Codigo FROM cnc_tipo_arquivo t
     WHERE p_origem IS NULL OR zel_texto_igual(t.Or_Codigo, p_origem)
     ORDER BY t.TARQ_IDENTIFICACAO
$$;

CREATE OR REPLACE FUNCTION CNC_EVENTO()
RETURNS TABLE (EVE_ID_EVENTO integer, EVE_NOME_EVENTO varchar)
LANGUAGE sql STABLE AS $$ SELECT e.EVE_ID_EVENTO, e.EVE_NOME_EVENTO FROM cnc_evento e ORDER BY e.EVE_ID_EVENTO $$;

-- The received files of the filter, one row per file, with the name of their status.
CREATE OR REPLACE VIEW vw_arquivo_recebido AS
SELECT r.ARQR_ID_ARQUIVO_RECEBIDO AS ID_ARQUIVO_RECEBIDO, r.APROC_IDENTIDADE, o.OR_NOME, l.Loj_Nome_Loja,
       t.TARQ_IDENTIFICACAO, r.ARQR_NOME_ARQUIVO, e.EVE_NOME_EVENTO, r.ARQR_DATA_RECEBIMENTO, r.ARQR_DATA_INCLUSAO,
       r.ARQR_DATA_MOVIMENTO, r.ARQR_DATA_CRIACAO, r.ARQR_STATUS_PROCESSAMENTO, r.ARQP_ID_ARQUIVO_PREVISTO,
       r.Or_Codigo, r.Loj_Numero_Loja, r.TARQ_ID_TIPO_ARQUIVO
  FROM cnc_arquivo_recebido r
  JOIN cnc_origem_arquivo o ON o.Or_Codigo = r.Or_Codigo
  JOIN cnc_loja l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja
  LEFT JOIN cnc_tipo_arquivo t ON t.TARQ_ID_TIPO_ARQUIVO = r.TARQ_ID_TIPO_ARQUIVO
  LEFT JOIN cnc_evento e ON e.EVE_ID_EVENTO = r.ARQR_STATUS_PROCESSAMENTO;

CREATE OR REPLACE FUNCTION zel_arquivos_recebidos(p_loja integer, p_origem text, p_tipo integer, p_status integer,
        p_nome text, p_mov_de date, p_mov_ate date, p_prev_de date, p_prev_ate date, p_criacao_de date,
        p_criacao_ate date, p_efetiva_de date, p_efetiva_ate date)
RETURNS SETOF vw_arquivo_recebido
LANGUAGE sql STABLE AS $$
    SELECT * FROM vw_arquivo_recebido v
     WHERE (p_loja IS NULL OR v.Loj_Numero_Loja = p_loja)
       AND (p_origem IS NULL OR zel_texto_igual(v.Or_Codigo, p_origem))
       AND (p_tipo IS NULL OR v.TARQ_ID_TIPO_ARQUIVO = p_tipo)
       AND (p_status IS NULL OR v.ARQR_STATUS_PROCESSAMENTO = p_status)
       AND (p_nome IS NULL OR upper(v.ARQR_NOME_ARQUIVO) LIKE upper(p_nome))
       AND zel_no_periodo(v.ARQR_DATA_MOVIMENTO, p_mov_de, p_mov_ate)
       AND zel_no_periodo(v.ARQR_DATA_RECEBIMENTO, p_prev_de, p_prev_ate)
       AND zel_no_periodo(v.ARQR_DATA_CRIACAO, p_criacao_de, p_criacao_ate)
       AND zel_no_periodo(v.ARQR_DATA_INCLUSAO, p_efetiva_de, p_efetiva_ate)
$$;

CREATE OR REPLACE FUNCTION CNC_ARQUIVO_RECEBIDO(p_loja integer, p_origem text, p_tipo integer, p_status integer,
        p_nome text, p_mov_de date, p_mov_ate date, p_prev_de date, p_prev_ate date, p_criacao_de date,
        p_criacao_ate date, p_efetiva_de date, p_efetiva_ate date)
RETURNS TABLE (ID_ARQUIVO_RECEBIDO integer, APROC_IDENTIDADE integer, OR_NOME varchar, Loj_Nome_Loja varchar,
               TARQ_IDENTIFICACAO varchar, ARQR_NOME_ARQUIVO varchar, EVE_NOME_EVENTO varchar,
               ARQR_DATA_RECEBIMENTO timestamp(0), ARQR_DATA_INCLUSAO timestamp(0), ARQR_DATA_MOVIMENTO timestamp(0),
               ARQR_DATA_CRIACAO timestamp(0), ARQR_STATUS_PROCESSAMENTO integer, ARQP_ID_ARQUIVO_PREVISTO integer)
LANGUAGE sql STABLE AS $$
    SELECT a.ID_ARQUIVO_RECEBIDO, a.APROC_IDENTIDADE, a.OR_NOME, a.Loj_Nome_Loja, a.TARQ_IDENTIFICACAO,
           a.ARQR_NOME_ARQUIVO, a.EVE_NOME_EVENTO, a.ARQR_DATA_RECEBIMENTO, a.ARQR_DATA_INCLUSAO,
           a.ARQR_DATA_MOVIMENTO, a.ARQR_DATA_CRIACAO, a.ARQR_STATUS_PROCESSAMENTO, a.ARQP_ID_ARQUIVO_PREVISTO
      FROM zel_arquivos_recebidos(p_loja, p_origem, p_tipo, p_status, p_nome, p_mov_de, p_mov_ate, p_prev_de,
                                  p_prev_ate, p_criacao_de, p_criacao_ate, p_efetiva_de, p_efetiva_ate) a
     ORDER BY a.ARQR_DATA_INCLUSAO, a.ID_ARQUIVO_RECEBIDO
$$;

-- The events of the received files of the same filter, one row per event: the file's columns,
-- the event's code and, in the status column, the event's name.
CREATE OR REPLACE FUNCTION CNC_ARQUIVO_RECEBIDO_EVENTO(p_loja integer, p_origem text, p_tipo integer,
        p_status integer, p_nome text, p_mov_de date, p_mov_ate date, p_prev_de date, p_prev_ate date,
        p_criacao_de date, p_criacao_ate date, p_efetiva_de date, p_efetiva_ate date)
RETURNS TABLE (ID_ARQUIVO_RECEBIDO integer, APROC_IDENTIDADE integer, OR_NOME varchar, Loj_Nome_Loja varchar,
               TARQ_IDENTIFICACAO varchar, ARQR_NOME_ARQUIVO varchar, EVE_NOME_EVENTO varchar,
               ARQR_DATA_RECEBIMENTO timestamp(0), ARQR_DATA_INCLUSAO timestamp(0), ARQR_DATA_MOVIMENTO timestamp(0),
               ARQR_DATA_CRIACAO timestamp(0), EVE_ID_EVENTO integer, EVD_DATA_EVENTO timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT a.ID_ARQUIVO_RECEBIDO, a.APROC_IDENTIDADE, a.OR_NOME, a.Loj_Nome_Loja, a.TARQ_IDENTIFICACAO,
           a.ARQR_NOME_ARQUIVO, e.EVE_NOME_EVENTO, a.ARQR_DATA_RECEBIMENTO, a.ARQR_DATA_INCLUSAO,
           a.ARQR_DATA_MOVIMENTO, a.ARQR_DATA_CRIACAO, d.EVE_ID_EVENTO, d.EVD_DATA_EVENTO
      FROM zel_arquivos_recebidos(p_loja, p_origem, p_tipo, p_status, p_nome, p_mov_de, p_mov_ate, p_prev_de,
                                  p_prev_ate, p_criacao_de, p_criacao_ate, p_efetiva_de, p_efetiva_ate) a
      JOIN cnc_evento_diario d ON d.ARQR_ID_ARQUIVO_RECEBIDO = a.ID_ARQUIVO_RECEBIDO
      JOIN cnc_evento e ON e.EVE_ID_EVENTO = d.EVE_ID_EVENTO
     ORDER BY a.ARQR_DATA_INCLUSAO, a.ID_ARQUIVO_RECEBIDO, d.EVD_DATA_EVENTO, d.EVD_SEQUENCIAL
$$;

CREATE OR REPLACE VIEW vw_arquivo_previsto AS
SELECT p.ARQP_ID_ARQUIVO_PREVISTO AS ID_ARQUIVO_PREVISTO, o.OR_NOME, l.Loj_Nome_Loja, t.TARQ_IDENTIFICACAO,
       p.ARQP_DATA_RECEBIMENTO, p.ARQP_DATA_MOVIMENTO, p.Or_Codigo, p.Loj_Numero_Loja, p.TARQ_ID_TIPO_ARQUIVO
  FROM cnc_arquivo_previsto p
  JOIN cnc_origem_arquivo o ON o.Or_Codigo = p.Or_Codigo
  JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
  LEFT JOIN cnc_tipo_arquivo t ON t.TARQ_ID_TIPO_ARQUIVO = p.TARQ_ID_TIPO_ARQUIVO;

CREATE OR REPLACE FUNCTION CNC_ARQUIVO_PREVISTO(p_loja integer, p_origem text, p_tipo integer, p_mov_de date,
        p_mov_ate date, p_receb_de date, p_receb_ate date)
RETURNS TABLE (ID_ARQUIVO_PREVISTO integer, OR_NOME varchar, Loj_Nome_Loja varchar, TARQ_IDENTIFICACAO varchar,
               ARQP_DATA_RECEBIMENTO timestamp(0), ARQP_DATA_MOVIMENTO timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT v.ID_ARQUIVO_PREVISTO, v.OR_NOME, v.Loj_Nome_Loja, v.TARQ_IDENTIFICACAO, v.ARQP_DATA_RECEBIMENTO,
           v.ARQP_DATA_MOVIMENTO
      FROM vw_arquivo_previsto v
     WHERE (p_loja IS NULL OR v.Loj_Numero_Loja = p_loja)
       AND (p_origem IS NULL OR zel_texto_igual(v.Or_Codigo, p_origem))
       AND (p_tipo IS NULL OR v.TARQ_ID_TIPO_ARQUIVO = p_tipo)
       AND zel_no_periodo(v.ARQP_DATA_MOVIMENTO, p_mov_de, p_mov_ate)
       AND zel_no_periodo(v.ARQP_DATA_RECEBIMENTO, p_receb_de, p_receb_ate)
     ORDER BY v.ARQP_DATA_RECEBIMENTO, v.ID_ARQUIVO_PREVISTO
$$;

-- The expected files of the filter that no received file was matched to.
CREATE OR REPLACE FUNCTION CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO(p_loja integer, p_origem text, p_tipo integer,
        p_mov_de date, p_mov_ate date, p_receb_de date, p_receb_ate date)
RETURNS TABLE (ID_ARQUIVO_PREVISTO integer, OR_NOME varchar, Loj_Nome_Loja varchar, TARQ_IDENTIFICACAO varchar,
               ARQP_DATA_RECEBIMENTO timestamp(0), ARQP_DATA_MOVIMENTO timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT p.* FROM CNC_ARQUIVO_PREVISTO(p_loja, p_origem, p_tipo, p_mov_de, p_mov_ate, p_receb_de, p_receb_ate) p
     WHERE NOT EXISTS (SELECT 1 FROM cnc_arquivo_recebido r WHERE r.ARQP_ID_ARQUIVO_PREVISTO = p.ID_ARQUIVO_PREVISTO)
$$;

CREATE OR REPLACE FUNCTION CNC_EVENTO_DIARIO(p_arquivo integer)
RETURNS TABLE (EVE_NOME_EVENTO varchar, EVD_DATA_EVENTO timestamp(0), TEV_DESCRICAO_EVENTO varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.EVE_NOME_EVENTO, d.EVD_DATA_EVENTO, d.TEV_DESCRICAO_EVENTO
      FROM cnc_evento_diario d JOIN cnc_evento e ON e.EVE_ID_EVENTO = d.EVE_ID_EVENTO
     WHERE d.ARQR_ID_ARQUIVO_RECEBIDO = p_arquivo
     ORDER BY d.EVD_DATA_EVENTO, d.EVD_SEQUENCIAL
$$;
