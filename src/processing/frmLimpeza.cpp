/*
 * Fills a combo with the cleanup inquiries, runs the chosen one and shows its result in a grid
 * whose columns are rebuilt from the fields that came back. The constructor lays out the window
 * and hands carregar to the FormHelper as its load step. After that the combo decides whether the
 * date can be edited, localizar runs the query and limpar takes the window back to nothing chosen.
 * The code read by codigo and the recordset kept in rsConsulta link these steps.
 */
#include "processing/frmLimpeza.h"
#include "session/Envio.h"

#include "data_access/Database.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "processing/Limpeza.h"

#include <QComboBox>
#include <QDateEdit>

frmLimpeza::frmLimpeza(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLimpeza"));
    setWindowTitle(QStringLiteral("Limpeza de Tabelas"));
    using namespace forms::layout;

    dgConsulta = new ResultGrid(QStringLiteral("dgConsulta"), QStringLiteral("stBar"));
    dgConsulta->statusBar()->hide();
    // Room for the widest inquiry (twelve columns) in a 1024x768 workspace.
    dgConsulta->setMinimumSize(940, 440);
    // A header click sorts the held result by that column (ascending, also at a second click).
    Column {
        Row {
            Label("lblConsulta", "Consulta:"),
            Combo("cmbTipoConsulta").bind(cmbTipoConsulta).minChars(28).onIndexChanged([this](int) {
                FormHelper::operacao([this] { EnabCad(limpeza::filtraData(codigo())); });
            }),
            Label("lblData", "Data Inicial:"), DateEdit("dtpInicio").bind(dtpInicio),
            IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                .onClicked([this] { localizar(); }),
            st,
        },
        Grow(dgConsulta),
        Row {
            Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { limpar(); }); }),
            st,
            Button("cmdAjuda", "&Ajuda").enabled(false),
            Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }),
        },
    }.attachTo(this);
    resize(900, 480);

    base_ = new FormHelper(*this, FormHelper::Conta);
    base_->setCarga([this] { carregar(); });
}

void frmLimpeza::carregar() {
    dtpInicio->setDate(Clock::today());
    {
        // Adding the first item to an empty combo makes it current and would emit the index
        // change, so signals are held until the selection is back at -1. The handler does not run
        // here, which is why the date is disabled by hand below.
        const QSignalBlocker bloqueio(cmbTipoConsulta);
        cmbTipoConsulta->clear();
        for (const limpeza::Consulta& c : limpeza::consultas(database::connection()))
            cmbTipoConsulta->addItem(c.texto, c.codigo);
        cmbTipoConsulta->setCurrentIndex(-1);
    }
    EnabCad(false);
}

void frmLimpeza::EnabCad(bool habilitar) { dtpInicio->setEnabled(habilitar); }

int frmLimpeza::codigo() const {
    // An index of -1 gives 0, which localizar takes as nothing chosen, so an inquiry whose own
    // code were 0 could not be run.
    return cmbTipoConsulta->currentIndex() < 0 ? 0 : cmbTipoConsulta->currentData().toInt();
}

void frmLimpeza::localizar() {
    FormHelper::operacao([this] {
        const int c = codigo();
        if (c == 0) {
            ui::MsgBox(QStringLiteral("Você deve selecionar todos os campos chave!"), ui::vbOKOnly | ui::vbInformation);
            cmbTipoConsulta->setFocus();
            return;
        }
        // Declared outside the inner block so that the result outlives the hourglass, which ends
        // before a message box can open.
        odbc::Recordset rs;
        {
            ui::Hourglass ampulheta;
            // The day of the picker, enabled or not, for the inquiries it filters.
            const QString conn = database::connection();
            // The cleanup's configuration and logs: tables and runs, no administrator or store.
            rs = database::onData(database::Envio::semLoja(limpeza::sql(c, conn, dtpInicio->date())));
        }
        if (!rs.isOpen() || rs.recordCount() == 0) {
            ui::MsgBox(QStringLiteral("Nenhum registro encontrado!"), ui::vbOKOnly | ui::vbInformation,
                       QStringLiteral("Conciliação"));
            // An empty answer also drops the previous result, so the grid does not go on showing
            // the rows of another inquiry.
            rsConsulta = odbc::Recordset();
            dgConsulta->setRecordset(rsConsulta);
            cmbTipoConsulta->setFocus();
            return;
        }
        // Every field under its name, as the SELECT writes it (the stand-in gives its names in
        // small letters).
        QList<odbc::ModelColumn> colunas;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString nome = rs.field(i).name;
            colunas << odbc::ModelColumn(nome, nome.toUpper(), odbc::ColumnFormat::Auto);
        }
        rsConsulta = rs;
        // The columns are replaced before the new recordset goes in, because the fields of the
        // former inquiry may not exist in this one.
        dgConsulta->model()->setColumns(colunas);
        dgConsulta->setRecordset(rsConsulta);
        dgConsulta->grid()->resizeColumnsToContents();
    });
}

void frmLimpeza::limpar() {
    // This fires the combo's handler only when something was chosen; at -1 already no signal
    // comes, so the date is disabled explicitly as well.
    cmbTipoConsulta->setCurrentIndex(-1);
    EnabCad(false);
    dtpInicio->setDate(Clock::today());
    rsConsulta = odbc::Recordset();
    dgConsulta->setRecordset(rsConsulta);
    cmbTipoConsulta->setFocus();
}
