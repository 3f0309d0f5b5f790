-- Accounting data: one row per product, administrator, store and validity period
-- (cnc_dados_contabeis) with its rates per instalment count (cnc_dados_contabeis_parc).
-- Keys compare without regard to letter case and trailing blanks; the store arrives bare,
-- quoted or as NULL; dates arrive as 'DD/MM/YYYY' (DateStyle DMY).
-- Writes refuse with a message of their own: an existing key, a start after the end, a stale
-- Data_Hora_Altr (compared to the second), a record that is gone.

-- ---------------------------------------------------------------- reads

-- The rows of a key; NULL in any argument = no filter on that part. The end comes under two
-- names (the maintenance window reads DCont_Data_Final, the lists Data_Final).
DROP FUNCTION IF EXISTS CNC_CONS_DCONT(text, integer, text, date, date);
CREATE FUNCTION CNC_CONS_DCONT(p_adm text, p_loja integer, p_prod text, p_ini date, p_fim date)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, Prod_Codigo varchar, Prod_Nome_Produto varchar,
               DCont_Data_Inicial date, DCont_Data_Final date, Data_Final date, Data_Hora_Altr timestamp(0),
               DCont_Tarifa numeric, DCont_Desconto numeric, DCont_Advaloren numeric,
               DCont_Juros_Atraso_Adm numeric, DCont_F_Data_Rec char(1),
               DCont_Data_Recebimento smallint, DCont_DRec_Parc_Juros smallint, DCont_DRec_Parc_Sem_Juros smallint,
               DCont_Proximo_Dia smallint, DCont_PDia_Parc_Juros smallint, DCont_PDia_Parc_Sem_Juros smallint,
               DCont_Data_Recebimento2 smallint, DCont_DRec_Parc_Juros2 smallint, DCont_DRec_Parc_Sem_Juros2 smallint,
               DCont_Conta_Receita varchar, DCont_Conta_Despesa varchar, Usuario_Altr varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.Adm_Codigo_Admin, a.Adm_Nome_Administradora, d.Loj_Numero_Loja, l.Loj_Nome_Loja,
           d.Prod_Codigo, p.Prod_Nome_Produto, d.DCont_Data_Inicial, d.DCont_Data_Final, d.DCont_Data_Final,
           date_trunc('second', d.Data_Hora_Altr)::timestamp(0),
           d.DCont_Tarifa, d.DCont_Desconto, d.DCont_Advaloren, d.DCont_Juros_Atraso_Adm, d.DCont_F_Data_Rec,
           d.DCont_Data_Recebimento, d.DCont_DRec_Parc_Juros, d.DCont_DRec_Parc_Sem_Juros,
           d.DCont_Proximo_Dia, d.DCont_PDia_Parc_Juros, d.DCont_PDia_Parc_Sem_Juros,
           d.DCont_Data_Recebimento2, d.DCont_DRec_Parc_Juros2, d.DCont_DRec_Parc_Sem_Juros2,
           d.DCont_Conta_Receita, d.DCont_Conta_Despesa, d.Usuario_Altr
    FROM cnc_dados_contabeis d
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja
    JOIN cnc_produto p ON p.Prod_Codigo = d.Prod_Codigo
    WHERE (p_adm IS NULL OR zel_texto_igual(d.Adm_Codigo_Admin, p_adm))
      AND (p_loja IS NULL OR d.Loj_Numero_Loja = p_loja)
      AND (p_prod IS NULL OR zel_texto_igual(d.Prod_Codigo, p_prod))
      AND (p_ini IS NULL OR d.DCont_Data_Inicial = p_ini)
      AND (p_fim IS NULL OR d.DCont_Data_Final = p_fim)
    ORDER BY d.Prod_Codigo, d.Adm_Codigo_Admin, d.Loj_Numero_Loja, d.DCont_Data_Inicial
$$;

DROP FUNCTION IF EXISTS CNC_CONS_DCPARC(text, integer, text, date, date);
CREATE FUNCTION CNC_CONS_DCPARC(p_adm text, p_loja integer, p_prod text, p_ini date, p_fim date)
RETURNS TABLE (DCParc_Parcelas smallint, DCParc_Tarifa numeric, DCParc_Desconto numeric, DCParc_Advaloren numeric,
               DCParc_Advaloren2 numeric, DCParc_Advaloren_ComJuros numeric)
