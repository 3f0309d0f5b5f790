/*
 * Lists, per payment date, the receivables by total, already offered and still available, with
 * their average terms and a running total of what is available. Two grace periods in days, read by
 * depoisDaCarga, limit the rows and must be loaded before a search or a print. The search path
 * goes from filtrosAtuais through sqlRecebiveisAOfertar to montar, which cuts the terms to whole
 * days and adds up the available amounts. sbMontaRelatorio writes the same date conditions again
 * for the report, so a change to them belongs in both places.
 */
#include "session/Envio.h"
#include "management/frmVisaoRecebiveisAOfertar.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/report/Engine.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"

#include <QComboBox>
#include <QRegularExpression>
#include <cmath>

namespace management {

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// 'grupos' sets the column's digit grouping: the general and offered terms turn it on, the
// available term turns it off.
ModelColumn inteiro(const char* campo, const char* legenda, bool grupos) {
    ModelColumn c(QString::fromLatin1(campo), QString::fromUtf8(legenda), ColumnFormat::Integer);
    c.grouping = grupos;
    return c;
}

// The columns and the export list name the fields that montar creates, not the aliases of the SQL;
// the payment date, for one, is data_pag here and cdet_data_pag_rv in the statement.
DefinicaoVisao definicao() {
    DefinicaoVisao d;
    d.nome = QStringLiteral("frmVisaoRecebiveisAOfertar");
    d.legenda = d.legendaGrade = QStringLiteral("Visão de Recebíveis a Ofertar");
    d.cliente = QSize(12585, 6915);
    d.grade = QSize(12240, 4365);
    d.larguraFiltros = 7635;
    d.datas = DefinicaoVisao::Datas::Periodo;
    d.ajustes = false;
    d.colunas = {ModelColumn("data_pag", "Data Pagto. Parcela (Adm)", ColumnFormat::Date),
                 ModelColumn("dia_semana", "Dia da Semana", ColumnFormat::Text),
                 ModelColumn("valor_geral", "Valor Geral", ColumnFormat::Money),
                 inteiro("prazo_medio", "Prazo Médio Geral", true),
                 ModelColumn("valor_ofertado", "Valor Já Ofertado", ColumnFormat::Money),
                 inteiro("prazo_ofertado", "Prazo Médio Ofertado", true),
                 ModelColumn("valor_disponivel", "Valor Disponível", ColumnFormat::Money),
                 inteiro("prazo_disponivel", "Prazo Médio Disponível", false),
                 ModelColumn("valor_acumulado", "Valor Acumulado", ColumnFormat::Money)};
    d.exportacao = inquiry::colunasExportacao({{"DATA_PAG", "data_pag"},
                                               {"DIA_SEMANA", "dia_semana"},
                                               {"VALOR_GERAL", "valor_geral"},
                                               {"PRAZO_MEDIO", "prazo_medio"},
                                               {"VALOR_JA_OFERTADO", "valor_ofertado"},
                                               {"PRAZO_OFERTADO", "prazo_ofertado"},
                                               {"VALOR_DISPONIVEL", "valor_disponivel"},
                                               {"PRAZO_DISPONIVEL", "prazo_disponivel"},
                                               {"VALOR_ACUMULADO", "valor_acumulado"}});
    d.codigoExportacao = 601023;
    d.textoExportacao = QStringLiteral("Exportação de Visão de Receb. a Ofertar");
    return d;
}

// A whole number of days from a value of the database: an integer as it is, a decimal
// without its decimals (not rounded), Null as 0.
qint32 dias(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    // Dividing the scaled units as integers drops the decimals towards zero, so 12.9 gives 12 and
    // -12.9 gives -12. toInt below serves values that do not convert to an amount.
    if (const auto a = Amount::fromVariant(v)) return qint32(a->units() / Amount::kScale);
    return v.toInt();
}

}  // namespace

// Reads the number at the start of the text and ignores what follows: "5 dias" gives 5, and "2,5"
// gives 2 because a comma ends the number. Text that does not start with a number gives 0, which
// means no grace days rather than an error.
qint16 diasDaConfiguracao(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = numero.match(texto);
    const double valor = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    // So "2.5" gives 2 and "3.5" gives 4.
    const double inteiro = std::nearbyint(valor);   // the default rounding: halves to even
    // Tested after rounding, since 32767.5 rounds up to 32768 and no longer fits. It has to come
    // before the cast, because converting a double outside the range of qint16 is undefined in
    // C++.
    if (inteiro < -32768.0 || inteiro > 32767.0)
        throw AppError(errnum::kOverflow, QStringLiteral("frmVisaoRecebiveisAOfertar"), QStringLiteral("Overflow"));
    return qint16(inteiro);
}

