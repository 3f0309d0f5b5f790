/*
 * Shows a base year's gross value and tariff by month, with a tariff total that carries on from
 * all earlier years. montar runs an opening query for everything before 1 January and then a
 * monthly query, adding each month's tariff to the opening figure. It keeps that opening in
 * abertura_ and the number of months in meses_. The report and the status text read these back, so
 * a search has to come before them.
 */
#include "management/frmVisaoTotalizada.h"

#include "data_access/FuncSQL.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "forms/DateBox.h"
#include "platform/core/Format.h"
#include "reports/ParametrosRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

namespace management {

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

DefinicaoVisao definicao() {
    DefinicaoVisao d;
    d.nome = QStringLiteral("frmVisaoTotalizada");
    d.legenda = d.legendaGrade = QStringLiteral("Visão Totalizada dos Serviços");
    d.cliente = QSize(7800, 6645);
    d.grade = QSize(7440, 3765);
    d.datas = DefinicaoVisao::Datas::AnoBase;
    d.colunas = {ModelColumn("ref", "Mês/Ano", ColumnFormat::Text), ModelColumn("valor", "Valor das Transações", ColumnFormat::Money),
                 ModelColumn("tarifa", "Tarifa", ColumnFormat::Money),
                 ModelColumn("tarifa_acumulada", "Tarifa Acumulada", ColumnFormat::Money)};
    return d;
}

}  // namespace

// For 2024 this sums every movement dated before 1 January 2024, with no lower limit. A sum
// without GROUP BY gives one row even when nothing matches.
visibilidade::Selecao sqlAberturaTotalizada(const QString& conn, int ano, bool ajustes,
                                            const visibilidade::Restricao& restricao) {
    visibilidade::Selecao s(restricao, {QStringLiteral("            SELECT SUM(RExp.Res_Valor_Liquido) SOMA_TARIFA FROM VW_RESUMO_EXP RExp") +
                                        QStringLiteral("                 , CNC_Produto Prod")});
    s.e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("RExp.Res_Data_Mov"), QDate(ano, 1, 1), QStringLiteral("<"), false))
        .e(QStringLiteral("Prod.Prod_Tipo_Receita = 'T'"))
        .e(QStringLiteral("RExp.Prod_Codigo = Prod.Prod_Codigo"));
    // Without adjustments only rows of type 0 count. The monthly statement applies the same
    // condition, so that opening and months add up on the same basis.
    if (!ajustes) s.e(QStringLiteral("RExp.Res_Tipo = 0"));
    return s;
}

visibilidade::Selecao sqlMesesTotalizada(const QString& conn, int ano, bool ajustes, const visibilidade::Restricao& restricao) {
    const QString mes = FuncSQL::fnSQLMes(conn, QStringLiteral("RExp.Res_Data_Mov"));
    // The tariff of these products is read from the net value column, as in the opening statement.
    visibilidade::Selecao s(restricao, {QStringLiteral("              SELECT SUM(RExp.Res_Valor_Bruto) Tot_Bruto") +
                                        QStringLiteral("       , SUM(RExp.Res_Valor_Liquido) Tot_Tarifa") + QStringLiteral("       ,") +
                                        mes + QStringLiteral(" Res_Mes") +
                                        QStringLiteral("    FROM VW_RESUMO_EXP RExp, CNC_Produto Prod")});
    s.e(FuncSQL::fnSQLAno(conn, QStringLiteral("RExp.Res_Data_Mov")) + QStringLiteral(" = ") + QString::number(ano))
        .e(QStringLiteral("Prod.Prod_Tipo_Receita  = 'T'"))
        .e(QStringLiteral("RExp.Prod_Codigo = Prod.Prod_Codigo"));
    if (!ajustes) s.e(QStringLiteral("RExp.Res_Tipo = 0"));
    // One year is selected, so the month alone is enough to group by. The ascending order matters
    // because montar builds the accumulated tariff row by row.
    return s.agrupar({mes}).ordenar({mes});
}

