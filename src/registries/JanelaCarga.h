#pragma once
// The window of a load file (holidays, CDI rates): its button asks for the file, disables
// itself and Sair while the load runs, and gives both back however the load ends. The load
// reads and checks the whole file first; a finding beeps and is told with the title "Carga".
#include "forms/Layout.h"
#include <QWidget>

class FormHelper;
class QLabel;
class QPushButton;

class JanelaCarga : public QWidget {
    Q_OBJECT
public:
    QPushButton* cmdCarga = nullptr;
    QPushButton* cmdSair = nullptr;
    QLabel* lblProgresso = nullptr;

protected:
    // 'campos': the window's own controls, above the buttons.
    JanelaCarga(const QString& nome, const QString& legenda, const QString& botao, const QString& legendaSeletor,
                const forms::layout::Layout& campos, QWidget* parent);
    virtual void carregarArquivo(const QString& caminho) = 0;
    virtual void carregar() {}
    FormHelper& base() const { return *base_; }

    static void recusar(const QString& mensagem);
    static void sucesso();
    // The line of the file the load has reached, shown now and then.
    void progresso(int linha, int ultima);

private:
    void carga();
    FormHelper* base_;
    QString legendaSeletor_;
};
