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
    if (!f.base().carregar()) return false;
    FormHelper::mostrarModal(f);
    return f.bReload;
}

std::optional<conciliacao::Cabecalho> frmConcilManualRec::escolher(const conciliacao::Recebimento& recebimento,
                                                                    QWidget* parent) {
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
        bReload = true;
        modoU();
    } else if (modo == QLatin1String("S")) {
        preencherResposta(kTipo, status(), justificativa(), descricao());
    } else {
        modoInvalido();
    }
    close();
}

QString frmConcilManualRec::chave(const conciliacao::Recebimento& r) {
    return r.admin.trimmed() + u'/' + QString::number(conciliacao::numeroLoja(r.loja)) + u'/' +
           conciliacao::dataDaChave(r.dataPag).toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" banco ") +
           QString::number(r.banco);
}

bool frmConcilManualRec::conferir(const conciliacao::Recebimento& r, const QString& pedido,
                                  conciliacao::Pulados& pulados) {
    const QDate data = conciliacao::dataDaChave(r.dataPag);
    if (!data.isValid())
        throw AppError(errnum::kTypeMismatch, QStringLiteral("FC_Concilia_Manual_Recebimento"), QStringLiteral("Tipo incompatível."));
    // The receipt's status goes by administrator, store and day: the other banks' receipts of that
    // day take it too, and are read and held with the receipt's own.
    odbc::Recordset rs = database::shared().ExecutarQuerySQL(
        conciliacao::comandoStatusRecebimentos(database::connection(), r.admin, conciliacao::numeroLoja(r.loja), data),
        database::connection());
    std::optional<QString> doItem;
    QList<conciliacao::LinhaAlcancada> outros;
    if (rs.isOpen())
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            conciliacao::Recebimento outro = r;
            outro.banco = rs.value(1).toInt();
            const QString status = rs.value(0).toString();
            if (outro.banco == r.banco) doItem = status;
            else outros << conciliacao::LinhaAlcancada{chave(outro), status};
        }
    return conciliacao::conferirAlcance(doItem, chave(r), [&] { return outros; }, r.status, pedido, pulados);
}

void frmConcilManualRec::modoU() {
    const QDate data = conciliacao::dataDaChave(rec_.dataPag);
    const QString st = status();
    conciliacao::executarItens(
        {kTipo, st, justificativa(), descricao(), globals::gsUsuario},
        [&](const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
            if (!conferir(rec_, st, pulados)) return true;
            return funcs::FC_Concilia_Manual_Recebimento(id, kTipo, st, rec_.admin, data, rec_.loja, conciliado);
        },
        [&](const QString& id) {
            // Its failure is an error, shown as such after the rollback.
            database::shared().ExecutarSpSQL(
                database::callText(QStringLiteral("SP_CONCILIA_RECEBIMENTO"),
                                   {Arg::text(rec_.admin), Arg::number(conciliacao::numeroLoja(rec_.loja)),
                                    Arg::date(data), Arg::text(st), Arg::number(rec_.banco), Arg::raw(id)}),
                database::connection());
        },
        true);
}
