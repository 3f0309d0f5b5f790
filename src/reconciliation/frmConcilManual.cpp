/*
 * Dialog that reconciles transactions by hand along one or more dimensions, the rows of
 * kDimensoes. The mode set before loading decides what confirming does: U writes one transaction,
 * C writes the rows of the caller's recordset, while S and T write nothing and hand the typed
 * answers back. The order of calls matters: load, then receber, then the modal show, whose first
 * activation fills the lists from the request. From there the ticked dimensions decide which
 * statuses are offered, and the status decides which further fields are open. confirmado_ tells
 * the opener whether its rows need reading again.
 */
#include "reconciliation/frmConcilManual.h"
#include "session/Alcance.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/DataCombo.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QHeaderView>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

namespace {

using database::Arg;

// One reconciliation dimension. The code identifies it in the hidden tree column and in the run;
// the status text goes into an SQL IN list and is also split at its commas, so quotes and commas
// are part of its format.
struct Dimensao {
    const char* codigo;
    const char* texto;
    const char* status;   // the statuses it may receive, as quoted codes
};
// In list order; the sets are written exactly as the status lists are asked for.
const Dimensao kDimensoes[] = {
    {"MV", "Movimento de Vendas", "'  ','CM','DV','DL','EM','CT','TP','CN', 'SC'"},
    {"MF", "Movimento Financeiro", "'  ','CM','DV','DL','EM','CA','DM','CT'"},
    {"MB", "Movimento de Banco", "'  ','CM','DV','EM'"},
    {"EF", "Evento Futuro", "'  ','DL','CB','CV','EM', 'CC'"},
    {"LT", "Loja com TEF", "'  ','CM','DV','EM'"},
};
// Gives nullptr for a code that is not in the table. conjuntoStatus uses the result unchecked, so
// it must be given codes taken from kDimensoes, as the tree's are.
const Dimensao* dimensao(const QString& codigo) {
    for (const Dimensao& d : kDimensoes)
        if (codigo == QLatin1String(d.codigo)) return &d;
    return nullptr;
}

// Indexed by the position chosen in cboCampoDV, so the order must stay that of the items added in
// the constructor: value, rate, due date.
const char* const kCamposDV[] = {"VL", "TX", "VE"};

// Gate for the batch fields: unless this entry is "S", the box stays disabled as carregar left it.
bool loteConfigurado() { return funcs::FC_Valor_Config(13) == QLatin1String("S"); }

// A value that is not in the list gives index -1, which clears the selection instead of keeping
// the former one.
void selecionarValor(QComboBox& combo, const QString& valor) {
    combo.setCurrentIndex(combo.findData(valor));
}

// The typed NSU as the calls take it ("" and "." alone: 0).
qint64 nsuDigitado(const QLineEdit& caixa) { return conciliacao::numeroNsu(caixa.text()).value_or(0); }

void mensagem(const QString& texto, int estilo, const QString& titulo = QString()) { ui::MsgBox(texto, estilo, titulo); }

}  // namespace

