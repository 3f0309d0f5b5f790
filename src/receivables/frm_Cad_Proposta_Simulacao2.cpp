/*
 * Lets the user pick a group of pending provisions or a pending proposal, simulate handing it over
 * early at a monthly rate or a CDI percentage, and then save the ticked rows as a proposal or
 * export the simulation. The window moves through the states in estado_: 0 loads both lists, 1 has
 * a group loaded, 2 has it simulated and 3 has a pending proposal taken up. Provisions go from the
 * database into rsGrupos, one row a group, and then into rsSimulacao, one row a due date, which
 * simular completes and salvar and exportar read. somas_ holds the sums of the ticked rows behind
 * the summary boxes, so code that replaces the rows must rebuild it as well.
 */
#include "receivables/frm_Cad_Proposta_Simulacao2.h"

#include "data_access/CallText.h"
#include "platform/core/Amount.h"
#include "data_access/Database.h"
#include "session/Alcance.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "forms/DateBox.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "forms/MoneyBox.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"
#include "forms/TickGrid.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "receivables/PropostaCessao.h"
#include "session/funcs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using database::Arg;
using odbc::Recordset;
using odbc::adVarWChar; using odbc::adInteger; using odbc::adWChar; using odbc::adDouble; using odbc::adDate;
using odbc::adBoolean; using odbc::adBigInt;

namespace {

const QString kErroSimular = QStringLiteral("Ocorreu o seguinte erro ao simular a Proposta.");
const QString kErroSalvar = QStringLiteral("Ocorreu o seguinte erro ao salvar Proposta.");
// 50 twips from the left and the top of the main window's client area.

Recordset criaRecordsetSimulacao() {
    // The order of these fields is a contract: carregaGrupo fills a new row by position, 0 to 5
    // for the store, administrator, amount and due date and 19 to 23 for the CDI, the tick, the
    // proposal and the id. Positions 6 to 18 stay Null until simular writes them by name. A field
    // inserted in the middle shifts those indexes without any compile error.
    return Recordset({{"Loj_Nome_Loja", adVarWChar, 50},   {"Loj_Numero_Loja", adInteger},
                      {"Adm_Nome_Administradora", adVarWChar, 50}, {"Adm_Codigo_Admin", adWChar, 2},
                      {"Valor_Bruto", adDouble},           {"Data_Vencto", adDate},
                      {"Custo_Ant", adDouble},             {"Valor_Liquido", adDouble},
                      {"DC", adInteger},                   {"DU", adInteger},
                      {"CDI_Over", adDouble},              {"Taxa_Efetiva", adDouble},
                      {"Valor_Presente", adDouble},        {"Desconto", adDouble},
                      {"Taxa_Desc_P", adDouble},           {"Taxa_Desc_M", adDouble},
                      {"Custo", adDouble},                 {"Data_Referencia", adDate},
                      {"Taxa_Mensal", adDouble},           {"NSU_CDI", adInteger},
                      {"CURVA_CDI", adDouble},             {"Selecionado", adBoolean},
                      {"NSU_Proposta", adBigInt},          {"id", adBigInt}});
}

// Provisoes holds the group's number as text, not a list of provisions. That number is the prefix
// of the keys in colProvProposta, which is how carregaGrupo finds out whether a provision belongs
// to the proposal taken up.
Recordset novosGrupos() {
    return Recordset({{"Adm_Codigo_Admin", adWChar, 2},
                      {"Adm_Nome_Administradora", adVarWChar, 50},
                      {"Loj_Numero_Loja", adInteger},
                      {"Loj_Nome_Loja", adVarWChar, 50},
                      {"Data_Venc_Ini", adDate},
                      {"Data_Venc_Final", adDate},
                      {"Total_Liquido", adDouble},
                      {"Provisoes", adVarWChar, 8000}});
}

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
// A Null amount counts as 0, so sums over rows not yet simulated need no test of their own.
double duplo(const QVariant& v) { return nulo(v) ? 0.0 : v.toDouble(); }
// A sum of money is kept exact: the column holds the double of the exact sum, never a sum of doubles.
double somado(const QVariant& total, const QVariant& parcela) {
    // A missing or unreadable side counts as zero, so the first addition to an empty total works.
    // For example 0.1 and 0.2 are added as exact amounts and stored as the double of 0.3, where
    // adding the doubles gives 0.30000000000000004.
    return (Amount::fromVariant(total).value_or(Amount()) + Amount::fromVariant(parcela).value_or(Amount())).toDouble();
}

QVariant campo(const Recordset& rs, int linha, const char* nome) {
    // The cell is read by row number, so the loops that use this leave the recordset's current row
    // where it was.
    return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome)));
}

// The key of a provision in a collection: prefix, "-", the provision's sequence, trimmed.
QString chave(const QString& prefixo, const QVariant& sequencia) {
    // With prefix 2 and sequence 501 the key is "2-501". The separator keeps prefix 1 with
    // sequence 23 apart from prefix 12 with sequence 3. The prefix is a group number in
    // colProvProposta but a row id in colProvSimulacao, so keys of the two collections must not be
    // compared with each other.
    return (prefixo + QLatin1Char('-') + sequencia.toString()).trimmed();
}

void adicionaProvisao(QStringList& colecao, const QString& prefixo, const QVariant& sequencia) {
    const QString k = chave(prefixo, sequencia);
    // A provision that comes twice under one prefix is kept once; the same sequence under another
    // prefix is a different key.
    if (!colecao.contains(k)) colecao << k;
}

bool existeProvisao(const QStringList& colecao, const QString& prefixo, const QVariant& sequencia) {
    return colecao.contains(chave(prefixo, sequencia));
}

