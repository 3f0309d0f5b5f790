-- Security demo: the menu-option table of every window, three profiles with their grants in
-- "Zel", the users Admin, OPERADOR and CONSULTA, their administrators and top stores, and the
-- configuration entries the login and the main window read.

-- Option 1 is the root of the menu tree; windows outside the menu (and menu windows without an
-- access code) get codes from 9001 so that the form check finds them.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (1, NULL, 'ZEL', 'MDIMain', ' ', 0),
    (1000, 1, '&Sistema', 'mnuSistema', ' ', 1),
    (1100, 1000, '&Alterar Senha', 'frmAltSenha', 'L', 1),
    (4700, 1000, 'Consulta &Limpeza de Tabelas', 'frmLimpeza', ' ', 2),
    (3300, 1000, 'Processadores &Agendados', 'frmConsProc', 'L', 3),
    (2000, 1, '&Cadastros', 'mnuCadastros', ' ', 2),
    (2100, 2000, '&Administradoras', 'mnuAdmin', ' ', 1),
    (2120, 2100, '&Acquirer', 'frm_Cad_Acquirer_1', 'L', 1),
    (2130, 2100, '&Produtos', 'frm_Cad_Prod_1', 'L', 2),
    (2110, 2100, 'A&dministradoras', 'frm_Cad_Adm_1', 'L', 3),
    (2140, 2100, 'Produto X Administradora', 'frm_Cad_Prod_Admin_1', 'L', 4),
    (2952, 2100, 'Códigos E&xternos de Administradoras', 'frm_Cad_Admin_Externa_1', 'L', 5),
    (2150, 2100, 'Contrato de Aluguel de P&OS', 'frm_Cad_Aluguel_POS_1', 'L', 6),
    (2160, 2100, 'Cadastro de &Motivos de Ajustes', 'frm_Cad_Motivos_Ajustes_1', 'L', 7),
    (2170, 2100, 'Cadastro de Tipo de A&juste', 'frm_Cad_Tipo_Ajuste_1', 'L', 8),
    (2200, 2000, '&Lojas', 'mnuLojas', ' ', 2),
    (2230, 2200, '&Tipo de Loja', 'frm_Cad_TL_1', 'L', 1),
    (2220, 2200, 'Tipo de &Operação', 'frm_Cad_TO_1', 'L', 2),
    (2210, 2200, '&Lojas', 'frm_Cad_Lojas_1', 'L', 3),
    (2300, 2000, 'Ar&quivos', 'mnuArquivos', ' ', 3),
    (2320, 2300, 'Arquivos de &Saída', 'frm_Cad_ArqSaida_1', 'L', 1),
    (2310, 2300, '&Origens de Arquivos', 'frm_Cad_OrigemArq_1', 'L', 2),
    (2330, 2300, 'Agendamento de Exportações', 'frm_Cad_JanelaExport_1', 'L', 5),
    (2400, 2000, '&Segurança', 'mnuSeguranca', ' ', 4),
    (2430, 2400, '&Opção Menu', 'frm_Cad_Opcao_Menu_1', 'L', 1),
    (2420, 2400, '&Perfis', 'frm_Cad_Perfis_1', 'L', 2),
    (2410, 2400, '&Usuários', 'frm_Cad_Users_1', 'L', 3),
    (2600, 2000, '&Dados Contábeis', 'MnuDadosContabeis', ' ', 5),
    (2610, 2600, '&Dados Contábeis', 'frm_Cad_DCon_1', 'L', 1),
    (2640, 2600, 'Dados de Antecipações', 'frm_Cad_DAnt_1', 'L', 2),
    (2620, 2600, 'Replicação de Dados Contábeis por &Loja', 'frm_Cad_DCon_Loja_1', 'L', 3),
    (2630, 2600, 'Consulta de Dados Con&tábeis', 'frm_Cad_DCon_2', ' ', 4),
    (2500, 2000, '&Códigos de Origem', 'frm_Cad_CodOrigem_1', 'L', 6),
    (2510, 2000, 'Con&sulta Códigos de Origem', 'frm_Cad_CodOrigem_2', ' ', 7),
    (2511, 2000, 'Replicação de Códigos de Origem Por Administradora', 'frm_Cad_CodOrigem_Adm_1', 'L', 8),
    (2800, 2000, '&Feriados', 'MnuFeriados', ' ', 9),
    (2801, 2800, 'Cadastro', 'frm_Cad_Feriado_1', 'L', 1),
    (2802, 2800, 'Carga de Feriados', 'frm_Cad_Feriado_Carga', 'L', 2),
    (2910, 2000, 'Tabela CDI', 'MnuCDI', ' ', 10),
    (2911, 2910, 'Consulta', 'frm_Cad_CDI_2', ' ', 1),
    (2912, 2910, 'Carga de Tabela CDI', 'frm_Cad_CDI_Carga', 'L', 2),
    (2700, 2000, '&Justificativas', 'frm_Cad_Just_1', 'L', 11),
    (2900, 2000, 'Confi&gurações', 'frm_Cad_Config_1', 'L', 12),
    (2954, 2000, 'Configurações de Exportação', 'frm_Cad_Config_Exportacao', 'L', 13),
    (2950, 2000, 'Fechamento Con&tábil', 'frm_Cad_FechamentoCont_1', 'L', 14),
    (2951, 2000, '&Períodos de Horário de Verão', 'frm_Cad_HorVerao_1', 'L', 15),
    (2920, 2000, '&Instituição Financeira', 'frm_Cad_IF_1', 'L', 16),
    (2953, 2000, 'Reservado', 'Reservado 2953', ' ', 17),
    (3000, 1, '&Interfaces', 'mnuInterfaces', ' ', 3),
    (3100, 3000, '&Entrada', 'frmIntEntrada', 'L', 1),
    (3200, 3000, '&Saida', 'frmIntSaida', 'L', 2),
    (4000, 1, '&Resultados', 'mnuResultados', ' ', 4),
    (4100, 4000, '&Arquivos &Exportados', 'frmArqExportados', 'L', 1),
    (4110, 4100, 'Desfazer exportação', 'Desfazer Flag de Exportação', ' ', 1),
    (4200, 4000, 'Arquivos &Processados', 'frmArqProc', ' ', 2),
    (4300, 4000, '&Consulta Conciliação', 'frmConcilCons', ' ', 3),
    (4310, 4300, 'Conciliação manual pelo detalhe', 'Conciliação Manual pelo Detalhe da Transação', ' ', 1),
    (4320, 4300, 'Conciliação manual e em massa pela lista', 'Conciliação Manual e em Massa pela Lista', ' ', 2),
    (4330, 4300, 'Por &Lote', 'frmConcilConsLote', ' ', 3),
    (4800, 4000, 'Consulta A&justes', 'frmAjustesCons', ' ', 4),
    (4511, 4800, 'Conciliação manual pelo detalhe do ajuste', 'Conciliação Manual pelo Detalhe do Ajuste', ' ', 1),
    (4512, 4800, 'Conciliação manual pela lista de ajustes', 'Conciliação Manual pela Lista de Ajustes', ' ', 2),
    (4400, 4000, 'Conciliações &Manuais', 'mnuConcilManual', ' ', 5),
    (4401, 4400, 'Alterar status conciliados automaticamente', 'Alterar Status Conciliado Automático', ' ', 1),
    (4410, 4400, '&Analítico', 'frmConsConcilManual', 'L', 2),
    (4420, 4400, '&Estatístico', 'frmConcilManualCons', ' ', 3),
    (4500, 4000, '&Recebimentos', 'mnuRec', ' ', 6),
    (4510, 4500, 'Previsão &Administradora', 'frmPrevRec', ' ', 1),
    (4520, 4500, 'Previsão &Loja', 'frmPrevRecLoja', ' ', 2),
    (4530, 4500, '&Recebimentos', 'frmRecebimentos', 'L', 3),
    (4542, 3300, 'Cancelar execução agendada', 'Cancelar Processador Agendado', ' ', 1),
    (4900, 4000, 'Cessão Recebíveis', 'mnuRecebiveis', ' ', 7),
    (4901, 4900, 'Simular Antecipação', 'frm_Cad_Proposta_Simulacao2', 'L', 1),
    (4902, 4900, 'Propostas de Antecipação', 'frm_Cad_Proposta_2', 'L', 2),
    (4629, 4000, '&Visão Totalizada dos Serviços', 'frmVisaoTotalizada', ' ', 8),
    (4630, 4000, 'Visão do &Saldo do Contas a Receber das Vendas', 'frmVisaoSaldoRecVendas', ' ', 9),
    (4631, 4000, '&Posição do Contas a Receber numa Data Pré-fixada', 'frmPosicaoContasRecData', ' ', 10),
    (4632, 4000, 'Visão de Recebíveis a Ofertar', 'frmVisaoRecebiveisAOfertar', ' ', 11),
    (4600, 4000, '&Relatórios', 'frmRelat', 'L', 12),
    (4701, 4000, '&Indicadores', 'frmIndicadores', ' ', 13),
    (4702, 4000, '&Monitor', 'frmMonitor', ' ', 14),
    (5100, 2330, 'Alterar data de lançamento', 'Alterar Data de Lançamento da Exportação', ' ', 1),
    (9001, NULL, 'Login', 'frmLogin', 'L', NULL),
    (9002, NULL, 'Mudar de Sistema', 'frmMudaSistema', ' ', NULL),
    (9003, NULL, 'Sobre', 'frmAbout', ' ', NULL),
    (9004, NULL, 'Diretório', 'frmDiretorio', ' ', NULL),
    (9005, NULL, 'Exportação', 'frm_Exportacao', ' ', NULL),
    (9006, NULL, 'Exportação de Conciliação', 'frm_ExportacaoConciliacao', ' ', NULL),
    (9007, NULL, 'Opções', 'frmOpcoes', ' ', NULL),
    (9008, NULL, 'Seleção de Lojas', 'frmSelLojas', ' ', NULL),
    (9009, NULL, 'Opções de Relatório', 'frmRelatOpts', ' ', NULL),
    (9010, NULL, 'Fila de Processamento', 'frmFilaProcessamento', ' ', NULL),
    (9011, NULL, 'Janela de Processamento', 'frm_Cad_JanelaProcessamento_1', 'L', NULL),
    (9012, NULL, 'Auditor', 'frmAuditor', ' ', NULL),
    (9013, NULL, 'Previsão Por Transação', 'frmPrevRecTrans', ' ', NULL),
    (9014, NULL, 'Consulta Saldo em Aberto', 'frmSaldoEmAberto', ' ', NULL),
    (9015, NULL, 'Visão do Controle de Fluxo', 'frmVisaoControleFluxo', ' ', NULL),
    (9016, NULL, 'Visão do Controle do Fluxo de Parcelas', 'frmVisaoControleFluxoParcelas', ' ', NULL),
    (9017, NULL, 'Consulta Log de Comandos', 'frmConsLogComandos', ' ', NULL),
    (9018, NULL, 'Monitor de Exportações', 'frmMonitorExp', ' ', NULL),
    (9019, NULL, 'Listagem de Ajustes', 'frmAjustes', ' ', NULL),
    (9020, NULL, 'Listagem Mensal de Ajustes', 'frmAjustes2', ' ', NULL);

