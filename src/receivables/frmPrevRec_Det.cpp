/*
 * Shows one receipt forecast in two tabs and offers its reconciliation, its adjustments and its
 * related transactions. Loading and a finished reconciliation both go through ler(), which reads
 * the row under the user's visibility rule, fills the boxes and keeps the row's codes in mantidos_
 * and its statuses in chave_. The adjustment and transaction searches build their statements from
 * mantidos_ and from the dates standing in the boxes, so they need a ler() that found the row. The
 * windows they open come from receivables::janelas(), where an entry that is not set leads to a
 * message instead.
 */
#include "receivables/frmPrevRec_Det.h"
#include "platform/core/Format.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/FilterForm.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "platform/core/Amount.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "receivables/Janelas.h"
#include "reconciliation/DetalhesTransacao.h"
#include "session/Envio.h"
#include "session/globals.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using database::Arg;
using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;

// One table both builds the boxes and fills them, so a box and its column are tied together in a
// single entry. txtNumeroRO and txtDataRO are also read back by name when the buttons compose
// their searches: a new name here must be carried to ajustes() and transacoes().
const CaixaDetalhe kFrame1[] = {
    {"Administradora:", "txtAdmin", "Adm_Nome_Administradora", FormatoCaixa::Texto, 30},
    {"Loja:", "txtLoja", "LOJ_NOME_LOJA", FormatoCaixa::Texto, 30},
    {"Número RV:", "txtNumeroRO", "PRec_Numero_RO", FormatoCaixa::Texto, 14},
    {"Produto:", "txtProduto", "prod_nome_produto", FormatoCaixa::Texto, 30},
    {"Data Movimento:", "txtDataRO", "PRec_Data_RO", FormatoCaixa::Texto, 10},
};
// Its text comes from the instalment number and "n/N" (textoParcela).
const CaixaDetalhe kParcela{"Numero da Parcela:", "txtNUmeroParcela", "Parcela_De_A", FormatoCaixa::Texto, 8};
// txtDataPag and txtDataPagReal feed the searches as well. The forecast date must read as a date
// there, while an empty effective date is a normal case and chooses another procedure.
const CaixaDetalhe kFrame2[] = {
    {"Data do Pagto. Previsto:", "txtDataPag", "PRec_Data_Pag", FormatoCaixa::Texto, 10},
    {"Banco:", "txtBanco", "PRec_Banco", FormatoCaixa::Texto, 6},
    {"Data do Pagto. Efetivo:", "txtDataPagReal", "PRec_Data_Pag_Real", FormatoCaixa::Texto, 10},
    {"Agência:", "txtAgencia", "PRec_Agencia", FormatoCaixa::Texto, 8},
    {"Data de Envio ao Banco:", "txtDataBanco", "PRec_Data_Envio_Banco", FormatoCaixa::Texto, 10},
    {"Conta Corrente:", "txtContaCorrente", "PRec_Conta_Corrente", FormatoCaixa::Texto, 14},
};
const CaixaDetalhe kFrame3[] = {
    {"Quant. CV Aceitos:", "txtCVAceito", "PRec_Qtd_CV_Aceito", FormatoCaixa::Texto, 6},
    {"Quant. CV Rejeitados:", "txtCVRejeitado", "PRec_Qtd_CV_Rejeitado", FormatoCaixa::Texto, 6},
};
// The amounts are written through the Moeda format, and no statement is composed from these boxes,
// so their formatted text never has to be read back.
const CaixaDetalhe kFrame4[] = {
    {"Valor Bruto:", "txtValorBruto", "PRec_Valor_Bruto", FormatoCaixa::Moeda},
    {"Valor Rej./Desc.:", "txtValorRejeitado", "PRec_Valor_Rejeitado", FormatoCaixa::Moeda},
    {"Valor Bruto PBM:", "txtValorBrutoPBM", "Valor_Bruto_PBM", FormatoCaixa::Moeda},
    {"Valor Previsto:", "txtValorPrevisto", "PRec_Valor_Liquido", FormatoCaixa::Moeda},
    {"Valor Isento Comissão:", "txtValorIsento", "PRec_Valor_Isento", FormatoCaixa::Moeda},
    {"Valor Comissão:", "txtValorComissao", "PRec_Valor_Comissao", FormatoCaixa::Moeda},
};
const CaixaDetalhe kFrame7[] = {
    {"Valor Ajustado:", "txtValorAjustado", "PRec_Valor_Ajustado", FormatoCaixa::Moeda},
    {"Valor Retido:", "txtValorRetido", "PRec_Valor_Retido", FormatoCaixa::Moeda},
    {"Valor Encargos:", "txtValorEncargos", "PRec_Valor_Encargos", FormatoCaixa::Moeda},
    {"Valor Encargos Calc.:", "txtValorEncargosPrev", "PRec_Valor_Encargos_Prev", FormatoCaixa::Moeda},
    {"Valor Crédito:", "txtValorCredito", "PRec_Valor_Credito", FormatoCaixa::Moeda},
    {"Valor Depositado:", "txtValorDepositado", "PRec_Valor_Depositado", FormatoCaixa::Moeda},
};
// Their texts come from the status table.
const CaixaDetalhe kFrame5[] = {
    {"Financeira:", "txtConcFinanceira", "PRec_Conc_Admin_Mov_Financ", FormatoCaixa::Texto, 30},
    {"Bancária:", "txtConcBancaria", "PRec_Concil_Bancaria", FormatoCaixa::Texto, 30},
};

