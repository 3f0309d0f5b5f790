// The adjustment inquiry's statements as a SQL Server or Oracle server would receive them,
// through the recording driver: the frame for each kind of user, every clause, the range of
// the table, the synthetic statement, the conditions handed to the list and the drill-down.
#include "adjustments/ExportacaoAjustes.h"
#include "adjustments/PesquisaAjustes.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using adjustments::FiltrosAjustes;

namespace {

const QDate kIni(2024, 3, 1), kFim(2024, 3, 31);

// The periods of 01/03/2024 to 31/03/2024 as each server receives them.
QString sqlPer(const QString& col, bool hora) {
    return col + " BETWEEN CONVERT(DATETIME, '01/03/2024" + (hora ? " 00:00:00" : "") +
           "', 103)     AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)";
}
const QString kD3Sql = "Aj_Data_Ajuste BETWEEN CONVERT(DATETIME, '02/01/2024 00:00:00', 103)     AND "
                       "CONVERT(DATETIME, '29/06/2024 23:59:59.997', 103)";

class Textos : public TextosGravados {
protected:
    QVariant minData = QDate(2024, 1, 2), maxData = QDate(2024, 6, 29);
    QList<QVariantList> admins = {{"01"}, {"02"}};
    QList<QVariantList> lojas = {{101}};

    void SetUp() override {
        TextosGravados::SetUp();
        base(kSql, false);
        Clock::pin(QDateTime(QDate(2024, 6, 30), QTime(10, 0)));
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;   // no statement templates
            if (t.contains("MIN(Aj_Data_Ajuste)")) r.recordset = makeRecordset({"Min_Data"}, {{minData}});
            else if (t.contains("MAX(Aj_Data_Ajuste)")) r.recordset = makeRecordset({"Max_Data"}, {{maxData}});
            else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) r.recordset = makeRecordset({"Adm_Codigo_Admin"}, admins);
            else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) r.recordset = makeRecordset({"Loj_Numero_Loja"}, lojas);
            else if (t.contains("CNC_CONS_HIERARQUIA")) {
                // A store and the one below it.
                const int n = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1).toInt();
                r.recordset = makeRecordset({"HIERARQUIA"}, {{QString("%1,%2").arg(n).arg(n + 1)}});
            }
            return r;
        };
    }
    void base(const QString& dados, bool acessoSeparado) {
        modDralo::reiniciarEstado();
        TextosGravados::base(dados, acessoSeparado ? kAcessoSql : QString());
    }
    // The statements of the search itself, in order.
    QStringList consultas() const {
        QStringList r;
        for (const QString& t : rec->executed())
            if (t.contains("SELECT") && !t.contains("CRM_TEMPLATES")) r << t;
        return r;
    }
};

}  // namespace

