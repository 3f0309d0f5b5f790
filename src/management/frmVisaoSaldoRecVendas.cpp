/*
 * Computes what is still to be received from a year's sales with two queries, one for the year
 * before and one for the months, and lays the figures out as grid rows. A search runs through
 * montar: it reads the filters once, takes the previous year's balance as the opening, adds each
 * month's balance to it and closes with a totals row. Both queries join summed sales to summed
 * credits by period, with sales on the keeping side. The previous year's figures stay in
 * anterior_, which search and print both refresh through fnSaldoAnoAnterior.
 */
#include "management/frmVisaoSaldoRecVendas.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "platform/core/Format.h"
#include "reports/ParametrosRelatorio.h"
#include "session/funcs.h"
#include "session/Visibilidade.h"

#include <QCheckBox>
#include <QComboBox>

namespace management {

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

DefinicaoVisao definicao() {
    DefinicaoVisao d;
    d.nome = QStringLiteral("frmVisaoSaldoRecVendas");
    d.legenda = d.legendaGrade = QStringLiteral("Visão do Saldo do Contas a Receber das Vendas");
    d.cliente = QSize(10230, 6915);
    d.grade = QSize(9840, 4005);
    d.datas = DefinicaoVisao::Datas::AnoBase;
    // The first name of each column is a field that montar creates, and the export pairs below
    // point at the same fields, so renaming one means changing all three places.
    d.colunas = {ModelColumn("Ref", "Mês/Ano", ColumnFormat::Text),        ModelColumn("valor", "Vendas", ColumnFormat::Money),
                 ModelColumn("tarifa", "Tarifa", ColumnFormat::Money),     ModelColumn("ajuste", "Ajustes", ColumnFormat::Money),
                 ModelColumn("liquido", "Pagamentos", ColumnFormat::Money), ModelColumn("saldo", "Saldo no Mês", ColumnFormat::Money),
                 ModelColumn("saldo_final", "Saldo Final", ColumnFormat::Money)};
    d.exportacao = inquiry::colunasExportacao({{"MES_ANO", "Ref"},
                                               {"VENDAS", "valor"},
                                               {"TARIFA", "tarifa"},
                                               {"AJUSTE", "ajuste"},
                                               {"LIQUIDO", "liquido"},
                                               {"SALDO", "saldo"},
                                               {"SALDO_FINAL", "saldo_final"}});
    d.codigoExportacao = 601024;
    d.textoExportacao = QStringLiteral("Exportação de Visão Saldo Rec. Vendas");
    return d;
}

// The restriction of one part of a statement: what the user sees, narrowed to the chosen ones;
// 'lojas' are the stores this part takes of a chosen store.
visibilidade::Restricao restricao(const FiltrosSaldoRecVendas& f, const QString& colunaAdmin, const QString& colunaLoja,
                                  const visibilidade::Lojas& lojas) {
    using visibilidade::Restricao;
    // The user's rule is the base and each choice is joined to it with e(), so a choice can narrow
    // what the rule allows but not replace it. An empty choice adds no condition.
    Restricao r = Restricao::da(f.regra, {colunaAdmin, colunaLoja});
    // The store half of the pair stays blank because a chosen store is restricted by a list, in
    // the next step.
    if (!f.admin.isEmpty()) r = r.e(Restricao::daEscolha({colunaAdmin, QString()}, {f.admin, QString()}));
    // The chosen store's list, written as the rule writes a window's own stores.
    if (!f.loja.isEmpty()) r = r.e(Restricao::dasLojas(colunaLoja, lojas));
    return r;
}

// Takes the store from its own text, without the stores below it that f.hierarquia carries.
visibilidade::Lojas soALoja(const FiltrosSaldoRecVendas& f) { return visibilidade::lojasDoTexto(f.loja); }

}  // namespace

// Months count from 1 and the array from 0, so 3 reads kMeses[2], "Mar". A number outside 1 to 12
// comes back as digits instead of indexing past the array.
QString mesAbreviado(int mes) {
    static const char* const kMeses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMeses[mes - 1]) : QString::number(mes);
}

