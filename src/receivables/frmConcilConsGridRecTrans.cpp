/*
 * Lists transactions in a grid and lets the user open one, reconcile them by hand or export them,
 * all on the recordset the inquiry handed over. carregar binds the rows, and the actions then work
 * on that same recordset. A window opened from here reports changed data through bReload, and the
 * list answers by running the inquiry again. When a reconciliation is not followed by a successful
 * requery, acoes_ holds back Conciliar and Exportar until depoisDeReler releases them.
 */
#include "receivables/frmConcilConsGridRecTrans.h"

#include "forms/AcoesSobreLinhas.h"
#include "forms/BarraProgresso.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include <QStatusBar>
#include <QTableView>
#include "forms/Ligacoes.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "receivables/ExportacaoRecTrans.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcil_Det.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Which columns show: always, with the reconciliation statuses, or with the cancellations.
enum class Mostra { Sempre, Conciliacao, Cancelamentos };

// The order here is the order on the grid. Two columns share the caption "Loja", so code must tell
// columns apart by field name. Captions are read as Latin-1, so they should stay plain ASCII.
const struct {
    const char* legenda;
    const char* campo;
    Mostra mostra;
} kColunas[] = {
    {"Resumo", "CDet_Numero_RV", Mostra::Sempre},
    {"NSU Admin.", "NSU_Admin", Mostra::Sempre},
    {"Administradora", "Adm_Nome_Administradora", Mostra::Sempre},
    {"Loja", "Loj_Nome_Loja", Mostra::Sempre},
    {"Data Mov.", "Conc_Data_Transacao", Mostra::Sempre},
    {"Data Pagto.", "Data_Pag_RV", Mostra::Sempre},
    {"   Valor (R$)", "Valor_Valido", Mostra::Sempre},
    {" #P", "Numero_Parcelas", Mostra::Sempre},
    {" Lj", "CSint_Status_Tef", Mostra::Conciliacao},
    {"Ad", "CSint_Status_Adm", Mostra::Conciliacao},
    {"MV", "Conc_Admin_Mov_Vendas", Mostra::Conciliacao},
    {"MF", "Conc_Admin_Mov_Financ", Mostra::Conciliacao},
    {"MB", "Conc_Admin_Mov_Banco", Mostra::Conciliacao},
    {"LT", "CSint_Conc_Loja_Tef", Mostra::Conciliacao},
    {"Va", "CSint_Status_DV_Valor", Mostra::Conciliacao},
    {"Tx", "CSint_Status_DV_Taxa", Mostra::Conciliacao},
    {"Ve", "CSint_Status_DV_Pag", Mostra::Conciliacao},
    {"Adm", "Origem_Admin", Mostra::Conciliacao},
    {"Loja", "Origem_Loja", Mostra::Sempre},
    {"TEF", "Origem_Tef", Mostra::Conciliacao},
    {"EF", "Conc_Admin_Evt_Fut", Mostra::Cancelamentos},
};

// Every column goes into the model in both modes; the mode only changes which ones are visible.
QList<ModelColumn> colunas(bool cancelamentos) {
    QList<ModelColumn> r;
    for (const auto& c : kColunas) {
        ModelColumn m(QString::fromLatin1(c.campo), QString::fromLatin1(c.legenda), ColumnFormat::Auto);
        if (QLatin1String(c.campo) == QLatin1String("Conc_Data_Transacao")) {
            m.format = ColumnFormat::Date;
            m.pattern = QStringLiteral("dd/MM/yyyy");
        } else if (QLatin1String(c.campo) == QLatin1String("Valor_Valido")) {
            m.format = ColumnFormat::Decimal;   // "0,00"
            m.decimals = 2;
        } else if (c.mostra != Mostra::Sempre || QLatin1String(c.campo) == QLatin1String("Numero_Parcelas") ||
                   QLatin1String(c.campo) == QLatin1String("Origem_Loja")) {
            m.alignment = Qt::AlignCenter;
        }
        // The second comparison picks one of the two optional groups. With cancelamentos true,
        // "EF" gives true == true and shows, while "MV" gives false == true and hides; with false
        // it is the reverse.
        m.visible = c.mostra == Mostra::Sempre || (c.mostra == Mostra::Cancelamentos) == cancelamentos;
        r.append(m);
    }
    return r;
}

}  // namespace

