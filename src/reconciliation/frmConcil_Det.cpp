/*
 * Shows one card transaction in a modal, tabbed window. Tables at the top tie each control name to
 * its caption and recordset column; the constructor builds the pages from them and AtualizaDados
 * later fills the same boxes by name. A load reads the transaction row under the user's visibility
 * rule, keeps its store, clears the controls, and then runs the reads that depend on that row. The
 * load also leaves raw codes, statuses and amounts in members, which conciliar passes to the
 * manual-reconciliation dialog. When a dialog or the instalment detail has changed something, the
 * load runs again and mostrar tells the opener to refresh.
 */
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/frmParcDet.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "forms/Controle.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "forms/TabFocus.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "processing/ChaveArqExportado.h"
#include "processing/frmArqExportados_Det.h"
#include "session/funcs.h"

#include <QCheckBox>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using database::Arg;
using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;
using odbc::ColumnFormat;
using odbc::ModelColumn;

// Short names that keep each table row to one box. Of the two, only M changes the path in
// textoDaCaixa: it formats the value as currency, while T takes the field's text.
constexpr FormatoCaixa T = FormatoCaixa::Texto;
constexpr FormatoCaixa M = FormatoCaixa::Moeda;

// ---- boxes filled from the transaction row; those without a column follow rules of their own

const CaixaDetalhe kTransacao[] = {
    {"NSU Administradora:", "txtNSUAdm", nullptr, T, 12},
    {"Chave Alternativa (TID):", "txtChaveAlternativa", "Conc_NSU_Admin_Alt", T, 16},
    {"Data/Hora da Transação:", "txtDataTrans", "Conc_Data_Transacao", T, 19},
    {"Administradora:", "txtNomeAdm", "Adm_Nome_Administradora", T, 16},
    {"Loja:", "txtNomeLoja", "LOJ_NOME_LOJA", T, 16},
    {"Produto:", "txtProduto", nullptr, T, 16},
    {"Info. da Transação:", "txtInfoTrans", nullptr, T, 19},
    {"Nº Parcelas:", "txtNumeroParc", "CSint_Numero_Parcelas", T, 6},
    {"Tipo Plano:", "txtTipoTransacao", nullptr, T, 14},
};
// The last three boxes hold codes in the row, so they have no column here: dadosPrincipais
// translates the two statuses through kStatusTef and looks the response code up in the base.
const CaixaDetalhe kPrincipais[] = {
    {"Cód. Autorização:", "txtCodigoAut", "CSint_Codigo_Autorizacao", T, 12},
    {"Cód. Operação:", "txtCodOper", "CSint_Codigo_Operacao", T, 12},
    {"Data Contabil:", "txtDataContabil", "CSint_Data_Contabil", T, 12},
    {"PDV:", "txtPDV", "CSint_PDV", T, 12},
    {"NSU TEF:", "txtNSUTef", "CSint_NSU_tef", T, 12},
    {"Status Loja:", "txtStatusTef", nullptr, T, 14},
    {"Status Adm.:", "txtStatusAdm", nullptr, T, 14},
    {"Cód. Resposta:", "txtCodResposta", nullptr, T, 24},
};
// The amounts of "Dados da Transação": a row per side, a column per kind.
struct LinhaValores {
    // Caption of the whole row; the five boxes after it carry no label of their own, since the
    // grid's header names them.
    const char* rotulo;
    CaixaDetalhe valor, pago, isento, taxa, receber;
};
// The taxa and receber boxes have no column: complementares writes the fees and AtualizaDados the
// amounts to receive. The first three of each row must keep a column, because dadosPrincipais
// reads them without testing for null.
const LinhaValores kValores[] = {
    {"Tef:", {nullptr, "txtValorTef", "CSint_Valor_Tef", M, 13}, {nullptr, "txtPagoAntecipadoTef", "CONC_PAGO_ANTECIPADO_TEF", M, 13},
     {nullptr, "txtIsentoDeTaxaTef", "CONC_VALOR_ISENTO_TEF", M, 13}, {nullptr, "txtValDescontoTef", nullptr, M, 13},
     {nullptr, "txtValReceberTef", nullptr, M, 13}},
    {"Admin.:", {nullptr, "txtValorAdm", "CSint_Valor_Admin", M, 13}, {nullptr, "txtPagoAntecipadoAdm", "CONC_PAGO_ANTECIPADO_ADMIN", M, 13},
     {nullptr, "txtIsentoDeTaxaAdm", "CONC_VALOR_ISENTO_ADMIN", M, 13}, {nullptr, "txtValDescontoAdm", nullptr, M, 13},
     {nullptr, "txtValReceberAdm", nullptr, M, 13}},
    {"Loja:", {nullptr, "txtValorLoja", "CSint_Valor_Loja", M, 13}, {nullptr, "txtPagoAntecipadoLoja", "CONC_PAGO_ANTECIPADO_LOJA", M, 13},
     {nullptr, "txtIsentoDeTaxaLoja", "CONC_VALOR_ISENTO_LOJA", M, 13}, {nullptr, "txtValDescontoLoja", nullptr, M, 13},
     {nullptr, "txtValReceberLoja", nullptr, M, 13}},
};
// A null Conc_Valor_Cancelado does not stay as the table would format it: dadosPrincipais
// overwrites that box with "TOTAL" afterwards.
const CaixaDetalhe kCancelamento[] = {
    {"Valor Cancelado:", "txtValorCancelado", "Conc_Valor_Cancelado", M, 13},
    {"Valor Ajustado:", "txtValorAjustado", "Conc_Valor_Ajustado", M, 13},
};
const CaixaDetalhe kPedido[] = {
    {"Tipo da Transação:", "txtTpTrans", "desc_tipo_trans", T, 20},
    {"Número do Pedido:", "txtNumeroPedido", "conc_numero_pedido", T, 14},
};
// Neither box is read straight from one column: the batch date may fall back to the transaction's
// date, so dadosPrincipais writes both by name and its table loop does not include this table.
const CaixaDetalhe kDatasVendas[] = {
    {"Data do Lote:", "txtDataLote", nullptr, T, 10},
    {"Data calculada:", "txtDataCalculada", nullptr, T, 10},
};

