// A visibility rule nobody filled in sees nothing: the statements it restricts select no row,
// whichever of the inquiries, reports and exports builds them; and a list that holds nothing
// keeps no row.
#include "support/ListasDeTeste.h"
#include "receivables/ConsultaPrevRec.h"
#include "receivables/RelatorioPrevRecTrans.h"
#include "receivables/RelatorioPropostas.h"
#include "receivables/ExportacaoBanco.h"
#include "reports/relatorios/Chargeback.h"
#include "session/Visibilidade.h"
#include "support/RegraDeTeste.h"

#include <gtest/gtest.h>

namespace {
// The tests of this file run no statement: they build its text with this connection string and
// look at the conditions in it.
const QString kPg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=zel;User ID=u;Password=p";
}

TEST(VisibilidadeFechada, RegraSemUsuarioNaoVeNada) {
    // Default-constructed, with no administrator or store given, so each builder has to close its
    // statement by itself.
    const visibilidade::Regra nada;
    const QString trans = receivables::sqlPrevRecTrans(receivables::FiltrosPrevRecTrans{}, nada, kPg);
    EXPECT_TRUE(trans.contains(" WHERE 1 = 0 ")) << trans.toStdString();

    const QString chargeback = Chargeback::sql({}, 0, nada);
    EXPECT_TRUE(chargeback.contains(" WHERE 1 = 0 ")) << chargeback.toStdString();

    const QString banco = propostas::selecaoBanco(frm_Cad_Proposta_2::Filtros{}, {}, propostas::restricaoBanco({}, nada), kPg).texto();
    EXPECT_TRUE(banco.contains(" WHERE 1 = 0 ")) << banco.toStdString();

    // This builder takes no rule: the request left at its defaults is what must close the report.
    // The text has to end with the condition, so nothing can follow it that reopens the selection.
    const QString relatorio = propostas::sqlRelatorio(frm_Cad_Proposta_2::Filtros{}, propostas::PedidoRelatorio{}, kPg);
    EXPECT_TRUE(relatorio.endsWith(" WHERE 1 = 0")) << relatorio.toStdString();

    const QString previsao = receivables::consultaPrevRec({}, nada, kPg).montar(kPg);
    EXPECT_TRUE(previsao.contains("WHERE   1 = 0")) << previsao.toStdString();
}

TEST(VisibilidadeFechada, ListaVaziaNaoVeNada) {
    const struct {
        QString itens, esperado;
    } casos[] = {
        {"", "1 = 0"},
        {"  ", "1 = 0"},
        {"101,102", "g.col IN (101,102)"},
    };
    for (const auto& c : casos) {
        // Administrators are left open, so the expected text can come from the stores alone. Blank
        // text counts as an empty list and gives 1 = 0, while 101,102 reaches the IN unchanged.
        const visibilidade::Regra r = visibilidade::ListasDeTeste::deListas(
            [] { return visibilidade::Administradoras::tudo(); }, [&c] { return visibilidade::lojasDoTexto(c.itens); });
        EXPECT_EQ(regra_de_teste::restricao(r, {{}, "g.col"}), c.esperado) << c.itens.toStdString();
    }
}
