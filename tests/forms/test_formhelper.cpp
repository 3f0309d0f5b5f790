// The form base every window uses: counter, single instance, form check, error trap.
#include "support/UiScript.h"
#include "data_access/globals.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "forms/FormHelper.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A counting window whose load does what the test asks.
struct Janela : QWidget {
    FormHelper* base;
    explicit Janela(std::function<void(FormHelper&)> carga = {}, const QString& nome = "frmTeste") {
        setObjectName(nome);
        base = new FormHelper(*this, FormHelper::Conta);
        if (carga) base->setCarga([this, carga] { carga(*base); });
    }
};

void apagarPendentes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class FormHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::giFormsAbertos = 0;
        mainmod::gtOpcoesMenu = {{"frmLogado", 4100, true}, {"frmTeste", 4200, false}, {"frmSemLog", 4300, false}};
    }
    UiScript s;
};
}  // namespace

// The counter follows the window exactly while it is open, whatever its load did.
TEST_F(FormHelperTest, CounterCountsExactlyWhileOpen) {
    struct Caso { const char* nome; std::function<void(FormHelper&)> carga; bool abre; int caixas; };
    const Caso casos[] = {
        {"carga normal", [](FormHelper&) {}, true, 0},
        {"carga que falha e fica aberta", [](FormHelper&) { throw AppError(5, "x", "falhou"); }, true, 1},
        {"carga que se fecha", [](FormHelper& b) { b.fechar(); }, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s.clear();
        auto* j = new Janela(c.carga);
        j->setAttribute(Qt::WA_DeleteOnClose);
        int durante = -1;
        s.onModal([&](QWidget&) { durante = globals::giFormsAbertos; });
        if (c.abre) {
            FormHelper::mostrarModal(*j);
            EXPECT_EQ(durante, 1);
        } else {
            try {
                FormHelper::mostrarModal(*j);
                ADD_FAILURE() << "the show did not fail";
            } catch (const AppError& e) {
                EXPECT_EQ(e.number, 364);
            }
            s.onModal(nullptr);   // not used: drop it
        }
        apagarPendentes();
        EXPECT_EQ(globals::giFormsAbertos, 0);
        EXPECT_EQ(s.messages().size(), c.caixas);
    }
}

// A load failure shows the load box and leaves the window usable.
TEST_F(FormHelperTest, LoadFailureShowsTheLoadBox) {
    Janela j([](FormHelper&) { throw AppError(-2147171504, "cConexaoSQL.ExecutarSpSQL", "base fora"); });
    j.show();
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(globals::giFormsAbertos, 1);
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_EQ(s.last().text, QString("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.\r\r"
                                     "Erro (-2147171504): base fora"));
    EXPECT_EQ(s.last().icon, ui::vbCritical);
    EXPECT_EQ(s.last().title, "Erro");
    j.close();
    EXPECT_EQ(globals::giFormsAbertos, 0);
}

// Open instances are found by form name, letter case ignored, and forgotten when closed.
TEST_F(FormHelperTest, OpenInstanceList) {
    {
        Janela j({}, "frmLogado");
        EXPECT_EQ(FormHelper::aberta("frmLogado"), nullptr);
        j.show();
        EXPECT_EQ(FormHelper::aberta("FRMLOGADO"), &j);
        j.close();
        EXPECT_EQ(FormHelper::aberta("frmLogado"), nullptr);
        j.show();
        EXPECT_EQ(FormHelper::aberta("frmLogado"), &j);
    }
    EXPECT_EQ(FormHelper::aberta("frmLogado"), nullptr);
    EXPECT_EQ(globals::giFormsAbertos, 0);
}

// Activation runs the form check: the logging code of a logged window, 0 otherwise, and the
// message for a window missing from the table.
TEST_F(FormHelperTest, ActivationChecksTheForm) {
    Janela a({}, "frmLogado"), b({}, "frmSemLog"), c({}, "frmNaoCadastrado");
    a.show();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 4100);
    b.show();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 0);
    a.base->ativada();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 4100);
    a.base->ativada();   // already the active one: no second check
    EXPECT_TRUE(s.messages().isEmpty());
    c.show();
    EXPECT_EQ(s.texts(), QStringList{"Favor Incluir na tabela OPCAO_MENU o Form: frmNaoCadastrado"});
    EXPECT_EQ(s.last().icon, 0);
}

// A window that does not check itself still runs its activation steps, and leaves the option
// of the window activated before it alone unless those steps change it.
TEST_F(FormHelperTest, ActivationStepsRunWithoutTheFormCheck) {
    Janela a({}, "frmLogado"), b({}, "frmNaoCadastrado");
    int passos = 0;
    b.base->setVerificaForm(false);
    b.base->setAtivacao([&] { ++passos; });
    a.show();
    b.show();
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(globals::glOpcaoMenuAtual, 4100);
    EXPECT_TRUE(s.messages().isEmpty()) << s.texts().join("|").toStdString();
    a.base->ativada();
    b.base->ativada();
    EXPECT_EQ(passos, 2);
}

// The trap shows the sentence, two CRs and the error; the pointer comes back first.
TEST_F(FormHelperTest, TrapShowsTheStandardBox) {
    struct Caso { std::function<bool(std::function<void()>)> rodar; QString frase; };
    const Caso casos[] = {
        {[](auto f) { return FormHelper::operacao(f); }, "Ocorreu o seguinte erro ao realizar operação. Operação cancelada."},
        {[](auto f) { return FormHelper::consulta(f); }, "Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada."},
        {[](auto f) { return FormHelper::trap(ErrorBoxes::kExportacao, f); },
         "Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada."},
    };
    for (const Caso& c : casos) {
        s.clear();
        ui::Hourglass fora;   // an hourglass left on by the failed work
        int ponteiroNaCaixa = -1;
        s.answerWith([&](const ui::Message&) { ponteiroNaCaixa = ui::Hourglass::depth(); return ui::vbOK; });
        EXPECT_FALSE(c.rodar([] { throw AppError(51100, "cneUsuario.Validar", "Usuário inválido"); }));
        ASSERT_EQ(s.messages().size(), 1);
        EXPECT_EQ(s.last().text, c.frase + "\r\rErro (51100): Usuário inválido");
        EXPECT_EQ(s.last().icon, ui::vbCritical);
        EXPECT_EQ(s.last().title, "Erro");
        EXPECT_EQ(ponteiroNaCaixa, 0);
    }
    EXPECT_TRUE(FormHelper::operacao([] {}));
}
