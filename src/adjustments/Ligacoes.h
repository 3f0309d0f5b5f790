#pragma once
// What the adjustment windows open from the reconciliation, which is built over them: the
// program's root hands it over.
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include <QStringList>
#include <functional>

class QWidget;

namespace inquiry {
struct ChaveAjuste;
}

namespace adjustments {

struct Ligacoes {
    // The reconciliation dialogs of a whole adjustment list: the manual one (mode "C" over the
    // list's rows) and the mass selection over them. Without both "&Conciliar" stays disabled.
    std::function<void(QWidget& pai, const odbc::Recordset& rs)> conciliacaoManual, conciliacaoMassa;
    // The manual-reconciliation dialog of one adjustment (mode "U"), shown over the detail with
    // the detail's key; true when it ran (the detail then reads the adjustment again). Without
    // it the detail's "&Conciliar" stays disabled.
    std::function<bool(const inquiry::ChaveAjuste& chave, QWidget* pai)> dialogoManual;

    QStringList faltando() const {
        QStringList f;
        if (!conciliacaoManual) f << QStringLiteral("adjustments::conciliacaoManual");
        if (!conciliacaoMassa) f << QStringLiteral("adjustments::conciliacaoMassa");
        if (!dialogoManual) f << QStringLiteral("adjustments::dialogoManual");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace adjustments
