#pragma once
// The about box: the client's and the server's versions, and the system-information program.
#include <QDialog>

class FormHelper;
class QLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    void StartSysInfo();

private:
    void carregar();
    FormHelper* base_;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblCompany;
};
