// The command-log inquiry and its detail: the search's text on each kind (the lock hint on SQL
// Server alone, two blanks before ORDER after a user, the option code bare), and on the
// stand-in the entries of a whole day, the status texts, the sort by a header, Limpar that
// leaves nothing to open, the detail's boxes (an entry without field values) and the report,
// none of it logged.
#include "support/ChaveDosTestes.h"
#include "VisoesNoBanco.h"
#include "management/frmConsLogComandos.h"
#include "data_access/Database.h"
#include "support/UsuariosRestritos.h"
#include "support/RecordingDriver.h"
#include "data_access/LogAtividade.h"
#include "data_access/LogMascara.h"
#include "data_access/SenhasOcultas.h"
#include "session/LogDoUsuario.h"

#include <QHeaderView>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using management::frmConsLogComandos;

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

class LogComandos : public VisoesNoBanco {
protected:
    std::unique_ptr<frmConsLogComandos> buscar(const QDate& de, const QDate& ate, const QString& usuario = {},
                                               QVariant tela = {}) {
        auto w = abrir<frmConsLogComandos>();
        if (!usuario.isEmpty()) escolher(*w, "dcUsuarios", usuario);
        escolher(*w, "dcTelas", tela);
        control<QDateEdit>(*w, "dtpInicial")->setDate(de);
        control<QDateEdit>(*w, "dtpFinal")->setDate(ate);
        click(*w, "cmdLocalizar");
        return w;
    }
    static QString painel(QWidget& w, int n) {
        return control<QStatusBar>(w, "StatusBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
};

}  // namespace

TEST(TextosLogComandos, BuscaERelatorio) {
    const QDate d(2024, 3, 1);
    EXPECT_EQ(management::sqlLogComandos(kSql, d, d, "OPERADOR", ""),
              "         SELECT LOG.*  FROM VW_LOG_COMANDOS LOG WITH (NOLOCK) WHERE  LOG.Data_Hora_Ativ  BETWEEN "
              "CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103)   AND "
              "UPPER(LOG.Codigo_Usuario) = UPPER('OPERADOR')  ORDER BY LOG.Data_Hora_Ativ");
    EXPECT_EQ(management::sqlLogComandos(kOra, d, d, "", "4629"),
              "         SELECT LOG.*  FROM VW_LOG_COMANDOS LOG WHERE  LOG.Data_Hora_Ativ  BETWEEN TO_DATE('01/03/2024 "
              "00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('01/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')   AND "
              "LOG.Cod_Opcao_Menu = 4629 ORDER BY LOG.Data_Hora_Ativ");
    EXPECT_EQ(management::selecaoLogComandos(kSql, d, d, "O'Neil", ""),
              "         SELECT *  FROM VW_LOG_COMANDOS  WHERE  Data_Hora_Ativ  BETWEEN CONVERT(DATETIME, '01/03/2024 "
              "00:00:00', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103)   AND UPPER(Codigo_Usuario) = UPPER('O''Neil') ");
    EXPECT_EQ(management::selecaoLogComandos(kOra, d, d, "Admin", ""),
              "         SELECT *  FROM VW_LOG_COMANDOS  WHERE  Data_Hora_Ativ  BETWEEN TO_DATE('01/03/2024 00:00:00', "
              "'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('01/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')   AND "
              "UPPER(Codigo_Usuario) = UPPER('Admin') ");
}

// A whole day, 23:59:59 included; the count in plain digits; no log row of the inquiry's search,
// even when a logged window was the active one before it (its activation takes the option to 0).
TEST_F(LogComandos, DiaInteiroEContagem) {
    globals::gbLogAtivo = true;
    globals::glOpcaoMenuAtual = valor("SELECT min(Cod_Opcao_Menu) FROM VW_LOG_COMANDOS").toInt();
    ASSERT_NE(globals::glOpcaoMenuAtual, 0);
    auto w = abrir<frmConsLogComandos>();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 0);
    const QString antes = valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE");
    escolher(*w, "dcUsuarios", "OPERADOR");
    control<QDateEdit>(*w, "dtpInicial")->setDate(QDate(2024, 3, 7));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 3, 7));
    click(*w, "cmdLocalizar");
    const int n = valor("SELECT count(*) FROM VW_LOG_COMANDOS WHERE Codigo_Usuario = 'OPERADOR' AND Data_Hora_Ativ::date = "
                        "'2024-03-07'").toInt();
    ASSERT_GT(n, 1);
    const odbc::Recordset rs = w->resultado();
    EXPECT_EQ(rs.recordCount(), n);
    EXPECT_EQ(rs.valueAt(n - 1, rs.indexOf("Data_Hora_Ativ")).toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59)));
    EXPECT_EQ(painel(*w, 1), "Total de Registros: " + QString::number(n));
    EXPECT_TRUE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE"), antes);
    EXPECT_EQ(globals::glOpcaoMenuAtual, 0);
}

