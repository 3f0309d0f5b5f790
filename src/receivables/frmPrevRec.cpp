/*
 * Builds the forecast window and supplies the parts of an inquiry that are particular to it: the
 * column table, the filters, the statement, the print and the opening of one row. The constructor
 * lays out the controls and hands the list and its definition to ligar(); the InquiryForm
 * overrides then load the combos, check the choices and build the query. filtrosAtuais() is the
 * one reading of the controls, shared by the search and the print, so both work from the same
 * filter values. The check boxes also decide which grid columns are visible, and that link runs
 * through the positions in kColunas.
 */
#include "receivables/frmPrevRec.h"

#include "data_access/Database.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "forms/FormHelper.h"
#include "platform/report/Engine.h"
#include "receivables/RelatorioPrevRec.h"
#include "forms/DataCombo.h"
#include "receivables/ExportacaoPrevisao.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "platform/core/Amount.h"
#include "platform/core/Clock.h"
#include "receivables/ChavePrevisao.h"
#include "receivables/frmPrevRec_Det.h"
#include "forms/FuncsControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QValidator>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// The grid's 22 columns, by index.
const struct {
    // Field name in the result, read as Latin-1; it is also the key by which mostrarColuna() finds
    // the column in the model.
    const char* campo;
    // Caption shown to the user, decoded as UTF-8 because several carry accents, such as "Número
    // RO".
    const char* legenda;
    // Custom marks the money columns: definicao() gives these, and no others, the currency
    // formatter.
    ColumnFormat formato;
    // An empty value sets no alignment flag; the dates ask for left and the short marks #P, MF and
    // MB for the centre.
    Qt::Alignment alinhamento;
} kColunas[] = {
    {"Prod_Nome_Produto", "Produto", ColumnFormat::Text, {}},
    {"Adm_Nome_Administradora", "Administradora", ColumnFormat::Text, {}},
    {"Loj_Nome_Loja", "Loja", ColumnFormat::Text, {}},
    {"PRec_Numero_RO", "Número RO", ColumnFormat::Text, {}},
    {"PRec_Data_RO", "Data Mvto.", ColumnFormat::Date, Qt::AlignLeft},
    {"Parcela_de_a", "#P", ColumnFormat::Text, Qt::AlignCenter},
    {"PRec_Data_Pag_Real", "Data Pagto.", ColumnFormat::Date, Qt::AlignLeft},
    {"MF", "MF", ColumnFormat::Text, Qt::AlignCenter},
    {"PRec_Concil_Bancaria", "MB", ColumnFormat::Text, Qt::AlignCenter},
    {"PRec_Valor_Bruto", "Valor Bruto", ColumnFormat::Custom, {}},
    {"PRec_Valor_Rejeitado", "Valor Rej./Desc.", ColumnFormat::Custom, {}},
    {"Valor_Bruto_PBM", "Valor Bruto PBM", ColumnFormat::Custom, {}},
    {"PRec_Valor_Ajustado", "Valor Ajustado", ColumnFormat::Custom, {}},
    {"PRec_Valor_Credito", "Valor Crédito", ColumnFormat::Custom, {}},
    {"PRec_Valor_Liquido", "Valor Líquido", ColumnFormat::Custom, {}},
    {"PRec_Valor_Retido", "Valor Retido", ColumnFormat::Custom, {}},
    {"PRec_Valor_Encargos", "Encargos Efet.", ColumnFormat::Custom, {}},
    {"PRec_Data_Pag", "Pagto. Prev.", ColumnFormat::Date, Qt::AlignLeft},
    {"PREC_NUMERO_RO_EXT", "Número RO Único", ColumnFormat::Text, {}},
    {"ValorPrevistoAntecipado", "Prev. de Antecipação", ColumnFormat::Custom, {}},
    {"ValorPrevistoEncargos", "Encargos Prev.", ColumnFormat::Custom, {}},
    {"PRec_Valor_Isento", "Isento de Comissão", ColumnFormat::Custom, {}},
};

