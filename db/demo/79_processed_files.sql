-- Processed files that show what the processed-files windows can show:
--  9900101  a file of the origin "L6" that brought three cancellations;
--  9900102  an "Ok com Descartes" file with one discard of each kind and one processing error,
--           some with Null fields, a card to mask, a validity and amounts with thousands.

INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Or_Path_Entrada, Or_Path_Saida, Or_Sequencial,
        Or_Segunda, Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta, Or_Sabado, Or_Domingo, Or_Loja,
        Or_Nome_Executavel, Or_Path_Executavel, Or_Prioridade, Or_Arquivos_dia, Or_Ind_Ativa)
VALUES ('L6', 'Cancelamentos das lojas', 'C:\Concil\Entrada\L6', 'C:\Concil\Processados\L6', 0,
        1, 1, 1, 1, 1, 0, 0, 0, 'KZ_L6.EXE', 'C:\Concil\Bin', 'M', 1, 'S');

INSERT INTO cnc_arquivos_processados (AProc_Identidade, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento,
        AProc_Num_Seq_Arquivo, AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada,
        AProc_Qtd_Registros_Proc, AProc_Qtd_Registros_Descart, Aproc_Ind_Status, Tot_Desc_Aj, Tot_Desc_PRec)
OVERRIDING SYSTEM VALUE VALUES
    (9900101, 'L6', 101, '2024-06-20', 9901, 1, 'L6_L101_20240620.TXT', '2024-06-21 05:40', 3, 0, 0, 0, 0),
    (9900102, 'F1', 102, '2024-06-18', 9901, 1, 'FIN01_L102_20240618_DESC.TXT', '2024-06-19 06:12:45', 40, 6, 1, 1, 2);

-- The cancellations: cash copies of the detail's first sale, each cancelled on a later day.
CREATE TEMP TABLE canc AS SELECT * FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900001;
DO $$
DECLARE i integer;
BEGIN
    FOR i IN 1..3 LOOP
        UPDATE canc SET conc_nsu_admin = 9900200 + i, Conc_Data_Transacao = timestamp '2024-06-19 10:00' + i * interval '1 hour',
                        CSint_AProc_Origem_Loja = 9900101, Conc_Data_Estorno = date '2024-06-20',
                        Conc_Valor_Cancelado = CASE WHEN i = 2 THEN 150.00 END,
                        CSint_Valor_Tef = 100.00 * i, CSint_Valor_Admin = 100.00 * i, CSint_Valor_Loja = 100.00 * i,
                        CSint_Flag_Exportado = NULL, CSint_Tipo_Plano = '01', CSint_Numero_Parcelas = 1;
        INSERT INTO cnc_concil_transacao SELECT * FROM canc;
    END LOOP;
END $$;
DROP TABLE canc;