// The forecasts are reconciled with the receipts they make up: the same grant as the receipt's.
constexpr qint32 kOpcaoConciliacao = 4530;
const QString kSeparadorLeitura = QStringLiteral("        , ");
const QString kSeparadorAjustes = QStringLiteral("         , ");

// Callers test isValid() on the result. That lets comandoAjustes take an unreadable text as "no
// date", where dataExigida turns the same text into an error.
QDate dataDoTexto(const QString& t) { return fmt::readDateAnyForm(t); }

// A date the user's boxes hold, for a statement; refused when it does not read as one.
QDate dataExigida(const QString& t) {
    const QDate d = dataDoTexto(t);
    // Thrown while the statement is still being composed, so a bad date stops the search before
    // anything is sent.
    if (!d.isValid()) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmPrevRec_Det"), QStringLiteral("Type mismatch"));
    return d;
}

}  // namespace

// Only builds the window and copies the key; the forecast itself is read later, by carregar(). The
// click handlers capture this and find mantidos_ filled by then.
frmPrevRec_Det::frmPrevRec_Det(const receivables::ChavePrevisao& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmPrevRec_Det"), QStringLiteral("Visualizar - Previsão de Recebimento"), parent),
      chave_(chave) {
    using namespace forms::layout;
    QPushButton *cmdConciliar, *cmdRel, *cmdAjustes, *cmdSair;
    Column {
        Tabs(QStringLiteral("SSTab1"), {
            Tab{"Geral", Column {
                GroupBox("Frame1", QString()).holding(formulario(kFrame1).add(QString::fromUtf8(kParcela.rotulo)).add(caixa(kParcela))),
                GroupBox("Frame2", QString()).holding(grade(kFrame2, 2)),
                GroupBox("Frame3", QString()).holding(grade(kFrame3, 2)),
                st }},
            Tab{"Valores", Column {
                Row { GroupBox("Frame4", "Valores Administradora").holding(formulario(kFrame4)),
                      GroupBox("Frame7", "Valores Depositados").holding(formulario(kFrame7)) },
                GroupBox("Frame5", "Status Conciliação").holding(formulario(kFrame5)),
                st }},
        }),
        GroupBox("Frame8", QString()).holding(Row {
            // One forecast, under the grant of the receipts' manual reconciliation (a read-only
            // profile reaches this detail from its inquiries); the forecast is read again afterwards.
            Button("cmdConciliar", "Conciliar").bind(cmdConciliar).onClicked([this] {
                FormHelper::operacao([this] {
                    // The grant is tested first: without it neither the reconciliation window nor
                    // the message that it is not available appears.
                    if (!conciliacao::acessoConciliacaoManual(kOpcaoConciliacao)) return;
                    if (const auto& conciliar = receivables::janelas().conciliar) {
                        // Whatever the window returns is not looked at, so the reading below
                        // follows a cancelled reconciliation too. An exception thrown here skips
                        // it and goes to operacao.
                        conciliar(chave_, this);
                        // What the detail shows, and the next confirmation checks against, is
                        // what the base now holds.
                        ler();
                    } else
                        ui::MsgBox(QStringLiteral("A conciliação manual de previsões não está disponível nesta versão."),
                                   ui::vbOKOnly | ui::vbInformation);
                });
            }),
            Button("cmdRel", "Transações").bind(cmdRel)
                .onClicked([this] { FormHelper::operacao([this] { transacoes(); }); }),
            Button("cmdAjustes", "Ajustes").bind(cmdAjustes)
                .onClicked([this] { FormHelper::operacao([this] { ajustes(); }); }),
            st, Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] { reject(); }),
            Button("cmdAjuda", "&Ajuda").enabled(false) }),
    }.attachTo(this);
    forms::posicionar(*this, 200);
}

