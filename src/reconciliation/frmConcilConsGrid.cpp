#include "reconciliation/frmConcilConsGrid.h"
#include "session/Envio.h"

#include "data_access/Database.h"
#include "forms/AcoesSobreLinhas.h"
#include "forms/BarraProgresso.h"
#include "forms/FilterForm.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/ExportacaoTransacoes.h"
#include "reconciliation/Janelas.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcil_Det.h"
#include "shell/frm_ExportacaoConciliacao.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;


using inquiry::coluna;

// The columns in their order; which of them show depends on the rows and the caller.
const char* const kPBM[] = {"Valor_Pago_Loja", "CDet_Valor_Desconto", "Valor_A_Receber"};
const char* const kConciliacao[] = {"Conc_Admin_Mov_Vendas", "Conc_Admin_Mov_Financ", "Conc_Admin_Mov_Banco",
                                    "CSint_Conc_Loja_Tef",   "CSint_Status_DV_Valor", "CSint_Status_DV_Taxa",
                                    "CSint_Status_DV_Pag",   "Origem_Admin",          "Origem_Loja",
                                    "Origem_Tef",            "Mod_Descricao"};
const char* const kCancelamentos[] = {"ArqS_Nome_Exportacao", "AExp_Sequencial", "AExp_Data_Exportacao",
                                      "AExp_Flag_Resposta"};

QList<ModelColumn> colunas() {
    QList<ModelColumn> c = {
        coluna("NSU_Admin", "NSU Admin.", ColumnFormat::Integer),
        coluna("CONC_NSU_ADMIN_ALT", "TID"),
        coluna("Adm_Nome_Administradora", "Administradora"),
        coluna("Loj_Nome_Loja", "Loja"),
        inquiry::colunaData("Conc_Data_Transacao", "Data", "dd/MM/yyyy"),
        coluna("Valor_Valido", "Valor Bruto (R$)", ColumnFormat::Decimal),
        coluna("Valor_Pago_Loja", "Pago na Loja (R$)", ColumnFormat::Decimal),
        coluna("CDet_Valor_Desconto", "Taxa Adm (R$)", ColumnFormat::Decimal),
        coluna("Valor_A_Receber", "A Receber (R$)", ColumnFormat::Decimal),
    };
    c += conciliacao::colunasStatusTransacao();
    c += {
        coluna("Mod_Descricao", "Modalidade"),
        coluna("ArqS_Nome_Exportacao", "Exportador"),
        coluna("AExp_Sequencial", "Seq. Exportação"),
        inquiry::colunaData("AExp_Data_Exportacao", "Data Exportação", "dd/MM/yyyy"),
        coluna("AExp_Flag_Resposta", "Status"),
        coluna("Conc_Numero_Pedido", "Nº Pedido"),
        coluna("Int_Numero_Lote_Ext", "ID Lote Externo"),
    };
    return c;
}

// Whether any row has an alternative NSU (a blank one counts, as the list's filter has it).
bool temTID(const odbc::Recordset& rs) {
    const int f = rs.isOpen() ? rs.indexOf(QStringLiteral("conc_nsu_admin_alt")) : -1;
    if (f < 0) return false;
    for (int r = 0, n = rs.recordCount(); r < n; ++r) {
        const QVariant v = rs.valueAt(r, f);
        if (v.isValid() && !v.isNull() && !v.toString().isEmpty()) return true;
    }
    return false;
}

}  // namespace



void frmConcilConsGrid::mostrar(const odbc::Recordset& rs, const Amount& total, const QString& legenda,
                                const conciliacao::VisaoLista& visao, QWidget* parent,
                                std::function<odbc::Recordset()> reler) {
    frmConcilConsGrid lista(rs, total, visao, std::move(reler), parent);
    if (!legenda.isEmpty()) lista.setWindowTitle(legenda);
    FormHelper::mostrarModal(lista);
}

bool frmConcilConsGrid::consultar(const QString& sql, const QString& legenda, const conciliacao::VisaoLista& visao,
                                  QWidget* parent) {
    // The rows it names, kept to those of his administrators and stores.
    return consultar([sql] { return database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), sql)); },
                     legenda, visao, parent);
}

