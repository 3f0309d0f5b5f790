#pragma once
// The base of the filter windows whose Localizar opens a list window (forms/ListForm.h): the
// reconciliation, batch, auditor and manual-reconciliation inquiries. The window lays its
// filters out with the standard buttons and calls ligar(); from there the base answers them:
//   Localizar      localizar(), under the hourglass and the inquiry error box
//   Limpar         limpar(), under the operation error box
//   Imprimir       imprimir(), under the report error box (only when ligar() names it)
//   Sair           closes the window
// A standard button named in ligar() and missing from the layout throws
// forms::BotaoPadraoAusente at construction. The window counts as open (giFormsAbertos) and its
// load places it at the top left of the main window, then runs carregar().
#include "platform/odbc/Recordset.h"

#include <QWidget>

#include <functional>

class FormHelper;

namespace inquiry {

class FilterForm : public QWidget {
    Q_OBJECT
public:
    ~FilterForm() override;

    // What every Localizar does before it opens its list: 'executar' under the hourglass and,
    // when it found rows, 'somar' over them (the totals the list shows), the result left on its
    // first row. No rows: "Não foram encontrados registros!" and false.
    static bool ler(const std::function<odbc::Recordset()>& executar, odbc::Recordset& rs,
                    const std::function<void(const odbc::Recordset&)>& somar = {});

protected:
    FilterForm(const QString& nome, const QString& legenda, QWidget* parent);

    // The names of the standard buttons; an empty name: the window has no such button (or,
    // for Imprimir, a button with no action).
    struct Botoes {
        QString localizar = QStringLiteral("cmdLocalizar");
        QString limpar = QStringLiteral("cmdLimpar");
        QString imprimir;
        QString sair = QStringLiteral("cmdSair");
    };
    // After the layout: the standard buttons.
    void ligar(const Botoes& botoes);
    void ligar() { ligar(Botoes{}); }

    // Form_Load, after the window is placed; a load that reports its own failures wraps itself.
    virtual void carregar() {}
    virtual void localizar() = 0;
    virtual void limpar() = 0;
    virtual void imprimir() {}

    FormHelper& base() const { return *base_; }

private:
    FormHelper* base_;
};

}  // namespace inquiry
