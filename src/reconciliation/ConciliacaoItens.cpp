#include "reconciliation/ConciliacaoItens.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "reconciliation/ConciliacaoManual.h"
#include "forms/ErrorBoxes.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include "session/Alcance.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"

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

QDate dataDaChave(const QString& texto) { return fmt::readDateAnyForm(texto); }

namespace {
QString semBrancos(QString s) {
    while (!s.isEmpty() && s.back() == u' ') s.chop(1);
    return s;
}
using alcance::Onde;
Onde dia(const QString& coluna, const QDate& d) { return Onde::data(coluna, QDateTime(d, QTime(0, 0)), false); }

// The proof of the engine's run open on this thread (ComProva), which its writes carry: refused
// (AppError) outside one.
thread_local const alcance::Prova* tProva = nullptr;
const alcance::Prova& provaDaExecucao() {
    if (!tProva)
        throw AppError(errnum::kTypeMismatch, QStringLiteral("conciliacao"), QStringLiteral("Gravação fora de uma conciliação"));
    return *tProva;
}

// The rows a routine writes, held by value on the run of executarItens by the owners doUsuario
// has just held. Nothing outside a run.
void seguraNaExecucao(const QString& tabela, const QList<alcance::Linha>& linhas);

// One read of rows below an item: its columns, its table (named 'alias'), its condition and order.
struct Consulta {
    QStringList colunas;
    QString tabela;
    QString alias;
    Onde onde;
    QStringList ordem;
};

// One read of an administrator's and store's rows: under lock, a read of the run's write, by the
// run's Conferencia (each row is held against the rule by doUsuario or conferirAbaixo before a
// call writes it); without, what a window keeps of rows the user sees, his rule read once for all
// its statements: none of a row no longer his.
class Leitura {
public:
    explicit Leitura(bool bloquear) : bloquear_(bloquear) {}
    bool bloquear() const { return bloquear_; }
    odbc::Recordset ler(const QString& admin, qint32 loja, const Consulta& q) {
        if (bloquear_) return provaDaExecucao().travarLinhas(q.colunas, q.tabela, q.onde, q.alias, q.ordem);
        if (!regra_) regra_ = visibilidade::Regra::atual().lidaUmaVez();
        if (!regra_->ve(admin, loja)) return odbc::Recordset(QList<odbc::Field>{});
        const QString conn = database::connection();
        QStringList partes = {QStringLiteral("SELECT"), q.colunas.join(QStringLiteral(", ")), QStringLiteral("FROM"), q.tabela};
        if (!q.alias.isEmpty()) partes << q.alias;
        if (!q.onde.livre()) partes << q.onde.texto(conn);
        if (!q.ordem.isEmpty()) partes << QStringLiteral("ORDER BY") << q.ordem.join(QStringLiteral(", "));
        return database::onData(database::Envio::daChave(*regra_, admin, loja, partes.join(u' ')));
    }

private:
    bool bloquear_;
    std::optional<visibilidade::Regra> regra_;
};
}  // namespace

Conferencia comparar(const std::optional<QString>& naBase, const QString& visto, const QString& pedido) {
    if (!naBase) return Conferencia::Alterado;
    const QString atual = semBrancos(*naBase);
    if (atual != semBrancos(visto)) return Conferencia::Alterado;
    return atual == semBrancos(pedido) ? Conferencia::JaNoStatus : Conferencia::Segue;
}

Onde ondeDoAjuste(const QString& admin, const QString& numeroRV, const QDate& dataAjuste, const QDate& dataPagto, qint32 loja,
                  const QString& identificador) {
    return Onde::igual(QStringLiteral("Adm_Codigo_Admin"), admin)
        .e(Onde::igual(QStringLiteral("Aj_Numero_RV"), numeroRV))
        .e(dia(QStringLiteral("Aj_Data_Ajuste"), dataAjuste))
        .e(dia(QStringLiteral("PRec_Data_Pag"), dataPagto))
        .e(Onde::igual(QStringLiteral("Loj_Numero_Loja"), loja))
        .e(Onde::igual(QStringLiteral("Aj_Identificador"), identificador));
}

QString comandoStatusAjuste(const QString& conn, const QString& admin, const QString& numeroRV, const QDate& dataAjuste,
                            const QDate& dataPagto, qint32 loja, const QString& identificador) {
    return QStringLiteral("SELECT Aj_Conc_Admin_Mov_Financ FROM cnc_ajustes ") +
           ondeDoAjuste(admin, numeroRV, dataAjuste, dataPagto, loja, identificador).texto(conn);
}

