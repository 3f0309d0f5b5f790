// The inquiry's held result: its totals are exact and its money texts one routine's.
#include "forms/InquiryResult.h"
#include "forms/ResultGrid.h"
#include "platform/core/Amount.h"
#include "support/UiScript.h"
#include <gtest/gtest.h>

using namespace odbc;

namespace {
inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {ModelColumn("Valor", "Valor", ColumnFormat::Custom)};
    d.colunas[0].formatter = inquiry::textoMoeda;
    d.textoContagem = QStringLiteral("Total de reg.: ");
    d.totais = {{QStringLiteral("Total: "), QStringLiteral("Valor")}};
    return d;
}

Recordset valores(const QVariantList& vs) {
    Recordset rs({{"Valor", adNumeric}});
    for (const QVariant& v : vs) rs.addRow({v});
    rs.moveFirst();
    return rs;
}
}  // namespace

// Values as the fetch delivers them (amounts, doubles, decimal text) sum without drift, up to
// the whole range of the money type; the grid shows each with the same routine.
TEST(InquiryResult, TotalsAreExact) {
    UiScript s;
    const Amount maximo = Amount::fromUnits(Amount::kMaxUnits);
    struct Caso { QVariantList valores; QString total; QString primeira; } casos[] = {
        {QVariantList(10, 0.1), "Total: R$ 1,00", "R$ 0,10"},
        {{Amount::fromUnits(-5).toVariant(), QVariant(), QStringLiteral("0.0049")}, "Total: R$ 0,00", "R$ 0,00"},
        {{maximo.toVariant()}, "Total: R$ 922.337.203.685.477,58", "R$ 922.337.203.685.477,58"},
        {{(maximo - Amount::fromUnits(1)).toVariant(), Amount::fromUnits(1).toVariant(), -1234.565}, "Total: R$ 922.337.203.684.243,02",
         "R$ 922.337.203.685.477,58"},
    };
    for (const Caso& c : casos) {
        QWidget janela;
        auto* grade = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"), &janela);
        inquiry::InquiryResult r(janela, *grade, definicao());
        r.mostrar(valores(c.valores));
        EXPECT_EQ(grade->panelText(2), c.total);
        EXPECT_EQ(grade->model()->index(0, 0).data().toString(), c.primeira);
    }
}

// A sum beyond the money type's range is refused with a clear error, not wrapped around.
TEST(InquiryResult, OverflowIsAnError) {
    UiScript s;
    QWidget janela;
    auto* grade = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"), &janela);
    inquiry::InquiryResult r(janela, *grade, definicao());
    const QVariant maximo = Amount::fromUnits(Amount::kMaxUnits).toVariant();
    try {
        r.mostrar(valores({maximo, maximo}));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 6);
    }
}
