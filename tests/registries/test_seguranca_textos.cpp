// The calls the security administration windows send, as a SQL Server server would receive
// them, through the recording driver.
#include "TextosSqlServer.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include "security_admin/Seguranca.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

const QString kCarimbo = "03/02/2024 08:09:10";

class SegurancaTextos : public TextosSqlServer {
protected:

    void SetUp() override {
        TextosSqlServer::SetUp();
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("KDW_Consultar_OpcaoMenu") && t.contains("9901"))
                r.recordset = makeRecordset({"Cod_Opcao_Menu", "Descr_Acesso", "Ind_Habilitado", "Ind_Tipo_Cad",
                                             "Data_Hora_Altr"},
                                            {{9901, "OPÇÃO", "s", "L", kCarimbo}});
            return r;
        };
    }
    QStringList enviados() const {
        QStringList out;
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES") && !t.contains("CNC_LOG_ATIVIDADE") && !t.contains("SP_LOG_ATIV"))
                out << t;
        return out;
    }
};

}  // namespace

// Include sends version "0", a single blank as the log flag when "Gera Log" is unticked and the
// user; a change sends an empty version (the class writes 1), the stamp read and the user.
TEST_F(SegurancaTextos, OpcaoMenuIncluirEAlterar) {
    frm_Cad_Opcao_Menu_1 f;
    f.show();
    click(f, "cmdAdiciona");
    f.findChild<QCheckBox*>("chkGera_Log")->setChecked(false);
    type(f, "txtCodInt", " 9902 ");
    type(f, "txtDescricao", " NOVA ");
    rec->clear();
    click(f, "cmdSalvar");
    const QString hoje = Clock::now().date().toString("dd/MM/yyyy");
    // The code and the name each checked (the name against every option), the user sent.
    EXPECT_EQ(enviados(), QStringList({"KDW_Consultar_OpcaoMenu  9902", "KDW_Consultar_OpcaoMenu  null",
                                       "sp_CRM_OPCAO_MENU_inc  9902, NULL, '', 'NOVA', 'S', '', '', null, null, null, "
                                       "'', '', null, null, '', '', ' ', 0, '" + hoje + "', 'Ana'",
                                       "KDW_Consultar_OpcaoMenu  9902"}));

    // The change by Admin, who changes any option (anyone else's rights are read first).
    globals::gsUsuario = "Admin";
    type(f, "txtCodInt", "9901");
    click(f, "cmdLocalizar");
    ASSERT_EQ(f.iModo(), 2);
    EXPECT_FALSE(f.findChild<QCheckBox*>("chkIndhabilitado")->isChecked());   // "s" is not "S"
    rec->clear();
    click(f, "cmdSalvar");
    EXPECT_EQ(enviados(), QStringList({"SP_CRM_OPCAO_MENU_A02  9901, NULL, '', 'OPÇÃO', 'N', '', '', null, null, null, "
                                       "'', '', null, null, '', '', 'L', 1, '" + hoje + "', 'Admin', '" + kCarimbo + "'",
                                       "KDW_Consultar_OpcaoMenu  null"}));
}

// A code that is not a whole number is never sent.
TEST_F(SegurancaTextos, OpcaoMenuCodigoNaoNumericoNaoEhEnviado) {
    frm_Cad_Opcao_Menu_1 f;
    f.show();
    rec->clear();
    type(f, "txtCodInt", "12a");
    click(f, "cmdLocalizar");
    EXPECT_EQ(enviados(), QStringList());
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada."));
}