namespace {
// Every receipt of the administrator, store and day, whatever its bank: the rows
// CNC_ATU_STATUS_CONC_REC writes. Status, then bank, by bank.
Consulta recebimentosDoDiaConsulta(const QString& admin, qint32 loja, const QDate& d) {
    return {{QStringLiteral("Rec_Concil_Bancaria"), QStringLiteral("Rec_Banco")},
            QStringLiteral("cnc_recebimento"),
            {},
            Onde::igual(QStringLiteral("Adm_Codigo_Admin"), admin)
                .e(Onde::igual(QStringLiteral("Loj_Numero_Loja"), loja))
                .e(dia(QStringLiteral("Rec_Data_Pag"), d)),
            {QStringLiteral("Rec_Banco")}};
}

// The columns lerVendas reads of a sale, its status column first (each named 'alias.' when given).
QStringList colunasDaVenda(const QString& status, const QString& alias = QString()) {
    QStringList c = {status,
                     QStringLiteral("conc_nsu_admin"),
                     QStringLiteral("Conc_Data_Transacao"),
                     QStringLiteral("CDet_Data_Pag_RV"),
                     QStringLiteral("CSint_Data_Prev_Pag"),
                     QStringLiteral("CSint_Flag_Exportado"),
                     QStringLiteral("CSint_Numero_Parcelas"),
                     QStringLiteral("CSint_Tipo_Plano"),
                     QStringLiteral("Loj_Numero_Loja"),
                     QStringLiteral("CDet_Numero_RV"),
                     QStringLiteral("CDet_Data_RV")};
    if (!alias.isEmpty())
        for (QString& x : c) x.prepend(alias + u'.');
    return c;
}

// The sales of the administrator and store paid on a day (the real payment date, else the RV's):
// the rows CNC_ATU_STATUS_CONC_MB writes. MB status, NSU and date/time, then what the engine's
// rules ask of a sale (period dates, export flag, instalments and plan) and its store and RO.
Consulta vendasDoDiaConsulta(const QString& admin, qint32 loja, const QDate& d) {
    return {colunasDaVenda(QStringLiteral("CSint_Conc_Admin_Mov_Banco")),
            QStringLiteral("cnc_concil_transacao"),
            {},
            Onde::igual(QStringLiteral("Adm_Codigo_Admin"), admin)
                .e(Onde::igual(QStringLiteral("Loj_Numero_Loja"), loja))
                .e(Onde::data(QStringLiteral("Csint_Data_Pag_Real"), QStringLiteral("CDet_Data_Pag_RV"), QDateTime(d, QTime(0, 0)),
                              false)),
            {QStringLiteral("conc_nsu_admin"), QStringLiteral("Conc_Data_Transacao")}};
}

Consulta previsaoConsulta(const QString& admin, qint32 loja, const QString& numeroRO, const QDate& dataRO,
                          const QDate& dataPagto) {
    return {{QStringLiteral("PRec_Conc_Admin_Mov_Financ"), QStringLiteral("PRec_Concil_Bancaria"), QStringLiteral("PRec_Valor_Credito"),
             QStringLiteral("PRec_Valor_Depositado"), QStringLiteral("PRec_Data_Pag_Real"), QStringLiteral("PRec_Banco")},
            QStringLiteral("cnc_previsao_recebimento"),
            {},
            Onde::igual(QStringLiteral("Adm_Codigo_Admin"), admin)
                .e(Onde::igual(QStringLiteral("Loj_Numero_Loja"), loja))
                .e(Onde::igual(QStringLiteral("PRec_Numero_RO"), numeroRO))
                .e(dia(QStringLiteral("PRec_Data_RO"), dataRO))
                .e(dia(QStringLiteral("PRec_Data_Pag"), dataPagto)),
            {}};
}
}  // namespace

std::optional<Amount> PrevisaoNaBase::valor(const QString& dimensao) const {
    return dimensao.trimmed() == QLatin1String("MF") ? credito : depositado;
}