// ---- boxes filled from the complementary row
const CaixaDetalhe kAdicionaisTransacao[] = {
    {"Tipo de Captura:", "txtTipoCaptura", nullptr, T, 12},
    {"Número do Cupom:", "txtNumCupom", "CDet_Numero_Cupom", T, 12},
    {"Código do Processamento:", "txtCodProc", "CDet_Cod_Processamento", T, 12},
    {"Autenticação:", "txtAutent", "CDet_Autenticacao", T, 12},
    {"Validade do Cartão:", "txtValidadeCartao", nullptr, T, 6},
    {"Tipo de Transação:", "txtTipoTrans", nullptr, T, 16},
    {"Modo de Entrada:", "txtModoEnt", nullptr, T, 14},
    {"Instituição Financeira:", "txtCodIF", nullptr, T, 20},
    {"Número RV:", "txtNumeroRV", "CDet_Numero_RV", T, 12},
    {"Data do RV:", "txtDataRV", "CDet_Data_RV", T, 10},
    {"Data do pag. do RV:", "txtDataPagRV", "CDet_Data_Pag_RV", T, 10},
    {"Número Convênio:", "txtNumeroConv", "CDet_Numero_Convenio", T, 12},
};
// The service fee is deliberately T among M boxes in this table: it goes through the plain text
// path, without currency formatting.
const CaixaDetalhe kValoresComplementares[] = {
    {"Valor Saque:", "txtValSaque", "CDet_Valor_Saque", M, 13},
    {"Valor Nominal:", "txtValNominal", "CDet_Valor_Nominal", M, 13},
    {"Valor Acréscimo:", "txtValAcrescimo", "CDet_Valor_Acrescimo", M, 13},
    {"Taxa de Serviço:", "txtTaxaServ", "CDet_Taxa_Servico", T, 13},
    {"Código da Moeda:", "txtCodMoeda", "CDet_Codigo_Moeda", T, 6},
};
const CaixaDetalhe kEstabelecimento[] = {
    {"Estabelecimento:", "txtEstabel", "CDet_Estabelecimento", T, 14},
    {"Identificação do Terminal:", "txtIdentTerminal", "CDet_Ident_Terminal", T, 14},
    {"NSU do Terminal:", "txtNSUTerm", "CDet_NSU_Terminal", T, 14},
    {"Código TEF:", "txtCodEstabel", "CDet_Cod_Estabelecimento", T, 14},
    {"Código Administradora:", "txtMaquineta", "CDet_Maquineta", T, 14},
    {"Data no Terminal:", "txtDtTerminal", "CDet_Data_Terminal", T, 19},
};
const CaixaDetalhe kDadosAdicionais[] = {
    {"Data do Estorno:", "txtDataEstorno", "Conc_Data_Estorno", T, 10},
    {"Operador do PDV:", "txtOperPDV", "CDet_Operador_PDV", T, 16},
    {"Operador de Elim. de Pend.:", "txtOperElimPend", "CDet_Operador_Elim_Pend", T, 16},
    {"Data/Hora Elim. Pendencia:", "txtDtElimPend", "CDet_Data_Elim_Pend", T, 19},
    {"NSU Cancelamento:", "txtNSUCancel", "CDet_NSU_Canc", T, 16},
    {"Tempo de Resposta:", "txtTempoResp", "CDet_TEmpo_Resp", T, 8},
    {"Número de Sondas:", "txtNumSondas", "CDet_Numero_Sondas", T, 8},
};

// ---- reconciliation per dimension: status, origin and file
struct Dimensao {
    // Null for the internal origins, where the constructor puts empty cells in place of the
    // caption and the status box.
    const char* rotulo;
    const char* status;      // the status box
    // Feeds two things: the description shown in the status box, and the raw code kept in
    // statusLidos_ for the manual dialog.
    const char* colStatus;   // its column in the transaction row
    // Null when the dimension has no input file; the constructor then adds neither the check box
    // nor the file box.
    const char* chk;         // the origin check box
    const char* chkLegenda;
    const char* arquivo;     // the input file's box
    // A null value in this column means no file of that origin: the check box stays clear and the
    // file box empty.
    const char* colOrigem;   // the id of the processed file
};
// The order is part of the contract: statusConciliacao takes entries 0 to 3 by index as MV, MF, MB
// and EF. Moving a row would hand the manual dialog one dimension's status under another's code.
const Dimensao kDimensoes[] = {
    {"Movimento de Vendas:", "txtConcMV", "CSint_Conc_Admin_Mov_vendas", "chkOrMV", "Do arquivo:", "txtArqMV", "CSint_AProc_Origem_Vendas"},
    {"Movimento Financeiro:", "txtConcMF", "CSint_Conc_Admin_Mov_Financ", "chkOrMF", "Do arquivo:", "txtArqMF", "CSint_AProc_Origem_Financ"},
    {"Movimento do Banco:", "txtConcMB", "CSint_Conc_Admin_Mov_Banco", "chkOrMB", "Do arquivo:", "txtArqMB", "CSint_AProc_Origem_Banco"},
    {"Evento Futuro:", "txtConcEF", "CSint_Conc_Admin_Evt_Fut", "chkOrEF", "Do arquivo:", "txtArqEF", "CSint_AProc_Origem_Evt_Fut"},
};
// Has a status but no origin, so it is kept out of kDimensoes: origens runs over that whole table
// and needs a check box, a file box and an origin column in each entry.
const Dimensao kLojaTef = {"Loja x TEF:", "txtConcLxT", "CSint_Conc_Loja_Tef", nullptr, nullptr, nullptr, nullptr};
// The reverse of kLojaTef: an origin without a status. These entries go to origens only, which
// picks them by index, 0 for the store and 1 for the TEF.
const Dimensao kOrigensInternas[] = {
    {nullptr, nullptr, nullptr, "chkOrLoja", "Arquivo Loja:", "txtArqLoja", "CSint_AProc_Origem_Loja"},
    {nullptr, nullptr, nullptr, "chkOrTef", "Arquivo Tef:", "txtArqTef", "CSint_AProc_Origem_Tef"},
};
// Each row is control name, caption and column. The box is ticked only when the column's text is
// exactly "X"; another value or none leaves it clear.
const char* const kDivergencias[][3] = {
    {"chkDVTx", "Divergência na Taxa", "CSint_Status_DV_Taxa"},
    {"chkDVVa", "Divergência no Valor", "Csint_Status_DV_Valor"},
    {"chkDVVe", "Divergência no Vencimento", "Csint_Status_DV_Pag"},
};

