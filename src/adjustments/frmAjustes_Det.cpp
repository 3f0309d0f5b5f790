/*
 * Shows one adjustment in full and lets the user reconcile it by hand or open its transaction.
 * Tables of box descriptions drive both the layout and most of the filling. The centre is
 * sbCarregaAjuste, which reads the record by its key, rewrites the boxes and stores the
 * transaction's key for transacao(). It runs when the window opens and again after a
 * reconciliation, so it must clear whatever the previous run left. The caller of mostrar learns
 * whether a reconciliation took place.
 */
#include "adjustments/frmAjustes_Det.h"
#include "adjustments/Janelas.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/ResultGrid.h"
#include "forms/TabFocus.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/BuscaTransacao.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/frmConcil_Det.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;
constexpr FormatoCaixa T = FormatoCaixa::Texto;

// Boxes without a column follow rules of their own (the load writes them).
const CaixaDetalhe kAjuste[] = {
    {"Administradora:", "txtAdmin", "Adm_Nome_Administradora", T, 24},
    {"Número do RV:", "txtRV", "Aj_Numero_RV", T, 14},
    {"Loja:", "txtLoja", "LOJ_NOME_LOJA", T, 24},
    {"Identificador:", "txtIdentificador", "Aj_Identificador", T, 14},
    {"Valor do Ajuste:", "txtValAjuste", "Aj_Valor_Ajuste", FormatoCaixa::Moeda, 14},
    {"Data do Ajuste:", "txtDataAjuste", "Aj_Data_Ajuste", T, 10},
    {"Data do Pagamento:", "txtDataPag", "PRec_Data_Pag", T, 10},
    {"Data do Pagto. Antecipado:", "txtDataPagReal", nullptr, T, 10},
    {"Motivo:", "txtMotivo", "MOT_DESCRICAO", T, 24},
    {"Produto:", "txtProduto", "prod_nome_produto", T, 14},
    {"Tipo do Ajuste:", "txtTipoAjuste", "TA_DESCRICAO", T, 24},
    {"Mov. Financeiro:", "txtConcMF", nullptr, T, 14},
};
// Three boxes have no column because their values need work first: the card number is masked, the
// order number is read only when the key is not a forecast, and the date is cut from a timestamp.
const CaixaDetalhe kTransacao[] = {
    {"Núm. do Cartão:", "txtNumCartao", nullptr, T, 19},
    {"Núm. do Cupom:", "txtNumCupom", "Aj_Numero_Cupom", T, 12},
    {"Cód. de Autorização:", "txtCodAutorizacao", "AJ_CODIGO_AUTORIZACAO", T, 12},
    {"Núm. do Pedido:", "txtNumPedido", nullptr, T, 12},
    {"Data Transação:", "txtDataTrans", nullptr, T, 10},
    {"NSU Admin:", "txtNSUAdmin", "conc_nsu_admin", T, 12},
    {"Loja Original:", "txtLojaOriginal", "LOJ_NOME_LOJA_ORIGINAL", T, 19},
    {"RV Original:", "txtRVOriginal", "Aj_RV_Original", T, 12},
};
const CaixaDetalhe kCarta[] = {
    {"Data da Carta:", "txtDataCarta", "Aj_Data_Carta", T, 10},
    {"Mês de Referência:", "txtMesRef", "Aj_Mes_Referencia", T, 10},
    {"Núm. Referência:", "txtNumRef", "Aj_Num_Referencia", T, 20},
};
// None of these boxes has a column of the adjustment's row: they are filled from the manual
// reconciliations, in the loop near the end of the load.
const CaixaDetalhe kMovimento[] = {
    {"Justificativa:", "txtJustMF", nullptr, T, 40},
    {"Usuário:", "txtUsuMF", nullptr, T, 20},
    {"Descrição:", "txtDescMF", nullptr, T, 40},
};

// Builds the error but does not throw it; the caller does. The column name in the message tells
// which mandatory value was missing.
AppError usoDeNulo(const char* campo) {
    return AppError(errnum::kInvalidUseOfNull, QStringLiteral("frmAjustes_Det"), QStringLiteral("Invalid use of Null (%1)").arg(QLatin1String(campo)));
}

}  // namespace

