// Report 4633, the accounting forecast: what is still open at the reference date, through the
// template's record selection; no window title, no check before printing.
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/frmRelat.h"
#include "reports/paineis/FramFiltros17.h"
#include "reports/relatorios/PrevisaoContabil.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include <QComboBox>
#include <QDateEdit>

namespace PrevisaoContabil {

void sbFormulasPrevisaoContabil(report::Engine& engine, const QString& admin, const QString& textoAdmin,
                                const QString& loja, const QString& textoLoja, const QString& dataRef,
                                const QString& primeiroDia, const QString& ultimoDia, bool usuarioAdmin,
                                const QString& lojasUsuario) {
    using relatorio::formula;
    const QString v = QStringLiteral("VW_REL_PREVISAO_CONTABIL");
    QString selecao;
    auto anexar = [&selecao](const QString& condicao) {
        if (!selecao.isEmpty()) selecao += QStringLiteral(" and ");
        selecao += condicao;
    };
    engine.setFormula(0, formula(QStringLiteral("sistema"), relatorio::sistema()));
    if (!admin.trimmed().isEmpty()) {
        anexar(u'{' + v + QStringLiteral(".Adm_Codigo_Admin} = '") + relatorio::textoSelecao(admin) + u'\'');
        engine.setFormula(1, formula(QStringLiteral("selAdministradora"), textoAdmin));
    } else {
        engine.setFormula(1, formula(QStringLiteral("selAdministradora"), relatorio::kSemFiltro));
    }
    // Store numbers go unquoted.
    if (!loja.trimmed().isEmpty()) {
        anexar(u'{' + v + QStringLiteral(".Loj_Numero_loja} = ") + loja);
        engine.setFormula(2, formula(QStringLiteral("selLoja"), textoLoja));
    } else if (usuarioAdmin) {
        engine.setFormula(2, formula(QStringLiteral("selLoja"), relatorio::kSemFiltro));
    } else {
        anexar(u'{' + v + QStringLiteral(".Loj_Numero_loja} IN [") + lojasUsuario + u']');
        engine.setFormula(2, formula(QStringLiteral("selLoja"), QStringLiteral("(TODAS PERMITIDAS)")));
    }
    // The period ends with its own " and "; without it only the joining word: either way the
    // reference-date condition follows directly.
    const QDate de = QDate::fromString(primeiroDia, QStringLiteral("dd/MM/yyyy"));
    const QDate ate = QDate::fromString(ultimoDia, QStringLiteral("dd/MM/yyyy"));
    if (de.isValid() && ate.isValid()) {
        anexar(QStringLiteral("     (   ({") + v + QStringLiteral(".Data_Trans} in") + QStringLiteral("          ") +
               relatorio::dataHora(de, false) + QStringLiteral(" to") + QStringLiteral("          ") +
               relatorio::dataHora(ate, true) + QStringLiteral(")) and "));
        engine.setFormula(3, formula(QStringLiteral("selPeriodo"), QStringLiteral("De ") + relatorio::data(de) +
                                                                       QStringLiteral(" Até ") + relatorio::data(ate)));
    } else {
        if (!selecao.isEmpty()) selecao += QStringLiteral(" and ");
        engine.setFormula(3, formula(QStringLiteral("selPeriodo"), relatorio::kSemFiltro));
    }
    const QString r = relatorio::dataHora(QDate::fromString(dataRef, QStringLiteral("dd/MM/yyyy")), false);
    selecao += QStringLiteral("     ({") + v + QStringLiteral(".Data_Trans} <  ") + r + u')';
    selecao += QStringLiteral(" and (   (    {") + v + QStringLiteral(".Data_Pag} < ") + r;
    selecao += QStringLiteral("          and {") + v + QStringLiteral(".Mov_Financ} = '  ')");
    selecao += QStringLiteral("      or ( {") + v + QStringLiteral(".Data_Pag} >= ") + r + QStringLiteral("))");
    engine.setFormula(4, formula(QStringLiteral("selDataRef"), dataRef));
    engine.setSelectionFormula(selecao);
}

}  // namespace PrevisaoContabil

namespace {

bool imprimir(FramFiltros17& p, frmRelat& form, const ParametrosRelatorio::ContextoRelatorio& ctx,
              report::Engine& engine) {
    engine.reset();
    engine.setReportFileName(ParametrosRelatorio::fnModeloRelatorio(QStringLiteral("PREVISAO_CONTABIL"), ctx));
    const PeriodWidget& per = *p.periodo17;
    PrevisaoContabil::sbFormulasPrevisaoContabil(
        engine, DataCombo::valor(*p.dcAdmin17), p.dcAdmin17->currentText(), DataCombo::valor(*p.dcLoja17),
        p.dcLoja17->currentText(), relatorio::data(p.dtpDataRef->date()),
        per.active() ? relatorio::data(per.start()->date()) : QString(),
        per.active() ? relatorio::data(per.end()->date()) : QString(), funcs::fnUsuarioAdmin(globals::gsUsuario),
        form.sListaLojasUsuario);
    engine.setWindowState(report::WindowState::Maximized);
    engine.setConnect(funcs::FC_Conexao_Relatorio());
    engine.run();
    return true;
}

}  // namespace

void relatorios::registrar4633() {
    CatalogoRelatorios::registrar<FramFiltros17>(
        {4633,
         QStringLiteral("Relatório de Previsão Contábil"),
         QStringLiteral("Relatório de Previsão Contábil"),
         602041},
        {},
        [](FramFiltros17& p, frmRelat& form, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return imprimir(p, form, ctx, engine);
        });
}
