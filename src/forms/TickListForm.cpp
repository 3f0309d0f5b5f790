/*
 * Runs the common course of a mass-selection window around one tick grid. The constructor hooks
 * loading and activation, and the grid is filled from resultado() at an activation that finds it
 * not yet built. The item builders create the bar and the buttons and store their pointers, which
 * montar() then checks once the layout is attached. After an action, terminarExecucao() reloads
 * the whole list, while atualizarLinha() changes a single row in place.
 */
#include "forms/TickListForm.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"

#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <stdexcept>

TickListForm::TickListForm(const QString& nome, const QString& titulo, const TickGrid::Definition& definicao,
                           QWidget* parent)
    : QWidget(parent, Qt::Dialog), fgCons(new TickGrid(definicao)) {
    setObjectName(nome);
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    resize(1000, 560);
    ligarGrade();
    base_ = new FormHelper(*this);
    base_->setCarga([this] {
        FormHelper::operacao([this] {
            forms::posicionar(*this, 200);
            carregar();
        });
    });
    base_->setAtivacao([this] {
        if (!FormHelper::operacao([this] { ativar(); })) ativacaoFalhou();
    });
}

forms::layout::Item TickListForm::barra() {
    using namespace forms::layout;
    Item i = Control<QProgressBar>("pgbProgresso").visible(false).bind(pgbProgresso);
    fgCons->setProgressBar(pgbProgresso);
    return i;
}

forms::layout::Item TickListForm::botaoConciliar() {
    using namespace forms::layout;
    return Button("cmdConciliar", "&Conciliar").bind(cmdConciliar).onClicked([this] {
        // When conciliar() fails midway the bar may still be showing, so it is hidden here.
        if (!FormHelper::trap(ErrorBoxes::kConciliacaoManual, [this] { conciliar(); }) && pgbProgresso)
            pgbProgresso->setVisible(false);
    });
}

forms::layout::Item TickListForm::botaoSelecionar(const char* legenda) {
    using namespace forms::layout;
    return Button("cmdSelecionar", QString::fromUtf8(legenda)).bind(cmdSelecionar).onClicked([this] {
        if (!FormHelper::operacao([this] { selecionar(); })) selecaoFalhou();
    });
}

forms::layout::Item TickListForm::botaoAjuda() {
    return forms::layout::Button("cmdAjuda", "&Ajuda").enabled(false);
}

forms::layout::Item TickListForm::botaoSair() {
    return forms::layout::Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] { close(); });
}

void TickListForm::montar(const forms::layout::Layout& layout) {
    layout.attachTo(this);
    // Checked after attachTo(), since only then are the widgets descendants of this window. Each
    // item listed is mandatory; the help button is not.
    const std::pair<const char*, QWidget*> exigidos[] = {
        {"fgCons", fgCons}, {"pgbProgresso", pgbProgresso}, {"cmdConciliar", cmdConciliar},
        {"cmdSelecionar", cmdSelecionar}, {"cmdSair", cmdSair}};
    for (const auto& [nome, w] : exigidos)
        if (!w || !isAncestorOf(w))
            throw std::logic_error(objectName().toStdString() + ": the layout lacks " + nome);
}

void TickListForm::trocarGrade(TickGrid* nova) {
    if (QLayout* l = fgCons->parentWidget() ? fgCons->parentWidget()->layout() : nullptr) {
        l->replaceWidget(fgCons, nova);
    }
    fgCons->hide();
    // Deletion waits for the event loop, so a swap started from one of the old grid's own signals
    // can finish. Until then the old grid is only hidden.
    fgCons->deleteLater();
    fgCons = nova;
    fgCons->setProgressBar(pgbProgresso);
    // The connection belonged to the old grid, so the new one needs its own. It starts unbuilt,
    // and the next ativar() fills it.
    ligarGrade();
}

void TickListForm::ligarGrade() {
    connect(fgCons, &TickGrid::selectRequested, this, [this] {
        // This check guards the double-click only; the Selecionar button calls selecionar()
        // directly.
        if (!podeSelecionar()) return;
        if (!FormHelper::operacao([this] { selecionar(); })) selecaoFalhou();
    });
}

void TickListForm::ativar() {
    // Later activations skip the fill, which would otherwise discard ticks held in the grid.
    if (!fgCons->isBuilt()) fgCons->fill(resultado());
}

void TickListForm::terminarExecucao() {
    if (pgbProgresso) pgbProgresso->setVisible(false);
    recarregar();
}

void TickListForm::recarregar() {
    if (!recarga_) return;
    const int linha = fgCons->currentRow();
    // Read before invalidate(), so that a failing read leaves the old list and its selection
    // untouched.
    const odbc::Recordset rs = recarga_();
    fgCons->invalidate();
    fgCons->fill(rs);
    const int linhas = rs.isOpen() ? rs.recordCount() : 0;
    // The place is restored by position, not by key: row 7 of a list that now has 5 rows becomes
    // row 4. If the header row was current it stays so.
    if (linha >= 0 && linhas > 0) fgCons->setCurrentRow(qMin(linha, linhas - 1));
}

void TickListForm::atualizarLinha(int linha, const QHash<QString, QVariant>& campos, bool desmarcar) {
    odbc::Recordset rs = fgCons->recordset();
    if (!rs.isOpen() || linha < 0 || linha >= rs.recordCount()) return;
    for (auto c = campos.cbegin(); c != campos.cend(); ++c) {
        const int f = rs.indexOf(c.key());
        // A name the recordset does not have is skipped.
        if (f >= 0) rs.setValueAt(linha, f, c.value());
    }
    // toggle() inverts, so without the isTicked() test it would tick a row that was not ticked.
    if (desmarcar && fgCons->isTicked(linha)) fgCons->toggle(linha);
    fgCons->rowChanged(linha);
}

// Copies the values row by row into a new recordset with the same fields, so that writing to the
// result leaves the rows of rs alone. A recordset that is not open is returned as it came.
odbc::Recordset TickListForm::linhasProprias(const odbc::Recordset& rs) {
    if (!rs.isOpen()) return rs;
    odbc::Recordset c(rs.fields());
    QVector<QVector<QVariant>> linhas;
    const int campos = rs.fieldCount();
    for (int r = 0, n = rs.recordCount(); r < n; ++r) {
        QVector<QVariant> v(campos);
        for (int f = 0; f < campos; ++f) v[f] = rs.valueAt(r, f);
        linhas.push_back(std::move(v));
    }
    c.appendRows(std::move(linhas));
    return c;
}
