// The receivables to offer as SQL Server and Oracle receive them: the graces read from their
// entries, the statement with the graces and the user's visibility, and the print's formulas
// and SQL text (the store's hierarchy, the user's administrators and stores).
#include "support/ListasDeTeste.h"
#include "TextosGerenciais.h"
#include "management/frmVisaoRecebiveisAOfertar.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"

using namespace textos_gerenciais;

namespace {

// Every statement is compared as a whole literal, so a changed space fails a test as surely as a
// changed condition. The tests that go through the window build it with janela; the graces are
// tested on the statement's function directly.
class TextosRecebiveis : public Textos {
protected:
    void SetUp() override {
        Textos::SetUp();
        // The window compares payments and sales with today, so today has to stand still: the
        // expected texts carry '30/06/2024'. The 15:20 must not show in them, as those limits are
        // dates without a time.
        Clock::pin(QDateTime(QDate(2024, 6, 30), QTime(15, 20)));
    }
    // The connection is set up before the window exists, and the dates are written after preparar,
    // so the period is March 2024 whatever the choice.
    std::unique_ptr<management::frmVisaoRecebiveisAOfertar> janela(const QString& conn, const Escolha& e) {
        base(conn);
        auto w = std::make_unique<management::frmVisaoRecebiveisAOfertar>();
        preparar(*w, e);
        // Nine o'clock on both days must leave no trace: kPeriodo expects the first day from
        // 00:00:00 and the last one to its end.
        w->findChild<QDateEdit*>("dtpDataInicial")->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        w->findChild<QDateEdit*>("dtpDataFinal")->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(9, 0)));
        return w;
    }
};

// SQL Server's select list. Each average term is 0 when its quantity sums to 0, which keeps the
// division from failing. Oracle needs its own text because the weekday comes from DATENAME here
// and from TO_CHAR there.
const QString kCabeca =
    "       SELECT a.data_pagamento as cdet_data_pag_rv, DATENAME(WEEKDAY, a.data_pagamento) as Dia_Semana     , "
    "avg(a.prazo_geral) as Prazo_Medio     , case sum(qtd_transacoes_ofertadas) when 0 then 0 else "
    "sum(a.prazo_ofertado)/sum(qtd_transacoes_ofertadas) end as Prazo_Ofertado     , case "
    "sum(qtd_transacoes_disponiveis) when 0 then 0 else sum(a.prazo_disponivel)/sum(qtd_transacoes_disponiveis) end as "
    "Prazo_Disponivel     , sum(a.valor_geral) as Valor_Geral     , sum(a.valor_ofertado) as Valor_Ofertado     , "
    "sum(a.valor_disponivel) as Valor_Disponivel  from VW_ANT_RECEBIVEIS_A_OFERTAR a";
// The end is .997 because DATETIME keeps steps of about 3 ms: .999 would round up to midnight and
// take in 1 April. The text ends in AND, so a condition has to follow it.
const QString kPeriodo = "a.conc_data_transacao BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND "
                         "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103) AND ";
// Common to both databases, as nothing in it depends on the dialect.
const QString kFim = " GROUP BY a.data_pagamento ORDER BY a.data_pagamento";

}  // namespace

// The entries as days: the leading number, halves to even, nothing readable as 0, beyond 16
// bits an error.
TEST(DiasDaConfiguracao, Casos) {
    // 3.5 giving 4 shows that the point is read as a decimal mark, and 2.5 giving 2 that a half
    // goes to the even neighbour and not always up. 32767 is the last value that fits 16 bits with
    // a sign.
    const struct {
        const char* texto;
        int dias;
    } casos[] = {{"5", 5}, {"2,5", 2}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"", 0}, {"abc", 0}, {"  7 dias", 7}, {"32767", 32767}};
    for (const auto& c : casos) EXPECT_EQ(management::diasDaConfiguracao(c.texto), c.dias) << c.texto;
    // One step above the upper limit, and a value below the lower one, -32768.
    for (const char* t : {"32768", "-40000"}) {
        // Caught by hand because the error's number is checked too. ADD_FAILURE marks a text that
        // was accepted and lets the loop go on to the next.
        try {
            management::diasDaConfiguracao(t);
            ADD_FAILURE() << t;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 6) << t;
        }
    }
}

// The graces move both comparisons: the payment after today plus 30, the sale before today
// minus 2.
TEST_F(TextosRecebiveis, ConsultaComCarencias) {
    // Today travels in the filters: 30/06/2024 plus 30 days is 30/07/2024, and minus 2 days is
    // 28/06/2024, the two limits expected below.
    management::FiltrosRecebiveis f{QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 6, 30), 30, 2};
    // "Admin": nothing restricts.
    const auto livre = visibilidade::Restricao::da(visibilidade::ListasDeTeste::todas(), {"a.adm_codigo_admin", "a.Loj_Numero_Loja"});
    EXPECT_EQ(management::sqlRecebiveisAOfertar(kSql, f, livre).texto(),
              kCabeca + " WHERE " + kPeriodo + "a.data_pagamento > CONVERT(DATETIME, '30/07/2024', 103) AND a.conc_data_transacao < "
                        "CONVERT(DATETIME, '28/06/2024', 103)" + kFim);
    // The Oracle day ends at 23:59:59 without a fraction, since its DATE holds whole seconds, and
    // a format mask takes the place of style 103.
    EXPECT_EQ(management::sqlRecebiveisAOfertar(kOra, f, livre).texto(),
              "       SELECT a.data_pagamento as cdet_data_pag_rv, TO_CHAR(a.data_pagamento, 'DY') as Dia_Semana     , "
              "avg(a.prazo_geral) as Prazo_Medio     , case sum(qtd_transacoes_ofertadas) when 0 then 0 else "
              "sum(a.prazo_ofertado)/sum(qtd_transacoes_ofertadas) end as Prazo_Ofertado     , case "
              "sum(qtd_transacoes_disponiveis) when 0 then 0 else sum(a.prazo_disponivel)/sum(qtd_transacoes_disponiveis) end "
              "as Prazo_Disponivel     , sum(a.valor_geral) as Valor_Geral     , sum(a.valor_ofertado) as Valor_Ofertado     , "
              "sum(a.valor_disponivel) as Valor_Disponivel  from VW_ANT_RECEBIVEIS_A_OFERTAR a WHERE a.conc_data_transacao "
              "BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024 23:59:59', "
              "'DD/MM/YYYY HH24:MI:SS') AND a.data_pagamento > TO_DATE('30/07/2024', 'DD/MM/YYYY') AND "
              "a.conc_data_transacao < TO_DATE('28/06/2024', 'DD/MM/YYYY')" + kFim);
}

