-- Exported files: the file record, the transactions, instalments and adjustments it carried,
-- and the undo of its export flag.

CREATE OR REPLACE FUNCTION CNC_CONS_AEXP(p_nome text, p_seq integer)
RETURNS SETOF cnc_arquivos_exportados
LANGUAGE sql STABLE AS $$
    SELECT * FROM cnc_arquivos_exportados
     WHERE ArqS_Nome_Exportacao = p_nome AND AExp_Sequencial = p_seq
$$;

-- Transactions (instalment number Null) and instalments of a file.
CREATE OR REPLACE FUNCTION CNC_CONS_ARQUIVOS_EXP_TRANS(p_nome text, p_seq integer)
RETURNS TABLE (Conc_NSU_Admin bigint, Conc_NSU_Admin_Alt varchar, Adm_Codigo_Admin varchar,
               Adm_Nome_Administradora varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               Conc_Data_Transacao timestamp(0), csint_data_pag_real date, Numero_Parcela smallint,
               ValorTotalTEF numeric, Int_Numero_Lote_Ext varchar, prod_codigo varchar)
LANGUAGE sql STABLE AS $$
    SELECT t.conc_nsu_admin, t.Conc_NSU_Admin_Alt, t.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
           t.Loj_Numero_Loja, l.Loj_Nome_Loja, t.Conc_Data_Transacao, t.Csint_Data_Pag_Real,
           x.parcela, x.valor, t.INT_Numero_Lote_Ext, t.Prod_Codigo
      FROM (SELECT e.conc_nsu_admin, e.Adm_Codigo_Admin, e.Conc_Data_Transacao,
                   NULL::smallint AS parcela, NULL::numeric AS valor_parcela
              FROM cnc_arquivos_exportados_trans e
             WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq
            UNION ALL
            SELECT e.conc_nsu_admin, e.Adm_Codigo_Admin, e.Conc_Data_Transacao,
                   e.CParc_Numero_Parcela, p.CParc_Valor_Parcela
              FROM cnc_arquivos_exportados_parc e
              JOIN cnc_concil_parcelas p USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CParc_Numero_Parcela)
             WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq) i
      JOIN cnc_concil_transacao t USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
      JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
      JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
     CROSS JOIN LATERAL (SELECT i.parcela,
                                CASE WHEN i.parcela IS NULL THEN t.CSint_Valor_Tef ELSE i.valor_parcela END AS valor) x
     ORDER BY t.Conc_Data_Transacao, t.conc_nsu_admin, x.parcela NULLS FIRST
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_AJUSTES_EXP(p_nome text, p_seq integer)
RETURNS TABLE (Aj_Numero_RV varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja integer, Loj_Nome_Loja varchar, Aj_Data_Ajuste date, Conc_Data_Transacao timestamp(0),
               PRec_Data_Pag date, conc_nsu_admin bigint, Aj_Identificador varchar, Mot_Codigo varchar,
               Aj_Valor_Ajuste numeric)
LANGUAGE sql STABLE AS $$
    SELECT j.Aj_Numero_RV, j.Adm_Codigo_Admin, a.Adm_Nome_Administradora, j.Loj_Numero_Loja, l.Loj_Nome_Loja,
           j.Aj_Data_Ajuste, j.Conc_Data_Transacao, j.PRec_Data_Pag, j.conc_nsu_admin, j.Aj_Identificador,
           j.Mot_Codigo, j.Aj_Valor_Ajuste
      FROM cnc_arquivos_exportados_ajustes e
      JOIN cnc_ajustes j USING (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador)
      JOIN cnc_administradora a ON a.Adm_Codigo_Admin = j.Adm_Codigo_Admin
      JOIN cnc_loja l ON l.Loj_Numero_Loja = j.Loj_Numero_Loja
     WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq
     ORDER BY j.Aj_Data_Ajuste, j.Aj_Numero_RV, j.Aj_Identificador
$$;

-- Makes the file's adjustments, transactions and instalments exportable again by its exporter
-- (a flag left without bits is Null: never exported) and records who undid it and when.
-- A file undone before is refused.
CREATE OR REPLACE FUNCTION SP_CNC_DESFAZ_FLAG_EXP(p_nome varchar, p_seq integer, p_usuario varchar)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_usu  varchar;
    v_mask bigint;
BEGIN
    SELECT e.AExp_Usu_Desfaz_Flag, 1::bigint << s.ArqS_Num_Exportador INTO v_usu, v_mask
      FROM cnc_arquivos_exportados e JOIN cnc_arquivos_saida s USING (ArqS_Nome_Exportacao)
     WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq
       FOR UPDATE OF e;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Arquivo exportado não encontrado!';
    END IF;
    IF coalesce(btrim(v_usu), '') <> '' THEN
        RAISE EXCEPTION 'Não é possível desfazer mais de uma vez uma exportação!';
    END IF;
    v_mask := coalesce(v_mask, 0);
    UPDATE cnc_ajustes j SET Aj_Flag_Exportado = nullif(j.Aj_Flag_Exportado & ~v_mask, 0)
      FROM cnc_arquivos_exportados_ajustes e
     WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq
       AND (j.Adm_Codigo_Admin, j.Aj_Numero_RV, j.Aj_Data_Ajuste, j.PRec_Data_Pag, j.Loj_Numero_Loja, j.Aj_Identificador)
         = (e.Adm_Codigo_Admin, e.Aj_Numero_RV, e.Aj_Data_Ajuste, e.PRec_Data_Pag, e.Loj_Numero_Loja, e.Aj_Identificador);
    UPDATE cnc_concil_transacao t SET CSint_Flag_Exportado = nullif(t.CSint_Flag_Exportado & ~v_mask, 0)
      FROM cnc_arquivos_exportados_trans e
     WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq
       AND (t.conc_nsu_admin, t.Adm_Codigo_Admin, t.Conc_Data_Transacao)
         = (e.conc_nsu_admin, e.Adm_Codigo_Admin, e.Conc_Data_Transacao);
    UPDATE cnc_concil_parcelas p SET CParc_Flag_Exportado = nullif(p.CParc_Flag_Exportado & ~v_mask, 0)
      FROM cnc_arquivos_exportados_parc e
     WHERE e.ArqS_Nome_Exportacao = p_nome AND e.AExp_Sequencial = p_seq
       AND (p.conc_nsu_admin, p.Adm_Codigo_Admin, p.Conc_Data_Transacao, p.CParc_Numero_Parcela)
         = (e.conc_nsu_admin, e.Adm_Codigo_Admin, e.Conc_Data_Transacao, e.CParc_Numero_Parcela);
    UPDATE cnc_arquivos_exportados SET AExp_Usu_Desfaz_Flag = p_usuario, AExp_Data_Desfaz_Flag = zel_agora()
     WHERE ArqS_Nome_Exportacao = p_nome AND AExp_Sequencial = p_seq;
END $$;
