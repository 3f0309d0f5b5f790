/*
 * Searches receipts by transaction, shows them in a modal list and keeps the last result, so that
 * a transaction can be reopened from this window. filtrosAtuais() feeds both the search and the
 * print. localizar() stores the recordset in resultado_, writes the count and total in the status
 * bar, opens the list and takes back the list's recordset when it closes. limpar() resets filters
 * but keeps that result, and through VerificaRecordset() enables Selecionar if it has rows;
 * selecionar() then opens the detail of the current row.
 */
#include "receivables/frmPrevRecTrans.h"

#include "data_access/Database.h"
#include "forms/Controle.h"
#include "forms/DataCombo.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "platform/core/Amount.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "receivables/RelatorioPrevRecTrans.h"
#include "receivables/frmConcilConsGridRecTrans.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/frmConcil_Det.h"
#include "forms/FuncsControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>

frmPrevRecTrans::frmPrevRecTrans(QWidget* parent)
    : FilterForm(QStringLiteral("frmPrevRecTrans"), QStringLiteral("Previsão de Recebimento por Transação"), parent) {
    using namespace forms::layout;
    // Both periods are created ahead of the layout, which places the existing pointers.
    mov_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloMov"), QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"),
                                   QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                            QStringLiteral("Data de Movimento"));
    pag_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloPag"), QStringLiteral("dtpInicialPag"),
                                   QStringLiteral("dtpFinalPag"), QStringLiteral("lblDePag"), QStringLiteral("lblAtePag")},
                            QStringLiteral("Data de Pagamento"));
    Column {
        Row {
            GroupBox("Frame1", "Filtros").holding(Grid {
                "Administradora:", Combo("dcAdmin").editable().minChars(26).bind(dcAdmin),
                "Loja:", Combo("dcLoja").editable().minChars(26).bind(dcLoja), br,
                "Produto:", Combo("dcProduto").editable().minChars(26).bind(dcProduto),
                "Resumo de Operação:", Edit("txtRO").maxLength(12).chars(14).bind(txtRO), br,
                "Movimento Vendas (MV):",
                Row { Combo("dcConcMV").editable().minChars(16).bind(dcConcMV)
                          .onIndexChanged([this](int) { regraDivergencia(); })
                          .with([this](QComboBox& c) {
                              // The index signal alone is not enough, since typing in an editable
                              // combo can change the text and leave the index as it was. Listening
                              // to both keeps the divergence combo in step with what is chosen.
                              connect(&c, &QComboBox::editTextChanged, this, [this] { regraDivergencia(); });
                          }),
                      Combo("cboTipoDivergencia").minChars(10).enabled(false).bind(cboTipoDivergencia) }.margins(0),
                "Movimento Financeiro (MF):", Combo("dcConcMF").editable().minChars(26).bind(dcConcMF) }),
            Column {
                IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault(),
                // The print's failures take the inquiry's error box.
                IconButton("cmdImprime", "Imprimir", QStyle::SP_FileDialogDetailedView)
                    .onClicked([this] { FormHelper::trap(ErrorBoxes::kConsulta, [this] { imprimir(); }); }),
                st },
        },
        Row {
            GroupBox("Frame2", "Período").holding(Column { mov_, pag_ }),
            GroupBox("Frame3", QString()).holding(Column {
                Check("chkTipoRV", "Resumo").bind(chkTipoRV).onToggled([this](bool) { regraTipoRV(); }),
                Radio("optTipoRV_AVista", "RV À Vista").checked().enabled(false).bind(optTipoRV_AVista),
                Radio("optTipoRV_Parcelado", "RV Parcelado").enabled(false).bind(optTipoRV_Parcelado), st }),
            st,
        },
        st,
        Row { Button("cmdSelecionar", "&Selecionar").enabled(false).bind(cmdSelecionar)
                  .onClicked([this] { FormHelper::operacao([this] { selecionar(); }); }),
              Button("cmdLimpar", "&Limpar"), st,
              Button("cmdSair", "Sai&r").isCancel(), Button("cmdAjuda", "&Ajuda").enabled(false) },
        Control<QStatusBar>("stBar").bind(stBar),
    }.attachTo(this);
    stBar->setSizeGripEnabled(false);
    // Creates the two status bar panels. Their object names, "panel1" and "panel2", are what
    // escreverPaineis() looks them up by, and the equal stretch makes them share the width.
    for (int i = 1; i <= 2; ++i) {
        auto* p = new QLabel(stBar);
        p->setObjectName(QStringLiteral("panel%1").arg(i));
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        stBar->addWidget(p, 1);
    }
    // The order matters: filtrosAtuais() converts the item's index straight to
    // receivables::Divergencia, so items and enumeration must follow the same sequence.
    cboTipoDivergencia->addItems({QStringLiteral("Taxa"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    // Cancels the automatic selection of the first item, leaving no kind of divergence chosen.
    cboTipoDivergencia->setCurrentIndex(-1);

    // Runs once all the named controls exist. Localizar, Limpar and Sair have no handler in the
    // layout, unlike Imprimir and Selecionar.
    ligar();
}

frmPrevRecTrans::~frmPrevRecTrans() = default;

void frmPrevRecTrans::carregar() {
    const QDate hoje = Clock::today();
    mov_->setDates(hoje);
    pag_->setDates(hoje);
    // Drops any earlier result, so that a freshly loaded window holds nothing for Selecionar to
    // open.
    resultado_ = odbc::Recordset();
    // Without administrators and stores the load stops here: the other combos are not filled and
    // the panels are not written.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
    DataCombo::carregarListas({
        {dcConcMV, QStringLiteral("CNC_CONS_SC"), QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo")},
        {dcConcMF, QStringLiteral("CNC_CONS_SC_IN IN('  ','00','DV','AC','CA','CM','CO')"), QStringLiteral("SC_Descricao"),
         QStringLiteral("SC_Codigo")},
        {dcProduto, QStringLiteral("CNC_CONS_PROD NULL, NULL"), QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo")},
    });
    // A default Amount supplies the zero total, formatted in the same way as a real one.
    escreverPaineis(QStringLiteral("Total de reg.: 0"), QStringLiteral("Total bruto: ") + Amount().format(AmountStyle::Currency));
}

void frmPrevRecTrans::escreverPaineis(const QString& contagem, const QString& total) {
    forms::controle<QLabel>(*stBar, "panel1").setText(contagem);
    forms::controle<QLabel>(*stBar, "panel2").setText(total);
}

// Enabling follows the box while the radio marks stay as they are, so the choice made earlier is
// still there when the box is ticked again.
void frmPrevRecTrans::regraTipoRV() {
    optTipoRV_AVista->setEnabled(chkTipoRV->isChecked());
    optTipoRV_Parcelado->setEnabled(chkTipoRV->isChecked());
}

// The kind of divergence means something only for the sales-movement status "DV".
void frmPrevRecTrans::regraDivergencia() {
    cboTipoDivergencia->setEnabled(DataCombo::valor(*dcConcMV) == QStringLiteral("DV"));
}

// Takes a snapshot of the controls for the statement or the report. Dates and the radio choice are
// copied even when their box is unticked; the accompanying flags tell whether the box is on.
receivables::FiltrosRecTrans frmPrevRecTrans::filtrosAtuais() const {
    receivables::FiltrosRecTrans f;
    f.admin = DataCombo::valor(*dcAdmin);
    f.loja = DataCombo::valor(*dcLoja);
    f.produto = DataCombo::valor(*dcProduto);
    f.ro = txtRO->text();
    f.mv = DataCombo::valor(*dcConcMV);
    f.mf = DataCombo::valor(*dcConcMF);
    // The index becomes the value directly: 0 for "Taxa", 1 for "Valor", 2 for "Vencimento", and
    // -1 when nothing is chosen.
    f.divergencia = receivables::Divergencia(cboTipoDivergencia->currentIndex());
    f.mov = {mov_->active(), mov_->start()->date(), mov_->end()->date()};
    f.pag = {pag_->active(), pag_->start()->date(), pag_->end()->date()};
    f.tipoRV = chkTipoRV->isChecked();
    f.aVista = optTipoRV_AVista->isChecked();
    return f;
}

// The print reads the filters as they stand; the held result plays no part.
void frmPrevRecTrans::imprimir() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    auto engine = report::createEngine();
    // The displayed texts go by position, with MF before MV, whereas the filters above assign MV
    // first. All five have the same type, so a change of order would compile and put a text under
    // the wrong heading.
    const receivables::TextosPrevRecTrans textos{dcAdmin->currentText(), dcLoja->currentText(), dcProduto->currentText(),
                                                 dcConcMF->currentText(), dcConcMV->currentText()};
    receivables::imprimirPrevRecTrans(*engine, filtrosAtuais(), textos, visibilidade::Regra::atual(), this);
}

// Runs the search and hands its result to the list. The statement and connection are kept as
// constants because the list receives copies of them for running the query again.
void frmPrevRecTrans::localizar() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    const QString conn = inquiry::conexao();
    const inquiry::InquiryStatement q =
        receivables::consultaPrevRecTrans(filtrosAtuais(), visibilidade::Regra::atual(), conn);
    Amount total;
    int linhas = 0;
    {
        // The inner block limits the wait pointer to the query and the sum; it ends before a
        // message or the list can appear.
        ui::Hourglass ampulheta;
        resultado_ = q.executar(conn);
        // A recordset that did not open counts as zero lines, so it takes the same path as an
        // empty result.
        linhas = resultado_.isOpen() ? resultado_.recordCount() : 0;
        if (linhas > 0) {
            total = inquiry::somar(resultado_, QStringLiteral("Valor_Valido"));
            // Summing reads through the rows, so the cursor is put back on the first one before
            // the list receives the recordset.
            resultado_.moveFirst();
        }
        // Written for an empty result too, so the panels do not keep the figures of the previous
        // search.
        escreverPaineis(QStringLiteral("Total de reg.: ") + (linhas > 0 ? fmt::number(linhas, 0, true) : QStringLiteral("0")),
                        QStringLiteral("Valor Total: ") + total.format(AmountStyle::Currency));
    }
    ui::restorePointer();
    if (linhas == 0) {
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbOKOnly | ui::vbInformation);
        // Closing makes the isOpen() tests in VerificaRecordset() and selecionar() fail, so an
        // empty result is not treated as one that can be opened.
        resultado_.close();
        return;
    }
    // The list runs the same statement again when a window it opened changed data.
    frmConcilConsGridRecTrans lista(resultado_, total, [q, conn] { return q.executar(conn); }, false, this);
    lista.setWindowTitle(QStringLiteral("Listagem - Consulta Recebimento Por Transação"));
    FormHelper::mostrarModal(lista);
    // The list may have run the statement again, so its recordset replaces the one handed over;
    // otherwise Selecionar would work on the rows from before the change.
    resultado_ = lista.resultado();
}

// Tells whether the held result has rows and sets Selecionar to match. With isClear true an empty
// result is not announced, which suits limpar(), where the user did not ask for a search.
bool frmPrevRecTrans::VerificaRecordset(bool isClear) {
    // With no open result the button's state is left untouched.
    if (!resultado_.isOpen()) return false;
    if (resultado_.recordCount() == 0) {
        if (!isClear) ui::MsgBox(QStringLiteral("Nenhum Registro foi encontrado!"), ui::vbOKOnly | ui::vbInformation);
        cmdSelecionar->setEnabled(false);
        return false;
    }
    cmdSelecionar->setEnabled(true);
    return true;
}

// The product, the kind of divergence and the dates stay; so does the held result, which
// Selecionar then opens.
void frmPrevRecTrans::limpar() {
    for (QComboBox* c : {dcAdmin, dcLoja, dcConcMV, dcConcMF}) DataCombo::limpar(*c);
    txtRO->clear();
    mov_->tick();
    pag_->tick();
    chkTipoRV->setChecked(false);
    // Needed when the box was already unticked, as toggled is not emitted then.
    regraTipoRV();
    escreverPaineis(QStringLiteral("Total de reg.: 0"), QStringLiteral("Total bruto: ") + Amount().format(AmountStyle::Currency));
    // Has to come after the filters are reset but does not depend on them: it looks at resultado_
    // alone and enables Selecionar when rows are held.
    VerificaRecordset(true);
}

// Opens the detail of the row on which the held recordset is positioned. Without an open result it
// does nothing; with the cursor before the first or after the last row it shows the no-record
// warning.
void frmPrevRecTrans::selecionar() {
    if (!resultado_.isOpen()) return;
    if (resultado_.isBOF() || resultado_.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    // Just the kObjectUnloaded error ends here. Any other AppError is thrown again and reaches the
    // FormHelper::operacao() wrapped around the button's click.
    try {
        frmConcil_Det::mostrar(conciliacao::ChaveTransacao::daLinha(resultado_, QStringLiteral("CSint_Numero_Parcelas")), this);
    } catch (const AppError& e) {
        // A transaction gone since the search has said so in the detail.
        if (e.number != errnum::kObjectUnloaded) throw;
    }
}
