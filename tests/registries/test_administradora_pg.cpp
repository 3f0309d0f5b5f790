// The administrator registry on the stand-in: found by its name or in the list, the cut-off
// time and the remainder rule shown from their columns, an include whose TEF NSU flag cannot
// be ticked, the duplicate refusals, the tabs following the focus, the elapsed time's check,
// the lists and prints of "Admin" and of an ordinary user.
#include "Registros.h"
#include "support/RegraDeTeste.h"
#include "support/UsuariosRestritos.h"
#include "platform/report/ReportEngine.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

QString mostrado(QWidget& w, const QString& nome) {
    auto* t = control<QLineEdit>(w, nome);
    return t ? t->displayText() : QString();
}

class Administradoras : public RegistrosComRelatorio {
protected:
    void SetUp() override {
        Registros::SetUp();
        // An administrator without acquirer, product or cut-off time, linked to the ordinary user.
        db->exec("INSERT INTO cnc_administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, adm_Contato, "
                 "Adm_Elapsed_Time, Adm_Resto_Parcelamento, Adm_Cidade, EST_Sigla) "
                 "VALUES ('ZT', 'ZETA SEM VAN', 'Ivo', 0, 'P', 'Curitiba', 'PR'); "
                 "INSERT INTO cnc_usuario_admin VALUES ('OPERADOR', 'ZT')");
    }
};

}  // namespace

// A typed name reads the administrator: the cut-off time as hh:mm, the remainder rule, the
// flags; a null cut-off shows midnight and a null acquirer nothing.
TEST_F(Administradoras, LocalizarPeloNome) {
    auto f = abrir<frm_Cad_Adm_1>();
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(texto(*f, "txtElapTime"), "0");
    // The box between its label and its unit.
    EXPECT_EQ(control<QLabel>(*f, "lblElapTime")->text(), "Elapsed Time:");
    EXPECT_EQ(control<QLabel>(*f, "lblDias")->text(), "dias");
    type(*f, "txtNomeAdm", "beta card");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtNomeAdm"), "BETA CARD");
    EXPECT_EQ(texto(*f, "txtCodInt"), "02");
    EXPECT_EQ(mostrado(*f, "mskHoraCorte"), "23:00");
    EXPECT_EQ(texto(*f, "txtElapTime"), "30");
    EXPECT_EQ(control<QComboBox>(*f, "dcRestoParcela")->currentText(), "Última Parcela");
    EXPECT_EQ(control<QComboBox>(*f, "dcAcquirer")->currentData().toString(), "02");
    EXPECT_TRUE(control<QCheckBox>(*f, "chkUsaNsuTef")->isChecked());
    EXPECT_TRUE(habilitado(*f, "txtNomeAdm"));
    EXPECT_FALSE(habilitado(*f, "txtCodInt"));
    EXPECT_TRUE(habilitado(*f, "chkUsaNsuTef"));
    click(*f, "cmdCancelar");
    EXPECT_EQ(mostrado(*f, "mskHoraCorte"), "00:00");
    EXPECT_EQ(texto(*f, "txtElapTime"), "0");
    EXPECT_EQ(control<QComboBox>(*f, "dcRestoParcela")->currentIndex(), -1);

    type(*f, "txtNomeAdm", "ZETA SEM VAN");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(mostrado(*f, "mskHoraCorte"), "00:00");
    EXPECT_EQ(control<QComboBox>(*f, "dcAcquirer")->currentIndex(), -1);
    click(*f, "cmdCancelar");

    type(*f, "txtNomeAdm", "NINGUEM");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->last().text.left(27), "Nenhum registro encontrado!");
    EXPECT_EQ(f->iModo(), 0);
}

