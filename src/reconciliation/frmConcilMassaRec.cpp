/*
 * Lists the payment forecasts (ROs) of a receipt for a period and reconciles the ticked ones
 * together with that receipt. Along with the list it keeps lidas_, a snapshot of the sales below
 * the ROs as they stood when read. A run compares the receipt, the ROs and those sales with the
 * base, and writes only if nothing is refused: first the receipt, then each RO. After a run or a
 * visit to the detail, atualizarStatus reads the base again and renews both the visible status and
 * the snapshot, which the next run is checked against. List, snapshot and totals therefore have to
 * change together, which guardar sees to for a new search.
 */
#include "reconciliation/frmConcilMassaRec.h"
#include "reconciliation/Ligacoes.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/globals.h"

#include <QDateEdit>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>

using database::Arg;

namespace {

// May be an empty function; the constructor, podeSelecionar and selecionar test it before use.
const std::function<void(const conciliacao::Previsao&, QWidget&)>& detalhe() {
    return conciliacao::ligacoes().detalhePrevisaoDaMassa;
}

TickGrid::Definition definicao() {
    using F = TickGrid::Format;
    TickGrid::Definition d;
    // The visible Data Pagto. is PRec_Data_Pag_Real, the real payment date, which a run changes.
    // PRec_Data_Pag, in a column of width 0, is the date that identifies the forecast in the calls
    // and in the refresh. Swapping the two would make the lookups miss their rows.
    d.columns = {
        {"Administradora", 1500, Qt::AlignLeft, "Adm_Nome_Administradora", F::Text, "Adm_Nome_Administradora"},
        // Wider than the list once had it: a store name reads whole.
        {"Loja", 2000, Qt::AlignLeft, "LOJ_NOME_LOJA", F::Text, "Loj_Nome_Loja"},
        {"Número RO", 1250, Qt::AlignLeft, "PRec_Numero_RO", F::Text, "PRec_Numero_RO"},
        {"Data Movto.", 1150, Qt::AlignLeft, "PRec_Data_RO", F::ShortDate, "PRec_Data_RO"},
        {"Data Pagto.", 1150, Qt::AlignLeft, "PRec_Data_Pag_Real", F::ShortDate, "PRec_Data_Pag_Real"},
        {"MF", 350, Qt::AlignHCenter, "PRec_Conc_Admin_Mov_Financ", F::Text, "PRec_Conc_Admin_Mov_Financ"},
        {"MB", 350, Qt::AlignHCenter, "PRec_Concil_Bancaria", F::Text, "PRec_Concil_Bancaria"},
        {"Valor Bruto", 1400, Qt::AlignRight, "PRec_Valor_Bruto", F::Value, "PRec_Valor_Bruto"},
        {"Valor Ajustado", 1400, Qt::AlignRight, "PRec_Valor_Ajustado", F::Value, "PRec_Valor_Ajustado"},
        {"Valor Crédito", 1400, Qt::AlignRight, "PRec_Valor_Credito", F::Value, "PRec_Valor_Credito"},
        {"Valor Líquido", 1400, Qt::AlignRight, "PRec_Valor_Liquido", F::Value, "PRec_Valor_Liquido"},
        {"", 0, Qt::AlignLeft, "Adm_Codigo_Admin"},
        {"", 0, Qt::AlignLeft, "Loj_Numero_Loja"},
        {"", 0, Qt::AlignLeft, "PRec_Data_Pag"},
    };
    // A forecast whose adjusted value is unknown shows an empty cell and adds 0.
    d.valueField = QStringLiteral("PRec_Valor_Ajustado");
    d.sortQuestion = QStringLiteral(
        "A modificação de ordenacao do grid irá desmarcar os ajustes já selecionados.\r\rDeseja continuar?");
    d.panelCount = 6;
    // Panels are numbered from 1, so 0 leaves the count of ticked rows without one. Panels 1 to 5
    // belong to paineis and panel 6 to the ticked total.
    d.count.number = 0;
    d.total = {6, QString(), QStringLiteral("Tot marcado: "), QString()};
    return d;
}

// Sums one column over all rows, ticked or not. A closed recordset or an absent column gives f =
// -1, hence no rows and a zero total, and values that are not amounts are passed over.
Amount soma(const odbc::Recordset& rs, const char* campo) {
    Amount total;
    const int f = rs.isOpen() ? rs.indexOf(QString::fromLatin1(campo)) : -1;
    for (int r = 0, n = f >= 0 ? rs.recordCount() : 0; r < n; ++r)
        if (const auto a = Amount::fromVariant(rs.valueAt(r, f))) total += *a;
    return total;
}

}  // namespace

