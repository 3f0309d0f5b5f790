// The security administration windows on the stand-in access-control base, driven through
// their named controls.
#include "Registros.h"
#include "support/OutraSessao.h"
#include "security_admin/Seguranca.h"
#include <QCheckBox>
#include <QFrame>
#include <QPointer>
#include "shell/frmLogin.h"
#include <QComboBox>
#include "data_access/modDralo.h"
#include <QProgressBar>
#include <QTreeWidget>
#include <QTest>
#include <QTabWidget>
#include <QTabBar>
#include <QClipboard>
#include <QGuiApplication>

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

// Unticking "Gera Log", even on this very window, leaves an activity row saying so, and so does
// ticking it again; a change that leaves it as it was adds none.
TEST_F(OpcaoMenu, MudarGeraLogFicaNoLog) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    globals::gbLogAtivo = true;
    const auto salvar = [&](bool geraLog, const QString& descricao) {
        s->clear();
        type(w, "txtCodInt", "2430");
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        control<QCheckBox>(w, "chkGera_Log")->setChecked(geraLog);
        type(w, "txtDescricao", descricao);
        click(w, "cmdSalvar");
        ASSERT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    };
    const QString desmarcado = "Gera Log da Opção de Menu 2430 desmarcado";
    const QString marcado = "Gera Log da Opção de Menu 2430 marcado";
    salvar(false, "frm_Cad_Opcao_Menu_1");
    EXPECT_EQ(valor("SELECT Ind_Tipo_Cad FROM opcao_menu WHERE Cod_Opcao_Menu = 2430"), "");
    EXPECT_EQ(logTextos(2430).filter("Gera Log"), QStringList{desmarcado});
    salvar(false, "Opções");
    EXPECT_EQ(logTextos(2430).filter("Gera Log"), QStringList{desmarcado});
    salvar(true, "frm_Cad_Opcao_Menu_1");
    EXPECT_EQ(logTextos(2430).filter("Gera Log"), QStringList({desmarcado, marcado}));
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

namespace {

class Perfis : public Registros {
protected:
    std::unique_ptr<frm_Cad_Perfis_1> f;
    void SetUp() override {
        Registros::SetUp();
        f = abrir<frm_Cad_Perfis_1>();
    }
    void TearDown() override {
        f.reset();
        Registros::TearDown();
    }
    void marcar(const QString& opcao, bool sim) {
        QTreeWidget* l = f->lstOpcaoMenu();
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == opcao) return l->topLevelItem(i)->setCheckState(0, sim ? Qt::Checked : Qt::Unchecked);
        ADD_FAILURE() << "sem a opção " << opcao.toStdString();
    }
    QStringList marcadas() const {
        QStringList r;
        QTreeWidget* l = f->lstOpcaoMenu();
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->checkState(0) == Qt::Checked) r << l->topLevelItem(i)->text(1);
        return r;
    }
    QString concedidas(int perfil, const QString& sistema) {
        return valor(QString("SELECT string_agg(Cod_Opcao_Menu::text, ',' ORDER BY Cod_Opcao_Menu) FROM crm_opcao_menu_perfil "
                             "WHERE Codigo_Perfil = %1 AND Sistema = '%2'").arg(perfil).arg(sistema));
    }
    void localizar(const QString& codigo, const QString& sistema) {
        type(*f, "txtCodInt", codigo);
        type(*f, "txtSistema", sistema);
        click(*f, "cmdLocalizar");
    }
    int itens() const { return f->lstOpcaoMenu()->topLevelItemCount(); }
};

}  // namespace

// Include with ticked options under a code typed with zeros; change replacing the grants; the
// same change failing after the deletes keeps the grants; a stale stamp is refused.
TEST_F(Perfis, IncluirAlterarEmUmaTransacao) {
    QWidget& w = *f;
    click(w, "cmdAdiciona");
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_GT(itens(), 10);
    EXPECT_TRUE(marcadas().isEmpty());
    type(w, "txtCodInt", " 007");
    type(w, "txtSistema", " Zel ");
    type(w, "txtDescricao", " Auditores ");
    marcar("2130", true);
    marcar("4600", true);
    const int todas = itens();
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(s->last().text, "O Perfil foi incluido com sucesso!");
    EXPECT_EQ(f->pgbProgresso()->maximum(), todas + 2);
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 7"), "Auditores");
    EXPECT_EQ(concedidas(7, "Zel"), "2130,4600");

    // The change: what Localizar found is deleted, every ticked option granted.
    s->clear();
    localizar("7", "Zel");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_FALSE(habilitado(w, "txtCodInt"));
    EXPECT_FALSE(habilitado(w, "txtSistema"));
    EXPECT_TRUE(habilitado(w, "cmdExcluir"));
    EXPECT_EQ(marcadas(), QStringList({"2130", "4600"}));
    const int n = itens();
    marcar("2130", false);
    marcar("2140", true);
    type(w, "txtDescricao", "Auditoria");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(s->last().text, "O Perfil foi alterado com sucesso!");
    EXPECT_EQ(f->pgbProgresso()->maximum(), 2 + n + 1);
    EXPECT_EQ(n, todas);
    EXPECT_EQ(concedidas(7, "Zel"), "2140,4600");

    // A refusal after the deletes: nothing of the change stays.
    db->exec("CREATE FUNCTION recusa_concessao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "RAISE EXCEPTION 'concessão recusada'; END $$");
    db->exec("CREATE TRIGGER recusa BEFORE INSERT ON crm_opcao_menu_perfil FOR EACH ROW EXECUTE FUNCTION recusa_concessao()");
    s->clear();
    localizar("7", "Zel");
    marcar("2140", false);
    marcar("2150", true);
    type(w, "txtDescricao", "Outra");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_TRUE(s->last().text.contains("concessão recusada")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_FALSE(f->pgbProgresso()->isVisible());
    EXPECT_EQ(concedidas(7, "Zel"), "2140,4600");
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 7"), "Auditoria");
    db->exec("DROP TRIGGER recusa ON crm_opcao_menu_perfil");
    click(w, "cmdCancelar");

    // Changed by another user since Localizar: refused, nothing written.
    s->clear();
    localizar("7", "Zel");
    db->exec("UPDATE crm_perfil SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' WHERE Codigo = 7");
    marcar("4600", false);
    type(w, "txtDescricao", "Velha");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação."));
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 7"), "Auditoria");
    EXPECT_EQ(concedidas(7, "Zel"), "2140,4600");
}

// Including over an existing code answered Yes keeps the grants it had and sends a granted
// option again; the refusals of Salvar and Localizar.
TEST_F(Perfis, IncluirSobreCodigoExistenteERecusas) {
    QWidget& w = *f;
    click(w, "cmdAdiciona");
    type(w, "txtCodInt", "12a");
    type(w, "txtSistema", "Zel");
    type(w, "txtDescricao", "X");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O cócigo do perfil deve ser um número!");
    EXPECT_EQ(f->iModo(), 1);
    // Beyond 16 bits is still a code.
    s->clear();
    type(w, "txtCodInt", "70000");
    marcar("4600", true);
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(s->last().text, "O Perfil foi incluido com sucesso!");

    s->clear();
    click(w, "cmdAdiciona");
    type(w, "txtCodInt", "70000");
    type(w, "txtSistema", "Zel");
    type(w, "txtDescricao", "Y");
    marcar("4600", true);
    marcar("2130", true);
    s->answer(ui::vbNo);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um Perfil com esse Código Interno! Deseja alterar sua descrição e/ou demais "
                              "parâmetros?");
    EXPECT_EQ(f->iModo(), 1);
    s->clear();
    s->answer(ui::vbYes);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Perfil foi incluido com sucesso!");
    EXPECT_EQ(concedidas(70000, "Zel"), "2130,4600");
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 70000"), "Y");

    // Localizar: one part alone is refused; a code that is no number never reaches a call.
    s->clear();
    localizar("70000", "");
    EXPECT_EQ(s->last().text, "É necessário digitar o Código do Perfil e o Sistema.");
    s->clear();
    localizar("1 OR 1=1", "Zel");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação."));
    EXPECT_EQ(f->iModo(), 0);
}

// A profile's name is unique as an administrator's is: a new profile, or a change, that takes
// another's name (case and blanks aside) or a name that only reads as it (a Cyrillic letter, an
// invisible character, a combining accent) is refused with nothing written; the base refuses the
// plain repeat too.
TEST_F(Perfis, NomeDeOutroPerfilRecusado) {
    QWidget& w = *f;
    const QString kRepetido = "Já existe um Perfil com essa Descrição!";
    const QString contagem = "SELECT count(*) || '/' || string_agg(Descricao, ',' ORDER BY Codigo) FROM crm_perfil";
    const QString antes = valor(contagem);
    for (const char* nome : {"Administradores", " administradores ", "OPERADORES", "\u0410dministradores", "Operadores\u200b",
                             "Relato\u0301rios"}) {
        SCOPED_TRACE(nome);
        s->clear();
        click(w, "cmdAdiciona");
        type(w, "txtCodInt", "5");
        type(w, "txtSistema", "Zel");
        type(w, "txtDescricao", QString::fromUtf8(nome));
        marcar("4600", true);
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{kRepetido});
        EXPECT_EQ(f->iModo(), 1);
        click(w, "cmdCancelar");
    }
    s->clear();
    localizar("3", "Zel");
    ASSERT_EQ(f->iModo(), 2);
    for (const char* nome : {"operadores", "\u041eperadores"}) {
        s->clear();
        type(w, "txtDescricao", QString::fromUtf8(nome));
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{kRepetido}) << nome;
    }
    click(w, "cmdCancelar");
    // Its own name, in other letters, is its own.
    s->clear();
    localizar("3", "Zel");
    type(w, "txtDescricao", "CONSULTA");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Perfil foi alterado com sucesso!"});
    EXPECT_TRUE(recusaDoLogin("SELECT sp_CRM_PERFIL_i02('5', 'Administradores', NULL, 1, NULL, 'x')", "zel_acesso")
                    .contains(kRepetido));
    EXPECT_EQ(valor(contagem), QString(antes).replace("Consulta", "CONSULTA"));
}

