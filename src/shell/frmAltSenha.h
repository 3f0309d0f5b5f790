#pragma once
// The password change from the menu, and the pieces the login's new-password panel shares
// with it: the checks of a new password and the writes of a new one.
#include <QString>
#include <QWidget>

class FormHelper;
class QLineEdit;

namespace SenhaNova {
// Upper-cases the boxes on an upper-case base, then refuses a confirmation that differs or a
// password the policy refuses, with its message and the focus on the new-password box.
// True when refused.
bool fnRecusada(QLineEdit& nova, QLineEdit& confirmacao, const QString& usuario);
// "Senha Alterada" writes, all in one transaction on the access-control base; the encoded
// password they carry is logged as "***".
void sbGravar(const QStringList& comandos, const QString& senhaCifrada);
QString fnHoje();   // today as DD/MM/YYYY
}  // namespace SenhaNova

class frmAltSenha : public QWidget {
    Q_OBJECT
public:
    explicit frmAltSenha(QWidget* parent = nullptr);
    FormHelper* base() const { return base_; }

private:
    void carregar();
    void confirmar();

    FormHelper* base_;
    QLineEdit* txtLogin;
    QLineEdit* txtOldPass;
    QLineEdit* txtNewPass;
    QLineEdit* txtConfPass;
    // The user row read at load.
    QString usuNome_, usuSenha_, nomeCompleto_, cargo_, setor_, telefone_, ramal_, cpf_, perfil_, stamp_;
};