// rec_ is the form's own copy of the receipt: the status and the snapshot of other receipts that
// it gains here do not reach the caller's object.
frmConcilMassaRec::frmConcilMassaRec(conciliacao::ROsDoRecebimento& ros, const conciliacao::Recebimento& recebimento,
                                     QWidget* parent)
    : TickListForm(QStringLiteral("frmConcilMassaRec"),
                   QStringLiteral("Listagem - Conciliação em Massa de Previsões de Recebimentos"), definicao(), parent),
      ros_(ros), rec_(recebimento) {
    using namespace forms::layout;
    montar(Column {
        Row { GroupBox("fraPeriodo", "Período").holding(Row {
                  Label("lblInicial", "de:"), DateEdit("dtpInicial").bind(dtpInicial), Label("lblFinal", "até:"),
                  DateEdit("dtpFinal").bind(dtpFinal),
                  Button("cmdLocalizar", "&Localizar").bind(cmdLocalizar).onClicked([this] {
                      FormHelper::consulta([this] { localizar(); });
                  }) }),
              st },
        Grow(fgCons),
        barra(),
        Row { botaoConciliar(), botaoSelecionar("&Selecionar"), st, botaoAjuda(), botaoSair() },
    });
    cmdSelecionar->setEnabled(bool(detalhe()));
    // Enter in a date picker searches.
    for (QDateEdit* d : {dtpInicial, dtpFinal}) d->installEventFilter(this);
}

// Starts from a result already read by the caller, so the totals are taken from ros_ as given and
// only the snapshot below the ROs is read here. The receipt's own snapshot is read only if the
// caller did not bring one, since an earlier one reflects what the user saw.
void frmConcilMassaRec::carregar() {
    dtpInicial->setDate(ros_.inicio);
    dtpFinal->setDate(ros_.fim);
    inicio_ = ros_.inicio;
    fim_ = ros_.fim;
    lidas_ = lerAbaixo(ros_.ros);
    if (!rec_.abaixo) rec_.abaixo = frmConcilManualRec::lidas(rec_);
    paineis();
}

void frmConcilMassaRec::mostrar(conciliacao::ROsDoRecebimento& ros, const conciliacao::Recebimento& recebimento,
                                QWidget* parent) {
    frmConcilMassaRec f(ros, recebimento, parent);
    FormHelper::mostrarModal(f);
}

bool frmConcilMassaRec::eventFilter(QObject* o, QEvent* e) {
    // The search button is the default one only while a date picker has the focus. Taking that off
    // on FocusOut keeps Enter from searching when pressed elsewhere, and the event still goes on
    // to the base class.
    if ((o == dtpInicial || o == dtpFinal) && e->type() == QEvent::FocusIn) cmdLocalizar->setDefault(true);
    if ((o == dtpInicial || o == dtpFinal) && e->type() == QEvent::FocusOut) cmdLocalizar->setDefault(false);
    return QWidget::eventFilter(o, e);
}

// Writes the figures of the whole list, which guardar computes for a new search. Nothing is summed
// here, so it has to run after ros_ has changed.
void frmConcilMassaRec::paineis() {
    const int n = ros_.ros.isOpen() ? ros_.ros.recordCount() : 0;
    fgCons->setPanelText(1, QStringLiteral("Tot de reg.: ") + fmt::number(n, 0, true));
    fgCons->setPanelText(2, QStringLiteral("Tot bruto: ") + ros_.bruto.format(AmountStyle::Currency));
    fgCons->setPanelText(3, QStringLiteral("Tot ajustado: ") + ros_.ajustado.format(AmountStyle::Currency));
    fgCons->setPanelText(4, QStringLiteral("Tot crédito: ") + ros_.credito.format(AmountStyle::Currency));
    fgCons->setPanelText(5, QStringLiteral("Tot líquido: ") + ros_.liquido.format(AmountStyle::Currency));
}

