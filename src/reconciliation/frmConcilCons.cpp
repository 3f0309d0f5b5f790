/*
 * Gathers the filters of the sales reconciliation inquiry and either lists the matching rows or
 * prints a report. Both ways start from filtros(), which copies the controls into one value:
 * localizar() turns it into a statement through statement() and opens frmConcilConsGrid, while
 * imprimir() asks for a report first and builds that instead. The multiple choices of
 * administrators and stores live in admins_ and lojas_ beside their combos' text, and the
 * text-change handlers keep the two in step. Other handlers enable or disable controls to fit the
 * view, the export filter and the amounts filter.
 */
#include "reconciliation/frmConcilCons.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/TabFocus.h"
#include "platform/core/Amount.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/RelatorioConciliacao.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "shell/frmRelatOpts.h"
#include "shell/frmSelLojas.h"
#include "forms/FuncsControles.h"
#include "session/globals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using conciliacao::Visao;

const QString kTituloZel = QStringLiteral("Atenção - Mensagem do ZEL");

// A data combo's value: the bound value of the item its text names; a text that names none
// stays as the value (the multiple choices' captions rely on it).
QString valorCombo(const QComboBox& c) { return DataCombo::valorDoTexto(c); }

// lista is the column shown in the combo, vinculo the column whose value valorCombo() returns for
// the item shown.
QComboBox* dataCombo(QComboBox* c, const char* lista, const char* vinculo) {
    DataCombo::definirColunas(*c, QString::fromLatin1(lista), QString::fromLatin1(vinculo));
    return c;
}

// Lists of codes (products, statuses, justifications, users, exporters): none carries a store.
void encher(QComboBox& c, const QString& chamada) { DataCombo::definirOrigem(c, database::onData(database::Envio::semLoja(chamada))); }

// A multiple choice shown in its combo: its caption stays until the user types or chooses.
// Left with "Sai&r", the dialog changes nothing.
void escolhaMultipla(QComboBox& combo, frmSelLojas::Escolha& atual, bool admin) {
    // The helper serves both combos: atual is the form's own admins_ or lojas_, handed to the
    // dialog and overwritten in place when a choice comes back.
    const auto escolha = frmSelLojas::escolher(admin ? frmSelLojas::Tipo::Administradoras : frmSelLojas::Tipo::Lojas,
                                               atual, combo.window());
    if (!escolha) return;
    atual = *escolha;
    // A new text fires adminMudou() or lojaMudou(), which look at atual again. A caption such as
    // "3 Lojas Selecionadas" is recognised there and leaves the choice alone. A single name is
    // not: the handler rewrites the choice as if the name had been typed, with count 0. So atual
    // must be stored before the text is set.
    combo.setEditText(atual.quantos == 1 ? atual.nome
                                         : QString::number(atual.quantos) +
                                               (admin ? QStringLiteral(" Administradoras Selecionadas")
                                                      : QStringLiteral(" Lojas Selecionadas")));
}

// valorCombo() returns unmatched text as it stands, so codigo alone does not tell a real code from
// something typed; naLista goes along for that. A multiple choice is carried by lista and quantos.
conciliacao::EscolhaCombo escolha(const QComboBox& c, const QString& lista, qint32 quantos) {
    conciliacao::EscolhaCombo e;
    e.codigo = valorCombo(c);
    e.naLista = DataCombo::textoNaLista(c);
    e.lista = lista;
    e.quantos = quantos;
    return e;
}

// The dates are copied whether or not the period is active; the first member carries that state.
conciliacao::PeriodoFiltro periodo(const PeriodWidget& p) {
    return {p.active(), p.start()->date(), p.end()->date()};
}

}  // namespace

