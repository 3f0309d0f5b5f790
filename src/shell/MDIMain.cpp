#include "shell/MDIMain.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/LogAtividade.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "shell/EsperaLonga.h"
#include "shell/MenuTable.h"
#include "shell/frmAltSenha.h"
#include "shell/frmMudaSistema.h"
#include "session/funcs.h"
#include "session/globals.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <optional>

using MenuTable::Item;
using MenuTable::Modo;
using MenuTable::Tipo;

namespace {
std::function<void()> gEncerramento;
constexpr qint32 kCodigoLogin = 600035;
// Items the reconciliation-inquiry step decides.
const QStringList kConciliacao = {"mnuConcilCons", "mnuConcilCons2", "mnuConcilConsTrans", "mnuConcilConsLote"};

// The background behind the child windows.
QPixmap fundo() {
    QPixmap p(1024, 768);
    QPainter g(&p);
    QLinearGradient gr(0, 0, 0, 768);
    gr.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    gr.setColorAt(1, QColor(0x0b, 0x1a, 0x2e));
    g.fillRect(p.rect(), gr);
    g.setPen(QColor(255, 255, 255, 40));
    QFont f = g.font();
    f.setPointSize(96);
    f.setBold(true);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("ZEL"));
    return p;
}

QPixmap logoBarra() {
    QPixmap p(64, 19);
    p.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter g(&p);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(13);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("ZEL"));
    return p;
}
QPixmap icone(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1f, 0x3a, 0x5f));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(p.rect()), lado / 6.0, lado / 6.0);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(lado * 3 / 8);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("ZEL"));
    return p;
}

// The access keys of the active child window come before the menu bar's, as on the original
// platform: Alt+S presses "&Salvar" of a registry window rather than opening "&Sistema".
class TeclasDaJanelaAtiva : public QObject {
public:
    TeclasDaJanelaAtiva(QMainWindow& principal, QMdiArea& mdi) : QObject(&principal), principal_(principal), mdi_(mdi) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        QAbstractButton* b = botao(*k);
        if (!b) return false;
        // Claimed before the menu bar sees it as a shortcut; pressed when the key arrives.
        e->accept();
        if (e->type() == QEvent::KeyPress) {
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
        }
        return true;
    }

private:
    QAbstractButton* botao(const QKeyEvent& k) const {
        if ((k.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || k.key() < Qt::Key_0 || k.key() > Qt::Key_Z)
            return nullptr;
        if (QApplication::activeWindow() != &principal_ || QApplication::activePopupWidget()) return nullptr;
        QMdiSubWindow* sub = mdi_.activeSubWindow();
        QWidget* janela = sub ? sub->widget() : nullptr;
        if (!janela) return nullptr;
        const QKeySequence tecla(QKeyCombination(Qt::AltModifier, Qt::Key(k.key())));
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(janela) && b->isEnabled() && QKeySequence::mnemonic(b->text()) == tecla) return b;
        return nullptr;
    }
    QMainWindow& principal_;
    QMdiArea& mdi_;
};

}  // namespace

MDIMain::MDIMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(ui::appTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QBrush(fundo()));
    // A child that reaches past the workspace (the main window made smaller) stays reachable.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    new TeclasDaJanelaAtiva(*this, *mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (sub && sub->widget())
            if (FormHelper* b = FormHelper::de(*sub->widget())) b->ativada();
    });
    montarMenu();
    montarBarra();
    resize(1024, 768);
}

MDIMain::~MDIMain() = default;

QIcon MDIMain::iconePrograma() {
    QIcon i;
    for (int lado : {16, 32, 64}) i.addPixmap(icone(lado));
    return i;
}

void MDIMain::montarMenu() {
    for (const Item& i : MenuTable::itens()) {
        QMenu* pai = i.pai.isEmpty() ? nullptr : menus_.value(i.pai);
        if (i.tipo == Tipo::Menu) {
            QMenu* m = pai ? pai->addMenu(i.legenda) : menuBar()->addMenu(i.legenda);
            m->setObjectName(i.controle);
            m->menuAction()->setObjectName(i.controle);
            menus_.insert(i.controle, m);
            acoes_.insert(i.controle, m->menuAction());
            if (i.controle == QStringLiteral("mnuJan")) {
                // The list of open child windows, kept by the frame. Empty, it must still
                // have a size: a popup of none never drops down again on X11.
                m->setMinimumSize(1, 1);
                connect(m, &QMenu::aboutToShow, this, [this, m] {
                    m->clear();
                    const auto subs = mdi_->subWindowList();
                    for (int n = 0; n < subs.size(); ++n) {
                        QMdiSubWindow* s = subs[n];
                        QAction* a = m->addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(s->windowTitle()));
                        a->setCheckable(true);
                        a->setChecked(s == mdi_->activeSubWindow());
                        connect(a, &QAction::triggered, this, [this, s] { mdi_->setActiveSubWindow(s); });
                    }
                });
            }
            continue;
        }
        if (!pai) continue;
        QAction* a = i.tipo == Tipo::Separador ? pai->addSeparator() : pai->addAction(i.legenda);
        a->setObjectName(i.controle);
        a->setVisible(!i.oculto);
        a->setEnabled(!i.desabilitado);
        acoes_.insert(i.controle, a);
        if (i.tipo == Tipo::Item && !i.desabilitado) {
            const QString c = i.controle;
            connect(a, &QAction::triggered, this, [this, c] { abrir(c); });
        }
    }
}

