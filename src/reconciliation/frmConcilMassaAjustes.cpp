/*
 * Shows a list of adjustments with a tick per row, opens one row's detail, and reconciles the
 * ticked rows one after another. A row becomes a conciliacao::Ajuste through ajusteDaLinha, read
 * from the grid's recordset, so the full dates and store number reach the database rather than the
 * formatted cells. On a run, each adjustment is first checked against the base and then written,
 * and the outcome comes back in two lists of row numbers. These lists, not a new query, drive the
 * MF status the grid shows afterwards. The detail path instead asks the base for the status of
 * that one row.
 */
#include "reconciliation/frmConcilMassaAjustes.h"
#include "reconciliation/Ligacoes.h"
#include "data_access/Database.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/core/Format.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "session/globals.h"

#include <QProgressBar>
#include <QPushButton>

namespace {

// The handler is an empty function when no detail is registered. The constructor, podeSelecionar
// and selecionar all test it through this accessor, so the button and the action agree on whether
// a detail can be opened.
const std::function<void(const conciliacao::Ajuste&, QWidget&)>& detalhe() {
    return conciliacao::ligacoes().detalheAjusteDaMassa;
}

TickGrid::Definition definicao() {
    using F = TickGrid::Format;
    // The two untitled columns of width 0 carry the administrator code and store number. They are
    // part of the adjustment's key but have nothing to show the user.
    TickGrid::Definition d;
    d.columns = {
        {"Administradora", 1350, Qt::AlignLeft, "Adm_Nome_Administradora", F::Text, "Adm_Nome_Administradora"},
        {"Número RV", 1250, Qt::AlignLeft, "Aj_Numero_RV", F::Text, "Aj_Numero_RV"},
        {"Dt Ajuste", 900, Qt::AlignLeft, "Aj_Data_Ajuste", F::ShortDate, "Aj_Data_Ajuste"},
        {"Dt Pagto.", 900, Qt::AlignLeft, "PRec_Data_Pag", F::ShortDate},
        // The store columns are wider than the list once had them: a store name reads whole.
        {"Loja", 2000, Qt::AlignLeft, "LOJ_NOME_LOJA", F::Text, "Loj_Nome_Loja"},
        {"Lj. Orig.", 2000, Qt::AlignLeft, "LOJ_NOME_LOJA_ORIGINAL", F::Text},
        {"Identificador", 1200, Qt::AlignLeft, "Aj_Identificador", F::Text, "Aj_Identificador"},
        {"Valor Ajuste", 1150, Qt::AlignRight, "Aj_Valor_Ajuste", F::Value, "Aj_Valor_Ajuste"},
        {"MF", 350, Qt::AlignHCenter, "Aj_Conc_Admin_Mov_Financ", F::Text, "Aj_Conc_Admin_Mov_Financ"},
        {"Descrição", 2910, Qt::AlignLeft, "MOT_DESCRICAO", F::Text, "MOT_DESCRICAO"},
        {"Tipo Ajuste", 3900, Qt::AlignLeft, "TA_DESCRICAO", F::Text},
        {"", 0, Qt::AlignLeft, "Adm_Codigo_Admin"},
        {"", 0, Qt::AlignLeft, "Loj_Numero_Loja"},
    };
    d.valueField = QStringLiteral("Aj_Valor_Ajuste");
    d.sortQuestion = QStringLiteral(
        "A modificação de ordenacao do grid irá desmarcar os ajustes já selecionados.\r\rDeseja continuar?");
    // Panels 3 and 4 follow the ticks, for the count and the sum of the valueField. Panels 1 and 2
    // are written once by ativar with the figures of the whole list, so the numbers here must not
    // collide with those.
    d.count = {3, QStringLiteral("  Nenhum Ajuste Selecionado  "), QStringLiteral("  Ajustes Selecionados: "),
               QStringLiteral("    ")};
    d.total = {4, QStringLiteral("  Nenhum Ajuste Selecionado  "), QStringLiteral("  Total da Seleção: "), QString()};
    return d;
}

// The MF status a row shows.
QHash<QString, QVariant> mf(const QString& status) { return {{QStringLiteral("Aj_Conc_Admin_Mov_Financ"), status}}; }

}  // namespace

