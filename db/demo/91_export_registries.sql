-- The output files' document types: the accounting export carries four events for three
-- administrators, one of them with an event left blank between two filled ones.
DELETE FROM cnc_assoc_tipo_documento WHERE ArqS_Nome_Exportacao = 'CONTABIL';
INSERT INTO cnc_assoc_tipo_documento (ArqS_Nome_Exportacao, Adm_Codigo_Admin, assoc_Tipo_documento) VALUES
    ('CONTABIL', '01', 'VD;AJ;CN;PG'), ('CONTABIL', '02', 'VD;;CN;PG'), ('CONTABIL', '03', 'VD;AJ;CN');

-- Two export types without administrators linked yet.
UPDATE cnc_configuracao SET Valor_Config = '' WHERE Tipo_Config = 605;
UPDATE cnc_configuracao SET Valor_Config = NULL WHERE Tipo_Config = 614;

SELECT setval(pg_get_serial_sequence('cnc_janela_exportacao', 'seq_exp'),
              (SELECT max(SEQ_EXP) FROM cnc_janela_exportacao));

-- Exports scheduled for the next day, waiting in the order given.
INSERT INTO cnc_janela_exportacao (ARQS_NOME_EXPORTACAO, JEXP_ARGUMENTOS, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT,
        Usuario_Incl)
SELECT 'CONTABIL', ' -a 1 -g 1 -u ADMIN -p ' || s.senha || ' -s Zel -o ' || s.tipo || ' -l 9999 -m ' || s.adms ||
       ' -d ' || to_char(zel_hoje(), 'DD/MM/YYYY') || ' -e ' || to_char(zel_hoje(), 'DD/MM/YYYY') || ' -f 0 -j 0',
       s.ordem, 1, zel_hoje() + 1 + time '05:00' + s.ordem * interval '10 minutes', 'ADMIN'
FROM (VALUES (10, 1, '01,02', 'ADMIN'), (11, 3, '05', 'ADMIN'), (12, 9, '02,04', 'ADMIN')) s(ordem, tipo, adms, senha);

-- The output files' search list checks itself against the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9321, NULL, 'Localizar Cadastros de Arquivos de Saida', 'frm_Cad_ArqSaida_2', 'L', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;
