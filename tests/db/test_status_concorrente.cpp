// Two workstations reconciling one sale at the same moment, each on its own session: whatever
// order their status procedures run in, the sale ends with the status of the newest
// reconciliation of each dimension.
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Recordset.h"
#include "support/TestDb.h"

#include <QDateTime>
#include <barrier>
#include <gtest/gtest.h>
#include <thread>

namespace {

class StatusConcorrente : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    static inline QString nsu, admin, data;

    static void SetUpTestSuite() {
        db = std::make_unique<TestDb::Fresh>();
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(db->connectionString());
        const odbc::Recordset rs = c.execute(
            "SELECT conc_nsu_admin, Adm_Codigo_Admin, to_char(Conc_Data_Transacao, 'YYYY-MM-DD HH24:MI:SS') AS d "
            "FROM cnc_concil_transacao WHERE conc_nsu_admin > 0 ORDER BY 1 LIMIT 1");
        nsu = rs.text("conc_nsu_admin");
        admin = rs.text("Adm_Codigo_Admin");
        data = rs.text("d");
    }
    static void TearDownTestSuite() { db.reset(); }

    // A header and its item for the sale, committed; answers the header's id.
    static qint64 conciliar(odbc::Connection& c, const QString& tipo, const QString& status) {
        c.beginTrans();
        const qint64 id = c.execute("SELECT * FROM CNC_PEGA_PROX_ID_MAN()").value(0).toLongLong();
        c.execute(QString("SELECT * FROM SP_CNC_Concil_Manual_Inc(%1, 'Simultânea', '%2', 2, '%3', 'Ana', NULL, '', NULL, "
                          "NULL)").arg(id).arg(tipo, status));
        c.execute(QString("SELECT * FROM CNC_Concil_Manual_Trans_Inc(%1, %2, '%3', '%4')").arg(id).arg(nsu, admin, data));
        c.commitTrans();
        return id;
    }
    static void aplicar(odbc::Connection& c, qint64 id) {
        c.execute(QString("SELECT * FROM SP_CNC_ATU_STATUS_CONC(%1)").arg(id));
    }
    static QString statusVendas(odbc::Connection& c) {
        return c.execute(QString("SELECT CSint_Conc_Admin_Mov_Vendas AS s FROM cnc_concil_transacao WHERE conc_nsu_admin = "
                                 "%1 AND Adm_Codigo_Admin = '%2' AND Conc_Data_Transacao = '%3'").arg(nsu, admin, data))
            .text("s");
    }
};

}  // namespace

// The older reconciliation's status procedure runs last: the newer one's status stays; a header
// of another dimension does not count as newer.
TEST_F(StatusConcorrente, OProcedimentoDoMaisAntigoPorUltimo) {
    odbc::Connection a{database::ChaveDosTestes::conexao()}, b{database::ChaveDosTestes::conexao()};
    a.open(db->connectionString());
    b.open(db->connectionString());
    const qint64 velho = conciliar(a, "MV", "CM");
    const qint64 novo = conciliar(b, "MV", "DV");
    const qint64 outra = conciliar(b, "MF", "CM");
    aplicar(b, novo);
    aplicar(a, velho);
    aplicar(b, outra);
    EXPECT_EQ(statusVendas(a), "DV");
    aplicar(a, velho);
    EXPECT_EQ(statusVendas(a), "DV");
}

// Two sessions in a loop, 200 pairs started together: the sale always ends with the status of
// the newer header of the pair.
TEST_F(StatusConcorrente, DuzentosParesAoMesmoTempo) {
    odbc::Connection a{database::ChaveDosTestes::conexao()}, b{database::ChaveDosTestes::conexao()};
    a.open(db->connectionString());
    b.open(db->connectionString());
    const int pares = 200;
    std::barrier passo(2);
    std::vector<qint64> idA(pares), idB(pares);
    int antigos = 0;   // pairs that ended with the older header's status
    const auto lado = [&](odbc::Connection& c, std::vector<qint64>& ids, const char* status, bool confere) {
        for (int i = 0; i < pares; ++i) {
            passo.arrive_and_wait();
            ids[size_t(i)] = conciliar(c, "MV", status);
            aplicar(c, ids[size_t(i)]);
            passo.arrive_and_wait();
            if (confere && statusVendas(c) != (idA[size_t(i)] > idB[size_t(i)] ? "CM" : "DV")) ++antigos;
        }
    };
    std::thread tb([&] { lado(b, idB, "DV", false); });
    lado(a, idA, "CM", true);
    tb.join();
    EXPECT_EQ(antigos, 0) << "of " << pares << " pairs";
}
