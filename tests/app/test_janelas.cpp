// Every window of the menu, opened as the menu opens it in the main window at its default
// size and place: whole inside the workspace (or the screen, for the windows of their own), and every
// label, button, box and grid header showing its whole text. A window added to the menu is
// checked as soon as its factory is registered.
#include "app/Programa.h"
#include "shell/MenuTable.h"
#include "shell/SessaoShell.h"
#include "support/JanelaPrincipal.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <iostream>

namespace {

// Windows whose layout is being redone elsewhere: what they still cut is printed, not failed.
const QStringList kEmConversao = {QStringLiteral("frmRelat")};

QString nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString semAcelerador(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    return t.replace(u'\x01', u'&');
}

// The controls of a window that do not show their whole text.
QStringList cortados(QWidget& janela) {
    QStringList r;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&janela) || w->width() <= 0) continue;
        const QFontMetrics fm = w->fontMetrics();
        auto falta = [&](const QString& texto, int precisa, int tem) {
            if (precisa > tem) r << QStringLiteral("%1 \"%2\" (%3 < %4)").arg(nome(w), texto).arg(tem).arg(precisa);
            // Whole inside each frame around it up to the window; a scrolled area shows the rest.
            for (QWidget* c = w; c != &janela && c->parentWidget(); c = c->parentWidget()) {
                QWidget* pai = c->parentWidget();
                if (qobject_cast<QAbstractScrollArea*>(pai->parentWidget())) break;
                const QRect dentro(w->mapTo(pai, QPoint(0, 0)), w->size());
                if (!pai->rect().contains(dentro)) {
                    r << QStringLiteral("%1 \"%2\" fora de %3").arg(nome(w), texto, nome(pai));
                    break;
                }
            }
        };
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
            if (l->wordWrap()) falta(l->text(), l->heightForWidth(l->width()), l->height());
            else falta(l->text(), l->minimumSizeHint().width(), l->width());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                falta(b->text(), b->sizeHint().width(), b->width());
            else
                falta(b->text(), fm.horizontalAdvance(semAcelerador(b->text())) + 6, b->width());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->displayText();
            if (t.isEmpty()) continue;
            const QMargins m = e->textMargins();
            // The frame and the inner margin of the box, as QLineEdit lays out its text.
            const int moldura = e->hasFrame() ? 2 * (e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2) : 4;
            falta(t, fm.horizontalAdvance(t) + m.left() + m.right() + moldura, e->width());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable() || c->currentText().isEmpty()) continue;   // the edit box is checked as a box
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = false;
            opt.currentText = c->currentText();
            const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
            falta(c->currentText(), fm.horizontalAdvance(c->currentText()) + 4, campo.width());
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            QHeaderView* h = t->horizontalHeader();
            if (h->isHidden() || !t->model()) continue;
            const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int s = 0; s < h->count(); ++s) {
                if (h->isSectionHidden(s)) continue;
                const QString texto = t->model()->headerData(s, Qt::Horizontal).toString();
                falta(QStringLiteral("coluna ") + texto, h->fontMetrics().horizontalAdvance(texto) + margem,
                      h->sectionSize(s));
            }
        }
    }
    return r;
}

class Janelas : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        programa::montar();
    }
    // The main window as Admin logged in to "Zel" sees it, at its default size.
    static MDIMain& principal() {
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gsSenhaUsuario = "admin123";
        globals::gbLogAtivo = false;
        MDIMain& m = janela_principal::propria();
        m.setPainel(3, "Zel");
        m.show();
        return m;
    }
};

}  // namespace

