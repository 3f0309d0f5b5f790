// The security administration windows on the stand-in access-control base, driven through
// their named controls.
#include "Registros.h"
#include "registries/Seguranca.h"
#include <QCheckBox>

namespace {

class OpcaoMenu : public Registros {
protected:
    static bool marcado(QWidget& w, const QString& nome) { return control<QCheckBox>(w, nome)->isChecked(); }
    QString linha(int codigo) {
        return valor(QString("SELECT Descr_Acesso || '[' || Ind_Habilitado || '][' || Ind_Tipo_Cad || '][' || "
                             "Numero_Versao::int || ']' FROM opcao_menu WHERE Cod_Opcao_Menu = %1").arg(codigo));
    }
};

}  // namespace

// Include (version "0", a blank log flag when unticked), find again with the code box closed,
// change, and the refusals of Salvar.
TEST_F(OpcaoMenu, IncluirLocalizarAlterar) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    EXPECT_EQ(f->iModo(), 0);

    click(w, "cmdAdiciona");
    EXPECT_TRUE(marcado(w, "chkIndhabilitado"));
    EXPECT_TRUE(marcado(w, "chkGera_Log"));
    control<QCheckBox>(w, "chkGera_Log")->setChecked(false);
    type(w, "txtCodInt", " 9901 ");
    type(w, "txtDescricao", "  ");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "É necessário o nome da Opção de Menu.");
    EXPECT_EQ(s->last().title, "Atenção!");
    s->clear();
    type(w, "txtDescricao", " OPÇÃO D'ÁVILA ");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(texto(w, "txtCodInt"), "");
    EXPECT_EQ(linha(9901), QString("OPÇÃO D'ÁVILA[S][ ][0]"));

    // Found again: altering, the code box closed so the change stays under its code.
    s->clear();
    type(w, "txtCodInt", "9901");
    click(w, "cmdLocalizar");
    ASSERT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_FALSE(habilitado(w, "txtCodInt"));
    EXPECT_FALSE(habilitado(w, "cmdLocalizar"));
    EXPECT_TRUE(marcado(w, "chkIndhabilitado"));
    EXPECT_FALSE(marcado(w, "chkGera_Log"));
    EXPECT_EQ(texto(w, "txtDescricao"), "OPÇÃO D'ÁVILA");
    control<QCheckBox>(w, "chkGera_Log")->setChecked(true);
    control<QCheckBox>(w, "chkIndhabilitado")->setChecked(false);
    type(w, "txtDescricao", "MUDADA");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(linha(9901), "MUDADA[N][L][1]");

    // A code of blanks reads every option: taken as existing, still including.
    s->clear();
    click(w, "cmdAdiciona");
    type(w, "txtCodInt", "   ");
    type(w, "txtDescricao", "OUTRA");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe um Registro com esse Código Interno!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(f->iModo(), 1);
    click(w, "cmdCancelar");
}

// A code that is not a whole number never reaches a call: the query's error box, still idle;
// Salvar refuses it the same way with the general sentence.
TEST_F(OpcaoMenu, CodigoQueNaoEhNumero) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    for (const QString& codigo : {QString("12a"), QString("1; DELETE FROM opcao_menu")}) {
        s->clear();
        type(w, "txtCodInt", codigo);
        click(w, "cmdLocalizar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada."))
            << s->last().text.toStdString();
        EXPECT_EQ(f->iModo(), 0);
    }
    s->clear();
    click(w, "cmdAdiciona");
    type(w, "txtCodInt", "1; DELETE FROM opcao_menu");
    type(w, "txtDescricao", "X");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_NE(valor("SELECT count(*) FROM opcao_menu"), "0");
}

// The search list: Sair leaves the window idle; a chosen row is read by its code.
TEST_F(OpcaoMenu, ListaSelecionar) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    sairDaLista();
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(f->iModo(), 0);
    const QString codigo = valor("SELECT min(Cod_Opcao_Menu) FROM opcao_menu WHERE Cod_Opcao_Menu > 2400");
    escolherNaLista("Cod_Opcao_Menu", codigo);
    click(w, "cmdLocalizar");
    ASSERT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtCodInt"), codigo);
    EXPECT_EQ(texto(w, "txtDescricao"),
              valor("SELECT Descr_Acesso FROM opcao_menu WHERE Cod_Opcao_Menu = " + codigo));
}