// The offered and available terms are weighted: the summed terms are divided by the summed
// transaction counts. Terms of 60 for 2 transactions and 10 for 1 give 70 / 3, shown as 23. A date
// with no transactions of that kind gives 0 instead of a division by zero. The general term is a
// plain average over the view's rows.
visibilidade::Selecao sqlRecebiveisAOfertar(const QString& conn, const FiltrosRecebiveis& f,
                                            const visibilidade::Restricao& restricao) {
    visibilidade::Selecao s(
        restricao,
        {QStringLiteral("       SELECT a.data_pagamento as cdet_data_pag_rv, ") +
         FuncSQL::fnSQLDiaSemana(conn, QStringLiteral("a.data_pagamento")) + QStringLiteral(" as Dia_Semana") +
         QStringLiteral("     , avg(a.prazo_geral) as Prazo_Medio") +
         QStringLiteral("     , case sum(qtd_transacoes_ofertadas) when 0 then 0 else "
                        "sum(a.prazo_ofertado)/sum(qtd_transacoes_ofertadas) end as Prazo_Ofertado") +
         QStringLiteral("     , case sum(qtd_transacoes_disponiveis) when 0 then 0 else "
                        "sum(a.prazo_disponivel)/sum(qtd_transacoes_disponiveis) end as Prazo_Disponivel") +
         QStringLiteral("     , sum(a.valor_geral) as Valor_Geral") + QStringLiteral("     , sum(a.valor_ofertado) as Valor_Ofertado") +
         QStringLiteral("     , sum(a.valor_disponivel) as Valor_Disponivel") +
         QStringLiteral("  from VW_ANT_RECEBIVEIS_A_OFERTAR a")});
    // The three conditions hold together, and both limits are strict. If today is the 10th, with 5
    // days for the due date and 2 for the sale, only payments after the 15th and transactions
    // before the 8th remain, even when the chosen period runs later.
    s.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("a.conc_data_transacao"), f.inicial, f.final_, true))
        .e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("a.data_pagamento"), f.hoje.addDays(f.carenciaVencimento),
                                      QStringLiteral(">"), false))
        .e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("a.conc_data_transacao"), f.hoje.addDays(-f.carenciaVenda),
                                      QStringLiteral("<"), false));
    // One row per payment date, in ascending order, which gives the running total of montar its
    // meaning.
    return s.agrupar({QStringLiteral("a.data_pagamento")}).ordenar({QStringLiteral("a.data_pagamento")});
}

frmVisaoRecebiveisAOfertar::frmVisaoRecebiveisAOfertar(QWidget* parent) : VisaoGerencial(definicao(), parent) {}

// The settings are read once and kept, so a change to them is not seen by later searches of this
// window. A value too large for qint16 throws from here.
void frmVisaoRecebiveisAOfertar::depoisDaCarga() {
    carenciaVencimento_ = diasDaConfiguracao(funcs::FC_Valor_Config(30));
    carenciaVenda_ = diasDaConfiguracao(funcs::FC_Valor_Config(31));
}

// Gathers all that the statement depends on, so that sqlRecebiveisAOfertar reads neither the clock
// nor the window. Today's date is taken anew at each call, while the grace days are those of the
// load.
FiltrosRecebiveis frmVisaoRecebiveisAOfertar::filtrosAtuais() const {
    FiltrosRecebiveis f;
    f.inicial = dtpDataInicial->date();
    f.final_ = dtpDataFinal->date();
    f.hoje = Clock::today();
    f.carenciaVencimento = carenciaVencimento_;
    f.carenciaVenda = carenciaVenda_;
    return f;
}

