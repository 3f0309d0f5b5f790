/*
 * Fills both hooks by default with lambdas that forward their arguments, parent included, to the
 * windows' static mostrar.
 */
#include "processing/Janelas.h"

#include "processing/frmFiltroLog.h"
#include "processing/frmLogDescartes.h"

processing::Janelas::Janelas()
    : listaLogDescartes([](const LogDescartes& log, QWidget* pai) { frmLogDescartes::mostrar(log, pai); }),
      filtroLogDescartes([](QWidget* pai) { frmFiltroLog::mostrar(pai); }) {}
