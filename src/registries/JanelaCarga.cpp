#include "registries/JanelaCarga.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "platform/ui/MsgBox.h"
#include "registries/frm_SelecaoArquivo.h"
#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// 50 twips from the left and the top of the main window's client area.
constexpr int kPosicao = 50 / 15;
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
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").bind(cmdSair).onClicked([this] { close(); }) },
    }.attachTo(this);
    // No form check: the load's statements are logged under the option last checked.
    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
    base_->setCarga([this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(kPosicao, kPosicao);
        carregar();
    });
}

void JanelaCarga::carga() {
    const QString caminho = frm_SelecaoArquivo::escolher(legendaSeletor_, this);
    if (caminho.trimmed().isEmpty()) return;
    cmdCarga->setEnabled(false);
    cmdSair->setEnabled(false);
    // The file is read whole and closed before anything is written, so a failure leaves it free.
    FormHelper::operacao([&] { carregarArquivo(caminho); });
    lblProgresso->clear();
    cmdCarga->setEnabled(true);
    cmdSair->setEnabled(true);
}

void JanelaCarga::recusar(const QString& mensagem) {
    ui::Beep();
    ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Carga"));
}

void JanelaCarga::sucesso() {
    ui::MsgBox(QStringLiteral("Carga realizada com sucesso."), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Carga"));
}

void JanelaCarga::progresso(int linha, int ultima) {
    if (linha % 25 != 1 && linha != ultima) return;
    lblProgresso->setText(QStringLiteral("Carregando a linha %1 de %2...").arg(linha).arg(ultima));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
