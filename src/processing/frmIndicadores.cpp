/*
 * Fills two charts, one for sales and one for financial movement, with percentages read through
 * database::onAccess. Loading reads the administrators and then the indicators, and ends in the
 * same reset that Limpar runs, which sets the default period and draws both day views. Localizar
 * checks the choices and passes the indicator code to sbExibeIndicador, which empties both charts
 * and picks the period view or the day views. The default period is kept as text in two members,
 * so sbPeriodoPadrao has to run before a day view is drawn. Changes to a chart are made on a copy
 * of its model and show only once draw receives that copy.
 */
#include "processing/frmIndicadores.h"
#include "platform/core/Format.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/chart/Chart.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "session/Visibilidade.h"
#include "session/funcs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

const QString kConciliacao = QStringLiteral("Conciliação");

// The chart types of both lists, each with the chart's type code.
const struct {
    const char* texto;
    // Stored as the item's data and read back by aplicarTipo. The reset selects entry 0, so the
    // first row is also the default type.
    int tipo;
} kTipos[] = {
    {"Barra em 2D", chart::Bars}, {"Barra em 3D", chart::Bars3D}, {"Linha em 2D", chart::Lines},
    {"Linha em 3D", chart::Lines3D}, {"Área  em 3D", chart::Area3D}, {"Pizza em 2D", chart::Pie},
};

// Gives the chart a complete, zeroed model from the start, because the later steps copy the model
// already there and change only part of it.
chart::ChartView* grafico(const char* nome) {
    auto* g = new chart::ChartView;
    g->setObjectName(QString::fromLatin1(nome));
    g->setMinimumSize(700, 380);
    chart::ChartModel m;
    m.type = chart::Bars;
    m.xTitle = QStringLiteral("Transações Não Conciliadas X Conciliadas");
    m.yTitle = QStringLiteral("% DE TRANSAÇÕES");
    m.legend = Qt::AlignBottom;
    indicadores::zerar(m);
    g->draw(m);
    return g;
}

}  // namespace

frmIndicadores::frmIndicadores(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmIndicadores"));
    setWindowTitle(QStringLiteral("Indicadores da Conciliação"));
    using namespace forms::layout;

    // Both charts must exist before the layout below is built: tipos copies the chart pointer into
    // its handler.
    MSChartMV = grafico("MSChartMV");
    MSChartMF = grafico("MSChartMF");
    // The handler keeps a reference to lista and runs long after the constructor has returned, so
    // callers must pass a member, not a local pointer.
    auto tipos = [this](const char* nome, QComboBox*& lista, chart::ChartView* g) {
        return Row {
            Label(QStringLiteral("lbl") + QString::fromLatin1(nome), "Tipo de gráfico:"),
            Combo(nome).bind(lista).minChars(14).with([](QComboBox& c) {
                for (const auto& t : kTipos) c.addItem(QString::fromUtf8(t.texto), t.tipo);
            }).onIndexChanged([this, &lista, g](int) { FormHelper::operacao([&] { aplicarTipo(*lista, *g); }); }),
            st,
        };
    };

    // Limpar is wrapped in operacao here because sbLimpar has none around its own steps; localizar
    // opens its own.
    Column {
        Row {
            Group("Período", Row { Label("lblDe", "de:"), DateEdit("dtpInicio").bind(dtpInicio), Label("lblAte", "até:"),
                                   DateEdit("dtpFinal").bind(dtpFinal) }),
            Form { Label("lblAdmin", "Administradora:"), Combo("cboAdmin").editable().bind(cboAdmin).minChars(28),
                   Label("lblIndicador", "Indicador:"), Combo("cboIndicador").bind(cboIndicador).minChars(28) },
            Column { Button("cmdLocalizar", "Localizar").isDefault().onClicked([this] { localizar(); }), st },
            st,
        },
        Grow(Tabs(QStringLiteral("SSTabGrafico"),
                  {Tab{"Movimento de Vendas", Column { Grow(MSChartMV), tipos("cboTipoGraficoMV", cboTipoGraficoMV, MSChartMV) }},
                   Tab{"Movimento Financeiro", Column { Grow(MSChartMF), tipos("cboTipoGraficoMF", cboTipoGraficoMF, MSChartMF) }}},
                  &SSTabGrafico)),
        Row {
            Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { sbLimpar(); }); }),
            st,
            Button("cmdAjuda", "&Ajuda").enabled(false),
            Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }),
        },
    }.attachTo(this);
    // The user sees the description, while ind_codigo is the value localizar converts to a number.
    DataCombo::definirColunas(*cboIndicador, QStringLiteral("ind_descricao"), QStringLiteral("ind_codigo"));
    resize(820, 560);

    base_ = new FormHelper(*this);
    // No activation handling: the statements keep the option code the last form check left.
    base_->setVerificaForm(false);
    base_->setCarga([this] { carregar(); });
}