// Nothing found: the message, the panel, Selecionar disabled.
TEST_F(LogComandos, NadaEncontrado) {
    auto w = buscar(QDate(2024, 3, 5), QDate(2024, 3, 4));
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_EQ(painel(*w, 1), "Nenhum registro encontrado!");
    EXPECT_FALSE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    // A double-click on the empty list says there is no entry to open.
    s->clear();
    QTest::mouseDClick(control<QTableView>(*w, "dgCons")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(s->texts(), QStringList{"Não há nenhum registro selecionado!"});
}

// A typed user that names nothing in the list is refused before the search and the report; the
// name of one in the list, typed in any case, filters as the chosen item does.
TEST_F(LogComandos, UsuarioDigitado) {
    auto w = abrir<frmConsLogComandos>();
    control<QDateEdit>(*w, "dtpInicial")->setDate(QDate(2024, 3, 7));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 3, 7));
    auto* c = control<QComboBox>(*w, "dcUsuarios");
    c->setEditText("NINGUEM");
    click(*w, "cmdLocalizar");
    click(*w, "cmdImprime");
    EXPECT_EQ(s->texts(), (QStringList{"Informe um usuário contido na lista!", "Informe um usuário contido na lista!"}));
    EXPECT_FALSE(w->resultado().isOpen());
    EXPECT_TRUE(documentos.isEmpty());
    s->clear();
    c->setEditText("operador");
    click(*w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const odbc::Recordset rs = w->resultado();
    EXPECT_EQ(QString::number(rs.recordCount()),
              valor("SELECT count(*) FROM VW_LOG_COMANDOS WHERE Codigo_Usuario = 'OPERADOR' AND Data_Hora_Ativ::date = "
                    "'2024-03-07'"));
    for (int i = 0; i < rs.recordCount(); ++i) EXPECT_EQ(rs.valueAt(i, rs.indexOf("Codigo_Usuario")).toString(), "OPERADOR");
}

// The user as the list names him ("Admin") finds his rows however they were written ("ADMIN"),
// in the list and in the report, as psql counts them without regard to case.
TEST_F(LogComandos, UsuarioEmQualquerCaixa) {
    const QString n = valor("SELECT count(*) FROM VW_LOG_COMANDOS WHERE upper(Codigo_Usuario) = 'ADMIN' AND "
                            "Data_Hora_Ativ::date BETWEEN '2024-03-01' AND '2024-06-30'");
    ASSERT_GT(n.toInt(), 0);
    ASSERT_EQ(valor("SELECT count(*) FROM VW_LOG_COMANDOS WHERE Codigo_Usuario = 'Admin' AND "
                    "Data_Hora_Ativ::date BETWEEN '2024-03-01' AND '2024-06-30'"), "0");
    auto w = buscar(QDate(2024, 3, 1), QDate(2024, 6, 30), "Admin");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(QString::number(w->resultado().recordCount()), n);
    EXPECT_EQ(painel(*w, 1), "Total de Registros: " + n);
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    EXPECT_EQ(operacao("formula", 1), "frmlUsuario = 'Admin'");
    EXPECT_TRUE(texto().contains("ADMIN")) << texto().toStdString();
    EXPECT_FALSE(texto().contains("OPERADOR")) << texto().toStdString();
}

// A header click or a double-click before a search does nothing; after one it sorts ascending by that column,
// and a second click keeps it ascending.
TEST_F(LogComandos, OrdenaPeloCabecalho) {
    auto w = abrir<frmConsLogComandos>();
    auto* h = control<QTableView>(*w, "dgCons")->horizontalHeader();
    h->sectionClicked(0);
    QTest::mouseDClick(control<QTableView>(*w, "dgCons")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    control<QDateEdit>(*w, "dtpInicial")->setDate(QDate(2024, 3, 1));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 3, 31));
    click(*w, "cmdLocalizar");
    h->sectionClicked(0);
    odbc::Recordset rs = w->resultado();
    const int c = rs.indexOf("Codigo_Usuario");
    for (int i = 1; i < rs.recordCount(); ++i) EXPECT_LE(rs.valueAt(i - 1, c).toString(), rs.valueAt(i, c).toString());
    h->sectionClicked(2);
    h->sectionClicked(2);
    const int d = rs.indexOf("Data_Hora_Ativ");
    for (int i = 1; i < rs.recordCount(); ++i) EXPECT_LE(rs.valueAt(i - 1, d).toDateTime(), rs.valueAt(i, d).toDateTime());
}