std::optional<PrevisaoNaBase> lerPrevisao(const QString& admin, qint32 loja, const QString& numeroRO, const QDate& dataRO,
                                          const QDate& dataPagto, bool bloquear) {
    Leitura leitura(bloquear);
    const odbc::Recordset rs = leitura.ler(admin, loja, previsaoConsulta(admin, loja, numeroRO, dataRO, dataPagto));
    if (!rs.isOpen() || rs.isEOF()) return std::nullopt;
    const auto texto = [&](int i) {
        const QVariant v = rs.value(i);
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    PrevisaoNaBase p;
    p.statusMF = texto(0);
    p.statusMB = texto(1);
    p.credito = Amount::fromVariant(rs.value(2));
    p.depositado = Amount::fromVariant(rs.value(3));
    const QVariant real = rs.value(4);
    if (real.isValid() && !real.isNull()) p.pagamentoReal = real.toDate();
    const QVariant banco = rs.value(5);
    if (banco.isValid() && !banco.isNull()) p.banco = banco.toInt();
    return p;
}

namespace {
std::optional<QString> statusLido(const odbc::Recordset& rs) {
    if (!rs.isOpen() || rs.isEOF()) return std::nullopt;
    const QVariant v = rs.value(0);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}
}  // namespace

std::optional<QString> lerStatus(const database::Envio& comando) { return statusLido(database::onData(comando)); }

std::optional<QString> lerStatusDoAjuste(const alcance::Prova& prova, const QString& admin, const QString& numeroRV,
                                         const QDate& dataAjuste, const QDate& dataPagto, qint32 loja,
                                         const QString& identificador) {
    return statusLido(prova.travarLinhas({QStringLiteral("Aj_Conc_Admin_Mov_Financ")}, QStringLiteral("cnc_ajustes"),
                                         ondeDoAjuste(admin, numeroRV, dataAjuste, dataPagto, loja, identificador)));
}

bool Pulados::segue(Conferencia c, const QString& chave) {
    if (c == Conferencia::Alterado) alterados << chave.trimmed();
    if (c == Conferencia::JaNoStatus) ++jaNoStatus;
    return c == Conferencia::Segue;
}

void Pulados::juntarAvisos(const Pulados& outro) {
    alterados << outro.alterados;
    recusas << outro.recusas;
    jaNoStatus += outro.jaNoStatus;
    foraDaEscolha = foraDaEscolha || outro.foraDaEscolha;
}

// ---- the rows below an item

namespace {

QString texto(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

QString chaveRecebimento(const QString& admin, qint32 loja, const QDate& dia, qint32 banco) {
    return QStringLiteral("REC|%1|%2|%3|%4").arg(admin.trimmed()).arg(loja).arg(dia.toString(Qt::ISODate)).arg(banco);
}
QString chaveRO(const QString& admin, qint32 loja, const QString& ro, const QDate& dataRO, const QDate& dataPag) {
    return QStringLiteral("RO|%1|%2|%3|%4|%5")
        .arg(admin.trimmed())
        .arg(loja)
        .arg(ro.trimmed(), dataRO.toString(Qt::ISODate), dataPag.toString(Qt::ISODate));
}
QString chaveVenda(const QString& dimensao, const QString& nsu, const QString& admin, const QDateTime& data,
                   qint32 parcela) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(parcela > 0 ? QStringLiteral("PARC") : QStringLiteral("VENDA"), dimensao, nsu.trimmed(), admin.trimmed(),
             data.toString(Qt::ISODate))
        .arg(parcela);
}

// The accounting months asked once per read.
struct Periodos {
    QHash<int, bool> abertos;
    bool aberto(const QVariant& data) {
        if (!data.isValid() || data.isNull()) return true;
        const QDate d = data.toDate();
        if (!d.isValid()) return true;
        const int mes = d.year() * 100 + d.month();
        const auto i = abertos.constFind(mes);
        if (i != abertos.cend()) return *i;
        return abertos[mes] = funcs::FC_Periodo_Contabil_Aberto(d.month(), d.year());
    }
};

QString colunaVenda(const QString& dimensao) {
    if (dimensao == QLatin1String("MF")) return QStringLiteral("CSint_Conc_Admin_Mov_Financ");
    if (dimensao == QLatin1String("MB")) return QStringLiteral("CSint_Conc_Admin_Mov_Banco");
    throw AppError(errnum::kInvalidCall, QStringLiteral("vendasDoRO"), QStringLiteral("Dimensão inválida."));
}

// A sale's or an instalment's row whose first three fields are its status, NSU and date/time.
LinhaAbaixo daVenda(const odbc::Recordset& rs, const QString& dimensao, const QString& admin, qint32 parcela) {
    LinhaAbaixo l;
    l.tipo = parcela > 0 ? LinhaAbaixo::Tipo::Parcela : LinhaAbaixo::Tipo::Venda;
    l.status = texto(rs.value(0));
    l.nsu = texto(rs.value(1));
    l.admin = admin;
    l.data = rs.value(2).toDateTime();
    l.parcela = parcela;
    l.chave = chaveVenda(dimensao, l.nsu, admin, l.data, parcela);
    return l;
}

// The sales read by one statement: status, NSU, date/time, the two period dates, export flag,
// instalments and plan, store, RO and RO date. A sale whose MF and MB live on its instalments is
// refused at sale level before any other rule, as the engine refuses it.
void lerVendas(Leitura& leitura, qint32 loja, const Consulta& consulta, const QString& dimensao, const QString& admin,
               Periodos& periodos, QList<LinhaAbaixo>& linhas) {
    odbc::Recordset rs = leitura.ler(admin, loja, consulta);
    if (!rs.isOpen()) return;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        LinhaAbaixo l = daVenda(rs, dimensao, admin, 0);
        l.loja = rs.value(8).toInt();
        l.ro = texto(rs.value(9)).trimmed();
        l.dataRO = rs.value(10).toDate();
        if (vaiPelasParcelas(texto(rs.value(6)), texto(rs.value(7)))) {
            l.recusa = transacaoParcelada(dimensao);
        } else {
            const QVariant pagRv = rs.value(3);
            const QVariant periodo = pagRv.isValid() && !pagRv.isNull() ? pagRv : rs.value(4);
            l.recusa = recusaDoMotor(dimensao, l.status, rs.value(5), periodos.aberto(periodo), false);
        }
        linhas << l;
    }
}

QList<LinhaAbaixo> vendasDoRO(const QString& dimensao, const QString& admin, qint32 loja, const QString& numeroRO,
                              const QDate& dataRO, const QDate& dataPag, Leitura& leitura, Periodos& periodos) {
    const QString col = colunaVenda(dimensao);
    QList<LinhaAbaixo> linhas;
    // A sale with instalments takes the status on its instalments, below.
    const QList<Onde::Liga> daVendaDaParcela = {{QStringLiteral("conc_nsu_admin"), QStringLiteral("t.conc_nsu_admin")},
                                                {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("t.Adm_Codigo_Admin")},
                                                {QStringLiteral("Conc_Data_Transacao"), QStringLiteral("t.Conc_Data_Transacao")}};
    lerVendas(leitura, loja,
              {colunasDaVenda(col, QStringLiteral("t")),
               QStringLiteral("cnc_concil_transacao"),
               QStringLiteral("t"),
               Onde::igual(QStringLiteral("t.Adm_Codigo_Admin"), admin)
                   .e(Onde::igual(QStringLiteral("t.Loj_Numero_Loja"), loja))
                   .e(Onde::igualAparado(QStringLiteral("t.CDet_Numero_RV"), numeroRO))
                   .e(dia(QStringLiteral("t.CDet_Data_RV"), dataRO))
                   .e(Onde::naoExiste(QStringLiteral("cnc_concil_parcelas"), QStringLiteral("pa"), daVendaDaParcela, Onde::todas())),
               {QStringLiteral("t.conc_nsu_admin"), QStringLiteral("t.Conc_Data_Transacao")}},
              dimensao, admin, periodos, linhas);
    const QString colParcela = dimensao == QLatin1String("MF") ? QStringLiteral("CParc_Conc_Admin_Mov_Financ")
                                                               : QStringLiteral("CParc_Conc_Admin_Mov_Banco");
    const QList<Onde::Liga> daParcela = {{QStringLiteral("conc_nsu_admin"), QStringLiteral("pa.conc_nsu_admin")},
                                         {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("pa.Adm_Codigo_Admin")},
                                         {QStringLiteral("Conc_Data_Transacao"), QStringLiteral("pa.Conc_Data_Transacao")}};
    odbc::Recordset rs = leitura.ler(
        admin, loja,
        {{QStringLiteral("pa.") + colParcela, QStringLiteral("pa.conc_nsu_admin"), QStringLiteral("pa.Conc_Data_Transacao"),
          QStringLiteral("pa.CParc_Numero_Parcela"), QStringLiteral("pa.CParc_Data_Contabil"), QStringLiteral("pa.CParc_Flag_Exportado")},
         QStringLiteral("cnc_concil_parcelas"),
         QStringLiteral("pa"),
         Onde::igual(QStringLiteral("pa.Adm_Codigo_Admin"), admin)
             .e(Onde::igualAparado(QStringLiteral("pa.cparc_numero_rv"), numeroRO))
             .e(dia(QStringLiteral("pa.CParc_Data_RV"), dataRO))
             .e(dia(QStringLiteral("pa.CParc_Data_Prev_Pag"), dataPag))
             .e(Onde::existe(QStringLiteral("cnc_concil_transacao"), QStringLiteral("t"), daParcela,
                             Onde::igual(QStringLiteral("t.Loj_Numero_Loja"), loja))),
         {QStringLiteral("pa.conc_nsu_admin"), QStringLiteral("pa.Conc_Data_Transacao"), QStringLiteral("pa.CParc_Numero_Parcela")}});
    if (rs.isOpen())
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            LinhaAbaixo l = daVenda(rs, dimensao, admin, rs.value(3).toInt());
            l.loja = loja;
            l.ro = numeroRO.trimmed();
            l.dataRO = dataRO;
            l.recusa = recusaDoMotor(dimensao, l.status, rs.value(5), periodos.aberto(rs.value(4)), true);
            linhas << l;
        }
    return linhas;
}

