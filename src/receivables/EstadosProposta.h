#pragma once
// The states of a proposal of assignment of receivables: the one letter stored in
// Status_Proposta, the text the windows show for it, the order in which the proposal inquiry
// offers them as a filter, the paid check that tells an exported proposal apart, and the state
// buttons of the proposal detail that each state offers.
#include "session/Envio.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

namespace propostas {

struct Estado {
    QChar letra;
    const char* texto;   // for "S": the text when nothing is paid
};
// In the filter's order: position 0 is "P" ... position 6 is "X".
extern const std::array<Estado, 7> kEstados;
inline constexpr const char* kExportadoPago = "SAP/Exportado/Pago";

// The letter of a filter position; empty for a position outside the list.
QString letraDaPosicao(int posicao);
// The text of a letter, compared upper-cased; for "S" 'pago' chooses "SAP/Exportado/Pago".
// A letter outside the table, or none, has no text.
QString textoDoEstado(const QString& letra, bool pago);

// "CNC_PROPOSTA_DET_PAGO <nsu>": true when any item of the proposal is paid. Errors reach the
// caller.
QString chamadaPago(qint64 nsu);
// 'daProposta' sends the call under the proposal's administrator and store.
bool propostaPaga(qint64 nsu, const std::function<database::Envio(const QString&)>& daProposta);

// What the detail's two state buttons offer for a loaded proposal: "Aprovar" and the second
// button, whose caption the state chooses ("-" for none, empty for a letter outside the table).
struct BotoesEstado {
    bool aprovar = false;
    QString legenda;
    bool segundo = false;
};
// 'pago' counts only for "S", which offers "Estornar" while the proposal date is at most five
// days before today (a later date too).
BotoesEstado botoesDoEstado(const QString& letra, bool pago, const QDate& dataProposta, const QDate& hoje);
// The state the second button moves to, from the first letter of the state shown: "A" to "C",
// "P" to "D", "S" to "E"; empty for any other.
QString novoEstadoDoSegundo(const QString& textoDoEstado);

}  // namespace propostas
