// The receipts search and the receipt detail's calls as SQL Server and Oracle receive them:
// the bare SELECT, a status alone, the user's visibility in its two forms, every filter; the
// detail's read, reconciliations and RO search with their own separators.
#include "data_access/modDralo.h"
#include "forms/FormHelper.h"
#include "platform/core/Clock.h"
#include "receivables/ROsRecebimento.h"
#include "receivables/frmRec_Det.h"
#include "receivables/frmRecebimentos.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Expected texts are compared character by character, so the runs of blanks here are part of the
// contract. Every case in Busca starts with this text, and a filtered one continues with four
// blanks and WHERE.
const QString kCab = "               SELECT *     FROM VW_Recebimento_GRID grid";

// Fixture that answers the forms' calls with scripted rows, so the tests can compare the exact
// text sent. For the search, texto prepares the base, fills a real frmRecebimentos through its
// widgets and returns the statement as sent. The detail test calls base itself and reads the
// recorded calls.
class TextosRecebimentos : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        Clock::pin(QDateTime(QDate(2024, 6, 30), QTime(10, 0)));
        // The command is recognised by a piece of its text and the first match wins. Anything
        // unmatched, such as CNC_CONS_PREC_RECEBIMENTO, gets a default result with no rows, which
        // the empty RO search below depends on.
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;   // no statement templates
            // These two codes become IN ('01','03') in the separate-access case.
            if (t.contains("CNC_CONS_ADMIN_POR_USUARIO"))
                r.recordset = makeRecordset({"Adm_Codigo_Admin"}, QList<QVariantList>{{"01"}, {"03"}});
            else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{100}});
            else if (t.contains("CNC_CONS_HIERARQUIA")) {
                // A store and the two below it.
                const int n = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1).toInt();
                // The number is the first run of digits after HIERARQUIA: "CNC_CONS_HIERARQUIA
                // 100, 1" gives 100 and the answer " 100,101,102 ". The outer blanks are
                // deliberate, since the detail must trim them before writing IN(100,101,102).
                r.recordset = makeRecordset({"HIERARQUIA"}, {{QString(" %1,%2,%3 ").arg(n).arg(n + 1).arg(n + 2)}});
            } else if (t.startsWith("CNC_CONS_REC_GRID")) {
                // The same receipt comes back whatever the arguments. The quote in "0'1" shows up
                // doubled in the later calls, and 1665 is the id expected in
                // CNC_CONS_APROC_POR_ID.
                r.recordset = makeRecordset(
                    {"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja", "LOJ_NOME_LOJA", "Rec_Data_Pag",
                     "Rec_Banco", "Rec_Valor_Credito", "Rec_Info_Recebimento", "Rec_Concil_Bancaria", "Rec_AProc_Origem_Banco"},
                    {{"0'1", "ADM", 100, "MATRIZ", QDate(2024, 6, 27), 341, 10.5, "INFO", "CM", 1665}});
            }
            return r;
        };
    }
    // Busca changes connection and access mode several times within one test, so modDralo's state
    // is reset before each setup. An empty second argument stands for a base without separate
    // access.
    void base(const QString& dados, bool acessoSeparado) {
        modDralo::reiniciarEstado();
        TextosGravados::base(dados, acessoSeparado ? kAcessoSql : QString());
    }
    // A null string means nothing chosen, while a string of two blanks is a real code: the pending
    // status.
    struct Filtros {
        QString admin, loja, mb;
        bool periodo = false;
    };
    // The caller sets globals::gsUsuario first, because the conditions on administrators and
    // stores depend on the user.
    QString texto(const QString& conn, bool acessoSeparado, const Filtros& f) {
        base(conn, acessoSeparado);
        frmRecebimentos w;
        // Qt selects the first item added to an empty combo by itself, so a null code must set the
        // index back to -1. Index 0 is the added item only if the combo was empty before.
        const auto escolher = [&](const char* nome, const QString& codigo) {
            auto* c = w.findChild<QComboBox*>(nome);
            c->addItem("item", codigo);
            c->setCurrentIndex(codigo.isNull() ? -1 : 0);
        };
        escolher("dcAdmin", f.admin);
        escolher("dcLoja", f.loja);
        escolher("dcConcMB", f.mb);
        // The dates are filled in even when the box is unticked, so the cases without a period
        // also prove that dates alone add no condition.
        w.findChild<QCheckBox*>("chkIntervalo")->setChecked(f.periodo);
        w.findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 6, 1));
        w.findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 6, 27));
        // The connection goes to both steps because the wording depends on the server: ISNULL for
        // SQL Server, NVL for Oracle.
        inquiry::InquiryStatement q;
        EXPECT_TRUE(w.filtros(q, conn));
        return enviado(conn, q.montar(conn));
    }
};

}  // namespace