// The store's hierarchy as the base gives it, checked.
QList<qint32> hierarquia(qint32 loja) {
    QList<qint32> lojas = visibilidade::lojasDoTexto(funcs::FC_Hierarquia_Loja(loja, true)).itens();
    if (lojas.isEmpty()) lojas << loja;
    return lojas;
}

// The stores a receipt's read went over, kept with its rows.
const QString kLojasLidas = QStringLiteral("LOJAS");
QString chaveLoja(qint32 loja) { return QStringLiteral("LOJA|") + QString::number(loja); }

QList<LinhaAbaixo> rosDoRecebimento(const QString& admin, qint32 loja, const QDate& d, qint32 banco, Leitura& leitura,
                                    QList<qint32>& lojas);

}  // namespace

QString nomeDoRecebimento(const QString& admin, qint32 loja, const QDate& dia, qint32 banco) {
    return admin.trimmed() + u'/' + QString::number(loja) + u'/' + dia.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(" banco ") + QString::number(banco);
}

QString LinhaAbaixo::nomeDoItem() const {
    if (tipo == Tipo::Venda || tipo == Tipo::Parcela) return nomeDaTransacao(nsu, admin, data, parcela);
    // An RO's number alone names none: it is told, as a sale is, with its administrator and date.
    if (tipo == Tipo::RO)
        return nome + QStringLiteral(" (administradora ") + admin.trimmed() + QStringLiteral(", ") +
               dataRO.toString(QStringLiteral("dd/MM/yyyy")) + u')';
    return nome;
}

void guardarLidas(LidasAbaixo& lidas, const QList<LinhaAbaixo>& linhas) {
    for (const LinhaAbaixo& l : linhas) lidas.insert(l.chave, l.status);
}

QList<LinhaAbaixo> recebimentosDoDia(const QString& admin, qint32 loja, const QDate& d, bool bloquear) {
    Leitura leitura(bloquear);
    odbc::Recordset rs = leitura.ler(admin, loja, recebimentosDoDiaConsulta(admin, loja, d));
    QList<LinhaAbaixo> linhas;
    if (rs.isOpen())
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            LinhaAbaixo l;
            l.tipo = LinhaAbaixo::Tipo::Recebimento;
            l.status = texto(rs.value(0));
            const qint32 banco = rs.value(1).toInt();
            l.chave = chaveRecebimento(admin, loja, d, banco);
            l.admin = admin;
            l.loja = loja;
            l.nome = nomeDoRecebimento(admin, loja, d, banco);
            linhas << l;
        }
    return linhas;
}

QList<LinhaAbaixo> rosDoRecebimento(const QString& admin, qint32 loja, const QDate& d, qint32 banco, bool bloquear) {
    QList<qint32> lojas;
    Leitura leitura(bloquear);
    return rosDoRecebimento(admin, loja, d, banco, leitura, lojas);
}

namespace {
QList<LinhaAbaixo> rosDoRecebimento(const QString& admin, qint32 loja, const QDate& d, qint32 banco, Leitura& leitura,
                                    QList<qint32>& lojas) {
    lojas = hierarquia(loja);
    const Onde dosROs = Onde::igual(QStringLiteral("p.Adm_Codigo_Admin"), admin)
                            .e(Onde::em(QStringLiteral("p.Loj_Numero_Loja"), lojas))
                            .e(dia(QStringLiteral("p.PRec_Data_Pag_Real"), d))
                            .e(Onde::igual(QStringLiteral("p.PRec_Banco"), banco));
    odbc::Recordset rs = leitura.ler(
        admin, loja,
        {{QStringLiteral("p.PRec_Concil_Bancaria"), QStringLiteral("p.Loj_Numero_Loja"), QStringLiteral("p.PRec_Numero_RO"),
          QStringLiteral("p.PRec_Data_RO"), QStringLiteral("p.PRec_Data_Pag")},
         QStringLiteral("cnc_previsao_recebimento"),
         QStringLiteral("p"),
         dosROs,
         {QStringLiteral("p.Loj_Numero_Loja"), QStringLiteral("p.PRec_Numero_RO"), QStringLiteral("p.PRec_Data_RO"),
          QStringLiteral("p.PRec_Data_Pag")}});
    struct RO {
        LinhaAbaixo linha;
        qint32 loja;
        QDate dataRO, dataPag;
    };
    QList<RO> ros;
    if (rs.isOpen())
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            RO ro{{}, rs.value(1).toInt(), rs.value(3).toDate(), rs.value(4).toDate()};
            ro.linha.tipo = LinhaAbaixo::Tipo::RO;
            ro.linha.status = texto(rs.value(0));
            ro.linha.nome = texto(rs.value(2)).trimmed();
            ro.linha.chave = chaveRO(admin, ro.loja, ro.linha.nome, ro.dataRO, ro.dataPag);
            ro.linha.loja = ro.loja;
            ro.linha.admin = admin;
            ro.linha.ro = ro.linha.nome;
            ro.linha.dataRO = ro.dataRO;
            ros << ro;
        }
    // The ROs first, all held, then what each carries over to (each RO's own sales and
    // instalments are read below). A receipt of no RO carries over to none: the sales and
    // instalments of its ROs are read, held, by that condition, which selects none.
    if (leitura.bloquear() && ros.isEmpty()) {
        const auto doRO = [&](const QString& alias, const QString& ro, const QString& dataRO, bool comLoja) {
            QList<Onde::Liga> liga = {{QStringLiteral("Adm_Codigo_Admin"), alias + QStringLiteral(".Adm_Codigo_Admin")},
                                      {QStringLiteral("PRec_Numero_RO"), alias + u'.' + ro},
                                      {QStringLiteral("PRec_Data_RO"), alias + u'.' + dataRO}};
            if (comLoja) liga << Onde::Liga{QStringLiteral("Loj_Numero_Loja"), alias + QStringLiteral(".Loj_Numero_Loja")};
            return Onde::existe(QStringLiteral("cnc_previsao_recebimento"), QStringLiteral("p"), liga, dosROs);
        };
        provaDaExecucao().travarLinhas({QStringLiteral("t.conc_nsu_admin")}, QStringLiteral("cnc_concil_transacao"),
                                       doRO(QStringLiteral("t"), QStringLiteral("CDet_Numero_RV"), QStringLiteral("CDet_Data_RV"), true),
                                       QStringLiteral("t"));
        provaDaExecucao().travarLinhas({QStringLiteral("pa.conc_nsu_admin")}, QStringLiteral("cnc_concil_parcelas"),
                                       doRO(QStringLiteral("pa"), QStringLiteral("cparc_numero_rv"), QStringLiteral("CParc_Data_RV"), false),
                                       QStringLiteral("pa"));
    }
    Periodos periodos;
    QList<LinhaAbaixo> linhas;
    for (const RO& ro : ros) linhas << ro.linha;
    for (const RO& ro : ros)
        linhas << vendasDoRO(QStringLiteral("MB"), admin, ro.loja, ro.linha.nome, ro.dataRO, ro.dataPag, leitura, periodos);
    return linhas;
}
}  // namespace

