-- The export monitor: the export statuses, the exports of a status and a period of export days
-- (NULL: no filter; the last day counts whole) and the events of one export.

CREATE OR REPLACE FUNCTION CNC_EVENTO_EXP()
RETURNS TABLE (EVE_ID_EVENTO integer, EVE_NOME_EVENTO varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.EVE_ID_EVENTO, e.EVE_NOME_EVENTO FROM cnc_evento_exp e ORDER BY e.EVE_ID_EVENTO
$$;

CREATE OR REPLACE FUNCTION CNC_JANELA_EXPORTACAO(p_status integer, p_de date, p_ate date)
RETURNS TABLE (SEQ_EXP integer, ARQS_NOME_EXPORTACAO varchar, EVE_NOME_EVENTO varchar, DATA_EXPORT timestamp(0),
               EVE_ID_EVENTO integer, JEXP_ORDEM integer)
LANGUAGE sql STABLE AS $$
    SELECT j.SEQ_EXP, j.ARQS_NOME_EXPORTACAO, e.EVE_NOME_EVENTO, j.DATA_EXPORT, j.EVE_ID_EVENTO, j.JEXP_ORDEM
      FROM cnc_janela_exportacao j
      JOIN cnc_evento_exp e ON e.EVE_ID_EVENTO = j.EVE_ID_EVENTO
     WHERE (p_status IS NULL OR j.EVE_ID_EVENTO = p_status)
       AND (p_de IS NULL OR j.DATA_EXPORT >= p_de)
       AND (p_ate IS NULL OR j.DATA_EXPORT < p_ate + 1)
     ORDER BY j.DATA_EXPORT DESC, j.SEQ_EXP DESC
$$;

CREATE OR REPLACE FUNCTION CNC_EVENTO_DIARIO_EXP(p_seq integer)
RETURNS TABLE (EVE_NOME_EVENTO varchar, EVD_DATA_EVENTO timestamp(0), TEV_DESCRICAO_EVENTO varchar,
               EVE_ID_EVENTO integer)
LANGUAGE sql STABLE AS $$
    SELECT e.EVE_NOME_EVENTO, d.EVD_DATA_EVENTO, d.TEV_DESCRICAO_EVENTO, d.EVE_ID_EVENTO
      FROM cnc_evento_diario_exp d
      JOIN cnc_evento_exp e ON e.EVE_ID_EVENTO = d.EVE_ID_EVENTO
     WHERE d.SEQ_EXP = p_seq
     ORDER BY d.EVD_DATA_EVENTO, d.EVD_SEQUENCIAL
$$;
