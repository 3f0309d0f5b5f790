#include "reconciliation/frmConcilMassaRec.h"
#include "reconciliation/Ligacoes.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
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

const std::function<void(const conciliacao::Previsao&, QWidget&)>& detalhe() {
    return conciliacao::ligacoes().detalhePrevisaoDaMassa;
}

TickGrid::Definition definicao() {
    using F = TickGrid::Format;
    TickGrid::Definition d;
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
    d.count.number = 0;
    d.total = {6, QString(), QStringLiteral("Tot marcado: "), QString()};
    return d;
}

Amount soma(const odbc::Recordset& rs, const char* campo) {
    Amount total;
    const int f = rs.isOpen() ? rs.indexOf(QString::fromLatin1(campo)) : -1;
    for (int r = 0, n = f >= 0 ? rs.recordCount() : 0; r < n; ++r)
        if (const auto a = Amount::fromVariant(rs.valueAt(r, f))) total += *a;
    return total;
}

}  // namespace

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
    // After a run the rows are read again: each shows what the base holds, its tick off.
    definirRecarga([this] { return reler(); });
    // Enter in a date picker searches.
    for (QDateEdit* d : {dtpInicial, dtpFinal}) d->installEventFilter(this);
}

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
    if ((o == dtpInicial || o == dtpFinal) && e->type() == QEvent::FocusIn) cmdLocalizar->setDefault(true);
    if ((o == dtpInicial || o == dtpFinal) && e->type() == QEvent::FocusOut) cmdLocalizar->setDefault(false);
    return QWidget::eventFilter(o, e);
}

void frmConcilMassaRec::paineis() {
    const int n = ros_.ros.isOpen() ? ros_.ros.recordCount() : 0;
    fgCons->setPanelText(1, QStringLiteral("Tot de reg.: ") + fmt::number(n, 0, true));
    fgCons->setPanelText(2, QStringLiteral("Tot bruto: ") + ros_.bruto.format(AmountStyle::Currency));
    fgCons->setPanelText(3, QStringLiteral("Tot ajustado: ") + ros_.ajustado.format(AmountStyle::Currency));
    fgCons->setPanelText(4, QStringLiteral("Tot crédito: ") + ros_.credito.format(AmountStyle::Currency));
    fgCons->setPanelText(5, QStringLiteral("Tot líquido: ") + ros_.liquido.format(AmountStyle::Currency));
}

odbc::Recordset frmConcilMassaRec::ler(const QDate& inicio, const QDate& fim) const {
    return database::onData(database::callText(
        QStringLiteral("CNC_CONS_PREC_RECEBIMENTO"),
        {Arg::date(inicio), Arg::date(fim), Arg::text(ros_.admin),
         Arg::raw(QStringLiteral("IN(") + ros_.lojas + QLatin1Char(')')), Arg::text(QString::number(ros_.banco))}));
}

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
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbInformation);
        return;
    }
    const ui::Hourglass ampulheta;
    inicio_ = dtpInicial->date();
    fim_ = dtpFinal->date();
    guardar(rs);
    fgCons->invalidate();
    fgCons->fill(ros_.ros);
    paineis();
}

bool frmConcilMassaRec::podeSelecionar() const { return bool(detalhe()); }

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
    // The detail may have reconciled the row: the list reads its rows again.
    recarregar();
}

