#include "platform/ui/MsgBox.h"
#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace ui {

QString boxText(const QString& text) {
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(13), QChar(u'\n'));
}

namespace {
MessageHandler gHandler;
const QString kTitulo = QStringLiteral("ZEL - Conciliação Eletrônica");
QString gTitle = kTitulo;

// The workspace every window opens whole in, and what of its height the box's frame, margins
// and buttons take besides the text.
constexpr int kAlturaDaArea = 768;
constexpr int kAlemDoTexto = 240;

// A text taller than the workspace leaves for the box scrolls inside it, from its first line, so
// that the box and its buttons stay whole on the screen however many rows the answer names. The
// text moves to a label of its own: the box sizes its own label again each time it is shown.
void rolarSeLongo(QMessageBox& box) {
    auto* proprio = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grade = qobject_cast<QGridLayout*>(box.layout());
    const int indice = proprio && grade ? grade->indexOf(proprio) : -1;
    if (indice < 0) return;
    const QScreen* tela = box.screen();
    const int area = tela ? qMin(kAlturaDaArea, tela->availableGeometry().height()) : kAlturaDaArea;
    const int visivel = area - kAlemDoTexto;
    auto* texto = new QLabel(proprio->text());
    texto->setObjectName(QStringLiteral("lblTextoLongo"));
    texto->setTextFormat(proprio->textFormat());
    texto->setTextInteractionFlags(proprio->textInteractionFlags());
    texto->setWordWrap(true);
    const int largura = QFontMetrics(texto->font()).averageCharWidth() * 72;
    const int altura = texto->heightForWidth(largura);
    if (altura <= visivel) {
        delete texto;
        return;
    }
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
    grade->removeWidget(proprio);
    proprio->hide();
    auto* rolagem = new QScrollArea(&box);
    rolagem->setObjectName(QStringLiteral("rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto->setFixedSize(largura, altura);
    rolagem->setWidget(texto);
    rolagem->setFixedSize(largura + rolagem->verticalScrollBar()->sizeHint().width(), visivel);
    grade->addWidget(rolagem, linha, coluna, linhas, colunas);
}

struct Botao { QMessageBox::StandardButton sb; int result; };

// The box set up to show the message; its buttons with the answer each gives.
QList<Botao> preparar(QMessageBox& box, const Message& m) {
    box.setWindowTitle(m.title.isEmpty() ? appTitle() : m.title);
    box.setText(boxText(m.text));
    switch (m.icon) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QList<Botao> buttons;
    switch (m.buttons) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore: buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}; break;
        case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const auto& b : buttons) all |= b.sb;
    box.setStandardButtons(all);
    // The workstation's captions, whether or not Qt's own translations are installed.
    static const QHash<int, QString> legendas = {
        {QMessageBox::Ok, QStringLiteral("OK")},          {QMessageBox::Cancel, QStringLiteral("Cancelar")},
        {QMessageBox::Yes, QStringLiteral("&Sim")},       {QMessageBox::No, QStringLiteral("&Não")},
        {QMessageBox::Abort, QStringLiteral("&Anular")},  {QMessageBox::Retry, QStringLiteral("&Repetir")},
        {QMessageBox::Ignore, QStringLiteral("&Ignorar")}};
    for (const auto& b : buttons) box.button(b.sb)->setText(legendas.value(b.sb));
    const int padrao = m.defaultButton == vbDefaultButton3 ? 2 : m.defaultButton == vbDefaultButton2 ? 1 : 0;
    box.setDefaultButton(buttons.value(padrao, buttons.first()).sb);
    rolarSeLongo(box);
    return buttons;
}

int realBox(const Message& m) {
    QMessageBox box;
    const QList<Botao> buttons = preparar(box, m);
    // The window the box was shown over gets the keyboard back when it closes, as the desktop
    // gives it back after its own boxes; where nothing does (a display without a window
    // manager), its controls would no longer hear the focus leave them.
    const QPointer<QWidget> ativa = QApplication::activeWindow();
    box.exec();
    if (ativa && ativa->isVisible() && QApplication::activeWindow() != ativa) {
        ativa->activateWindow();
        QApplication::setActiveWindow(ativa);
    }
    auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.sb == clicked) return b.result;
    return m.buttons == vbOKOnly ? vbOK : vbCancel;
}
}  // namespace

QString appTitle() { return gTitle; }
void setAppTitle(const QString& title) { gTitle = title.isEmpty() ? kTitulo : title; }

int MsgBox(const QString& text, int style, const QString& title) {
    Message m{text, style & 7, style & 0x70, title, style & 0x300};
    if (gHandler) return gHandler(m);
    return realBox(m);
}

void setMessageHandler(MessageHandler handler) { gHandler = std::move(handler); }

namespace {
int gBeeps = 0;
}

void Beep() {
    ++gBeeps;
    if (!gHandler) QApplication::beep();
}

int beepCount() { return gBeeps; }

}  // namespace ui