frmAjustes_Det::frmAjustes_Det(const inquiry::ChaveAjuste& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmAjustes_Det"), QStringLiteral("Visualizar - Ajustes"), parent), chave_(chave) {
    using namespace forms::layout;
    dgSaida = inquiry::lista("dgSaida", {inquiry::coluna("ArqS_Nome_Exportacao", "Nome do Arquivo"),
                                         inquiry::coluna("AExp_Sequencial", "Sequencial", odbc::ColumnFormat::Integer)});

    // The transaction's boxes two to a row, the lookup's button beside the NSU.
    cmdTransacao = nullptr;
    Grid gradeTransacao {};
    // Boxes come in pairs: a row ends after each odd index, so the eight entries give four rows.
    // An entry added in the middle shifts the ones after it to the other column.
    for (int i = 0; i < int(std::size(kTransacao)); ++i) {
        const CaixaDetalhe& c = kTransacao[i];
        gradeTransacao.add(QString::fromUtf8(c.rotulo));
        // Compared as text: comparing the two char pointers would test addresses, not contents.
        if (QLatin1String(c.nome) == QLatin1String("txtNSUAdmin"))
            gradeTransacao.add(Row { caixa(c), Button("cmdTransacao", "...").bind(cmdTransacao).with([](QPushButton& b) { b.setFixedWidth(32); })
                                           .onClicked([this] { FormHelper::operacao([this] { transacao(); }); }), st }.margins(0));
        else
            gradeTransacao.add(caixa(c));
        if (i % 2 == 1) gradeTransacao.add(br);
    }

    Column {
        Grow(Tabs(QStringLiteral("sstAjustes"), {
            Tab{"Informações Gerais", Column {
                Group("Ajuste", grade(kAjuste, 2)),
                Group("Transação", gradeTransacao),
                st,
            }},
            Tab{"Detalhes", Column {
                Group("Carta", grade(kCarta, 3)),
                Group("Dados Exportação", Column { "Exportadores:", Grow(dgSaida) }),
                Group("Movimento Financeiro", formulario(kMovimento)),
            }},
        }, &sstAjustes)),
        Row { Button("cmdConciliar", "&Conciliar").bind(cmdConciliar)
                  .onClicked([this] { FormHelper::operacao([this] { conciliar(); }); }),
              st, Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);

    // Without the manual reconciliation of adjustments (a test's) there is nothing to open.
    cmdConciliar->setEnabled(bool(adjustments::janelas().dialogoManual));
    // Stays disabled until a load has supplied both the NSU and the transaction date.
    cmdTransacao->setEnabled(false);
    cmdTransacao->setToolTip(QStringLiteral("Detalhe da transação"));
    forms::paginaAoFocar(*caixa("txtAdmin"), *sstAjustes, 0);
    forms::paginaAoFocar(*caixa("txtDataCarta"), *sstAjustes, 1);
    forms::paginaAoFocar(*caixa("txtJustMF"), *sstAjustes, 1);
    forms::posicionar(*this, 200);
}

// The window is a local object and its result is read right after abrirDetalhe, which therefore
// has to return only when the window is closed. True tells the caller that at least one
// reconciliation was made, so its own data may be out of date.
bool frmAjustes_Det::mostrar(const inquiry::ChaveAjuste& chave, QWidget* parent) {
    frmAjustes_Det detalhe(chave, parent);
    inquiry::abrirDetalhe(detalhe, false);
    return detalhe.conciliado_;
}

void frmAjustes_Det::carregar() {
    // Starts as true so that only a record reported as missing closes the window. If the load
    // throws, the assignment does not happen and the value stays true.
    bool encontrado = true;
    FormHelper::operacao([&] { encontrado = sbCarregaAjuste(); });
    sstAjustes->setCurrentIndex(0);
    if (!encontrado) base().fechar();
}

void frmAjustes_Det::limpar() {
    // Finds the boxes by type, so those without a column and any box added later are emptied as
    // well.
    for (QLineEdit* c : findChildren<QLineEdit*>()) {
        c->clear();
        c->setToolTip(QString());
    }
    // The tag holds the status code that conciliar() sends to the dialog. A row without a status
    // does not write it, so an old code would survive if it were not cleared here.
    caixa("txtConcMF")->setProperty("tag", QString());
    dgSaida->setRecordset(odbc::Recordset());
    // The load sets the NSU and the date only when the row has them. Without this reset, the
    // button could look up the transaction of an earlier load.
    nsuTransacao_.clear();
    adminTransacao_.clear();
    lojaTransacao_.clear();
    dataTransacao_ = QDateTime();
    cmdTransacao->setEnabled(false);
}

bool frmAjustes_Det::sbCarregaAjuste() {
    // A forecast adjustment is read through a different procedure from a recorded one, though the
    // rest of the load is mostly shared.
    const QString nome = chave_.previsao ? QStringLiteral("CNC_CONS_AJ_DET_AUX") : QStringLiteral("CNC_CONS_AJ_DET");
    // The adjustment chosen, under its administrator and store; a store may be blank on the row
    // (its original store stands for it), so the key's are held rather than the row's.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    // The same visibility rule goes to this query and to the two that follow for files and
    // reconciliations, so one load cannot mix two rules.
    const odbc::Recordset rs = database::onData(chave_.envio(regra, chave_.chamada(nome, QStringLiteral("  "), QStringLiteral("      , "))));
    // Returns before limpar(), so the boxes keep what they showed. Closing is left to the callers:
    // carregar and conciliar each do it in their own way.
    if (!rs.isOpen() || rs.isEmpty()) {
        ui::MsgBox(QStringLiteral("Não foi possível carregar o registro selecionado!\r\n") +
                       QStringLiteral("O registro não foi encontrado na base de dados"),
                   ui::vbInformation);
        return false;
    }
    // Every box is written from the fresh row: a value that became Null shows empty.
    limpar();
    for (auto tabela : {std::span<const CaixaDetalhe>(kAjuste), std::span<const CaixaDetalhe>(kTransacao),
                        std::span<const CaixaDetalhe>(kCarta)})
        preencher(tabela, rs);
    // The box receives the masked number, not the one stored in the row. With a Null the box stays
    // empty, as limpar() left it.
    if (!rs.isNull(QStringLiteral("Aj_Num_Cartao")))
        escrever("txtNumCartao", funcs::FC_Mascara_Cartao(rs.text(QStringLiteral("Aj_Num_Cartao")), 6, 4));
    if (!chave_.previsao) escrever("txtNumPedido", rs.text(QStringLiteral("conc_numero_pedido")));

    // The adjustment as the base holds it, and its transaction for the transaction button.
    const QVariant dataAjuste = rs.value(QStringLiteral("Aj_Data_Ajuste"));
    const QVariant admin = rs.value(QStringLiteral("Adm_Codigo_Admin"));
    const QVariant lojaOriginal = rs.value(QStringLiteral("AJ_LOJA_ORIGINAL"));
    const QVariant loja = rs.value(QStringLiteral("Loj_Numero_Loja"));
    // The date, the administrator and at least one of the two stores are needed for the keys built
    // below. The error comes after some boxes are filled, but limpar() has already disabled the
    // transaction button, so it cannot be used with a partial key.
    if (dataAjuste.isNull()) throw usoDeNulo("Aj_Data_Ajuste");
    if (admin.isNull()) throw usoDeNulo("Adm_Codigo_Admin");
    if (lojaOriginal.isNull() && loja.isNull()) throw usoDeNulo("Loj_Numero_Loja");
    if (!rs.isNull(QStringLiteral("Conc_Data_Transacao"))) {
        // The full timestamp is kept for the transaction lookup, while the box shows just the day.
        dataTransacao_ = rs.value(QStringLiteral("Conc_Data_Transacao")).toDateTime();
        escrever("txtDataTrans", fmt::date(dataTransacao_.date()));
    }
    if (!rs.isNull(QStringLiteral("conc_nsu_admin"))) nsuTransacao_ = rs.text(QStringLiteral("conc_nsu_admin"));
    // The original store takes precedence: with original store 12 and store 7 the lookup uses 12,
    // and with a Null original store it uses 7.
    lojaTransacao_ = inquiry::textoChave(lojaOriginal.isNull() ? loja : lojaOriginal);
    adminTransacao_ = inquiry::textoChave(admin);

    // This date comes from the key the window was opened with, not from the row; a blank one
    // leaves the box empty.
    escrever("txtDataPagReal", chave_.dataPagtoUsada.trimmed().isEmpty()
                                   ? QString()
                                   : fmt::date(fmt::readDateAnyForm(chave_.dataPagtoUsada)));

    // Any value in the flag, not one in particular, leads to the query for the exported files. The
    // key is a copy, with administrator and date taken from the row, so chave_ stays as it was for
    // later reloads.
    if (!rs.isNull(QStringLiteral("Aj_Flag_Exportado"))) {
        inquiry::ChaveAjuste k = chave_;
        k.admin = adminTransacao_;
        k.dataAjuste = dataAjuste.toDate();
        dgSaida->setRecordset(database::onData(k.envio(regra, k.chamada(QStringLiteral("CNC_CONS_AJUSTES_EXP_ARQ"), QStringLiteral(" "),
                                                                         QString(22, u' ') + QStringLiteral(", ")))));
    }

    if (!rs.isNull(QStringLiteral("Aj_Conc_Admin_Mov_Financ"))) {
        const QString status = rs.text(QStringLiteral("Aj_Conc_Admin_Mov_Financ"));
        // The box shows the description, while the raw code goes into the tag for conciliar(),
        // which must not have to translate the text back.
        escrever("txtConcMF", conciliacao::descricaoStatus(conciliacao::tabelaStatus(), status));
        caixa("txtConcMF")->setProperty("tag", status);
    }

    // The manual reconciliations that hold the adjustment, by the row's own key: the last one
    // of the financial movement or of the future event (the automatic reconciliation joins the
    // transaction's) shows.
    inquiry::ChaveAjuste daLinha;
    // Built from scratch rather than copied from chave_, so that every part set here comes from
    // the row just read. A Null payment date becomes an invalid QDate.
    daLinha.admin = adminTransacao_;
    daLinha.numeroRV = rs.text(QStringLiteral("Aj_Numero_RV"));
    daLinha.dataAjuste = dataAjuste.toDate();
    daLinha.dataPagto = rs.value(QStringLiteral("PRec_Data_Pag")).toDate();
    daLinha.loja = inquiry::textoChave(loja);
    daLinha.identificador = rs.text(QStringLiteral("Aj_Identificador"));
    odbc::Recordset cman =
        database::onData(daLinha.envio(regra, daLinha.chamada(QStringLiteral("CNC_CONS_CMAN_AJ"), QStringLiteral(" "), QStringLiteral("      , "))));
    for (cman.moveFirst(); cman.isOpen() && !cman.isEOF(); cman.moveNext()) {
        const QString tipo = cman.text(QStringLiteral("TCon_Tipo_Conciliacao"));
        // Each accepted row overwrites the one before, which is how the last one wins: with types
        // MF, XX, EF in that order, the EF row is shown.
        if (tipo != QLatin1String("MF") && tipo != QLatin1String("EF")) continue;
        escrever("txtJustMF", cman.text(QStringLiteral("just_desc")));
        escrever("txtUsuMF", cman.text(QStringLiteral("Usuario_Incl")));
        escrever("txtDescMF", cman.text(QStringLiteral("CMan_Descricao")));
    }

    // Tested on the boxes, so it has to come after they are written. Without an NSU or a date
    // there is nothing to search a transaction by.
    cmdTransacao->setEnabled(!caixa("txtNSUAdmin")->text().isEmpty() && !caixa("txtDataTrans")->text().isEmpty());
    return true;
}

void frmAjustes_Det::conciliar() {
    // The permission is checked at each click, before the dialog is looked up, so a user without
    // it gets the message and nothing opens.
    if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, 4511)) {
        ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais de ajustes!"),
                   ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    const auto& dialogo = adjustments::janelas().dialogoManual;
    if (!dialogo) return;
    // The dialog reconciles this detail's adjustment, handed to it whole with the status shown.
    inquiry::ChaveAjuste k = chave_;
    // The status is the one from the latest load, not the one the key was opened with, so a second
    // reconciliation in the same window starts from the current state.
    k.statusMF = caixa("txtConcMF")->property("tag").toString();
    // Two flags with different lives: bReload asks for one reload and is reset below, while
    // conciliado_ stays true until mostrar returns it, even if a later dialog is cancelled.
    if (dialogo(k, this)) bReload = conciliado_ = true;
    if (!bReload) return;
    bReload = false;
    // If the record is no longer found under the key, the window closes; conciliado_ is already
    // set, so the caller is still told of the change.
    if (!sbCarregaAjuste()) reject();
}