void frmConcilMassaRec::conciliar() {
    conciliarMarcadas<conciliacao::Cabecalho>(
        frmConcilManualRec::escolher(rec_, this), [this](const conciliacao::Cabecalho& c, const std::vector<int>& linhas) {
            const odbc::Recordset rs = fgCons->recordset();
            const auto campo = [&](int linha, const char* nome) {
                return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome)));
            };
            const QDate recebimento = conciliacao::dataDaChave(rec_.dataPag);
            pgbProgresso->setRange(0, int(linhas.size()) + 1);
            pgbProgresso->setValue(0);
            pgbProgresso->show();
            bool recebimentoNoStatus = false;
            const bool gravou = conciliacao::executarItens(
                c,
                [&](const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
                    // The receipt itself, alone when no RO is ticked; each item goes only while the
                    // base holds what the list believes.
                    const int jaAntes = pulados.jaNoStatus;
                    if (frmConcilManualRec::conferir(rec_, c.status, pulados, false)) {
                        if (!funcs::FC_Concilia_Manual_Recebimento(id, c.tipo, c.status, rec_.admin, recebimento,
                                                                   rec_.loja, conciliado))
                            return false;
                        recebimentoNoStatus = true;
                    } else if (pulados.jaNoStatus > jaAntes) {
                        recebimentoNoStatus = true;
                    }
                    int feitos = 1;
                    for (int linha : linhas) {
                        pgbProgresso->setValue(++feitos);
                        const QString admin = campo(linha, "Adm_Codigo_Admin").toString();
                        const QString ro = campo(linha, "PRec_Numero_RO").toString();
                        const QDate dataRO = campo(linha, "PRec_Data_RO").toDate();
                        const QDate dataPag = campo(linha, "PRec_Data_Pag").toDate();
                        const QString loja = campo(linha, "Loj_Numero_Loja").toString();
                        if (!dataRO.isValid() || !dataPag.isValid())
                            throw AppError(errnum::kTypeMismatch, QStringLiteral("FC_Concilia_Previsao_Banco"),
                                           QStringLiteral("Tipo incompatível."));
                        if (!conferirRO(admin, conciliacao::numeroLoja(loja), ro, dataRO, dataPag,
                                        campo(linha, "PRec_Concil_Bancaria").toString(), c.status, lidas_, pulados))
                            continue;
                        if (!funcs::FC_Concilia_Previsao_Banco(id, c.tipo, c.status, admin, ro, dataRO, dataPag, loja,
                                                               recebimento, ros_.banco, conciliado))
                            return false;
                    }
                    return true;
                },
                {}, true, pgbProgresso);
            // What the list now believes of the receipt is what it wrote; its rows are read again
            // (the base's requery, below), their ticks off.
            if (gravou && recebimentoNoStatus) rec_.status = c.status;
        });
}

bool frmConcilMassaRec::conferirRO(const QString& admin, qint32 loja, const QString& ro, const QDate& dataRO,
                                   const QDate& dataPag, const QString& visto, const QString& pedido,
                                   const conciliacao::LidasAbaixo& lidas, conciliacao::Pulados& pulados) {
    const QString conn = database::connection();
    const std::optional<QString> doRO = conciliacao::lerStatus(
        conciliacao::comandoStatusPrevisao(conn, QStringLiteral("PRec_Concil_Bancaria"), admin, loja, ro, dataRO, dataPag));
    if (!pulados.segue(conciliacao::comparar(doRO, visto, pedido), ro)) return false;
    // The RO's call writes its sales and instalments; the call after it every sale of its store
    // paid that day. Each is held with the RO.
    QList<conciliacao::LinhaAbaixo> abaixo =
        conciliacao::vendasDoRO(QStringLiteral("MB"), admin, loja, ro, dataRO, dataPag, true);
    abaixo << conciliacao::vendasDoDia(admin, loja, dataPag, true);
    return conciliacao::conferirAbaixo(abaixo, lidas, pedido, pulados);
}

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
        if (!dataRO.isValid() || !dataPag.isValid()) continue;
        conciliacao::guardarLidas(lidas, conciliacao::vendasDoRO(QStringLiteral("MB"), admin, loja,
                                                                 campo(linha, "PRec_Numero_RO").toString(), dataRO,
                                                                 dataPag, false));
        const QString dia = admin + u'|' + QString::number(loja) + u'|' + dataPag.toString(Qt::ISODate);
        if (dias.contains(dia)) continue;
        dias.insert(dia);
        conciliacao::guardarLidas(lidas, conciliacao::vendasDoDia(admin, loja, dataPag, false));
    }
    return lidas;
}

odbc::Recordset frmConcilMassaRec::reler() {
    const odbc::Recordset rs = ler(inicio_, fim_);
    guardar(rs);
    paineis();
    return rs;
}
