/*
 * Shows one receipt and leads from it to its ROs and to its manual reconciliation. ler() gathers
 * the receipt, its status description, the name of its bank file and its last bank reconciliation,
 * and keeps admin_, loja_ and banco_ for the RO search. fnBuscaROsRecebimento turns those and the
 * date on screen into ros_, which goes either to the list or to the mass reconciliation and gives
 * up its rows afterwards. A reconciliation is followed by another ler(), so that chave_ holds the
 * current statuses for the next one.
 */
#include "receivables/frmRec_Det.h"
#include "platform/core/Format.h"
#include "receivables/Janelas.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/TabFocus.h"
#include "platform/core/AppError.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "receivables/frmRecConsGrid.h"
#include "session/Envio.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using database::Arg;
using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;

// txtDataCredito is more than a display: fnBuscaROsRecebimento reads the payment date back from it
// by name.
const CaixaDetalhe kGeral[] = {
    {"Administradora:", "txtAdmin", "Adm_Nome_Administradora", FormatoCaixa::Texto, 30},
    {"Loja:", "txtLoja", "LOJ_NOME_LOJA", FormatoCaixa::Texto, 30},
    {"Data de Pagamento:", "txtDataCredito", "Rec_Data_Pag", FormatoCaixa::Texto, 10},
    {"Valor Crédito:", "txtValorCredito", "Rec_Valor_Credito", FormatoCaixa::Moeda},
    {"Info. Recebimento:", "txtInfoRecebimento", "Rec_Info_Recebimento", FormatoCaixa::Texto, 40},
};
// Their texts come from the status table, the bank file and the manual reconciliations.
const CaixaDetalhe kConcMB{"Movimento do Banco:", "txtConcMB", "Rec_Concil_Bancaria", FormatoCaixa::Texto, 30};
// Has no label because the "Do arquivo:" check box stands in front of it and serves as one.
const CaixaDetalhe kArqMB{nullptr, "txtArqMB", "AProc_Nome_Arquivo", FormatoCaixa::Texto, 30};
// These columns belong to the reconciliation search, not to the receipt's row, so ler() writes
// them in a loop of its own and not through preencher(kGeral).
const CaixaDetalhe kDetalhes[] = {
    {"Justificativa:", "txtJustMB", "just_desc", FormatoCaixa::Texto, 40},
    {"Descrição:", "txtDescMB", "CMan_Descricao", FormatoCaixa::Texto, 40},
    {"Usuário:", "txtUsuMB", "Usuario_Incl", FormatoCaixa::Texto, 20},
};

const QString kSeparadorLeitura = QStringLiteral("       , ");
const QString kSeparadorROs = QStringLiteral("              , ");

const QString kPergunta = QStringLiteral(
    "Deseja aplicar a conciliação manual neste recebimento e em todos os ROs relacionados a este recebimento?\r\r"
    "Clique em:\r"
    " - 'SIM' para conciliar TODOS os ROs relacionados;\r"
    " - 'NÃO' para SELECIONAR quais os ROs que devem ser afetados pela conciliação;\r"
    " - 'CANCELA' para retornar aos detalhes do recebimento.");

// The rounding the totals always had (format "#,##0.00" and read back), in decimals.
Amount somaArredondada(const odbc::Recordset& rs, const char* campo) {
    // The sum is rounded, not each row: three rows of 0.004 add up to 0.012 and give 0.01, where
    // rounding row by row would give 0.00.
    return inquiry::somar(rs, QString::fromLatin1(campo)).rounded(2);
}

}  // namespace