visibilidade::Selecao sqlSaldoAnoAnterior(const QString& conn, const FiltrosSaldoRecVendas& f) {
    // For base year 2024 the period is 1 January to 31 December 2023. Years before that do not
    // enter the opening balance.
    const int p = f.ano - 1;
    const QDate de(p, 1, 1), ate(p, 12, 31);
    // The same expression text serves the SELECT and the GROUP BY, which must agree for the
    // database to accept the grouped statement.
    const QString ano = FuncSQL::fnSQLAno(conn, QStringLiteral("DATA_MOV"));
    const QString anoRO = FuncSQL::fnSQLAno(conn, QStringLiteral("PREC.PREC_DATA_RO"));
    // Sales are dated by their movement and the tariff is gross less net: 1000 gross and 970 net
    // give a tariff of 30.
    visibilidade::Selecao vendas(
        restricao(f, QStringLiteral("RES.ADM_CODIGO_ADMIN"), QStringLiteral("RES.LOJ_NUMERO_LOJA"), f.hierarquia),
        {QStringLiteral("        SELECT ") + ano +
         QStringLiteral(" AS ANO_REF, SUM(RES.RES_VALOR_AJUSTE) AS VALOR_AJUSTE, SUM(RES.RES_VALOR_BRUTO) AS VALOR_BRUTO, "
                        "SUM(RES.RES_VALOR_BRUTO) - SUM(RES.RES_VALOR_LIQUIDO) AS VALOR_TARIFA") +
         QStringLiteral("          FROM VW_CR_GERENCIAL1 RES")});
    vendas.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("DATA_MOV"), de, ate, true));
    // This leaves out whole rows, so it bears on the gross and net sums as well as on the
    // adjustment. The credits below are not filtered by it.
    if (!f.ajustes) vendas.e(QStringLiteral("RES.RES_TIPO = 0"));
    vendas.agrupar({ano});
    // Credits are summed in a derived table of their own before the join. Joined row by row, each
    // credit would be counted once for every sale of the period.
    visibilidade::Selecao creditos(
        restricao(f, QStringLiteral("PREC.ADM_CODIGO_ADMIN"), QStringLiteral("PREC.LOJ_NUMERO_LOJA"), f.hierarquia),
        {QStringLiteral("        SELECT ") + anoRO + QStringLiteral(" ANO, SUM(PREC.PREC_VALOR_CREDITO) VL_CRED") +
         QStringLiteral("          FROM CNC_PREVISAO_RECEBIMENTO PREC")});
    creditos.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("PREC.PREC_DATA_RO"), de, ate, true)).agrupar({anoRO});
    // The outer join keeps a year that has sales but no credits, and its missing credit sum
    // becomes 0 so that the balance can still be computed. A year with credits but no sales gives
    // no row.
    return visibilidade::Selecao::sobre(
        {QStringLiteral("            SELECT RES.ANO_REF AS ANO_ANT, RES.VALOR_AJUSTE, RES.VALOR_BRUTO, RES.VALOR_TARIFA, ") +
             FuncSQL::fnSQLNulo(conn, QStringLiteral("VL_CRED.VL_CRED"), QStringLiteral("0")) + QStringLiteral(" VALOR_LIQ") +
             QStringLiteral("  FROM ("),
         vendas, QStringLiteral("       ) RES") + QStringLiteral("       LEFT OUTER JOIN") + QStringLiteral("       ("), creditos,
         QStringLiteral("       ) VL_CRED") + QStringLiteral("    ON     RES.ANO_REF = VL_CRED.ANO")});
}

