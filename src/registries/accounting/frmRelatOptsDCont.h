#pragma once
// "Relatórios": the layout of the accounting data report, "(Padrão)", "Loja (Hierarquia)" with
// its upper store, or "Tipo de Loja". Its answer is a value: none when it was left by
// "&Cancela" or its close box.
#include <QDialog>
#include <optional>

class FormHelper;
class QComboBox;

class frmRelatOptsDCont : public QDialog {
    Q_OBJECT
public:
    struct Escolha {
        qint16 Relat = 0;        // 0, 1 or 2
        qint32 RelatLoja = -1;   // the store chosen in the list, -1 for none
    };
    explicit frmRelatOptsDCont(QWidget* parent = nullptr);
    static std::optional<Escolha> escolher(QWidget* parent);

    void OK();
    Escolha escolha() const { return escolha_; }

private:
    void carregar();
    void opcao(int indice);
    FormHelper* base_;
    QComboBox* dcLojID_ = nullptr;
    Escolha escolha_;
};