// Builds the controls and wires the handlers, but queries nothing; data is loaded by carregar and
// ativar, which need modo_ and, for the latter, the request.
frmConcilManual::frmConcilManual(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmConcilManual"));
    setWindowTitle(QStringLiteral("Conciliação Manual ou Eliminação de Transações"));
    setWindowModality(Qt::ApplicationModal);
    using namespace forms::layout;
    Column {
        GroupBox("fraDescricao", "Descrição").holding(Column {
            Row {
                Column { Label("lblTipo", "Tipo de Conciliação"),
                         Control<QTreeWidget>("lstConciliacao").bind(lstConciliacao).with([this](QTreeWidget& t) {
                             t.setRootIsDecorated(false);
                             t.setColumnCount(2);
                             t.setHeaderLabels({QStringLiteral("Tipo de Conciliação"), QStringLiteral("Código Interno")});
                             t.setColumnHidden(1, true);   // holds the code
                             t.setFixedSize(230, 118);
                             // Ticking a dimension arrives as an item change, and this is what
                             // recalculates the offered statuses and the dependent fields.
                             connect(&t, &QTreeWidget::itemChanged, this, [this] {
                                 FormHelper::operacao([this] { dimensoesAlteradas(); });
                             });
                         }) },
                Grow(Form { Label("lblStatus", "Status de Conciliação:"), Combo("dcConc").bind(dcConc).onIndexChanged([this](int) { statusEscolhido(); }),
                            Label("lblJust", "Justificativa:"), Combo("dcJust").bind(dcJust),
                            Label("lblCampoDV", "Campo para Divergência:"), Combo("cboCampoDV").bind(cboCampoDV),
                            Label("lblDataContabil", "Data Contábil:"), DateEdit("dtpInicial").bind(dtpInicial) }),
            },
            Label("lblDesc", "Descreva os motivos das Mudanças de Conciliação"),
            Edit("txtDesc").maxLength(255).bind(txtDesc),
            GroupBox("fraTransacao", "Transação").holding(Column {
                Check("chkAlteraDadosTrans", "Alterar Dados da Transação").bind(chkAlteraDadosTrans)
                    .onClicked([this] { dadosTransClicado(); }),
                Row { Label("lblNSUTrans", "NSU:"), Edit("txtNSUTrans").maxLength(12).chars(14).bind(txtNSUTrans),
                      Label("lblDataTrans", "Data:"), DateEdit("dtpDataTrans").bind(dtpDataTrans),
                      Button("cmdConsultarTrans", "Co&nsultar Nº Pedido").bind(cmdConsultarTrans)
                          .onClicked([this] { FormHelper::operacao([this] { consultarPedido(); }); }), st },
                Row { Label("lblNumPedido", "Nº Pedido:"), Edit("txtNumPedido").maxLength(15).chars(14).bind(txtNumPedido),
                      Label("lblTipoPedido", "Tipo:"), Grow(Combo("dcTipoPedido").bind(dcTipoPedido)) },
            }),
            GroupBox("fraLote", "Lote").holding(Column {
                Check("chkAlteraDadosLote", "Alterar Dados de Lote na Transação").bind(chkAlteraDadosLote)
                    .onClicked([this] { dadosLoteClicado(); }),
                Row { Label("lblDataLote", "Data do Lote:"), DateEdit("dtpDataLote").bind(dtpDataLote),
                      Label("lblCaptura", "Tipo de Captura:"), Grow(Combo("dcCaptura").bind(dcCaptura)) },
            }),
            GroupBox("fraCancelamento", "Cancelamento").holding(Row {
                Radio("optCancelamento(0)", "Total").checked().bind(optCancelamento[0])
                    .onToggled([this](bool) { cancelamentoClicado(); }),
                Radio("optCancelamento(1)", "Parcial").bind(optCancelamento[1])
                    .onToggled([this](bool) { cancelamentoClicado(); }),
                Money("txtValorParcial").negatives(false).chars(16).align(Qt::AlignRight).bind(txtValorParcial), st }),
        }),
        Control<QProgressBar>("pgbProgresso").bind(pgbProgresso).visible(false),
        Frame("fraBotoes").holding(Row { st,
            Button("cmdConfirma", "&Confirmar").isDefault().bind(cmdConfirma)
                .onClicked([this] { FormHelper::operacao([this] { confirmar(); }); }),
            Button("cmdCancelar", "C&ancelar").isCancel().bind(cmdCancelar).onClicked([this] { close(); }) }),
    }.attachTo(this);

    // For these combos the first column is the text shown and the second the code that
    // DataCombo::valor returns.
    DataCombo::definirColunas(*dcConc, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    DataCombo::definirColunas(*dcJust, QStringLiteral("just_desc"), QStringLiteral("just_codigo"));
    DataCombo::definirColunas(*dcTipoPedido, QStringLiteral("desc_tipo_trans"), QStringLiteral("tipo_trans"));
    DataCombo::definirColunas(*dcCaptura, QStringLiteral("tc_descricao"), QStringLiteral("tc_codigo"));
    cboCampoDV->addItems({QStringLiteral("Divergência no Valor"), QStringLiteral("Divergência na Taxa"),
                          QStringLiteral("Divergência no Vencimento")});
    // No divergence field is preselected, so codigoDV stays empty until one is chosen.
    cboCampoDV->setCurrentIndex(-1);
    // Dots are accepted because an NSU may be typed with them; nsuDigitado turns the text into the
    // number.
    txtNSUTrans->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtNSUTrans));
    // Digits alone, at most 15 of them, so the later conversion to a 64-bit integer cannot
    // overflow.
    txtNumPedido->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNumPedido));
    // The filter is installed on these two controls alone; eventFilter relies on that when it
    // treats whatever is not the partial value as the order type.
    for (QWidget* w : {static_cast<QWidget*>(txtValorParcial), static_cast<QWidget*>(dcTipoPedido)})
        w->installEventFilter(this);

    base_ = new FormHelper(*this);
    // A failure while loading shows the general box and leaves the dialog as far as it got.
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
    base_->setAtivacao([this] { FormHelper::operacao([this] { ativar(); }); });
}

// Returns whether the opener should read its rows again. A failed load gives false without showing
// the dialog.
bool frmConcilManual::mostrar(const conciliacao::PedidoManual& pedido, QWidget* parent) {
    frmConcilManual f(parent);
    f.modo_ = pedido.modo;   // the load already depends on it
    if (!f.base().carregar()) return false;
    // Has to follow the load, which resets the batch box and the accounting date, and precede the
    // show, because ativar reads the request.
    f.receber(pedido);
    FormHelper::mostrarModal(f);
    return f.confirmado();
}

// Same sequence as mostrar, for the callers that do the writing themselves. The answer is filled
// by confirmar in modes S and T; nullopt here means that the load failed.
std::optional<conciliacao::RespostaMassa> frmConcilManual::escolher(const conciliacao::PedidoManual& pedido,
                                                                     QWidget* parent) {
    frmConcilManual f(parent);
    f.modo_ = pedido.modo;   // the load already depends on it
    if (!f.base().carregar()) return std::nullopt;
    f.receber(pedido);
    FormHelper::mostrarModal(f);
    return f.resposta();
}

void frmConcilManual::receber(const conciliacao::PedidoManual& pedido) {
    pedido_ = pedido;
    // The batch box starts ticked only if both the configuration and the request ask for it.
    chkAlteraDadosLote->setChecked(loteConfigurado() && pedido.lote);
    bParcela = pedido.parcela;
    lngNumParcela = pedido.numParcela;
    // A date given by the caller is binding and cannot be edited; otherwise today's date from
    // carregar stays and may be changed.
    if (pedido.dataContabil.isValid()) {
        dtpInicial->setDate(pedido.dataContabil);
        dtpInicial->setEnabled(false);
    }
}

void frmConcilManual::carregar() {
    // Kept as a member because ativar tests it for being empty and validar looks the chosen code
    // up in it.
    rsJust_ = database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_JUST"), {Arg::null()})));
    DataCombo::definirOrigem(*dcJust, rsJust_);
    dtpInicial->setDate(Clock::today());
    dtpDataTrans->setDate(Clock::today());
    dtpDataLote->setEnabled(false);
    dcCaptura->setEnabled(false);
    chkAlteraDadosLote->setEnabled(false);
    chkAlteraDadosLote->setChecked(false);
    chkAlteraDadosTrans->setEnabled(false);
    // Called directly so that the order fields take the state of the box without waiting for a
    // click.
    dadosTransClicado();
    // Mode T works without a status, and validar skips the status check in that mode for the same
    // reason.
    dcConc->setEnabled(modo_ != QLatin1String("T"));
    txtValorParcial->setEnabled(false);
    txtValorParcial->setText(fmt::money(0));
    optCancelamento[0]->setEnabled(false);
    optCancelamento[1]->setEnabled(false);
}