LANGUAGE sql STABLE AS $$
    SELECT c.DCParc_Parcelas, c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren, c.DCParc_Advaloren2,
           c.DCParc_Advaloren_ComJuros
    FROM cnc_dados_contabeis_parc c
    WHERE zel_texto_igual(c.Adm_Codigo_Admin, p_adm) AND c.Loj_Numero_Loja = p_loja
      AND zel_texto_igual(c.Prod_Codigo, p_prod) AND c.DCont_Data_Inicial = p_ini AND c.DCont_Data_Final = p_fim
    ORDER BY c.DCParc_Parcelas
$$;

-- A row for every stored period of the key that shares at least one day with the given one.
DROP FUNCTION IF EXISTS CNC_CONS_DCONT_INTERVALO(text, integer, text, date, date);
CREATE FUNCTION CNC_CONS_DCONT_INTERVALO(p_adm text, p_loja integer, p_prod text, p_ini date, p_fim date)
RETURNS TABLE (Prod_Codigo varchar, Adm_Codigo_Admin varchar, Loj_Numero_Loja integer,
               DCont_Data_Inicial date, DCont_Data_Final date)
LANGUAGE sql STABLE AS $$
    SELECT d.Prod_Codigo, d.Adm_Codigo_Admin, d.Loj_Numero_Loja, d.DCont_Data_Inicial, d.DCont_Data_Final
    FROM cnc_dados_contabeis d
    WHERE zel_texto_igual(d.Adm_Codigo_Admin, p_adm) AND d.Loj_Numero_Loja = p_loja
      AND zel_texto_igual(d.Prod_Codigo, p_prod)
      AND d.DCont_Data_Inicial <= p_fim AND d.DCont_Data_Final >= p_ini
    ORDER BY d.DCont_Data_Inicial
$$;

-- The latest end before the start (null when there is none): always one row.
DROP FUNCTION IF EXISTS CNC_CONS_DCONT_LIMITE_ANT(text, text, integer, date);
CREATE FUNCTION CNC_CONS_DCONT_LIMITE_ANT(p_prod text, p_adm text, p_loja integer, p_ini date)
RETURNS TABLE (DATA_ANTERIOR date)
LANGUAGE sql STABLE AS $$
    SELECT max(d.DCont_Data_Final)
    FROM cnc_dados_contabeis d
    WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
      AND d.Loj_Numero_Loja = p_loja AND d.DCont_Data_Final < p_ini
$$;

-- The earliest start after the end (null when there is none): always one row.
DROP FUNCTION IF EXISTS CNC_CONS_DCONT_LIMITE_POS(text, text, integer, date);
CREATE FUNCTION CNC_CONS_DCONT_LIMITE_POS(p_prod text, p_adm text, p_loja integer, p_fim date)
RETURNS TABLE (DATA_POSTERIOR date)
LANGUAGE sql STABLE AS $$
    SELECT min(d.DCont_Data_Inicial)
    FROM cnc_dados_contabeis d
    WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
      AND d.Loj_Numero_Loja = p_loja AND d.DCont_Data_Inicial > p_fim
$$;

-- ---------------------------------------------------------------- writes