// ---- manual-reconciliation notes per dimension
struct Nota {
    const char* tipo;   // TCon_Tipo_Conciliacao, compared exactly
    const char* titulo;
    const char* desc;
    const char* just;
    const char* usu;
};
// The constructor takes entries 1 to 4 by index for the additional page, so the order must hold.
// Entry 0 is used only for filling: its boxes are built from notasMV, which repeats the same three
// control names.
const Nota kNotas[] = {
    {"MV", "Movimento de Vendas", "txtDescMV", "txtJustMV", "txtUsuMV"},
    {"MF", "Movimento Financeiro", "txtDescMF", "txtJustMF", "txtUsuMF"},
    {"MB", "Movimento do Banco", "txtDescMB", "txtJustMB", "txtUsuMB"},
    {"EF", "Evento Futuro", "txtDescEF", "txtJustEF", "txtUsuEF"},
    {"LT", "Loja x Tef", "txtDescLT", "txtJustLT", "txtUsuLT"},
};

// ---- code tables
struct Codigo {
    // Compared as text with its case and its leading zeros: "010" is found where "10" is not.
    const char* codigo;
    const char* texto;
};
// Case matters here: "D" gives "Desfeita" and "d" gives "Desfeita CTF", so a code must not be
// folded to upper case before the lookup.
const Codigo kStatusTef[] = {
    {"A", "Andamento"}, {"R", "Rejeitada"}, {"C", "Aprovada"}, {"D", "Desfeita"}, {"d", "Desfeita CTF"},
    {"P", "Pendente"}, {"X", "Cancelada"}, {"E", "Estornada"}, {"Z", "Cancelada Adm"}, {"N", "Negada Adm"},
    {"W", "Negada"},
};
// A code outside this table leaves the type box empty, whereas an unknown entry mode from the next
// table is shown as its raw code.
const Codigo kTiposTransacao[] = {{"01", "Ajuste"}, {"02", "Aluguel de POS"}, {"03", "Capturado"}, {"04", "Liquidação (venda)"}};
const Codigo kModosEntrada[] = {{"010", "Digitado"}, {"020", "Magnética"}, {"030", "Leitura Barras"}};

// Linear search that returns a pointer to the table's own static text, or nullptr when the code is
// absent. Each caller chooses its fallback: "Indefinido", the raw code, or an empty box.
const char* procurar(std::span<const Codigo> tabela, const QString& codigo) {
    for (const Codigo& c : tabela)
        if (codigo == QLatin1String(c.codigo)) return c.texto;
    return nullptr;
}

// A TEF or administrator status: blanks give nothing, a letter outside the table "Indefinido".
QString statusTef(const QString& valor) {
    // Padding is removed before the lookup, so "C " still gives "Aprovada"; a value of blanks
    // alone ends as an empty text and not as "Indefinido".
    const QString c = valor.trimmed();
    if (c.isEmpty()) return QString();
    const char* t = procurar(kStatusTef, c);
    return t ? QString::fromUtf8(t) : QStringLiteral("Indefinido");
}

QString campo(const odbc::Recordset& rs, const char* nome) { return conciliacao::textoCampo(rs, nome); }
// Needs a column: callers either skip entries whose campo is null or pass entries that are known
// to have one.
QString textoDaCaixa(const CaixaDetalhe& c, const odbc::Recordset& rs) {
    return c.formato == M ? inquiry::textoMoeda(rs.value(QString::fromLatin1(c.campo))) : campo(rs, c.campo);
}
bool nulo(const odbc::Recordset& rs, const char* campo) { return rs.isNull(QString::fromLatin1(campo)); }
// A value that is null or cannot be read as an amount becomes the default Amount, so the sums that
// use it need no test; whoever must tell null from an amount asks nulo first.
Amount valor(const odbc::Recordset& rs, const char* campo) {
    return Amount::fromVariant(rs.value(QString::fromLatin1(campo))).value_or(Amount());
}

}  // namespace

