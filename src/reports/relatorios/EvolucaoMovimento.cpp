/*
 * Describes the parameters of three evolution reports that share one panel, as rows of positions,
 * name, kind, rule and source control. The control names are fixed to that panel, so renaming a
 * control there means changing its row here. A list may feed two rows: cmbVisualizar gives its
 * position as TIPO_DADOS and its text as TIPO_VISUALIZACAO.
 */
#include "reports/relatorios/EvolucaoMovimento.h"

namespace EvolucaoMovimento {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// The columns drift apart, so a new row needs its position worked out for each report. ADM_PROD
// exists only in 4621, at 7, which moves what follows by one: NOME_ADMIN is 13 there and 12 in the
// others. After its gap 4620 runs ten ahead of 4622, so TIPO_PLANO is 30 against 20.
const TabelaRelatorio::Familia& parametros() {
    //                 4620 4621 4622
    static const TabelaRelatorio::Familia familia{
        {
            {{0, 0, 0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja10"},
            {{1, 1, 1}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin10"},
            {{2, 2, 2}, "MEIO_PAGAMENTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto10"},
            {{3, 3, 3}, "DATA_INICIAL", Nome::Procedimento, Regra::DataInicial, "dtpDataInic10", "chkPeriodo10"},
            {{4, 4, 4}, "DATA_FINAL", Nome::Procedimento, Regra::DataFinal, "dtpDataFim10", "chkPeriodo10", true},
            {{5, 5, 5}, "STATUS_EXPORTACAO", Nome::Procedimento, Regra::Marcado01, "chkFiltroExportacao10"},
            {{6, 6, 6}, "TIPO_DADOS", Nome::Procedimento, Regra::PosicaoLista, "cmbVisualizar"},
            // two differently named buttons of one frame
            {{-1, 7, -1}, "ADM_PROD", Nome::Procedimento, Regra::MarcadoAP, "optAdmProd10(0)"},
            {{7, 8, 7}, "TIPO_EXPORTACAO", Nome::Procedimento, Regra::TipoExportacao, "optStatusExportacao10(0)"},
            {{8, 9, 8}, "CODIGO_EXPORTADOR", Nome::Procedimento, Regra::Exportador, "dcExportador10"},
            {{9, 10, 9}, "CONCIL_VENDAS", Nome::Procedimento, Regra::CodigoStatus, "dcConcMV10"},
            {{10, 11, 10}, "CONCIL_FINANC", Nome::Procedimento, Regra::CodigoStatus, "dcConcMF10"},
            {{11, 12, 11}, "CONCIL_BANCO", Nome::Procedimento, Regra::CodigoStatus, "dcConcMB10"},
            {{30, 21, 20}, "TIPO_PLANO", Nome::Procedimento, Regra::TipoPlano, "cboTipoPlano(7)"},
            {{12, 13, 12}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin10"},
            {{13, 14, 13}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja10"},
            {{14, 15, 14}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto10"},
            {{15, 16, 15}, "NOME_CONCIL_VENDAS", Nome::Rotulo, Regra::TextoLista, "dcConcMV10"},
            {{16, 17, 16}, "NOME_CONCIL_FINANC", Nome::Rotulo, Regra::TextoLista, "dcConcMF10"},
            {{17, 18, 17}, "NOME_CONCIL_BANCO", Nome::Rotulo, Regra::TextoLista, "dcConcMB10"},
            {{18, 19, 18}, "NOME_EXPORT", Nome::Rotulo, Regra::TextoLista, "dcExportador10"},
            // 4620 leaves 19 to 28 empty
            {{29, 20, 19}, "TIPO_VISUALIZACAO", Nome::Rotulo, Regra::TextoLista, "cmbVisualizar"},
            {{31, 22, 21}, "DESCTIPOPLANO", Nome::Rotulo, Regra::RotuloTipoPlano, "cboTipoPlano(7)"},
            {{32, 23, 22}, "USUARIO", Nome::Rotulo, Regra::Usuario},
        },
        false,
        {{"chkPeriodo10", "dtpDataInic10", "dtpDataFim10", true}}};
    // The table is static, built on the first call, so the reference stays valid for later
    // callers.
    return familia;
}

}  // namespace EvolucaoMovimento
