#pragma once
// What the processing windows ask of a layer above them: the reconciliation's transaction list.
// The program's root hands it over.
#include "platform/core/Amount.h"
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include <QStringList>
#include <functional>

class QWidget;

namespace processing {

struct Ligacoes {
    // The shared transaction list in its cancellation view (gbListaCancelamentos), showing a
    // processed file's cancellations: the reconciliation's. Without it "&Transações" waits.
    std::function<void(const odbc::Recordset& rs, const Amount& total, QWidget* pai)> listaCancelamentos;

    QStringList faltando() const {
        QStringList f;
        if (!listaCancelamentos) f << QStringLiteral("processing::listaCancelamentos");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace processing
