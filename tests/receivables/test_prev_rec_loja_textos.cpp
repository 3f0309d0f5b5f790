// The store view's statement and its transaction call as SQL Server and Oracle receive them:
// the computed columns, the user's visibility in its three forms, each filter once, the
// difference only as a whole number, and the call's seven-blank separators with its values
// as the list holds them.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "receivables/ConsultaPrevRecLoja.h"
#include "receivables/frmPrevRecLoja.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include "support/RegraDeTeste.h"
#include <gtest/gtest.h>

using receivables::FiltrosPrevRecLoja;

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";

const QString kFn = "fn_StatusConciliacaoVendas( grid.Adm_Codigo_Admin, grid.data_transacao, grid.Loj_Numero_Loja, "
                    "grid.PRec_Numero_RO)";
const QString kAbs = "ABS(grid.valor_liquido_loja - (CASE WHEN grid.PRec_Numero_RO IS NULL THEN grid.valor_liquido_adm "
                     "ELSE grid.valor_liquido_rv END))";

// The select as the statement's pieces give it, in each dialect.
QString select(bool sql) {
    const QString conc = sql ? " + " : " || ";
    const auto texto = [&](const QString& e) { return sql ? " CONVERT(VARCHAR, " + e + ") " : " TO_CHAR(" + e + ") "; };
    return QString("               SELECT grid.Adm_Codigo_Admin, grid.Adm_Nome_Administradora, grid.Loj_Numero_Loja, "
                   "grid.Loj_Nome_Loja") +
           "        , grid.data_transacao, grid.PRec_Data_Pag, grid.PRec_Data_Pag_Real, grid.Prod_Codigo, "
           "grid.Prod_Nome_Produto, grid.PRec_Numero_RO" +
           "        , " + (sql ? "dbo." : "") + kFn + " as MV" +
           "        , grid.PRec_Conc_Admin_Mov_Financ as PRec_Conc_MovFinanc, grid.data_pagamento" +
           "        , grid.PRec_Concil_Bancaria, grid.PRec_Data_RO, grid.valor_credito" +
           "        , grid.valor_bruto_loja, grid.valor_liquido_loja" +
           "        , CASE" + "          WHEN grid.PRec_Numero_Parcela = 0 THEN NULL" + "          ELSE " +
           texto("grid.PRec_Numero_Parcela") + " END" + "          " + conc + " '/' " + conc + " " + "          " +
           texto("grid.PRec_Numero_Parcelas") + " AS Numero_Parcela" +
           "        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_bruto_adm ELSE grid.valor_bruto_rv END AS "
           "valor_bruto_adm" +
           "        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm ELSE grid.valor_liquido_rv END AS "
           "valor_liquido_adm" +
           "        , grid.valor_liquido_loja - CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm ELSE "
           "grid.valor_liquido_rv END AS difLojaAdm" +
           "     FROM VW_LJ_PREVISAO_RECEBTO_GRID grid";
}
const QString kOrdem = "    ORDER BY grid.adm_codigo_admin, grid.loj_numero_loja";

// A user other than "Admin" with these lists; on one base his administrators joined by name.
visibilidade::Regra usuario(bool baseUnica, QString admins = "'01','03'", QString lojas = "101,102") {
    return regra_de_teste::restrita(admins, lojas, baseUnica ? globals::gsUsuario : QString());
}
using regra_de_teste::admin;

class TextosLoja : public ::testing::Test {
protected:
    void SetUp() override { globals::gsUsuario = "D'Ávila"; }
};

}  // namespace

