#include "reconciliation/ConciliacaoItens.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "reconciliation/ConciliacaoManual.h"
#include "forms/ErrorBoxes.h"
#include "platform/ui/MsgBox.h"

#include <QWidget>

#include <limits>
#include <optional>

namespace conciliacao {

const char* const kPeriodoFechado = "Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado.";
const char* const kJaNoStatus = "Nenhum item foi conciliado: os itens escolhidos já estão com este status de conciliação.";

qint32 numeroLoja(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("numeroLoja"), QStringLiteral("Tipo incompatível."));
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        throw AppError(errnum::kOverflow, QStringLiteral("numeroLoja"), QStringLiteral("Estouro de capacidade."));
    return qint32(n);
}

QDate dataDaChave(const QString& texto) {
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    if (d.isValid()) return d;
    d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) return d;
    // Two-digit years: 50 to 99 are of the last century, the rest of this one.
    d = QDate::fromString(t.left(8), QStringLiteral("dd/MM/yy"));
    if (d.isValid() && d.year() < 1950) d = d.addYears(100);
    return d;
}

namespace {
QString semBrancos(QString s) {
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s;
}
// SQL Server takes the lock as a table hint; Oracle and the stand-in at the end of the statement.
QString comLock(const QString& conn, const QString& coluna, const QString& tabela, const QString& filtro) {
    return FuncSQL::fnSQLLeituraBloqueada(conn, coluna, tabela, QStringLiteral("WHERE ") + filtro);
}
QString igual(const QString& coluna, const QString& texto) { return coluna + QStringLiteral(" = ") + modDralo::fnAspas(texto); }
QString dia(const QString& conn, const QString& coluna, const QDate& d) {
    return FuncSQL::fnSQLCompararData(conn, coluna, d, QStringLiteral("="), false);
}
}  // namespace

Conferencia comparar(const std::optional<QString>& naBase, const QString& visto, const QString& pedido) {
    if (!naBase) return Conferencia::Alterado;
    const QString atual = semBrancos(*naBase);
    if (atual != semBrancos(visto)) return Conferencia::Alterado;
    return atual == semBrancos(pedido) ? Conferencia::JaNoStatus : Conferencia::Segue;
}

QString comandoStatusAjuste(const QString& conn, const QString& admin, const QString& numeroRV, const QDate& dataAjuste,
                            const QDate& dataPagto, qint32 loja, const QString& identificador) {
    return comLock(conn, QStringLiteral("Aj_Conc_Admin_Mov_Financ"), QStringLiteral("cnc_ajustes"),
                   igual(QStringLiteral("Adm_Codigo_Admin"), admin) + QStringLiteral(" AND ") +
                       igual(QStringLiteral("Aj_Numero_RV"), numeroRV) + QStringLiteral(" AND ") +
                       dia(conn, QStringLiteral("Aj_Data_Ajuste"), dataAjuste) + QStringLiteral(" AND ") +
                       dia(conn, QStringLiteral("PRec_Data_Pag"), dataPagto) +
                       QStringLiteral(" AND Loj_Numero_Loja = ") + QString::number(loja) + QStringLiteral(" AND ") +
                       igual(QStringLiteral("Aj_Identificador"), identificador));
}

QString comandoStatusRecebimentos(const QString& conn, const QString& admin, qint32 loja, const QDate& dataPagto) {
    return comLock(conn, QStringLiteral("Rec_Concil_Bancaria, Rec_Banco"), QStringLiteral("cnc_recebimento"),
                   igual(QStringLiteral("Adm_Codigo_Admin"), admin) + QStringLiteral(" AND Loj_Numero_Loja = ") +
                       QString::number(loja) + QStringLiteral(" AND ") + dia(conn, QStringLiteral("Rec_Data_Pag"), dataPagto) +
                       QStringLiteral(" ORDER BY Rec_Banco"));
}

