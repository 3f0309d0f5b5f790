#pragma once
// A control of a window reached by its name. A window, a registry definition or a hook that
// uses a control it did not declare itself names it here; a name the layout lacks is the
// code's mistake, thrown at construction (or at the first use) with the window's and the
// control's names, never skipped: a renamed control fails the window's first test.
#include <QString>
#include <QWidget>

#include <stdexcept>

namespace forms {

class ControleAusente : public std::logic_error {
public:
    ControleAusente(const QString& janela, const QString& controle);
    QString janela() const { return janela_; }
    QString controle() const { return controle_; }

private:
    QString janela_;
    QString controle_;
};

// The name a missing control is reported under: the widget's own, or its window's.
QString nomeDaJanela(const QWidget& janela);

// The control 'nome' of type T inside 'janela' (at any depth); none: ControleAusente.
template <class T>
T& controle(const QWidget& janela, const QString& nome) {
    if (T* c = janela.findChild<T*>(nome)) return *c;
    throw ControleAusente(nomeDaJanela(janela), nome);
}

template <class T>
T& controle(const QWidget& janela, const char* nome) {
    return controle<T>(janela, QString::fromLatin1(nome));
}

}  // namespace forms
