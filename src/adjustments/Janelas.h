#pragma once
// The reconciliation dialogs the adjustment windows open (the reconciliation sits below them):
// named here, so that a test may put a stand-in in their place, or none (the buttons that open
// them then stay disabled): platform/core/Ligacao.h.
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include <functional>

class QWidget;

namespace inquiry {
struct ChaveAjuste;
}

namespace adjustments {

struct Janelas {
    Janelas();   // the reconciliation's dialogs
    // The reconciliation dialogs of a whole adjustment list: the manual one (mode "C" over the
    // list's rows, frmConcilManualAjustes) and the mass selection over them
    // (frmConcilMassaAjustes). Without both "&Conciliar" stays disabled.
    std::function<void(QWidget& pai, const odbc::Recordset& rs)> conciliacaoManual, conciliacaoMassa;
    // The manual-reconciliation dialog of one adjustment (mode "U"), shown over the detail with
    // the detail's key; true when it ran (the detail then reads the adjustment again). Without
    // it the detail's "&Conciliar" stays disabled.
    std::function<bool(const inquiry::ChaveAjuste& chave, QWidget* pai)> dialogoManual;
};

inline const Janelas& janelas() { return Ligacao<Janelas>::atual(); }

}  // namespace adjustments