QString comandoStatusTransacoesDoDia(const QString& conn, const QString& admin, qint32 loja, const QDate& d) {
    const QString pagamento =
        FuncSQL::fnSQLNulo(conn, QStringLiteral("Csint_Data_Pag_Real"), QStringLiteral("CDet_Data_Pag_RV"));
    return comLock(conn, QStringLiteral("CSint_Conc_Admin_Mov_Banco, conc_nsu_admin, Conc_Data_Transacao"),
                   QStringLiteral("cnc_concil_transacao"),
                   igual(QStringLiteral("Adm_Codigo_Admin"), admin) + QStringLiteral(" AND Loj_Numero_Loja = ") +
                       QString::number(loja) + QStringLiteral(" AND ") + dia(conn, pagamento, d) +
                       QStringLiteral(" ORDER BY conc_nsu_admin, Conc_Data_Transacao"));
}

QString comandoStatusPrevisao(const QString& conn, const QString& coluna, const QString& admin, qint32 loja,
                              const QString& numeroRO, const QDate& dataRO, const QDate& dataPagto) {
    if (coluna != QLatin1String("PRec_Conc_Admin_Mov_Financ") && coluna != QLatin1String("PRec_Concil_Bancaria"))
        throw AppError(errnum::kInvalidCall, QStringLiteral("comandoStatusPrevisao"), QStringLiteral("Coluna inválida."));
    return comLock(conn, coluna, QStringLiteral("cnc_previsao_recebimento"),
                   igual(QStringLiteral("Adm_Codigo_Admin"), admin) + QStringLiteral(" AND Loj_Numero_Loja = ") +
                       QString::number(loja) + QStringLiteral(" AND ") + igual(QStringLiteral("PRec_Numero_RO"), numeroRO) +
                       QStringLiteral(" AND ") + dia(conn, QStringLiteral("PRec_Data_RO"), dataRO) + QStringLiteral(" AND ") +
                       dia(conn, QStringLiteral("PRec_Data_Pag"), dataPagto));
}

std::optional<QString> lerStatus(const QString& comando) {
    const odbc::Recordset rs = database::shared().ExecutarQuerySQL(comando, database::connection());
    if (!rs.isOpen() || rs.isEOF()) return std::nullopt;
    const QVariant v = rs.value(0);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

bool Pulados::segue(Conferencia c, const QString& chave) {
    if (c == Conferencia::Alterado) alterados << chave.trimmed();
    if (c == Conferencia::JaNoStatus) ++jaNoStatus;
    return c == Conferencia::Segue;
}

bool conferirAlcance(const std::optional<QString>& doItem, const QString& chaveItem,
                     const std::function<QList<LinhaAlcancada>()>& alem, const QString& visto, const QString& pedido,
                     Pulados& pulados) {
    const Conferencia c = comparar(doItem, visto, pedido);
    if (c != Conferencia::Segue) return pulados.segue(c, chaveItem);
    for (const LinhaAlcancada& l : alem()) {
        const QString atual = semBrancos(l.status);
        if (atual != semBrancos(visto) && atual != semBrancos(pedido)) return pulados.segue(Conferencia::Alterado, l.chave);
    }
    return true;
}

namespace {
void avisarChavesAlteradas(const QStringList& chaves) {
    QStringList frases;
    for (const QString& k : chaves) frases << itemAlterado(k);
    avisarAlterados(frases);
}
}  // namespace

bool executarItens(const Cabecalho& c,
                   const std::function<bool(const QString& id, bool& conciliado, Pulados& pulados)>& itens,
                   const std::function<void(const QString& id)>& depois, bool avisar, QWidget* progresso) {
    struct Barra {
        QWidget* w;
        ~Barra() {
            if (w) w->hide();
        }
    } barra{progresso};
    cConexaoSQL& cx = database::shared();
    UnitOfWork tx(cx, database::connection());
    // A header that cannot be written raises: no item is ever sent without its id.
    const QString id = funcs::FC_Inclui_Conciliacao_Manual(c.tipo, c.status, c.justificativa, c.descricao, c.usuario,
                                                           false, QDateTime(), QString(), false, QDateTime(), QString());
    bool conciliado = false;
    Pulados pulados;
    std::optional<LinhaRecusada> recusa;
    bool completo = false;
    try {
        completo = itens(id, conciliado, pulados);
    } catch (const LinhaRecusada& r) {
        // Nothing written before it: an error undoes the run as any error does; a row refused
        // by its period is the period message below.
        if (!conciliado && r.number != 0) throw;
        recusa = r;
    }
    if (recusa && conciliado) {
        if (depois) depois(id);
        tx.commit();
        if (progresso) progresso->hide();
        sbErroConciliacaoManual(*recusa);
        if (!pulados.alterados.isEmpty()) avisarChavesAlteradas(pulados.alterados);
        return true;
    }
    if (recusa || !completo || !conciliado) {
        // Nothing after a refusal, and nothing of the run before it: no header without items.
        tx.rollback();
        if (progresso) progresso->hide();
        const bool porPeriodo = recusa || !completo;
        if (porPeriodo || (pulados.alterados.isEmpty() && pulados.jaNoStatus == 0))
            avisarPeriodoFechado();
        else if (pulados.alterados.isEmpty())
            ui::MsgBox(QString::fromUtf8(kJaNoStatus), ui::vbInformation, QStringLiteral("Atenção"));
        if (!pulados.alterados.isEmpty()) avisarChavesAlteradas(pulados.alterados);
        return false;
    }
    if (depois) depois(id);
    tx.commit();
    if (progresso) progresso->hide();
    if (avisar) avisarAtualizacaoRealizada();
    if (!pulados.alterados.isEmpty()) avisarChavesAlteradas(pulados.alterados);
    return true;
}

void avisarPeriodoFechado() {
    ui::MsgBox(QString::fromUtf8(kPeriodoFechado), ui::vbInformation, QStringLiteral("Atenção!"));
}

void avisarAtualizacaoRealizada() {
    ui::MsgBox(QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta."),
               ui::vbInformation, QStringLiteral("Atenção"));
}

}  // namespace conciliacao