void frmConcilManual::ativar() {
    if (ativado_) return;   // a message box closing activates the dialog again
    ativado_ = true;
    // Confirming requires a registered justification, so with none the dialog would be of no use.
    if (rsJust_.isEmpty()) {
        mensagem(QStringLiteral("Não há justificativas cadastradas!"), ui::vbInformation);
        // Closing waits for the event loop, so that the activation still in progress finishes
        // first.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Adding items and setting their check states would otherwise fire itemChanged and run
    // dimensoesAlteradas on a half-filled list.
    const QSignalBlocker bloqueio(lstConciliacao);
    lstConciliacao->clear();
    for (const Dimensao& d : kDimensoes) {
        const QString codigo = QString::fromLatin1(d.codigo);
        // For an instalment the list offers just MF and MB, the two dimensions that modoC also
        // handles by the instalment procedure.
        if (bParcela && codigo != QLatin1String("MF") && codigo != QLatin1String("MB")) continue;
        auto* item = new QTreeWidgetItem(lstConciliacao, {QString::fromUtf8(d.texto), codigo});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    lstConciliacao->setColumnWidth(0, 210);
    DataCombo::definirOrigem(*dcCaptura, database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_TC"))));
    // The batch date is taken from the request, failing that from the batch last chosen in the
    // batch list, and failing that from the current date.
    QDateTime lote = pedido_.dataLote;
    if (!lote.isValid()) {
        lote = fmt::readDateTimeAnyForm(globals::gsLoteData);
        if (!lote.isValid()) lote = Clock::now();
    }
    dtpDataLote->setDate(lote.date());
    // Falls back on the last chosen batch independently of the date, so the two defaults can come
    // from different sources. A code missing from the list leaves nothing selected.
    selecionarValor(*dcCaptura, pedido_.tipoCaptura.isEmpty() ? globals::gsLoteTipoCaptura : pedido_.tipoCaptura);
    // Modes S and T send the value 4 to the order type query and the others null, so the types
    // offered may differ by mode.
    const bool massa = modo_ == QLatin1String("S") || modo_ == QLatin1String("T");
    DataCombo::definirOrigem(*dcTipoPedido, database::onData(database::Envio::semLoja(database::callText(
                                                QStringLiteral("CNC_CONS_TIPO_TRANS"),
                                                {massa ? Arg::number(4) : Arg::null()}))));
    cboCampoDV->setEnabled(false);
}

// The codes come out in list order, not in the order of ticking. conjuntoStatus starts from the
// first of them and the runs write in this order.
QStringList frmConcilManual::dimensoesEscolhidas() const {
    QStringList r;
    for (int i = 0; i < lstConciliacao->topLevelItemCount(); ++i)
        if (lstConciliacao->topLevelItem(i)->checkState(0) == Qt::Checked) r << lstConciliacao->topLevelItem(i)->text(1);
    return r;
}

bool frmConcilManual::escolhida(const QString& codigo) const { return dimensoesEscolhidas().contains(codigo); }

// Runs after each tick or untick. The offered statuses are renewed first, because the tests below
// read the status that survived the reload. That reload blocks the combo's signals, so
// statusEscolhido does not run and the divergence field has to be adjusted here.
void frmConcilManual::dimensoesAlteradas() {
    statusOferecidos();
    const QStringList dims = dimensoesEscolhidas();
    const bool mv = dims.contains(QStringLiteral("MV"));
    if (!dims.isEmpty() && DataCombo::valor(*dcConc) == QLatin1String("DV")) {
        // The divergence field belongs to MV and to whole transactions; without MV, or for an
        // instalment, a former choice is dropped so that it is not written.
        if (mv && !bParcela) cboCampoDV->setEnabled(true);
        else {
            cboCampoDV->setCurrentIndex(-1);
            cboCampoDV->setEnabled(false);
        }
    }
    // Order data is written to the sale, hence the need for MV, and modes C and T do not take it.
    chkAlteraDadosTrans->setEnabled((modo_ == QLatin1String("S") || modo_ == QLatin1String("U")) && mv);
    if (loteConfigurado()) {
        // Batch data that came with the request stays ticked and locked. Otherwise a change of
        // dimensions unticks the box and closes its fields, and the user has to tick it again with
        // MV chosen.
        if (pedido_.lote) {
            chkAlteraDadosLote->setChecked(true);
            chkAlteraDadosLote->setEnabled(false);
        } else {
            chkAlteraDadosLote->setChecked(false);
            chkAlteraDadosLote->setEnabled(mv);
            dtpDataLote->setEnabled(false);
            dcCaptura->setEnabled(false);
        }
    }
}

// Intersects the status sets of the chosen dimensions, so that a status is offered only if it
// suits them together. MV with MF gives '  ','CM','DV','DL','EM','CT': CA and DM are missing from
// MV, and TP, CN and SC from MF. The blank status and EM are in all five sets, so the result for
// chosen dimensions is not empty.
QString frmConcilManual::conjuntoStatus(const QStringList& dims) {
    if (dims.isEmpty()) return QString();
    // Each further dimension keeps, in its own order, what the set so far holds.
    QString conjunto = QString::fromLatin1(dimensao(dims.first())->status);
    for (int i = 1; i < dims.size(); ++i) {
        QStringList mantidos;
        // The pieces keep their quotes, so the text search compares whole codes and cannot match
        // across the end of one and the start of the next.
        for (const QString& e : QString::fromLatin1(dimensao(dims[i])->status).split(u','))
            if (conjunto.contains(e)) mantidos << e;
        conjunto = mantidos.join(u',');
    }
    return conjunto;
}

void frmConcilManual::statusOferecidos() {
    // Read before the reload replaces the list, to be selected again afterwards.
    const QString lembrado = DataCombo::valor(*dcConc);
    const QStringList dims = dimensoesEscolhidas();
    if (dims.isEmpty()) {
        // A closed recordset makes contem answer false, so validar accepts no status while no
        // dimension is chosen.
        rsStatus_ = odbc::Recordset();
        dcConc->clear();
        return;
    }
    try {
        const QString conjunto = conjuntoStatus(dims);
        if (conjunto.isEmpty()) return;
        // Passed raw because the set is already quoted SQL text; for MB alone the argument is IN('
        // ','CM','DV','EM'). It is built from the constants above, not from typed text.
        rsStatus_ = database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_SC_IN"),
                                                        {Arg::raw(QStringLiteral("IN(") + conjunto + u')')})));
        // Without the block, refilling the combo would run statusEscolhido, which puts the
        // cancellation back to total and clears the partial value.
        const QSignalBlocker bloqueio(dcConc);
        DataCombo::definirOrigem(*dcConc, rsStatus_);
        // If the remembered status is not in the new set the combo ends up with nothing selected,
        // and confirming then asks for a status.
        selecionarValor(*dcConc, lembrado);
    } catch (const AppError&) {
        // A failed load is told here and goes no further, so dimensoesAlteradas still brings the
        // other fields up to date.
        QApplication::beep();
        mensagem(QStringLiteral("Erro na Carga de Status de Conciliação."), ui::vbCritical, QStringLiteral("Atenção!"));
    }
}