// The logged-in user's own profile: no change, no include over its code, no delete.
TEST_F(Perfis, ProprioPerfil) {
    QWidget& w = *f;
    const QString grants = concedidas(1, "Zel");
    const QString recusa = "O Usuário 'Admin' não pode alterar o próprio Perfil!";
    localizar("1", "Zel");
    ASSERT_EQ(f->iModo(), 2);
    marcar("2130", false);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, recusa);
    EXPECT_EQ(f->iModo(), 0);

    s->clear();
    localizar("1", "Zel");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, recusa);
    EXPECT_EQ(f->iModo(), 0);

    s->clear();
    click(w, "cmdAdiciona");
    type(w, "txtCodInt", "1");
    type(w, "txtSistema", "Zel");
    type(w, "txtDescricao", "Tomado");
    s->answer(ui::vbYes);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, recusa);
    EXPECT_EQ(concedidas(1, "Zel"), grants);
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 1"), "Administradores");
}

// Deleting in one system keeps the profile while another grants it; the last grants take it.
TEST_F(Perfis, Excluir) {
    QWidget& w = *f;
    for (const QString& sistema : {QString("Zel"), QString("ZelHml")}) {
        click(w, "cmdAdiciona");
        type(w, "txtCodInt", "8");
        type(w, "txtSistema", sistema);
        type(w, "txtDescricao", "Temporário");
        marcar("4600", true);
        s->answer(ui::vbYes);
        click(w, "cmdSalvar");
    }
    s->clear();
    localizar("8", "ZelHml");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "Associações excluidas com sucesso!");
    EXPECT_EQ(f->pgbProgresso()->maximum(), 2);
    EXPECT_EQ(concedidas(8, "ZelHml"), "");
    EXPECT_EQ(valor("SELECT count(*) FROM crm_perfil WHERE Codigo = 8"), "1");
    s->clear();
    localizar("8", "Zel");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "O Perfil foi excluido com sucesso!");
    EXPECT_EQ(valor("SELECT count(*) FROM crm_perfil WHERE Codigo = 8"), "0");
    EXPECT_EQ(f->iModo(), 0);
}

namespace {

class Usuarios : public Registros {
protected:
    std::unique_ptr<frm_Cad_Users_1> f;
    void SetUp() override {
        Registros::SetUp();
        f = abrir<frm_Cad_Users_1>();
    }
    void TearDown() override {
        f.reset();
        Registros::TearDown();
    }
    static void marcarPrimeiro(QTreeWidget* l) { l->topLevelItem(0)->setCheckState(0, Qt::Checked); }
    QString usuario(const QString& login) {
        return valor("SELECT count(*) FROM cnc_usuario WHERE Usu_Nome_Usuario = " + modDralo::fnAspas(login)) + "/" +
               valor("SELECT count(*) FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = " + modDralo::fnAspas(login)) + "/" +
               valor("SELECT count(*) FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = " + modDralo::fnAspas(login)) + "/" +
               valorDoAcesso("SELECT count(*) FROM cnc_usuario_senhas WHERE Usu_Nome_Usuario = " + modDralo::fnAspas(login));
    }
    void preencherNovo(const QString& login) {
        QWidget& w = *f;
        click(w, "cmdAdiciona");
        EXPECT_EQ(f->iModo(), 1);
        type(w, "txtLogin", login);
        type(w, "txtSenha", "joana123");
        type(w, "txtConf", "joana123");
        type(w, "txtNomeCompleto", "Joana D'Arc");
        type(w, "txtCPF", "52998224725");
        control<QCheckBox>(w, "chkHabilita")->setChecked(true);
        marcarPrimeiro(f->lstAdministradora());
        marcarPrimeiro(f->lstLoja());
    }
};

}  // namespace

// The CPF is checked only when its leading digits form a number above 0: a wrong one is refused
// before anything is written; an empty box, zeros, or a box that begins with a blank or a sign
// is not checked, nor one that begins with a digit of another script.
TEST_F(Usuarios, CpfConferidoSoComAlgarismosIniciais) {
    QWidget& w = *f;
    const struct {
        const char* cpf;
        bool recusado;
    } casos[] = {{"12345678900", true}, {"1", true}, {"000 123", false}, {"", false}, {" 123", false}, {"-1", false}, {"\u0665", false}};
    int n = 0;
    for (const auto& c : casos) {
        const QString login = QStringLiteral("CPF%1").arg(++n);
        s->clear();
        preencherNovo(login);
        control<QLineEdit>(w, "txtCPF")->clear();
        type(w, "txtCPF", c.cpf);
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1) << c.cpf;
        if (c.recusado) {
            EXPECT_EQ(s->last().text, "CPF Inválido.") << c.cpf;
            EXPECT_EQ(usuario(login), "0/0/0/0") << c.cpf;
            click(w, "cmdCancelar");
        } else {
            EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!") << c.cpf << " " << s->last().text.toStdString();
        }
    }
}

// A user included with an apostrophe in its name, with links, history and password in one
// transaction; a link refused leaves nothing of it.
TEST_F(Usuarios, IncluirTudoOuNada) {
    QWidget& w = *f;
    globals::gbLogAtivo = true;
    db->exec("CREATE FUNCTION recusa_loja() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "RAISE EXCEPTION 'loja recusada'; END $$");
    db->exec("CREATE TRIGGER recusa BEFORE INSERT ON cnc_usuario_loja FOR EACH ROW EXECUTE FUNCTION recusa_loja()");
    preencherNovo("JOANA_DARC");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("loja recusada")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_EQ(usuario("JOANA_DARC"), "0/0/0/0");
    db->exec("DROP TRIGGER recusa ON cnc_usuario_loja");

    s->clear();
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(usuario("JOANA_DARC"), "1/1/1/1");
    // The statements reach the activity log without the encoded password.
    const QString log = logTextos(2410).join("\n");
    EXPECT_TRUE(log.contains("SP_CNC_USUARIO_INC")) << log.toStdString();
    EXPECT_FALSE(log.contains(funcs::FC_Cripto_Senha("joana123", 12, true))) << log.toStdString();
    EXPECT_EQ(valor("SELECT Usu_Habilitado || '/' || coalesce(Perf_Codigo_Interno_Perfil::text, 'null') || '/' || "
                    "(zel_hoje() - Usu_Data_Ativacao) || '/' || Usu_Nome_Completo FROM cnc_usuario "
                    "WHERE Usu_Nome_Usuario = 'JOANA_DARC'"),
              QString("S/null/365/Joana D'Arc"));
    EXPECT_EQ(valorDoAcesso("SELECT Usu_Senha = zel_cripto_senha('joana123') FROM cnc_usuario WHERE Usu_Nome_Usuario = 'JOANA_DARC'"),
              "1");

    // Taken: refused before any write.
    s->clear();
    preencherNovo(" joana_darc ");
    type(w, "txtSenha", "outra123");
    type(w, "txtConf", "outra123");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Esse nome de Usuário já foi cadastrado!");
    EXPECT_EQ(f->iModo(), 1);
}

// Read back with its links ticked; a stale change refused; a change rewriting the links; the
// delete removing user, links and history.
TEST_F(Usuarios, LocalizarAlterarExcluir) {
    QWidget& w = *f;
    EXPECT_TRUE(habilitado(w, "cmdImprime"));
    type(w, "txtLogin", "  d'ávila ");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    EXPECT_FALSE(habilitado(w, "cmdImprime"));
    EXPECT_EQ(texto(w, "txtLogin"), "D'ÁVILA");
    EXPECT_FALSE(habilitado(w, "txtLogin"));
    EXPECT_TRUE(control<QCheckBox>(w, "chkHabilita")->isChecked());
    EXPECT_EQ(texto(w, "txtSenha"), QString("davila12").leftJustified(12));
    EXPECT_EQ(texto(w, "txtNomeCompleto"), "Ana D'Ávila");
    EXPECT_EQ(control<QComboBox>(w, "dcPerfil")->currentText(), "Consulta");
    int lojas = 0;
    for (int i = 0; i < f->lstLoja()->topLevelItemCount(); ++i)
        lojas += f->lstLoja()->topLevelItem(i)->checkState(0) == Qt::Checked;
    EXPECT_EQ(lojas, 1);
    f->lstAdministradora()->topLevelItem(0)->setCheckState(0, Qt::Checked);

    // Changed by another user since: refused, nothing written.
    db->exec("UPDATE cnc_usuario SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' "
             "WHERE Usu_Nome_Usuario = 'D''ÁVILA'");
    type(w, "txtCargo", "Gerente");
    for (int i = 0; i < f->lstLoja()->topLevelItemCount(); ++i)
        f->lstLoja()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação.")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(usuario("D'ÁVILA"), "1/0/1/0");
    EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'D''ÁVILA'"), "Analista");
    click(w, "cmdCancelar");

    // Read again: the change without a reset keeps the password, rewrites the links.
    s->clear();
    type(w, "txtLogin", "D'ÁVILA");
    click(w, "cmdLocalizar");
    const QString senhaAntes = valorDoAcesso("SELECT Usu_Senha FROM cnc_usuario WHERE Usu_Nome_Usuario = 'D''ÁVILA'");
    type(w, "txtCargo", "Gerente");
    f->lstAdministradora()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    for (int i = 0; i < f->lstLoja()->topLevelItemCount(); ++i)
        f->lstLoja()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(usuario("D'ÁVILA"), "1/1/0/0");
    EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'D''ÁVILA'"), "Gerente");
    EXPECT_EQ(valorDoAcesso("SELECT Usu_Senha FROM cnc_usuario WHERE Usu_Nome_Usuario = 'D''ÁVILA'"), senhaAntes);

    // Deleted with its links and history.
    s->clear();
    type(w, "txtLogin", "OPERADOR");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(usuario("OPERADOR"), "0/0/0/0");
}

// A user granted this window cannot raise his own profile: the profiles window's refusal, nothing
// written; the rest of his own record and another user's profile still change.
TEST_F(Usuarios, ProprioPerfilRecusado) {
    QWidget& w = *f;
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2410, 2, 'Zel')");
    globals::gsUsuario = "operador";   // the login as typed, in another case
    const auto perfil = [this](const QString& login) {
        return valor("SELECT Perf_Codigo_Interno_Perfil FROM cnc_usuario WHERE Usu_Nome_Usuario = " + modDralo::fnAspas(login));
    };
    type(w, "txtLogin", "OPERADOR");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    for (const char* escolhido : {"1", "3"}) {
        s->clear();
        escolher(w, "dcPerfil", escolhido);
        type(w, "txtCargo", "Chefe");
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1) << escolhido;
        EXPECT_EQ(s->last().text, "O Usuário 'operador' não pode alterar o próprio Perfil!");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(s->last().title, "Atenção!");
        EXPECT_EQ(f->iModo(), 2);
        EXPECT_EQ(perfil("OPERADOR"), "2");
        EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'OPERADOR'"), "Analista");
    }
    // His own profile kept: the change goes through.
    s->clear();
    escolher(w, "dcPerfil", "2");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'OPERADOR'"), "Chefe");

    // Another user's profile is his to change when that user holds nothing beyond his own.
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('ESTAGIARIO', NULL)");
    s->clear();
    type(w, "txtLogin", "ESTAGIARIO");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(w, "dcPerfil", "2");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(perfil("ESTAGIARIO"), "2");
}

