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

-- One processing of a file, by its key or (the monitor) by its identity.
CREATE OR REPLACE VIEW vw_aproc_det AS
SELECT a.Or_Codigo, o.Or_Nome, a.Loj_Numero_Loja, l.Loj_Nome_Loja, a.AProc_Data_Movimento,
       a.AProc_Num_Seq_Arquivo, a.AProc_Num_Seq_Proc, a.AProc_Qtd_Registros_Descart, a.AProc_Qtd_Registros_Proc,
       a.AProc_Data_Entrada, a.AProc_Nome_Arquivo, s.SArq_Descricao, a.Aproc_Ind_Status, a.AProc_Identidade
  FROM cnc_arquivos_processados a
  JOIN cnc_origem_arquivo o ON o.Or_Codigo = a.Or_Codigo
  JOIN cnc_loja l ON l.Loj_Numero_Loja = a.Loj_Numero_Loja
  LEFT JOIN cnc_status_arquivo s ON s.Aproc_Ind_Status = a.Aproc_Ind_Status;

CREATE OR REPLACE FUNCTION CNC_CONS_APROC_GRID(p_origem text, p_loja integer, p_data timestamp,
                                               p_seq_arquivo integer, p_seq_proc integer)
RETURNS SETOF vw_aproc_det
LANGUAGE sql STABLE AS $$
    SELECT * FROM vw_aproc_det
     WHERE Or_Codigo = p_origem AND Loj_Numero_Loja = p_loja AND AProc_Data_Movimento = p_data
       AND AProc_Num_Seq_Arquivo = p_seq_arquivo AND AProc_Num_Seq_Proc = p_seq_proc
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_APROC_GRID_2(p_identidade integer)
RETURNS SETOF vw_aproc_det
LANGUAGE sql STABLE AS $$ SELECT * FROM vw_aproc_det WHERE AProc_Identidade = p_identidade $$;

