// A multiple choice of stores or administrators belongs to the window that made it. Made by
// OPERADOR in the reconciliation inquiry, it lets no code he does not hold, typed with the keys
// into another window's box, past that window's check: each refuses it and sends nothing with
// it. In its own window the choice is honoured; and the export schedule shows and schedules its
// own choice whatever the store dialog answered elsewhere.
#include "adjustments/frmAjustesCons.h"
#include "management/frmPosicaoContasRecData.h"
#include "management/frmVisaoControleFluxo.h"
#include "processing/frmArqProc.h"
#include "processing/frmFiltroLog.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmPrevRecTrans.h"
#include "receivables/frmRecebimentos.h"
#include "receivables/frmSaldoEmAberto.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "reconciliation/frmAuditor.h"
#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilManualCons.h"
#include "reconciliation/frmConsConcilManual.h"
#include "registries/MenuWindows.h"
#include "registries/files/frm_Cad_JanelaExport_1.h"
#include "shell/MenuTable.h"
#include "shell/SessaoShell.h"
#include "support/ComandosEnviados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kLoja = QStringLiteral("Informe uma loja contida na lista!");
const QString kAdmin = QStringLiteral("Informe uma administradora contida na lista!");

class EscolhaDaJanela : public SessaoShell {
protected:
    std::unique_ptr<ComandosEnviados> enviados;

    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "OPERADOR";
        globals::gsSenhaUsuario = "oper1234";   // as the login leaves it: the schedule writes it
        registries::addMenuWindows();
        // Every session from here on goes through the noting driver: the shared object starts anew.
        enviados = std::make_unique<ComandosEnviados>(db->connectionString("zel_dados"));
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
    }
    void TearDown() override {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        globals::goConexaoSQL = nullptr;
        conexao.reset();
        enviados.reset();
        SessaoShell::TearDown();
    }

    // In the dialog the button opens, ticks the rows whose codes are given, then Selecionar.
    void escolher(QWidget& w, const char* botao, QStringList codigos) {
        s->onModal([codigos](QWidget& d) {
            auto* lista = control<QTreeWidget>(d, "lstLoja");
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                if (codigos.contains(lista->topLevelItem(i)->text(1))) lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
            click(d, "cmdSalvar");
        });
        click(w, botao);
    }
    static void digitar(QComboBox& c, const QString& texto) {
        c.setFocus();
        QTest::keyClick(c.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c.lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(c.lineEdit(), texto);
        ASSERT_EQ(c.currentText(), texto);
    }
    // The statements noted since the last clearing that carry the pattern.
    QStringList com(const QRegularExpression& padrao) const {
        QStringList r;
        for (const QString& t : enviados->textos())
            if (padrao.match(t).hasMatch()) r << t;
        return r;
    }
};

template <class Form>
std::function<std::unique_ptr<QWidget>()> janela() {
    return [] { return std::unique_ptr<QWidget>(new Form()); };
}

// A registry window as the menu builds it.
std::function<std::unique_ptr<QWidget>()> doMenu(const char* form) {
    return [form] { return std::unique_ptr<QWidget>(MenuTable::fabrica(QString::fromLatin1(form))(nullptr)); };
}

}  // namespace