// The profiles window refuses an ordinary user his own profile as it refuses "Admin".
TEST_F(Perfis, ProprioPerfilDeOutroUsuario) {
    QWidget& w = *f;
    globals::gsUsuario = "OPERADOR";
    const QString grants = concedidas(2, "Zel");
    localizar("2", "Zel");
    ASSERT_EQ(f->iModo(), 2);
    marcar("2410", true);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Usuário 'OPERADOR' não pode alterar o próprio Perfil!");
    EXPECT_EQ(concedidas(2, "Zel"), grants);
}

// A grant written here answers the next access check at once.
TEST_F(Perfis, ConcessaoValeNaProximaVerificacao) {
    QWidget& w = *f;
    EXPECT_FALSE(funcs::FC_Verifica_Acesso("OPERADOR", 2410));
    localizar("2", "Zel");
    ASSERT_EQ(f->iModo(), 2);
    marcar("2410", true);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Perfil foi alterado com sucesso!");
    EXPECT_TRUE(funcs::FC_Verifica_Acesso("OPERADOR", 2410));
}

// A click on a tab, made while typing the password's confirmation, shows that tab's page alone:
// the administrators' tick list of another page is never drawn over it nor takes a click.
TEST_F(Usuarios, AClickOnATabShowsThatPageAlone) {
    QWidget& w = *f;
    QApplication::setActiveWindow(&w);
    click(w, "cmdAdiciona");
    auto* conf = control<QLineEdit>(w, "txtConf");
    ASSERT_TRUE(conf->isEnabled());
    QTest::mouseClick(conf, Qt::LeftButton, {}, conf->rect().center());
    QTest::keyClicks(conf, "senha123");
    auto* abas = f->SSTab1();
    QTabBar* barra = abas->tabBar();
    for (int pagina : {1, 0, 1}) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
        EXPECT_EQ(abas->currentIndex(), pagina);
        for (int i = 0; i < abas->count(); ++i) EXPECT_EQ(abas->widget(i)->isVisible(), i == pagina) << pagina << " " << i;
        EXPECT_FALSE(f->lstAdministradora()->isVisible()) << pagina;
    }
}

// A user included here logs in with the password set here and is sent to choose his own: a
// password set by the administrator counts as expired.
TEST_F(Usuarios, NovoUsuarioEntraComSenhaExpirada) {
    preencherNovo("MARIA");
    control<QComboBox>(*f, "dcPerfil")->setCurrentIndex(control<QComboBox>(*f, "dcPerfil")->findText("Consulta"));
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    f.reset();
    s->clear();
    QPointer<frmLogin> login = new frmLogin;
    login->show();
    type(*login, "txtLogin", "maria");
    type(*login, "txtSenha", "joana123");
    click(*login, "cmdConfirma");
    EXPECT_EQ(s->last().text, "Senha Expirada.\r\rCrie Uma Nova Senha.");
    EXPECT_TRUE(control<QFrame>(*login, "frNovaSenha")->isVisible());
    s->clear();
    type(*login, "txtNovaSenha", "maria123");
    type(*login, "txtConfNovaSenha", "maria123");
    click(*login, "cmdConfirmaNovaSenha");
    EXPECT_EQ(s->texts(), QStringList{"Senha Alterada com Sucesso."});
    delete login.data();
}

// The own profile typed another way is still his own: refused whether found or included over,
// its grants untouched.
TEST_F(Perfis, ProprioPerfilComOCodigoDigitadoDeOutraForma) {
    QWidget& w = *f;
    globals::gsUsuario = "OPERADOR";
    const QString grants = concedidas(2, "Zel");
    const QString recusa = "O Usuário 'OPERADOR' não pode alterar o próprio Perfil!";
    for (const QString& codigo : {QString("02"), QString("+2"), QString(" 002 ")}) {
        SCOPED_TRACE(codigo.toStdString());
        s->clear();
        click(w, "cmdAdiciona");
        type(w, "txtCodInt", codigo);
        type(w, "txtSistema", "Zel");
        type(w, "txtDescricao", "Tomado");
        marcar("2410", true);
        s->answer(ui::vbYes);
        click(w, "cmdSalvar");
        EXPECT_EQ(s->last().text, recusa);
        EXPECT_EQ(f->iModo(), 0);

        s->clear();
        localizar(codigo, "Zel");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        marcar("2410", true);
        click(w, "cmdSalvar");
        EXPECT_EQ(s->last().text, recusa);
        EXPECT_EQ(f->iModo(), 0);
    }
    EXPECT_EQ(concedidas(2, "Zel"), grants);
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 2"), "Operadores");
}

// A user other than "Admin" grants only what his own profile holds in that system; what the
// profile already had stays; refused, nothing is written.
TEST_F(Perfis, NinguemConcedeMaisDoQueTem) {
    QWidget& w = *f;
    db->exec("INSERT INTO crm_perfil (Codigo, Descricao) VALUES (7, 'Auditores');"
             "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2130, 7, 'Zel'), (4600, 7, 'Zel')");
    globals::gsUsuario = "OPERADOR";   // profile 2: not the security windows in Zel, nothing in ZelHml
    struct Caso {
        const char* codigo;
        const char* sistema;
        const char* opcao;
        bool recusa;
    };
    const Caso casos[] = {
        {"9", "Zel", "2410", true},      // the users window: not his
        {"9", "Zel", "2420", true},      // the profiles window itself
        {"9", "ZelHml", "4600", true},   // his in Zel only
        {"9", "Zel", "4600", false},
        {"7", "Zel", "2430", true},      // over an existing profile, a new option not his
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.sistema + " " + c.opcao);
        const QString antes = concedidas(QString(c.codigo).toInt(), c.sistema);
        s->clear();
        click(w, "cmdAdiciona");
        type(w, "txtCodInt", c.codigo);
        type(w, "txtSistema", c.sistema);
        // Each profile keeps its own name: a name is one profile's.
        type(w, "txtDescricao", QString(c.codigo) == "9" ? "Novo" : "Auditores");
        marcar(c.opcao, true);
        s->answer(ui::vbYes);
        click(w, "cmdSalvar");
        if (c.recusa) {
            EXPECT_EQ(s->last().text, QString("O Usuário 'OPERADOR' não pode conceder Opções de Menu que o seu próprio Perfil "
                                              "não possui no Sistema '%1': %2!").arg(c.sistema, c.opcao));
            EXPECT_EQ(s->last().icon, ui::vbExclamation);
            EXPECT_EQ(f->iModo(), 1);
            EXPECT_EQ(concedidas(QString(c.codigo).toInt(), c.sistema), antes);
            click(w, "cmdCancelar");
        } else {
            EXPECT_EQ(s->last().text, "O Perfil foi incluido com sucesso!");
            EXPECT_EQ(concedidas(9, c.sistema), c.opcao);
        }
    }
    EXPECT_EQ(valor("SELECT count(*) FROM crm_perfil WHERE Codigo = 9 AND Descricao = 'Novo'"), "1");

    // A profile within his own he changes with what he holds; one option more beyond it is refused.
    s->clear();
    localizar("7", "Zel");
    ASSERT_EQ(f->iModo(), 2);
    type(w, "txtDescricao", "Auditoria");
    marcar("2140", true);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Perfil foi alterado com sucesso!");
    EXPECT_EQ(concedidas(7, "Zel"), "2130,2140,4600");
    s->clear();
    localizar("7", "Zel");
    marcar("2420", true);
    click(w, "cmdSalvar");
    EXPECT_TRUE(s->last().text.startsWith("O Usuário 'OPERADOR' não pode conceder")) << s->last().text.toStdString();
    EXPECT_EQ(concedidas(7, "Zel"), "2130,2140,4600");
}