// Builds every page from the tables above, then wires the controls. The transaction itself is read
// later, by carregar, so the boxes start without content.
frmConcil_Det::frmConcil_Det(const conciliacao::ChaveTransacao& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmConcil_Det"), QStringLiteral("Detalhes - Conciliação"), parent), chave_(chave) {
    using namespace forms::layout;
    using conciliacao::colunasPropostas;
    using namespace inquiry;
    dgSaida = lista("dgSaida", {coluna("ARQS_Nome_Exportacao", "Arquivo Exportação"), coluna("AExp_Sequencial", "Seq"),
                                ModelColumn(QStringLiteral("AExp_Data_Exportacao"), QStringLiteral("Data Export.")),
                                coluna("Int_Numero_Lote_Ext", "ID Lote Externo"), coluna("AExp_Nome_Arquivo", "Nome do Arquivo")});
    dgProposta = lista("dgProposta", colunasPropostas());
    dgModalidade = lista("dgModalidade", {coluna("Mod_Descricao", "Modalidade"), colunaMoeda("CMod_Valor_Loja", "Valor")});
    dgParc = lista("dgParc", {coluna("CParc_Numero_Parcela", "Nº da Parcela"), colunaData("CParc_Data_Contabil", "Data Contábil"),
                              colunaMoeda("CParc_Valor_Parcela", "Valor Bruto"), colunaMoeda("valor_liquido", "Valor Líquido"),
                              coluna("Conc_Admin_Mov_Financ", "MF"), coluna("Conc_Admin_Mov_Banco", "MB")});

    // The empty first header stands above the row captions, so the five names after it line up
    // with the five boxes of each LinhaValores. A column added to one must be added to the other.
    Grid valores {QString(), "Valor", "Pago na Loja", "Isento", "Taxa Adm.", "A Receber"};
    for (const LinhaValores& l : kValores)
        valores.add(br).add(QString::fromUtf8(l.rotulo)).add(caixa(l.valor)).add(caixa(l.pago)).add(caixa(l.isento))
            .add(caixa(l.taxa)).add(caixa(l.receber));

    // The reconciliation of each dimension on one line: status, origin, file.
    Grid conciliacoes {};
    // Adds one line of up to four cells: caption, status box, check box and file box. A dimension
    // without an origin stops after two, and the line break starts the next one in the first
    // column again.
    auto linha = [&](const Dimensao& d) {
        conciliacoes.add(QString::fromUtf8(d.rotulo)).add(caixa(CaixaDetalhe{nullptr, d.status, nullptr, T, 18}));
        if (d.chk)
            conciliacoes.add(Check(QString::fromLatin1(d.chk), QString::fromUtf8(d.chkLegenda)))
                .add(caixa(CaixaDetalhe{nullptr, d.arquivo, nullptr, T, 26}));
        conciliacoes.add(br);
    };
    for (const Dimensao& d : kDimensoes) linha(d);
    // Spans the four cells a full line takes, so the heading crosses the whole grid.
    conciliacoes.add(Span(4, Label(QStringLiteral("lblInterna"), QStringLiteral("Conciliação Interna")))).add(br);
    linha(kLojaTef);
    // Two empty cells replace the caption and the status, which keeps these check boxes and file
    // boxes under those of the dimensions above.
    for (const Dimensao& d : kOrigensInternas)
        conciliacoes.add(QString()).add(QString()).add(Check(QString::fromLatin1(d.chk), QString::fromUtf8(d.chkLegenda)))
            .add(caixa(CaixaDetalhe{nullptr, d.arquivo, nullptr, T, 26})).add(br);
    Column divergencias {};
    for (const auto& d : kDivergencias) divergencias.add(Check(QString::fromLatin1(d[0]), QString::fromUtf8(d[1])));
    divergencias.add(formulario(kDatasVendas)).add(st);

    // Builds the three boxes of one dimension under the names listed in kNotas, the same names
    // notas() later writes to.
    auto notas = [](const Nota& n) {
        const CaixaDetalhe caixas[] = {{"Descrição:", n.desc, nullptr, T, 30}, {"Justificativa:", n.just, nullptr, T, 30},
                                       {"Usuário:", n.usu, nullptr, T, 14}};
        return formulario(caixas);
    };
    // The sales dimension has two boxes more than the others, batch date and capture type, so it
    // does not use the lambda. Its first three names must stay equal to those of kNotas[0], or its
    // notes would have no box to go to.
    const CaixaDetalhe notasMV[] = {{"Descrição:", "txtDescMV", nullptr, T, 30}, {"Justificativa:", "txtJustMV", nullptr, T, 30},
                                    {"Usuário:", "txtUsuMV", nullptr, T, 14}, {"Data do Lote:", "txtDtLoteMV", nullptr, T, 10},
                                    {"Tipo de Captura:", "txtCapturaMV", nullptr, T, 6}};

    // The order of the tabs is used as numbers further down: the focus rules refer to pages 0 to
    // 5. A tab inserted before "Parcelas" requires those indexes to change. This statement also
    // creates the named controls and binds cmdConciliar and Parcelas, so the code that uses them
    // has to come after it.
    Column {
        Grow(Tabs(QStringLiteral("Parcelas"), {
            Tab{"Resumo", Column {
                Group("Dados da Transação", Column { grade(kTransacao, 3), Row { valores, st } }),
                Group("Dados Principais", grade(kPrincipais, 3)),
                st,
            }},
            Tab{"Detalhes", Column {
                Row { Group("Cancelamento", formulario(kCancelamento)), Group("Valores", grade(kValoresComplementares, 2)) },
                Group("Dados Adicionais da Transação", grade(kAdicionaisTransacao, 3)),
                Group("Modalidades de Pagamento", Column { "Modalidades de Pgto.:", Grow(dgModalidade) }),
            }},
            Tab{"Detalhes Adicionais", Column {
                Row { Group("Pedido", formulario(kPedido)), Group("Dados do Estabelecimento/Terminal", grade(kEstabelecimento, 2)) },
                Group("Dados Adicionais", grade(kDadosAdicionais, 3)),
                Group("Dados Exportação", Column { Grow(dgSaida) }),
            }},
            Tab{"Conciliação", Column {
                Group("Conciliações da Administradora", Row { conciliacoes, divergencias }),
                Group("Movimento de Vendas", grade(notasMV, 2)),
                st,
            }},
            Tab{"Conciliação Adicional", Column {
                Row { Group("Movimento Financeiro", notas(kNotas[1])), Group("Movimento do Banco", notas(kNotas[2])) },
                Row { Group("Evento Futuro", notas(kNotas[3])), Group("Loja x Tef", notas(kNotas[4])) },
                st,
            }},
            Tab{"Parcelas", Column { Grow(dgParc), Row { st, Group(QString(), Row { Button("cmdSelParcela", "Selecionar").bind(cmdSelParcela)
                .onClicked([this] { FormHelper::operacao([this] { abrirParcela(); }); }) }) } }},
            Tab{"Proposta", Column { Group("Propostas", Column { Grow(dgProposta) }) }},
        }, &Parcelas)),
        Row { Button("cmdConciliar", "&Manual").bind(cmdConciliar)
                  .onClicked([this] { FormHelper::operacao([this] { conciliar(); }); }),
              Button("cmdAjuda", "&Ajuda").enabled(false), st,
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);
    forms::posicionar(*this, 405);

    // Without the manual-reconciliation dialog (a test's none), nothing to open.
    cmdConciliar->setEnabled(conciliacao::temDialogoManual());
    // Choosing a row in the grid runs the same method as the "Selecionar" button under it.
    connect(dgParc, &ResultGrid::selectRequested, this, [this] { FormHelper::operacao([this] { abrirParcela(); }); });
    connect(dgSaida, &ResultGrid::selectRequested, this, [this] { FormHelper::operacao([this] { exportado(); }); });

    // A control that takes the focus brings its page to the front.
    const std::pair<const char*, int> paginas[] = {{"txtNSUAdm", 0}, {"txtTipoCaptura", 1}, {"txtEstabel", 2},
                                                   {"txtConcMV", 3}, {"txtJustMF", 4}};
    // The controls are found by object name, so a box renamed in the tables must be renamed in
    // this list as well.
    for (const auto& [nome, pagina] : paginas)
        forms::paginaAoFocar(forms::controle<QWidget>(*this, QString::fromLatin1(nome)), *Parcelas, pagina);
    // The instalment page has no text box to stand for it, so its grid does; 5 is the position of
    // that tab.
    forms::paginaAoFocar(*dgParc->grid(), *Parcelas, 5);
}

// Returns true when the opener should read its own data again. The flag is read after the modal
// call has returned and while the window object still exists.
bool frmConcil_Det::mostrar(const conciliacao::ChaveTransacao& chave, QWidget* parent) {
    frmConcil_Det detalhe(chave, parent);
    FormHelper::mostrarModal(detalhe);
    return detalhe.recarregarAbridor_;
}

void frmConcil_Det::carregar() {
    // Each opening starts on "Resumo", whichever page was in front before.
    Parcelas->setCurrentIndex(0);
    // A transaction that cannot be read is never shown: no action may start on it.
    try {
        // AtualizaDados returns false when it succeeds and reports failure by exception, so the
        // true value comes from the handlers below.
        erroCarga_ = AtualizaDados();
    } catch (const AppError& e) {
        // A transaction that was not found gets only the general message below; other errors first
        // show their own box, so the user also learns the cause.
        if (e.number != errnum::kNoCurrentRecord) sbErroOperacao(e);
        erroCarga_ = true;
    } catch (const std::exception& e) {
        sbErroOperacao(ErrorBoxes::comoAppError(e));
        erroCarga_ = true;
    }
    // The message comes before the closing, so the user sees why the window did not open.
    if (erroCarga_) {
        ui::MsgBox(QStringLiteral("Ocorreu um erro na abertura do Registro!"), ui::vbOKOnly | ui::vbCritical);
        base().fechar();
    }
}

// Finds the box by the object name the layout gave it; the tables and the literals in this file
// depend on those names agreeing.
void frmConcil_Det::escreverTexto(const char* nome, const QString& t) { conciliacao::escrever(*caixa(nome), t); }

void frmConcil_Det::limpar() {
    // Tooltips are cleared with the texts, so none from an earlier load stays on an emptied box.
    for (QLineEdit* c : controles<QLineEdit>()) {
        c->clear();
        c->setToolTip(QString());
    }
    // Needed for the origin boxes: origens only ever ticks them, so one ticked by an earlier load
    // would otherwise stay ticked.
    for (QCheckBox* c : controles<QCheckBox>()) c->setChecked(false);
    // dgSaida and dgModalidade are filled only under conditions, so they must be emptied first.
    // dgParc is not in the list because AtualizaDados replaces its rows at the end of each load.
    for (ResultGrid* g : {dgSaida, dgProposta, dgModalidade}) g->setRecordset(odbc::Recordset());
}

// Reads everything again and returns false; any failure leaves as an exception. The order matters:
// the row gives the store the later reads go under, and dadosPrincipais and complementares supply
// the amounts of the final calculation.
bool frmConcil_Det::AtualizaDados() {
    // A key without a valid NSU is treated as a transaction not found, before anything is sent to
    // the base.
    if (!chave_.nsuValido())
        throw AppError(errnum::kNoCurrentRecord, QStringLiteral("frmConcil_Det"), QStringLiteral("Transação não encontrada."));
    // The transaction only when the user sees its administrator and store; what the other reads
    // of the key bring is that transaction's, so they go under its store as this read found it.
    regra_ = visibilidade::Regra::atual().lidaUmaVez();
    const odbc::Recordset rs =
        database::onData(database::Envio::visiveis(regra_, chave_.chamada(QStringLiteral("CNC_CONS_CSINT_DET"), 8, true)));
    // Tested before loja_ and the boxes are touched: a reload that finds no row leaves on screen
    // what was there.
    if (!rs.isOpen() || rs.isEmpty())
        throw AppError(errnum::kNoCurrentRecord, QStringLiteral("frmConcil_Det"), QStringLiteral("Transação não encontrada."));
    // Must be set before the reads below that go through daVenda, since they are made under this
    // store.
    loja_ = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
    // Every control is written from the fresh row: nothing of an earlier load stays.
    limpar();
    dadosPrincipais(rs);
    notas();
    const Amount taxa = complementares();
    // The amount to receive is value less prepaid less fee: 100.00 with 20.00 prepaid and a fee of
    // 3.00 gives 77.00. The first two come from dadosPrincipais, which therefore has to run
    // earlier in the same load.
    escreverTexto("txtValReceberAdm", (valorAdmin_ - pagoAntecipadoAdmin_ - taxa).format(AmountStyle::Currency));
    // Only the administrator's side is calculated; the TEF and store rows show the default amount.
    escreverTexto("txtValReceberTef", Amount().format(AmountStyle::Currency));
    escreverTexto("txtValReceberLoja", Amount().format(AmountStyle::Currency));
    // Kept in a member as well as in the grid, because abrirParcela checks its position before it
    // opens an instalment.
    rsParc = database::onData(daVenda(chave_.chamada(QStringLiteral("CNC_CONS_CPARC_GRID"), 9, true)));
    dgParc->setRecordset(rsParc);
    return false;
}

// Fills what depends on the transaction row: first the boxes with a column, then those with rules
// of their own. Along the way it stores the raw values that AtualizaDados and conciliar need
// later.
void frmConcil_Det::dadosPrincipais(const odbc::Recordset& rs) {
    // Spans let tables of different lengths share one loop. Entries without a column are skipped
    // here and written further down.
    for (auto tabela : {std::span<const CaixaDetalhe>(kTransacao), std::span<const CaixaDetalhe>(kPrincipais),
                        std::span<const CaixaDetalhe>(kCancelamento), std::span<const CaixaDetalhe>(kPedido)})
        for (const CaixaDetalhe& c : tabela)
            if (c.campo) escreverTexto(c.nome, textoDaCaixa(c, rs));
    for (const LinhaValores& l : kValores)
        for (const CaixaDetalhe& c : {l.valor, l.pago, l.isento})
            escreverTexto(c.nome, textoDaCaixa(c, rs));

    // A negative NSU is an internal id: the transaction has no administrator NSU to show.
    const QVariant nsu = rs.value(QStringLiteral("conc_nsu_admin"));
    // Zero and above are shown; -15, like a null, leaves the box empty as limpar left it.
    if (!nsu.isNull() && nsu.toLongLong() >= 0) escreverTexto("txtNSUAdm", nsu.toString());

    // Card data are masked; other products' information only when it looks like card data.
    if (!nulo(rs, "CSint_Info_Transacao")) {
        const QString info = campo(rs, "CSint_Info_Transacao");
        const QString produto = campo(rs, "prod_codigo").trimmed();
        // A blank product or one of the three codes is masked whatever the text looks like. For
        // another product the form decides: 16 characters, or a text containing "=", is masked,
        // while 12 digits are shown as they are.
        const bool cartao = produto.isEmpty() || produto == QLatin1String("CC") || produto == QLatin1String("CE") ||
                            produto == QLatin1String("TF") || info.size() == 16 || info.size() == 19 ||
                            info.contains(QLatin1Char('=')) || info.contains(QLatin1Char('D'));
        escreverTexto("txtInfoTrans", cartao ? funcs::FC_Mascara_Cartao(info, 6, 4) : info);
    }
    // Kept as amounts because the box texts are already formatted and AtualizaDados still has to
    // subtract the fee, which is not read yet.
    valorAdmin_ = valor(rs, "CSint_Valor_Admin");
    pagoAntecipadoAdmin_ = valor(rs, "CONC_PAGO_ANTECIPADO_ADMIN");
    // The dialog needs the code itself; the box below prefers the description.
    tipoCaptura_ = campo(rs, "CSint_Tipo_Captura");

    if (!nulo(rs, "CSint_Tipo_Captura")) {
        const QString descricao = campo(rs, "TC_Descricao");
        escreverTexto("txtTipoCaptura", descricao.isEmpty() ? campo(rs, "CSint_Tipo_Captura") : descricao);
    }
    for (const auto& d : kDivergencias)
        forms::controle<QCheckBox>(*this, QString::fromLatin1(d[0])).setChecked(campo(rs, d[2]) == QLatin1String("X"));
    escreverTexto("txtDataCalculada", conciliacao::diaCampo(rs, "CSint_Data_Prev_Pag"));
    // A sale without a batch date shows the day of the transaction instead.
    escreverTexto("txtDataLote", conciliacao::diaCampo(rs, nulo(rs, "CONC_DATA_LOTE") ? "Conc_Data_Transacao" : "CONC_DATA_LOTE"));
    // Has to come after the table loop, which has already written this box from the null value.
    if (nulo(rs, "Conc_Valor_Cancelado")) escreverTexto("txtValorCancelado", QStringLiteral("TOTAL"));
    // Without a valid value the dialog has no limit, never the one of the transaction shown before.
    valorValido_ = valor(rs, "Valor_Valido");

    // The raw plan code goes to the manual dialog, while the box shows its description or, if the
    // table has no such plan, the code.
    tipoPlano_ = campo(rs, "CSint_Tipo_Plano");
    if (!nulo(rs, "CSint_Tipo_Plano")) {
        const odbc::Recordset tp = database::onData(database::Envio::semLoja(
            database::callText(QStringLiteral("CNC_CONS_TIPO_PLANO"), {Arg::text(tipoPlano_)})));
        escreverTexto("txtTipoTransacao", tp.isEmpty() ? tipoPlano_ : tp.text(QStringLiteral("TP_DESCRICAO")));
    }
    // Any value in the flag, whatever it is, causes the read; with a null flag the grid stays
    // empty from limpar and no call is made.
    if (!nulo(rs, "CSint_Flag_Exportado"))
        dgSaida->setRecordset(database::onData(daVenda(chave_.chamada(QStringLiteral("CNC_CONS_ARQUIVOS_EXP"), 8, true))));
    dgProposta->setRecordset(database::onData(daTransacao(chave_.propostas(conexao()))));

    statusConciliacao(rs);
    if (!nulo(rs, "CSint_Codigo_Resposta")) {
        const QString codigo = campo(rs, "CSint_Codigo_Resposta");
        const odbc::Recordset cr =
            database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_CR"), {Arg::text(codigo)})));
        // A code 05 that the table describes as X is shown as "(05) X"; one the table does not
        // know is shown alone, without parentheses.
        escreverTexto("txtCodResposta", cr.isEmpty() ? codigo
                                                     : QStringLiteral("(") + cr.text(QStringLiteral("CR_Codigo")).trimmed() +
                                                           QStringLiteral(") ") + cr.text(QStringLiteral("CR_Descricao")));
    }
    origens(rs);
    if (!nulo(rs, "prod_codigo")) {
        const odbc::Recordset p = database::onData(database::Envio::semLoja(
            database::callText(QStringLiteral("CNC_CONS_PROD"), {Arg::text(campo(rs, "prod_codigo")), Arg::null()})));
        // Unlike the plan and the response code, a product that is not found leaves its box empty
        // and does not show its code.
        if (!p.isEmpty()) escreverTexto("txtProduto", p.text(QStringLiteral("prod_nome_produto")));
    }
    escreverTexto("txtStatusTef", statusTef(campo(rs, "CSint_Status_Tef")));
    escreverTexto("txtStatusAdm", statusTef(campo(rs, "CSint_Status_Adm")));
}

// Writes the status descriptions and rebuilds statusLidos_, so after each reload the dialog
// compares against what is now on screen.
void frmConcil_Det::statusConciliacao(const odbc::Recordset& rs) {
    // The status table is read once and looked up for every dimension.
    const QHash<QString, QString> descricoes = conciliacao::tabelaStatus();
    auto mostrarStatus = [&](const Dimensao& d) {
        // A null status leaves its box empty.
        if (!nulo(rs, d.colStatus)) escreverTexto(d.status, conciliacao::descricaoStatus(descricoes, campo(rs, d.colStatus)));
    };
    for (const Dimensao& d : kDimensoes) mostrarStatus(d);
    mostrarStatus(kLojaTef);
    // What the manual reconciliation compares with the base at the moment of its write.
    statusLidos_.clear();
    // Pairs each two-letter code with its dimension by position in kDimensoes; the codes are the
    // ones kNotas uses.
    const std::pair<const char*, const Dimensao*> lidas[] = {{"MV", &kDimensoes[0]}, {"MF", &kDimensoes[1]},
                                                             {"MB", &kDimensoes[2]}, {"EF", &kDimensoes[3]},
                                                             {"LT", &kLojaTef}};
    // Stores the column's text and not the description shown, for all five dimensions, even those
    // whose status is null and whose box is empty.
    for (const auto& [codigo, d] : lidas) statusLidos_.insert(QString::fromLatin1(codigo), campo(rs, d->colStatus));
}

// An origin counts as present when the row holds the id of its processed file; the file's name is
// then looked up by that id.
void frmConcil_Det::origens(const odbc::Recordset& rs) {
    auto origem = [&](const Dimensao& d) {
        const QVariant id = rs.value(QString::fromLatin1(d.colOrigem));
        if (id.isNull()) return;
        forms::controle<QCheckBox>(*this, QString::fromLatin1(d.chk)).setChecked(true);
        escreverTexto(d.arquivo, conciliacao::nomeArquivoProcessado(id.toLongLong()));
    };
    for (const Dimensao& d : kDimensoes) origem(d);
    origem(kOrigensInternas[1]);   // the TEF's file, then the store's
    origem(kOrigensInternas[0]);
}

// Spreads the reconciliation rows over the boxes by type. A type outside kNotas is ignored, and if
// a type comes twice the later row overwrites the earlier one.
void frmConcil_Det::notas() {
    odbc::Recordset rs = database::onData(daVenda(chave_.chamada(QStringLiteral("CNC_CONS_CONCILIACOES"), 11, true)));
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString tipo = rs.text(QStringLiteral("TCon_Tipo_Conciliacao"));
        for (const Nota& n : kNotas) {
            if (tipo != QLatin1String(n.tipo)) continue;
            // A reconciliation without a justification (or user, or description) shows it empty.
            escreverTexto(n.desc, campo(rs, "CMan_Descricao"));
            escreverTexto(n.just, campo(rs, "just_desc"));
            escreverTexto(n.usu, campo(rs, "Usuario_Altr"));
            // Only the sales dimension has boxes for these two fields.
            if (tipo == QLatin1String("MV")) {
                escreverTexto("txtDtLoteMV", conciliacao::diaCampo(rs, "CMan_Data_Lote"));
                escreverTexto("txtCapturaMV", campo(rs, "CMan_Tipo_Captura"));
            }
        }
    }
}