bool frmConcilConsGrid::ler(const std::function<odbc::Recordset()>& executar, odbc::Recordset& rs, Amount& total) {
    return inquiry::FilterForm::ler(executar, rs,
                                    [&total](const odbc::Recordset& r) { total = inquiry::somar(r, QStringLiteral("Valor_Valido")); });
}

bool frmConcilConsGrid::consultar(const std::function<odbc::Recordset()>& executar, const QString& legenda,
                                  const conciliacao::VisaoLista& visao, QWidget* parent) {
    odbc::Recordset rs;
    Amount total;
    if (!ler(executar, rs, total)) return false;
    mostrar(rs, total, legenda, visao, parent, executar);
    return true;
}

frmConcilConsGrid::frmConcilConsGrid(const odbc::Recordset& rs, const Amount& total, const conciliacao::VisaoLista& visao,
                                     std::function<odbc::Recordset()> reler, QWidget* parent)
    : ListForm(QStringLiteral("frmConcilConsGrid"), QStringLiteral("Listagem - Conciliação"), rs, std::move(reler), parent),
      total_(total), visao_(visao) {
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns(colunas());
    dgCons->setPanelCount(3);
    const auto manual = [this](void (frmConcilConsGrid::*acao)()) {
        return [this, acao] { FormHelper::trap(ErrorBoxes::kConciliacaoManual, [this, acao] { (this->*acao)(); }); };
    };
    Column {
        Grow(dgCons),
        Control<QProgressBar>("pgbProgresso").visible(false).bind(pgbProgresso),
        Label("lblExportacao", QString()).visible(false).bind(lblExportacao),
        Row { Button("cmdConciliar", "&Conciliar").bind(cmdConciliar).onClicked(manual(&frmConcilConsGrid::conciliar)),
              Button("cmdCorrespondencias", "Corres&pondências").bind(cmdCorrespondencias)
                  .onClicked(manual(&frmConcilConsGrid::correspondencias)), st,
              Button("cmdSelecionar", "Se&lecionar").isDefault(),
              Button("cmdExportar", "&Exportar").bind(cmdExportar), Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    resize(1000, 560);
    ligar(*dgCons);
    acoes_ = std::make_unique<forms::AcoesSobreLinhas>(*lblExportacao, QList<QPushButton*>{cmdConciliar, cmdCorrespondencias, cmdExportar},
                                                       QStringLiteral("Localize de novo"));
}

frmConcilConsGrid::~frmConcilConsGrid() = default;

// A failed load reports as the list's other actions do, and shows what it prepared.
void frmConcilConsGrid::carregar() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        odbc::RecordsetModel& m = *dgCons->model();
        m.setColumnVisible(QStringLiteral("CONC_NSU_ADMIN_ALT"), temTID(rs()));
        for (const char* c : kPBM) m.setColumnVisible(QString::fromLatin1(c), visao_.transacoesPBM);
        for (const char* c : kConciliacao) m.setColumnVisible(QString::fromLatin1(c), !visao_.cancelamentos);
        for (const char* c : kCancelamentos) m.setColumnVisible(QString::fromLatin1(c), visao_.cancelamentos);
        dgCons->setRecordset(rs());
        // The windows these open come with their own subsystems; until then they offer nothing.
        cmdConciliar->setEnabled(conciliacao::temDialogoManual());
        cmdCorrespondencias->setEnabled(visao_.correspondencias && conciliacao::janelas().correspondencias);
        cmdExportar->setEnabled(true);
        escreverPaineis();
    });
}

void frmConcilConsGrid::escreverPaineis() {
    dgCons->setPanelText(1, QStringLiteral("Total de transações: ") + QString::number(linhas()));
    const QString bruto = QStringLiteral("Valor Total Bruto: ") + total_.format(AmountStyle::Currency);
    if (visao_.transacoesPBM) {
        dgCons->setPanelText(2, bruto);
        // Summed exactly; a result without the field fails here, as the load's trap reports.
        dgCons->setPanelText(3, QStringLiteral("Valor Total a Receber: ") +
                                    inquiry::somar(rs(), QStringLiteral("Valor_A_Receber")).format(AmountStyle::Currency));
    } else {
        dgCons->setPanelText(2, QString());
        dgCons->setPanelText(3, bruto);
    }
}