std::optional<odbc::Recordset> frmVisaoRecebiveisAOfertar::montar(const QString& conn) {
    // The three terms are integer fields, which is why their values pass through dias before they
    // are stored. The order of the fields is the order of the values in addRow.
    odbc::Recordset r = novoResultado({campoData(QStringLiteral("data_pag")), campoTexto(QStringLiteral("dia_semana"), 15),
                                       campoValor(QStringLiteral("valor_geral")), {QStringLiteral("prazo_medio"), odbc::adInteger, 0},
                                       campoValor(QStringLiteral("valor_ofertado")), {QStringLiteral("prazo_ofertado"), odbc::adInteger, 0},
                                       campoValor(QStringLiteral("valor_disponivel")),
                                       {QStringLiteral("prazo_disponivel"), odbc::adInteger, 0},
                                       campoValor(QStringLiteral("valor_acumulado"))});
    const auto vis = restricao(QStringLiteral("a.adm_codigo_admin"), QStringLiteral("a.Loj_Numero_Loja"));
    // Leaves before the view is read: with no restriction there is no result at all, as opposed to
    // one without rows.
    if (!vis) return std::nullopt;
    odbc::Recordset rs = ler(sqlRecebiveisAOfertar(conn, filtrosAtuais(), *vis));
    Amount acumulado;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        // A payment date whose sums are Null counts them as 0.
        const Amount disponivel = valor(rs, QStringLiteral("Valor_Disponivel"));
        // Added before the row is written, so each row's total includes its own amount: 100 and
        // then 50 show 100 and 150.
        acumulado += disponivel;
        r.addRow({dia(rs.value(QStringLiteral("CDet_Data_Pag_RV"))),
                  rs.text(QStringLiteral("Dia_Semana")).left(3), valor(rs, QStringLiteral("Valor_Geral")).toVariant(),
                  dias(rs.value(QStringLiteral("Prazo_Medio"))), valor(rs, QStringLiteral("Valor_Ofertado")).toVariant(),
                  dias(rs.value(QStringLiteral("Prazo_Ofertado"))), disponivel.toVariant(),
                  dias(rs.value(QStringLiteral("Prazo_Disponivel"))), acumulado.toVariant()});
    }
    return r;
}

QString frmVisaoRecebiveisAOfertar::textoStatus(const odbc::Recordset& resultado) const {
    return contagem(resultado);
}

// Fills the engine in the order formulas, then query. The period comes from the caller, but the
// grace days come from the window, so the report prints the same days it filters by.
void frmVisaoRecebiveisAOfertar::sbMontaRelatorio(report::Engine& engine, const QDate& inicial, const QDate& final_) {
    using relatorio::formula;
    const QString conn = conexao();
    engine.setFormula(1, formula(QStringLiteral("frmlcarenciavencto"), QString::number(carenciaVencimento_) + QStringLiteral(" Dia(s)")));
    engine.setFormula(2, formula(QStringLiteral("frmlcarenciavenda"), QString::number(carenciaVenda_) + QStringLiteral(" Dia(s)")));
    // Formulas 1 and 2 are taken by the grace days above, hence 0 and 3 here.
    formulasAdministradoraPeriodo(engine, 0, 3);
    visibilidade::Selecao s(restricaoRelatorio(QStringLiteral("VW_ANT_RECEBIVEIS_A_OFERTAR")),
                            {"SELECT * FROM VW_ANT_RECEBIVEIS_A_OFERTAR"});
    // All three conditions depend on this test: without both dates the grace limits are left out
    // too, and the report reads whatever the user's restriction lets through.
    if (inicial.isValid() && final_.isValid()) {
        // Taken once, so that both limits count from the same day even if midnight passes in
        // between.
        const QDate hoje = Clock::today();
        // The same limits as in sqlRecebiveisAOfertar, joined by hand into one condition and
        // without the "a." prefix, since this statement gives the view no alias.
        s.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Conc_Data_Transacao"), inicial, final_, true) +
            QStringLiteral(" and ") +
            FuncSQL::fnSQLCompararData(conn, QStringLiteral("Data_Pagamento"), hoje.addDays(carenciaVencimento_),
                                       QStringLiteral(">"), false) +
            QStringLiteral(" and ") +
            FuncSQL::fnSQLCompararData(conn, QStringLiteral("Conc_Data_Transacao"), hoje.addDays(-carenciaVenda_),
                                       QStringLiteral("<"), false));
    }
    engine.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daSelecao(s)));
}

void frmVisaoRecebiveisAOfertar::imprimir() {
    // Nothing is sent to the report while a filter is not valid.
    if (!validar()) return;
    relatorioSql(QStringLiteral("RECEBIVEIS_A_OFERTAR"), 602045, [this](report::Engine& e) {
        sbMontaRelatorio(e, dtpDataInicial->date(), dtpDataFinal->date());
    });
}

}  // namespace management
