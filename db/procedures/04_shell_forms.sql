-- Procedures of the shell's windows: the password change of the logged-in user and the
-- output-file list the main window counts.

-- The twelve arguments of the user registry's change; the stamp read by the window must still
-- be the row's, so a change made meanwhile by someone else is refused.
CREATE OR REPLACE FUNCTION SP_CNC_USUARIO_ALT(p_login text, p_nome_completo text, p_senha text,
    p_cargo text, p_setor text, p_telefone text, p_ramal text, p_cpf text, p_perfil text,
    p_usuario_altr text, p_stamp text, p_habilitado text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_stamp timestamp(0);
BEGIN
    SELECT Data_Hora_Altr INTO v_stamp FROM cnc_usuario WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_login));
    PERFORM zel_confere_stamp(v_stamp, p_stamp);
    UPDATE cnc_usuario SET
        Usu_Nome_Completo = zel_nulo(p_nome_completo),
        Usu_Senha = coalesce(p_senha, Usu_Senha),
        Usu_Cargo = zel_nulo(p_cargo),
        Usu_Setor = zel_nulo(p_setor),
        Usu_Telefone = zel_nulo(p_telefone),
        Usu_Ramal = zel_nulo(p_ramal),
        Usu_Centro_Custo = zel_nulo(p_cpf),
        Perf_Codigo_Interno_Perfil = zel_nulo(p_perfil)::integer,
        Usu_Habilitado = coalesce(zel_nulo(p_habilitado), Usu_Habilitado),
        Usuario_Altr = zel_nulo(p_usuario_altr),
        Data_Hora_Altr = greatest(zel_agora(), v_stamp + interval '1 second')
    WHERE zel_texto_igual(Usu_Nome_Usuario, btrim(p_login));
END $$;

-- Output files, by export name and executable name (NULL = any); a third argument 1 keeps
-- the files whose export program runs on the workstation (ArqS_F_Proc_Local = 1), with a
-- program path or without.
CREATE OR REPLACE FUNCTION CNC_CONS_ARQS(p_nome text, p_executavel text, p_com_programa integer)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, ArqS_Nome_Executavel varchar, ArqS_Nome_Arquivo varchar,
               ArqS_Path_Saida varchar, ArqS_Ultimo_Sequencial integer, ArqS_F_Proc_Local smallint,
               ArqS_Path_Executavel varchar, ArqS_Descricao varchar, ArqS_Num_Exportador smallint,
               Usuario_Altr varchar, Data_Hora_Altr timestamp(0), Usuario_Colunas_Admin varchar)
LANGUAGE sql STABLE AS $$
    SELECT a.ArqS_Nome_Exportacao, a.ArqS_Nome_Executavel, a.ArqS_Nome_Arquivo, a.ArqS_Path_Saida,
           a.ArqS_Ultimo_Sequencial, a.ArqS_F_Proc_Local, a.ArqS_Path_Executavel, a.ArqS_Descricao,
           a.ArqS_Num_Exportador, a.Usuario_Altr, a.Data_Hora_Altr, a.Usuario_Colunas_Admin
    FROM cnc_arquivos_saida a
    WHERE (p_nome IS NULL OR zel_texto_igual(a.ArqS_Nome_Exportacao, btrim(p_nome)))
      AND (p_executavel IS NULL OR zel_texto_igual(a.ArqS_Nome_Executavel, btrim(p_executavel)))
      AND (p_com_programa IS DISTINCT FROM 1 OR a.ArqS_F_Proc_Local = 1)
    ORDER BY a.ArqS_Nome_Exportacao
$$;
