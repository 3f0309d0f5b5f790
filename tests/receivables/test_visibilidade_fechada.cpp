// A visibility rule nobody filled in sees nothing: the statements it restricts select no row,
// whichever of the inquiries, reports and exports builds them; and a list that holds nothing
// goes into "IN (…)" as NULL.
#include "receivables/ConsultaPrevRec.h"
#include "receivables/RelatorioPrevRecTrans.h"
#include "receivables/RelatorioPropostas.h"
#include "receivables/ExportacaoBanco.h"
#include "reports/relatorios/Chargeback.h"
#include "session/Visibilidade.h"

#include <gtest/gtest.h>

namespace {
const QString kPg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=zel;User ID=u;Password=p";
}

TEST(VisibilidadeFechada, RegraSemUsuarioNaoVeNada) {
    const visibilidade::Regra nada;
    const QString trans = receivables::sqlPrevRecTrans(receivables::FiltrosPrevRecTrans{}, nada, kPg);
    EXPECT_TRUE(trans.contains(" WHERE 1 = 0 ")) << trans.toStdString();

    const QString chargeback = Chargeback::sql({}, 0, nada);
    EXPECT_TRUE(chargeback.contains(" AND 1 = 0 ")) << chargeback.toStdString();

    const QString banco = propostas::selecaoBanco(frm_Cad_Proposta_2::Filtros{}, {}, nada, kPg);
    EXPECT_TRUE(banco.contains(" WHERE 1=1 AND 1 = 0 ")) << banco.toStdString();

    const QString relatorio = propostas::sqlRelatorio(frm_Cad_Proposta_2::Filtros{}, propostas::PedidoRelatorio{}, kPg);
    EXPECT_TRUE(relatorio.endsWith(" WHERE 1 = 0")) << relatorio.toStdString();

    const QString previsao = receivables::consultaPrevRec({}, nada, kPg).montar(kPg);
    EXPECT_TRUE(previsao.contains("WHERE   1 = 0")) << previsao.toStdString();
}

TEST(VisibilidadeFechada, ListaVaziaEntraComoNull) {
    const struct {
        QString itens, esperado;
    } casos[] = {
        {"", "col IN (NULL)"},
        {"  ", "col IN (NULL)"},
        {"null", "col IN (NULL)"},
        {"'01','0''2'", "col IN ('01','0''2')"},
        {"101,102", "col IN (101,102)"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(visibilidade::emLista("col", c.itens), c.esperado) << c.itens.toStdString();
        EXPECT_EQ(visibilidade::vazia(c.itens), c.esperado == "col IN (NULL)") << c.itens.toStdString();
    }
}
