// The batch search and the four audits as SQL Server and Oracle servers receive them: the
// user's visibility on one base and on two, the tolerance as the statement writes it, the
// capture and status filters, the period box of the auditor, and the discards of a sale.
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "reconciliation/Auditoria.h"
#include "reconciliation/BuscaLote.h"
#include "reconciliation/frmLote_Det.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

using conciliacao::Auditoria;
using conciliacao::FiltrosAuditor;
using conciliacao::FiltrosLote;
using conciliacao::Recusa;

namespace {

// The access-control base on a server of its own.
const QString kAcessoOutroServidor = "Provider=SQLOLEDB;Data Source=acesso;Initial Catalog=seg;User ID=u;Password=p;";

QString cabecaLote(const QString& t) {
    return "          SELECT grid.*,  CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= " + t +
           " THEN '00' ELSE '  ' END AS STATUS_CONC     , CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= " + t +
           " THEN Null ELSE VALOR_ADMIN - VALOR_LOJA END AS DIF_VALORES  FROM VW_CONCIL_LOTE grid  ";
}
const QString kOrdemLote = " ORDER BY CONC_DATA_LOTE ";
const QDate d1(2024, 6, 1), d2(2024, 6, 30);

class LoteAuditorTextos : public TextosGravados {
protected:
    QStringList lojasSuperiores{"10"};
    QStringList adminsDoUsuario{"01", "02"};

    void SetUp() override {
        TextosGravados::SetUp();
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                const QString loja = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1);
                r.recordset = makeRecordset({"HIERARQUIA"}, {{loja + "," + loja + "1"}});
            } else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) {
                QList<QVariantList> linhas;
                for (const QString& l : lojasSuperiores) linhas << QVariantList{l.toInt()};
                r.recordset = makeRecordset({"Loj_Numero_Loja"}, linhas);
            } else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) {
                QList<QVariantList> linhas;
                for (const QString& a : adminsDoUsuario) linhas << QVariantList{a};
                r.recordset = makeRecordset({"Adm_Codigo_Admin"}, linhas);
            }
            return r;
        };
    }
    void bases(const QString& dados, bool separada) {
        modDralo::gtCacheConexao = {};
        base(dados, separada ? kAcessoOutroServidor : QString());
    }
    // The batch statement; empty when refused; 'vazia' when the user may see nothing.
    QString lote(const FiltrosLote& f, const QString& conn, bool separada, bool* vazia = nullptr) {
        bases(conn, separada);
        inquiry::InquiryStatement q = conciliacao::statementLote(f);
        if (conciliacao::filtrosLote(f, conn, q) != Recusa::Nenhuma) return QString();
        if (vazia) *vazia = q.vazia();
        return enviado(conn, q.montar(conn));
    }
    conciliacao::StatementAuditoria auditoria(const FiltrosAuditor& f, const QString& conn, bool separada = false) {
        bases(conn, separada);
        return conciliacao::statementAuditoria(f, conn);
    }
};

}  // namespace

