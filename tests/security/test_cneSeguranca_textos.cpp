// The call texts the security classes compose, and what their checks and failures do, seen
// through the recording driver.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include "security/cneMenu.h"
#include "security/cneOpcaoMenu.h"
#include "security/cneOpcaoMenuPerfil.h"
#include "security/cnePerfil.h"
#include "security/cneUsuario.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The provider named here makes the layer write SQL Server's call form, a procedure name followed
// by bare arguments, which is the form the expected texts use. The recording driver answers in
// place of a server.
const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=acesso;User ID=u;Password=p;";

// Runs the security classes against a driver that records each text and answers from memory, so a
// test can check what would be sent without a database. The session's temporary folder receives
// the error files.
class Textos : public SessaoDeTeste {
protected:
    // Belongs to the fixture object, which the test framework builds anew for each test, so no
    // recorded text or replaced answer passes from one test to another.
    RecordingDriver::Install rec;
    void SetUp() override {
        SessaoDeTeste::SetUp();
        modDralo::gsBufferConfig = "Zel#" + kSql + "#";
        globals::gsSistema = "Zel";
        // Blank dates are filled with the current day, so the clock is held still; this is where
        // the '05/03/2024' in the expected texts comes from.
        Clock::pin(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
        // every query answers one row carrying the columns the business classes read
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            // Only reads get the row; template lookups and the writing procedures get an empty
            // result. The row comes back whatever key is asked for, so a read-first step always
            // finds its record. Its stamp of 1 February 2024 at 8:00 shows up as '01/02/2024
            // 08:00:00' wherever the caller gave none, and the null superiors end a walk up the
            // tree at its first step.
            if (!t.contains("CRM_TEMPLATES") && (t.contains("KDW_") || t.contains("SP_CONSULTAR")))
                r.recordset = makeRecordset({"data_hora_altr", "datahoraaltr", "Opcao_Menu_Pai", "Codigo_Perfil_Superior",
                                             "senha_numerica"},
                                            {{QDateTime(QDate(2024, 2, 1), QTime(8, 0, 0)),
                                              QDateTime(QDate(2024, 2, 1), QTime(8, 0, 0)), QVariant(), QVariant(), "77"}});
            return r;
        };
    }

