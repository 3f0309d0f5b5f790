// A field a registry keeps unique stays unique when a record is changed, as when one is added:
// every registry whose field stays open while altering, through its window with real keys (the
// registry's own sentence, nothing written) and through its change procedure as the data login
// (the base's refusal, nothing written).
#include "Registros.h"
#include "JanelaMostrada.h"
#include "registries/files/CadastrosExportacao.h"
#include "registries/reference/CadastrosReferencia.h"
#include "security_admin/Seguranca.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <functional>

namespace {

class Unicos : public Registros {
protected:
    // A box's text replaced by keys, as a user types it.
    static void teclar(QWidget& w, const QString& nome, const QString& texto) {
        auto* t = control<QLineEdit>(w, nome);
        ASSERT_TRUE(t && t->isEnabled()) << nome.toStdString();
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, texto);
    }
    // A box's text replaced by a paste, as a name copied from elsewhere arrives.
    static void colar(QWidget& w, const QString& nome, const QString& texto) {
        auto* t = control<QLineEdit>(w, nome);
        ASSERT_TRUE(t && t->isEnabled()) << nome.toStdString();
        QGuiApplication::clipboard()->setText(texto);
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(t->text(), texto);
    }
};

struct Caso {
    const char* registro;
    std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
    const char* caixaChave;   // the box Localizar reads
    QString chave;
    const char* campo;        // the unique field, open while altering
    QString outro;            // another record's value, typed with other letter case where the base ignores case
    QString frase;
    QString guardado;         // the record's value as the base holds it
};

const QList<Caso>& casos() {
    static const QList<Caso> c = {
        {"Acquirer", janela<frm_Cad_Acquirer_1>(), "txtCodInt", "01", "txtVAN", "van segunda",
         "Já existe um Registro com esse Nome VAN!", "SELECT Acq_Nome_Van FROM cnc_acquirer WHERE Acq_Codigo_Acquirer = '01'"},
        {"Produto", janela<frm_Cad_Prod_1>(), "txtIdent", "CC", "txtNome", "Debito", "Já existe um produto com esse Nome!",
         "SELECT Prod_Nome_Produto FROM cnc_produto WHERE Prod_Codigo = 'CC'"},
        {"Administradora", janela<frm_Cad_Adm_1>(), "txtNomeAdm", "ALFA CARD", "txtNomeAdm", "BETA CARD",
         "Já existe um Registro com esse Nome de Administradora!",
         "SELECT Adm_Nome_Administradora FROM cnc_administradora WHERE Adm_Codigo_Admin = '01'"},
        {"Loja", janela<frm_Cad_Lojas_1>(), "txtIdentLoja", "LOJA CENTRO", "txtIdentLoja", "matriz sul",
         "Já existe uma Loja com essa identificação!", "SELECT Loj_Nome_Loja FROM cnc_loja WHERE Loj_Numero_Loja = 101"},
        {"Origem de Arquivo", janela<frm_Cad_OrigemArq_1>(), "txtNomeOrigem", "Retorno Banco Alfa", "txtNomeOrigem",
         "Retorno Banco Beta", "Já existe um Registro com esse Nome de Origem!",
         "SELECT Or_Nome FROM cnc_origem_arquivo WHERE Or_Codigo = 'R1'"},
        {"Arquivo de Saída", janela<frm_Cad_ArqSaida_1>(), "txtNomeExport", "CONTABIL", "txtNomeExec", "kz_sap03.exe",
         "Já existe um Registro com esse Nome de Executável!",
         "SELECT ArqS_Nome_Executavel FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'CONTABIL'"},
        {"Configuração", janela<frm_Cad_Config_1>(), "txtIdent", "12", "txtNome", "validade senha",
         "Já existe uma Configuração com esse Nome!", "SELECT Configuracao FROM cnc_configuracao WHERE Tipo_Config = 12"},
        {"Opção de Menu", janela<frm_Cad_Opcao_Menu_1>(), "txtCodInt", "4700", "txtDescricao", "FRMRELAT",
         "Já existe uma Opção de Menu com esse Nome!", "SELECT Descr_Acesso FROM opcao_menu WHERE Cod_Opcao_Menu = 4700"},
    };
    return c;
}

}  // namespace

// Found, the unique field given another record's value: the registry's sentence, the form still
// altering, the base unchanged. Its own value (as read) saves as before.
TEST_F(Unicos, AlteracaoRecusaOValorDeOutroRegistro) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.registro);
        const QString antes = valor(c.guardado);
        auto f = c.abrir();
        QWidget& w = *f;
        type(w, c.caixaChave, c.chave);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->texts().join('|').toStdString();
        teclar(w, c.campo, c.outro);
        s->clear();
        click(w, "cmdSalvar");
        ASSERT_EQ(s->texts(), QStringList{c.frase});
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(s->last().title, "Atenção!");
        EXPECT_EQ(f->iModo(), 2);
        EXPECT_EQ(valor(c.guardado), antes);

        teclar(w, c.campo, antes);
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(f->iModo(), 0) << s->texts().join('|').toStdString();
        EXPECT_FALSE(s->texts().join('|').contains("Já existe")) << s->texts().join('|').toStdString();
        EXPECT_EQ(valor(c.guardado), antes);
    }
}

