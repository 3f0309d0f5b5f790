-- The stand-in's own clock and the SQL Server habits the client's statements rely on.

-- One settable "today": procedures read zel_hoje()/zel_agora() instead of current_date/now(),
-- so date rules can be tried on fixed dates. Null = the real date.
--
-- Both are the server's, in the zone its own log is written in (a setting of the server's file
-- that no session changes): a session's time zone, its own or its login's default, moves neither
-- the day nor the time anything is stamped with.
CREATE TABLE zel_relogio (
    unica boolean PRIMARY KEY DEFAULT true CHECK (unica),
    hoje  date
);
INSERT INTO zel_relogio (unica, hoje) VALUES (true, NULL);

CREATE FUNCTION zel_servidor_agora() RETURNS timestamp
LANGUAGE sql STABLE AS $$
    SELECT now() AT TIME ZONE current_setting('log_timezone')
$$;

CREATE FUNCTION zel_hoje() RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT hoje FROM zel_relogio), zel_servidor_agora()::date)
$$;

-- A pinned day keeps the running time of day, so successive changes still get distinct
-- Data_Hora_Altr stamps and the optimistic check keeps working.
CREATE FUNCTION zel_agora() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
    SELECT (zel_hoje() + zel_servidor_agora()::time(0))::timestamp(0)
$$;

-- The moment a row is written, not the moment its transaction began: a row written late in a
-- long transaction is not dated back to its start, so the activity log keeps the order its rows
-- were written in. The pinned day, if any, with the server's time of day as it runs.
CREATE FUNCTION zel_instante() RETURNS timestamp(0)
LANGUAGE sql VOLATILE AS $$
    SELECT (coalesce((SELECT hoje FROM zel_relogio), (clock_timestamp() AT TIME ZONE current_setting('log_timezone'))::date)
            + (clock_timestamp() AT TIME ZONE current_setting('log_timezone'))::time(0))::timestamp(0)
$$;

-- The change stamp a save leaves: now, and always past the stamp it replaces, so that two saves
-- of one row within the same second leave two stamps (the stamp's text keeps whole seconds, and
-- a user holding the first one is refused at the second save).
CREATE FUNCTION zel_novo_stamp(p_anterior timestamp) RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
    SELECT greatest(zel_agora(), (date_trunc('second', p_anterior) + interval '1 second')::timestamp(0))
$$;

CREATE FUNCTION zel_fixar_hoje(p_hoje date) RETURNS date
LANGUAGE sql VOLATILE AS $$
    UPDATE zel_relogio SET hoje = p_hoje;
    SELECT zel_hoje();
$$;

-- Pending statuses are two blanks, and the client compares as SQL Server does:
-- RTRIM(col) = '  ' must hold for a blank char(2). The built-in rtrim(text) would compare
-- '' with '  ' as text and fail; an exact bpchar overload keeps the comparison blank-padded.
CREATE FUNCTION rtrim(bpchar) RETURNS bpchar
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT pg_catalog.rtrim($1::text)::bpchar
$$;

-- SQL Server compares texts without regard to letter case (its default collation) and to
-- trailing blanks; every procedure that compares a typed name or code with a stored one does
-- it through this, so "loja" finds "LOJA" and is refused beside it. An explicit comparison
-- rather than a case-insensitive collation on the columns: PostgreSQL 15 refuses LIKE and
-- substring searches on nondeterministic collations (the procedures and the client's filters
-- use them), and a collation would still count trailing blanks. Inlined by the planner.
CREATE FUNCTION zel_texto_igual(a text, b text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT upper(rtrim(a)) = upper(rtrim(b))
$$;