// Each case is the whole batch statement, blanks included.
TEST_F(LoteAuditorTextos, BuscaDeLotes) {
    struct Caso {
        const char* nome;
        QString usuario;
        bool separada;
        std::function<void(FiltrosLote&)> filtros;
        QString conn;
        QString esperado;
    };
    const Caso casos[] = {
        {"Admin sem filtros, tolerância em branco", "admin", false, [](FiltrosLote&) {}, kSql, cabecaLote("0") + kOrdemLote},
        {"usuário numa base: administradoras pela ligação e lojas das superiores; tolerância 0.05", "Ana", false,
         [](FiltrosLote& f) { f.tolerancia = "0.05"; }, kSql,
         cabecaLote("0.05") + " WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                              "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND Loj_Numero_Loja IN (10,101) " +
             kOrdemLote},
        {"usuário em duas bases, no Oracle: lista de administradoras; vírgula lida como 0", "Ana", true,
         [](FiltrosLote& f) { f.tolerancia = "0,05"; }, kOra,
         cabecaLote("0") + " WHERE  grid.Adm_Codigo_Admin IN ('01','02') AND Loj_Numero_Loja IN (10,101) " + kOrdemLote},
        {"administradora escolhida; loja com a hierarquia", "Ana", false,
         [](FiltrosLote& f) {
             f.admin = {"02"};
             f.loja = {"10"};
             f.tolerancia = "1";
         },
         kSql, cabecaLote("1") + " WHERE  grid.Adm_Codigo_Admin = '02' AND Loj_Numero_Loja IN (10,101) " + kOrdemLote},
        {"escolhas que ela não vê: nada", "Ana", false,
         [](FiltrosLote& f) {
             f.admin = {"03"};
             f.loja = {"7"};
             f.tolerancia = "1";
         },
         kSql, cabecaLote("1") + " WHERE  1 = 0 AND 1 = 0 " + kOrdemLote},
        {"captura e status conciliado (CO), produto com apóstrofo", "Admin", false,
         [](FiltrosLote& f) {
             f.produto = "C'C";
             f.captura = "01";
             f.status = "CO";
             f.tolerancia = "0.05";
         },
         kSql,
         cabecaLote("0.05") + " WHERE  Prod_Codigo = 'C''C' AND CLOTE_TIPO_CAPTURA = '01' AND CASE WHEN "
                              "ABS(VALOR_LOJA - VALOR_ADMIN) <= 0.05 THEN '00' ELSE '  ' END = '00' " + kOrdemLote},
        {"status pendente e um código que nenhum lote tem", "Admin", false,
         [](FiltrosLote& f) { f.status = "  "; }, kOra,
         cabecaLote("0") + " WHERE  CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= 0 THEN '00' ELSE '  ' END = '  ' " +
             kOrdemLote},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        globals::gsUsuario = c.usuario;
        FiltrosLote f;
        c.filtros(f);
        EXPECT_EQ(lote(f, c.conn, c.separada), c.esperado);
    }
}

// The period is the dialect's whole days on the batch date; a code nobody has finds nothing.
TEST_F(LoteAuditorTextos, PeriodoEStatusSemLotes) {
    FiltrosLote f;
    f.periodo = {true, d1, d2};
    f.status = "CM";
    for (const QString& conn : {kSql, kOra}) {
        EXPECT_EQ(lote(f, conn, false),
                  cabecaLote("0") + " WHERE  " + FuncSQL::fnSQLPeriodo(conn, "CONC_DATA_LOTE", d1, d2, true) +
                      "AND CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= 0 THEN '00' ELSE '  ' END = 'CM' " + kOrdemLote);
    }
}

// The tolerance: the entry's leading number with a point, single precision, seven digits.
TEST_F(LoteAuditorTextos, Tolerancia) {
    const struct {
        const char* entrada;
        const char* texto;
    } casos[] = {{"", "0"},         {"  ", "0"},        {"abc", "0"},   {"0.05", "0.05"}, {"0,05", "0"},
                 {"1", "1"},        {"2.5 reais", "2.5"}, {"0.1", "0.1"}, {"12345678", "12345678"}};
    for (const auto& c : casos) EXPECT_EQ(conciliacao::textoTolerancia(c.entrada), c.texto) << c.entrada;
}

// A user without administrators (separate base) or without stores is found to see nothing:
// the search then runs no statement, never an empty IN list.
TEST_F(LoteAuditorTextos, VisibilidadeVazia) {
    globals::gsUsuario = "Ana";
    bool vazia = false;
    adminsDoUsuario.clear();
    lote({}, kSql, true, &vazia);
    EXPECT_TRUE(vazia);
    adminsDoUsuario = {"01"};
    lojasSuperiores.clear();
    lote({}, kSql, false, &vazia);
    EXPECT_TRUE(vazia);
    for (Auditoria a : {Auditoria::Transacoes, Auditoria::Parcelas, Auditoria::MovimentoVendas,
                        Auditoria::MovimentoFinanceiro}) {
        FiltrosAuditor f;
        f.auditoria = a;
        f.de = d1;
        f.ate = d2;
        EXPECT_TRUE(auditoria(f, kSql).vazia) << int(a);
    }
    lojasSuperiores = {"10"};
    adminsDoUsuario.clear();
    FiltrosAuditor f;
    f.de = d1;
    f.ate = d2;
    EXPECT_TRUE(auditoria(f, kSql, true).vazia);
}

