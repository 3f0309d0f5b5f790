-- Processed input files: the origins and the list of processings with their store and status.

-- Origins by code and name; NULL is no filter.
CREATE OR REPLACE FUNCTION CNC_CONS_OR(p_codigo text, p_nome text)
RETURNS SETOF cnc_origem_arquivo
LANGUAGE sql STABLE AS $$
    SELECT * FROM cnc_origem_arquivo
     WHERE (p_codigo IS NULL OR Or_Codigo = p_codigo)
       AND (p_nome IS NULL OR Or_Nome = p_nome)
     ORDER BY Or_Nome
$$;

CREATE OR REPLACE VIEW VW_Arquivos_Proc_GRID AS
SELECT a.Or_Codigo, o.Or_Nome, a.Loj_Numero_Loja, l.Loj_Nome_Loja, l.Loj_Ind_Ativa,
       a.AProc_Data_Movimento, a.AProc_Data_Entrada, a.AProc_Nome_Arquivo, a.Aproc_Ind_Status,
       s.SArq_Descricao, a.Tot_Desc_Aj, a.Tot_Desc_PRec, a.AProc_Num_Seq_Arquivo, a.AProc_Num_Seq_Proc,
       a.AProc_Identidade
  FROM cnc_arquivos_processados a
  JOIN cnc_origem_arquivo o ON o.Or_Codigo = a.Or_Codigo
  JOIN cnc_loja l ON l.Loj_Numero_Loja = a.Loj_Numero_Loja
  JOIN cnc_status_arquivo s ON s.Aproc_Ind_Status = a.Aproc_Ind_Status;
