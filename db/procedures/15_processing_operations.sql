-- Scheduled processor runs (list, status list, cancellation, scheduling) and the processing queue.

-- A moment sent as 'DD/MM/YYYY HH:MM:SS', or as 'DD/MM/YYYY' for midnight, and nothing else.
CREATE OR REPLACE FUNCTION zel_momento_dmy(p text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    t text := btrim(p);
BEGIN
    IF t ~ '^\d{2}/\d{2}/\d{4}( \d{2}:\d{2}:\d{2})?$' THEN
        RETURN zel_data(t);
    END IF;
    RAISE EXCEPTION 'Data inválida: %', p;
END $$;

CREATE OR REPLACE FUNCTION CNC_CONS_EXEC_PROC_STATUS(p_codigo text)
RETURNS TABLE (Sts_Codigo integer, Sts_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT s.Sts_Codigo, s.Sts_Descricao FROM cnc_exec_proc_status s
    WHERE p_codigo IS NULL OR s.Sts_Codigo = p_codigo::integer
    ORDER BY s.Sts_Codigo
$$;

-- The runs scheduled for one day, optionally of one status.
CREATE OR REPLACE FUNCTION CNC_CONS_EXEC_PROC(p_status text, p_data text)
RETURNS TABLE (Or_Seq integer, Or_Codigo varchar, Or_Nome varchar, Atv_Data_Inc timestamp(0),
               Atv_Data_Atv timestamp(0), Atv_Status integer, Sts_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.Or_Seq, e.Or_Codigo, o.Or_Nome, e.Atv_Data_Inc, e.Atv_Data_Atv, e.Atv_Status, s.Sts_Descricao
    FROM cnc_exec_proc e
    JOIN cnc_origem_arquivo o ON o.Or_Codigo = e.Or_Codigo
    JOIN cnc_exec_proc_status s ON s.Sts_Codigo = e.Atv_Status
    WHERE e.Atv_Data_Atv::date = to_date(btrim(p_data), 'DD/MM/YYYY')
      AND (p_status IS NULL OR e.Atv_Status = btrim(p_status)::integer)
    ORDER BY e.Atv_Data_Atv, e.Or_Seq
$$;

-- Changes the status of a run, only while it still has the status the caller read.
CREATE OR REPLACE FUNCTION SP_CNC_EXEC_PROC_STS(p_seq integer, p_status_lido text, p_status_novo text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    atual integer;
BEGIN
    SELECT e.Atv_Status INTO atual FROM cnc_exec_proc e WHERE e.Or_Seq = p_seq FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Agendamento % não encontrado.', p_seq;
    END IF;
    IF atual IS DISTINCT FROM btrim(p_status_lido)::integer THEN
        RAISE EXCEPTION 'O status do agendamento % foi alterado desde a consulta. Atualize a lista.', p_seq;
    END IF;
    UPDATE cnc_exec_proc SET Atv_Status = btrim(p_status_novo)::integer WHERE Or_Seq = p_seq;
END $$;

-- Schedules a run of the processor of one origin.
CREATE OR REPLACE FUNCTION SP_CNC_EXEC_PROC_INC(p_origem text, p_inclusao text, p_agendamento text, p_status text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_origem_arquivo o WHERE o.Or_Codigo = btrim(p_origem)) THEN
        RAISE EXCEPTION 'Origem de arquivo % não cadastrada.', p_origem;
    END IF;
    INSERT INTO cnc_exec_proc (Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status)
    VALUES (btrim(p_origem), zel_momento_dmy(p_inclusao), zel_momento_dmy(p_agendamento), btrim(p_status)::integer);
END $$;

-- The processing queue in its order.
CREATE OR REPLACE FUNCTION CNC_CONS_FILA_PROCESSAMENTO(p_origem text, p_arquivo text)
RETURNS TABLE (Fila_Ordem smallint, Or_Codigo varchar, OR_NOME varchar, FILA_DATA_INCLUSAO timestamp(0),
               Fila_Arquivo varchar, Fila_Sequencial integer)
LANGUAGE sql STABLE AS $$
    SELECT f.Fila_Ordem, f.Or_Codigo, o.Or_Nome, f.FILA_DATA_INCLUSAO, f.Fila_Arquivo, f.Fila_Sequencial
    FROM CNC_FILA_PROCESSAMENTO f
    JOIN cnc_origem_arquivo o ON o.Or_Codigo = f.Or_Codigo
    WHERE (p_origem IS NULL OR f.Or_Codigo = btrim(p_origem))
      AND (p_arquivo IS NULL OR f.Fila_Arquivo = p_arquivo)
    ORDER BY f.Fila_Ordem, f.Fila_Sequencial
$$;

-- Moves one entry to a new position (at most the last) and renumbers the others 1..n.
CREATE OR REPLACE FUNCTION SP_FILA_TROCA_PRIORIDADE(p_atual integer, p_nova integer, p_sequencial integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    total integer;
    nova integer;
BEGIN
    PERFORM 1 FROM CNC_FILA_PROCESSAMENTO f WHERE f.Fila_Sequencial = p_sequencial FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O arquivo não está mais na fila de processamento.';
    END IF;
    SELECT count(*) INTO total FROM CNC_FILA_PROCESSAMENTO;
    nova := least(greatest(p_nova, 1), total);
    WITH outros AS (
        SELECT f.Fila_Sequencial, row_number() OVER (ORDER BY f.Fila_Ordem, f.Fila_Sequencial) AS n
        FROM CNC_FILA_PROCESSAMENTO f WHERE f.Fila_Sequencial <> p_sequencial
    )
    UPDATE CNC_FILA_PROCESSAMENTO f
    SET Fila_Ordem = CASE WHEN o.n < nova THEN o.n ELSE o.n + 1 END
    FROM outros o WHERE o.Fila_Sequencial = f.Fila_Sequencial;
    UPDATE CNC_FILA_PROCESSAMENTO SET Fila_Ordem = nova WHERE Fila_Sequencial = p_sequencial;
END $$;