// The transaction audit whole, for "Admin" with the period on SQL Server, and its restriction
// for an ordinary user; without the period box its condition is left out.
TEST_F(LoteAuditorTextos, AuditoriaDeTransacoes) {
    FiltrosAuditor f;
    f.de = d1;
    f.ate = d2;
    const QString cabeca =
        "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
        "Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID grid WHERE "
        "(ISNULL(Conc_Admin_Mov_Vendas,'  ') = '  '           OR Conc_Admin_Mov_Vendas IS NULL)   AND grid.CSint_Status_Tef = 'C'";
    const QString periodo = "   AND " + FuncSQL::fnSQLPeriodo(kSql, "Conc_Data_Transacao", d1, d2, true);
    EXPECT_EQ(auditoria(f, kSql).texto, cabeca + periodo);
    f.admin = "0'1";
    f.loja = "7";
    EXPECT_EQ(auditoria(f, kSql).texto,
              cabeca + periodo + " AND grid.Adm_Codigo_Admin = '0''1' AND grid.loj_numero_loja IN (7,71)");
    globals::gsUsuario = "Ana";
    f = {};
    f.periodo = false;
    EXPECT_EQ(auditoria(f, kSql).texto,
              cabeca + " AND EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND grid.loj_numero_loja IN (10,101)");
    const QString ora = auditoria(f, kOra).texto;
    EXPECT_TRUE(ora.contains("WHERE (NVL(Conc_Admin_Mov_Vendas,'  ') = '  '")) << ora.toStdString();
}