namespace {

// A user other than "Admin" at the users window.
class UsuariosSemSerAdmin : public Usuarios {
protected:
    void SetUp() override {
        Usuarios::SetUp();
        // OPERADOR granted this window; a profile of some of his own grants in Zel, nothing elsewhere.
        db->exec("INSERT INTO crm_perfil (Codigo, Descricao) VALUES (9, 'Conferentes');"
                 "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2410, 2, 'Zel'), "
                 "(4600, 9, 'Zel'), (4300, 9, 'Zel') ON CONFLICT DO NOTHING");
        globals::gsUsuario = "OPERADOR";
        f->sbRecarregaPerfis();
    }
    // Ticks the items of a list whose codes are given; the rest unticked.
    static void marcarSo(QTreeWidget* l, const QStringList& codigos) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            l->topLevelItem(i)->setCheckState(0, codigos.contains(l->topLevelItem(i)->text(1).trimmed()) ? Qt::Checked : Qt::Unchecked);
    }
    QStringList deOperador(const char* tabela, const char* coluna) {
        return valor(QString("SELECT string_agg(%2::text, ',' ORDER BY %2) FROM %1 WHERE Usu_Nome_Usuario = 'OPERADOR'")
                         .arg(tabela, coluna)).split(',');
    }
};

}  // namespace

// No one gives more than he holds: a profile beyond his own in any system (the administrators',
// or the inquiry profile that reaches ZelHml), an administrator or top store he does not see;
// refused with the window's sentence, nothing written. What he holds he gives.
TEST_F(UsuariosSemSerAdmin, NinguemDaMaisDoQueTem) {
    QWidget& w = *f;
    const QStringList admins = deOperador("cnc_usuario_admin", "Adm_Codigo_Admin");
    const QStringList lojas = deOperador("cnc_usuario_loja", "Loj_Numero_Loja");
    const QString outraAdmin = valor("SELECT min(Adm_Codigo_Admin) FROM cnc_administradora WHERE Adm_Codigo_Admin NOT IN "
                                     "(SELECT Adm_Codigo_Admin FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR')");
    const QString outraLoja = valor("SELECT min(Loj_Numero_Loja) FROM cnc_loja WHERE Loj_Numero_Loja_Sup IS NULL AND Loj_Numero_Loja "
                                    "NOT IN (SELECT Loj_Numero_Loja FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR')");
    const QString recusaPerfil = "O Usuário 'OPERADOR' não pode conceder um Perfil com Opções de Menu que o seu próprio Perfil não possui!";
    const QString recusaAcesso = "O Usuário 'OPERADOR' só pode conceder acesso às Administradoras e Lojas que ele próprio acessa!";
    struct Caso {
        const char* nome;
        const char* perfil;
        QStringList admins, lojas;
        QString recusa;
    };
    const Caso casos[] = {
        {"administradores", "1", admins, lojas, recusaPerfil},
        {"consulta, que alcança ZelHml", "3", admins, lojas, recusaPerfil},
        {"uma administradora que ele não vê", "9", admins + QStringList{outraAdmin}, lojas, recusaAcesso},
        {"uma loja que ele não vê", "9", admins, QStringList{outraLoja}, recusaAcesso},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        preencherNovo("NOVATO");
        escolher(w, "dcPerfil", c.perfil);
        marcarSo(f->lstAdministradora(), c.admins);
        marcarSo(f->lstLoja(), c.lojas);
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
        EXPECT_EQ(s->last().text, c.recusa);
        EXPECT_EQ(s->last().title, "Atenção!");
        EXPECT_EQ(f->iModo(), 1);
        EXPECT_EQ(usuario("NOVATO"), "0/0/0/0");
        click(w, "cmdCancelar");
    }
    // What he holds he gives.
    s->clear();
    preencherNovo("NOVATO");
    escolher(w, "dcPerfil", "9");
    marcarSo(f->lstAdministradora(), admins);
    marcarSo(f->lstLoja(), lojas);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(usuario("NOVATO"), QString("1/%1/%2/1").arg(admins.size()).arg(lojas.size()));

    // Another user's row: not made an administrator, nor given a new password under that profile.
    s->clear();
    type(w, "txtLogin", "NOVATO");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(w, "dcPerfil", "1");
    control<QCheckBox>(w, "chkSenha")->setChecked(true);
    type(w, "txtSenha", "tomada12");
    type(w, "txtConf", "tomada12");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, recusaPerfil);
    EXPECT_EQ(valor("SELECT Perf_Codigo_Interno_Perfil FROM cnc_usuario WHERE Usu_Nome_Usuario = 'NOVATO'"), "9");
    click(w, "cmdCancelar");

    // His own row: every administrator ticked is refused; his links stay as they were.
    s->clear();
    type(w, "txtLogin", "OPERADOR");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    for (int i = 0; i < f->lstAdministradora()->topLevelItemCount(); ++i)
        f->lstAdministradora()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, recusaAcesso);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 2);
    EXPECT_EQ(deOperador("cnc_usuario_admin", "Adm_Codigo_Admin"), admins);
}

// What decides a save is what the base holds at its write: a grant of the window taken away
// after the window opened refuses the change and the delete, nothing written. Granted, his
// change removes only the link he unticked and keeps the other.
TEST_F(UsuariosSemSerAdmin, AJanelaRetiradaNaoGrava) {
    QWidget& w = *f;
    const QStringList admins = deOperador("cnc_usuario_admin", "Adm_Codigo_Admin");
    ASSERT_GE(admins.size(), 2);
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil, Usu_Cargo) VALUES ('NOVATO', 9, 'Caixa');"
             "INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('NOVATO', '" + admins[0] +
             "'), ('NOVATO', '" + admins[1] + "')");
    const auto ligadas = [this] {
        return valor("SELECT string_agg(Adm_Codigo_Admin, ',' ORDER BY 1) FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'NOVATO'");
    };
    const QString ambas = admins[0] + ',' + admins[1];
    type(w, "txtLogin", "NOVATO");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    type(w, "txtCargo", "Chefe");
    marcarSo(f->lstAdministradora(), {admins[1]});
    db->exec("DELETE FROM crm_opcao_menu_perfil WHERE Cod_Opcao_Menu = 2410 AND Codigo_Perfil = 2");
    const QString recusa = "O Usuário 'OPERADOR' não tem mais acesso a \"Cadastro de Usuários\". ";
    s->clear();
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(s->last().text, recusa + "Nada foi gravado.");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'NOVATO'"), "Caixa");
    EXPECT_EQ(ligadas(), ambas);

    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2410, 2, 'Zel')");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'NOVATO'"), "Chefe");
    EXPECT_EQ(ligadas(), admins[1]);

    type(w, "txtLogin", "NOVATO");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    db->exec("DELETE FROM crm_opcao_menu_perfil WHERE Cod_Opcao_Menu = 2410 AND Codigo_Perfil = 2");
    s->clear();
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, recusa + "Nada foi excluído.");
    EXPECT_EQ(usuario("NOVATO").left(1), "1");
    EXPECT_EQ(ligadas(), admins[1]);
}

// "Admin" keeps every right: he gives the administrators' profile and any administrator.
TEST_F(Usuarios, AdminDaQualquerPerfil) {
    QWidget& w = *f;
    preencherNovo("CHEFE");
    escolher(w, "dcPerfil", "1");
    for (int i = 0; i < f->lstAdministradora()->topLevelItemCount(); ++i)
        f->lstAdministradora()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi incluido com sucesso!");
    EXPECT_EQ(valor("SELECT Perf_Codigo_Interno_Perfil FROM cnc_usuario WHERE Usu_Nome_Usuario = 'CHEFE'"), "1");
}