-- Reports of the report window, under its option.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Sequencial_Opcao_Menu)
SELECT c, 4600, 'Relatório ' || c, 'Relatório ' || c, c - 4600
FROM unnest(ARRAY[4610,4611,4612,4613,4614,4615,4616,4617,4618,4619,4620,4621,4622,4623,4624,
                  4625,4626,4627,4628,4633,4634,4637,4638,4639,4640]) c;

INSERT INTO crm_perfil (Codigo, Descricao, Codigo_Perfil_Superior) VALUES
    (1, 'Administradores', NULL),
    (2, 'Operadores', 1),
    (3, 'Consulta', 2);

-- Administrators get every option; operators the registries, results and reports but not the
-- security registries; the inquiry profile only the inquiries, in every system (users are shared
-- by all systems, so a writing window granted in one would write for all). ZelHml grants differ
-- on purpose: fewer inquiries, and the indicators only there.
INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema)
SELECT o.Cod_Opcao_Menu, 1, s FROM opcao_menu o, unnest(ARRAY['Zel', 'ZelHml']) s WHERE o.Cod_Opcao_Menu < 9000;
INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema)
SELECT o.Cod_Opcao_Menu, 2, 'Zel' FROM opcao_menu o
WHERE o.Cod_Opcao_Menu < 9000 AND o.Cod_Opcao_Menu NOT IN (2400, 2410, 2420, 2430, 4401, 4700);
INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema)
SELECT c, 3, 'Zel' FROM unnest(ARRAY[1, 1000, 1100, 4000, 4100, 4200, 4300, 4330, 4800, 4500, 4510, 4520, 4600, 4610, 4611]) c;
INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema)
SELECT c, 3, 'ZelHml' FROM unnest(ARRAY[1, 1000, 1100, 4000, 4200, 4701]) c;