// Fills the boxes of the complementary row and returns the administrator's fee, which
// AtualizaDados takes off the amount to receive. Without such a row it returns the default Amount
// at once, and its boxes and the modality grid stay as limpar left them.
Amount frmConcil_Det::complementares() {
    const odbc::Recordset rs = database::onData(daVenda(chave_.chamada(QStringLiteral("CNC_CONS_CDET"), 3, false)));
    if (rs.isEmpty()) return Amount();
    for (auto tabela : {std::span<const CaixaDetalhe>(kAdicionaisTransacao), std::span<const CaixaDetalhe>(kValoresComplementares),
                        std::span<const CaixaDetalhe>(kEstabelecimento), std::span<const CaixaDetalhe>(kDadosAdicionais)})
        for (const CaixaDetalhe& c : tabela)
            if (c.campo) escreverTexto(c.nome, textoDaCaixa(c, rs));
    const Amount taxa = valor(rs, "CDet_Valor_Desconto");
    escreverTexto("txtValDescontoAdm", inquiry::textoMoeda(rs.value(QStringLiteral("CDet_Valor_Desconto"))));
    escreverTexto("txtValDescontoLoja", Amount().format(AmountStyle::Currency));
    escreverTexto("txtValDescontoTef", Amount().format(AmountStyle::Currency));

    // The card's validity is stored year first: 2712 is December 2027.
    if (!nulo(rs, "CDet_Validade_Cartao")) {
        const QString v = campo(rs, "CDet_Validade_Cartao");
        // Swaps the two pairs of digits: for 2712, the part from position 2 gives "12" and the
        // part from 0 gives "27", shown as "12/27".
        escreverTexto("txtValidadeCartao", v.mid(2, 2) + QLatin1Char('/') + v.mid(0, 2));
    }
    // With no match nothing is written, so the box keeps the empty text from limpar.
    if (const char* t = procurar(kTiposTransacao, campo(rs, "CDet_Tipo_Trans"))) escreverTexto("txtTipoTrans", QString::fromUtf8(t));
    if (!nulo(rs, "CDet_Modo_Entrada")) {
        const QString modo = campo(rs, "CDet_Modo_Entrada");
        const char* t = procurar(kModosEntrada, modo);
        escreverTexto("txtModoEnt", t ? QString::fromUtf8(t) : modo);
    }
    modalidades(rs);
    const QString instituicao = campo(rs, "InstF_Codigo_Inst_Financ");
    if (!instituicao.isEmpty()) {
        // A code from which no whole number can be taken is asked for as 0; if the answer has no
        // row, the box shows the code as it was read.
        const odbc::Recordset f = database::onData(database::Envio::semLoja(
            database::callText(QStringLiteral("CNC_CONS_IF"), {Arg::number(fmt::leadingWhole<qint64>(instituicao).value_or(0))})));
        escreverTexto("txtCodIF", f.isEmpty() ? instituicao : f.text(QStringLiteral("IF_Nome")));
    }
    return taxa;
}

