/*
 * Describes in one table the parameters that five reports read from their movement filter panels:
 * a row holds a position for each report, the parameter's name, the rule that reads it and the
 * control it is read from. A report picks its column and supplies the numbers that complete the
 * control names, so one row serves panels with different suffixes. The rows stand in setting
 * order, not position order, which is why TIPO_PLANO comes before labels with lower positions.
 */
#include "reports/relatorios/FiltrosMovimento.h"

namespace FiltrosMovimento {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// Built on the first call and kept until the program ends, so the reference stays valid. No
// position repeats within a column: 4613 has TIPO_RELATORIO at 6, so its later positions are one
// higher than those of 4616, while 4616 alone has MEIO_PAGAMENTO at 4 and STATUS_EXPORTACAO at 5.
// A new row needs a free position in each column it serves.
const TabelaRelatorio::Familia& parametros() {
    //                 4612 4613 4616 4617 4618
    static const TabelaRelatorio::Familia familia{{
        {{0, 0, 0, 0, 0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja%1"},
        {{1, 1, 1, 1, 1}, "DATA_INICIAL", Nome::Procedimento, Regra::DataInicial, "dtpDataInic%1", "chkPeriodo%1"},
        {{2, 2, 2, 2, 2}, "DATA_FINAL", Nome::Procedimento, Regra::DataFinal, "dtpDataFim%1", "chkPeriodo%1", true},
        {{3, 3, 3, 3, 3}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin%1"},
        {{4, 4, 5, 4, 4}, "STATUS_EXPORTACAO", Nome::Procedimento, Regra::Marcado01, "chkFiltroExportacao%1"},
        {{5, 5, 4, 5, 5}, "MEIO_PAGAMENTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto%1"},
        {{-1, 6}, "TIPO_RELATORIO", Nome::Procedimento, Regra::MarcadoAS, "optTipoRelatorio%1(0)"},
        {{6, 7, 6, 6, 6}, "TIPO_EXPORTACAO", Nome::Procedimento, Regra::TipoExportacao, "optStatusExportacao%1(0)"},
        {{7, 8, 7, 7, 7}, "CODIGO_EXPORTADOR", Nome::Procedimento, Regra::Exportador, "dcExportador%1"},
        {{8, 9, 8, 8, 8}, "CONCIL_VENDAS", Nome::Procedimento, Regra::CodigoStatus, "dcConcMV%1"},
        {{9, 10, 9, 9, 9}, "CONCIL_FINANC", Nome::Procedimento, Regra::CodigoStatus, "dcConcMF%1"},
        {{10, 11, 10, 10, 10}, "CONCIL_BANCO", Nome::Procedimento, Regra::CodigoStatus, "dcConcMB%1"},
        {{18, 19, 18, 18, 18}, "TIPO_PLANO", Nome::Procedimento, Regra::TipoPlano, "cboTipoPlano(%2)"},
        {{11, 12, 11, 11, 11}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin%1"},
        {{12, 13, 12, 12, 12}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja%1"},
        {{13, 14, 13, 13, 13}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto%1"},
        {{14, 15, 14, 14, 14}, "NOME_CONCIL_VENDAS", Nome::Rotulo, Regra::TextoLista, "dcConcMV%1"},
        {{15, 16, 15, 15, 15}, "NOME_CONCIL_FINANC", Nome::Rotulo, Regra::TextoLista, "dcConcMF%1"},
        {{16, 17, 16, 16, 16}, "NOME_CONCIL_BANCO", Nome::Rotulo, Regra::TextoLista, "dcConcMB%1"},
        {{17, 18, 17, 17, 17}, "NOME_EXPORT", Nome::Rotulo, Regra::TextoLista, "dcExportador%1"},
        {{19, 20, 19, 19, 19}, "DESCTIPOPLANO", Nome::Rotulo, Regra::RotuloTipoPlano, "cboTipoPlano(%2)"},
        {{20}, "POR_DATA_TRANSACAO", Nome::Procedimento, Regra::Marcado01, "OptRelEstratifPorDataTrans"},
        {{21}, "ESCONDE_DETALHE", Nome::Rotulo, Regra::MarcadoTrueFalse, "chkEscondeDetalhe"},
        {{22, 21, 20, 20, 20}, "USUARIO", Nome::Rotulo, Regra::Usuario},
    }};
    return familia;
}

}  // namespace FiltrosMovimento
