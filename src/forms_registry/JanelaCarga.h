#pragma once
// The window of a load file (holidays, CDI rates): its button asks for the file, disables
// itself and Sair while the load runs, and gives both back however the load ends. The load
// checks the whole file first, as it reads it; a finding beeps and is told with the title "Carga".
// While a file is checked and loaded the window tells the line reached, and Cancelar (or the
// window's close box) stops it: the load decides what stays (the CDI table nothing, the holidays
// the lines already stored). Nothing else of the program takes input meanwhile.
#include "forms/Layout.h"
#include "forms_registry/ArquivoCarga.h"
#include <QElapsedTimer>
#include <QWidget>

class FormHelper;
class QLabel;
class QPushButton;

class JanelaCarga : public QWidget {
    Q_OBJECT
public:
    QPushButton* cmdCarga = nullptr;
    QPushButton* cmdCancelar = nullptr;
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
    // The load's end: the lines shown all written, then the box that says so.
    void sucesso();
    static void cancelada(const QString& mensagem);
    // A file's reading as the reader left it: its refusal or the user's cancellation shown, and
    // true only when nothing stopped it and the load may go on.
    static bool leituraAceita(const QString& recusa);
    // The line of the file the check has reached: hand it to the file's reader.
    carga::Acompanhamento verificacao();
    // The lines of the file written so far out of all, shown now and then; false once the user
    // has cancelled (the caller stops before the next line, so what was shown is what was written).
    bool progresso(int feitas, int total);

    void closeEvent(QCloseEvent* e) override;

private:
    void carga();
    bool informar(const QString& texto, bool agora);
    FormHelper* base_;
    QString legendaSeletor_;
    bool carregando_ = false;
    bool cancelado_ = false;
    bool fecharAoFim_ = false;
    QElapsedTimer ultimaVez_;
    int total_ = 0;   // the lines the load writes, as its progress told them
};
