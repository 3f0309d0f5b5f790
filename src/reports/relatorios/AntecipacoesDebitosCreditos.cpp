/*
 * Describes, as one table for two reports, which control feeds each parameter and by which rule.
 * Each row opens with the parameter's position in either report, and -1 where that report lacks
 * it.
 */
#include "reports/relatorios/AntecipacoesDebitosCreditos.h"

namespace AntecipacoesDebitosCreditos {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// The "%1" in a control name stands for the panel's number: "dcLoja%1" is dcLoja4 for 4614 and
// dcLoja5 for 4615. TIPO_RELATORIO goes to position 6 of the first only.
const TabelaRelatorio::Familia& parametros() {
    //                 4614 4615
    static const TabelaRelatorio::Familia familia{
        {
            {{0, 0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja%1"},
            {{3, 1}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin%1"},
            {{-1, 2}, "MEIO_PAGAMENTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto%1"},
            {{1, 3}, "DATA_INICIAL", Nome::Procedimento, Regra::DataInicial, "dtpDataInic%1", "chkPeriodo%1"},
            {{2, 4}, "DATA_FINAL", Nome::Procedimento, Regra::DataFinal, "dtpDataFim%1", "chkPeriodo%1", true},
            {{6, -1}, "TIPO_RELATORIO", Nome::Procedimento, Regra::MarcadoAS, "optTipoRelatorio%1(0)"},
            {{12, 5}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin%1"},
            {{13, 6}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja%1"},
            {{-1, 7}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto%1"},
            {{14, 8}, "USUARIO", Nome::Rotulo, Regra::Usuario},
        },
        true};
    return familia;
}

}  // namespace AntecipacoesDebitosCreditos
