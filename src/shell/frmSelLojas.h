#pragma once
// The multiple choice of stores, products or administrators: a list with a tick per row,
// filled from the data base; the ticked codes come back as a comma list. Only what the
// user may see is offered. The members live for the whole run, whatever becomes of the
// dialog, and keep their values between uses.
#include <QDialog>
#include <QLabel>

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
    explicit frmSelLojas(QWidget* parent = nullptr);

    static inline QString sListaLojas;      // in: codes to tick; out: the ticked codes, by ","
    static inline qint32 lQtdListaLojas = 0;
    static inline bool bLoja = false;       // the first of the three that is true decides
    static inline bool bProduto = false;
    static inline bool bAdmin = false;
    static inline QString sNomeLoja;        // the text of the last ticked item

    // Fills the list; an error of its statements reaches the caller.
    void sbCarregaLista();
    void unloadForm();

    // Loads and shows the dialog modally; an error of the load reaches the caller.
    static void mostrar(QWidget* parent = nullptr);

private:
    void selecionar();
    void marcarTodos();

    QLabel* lblGeral_2;
    QTreeWidget* lstLoja;
    LinkLabel* lblMarcarTodos;
};
