// The report window on the stand-in base, driven through its named controls: the catalogue
// per user, the panels per report, the lists and their visibility, the state after load and
// after "&Limpar", the handlers, and the run frame with a branch registered by the test.
#include "shell/SessaoShell.h"
#include "support/ChaveDosTestes.h"
#include "support/ImpressaoGravada.h"
#include "data_access/RelatorioLogon.h"
#include "platform/odbc/Connection.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/report/Engine.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/PainelRelatorio.h"
#include "reports/frmRelat.h"
#include "reports/paineis/framFiltros0.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

class Relat : public SessaoShell, protected ImpressaoGravada {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        CatalogoRelatorios::restaurarRamos();
        SessaoShell::TearDown();
    }
    std::unique_ptr<frmRelat> abrir() {
        auto f = std::make_unique<frmRelat>();
        f->show();
        return f;
    }
    static QStringList lista(frmRelat& f) {
        QStringList r;
        auto* l = control<QListWidget>(f, "lstRelat");
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    static void escolher(frmRelat& f, const QString& texto) {
        auto* l = control<QListWidget>(f, "lstRelat");
        const auto itens = l->findItems(texto, Qt::MatchExactly);
        ASSERT_FALSE(itens.isEmpty()) << texto.toStdString();
        l->setCurrentItem(itens.first());
    }
    static QStringList visiveis(frmRelat& f) {
        QStringList r;
        for (QWidget* w : f.findChildren<QWidget*>(QRegularExpression("^[fF]ramFiltros\\d+$")))
            if (!w->isHidden()) r << w->objectName();
        return r;
    }
    static QStringList itens(frmRelat& f, const char* nome) {
        QStringList r;
        auto* c = control<QComboBox>(f, nome);
        for (int i = 0; i < c->count(); ++i) r << c->itemData(i).toString().trimmed();
        return r;
    }
    static void sair(QWidget& w) {
        QFocusEvent e(QEvent::FocusOut);
        QCoreApplication::sendEvent(&w, &e);
    }
};

}  // namespace

// "Admin" sees every report of the catalogue that exists in the registry, in catalogue order.
TEST_F(Relat, AdminSeesTheWholeCatalogue) {
    auto f = abrir();
    QStringList esperado;
    for (const auto& e : CatalogoRelatorios::entradas()) esperado << e.texto;
    EXPECT_EQ(lista(*f), esperado);
    EXPECT_EQ(globals::giFormsAbertos, 1);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    f->close();
    EXPECT_EQ(globals::giFormsAbertos, 0);
}

// A user granted only 4611 and 4640 gets them at positions 0 and 1, without gaps; his lists
// hold only his administrators and the stores under his top store.
TEST_F(Relat, OrdinaryUserSeesHisReportsAndHisVisibility) {
    globals::gsUsuario = "RELATORIO";
    auto f = abrir();
    EXPECT_EQ(lista(*f), (QStringList{"Relatório de Sintético de Transações", "Relatório de Chargeback"}));
    EXPECT_EQ(control<QListWidget>(*f, "lstRelat")->item(1)->data(Qt::UserRole).toInt(), 4640);
    EXPECT_EQ(itens(*f, "dcAdmin0"), (QStringList{valor("SELECT adm_codigo_admin FROM cnc_usuario_admin WHERE usu_nome_usuario = 'RELATORIO'")}));
    const QStringList permitidas = valor("SELECT hierarquia FROM cnc_cons_hierarquia(200, 1)").split(',');
    const QStringList lojas = itens(*f, "dcLoja19");
    EXPECT_FALSE(lojas.isEmpty());
    for (const QString& l : lojas) EXPECT_TRUE(permitidas.contains(l)) << l.toStdString();
}

// A user without a top store sees no store, and the base is never asked for "IN()".
TEST_F(Relat, UserWithoutTopStoreGetsEmptyStoreLists) {
    globals::gsUsuario = "RELATORIO";
    db->exec("DELETE FROM cnc_usuario_loja WHERE usu_nome_usuario = 'RELATORIO'");
    auto f = abrir();
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_EQ(control<QComboBox>(*f, "dcLoja0")->count(), 0);
    EXPECT_EQ(lista(*f).size(), 2);   // the load went on to the catalogue
}

