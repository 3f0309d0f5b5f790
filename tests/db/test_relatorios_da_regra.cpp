// The stand-in's report procedures keep the visibility rule themselves, as a login calls them in
// psql: an administrator or a store chosen narrows the user's own lists and never takes their
// place, so a choice he does not hold gives nothing, whatever the client sent.
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Recordset.h"
#include "support/TestDb.h"
#include "support/UsuariosRestritos.h"

#include <gtest/gtest.h>

namespace {

class RelatoriosDaRegra : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    static void SetUpTestSuite() {
        db = std::make_unique<TestDb::Fresh>();
        db->exec(usuarios_restritos::kSql);
    }
    static void TearDownTestSuite() { db.reset(); }
    static QString valor(const QString& sql) {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(db->connectionString("zel_dados"));
        return c.execute(sql).valueAt(0, 0).toString();
    }
};

}  // namespace

// The transactions of the synthetic report by product against psql over the user's
// administrators and his stores' hierarchies, the choice narrowing them.
TEST_F(RelatoriosDaRegra, EscolhaEstreitaAsListasDoUsuario) {
    struct Caso {
        const char* usuario;
        const char* admin;   // SQL literal
        const char* loja;
    } casos[] = {
        {"RESTRITO", "'01'", "NULL"}, {"RESTRITO", "NULL", "101"},  {"RESTRITO", "'02'", "NULL"},
        {"RESTRITO", "NULL", "105"},  {"SEMLOJA", "'01'", "NULL"},  {"SEMLOJA", "NULL", "101"},
        {"Admin", "'01'", "101"},     {"OPERADOR", "'02'", "201"},
    };
    const QString periodo = "date '2024-01-01', date '2024-06-30'";
    int algum = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.admin + " " + c.loja);
        const QString doRelatorio = valor(QString("SELECT coalesce(sum(Quantidade), 0) FROM REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO("
                                                  "%1, %2, NULL, %3, NULL, '-1', '1', '%4')")
                                              .arg(c.loja, c.admin, periodo, c.usuario));
        const QString dele = valor(QString(
            "SELECT count(*) FROM cnc_concil_transacao t "
            "WHERE t.Conc_Data_Transacao::date BETWEEN %3 "
            "AND (zel_administradoras_do_usuario('%4') IS NULL OR t.Adm_Codigo_Admin = ANY (zel_administradoras_do_usuario('%4'))) "
            "AND (zel_lojas_do_usuario('%4') IS NULL OR t.Loj_Numero_Loja = ANY (zel_lojas_do_usuario('%4'))) "
            "AND (%2::text IS NULL OR t.Adm_Codigo_Admin = %2) AND (%1::integer IS NULL OR t.Loj_Numero_Loja = %1)")
                                           .arg(c.loja, c.admin, QString(periodo).replace(", ", " AND "), c.usuario));
        EXPECT_EQ(doRelatorio, dele);
        algum += dele.toInt();
    }
    EXPECT_GT(algum, 0);
}