// Selecionar on an entry written without field values (a Null column): the general error box and
// no detail. On a whole entry it opens the detail: the date text, the values. After Limpar nothing
// can be opened.
TEST_F(LogComandos, DetalheELimpar) {
    auto w = buscar(QDate(2024, 3, 7), QDate(2024, 3, 7), "OPERADOR");
    odbc::Recordset rs = w->resultado();
    rs.moveLast();
    ASSERT_TRUE(rs.isNull("Valor_Campos"));
    click(*w, "cmdSelecionar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"))
        << s->last().text.toStdString();
    EXPECT_TRUE(s->modals().isEmpty());
    s->clear();
    rs.moveFirst();
    while (!rs.isEOF() && rs.isNull("Valor_Campos")) rs.moveNext();
    ASSERT_FALSE(rs.isEOF());
    const QString esperada = rs.value("Data_Hora_Ativ").toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    const QString valoresEsperados = rs.text("Valor_Campos");
    QString data, valores, usuario;
    s->onModal([&](QWidget& d) {
        data = control<QLineEdit>(d, "txtData")->text();
        usuario = control<QLineEdit>(d, "txtUsuario")->text();
        valores = control<QPlainTextEdit>(d, "txtValores")->toPlainText();
        click(d, "cmdSair");
    });
    click(*w, "cmdSelecionar");
    EXPECT_EQ(data, esperada);
    EXPECT_EQ(usuario, "OPERADOR");
    EXPECT_EQ(valores, valoresEsperados);
    EXPECT_FALSE(valores.isEmpty());
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    click(*w, "cmdLimpar");
    EXPECT_EQ(painel(*w, 1), "");
    EXPECT_FALSE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    EXPECT_EQ(control<QComboBox>(*w, "dcUsuarios")->currentIndex(), -1);
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicial")->date(), QDate(2024, 3, 7));
}

// The report through the real engine: no filters give "(SEM FILTRO)" twice; the screen goes by
// its description; no log row.
TEST_F(LogComandos, Relatorio) {
    globals::gbLogAtivo = true;
    const QString antes = valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE");
    auto w = buscar(QDate(2024, 3, 1), QDate(2024, 3, 31));
    click(*w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
    EXPECT_EQ(operacao("formula", 1), "frmlUsuario = '(SEM FILTRO)'");
    EXPECT_EQ(operacao("formula", 2), "frmlTelas = '(SEM FILTRO)'");
    EXPECT_TRUE(operacao("reportFileName").endsWith("REL_CR_LOG_ATIV_PG.rpt"));
    EXPECT_TRUE(texto().contains("OPERADOR")) << texto().toStdString();
    const QString tela = valor("SELECT min(Cod_Opcao_Menu) FROM VW_LOG_COMANDOS WHERE Data_Hora_Ativ::date = '2024-03-07'");
    escolher(*w, "dcTelas", tela);
    click(*w, "cmdImprime");
    EXPECT_EQ(operacao("formula", 2), "frmlTelas = '" + control<QComboBox>(*w, "dcTelas")->currentText() + "'");
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE"), antes);
}

// An entry is dated on the database's day, which the program lives on: with that day pinned away
// from the machine's, a search of today's log right after a logged call finds it.
TEST_F(LogComandos, HojeDoBancoEncontraOQueAcabouDeSerFeito) {
    db->exec("UPDATE zel_relogio SET hoje = date '2031-05-20'");
    Clock::pin(QDateTime(QDate(2031, 5, 20), QTime(10, 0)));
    globals::gbLogAtivo = true;
    globals::glOpcaoMenuAtual = 2801;
    globals::gsUsuario = "OPERADOR";
    globals::gsSistema = "Zel";
    database::run("CNC_CONS_FERIADO '25/12/2031'", database::Base::Dados, database::ChaveDosTestes::chave());
    globals::glOpcaoMenuAtual = 0;
    auto w = abrir<frmConsLogComandos>();
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicial")->date(), QDate(2031, 5, 20));
    EXPECT_EQ(control<QDateEdit>(*w, "dtpFinal")->date(), QDate(2031, 5, 20));
    click(*w, "cmdLocalizar");
    ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    const odbc::Recordset rs = w->resultado();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, rs.indexOf("Codigo_Usuario")).toString(), "OPERADOR");
    EXPECT_TRUE(rs.valueAt(0, rs.indexOf("Auditoria_Ativ")).toString().contains("25/12/2031"));
    EXPECT_EQ(rs.valueAt(0, rs.indexOf("Data_Hora_Ativ")).toDateTime().date(), QDate(2031, 5, 20));
}