// Every statement of a user's save and delete, with its exact separators: eight blanks in the
// user procedures, fourteen (thirteen for a new user's stores) in the links, the store quoted
// when including and bare when altering, Null for no profile, apostrophes doubled.
TEST_F(SegurancaTextos, UsuarioComandos) {
    registries::UsuarioGravado u;
    u.login = "D'ARC";
    u.nomeCompleto = "Joana D'Arc";
    u.senha = "ENC";
    u.cargo = "Analista";
    u.cpf = "52998224725";
    u.habilitado = "N";
    u.administradoras = {"01", "03"};
    u.lojas = {"9999"};
    u.carimbo = kCarimbo;
    const QDate hoje(2024, 6, 30);
    const QString b8(8, ' '), b13(13, ' '), b14(14, ' ');
    const QStringList senha = {"SP_CNC_USUARIO_SENHAS_INC 'D''ARC', 'ENC'",
                               "CNC_ATU_USUARIO NULL, '30/06/2024', '01/07/2023', 'ENC', 0, 'D''ARC'"};
    const QString args = "'D''ARC'" + b8 + ", 'Joana D''Arc'" + b8 + ", 'ENC'" + b8 + ", 'Analista'" + b8 + ", ''" + b8 +
                         ", ''" + b8 + ", ''" + b8 + ", '52998224725'" + b8 + ", Null" + b8 + ", 'Ana'";
    EXPECT_EQ(registries::comandosInclusao(u, hoje),
              QStringList({"SP_CNC_USUARIO_INC " + args + b8 + ", 'N'",
                           "SP_CNC_USUARIO_ADMIN_INC 'D''ARC'" + b14 + ", '01'",
                           "SP_CNC_USUARIO_ADMIN_INC 'D''ARC'" + b14 + ", '03'",
                           "SP_CNC_USUARIO_LOJA_INC 'D''ARC'" + b13 + ", '9999'"}) + senha);
    // A change removes the links unticked and adds those ticked, each by its own key; the
    // links kept are not written.
    const registries::LigacoesGuardadas tinha{{"02", "03"}, {"100", "9999"}};
    const QStringList alteracao = {"SP_CNC_USUARIO_ALT " + args + b8 + ", '" + kCarimbo + "'" + b8 + ", 'N'",
                                   "SP_CNC_USUARIO_ADMIN_EXC 'D''ARC', '02'",
                                   "SP_CNC_USUARIO_ADMIN_INC 'D''ARC'" + b14 + ", '01'",
                                   "SP_CNC_USUARIO_LOJA_EXC 'D''ARC', 100"};
    EXPECT_EQ(registries::comandosAlteracao(u, hoje, tinha), alteracao);
    u.redefineSenha = true;
    u.perfil = "2";
    QStringList comReset = alteracao + senha;
    comReset[0].replace("Null", "'2'");
    EXPECT_EQ(registries::comandosAlteracao(u, hoje, tinha), comReset);
    // The lists as they were: the user's row alone.
    u.redefineSenha = false;
    EXPECT_EQ(registries::comandosAlteracao(u, hoje, {{"01", "03"}, {"9999"}}), QStringList{comReset[0]});
    EXPECT_EQ(registries::comandosExclusao("D'ARC", tinha),
              QStringList({"SP_CNC_USUARIO_ADMIN_EXC 'D''ARC', '02'", "SP_CNC_USUARIO_ADMIN_EXC 'D''ARC', '03'",
                           "CNC_EX_USU 'D''ARC'"}));
    // Without an apostrophe a value is sent as typed.
    u.login = "MARIA";
    EXPECT_TRUE(registries::comandosExclusao(u.login, {}).contains("CNC_EX_USU 'MARIA'"));
}

// A user's save on SQL Server holds his row with the lock hint before it reads his stored
// password back, all in the save's one transaction.
TEST_F(SegurancaTextos, UsuarioSalvarSeguraALinhaAntesDeLerASenha) {
    globals::gsUsuario = "Admin";
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.startsWith("CNC_CONS_USU "))
            r.recordset = makeRecordset({"Usu_Nome_Usuario", "Usu_Nome_Completo", "Usu_Senha", "Usu_Cargo", "Usu_Setor",
                                         "Usu_Telefone", "Usu_Ramal", "Usu_Centro_Custo", "Codigo_Perfil",
                                         "Usu_Habilitado", "Usuario_Altr", "Data_Hora_Altr"},
                                        {{"MARIA", "Maria", "ENC", "", "", "", "", "", QVariant(), "S", "Admin", kCarimbo}});
        else if (t.startsWith("CNC_CONS_USU_ADMIN "))
            r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Usu_Nome_Usuario"}, {});
        else if (t.startsWith("CNC_CONS_USU_LOJA "))
            r.recordset = makeRecordset({"NUMERO_LOJA", "NOME_LOJA", "MARCADO"}, {});
        else if (t.startsWith("KDW_Consulta_Perfil "))
            r.recordset = makeRecordset({"Codigo", "Descricao", "Codigo_Perfil_Superior", "Numero_Versao", "Data_Inicio_Validade",
                                         "Usuario_Altr", "Data_Hora_Altr"}, {});
        return r;
    };
    frm_Cad_Users_1 f;
    f.show();
    s->clear();
    type(f, "txtLogin", "MARIA");
    click(f, "cmdLocalizar");
    ASSERT_EQ(f.iModo(), 2) << s->last().text.toStdString();
    type(f, "txtCargo", "Analista");
    rec->clear();
    click(f, "cmdSalvar");
    const QStringList enviados = this->enviados();
    const auto posicao = [&](const QString& inicio) {
        for (int i = 0; i < enviados.size(); ++i)
            if (enviados[i].startsWith(inicio)) return i;
        return -1;
    };
    const int trava = posicao("SELECT Usu_Nome_Usuario FROM cnc_usuario WITH (UPDLOCK, ROWLOCK) WHERE Usu_Nome_Usuario = 'MARIA'");
    const int leitura = posicao("CNC_CONS_USU  'MARIA'"), escrita = posicao("SP_CNC_USUARIO_ALT  'MARIA'");
    ASSERT_GE(trava, 0) << enviados.join("\n").toStdString();
    ASSERT_GT(leitura, trava) << enviados.join("\n").toStdString();
    ASSERT_GT(escrita, leitura) << enviados.join("\n").toStdString();
    EXPECT_TRUE(enviados[escrita].contains("'Analista'") && enviados[escrita].contains("'ENC'")) << enviados[escrita].toStdString();
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
}
