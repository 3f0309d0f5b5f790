#pragma once
// The lists of the two monitors (files processed and exports), laid out one way: the grid in a
// frame with its caption, and under it the total's caption and box at the right, after the
// list's own buttons (the processing monitor's "&Log") at the left. Its columns of dates fit
// the longest value they show, a date with its time.
#include "forms/Layout.h"
#include "platform/odbc/RecordsetModel.h"

#include <QList>

class QLineEdit;
class ResultGrid;

namespace monitor {

struct Total {
    const char* rotulo;            // "TOTAL DE ARQUIVOS:"
    const char* caixa;             // the box's name
    const char* nomeRotulo = nullptr;   // the caption's name, when the window names it
};

// A grid of fixed columns; with 'gestosDaJanela' a header click sorts nothing and the
// double-click is the window's own.
ResultGrid* grade(const char* nome, const QList<odbc::ModelColumn>& colunas, bool gestosDaJanela);
// The list in its frame, its total's box bound to 'caixaTotal'.
forms::layout::Item lista(const char* grupo, ResultGrid* grade, const Total& total, QLineEdit*& caixaTotal,
                          const QList<forms::layout::Item>& botoes = {});

}  // namespace monitor
