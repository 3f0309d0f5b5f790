/*
 * Corrects by hand the status and the value of one receivable forecast and carries the status down
 * to the sales and instalments of its RO. mostrar stores the key and the rows read below it, then
 * confirmar validates the choices and hands over to modoU, which reads the forecast, works out the
 * corrected value and starts executarItens. That run takes two callbacks: the first locks,
 * compares and writes the item, the second sends the status, value and carry-over calls. When the
 * base no longer holds what was read, the forecast is skipped as altered instead of being
 * overwritten.
 */
#include "reconciliation/frmConcilManualPrevRec.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/Alcance.h"
#include "session/globals.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

using database::Arg;

namespace {
// The same three codes serve both movement types, so aoCarregar and tipoEscolhido pass the same
// condition. The first code is two blanks, not an empty text.
const QString kStatus = QStringLiteral("in('  ','CM','DV')");

// Turns an unreadable key date into a type mismatch error. modoU calls it first, so a bad date
// stops the confirmation before anything is asked of the base.
QDate dataExigida(const QString& texto) {
    const QDate d = conciliacao::dataDaChave(texto);
    if (!d.isValid()) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmConcilManualPrevRec"), QStringLiteral("Tipo incompatível."));
    return d;
}
}  // namespace

frmConcilManualPrevRec::frmConcilManualPrevRec(QWidget* parent)
    : DialogoConciliacaoItem(QStringLiteral("frmConcilManualPrevRec"),
                             QStringLiteral("Conciliação Manual de Previsões de Recebimento"),
                             {QStringLiteral("Movimento Financeiro"), QStringLiteral("Movimento Bancário")}, parent) {
    using namespace forms::layout;
    // Credit starts checked, so an amount typed without touching the options is added to the
    // value.
    montar(GroupBox("fraValor", "Valor").holding(Row {
        Column { Radio("OptCredito", "Informar Valor a Crédito").checked().bind(OptCredito),
                 Radio("OptDebito", "Informar Valor a Débito").bind(OptDebito) },
        st, Label("lblValor", "Valor: R$"),
        Money("txtValor").mode(MoneyBox::Mode::Digits).maxLength(12).chars(14).align(Qt::AlignRight).bind(txtValor) }));
    cboDominio->setEditable(true);
    // Zero is the neutral correction: left as it is, a confirmation changes the status and keeps
    // the value the forecast holds.
    txtValor->setText(QStringLiteral("0,00"));
}

void frmConcilManualPrevRec::mostrar(const conciliacao::Previsao& previsao, QWidget* parent) {
    frmConcilManualPrevRec f(parent);
    f.modo_ = QStringLiteral("U");
    f.previsao_ = previsao;
    // Rows the opener already read are kept, because the later check is against what its user saw.
    // Otherwise they are read here, ahead of the modal loop, so that a change made while the
    // dialog stands open shows up as a difference on confirming.
    if (!f.previsao_.abaixo)
        f.previsao_.abaixo = conciliacao::lidasDaPrevisao(previsao.admin, previsao.loja, previsao.numeroRO, previsao.dataRO,
                                                          previsao.dataPag);
    if (!f.base().carregar()) return;
    FormHelper::mostrarModal(f);
}

// Text that MoneyBox cannot read counts as zero, which corrects nothing, rather than stopping the
// confirmation.
Amount frmConcilManualPrevRec::valorDigitado(const QString& texto) { return MoneyBox::read(texto).value_or(Amount()); }

void frmConcilManualPrevRec::aoCarregar() { carregarStatus(kStatus); }

void frmConcilManualPrevRec::tipoEscolhido() { carregarStatus(kStatus); }

void frmConcilManualPrevRec::confirmar() {
    if (!validar({Checagem::Descricao, Checagem::Justificativa, Checagem::Status, Checagem::Tipo},
                 "Você deve escolher uma Justificativa!"))
        return;
    if (modo_ == QLatin1String("U")) modoU();
    else modoInvalido();
    // Also reached when modoU refused or skipped the forecast, since it then returns normally. An
    // exception from modoU passes over this line.
    close();
}

