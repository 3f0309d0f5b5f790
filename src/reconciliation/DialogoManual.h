#pragma once
// The manual-reconciliation dialog, as the transaction detail and the instalment detail open it
// for one item (mode "U"), as the transaction list opens it for every row of a result (mode
// "C"), and as the mass lists open it to collect the choices only (modes "S" and "T", answered
// with a RespostaMassa): the caller names the mode in its request and shows it through here. The
// dialog is dialogoManual of Janelas.h (frmConcilManual); a test may take it away, and then the
// details keep their "&Manual" and the list its "&Conciliar" disabled.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/ChaveTransacao.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QProgressBar;
class QWidget;

namespace funcs {
struct ArgumentosConciliacao;
}

namespace conciliacao {

// What the dialog answers a mass list in modes "S" and "T" once the user confirmed: the choices
// the list applies to each ticked row. The fields are the dialog's answer block, in its order
// (its confirmed flag is the answer's presence).
struct RespostaMassa {
    QString tipos;            // the chosen dimensions in the list's order, "," between them
    QString status;
    QString justificativa;
    QString descricao;
    QString usuario;
    QString dataContabil;     // YYYYMMDD
    QString tipoPedido;       // empty: the order data stay as they are
    QString numPedido;
    bool dataExtra = false;
    QDateTime dtDataExtra;
    QString campoDV;          // VL, TX, VE or empty
    bool alteraLote = false;
    QDateTime dataLote;
    QString tipoCaptura;

    QStringList dimensoes() const { return tipos.split(u',', Qt::SkipEmptyParts); }
    // The engine's arguments every row of the run shares (all of the answer but the status,
    // which each mass list takes as its run needs); the first row only, no row of its own.
    funcs::ArgumentosConciliacao argumentos() const;
};

// What a caller may lend the reconciliation of all its rows (mode "C") to show its progress in
// place of its list (a list lends ProgressoDaLista over its grid, status bar and progress bar).
// Without one the dialog shows its own progress bar.
class ProgressoConciliacao {
public:
    virtual ~ProgressoConciliacao() = default;
    virtual void iniciar(int minimo, int maximo) = 0;   // hides the list, shows the bar
    virtual void avancar(int valor) = 0;
    virtual void terminar() = 0;                         // the list again
};

// A list's own controls: its grid and status bar give way to its progress bar while the rows
// are reconciled, and come back at the end.
class ProgressoDaLista : public ProgressoConciliacao {
public:
    ProgressoDaLista(QWidget& grade, QWidget& status, QProgressBar& barra);
    void iniciar(int minimo, int maximo) override;
    void avancar(int valor) override;
    void terminar() override;

private:
    QWidget& grade_;
    QWidget& status_;
    QProgressBar& barra_;
};

struct PedidoManual {
    // "U" one transaction or instalment, "C" every row of 'resultado', "S" and "T" the choices
    // of the mass lists (gsModoConciliacao); any other is refused at the confirmation.
    QString modo;
    // Mode "U": the transaction reconciled, with its instalment count (which, with the plan
    // type, sends the financial and bank movements of several instalments to the instalments).
    // The order lookup of every mode takes its administrator code.
    ChaveTransacao chave;
    QString tipoPlano;       // mode "U": CSint_Tipo_Plano of the transaction
    // Mode "U": the transaction's valid value, the limit of a partial cancellation; 0: no limit.
    Amount valorAdminTrans;
    bool parcela = false;    // instalments (only MF and MB are offered)
    qint32 numParcela = 0;   // mode "U": the instalment; 0: the whole transaction
    QDate dataContabil;      // the accounting date, fixed in the dialog; null: the dialog's own
    // Mode "C": every row of this result, as the transaction list opens the dialog (grsConciliacao).
    odbc::Recordset resultado;
    // Mode "U" from the transaction detail: the administrator value it shows (0 when its box is
    // empty), which a located order's value must match (gdConcValorAdmin).
    double concValorAdmin = 0;
    // Mode "U" from the transaction detail: the batch defaults the dialog shows (the sale's date
    // and capture-type code); empty: the batch key gsLoteData / gsLoteTipoCaptura.
    QDateTime dataLote;
    QString tipoCaptura;
    ProgressoConciliacao* progresso = nullptr;   // mode "C", see above
    // The rows are one batch's (its mass list): the batch data go with the reconciliation, fixed.
    bool lote = false;
    // Mode "U": the item's statuses as the caller shows them, by dimension code; the item is
    // written only while the base still holds them (mode "C" reads them from each row).
    QHash<QString, QString> statusLidos;
};

// Shows the dialog modally over 'parent'; true when it confirmed a reconciliation in mode "U"
// (the detail then reloads and asks its opener to reload) or in mode "C" (the list's rows no
// longer say what the base holds), or confirmed its choices in "S"/"T". False: nothing written.
using DialogoManual = std::function<bool(const PedidoManual& pedido, QWidget* parent)>;

// The dialog is the reconciliation's own, reached through Janelas.h (a test's none: not offered).
bool temDialogoManual();
bool mostrarDialogoManual(const PedidoManual& pedido, QWidget* parent);

// The question of "&Conciliar" over a whole result: Yes every row (mode "C"), No the rows the
// user ticks (the mass reconciliation), Cancel nothing; the default is Cancel.
int perguntarConciliacaoEmMassa();
// Its Yes: the dialog opens in mode "C" over every row of the result, its progress shown on
// 'progresso' (none: the dialog's own bar); true when the reconciliation ran (false: the
// dialog was left without it, nothing written).
bool conciliarTodas(const odbc::Recordset& resultado, bool parcela, QWidget* parent,
                    ProgressoConciliacao* progresso = nullptr);

}  // namespace conciliacao
