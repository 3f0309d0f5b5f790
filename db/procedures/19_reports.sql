-- The lists of the report window. Lists other windows also read are created here only when
-- no earlier file made them, so the owner's definition stays.

DO $$ BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'cnc_cons_sc') THEN
        CREATE FUNCTION CNC_CONS_SC()
        RETURNS TABLE (SC_Codigo char(2), SC_Descricao varchar)
        LANGUAGE sql STABLE AS $f$
            SELECT s.SC_Codigo, s.SC_Descricao FROM cnc_status_conciliacao s ORDER BY s.SC_Descricao
        $f$;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'cnc_cons_prod') THEN
        CREATE FUNCTION CNC_CONS_PROD(p_codigo text, p_nome text)
        RETURNS TABLE (Prod_Codigo varchar, Prod_Nome_Produto varchar, Prod_Descricao_Produto varchar,
                       Prod_Tipo_Receita char(1), Prod_Int_CPag smallint, Data_Hora_Altr timestamp(0))
        LANGUAGE sql STABLE AS $f$
            SELECT p.Prod_Codigo, p.Prod_Nome_Produto, p.Prod_Descricao_Produto, p.Prod_Tipo_Receita,
                   p.Prod_Int_CPag, p.Data_Hora_Altr
            FROM cnc_produto p
            WHERE (p_codigo IS NULL OR zel_texto_igual(p.Prod_Codigo, btrim(p_codigo)))
              AND (p_nome IS NULL OR upper(p.Prod_Nome_Produto) LIKE upper(btrim(p_nome)) || '%')
            ORDER BY p.Prod_Nome_Produto
        $f$;
    END IF;
    -- The enabled justifications (the registry reads its own rows elsewhere).
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'cnc_cons_just') THEN
        CREATE FUNCTION CNC_CONS_JUST(p_codigo integer)
        RETURNS TABLE (just_codigo integer, just_desc varchar)
        LANGUAGE sql STABLE AS $f$
            SELECT j.just_codigo, j.just_desc FROM cnc_justificativa j
            WHERE j.just_habilitada = 'S' AND (p_codigo IS NULL OR j.just_codigo = p_codigo)
            ORDER BY j.just_desc
        $f$;
    END IF;
    -- NULL: every plan type; one code: its description.
    IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'cnc_cons_tipo_plano') THEN
        CREATE FUNCTION CNC_CONS_TIPO_PLANO(p_codigo text)
        RETURNS TABLE (TP_Codigo char(2), TP_Descricao varchar)
        LANGUAGE sql STABLE AS $f$
            SELECT t.TP_Codigo, t.TP_Descricao FROM cnc_tipo_plano t
            WHERE p_codigo IS NULL OR zel_texto_igual(t.TP_Codigo, btrim(p_codigo))
            ORDER BY t.TP_Codigo
        $f$;
    END IF;
END $$;

-- Calls whose one argument is an "IN(...)" / "NOT IN (...)" group.
INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
    ('CNC_CONS_SC_IN', 'POSTGRES', '0.00',
     'SELECT SC_Codigo, SC_Descricao FROM cnc_status_conciliacao WHERE SC_Codigo #1# ORDER BY SC_Descricao'),
    ('CNC_CONS_LOJA_USUARIO_IN', 'POSTGRES', '0.00',
     'SELECT Loj_Numero_Loja, Loj_Nome_Loja FROM cnc_loja WHERE Loj_Numero_Loja #1# ORDER BY Loj_Nome_Loja')
ON CONFLICT DO NOTHING;