// The other three audits: where the period goes, the WHERE that stays valid without it, the
// instalment audit's plan type and instalment number, no WHERE at all for "Admin" without a
// period.
TEST_F(LoteAuditorTextos, OutrasAuditorias) {
    FiltrosAuditor f;
    f.de = d1;
    f.ate = d2;
    f.auditoria = Auditoria::Parcelas;
    QString t = auditoria(f, kOra).texto;
    EXPECT_TRUE(t.contains("ct.Origem_Tef, ct.Conc_Admin_Evt_Fut     , ct.CSint_Tipo_Plano, 0 AS CParc_Numero_Parcela  FROM "
                           "VW_Concil_Sintetica_GRID ct WHERE " +
                           FuncSQL::fnSQLPeriodo(kOra, "ct.Conc_Data_Transacao", d1, d2, true) + " GROUP BY"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("ct.Conc_Admin_Evt_Fut     , ct.CSint_Tipo_Plano HAVING ct.csint_numero_parcelas <>"));
    f.periodo = false;
    globals::gsUsuario = "Ana";
    t = auditoria(f, kSql).texto;
    EXPECT_TRUE(t.contains("FROM VW_Concil_Sintetica_GRID ct WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = ct.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND "
                           "ct.loj_numero_loja IN (10,101) GROUP BY"))
        << t.toStdString();

    globals::gsUsuario = "ADMIN";
    f.auditoria = Auditoria::MovimentoVendas;
    t = auditoria(f, kSql).texto;
    EXPECT_TRUE(t.contains("ON loj.loj_numero_loja = a.loj_numero_loja GROUP BY a.adm_codigo_admin")) << t.toStdString();
    EXPECT_FALSE(t.contains(" WHERE a."));
    EXPECT_EQ(t.count("UNION ALL"), 3);
    f.periodo = true;
    f.admin = "02";
    t = auditoria(f, kSql).texto;
    EXPECT_TRUE(t.contains(" WHERE " + FuncSQL::fnSQLPeriodo(kSql, "a.Data_RV", d1, d2, true) +
                           " AND a.Adm_Codigo_Admin = '02' GROUP BY"))
        << t.toStdString();

    f.auditoria = Auditoria::MovimentoFinanceiro;
    f.admin.clear();
    const QString mf = "(pr.prec_valor_credito > 0 AND pr.prec_valor_credito <> pr.prec_valor_ajustado)";
    t = auditoria(f, kOra).texto;
    EXPECT_TRUE(t.contains(" WHERE " + FuncSQL::fnSQLPeriodo(kOra, "pr.PRec_Data_RO", d1, d2, true) + "   AND " + mf +
                           " GROUP BY"))
        << t.toStdString();
    f.periodo = false;
    t = auditoria(f, kOra).texto;
    EXPECT_TRUE(t.contains("ON loj.loj_numero_loja = pr.loj_numero_loja WHERE " + mf + " GROUP BY")) << t.toStdString();
}

// The discards of a sale: those of its administrator and store (another store's discards of the
// same NSU and day are not his), logged with the day after the sale's, the date alone.
TEST_F(LoteAuditorTextos, Descartes) {
    const QDate dia(2024, 6, 25);
    for (const QString& conn : {kSql, kOra}) {
        bases(conn, false);
        EXPECT_EQ(conciliacao::statementDescartes("0'4", 101, 103753, dia, conn),
                  "SELECT Or_Nome, DConc_Data_Ocorrencia, DConc_Ocorrencia  FROM VW_APROC_DESC_CONCIL WHERE "
                  "Adm_Codigo_Admin = '0''4'   AND Loj_Numero_Loja_Concil = 101   AND Conc_NSU_Admin = 103753   AND " +
                      FuncSQL::fnSQLCompararData(conn, "Conc_Data_Transacao", QDate(2024, 6, 26), "=", false));
    }
}

// The batch detail: the batch read with CNC_CONS_LOTE_GRID (quoted administrator, bare store,
// quoted product, capture and day), then
// "Transações" of a reconciled batch selecting its transactions, on each kind.
TEST_F(LoteAuditorTextos, DetalheDoLote) {
    const QString selecao =
        "          SELECT distinct vw.*     , case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null "
        "end as Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID vw%1 WHERE %2 = '28/06/2024'"
        "   AND vw.Loj_Numero_Loja = 102   AND vw.Adm_Codigo_Admin = '06'   AND vw.CSint_Tipo_Captura = '01'"
        "   AND vw.Prod_Codigo = 'PB'   AND %3(vw.Conc_Admin_Mov_Vendas,'  ') <> 'EM'   AND vw.CSint_Status_Adm = 'C'"
        " ORDER BY vw.Conc_Data_Transacao";
    // The statement layer joins the arguments after the first with ", "; the blanks before a
    // comma that follows a bare number stay with the number.
    const struct {
        QString conn;
        QString chamada;
        QString select;
    } casos[] = {
        {kSql, "CNC_CONS_LOTE_GRID  '06', 102        , 'PB', '01', '28/06/2024'",
         selecao.arg(" WITH (NOLOCK) ", " CONVERT(CHAR(10), vw.conc_data_lote, 103) ", "ISNULL")},
        {kOra, "CALL CNC_CONS_LOTE_GRID('06', 102        , 'PB', '01', '28/06/2024')",
         selecao.arg("", " TO_CHAR(vw.conc_data_lote, 'DD/MM/YYYY') ", "NVL")},
    };
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("CNC_CONS_LOTE_GRID") && !t.contains("CRM_TEMPLATES"))
            r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja", "LOJ_NOME_LOJA",
                                         "prod_codigo", "prod_nome_produto", "CONC_DATA_LOTE", "CLOTE_TIPO_CAPTURA",
                                         "CLOTE_VALOR_LOJA", "CLote_AProc_Origem_Loja"},
                                        {{"06", "GAMA", 102, "LOJA 102", "PB", "PBM", QDate(2024, 6, 28), "01", 95.19,
                                          QVariant()}});
        return r;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conn.toStdString());
        bases(c.conn, false);
        rec->clear();
        frmLote_Det d({"06", "28/06/2024", "102", "01", "PB", "00"}, nullptr);
        d.show();
        d.findChild<QPushButton*>("cmdTransacoes")->click();
        QStringList enviados;
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES") && !t.contains("SP_LOG_ATIV")) enviados << t;
        EXPECT_EQ(enviados, (QStringList{c.chamada, c.select}));
        // The batch was read; the empty answer to the selection is told.
        EXPECT_EQ(s->last().text, "Não foram encontrados registros!");
    }
}