// The whole analytic statement per kind of user and per clause on SQL Server; the range of
// the table (D3) is there only when something else makes the WHERE.
TEST_F(Textos, AnaliticaSqlServer) {
    const QString cab = "          SELECT aj.*  FROM VW_AJUSTES_GRID aj  ";
    const QString fim = " ORDER BY Aj_Data_Ajuste ";
    struct Caso {
        const char* nome;
        QString usuario;
        bool acessoSeparado;
        std::function<void(FiltrosAjustes&)> filtros;
        QString esperado;
    } casos[] = {
        {"Admin sem nada marcado", "Admin", false, [](FiltrosAjustes&) {}, cab + fim},
        {"usuário numa base só: suas administradoras pela ligação", "Ana", false, [](FiltrosAjustes&) {},
         cab + " WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND "
               "UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND Loj_Numero_Loja IN (101,102) AND " + kD3Sql + fim},
        {"usuário com administradora escolhida: sem junção", "Ana", false, [](FiltrosAjustes& f) { f.admin = "01"; },
         cab + " WHERE  aj.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (101,102) AND " + kD3Sql + fim},
        {"base de acesso separada: A2 e L2", "Ana", true, [](FiltrosAjustes&) {},
         cab + " WHERE  aj.Adm_Codigo_Admin IN ('01','02') AND Loj_Numero_Loja IN (101,102) AND " + kD3Sql + fim},
        {"cada cláusula uma vez", "Admin", false,
         [](FiltrosAjustes& f) {
             f.admin = "01";
             f.loja = "101";
             f.tipo = "CB";
             f.produto = "CC";
             f.filtroExportacao = true;
             f.exportador = "3";
             f.pagamento = {true, kIni, kFim};
             f.ajuste = {true, kIni, kFim};
             f.transacao = {true, kIni, kFim};
             f.rvOriginal = "12a.3'";
             f.lojaOriginal = "5";
             f.numCartao = "4111";
             f.nsuAdmin = "9_%";
             f.numeroPedido = " 7";
             f.status = "  ";
             f.retiraControle = true;
         },
         cab + " WHERE  aj.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (101,102) AND TA_Codigo = 'CB' AND "
               "Prod_Codigo = 'CC' AND ISNULL(Aj_Flag_Exportado,0) & 8 <> 8AND " + sqlPer("DATA_PAGAMENTO", false) +
             "AND " + sqlPer("Aj_Data_Ajuste", true) + "AND " + sqlPer("Conc_Data_Transacao", true) +
             "AND Aj_RV_Original LIKE '12a.3''%' AND Aj_Loja_Original IN (5,6)AND Aj_Num_Cartao LIKE '4111%' AND "
             "Conc_NSU_Admin LIKE '9_%%' AND Conc_Numero_Pedido LIKE ' 7%' AND (RTRIM(Aj_Conc_Admin_Mov_Financ) = '  ' "
             "OR Aj_Conc_Admin_Mov_Financ IS NULL) AND TA_Codigo NOT IN ('AP', 'AR') " + fim},
        {"exportados pelo exportador 3: máscara 8", "Admin", false,
         [](FiltrosAjustes& f) {
             f.filtroExportacao = f.exportados = true;
             f.exportador = "3";
         },
         cab + " WHERE  ISNULL(Aj_Flag_Exportado,0) & 8 = 8AND " + kD3Sql + fim},
        {"não exportados, sem exportador", "Admin", false, [](FiltrosAjustes& f) { f.filtroExportacao = true; },
         cab + " WHERE  Aj_Flag_Exportado IS Null AND " + kD3Sql + fim},
        {"exportados, sem exportador; status CO", "Admin", false,
         [](FiltrosAjustes& f) {
             f.filtroExportacao = f.exportados = true;
             f.status = "CO";
         },
         cab + " WHERE  Not Aj_Flag_Exportado IS Null AND " + kD3Sql +
             "AND RTRIM(Aj_Conc_Admin_Mov_Financ) IN ('CM', '00')" + fim},
        {"outro status, apóstrofo no RV", "Admin", false,
         [](FiltrosAjustes& f) {
             f.status = "CB";
             f.rvOriginal = "D'A";
         },
         cab + " WHERE  " + kD3Sql + "AND Aj_RV_Original LIKE 'D''A%' AND RTRIM(Aj_Conc_Admin_Mov_Financ) = 'CB' " + fim},
        {"previsão: a view e a tabela _AUX", "Admin", false,
         [](FiltrosAjustes& f) {
             f.previsao = true;
             f.tipo = "AL";
         },
         "          SELECT aj.*  FROM VW_AJUSTES_GRID_AUX aj   WHERE  TA_Codigo = 'AL' AND " + kD3Sql + fim},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        globals::gsUsuario = c.usuario;
        base(kSql, c.acessoSeparado);
        FiltrosAjustes f;
        c.filtros(f);
        rec->clear();
        const QString conn = kSql;
        EXPECT_EQ(enviado(conn, adjustments::analitica(f, conn).montar(conn)), c.esperado);
        // The range of the table is asked whenever the adjustment period is not ticked.
        const QString aux = f.previsao ? "_AUX" : "";
        EXPECT_EQ(consultas(), f.ajuste.ativo ? QStringList()
                                              : QStringList({"SELECT MIN(Aj_Data_Ajuste) AS Min_Data FROM CNC_AJUSTES" + aux,
                                                             "SELECT MAX(Aj_Data_Ajuste) AS Max_Data FROM CNC_AJUSTES" + aux}));
    }
}

