// The five registries run on the stand-in through their named controls: find, include,
// change, a stale change refused by the procedure, delete; one row of the table per registry.
#include "support/ChaveDosTestes.h"
#include "Registros.h"
#include "shell/MenuTable.h"
#include "support/JanelaPrincipal.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

struct Cenario {
    const char* nome;
    std::function<std::unique_ptr<RegistryMaintenance>(Registros&)> abrir;
    QString chave, campo;              // key box and the field that is changed
    QString colunaLista, valorLista;   // the row picked in the list
    QString chaveLida, campoLido;      // what the read shows afterwards
    QString naoEncontrado, tituloNaoEncontrado;
    std::function<void(QWidget&)> duplicado;
    QString msgDuplicado, focoDuplicado;
    std::function<void(QWidget&)> novo;
    QString chaveNova;                 // typed to find the new record
    QString msgIncluido, tituloIncluido;
    QString lerCampo;                  // SQL: the field of the new record
    QString envelhecer;                // SQL: another user changed the new record ("" = no stamp)
    QString msgVelho;
    QString existe;                    // SQL: the new record's count
};

template <class Form>
std::function<std::unique_ptr<RegistryMaintenance>(Registros&)> janela() {
    return [](Registros&) -> std::unique_ptr<RegistryMaintenance> {
        auto f = std::make_unique<Form>();
        f->show();
        return f;
    };
}

const QString kNaoEncontrado = "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                               "registro pode ter sido excluido";

