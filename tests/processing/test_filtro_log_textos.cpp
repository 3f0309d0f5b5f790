// The discard-log filter's SELECTs as SQL Server and Oracle receive them, through the
// recording driver: "Admin" and an ordinary user, one base and two, an administrator and a
// store chosen or not, each period box ticked or not, and a user name with an apostrophe.
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "processing/frmFiltroLog.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using processing::TipoDescarte;

// The same two dates fill the form's pickers and build the expected period in per, so both sides
// of each comparison speak of 1 to 31 March 2024.
const QDate d1(2024, 3, 1), d2(2024, 3, 31);

class TextosFiltroLog : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        // Stands for the server during the form's lookups. The template query gets an empty
        // result, so no stored template replaces the text under test, and a call that matches no
        // branch gets an empty result too.
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                // Takes the first run of digits after the name and answers with that store and one
                // made by appending a 1: store 10 gives "10,101", the IN list that UsuarioComum
                // expects.
                const QString loja = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1);
                r.recordset = makeRecordset({"HIERARQUIA"}, {{loja + "," + loja + "1"}});
            } else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) {
                r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{10}});
            } else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) {
                // These two rows are the source of IN ('01','02') when the access data is on a
                // base of its own.
                r.recordset = makeRecordset({"Adm_Codigo_Admin"}, QList<QVariantList>{{"01"}, {"02"}});
            }
            return r;
        };
    }
    // The defaults are nothing chosen and both periods ticked, so a test names only what differs:
    // {.mov = false} still leaves pag on.
    struct Caso {
        bool admin = false, loja = false, mov = true, pag = true;
    };
    // Builds a fresh form for each case, sets its controls directly and returns the text of the
    // query it composes for one type of discard, passed through enviado for that connection.
    QString texto(TipoDescarte tipo, const QString& conn, bool separada, const Caso& c) {
        // Reset before the configuration changes, because one test switches server and number of
        // bases between calls and must not meet what an earlier call cached.
        modDralo::gtCacheConexao = {};
        base(conn, separada ? kAcessoSql : QString());
        frmFiltroLog w;
        auto* a = w.findChild<QComboBox*>("dcAdmin");
        a->addItem("Visa", "01");
        // Qt makes the first item added to an empty combo box current, so "nothing chosen" has to
        // be set as -1.
        a->setCurrentIndex(c.admin ? 0 : -1);
        auto* l = w.findChild<QComboBox*>("dcLoja");
        l->addItem("Loja 10", "10");
        l->setCurrentIndex(c.loja ? 0 : -1);
        for (const char* s : {"MovTrs", "MovPRec", "PagPRec", "MovAj", "PagAj", "PagRec"}) {
            w.findChild<QDateEdit*>(QString("dtpInicial") + s)->setDate(d1);
            w.findChild<QDateEdit*>(QString("dtpFinal") + s)->setDate(d2);
        }
        // One flag drives the box of the forecasts and that of the adjustments, as each case reads
        // a single type. Transactions and receipts have no box set here, and their period is
        // expected in each of their cases.
        w.findChild<QCheckBox*>("chkPeriodoMovPRec")->setChecked(c.mov);
        w.findChild<QCheckBox*>("chkPeriodoPagPRec")->setChecked(c.pag);
        w.findChild<QCheckBox*>("chkPeriodoMovAj")->setChecked(c.mov);
        w.findChild<QCheckBox*>("chkPeriodoPagAj")->setChecked(c.pag);
        auto q = w.consulta(tipo, conn);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. Without a query the empty string returned makes the caller's comparison fail as
        // well.
        EXPECT_TRUE(q.has_value());
        return q ? enviado(conn, q->montar(conn)) : QString();
    }
};

// Uses the program's own period builder, so the tests check the column, its place and the hour
// flag, not how each server writes a date.
QString per(const QString& conn, const char* col, bool hora = false) {
    return FuncSQL::fnSQLPeriodo(conn, col, d1, d2, hora);
}

}  // namespace

