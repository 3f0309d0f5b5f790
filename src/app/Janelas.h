#pragma once
// The windows of the menu, each subsystem adding its own in its MenuWindows.cpp (the shell's
// come with the main window). The program and the tests that open every window of the menu
// share this one list.
#include "adjustments/MenuWindows.h"
#include "app/ConciliacaoDeItens.h"
#include "management/MenuWindows.h"
#include "processing/MenuWindows.h"
#include "receivables/MenuWindows.h"
#include "reconciliation/MenuWindows.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa.h"
#include "reconciliation/frmConcilMassa2.h"
#include "registries/MenuWindows.h"
#include "security_admin/MenuWindows.h"
#include "reports/MenuWindows.h"

inline void adicionarJanelas() {
    registries::addMenuWindows();
    security_admin::addMenuWindows();
    reports::addMenuWindows();
    receivables::addMenuWindows();
    processing::addMenuWindows();
    adjustments::addMenuWindows();
    reconciliation::addMenuWindows();
    management::addMenuWindows();
    frmConcilManual::registrar();
    frmConcilMassa::registrar();
    frmConcilMassa2::registrar();
    ligarConciliacaoDeItens();
}