TEST_F(TextosLoja, Consultas) {
    const QDate d1(2024, 3, 1), d2(2024, 3, 31), p1(2024, 4, 1), p2(2024, 4, 30);
    const QString juncao = "    WHERE   EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                           "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''Ávila'))";
    struct Caso {
        const char* nome;
        FiltrosPrevRecLoja filtros;
        visibilidade::Regra visao;
        QString conn;
        QString esperado;
    } casos[] = {
        {"Admin sem filtro: o FROM e logo o ORDER BY", {}, admin(), kSql, select(true) + kOrdem},
        {"base única: as administradoras pelo nome do usuário e as suas lojas", {}, usuario(true), kSql,
         select(true) + juncao + " AND  grid.Loj_Numero_Loja IN (101,102)" + kOrdem},
        {"base separada: as duas listas, sem junção", {}, usuario(false), kOra,
         select(false) + "    WHERE   grid.Adm_Codigo_Admin IN ('01','03') AND  grid.Loj_Numero_Loja IN (101,102)" + kOrdem},
        {"cada filtro no SQL Server", [&] {
             FiltrosPrevRecLoja f;
             f.admin = "01";
             f.loja = "12";
             f.ro = " 12'3 ";
             f.divergencia = 1;
             f.diferenca = "";
             f.mv = 1;
             f.mf = "  ";
             f.mb = "  ";
             f.movimento = {true, d1, d2};
             f.pagamento = {true, p1, p2};
             f.produto = "CC";
             f.pagamentoAdm = {true, p1, p1};
             return f;
         }(), admin(), kSql,
         select(true) + "    WHERE   grid.Adm_Codigo_Admin = '01' AND  grid.Loj_Numero_Loja = 12 AND PRec_Numero_RO = "
                        "' 12''3 ' AND " + kAbs + " >= 1 AND  " + kAbs + " <> 0 AND dbo." + kFn + " = 'C' AND "
                        "ISNULL(PRec_Conc_Admin_Mov_Financ,'  ') = '  ' AND ISNULL(PRec_Concil_Bancaria,'') = '  ' AND "
                        "grid.data_transacao BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND "
                        "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103) AND grid.data_pagamento BETWEEN "
                        "CONVERT(DATETIME, '01/04/2024', 103)     AND CONVERT(DATETIME, '30/04/2024 23:59:59.997', 103) "
                        "AND  grid.Prod_Codigo = 'CC' AND grid.PRec_Data_Pag_Real BETWEEN CONVERT(DATETIME, "
                        "'01/04/2024', 103)     AND CONVERT(DATETIME, '01/04/2024 23:59:59.997', 103)" + kOrdem},
        {"no Oracle: pendentes, no máximo, períodos com e sem hora", [&] {
             FiltrosPrevRecLoja f;
             f.divergencia = 2;
             f.diferenca = "15";
             f.mv = 2;
             f.mf = "DV";
             f.mb = "00";
             f.movimento = {true, d1, d1};
             f.pagamentoAdm = {true, p1, p2};
             return f;
         }(), admin(), kOra,
         select(false) + "    WHERE  " + kAbs + " <= 15 AND  " + kAbs + " <> 0 AND " + kFn + " = ' ' AND "
                         "NVL(PRec_Conc_Admin_Mov_Financ,'  ') = 'DV' AND NVL(PRec_Concil_Bancaria,'  ') = '00' AND "
                         "grid.data_transacao BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND "
                         "TO_DATE('01/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS') AND grid.PRec_Data_Pag_Real BETWEEN "
                         "TO_DATE('01/04/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('30/04/2024', "
                         "'DD/MM/YYYY HH24:MI:SS')" + kOrdem},
        {"base única com loja escolhida e RO", [] {
             FiltrosPrevRecLoja f;
             f.loja = "101";
             f.ro = "9";
             return f;
         }(), usuario(true), kSql,
         select(true) + juncao + " AND  grid.Loj_Numero_Loja = 101 AND PRec_Numero_RO = '9'" + kOrdem},
        {"loja escolhida que não é do usuário: nenhuma linha", [] {
             FiltrosPrevRecLoja f;
             f.loja = "7";
             return f;
         }(), usuario(false), kSql,
         select(true) + "    WHERE   grid.Adm_Codigo_Admin IN ('01','03') AND  1 = 0" + kOrdem},
    };
    for (const Caso& c : casos) {
        const auto q = receivables::consultaPrevRecLoja(c.filtros, c.visao, c.conn);
        EXPECT_EQ(q.vazia(), c.esperado.contains("1 = 0")) << c.nome;
        EXPECT_EQ(q.montar(c.conn), c.esperado) << c.nome;
    }
}

// The difference reaches the statement as the amount the box reads: "No Mínimo" with 0 (or the empty
// box "Limpar" leaves) asks for at least 1; "No Máximo" with 0 gives its pair that finds
// nothing instead of a statement the database refuses.
TEST_F(TextosLoja, Diferenca) {
    const struct {
        int divergencia;
        QString caixa;
        QString limite;
    } casos[] = {
        {1, "0", " >= 1"}, {1, "", " >= 1"}, {1, "15", " >= 15"}, {1, "007", " >= 7"}, {1, "0,00", " >= 1"},
        {1, "1.234,56", " >= 1234.56"}, {1, "0,5", " >= 0.5"},
        {2, "0", " <= 0"}, {2, "", " <= 0"}, {2, "15", " <= 15"}, {2, "15,00", " <= 15"},
    };
    for (const auto& c : casos) {
        FiltrosPrevRecLoja f;
        f.divergencia = c.divergencia;
        f.diferenca = c.caixa;
        EXPECT_EQ(receivables::consultaPrevRecLoja(f, admin(), kSql).filtro(kSql), " " + kAbs + c.limite + " AND  " + kAbs + " <> 0")
            << c.divergencia << " " << c.caixa.toStdString();
    }
    // Without a choice in the combo the box is not read.
    FiltrosPrevRecLoja f;
    f.diferenca = "1 OR 1=1";
    EXPECT_EQ(receivables::consultaPrevRecLoja(f, admin(), kSql).filtro(kSql), "");
    for (const QString ruim : {"-1", "1 OR 1=1", "1e3", "99999999999999999999"}) {
        f.divergencia = 1;
        f.diferenca = ruim;
        EXPECT_THROW(receivables::consultaPrevRecLoja(f, admin(), kSql), AppError) << ruim.toStdString();
    }
}

