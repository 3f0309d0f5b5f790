#pragma once
// The multiple choice of stores, products or administrators: a list with a tick per row,
// filled from the data base. Only what the user may see is offered. Its answer is a value
// handed back to the window that opened it, so one window's choice never reaches another.
#include <QDialog>
#include <QLabel>
#include <optional>

class QTreeWidget;

// A label that acts as a link: a hand pointer and a click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class frmSelLojas : public QDialog {
    Q_OBJECT
public:
    enum class Tipo { Lojas, Produtos, Administradoras };
    // A multiple choice: the ticked codes joined by "," (an administrator's between quotes),
    // their number and the text of the last one.
    struct Escolha {
        QString lista;
        qint32 quantos = 0;
        QString nome;
    };

    // 'atual' is the caller's own choice, ticked when the list is filled.
    frmSelLojas(Tipo tipo, Escolha atual, QWidget* parent = nullptr);

    // Fills the list; an error of its statements reaches the caller.
    void sbCarregaLista();
    void unloadForm();
    // What "&Selecionar" confirmed in this showing; nothing when the user left with "Sai&r".
    const std::optional<Escolha>& escolha() const { return escolha_; }

    // Loads and shows the dialog modally and gives the choice confirmed in it, if any; an error
    // of the load reaches the caller.
    static std::optional<Escolha> escolher(Tipo tipo, const Escolha& atual, QWidget* parent = nullptr);

private:
    void selecionar();
    void marcarTodos();

    Tipo tipo_;
    Escolha atual_;
    std::optional<Escolha> escolha_;
    QLabel* lblGeral_2;
    QTreeWidget* lstLoja;
    LinkLabel* lblMarcarTodos;
};