TEST_F(TextosFiltroLog, AdminEmCadaBase) {
    const QString cabRec = "            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA  FROM VW_APROC_DESC_REC GRID";
    for (const QString& conn : {kSql, kOra}) {
        // The comparison is exact, blanks included: two follow WHERE before a period, three before
        // an administrator's condition.
        EXPECT_EQ(texto(TipoDescarte::Recebimento, conn, false, {}), cabRec + "    WHERE  " + per(conn, "REC_DATA_PAG"));
        EXPECT_EQ(texto(TipoDescarte::Recebimento, conn, true, {.admin = true, .loja = true}),
                  cabRec + "    WHERE   grid.Adm_Codigo_Admin = '01'  AND  LOJ_NUMERO_LOJA_REC = 10  AND " + per(conn, "REC_DATA_PAG"));
        const QString cabTrs = "            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA, " +
                               FuncSQL::fnSQLEsquema(conn, "FN_VALORVALIDO") +
                               "(CSINT_VALOR_TEF, CSINT_VALOR_ADMIN, CSINT_VALOR_LOJA) AS VALOR_VALIDO  FROM VW_APROC_DESC_CONCIL GRID";
        EXPECT_EQ(texto(TipoDescarte::Transacao, conn, false, {}), cabTrs + "    WHERE  " + per(conn, "CONC_DATA_TRANSACAO", true));
        const QString cabPrev = "            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA, CASE WHEN "
                                "PRec_Valor_Previsto = 0 THEN PRec_Valor_Credito ELSE PRec_Valor_Previsto END AS VALOR"
                                "  FROM VW_APROC_DESC_PREC GRID";
        // With both boxes ticked the movement date comes first and the payment date second;
        // unticking one also drops the AND between them.
        EXPECT_EQ(texto(TipoDescarte::Previsao, conn, false, {}),
                  cabPrev + "    WHERE  " + per(conn, "PRec_Data_RO") + " AND " + per(conn, "PRec_Data_Pag"));
        EXPECT_EQ(texto(TipoDescarte::Previsao, conn, false, {.mov = false}), cabPrev + "    WHERE  " + per(conn, "PRec_Data_Pag"));
        const QString cabAj = "            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA  FROM VW_APROC_DESC_AJUSTES GRID";
        EXPECT_EQ(texto(TipoDescarte::Ajuste, conn, false, {.pag = false}), cabAj + "    WHERE  " + per(conn, "AJ_DATA_AJUSTE"));
        EXPECT_EQ(texto(TipoDescarte::Ajuste, conn, false, {.mov = false}), cabAj + "    WHERE  " + per(conn, "PREC_DATA_PAG"));
    }
}

// An ordinary user: on one base his administrators through their links, his name's apostrophe
// doubled; on two bases the IN list of his administrators; a chosen one alone; his stores always.
TEST_F(TextosFiltroLog, UsuarioComum) {
    globals::gsUsuario = "O'Brien";
    const QString cab = "            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA  FROM VW_APROC_DESC_REC GRID";
    for (const QString& conn : {kSql, kOra}) {
        const QString ligacao = "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                                "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('O''Brien'))";
        // No store is chosen, so the fixture's superior store 10 is expanded through the hierarchy
        // answer to 10,101.
        EXPECT_EQ(texto(TipoDescarte::Recebimento, conn, false, {}),
                  cab + "    WHERE   " + ligacao + "  AND  LOJ_NUMERO_LOJA_REC IN (10,101)  AND " + per(conn, "REC_DATA_PAG"));
        EXPECT_EQ(texto(TipoDescarte::Recebimento, conn, false, {.admin = true}),
                  cab + "    WHERE   grid.Adm_Codigo_Admin = '01'  AND  LOJ_NUMERO_LOJA_REC IN (10,101)  AND " +
                      per(conn, "REC_DATA_PAG"));
        // The EXISTS on the link table gives way to literal codes here, read beforehand through
        // CNC_CONS_ADMIN_POR_USUARIO.
        EXPECT_EQ(texto(TipoDescarte::Recebimento, conn, true, {}),
                  cab + "    WHERE   grid.Adm_Codigo_Admin IN ('01','02')  AND  LOJ_NUMERO_LOJA_REC IN (10,101)  AND " +
                      per(conn, "REC_DATA_PAG"));
        // A chosen store replaces the IN list with an equality, which leaves the same text as
        // Admin's with both chosen.
        EXPECT_EQ(texto(TipoDescarte::Recebimento, conn, true, {.admin = true, .loja = true}),
                  cab + "    WHERE   grid.Adm_Codigo_Admin = '01'  AND  LOJ_NUMERO_LOJA_REC = 10  AND " + per(conn, "REC_DATA_PAG"));
    }
}
