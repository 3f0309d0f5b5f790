// The export configurations on the stand-in: the linked list moved and saved in its order, two
// saves in a row both accepted, and a type without an entry row that leaves every entry as it
// was; the save text and the quoted list as the export scheduling reads them.
#include "Registros.h"
#include "registries/files/ExportacaoConfig.h"
#include "registries/files/frm_Cad_Config_Exportacao.h"
#include "support/UsuariosRestritos.h"
#include <QTreeWidget>

namespace {

TEST(TextosConfigExportacao, AlteracaoEListaComAspas) {
    EXPECT_EQ(exportacao::textoAlteracao("607", "EXP O'K", "01,03", "Ana", "2024-06-03 09:00:00"),
              "SP_CNC_CONFIG_ALT '607'      ,'EXP O''K'      , '01,03'      , 'Ana'      , '2024-06-03 09:00:00'");
    EXPECT_EQ(exportacao::listaAspas("01,03,07"), "'01','03','07'");
    EXPECT_EQ(exportacao::listaAspas(""), "''");
    EXPECT_EQ(exportacao::valorDaLista({"01", "03", "07"}), "01,03,07");
}

class ConfigExportacao : public Registros {
protected:
    static QStringList codigos(QWidget& w, const QString& lista) {
        QStringList r;
        auto* l = control<QTreeWidget>(w, lista);
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(1);
        return r;
    }
    static void escolherTipo(QWidget& w, int id) {
        auto* cb = control<QComboBox>(w, "cboExportacao");
        const int i = cb->findData(id);
        ASSERT_GE(i, 0);
        cb->setCurrentIndex(i);
        emit cb->activated(i);
    }
    static void selecionar(QWidget& w, const QString& lista, const QString& codigo) {
        auto* l = control<QTreeWidget>(w, lista);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == codigo) {
                l->setCurrentItem(l->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << "no item " << codigo.toStdString();
    }
    QString entrada(int id) { return valor(QString("SELECT coalesce(Valor_Config, '<nulo>') FROM cnc_configuracao WHERE Tipo_Config = %1").arg(id)); }
    QString entradas() {
        return valor("SELECT string_agg(Tipo_Config || '=' || coalesce(Valor_Config, '') || '@' || Data_Hora_Altr, ';' "
                     "ORDER BY Tipo_Config) FROM cnc_configuracao");
    }
};

TEST_F(ConfigExportacao, MoveSalvaDuasVezesNaOrdemDaLista) {
    auto f = abrir<frm_Cad_Config_Exportacao>();
    QWidget& w = *f;
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_EQ(codigos(w, "lstAdminDisponivel").size(), 7);
    EXPECT_FALSE(habilitado(w, "cmdSalvar"));
    EXPECT_FALSE(habilitado(w, "cmdSelec_0"));

    escolherTipo(w, 607);
    EXPECT_EQ(codigos(w, "lstAdminViculada"), QStringList({"01", "03"}));
    EXPECT_FALSE(codigos(w, "lstAdminDisponivel").contains("03"));
    EXPECT_TRUE(habilitado(w, "cmdSalvar"));

    // 07 in, 01 out and back in: each arrives at the end of the list it goes to.
    selecionar(w, "lstAdminDisponivel", "07");
    click(w, "cmdSelec_0");
    selecionar(w, "lstAdminViculada", "01");
    click(w, "cmdSelec_2");
    EXPECT_EQ(codigos(w, "lstAdminDisponivel").last(), "01");
    selecionar(w, "lstAdminDisponivel", "01");
    click(w, "cmdSelec_0");
    EXPECT_EQ(codigos(w, "lstAdminViculada"), QStringList({"03", "07", "01"}));
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(entrada(607), "03,07,01");

    // A second save in a row carries the new stamp and is accepted too.
    selecionar(w, "lstAdminViculada", "07");
    click(w, "cmdSelec_2");
    s->clear();
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(entrada(607), "03,01");

    // An empty linked list is never saved.
    escolherTipo(w, 614);
    EXPECT_TRUE(codigos(w, "lstAdminViculada").isEmpty());
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário selecionar uma ou mais administradoras para vincular ao tipo de exportação "
                              "selecionado.");
    EXPECT_EQ(entrada(614), "<nulo>");
}

// A type without an entry row: the message, Salvar off, no entry written, even the one read before.
TEST_F(ConfigExportacao, TipoSemEntradaNaoGravaNada) {
    db->exec("DELETE FROM cnc_configuracao WHERE Tipo_Config = 609");
    auto f = abrir<frm_Cad_Config_Exportacao>();
    QWidget& w = *f;
    escolherTipo(w, 608);
    const QString antes = entradas();
    escolherTipo(w, 609);
    EXPECT_EQ(s->last().text, "Nenhuma configuração encontrada para o tipo de exportação selecionado");
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_TRUE(codigos(w, "lstAdminViculada").isEmpty());
    EXPECT_FALSE(habilitado(w, "cmdSalvar"));
    selecionar(w, "lstAdminDisponivel", "05");
    click(w, "cmdSelec_0");
    EXPECT_FALSE(habilitado(w, "cmdSalvar"));
    EXPECT_EQ(entradas(), antes);
    // A type with a row opens Salvar again.
    escolherTipo(w, 608);
    EXPECT_TRUE(habilitado(w, "cmdSalvar"));
}

}  // namespace