QList<LinhaAbaixo> vendasDoRO(const QString& dimensao, const QString& admin, qint32 loja, const QString& numeroRO,
                              const QDate& dataRO, const QDate& dataPag, bool bloquear) {
    Periodos periodos;
    Leitura leitura(bloquear);
    return vendasDoRO(dimensao, admin, loja, numeroRO, dataRO, dataPag, leitura, periodos);
}

QList<LinhaAbaixo> vendasDoDia(const QString& admin, qint32 loja, const QDate& d, bool bloquear) {
    Periodos periodos;
    QList<LinhaAbaixo> linhas;
    Leitura leitura(bloquear);
    lerVendas(leitura, loja, vendasDoDiaConsulta(admin, loja, d), QStringLiteral("MB"), admin, periodos, linhas);
    return linhas;
}

LidasAbaixo lidasDoRecebimento(const QString& admin, const QString& loja, const QString& dataPag, qint32 banco) {
    const QDate d = dataDaChave(dataPag);
    const qint32 n = numeroLoja(loja);
    LidasAbaixo lidas;
    if (!d.isValid()) return lidas;
    guardarLidas(lidas, recebimentosDoDia(admin, n, d, false));
    QList<qint32> lojas;
    Leitura leitura(false);
    guardarLidas(lidas, rosDoRecebimento(admin, n, d, banco, leitura, lojas));
    lidas.insert(kLojasLidas, QString());
    for (qint32 l : lojas) lidas.insert(chaveLoja(l), QString());
    return lidas;
}

LidasAbaixo lidasDosRecebimentos(const QString& admin, const QString& loja, const QString& dataPag) {
    const QDate d = dataDaChave(dataPag);
    LidasAbaixo lidas;
    if (d.isValid()) guardarLidas(lidas, recebimentosDoDia(admin, numeroLoja(loja), d, false));
    return lidas;
}

QString chaveDoRO(const QString& admin, qint32 loja, const QString& numeroRO, const QDate& dataRO) {
    return QStringLiteral("%1|%2|%3|%4").arg(admin.trimmed()).arg(loja).arg(numeroRO.trimmed(), dataRO.toString(Qt::ISODate));
}

QString chaveValorPrevisao(const QString& dimensao, const QString& admin, qint32 loja, const QString& numeroRO,
                           const QDate& dataRO, const QDate& dataPag) {
    return QStringLiteral("VALOR|") + dimensao.trimmed() + u'|' + chaveRO(admin, loja, numeroRO, dataRO, dataPag);
}

QString textoValor(const std::optional<Amount>& valor) { return valor ? valor->format(AmountStyle::Invariant) : QString(); }

LidasAbaixo lidasDaPrevisao(const QString& admin, const QString& loja, const QString& numeroRO, const QString& dataRO,
                            const QString& dataPag) {
    const QDate ro = dataDaChave(dataRO), pag = dataDaChave(dataPag);
    LidasAbaixo lidas;
    if (!ro.isValid() || !pag.isValid()) return lidas;
    const qint32 n = numeroLoja(loja);
    for (const char* d : {"MF", "MB"})
        guardarLidas(lidas, vendasDoRO(QString::fromLatin1(d), admin, n, numeroRO, ro, pag, false));
    // The values the value correction writes over, as the detail read them.
    if (const std::optional<PrevisaoNaBase> p = lerPrevisao(admin, n, numeroRO, ro, pag, false))
        for (const char* d : {"MF", "MB"}) {
            const QString dim = QString::fromLatin1(d);
            lidas.insert(chaveValorPrevisao(dim, admin, n, numeroRO, ro, pag), textoValor(p->valor(dim)));
        }
    return lidas;
}

void Alcance::juntar(const Alcance& outro) {
    for (const QString& r : outro.recebimentos)
        if (!recebimentos.contains(r)) recebimentos << r;
    ros.unite(outro.ros);
    vendas.unite(outro.vendas);
    parcelas.unite(outro.parcelas);
    for (const QString& m : outro.marcados)
        if (!marcados.contains(m)) marcados << m;
}