// A code granted but missing from the registry is not listed, also for "Admin".
TEST_F(Relat, CodeMissingFromTheRegistryIsNotListed) {
    db->exec("DELETE FROM crm_opcao_menu_perfil WHERE cod_opcao_menu = 4612; DELETE FROM opcao_menu WHERE cod_opcao_menu = 4612");
    auto f = abrir();
    EXPECT_FALSE(lista(*f).contains("Estratificação Movimentações por Tipo"));
    EXPECT_EQ(lista(*f).size(), CatalogoRelatorios::entradas().size() - 1);
}

// A failing grant question shows the shell's message and skips the entry; the load goes on.
TEST_F(Relat, FailingGrantQuestionSkipsTheEntry) {
    globals::gsUsuario = "RELATORIO";
    db->exec("ALTER FUNCTION cnc_cons_usu RENAME TO cnc_cons_usu_fora");
    auto f = abrir();
    EXPECT_TRUE(lista(*f).isEmpty());
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_TRUE(s->messages().first().text.startsWith("Ocorreu o seguinte erro ao verificar acesso. Operação cancelada."));
    EXPECT_EQ(globals::giFormsAbertos, 1);
}

// A failing existence question ends the load with the general box; the window still opens
// but is not counted, at open or at close.
TEST_F(Relat, FailingExistenceQuestionStopsTheLoad) {
    db->exec("ALTER FUNCTION kdw_consultar_opcaomenu RENAME TO kdw_fora");
    auto f = abrir();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro ("));
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_FALSE(control<QComboBox>(*f, "dcAdmin0")->count() == 0);   // lists filled before stay
    f->close();
    EXPECT_EQ(globals::giFormsAbertos, 0);
}

// Each code shows its panel and description; 4621 alone shows the "Administradora" /
// "Meio Pagto" frame; the evolution reports choose "Quantidade".
TEST_F(Relat, PanelPerCode) {
    auto f = abrir();
    for (const auto& e : CatalogoRelatorios::entradas()) {
        escolher(*f, e.texto);
        EXPECT_EQ(visiveis(*f), QStringList{e.painel}) << e.codigo;
        EXPECT_EQ(control<QLabel>(*f, "lblDesc")->text(), e.descricao);
        EXPECT_TRUE(control<QLabel>(*f, "lblMensagemRelat")->isHidden());
        if (e.codigo >= 4620 && e.codigo <= 4622) {
            EXPECT_EQ(!control<QWidget>(*f, "Frame14")->isHidden(), e.codigo == 4621) << e.codigo;
            EXPECT_EQ(control<QComboBox>(*f, "cmbVisualizar")->currentText(), "Quantidade");
        }
    }
    click(*f, "cmdLimpar");
    EXPECT_TRUE(visiveis(*f).isEmpty());
    EXPECT_EQ(control<QLabel>(*f, "lblDesc")->text(), "");
    EXPECT_FALSE(control<QLabel>(*f, "lblMensagemRelat")->isHidden());
    EXPECT_EQ(control<QLabel>(*f, "lblMensagemRelat")->text(), "Nenhum relatório foi selecionado");
}

// The window opens with no report chosen, also once its list takes the focus; it is as large
// as its largest panel from the start, so choosing a report neither resizes nor squeezes it,
// and it fits a 1024x768 workspace.
TEST_F(Relat, OpensWithNoReportAndKeepsItsSize) {
    auto f = abrir();
    auto* l = control<QListWidget>(*f, "lstRelat");
    QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(l, &foco);
    EXPECT_EQ(l->currentRow(), -1);
    EXPECT_TRUE(visiveis(*f).isEmpty());

    const QSize tamanho = f->sizeHint();
    EXPECT_LE(tamanho.width(), 1000);
    EXPECT_LE(tamanho.height(), 680);
    for (const auto& e : CatalogoRelatorios::entradas()) {
        escolher(*f, e.texto);
        EXPECT_EQ(f->sizeHint(), tamanho) << e.codigo;
        QWidget* p = control<QWidget>(*f, e.painel);
        EXPECT_GE(p->height(), p->minimumSizeHint().height()) << e.codigo;
    }
}

// Escape, pressed once too often after closing a preview, leaves the window and its filters as
// they are; "Sai&r" closes it.
TEST_F(Relat, EscapeNeverClosesTheWindow) {
    auto f = abrir();
    QApplication::setActiveWindow(f.get());
    escolher(*f, CatalogoRelatorios::entradas().first().texto);
    auto* l = control<QListWidget>(*f, "lstRelat");
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(l->currentItem()->text(), CatalogoRelatorios::entradas().first().texto);
    click(*f, "cmdSair");
    EXPECT_FALSE(f->isVisible());
}

// The state of the controls after the load, and again after "&Limpar" following changes.
TEST_F(Relat, StateAfterLoadAndAfterClearing) {
    auto f = abrir();
    const QDate hoje = Clock::today();
    auto verificar = [&](const char* quando) {
        SCOPED_TRACE(quando);
        struct Caixa { const char* nome; bool marcada; bool habilitada; };
        const Caixa caixas[] = {
            {"chkPeriodo0", true, true}, {"chkPeriodo9", true, true}, {"chkPeriodo92", true, true},
            {"chkPeriodo12", true, true}, {"chkPeriodo16", true, true}, {"chkPeriodo17", true, true},
            {"chkValores0", false, true}, {"chkFiltroExportacao2", false, true}, {"chkFiltroExportacao10", false, true},
            {"chkAjustes", false, true}, {"chkAjusteAging", true, true}, {"chkAjustes16", true, true},
            {"chkQuebraEstratificacao", false, true}, {"chkEscondeDetalhe", false, true}, {"ChkLoja22", false, true},
            {"chkVenParcLojaEmLinha", true, false},
        };
        for (const Caixa& c : caixas) {
            EXPECT_EQ(control<QCheckBox>(*f, c.nome)->isChecked(), c.marcada) << c.nome;
            EXPECT_EQ(control<QCheckBox>(*f, c.nome)->isEnabled(), c.habilitada) << c.nome;
        }
        struct Habil { const char* nome; bool habilitado; };
        const Habil habil[] = {
            {"txtValorInic0", false}, {"txtValorFim0", false}, {"dtpDataInic0", true}, {"dtpDataFim92", true},
            {"optStatusExportacao2(0)", false}, {"dcExportador6", false}, {"optStatusExportacao12(1)", true},
            {"dcExportador12", true},
        };
        for (const Habil& h : habil) EXPECT_EQ(control<QWidget>(*f, h.nome)->isEnabled(), h.habilitado) << h.nome;
        for (const char* n : {"optStatusExportacao2(0)", "optStatusExportacao12(0)", "optTipoRelatorio3(0)",
                              "optTipoRelatorio10(0)", "optAdmProd10(0)", "optTipoAging(0)", "OptRelSinteticoPorDataTrans",
                              "OptRelEstratifPorDataTrans", "OptRelVendasParcPorDataTrans", "OptRelVendasParcData"})
            EXPECT_TRUE(control<QRadioButton>(*f, n)->isChecked()) << n;
        for (const char* n : {"dcAdmin0", "dcLoja19", "dcProduto14", "dcConcMV6", "dcExportador3", "dcJustificativa",
                              "cboTipoPlano(8)", "cboTipoConciliacao", "cmbVisualizar"})
            EXPECT_EQ(control<QComboBox>(*f, n)->currentIndex(), -1) << n;
        for (const char* n : {"dtpDataInic0", "dtpDataFim13", "dtpDataBase14", "dtpDataBase15", "dtpDataRef",
                              "dtpDataInic18", "dtpDataFim18", "dtpCorte18", "dtpDataInic22", "dtpDataFim22"})
            EXPECT_EQ(control<QDateEdit>(*f, n)->date(), hoje) << n;
        // The month pickers show today's month, held at its first or last day.
        const QDate primeiro(hoje.year(), hoje.month(), 1), ultimo(hoje.year(), hoje.month(), hoje.daysInMonth());
        for (auto [n, dia] : {std::pair{"dtDataIni", primeiro}, std::pair{"dtDataFin", ultimo}, std::pair{"dtpDataBase", ultimo}})
            EXPECT_EQ(control<QDateEdit>(*f, n)->date(), dia) << n;
        struct Texto { const char* nome; const char* texto; };
        for (const Texto& t : {Texto{"txtParcelas", "0"}, Texto{"txtRangeDias", "30"}, Texto{"txtQtdRange", "12"},
                               Texto{"txtIntervaloValor0", ""}, Texto{"txtValorInic0", ""}})
            EXPECT_EQ(control<QLineEdit>(*f, t.nome)->text(), t.texto) << t.nome;
        EXPECT_EQ(control<QSpinBox>(*f, "UpDnEvento")->value(), 30);
        EXPECT_EQ(control<QSpinBox>(*f, "UpDnQtdRange")->value(), 12);
        EXPECT_EQ(control<QComboBox>(*f, "cboTipoPlano(0)")->count(), 4);
        EXPECT_EQ(control<QComboBox>(*f, "cboTipoPlano(0)")->itemData(2).toInt(), 3);
    };
    verificar("after load");
    escolher(*f, "Relatório de Faixa de Valores");
    control<QCheckBox>(*f, "chkPeriodo0")->setChecked(false);
    control<QCheckBox>(*f, "chkFiltroExportacao2")->setChecked(true);
    control<QComboBox>(*f, "dcAdmin0")->setCurrentIndex(0);
    control<QDateEdit>(*f, "dtpDataInic0")->setDate(QDate(2001, 1, 1));
    control<QRadioButton>(*f, "OptRelVendasParcLoja")->click();
    click(*f, "cmdLimpar");
    verificar("after clearing");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
}

// The handlers' edge cases: value boxes, the levels box clamped on leaving while its arrows reach
// 15, the days box and its arrows, the period and export boxes.
TEST_F(Relat, HandlersOfThePanels) {
    auto f = abrir();
    escolher(*f, "Relatório de Faixa de Valores");
    control<QCheckBox>(*f, "chkValores0")->setChecked(true);
    EXPECT_TRUE(control<QWidget>(*f, "txtValorInic0")->isEnabled());
    // Amounts are typed with real keys and shown in the regional form once the box is left; a
    // point before two final digits is the decimal point; what is no amount is refused and the
    // box keeps what it held; an empty box asks for a number and holds 0.
    QApplication::setActiveWindow(f.get());
    // The upper box, which Tab reaches from the lower one, holds a number: leaving it says nothing.
    control<QLineEdit>(*f, "txtValorFim0")->setText("9,00");
    struct Valor { const char* texto; const char* fica; bool mensagem; };
    for (const Valor& v : {Valor{"1,5", "1,50", false}, Valor{"abc", "1,50", true}, Valor{"", "0", true}, Valor{"7", "7,00", false},
                           Valor{"1.000,50", "1.000,50", false}, Valor{"1500,75", "1.500,75", false},
                           Valor{"1.000,", "1.000,00", false}, Valor{"1234.56", "1.234,56", false}}) {
        s->clear();
        auto* t = control<QLineEdit>(*f, "txtValorInic0");
        QTest::mouseClick(t, Qt::LeftButton);
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, v.texto);
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_EQ(t->text(), v.fica) << v.texto;
        EXPECT_EQ(s->messages().size(), v.mensagem ? 1 : 0) << v.texto << s->texts().join("|").toStdString();
        if (v.mensagem) { EXPECT_EQ(s->last().text, "Você deve digitar um valor numérico!"); }
    }
    // The upper box is checked as the others, on leaving it: emptied, it says nothing yet;
    // "&Limpar" empties it without a word.
    s->clear();
    auto* fim = control<QLineEdit>(*f, "txtValorFim0");
    fim->setText("12");
    fim->setText("");
    EXPECT_EQ(fim->text(), "");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    fim->setText("12");
    click(*f, "cmdLimpar");
    EXPECT_EQ(fim->text(), "");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_FALSE(fim->isEnabled());

    auto* niveis = control<QLineEdit>(*f, "txtQtdRange");
    auto* qtd = control<QSpinBox>(*f, "UpDnQtdRange");
    for (auto [texto, fica] : {std::pair{"1", "2"}, std::pair{"40", "12"}, std::pair{"5", "5"}}) {
        niveis->setText(texto);
        sair(*niveis);
        EXPECT_EQ(niveis->text(), fica);
        EXPECT_EQ(qtd->value(), QString(fica).toInt());
    }
    niveis->setText("12");
    sair(*niveis);
    QStringList vistos;
    for (int i = 0; i < 4; ++i) { qtd->stepUp(); vistos << niveis->text(); }
    EXPECT_EQ(vistos, (QStringList{"13", "14", "15", "15"}));
    niveis->setText("3");
    sair(*niveis);
    for (int i = 0; i < 3; ++i) qtd->stepDown();
    EXPECT_EQ(niveis->text(), "2");

    auto* dias = control<QLineEdit>(*f, "txtRangeDias");
    auto* evento = control<QSpinBox>(*f, "UpDnEvento");
    dias->setText("");
    EXPECT_EQ(evento->value(), 1);
    evento->stepUp();
    EXPECT_EQ(dias->text(), "2");

    escolher(*f, "Relatório de Sintético de Transações");
    auto* chk = control<QCheckBox>(*f, "chkPeriodo1");
    chk->setChecked(false);
    EXPECT_FALSE(control<QWidget>(*f, "dtpDataInic1")->isEnabled());
    EXPECT_FALSE(control<QWidget>(*f, "dtpDataFim1")->isEnabled());
    chk->setChecked(true);
    EXPECT_TRUE(control<QWidget>(*f, "dtpDataInic1")->isEnabled());
    EXPECT_TRUE(control<QWidget>(*f, "dtpDataFim1")->isEnabled());

    control<QCheckBox>(*f, "chkFiltroExportacao6")->setChecked(true);
    EXPECT_TRUE(control<QWidget>(*f, "dcExportador6")->isEnabled());
    EXPECT_TRUE(control<QWidget>(*f, "optStatusExportacao6(1)")->isEnabled());
    control<QRadioButton>(*f, "OptRelVendasParcLoja")->click();
    EXPECT_TRUE(control<QWidget>(*f, "chkVenParcLojaEmLinha")->isEnabled());
    control<QRadioButton>(*f, "OptRelVendasParcData")->click();
    EXPECT_FALSE(control<QWidget>(*f, "chkVenParcLojaEmLinha")->isEnabled());
}