// The server's message may repeat the encoded password, which decodes by subtraction: the error
// box masks it as the log file does.
TEST_F(Usuarios, CaixaDeErroSemASenhaCifrada) {
    db->exec("CREATE FUNCTION recusa_senha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "RAISE EXCEPTION 'senha recusada: [%]', NEW.Usu_Senha; END $$");
    db->exec("CREATE TRIGGER recusa BEFORE INSERT ON cnc_usuario_senhas FOR EACH ROW EXECUTE FUNCTION recusa_senha()");
    preencherNovo("MARIA");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    const QString cifrada = funcs::FC_Cripto_Senha("joana123", 12, true);
    EXPECT_TRUE(s->last().text.contains("senha recusada: [***]")) << s->last().text.toStdString();
    EXPECT_FALSE(s->last().text.contains(cifrada.trimmed())) << s->last().text.toStdString();
    EXPECT_EQ(usuario("MARIA"), "0/0/0/0");
}

namespace {

// OPERADOR holding the users and profiles windows in Zel, as an administrator might grant them:
// the holder of the windows tries to go beyond what he holds.
class ContaAlheia : public UsuariosSemSerAdmin {
protected:
    void SetUp() override {
        UsuariosSemSerAdmin::SetUp();
        db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES "
                 "(2400, 2, 'Zel'), (2420, 2, 'Zel')");
    }
    QString linhaDe(const QString& login) {
        return valorDoAcesso("SELECT coalesce(Perf_Codigo_Interno_Perfil::text, '-') || '/' || Usu_Habilitado || '/' || Usu_Senha || '/' || "
                     "coalesce(Usu_Cargo, '') FROM cnc_usuario WHERE Usu_Nome_Usuario = " + modDralo::fnAspas(login));
    }
    void localizarUsuario(const QString& login) {
        type(*f, "txtLogin", login);
        click(*f, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    }
    // The attempts at a found user: Salvar with the profile lowered, a new password and the user
    // disabled; then Excluir answered Yes.
    void alterarEExcluir(const QString& login) {
        localizarUsuario(login);
        escolher(*f, "dcPerfil", "2");
        control<QCheckBox>(*f, "chkHabilita")->setChecked(false);
        control<QCheckBox>(*f, "chkSenha")->setChecked(true);
        type(*f, "txtSenha", "hack1234");
        type(*f, "txtConf", "hack1234");
        type(*f, "txtCargo", "Tomado");
        click(*f, "cmdSalvar");
    }
};

}  // namespace

// The holder of the users window takes no account beyond his own: not Admin's (his password
// reset after his profile is lowered, disabled, deleted), not one holding another system, other
// administrators or stores; a user within his own he changes and deletes. Refused with the
// window's sentences; nothing is written.
TEST_F(ContaAlheia, NinguemAgeSobreQuemTemMais) {
    QWidget& w = *f;
    struct Caso {
        const char* login;
        const char* alterar;
        const char* excluir;
    };
    const Caso casos[] = {
        {"Admin", "Somente o próprio Usuário 'Admin' pode alterar o seu cadastro!", "O Usuário 'Admin' não pode ser excluído!"},
        {"CONSULTA", "O Usuário 'OPERADOR' não pode alterar o Usuário 'CONSULTA', que tem acesso que ele próprio não possui!",
         "O Usuário 'OPERADOR' não pode excluir o Usuário 'CONSULTA', que tem acesso que ele próprio não possui!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login);
        const QString antes = linhaDe(c.login);
        const QString usuarioAntes = usuario(c.login);
        s->clear();
        alterarEExcluir(c.login);
        ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
        EXPECT_EQ(s->last().text, c.alterar);
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(s->last().title, "Atenção!");
        EXPECT_EQ(f->iModo(), 2);
        s->clear();
        s->answer(ui::vbYes);
        click(w, "cmdExcluir");
        ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
        EXPECT_EQ(s->last().text, c.excluir);
        EXPECT_EQ(linhaDe(c.login), antes);
        EXPECT_EQ(usuario(c.login), usuarioAntes);
        click(w, "cmdCancelar");
    }
    EXPECT_EQ(valorDoAcesso("SELECT Usu_Senha = zel_cripto_senha('admin123') FROM cnc_usuario WHERE Usu_Nome_Usuario = 'Admin'"), "1");

    // One holding the administrators' profile is still not Admin.
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('CHEFE', 1)");
    globals::gsUsuario = "CHEFE";
    s->clear();
    alterarEExcluir("Admin");
    EXPECT_EQ(s->last().text, "Somente o próprio Usuário 'Admin' pode alterar o seu cadastro!");
    click(w, "cmdCancelar");

    // Within his own: changed, then deleted.
    globals::gsUsuario = "OPERADOR";
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('ESTAGIARIO', 9)");
    s->clear();
    alterarEExcluir("ESTAGIARIO");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valorDoAcesso("SELECT Perf_Codigo_Interno_Perfil || '/' || Usu_Habilitado || '/' || (Usu_Senha = zel_cripto_senha('hack1234')) "
                    "|| '/' || Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'ESTAGIARIO'"),
              "2/N/true/Tomado");
    s->clear();
    localizarUsuario("ESTAGIARIO");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(usuario("ESTAGIARIO"), "0/0/0/0");
}

// Admin himself changes his own row, but no one deletes it.
TEST_F(Usuarios, AdminMudaOSeuMasNaoSeExclui) {
    QWidget& w = *f;
    type(w, "txtLogin", "admin");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    type(w, "txtCargo", "Diretor");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor("SELECT Usu_Cargo FROM cnc_usuario WHERE Usu_Nome_Usuario = 'Admin'"), "Diretor");
    s->clear();
    type(w, "txtLogin", "Admin");
    click(w, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Usuário 'Admin' não pode ser excluído!");
    EXPECT_EQ(usuario("Admin"), "1/0/0/0");
}

// No one creates a user whose name is "Admin" ignoring case and blanks, even where the row of
// Admin is gone: that name passes every access check.
TEST_F(ContaAlheia, NomeDeAdminReservado) {
    db->exec("DELETE FROM cnc_usuario WHERE Usu_Nome_Usuario = 'Admin'");
    for (const char* usuarioAtual : {"OPERADOR", "Admin"})
        for (const QString nome : {"admin", " ADMIN ", "Ad min"}) {
            SCOPED_TRACE(std::string(usuarioAtual) + " [" + nome.toStdString() + "]");
            globals::gsUsuario = usuarioAtual;
            s->clear();
            preencherNovo(nome);
            escolher(*f, "dcPerfil", "9");
            click(*f, "cmdSalvar");
            ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
            EXPECT_EQ(s->last().text, "O nome de Usuário '" + nome.trimmed() + "' é reservado ao Usuário 'Admin'!");
            EXPECT_EQ(f->iModo(), 1);
            EXPECT_EQ(valor("SELECT count(*) FROM cnc_usuario WHERE upper(replace(Usu_Nome_Usuario, ' ', '')) = 'ADMIN'"), "0");
            click(*f, "cmdCancelar");
        }
}

// The profile given is read whatever its code: a ten-digit profile holding every option is
// refused as the administrators' is; a code the check cannot read, or a profile it cannot find,
// is refused too.
TEST_F(ContaAlheia, PerfilDadoLidoOuRecusado) {
    QWidget& w = *f;
    db->exec("INSERT INTO crm_perfil (Codigo, Descricao) VALUES (1000000000, 'Todas');"
             "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) "
             "SELECT Cod_Opcao_Menu, 1000000000, 'Zel' FROM opcao_menu");
    f->sbRecarregaPerfis();
    const QString recusaPerfil = "O Usuário 'OPERADOR' não pode conceder um Perfil com Opções de Menu que o seu próprio Perfil não possui!";
    const struct {
        const char* codigo;
        QString recusa;
    } casos[] = {
        {"1000000000", recusaPerfil},
        {"12a", "Não foi possível conferir o acesso do Usuário 'OPERADOR' ao Perfil '12a'. Operação cancelada."},
        {"99999999999", "Não foi possível conferir o acesso do Usuário 'OPERADOR' ao Perfil '99999999999'. Operação cancelada."},
        {"77", "Não foi possível conferir o acesso do Usuário 'OPERADOR' ao Perfil '77'. Operação cancelada."},
    };
    auto* perfis = control<QComboBox>(w, "dcPerfil");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        s->clear();
        preencherNovo("NOVATO");
        marcarSo(f->lstAdministradora(), {});
        marcarSo(f->lstLoja(), {});
        if (perfis->findData(c.codigo, Qt::UserRole) < 0) perfis->addItem("Ilegível", QString(c.codigo));
        escolher(w, "dcPerfil", c.codigo);
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
        EXPECT_EQ(s->last().text, c.recusa);
        EXPECT_EQ(usuario("NOVATO"), "0/0/0/0");
        click(w, "cmdCancelar");
    }
}

