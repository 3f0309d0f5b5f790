#pragma once
// "Interfaces de Entrada": schedules a run of the processor of one file origin for a chosen
// date and time; the run then shows in the list of scheduled processor runs.
#include <QDateTime>
#include <QWidget>

class FormHelper;
class QDateTimeEdit;
class ResultGrid;

class frmIntEntrada : public QWidget {
    Q_OBJECT
public:
    explicit frmIntEntrada(QWidget* parent = nullptr);
    FormHelper* base() const { return base_; }
    // A moment as the scheduling call sends it: "dd/MM/yyyy HH:mm:ss", the day alone at
    // midnight, whatever the workstation's settings.
    static QString momento(const QDateTime& quando);
    // The scheduling call: the origin, the moment of the request, the moment of the run, '0'.
    // The refusal of an origin whose folders and program Admin did not write last: to anyone else,
    // and to Admin himself.
    static const QString kNaoDoAdmin;
    static const QString kNaoDoAdminParaOAdmin;
    static QString comandoAgendar(const QString& origem, const QDateTime& pedido, const QDateTime& execucao);

private:
    void carregar();
    void agendar();
    // Whether the origin's folders and program, as the base holds them now, were written by Admin.
    static bool pastasDoAdmin(const QString& origem);

    FormHelper* base_;
    ResultGrid* dgEntrada;
    QDateTimeEdit* dtpDataExec;
};