// Turns kColunas into the window's definition, keeping the table's order. The kColuna constants in
// the header are positions in that table, so a row inserted at position 5 would make 19 mean
// PREC_NUMERO_RO_EXT instead of ValorPrevistoAntecipado; the constants must move with the rows.
inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    for (const auto& c : kColunas) {
        ModelColumn m(QString::fromLatin1(c.campo), QString::fromUtf8(c.legenda), c.formato);
        m.alignment = c.alinhamento;
        if (c.formato == ColumnFormat::Custom) m.formatter = inquiry::textoMoeda;
        d.colunas.append(m);
    }
    d.botoes = {QStringLiteral("cmdSelecionar"), QStringLiteral("cmdExportar")};
    d.textoContagem = QStringLiteral("Total de reg.: ");
    // Each total pairs its caption with the field to be added up, so the names must match those in
    // kColunas letter for letter.
    d.totais = {{QStringLiteral("Total bruto: "), QStringLiteral("PRec_Valor_Bruto")},
                {QStringLiteral("Total ajustado: "), QStringLiteral("PRec_Valor_Ajustado")},
                {QStringLiteral("Total crédito: "), QStringLiteral("PRec_Valor_Credito")},
                {QStringLiteral("Total líquido: "), QStringLiteral("PRec_Valor_Liquido")}};
    d.legendaExportacao = QStringLiteral("Exportação - Previsão de Recebimentos");
    d.aparar = false;
    d.codigoLog = 601017;
    d.textoLog = QStringLiteral("Exportação de Prev.Rec.Admin.");
    return d;
}

QDate dataDe(const QDateEdit* d) { return d->date(); }

}  // namespace