// The change procedures refuse another record's value as the data login (the options' as the
// access-control login) sends them, with the row's own stamp; nothing is written.
TEST_F(Unicos, ProcedimentosDeAlteracaoRecusamOValorDeOutro) {
    const struct {
        const char* registro;
        const char* login;
        QString chamada;
        QString guardado;
    } chamadas[] = {
        {"Acquirer", "zel_dados",
         "SELECT SP_CNC_ACQUIRER_ALT('01', 'van segunda', 'Admin', (SELECT Data_Hora_Altr::text FROM cnc_acquirer "
         "WHERE Acq_Codigo_Acquirer = '01'))",
         "SELECT Acq_Nome_Van FROM cnc_acquirer WHERE Acq_Codigo_Acquirer = '01'"},
        {"Produto", "zel_dados",
         "SELECT SP_CNC_PRODUTO_ALT('CC', 'Debito', 'x', '', 'Admin', (SELECT Data_Hora_Altr::text FROM cnc_produto "
         "WHERE Prod_Codigo = 'CC'), '0')",
         "SELECT Prod_Nome_Produto FROM cnc_produto WHERE Prod_Codigo = 'CC'"},
        {"Administradora", "zel_dados",
         "SELECT SP_CNC_ADMINISTRADORA_ALT(a.Adm_Codigo_Admin, 'beta card ', a.adm_Contato, a.Adm_Telefone_Call_Center, "
         "a.Adm_Elapsed_Time, NULL, a.Acq_Codigo_Acquirer, a.Adm_Hora_Corte, 'Admin', a.Data_Hora_Altr::text, a.prod_codigo, "
         "a.Adm_Resto_Parcelamento, a.Adm_Horario_Verao, a.Adm_Rua, a.Adm_Complemento, a.Adm_Bairro, a.Adm_Cidade, "
         "a.EST_Sigla, a.adm_Telefone, a.adm_Fax, a.Adm_Cep, a.Adm_Cnpj, a.Adm_Nsu_Tef) "
         "FROM cnc_administradora a WHERE a.Adm_Codigo_Admin = '01'",
         "SELECT Adm_Nome_Administradora FROM cnc_administradora WHERE Adm_Codigo_Admin = '01'"},
        {"Loja", "zel_dados",
         "SELECT SP_CNC_LOJA_ALT(101, 'matriz sul', 'x', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
         "NULL, NULL, NULL, 'Admin', (SELECT Data_Hora_Altr::text FROM cnc_loja WHERE Loj_Numero_Loja = 101), 'S', 'N')",
         "SELECT Loj_Nome_Loja FROM cnc_loja WHERE Loj_Numero_Loja = 101"},
        {"Origem de Arquivo", "zel_dados",
         "SELECT SP_CNC_ORIGEM_ARQUIVO_ALT('B1', 'Extrato Banco 237', '', '', 0, 1, 1, 1, 1, 1, 0, 0, 0, 'X.EXE', "
         "'C:\\X.EXE', 'A', NULL, 'S')",
         "SELECT Or_Nome FROM cnc_origem_arquivo WHERE Or_Codigo = 'B1'"},
        {"Arquivo de Saída", "zel_dados",
         "SELECT sp_CNC_Arquivos_Saida_alt('CONTABIL', 'kz_sap03.exe', '', '', 0, 'Admin', (SELECT Data_Hora_Altr::text "
         "FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'CONTABIL'), 0, NULL, 'x', NULL)",
         "SELECT ArqS_Nome_Executavel FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'CONTABIL'"},
        {"Configuração", "zel_dados",
         "SELECT SP_CNC_CONFIG_ALT('12', 'validade senha', '1', 'Admin', (SELECT Data_Hora_Altr::text FROM cnc_configuracao "
         "WHERE Tipo_Config = 12))",
         "SELECT Configuracao FROM cnc_configuracao WHERE Tipo_Config = 12"},
        {"Opção de Menu", "zel_acesso",
         "SELECT SP_CRM_OPCAO_MENU_A02(4700, NULL, '', ' FRMRELAT', 'S', '', '', NULL, NULL, NULL, '', '', NULL, NULL, '', "
         "'', ' ', NULL, '', 'Admin', (SELECT Data_Hora_Altr::text FROM opcao_menu WHERE Cod_Opcao_Menu = 4700))",
         "SELECT Descr_Acesso FROM opcao_menu WHERE Cod_Opcao_Menu = 4700"},
    };
    for (const auto& c : chamadas) {
        SCOPED_TRACE(c.registro);
        const QString antes = valor(c.guardado);
        const QString recusa = recusaDoLogin(c.chamada, c.login);
        EXPECT_TRUE(recusa.contains("Já existe", Qt::CaseInsensitive)) << recusa.toStdString();
        EXPECT_EQ(valor(c.guardado), antes);
    }
}

