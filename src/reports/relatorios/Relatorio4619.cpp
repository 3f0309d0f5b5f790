// Report 4619: the pending reconciliations, analytic or synthetic in one template.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/TabelaRelatorio.h"
#include "reports/paineis/framFiltros9.h"

namespace {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// The frame captioned "Período de Movimento" (chkPeriodo92) gives the payment dates and the
// one captioned "Período de Pagamento" (chkPeriodo9) the due dates.
const TabelaRelatorio::Familia kParametros{{
    {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja9"},
    {{1}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin9"},
    {{2}, "MEIO_PAGAMENTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto9"},
    {{3}, "DATA_INICIAL_PAGTO", Nome::Procedimento, Regra::DataInicial, "dtpDataInic91", "chkPeriodo92"},
    {{4}, "DATA_FINAL_PAGTO", Nome::Procedimento, Regra::DataFinal, "dtpDataFim92", "chkPeriodo92", true},
    {{5}, "DATA_INICIAL_VENC", Nome::Procedimento, Regra::DataInicial, "dtpDataInic9", "chkPeriodo9"},
    {{6}, "DATA_FINAL_VENC", Nome::Procedimento, Regra::DataFinal, "dtpDataFim9", "chkPeriodo9", true},
    {{7}, "TIPO_RELATORIO", Nome::Procedimento, Regra::MarcadoAS, "optTipoRelatorio9(0)"},
    {{8}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin9"},
    {{9}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja9"},
    {{10}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto9"},
    {{11}, "TIPO_PLANO", Nome::Procedimento, Regra::TipoPlano, "cboTipoPlano(6)"},
    {{12}, "DESCTIPOPLANO", Nome::Rotulo, Regra::RotuloTipoPlano, "cboTipoPlano(6)"},
    {{13}, "USUARIO", Nome::Rotulo, Regra::Usuario},
}};

}  // namespace

// Names neither a column nor suffixes: the rows of kParametros have one position each and spell
// their controls in full. The single template receives the analytic or synthetic choice as
// TIPO_RELATORIO, position 7, from optTipoRelatorio9(0). The two periods are independent, each
// with its own check box, so one can be ticked without the other. Their control names cross: the
// payment start is dtpDataInic91 but its end is dtpDataFim92, both under chkPeriodo92. As the
// table is built at namespace scope, call this only after static initialization.
void relatorios::registrar4619() {
    CatalogoRelatorios::registrar<framFiltros9>(
        {4619,
         QStringLiteral("Pendências de Conciliação"),
         QStringLiteral("Relatório para acompanhamento gerencial."),
         602030},
        {},
        TabelaRelatorio::ramo<framFiltros9>(kParametros, {.titulo = QStringLiteral("Relatório de Pendências de Conciliação"),
                                                          .modelo = QStringLiteral("CONCIL_PENDENTES")}));
}
