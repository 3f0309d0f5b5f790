/*
 * Connects a filter window's standard buttons to its virtual handlers, each run through one of
 * FormHelper's error traps except the closing one, and runs a query for a list window, telling the
 * user when it finds nothing.
 */
#include "forms/FilterForm.h"

#include "forms/BotaoPadrao.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace inquiry {

// The load is only stored here and runs at the first show, when the derived object is complete;
// called from this constructor, carregar() would not reach the override.
FilterForm::FilterForm(const QString& nome, const QString& legenda, QWidget* parent)
    : QWidget(parent), base_(FormHelper::deConsulta(*this, nome, legenda, [this] { carregar(); })) {}

FilterForm::~FilterForm() = default;

void FilterForm::ligar(const Botoes& botoes) {
    using forms::ligarBotao;
    if (!botoes.localizar.isEmpty())
        ligarBotao(*this, botoes.localizar, [this] { FormHelper::consulta([this] { localizar(); }); });
    if (!botoes.limpar.isEmpty()) ligarBotao(*this, botoes.limpar, [this] { FormHelper::operacao([this] { limpar(); }); });
    if (!botoes.imprimir.isEmpty())
        ligarBotao(*this, botoes.imprimir, [this] { FormHelper::trap(ErrorBoxes::kRelatorio, [this] { imprimir(); }); });
    if (!botoes.sair.isEmpty()) ligarBotao(*this, botoes.sair, [this] { close(); });
}

bool FilterForm::ler(const std::function<odbc::Recordset()>& executar, odbc::Recordset& rs,
                     const std::function<void(const odbc::Recordset&)>& somar) {
    {
        ui::Hourglass ampulheta;
        rs = executar();
        if (rs.isOpen() && rs.recordCount() > 0) {
            if (somar) somar(rs);
            // The totals may have walked the rows, so the cursor goes back to the first.
            rs.moveFirst();
        }
    }
    ui::restorePointer();
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbOKOnly | ui::vbInformation);
        return false;
    }
    return true;
}

}  // namespace inquiry