-- The stored codes of a key as typed (the codes' own spelling, found without regard to case).
CREATE OR REPLACE FUNCTION cnc_dcont_codigos(p_prod text, p_adm text, OUT prod varchar, OUT adm varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    SELECT p.Prod_Codigo INTO prod FROM cnc_produto p WHERE zel_texto_igual(p.Prod_Codigo, p_prod);
    IF prod IS NULL THEN
        RAISE EXCEPTION 'Produto % não cadastrado.', p_prod;
    END IF;
    SELECT a.Adm_Codigo_Admin INTO adm FROM cnc_administradora a WHERE zel_texto_igual(a.Adm_Codigo_Admin, p_adm);
    IF adm IS NULL THEN
        RAISE EXCEPTION 'Administradora % não cadastrada.', p_adm;
    END IF;
END $$;

-- Arguments in the order the window sends them: the rule letter comes three times (once per
-- plan); the stand-in stores the first, the row having one rule column.
DROP FUNCTION IF EXISTS SP_CNC_DADOS_CONTABEIS_INC(text, text, integer, date, date, numeric, numeric, numeric, text,
    integer, text, text, text, text, integer, text, integer, integer, integer, integer, numeric, integer, integer, integer);
CREATE FUNCTION SP_CNC_DADOS_CONTABEIS_INC(
    p_prod text, p_adm text, p_loja integer, p_ini date, p_fim date,
    p_tarifa numeric, p_desconto numeric, p_advaloren numeric, p_regra text, p_drec integer,
    p_receita text, p_despesa text, p_usuario text,
    p_regra_cj text, p_drec_cj integer, p_regra_sj text, p_drec_sj integer,
    p_pdia integer, p_pdia_cj integer, p_pdia_sj integer, p_juros numeric,
    p_drec2 integer, p_drec2_cj integer, p_drec2_sj integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE c record;
BEGIN
    IF p_ini IS NULL OR p_fim IS NULL THEN
        RAISE EXCEPTION 'As datas de vigência são obrigatórias.';
    END IF;
    IF p_ini > p_fim THEN
        RAISE EXCEPTION 'A Data Inicial da vigência é maior que a Data Final.';
    END IF;
    SELECT * INTO c FROM cnc_dcont_codigos(p_prod, p_adm);
    IF NOT EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja = p_loja) THEN
        RAISE EXCEPTION 'Loja % não cadastrada.', p_loja;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_dados_contabeis d
               WHERE d.Prod_Codigo = c.prod AND d.Adm_Codigo_Admin = c.adm AND d.Loj_Numero_Loja = p_loja
                 AND d.DCont_Data_Inicial = p_ini AND d.DCont_Data_Final = p_fim) THEN
        RAISE EXCEPTION 'Já existem Dados Contábeis para esta chave e vigência.';
    END IF;
    INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
        DCont_Data_Final, DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_Juros_Atraso_Adm, DCont_F_Data_Rec,
        DCont_Data_Recebimento, DCont_DRec_Parc_Juros, DCont_DRec_Parc_Sem_Juros, DCont_Proximo_Dia,
        DCont_PDia_Parc_Juros, DCont_PDia_Parc_Sem_Juros, DCont_Data_Recebimento2, DCont_DRec_Parc_Juros2,
        DCont_DRec_Parc_Sem_Juros2, DCont_Conta_Receita, DCont_Conta_Despesa, Usuario_Altr, Data_Hora_Altr)
    VALUES (c.prod, c.adm, p_loja, p_ini, p_fim, p_tarifa, p_desconto, p_advaloren, p_juros,
        nullif(btrim(p_regra), ''), p_drec, p_drec_cj, p_drec_sj, p_pdia, p_pdia_cj, p_pdia_sj,
        p_drec2, p_drec2_cj, p_drec2_sj, p_receita, p_despesa, p_usuario, zel_agora());
END $$;

DROP FUNCTION IF EXISTS SP_CNC_DADOS_CONTABEIS_ALT(text, text, integer, date, date, numeric, numeric, numeric, text,
    integer, text, text, text, text, text, integer, text, integer, integer, integer, integer, numeric, integer, integer, integer);