void MDIMain::montarBarra() {
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbMDI"));
    // Widths in pixels of the design's twips (15 twips a pixel).
    const int larguras[6] = {70, 165, 96, 96, 96, 96};
    for (int n = 1; n <= 6; ++n) {
        auto* l = new QLabel(sb);
        l->setObjectName(QStringLiteral("painel%1").arg(n));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(larguras[n - 1]);
        l->setContentsMargins(4, 0, 4, 0);
        if (n == 1) l->setPixmap(logoBarra());
        l->installEventFilter(this);
        sb->addPermanentWidget(l, n == 2 ? 1 : 0);
        paineis_ << l;
    }
    // A build for the demo and the tests may live on a pinned day: said where the date shows.
    auto* fixado = new QLabel(sb);
    fixado->setObjectName(QStringLiteral("lblDiaFixado"));
    fixado->setFrameShape(QFrame::StyledPanel);
    fixado->setFrameShadow(QFrame::Sunken);
    fixado->setContentsMargins(4, 0, 4, 0);
    sb->insertPermanentWidget(4, fixado);
    auto atualizar = [this, fixado] {
        const bool diaFixado = Clock::pinnedFromEnvironment();
        if (diaFixado) fixado->setText(QStringLiteral("Dia fixado: ") + fmt::date(Clock::today()));
        fixado->setVisible(diaFixado);
        const QDateTime agora = Clock::now();
        paineis_[4]->setText(fmt::date(agora.date()));
        paineis_[5]->setText(agora.toString(QStringLiteral("HH:mm")));
    };
    atualizar();
    auto* t = new QTimer(this);
    connect(t, &QTimer::timeout, this, atualizar);
    t->start(1000);
}

QAction* MDIMain::item(const QString& controle) const { return acoes_.value(controle); }
QMenu* MDIMain::menu(const QString& controle) const { return menus_.value(controle); }
QStatusBar* MDIMain::sbMDI() const { return const_cast<MDIMain*>(this)->statusBar(); }

void MDIMain::setPainel(int n, const QString& texto) {
    if (n >= 2 && n <= 6) paineis_[n - 1]->setText(texto);
}
QString MDIMain::painel(int n) const { return n >= 1 && n <= 6 ? paineis_[n - 1]->text() : QString(); }