// Shared by the search and the refresh, so both read under the same administrator, stores, bank
// and visibility rule. The stores travel as a ready-made IN(...) fragment, which is why that
// argument is raw and not text.
odbc::Recordset frmConcilMassaRec::ler(const QDate& inicio, const QDate& fim) const {
    return database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), database::callText(
        QStringLiteral("CNC_CONS_PREC_RECEBIMENTO"),
        {Arg::date(inicio), Arg::date(fim), Arg::text(ros_.admin),
         Arg::raw(QStringLiteral("IN(") + visibilidade::textoDeLojas(ros_.lojas) + QLatin1Char(')')), Arg::text(QString::number(ros_.banco))})));
}

// Replaces the list's data, the snapshot and the four totals in one go. With a new list over an
// old lidas_, the checks of a run would compare its sales with a reading made for other ROs.
void frmConcilMassaRec::guardar(const odbc::Recordset& rs) {
    ros_.ros = rs;
    lidas_ = lerAbaixo(rs);
    ros_.bruto = soma(rs, "PRec_Valor_Bruto");
    ros_.ajustado = soma(rs, "PRec_Valor_Ajustado");
    ros_.credito = soma(rs, "PRec_Valor_Credito");
    ros_.liquido = soma(rs, "PRec_Valor_Liquido");
}

void frmConcilMassaRec::localizar() {
    const odbc::Recordset rs = ler(dtpInicial->date(), dtpFinal->date());
    // An empty search leaves the previous list, its totals and its remembered period in place;
    // only the pickers keep the dates just tried.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbInformation);
        return;
    }
    // Lives until the end of the method, so it also covers guardar, which reads the sales of each
    // RO found.
    const ui::Hourglass ampulheta;
    // The period is remembered only once its result is accepted. The refresh uses these dates and
    // not the pickers, which the user may have changed since without searching.
    inicio_ = dtpInicial->date();
    fim_ = dtpFinal->date();
    guardar(rs);
    fgCons->invalidate();
    fgCons->fill(ros_.ros);
    paineis();
}

bool frmConcilMassaRec::podeSelecionar() const { return bool(detalhe()); }

// Unlike a refresh of one row, the whole list is read again after the detail, and the snapshot
// with it, so a following run is compared with the state the detail left.
void frmConcilMassaRec::selecionar() {
    const int linha = fgCons->currentRow();
    if (linha < 0 || !detalhe()) return;
    const odbc::Recordset rs = fgCons->recordset();
    const auto campo = [&](const char* nome) { return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome))); };
    // The full dates of the row, never the "dd/mm/yy" cells.
    detalhe()({campo("Adm_Codigo_Admin").toString(), campo("PRec_Numero_RO").toString(),
               fmt::date(campo("PRec_Data_RO").toDate()), fmt::date(campo("PRec_Data_Pag").toDate()),
               campo("Loj_Numero_Loja").toString()},
              *this);
    // The detail may have reconciled the row: the list shows what the base now holds.
    atualizarStatus();
}