CREATE FUNCTION SP_CNC_DADOS_CONTABEIS_ALT(
    p_prod text, p_adm text, p_loja integer, p_ini date, p_fim date,
    p_tarifa numeric, p_desconto numeric, p_advaloren numeric, p_regra text, p_drec integer,
    p_receita text, p_despesa text, p_usuario text, p_stamp text,
    p_regra_cj text, p_drec_cj integer, p_regra_sj text, p_drec_sj integer,
    p_pdia integer, p_pdia_cj integer, p_pdia_sj integer, p_juros numeric,
    p_drec2 integer, p_drec2_cj integer, p_drec2_sj integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT d.Data_Hora_Altr FROM cnc_dados_contabeis d
         WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
           AND d.Loj_Numero_Loja = p_loja AND d.DCont_Data_Inicial = p_ini AND d.DCont_Data_Final = p_fim
         FOR UPDATE), p_stamp, 'O Dado Contábil');
    UPDATE cnc_dados_contabeis d
    SET DCont_Tarifa = p_tarifa, DCont_Desconto = p_desconto, DCont_Advaloren = p_advaloren,
        DCont_Juros_Atraso_Adm = p_juros, DCont_F_Data_Rec = nullif(btrim(p_regra), ''),
        DCont_Data_Recebimento = p_drec, DCont_DRec_Parc_Juros = p_drec_cj, DCont_DRec_Parc_Sem_Juros = p_drec_sj,
        DCont_Proximo_Dia = p_pdia, DCont_PDia_Parc_Juros = p_pdia_cj, DCont_PDia_Parc_Sem_Juros = p_pdia_sj,
        DCont_Data_Recebimento2 = p_drec2, DCont_DRec_Parc_Juros2 = p_drec2_cj, DCont_DRec_Parc_Sem_Juros2 = p_drec2_sj,
        DCont_Conta_Receita = p_receita, DCont_Conta_Despesa = p_despesa, Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(d.Data_Hora_Altr)
    WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
      AND d.Loj_Numero_Loja = p_loja AND d.DCont_Data_Inicial = p_ini AND d.DCont_Data_Final = p_fim;
END $$;

-- Removes the period with its instalment rows. The store NULL (sent when the user cleared the
-- store) is read as "this period in every store". The last argument (1 or '1') is accepted
-- and has no further meaning on the stand-in. A period that is not there is refused, so that a
-- delete of the wrong dates never looks like a success.
DROP FUNCTION IF EXISTS SP_CNC_DADOS_CONTABEIS_EXC(text, text, integer, date, date, integer);
CREATE FUNCTION SP_CNC_DADOS_CONTABEIS_EXC(p_prod text, p_adm text, p_loja integer, p_ini date, p_fim date,
                                           p_flag integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE n integer;
BEGIN
    DELETE FROM cnc_dados_contabeis d
    WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
      AND (p_loja IS NULL OR d.Loj_Numero_Loja = p_loja)
      AND d.DCont_Data_Inicial = p_ini AND d.DCont_Data_Final = p_fim;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 0 THEN
        RAISE EXCEPTION 'O Dado Contábil não foi encontrado. Pode ter sido excluído por outro usuário.';
    END IF;
END $$;

DROP FUNCTION IF EXISTS SP_CNC_DCON_PARC_EXC(text, text, integer, date, date);
CREATE FUNCTION SP_CNC_DCON_PARC_EXC(p_prod text, p_adm text, p_loja integer, p_ini date, p_fim date) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM cnc_dados_contabeis_parc c
    WHERE zel_texto_igual(c.Prod_Codigo, p_prod) AND zel_texto_igual(c.Adm_Codigo_Admin, p_adm)
      AND c.Loj_Numero_Loja = p_loja AND c.DCont_Data_Inicial = p_ini AND c.DCont_Data_Final = p_fim
$$;

-- One instalment row; refused without its header, with a count below 2 or a count already there.
DROP FUNCTION IF EXISTS SP_CNC_DCON_PARC_INC(text, text, integer, integer, date, date, numeric, numeric, numeric,
    numeric, numeric);
CREATE FUNCTION SP_CNC_DCON_PARC_INC(p_prod text, p_adm text, p_loja integer, p_parcelas integer, p_ini date,
                                     p_fim date, p_tarifa numeric, p_desconto numeric, p_advaloren numeric,
                                     p_advaloren2 numeric, p_comjuros numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE h record;
BEGIN
    SELECT d.Prod_Codigo, d.Adm_Codigo_Admin INTO h FROM cnc_dados_contabeis d
    WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
      AND d.Loj_Numero_Loja = p_loja AND d.DCont_Data_Inicial = p_ini AND d.DCont_Data_Final = p_fim;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Dados Contábeis da parcela não encontrados.';
    END IF;
    IF p_parcelas IS NULL OR p_parcelas < 2 THEN
        RAISE EXCEPTION 'Quantidade de parcelas inválida: %.', p_parcelas;
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_dados_contabeis_parc c
               WHERE c.Prod_Codigo = h.Prod_Codigo AND c.Adm_Codigo_Admin = h.Adm_Codigo_Admin
                 AND c.Loj_Numero_Loja = p_loja AND c.DCont_Data_Inicial = p_ini AND c.DCont_Data_Final = p_fim
                 AND c.DCParc_Parcelas = p_parcelas) THEN
        RAISE EXCEPTION 'Já existe a parcela % para estes Dados Contábeis.', p_parcelas;
    END IF;
    INSERT INTO cnc_dados_contabeis_parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
        DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2,
        DCParc_Advaloren_ComJuros)
    VALUES (h.Prod_Codigo, h.Adm_Codigo_Admin, p_loja, p_ini, p_fim, p_parcelas, p_tarifa, p_desconto, p_advaloren,
        p_advaloren2, p_comjuros);