// Works like the previous year's statement, but by month. The period lies within one year, so
// there are at most twelve rows, and a month without sales has none.
visibilidade::Selecao sqlSaldoMeses(const QString& conn, const FiltrosSaldoRecVendas& f) {
    const QDate de(f.ano, 1, 1), ate(f.ano, 12, 31);
    const QString mes = FuncSQL::fnSQLMes(conn, QStringLiteral("DATA_MOV"));
    const QString ano = FuncSQL::fnSQLAno(conn, QStringLiteral("DATA_MOV"));
    const QString mesRO = FuncSQL::fnSQLMes(conn, QStringLiteral("PREC_DATA_RO"));
    const QString anoRO = FuncSQL::fnSQLAno(conn, QStringLiteral("PREC_DATA_RO"));
    visibilidade::Selecao vendas(
        restricao(f, QStringLiteral("RES.ADM_CODIGO_ADMIN"), QStringLiteral("LOJ_NUMERO_LOJA"), soALoja(f)),
        {QStringLiteral("        SELECT ") + mes + QStringLiteral(" AS MES_REF, ") + ano +
         QStringLiteral(" AS ANO_REF, SUM(RES_VALOR_AJUSTE) AS VALOR_AJUSTE, SUM(RES_VALOR_BRUTO) AS VALOR_BRUTO, "
                        "SUM(RES_VALOR_BRUTO) - SUM(RES_VALOR_LIQUIDO) AS VALOR_TARIFA") +
         QStringLiteral("          FROM VW_CR_GERENCIAL1 RES")});
    vendas.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("DATA_MOV"), de, ate, true));
    if (!f.ajustes) vendas.e(QStringLiteral("RES_TIPO = 0"));
    vendas.agrupar({mes, ano});
    // Credits fall in the month of PREC_DATA_RO and sales in the month of DATA_MOV, so the two
    // sides of a row are matched by calendar month, not sale by sale.
    visibilidade::Selecao creditos(
        restricao(f, QStringLiteral("PREC.ADM_CODIGO_ADMIN"), QStringLiteral("PREC.LOJ_NUMERO_LOJA"), f.hierarquia),
        {QStringLiteral("        SELECT ") + mesRO + QStringLiteral(" MES, ") + anoRO + QStringLiteral(" ANO, SUM(PREC_VALOR_CREDITO) VL_CRED") +
         QStringLiteral("          FROM CNC_PREVISAO_RECEBIMENTO PREC")});
    creditos.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("PREC_DATA_RO"), de, ate, true)).agrupar({mesRO, anoRO});
    // Both year and month are matched in the join. The order by month is needed because montar
    // accumulates the final balance in the order the rows arrive.
    return visibilidade::Selecao::sobre(
               {QStringLiteral("            SELECT RES.ANO_REF, RES.MES_REF, RES.VALOR_AJUSTE, RES.VALOR_BRUTO, RES.VALOR_TARIFA, ") +
                    FuncSQL::fnSQLNulo(conn, QStringLiteral("VL_CRED.VL_CRED"), QStringLiteral("0")) +
                    QStringLiteral(" VALOR_LIQ, RES.VALOR_AJUSTE") + QStringLiteral("  FROM ("),
                vendas, QStringLiteral("       ) RES") + QStringLiteral("       LEFT OUTER JOIN") + QStringLiteral("       ("),
                creditos,
                QStringLiteral("       ) VL_CRED") + QStringLiteral("    ON     RES.ANO_REF = VL_CRED.ANO") +
                    QStringLiteral("       AND RES.MES_REF = VL_CRED.MES")})
        .ordenar({QStringLiteral("RES.MES_REF")});
}

frmVisaoSaldoRecVendas::frmVisaoSaldoRecVendas(QWidget* parent) : VisaoGerencial(definicao(), parent) {}

FiltrosSaldoRecVendas frmVisaoSaldoRecVendas::filtrosAtuais() const {
    FiltrosSaldoRecVendas f;
    f.ano = dtpAnoBase->date().year();
    f.ajustes = chkAjustes->isChecked();
    f.admin = DataCombo::valor(*dcAdmin);
    f.loja = DataCombo::valor(*dcLoja);
    // With no store chosen, hierarquia stays empty and restricao does not look at it. A store code
    // that is not a whole number stops the search or print with a type mismatch error.
    if (!f.loja.isEmpty()) {
        bool numero = false;
        const qint32 n = f.loja.toInt(&numero);
        if (!numero) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmVisaoSaldoRecVendas"), QStringLiteral("Type mismatch"));
        // The stores below it, or the store alone when none is.
        f.hierarquia = visibilidade::lojasDoTexto(funcs::FC_Hierarquia_Loja(n, false));
        // Without this, a store with none below it would be restricted to an empty list.
        if (f.hierarquia.nenhum()) f.hierarquia = visibilidade::Lojas::estes({n});
    }
    // Read once for the statements of one search.
    f.regra = visibilidade::Regra::atual().lidaUmaVez();
    return f;
}

// Does two things: it replaces anterior_ and returns the balance. The caller must run it before
// reading anterior_.
Amount frmVisaoSaldoRecVendas::fnSaldoAnoAnterior(const QString& conn, const FiltrosSaldoRecVendas& f) {
    const odbc::Recordset rs = ler(sqlSaldoAnoAnterior(conn, f));
    // Starting from fresh figures means that a year without rows overwrites those of an earlier
    // search instead of leaving them in place.
    AnoAnterior a;
    if (rs.isOpen() && rs.recordCount() > 0) {
        a.vendas = valor(rs, QStringLiteral("Valor_Bruto"));
        a.tarifa = valor(rs, QStringLiteral("valor_tarifa"));
        a.ajustes = valor(rs, QStringLiteral("VALOR_AJUSTE"));
        a.pagamentos = valor(rs, QStringLiteral("Valor_Liq"));
        // Sales 1000, tariff 30, adjustments -20 and payments 500 leave 1000 - 30 - 20 - 500 =
        // 450. montar applies the same formula to each month.
        a.saldo = ((a.vendas - a.tarifa) + a.ajustes) - a.pagamentos;
    }
    anterior_ = a;
    return a.saldo;
}

