// The stand-in's dates and clock as a login meets them in psql, in a session of its own with
// whatever settings it chooses: the procedures read a date text by its format, and the moment the
// base stamps an activity-log row with is the server's, in the server's zone.
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Recordset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

class RelogioEDatas : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    static void SetUpTestSuite() { db = std::make_unique<TestDb::Fresh>(); }
    static void TearDownTestSuite() { db.reset(); }

    // A session of the login that reads dates month first, as psql would open it under a
    // default the login gave itself.
    static std::unique_ptr<odbc::Connection> mesPrimeiro(const QString& login) {
        auto c = std::make_unique<odbc::Connection>(database::ChaveDosTestes::conexao());
        c->open(db->connectionString(login));
        c->execute("SET DateStyle = 'ISO, MDY'");
        return c;
    }
    static QString valor(odbc::Connection& c, const QString& sql) { return c.execute(sql).valueAt(0, 0).toString(); }
};

}  // namespace

// 05/06/2024 is the 5th of June for every procedure, whatever the session's DateStyle: the last
// access the login writes, a forecast found by its key, a change stamp (the current one passes).
TEST_F(RelogioEDatas, DatasLidasPeloFormato) {
    auto acesso = mesPrimeiro("zel_acesso");
    for (const char* dia : {"05/06/2024", "30/06/2024"}) {
        SCOPED_TRACE(dia);
        acesso->execute(QString("SELECT CNC_ATU_USUARIO(NULL, '%1', NULL, NULL, NULL, 'CONSULTA')").arg(dia));
        EXPECT_EQ(valor(*acesso, "SELECT to_char(Usu_Data_Acesso, 'DD/MM/YYYY') FROM cnc_usuario WHERE Usu_Nome_Usuario = 'CONSULTA'"),
                  dia);
    }

    auto dados = mesPrimeiro("zel_dados");
    const odbc::Recordset f = dados->execute(
        "SELECT Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, to_char(PRec_Data_RO, 'DD/MM/YYYY') AS ro, "
        "       to_char(PRec_Data_Pag, 'DD/MM/YYYY') AS pag FROM VW_Previsao_Recebimento_GRID "
        " WHERE extract(day FROM PRec_Data_RO) < 12 AND extract(day FROM PRec_Data_Pag) < 12 "
        "   AND extract(day FROM PRec_Data_RO) <> extract(month FROM PRec_Data_RO) ORDER BY 1, 2, 3 LIMIT 1");
    ASSERT_EQ(f.recordCount(), 1) << "the demo has a forecast whose dates read both ways";
    EXPECT_GE(valor(*dados, QString("SELECT count(*) FROM CNC_CONS_PREC_GRID('%1', %2, '%3', '%4', '%5')")
                                .arg(f.text("Adm_Codigo_Admin"), f.text("Loj_Numero_Loja"), f.text("PRec_Numero_RO"),
                                     f.text("ro"), f.text("pag")))
                  .toInt(),
              1);

    const QString acquirer = valor(*dados, "SELECT min(Acq_Codigo_Acquirer) FROM cnc_acquirer");
    db->exec("UPDATE cnc_acquirer SET Data_Hora_Altr = '2024-06-05 10:11:12' WHERE Acq_Codigo_Acquirer = '" + acquirer + "'");
    EXPECT_NO_THROW(dados->execute("SELECT SP_CNC_ACQUIRER_ALT('" + acquirer + "', 'VAN RELÓGIO', 'Admin', '05/06/2024 10:11:12')"));
    EXPECT_EQ(valor(*dados, "SELECT Acq_Nome_Van FROM cnc_acquirer WHERE Acq_Codigo_Acquirer = '" + acquirer + "'"), "VAN RELÓGIO");
}

// A login writes an activity-log row only through its procedure, and from a session set fourteen
// hours ahead of the server the row still carries the server's time of day.
TEST_F(RelogioEDatas, LogComAHoraDoServidor) {
    odbc::Connection longe{database::ChaveDosTestes::conexao()};
    longe.open(db->connectionString("zel_dados"));
    longe.execute("SET TimeZone = 'Pacific/Kiritimati'");
    EXPECT_THROW(longe.execute("INSERT INTO cnc_log_atividade (Codigo_Usuario, Auditoria_Ativ, Data_Hora_Ativ) "
                               "VALUES ('Admin', 'de 2020', '2020-01-01')"),
                 odbc::DriverError);
    longe.execute("SELECT SP_LOG_ATIV_INC('Admin', '600035', 'relógio', '', '', '')");
    odbc::Connection aqui{database::ChaveDosTestes::conexao()};
    aqui.open(db->connectionString("zel_dados"));
    // Seconds between the row's time of day and the server's now, across midnight if need be.
    const int diferenca = valor(aqui, "SELECT least(d, 86400 - d)::int FROM (SELECT abs(extract(epoch FROM "
                                      "(Data_Hora_Ativ::time - (now() AT TIME ZONE current_setting('log_timezone'))::time))) AS d "
                                      "FROM cnc_log_atividade WHERE Auditoria_Ativ = 'relógio') x")
                              .toInt();
    EXPECT_LT(diferenca, 600);
    EXPECT_EQ(valor(aqui, "SELECT count(*) FROM cnc_log_atividade WHERE Auditoria_Ativ = 'de 2020'"), "0");
}

// A row of the activity log carries the moment it was written, not the moment its transaction
// began: a session that writes late in a long transaction does not date its row back.
TEST_F(RelogioEDatas, LogComOMomentoDaEscrita) {
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db->connectionString("zel_dados"));
    c.beginTrans();
    // Until the transaction is more than a second old (the stamp keeps whole seconds); a few
    // hundred tries at most.
    bool velha = false;
    for (int i = 0; i < 400 && !velha; ++i)
        velha = valor(c, "SELECT (clock_timestamp() - now() > interval '1200 milliseconds')::int FROM pg_sleep(0.05)") == "1";
    ASSERT_TRUE(velha);
    c.execute("SELECT SP_LOG_ATIV_INC('Admin', '600035', 'escrita tardia', '', '', '')");
    const int adiantado = valor(c, "SELECT extract(epoch FROM Data_Hora_Ativ - zel_agora())::int FROM cnc_log_atividade "
                                   "WHERE Auditoria_Ativ = 'escrita tardia'")
                              .toInt();
    c.commitTrans();
    EXPECT_GE(adiantado, 1);
}