TEST_F(TextosRecebiveis, ConsultasDaJanela) {
    // With both graces at zero the two limits fall on today itself, each comparison still strict.
    const QString datas = kPeriodo + "a.data_pagamento > CONVERT(DATETIME, '30/06/2024', 103) AND a.conc_data_transacao < "
                                     "CONVERT(DATETIME, '30/06/2024', 103)";
    // An empty restricao means that the dates stand alone. The store chosen here is 10 and nothing
    // else, while the print below widens the same choice to 10 and 11.
    const struct {
        const char* nome;
        Escolha escolha;
        QString restricao;
    } casos[] = {
        {"Admin sem filtro", {}, ""},
        {"administradora e loja: a loja só", {.admin = true, .loja = true}, "a.adm_codigo_admin = '01' AND a.Loj_Numero_Loja = 10"},
        {"usuário comum", {.usuario = "Joana"}, "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = a.adm_codigo_admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana')) AND a.Loj_Numero_Loja IN (10,11,20,21)"},
    };
    for (const auto& c : casos) {
        auto w = janela(kSql, c.escolha);
        // The expected list has a single item, so a second statement among those collected would
        // fail the case.
        EXPECT_EQ(consultas(*w, "cmdLocalizar"), QStringList{kCabeca + onde(c.restricao, datas) + kFim}) << c.nome;
    }
}

// The print: four formulas as written, the SQL text with the store's hierarchy, or with the
// user's administrators and stores when nothing is chosen.
TEST_F(TextosRecebiveis, Impressao) {
    // The previous answer is copied into the lambda before rec->answer is replaced, so the
    // fallback reaches the old function and does not call itself.
    rec->answer = [resposta = rec->answer](const QString& t, const QList<QVariant>& v) {
        odbc::ExecResult r;
        // A statement that also names CRM_TEMPLATES keeps the usual answer. The row given here is
        // why the last text names stores 30 and 31 and not the 10, 11, 20 and 21 of the search.
        if (t.contains("CNC_CONS_LOJA_SUPERIOR_USUARIO") && !t.contains("CRM_TEMPLATES")) {
            r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{30}});
            return r;
        }
        return resposta(t, v);
    };
    // The print writes its own version of the conditions: columns without the alias, a lower-case
    // "and", and parentheses around the whole when it joins the rest.
    const QString datas = "Conc_Data_Transacao BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND "
                          "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103) and Data_Pagamento > CONVERT(DATETIME, "
                          "'30/06/2024', 103) and Conc_Data_Transacao < CONVERT(DATETIME, '30/06/2024', 103)";
    {
        auto w = janela(kSql, {.admin = true, .loja = true});
        // Cleared after the window is ready, so that the values read below come from this print.
        ops->clear();
        click(*w, "cmdImprime");
        // The whole map is compared, so an extra formula fails as well as a missing one.
        EXPECT_EQ(formulas(), (QMap<int, QString>{{0, "frmladministradora = 'ALFA CARD'"}, {1, "frmlcarenciavencto = '0 Dia(s)'"},
                                                  {2, "frmlcarenciavenda = '0 Dia(s)'"},
                                                  {3, "frmlperiodo = 'De 01/03/2024 a 31/03/2024'"}}));
        EXPECT_EQ(operacao("sqlQuery"), "SELECT * FROM VW_ANT_RECEBIVEIS_A_OFERTAR WHERE VW_ANT_RECEBIVEIS_A_OFERTAR.Adm_Codigo_Admin = '01' AND "
                                        "Loj_Numero_Loja IN (10,11) AND (" + datas + ")");
        EXPECT_TRUE(operacao("reportFileName").endsWith("REL_CR_RECEBIVEIS_A_OFERTAR_SQL.rpt"));
    }
    auto w = janela(kSql, {.usuario = "Joana"});
    ops->clear();
    click(*w, "cmdImprime");
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join("|").toStdString();
    // With no administrator chosen, the link to the user's administrators takes the place of the
    // equality seen in the first print.
    EXPECT_EQ(operacao("sqlQuery"), "SELECT * FROM VW_ANT_RECEBIVEIS_A_OFERTAR WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = VW_ANT_RECEBIVEIS_A_OFERTAR.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana')) AND "
                                    "Loj_Numero_Loja IN (30,31) AND (" + datas + ")");
}