END $$;

-- Copies the period with its instalment rows to each store of the list ("101,102"); an empty
-- list reaches every active store but the source. What the stand-in decided: at each
-- destination the periods of the same product and administrator that share a day with the
-- copied one are replaced by it (the window has checked the stores below for overlaps before
-- it saved, so there only the period itself can be met); stores of the list that do not exist
-- are skipped. Each destination ends with exactly the source's values, nulls included; one that
-- already held them is left untouched. The answer is the number of stores changed.
DROP FUNCTION IF EXISTS SP_CNC_DCON_REPLICA(text, text, integer, date, date, text);
CREATE FUNCTION SP_CNC_DCON_REPLICA(p_prod text, p_adm text, p_loja integer, p_ini date, p_fim date,
                                    p_lojas text) RETURNS TABLE (Qtd_Lojas integer)
LANGUAGE plpgsql AS $$
DECLARE o cnc_dados_contabeis%ROWTYPE;
        destinos integer[];
        dest integer;
        alteradas integer := 0;
BEGIN
    SELECT * INTO o FROM cnc_dados_contabeis d
    WHERE zel_texto_igual(d.Prod_Codigo, p_prod) AND zel_texto_igual(d.Adm_Codigo_Admin, p_adm)
      AND d.Loj_Numero_Loja = p_loja AND d.DCont_Data_Inicial = p_ini AND d.DCont_Data_Final = p_fim;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Dados Contábeis a replicar não encontrados.';
    END IF;
    IF btrim(coalesce(p_lojas, '')) = '' THEN
        SELECT array_agg(l.Loj_Numero_Loja ORDER BY l.Loj_Numero_Loja) INTO destinos
        FROM cnc_loja l WHERE l.Loj_Ind_Ativa = 'S' AND l.Loj_Numero_Loja <> p_loja;
    ELSE
        SELECT array_agg(DISTINCT btrim(x)::integer) INTO destinos
        FROM unnest(string_to_array(p_lojas, ',')) x WHERE btrim(x) ~ '^[0-9]+$';
    END IF;
    FOREACH dest IN ARRAY coalesce(destinos, '{}') LOOP
        CONTINUE WHEN dest = p_loja OR NOT EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja = dest);
        -- Already the same: one period with these dates, every value equal, the same instalment rows.
        CONTINUE WHEN (SELECT count(*) FROM cnc_dados_contabeis d
                        WHERE d.Prod_Codigo = o.Prod_Codigo AND d.Adm_Codigo_Admin = o.Adm_Codigo_Admin
                          AND d.Loj_Numero_Loja = dest AND d.DCont_Data_Inicial <= o.DCont_Data_Final
                          AND d.DCont_Data_Final >= o.DCont_Data_Inicial) = 1
            AND EXISTS (SELECT 1 FROM cnc_dados_contabeis d
                         WHERE d.Prod_Codigo = o.Prod_Codigo AND d.Adm_Codigo_Admin = o.Adm_Codigo_Admin
                           AND d.Loj_Numero_Loja = dest AND d.DCont_Data_Inicial = o.DCont_Data_Inicial
                           AND d.DCont_Data_Final = o.DCont_Data_Final
                           AND (d.DCont_Tarifa, d.DCont_Desconto, d.DCont_Advaloren, d.DCont_Juros_Atraso_Adm,
                                d.DCont_F_Data_Rec, d.DCont_Data_Recebimento, d.DCont_DRec_Parc_Juros,
                                d.DCont_DRec_Parc_Sem_Juros, d.DCont_Proximo_Dia, d.DCont_PDia_Parc_Juros,
                                d.DCont_PDia_Parc_Sem_Juros, d.DCont_Data_Recebimento2, d.DCont_DRec_Parc_Juros2,
                                d.DCont_DRec_Parc_Sem_Juros2, d.DCont_Conta_Receita, d.DCont_Conta_Despesa)
                               IS NOT DISTINCT FROM
                               (o.DCont_Tarifa, o.DCont_Desconto, o.DCont_Advaloren, o.DCont_Juros_Atraso_Adm,
                                o.DCont_F_Data_Rec, o.DCont_Data_Recebimento, o.DCont_DRec_Parc_Juros,
                                o.DCont_DRec_Parc_Sem_Juros, o.DCont_Proximo_Dia, o.DCont_PDia_Parc_Juros,
                                o.DCont_PDia_Parc_Sem_Juros, o.DCont_Data_Recebimento2, o.DCont_DRec_Parc_Juros2,
                                o.DCont_DRec_Parc_Sem_Juros2, o.DCont_Conta_Receita, o.DCont_Conta_Despesa))
            AND NOT EXISTS (
                (SELECT c.DCParc_Parcelas, c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren,
                        c.DCParc_Advaloren2, c.DCParc_Advaloren_ComJuros
                   FROM cnc_dados_contabeis_parc c
                  WHERE c.Prod_Codigo = o.Prod_Codigo AND c.Adm_Codigo_Admin = o.Adm_Codigo_Admin
                    AND c.Loj_Numero_Loja = p_loja AND c.DCont_Data_Inicial = o.DCont_Data_Inicial
                    AND c.DCont_Data_Final = o.DCont_Data_Final
                 EXCEPT
                 SELECT c.DCParc_Parcelas, c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren,
                        c.DCParc_Advaloren2, c.DCParc_Advaloren_ComJuros
                   FROM cnc_dados_contabeis_parc c
                  WHERE c.Prod_Codigo = o.Prod_Codigo AND c.Adm_Codigo_Admin = o.Adm_Codigo_Admin
                    AND c.Loj_Numero_Loja = dest AND c.DCont_Data_Inicial = o.DCont_Data_Inicial
                    AND c.DCont_Data_Final = o.DCont_Data_Final)
                UNION ALL
                (SELECT c.DCParc_Parcelas, c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren,
                        c.DCParc_Advaloren2, c.DCParc_Advaloren_ComJuros
                   FROM cnc_dados_contabeis_parc c
                  WHERE c.Prod_Codigo = o.Prod_Codigo AND c.Adm_Codigo_Admin = o.Adm_Codigo_Admin
                    AND c.Loj_Numero_Loja = dest AND c.DCont_Data_Inicial = o.DCont_Data_Inicial
                    AND c.DCont_Data_Final = o.DCont_Data_Final
                 EXCEPT
                 SELECT c.DCParc_Parcelas, c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren,
                        c.DCParc_Advaloren2, c.DCParc_Advaloren_ComJuros
                   FROM cnc_dados_contabeis_parc c
                  WHERE c.Prod_Codigo = o.Prod_Codigo AND c.Adm_Codigo_Admin = o.Adm_Codigo_Admin
                    AND c.Loj_Numero_Loja = p_loja AND c.DCont_Data_Inicial = o.DCont_Data_Inicial
                    AND c.DCont_Data_Final = o.DCont_Data_Final));
        DELETE FROM cnc_dados_contabeis d
        WHERE d.Prod_Codigo = o.Prod_Codigo AND d.Adm_Codigo_Admin = o.Adm_Codigo_Admin AND d.Loj_Numero_Loja = dest
          AND d.DCont_Data_Inicial <= o.DCont_Data_Final AND d.DCont_Data_Final >= o.DCont_Data_Inicial;
        o.Loj_Numero_Loja := dest;
        o.Data_Hora_Altr := zel_agora();
        INSERT INTO cnc_dados_contabeis SELECT o.*;
        INSERT INTO cnc_dados_contabeis_parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
            DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2,
            DCParc_Advaloren_ComJuros)
        SELECT c.Prod_Codigo, c.Adm_Codigo_Admin, dest, c.DCont_Data_Inicial, c.DCont_Data_Final, c.DCParc_Parcelas,
               c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren, c.DCParc_Advaloren2, c.DCParc_Advaloren_ComJuros
        FROM cnc_dados_contabeis_parc c
        WHERE c.Prod_Codigo = o.Prod_Codigo AND c.Adm_Codigo_Admin = o.Adm_Codigo_Admin AND c.Loj_Numero_Loja = p_loja
          AND c.DCont_Data_Inicial = o.DCont_Data_Inicial AND c.DCont_Data_Final = o.DCont_Data_Final;
        alteradas := alteradas + 1;
    END LOOP;
    RETURN QUERY SELECT alteradas;