QString Alcance::texto() const {
    const auto contar = [](qsizetype n, const char* um, const char* varios) {
        return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? um : varios);
    };
    const auto lista = [](const QStringList& itens) {
        QString t;
        for (qsizetype i = 0; i < itens.size(); ++i)
            t += (i == 0 ? QString() : i + 1 == itens.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + itens[i];
        return t;
    };
    QString recebidos;
    if (!recebimentos.isEmpty())
        recebidos = QString::fromUtf8(recebimentos.size() == 1 ? "o recebimento " : "os recebimentos ") +
                    lista(recebimentos) + QStringLiteral(", ");
    const QString doUsuario =
        marcados.isEmpty() ? QString()
                           : QString::fromUtf8(marcados.size() == 1 ? "A conciliação alterou o RO marcado "
                                                                    : "A conciliação alterou os ROs marcados ") +
                                 lista(marcados) + QStringLiteral(". ");
    // Only what it did change is counted: never "0 ROs".
    QStringList contados;
    if (!ros.isEmpty()) contados << contar(ros.size(), "RO", "ROs");
    if (!vendas.isEmpty()) contados << contar(vendas.size(), "venda", "vendas");
    if (!parcelas.isEmpty()) contados << contar(parcelas.size(), "parcela", "parcelas");
    if (recebidos.isEmpty() && contados.isEmpty()) return doUsuario.trimmed();
    if (contados.isEmpty()) recebidos.chop(2);   // the receipts alone end the sentence
    return doUsuario + QStringLiteral("A conciliação também alterou ") + recebidos + lista(contados) + u'.';
}

namespace {
// What a run of executarItens found not the user's, each row held against his rule read after
// its own lock (none outside a run).
struct ForaDaExecucao {
    alcance::Conferencia* conferencia;   // the run's: its commit refuses what it holds
    QStringList administradoras;
    QList<qint32> lojas;
    QString primeira;   // the sentence of the first such row
    bool vazio() const { return primeira.isEmpty(); }
    // One sentence for all of them, by the rule as it stands once the run is over.
    QString frase(const QString& fim) const {
        alcance::Conferencia c;
        for (const QString& a : administradoras) c.administradora(a);
        for (qint32 l : lojas) c.loja(l);
        return c.dele() ? primeira : c.frase(fim);
    }
};
thread_local ForaDaExecucao* tDaExecucao = nullptr;
const char* const kNadaGravado = "Nada foi gravado.";

void seguraNaExecucao(const QString& tabela, const QList<alcance::Linha>& linhas) {
    if (tDaExecucao) tDaExecucao->conferencia->porValor(tabela, linhas);
}
}  // namespace

ComProva::ComProva(const alcance::Prova& prova) : antes_(tProva) { tProva = &prova; }
ComProva::~ComProva() { tProva = antes_; }

bool doUsuario(const QString& admin, std::optional<qint32> loja) {
    // The rule read now, after this row's lock: a link taken from the user while the run waited
    // for the row counts for it. Inside a run, on the run's own Conferencia.
    alcance::Conferencia propria;
    alcance::Conferencia& c = tDaExecucao ? *tDaExecucao->conferencia : propria;
    c.releRegra();
    const QString codigo = admin.trimmed();
    QStringList administradoras;
    if (!codigo.isEmpty()) administradoras << codigo;
    QList<qint32> lojas;
    if (loja) lojas << *loja;
    if (c.ve(administradoras, lojas)) return true;
    // This row's sentence alone.
    if (!codigo.isEmpty()) propria.administradora(codigo);
    if (loja) propria.loja(*loja);
    if (!tDaExecucao) throw alcance::Recusada{propria.frase(QString::fromUtf8(kNadaGravado))};
    ForaDaExecucao& fora = *tDaExecucao;
    if (fora.primeira.isEmpty()) fora.primeira = propria.frase(QString::fromUtf8(kNadaGravado));
    if (!codigo.isEmpty()) c.administradora(codigo);
    if (loja) c.loja(*loja);
    if (!codigo.isEmpty() && !c.ve({codigo}, {}) && !fora.administradoras.contains(codigo)) fora.administradoras << codigo;
    if (loja && !c.ve({}, {*loja}) && !fora.lojas.contains(*loja)) fora.lojas << *loja;
    return false;
}

QString naoEscolhido(const QString& nome) {
    return QStringLiteral("O item ") + nome +
           QStringLiteral(" também seria alterado por esta conciliação e não foi escolhido. Nada foi gravado.");
}

QString roNaoMarcado(const QString& nome, const QString& numeroRO) {
    return QStringLiteral("O item ") + nome + QStringLiteral(" também seria alterado por esta conciliação e é do RO ") +
           numeroRO.trimmed() +
           QStringLiteral(", que não foi marcado: marque-o também para que a conciliação prossiga. Nada foi gravado.");
}

QString roNaoConciliado(const QString& nome, const QString& numeroRO) {
    return QStringLiteral("O item ") + nome + QStringLiteral(" também seria alterado por esta conciliação e é do RO ") +
           numeroRO.trimmed() + QStringLiteral(", que não será conciliado. Nada foi gravado.");
}

QString recusadoAbaixo(const QString& nome, const QString& motivo) {
    // The engine's sentences on one line.
    QString m = motivo.simplified();
    if (!m.endsWith(u'.') && !m.endsWith(u'!')) m += u'.';
    return QStringLiteral("O item ") + nome +
           QStringLiteral(" também seria alterado por esta conciliação e não pode receber este status: ") + m +
           QStringLiteral(" Nada foi gravado.");
}

QString lojaNovaNaHierarquia(const QString& nome, qint32 loja) {
    return QStringLiteral("O item ") + nome + QStringLiteral(" também seria alterado por esta conciliação: sua loja (") +
           QString::number(loja) +
           QStringLiteral(") passou a fazer parte da hierarquia desde a consulta. Consulte-o novamente. Nada foi gravado.");
}

