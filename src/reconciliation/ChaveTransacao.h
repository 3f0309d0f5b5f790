#pragma once
// The transaction a window hands to the transaction detail: taken in one step from the chosen
// row and given to the detail by value, which hands it on to the instalment detail and to the
// manual reconciliation of the transaction shown.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "session/globals.h"
#include <QDateTime>
#include <QString>
#include <optional>

namespace globals {
// The date and capture type of the last batch chosen in the batch list: the manual
// reconciliation dialog's batch defaults when its opener gives none.
extern QString gsLoteData;
extern QString gsLoteTipoCaptura;
}  // namespace globals

namespace conciliacao {

struct ChaveTransacao {
    QString nsu;          // conc_nsu_admin as text; negative: internal id
    QString codAdmin;     // Adm_Codigo_Admin
    QDateTime data;       // Conc_Data_Transacao, to the second
    QString numParcelas;  // the instalment count the list shows
    // From the current row of a list: conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao and
    // the named count column; a Null field gives an empty value.
    static ChaveTransacao daLinha(const odbc::Recordset& rs, const QString& campoParcelas = QStringLiteral("Numero_Parcelas"));

    // "<procedure> <nsu><sep>'<admin>'<sep>'<date>'": the key as the detail procedures take it,
    // each argument after a comma preceded by 'brancos' blanks; the date with its time or alone.
    QString chamada(const QString& procedimento, int brancos, bool comHora) const;
    // The proposals that hold the transaction (or, with 'parcela', that instalment of it).
    QString propostas(const QString& conn) const;
    QString propostas(const QString& conn, qint64 parcela) const;
    // The NSU as a number; false when the key holds none.
    bool nsuValido() const;
    // The NSU as the calls take it; 0 when the key holds none.
    qint64 nsuNumero() const;
};

// An NSU as the calls take it, from a key or a typed box: a plain decimal number, blanks around
// it allowed, its fraction dropped (" 12 ", "12." and "12.7" are 12; a negative one is an
// internal id); nothing for any other text ("", ".", "12A", "1 2") or one beyond 64 bits.
std::optional<qint64> numeroNsu(const QString& texto);

}  // namespace conciliacao
