/*
 * Builds and drives the window shared by the management views from one DefinicaoVisao, which
 * decides the filters, the grid columns and whether there is an export. The constructor lays the
 * controls out and hands the grid to the inquiry base through ligar; a search then reaches montar
 * by way of buscar, and restricao and ler help to narrow and read the rows. A view may lack the
 * store, the adjustments box or some of the date boxes, so the shared steps test those pointers,
 * while some report helpers need them present. The report methods prepare an engine, let a
 * callback fill it, run it and write the activity log.
 */
#include "management/VisaoGerencial.h"
#include "forms/InquiryStatement.h"
#include "session/Envio.h"

#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "reports/ParametrosRelatorio.h"
#include "session/FormulasRelatorio.h"
#include "forms/FuncsControles.h"
#include "platform/core/Format.h"
#include "session/Visibilidade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

namespace management {

namespace {

// There are 1440 twips to the inch, so at 96 pixels an inch one pixel is 15 twips: 4500 gives 300.
// The division drops the remainder, so 100 gives 6.
int pixels(int twips) { return twips / 15; }

}  // namespace

// The base is initialised before def_, so it reads the name and caption while the definition is
// still whole. After the move only def_ may be used, which is why the body never reads the
// parameter.
VisaoGerencial::VisaoGerencial(DefinicaoVisao definicao, QWidget* parent)
    : InquiryForm(definicao.nome, definicao.legenda, parent), def_(std::move(definicao)) {
    using namespace forms::layout;
    using Datas = DefinicaoVisao::Datas;
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    // A click on a header sorts nothing here.
    lista_->leaveGesturesToOwner();

    Grid filtros {};
    int n = 0;
    // The shared counter numbers the labels in the order they are added. With a store filter the
    // first date label is LGeral(2); without one it is LGeral(1).
    auto rotulo = [&n](const QString& texto) { return Label(QStringLiteral("LGeral(%1)").arg(n++), texto); };
    filtros.add(rotulo(QStringLiteral("Administradora:"))).add(Grow(Combo("dcAdmin").editable().minChars(28).bind(dcAdmin))).add(br);
    if (def_.loja)
        filtros.add(rotulo(QStringLiteral("Loja:"))).add(Grow(Combo("dcLoja").editable().minChars(28).bind(dcLoja))).add(br);
    // The pointer is taken by reference so that bind fills the member itself. The year form
    // changes only the display format; the box still holds a full date.
    auto data = [](const char* nome, DateBox*& caixa, bool ano) {
        return DateEdit(QString::fromLatin1(nome)).bind(caixa).with([ano](DateBox& d) {
            if (ano) d.setDisplayFormat(QStringLiteral("yyyy"));
        });
    };
    switch (def_.datas) {
        case Datas::AnoBase:
            filtros.add(rotulo(QStringLiteral("Ano Base:"))).add(Row { data("dtpAnoBase", dtpAnoBase, true), st }.margins(0)).add(br);
            break;
        case Datas::DataBase:
            filtros.add(rotulo(QStringLiteral("Data Base:"))).add(Row { data("dtpDataBase", dtpDataBase, false), st }.margins(0)).add(br);
            break;
        case Datas::Periodo:
            filtros.add(rotulo(def_.rotuloInicial)).add(Row { data("dtpDataInicial", dtpDataInicial, false), st }.margins(0)).add(br);
            filtros.add(rotulo(def_.rotuloFinal)).add(Row { data("dtpDataFinal", dtpDataFinal, false), st }.margins(0)).add(br);
            break;
    }
    // The empty label fills the caption column, so that the check box lines up with the filters
    // above it.
    if (def_.ajustes) filtros.add(Label("lblAjustes", "")).add(Check("chkAjustes", "Considerar Ajustes").checked().bind(chkAjustes));

    QLabel* legendaGrade = nullptr;
    Row comandos { Button("cmdLimpar", "&Limpar") };
    // The export button exists only when the definition names export columns.
    if (!def_.exportacao.isEmpty())
        comandos.add(Button("cmdExportar", "&Exportar").onClicked([this] { FormHelper::operacao([this] { exportar(); }); }));
    comandos.add(Button("cmdAjuda", "&Ajuda").enabled(false)).add(Button("cmdSair", "Sai&r").isCancel());

    Column {
        Grow(Frame("Frame3").holding(Column {
            Row {
                GroupBox("Frame1", "Filtros").with([this](QGroupBox& g) { g.setMinimumWidth(pixels(def_.larguraFiltros)); })
                    .holding(filtros),
                st,
                Column { Row { IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault(),
                               PrintButton() }.margins(0),
                         st }.margins(0),
            },
            Label("lblLegendaGrade", def_.legendaGrade).bind(legendaGrade),
            Grow(lista_),
            Row { st, Frame("Frame4").holding(comandos) },
        })),
    }.attachTo(this);
    // The pointer is filled by bind in the layout above, so these settings have to come after it.
    legendaGrade->setAlignment(Qt::AlignCenter);
    legendaGrade->setFrameShape(QFrame::Panel);
    legendaGrade->setFrameShadow(QFrame::Raised);
    // The grid at least as large as its place and its vertical scroll bar, so that every
    // column shows whole.
    lista_->grid()->setMinimumSize(pixels(def_.grade.width()) + 40, pixels(def_.grade.height()));
    resize(pixels(def_.cliente.width()), pixels(def_.cliente.height()));

    inquiry::DefinicaoJanela d;
    d.colunas = def_.colunas;
    d.legendaExportacao = QStringLiteral("Exportação - Conciliação/Movimento de Vendas");
    d.colunasExportacao = def_.exportacao;
    d.mensagemExportacaoSemLinha = QStringLiteral("Nenhum registro selecionado!");
    // The values as the result holds them, blanks kept.
    d.aparar = false;
    d.codigoLog = def_.codigoExportacao;
    // A failed print is told as an operation's failure, not as an inquiry report's.
    d.fraseImprimir = ErrorBoxes::kOperacao;
    d.textoLog = def_.textoExportacao;
    // The settings are moved away here, so each of them must be made above this line.
    ligar(*lista_, std::move(d), {.selecionar = {}, .exportar = {}});
}

bool VisaoGerencial::filtros(inquiry::InquiryStatement&, const QString&) {
    // The views compose their statements themselves (montar).
    return false;
}

std::optional<odbc::Recordset> VisaoGerencial::buscar(const QString& conn) { return montar(conn); }

void VisaoGerencial::depoisDaBusca() { lista_->setPanelText(1, textoStatus(resultado())); }

void VisaoGerencial::carregar() {
    // The clock is read once for all the boxes, so both ends of a period start on the same day
    // even when the window opens around midnight.
    const QDateTime agora = Clock::now();
    for (DateBox* d : {dtpAnoBase, dtpDataBase, dtpDataInicial, dtpDataFinal})
        if (d) d->setDateTime(agora);
    // The view's own follow-up runs only when the lists were filled.
    if (preencherListas()) depoisDaCarga();
}

bool VisaoGerencial::preencherListas() {
    return dcLoja ? funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja) : funcs::FC_Preenche_Administradoras(*dcAdmin);
}