frmVisaoTotalizada::frmVisaoTotalizada(QWidget* parent) : VisaoGerencial(definicao(), parent) {}

std::optional<odbc::Recordset> frmVisaoTotalizada::montar(const QString& conn) {
    const auto vis = restricao(QStringLiteral("RExp.Adm_Codigo_Admin"), QStringLiteral("RExp.Loj_Numero_Loja"));
    // Without a restriction no query runs, and abertura_ and meses_ keep the values of the last
    // search.
    if (!vis) return std::nullopt;
    const bool ajustes = chkAjustes->isChecked();
    const int ano = dtpAnoBase->date().year();

    odbc::Recordset r = novoResultado({campoTexto(QStringLiteral("ref"), 16), campoValor(QStringLiteral("valor")),
                                       campoValor(QStringLiteral("tarifa")), campoValor(QStringLiteral("tarifa_acumulada"))});
    const odbc::Recordset abertura = ler(sqlAberturaTotalizada(conn, ano, ajustes, *vis));
    Amount acumulado = abertura.recordCount() > 0 ? valor(abertura, QStringLiteral("SOMA_TARIFA")) : Amount();
    // The row is labelled with the previous year, but its accumulated tariff covers all the years
    // before the base year. Gross and tariff are shown as zero.
    r.addRow({QString::number(ano - 1), Amount().toVariant(), Amount().toVariant(), acumulado.toVariant()});
    abertura_ = acumulado;

    odbc::Recordset meses = ler(sqlMesesTotalizada(conn, ano, ajustes, *vis));
    // A fixed Brazilian locale keeps the month names in Portuguese whatever the system's language
    // is.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    Amount bruto, tarifa;
    meses_ = 0;
    for (; meses.isOpen() && !meses.isEOF(); meses.moveNext()) {
        const Amount b = valor(meses, QStringLiteral("Tot_Bruto"));
        const Amount t = valor(meses, QStringLiteral("Tot_Tarifa"));
        // With an opening of 100 and months of 20 and 30, the accumulated column reads 120 and
        // then 150, while tarifa ends at 50 for the totals row.
        acumulado += t;
        bruto += b;
        tarifa += t;
        const int mes = meses.value(QStringLiteral("Res_Mes")).toInt();
        r.addRow({pt.monthName(mes, QLocale::LongFormat) + u'/' + QString::number(ano), b.toVariant(), t.toVariant(),
                  acumulado.toVariant()});
        ++meses_;
    }
    // The totals row appears only if one of the three totals is above zero. A year without
    // movements or opening therefore shows the opening row alone.
    if (bruto > Amount() || tarifa > Amount() || acumulado > Amount())
        r.addRow({QStringLiteral("Total: "), bruto.toVariant(), tarifa.toVariant(), acumulado.toVariant()});
    return r;
}

QString frmVisaoTotalizada::textoStatus(const odbc::Recordset& resultado) const {
    // A single row is the opening one, and the status stays blank. Otherwise the months counted in
    // montar are used, since the totals row is not always there to subtract.
    if (resultado.recordCount() < 2) return QString();
    return QStringLiteral("Total de reg.: ") + fmt::number(meses_, 0, true);
}

void frmVisaoTotalizada::imprimir() {
    if (!validar()) return;
    relatorio(QStringLiteral("Relatório de Totalização dos Serviços"), QStringLiteral("TOTALIZACAO_SERVICOS"), 602047,
              [this](ParametrosRelatorio::Parametros& p, const ParametrosRelatorio::ContextoRelatorio&) {
                  parametrosDosFiltros(p, QStringLiteral("ANO_BASE"), dtpAnoBase->date().toString(QStringLiteral("yyyy")));
                  // The opening sent to the report is the one montar stored; it is not queried
                  // again here.
                  p.rotulo(6, QStringLiteral("TARIFA_ACUMULADA"), valorRelatorio(abertura_));
                  p.rotulo(7, QStringLiteral("USUARIO"), globals::gsUsuario);
              });
}

}  // namespace management