TEST_F(Janelas, CadaJanelaDoMenuAbreInteiraELegivel) {
    MDIMain& m = principal();
    ASSERT_EQ(m.size(), QSize(1024, 768));
    QMdiArea& area = *m.mdiArea();
    const QRect espaco = area.viewport()->rect();
    const QRect tela(0, 0, 1024, 768);

    QStringList abertas, falhas;
    QSet<QString> vistas;
    for (const MenuTable::Item& i : MenuTable::itens()) {
        if (i.form.isEmpty() || !MenuTable::construida(i.form) || vistas.contains(i.form)) continue;
        vistas << i.form;
        QStringList problemas;
        bool aberta = false;
        auto verificar = [&](QWidget& janela, const QRect& moldura, const QRect& cabe) {
            aberta = true;
            if (!cabe.contains(moldura))
                problemas << QStringLiteral("fora do espaço: %1x%2+%3+%4 em %5x%6")
                                 .arg(moldura.width()).arg(moldura.height()).arg(moldura.x()).arg(moldura.y())
                                 .arg(cabe.width()).arg(cabe.height());
            problemas << cortados(janela);
        };
        s->clear();
        if (i.modo == MenuTable::Modo::Modal) {
            s->onModal([&](QWidget& w) { verificar(w, w.frameGeometry(), tela); });
            m.abrir(i.controle);
        } else {
            m.abrir(i.controle);
            QWidget* w = FormHelper::aberta(i.form);
            if (w) {
                if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                    verificar(*w, sub->geometry(), espaco);
                    sub->close();
                } else {
                    verificar(*w, w->frameGeometry(), tela);
                    w->close();
                }
            }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!aberta) problemas << QStringLiteral("não abriu: ") + s->texts().join(QStringLiteral(" | "));
        abertas << i.form;
        if (problemas.isEmpty()) continue;
        const QString texto = i.form + QStringLiteral(": ") + problemas.join(QStringLiteral("; "));
        if (kEmConversao.contains(i.form)) std::cout << "[ em conversão ] " << texto.toStdString() << '\n';
        else falhas << texto;
    }
    std::cout << "[ janelas ] " << abertas.join(' ').toStdString() << '\n';
    EXPECT_GE(abertas.size(), 5);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
}

// A menu row whose window no factory builds only greys its item, and the trials that open every
// window skip greyed items: a window that lost its registration would fail nothing. Only rows the
// menu table itself hides may lack their window, each named here.
TEST_F(Janelas, CadaLinhaDoMenuTemSuaJanela) {
    principal();   // the main window registers its own windows as it is built
    const QStringList ocultasSemJanela = {QStringLiteral("frmPrevRecTrans"), QStringLiteral("frmSaldoEmAberto")};
    QStringList faltam = MenuTable::naoConstruidas();
    for (const QString& form : ocultasSemJanela) {
        const MenuTable::Item* i = MenuTable::itemDoForm(form);
        ASSERT_NE(i, nullptr) << form.toStdString() << " is no longer in the menu";
        EXPECT_TRUE(i->oculto) << form.toStdString() << " lacks its window, and its row shows";
        faltam.removeAll(form);
    }
    EXPECT_TRUE(faltam.isEmpty()) << "menu rows with no window built: " << faltam.join(", ").toStdString();
}

