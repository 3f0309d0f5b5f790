/*
 * Turns rows of counts and amounts into chart models, for one day's total or for a run of days.
 * Both views read each record through Somas::somar, then write shares by percentual and column
 * labels from the sums. The rows carry only the total and the reconciled figures, so the
 * unreconciled part is the difference between them. Chart column 0 is the unreconciled part and
 * column 1 the reconciled one.
 */
#include "processing/Indicadores.h"
#include "platform/core/Format.h"

#include "platform/core/AppError.h"

namespace indicadores {

using database::Arg;

namespace {

// Null counts as 0, but text that is no whole number, the empty text included, raises a type
// mismatch, so a bad count cannot pass as zero.
qint64 inteiro(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmIndicadores"), QStringLiteral("Tipos incompatíveis"));
    return n;
}

// When fromVariant gives no amount the sum goes on with zero, where inteiro would raise.
Amount valor(const QVariant& v) { return Amount::fromVariant(v).value_or(Amount()); }

int dias(const QString& valor) {
    if (valor.trimmed().isEmpty()) return 0;
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmIndicadores"), QStringLiteral("Tipos incompatíveis"));
    return n;
}

void colunas(chart::ChartModel& m, const Somas& periodo) {
    // Assigns to existing labels, so the model needs its two columns first; both views call resize
    // before this.
    m.columnLabels[0] = rotuloNaoConciliadas(periodo);
    m.columnLabels[1] = rotuloConciliadas(periodo);
}

void celulas(chart::ChartModel& m, int linha, qint64 total, qint64 parcial) {
    m.setCell(linha, 0, percentual(total - parcial, total));
    m.setCell(linha, 1, percentual(parcial, total));
}

}  // namespace

QString chamada(qint16 indicador, const QString& administrador, const QDate& de, const QDate& ate) {
    return database::callText(QStringLiteral("CNC_INDICADORES"),
                              {Arg::number(indicador), administrador.isEmpty() ? Arg::null() : Arg::text(administrador),
                               Arg::date(de), Arg::date(ate)});
}

Periodo periodoPadrao(const QDate& hoje, const QString& valor616, const QString& valor617) {
    Periodo p;
    p.fim = hoje.addDays(-dias(valor616));
    // The start counts back from the end, not from today: for 20 March with 1 and 6, the end is 19
    // March and the start 13 March.
    p.inicio = p.fim.addDays(-dias(valor617));
    return p;
}

void Somas::somar(const odbc::Recordset& rs, int linha) {
    qtdTotal += inteiro(rs.valueAt(linha, rs.indexOf(QStringLiteral("Qtd_Total"))));
    qtdParcial += inteiro(rs.valueAt(linha, rs.indexOf(QStringLiteral("Qtd_Parcial"))));
    valorTotal += valor(rs.valueAt(linha, rs.indexOf(QStringLiteral("Valor_Total"))));
    valorParcial += valor(rs.valueAt(linha, rs.indexOf(QStringLiteral("Valor_Parcial"))));
}

QString rotuloNaoConciliadas(const Somas& s) {
    return QString::number(s.qtdTotal - s.qtdParcial) + QStringLiteral(" Não Conciliadas: R$ ") +
           (s.valorTotal - s.valorParcial).format(AmountStyle::Regional);
}

QString rotuloConciliadas(const Somas& s) {
    return QString::number(s.qtdParcial) + QStringLiteral(" Conciliadas: R$ ") + s.valorParcial.format(AmountStyle::Regional);
}

QString percentual(qint64 parte, qint64 total) {
    // A day without transactions has no share to draw: 0, not a division by zero.
    if (total == 0) return QStringLiteral("0");
    // Fifteen significant digits: 1 of 3 gives 33.3333333333333, 1 of 4 gives 25.
    return QString::number(double(parte) / double(total) * 100.0, 'g', 15);
}

void zerar(chart::ChartModel& m) {
    m.rowLabels.clear();
    m.cells.clear();
    m.resize(1, 2);
    m.columnLabels = QStringList{QStringLiteral("0 Não Conciliadas"), QStringLiteral("0 Conciliadas")};
    m.setCell(0, 0, QStringLiteral("0"));
    m.setCell(0, 1, QStringLiteral("0"));
}

bool visaoDia(chart::ChartModel& m, const odbc::Recordset& rs, const QDate& dia) {
    if (!rs.isOpen() || rs.recordCount() == 0) return false;
    Somas s;
    // Every row is summed before the model is touched, so a count that raises here leaves the
    // chart as it was.
    for (int i = 0; i < rs.recordCount(); ++i) s.somar(rs, i);
    m.title = QStringLiteral("TRANSAÇÕES DO DIA: ") + fmt::date(dia);
    m.cells.clear();
    m.rowLabels.clear();
    m.resize(1, 2);
    m.rowLabels[0] = QStringLiteral("Transações Não Conciliadas X Conciliadas");
    colunas(m, s);
    celulas(m, 0, s.qtdTotal, s.qtdParcial);
    return true;
}

bool visaoPeriodo(chart::ChartModel& m, const odbc::Recordset& rs) {
    if (!rs.isOpen() || rs.recordCount() == 0) return false;
    const int campoDia = rs.indexOf(QStringLiteral("data_evento"));
    auto diaDa = [&](int linha) { return rs.valueAt(linha, campoDia).toDate(); };
    m.title.clear();
    m.cells.clear();
    m.rowLabels.clear();
    m.resize(1, 2);
    Somas periodo;
    qint64 diaTotal = 0, diaParcial = 0;
    QDate atual = diaDa(0);
    int linhaGrafico = 0;
    for (int i = 0; i < rs.recordCount(); ++i) {
        // Only neighbouring rows are joined: 1, 1, 2 March give two chart rows, but 1, 2, 1 March
        // give three, so one row per day needs records sorted by day.
        if (diaDa(i) != atual) {
            // A new run of the same day: a new chart row, its sums from 0.
            diaTotal = diaParcial = 0;
            ++linhaGrafico;
            m.resize(linhaGrafico + 1, 2);
            atual = diaDa(i);
        }
        Somas linha;
        linha.somar(rs, i);
        periodo.qtdTotal += linha.qtdTotal;
        periodo.qtdParcial += linha.qtdParcial;
        periodo.valorTotal += linha.valorTotal;
        periodo.valorParcial += linha.valorParcial;
        diaTotal += linha.qtdTotal;
        diaParcial += linha.qtdParcial;
        m.rowLabels[linhaGrafico] = atual.toString(QStringLiteral("dd.MM.yyyy"));
        // Rewritten after each record with the run's sums so far, so the last record of a run
        // leaves its final shares and nothing is owed after the loop.
        celulas(m, linhaGrafico, diaTotal, diaParcial);
    }
    colunas(m, periodo);
    return true;
}

}  // namespace indicadores
