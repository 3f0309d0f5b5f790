-- POS rental contracts: per administrator, store and contract number, the POS terminals rented
-- and the unit value of each. The contract number is a text, empty included.

DROP VIEW IF EXISTS VW_ALUGUEL_POS_GRID;
CREATE VIEW VW_ALUGUEL_POS_GRID AS
SELECT p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.APOS_Numero_Contrato, p.APOS_Quantidade_POS, p.APOS_Valor_Unitario,
       p.Data_Hora_Altr, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, l.Loj_Descricao_Loja
FROM cnc_aluguel_pos p
JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja;

-- Called on both bases. A NULL argument is no filter; an empty contract number is the
-- contract whose number is empty.
DROP FUNCTION IF EXISTS CNC_CONS_ALUGUEL_POS(text, integer, text);
CREATE FUNCTION CNC_CONS_ALUGUEL_POS(p_admin text, p_loja integer, p_contrato text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Loj_Numero_Loja integer, APOS_Numero_Contrato varchar,
               APOS_Quantidade_POS smallint, APOS_Valor_Unitario numeric, Data_Hora_Altr timestamp(0),
               Adm_Nome_Administradora varchar, Loj_Nome_Loja varchar, Loj_Descricao_Loja varchar)
LANGUAGE sql STABLE AS $$
    SELECT g.Adm_Codigo_Admin, g.Loj_Numero_Loja, g.APOS_Numero_Contrato, g.APOS_Quantidade_POS, g.APOS_Valor_Unitario,
           g.Data_Hora_Altr, g.Adm_Nome_Administradora, g.Loj_Nome_Loja, g.Loj_Descricao_Loja
    FROM VW_ALUGUEL_POS_GRID g
    WHERE (p_admin IS NULL OR zel_texto_igual(g.Adm_Codigo_Admin, p_admin))
      AND (p_loja IS NULL OR g.Loj_Numero_Loja = p_loja)
      AND (p_contrato IS NULL OR zel_texto_igual(g.APOS_Numero_Contrato, p_contrato))
    ORDER BY g.Adm_Nome_Administradora, g.Loj_Nome_Loja, g.APOS_Numero_Contrato
$$;

CREATE OR REPLACE FUNCTION cnc_aluguel_pos_confere(p_qtd integer, p_valor numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_qtd < 0 OR p_qtd > 99 THEN
        RAISE EXCEPTION 'A quantidade de POS deve estar entre 0 e 99.';
    END IF;
    IF p_valor < 0 THEN
        RAISE EXCEPTION 'O valor unitário não pode ser negativo.';
    END IF;
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ALUGUEL_POS_INC(p_admin text, p_loja integer, p_contrato text, p_qtd integer,
                                                  p_valor numeric, p_usuario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_aluguel_pos_confere(p_qtd, p_valor);
    IF EXISTS (SELECT 1 FROM cnc_aluguel_pos WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
                                               AND Loj_Numero_Loja = p_loja
                                               AND zel_texto_igual(APOS_Numero_Contrato, p_contrato)) THEN
        RAISE EXCEPTION 'Já existe um contrato % para essa Loja e Administradora.', p_contrato;
    END IF;
    INSERT INTO cnc_aluguel_pos (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS,
                                 APOS_Valor_Unitario, Usuario_Altr, Data_Hora_Altr)
    VALUES (p_admin, p_loja, coalesce(p_contrato, ''), coalesce(p_qtd, 0), coalesce(p_valor, 0), p_usuario, zel_agora());
EXCEPTION
    WHEN foreign_key_violation THEN RAISE EXCEPTION 'Administradora ou Loja inexistente.';
    WHEN string_data_right_truncation THEN RAISE EXCEPTION 'O número do contrato tem no máximo 20 caracteres.';
END $$;

CREATE OR REPLACE FUNCTION SP_CNC_ALUGUEL_POS_ALT(p_admin text, p_loja integer, p_contrato text, p_qtd integer,
                                                  p_valor numeric, p_usuario text, p_stamp text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM cnc_cad_confere_stamp(
        (SELECT Data_Hora_Altr FROM cnc_aluguel_pos WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin)
             AND Loj_Numero_Loja = p_loja AND zel_texto_igual(APOS_Numero_Contrato, p_contrato) FOR UPDATE),
        p_stamp, 'O Contrato de Aluguel de POS');
    PERFORM cnc_aluguel_pos_confere(p_qtd, p_valor);
    UPDATE cnc_aluguel_pos
    SET APOS_Quantidade_POS = coalesce(p_qtd, 0), APOS_Valor_Unitario = coalesce(p_valor, 0), Usuario_Altr = p_usuario,
        Data_Hora_Altr = zel_novo_stamp(Data_Hora_Altr)
    WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND Loj_Numero_Loja = p_loja
      AND zel_texto_igual(APOS_Numero_Contrato, p_contrato);
END $$;

-- The delete takes no stamp.
CREATE OR REPLACE FUNCTION SP_CNC_ALUGUEL_POS_EXC(p_admin text, p_loja integer, p_contrato text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM cnc_aluguel_pos
    WHERE zel_texto_igual(Adm_Codigo_Admin, p_admin) AND Loj_Numero_Loja = p_loja
      AND zel_texto_igual(APOS_Numero_Contrato, p_contrato);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O Contrato de Aluguel de POS não foi encontrado. Pode ter sido excluído por outro usuário.';
    END IF;
END $$;

-- The per-user read: the name followed by a "WHERE ..." clause over GRID (the contracts) and
-- USU (the user's administrator links).
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NULL THEN RETURN; END IF;
    DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_ALUGUEL_POS_POR_USUARIO' AND banco = 'POSTGRES';
    INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
        ('CNC_CONS_ALUGUEL_POS_POR_USUARIO', 'POSTGRES', '0.00',
         'SELECT GRID.Adm_Codigo_Admin, GRID.Loj_Numero_Loja, GRID.APOS_Numero_Contrato, GRID.APOS_Quantidade_POS, '
         'GRID.APOS_Valor_Unitario, GRID.Data_Hora_Altr, GRID.Adm_Nome_Administradora, GRID.Loj_Nome_Loja, '
         'GRID.Loj_Descricao_Loja FROM VW_ALUGUEL_POS_GRID GRID '
         'INNER JOIN cnc_usuario_admin USU ON USU.Adm_Codigo_Admin = GRID.Adm_Codigo_Admin');
END $$;
