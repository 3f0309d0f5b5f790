#pragma once
// The standard buttons a base wires by their names (cmdLocalizar, cmdLimpar, cmdSelecionar,
// cmdExportar, cmdImprime, cmdSair). A base wires only the buttons it was told the window has;
// a layout without one of them is a mistake of the window, thrown at construction with the
// window's and the button's names, never skipped: a typo fails the window's first test.
#include <QString>

#include <functional>
#include <stdexcept>

class QPushButton;
class QWidget;

namespace forms {

class BotaoPadraoAusente : public std::logic_error {
public:
    BotaoPadraoAusente(const QString& janela, const QString& botao);
    QString botao() const { return botao_; }

private:
    QString botao_;
};

// The button 'nome' of the window's layout; none: BotaoPadraoAusente.
QPushButton& botaoPadrao(QWidget& janela, const QString& nome);
// Connects the button 'nome' to 'acao' (in the window's context); none: BotaoPadraoAusente.
void ligarBotao(QWidget& janela, const QString& nome, std::function<void()> acao);

}  // namespace forms
