// The forecast-by-transaction search and the lookups of its export as SQL Server and Oracle
// receive them: the two heads, each status rule, the divergence kinds, the periods, the user's
// visibility, and the per-row calls of the export with their separators.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "receivables/ConsultaPrevRecTrans.h"
#include "receivables/ExportacaoRecTrans.h"
#include "reconciliation/ChaveTransacao.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QFile>
#include "support/RegraDeTeste.h"
#include <gtest/gtest.h>

using receivables::Divergencia;
using receivables::FiltrosRecTrans;

namespace {

// The provider decides the dialect the expected texts are in: with this string they carry ISNULL
// and CONVERT(DATETIME, ..., 103), with the Oracle one below NVL and TO_DATE. The fixture further
// down also puts this string into the global configuration buffer.
const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";

// Head expected when no plan type is filtered and also for the cash plan. The instalment count
// comes out Null unless the plan is '03'. The leading blanks here and in the pieces below belong
// to the comparison, which is character by character.
const QString kAVista = "               SELECT DISTINCT grid.*, Conc_Admin_Mov_Financ AS MF, case when CSint_Tipo_Plano <> "
                        "'03' then Null else CSint_Numero_Parcelas end as Numero_Parcelas";
// Expected only where the cases set tipoRV to true and aVista to false; this head has neither
// DISTINCT nor the two computed columns.
const QString kParcelado = "               SELECT grid.*";
const QString kFrom = "     FROM VW_Concil_Rec_Trans grid";
// Matches only while the current user is Jo'ana: the apostrophe arrives doubled inside the
// literal, and both sides of the name comparison go through UPPER. A test that uses this piece has
// to set that user first.
const QString kJuncao = "    WHERE   EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                        "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Jo''ana'))";

// A user other than "Admin" with these lists; on one base his administrators joined by name.
visibilidade::Regra usuario(bool baseUnica, QString admins = "'01','03'", QString lojas = "101,102") {
    // The user name is read at the moment of the call, so globals::gsUsuario must be set before
    // usuario(true) runs. With separate bases an empty name is passed, and the expected text then
    // lists the administrators with IN instead of the EXISTS join.
    return regra_de_teste::restrita(admins, lojas, baseUnica ? globals::gsUsuario : QString());
}
using regra_de_teste::admin;

}  // namespace