// Oracle: the bit test, the periods, the join without a lock hint, and the pending status as
// Oracle can match it (RTRIM of blanks is Null there).
TEST_F(Textos, AnaliticaOracle) {
    base(kOra, false);
    globals::gsUsuario = "Ana";
    FiltrosAjustes f;
    f.filtroExportacao = f.exportados = true;
    f.exportador = "3";
    f.pagamento = {true, kIni, kFim};
    f.ajuste = {true, kIni, kFim};
    f.status = "  ";
    EXPECT_EQ(enviado(kOra, adjustments::analitica(f, kOra).montar(kOra)),
              "          SELECT aj.*  FROM VW_AJUSTES_GRID aj   WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE "
              "zel_ua.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND "
              "Loj_Numero_Loja IN (101,102) AND  BITAND(NVL(Aj_Flag_Exportado,0), 8)  = 8AND DATA_PAGAMENTO BETWEEN "
              "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')AND "
              "Aj_Data_Ajuste BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND "
              "TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')AND (RTRIM(Aj_Conc_Admin_Mov_Financ) IS NULL OR "
              "Aj_Conc_Admin_Mov_Financ IS NULL)  ORDER BY Aj_Data_Ajuste ");
    EXPECT_TRUE(consultas().isEmpty());
}

// An empty table gives today at both ends; a user without administrators or stores is sent
// nothing at all (no "IN ()").
TEST_F(Textos, TabelaVaziaEListasVazias) {
    minData = maxData = QVariant();
    globals::gsUsuario = "Ana";
    const QString conn = kSql;
    FiltrosAjustes f;
    f.tipo = "CB";
    EXPECT_TRUE(adjustments::analitica(f, conn).montar(conn).contains(
        "Aj_Data_Ajuste BETWEEN CONVERT(DATETIME, '30/06/2024 00:00:00', 103)     AND "
        "CONVERT(DATETIME, '30/06/2024 23:59:59.997', 103)"));
    for (bool separada : {true, false}) {
        base(kSql, separada);
        admins = separada ? QList<QVariantList>{} : admins;
        lojas = separada ? lojas : QList<QVariantList>{};
        const inquiry::InquiryStatement q = adjustments::analitica(f, conn);
        rec->clear();
        const odbc::Recordset rs = q.executar(conn);
        EXPECT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.recordCount(), 0);
        EXPECT_TRUE(consultas().isEmpty()) << consultas().join("\n").toStdString();
        EXPECT_FALSE(q.montar(conn).contains("IN ()"));
    }
}

// The synthetic statement with both month ranges and the revision status (a pending one is
// a blank and still counts), on both kinds of server.
TEST_F(Textos, Sintetica) {
    FiltrosAjustes f;
    f.sintetica = true;
    f.admin = "01";
    f.tipo = "AL";
    f.pagamento = {true, QDate(2024, 1, 15), QDate(2024, 3, 2)};
    f.ajuste = {true, QDate(2023, 12, 31), QDate(2024, 2, 1)};
    f.status = " ";
    const QString esperado =
        "          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' WHEN ' ' THEN 'PENDENTE' END AS REVISAO"
        "  FROM VW_AJUSTES_GRID2 aj   WHERE  aj.Adm_Codigo_Admin = '01' AND TA_Codigo = 'AL' AND MES_PAG BETWEEN "
        "'2024/01' AND '2024/03'AND MES_MOV BETWEEN '2023/12' AND '2024/02'AND RTRIM(STATUS_REVISAO) = ' '  ORDER BY "
        "MES_MOV ";
    for (const QString& conn : {kSql, kOra}) EXPECT_EQ(enviado(conn, adjustments::sintetica(f, conn).montar(conn)), esperado);
    // An unticked month box adds no range of the table.
    f.ajuste.ativo = f.pagamento.ativo = false;
    f.status.reset();
    EXPECT_EQ(adjustments::sintetica(f, kSql).montar(kSql),
              "          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' WHEN ' ' THEN 'PENDENTE' END AS "
              "REVISAO  FROM VW_AJUSTES_GRID2 aj   WHERE  aj.Adm_Codigo_Admin = '01' AND TA_Codigo = 'AL'  ORDER BY MES_MOV ");
    EXPECT_TRUE(consultas().isEmpty());
}

