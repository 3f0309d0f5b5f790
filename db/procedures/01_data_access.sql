-- The activity-log insert. The client sends the six values as texts; the option code is
-- read as a number here. The only way a login adds a row: it runs with its owner's rights, and
-- the row's number and moment are the table's own (the server's clock), never the caller's.
CREATE OR REPLACE FUNCTION SP_LOG_ATIV_INC(
    p_usuario varchar, p_opcao varchar, p_auditoria varchar, p_valores varchar,
    p_alias varchar, p_versao varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    INSERT INTO CNC_LOG_ATIVIDADE (Codigo_Usuario, Cod_Opcao_Menu, Auditoria_Ativ, Valor_Campos, Alias, Versao)
    VALUES (p_usuario, NULLIF(trim(p_opcao), '')::integer, left(p_auditoria, 3000), left(p_valores, 3000),
            p_alias, p_versao);
END $$;