// What the check cannot read it refuses: the other user's profile not found, his own not
// found, a read of the links that fails; nothing is written.
TEST_F(ContaAlheia, DireitosIlegiveisRecusam) {
    QWidget& w = *f;
    db->exec("ALTER TABLE cnc_usuario DROP CONSTRAINT cnc_usuario_perf_codigo_interno_perfil_fkey");
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('ESTAGIARIO', 9)");
    const QString recusa = "Não foi possível conferir o acesso do Usuário 'OPERADOR' ao Usuário 'ESTAGIARIO'. Operação cancelada.";
    const struct {
        const char* nome;
        const char* preparo;
        const char* desfaz;
    } casos[] = {
        {"o perfil dele não existe", "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 77 WHERE Usu_Nome_Usuario = 'ESTAGIARIO'",
         "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 9 WHERE Usu_Nome_Usuario = 'ESTAGIARIO'"},
        {"o meu perfil não existe", "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 77 WHERE Usu_Nome_Usuario = 'OPERADOR'",
         "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 2 WHERE Usu_Nome_Usuario = 'OPERADOR'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        localizarUsuario("ESTAGIARIO");
        db->exec(c.preparo);
        type(w, "txtCargo", "Tomado");
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, recusa);
        s->clear();
        s->answer(ui::vbYes);
        click(w, "cmdExcluir");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, recusa);
        EXPECT_EQ(usuario("ESTAGIARIO"), "1/0/0/0");
        EXPECT_EQ(valor("SELECT coalesce(Usu_Cargo, '') FROM cnc_usuario WHERE Usu_Nome_Usuario = 'ESTAGIARIO'"), "");
        db->exec(c.desfaz);
        click(w, "cmdCancelar");
    }
    // The read of the links fails: the error box, nothing written.
    s->clear();
    localizarUsuario("ESTAGIARIO");
    db->exec("ALTER FUNCTION CNC_CONS_USU_LOJA RENAME TO sem_leitura");
    type(w, "txtCargo", "Tomado");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação.")) << s->last().text.toStdString();
    EXPECT_EQ(valor("SELECT coalesce(Usu_Cargo, '') FROM cnc_usuario WHERE Usu_Nome_Usuario = 'ESTAGIARIO'"), "");
}

// The holder of the profiles window changes or deletes no profile beyond his own: not the
// administrators', not the inquiry profile that reaches another system; nor one the check
// cannot find. A profile within his own he deletes.
TEST_F(Perfis, NinguemAgeSobrePerfilComMais) {
    QWidget& w = *f;
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2400, 2, 'Zel'), (2420, 2, 'Zel');"
             "INSERT INTO crm_perfil (Codigo, Descricao) VALUES (7, 'Auditores');"
             "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (4600, 7, 'Zel')");
    globals::gsUsuario = "OPERADOR";
    const QString todas = valor("SELECT count(*) FROM crm_opcao_menu_perfil");
    for (const char* codigo : {"1", "3"}) {
        SCOPED_TRACE(codigo);
        s->clear();
        localizar(codigo, "Zel");
        ASSERT_EQ(f->iModo(), 2);
        type(w, "txtDescricao", "Tomado");
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, QString("O Usuário 'OPERADOR' não pode alterar o Perfil '%1', que tem Opções de Menu que o seu "
                                          "próprio Perfil não possui!").arg(codigo));
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(f->iModo(), 2);
        s->clear();
        s->answer(ui::vbYes);
        click(w, "cmdExcluir");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, QString("O Usuário 'OPERADOR' não pode excluir o Perfil '%1', que tem Opções de Menu que o seu "
                                          "próprio Perfil não possui!").arg(codigo));
        click(w, "cmdCancelar");
    }
    EXPECT_EQ(valor("SELECT count(*) FROM crm_opcao_menu_perfil"), todas);
    EXPECT_EQ(valor("SELECT string_agg(Descricao, ',' ORDER BY Codigo) FROM crm_perfil WHERE Codigo IN (1, 3)"),
              "Administradores,Consulta");

    // Gone since Localizar: not found, refused.
    s->clear();
    localizar("7", "Zel");
    db->exec("DELETE FROM crm_opcao_menu_perfil WHERE Codigo_Perfil = 7; DELETE FROM crm_perfil WHERE Codigo = 7");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Não foi possível conferir o acesso do Usuário 'OPERADOR' ao Perfil '7'. Operação cancelada.");
    EXPECT_EQ(valor("SELECT count(*) FROM crm_perfil WHERE Codigo = 7"), "0");
    click(w, "cmdCancelar");

    // Within his own: deleted.
    db->exec("INSERT INTO crm_perfil (Codigo, Descricao) VALUES (8, 'Leitores');"
             "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (4600, 8, 'Zel')");
    s->clear();
    localizar("8", "Zel");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->last().text, "O Perfil foi excluido com sucesso!");
    EXPECT_EQ(valor("SELECT count(*) FROM crm_perfil WHERE Codigo = 8"), "0");
}

namespace {

// Real input: a click on a tick box's indicator, a box's text replaced by keys, a paste.
void clicarMarca(QWidget& w, const char* nome) {
    auto* c = control<QCheckBox>(w, nome);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
}
void digitar(QWidget& w, const char* nome, const QString& texto) {
    auto* t = control<QLineEdit>(w, nome);
    t->setFocus();
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_Delete);
    QTest::keyClicks(t, texto);
}
void colar(QWidget& w, const char* nome, const QString& texto) {
    auto* t = control<QLineEdit>(w, nome);
    QGuiApplication::clipboard()->setText(texto);
    t->setFocus();
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

// A password changes only through "Redefinir a Senha": typed into the boxes and unticked again,
// the save writes the stored password back, with no history row and no forced change. Ticked,
// the policy refuses a weak one; a good one is stored with its history row and counts as
// expired at the next login.
TEST_F(ContaAlheia, PortasSenhaSoPelaRedefinicao) {
    QWidget& w = *f;
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Data_Ativacao, Perf_Codigo_Interno_Perfil) "
             "VALUES ('ESTAGIARIO', zel_cripto_senha('esta1234'), zel_hoje() - 3, 9)");
    const auto estado = [&] {
        return valorDoAcesso("SELECT (Usu_Senha = zel_cripto_senha('esta1234'))::text || '/' || (Usu_Senha = zel_cripto_senha('nova1234'))::text "
                             "|| '/' || (zel_hoje() - Usu_Data_Ativacao) || '/' || (SELECT count(*) FROM cnc_usuario_senhas s "
                             "WHERE s.Usu_Nome_Usuario = 'ESTAGIARIO') FROM cnc_usuario WHERE Usu_Nome_Usuario = 'ESTAGIARIO'");
    };
    localizarUsuario("ESTAGIARIO");
    clicarMarca(w, "chkSenha");
    ASSERT_TRUE(control<QLineEdit>(w, "txtSenha")->isEnabled());
    digitar(w, "txtSenha", "x");
    digitar(w, "txtConf", "x");
    clicarMarca(w, "chkSenha");
    ASSERT_FALSE(control<QCheckBox>(w, "chkSenha")->isChecked());
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(estado(), "true/false/3/0");

    localizarUsuario("ESTAGIARIO");
    clicarMarca(w, "chkSenha");
    digitar(w, "txtSenha", "x");
    digitar(w, "txtConf", "x");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Senha Inválida.\rA senha deve conter letras e números."});
    EXPECT_EQ(estado(), "true/false/3/0");
    digitar(w, "txtSenha", "nova1234");
    digitar(w, "txtConf", "nova1234");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(estado(), "false/true/365/1");
}

// A save without the reset meets Admin's reset of that same user, made in another session that
// commits while the save is under way: the reset stands (the save is refused as a change made by
// another user), never the password the save read before it.
TEST_F(ContaAlheia, PortasSenhaRedefinidaPorOutroAoMesmoTempo) {
    QWidget& w = *f;
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha, Usu_Data_Ativacao, Perf_Codigo_Interno_Perfil, Data_Hora_Altr) "
             "VALUES ('ESTAGIARIO', zel_cripto_senha('esta1234'), zel_hoje() - 3, 9, zel_agora() - interval '1 day')");
    localizarUsuario("ESTAGIARIO");
    digitar(w, "txtCargo", "Auxiliar");

    // Admin's reset, begun and not yet committed.
    OutraSessao outro(db->connectionString("zel_acesso"));
    outro.execute("SELECT SP_CNC_USUARIO_SENHAS_INC('ESTAGIARIO', zel_cripto_senha('nova1234'))");
    outro.execute("SELECT CNC_ATU_USUARIO(NULL, NULL, NULL, zel_cripto_senha('nova1234'), 0, 'ESTAGIARIO')");
    // Committed once the window's save waits for the row.
    outro.confirmarQuandoEsperarem();
    s->clear();
    click(w, "cmdSalvar");
    outro.aguardar();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar."))
        << s->last().text.toStdString();
    EXPECT_EQ(linhaDe("ESTAGIARIO"), valorDoAcesso("SELECT '9/S/' || zel_cripto_senha('nova1234') || '/'"));
}

// Names that read as "Admin", pasted as a hostile user would, are refused with the reserved
// name's sentence; a name with an invisible character or a blank other than the plain space is
// refused too. A name of another reading is created.
TEST_F(ContaAlheia, PortasNomesQueSeLeemAdmin) {
    QWidget& w = *f;
    const QString reservado = "é reservado ao Usuário 'Admin'!";
    const QString invisivel = "O nome de Usuário não pode conter caracteres invisíveis, de controle ou espaços especiais!";
    const struct {
        QString nome;
        QString recusa;
    } casos[] = {
        {QString("Ad") + QChar(0x00A0) + "min", reservado},
        {QString("Ad") + QChar(0x200B) + "min", reservado},
        {QString::fromUtf8("Ａｄｍｉｎ"), reservado},
        {QString::fromUtf8("Ádmin"), reservado},
        {QString::fromUtf8("ADMİN"), reservado},
        {QString::fromUtf8("Аdmin"), reservado},   // a Cyrillic capital A
        {"Adrnin", reservado},
        {QString("Jo") + QChar(0x200D) + "ana", invisivel},
        {QString("Ana") + QChar(0x00A0) + "Lima", invisivel},
        {QString("Ana") + QChar(0x0009) + "Lima", invisivel},
    };
    const QString contagem = "SELECT count(*) FROM cnc_usuario";
    const QString antes = valor(contagem);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        s->clear();
        preencherNovo("X");
        colar(w, "txtLogin", c.nome);
        ASSERT_EQ(control<QLineEdit>(w, "txtLogin")->text(), c.nome);
        escolher(w, "dcPerfil", "9");
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->last().text.endsWith(c.recusa)) << s->last().text.toStdString();
        EXPECT_EQ(s->last().title, "Atenção!");
        EXPECT_EQ(f->iModo(), 1);
        click(w, "cmdCancelar");
    }
    EXPECT_EQ(valor(contagem), antes);
    s->clear();
    preencherNovo("X");
    colar(w, "txtLogin", "ADILA");
    escolher(w, "dcPerfil", "9");
    marcarSo(f->lstAdministradora(), {});
    marcarSo(f->lstLoja(), {});
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
}