frmRec_Det::frmRec_Det(const receivables::ChaveRecebimento& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmRec_Det"), QStringLiteral("Visualizar - Recebimento"), parent), chave_(chave) {
    using namespace forms::layout;
    Column {
        Tabs(QStringLiteral("sstRecebimento"), {
            Tab{"Informações Gerais", Column {
                formulario(kGeral),
                GroupBox("fraStatus", "Status da Conciliação").holding(Form {
                    QString::fromUtf8(kConcMB.rotulo), caixa(kConcMB),
                    Check("chkOrMB", "Do arquivo:").enabled(false).bind(chkOrMB), caixa(kArqMB) }),
                st }},
            Tab{"Detalhes", Column {
                GroupBox("fraMB", "Movimento Bancario").holding(formulario(kDetalhes)),
                st }},
        }, &sstRecebimento),
        Row { Button("cmdConciliar", "&Conciliar").onClicked([this] { FormHelper::operacao([this] { conciliar(); }); }),
              Button("cmdRel", "ROs").onClicked([this] { FormHelper::operacao([this] { listarROs(); }); }), st,
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);
    forms::paginaAoFocar(*caixa("txtAdmin"), *sstRecebimento, 0);
    forms::paginaAoFocar(*caixa("txtJustMB"), *sstRecebimento, 1);
    // Every activation, also when a window this one opened closes, brings back the first page.
    base().setAtivacao([this] { sstRecebimento->setCurrentIndex(0); });
}

// The window lives on the stack for the length of this call, so nothing may keep a pointer to it
// afterwards.
void frmRec_Det::mostrar(const receivables::ChaveRecebimento& chave, QWidget* pai, bool relatar) {
    frmRec_Det detalhe(chave, pai);
    inquiry::abrirDetalhe(detalhe, relatar);
}

QString frmRec_Det::comandoLeitura(const receivables::ChaveRecebimento& k) {
    return database::callText(QStringLiteral("CNC_CONS_REC_GRID"),
                              {Arg::text(k.admin), Arg::numberText(k.loja), Arg::dateText(k.dataPag), Arg::number(k.banco)},
                              {QStringLiteral(" "), kSeparadorLeitura});
}

// The bank is not among the arguments: the reconciliations are looked up by administrator, payment
// date and store alone.
QString frmRec_Det::comandoConciliacoes(const QString& admin, const QDate& dataPag, const QString& loja) {
    return database::callText(QStringLiteral("CNC_CONS_CMAN_REC"), {Arg::text(admin), Arg::date(dataPag), Arg::numberText(loja)},
                              {QStringLiteral(" "), kSeparadorLeitura});
}

// The same day goes in twice, as both ends of the period. The stores go in as raw text because
// "IN(...)" is a piece of a condition and not a value; quoted as text it would no longer work as
// one.
QString frmRec_Det::comandoROs(const QDate& data, const QString& admin, const visibilidade::Lojas& lojas, const QString& banco) {
    return database::callText(QStringLiteral("CNC_CONS_PREC_RECEBIMENTO"),
                              {Arg::date(data), Arg::date(data), Arg::text(admin),
                               Arg::raw(QStringLiteral("IN(") + visibilidade::textoDeLojas(lojas) + u')'), Arg::numberText(banco)},
                              {QStringLiteral(" "), kSeparadorROs});
}

void frmRec_Det::carregar() {
    forms::posicionar(*this, 200);
    sstRecebimento->setCurrentIndex(0);
    FormHelper::operacao([this] { ler(); });
}

// The boxes are emptied only after the receipt has been found, and before any is written. The
// codes kept in admin_ and loja_ must be set before the reconciliation search at the end, which
// uses them.
void frmRec_Det::ler() {
    // The receipt only when the user sees its administrator and store.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    const odbc::Recordset rs = database::onData(database::Envio::visiveis(regra, comandoLeitura(chave_)));
    if (!rs.isOpen() || rs.recordCount() == 0) {
        // Closes without a message of its own, and leaves the boxes and the kept codes untouched.
        base().fechar();
        return;
    }
    // A value that became Null since the last read must not keep its old text.
    for (const CaixaDetalhe& c : kGeral) escrever(c.nome, QString());
    // Needed because these are written only when a bank reconciliation turns up; without one, the
    // text of an earlier reading would stay.
    for (const CaixaDetalhe& c : kDetalhes) escrever(c.nome, QString());
    escrever(kConcMB.nome, QString());
    escrever(kArqMB.nome, QString());
    chkOrMB->setChecked(false);

    preencher(kGeral, rs);
    admin_ = rs.text(QStringLiteral("Adm_Codigo_Admin"));
    loja_ = rs.text(QStringLiteral("Loj_Numero_Loja"));
    banco_ = rs.text(QStringLiteral("Rec_Banco"));

    // A status the table does not hold shows as its code.
    const QVariant situacao = rs.value(QString::fromLatin1(kConcMB.campo));
    // The code itself is kept for the reconciliation to check against, with a null status as an
    // empty text; the description below is for the screen only.
    chave_.statusMB = situacao.isNull() ? QString() : situacao.toString();
    // Kept unseen with it: what the reconciliation would write besides the receipt must still hold it.
    chave_.abaixo = conciliacao::lidasDoRecebimento(chave_.admin, chave_.loja, chave_.dataPag, chave_.banco);
    // With a null status the table is not read at all and the box stays blank from the clearing
    // above.
    if (situacao.isValid() && !situacao.isNull()) {
        const QString codigo = situacao.toString();
        QString texto = codigo;
        odbc::Recordset status = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_SC")));
        if (status.isOpen())
            for (status.moveFirst(); !status.isEOF(); status.moveNext())
                if (status.text(QStringLiteral("SC_Codigo")) == codigo) {
                    texto = status.text(QStringLiteral("SC_Descricao"));
                    break;
                }
        escrever(kConcMB.nome, texto);
    }

    const QVariant arquivo = rs.value(QStringLiteral("Rec_AProc_Origem_Banco"));
    if (arquivo.isValid() && !arquivo.isNull()) {
        // Ticked as soon as the receipt names a source file, even if the search for its name then
        // finds nothing and the box beside it stays empty.
        chkOrMB->setChecked(true);
        const odbc::Recordset aproc = database::onData(database::Envio::daEmpresa(
            "the name of the file a receipt the user sees came from",
            database::callText(QStringLiteral("CNC_CONS_APROC_POR_ID"), {Arg::numberText(arquivo.toString())})));
        if (aproc.isOpen() && aproc.recordCount() > 0) escrever(kArqMB.nome, aproc.text(QString::fromLatin1(kArqMB.campo)));
    }

    // The last MB reconciliation read stays on screen; the other kinds are not this window's.
    odbc::Recordset cman = database::onData(database::Envio::daChave(
        regra, admin_, loja_.toInt(), comandoConciliacoes(admin_, rs.value(QStringLiteral("Rec_Data_Pag")).toDate(), loja_)));
    // Each MB row overwrites all three boxes, so they show one reconciliation and not parts of
    // several. With rows MB, MF, MB the third one remains, which makes the order of the result
    // matter.
    if (cman.isOpen())
        for (cman.moveFirst(); !cman.isEOF(); cman.moveNext())
            if (cman.text(QStringLiteral("TCon_Tipo_Conciliacao")) == QStringLiteral("MB"))
                for (const CaixaDetalhe& c : kDetalhes) escrever(c.nome, cman.text(QString::fromLatin1(c.campo)));
}

// Needs a ler() that filled the date box and the kept codes. With 'forcar' false, an empty result
// is announced, empties ros_ and returns false. With 'forcar' true it is accepted in silence, and
// ros_ gets no rows but still the date, stores and bank that a caller may need.
bool frmRec_Det::fnBuscaROsRecebimento(bool forcar) {
    receivables::ROsRecebimento r;
    r.inicio = fmt::readDateAnyForm(caixa("txtDataCredito")->text());
    if (!r.inicio.isValid()) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmRec_Det"), QStringLiteral("Type mismatch"));
    // The period is a single day, the receipt's payment date.
    r.fim = r.inicio;
    r.admin = admin_;
    bool ok = false;
    const qint32 loja = loja_.toInt(&ok);
    // toInt gives 0 for an unreadable text, which could pass for a store number; the flag tells
    // the two apart.
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmRec_Det"), QStringLiteral("Type mismatch"));
    r.lojas = visibilidade::lojasDoTexto(funcs::FC_Hierarquia_Loja(loja, true));
    // An empty bank becomes 0 in the structure, while the statement below is composed from the
    // text itself.
    r.banco = static_cast<qint16>(banco_.toInt());
    // The stores below the receipt's are not all his for every user: only the ROs he sees.
    r.ros = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), comandoROs(r.inicio, r.admin, r.lojas, banco_)));
    ui::restorePointer();
    if (!(r.ros.isOpen() && r.ros.recordCount() > 0) && !forcar) {
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbOKOnly | ui::vbInformation);
        // Drops whatever an earlier search left, so no caller can find old rows after a false.
        ros_ = receivables::ROsRecebimento();
        return false;
    }
    {
        ui::Hourglass ampulheta;
        r.bruto = somaArredondada(r.ros, "PRec_Valor_Bruto");
        r.liquido = somaArredondada(r.ros, "PRec_Valor_Liquido");
        r.ajustado = somaArredondada(r.ros, "PRec_Valor_Ajustado");
        r.credito = somaArredondada(r.ros, "PRec_Valor_Credito");
        // The four sums have gone through the rows; whoever receives them starts at the first. The
        // test is needed because a forced search can arrive here with none.
        if (r.ros.isOpen() && r.ros.recordCount() > 0) r.ros.moveFirst();
    }
    // Assigned only once everything has been read and summed: an exception on the way leaves the
    // previous ros_ whole.
    ros_ = r;
    return true;
}

