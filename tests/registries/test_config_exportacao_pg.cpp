// The export configurations on the stand-in: the linked list moved and saved in its order, two
// saves in a row both accepted, and a type without an entry row that leaves every entry as it
// was; the save text and the quoted list as the export scheduling reads them.
#include "Registros.h"
#include "registries/files/ExportacaoConfig.h"
#include "registries/files/frm_Cad_Config_Exportacao.h"
#include "registries/reference/CadastrosReferencia.h"
#include "support/UsuariosRestritos.h"
#include <QLabel>
#include <QRegularExpression>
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
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(s->last().title, QString());   // the program's own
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
    // Told as Admin is told it: an information box with the program's title.
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "É necessário selecionar uma ou mais administradoras para vincular ao tipo de exportação "
                              "selecionado.");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(s->last().title, QString());   // the program's own
}

namespace {

// "Cadastro de Configurações" over the export types' lists (601 to 615), as a user other than
// "Admin": RESTRITO (administrator 02) and SEMADM (no administrator at all).
class ConfiguracoesDasListas : public ConfigExportacao {
protected:
    void SetUp() override {
        ConfigExportacao::SetUp();
        db->exec(usuarios_restritos::kSql);
        db->exec("INSERT INTO cnc_usuario SELECT (jsonb_populate_record(NULL::cnc_usuario, to_jsonb(u) || "
                 "jsonb_build_object('usu_nome_usuario', 'SEMADM'))).* FROM cnc_usuario u WHERE u.usu_nome_usuario = 'OPERADOR'");
        db->exec("UPDATE cnc_configuracao SET Valor_Config = CASE Tipo_Config WHEN 601 THEN '01,02,04' WHEN 602 THEN '03,04' "
                 "WHEN 603 THEN '05' ELSE Valor_Config END");
    }
    // The record located by its identification; the value box as it shows.
    QString localizar(QWidget& w, int id) {
        type(w, "txtIdent", QString::number(id));
        click(w, "cmdLocalizar");
        return texto(w, "txtValor");
    }
};

}  // namespace

// He reads only his codes of a list, in the record and in the search list; other entries as
// they are stored.
TEST_F(ConfiguracoesDasListas, LeSoOsSeusCodigos) {
    struct Caso { const char* usuario; QString v601, v602, v603; } casos[] = {
        {"RESTRITO", "02", "", ""}, {"SEMADM", "", "", ""}, {"Admin", "01,02,04", "03,04", "05"}};
    const QString tolerancia = valor("SELECT Valor_Config FROM cnc_configuracao WHERE Tipo_Config = 46");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        globals::gsUsuario = c.usuario;
        auto f = abrir<frm_Cad_Config_1>();
        QWidget& w = *f;
        EXPECT_EQ(localizar(w, 601), c.v601);
        click(w, "cmdCancelar");
        EXPECT_EQ(localizar(w, 46), tolerancia);
        click(w, "cmdCancelar");
        QMap<int, QString> lista;
        s->onModal([&](QWidget& l) {
            odbc::Recordset rs = static_cast<RegistrySearch&>(l).recordset();
            for (int i = 0; i < rs.recordCount(); ++i)
                lista.insert(rs.valueAt(i, rs.indexOf("Tipo_Config")).toInt(), rs.valueAt(i, rs.indexOf("Valor_Config")).toString());
            click(l, "cmdSair");
        });
        type(w, "txtIdent", "");
        click(w, "cmdLocalizar");
        EXPECT_EQ(lista.value(601), c.v601);
        EXPECT_EQ(lista.value(602), c.v602);
        EXPECT_EQ(lista.value(603), c.v603);
        EXPECT_EQ(lista.value(46), tolerancia);
    }
}

