#pragma once
// "Listagem - Conciliação em Massa de Previsões de Recebimentos": the ROs a receipt pays with a
// tick in front of each, searchable again over other dates. Conciliar asks the receipt dialog for
// the choices (mode "S") and reconciles, in one database transaction, the receipt itself and the
// bank movement of every ticked RO, each only while the base still holds the status the list
// shows; a sale the calls by store and day would change that is of no ticked RO stops the whole
// run, and so does any RO or row below that is refused: a run writes everything or nothing.
// Selecionar opens the forecast detail. After a run or the detail each row shows the statuses the
// base holds, its tick as it was.
#include "forms/TickListForm.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/ROsDoRecebimento.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include <QDate>
#include <QWidget>
#include <functional>

class QDateEdit;
class QPushButton;

class frmConcilMassaRec : public TickListForm {
    Q_OBJECT
public:
    frmConcilMassaRec(conciliacao::ROsDoRecebimento& ros, const conciliacao::Recebimento& recebimento,
                      QWidget* parent = nullptr);

    // Shows the list modally; a new search replaces the ROs and the totals of 'ros'.
    static void mostrar(conciliacao::ROsDoRecebimento& ros, const conciliacao::Recebimento& recebimento, QWidget* parent);

    odbc::Recordset resultado() const override { return ros_.ros; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar() override;
    void selecionar() override;
    bool podeSelecionar() const override;   // a detail is given
    void conciliar() override;
    void paineis();
    void localizar();
    // The receipt's ROs paid in a period.
    odbc::Recordset ler(const QDate& inicio, const QDate& fim) const;
    // Rows read become the ROs and totals of 'ros'.
    void guardar(const odbc::Recordset& rs);
    // After a run or the detail: each listed RO's statuses and real payment date as the base now
    // holds them, the ticks, the rows and the totals as they were; what the list holds against
    // the base (the rows below, the other receipts of the day) read again.
    void atualizarStatus();
    // Inside a run: the RO's row read again under lock, its MB against what the list shows ('visto')
    // and the status asked, its real payment date and bank against the list's, then the sales and
    // instalments its own call writes, each locked and held against what the list read of it
    // ('lidas'). Segue: to be written; JaNoStatus: already at the status; Alterado: refused (told).
    static conciliacao::Conferencia conferirRO(const QString& admin, qint32 loja, const QString& ro, const QDate& dataRO,
                                               const QDate& dataPag, const QString& visto, const QDate& pagamentoVisto,
                                               qint32 banco, const QString& pedido, const conciliacao::LidasAbaixo& lidas,
                                               conciliacao::Pulados& pulados);
    // The sales and instalments the ROs of 'rs' carry their status over to, as they are now.
    static conciliacao::LidasAbaixo lerAbaixo(const odbc::Recordset& rs);

    conciliacao::ROsDoRecebimento& ros_;
    conciliacao::Recebimento rec_;
    QDate inicio_, fim_;   // the dates of the last search
    conciliacao::LidasAbaixo lidas_;   // what the rows below the listed ROs held when they were read
    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QPushButton* cmdLocalizar;
};
