-- Reference rows of the demo chain, the same for every data size: states, acquirers, products,
-- administrators, the two-level store hierarchy, registries and configuration entries.
-- The movement (db/demo/50_generate.py) is generated over these rows.

-- The demo lives in the first half of 2024; its "today" is pinned so that it reads the same always.
SELECT zel_fixar_hoje('2024-06-30');

INSERT INTO cnc_estado (EST_Sigla, EST_ESTADO) VALUES
    ('SP', 'São Paulo'), ('RJ', 'Rio de Janeiro'), ('MG', 'Minas Gerais'), ('PR', 'Paraná'),
    ('RS', 'Rio Grande do Sul'), ('SC', 'Santa Catarina'), ('BA', 'Bahia'), ('PE', 'Pernambuco'),
    ('CE', 'Ceará'), ('PA', 'Pará'), ('DF', 'Distrito Federal'), ('GO', 'Goiás');

INSERT INTO cnc_acquirer (Acq_Codigo_Acquirer, Acq_Nome_Van, Usuario_Altr, Data_Hora_Altr) VALUES
    ('01', 'VAN PRIMEIRA', 'ADMIN', '2023-01-02 09:00:00'),
    ('02', 'VAN SEGUNDA', 'ADMIN', '2023-01-02 09:00:00'),
    ('03', 'VAN BENEFICIOS', 'ADMIN', '2023-01-02 09:00:00');

INSERT INTO cnc_produto (Prod_Codigo, Prod_Nome_Produto, Prod_Descricao_Produto, Prod_Tipo_Receita, Prod_Int_CPag, Usuario_Altr, Data_Hora_Altr) VALUES
    ('CC', 'CREDITO', 'Cartão de crédito', NULL, 1, 'ADMIN', '2023-01-02 09:00:00'),
    ('CE', 'DEBITO', 'Cartão de débito', NULL, 1, 'ADMIN', '2023-01-02 09:00:00'),
    ('TF', 'FROTA', 'Cartão frota', NULL, 0, 'ADMIN', '2023-01-02 09:00:00'),
    ('VO', 'VOUCHER', 'Vale-alimentação', NULL, 1, 'ADMIN', '2023-01-02 09:00:00'),
    ('PB', 'PBM', 'Programa de benefício em medicamentos', 'T', 0, 'ADMIN', '2023-01-02 09:00:00');

INSERT INTO cnc_administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, adm_Contato, Adm_Telefone_Call_Center,
        adm_Telefone, adm_Fax, Adm_Elapsed_Time, Acq_Codigo_Acquirer, prod_codigo, Adm_Hora_Corte,
        Adm_Resto_Parcelamento, Adm_Horario_Verao, Adm_Nsu_Tef, Adm_Rua, Adm_Complemento, Adm_Bairro,
        Adm_Cidade, EST_Sigla, Adm_Cep, Adm_Cnpj, Usuario_Altr, Data_Hora_Altr) VALUES
    ('01', 'ALFA CARD', 'Marta', '(11) 4001-0101', '(11) 3001-0101', '(11) 3001-0102', 30, '01', 'CC', 2200, 'P', 'N', 'N',
     'Av. Paulista, 1000', '10º andar', 'Bela Vista', 'São Paulo', 'SP', '01310-100', '11.111.111/0001-11', 'ADMIN', '2023-01-02 09:00:00'),
    ('02', 'BETA CARD', 'Rogério', '(11) 4002-0202', '(11) 3002-0202', '(11) 3002-0203', 30, '02', 'CC', 2300, 'U', 'N', 'S',
     'Rua Funchal, 200', 'conj. 21', 'Vila Olímpia', 'São Paulo', 'SP', '04551-060', '22.222.222/0001-22', 'ADMIN', '2023-01-02 09:00:00'),
    ('03', 'GAMA DEBITO', 'Luísa', '(11) 4003-0303', '(21) 3003-0303', NULL, 20, '01', 'CE', 2200, 'P', 'N', 'N',
     'Av. Rio Branco, 300', NULL, 'Centro', 'Rio de Janeiro', 'RJ', '20040-002', '33.333.333/0001-33', 'ADMIN', '2023-01-02 09:00:00'),
    ('04', 'DELTA DEBITO', 'Paulo', '(11) 4004-0404', '(31) 3004-0404', NULL, 20, '02', 'CE', 2359, 'P', 'N', 'S',
     'Av. Afonso Pena, 400', 'sala 4', 'Centro', 'Belo Horizonte', 'MG', '30130-001', '44.444.444/0001-44', 'ADMIN', '2023-01-02 09:00:00'),
    ('05', 'SIGMA VOUCHER', 'Célia', '(11) 4005-0505', '(41) 3005-0505', NULL, 45, '03', 'VO', 2000, 'U', 'N', 'N',
     'Rua XV de Novembro, 500', NULL, 'Centro', 'Curitiba', 'PR', '80020-310', '55.555.555/0001-55', 'ADMIN', '2023-01-02 09:00:00'),
    ('06', 'OMEGA PBM', 'Jonas', '(11) 4006-0606', '(51) 3006-0606', NULL, 60, '03', 'PB', 2100, 'P', 'N', 'N',
     'Av. Ipiranga, 600', NULL, 'Azenha', 'Porto Alegre', 'RS', '90160-091', '66.666.666/0001-66', 'ADMIN', '2023-01-02 09:00:00'),
    ('07', 'KAPPA FROTA', 'Irene', '(11) 4007-0707', '(61) 3007-0707', NULL, 30, '02', 'TF', 2200, 'P', 'N', 'N',
     'SCS Quadra 7', 'bloco A', 'Asa Sul', 'Brasília', 'DF', '70307-901', '77.777.777/0001-77', 'ADMIN', '2023-01-02 09:00:00');

