// The anticipation data search list: the eight texts of "Admin" and the four endings of any other
// user, as a SQL Server base receives them; each user's search on the stand-in gives exactly his
// records, through the per-user template.
#include "Registros.h"
#include "forms/ResultGrid.h"
#include "support/RegraDeTeste.h"
#include "registries/accounting/frm_Cad_DAnt_2.h"

using namespace registries;

// The store quoted when no administrator is chosen and bare after one; the product the third
// argument of "Admin"'s read and the first of the per-user one; the login in capitals.
TEST(ListaDadosAntecipacao, TextosDaBusca) {
    const visibilidade::Regra lojas = regra_de_teste::restrita("'01','02'", "100,101");
    struct Caso {
        QString usuario;
        FiltrosVigencia f;
        QString texto;
    } casos[] = {
        {"Admin", {"", "", ""}, "CNC_CONS_DANT NULL, NULL, NULL, NULL, NULL"},
        {"admin", {"", "", "CC"}, "CNC_CONS_DANT NULL, NULL, 'CC', NULL, NULL"},
        {"Admin", {"", "101", ""}, "CNC_CONS_DANT NULL, '101', NULL, NULL, NULL"},
        {"Admin", {"", "101", "CC"}, "CNC_CONS_DANT NULL, '101', 'CC', NULL, NULL"},
        {"ADMIN", {"01", "", ""}, "CNC_CONS_DANT '01', NULL, NULL, NULL, NULL"},
        {"Admin", {"01", "", "CC"}, "CNC_CONS_DANT '01', NULL, 'CC', NULL, NULL"},
        {"Admin", {"01", "101", ""}, "CNC_CONS_DANT '01', 101, NULL, NULL, NULL"},
        {"Admin", {"01", "101", "CC"}, "CNC_CONS_DANT '01', 101, 'CC', NULL, NULL"},
        {"operador", {"", "", ""},
         "CNC_CONS_DANT_POR_USUARIO NULL, NULL, NULL, NULL, 'OPERADOR' AND GRID.LOJ_NUMERO_LOJA IN (100,101)"},
        {"operador", {"", "101", "CC"},
         "CNC_CONS_DANT_POR_USUARIO 'CC', NULL, NULL, NULL, 'OPERADOR' AND GRID.LOJ_NUMERO_LOJA = 101"},
        {"operador", {"01", "", ""},
         "CNC_CONS_DANT_POR_USUARIO NULL, NULL, NULL, NULL, 'OPERADOR' AND GRID.ADM_CODIGO_ADMIN = '01' AND "
         "GRID.LOJ_NUMERO_LOJA IN (100,101)"},
        {"d'ávila", {"01", "101", ""},
         "CNC_CONS_DANT_POR_USUARIO NULL, NULL, NULL, NULL, 'D''ÁVILA' AND GRID.ADM_CODIGO_ADMIN = '01' AND "
         "GRID.LOJ_NUMERO_LOJA = 101"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoBuscaVigencias(listaDadosAntecipacao(), c.usuario, c.f,
                                      c.usuario.toUpper() == "ADMIN" ? regra_de_teste::admin() : lojas),
                  c.texto)
            << c.texto.toStdString();
}

namespace {
class ListaDAnt : public Registros {};
}  // namespace

// Each user's search returns exactly his records: every record for "Admin"; the administrators
// and hierarchy stores of the operator; the chosen row's key handed back.
TEST_F(ListaDAnt, CadaUsuarioVeSeusRegistros) {
    struct Caso { QString usuario, onde; };
    const Caso casos[] = {
        {"Admin", ""},
        {"OPERADOR", "WHERE Adm_Codigo_Admin IN ('01', '02') AND Loj_Numero_Loja IN (100, 101, 102, 103, 104, 105)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario.toStdString());
        globals::gsUsuario = c.usuario;
        QWidget dono;
        int linhas = -1;
        s->onModal([&](QWidget& w) {
            auto& l = static_cast<frm_Cad_DAnt_2&>(w);
            escolher(w, "dcProdID", "CE");
            click(w, "cmdLocalizar");
            linhas = l.resultado().recordCount();
            odbc::Recordset rs = l.resultado();
            rs.moveFirst();
            ASSERT_TRUE(rs.find("Loj_Nome_Loja = 'LOJA CENTRO'"));
            l.grade()->setCurrentRow(rs.absolutePosition() - 1);
            click(w, "cmdSelecionar");
        });
        const QStringList chave = frm_Cad_DAnt_2::escolher(&dono);
        EXPECT_EQ(linhas, valor("SELECT count(*) FROM cnc_dados_antecipacao " +
                                (c.onde.isEmpty() ? QString("WHERE ") : c.onde + " AND ") + "Prod_Codigo = 'CE'")
                              .toInt());
        ASSERT_EQ(chave.size(), 5);
        EXPECT_EQ(chave[0], "101");
        EXPECT_EQ(chave[2], "CE");
        EXPECT_EQ(chave[3].size(), 10);
    }
}

// Selecionar before any search closes the list with five empty texts.
TEST_F(ListaDAnt, SelecionarAntesDaBusca) {
    QWidget dono;
    s->onModal([](QWidget& w) { click(w, "cmdSelecionar"); });
    EXPECT_EQ(frm_Cad_DAnt_2::escolher(&dono), QStringList(5));
    EXPECT_TRUE(s->texts().isEmpty()) << s->last().text.toStdString();
}

// The rate column reads as the workstation reads a number, with the decimal comma: "1,815" and
// never "1.815", which a Brazilian user takes for one thousand eight hundred and fifteen.
TEST_F(ListaDAnt, TaxaComVirgulaDecimal) {
    QWidget dono;
    QStringList taxas;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<frm_Cad_DAnt_2&>(w);
        click(w, "cmdLocalizar");
        const int coluna = 5;
        ASSERT_EQ(l.grade()->model()->headerData(coluna, Qt::Horizontal).toString(), "Taxa (%)");
        for (int i = 0; i < l.resultado().recordCount(); ++i)
            taxas << l.grade()->model()->index(i, coluna).data().toString();
        click(w, "cmdSair");
    });
    frm_Cad_DAnt_2::escolher(&dono);
    ASSERT_FALSE(taxas.isEmpty());
    const QString esperada =
        valor("SELECT replace(trim_scale(DAnt_Taxa_Antecipacao)::text, '.', ',') FROM cnc_dados_antecipacao "
              "WHERE DAnt_Taxa_Antecipacao <> trunc(DAnt_Taxa_Antecipacao) LIMIT 1");
    ASSERT_FALSE(esperada.isEmpty());
    EXPECT_TRUE(taxas.contains(esperada)) << taxas.join(' ').toStdString();
    for (const QString& t : taxas) EXPECT_FALSE(t.contains('.')) << t.toStdString();
}