TEST(TextosPrevRecTrans, Consultas) {
    // Must come before the table of cases, whose initialisers already call usuario(true) and so
    // read this name. The apostrophe makes the join case prove that quotes are doubled.
    globals::gsUsuario = "Jo'ana";
    // The two dates give a whole month and, used as d1 to d1, a single day. On SQL Server that day
    // runs from 01/03/2024 to 01/03/2024 23:59:59.997, the last instant of the day a DATETIME can
    // hold.
    const QDate d1(2024, 3, 1), d2(2024, 3, 31);
    // Starts from default filters, so a case names just the fields that differ. The defaults
    // matter: setting tipoRV alone yields the <> '03' condition, which means aVista starts out
    // true.
    const auto com = [](auto ajustar) {
        FiltrosRecTrans f;
        ajustar(f);
        return f;
    };
    // One row of the table. The expected texts also fix the order of the conditions: with mf "00",
    // mv "DV" and a rate divergence, MF comes first, then MV, then CSint_Status_DV_Taxa. With mv
    // "CM" a chosen divergence adds nothing.
    struct Caso {
        const char* nome;
        FiltrosRecTrans filtros;
        // admin() contributes no condition of its own, while usuario() adds administrators and
        // stores. A chosen administrator replaces the user's list of them; a chosen store outside
        // 101 and 102, such as 105, turns the store condition into 1 = 0.
        visibilidade::Regra visao;
        QString conn;
        QString esperado;
    } casos[] = {
        {"Admin sem filtro: a cabeça à vista, sem WHERE", {}, admin(), kSql, kAVista + kFrom},
        {"RV Parcelado: grid.* sem DISTINCT", com([](FiltrosRecTrans& f) { f.tipoRV = true; f.aVista = false; }), admin(), kOra,
         kParcelado + kFrom + "    WHERE   CSint_Tipo_Plano = '03'"},
        {"RV À Vista mantém a cabeça com DISTINCT", com([](FiltrosRecTrans& f) { f.tipoRV = true; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   CSint_Tipo_Plano <> '03'"},
        {"MV em branco: entre parênteses, com IS NULL",
         com([](FiltrosRecTrans& f) { f.mv = "  "; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   (ISNULL(Conc_Admin_Mov_Vendas,'  ') = '  ' OR Conc_Admin_Mov_Vendas IS NULL) "},
        {"MV CO no Oracle", com([](FiltrosRecTrans& f) { f.mv = "CO"; }), admin(), kOra,
         kAVista + kFrom + "    WHERE   RTRIM(Conc_Admin_Mov_Vendas) IN ('CM', '00')"},
        {"MV de outro código", com([](FiltrosRecTrans& f) { f.mv = "CM"; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   RTRIM(Conc_Admin_Mov_Vendas) = 'CM' "},
        {"MF CO e MF em branco no Oracle", com([](FiltrosRecTrans& f) { f.mf = "CO"; }), admin(), kSql,
         kAVista + kFrom + "    WHERE  ISNULL(grid.Conc_Admin_Mov_Financ,'  ') IN ('CM', '00')"},
        {"MF em branco no Oracle", com([](FiltrosRecTrans& f) { f.mf = "  "; }), admin(), kOra,
         kAVista + kFrom + "    WHERE  NVL(grid.Conc_Admin_Mov_Financ,'  ') = '  '"},
        {"divergência de taxa com MV DV, depois do MF",
         com([](FiltrosRecTrans& f) { f.mv = "DV"; f.mf = "00"; f.divergencia = Divergencia::Taxa; }), admin(), kSql,
         kAVista + kFrom + "    WHERE  ISNULL(grid.Conc_Admin_Mov_Financ,'  ') = '00' AND  RTRIM(Conc_Admin_Mov_Vendas) = 'DV'  "
                           "AND  CSint_Status_DV_Taxa = 'X' "},
        {"divergência de vencimento", com([](FiltrosRecTrans& f) { f.mv = "DV"; f.divergencia = Divergencia::Vencimento; }),
         admin(), kSql,
         kAVista + kFrom + "    WHERE   RTRIM(Conc_Admin_Mov_Vendas) = 'DV'  AND  CSint_Status_DV_Pag = 'X' "},
        {"tipo de divergência sem MV DV não filtra",
         com([](FiltrosRecTrans& f) { f.mv = "CM"; f.divergencia = Divergencia::Valor; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   RTRIM(Conc_Admin_Mov_Vendas) = 'CM' "},
        {"os dois períodos: o branco à frente da coluna do primeiro",
         com([&](FiltrosRecTrans& f) { f.mov = {true, d1, d2}; f.pag = {true, d1, d1}; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   grid.Conc_Data_Transacao BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND "
                           "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103) AND grid.Data_Pag_RV BETWEEN "
                           "CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103)"},
        // The transaction date has its time: its last day counts whole on Oracle too.
        {"os dois períodos no Oracle",
         com([&](FiltrosRecTrans& f) { f.mov = {true, d1, d2}; f.pag = {true, d1, d1}; }), admin(), kOra,
         kAVista + kFrom + "    WHERE   grid.Conc_Data_Transacao BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')"
                           "     AND TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS') AND grid.Data_Pag_RV BETWEEN "
                           "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND "
                           "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')"},
        {"administradora, loja, produto e RV: valores entre aspas dobradas",
         com([](FiltrosRecTrans& f) { f.admin = "01"; f.loja = "101"; f.produto = "C'C"; f.ro = "12'3"; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   grid.Adm_Codigo_Admin = '01' AND  grid.Loj_Numero_Loja = 101 AND "
                           "grid.Prod_Codigo = 'C''C' AND grid.CDet_Numero_RV LIKE '12''3%'"},
        {"base única: as administradoras pelo nome do usuário e as suas lojas", {}, usuario(true), kSql,
         kAVista + kFrom + kJuncao + " AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"base única com administradora escolhida", com([](FiltrosRecTrans& f) { f.admin = "03"; }), usuario(true), kSql,
         kAVista + kFrom + "    WHERE   grid.Adm_Codigo_Admin = '03' AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"bases separadas: as listas do usuário", {}, usuario(false), kOra,
         kAVista + kFrom + "    WHERE   grid.Adm_Codigo_Admin IN ('01','03') AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"loja escolhida que não é sua, loja digitada que não é número: nenhuma linha",
         com([](FiltrosRecTrans& f) { f.loja = "105"; }), usuario(false), kOra,
         kAVista + kFrom + "    WHERE   grid.Adm_Codigo_Admin IN ('01','03') AND  1 = 0"},
        {"loja digitada que não é número", com([](FiltrosRecTrans& f) { f.loja = "1 OR 1=1"; }), admin(), kSql,
         kAVista + kFrom + "    WHERE   1 = 0"},
    };
    // The same connection string goes to the builder and to montar, so both work in one dialect.
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the printed name tells which
    // one failed.
    for (const Caso& c : casos)
        EXPECT_EQ(receivables::consultaPrevRecTrans(c.filtros, c.visao, c.conn).montar(c.conn), c.esperado) << c.nome;
}

namespace {

// Runs the export and the search against a recording driver: canned recordsets answer the lookups,
// and the tests compare the statements the driver collected, in order. No database rows are
// needed, so what is checked is the text sent and how the export uses the answers.
class TextosExportacaoRecTrans : public SessaoDeTeste {
protected:
    // A member, so it is constructed before SetUp runs and is still there when TearDown does.
    RecordingDriver::Install rec;
    std::unique_ptr<UiScript> s;
    void SetUp() override {
        SessaoDeTeste::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Ana";
        // The export call receives a path and a recordset but no connection string. The buffer
        // holds one between # separators, after the same system name that gsSistema is given
        // above.
        modDralo::gsBufferConfig = "Zel#" + kSql + "#";
        s = std::make_unique<UiScript>();
        // Answers are picked by the start of the statement text and the bound values are ignored.
        // A statement that matches no prefix gets a default result, so a new lookup in the export
        // needs its own line here.
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            // The blanks around the name are deliberate: the file must later show ARQ.TXT without
            // them.
            if (t.startsWith("CNC_CONS_APROC_POR_ID")) r.recordset = makeRecordset({"AProc_Nome_Arquivo"}, {{" ARQ.TXT "}});
            if (t.startsWith("CNC_CONS_IF")) r.recordset = makeRecordset({"IF_Nome"}, {{"BANCO"}});
            // Columns but no rows: the query succeeds and finds no manual reconciliation.
            if (t.startsWith("CNC_CONS_CONCILIACOES"))
                r.recordset = makeRecordset({"TCon_Tipo_Conciliacao", "CMan_Descricao", "just_desc", "Usuario_Altr"}, {});
            return r;
        };
    }
    void TearDown() override {
        // Released before the base class takes its session down, the reverse of the order in
        // SetUp.
        s.reset();
        SessaoDeTeste::TearDown();
    }
};

}  // namespace

// Per row, in the order of the columns: the file names of the ids that are there, the
// institution when its code is a number, the manual reconciliations with their eleven blanks;
// an id or an institution seen before is not read again.
TEST_F(TextosExportacaoRecTrans, ConsultasPorLinha) {
    // The rows are "Admin"'s list: each row's reads go as they are.
    globals::gsUsuario = "Admin";
    // These names line up by position with the values in the two rows below; a field added here
    // needs a value at the same place in both.
    QStringList campos = {"conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "CSint_AProc_Origem_Loja",
                          "CSint_AProc_Origem_Vendas", "CSint_AProc_Origem_Tef", "InstF_Codigo_Inst_Financ"};
    const QDateTime dt(QDate(2024, 6, 12), QTime(14, 37, 53));
    // Row one reads files 76 and 71, then institution 033 as the number 33, then its
    // reconciliations. Row two repeats 76, which is not read again, reads 72, and skips the
    // institution because 0AB is not a number. Its negative id and the quote in 0'2 must also
    // reach the statement, the quote doubled.
    QList<QVariantList> linhas = {{5, "01", dt, 76, QVariant(), 71, "033"},
                                  {-7, "0'2", dt.addDays(1), 76, 72, QVariant(), "0AB"}};
    for (const char* c : {"CSint_NSU_tef", "NSU_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja", "Loj_Nome_Loja",
                          "CSint_Status_Tef", "CSint_Status_Adm", "CSint_Valor_Loja", "CSint_Valor_Admin", "CSint_Valor_Tef",
                          "CSint_Info_Transacao", "Conc_Admin_Mov_Vendas", "Conc_Admin_Mov_Financ", "Conc_Admin_Mov_Banco",
                          "Conc_Admin_Evt_Fut", "CSint_Conc_Loja_Tef", "Origem_Admin", "Origem_Tef", "Origem_Loja",
                          "CSint_AProc_Origem_Financ", "CSint_AProc_Origem_Banco", "CSint_AProc_Origem_Evt_Fut",
                          "CSint_Codigo_Resposta", "CSint_Numero_Parcelas", "CDet_Numero_RV", "Prod_Codigo", "CSint_PDV",
                          "CDet_Operador_PDV", "CDet_Ident_Terminal", "CSint_Data_Contabil", "CDet_Data_Terminal",
                          "CSint_Tipo_Captura", "CDet_Modo_Entrada", "CDet_Modalidade_Pagto", "CDet_Cod_Processamento",
                          "CDet_Valor_Acrescimo", "CSint_Tipo_Plano", "CSint_Codigo_Autorizacao", "CSint_Status_DV_Valor",
                          "CSint_Status_DV_Taxa", "CSint_Status_DV_Pag"}) {
        // Name and values grow together, which keeps both rows as wide as the field list. These
        // fields stay Null, so they trigger no lookup of their own.
        campos << c;
        for (QVariantList& l : linhas) l << QVariant();
    }
    const QString arquivo = pasta.filePath("rectrans.txt");
    ASSERT_TRUE(receivables::sbExportaRecTrans(arquivo, makeRecordset(campos, linhas)));
    QStringList enviados;
    // Template and activity log statements are dropped, leaving the lookups in the order they were
    // sent.
    for (const QString& t : rec->executed())
        if (!t.contains("CRM_TEMPLATES") && !t.contains("SP_LOG_ATIV")) enviados << t;
    // The statement layer sends the arguments after the second comma joined by ", " (as it does
    // for the transaction detail's same call); the call text itself carries both separators.
    EXPECT_EQ(enviados, QStringList({"CNC_CONS_APROC_POR_ID  76", "CNC_CONS_APROC_POR_ID  71", "CNC_CONS_IF  33",
                                     "CNC_CONS_CONCILIACOES  5           , '01', '12/06/2024 14:37:53'",
                                     "CNC_CONS_APROC_POR_ID  72",
                                     "CNC_CONS_CONCILIACOES  -7           , '0''2', '13/06/2024 14:37:53'"}));
    // The same key as the first row, built by hand to see the call text before it passes through
    // the connection.
    const conciliacao::ChaveTransacao k{"5", "01", dt, QString()};
    // Eleven blanks stand before both commas here, whereas the recorded statement above keeps them
    // only before the first.
    EXPECT_EQ(k.chamada("CNC_CONS_CONCILIACOES", 11, true),
              "CNC_CONS_CONCILIACOES 5           , '01'           , '12/06/2024 14:37:53'");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = f.readAll().split('\n');
    // Header, two rows and the empty piece after the last line feed.
    ASSERT_EQ(l.size(), 4);
    // Names trimmed; the alphanumeric institution keeps its code and has no name.
    EXPECT_TRUE(l[1].contains("\"76\";\"ARQ.TXT\";\"\";\"\";")) << l[1].toStdString();
    // The code keeps its leading zero and letters, followed by an empty name column.
    EXPECT_TRUE(l[2].contains("\"0AB\";\"\";")) << l[2].toStdString();
}

// The statements as the servers receive them through the connection: the cash head with the
// user join on SQL Server, the instalment head with a divergence on Oracle.
TEST_F(TextosExportacaoRecTrans, ConsultaComoOServidorRecebe) {
    // Set before usuario(true) below reads it; kJuncao expects this very name.
    globals::gsUsuario = "Jo'ana";
    FiltrosRecTrans f;
    receivables::consultaPrevRecTrans(f, usuario(true), kSql).executar(kSql);
    // The same filter object is changed and reused, so the second statement combines the
    // instalment plan with the divergence set below.
    f.tipoRV = true;
    f.aVista = false;
    f.mv = "DV";
    f.divergencia = Divergencia::Valor;
    receivables::consultaPrevRecTrans(f, admin(), kOra).executar(kOra);
    QStringList enviados;
    // Besides the templates, statements naming NLS_, Oracle's session settings, are left out so
    // that just the two searches remain.
    for (const QString& t : rec->executed())
        if (!t.contains("CRM_TEMPLATES") && !t.contains("NLS_")) enviados << t;
    // The plan condition closes the statement, after MV and divergence. The two blanks before its
    // AND arise because the divergence condition ends in a blank of its own, as the cases of the
    // first test show.
    EXPECT_EQ(enviados, QStringList({kAVista + kFrom + kJuncao + " AND  grid.Loj_Numero_Loja IN (101,102)",
                                     kParcelado + kFrom + "    WHERE   RTRIM(Conc_Admin_Mov_Vendas) = 'DV'  AND  "
                                                          "CSint_Status_DV_Valor = 'X'  AND  CSint_Tipo_Plano = '03'"}));
}