// The aging panel shows each number once: the days and the levels in their boxes, their
// arrows beside them without a second box holding the same value.
TEST_F(Relat, AgingShowsEachNumberOnce) {
    auto f = abrir();
    escolher(*f, "Relatório de Aging em Aberto");
    auto* painel = f->findChild<QWidget*>("FramFiltros14");
    ASSERT_NE(painel, nullptr);
    const struct {
        const char *caixa, *setas, *valor;
    } casos[] = {{"txtRangeDias", "UpDnEvento", "30"}, {"txtQtdRange", "UpDnQtdRange", "12"}};
    for (const auto& c : casos) {
        QStringList mostram;
        for (QLineEdit* e : painel->findChildren<QLineEdit*>())
            if (e->isVisible() && e->text() == c.valor) mostram << (e->objectName().isEmpty() ? e->parent()->objectName() : e->objectName());
        EXPECT_EQ(mostram, QStringList{c.caixa}) << c.setas;
        // The arrows still step the box.
        control<QSpinBox>(*f, c.setas)->stepDown();
        EXPECT_EQ(control<QLineEdit>(*f, c.caixa)->text(), QString::number(QString(c.valor).toInt() - 1));
    }
}

// Amounts typed key by key into the value boxes: each takes "1.000,50" whole (its partial texts
// "1." and "1.000," are no refusal), and the reports read the exact amount.
TEST_F(Relat, ValueBoxesTakeRegionalAmountsTypedByKey) {
    auto f = abrir();
    escolher(*f, "Relatório de Faixa de Valores");
    control<QCheckBox>(*f, "chkValores0")->setChecked(true);
    struct Caso { const char* caixa; const char* digitado; const char* fica; const char* exato; };
    for (const Caso& c : {Caso{"txtValorFim0", "1.000,50", "1.000,50", "1000.50"},
                          Caso{"txtValorInic0", "1500,75", "1.500,75", "1500.75"},
                          Caso{"txtIntervaloValor0", "-2.500", "-2.500,00", "-2500.00"}}) {
        SCOPED_TRACE(c.caixa);
        s->clear();
        auto* t = control<QLineEdit>(*f, c.caixa);
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, c.digitado);
        EXPECT_EQ(t->text(), c.digitado);
        sair(*t);
        EXPECT_EQ(t->text(), c.fica);
        EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
        const auto valor = framFiltros0::valor(*t);
        ASSERT_TRUE(valor.has_value());
        EXPECT_EQ(valor->format(AmountStyle::Invariant), c.exato);
    }
}