namespace {
// A row below that the call changes, held against the user's rule.
bool daAlcada(const LinhaAbaixo& l) {
    return doUsuario(l.admin, l.loja != 0 ? std::optional<qint32>(l.loja) : std::nullopt);
}
}  // namespace

bool conferirAbaixo(const QList<LinhaAbaixo>& linhas, const LidasAbaixo& lidas, const QString& pedido, Pulados& pulados,
                    const QString& vistoDoItem, const std::function<QString(const LinhaAbaixo&)>& foraDaEscolha) {
    Alcance alcance = pulados.alcance;
    bool todas = true;
    // Every row is held, not only up to the first refused: the user reads all that stands in the way.
    for (const LinhaAbaixo& l : linhas) {
        const QString atual = semBrancos(l.status);
        // Left as it is: whoever set it, the call changes nothing there.
        if (atual == semBrancos(pedido)) continue;
        // A row nobody chose stops the run whatever it holds now: another user's change to it
        // is no reason to let the call write it.
        if (foraDaEscolha && l.tipo != LinhaAbaixo::Tipo::Recebimento) {
            const QString frase = foraDaEscolha(l);
            if (!frase.isEmpty()) {
                pulados.recusas << frase;
                pulados.foraDaEscolha = true;
                todas = false;
                continue;
            }
        }
        const auto lida = lidas.constFind(l.chave);
        if (lida == lidas.cend() || semBrancos(*lida) != atual) {
            // Never read over a store the read did not reach: the store moved, not the row.
            if (lida == lidas.cend() && l.loja != 0 && lidas.contains(kLojasLidas) && !lidas.contains(chaveLoja(l.loja)))
                pulados.recusas << lojaNovaNaHierarquia(l.nomeDoItem(), l.loja);
            else
                pulados.alterados << l.nomeDoItem();
            todas = false;
            continue;
        }
        if (l.tipo == LinhaAbaixo::Tipo::Recebimento) {
            // Another receipt of the day at the status the user sees on his own goes with it (the
            // day is one status to the call); at any other it was not his to change.
            if (atual == semBrancos(vistoDoItem)) {
                if (!daAlcada(l)) {
                    pulados.foraDaEscolha = true;
                    todas = false;
                    continue;
                }
                if (!alcance.recebimentos.contains(l.nomeDoItem())) alcance.recebimentos << l.nomeDoItem();
                continue;
            }
            pulados.recusas << naoEscolhido(l.nomeDoItem());
            pulados.foraDaEscolha = true;
            todas = false;
            continue;
        }
        if (!l.recusa.isEmpty()) {
            pulados.recusas << recusadoAbaixo(l.nomeDoItem(), l.recusa);
            todas = false;
            continue;
        }
        // Not the user's: the whole run stops, and the row is told with its administrator or store.
        if (!daAlcada(l)) {
            pulados.foraDaEscolha = true;
            todas = false;
            continue;
        }
        if (l.tipo == LinhaAbaixo::Tipo::RO) alcance.ros.insert(l.chave);
        else if (l.tipo == LinhaAbaixo::Tipo::Venda) alcance.vendas.insert(l.chave);
        else alcance.parcelas.insert(l.chave);
    }
    if (todas) pulados.alcance = alcance;
    return todas;
}

namespace {
// The items another user changed, then those refused for a row below them, one sentence each.
void avisarPulados(const Pulados& pulados) {
    QStringList frases;
    for (const QString& k : pulados.alterados) frases << itemAlterado(k);
    avisarAlterados(frases + pulados.recusas);
}
}  // namespace