std::vector<Cenario> cenarios() {
    return {
        {"acquirer", janela<frm_Cad_Acquirer_1>(), "txtCodInt", "txtVAN", "Acq_Codigo_Acquirer", "02", "02",
         "VAN SEGUNDA", kNaoEncontrado, "Conciliação",
         [](QWidget& w) { type(w, "txtCodInt", "ZZ"); type(w, "txtVAN", "VAN SEGUNDA"); },
         "Já existe um Registro com esse Nome VAN!", "txtVAN",
         [](QWidget& w) { type(w, "txtCodInt", "ZZ"); type(w, "txtVAN", "VAN D'OESTE"); }, "ZZ",
         "O Registro foi incluido com sucesso!", "",
         "SELECT Acq_Nome_Van FROM cnc_acquirer WHERE Acq_Codigo_Acquirer = 'ZZ'",
         "UPDATE cnc_acquirer SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' WHERE Acq_Codigo_Acquirer = 'ZZ'",
         "O Acquirer foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         "SELECT count(*) FROM cnc_acquirer WHERE Acq_Codigo_Acquirer = 'ZZ'"},
        {"produto", janela<frm_Cad_Prod_1>(), "txtIdent", "txtDesc", "Prod_Codigo", "TF", "TF", "Cartão frota",
         kNaoEncontrado, "Conciliação",
         [](QWidget& w) { type(w, "txtIdent", "ZZ"); type(w, "txtNome", "DEBITO"); },
         "Já existe um produto com esse Nome!", "txtIdent",
         [](QWidget& w) { type(w, "txtIdent", "ZZ"); type(w, "txtNome", "NOVO"); type(w, "txtDesc", "Cartão novo"); },
         "ZZ", "O Registro foi incluido com sucesso!", "",
         "SELECT Prod_Descricao_Produto FROM cnc_produto WHERE Prod_Codigo = 'ZZ'",
         "UPDATE cnc_produto SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' WHERE Prod_Codigo = 'ZZ'",
         "O Produto foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         "SELECT count(*) FROM cnc_produto WHERE Prod_Codigo = 'ZZ'"},
        {"tipo de ajuste", janela<frm_Cad_Tipo_Ajuste_1>(), "txtCodInt", "txtDescricao", "TA_Codigo", "CB", "CB",
         "CHARGEBACK", "O Tipo de Ajuste informado não existe!", "Atenção!",
         [](QWidget& w) { type(w, "txtCodInt", "CB"); type(w, "txtDescricao", "OUTRO"); },
         "Já existe um Tipo de Ajuste com esse Código!", "txtCodInt",
         [](QWidget& w) { type(w, "txtCodInt", "ZZ"); type(w, "txtDescricao", "AJUSTE NOVO"); }, "ZZ",
         "O Registro foi adicionado com sucesso!", "Aviso!",
         "SELECT TA_Descricao FROM cnc_tipo_ajuste WHERE TA_Codigo = 'ZZ'", "", "",
         "SELECT count(*) FROM cnc_tipo_ajuste WHERE TA_Codigo = 'ZZ'"},
        {"tipo de loja", janela<frm_Cad_TL_1>(), "txtTipoLoja", "txtDesc", "TpLoj_Tipo_Loja", "ESPECIAL", "ESPECIAL",
         "Consolidação para exportação", kNaoEncontrado, "Conciliação",
         [](QWidget& w) { type(w, "txtTipoLoja", "LOJA"); },
         "Já existe um Tipo de Loja com esse Nome!", "txtTipoLoja",
         [](QWidget& w) { type(w, "txtTipoLoja", "BALCÃO"); type(w, "txtDesc", "Loja de balcão"); }, "BALCÃO",
         "O Registro foi adicionado com sucesso!", "Aviso!",
         "SELECT TpLoj_Descricao_Tipo_Loja FROM cnc_tipo_loja WHERE TpLoj_Tipo_Loja = 'BALCÃO'",
         "UPDATE cnc_tipo_loja SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' WHERE TpLoj_Tipo_Loja = 'BALCÃO'",
         "O Tipo de Loja foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         "SELECT count(*) FROM cnc_tipo_loja WHERE TpLoj_Tipo_Loja = 'BALCÃO'"},
        {"tipo de operação", janela<frm_Cad_TO_1>(), "txtTipoOp", "txtDesc", "TpOp_Tipo_Operacao", "ATACADO", "ATACADO",
         "Venda a empresas", kNaoEncontrado, "Conciliação",
         [](QWidget& w) { type(w, "txtTipoOp", "VAREJO"); },
         "Já existe um Tipo de Operação com esse Nome!", "txtTipoOp",
         [](QWidget& w) { type(w, "txtTipoOp", "TELEVENDAS"); type(w, "txtDesc", "Venda por telefone"); }, "TELEVENDAS",
         "O Registro foi adicionado com sucesso!", "Aviso!",
         "SELECT TpOp_Descricao_Tipo_Operacao FROM cnc_tipo_operacao WHERE TpOp_Tipo_Operacao = 'TELEVENDAS'",
         "UPDATE cnc_tipo_operacao SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' "
         "WHERE TpOp_Tipo_Operacao = 'TELEVENDAS'",
         "O Tipo de Operação foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         "SELECT count(*) FROM cnc_tipo_operacao WHERE TpOp_Tipo_Operacao = 'TELEVENDAS'"},
    };
}

class Cenarios : public Registros, public ::testing::WithParamInterface<Cenario> {};

}  // namespace

// The whole life of a record through each registry's window, as a user drives it.
TEST_P(Cenarios, LocalizarIncluirAlterarExcluir) {
    const Cenario& c = GetParam();
    auto f = c.abrir(*this);
    QWidget& w = *f;
    EXPECT_EQ(globals::giFormsAbertos, 1);

    // The list left by Sair: nothing read, nothing said, still idle.
    sairDaLista();
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 0);

    // Picked in the list: read again by the key handed back, altering, fields filled.
    escolherNaLista(c.colunaLista, c.valorLista);
    click(w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, c.chave), c.chaveLida);
    EXPECT_EQ(texto(w, c.campo), c.campoLido);
    EXPECT_FALSE(habilitado(w, c.chave));
    EXPECT_TRUE(f->strKey.isEmpty());
    click(w, "cmdCancelar");

    // A typed key that no record has, and a key of blanks, read as typed: not found, idle.
    for (const QString& k : {QString("Z9"), QString("  ")}) {
        s->clear();
        type(w, c.chave, k);
        click(w, "cmdLocalizar");
        ASSERT_EQ(s->messages().size(), 1) << k.toStdString();
        EXPECT_EQ(s->last().text, c.naoEncontrado);
        EXPECT_EQ(s->last().title, c.tituloNaoEncontrado);
        EXPECT_EQ(f->iModo(), 0);
        EXPECT_EQ(texto(w, c.chave), k);
    }
    type(w, c.chave, "");

    // Adiciona; a duplicate refused with the offending text selected, still including.
    s->clear();
    click(w, "cmdAdiciona");
    EXPECT_EQ(f->iModo(), 1);
    c.duplicado(w);
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, c.msgDuplicado);
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(f->iModo(), 1);
    auto* foco = control<QLineEdit>(w, c.focoDuplicado);
    EXPECT_EQ(foco->selectedText(), foco->text());
    EXPECT_FALSE(foco->text().isEmpty());

    // The include.
    s->clear();
    c.novo(w);
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->last().text.toStdString();
    EXPECT_EQ(s->last().text, c.msgIncluido);
    EXPECT_EQ(s->last().title, c.tituloIncluido);
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor(c.existe), "1");

    // The change.
    s->clear();
    type(w, c.chave, c.chaveNova);
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    type(w, c.campo, "MUDADO");
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor(c.lerCampo), "MUDADO");

    // Another user changed it after Localizar: the procedure's sentence, still altering.
    if (!c.envelhecer.isEmpty()) {
        s->clear();
        type(w, c.chave, c.chaveNova);
        click(w, "cmdLocalizar");
        db->exec(c.envelhecer);
        type(w, c.campo, "DE NOVO");
        click(w, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, "Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"
                                  "Erro (-2147171504): " + c.msgVelho);
        EXPECT_EQ(s->last().title, "Erro");
        EXPECT_EQ(f->iModo(), 2);
        EXPECT_EQ(texto(w, c.campo), "DE NOVO");
        EXPECT_EQ(valor(c.lerCampo), "MUDADO");
        click(w, "cmdCancelar");
    }

    // Excluir answered No changes nothing; Yes deletes without a message.
    s->clear();
    type(w, c.chave, c.chaveNova);
    click(w, "cmdLocalizar");
    s->answer(ui::vbNo);
    click(w, "cmdExcluir");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(valor(c.existe), "1");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor(c.existe), "0");
    EXPECT_EQ(s->texts(), (QStringList{"Deseja realmente excluir este registro?", "Deseja realmente excluir este registro?"}));
    EXPECT_EQ(texto(w, c.chave), "");

    f.reset();
    EXPECT_EQ(globals::giFormsAbertos, 0);
}

