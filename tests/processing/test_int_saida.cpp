// The output interfaces, offscreen against the stand-in: the local output files, the refusals
// of an empty, Null, missing or folder path, a real start of a small program that records the
// arguments it receives (each value with a blank and an apostrophe), and no password in any
// log or box after starts and failed starts.
#include "processing/frmIntSaida.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "forms/ResultGrid.h"
#include "shell/SessaoShell.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QTest>

namespace {

const QString kSenha = "s3nh'a secreta";

class IntSaida : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gsSenhaUsuario = kSenha;
    }
    static void escolher(frmIntSaida& w, const QString& saida) {
        ResultGrid* g = w.findChild<ResultGrid*>();
        const odbc::Recordset rs = g->recordset();
        for (int i = 0; i < g->rowCount(); ++i)
            if (rs.valueAt(i, rs.indexOf("ArqS_Nome_Exportacao")).toString() == saida) g->setCurrentRow(i);
    }
    void caminho(const QString& saida, const QString& valorSql) {
        // As Admin writes it: the base's stamp of the program then names him.
        db->exec("UPDATE cnc_arquivos_saida SET ArqS_Path_Executavel = " + valorSql +
                 ", Usuario_Altr = 'Admin' WHERE ArqS_Nome_Exportacao = '" + saida + "'");
    }
    static QString aspas(QString s) { return "'" + s.replace("'", "''") + "'"; }
    // Every file of the program folder and every activity-log row, as one text.
    QString tudoQueFicouGravado() {
        QString t;
        QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) t += QString::fromUtf8(f.readAll());
        }
        return t + valor("SELECT coalesce(string_agg(Auditoria_Ativ || Valor_Campos, '|'), '') FROM CNC_LOG_ATIVIDADE");
    }
};

}  // namespace

// The files run locally, with or without a path; the refusals start nothing.
TEST_F(IntSaida, ListaERecusas) {
    QTemporaryDir pastaPrograma;
    caminho("CONTABIL_NE", aspas(pastaPrograma.path()));
    caminho("CONTABIL", aspas(pastaPrograma.filePath("KZ_ZEL08.EXE")));
    caminho("SAP", "''");
    db->exec("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_F_Proc_Local, ArqS_Path_Executavel) "
             "VALUES ('NULO', 1, NULL), ('REMOTO', 0, '/bin/true')");
    frmIntSaida w;
    w.show();
    ResultGrid* g = w.findChild<ResultGrid*>();
    QStringList nomes;
    for (int i = 0; i < g->rowCount(); ++i) nomes << g->recordset().valueAt(i, 0).toString();
    EXPECT_EQ(nomes, (QStringList{"CONTABIL", "CONTABIL_NE", "NULO", "SAP"}));

    const QString invalido = "O Caminho do Arquivo Executável é inválido!\r\nVerifique sua configuração no cadastro de "
                             "Arquivos de Saida.";
    struct Caso { const char* saida; QString mensagem; } casos[] = {
        {"SAP", "Você deve selecionar uma exportação!"},   // empty
        {"NULO", "Você deve selecionar uma exportação!"},
        {"CONTABIL", invalido},                            // names no file
        {"CONTABIL_NE", invalido},                         // a folder is no program
    };
    for (const Caso& c : casos) {
        escolher(w, c.saida);
        s->clear();
        click(w, "cmdExecutar");
        ASSERT_EQ(s->messages().size(), 1) << c.saida;
        EXPECT_EQ(s->last().text, c.mensagem) << c.saida;
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        EXPECT_EQ(s->last().title, "");
        EXPECT_TRUE(s->starts().isEmpty());
    }
}

// Executar and a double-click start the program at once, the six arguments apart and whole;
// a start that fails shows the program and the reason, never the password, and no log, row
// or error file holds it.
TEST_F(IntSaida, InicioSemSenhaNosRegistros) {
    QTemporaryDir pastaPrograma;
    const QString programa = pastaPrograma.filePath("exporta dados.sh");
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    caminho("CONTABIL", aspas(programa));
    xdaSQL::gbStartLog = true;
    globals::gbLogAtivo = true;
    frmIntSaida w;
    w.show();
    globals::gsUsuario = "o per'ador";
    // A system of that name, so that the activity log has a base to be written on.
    gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\nZel Hml'2#" + db->connectionString("zel_dados") +
                       "\nVOZAZIVAV#" + db->connectionString("zel_acesso") + "\n");
    modDralo::carregarConfiguracao();
    globals::gsSistema = "Zel Hml'2";
    escolher(w, "CONTABIL");
    s->clear();
    click(w, "cmdExecutar");
    emit w.findChild<ResultGrid*>()->selectRequested();
    ASSERT_EQ(s->starts().size(), 2);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    for (const process::Request& r : s->starts()) {
        EXPECT_EQ(r.program, programa);
        EXPECT_EQ(r.arguments, (QStringList{"-u", "o per'ador", "-p", kSenha, "-s", "Zel Hml'2"}));
    }

    process::setStarter([](const process::Request&) { return process::Outcome{false, "Permission denied"}; });
    click(w, "cmdExecutar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"));
    EXPECT_TRUE(s->last().text.contains(programa));
    EXPECT_TRUE(s->last().text.contains("Permission denied"));
    EXPECT_FALSE(s->last().text.contains("s3nh"));
    xdaSQL::gbStartLog = false;
    globals::gsSistema = "Zel";
    const QString gravado = tudoQueFicouGravado();
    EXPECT_TRUE(gravado.contains("CNC_CONS_ARQS"));   // the command log was on
    EXPECT_FALSE(gravado.contains("s3nh"));
}

