/*
 * Shows the manual reconciliations of one inquiry in a grid, opens the detail of the chosen one
 * and exports the whole list. The constructor builds the controls and ties the column widths to
 * the model's reset; carregar then picks the visible columns and hands over the rows. The
 * recordset from ListForm is the shared state: selecionar and exportar look at its cursor to know
 * whether there is a current row.
 */
#include "reconciliation/frmConsConcilManualGrid.h"

#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"
#include "platform/ui/Hourglass.h"
#include "reconciliation/ConcilManual.h"
#include "reconciliation/frmConcilManual_Det.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>

void frmConsConcilManualGrid::mostrar(const odbc::Recordset& rs, qint32 tipo, QWidget* parent) {
    frmConsConcilManualGrid lista(rs, tipo, parent);
    FormHelper::mostrarModal(lista);
}

frmConsConcilManualGrid::frmConsConcilManualGrid(const odbc::Recordset& rs, qint32 tipo, QWidget* parent)
    : ListForm(QStringLiteral("frmConsConcilManualGrid"), QStringLiteral("Listagem - Conciliação Manual"), rs, {}, parent),
      tipo_(tipo) {
    using namespace forms::layout;
    dgConcilManuais = new ResultGrid(QStringLiteral("dgConcilManuais"), QStringLiteral("stBar"));
    // The column set does not depend on the kind; carregar later hides the ones this recordset has
    // no field for.
    dgConcilManuais->model()->setColumns(conciliacao::colunasListaManual());
    dgConcilManuais->setPanelCount(1);
    Column {
        Grow(dgConcilManuais),
        Control<QProgressBar>("pgbProgresso").visible(false).bind(pgbProgresso),
        Row { st, Button("cmdSelecionar", "Se&lecionar").isDefault(), Button("cmdExportar", "&Exportar"),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    resize(960, 540);
    ligar(*dgConcilManuais);
    // The widths of the layout, again after a sort rebinds the rows.
    connect(dgConcilManuais->model(), &QAbstractItemModel::modelReset, this, [this] {
        QTableView* g = dgConcilManuais->grid();
        const odbc::RecordsetModel& m = *dgConcilManuais->model();
        g->resizeColumnsToContents();
        // The layout's width, or more where the text would not fit in it.
        for (const odbc::ModelColumn& col : m.columns()) {
            const int c = m.modelColumnOf(col.field);
            const int w = conciliacao::larguraColunaManual(col.field);
            // A field with a negative column index is skipped. The width only grows: 120 asked
            // over 90 fitted gives 120, while 150 fitted stays 150.
            if (c >= 0 && w > g->columnWidth(c)) g->setColumnWidth(c, w);
        }
        // Fixed stops the user from dragging the columns, yet code can still set their widths, so
        // the next reset sizes them again.
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    });
}

frmConsConcilManualGrid::~frmConsConcilManualGrid() = default;

// A column is visible only when the open recordset has its field; a closed recordset hides them
// all.
void frmConsConcilManualGrid::carregar() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        // The columns of the kind's fields only.
        for (const odbc::ModelColumn& c : dgConcilManuais->model()->columns())
            dgConcilManuais->model()->setColumnVisible(c.field, rs().isOpen() && rs().indexOf(c.field) >= 0);
        dgConcilManuais->setRecordset(rs());
        ui::restorePointer();
        escreverPaineis();
    });
}

void frmConsConcilManualGrid::escreverPaineis() {
    dgConcilManuais->setPanelText(1, QStringLiteral("Total de conciliações: ") + QString::number(linhas()));
}

void frmConsConcilManualGrid::selecionar() {
    // The open test comes first, so the cursor is asked only on an open recordset. A cursor before
    // the first or past the last row means there is nothing to open.
    if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    frmConcilManual_Det::mostrar(conciliacao::ItemConcilManual::daLinha(rs(), tipo_), this);
}

void frmConsConcilManualGrid::exportar() {
    if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const QString caminho = forms::ligacoes().arquivoExportacao(
        QStringLiteral("Exportação - Conciliação/Movimento de Vendas"), this);
    // A blank path ends the export here, with no file written and the current row unchanged.
    if (caminho.trimmed().isEmpty()) return;
    ListExport::exportList(caminho, rs(), conciliacao::exportacaoManual(rs()));
    // Back on the first row: Selecionar and Exportar work again without a click.
    if (rs().recordCount() > 0) dgConcilManuais->setCurrentRow(0);
}