frmPrevRec::frmPrevRec(QWidget* parent)
    : InquiryForm(QStringLiteral("frmPrevRec"), QStringLiteral("Previsão de Recebimento"), parent) {
    using namespace forms::layout;
    // The period widgets and the list are created before the layout because the layout expression
    // places these pointers as they are when it is evaluated.
    mov_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloMov"), QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"),
                                   QStringLiteral("lblGeral(1)"), QStringLiteral("lblGeral(2)")},
                            QStringLiteral("Data de Movimento"));
    pag_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloPag"), QStringLiteral("dtpInicialPag"), QStringLiteral("dtpFinalPag"),
                                   QStringLiteral("lblGeral(5)"), QStringLiteral("lblGeral(6)")},
                            QStringLiteral("Data Pagto. Real"));
    prev_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloPrev"), QStringLiteral("dtpDataInicialPrev"),
                                    QStringLiteral("dtpDataFinalPrev"), QStringLiteral("lblGeral(8)"), QStringLiteral("lblGeral(7)")},
                             QStringLiteral("Data Pagto. Prevista"));
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    // Receives the group box from bind(); the member that keeps it afterwards is a plain QWidget
    // pointer, so it is copied over once the layout is built.
    QGroupBox* frame;
    Column {
        Row {
            GroupBox("Frame1", "Filtros").holding(Grid {
                "Administradora:", Combo("dcAdmin").editable().minChars(20).bind(dcAdmin),
                "Loja:", Combo("dcLoja").editable().minChars(20).bind(dcLoja), br,
                "Produto:", Combo("dcProduto").editable().minChars(20).bind(dcProduto),
                "Resumo de Operação:", Edit("txtRO").maxLength(12).chars(14).bind(txtRO), br,
                "Movimento Financeiro (MF):", Combo("dcConcMF").editable().minChars(20).bind(dcConcMF),
                "Movimento Banco (MB):", Combo("dcConcMB").editable().minChars(20).bind(dcConcMB) }),
            Column {
                GroupBox("FrameGeral", QString()).holding(Column {
                    Check("chkTipoRV", "Tipo do RV").bind(chkTipoRV).onToggled([this](bool) { regraTipoRV(); }),
                    Radio("optTipoRV_AVista", "RV À Vista").checked().enabled(false).bind(optTipoRV_AVista),
                    Radio("optTipoRV_Parcelado", "RV Parcelado").enabled(false).bind(optTipoRV_Parcelado) }),
                st },
            st,
            Column {
                Button("cmdLocalizar", "Localizar").toolTip(QStringLiteral("Localizar")).isDefault(),
                Button("cmdImprime", "Imprimir").toolTip(QStringLiteral("Imprimir")).bind(cmdImprime),
                st },
        },
        Row {
            GroupBox("Frame2", "Filtros Adicionais").holding(Row {
                Column { mov_, pag_, prev_ },
                Column {
                    Row { "Ajustes:", Combo("cboAjustes").editable().minChars(18).bind(cboAjustes) },
                    Row { Check("chkSemAjuste", "Sem Ajustes").bind(chkSemAjuste), Check("chkPBM", "PBM").bind(chkPBM), st },
                    st } }),
            GroupBox("Frame3", QString()).holding(Column {
                Check("chkSimularAntecipacao", "Simular Antecipação").bind(chkSimularAntecipacao)
                    .onClicked([this] { regraSimulacao(); }),
                GroupBox("frmSimularAntecipacao", QString()).bind(frame).holding(Form {
                    "Taxa de Antecipação:", Row { Rate("txtTaxaAntecipacao").chars(8).bind(txtTaxaAntecipacao), "%" },
                    "Data:", DateEdit("dtpDataAntecipacao").bind(dtpDataAntecipacao) }) }),
            st,
        },
        Grow(Group("Listagem dos Registros", Column { lista_ })),
        Row { Button("cmdSelecionar", "&Selecionar"), Button("cmdExportar", "&Exportar"), Button("cmdLimpar", "&Limpar"), st,
              Button("cmdSair", "Sai&r").isCancel(), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    frmSimularAntecipacao = frame;
    cboAjustes->addItems({QStringLiteral("Resumos Ajustados"), QStringLiteral("Resumos Analisados"),
                          QStringLiteral("Resumos Pendentes"), QStringLiteral("Resumos Retidos")});
    // An editable combo would otherwise append a typed text as a new item on Enter. Such an item
    // would get index 4, and filtrosAtuais() would pass it on as if it were a fifth kind of
    // adjustment.
    cboAjustes->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty combo selects its first item; -1 undoes that, so the window opens with no
    // adjustment filter.
    cboAjustes->setCurrentIndex(-1);
    txtTaxaAntecipacao->setText(QStringLiteral("0,000"));
    // Sends the rate field's events through eventFilter() below, which places the cursor when the
    // field gains focus.
    txtTaxaAntecipacao->installEventFilter(this);
    inquiry::DefinicaoJanela d = definicao();
    // The simulation's and PBM's columns follow the boxes as they stand when the export starts.
    d.colunasExportacaoNaHora = [this](const odbc::Recordset& rs) {
        return receivables::colunasExportacaoPrevRec(rs, chkSimularAntecipacao->isChecked(), chkPBM->isChecked());
    };
    ligar(*lista_, std::move(d));
    // Comes after ligar(), which receives the column definitions, since the column is looked up in
    // the list's model by its field name.
    mostrarColuna(kColunaAntecipacao, false);
}

frmPrevRec::~frmPrevRec() = default;

// Watches the rate field for focus and puts the cursor before the first digit with nothing
// selected. The event is not consumed: each one still goes to the base class, whose answer is
// returned.
bool frmPrevRec::eventFilter(QObject* o, QEvent* e) {
    if (o == txtTaxaAntecipacao) {
        if (e->type() == QEvent::FocusIn) {
            // After the line edit's own handling, which may select the whole text.
            QTimer::singleShot(0, txtTaxaAntecipacao, [c = txtTaxaAntecipacao] {
                // The timer has the line edit as its context object, so this call is dropped if
                // the field is destroyed before the event loop gets to it.
                c->deselect();
                c->setCursorPosition(0);
            });
        }
    }
    return InquiryForm::eventFilter(o, e);
}

// Shows or hides a column given its position in kColunas, which must be from 0 to 21. The position
// is translated to a field name first: 19 becomes "ValorPrevistoAntecipado".
void frmPrevRec::mostrarColuna(int indice, bool visivel) {
    lista_->model()->setColumnVisible(QString::fromLatin1(kColunas[indice].campo), visivel);
}

// The two radio buttons can be used just while the box is ticked. Disabling them leaves their
// marks alone, so "RV À Vista", checked at the start, still reads as checked when the box is off.
void frmPrevRec::regraTipoRV() {
    optTipoRV_AVista->setEnabled(chkTipoRV->isChecked());
    optTipoRV_Parcelado->setEnabled(chkTipoRV->isChecked());
}

// Simulating and printing exclude each other: a ticked box opens the rate and date fields and
// disables Imprimir, an unticked one does the reverse.
void frmPrevRec::regraSimulacao() {
    frmSimularAntecipacao->setEnabled(chkSimularAntecipacao->isChecked());
    cmdImprime->setEnabled(!chkSimularAntecipacao->isChecked());
}

// Sets the starting dates and fills the combos. Today is read once, so the three periods and the
// simulation date agree even if midnight passes during the load.
void frmPrevRec::carregar() {
    const QDate hoje = Clock::today();
    for (PeriodWidget* p : {mov_, pag_, prev_}) p->setDates(hoje);
    dtpDataAntecipacao->setDate(hoje);
    mostrarColuna(kColunaAntecipacao, false);
    chkSimularAntecipacao->setChecked(false);
    // When the administrators and stores cannot be filled, the remaining lists are not requested.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
    // Each entry gives the combo, the statement that fills it, the column to show and the column
    // holding the code. The two status combos use the same procedure with different code lists: AC
    // and CA are asked for MF alone, AL for MB alone.
    DataCombo::carregarListas({
        {dcConcMF, QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV','AC','CA','CM','CO')"), QStringLiteral("SC_Descricao"),
         QStringLiteral("SC_Codigo")},
        {dcConcMB, QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV','CM','CO', 'AL')"), QStringLiteral("SC_Descricao"),
         QStringLiteral("SC_Codigo")},
        {dcProduto, QStringLiteral("CNC_CONS_PROD NULL, NULL"), QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo")},
    });
}

// Brings the anticipation column in line with its box before the checks, so the column follows the
// box even when a check fails. The store is checked after the administrator has passed.
bool frmPrevRec::validar() {
    mostrarColuna(kColunaAntecipacao, chkSimularAntecipacao->isChecked());
    return funcs::FC_Valida_Administradora(*dcAdmin) && funcs::FC_Valida_Loja(*dcLoja);
}

// Copies the state of the controls into a plain structure without changing the window, so it can
// be called at any moment.
receivables::FiltrosPrevRec frmPrevRec::filtrosAtuais() const {
    receivables::FiltrosPrevRec f;
    f.admin = DataCombo::valor(*dcAdmin);
    f.loja = DataCombo::valor(*dcLoja);
    f.produto = DataCombo::valor(*dcProduto);
    f.ro = txtRO->text();
    f.mb = DataCombo::valor(*dcConcMB);
    f.mf = DataCombo::valor(*dcConcMF);
    // The dates are copied even when the period is off; the first value tells whether the period
    // is active.
    f.mov = {mov_->active(), dataDe(mov_->start()), dataDe(mov_->end())};
    f.pag = {pag_->active(), dataDe(pag_->start()), dataDe(pag_->end())};
    f.prev = {prev_->active(), dataDe(prev_->start()), dataDe(prev_->end())};
    // A text typed into the combo that is not one of its items chooses nothing.
    const int i = cboAjustes->currentIndex();
    // Typing over a chosen item leaves the index where it was. With "Resumos Analisados" chosen,
    // the index is 1; if the text is then edited to "Resumos A", the texts differ and the result
    // is -1, as for no choice.
    f.ajustes = i >= 0 && cboAjustes->itemText(i) == cboAjustes->currentText() ? i : -1;
    f.semAjuste = chkSemAjuste->isChecked();
    f.tipoRV = chkTipoRV->isChecked();
    // Can be true while tipoRV is false, because the radio button keeps its mark when disabled.
    f.aVista = optTipoRV_AVista->isChecked();
    f.simular = chkSimularAntecipacao->isChecked();
    // Passed on as the text in the field, decimal comma included, such as the initial "0,000";
    // nothing is converted here.
    f.taxa = txtTaxaAntecipacao->text();
    f.dataAntecipacao = dtpDataAntecipacao->date();
    return f;
}

// Builds the statement from the current filters and the user's visibility rule, and matches the
// two PBM columns to their box. It has no reason of its own to refuse a search, so the answer is
// always true.
bool frmPrevRec::filtros(inquiry::InquiryStatement& q, const QString& conn) {
    q = receivables::consultaPrevRec(filtrosAtuais(), visibilidade::Regra::atual(), conn);
    mostrarColuna(kColunaRejeitado, chkPBM->isChecked());
    mostrarColuna(kColunaBrutoPBM, chkPBM->isChecked());
    return true;
}

void frmPrevRec::limparFiltros() {
    for (QComboBox* c : {dcAdmin, dcLoja, dcConcMB, dcConcMF}) DataCombo::limpar(*c);
    txtRO->clear();
    cboAjustes->setCurrentIndex(-1);
    // The combo is editable, so its text is emptied along with its index; filtrosAtuais() compares
    // the two.
    cboAjustes->setEditText(QString());
    mostrarColuna(kColunaAntecipacao, false);
    mov_->tick();
    chkTipoRV->setChecked(false);
    // Called directly because toggled is not emitted when the box was already unticked; the radio
    // buttons end up disabled either way.
    regraTipoRV();
    pag_->tick();
}

// A forecast gone since the search has said so in the detail; this window stays as it was.
void frmPrevRec::abrir(const odbc::Recordset& rs) {
    // The key is taken from the row passed in, and the detail window lives on the stack for the
    // length of this call.
    frmPrevRec_Det detalhe(receivables::ChavePrevisao::daLinha(rs), this);
    inquiry::abrirDetalhe(detalhe, false);
}

// The print reads the filters as they stand; the list's result plays no part.
void frmPrevRec::imprimir() {
    FormHelper::trap(ErrorBoxes::kConsulta, [this] {
        // The print makes the two checks itself instead of calling validar(), which would also
        // change the visibility of a grid column.
        if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
        // Reports 4 and 5 offer the administrators the user may see: those of the filter's list.
        QList<std::pair<QString, QString>> administradoras;
        for (int i = 0; i < dcAdmin->count(); ++i)
            administradoras.append({dcAdmin->itemText(i), dcAdmin->itemData(i, Qt::UserRole).toString()});
        auto engine = report::createEngine();
        // The filters carry codes, these carry what the combos display. The values are matched by
        // position and share one type, so swapping MF and MB would compile and mislabel the
        // report.
        const receivables::TextosPrevRec textos{dcAdmin->currentText(), dcLoja->currentText(), dcConcMF->currentText(),
                                                dcConcMB->currentText()};
        if (!receivables::imprimirPrevisao(*engine, filtrosAtuais(), textos, visibilidade::Regra::atual(), administradoras,
                                           this))
            return;
        // Reached when imprimirPrevisao() returns true; a false result or an exception leaves no
        // entry in the activity log.
        sbGravaLogAtividade(globals::gsUsuario, 602019, QString());
    });
}
