#include "adjustments/ConciliacaoAutomatica.h"

#include "adjustments/ChaveAjuste.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Alcance.h"
#include "session/Envio.h"
#include "forms/ErrorBoxes.h"
#include "forms/InquiryResult.h"
#include "reconciliation/BuscaTransacao.h"
#include "reconciliation/ConciliacaoItens.h"

namespace adjustments {

namespace {

using database::Arg;

AppError erro(qint32 numero, const QString& descricao) {
    return AppError(numero, QStringLiteral("frmAjustes.cConcilAuto"), descricao);
}

QVariant campo(const odbc::Recordset& rs, const char* nome) { return rs.value(QString::fromLatin1(nome)); }
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The store as a 32-bit number.
qint32 lojaDaLinha(const odbc::Recordset& rs) {
    bool ok = false;
    const qint64 n = campo(rs, "Loj_Numero_Loja").toString().trimmed().toLongLong(&ok);
    if (!ok) throw erro(errnum::kTypeMismatch, QStringLiteral("Type mismatch"));
    if (n < INT32_MIN || n > INT32_MAX) throw erro(errnum::kOverflow, QStringLiteral("Overflow"));
    return qint32(n);
}

qint64 nsuDaLinha(const odbc::Recordset& rs) {
    bool ok = false;
    const qint64 n = campo(rs, "conc_nsu_admin").toString().trimmed().toLongLong(&ok);
    if (!ok) throw erro(errnum::kTypeMismatch, QStringLiteral("Type mismatch"));
    return n;
}

QDate diaNaoNulo(const odbc::Recordset& rs, const char* nome) {
    const QVariant v = campo(rs, nome);
    if (nulo(v)) throw erro(errnum::kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return v.toDate();
}

// The key of a row as this run tells adjustments apart.
QString chave(const odbc::Recordset& rs) {
    return inquiry::textosDaLinha(rs, {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("Aj_Numero_RV"),
                                       QStringLiteral("Aj_Data_Ajuste"), QStringLiteral("PRec_Data_Pag"),
                                       QStringLiteral("Loj_Numero_Loja"), QStringLiteral("Aj_Identificador")})
        .join(u'\x1f');
}

bool pendente(const odbc::Recordset& rs) {
    QString s = rs.text(QStringLiteral("Aj_Conc_Admin_Mov_Financ"));
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s.isEmpty();
}

// The status of the transaction's future event when a manual reconciliation of it, still
// current, has an id; nothing when the adjustment does not qualify. Read inside the row's
// transaction, the sale's row held first: a reconciliation of its EF holds that row before it
// writes its header and status, so another user's either came before (and its header and status
// are what is read here) or waits for this transaction's end.
struct Origem {
    QString status;
    qint64 id = 0;
};

std::optional<Origem> origem(alcance::Conferencia& dele, const odbc::Recordset& rs, qint32 loja) {
    const qint64 nsu = nsuDaLinha(rs);
    const QString admin = rs.text(QStringLiteral("Adm_Codigo_Admin"));
    const odbc::Recordset t = funcs::FC_Busca_Transacao(rs.text(QStringLiteral("conc_nsu_admin")), admin,
                                                        campo(rs, "Conc_Data_Transacao").toDateTime(), loja, false);
    if (!t.isOpen() || t.isEOF()) return std::nullopt;
    const QDateTime quando = campo(t, "Conc_Data_Transacao").toDateTime();
    bool ok = false;
    const qint64 nsuVenda = t.text(QStringLiteral("conc_nsu_admin")).trimmed().toLongLong(&ok);
    if (!ok) throw erro(errnum::kTypeMismatch, QStringLiteral("Type mismatch"));
    const odbc::Recordset venda = dele.travarLinhas(
        {QStringLiteral("CSint_Conc_Admin_Evt_Fut")}, QStringLiteral("cnc_concil_transacao"),
        alcance::Onde::igual(QStringLiteral("conc_nsu_admin"), nsuVenda)
            .e(alcance::Onde::igual(QStringLiteral("Adm_Codigo_Admin"), t.text(QStringLiteral("Adm_Codigo_Admin"))))
            .e(alcance::Onde::data(QStringLiteral("Conc_Data_Transacao"), quando, true)));
    if (!venda.isOpen() || venda.isEOF()) return std::nullopt;
    const QString ef = venda.text(QStringLiteral("CSint_Conc_Admin_Evt_Fut"));
    // The adjustment's NSU and administrator, the day of the transaction found.
    const odbc::Recordset m = database::onData(database::Envio::daChave(
        visibilidade::Regra::atual(), admin, t.value(QStringLiteral("Loj_Numero_Loja")).toInt(), chamadaCmanTrans(nsu, admin, quando.date())));
    if (!m.isOpen() || m.isEmpty()) return std::nullopt;
    const QVariant statusCman = campo(m, "cman_status_conciliacao");
    if (nulo(statusCman) || statusCman.toString() != ef) return std::nullopt;
    const QVariant id = campo(m, "cman_id_conciliacao");
    if (nulo(id) || id.toLongLong() == 0) return std::nullopt;
    return Origem{ef, id.toLongLong()};
}

}  // namespace

QString chamadaCmanTrans(qint64 nsu, const QString& admin, const QDate& dia) {
    const QString sep = QString(11, u' ') + QStringLiteral(", ");
    return database::callText(QStringLiteral("CNC_CONS_CMAN_TRANS"),
                              {Arg::text(QStringLiteral("EF")), Arg::number(nsu).after(sep + u' '), Arg::text(admin),
                               Arg::date(dia)},
                              {QStringLiteral(" "), sep});
}

QString chamadaStatusMF(const QString& status, const odbc::Recordset& linha, qint32 loja) {
    const QString sep = QString(14, u' ') + QStringLiteral(", ");
    // The dates as the workstation writes them: the time only when it is not midnight.
    return database::callText(QStringLiteral("CNC_ATU_STATUS_MF_AJ"),
                              {Arg::text(status), Arg::text(linha.text(QStringLiteral("Adm_Codigo_Admin"))),
                               Arg::text(linha.text(QStringLiteral("Aj_Numero_RV"))),
                               Arg::text(inquiry::textoChave(campo(linha, "Aj_Data_Ajuste"))),
                               Arg::text(inquiry::textoChave(campo(linha, "PRec_Data_Pag"))),
                               Arg::number(loja).after(sep + u' '), Arg::text(linha.text(QStringLiteral("Aj_Identificador")))},
                              {QStringLiteral("   "), sep});
}

QString chamadaInclusaoItem(qint64 id, const odbc::Recordset& linha, qint32 loja) {
    return database::callText(QStringLiteral("CNC_Concil_Manual_Ajustes_Inc"),
                              {Arg::number(id), Arg::text(linha.text(QStringLiteral("Adm_Codigo_Admin"))),
                               Arg::text(linha.text(QStringLiteral("Aj_Numero_RV"))),
                               Arg::date(diaNaoNulo(linha, "Aj_Data_Ajuste")), Arg::date(diaNaoNulo(linha, "PRec_Data_Pag")),
                               Arg::number(loja), Arg::text(linha.text(QStringLiteral("Aj_Identificador")))},
                              {QStringLiteral(" "), QString(21, u' ') + QStringLiteral(", ")});
}

QString fraseForaDoAlcance(const QStringList& ids) {
    if (ids.isEmpty()) return {};
    if (ids.size() == 1)
        return QStringLiteral("O ajuste %1 não foi conciliado: é de uma administradora ou loja que não é mais sua.")
            .arg(ids.first());
    return QStringLiteral("Os %1 ajustes %2 e %3 não foram conciliados: são de administradoras ou lojas que não são mais "
                          "suas.")
        .arg(ids.size())
        .arg(ids.first(ids.size() - 1).join(QStringLiteral(", ")), ids.last());
}

ResultadoConcilAuto conciliarAjustes(const odbc::Recordset& rs, QSet<QString>& feitos,
                                     const std::function<void(int)>& progresso) {
    ResultadoConcilAuto r;
    odbc::Recordset linha = rs.clone();
    const int total = linha.recordCount();
    linha.moveFirst();
    for (int i = 1; i <= total && !linha.isEOF(); ++i, linha.moveNext()) {
        if (progresso) progresso(i);
        if (!pendente(linha)) continue;
        bool falta = false;
        for (const char* c : {"conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "Loj_Numero_Loja"})
            falta = falta || nulo(campo(linha, c));
        if (falta) continue;
        const QString k = chave(linha);
        if (feitos.contains(k)) continue;
        try {
            const qint32 loja = lojaDaLinha(linha);
            // What is decided, the new status and the item stand or fall together: a write of the
            // user's reach, its rows held against his rule below, once locked.
            alcance::Transacao tx(database::Base::Dados, QStringLiteral("Nada foi conciliado."));
            // Pending is what the base holds now, the row locked until the end: the list may be
            // older than another user's reconciliation of the adjustment.
            const auto agora = conciliacao::lerStatusDoAjuste(
                tx.prova(), linha.text(QStringLiteral("Adm_Codigo_Admin")), linha.text(QStringLiteral("Aj_Numero_RV")),
                diaNaoNulo(linha, "Aj_Data_Ajuste"), diaNaoNulo(linha, "PRec_Data_Pag"), loja,
                linha.text(QStringLiteral("Aj_Identificador")));
            // The rule read with the adjustment held (the read above names its administrator and
            // store), before its sale is looked for: the sale and its reconciliation are read under
            // the rule, and would not be found for a row that left his reach, which is then named
            // as not written instead of passed over as one that does not qualify. Its status and
            // its item under the reconciliation carry the same owners.
            alcance::Conferencia& dele = tx.conferencia();
            const alcance::Linha ajuste{linha.text(QStringLiteral("Adm_Codigo_Admin")).trimmed(), loja};
            dele.porValor(QStringLiteral("cnc_ajustes"), {ajuste});
            dele.porValor(QStringLiteral("cnc_concil_manual_ajustes"), {ajuste});
            if (!dele.dele()) {
                r.foraDoAlcance << linha.text(QStringLiteral("Aj_Identificador")).trimmed();
                continue;
            }
            const auto o = origem(dele, linha, loja);
            if (!o) continue;
            if (conciliacao::comparar(agora, QString(), o->status) != conciliacao::Conferencia::Segue) {
                r.alterados << linha.text(QStringLiteral("Aj_Identificador")).trimmed();
                feitos.insert(k);
                continue;
            }
            database::onData(database::Envio::noAlcance(tx.prova(), chamadaStatusMF(o->status, linha, loja)));
            database::onData(database::Envio::noAlcance(tx.prova(), chamadaInclusaoItem(o->id, linha, loja)).preparada());
            tx.commit();
            ++r.atualizados;
            feitos.insert(k);
        } catch (const std::exception& e) {
            // The row was rolled back; the run stops there, so that the answer can say exactly
            // which adjustments were written and which were not.
            ++r.falhas;
            r.primeiraFalha = ErrorBoxes::comoAppError(e);
            r.parouEm = linha.text(QStringLiteral("Aj_Identificador")).trimmed();
            break;
        }
    }
    return r;
}

}  // namespace adjustments
