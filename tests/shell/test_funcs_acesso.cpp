// Access checks, configuration values, visibility and password history against the stand-in.
#include "support/ChaveDosTestes.h"
#include "security/BaseDeTeste.h"
#include "forms/DataCombo.h"
#include "forms/FuncsControles.h"
#include "forms/InquiryStatement.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include "support/RegraDeTeste.h"
#include <QComboBox>

using namespace funcs;

namespace {
// A combo's choice as an inquiry's filter, appended to 'filtro' as a window's text joins it.
void acrescentar(QString& filtro, const QString& condicao) {
    if (condicao.trimmed().isEmpty()) return;
    filtro += (filtro.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ")) + u' ' + condicao.trimmed();
}
bool FC_Filtro_Loja(const QComboBox& combo, QString& filtro, const QString& coluna) {
    inquiry::InquiryStatement q({}, visibilidade::Regra::atual());
    if (!q.filtroLoja(combo, coluna)) return false;
    acrescentar(filtro, q.filtro(QString()));
    return true;
}
bool FC_Filtro_Administradora(const QComboBox& combo, QString& filtro, const QString& coluna) {
    inquiry::InquiryStatement q({}, visibilidade::Regra::atual());
    if (!q.filtroAdministradora(combo, coluna)) return false;
    acrescentar(filtro, q.filtro(QString()));
    return true;
}
class Sessao : public BaseDeTeste {
protected:
    void SetUp() override {
        BaseDeTeste::SetUp();
        sbLimparCacheConfig();
    }
    QStringList itens(const QComboBox& c) {
        QStringList r;
        for (int i = 0; i < c.count(); ++i) r << c.itemData(i).toString();
        return r;
    }
    // Runs a filter on the store table, to be sure it is valid SQL that selects what it says.
    int linhas(const QString& tabela, const QString& filtro) {
        auto rs = globals::goConexaoSQL->ExecutarQuerySQL(
            "SELECT count(*) AS n FROM " + tabela + (filtro.trimmed().isEmpty() ? "" : " WHERE " + filtro),
            modDralo::fnStrConexao("Zel"), database::ChaveDosTestes::chave());
        return rs.value("n").toInt();
    }
};
}  // namespace

// Admin in any case passes untouched; grants of the current system decide for others.
TEST_F(Sessao, VerificaAcesso) {
    for (const QString u : {"Admin", "admin", "ADMIN", "aDmIn"}) EXPECT_TRUE(FC_Verifica_Acesso(u, 999999));
    EXPECT_FALSE(FC_Verifica_Acesso(" Admin", 4300));
    EXPECT_TRUE(FC_Verifica_Acesso("CONSULTA", 4300));
    EXPECT_FALSE(FC_Verifica_Acesso("CONSULTA", 4701));   // granted only in ZelHml
    EXPECT_FALSE(FC_Verifica_Acesso("CONSULTA", 430));
    EXPECT_FALSE(FC_Verifica_Acesso("NINGUEM", 4300));
    db->exec("UPDATE opcao_menu SET Ind_Habilitado = 'N' WHERE Cod_Opcao_Menu = 4300");
    EXPECT_FALSE(FC_Verifica_Acesso("CONSULTA", 4300));
    db->exec("UPDATE opcao_menu SET Ind_Habilitado = 'S' WHERE Cod_Opcao_Menu = 4300");
    globals::gsSistema = "ZelHml";
    modDralo::gsBufferConfig += "ZelHml#" + db->connectionString("zel_dados") + "#";
    EXPECT_TRUE(FC_Verifica_Acesso("CONSULTA", 4701));
    EXPECT_TRUE(mensagens.isEmpty());
}

// Each entry is read once per run; absent entries answer empty.
TEST_F(Sessao, ValorConfigComCache) {
    EXPECT_EQ(FC_Valor_Config(15), "90");
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '45' WHERE Tipo_Config = 15");
    EXPECT_EQ(FC_Valor_Config(15), "90");
    EXPECT_EQ(FC_Valor_Config(987654), "");
    EXPECT_EQ(FC_Valor_Config(0), "");
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '90' WHERE Tipo_Config = 15");
    EXPECT_TRUE(FC_Existe_Opcao_Menu("4300"));
    EXPECT_FALSE(FC_Existe_Opcao_Menu("4301"));
    EXPECT_FALSE(FC_Base_Unica());
}

// An ordinary user sees exactly his hierarchy's stores and his administrators; the filters run.
TEST_F(Sessao, VisibilidadeDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    auto topo = globals::goConexaoSQL->ExecutarQuerySQL(
        "SELECT Loj_Numero_Loja FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR'", modDralo::fnStrConexao("Zel"), database::ChaveDosTestes::chave());
    ASSERT_EQ(topo.recordCount(), 1);
    const int loja = topo.value("Loj_Numero_Loja").toInt();
    const QStringList esperadas = FC_Hierarquia_Loja(loja, true).split(',');
    EXPECT_GT(esperadas.size(), 1);

    // His name in any case.
    EXPECT_EQ(regra_de_teste::texto(lojasDoUsuario("operador")).split(','), esperadas);
    EXPECT_EQ(lojasDoUsuario("OPERADOR"), lojasDoUsuario("operador"));
    EXPECT_EQ(regra_de_teste::texto(administradorasDoUsuario("operador")), "'01','02'");

    QComboBox admin, lojas;
    ASSERT_TRUE(FC_Preenche_Administradoras_Lojas(admin, lojas));
    EXPECT_EQ(admin.count(), 2);
    QStringList visiveis = itens(lojas);
    std::sort(visiveis.begin(), visiveis.end());
    QStringList ativas;
    for (const QString& n : esperadas)
        if (linhas("cnc_loja", "Loj_Numero_Loja = " + n + " AND Loj_Ind_Ativa = 'S'") == 1) ativas << n;
    std::sort(ativas.begin(), ativas.end());
    EXPECT_EQ(visiveis, ativas);

    QString filtro;
    EXPECT_TRUE(FC_Filtro_Loja(lojas, filtro, "Loj_Numero_Loja"));
    EXPECT_TRUE(FC_Filtro_Administradora(admin, filtro, "cnc_administradora.Adm_Codigo_Admin"));
    EXPECT_EQ(linhas("cnc_loja", filtro.left(filtro.indexOf(" AND "))), esperadas.size());
    EXPECT_EQ(linhas("cnc_administradora", filtro.mid(filtro.indexOf(" AND ") + 5)), 2);
    EXPECT_TRUE(mensagens.isEmpty());
}

// A user linked to nothing sees nothing, and his filters still run.
TEST_F(Sessao, VisibilidadeVazia) {
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('SOZINHO', 3)");
    globals::gsUsuario = "SOZINHO";
    EXPECT_TRUE(lojasDoUsuario("SOZINHO").nenhum());
    EXPECT_TRUE(administradorasDoUsuario("SOZINHO").nenhum());
    QComboBox admin, lojas;
    DataCombo::definirColunas(admin, "Adm_Nome_Administradora", "Adm_Codigo_Admin");
    FC_Preenche_Administradoras(admin);
    EXPECT_EQ(admin.count(), 0);
    QString filtro = "Loj_Ind_Ativa = 'S'";
    FC_Filtro_Loja(lojas, filtro, "Loj_Numero_Loja");
    EXPECT_EQ(linhas("cnc_loja", filtro), 0);
    QString filtroAdm;
    FC_Filtro_Administradora(admin, filtroAdm, "cnc_administradora.Adm_Codigo_Admin");
    EXPECT_EQ(linhas("cnc_administradora", filtroAdm), 0);
    EXPECT_TRUE(visibilidade::Regra::atual().lojas().nenhum());
    EXPECT_TRUE(mensagens.isEmpty());
}

// Filters Admin leaves alone, and the exact condition texts a chosen item gives.
TEST_F(Sessao, FiltrosDoAdminEEscolhas) {
    QComboBox admin, lojas;
    ASSERT_TRUE(FC_Preenche_Administradoras_Lojas(admin, lojas));
    QString filtro;
    FC_Filtro_Administradora(admin, filtro, "cnc_administradora.Adm_Codigo_Admin");
    FC_Filtro_Loja(lojas, filtro, "Loj_Numero_Loja");
    EXPECT_EQ(filtro, "");
    EXPECT_TRUE(lojasDoUsuario("admin").todos());
    EXPECT_TRUE(administradorasDoUsuario("aDmIn").todos());
    admin.setCurrentIndex(0);
    lojas.setCurrentIndex(0);
    FC_Filtro_Administradora(admin, filtro, "cnc_administradora.Adm_Codigo_Admin");
    FC_Filtro_Loja(lojas, filtro, "Loj_Numero_Loja");
    EXPECT_EQ(filtro, "  cnc_administradora.Adm_Codigo_Admin = '" + admin.itemData(0).toString() + "' AND  Loj_Numero_Loja = " +
                          lojas.itemData(0).toString());
    EXPECT_EQ(linhas("cnc_loja l, cnc_administradora", filtro), 1);
}

// Admin's store combo lists every store, the inactive ones too; anyone else's the active stores
// of his hierarchies (CONSULTA's holds 200 and the stores below it, 204 closed). A window that
// asks for the active ones or for every one gets them, whoever asks.
TEST_F(Sessao, LojasDosCombos) {
    ASSERT_EQ(linhas("cnc_loja", "Loj_Numero_Loja = 204 AND Loj_Ind_Ativa = 'N'"), 1);
    const int ativas = linhas("cnc_loja", "Loj_Ind_Ativa = 'S'");
    const int todas = linhas("cnc_loja", "");
    struct Caso { const char* usuario; int combo, ativas, todas; };
    const Caso casos[] = {{"Admin", todas, ativas, todas}, {"CONSULTA", 4, 4, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        globals::gsUsuario = c.usuario;
        for (const auto& [quais, n] : {std::pair{QuaisLojas::Combos, c.combo}, std::pair{QuaisLojas::Ativas, c.ativas},
                                       std::pair{QuaisLojas::Todas, c.todas}})
            EXPECT_EQ(lojasVisiveis(quais).recordCount(), n);
        QComboBox admin, lojas;
        ASSERT_TRUE(FC_Preenche_Administradoras_Lojas(admin, lojas));
        EXPECT_EQ(lojas.count(), c.combo);
        EXPECT_EQ(itens(lojas).contains("204"), c.combo == todas);
    }
    EXPECT_TRUE(mensagens.isEmpty());
}

// A store code reaches the filter text only as a whole number: anything else, from the combo
// or given as text, is refused with the system error box and leaves the filter as it was.
TEST_F(Sessao, FiltroDeLojaSoComNumero) {
    const struct {
        QString codigo;
        bool aceito;
    } casos[] = {{"12", true}, {"-1", true}, {"1 OR 1=1", false}, {"1); DELETE FROM cnc_loja; --", false},
                 {"12 ", false}, {"1.5", false}, {"12\n", false}, {"", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        QComboBox lojas;
        lojas.addItem("Loja", c.codigo);
        lojas.setCurrentIndex(0);
        {
            mensagens.clear();
            QString filtro = "Loj_Ind_Ativa = 'S'";
            EXPECT_EQ(FC_Filtro_Loja(lojas, filtro, "Loj_Numero_Loja"), c.aceito);
            if (!c.aceito) {
                EXPECT_EQ(filtro, "Loj_Ind_Ativa = 'S'");
                ASSERT_EQ(mensagens.size(), 1);
                EXPECT_TRUE(mensagens[0].text.contains("Função: FC_Filtro_Loja")) << mensagens[0].text.toStdString();
                EXPECT_EQ(mensagens[0].title, "Erro");
            } else {
                EXPECT_TRUE(mensagens.isEmpty());
                EXPECT_EQ(filtro, c.codigo.isEmpty() ? "Loj_Ind_Ativa = 'S'"
                                                     : "Loj_Ind_Ativa = 'S' AND  Loj_Numero_Loja = " + c.codigo);
            }
        }
    }
}

// A typed item not in the list is refused and emptied, unless the window holds a multiple
// choice for the combo.
TEST_F(Sessao, ValidaItemDaLista) {
    QComboBox admin;
    admin.setEditable(true);
    FC_Preenche_Administradoras(admin);
    admin.setCurrentIndex(0);
    EXPECT_TRUE(FC_Valida_Administradora(admin));
    admin.setEditText("NAO EXISTE");
    EXPECT_TRUE(FC_Valida_Administradora(admin, 2));
    EXPECT_FALSE(FC_Valida_Administradora(admin));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].text, "Informe uma administradora contida na lista!");
    EXPECT_EQ(mensagens[0].title, "Atenção - Mensagem do ZEL");
    EXPECT_EQ(admin.currentText(), "");
}

// Passwords with bytes above 0x7F survive the base; history repeats are refused.
TEST_F(Sessao, SenhaNaBaseEHistorico) {
    const QString codificada = FC_Cripto_Senha("zzzzzzzzzzzz", 12, true);
    ASSERT_TRUE(std::any_of(codificada.begin(), codificada.end(), [](QChar c) { return c.unicode() > 0x7F; }));
    globals::goConexaoSQL->ExecutarSpSQL("SP_CNC_USUARIO_SENHAS_INC 'CONSULTA', " + modDralo::fnAspas(codificada),
                                         modDralo::fnStrConexaoAcesso(), database::ChaveDosTestes::chave());
    auto rs = globals::goConexaoSQL->ExecutarSpSQL("CNC_CONS_USUARIO_SENHAS 'CONSULTA'", modDralo::fnStrConexaoAcesso(), database::ChaveDosTestes::chave());
    ASSERT_TRUE(rs.find("Usu_Senha = '" + codificada + "'"));
    auto usu = globals::goConexaoSQL->ExecutarSpSQL("CNC_CONS_USU 'operador'", modDralo::fnStrConexaoAcesso(), database::ChaveDosTestes::chave());
    EXPECT_EQ(FC_Cripto_Senha(usu.text("Usu_Senha"), 12, false).trimmed(), "oper1234");

    QString msg;
    EXPECT_TRUE(FC_Valida_Senha("oper0000", "OPERADOR", msg));
    EXPECT_EQ(msg, "Não é Permitido Repetir a Senha.");
    msg = "intacta";
    EXPECT_FALSE(FC_Valida_Senha("Oper0000", "OPERADOR", msg));
    EXPECT_FALSE(FC_Valida_Senha("abc12345", "ADMIN", msg));
    EXPECT_EQ(msg, "intacta");
}

// The menu-option table and the form check of every window.
TEST_F(Sessao, TabelaDeOpcoesEVerificaForm) {
    mainmod::sbCarregaOpcoesMenu();
    ASSERT_FALSE(mainmod::gtOpcoesMenu.isEmpty());
    mainmod::sbVerificaForm("FRM_CAD_PERFIS_1");
    EXPECT_EQ(globals::glOpcaoMenuAtual, 2420);
    mainmod::sbVerificaForm("frmConcilCons");   // not logged
    EXPECT_EQ(globals::glOpcaoMenuAtual, 0);
    EXPECT_TRUE(mensagens.isEmpty());
    mainmod::sbVerificaForm("frmInexistente");
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].text, "Favor Incluir na tabela OPCAO_MENU o Form: frmInexistente");
}