// Opens or closes the fields that depend on the status: the kind of cancellation for CV and SC,
// and the divergence field for DV.
void frmConcilManual::statusEscolhido() {
    const QString status = DataCombo::valor(*dcConc);
    // Choosing between total and partial makes sense for one whole transaction, so mode C, the
    // mass modes and instalments are left out.
    const bool cancelamento = (status == QLatin1String("CV") || status == QLatin1String("SC")) &&
                              modo_ == QLatin1String("U") && !bParcela;
    optCancelamento[0]->setEnabled(cancelamento);
    optCancelamento[1]->setEnabled(cancelamento);
    // A new status goes back to total and zero. modoU records a partial cancellation for a nonzero
    // amount, so one typed for an earlier status must not remain.
    optCancelamento[0]->setChecked(true);
    txtValorParcial->setText(fmt::money(0));
    if (status != QLatin1String("DV") || bParcela) {
        cboCampoDV->setCurrentIndex(-1);
        cboCampoDV->setEnabled(false);
    } else if (!dimensoesEscolhidas().isEmpty()) {
        // With DV the field opens only when MV is among the dimensions; with no dimension ticked
        // it is left as it is.
        cboCampoDV->setEnabled(escolhida(QStringLiteral("MV")));
    }
}

// Both radio buttons call this when toggled. The amount can be typed only with partial chosen and
// a cancellation status, and confirmar checks it only while it is enabled.
void frmConcilManual::cancelamentoClicado() {
    const QString status = DataCombo::valor(*dcConc);
    txtValorParcial->setEnabled(optCancelamento[1]->isChecked() &&
                                (status == QLatin1String("CV") || status == QLatin1String("SC")));
}

bool frmConcilManual::valorParcialAceito() {
    const Amount limite = pedido_.valorAdminTrans;
    const std::optional<Amount> valor = MoneyBox::read(txtValorParcial->text());
    if (!(limite > Amount()) || !valor || *valor < limite) return true;
    mensagem(QStringLiteral("Valor sugerido para cancelamento parcial precisa ser menor que o valor da transação para "
                            "a administradora!"),
             ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
}

bool frmConcilManual::tipoPedidoAceito() {
    // A disabled combo, or one locked by the order lookup, is not the user's to correct, so it
    // passes even with nothing selected.
    if (!dcTipoPedido->isEnabled() || dcTipoPedido->property("travado").toBool() || dcTipoPedido->currentIndex() >= 0)
        return true;
    mensagem(QStringLiteral("Tipo do Pedido Inválido."), ui::vbInformation, QStringLiteral("ZEL"));
    return false;
}

bool frmConcilManual::eventFilter(QObject* o, QEvent* e) {
    // Leaving the partial value or the order type for another control: a refused value keeps the
    // focus there. Leaving for "C&ancelar", or for the control that turns the field off, is free,
    // so that the user is never held in a field he means to give up.
    if (e->type() == QEvent::FocusOut && isVisible()) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Checks just the moves made by keyboard, mouse or shortcut. Focus lost to another window
        // or a popup has other reasons and must not raise a message.
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason ||
            razao == Qt::ShortcutFocusReason) {
            auto* campo = static_cast<QWidget*>(o);
            // At this point the new control may not have the focus yet, so the check waits for the
            // event loop. With campo as context, the call is dropped if the field is destroyed
            // meanwhile.
            QTimer::singleShot(0, campo, [this, campo] {
                QWidget* para = QApplication::focusWidget();
                // digitando_ is set while a check may be showing its message, so focus changes
                // caused by the box do not start a second check.
                if (digitando_ || !isVisible() || para == campo || para == cmdCancelar) return;
                if (campo == txtValorParcial && (para == optCancelamento[0] || para == dcConc)) return;
                if (campo == dcTipoPedido && para == chkAlteraDadosTrans) return;
                digitando_ = true;
                const bool aceito = campo == txtValorParcial ? valorParcialAceito() : tipoPedidoAceito();
                digitando_ = false;
                if (!aceito) campo->setFocus();
            });
        }
    }
    // The event is passed on in every case; a refused value is handled by giving the focus back,
    // not by swallowing the event.
    return QWidget::eventFilter(o, e);
}