std::optional<odbc::Recordset> frmVisaoSaldoRecVendas::montar(const QString& conn) {
    // Each addRow below gives its values in this field order.
    odbc::Recordset r = novoResultado({campoTexto(QStringLiteral("Ref"), 10), campoValor(QStringLiteral("valor")),
                                       campoValor(QStringLiteral("tarifa")), campoValor(QStringLiteral("ajuste")),
                                       campoValor(QStringLiteral("liquido")), campoValor(QStringLiteral("saldo")),
                                       campoValor(QStringLiteral("saldo_final"))});
    const FiltrosSaldoRecVendas f = filtrosAtuais();
    // This call also fills anterior_, which the opening row reads through the reference below, so
    // it has to come first.
    Amount saldoFinal = fnSaldoAnoAnterior(conn, f);
    const AnoAnterior& a = anterior_;
    // The opening row is added even when the previous year had no sales. Its balance stands in
    // both balance columns, since the running total starts there.
    r.addRow({QString::number(f.ano - 1), a.vendas.toVariant(), a.tarifa.toVariant(), a.ajustes.toVariant(),
              a.pagamentos.toVariant(), a.saldo.toVariant(), a.saldo.toVariant()});

    odbc::Recordset rs = ler(sqlSaldoMeses(conn, f));
    // These totals cover the base year's months only, while saldoFinal also carries the opening
    // balance.
    Amount vendas, tarifa, ajustes, pagamentos;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const Amount v = valor(rs, QStringLiteral("Valor_Bruto"));
        const Amount t = valor(rs, QStringLiteral("valor_tarifa"));
        const Amount aj = valor(rs, QStringLiteral("VALOR_AJUSTE"));
        const Amount l = valor(rs, QStringLiteral("Valor_Liq"));
        const Amount s = ((v - t) + aj) - l;
        // With an opening of 450, a January balance of 200 and a February one of -50, the last
        // column reads 650 and then 600.
        saldoFinal += s;
        vendas += v;
        tarifa += t;
        ajustes += aj;
        pagamentos += l;
        r.addRow({mesAbreviado(rs.value(QStringLiteral("mes_ref")).toInt()) + u'/' + QString::number(f.ano), v.toVariant(),
                  t.toVariant(), aj.toVariant(), l.toVariant(), s.toVariant(), saldoFinal.toVariant()});
    }
    // The month balance column is zero in the totals row; the last column repeats the running
    // balance reached after the last month.
    r.addRow({QStringLiteral("Total: "), vendas.toVariant(), tarifa.toVariant(), ajustes.toVariant(), pagamentos.toVariant(),
              Amount().toVariant(), saldoFinal.toVariant()});
    return r;
}

QString frmVisaoSaldoRecVendas::textoStatus(const odbc::Recordset& resultado) const {
    // Takes off the opening and totals rows, which montar adds in every case: twelve months make
    // 14 records and show as 12.
    return QStringLiteral("Total de reg.: ") + fmt::number(resultado.recordCount() - 2, 0, true);
}

void frmVisaoSaldoRecVendas::imprimir() {
    if (!validar()) return;
    const QString conn = conexao();
    // The figures are read again here because the filters may have changed since the last search,
    // or no search may have run. This replaces anterior_ too.
    fnSaldoAnoAnterior(conn, filtrosAtuais());
    const AnoAnterior a = anterior_;
    relatorio(QStringLiteral("Relatório do Saldo do Contas a Receber"), QStringLiteral("VISAO_SALDO_REC_VENDAS"), 602046,
              [this, &a](ParametrosRelatorio::Parametros& p, const ParametrosRelatorio::ContextoRelatorio&) {
                  parametrosDosFiltros(p, QStringLiteral("ANO_BASE"), dtpAnoBase->date().toString(QStringLiteral("yyyy")));
                  p.rotulo(6, QStringLiteral("SALDO_ACUMULADO"), valorRelatorio(a.saldo));
                  p.rotulo(7, QStringLiteral("VENDAS_ACUMULADAS"), valorRelatorio(a.vendas));
                  p.rotulo(8, QStringLiteral("TARIFA_ACUMULADA"), valorRelatorio(a.tarifa));
                  p.rotulo(9, QStringLiteral("AJUSTES_ACUMULADOS"), valorRelatorio(a.ajustes));
                  p.rotulo(10, QStringLiteral("PAGAMENTOS_ACUMULADOS"), valorRelatorio(a.pagamentos));
                  // The data source holds a user other than "Admin" to his visibility.
                  p.rotulo(11, QStringLiteral("USUARIO"), globals::gsUsuario);
              });
}

}  // namespace management