-- The identity of a processing from its key.
CREATE OR REPLACE FUNCTION zel_aproc_id(p_origem text, p_loja integer, p_data timestamp,
                                        p_seq_arquivo integer, p_seq_proc integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT AProc_Identidade FROM cnc_arquivos_processados
     WHERE Or_Codigo = p_origem AND Loj_Numero_Loja = p_loja AND AProc_Data_Movimento = p_data
       AND AProc_Num_Seq_Arquivo = p_seq_arquivo AND AProc_Num_Seq_Proc = p_seq_proc
$$;

-- The discard log of one processing: every record (sequential NULL) or one.
CREATE OR REPLACE FUNCTION CNC_CONS_ERROS_GENERIC(p_origem text, p_loja integer, p_data timestamp,
                                                  p_seq_arquivo integer, p_seq_proc integer, p_seq integer)
RETURNS TABLE (Or_Codigo varchar, Or_Nome varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               AProc_Data_Movimento timestamp(0), AProc_Num_Seq_Arquivo integer, AProc_Num_Seq_Proc integer,
               AProc_Nome_Arquivo varchar, EGen_Sequencial integer, EGen_Data_Ocorrencia timestamp(0),
               EGen_Ocorrencia varchar)
LANGUAGE sql STABLE AS $$
    SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
           v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
           e.EGen_Sequencial, e.EGen_Data_Ocorrencia, e.EGen_Ocorrencia
      FROM cnc_erros_generic e JOIN vw_aproc_det v USING (AProc_Identidade)
     WHERE e.AProc_Identidade = zel_aproc_id(p_origem, p_loja, p_data, p_seq_arquivo, p_seq_proc)
       AND (p_seq IS NULL OR e.EGen_Sequencial = p_seq)
     ORDER BY e.EGen_Sequencial
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_DESC_CONCIL(p_origem text, p_loja integer, p_data timestamp,
                                                p_seq_arquivo integer, p_seq_proc integer, p_seq integer)
RETURNS TABLE (Or_Codigo varchar, Or_Nome varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               AProc_Data_Movimento timestamp(0), AProc_Num_Seq_Arquivo integer, AProc_Num_Seq_Proc integer,
               AProc_Nome_Arquivo varchar, DConc_Sequencial integer, DConc_Data_Ocorrencia timestamp(0),
               DConc_Ocorrencia varchar, conc_nsu_admin bigint, Conc_Data_Transacao timestamp(0),
               Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja_Concil integer,
               LOJ_NOME_LOJA_CONCIL varchar, prod_codigo varchar, prod_nome_produto varchar,
               CSint_Info_Transacao varchar, CDet_Validade_Cartao char(4), CSint_Valor_Tef numeric,
               CSint_Valor_Admin numeric, CSint_Valor_Loja numeric, CSint_Numero_Parcelas smallint,
               CSint_Data_Contabil date, CSint_Status_Tef char(1), CSint_Status_Adm char(1), CSint_Tipo_Plano char(2),
               TP_DESCRICAO varchar, CSint_Tipo_Captura varchar, CDet_Numero_RV varchar, CDet_Data_RV date,
               CDet_Data_Pag_RV date, NOME_ADMINISTRADORA varchar, VALOR_VALIDO numeric,
               CDet_Cod_Estabelecimento varchar, CDet_Maquineta varchar)
LANGUAGE sql STABLE AS $$
    SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
           v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
           d.DConc_Sequencial, d.DConc_Data_Ocorrencia, d.DConc_Ocorrencia, d.conc_nsu_admin, d.Conc_Data_Transacao,
           d.Adm_Codigo_Admin, a.Adm_Nome_Administradora, d.Loj_Numero_Loja_Concil, l.Loj_Nome_Loja,
           d.prod_codigo, p.Prod_Nome_Produto, d.CSint_Info_Transacao, d.CDet_Validade_Cartao, d.CSint_Valor_Tef,
           d.CSint_Valor_Admin, d.CSint_Valor_Loja, d.CSint_Numero_Parcelas, d.CSint_Data_Contabil,
           d.CSint_Status_Tef, d.CSint_Status_Adm, d.CSint_Tipo_Plano, t.TP_Descricao, d.CSint_Tipo_Captura,
           d.CDet_Numero_RV, d.CDet_Data_RV, d.CDet_Data_Pag_RV, a.Adm_Nome_Administradora,
           fn_ValorValido(d.CSint_Valor_Tef, d.CSint_Valor_Admin, d.CSint_Valor_Loja), NULL::varchar, NULL::varchar
      FROM cnc_desc_concil d JOIN vw_aproc_det v USING (AProc_Identidade)
      LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
      LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_Concil
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = d.prod_codigo
      LEFT JOIN cnc_tipo_plano t ON t.TP_Codigo = d.CSint_Tipo_Plano
     WHERE d.AProc_Identidade = zel_aproc_id(p_origem, p_loja, p_data, p_seq_arquivo, p_seq_proc)
       AND (p_seq IS NULL OR d.DConc_Sequencial = p_seq)
     ORDER BY d.DConc_Sequencial
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_DESC_PREC(p_origem text, p_loja integer, p_data timestamp,
                                              p_seq_arquivo integer, p_seq_proc integer, p_seq integer)
RETURNS TABLE (Or_Codigo varchar, Or_Nome varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               AProc_Data_Movimento timestamp(0), AProc_Num_Seq_Arquivo integer, AProc_Num_Seq_Proc integer,
               AProc_Nome_Arquivo varchar, DPRec_Sequencial integer, DPrec_Data_Ocorrencia timestamp(0),
               DPrec_Ocorrencia varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja_PRec integer, LOJ_NOME_LOJA_PREC varchar, PRec_Numero_RO varchar, PRec_Data_RO date,
               PRec_Data_Pag date, PRec_Data_Pag_Real date, PRec_Numero_Parcela smallint, PRec_Numero_Parcelas smallint,
               PRec_Valor_Bruto numeric, PRec_Valor_Previsto numeric, PRec_Valor_Comissao numeric,
               PRec_Valor_Encargos numeric, PRec_Valor_Credito numeric, NOME_ADMINISTRADORA varchar, VALOR numeric)
LANGUAGE sql STABLE AS $$
    SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
           v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
           d.DPRec_Sequencial, d.DPrec_Data_Ocorrencia, d.DPrec_Ocorrencia, d.Adm_Codigo_Admin,
           a.Adm_Nome_Administradora, d.Loj_Numero_Loja_PRec, l.Loj_Nome_Loja, d.PRec_Numero_RO, d.PRec_Data_RO,
           d.PRec_Data_Pag, d.PRec_Data_Pag_Real, d.PRec_Numero_Parcela, d.PRec_Numero_Parcelas, d.PRec_Valor_Bruto,
           d.PRec_Valor_Previsto, d.PRec_Valor_Comissao, d.PRec_Valor_Encargos, d.PRec_Valor_Credito,
           a.Adm_Nome_Administradora,
           CASE WHEN d.PRec_Valor_Previsto = 0 THEN d.PRec_Valor_Credito ELSE d.PRec_Valor_Previsto END
      FROM cnc_desc_prec d JOIN vw_aproc_det v USING (AProc_Identidade)
      LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
      LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_PRec
     WHERE d.AProc_Identidade = zel_aproc_id(p_origem, p_loja, p_data, p_seq_arquivo, p_seq_proc)
       AND (p_seq IS NULL OR d.DPRec_Sequencial = p_seq)
     ORDER BY d.DPRec_Sequencial
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_DESC_AJUSTES(p_origem text, p_loja integer, p_data timestamp,
                                                 p_seq_arquivo integer, p_seq_proc integer, p_seq integer)
RETURNS TABLE (Or_Codigo varchar, Or_Nome varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               AProc_Data_Movimento timestamp(0), AProc_Num_Seq_Arquivo integer, AProc_Num_Seq_Proc integer,
               AProc_Nome_Arquivo varchar, DAj_Sequencial integer, DAj_Data_Ocorrencia timestamp(0),
               DAj_Ocorrencia varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja_Aj integer, LOJ_NOME_LOJA_AJ varchar, Aj_Numero_RV varchar, Aj_Data_Ajuste date,
               PRec_Data_Pag date, conc_nsu_admin bigint, Conc_Data_Transacao timestamp(0), Aj_Num_Cartao varchar,
               Aj_Identificador varchar, Aj_Valor_Ajuste numeric, Mot_Codigo varchar, MOT_DESCRICAO varchar,
               prod_codigo varchar, prod_nome_produto varchar, Aj_RV_Original varchar, Aj_Data_Carta date,
               Aj_Mes_Referencia varchar, Aj_Num_Referencia varchar, NOME_ADMINISTRADORA varchar)
LANGUAGE sql STABLE AS $$
    SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
           v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
           d.DAj_Sequencial, d.DAj_Data_Ocorrencia, d.DAj_Ocorrencia, d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
           d.Loj_Numero_Loja_Aj, l.Loj_Nome_Loja, d.Aj_Numero_RV, d.Aj_Data_Ajuste, d.PRec_Data_Pag, d.conc_nsu_admin,
           d.Conc_Data_Transacao, d.Aj_Num_Cartao, d.Aj_Identificador, d.Aj_Valor_Ajuste, d.Mot_Codigo,
           m.Mot_Descricao, d.prod_codigo, p.Prod_Nome_Produto, d.Aj_RV_Original, d.Aj_Data_Carta,
           d.Aj_Mes_Referencia, d.Aj_Num_Referencia, a.Adm_Nome_Administradora
      FROM cnc_desc_ajustes d JOIN vw_aproc_det v USING (AProc_Identidade)
      LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
      LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_Aj
      LEFT JOIN cnc_produto p ON p.Prod_Codigo = d.prod_codigo
      LEFT JOIN cnc_motivos_ajuste m ON m.Adm_Codigo_Admin = d.Adm_Codigo_Admin AND m.Mot_Codigo = d.Mot_Codigo
     WHERE d.AProc_Identidade = zel_aproc_id(p_origem, p_loja, p_data, p_seq_arquivo, p_seq_proc)
       AND (p_seq IS NULL OR d.DAj_Sequencial = p_seq)
     ORDER BY d.DAj_Sequencial
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_DESC_REC(p_origem text, p_loja integer, p_data timestamp,
                                             p_seq_arquivo integer, p_seq_proc integer, p_seq integer)
RETURNS TABLE (Or_Codigo varchar, Or_Nome varchar, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
               AProc_Data_Movimento timestamp(0), AProc_Num_Seq_Arquivo integer, AProc_Num_Seq_Proc integer,
               AProc_Nome_Arquivo varchar, DRec_Sequencial integer, DRec_Data_Ocorrencia timestamp(0),
               DRec_Ocorrencia varchar, Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar,
               Loj_Numero_Loja_Rec integer, LOJ_NOME_LOJA_REC varchar, Rec_Data_Pag date, Rec_Valor_Credito numeric,
               Rec_Info_Recebimento varchar, Rec_Banco integer, Rec_Agencia varchar, Rec_Conta_Corrente varchar,
               NOME_ADMINISTRADORA varchar)
LANGUAGE sql STABLE AS $$
    SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
           v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
           d.DRec_Sequencial, d.DRec_Data_Ocorrencia, d.DRec_Ocorrencia, d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
           d.Loj_Numero_Loja_Rec, l.Loj_Nome_Loja, d.Rec_Data_Pag, d.Rec_Valor_Credito, d.Rec_Info_Recebimento,
           d.Rec_Banco, d.Rec_Agencia, d.Rec_Conta_Corrente, a.Adm_Nome_Administradora
      FROM cnc_desc_rec d JOIN vw_aproc_det v USING (AProc_Identidade)
      LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
      LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_Rec
     WHERE d.AProc_Identidade = zel_aproc_id(p_origem, p_loja, p_data, p_seq_arquivo, p_seq_proc)
       AND (p_seq IS NULL OR d.DRec_Sequencial = p_seq)
     ORDER BY d.DRec_Sequencial
$$;

-- The cancellations a file of the origin "L6" brought, in the shape of the transaction list.
CREATE OR REPLACE VIEW VW_APROC_CANCELAMENTOS AS
SELECT * FROM VW_Concil_Sintetica_GRID WHERE Conc_Data_Estorno IS NOT NULL;

-- Whether a file of the origin was processed for the day (and store).
CREATE OR REPLACE FUNCTION CNC_CONS_APROC_GRID_NPROC(p_origem text, p_dia date, p_loja integer, p_reservado text)
RETURNS TABLE (AProc_Identidade integer)
LANGUAGE sql STABLE AS $$
    SELECT a.AProc_Identidade FROM cnc_arquivos_processados a
     WHERE a.Or_Codigo = p_origem
       AND a.AProc_Data_Movimento >= p_dia AND a.AProc_Data_Movimento < p_dia + 1
       AND (p_loja IS NULL OR a.Loj_Numero_Loja = p_loja)
     LIMIT 1
$$;

-- A row of the non-processed files report; the window stores them in a transaction it rolls
-- back once the report has read them, so the rows never outlive the printing.
CREATE OR REPLACE FUNCTION sp_Aux_Arquivos_Nao_Proc_inc(p_origem text, p_loja text, p_data timestamp)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO cnc_aux_arquivos_nao_proc (Aux_Origem, Aux_Loja, Aux_Data_Movimento)
    VALUES (p_origem, coalesce(p_loja, ''), p_data)
$$;

-- Calls whose argument is an "IN(...)" group reach the stand-in through statement templates.
DO $$ BEGIN
    IF to_regclass('crm_templates') IS NULL THEN RETURN; END IF;
    DELETE FROM crm_templates WHERE upper(alias) = 'CNC_CONS_LOJA_IN' AND banco = 'POSTGRES';
    INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES
        ('CNC_CONS_LOJA_IN', 'POSTGRES', '0.00',
         'SELECT Loj_Numero_Loja, Loj_Nome_Loja, Loj_Ind_Ativa FROM cnc_loja WHERE Loj_Numero_Loja #1# ORDER BY Loj_Numero_Loja');
END $$;

-- The discard log across processed files, one view per kind, for the discard-log filter: the
-- processed file of each record, the record and the names the list shows. The auditor reads
-- the transactions' view as well (origin, occurrence and transaction key).
DROP VIEW IF EXISTS VW_APROC_DESC_CONCIL;
CREATE VIEW VW_APROC_DESC_CONCIL AS
SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
       v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
       d.DConc_Sequencial, d.DConc_Data_Ocorrencia, d.DConc_Ocorrencia, d.conc_nsu_admin, d.Conc_Data_Transacao,
       d.Adm_Codigo_Admin, a.Adm_Nome_Administradora, d.Loj_Numero_Loja_Concil, l.Loj_Nome_Loja AS LOJ_NOME_LOJA_CONCIL,
       d.prod_codigo, p.Prod_Nome_Produto AS prod_nome_produto, d.CSint_Info_Transacao, d.CDet_Validade_Cartao,
       d.CSint_Valor_Tef, d.CSint_Valor_Admin, d.CSint_Valor_Loja, d.CSint_Numero_Parcelas, d.CSint_Data_Contabil,
       d.CSint_Status_Tef, d.CSint_Status_Adm, d.CSint_Tipo_Plano, t.TP_Descricao AS TP_DESCRICAO, d.CSint_Tipo_Captura,
       NULL::varchar AS CDet_Cod_Estabelecimento, NULL::varchar AS CDet_Maquineta,
       d.CDet_Numero_RV, d.CDet_Data_RV, d.CDet_Data_Pag_RV
  FROM cnc_desc_concil d JOIN vw_aproc_det v USING (AProc_Identidade)
  LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_Concil
  LEFT JOIN cnc_produto p ON p.Prod_Codigo = d.prod_codigo
  LEFT JOIN cnc_tipo_plano t ON t.TP_Codigo = d.CSint_Tipo_Plano;

CREATE OR REPLACE VIEW VW_APROC_DESC_PREC AS
SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
       v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
       d.DPRec_Sequencial, d.DPrec_Data_Ocorrencia, d.DPrec_Ocorrencia, d.Adm_Codigo_Admin,
       a.Adm_Nome_Administradora, d.Loj_Numero_Loja_PRec, l.Loj_Nome_Loja AS LOJ_NOME_LOJA_PREC, d.PRec_Numero_RO,
       d.PRec_Data_RO, d.PRec_Data_Pag, d.PRec_Data_Pag_Real, d.PRec_Numero_Parcela, d.PRec_Numero_Parcelas,
       d.PRec_Valor_Bruto, d.PRec_Valor_Previsto, d.PRec_Valor_Comissao, d.PRec_Valor_Encargos, d.PRec_Valor_Credito
  FROM cnc_desc_prec d JOIN vw_aproc_det v USING (AProc_Identidade)
  LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_PRec;

CREATE OR REPLACE VIEW VW_APROC_DESC_AJUSTES AS
SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
       v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
       d.DAj_Sequencial, d.DAj_Data_Ocorrencia, d.DAj_Ocorrencia, d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       d.Loj_Numero_Loja_Aj, l.Loj_Nome_Loja AS LOJ_NOME_LOJA_AJ, d.Aj_Numero_RV, d.Aj_Data_Ajuste, d.PRec_Data_Pag,
       d.conc_nsu_admin, d.Conc_Data_Transacao, d.Aj_Num_Cartao, d.Aj_Identificador, d.Aj_Valor_Ajuste, d.Mot_Codigo,
       m.Mot_Descricao AS MOT_DESCRICAO, d.prod_codigo, p.Prod_Nome_Produto AS prod_nome_produto, d.Aj_RV_Original,
       d.Aj_Data_Carta, d.Aj_Mes_Referencia, d.Aj_Num_Referencia
  FROM cnc_desc_ajustes d JOIN vw_aproc_det v USING (AProc_Identidade)
  LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_Aj
  LEFT JOIN cnc_produto p ON p.Prod_Codigo = d.prod_codigo
  LEFT JOIN cnc_motivos_ajuste m ON m.Adm_Codigo_Admin = d.Adm_Codigo_Admin AND m.Mot_Codigo = d.Mot_Codigo;

CREATE OR REPLACE VIEW VW_APROC_DESC_REC AS
SELECT v.Or_Codigo, v.Or_Nome, v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.AProc_Data_Movimento,
       v.AProc_Num_Seq_Arquivo, v.AProc_Num_Seq_Proc, v.AProc_Nome_Arquivo,
       d.DRec_Sequencial, d.DRec_Data_Ocorrencia, d.DRec_Ocorrencia, d.Adm_Codigo_Admin, a.Adm_Nome_Administradora,
       d.Loj_Numero_Loja_Rec, l.Loj_Nome_Loja AS LOJ_NOME_LOJA_REC, d.Rec_Data_Pag, d.Rec_Valor_Credito,
       d.Rec_Info_Recebimento, d.Rec_Banco, d.Rec_Agencia, d.Rec_Conta_Corrente
  FROM cnc_desc_rec d JOIN vw_aproc_det v USING (AProc_Identidade)
  LEFT JOIN cnc_administradora a ON a.Adm_Codigo_Admin = d.Adm_Codigo_Admin
  LEFT JOIN cnc_loja l ON l.Loj_Numero_Loja = d.Loj_Numero_Loja_Rec;
