/*
 * Holds the single-column parameter table for reports fed by the panel whose controls end in 1.
 * Codes, dates and flags come first, then the label texts and the user, and here the setting order
 * equals the position order, 0 to 11.
 */
#include "reports/relatorios/MeiosPagamentoPBM.h"

namespace MeiosPagamentoPBM {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// The control names are written in full, so a report using this table has no suffix to supply.
const TabelaRelatorio::Familia& parametros() {
    static const TabelaRelatorio::Familia familia{{
        {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja1"},
        {{1}, "DATA_INICIAL", Nome::Procedimento, Regra::DataInicial, "dtpDataInic1", "chkPeriodo1"},
        {{2}, "DATA_FINAL", Nome::Procedimento, Regra::DataFinal, "dtpDataFim1", "chkPeriodo1", true},
        {{3}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin1"},
        {{4}, "PRODUTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto1"},
        {{5}, "CONCIL_VENDAS", Nome::Procedimento, Regra::CodigoStatus, "dcConcMV1"},
        {{6}, "POR_DATA_TRANSACAO", Nome::Procedimento, Regra::Marcado01, "OptRelSinteticoPorDataTrans"},
        {{7}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin1"},
        {{8}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja1"},
        {{9}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto1"},
        {{10}, "NOME_CONCIL_VENDAS", Nome::Rotulo, Regra::TextoLista, "dcConcMV1"},
        {{11}, "USUARIO", Nome::Rotulo, Regra::Usuario},
    }};
    return familia;
}

}  // namespace MeiosPagamentoPBM
