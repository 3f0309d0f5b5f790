-- The discards of transactions logged while processing files, with the name of the file's
-- origin. The processed-files windows define the view whole; where they have not (an older
-- base), the auditor still needs its origin, occurrence and transaction key.
DO $$
BEGIN
    IF to_regclass('vw_aproc_desc_concil') IS NULL THEN
        CREATE VIEW VW_APROC_DESC_CONCIL AS
        SELECT o.Or_Nome, d.DConc_Data_Ocorrencia, d.DConc_Ocorrencia, d.Adm_Codigo_Admin, d.conc_nsu_admin,
               d.Conc_Data_Transacao
          FROM cnc_desc_concil d
          JOIN cnc_arquivos_processados p ON p.AProc_Identidade = d.AProc_Identidade
          JOIN cnc_origem_arquivo o ON o.Or_Codigo = p.Or_Codigo;
    END IF;
END $$;
