-- Security model: menu options, menus, profiles, grants per system, users and their links.
-- Every row carries Data_Hora_Altr at second precision: the client hands it back as
-- 'DD/MM/YYYY HH:MM:SS' text and the writing procedures refuse a stamp that no longer matches.

-- Menu options: every menu item, window and guarded action. Descr_Acesso names the window or
-- function the option stands for; the login's menu-option table reads it as the form name, so
-- no two options name one window (as the form check compares names: without regard to case, here
-- without the blanks around them either), or a second row could decide that window's logging.
-- Every row records who wrote it: the client's user through the procedures, the login itself for
-- a row written otherwise.
CREATE TABLE opcao_menu (
    Cod_Opcao_Menu          integer PRIMARY KEY,
    Opcao_Menu_Pai          integer REFERENCES opcao_menu DEFERRABLE INITIALLY DEFERRED,
    Explicacao_Menu         varchar(100) NOT NULL DEFAULT '',
    Descr_Acesso            varchar(100) NOT NULL DEFAULT '',
    Ind_Habilitado          varchar(1)   NOT NULL DEFAULT 'S',
    Ind_Modulo_V2U          varchar(1)   NOT NULL DEFAULT '',
    Ind_Separador           varchar(1)   NOT NULL DEFAULT '',
    Sequencial_Opcao_Menu   integer,
    Tecla_Atalho            integer,
    Tecla_Modificador       integer,
    Programa                varchar(255) NOT NULL DEFAULT '',
    Ind_Abrir_Nova_Janela   varchar(1)   NOT NULL DEFAULT '',
    Largura_Janela          integer,
    Altura_Janela           integer,
    Tooltip                 varchar(255) NOT NULL DEFAULT '',
    Manutencao_Cadastro     varchar(255) NOT NULL DEFAULT '',
    Ind_Tipo_Cad            varchar(1)   NOT NULL DEFAULT '',
    Numero_Versao           numeric(9, 2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    date          NOT NULL DEFAULT zel_hoje(),
    Usuario_Altr            varchar(20)   NOT NULL DEFAULT session_user CHECK (btrim(Usuario_Altr) <> ''),
    Data_Hora_Altr          timestamp(0)  NOT NULL DEFAULT zel_agora(),
    CHECK (Opcao_Menu_Pai IS DISTINCT FROM Cod_Opcao_Menu)
);
CREATE INDEX opcao_menu_pai_ix ON opcao_menu (Opcao_Menu_Pai);
CREATE UNIQUE INDEX opcao_menu_form_ix ON opcao_menu (upper(btrim(Descr_Acesso))) WHERE btrim(Descr_Acesso) <> '';

-- Menus (code and description).
CREATE TABLE crm_menu (
    Codigo          integer PRIMARY KEY,
    Descricao       varchar(100) NOT NULL DEFAULT '',
    Usuario_Altr    varchar(20),
    Data_Hora_Altr  timestamp(0) NOT NULL DEFAULT zel_agora()
);

-- Profiles form a forest through Codigo_Perfil_Superior.
CREATE TABLE crm_perfil (
    Codigo                  integer PRIMARY KEY,
    Descricao               varchar(100) NOT NULL,
    Codigo_Perfil_Superior  integer REFERENCES crm_perfil,
    Numero_Versao           numeric(9, 2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    date          NOT NULL DEFAULT zel_hoje(),
    Cod_Sistema             varchar(30)   NOT NULL DEFAULT 'Zel',
    Usuario_Altr            varchar(20),
    Data_Hora_Altr          timestamp(0)  NOT NULL DEFAULT zel_agora(),
    CHECK (Codigo_Perfil_Superior IS DISTINCT FROM Codigo)
);
-- A profile is chosen by its name: two of one name could not be told apart.
CREATE UNIQUE INDEX crm_perfil_descricao_ix ON crm_perfil (upper(btrim(Descricao))) WHERE btrim(Descricao) <> '';

-- Options granted to a profile, per system (the system's name as listed at login).
CREATE TABLE crm_opcao_menu_perfil (
    Cod_Opcao_Menu          integer      NOT NULL REFERENCES opcao_menu ON DELETE CASCADE,
    Codigo_Perfil           integer      NOT NULL REFERENCES crm_perfil ON DELETE CASCADE,
    Sistema                 varchar(30)  NOT NULL,
    Numero_Versao           numeric(9, 2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade    timestamp(0) NOT NULL DEFAULT zel_agora(),
    Usuario_Altr            varchar(20),
    DataHoraAltr            timestamp(0) NOT NULL DEFAULT zel_agora(),
    PRIMARY KEY (Codigo_Perfil, Sistema, Cod_Opcao_Menu)
);
CREATE INDEX crm_opcao_menu_perfil_opc_ix ON crm_opcao_menu_perfil (Cod_Opcao_Menu);

-- Users of the client. Usu_Senha holds the 12-character position-dependent encoding; its
-- characters are the Windows-1252 code points the workstation produced (some above 0x7F).
CREATE TABLE cnc_usuario (
    Usu_Nome_Usuario            varchar(20) PRIMARY KEY,
    Usu_Senha                   varchar(12) NOT NULL DEFAULT '',
    Usu_Habilitado              char(1)     NOT NULL DEFAULT 'S',
    Usu_Qtd_Acesso_Neg          smallint    NOT NULL DEFAULT 0,
    Usu_Data_Acesso             date,
    Usu_Data_Ativacao           date,
    Perf_Codigo_Interno_Perfil  integer REFERENCES crm_perfil,
    Usu_Nome_Completo           varchar(60),
    Usu_Cargo                   varchar(40),
    Usu_Setor                   varchar(40),
    Usu_Telefone                varchar(20),
    Usu_Ramal                   varchar(10),
    Usu_Centro_Custo            varchar(20),
    Usuario_Altr                varchar(20),
    Data_Hora_Altr              timestamp(0) NOT NULL DEFAULT zel_agora()
);
CREATE UNIQUE INDEX cnc_usuario_nome_ix ON cnc_usuario (upper(Usu_Nome_Usuario));

-- Earlier passwords of each user, in the stored encoding.
CREATE TABLE cnc_usuario_senhas (
    Usu_Nome_Usuario  varchar(20) NOT NULL REFERENCES cnc_usuario ON DELETE CASCADE ON UPDATE CASCADE,
    Usu_Senha         varchar(12) NOT NULL,
    Data_Hora_Incl    timestamp(0) NOT NULL DEFAULT zel_agora()
);
CREATE INDEX cnc_usuario_senhas_ix ON cnc_usuario_senhas (Usu_Nome_Usuario);

-- Administrators a user may see; top stores whose hierarchies a user may see.
-- (References to the administrator and store tables are added with the procedures.)
CREATE TABLE cnc_usuario_admin (
    Usu_Nome_Usuario  varchar(20) NOT NULL REFERENCES cnc_usuario ON DELETE CASCADE ON UPDATE CASCADE,
    Adm_Codigo_Admin  varchar(2)  NOT NULL,
    PRIMARY KEY (Usu_Nome_Usuario, Adm_Codigo_Admin)
);
CREATE TABLE cnc_usuario_loja (
    Usu_Nome_Usuario  varchar(20) NOT NULL REFERENCES cnc_usuario ON DELETE CASCADE ON UPDATE CASCADE,
    Loj_Numero_Loja   integer     NOT NULL,
    PRIMARY KEY (Usu_Nome_Usuario, Loj_Numero_Loja)
);

-- The user records of the class set (code, check digit, locale and format settings).
CREATE TABLE crm_usuario (
    Codigo_Usuario              numeric(12) PRIMARY KEY,
    Digito_Verificador          numeric(2)  NOT NULL DEFAULT 1,
    Nome                        varchar(60),
    Tipo_Usuario                varchar(10),
    Codigo_Perfil               varchar(10),
    Localidade                  varchar(10),
    Lingua                      varchar(10),
    Padrao_Hora                 varchar(20),
    Padrao_Data                 varchar(20),
    Padrao_Numero               varchar(20),
    Separador_Decimal           varchar(1),
    Separador_Grupo             varchar(1),
    Padrao_Intervalo            varchar(20),
    Numero_Loja                 varchar(10),
    Tipo_Calculo                varchar(10),
    Senha_Cripto                varchar(12),
    Senha_Numerica              varchar(12),
    Data_Final_Validade_Senha   date,
    Data_Cadastramento          date,
    Data_Final_Validade         date,
    Numero_Versao               numeric(9, 2) NOT NULL DEFAULT 1,
    Data_Inicio_Validade        date,
    Usuario_Altr                varchar(20),
    Data_Hora_Altr              timestamp(0) NOT NULL DEFAULT zel_agora()
);
