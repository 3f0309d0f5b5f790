-- Anticipation data: the anticipation rate of one product, administrator and store over one
-- validity period; the periods of one product, administrator and store do not overlap.

-- Called on both bases. A NULL argument is no filter; the store arrives quoted or bare. The end
-- comes under both names its readers use (DAnt_Data_Final, DATA_FINAL).
DROP FUNCTION IF EXISTS CNC_CONS_DANT(text, integer, text, date, date);
CREATE FUNCTION CNC_CONS_DANT(p_admin text, p_loja integer, p_produto text, p_inicial date, p_final date)
RETURNS TABLE (Prod_Codigo varchar, Prod_Nome_Produto varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja integer, Loj_Nome_Loja varchar, DAnt_Data_Inicial date, DAnt_Data_Final date,
               Data_Final date, DAnt_Taxa_Antecipacao numeric, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT d.Prod_Codigo, p.Prod_Nome_Produto, d.Adm_Codigo_Admin, a.Adm_Nome_Administradora, d.Loj_Numero_Loja,
           l.Loj_Nome_Loja, d.DAnt_Data_Inicial, d.DAnt_Data_Final, d.DAnt_Data_Final, d.DAnt_Taxa_Antecipacao,
           d.Data_Hora_Altr
    FROM cnc_dados_antecipacao d
    JOIN cnc_produto p ON p.Prod_Codigo = d.Prod_Codigo
    JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
    JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja
    WHERE (p_admin IS NULL OR zel_texto_igual(d.Adm_Codigo_Admin, p_admin))
      AND (p_loja IS NULL OR d.Loj_Numero_Loja = p_loja)
      AND (p_produto IS NULL OR zel_texto_igual(d.Prod_Codigo, p_produto))
      AND (p_inicial IS NULL OR d.DAnt_Data_Inicial = p_inicial)
      AND (p_final IS NULL OR d.DAnt_Data_Final = p_final)
    ORDER BY p.Prod_Nome_Produto, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, d.DAnt_Data_Inicial
$$;

-- The records of the key's product, administrator and store whose validity shares a day with
-- the period given.
DROP FUNCTION IF EXISTS CNC_CONS_DANT_INTERVALO(text, integer, text, date, date);
CREATE FUNCTION CNC_CONS_DANT_INTERVALO(p_admin text, p_loja integer, p_produto text, p_inicial date, p_final date)
RETURNS TABLE (Prod_Codigo varchar, Adm_Codigo_Admin varchar, Loj_Numero_Loja integer, DAnt_Data_Inicial date,
               DAnt_Data_Final date)
LANGUAGE sql STABLE AS $$
    SELECT d.Prod_Codigo, d.Adm_Codigo_Admin, d.Loj_Numero_Loja, d.DAnt_Data_Inicial, d.DAnt_Data_Final
    FROM cnc_dados_antecipacao d
    WHERE zel_texto_igual(d.Adm_Codigo_Admin, p_admin) AND d.Loj_Numero_Loja = p_loja
      AND zel_texto_igual(d.Prod_Codigo, p_produto)
      AND d.DAnt_Data_Inicial <= p_final AND d.DAnt_Data_Final >= p_inicial
$$;

CREATE OR REPLACE FUNCTION cnc_dant_confere_vigencia(p_inicial date, p_final date) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_inicial IS NULL OR p_final IS NULL OR p_inicial = DATE '1900-01-01' OR p_final = DATE '1900-01-01' THEN
        RAISE EXCEPTION 'A vigência do Dado de Antecipação deve ser informada.';
    END IF;
    IF p_inicial > p_final THEN
        RAISE EXCEPTION 'A Data Inicial da vigência não pode ser posterior à Data Final.';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_DADOS_ANTECIPACAO_INC(p_produto text, p_admin text, p_loja integer, p_inicial date,
                                                        p_final date, p_taxa numeric, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_dant_confere_vigencia(p_inicial, p_final);
    IF EXISTS (SELECT 1 FROM cnc_dados_antecipacao WHERE zel_texto_igual(Prod_Codigo, p_produto)
                   AND zel_texto_igual(Adm_Codigo_Admin, p_admin) AND Loj_Numero_Loja = p_loja
                   AND DAnt_Data_Inicial = p_inicial AND DAnt_Data_Final = p_final) THEN
        RAISE EXCEPTION 'Já existe um Registro com essa Chave!';
    END IF;
    INSERT INTO cnc_dados_antecipacao (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DAnt_Data_Inicial, DAnt_Data_Final,
                                       DAnt_Taxa_Antecipacao, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_produto, p_admin, p_loja, p_inicial, p_final, coalesce(p_taxa, 0), p_usuario, zel_agora());
EXCEPTION
    WHEN foreign_key_violation THEN RAISE EXCEPTION 'Produto, Administradora ou Loja inexistente.';
    WHEN not_null_violation THEN RAISE EXCEPTION 'Produto, Administradora e Loja devem ser informados.';
END $$;

-- The change names the record by product, administrator, store and end (a change may move its
-- start) and refuses a stale stamp.
CREATE OR REPLACE FUNCTION SP_CNC_DADOS_ANTECIPACAO_ALT(p_produto text, p_admin text, p_loja integer, p_inicial date,
                                                        p_final date, p_taxa numeric, p_usuario text, p_stamp text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_ini date;
BEGIN
    PERFORM cnc_dant_confere_vigencia(p_inicial, p_final);
    SELECT DAnt_Data_Inicial INTO v_ini FROM cnc_dados_antecipacao
     WHERE zel_texto_igual(Prod_Codigo, p_produto) AND zel_texto_igual(Adm_Codigo_Admin, p_admin)
       AND Loj_Numero_Loja = p_loja AND DAnt_Data_Final = p_final
     ORDER BY (DAnt_Data_Inicial = p_inicial) DESC LIMIT 1 FOR UPDATE;
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_dados_antecipacao WHERE zel_texto_igual(Prod_Codigo, p_produto)
             AND zel_texto_igual(Adm_Codigo_Admin, p_admin) AND Loj_Numero_Loja = p_loja
             AND DAnt_Data_Inicial = v_ini AND DAnt_Data_Final = p_final),
        p_stamp, 'O Dado de Antecipação');
    UPDATE cnc_dados_antecipacao
    SET DAnt_Data_Inicial = p_inicial, DAnt_Taxa_Antecipacao = coalesce(p_taxa, 0), Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE zel_texto_igual(Prod_Codigo, p_produto) AND zel_texto_igual(Adm_Codigo_Admin, p_admin)
      AND Loj_Numero_Loja = p_loja AND DAnt_Data_Inicial = v_ini AND DAnt_Data_Final = p_final;
END $$;

-- Five arguments: the record of the key; the store NULL: that period of the product and
-- administrator in every store. A sixth argument 1: the same period in the stores below the
-- store given (the ones a replication writes again), not the store itself.
DROP FUNCTION IF EXISTS SP_CNC_DADOS_ANTECIPACAO_EXC(text, text, integer, date, date, integer);
CREATE FUNCTION SP_CNC_DADOS_ANTECIPACAO_EXC(p_produto text, p_admin text, p_loja integer, p_inicial date, p_final date,
                                             p_abaixo integer DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(p_abaixo, 0) = 1 THEN
        DELETE FROM cnc_dados_antecipacao d
        WHERE zel_texto_igual(d.Prod_Codigo, p_produto) AND zel_texto_igual(d.Adm_Codigo_Admin, p_admin)
          AND d.DAnt_Data_Inicial = p_inicial AND d.DAnt_Data_Final = p_final AND d.Loj_Numero_Loja <> p_loja
          AND d.Loj_Numero_Loja::text = ANY (string_to_array((SELECT HIERARQUIA FROM CNC_CONS_HIERARQUIA(p_loja, 1)), ','));
        RETURN;
    END IF;
    DELETE FROM cnc_dados_antecipacao d
    WHERE zel_texto_igual(d.Prod_Codigo, p_produto) AND zel_texto_igual(d.Adm_Codigo_Admin, p_admin)
      AND (p_loja IS NULL OR d.Loj_Numero_Loja = p_loja)
      AND d.DAnt_Data_Inicial = p_inicial AND d.DAnt_Data_Final = p_final;
END $$;

-- Copies the store's record of that validity to each store of the list (a comma list of
-- numbers), or, with an empty list, to every other store that holds anticipation data of the
-- product and administrator. A store's records that overlap the period give way to the copy.
CREATE OR REPLACE FUNCTION SP_CNC_DANT_REPLICA(p_produto text, p_admin text, p_loja integer, p_inicial date, p_final date,
                                               p_lista text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_taxa numeric; v_usuario varchar; v_destinos integer[];
BEGIN
    SELECT DAnt_Taxa_Antecipacao, Usuario_Altr INTO v_taxa, v_usuario FROM cnc_dados_antecipacao
     WHERE zel_texto_igual(Prod_Codigo, p_produto) AND zel_texto_igual(Adm_Codigo_Admin, p_admin)
       AND Loj_Numero_Loja = p_loja AND DAnt_Data_Inicial = p_inicial AND DAnt_Data_Final = p_final;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Não há Dado de Antecipação da loja % a replicar.', p_loja;
    END IF;
    -- The destination stores in an array: the logins create no temporary table.
    IF zel_nulo(p_lista) IS NULL THEN
        SELECT array_agg(DISTINCT Loj_Numero_Loja) INTO v_destinos FROM cnc_dados_antecipacao
         WHERE zel_texto_igual(Prod_Codigo, p_produto) AND zel_texto_igual(Adm_Codigo_Admin, p_admin)
           AND Loj_Numero_Loja <> p_loja;
    ELSE
        SELECT array_agg(DISTINCT btrim(x)::integer) INTO v_destinos FROM unnest(string_to_array(p_lista, ',')) x
         WHERE btrim(x) <> '' AND btrim(x)::integer <> p_loja;
    END IF;
    DELETE FROM cnc_dados_antecipacao d USING unnest(v_destinos) z(loja)
     WHERE d.Loj_Numero_Loja = z.loja AND zel_texto_igual(d.Prod_Codigo, p_produto)
       AND zel_texto_igual(d.Adm_Codigo_Admin, p_admin)
       AND d.DAnt_Data_Inicial <= p_final AND d.DAnt_Data_Final >= p_inicial;
    INSERT INTO cnc_dados_antecipacao (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DAnt_Data_Inicial, DAnt_Data_Final,
                                       DAnt_Taxa_Antecipacao, Usuario_Altr, Data_Hora_Altr)
    SELECT (SELECT Prod_Codigo FROM cnc_produto WHERE zel_texto_igual(Prod_Codigo, p_produto)),
           (SELECT Adm_Codigo_Admin FROM cnc_administradora WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)),
           z.loja, p_inicial, p_final, v_taxa, v_usuario, zel_agora()
    FROM unnest(v_destinos) z(loja);
EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'Loja inexistente na lista de replicação.';
END $$;

-- The per-user search: the product first, three NULLs, the user last; the conditions the window
-- writes after the user's quote (over GRID) end the statement. The user is compared by the
-- operator of the accounting data's search: a call around the placeholder would take in the
-- conditions when no comma splits them off (a user with one store).
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NULL THEN RETURN; END IF;
    DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_DANT_POR_USUARIO' AND banco = 'POSTGRES';
    INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
        ('CNC_CONS_DANT_POR_USUARIO', 'POSTGRES', '0.00',
         'SELECT GRID.* FROM CNC_CONS_DANT(NULL, NULL, #1#, #2#, #3#) GRID '
         'INNER JOIN cnc_usuario_admin USU ON USU.Adm_Codigo_Admin = GRID.Adm_Codigo_Admin AND #4# IS NULL '
         'WHERE USU.Usu_Nome_Usuario::text =~= #5#');
END $$;