void MDIMain::sbHabilitaMenus() {
    const QString usuario = globals::gsUsuario;
    setPainel(4, usuario);
    ui::Hourglass ampulheta;
    // The states are worked out first and applied together, so that a failure never leaves
    // the menu enabled in part.
    QHash<QString, bool> habilitado;
    // When the user's own row cannot be read every check would fail the same way: one error
    // box, and the items with a code stay disabled (the window stays usable for the log-off).
    bool baseOk = true;
    if (!funcs::fnUsuarioAdmin(usuario)) {
        baseOk = FormHelper::operacao([&] {
            database::onAccess(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_USU"), {database::Arg::text(usuario)})));
        });
    }
    // Each check logs its statements on the data base while the next one reads the access
    // base: the rows go without waiting for their answers, which are read by the end.
    std::optional<cConexaoSQL::LogSemEspera> semEspera;
    if (globals::goConexaoSQL) semEspera.emplace(*globals::goConexaoSQL);
    auto verifica = [&](qint32 codigo) {
        EsperaLonga::passo();
        return baseOk && funcs::FC_Verifica_Acesso(usuario, codigo);
    };
    for (const Item& i : MenuTable::itens()) {
        if (i.tipo == Tipo::Separador || i.codigo == 0) continue;
        if (i.controle == QStringLiteral("mnuIntSaida") || kConciliacao.contains(i.controle)) continue;
        habilitado.insert(i.controle, verifica(i.codigo));
    }
    // The output interface also needs registered output files.
    bool arquivos = false;
    if (baseOk) {
        FormHelper::operacao([&] {
            const odbc::Recordset rs = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL")));
            arquivos = rs.isOpen() && rs.recordCount() != 0;
        });
    }
    habilitado.insert(QStringLiteral("mnuIntSaida"), verifica(3200) && arquivos);
    const bool porLote = funcs::FC_Valor_Config(13) == QStringLiteral("S");
    if (porLote) {
        const bool c4300 = verifica(4300);
        habilitado.insert(QStringLiteral("mnuConcilCons2"), c4300);
        habilitado.insert(QStringLiteral("mnuConcilConsTrans"), c4300);
        habilitado.insert(QStringLiteral("mnuConcilConsLote"), verifica(4330));
    } else {
        habilitado.insert(QStringLiteral("mnuConcilCons"), verifica(4300));
    }
    globals::gbBloqueiaExportados = funcs::FC_Valor_Config(14) == QStringLiteral("S");
    globals::gbAlteraConcilAutomatica = verifica(4401);

    item(QStringLiteral("mnuConcilCons"))->setVisible(!porLote);
    item(QStringLiteral("mnuConcilCons2"))->setVisible(porLote);
    for (const Item& i : MenuTable::itens()) {
        if (i.tipo == Tipo::Separador || i.desabilitado) continue;
        bool on = habilitado.value(i.controle, item(i.controle)->isEnabled());
        if (i.codigo == 0 && i.tipo == Tipo::Item) on = true;
        // A window not built yet keeps its item, disabled.
        if (!i.form.isEmpty() && !MenuTable::construida(i.form)) on = false;
        item(i.controle)->setEnabled(on);
    }
}

void MDIMain::abrir(const QString& controle) {
    const Item* i = MenuTable::item(controle);
    if (!i) return;
    if (controle == QStringLiteral("mnuSair")) {
        sbGravaLogAtividade(globals::gsUsuario, kCodigoLogin, QStringLiteral("Logoff"));
        sbEncerrar();
        return;
    }
    if (i->form.isEmpty()) return;
    FormHelper::operacao([&] {
        // Each window exists once: a second click brings the open one forward.
        if (QWidget* aberta = FormHelper::aberta(i->form)) {
            forms::trazerAFrente(*aberta);
            return;
        }
        MenuTable::Factory f = MenuTable::fabrica(i->form);
        if (!f) return;
        QWidget* w = f(i->modo == Modo::Separada ? nullptr : this);
        if (!w) return;
        if (w->objectName().isEmpty()) w->setObjectName(i->form);
        FormHelper* base = FormHelper::de(*w);
        if (!base) base = new FormHelper(*w);
        base->setContagem(i->contaSe ? FormHelper::Conta : FormHelper::NaoConta);
        if (i->consultaExterna) w->setProperty(i->consultaExterna, true);
        w->setAttribute(Qt::WA_DeleteOnClose);
        switch (i->modo) {
            case Modo::Modal:
                try {
                    FormHelper::mostrarModal(*w);
                } catch (const AppError& e) {
                    // One that closed itself during its load has told the user why.
                    if (e.number != errnum::kObjectUnloaded) throw;
                }
                break;
            case Modo::Filha: {
                if (!base->carregar()) {
                    // It told the user why and closed itself during its load.
                    w->deleteLater();
                    return;
                }
                forms::mostrarNaArea(*mdi_, *w);
                break;
            }
            case Modo::Separada:
            case Modo::Nenhum:
                if (!base->carregar()) {
                    w->deleteLater();
                    return;
                }
                w->setWindowFlag(Qt::Window, true);
                w->show();
                break;
        }
    });
}

bool MDIMain::podeMudarSistema() const {
    if (globals::giFormsAbertos != 0) return false;
    // A window that writes holds the change back even when it does not count itself.
    for (const Item& i : MenuTable::itens())
        if (i.escreve && FormHelper::aberta(i.form)) return false;
    return true;
}

void MDIMain::painelDuploClique(int n) {
    if (n != 3) return;
    if (!podeMudarSistema()) {
        ui::MsgBox(QStringLiteral("Você precisar fechar todas as telas antes de mudar de sistema."),
                   ui::vbOKOnly | ui::vbInformation);
        return;
    }
    const QString anterior = globals::gsSistema;
    FormHelper::operacao([&] {
        auto* dlg = new frmMudaSistema(this);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        FormHelper::mostrarModal(*dlg);
    });
    if (globals::gsSistema != anterior) {
        setPainel(3, globals::gsSistema);
        sbHabilitaMenus();
    }
}

bool MDIMain::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        const int n = int(paineis_.indexOf(static_cast<QLabel*>(o)));
        if (n >= 0) {
            painelDuploClique(n + 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void MDIMain::closeEvent(QCloseEvent* e) {
    // The children unload first, each by its own handlers; the log-off row is written anyway.
    mdi_->closeAllSubWindows();
    sbGravaLogAtividade(globals::gsUsuario, kCodigoLogin,
                        QStringLiteral("Usuario: ") + globals::gsUsuario + QStringLiteral(" - Logoff"));
    e->accept();
}

void MDIMain::sbEncerrar() {
    if (gEncerramento) gEncerramento();
    else QCoreApplication::exit(0);
}

void MDIMain::setEncerramento(std::function<void()> fim) { gEncerramento = std::move(fim); }
