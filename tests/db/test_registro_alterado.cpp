// The stand-in's refusal of a stale save: every registry names its record with the article,
// and the sentence agrees with it ("A Administradora foi alterada", "O Produto foi alterado").
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Recordset.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

odbc::Connection& demo() {
    static odbc::Connection c{database::ChaveDosTestes::conexao()};
    if (!c.isOpen()) c.open(TestDb::connectionString());
    return c;
}

// The refusal the stamp check gives for a record named 'oque': the row gone when 'atual' is
// Null, else changed since it was read.
QString recusa(const QString& oque, bool atual) {
    try {
        demo().execute(QString("SELECT cnc_cad_confere_stamp(%1, '2000-01-01 00:00:00', '%2')")
                           .arg(atual ? "timestamp '2024-06-30 10:00:00'" : "NULL::timestamp", oque));
    } catch (const odbc::DriverError& e) {
        return e.errors.isEmpty() ? QStringLiteral("?") : e.errors.first().description;
    }
    return QStringLiteral("<aceito>");
}

// The names the stand-in's procedures give the stamp check, read from their own source.
QStringList nomesDosRegistros() {
    static const QRegularExpression chamada(R"(cnc_cad_confere_stamp\s*\((?:[^;]*?)'([^']*)'\s*\)\s*;)",
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    odbc::Recordset rs = demo().execute(
        "SELECT prosrc FROM pg_proc WHERE prosrc ILIKE '%cnc_cad_confere_stamp(%' AND proname <> 'cnc_cad_confere_stamp'");
    for (; !rs.isEOF(); rs.moveNext())
        for (auto it = chamada.globalMatch(rs.value(0).toString()); it.hasNext();) r << it.next().captured(1);
    r.removeDuplicates();
    r.sort();
    return r;
}

}  // namespace

TEST(RegistroAlterado, AFraseConcordaComOGeneroDoRegistro) {
    const struct {
        QString oque;
        bool atual;
        QString frase;
    } casos[] = {
        {"A Administradora", true, "A Administradora foi alterada por outro usuário desde a consulta. Consulte-a novamente."},
        {"A Administradora", false, "Administradora não encontrada. Pode ter sido excluída por outro usuário."},
        {"O Produto", true, "O Produto foi alterado por outro usuário desde a consulta. Consulte-o novamente."},
        {"O Produto", false, "Produto não encontrado. Pode ter sido excluído por outro usuário."},
        {"O Feriado", false, "Feriado não encontrado. Pode ter sido excluído por outro usuário."},
        {"O cadastro da Loja", false, "Cadastro da Loja não encontrado. Pode ter sido excluído por outro usuário."},
    };
    for (const auto& c : casos) EXPECT_EQ(recusa(c.oque, c.atual), c.frase) << c.oque.toStdString();
}

// Every registry that checks the stamp names its record with an article, so that its sentence
// can agree with it; a feminine record reads feminine whatever registry it is.
TEST(RegistroAlterado, CadaRegistroDizOSeuGenero) {
    const QStringList nomes = nomesDosRegistros();
    ASSERT_GT(nomes.size(), 10) << nomes.join(" | ").toStdString();
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(nome.startsWith("O ") || nome.startsWith("A ")) << "sem artigo";
        const bool feminino = nome.startsWith("A ");
        EXPECT_EQ(recusa(nome, true), nome + (feminino ? " foi alterada" : " foi alterado") +
                                          " por outro usuário desde a consulta. Consulte-" + (feminino ? "a" : "o") +
                                          " novamente.");
    }
}