// Walks the provisions into groups: a run of rows of one administrator and store is one group.
void montaGrupos(Recordset& grupos, Recordset& rs, QStringList* colecao) {
    // The rows must come ordered by administrator, store and due date. Pairs are compared with the
    // row before only, so a pair that comes back later opens a second group. Example: A/1 on 10
    // March for 100.00, A/1 on 12 March for 50.25 and B/1 on 15 March for 30.00 give group 0 with
    // 150.25 from 10 to 12 March and group 1 with 30.00.
    QString admAnterior;
    qint64 lojaAnterior = 0;
    int numero = 0;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString adm = rs.text(QStringLiteral("Adm_Codigo_Admin"));
        const qint64 loja = rs.value(QStringLiteral("Loj_Numero_Loja")).toLongLong();
        if (adm != admAnterior || loja != lojaAnterior) {
            admAnterior = adm;
            lojaAnterior = loja;
            // The first row of a run fixes the first due date. The total starts at 0.0 and the
            // last date empty because the statements after this block run for the opening row too
            // and fill both in.
            grupos.addRow({adm, rs.value(QStringLiteral("Adm_Nome_Administradora")), loja,
                           rs.value(QStringLiteral("LOJ_NOME_LOJA")), rs.value(QStringLiteral("data_vencimento")).toDate(),
                           QVariant(), 0.0, QString::number(numero)});
            ++numero;
        }
        // Overwritten by each row of the run, so the last row leaves its date here; it is the
        // latest one only because the rows come in date order. carregaGrupo later asks for the
        // provisions between these two dates.
        grupos.setValue(QStringLiteral("Data_Venc_Final"), rs.value(QStringLiteral("data_vencimento")).toDate());
        grupos.setValue(QStringLiteral("Total_Liquido"),
                        somado(grupos.value(QStringLiteral("Total_Liquido")), rs.value(QStringLiteral("valor_liquido"))));
        // The pending list needs no keys and passes null. A proposal passes colProvProposta, and
        // the prefix is read from the group that is current, the one just opened or continued.
        if (colecao)
            adicionaProvisao(*colecao, grupos.text(QStringLiteral("Provisoes")), rs.value(QStringLiteral("PROV_SEQUENCIAL")));
    }
    rs.close();
}

// A cell of a number with grouping and two decimals ("#,##0.00"); Null is empty.
std::function<QString(const Recordset&, int)> numero(const char* nome) {
    // The lambda keeps the pointer, not a copy of the name, so the name must outlive the grid. The
    // string literals passed by definicaoGrade do.
    return [nome](const Recordset& rs, int linha) {
        const QVariant v = campo(rs, linha, nome);
        return nulo(v) ? QString() : fmt::number(v.toDouble(), 2, true);
    };
}

// The amounts and rates go through numero so that a row not yet simulated shows blanks and not
// zeros. The three untitled columns of width 0 carry the store number, the administrator code and
// the row id without showing them.
TickGrid::Definition definicaoGrade() {
    using F = TickGrid::Format;
    const auto esq = Qt::AlignLeft, dir = Qt::AlignRight, cen = Qt::AlignHCenter;
    TickGrid::Definition d;
    d.columns = {
        {"Loja", 1280, esq, "Loj_Nome_Loja", F::Text, "Loj_Nome_Loja"},
        {"Administradora", 1450, esq, "Adm_Nome_Administradora", F::Text, "Adm_Nome_Administradora"},
        {"Valor Bruto", 1360, dir, "Valor_Bruto", F::Text, "Valor_Bruto", numero("Valor_Bruto")},
        {"Data Vencto.", 1250, cen, "Data_Vencto", F::Date, "Data_Vencto"},
        {"Custo Ant.", 1360, dir, "Custo_Ant", F::Text, "Custo_Ant", numero("Custo_Ant")},
        {"Valor Liq.", 1360, dir, "Valor_Liquido", F::Text, "Valor_Liquido", numero("Valor_Liquido")},
        {"DC", 500, cen, "DC", F::Text, "DC"},
        {"DU", 500, cen, "DU", F::Text, "DU"},
        {"CDI Over", 900, dir, "CDI_Over", F::Text, "CDI_Over", numero("CDI_Over")},
        {"Taxa Efetiva", 1200, dir, "Taxa_Efetiva", F::Text, "Taxa_Efetiva", numero("Taxa_Efetiva")},
        {"Valor Presente", 1360, dir, "Valor_Presente", F::Text, "Valor_Presente", numero("Valor_Presente")},
        {"Desconto", 1360, dir, "Desconto", F::Text, "Desconto", numero("Desconto")},
        {"Taxa Desc. P", 1300, dir, "Taxa_Desc_P", F::Text, "Taxa_Desc_P", numero("Taxa_Desc_P")},
        {"Taxa Desc. M", 1300, dir, "Taxa_Desc_M", F::Text, "Taxa_Desc_M", numero("Taxa_Desc_M")},
        {"Custo", 1360, dir, "Custo", F::Text, "Custo", numero("Custo")},
        {"NSU Proposta", 1350, dir, "NSU_Proposta", F::Text, "NSU_Proposta"},
        {"", 0, esq, "Loj_Numero_Loja"},
        {"", 0, esq, "Adm_Codigo_Admin"},
        {"", 0, esq, "id"},
    };
    d.valueField = QStringLiteral("Valor_Bruto");
    // Selecionado is the one record of what is ticked: carregaGrupo sets it for a proposal's rows,
    // simular sums by it and salvar looks for it before saving.
    d.tickField = QStringLiteral("Selecionado");
    d.sortWithoutQuestion = true;
    d.tickValueDecimals = 2;   // the selection's total follows the amounts as the grid shows them
    d.count.none.clear();
    d.total.none.clear();
    return d;
}

}  // namespace

