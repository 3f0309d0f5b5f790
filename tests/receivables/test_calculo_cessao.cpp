// The simulation's arithmetic: row formulas, the sums of the selection and the summary texts.
#include "receivables/CalculoCessao.h"

#include "platform/core/AppError.h"

#include <gtest/gtest.h>

using namespace cessao;

namespace {

void perto(double obtido, double esperado, const char* nome) {
    EXPECT_NEAR(obtido, esperado, std::abs(esperado) * 1e-12) << nome;
}

}  // namespace

// One row, one table: the worked examples of both options, the row values and the summary of
// that row selected alone.
TEST(CalculoCessao, RowAndSummaryOfTheWorkedExamples) {
    const Entrada e{1000, 10, 21, 30};
    const struct {
        OpcaoTaxa opcao;
        double taxa;
        double custoAnt;
        Resumo resumo;
    } casos[] = {
        {OpcaoTaxa::Mensal, 2, 20, {"1.000,0000", "980,0000", "20,0000", "30,00", "2,0000", "252,8093"}},
        {OpcaoTaxa::Cdi, 120, 9.4932678636114, {"1.000,0000", "990,5067", "9,4933", "30,00", "0,9500", "0,9493"}},
    };
    for (const auto& c : casos) {
        const Valores v = calcular(e, c.opcao, c.taxa);
        perto(v.cdiOver, 1.1348595946028, "CDI_Over");
        perto(v.taxaEfetiva, 0.79741404289042, "Taxa_Efetiva");
        perto(v.valorPresente, 992.08894344699, "Valor_Presente");
        perto(v.desconto, 7.9110565530095, "Desconto");
        perto(v.taxaDescP, 0.79110565530095, "Taxa_Desc_P");
        perto(v.taxaDescM, 0.79110565530095, "Taxa_Desc_M");
        perto(v.custoAnt, c.custoAnt, "Custo_Ant");
        perto(v.custo, c.custoAnt - 7.9110565530095, "Custo");
        perto(v.valorLiquido, 1000 - c.custoAnt, "Valor_Liquido");

        Somas s;
        s.mover(e.valorBruto, v.custoAnt, v.desconto, e.dc, 1);
        const Resumo r = resumir(s, c.opcao);
        EXPECT_EQ(r.valorBruto, c.resumo.valorBruto);
        EXPECT_EQ(r.valorLiquido, c.resumo.valorLiquido);
        EXPECT_EQ(r.custoAnt, c.resumo.custoAnt);
        EXPECT_EQ(r.prazoMedio, c.resumo.prazoMedio);
        EXPECT_EQ(r.taxaMedia, c.resumo.taxaMedia);
        EXPECT_EQ(r.taxaOutra, c.resumo.taxaOutra) << "252,8107 would be the unrounded discount";
    }
    perto(calcular(e, OpcaoTaxa::Mensal, 2).custo, 12.088943446990, "Custo");
}

// The average rate is held at four decimals as a fraction; an empty selection, and one whose
// term or discount is 0, shows zeros; a row that leaves takes back what it brought.
TEST(CalculoCessao, SummaryRoundingsAndZeros) {
    Somas s;
    // 23456 of cost over 1e6 for 30 days: a fraction of 0.023456.
    s.mover(1000000, 23456, 1000, 30, 1);
    EXPECT_EQ(resumir(s, OpcaoTaxa::Mensal).taxaMedia, "2,3500");

    const Resumo zeros{"0,0000", "0,0000", "0,0000", "0,00", "0,0000", "0,0000"};
    const auto igual = [](const Resumo& a, const Resumo& b) {
        return a.valorBruto == b.valorBruto && a.valorLiquido == b.valorLiquido && a.custoAnt == b.custoAnt &&
               a.prazoMedio == b.prazoMedio && a.taxaMedia == b.taxaMedia && a.taxaOutra == b.taxaOutra;
    };
    s.mover(1000000, 23456, 1000, 30, -1);
    EXPECT_EQ(s.bruto.units(), 0);
    EXPECT_EQ(s.prazo.units(), 0);
    EXPECT_TRUE(igual(resumir(s, OpcaoTaxa::Mensal), zeros));
    EXPECT_TRUE(igual(resumir(Somas{}, OpcaoTaxa::Cdi), zeros));
    Somas semDesconto;   // DU 0: no discount, a cost under the monthly rate
    semDesconto.mover(1000, 20, 0, 30, 1);
    EXPECT_TRUE(igual(resumir(semDesconto, OpcaoTaxa::Mensal), zeros));
    Somas prazoNulo;     // an average term that holds as 0
    prazoNulo.mover(1e9, 1, 1, 0, 1);
    prazoNulo.prazo = Amount::fromUnits(1);
    EXPECT_TRUE(igual(resumir(prazoNulo, OpcaoTaxa::Mensal), zeros));
}

TEST(CalculoCessao, TypedRatesAndDaysForAssignment) {
    EXPECT_DOUBLE_EQ(lerTaxa("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(lerTaxa("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(lerTaxa(" 2 "), 2.0);
    try {
        lerTaxa("abc");
        ADD_FAILURE() << "abc is no rate";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 13);
    }
    const struct {
        const char* valor;
        std::optional<int> dias;
    } casos[] = {{"5", 5}, {"0", 10}, {"-3", 10}, {"", std::nullopt}, {"abc", std::nullopt},
                 {"99999", std::nullopt}, {"32767", 32767}};
    for (const auto& c : casos) EXPECT_EQ(diasParaCessao(QString::fromUtf8(c.valor)), c.dias) << c.valor;
}