// The include: the TEF NSU flag is off and unticked while including (the include takes no
// value for it), then a change sets it; the record is found at once by the list; the cut-off
// goes as its digits, an absent acquirer and product as NULL.
TEST_F(Administradoras, IncluirAlterar) {
    auto f = abrir<frm_Cad_Adm_1>();
    type(*f, "txtNomeAdm", "BETA CARD");
    click(*f, "cmdLocalizar");
    click(*f, "cmdCancelar");
    click(*f, "cmdAdiciona");
    EXPECT_FALSE(habilitado(*f, "chkUsaNsuTef"));
    EXPECT_FALSE(control<QCheckBox>(*f, "chkUsaNsuTef")->isChecked());
    EXPECT_TRUE(habilitado(*f, "txtCodInt"));
    type(*f, "txtNomeAdm", "NOVA D'OESTE");
    type(*f, "txtCodInt", "N1");
    type(*f, "mskHoraCorte", "0930");
    escolher(*f, "dcRestoParcela", "U");
    escolher(*f, "dcEstados", "PR");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(valor("SELECT Adm_Hora_Corte || Adm_Resto_Parcelamento || Adm_Nsu_Tef || coalesce(Acq_Codigo_Acquirer, "
                    "'-') || coalesce(prod_codigo, '-') || EST_Sigla FROM cnc_administradora WHERE Adm_Codigo_Admin = "
                    "'N1'"),
              "930UN--PR");

    s->clear();
    escolherNaLista("Adm_Codigo_Admin", "N1");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(mostrado(*f, "mskHoraCorte"), "09:30");
    control<QCheckBox>(*f, "chkUsaNsuTef")->setChecked(true);
    type(*f, "txtNomeAdm", "NOVA");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Adm_Nome_Administradora || Adm_Nsu_Tef FROM cnc_administradora WHERE Adm_Codigo_Admin = 'N1'"),
              "NOVAS");

    // Duplicates while including: the name first, then the code, each selected.
    for (const auto& [nome, codigo, mensagem, foco] :
         {std::tuple{"NOVA", "N2", "Já existe um Registro com esse Nome de Administradora!", "txtNomeAdm"},
          std::tuple{"OUTRA", "N1", "Já existe um Registro com esse Código Interno!", "txtCodInt"}}) {
        s->clear();
        click(*f, "cmdAdiciona");
        type(*f, "txtNomeAdm", nome);
        type(*f, "txtCodInt", codigo);
        escolher(*f, "dcRestoParcela", "P");
        escolher(*f, "dcEstados", "SP");
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{mensagem});
        EXPECT_EQ(f->iModo(), 1);
        EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), foco);
        click(*f, "cmdCancelar");
    }

    s->answer(ui::vbYes);
    type(*f, "txtNomeAdm", "NOVA");
    click(*f, "cmdLocalizar");
    click(*f, "cmdExcluir");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_administradora WHERE Adm_Codigo_Admin = 'N1'"), "0");
}

// The required fields in order, the focus left where it was; the elapsed time that is no
// number; the tabs follow the focus.
TEST_F(Administradoras, ChecagensEAbas) {
    auto f = abrir<frm_Cad_Adm_1>();
    click(*f, "cmdAdiciona");
    const QStringList mensagens = {"É necessário digitar o Nome da Administradora!",
                                   "É necessário digitar o Código Interno!",
                                   "É necessário informar em que parcela o resto será acrescido!",
                                   "É necessário informar o Estado!"};
    const std::function<void()> passos[] = {[&] { type(*f, "txtNomeAdm", "X"); }, [&] { type(*f, "txtCodInt", "X"); },
                                            [&] { escolher(*f, "dcRestoParcela", "P"); }};
    for (int i = 0; i < mensagens.size(); ++i) {
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{mensagens[i]});
        if (i < 3) passos[i]();
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_administradora WHERE Adm_Codigo_Admin = 'X'"), "0");

    s->clear();
    auto* elapsed = control<QLineEdit>(*f, "txtElapTime");
    elapsed->setText("a1");
    emit elapsed->editingFinished();
    EXPECT_EQ(s->texts(), QStringList{"É necessário digitar um valor numérico!"});
    EXPECT_EQ(elapsed->text(), "0");

    // Tab from the last box of the first page goes on to the street, on the second page; Backtab
    // comes back to the first page.
    QApplication::setActiveWindow(f.get());
    auto* abas = f->SSTab1();
    auto* cnpj = control<QLineEdit>(*f, "mskCnpj");
    cnpj->setFocus();
    QTest::keyClick(cnpj, Qt::Key_Tab);
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_EQ(f->focusWidget(), control<QLineEdit>(*f, "txtRua"));
    QTest::keyClick(f->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(f->focusWidget(), cnpj);
}

// "Admin" sees every administrator in the list, an ordinary user his own (on the data base);
// the filter by an acquirer without administrators says so; Limpar shows every row again.
TEST_F(Administradoras, ListaDoUsuario) {
    struct Caso { QString usuario; QString onde; };
    for (const Caso& c : {Caso{"ADMIN", ""},
                          Caso{"OPERADOR", "WHERE Adm_Codigo_Admin IN (SELECT Adm_Codigo_Admin FROM cnc_usuario_admin "
                                           "WHERE Usu_Nome_Usuario = 'OPERADOR')"}}) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        s->clear();
        auto f = abrir<frm_Cad_Adm_1>();
        int linhas = -1, filtradas = -1, limpas = -1;
        bool selecionar = true;
        s->onModal([&](QWidget& w) {
            auto& l = static_cast<RegistrySearch&>(w);
            linhas = l.recordset().recordCount();
            escolher(w, "dcAcquirer", "09");
            click(w, "cmdLocalizar");
            filtradas = l.recordset().recordCount();
            selecionar = habilitado(w, "cmdSelecionar");
            click(w, "cmdLimpar");
            limpas = l.recordset().recordCount();
            click(w, "cmdSair");
        });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(linhas, valor("SELECT count(*) FROM cnc_administradora " + c.onde).toInt());
        EXPECT_EQ(filtradas, 0);
        EXPECT_FALSE(selecionar);
        EXPECT_EQ(limpas, linhas);
        EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi encontrado!"});
    }
}

