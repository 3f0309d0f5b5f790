// The adjustment reasons on the stand-in with the demo's two connection strings: "Admin" and an
// ordinary user in the list, the read, the export and the print; a record saved found at once;
// the list's filter by administrator.
#include "ExportarCadastro.h"
#include "Registros.h"
#include "support/RegraDeTeste.h"
#include "support/RecordingDriver.h"
#include "platform/report/ReportEngine.h"
#include <QComboBox>
#include <QFile>
#include <QTableView>

using namespace registries;

namespace {

class Motivos : public RegistrosComRelatorio {
protected:
    int contar(const QString& onde) { return valor("SELECT count(*) FROM vw_motivos_ajuste_grid " + onde).toInt(); }
    static const QString kDoOperador;
};
const QString Motivos::kDoOperador =
    "WHERE Adm_Codigo_Admin IN (SELECT Adm_Codigo_Admin FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR')";

}  // namespace

// "Admin" sees every reason, an ordinary user only his administrators' ones: in the combo, in
// the list, and in the read that follows a pick.
TEST_F(Motivos, CadaUsuarioVeSuasAdministradoras) {
    struct Caso { QString usuario; QString onde; };
    for (const Caso& c : {Caso{"Admin", ""}, Caso{"OPERADOR", kDoOperador}}) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        s->clear();
        auto f = abrir<frm_Cad_Motivos_Ajustes_1>();
        EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
        auto* admin = control<QComboBox>(*f, "dcAdmin");
        EXPECT_EQ(admin->count(), valor("SELECT count(*) FROM cnc_administradora " + c.onde).toInt());
        int linhas = -1;
        QString codigo;
        s->onModal([&](QWidget& w) {
            auto& l = static_cast<RegistrySearch&>(w);
            odbc::Recordset rs = l.recordset();
            linhas = rs.recordCount();
            rs.moveLast();
            codigo = rs.text("Mot_Codigo");
            click(w, "cmdSelecionar");
        });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(linhas, contar(c.onde));
        EXPECT_EQ(f->iModo(), 2);
        EXPECT_EQ(texto(*f, "txtCodigoAjuste"), codigo);
        EXPECT_FALSE(texto(*f, "txtDescricao").isEmpty());
        EXPECT_TRUE(f->strKeys.isEmpty());
        EXPECT_FALSE(habilitado(*f, "dcAdmin"));
    }
}

// Include, found at once by the list through the other base; a duplicate key refused without
// a write and the focus left where it was; change with the stamp; delete by the two parts.
TEST_F(Motivos, IncluirAlterarExcluir) {
    auto f = abrir<frm_Cad_Motivos_Ajustes_1>();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcAdmin", "01");
    type(*f, "txtCodigoAjuste", "ZZ01");
    type(*f, "txtDescricao", "Motivo d'agora");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor("SELECT coalesce(TA_Codigo, '<nulo>') || Mot_Descricao FROM cnc_motivos_ajuste "
                    "WHERE Mot_Codigo = 'ZZ01'"),
              "<nulo>Motivo d'agora");

    // The list reads on the access-control base what the include wrote on the data base.
    escolherNaLista("Mot_Codigo", "ZZ01");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtDescricao"), "Motivo d'agora");
    click(*f, "cmdCancelar");

    s->clear();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcAdmin", "01");
    type(*f, "txtCodigoAjuste", "ZZ01");
    control<QLineEdit>(*f, "txtDescricao")->setFocus();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe um registro com essa administradora e código de ajuste cadastrado!");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), "txtDescricao");
    click(*f, "cmdCancelar");

    // Both parts typed: read without the list; the change sends the stamp read.
    s->clear();
    escolher(*f, "dcAdmin", "01");
    type(*f, "txtCodigoAjuste", "ZZ01");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    escolher(*f, "dcTipoAjuste", "CB");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT TA_Codigo FROM cnc_motivos_ajuste WHERE Mot_Codigo = 'ZZ01'"), "CB");

    escolher(*f, "dcAdmin", "01");
    type(*f, "txtCodigoAjuste", "ZZ01");
    click(*f, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_motivos_ajuste WHERE Mot_Codigo = 'ZZ01'"), "0");
    EXPECT_EQ(f->iModo(), 0);

    // Either key part missing: one message, nothing written.
    s->clear();
    click(*f, "cmdAdiciona");
    type(*f, "txtCodigoAjuste", "ZZ02");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve informar uma Administradora e o código do ajuste!"});
    EXPECT_EQ(f->iModo(), 1);
}