// Fills the grid from one of two sources: the sale's list of modalities when the complementary row
// names none, or a single row built here when it names one.
void frmConcil_Det::modalidades(const odbc::Recordset& rs) {
    const QString codigo = campo(rs, "CDet_Modalidade_Pagto");
    if (codigo.trimmed().isEmpty()) {
        dgModalidade->setRecordset(database::onData(daVenda(chave_.chamada(QStringLiteral("CNC_CONSULTA_MODALIDADES"), 14, false))));
        return;
    }
    // The one modality the sale names, for the store's whole value.
    const odbc::Recordset m = database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_MOD"), {Arg::text(codigo)})));
    // The column names must be those the dgModalidade grid was built with, so that it shows this
    // row just as it shows the rows of the query.
    odbc::Recordset linha({{QStringLiteral("Mod_Descricao"), odbc::adVarWChar, 30},
                           {QStringLiteral("CMod_Valor_Loja"), odbc::adCurrency, 0}});
    // A store value that is not a valid amount goes in as null, not as zero, so the grid does not
    // present it as a real amount.
    const QVariant valorLoja = Amount::fromVariant(rs.value(QStringLiteral("CSint_Valor_Loja"))).has_value()
                                   ? rs.value(QStringLiteral("CSint_Valor_Loja"))
                                   : QVariant();
    // A modality missing from the table is listed under its code.
    linha.addRow({m.isEmpty() ? codigo : m.text(QStringLiteral("Mod_Descricao")), valorLoja});
    // Places the recordset on its only row before the grid receives it.
    linha.moveFirst();
    dgModalidade->setRecordset(linha);
}

