/*
 * Turns the monitor's filter into procedure call texts and its loaded sets into chart figures and
 * row filters. A Filtro goes in and the chamada functions lay its values out by position. The
 * received set then goes through contar with the period from referencia, and valores and rotulos
 * turn the resulting Contagem into columns and labels. The filtro functions write conditions that
 * copiaFiltrada applies to a clone for the drill-down lists. No state is kept between calls, so
 * the caller must pass contar and filtroPrevistos the same period for chart and list to agree.
 */
#include "processing/Monitor.h"

#include "forms/DataCombo.h"
#include "forms/ResultGrid.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"

#include <QComboBox>
#include <algorithm>

namespace monitor {

using database::Arg;

namespace {

// One blank goes after the procedure name and a bare comma between the values.
const database::Separators kSemBrancos{QStringLiteral(" "), QStringLiteral(",")};

// Appends two arguments even when the pair is unticked, so that the values after it keep their
// positions in the call.
void periodo(QList<Arg>& args, const Periodo& p) {
    args << (p.marcado ? Arg::date(p.de) : Arg::null()) << (p.marcado ? Arg::date(p.ate) : Arg::null());
}

// Blanks around the number are accepted; an empty text is not a number.
bool inteiro(const QString& texto) {
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

// Goes through text, so a code stored as characters is read like a numeric one. A Null becomes an
// empty text and raises the error too.
qint32 codigo(const odbc::Recordset& rs, int linha, int coluna) {
    bool ok = false;
    const qint32 c = rs.valueAt(linha, coluna).toString().trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmMonitor"), QStringLiteral("Tipos incompatíveis"));
    return c;
}

// The number signs delimit a date literal in a recordset filter.
QString data(const QDate& d) { return QLatin1Char('#') + fmt::date(d) + QLatin1Char('#'); }

}  // namespace

// The shown text is tested first, so a combo that looks empty sends NULL whatever value is bound
// to it.
Arg valorCombo(const QComboBox& combo, bool numerico) {
    if (combo.currentText().isEmpty()) return Arg::null();
    const QString v = DataCombo::valorDoTexto(combo);
    if (numerico && !inteiro(v)) return Arg::null();
    return Arg::text(v);
}

// Only a truly empty text gives NULL: "ab " becomes "%ab %", and a single blank still becomes a
// pattern.
Arg padraoNome(const QString& texto) {
    return texto.isEmpty() ? Arg::null() : Arg::text(QLatin1Char('%') + texto + QLatin1Char('%'));
}

// The arguments are positional: five single values, then four date pairs, 5 + 4 * 2 = 13. Both
// procedures take the same list, so a change of order here affects both.
QString chamadaRecebidos(const Filtro& f, bool eventos) {
    QList<Arg> args{f.loja, f.origem, f.tipo, f.status, f.nome};
    periodo(args, f.movimento);
    periodo(args, f.previsao);
    periodo(args, f.criacao);
    periodo(args, f.efetiva);
    return database::callText(eventos ? QStringLiteral("CNC_ARQUIVO_RECEBIDO_EVENTO") : QStringLiteral("CNC_ARQUIVO_RECEBIDO"),
                              args, kSemBrancos);
}

// With both pairs ticked, or neither, the forecast pair wins. An unticked result still carries its
// dates, and contar and filtroPrevistos use them without looking at the tick.
Periodo referencia(const Filtro& f) {
    return f.efetiva.marcado && !f.previsao.marcado ? f.efetiva : f.previsao;
}

// There is one slot for a receipt period, filled by referencia, so effective dates travel in it
// when only that pair is ticked. Status, name and creation period are not sent.
QString chamadaPrevistos(const Filtro& f, bool naoRecebidos) {
    QList<Arg> args{f.loja, f.origem, f.tipo};
    periodo(args, f.movimento);
    periodo(args, referencia(f));
    return database::callText(naoRecebidos ? QStringLiteral("CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO")
                                           : QStringLiteral("CNC_ARQUIVO_PREVISTO"),
                              args, kSemBrancos);
}

QString chamadaEventos(const QString& arquivo) {
    return database::callText(QStringLiteral("CNC_EVENTO_DIARIO"), {Arg::text(arquivo)});
}

Contagem contar(const odbc::Recordset* recebidos, qint32 previstos, const Periodo& ref) {
    Contagem c;
    c.previstos = previstos;
    if (recebidos && recebidos->isOpen()) {
        const odbc::Recordset& rs = *recebidos;
        const int colPrevisto = rs.indexOf(QStringLiteral("ARQP_ID_ARQUIVO_PREVISTO"));
        const int colData = rs.indexOf(QStringLiteral("ARQR_DATA_RECEBIMENTO"));
        const int colStatus = rs.indexOf(QStringLiteral("ARQR_STATUS_PROCESSAMENTO"));
        // A set without one of these columns stops the count with an error rather than giving a
        // chart of zeros.
        if (colPrevisto < 0 || colData < 0 || colStatus < 0)
            throw AppError(errnum::kItemNotFound, QStringLiteral("frmMonitor"),
                           QStringLiteral("O item não pode ser encontrado na coleção correspondente ao nome ou ao ordinal solicitado."));
        c.recebidos = rs.recordCount();
        for (int i = 0; i < c.recebidos; ++i) {
            const QVariant previsto = rs.valueAt(i, colPrevisto);
            const QVariant quando = rs.valueAt(i, colData);
            // The whole of the period's last day is inside it, whatever the time of day.
            const QDate dia = quando.toDateTime().date();
            // A Null receipt date gives an invalid QDate and counts as outside. This test must
            // stay the mirror of filtroPrevistos, or the unexpected count and its list will
            // differ.
            const bool fora = !dia.isValid() || dia < ref.de || dia > ref.ate;
            if (!previsto.isValid() || previsto.isNull() || fora) ++c.naoPrevistos;
            const qint32 s = codigo(rs, i, colStatus);
            // A status outside 1 to 6 enters no column, but the file still counts in recebidos.
            if (s >= 1 && s <= 6) ++c.status[size_t(s - 1)];
        }
    }
    // More files matched than expected cannot leave a negative count of missing files.
    c.previstosNaoRecebidos = std::max<qint32>(0, c.previstos - (c.recebidos - c.naoPrevistos));
    // With 10 expected, 8 received and 3 of those unexpected, 10 - (8 - 3) leaves 5 missing. With
    // 4 expected and 6 received, all expected, the result would be -2 and becomes 0.
    return c;
}

std::array<qint32, 5> contarOcorrencias(const odbc::Recordset& eventos) {
    std::array<qint32, 5> o{};
    if (!eventos.isOpen()) return o;
    const int col = eventos.indexOf(QStringLiteral("EVE_ID_EVENTO"));
    if (col < 0)
        throw AppError(errnum::kItemNotFound, QStringLiteral("frmMonitor"),
                       QStringLiteral("O item não pode ser encontrado na coleção correspondente ao nome ou ao ordinal solicitado."));
    const int n = eventos.recordCount();
    for (int i = 0; i < n; ++i) {
        const qint32 c = codigo(eventos, i, col);
        // Code 7 goes to index 0 and code 11 to index 4; other codes are skipped.
        if (c >= 7 && c <= 11) ++o[size_t(c - 7)];
    }
    return o;
}

const std::array<const char*, 7> kColunas = {
    "Previsão do recebimento", "Aguardando processamento", "Processando", "Aguardando reprocessamento",
    "Processado", "Processamento não concluído", "Processamento com ocorrências"};

// The order must follow kColunas, because rotulos pairs names and values by index.
std::array<qint32, 7> valores(const Contagem& c) {
    return {c.previstosNaoRecebidos, c.status[0], c.status[1], c.status[2], c.status[3], c.status[4], c.status[5]};
}

QStringList rotulos(const Contagem& c) {
    const double base = double(c.previstosNaoRecebidos) + double(c.recebidos);
    const auto v = valores(c);
    QStringList r;
    for (size_t i = 0; i < kColunas.size(); ++i) {
        // With 2 missing and 6 received, 3 files in a column give 3 / 8 * 100 = 37.5. The shares
        // can add up to less than 100 when some received file has a status outside 1 to 6.
        const double pct = base == 0 ? 0 : double(v[i]) / base * 100;
        r << QString::fromUtf8(kColunas[i]) + QStringLiteral(" (") + fmt::number(pct, 2, true) + QStringLiteral("%)");
    }
    return r;
}

QString filtroPrevistos(bool previstos, bool naoPrevistos, const Periodo& ref) {
    // The period's last day counts whole: the bound is the start of the day after it.
    const QString de = data(ref.de);
    // For a period ending on 31 January the bound is 1 February, so a file received at 23:59 on
    // the 31st is still inside.
    const QString depois = data(ref.ate.addDays(1));
    if (previstos && naoPrevistos) return QString();
    if (previstos)
        return QStringLiteral("ARQP_ID_ARQUIVO_PREVISTO <> NULL AND (ARQR_DATA_RECEBIMENTO >= ") + de +
               QStringLiteral(" AND ARQR_DATA_RECEBIMENTO < ") + depois + QLatin1Char(')');
    if (naoPrevistos)
        return QStringLiteral("ARQP_ID_ARQUIVO_PREVISTO = NULL OR (ARQR_DATA_RECEBIMENTO < ") + de +
               QStringLiteral(" OR ARQR_DATA_RECEBIMENTO >= ") + depois + QStringLiteral(" OR ARQR_DATA_RECEBIMENTO = NULL)");
    // With neither box ticked the condition contradicts itself on purpose: no row can match,
    // whereas an empty filter would show them all.
    return QStringLiteral("ARQP_ID_ARQUIVO_PREVISTO = NULL AND ARQP_ID_ARQUIVO_PREVISTO <> NULL");
}

QString filtroStatus(int codigo) { return QStringLiteral("ARQR_STATUS_PROCESSAMENTO = '%1'").arg(codigo); }
QString filtroOcorrencia(int codigo) { return QStringLiteral("EVE_ID_EVENTO = '%1'").arg(codigo); }

QVariant colunaDaLinha(const ResultGrid& grade, int posicao) {
    const odbc::Recordset rs = grade.recordset();
    const QList<odbc::ModelColumn> colunas = grade.model()->columns();
    if (!rs.isOpen() || grade.currentRow() < 0 || posicao < 0 || posicao >= colunas.size()) return QVariant();
    // The grid's column order need not be that of the set, so the position is first turned into a
    // field name and then looked up in the set.
    const int campo = rs.indexOf(colunas[posicao].field);
    return campo < 0 ? QVariant() : rs.valueAt(grade.currentRow(), campo);
}

odbc::Recordset copiaFiltrada(const odbc::Recordset& rs, const QString& filtro) {
    odbc::Recordset copia = rs.clone();
    copia.setFilter(filtro);
    // The cursor moves only when the filter left a row to stand on.
    if (copia.recordCount() > 0) copia.moveFirst();
    return copia;
}

}  // namespace monitor
