// The change of system's refusals.
#include "SessaoShell.h"
#include "shell/frmMudaSistema.h"
#include <QListWidget>

namespace {
class MudaSistema : public SessaoShell {
protected:
    // Picks the row, counted from zero, and presses OK. The handler is registered first because
    // the dialog is driven while mostrarModal shows it.
    void mudarPara(int linha) {
        s->onModal([linha](QWidget& w) {
            control<QListWidget>(w, "lstSistema")->setCurrentRow(linha);
            click(w, "cmdOK");
        });
        auto* d = new frmMudaSistema;
        // The dialog deletes itself on closing, so d must not be used after mostrarModal.
        d->setAttribute(Qt::WA_DeleteOnClose);
        FormHelper::mostrarModal(*d);
    }
};
}  // namespace

// Missing user, disabled user and a different password are refused; the system stays.
TEST_F(MudaSistema, Refusals) {
    struct Caso { const char* usuario; const char* senha; const char* preparo; const char* mensagem; int icone; };
    const Caso casos[] = {
        {"NINGUEM", "x", "", "Usuário não existe no sistema selecionado.", ui::vbInformation},
        {"BLOQUEADO", "bloq1234", "", "O Usuário 'BLOQUEADO' Está Desabilitado.", ui::vbCritical},
        {"CONSULTA", "outra123", "", "A Senha não confere.", ui::vbCritical},
    };
    for (const Caso& c : casos) {
        // Each case expects exactly one message, so those of the case before must go first.
        s->clear();
        globals::gsSistema = "Zel";
        globals::gsUsuario = c.usuario;
        globals::gsSenhaUsuario = c.senha;
        mudarPara(1);
        EXPECT_EQ(s->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(s->last().icon, c.icone);
        // A refusal must leave the starting value in place, even though another row was picked.
        EXPECT_EQ(globals::gsSistema, "Zel");
    }
}

// The list holds the file's names in order, without the access-control entry in any case.
TEST_F(MudaSistema, ListsTheConfiguredSystems) {
    // The expected name is what stands before '#': "Outro #b" gives "Outro " with its space kept,
    // while "  vozazivav#c" is left out despite its leading spaces.
    gravarConfiguracao("Zel#a\nOutro #b\n  vozazivav#c\nZelHml#d\n");
    modDralo::carregarConfiguracao();
    QStringList nomes;
    s->onModal([&](QWidget& w) {
        auto* l = control<QListWidget>(w, "lstSistema");
        for (int i = 0; i < l->count(); ++i) nomes << l->item(i)->text();
    });
    // On the stack, so without the delete-on-close attribute.
    frmMudaSistema d;
    FormHelper::mostrarModal(d);
    EXPECT_EQ(nomes, QStringList({"Zel", "Outro ", "ZelHml"}));
}