// Yes reconciles the receipt with all its ROs, No opens the choice of ROs, Cancel leaves. Each
// branch tests that its window is available before it searches or opens anything.
void frmRec_Det::conciliar() {
    if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, 4530)) {
        ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    // The third button, Cancel, is the default, so pressing Enter by reflex reconciles nothing.
    const int resposta = ui::MsgBox(kPergunta, ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3,
                                    QStringLiteral("Conciliação Manual em Massa"));
    const receivables::Janelas& janelas = receivables::janelas();
    if (resposta == ui::vbYes) {
        if (!janelas.conciliarRecebimento) {
            ui::MsgBox(QStringLiteral("A conciliação manual de recebimentos não está disponível nesta versão."),
                       ui::vbOKOnly | ui::vbInformation);
            return;
        }
        // A true result requests the new reading at the end of the method.
        if (janelas.conciliarRecebimento(chave_, this)) bReload = true;
    } else if (resposta == ui::vbNo) {
        if (!janelas.conciliarRecebimentoEmMassa) {
            ui::MsgBox(QStringLiteral("A conciliação em massa de previsões de recebimentos não está disponível nesta versão."),
                       ui::vbOKOnly | ui::vbInformation);
            return;
        }
        // Forced, so the mass window opens even for a receipt without ROs. The return value can be
        // ignored: with true the method either returns true or throws.
        fnBuscaROsRecebimento(true);
        janelas.conciliarRecebimentoEmMassa(chave_, ros_, this);
        // Lets go of the rows only; the totals and the store list stay in ros_ until the next
        // search replaces them.
        ros_.ros = odbc::Recordset();
        // The list may have reconciled the receipt: what this detail shows and checks against is
        // what the base now holds.
        ler();
        // The reading has just been done; going on to the test at the end could repeat it.
        return;
    } else {
        return;
    }
    if (bReload) ler();
}

// The inner block destroys the list window, and its copy of the structure with it, before the rows
// are let go here.
void frmRec_Det::listarROs() {
    if (!fnBuscaROsRecebimento(false)) return;
    {
        frmRecConsGrid lista(ros_, this);
        FormHelper::mostrarModal(lista);
    }
    ros_.ros = odbc::Recordset();
}