// Gathers what the last load left in the members into one request for the manual dialog, then
// reloads if something was reconciled. Without access to manual reconciliation it ends before
// building anything.
void frmConcil_Det::conciliar() {
    if (!conciliacao::acessoConciliacaoManual()) return;
    // The sale's date and capture-type code are the dialog's batch defaults; the batch key
    // (gsLoteData, gsLoteTipoCaptura) stays as the batch that was chosen left it.
    conciliacao::PedidoManual pedido;
    pedido.modo = QStringLiteral("U");
    pedido.chave = chave_;
    pedido.tipoPlano = tipoPlano_;
    pedido.valorAdminTrans = valorValido_;
    // The request is for the sale as a whole, hence no instalment and number 0.
    pedido.parcela = false;
    pedido.numParcela = 0;
    pedido.dataLote = chave_.data;
    pedido.tipoCaptura = tipoCaptura_;
    // A sale the administrator has not valued compares as 0.
    pedido.concValorAdmin = caixa("txtValorAdm")->text().isEmpty() ? 0 : valorAdmin_.toDouble();
    pedido.statusLidos = statusLidos_;
    // Only ever sets the flag: a cancelled dialog must not erase a reload still pending from an
    // earlier attempt that failed.
    if (conciliacao::mostrarDialogoManual(pedido, this)) bReload = true;
    recarregarSeConciliado();
}