// Works in two halves inside executarItens. The first collects refusals without writing: the
// receipt, each ticked RO with its sales, then the other sales of the same store and payment day.
// The second writes the receipt and the ROs that passed. The order matters, because a refusal
// found after the first write could no longer promise that nothing was written.
void frmConcilMassaRec::conciliar() {
    conciliarMarcadas<conciliacao::Cabecalho>(
        frmConcilManualRec::escolher(rec_, this), [this](const conciliacao::Cabecalho& c, const std::vector<int>& linhas) {
            using conciliacao::Conferencia;
            const odbc::Recordset rs = fgCons->recordset();
            const auto campo = [&](int linha, const char* nome) {
                return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome)));
            };
            // Identifies an RO by administrator, store number, RO number and RO date, the same
            // four values a sale carries. The payment date is left out, and the store goes through
            // numeroLoja so that both sides build the same key.
            const auto chaveDaLinha = [&](int linha) {
                return conciliacao::chaveDoRO(campo(linha, "Adm_Codigo_Admin").toString(),
                                              conciliacao::numeroLoja(campo(linha, "Loj_Numero_Loja").toString()),
                                              campo(linha, "PRec_Numero_RO").toString(), campo(linha, "PRec_Data_RO").toDate());
            };
            // Every RO the list shows, to tell a sale of one of them from a sale of none.
            QSet<QString> listados;
            for (int linha = 0, n = rs.isOpen() ? rs.recordCount() : 0; linha < n; ++linha) listados.insert(chaveDaLinha(linha));
            const QDate recebimento = conciliacao::dataDaChave(rec_.dataPag);
            // One step more than the ticked rows, since the counter starts at 1 for the receipt.
            // With 3 ROs the range ends at 4 and the rows show 2, 3 and 4.
            pgbProgresso->setRange(0, int(linhas.size()) + 1);
            pgbProgresso->setValue(0);
            pgbProgresso->show();
            // Becomes true if the receipt was already at the requested status or is written by
            // this run. It is used after the run to decide whether rec_.status may be moved on.
            bool recebimentoNoStatus = false;
            const bool gravou = conciliacao::executarItens(
                c,
                [&](const alcance::Prova& prova, const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
                    // Everything is checked before anything is written: the receipt, every ticked RO
                    // and every row their calls reach. Whatever is refused, nothing is written.
                    const int jaAntes = pulados.jaNoStatus;
                    // Any answer but Tudo leaves the receipt unwritten. As that alone does not
                    // tell why, the growth of the counter shows whether it was already at the
                    // status.
                    const bool comRecebimento =
                        frmConcilManualRec::conferir(rec_, c.status, pulados, false) == conciliacao::Escrita::Tudo;
                    if (!comRecebimento && pulados.jaNoStatus > jaAntes) recebimentoNoStatus = true;
                    // Each ticked RO, on its own row and what its own call carries over to.
                    struct Marcado {
                        QString admin, ro, loja, chave;
                        qint32 numeroLoja = 0;
                        QDate dataRO, dataPag;
                        // Starts as Alterado, so an RO counts as fit for writing only after
                        // conferirRO has said so.
                        Conferencia conferencia = Conferencia::Alterado;
                        conciliacao::Alcance alcance;
                    };
                    std::vector<Marcado> marcados;
                    QSet<QString> escolhidos;
                    for (int linha : linhas) {
                        Marcado m;
                        m.admin = campo(linha, "Adm_Codigo_Admin").toString();
                        m.ro = campo(linha, "PRec_Numero_RO").toString();
                        m.dataRO = campo(linha, "PRec_Data_RO").toDate();
                        m.dataPag = campo(linha, "PRec_Data_Pag").toDate();
                        m.loja = campo(linha, "Loj_Numero_Loja").toString();
                        // Both dates are part of the RO's key. An invalid one stops the run here,
                        // before any write, instead of sending an incomplete key to the base.
                        if (!m.dataRO.isValid() || !m.dataPag.isValid())
                            throw AppError(errnum::kTypeMismatch, QStringLiteral("FC_Concilia_Previsao_Banco"),
                                           QStringLiteral("Tipo incompatível."));
                        m.numeroLoja = conciliacao::numeroLoja(m.loja);
                        m.chave = conciliacao::chaveDoRO(m.admin, m.numeroLoja, m.ro, m.dataRO);
                        // A separate record for each RO: its notices join the run's at once, but
                        // its reach stays in m.alcance and is added only after the RO is written.
                        // The final account so leaves out rows that were checked but never
                        // reached.
                        conciliacao::Pulados p;
                        m.conferencia = conferirRO(m.admin, m.numeroLoja, m.ro, m.dataRO, m.dataPag,
                                                   campo(linha, "PRec_Concil_Bancaria").toString(),
                                                   campo(linha, "PRec_Data_Pag_Real").toDate(), ros_.banco, c.status,
                                                   lidas_, p);
                        pulados.juntarAvisos(p);
                        m.alcance = p.alcance;
                        escolhidos.insert(m.chave);
                        marcados.push_back(m);
                    }
                    // The call after each RO's writes every sale of its store paid on its day: each
                    // must be of a ticked RO (one already at the status asked included).
                    QSet<QString> diasVistos;
                    for (const Marcado& m : marcados) {
                        // No call is made for an RO already at the status, so it causes no writes
                        // to the day's other sales.
                        if (m.conferencia == Conferencia::JaNoStatus) continue;
                        const QString dia = m.admin + u'|' + QString::number(m.numeroLoja) + u'|' +
                                            m.dataPag.toString(Qt::ISODate);
                        // The check covers the whole store and payment day, so two ticked ROs that
                        // share administrator, store and date need it only once.
                        if (diasVistos.contains(dia)) continue;
                        diasVistos.insert(dia);
                        conciliacao::Pulados p;
                        const bool segue = conciliacao::conferirAbaixo(
                            conciliacao::vendasDoDia(m.admin, m.numeroLoja, m.dataPag, true), lidas_, c.status, p,
                            QString(), [&](const conciliacao::LinhaAbaixo& v) {
                                // An empty text accepts the sale. Suppose A and B are listed for
                                // the same store and day and only A is ticked: a sale of A passes,
                                // one of B gives the message that names the unticked RO, and a
                                // sale with no RO or with one outside the list gives the other
                                // message.
                                const QString k = conciliacao::chaveDoRO(v.admin, v.loja, v.ro, v.dataRO);
                                if (escolhidos.contains(k)) return QString();
                                return !v.ro.isEmpty() && listados.contains(k)
                                           ? conciliacao::roNaoMarcado(v.nomeDoItem(), v.ro)
                                           : conciliacao::naoEscolhido(v.nomeDoItem());
                            });
                        pulados.juntarAvisos(p);
                        if (!segue) continue;
                        // As the day is checked once, its reach is given to every passing RO that
                        // shares it, not just to the one that led to the check. Whichever of them
                        // is written then accounts for it.
                        for (Marcado& o : marcados)
                            if (o.conferencia == Conferencia::Segue && o.admin == m.admin &&
                                o.numeroLoja == m.numeroLoja && o.dataPag == m.dataPag)
                                o.alcance.juntar(p.alcance);
                    }
                    // One refusal refuses the run: no header, no receipt, no RO.
                    if (pulados.foraDaEscolha || !pulados.alterados.isEmpty() || !pulados.recusas.isEmpty()) {
                        const QString nada = QStringLiteral("Nada foi gravado.");
                        // The closing sentence is added only if the last refusal does not already
                        // end with it, so the user reads it once.
                        if (pulados.recusas.isEmpty() || !pulados.recusas.last().endsWith(nada)) pulados.recusas << nada;
                        // Set for all three kinds of refusal, also when only changed rows were
                        // found. The lambda still returns true, so the refusal is carried by
                        // pulados and not by the result.
                        pulados.foraDaEscolha = true;
                        return true;
                    }
                    if (comRecebimento) {
                        if (!funcs::FC_Concilia_Manual_Recebimento(id, c.tipo, c.status, rec_.admin, recebimento,
                                                                   rec_.loja, conciliado))
                            return false;
                        recebimentoNoStatus = true;
                    }
                    int feitos = 1;
                    QStringList gravados;
                    for (const Marcado& m : marcados) {
                        pgbProgresso->setValue(++feitos);
                        // ROs already at the status still move the progress bar but are not
                        // written again.
                        if (m.conferencia != Conferencia::Segue) continue;
                        if (!funcs::FC_Concilia_Previsao_Banco(id, c.tipo, c.status, m.admin, m.ro, m.dataRO, m.dataPag,
                                                               m.loja, recebimento, ros_.banco, conciliado)) {
                            // The engine's own refusal: what it wrote before stays, as the run
                            // commits, and the user reads what did.
                            if (!conciliado) return false;
                            QStringList feitos;
                            if (comRecebimento) feitos << QStringLiteral("o recebimento");
                            // Builds the list for the message: the receipt and ROs 10 and 11 read
                            // as "o recebimento e os ROs 10, 11", and a single RO takes the
                            // singular.
                            if (!gravados.isEmpty())
                                feitos << (gravados.size() == 1 ? QStringLiteral("o RO ") : QStringLiteral("os ROs ")) +
                                              gravados.join(QStringLiteral(", "));
                            throw conciliacao::LinhaRecusada(
                                0, QStringLiteral("FC_Concilia_Previsao_Banco"),
                                QStringLiteral("O RO %1 não foi conciliado: o período contábil do recebimento em %2 está "
                                               "fechado. Ficaram conciliados: %3. Os ROs marcados depois dele não foram "
                                               "conciliados.")
                                    .arg(m.ro.trimmed(), fmt::date(recebimento), feitos.join(QStringLiteral(" e "))));
                        }
                        // Reached only after a successful call, so the names and the reach hold
                        // just what this run wrote.
                        gravados << m.ro.trimmed();
                        pulados.alcance.juntar(m.alcance);
                        pulados.alcance.marcados << m.ro.trimmed();
                    }
                    return true;
                },
                {}, true, pgbProgresso);
            // What the list now believes of the receipt is what it wrote; its rows show what the
            // base now holds, their ticks as they were.
            if (gravou && recebimentoNoStatus) rec_.status = c.status;
            // Runs whether or not anything was written, so after a refusal the user sees the
            // changes that other users made, and the snapshot takes them in as well.
            atualizarStatus();
        });
}

