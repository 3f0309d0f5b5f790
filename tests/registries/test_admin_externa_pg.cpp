// The external administrator codes on the stand-in: a search that finds one code reads it at
// once, none or several show the list; the per-user lists; the duplicate refusals of Salvar; the
// administrator combo open at the first opening and closed while idle after Cancelar.
#include "Registros.h"
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

TEST_F(Registros, AdminExternaLocalizar) {
    auto f = abrir<frm_Cad_Admin_Externa_1>();
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_TRUE(habilitado(*f, "dcAdmin"));

    // One code found by the search: read at once (an unexpected list would fail the test).
    type(*f, "txtCodigoExterno", "beta");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtCodigoExterno"), "BETA");
    EXPECT_EQ(control<QComboBox>(*f, "dcAdmin")->currentData().toString(), "02");
    EXPECT_FALSE(habilitado(*f, "txtCodigoExterno"));
    EXPECT_TRUE(habilitado(*f, "dcAdmin"));
    click(*f, "cmdCancelar");
    EXPECT_FALSE(habilitado(*f, "dcAdmin"));

    // Several codes for the administrator: the list shows, with every code, and Limpar keeps its rows.
    int linhas = -1, longo = -1, filtradas = -1, depoisDeLimpar = -1;
    QStringList ordem, ordemAposCabecalho;
    bool indicador = true;
    QString focoAoAbrir, focoAposBusca;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        linhas = l.recordset().recordCount();
        // The focus is in the filter box, not in the grid; a header click does not sort.
        focoAoAbrir = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        const auto codigos = [&] {
            QStringList r;
            odbc::Recordset rs = l.recordset();
            for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, rs.indexOf("Adm_Nome_Administradora")).toString();
            return r;
        };
        ordem = codigos();
        auto* cabecalho = control<QTableView>(w, "dgCodExterno")->horizontalHeader();
        cabecalho->sectionClicked(1);
        ordemAposCabecalho = codigos();
        indicador = cabecalho->isSortIndicatorShown();
        EXPECT_EQ(control<QLineEdit>(w, "txtCodigoExterno")->maxLength(), 10);
        // The box takes ten characters: the eleventh is lost and nothing matches.
        type(w, "txtCodigoExterno", "ALFACARD-SP");
        click(w, "cmdLocalizar");
        longo = l.recordset().recordCount();
        type(w, "txtCodigoExterno", "ALFA");
        click(w, "cmdLocalizar");
        filtradas = l.recordset().recordCount();
        focoAposBusca = w.focusWidget() ? w.focusWidget()->objectName() : QString();
        click(w, "cmdLimpar");
        depoisDeLimpar = l.recordset().recordCount();
        EXPECT_EQ(texto(w, "txtCodigoExterno"), "");
        click(w, "cmdSelecionar");
    });
    click(*f, "cmdAdiciona");
    click(*f, "cmdCancelar");
    auto g = abrir<frm_Cad_Admin_Externa_1>();
    escolher(*g, "dcAdmin", "01");
    click(*g, "cmdLocalizar");
    EXPECT_EQ(linhas, valor("SELECT count(*) FROM cnc_admin_externa").toInt());
    EXPECT_EQ(longo, 0);
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi encontrado!"});
    EXPECT_EQ(filtradas, 1);
    EXPECT_EQ(focoAoAbrir, "txtCodigoExterno");
    EXPECT_EQ(focoAposBusca, "txtCodigoExterno");
    EXPECT_EQ(ordemAposCabecalho, ordem);
    EXPECT_FALSE(indicador);
    EXPECT_EQ(depoisDeLimpar, 1);
    EXPECT_EQ(g->iModo(), 2);
    EXPECT_EQ(texto(*g, "txtCodigoExterno"), "ALFA");
    EXPECT_TRUE(g->strKeys.isEmpty());
}

TEST_F(Registros, AdminExternaSalvar) {
    auto f = abrir<frm_Cad_Admin_Externa_1>();
    click(*f, "cmdAdiciona");
    EXPECT_TRUE(habilitado(*f, "dcAdmin"));
    escolher(*f, "dcAdmin", "03");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve escolher uma Administradora!"});
    s->clear();
    type(*f, "txtCodigoExterno", "beta");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Código Externo já cadastrado na base de dados!"});
    EXPECT_EQ(f->iModo(), 1);
    s->clear();
    type(*f, "txtCodigoExterno", "GAMA-RJ");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluído com sucesso!"});
    EXPECT_EQ(valor("SELECT Adm_Codigo_Admin FROM cnc_admin_externa WHERE AExt_Adm_Codigo_Externo = 'GAMA-RJ'"), "03");

    // Altering: the same administrator again is refused; another one is written.
    s->clear();
    type(*f, "txtCodigoExterno", "GAMA-RJ");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Código Externo já cadastrado na base de dados!"});
    s->clear();
    escolher(*f, "dcAdmin", "04");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Adm_Codigo_Admin FROM cnc_admin_externa WHERE AExt_Adm_Codigo_Externo = 'GAMA-RJ'"), "04");

    type(*f, "txtCodigoExterno", "GAMA-RJ");
    click(*f, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_admin_externa WHERE AExt_Adm_Codigo_Externo = 'GAMA-RJ'"), "0");
    EXPECT_EQ(f->iModo(), 0);
}

// An ordinary user: the list holds his administrators' codes; a code of another administrator
// is not found by his search, so the list shows; the read by key is his too.
TEST_F(Registros, AdminExternaDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    auto f = abrir<frm_Cad_Admin_Externa_1>();
    int linhas = -1;
    s->onModal([&](QWidget& w) {
        linhas = static_cast<RegistrySearch&>(w).recordset().recordCount();
        click(w, "cmdSair");
    });
    type(*f, "txtCodigoExterno", "GAMA");
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(linhas, valor("SELECT count(*) FROM cnc_admin_externa e JOIN cnc_usuario_admin ua USING (Adm_Codigo_Admin) "
                            "WHERE ua.Usu_Nome_Usuario = 'OPERADOR'").toInt());
    EXPECT_EQ(f->iModo(), 0);
    type(*f, "txtCodigoExterno", "BETA");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(f->iModo(), 2);
}