INSERT INTO cnc_desc_concil VALUES
    (9900102, 1, '2008-03-05 14:03:09', 'Transação duplicada no arquivo', 770101, '2024-06-17 15:20:00', '01', 102, 'CC',
     '4111111111111111=2512101000000', '2512', 1234.50, 1234.50, 1234.50, 3, '2024-06-18', 'C', 'C', '03', '01',
     'RV770101', '2024-06-18', '2024-07-18'),
    (9900102, 2, '2024-06-19 06:12:47', 'Loja não cadastrada', NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO cnc_desc_prec VALUES
    (9900102, 3, '2024-06-19 06:12:48', 'Previsão já recebida', '01', 102, '900770102', '2024-06-18', '2024-07-18', NULL,
     2, 10, 1234.50, 1200.00, 34.50, 0.00, 1200.00),
    (9900102, 5, '2024-06-19 06:12:50', 'Administradora desconhecida', '09', NULL, NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO cnc_desc_ajustes VALUES
    (9900102, 4, '2024-06-19 06:12:49', 'Motivo de ajuste não cadastrado', '01', 102, 'RV770104', '2024-06-18', '2024-07-18',
     770101, '2024-06-17 15:20:00', '5500000000000004=2612', 'AJ-770104', -1234.50, 'CB01', 'CC', 'RV770001', '2024-06-10',
     '06/2024', 'REF-0042');
INSERT INTO cnc_desc_rec VALUES
    (9900102, 6, '2024-06-19 06:12:51', 'Crédito não identificado', '01', 102, '2024-06-18', 98765.43, NULL, 341, '0001', '12345-6');
INSERT INTO cnc_erros_generic VALUES
    (9900102, 7, '2024-06-19 06:12:52', 'Linha 17 com layout inválido');

-- The discard log across files: 9900103 and 9900104, other stores and administrators, with an
-- amount that is Null, a card to mask, occurrence texts holding ";" and a double quote, and
-- discards of an administrator (03) that the demo user OPERADOR (01, 02) does not see.
INSERT INTO cnc_arquivos_processados (AProc_Identidade, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento,
        AProc_Num_Seq_Arquivo, AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada,
        AProc_Qtd_Registros_Proc, AProc_Qtd_Registros_Descart, Aproc_Ind_Status, Tot_Desc_Aj, Tot_Desc_PRec)
OVERRIDING SYSTEM VALUE VALUES
    (9900103, 'F2', 103, '2024-05-10', 9902, 1, 'FIN02_L103_20240510_DESC.TXT', '2024-05-11 06:02:10', 25, 4, 1, 1, 1),
    (9900104, 'V3', 201, '2024-03-05', 9903, 2, 'VEN03_L201_20240305_DESC.TXT', '2024-03-06 05:30:00', 12, 2, 1, 0, 0);
INSERT INTO cnc_desc_concil VALUES
    (9900103, 1, '2024-05-11 06:02:11', 'Cartão inválido; "bloqueado" pela administradora', 770201, '2024-05-10 09:15:00', '03', 103,
     'CC', '5500000000000004', '2701', 80.00, 80.00, 80.00, 1, '2024-05-10', 'C', 'C', '01', '01', 'RV770201', '2024-05-10', '2024-06-10'),
    (9900103, 2, '2024-05-11 06:02:12', 'Transação sem valor', 770202, '2024-05-10 10:40:00', '02', 103,
     'CC', '4111111111', NULL, NULL, NULL, NULL, 1, '2024-05-10', 'C', 'C', '01', '01', NULL, NULL, NULL),
    (9900104, 1, '2024-03-06 05:30:01', 'NSU repetido', 770301, '2024-03-05 14:30:00', '04', 201,
     'CC', '376411112222331=2612', '2612', 1500.25, 1500.25, 1500.25, 2, '2024-03-05', 'C', 'C', '02', '01', 'RV770301', '2024-03-05', '2024-04-05');
INSERT INTO cnc_desc_prec VALUES
    (9900103, 3, '2024-05-11 06:02:13', 'RV sem venda; verificar "RO"', '03', 103, '900770203', '2024-05-10', '2024-06-10', NULL,
     1, 1, 500.00, 0.00, 10.00, 0.00, 490.00);
INSERT INTO cnc_desc_ajustes VALUES
    (9900103, 4, '2024-05-11 06:02:14', 'Ajuste sem RV', '02', 103, 'RV770204', '2024-05-10', '2024-06-10',
     NULL, NULL, '6011000990139424', 'AJ-770204', NULL, 'CB01', 'CC', NULL, NULL, '05/2024', NULL);
INSERT INTO cnc_desc_rec VALUES
    (9900104, 2, '2024-03-06 05:30:02', 'Conta não cadastrada', '04', 201, '2024-03-05', 2500.00, 'TED "avulso"; sem RV', 237, '1234', '98765-0');
INSERT INTO cnc_erros_generic VALUES
    (9900104, 3, '2024-03-06 05:30:03', 'Trailer com total divergente; "linha 12"');

-- The detail windows check themselves against the menu-option table like every window.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad)
SELECT v.codigo, NULL, v.explicacao, v.form, ' '
  FROM (VALUES (9730, 'Detalhe do Arquivo Processado', 'frmArqProc_Det'),
               (9731, 'Detalhe de Erro de Processamento', 'frmErroGeneric_Det'),
               (9732, 'Detalhe de Descarte de Recebimento', 'frmDescRec_Det'),
               (9733, 'Detalhe de Descarte de Ajuste', 'frmDescAj_Det'),
               (9734, 'Detalhe de Descarte de Transação', 'frmDescConcil_Det'),
               (9735, 'Detalhe de Descarte de RV', 'frmDescPRec_Det'),
               (9736, 'Filtro do Log de Descartes', 'frmFiltroLog'),
               (9737, 'Log de Descartes', 'frmLogDescartes')) v(codigo, explicacao, form)
 WHERE NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE upper(o.Descr_Acesso) = upper(v.form))
   AND NOT EXISTS (SELECT 1 FROM opcao_menu o WHERE o.Cod_Opcao_Menu = v.codigo);