// Decides whether one ticked RO may be written, by reading it from the base and then the sales and
// instalments its call reaches. The result is narrowed to three cases: Segue to write, JaNoStatus
// to skip, and Alterado for everything else. The reasons go into pulados, from which the caller
// builds the refusal.
conciliacao::Conferencia frmConcilMassaRec::conferirRO(const QString& admin, qint32 loja, const QString& ro,
                                                       const QDate& dataRO, const QDate& dataPag, const QString& visto,
                                                       const QDate& pagamentoVisto, qint32 banco, const QString& pedido,
                                                       const conciliacao::LidasAbaixo& lidas,
                                                       conciliacao::Pulados& pulados) {
    using conciliacao::Conferencia;
    const std::optional<conciliacao::PrevisaoNaBase> agora =
        conciliacao::lerPrevisao(admin, loja, ro, dataRO, dataPag, true);
    // An RO no longer found in the base is passed on as nullopt, which keeps it apart from one
    // whose status is blank.
    Conferencia c = conciliacao::comparar(agora ? std::optional<QString>(agora->statusMB) : std::nullopt, visto, pedido);
    // Its call also writes the RO's real payment date (the receipt's) and keeps its bank: both as
    // the list read them, or it is no longer the RO the list shows.
    if (agora && (agora->pagamentoReal != pagamentoVisto || agora->banco != std::optional<qint32>(banco)))
        c = Conferencia::Alterado;
    if (!pulados.segue(c, ro)) return c == Conferencia::JaNoStatus ? c : Conferencia::Alterado;
    // The RO's call writes its sales and instalments, each held here as the list read it.
    if (!conciliacao::conferirAbaixo(conciliacao::vendasDoRO(QStringLiteral("MB"), admin, loja, ro, dataRO, dataPag, true),
                                     lidas, pedido, pulados))
        return Conferencia::Alterado;
    return Conferencia::Segue;
}