// The print: "Admin" prints the template's own selection; an ordinary user the query of his
// administrators, one without an acquirer included; a user without administrators a query
// that runs and selects nothing.
TEST_F(Administradoras, ImpressaoPorUsuario) {
    struct Caso { QString usuario; int linhas; };
    const Caso casos[] = {{"Admin", -1}, {"OPERADOR", 3}, {"EXPIRA", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        ops->clear();
        auto f = abrir<frm_Cad_Adm_1>();
        click(*f, "cmdImprime");
        const QString sql = gravado("sqlQuery");
        if (c.linhas < 0) {
            EXPECT_TRUE(sql.isEmpty()) << sql.toStdString();
            continue;
        }
        ASSERT_FALSE(sql.isEmpty());
        odbc::Recordset rs = consulta(sql);
        EXPECT_EQ(rs.recordCount(), c.linhas);
        if (c.linhas) {
            rs.moveFirst();
            EXPECT_TRUE(rs.find("Adm_Codigo_Admin = 'ZT'"));
        }
    }
    EXPECT_TRUE(registries::sqlImpressaoAdministradoras(regra_de_teste::restrita("", "1")).contains("WHERE 1 = 0 ORDER BY"));
}

// An administrator he does not hold answers as not found, whether typed or as code; his own
// opens and is changed; one taken from him after Localizar is neither changed nor deleted. One he
// adds is linked to no one: it is then out of his reach as any other.
TEST_F(Administradoras, SoAsDoUsuario) {
    db->exec(usuarios_restritos::kSql);
    for (const char* usuario : {"RESTRITO", "SEMLOJA"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        const char* alheia = QString(usuario) == "RESTRITO" ? "ALFA CARD" : "BETA CARD";
        auto f = abrir<frm_Cad_Adm_1>();
        s->clear();
        type(*f, "txtNomeAdm", alheia);
        click(*f, "cmdLocalizar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text.left(27), "Nenhum registro encontrado!");
        EXPECT_EQ(f->iModo(), 0);
        EXPECT_FALSE(habilitado(*f, "cmdSalvar"));
        EXPECT_FALSE(habilitado(*f, "cmdExcluir"));
    }

    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_Adm_1>();
    type(*f, "txtNomeAdm", "BETA CARD");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    type(*f, "txtContato", "Rita");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT adm_Contato FROM cnc_administradora WHERE Adm_Codigo_Admin = '02'"), "Rita");

    type(*f, "txtNomeAdm", "BETA CARD");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    type(*f, "txtContato", "Outro");
    db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'RESTRITO'");
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text.left(27), "Nenhum registro encontrado!");
    EXPECT_EQ(valor("SELECT adm_Contato FROM cnc_administradora WHERE Adm_Codigo_Admin = '02'"), "Rita");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->last().text.left(27), "Nenhum registro encontrado!");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_administradora WHERE Adm_Codigo_Admin = '02'"), "1");
    click(*f, "cmdCancelar");

    click(*f, "cmdAdiciona");
    type(*f, "txtNomeAdm", "NOVA DO RESTRITO");
    type(*f, "txtCodInt", "N7");
    escolher(*f, "dcRestoParcela", "P");
    escolher(*f, "dcEstados", "SP");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!\r\nA administradora ficará visível para "
                                      "você quando a Administração de Segurança vinculá-la ao seu usuário."});
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_administradora WHERE Adm_Codigo_Admin = 'N7'"), "1");
    // Found neither before nor after its link is written, he is never told it may have been
    // deleted; once linked, it opens.
    const QString soAsVinculadas = "Nenhum registro encontrado!\r\nVocê encontra somente as administradoras que a "
                                   "Administração de Segurança vinculou ao seu usuário.";
    s->clear();
    type(*f, "txtNomeAdm", "NOVA DO RESTRITO");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{soAsVinculadas});
    EXPECT_EQ(f->iModo(), 0);
    db->exec("INSERT INTO cnc_usuario_admin VALUES ('RESTRITO', 'N7')");
    s->clear();
    type(*f, "txtNomeAdm", "NOVA DO RESTRITO");
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
}

// An administrator deleted takes its users' links with it, though the data login, which deletes
// it, holds no right on the links.
TEST_F(Administradoras, ExclusaoLevaOsVinculos) {
    globals::gsUsuario = "OPERADOR";
    auto f = abrir<frm_Cad_Adm_1>();
    type(*f, "txtNomeAdm", "ZETA SEM VAN");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_administradora WHERE Adm_Codigo_Admin = 'ZT'"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_usuario_admin WHERE Adm_Codigo_Admin = 'ZT'"), "0");
    EXPECT_FALSE(recusaDoLogin("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR'", "zel_dados").isEmpty());
}