// Anyone but Admin reads his own rows alone, in the list and in the print; a row of his written
// before the log kept only what he sees reads as one written now: a row of an administrator not
// his keeps no field, a list keeps his codes, a program's command line shows the program alone
// (in the detail and the print too).
// Admin reads every row as written.
TEST_F(LogComandos, SoAsLinhasDeleComoEleAsVe) {
    db->exec(usuarios_restritos::kSql);
    db->exec("INSERT INTO CNC_LOG_ATIVIDADE (Codigo_Usuario, Cod_Opcao_Menu, Auditoria_Ativ, Valor_Campos, Data_Hora_Ativ) "
             "VALUES ('RESTRITO', 2900, 'CNC_CONS_CONFIG_SEM_VERSAO 606, NULL', "
             "'Tipo_Config=606; Configuracao=EXPORTACAO TIPO 6; Valor_Config=01,02,03,04; ', '2030-01-07 10:00'), "
             "('RESTRITO', 2320, 'CNC_CONS_ATDOC X', 'Adm_Codigo_Admin=01; assoc_Tipo_documento=A; ', '2030-01-07 10:01'), "
             "('RESTRITO', 2330, 'SP_CNC_JANELA_EXPORTACAO_INC ''CONTABIL'', ''C:\\Bin\\KZ_ZEL08.EXE -u RESTRITO -p "
             "segredo1 -s Zel -l 01,02,03 -m 100,200'', 1', 'JEXP_ARGUMENTOS=KZ_ZEL08.EXE -u RESTRITO -p *** -l 01 -m 100; ', "
             "'2030-01-07 10:02'), "
             "('Admin', 2320, 'CNC_CONS_ADM 01', 'Adm_Codigo_Admin=01; Adm_Cnpj=11222333000181; ', '2030-01-07 10:03')");
    const struct {
        const char* usuario;
        QStringList campos;
    } casos[] = {
        {"RESTRITO", {"Tipo_Config=606; Configuracao=EXPORTACAO TIPO 6; Valor_Config=02; ", "", ""}},
        {"Admin",
         {"Tipo_Config=606; Configuracao=EXPORTACAO TIPO 6; Valor_Config=01,02,03,04; ",
          "Adm_Codigo_Admin=01; assoc_Tipo_documento=A; ", "JEXP_ARGUMENTOS=KZ_ZEL08.EXE; ",
          "Adm_Codigo_Admin=01; Adm_Cnpj=11222333000181; "}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        globals::gsUsuario = c.usuario;
        documentos.clear();
        auto w = buscar(QDate(2030, 1, 7), QDate(2030, 1, 7));
        const odbc::Recordset rs = w->resultado();
        QStringList campos, comandos;
        for (int i = 0; i < rs.recordCount(); ++i) {
            campos << rs.valueAt(i, rs.indexOf("Valor_Campos")).toString();
            comandos << rs.valueAt(i, rs.indexOf("Auditoria_Ativ")).toString();
        }
        EXPECT_EQ(campos, c.campos);
        // A program's command line: the program alone, in the grid, the detail and the print.
        const QString programa = "SP_CNC_JANELA_EXPORTACAO_INC 'CONTABIL', 'C:\\Bin\\KZ_ZEL08.EXE', 1";
        EXPECT_TRUE(comandos.contains(programa)) << comandos.join("|").toStdString();
        odbc::Recordset linha = rs;
        ASSERT_TRUE(linha.find("Cod_Opcao_Menu = 2330"));
        EXPECT_EQ(management::EntradaLog::daLinha(linha).comando, programa);
        click(*w, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join("|").toStdString();
        for (const char* fora : {"segredo1", "-l 01", "100,200", "-u RESTRITO"}) {
            EXPECT_FALSE(texto().contains(fora)) << fora;
            EXPECT_FALSE(comandos.join("|").contains(fora)) << fora;
        }
        EXPECT_TRUE(texto().contains("KZ_ZEL08.EXE"));
        EXPECT_EQ(texto().contains("CNC_CONS_ADM"), QString(c.usuario) == "Admin");
    }
}

// What the log keeps of each statement a user sends, as RESTRITO and as Admin alike: his writes
// whole; a password, a program's arguments and a value of another's row his write carries back
// masked; a read's answer as his rule sees it, a locked read's by its statement alone.
TEST_F(LogComandos, CadaComandoInteiroComSuasMascaras) {
    db->exec(usuarios_restritos::kSql);
    logusuario::instalar();
    globals::gbLogAtivo = true;
    globals::gsSistema = "Zel";
    const odbc::Recordset outro = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora"}, {{"01", "ALFA CARD"}});
    const odbc::Recordset dele = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora"}, {{"02", "BETA CARD"}});
    const struct Caso {
        QString comando;
        const odbc::Recordset* resposta;
        QString restrito, admin;   // the fields kept
        QString logado, logadoPeloAdmin;   // the text kept; the second, when Admin's differs
    } casos[] = {
        {"SP_CNC_CODIGO_ORIGEM_INC '02', 201, 1, '0020000201R201A', 'RESTRITO'", nullptr, "", "",
         "SP_CNC_CODIGO_ORIGEM_INC '02', 201, 1, '0020000201R201A', 'RESTRITO'"},
        {"SP_CNC_DADOS_CONTABEIS_EXC 'CC', '02', 105, '01/01/2024', '31/12/2024', 1", nullptr, "", "",
         "SP_CNC_DADOS_CONTABEIS_EXC 'CC', '02', 105, '01/01/2024', '31/12/2024', 1"},
        {"SP_CNC_CONFIG_ALT '606', 'EXPORTACAO TIPO 6', '01,03,02', 'RESTRITO', '01/01/2024 10:00:00'", nullptr, "", "",
         "SP_CNC_CONFIG_ALT '606', 'EXPORTACAO TIPO 6', '***,***,02', 'RESTRITO', '01/01/2024 10:00:00'",
         "SP_CNC_CONFIG_ALT '606', 'EXPORTACAO TIPO 6', '01,03,02', 'RESTRITO', '01/01/2024 10:00:00'"},
        {"SP_CNC_JANELA_EXPORTACAO_INC 'CONTABIL', 'KZ_ZEL08.EXE -u RESTRITO -p s3nha -s Zel -l 02 -m 105', 1", nullptr,
         "", "", "SP_CNC_JANELA_EXPORTACAO_INC 'CONTABIL', 'KZ_ZEL08.EXE', 1"},
        {"CNC_ATU_USUARIO NULL, NULL, NULL, 'c0d1f1cada', 0, 'RESTRITO'", nullptr, "", "",
         "CNC_ATU_USUARIO NULL, NULL, NULL, '***', 0, 'RESTRITO'"},
        {"CNC_CONS_ADMIN '01'", &outro, "", "Adm_Codigo_Admin=01; Adm_Nome_Administradora=ALFA CARD; ",
         "CNC_CONS_ADMIN '01'"},
        {"CNC_CONS_ADMIN '02'", &dele, "Adm_Codigo_Admin=02; Adm_Nome_Administradora=BETA CARD; ",
         "Adm_Codigo_Admin=02; Adm_Nome_Administradora=BETA CARD; ", "CNC_CONS_ADMIN '02'"},
        {"SELECT Adm_Codigo_Admin, Adm_Nome_Administradora FROM cnc_administradora WHERE Adm_Codigo_Admin = '02' FOR UPDATE",
         &dele, "", "Adm_Codigo_Admin=02; Adm_Nome_Administradora=BETA CARD; ",
         "SELECT Adm_Codigo_Admin, Adm_Nome_Administradora FROM cnc_administradora WHERE Adm_Codigo_Admin = '02' FOR UPDATE"},
    };
    for (const char* usuario : {"RESTRITO", "Admin"}) {
        globals::gsUsuario = usuario;
        for (const Caso& c : casos) {
            SCOPED_TRACE((QString(usuario) + ": " + c.comando).toStdString());
            db->exec("DELETE FROM CNC_LOG_ATIVIDADE");
            {
                // What the list's save masks for him: the codes not his; Admin's save, none.
                const OcultaNoLog outros(QList<QPair<QString, QString>>{
                    {"01,03,02", QString(usuario) == "Admin" ? "01,03,02" : "***,***,02"}});
                const OcultaSenhas senha({"c0d1f1cada"});
                sbGravaLogAtividade(usuario, 2900, c.comando, c.resposta);
            }
            EXPECT_EQ(valor("SELECT Auditoria_Ativ FROM CNC_LOG_ATIVIDADE"),
                      QString(usuario) == "Admin" && !c.logadoPeloAdmin.isEmpty() ? c.logadoPeloAdmin : c.logado);
            // The log keeps the fields' text trimmed.
            EXPECT_EQ(valor("SELECT coalesce(Valor_Campos, '') FROM CNC_LOG_ATIVIDADE"),
                      (QString(usuario) == "Admin" ? c.admin : c.restrito).trimmed());
        }
    }
}