// A user's include, change and delete of a reason reach only an administrator that is his when
// the row is written, whatever the window showed: the link taken away between the read and the
// save refuses the write, named, and leaves the row as it was.
TEST_F(Motivos, GravacaoSoNaAdministradoraQueAindaEDele) {
    db->exec("INSERT INTO cnc_motivos_ajuste (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao) VALUES ('01', 'ZZ09', 'Antes')");
    const QString recusa = "Esta operação alcança dados de uma Administradora que não é sua. ";
    const QString linha = "SELECT count(*) || ':' || coalesce(max(Mot_Descricao), '') FROM cnc_motivos_ajuste "
                          "WHERE Mot_Codigo IN ('ZZ08', 'ZZ09')";
    const auto localizar = [](QWidget& w) {
        escolher(w, "dcAdmin", "01");
        type(w, "txtCodigoAjuste", "ZZ09");
        click(w, "cmdLocalizar");
    };
    struct Caso {
        const char* nome;
        std::function<void(QWidget&)> ate;   // up to the save, the link still there
        const char* botao;
        QString fim;
    } casos[] = {
        {"inclusão",
         [&](QWidget& w) {
             click(w, "cmdAdiciona");
             escolher(w, "dcAdmin", "01");
             type(w, "txtCodigoAjuste", "ZZ08");
             type(w, "txtDescricao", "Novo");
         },
         "cmdSalvar", "Nada foi gravado."},
        {"alteração",
         [&](QWidget& w) {
             localizar(w);
             type(w, "txtDescricao", "Depois");
         },
         "cmdSalvar", "Nada foi gravado."},
        {"exclusão", localizar, "cmdExcluir", "Nada foi excluído."},
    };
    globals::gsUsuario = "OPERADOR";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = abrir<frm_Cad_Motivos_Ajustes_1>();
        c.ate(*f);
        db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR' AND Adm_Codigo_Admin = '01'");
        s->clear();
        s->answer(ui::vbYes);
        click(*f, c.botao);
        EXPECT_EQ(s->last().text, recusa + c.fim);
        EXPECT_EQ(valor(linha), "1:Antes");
        db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('OPERADOR', '01')");
    }
}

// The list's filter by administrator: one with no reasons says so and disables Selecionar and
// the grid; Limpar shows every row again. An ordinary user on a system of several bases sees his
// own administrators' rows with no administrator chosen.
TEST_F(Motivos, FiltroPorAdministradora) {
    db->exec("INSERT INTO cnc_administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('ZZ', 'SEM MOTIVOS')");
    auto f = abrir<frm_Cad_Motivos_Ajustes_1>();
    int total = 0, vazias = -1, depois = -1, doUm = -1;
    bool selecionarVazio = true, gradeVazia = true, selecionarDepois = false;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        total = l.recordset().recordCount();
        escolher(w, "dcAdmin", "ZZ");
        click(w, "cmdLocalizar");
        vazias = l.recordset().recordCount();
        selecionarVazio = habilitado(w, "cmdSelecionar");
        gradeVazia = l.grade()->grid()->isEnabled();
        click(w, "cmdLimpar");
        depois = l.recordset().recordCount();
        selecionarDepois = habilitado(w, "cmdSelecionar");
        escolher(w, "dcAdmin", "01");
        click(w, "cmdLocalizar");
        doUm = l.recordset().recordCount();
        click(w, "cmdSair");
    });
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi encontrado!"});
    EXPECT_EQ(total, contar(""));
    EXPECT_EQ(vazias, 0);
    EXPECT_FALSE(selecionarVazio);
    EXPECT_FALSE(gradeVazia);
    EXPECT_EQ(depois, total);
    EXPECT_TRUE(selecionarDepois);
    EXPECT_EQ(doUm, contar("WHERE Adm_Codigo_Admin = '01'"));
    EXPECT_EQ(f->iModo(), 0);
}