// rs_ is this form's own copy of the rows, which resultado() hands out. Later status changes shown
// in the list therefore leave the caller's result alone.
frmConcilMassaAjustes::frmConcilMassaAjustes(const odbc::Recordset& rs, QWidget* parent)
    : TickListForm(QStringLiteral("frmConcilMassaAjustes"), QStringLiteral("Listagem - Conciliação em Massa de Ajustes"),
                   definicao(), parent),
      rs_(linhasProprias(rs)) {
    using namespace forms::layout;
    montar(Column {
        Grow(fgCons),
        barra(),
        Row { botaoConciliar(), botaoSelecionar("&Selecionar"), st, botaoAjuda(), botaoSair() },
    });
    cmdSelecionar->setEnabled(bool(detalhe()));
}

void frmConcilMassaAjustes::mostrar(const odbc::Recordset& rs, QWidget* parent) {
    frmConcilMassaAjustes f(rs, parent);
    FormHelper::mostrarModal(f);
}

void frmConcilMassaAjustes::ativar() {
    // A later activation finds the grid built and returns, so neither the base class's work nor
    // the totals below are repeated.
    if (fgCons->isBuilt()) return;
    TickListForm::ativar();
    const odbc::Recordset rs = fgCons->recordset();
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    Amount total;
    const int f = rs.isOpen() ? rs.indexOf(QStringLiteral("Aj_Valor_Ajuste")) : -1;
    // A closed result or an absent value column gives f = -1 and the loop is not entered. A value
    // that cannot be read as an amount adds nothing, though its row still counts: 100.00, an
    // unreadable value and -30.00 show 3 adjustments and a total of 70.00.
    for (int r = 0; f >= 0 && r < n; ++r)
        if (const auto a = Amount::fromVariant(rs.valueAt(r, f))) total += *a;
    fgCons->setPanelText(1, QStringLiteral("  Total de ajustes: ") + fmt::number(n, 0, true) + QStringLiteral("  "));
    fgCons->setPanelText(2, QStringLiteral("  Valor Total: ") + total.format(AmountStyle::Currency));
}

bool frmConcilMassaAjustes::podeSelecionar() const { return bool(detalhe()); }

void frmConcilMassaAjustes::selecionar() {
    const int linha = fgCons->currentRow();
    // With no current row there is nothing to open, and calling an empty std::function would
    // throw, so both are ruled out first.
    if (linha < 0 || !detalhe()) return;
    const odbc::Recordset rs = fgCons->recordset();
    const auto campo = [&](const char* nome) { return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome))); };
    // The row's own dates, never the "dd/mm/yy" cells; the payment date is its forecast's.
    detalhe()({campo("Adm_Codigo_Admin").toString(), campo("Aj_Numero_RV").toString(), campo("Aj_Data_Ajuste").toDate(),
               campo("PRec_Data_Pag").toDate(), campo("Loj_Numero_Loja").toString(), campo("Aj_Identificador").toString()},
              *this);
    // The detail may have reconciled the row: the list shows the status the base now holds.
    const conciliacao::Ajuste a = ajusteDaLinha(linha);
    const QString comando = conciliacao::comandoStatusAjuste(database::connection(), a.admin, a.numeroRV, a.dataAjuste,
                                                             a.dataPagto, conciliacao::numeroLoja(a.loja), a.identificador);
    // The read goes through the visibility rule for this administrator and store, so it may bring
    // back no status.
    const auto status = conciliacao::lerStatus(
        database::Envio::daChave(visibilidade::Regra::atual(), a.admin, a.loja, comando));
    // Without a status, or with the one already shown, the row is left untouched, and so is its
    // tick.
    if (status && *status != a.status)
        atualizarLinha(linha, mf(*status));
}

// The values fill conciliacao::Ajuste by position, so their order must follow that type's fields.
// The last one, the status on display, is what the user decided on, and conferir receives it with
// the rest of the row before a write.
conciliacao::Ajuste frmConcilMassaAjustes::ajusteDaLinha(int linha) const {
    const odbc::Recordset rs = fgCons->recordset();
    const auto campo = [&](const char* nome) { return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome))); };
    return {campo("Adm_Codigo_Admin").toString(),  campo("Aj_Numero_RV").toString(), campo("Aj_Data_Ajuste").toDate(),
            campo("PRec_Data_Pag").toDate(),       campo("Loj_Numero_Loja").toString(), campo("Aj_Identificador").toString(),
            campo("Aj_Conc_Admin_Mov_Financ").toString()};
}