// Opens or closes the order fields as a group, following the box.
void frmConcilManual::dadosTransClicado() {
    const bool on = chkAlteraDadosTrans->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDataTrans, txtNSUTrans, txtNumPedido, dcTipoPedido, cmdConsultarTrans})
        w->setEnabled(on);
    // An order found by the lookup stays locked when the box is ticked again, so number and type
    // remain those of the located transaction.
    if (on && dcTipoPedido->property("travado").toBool()) {
        txtNumPedido->setReadOnly(true);
        dcTipoPedido->setEnabled(false);
    }
}

void frmConcilManual::dadosLoteClicado() {
    // Batch data fixed by the request is not the user's to change.
    if (pedido_.lote) return;
    // The batch goes with MV, so with no dimension chosen the tick is taken back and the fields
    // stay closed.
    if (dimensoesEscolhidas().isEmpty()) {
        chkAlteraDadosLote->setChecked(false);
        dtpDataLote->setEnabled(false);
        dcCaptura->setEnabled(false);
        return;
    }
    chkAlteraDadosLote->setEnabled(escolhida(QStringLiteral("MV")));
    dtpDataLote->setEnabled(chkAlteraDadosLote->isChecked());
    dcCaptura->setEnabled(chkAlteraDadosLote->isChecked());
}

// Looks up the typed NSU and date, under the administrator of the transaction being reconciled,
// and brings that transaction's order number and type. A located order is locked against editing
// and becomes the related transaction of modoU; without one the user types the order by hand.
void frmConcilManual::consultarPedido() {
    if (txtNSUTrans->text().trimmed().isEmpty()) {
        txtNSUTrans->setFocus();
        return;
    }
    // The lock is stored as a property on the combo, where dadosTransClicado and tipoPedidoAceito
    // read it, since a disabled combo alone would not tell a lock from an unticked box.
    const auto travar = [this](bool on) {
        txtNumPedido->setReadOnly(on);
        dcTipoPedido->setProperty("travado", on);
        dcTipoPedido->setEnabled(!on && chkAlteraDadosTrans->isChecked());
    };
    // The previous result is forgotten before the query, so that a failure or an empty answer
    // leaves no old related transaction for modoU to use.
    dataRelacionada_ = QDateTime();
    statusRelacionada_.clear();
    const odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), database::callText(
        QStringLiteral("CNC_CONS_CDET"), {Arg::number(nsuDigitado(*txtNSUTrans)), Arg::text(pedido_.chave.codAdmin),
                                          Arg::date(dtpDataTrans->date())})));
    // Nothing located: the fields are unlocked and emptied for typing by hand.
    if (rs.isEmpty()) {
        travar(false);
        txtNumPedido->clear();
        DataCombo::limpar(*dcTipoPedido);
        txtNumPedido->setFocus();
        return;
    }
    const QVariant origem = rs.value(QStringLiteral("CSint_AProc_Origem_Vendas"));
    // Index 0 is the value divergence; if that is already chosen the question below would be
    // pointless.
    const bool jaDivergente = DataCombo::valor(*dcConc) == QLatin1String("DV") && cboCampoDV->currentIndex() == 0;
    const std::optional<Amount> valorLocalizado = Amount::fromVariant(rs.value(QStringLiteral("CSint_Valor_Admin")));
    // The question comes up when the located row has an origin above zero and the two values
    // differ, for example 100.00 against 98.50. A null located value counts as zero.
    if (!origem.isNull() && origem.isValid() && origem.toLongLong() > 0 &&
        valorLocalizado.value_or(Amount()) != Amount::fromDouble(pedido_.concValorAdmin) && !jaDivergente) {
        const int r = ui::MsgBox(QStringLiteral("O Valor da Transação localizada está diferente do Valor da Transação que está "
                                                "sendo conciliada.\r\n\r\nDeseja alterar o Status de Conciliação para "
                                                "Divergência de Valor?"),
                                 ui::vbYesNo | ui::vbQuestion);
        if (r == ui::vbYes) {
            // The status goes first because its change runs statusEscolhido, which may close the
            // divergence field; opening it and picking the value entry has to come after.
            selecionarValor(*dcConc, QStringLiteral("DV"));
            cboCampoDV->setEnabled(true);
            cboCampoDV->setCurrentIndex(0);
        } else {
            travar(false);
            txtNumPedido->clear();
            DataCombo::limpar(*dcTipoPedido);
        }
    }
    const QVariant pedido = rs.value(QStringLiteral("conc_numero_pedido"));
    // A null order number counts as 0, which the code below treats as no order.
    const qint64 numero = pedido.isNull() || !pedido.isValid() ? 0 : pedido.toLongLong();
    txtNumPedido->setText(QString::number(numero));
    selecionarValor(*dcTipoPedido, rs.text(QStringLiteral("Conc_Tipo_Transacao")).trimmed());
    // A real order number locks the fields and records the related date, and modoU takes a valid
    // date as the sign that a related transaction exists. With 0 the date stays invalid and the
    // user may type the number.
    if (numero != 0) {
        travar(true);
        dataRelacionada_ = rs.value(QStringLiteral("Conc_Data_Transacao")).toDateTime();
        // What the write checks the related transaction against.
        statusRelacionada_ = conciliacao::statusNaBase(QString::number(nsuDigitado(*txtNSUTrans)), pedido_.chave.codAdmin,
                                                       dataRelacionada_);
    } else {
        txtNumPedido->setFocus();
    }
}