// A user whose administrator or store list is empty gets a condition that keeps no row: no "IN ()",
// no "IN (NULL)".
TEST_F(TextosLoja, ListasVaziasNaoGuardamLinha) {
    for (const visibilidade::Regra& v : {usuario(false, ""), usuario(true, "'01'", ""), usuario(false, "'01'", "")}) {
        const QString f = receivables::consultaPrevRecLoja({}, v, kSql).filtro(kSql);
        EXPECT_TRUE(f.contains("1 = 0")) << f.toStdString();
        EXPECT_FALSE(f.contains("NULL") || f.contains("()")) << f.toStdString();
    }
    EXPECT_FALSE(receivables::consultaPrevRecLoja({}, usuario(false), kSql).filtro(kSql).contains("1 = 0"));
}

// The call of a line's transactions: seven blanks before each separator, the texts as the
// result holds them (blanks kept, apostrophes doubled), the store bare, the dates as days.
TEST(PrevRecLojaChamada, ComoALinhaGuarda) {
    odbc::Recordset rs({{"prod_codigo", odbc::adVarWChar}, {"Adm_Codigo_Admin", odbc::adVarWChar},
                        {"Loj_Numero_Loja", odbc::adInteger}, {"data_pagamento", odbc::adDBTimeStamp},
                        {"data_transacao", odbc::adDBTimeStamp}});
    rs.addRow({"X ", "Y'", 12, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDate(2024, 2, 1)});
    rs.addRow({"CC", "01", 7, QVariant(), QDateTime(QDate(2024, 2, 1), QTime(13, 4))});
    rs.moveFirst();
    EXPECT_EQ(receivables::comandoPrevRecLoja(rs),
              "CNC_CONS_PREC_LOJA 'X '       , 'Y'''       , 12       , '05/03/2024'       , '01/02/2024'");
    rs.moveNext();
    EXPECT_EQ(receivables::comandoPrevRecLoja(rs),
              "CNC_CONS_PREC_LOJA 'CC'       , '01'       , 7       , ''       , '01/02/2024'");
}

// The window itself on SQL Server through the recording driver: a user other than "Admin" on a
// single base, the codes its controls hold (a store, MV "Pendente", the pending MF, "No
// Mínimo" with the box Limpar leaves, the movement period with its time) in one statement.
class PrevRecLojaJanela : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;
};

TEST_F(PrevRecLojaJanela, ControlesNoTextoDoSqlServer) {
    UiScript s;
    modDralo::reiniciarEstado();
    modDralo::gsBufferConfig = "Zel#" + kSql + "#";
    globals::gsSistema = "Zel";
    globals::gsUsuario = "Ana";
    // Ana's one top store, 10, which has none below it.
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("CRM_TEMPLATES")) return r;   // no statement templates
        if (t.contains("CNC_CONS_LOJA_SUPERIOR_USUARIO")) r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{10}});
        if (t.contains("CNC_CONS_HIERARQUIA")) r.recordset = makeRecordset({"HIERARQUIA"}, QList<QVariantList>{{"10"}});
        return r;
    };
    frmPrevRecLoja w;
    w.show();
    auto* loja = w.findChild<QComboBox*>("dcLoja");
    loja->addItem("Loja 10", "10");
    loja->setCurrentIndex(0);
    auto* mf = w.findChild<QComboBox*>("dcConcMF");
    mf->addItem("Pendente", "  ");
    mf->setCurrentIndex(0);
    w.findChild<QComboBox*>("cmbConcMV")->setCurrentIndex(1);
    w.findChild<QComboBox*>("cmbValoresDivergentes")->setCurrentIndex(0);
    w.findChild<QLineEdit*>("txtDiferenca")->clear();
    for (const char* n : {"chkIntervaloPagto", "chkIntervaloPagtoAdm"}) w.findChild<QCheckBox*>(n)->setChecked(false);
    w.findChild<QDateEdit*>("dtpInicialMovto")->setDate(QDate(2024, 3, 1));
    w.findChild<QDateEdit*>("dtpFinalMovto")->setDate(QDate(2024, 3, 2));
    rec->clear();
    w.findChild<QPushButton*>("cmdLocalizar")->click();
    QString enviado;
    for (const QString& t : rec->executed())
        if (t.contains("VW_LJ_PREVISAO_RECEBTO_GRID")) enviado = t;
    EXPECT_EQ(enviado,
              select(true) + "    WHERE   EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                             "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND  "
                             "grid.Loj_Numero_Loja = 10 AND " + kAbs + " >= 1 AND  " + kAbs + " <> 0 AND dbo." + kFn +
                  " = ' ' AND ISNULL(PRec_Conc_Admin_Mov_Financ,'  ') = '  ' AND grid.data_transacao BETWEEN "
                  "CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, '02/03/2024 "
                  "23:59:59.997', 103)" + kOrdem);
    // The lists of the load found nothing to read here; the search answers as without rows.
    EXPECT_EQ(s.last().text, "Não foram encontrados registros!");
}