-- Passwords: Admin "admin123", OPERADOR "oper1234", CONSULTA "cons1234".
INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Usu_Data_Acesso, Usu_Data_Ativacao,
                         Perf_Codigo_Interno_Perfil, Usu_Nome_Completo, Usu_Cargo, Usu_Setor, Usu_Centro_Custo) VALUES
    ('Admin', zel_cripto_senha('admin123'), 'S', zel_hoje(), zel_hoje(), 1, 'Administrador do Sistema', 'Administrador', 'TI', '11111111111'),
    ('OPERADOR', zel_cripto_senha('oper1234'), 'S', zel_hoje(), zel_hoje(), 2, 'Operador de Conciliação', 'Analista', 'Financeiro', '52998224725'),
    ('CONSULTA', zel_cripto_senha('cons1234'), 'S', zel_hoje(), zel_hoje(), 3, 'Usuário de Consulta', 'Assistente', 'Contabilidade', '00000000000');
INSERT INTO cnc_usuario_senhas (Usu_Nome_Usuario, Usu_Senha, Data_Hora_Incl) VALUES
    ('OPERADOR', zel_cripto_senha('oper0000'), zel_agora() - interval '200 days'),
    ('OPERADOR', zel_cripto_senha('oper1234'), zel_agora() - interval '10 days'),
    ('CONSULTA', zel_cripto_senha('cons1234'), zel_agora() - interval '10 days');

