// Report 4628: what the administrators paid late up to a base date.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/TabelaRelatorio.h"
#include "reports/paineis/FramFiltros15.h"

namespace {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// Shop and administrator appear twice on purpose: the code goes to the procedure and the list text
// to the heading, both from the same control. Controls are named by strings, so the compiler will
// not notice a renamed one; change both entries together.
const TabelaRelatorio::Familia kParametros{{
    {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja15"},
    {{1}, "DATA_BASE", Nome::Procedimento, Regra::Data, "dtpDataBase15"},
    {{2}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin15"},
    {{3}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin15"},
    {{4}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja15"},
    {{5}, "USUARIO", Nome::Rotulo, Regra::Usuario},
}};

// The window's title says "do" where the list says "no".
}  // namespace

// The catalogue entry and the window carry separate titles, so editing one leaves the other as it
// is. The table supplies every parameter, and no extra step is hooked in.
void relatorios::registrar4628() {
    CatalogoRelatorios::registrar<FramFiltros15>(
        {4628,
         QStringLiteral("Relatório de Atraso no Pagamento pela Administradora"),
         QStringLiteral("Relatório de Atraso do Pagamento pela Administradora até uma data estabelecida."),
         602039},
        {},
        TabelaRelatorio::ramo<FramFiltros15>(kParametros,
                                             {.titulo = QStringLiteral("Relatório de Atraso do Pagamento pela Administradora"),
                                              .modelo = QStringLiteral("ATRASO_PAGAMENTO_ADM")}));
}
