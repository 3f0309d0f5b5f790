/*
 * Ties a recordset to a grid through loading, button clicks and requeries, while derived windows
 * supply the actions as virtual methods. ligar() must run before the load, because carregar() and
 * reler() reach the grid through lista_ and marcas_; with neither set, the load writes the panels
 * alone. A tick list sets both pointers, and marcas_ is tested first because its rows are filled,
 * not bound.
 */
#include "forms/ListForm.h"

#include "forms/BotaoPadrao.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/ResultGrid.h"
#include "forms/TickGrid.h"
#include "platform/ui/Hourglass.h"

namespace inquiry {

ListForm::ListForm(const QString& nome, const QString& legenda, const odbc::Recordset& rs,
                   std::function<odbc::Recordset()> reler, QWidget* parent)
    : QWidget(parent, Qt::Dialog), rs_(rs), reler_(std::move(reler)) {
    setObjectName(nome);
    setWindowTitle(legenda);
    base_ = new FormHelper(*this);
    // The load is stored, not run here: carregar() is virtual, and called from this constructor it
    // would reach the base version instead of the derived window's.
    base_->setCarga([this] {
        forms::posicionar(*this, 200);
        carregar();
    });
}

ListForm::~ListForm() = default;

void ListForm::ligar(ResultGrid& lista, const Botoes& botoes) {
    lista_ = &lista;
    connect(&lista, &ResultGrid::selectRequested, this, [this] { FormHelper::operacao([this] { selecionar(); }); });
    ligarBotoes(botoes);
}

void ListForm::ligar(TickGrid& lista, const Botoes& botoes) {
    lista_ = lista.list();
    marcas_ = &lista;
    connect(&lista, &TickGrid::selectRequested, this, [this] { FormHelper::operacao([this] { selecionar(); }); });
    ligarBotoes(botoes);
}

void ListForm::ligarBotoes(const Botoes& botoes) {
    using forms::ligarBotao;
    if (!botoes.selecionar.isEmpty())
        ligarBotao(*this, botoes.selecionar, [this] { FormHelper::operacao([this] { selecionar(); }); });
    if (!botoes.exportar.isEmpty())
        ligarBotao(*this, botoes.exportar, [this] { FormHelper::operacao([this] { exportar(); }); });
    if (!botoes.imprimir.isEmpty())
        ligarBotao(*this, botoes.imprimir, [this] { FormHelper::trap(ErrorBoxes::kRelatorio, [this] { imprimir(); }); });
    if (!botoes.sair.isEmpty()) ligarBotao(*this, botoes.sair, [this] { close(); });
}

void ListForm::carregar() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        if (marcas_) marcas_->fill(rs_);
        else if (lista_) lista_->setRecordset(rs_);
        escreverPaineis();
    });
}

QVariantList ListForm::chaveDaLinha(const odbc::Recordset& rs, int linha) const {
    Q_UNUSED(rs);
    // The default key is the position, not the record: after a requery, row 5 is matched to row 5
    // whatever it now holds. Windows whose rows can move override this.
    return {linha};
}

bool ListForm::reler(bool manterLinha) {
    if (!reler_ || !lista_) return false;
    ui::Hourglass ampulheta;
    if (marcas_) {
        // A tick list starts again from its new rows, every row unticked.
        rs_ = reler_();
        marcas_->invalidate();
        marcas_->fill(rs_);
        depoisDeReler();
        return true;
    }
    lista_->requery(
        rs_, reler_, [this](const odbc::Recordset& rs, int linha) { return chaveDaLinha(rs, linha); }, manterLinha,
        [this] { depoisDeReler(); });
    return true;
}

int ListForm::linhas() const { return rs_.isOpen() ? rs_.recordCount() : 0; }

}  // namespace inquiry
