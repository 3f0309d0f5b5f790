/*
 * Builds a monitor's grid and the framed layout around it. The grid from grade is handed to lista,
 * which sets it above one row holding the buttons, the caption and the read-only total box.
 */
#include "processing/ListaMonitor.h"

#include "forms/GridColumns.h"
#include "forms/ResultGrid.h"

#include <QLineEdit>

namespace monitor {

ResultGrid* grade(const char* nome, const QList<odbc::ModelColumn>& colunas, bool gestosDaJanela) {
    ResultGrid* g = inquiry::lista(nome, colunas);
    if (gestosDaJanela) g->leaveGesturesToOwner();
    return g;
}

forms::layout::Item lista(const char* grupo, ResultGrid* grade, const Total& total, QLineEdit*& caixaTotal,
                          const QList<forms::layout::Item>& botoes) {
    using namespace forms::layout;
    Row linha {};
    for (const Item& b : botoes) linha.add(b);
    linha.add(st);
    // A null nomeRotulo adds the caption as bare text, with no name of its own.
    if (total.nomeRotulo) linha.add(Label(total.nomeRotulo, total.rotulo));
    else linha.add(QString::fromUtf8(total.rotulo));
    linha.add(Edit(total.caixa).bind(caixaTotal).readOnly().chars(8).align(Qt::AlignRight));
    return Grow(Group(QString::fromUtf8(grupo), Column { Grow(grade), linha }));
}

}  // namespace monitor
