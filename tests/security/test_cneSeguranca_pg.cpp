// The security classes for real against the stand-in access-control base.
#include "security/BaseDeTeste.h"
#include "security/SegurancaComum.h"
#include "security/cneMenu.h"
#include "security/cneOpcaoMenu.h"
#include "security/cneOpcaoMenuPerfil.h"
#include "security/cnePerfil.h"
#include "security/cneUsuario.h"

namespace {
class Seguranca : public BaseDeTeste {};
// Older than the stamp of any row written here, so passing it plays a user whose copy of the row
// is out of date.
const QString kStampVelho = "01/01/2001 10:00:00";
const QString kRecusa = "O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar.";
// Reads the recordset's current row, so a caller holding a list must first position it with find.
// The text returned is in the form the classes take back as a stamp.
QString stampDe(const odbc::Recordset& rs, const QString& coluna = "data_hora_altr") {
    return seguranca::textoDataHora(rs.value(coluna), QString());
}
}  // namespace

// Include, read back, a stale stamp refused, a change with the stamp read, delete.
TEST_F(Seguranca, PerfilCicloCompleto) {
    cnePerfil p;
    auto todos = p.Incluir({.sCODIGO = "77", .sDescricao = "Auditoria", .sUsuario = "tester"});
    // Incluir answers with the list of all profiles, not the new row alone, hence the search.
    ASSERT_TRUE(todos.find("Codigo = 77"));
    auto um = p.Consultar("77");
    ASSERT_EQ(um.recordCount(), 1);
    EXPECT_EQ(um.text("descricao"), "Auditoria");
    EXPECT_EQ(erroDe([&] { p.Alterar({.sCODIGO = "77", .sDescricao = "Outra", .sUsuario = "tester", .sDataHoraAltr = kStampVelho}); }).description, kRecusa);
    // The stamp in um was read before the refused change; that it is still accepted shows the
    // refusal left the row untouched.
    auto alterado = p.Alterar({.sCODIGO = "77", .sDescricao = "Auditoria Interna", .sUsuario = "tester", .sDataHoraAltr = stampDe(um)});
    EXPECT_EQ(alterado.text("descricao"), "Auditoria Interna");
    EXPECT_EQ(erroDe([&] { p.Excluir("77", kStampVelho); }).description, kRecusa);
    auto depois = p.Excluir("77");   // blank stamp: the stored one is read
    EXPECT_FALSE(depois.find("Codigo = 77"));
}

// The superior walk keeps the profile tree free of cycles (demo: 3 under 2 under 1).
TEST_F(Seguranca, PerfilArvoreSemCiclos) {
    cnePerfil p;
    // The first profile is the one the walk climbs from: 3 goes to 2 and then to 1, so 1 is found
    // above 3. From 1 there is nothing to climb, so the reverse is false.
    EXPECT_TRUE(p.Relacao_Entre_Perfis("3", "1"));
    EXPECT_FALSE(p.Relacao_Entre_Perfis("1", "3"));
    // Putting 1 under 3 would close the ring 1, 3, 2, 1, so it is refused with 51008; a superior
    // that is not in the table gets 51006 instead.
    EXPECT_EQ(erroDe([&] { p.Manter({.sCODIGO = "1", .sDescricao = "Administradores", .sUsuario = "tester", .sNivelSup = "3"}); }).number, 51008);
    EXPECT_EQ(erroDe([&] { p.Manter({.sCODIGO = "1", .sDescricao = "Administradores", .sUsuario = "tester", .sNivelSup = "999"}); }).number, 51006);
}

// Menu options: include, stale change refused, change, delete.
TEST_F(Seguranca, OpcaoMenuCicloCompleto) {
    cneOpcaoMenu o;
    auto novo = o.Incluir({.sCodigo_Opcao_Menu = "8801", .sDescricao_Acesso = "frmTeste", .sInd_Habilitado = "S",
                          .sInd_Tipo_Cadastro = "L", .sNumero_Versao = "0", .sUsuario = "tester"});
    // Incluir reads back only the new option, while Alterar and Excluir answer with the whole
    // list, which has to be searched before a field is read.
    ASSERT_EQ(novo.recordCount(), 1);
    EXPECT_EQ(novo.text("Descr_Acesso"), "frmTeste");
    EXPECT_EQ(novo.text("Usuario_Altr"), "tester");
    const QString stamp = stampDe(novo);
    EXPECT_EQ(erroDe([&] {
                  o.Alterar({.sCodigo_Opcao_Menu = "8801", .sDescricao_Acesso = "frmTeste2", .sInd_Habilitado = "N",
                             .sInd_Tipo_Cadastro = " ", .sDataHoraAltr = kStampVelho, .sUsuario = "tester"});
              }).description,
              kRecusa);
    auto todos = o.Alterar({.sCodigo_Opcao_Menu = "8801", .sDescricao_Acesso = "frmTeste2", .sInd_Habilitado = "N",
                            .sInd_Tipo_Cadastro = " ", .sDataHoraAltr = stamp, .sUsuario = "tester"});
    ASSERT_TRUE(todos.find("Cod_Opcao_Menu = 8801"));
    EXPECT_EQ(todos.text("Descr_Acesso"), "frmTeste2");
    EXPECT_EQ(erroDe([&] { o.Excluir("8801", kStampVelho); }).description, kRecusa);
    EXPECT_FALSE(o.Excluir("8801", "").find("Cod_Opcao_Menu = 8801"));
    // The row went with the delete just above, so the second one finds no stored stamp to read and
    // raises 51006.
    EXPECT_EQ(erroDe([&] { o.Excluir("8801", ""); }).number, 51006);
    // an option below its own descendant is refused before anything is written
    EXPECT_EQ(erroDe([&] { o.Manter({.sCodigo_Opcao_Menu = "2000", .sOpcao_Menu_Pai = "2110", .sExplicacao_Menu = "x",
                                           .sDescricao_Acesso = "mnuCadastros", .sInd_Habilitado = "S"}); }).number, 51009);
}

