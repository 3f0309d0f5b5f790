/*
 * Shows the instalments of each payment date with five amounts worked out from the sums the view
 * gives. calcularFluxoParcelas holds that arithmetic for one date, and its balance is the input of
 * the next, so dates must be handled in ascending order. montar runs it over the rows of
 * sqlFluxoParcelas to fill the grid, and colunasExportacao runs it again over the finished rows
 * when they are exported. kCampos ties the two together by position. imprimir sends the report a
 * statement of its own on the same view.
 */
#include "session/Envio.h"
#include "management/frmVisaoControleFluxoParcelas.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "platform/core/Format.h"
#include "platform/report/Engine.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"

#include <QComboBox>
#include <memory>

namespace management {

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// The position is the key here: the export headings, the grid captions, the fields of montar and
// the values of its addRow follow this same order. 0 is the date, 1 the weekday, and 2 to 11 are
// amounts, of which 4, 7, 9, 10 and 11 are computed.
const char* const kCampos[] = {"data_pagamento", "dia_semana", "valor_ofertado", "valor_cancelado", "valor_a_pagar",
                               "valor_status_1", "valor_status_2", "valor_ted", "receber_adm", "valor_fdic",
                               "valor_ted2", "a_receber_fdic"};

// A value that does not convert to an amount, such as Null, counts as zero, so one empty cell does
// not stop the export.
Amount valorDe(const ListExport::Row& r, const char* campo) {
    return Amount::fromVariant(r.value(QString::fromLatin1(campo))).value_or(Amount());
}

// The export's columns: the five computed amounts worked out again from the row's sums, with
// a running balance from 0 at the first line.
QList<ListExport::Column> colunasExportacao() {
    // VALOR_TED stands twice on purpose of position: the one at 7 is the remainder 'ted', the one
    // at 10 the shortfall 'ted2'.
    const char* const cabecalhos[] = {"DATA_VENC_PARC", "DIA_SEMANA", "FUNDO_CEDIDO_VLR_BRUTO", "FUNDO_CEDIDO_VLR_CANCELADO",
                                      "VALOR_A_PAGAR", "VALOR_A_PAGAR_COM_MF_CONCILIADO", "VALOR_A_PAGAR_SEM_MF_CONCILIADO",
                                      "VALOR_TED", "RECEBER_ADM", "VALOR_FDIC", "VALOR_TED", "A_RECEBER_FDIC"};
    // What the computed columns share while the rows go by. The -1 matches no row index, so the
    // first row asked for is always worked out.
    struct Estado {
        int linha = -1;
        Amount saldoAnterior;
        LinhaFluxoParcelas atual;
    };
    // Shared ownership, because the column functions keep using the state after this function has
    // returned.
    auto estado = std::make_shared<Estado>();
    auto linha = [estado](const ListExport::Row& r) -> const LinhaFluxoParcelas& {
        // Five columns ask for the same row, but the balance may move only once per row, so the
        // amounts are kept until the index changes. The rows have to come in ascending order: a
        // row passed over would be left out of the balance.
        if (r.index() != estado->linha) {
            // The previous balance is taken out of 'atual' before the calculation below overwrites
            // it. Row 0 has no row before it and starts from zero.
            if (r.index() == 0) estado->saldoAnterior = Amount();
            else estado->saldoAnterior = estado->atual.saldo;
            estado->atual = calcularFluxoParcelas(valorDe(r, "valor_ofertado"), valorDe(r, "valor_cancelado"),
                                                  valorDe(r, "valor_status_1"), valorDe(r, "valor_status_2"),
                                                  valorDe(r, "receber_adm"), estado->saldoAnterior);
            estado->linha = r.index();
        }
        return estado->atual;
    };
    using Calculo = Amount LinhaFluxoParcelas::*;
    // Makes a column function from a pointer to one of the computed amounts, so the five columns
    // differ only in the member they return.
    auto calculada = [linha](Calculo c) {
        return [linha, c](const ListExport::Row& r) -> QVariant { return (linha(r).*c).toVariant(); };
    };
    QList<ListExport::Column> r;
    for (int i = 0; i < 12; ++i) {
        const QString cab = QString::fromLatin1(cabecalhos[i]);
        // The numbers are positions in kCampos. The five cases ignore the field of that name in
        // the row and calculate the amount; the default copies the field.
        switch (i) {
            case 4: r << ListExport::Column(cab, calculada(&LinhaFluxoParcelas::aPagar)); break;
            case 7: r << ListExport::Column(cab, calculada(&LinhaFluxoParcelas::ted)); break;
            case 9: r << ListExport::Column(cab, calculada(&LinhaFluxoParcelas::fdic)); break;
            case 10: r << ListExport::Column(cab, calculada(&LinhaFluxoParcelas::ted2)); break;
            case 11: r << ListExport::Column(cab, calculada(&LinhaFluxoParcelas::saldo)); break;
            default: r << ListExport::Column(cab, QString::fromLatin1(kCampos[i])); break;
        }
    }
    return r;
}

// The captions form one more list in the order of kCampos, so a column added or moved has to
// change there, in the export headings and in montar together.
DefinicaoVisao definicao() {
    DefinicaoVisao d;
    d.nome = QStringLiteral("frmVisaoControleFluxoParcelas");
    d.legenda = QStringLiteral("Visão do Controle do Fluxo de Parcelas");
    d.legendaGrade = QStringLiteral("Visão do Controle por Fluxo de Parcelas");
    d.cliente = QSize(12585, 6915);
    d.grade = QSize(12240, 4245);
    d.larguraFiltros = 8115;
    d.datas = DefinicaoVisao::Datas::Periodo;
    d.rotuloInicial = QStringLiteral("Data Inicial (Pagto.):");
    d.rotuloFinal = QStringLiteral("Data Final (Pagto.):");
    d.ajustes = false;
    const char* const legendas[] = {"Data Venc. Parcela", "Dia da Semana", "Fundo Cedido Valor Bruto",
                                    "Fundo Cedido Valor Cancelado", "Valor a Pagar", "Valor a Pagar c/ MF Conciliado",
                                    "Valor a Pagar s/ MF Conciliado", "Valor TED", "Receber Adm.", "Valor FDIC", "Valor TED",
                                    "A Receber FDIC"};
    for (int i = 0; i < 12; ++i)
        d.colunas << ModelColumn(QString::fromLatin1(kCampos[i]), QString::fromUtf8(legendas[i]),
                                 i == 0 ? ColumnFormat::Date : i == 1 ? ColumnFormat::Text : ColumnFormat::Money);
    d.exportacao = colunasExportacao();
    d.codigoExportacao = 601022;
    d.textoExportacao = QStringLiteral("Exportação de Visão Cont.Fluxo Parc.");
    return d;
}

}  // namespace