TEST_F(TextosRecebimentos, Busca) {
    // The last day runs to 23:59:59.997, the latest time a SQL Server DATETIME can hold before
    // midnight; .999 would round up to the next day.
    const QString periodoSql = "Rec_Data_Pag BETWEEN CONVERT(DATETIME, '01/06/2024', 103)     AND "
                               "CONVERT(DATETIME, '27/06/2024 23:59:59.997', 103)";
    // Without separate access, the user's administrators are restricted inside the query, ignoring
    // case in the user name. With it, the codes are fetched first and written as a list.
    const QString ligacao = "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                            "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana'))";
    // Admin gets no visibility conditions. For Ana, store 100 expands to 100,101,102, and a chosen
    // administrator replaces the link with a plain equality.
    struct Caso {
        const char* nome;
        QString usuario;
        QString conn;
        bool acessoSeparado;
        Filtros f;
        QString esperado;
    } casos[] = {
        {"Admin sem filtro: sem WHERE", "Admin", kSql, false, {}, kCab},
        {"só a situação: WHERE, o branco do separador e o ISNULL", "Admin", kSql, false, {{}, {}, "00"},
         kCab + "    WHERE  ISNULL(Rec_Concil_Bancaria,'') = '00'"},
        {"pendente no Oracle", "Admin", kOra, false, {{}, {}, "  "}, kCab + "    WHERE  NVL(Rec_Concil_Bancaria,'  ') = '  '"},
        {"cada filtro uma vez: a loja escolhida sozinha", "Admin", kSql, false, {"01", "101", "DV", true},
         kCab + "    WHERE   grid.Adm_Codigo_Admin = '01'  AND  Loj_Numero_Loja = 101  AND "
                "ISNULL(Rec_Concil_Bancaria,'') = 'DV' AND " + periodoSql},
        {"base única: suas administradoras pela ligação e as lojas do usuário", "Ana", kSql, false, {},
         kCab + "    WHERE   " + ligacao + "  AND  Loj_Numero_Loja IN (100,101,102) "},
        {"base única com administradora e situação: a escolhida", "Ana", kSql, false, {"01", {}, "CM"},
         kCab + "    WHERE   grid.Adm_Codigo_Admin = '01'  AND  Loj_Numero_Loja IN (100,101,102)  AND "
                "ISNULL(Rec_Concil_Bancaria,'') = 'CM'"},
        {"base de acesso separada: listas IN", "Ana", kSql, true, {},
         kCab + "    WHERE   grid.Adm_Codigo_Admin IN ('01','03')  AND  Loj_Numero_Loja IN (100,101,102) "},
    };
    for (const Caso& c : casos) {
        globals::gsUsuario = c.usuario;
        EXPECT_EQ(texto(c.conn, c.acessoSeparado, c.f), c.esperado) << c.nome;
    }
}

