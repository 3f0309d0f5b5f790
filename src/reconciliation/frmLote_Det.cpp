/*
 * Shows the details of one batch and leads on to its transactions. The key taken from a list row
 * by daLinha identifies the batch; carregar reads it, fills the boxes and keeps its administrator,
 * product and store codes. The query of transacoes is built from those codes and from two of the
 * boxes, so it depends on a load that found the batch. Whether the key says the batch is
 * reconciled decides between the plain list of transactions and the mass reconciliation.
 */
#include "reconciliation/frmLote_Det.h"
#include "platform/core/Format.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "session/Envio.h"
#include "reconciliation/BuscaLote.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace conciliacao {

// Values are matched by position only: the order of the field names here must be the order in
// which ChaveLote takes its values, so a change to one needs the same change to the other.
ChaveLote ChaveLote::daLinha(const odbc::Recordset& rs) {
    const QStringList v = inquiry::textosDaLinha(rs, {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("CONC_DATA_LOTE"),
                                                      QStringLiteral("Loj_Numero_Loja"), QStringLiteral("CLOTE_TIPO_CAPTURA"),
                                                      QStringLiteral("prod_codigo"), QStringLiteral("Status_Conc")});
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

}  // namespace conciliacao

namespace {

using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;

// One table serves twice: formulario builds the boxes from it and preencher fills them from the
// recordset. The names txtDataLote and txtTipoCaptura are also looked up by statementTransacoes,
// so renaming them here breaks that query.
const CaixaDetalhe kDados[] = {
    {"Administradora:", "txtAdmin", "Adm_Nome_Administradora", FormatoCaixa::Texto, 30},
    {"Loja:", "txtLoja", "LOJ_NOME_LOJA", FormatoCaixa::Texto, 30},
    {"Produto:", "txtProduto", "prod_nome_produto", FormatoCaixa::Texto, 30},
    {"Data Lote:", "txtDataLote", "CONC_DATA_LOTE", FormatoCaixa::Texto, 12},
    {"Tipo da Captura:", "txtTipoCaptura", "CLOTE_TIPO_CAPTURA", FormatoCaixa::Texto, 6},
    {"Valor Total do Lote:", "txtValorLote", "CLOTE_VALOR_LOJA", FormatoCaixa::Moeda, 16},
};

// The batch date as "DD/MM/YYYY" when the text reads as a date, else as it stands.
QString dataDoLote(const QString& texto) {
    // A text that is no date is still passed on, trimmed, instead of raising an error. The load
    // and the transaction query both use this function, so they write the batch date in the same
    // form.
    const QDate d = fmt::readDateAnyForm(texto);
    return d.isValid() ? fmt::date(d) : texto.trimmed();
}

}  // namespace

void frmLote_Det::mostrar(const conciliacao::ChaveLote& chave, QWidget* parent) {
    frmLote_Det detalhe(chave, parent);
    // A batch no longer there has said so in the load; the list stays as it was.
    inquiry::abrirDetalhe(detalhe, false);
}