// Reads the sales that a run could write below the listed ROs, so that later checks know what the
// list was based on. It asks for the same two sets as the checks do: the sales of each RO, and all
// sales of its store on its payment day. Ticks play no part, since the user may tick any row
// later.
conciliacao::LidasAbaixo frmConcilMassaRec::lerAbaixo(const odbc::Recordset& rs) {
    conciliacao::LidasAbaixo lidas;
    if (!rs.isOpen()) return lidas;
    QSet<QString> dias;
    const auto campo = [&](int linha, const char* nome) { return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome))); };
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        const QString admin = campo(linha, "Adm_Codigo_Admin").toString();
        const qint32 loja = conciliacao::numeroLoja(campo(linha, "Loj_Numero_Loja").toString());
        const QDate dataRO = campo(linha, "PRec_Data_RO").toDate();
        const QDate dataPag = campo(linha, "PRec_Data_Pag").toDate();
        // Without both dates the sales cannot be looked up, so the row gets no snapshot. If it is
        // ticked, conciliar stops at the same test.
        if (!dataRO.isValid() || !dataPag.isValid()) continue;
        conciliacao::guardarLidas(lidas, conciliacao::vendasDoRO(QStringLiteral("MB"), admin, loja,
                                                                 campo(linha, "PRec_Numero_RO").toString(), dataRO,
                                                                 dataPag, false));
        const QString dia = admin + u'|' + QString::number(loja) + u'|' + dataPag.toString(Qt::ISODate);
        // Spares repeated reads: three ROs of one store paid on the same day cost three reads by
        // RO but only one by day.
        if (dias.contains(dia)) continue;
        dias.insert(dia);
        conciliacao::guardarLidas(lidas, conciliacao::vendasDoDia(admin, loja, dataPag, false));
    }
    return lidas;
}

