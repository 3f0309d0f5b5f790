#pragma once
// The change of system: the systems of the configuration file (the access-control entry left
// out); the logged-in user must exist, enabled, with the same password in the chosen one.
#include <QDialog>

class FormHelper;
class QListWidget;

class frmMudaSistema : public QDialog {
    Q_OBJECT
public:
    explicit frmMudaSistema(QWidget* parent = nullptr);

private:
    void carregar();
    void mudar();

    FormHelper* base_;
    QListWidget* lstSistema;
};
