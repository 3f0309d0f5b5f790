#pragma once
// What the reconciliation windows open from elsewhere: the program's root hands it over. The
// dialogs and lists of the reconciliation itself are here too, so that the lists and details
// that open them need not include them (they include those lists in turn).
#include "platform/core/Amount.h"
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include <QStringList>
#include <functional>

class QWidget;
class frmConcilConsGrid;

namespace conciliacao {

struct Ajuste;
struct ItemConcilManual;
struct PedidoManual;
struct PedidoMassa;
struct Previsao;

struct Ligacoes {
    // The manual-reconciliation dialog (frmConcilManual), shown modally over 'parent'; true when
    // it confirmed a reconciliation in mode "U" or its choices in "S"/"T" (see DialogoManual.h).
    std::function<bool(const PedidoManual& pedido, QWidget* parent)> dialogoManual;
    // The mass list (frmConcilMassa) with the opener's rows and their total.
    std::function<void(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent)>
        listaMassa;
    // The transaction list's "Corres&pondências" (frmConcilMassa2).
    std::function<void(frmConcilConsGrid& lista, const odbc::Recordset& rs)> correspondencias;
    // The detail of a manually reconciled adjustment, receipt or forecast: the subsystem's own.
    std::function<void(const ItemConcilManual& item, QWidget* parent)> detalheAjuste, detalheRecebimento,
        detalhePrevisao;
    // What Selecionar of the adjustment mass list and of a receipt's ROs opens with the row:
    // the adjustment detail, the forecast detail.
    std::function<void(const Ajuste& ajuste, QWidget& pai)> detalheAjusteDaMassa;
    std::function<void(const Previsao& previsao, QWidget& pai)> detalhePrevisaoDaMassa;

    QStringList faltando() const {
        QStringList f;
        if (!dialogoManual) f << QStringLiteral("conciliacao::dialogoManual");
        if (!listaMassa) f << QStringLiteral("conciliacao::listaMassa");
        if (!correspondencias) f << QStringLiteral("conciliacao::correspondencias");
        if (!detalheAjuste) f << QStringLiteral("conciliacao::detalheAjuste");
        if (!detalheRecebimento) f << QStringLiteral("conciliacao::detalheRecebimento");
        if (!detalhePrevisao) f << QStringLiteral("conciliacao::detalhePrevisao");
        if (!detalheAjusteDaMassa) f << QStringLiteral("conciliacao::detalheAjusteDaMassa");
        if (!detalhePrevisaoDaMassa) f << QStringLiteral("conciliacao::detalhePrevisaoDaMassa");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace conciliacao