// Two administrators already of one name (a base the earlier change left so): a change that keeps
// the name saves, so that either can be given a name of its own; giving it back the other's is
// refused.
TEST_F(Unicos, DuplicadoQueABaseJaTinhaNaoImpedeAlterar) {
    db->exec("UPDATE cnc_administradora SET Adm_Nome_Administradora = 'BETA CARD' WHERE Adm_Codigo_Admin = '01'");
    auto f = abrir<frm_Cad_Adm_1>();
    QWidget& w = *f;
    escolherNaLista("Adm_Codigo_Admin", "01");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->texts().join('|').toStdString();
    teclar(w, "txtContato", "Ana");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    escolherNaLista("Adm_Codigo_Admin", "01");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    teclar(w, "txtNomeAdm", "Beta Card");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Já existe um Registro com esse Nome de Administradora!"});
    teclar(w, "txtNomeAdm", "ALFA CARD");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT string_agg(Adm_Codigo_Admin || '=' || Adm_Nome_Administradora || '/' || coalesce(adm_Contato, ''), ' ' "
                    "ORDER BY Adm_Codigo_Admin) FROM cnc_administradora WHERE Adm_Codigo_Admin IN ('01', '02')"),
              "01=ALFA CARD/Ana 02=BETA CARD/" + valor("SELECT coalesce(adm_Contato, '') FROM cnc_administradora WHERE Adm_Codigo_Admin = '02'"));
}

// A name a person picks a row by reads as no other row's: an administrator or a store changed,
// or an administrator added, under a name that only looks like another's (a Cyrillic or Greek
// letter, a small l for an I, an accent, an invisible character) is refused with the registry's
// sentence for a repeated name, and nothing is written.
TEST_F(Unicos, NomeQueSeLeComoOutroRecusado) {
    const Caso& administradora = casos()[2];
    const Caso& loja = casos()[3];
    ASSERT_EQ(QString(administradora.registro), "Administradora");
    ASSERT_EQ(QString(loja.registro), "Loja");
    const struct {
        const Caso& caso;
        QString parecido;
    } alteracoes[] = {
        {administradora, QString::fromUtf8("B\u0415TA CARD")},      // a Cyrillic Е
        {administradora, QString::fromUtf8("BETA C\u0391RD")},      // a Greek Α
        {administradora, QString::fromUtf8("BETA\u200b CARD")},     // a zero-width space
        {loja, QString::fromUtf8("MATRlZ SUL")},                   // a small l for the I
        {loja, QString::fromUtf8("MATRIZ S\u00daL")},              // an accent
        {loja, QString::fromUtf8("M\u0410TRIZ SUL")},              // a Cyrillic А
    };
    for (const auto& a : alteracoes) {
        SCOPED_TRACE(a.parecido.toStdString());
        const QString antes = valor(a.caso.guardado);
        auto f = a.caso.abrir();
        QWidget& w = *f;
        type(w, a.caso.caixaChave, a.caso.chave);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << s->texts().join('|').toStdString();
        colar(w, a.caso.campo, a.parecido);
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{a.caso.frase});
        EXPECT_EQ(f->iModo(), 2);
        EXPECT_EQ(valor(a.caso.guardado), antes);
    }

    // An administrator added under a look-alike of every administrator's name: the same sentence.
    const QString contagem = "SELECT count(*) FROM cnc_administradora";
    const QString quantas = valor(contagem);
    auto f = abrir<frm_Cad_Adm_1>();
    QWidget& w = *f;
    click(w, "cmdAdiciona");
    teclar(w, "txtCodInt", "09");
    escolher(w, "dcRestoParcela", "P");
    escolher(w, "dcEstados", "SP");
    for (const char* nome : {"\u0410LFA CARD", "GAMA DEB\u0130TO", "DELTA  DEBITO", "ALFA CARD\u00a0"}) {
        SCOPED_TRACE(nome);
        colar(w, "txtNomeAdm", QString::fromUtf8(nome));
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{administradora.frase});
        EXPECT_EQ(f->iModo(), 1);
    }
    EXPECT_EQ(valor(contagem), quantas);
    // A name of its own is taken.
    colar(w, "txtNomeAdm", "ALFA CARD 2");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
}