bool VisaoGerencial::validar() {
    // The store is checked only once the administrator has passed, and a view without a store
    // filter needs only the first check.
    return funcs::FC_Valida_Administradora(*dcAdmin) && (!dcLoja || funcs::FC_Valida_Loja(*dcLoja));
}

void VisaoGerencial::limparFiltros() {
    DataCombo::limpar(*dcAdmin);
    if (def_.datas == DefinicaoVisao::Datas::Periodo) {
        // The period goes back to today; the store stays.
        dtpDataInicial->setDate(Clock::today());
        dtpDataFinal->setDate(Clock::today());
    } else {
        // In these views the store is cleared as well and the adjustments box returns to ticked,
        // the state it was built in; the base date or year keeps its value.
        if (dcLoja) DataCombo::limpar(*dcLoja);
        if (chkAjustes) chkAjustes->setChecked(true);
    }
    lista_->setPanelText(1, QStringLiteral("Total de reg.: 0"));
}

void VisaoGerencial::exportar() {
    // A result with rows, shown in the grid: a second export after the first is accepted.
    odbc::Recordset rs = resultado();
    // The open test comes before the count, so a closed result is never asked for its rows.
    if (!consulta().ligada() || !rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Nenhum registro selecionado!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // The empty result has already left above, so there is a first row to go back to when the
    // cursor stands outside the rows.
    if (rs.isBOF() || rs.isEOF()) rs.moveFirst();
    consulta().exportar();
}

// An empty answer means that the typed store was refused, so there is no restriction to search
// with. An empty column name leaves that side out of the restriction.
std::optional<visibilidade::Restricao> VisaoGerencial::restricao(const QString& colunaAdmin, const QString& colunaLoja) const {
    const QString admin = DataCombo::valor(*dcAdmin);
    const QString loja = dcLoja ? DataCombo::valor(*dcLoja) : QString();
    // A typed store that is no number is refused with the filter's message.
    if (!colunaLoja.isEmpty() && !loja.isEmpty() && !inquiry::InquiryStatement().filtroLoja(*dcLoja, colunaLoja))
        return std::nullopt;
    // The chosen ones narrowed to what the user sees, his own when none is chosen; a view
    // without a store filter still shows only his stores.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    using visibilidade::Restricao;
    // It starts empty so that the first part stands alone and a second is joined to it: with both
    // columns the result is the administrator's part combined with the store's, with only a store
    // column it is the store's part alone.
    std::optional<Restricao> r;
    const auto juntar = [&r](const Restricao& outra) { r = r ? r->e(outra) : outra; };
    if (!colunaAdmin.isEmpty()) juntar(Restricao::da(regra, {colunaAdmin, QString()}, {admin, QString()}));
    if (!colunaLoja.isEmpty()) juntar(Restricao::da(regra, {QString(), colunaLoja}, {QString(), loja}));
    // Neither column: the rule refuses a restriction of nothing.
    return r ? *r : Restricao::da(regra, {});
}

odbc::Recordset VisaoGerencial::ler(const visibilidade::Selecao& selecao) {
    return database::onData(database::Envio::daSelecao(selecao));
}

QString VisaoGerencial::contagem(const odbc::Recordset& resultado) {
    const int n = resultado.isOpen() ? resultado.recordCount() : 0;
    // The total shows only from two rows up: a closed result, 0 or 1 give an empty text, and 2
    // gives "Total de reg.: 2".
    return n < 2 ? QString() : QStringLiteral("Total de reg.: ") + fmt::number(n, 0, true);
}

QVariant VisaoGerencial::dia(const QVariant& data) {
    // Only a date with a time is cut to its day, so 05/03/2024 14:30 becomes 05/03/2024; a value
    // of another type passes unchanged.
    return data.typeId() == QMetaType::QDateTime ? QVariant(data.toDateTime().date()) : data;
}

// Only for views whose dates are a period, since both period boxes are read without a test. The
// caller gives the formula positions, so each report can keep its own order.
void VisaoGerencial::formulasAdministradoraPeriodo(report::Engine& engine, int posicaoAdmin, int posicaoPeriodo) const {
    engine.setFormula(posicaoAdmin, relatorio::formula(QStringLiteral("frmladministradora"), dcAdmin->currentText()));
    engine.setFormula(posicaoPeriodo, relatorio::formula(QStringLiteral("frmlperiodo"),
                                                         QStringLiteral("De ") + relatorio::data(dtpDataInicial->date()) +
                                                             QStringLiteral(" a ") + relatorio::data(dtpDataFinal->date())));
}

void VisaoGerencial::relatorio(
    const QString& titulo, const QString& modelo, qint32 codigoLog,
    const std::function<void(ParametrosRelatorio::Parametros&, const ParametrosRelatorio::ContextoRelatorio&)>& parametros) {
    // One context serves the model's file name, the parameters and the connection, so the three
    // agree.
    const ParametrosRelatorio::ContextoRelatorio ctx = ParametrosRelatorio::fnContextoRelatorio();
    const std::unique_ptr<report::Engine> engine = report::createEngine();
    engine->reset();
    engine->setWindowTitle(titulo);
    engine->setReportFileName(ParametrosRelatorio::fnModeloRelatorio(modelo, ctx));
    ParametrosRelatorio::Parametros par(*engine, ctx);
    parametros(par, ctx);
    par.cursorOracle();
    engine->setWindowState(report::WindowState::Maximized);
    engine->setConnect(ctx.sConnect);
    engine->run();
    // The log is written after the run returns; an exception on the way leaves no entry.
    sbGravaLogAtividade(globals::gsUsuario, codigoLog, QString());
}

// Needs a view with both the store and the adjustments filters, whose controls are read without a
// test. Position 1 is the caller's, for its base date or year; the positions must match the order
// the report expects.
void VisaoGerencial::parametrosDosFiltros(ParametrosRelatorio::Parametros& p, const QString& nomeBase,
                                          const QString& base) const {
    using namespace ParametrosRelatorio;
    p.definir(0, QStringLiteral("LOJA"), fnCodigoLista(*dcLoja));
    p.definir(1, nomeBase, base);
    p.definir(2, QStringLiteral("ADMINISTRADORA"), fnCodigoLista(*dcAdmin));
    p.definir(3, QStringLiteral("INCLUI_AJUSTES"), chkAjustes->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    p.rotulo(4, QStringLiteral("NOME_ADMIN"), dcAdmin->currentText());
    p.rotulo(5, QStringLiteral("NOME_LOJA"), dcLoja->currentText());
}

// The callback hides the member montar inside this method, so the call below fills the engine and
// does not compose a search. The connection comes from FC_Conexao_Relatorio, not from the context
// as in relatorio.
void VisaoGerencial::relatorioSql(const QString& modelo, qint32 codigoLog,
                                  const std::function<void(report::Engine&)>& montar) {
    const ParametrosRelatorio::ContextoRelatorio ctx = ParametrosRelatorio::fnContextoRelatorio();
    const std::unique_ptr<report::Engine> engine = report::createEngine();
    engine->reset();
    engine->setReportFileName(ParametrosRelatorio::fnModeloRelatorio(modelo, ctx));
    montar(*engine);
    engine->setWindowState(report::WindowState::Maximized);
    engine->setConnect(funcs::FC_Conexao_Relatorio());
    engine->run();
    sbGravaLogAtividade(globals::gsUsuario, codigoLog, QString());
}

// Only the administrator column is qualified with the view's name: "V" gives "V.Adm_Codigo_Admin",
// while the store column stays bare. Both parts are built from the same rule and then combined.
visibilidade::Restricao VisaoGerencial::restricaoRelatorio(const QString& visao) const {
    const QString admin = DataCombo::valor(*dcAdmin);
    const QString loja = dcLoja ? DataCombo::valor(*dcLoja) : QString();
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    // A chosen store stands for its hierarchy.
    return visibilidade::Restricao::da(regra, {visao + QStringLiteral(".Adm_Codigo_Admin"), QString()}, {admin, QString()})
        .e(visibilidade::Restricao::da(regra, {QString(), QStringLiteral("Loj_Numero_Loja")}, {QString(), loja, true}));
}

// With the field helpers below, a view can build a result of its own, column by column, instead of
// reading one.
odbc::Recordset VisaoGerencial::novoResultado(const QList<odbc::Field>& campos) { return odbc::Recordset(campos); }

odbc::Field VisaoGerencial::campoTexto(const QString& nome, int tamanho) { return {nome, odbc::adVarWChar, tamanho}; }
odbc::Field VisaoGerencial::campoValor(const QString& nome) { return {nome, odbc::adNumeric, 19}; }
odbc::Field VisaoGerencial::campoData(const QString& nome) { return {nome, odbc::adDBTimeStamp, 0}; }

Amount VisaoGerencial::valor(const odbc::Recordset& rs, const QString& campo) {
    // A value that cannot be turned into an amount gives a default Amount, so callers need no test
    // of their own.
    return Amount::fromVariant(rs.value(campo)).value_or(Amount());
}

QString VisaoGerencial::valorRelatorio(const Amount& a) { return a.format(AmountStyle::Invariant, 2); }

}  // namespace management
