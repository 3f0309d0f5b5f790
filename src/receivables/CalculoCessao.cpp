/*
 * Computes one simulated row in calcular and keeps running sums of the selected rows in Somas,
 * from which resumir writes the summary. A row must leave the sums with the same values it entered
 * with, or a remainder stays. lerTaxa and diasParaCessao turn typed and configured texts into
 * numbers.
 */
#include "receivables/CalculoCessao.h"

#include "platform/core/AppError.h"
#include "platform/core/Format.h"

#include <cmath>
#include <limits>

namespace cessao {

Valores calcular(const Entrada& e, OpcaoTaxa opcao, double taxa) {
    const double vb = e.valorBruto;
    Valores v;
    // The annual rate becomes a daily one by the 252nd root and is held as 30 such days: 10 per
    // cent a year gives about 1.1349.
    v.cdiOver = (std::pow(1 + e.curvaCdi / 100, 1.0 / 252) - 1) * 30 * 100;
    // The division by 30 gets the daily rate back, compounded here over du days: 252 days return
    // the 10 per cent.
    v.taxaEfetiva = (std::pow(1 + v.cdiOver / 100 / 30, double(e.du)) - 1) * 100;
    v.valorPresente = vb / (1 + v.taxaEfetiva / 100);
    v.desconto = vb - v.valorPresente;
    // A rate of 2 on 1000.00 for 30 days costs 20.00; under the other option, 120 on a discount of
    // 10.00 costs 12.00.
    if (opcao == OpcaoTaxa::Mensal) v.custoAnt = e.dc * taxa * vb / 30 / 100;
    else v.custoAnt = (vb - v.valorPresente) * taxa / 100;
    v.custo = v.custoAnt - v.desconto;
    v.valorLiquido = vb - v.custoAnt;
    v.taxaDescP = v.desconto / vb * 100;
    v.taxaDescM = v.desconto / vb / e.dc * 30 * 100;
    return v;
}

double lerTaxa(const QString& digitado) {
    QString texto = digitado.trimmed();
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    if (const auto v = fmt::parseDecimal(texto)) return *v;
    throw AppError(errnum::kTypeMismatch, QStringLiteral("lerTaxa"), QStringLiteral("Tipos incompatíveis"));
}

std::optional<int> diasParaCessao(const QString& valorConfig) {
    const auto v = fmt::parseDecimal(valorConfig.trimmed());
    if (!v) return std::nullopt;
    // A fraction is rounded, not refused: 7.6 gives 8, while 0.4 gives 0 and therefore 10.
    const double inteiro = std::nearbyint(*v);
    if (inteiro < std::numeric_limits<qint16>::min() || inteiro > std::numeric_limits<qint16>::max())
        return std::nullopt;
    const int dias = int(inteiro);
    return dias > 0 ? dias : 10;
}

void Somas::mover(double valorBruto, double custo, double desc, int dc, int sinal) {
    const double s = sinal < 0 ? -1.0 : 1.0;
    bruto.addDouble(s * valorBruto);
    custoAnt.addDouble(s * custo);
    liquido.addDouble(s * (valorBruto - custo));
    desconto.addDouble(s * desc);
    prazo.addDouble(s * (valorBruto * dc));
}

Resumo resumir(const Somas& s, OpcaoTaxa opcao) {
    const auto quatro = [](double v) { return fmt::number(v, 4, true); };
    const QString zero4 = quatro(0);
    Resumo r{zero4, zero4, zero4, fmt::number(0, 2, true), zero4, zero4};
    if (s.prazo.isZero() || s.bruto.isZero()) return r;
    const double bruto = s.bruto.toDouble();
    const double custo = s.custoAnt.toDouble();
    // The term is weighted by gross value: 1000 for 30 days and 3000 for 50 give 180000 / 4000 =
    // 45.
    const Amount prazoMedio = Amount::fromDoubleHalfEven(s.prazo.toDouble() / bruto);
    if (prazoMedio.isZero() || s.desconto.isZero()) return r;
    const double prazo = prazoMedio.toDouble();
    // The average rate is held with four decimals as a fraction, before it becomes per cent.
    const Amount taxaMedia = Amount::fromDoubleHalfEven((custo / bruto) / prazo * 30);
    r.valorBruto = s.bruto.format(AmountStyle::Regional, 4);
    r.valorLiquido = s.liquido.format(AmountStyle::Regional, 4);
    r.custoAnt = s.custoAnt.format(AmountStyle::Regional, 4);
    r.prazoMedio = prazoMedio.format(AmountStyle::Regional, 2);
    r.taxaMedia = quatro(taxaMedia.toDouble() * 100);
    // The other option's rate is derived from the same cost: 120 on a discount of 100 is 120 per
    // cent.
    if (opcao == OpcaoTaxa::Mensal) r.taxaOutra = quatro(custo / s.desconto.toDouble() * 100);
    else r.taxaOutra = quatro(30 / prazo * (1 - (bruto - custo) / bruto) * 100);
    return r;
}

}  // namespace cessao
