-- The file origins, processing windows and accounting closing registries.

-- Five origins that show every reading of the record: active and inactive, grouped by chain,
-- by store and not at all, each priority, with and without a count of files per day.
INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Or_Path_Entrada, Or_Path_Saida, Or_Sequencial,
        Or_Segunda, Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta, Or_Sabado, Or_Domingo, Or_Loja,
        Or_Nome_Executavel, Or_Path_Executavel, Or_Prioridade, Or_Arquivos_dia, Or_Ind_Ativa)
VALUES
    ('R1', 'Retorno Banco Alfa', 'C:\Concil\Entrada\R1', 'C:\Concil\Processados\R1', 1532,
     1, 1, 1, 1, 1, 0, 0, 1, 'KZ_RET01.EXE', 'C:\Concil\Bin\KZ_RET01.EXE', 'A', 2, 'S'),
    ('R2', 'Retorno Banco Beta', 'C:\Concil\Entrada\R2', 'C:\Concil\Processados\R2', 877,
     1, 1, 1, 1, 1, 1, 0, 0, 'KZ_RET02.EXE', 'C:\Concil\Bin\KZ_RET02.EXE', 'M', 1, 'S'),
    ('R3', 'Conciliador Legado', 'C:\Concil\Entrada\R3', NULL, 40,
     1, 0, 1, 0, 1, 0, 0, NULL, 'KZ_LEG.EXE', 'D:\Legado\kz_leg.exe', 'B', NULL, 'N'),
    ('R4', 'Extrato Voucher', NULL, NULL, 0,
     0, 0, 0, 0, 0, 1, 1, 0, 'KZ_VOU.EXE', 'C:\Concil\Bin\KZ_VOU.EXE', 'B', 3, 'N'),
    ('R5', 'Agenda Antecipação', 'C:\Concil\Entrada\R5', 'C:\Concil\Processados\R5', 12,
     1, 1, 1, 1, 1, 1, 1, 1, 'KZ_ANT.EXE', 'C:\Concil\Bin\KZ_ANT.EXE', 'M', NULL, 'S');

-- Three processing windows: the night run on weekdays, the weekend run and a short one at noon.
INSERT INTO cnc_janela_processamento (JANELA_HORA_INICIAL, JANELA_HORA_FINAL, JANELA_SEGUNDA, JANELA_TERCA,
        JANELA_QUARTA, JANELA_QUINTA, JANELA_SEXTA, JANELA_SABADO, JANELA_DOMINGO, Usuario_Altr, DATA_HORA_ALT)
VALUES ('01:00', '05:30', 'S', 'S', 'S', 'S', 'S', 'N', 'N', 'ADMIN', '2024-05-02 09:12:00'),
       ('06:00', '12:00', 'N', 'N', 'N', 'N', 'N', 'S', 'S', 'ADMIN', '2024-05-02 09:14:00'),
       ('12:30', '13:00', 'S', 'N', 'S', 'N', 'S', 'N', 'N', 'ADMIN', '2024-06-10 17:40:00');

-- Later versions of some closings: March 2024 reopened and closed again, June 2024 closed and
-- reopened (its newest version open), December 2023 with its processing disabled later.
INSERT INTO cnc_fechamento_contabil (FCont_Sequencial, FCont_Data, FCont_Status, FCont_Status_Proc, Usuario_Altr, Data_Hora_Altr)
VALUES (2, '2024-03-01', 0, 0, 'ADMIN', '2024-04-10 11:00:00'),
       (3, '2024-03-01', 1, 1, 'ADMIN', '2024-04-12 18:20:00'),
       (2, '2023-12-01', 1, NULL, 'ADMIN', '2024-01-15 08:05:00'),
       (2, '2024-06-01', 1, 1, 'ADMIN', '2024-06-28 19:00:00'),
       (3, '2024-06-01', 0, 0, 'ADMIN', '2024-06-29 09:30:00');

-- The search lists check themselves against the menu-option table.
INSERT INTO opcao_menu (Cod_Opcao_Menu, Opcao_Menu_Pai, Explicacao_Menu, Descr_Acesso, Ind_Tipo_Cad, Sequencial_Opcao_Menu) VALUES
    (9291, NULL, 'Localizar Cadastros de Origens de Arquivos', 'frm_Cad_OrigemArq_2', ' ', NULL),
    (9292, NULL, 'Localizar Cadastro de Janela de Processamento', 'frm_Cad_JanelaProcessamento_2', ' ', NULL),
    (9293, NULL, 'Localizar Cadastro de Fechamento Contábil', 'frm_Cad_FechamentoCont_2', ' ', NULL)
ON CONFLICT (Cod_Opcao_Menu) DO NOTHING;

-- The demo's origins as Admin saved them: Interfaces › Entrada queues them.
UPDATE cnc_origem_arquivo SET Usuario_Altr = 'ADMIN';