// Every number box of every panel checks what was typed once, on leaving the box: a letter typed
// shows nothing while the user types, and leaving shows one message at most ("Valores até:" of
// 4610 showed it while typing and again on leaving).
TEST_F(Relat, NumberBoxesCheckOnceOnLeaving) {
    auto f = abrir();
    QApplication::setActiveWindow(f.get());
    control<QCheckBox>(*f, "chkValores0")->setChecked(true);
    QStringList caixas;
    for (const auto& e : CatalogoRelatorios::entradas()) {
        escolher(*f, e.texto);
        for (const QString& painel : visiveis(*f)) {
            for (QLineEdit* t : f->findChild<QWidget*>(painel)->findChildren<QLineEdit*>()) {
                // The boxes of the lists, dates and arrows are theirs, not a number box.
                if (!t->isVisible() || !t->isEnabled() || qobject_cast<QComboBox*>(t->parentWidget()) ||
                    qobject_cast<QAbstractSpinBox*>(t->parentWidget()))
                    continue;
                if (caixas.contains(t->objectName())) continue;
                caixas << t->objectName();
                SCOPED_TRACE(t->objectName().toStdString());
                QTest::mouseClick(t, Qt::LeftButton);
                QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(t, Qt::Key_Delete);
                s->clear();
                QTest::keyClicks(t, "1x");
                EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
                QTest::keyClick(t, Qt::Key_Tab);
                EXPECT_LE(s->messages().size(), 1) << s->texts().join('|').toStdString();
                EXPECT_FALSE(t->hasFocus());
            }
        }
    }
    for (const char* c : {"txtIntervaloValor0", "txtValorInic0", "txtValorFim0", "txtParcelas", "txtRangeDias", "txtQtdRange"})
        EXPECT_TRUE(caixas.contains(c)) << c << " " << caixas.join(' ').toStdString();

    // The upper value: "x" typed says nothing until the box is left, then once.
    auto* fim = control<QLineEdit>(*f, "txtValorFim0");
    escolher(*f, "Relatório de Faixa de Valores");
    QTest::mouseClick(fim, Qt::LeftButton);
    QTest::keyClick(fim, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fim, "1.000,50");
    QTest::keyClick(fim, Qt::Key_Tab);
    s->clear();
    QTest::mouseClick(fim, Qt::LeftButton);
    QTest::keyClick(fim, Qt::Key_End);
    QTest::keyClicks(fim, "x");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    QTest::keyClick(fim, Qt::Key_Tab);
    EXPECT_EQ(s->texts(), QStringList{"Você deve digitar um valor numérico!"});
    EXPECT_EQ(fim->text(), "1.000,50");
}