// The period widgets come first because the layout takes them in. The signals are connected last,
// once the layout has bound the control pointers and the combos know their columns, as the
// handlers use both.
frmConcilCons::frmConcilCons(QWidget* parent)
    : FilterForm(QStringLiteral("frmConcilCons"), QStringLiteral("Consulta - Conciliação do Movimento de Vendas"), parent) {
    using namespace forms::layout;
    const auto nomes = [](const char* chk, const char* de, const char* ate) {
        return PeriodWidget::Names{QString::fromLatin1(chk), QString::fromLatin1(de), QString::fromLatin1(ate)};
    };
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtpInicio"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Data da Transação"));
    periodoContab_ = new PeriodWidget(this, nomes("chkPeriodoContab", "dtpInicioContab", "dtpFinalContab"),
                                      QStringLiteral("Data Contábil"));
    pagto_ = new PeriodWidget(this, nomes("chkIntervaloPagto", "dtpInicialPagto", "dtpFinalPagto"),
                              QStringLiteral("Data de Pagamento Loja"));
    pagtoAdm_ = new PeriodWidget(this, nomes("chkIntervaloPagtoAdm", "dtpInicialPagtoAdm", "dtpFinalPagtoAdm"),
                                 QStringLiteral("Data de Pagamento Admin."));
    // Filled by visaoOpt() while the layout is built. Braced lists are evaluated left to right, so
    // the order in the "Visualizar por" row fixes the positions: Transação 0, Parcela 1,
    // Modalidade 2, PBM 3. visao() and visaoMudou() test these numbers, so a radio moved or
    // inserted there changes them too.
    QList<QRadioButton*> visoes;
    const auto visaoOpt = [&visoes](const char* legenda) {
        Radio r("optVisualiza", QString::fromUtf8(legenda));
        r->setProperty("Index", int(visoes.size()));
        visoes << r.widget();
        return r;
    };
    const auto combo = [](const char* nome) { return Combo(nome).editable().minChars(18); };
    Column {
        Grow(Tabs(QStringLiteral("tabCons"),
            {Tab{"Conciliação", Row {
                Column {
                    Form { "Administradora:", Row { Combo("dcAdmin").editable().minChars(22).bind(dcAdmin),
                                                    Button("cmdAdmin", "...").chars(3).onClicked([this] {
                                                        FormHelper::operacao([this] { escolherAdministradoras(); });
                                                    }) }.spacing(2),
                           "Loja:", Row { Combo("dcLoja").editable().minChars(22).bind(dcLoja),
                                          Button("cmdLojas", "...").chars(3).onClicked([this] {
                                              FormHelper::operacao([this] { escolherLojas(); });
                                          }) }.spacing(2),
                           "Produto:", combo("dcProduto").bind(dcProduto),
                           "Modalidade:", combo("dcModalidade").bind(dcModalidade) },
                    Group("Status de Conciliação", Form {
                        "Movimento de Vendas (MV):", Row { combo("dcConcMV").bind(dcConcMV),
                                                           Combo("cboTipoDivergencia").chars(11).bind(cboTipoDivergencia) },
                        "Movimento Financeiro (MF):", combo("dcConcMF").bind(dcConcMF),
                        "Movimento Banco (MB):", combo("dcConcMB").bind(dcConcMB) }),
                    Group("Visualizar por", Row { visaoOpt("Transação").checked(), visaoOpt("Parcela"),
                                                  visaoOpt("Modalidade"), visaoOpt("PBM"), st }),
                    st },
                Column {
                    Group("Períodos", Column { periodo_, periodoContab_, pagto_, pagtoAdm_ }),
                    Form { "Status TEF:", combo("dcStatus").bind(dcStatus),
                           "Tipo Captura:", combo("dcCaptura").bind(dcCaptura),
                           "Cód. Resposta:", combo("dcResposta").bind(dcResposta) },
                    Group("Exportação", Column {
                        Check("chkFiltroExportacao", "Filtrar Por Status da Exportação e Exportador").bind(chkFiltroExportacao)
                            .onToggled([this](bool) { exportacaoMudou(); }),
                        Row { Radio("optStatusExportacao", "Registros Não Exportados").checked().bind(optNaoExportados),
                              Radio("optStatusExportacao", "Registros Exportados").bind(optExportados).onToggled([this](bool) {
                                  // toggled fires on leaving this radio as well as on choosing it.
                                  // On leaving, the exporter's text is dropped because filtros()
                                  // reads the combo even when it is disabled. Unticking the filter
                                  // box does not come through here: the exporter then keeps its
                                  // text while filtroExportacao goes out as false.
                                  exportacaoMudou();
                                  if (!optExportados->isChecked()) dcExportador->setEditText(QString());
                              }), st },
                        Form { "Exportador:", combo("dcExportador").bind(dcExportador),
                               "ID Lote Externo:", Edit("txtExternalID").maxLength(50).bind(txtExternalID) } }),
                    st } }},
             Tab{"Detalhada", Row {
                Column {
                    Form { "NSU Administradora:", Edit("txtNsuAdmin").maxLength(12).chars(16).bind(txtNsuAdmin),
                           "NSU TEF:", Edit("txtNsuTef").maxLength(12).chars(16).bind(txtNsuTef),
                           "Info da Transação:", Edit("txtInfoTrans").maxLength(70).minChars(30).bind(txtInfoTrans),
                           "Nº do RV:", Edit("txtNumeroRV").maxLength(12).chars(16).bind(txtNumeroRV),
                           "Nº do PDV:", Edit("txtNumeroPDV").maxLength(70).minChars(16).bind(txtNumeroPDV),
                           "Número da Maquineta:", Edit("txtNumMaquineta").maxLength(70).minChars(16).bind(txtNumMaquineta),
                           "Tipo Plano:", combo("dcTipoPlano").bind(dcTipoPlano),
                           "Pedido:", Combo("cboSelPedido").chars(16).bind(cboSelPedido),
                           "Nº Pedido:", Edit("txtNumeroPedido").maxLength(20).chars(22).enabled(false).bind(txtNumeroPedido) },
                    st },
                Column {
                    Form { "Operação:", Edit("txtCodOperacao").maxLength(70).minChars(16).bind(txtCodOperacao),
                           "Chave Alternativa:", Edit("txtChaveAlternativa").minChars(16).bind(txtChaveAlternativa),
                           "Parcelas:", Edit("txtParcelas").chars(8).bind(txtParcelas).onEditingFinished([this] { parcelasSaiu(); }),
                           "Parcela:", Edit("txtParcela").chars(8).enabled(false).bind(txtParcela) },
                    Group(QString(), Column {
                        Check("chkValores", "Filtrar por Valores, transações:").bind(chkValores).onToggled([this](bool on) {
                            // The casts give the braced list one type, since it mixes edit boxes
                            // and labels. The four controls are created disabled to match the
                            // unticked box, as toggled fires only on a change.
                            for (QWidget* w : {static_cast<QWidget*>(txtValorMin), static_cast<QWidget*>(txtValorMax),
                                               static_cast<QWidget*>(lblMin), static_cast<QWidget*>(lblMax)})
                                w->setEnabled(on);
                        }),
                        Row { Label("lblMin", "de:").enabled(false).bind(lblMin),
                              Money("txtValorMin").maxLength(13).chars(14).enabled(false).bind(txtValorMin)
                                  .onConfirmed([this] { valorSaiu(*txtValorMin); }),
                              Label("lblMax", "até:").enabled(false).bind(lblMax),
                              Money("txtValorMax").maxLength(13).chars(14).enabled(false).bind(txtValorMax)
                                  .onConfirmed([this] { valorSaiu(*txtValorMax); }), st } }),
                    Group("Origem das Transações", Row { Check("chkOrAdmin", "Administradora").bind(chkOrAdmin),
                                                         Check("chkOrTef", "TEF").bind(chkOrTef),
                                                         Check("chkOrLoja", "Loja").bind(chkOrLoja), st }),
                    Form { "Evento Futuro (EF):", combo("dcConcEF").bind(dcConcEF),
                           "Conciliação Loja x Tef (LxT):", combo("dcConcLT").bind(dcConcLT) },
                    st } }}},
            &tabCons)),
        Row { Button("cmdLocalizar", "Localizar").toolTip("Localizar").isDefault(),
              Button("cmdImprime", "Imprimir").toolTip("Imprimir"), st,
              Button("cmdLimpar", "&Limpar"), Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);

    // The period boxes as wide as the widest, so that their dates line up.
    int largura = 0;
    for (PeriodWidget* p : {periodo_, periodoContab_, pagto_, pagtoAdm_}) largura = qMax(largura, p->box()->sizeHint().width());
    // A second pass, as the widest is known only after the first: hints of 120, 150, 135 and 140
    // give all four boxes 150.
    for (PeriodWidget* p : {periodo_, periodoContab_, pagto_, pagtoAdm_}) p->box()->setMinimumWidth(largura);
    optVisualiza = new QButtonGroup(this);
    // The ids are given explicitly because QButtonGroup hands out negative ones by itself, which
    // the tests on 0 to 3 would not match.
    for (int i = 0; i < visoes.size(); ++i) optVisualiza->addButton(visoes[i], i);
    // Both export radios carry the same object name, optStatusExportacao; the Index property tells
    // them apart.
    optNaoExportados->setProperty("Index", 0);
    optExportados->setProperty("Index", 1);
    // The position is what filtros() sends: Taxa 0, Valor 1, Vencimento 2. Changing the order here
    // changes the meaning of tipoDivergencia.
    cboTipoDivergencia->addItems({QStringLiteral("Taxa"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    // Sent by position too, and position 1, "C/ Nº de Pedido", is the one that opens the order
    // number box.
    cboSelPedido->addItems({QStringLiteral("Todos"), QStringLiteral("C/ Nº de Pedido"), QStringLiteral("S/ Nº de Pedido")});
    dataCombo(dcAdmin, "Adm_Nome_Administradora", "Adm_Codigo_Admin");
    dataCombo(dcLoja, "Loj_Nome_Loja", "Loj_Numero_Loja");
    dataCombo(dcProduto, "Prod_Nome_Produto", "Prod_Codigo");
    dataCombo(dcModalidade, "Mod_Descricao", "Mod_Codigo");
    // The five status combos share their columns and, in carregar(), the call that fills them.
    // SC_Codigo is the code that the divergence handler compares with "DV".
    for (QComboBox* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT}) dataCombo(c, "SC_Descricao", "SC_Codigo");
    dataCombo(dcStatus, "st_Status", "st_Codigo");
    dataCombo(dcCaptura, "tc_descricao", "tc_codigo");
    dataCombo(dcResposta, "Descricao", "CR_Codigo");
    dataCombo(dcExportador, "ArqS_Nome_Exportacao", "ArqS_Num_Exportador");
    dataCombo(dcTipoPlano, "TP_Descricao", "TP_Codigo");

    // editTextChanged also fires for changes made by code, such as the captions of a multiple
    // choice or a combo being cleared, so both handlers must cope with text nobody typed.
    connect(dcAdmin, &QComboBox::editTextChanged, this, [this] { adminMudou(); });
    connect(dcLoja, &QComboBox::editTextChanged, this, [this] { lojaMudou(); });
    connect(dcConcMV, &QComboBox::editTextChanged, this,
            [this] { cboTipoDivergencia->setEnabled(valorCombo(*dcConcMV) == QStringLiteral("DV")); });
    // A change of view signals twice, once for the radio left and once for the one chosen. Testing
    // on runs visaoMudou() once, when checkedId() already gives the new view.
    connect(optVisualiza, &QButtonGroup::idToggled, this, [this](int, bool on) { if (on) visaoMudou(); });
    connect(cboSelPedido, &QComboBox::currentIndexChanged, this,
            [this](int i) { txtNumeroPedido->setEnabled(i == 1); });
    // A control that takes the focus brings its tab forward.
    forms::paginaAoFocar(*dcAdmin, *tabCons, 0);
    forms::paginaAoFocar(*txtNsuAdmin, *tabCons, 1);
    // The string repeats the name given to the print button in the layout; the two have to change
    // together.
    ligar({.imprimir = QStringLiteral("cmdImprime")});
}

frmConcilCons::~frmConcilCons() = default;

void frmConcilCons::carregar() {
    for (PeriodWidget* p : {periodo_, pagto_, pagtoAdm_, periodoContab_}) p->setDates(Clock::today());
    cboTipoDivergencia->setEnabled(false);
    // Adding items to an empty combo made the first one current, so -1 is set here to start with
    // no divergence type chosen.
    cboTipoDivergencia->setCurrentIndex(-1);
    cboSelPedido->setCurrentIndex(0);
    admins_ = lojas_ = {};
    // When the administrators and stores cannot be filled, loading stops: the lists below are not
    // read and the last two enabling steps are skipped.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
    // encher() runs its call each time, so the status list is read five times, once for each
    // combo.
    for (QComboBox* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT}) encher(*c, QStringLiteral("CNC_CONS_SC"));
    encher(*dcProduto, QStringLiteral("CNC_CONS_PROD NULL, NULL"));
    encher(*dcExportador, QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL"));
    encher(*dcStatus, QStringLiteral("CNC_CONS_ST"));
    encher(*dcResposta, QStringLiteral("CNC_CONS_LISTA_CRESP"));
    encher(*dcCaptura, QStringLiteral("CNC_CONS_TC"));
    encher(*dcTipoPlano, QStringLiteral("CNC_CONS_TIPO_PLANO NULL"));
    encher(*dcModalidade, QStringLiteral("CNC_CONS_MOD NULL"));
    // The layout creates the export controls enabled and the unticked box has signalled nothing
    // yet, so their state is worked out once by hand.
    exportacaoMudou();
    // The form opens on Transação, checked in the layout before idToggled was connected, so
    // visaoMudou() has not run. txtParcela needs no such line because the layout already creates
    // it disabled.
    dcModalidade->setEnabled(false);
}

// Id 1 and the -1 of a group with nothing checked both end in the default, so the answer is
// Parcela for either.
Visao frmConcilCons::visao() const {
    switch (optVisualiza->checkedId()) {
        case 0: return Visao::Transacao;
        case 2: return Visao::Modalidade;
        case 3: return Visao::PBM;
        default: return Visao::Parcela;
    }
}

// Nothing is checked here, and disabled controls are read like the others. Flags such as valores
// and filtroExportacao go along with the boxes they govern, so the reader of the filters must look
// at them first.
conciliacao::FiltrosConcil frmConcilCons::filtros() const {
    conciliacao::FiltrosConcil f;
    f.visao = visao();
    // With a caption such as "3 Administradoras Selecionadas" the combo names no item, so codigo
    // is the caption itself and the choice lies in admins_.lista and admins_.quantos.
    f.admin = escolha(*dcAdmin, admins_.lista, admins_.quantos);
    f.loja = escolha(*dcLoja, lojas_.lista, lojas_.quantos);
    f.produto = valorCombo(*dcProduto);
    f.modalidade = valorCombo(*dcModalidade);
    f.mv = valorCombo(*dcConcMV);
    f.mf = valorCombo(*dcConcMF);
    f.mb = valorCombo(*dcConcMB);
    f.ef = valorCombo(*dcConcEF);
    f.lt = valorCombo(*dcConcLT);
    f.tipoDivergencia = cboTipoDivergencia->currentIndex();
    f.transacao = periodo(*periodo_);
    f.contabil = periodo(*periodoContab_);
    f.pagamento = periodo(*pagto_);
    f.pagamentoAdm = periodo(*pagtoAdm_);
    f.nsuAdmin = txtNsuAdmin->text();
    f.chaveAlternativa = txtChaveAlternativa->text();
    f.codOperacao = txtCodOperacao->text();
    f.nsuTef = txtNsuTef->text();
    f.infoTrans = txtInfoTrans->text();
    f.numeroRV = txtNumeroRV->text();
    f.maquineta = txtNumMaquineta->text();
    f.pdv = txtNumeroPDV->text();
    f.parcelas = txtParcelas->text();
    f.valores = chkValores->isChecked();
    f.valorMin = txtValorMin->text();
    f.valorMax = txtValorMax->text();
    f.statusTef = valorCombo(*dcStatus);
    f.captura = valorCombo(*dcCaptura);
    f.resposta = valorCombo(*dcResposta);
    f.origemAdmin = chkOrAdmin->isChecked();
    f.origemLoja = chkOrLoja->isChecked();
    f.origemTef = chkOrTef->isChecked();
    f.filtroExportacao = chkFiltroExportacao->isChecked();
    f.exportados = optExportados->isChecked();
    f.numExportador = valorCombo(*dcExportador);
    // The text shown, beside the code in numExportador; when the text names no item the two are
    // equal.
    f.nomeExportador = dcExportador->currentText();
    f.parcela = txtParcela->text();
    f.tipoPlano = valorCombo(*dcTipoPlano);
    f.selPedido = qMax(0, cboSelPedido->currentIndex());
    f.numeroPedido = txtNumeroPedido->text();
    f.externalID = txtExternalID->text();
    return f;
}

// Fills q from f and tells whether it may be run. On false the user has already seen the reason
// and the focus or selection has been set, so the caller only has to leave.
bool frmConcilCons::statement(inquiry::InquiryStatement& q, conciliacao::FiltrosConcil& f) {
    const QString conn = inquiry::conexao();
    // The base statement has to be in q before filtrosBusca() receives it; assigned afterwards, it
    // would overwrite whatever the filters had put there.
    q = conciliacao::statementBusca(f);
    const conciliacao::Recusa r = conciliacao::filtrosBusca(f, conn, q);
    // The filter boxes keep what the user typed: the statement has its own copy of the values.
    if (r == conciliacao::Recusa::Nenhuma) return true;
    // The pointer goes back to normal before a message box waits for the user.
    ui::restorePointer();
    const QString texto = conciliacao::mensagem(r);
    switch (r) {
        case conciliacao::Recusa::Administradora:
            ui::MsgBox(texto, ui::vbOKOnly | ui::vbInformation, kTituloZel);
            dcAdmin->setFocus();
            break;
        case conciliacao::Recusa::Loja:
            ui::MsgBox(texto, ui::vbOKOnly | ui::vbInformation, kTituloZel);
            dcLoja->setFocus();
            break;
        // Refusals other than the two above are treated as concerning the amounts, so the minimum
        // is selected. A new Recusa value about another control needs its own case, or the user is
        // led to the wrong box.
        default:
            ui::MsgBox(texto, ui::vbOKOnly | ui::vbInformation);
            funcs::FC_Seleciona_Texto(*txtValorMin);
            break;
    }
    return false;
}

void frmConcilCons::localizar() {
    // Read once, so the statement and the list's flags below come from the same view even if the
    // radios change later.
    conciliacao::FiltrosConcil f = filtros();
    inquiry::InquiryStatement q;
    if (!statement(q, f)) return;
    // Parcela sets only buscaParcelas, Transação only correspondencias, PBM both transacoesPBM and
    // correspondencias, and Modalidade none of the three.
    conciliacao::VisaoLista v;
    v.buscaParcelas = f.visao == Visao::Parcela;
    v.transacoesPBM = f.visao == Visao::PBM;
    // A search by modality has one row per modality, not per transaction.
    v.correspondencias = f.visao == Visao::Transacao || f.visao == Visao::PBM;
    const QString conn = inquiry::conexao();
    // The callable captures q and conn by value, so it refers to no local of this method and
    // repeats the same search whenever it is called.
    frmConcilConsGrid::consultar([q, conn] { return q.executar(conn); },
                                 QStringLiteral("Listagem - Conciliação/Movimento de Vendas"), v, this);
}

void frmConcilCons::imprimir() {
    // The counts go along because the caption of a multiple choice names no item in the combo's
    // list, so the text alone could not show that something was chosen.
    if (!funcs::FC_Valida_Administradora(*dcAdmin, admins_.quantos) || !funcs::FC_Valida_Loja(*dcLoja, lojas_.quantos))
        return;
    // -1 means that no report was chosen and skips the printing. Inside this method the name hides
    // the helper escolha() defined above.
    int escolha = -1;
    {
        // The block ends the dialog's life before the report is built.
        frmRelatOpts opcoes(this);
        opcoes.lstRelat()->clear();
        opcoes.lstRelat()->addItems(conciliacao::relatoriosConciliacao());
        ui::showModal(opcoes);
        // Relat belongs to the class and not to this dialog object, so it is read as soon as the
        // dialog closes, before another use can change it.
        escolha = frmRelatOpts::Relat;
    }
    if (escolha != -1) {
        ui::Hourglass ampulheta;
        const conciliacao::FiltrosConcil f = filtros();
        const QString conn = inquiry::conexao();
        conciliacao::RelatorioConcil r;
        // The filters hold codes, so the three texts are passed beside them as the combos show
        // them.
        const conciliacao::Recusa recusa = conciliacao::montarRelatorioConcil(
            f, {dcAdmin->currentText(), dcLoja->currentText(), dcStatus->currentText()}, escolha, conn, r);
        // ampulheta lives until the end of the block, so the pointer is restored explicitly before
        // a refusal is shown or the printing starts.
        ui::restorePointer();
        if (recusa != conciliacao::Recusa::Nenhuma) {
            ui::MsgBox(conciliacao::mensagem(recusa), ui::vbOKOnly | ui::vbInformation);
            funcs::FC_Seleciona_Texto(*txtValorMin);
        } else {
            conciliacao::imprimirRelatorioConcil(r, conn);
        }
    }
    // Written for every request, a cancelled or refused one too.
    sbGravaLogAtividade(globals::gsUsuario, 602017, QString());
}

void frmConcilCons::limpar() {
    // Clearing the administrator and store combos already runs adminMudou() and lojaMudou() when
    // their text changes.
    for (QComboBox* c : {dcAdmin, dcCaptura, dcLoja, dcStatus, dcResposta, dcProduto}) DataCombo::limpar(*c);
    chkFiltroExportacao->setChecked(false);
    // Called directly because setChecked(false) on a box that is already unticked emits no
    // toggled.
    exportacaoMudou();
    // The two radios exclude each other, so this unchecks "Registros Exportados" if it was on, and
    // that radio's handler blanks the exporter's text.
    optNaoExportados->setChecked(true);
    DataCombo::limpar(*dcExportador);
    cboTipoDivergencia->setCurrentIndex(-1);
    for (PeriodWidget* p : {periodo_, pagto_, pagtoAdm_}) p->tick();
    for (QLineEdit* t : {txtNumeroRV, txtExternalID, txtNumeroPDV}) t->clear();
    for (PeriodWidget* p : {periodo_, pagto_, pagtoAdm_, periodoContab_}) p->setDates(Clock::today());
    for (QComboBox* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT}) DataCombo::limpar(*c);
    // Unticking runs the toggled handler, which disables the two amounts and their labels; their
    // text stays until it is cleared below.
    chkValores->setChecked(false);
    for (QCheckBox* c : {chkOrAdmin, chkOrLoja, chkOrTef}) c->setChecked(false);
    for (QLineEdit* t : {txtInfoTrans, txtNsuAdmin, txtNsuTef, txtValorMax, txtValorMin}) t->clear();
    // The multiple choices go with their combos' captions.
    admins_ = lojas_ = {};
    ui::restorePointer();
    // The search may have been cleared from "Detalhada", so the first tab is brought forward
    // again.
    tabCons->setCurrentIndex(0);
}

void frmConcilCons::escolherAdministradoras() {
    escolhaMultipla(*dcAdmin, admins_, true);
}

void frmConcilCons::escolherLojas() {
    escolhaMultipla(*dcLoja, lojas_, false);
}

void frmConcilCons::adminMudou() {
    // The words must match the caption written by escolhaMultipla(), apart from case. While they
    // stand in the text the multiple choice is kept; deleting the last letter, as in "3
    // Administradoras Selecionada", breaks the match and drops it.
    if (dcAdmin->currentText().toUpper().contains(QStringLiteral("ADMINISTRADORAS SELECIONADAS"))) return;
    // A single choice is kept as its code with count 0 and no name, so a list left from an earlier
    // multiple choice cannot reach the filters.
    admins_ = {valorCombo(*dcAdmin), 0, {}};
}

void frmConcilCons::lojaMudou() {
    // Same rule as in adminMudou(), on the store caption: any other text, an empty one included,
    // replaces the multiple choice.
    if (dcLoja->currentText().toUpper().contains(QStringLiteral("LOJAS SELECIONADAS"))) return;
    lojas_ = {valorCombo(*dcLoja), 0, {}};
}

// Works out the state from scratch on each call, so the order of calls does not matter. Box
// unticked: everything below it is off. Box ticked with "Registros Não Exportados": only the
// radios are on. Box ticked with "Registros Exportados": the exporter and the lot ID open as well.
void frmConcilCons::exportacaoMudou() {
    const bool filtro = chkFiltroExportacao->isChecked();
    optNaoExportados->setEnabled(filtro);
    optExportados->setEnabled(filtro);
    const bool exportados = filtro && optExportados->isChecked();
    txtExternalID->setEnabled(exportados);
    // filtros() reads this box even when it is disabled, so an ID left in it would still go out
    // with the filters.
    if (!exportados) txtExternalID->clear();
    dcExportador->setEnabled(exportados);
}

void frmConcilCons::visaoMudou() {
    // Only the enabling changes: a text left in either control stays there and is still read by
    // filtros(). The ids are the positions in the "Visualizar por" row.
    txtParcela->setEnabled(optVisualiza->checkedId() == 1);
    dcModalidade->setEnabled(optVisualiza->checkedId() == 2);
}

void frmConcilCons::valorSaiu(QLineEdit& caixa) {
    // The money box shows a typed amount in the regional form and refuses what is none; left
    // empty, the box asks for a number and holds 0.
    if (!caixa.text().isEmpty()) return;
    ui::MsgBox(QStringLiteral("Você deve digitar um valor numérico!"), ui::vbOKOnly | ui::vbInformation);
    caixa.setText(QStringLiteral("0"));
}

void frmConcilCons::parcelasSaiu() {
    const QString t = txtParcelas->text().trimmed();
    // Blank is accepted and leaves the box as it is. The trimmed copy serves this test only;
    // filtros() takes the text with its spaces.
    if (t.isEmpty() || conciliacao::valorDigitado(t)) return;
    ui::MsgBox(QStringLiteral("Você deve digitar um valor numérico!"), ui::vbOKOnly | ui::vbInformation);
    txtParcelas->clear();
}