END $$;

-- ---------------------------------------------------------------- the search of other users

-- The accounting data a user other than "Admin" may see: the rows of the administrators linked
-- to him. The client sends the product (or NULL) and the quoted user name, and appends its
-- conditions on the alias GRID (the administrator, the store or the IN list of his stores)
-- right after the name; so the user's placeholder closes the text, and the conditions land at
-- the end of the statement. The user is compared without regard to letter case by an operator
-- of its own (a function call around the placeholder would swallow the conditions, LIKE would
-- read "_" and "%" in a name as wildcards).
DROP OPERATOR IF EXISTS =~= (text, text);
DROP FUNCTION IF EXISTS zel_igual_sem_caixa(text, text);
CREATE FUNCTION zel_igual_sem_caixa(a text, b text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT upper(a) = upper(b) $$;
CREATE OPERATOR =~= (LEFTARG = text, RIGHTARG = text, FUNCTION = zel_igual_sem_caixa);
DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_DCONT_POR_USUARIO' AND banco = 'POSTGRES';
INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
    ('CNC_CONS_DCONT_POR_USUARIO', 'POSTGRES', '0.00',
     'SELECT GRID.* FROM CNC_CONS_DCONT(NULL, NULL, #1#, NULL, NULL) GRID '
     'JOIN cnc_usuario_admin USU ON USU.Adm_Codigo_Admin = GRID.Adm_Codigo_Admin '
     'WHERE USU.Usu_Nome_Usuario::text =~= #2#');

-- ---------------------------------------------------------------- the copy of a store

-- Every accounting data row of the origin store, with its instalment rows, copied to the
-- destination, whose own rows (and their instalment rows) go first. One statement, so all or
-- nothing. The stand-in refuses an unknown store, the same store on both sides and an origin
-- without rows; the copies carry the user and the time of the copy.
DROP FUNCTION IF EXISTS SP_REPLICA_DCONT_LOJA(integer, integer, text);
CREATE FUNCTION SP_REPLICA_DCONT_LOJA(p_origem integer, p_destino integer, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja = p_origem)
       OR NOT EXISTS (SELECT 1 FROM cnc_loja WHERE Loj_Numero_Loja = p_destino) THEN
        RAISE EXCEPTION 'Loja não cadastrada.';
    END IF;
    IF p_origem = p_destino THEN
        RAISE EXCEPTION 'A Loja Destino não pode ser igual a Loja Origem.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cnc_dados_contabeis WHERE Loj_Numero_Loja = p_origem) THEN
        RAISE EXCEPTION 'Não existem Dados Contábeis para a Loja de Origem.';
    END IF;
    DELETE FROM cnc_dados_contabeis WHERE Loj_Numero_Loja = p_destino;   -- the instalment rows cascade
    -- Each origin row whole, with the store, user and time of the copy put over it (the logins
    -- create no temporary table).
    INSERT INTO cnc_dados_contabeis
    SELECT c.* FROM cnc_dados_contabeis d,
        LATERAL jsonb_populate_record(d, jsonb_build_object('loj_numero_loja', p_destino, 'usuario_altr', p_usuario,
                                                            'data_hora_altr', zel_agora())) c
    WHERE d.Loj_Numero_Loja = p_origem;
    INSERT INTO cnc_dados_contabeis_parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,
        DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2,
        DCParc_Advaloren_ComJuros)
    SELECT c.Prod_Codigo, c.Adm_Codigo_Admin, p_destino, c.DCont_Data_Inicial, c.DCont_Data_Final, c.DCParc_Parcelas,
           c.DCParc_Tarifa, c.DCParc_Desconto, c.DCParc_Advaloren, c.DCParc_Advaloren2, c.DCParc_Advaloren_ComJuros
    FROM cnc_dados_contabeis_parc c WHERE c.Loj_Numero_Loja = p_origem;
