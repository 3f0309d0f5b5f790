#pragma once
// The base of the list windows: the modal "Listagem - ..." a filter window's Localizar opens
// with the rows it found. The list holds its rows (a ResultGrid, or the ResultGrid of a
// TickGrid), writes its status panels, and requeries by the caller's query after a detail
// changed data. After its layout the window calls ligar() with its list and the names of its
// standard buttons; from there the base answers them:
//   Selecionar     selecionar() (also a double-click or Enter in the list)
//   Exportar       exportar()
//   Imprimir       imprimir(), under the report error box
//   Sair           closes the list
// Selecionar and Exportar run under the operation error box. A standard button named in
// ligar() and missing from the layout throws forms::BotaoPadraoAusente at construction.
//
// The load (before the first show) places the list at (13, 13) and runs carregar(): by
// default, under the operation error box and the hourglass, the rows bound and the panels
// written (escreverPaineis()).
#include "platform/odbc/Recordset.h"

#include <QVariantList>
#include <QWidget>

#include <functional>

class FormHelper;
class ResultGrid;
class TickGrid;

namespace inquiry {

class ListForm : public QWidget {
    Q_OBJECT
public:
    ~ListForm() override;

    odbc::Recordset resultado() const { return rs_; }
    ResultGrid* lista() const { return lista_; }

protected:
    // The window's name and caption, its rows and the caller's query ('reler'; none: the list
    // keeps its rows).
    ListForm(const QString& nome, const QString& legenda, const odbc::Recordset& rs,
             std::function<odbc::Recordset()> reler, QWidget* parent);

    // The names of the standard buttons; an empty name: the list has no such button.
    struct Botoes {
        QString selecionar = QStringLiteral("cmdSelecionar");
        QString exportar = QStringLiteral("cmdExportar");
        QString imprimir;
        QString sair = QStringLiteral("cmdSair");
    };
    // After the layout: the list and its standard buttons.
    void ligar(ResultGrid& lista, const Botoes& botoes);
    void ligar(ResultGrid& lista) { ligar(lista, Botoes{}); }
    void ligar(TickGrid& lista, const Botoes& botoes);

    virtual void carregar();
    // The status panels, at the load and after every requery.
    virtual void escreverPaineis() {}
    virtual void selecionar() {}
    virtual void exportar() {}
    virtual void imprimir() {}

    // The key of a list row, to find it again after a requery (the window's key fields).
    virtual QVariantList chaveDaLinha(const odbc::Recordset& rs, int linha) const;
    // Runs the caller's query again under the hourglass: the rows keep the order the user
    // chose and, with 'manterLinha', the same row comes back (a TickGrid fills again, every row
    // unticked); then depoisDeReler(). Without a query nothing happens and the answer is false:
    // the rows stay as they were read.
    bool reler(bool manterLinha);
    // After a requery, with the new rows bound: by default the panels written again.
    virtual void depoisDeReler() { escreverPaineis(); }

    // The list's rows, shared with the grid and any window opened from it.
    odbc::Recordset& rs() { return rs_; }
    const odbc::Recordset& rs() const { return rs_; }
    // The number of rows (0 for a result not open).
    int linhas() const;
    FormHelper& base() const { return *base_; }

private:
    void ligarBotoes(const Botoes& botoes);

    odbc::Recordset rs_;
    std::function<odbc::Recordset()> reler_;
    FormHelper* base_;
    ResultGrid* lista_ = nullptr;
    TickGrid* marcas_ = nullptr;
};

}  // namespace inquiry