// With 1000 offered, 100 cancelled, parts of 500 and 150 and 700 from the administrator, 900 is to
// be paid, 250 is left for the TED and the fund value is 900. The shortfall is 700 - 900 = -200.
LinhaFluxoParcelas calcularFluxoParcelas(Amount ofertado, Amount cancelado, Amount status1, Amount status2,
                                         Amount receberAdm, Amount saldoAnterior) {
    LinhaFluxoParcelas l;
    l.aPagar = ofertado - cancelado;
    l.ted = l.aPagar - status1 - status2;
    l.fdic = l.aPagar;
    l.ted2 = receberAdm - l.fdic;
    // Only a shortfall is kept, as a negative amount or zero. If the administrator pays 950
    // against 900, the surplus of 50 is dropped here and shows up in the balance instead.
    if (l.ted2 > Amount()) l.ted2 = Amount();
    // Subtracting the negative shortfall cancels it: 0 + 700 - 900 + 200 leaves 0, while the 950
    // case leaves 50. So a short date keeps the balance as it was and a surplus raises it; it does
    // not go down from one date to the next.
    l.saldo = saldoAnterior + receberAdm - l.fdic - l.ted2;
    return l;
}

visibilidade::Selecao sqlFluxoParcelas(const QString& conn, const QDate& inicial, const QDate& final_,
                                       const visibilidade::Restricao& restricao) {
    visibilidade::Selecao s(
        restricao,
        {QStringLiteral("       SELECT a.data_pagamento, ") + FuncSQL::fnSQLDiaSemana(conn, QStringLiteral("a.data_pagamento")) +
         QStringLiteral(" as Dia_Semana") +
         QStringLiteral("     , sum(a.valor_ofertado) valor_ofertado, sum(a.valor_cancelado) valor_cancelado, "
                        "sum(a.valor_status_1) valor_status_1, sum(a.valor_status_2) valor_status_2, sum(a.receber_adm) "
                        "receber_adm") +
         QStringLiteral("  from VW_ANT_CONT_FLUXO_PARCELAS a")});
    s.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("a.data_pagamento"), inicial, final_, true));
    // Grouping by the date alone merges stores and administrators into one row per payment date.
    // The ascending order is needed by the balance, here and in the export.
    return s.agrupar({QStringLiteral("a.data_pagamento")}).ordenar({QStringLiteral("a.data_pagamento")});
}