// Admin locked out is enabled again, from inside the program, by a user whose profile holds every
// grant there is, whatever administrators and stores he is linked to, so that an administrator or
// a store added later takes the way back from no one; only the lockout's marks change. A holder
// of the window without every grant is refused as before, nothing written.
TEST_F(ContaAlheia, PortasAdminHabilitadoDeVolta) {
    QWidget& w = *f;
    db->exec("UPDATE cnc_usuario SET Usu_Habilitado = 'N', Usu_Qtd_Acesso_Neg = 5, Usu_Data_Acesso = zel_hoje() - 400 "
             "WHERE Usu_Nome_Usuario = 'Admin'");
    // CHEFE's profile holds every grant; he is linked to one administrator and one top store, and
    // an administrator and a top store are added after him.
    db->exec("INSERT INTO crm_perfil (Codigo, Descricao) VALUES (20, 'Todas');"
             "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) "
             "SELECT DISTINCT Cod_Opcao_Menu, 20, Sistema FROM crm_opcao_menu_perfil;"
             "INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('CHEFE', 20);"
             "INSERT INTO cnc_usuario_admin VALUES ('CHEFE', '01');"
             "INSERT INTO cnc_usuario_loja VALUES ('CHEFE', 100);"
             "INSERT INTO cnc_administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('NV', 'NOVA');"
             "INSERT INTO cnc_loja (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (300, 'MATRIZ NOVA')");
    const QString linha = "SELECT Usu_Habilitado || '/' || Usu_Qtd_Acesso_Neg || '/' || (zel_hoje() - Usu_Data_Acesso) || '/' || "
                          "(Usu_Senha = zel_cripto_senha('admin123')) || '/' || Perf_Codigo_Interno_Perfil || '/' || "
                          "coalesce(Usu_Cargo, '') || '/' || (SELECT count(*) FROM cnc_usuario_admin a WHERE a.Usu_Nome_Usuario = 'Admin') "
                          "FROM cnc_usuario WHERE Usu_Nome_Usuario = 'Admin'";
    const QString bloqueado = valorDoAcesso(linha);
    globals::gsUsuario = "OPERADOR";
    s->clear();
    localizarUsuario("Admin");
    clicarMarca(w, "chkHabilita");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Somente o próprio Usuário 'Admin' pode alterar o seu cadastro!"});
    EXPECT_EQ(valorDoAcesso(linha), bloqueado);
    click(w, "cmdCancelar");

    // A grant taken from his profile while the question is open leaves Admin as he was.
    globals::gsUsuario = "CHEFE";
    s->clear();
    localizarUsuario("Admin");
    clicarMarca(w, "chkHabilita");
    s->answerWith([&](const ui::Message&) {
        db->exec("DELETE FROM crm_opcao_menu_perfil WHERE Codigo_Perfil = 20 AND Cod_Opcao_Menu = "
                 "(SELECT min(Cod_Opcao_Menu) FROM crm_opcao_menu_perfil)");
        return ui::vbYes;
    });
    click(w, "cmdSalvar");
    ASSERT_EQ(s->texts().size(), 2);
    EXPECT_EQ(s->texts().last(), "Somente o próprio Usuário 'Admin' pode alterar o seu cadastro!");
    EXPECT_EQ(valorDoAcesso(linha), bloqueado);
    click(w, "cmdCancelar");
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) "
             "SELECT DISTINCT Cod_Opcao_Menu, 20, Sistema FROM crm_opcao_menu_perfil "
             "EXCEPT SELECT Cod_Opcao_Menu, Codigo_Perfil, Sistema FROM crm_opcao_menu_perfil WHERE Codigo_Perfil = 20");

    // Holding every right at the write: Admin enabled, nothing else of the window kept.
    s->clear();
    localizarUsuario("Admin");
    clicarMarca(w, "chkHabilita");
    digitar(w, "txtCargo", "Tomado");
    escolher(w, "dcPerfil", "9");
    s->answer(ui::vbYes);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList({"O Usuário 'Admin' está desabilitado. Deseja habilitá-lo novamente? Nenhum outro dado do "
                                       "seu cadastro será alterado.",
                                       "O Usuário 'Admin' foi habilitado novamente."}));
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valorDoAcesso(linha), "S/0/0/true/1/Administrador/0");
}

// The option registry: a user other than Admin changes (renames, disables) only an option his
// own profile holds; refused, the option stays as it was.
TEST_F(OpcaoMenu, PortasSoAsOpcoesDoProprioPerfil) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2430, 2, 'Zel')");
    globals::gsUsuario = "OPERADOR";
    const struct {
        int codigo;
        QString resposta;
        QString depois;
    } casos[] = {
        {4700, "O Usuário 'OPERADOR' não pode alterar a Opção de Menu '4700', que o seu próprio Perfil não possui!", linha(4700)},
        {4600, "O Registro foi alterado com sucesso!", "Renomeada[N]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        type(w, "txtCodInt", QString::number(c.codigo));
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        clicarMarca(w, "chkIndhabilitado");
        digitar(w, "txtDescricao", "Renomeada");
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{c.resposta});
        EXPECT_TRUE(linha(c.codigo).startsWith(c.depois)) << linha(c.codigo).toStdString();
        if (f->iModo() != 0) click(w, "cmdCancelar");
    }
}

// A profile change reaches every user who holds it: a user other than Admin changes or deletes
// a profile within his grants only when he may act on each of its holders.
TEST_F(Perfis, PortasPerfilDeQuemTemMais) {
    QWidget& w = *f;
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES "
             "(2400, 2, 'Zel'), (2410, 2, 'Zel'), (2420, 2, 'Zel')");
    globals::gsUsuario = "OPERADOR";
    // Profile 4 grants less than OPERADOR holds, but RELATORIO, who holds it, sees a store he does not.
    localizar("4", "Zel");
    ASSERT_EQ(f->iModo(), 2);
    marcar("2410", true);
    type(w, "txtDescricao", "Tomado");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Usuário 'OPERADOR' não pode alterar o Perfil '4', que tem Usuários com acesso que ele "
                                      "próprio não possui!"});
    s->clear();
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"O Usuário 'OPERADOR' não pode excluir o Perfil '4', que tem Usuários com acesso que ele "
                                      "próprio não possui!"});
    EXPECT_EQ(concedidas(4, "Zel"), "1,1000,1100,4000,4600,4611,4640");
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 4"), "Relatórios");
    click(w, "cmdCancelar");

    // RELATORIO given OPERADOR's store and administrators: now within, the change goes through.
    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'RELATORIO';"
             "DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'RELATORIO';"
             "INSERT INTO cnc_usuario_loja SELECT 'RELATORIO', Loj_Numero_Loja FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR'");
    localizar("4", "Zel");
    type(w, "txtDescricao", "Relatórios do Operador");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Perfil foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Descricao FROM crm_perfil WHERE Codigo = 4"), "Relatórios do Operador");
}

// One option per window: an option added, or renamed, under the name of a window another option
// names (whatever the letter case or the blanks around it) is refused, so that no second row can
// decide that window's logging at the next login. What is saved records who wrote it, and the new
// option and the rename are in the activity log.
TEST_F(OpcaoMenu, PortasUmaOpcaoPorJanela) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    globals::gbLogAtivo = true;
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2430, 2, 'Zel'), (2410, 2, 'Zel')");
    globals::gsUsuario = "OPERADOR";
    const QString opcoes = "SELECT count(*) FROM opcao_menu";
    const QString antes = valor(opcoes);
    for (const QString& nome : {QString("frm_Cad_Users_1"), QString(" FRM_CAD_USERS_1 ")}) {
        SCOPED_TRACE(nome.toStdString());
        s->clear();
        click(w, "cmdAdiciona");
        digitar(w, "txtCodInt", "2");
        digitar(w, "txtDescricao", nome);
        clicarMarca(w, "chkGera_Log");
        ASSERT_FALSE(control<QCheckBox>(w, "chkGera_Log")->isChecked());
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"Já existe uma Opção de Menu com esse Nome!"});
        EXPECT_EQ(f->iModo(), 1);
        click(w, "cmdCancelar");
    }
    EXPECT_EQ(valor(opcoes), antes);
    mainmod::sbCarregaOpcoesMenu();
    mainmod::sbVerificaForm("frm_Cad_Users_1");
    EXPECT_EQ(globals::glOpcaoMenuAtual, 2410);

    // Renamed to another window's name: refused; to a name of its own: saved, by its author.
    globals::gsUsuario = "Admin";
    type(w, "txtCodInt", "4700");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    digitar(w, "txtDescricao", "frmrelat");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Já existe uma Opção de Menu com esse Nome!"});
    EXPECT_EQ(valor("SELECT Descr_Acesso FROM opcao_menu WHERE Cod_Opcao_Menu = 4700"), "frmLimpeza");
    digitar(w, "txtDescricao", "frmLimpezaAntiga");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Descr_Acesso || '/' || Usuario_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = 4700"),
              "frmLimpezaAntiga/Admin");

    // A new option for the window left without one.
    click(w, "cmdAdiciona");
    digitar(w, "txtCodInt", "9904");
    digitar(w, "txtDescricao", "frmLimpeza");
    clicarMarca(w, "chkGera_Log");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(valor("SELECT Descr_Acesso || '/' || Ind_Tipo_Cad || '/' || Usuario_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = 9904"),
              "frmLimpeza/ /Admin");
    EXPECT_EQ(logTextos(2430).filter("Opção de Menu"),
              QStringList({"Nome da Opção de Menu 4700 alterado de 'frmLimpeza' para 'frmLimpezaAntiga'",
                           "Opção de Menu 9904 incluída com o nome 'frmLimpeza' e Gera Log desmarcado"}));
}