// A base that still holds two rows for one window: a row without the log never silences one
// with it, whichever comes first; the first row that logs gives the code.
TEST_F(Sessao, VerificaFormComDuasLinhasDaMesmaJanela) {
    db->exec("DROP FUNCTION CNC_CONS_OPCAO_MENU(); CREATE FUNCTION CNC_CONS_OPCAO_MENU() RETURNS TABLE "
             "(Nome_Form text, Cod_Opcao_Menu integer, Ind_Tipo_Cad text) LANGUAGE sql AS "
             "$$ VALUES ('frm_Cad_Users_1', 2, ' '), ('FRM_CAD_USERS_1', 2410, 'L'), ('frmX', 7, 'l'), ('frmX', 8, 'L'), "
             "('frmY', 9, ' '), ('frmY', 10, NULL) $$");
    mainmod::sbCarregaOpcoesMenu();
    for (const auto& [janela, codigo] : {std::pair{"frm_Cad_Users_1", 2410}, std::pair{"frmX", 7}, std::pair{"frmY", 0}}) {
        globals::glOpcaoMenuAtual = -1;
        mainmod::sbVerificaForm(janela);
        EXPECT_EQ(globals::glOpcaoMenuAtual, codigo) << janela;
    }
    EXPECT_TRUE(mensagens.isEmpty());
}