// Maps the combo position to its code, such as 1 to "TX"; with nothing selected the result is an
// empty string.
QString frmConcilManual::codigoDV() const {
    const int i = cboCampoDV->currentIndex();
    return i >= 0 && i < 3 ? QString::fromLatin1(kCamposDV[i]) : QString();
}

// Searches on a clone, so the row of the recordset behind the combo does not move. A closed
// recordset or a null value counts as not found, and the comparison is exact, spaces included.
bool frmConcilManual::contem(const odbc::Recordset& rs, const QString& campo, const QString& valor) {
    odbc::Recordset r = rs.clone();
    if (!r.isOpen() || valor.isNull()) return false;
    for (r.moveFirst(); !r.isEOF(); r.moveNext())
        if (r.text(campo) == valor) return true;
    return false;
}

// Stops at the first missing item and tells just that one. Justification and status are looked up
// in the loaded recordsets, so what counts is a code that was really offered.
bool frmConcilManual::validar() {
    const auto recusa = [](const char* texto) {
        mensagem(QString::fromUtf8(texto), ui::vbInformation);
        return false;
    };
    if (txtDesc->text().isEmpty()) return recusa("Você deve digitar a Descrição!");
    if (!contem(rsJust_, QStringLiteral("just_codigo"), DataCombo::valor(*dcJust)))
        return recusa("Você deve escolher uma justificativa!");
    if (dimensoesEscolhidas().isEmpty()) return recusa("Você deve escolher um Tipo de Conciliação!");
    // In mode T the status combo is disabled, so none can be demanded.
    if (modo_ != QLatin1String("T") && !contem(rsStatus_, QStringLiteral("SC_Codigo"), DataCombo::valor(*dcConc)))
        return recusa("Você deve escolher um Status para Conciliação!");
    return true;
}

// Validates, then hands over to the mode's own method. Modes U and C write and set confirmado_
// themselves; S and T keep the answers for the caller of escolher.
void frmConcilManual::confirmar() {
    if (!validar()) return;
    // Repeated here because confirming need not take the focus off the field in a way that
    // eventFilter checks.
    if (txtValorParcial->isEnabled() && !valorParcialAceito()) {
        txtValorParcial->setFocus();
        return;
    }
    const QStringList dims = dimensoesEscolhidas();
    const QString campoDV = codigoDV();
    // Just the flag is cleared; lngNumParcela has to last, since modoU still passes it on and
    // chooses the procedure by it.
    bParcela = false;
    const QString m = modo_;
    if (m == QLatin1String("U")) modoU(dims, campoDV);
    else if (m == QLatin1String("C")) modoC(dims, campoDV);
    else if (m == QLatin1String("S") || m == QLatin1String("T")) {
        // Taken before closing, while the controls still hold what was typed.
        resposta_ = respostaMassa(campoDV);
        confirmado_ = true;
        close();
    } else {
        mensagem(QStringLiteral("O modo de conciliação manual não é válido."), ui::vbExclamation, QStringLiteral("Atenção"));
        close();
    }
}

namespace {
// What every row of a confirmation shares.
funcs::ArgumentosConciliacao comuns(const QString& status, const QString& just, const QString& desc, const QDate& contabil,
                                   bool lote, const QDate& dataLote, const QString& captura) {
    funcs::ArgumentosConciliacao a;
    a.sStatus = status;
    a.sJustificativa = just;
    a.sDescricao = desc;
    a.sUsuario = globals::gsUsuario;
    // Compact form, so 5 March 2024 becomes 20240305.
    a.sDataContabil = contabil.toString(QStringLiteral("yyyyMMdd"));
    a.bAlteraLote = lote;
    // The batch date carries no time of day, so it is sent as midnight.
    a.dtDataLote = QDateTime(dataLote, QTime(0, 0));
    a.sTipoCaptura = captura;
    return a;
}
}  // namespace

