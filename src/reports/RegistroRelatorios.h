#pragma once
// The report window's entry in the main window's menu table; called once at start-up.
void registrarJanelasRelatorios();
