-- The canary: a function no statement of the client ever calls. A value that escaped its literal
-- and reached the server as SQL calls it (the hostile data set and the hostile inputs carry the
-- call), and it leaves a row behind; an empty table after a run means nothing escaped.
CREATE TABLE zel_canario (
    Id        serial PRIMARY KEY,
    Quando    timestamptz NOT NULL DEFAULT clock_timestamp(),
    Login     text        NOT NULL DEFAULT session_user,
    Marca     text,
    Comando   text        DEFAULT current_query()
);

-- Runs with its owner's rights: the logins may call it (that is the point) but may not write
-- or empty its table themselves. Its own path names the session's temporary schema last, so no
-- object of the caller's session stands in for the table it writes.
CREATE FUNCTION zel_canario(marca text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO zel_canario (Marca) VALUES (marca);
    RETURN '';
END $$;

REVOKE ALL ON zel_canario FROM PUBLIC;
DO $$ BEGIN
    EXECUTE 'REVOKE ALL ON zel_canario, zel_canario_id_seq FROM zel_dados, zel_acesso';
    EXECUTE 'GRANT SELECT ON zel_canario TO zel_dados, zel_acesso';
END $$;
