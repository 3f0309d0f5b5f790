#pragma once
// The choice of options from a list the caller fills (text shown, code in a hidden second
// column); the ticked codes come back quoted and joined by ",", "-1" when none.
#include <QDialog>

class FormHelper;
class QTreeWidget;

class frmOpcoes : public QDialog {
    Q_OBJECT
public:
    explicit frmOpcoes(QWidget* parent = nullptr);

    static inline QString Opcoes = QStringLiteral("-1");   // "'c1','c2'"; "-1" when nothing chosen
    static inline QString Relacao_Sel;                      // "text 1, text 2"

    QTreeWidget* lstOpcoes() const { return lstOpcoes_; }
    void adicionarOpcao(const QString& texto, const QString& codigo);

    void reject() override;   // "&Cancela", Esc and the title bar

private:
    void ok();
    QTreeWidget* lstOpcoes_;
    FormHelper* base_;
};
