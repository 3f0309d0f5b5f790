// The reconciliation search on the stand-in database through the real ODBC path: each family
// of filters finds the demo rows it should, over each of the views, for "Admin" and for an
// ordinary user restricted to his administrators and stores.
#include "support/ChaveDosTestes.h"
#include "reconciliation/BuscaConciliacao.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "support/SessaoDeTeste.h"
#include "support/TestDb.h"
#include <gtest/gtest.h>
#include <functional>

using conciliacao::FiltrosConcil;
using conciliacao::Recusa;
using conciliacao::Visao;

namespace {

// Runs the search against the test database and compares its row count with a count made directly
// on the view. The configuration names a single connection under "Zel", so access control and data
// share one base.
class BuscaPg : public SessaoDeTeste {
protected:
    QString conn;
    void SetUp() override {
        SessaoDeTeste::SetUp();
        conn = TestDb::dataConnection();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        // Cleared so that the connection is worked out again from the buffer set on the next line,
        // and not taken from an earlier test.
        modDralo::gtCacheConexao = {};
        modDralo::gsBufferConfig = "Zel#" + conn + "#";
    }
    // The filters come by value because filtrosBusca writes back into them, for instance the value
    // range in its normalised form. It also adds the conditions to q, so it must run before
    // executar. A refusal marks the test as failed but does not stop it.
    odbc::Recordset buscar(FiltrosConcil f) {
        inquiry::InquiryStatement q = conciliacao::statementBusca(f);
        EXPECT_EQ(conciliacao::filtrosBusca(f, conn, q), Recusa::Nenhuma);
        return q.executar(conn);
    }
    // The argument is pasted right after FROM, so it may be a bare view name or a view with an
    // alias and a WHERE.
    int contar(const QString& sql) {
        odbc::Recordset rs = globals::goConexaoSQL->ExecutarQuerySQL("SELECT count(*) AS n FROM " + sql, conn, database::ChaveDosTestes::chave());
        return rs.value("n").toInt();
    }
};

}  // namespace

// Each family's search returns exactly the rows the same condition counts on the view.
TEST_F(BuscaPg, FamiliasDeFiltro) {
    struct Caso {
        const char* nome;
        std::function<void(FiltrosConcil&)> filtros;
        QString contagem;   // the rows it must find, counted directly
    } casos[] = {
        {"sem filtros, por transação", [](FiltrosConcil&) {}, "VW_Concil_Sintetica_GRID"},
        {"MV pendente",
         [](FiltrosConcil& f) { f.mv = "  "; },
         "VW_Concil_Sintetica_GRID WHERE coalesce(trim(Conc_Admin_Mov_Vendas), '') = ''"},
        {"MF conciliado (CO)",
         [](FiltrosConcil& f) { f.mf = "CO"; },
         "VW_Concil_Sintetica_GRID WHERE Conc_Admin_Mov_Financ IN ('CM', '00')"},
        {"LT pendente", [](FiltrosConcil& f) { f.lt = "  "; },
         "VW_Concil_Sintetica_GRID WHERE coalesce(trim(CSint_Conc_Loja_Tef), '') = ''"},
        {"exportados, por parcela",
         [](FiltrosConcil& f) {
             // filtroExportacao switches the export filter on and exportados picks the side. Both
             // set means exported rows, read from the _EXP view; filtroExportacao alone, as in the
             // next case, means rows not exported.
             f.visao = Visao::Parcela;
             f.filtroExportacao = f.exportados = true;
         },
         "VW_Concil_GRID_EXP WHERE CSint_Flag_Exportado IS NOT NULL"},
        {"não exportados", [](FiltrosConcil& f) { f.filtroExportacao = true; },
         "VW_Concil_Sintetica_GRID WHERE CSint_Flag_Exportado IS NULL"},
        {"PBM", [](FiltrosConcil& f) { f.visao = Visao::PBM; }, "VW_Concil_Sintetica_PBM_GRID"},
        {"modalidade", [](FiltrosConcil& f) { f.visao = Visao::Modalidade; }, "VW_Concil_Modalidade_GRID"},
        {"origem da administradora, valores e parcelas",
         [](FiltrosConcil& f) {
             // Several families at once, which must be joined by AND. The maximum is typed with a
             // thousands dot and a decimal comma, so 1.000,00 has to be counted as 1000.
             f.origemAdmin = true;
             f.valores = true;
             f.valorMin = "10";
             f.valorMax = "1.000,00";
             f.parcelas = "1";
         },
         "VW_Concil_Sintetica_GRID WHERE Origem_Admin = '*' AND Valor_Valido BETWEEN 10 AND 1000 AND CSint_Numero_Parcelas = 1"},
        {"texto com apóstrofo não acha nada", [](FiltrosConcil& f) { f.nsuAdmin = "O'Brien"; },
         "VW_Concil_Sintetica_GRID WHERE false"},
    };
    for (const Caso& c : casos) {
        // Fresh filters for each case, so nothing carries over from the one before.
        FiltrosConcil f;
        c.filtros(f);
        const odbc::Recordset rs = buscar(f);
        const int esperado = contar(c.contagem);
        EXPECT_EQ(rs.recordCount(), esperado) << c.nome;
        // Zero equal to zero would prove nothing, so each case must find rows. The apostrophe case
        // is the exception, recognised by its name: change the name in the table and here
        // together.
        if (QString(c.nome) != "texto com apóstrofo não acha nada") { EXPECT_GT(esperado, 0) << c.nome; }
    }
}