frm_Cad_Proposta_Simulacao2::frm_Cad_Proposta_Simulacao2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_Cad_Proposta_Simulacao2"));
    setWindowTitle(QStringLiteral("Consulta - Simulação de Proposta de Cessão"));
    using namespace forms::layout;
    dgProvisao = inquiry::lista("dgProvisao", {inquiry::coluna("Loj_Nome_Loja", "Loja Superior"),
                                               inquiry::coluna("Adm_Nome_Administradora", "Administradora"),
                                               inquiry::colunaMilhar("TOTAL_LIQUIDO", "Valor"),
                                               inquiry::colunaData("DATA_VENC_INI", "Venc. Ini."),
                                               inquiry::colunaData("DATA_VENC_FINAL", "Venc. Final")});
    dgProposta = inquiry::lista("dgProposta", {inquiry::coluna("NSU_Proposta", "Proposta"),
                                               inquiry::coluna("Loj_Nome_Loja", "Loja Superior"),
                                               inquiry::coluna("Adm_Nome_Administradora", "Administradora"),
                                               inquiry::colunaData("DATA_PROPOSTA", "Dt. Proposta"),
                                               inquiry::colunaMilhar("VALOR_BRUTO", "Valor")});
    fgCons = new TickGrid(definicaoGrade());
    fgCons->setObjectName(QStringLiteral("fgConsGrade"));
    const auto caixaTaxa = [](RateBox& r) {
        r.setDecimals(4);
        r.setKeepsTyped(true);
        r.setText(QStringLiteral("0,000"));
    };
    Column {
        Row {
            Grow(Tabs(QStringLiteral("tabGrid"),
                      {Tab{"Provisões", Column { dgProvisao }.margins(2)}, Tab{"Propostas Pendentes", Column { dgProposta }.margins(2)}},
                      &tabGrid), 3),
            Column {
                GroupBox("frmSimulacao", "Simulação").bind(frmSimulacao).holding(Grid {
                    Radio("opt_taxa(0)", "Taxa a.m. (%):").checked().bind(opt_taxa0)
                        .onClicked([this] { FormHelper::operacao([this] { escolheTaxa(0); }); }),
                    Rate("txtTaxaAntecipacao").bind(txtTaxaAntecipacao).with(caixaTaxa).chars(10)
                        .onEdited([this](const QString&) { alterouSimulacao(); }),
                    br,
                    Radio("opt_taxa(1)", "CDI (%) :").bind(opt_taxa1)
                        .onClicked([this] { FormHelper::operacao([this] { escolheTaxa(1); }); }),
                    Rate("txtcdi").bind(txtcdi).with(caixaTaxa).chars(10).enabled(false)
                        .onEdited([this](const QString&) { alterouSimulacao(); }),
                    br,
                    Label("lblReferencia", "Data Referência:"),
                    DateEdit("dtpReferencia").bind(dtpReferencia).onDateChanged([this](QDate) { alterouSimulacao(); }),
                    br,
                    Span(2, Row { st,
                                  IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView)
                                      .bind(cmdLocalizar).isDefault()
                                      .onClicked([this] { FormHelper::trap(kErroSimular, [this] { simular(); }); }),
                                  IconButton("cmdSalva", "Adicionar", QStyle::SP_DialogSaveButton)
                                      .bind(cmdSalva).onClicked([this] { salvar(); }) }),
                }),
                Group(QStringLiteral("Resumo"), Form {
                    Label("lblValorBruto", "Valor Bruto:"), Edit("txtValor_Bruto").readOnly().bind(txtValor_Bruto).align(Qt::AlignRight),
                    Label("lblValorLiquido", "Valor Líquido:"), Edit("txtValorLiquido").readOnly().bind(txtValorLiquido).align(Qt::AlignRight),
                    Label("lblCusto", "Custo:"), Edit("txtCusto_Ant").readOnly().bind(txtCusto_Ant).align(Qt::AlignRight),
                    Label("lblPrazo", "Prazo Médio:"), Edit("txtPrazo_Medio").readOnly().bind(txtPrazo_Medio).align(Qt::AlignRight),
                    Label("lblTaxaMedia", "Taxa Média (%):"), Edit("txtTaxa_Media").readOnly().bind(txtTaxa_Media).align(Qt::AlignRight),
                }),
                st,
            }.margins(0),
        },
        Grow(fgCons, 2),
        Row { st, Button("cmdExportar", "&Exportar").bind(cmdExportar).onClicked([this] {
                  FormHelper::operacao([this] { exportar(); });
              }),
              Button("cmdLimpar", "&Limpar").bind(cmdLimpar).onClicked([this] {
                  FormHelper::operacao([this] { alteraEstadoTela(0); });
              }),
              Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] {
                  FormHelper::operacao([this] { close(); });
              }) },
    }.attachTo(this);

    connect(dgProvisao, &ResultGrid::selectRequested, this,
            [this] { FormHelper::trap(ErrorBoxes::kCarga, [this] { carregaGrupo(); }); });
    connect(dgProposta, &ResultGrid::selectRequested, this,
            [this] { FormHelper::operacao([this] { tomaProposta(); }); });
    connect(fgCons, &TickGrid::rowTicked, this, [this](int linha, bool marcada) { linhaMarcada(linha, marcada); });
    // Room for the five columns of the lists and for the grid's panels in one row.
    dgProvisao->setMinimumSize(560, 230);
    dgProposta->setMinimumSize(560, 230);
    fgCons->setMinimumSize(960, 250);

    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
    // The lists are read by this callback and not in the constructor. It is set after the layout
    // has bound the controls, because carregar goes straight to state 0, which touches nearly all
    // of them.
    base_->setCarga([this] { carregar(); });
}