void frmAjustes_Det::transacao() {
    bool ok = false;
    // The store is kept as text but the lookup takes a number. " 12 " becomes 12; an empty text or
    // one with letters raises the type error instead of searching for store 0.
    const qint32 loja = lojaTransacao_.trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmAjustes_Det"), QStringLiteral("Type mismatch"));
    const odbc::Recordset rs = funcs::FC_Busca_Transacao(nsuTransacao_, adminTransacao_, dataTransacao_, loja, false);
    if (!rs.isOpen() || rs.isEOF()) {
        ui::MsgBox(QStringLiteral("Transação não encontrada!"), ui::vbExclamation, QStringLiteral("Pesquisa Transação"));
        return;
    }
    // The key is made from the transaction found, not from the values used to search for it, so
    // the detail window opens exactly the row that the lookup returned.
    conciliacao::ChaveTransacao k;
    k.data = rs.value(QStringLiteral("Conc_Data_Transacao")).toDateTime();
    k.nsu = inquiry::textoChave(rs.value(QStringLiteral("conc_nsu_admin")));
    k.codAdmin = inquiry::textoChave(rs.value(QStringLiteral("Adm_Codigo_Admin")));
    const QVariant parcelas = rs.value(QStringLiteral("CSint_Numero_Parcelas"));
    // A Null number of instalments is sent as "0", because the key carries it as text; a value of
    // 3 becomes "3".
    k.numParcelas = parcelas.isNull() ? QStringLiteral("0") : QString::number(parcelas.toLongLong());
    frmConcil_Det::mostrar(k, this);
}
