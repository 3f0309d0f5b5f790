// The list export: exact bytes of the file, the file errors and what a failure leaves behind.
#include "support/ChaveDosTestes.h"
#include "support/UiScript.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/odbc/RecordsetModel.h"
#include "platform/ui/Hourglass.h"
#include "forms/ListExport.h"
#include "support/TestDb.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

using namespace odbc;
using ListExport::Column;
using ListExport::ValueFormat;

namespace {

// Four rows picked so that every column but Valor has a Null somewhere, with an inner quote, outer
// blanks, negatives and a very large amount among them. The tests below rely on the order of the
// rows as well as on the values, so a row added or moved changes their expected bytes.
Recordset amostra() {
    Recordset rs({{"Nome", adVarChar}, {"Valor", adDouble}, {"Data", adDBTimeStamp},
                  {"Qtd", adInteger}, {"Cartao", adVarChar}});
    // The card value has a blank at each end. Written raw it is only trimmed; under the Card
    // format the part from "=" on is dropped too, and 4111111111111111 keeps its first six and
    // last four digits: 411111******1111.
    rs.addRow({QStringLiteral("D'Ávila"), 1234.5, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 3,
               QStringLiteral(" 4111111111111111=2512 ")});
    // This date has a time of day, so the raw export writes "31/12/2024 23:05:09", while the dates
    // at midnight come out as the day alone. The Date format drops the time here too.
    rs.addRow({QStringLiteral("  com brancos  "), -0.5, QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9)),
               QVariant(), QStringLiteral("1234567890")});
    rs.addRow({QStringLiteral("aspas \"dentro\""), 0.1, QVariant(), -7, QVariant()});
    rs.addRow({QVariant(), 1e20, QDateTime(QDate(2001, 1, 2), QTime(0, 0)), 0, QStringLiteral("")});
    return rs;
}

// A file that cannot be opened gives a marker text, not empty bytes, so a missing file cannot be
// mistaken for an empty one in a comparison.
QByteArray ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// Latin-1 and Windows-1252 agree on the accented letters used here, but not on the codes 80 to 9F.
// An expected text with "€" or curly quotes cannot go through this helper; its bytes have to be
// written out.
QByteArray cp1252(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }

struct Escrita {
    const char* why;
    ListExport::Options options;
    QByteArray expected;
};

// Each test gets a temporary folder of its own, removed with its contents afterwards, so the list
// of entries starts empty and whatever is in it came from that test.
class ListExportFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("lista.txt")) const { return dir.filePath(name); }
    // Hidden files are listed as well, so a temporary file under a dotted name would show up.
    // Folders are not listed.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

}  // namespace

// The bytes the peers read: quoting without escapes, trimming, Null, raw and formatted values.
TEST_F(ListExportFile, WritesTheExactBytesOfEachOption) {
    ListExport::Options raw;
    ListExport::Options untrimmed;
    untrimmed.trimValues = false;
    // The list calls the field "Qtd" and the column asks for "qtd". The values 3, -7 and 0 are
    // still expected, so the lookup must ignore case.
    untrimmed.columns = {{"NOME", "Nome"}, {"QTD", "qtd"}};
    ListExport::Options formatted;
    // The last column has a function in place of a field name. Its row index counts from zero,
    // hence the 1 added to get "1" to "4".
    formatted.columns = {{"NOME", "Nome"},
                         {"VALOR", "Valor", ValueFormat::Money},
                         {"DATA", "Data", ValueFormat::Date},
                         {"CARTAO", "Cartao", ValueFormat::Card},
                         {"LINHA", [](const ListExport::Row& r) { return QVariant(r.index() + 1); }}};
    // Null and the empty string both come out as "", and the last row ends in a line break like
    // the others.
    const Escrita casos[] = {
        {"every field under its own name, as the workstation writes it", raw,
         cp1252("\"Nome\";\"Valor\";\"Data\";\"Qtd\";\"Cartao\"\r\n"
                "\"D'Ávila\";\"1234,5\";\"05/03/2024\";\"3\";\"4111111111111111=2512\"\r\n"
                "\"com brancos\";\"-0,5\";\"31/12/2024 23:05:09\";\"\";\"1234567890\"\r\n"
                "\"aspas \"dentro\"\";\"0,1\";\"\";\"-7\";\"\"\r\n"
                "\"\";\"1E+20\";\"02/01/2001\";\"0\";\"\"\r\n")},
        {"values kept with their blanks when the export asks for it", untrimmed,
         cp1252("\"NOME\";\"QTD\"\r\n\"D'Ávila\";\"3\"\r\n\"  com brancos  \";\"\"\r\n"
                "\"aspas \"dentro\"\";\"-7\"\r\n\"\";\"0\"\r\n")},
        {"amounts and dates formatted, card masked, a column computed per row", formatted,
         cp1252("\"NOME\";\"VALOR\";\"DATA\";\"CARTAO\";\"LINHA\"\r\n"
                "\"D'Ávila\";\"1.234,50\";\"05/03/2024\";\"411111******1111\";\"1\"\r\n"
                "\"com brancos\";\"-0,50\";\"31/12/2024\";\"1234567890\";\"2\"\r\n"
                "\"aspas \"dentro\"\";\"0,10\";\"\";\"\";\"3\"\r\n"
                "\"\";\"100.000.000.000.000.000.000,00\";\"02/01/2001\";\"\";\"4\"\r\n")},
    };
    for (const Escrita& c : casos) {
        SCOPED_TRACE(c.why);
        // The cases share one path, so from the second on this also checks that an export replaces
        // the earlier file in full.
        ListExport::writeFile(path(), amostra(), c.options);
        EXPECT_EQ(ler(path()), c.expected);
    }
}