void frm_Cad_Proposta_Simulacao2::carregar() {
    forms::posicionar(*this, 50);
    rsSimulacao = Recordset();
    // The result is empty when the configured number of days is not valid. The user is told, but
    // the window still opens with 0 days, so both lists are read and the screen is in a known
    // state.
    const auto dias = cessao::diasParaCessao(funcs::FC_Valor_Config(46));
    if (!dias) {
        cmdLocalizar->setEnabled(false);
        ui::MsgBox(QStringLiteral("Parâmetro inválido fornecido para a quantidade de dias para Cessão. Favor revisar a "
                                  "configuração (config '46') e fornecer uma quantidade de dias válida!"),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erro"));
    }
    iDiasCessao = qint16(dias.value_or(0));
    alteraEstadoTela(0);   // which keeps Localizar disabled until a group is loaded
}

cessao::OpcaoTaxa frm_Cad_Proposta_Simulacao2::opcao() const {
    // Mensal is the answer whenever the CDI button is not checked. The option decides which rate
    // box is typed in and which one atualizaResumo writes, so simular, the summary and salvar all
    // ask here.
    return opt_taxa1->isChecked() ? cessao::OpcaoTaxa::Cdi : cessao::OpcaoTaxa::Mensal;
}

// ---------------------------------------------------------------- screen states

void frm_Cad_Proposta_Simulacao2::aplicaEstado0() {
    tabGrid->setCurrentIndex(0);
    dgProvisao->setEnabled(true);
    dgProposta->setEnabled(true);
    frmSimulacao->setEnabled(true);
    fgCons->setEnabled(false);
    cmdLimpar->setEnabled(false);
    cmdExportar->setEnabled(false);
    cmdLocalizar->setEnabled(false);
    cmdSalva->setEnabled(false);
    // The sums are cleared before the summary is drawn, so nothing of the previous selection is
    // formatted into it.
    somas_.zerar();
    atualizaResumo();
    // One reading of the user's visibility rule serves both lists, so they are filtered by the
    // same rights.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    // This also discards the old simulation through criaRecordsetGrupos, so it has to come before
    // preencheGrid, which would otherwise show the old rows again.
    carregaProvisoesPendentes(regra);
    carregaPropostasPendentes(regra);
    dgProvisao->setRecordset(rsGrupos);
    dgProposta->setRecordset(rsPropostas);
    preencheGrid();   // no rows: the title row alone
    dtpReferencia->setDate(Clock::today());
    // atualizaResumo has just written formatted zeros and the other rate into these boxes. They
    // are emptied here so that the start screen shows no figures at all.
    for (QLineEdit* e : {static_cast<QLineEdit*>(txtcdi), static_cast<QLineEdit*>(txtTaxaAntecipacao), txtValor_Bruto,
                         txtValorLiquido, txtCusto_Ant, txtPrazo_Medio, txtTaxa_Media})
        e->clear();
    // An empty proposal number means that a new proposal is being made. If it were left set, the
    // next group chosen would be loaded and saved as part of the proposal last taken up.
    sNsuProposta.clear();
    estado_ = 0;
}

// Each state sets the controls it needs outright, so a state can be entered from another without
// undoing it first. States 0 and 3 also load data, and state 0 can be reached from inside 3; a
// caller must not assume that the state asked for is the one it ends in.
void frm_Cad_Proposta_Simulacao2::alteraEstadoTela(qint16 estado) {
    switch (estado) {
    case 0:
        aplicaEstado0();
        return;
    // Entered at the end of carregaGrupo: the rows are there but nothing is computed, so Localizar
    // is enabled while Adicionar and Exportar wait for a run.
    case 1:
        dgProvisao->setEnabled(false);
        frmSimulacao->setEnabled(true);
        fgCons->setEnabled(true);
        cmdLimpar->setEnabled(true);
        cmdLocalizar->setEnabled(true);
        cmdExportar->setEnabled(false);
        cmdSalva->setEnabled(false);
        // simular refuses a reference date that is not after today, so this default makes the user
        // choose a date for each group loaded.
        dtpReferencia->setDate(Clock::today());
        txtcdi->clear();
        txtTaxaAntecipacao->clear();
        // The list that had the focus is disabled: the focus goes where the user goes on,
        // rather than out of the window.
        (opt_taxa1->isChecked() ? txtcdi : txtTaxaAntecipacao)->setFocus();
        estado_ = 1;
        return;
    // Entered after a successful run. The rates and the date are left alone, because salvar reads
    // them from the screen and they must still be the ones simulated.
    case 2:
        dgProvisao->setEnabled(false);
        frmSimulacao->setEnabled(true);
        fgCons->setEnabled(true);
        cmdLimpar->setEnabled(true);
        cmdExportar->setEnabled(true);
        cmdLocalizar->setEnabled(true);
        cmdSalva->setEnabled(true);
        estado_ = 2;
        return;
    case 3: {
        tabGrid->setCurrentIndex(0);
        if (!carregaProposta()) {
            // A proposal without provisions: nothing to simulate.
            aplicaEstado0();
            return;
        }
        dgProvisao->setRecordset(rsGrupos);
        // Set before carregaGrupo, which passes the number to its query and takes a non-empty one
        // to mean that a proposal is being edited.
        sNsuProposta = rsProposta.text(QStringLiteral("Nsu_Proposta")).trimmed();
        rsGrupos.moveLast();   // the group built last
        // On success carregaGrupo has gone through state 1, so the controls below are set after
        // it, or state 1 would undo them. On false it has gone back to state 0, and continuing
        // would enable buttons over an empty grid.
        if (!carregaGrupo()) return;   // state 0 already applied, with its controls
        dgProvisao->setEnabled(false);
        dgProposta->setEnabled(false);
        frmSimulacao->setEnabled(true);
        fgCons->setEnabled(true);
        cmdLimpar->setEnabled(true);
        cmdExportar->setEnabled(true);
        cmdLocalizar->setEnabled(true);
        cmdSalva->setEnabled(false);   // until the first run
        estado_ = 3;
        return;
    }
    default:
        return;
    }
}

void frm_Cad_Proposta_Simulacao2::criaRecordsetGrupos() {
    rsGrupos = novosGrupos();
    // The simulation belongs to a group of the old list, so it goes when the list is rebuilt.
    rsSimulacao = Recordset();
}

void frm_Cad_Proposta_Simulacao2::carregaProvisoesPendentes(const visibilidade::Regra& regra) {
    criaRecordsetGrupos();
    // The group numbers start again at 0 with the new list. Keys left from an earlier proposal
    // could match a new group and tick its rows.
    colProvProposta.clear();
    Recordset rs = database::onData(database::Envio::visiveis(
        regra, database::callText(QStringLiteral("CNC_PROVISAO_PENDENTE_AGRUPADA"), {Arg::number(iDiasCessao)})));
    // Having nothing pending is reported but is no error: rsGrupos stays open with no rows, and
    // aplicaEstado0 goes on to load the pending proposals.
    if (!rs.isOpen() || rs.isEmpty()) {
        ui::MsgBox(QStringLiteral("Não existem Provisões para antecipação pendentes!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    montaGrupos(rsGrupos, rs, nullptr);
    rsGrupos.moveFirst();
}

void frm_Cad_Proposta_Simulacao2::carregaPropostasPendentes(const visibilidade::Regra& regra) {
    // Kept in a member because its current row is the user's choice: tomaProposta tests it and
    // carregaProposta takes the number, administrator and store from it.
    rsPropostas = database::onData(database::Envio::visiveis(regra, QStringLiteral("CNC_PROPOSTA_CONSULTA_STATUS 'P'")));
}

bool frm_Cad_Proposta_Simulacao2::visivel(const QString& recusa) {
    // Read again: his administrators or stores may have changed since the lists were read.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    // Every simulated row must be within the user's rights, and so must the proposal itself when
    // one is being edited. For a new proposal rsProposta is not looked at, since it may still hold
    // one taken up earlier.
    if (regra.veTodas(rsSimulacao) && (sNsuProposta.isEmpty() || regra.veTodas(rsProposta))) return true;
    ui::MsgBox(QStringLiteral("O usuário não tem acesso à administradora e à loja desta simulação!\r\r") + recusa,
               ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
}

// Rebuilds rsGrupos from the provisions of the chosen proposal alone, notes their keys in
// colProvProposta and reads its header into rsProposta. The answer is false when no group came
// out, and the caller then goes back to state 0.
bool frm_Cad_Proposta_Simulacao2::carregaProposta() {
    criaRecordsetGrupos();
    colProvProposta.clear();
    const QString nsu = rsPropostas.text(QStringLiteral("Nsu_Proposta")).trimmed();
    // The proposal chosen from the list of his: read whole under its administrator and store, so
    // that a row of it not his is seen, and refused, before anything is saved.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    const auto daProposta = [&](const QString& texto) {
        return database::Envio::daChave(regra, rsPropostas.text(QStringLiteral("Adm_Codigo_Admin")),
                                        rsPropostas.value(QStringLiteral("Loj_Numero_Loja")).toInt(), texto);
    };
    Recordset rs = database::onData(daProposta(database::callText(QStringLiteral("CNC_PROVISAO_PROPOSTA"), {Arg::raw(nsu)})));
    // The collection is passed here, unlike for the pending list, so that carregaGrupo can tell
    // the proposal's own provisions from others still pending for the same store and dates.
    if (rs.isOpen()) montaGrupos(rsGrupos, rs, &colProvProposta);
    rsProposta = database::onData(daProposta(database::callText(QStringLiteral("CNC_PROPOSTA_CONSULTA"), {Arg::raw(nsu)})));
    return rsGrupos.recordCount() > 0;
}

void frm_Cad_Proposta_Simulacao2::tomaProposta() {
    if (!rsPropostas.isOpen() || rsPropostas.isBOF() || rsPropostas.isEOF()) return;
    alteraEstadoTela(3);
}

// ---------------------------------------------------------------- the group load

bool frm_Cad_Proposta_Simulacao2::carregaGrupo() {
    // With no current group nothing is changed. The answer is still true, because false is kept
    // for the case in which state 0 has been applied.
    if (!rsGrupos.isOpen() || rsGrupos.isBOF() || rsGrupos.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return true;
    }
    // The group's number as text, the same prefix montaGrupos used for its keys.
    const QString grupo = rsGrupos.text(QStringLiteral("Provisoes"));
    const bool edicao = !sNsuProposta.isEmpty();
    const database::Separators seps{QStringLiteral(" "), QStringLiteral("           , ")};
    // The group's provisions, under the administrator and store of the group chosen.
    Recordset rs = database::onData(database::Envio::daChave(
        visibilidade::Regra::atual(), rsGrupos.text(QStringLiteral("Adm_Codigo_Admin")),
        rsGrupos.value(QStringLiteral("Loj_Numero_Loja")).toInt(),
        database::callText(
            QStringLiteral("CNC_PROVISAO_PENDENTE"),
            {Arg::text(rsGrupos.text(QStringLiteral("Adm_Codigo_Admin"))), Arg::number(rsGrupos.value(QStringLiteral("Loj_Numero_Loja")).toLongLong()),
             Arg::date(rsGrupos.value(QStringLiteral("Data_Venc_Ini")).toDate()),
             Arg::date(rsGrupos.value(QStringLiteral("Data_Venc_Final")).toDate()),
             edicao ? Arg::raw(sNsuProposta) : Arg::number(-1)},
            seps)));
    if (!rs.isOpen() || rs.isEmpty())
        throw AppError(errnum::kNoCurrentRecord, QStringLiteral("carregaGrupo"),
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));

    // The rows are built aside and take the place of the old ones only when all are read.
    Recordset linhas = criaRecordsetSimulacao();
    QStringList provisoes;
    QString admAnterior;
    qint64 lojaAnterior = 0;
    QDate vencAnterior;
    qint64 id = 0;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString adm = rs.text(QStringLiteral("Adm_Codigo_Admin"));
        const qint64 loja = rs.value(QStringLiteral("Loj_Numero_Loja")).toLongLong();
        const QDate venc = rs.value(QStringLiteral("data_vencimento")).toDate();
        const QVariant sequencia = rs.value(QStringLiteral("PROV_SEQUENCIAL"));
        // One simulation row gathers the provisions of one administrator, store and due date, and
        // again the order of the rows matters. Example: 100.00 and 50.25 due on 10 March and 30.00
        // due on 11 March give row 1 with 150.25 and row 2 with 30.00.
        if (adm != admAnterior || loja != lojaAnterior || venc != vencAnterior) {
            admAnterior = adm;
            lojaAnterior = loja;
            vencAnterior = venc;
            ++id;
            const Recordset cdi =
                database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONSULTA_CDI"), {Arg::date(venc)})));
            // Without a CDI rate for the due date the row could not be simulated, so the whole
            // load is given up. The rows built so far are dropped, state 0 reloads the lists and
            // false tells state 3 to stop.
            if (!cdi.isOpen() || cdi.isEmpty()) {
                ui::MsgBox(QStringLiteral("Taxa de CDI Ausente!"), ui::vbOKOnly);
                alteraEstadoTela(0);
                return false;
            }
            QVector<QVariant> v(linhas.fieldCount());
            v[0] = rs.value(QStringLiteral("LOJ_NOME_LOJA"));
            v[1] = loja;
            v[2] = rs.value(QStringLiteral("Adm_Nome_Administradora"));
            v[3] = adm;
            // The net value of the provision becomes the gross value of the simulation; the
            // simulation's own Valor_Liquido is computed later by simular.
            v[4] = duplo(rs.value(QStringLiteral("valor_liquido")));
            v[5] = venc;
            v[19] = cdi.value(QStringLiteral("NSU_CDI")).toLongLong();
            v[20] = duplo(cdi.value(QStringLiteral("Taxa_DI_Dias_Uteis")));
            // True when the provision's key was noted for this group by carregaProposta. For a
            // group of the pending list colProvProposta is empty, so its rows come unticked.
            v[21] = existeProvisao(colProvProposta, grupo, sequencia);
            const QVariant nsu = rs.value(QStringLiteral("Nsu_Proposta"));
            v[22] = nulo(nsu) ? QVariant() : QVariant(nsu.toLongLong());
            v[23] = id;
            linhas.addRow(v);
        } else {
            const int f = linhas.indexOf(QStringLiteral("Valor_Bruto"));
            linhas.setValue(f, somado(linhas.value(f), rs.value(QStringLiteral("valor_liquido"))));
        }
        // Done for each provision, also those added into an existing row. The keys carry the row
        // id: sequences 501 and 502 in row 1 and 503 in row 2 give "1-501", "1-502" and "2-503",
        // which let a row be traced back to its provisions when the proposal is saved.
        adicionaProvisao(provisoes, QString::number(id), sequencia);
    }
    rs.close();
    rsSimulacao = linhas;
    colProvSimulacao = provisoes;
    rsSimulacao.moveFirst();
    // The rows of a proposal taken up come ticked: the sums start from them (nothing computed
    // yet counts 0), never from an earlier simulation.
    somas_.zerar();
    for (int r = 0, n = rsSimulacao.recordCount(); r < n; ++r)
        if (campo(rsSimulacao, r, "Selecionado").toBool()) somas_.mover(duplo(campo(rsSimulacao, r, "Valor_Bruto")), 0, 0, 0, 1);
    preencheGrid();
    atualizaResumo();
    // State 1 comes last because atualizaResumo has just written the other rate into its box, and
    // state 1 clears both rate boxes for the user to type in.
    alteraEstadoTela(1);
    return true;
}

// ---------------------------------------------------------------- the simulation

void frm_Cad_Proposta_Simulacao2::simular() {
    const QDate referencia = dtpReferencia->date();
    if (referencia <= Clock::today()) {
        ui::MsgBox(QStringLiteral("A data de Referência/Antecipação deve ser maior do que a data de hoje!"),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    const cessao::OpcaoTaxa op = opcao();
    // The text of the chosen option's box alone is checked and used. The other box holds a derived
    // rate from the summary and must not be taken as input.
    const QString taxaTexto = op == cessao::OpcaoTaxa::Mensal ? txtTaxaAntecipacao->text() : txtcdi->text();
    if (taxaTexto.trimmed().isEmpty()) {
        ui::MsgBox(op == cessao::OpcaoTaxa::Mensal ? QStringLiteral("A taxa mensal deve ser preenchida!")
                                                   : QStringLiteral("A Taxa CDI deve ser preenchida!"),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    Recordset& rs = rsSimulacao;
    if (!rs.isOpen() || rs.isEmpty()) return;
    // A due date on or before the reference date has no term: refused before any row changes.
    const int fVenc = rs.indexOf(QStringLiteral("Data_Vencto"));
    QDate vencida;
    for (int r = 0, n = rs.recordCount(); r < n; ++r) {
        const QDate venc = rs.valueAt(r, fVenc).toDate();
        // The earliest offending date is kept for the message. With a reference date of 10 March
        // and due dates of 8 and 5 March the message names 5 March. A due date equal to the
        // reference date is refused too.
        if (venc <= referencia && (!vencida.isValid() || venc < vencida)) vencida = venc;
    }
    if (vencida.isValid()) {
        ui::MsgBox(QStringLiteral("A data de Referência/Antecipação deve ser menor do que a data de vencimento das "
                                  "provisões (%1)!").arg(fmt::date(vencida)),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    const double taxa = cessao::lerTaxa(taxaTexto);

    ui::Hourglass ampulheta;
    // Every row is computed, its business-day call included, before any is written.
    struct Calculada {
        int du;
        int dc;
        cessao::Valores v;
    };
    std::vector<Calculada> calculo;
    const int n = rs.recordCount();
    calculo.reserve(size_t(n));
    const QString sep = QStringLiteral("      , ");
    for (int r = 0; r < n; ++r) {
        const QDate venc = rs.valueAt(r, fVenc).toDate();
        // The business days from the reference date to the due date come from the database. An
        // empty answer is raised as an error, since a term of 0 days would produce figures that
        // look valid.
        const Recordset du = database::onData(database::Envio::semLoja(database::callText(
            QStringLiteral("CNC_QTD_DIAS_UTEIS"), {Arg::date(referencia), Arg::date(venc).after(sep)})));
        if (!du.isOpen() || du.isEmpty())
            throw AppError(errnum::kNoCurrentRecord, QStringLiteral("simular"),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        cessao::Entrada e;
        e.valorBruto = duplo(campo(rs, r, "Valor_Bruto"));
        e.curvaCdi = duplo(campo(rs, r, "CURVA_CDI"));
        e.du = du.value(QStringLiteral("QTD_DIAS_UTEIS")).toInt();
        // Calendar days, at least 1 because of the check above; from 10 March to 9 April it is 30.
        e.dc = int(referencia.daysTo(venc));
        calculo.push_back({e.du, e.dc, cessao::calcular(e, op, taxa)});
    }

    // Summed afresh from the ticked rows, not added to somas_, which may still hold the figures of
    // an earlier run at another rate.
    cessao::Somas somas;
    for (int r = 0; r < n; ++r) {
        const Calculada& c = calculo[size_t(r)];
        const auto poe = [&](const char* nome, const QVariant& v) { rs.setValueAt(r, rs.indexOf(QString::fromLatin1(nome)), v); };
        poe("DU", c.du);
        poe("DC", c.dc);
        poe("Data_Referencia", referencia);
        poe("CDI_Over", c.v.cdiOver);
        poe("Taxa_Efetiva", c.v.taxaEfetiva);
        poe("Valor_Presente", c.v.valorPresente);
        poe("Desconto", c.v.desconto);
        poe("Custo_Ant", c.v.custoAnt);
        poe("Custo", c.v.custo);
        poe("Valor_Liquido", c.v.valorLiquido);
        poe("Taxa_Desc_P", c.v.taxaDescP);
        poe("Taxa_Desc_M", c.v.taxaDescM);
        // Null under the CDI option, where no monthly rate was typed.
        poe("Taxa_Mensal", op == cessao::OpcaoTaxa::Mensal ? QVariant(taxa) : QVariant());
        const QVariant sel = campo(rs, r, "Selecionado");
        if (!nulo(sel) && sel.toBool())
            somas.mover(duplo(campo(rs, r, "Valor_Bruto")), c.v.custoAnt, c.v.desconto, c.dc, 1);
    }
    // The sums are replaced before atualizaResumo reads them, and state 2 comes last, so Adicionar
    // is enabled once the rows, the summary and the grid all show the same run.
    somas_ = somas;
    atualizaResumo();
    preencheGrid();
    alteraEstadoTela(2);
}

void frm_Cad_Proposta_Simulacao2::atualizaResumo() {
    // The summary is worked out from the sums alone, without going through the rows. Besides the
    // five boxes it writes the equivalent rate into the box of the option not chosen, leaving the
    // typed one untouched.
    const cessao::Resumo r = cessao::resumir(somas_, opcao());
    txtValor_Bruto->setText(r.valorBruto);
    txtValorLiquido->setText(r.valorLiquido);
    txtCusto_Ant->setText(r.custoAnt);
    txtPrazo_Medio->setText(r.prazoMedio);
    txtTaxa_Media->setText(r.taxaMedia);
    (opcao() == cessao::OpcaoTaxa::Mensal ? txtcdi : txtTaxaAntecipacao)->setText(r.taxaOutra);
}

void frm_Cad_Proposta_Simulacao2::limpaResumo() {
    for (QLineEdit* e : {txtValorLiquido, txtValor_Bruto, txtTaxa_Media, txtCusto_Ant, txtPrazo_Medio}) e->clear();
    (opcao() == cessao::OpcaoTaxa::Mensal ? txtcdi : txtTaxaAntecipacao)->clear();
    fgCons->view()->viewport()->update();
}

void frm_Cad_Proposta_Simulacao2::escolheTaxa(int indice) {
    // Both boxes are cleared because one held typed input and the other a derived rate; after the
    // switch neither may pass for something the user typed.
    txtTaxaAntecipacao->clear();
    txtcdi->clear();
    // The box is enabled before it is given the focus, because a disabled widget cannot take it.
    txtTaxaAntecipacao->setEnabled(indice == 0);
    txtcdi->setEnabled(indice == 1);
    (indice == 1 ? txtcdi : txtTaxaAntecipacao)->setFocus();
    alterouSimulacao();
}

// Salvar records what was simulated: a change of the option, the rate or the date waits for
// the next run.
void frm_Cad_Proposta_Simulacao2::alterouSimulacao() {
    // The button is bound after the rate and date controls in the layout, so a change signalled
    // while the window is being built may find no button yet.
    if (cmdSalva) cmdSalva->setEnabled(false);
}

// ---------------------------------------------------------------- the grid

void frm_Cad_Proposta_Simulacao2::preencheGrid() {
    // When no simulation is open an empty recordset with the same fields stands in, so the grid
    // has its columns and the field lookup below works.
    const Recordset rs = rsSimulacao.isOpen() ? rsSimulacao : criaRecordsetSimulacao();
    fgCons->fill(rs);
    Amount total;
    const int f = rs.indexOf(QStringLiteral("Valor_Bruto"));
    // The total covers all rows, ticked or not, and is added as exact amounts. The summary boxes,
    // in contrast, follow the ticked rows.
    for (int r = 0, n = rs.recordCount(); r < n; ++r) total.addDouble(duplo(rs.valueAt(r, f)));
    fgCons->setPanelText(1, QStringLiteral("  Total de Provisões: ") + fmt::number(rs.recordCount(), 0, true) +
                                QStringLiteral("  "));
    fgCons->setPanelText(2, QStringLiteral("  Valor total: ") + total.format(AmountStyle::Currency));
}

void frm_Cad_Proposta_Simulacao2::linhaMarcada(int linha, bool marcada) {
    const Recordset rs = fgCons->recordset();
    // Rows not yet simulated count their empty values as 0.
    somas_.mover(duplo(campo(rs, linha, "Valor_Bruto")), duplo(campo(rs, linha, "Custo_Ant")),
                 duplo(campo(rs, linha, "Desconto")), int(duplo(campo(rs, linha, "DC"))), marcada ? 1 : -1);
    atualizaResumo();
}

// ---------------------------------------------------------------- save and export

void frm_Cad_Proposta_Simulacao2::salvar() {
    // The steps go from cheap to final: something must be ticked, the user must still have access
    // to the rows, and he must confirm, before anything is written.
    const Recordset& rs = rsSimulacao;
    bool algum = false;
    if (rs.isOpen()) {
        for (int r = 0, n = rs.recordCount(); r < n && !algum; ++r) {
            const QVariant v = campo(rs, r, "Selecionado");
            algum = !nulo(v) && v.toBool();
        }
    }
    if (!algum) {
        ui::MsgBox(QStringLiteral("Nenhuma provisão selecionada para Cessão!!!\r\rPor favor, revise a seleção antes de "
                                  "salvar a proposta."),
                   ui::vbOKOnly | ui::vbInformation);
        return;
    }
    bool pode = false;
    // Two failures end here: trap gives false when the check itself failed, and pode stays false
    // when access was refused, which visivel has already reported.
    if (!FormHelper::trap(kErroSalvar, [&] { pode = visivel(QStringLiteral("A proposta não foi salva.")); }) || !pode) return;
    if (ui::MsgBox(QStringLiteral("Deseja Realmente Salvar a Proposta?"), ui::vbYesNo) != ui::vbYes) return;

    cessao::ResultadoGravacao resultado;
    QString recusa;
    const bool gravou = FormHelper::trap(kErroSalvar, [&] {
        ui::Hourglass ampulheta;
        cessao::DadosProposta d;
        d.nsuProposta = sNsuProposta;
        d.cabecalho = rsProposta;
        d.referencia = dtpReferencia->date();
        const bool mensal = opcao() == cessao::OpcaoTaxa::Mensal;
        // The typed rate and the derived one are read by different functions, because one is in
        // the user's own form and the other in the form atualizaResumo gave it. Under Mensal the
        // monthly rate is the typed one and the CDI rate the displayed one; under CDI it is the
        // reverse.
        d.taxaMensal = mensal ? cessao::numeroDigitado(txtTaxaAntecipacao->text())
                              : cessao::numeroExibido(txtTaxaAntecipacao->text());
        d.taxaCdi = mensal ? cessao::numeroExibido(txtcdi->text()) : cessao::numeroDigitado(txtcdi->text());
        // The totals are taken from the summary boxes, so the proposal is saved with the figures
        // the user saw, as rounded for display.
        d.valorBruto = cessao::dinheiroExibido(txtValor_Bruto->text());
        d.custo = cessao::dinheiroExibido(txtCusto_Ant->text());
        d.prazoMedio = cessao::numeroExibido(txtPrazo_Medio->text());
        d.taxaMedia = cessao::numeroExibido(txtTaxa_Media->text());
        d.usuario = globals::gsUsuario;
        d.simulacao = rsSimulacao;
        // The row ids in these keys match the id field of rsSimulacao, so the two must come from
        // the same carregaGrupo.
        d.provisoes = colProvSimulacao;
        try {
            resultado = cessao::gravarProposta(d);
        } catch (const alcance::Recusada& r) {
            // Caught inside the trap so that a refusal of access is not reported as an error of
            // saving. The text is shown after the lambda has ended, when the hourglass is gone.
            recusa = r.texto;
        }
    });
    // After an error or a refusal the screen stays as it was, with the selection and the
    // simulation kept.
    if (!gravou) return;
    if (!recusa.isEmpty()) {
        ui::MsgBox(recusa, ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // A conflict means that another user took one of the provisions in the meantime. The lists are
    // then out of date, so this case also ends in state 0, which reads them again.
    if (resultado.conflito) {
        ui::MsgBox(QStringLiteral("Ao menos uma das provisões selecionadas foi utilizada por outro usuário enquanto você "
                                  "realizava a simulação!\r\rRefaça a simulação antes de salvá-la."),
                   ui::vbOKOnly | ui::vbInformation);
    } else {
        ui::MsgBox(QStringLiteral("Proposta Salva com Sucesso!\r\rNúmero da Proposta: ") + resultado.nsuProposta,
                   ui::vbOKOnly);
    }
    FormHelper::operacao([this] { alteraEstadoTela(0); });
}

void frm_Cad_Proposta_Simulacao2::exportar() {
    if (!rsSimulacao.isOpen() || rsSimulacao.isEmpty()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    // Access is checked before the file name is asked for, so a refused user is not led through
    // the dialog.
    if (!visivel(QStringLiteral("Arquivo não foi gerado!"))) return;
    const QString caminho = forms::ligacoes().arquivoExportacao(
        QStringLiteral("Exportação - Simulação de Proposta de Cessão"), this);
    // An empty path means that no file was chosen, and the export ends without a message.
    if (caminho.trimmed().isEmpty()) return;
    ListExport::Options o;
    // Each pair is the heading in the file and the field it is read from. The file has the
    // reference date and the monthly rate, which the grid does not show, and leaves out the
    // proposal number, which the grid does. The fields are looked up by name, so they must match
    // criaRecordsetSimulacao.
    const char* colunas[][2] = {
        {"NOME_LOJA", "Loj_Nome_Loja"}, {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"VALOR_BRUTO", "Valor_Bruto"},
        {"DATA_VENC", "Data_Vencto"},   {"CUSTO_ANT", "Custo_Ant"},               {"VALOR_LIQUIDO", "Valor_Liquido"},
        {"DC", "DC"},                   {"DU", "DU"},                             {"CDI_OVER", "CDI_Over"},
        {"TAXA_EFETIVA", "Taxa_Efetiva"}, {"VALOR_PRESENTE", "Valor_Presente"},  {"DESCONTO", "Desconto"},
        {"TAXA_DESC_P", "Taxa_Desc_P"}, {"TAXA_DESC_M", "Taxa_Desc_M"},           {"CUSTO", "Custo"},
        {"DATA_REFERENCIA", "Data_Referencia"}, {"TAXA_MENSAL", "Taxa_Mensal"}};
    for (const auto& c : colunas)
        o.columns << ListExport::Column(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
    o.trimValues = false;
    o.logCode = 601025;
    o.what = QStringLiteral("Exportação de Simulação de Cessão");
    ListExport::exportList(caminho, rsSimulacao, o);
    rsSimulacao.moveFirst();
}
