#pragma once
// "Listagem - Conciliação em Massa de Transações": the transactions of a result (or of one
// batch) in the tick-selection grid. The user ticks rows and reconciles them in one run: the
// manual-reconciliation dialog in mode "S" collects the choices once, and this form applies
// them to every ticked row and chosen dimension through the engine, one id per dimension for
// the whole run, then the statuses. It also opens a row's detail and, for one batch's list,
// the batch filter.
//
//   conciliacao::mostrarListaMassa(rs, total, {.parcela = false, .lote = std::nullopt}, this);   // any list
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/ListaMassa.h"

#include <QDateTime>
#include <QWidget>

#include "forms/TickListForm.h"

class QPushButton;

namespace conciliacao {

// What the run reads of a row: its own fields, never the texts the grid shows.
struct LinhaMassa {
    QString nsu;          // conc_nsu_admin as a number (leading zeros fall away)
    QString codAdmin;     // Adm_Codigo_Admin
    QDateTime data;       // Conc_Data_Transacao
    QString tipoPlano;    // CSint_Tipo_Plano
    qint32 parcela = 0;   // Numero_Parcelas "n/N": n; 0 for a whole transaction
    qint32 parcelas = 0;  // Numero_Parcelas "n/N": N, or the count alone; Null gives 0
    static LinhaMassa daLinha(const odbc::Recordset& rs, int linha);
};

}  // namespace conciliacao

class frmConcilMassa : public TickListForm {
    Q_OBJECT
public:
    static constexpr const char* kLegendaLote = "Listagem - Conciliação em Massa de Transações Relacionadas ao Lote";

    // The one way in, for any list (registered as conciliacao::ListaMassa): shows the rows of
    // 'resultado' and their total modally. pedido.parcela: the rows are instalments (the dialog
    // then offers MF and MB only); pedido.lote: they are one batch's, under the batch key
    // it carries, with the batch caption and "&Filtros". A re-sort here sorts
    // 'resultado' itself. Whether the list wrote anything goes to pedido.gravou.
    static void mostrar(const odbc::Recordset& resultado, const Amount& total, const conciliacao::PedidoMassa& pedido,
                        QWidget* parent);
    // The grid's 24 columns, value field and sort fields.
    static TickGrid::Definition definicaoGrade();

    frmConcilMassa(const odbc::Recordset& resultado, const Amount& total, const conciliacao::PedidoMassa& pedido,
                   QWidget* parent = nullptr);
    ~frmConcilMassa() override;

    odbc::Recordset resultado() const override { return rs_; }
    // The rows are one batch's: "&Filtros" applies and the dialog keeps the batch data fixed.
    bool lote() const { return pedido_.lote.has_value(); }
    const conciliacao::PedidoMassa& pedido() const { return pedido_; }

private:
    void carregar() override;
    void ativar() override;
    void ativacaoFalhou() override;
    void selecionar() override;
    void conciliar() override;
    void escreverPaineis();
    void filtros();

    odbc::Recordset rs_;
    Amount total_;
    conciliacao::PedidoMassa pedido_;
    QPushButton* cmdFiltros;
};