frmVisaoControleFluxoParcelas::frmVisaoControleFluxoParcelas(QWidget* parent) : VisaoGerencial(definicao(), parent) {}

std::optional<odbc::Recordset> frmVisaoControleFluxoParcelas::montar(const QString& conn) {
    QList<odbc::Field> campos{campoData(QStringLiteral("data_pagamento")), campoTexto(QStringLiteral("dia_semana"), 15)};
    // Starts at 2 because the date and the weekday have types of their own; the rest are amounts
    // named by kCampos.
    for (int i = 2; i < 12; ++i) campos << campoValor(QString::fromLatin1(kCampos[i]));
    odbc::Recordset r = novoResultado(campos);
    const auto vis = restricao(QStringLiteral("a.adm_codigo_admin"), QStringLiteral("a.Loj_Numero_Loja"));
    if (!vis) return std::nullopt;
    odbc::Recordset rs = ler(sqlFluxoParcelas(conn, dtpDataInicial->date(), dtpDataFinal->date(), *vis));
    Amount saldo;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        // A Null sum counts as 0.
        const Amount ofertado = valor(rs, QStringLiteral("valor_ofertado"));
        const Amount cancelado = valor(rs, QStringLiteral("valor_cancelado"));
        const Amount s1 = valor(rs, QStringLiteral("valor_status_1"));
        const Amount s2 = valor(rs, QStringLiteral("valor_status_2"));
        const Amount receber = valor(rs, QStringLiteral("receber_adm"));
        const LinhaFluxoParcelas l = calcularFluxoParcelas(ofertado, cancelado, s1, s2, receber, saldo);
        // Carried into the next date's calculation. The export repeats this chain from the sums
        // stored in the row, so both must keep the same arguments.
        saldo = l.saldo;
        r.addRow({dia(rs.value(QStringLiteral("data_pagamento"))),
                  rs.text(QStringLiteral("Dia_Semana")).left(3), ofertado.toVariant(), cancelado.toVariant(),
                  l.aPagar.toVariant(), s1.toVariant(), s2.toVariant(), l.ted.toVariant(), receber.toVariant(),
                  l.fdic.toVariant(), l.ted2.toVariant(), l.saldo.toVariant()});
    }
    return r;
}

QString frmVisaoControleFluxoParcelas::textoStatus(const odbc::Recordset& resultado) const {
    return contagem(resultado);
}

void frmVisaoControleFluxoParcelas::imprimir() {
    // A filter that does not pass stops the print before any formula or SQL text is built from it.
    if (!validar()) return;
    relatorioSql(QStringLiteral("CONTROLE_FLUXO_PARCELAS"), 602044, [this](report::Engine& e) {
        const QString conn = conexao();
        const QDate de = dtpDataInicial->date(), ate = dtpDataFinal->date();
        formulasAdministradoraPeriodo(e, 0, 1);
        // Takes the view's rows as they are, without the sums by date and without the amounts of
        // calcularFluxoParcelas.
        visibilidade::Selecao s(restricaoRelatorio(QStringLiteral("VW_ANT_CONT_FLUXO_PARCELAS")),
                                {"SELECT * FROM VW_ANT_CONT_FLUXO_PARCELAS"});
        // The period is added only when both dates are valid. With one of them empty the statement
        // has no date limit, and the user's restriction is what still narrows it.
        if (de.isValid() && ate.isValid()) s.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Data_Pagamento"), de, ate, true));
        e.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daSelecao(s)));
    });
}

}  // namespace management
