/*
 * Fills a report's visibility formula and asks the user to pick one line from a list of report
 * options. The two are independent, and callers supply the texts.
 */
#include "shell/FormulasRelatorio.h"

#include "platform/report/Engine.h"
#include "platform/ui/Modal.h"
#include "shell/frmRelatOpts.h"

#include <QListWidget>
#include <algorithm>

namespace relatorio {

void formulaVisibilidade(report::Engine& e, int posicao, const QString& nome, bool escolhido, const QString& texto,
                         const visibilidade::Regra& v, const QString& permitidos) {
    if (escolhido) {
        e.setFormula(posicao, formula(nome, texto));
        return;
    }
    e.setFormula(posicao, formula(nome, kSemFiltro));
    // The second call writes to the same position, so it must follow the one above to replace it.
    if (!v.todos()) e.setFormula(posicao, formula(nome, permitidos));
}

int escolher(const QStringList& itens, QWidget* pai, const QString& legenda) {
    frmRelatOpts dlg(pai);
    if (!legenda.isEmpty()) dlg.setWindowTitle(legenda);
    dlg.lstRelat()->addItems(itens);
    // The line shown first is chosen: OK takes the line the user sees marked.
    if (!itens.isEmpty()) dlg.lstRelat()->setCurrentRow(0);
    // Wide enough for the longest item to read whole.
    int largura = 0;
    // Measured in the dialog's own font: a longest item of 400 pixels asks for 460, unless the
    // size hint is wider.
    for (const QString& i : itens) largura = std::max(largura, dlg.fontMetrics().horizontalAdvance(i));
    dlg.resize(std::max(dlg.sizeHint().width(), largura + 60), dlg.sizeHint().height());
    ui::showModal(dlg);
    // The choice is read from a static member, not from dlg, so it must be taken before another
    // such dialog runs.
    return frmRelatOpts::Relat;
}

QStringList analiticoSintetico() {
    return {QStringLiteral("Relatório Analítico"), QStringLiteral("Relatório Sintético")};
}

}  // namespace relatorio
