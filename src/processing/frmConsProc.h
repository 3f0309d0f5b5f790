#pragma once
// "Consulta Lista de Processadores Agendados": the processor runs scheduled for one day,
// optionally of one status, reloaded every five seconds, and the cancellation of a run that
// is still pending or running.
#include "platform/odbc/Recordset.h"
#include <QDate>
#include <QWidget>

class FormHelper;
class QComboBox;
class QDateEdit;
class QTimer;
class ResultGrid;

class frmConsProc : public QWidget {
    Q_OBJECT
public:
    explicit frmConsProc(QWidget* parent = nullptr);
    FormHelper* base() const { return base_; }
    static constexpr int kIntervaloMs = 5000;
    // The list of one day, of one status code or of every status (empty).
    static QString comandoLista(const QString& status, const QDate& dia);
    // The cancel of a run: its key, the status the list read, and 3.
    static QString comandoCancelar(qint64 seq, const QString& statusLido);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void carregar();
    // Reloads the list with the filter values. The timer is off while it runs; whether the
    // reload ends or fails, the pointer comes back, panel 1 is emptied and the timer runs
    // again, so a failed reload never leaves the list frozen.
    void AtualizaLista();
    void cancelar();

    FormHelper* base_;
    QComboBox* dcStatus;
    QDateEdit* dtpDataAtv;
    ResultGrid* dgCons;
    QTimer* Timer_Atualizacao;
    odbc::Recordset rs_;
    QString comandoLido_;   // the list's last read
    bool aberta_ = false;   // the load has ended
};
