#pragma once
// The base of the inquiry windows. The window lays itself out (with forms/Layout.h) and then
// calls ligar(); from there the base answers the standard buttons by their names (a window
// without one of them says so in ligar(); a name the layout lacks throws
// forms::BotaoPadraoAusente at construction):
//   cmdLocalizar    validar(), then filtros() into a statement run on the system's base, under
//                   the hourglass and the window's search error box; the result is held, summed
//                   and shown (InquiryResult)
//   cmdLimpar       limparFiltros(), then the list unbound and the panels emptied
//   cmdSelecionar   abrir() with the held result on the chosen row (also a double-click or
//                   Enter in the list)
//   cmdExportar     the export of the held result, as the definition describes it
//   cmdImprime      imprimir(), under the report error box
//   cmdSair         closes the window
// The window gives only what differs: its definition, its filters and what Selecionar opens.
#include "forms/InquiryResult.h"
#include "forms/InquiryStatement.h"
#include <QWidget>
#include <optional>

class FormHelper;
class ResultGrid;

namespace inquiry {

class InquiryForm : public QWidget {
    Q_OBJECT
public:
    ~InquiryForm() override;

    odbc::Recordset resultado() const { return consulta_->resultado(); }
    bool VerificaRecordset(bool isClear) { return consulta_->VerificaRecordset(isClear); }
    // The statement of the screen's filters; false when a check refused them (it said why).
    virtual bool filtros(InquiryStatement& q, const QString& conn) = 0;

protected:
    InquiryForm(const QString& nome, const QString& legenda, QWidget* parent);
    // The names of the standard buttons; an empty name: the window has no such button.
    struct Botoes {
        QString localizar = QStringLiteral("cmdLocalizar");
        QString limpar = QStringLiteral("cmdLimpar");
        QString selecionar = QStringLiteral("cmdSelecionar");
        QString exportar = QStringLiteral("cmdExportar");
        QString imprimir = QStringLiteral("cmdImprime");
        QString sair = QStringLiteral("cmdSair");
    };
    // After the layout: the list, its definition and the standard buttons.
    void ligar(ResultGrid& lista, DefinicaoJanela definicao, const Botoes& botoes);
    void ligar(ResultGrid& lista, DefinicaoJanela definicao) { ligar(lista, std::move(definicao), Botoes{}); }

    // Form_Load, after the window is placed at the top left of the main window.
    virtual void carregar() {}
    // Checks of the filters before a search; false when refused (having said why).
    virtual bool validar() { return true; }
    virtual void limparFiltros() = 0;
    virtual void abrir(const odbc::Recordset& linha) { Q_UNUSED(linha); }
    virtual void imprimir() {}
    // The search's result: by default filtros() into a statement run on the base. A window
    // that composes its result itself (several statements, rows computed in memory) gives it
    // here; nothing when a check refused (having said why), and the list stays as it was.
    virtual std::optional<odbc::Recordset> buscar(const QString& conn);
    // After a search has shown its result (panels, lists the window keeps beside it).
    virtual void depoisDaBusca() {}

    InquiryResult& consulta() const { return *consulta_; }
    FormHelper& base() const { return *base_; }
    // The connection string of the system's base.
    static QString conexao();

private:
    void localizar();
    FormHelper* base_;
    InquiryResult* consulta_ = nullptr;
    QString fraseLocalizar_;
    QString fraseImprimir_;
};

}  // namespace inquiry