// The conditions handed to the list: from the last WHERE of the frame to the end, the alias
// left out of the frame and the columns only, but for the rule's inside its EXISTS. A user
// or a typed value that holds "aj.", "a." or even "WHERE" stays as typed.
TEST_F(Textos, CondicoesDaLista) {
    FiltrosAjustes f;
    f.admin = "001";
    f.pagamento = {true, kIni, kFim};
    f.ajuste = {true, kIni, kFim};
    EXPECT_EQ(adjustments::analitica(f, kSql).condicoes(kSql, adjustments::kAlias),
              "WHERE  Adm_Codigo_Admin = '001' AND " + sqlPer("DATA_PAGAMENTO", false) + "AND " +
                  sqlPer("Aj_Data_Ajuste", true) + " ORDER BY Aj_Data_Ajuste ");
    EXPECT_EQ(adjustments::analitica(FiltrosAjustes(), kSql).condicoes(kSql, adjustments::kAlias), "");

    globals::gsUsuario = "joana.souza";
    FiltrosAjustes g;
    g.rvOriginal = "12a.3 WHERE aj.x";
    EXPECT_EQ(adjustments::analitica(g, kSql).condicoes(kSql, adjustments::kAlias),
              "WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND "
              "UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('joana.souza')) AND Loj_Numero_Loja IN (101,102) AND " + kD3Sql + "AND Aj_RV_Original LIKE '12a.3 WHERE aj.x%'  ORDER BY "
              "Aj_Data_Ajuste ");
}