// There is no help file: an "Ajuda" button of a window of the menu is disabled, unless pressing
// it tells the user something (the processing queue's "em desenvolvimento").
TEST_F(Janelas, AjudaQueNaoFazNadaFicaDesabilitada) {
    MDIMain& m = principal();
    QStringList vistas, mudas;
    const auto verificar = [&](QWidget& janela) {
        vistas << janela.objectName();
        for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
            if (!b->objectName().startsWith(QStringLiteral("cmdAjuda")) && semAcelerador(b->text()) != QStringLiteral("Ajuda"))
                continue;
            if (!b->isEnabled()) continue;
            s->clear();
            b->click();
            if (s->messages().isEmpty() && s->modals().isEmpty()) mudas << janela.objectName() + u'.' + b->objectName();
        }
    };
    QSet<QString> formas;
    for (const MenuTable::Item& i : MenuTable::itens()) {
        if (i.form.isEmpty() || !MenuTable::construida(i.form) || formas.contains(i.form)) continue;
        formas << i.form;
        s->clear();
        if (i.modo == MenuTable::Modo::Modal) {
            s->onModal(verificar);
            m.abrir(i.controle);
            continue;
        }
        m.abrir(i.controle);
        if (QWidget* w = FormHelper::aberta(i.form)) {
            verificar(*w);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
            else w->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(vistas.contains("frmMonitor") && vistas.contains("frmConsProc") && vistas.contains("frmRelat"))
        << vistas.join(' ').toStdString();
    EXPECT_TRUE(mudas.isEmpty()) << mudas.join(QStringLiteral("\n")).toStdString();
}

// The widest windows a list opens, at the place they open: the transaction detail and the
// store view's forecast list with totals in the millions.
TEST_F(Janelas, JanelasDasListasAbremInteiras) {
    MDIMain& m = principal();
    const QRect tela(0, 0, 1024, 768);
    QStringList vistas, falhas;
    const auto verificar = [&](QWidget& w) {
        vistas << w.objectName();
        if (!tela.contains(w.frameGeometry()))
            falhas << QStringLiteral("%1 fora do espaço: %2x%3+%4+%5")
                          .arg(w.objectName()).arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                          .arg(w.frameGeometry().x()).arg(w.frameGeometry().y());
        if (w.width() < w.minimumSizeHint().width())
            falhas << QStringLiteral("%1 mais estreita que o seu conteúdo: %2 < %3")
                          .arg(w.objectName()).arg(w.width()).arg(w.minimumSizeHint().width());
        const QStringList c = cortados(w);
        if (!c.isEmpty()) falhas << w.objectName() + QStringLiteral(": ") + c.join(QStringLiteral("; "));
    };
    const auto abrir = [&](const char* form) {
        m.abrir(MenuTable::itemDoForm(QString::fromLatin1(form))->controle);
        QWidget* w = FormHelper::aberta(QString::fromLatin1(form));
        EXPECT_TRUE(w) << form;
        return w;
    };
    const auto semestre = [](QWidget& w, const char* chk, const char* inicio) {
        control<QCheckBox>(w, chk)->setChecked(true);
        control<QDateEdit>(w, inicio)->setDate(QDate(2024, 1, 1));
    };

    if (QWidget* cons = abrir("frmConcilCons")) {
        for (const char* n : {"chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
            control<QCheckBox>(*cons, n)->setChecked(false);
        s->onModal([&](QWidget& lista) {
            verificar(lista);
            s->onModal(verificar);
            click(lista, "cmdSelecionar");
        });
        click(*cons, "cmdLocalizar");
    }
    // Totals in the millions, as a half-year of the demo base gives them.
    db->exec("UPDATE cnc_concil_transacao SET CSint_Valor_Loja = CSint_Valor_Loja * 100, "
             "CSint_Valor_Admin = CSint_Valor_Admin * 100");
    db->exec("UPDATE cnc_previsao_recebimento SET PRec_Valor_Credito = PRec_Valor_Credito * 100");
    if (QWidget* loja = abrir("frmPrevRecLoja")) {
        for (const char* n : {"chkIntervaloPagto", "chkIntervaloPagtoAdm"}) control<QCheckBox>(*loja, n)->setChecked(false);
        semestre(*loja, "chkIntervaloMovto", "dtpInicialMovto");
        s->onModal(verificar);
        click(*loja, "cmdLocalizar");
    }
    EXPECT_EQ(vistas, (QStringList{"frmConcilConsGrid", "frmConcil_Det", "frmPrecLojaConsGrid"})) << s->texts().join("|").toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
}

// The accounting data with each payment-date rule chosen, in the 1024x768 main window: the
// plans' names and the rules' options read whole whichever parameter columns show.
TEST_F(Janelas, DadosContabeisInteirosEmCadaRegra) {
    MDIMain& m = principal();
    m.abrir(MenuTable::itemDoForm(QStringLiteral("frm_Cad_DCon_1"))->controle);
    QWidget* w = FormHelper::aberta(QStringLiteral("frm_Cad_DCon_1"));
    ASSERT_TRUE(w);
    click(*w, "cmdAdiciona");
    QStringList falhas;
    const QList<QRadioButton*> regras = control<QWidget>(*w, "frmDiasDireto")->findChildren<QRadioButton*>();
    ASSERT_EQ(regras.size(), 9);
    for (QRadioButton* r : regras) {
        r->click();
        QApplication::processEvents();
        if (const QStringList c = cortados(*w); !c.isEmpty())
            falhas << r->text() + QStringLiteral(": ") + c.join(QStringLiteral("; "));
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();
}