// ---------------------------------------------------------------- load, lists, reset

void frmIndicadores::carregar() {
    // Without the administrators the rest of the load does not run.
    if (!popularAdmin()) return;
    // Reports nothing back, so the reset follows without asking whether the indicator list was
    // filled.
    popularIndicador();
    FormHelper::operacao([this] { sbLimpar(); });
}

// The window's own read of the administrators, under its own error box (the general sentence).
bool frmIndicadores::popularAdmin() {
    // The result of operacao is what carregar tests before going on.
    return FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        DataCombo::definirColunas(*cboAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
        DataCombo::definirOrigem(*cboAdmin, funcs::administradorasVisiveis());
    });
}

void frmIndicadores::popularIndicador() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        DataCombo::definirOrigem(*cboIndicador, database::onAccess(database::Envio::semLoja(QStringLiteral("CNC_AUX_INDICADORES NULL"))));
    });
}

void frmIndicadores::sbPeriodoPadrao() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        // A value that is no whole number ends the step; the pickers keep their dates.
        const indicadores::Periodo p =
            indicadores::periodoPadrao(Clock::today(), funcs::FC_Valor_Config(616), funcs::FC_Valor_Config(617));
        // These texts change only here, together with the pickers. Dates the user picks later do
        // not touch them, so a day view still shows the default last day.
        sDataFinalPadrao = fmt::date(p.fim);
        sDataInicialPadrao = fmt::date(p.inicio);
        dtpInicio->setDate(p.inicio);
        dtpFinal->setDate(p.fim);
    });
}

void frmIndicadores::sbLimpar() {
    ui::Hourglass ampulheta;
    SSTabGrafico->setCurrentIndex(0);
    for (auto [lista, g] : {std::pair{cboTipoGraficoMV, MSChartMV}, {cboTipoGraficoMF, MSChartMF}}) {
        lista->setCurrentIndex(0);
        // Applied directly because Qt signals an index change only when the index differs; a list
        // already at entry 0 would not run its handler.
        aplicarTipo(*lista, *g);
    }
    DataCombo::limpar(*cboIndicador);
    DataCombo::limpar(*cboAdmin);
    // Must precede the drawing below, which reads sDataFinalPadrao.
    sbPeriodoPadrao();
    // Code 0 matches no single indicator and so draws both day views.
    sbExibeIndicador(0);
}

// Clears the figures of the previous search, so they cannot remain on screen when the next one
// brings no rows.
void frmIndicadores::sbZeraGraficos() {
    FormHelper::operacao([this] {
        for (chart::ChartView* g : {MSChartMV, MSChartMF}) {
            chart::ChartModel m = g->model();
            indicadores::zerar(m);
            g->draw(m);
        }
    });
}

void frmIndicadores::aplicarTipo(QComboBox& lista, chart::ChartView& g) {
    // With no current entry the data would convert to 0 and be applied as a type code.
    if (lista.currentIndex() < 0) return;
    chart::ChartModel m = g.model();
    m.type = lista.currentData().toInt();
    g.draw(m);
}

