#include "reconciliation/ConciliacaoManual.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "data_access/Interrupcao.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/modDralo.h"
#include "forms/ErrorBoxes.h"
#include "reconciliation/ChaveTransacao.h"
#include "session/Alcance.h"
#include "session/Visibilidade.h"
#include "session/globals.h"
#include "platform/ui/MsgBox.h"
#include <optional>

namespace funcs {

using database::Arg;

namespace {

const QString kOrigem = QStringLiteral("FC_Concilia_Manual_Transacao");

// The workstation's short date text: the time only when the value has one.
Arg dataCurta(const QDateTime& d) {
    return d.time() == QTime(0, 0) ? Arg::date(d.date()) : Arg::dateTime(d);
}

qint64 numeroDoNsu(const QString& texto) {
    const std::optional<qint64> n = conciliacao::numeroNsu(texto);
    if (!n) throw AppError(errnum::kTypeMismatch, kOrigem, QStringLiteral("Tipo incompatível."));
    return *n;
}
Arg nsu(const QString& texto) { return Arg::number(numeroDoNsu(texto)); }

// The numeric value of a text as the reconciliation rules read it ("" and letters: 0).
double valorNumerico(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString status(const odbc::Recordset& rs, const char* campo) { return rs.text(QString::fromLatin1(campo)); }

bool periodoAberto(const QVariant& data) {
    const QDate d = data.toDate();
    return FC_Periodo_Contabil_Aberto(d.month(), d.year());
}

const QString kFechado = QStringLiteral("Período Contábil Fechado.");
const QString kAutomatica =
    QStringLiteral("Usuário Não Autorizado a Alterar Status de Transações Conciliadas Automaticamente.");

// The automatic-status rule, then (only when it passed) the exported rule; the reason or empty.
QString regrasFinanceiro(const QString& atual, const QVariant& flagExportado, const QString& mensagemExportado) {
    if (atual == QLatin1String("00") && !globals::gbAlteraConcilAutomatica) return kAutomatica;
    if (globals::gbBloqueiaExportados && valorNumerico(flagExportado.toString()) > 0 &&
        !QStringLiteral("  ,CA,CT,DM,DV").contains(atual))
        return mensagemExportado + atual;
    return QString();
}

// A write of the run, or a read of its item inside its transaction.
void executarPreparado(const alcance::Prova& prova, const QString& texto) {
    database::onData(database::Envio::noAlcance(prova, texto).preparada());
}
odbc::Recordset executar(const alcance::Prova& prova, const QString& texto) {
    return database::onData(database::Envio::noAlcance(prova, texto));
}

// The status column of a dimension on the transaction's row and on the instalment's ("": none).
QString colunaTransacao(const QString& tipo) {
    if (tipo == QLatin1String("MV")) return QStringLiteral("CSint_Conc_Admin_Mov_Vendas");
    if (tipo == QLatin1String("MF")) return QStringLiteral("CSint_Conc_Admin_Mov_Financ");
    if (tipo == QLatin1String("MB")) return QStringLiteral("CSint_Conc_Admin_Mov_Banco");
    if (tipo == QLatin1String("EF")) return QStringLiteral("CSint_Conc_Admin_Evt_Fut");
    if (tipo == QLatin1String("LT")) return QStringLiteral("CSint_Conc_Loja_Tef");
    return QString();
}
QString colunaParcela(const QString& tipo) {
    if (tipo == QLatin1String("MF")) return QStringLiteral("CParc_Conc_Admin_Mov_Financ");
    if (tipo == QLatin1String("MB")) return QStringLiteral("CParc_Conc_Admin_Mov_Banco");
    return QString();
}

// Whether a sale's MF and MB live on its instalments: a store-financed plan of more than one.
bool pelasParcelas(const QString& numParcelas, const QString& plano) {
    return valorNumerico(numParcelas) > 1 && plano.trimmed() == QLatin1String("03");
}

// A Null status and blanks are both "pending".
bool mesmoStatus(const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); }

// The key of a transaction (and instalment, parcela > 0): the condition of the reach's locked
// reads, and a statement's WHERE.
alcance::Onde ondeDoItem(qint64 nsu, const QString& codAdm, const QDateTime& data, qint32 parcela) {
    alcance::Onde onde = alcance::Onde::igual(QStringLiteral("conc_nsu_admin"), nsu)
                             .e(alcance::Onde::igual(QStringLiteral("Adm_Codigo_Admin"), codAdm))
                             .e(alcance::Onde::data(QStringLiteral("Conc_Data_Transacao"), data, true));
    if (parcela > 0) onde = onde.e(alcance::Onde::igual(QStringLiteral("CParc_Numero_Parcela"), parcela));
    return onde;
}
QString ondeItem(const QString& conn, qint64 nsu, const QString& codAdm, const QDateTime& data, qint32 parcela) {
    return u' ' + ondeDoItem(nsu, codAdm, data, parcela).texto(conn);
}
QString tabelaItem(qint32 parcela) {
    return parcela > 0 ? QStringLiteral("cnc_concil_parcelas") : QStringLiteral("cnc_concil_transacao");
}

// The columns of one transaction or instalment; with 'bloquear', held until the transaction ends
// on the run's Conferencia (a read of the run's write: its table is among those the run holds),
// else what a window reads of the administrator's rows he sees.
odbc::Recordset lerItem(const QStringList& colunas, qint64 nsu, const QString& codAdm, const QDateTime& data,
                        qint32 parcela, alcance::Conferencia* bloquear) {
    if (bloquear) return bloquear->travarLinhas(colunas, tabelaItem(parcela), ondeDoItem(nsu, codAdm, data, parcela));
    const QString conn = database::connection();
    const QString lista = colunas.join(QStringLiteral(", "));
    const QString onde = ondeItem(conn, nsu, codAdm, data, parcela);
    // A sale no longer his, by its administrator or its store: no row, as for a sale the base no
    // longer holds.
    return database::onData(database::Envio::doDono(
        visibilidade::Regra::atual(), tabelaItem(parcela), QStringLiteral("item"), [&](const QString& dele) {
            return QStringLiteral("SELECT ") + lista + QStringLiteral(" FROM ") + tabelaItem(parcela) + QStringLiteral(" item") + onde +
                   (dele.isEmpty() ? QString() : QStringLiteral(" AND ") + dele);
        }));
}

// The sale's store, its row held, and the administrator held against the user's rule, read
// after the lock: the sentence that names what is not his, or nothing. 'dono' takes the sale's
// administrator and store: what the rows written for it (its header, its items) carry.
QString foraDoAlcance(alcance::Conferencia& c, qint64 nsu, const QString& codAdm, const QDateTime& data,
                      alcance::Linha* dono = nullptr) {
    const odbc::Recordset venda = lerItem({QStringLiteral("Loj_Numero_Loja")}, nsu, codAdm, data, 0, &c);
    alcance::Linha linha{codAdm.trimmed(), std::nullopt};
    c.administradora(codAdm);
    if (!venda.isEmpty() && !venda.isNull(QStringLiteral("Loj_Numero_Loja"))) {
        linha.loja = venda.value(QStringLiteral("Loj_Numero_Loja")).toInt();
        c.loja(*linha.loja);
    }
    if (dono) *dono = linha;
    return c.dele() ? QString() : c.frase(QString());
}

}  // namespace

QString FC_Inclui_Conciliacao_Manual(const alcance::Prova& prova, const QString& sTipoConciliacao, const QString& sStatus,
                                     const QString& sJustificativa, const QString& sDescricao, const QString& sUsuario,
                                     bool bDataExtra, const QDateTime& dtDataExtra, const QString& sCampoDV,
                                     bool bAlteraLote, const QDateTime& dtDataLote, const QString& sTipoCaptura) {
    const odbc::Recordset rs = executar(prova, QStringLiteral("CNC_PEGA_PROX_ID_MAN"));
    const QVariant proximo = rs.isEmpty() ? QVariant() : rs.value(QStringLiteral("proximoID"));
    const qint64 id = proximo.isNull() || !proximo.isValid() ? 1 : proximo.toLongLong();
    // The header the call creates (it refuses an id that exists): the run's own from here on.
    prova.nova(QStringLiteral("cnc_concil_manual"), QStringLiteral("cman_id_conciliacao"), QString::number(id));
    // Every quoted text has its apostrophes doubled, not only the description.
    executar(prova, database::callText(QStringLiteral("SP_CNC_Concil_Manual_Inc"),
                                {Arg::number(id), Arg::text(sDescricao), Arg::text(sTipoConciliacao),
                                 Arg::numberText(sJustificativa), Arg::text(sStatus), Arg::text(sUsuario),
                                 bDataExtra ? dataCurta(dtDataExtra) : Arg::null(QStringLiteral("Null")),
                                 Arg::text(sCampoDV),
                                 bAlteraLote ? dataCurta(dtDataLote) : Arg::null(QStringLiteral("Null")),
                                 bAlteraLote ? Arg::text(sTipoCaptura) : Arg::null(QStringLiteral("Null"))}));
    return QString::number(id);
}

bool FC_Periodo_Contabil_Aberto(int iMes, int iAno) {
    const odbc::Recordset rs = database::onData(
        database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_FCONT"), {Arg::number(iMes), Arg::number(iAno)})));
    if (rs.isEmpty()) return true;
    const QVariant s = rs.value(QStringLiteral("FCont_Status"));
    return !s.isNull() && s.isValid() && s.toInt() == 0;
}

bool FC_Concilia_Manual_Transacao(const ArgumentosConciliacao& a, bool& bConciliado, bool& bNovoId,
                                  double& dIdConciliacao, QString& sMensagem, RotaConciliacao* rota,
                                  std::optional<AppError>* erro, SituacaoItem* situacao) {
    if (erro) erro->reset();
    if (situacao) *situacao = SituacaoItem();
    cConexaoSQL& cx = database::shared();
    const QString conn = database::connection();
    // Joining a transaction the caller holds would tie this item to the caller's fate.
    cx.ConectarDbSQL(conn);
    if (cx.StatusTransaction().toBool())
        throw AppError(errnum::kInvalidCall, kOrigem, QStringLiteral("Há uma transação aberta na conexão; a conciliação manual abre a sua."));
    const bool novoIdAntes = bNovoId;
    const double idAntes = dIdConciliacao;
    if (rota) *rota = RotaConciliacao::Nenhuma;
    try {
        // Its own transaction, each row it writes read locked and held against the rule below.
        alcance::Transacao tx(database::Base::Dados, QStringLiteral("Nada foi gravado."));
        alcance::Conferencia& dele = tx.conferencia();
        const alcance::Prova& prova = tx.prova();
        const QString tipo = a.sTipoConciliacao.trimmed();
        const bool parcelado = pelasParcelas(a.sNumParcelas, a.sTipoPlano) && !colunaParcela(tipo).isEmpty();
        const auto recusar = [&](const QString& motivo) {
            tx.rollback();
            sMensagem = motivo;
            return false;
        };
        // The sales the run held (the item's, the related one's), with their administrator and
        // store: what the header and its items carry, held by value once each sale was held above.
        alcance::Linha venda;
        QList<alcance::Linha> vendas;
        const auto cabecalho = [&](const QString& dv, bool lote, const QDateTime& dataLote, const QString& captura) {
            // The header is owned through its items: the sales held above.
            dele.porValor(QStringLiteral("cnc_concil_manual"), vendas);
            const QString id = FC_Inclui_Conciliacao_Manual(prova, a.sTipoConciliacao, a.sStatus, a.sJustificativa,
                                                            a.sDescricao, a.sUsuario, parcelado ? false : a.bDataExtra,
                                                            parcelado ? QDateTime() : a.dtDataExtra, dv, lote, dataLote,
                                                            captura);
            dIdConciliacao = id.toDouble();
            bNovoId = false;
        };
        const auto id = [&] { return QString::number(qint64(dIdConciliacao)); };

        // The item's row, locked: a second session checking it waits until this one ends and
        // then reads the status this one set.
        const qint32 parcelaDoItem = parcelado ? qMax(a.lNumParcela, 0) : 0;
        const QString coluna = parcelado ? colunaParcela(tipo) : colunaTransacao(tipo);
        bool jaNoStatus = false;   // after the rules, which still give their reasons
        if (!coluna.isEmpty() && (!parcelado || a.lNumParcela > 0)) {
            const odbc::Recordset atual =
                lerItem({coluna}, numeroDoNsu(a.sNSU), a.sCodAdm, a.dtDataTransacao, parcelaDoItem, &dele);
            if (atual.isEmpty())
                throw AppError(errnum::kNoCurrentRecord, kOrigem,
                               parcelado ? QStringLiteral("Parcela não encontrada.") : QStringLiteral("Transação não encontrada."));
            const QString naBase = atual.text(coluna);
            const QString fora = foraDoAlcance(dele, numeroDoNsu(a.sNSU), a.sCodAdm, a.dtDataTransacao, &venda);
            if (!fora.isEmpty()) {
                if (situacao) situacao->foraDoAlcance = fora;
                return recusar(fora + QStringLiteral(" Nada foi gravado."));
            }
            if (situacao) {
                situacao->lido = true;
                situacao->status = naBase;
                situacao->daParcela = parcelaDoItem > 0;
            }
            jaNoStatus = mesmoStatus(naBase, a.sStatus);
            // A row of instalments of a sale that goes by the transaction showed its MF and MB for
            // the row the item is written on: they are held against that row too.
            const auto lido = a.statusLidos.constFind(tipo);
            if (lido != a.statusLidos.cend() && !jaNoStatus && !mesmoStatus(*lido, naBase)) {
                if (situacao) situacao->alterado = true;
                return recusar(conciliacao::itemAlterado(conciliacao::chaveDoItem(a)));
            }
        } else if (!parcelado) {
            // A dimension with no status column still writes the sale's item: the sale is held
            // and his all the same.
            const QString fora = foraDoAlcance(dele, numeroDoNsu(a.sNSU), a.sCodAdm, a.dtDataTransacao, &venda);
            if (!fora.isEmpty()) {
                if (situacao) situacao->foraDoAlcance = fora;
                return recusar(fora + QStringLiteral(" Nada foi gravado."));
            }
        }
        vendas << venda;
        const auto nadaAGravar = [&] {
            tx.rollback();
            return false;
        };
        // Set on the row now; the status procedures after the run apply the rest of the header.
        const auto gravarStatusEm = [&](const QString& nsuItem, const QDateTime& data) {
            executar(prova, QStringLiteral("UPDATE ") + tabelaItem(parcelaDoItem) + QStringLiteral(" SET ") + coluna +
                     QStringLiteral(" = ") + modDralo::fnAspas(a.sStatus) +
                     ondeItem(database::connection(), numeroDoNsu(nsuItem), a.sCodAdm, data, parcelaDoItem));
        };
        const auto gravarStatus = [&] {
            if (coluna.isEmpty()) return;
            gravarStatusEm(a.sNSU, a.dtDataTransacao);
            if (situacao) situacao->status = a.sStatus;
        };

        if (parcelado) {
            if (a.lNumParcela <= 0) return recusar(conciliacao::transacaoParcelada(a.sTipoConciliacao));
            const QDate contabil = fmt::readCompactDate(a.sDataContabil);
            if (!contabil.isValid() || !FC_Periodo_Contabil_Aberto(contabil.month(), contabil.year()))
                return recusar(kFechado);
            const odbc::Recordset parc = executar(
                prova, database::callText(QStringLiteral("sp_CNC_Concil_Parcelas_Con"),
                                   {nsu(a.sNSU), Arg::text(a.sCodAdm), Arg::dateTime(a.dtDataTransacao),
                                    Arg::number(a.lNumParcela)}));
            // An instalment the base does not hold is no success: nothing is written for it.
            if (parc.isEmpty())
                throw AppError(errnum::kNoCurrentRecord, kOrigem, QStringLiteral("Parcela não encontrada."));
            if (tipo == QLatin1String("MF")) {
                const QString motivo =
                    regrasFinanceiro(status(parc, "CParc_Conc_Admin_Mov_Financ"),
                                     parc.value(QStringLiteral("CParc_Flag_Exportado")),
                                     QStringLiteral("Não é Possível Realizar a Conciliação do Status ") +
                                         a.sTipoConciliacao + QStringLiteral(" da Parcela no Estado Atual de "));
                if (!motivo.isEmpty()) return recusar(motivo);
            }
            if (jaNoStatus) return nadaAGravar();
            odbc::Recordset linhas = parc;
            for (linhas.moveFirst(); !linhas.isEOF(); linhas.moveNext()) {
                if (bNovoId) cabecalho(QString(), false, QDateTime(), QString());
                dele.porValor(QStringLiteral("cnc_concil_manual_parc"), {venda});
                executarPreparado(prova, database::callText(
                    QStringLiteral("CNC_Concil_Manual_Parc_Inc"),
                    {Arg::raw(id()), nsu(a.sNSU), Arg::text(a.sCodAdm),
                     Arg::dateTime(a.dtDataTransacao),
                     Arg::number(linhas.value(QStringLiteral("CParc_Numero_Parcela")).toLongLong())}));
            }
            gravarStatus();
            if (rota) *rota = RotaConciliacao::Parcela;
        } else {
            odbc::Recordset det = executar(
                prova, database::callText(QStringLiteral("CNC_CONS_CDET"),
                                   {nsu(a.sNSU), Arg::text(a.sCodAdm), Arg::date(a.dtDataTransacao.date())}));
            // A transaction the base does not hold gets neither header nor item, in any dimension.
            if (det.isEmpty()) throw AppError(errnum::kNoCurrentRecord, kOrigem, QStringLiteral("Transação não encontrada."));
            // The day may hold more than one sale of the NSU: the one of the key.
            for (det.moveFirst(); !det.isEOF(); det.moveNext())
                if (det.value(QStringLiteral("Conc_Data_Transacao")).toDateTime() == a.dtDataTransacao) break;
            if (det.isEOF()) det.moveFirst();
            const QVariant pagRv = det.value(QStringLiteral("CDet_Data_Pag_RV"));
            const QVariant prevPag = det.value(QStringLiteral("CSint_Data_Prev_Pag"));
            const QVariant dataPeriodo = !pagRv.isNull() && pagRv.isValid() ? pagRv : prevPag;
            const bool aberto = dataPeriodo.isNull() || !dataPeriodo.isValid() || periodoAberto(dataPeriodo);
            const QString atual = tipo == QLatin1String("MF")   ? status(det, "CSint_Conc_Admin_Mov_Financ")
                                  : tipo == QLatin1String("MV") ? status(det, "CSint_Conc_Admin_Mov_Vendas")
                                                                : QString();
            const QString motivo = conciliacao::recusaDoMotor(
                a.sTipoConciliacao, atual, det.value(QStringLiteral("CSint_Flag_Exportado")), aberto, false);
            if (!motivo.isEmpty()) return recusar(motivo);
            if (jaNoStatus) return nadaAGravar();
            const bool comItem = !a.bSoPrimeiraLinha || a.lLinha == 1;
            // The related transaction takes the status too: its row is read and locked like the
            // item's, refused when changed since the lookup read it, left out when already there.
            bool comRelacionada = comItem && valorNumerico(a.sNSURelacionada) != 0;
            alcance::Linha relacionada;
            if (comRelacionada && coluna.isEmpty()) {
                // Its item is written with no status: the related sale held and his as well.
                const QString fora =
                    foraDoAlcance(dele, numeroDoNsu(a.sNSURelacionada), a.sCodAdm, a.dtDataRelacionada, &relacionada);
                if (!fora.isEmpty()) {
                    if (situacao) situacao->foraDoAlcance = fora;
                    return recusar(fora + QStringLiteral(" Nada foi gravado."));
                }
            } else if (comRelacionada) {
                const odbc::Recordset rel =
                    lerItem({coluna}, numeroDoNsu(a.sNSURelacionada), a.sCodAdm, a.dtDataRelacionada, 0, &dele);
                if (rel.isEmpty()) throw AppError(errnum::kNoCurrentRecord, kOrigem, QStringLiteral("Transação não encontrada."));
                const QString naBase = rel.text(coluna);
                // The related transaction takes the status too: it must be the user's as well.
                const QString fora =
                    foraDoAlcance(dele, numeroDoNsu(a.sNSURelacionada), a.sCodAdm, a.dtDataRelacionada, &relacionada);
                if (!fora.isEmpty()) {
                    if (situacao) situacao->foraDoAlcance = fora;
                    return recusar(fora + QStringLiteral(" Nada foi gravado."));
                }
                const auto lido = a.statusLidosRelacionada.constFind(tipo);
                if (mesmoStatus(naBase, a.sStatus)) {
                    comRelacionada = false;
                } else if (lido != a.statusLidosRelacionada.cend() && !mesmoStatus(*lido, naBase)) {
                    if (situacao) situacao->alterado = true;
                    return recusar(conciliacao::itemAlterado(
                        conciliacao::nomeDaTransacao(a.sNSURelacionada, a.sCodAdm, a.dtDataRelacionada)));
                }
            }
            if (comRelacionada) vendas << relacionada;
            if (bNovoId) cabecalho(a.sCampoDV, a.bAlteraLote, a.dtDataLote, a.sTipoCaptura);
            if (comItem) {
                dele.porValor(QStringLiteral("cnc_concil_manual_trans"), {venda});
                executarPreparado(prova, database::callText(QStringLiteral("CNC_Concil_Manual_Trans_Inc"),
                                                     {Arg::raw(id()), nsu(a.sNSU), Arg::text(a.sCodAdm),
                                                      Arg::dateTime(a.dtDataTransacao)}));
                if (comRelacionada) {
                    dele.porValor(QStringLiteral("cnc_concil_manual_trans"), {relacionada});
                    executarPreparado(prova, database::callText(QStringLiteral("CNC_Concil_Manual_Trans_Inc"),
                                                         {Arg::raw(id()), nsu(a.sNSURelacionada),
                                                          Arg::text(a.sCodAdm), Arg::dateTime(a.dtDataRelacionada)}));
                    if (!coluna.isEmpty()) gravarStatusEm(a.sNSURelacionada, a.dtDataRelacionada);
                }
                gravarStatus();
            }
            if (rota) *rota = RotaConciliacao::Transacao;
        }
        tx.commit();
        bConciliado = true;
        return true;
    } catch (const AppError& e) {
        bNovoId = novoIdAntes;
        dIdConciliacao = idAntes;
        if (rota) *rota = RotaConciliacao::Nenhuma;
        if (situacao) *situacao = SituacaoItem();
        if (erro) *erro = e;
        if (!erro || !e.conexaoPerdida()) sbErroConciliacaoManual(e);
        return false;
    }
}

}  // namespace funcs

namespace conciliacao {

QString transacaoParcelada(const QString& dimensao) {
    return QStringLiteral("Não É Possível Realizar a Conciliação do Status ") + dimensao +
           QStringLiteral(" Para Uma Transação Parcelada!\r\rO Procedimento Deverá Ser Realizado Através das Parcelas.");
}

bool vaiPelasParcelas(const QString& numParcelas, const QString& plano) { return funcs::pelasParcelas(numParcelas, plano); }

QString recusaDoMotor(const QString& dimensao, const QString& atual, const QVariant& flagExportado, bool periodoAberto,
                      bool daParcela) {
    const QString tipo = dimensao.trimmed();
    const QString estado = QStringLiteral("Não é Possível Realizar a Conciliação do Status ") + dimensao +
                           (daParcela ? QStringLiteral(" da Parcela no Estado Atual de ") : QStringLiteral(" no Estado Atual de "));
    if (daParcela) {
        if (!periodoAberto) return funcs::kFechado;
        return tipo == QLatin1String("MF") ? funcs::regrasFinanceiro(atual, flagExportado, estado) : QString();
    }
    // The status rules run even when the period refused; the last refusal is the reason given.
    QString motivo = periodoAberto ? QString() : funcs::kFechado;
    const bool automatica = atual == QLatin1String("00") && !globals::gbAlteraConcilAutomatica;
    if (tipo == QLatin1String("MF")) {
        if (automatica) motivo = funcs::kAutomatica;
        else if (motivo.isEmpty()) motivo = funcs::regrasFinanceiro(atual, flagExportado, estado);
    } else if (tipo == QLatin1String("MV") && automatica) {
        motivo = funcs::kAutomatica;
    }
    return motivo;
}

QString itemAlterado(const QString& chave) {
    return QStringLiteral("O item ") + chave +
           QStringLiteral(" foi alterado por outro usuário desde a consulta. Consulte-o novamente.");
}

namespace {

// A sale with no administrator NSU (a negative one is the base's internal id, which no list
// shows) as the user knows it: its store and value where they were read, its date and time, the
// instalment, and its administrator.
QString semNsu(std::optional<qint32> loja, const QString& valor, const QString& codAdmin, const QDateTime& data,
               qint32 parcela) {
    QString texto = (loja ? QStringLiteral("loja ") + QString::number(*loja) + QStringLiteral(", ") : QStringLiteral("de ")) +
                    fmt::dateTime(data);
    if (!valor.isEmpty()) texto += QStringLiteral(", valor ") + valor;
    if (parcela > 0) texto += QStringLiteral(", parcela ") + QString::number(parcela);
    return texto + QStringLiteral(" (administradora ") + codAdmin.trimmed() + u')';
}

// Such a sale named as its row shows it, read under the user's rule: a sale no longer his by its
// administrator and date and time alone.
QString nomeSemNsu(qint64 id, const QString& codAdmin, const QDateTime& data, qint32 parcela) {
    std::optional<qint32> loja;
    QString valor;
    try {
        const QString kValor = QStringLiteral("COALESCE(CSint_Valor_Loja, CSint_Valor_Admin, CSint_Valor_Tef) AS valor");
        const odbc::Recordset rs = funcs::lerItem({QStringLiteral("Loj_Numero_Loja"), kValor}, id, codAdmin, data, 0, nullptr);
        if (!rs.isEmpty() && !rs.isNull(QStringLiteral("Loj_Numero_Loja"))) {
            loja = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
            if (!rs.isNull(QStringLiteral("valor"))) valor = fmt::money(rs.value(QStringLiteral("valor")).toDouble());
        }
    } catch (const AppError&) {
    }
    return semNsu(loja, valor, codAdmin, data, parcela);
}

}  // namespace

QString nomeDaTransacao(const QString& nsu, const QString& codAdmin, const QDateTime& data, qint32 parcela) {
    const std::optional<qint64> numero = numeroNsu(nsu);
    if (numero && *numero < 0) return nomeSemNsu(*numero, codAdmin, data, parcela);
    QString nome = nsu.trimmed();
    if (parcela > 0) nome += QStringLiteral(" parcela ") + QString::number(parcela);
    // The NSU alone names the sale only when the base holds no other sale of it; when that
    // cannot be told, the sale is named whole.
    bool unica = false;
    if (numero) {
        try {
            // A count over every store: it tells no row, only whether the NSU names one sale.
            const odbc::Recordset rs = database::onData(database::Envio::daEmpresa(
                "whether an NSU names one sale alone",
                QStringLiteral("SELECT count(*) AS vendas FROM cnc_concil_transacao WHERE conc_nsu_admin = ") +
                    QString::number(*numero)));
            unica = !rs.isEmpty() && rs.value(QStringLiteral("vendas")).toLongLong() <= 1;
        } catch (const AppError&) {
        }
    }
    if (unica) return nome;
    return nome + QStringLiteral(" (administradora ") + codAdmin.trimmed() + QStringLiteral(", ") +
           fmt::dateTime(data) + u')';
}

QString chaveDoItem(const funcs::ArgumentosConciliacao& a) {
    return nomeDaTransacao(a.sNSU, a.sCodAdm, a.dtDataTransacao, a.lNumParcela);
}

void gravarNaVenda(qint64 nsu, const QString& codAdmin, const QDateTime& data, const QString& chamada) {
    alcance::gravar(
        database::Base::Dados, QString(),
        [&](alcance::Conferencia& c) -> alcance::Depois {
            c.linhas(c.travarDono(QStringLiteral("cnc_concil_transacao"), funcs::ondeDoItem(nsu, codAdmin, data, 0)));
            // The call writes the sale it names, held above.
            return alcance::Depois::soOQueSegurou();
        },
        [&](const alcance::Prova& prova) {
            database::onData(database::Envio::noAlcance(prova, chamada).preparada());
            return true;
        });
}

QString foraDoAlcanceDaTransacao(const QString& nsu, const QString& codAdmin, const QDateTime& data) {
    // The sale's row held while its store is read and held against the rule; nothing written.
    alcance::Transacao t(database::Base::Dados);
    alcance::Conferencia& c = t.conferencia();
    c.administradora(codAdmin);
    if (!c.dele()) return c.frase(QString());
    const std::optional<qint64> numero = numeroNsu(nsu);
    if (!numero) return QString();
    // The sale's store as it stands, held: whose it is, not what he sees.
    return funcs::foraDoAlcance(c, *numero, codAdmin, data);
}

QHash<QString, QString> statusNaBase(const QString& nsu, const QString& codAdmin, const QDateTime& data, qint32 parcela) {
    QHash<QString, QString> status;
    const std::optional<qint64> numero = numeroNsu(nsu);
    if (!numero) return status;
    static const QStringList kDimensoes = {QStringLiteral("MV"), QStringLiteral("MF"), QStringLiteral("MB"),
                                           QStringLiteral("EF"), QStringLiteral("LT")};
    QStringList colunas{QStringLiteral("CSint_Numero_Parcelas"), QStringLiteral("CSint_Tipo_Plano")};
    for (const QString& d : kDimensoes) colunas << funcs::colunaTransacao(d);
    const odbc::Recordset t = funcs::lerItem(colunas, *numero, codAdmin, data, 0, nullptr);
    if (t.isEmpty()) return status;
    for (const QString& d : kDimensoes) status.insert(d, t.text(funcs::colunaTransacao(d)));
    if (parcela > 0 && funcs::pelasParcelas(t.text(colunas[0]), t.text(colunas[1]))) {
        const QStringList daParcela = {funcs::colunaParcela(QStringLiteral("MF")), funcs::colunaParcela(QStringLiteral("MB"))};
        const odbc::Recordset p = funcs::lerItem(daParcela, *numero, codAdmin, data, parcela, nullptr);
        if (p.isEmpty()) return {};
        status.insert(QStringLiteral("MF"), p.text(daParcela[0]));
        status.insert(QStringLiteral("MB"), p.text(daParcela[1]));
    }
    return status;
}

QString campoStatusLista(const QString& dimensao) {
    if (dimensao == QLatin1String("MV")) return QStringLiteral("Conc_Admin_Mov_Vendas");
    if (dimensao == QLatin1String("MF")) return QStringLiteral("Conc_Admin_Mov_Financ");
    if (dimensao == QLatin1String("MB")) return QStringLiteral("Conc_Admin_Mov_Banco");
    if (dimensao == QLatin1String("EF")) return QStringLiteral("Conc_Admin_Evt_Fut");
    if (dimensao == QLatin1String("LT")) return QStringLiteral("CSint_Conc_Loja_Tef");
    return QString();
}

namespace {
template <class Valor>
QHash<QString, QString> statusDosCampos(const odbc::Recordset& rs, Valor valor) {
    QHash<QString, QString> status;
    if (!rs.isOpen()) return status;
    for (const char* d : {"MV", "MF", "MB", "EF", "LT"}) {
        const QString dim = QString::fromLatin1(d);
        const int f = rs.indexOf(campoStatusLista(dim));
        if (f >= 0) status.insert(dim, valor(f).toString());
    }
    return status;
}
}  // namespace

QHash<QString, QString> statusDaLinha(const odbc::Recordset& rs, int linha) {
    return statusDosCampos(rs, [&](int f) { return rs.valueAt(linha, f); });
}

QHash<QString, QString> statusDaLinha(const odbc::Recordset& rs) {
    return statusDosCampos(rs, [&](int f) { return rs.value(f); });
}

ExecucaoConciliacao::ExecucaoConciliacao(const QStringList& dimensoes) {
    for (const QString& d : dimensoes) dimensoes_.append(Dimensao{d});
}

namespace {
// A row of the run, whatever its dimensions.
QString chaveDaLinha(const funcs::ArgumentosConciliacao& a) {
    return a.sNSU.trimmed() + u'|' + a.sCodAdm.trimmed() + u'|' + a.dtDataTransacao.toString(Qt::ISODate) + u'|' +
           QString::number(a.lNumParcela);
}

// An item named whole, without asking the base (whose session may be gone).
QString nomeSemSessao(const QString& nsu, const QString& codAdmin, const QDateTime& data, qint32 parcela) {
    // The base's internal id of a sale with no administrator NSU is shown nowhere.
    if (const std::optional<qint64> id = numeroNsu(nsu); id && *id < 0) return semNsu(std::nullopt, {}, codAdmin, data, parcela);
    QString nome = nsu.trimmed();
    if (parcela > 0) nome += QStringLiteral(" parcela ") + QString::number(parcela);
    return nome + QStringLiteral(" (administradora ") + codAdmin.trimmed() + QStringLiteral(", ") + fmt::dateTime(data) +
           u')';
}
}  // namespace

bool ExecucaoConciliacao::conciliar(funcs::ArgumentosConciliacao a, int i) {
    Dimensao& d = dimensoes_[i];
    a.sTipoConciliacao = d.codigo;
    funcs::RotaConciliacao rota = funcs::RotaConciliacao::Nenhuma;
    std::optional<AppError> erro;
    QString motivo;   // this call's refusal alone
    const bool ok = funcs::FC_Concilia_Manual_Transacao(a, bConciliado_, d.bNovoId, d.dIdConciliacao, motivo, &rota,
                                                        &erro, &situacao_);
    if (!motivo.isEmpty()) d.sMensagem = motivo;
    if (ok) {
        desfecho_ = Desfecho::Gravado;
    } else if (!situacao_.foraDoAlcance.isEmpty()) {
        desfecho_ = Desfecho::Recusado;
        // Not the user's: no row after it is tried; executar tells what the rows before it left.
        foraDoAlcance_ = {i, situacao_.foraDoAlcance, chaveDoItem(a), motivo};
        throw alcance::Recusada{situacao_.foraDoAlcance};
    } else if (situacao_.alterado) {
        desfecho_ = Desfecho::Alterado;
        // The refusal names the item that changed (the related transaction, it may be).
        const QString recusa = motivo.isEmpty() ? itemAlterado(chaveDoItem(a)) : motivo;
        if (!alterados_.contains(recusa)) alterados_ << recusa;
    } else if (!motivo.isEmpty()) {
        desfecho_ = Desfecho::Recusado;
        recusado_ = true;
        const QString recusa = chaveDoItem(a) + QStringLiteral(", ") + d.codigo + QStringLiteral(": ") + motivo.trimmed();
        if (!naoGravadas_.contains(recusa)) naoGravadas_ << recusa;
        linhasRecusadas_.insert(chaveDaLinha(a));
    } else if (situacao_.lido && situacao_.status.trimmed() == a.sStatus.trimmed()) {
        desfecho_ = Desfecho::JaNoStatus;
        jaNoStatus_ = true;
    } else {
        desfecho_ = Desfecho::Falhou;
        falhou_ = true;
    }
    if (ok && rota == funcs::RotaConciliacao::Transacao) d.itensTransacao = true;
    if (ok && rota == funcs::RotaConciliacao::Parcela) d.itensParcela = true;
    if (ok) linhasGravadas_.insert(chaveDaLinha(a));
    // Without its session the run cannot go on: the rows after this one would run on a new
    // session as if nothing had happened to this one.
    if (erro && erro->conexaoPerdida()) {
        itemPerdido_ = nomeSemSessao(a.sNSU, a.sCodAdm, a.dtDataTransacao, a.lNumParcela);
        throw *erro;
    }
    return ok;
}

void ExecucaoConciliacao::itemEmCurso(const QString& nsu, const QString& codAdmin, const QDateTime& data) {
    itemEmCurso_ = nomeSemSessao(nsu, codAdmin, data, 0);
}

namespace {
// The source of a status the user's rule refused (aplicarStatus).
constexpr const char* kFonteDoStatus = "conciliacao.aplicarStatus";

// "A conciliação foi interrompida: 2 linhas foram gravadas", and whether their status went.
QString relatoDaInterrupcao(qsizetype gravadas, const std::function<void()>& aplicarStatus) {
    QString relato = gravadas == 0   ? QStringLiteral("A conciliação foi interrompida antes de gravar qualquer linha")
                     : gravadas == 1 ? QStringLiteral("A conciliação foi interrompida: 1 linha foi gravada")
                                     : QStringLiteral("A conciliação foi interrompida: %1 linhas foram gravadas")
                                           .arg(gravadas);
    try {
        aplicarStatus();
        relato += gravadas == 0   ? QStringLiteral(".")
                  : gravadas == 1 ? QStringLiteral(" e recebeu o seu status.")
                                  : QStringLiteral(" e receberam o seu status.");
    } catch (const AppError& s) {
        // Refused by the user's rule: its own sentence; any other failure with its number.
        const QString motivo = s.source == QLatin1String(kFonteDoStatus)
                                   ? QStringLiteral(": ") + s.description.left(1).toLower() + s.description.mid(1)
                                   : QStringLiteral(" (Erro (%1): %2).").arg(s.number).arg(s.description);
        relato += QStringLiteral(", mas o status não pôde ser aplicado") + motivo +
                  QStringLiteral(" Refaça a consulta antes de conciliá-las de novo.");
    }
    return relato;
}
}  // namespace

void ExecucaoConciliacao::executar(const std::function<void()>& linhas) {
    try {
        linhas();
    } catch (const alcance::Recusada& r) {
        // A row not the user's ends the run there; the rows before it, each committed on its own,
        // keep their status, and the answer says how many they are and where the run stopped.
        const ForaDoAlcance f = foraDoAlcance_ ? *foraDoAlcance_ : ForaDoAlcance{-1, r.texto, QString(), QString()};
        const qsizetype gravadas = gravadasAntes_ + linhasGravadas_.size();
        QString frase = f.frase;
        if (gravadas == 0) {
            frase += QStringLiteral(" Nada foi gravado.");
            aplicarStatus();
        } else {
            interrompida_ = true;
            frase += u' ' + relatoDaInterrupcao(gravadas, [this] { aplicarStatus(); });
            if (!f.item.isEmpty())
                frase += QStringLiteral(" O item ") + f.item + QStringLiteral(" e os seguintes não foram gravados.");
        }
        if (f.dimensao >= 0 && dimensoes_[f.dimensao].sMensagem == f.mensagem) dimensoes_[f.dimensao].sMensagem = frase;
        if (!alterados_.contains(frase)) alterados_ << frase;
        return;
    } catch (const AppError& e) {
        const qsizetype gravadas = gravadasAntes_ + linhasGravadas_.size();
        const qsizetype recusadas = (linhasRecusadas_ - linhasGravadas_).size();
        // Nothing written and nothing refused: the loss's own sentence says so.
        if (e.conexaoPerdida() && gravadas == 0 && recusadas == 0) throw;
        if (e.conexaoPerdida()) {
            // The rows committed before the loss stay: the answer says how many, whether their
            // status went, how many the status rules refused before it, and from which item
            // nothing was written, in one sentence.
            interrompida_ = true;
            QString relato = gravadas == 0   ? QStringLiteral("nenhuma linha foi gravada")
                             : gravadas == 1 ? QStringLiteral("1 linha foi gravada")
                                             : QStringLiteral("%1 linhas foram gravadas").arg(gravadas);
            if (gravadas > 0) {
                try {
                    aplicarStatus();
                    relato += gravadas == 1 ? QStringLiteral(" e recebeu o seu status")
                                            : QStringLiteral(" e receberam o seu status");
                } catch (const AppError&) {
                    relato += QStringLiteral(", mas a atualização do status da conciliação não pôde ser concluída");
                }
            }
            if (recusadas > 0)
                relato += recusadas == 1
                              ? QStringLiteral("; 1 linha foi recusada pelas regras de conciliação e não foi gravada")
                              : QStringLiteral("; %1 linhas foram recusadas pelas regras de conciliação e não foram "
                                               "gravadas")
                                    .arg(recusadas);
            const QString item = itemPerdido_.isEmpty() ? itemEmCurso_ : itemPerdido_;
            relato += item.isEmpty()
                          ? QStringLiteral("; as linhas seguintes não foram gravadas")
                          : QStringLiteral("; o item ") + item + QStringLiteral(" e os seguintes não foram gravados");
            throw interrupcao::apos(e, relato);
        }
        const QString relato = relatoDaInterrupcao(gravadas, [this] { aplicarStatus(); });
        AppError interrompida(e.number, e.source, relato + QStringLiteral("\r\r") + e.description);
        interrompida.sqlState = e.sqlState;
        throw interrompida;
    }
    aplicarStatus();
}

void ExecucaoConciliacao::pararForaDoAlcance(const QString& frase, const QString& item) {
    desfecho_ = Desfecho::Recusado;
    foraDoAlcance_ = {-1, frase, item, QString()};
    throw alcance::Recusada{frase};
}

void ExecucaoConciliacao::aplicarStatus() {
    if (aplicado_) return;
    aplicado_ = true;
    // The items' own statuses, each a write of its own: the sales and instalments the id's items
    // name, the rows the procedure changes, held against the rule first.
    std::optional<AppError> primeiro;
    const auto executar = [&](const QString& procedimento, double id) {
        const auto dosItens = [&](const char* itens, const char* linha, bool parcela) {
            QList<alcance::Onde::Liga> liga;
            QStringList colunas = {QStringLiteral("conc_nsu_admin"), QStringLiteral("adm_codigo_admin"),
                                   QStringLiteral("conc_data_transacao")};
            if (parcela) colunas << QStringLiteral("cparc_numero_parcela");
            for (const QString& c : colunas) liga << alcance::Onde::Liga{c, QLatin1String(linha) + u'.' + c};
            return alcance::Onde::existe(QLatin1String(itens), QStringLiteral("i"), liga,
                                         alcance::Onde::igual(QStringLiteral("i.cman_id_conciliacao"), qint64(id)));
        };
        try {
            alcance::gravar(
                database::Base::Dados, QString(),
                [&](alcance::Conferencia& c) -> alcance::Depois {
                    // The header, by the id the procedure takes.
                    c.travarLinhas({QStringLiteral("cman_id_conciliacao")}, QStringLiteral("cnc_concil_manual"),
                                   alcance::Onde::igual(QStringLiteral("cman_id_conciliacao"), qint64(id)));
                    c.linhas(c.travarDono(QStringLiteral("cnc_concil_transacao"),
                                          dosItens("cnc_concil_manual_trans", "cnc_concil_transacao", false)));
                    c.linhas(c.travarDono(QStringLiteral("cnc_concil_parcelas"),
                                          dosItens("cnc_concil_manual_parc", "cnc_concil_parcelas", true)));
                    // The procedure fans out to every row the header's items name: those held above.
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& prova) {
                    database::onData(database::Envio::noAlcance(prova, 
                                         database::callText(procedimento, {database::Arg::number(qint64(id))}))
                                         .preparada());
                    return true;
                });
        } catch (const AppError& e) {
            if (!primeiro) primeiro = e;
        } catch (const alcance::Recusada& r) {
            if (!primeiro) primeiro = AppError(errnum::kDatabaseError, QLatin1String(kFonteDoStatus), r.texto);
        }
    };
    for (const Dimensao& d : dimensoes_) {
        if (d.dIdConciliacao == 0) continue;
        if (porParcela_) {
            executar(porParcela_(d.codigo) ? QStringLiteral("SP_CNC_ATU_STATUS_CONC_PAR")
                                           : QStringLiteral("SP_CNC_ATU_STATUS_CONC"),
                     d.dIdConciliacao);
            continue;
        }
        if (d.itensTransacao) executar(QStringLiteral("SP_CNC_ATU_STATUS_CONC"), d.dIdConciliacao);
        if (d.itensParcela) executar(QStringLiteral("SP_CNC_ATU_STATUS_CONC_PAR"), d.dIdConciliacao);
    }
    if (primeiro) throw *primeiro;
}

ResultadoExecucao ExecucaoConciliacao::resultado() const {
    return {bConciliado_, jaNoStatus_, recusado_, falhou_, alterados_, interrompida_,
            gravadasAntes_ + linhasGravadas_.size(), naoGravadas_};
}

QStringList frasesDosPulados(const QStringList& frases) {
    // Each item once (a sale can be met as its RO's and as its day's); "Nada foi gravado.", said
    // of the whole run, once at the end when more than one line carried it.
    const QString nada = QStringLiteral("Nada foi gravado.");
    QStringList unicas;
    for (const QString& f : frases)
        if (!unicas.contains(f)) unicas << f;
    qsizetype comNada = 0;
    for (const QString& f : unicas)
        if (f.endsWith(nada)) ++comNada;
    if (comNada < 2) return unicas;
    QStringList semNada;
    for (QString f : unicas) {
        if (f.endsWith(nada)) f = f.chopped(nada.size()).trimmed();
        if (!f.isEmpty() && !semNada.contains(f)) semNada << f;
    }
    return semNada << nada;
}

void avisarAlterados(const QStringList& alterados) {
    if (!alterados.isEmpty())
        ui::MsgBox(frasesDosPulados(alterados).join(u'\r'), ui::vbExclamation, QStringLiteral("Atenção"));
}

void avisarResultado(const ResultadoExecucao& r) {
    avisarAlterados(r.alterados);
    // A run a row not the user's stopped after others were written: its sentence said what was.
    if (r.interrompida) return;
    if (r.conciliado && !r.naoGravadas.isEmpty()) {
        // Written in part: how many rows were, and which were refused and why.
        constexpr qsizetype kNomeados = 20;
        QString texto = (r.gravadas == 1 ? QStringLiteral("Atualização realizada em parte: 1 linha foi gravada.")
                                         : QStringLiteral("Atualização realizada em parte: %1 linhas foram gravadas.")
                                               .arg(r.gravadas)) +
                        (r.naoGravadas.size() == 1 ? QStringLiteral("\r\rNão foi gravado:\r")
                                                   : QStringLiteral("\r\rNão foram gravados (%1):\r").arg(r.naoGravadas.size())) +
                        r.naoGravadas.mid(0, kNomeados).join(u'\r');
        if (r.naoGravadas.size() > kNomeados)
            texto += QStringLiteral("\re outros %1.").arg(r.naoGravadas.size() - kNomeados);
        texto += QStringLiteral("\r\rPara atualizar as informações do grid, refaça a consulta.");
        ui::MsgBox(texto, ui::vbExclamation, QStringLiteral("Atenção"));
    } else if (r.conciliado) {
        ui::MsgBox(QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta."),
                   ui::vbInformation, QStringLiteral("Atenção"));
    } else if (!r.recusado && r.jaNoStatus) {
        ui::MsgBox(r.alterados.isEmpty()
                       ? QStringLiteral("Conciliação não realizada: as transações já se encontram no status escolhido.")
                       : QStringLiteral("Conciliação não realizada: as demais transações já se encontram no status escolhido."),
                   ui::vbInformation, QStringLiteral("Atenção!"));
    } else if (r.recusado || (r.alterados.isEmpty() && !r.falhou)) {
        avisarCausas();
    }
}

void avisarCausas() {
    QString causas = QStringLiteral(
        "Conciliação não realizada. Possíveis causas:\r\r* Você está tentando realizar um conciliação dos movimentos "
        "MF, MB ou EF em uma transação parcelada. Solução: solicite novamente esta mesma consulta com a opção de "
        "visualização por parcelas e refaça a conciliação;\r\r* O período contábil encontra-se fechado para a data de "
        "pagamento de alguma das transações. Solução: verifique as datas de pagamento que você está tentando "
        "conciliar e qual destes movimentos se encontra fechado. Reabra-o através do respectivo cadastro para só "
        "então realizar a conciliação manual.");
    if (globals::gbBloqueiaExportados)
        causas += QStringLiteral("\r\r* Você está tentando realizar uma conciliação de movimento financeiro (MF) para um "
                                 "registro que já foi Exportado e que está com status diferente de: \r  - CA "
                                 "(Contabilização Antecipada);\r  - CT (Contabilização Temporária);\r  - DM "
                                 "(Desmembramento);\r  - DV (Divergência de Valor).");
    if (!globals::gbAlteraConcilAutomatica)
        causas += QStringLiteral("\r\r* Perfil do Usuário Desabilitado para realizar conciliação manual (MV ou MF) para "
                                 "transações Conciliadas Automaticamente.");
    ui::MsgBox(causas, ui::vbInformation, QStringLiteral("Atenção!"));
}

}  // namespace conciliacao