// Grants: include, read back, delete; a delete that finds nothing to send says so.
TEST_F(Seguranca, ConcessaoCicloCompleto) {
    cneOpcaoMenuPerfil g;
    auto lidas = g.Incluir({.sCodigo_Opcao_Menu = "2410", .sCodigo_Perfil = "3", .sSistema = "Zel", .sNumero_Versao = "1",
                            .sData_Inicio_Validade = "05/03/2024 10:00:00", .sUsuario = "tester"});
    ASSERT_TRUE(lidas.find("Sistema = 'Zel'"));
    EXPECT_EQ(erroDe([&] { g.Excluir("2410", "3", "Zel", kStampVelho); }).description, kRecusa);
    g.Excluir("2410", "3", "Zel");
    EXPECT_EQ(g.Consultar("2410", "3", "Zel").recordCount(), 0);
    EXPECT_EQ(erroDe([&] { g.Excluir("2410", "3", "Zel"); }).number, 51052);
    auto rel = g.ConsultarRelacionamento("3", "Zel");
    // The relationship query lists the options whether granted or not: Codigo_Perfil holds 3 on a
    // granted one, such as 4300, and is null on 2410, whose grant was deleted above.
    ASSERT_TRUE(rel.find("Cod_Opcao_Menu = 4300"));
    EXPECT_EQ(rel.value("Codigo_Perfil").toInt(), 3);
    // Back to the top, so that 2410 is found even if it is listed before 4300.
    rel.moveFirst();
    ASSERT_TRUE(rel.find("Cod_Opcao_Menu = 2410"));
    EXPECT_TRUE(rel.isNull("Codigo_Perfil"));
}

// A profile saved with its grants on the caller's connection is one unit: a rollback undoes all.
TEST_F(Seguranca, ConexaoDoChamadorAgrupaUmaTransacao) {
    cConexaoSQL cn;
    cn.ConectarDbSQL(modDralo::fnStrConexaoAcesso());
    cn.BeginTransaction();
    // Both classes are handed cn and so write inside its transaction; neither may commit by
    // itself, or the rollback would leave the profile or its grant behind.
    cnePerfil(&cn).Incluir({.sCODIGO = "78", .sDescricao = "Temporário", .sUsuario = "tester"});
    cneOpcaoMenuPerfil(&cn).Incluir({.sCodigo_Opcao_Menu = "4300", .sCodigo_Perfil = "78", .sSistema = "Zel",
                                     .sNumero_Versao = "1", .sData_Inicio_Validade = "05/03/2024 10:00:00",
                                     .sUsuario = "tester"});
    cn.RollbackTransaction();
    // These objects are built without cn, so they see what the base really kept.
    EXPECT_EQ(cnePerfil().Consultar("78").recordCount(), 0);
    EXPECT_EQ(cneOpcaoMenuPerfil().Consultar("4300", "78", "Zel").recordCount(), 0);
}

// Menus and the user records of the class set: include, stale change refused, delete.
TEST_F(Seguranca, MenuEUsuarioCicloCompleto) {
    cneMenu m;
    ASSERT_TRUE(m.Incluir("5", "Relatórios", "tester").find("Codigo = 5"));
    auto um = m.Consultar("5");
    EXPECT_EQ(erroDe([&] { m.Alterar("5", "X", kStampVelho, "tester"); }).description, kRecusa);
    m.Alterar("5", "Relatórios Gerenciais", stampDe(um), "tester");
    EXPECT_EQ(m.Consultar("5").text("Descricao"), "Relatórios Gerenciais");
    // The stamp is read again because um still carries the one from before the change.
    EXPECT_FALSE(m.Excluir("5", stampDe(m.Consultar("5"))).find("Codigo = 5"));

    cneUsuario u;
    tRegistroUsuario r;
    r.sCodigo_Usuario = "501";
    r.sNome = "Maria";
    r.sCodigo_Perfil = "2";
    r.sSenha_Numerica = "1234";
    // No user 501 exists yet, so Manter includes it; the later calls with the same code find the
    // row and change it.
    u.Manter(r, "", "tester");
    auto lido = u.ConsultarCodigo("501");
    ASSERT_EQ(lido.recordCount(), 1);
    EXPECT_EQ(lido.text("Senha_Cripto"), "1234");
    // A match returns the user's profile code, here the 2 set above; a wrong password returns -1
    // and raises nothing.
    EXPECT_EQ(u.Validar("501", "1234"), 2);
    EXPECT_EQ(u.Validar("501", "9999"), -1);
    EXPECT_EQ(erroDe([&] { u.Manter(r, kStampVelho, "tester"); }).description, kRecusa);
    r.sNome = "Maria Souza";
    // A blank stamp skips the comparison with the caller's copy, so this change passes where the
    // stale one was refused.
    u.Manter(r, "", "tester");
    EXPECT_EQ(u.ConsultarCodigo("501").text("Nome"), "Maria Souza");
    u.Excluir("501", stampDe(u.ConsultarCodigo("501")));
    EXPECT_EQ(u.ConsultarCodigo("501").recordCount(), 0);
}