// An ordinary user on one base sees only his administrators' rows in his stores' hierarchies.
TEST_F(BuscaPg, UsuarioRestrito) {
    // Typed in lower case while the count below looks for OPERADOR, so the search must match the
    // user's name whatever its case.
    globals::gsUsuario = "operador";
    const odbc::Recordset rs = buscar(FiltrosConcil{});
    // The recursive part starts from the user's own stores and adds each store whose superior is
    // already in the set, down to the last level. UNION, unlike UNION ALL, drops repeated stores,
    // so it would end even if two stores were each other's superior.
    const int esperado = contar(
        "VW_Concil_Sintetica_GRID g WHERE g.Adm_Codigo_Admin IN (SELECT Adm_Codigo_Admin FROM cnc_usuario_admin "
        "WHERE Usu_Nome_Usuario = 'OPERADOR') AND g.Loj_Numero_Loja IN (WITH RECURSIVE h(n) AS (SELECT Loj_Numero_Loja "
        "FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR' UNION SELECT l.Loj_Numero_Loja FROM cnc_loja l JOIN h "
        "ON l.Loj_Numero_Loja_Sup = h.n) SELECT n FROM h)");
    // Makes sure the user has rows at all, or the equality could hold with an empty result.
    EXPECT_GT(esperado, 0);
    EXPECT_EQ(rs.recordCount(), esperado);
}

// The filter lists answer their rows under the names the combos bind.
TEST_F(BuscaPg, ListasDosFiltros) {
    // Each entry is the call, the column shown and the column that gives the value. A renamed
    // column would leave a combo without texts or codes.
    const struct {
        const char* chamada;
        const char* mostrada;
        const char* valor;
    } listas[] = {{"CNC_CONS_ST", "st_Status", "st_Codigo"},
                  {"CNC_CONS_TC", "tc_descricao", "tc_codigo"},
                  {"CNC_CONS_LISTA_CRESP", "Descricao", "CR_Codigo"}};
    for (const auto& l : listas) {
        odbc::Recordset rs = database::run(l.chamada, database::Base::Dados, database::ChaveDosTestes::chave());
        // An assertion that stops the test, since the two checks below read the current row and
        // need one to exist.
        ASSERT_GT(rs.recordCount(), 0) << l.chamada;
        EXPECT_FALSE(rs.text(l.mostrada).isEmpty()) << l.chamada;
        EXPECT_FALSE(rs.text(l.valor).isEmpty()) << l.chamada;
    }
}