void frmConcilConsGrid::selecionar() {
    if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const auto k = conciliacao::ChaveTransacao::daLinha(rs(), QStringLiteral("CSint_Numero_Parcelas"));
    if (frmConcil_Det::mostrar(k, this) && !reler(true)) acoes_->suspender(QStringLiteral("alteração feita no detalhe"));
}

void frmConcilConsGrid::conciliar() {
    if (!conciliacao::acessoConciliacaoManual(4320)) return;
    if (!rs().isOpen() || rs().recordCount() == 0) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const int r = conciliacao::perguntarConciliacaoEmMassa();
    // Cancel, or the choice of rows before the mass reconciliation is given.
    if (r != ui::vbYes && (r != ui::vbNo || !conciliacao::temListaMassa())) return;
    // Once anything was written (an error midway included) the rows, not read again, no longer
    // say what the base holds: nothing more is done on them. A dialog or list left without a
    // write changes nothing.
    bool gravou = true;
    const auto depois = qScopeGuard([&] {
        // The mass list writes on these very rows the statuses its run left; mode "C" does not.
        if (gravou && r == ui::vbNo) acoes_->suspenderLinhasAtualizadas(QStringLiteral("conciliação"));
        else if (gravou) acoes_->suspender(QStringLiteral("conciliação"));
    });
    if (r == ui::vbYes) {
        conciliacao::ProgressoDaLista progresso(*dgCons->grid(), *dgCons->statusBar(), *pgbProgresso);
        gravou = conciliacao::conciliarTodas(rs(), visao_.buscaParcelas, this, &progresso);
    } else {
        conciliacao::mostrarListaMassa(rs(), total_, {.parcela = visao_.buscaParcelas, .lote = std::nullopt}, this,
                                       &gravou);
        // A re-sort (or a run) there changed these very rows: the list shows them as they are now.
        lista()->refresh(false);
    }
}

void frmConcilConsGrid::correspondencias() {
    if (!conciliacao::acessoConciliacaoManual(4320)) return;
    // The pairs reconciled there are rows of this list, which is not read again: their old
    // statuses would go out beside the new reconciliation's notes, and the pairs would be
    // offered again. A failure midway has written the pairs before it.
    try {
        conciliacao::janelas().correspondencias(*this, rs());
    } catch (...) {
        acoes_->suspender(QStringLiteral("conciliação das correspondências"));
        throw;
    }
    acoes_->suspender(QStringLiteral("conciliação das correspondências"));
}

void frmConcilConsGrid::exportar() {
    if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const EscolhaExportacao escolha =
        frm_ExportacaoConciliacao::mostrar(QStringLiteral("Exportação - Conciliação/Movimento de Vendas"), this);
    const QString& caminho = escolha.caminho;
    if (!caminho.trimmed().isEmpty()) {
        conciliacao::GruposExportacao g;
        g.parcelas = visao_.buscaParcelas;
        g.pbm = visao_.transacoesPBM;
        g.arquivos = escolha.arquivos;
        g.manuais = escolha.concilManuais;
        BarraProgresso progresso(*pgbProgresso, 0, rs().recordCount(), 0, dgCons);
        conciliacao::exportarTransacoes(
            caminho, rs(), g,
            [&progresso](qint64 feitas, qint64) { progresso.avancar(feitas); },
            [&progresso] { progresso.terminar(); });
    }
    if (rs().recordCount() > 0) dgCons->setCurrentRow(0);
}

// The row's key, to find it again after a requery: the same transaction where it still is;
// else the same place in the list.
QVariantList frmConcilConsGrid::chaveDaLinha(const odbc::Recordset& rs, int linha) const {
    QVariantList k;
    for (const char* campo : {"conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "CParc_Numero_Parcela"}) {
        const int f = rs.indexOf(QString::fromLatin1(campo));
        k << (f >= 0 ? rs.valueAt(linha, f) : QVariant());
    }
    return k;
}

void frmConcilConsGrid::depoisDeReler() {
    total_ = rs().isOpen() && rs().recordCount() > 0 ? inquiry::somar(rs(), QStringLiteral("Valor_Valido")) : Amount();
    // Read again, the rows say what the base holds: every action is offered again.
    acoes_->liberar();
    escreverPaineis();
}