// Writes one transaction, one dimension after another inside a single run, together with a partial
// cancellation if there is one. Order data follows in a separate write once the run is over, and
// the dialog closes even if that write is refused.
void frmConcilManual::modoU(const QStringList& dims, const QString& campoDV) {
    const QString status = DataCombo::valor(*dcConc);
    funcs::ArgumentosConciliacao a =
        comuns(status, DataCombo::valor(*dcJust), txtDesc->text(), dtpInicial->date(), chkAlteraDadosLote->isChecked(),
               dtpDataLote->date(), DataCombo::valor(*dcCaptura));
    const conciliacao::ChaveTransacao& chave = pedido_.chave;
    a.sNSU = chave.nsu;
    a.sCodAdm = chave.codAdmin;
    a.dtDataTransacao = chave.data;
    a.sNumParcelas = chave.numParcelas;
    a.sTipoPlano = pedido_.tipoPlano;
    a.lNumParcela = lngNumParcela;
    // The statuses as the caller read them travel with the arguments, to be held against what is
    // stored at the time of writing.
    a.statusLidos = pedido_.statusLidos;
    // The related transaction joins only when the order lookup located it (its date is then known).
    const bool relacionada = chkAlteraDadosTrans->isChecked() && dataRelacionada_.isValid();
    // Without a related transaction the number is "0" and the date invalid.
    a.sNSURelacionada = relacionada ? QString::number(nsuDigitado(*txtNSUTrans)) : QStringLiteral("0");
    a.dtDataRelacionada = relacionada ? dataRelacionada_ : QDateTime();
    if (relacionada) a.statusLidosRelacionada = statusRelacionada_;
    // Blank or unreadable text becomes zero, and zero means that no partial cancellation is
    // recorded.
    const Amount parcial = MoneyBox::read(txtValorParcial->text()).value_or(Amount());
    conciliacao::ExecucaoConciliacao execucao(dims);
    // From an instalment every dimension's status goes by the instalment procedure.
    const bool daParcela = lngNumParcela != 0;
    execucao.definirStatusPorParcela([daParcela](const QString&) { return daParcela; });
    bool mvConciliado = false;
    bool cancelamentoGravado = false;
    // The opener reads its rows again only when something was written, whatever ends the run: a
    // run refused whole (a closed month, an item changed by another user) leaves them true.
    const auto gravou = qScopeGuard([&] { confirmado_ = execucao.conciliado() || cancelamentoGravado; });
    execucao.executar([&] {
        for (int i = 0; i < dims.size(); ++i) {
            funcs::ArgumentosConciliacao b = a;
            // The divergence field goes with MV; the other dimensions of the same run get an empty
            // one.
            b.sCampoDV = dims[i] == QLatin1String("MV") ? campoDV : QString();
            const bool ok = execucao.conciliar(b, i);
            if (ok && dims[i] == QLatin1String("MV")) mvConciliado = true;
            // The partial cancellation of MV (status SC) or EF (status CV), whatever the engine answered,
            // but for a sale another user changed since the detail read it: that one keeps what he left.
            if (execucao.desfecho() != conciliacao::ExecucaoConciliacao::Desfecho::Alterado && parcial != Amount() &&
                ((status == QLatin1String("CV") && dims[i] == QLatin1String("EF")) ||
                 (status == QLatin1String("SC") && dims[i] == QLatin1String("MV")))) {
                // Runs inside executar, while the run is still open, and only for the dimension
                // that matches the status, so one confirmation records the cancellation at most
                // once.
                conciliacao::gravarNaVenda(chave.nsuNumero(), chave.codAdmin, chave.data,
                                           database::callText(QStringLiteral("SP_ATU_CANC_TRANS"),
                                                              {Arg::number(chave.nsuNumero()), Arg::text(chave.codAdmin),
                                                               Arg::dateTime(chave.data), Arg::null(),
                                                               Arg::raw(parcial.format(AmountStyle::Invariant))}));
                // Set after the call, so a write that throws does not count as done.
                cancelamentoGravado = true;
            }
        }
    });
    // An item changed by another user is refused alike in every dimension: told once.
    QStringList ditas;
    // The list of messages already told keeps several dimensions with the same refusal from
    // opening several boxes.
    for (const auto& d : execucao.dimensoes())
        if (d.dIdConciliacao == 0 && !d.sMensagem.isEmpty() && !ditas.contains(d.sMensagem)) {
            ditas << d.sMensagem;
            mensagem(d.sMensagem, ui::vbInformation, QStringLiteral("Atenção!"));
        }
    const QString tipoPedido = DataCombo::valor(*dcTipoPedido);
    // Needs MV to have been reconciled in this run, because the order is stored on the sale; a
    // missing type also leaves it out.
    if (chkAlteraDadosTrans->isChecked() && !tipoPedido.isEmpty() && mvConciliado) {
        // The order data of the sale the run just wrote: its row held against the rule again,
        // now that the run committed.
        try {
            conciliacao::gravarNaVenda(chave.nsuNumero(), chave.codAdmin, chave.data,
                                       database::callText(QStringLiteral("SP_ATU_PEDIDO_TRANS"),
                                                          {Arg::number(chave.nsuNumero()), Arg::text(chave.codAdmin),
                                                           Arg::dateTime(chave.data),
                                                           Arg::number(txtNumPedido->text().trimmed().toLongLong()),
                                                           Arg::raw(tipoPedido)}));
        } catch (const alcance::Recusada& r) {
            // The reconciliation is already committed, so a refusal here is told as concerning the
            // order data alone, and the dialog goes on to close.
            mensagem(r.texto + QStringLiteral(" Os dados do pedido não foram gravados."), ui::vbExclamation,
                     QStringLiteral("Atenção!"));
        }
    }
    lngNumParcela = 0;
    close();
}

namespace {
// The dialog's own progress bar, for a caller that lends none.
class ProgressoProprio : public conciliacao::ProgressoConciliacao {
public:
    // Holds a reference to the bar, which belongs to the dialog and outlives this object, a local
    // of modoC.
    explicit ProgressoProprio(QProgressBar& barra) : barra_(barra) {}
    void iniciar(int minimo, int maximo) override {
        barra_.setRange(minimo, maximo);
        barra_.setValue(minimo);
        barra_.show();
    }
    void avancar(int valor) override { barra_.setValue(valor); }
    void terminar() override { barra_.hide(); }

private:
    QProgressBar& barra_;
};

}  // namespace