// Whoever names an option decides the logging of the window it names: a user other than "Admin"
// gives an option (a new one, or his own renamed) the name of a window of the menu only when his
// own profile opens that window.
TEST_F(OpcaoMenu, PortasNomeDeJanelaSoDoProprioPerfil) {
    auto f = abrir<frm_Cad_Opcao_Menu_1>();
    QWidget& w = *f;
    // The cleanup inquiry's window left without an option; its menu option (4700) stays.
    db->exec("UPDATE opcao_menu SET Descr_Acesso = 'Limpeza antiga' WHERE Cod_Opcao_Menu = 4700;"
             "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (2430, 2, 'Zel')");
    globals::gsUsuario = "OPERADOR";
    const QString recusa = "O Usuário 'OPERADOR' não pode dar a uma Opção de Menu o nome da janela 'frmLimpeza', que o seu "
                           "próprio Perfil não abre!";
    click(w, "cmdAdiciona");
    digitar(w, "txtCodInt", "9905");
    digitar(w, "txtDescricao", "FRMLIMPEZA");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{recusa});
    EXPECT_EQ(f->iModo(), 1);
    click(w, "cmdCancelar");
    type(w, "txtCodInt", "4600");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    digitar(w, "txtDescricao", "frmLimpeza");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{recusa});
    EXPECT_EQ(valor("SELECT count(*) FROM opcao_menu WHERE upper(Descr_Acesso) = 'FRMLIMPEZA'"), "0");
    click(w, "cmdCancelar");

    // Once his profile opens it, he may.
    db->exec("INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) VALUES (4700, 2, 'Zel')");
    click(w, "cmdAdiciona");
    digitar(w, "txtCodInt", "9905");
    digitar(w, "txtDescricao", "frmLimpeza");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(valor("SELECT Usuario_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = 9905"), "OPERADOR");
}

// The base keeps one option per window and the author of every row, whatever the access-control
// login sends: a row of its own, a change of its own, or the procedures.
TEST_F(OpcaoMenu, PortasBaseGuardaUmaOpcaoPorJanela) {
    const QString inclusao = "SELECT sp_CRM_OPCAO_MENU_inc(%1, NULL, '', '%2', 'S', '', '', NULL, NULL, NULL, '', '', NULL, "
                             "NULL, '', '', ' ', 0, '', %3)";
    const struct {
        QString sql;
        QString recusa;   // a part of the refusal; empty: it goes through
    } casos[] = {
        {"INSERT INTO opcao_menu (Cod_Opcao_Menu, Descr_Acesso, Ind_Tipo_Cad) VALUES (2, 'frm_cad_users_1 ', ' ')",
         "opcao_menu_form_ix"},
        {"UPDATE opcao_menu SET Descr_Acesso = 'FRM_CAD_USERS_1' WHERE Cod_Opcao_Menu = 4600", "opcao_menu_form_ix"},
        {inclusao.arg("2", "frm_Cad_Users_1", "'OPERADOR'"), "Já existe uma opção de menu (2410) com o nome frm_Cad_Users_1"},
        {inclusao.arg("2", "frmNova", "' '"), "O usuário que inclui a opção de menu é obrigatório."},
        {inclusao.arg("2", "frmNova", "NULL"), "O usuário que inclui a opção de menu é obrigatório."},
        {"INSERT INTO opcao_menu (Cod_Opcao_Menu, Descr_Acesso, Usuario_Altr) VALUES (3, 'frmOutra', ' ')", "check"},
        {inclusao.arg("2", "frmNova", "'OPERADOR'"), {}},
        {"INSERT INTO opcao_menu (Cod_Opcao_Menu, Descr_Acesso) VALUES (3, 'frmOutra')", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString recusa = recusaDoLogin(c.sql, "zel_acesso");
        if (c.recusa.isEmpty()) EXPECT_EQ(recusa, "");
        else EXPECT_TRUE(recusa.contains(c.recusa, Qt::CaseInsensitive)) << recusa.toStdString();
    }
    EXPECT_EQ(valor("SELECT string_agg(Cod_Opcao_Menu || '/' || Descr_Acesso || '/' || Usuario_Altr, ',' ORDER BY Cod_Opcao_Menu) "
                    "FROM opcao_menu WHERE Cod_Opcao_Menu IN (2, 3, 2410, 4600)"),
              "2/frmNova/OPERADOR,3/frmOutra/zel_acesso,2410/frm_Cad_Users_1/" +
                  valor("SELECT Usuario_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = 2410") + ",4600/frmRelat/" +
                  valor("SELECT Usuario_Altr FROM opcao_menu WHERE Cod_Opcao_Menu = 4600"));
}

// A new user's name that reads as another user's (a letter of another script, a digit for a
// letter, a blank, case and accents) is refused with the name it reads as; a name a command
// line would split or take as an option is refused too, also by the base. A login name of
// letters, digits and '.', '_', '-' is created.
TEST_F(ContaAlheia, PortasNomesQueSeLeemComoOutroUsuario) {
    QWidget& w = *f;
    const QString caracteres = "O nome de Usuário só pode ter letras sem acento, algarismos e os sinais '.', '_' e '-', e deve "
                               "começar por uma letra ou um algarismo!";
    const auto confunde = [](const QString& nome, const QString& outro) {
        return "O nome de Usuário '" + nome + "' se confunde com o do Usuário '" + outro + "'!";
    };
    const struct {
        QString nome;
        QString recusa;
    } casos[] = {
        {QString::fromUtf8("ОPERADOR"), confunde(QString::fromUtf8("ОPERADOR"), "OPERADOR")},   // a Cyrillic capital O
        {QString::fromUtf8("CОNSULTA"), confunde(QString::fromUtf8("CОNSULTA"), "CONSULTA")},
        {"0PERADOR", confunde("0PERADOR", "OPERADOR")},
        {"RELATOR1O", confunde("RELATOR1O", "RELATORIO")},
        // A small l reads as a capital I in the lists, which show names in capitals.
        {"RELATORlO", confunde("RELATORlO", "RELATORIO")},
        {"ADMlN", "O nome de Usuário 'ADMlN' é reservado ao Usuário 'Admin'!"},
        {"Adm1n", "O nome de Usuário 'Adm1n' é reservado ao Usuário 'Admin'!"},
        {"consulta", "Esse nome de Usuário já foi cadastrado!"},
        {"OPER ADOR", confunde("OPER ADOR", "OPERADOR")},
        {"D'AVILA", confunde("D'AVILA", QString::fromUtf8("D'ÁVILA"))},
        {"Z -l 201 -m 03", caracteres},
        {"-uAdmin", caracteres},
        {"JOÃO", caracteres},
        {"ANA;LIMA", caracteres},
        {"ANA\"LIMA", caracteres},
    };
    const QString contagem = "SELECT count(*) FROM cnc_usuario";
    const QString antes = valor(contagem);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        s->clear();
        preencherNovo("X");
        colar(w, "txtLogin", c.nome);
        ASSERT_EQ(control<QLineEdit>(w, "txtLogin")->text(), c.nome);
        escolher(w, "dcPerfil", "9");
        marcarSo(f->lstAdministradora(), {});
        marcarSo(f->lstLoja(), {});
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{c.recusa});
        EXPECT_EQ(f->iModo(), 1);
        click(w, "cmdCancelar");
    }
    EXPECT_EQ(valor(contagem), antes);
    EXPECT_TRUE(recusaDoLogin("SELECT SP_CNC_USUARIO_INC('Z -l 201 -m 03', '', 'x', '', '', '', '', '', NULL, 'OPERADOR', 'S')",
                              "zel_acesso")
                    .contains("não é um nome de login válido"));
    EXPECT_EQ(valor(contagem), antes);

    s->clear();
    preencherNovo("X");
    digitar(w, "txtLogin", "ANA.LIMA_2-B");
    escolher(w, "dcPerfil", "9");
    marcarSo(f->lstAdministradora(), {});
    marcarSo(f->lstLoja(), {});
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_usuario WHERE Usu_Nome_Usuario = 'ANA.LIMA_2-B'"), "1");
}
