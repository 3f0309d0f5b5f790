#pragma once
// The reports of the report window, in list order, and the branches that print them. A
// branch registers itself under its option code; a code without a branch prints nothing.
#include "reports/ParametrosRelatorio.h"
#include <QString>
#include <QVector>
#include <functional>

class frmRelat;

namespace CatalogoRelatorios {

struct Entrada {
    qint32 codigo;        // access option, list item data and dispatch key
    QString texto;        // list text
    QString descricao;    // shown in lblDesc
    QString painel;       // the filter panel made visible
    qint32 codigoLog;     // activity-log code written after the run; 0 = none
};

const QVector<Entrada>& entradas();
const Entrada* entrada(qint32 codigo);

// A report's branch: its checks, its preparation and its engine sequence. Returns true when
// the report ran (the window then writes the activity-log row), false when a check refused
// it or the branch keeps its own log. Failures are raised.
using Ramo = std::function<bool(frmRelat& form, const ParametrosRelatorio::ContextoRelatorio& ctx,
                                report::Engine& engine)>;
// Registers (or, with an empty branch, takes back) the branch of a code.
void registrarRamo(qint32 codigo, Ramo ramo);
Ramo ramo(qint32 codigo);

}  // namespace CatalogoRelatorios