// Works in three stages: the ownership check, the reading with its possible question, and the run.
// The question comes before executarItens, so no row locked by the run waits for the user's
// answer.
void frmConcilManualPrevRec::modoU() {
    const conciliacao::Previsao& k = previsao_;
    const QDate dataRO = dataExigida(k.dataRO);
    const QDate dataPag = dataExigida(k.dataPag);
    const qint32 loja = conciliacao::numeroLoja(k.loja);
    // Type 0 is the first entry of the list given to the constructor, the financial movement; any
    // other selection is handled as MB.
    const bool mf = tipo() == 0;
    const QString dimensao = mf ? QStringLiteral("MF") : QStringLiteral("MB");
    // A forecast no longer his is told as the run tells it, before anything of it is read; the run
    // holds it again once its row is locked.
    try {
        conciliacao::doUsuario(k.admin, loja);
    } catch (const alcance::Recusada& r) {
        conciliacao::avisarAlterados({r.texto});
        return;
    }
    const odbc::Recordset rs = database::onData(database::Envio::daChave(
        visibilidade::Regra::atual(), k.admin, loja,
        database::callText(QStringLiteral("CNC_CONS_PREC_GRID"), {Arg::text(k.admin), Arg::number(loja),
                                                                   Arg::text(k.numeroRO), Arg::date(dataRO),
                                                                   Arg::date(dataPag)})));
    if (!rs.isOpen() || rs.recordCount() == 0)
        throw AppError(errnum::kNoCurrentRecord, QStringLiteral("frmConcilManualPrevRec"), QStringLiteral("Previsão de recebimento não encontrada."));
    // The value corrected, as this confirmation read it: what the base must still hold when it is written.
    const std::optional<Amount> lido = Amount::fromVariant(rs.value(mf ? QStringLiteral("PRec_Valor_Credito")
                                                                       : QStringLiteral("PRec_Valor_Depositado")));
    // A null value counts as zero in the sum, while lido keeps the null for the comparison inside
    // the run.
    const Amount base = lido.value_or(Amount());
    const Amount valor = valorDigitado(txtValor->text());
    // With 1.500,00 read and 20,00 typed, credit gives 1.520,00 and debit gives 1.480,00.
    const Amount corrigido = OptCredito->isChecked() ? base + valor : base - valor;
    const std::optional<Amount> ajustado = Amount::fromVariant(rs.value(QStringLiteral("PRec_Valor_Ajustado")));
    // Asked only for MF, when an adjusted value exists and DV is not already chosen. With 1.520,00
    // adjusted, correcting 1.500,00 by a credit of 20,00 matches and asks nothing; a credit of
    // 25,00 gives 1.525,00 and asks. Answering No keeps the chosen status and the confirmation
    // goes on.
    if (mf && status() != QLatin1String("DV") && ajustado && corrigido != *ajustado) {
        const int r = ui::MsgBox(QStringLiteral("Deseja Alterar o Status de Conciliação para DV?\r\rO Valor a Crédito ficará "
                                                "diferente do Valor Ajustado da Previsão de Recebimento."),
                                 ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção:"));
        if (r == ui::vbYes) dcConc->setCurrentIndex(dcConc->findData(QStringLiteral("DV")));
    }
    // Read only now, because the answer above may have moved the combo to DV.
    const QString st = status();
    const conciliacao::LidasAbaixo lidas = k.abaixo.value_or(conciliacao::LidasAbaixo());
    conciliacao::executarItens(
        {dimensao, st, justificativa(), descricao(), globals::gsUsuario},
        [&](const alcance::Prova& prova, const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
            // The forecast as the base holds it now, its row locked: the dimension reconciled against
            // what the detail showed, the value corrected against what the detail and this
            // confirmation read of it.
            const std::optional<conciliacao::PrevisaoNaBase> agora =
                conciliacao::lerPrevisao(k.admin, loja, k.numeroRO, dataRO, dataPag, true);
            // A forecast gone from the base is passed as no status. The code below uses agora
            // without testing it, so it depends on comparar answering Alterado for that case.
            const conciliacao::Conferencia c = conciliacao::comparar(
                agora ? std::optional<QString>(mf ? agora->statusMF : agora->statusMB) : std::nullopt,
                mf ? k.statusMF : k.statusMB, st);
            if (c == conciliacao::Conferencia::Alterado) {
                pulados.segue(c, k.numeroRO);
                return true;
            }
            const QString valorAgora = conciliacao::textoValor(agora->valor(dimensao));
            const auto doDetalhe =
                lidas.constFind(conciliacao::chaveValorPrevisao(dimensao, k.admin, loja, k.numeroRO, dataRO, dataPag));
            // corrigido was worked out from lido, so it may be written only while the base still
            // holds lido: with 1.500,00 read and 1.490,00 there now, writing would undo somebody's
            // change. The detail's own reading is compared only when lidas has an entry for this
            // value.
            if (valorAgora != conciliacao::textoValor(lido) || (doDetalhe != lidas.cend() && *doDetalhe != valorAgora)) {
                pulados.segue(conciliacao::Conferencia::Alterado, k.numeroRO);
                return true;
            }
            // The carry-over to the RO's sales and instalments (SP_CONCILIA_MF_TRANS or _MB_TRANS,
            // after the item) writes only rows held here as the detail read them, and that their own
            // route would let take the status.
            const int antes = pulados.alcance.total();
            if (!conciliacao::conferirAbaixo(
                    conciliacao::vendasDoRO(dimensao, k.admin, loja, k.numeroRO, dataRO, dataPag, true), lidas, st,
                    pulados))
                return true;
            // Already at the status: the confirmation still goes when it changes the value or a row below.
            if (c == conciliacao::Conferencia::JaNoStatus && pulados.alcance.total() == antes &&
                conciliacao::textoValor(corrigido) == valorAgora) {
                // Reached when the status is already there, no row below was counted and the value
                // stays the same. Typing 0,00 over 1.500,00 meets the last condition; typing 20,00
                // does not, and the item is written.
                pulados.segue(c, k.numeroRO);
                return true;
            }
            return funcs::FC_Concilia_Manual_Previsao(id, dimensao, st, k.admin, k.numeroRO, dataRO, dataPag, k.loja,
                                                      conciliado);
        },
        [&](const alcance::Prova& prova, const QString& id) {
            const auto enviar = [&prova](const QString& texto) { database::onData(database::Envio::noAlcance(prova, texto)); };
            enviar(database::callText(QStringLiteral("SP_CNC_ATU_STATUS_CONC_PREC"), {Arg::raw(id)}));
            // The amount enters the call as raw text, hence the invariant style: a decimal comma
            // would read as a separator between arguments. Of the first two arguments below, MF
            // fills the first and MB the second, and the other goes as null.
            const Arg texto = Arg::raw(corrigido.format(AmountStyle::Invariant));
            // The key dates from date values, never from the texts handed on.
            enviar(database::callText(QStringLiteral("CNC_ATU_VLR_CRED_PREC"),
                                      {mf ? texto : Arg::null(), mf ? Arg::null() : texto, Arg::text(k.admin),
                                       Arg::text(k.numeroRO), Arg::number(loja), Arg::date(dataRO), Arg::date(dataPag)},
                                      {QStringLiteral("  "), QStringLiteral(", ")}));
            enviar(database::callText(mf ? QStringLiteral("SP_CONCILIA_MF_TRANS") : QStringLiteral("SP_CONCILIA_MB_TRANS"),
                                      {Arg::raw(id)}));
        },
        false);
}
