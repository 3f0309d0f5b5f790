// The declaration of who owns a row, held against the stand-in's catalogue, and the send of rows
// of nobody's refused over an owned table or call.
#include "session/Donos.h"
#include "support/ChaveDosTestes.h"
#include "session/Envio.h"
#include "platform/core/AppError.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "support/TestDb.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every table and view of the stand-in with its columns, lower case.
QMap<QString, QStringList> catalogo() {
    auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
    driver->open(TestDb::superConnection(), 30);
    odbc::Recordset rs =
        driver
            ->execute("SELECT c.relname, string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_class c "
                      "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' "
                      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                      "WHERE c.relkind IN ('r', 'v') GROUP BY c.relname")
            .recordset;
    driver->close();
    QMap<QString, QStringList> r;
    for (int i = 0; i < rs.recordCount(); ++i) r.insert(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString().split(','));
    return r;
}

}  // namespace

// Every table or view that holds an administrator, a store, an origin, a received file or an
// exported file's number is declared (as owned, or as the company's with its reason); every
// declared table and column is there.
TEST(Donos, DeclaracaoEOCatalogo) {
    const QMap<QString, QStringList> c = catalogo();
    ASSERT_FALSE(c.isEmpty());
    static const QRegularExpression dono(
        "^(adm_cod_admin|adm_codigo_admin|loj_numero_loja.*|numero_loja|or_codigo|aux_origem|aux_loja|arqr_id_arquivo_recebido|"
        "aexp_sequencial)$");
    for (auto it = c.cbegin(); it != c.cend(); ++it) {
        bool temDono = false;
        for (const QString& col : *it) temDono = temDono || dono.match(col).hasMatch();
        if (temDono) {
            EXPECT_NE(donos::de(it.key()), nullptr) << it.key().toStdString() << " holds an owner and is not declared";
        }
    }
    for (const donos::Declaracao& d : donos::todas()) {
        ASSERT_TRUE(c.contains(d.tabela)) << d.tabela.toStdString() << " is declared and is not in the base";
        QStringList colunas = d.administradoras + d.lojas;
        if (!d.lista.isEmpty()) colunas << d.lista;
        if (!d.argumentos.isEmpty()) colunas << d.argumentos;
        for (const donos::Pela& p : d.pela) {
            colunas += p.nossas;
            ASSERT_TRUE(c.contains(p.tabela)) << p.tabela.toStdString();
            for (const QString& x : p.deles) EXPECT_TRUE(c.value(p.tabela).contains(x)) << p.tabela.toStdString() << "." << x.toStdString();
            EXPECT_NE(donos::de(p.tabela), nullptr) << p.tabela.toStdString() << " owns rows and is not declared";
        }
        for (const QString& x : colunas) EXPECT_TRUE(c.value(d.tabela).contains(x)) << d.tabela.toStdString() << "." << x.toStdString();
        EXPECT_TRUE(d.temDono() || !d.daEmpresa.trimmed().isEmpty());
    }
    for (const auto& ch : donos::chamadas()) EXPECT_NE(donos::de(ch.second), nullptr) << ch.first.toStdString();
}

// A text of rows of nobody's that names an owned table, view or call is refused, in any letter
// case and whatever surrounds it; one over rows of nobody's, naming a longer word, or holding the
// name only inside a quoted value, goes.
TEST(Donos, SemLojaRecusaOQueTemDono) {
    for (const char* t : {"DELETE FROM CNC_FILA_PROCESSAMENTO", "SELECT * FROM vw_concil_grid WHERE 1=1",
                          "sp_fila_troca_prioridade 1, 2, 3", "CNC_ARQUIVO_RECEBIDO NULL", "SELECT x FROM \"cnc_ajustes\"",
                          "SP_CNC_DESFAZ_FLAG_EXP 'CONTABIL', 1, 'u'"})
        EXPECT_THROW(database::Envio::semLoja(t), AppError) << t;
    for (const char* t : {"CNC_CONS_FERIADO NULL", "SELECT * FROM cnc_arquivos_saida", "SELECT * FROM cnc_concil_transacao_x",
                          "CNC_CONS_ARQS NULL, NULL, NULL", "CNC_CONS_JUST 'cnc_ajustes', 'it''s cnc_loja'"})
        EXPECT_NO_THROW(database::Envio::semLoja(t)) << t;
}

// The condition over a table owned through an origin asks the origin's administrator, and keeps
// the company's origins (no administrator); Admin's restricts nothing; a list column is refused.
TEST(Donos, ClausulaPelaOrigem) {
    const visibilidade::Regra dele = visibilidade::Regra::deListas(
        [] { return visibilidade::Administradoras::estes({"02"}); }, [] { return visibilidade::Lojas::estes({105}); });
    EXPECT_EQ(donos::clausula(dele, "CNC_FILA_PROCESSAMENTO", "f"),
              "EXISTS (SELECT 1 FROM cnc_origem_arquivo dono1 WHERE dono1.or_codigo = f.or_codigo AND "
              "(dono1.adm_codigo_admin IS NULL OR dono1.adm_codigo_admin IN ('02')))");
    EXPECT_EQ(donos::clausula(visibilidade::Regra::todas(), "CNC_FILA_PROCESSAMENTO", "f"), "");
    EXPECT_EQ(donos::clausula(visibilidade::Regra(), "cnc_ajustes", "a"), "1 = 0");
    EXPECT_THROW(donos::clausula(dele, "cnc_configuracao", "c"), AppError);
    EXPECT_THROW(donos::clausula(dele, "cnc_feriado_bancario", "c"), AppError);
}