// Renews the three things a run is checked against: the receipts in rec_.abaixo, the status and
// real payment date in the rows, and the sales in lidas_. The rows keep their places, so line
// numbers and ticks stay valid.
void frmConcilMassaRec::atualizarStatus() {
    // The other banks' receipts of the day, which a run may have changed beside the receipt, are
    // held against the base as the ROs and their sales are: read again with them.
    // Those the rule no longer lets it read stay as read (below).
    conciliacao::LidasAbaixo recebimentos = conciliacao::lidasDosRecebimentos(rec_.admin, rec_.loja, rec_.dataPag);
    // Fresh values win, and an old entry is added only where the new reading has none for its key.
    if (rec_.abaixo)
        for (auto l = rec_.abaixo->cbegin(); l != rec_.abaixo->cend(); ++l)
            if (!recebimentos.contains(l.key())) recebimentos.insert(l.key(), l.value());
    rec_.abaixo = std::move(recebimentos);
    // The list, its order, its ticks and its totals stay; each RO shows what the base now holds.
    const odbc::Recordset agora = ler(inicio_, fim_);
    const odbc::Recordset rs = fgCons->recordset();
    // Serves both recordsets, so rows match by content and not by position. The text parts are
    // trimmed, and the payment date is included here, which separates forecasts of the same RO
    // paid on different days.
    const auto chave = [](const odbc::Recordset& r, int linha) {
        const auto campo = [&](const char* nome) { return r.valueAt(linha, r.indexOf(QString::fromLatin1(nome))); };
        return campo("Adm_Codigo_Admin").toString().trimmed() + u'|' + campo("Loj_Numero_Loja").toString().trimmed() + u'|' +
               campo("PRec_Numero_RO").toString().trimmed() + u'|' + campo("PRec_Data_RO").toDate().toString(Qt::ISODate) +
               u'|' + campo("PRec_Data_Pag").toDate().toString(Qt::ISODate);
    };
    QHash<QString, int> naBase;
    // Should two rows of the new reading share a key, the later one replaces the earlier in the
    // hash.
    for (int linha = 0, n = agora.isOpen() ? agora.recordCount() : 0; linha < n; ++linha) naBase.insert(chave(agora, linha), linha);
    for (int linha = 0, n = rs.isOpen() ? rs.recordCount() : 0; linha < n; ++linha) {
        const auto i = naBase.constFind(chave(rs, linha));
        // A row that the new reading does not bring keeps its place and its last known values.
        if (i == naBase.cend()) continue;
        QHash<QString, QVariant> campos;
        // Only these three fields are refreshed, so amounts and totals remain those of the search.
        // The bank status and the real payment date are also what conciliar passes to conferirRO
        // as seen by the user; left stale, the ROs just written would be refused as changed on the
        // next run.
        for (const char* f : {"PRec_Conc_Admin_Mov_Financ", "PRec_Concil_Bancaria", "PRec_Data_Pag_Real"})
            campos.insert(QString::fromLatin1(f), agora.valueAt(*i, agora.indexOf(QString::fromLatin1(f))));
        // The false leaves the row's tick as it is.
        atualizarLinha(linha, campos, false);
    }
    // A read the rule narrowed meanwhile (a store or an administrator taken from the user, the
    // refusal this refresh may follow) returns fewer rows below: what the list read of those
    // stays as it read it, so that a run once the rule is back goes through, while a row another
    // user changed since is still refused.
    conciliacao::LidasAbaixo lidas = lerAbaixo(rs);
    // With sales A and B in the old snapshot and only A in the new one, A takes its new value and
    // B keeps the old. Dropping B would leave the next check nothing to compare that sale with.
    for (auto l = lidas_.cbegin(); l != lidas_.cend(); ++l)
        if (!lidas.contains(l.key())) lidas.insert(l.key(), l.value());
    lidas_ = std::move(lidas);
}
