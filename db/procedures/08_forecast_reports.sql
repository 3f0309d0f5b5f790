-- The data of the two synthetic forecast reports, named after their templates. They take the
-- parameters as the inquiry sends them: -1 (or '-1') for "all", 01/01/1900 for "no date",
-- the administrators as a quoted list ('01','03'), the value column to total by name, the
-- date the movement period reads ('MOV': the RO date; anything else the real payment date).
-- A status of blanks arrives as NULL and selects the pending summaries; 'CO' the reconciled.
-- Whatever the filters say, a user other than "Admin" gets only his administrators and the
-- stores of his top stores' hierarchies, read here at the run: "-1" is "all of his".

CREATE FUNCTION zel_prev_sint_linhas(p_loja integer, p_data_ini_mov date, p_data_fin_mov date,
    p_administradora text, p_data_ini_pag date, p_data_fin_pag date, p_campo text, p_mb text, p_mf text,
    p_tipo_rv integer, p_campo_data text, p_produto text, p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Adm_Codigo_Admin varchar,
               Adm_Nome_Administradora varchar, Data date, Valor numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    sem_data CONSTANT date := DATE '1900-01-01';
    admins text[] := string_to_array(replace(replace(coalesce(p_administradora, '-1'), '''', ''), ' ', ''), ',');
    -- No user named sees nothing.
    seus_admins text[] := CASE WHEN p_usuario IS NULL THEN '{}' ELSE zel_administradoras_do_usuario(p_usuario) END;
    suas_lojas integer[] := CASE WHEN p_usuario IS NULL THEN '{}' ELSE zel_lojas_do_usuario(p_usuario) END;
BEGIN
    IF upper(coalesce(p_campo, '')) NOT IN ('VALOR_BRUTO', 'VALOR_COMISSAO', 'VALOR_LIQUIDO', 'VALOR_AJUSTES',
                                           'VALOR_AJUSTADO', 'VALOR_CREDITO') THEN
        RAISE EXCEPTION 'Coluna de valor desconhecida: %', p_campo;
    END IF;
    RETURN QUERY
    SELECT g.Loj_Numero_Loja, g.Loj_Nome_Loja, g.Adm_Codigo_Admin, g.Adm_Nome_Administradora,
           CASE WHEN upper(coalesce(p_campo_data, 'MOV')) = 'MOV' THEN g.PRec_Data_RO ELSE g.PRec_Data_Pag_Real END,
           coalesce(CASE upper(p_campo)
                        WHEN 'VALOR_BRUTO' THEN g.PRec_Valor_Bruto
                        WHEN 'VALOR_COMISSAO' THEN g.PRec_Valor_Comissao
                        WHEN 'VALOR_LIQUIDO' THEN g.PRec_Valor_Liquido
                        WHEN 'VALOR_AJUSTES' THEN g.PRec_Valor_Ajustado - g.PRec_Valor_Previsto
                        WHEN 'VALOR_AJUSTADO' THEN g.PRec_Valor_Ajustado
                        ELSE g.PRec_Valor_Credito END, 0)::numeric
      FROM VW_Previsao_Recebimento_GRID g
     WHERE (coalesce(p_loja, -1) = -1 OR g.Loj_Numero_Loja = p_loja)
       AND ('-1' = ANY (admins) OR g.Adm_Codigo_Admin = ANY (admins))
       AND (seus_admins IS NULL OR g.Adm_Codigo_Admin = ANY (seus_admins))
       AND (suas_lojas IS NULL OR g.Loj_Numero_Loja = ANY (suas_lojas))
       AND (coalesce(p_data_ini_mov, sem_data) = sem_data
            OR (CASE WHEN upper(coalesce(p_campo_data, 'MOV')) = 'MOV' THEN g.PRec_Data_RO ELSE g.PRec_Data_Pag_Real END)
               BETWEEN p_data_ini_mov AND p_data_fin_mov)
       AND (coalesce(p_data_ini_pag, sem_data) = sem_data
            OR g.PRec_Data_Pag_Real BETWEEN p_data_ini_pag AND p_data_fin_pag)
       AND (coalesce(p_mb, '') = '-1'
            OR (p_mb IS NULL OR btrim(p_mb) = '') AND coalesce(btrim(g.PRec_Concil_Bancaria), '') = ''
            OR btrim(p_mb) = 'CO' AND g.PRec_Concil_Bancaria IN ('CM', '00')
            OR btrim(g.PRec_Concil_Bancaria) = btrim(p_mb))
       AND (coalesce(p_mf, '') = '-1'
            OR (p_mf IS NULL OR btrim(p_mf) = '') AND coalesce(btrim(g.PRec_Conc_Admin_Mov_Financ), '') = ''
            OR btrim(p_mf) = 'CO' AND g.PRec_Conc_Admin_Mov_Financ IN ('CM', '00')
            OR btrim(g.PRec_Conc_Admin_Mov_Financ) = btrim(p_mf))
       AND (coalesce(p_tipo_rv, -1) = -1
            OR p_tipo_rv = 0 AND g.PRec_Tipo_Plano IN ('01', '04')
            OR p_tipo_rv = 1 AND g.PRec_Tipo_Plano = '03')
       AND (coalesce(p_produto, '-1') = '-1' OR g.Prod_Codigo = p_produto);
END $$;

-- Per store and administrator.
CREATE FUNCTION REL_CR_PREV_SINT_LOJA_ADMIN(p_loja integer, p_data_ini_mov date, p_data_fin_mov date,
    p_administradora text, p_data_ini_pag date, p_data_fin_pag date, p_campo text, p_mb text, p_mf text,
    p_tipo_rv integer, p_campo_data text, p_produto text, p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Adm_Codigo_Admin varchar,
               Adm_Nome_Administradora varchar, Qtd_RO bigint, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Adm_Codigo_Admin, l.Adm_Nome_Administradora, count(*), sum(l.Valor)
      FROM zel_prev_sint_linhas(p_loja, p_data_ini_mov, p_data_fin_mov, p_administradora, p_data_ini_pag,
                                p_data_fin_pag, p_campo, p_mb, p_mf, p_tipo_rv, p_campo_data, p_produto, p_usuario) l
     GROUP BY l.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Adm_Codigo_Admin, l.Adm_Nome_Administradora
     ORDER BY l.Loj_Numero_Loja, l.Adm_Codigo_Admin
$$;

-- Per store and date.
CREATE FUNCTION REL_CR_PREV_SINT_LOJA_DATA(p_loja integer, p_data_ini_mov date, p_data_fin_mov date,
    p_administradora text, p_data_ini_pag date, p_data_fin_pag date, p_campo text, p_mb text, p_mf text,
    p_tipo_rv integer, p_campo_data text, p_produto text, p_usuario text)
RETURNS TABLE (Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Data date, Qtd_RO bigint, Valor numeric)
LANGUAGE sql STABLE AS $$
    SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Data, count(*), sum(l.Valor)
      FROM zel_prev_sint_linhas(p_loja, p_data_ini_mov, p_data_fin_mov, p_administradora, p_data_ini_pag,
                                p_data_fin_pag, p_campo, p_mb, p_mf, p_tipo_rv, p_campo_data, p_produto, p_usuario) l
     GROUP BY l.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Data
     ORDER BY l.Loj_Numero_Loja, l.Data
$$;