frmConcilConsGridRecTrans::frmConcilConsGridRecTrans(const odbc::Recordset& rs, const Amount& total,
                                                     std::function<odbc::Recordset()> reler, bool cancelamentos,
                                                     QWidget* parent)
    : ListForm(QStringLiteral("frmConcilConsGridRecTrans"), QStringLiteral("Listagem - Recebimento por Transação"), rs,
               std::move(reler), parent),
      total_(total), cancelamentos_(cancelamentos) {
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns(colunas(cancelamentos_));
    dgCons->setPanelCount(2);
    Column {
        Grow(dgCons),
        Control<QProgressBar>("pgbProgresso").visible(false).bind(pgbProgresso),
        Label("lblAviso", QString()).bind(lblAviso),
        Row { Button("cmdConciliar", "&Conciliar").bind(cmdConciliar)
                  .onClicked([this] { FormHelper::trap(ErrorBoxes::kConciliacaoManual, [this] { conciliar(); }); }),
              Button("cmdExportar", "&Exportar").bind(cmdExportar), st,
              Button("cmdSelecionar", "Se&lecionar").isDefault(), Button("cmdSair", "Sai&r").isCancel(),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    resize(1000, 560);
    ligar(*dgCons);
    // Created after the layout, because it takes the label and the two buttons that the bind calls
    // have just filled in.
    acoes_ = std::make_unique<forms::AcoesSobreLinhas>(*lblAviso, QList<QPushButton*>{cmdConciliar, cmdExportar},
                                                       QStringLiteral("Localize de novo"));
}

// Defined here, where AcoesSobreLinhas is a complete type: the header only declares it, and the
// unique_ptr needs the full type to destroy it.
frmConcilConsGridRecTrans::~frmConcilConsGridRecTrans() = default;

void frmConcilConsGridRecTrans::carregar() {
    ui::Hourglass ampulheta;
    // Read before the bind, so it does not depend on where setRecordset leaves the cursor.
    // Recordset positions start at 1 and grid rows at 0: position 3 becomes row 2. Without a
    // current row it is -1, and then, as for row 0, no row is set.
    const int linha = rs().isOpen() && !rs().isBOF() && !rs().isEOF() ? rs().absolutePosition() - 1 : -1;
    dgCons->setRecordset(rs());
    // The list opens on the row the inquiry stands on.
    if (linha > 0) dgCons->setCurrentRow(linha);
    // The manual reconciliation of every row is the details' dialog: none given, none offered.
    cmdConciliar->setEnabled(conciliacao::temDialogoManual());
    escreverPaineis();
}

void frmConcilConsGridRecTrans::depoisDeReler() { acoes_->liberar(); }

// The count comes from the rows, but the value is the total given to the constructor, which is not
// summed again here.
void frmConcilConsGridRecTrans::escreverPaineis() {
    dgCons->setPanelText(1, QStringLiteral("Total de transações: ") + QString::number(linhas()));
    dgCons->setPanelText(2, QStringLiteral("Valor total: ") + total_.format(AmountStyle::Currency));
}

// The row's transaction, to find it again after a requery.
QVariantList frmConcilConsGridRecTrans::chaveDaLinha(const odbc::Recordset& rs, int linha) const {
    // The three values together stand for one transaction, as the NSU is not taken as unique
    // across administrators and dates. The result must carry all three fields.
    QVariantList k;
    for (const char* campo : {"conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao"})
        k << rs.valueAt(linha, rs.indexOf(QString::fromLatin1(campo)));
    return k;
}

void frmConcilConsGridRecTrans::selecionar() {
    if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    // The key is taken from the current row before the detail opens, with the instalment count
    // read from the field named here.
    const auto k = conciliacao::ChaveTransacao::daLinha(rs(), QStringLiteral("CSint_Numero_Parcelas"));
    try {
        // The call stands on the left of the || so that it runs even when bReload is already set.
        // bReload is read after it returns, so a change flagged while the detail was open counts
        // too.
        bReload = frmConcil_Det::mostrar(k, this) || bReload;
    } catch (const AppError& e) {
        // A transaction gone since the search has said so in the detail.
        if (e.number != errnum::kObjectUnloaded) throw;
    }
    // Also reached when the detail unloaded itself, so a change it flagged before closing still
    // causes the requery. Clearing the flag afterwards keeps the next selection from requerying
    // for an old change.
    if (bReload) reler(true);
    bReload = false;
}

// Checks the access right, then the rows, then the user's answer, then whether the chosen window
// exists; each failure leaves before anything is reconciled. Yes runs the details' dialog over all
// the rows, No opens the mass list. Afterwards the buttons stay available only if a requery was
// asked for and succeeded.
void frmConcilConsGridRecTrans::conciliar() {
    if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, 4320)) {
        ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    if (!rs().isOpen() || rs().recordCount() == 0) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const int r = conciliacao::perguntarConciliacaoEmMassa();
    // Any answer other than Yes or No leaves the list as it was.
    if (r != ui::vbYes && r != ui::vbNo) return;
    // These rows are whole transactions: the dialog and the mass list work on them as such,
    // whatever view the last reconciliation inquiry of the run searched in.
    const bool oferecido = r == ui::vbYes ? conciliacao::temDialogoManual() : conciliacao::temListaMassa();
    if (!oferecido) {
        ui::MsgBox(QStringLiteral("Esta conciliação ainda não está disponível."), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // Only the mass list can set this. It later chooses between two notices: one for rows that
    // already show the new statuses, one for rows that still show the old ones.
    bool gravouNasLinhas = false;
    if (r == ui::vbYes) {
        // Lives in this branch because conciliarTodas receives its address and needs it until the
        // call returns.
        conciliacao::ProgressoDaLista progresso(*dgCons->grid(), *dgCons->statusBar(), *pgbProgresso);
        conciliacao::conciliarTodas(rs(), false, this, &progresso);
    } else {
        conciliacao::PedidoMassa pedido;
        pedido.parcela = false;
        pedido.lote = std::nullopt;
        conciliacao::mostrarListaMassa(rs(), total_, pedido, this, &gravouNasLinhas);
        // A re-sort (or a run) there changed these very rows: the list shows them as they are now.
        dgCons->refresh(false);
    }
    // Neither window asks for a requery: the rows no longer say what the base holds, so they
    // are neither exported nor reconciled again from this list.
    if (!bReload || !reler(false)) {
        // The mass list writes on these very rows the statuses its run left; mode "C" does not.
        if (gravouNasLinhas) acoes_->suspenderLinhasAtualizadas(QStringLiteral("conciliação"));
        else acoes_->suspender(QStringLiteral("conciliação"));
    }
    bReload = false;
}

void frmConcilConsGridRecTrans::exportar() {
    if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const QString caminho =
        forms::ligacoes().arquivoExportacao(QStringLiteral("Exportação - Conciliação/Movimento de Vendas"), this);
    // An empty or blank path means no file was chosen, so the export ends without a message.
    if (caminho.trimmed().isEmpty()) return;
    {
        // The bar runs from 0 to the row count and moves by the rows done; the second figure the
        // export passes is ignored. The inner block ends the bar's life before the grid's row is
        // set.
        BarraProgresso progresso(*pgbProgresso, 0, rs().recordCount());
        receivables::sbExportaRecTrans(
            caminho, rs(), [&progresso](qint64 feitas, qint64) { progresso.avancar(feitas); },
            [&progresso] { progresso.terminar(); });
    }
    // The export works on the list's own recordset, so the grid is put back on its first row
    // afterwards.
    if (rs().recordCount() > 0) dgCons->setCurrentRow(0);
}