// The dialog gives the header with the type and status to write, and the lambda receives it with
// the ticked rows. Inside, each row goes through conferir and then FC_Concilia_Manual_Ajuste, and
// only afterwards does the list change.
void frmConcilMassaAjustes::conciliar() {
    conciliarMarcadas<conciliacao::Cabecalho>(
        frmConcilManualAjustes::escolher(this), [this](const conciliacao::Cabecalho& c, const std::vector<int>& linhas) {
            pgbProgresso->setRange(0, int(linhas.size()));
            pgbProgresso->setValue(0);
            pgbProgresso->show();
            // The rows this run wrote (shown so once it commits), and those already at the status
            // asked (their ticks go whatever the outcome).
            std::vector<int> feitas, jaNoStatus;
            const bool gravou = conciliacao::executarItens(
                c,
                [&](const alcance::Prova& prova, const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
                    int feitos = 0;
                    for (int linha : linhas) {
                        // The position advances before the check, so skipped rows move the bar
                        // too, and feitos is the row's place in the selection when a refusal names
                        // it.
                        pgbProgresso->setValue(++feitos);
                        const conciliacao::Ajuste a = ajusteDaLinha(linha);
                        // Each row its own unit: a refused row ends the run, the rows before it stay
                        // reconciled, and the user reads which row it was and why.
                        const auto recusada = [&](qint32 numero, const QString& motivo) {
                            // Counts the rows written so far, not the rows passed. If the first
                            // ticked row was already at the status, the second was written and the
                            // third is refused, the message says 3º da seleção and one earlier
                            // adjustment reconciled.
                            const int anteriores = int(feitas.size());
                            return conciliacao::LinhaRecusada(
                                numero, QStringLiteral("FC_Concilia_Manual_Ajuste"),
                                QStringLiteral("O ajuste %1 (RV %2), %3º da seleção, foi recusado: %4\r%5")
                                    .arg(a.identificador, a.numeroRV)
                                    .arg(feitos)
                                    .arg(motivo,
                                         anteriores == 1 ? QStringLiteral("O ajuste anterior a ele ficou conciliado.")
                                                         : QStringLiteral("Os %1 ajustes anteriores a ele ficaram conciliados.")
                                                               .arg(anteriores)));
                        };
                        bool gravado = false;
                        try {
                            // conferir returns false for more than one reason. Only when its
                            // counter of rows already at the status has grown does the row join
                            // jaNoStatus; a row skipped otherwise keeps what the list shows.
                            const int jaAntes = pulados.jaNoStatus;
                            if (!frmConcilManualAjustes::conferir(prova, a, c.status, pulados)) {
                                if (pulados.jaNoStatus > jaAntes) jaNoStatus.push_back(linha);
                                continue;
                            }
                            // The row's own fields: full dates, the store as a number.
                            gravado = funcs::FC_Concilia_Manual_Ajuste(id, c.tipo, c.status, a.admin, a.numeroRV,
                                                                       a.dataAjuste, a.dataPagto, a.loja,
                                                                       a.identificador, conciliado);
                        } catch (const AppError& e) {
                            // A lost connection goes up unchanged, because it concerns the whole
                            // run and not this row. Other errors keep their number and description
                            // but are wrapped with the row's identity.
                            if (e.conexaoPerdida()) throw;
                            throw recusada(e.number, e.description);
                        }
                        // A false result without an exception means the accounting period of the
                        // payment is closed. It is raised outside the try block, so the catch
                        // above cannot wrap the message a second time.
                        if (!gravado)
                            throw recusada(0, QStringLiteral("o período contábil do pagamento em %1 está fechado.")
                                                  .arg(fmt::date(a.dataPagto)));
                        feitas.push_back(linha);
                    }
                    // Reached also when every row was skipped, so true does not mean that
                    // something was written; feitas tells that.
                    return true;
                },
                &frmConcilManualAjustes::statusDoCabecalho, true, pgbProgresso);
            // The list is never read again: it shows what this run left, so a next run starts
            // from what the base holds.
            if (gravou) {
                marcarGravado();
                for (int linha : feitas) atualizarLinha(linha, mf(c.status));
            }
            // The base held this status before the run wrote anything, so showing it is right even
            // when the run did not commit.
            for (int linha : jaNoStatus) atualizarLinha(linha, mf(c.status));
        });
}