INSTANTIATE_TEST_SUITE_P(Cadastros, Cenarios, ::testing::ValuesIn(cenarios()),
                         [](const auto& i) {
                             QString n = QString::fromUtf8(i.param.nome);
                             n.replace(' ', '_').replace(QString::fromUtf8("ç"), "c").replace(QString::fromUtf8("ã"), "a");
                             return n.toStdString();
                         });

// EnabCad in the three states, and Enter in the key box runs Localizar only when idle.
TEST_F(Registros, EnabCadNosTresEstados) {
    auto f = abrir<frm_Cad_Acquirer_1>();
    QWidget& w = *f;
    const QStringList controles = {"cmdLocalizar", "cmdAdiciona", "cmdImprime", "cmdSalvar", "cmdCancelar",
                                   "framCad", "cmdExcluir", "txtCodInt", "cmdSair", "cmdAjuda"};
    auto estados = [&] {
        QString r;
        for (const QString& n : controles) r += habilitado(w, n) ? '1' : '0';
        return r;
    };
    EXPECT_EQ(estados(), "1110000110");   // idle
    click(w, "cmdAdiciona");
    EXPECT_EQ(estados(), "0001110110");   // including
    click(w, "cmdCancelar");
    type(w, "txtCodInt", "01");
    QTest::keyClick(control<QLineEdit>(w, "txtCodInt"), Qt::Key_Return);
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(estados(), "0001111010");   // altering
    EXPECT_EQ(texto(w, "txtVAN"), "VAN PRIMEIRA");
    // Enter while altering does nothing: Localizar is disabled.
    type(w, "txtVAN", "OUTRO");
    QTest::keyClick(control<QLineEdit>(w, "txtVAN"), Qt::Key_Return);
    EXPECT_EQ(texto(w, "txtVAN"), "OUTRO");
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(control<QLineEdit>(w, "txtCodInt")->maxLength(), 2);
    EXPECT_EQ(control<QLineEdit>(w, "txtVAN")->maxLength(), 20);
}