// The access check and the form check refuse what they cannot read: a profile not found and a
// read of the grants that fails grant nothing; a menu table with a code that is no whole number
// (which would leave its window's statements unlogged) is not loaded, the table kept.
TEST_F(Sessao, VerificacoesRecusamOQueNaoLeem) {
    db->exec("ALTER TABLE cnc_usuario DROP CONSTRAINT cnc_usuario_perf_codigo_interno_perfil_fkey");
    db->exec("UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 77 WHERE Usu_Nome_Usuario = 'CONSULTA'");
    EXPECT_FALSE(FC_Verifica_Acesso("CONSULTA", 4300));
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(FC_Verifica_Acesso("OPERADOR", 4300));
    db->exec("ALTER FUNCTION KDW_Consultar_Opcao_Menu_Perfil RENAME TO sem_leitura");
    EXPECT_FALSE(FC_Verifica_Acesso("OPERADOR", 4300));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].text.startsWith("Ocorreu o seguinte erro ao consultar quais funcoes podem ser acessadas"));

    mainmod::sbCarregaOpcoesMenu();
    const auto carregadas = mainmod::gtOpcoesMenu.size();
    db->exec("DROP FUNCTION CNC_CONS_OPCAO_MENU(); CREATE FUNCTION CNC_CONS_OPCAO_MENU() RETURNS TABLE "
             "(Nome_Form text, Cod_Opcao_Menu text, Ind_Tipo_Cad text) LANGUAGE sql AS "
             "$$ VALUES ('frmConcilCons', '4300', ' '), ('frm_Cad_Perfis_1', '99999999999', 'L') $$");
    EXPECT_THROW(mainmod::sbCarregaOpcoesMenu(), AppError);
    EXPECT_EQ(mainmod::gtOpcoesMenu.size(), carregadas);
    mainmod::sbVerificaForm("frm_Cad_Perfis_1");
    EXPECT_EQ(globals::glOpcaoMenuAtual, 2420);
}
