#pragma once
// Registers the inquiry windows of this library in the menu table.
void registrarJanelasConsultas();
