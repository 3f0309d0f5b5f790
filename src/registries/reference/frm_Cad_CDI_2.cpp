/*
 * Shows the result of one CDI query in a grid inside a dialog-style window. The constructor builds
 * the grid and its layout, then hands carregar to the FormHelper as the load step. carregar runs
 * the query once and either fills the grid or closes the window through that same helper.
 */
#include "registries/reference/frm_Cad_CDI_2.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/ui/MsgBox.h"

frm_Cad_CDI_2::frm_Cad_CDI_2(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_Cad_CDI_2"));
    setWindowTitle(QStringLiteral("Localizar Cadastros de CDI"));
    using namespace forms::layout;
    // The two rate columns share this maker because the number of decimals is set on the column
    // after inquiry::coluna returns it.
    auto taxa = [](const char* campo, const char* legenda) {
        odbc::ModelColumn c = inquiry::coluna(campo, legenda, odbc::ColumnFormat::Decimal);
        c.decimals = 4;
        return c;
    };
    dgCDI = inquiry::lista("dgCDI", {inquiry::colunaData("Data_Referencia", "Data Referência"),
                                     inquiry::coluna("Prazo_Dias", "Prazo_Dias", odbc::ColumnFormat::Integer),
                                     taxa("Taxa_DI_Dias_Corridos", "Taxa DI Dias Corridos"),
                                     taxa("Taxa_DI_Dias_Uteis", "Taxa DI Dias Uteis")});
    Column {
        Grow(dgCDI),
        Row { st, Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    resize(560, 480);
    // base_ has no initial value and carregar closes through it, so it is assigned before the
    // callback is handed over.
    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

void frm_Cad_CDI_2::carregar() {
    forms::posicionar(*this, 200);
    odbc::Recordset rs;
    // A query that fails reports it and opens nothing, as an empty result does.
    if (!FormHelper::trap(ErrorBoxes::kCarga, [&] {
            // Nulls in the second and third places leave the reference date and the term
            // unfiltered.
            rs = database::onData(
                database::Envio::semLoja(QStringLiteral("SP_CNC_RECEBIVEIS_CDI_CON NULL, Null, Null")));
        })) {
        base_->fechar();
        return;
    }
    // isOpen is tested first, so the count is never asked of a recordset that did not open.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbOKOnly | ui::vbInformation);
        base_->fechar();
        return;
    }
    dgCDI->setRecordset(rs);
    dgCDI->grid()->setFocus();
}