// The drill-down of a monthly row: month bounds across December and in a leap February, and
// the conditions it hands to the list.
TEST_F(Textos, DetalheMensal) {
    const adjustments::LinhaMensal dezembro{"01", "101", "AL", "2023/12", "2024/01"};
    EXPECT_EQ(enviado(kSql, adjustments::mensal(dezembro).montar(kSql)),
              "          SELECT aj.*  FROM VW_AJUSTES_GRID aj WHERE aj.Adm_Codigo_Admin = '01'    and Loj_Numero_Loja = "
              "101    and TA_Codigo = 'AL'   and Aj_Data_Ajuste BETWEEN CONVERT(DATETIME, '01/12/2023 00:00:00', 103)     "
              "AND CONVERT(DATETIME, '31/12/2023 23:59:59.997', 103)   and DATA_PAGAMENTO BETWEEN CONVERT(DATETIME, "
              "'01/01/2024', 103)     AND CONVERT(DATETIME, '31/01/2024 23:59:59.997', 103) ORDER BY Aj_Data_Ajuste ");
    const adjustments::LinhaMensal fevereiro{"0'2", "7", "AL", "2024/02", "2024/02"};
    EXPECT_EQ(enviado(kOra, adjustments::mensal(fevereiro).montar(kOra)),
              "          SELECT aj.*  FROM VW_AJUSTES_GRID aj WHERE aj.Adm_Codigo_Admin = '0''2'    and Loj_Numero_Loja = "
              "7    and TA_Codigo = 'AL'   and Aj_Data_Ajuste BETWEEN TO_DATE('01/02/2024 00:00:00', 'DD/MM/YYYY "
              "HH24:MI:SS')     AND TO_DATE('29/02/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')   and DATA_PAGAMENTO "
              "BETWEEN TO_DATE('01/02/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('29/02/2024', 'DD/MM/YYYY "
              "HH24:MI:SS') ORDER BY Aj_Data_Ajuste ");
    EXPECT_TRUE(adjustments::mensal(dezembro).condicoes(kSql, adjustments::kAlias).startsWith(
        "WHERE Adm_Codigo_Admin = '01'    and Loj_Numero_Loja = 101    and TA_Codigo = 'AL'   and Aj_Data_Ajuste BETWEEN"));
    struct Mes { QString texto; QDate primeiro, ultimo; } meses[] = {
        {"2023/02", QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {"2024/02", QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"2023/12", QDate(2023, 12, 1), QDate(2023, 12, 31)},
    };
    for (const Mes& m : meses) EXPECT_EQ(adjustments::limitesDoMes(m.texto), std::make_pair(m.primeiro, m.ultimo));
    for (const QString& ruim : {QString(), QString("2024"), QString("2024/13"), QString("24/1/2")})
        EXPECT_THROW(adjustments::limitesDoMes(ruim), AppError) << ruim.toStdString();
}

// The complete export selects the list's adjustments again over the chargeback view: the
// administrator and the adjustment's store on cb., the user's rule written again over them (his
// administrators through their links on one base, the list on two; a choice he does not hold
// keeps no row); the drill-down of a monthly row under the rule too. A typed value is never
// rewritten.
TEST_F(Textos, InstrucaoDaExportacaoCompleta) {
    const QString cab = "SELECT * FROM VW_REL_CHARGEBACK cb  ";
    const QString fim = " ORDER BY Aj_Data_Ajuste ";
    const QString lojas = " AND cb.Loj_Numero_Loja_Ajuste IN (101,102) AND ";
    struct Caso {
        const char* nome;
        QString usuario;
        bool acessoSeparado;
        std::function<void(FiltrosAjustes&)> filtros;
        QString esperado;
    } casos[] = {
        {"Admin sem condição: a vista inteira", "Admin", false, [](FiltrosAjustes&) {}, cab},
        {"ADMIN com administradora e loja", "ADMIN", false,
         [](FiltrosAjustes& f) { f.admin = "01"; f.loja = "101"; f.ajuste = {true, kIni, kFim}; },
         cab + "WHERE  cb.Adm_Codigo_Admin = '01'" + lojas + sqlPer("Aj_Data_Ajuste", true) + fim},
        {"usuário numa base só", "joana.souza", false, [](FiltrosAjustes& f) { f.ajuste = {true, kIni, kFim}; },
         cab + "WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = cb.Adm_Codigo_Admin "
               "AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('joana.souza'))" + lojas + sqlPer("Aj_Data_Ajuste", true) + fim},
        {"usuário numa base só com administradora", "Ana", false, [](FiltrosAjustes& f) { f.admin = "02"; },
         cab + "WHERE  cb.Adm_Codigo_Admin = '02'" + lojas + kD3Sql + fim},
        {"administradora que ele não tem", "Ana", false, [](FiltrosAjustes& f) { f.admin = "03"; },
         cab + "WHERE  1 = 0" + lojas + kD3Sql + fim},
        {"base de acesso separada: a lista de administradoras", "Ana", true, [](FiltrosAjustes&) {},
         cab + "WHERE  cb.Adm_Codigo_Admin IN ('01','02')" + lojas + kD3Sql + fim},
        {"mensal do Admin", "Admin", false, {},
         cab + "WHERE cb.Adm_Codigo_Admin = '01'    and cb.Loj_Numero_Loja_Ajuste = 101    and TA_Codigo = 'AL'   and " +
             sqlPer("Aj_Data_Ajuste", true) + "   and DATA_PAGAMENTO BETWEEN CONVERT(DATETIME, '01/04/2024', 103)     AND "
             "CONVERT(DATETIME, '30/04/2024 23:59:59.997', 103)" + fim},
        {"mensal de uma loja que ele não vê", "Ana", false, {},
         cab + "WHERE cb.Adm_Codigo_Admin = '01'    and 1 = 0    and TA_Codigo = 'AL'   and " +
             sqlPer("Aj_Data_Ajuste", true) + "   and DATA_PAGAMENTO BETWEEN CONVERT(DATETIME, '01/04/2024', 103)     AND "
             "CONVERT(DATETIME, '30/04/2024 23:59:59.997', 103)" + fim},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base(kSql, c.acessoSeparado);
        globals::gsUsuario = c.usuario;
        FiltrosAjustes f;
        if (c.filtros) c.filtros(f);
        const auto q = c.filtros ? adjustments::analitica(f, kSql)
                                 : adjustments::mensal({"01", c.usuario == "Admin" ? "101" : "7", "AL", "2024/03", "2024/04"});
        if (!c.filtros && c.usuario != "Admin") { EXPECT_TRUE(q.vazia()); }
        EXPECT_EQ(adjustments::instrucaoCompleta(q, kSql), c.esperado);
    }

    // Typed values stay as typed, where a rewriting of the whole text would have changed them.
    base(kSql, false);
    globals::gsUsuario = "Admin";
    FiltrosAjustes t;
    t.rvOriginal = "Loj_Numero_Loja";
    t.numCartao = "Adm_Codigo_Admin =";
    const QString completa = adjustments::instrucaoCompleta(adjustments::analitica(t, kSql), kSql);
    EXPECT_TRUE(completa.contains("Aj_RV_Original LIKE 'Loj_Numero_Loja%'")) << completa.toStdString();
    EXPECT_TRUE(completa.contains("Aj_Num_Cartao LIKE 'Adm_Codigo_Admin =%'")) << completa.toStdString();
}