// The detail's load and its RO search: seven blanks before each comma of the read and of the
// reconciliations (no bank there), fourteen in the RO search, the store's hierarchy inside
// "IN(" and the bank bare.
TEST_F(TextosRecebimentos, ChamadasDoDetalhe) {
    // The quote inside the code is doubled, and the store goes out bare although it is held as
    // text.
    EXPECT_EQ(frmRec_Det::comandoLeitura({"0'1", "100", "27/06/2024", 341}),
              "CNC_CONS_REC_GRID '0''1'       , 100       , '27/06/2024'       , 341");
    EXPECT_EQ(frmRec_Det::comandoConciliacoes("01", QDate(2024, 6, 27), "100"),
              "CNC_CONS_CMAN_REC '01'       , '27/06/2024'       , 100");
    // The single date is sent twice, filling both date arguments.
    EXPECT_EQ(frmRec_Det::comandoROs(QDate(2024, 6, 27), "01", visibilidade::Lojas::estes({100, 101, 102}), "341"),
              "CNC_CONS_PREC_RECEBIMENTO '27/06/2024'              , '27/06/2024'              , '01'"
              "              , IN(100,101,102)              , 341");

    // The detail runs them from the receipt row: the row's store, date and bank, its
    // hierarchy trimmed inside "IN(".
    base(kSql, false);
    // The base must be ready before the form opens, because showing it triggers the calls listed
    // below.
    frmRec_Det d({"0'1", "100", "27/06/2024", 341});
    FormHelper::mostrarModal(d);
    // Template queries are left out and runs of blanks become one, so these lists check order and
    // values; exact spacing is checked on the builders above.
    const auto chamadas = [this] {
        QStringList r;
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES")) r << t.simplified();
        return r;
    };
    // With the receipt, the rows its reconciliation would write besides it, kept unseen: the
    // receipts of its day and the ROs of its hierarchy's stores paid that day through its bank.
    EXPECT_EQ(chamadas(), (QStringList{"CNC_CONS_REC_GRID '0''1', 100 , '27/06/2024', 341",
                                       "SELECT Rec_Concil_Bancaria, Rec_Banco FROM cnc_recebimento WHERE Adm_Codigo_Admin "
                                       "= '0''1' AND Loj_Numero_Loja = 100 AND Rec_Data_Pag = CONVERT(DATETIME, "
                                       "'27/06/2024', 103) ORDER BY Rec_Banco",
                                       "CNC_CONS_HIERARQUIA 100, 1",
                                       "SELECT p.PRec_Concil_Bancaria, p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, "
                                       "p.PRec_Data_Pag FROM cnc_previsao_recebimento p WHERE p.Adm_Codigo_Admin = '0''1' "
                                       "AND p.Loj_Numero_Loja IN (100, 101, 102) AND p.PRec_Data_Pag_Real = "
                                       "CONVERT(DATETIME, '27/06/2024', 103) AND p.PRec_Banco = 341 ORDER BY "
                                       "p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, p.PRec_Data_Pag",
                                       "CNC_CONS_SC", "CNC_CONS_APROC_POR_ID 1665",
                                       "CNC_CONS_CMAN_REC '0''1', '27/06/2024', 100"}));
    // Clearing leaves only the search's own calls in the next list, which shows that the hierarchy
    // is asked for again.
    rec->clear();
    // Unforced, an empty result makes the search return false and tell the user.
    EXPECT_FALSE(d.fnBuscaROsRecebimento(false));   // the recording answers no rows
    EXPECT_EQ(s->last().text, "Não foram encontrados registros!");
    EXPECT_EQ(chamadas(), (QStringList{"CNC_CONS_HIERARQUIA 100, 1",
                                       "CNC_CONS_PREC_RECEBIMENTO '27/06/2024', '27/06/2024', '0''1', IN(100,101,102), 341"}));
    // Forced, an empty search is accepted with zero totals.
    EXPECT_TRUE(d.fnBuscaROsRecebimento(true));
    // The search criteria are kept even though no row came back: the expanded stores and the
    // receipt's bank.
    EXPECT_EQ(d.ros().lojas, visibilidade::Lojas::estes({100, 101, 102}));
    EXPECT_EQ(d.ros().banco, 341);
    EXPECT_EQ(d.ros().credito, Amount());
}
