// The products per administrator on the stand-in: a pair with one link read at once, a pair with
// two shown in the list; a refused change followed by Excluir deletes the link shown; the list
// of an ordinary user; the duplicate test by the three parts.
#include "Registros.h"
#include <QComboBox>

TEST_F(Registros, ProdAdminUmVinculoLeDoisMostramLista) {
    auto f = abrir<frm_Cad_Prod_Admin_1>();
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    // One link for the pair: read without the list (an unexpected list would fail the test).
    escolher(*f, "dcAdmin", "01");
    escolher(*f, "dcProduto", "CC");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtInfProduto"), "Crédito à vista e parcelado");
    EXPECT_FALSE(habilitado(*f, "dcAdmin"));
    EXPECT_FALSE(habilitado(*f, "dcProduto"));
    click(*f, "cmdCancelar");

    // Two links for the pair: the list opens on every link, the one picked is read.
    int linhas = 0;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        odbc::Recordset rs = l.recordset();
        linhas = rs.recordCount();
        rs.moveFirst();
        ASSERT_TRUE(rs.find("Prod_Admin_Inf = 'Parcelado pela loja'"));
        click(w, "cmdSelecionar");
    });
    escolher(*f, "dcAdmin", "02");
    escolher(*f, "dcProduto", "CC");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(linhas, valor("SELECT count(*) FROM cnc_produto_admin").toInt());
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtInfProduto"), "Parcelado pela loja");

    // The change of a pair with two links is refused; Excluir then names the link read.
    type(*f, "txtInfProduto", "Outra");
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("tem mais de uma informação")) << s->last().text.toStdString();
    EXPECT_EQ(f->iModo(), 2);
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor("SELECT string_agg(Prod_Admin_Inf, '|') FROM cnc_produto_admin WHERE Adm_Codigo_Admin = '02' "
                    "AND prod_codigo = 'CC'"),
              "Crédito à vista e parcelado");

    // Now one link: its information can be changed.
    s->clear();
    escolher(*f, "dcAdmin", "02");
    escolher(*f, "dcProduto", "CC");
    click(*f, "cmdLocalizar");
    type(*f, "txtInfProduto", "Crédito");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT Prod_Admin_Inf FROM cnc_produto_admin WHERE Adm_Codigo_Admin = '02' AND prod_codigo = 'CC'"),
              "Crédito");
}

// The duplicate test compares the three parts; an empty information is a part too.
TEST_F(Registros, ProdAdminInclusao) {
    auto f = abrir<frm_Cad_Prod_Admin_1>();
    auto incluir = [&](const QString& inf) {
        s->clear();
        click(*f, "cmdAdiciona");
        escolher(*f, "dcAdmin", "01");
        escolher(*f, "dcProduto", "CC");
        type(*f, "txtInfProduto", inf);
        click(*f, "cmdSalvar");
    };
    incluir("Crédito à vista e parcelado");
    EXPECT_EQ(s->texts(), QStringList{"Relacionamento já cadastrado na base de dados!"});
    EXPECT_EQ(f->iModo(), 1);
    click(*f, "cmdCancelar");
    incluir("");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi incluido com sucesso!"});
    incluir("");
    EXPECT_EQ(s->texts(), QStringList{"Relacionamento já cadastrado na base de dados!"});
    click(*f, "cmdCancelar");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_produto_admin WHERE Adm_Codigo_Admin = '01' AND prod_codigo = 'CC'"), "2");

    s->clear();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcProduto", "CC");
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve escolher uma Administradora e um Produto!"});
}

// An ordinary user's list holds his administrators' links only; the filter by an
// administrator of his keeps that one's.
TEST_F(Registros, ProdAdminListaDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    auto f = abrir<frm_Cad_Prod_Admin_1>();
    int linhas = -1, filtradas = -1;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        linhas = l.recordset().recordCount();
        escolher(w, "dcAdmin", "02");
        click(w, "cmdLocalizar");
        filtradas = l.recordset().recordCount();
        click(w, "cmdSair");
    });
    escolher(*f, "dcProduto", "CC");
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(linhas, valor("SELECT count(*) FROM cnc_produto_admin pa JOIN cnc_usuario_admin ua USING (Adm_Codigo_Admin) "
                            "WHERE ua.Usu_Nome_Usuario = 'OPERADOR'").toInt());
    EXPECT_EQ(filtradas, valor("SELECT count(*) FROM cnc_produto_admin WHERE Adm_Codigo_Admin = '02'").toInt());
    EXPECT_EQ(f->iModo(), 0);
}
