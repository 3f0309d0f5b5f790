// The main window: menu enabling by profile, entry 13, single instance, the counter and the
// change of system, the log-off.
#include "SessaoShell.h"
#include "shell/MenuTable.h"
#include "support/JanelaPrincipal.h"
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace {
class Principal : public SessaoShell {
protected:
    QStringList registradas;
    void SetUp() override {
        SessaoShell::SetUp();
        // Every window of the menu as a plain stand-in, but the shell's own.
        for (const MenuTable::Item& i : MenuTable::itens())
            if (!i.form.isEmpty() && !MenuTable::construida(i.form)) {
                MenuTable::definirFabrica(i.form, [](QWidget* p) { return new QWidget(p); });
                registradas << i.form;
            }
    }
    void TearDown() override {
        SessaoShell::TearDown();
        for (const QString& f : registradas) MenuTable::definirFabrica(f, nullptr);
    }
    MDIMain& logar(const QString& usuario, const QString& sistema = "Zel") {
        globals::gsUsuario = usuario;
        globals::gsSistema = sistema;
        globals::gsSenhaUsuario = usuario == "Admin" ? "admin123" : "cons1234";
        globals::gbLogAtivo = true;
        MDIMain& m = janela_principal::propria();
        m.setPainel(3, sistema);
        m.show();
        return m;
    }
    // Items with a code that are enabled.
    QSet<qint32> habilitados(MDIMain& m) {
        QSet<qint32> r;
        for (const MenuTable::Item& i : MenuTable::itens())
            if (i.codigo && m.item(i.controle)->isEnabled() && m.item(i.controle)->isVisible()) r << i.codigo;
        return r;
    }
};
}  // namespace

// Admin gets every built item; an item without a window stays, disabled.
TEST_F(Principal, AdminEnablesEveryBuiltItem) {
    MenuTable::definirFabrica("frmArqProc", nullptr);
    MDIMain& m = logar("Admin");
    for (const MenuTable::Item& i : MenuTable::itens()) {
        if (i.tipo == MenuTable::Tipo::Separador || i.oculto || !m.item(i.controle)->isVisible()) continue;
        const bool esperado = !i.desabilitado && i.form != "frmArqProc";
        EXPECT_EQ(m.item(i.controle)->isEnabled(), esperado) << i.controle.toStdString();
    }
    EXPECT_EQ(m.painel(4), "Admin");
    EXPECT_TRUE(globals::gbBloqueiaExportados);
    EXPECT_TRUE(globals::gbAlteraConcilAutomatica);
    EXPECT_TRUE(s->messages().isEmpty());
}

// An ordinary user sees exactly what his profile grants in the current system; entry 13 "S"
// gives the sub-menu.
TEST_F(Principal, UserSeesHisGrants) {
    MDIMain& m = logar("CONSULTA");
    EXPECT_EQ(habilitados(m), QSet<qint32>({1000, 1100, 4000, 4100, 4200, 4300, 4330, 4800, 4500, 4510, 4520, 4600}));
    EXPECT_FALSE(m.item("mnuConcilCons")->isVisible());
    EXPECT_TRUE(m.item("mnuConcilCons2")->isVisible());
    EXPECT_TRUE(m.item("mnuAuditor")->isEnabled());
    EXPECT_FALSE(globals::gbAlteraConcilAutomatica);
}

// Entry 13 other than exactly "S" shows the single inquiry item.
TEST_F(Principal, Entry13ChoosesTheInquiryItem) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = 's' WHERE Tipo_Config = 13");
    MDIMain& m = logar("CONSULTA");
    EXPECT_TRUE(m.item("mnuConcilCons")->isVisible());
    EXPECT_TRUE(m.item("mnuConcilCons")->isEnabled());
    EXPECT_FALSE(m.item("mnuConcilCons2")->isVisible());
}

