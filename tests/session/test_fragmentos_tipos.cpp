// Every fragment of the dialect's table, as each kind of base receives it, through the check every
// send makes before a text leaves the program: no name of a kind's own language may be taken for an
// object the ownership declaration does not know. The templates the stand-in keeps go through the
// same check, their placeholders filled as a call fills them.
#include "data_access/FuncSQL.h"
#include "data_access/StatementTemplates.h"
#include "platform/core/AppError.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "session/Donos.h"
#include "session/Envio.h"
#include "support/ChaveDosTestes.h"
#include "support/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace FuncSQL;

namespace {

const char* const kTipos[][2] = {
    {"SQL Server", "Provider=SQLOLEDB;Data Source=s;Initial Catalog=zel;User ID=u;Password=p;"},
    {"Oracle", "Provider=OraOLEDB.Oracle;Data Source=s;User ID=u;Password=p;"},
    {"PostgreSQL", "Provider=PostgreSQL;Data Source=s;Initial Catalog=zel;User ID=u;Password=p;"},
};

// Each fragment in the place a statement gives it, as a window writes it.
QList<QPair<QString, QString>> fragmentos(const QString& c) {
    const QDate dia(2024, 6, 30);
    const QString col = QStringLiteral("f.Fer_Data");
    const QString de = QStringLiteral(" FROM cnc_feriado_bancario f");
    QList<QPair<QString, QString>> r = {
        {"fnSQLCompararData", "SELECT 1" + de + " WHERE " + fnSQLCompararData(c, col, QDateTime(dia, QTime(10, 5)), ">=", true)},
        {"fnSQLCompararData (dia)", "SELECT 1" + de + " WHERE " + fnSQLCompararData(c, col, dia, "<", false)},
        {"fnSQLConverterTexto", "SELECT" + fnSQLConverterTexto(c, col) + de},
        {"fnSQLDataTexto", "SELECT" + fnSQLDataTexto(c, col, true) + "," + fnSQLDataTexto(c, col, false) + de},
        {"fnSQLTruncarData", "SELECT" + fnSQLTruncarData(c, col) + de},
        {"fnSQLPeriodo", "SELECT 1" + de + " WHERE " + fnSQLPeriodo(c, col, dia, dia, true) + " AND 1 = 1"},
        {"fnSQLEntre", "SELECT 1" + de + " WHERE " + fnSQLEntre(c, "f.Fer_Descricao", "A", "B")},
        {"fnSQLNulo", "SELECT " + fnSQLNulo(c, "f.Fer_Descricao", "''") + de},
        {"fnSQLNuloStatus", "SELECT " + fnSQLNuloStatus(c, "f.Fer_Descricao") + de},
        {"fnSQLIgualAparado", "SELECT 1" + de + " WHERE f.Fer_Descricao" + fnSQLIgualAparado(c, " ")},
        {"fnSQLStatus", "SELECT 1" + de + " WHERE " + fnSQLStatus(c, "f.Fer_Descricao", "  ", LeituraStatus::NuloStatus).texto() +
                            " AND " + fnSQLStatus(c, "f.Fer_Descricao", "CO", LeituraStatus::Aparada).texto()},
        {"fnSQLData", "SELECT 1" + de + " WHERE " + col + " = " + fnSQLData(fnTipoBanco(c), dia)},
        {"fnSQLDiaTexto", "SELECT 1" + de + " WHERE " + col + " = " + fnSQLDiaTexto(c, dia)},
        {"fnSQLCollate", "SELECT 1" + de + " WHERE f.Fer_Descricao = 'x'" + fnSQLCollate(c)},
        {"fnSQLDireita", "SELECT " + fnSQLDireita(c, "f.Fer_Descricao", 2) + de},
        {"fnSQLEsquema", "SELECT " + fnSQLEsquema(c, "FN_VALORVALIDO(1, 2)") + de},
        {"fnSQLNoLock", "SELECT 1 FROM cnc_feriado_bancario f" + fnSQLNoLock(c) + "WHERE 1 = 1"},
        {"fnSQLLeituraBloqueada", fnSQLLeituraBloqueada(c, "Fer_Data", "cnc_feriado_bancario", "WHERE Fer_Data IS NULL")},
        {"fnSQLTravaTabela", fnSQLTravaTabela(c, "cnc_feriado_bancario")},
        {"fnSQLMesmoUsuario", "SELECT 1 FROM cnc_usuario u WHERE " + fnSQLMesmoUsuario("u.Usu_Nome_Usuario", "D'X")},
        {"fnSQLConcatenar", "SELECT f.Fer_Descricao" + fnSQLConcatenar(c) + "'x'" + de},
        {"fnSQLMes e fnSQLAno", "SELECT" + fnSQLMes(c, col) + "," + fnSQLAno(c, col) + de},
        {"fnSQLBitAnd", "SELECT 1" + de + " WHERE " + fnSQLBitAnd(c, "f.Fer_Flag", fnMascaraExportador("3"), true) + " AND " +
                            fnSQLBitAnd(c, "f.Fer_Flag", fnMascaraExportador("62"), false)},
        {"fnSQLDiaSemana", "SELECT " + fnSQLDiaSemana(c, col) + de},
        {"fnSQLNumeroFinal", "SELECT 1" + de + " WHERE 1 = " + fnSQLNumeroFinal(c, "1") + "AND 2 = 2"},
    };
    // TOP and ROWNUM stand where the kind puts them.
    const QString top = fnSQLTop(c, 1);
    r << QPair<QString, QString>{"fnSQLTop", fnTipoBanco(c) == kSqlServer ? "SELECT" + top + " 1" + de
                                             : fnTipoBanco(c) == kOracle  ? "SELECT 1" + de + " WHERE" + top
                                                                          : "SELECT 1" + de + top};
    return r;
}

}  // namespace

// Each fragment under each kind goes through the send's check: no name it writes is unknown.
TEST(FragmentosPorTipo, PassamPelaConferenciaDoEnvio) {
    for (const auto& tipo : kTipos) {
        for (const auto& [nome, texto] : fragmentos(QString::fromLatin1(tipo[1]))) {
            SCOPED_TRACE(QString("%1, %2: %3").arg(tipo[0], nome, texto).toStdString());
            EXPECT_EQ(donos::desconhecidos(texto), QStringList());
            EXPECT_NO_THROW(database::Envio::daEmpresa("the dialect's fragments over the calendar", texto));
        }
    }
}

// The templates the stand-in keeps, filled as a call fills them, go through the same check.
TEST(FragmentosPorTipo, ModelosPassamPelaConferenciaDoEnvio) {
    auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
    driver->open(TestDb::superConnection(), 30);
    const odbc::Recordset rs = driver->execute("SELECT alias, nome_fisico FROM crm_templates ORDER BY alias").recordset;
    driver->close();
    ASSERT_GT(rs.recordCount(), 0);
    const QStringList valores = {"'01'", "105", "IN(1, 2)", "'x'", "0", "1", "2", "3"};
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QString modelo = rs.valueAt(i, 1).toString();
        const QString texto = StatementTemplates::fnSubstituirParametros(modelo, &valores);
        SCOPED_TRACE((rs.valueAt(i, 0).toString() + ": " + texto).toStdString());
        EXPECT_EQ(donos::desconhecidos(texto), QStringList());
    }
}