    // The texts sent, without the template lookups. The layer splits a call into its
    // arguments and joins them again with its own blanks, so blanks outside quotes are not
    // compared; values, quotes, separators and order are.
    std::string enviados() const {
        QStringList out;
        // The order of sending is kept, so a read that must come before its write is checked as
        // well as the texts themselves.
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES")) out << semBrancos(t);
        return out.join('\n').toStdString();
    }
    static QString semBrancos(const QString& t) { return withoutBlanks(t); }
    // Expected texts go through the same blank removal as the recorded ones, so the tables below
    // can be spaced for reading. Joining with line breaks makes a missing, extra or swapped call
    // show up as a difference.
    static std::string esperado(const QStringList& textos) {
        QStringList out;
        for (const QString& t : textos) out << semBrancos(t);
        return out.join('\n').toStdString();
    }
    // A file that cannot be opened gives an empty text, so a check that something is absent means
    // little until another check has found something in the same file.
    QString arquivo(const QString& nome) const {
        QFile f(QDir(pasta.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// One call and the texts it must send, in order; nome only labels a failure.
struct Caso {
    const char* nome;
    std::function<void()> chamada;
    QStringList textos;
};

// When nothing is raised a blank error comes back and the test is not failed here, so the caller
// has to compare the number, source or description to notice.
AppError erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e;
    }
    return {};
}

}  // namespace

// Each operation sends exactly these texts (the read-back and the read-first included).
TEST_F(Textos, TextosDasChamadas) {
    // The read with a null key returns the whole list. It follows each change or delete of an
    // option, and a code made only of blanks comes down to it too.
    const QString todasOpcoes = "KDW_Consultar_OpcaoMenu null";
    // The cases pin how blanks and special values are written. A quote is doubled (fr'm becomes
    // 'fr''m'), an option's empty version becomes 1 while "0" stays 0, and a missing superior
    // becomes NULL. The open-menu list "000000001,000000012," loses its last comma and is joined
    // by #, and an empty list becomes -1. Deleting an option reads it first in both cases: the
    // caller's stamp is used when given, otherwise the stored one.
    const Caso casos[] = {
        {"opcao incluir minima",
         [] { cneOpcaoMenu().Incluir({.sCodigo_Opcao_Menu = "12", .sDescricao_Acesso = "frmX", .sInd_Habilitado = "S",
                                          .sInd_Tipo_Cadastro = "L", .sNumero_Versao = "0", .sUsuario = "ana"}); },
         {"sp_CRM_OPCAO_MENU_inc 12, NULL, '', 'frmX', 'S', '', '', null, null, null, '', '', null, null, '', '', 'L', 0, '05/03/2024','ana'",
          "KDW_Consultar_OpcaoMenu 12"}},
        {"opcao incluir versao vazia",
         [] { cneOpcaoMenu().Incluir({.sCodigo_Opcao_Menu = "12", .sOpcao_Menu_Pai = "1", .sExplicacao_Menu = "Menu",
                                          .sDescricao_Acesso = "fr'm", .sInd_Habilitado = "S", .sSequencial_Opcao_Menu = "3"}); },
         {"sp_CRM_OPCAO_MENU_inc 12, 1, 'Menu', 'fr''m', 'S', '', '', 3, null, null, '', '', null, null, '', '', '',  1, '05/03/2024',''",
          "KDW_Consultar_OpcaoMenu 12"}},
        {"opcao alterar sem stamp",
         [] { cneOpcaoMenu().Alterar({.sCodigo_Opcao_Menu = "12", .sDescricao_Acesso = "frmX", .sInd_Habilitado = "N",
                                          .sInd_Tipo_Cadastro = " ", .sUsuario = "ana"}); },
         {"SP_CRM_OPCAO_MENU_A02 12, NULL, '', 'frmX', 'N', '', '', null, null, null, '', '', null, null, '', '', ' ',  1, '05/03/2024','ana','05/03/2024'",
          todasOpcoes}},
        {"opcao consultar branco", [] { cneOpcaoMenu().Consultar("  "); }, {todasOpcoes}},
        {"opcao excluir usa stamp do chamador",
         [] { cneOpcaoMenu().Excluir("12", "03/03/2024 10:11:12"); },
         {"KDW_Consultar_OpcaoMenu 12", "sp_CRM_Opcao_Menu_e02 12, '03/03/2024 10:11:12'", todasOpcoes}},
        {"opcao excluir sem stamp le o gravado",
         [] { cneOpcaoMenu().Excluir("12", ""); },
         {"KDW_Consultar_OpcaoMenu 12", "sp_CRM_Opcao_Menu_e02 12, '01/02/2024 08:00:00'", todasOpcoes}},
        {"opcao nivel", [] { cneOpcaoMenu().ConsultarNivel("3", "1,", "000000001,000000012,"); },
         {"KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL 1, 3, 000000001#000000012"}},
        {"opcao nivel lista vazia", [] { cneOpcaoMenu().ConsultarNivel("3", "1", ","); },
         {"KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL 1, 3, -1"}},
        {"perfil incluir", [] { cnePerfil().Incluir({.sCODIGO = " 5 ", .sDescricao = " Gestores ", .sUsuario = "ana"}); },
         {"sp_CRM_PERFIL_i02 '5','Gestores', NULL ,1, '05/03/2024', 'ana'", "KDW_Consulta_Perfil null"}},
        {"perfil incluir superior NULL e com brancos",
         [] { cnePerfil().Incluir({.sCODIGO = "5", .sDescricao = "G", .sUsuario = "ana", .sNivelSup = " 2 ", .sNumeroVersao = "3",
                                       .sDataInicioValidade = "01/01/2024"}); },
         {"sp_CRM_PERFIL_i02 '5','G',' 2 ',3,'01/01/2024', 'ana'", "KDW_Consulta_Perfil null"}},
        {"perfil alterar", [] { cnePerfil().Alterar({.sCODIGO = "5", .sDescricao = "G", .sUsuario = "ana", .sNivelSup = "NULL",
                                       .sDataHoraAltr = "02/03/2024 11:00:00"}); },
         {"KDW_Consulta_Perfil 5", "sp_CRM_PERFIL_a02 '5', 'G',NULL ,1, '05/03/2024','ana','02/03/2024 11:00:00'",
          "KDW_Consulta_Perfil 5"}},
        {"perfil excluir sem stamp", [] { cnePerfil().Excluir("5"); },
         {"KDW_Consulta_Perfil 5", "sp_CRM_PERFIL_e02 '5','01/02/2024 08:00:00'", "KDW_Consulta_Perfil null"}},
        {"concessao consultar do acesso", [] { cneOpcaoMenuPerfil().Consultar("", "3", "Zel"); },
         {"KDW_Consultar_Opcao_Menu_Perfil null,3,'Zel'"}},
        {"concessao consultar tudo", [] { cneOpcaoMenuPerfil().Consultar(); },
         {"KDW_Consultar_Opcao_Menu_Perfil null,null,null"}},
        {"concessao incluir", [] { cneOpcaoMenuPerfil().Incluir({.sCodigo_Opcao_Menu = "4300", .sCodigo_Perfil = "3", .sSistema = "Zel",
                                                .sNumero_Versao = "1", .sData_Inicio_Validade = "05/03/2024 09:30:00",
                                                .sUsuario = "ana"}); },
         {"sp_CRM_Opc_Mn_Per_i02 4300, 3, 1, '05/03/2024 09:30:00', 'Zel', 'ana'",
          "KDW_Consultar_Opcao_Menu_Perfil 4300,3,null"}},
        {"concessao alterar", [] { cneOpcaoMenuPerfil().Alterar({.sCodigo_Opcao_Menu = "4300", .sCodigo_Perfil = "3", .sSistema = "Zel",
                                                .sNumero_Versao = "1", .sData_Inicio_Validade = "x", .sDataHoraAltr = "s",
                                                .sUsuario = "ana"}); },
         {"sp_CRM_Opc_Mn_Per_a02 4300, 3, 1, 'x', 'ana','s', 'Zel'", "KDW_Consultar_Opcao_Menu_Perfil null,null,null"}},
        {"concessao manter existente", [] { cneOpcaoMenuPerfil().Manter({.sCodigo_Opcao_Menu = "4300", .sCodigo_Perfil = "3", .sSistema = "Zel"}); },
         {"KDW_Consultar_Opcao_Menu_Perfil 4300,3,'Zel'",
          "sp_CRM_Opc_Mn_Per_a02 4300, 3, 1.0, '', '','01/02/2024 08:00:00', 'Zel'",
          "KDW_Consultar_Opcao_Menu_Perfil null,null,null"}},
        {"concessao relacionamento", [] { cneOpcaoMenuPerfil().ConsultarRelacionamento("3"); },
         {"SP_CONSULTAR_OPCOES_PEFIL 3, NULL"}},
        {"menu alterar", [] { cneMenu().Alterar("4", "", "02/03/2024 11:00:00", "ana"); },
         {"sp_CRM_MENU_a02 4,'','ana','02/03/2024 11:00:00'", "KDW_Consultar_Menu null"}},
        {"usuario consultar", [] { cneUsuario().Consultar("ana", "12"); }, {"KDW_Consultar_Usuario 'ana',12"}},
        {"usuario excluir", [] { cneUsuario().Excluir("7", "x"); },
         {"sp_crm_usuario_e02 7, 1, 'x'", "KDW_Consultar_Usuario null,null"}},
        {"usuario incluir vazio",
         [] {
             // With only the code and digit filled in, the text shows what each blank field turns
             // into: bare NULL, quoted 'NULL' or ''. The code goes bare into the write but quoted
             // into the read-back.
             tRegistroUsuario r;
             r.sCodigo_Usuario = "7";
             r.sDigito_Verificador = "1";
             cneUsuario().Incluir(r, "ana");
         },
         {"sp_crm_usuario_i02 7, 1, 'NULL', NULL, NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL, NULL, '', NULL, "
          "'NULL', 'NULL', NULL, NULL, 'NULL', 'ana'",
          "KDW_Consultar_Usuario '7',null"}},
        {"usuario alterar vazio",
         [] {
             // The change takes one argument more than the include, the stamp; left blank, stamp
             // and user become the two 'NULL' that close the text. No read comes first to fetch
             // the stored stamp.
             tRegistroUsuario r;
             r.sCodigo_Usuario = "7";
             r.sDigito_Verificador = "1";
             cneUsuario().Alterar(r, "", "");
         },
         {"sp_crm_usuario_a02 7, 1, 'NULL', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '', "
          "NULL, 'NULL', 'NULL', NULL, NULL, 'NULL', 'NULL', 'NULL'",
          "KDW_Consultar_Usuario '7',null"}},
    };
    for (const auto& c : casos) {
        // Drops what the previous case sent, so each comparison covers one call alone.
        rec->clear();
        c.chamada();
        EXPECT_EQ(enviados(), esperado(c.textos)) << c.nome;
    }
}

// A failed check raises its number and source and sends nothing.
TEST_F(Textos, ChecagensRecusamSemEnviar) {
    // Both number and source are needed, since a number can be shared: 51002 is an option with a
    // superior but a blank explanation, and also a profile changed without a user.
    struct Recusa {
        std::function<void()> chamada;
        qint32 numero;
        const char* fonte;
    } casos[] = {
        {[] { cneOpcaoMenu().Incluir({.sCodigo_Opcao_Menu = " "}); }, 51000, "cneOpcaoMenu.Incluir"},
        {[] { cneOpcaoMenu().Incluir({.sCodigo_Opcao_Menu = "5", .sOpcao_Menu_Pai = "1", .sExplicacao_Menu = " "}); }, 51002, "cneOpcaoMenu.Incluir"},
        {[] { cneOpcaoMenu().Alterar({}); }, 51000, "cneOpcaoMenu.Incluir"},
        {[] { cneOpcaoMenu().Excluir("", ""); }, 51000, "neKDWSuporte.cneOpcaoMenu.Excluir"},
        {[] { cneOpcaoMenu().Manter({.sCodigo_Opcao_Menu = "7", .sOpcao_Menu_Pai = "7", .sExplicacao_Menu = "x"}); }, 51009, "neKDWSuporte.cneOpcaoMenu.Manter"},
        {[] { cnePerfil().Incluir({.sCODIGO = "1", .sUsuario = "ana"}); }, 51001, "cnePerfil.Incluir"},
        {[] { cnePerfil().Alterar({.sCODIGO = "1", .sDescricao = "d"}); }, 51002, "neKDWSuporte.cnePerfil.Alterar"},
        {[] { cnePerfil().Relacao_Entre_Perfis("", "1"); }, 51004, "cnePerfil.Relacao_Entre_Perfis"},
        {[] { cneOpcaoMenuPerfil().Manter({.sSistema = "Zel"}); }, 51050, "neKDWSuporte.cneOpcaoMenuPerfil.Manter"},
        {[] { cneOpcaoMenuPerfil().Manter({.sCodigo_Opcao_Menu = "1", .sCodigo_Perfil = " ", .sSistema = "Zel"}); }, 51051, "neKDWSuporte.cneOpcaoMenuPerfil.Manter"},
        {[] { cneUsuario().Alterar(tRegistroUsuario{}); }, 51100, "neKDWSuporte.cneUsuario"},
    };
    // An explanation is demanded only once a superior is named, which is why the minimal include
    // of the previous test passes without one. Option 7 placed under itself is refused with 51009
    // from its arguments alone, before any read.
    for (const auto& c : casos) {
        rec->clear();
        const AppError e = erroDe(c.chamada);
        EXPECT_EQ(e.number, c.numero) << c.fonte;
        EXPECT_EQ(e.source, c.fonte);
        // Template lookups are not counted by enviados, so an empty result means that no read or
        // write of the operation was sent.
        EXPECT_TRUE(enviados().empty()) << c.fonte;
    }
    const AppError e = erroDe([] { cneUsuario().Alterar(tRegistroUsuario{}); });
    EXPECT_EQ(e.description, "Codigo de usuário é de preenchimento obrigatório");
}

// A database failure reaches the caller unchanged after its error file, which never holds a password.
TEST_F(Textos, FalhaGravaArquivoSemSenha) {
    // Replaces the fixture's answer: template lookups still succeed, so the failure falls on the
    // operation's own call, after its text has been composed.
    rec->answer = [](const QString& t, const QList<QVariant>&) -> odbc::ExecResult {
        if (t.contains("CRM_TEMPLATES")) return {};
        throw odbc::DriverError({odbc::ProviderError{50000, "42000", "recusado"}});
    };
    tRegistroUsuario r;
    r.sCodigo_Usuario = "7";
    // The two passwords have values that appear nowhere else in the call, so finding either in the
    // file can only mean that it was written there.
    r.sSenha_Cripto = "qsu3456789:;";
    r.sSenha_Numerica = "4321";
    const AppError e = erroDe([&] { cneUsuario().Incluir(r, "ana"); });
    // The caller gets the layer's database error number together with the driver's own message.
    EXPECT_EQ(e.number, errnum::kDatabaseError);
    EXPECT_EQ(e.description, "recusado");
    const QString inc = arquivo("cdaUsuarioIncluir.err");
    // Shows first that the file exists and holds the failed call; without this the two absence
    // checks below would also pass on a missing file.
    EXPECT_TRUE(inc.contains("sp_crm_usuario_i02 7, "));
    EXPECT_FALSE(inc.contains("qsu3456789")) << inc.toStdString();
    EXPECT_FALSE(inc.contains("4321"));
    // The error itself is not looked at; only the file it leaves matters. The user's name must be
    // there and the password must not.
    erroDe([] { cneUsuario().Validar("ana", "segredo99"); });
    EXPECT_TRUE(arquivo("cdaUsuarioValidar.err").contains("'ana'"));
    EXPECT_FALSE(arquivo("cdaUsuarioValidar.err").contains("segredo99"));
    // Excluir reads the profile before deleting even when a stamp is given, and here that read
    // already fails. The file is therefore the query's, with the code 5 on a line of its own.
    erroDe([] { cnePerfil().Excluir("5", "x"); });
    EXPECT_TRUE(arquivo("cdaPerfilCons.txt").contains("\r\n5\r\n"));
}

// The open-menu list operations of a menu page.
TEST_F(Textos, ListaDeMenusAbertos) {
    // Codes are padded to nine digits and each is followed by a comma, so that 1 cannot match
    // inside 12. A new list starts with menu 1 open, and adding 12 appends it at the end.
    const QString l = cneOpcaoMenu::AddMenu("12", cneOpcaoMenu::InitMenu());
    EXPECT_EQ(l, "000000001,000000012,");
    // Adding a menu already open, or removing one that is not, gives the list back unchanged.
    EXPECT_EQ(cneOpcaoMenu::AddMenu("12", l), l);
    EXPECT_EQ(cneOpcaoMenu::DeleteMenu("1", l), "000000012,");
    EXPECT_EQ(cneOpcaoMenu::DeleteMenu("99", l), l);
    // SwitchMenu opens a closed menu and closes an open one, so switching 5 twice ends where it
    // began.
    EXPECT_EQ(cneOpcaoMenu::SwitchMenu("5", cneOpcaoMenu::SwitchMenu("5", l)), l);
    // An open menu switched twice is not restored to its place: 1 is first removed, leaving
    // "000000012,", and is then appended after 12.
    EXPECT_EQ(cneOpcaoMenu::SwitchMenu("1", cneOpcaoMenu::SwitchMenu("1", l)), "000000012,000000001,");
    EXPECT_EQ(cneMenu::InitMenu(), "000000001,");
}