// A second click brings the same instance forward; the counter follows it; the change of
// system waits for it and then re-enables the menu for the new system.
TEST_F(Principal, SingleInstanceCounterAndChangeOfSystem) {
    MDIMain& m = logar("CONSULTA");
    m.item("mnuArqExp")->trigger();
    QWidget* primeira = FormHelper::aberta("frmArqExportados");
    ASSERT_NE(primeira, nullptr);
    m.item("mnuArqExp")->trigger();
    EXPECT_EQ(FormHelper::aberta("frmArqExportados"), primeira);
    EXPECT_EQ(m.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(globals::giFormsAbertos, 1);

    m.painelDuploClique(3);
    EXPECT_EQ(s->texts(), QStringList{"Você precisar fechar todas as telas antes de mudar de sistema."});
    EXPECT_TRUE(s->modals().isEmpty());

    m.mdiArea()->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_EQ(FormHelper::aberta("frmArqExportados"), nullptr);

    s->clear();
    s->onModal([](QWidget& w) {
        auto* lista = control<QListWidget>(w, "lstSistema");
        ASSERT_EQ(lista->count(), 2);   // the access-control entry is left out
        lista->setCurrentRow(1);
        click(w, "cmdOK");
    });
    m.painelDuploClique(3);
    EXPECT_EQ(s->modals(), QStringList{"frmMudaSistema"});
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(globals::gsSistema, "ZelHml");
    EXPECT_EQ(m.painel(3), "ZelHml");
    EXPECT_EQ(habilitados(m), QSet<qint32>({1000, 1100, 4000, 4200, 4701}));
}

// A window that writes holds the change back even though it does not count itself.
TEST_F(Principal, WritingWindowHoldsTheChangeBack) {
    MDIMain& m = logar("Admin");
    m.item("MnuInstituicaoFinanceira")->trigger();
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_FALSE(m.podeMudarSistema());
    m.mdiArea()->closeAllSubWindows();
    m.item("MnuIndicadores")->trigger();
    EXPECT_TRUE(m.podeMudarSistema());
}

// Closing writes the log-off row; Sair writes "Logoff" and ends at once.
TEST_F(Principal, LogOff) {
    MDIMain& m = logar("Admin");
    m.item("mnuSair")->trigger();
    EXPECT_TRUE(encerrado);
    EXPECT_EQ(logTextos(), QStringList{"Logoff"});
    m.close();
    EXPECT_EQ(logTextos(), QStringList({"Logoff", "Usuario: Admin - Logoff"}));
}

// The active child window's access keys come before the menu bar's: Alt+S presses "&Salvar",
// Alt+C "&Cancelar"; a key no button holds still opens its menu.
TEST_F(Principal, AccessKeysOfTheActiveWindowFirst) {
    MDIMain& m = logar("Admin");
    QStringList clicados;
    MenuTable::definirFabrica("frm_Cad_Feriado_1", [&clicados](QWidget* p) {
        auto* w = new QWidget(p);
        auto* l = new QHBoxLayout(w);
        for (const char* t : {"&Salvar", "&Cancelar", "Sai&r"}) {
            auto* b = new QPushButton(QString::fromUtf8(t), w);
            QObject::connect(b, &QPushButton::clicked, [&clicados, t] { clicados << QString::fromUtf8(t); });
            l->addWidget(b);
        }
        auto* e = new QLineEdit(w);
        e->setObjectName("txtCampo");
        l->addWidget(e);
        return w;
    });
    m.item("MnuCadFeriados")->trigger();
    QApplication::setActiveWindow(&m);
    QWidget* janela = FormHelper::aberta("frm_Cad_Feriado_1");
    ASSERT_NE(janela, nullptr);
    auto* campo = janela->findChild<QLineEdit*>("txtCampo");
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clicados, QStringList({"&Salvar", "&Cancelar"}));
    EXPECT_TRUE(campo->text().isEmpty());
    EXPECT_FALSE(m.menu("mnuSistema")->isVisible());
    EXPECT_FALSE(m.menu("mnuCadastros")->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(m.menu("mnuJan")->isVisible());
    m.menu("mnuJan")->hide();
}

// The main window made smaller than a child window: the workspace scrolls, and the child's
// buttons at its foot come into sight.
TEST_F(Principal, WorkspaceScrollsToAChildPastIt) {
    MDIMain& m = logar("Admin");
    QPushButton* sair = nullptr;
    MenuTable::definirFabrica("frm_Cad_Feriado_1", [&sair](QWidget* p) {
        auto* w = new QWidget(p);
        w->setMinimumSize(700, 560);
        auto* l = new QVBoxLayout(w);
        l->addStretch();
        sair = new QPushButton(QStringLiteral("Sai&r"), w);
        l->addWidget(sair, 0, Qt::AlignRight);
        return w;
    });
    m.item("MnuCadFeriados")->trigger();
    ASSERT_NE(sair, nullptr);
    QMdiArea& area = *m.mdiArea();
    m.resize(480, 360);
    QApplication::processEvents();
    QWidget* vista = area.viewport();
    const auto naVista = [&] { return QRect(sair->mapTo(vista, QPoint(0, 0)), sair->size()); };
    ASSERT_FALSE(vista->rect().contains(naVista()));
    ASSERT_TRUE(area.verticalScrollBar()->isVisible());
    ASSERT_TRUE(area.horizontalScrollBar()->isVisible());
    area.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    area.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    EXPECT_TRUE(vista->rect().contains(naVista()));
}

// A day pinned from ZEL_HOJE is said in the status bar; a production build ignores the variable
// and shows the real day with no such word.
TEST_F(Principal, DiaFixadoNaBarraDeStatus) {
    Clock::unpin();
    qputenv("ZEL_HOJE", "2024-06-30");
    const bool fixou = Clock::pinFromEnvironment();
    qunsetenv("ZEL_HOJE");
    EXPECT_EQ(fixou, Clock::environmentPinAllowed());
    MDIMain& m = logar("Admin");
    auto* fixado = m.findChild<QLabel*>("lblDiaFixado");
    ASSERT_TRUE(fixado);
    EXPECT_EQ(fixado->isHidden(), !fixou);
    if (fixou) { EXPECT_EQ(fixado->text(), "Dia fixado: 30/06/2024"); }
    EXPECT_EQ(m.painel(5), (fixou ? QDate(2024, 6, 30) : QDate::currentDate()).toString("dd/MM/yyyy"));
    Clock::unpin();
}
