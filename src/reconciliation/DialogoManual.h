#pragma once
// The manual-reconciliation dialog, as the transaction detail and the instalment detail (mode
// "U") and the lists (mode "C", and the mass lists in "S" and "T") open it: the caller sets
// gsModoConciliacao (and, in mode "C", grsConciliacao) and shows it through here. The manual
// reconciliation registers its dialog; until one is registered "&Manual" stays disabled.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace conciliacao {

// What a list lends the reconciliation of all its rows (mode "C") to show its progress: it
// hides its grid and status bar and shows its progress bar, then puts them back. A caller that
// lends none gets the dialog's own progress bar.
class ProgressoConciliacao {
public:
    virtual ~ProgressoConciliacao() = default;
    virtual void iniciar(int minimo, int maximo) = 0;
    virtual void avancar(int valor) = 0;
    virtual void terminar() = 0;
};

struct PedidoManual {
    bool parcela = false;    // instalments (only MF and MB are offered)
    qint32 numParcela = 0;   // mode "U": the instalment; 0: the whole transaction
    QDate dataContabil;      // the accounting date, fixed in the dialog; null: the dialog's own
    // Mode "U" from the transaction detail: the batch defaults the dialog shows (the sale's date
    // and capture-type code); empty: the batch key gsLoteData / gsLoteTipoCaptura.
    QDateTime dataLote;
    QString tipoCaptura;
    ProgressoConciliacao* progresso = nullptr;   // mode "C"
};

// Shows the dialog modally over 'parent'; true when it confirmed a reconciliation in mode "U"
// (the detail then reloads and asks its opener to reload), or confirmed its choices in "S"/"T".
using DialogoManual = std::function<bool(const PedidoManual& pedido, QWidget* parent)>;

void definirDialogoManual(DialogoManual dialogo);   // null: none
bool temDialogoManual();
bool mostrarDialogoManual(const PedidoManual& pedido, QWidget* parent);

}  // namespace conciliacao