// The arguments carry no names, so their order here is the order the procedure receives:
// administrator, store, RO number, RO date, forecast payment date. All five come from the key and
// not from the boxes, which is why the same forecast can be read again after its row has changed.
QString frmPrevRec_Det::comandoLeitura(const receivables::ChavePrevisao& k) {
    return database::callText(QStringLiteral("CNC_CONS_PREC_GRID"),
                              {Arg::text(k.admin), Arg::numberText(k.loja), Arg::text(k.numeroRO), Arg::dateText(k.dataRO),
                               Arg::dateText(k.dataPag)},
                              {QStringLiteral(" "), kSeparadorLeitura});
}

// The effective payment date decides the procedure. With "10/03/2024" the _PAG_FIXA one gets seven
// arguments, that date first; with an empty box CNC_CONS_AJ_GRID gets the other six, starting at
// the administrator. The RO date and the forecast date are required in both cases and raise a type
// mismatch when they do not read as dates.
QString frmPrevRec_Det::comandoAjustes(const Mantidos& m, const QString& dataPagReal, const QString& dataRO,
                                       const QString& dataPag) {
    const QDate real = dataDoTexto(dataPagReal);
    QList<Arg> args;
    QString nome = QStringLiteral("CNC_CONS_AJ_GRID");
    if (real.isValid()) {
        nome = QStringLiteral("CNC_CONS_AJ_GRID_PAG_FIXA");
        args << Arg::date(real);
        args << Arg::text(m.admin).after(QStringLiteral(",            "));
    } else {
        // Here the administrator is the first argument, so only blanks go ahead of it; in the
        // branch above it is the second and its separator has to bring the comma.
        args << Arg::text(m.admin).after(QStringLiteral("            "));
    }
    // ro12 is exactly 12 characters long: "12345" is followed by seven blanks, and a longer number
    // was cut to its first 12. The closing null holds the procedure's last position and must stay
    // last.
    args << Arg::text(m.ro12) << Arg::date(dataExigida(dataRO)) << Arg::date(dataExigida(dataPag))
         << Arg::numberText(m.loja).after(kSeparadorAjustes) << Arg::null();
    return database::callText(nome, args, {QStringLiteral(" "), kSeparadorAjustes});
}

// An aggregate without GROUP BY gives one row even when nothing matches, with a null in
// qtdParcelas. "No instalments on record" therefore reaches janelaDias as a null value and not as
// an empty result.
QString frmPrevRec_Det::comandoParcelas(const Mantidos& m) {
    return QStringLiteral("select max(dcparc_parcelas) as qtdParcelas\r\n") + QStringLiteral("from cnc_dados_contabeis_parc\r\n") +
           QStringLiteral("where adm_codigo_admin = ") + modDralo::fnAspas(m.admin) + QStringLiteral("\r\n") +
           QStringLiteral("and prod_codigo = ") + modDralo::fnAspas(m.produto) + QStringLiteral("\r\n") +
           QStringLiteral("and Loj_numero_loja = ") + database::Arg::numberText(m.loja).written();
}

// 3 instalments give 93 days and 12 give 372. Null, zero, a negative number and a text that is not
// a number all end in the 1000 days, so the window never has zero or negative width.
qint64 frmPrevRec_Det::janelaDias(const QVariant& qtdParcelas) {
    const qint64 n = qtdParcelas.isNull() ? 0 : qtdParcelas.toLongLong();
    return n > 0 ? n * 31 : 1000;
}