frmLote_Det::frmLote_Det(const conciliacao::ChaveLote& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmLote_Det"), QStringLiteral("Visualizar - Lotes de Transações"), parent), chave_(chave) {
    using namespace forms::layout;
    Column {
        Tabs(QStringLiteral("SSTab1"),
             {Tab{"Geral", Column {
                 formulario(kDados),
                 Group("Dados do Processamento",
                       Row { Check("chkOrLoja", "Arquivo Loja:").bind(chkOrLoja),
                             caixa(CaixaDetalhe{nullptr, "txtArqLoja", "AProc_Nome_Arquivo", FormatoCaixa::Texto, 36}) }),
                 st }}}),
        Row { Button("cmdTransacoes", "Transações").isDefault().bind(cmdTransacoes).onClicked([this] {
                  FormHelper::operacao([this] {
                      try {
                          transacoes();
                      } catch (...) {
                          // The pointer is put back before the error travels on, and the bare
                          // throw passes the same exception to operacao.
                          ui::restorePointer();
                          throw;
                      }
                  });
              }), st,
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    // The box only shows whether the batch names its file.
    chkOrLoja->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The attribute above stops only the mouse; without this the user could still reach the box
    // with Tab and toggle it with the space bar.
    chkOrLoja->setFocusPolicy(Qt::NoFocus);
}

void frmLote_Det::carregar() {
    forms::posicionar(*this, 200);
    // The caption uses the same test as transacoes, so the button's text and what it does agree.
    cmdTransacoes->setText(chave_.conciliado() ? QStringLiteral("Transações") : QStringLiteral("Conciliar"));
    using database::Arg;
    // Goes before each argument except the first, so it carries the comma that separates them.
    const QString sep = QStringLiteral("        , ");
    // The arguments carry no names, so their order has to be the one the procedure expects:
    // administrator, store, product, capture type, date.
    const odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), database::callText(
        QStringLiteral("CNC_CONS_LOTE_GRID"),
        {Arg::text(chave_.codAdmin), Arg::numberText(chave_.loja).after(sep), Arg::text(chave_.produto).after(sep),
         Arg::text(chave_.tipoCaptura).after(sep), Arg::text(dataDoLote(chave_.data)).after(sep)})));
    // A closed recordset and an empty one are treated alike. The return matters as much as the
    // closing, since everything below reads the batch's row.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Lote não encontrado!"), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
        base().fechar();
        return;
    }
    preencher(kDados, rs);
    const QVariant origem = rs.value(QStringLiteral("CLote_AProc_Origem_Loja"));
    // No origin means the batch has no store file: the box stays unchecked and the file name
    // empty.
    if (origem.isValid() && !origem.isNull()) {
        chkOrLoja->setChecked(true);
        // A separate read by the file's own id. It carries no administrator or store, so it goes
        // out as a company read with its reason stated, unlike the batch read above.
        const odbc::Recordset arq = database::onData(database::Envio::daEmpresa(
            "the name of the file a batch the user sees came from",
            database::callText(QStringLiteral("CNC_CONS_APROC_POR_ID"), {Arg::numberText(origem.toString())})));
        // If the file's record is not found the check mark stays, as the batch does name a file,
        // and only the name is left blank.
        if (arq.isOpen() && arq.recordCount() > 0)
            escrever("txtArqLoja", arq.text(QStringLiteral("AProc_Nome_Arquivo")));
    }
    // These come from the row just read, not from the key, and statementTransacoes uses them
    // later.
    codAdmin_ = rs.text(QStringLiteral("Adm_Codigo_Admin"));
    codProduto_ = rs.text(QStringLiteral("prod_codigo"));
    // The conversion raises nothing: a null store becomes 0.
    loja_ = rs.value(QStringLiteral("Loj_Numero_Loja")).toLongLong();
}

// Valid only after carregar has filled the boxes and the three codes. The date condition is an
// equality with the batch's own date, where frmFiltroLote passes a period to the same builder. The
// capture type goes as the box's text even when that is empty, so here it is never left out.
QString frmLote_Det::statementTransacoes(const QString& conn) const {
    return conciliacao::statementTransacoesDoLote(
        conn,
        FuncSQL::fnSQLDataTexto(conn, QStringLiteral("vw.conc_data_lote"), false) + QStringLiteral(" = ") +
            modDralo::fnAspas(dataDoLote(caixa("txtDataLote")->text())),
        loja_, codAdmin_, caixa("txtTipoCaptura")->text(), codProduto_);
}

void frmLote_Det::transacoes() {
    // The state is the one the key had when the dialog was opened; the load does not refresh it.
    const bool conciliado = chave_.conciliado();
    // A batch not reconciled is only seen in the mass reconciliation, which needs the grant.
    if (!conciliado && !conciliacao::acessoConciliacaoManual(4320)) return;
    const QString conn = inquiry::conexao();
    // The statement is built once and captured by value, because executar is also handed to the
    // list below, and running it again must not depend on this form's boxes.
    const QString sql = statementTransacoes(conn);
    // The batch's transactions, kept to those of his administrators and stores.
    const auto executar = [sql] {
        return database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), sql));
    };
    odbc::Recordset rs;
    Amount total;
    // When ler reports no rows, neither list is opened and the detail stays on screen.
    if (!frmConcilConsGrid::ler(executar, rs, total)) return;
    if (conciliado) {
        // The batch's transactions are transactions, whatever the last inquiry showed.
        conciliacao::VisaoLista visao;
        visao.correspondencias = true;
        frmConcilConsGrid::mostrar(rs, total, QStringLiteral("Listagem - Transações Relacionadas ao Lote"), visao, this,
                                   executar);
        // Keeps a reconciled batch out of the mass reconciliation that follows.
        return;
    }
    // The mass list of one batch: its caption, its "&Filtros".
    conciliacao::PedidoMassa pedido;
    pedido.lote = chave_;
    if (!conciliacao::mostrarListaMassa(rs, total, pedido, this))
        ui::MsgBox(QStringLiteral("A conciliação em massa não está disponível."), ui::vbOKOnly | ui::vbInformation);
}