void frmConcil_Det::recarregarSeConciliado() {
    if (!bReload) return;
    // What the reconciliation changed is shown wherever the detail was opened from, also when
    // the reload below fails.
    recarregarAbridor_ = true;
    // If this throws, bReload stays true, because it is cleared only on the next line; the next
    // call to conciliar that reaches the end then tries the reload again, even if its dialog was
    // cancelled.
    AtualizaDados();
    bReload = false;
}

// Opens the instalment on which rsParc stands; with no rows, or a position before the first or
// after the last, it does nothing.
void frmConcil_Det::abrirParcela() {
    if (!rsParc.isOpen() || rsParc.isEmpty() || rsParc.isBOF() || rsParc.isEOF()) return;
    {
        // The detail receives this window itself, so the inner block ends its life before
        // AtualizaDados replaces the instalments and the other data.
        frmParcDet parcela(*this);
        FormHelper::mostrarModal(parcela);
    }
    // The instalment detail may have changed what this one shows: it is read again every time.
    if (bReload) recarregarAbridor_ = true;
    AtualizaDados();
    bReload = false;
}

// Opens the detail of the export file on the grid's current row. An empty list or a position past
// the end is ignored, while a position before the first row brings the no-record warning.
void frmConcil_Det::exportado() {
    const odbc::Recordset rs = dgSaida->recordset();
    if (!rs.isOpen() || rs.isEOF()) return;
    if (rs.isBOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const inquiry::ChaveArqExportado chave = inquiry::ChaveArqExportado::daLinha(rs);
    // A file no longer found closes its detail unseen, and this window stays as it was.
    try {
        frmArqExportados_Det::mostrar(chave, this);
    } catch (const AppError& e) {
        // Only the error of a window that closed itself while loading ends here; any other goes on
        // to the caller.
        if (e.number != errnum::kObjectUnloaded) throw;
    }
}