// The RV number, store, RV date and payment date must all match; the window only limits the
// transaction date around the RV date. With an RV of 15/06/2024 and 93 days, the period runs from
// 14/03/2024 to 16/09/2024. A window that is too narrow loses the sales furthest from the RV
// without any notice.
QString frmPrevRec_Det::comandoTransacoes(const Mantidos& m, const QString& numeroRO, const QString& dataRO,
                                          const QString& dataPag, qint64 janela, const QString& conn) {
    // Read once because it serves three times: in the comparison with the RV date and at both ends
    // of the period.
    const QDate ro = dataExigida(dataRO);
    // DISTINCT folds rows of the view that are equal in every column, which would otherwise count
    // twice in the total. The RV number is compared trimmed here, unlike the adjustments, which
    // send it padded to 12.
    return QStringLiteral("          SELECT distinct vw.*") + QStringLiteral("  FROM VW_CONCIL_GRID_PREC vw") +
           QStringLiteral(" WHERE vw.adm_codigo_admin = ") + modDralo::fnAspas(m.admin) + QStringLiteral("   AND ") +
           FuncSQL::fnSQLNulo(conn, QStringLiteral("vw.cparc_numero_rv"), QStringLiteral("vw.cdet_numero_rv")) +
           QStringLiteral(" = ") + modDralo::fnAspas(numeroRO.trimmed()) + QStringLiteral("   AND vw.loj_numero_loja = ") +
           database::Arg::numberText(m.loja).written() + QStringLiteral("   AND ") +
           FuncSQL::fnSQLCompararData(conn, QStringLiteral("vw.cdet_data_rv"), ro, QStringLiteral("="), false) +
           QStringLiteral("   AND ") +
           FuncSQL::fnSQLCompararData(conn, QStringLiteral("vw.cdet_data_pag_rv"), dataExigida(dataPag), QStringLiteral("="),
                                      false) +
           QStringLiteral("   AND ") +
           FuncSQL::fnSQLPeriodo(conn, QStringLiteral("vw.Conc_Data_Transacao"), ro.addDays(-janela), ro.addDays(janela), true) +
           QStringLiteral(" ORDER BY vw.conc_data_transacao");
}

// Number 2 with " 2/6 " gives "2/6". A null number gives an empty box whatever the second column
// holds, and "0/0" gives one too.
QString frmPrevRec_Det::textoParcela(const QVariant& numeroParcela, const QVariant& parcelaDeA) {
    if (!numeroParcela.isValid() || numeroParcela.isNull()) return QString();
    const QString t = parcelaDeA.toString().trimmed();
    return t == QStringLiteral("0/0") ? QString() : t;
}

void frmPrevRec_Det::carregar() {
    // A failure shows the general box and the window shows with what was filled so far.
    FormHelper::operacao([this] { ler(); });
}

// Renews only the statuses and 'abaixo' in chave_, never the fields that find the forecast, so it
// can run again after each reconciliation and reach the same row.
void frmPrevRec_Det::ler() {
    // The forecast only when the user sees its administrator and store.
    const odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), comandoLeitura(chave_)));
    // A forecast that does not exist and one the user may not see both come back without rows, so
    // both get the same message. isOpen() is asked first because a search may also leave the
    // recordset closed.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("RV não encontrado!"), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
        base().fechar();
        return;
    }
    preencher(kFrame1, rs);
    // This box stands outside the tables given to preencher because its text depends on two
    // columns.
    escrever(kParcela.nome, textoParcela(rs.value(QStringLiteral("PRec_Numero_Parcela")), rs.value(QStringLiteral("Parcela_De_A"))));
    preencher(kFrame2, rs);
    preencher(kFrame3, rs);
    preencher(kFrame4, rs);
    preencher(kFrame7, rs);
    // The buttons work on the row's own values; the RO in a field of 12 characters.
    mantidos_.ro12 = rs.text(QStringLiteral("PRec_Numero_RO")).leftJustified(12, u' ', true);
    // These are the codes of the row, while the boxes show names; the statements compare codes.
    // They change together with the boxes, so the buttons do not mix two forecasts.
    mantidos_.admin = rs.text(QStringLiteral("Adm_Codigo_Admin"));
    mantidos_.loja = rs.text(QStringLiteral("Loj_Numero_Loja"));
    mantidos_.produto = rs.text(QStringLiteral("prod_codigo"));
    // The raw codes are kept, not the descriptions shown further down, since the reconciliation
    // checks against what the base stores.
    chave_.statusMF = rs.text(QStringLiteral("PRec_Conc_Admin_Mov_Financ"));
    chave_.statusMB = rs.text(QStringLiteral("PRec_Concil_Bancaria"));
    // Kept unseen with them: what the reconciliation carries over to must still hold it.
    chave_.abaixo =
        conciliacao::lidasDaPrevisao(chave_.admin, chave_.loja, chave_.numeroRO, chave_.dataRO, chave_.dataPag);
    // A status the table does not hold shows as its code.
    odbc::Recordset status = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_SC")));
    // The table is walked from its first row for each of the two codes, so the inner loop has to
    // start with moveFirst(). When the table cannot be opened, both boxes show the code.
    for (const CaixaDetalhe& c : {kFrame5[1], kFrame5[0]}) {
        const QString codigo = rs.text(QString::fromLatin1(c.campo));
        QString texto = codigo;
        if (status.isOpen())
            for (status.moveFirst(); !status.isEOF(); status.moveNext())
                if (status.text(QStringLiteral("SC_Codigo")) == codigo) {
                    texto = status.text(QStringLiteral("SC_Descricao"));
                    break;
                }
        escrever(c.nome, texto);
    }
}