namespace funcs {

using database::Arg;

namespace {

// What every routine checks before it sends anything.
void exigir(const QString& origem, const QString& id, const QList<QDate>& datas) {
    if (id.trimmed().isEmpty())
        throw AppError(errnum::kInvalidCall, origem, QStringLiteral("A conciliação manual não tem identificador."));
    for (const QDate& d : datas)
        if (!d.isValid()) throw AppError(errnum::kTypeMismatch, origem, QStringLiteral("Tipo incompatível."));
}

bool periodoAberto(const QDate& d) { return FC_Periodo_Contabil_Aberto(d.month(), d.year()); }

Arg idArg(const QString& origem, const QString& id) {
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, origem, QStringLiteral("Tipo incompatível."));
    return Arg::number(n);
}

void preparado(const QString& texto) { database::shared().ExecutarSQL(texto, database::connection()); }
void direto(const QString& texto) { database::shared().ExecutarSpSQL(texto, database::connection()); }

}  // namespace

bool FC_Concilia_Manual_Ajuste(const QString& sIdConciliacao, const QString&, const QString&, const QString& sCodAdm,
                               const QString& sNumeroRV, const QDate& dtDataAjuste, const QDate& dtDataPagto,
                               const QString& sLoja, const QString& sIdentificador, bool& bConciliado) {
    const QString origem = QStringLiteral("FC_Concilia_Manual_Ajuste");
    exigir(origem, sIdConciliacao, {dtDataAjuste, dtDataPagto});
    const qint32 loja = conciliacao::numeroLoja(sLoja);
    if (!periodoAberto(dtDataPagto)) return false;
    preparado(database::callText(QStringLiteral("CNC_Concil_Manual_Ajustes_Inc"),
                                 {idArg(origem, sIdConciliacao), Arg::text(sCodAdm), Arg::text(sNumeroRV),
                                  Arg::date(dtDataAjuste), Arg::date(dtDataPagto), Arg::number(loja),
                                  Arg::text(sIdentificador)}));
    bConciliado = true;
    return true;
}