// The run frame: nothing chosen and a code without a branch do nothing; a registered branch
// runs once per press with one log row each after the run; an engine failure gives the
// general box and no row; with the log off no row.
TEST_F(Relat, RunFrameDispatchesAndLogs) {
    CatalogoRelatorios::registrarRamo(4611, nullptr);   // the test's own branch below
    auto f = abrir();
    globals::gbLogAtivo = true;
    auto linhas = [&] { return valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602022").toInt(); };
    ops->clear();
    click(*f, "cmdImprime");
    escolher(*f, "Relatório de Sintético de Transações");
    click(*f, "cmdImprime");
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(linhas(), 0);

    int execucoes = 0;
    bool falhar = false;
    QString prefixo, connect;
    CatalogoRelatorios::registrarRamo(4611, [&](frmRelat& form, const ParametrosRelatorio::ContextoRelatorio& ctx,
                                                report::Engine& e) {
        ++execucoes;
        prefixo = ctx.sPrefixo + "|" + ctx.sSufixo;
        connect = ctx.sConnect;
        e.reset();
        ParametrosRelatorio::Parametros p(e, ctx);
        p.definir(0, "LOJA", ParametrosRelatorio::fnCodigoLista(*form.controle<QComboBox>("dcLoja1")));
        p.cursorOracle();
        if (falhar) throw AppError(21001, "Relatório", "Modelo de relatório não encontrado: X");
        e.run();
        return true;
    });
    click(*f, "cmdImprime");
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(prefixo, "|_PG");
    EXPECT_TRUE(connect.startsWith("DSN=Zel;UID=zel_dados;PWD="));
    click(*f, "cmdImprime");
    EXPECT_EQ(linhas(), 2);
    falhar = true;
    click(*f, "cmdImprime");
    EXPECT_EQ(linhas(), 2);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"
                              "Erro (21001): Modelo de relatório não encontrado: X");
    falhar = false;
    globals::gbLogAtivo = false;
    click(*f, "cmdImprime");
    EXPECT_EQ(execucoes, 4);
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(ops->last().name, "run");
}