// The held rows filtered as the rule writes its filter: his codes (an apostrophe inside one
// included), none at all (not the blank code, not a Null), or every row for "Admin".
TEST(FiltroDaRegraTest, ARegraFiltraAsLinhasGuardadas) {
    struct Caso { visibilidade::Regra regra; QString filtro; QStringList ficam; };
    const Caso casos[] = {
        {regra_de_teste::restrita("'01','0''2'", "101"), "(Adm = '01' OR Adm = '0''2')", {"01", "0'2"}},
        {regra_de_teste::restrita("", "101"), "Adm = '' AND Adm <> ''", {}},
        {regra_de_teste::admin(), "", {"01", "0'2", "03", "", "<nulo>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro.toStdString());
        EXPECT_EQ(c.regra.filtro("Adm"), c.filtro);
        odbc::Recordset rs = makeRecordset({"Adm"}, {{"01"}, {"0'2"}, {"03"}, {""}, {QVariant()}});
        rs.setFilter(c.regra.filtro("Adm"));
        QStringList ficam;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) ficam << (rs.isNull("Adm") ? "<nulo>" : rs.text("Adm"));
        EXPECT_EQ(ficam, c.ficam);
    }
}

// The export: the activity-log row, then the file with the header, trimmed values and CR LF,
// the user's rows only.
TEST_F(Motivos, Exportacao) {
    globals::gsUsuario = "OPERADOR";
    globals::gbLogAtivo = true;
    db->exec("UPDATE cnc_motivos_ajuste SET Mot_Descricao = '  Aluguel  ' WHERE Mot_Codigo = 'AL01'");
    const QString caminho = pasta.filePath("motivos.txt");
    auto f = abrir<frm_Cad_Motivos_Ajustes_1>();
    exportarCadastro(*s, *f, "Exportação - Motivos de Ajustes", caminho);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    EXPECT_EQ(logTextos(601004), QStringList{"Exportação de Cad. Mot. Ajustes p/ " + caminho});
    QByteArray esperado = "\"ADMINISTRADORA\";\"COD_AJUSTE\";\"DESCRICAO\";\"TIPO_AJUSTE\"\r\n";
    odbc::Recordset rs = consulta("SELECT Adm_Nome_Administradora, Mot_Codigo, coalesce(btrim(Mot_Descricao), ''), "
                                  "coalesce(TA_Descricao, '') FROM CNC_CONS_MOTIVO_POR_USUARIO(NULL, NULL, 'OPERADOR')");
    ASSERT_GT(rs.recordCount(), 0);
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        QStringList v;
        for (int i = 0; i < 4; ++i) v << "\"" + rs.value(i).toString().trimmed() + "\"";
        esperado += v.join(";").toLatin1() + "\r\n";
    }
    const QByteArray arquivo = bytes(caminho);
    EXPECT_EQ(arquivo, esperado);
    EXPECT_TRUE(arquivo.contains("\"AL01\";\"Aluguel\""));
}

// The print hands the engine the query it composed: every reason for "Admin", the user's for
// anyone else; a name with an apostrophe is quoted as a text of the statement, and each query
// runs on the stand-in.
TEST_F(Motivos, ImpressaoPorUsuario) {
    struct Caso { QString usuario; int linhas; };
    const Caso casos[] = {{"Admin", contar("")}, {"OPERADOR", contar(kDoOperador)}, {"D'ÁVILA", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        ops->clear();
        auto f = abrir<frm_Cad_Motivos_Ajustes_1>();
        click(*f, "cmdImprime");
        const QString sql = gravado("sqlQuery");
        EXPECT_EQ(sql, sqlImpressaoMotivos(visibilidade::Regra::atual()));
        ASSERT_FALSE(sql.isEmpty());
        EXPECT_EQ(consulta(sql).recordCount(), c.linhas);
    }
    // On one base his administrators are joined by his name, quoted; "Admin" restricts nothing.
    EXPECT_TRUE(sqlImpressaoMotivos(regra_de_teste::restrita("'01'", "", "D'ÁVILA"))
                    .contains("UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''ÁVILA')"));
    EXPECT_FALSE(sqlImpressaoMotivos(regra_de_teste::admin()).contains("WHERE"));
}
