#pragma once
// Registers the registry windows in the main window's menu table.
void registrarJanelasCadastros();