INSERT INTO cnc_tipo_loja (TpLoj_Codigo_Interno_Tp_Loja, TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Usuario_Altr, Data_Hora_Altr)
OVERRIDING SYSTEM VALUE VALUES
    (1, 'REGIONAL', 'Matriz regional', 'ADMIN', '2023-01-02 09:00:00'),
    (2, 'LOJA', 'Loja de rua ou de shopping', 'ADMIN', '2023-01-02 09:00:00'),
    (3, 'ESPECIAL', 'Consolidação para exportação', 'ADMIN', '2023-01-02 09:00:00');
SELECT setval(pg_get_serial_sequence('cnc_tipo_loja', 'tploj_codigo_interno_tp_loja'), 3);

INSERT INTO cnc_tipo_operacao (TpOp_Codigo_Interno_Tp_Oper, TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, Usuario_Altr, Data_Hora_Altr)
OVERRIDING SYSTEM VALUE VALUES
    (1, 'VAREJO', 'Venda ao consumidor', 'ADMIN', '2023-01-02 09:00:00'),
    (2, 'ATACADO', 'Venda a empresas', 'ADMIN', '2023-01-02 09:00:00'),
    (3, 'E-COMMERCE', 'Venda pela internet', 'ADMIN', '2023-01-02 09:00:00');
SELECT setval(pg_get_serial_sequence('cnc_tipo_operacao', 'tpop_codigo_interno_tp_oper'), 3);

