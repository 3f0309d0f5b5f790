#pragma once
// "Monitor Exportação ZEL": the exports of the export windows by status and export day, with the
// events of one export in the events pop-up and a refresh every so many minutes (configuration
// entry 618). It only reads; it checks itself against no menu option and does not count as an
// open window, so the change of system stays allowed and its next search reads the new system.
#include "data_access/CallText.h"
#include "platform/odbc/Recordset.h"

#include <QDate>
#include <QString>
#include <QWidget>

class AtualizacaoMonitor;
class FormHelper;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class ResultGrid;

namespace monitorExp {

// "CNC_JANELA_EXPORTACAO " and the status (the code between quotes, or NULL), the first and the
// last day (NULL when the period is not ticked), separated by commas without blanks.
QString chamadaExportacoes(const database::Arg& status, bool periodo, const QDate& de, const QDate& ate);
// "CNC_EVENTO_DIARIO_EXP '<order number>'".
QString chamadaEventos(const QString& sequencial);

}  // namespace monitorExp

class frmMonitorExp : public QWidget {
    Q_OBJECT
public:
    explicit frmMonitorExp(QWidget* parent = nullptr);

    // The refresh, for the timer's owner and the tests.
    AtualizacaoMonitor& atualizacao() const { return *atualizacao_; }

    void popularStatusProcessamento();

private:
    void carregar();
    void limparFiltros();
    // The search of both buttons and of the timer: the checks, the question, the load.
    void filtrar();
    void popularExportacoes();
    void exibirEventos();
    // A header click: the list read again in the clicked order, the total with it.
    void reordenar();

    FormHelper* base_;
    AtualizacaoMonitor* atualizacao_;
    odbc::Recordset rsExportacoes;
    QString chamada_;   // the text of the last load, which a requery runs again

    QComboBox* cboStatusProcessamento;
    QCheckBox* chkDataExp;
    QDateEdit* dtpDeDataExp;
    QDateEdit* dtpAteDataExp;
    ResultGrid* DataGridExp;
    QLineEdit* txtTotalExp;
};