// A real start of a small program that records what it receives: the path holds a blank and an
// apostrophe, and each user, password and system arrives whole as one argument in its place,
// whatever it holds (blanks, apostrophes, a user name that carries options, a leading "-",
// double quotes and backslashes, a tab, what a shell would run).
TEST_F(IntSaida, ProgramaRecebeSeisArgumentosInteiros) {
    QTemporaryDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkpath("pasta d'Oeste"));
    const QString programa = raiz.filePath("pasta d'Oeste/grava argumentos d'ele.sh");
    const QString saida = raiz.filePath("recebidos.txt");
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + saida + ".tmp' && mv '" + saida + ".tmp' '" + saida + "'\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    caminho("CONTABIL", aspas(programa));
    frmIntSaida w;
    w.show();
    escolher(w, "CONTABIL");
    process::setStarter(process::startForReal);
    struct Caso { QString usuario, senha, sistema; } casos[] = {
        {"o per'ador", "a b'c; rm -rf x", "Zel Hml'2"},
        {"Z -l 201 -m 03", "-p", "-s"},
        {"\"Z\" -l 201", "a\"b\\\" c\\", "Zel\t-l 9"},
        {"-u", "$(touch x) `id`", " Zel "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        QFile::remove(saida);
        globals::gsUsuario = c.usuario;
        globals::gsSenhaUsuario = c.senha;
        globals::gsSistema = c.sistema;
        s->clear();
        click(w, "cmdExecutar");
        EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
        // The program writes its file once it has run (a minute at most on a loaded machine).
        QDeadlineTimer prazo(60000);
        while (!QFile::exists(saida) && !prazo.hasExpired()) QTest::qWait(20);
        ASSERT_TRUE(QFile::exists(saida)) << "the program did not run";
        QFile r(saida);
        ASSERT_TRUE(r.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(r.readAll()).split('\n', Qt::SkipEmptyParts),
                  (QStringList{"6", "-u", c.usuario, "-p", c.senha, "-s", c.sistema}));
    }
}

// The program started is the one the base holds when Executar is pressed, and only as "Admin"
// last wrote it: a path another user's write or an unsigned one left starts nothing until Admin
// saves it again (Admin told to do so himself); the path the list read before the change is never
// started.
TEST_F(IntSaida, SoOCaminhoQueOAdminGravou) {
    QTemporaryDir pastaPrograma;
    const QString lido = pastaPrograma.filePath("lido.sh"), atual = pastaPrograma.filePath("atual.sh");
    for (const QString& p : {lido, atual}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    caminho("CONTABIL", aspas(lido));
    frmIntSaida w;
    w.show();
    escolher(w, "CONTABIL");
    struct Caso { QString programa; const char* usuario; QString iniciado; } casos[] = {
        {atual, "'RESTRITO'", ""}, {atual, "NULL", ""}, {atual, "' admın'", ""}, {atual, "'admin'", atual}, {lido, "'ADMIN'", lido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        db->exec("UPDATE cnc_arquivos_saida SET ArqS_Path_Executavel = " + aspas(c.programa) + ", Usuario_Altr = " +
                 c.usuario + " WHERE ArqS_Nome_Exportacao = 'CONTABIL'");
        s->clear();
        click(w, "cmdExecutar");
        if (c.iniciado.isEmpty()) {
            EXPECT_TRUE(s->starts().isEmpty());
            EXPECT_EQ(s->texts(), QStringList{frmIntSaida::kNaoDoAdminParaOAdmin});
        } else {
            ASSERT_EQ(s->starts().size(), 1);
            EXPECT_EQ(s->starts().first().program, c.iniciado);
            EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
        }
    }
}
