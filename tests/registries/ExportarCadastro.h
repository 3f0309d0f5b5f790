#pragma once
// A registry window's export as the user makes it: the button, then the export dialog that
// opens (its title checked) answered with the file and Executar.
#include "support/UiScript.h"
#include <QWidget>
#include <gtest/gtest.h>

inline void exportarCadastro(UiScript& s, QWidget& janela, const QString& titulo, const QString& caminho,
                             const QString& botao = "cmdExporta") {
    s.onModal([titulo, caminho](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), titulo);
        type(w, "txtPathSaida", caminho);
        click(w, "cmdExecutar");
    });
    click(janela, botao);
}
