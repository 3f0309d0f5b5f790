// The demo data and the stand-in's own helpers, checked on the loaded demo database through
// the real ODBC path. The invariants themselves live in db/checks/invariants.sql, one count of
// violating rows per statement, so that they can also be run by hand with psql.
#include "support/Checkout.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Connection.h"
#include "platform/odbc/Recordset.h"
#include "support/TestDb.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A check either counts its violating rows (SELECT count(*) AS rule …) or, after a
// "-- rule: name" line, lists them, so that a failure names the rows to mend.
struct Check {
    std::string name;
    QString sql;
    bool listsRows = false;
};

void PrintTo(const Check& c, std::ostream* os) { *os << c.name; }

std::vector<Check> loadChecks() {
    QFile file(pastaDoCheckout() + QStringLiteral("/db/checks/invariants.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{"invariants_file_missing", QString()}};
    static const QRegularExpression alias(R"(^SELECT\s+count\(\*\)\s+AS\s+(\w+))",
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rule(R"(^--\s*rule:\s*(\w+))");
    std::vector<Check> checks;
    QString statement;
    std::string ruleName;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().startsWith("--")) {
            if (const auto r = rule.match(line.trimmed()); r.hasMatch() && statement.trimmed().isEmpty())
                ruleName = r.captured(1).toStdString();
            continue;
        }
        statement += line + '\n';
        if (line.trimmed().endsWith(';')) {
            if (!ruleName.empty()) {
                checks.push_back({ruleName, statement, true});
            } else {
                const auto m = alias.match(statement.trimmed());
                checks.push_back({m.hasMatch() ? m.captured(1).toStdString() : "unnamed_check", statement});
            }
            statement.clear();
            ruleName.clear();
        }
    }
    return checks;
}

odbc::Connection& demo() {
    static odbc::Connection c{database::ChaveDosTestes::conexao()};
    if (!c.isOpen())
        c.open(TestDb::connectionString());
    return c;
}

qint64 scalar(const QString& sql) {
    auto rs = demo().execute(sql);
    EXPECT_FALSE(rs.isEOF()) << sql.toStdString();
    return rs.isEOF() ? -1 : rs.value(0).toLongLong();
}

class Invariant : public ::testing::TestWithParam<Check> {};

// Each rule the windows rely on (totals that add up, keys that resolve, flags that tell the
// truth) holds on the demo data: a broken generator or schema shows up here, not in a window.
TEST_P(Invariant, HasNoViolatingRows) {
    ASSERT_FALSE(GetParam().sql.isEmpty()) << "db/checks/invariants.sql not found";
    if (!GetParam().listsRows) {
        EXPECT_EQ(scalar(GetParam().sql), 0);
        return;
    }
    auto rs = demo().execute(GetParam().sql);
    QStringList offending;
    int rows = 0;
    for (; !rs.isEOF(); rs.moveNext(), ++rows) {
        if (rows >= 10)
            continue;
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << rs.value(i).toString();
        offending << cells.join(QStringLiteral(" | "));
    }
    EXPECT_EQ(rows, 0) << "first offending rows:\n" << offending.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Demo, Invariant, ::testing::ValuesIn(loadChecks()),
                         [](const auto& info) { return info.param.name; });

// Every filter value the inquiries offer finds rows, so each window can be tried on the demo.
TEST(DemoData, EveryFilteredStateHasRows) {
    const struct { const char* table; const char* column; std::vector<const char*> codes; } cases[] = {
        {"cnc_concil_transacao", "csint_conc_admin_mov_vendas", {"  ", "00", "CM", "DV", "DL", "EM", "SC", "CT", "TP", "CN"}},
        {"cnc_concil_transacao", "csint_conc_admin_mov_financ", {"  ", "00", "CM", "DV", "AC", "CA"}},
        {"cnc_concil_transacao", "csint_conc_admin_mov_banco", {"  ", "00", "CM", "DV"}},
        {"cnc_concil_transacao", "csint_conc_admin_evt_fut", {"  ", "CB", "CV", "DL", "EM", "CC"}},
        {"cnc_concil_transacao", "csint_conc_loja_tef", {"  ", "00", "CM", "DV"}},
        {"cnc_concil_transacao", "csint_status_tef", {"A", "R", "C", "D", "P", "X"}},
        {"cnc_concil_transacao", "csint_status_adm", {"C", "E"}},
        {"cnc_concil_transacao", "csint_tipo_plano", {"01", "02", "03", "04"}},
        {"cnc_concil_transacao", "csint_status_dv_valor", {"X"}},
        {"cnc_concil_transacao", "csint_status_dv_taxa", {"X"}},
        {"cnc_concil_transacao", "csint_status_dv_pag", {"X"}},
        {"cnc_concil_parcelas", "cparc_conc_admin_mov_banco", {"  ", "00", "CM", "DV"}},
        {"cnc_previsao_recebimento", "prec_conc_admin_mov_financ", {"  ", "00", "CM", "DV", "AC", "CA"}},
        {"cnc_previsao_recebimento", "prec_concil_bancaria", {"  ", "00", "CM", "DV"}},
        {"cnc_recebimento", "rec_concil_bancaria", {"  ", "00", "CM", "DV"}},
        {"cnc_ajustes", "aj_conc_admin_mov_financ", {"  ", "AP", "CB", "AC", "CV", "TA", "CM"}},
        {"cnc_ajustes", "ta_codigo", {"AL", "CB", "AP", "AR", "CN", "TX"}},
        {"cnc_concil_manual", "tcon_tipo_conciliacao", {"MV", "MF", "MB", "LT"}},
        {"cnc_concil_manual", "cman_status_dv", {"VL"}},
        {"cnc_recebiveis_proposta", "status_proposta", {"P", "A", "C", "E", "S", "D", "X"}},
    };
    for (const auto& c : cases)
        for (const char* code : c.codes)
            EXPECT_GT(scalar(QString("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(c.table, c.column, code)), 0)
                << c.table << "." << c.column << " = '" << code << "'";
    for (const int status : {0, 1, 3, 999})
        EXPECT_GT(scalar(QString("SELECT count(*) FROM cnc_arquivos_processados WHERE aproc_ind_status = %1").arg(status)), 0)
            << "file status " << status;
    EXPECT_GT(scalar("SELECT count(*) FROM cnc_arquivos_exportados WHERE aexp_usu_desfaz_flag IS NOT NULL"), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM cnc_ajustes_aux"), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM cnc_loja WHERE loj_ind_ativa = 'N'"), 0);
}

// The client tests a pending status as SQL Server pads it: RTRIM(col) = '  ' and '' = '  '
// must hold for a blank char(2), or every "pending" filter finds nothing.
TEST(StandIn, BlankStatusComparesAsPadded) {
    EXPECT_GT(scalar("SELECT count(*) FROM cnc_concil_transacao WHERE RTRIM(csint_conc_admin_mov_vendas) = '  '"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM cnc_concil_transacao WHERE RTRIM(csint_conc_admin_mov_vendas) = '  '"),
              scalar("SELECT count(*) FROM cnc_concil_transacao WHERE csint_conc_admin_mov_vendas = ''"));
    // Text columns keep PostgreSQL's own rtrim.
    EXPECT_EQ(scalar("SELECT count(*) FROM cnc_loja WHERE RTRIM(loj_nome_loja || '  ') = loj_nome_loja"),
              scalar("SELECT count(*) FROM cnc_loja"));
}

// Date rules are tried on fixed days: pinning "today" moves zel_hoje()/zel_agora(), and Null
// gives the real clock back; the demo itself is pinned at the end of its data. Only the
// server's administrator moves the day: no login of the client may.
TEST(StandIn, TodayCanBePinnedAndReleased) {
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(TestDb::superConnection());
    odbc::TransactionGuard tx(c);
    EXPECT_EQ(c.execute("SELECT zel_hoje()").value(0).toDate(), QDate(2024, 6, 30));
    c.execute("SELECT zel_fixar_hoje('2024-03-15')");
    EXPECT_EQ(c.execute("SELECT zel_hoje()").value(0).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(c.execute("SELECT zel_agora()::date").value(0).toDate(), QDate(2024, 3, 15));
    c.execute("SELECT zel_fixar_hoje(NULL)");
    EXPECT_EQ(c.execute("SELECT zel_hoje() = current_date").value(0).toBool(), true);
    tx.rollback();
}

}  // namespace