// A user other than "Admin" (RESTRITO: administrator 02) sees and moves his administrators only;
// his save links or unlinks 02 and leaves the others' codes where they stood, even one another
// user linked after his list was read.
TEST_F(ConfigExportacao, UsuarioRestritoSoMexeNosSeus) {
    db->exec(usuarios_restritos::kSql);
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '01,02,04' WHERE Tipo_Config = 601");
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_Config_Exportacao>();
    QWidget& w = *f;
    EXPECT_EQ(codigos(w, "lstAdminDisponivel"), QStringList({"02"}));
    escolherTipo(w, 601);
    EXPECT_EQ(codigos(w, "lstAdminViculada"), QStringList({"02"}));
    EXPECT_TRUE(codigos(w, "lstAdminDisponivel").isEmpty());
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '01,02,04,05' WHERE Tipo_Config = 601");
    click(w, "cmdSalvar");
    EXPECT_EQ(entrada(601), "01,04,05,02");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
}

// The codes a save writes: the others' in their places, then his in his order.
TEST(TextosConfigExportacao, MesclarGuardaOsDosOutros) {
    const auto dele = visibilidade::Administradoras::estes({"02", "03"});
    EXPECT_EQ(exportacao::mesclar("01,02,04", {"03", "02"}, dele), QStringList({"01", "04", "03", "02"}));
    EXPECT_EQ(exportacao::mesclar("01,02", {}, dele), QStringList({"01"}));
    EXPECT_EQ(exportacao::mesclar("", {"02", "09"}, dele), QStringList({"02"}));
    EXPECT_EQ(exportacao::mesclar("01,02", {"04", "02"}, visibilidade::Administradoras::tudo()), QStringList({"04", "02"}));
}

// A user other than "Admin" unlinks his only administrator while the others' stay: saved; a list
// that would be left with none is refused, nothing written.
TEST_F(ConfigExportacao, UsuarioRestritoDesvinculaOSeu) {
    db->exec(usuarios_restritos::kSql);
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '01,02' WHERE Tipo_Config = 601");
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '02' WHERE Tipo_Config = 602");
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_Config_Exportacao>();
    QWidget& w = *f;
    for (int tipo : {601, 602}) {
        escolherTipo(w, tipo);
        selecionar(w, "lstAdminViculada", "02");
        click(w, "cmdSelec_2");
        s->clear();
        click(w, "cmdSalvar");
    }
    EXPECT_EQ(entrada(601), "01");
    EXPECT_EQ(entrada(602), "02");
    EXPECT_EQ(s->last().text, "É necessário selecionar uma ou mais administradoras para vincular ao tipo de exportação "
                              "selecionado.");
}
