// Report 4627: the open aging at a base date, over a number of levels of equal days, falling
// due after it or overdue before it.
#include "platform/core/AppError.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/TabelaRelatorio.h"
#include "reports/paineis/FramFiltros14.h"
#include <QLineEdit>
#include <QDateEdit>
#include <QRadioButton>

namespace {

using TabelaRelatorio::Nome;
using TabelaRelatorio::Regra;

const FramFiltros14& painel(const QWidget& w) { return static_cast<const FramFiltros14&>(w); }

// A number box read as a decimal number; a text that is none fails the print.
int numero(const QLineEdit& caixa) {
    bool ok = false;
    const int n = caixa.text().trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("Relatório"), QStringLiteral("Type mismatch"));
    return n;
}

// The far end of the horizon: the base date plus ("A Vencer") or minus levels times days.
QString fimDoHorizonte(const QWidget& w) {
    const FramFiltros14& p = painel(w);
    const int dias = numero(*p.txtQtdRange) * numero(*p.txtRangeDias);
    return ParametrosRelatorio::fnDataTexto(p.dtpDataBase14->date().addDays(p.optTipoAging.op0->isChecked() ? dias : -dias));
}

const TabelaRelatorio::Familia kParametros{{
    {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja14"},
    {{1}, "DATA_BASE", Nome::Procedimento, Regra::Data, "dtpDataBase14"},
    {{2}, "DATA_FINAL", Nome::Procedimento, Regra::Calculado, {}, {}, false, {}, fimDoHorizonte},
    {{3}, "ADMINISTRADORA", Nome::Procedimento, Regra::CodigoLista, "dcAdmin14"},
    {{4}, "INCLUI_AJUSTES", Nome::Procedimento, Regra::Marcado01, "chkAjusteAging"},
    {{5}, "PRODUTO", Nome::Procedimento, Regra::CodigoLista, "dcProduto14"},
    {{6}, "DIAS_RANGE", Nome::Procedimento, Regra::Calculado, {}, {}, false, {},
     [](const QWidget& w) { return QStringLiteral("%1").arg(numero(*painel(w).txtRangeDias), 3, 10, QLatin1Char('0')); }},
    {{7}, "TIPO_AGING", Nome::Procedimento, Regra::Marcado10, "optTipoAging(0)"},
    {{8}, "NOME_ADMIN", Nome::Rotulo, Regra::TextoLista, "dcAdmin14"},
    {{9}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja14"},
    {{10}, "NOME_PRODUTO", Nome::Rotulo, Regra::TextoLista, "dcProduto14"},
    {{11}, "VALOR_TOTAL", Nome::Rotulo, Regra::Fixo, {}, {}, false, "1.00"},
    {{12}, "USUARIO", Nome::Rotulo, Regra::Usuario},
}};

}  // namespace

void relatorios::registrar4627() {
    CatalogoRelatorios::registrar<FramFiltros14>(
        {4627,
         QStringLiteral("Relatório de Aging em Aberto"),
         QStringLiteral("Relatório de Aging em Aberto (A Vencer ou Vencido)."),
         602038},
        {},
        TabelaRelatorio::ramo<FramFiltros14>(
            kParametros,
            {.titulo = QStringLiteral("Relatório de Aging em Aberto com Data Pré-fixada"),
             .modelo = QStringLiteral("AGING_EM_ABERTO"),
             // an empty days box counts one day, and shows it
             .preparar = [](const QWidget& w) {
                 if (painel(w).txtRangeDias->text().isEmpty()) painel(w).txtRangeDias->setText(QStringLiteral("1"));
             }}));
}
