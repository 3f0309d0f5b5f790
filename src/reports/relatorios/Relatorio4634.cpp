// Report 4634: an administrator's balance over a period, with the sales made between the
// period and a cut-off date.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/TabelaRelatorio.h"
#include "reports/paineis/FramFiltros18.h"
#include <QDateEdit>
#include <QLocale>

namespace {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

const FramFiltros18& painel(const QWidget& w) { return static_cast<const FramFiltros18&>(w); }

// The period has no box: its dates always go, the end without a blank before ";true".
const TabelaRelatorio::Familia kParametros{{
    {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja18"},
    {{1}, "DATA_INICIAL", Nome::Procedimento, Regra::Data, "dtpDataInic18"},
    {{2}, "DATA_FINAL", Nome::Procedimento, Regra::Data, "dtpDataFim18"},
    {{3}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin18"},
    // the sales from the day after the period to the day before the cut-off
    {{4}, "DATA_INI_VENDAS", Nome::Procedimento, Regra::Calculado, {}, {}, false, {},
     [](const QWidget& w) { return ParametrosRelatorio::fnDataTexto(painel(w).periodo18->end()->date().addDays(1)); }},
    {{5}, "DATA_FIN_VENDAS", Nome::Procedimento, Regra::Calculado, {}, {}, false, {},
     [](const QWidget& w) { return ParametrosRelatorio::fnDataTexto(painel(w).dtpCorte18->date().addDays(-1)); }},
    {{6}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin18"},
    {{7}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja18"},
    // the cut-off as the workstation writes a short date
    {{8}, "DATA_CORTE", Nome::Rotulo, Regra::Calculado, {}, {}, false, {},
     [](const QWidget& w) { return QLocale().toString(painel(w).dtpCorte18->date(), QLocale::ShortFormat); }},
    {{9}, "USUARIO", Nome::Rotulo, Regra::Usuario},
}};

}  // namespace

void relatorios::registrar4634() {
    CatalogoRelatorios::registrar<FramFiltros18>(
        {4634,
         QStringLiteral("Relatório de Saldo da Administradora"),
         QStringLiteral("Relatório de Saldo da Administradora"),
         602042},
        {},
        TabelaRelatorio::ramo<FramFiltros18>(kParametros, {.titulo = QStringLiteral("Relatório de Saldo da Administradora"),
                                                           .modelo = QStringLiteral("SALDO_ADMIN")}));
}
