#include "forms_registry/JanelaCarga.h"
#include "data_access/Espera.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "platform/ui/MsgBox.h"
#include "forms_registry/frm_SelecaoArquivo.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {
// 50 twips from the left and the top of the main window's client area.
// How often a running load shows where it is and looks at what the user did.
constexpr qint64 kIntervaloMs = 100;

// While a load hands the event loop a moment, the user may only stop it: every other click or
// key, in this window or any other, is dropped (another window's statements would run in the
// middle of the load, inside its transaction).
class SoCancelar : public QObject {
public:
    SoCancelar(QWidget& janela, QPushButton& cancelar) : janela_(janela), cancelar_(cancelar) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~SoCancelar() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress: case QEvent::Shortcut: case QEvent::ShortcutOverride:
                // Cancelar's access key, wherever the focus stands: in the main window the menu
                // "&Cadastros" shares Alt+C, and an ambiguous key would only move the focus.
                if (teclaDeCancelar(e)) {
                    cancelar_.click();
                    e->accept();
                    return true;
                }
                return !permitido(o);
            case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: case QEvent::KeyRelease: case QEvent::Wheel: case QEvent::ContextMenu:
            case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd:
                return !permitido(o);
            default:
                return false;
        }
    }

private:
    bool permitido(QObject* o) const {
        // A user's click or key reaches the top-level window first, which hands it to the control
        // under the pointer (or with the focus), where this filter looks at it again.
        if (o->isWindowType()) return true;
        if (o == &cancelar_) return true;
        // The frame of the window itself (its close box).
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela_.parentWidget());
        if (!moldura) return false;
        if (o == moldura) return true;
        // Maximised, the window's buttons stand at the right of the main window's menu bar, in a
        // widget of the menu bar's own that acts on the active window, which is this one.
        auto* w = qobject_cast<QWidget*>(o);
        auto* barra = w ? qobject_cast<QMenuBar*>(w->parentWidget()) : nullptr;
        return moldura->isMaximized() && barra && barra->window() == moldura->window() &&
               barra->cornerWidget(Qt::TopRightCorner) == w;
    }
    bool teclaDeCancelar(QEvent* e) const {
        const QKeySequence tecla = e->type() == QEvent::Shortcut
                                       ? static_cast<QShortcutEvent*>(e)->key()
                                       : QKeySequence(static_cast<QKeyEvent*>(e)->keyCombination());
        return cancelar_.isEnabled() && !cancelar_.shortcut().isEmpty() && tecla == cancelar_.shortcut();
    }
    QWidget& janela_;
    QPushButton& cancelar_;
};
}  // namespace

JanelaCarga::JanelaCarga(const QString& nome, const QString& legenda, const QString& botao,
                         const QString& legendaSeletor, const forms::layout::Layout& campos, QWidget* parent)
    : QWidget(parent), legendaSeletor_(legendaSeletor) {
    setObjectName(nome);
    setWindowTitle(legenda);
    using namespace forms::layout;
    Column {
        campos,
        Label("lblProgresso", "").bind(lblProgresso),
        Row { Button("cmdCarga", botao).bind(cmdCarga).onClicked([this] { carga(); }), st,
              Button("cmdCancelar", "&Cancelar").bind(cmdCancelar).enabled(false).onClicked([this] { cancelado_ = true; }),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").bind(cmdSair).onClicked([this] { close(); }) },
    }.attachTo(this);
    // The progress line holds a wait's whole sentence ("Outro usuário está gravando …"), wrapped
    // within the window's width on the lines kept for it.
    lblProgresso->setWordWrap(true);
    lblProgresso->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblProgresso->setMinimumHeight(3 * lblProgresso->fontMetrics().lineSpacing());
    // No form check: the load's statements are logged under the option last checked.
    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
    base_->setCarga([this] {
        forms::posicionar(*this, 50);
        carregar();
    });
}

void JanelaCarga::carga() {
    const QString caminho = frm_SelecaoArquivo::escolher(legendaSeletor_, this);
    if (caminho.trimmed().isEmpty()) return;
    cmdCarga->setEnabled(false);
    cmdSair->setEnabled(false);
    cmdCancelar->setEnabled(true);
    carregando_ = true;
    cancelado_ = false;
    total_ = 0;
    ultimaVez_.invalidate();
    informar(QStringLiteral("Lendo o arquivo..."), true);
    // The file is checked through before anything is written, then read again as the lines are
    // written; it is closed however the load ends, so a failure leaves it free.
    // A line that waits for rows another user's load holds says so on the progress line, where
    // Cancelar gives up the wait.
    {
        espera::Ouvinte ouvinte([this](const QString& frase) { return informar(frase, true); });
        FormHelper::operacao([&] { carregarArquivo(caminho); });
    }
    carregando_ = false;
    lblProgresso->clear();
    cmdCancelar->setEnabled(false);
    cmdCarga->setEnabled(true);
    cmdSair->setEnabled(true);
    if (fecharAoFim_) {
        fecharAoFim_ = false;
        close();
    }
}

void JanelaCarga::closeEvent(QCloseEvent* e) {
    // Closed while loading: the load stops as with Cancelar, and the window closes once it has.
    if (carregando_) {
        cancelado_ = true;
        fecharAoFim_ = true;
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void JanelaCarga::recusar(const QString& mensagem) {
    ui::Beep();
    ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Carga"));
}

void JanelaCarga::sucesso() {
    // The progress is told before each line is written: the last it told is one short of the end.
    if (total_ > 0) lblProgresso->setText(QStringLiteral("Carregadas %1 de %1 linhas.").arg(total_));
    ui::MsgBox(QStringLiteral("Carga realizada com sucesso."), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Carga"));
}

void JanelaCarga::cancelada(const QString& mensagem) {
    ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Carga"));
}

bool JanelaCarga::leituraAceita(const QString& recusa) {
    if (recusa == carga::kCancelada) cancelada(recusa);
    else if (!recusa.isEmpty()) recusar(recusa);
    return recusa.isEmpty();
}

bool JanelaCarga::informar(const QString& texto, bool agora) {
    if (!agora && ultimaVez_.isValid() && ultimaVez_.elapsed() < kIntervaloMs) return !cancelado_;
    ultimaVez_.start();
    lblProgresso->setText(texto);
    SoCancelar so(*this, *cmdCancelar);
    QCoreApplication::processEvents();
    return !cancelado_;
}

carga::Acompanhamento JanelaCarga::verificacao() {
    return [this](int linha, int ultima) {
        // The first line is told at once: the check of a long file takes a moment of its own.
        return informar(QStringLiteral("Verificando a linha %1 de %2...").arg(linha).arg(ultima), linha == 1);
    };
}

bool JanelaCarga::progresso(int feitas, int total) {
    total_ = total;
    if (cancelado_) return false;
    if (ultimaVez_.isValid() && ultimaVez_.elapsed() < kIntervaloMs && feitas + 1 < total) return true;
    return informar(QStringLiteral("Carregadas %1 de %2 linhas...").arg(feitas).arg(total), true);
}