-- The operator sees two administrators and the first top store's hierarchy; the inquiry user
-- one administrator and the second top store's.
INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin)
SELECT 'OPERADOR', Adm_Codigo_Admin FROM (SELECT Adm_Codigo_Admin FROM cnc_administradora ORDER BY 1 LIMIT 2) a
UNION ALL
SELECT 'CONSULTA', Adm_Codigo_Admin FROM (SELECT Adm_Codigo_Admin FROM cnc_administradora ORDER BY 1 OFFSET 2 LIMIT 1) a;
INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja)
SELECT 'OPERADOR', Loj_Numero_Loja FROM (SELECT Loj_Numero_Loja FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL ORDER BY 1 LIMIT 1) l
UNION ALL
SELECT 'CONSULTA', Loj_Numero_Loja FROM (SELECT Loj_Numero_Loja FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL ORDER BY 1 OFFSET 1 LIMIT 1) l;

INSERT INTO crm_menu (Codigo, Descricao) VALUES (1, 'Menu Principal');

-- Entries of the login's password policy and of the main window.
INSERT INTO cnc_configuracao (Tipo_Config, Configuracao, Valor_Config) VALUES
    (13, 'Conciliação por lote', 'S'),
    (14, 'Bloqueia exportados', 'S'),
    (15, 'Dias validade senha', '90'),
    (16, 'Máximo de tentativas', '3'),
    (18, 'Dias de inatividade', '360'),
    (19, 'Dias aviso senha', '15')
ON CONFLICT (Tipo_Config) DO NOTHING;