// Salvar, Excluir and Adicionar on a list: he names only his codes (another refuses the whole
// write, nothing written); the codes not his are written back as the base holds them at the save,
// one linked by another session after his read included. A list's or a policy's entry (the
// password policy, a name that speaks of logins, passwords or sessions) is made and deleted by
// Admin alone, and anyone else's save writes a policy's back as the base holds it. Any other entry
// is the company's.
TEST_F(ConfiguracoesDasListas, GravaSoOsSeus) {
    enum Acao { Salvar, Excluir, Incluir };
    struct Caso { const char* usuario; Acao acao; int id; QString valor; QString mensagem; QString gravado; QString nome = {}; };
    const QString alterado = "O Registro foi alterado com sucesso!", incluido = "O Registro foi incluido com sucesso!";
    const QString soAdmin = "Esta Configuração é definida só pelo Admin: somente ele a inclui ou a exclui. ";
    const Caso casos[] = {
        {"RESTRITO", Salvar, 601, "02,05", "Esta operação alcança dados de uma Administradora que não é sua. Nada foi gravado.", "01,02,04"},
        {"RESTRITO", Salvar, 601, "", alterado, "01,04"},
        {"RESTRITO", Salvar, 601, " 02 ", alterado, "01,04,06,02"},   // 06 linked meanwhile (below)
        {"RESTRITO", Excluir, 602, "", soAdmin + "Nada foi excluído.", "03,04"},
        {"RESTRITO", Incluir, 614, "02", soAdmin + "Nada foi gravado.", "<nenhuma>"},
        {"Admin", Incluir, 614, "02", incluido, "02"},
        {"RESTRITO", Excluir, 614, "", soAdmin + "Nada foi excluído.", "02"},
        {"Admin", Excluir, 614, "", "", "<nenhuma>"},
        {"RESTRITO", Salvar, 46, "9", alterado, "9"},
        {"RESTRITO", Salvar, 16, "1", alterado, "5"},
        {"RESTRITO", Excluir, 15, "", soAdmin + "Nada foi excluído.", "90"},
        {"RESTRITO", Incluir, 700, "5", soAdmin + "Nada foi gravado.", "<nenhuma>", "Sessões por usuário"},
        {"RESTRITO", Incluir, 701, "5", incluido, "5", "Dias de carência"},
        {"Admin", Salvar, 16, "4", alterado, "4"},
        {"SEMADM", Salvar, 603, "07", "Esta operação alcança dados de uma Administradora que não é sua. Nada foi gravado.", "05"},
        {"SEMADM", Salvar, 603, "", alterado, "05"},
        {"SEMADM", Excluir, 603, "", soAdmin + "Nada foi excluído.", "05"},
        {"Admin", Salvar, 602, "07", alterado, "07"},
    };
    db->exec("DELETE FROM cnc_configuracao WHERE Tipo_Config = 614");
    const auto gravado = [this](int id) {
        return valor(QString("SELECT coalesce((SELECT coalesce(Valor_Config, '') FROM cnc_configuracao WHERE Tipo_Config = %1), "
                             "'<nenhuma>')").arg(id));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3 '%4'").arg(c.usuario).arg(c.acao).arg(c.id).arg(c.valor).toStdString());
        globals::gsUsuario = c.usuario;
        auto f = abrir<frm_Cad_Config_1>();
        QWidget& w = *f;
        if (c.acao == Incluir) {
            click(w, "cmdAdiciona");
            type(w, "txtIdent", QString::number(c.id));
            type(w, "txtNome", c.nome.isEmpty() ? QString("EXPORTACAO %1").arg(c.id) : c.nome);
        } else {
            localizar(w, c.id);
            ASSERT_EQ(f->iModo(), 2);
        }
        if (c.valor == " 02 ") db->exec("UPDATE cnc_configuracao SET Valor_Config = '01,04,06' WHERE Tipo_Config = 601");
        type(w, "txtValor", c.valor);
        s->clear();
        s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
        click(w, c.acao == Excluir ? "cmdExcluir" : "cmdSalvar");
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(s->last().text, c.mensagem);
        }
        EXPECT_EQ(gravado(c.id), c.gravado);
    }
}

// A policy's entry shows its boxes closed to anyone but Admin, with the sentence; any other entry
// and Admin's window keep them open.
TEST_F(ConfiguracoesDasListas, PoliticaFechadaComAFrase) {
    const struct {
        const char* usuario;
        int id;
        bool fechada;
    } casos[] = {{"RESTRITO", 15, true}, {"RESTRITO", 46, false}, {"Admin", 15, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.usuario).arg(c.id).toStdString());
        globals::gsUsuario = c.usuario;
        auto f = abrir<frm_Cad_Config_1>();
        localizar(*f, c.id);
        ASSERT_EQ(f->iModo(), 2);
        EXPECT_EQ(habilitado(*f, "txtValor"), !c.fechada);
        EXPECT_EQ(habilitado(*f, "txtNome"), !c.fechada);
        auto* frase = control<QLabel>(*f, "lblSoAdmin");
        EXPECT_EQ(frase->isVisibleTo(f.get()), c.fechada);
        EXPECT_EQ(frase->text(),
                  "Esta Configuração é definida só pelo Admin: o Salvar de outro usuário a mantém como está gravada.");
        click(*f, "cmdCancelar");
        EXPECT_FALSE(frase->isVisibleTo(f.get()));
    }
}

// The log keeps of what a user reads only what his rule lets him see, and his writes whole:
// RESTRITO's Localizar logs his codes alone (the save's locked read: the statement alone), his save
// its whole text with the others' codes it writes back masked; Admin's log the list whole.
TEST_F(ConfiguracoesDasListas, LogSoDoQueEleVe) {
    static const QRegularExpression lista("Valor_Config=([^;]*)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression gravada("^SP_CNC_CONFIG_ALT '606'\\s*,\\s*'[^']*'\\s*,\\s*'([^']*)'");
    globals::gbLogAtivo = true;
    for (const char* usuario : {"RESTRITO", "Admin"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        const QString antes = valor("SELECT coalesce(max(LogA_Sequencial), 0) FROM CNC_LOG_ATIVIDADE");
        auto f = abrir<frm_Cad_Config_1>();
        localizar(*f, 606);
        ASSERT_EQ(f->iModo(), 2);
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
        const odbc::Recordset rs = consulta("SELECT coalesce(Valor_Campos, ''), Auditoria_Ativ FROM CNC_LOG_ATIVIDADE "
                                            "WHERE LogA_Sequencial > " + antes);
        QStringList listas, gravadas;
        for (int i = 0; i < rs.recordCount(); ++i) {
            for (auto m = lista.globalMatch(rs.valueAt(i, 0).toString()); m.hasNext();) listas << m.next().captured(1);
            // His save writes the others' codes back: its text is logged whole, each of their codes
            // masked.
            const QString comando = rs.valueAt(i, 1).toString();
            if (const auto m = gravada.match(comando); m.hasMatch()) {
                QStringList codigos = m.captured(1).split(u',');
                codigos.sort();
                gravadas << codigos.join(u',');
                EXPECT_TRUE(comando.contains("'" + QString(usuario) + "'")) << comando.toStdString();
            }
        }
        EXPECT_EQ(gravadas, QStringList{QString(usuario) == "Admin" ? "01,02,03,04" : "***,***,***,02"});
        ASSERT_FALSE(listas.isEmpty());
        for (const QString& l : listas) {
            QStringList codigos = l.split(u',');
            codigos.sort();
            EXPECT_EQ(codigos.join(u','), QString(usuario) == "Admin" ? "01,02,03,04" : "02");
        }
    }
}