-- Two regional top stores with their stores below; 9997–9999 are the export consolidations.
INSERT INTO cnc_loja (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Descricao_Loja, Loj_Rua, Loj_Complemento, Loj_Bairro,
        Loj_Cidade, EST_Sigla, Loj_Telefone, Loj_CGC, Loj_Centro_Custo, TpLoj_Codigo_Interno_Tp_Loja,
        TpOp_Codigo_Interno_Tp_Oper, Loj_Numero_Loja_Sup, Loj_Ind_Ativa, Loj_Horario_Verao, Usuario_Altr, Data_Hora_Altr) VALUES
    (100, 'MATRIZ SUL', 'Regional Sul e Sudeste', 'Rua Augusta, 100', NULL, 'Consolação', 'São Paulo', 'SP', '(11) 3100-0100', '10.100.100/0001-00', 'CC100', 1, 1, NULL, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (200, 'MATRIZ NORTE', 'Regional Norte e Nordeste', 'Av. Boa Viagem, 200', NULL, 'Boa Viagem', 'Recife', 'PE', '(81) 3200-0200', '10.100.100/0002-00', 'CC200', 1, 1, NULL, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (101, 'LOJA CENTRO', 'Loja Centro São Paulo', 'Rua Direita, 101', NULL, 'Sé', 'São Paulo', 'SP', '(11) 3101-0101', '10.100.100/0101-00', 'CC101', 2, 1, 100, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (102, 'LOJA SHOPPING', 'Loja Shopping Morumbi', 'Av. Roque Petroni Jr, 102', 'loja 12', 'Morumbi', 'São Paulo', 'SP', '(11) 3102-0102', '10.100.100/0102-00', 'CC102', 2, 1, 100, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (103, 'LOJA CURITIBA', 'Loja Centro Curitiba', 'Rua das Flores, 103', NULL, 'Centro', 'Curitiba', 'PR', '(41) 3103-0103', '10.100.100/0103-00', 'CC103', 2, 1, 100, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (104, 'LOJA PORTO ALEGRE', 'Loja Moinhos', 'Rua Padre Chagas, 104', NULL, 'Moinhos de Vento', 'Porto Alegre', 'RS', '(51) 3104-0104', '10.100.100/0104-00', 'CC104', 2, 2, 100, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (105, 'LOJA VIRTUAL', 'Loja na internet', 'Rua Augusta, 100', 'galpão', 'Consolação', 'São Paulo', 'SP', '(11) 3105-0105', '10.100.100/0105-00', 'CC105', 2, 3, 100, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (201, 'LOJA RECIFE', 'Loja Boa Viagem', 'Av. Boa Viagem, 201', NULL, 'Boa Viagem', 'Recife', 'PE', '(81) 3201-0201', '10.100.100/0201-00', 'CC201', 2, 1, 200, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (202, 'LOJA SALVADOR', 'Loja Barra', 'Av. Oceânica, 202', NULL, 'Barra', 'Salvador', 'BA', '(71) 3202-0202', '10.100.100/0202-00', 'CC202', 2, 1, 200, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (203, 'LOJA FORTALEZA', 'Loja Aldeota', 'Av. Santos Dumont, 203', NULL, 'Aldeota', 'Fortaleza', 'CE', '(85) 3203-0203', '10.100.100/0203-00', 'CC203', 2, 2, 200, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (204, 'LOJA BELEM', 'Loja Nazaré (fechada)', 'Av. Nazaré, 204', NULL, 'Nazaré', 'Belém', 'PA', '(91) 3204-0204', '10.100.100/0204-00', 'CC204', 2, 1, 200, 'N', 'N', 'ADMIN', '2024-04-01 09:00:00'),
    (9997, 'CONSOLIDADO SUL', 'Exportação regional Sul', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, NULL, NULL, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (9998, 'CONSOLIDADO NORTE', 'Exportação regional Norte', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, NULL, NULL, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00'),
    (9999, 'CONSOLIDADO REDE', 'Exportação da rede', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, NULL, NULL, 'S', 'N', 'ADMIN', '2023-01-02 09:00:00');

INSERT INTO cnc_produto_admin (Adm_Codigo_Admin, prod_codigo, Prod_Admin_Inf) VALUES
    ('01', 'CC', 'Crédito à vista e parcelado'), ('02', 'CC', 'Crédito à vista e parcelado'),
    ('03', 'CE', 'Débito à vista'), ('04', 'CE', 'Débito à vista'), ('05', 'VO', 'Alimentação'),
    ('06', 'PB', 'Medicamentos'), ('07', 'TF', 'Combustível'), ('01', 'CE', 'Débito pela bandeira de crédito');

INSERT INTO cnc_admin_externa (AExt_Adm_Codigo_Externo, Adm_Codigo_Admin) VALUES
    ('ALFA', '01'), ('ALFACARD-SP', '01'), ('BETA', '02'), ('GAMA', '03'), ('DELTA', '04'),
    ('SIGMA', '05'), ('OMEGA', '06'), ('KAPPA', '07');

INSERT INTO cnc_aluguel_pos (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS, APOS_Valor_Unitario, Usuario_Altr, Data_Hora_Altr)
SELECT a.adm, l.loj_numero_loja, 'CT' || a.adm || l.loj_numero_loja, 1 + l.loj_numero_loja % 3, a.valor, 'ADMIN', '2023-01-02 09:00:00'
FROM (VALUES ('01', 89.90), ('02', 79.50), ('03', 59.00)) a(adm, valor)
JOIN cnc_loja l ON l.loj_numero_loja_sup IS NOT NULL;

INSERT INTO cnc_tipo_ajuste (TA_Codigo, TA_Descricao) VALUES
    ('AL', 'ALUGUEL POS/PIN'), ('CB', 'CHARGEBACK'), ('AP', 'AJUSTE DE CONTROLE A PAGAR'),
    ('AR', 'AJUSTE DE CONTROLE A RECEBER'), ('CN', 'CANCELAMENTO DE VENDA'), ('TX', 'TARIFA');

INSERT INTO cnc_motivos_ajuste (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo, Usuario_Altr, Data_Hora_Altr)
SELECT a.adm_codigo_admin, m.cod, m.descr, m.ta, 'ADMIN', '2023-01-02 09:00:00'
FROM cnc_administradora a
CROSS JOIN (VALUES ('AL01', 'Aluguel mensal de terminal', 'AL'),
                   ('CB01', 'Contestação do portador', 'CB'),
                   ('CB02', 'Fraude confirmada', 'CB'),
                   ('AP01', 'Acerto de controle a pagar', 'AP'),
                   ('AR01', 'Acerto de controle a receber', 'AR'),
                   ('CN01', 'Cancelamento solicitado pela loja', 'CN'),
                   ('TX01', 'Tarifa de conectividade', 'TX')) m(cod, descr, ta);

INSERT INTO cnc_codigo_origem (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem, Usuario_Altr, Data_Hora_Altr)
SELECT a.adm_codigo_admin, l.loj_numero_loja, 1,
       lpad((a.adm_codigo_admin::int * 10000000 + l.loj_numero_loja)::text, 10, '0'), 'ADMIN', '2023-01-02 09:00:00'
FROM cnc_administradora a CROSS JOIN cnc_loja l
WHERE l.loj_numero_loja < 9000;

INSERT INTO cnc_configuracao (Tipo_Config, Configuracao, Valor_Config, Usuario_Altr, Data_Hora_Altr) VALUES
    (12, 'TOLERANCIA LOTE', '1', 'ADMIN', '2023-01-02 09:00:00'),
    (13, 'CONCILIACAO POR LOTE', 'S', 'ADMIN', '2023-01-02 09:00:00'),
    (14, 'CONCILIA EXPORTADOS', 'S', 'ADMIN', '2023-01-02 09:00:00'),
    (15, 'VALIDADE SENHA', '90', 'ADMIN', '2023-01-02 09:00:00'),
    (16, 'TENTATIVAS SENHA', '5', 'ADMIN', '2023-01-02 09:00:00'),
    (18, 'DIAS SEM ACESSO', '360', 'ADMIN', '2023-01-02 09:00:00'),
    (19, 'AVISO EXPIRACAO SENHA', '30', 'ADMIN', '2023-01-02 09:00:00'),
    (30, 'CARENCIA PAGAMENTO', '2', 'ADMIN', '2023-01-02 09:00:00'),
    (31, 'CARENCIA VENDA', '1', 'ADMIN', '2023-01-02 09:00:00'),
    (46, 'DIAS CESSAO', '10', 'ADMIN', '2023-01-02 09:00:00'),
    (100, 'EMPRESA', 'REDE EXEMPLO DE LOJAS S.A.', 'ADMIN', '2023-01-02 09:00:00'),
    (101, 'CIDADE', 'São Paulo', 'ADMIN', '2023-01-02 09:00:00'),
    (500, 'AUDITORIA', 'AUDITORES INDEPENDENTES ASSOCIADOS', 'ADMIN', '2023-01-02 09:00:00'),
    (501, 'ENDERECO AUDITORIA', 'Av. Brigadeiro Faria Lima, 500 - São Paulo - SP', 'ADMIN', '2023-01-02 09:00:00'),
    (502, 'ENDERECO AUDITORIA 2', 'CEP 01452-000', 'ADMIN', '2023-01-02 09:00:00'),
    (601, 'EXPORTACAO TIPO 1', '01,02', 'ADMIN', '2023-01-02 09:00:00'),
    (602, 'EXPORTACAO TIPO 2', '03,04', 'ADMIN', '2023-01-02 09:00:00'),
    (603, 'EXPORTACAO TIPO 3', '05', 'ADMIN', '2023-01-02 09:00:00'),
    (604, 'EXPORTACAO TIPO 4', '06', 'ADMIN', '2023-01-02 09:00:00'),
    (605, 'EXPORTACAO TIPO 5', '07', 'ADMIN', '2023-01-02 09:00:00'),
    (606, 'EXPORTACAO TIPO 6', '01,02,03,04', 'ADMIN', '2023-01-02 09:00:00'),
    (607, 'EXPORTACAO TIPO 7 E 8', '01,03', 'ADMIN', '2023-01-02 09:00:00'),
    (608, 'EXPORTACAO TIPO 9', '02,04', 'ADMIN', '2023-01-02 09:00:00'),
    (609, 'EXPORTACAO TIPO 10', '05,06', 'ADMIN', '2023-01-02 09:00:00'),
    (610, 'EXPORTACAO TIPO 13 E 14', '03,05', 'ADMIN', '2023-01-02 09:00:00'),
    (611, 'EXPORTACAO TIPO 12', '01', 'ADMIN', '2023-01-02 09:00:00'),
    (612, 'EXPORTACAO TIPO 11', '02', 'ADMIN', '2023-01-02 09:00:00'),
    (613, 'EXPORTACAO TIPO 15', '01,02,03,04,05,06,07', 'ADMIN', '2023-01-02 09:00:00'),
    (614, 'EXPORTACAO TIPO 16', '06,07', 'ADMIN', '2023-01-02 09:00:00'),
    (615, 'EXPORTACAO TIPO 17', '01,02', 'ADMIN', '2023-01-02 09:00:00'),
    (616, 'INDICADORES FIM', '1', 'ADMIN', '2023-01-02 09:00:00'),
    (617, 'INDICADORES DIAS', '30', 'ADMIN', '2023-01-02 09:00:00'),
    (618, 'MONITOR RECARGA', '30', 'ADMIN', '2023-01-02 09:00:00'),
    (99999, 'VERSAO', '1.0.0', 'ADMIN', '2023-01-02 09:00:00');

INSERT INTO cnc_tipo_captura (tc_codigo, tc_descricao) VALUES
    ('01', 'TEF'), ('02', 'POS'), ('03', 'MANUAL'), ('04', 'INTERNET');

INSERT INTO cnc_codigo_resposta (CR_Codigo, CR_Descricao) VALUES
    ('00', 'Transação aprovada'), ('05', 'Não autorizada'), ('14', 'Cartão inválido'),
    ('51', 'Saldo insuficiente'), ('54', 'Cartão vencido'), ('91', 'Emissor fora do ar');

INSERT INTO cnc_modalidade (Mod_Codigo, Mod_Descricao) VALUES
    ('001', 'Crédito à vista'), ('002', 'Crédito parcelado loja'), ('003', 'Crédito parcelado administradora'),
    ('004', 'Débito à vista'), ('005', 'Voucher'), ('006', 'PBM - parte do programa'), ('007', 'PBM - parte do cliente'),
    ('008', 'Frota');

INSERT INTO cnc_tipo_transacao (tipo_trans, desc_tipo_trans, grupo_trans) VALUES
    ('01', 'Venda balcão', 4), ('02', 'Venda pela internet', 4), ('03', 'Televendas', NULL),
    ('04', 'Troca', NULL), ('05', 'Entrega agendada', 4);

INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Or_Path_Entrada, Or_Path_Saida, Or_Sequencial,
        Or_Segunda, Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta, Or_Sabado, Or_Domingo, Or_Loja,
        Or_Nome_Executavel, Or_Path_Executavel, Or_Prioridade, Or_Arquivos_dia, Or_Ind_Ativa, Adm_Codigo_Admin)
SELECT o.cod, o.nome, 'C:\Concil\Entrada\' || o.cod, 'C:\Concil\Processados\' || o.cod, 0,
       1, 1, 1, 1, 1, 1, o.domingo, o.por_rede, o.exe, 'C:\Concil\Bin', o.prio, o.por_dia, o.ativa, o.adm
FROM (VALUES
    ('TE',    'TEF das lojas',                0, 1, 'KZ_TEF01.EXE', 'A', 1, 'S', NULL),
    ('PD',    'Movimento das lojas',          0, 1, 'KZ_PDV01.EXE', 'A', 1, 'S', NULL),
    ('V1',  'Vendas ALFA CARD',             1, 1, 'KZ_VEN01.EXE', 'M', 1, 'S', '01'),
    ('V2',  'Vendas BETA CARD',             1, 1, 'KZ_VEN02.EXE', 'M', 1, 'S', '02'),
    ('V3',  'Vendas GAMA DEBITO',           1, 1, 'KZ_VEN03.EXE', 'M', 1, 'S', '03'),
    ('V4',  'Vendas DELTA DEBITO',          1, 1, 'KZ_VEN04.EXE', 'M', 1, 'S', '04'),
    ('V5',  'Vendas SIGMA VOUCHER',         1, 0, 'KZ_VEN05.EXE', 'B', 1, 'S', '05'),
    ('V6',  'Vendas OMEGA PBM',             1, 0, 'KZ_VEN06.EXE', 'B', 1, 'S', '06'),
    ('V7',  'Vendas KAPPA FROTA',           1, 0, 'KZ_VEN07.EXE', 'B', 1, 'S', '07'),
    ('F1',  'Financeiro ALFA CARD',         1, 1, 'KZ_FIN01.EXE', 'M', 1, 'S', '01'),
    ('F2',  'Financeiro BETA CARD',         1, 1, 'KZ_FIN02.EXE', 'M', 1, 'S', '02'),
    ('F3',  'Financeiro GAMA DEBITO',       1, 1, 'KZ_FIN03.EXE', 'M', 1, 'S', '03'),
    ('F4',  'Financeiro DELTA DEBITO',      1, 1, 'KZ_FIN04.EXE', 'M', 1, 'S', '04'),
    ('F5',  'Financeiro SIGMA VOUCHER',     1, 0, 'KZ_FIN05.EXE', 'B', 1, 'S', '05'),
    ('F6',  'Financeiro OMEGA PBM',         1, 0, 'KZ_FIN06.EXE', 'B', 1, 'S', '06'),
    ('F7',  'Financeiro KAPPA FROTA',       1, 0, 'KZ_FIN07.EXE', 'B', 1, 'S', '07'),
    ('B1', 'Extrato Banco 001',            1, 0, 'KZ_BCO001.EXE', 'A', 1, 'S', NULL),
    ('B2', 'Extrato Banco 237',            1, 0, 'KZ_BCO237.EXE', 'A', 1, 'S', NULL),
    ('B3', 'Extrato Banco 341',            1, 0, 'KZ_BCO341.EXE', 'A', 1, 'S', NULL),
    ('LG', 'Interface antiga (desativada)', NULL, 0, NULL, 'B', NULL, 'N', NULL)
) o(cod, nome, por_rede, domingo, exe, prio, por_dia, ativa, adm);

-- ArqS_Num_Exportador is the bit each exporter sets in the export flags.
INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Nome_Arquivo, ArqS_Path_Saida,
        ArqS_Ultimo_Sequencial, ArqS_F_Proc_Local, ArqS_Path_Executavel, ArqS_Descricao, ArqS_Num_Exportador,
        Usuario_Altr, Data_Hora_Altr) VALUES
    ('CONTABIL', 'KZ_ZEL08.EXE', '', 'C:\Concil\Saida\Contabil', 0, 1, 'C:\Concil\Bin', 'Vendas conciliadas para a contabilidade', 0, 'ADMIN', '2023-01-02 09:00:00'),
    ('CONTABIL_NE', 'KZ_NE_ZEL08.EXE', '', 'C:\Concil\Saida\ContabilNE', 0, 1, 'C:\Concil\Bin', 'Contabilidade regional Norte', 1, 'ADMIN', '2023-01-02 09:00:00'),
    ('ANTECIPACAO', 'Ant_BBCiti_ZEL01.exe', '', 'C:\Concil\Saida\Antecipacao', 0, 0, 'C:\Concil\Bin', 'Recebíveis cedidos ao banco', 2, 'ADMIN', '2023-01-02 09:00:00'),
    ('SAP', 'KZ_SAP03.EXE', '', 'C:\Concil\Saida\SAP', 0, 1, NULL, 'Parcelas para o contas a receber', 3, 'ADMIN', '2023-01-02 09:00:00');

INSERT INTO cnc_assoc_tipo_documento (ArqS_Nome_Exportacao, Adm_Codigo_Admin, assoc_Tipo_documento) VALUES
    ('CONTABIL', '01', 'VD;AJ'), ('CONTABIL', '02', 'VD;AJ'), ('CONTABIL', '03', 'VD'),
    ('SAP', '01', 'PC'), ('SAP', '02', 'PC'), ('ANTECIPACAO', '03', 'AN;VD'), ('ANTECIPACAO', '05', 'AN');

INSERT INTO cnc_justificativa (just_codigo, just_desc, just_habilitada) OVERRIDING SYSTEM VALUE VALUES
    (1, 'Diferença de arredondamento', 'S'),
    (2, 'Venda digitada no PDV', 'S'),
    (3, 'Cancelamento posterior à venda', 'S'),
    (4, 'Erro de captura no TEF', 'S'),
    (5, 'Acordo com a administradora', 'S'),
    (6, 'Lançamento em duplicidade', 'N');
SELECT setval(pg_get_serial_sequence('cnc_justificativa', 'just_codigo'), 6);

INSERT INTO cnc_feriado_bancario (Fer_Data_Feriado, Fer_Descricao, Usuario_Altr, Data_Hora_Altr) VALUES
    ('2023-01-01', 'Confraternização Universal', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-02-20', 'Carnaval', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-02-21', 'Carnaval', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-04-07', 'Paixão de Cristo', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-04-21', 'Tiradentes', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-05-01', 'Dia do Trabalho', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-06-08', 'Corpus Christi', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-09-07', 'Independência do Brasil', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-10-12', 'Nossa Senhora Aparecida', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-11-02', 'Finados', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-11-15', 'Proclamação da República', 'ADMIN', '2023-01-02 09:00:00'),
    ('2023-12-25', 'Natal', 'ADMIN', '2023-01-02 09:00:00'),
    ('2024-01-01', 'Confraternização Universal', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-02-12', 'Carnaval', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-02-13', 'Carnaval', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-03-29', 'Paixão de Cristo', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-04-21', 'Tiradentes', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-05-01', 'Dia do Trabalho', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-05-30', 'Corpus Christi', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-09-07', 'Independência do Brasil', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-10-12', 'Nossa Senhora Aparecida', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-11-02', 'Finados', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-11-15', 'Proclamação da República', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-11-20', 'Dia da Consciência Negra', 'ADMIN', '2023-12-01 09:00:00'),
    ('2024-12-25', 'Natal', 'ADMIN', '2023-12-01 09:00:00'),
    ('2025-01-01', 'Confraternização Universal', 'ADMIN', '2024-06-03 09:00:00'),
    ('2025-03-03', 'Carnaval', 'ADMIN', '2024-06-03 09:00:00'),
    ('2025-03-04', 'Carnaval', 'ADMIN', '2024-06-03 09:00:00'),
    ('2025-04-18', 'Paixão de Cristo', 'ADMIN', '2024-06-03 09:00:00'),
    ('2025-04-21', 'Tiradentes', 'ADMIN', '2024-06-03 09:00:00'),
    ('2025-05-01', 'Dia do Trabalho', 'ADMIN', '2024-06-03 09:00:00');

INSERT INTO cnc_horario_verao (HorV_Data_Inicial, HorV_Data_Final, Usuario_Altr, Data_Hora_Altr) VALUES
    ('2016-10-16', '2017-02-18', 'ADMIN', '2016-09-01 09:00:00'),
    ('2017-10-15', '2018-02-17', 'ADMIN', '2017-09-01 09:00:00'),
    ('2018-11-04', '2019-02-16', 'ADMIN', '2018-09-01 09:00:00');

-- Monthly CDI curves, terms of 30 to 360 days.
INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis, Usuario_Altr, Data_Hora_Altr)
SELECT m::date, p, round((10.40 + p / 360.0 * 0.35 - (extract(month FROM m) - 1) * 0.08)::numeric, 4),
       round((10.65 + p / 360.0 * 0.35 - (extract(month FROM m) - 1) * 0.08)::numeric, 4),
       'ADMIN', m + interval '9 hours'
FROM generate_series('2024-01-02'::date, '2024-06-03'::date, interval '1 month') m
CROSS JOIN generate_series(30, 360, 30) p;

INSERT INTO cnc_aux_inst_financeira (IF_Codigo, IF_Nome, Agencia, conta_corrente, Conta_Contabil_Recebiveis_C,
        Conta_Contabil_Recebiveis_D, Usuario_Altr, Data_Hora_Altr) VALUES
    (1, 'BANCO PUBLICO', '1234', '10001-1', '1.1.2.01.001', '2.1.4.01.001', 'ADMIN', '2023-01-02 09:00:00'),
    (33, 'BANCO INTERNACIONAL', '0033', '13003-3', '1.1.2.01.033', '2.1.4.01.033', 'ADMIN', '2023-01-02 09:00:00'),
    (237, 'BANCO PRIVADO', '2370', '23707-7', '1.1.2.01.237', '2.1.4.01.237', 'ADMIN', '2023-01-02 09:00:00'),
    (341, 'BANCO UNIAO', '3410', '34104-1', '1.1.2.01.341', '2.1.4.01.341', 'ADMIN', '2023-01-02 09:00:00');

-- Accounting data of every administrator's products at every selling store, two validity periods.
INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
        DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_Juros_Atraso_Adm, DCont_F_Data_Rec,
        DCont_Data_Recebimento, DCont_DRec_Parc_Juros, DCont_DRec_Parc_Sem_Juros, DCont_Proximo_Dia,
        DCont_PDia_Parc_Juros, DCont_PDia_Parc_Sem_Juros, DCont_Data_Recebimento2, DCont_DRec_Parc_Juros2,
        DCont_DRec_Parc_Sem_Juros2, DCont_Conta_Receita, DCont_Conta_Despesa, Usuario_Altr, Data_Hora_Altr)
SELECT pa.prod_codigo, pa.adm_codigo_admin, l.loj_numero_loja, v.ini, v.fim,
       0.15, CASE pa.prod_codigo WHEN 'CC' THEN 2.50 WHEN 'CE' THEN 1.20 ELSE 3.00 END + v.ajuste,
       0, 1.00, CASE pa.prod_codigo WHEN 'CE' THEN 'D' ELSE 'C' END,
       CASE pa.prod_codigo WHEN 'CE' THEN 1 ELSE 30 END, 30, 30,
       -- the composite cut rule: cut on the 15th, the second payment on the 5th
       CASE pa.prod_codigo WHEN 'CE' THEN 0 ELSE 15 END, CASE pa.prod_codigo WHEN 'CE' THEN 0 ELSE 15 END,
       CASE pa.prod_codigo WHEN 'CE' THEN 0 ELSE 15 END, CASE pa.prod_codigo WHEN 'CE' THEN NULL ELSE 5 END,
       CASE pa.prod_codigo WHEN 'CE' THEN NULL ELSE 5 END, CASE pa.prod_codigo WHEN 'CE' THEN NULL ELSE 5 END,
       '3.1.1.01.' || pa.adm_codigo_admin, '4.1.2.01.' || pa.adm_codigo_admin, 'ADMIN', v.ini + time '08:00'
FROM cnc_produto_admin pa
CROSS JOIN cnc_loja l
CROSS JOIN (VALUES ('2023-01-01'::date, '2023-12-31'::date, 0.00), ('2024-01-01'::date, '2024-12-31'::date, -0.10)) v(ini, fim, ajuste)
WHERE l.loj_numero_loja_sup IS NOT NULL;

INSERT INTO cnc_dados_contabeis_parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, DCont_Data_Final,
        DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2, DCParc_Advaloren_ComJuros)
SELECT dc.prod_codigo, dc.adm_codigo_admin, dc.loj_numero_loja, dc.dcont_data_inicial, dc.dcont_data_final,
       n, 0.15, dc.dcont_desconto + 0.40 + n * 0.05, 0, 0, 1.99
FROM cnc_dados_contabeis dc CROSS JOIN generate_series(2, 12) n
WHERE dc.prod_codigo = 'CC';

INSERT INTO cnc_dados_antecipacao (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DAnt_Data_Inicial, DAnt_Data_Final,
        DAnt_Taxa_Antecipacao, Usuario_Altr, Data_Hora_Altr)
SELECT pa.prod_codigo, pa.adm_codigo_admin, l.loj_numero_loja, '2024-01-01', '2024-12-31',
       CASE pa.adm_codigo_admin WHEN '01' THEN 1.79 WHEN '02' THEN 1.89 ELSE 2.10 END, 'ADMIN', '2024-01-02 08:00:00'
FROM cnc_produto_admin pa CROSS JOIN cnc_loja l
WHERE pa.prod_codigo = 'CC' AND l.loj_numero_loja < 9000;

-- The closings of the last fourteen months, a first version each: closed up to May 2024, June
-- open (later versions of some months are in 84_file_registries.sql).
INSERT INTO cnc_fechamento_contabil (FCont_Sequencial, FCont_Data, FCont_Status, FCont_Status_Proc, Usuario_Altr, Data_Hora_Altr)
SELECT 1, m::date, CASE WHEN m < '2024-06-01' THEN 1 ELSE 0 END,
       CASE WHEN m < '2024-06-01' THEN 1 ELSE 0 END, 'ADMIN', (m + interval '1 month 3 days 10 hours')
FROM generate_series('2023-05-01'::date, '2024-06-01'::date, interval '1 month') m;