// Applies one set of answers to the rows of the caller's recordset in a single run. The shared
// arguments are built once; key, plan, instalment and statuses are replaced from each row.
void frmConcilManual::modoC(const QStringList& dims, const QString& campoDV) {
    // The caller's rows, walked on a copy of their own so that the caller's list keeps its row.
    odbc::Recordset rs = pedido_.resultado;
    if (rs.isOpen()) rs = rs.clone();
    ProgressoProprio proprio(*pgbProgresso);
    // A progress display lent by the caller takes precedence over the dialog's own bar.
    conciliacao::ProgressoConciliacao& progresso = pedido_.progresso ? *pedido_.progresso : proprio;
    const int linhas = rs.isOpen() ? rs.recordCount() : 0;
    // A single row needs the range 0 to 1, since 1 to 1 would leave the bar nothing to advance; 50
    // rows use 1 to 50, matching the row counter.
    if (linhas == 1) progresso.iniciar(0, 1);
    else progresso.iniciar(1, linhas);
    const funcs::ArgumentosConciliacao a =
        comuns(DataCombo::valor(*dcConc), DataCombo::valor(*dcJust), txtDesc->text(), dtpInicial->date(),
               chkAlteraDadosLote->isChecked(), dtpDataLote->date(), DataCombo::valor(*dcCaptura));
    conciliacao::ExecucaoConciliacao execucao(dims);
    // The financial and bank movements by the instalment procedure, the others by the transaction one.
    execucao.definirStatusPorParcela(
        [](const QString& d) { return d == QLatin1String("MF") || d == QLatin1String("MB"); });
    QElapsedTimer pintura;
    pintura.start();
    // The caller's rows are stale once a row was written, an error midway included; a run that
    // wrote nothing leaves them true.
    const auto gravou = qScopeGuard([&] { confirmado_ = execucao.conciliado(); });
    try {
        execucao.executar([&] {
            int n = 0;
            if (linhas > 0) rs.moveFirst();
            for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
                progresso.avancar(++n);
                // Repaints at most about ten times a second, so long lists are not slowed down.
                // User input is held back, so that a click cannot close the dialog or confirm
                // again in mid-run.
                if (pintura.elapsed() > 100) {
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    pintura.restart();
                }
                // A fresh copy for each row, so no value of one row is carried into the next.
                funcs::ArgumentosConciliacao b = a;
                b.sNSU = rs.text(QStringLiteral("conc_nsu_admin"));
                b.sCodAdm = rs.text(QStringLiteral("Adm_Codigo_Admin"));
                b.dtDataTransacao = rs.value(QStringLiteral("Conc_Data_Transacao")).toDateTime();
                b.sNumParcelas = rs.text(QStringLiteral("CSint_Numero_Parcelas"));
                b.sTipoPlano = rs.text(QStringLiteral("CSint_Tipo_Plano"));
                // A null instalment number becomes 0.
                b.lNumParcela = rs.value(QStringLiteral("CParc_Numero_Parcela")).toInt();
                b.sCampoDV = campoDV;
                b.sNSURelacionada = QString();
                // Counts from 1, like the progress value.
                b.lLinha = n;
                b.bSoPrimeiraLinha = rs.text(QStringLiteral("Conc_Admin_Mov_Banco")) == QLatin1String("AL");
                // The statuses as the list read them, the counterpart of pedido_.statusLidos in
                // modoU.
                b.statusLidos = conciliacao::statusDaLinha(rs);
                // The chosen dimensions of one row are finished before the next row begins.
                for (int i = 0; i < dims.size(); ++i) execucao.conciliar(b, i);
            }
        });
    } catch (...) {
        // Whatever stops the run, the list shows its grid again.
        progresso.terminar();
        // Passed on so that operacao, around confirmar, deals with the error. The dialog stays
        // open, since close() is not reached, and gravou still sets confirmado_ on the way out.
        throw;
    }
    // Ends before the result message, so the progress display is gone while the box is open.
    progresso.terminar();
    conciliacao::avisarResultado(execucao.resultado());
    close();
}

// Collects the answers for modes S and T without writing anything. The dimensions are joined by
// commas in list order, as in "MV,MF".
conciliacao::RespostaMassa frmConcilManual::respostaMassa(const QString& campoDV) const {
    const bool trans = chkAlteraDadosTrans->isChecked();
    conciliacao::RespostaMassa r;
    r.tipos = dimensoesEscolhidas().join(u',');
    r.status = DataCombo::valor(*dcConc);
    r.justificativa = DataCombo::valor(*dcJust);
    r.descricao = txtDesc->text();
    r.usuario = globals::gsUsuario;
    r.dataContabil = dtpInicial->date().toString(QStringLiteral("yyyyMMdd"));
    // Type and number are null strings when the box is not ticked. A ticked box with a blank
    // number gives "0", so the two cases can be told apart.
    r.tipoPedido = trans ? DataCombo::valor(*dcTipoPedido) : QString();
    r.numPedido = trans ? QString::number(txtNumPedido->text().trimmed().toLongLong()) : QString();
    r.campoDV = campoDV;
    r.alteraLote = chkAlteraDadosLote->isChecked();
    r.dataLote = QDateTime(dtpDataLote->date(), QTime(0, 0));
    r.tipoCaptura = DataCombo::valor(*dcCaptura);
    return r;
}

void frmConcilManual::closeEvent(QCloseEvent* e) {
    // However the dialog closes, a caller that sets neither reconciles the whole transaction next.
    bParcela = false;
    lngNumParcela = 0;
    QWidget::closeEvent(e);
}

// Turns the answers into the arguments shared by the transactions of a mass run. Status,
// dimensions, order data and the transaction key are not copied, so the caller has to supply them
// for each transaction.
funcs::ArgumentosConciliacao conciliacao::RespostaMassa::argumentos() const {
    funcs::ArgumentosConciliacao comum;
    comum.sJustificativa = justificativa;
    comum.sDescricao = descricao;
    comum.sUsuario = usuario;
    comum.sDataContabil = dataContabil;
    // respostaMassa does not fill the extra date, so these two hold whatever the caller set in the
    // answer.
    comum.bDataExtra = dataExtra;
    comum.dtDataExtra = dtDataExtra;
    comum.sCampoDV = campoDV;
    comum.bAlteraLote = alteraLote;
    comum.dtDataLote = dataLote;
    comum.sTipoCaptura = tipoCaptura;
    // Fixed values, where modoC takes the line number and the first-line flag from each row.
    comum.lLinha = 1;
    comum.bSoPrimeiraLinha = false;
    return comum;
}