// Two stores and two administrators of his own chosen in the reconciliation inquiry; then in each
// window that checks its boxes against his lists, store 201 and administrator 03 typed in turn:
// the window's own refusal at every button that checks, and no statement with either code.
TEST_F(EscolhaDaJanela, EscolhaDeOutraJanelaNaoAbreNada) {
    frmConcilCons consulta;
    consulta.show();
    escolher(consulta, "cmdLojas", {"101", "102"});
    escolher(consulta, "cmdAdmin", {"'01'", "'02'"});
    ASSERT_EQ(control<QComboBox>(consulta, "dcLoja")->currentText(), "2 Lojas Selecionadas");
    ASSERT_EQ(control<QComboBox>(consulta, "dcAdmin")->currentText(), "2 Administradoras Selecionadas");

    struct Caso {
        const char* janela;
        std::function<std::unique_ptr<QWidget>()> abrir;
        const char* loja;    // nullptr: the window has no such box
        const char* admin;
        QStringList botoes;
    } casos[] = {
        {"frmConsConcilManual", janela<frmConsConcilManual>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frmConcilManualCons", janela<frmConcilManualCons>(), "dcLoja", "dcAdmin", {"cmdLocalizar", "cmdImprime"}},
        {"frmAuditor", janela<frmAuditor>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frmRecebimentos", janela<frmRecebimentos>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frmPrevRec", janela<frmPrevRec>(), "dcLoja", "dcAdmin", {"cmdLocalizar", "cmdImprime"}},
        {"frmPrevRecLoja", janela<frmPrevRecLoja>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frmPrevRecTrans", janela<frmPrevRecTrans>(), "dcLoja", "dcAdmin", {"cmdLocalizar", "cmdImprime"}},
        {"frmSaldoEmAberto", janela<frmSaldoEmAberto>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_Proposta_2", janela<frm_Cad_Proposta_2>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frmAjustesCons", janela<frmAjustesCons>(), "dcLoja", "dcAdmin", {"cmdLocalizar", "cmdImprime"}},
        {"frmFiltroLog", janela<frmFiltroLog>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frmArqProc", janela<frmArqProc>(), "dcLojas", nullptr, {"cmdLocalizar", "cmdImprime"}},
        {"frmVisaoControleFluxo", janela<management::frmVisaoControleFluxo>(), nullptr, "dcAdmin", {"cmdLocalizar"}},
        {"frmPosicaoContasRecData", janela<management::frmPosicaoContasRecData>(), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_Prod_Admin_1", doMenu("frm_Cad_Prod_Admin_1"), nullptr, "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_Admin_Externa_1", doMenu("frm_Cad_Admin_Externa_1"), nullptr, "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_Aluguel_POS_1", doMenu("frm_Cad_Aluguel_POS_1"), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_CodOrigem_1", doMenu("frm_Cad_CodOrigem_1"), "dcLoja", "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_CodOrigem_2", doMenu("frm_Cad_CodOrigem_2"), "dcLojID", "dcAdmin", {"cmdLocalizar"}},
        {"frm_Cad_DAnt_1", doMenu("frm_Cad_DAnt_1"), "dcLojID", "dcAdmID", {"cmdLocalizar"}},
        {"frm_Cad_DCon_1", doMenu("frm_Cad_DCon_1"), "dcLojID", "dcAdmID", {"cmdImprime"}},
    };
    const struct {
        const char* codigo;
        QRegularExpression nosComandos;
        bool loja;
    } digitados[] = {{"201", QRegularExpression("\\b201\\b"), true}, {"03", QRegularExpression("'03'"), false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.janela);
        const std::unique_ptr<QWidget> w = c.abrir();
        w->show();
        for (const auto& d : digitados) {
            const char* combo = d.loja ? c.loja : c.admin;
            if (!combo) continue;
            for (const QString& botao : c.botoes) {
                SCOPED_TRACE(QString("%1 em %2, %3").arg(d.codigo, combo, botao).toStdString());
                auto* caixa = control<QComboBox>(*w, combo);
                digitar(*caixa, QString::fromLatin1(d.codigo));
                s->clear();
                enviados->limpar();
                click(*w, botao);
                EXPECT_EQ(s->texts().value(0), d.loja ? kLoja : kAdmin);
                EXPECT_TRUE(s->modals().isEmpty()) << s->modals().join('|').toStdString();
                EXPECT_EQ(com(d.nosComandos), QStringList());
            }
        }
    }
}

// In the window that made it, the choice passes its check and its search reads only the stores
// chosen; typed over, it is gone and the typed code is refused there too.
TEST_F(EscolhaDaJanela, EscolhaNaPropriaJanelaValeSoAli) {
    frmConcilCons w;
    w.show();
    escolher(w, "cmdLojas", {"101", "102"});
    auto* loja = control<QComboBox>(w, "dcLoja");
    ASSERT_EQ(loja->currentText(), "2 Lojas Selecionadas");
    s->clear();
    click(w, "cmdImprime");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_EQ(s->modals(), QStringList{"frmRelatOpts"});

    for (const char* n : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        control<QCheckBox>(w, n)->setChecked(false);
    s->clear();
    enviados->limpar();
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    // Each chosen store with its hierarchy, any of them.
    EXPECT_FALSE(com(QRegularExpression("Loj_Numero_Loja IN \\(101\\) OR Loj_Numero_Loja IN \\(102\\)")).isEmpty())
        << enviados->textos().join('\n').toStdString();

    digitar(*loja, "201");
    s->clear();
    enviados->limpar();
    click(w, "cmdImprime");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->messages().first().text, kLoja);
    EXPECT_TRUE(s->modals().isEmpty());
    EXPECT_EQ(com(QRegularExpression("\\b201\\b")), QStringList());
}

// The export schedule's store box shows what it schedules: its own choice stays when the store
// dialog is left with Sai&r after a choice made in the reconciliation inquiry, and a text typed
// over its choice drops it.
TEST_F(EscolhaDaJanela, AgendamentoMostraOQueAgenda) {
    frm_Cad_JanelaExport_1 agenda;
    agenda.show();
    escolher(agenda, "cmdLojas", {"101"});
    auto* caixa = control<QComboBox>(agenda, "dcEmpresa");
    ASSERT_EQ(caixa->currentText(), "LOJA CENTRO");

    frmConcilCons consulta;
    consulta.show();
    escolher(consulta, "cmdLojas", {"103"});
    ASSERT_EQ(control<QComboBox>(consulta, "dcLoja")->currentText(), "LOJA CURITIBA");

    QStringList marcadas;
    s->onModal([&marcadas](QWidget& d) {
        auto* lista = control<QTreeWidget>(d, "lstLoja");
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->checkState(0) == Qt::Checked) marcadas << lista->topLevelItem(i)->text(1);
        click(d, "cmdSair");
    });
    click(agenda, "cmdLojas");
    EXPECT_EQ(marcadas, QStringList{"101"});
    EXPECT_EQ(caixa->currentText(), "LOJA CENTRO");

    // Type 1, whose administrators are read as its box is left, and the first of them ticked.
    auto* adms = control<QTreeWidget>(agenda, "lstAdministradora");
    const auto tipoEAdministradora = [&] {
        auto* tipo = control<QComboBox>(agenda, "cboExportacao");
        tipo->setCurrentIndex(tipo->findData(1));
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(tipo, &saida);
        ASSERT_GT(adms->topLevelItemCount(), 0);
        adms->topLevelItem(0)->setCheckState(0, Qt::Checked);
    };
    tipoEAdministradora();
    s->clear();
    enviados->limpar();
    click(agenda, "cmdAgendar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_EQ(com(QRegularExpression(" -l 101 ")).size(), 1) << enviados->textos().join('\n').toStdString();

    // Chosen again, then typed over: the typed text is what Agendar reads, and it names no store.
    escolher(agenda, "cmdLojas", {"101"});
    ASSERT_EQ(caixa->currentText(), "LOJA CENTRO");
    digitar(*caixa, "LOJA XYZ");
    tipoEAdministradora();
    s->clear();
    enviados->limpar();
    click(agenda, "cmdAgendar");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->messages().first().text, kLoja);
    EXPECT_EQ(com(QRegularExpression(" -l ")), QStringList());
}