// The availability of the list is tested before the search, so a program without it never sends
// the statement. The total is computed here and handed over with the rows.
void frmPrevRec_Det::ajustes() {
    // The list lies in a library below; a program may leave it out.
    const auto& lista = receivables::janelas().ajustes;
    if (!lista) {
        ui::MsgBox(QStringLiteral("A listagem de ajustes não está disponível nesta versão."), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    ui::Hourglass ampulheta;
    odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(),
        comandoAjustes(mantidos_, caixa("txtDataPagReal")->text(), caixa("txtDataRO")->text(), caixa("txtDataPag")->text())));
    if (!rs.isOpen() || rs.recordCount() == 0) {
        // The hourglass object lives until the method ends, so the pointer is put back by hand
        // before the message waits for the user. The same is done before the list opens.
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("Não há ajustes para esse RV!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    const Amount total = inquiry::somar(rs, QStringLiteral("Aj_Valor_Ajuste"));
    // The sum goes through the rows first; the list then receives the recordset standing on its
    // first row.
    rs.moveFirst();
    ui::restorePointer();
    lista(rs, total, this);
}

// Two searches in a row: the first finds the largest number of instalments, which sets the width
// in days of the second. Both go out under the same rule and the same administrator and store.
void frmPrevRec_Det::transacoes() {
    const auto& lista = receivables::janelas().transacoes;
    if (!lista) {
        ui::MsgBox(QStringLiteral("A listagem de transações não está disponível nesta versão."), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    ui::Hourglass ampulheta;
    const QString conn = conexao();
    // The RV's administrator and store, which the rule saw when the RV was read.
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    const auto daChave = [&](const QString& texto) {
        return database::Envio::daChave(regra, mantidos_.admin, mantidos_.loja, texto);
    };
    const odbc::Recordset parcelas = database::onData(daChave(comandoParcelas(mantidos_)));
    // A closed or empty result becomes an invalid QVariant, which janelaDias treats like a null:
    // 1000 days.
    const qint64 janela =
        janelaDias(parcelas.isOpen() && parcelas.recordCount() > 0 ? parcelas.value(QStringLiteral("qtdParcelas")) : QVariant());
    const QString ro = caixa("txtNumeroRO")->text();
    const QString comando =
        comandoTransacoes(mantidos_, ro, caixa("txtDataRO")->text(), caixa("txtDataPag")->text(), janela, conn);
    odbc::Recordset rs;
    Amount total;
    // The total is worked out by the second function, from the rows just read, so it belongs to
    // the same result as rs. When ler returns false the list is not opened.
    if (!inquiry::FilterForm::ler([&] { return database::onData(daChave(comando)); }, rs,
                                  [&total](const odbc::Recordset& r) { total = inquiry::somar(r, QStringLiteral("Valor_Valido")); }))
        return;
    // The RV number is trimmed for the title just as it was for the search, so the heading names
    // the value that was looked up.
    lista(
        rs, total, QStringLiteral("Listagem - Transações/Parcelas Relacionadas ao Resumo de Vendas: ") + ro.trimmed(),
        receivables::VisaoTransacoes{}, this);
}