END $$;

-- ---------------------------------------------------------------- the report by store or type

-- The accounting data grouped by upper store ('SU': the stores of the hierarchy under LOJA_SUP,
-- each under its top store; -1 = every store) or by store type ('TL'), with the window's
-- filters ('-1' = none). A user other than "Admin" (any case) sees the administrators linked
-- to him and the stores of his hierarchy, as in the search list.
DROP FUNCTION IF EXISTS REL_CR_DADOS_CONTABEIS_QUEBRA(text, integer, text, integer, text, text);
CREATE FUNCTION REL_CR_DADOS_CONTABEIS_QUEBRA(p_tipo text, p_loja_sup integer, p_admin text, p_loja integer,
                                              p_prod text, p_usuario text)
RETURNS TABLE (Grupo varchar, Prod_Nome_Produto varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               Loj_Nome_Loja varchar, DCont_Data_Inicial date, DCont_Data_Final date, DCont_Tarifa numeric,
               DCont_Desconto numeric, DCont_Advaloren numeric, DCont_F_Data_Rec char(1))
LANGUAGE sql STABLE AS $$
    WITH topo AS (
        SELECT h.n AS loja, r.Loj_Numero_Loja AS raiz
          FROM cnc_loja r CROSS JOIN LATERAL zel_lojas_da_hierarquia(r.Loj_Numero_Loja) h(n)
         WHERE r.Loj_Numero_Loja_Sup IS NULL
    )
    SELECT (CASE WHEN p_tipo = 'TL' THEN coalesce(tl.TpLoj_Tipo_Loja, '(Sem Tipo)')
                 ELSE s.Loj_Nome_Loja END)::varchar,
           p.Prod_Nome_Produto, a.Adm_Nome_Administradora, l.Loj_Numero_Loja, l.Loj_Nome_Loja,
           d.DCont_Data_Inicial, d.DCont_Data_Final, d.DCont_Tarifa, d.DCont_Desconto, d.DCont_Advaloren,
           d.DCont_F_Data_Rec
    FROM cnc_dados_contabeis d
    JOIN cnc_produto p ON p.Prod_Codigo = d.Prod_Codigo
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja
    JOIN topo t ON t.loja = l.Loj_Numero_Loja
    JOIN cnc_loja s ON s.Loj_Numero_Loja = t.raiz
    LEFT JOIN cnc_tipo_loja tl ON tl.TpLoj_Codigo_Interno_Tp_Loja = l.TpLoj_Codigo_Interno_Tp_Loja
    WHERE (p_loja_sup IS NULL OR p_loja_sup = -1 OR p_tipo <> 'SU'
           OR l.Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(p_loja_sup)))
      AND (p_admin IS NULL OR p_admin = '-1' OR zel_texto_igual(d.Adm_Codigo_Admin, p_admin))
      AND (p_loja IS NULL OR p_loja = -1 OR d.Loj_Numero_Loja = p_loja)
      AND (p_prod IS NULL OR p_prod = '-1' OR zel_texto_igual(d.Prod_Codigo, p_prod))
      AND zel_usuario_ve(p_usuario, d.Adm_Codigo_Admin, d.Loj_Numero_Loja)
    ORDER BY 1, p.Prod_Nome_Produto, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, d.DCont_Data_Inicial
$$;
