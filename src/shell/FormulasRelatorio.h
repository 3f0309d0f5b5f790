#pragma once
// The report formulas that take the report engine, and the report options dialog; the rest of
// the reports' forms of a filter are the session's (session/FormulasRelatorio.h).
#include "session/FormulasRelatorio.h"
#include <QStringList>

class QWidget;

namespace report {
class Engine;
}

namespace relatorio {

// The formula of an administrator or store filter at its position: the chosen item's text;
// without a choice "(SEM FILTRO)", then replaced by 'permitidos' for a user other than
// "Admin", as the reports have always sent it.
void formulaVisibilidade(report::Engine& e, int posicao, const QString& nome, bool escolhido, const QString& texto,
                         const visibilidade::Regra& v, const QString& permitidos);

// The choice dialog frmRelatOpts with these items (and, when given, this caption) shown
// modally: the chosen index, -1 when cancelled, closed or confirmed without a choice.
int escolher(const QStringList& itens, QWidget* pai, const QString& legenda = QString());
// "Relatório Analítico" and "Relatório Sintético", the dialog's own two items.
QStringList analiticoSintetico();

}  // namespace relatorio
