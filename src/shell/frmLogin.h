#pragma once
// The login: the systems of the configuration file, the user's login and password under the
// password policy, each refusal in the activity log, the new-password panel for an expired
// password; on success the main window.
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    void cmdConfirma_Click();
    void cmdConfirmaNovaSenha_Click();

private:
    void confirmar();
    void confirmarNovaSenha();
    void mostrarPainel(bool novaSenha);

    QFrame* frLogin;
    QFrame* frNovaSenha;
    QLineEdit* txtLogin;
    QLineEdit* txtSenha;
    QComboBox* CmbBancoConexao;
    QLineEdit* txtNovaSenha;
    QLineEdit* txtConfNovaSenha;
    QLabel* lblStatus;   // what the program is doing, while a login takes long
};
