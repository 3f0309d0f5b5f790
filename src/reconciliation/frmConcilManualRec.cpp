/*
 * Reconciles the bank movement of one receipt by hand, or only collects the choices for a caller.
 * In mode U, mostrar keeps the receipt with the rows read below it, confirmar validates, and modoU
 * runs a single item: conferir locks and compares the rows, and its answer decides whether the
 * item is written whole, only below the receipt, or not at all. The carry-over to the ROs goes out
 * in the run's second callback. In mode S, escolher shows the same dialog and confirmar just fills
 * in the answer.
 */
#include "reconciliation/frmConcilManualRec.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/FormHelper.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/globals.h"

#include <QComboBox>

using database::Arg;

namespace {
const QString kTipo = QStringLiteral("MB");
}  // namespace

frmConcilManualRec::frmConcilManualRec(QWidget* parent)
    : DialogoConciliacaoItem(QStringLiteral("frmConcilManualRec"), QStringLiteral("Conciliação Manual de Recebimentos"),
                             {QStringLiteral("Movimento Bancário")}, parent) {
    montar(forms::layout::Space(0));
}

bool frmConcilManualRec::mostrar(const conciliacao::Recebimento& recebimento, QWidget* parent) {
    frmConcilManualRec f(parent);
    f.modo_ = QStringLiteral("U");
    f.rec_ = recebimento;
    if (!f.rec_.abaixo) f.rec_.abaixo = lidas(recebimento);
    if (!f.base().carregar()) return false;
    FormHelper::mostrarModal(f);
    return f.bReload;
}

std::optional<conciliacao::Cabecalho> frmConcilManualRec::escolher(const conciliacao::Recebimento& recebimento,
                                                                    QWidget* parent) {
    // Nothing is read below the receipt here: this mode writes nothing itself, so rec_.abaixo
    // stays as the caller gave it.
    frmConcilManualRec f(parent);
    f.modo_ = QStringLiteral("S");
    f.rec_ = recebimento;
    return f.perguntar();
}

void frmConcilManualRec::tipoEscolhido() {
    if (tipo() == 0) carregarStatus(QStringLiteral("in('  ','CM','DV')"));
}

void frmConcilManualRec::confirmar() {
    // The status is asked for as in the other dialogs: no header or procedure gets an empty one.
    if (!validar({Checagem::Descricao, Checagem::Justificativa, Checagem::Tipo, Checagem::Status},
                 "Você deve escolher uma justificativa!"))
        return;
    const QString& modo = modo_;
    if (modo == QLatin1String("U")) {
        // Set ahead of modoU, because an exception there would pass over a later assignment and
        // the opener would not learn that it has to reload.
        bReload = true;
        modoU();
    } else if (modo == QLatin1String("S")) {
        preencherResposta(kTipo, status(), justificativa(), descricao());
    } else {
        modoInvalido();
    }
    close();
}

// Store and date texts become a number and a date first, because conferir finds the receipt's own
// row by comparing this name with the names of the rows read from the base.
QString frmConcilManualRec::chave(const conciliacao::Recebimento& r) {
    return conciliacao::nomeDoRecebimento(r.admin, conciliacao::numeroLoja(r.loja), conciliacao::dataDaChave(r.dataPag),
                                          r.banco);
}

// The window's reading wins over a fresh one. mostrar stores the result in rec_, so in mode U the
// calls from conferir get those same rows back and can detect what changed since.
conciliacao::LidasAbaixo frmConcilManualRec::lidas(const conciliacao::Recebimento& r) {
    if (r.abaixo) return *r.abaixo;
    return conciliacao::lidasDoRecebimento(r.admin, r.loja, r.dataPag, r.banco);
}

conciliacao::Escrita frmConcilManualRec::conferir(const conciliacao::Recebimento& r, const QString& pedido,
                                                  conciliacao::Pulados& pulados, bool comROs) {
    using conciliacao::Escrita;
    const QDate data = conciliacao::dataDaChave(r.dataPag);
    if (!data.isValid())
        throw AppError(errnum::kTypeMismatch, QStringLiteral("FC_Concilia_Manual_Recebimento"), QStringLiteral("Tipo incompatível."));
    const qint32 loja = conciliacao::numeroLoja(r.loja);
    // The receipt's status goes by administrator, store and day: the other banks' receipts of that
    // day take it too, and are read and held with the receipt's own.
    const QString nome = chave(r);
    // Stays empty when the receipt is no longer among the rows of its day; comparar is then given
    // no status.
    std::optional<QString> doItem;
    QList<conciliacao::LinhaAbaixo> outros;
    for (const conciliacao::LinhaAbaixo& l : conciliacao::recebimentosDoDia(r.admin, loja, data, true)) {
        // The bank is part of the name: for the receipt of bank 341, the row of bank 237 on the
        // same day and store goes to outros.
        if (l.nome == nome) doItem = l.status;
        else outros << l;
    }
    const conciliacao::Conferencia c = conciliacao::comparar(doItem, r.status, pedido);
    if (c == conciliacao::Conferencia::JaNoStatus && comROs) {
        // Its own row stays as it is; what its carry-over reaches below is checked as any other.
        const int antes = pulados.alcance.total();
        if (!conciliacao::conferirAbaixo(conciliacao::rosDoRecebimento(r.admin, loja, data, r.banco, true), lidas(r),
                                         pedido, pulados))
            return Escrita::Nada;
        // A total that grew, say from 3 to 5, means rows below would change. An unchanged one
        // falls through, and segue is handed JaNoStatus for the receipt itself.
        if (pulados.alcance.total() > antes) return Escrita::SoAbaixo;
    }
    if (!pulados.segue(c, nome)) return Escrita::Nada;
    QList<conciliacao::LinhaAbaixo> abaixo = outros;
    if (comROs) abaixo << conciliacao::rosDoRecebimento(r.admin, loja, data, r.banco, true);
    // One check covers the other receipts and the ROs together, so a false answer leaves the whole
    // receipt unwritten.
    return conciliacao::conferirAbaixo(abaixo, lidas(r), pedido, pulados, r.status) ? Escrita::Tudo : Escrita::Nada;
}

void frmConcilManualRec::modoU() {
    // Not tested here: conferir reads the same text and throws on an invalid date before the calls
    // below use this one.
    const QDate data = conciliacao::dataDaChave(rec_.dataPag);
    const QString st = status();
    conciliacao::executarItens(
        {kTipo, st, justificativa(), descricao(), globals::gsUsuario},
        [&](const alcance::Prova& prova, const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
            // The carry-over to every RO of the receipt (SP_CONCILIA_RECEBIMENTO, below) is checked
            // here, before anything of the item is written.
            const conciliacao::Escrita e = conferir(rec_, st, pulados, true);
            if (e == conciliacao::Escrita::Nada) return true;
            // The last argument is false for SoAbaixo, which leaves out the receipt's own status
            // call while the item and its carry-over still go.
            return funcs::FC_Concilia_Manual_Recebimento(id, kTipo, st, rec_.admin, data, rec_.loja, conciliado,
                                                         e == conciliacao::Escrita::Tudo);
        },
        [&](const alcance::Prova& prova, const QString& id) {
            // Its failure is an error, shown as such after the rollback.
            database::onData(database::Envio::noAlcance(
                prova, database::callText(QStringLiteral("SP_CONCILIA_RECEBIMENTO"),
                                   {Arg::text(rec_.admin), Arg::number(conciliacao::numeroLoja(rec_.loja)),
                                    Arg::date(data), Arg::text(st), Arg::number(rec_.banco), Arg::raw(id)})));
        },
        true);
}
