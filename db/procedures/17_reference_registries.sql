-- The registries of configuration entries, financial institutions, justifications and
-- daylight-saving periods. Dates come as 'DD/MM/YYYY' texts.

-- ---------------------------------------------------------------- configuration entries

-- The identification arrives bare (a whole number); the version entry 99999 is not written here.
DROP FUNCTION IF EXISTS SP_CNC_CONFIG_INC(numeric, text, text, text);
CREATE FUNCTION SP_CNC_CONFIG_INC(p_tipo numeric, p_nome text, p_valor text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_tipo IS NULL OR p_tipo <> trunc(p_tipo) OR p_tipo < 0 OR p_tipo = 99999 THEN
        RAISE EXCEPTION 'Identificação de Configuração inválida: %.', coalesce(p_tipo::text, 'nula');
    END IF;
    IF btrim(coalesce(p_nome, '')) = '' THEN
        RAISE EXCEPTION 'O nome da Configuração é obrigatório.';
    END IF;
    IF EXISTS (SELECT 1 FROM cnc_configuracao c WHERE c.Tipo_Config = p_tipo) THEN
        RAISE EXCEPTION 'Já existe uma Configuração com a identificação %.', p_tipo;
    END IF;
    PERFORM cnc_cad_trava_nomes('cnc_configuracao');
    IF EXISTS (SELECT 1 FROM cnc_configuracao c WHERE zel_texto_igual(c.Configuracao, p_nome)) THEN
        RAISE EXCEPTION 'Já existe uma Configuração com o nome %.', btrim(p_nome);
    END IF;
    INSERT INTO cnc_configuracao (Tipo_Config, Configuracao, Valor_Config, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_tipo::integer, p_nome, coalesce(p_valor, ''), p_usuario, zel_agora());
END $$;

DROP FUNCTION IF EXISTS SP_CNC_CONFIG_EXC(numeric);
CREATE FUNCTION SP_CNC_CONFIG_EXC(p_tipo numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_tipo = 99999 THEN
        RAISE EXCEPTION 'A Configuração da versão do sistema não pode ser excluída.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM cnc_configuracao c WHERE c.Tipo_Config = p_tipo) THEN
        RAISE EXCEPTION 'A Configuração % não foi encontrada. Pode ter sido excluída por outro usuário.', p_tipo;
    END IF;
    DELETE FROM cnc_configuracao c WHERE c.Tipo_Config = p_tipo;
END $$;

-- ---------------------------------------------------------------- financial institutions

-- The proposal windows read it too (their own file gives a plain one when this registry is
-- not loaded); this one replaces it.
DROP FUNCTION IF EXISTS SP_CNC_AUX_INST_FINANCEIRA_CON(numeric);
DROP FUNCTION IF EXISTS SP_CNC_AUX_INST_FINANCEIRA_CON(integer);
CREATE FUNCTION SP_CNC_AUX_INST_FINANCEIRA_CON(p_codigo integer)
RETURNS TABLE (IF_Codigo integer, IF_Nome varchar, Agencia varchar, conta_corrente varchar,
               Conta_Contabil_Recebiveis_C varchar, Conta_Contabil_Recebiveis_D varchar, Usuario_Altr varchar,
               Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT i.IF_Codigo, i.IF_Nome, i.Agencia, i.conta_corrente, i.Conta_Contabil_Recebiveis_C,
           i.Conta_Contabil_Recebiveis_D, i.Usuario_Altr, i.Data_Hora_Altr
    FROM cnc_aux_inst_financeira i
    WHERE p_codigo IS NULL OR i.IF_Codigo = p_codigo
    ORDER BY i.IF_Codigo
$$;

CREATE OR REPLACE FUNCTION zel_if_codigo(p text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN btrim(p)::integer;
EXCEPTION WHEN others THEN
    RAISE EXCEPTION 'Identificação da Instituição Financeira inválida: %.', coalesce(p, '');
END $$;

DROP FUNCTION IF EXISTS SP_CNC_AUX_INST_FINANCEIRA_INC(text, text, text, text, text, text, text);
CREATE FUNCTION SP_CNC_AUX_INST_FINANCEIRA_INC(p_codigo text, p_nome text, p_agencia text, p_conta text,
                                               p_credito text, p_debito text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_codigo integer := zel_if_codigo(p_codigo);
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_aux_inst_financeira i WHERE i.IF_Codigo = v_codigo) THEN
        RAISE EXCEPTION 'Já existe uma Instituição Financeira com a identificação %.', v_codigo;
    END IF;
    INSERT INTO cnc_aux_inst_financeira (IF_Codigo, IF_Nome, Agencia, conta_corrente, Conta_Contabil_Recebiveis_C,
           Conta_Contabil_Recebiveis_D, Usuario_Altr, Data_Hora_Altr)
    VALUES (v_codigo, p_nome, p_agencia, p_conta, p_credito, p_debito, p_usuario, zel_agora());
END $$;

DROP FUNCTION IF EXISTS SP_CNC_AUX_INST_FINANCEIRA_ALT(text, text, text, text, text, text, text, text);
CREATE FUNCTION SP_CNC_AUX_INST_FINANCEIRA_ALT(p_codigo text, p_nome text, p_agencia text, p_conta text,
                                               p_credito text, p_debito text, p_usuario text, p_stamp text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_codigo integer := zel_if_codigo(p_codigo);
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT i.Data_Hora_Altr FROM cnc_aux_inst_financeira i WHERE i.IF_Codigo = v_codigo FOR UPDATE), p_stamp,
        'A Instituição Financeira');
    UPDATE cnc_aux_inst_financeira i
    SET IF_Nome = p_nome, Agencia = p_agencia, conta_corrente = p_conta, Conta_Contabil_Recebiveis_C = p_credito,
        Conta_Contabil_Recebiveis_D = p_debito, Usuario_Altr = p_usuario, Data_Hora_Altr = zel_novo_stamp(i.Data_Hora_Altr)
    WHERE i.IF_Codigo = v_codigo;
END $$;

DROP FUNCTION IF EXISTS SP_CNC_AUX_INST_FINANCEIRA_EXC(numeric, text);
CREATE FUNCTION SP_CNC_AUX_INST_FINANCEIRA_EXC(p_codigo numeric, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT i.Data_Hora_Altr FROM cnc_aux_inst_financeira i WHERE i.IF_Codigo = p_codigo FOR UPDATE), p_stamp,
        'A Instituição Financeira');
    IF EXISTS (SELECT 1 FROM cnc_recebiveis_proposta p WHERE p.IF_Codigo = p_codigo) THEN
        RAISE EXCEPTION 'A Instituição Financeira % é usada por propostas de cessão e não pode ser excluída.', p_codigo;
    END IF;
    DELETE FROM cnc_aux_inst_financeira i WHERE i.IF_Codigo = p_codigo;
END $$;

-- ---------------------------------------------------------------- justifications

DROP FUNCTION IF EXISTS CNC_CONS_CAD_JUST(integer);
CREATE FUNCTION CNC_CONS_CAD_JUST(p_codigo integer)
RETURNS TABLE (just_codigo integer, just_desc varchar, just_habilitada char(1))
LANGUAGE sql STABLE AS $$
    SELECT j.just_codigo, j.just_desc, j.just_habilitada FROM cnc_justificativa j
    WHERE p_codigo IS NULL OR j.just_codigo = p_codigo
    ORDER BY j.just_desc, j.just_codigo
$$;

CREATE OR REPLACE FUNCTION zel_just_flag(p text) RETURNS char(1)
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN btrim(coalesce(p, 'S')) IN ('', 'S') THEN 'S' ELSE 'N' END $$;

DROP FUNCTION IF EXISTS SP_CNC_JUSTIFICATIVAS_INC(text, text);
CREATE FUNCTION SP_CNC_JUSTIFICATIVAS_INC(p_desc text, p_habilitada text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_justificativa (just_desc, just_habilitada) VALUES (coalesce(p_desc, ''), zel_just_flag(p_habilitada))
$$;

DROP FUNCTION IF EXISTS SP_CNC_JUSTIFICATIVAS_ALT(integer, text, text);
CREATE FUNCTION SP_CNC_JUSTIFICATIVAS_ALT(p_codigo integer, p_desc text, p_habilitada text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE cnc_justificativa SET just_desc = coalesce(p_desc, ''), just_habilitada = zel_just_flag(p_habilitada)
    WHERE just_codigo = p_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A Justificativa % não foi encontrada. Pode ter sido excluída por outro usuário.', p_codigo;
    END IF;
END $$;

DROP FUNCTION IF EXISTS sp_CNC_Justificativas_exc(integer);
CREATE FUNCTION sp_CNC_Justificativas_exc(p_codigo integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_concil_manual m WHERE m.just_codigo = p_codigo) THEN
        RAISE EXCEPTION 'A Justificativa é usada por conciliações manuais e não pode ser excluída.';
    END IF;
    DELETE FROM cnc_justificativa WHERE just_codigo = p_codigo;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A Justificativa % não foi encontrada. Pode ter sido excluída por outro usuário.', p_codigo;
    END IF;
END $$;

-- ---------------------------------------------------------------- daylight-saving periods

DROP FUNCTION IF EXISTS CNC_CONS_HORVERAO(text, text);
CREATE FUNCTION CNC_CONS_HORVERAO(p_inicio text, p_fim text)
RETURNS TABLE (HorV_Data_Inicial date, HorV_Data_Final date, Usuario_Altr varchar, Data_Hora_Altr timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT h.HorV_Data_Inicial, h.HorV_Data_Final, h.Usuario_Altr, h.Data_Hora_Altr FROM cnc_horario_verao h
    WHERE (p_inicio IS NULL OR h.HorV_Data_Inicial = to_date(btrim(p_inicio), 'DD/MM/YYYY'))
      AND (p_fim IS NULL OR h.HorV_Data_Final = to_date(btrim(p_fim), 'DD/MM/YYYY'))
    ORDER BY h.HorV_Data_Inicial
$$;

-- The registered periods that share at least one day with the one given.
DROP FUNCTION IF EXISTS CNC_CONS_HORV_INTERVALO(text, text);
CREATE FUNCTION CNC_CONS_HORV_INTERVALO(p_inicio text, p_fim text)
RETURNS TABLE (HorV_Data_Inicial date, HorV_Data_Final date)
LANGUAGE sql STABLE AS $$
    SELECT h.HorV_Data_Inicial, h.HorV_Data_Final FROM cnc_horario_verao h
    WHERE h.HorV_Data_Inicial <= to_date(btrim(p_fim), 'DD/MM/YYYY')
      AND h.HorV_Data_Final >= to_date(btrim(p_inicio), 'DD/MM/YYYY')
    ORDER BY h.HorV_Data_Inicial
$$;

DROP FUNCTION IF EXISTS SP_CNC_HORARIO_VERAO_INC(text, text, text);
CREATE FUNCTION SP_CNC_HORARIO_VERAO_INC(p_inicio text, p_fim text, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE v_ini date := to_date(btrim(p_inicio), 'DD/MM/YYYY');
        v_fim date := to_date(btrim(p_fim), 'DD/MM/YYYY');
BEGIN
    IF v_ini >= v_fim THEN
        RAISE EXCEPTION 'O início do período deve ser anterior ao seu final.';
    END IF;
    IF EXISTS (SELECT 1 FROM CNC_CONS_HORV_INTERVALO(p_inicio, p_fim)) THEN
        RAISE EXCEPTION 'O período de % a % sobrepõe um período cadastrado.', btrim(p_inicio), btrim(p_fim);
    END IF;
    INSERT INTO cnc_horario_verao (HorV_Data_Inicial, HorV_Data_Final, Usuario_Altr, Data_Hora_Altr)
    VALUES (v_ini, v_fim, p_usuario, zel_agora());
END $$;

DROP FUNCTION IF EXISTS SP_CNC_HORARIO_VERAO_EXC(text, text);
CREATE FUNCTION SP_CNC_HORARIO_VERAO_EXC(p_inicio text, p_fim text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_horario_verao
    WHERE HorV_Data_Inicial = to_date(btrim(p_inicio), 'DD/MM/YYYY') AND HorV_Data_Final = to_date(btrim(p_fim), 'DD/MM/YYYY');
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O período de % a % não foi encontrado. Pode ter sido excluído por outro usuário.',
            btrim(p_inicio), btrim(p_fim);
    END IF;
END $$;
