// The instalment-flow control as SQL Server and Oracle receive it, and its row rule: the
// worked figures of a payment date, the statement for each kind of user, the print's formulas
// and SQL text.
#include "TextosGerenciais.h"
#include "management/frmVisaoControleFluxoParcelas.h"

using namespace textos_gerenciais;
using management::calcularFluxoParcelas;

namespace {

// Builds amounts from decimal text, so the figures never pass through binary floating point.
Amount v(const char* t) { return Amount::fromDecimalText(QString::fromLatin1(t)); }

class TextosFluxoParcelas : public Textos {
protected:
    // base comes before the window is made, as it resets the state and sets the connection that
    // decides the SQL dialect. The window is not shown, so preparar supplies its list items and
    // also sets the current user.
    std::unique_ptr<management::frmVisaoControleFluxoParcelas> janela(const QString& conn, const Escolha& e) {
        base(conn);
        auto w = std::make_unique<management::frmVisaoControleFluxoParcelas>();
        preparar(*w, e);
        w->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate(2024, 7, 1));
        w->findChild<QDateEdit*>("dtpDataFinal")->setDate(QDate(2024, 7, 31));
        return w;
    }
};

}  // namespace

// 1000 gross, 100 cancelled, 500 and 200 reconciled and not: 900 to pay, 200 TED, 900 fund;
// the administrator paying 1000 leaves no shortfall and raises the balance by 100, paying 800
// a shortfall of -100 and the balance unchanged.
TEST(RegraFluxoParcelas, PrimeiroExemplo) {
    // The last argument is the balance before this date. To pay is 1000 - 100 = 900, TED 900 - 500
    // - 200 = 200, and the balance 50 + 1000 - 900 = 150.
    auto l = calcularFluxoParcelas(v("1000"), v("100"), v("500"), v("200"), v("1000"), v("50"));
    EXPECT_EQ(l.aPagar, v("900"));
    EXPECT_EQ(l.ted, v("200"));
    EXPECT_EQ(l.fdic, v("900"));
    EXPECT_EQ(l.ted2, Amount());
    EXPECT_EQ(l.saldo, v("150"));
    // Here 800 - 900 gives the shortfall of -100. Subtracting it cancels the gap, 50 + 800 - 900 +
    // 100, so the balance stays at 50.
    l = calcularFluxoParcelas(v("1000"), v("100"), v("500"), v("200"), v("800"), v("50"));
    EXPECT_EQ(l.ted2, v("-100"));
    EXPECT_EQ(l.saldo, v("50"));
}

TEST_F(TextosFluxoParcelas, Consultas) {
    const QString cabeca = "       SELECT a.data_pagamento, DATENAME(WEEKDAY, a.data_pagamento) as Dia_Semana     , "
                           "sum(a.valor_ofertado) valor_ofertado, sum(a.valor_cancelado) valor_cancelado, sum(a.valor_status_1) "
                           "valor_status_1, sum(a.valor_status_2) valor_status_2, sum(a.receber_adm) receber_adm  from "
                           "VW_ANT_CONT_FLUXO_PARCELAS a";
    // 23:59:59.997 is the last instant a SQL Server DATETIME can hold in a day; .999 would round
    // up to the next midnight.
    const QString periodo = "a.data_pagamento BETWEEN CONVERT(DATETIME, '01/07/2024 00:00:00', 103)     AND "
                            "CONVERT(DATETIME, '31/07/2024 23:59:59.997', 103)";
    const QString fim = " GROUP BY a.data_pagamento ORDER BY a.data_pagamento";
    const struct {
        const char* nome;
        Escolha escolha;
        // Joana's stores follow from the fixture's replies: her superior stores are 10 and 20, and
        // each hierarchy call answers its number and the next, giving 10,11,20,21. With no
        // restriction, onde leaves the period without parentheses.
        QString restricao;
    } casos[] = {
        {"Admin sem filtro", {}, ""},
        {"administradora e loja", {.admin = true, .loja = true}, "a.adm_codigo_admin = '01' AND a.Loj_Numero_Loja = 10"},
        {"usuário comum", {.usuario = "Joana"}, "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = a.adm_codigo_admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana')) AND a.Loj_Numero_Loja IN (10,11,20,21)"},
    };
    for (const auto& c : casos) {
        auto w = janela(kSql, c.escolha);
        EXPECT_EQ(consultas(*w, "cmdLocalizar"), QStringList{cabeca + onde(c.restricao, periodo) + fim}) << c.nome;
    }
    auto w = janela(kOra, {});
    const QStringList ora = consultas(*w, "cmdLocalizar");
    // Stops the case before ora[0] is read from an empty list.
    ASSERT_EQ(ora.size(), 1);
    // On Oracle only the start is compared, where TO_CHAR with 'DY' takes the place of DATENAME.
    EXPECT_TRUE(ora[0].startsWith("       SELECT a.data_pagamento, TO_CHAR(a.data_pagamento, 'DY') as Dia_Semana")) << ora[0].toStdString();
}

TEST_F(TextosFluxoParcelas, Impressao) {
    auto w = janela(kSql, {.admin = true, .loja = true});
    ops->clear();
    click(*w, "cmdImprime");
    EXPECT_EQ(formulas(), (QMap<int, QString>{{0, "frmladministradora = 'ALFA CARD'"}, {1, "frmlperiodo = 'De 01/07/2024 a 31/07/2024'"}}));
    // The print widens store 10 to its hierarchy, IN (10,11), while the search above compares it
    // with = 10.
    EXPECT_EQ(operacao("sqlQuery"), "SELECT * FROM VW_ANT_CONT_FLUXO_PARCELAS WHERE VW_ANT_CONT_FLUXO_PARCELAS.Adm_Codigo_Admin = '01' AND "
                                    "Loj_Numero_Loja IN (10,11) AND (Data_Pagamento BETWEEN CONVERT(DATETIME, '01/07/2024 "
                                    "00:00:00', 103)     AND CONVERT(DATETIME, '31/07/2024 23:59:59.997', 103))");
    EXPECT_TRUE(operacao("reportFileName").endsWith("REL_CR_CONTROLE_FLUXO_PARCELAS_SQL.rpt"));
    auto u = janela(kSql, {});
    ops->clear();
    click(*u, "cmdImprime");
    // With no administrator chosen the formula is still sent, holding an empty text. Had it not
    // been sent, the map would give an empty string and the comparison would fail.
    EXPECT_EQ(formulas()[0], "frmladministradora = ''");
}