// ---------------------------------------------------------------- Localizar and the views

void frmIndicadores::localizar() {
    FormHelper::operacao([this] {
        const QString indicador = DataCombo::valor(*cboIndicador);
        if (indicador.isEmpty()) {
            ui::MsgBox(QStringLiteral("Informe um indicador para o filtro."), ui::vbOKOnly | ui::vbCritical, kConciliacao);
            return;
        }
        // Equal dates pass and give a period of one day.
        if (dtpInicio->date() > dtpFinal->date()) {
            ui::MsgBox(QStringLiteral("Data inicial não pode ser maior do que a data final."), ui::vbOKOnly | ui::vbCritical,
                       kConciliacao);
            return;
        }
        // toShort gives 0 for text that is no number or does not fit: "2" leads to the financial
        // chart, "40000" to the day views.
        sbExibeIndicador(qint16(indicador.toShort()));
    });
}

void frmIndicadores::sbExibeIndicador(qint16 codigo) {
    FormHelper::operacao([&] {
        ui::Hourglass ampulheta;
        // Both charts are emptied, though codes 1 and 2 refill only one; after code 1 the
        // financial chart stays at zero.
        sbZeraGraficos();
        switch (codigo) {
        case 1:
            SSTabGrafico->setCurrentIndex(0);
            sbGraficoPeriodo(*MSChartMV);
            break;
        case 2:
            SSTabGrafico->setCurrentIndex(1);
            sbGraficoPeriodo(*MSChartMF);
            break;
        default:
            // The day views of both movements; the pickers and the tab stay as they are.
            sbGraficoDia(1, *MSChartMV);
            sbGraficoDia(2, *MSChartMF);
        }
    });
}

// Here codigo selects the movement, 1 for sales and 2 for financial, and g must be the matching
// chart.
void frmIndicadores::sbGraficoDia(qint16 codigo, chart::ChartView& g) {
    FormHelper::operacao([&] {
        ui::Hourglass ampulheta;
        const QDate dia = fmt::readDate(sDataFinalPadrao);
        // A user other than "Admin" sees the figures of his own administrators and stores only, on
        // one base or two.
        const odbc::Recordset rs =
            database::onAccess(database::Envio::visiveis(visibilidade::Regra::atual(), indicadores::chamada(codigo, QString(), dia, dia)));
        chart::ChartModel m = g.model();
        // When visaoDia returns false nothing is drawn or announced, and the chart keeps the zeros
        // sbExibeIndicador gave it.
        if (indicadores::visaoDia(m, rs, dia)) g.draw(m);
    });
}

// The indicator is read again from its list, so g has to be the chart that belongs to the current
// choice.
void frmIndicadores::sbGraficoPeriodo(chart::ChartView& g) {
    FormHelper::operacao([&] {
        ui::Hourglass ampulheta;
        // A picker without a valid date falls back to the default period, each end on its own.
        const QDate de = dtpInicio->date().isValid() ? dtpInicio->date() : fmt::readDate(sDataInicialPadrao);
        const QDate ate = dtpFinal->date().isValid() ? dtpFinal->date() : fmt::readDate(sDataFinalPadrao);
        // An empty administrator means all of those the user may see.
        const QString admin = cboAdmin->currentText().isEmpty() ? QString() : DataCombo::valorDoTexto(*cboAdmin);
        const odbc::Recordset rs = database::onAccess(database::Envio::visiveis(
            visibilidade::Regra::atual(), indicadores::chamada(qint16(DataCombo::valor(*cboIndicador).toShort()), admin, de, ate)));
        chart::ChartModel m = g.model();
        // Returning before draw leaves the zeroed chart in place behind the message.
        if (!indicadores::visaoPeriodo(m, rs)) {
            ui::MsgBox(QStringLiteral("Nenhum registro encontrado para o filtro informado."),
                       ui::vbOKOnly | ui::vbInformation, kConciliacao);
            return;
        }
        g.draw(m);
    });
}
