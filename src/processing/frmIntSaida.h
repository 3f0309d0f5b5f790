#pragma once
// "Interfaces de Saída": the output files whose export program runs on the workstation, and
// the start of the chosen one with the user, the password and the system on its command line:
// only from the path the base holds as "Admin" last wrote the row.
#include <QString>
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
    // The refusal of a program whose columns "Admin" did not write last: to anyone else, and to Admin.
    static const QString kNaoDoAdmin;
    static const QString kNaoDoAdminParaOAdmin;

private:
    void carregar();
    void executar();

    FormHelper* base_;
    ResultGrid* dgSaida;
    QString conexao_;   // the base the list was read from
};
