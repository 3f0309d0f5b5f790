/*
 * Builds a set of hooks by value, whose lambdas forward their arguments to the discard-log
 * windows' static mostrar.
 */
#include "processing/LigacoesProprias.h"

#include "processing/frmFiltroLog.h"
#include "processing/frmLogDescartes.h"

processing::Ligacoes processing::ligacoesProprias() {
    Ligacoes l;
    l.filtroLogDescartes = [](QWidget* pai) { frmFiltroLog::mostrar(pai); };
    l.listaLogDescartes = [](const LogDescartes& log, QWidget* pai) { frmLogDescartes::mostrar(log, pai); };
    return l;
}
