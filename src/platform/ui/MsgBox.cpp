#include "platform/ui/MsgBox.h"
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QScopeGuard>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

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

struct Botao { QMessageBox::StandardButton sb; int result; };

// The buttons of a style with the answer each gives, and the default one's place among them.
QList<Botao> botoes(const Message& m, int* padrao) {
    QList<Botao> buttons;
    switch (m.buttons) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore: buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}}; break;
        case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    const int p = m.defaultButton == vbDefaultButton3 ? 2 : m.defaultButton == vbDefaultButton2 ? 1 : 0;
    *padrao = p < buttons.size() ? p : 0;
    return buttons;
}

// The workstation's captions, whether or not Qt's own translations are installed.
QString legenda(QMessageBox::StandardButton b) {
    static const QHash<int, QString> legendas = {
        {QMessageBox::Ok, QStringLiteral("OK")},          {QMessageBox::Cancel, QStringLiteral("Cancelar")},
        {QMessageBox::Yes, QStringLiteral("&Sim")},       {QMessageBox::No, QStringLiteral("&Não")},
        {QMessageBox::Abort, QStringLiteral("&Anular")},  {QMessageBox::Retry, QStringLiteral("&Repetir")},
        {QMessageBox::Ignore, QStringLiteral("&Ignorar")}};
    return legendas.value(b);
}

QMessageBox::Icon icone(const Message& m) {
    switch (m.icon) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// The text in a label of the box's width: whether it is taller than the workspace leaves for it.
struct Medida {
    int largura = 0, altura = 0, visivel = 0;
    bool longo() const { return altura > visivel; }
};
Medida medir(const QString& texto, const QScreen* tela) {
    QLabel l(texto);
    l.setWordWrap(true);
    Medida r;
    r.largura = QFontMetrics(l.font()).averageCharWidth() * 72;
    r.altura = l.heightForWidth(r.largura);
    const int area = tela ? qMin(kAlturaDaArea, tela->availableGeometry().height()) : kAlturaDaArea;
    r.visivel = area - kAlemDoTexto;
    return r;
}

// A text taller than the workspace leaves for a box is shown in a box of our own, whose text
// scrolls from its first line, so that the box and its buttons stay whole on the screen however
// many rows the answer names: icon, text and buttons as the standard box places them.
int caixaLonga(const Message& m, const Medida& medida) {
    QDialog caixa;
    caixa.setObjectName(QStringLiteral("caixaLonga"));
    caixa.setWindowTitle(m.title.isEmpty() ? appTitle() : m.title);
    auto* grade = new QGridLayout(&caixa);
    if (const QMessageBox::Icon i = icone(m); i != QMessageBox::NoIcon) {
        auto* figura = new QLabel(&caixa);
        const QStyle::StandardPixmap p = i == QMessageBox::Critical   ? QStyle::SP_MessageBoxCritical
                                         : i == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
                                         : i == QMessageBox::Warning  ? QStyle::SP_MessageBoxWarning
                                                                      : QStyle::SP_MessageBoxInformation;
        const int lado = caixa.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &caixa);
        figura->setPixmap(caixa.style()->standardIcon(p, nullptr, &caixa).pixmap(lado, lado));
        figura->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        grade->addWidget(figura, 0, 0);
    }
    auto* texto = new QLabel(boxText(m.text));
    texto->setObjectName(QStringLiteral("lblTextoLongo"));
    texto->setTextFormat(Qt::AutoText);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texto->setWordWrap(true);
    texto->setFixedSize(medida.largura, medida.altura);
    auto* rolagem = new QScrollArea(&caixa);
    rolagem->setObjectName(QStringLiteral("rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rolagem->setWidget(texto);
    rolagem->setFixedSize(medida.largura + rolagem->verticalScrollBar()->sizeHint().width(), medida.visivel);
    grade->addWidget(rolagem, 0, 1);
    int padrao = 0;
    const QList<Botao> buttons = botoes(m, &padrao);
    auto* barra = new QDialogButtonBox(&caixa);
    int resposta = m.buttons == vbOKOnly ? vbOK : vbCancel;   // Escape, or the box closed
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QPushButton* b = barra->addButton(QDialogButtonBox::StandardButton(int(buttons[i].sb)));
        b->setText(legenda(buttons[i].sb));
        b->setAutoDefault(true);
        if (i == padrao) {
            b->setDefault(true);
            b->setFocus();
        }
        const int r = buttons[i].result;
        QObject::connect(b, &QPushButton::clicked, &caixa, [&caixa, &resposta, r] {
            resposta = r;
            caixa.accept();
        });
    }
    grade->addWidget(barra, 1, 0, 1, -1);
    caixa.exec();
    return resposta;
}

// The standard box set up to show the message; its buttons with the answer each gives.
QList<Botao> preparar(QMessageBox& box, const Message& m) {
    box.setWindowTitle(m.title.isEmpty() ? appTitle() : m.title);
    box.setText(boxText(m.text));
    box.setIcon(icone(m));
    int padrao = 0;
    const QList<Botao> buttons = botoes(m, &padrao);
    QMessageBox::StandardButtons all;
    for (const auto& b : buttons) all |= b.sb;
    box.setStandardButtons(all);
    for (const auto& b : buttons) box.button(b.sb)->setText(legenda(b.sb));
    box.setDefaultButton(buttons[padrao].sb);
    return buttons;
}

int realBox(const Message& m) {
    // The window the box was shown over gets the keyboard back when it closes, as the desktop
    // gives it back after its own boxes; where nothing does (a display without a window
    // manager), its controls would no longer hear the focus leave them.
    const QPointer<QWidget> ativa = QApplication::activeWindow();
    const auto devolver = qScopeGuard([&ativa] {
        if (ativa && ativa->isVisible() && QApplication::activeWindow() != ativa) {
            ativa->activateWindow();
            QApplication::setActiveWindow(ativa);
        }
    });
    const QScreen* tela = ativa ? ativa->screen() : QGuiApplication::primaryScreen();
    if (const Medida medida = medir(boxText(m.text), tela); medida.longo()) return caixaLonga(m, medida);
    QMessageBox box;
    const QList<Botao> buttons = preparar(box, m);
    box.exec();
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
