#pragma once
// "Interfaces de Saída": the output files whose export program runs on the workstation, and
// the start of the chosen one with the user, the password and the system on its command line.
#include <QWidget>

class FormHelper;
class ResultGrid;

class frmIntSaida : public QWidget {
    Q_OBJECT
public:
    explicit frmIntSaida(QWidget* parent = nullptr);
    FormHelper* base() const { return base_; }
    // The export program's arguments, each one whole: -u user -p password -s system.
    static QStringList argumentos(const QString& usuario, const QString& senha, const QString& sistema);

private:
    void carregar();
    void executar();

    FormHelper* base_;
    ResultGrid* dgSaida;
};