// Only the acquirer puts the window's logging option back after its list; the product keeps
// the one the list's form check set.
TEST_F(Registros, OpcaoDeLogDepoisDaLista) {
    auto a = abrir<frm_Cad_Acquirer_1>();
    ASSERT_EQ(globals::glOpcaoMenuAtual, 2120);
    escolherNaLista("Acq_Codigo_Acquirer", "01");
    click(*a, "cmdLocalizar");
    EXPECT_EQ(globals::glOpcaoMenuAtual, 2120);
    a.reset();

    auto p = abrir<frm_Cad_Prod_1>();
    ASSERT_EQ(globals::glOpcaoMenuAtual, 2130);
    escolherNaLista("Prod_Codigo", "CC");
    click(*p, "cmdLocalizar");
    EXPECT_EQ(globals::glOpcaoMenuAtual, 9131);
    EXPECT_EQ(p->iModo(), 2);
}

// Lists that close themselves when empty; the acquirer's, without that check, ends in the
// error box on Selecionar and stays open until Sair, and Localizar then ends silently.
TEST_F(Registros, ListaVazia) {
    db->exec("UPDATE cnc_loja SET TpLoj_Codigo_Interno_Tp_Loja = NULL; DELETE FROM cnc_tipo_loja");
    auto t = abrir<frm_Cad_TL_1>();
    click(*t, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    EXPECT_EQ(t->iModo(), 0);
    t.reset();

    s->clear();
    db->exec("UPDATE cnc_administradora SET Acq_Codigo_Acquirer = NULL; DELETE FROM cnc_acquirer");
    auto a = abrir<frm_Cad_Acquirer_1>();
    bool abertaDepois = false;
    s->onModal([&](QWidget& w) {
        click(w, "cmdSelecionar");
        abertaDepois = w.isVisible();
        click(w, "cmdSair");
    });
    click(*a, "cmdLocalizar");
    EXPECT_TRUE(abertaDepois);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro (3021)"));
    EXPECT_EQ(a->iModo(), 0);
}

// Salvar's own refusals: the required fields in order with their focus, nothing written.
TEST_F(Registros, CamposObrigatorios) {
    struct Caso { const char* nome; std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
                  std::function<void(QWidget&)> preencher; QString texto; QString titulo; QString foco; };
    const Caso casos[] = {
        {"acquirer sem código", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Acquirer_1>()); },
         [](QWidget&) {}, "É necessário digitar o Código Interno.", "Atenção!", "txtCodInt"},
        {"produto sem nome", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Prod_1>()); },
         [](QWidget& w) { type(w, "txtIdent", "QQ"); }, "É necessário digitar o nome do Produto.", "", "txtNome"},
        {"tipo de ajuste com descrição em branco",
         [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Tipo_Ajuste_1>()); },
         [](QWidget& w) { type(w, "txtCodInt", "QQ"); type(w, "txtDescricao", "   "); },
         "É necessário o nome do Tipo de Ajuste.", "Atenção!", "txtDescricao"},
        {"tipo de loja sem nome", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_TL_1>()); },
         [](QWidget&) {}, "É necessário digitar o Tipo da Loja.", "", "txtTipoLoja"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        auto f = c.abrir();
        click(*f, "cmdAdiciona");
        c.preencher(*f);
        click(*f, "cmdSalvar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, c.texto);
        EXPECT_EQ(s->last().title, c.titulo);
        EXPECT_EQ(f->iModo(), 1);
        EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), c.foco);
    }
}