bool FC_Concilia_Manual_Recebimento(const QString& sIdConciliacao, const QString&, const QString& sStatus,
                                    const QString& sCodAdm, const QDate& dtDataPagto, const QString& sLoja,
                                    bool& bConciliado) {
    const QString origem = QStringLiteral("FC_Concilia_Manual_Recebimento");
    exigir(origem, sIdConciliacao, {dtDataPagto});
    const qint32 loja = conciliacao::numeroLoja(sLoja);
    if (!periodoAberto(dtDataPagto)) return false;
    direto(database::callText(QStringLiteral("CNC_ATU_STATUS_CONC_REC"),
                              {Arg::text(sStatus), Arg::text(sCodAdm), Arg::number(loja), Arg::date(dtDataPagto)}));
    preparado(database::callText(QStringLiteral("SP_CNC_Concil_Manual_Rec_Inc"),
                                 {idArg(origem, sIdConciliacao), Arg::text(sCodAdm), Arg::date(dtDataPagto),
                                  Arg::number(loja)}));
    bConciliado = true;
    return true;
}

bool FC_Concilia_Previsao_Banco(const QString& sIdConciliacao, const QString&, const QString& sStatus,
                                const QString& sCodAdm, const QString& sNumeroRO, const QDate& dtDataRO,
                                const QDate& dtDataPagto, const QString& sLoja, const QDate& dtDataRecebimento,
                                qint32 iBanco, bool& bConciliado) {
    const QString origem = QStringLiteral("FC_Concilia_Previsao_Banco");
    exigir(origem, sIdConciliacao, {dtDataRO, dtDataPagto, dtDataRecebimento});
    const qint32 loja = conciliacao::numeroLoja(sLoja);
    if (!periodoAberto(dtDataRecebimento)) return false;
    direto(database::callText(QStringLiteral("CNC_ATU_STATUS_CONC_PREC_MB"),
                              {Arg::text(sStatus),
                               dtDataRecebimento != dtDataPagto ? Arg::date(dtDataRecebimento) : Arg::null(),
                               Arg::text(sCodAdm), Arg::number(loja), Arg::text(sNumeroRO), Arg::date(dtDataRO),
                               Arg::date(dtDataPagto), Arg::number(iBanco)}));
    direto(database::callText(QStringLiteral("CNC_ATU_STATUS_CONC_MB"),
                              {Arg::text(sStatus), Arg::text(sCodAdm), Arg::number(loja), Arg::date(dtDataPagto)}));
    // The RO is recorded under the header as the forecast dialog records it: a run whose only
    // writes are ROs keeps a header with items.
    preparado(database::callText(QStringLiteral("CNC_Concil_Manual_PRec_Inc"),
                                 {idArg(origem, sIdConciliacao), Arg::text(sCodAdm), Arg::text(sNumeroRO),
                                  Arg::date(dtDataRO), Arg::date(dtDataPagto), Arg::number(loja)}));
    bConciliado = true;
    return true;
}

bool FC_Concilia_Manual_Previsao(const QString& sIdConciliacao, const QString&, const QString&, const QString& sCodAdm,
                                 const QString& sNumeroRO, const QDate& dtDataRO, const QDate& dtDataPagto,
                                 const QString& sLoja, bool& bConciliado) {
    const QString origem = QStringLiteral("FC_Concilia_Manual_Previsao");
    exigir(origem, sIdConciliacao, {dtDataRO, dtDataPagto});
    const qint32 loja = conciliacao::numeroLoja(sLoja);
    if (!periodoAberto(dtDataPagto)) return false;
    preparado(database::callText(QStringLiteral("CNC_Concil_Manual_PRec_Inc"),
                                 {idArg(origem, sIdConciliacao), Arg::text(sCodAdm), Arg::text(sNumeroRO),
                                  Arg::date(dtDataRO), Arg::date(dtDataPagto), Arg::number(loja)}));
    bConciliado = true;
    return true;
}

}  // namespace funcs