// Windows-1252 is what the peers read: its own characters map, others become "?".
TEST_F(ListExportFile, WritesWindows1252) {
    Recordset rs({{"T", adVarWChar}});
    rs.addRow({QString::fromUtf8("ção€“ok”—日")});
    ListExport::writeFile(path(), rs, {});
    // ç and ã are E7 and E3, "€" is 80, the curly quotes are 93 and 94, the long dash is 97, and 日
    // becomes a single "?". A hex escape runs on through any hex digit, so a letter from a to f
    // right after one would need the literal split.
    EXPECT_EQ(ler(path()), QByteArray("\"T\"\r\n\"\xE7\xE3o\x80\x93ok\x94\x97?\"\r\n"));
}

// The export follows the grid's order and shows its texts, not the stored values.
TEST_F(ListExportFile, ColumnsOfAGridWriteWhatItShows) {
    Recordset rs = amostra();
    RecordsetModel model(rs);
    model.setColumns({{"Nome", "Nome do Cliente"}, {"Valor", "Valor", ColumnFormat::Money}});
    // Column 1 is Valor, counting from zero. Descending, the sample's rows come as 1e20, 1234.5,
    // 0.1, -0.5, that is the fourth, first, third and second.
    model.sort(1, Qt::DescendingOrder);
    ListExport::Options o;
    o.columns = ListExport::columnsOf(model);
    // The options carry only the columns and the call gets the recordset, not the model, yet the
    // rows are expected in the order the model was sorted into.
    ListExport::writeFile(path(), rs, o);
    EXPECT_EQ(ler(path()), cp1252("\"Nome do Cliente\";\"Valor\"\r\n"
                                  "\"\";\"100.000.000.000.000.000.000,00\"\r\n"
                                  "\"D'Ávila\";\"1.234,50\"\r\n"
                                  "\"aspas \"dentro\"\";\"0,10\"\r\n"
                                  "\"com brancos\";\"-0,50\"\r\n"));
}

// Each file error gives its own message, no success, and the earlier file stays whole.
TEST_F(ListExportFile, FileErrorsShowTheirMessageAndKeepTheEarlierFile) {
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    QDir(dir.path()).mkdir(QStringLiteral("pasta"));

    // flock ties the lock to this opening of the file, so it also conflicts with another opening
    // in the same process; that lets the test play the other program. The descriptor must stay
    // open until the cases have run, since closing it drops the lock.
    const int fd = ::open(QFile::encodeName(path()).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);   // another program holds the file

    struct Caso {
        const char* why;
        QString path;
        const char* text;
    } casos[] = {
        {"a file another program holds", path(), "Arquivo está sendo usado."},
        {"a folder where the file should be", dir.filePath(QStringLiteral("pasta")),
         "Erro de acesso ao diretório\\arquivo."},
        {"a folder that cannot be written", QStringLiteral("/proc/zel_lista.txt"),
         "Erro de acesso ao diretório\\arquivo."},
        {"a folder that does not exist", dir.filePath(QStringLiteral("nao/existe/lista.txt")),
         "Diretório\\arquivo não disponível."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        // A new script for each case keeps the count of one message to that case.
        UiScript script;
        // Any value but 0 would do: the export sets this global to 0 while it writes, as the next
        // test shows, so a missed restore would be noticed.
        globals::glOpcaoMenuAtual = 1234;
        EXPECT_FALSE(ListExport::exportList(c.path, amostra(), {}));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.last().text, QString::fromUtf8(c.text) + QStringLiteral("\r\rArquivo não foi gerado!"));
        EXPECT_EQ(script.last().icon, ui::vbExclamation);
        EXPECT_EQ(script.last().title, QStringLiteral("Atenção"));
        EXPECT_EQ(globals::glOpcaoMenuAtual, 1234);
        EXPECT_EQ(ui::Hourglass::depth(), 0);
    }
    ::close(fd);
    EXPECT_EQ(ler(path()), QByteArray("antigo"));
    // The folder "pasta" is still there but is not counted; a leftover temporary file would be.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("lista.txt")});
}

