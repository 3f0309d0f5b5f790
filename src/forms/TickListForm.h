#pragma once
// The base of the mass lists: a modal window with the tick-selection grid (fgCons, its status
// bar stBar), its progress bar (pgbProgresso) and the mass action of "&Conciliar": the ticks,
// the dialog that collects the choices once, the run over the ticked rows, and, for a list that
// reads its rows again, the requery that keeps the current row.
//
// A list declares its layout with the base's controls, which carry their handlers, and adds its
// own; montar() lays it out and fails, naming the control, when one the base wires is missing:
//
//   Column {
//       Grow(grade()), barra(),
//       Row { botaoConciliar(), botaoSelecionar("Se&lecionar"), st, botaoAjuda(), botaoSair() },
//   }
//
// Conciliar runs under the manual-reconciliation error box; the list's conciliar() asks its
// dialog and hands the answer on:
//
//   void conciliar() override {
//       conciliarMarcadas(frmConcilManual::escolher(pedido, this), [&](const RespostaMassa& r, const auto& linhas) {
//           ...the engine for each ticked row, the outcome told...
//       });
//   }
#include "forms/Layout.h"
#include "forms/TickGrid.h"
#include "platform/odbc/Recordset.h"

#include <QHash>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class FormHelper;
class QProgressBar;
class QPushButton;

class TickListForm : public QWidget {
    Q_OBJECT
public:
    FormHelper& base() const { return *base_; }
    TickGrid* grade() const { return fgCons; }

protected:
    // 'definicao': the grid's columns, sums and panels (TickGrid.h).
    TickListForm(const QString& nome, const QString& titulo, const TickGrid::Definition& definicao, QWidget* parent);

    // ---- the controls the base wires, to be placed in the list's layout
    forms::layout::Item barra();                                    // pgbProgresso, hidden
    forms::layout::Item botaoConciliar();                           // cmdConciliar "&Conciliar": conciliar()
    forms::layout::Item botaoSelecionar(const char* legenda);       // cmdSelecionar: selecionar()
    forms::layout::Item botaoAjuda();                               // cmdAjuda "&Ajuda", disabled
    forms::layout::Item botaoSair();                                // cmdSair "Sai&r", Escape: closes
    // Lays the window out; a control the base wires that the layout lacks is an error (std::logic_error
    // naming it), never a button that does nothing.
    void montar(const forms::layout::Layout& layout);

    // A list whose grid changes with each search puts the new one in the old one's place.
    void trocarGrade(TickGrid* nova);

    // ---- what the list gives
    virtual void carregar() {}                  // the load, after the window is placed at 13, 13
    virtual void ativar();                      // the activation: fills the grid from resultado() once
    virtual void ativacaoFalhou() {}            // after the activation's error box
    virtual odbc::Recordset resultado() const { return {}; }
    virtual void selecionar() {}                // Selecionar, or a double-click on a data row
    virtual bool podeSelecionar() const { return true; }   // false: a double-click opens nothing
    virtual void selecaoFalhou() {}             // after Selecionar's error box
    virtual void conciliar() = 0;               // Conciliar, under the manual-reconciliation error box

    // The mass action: nothing when the dialog was not confirmed (nothing changed, the ticks
    // stay); otherwise 'executar' runs the answer over the ticked rows, in the grid's order, and
    // tells its outcome. The progress bar is hidden afterwards, an error included; a list with a
    // requery (definirRecarga) then reads its rows again and keeps the current row.
    template <class Resposta>
    void conciliarMarcadas(const std::optional<Resposta>& resposta,
                           const std::function<void(const Resposta&, const std::vector<int>& marcadas)>& executar) {
        if (!resposta) return;
        executar(*resposta, fgCons->tickedRows());
        terminarExecucao();
    }
    // The requery after a run (none: the list keeps the values it was filled with).
    void definirRecarga(std::function<odbc::Recordset()> ler) { recarga_ = std::move(ler); }
    // Reads the rows again through the requery, keeping the current row (nothing without one).
    void recarregar();

    // What a run (or a detail opened from the list) left on a row of a list that is not read
    // again: the row's fields take the values the base now holds (by field name; one the
    // recordset lacks is skipped), the grid shows them and, with 'desmarcar', the row's tick
    // comes off. The next run on the same list then starts from what the base holds, not from
    // what the list was filled with.
    void atualizarLinha(int linha, const QHash<QString, QVariant>& campos, bool desmarcar = true);
    // The rows of 'rs' on a recordset of the list's own, for a list whose opener keeps showing
    // what it read: what atualizarLinha writes then shows in the list only.
    static odbc::Recordset linhasProprias(const odbc::Recordset& rs);
    // Whether a run or a detail opened from the list wrote anything: its opener's rows are then stale.
    bool gravou() const { return gravou_; }
    void marcarGravado() { gravou_ = true; }

    TickGrid* fgCons;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* cmdConciliar = nullptr;
    QPushButton* cmdSelecionar = nullptr;
    QPushButton* cmdSair = nullptr;

private:
    void terminarExecucao();
    void ligarGrade();

    FormHelper* base_;
    std::function<odbc::Recordset()> recarga_;
    bool gravou_ = false;
};
