// A date or stamp read from a recordset goes back into a statement as the regional form writes
// it, whatever type the driver gave the column: typed timestamp and date columns, a stamp already
// held as text and Null, read on the stand-in (libpq here, psqlODBC in the odbc. copy) and sent
// back in a call that must find the very same value.
#include "support/ChaveDosTestes.h"
#include "data_access/CallText.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/xdaSQL.h"
#include "platform/core/ValorLido.h"
#include "support/BaseDoTeste.h"
#include "support/TestDb.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DatasLidas : public BaseDoTeste {
protected:
    static void SetUpTestSuite() {
        criarBase(R"(
            CREATE FUNCTION zel_teste_datas()
              RETURNS TABLE(Data_Hora_Altr timestamp(0), Meia_Noite timestamp, Dia date, Como_Texto varchar,
                            Nulo timestamp) LANGUAGE sql AS
              $$ SELECT timestamp '2024-03-05 14:30:15', timestamp '2024-03-05 00:00:00', date '2024-03-05',
                        '05/03/2024 14:30:15'::varchar, NULL::timestamp $$;
            CREATE FUNCTION zel_teste_mesmo_instante(p_texto varchar, p_esperado timestamp)
              RETURNS TABLE(Igual boolean) LANGUAGE sql AS
              $$ SELECT p_texto::timestamp = p_esperado $$;
        )");
    }
};

}  // namespace

TEST_F(DatasLidas, VoltamNaFormaRegionalQualquerQueSejaOTipo) {
    cConexaoSQL cn;
    const QString conn = db->connectionString("zel_dados");
    const odbc::Recordset rs = cn.ExecutarSpSQL("zel_teste_datas", conn, database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 1);
    struct Caso {
        const char* coluna;
        QString texto;
        QString instante;   // the value the text must stand for on the server; empty: Null
    };
    const Caso casos[] = {
        {"Data_Hora_Altr", "05/03/2024 14:30:15", "2024-03-05 14:30:15"},
        {"Meia_Noite", "05/03/2024", "2024-03-05 00:00:00"},
        {"Dia", "05/03/2024", "2024-03-05 00:00:00"},
        {"Como_Texto", "05/03/2024 14:30:15", "2024-03-05 14:30:15"},
        {"Nulo", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        const QString lido = fmt::asRead(rs.value(QString::fromLatin1(c.coluna)));
        EXPECT_EQ(lido, c.texto);
        if (c.instante.isEmpty()) continue;
        // Sent back as the calls send a stamp: between quotes, read by the server's day/month/year.
        const odbc::Recordset igual = cn.ExecutarSpSQL(
            database::callText("zel_teste_mesmo_instante", {database::Arg::text(lido), database::Arg::text(c.instante)}),
            conn, database::ChaveDosTestes::chave());
        ASSERT_EQ(igual.recordCount(), 1);
        EXPECT_TRUE(igual.value("Igual").toBool());
    }
}