// A failure in the middle leaves no partial file and no temporary one beside it.
TEST_F(ListExportFile, AFailureMidwayLeavesNothingBehind) {
    UiScript script;
    globals::glOpcaoMenuAtual = 77;
    // Starts at neither 0 nor 77, so the 0 expected later can only have been read inside the
    // column's function.
    qint32 duranteEscrita = -1;
    ListExport::Options o;
    o.columns = {{"NOME", "Nome"},
                 {"X", [&](const ListExport::Row& r) {
                      duranteEscrita = globals::glOpcaoMenuAtual;
                      // Index 2 is the third row, so two rows have already been through when the
                      // error comes. The global is read before the throw, on each row.
                      if (r.index() == 2) throw AppError(94, "teste", "Invalid use of Null");
                      return QVariant(1);
                  }}};
    EXPECT_FALSE(ListExport::exportList(path(), amostra(), o));
    EXPECT_EQ(duranteEscrita, 0);
    EXPECT_EQ(globals::glOpcaoMenuAtual, 77);
    EXPECT_TRUE(entries().isEmpty());
    ASSERT_EQ(script.messages().size(), 1);
    // The message takes the number and the description from the error; its source, "teste", does
    // not appear.
    EXPECT_EQ(script.last().text, QStringLiteral("Ocorreu o seguinte erro ao exportar dados da consulta. "
                                                 "Exportação cancelada.\r\rErro (94): Invalid use of Null"));
    EXPECT_EQ(script.last().icon, ui::vbCritical);
}

// A field the list does not have stops the export before any file is made.
TEST_F(ListExportFile, AMissingFieldMakesNoFile) {
    ListExport::Options o;
    o.columns = {{"X", "NaoExiste"}};
    // writeFile lets the error reach its caller, where exportList turns it into a message and
    // returns false. Catching it here allows its number to be checked.
    try {
        ListExport::writeFile(path(), amostra(), o);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3265);
    }
    EXPECT_TRUE(entries().isEmpty());
}

// Long exports report their progress as they go, and end at the total.
TEST_F(ListExportFile, ReportsProgress) {
    Recordset rs({{"N", adInteger}});
    QVector<QVector<QVariant>> rows;
    // 10000 is two full blocks of 4096 and 1808 rows more, so the final report does not fall on a
    // block's end.
    for (int i = 0; i < 10000; ++i) rows.append(QVector<QVariant>{i});
    rs.appendRows(std::move(rows));
    QList<qint64> passos;
    ListExport::Options o;
    o.progress = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 10000);
        passos.append(done);
    };
    ListExport::writeFile(path(), rs, o);
    // Before the first row, every 4096 rows (and more often only when rows come slowly), at the end.
    ASSERT_GE(passos.size(), 4);
    EXPECT_EQ(passos.first(), 0);
    EXPECT_EQ(passos.last(), 10000);
    // Checks that these steps are present, not the exact list, because slow rows may add reports
    // between them.
    EXPECT_TRUE(passos.contains(4096) && passos.contains(8192));
    EXPECT_TRUE(std::is_sorted(passos.begin(), passos.end()));
}

// Success: the message, and the activity-log row with the code and "<what> p/ <path>".
TEST_F(ListExportFile, SuccessLogsTheExport) {
    TestDb::Fresh db;
    modDralo::reiniciarEstado();
    // The buffer holds the same name that gsSistema gets next, then the connection string, each
    // followed by "#".
    modDralo::gsBufferConfig = QStringLiteral("Zel#") + db.connectionString() + QStringLiteral("#");
    globals::gsSistema = QStringLiteral("Zel");
    globals::gsUsuario = QStringLiteral("Teste");
    globals::gbLogAtivo = true;
    cConexaoSQL conexao;
    globals::goConexaoSQL = &conexao;

    UiScript script;
    ListExport::Options o;
    o.logCode = 601003;
    o.what = QStringLiteral("Exportação de Teste");
    EXPECT_TRUE(ListExport::exportList(path(), amostra(), o));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Exportação concluída!")});
    EXPECT_EQ(script.last().title, QStringLiteral("Sucesso"));
    EXPECT_EQ(script.last().icon, ui::vbInformation);

    Recordset log = conexao.ExecutarQuerySQL(
        QStringLiteral("SELECT * FROM CNC_LOG_ATIVIDADE WHERE Cod_Opcao_Menu = 601003"), db.connectionString(), database::ChaveDosTestes::chave());
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text(QStringLiteral("Auditoria_Ativ")).trimmed(), QStringLiteral("Exportação de Teste p/ ") + path());

    // An export that asks for the row only with a complete file: a failure leaves none.
    o.logBeforeOpening = false;
    // The options still carry the log code and text, so a row written for this failed export would
    // raise the count to 2.
    EXPECT_FALSE(ListExport::exportList(dir.filePath(QStringLiteral("nao/existe.txt")), amostra(), o));
    log = conexao.ExecutarQuerySQL(QStringLiteral("SELECT * FROM CNC_LOG_ATIVIDADE WHERE Cod_Opcao_Menu = 601003"),
                                   db.connectionString(), database::ChaveDosTestes::chave());
    EXPECT_EQ(log.recordCount(), 1);

    // The connection is a local of this test, so the global must stop pointing to it before it is
    // destroyed.
    globals::goConexaoSQL = nullptr;
    globals::gbLogAtivo = false;
    modDralo::reiniciarEstado();
}
