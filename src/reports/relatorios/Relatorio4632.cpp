// Report 4632: the manual reconciliations by justification. Its parameter names are in mixed
// case, and the "sistema" formula goes between the template and the parameters.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/TabelaRelatorio.h"
#include "reports/paineis/FramFiltros16.h"
#include "session/FormulasRelatorio.h"

namespace {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

// Two independent periods share this table: chkPeriodo16 governs positions 0 and 1, chkPeriodo18
// governs 9 and 10. The codes of Tipo_Conciliacao are matched to cboTipoConciliacao by position,
// so reordering the entries of that box means reordering the codes as well. Numbers in the control
// names do not always match the panel's, so copy them exactly.
const TabelaRelatorio::Familia kParametros{{
    {{0}, "Data_Inicial", Nome::Procedimento, Regra::DataInicial, "dtpDataInic12", "chkPeriodo16"},
    {{1}, "Data_Final", Nome::Procedimento, Regra::DataFinalDezAnos, "dtpDataFim12", "chkPeriodo16", true},
    {{2}, "Loja", Nome::Procedimento, Regra::CodigoLista, "dcLoja16"},
    {{3}, "Administradora", Nome::Procedimento, Regra::CodigoLista, "dcAdmin16"},
    {{4}, "Justificativa", Nome::Procedimento, Regra::CodigoLista, "dcJustificativa"},
    {{5}, "Tipo_Registro", Nome::Procedimento, Regra::Marcado01, "chkAjustes16"},
    {{6}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin16"},
    {{7}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja16"},
    {{8}, "NOME_JUST", Nome::Rotulo, Regra::TextoLista, "dcJustificativa"},
    {{9}, "Data_Inicial_Pag", Nome::Procedimento, Regra::DataInicial, "dtpDataInic14", "chkPeriodo18"},
    // an unticked payment period ends on the day it starts, which the data source reads as no bound
    {{10}, "Data_Final_Pag", Nome::Procedimento, Regra::DataFinal, "dtpDataFim14", "chkPeriodo18", true, "01/01/1900"},
    {{11}, "Tipo_Conciliacao", Nome::Procedimento, Regra::ItemDaPosicao, "cboTipoConciliacao", {}, false, "MV|MF|MB|EF|LT"},
    {{12}, "NOME_TIPO_CONCIL", Nome::Rotulo, Regra::TextoLista, "cboTipoConciliacao"},
    {{13}, "USUARIO", Nome::Rotulo, Regra::Usuario},
}};

}  // namespace

// The print is built from the table above plus one hook; a new parameter belongs in the table, not
// here.
void relatorios::registrar4632() {
    CatalogoRelatorios::registrar<FramFiltros16>(
        {4632,
         QStringLiteral("Relatório por Justificativa"),
         QStringLiteral("Relatório de Conciliações Manuais por Justificativa"),
         602040},
        {},
        TabelaRelatorio::ramo<FramFiltros16>(
            kParametros,
            {.titulo = QStringLiteral("Relatório de Conciliações Manuais por Justificativa"),
             .modelo = QStringLiteral("CONCIL_POR_JUSTIFICATIVA"),
             .depoisDoModelo = [](const QWidget&, report::Engine& engine) {
                 // This formula carries no choice of the user, which is why the hook ignores the
                 // panel it is given. It takes formula index 0 and is the only one this report
                 // sets.
                 engine.setFormula(0, relatorio::formula(QStringLiteral("sistema"), relatorio::sistema()));
             }}));
}
