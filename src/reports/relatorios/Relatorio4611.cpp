// Report 4611: the synthetic transactions per product, by store and form of payment.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/TabelaRelatorio.h"
#include "reports/paineis/framFiltros1.h"

namespace {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// Set in this order: the plan type goes between the end date and the labels. The sales
// status's label takes the report parameter prefix, not a literal "@".
const TabelaRelatorio::Familia kParametros{{
    {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja1"},
    {{1}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin1"},
    {{2}, "MEIO_PAGAMENTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto1"},
    {{3}, "DATA_INICIAL", Nome::Procedimento, Regra::DataInicial, "dtpDataInic1", "chkPeriodo1"},
    {{4}, "DATA_FINAL", Nome::Procedimento, Regra::DataFinal, "dtpDataFim1", "chkPeriodo1", true},
    {{8}, "TIPO_PLANO", Nome::Procedimento, Regra::TipoPlano, "cboTipoPlano(1)"},
    {{5}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin1"},
    {{6}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja1"},
    {{7}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto1"},
    {{9}, "DESCTIPOPLANO", Nome::Rotulo, Regra::RotuloTipoPlano, "cboTipoPlano(1)"},
    {{10}, "CONCIL_VENDAS", Nome::Procedimento, Regra::CodigoStatus, "dcConcMV1"},
    {{11}, "NOME_CONCIL_VENDAS", Nome::Procedimento, Regra::TextoLista, "dcConcMV1"},
    {{12}, "POR_DATA_TRANS", Nome::Procedimento, Regra::Marcado01, "OptRelSinteticoPorDataTrans"},
    {{13}, "USUARIO", Nome::Rotulo, Regra::Usuario},
}};

// Gives no column, since each row of kParametros has a single position, and no alternative
// template, since one file serves every choice. With chkPeriodo1 unticked the end date goes out as
// 01/01/1900. Designated initializers must follow the order in which the fields are declared, so a
// new field cannot be put just anywhere.
const TabelaRelatorio::Membro kMembro{
    .titulo = QStringLiteral("Relatório Sintético de Transações"),
    .modelo = QStringLiteral("SINTETICO_TRANSACOES_POR_PRODUTO"),
    .fimPadrao = QStringLiteral("01/01/1900"),
};

}  // namespace

// The table and the member are objects at namespace scope, set up in the order they are written
// here. Call this after static initialization, not from another file's static initializer, where
// they might not be built yet. Both last until the program ends, so the registered branch can use
// them at any later print. The empty braces mean the panel needs no setup of its own.
void relatorios::registrar4611() {
    CatalogoRelatorios::registrar<framFiltros1>(
        {4611,
         QStringLiteral("Relatório de Sintético de Transações"),
         QStringLiteral("Possuí informações sintéticas de transações por produtos, agrupados por loja e forma de "
                        "pagamento. Todas as informações são baseadas em transações conciliadas."),
         602022},
        {},
        TabelaRelatorio::ramo<framFiltros1>(kParametros, kMembro));
}
