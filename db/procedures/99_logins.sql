-- What each login may do, granted explicitly: the list beside this file
-- (99_logins.rights) says the same, and the logins' test holds the catalog against it.
--
-- The procedures run with the caller's rights, so a login writes a table only where a window
-- writes it through that login. The data login (zel_dados) reads the users, profiles and grants
-- its statements join (never a password) but writes none of them, and the statement templates
-- (crm_templates) are read-only to both: a template row or a trigger left by one login would run
-- its text under the other's rights. Neither login may create anything (no CREATE on the schema,
-- no TRIGGER, no REFERENCES, no temporary table, no large object) nor empty a table, and the
-- activity log takes rows from both, only through its procedure (SP_LOG_ATIV_INC, which stamps
-- the server's time), but gives none back. The access-control login (zel_acesso)
-- writes users, profiles, grants, passwords and the processing and export windows it keeps, never
-- the reconciliation data. One base (zel_unica, a member of both) holds what both hold.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM zel_dados, zel_acesso, zel_unica;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM zel_dados, zel_acesso, zel_unica;
REVOKE CREATE ON SCHEMA public FROM PUBLIC, zel_dados, zel_acesso, zel_unica;
GRANT USAGE ON SCHEMA public TO zel_dados, zel_acesso;

GRANT SELECT ON ALL TABLES IN SCHEMA public TO zel_dados, zel_acesso;

-- The data login reads no password, current or past: the client reads users and passwords only
-- through the access-control base, and the stored encoding decodes by subtraction. It keeps the
-- users' other columns, which its statements join.
REVOKE SELECT ON cnc_usuario, cnc_usuario_senhas, crm_usuario FROM zel_dados;
GRANT SELECT (Usu_Nome_Usuario, Usu_Habilitado, Usu_Qtd_Acesso_Neg, Usu_Data_Acesso, Usu_Data_Ativacao,
              Perf_Codigo_Interno_Perfil, Usu_Nome_Completo, Usu_Cargo, Usu_Setor, Usu_Telefone, Usu_Ramal,
              Usu_Centro_Custo, Usuario_Altr, Data_Hora_Altr)
    ON cnc_usuario TO zel_dados;
GRANT SELECT (Codigo_Usuario, Digito_Verificador, Nome, Tipo_Usuario, Codigo_Perfil, Localidade, Lingua, Padrao_Hora,
              Padrao_Data, Padrao_Numero, Separador_Decimal, Separador_Grupo, Padrao_Intervalo, Numero_Loja,
              Tipo_Calculo, Data_Final_Validade_Senha, Data_Cadastramento, Data_Final_Validade, Numero_Versao,
              Data_Inicio_Validade, Usuario_Altr, Data_Hora_Altr)
    ON crm_usuario TO zel_dados;
-- Nor the export schedule's arguments, which carry the scheduling user's password to the export
-- program: the schedule is written and listed through the access-control base.
REVOKE SELECT ON cnc_janela_exportacao FROM zel_dados;
GRANT SELECT (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT, Usuario_Incl)
    ON cnc_janela_exportacao TO zel_dados;

-- The data login: the registries, the reconciliation and its batches, the exports' marks, the
-- processing queue, the administrators' links it removes with the administrator.
GRANT INSERT, UPDATE, DELETE ON
    cnc_acquirer, cnc_admin_externa, cnc_administradora, cnc_aluguel_pos, cnc_arquivos_saida,
    cnc_assoc_tipo_documento, cnc_aux_inst_financeira, cnc_configuracao, cnc_dados_antecipacao,
    cnc_dados_contabeis, cnc_feriado_bancario, cnc_justificativa, cnc_loja, cnc_motivos_ajuste,
    cnc_origem_arquivo, cnc_produto, cnc_produto_admin, cnc_tipo_ajuste, cnc_tipo_loja,
    cnc_tipo_operacao
TO zel_dados;
GRANT UPDATE ON
    cnc_ajustes, cnc_arquivos_exportados, cnc_concil_parcelas, cnc_concil_transacao,
    cnc_previsao_recebimento, cnc_provisao_recebimento, cnc_recebimento
TO zel_dados;
GRANT INSERT, DELETE ON
    cnc_codigo_origem, cnc_dados_contabeis_parc, cnc_horario_verao, cnc_recebiveis_cdi,
    cnc_recebiveis_proposta_det
TO zel_dados;
GRANT INSERT ON
    cnc_aux_arquivos_nao_proc, cnc_concil_manual, cnc_concil_manual_ajustes, cnc_concil_manual_parc,
    cnc_concil_manual_prec, cnc_concil_manual_rec, cnc_concil_manual_trans, cnc_fechamento_contabil
TO zel_dados;
GRANT INSERT, UPDATE ON
    cnc_exec_proc, cnc_provisao_receb_hist, cnc_recebiveis_proposta
TO zel_dados;
GRANT UPDATE, DELETE ON
    cnc_fila_processamento
TO zel_dados;
GRANT USAGE ON SEQUENCE
    cnc_concil_manual_cman_id_conciliacao_seq, cnc_exec_proc_or_seq_seq, cnc_justificativa_just_codigo_seq,
    cnc_recebiveis_cdi_nsu_cdi_seq,
    cnc_recebiveis_proposta_nsu_proposta_seq, cnc_tipo_loja_tploj_codigo_interno_tp_loja_seq,
    cnc_tipo_operacao_tpop_codigo_interno_tp_oper_seq
TO zel_dados;

-- The access-control login: users, profiles, grants and passwords, the processing windows and
-- the export schedule.
GRANT INSERT, UPDATE, DELETE ON
    cnc_janela_exportacao, cnc_janela_processamento, cnc_usuario, crm_menu, crm_opcao_menu_perfil, crm_perfil, crm_usuario,
    opcao_menu
TO zel_acesso;
GRANT INSERT, DELETE ON
    cnc_usuario_admin, cnc_usuario_loja, cnc_usuario_senhas
TO zel_acesso;
-- A save of a user holds his links before it deletes or adds one (a locked read asks for the
-- right to change the rows it holds); the calls only insert and delete them.
GRANT UPDATE ON cnc_usuario_admin, cnc_usuario_loja TO zel_acesso;
GRANT USAGE ON SEQUENCE
    cnc_janela_exportacao_seq_exp_seq, cnc_janela_processamento_janela_sequencial_seq
TO zel_acesso;

-- The activity log: a row through its procedure alone, which writes it with the owner's rights,
-- so that no login chooses its moment (nor its number).
REVOKE EXECUTE ON FUNCTION SP_LOG_ATIV_INC(varchar, varchar, varchar, varchar, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SP_LOG_ATIV_INC(varchar, varchar, varchar, varchar, varchar, varchar) TO zel_dados, zel_acesso;

-- Nothing to create, not even for the session: no temporary table or function (TEMPORARY on the
-- base, taken from everyone; a base cloned from this one is not given its rights, so whoever
-- clones it takes TEMPORARY again: scripts/db and the tests' fresh bases) and no large object.
DO $$ BEGIN EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database()); END $$;
REVOKE EXECUTE ON FUNCTION lo_creat(integer), lo_create(oid), lo_from_bytea(oid, bytea), lo_import(text),
    lo_import(text, oid) FROM PUBLIC;

-- No login leaves statement text in the server's log: not a failed one, not a slow one, not
-- any. A failed password call would otherwise be logged whole, the encoded password in it, and
-- its detail lines may repeat the row; the data login's failed statements carry what was typed
-- or read back from the base, a password among them where a screen or a stored row held one.
-- (The settings are the server's, so they hold for the whole cluster.)
DO $$
DECLARE l text;
BEGIN
    FOREACH l IN ARRAY ARRAY['zel_dados', 'zel_acesso', 'zel_unica'] LOOP
        EXECUTE format('ALTER ROLE %I SET log_statement = none', l);
        EXECUTE format('ALTER ROLE %I SET log_min_error_statement = panic', l);
        EXECUTE format('ALTER ROLE %I SET log_min_duration_statement = -1', l);
        EXECUTE format('ALTER ROLE %I SET log_min_duration_sample = -1', l);
        EXECUTE format('ALTER ROLE %I SET log_transaction_sample_rate = 0', l);
        EXECUTE format('ALTER ROLE %I SET log_error_verbosity = terse', l);
    END LOOP;
END $$;