bool executarItens(const Cabecalho& c,
                   const std::function<bool(const alcance::Prova& prova, const QString& id, bool& conciliado, Pulados& pulados)>& itens,
                   const std::function<void(const alcance::Prova& prova, const QString& id)>& depois, bool avisar, QWidget* progresso) {
    struct Barra {
        QWidget* w;
        ~Barra() {
            if (w) w->hide();
        }
    } barra{progresso};
    // A write of the user's reach in one transaction of its own: every item and row below it that
    // the run writes is held against his rule (doUsuario, on the run's Conferencia) once read
    // locked, the rule read after each row's lock.
    alcance::Transacao tx(database::Base::Dados, QString::fromUtf8(kNadaGravado));
    ForaDaExecucao daExecucao{&tx.conferencia()};
    const ComProva comProva(tx.prova());
    struct Vez {
        ForaDaExecucao* antes;
        explicit Vez(ForaDaExecucao* c) : antes(tDaExecucao) { tDaExecucao = c; }
        ~Vez() { tDaExecucao = antes; }
    } vez(&daExecucao);
    // A header that cannot be written raises: no item is ever sent without its id. Its row carries
    // no owner of its own: held by value as one row of none. It is owned through its items, each
    // held by doUsuario on this Conferencia before it is written; a run that writes none is
    // rolled back.
    tx.conferencia().porValor(QStringLiteral("cnc_concil_manual"), {alcance::Linha{}});
    const QString id = funcs::FC_Inclui_Conciliacao_Manual(tx.prova(), c.tipo, c.status, c.justificativa, c.descricao, c.usuario,
                                                           false, QDateTime(), QString(), false, QDateTime(), QString());
    bool conciliado = false;
    Pulados pulados;
    std::optional<LinhaRecusada> recusa;
    bool completo = false;
    try {
        completo = itens(tx.prova(), id, conciliado, pulados);
    } catch (const LinhaRecusada& r) {
        // Nothing written before it: an error undoes the run as any error does; a row refused
        // by its period is the period message below.
        if (!conciliado && r.number != 0) throw;
        recusa = r;
    }
    // A row not his undoes every row of the run, those before a refused row too, and only that
    // is told: what else the run met, it met on rows it may not write.
    const bool dele = daExecucao.vazio();
    if (!dele) {
        pulados.alterados.clear();
        pulados.recusas = {daExecucao.frase(QString::fromUtf8(kNadaGravado))};
        pulados.foraDaEscolha = true;
    }
    if (pulados.foraDaEscolha && (!recusa || !dele)) {
        // A row the user did not choose: nothing of the run, and only that is told.
        tx.rollback();
        if (progresso) progresso->hide();
        avisarPulados(pulados);
        return false;
    }
    if (recusa && conciliado) {
        if (depois) depois(tx.prova(), id);
        tx.commit();
        if (progresso) progresso->hide();
        // The rows before the refused one are committed: the refusal's own sentence says which
        // stayed and which did not, never under "Atualização cancelada".
        ui::restorePointer();
        ui::MsgBox(recusa->description, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        avisarPulados(pulados);
        return true;
    }
    if (recusa || !completo || !conciliado) {
        // Nothing after a refusal, and nothing of the run before it: no header without items.
        tx.rollback();
        if (progresso) progresso->hide();
        const bool porPeriodo = recusa || !completo;
        const bool deixados = !pulados.alterados.isEmpty() || !pulados.recusas.isEmpty();
        if (porPeriodo || (!deixados && pulados.jaNoStatus == 0))
            avisarPeriodoFechado();
        else if (!deixados)
            ui::MsgBox(QString::fromUtf8(kJaNoStatus), ui::vbInformation, QStringLiteral("Atenção"));
        avisarPulados(pulados);
        return false;
    }
    if (depois) depois(tx.prova(), id);
    tx.commit();
    if (progresso) progresso->hide();
    // What the run carried over below its items, beside the outcome (alone where none is told).
    const QString alcance = pulados.alcance.vazio() ? QString() : pulados.alcance.texto();
    if (avisar) avisarAtualizacaoRealizada(alcance);
    else if (!alcance.isEmpty()) ui::MsgBox(alcance, ui::vbInformation, QStringLiteral("Atenção"));
    avisarPulados(pulados);
    return true;
}

void avisarPeriodoFechado() {
    ui::MsgBox(QString::fromUtf8(kPeriodoFechado), ui::vbInformation, QStringLiteral("Atenção!"));
}

void avisarAtualizacaoRealizada(const QString& mais) {
    ui::MsgBox(QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.") +
                   (mais.isEmpty() ? QString() : QStringLiteral("\r\r") + mais),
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

// An item row the routine writes, held by value: it carries the administrator and store
// doUsuario has just held.
void item(const char* tabela, const QString& admin, qint32 loja) {
    conciliacao::seguraNaExecucao(QString::fromLatin1(tabela), {alcance::Linha{admin.trimmed(), loja}});
}

// The run's writes, each of an item held against the user's rule first.
void preparado(const QString& texto) { database::onData(database::Envio::noAlcance(conciliacao::provaDaExecucao(), texto).preparada()); }
void direto(const QString& texto) { database::onData(database::Envio::noAlcance(conciliacao::provaDaExecucao(), texto)); }

}  // namespace

bool FC_Concilia_Manual_Ajuste(const QString& sIdConciliacao, const QString&, const QString&, const QString& sCodAdm,
                               const QString& sNumeroRV, const QDate& dtDataAjuste, const QDate& dtDataPagto,
                               const QString& sLoja, const QString& sIdentificador, bool& bConciliado) {
    const QString origem = QStringLiteral("FC_Concilia_Manual_Ajuste");
    exigir(origem, sIdConciliacao, {dtDataAjuste, dtDataPagto});
    const qint32 loja = conciliacao::numeroLoja(sLoja);
    if (!conciliacao::doUsuario(sCodAdm, loja)) return true;
    if (!periodoAberto(dtDataPagto)) return false;
    item("cnc_concil_manual_ajustes", sCodAdm, loja);
    preparado(database::callText(QStringLiteral("CNC_Concil_Manual_Ajustes_Inc"),
                                 {idArg(origem, sIdConciliacao), Arg::text(sCodAdm), Arg::text(sNumeroRV),
                                  Arg::date(dtDataAjuste), Arg::date(dtDataPagto), Arg::number(loja),
                                  Arg::text(sIdentificador)}));
    bConciliado = true;
    return true;
}

bool FC_Concilia_Manual_Recebimento(const QString& sIdConciliacao, const QString&, const QString& sStatus,
                                    const QString& sCodAdm, const QDate& dtDataPagto, const QString& sLoja,
                                    bool& bConciliado, bool bComStatus) {
    const QString origem = QStringLiteral("FC_Concilia_Manual_Recebimento");
    exigir(origem, sIdConciliacao, {dtDataPagto});
    const qint32 loja = conciliacao::numeroLoja(sLoja);
    if (!conciliacao::doUsuario(sCodAdm, loja)) return true;
    if (!periodoAberto(dtDataPagto)) return false;
    // The status goes by store and day: left out, it leaves every receipt of the day as it is.
    if (bComStatus)
        direto(database::callText(QStringLiteral("CNC_ATU_STATUS_CONC_REC"),
                                  {Arg::text(sStatus), Arg::text(sCodAdm), Arg::number(loja), Arg::date(dtDataPagto)}));
    item("cnc_concil_manual_rec", sCodAdm, loja);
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
    if (!conciliacao::doUsuario(sCodAdm, loja)) return true;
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
    item("cnc_concil_manual_prec", sCodAdm, loja);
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
    if (!conciliacao::doUsuario(sCodAdm, loja)) return true;
    if (!periodoAberto(dtDataPagto)) return false;
    item("cnc_concil_manual_prec", sCodAdm, loja);
    preparado(database::callText(QStringLiteral("CNC_Concil_Manual_PRec_Inc"),
                                 {idArg(origem, sIdConciliacao), Arg::text(sCodAdm), Arg::text(sNumeroRO),
                                  Arg::date(dtDataRO), Arg::date(dtDataPagto), Arg::number(loja)}));
    bConciliado = true;
    return true;
}

}  // namespace funcs
