// Each login of the stand-in writes only what the client writes through it: the data login
// never touches users, profiles, grants or passwords (so a statement that ran on it by mistake
// cannot raise anyone's rights), the access-control login never touches the reconciliation
// data, and the one login of a single base does both. Every statement is written to change no
// row, so the rights alone decide; the canary keeps its rows from the logins too.
#include "platform/odbc/Connection.h"
#include "platform/odbc/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

class Logins : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    static void SetUpTestSuite() { db = std::make_unique<TestDb::Fresh>(); }
    static void TearDownTestSuite() { db.reset(); }

    // "ok", or the SQLSTATE the server answered with.
    static QString tentar(const QString& login, const QString& sql) {
        odbc::Connection c;
        c.open(db->connectionString(login));
        c.beginTrans();
        QString r = QStringLiteral("ok");
        try {
            c.execute(sql);
        } catch (const odbc::DriverError& e) {
            r = e.errors.isEmpty() ? QStringLiteral("?") : e.errors.first().sqlState + QStringLiteral(" ") +
                                                                e.errors.first().description;
        }
        c.rollbackTrans();
        return r;
    }
};

// A statement per kind of write, and the reads each login's statements join.
TEST_F(Logins, CadaLoginSoEscreveOQueEDele) {
    const QString dados = "zel_dados", acesso = "zel_acesso", unica = "zel_unica";
    struct Caso {
        QString login;
        const char* sql;
        bool recusa;
    };
    const Caso casos[] = {
        // Users, profiles, grants and passwords: never through the data login.
        {dados, "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1 WHERE Usu_Nome_Usuario = 'OPERADOR' AND false", true},
        {dados, "INSERT INTO cnc_usuario_senhas SELECT * FROM cnc_usuario_senhas WHERE false", true},
        {dados, "DELETE FROM crm_perfil WHERE false", true},
        {dados, "INSERT INTO crm_opcao_menu_perfil SELECT * FROM crm_opcao_menu_perfil WHERE false", true},
        {dados, "UPDATE opcao_menu SET Ind_Habilitado = 'S' WHERE false", true},
        {dados, "INSERT INTO cnc_usuario_admin SELECT * FROM cnc_usuario_admin WHERE false", true},
        {dados, "INSERT INTO cnc_usuario_loja SELECT * FROM cnc_usuario_loja WHERE false", true},
        {dados, "SELECT * FROM CNC_ATU_USUARIO('S', NULL, NULL, NULL, 0, 'OPERADOR')", true},
        // ...which reads them, writes the reconciliation data and the registries.
        {dados, "SELECT count(*) FROM cnc_usuario u JOIN crm_perfil p ON p.Codigo = u.Perf_Codigo_Interno_Perfil "
                "JOIN crm_opcao_menu_perfil o ON o.Codigo_Perfil = p.Codigo JOIN cnc_usuario_admin a USING (Usu_Nome_Usuario)",
         false},
        {dados, "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE false", false},
        {dados, "DELETE FROM cnc_usuario_admin WHERE false", false},
        {dados, "UPDATE cnc_configuracao SET Valor_Config = Valor_Config WHERE false", false},
        // The reconciliation data: never through the access-control login.
        {acesso, "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE false", true},
        {acesso, "DELETE FROM cnc_concil_manual WHERE false", true},
        {acesso, "INSERT INTO cnc_recebimento SELECT * FROM cnc_recebimento WHERE false", true},
        {acesso, "UPDATE cnc_previsao_recebimento SET PRec_Conta_Corrente = '' WHERE false", true},
        {acesso, "DELETE FROM cnc_ajustes WHERE false", true},
        // ...which reads it and writes the access control.
        {acesso, "SELECT count(*) FROM cnc_concil_transacao", false},
        {acesso, "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1 WHERE false", false},
        {acesso, "INSERT INTO crm_opcao_menu_perfil SELECT * FROM crm_opcao_menu_perfil WHERE false", false},
        // One base: one login for both.
        {unica, "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1 WHERE false", false},
        {unica, "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE false", false},
        // The canary's rows stay for the test that reads them.
        {dados, "DELETE FROM zel_canario", true},
        {acesso, "TRUNCATE zel_canario", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.login + ": " + c.sql).toStdString());
        const QString r = tentar(c.login, c.sql);
        if (c.recusa) EXPECT_TRUE(r.startsWith("42501")) << r.toStdString();
        else EXPECT_EQ(r, "ok");
    }
}

// The canary leaves a row for whoever calls it, under that login.
TEST_F(Logins, OCanarioDeixaUmaLinha) {
    odbc::Connection c;
    c.open(db->connectionString("zel_acesso"));
    c.execute("SELECT zel_canario('teste')");
    const odbc::Recordset rs = c.execute("SELECT Login, Marca FROM zel_canario");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Login"), "zel_acesso");
    EXPECT_EQ(rs.text("Marca"), "teste");
}

}  // namespace
