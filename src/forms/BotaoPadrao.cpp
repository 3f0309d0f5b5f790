/*
 * Looks up a window's button by object name and connects its click to an action, failing with an
 * exception when the lookup finds nothing.
 */
#include "forms/BotaoPadrao.h"

#include <QPushButton>

namespace forms {

BotaoPadraoAusente::BotaoPadraoAusente(const QString& janela, const QString& botao)
    : std::logic_error((janela + QStringLiteral(": the layout lacks the standard button ") + botao).toStdString()),
      botao_(botao) {}

QPushButton& botaoPadrao(QWidget& janela, const QString& nome) {
    auto* b = janela.findChild<QPushButton*>(nome);
    if (!b) throw BotaoPadraoAusente(janela.objectName(), nome);
    return *b;
}

void ligarBotao(QWidget& janela, const QString& nome, std::function<void()> acao) {
    // With the window as context, Qt drops the connection when the window is destroyed.
    QObject::connect(&botaoPadrao(janela, nome), &QPushButton::clicked, &janela, [a = std::move(acao)] { a(); });
}

}  // namespace forms
