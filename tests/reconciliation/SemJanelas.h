#pragma once
// The reconciliation's part of a test program's root: its part of the session's reset, and its
// own dialog and lists left out (a test that opens them puts them back, or its stand-ins).
#include "data_access/globals.h"
#include "reconciliation/GlobaisConciliacao.h"
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"

inline void montarConciliacaoSemJanelas() {
    globals::addSessionReset(&globals::resetConciliacao);
    trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
    trocarLigacao(&conciliacao::Janelas::listaMassa, nullptr);
    trocarLigacao(&conciliacao::Janelas::correspondencias, nullptr);
}
