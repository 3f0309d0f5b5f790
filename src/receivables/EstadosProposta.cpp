/*
 * Translates a proposal's state letter into its text, its filter position and the buttons it
 * offers. The text and button lookups both normalise the letter through letraDe, and both take the
 * paid flag, which propostaPaga can answer and which counts only for "S".
 */
#include "receivables/EstadosProposta.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"

namespace propostas {

// The index is the filter position that letraDaPosicao receives, so a new state inserted in the
// middle shifts those after it.
const std::array<Estado, 7> kEstados = {{
    {u'P', "Pendente"},
    {u'A', "Aprovada"},
    {u'C', "Cancelada"},
    {u'E', "Estornada"},
    {u'S', "SAP/Exportado"},
    {u'D', "Desfeita"},
    {u'X', "Estornada SAP"},
}};

QString letraDaPosicao(int posicao) {
    if (posicao < 0 || posicao >= int(kEstados.size())) return QString();
    return QString(kEstados[size_t(posicao)].letra);
}

namespace {
// " s " gives S; none or several characters give a null QChar, which matches no state.
QChar letraDe(const QString& letra) {
    const QString l = letra.trimmed().toUpper();
    return l.size() == 1 ? l.at(0) : QChar();
}
}  // namespace

QString textoDoEstado(const QString& letra, bool pago) {
    const QChar l = letraDe(letra);
    for (const Estado& e : kEstados)
        if (e.letra == l) return QString::fromUtf8(l == u'S' && pago ? kExportadoPago : e.texto);
    return QString();
}

QString chamadaPago(qint64 nsu) {
    return database::callText(QStringLiteral("CNC_PROPOSTA_DET_PAGO"), {database::Arg::number(nsu)});
}

// A result that is not open counts as unpaid, like an empty one.
bool propostaPaga(qint64 nsu, const std::function<database::Envio(const QString&)>& daProposta) {
    const odbc::Recordset rs = database::onData(daProposta(chamadaPago(nsu)));
    return rs.isOpen() && !rs.isEmpty();
}

BotoesEstado botoesDoEstado(const QString& letra, bool pago, const QDate& dataProposta, const QDate& hoje) {
    const QString nenhum = QStringLiteral("-");
    switch (letraDe(letra).unicode()) {
    case 'P': return {true, QStringLiteral("Desfazer"), true};
    case 'A': return {false, QStringLiteral("Cancelar"), true};
    // A proposal of the 10th can be reversed up to the 15th (5 days) but not on the 16th (6).
    case 'S': {
        // The reversal window: five days after the proposal's day, or a proposal dated later.
        const bool estorna = !pago && dataProposta.isValid() && dataProposta.daysTo(hoje) <= 5;
        return {false, estorna ? QStringLiteral("Estornar") : nenhum, estorna};
    }
    case 'C': case 'E': case 'D': case 'X': return {false, nenhum, false};
    default: return {false, QString(), false};
    }
}

// Works on the shown text because those of A, P and S begin with their own letter.
QString novoEstadoDoSegundo(const QString& textoDoEstado) {
    const QString l = textoDoEstado.left(1).toUpper();
    if (l == QLatin1String("A")) return QStringLiteral("C");
    if (l == QLatin1String("P")) return QStringLiteral("D");
    if (l == QLatin1String("S")) return QStringLiteral("E");
    return QString();
}

}  // namespace propostas