// The product reads its revenue type and flag by its rules and sends them back.
TEST_F(Registros, ProdutoTipoDeReceitaEIntegracao) {
    db->exec("UPDATE cnc_produto SET Prod_Tipo_Receita = 'T' WHERE Prod_Codigo = 'PB'");
    auto f = abrir<frm_Cad_Prod_1>();
    type(*f, "txtIdent", "PB");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(f->valorCampo("optTipoReceita"), "T");
    EXPECT_EQ(f->valorCampo("chkIntegracaoCPag"), "0");
    click(*f, "cmdCancelar");
    EXPECT_EQ(f->valorCampo("optTipoReceita"), "");
    type(*f, "txtIdent", "CC");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(f->valorCampo("optTipoReceita"), "");
    EXPECT_EQ(f->valorCampo("chkIntegracaoCPag"), "1");
}

// From the menu: a second show brings the open window forward with the counter unchanged;
// closing it gives the count back.
TEST_F(Registros, MenuMostraUmaVez) {
    MDIMain& m = janela_principal::propria();
    m.show();
    m.abrir("mnuCadAcquirer");
    ASSERT_TRUE(FormHelper::aberta("frm_Cad_Acquirer_1"));
    EXPECT_EQ(globals::giFormsAbertos, 1);
    m.abrir("mnuCadTipoLoja");
    EXPECT_EQ(globals::giFormsAbertos, 2);
    m.abrir("mnuCadAcquirer");
    EXPECT_EQ(globals::giFormsAbertos, 2);
    EXPECT_EQ(m.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(m.mdiArea()->activeSubWindow()->widget()->objectName(), "frm_Cad_Acquirer_1");
    click(*FormHelper::aberta("frm_Cad_Acquirer_1"), "cmdSair");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(globals::giFormsAbertos, 1);
}

// Two users read one record and both save it, the second a moment after the first, 30 times in a
// row (each pair within the second of the save before it): the stamp each save leaves is never
// the one read before it, so the second save of every pair is refused with the stale-stamp
// message and no change is lost.
TEST_F(Registros, DuasGravacoesNoMesmoSegundo) {
    const QString conn = db->connectionString("zel_dados");
    int ambas = 0;
    for (int i = 0; i < 30; ++i) {
        const QString stamp = conexao->ExecutarSpSQL("CNC_CONS_ACQ '01', NULL", conn, database::ChaveDosTestes::chave())
                                  .value("Data_Hora_Altr").toDateTime().toString("dd/MM/yyyy HH:mm:ss");
        conexao->ExecutarSpSQL(QString("SP_CNC_ACQUIRER_ALT '01', 'VAN A%1', 'Ana', '%2'").arg(i).arg(stamp), conn, database::ChaveDosTestes::chave());
        try {
            conexao->ExecutarSpSQL(QString("SP_CNC_ACQUIRER_ALT '01', 'VAN B%1', 'Bia', '%2'").arg(i).arg(stamp), conn, database::ChaveDosTestes::chave());
            ++ambas;
        } catch (const AppError& e) {
            EXPECT_EQ(e.description, "O Acquirer foi alterado por outro usuário desde a consulta. Consulte-o novamente.");
        }
    }
    EXPECT_EQ(ambas, 0);
    EXPECT_EQ(valor("SELECT Acq_Nome_Van FROM cnc_acquirer WHERE Acq_Codigo_Acquirer = '01'"), "VAN A29");
}
