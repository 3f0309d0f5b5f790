#include "reconciliation/frmConsConcilManualGrid.h"

#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "forms/ShellServices.h"
#include "platform/ui/Hourglass.h"
#include "reconciliation/ConcilManual.h"
#include "reconciliation/frmConcilManual_Det.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

void frmConsConcilManualGrid::mostrar(const odbc::Recordset& rs, qint32 tipo, QWidget* parent) {
    frmConsConcilManualGrid lista(rs, tipo, parent);
    FormHelper::mostrarModal(lista);
}

frmConsConcilManualGrid::frmConsConcilManualGrid(const odbc::Recordset& rs, qint32 tipo, QWidget* parent)
    : QWidget(parent, Qt::Dialog), rs_(rs), tipo_(tipo) {
    setObjectName(QStringLiteral("frmConsConcilManualGrid"));
    setWindowTitle(QStringLiteral("Listagem - Conciliação Manual"));
    using namespace forms::layout;
    dgConcilManuais = new ResultGrid(QStringLiteral("dgConcilManuais"), QStringLiteral("stBar"));
    dgConcilManuais->model()->setColumns(conciliacao::colunasListaManual());
    dgConcilManuais->setPanelCount(1);
    Column {
        Grow(dgConcilManuais),
        Control<QProgressBar>("pgbProgresso").visible(false).bind(pgbProgresso),
        Row { st, Button("cmdSelecionar", "Se&lecionar").isDefault(), Button("cmdExportar", "&Exportar"),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    resize(960, 540);
    const auto operacao = [this](void (frmConsConcilManualGrid::*acao)()) {
        return [this, acao] { FormHelper::operacao([this, acao] { (this->*acao)(); }); };
    };
    connect(findChild<QPushButton*>(QStringLiteral("cmdSelecionar")), &QPushButton::clicked, this,
            operacao(&frmConsConcilManualGrid::selecionar));
    connect(dgConcilManuais, &ResultGrid::selectRequested, this, operacao(&frmConsConcilManualGrid::selecionar));
    connect(findChild<QPushButton*>(QStringLiteral("cmdExportar")), &QPushButton::clicked, this,
            operacao(&frmConsConcilManualGrid::exportar));
    connect(findChild<QPushButton*>(QStringLiteral("cmdSair")), &QPushButton::clicked, this, &QWidget::close);
    // The widths of the layout, again after a sort rebinds the rows.
    connect(dgConcilManuais->model(), &QAbstractItemModel::modelReset, this, [this] {
        QTableView* g = dgConcilManuais->grid();
        const odbc::RecordsetModel& m = *dgConcilManuais->model();
        g->resizeColumnsToContents();
        // The layout's width, or more where the text would not fit in it.
        for (const odbc::ModelColumn& col : m.columns()) {
            const int c = m.modelColumnOf(col.field);
            const int w = conciliacao::larguraColunaManual(col.field);
            if (c >= 0 && w > g->columnWidth(c)) g->setColumnWidth(c, w);
        }
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    });
    base_ = new FormHelper(*this);
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
}

frmConsConcilManualGrid::~frmConsConcilManualGrid() = default;

void frmConsConcilManualGrid::carregar() {
    move(13, 13);
    ui::Hourglass ampulheta;
    // The columns of the kind's fields only.
    for (const odbc::ModelColumn& c : dgConcilManuais->model()->columns())
        dgConcilManuais->model()->setColumnVisible(c.field, rs_.isOpen() && rs_.indexOf(c.field) >= 0);
    dgConcilManuais->setRecordset(rs_);
    ui::restorePointer();
    dgConcilManuais->setPanelText(1, QStringLiteral("Total de conciliações: ") +
                                         QString::number(rs_.isOpen() ? rs_.recordCount() : 0));
}

void frmConsConcilManualGrid::selecionar() {
    if (!rs_.isOpen() || rs_.isBOF() || rs_.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const conciliacao::ItemConcilManual item = conciliacao::ItemConcilManual::daLinha(rs_, tipo_);
    item.publicar();
    frmConcilManual_Det::mostrar(item, this);
}

void frmConsConcilManualGrid::exportar() {
    if (!rs_.isOpen() || rs_.isBOF() || rs_.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const QString caminho = forms::shellServices().arquivoExportacao(
        QStringLiteral("Exportação - Conciliação/Movimento de Vendas"), this);
    if (caminho.trimmed().isEmpty()) return;
    ListExport::exportList(caminho, rs_, conciliacao::exportacaoManual(rs_));
    // Back on the first row: Selecionar and Exportar work again without a click.
    if (rs_.recordCount() > 0) dgConcilManuais->setCurrentRow(0);
}