// The chargeback report keeps no log row of the window; its error box is its own.
TEST_F(Relat, ChargebackWritesNoRowAndHasItsOwnBox) {
    auto f = abrir();
    globals::gbLogAtivo = true;
    CatalogoRelatorios::registrarRamo(4640, [](frmRelat&, const ParametrosRelatorio::ContextoRelatorio&, report::Engine&) {
        frmRelat::sbMostraErroRelatorio("21007", "Falha ao conectar");
        return false;
    });
    escolher(*f, "Relatório de Chargeback");
    click(*f, "cmdImprime");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu BETWEEN 602021 AND 602049"), "0");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Erro: 21007 - Descrição: Falha ao conectar");
    EXPECT_EQ(s->last().icon, 0);
    EXPECT_EQ(s->last().title, "");
}

// The report connect texts reach the chosen system's base: the DBQ form by the system's name,
// the DSQ form by its data source and catalogue; anything else goes to the driver as it is.
TEST_F(Relat, ReportLogonFindsTheSystem) {
    const QString cs = db->connectionString("zel_dados");
    const QString fonte = odbc::connectionStringValue(cs, "Data Source");
    const QString base = odbc::connectionStringValue(cs, "Initial Catalog");
    struct Caso { QString connect; bool sistema; };
    const Caso casos[] = {
        {funcs::FC_Conexao_Relatorio_DBQ(), true},
        {funcs::FC_Conexao_Relatorio(), true},
        {"DSN=" + fonte + ";UID=zel_dados;PWD=zel_dados;DSQ=outra_base;", false},
        {"DSN=SemSistema;UID=a;PWD=b", false},
    };
    for (const Caso& c : casos) {
        const QString r = RelatorioLogon::fnConexaoDoConnect(c.connect);
        if (c.sistema) {
            EXPECT_EQ(odbc::connectionStringValue(r, "Initial Catalog"), base) << c.connect.toStdString();
            EXPECT_EQ(odbc::connectionStringValue(r, "User ID"), "zel_dados");
            odbc::Connection cx{database::ChaveDosTestes::conexao()};
            cx.open(r);
            EXPECT_TRUE(cx.isOpen());
        } else {
            EXPECT_EQ(r, c.connect);
        }
    }
    // The user and password of the connect text are the ones used.
    EXPECT_EQ(odbc::connectionStringValue(RelatorioLogon::fnConexaoDoConnect("DSN=Zel;UID=outro;PWD=x;DBQ=" + base), "User ID"),
              "outro");
}
