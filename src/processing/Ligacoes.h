#pragma once
// What the processing windows open from elsewhere: the program's root hands it over.
#include "platform/core/Amount.h"
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include <QStringList>
#include <functional>

class QWidget;

namespace processing {

struct LogDescartes;

struct Ligacoes {
    // The shared transaction list in its cancellation view (gbListaCancelamentos), showing a
    // processed file's cancellations: the reconciliation's. Without it "&Transações" waits.
    std::function<void(const odbc::Recordset& rs, const Amount& total, QWidget* pai)> listaCancelamentos;
    // The discard-log list (frmLogDescartes), shown modally with the five sets, and its filter
    // (frmFiltroLog): processing's own, apart so that the processed-file windows do not include
    // them. Without them the buttons that open them wait disabled.
    std::function<void(const LogDescartes& log, QWidget* pai)> listaLogDescartes;
    std::function<void(QWidget* pai)> filtroLogDescartes;

    QStringList faltando() const {
        QStringList f;
        if (!listaCancelamentos) f << QStringLiteral("processing::listaCancelamentos");
        if (!listaLogDescartes) f << QStringLiteral("processing::listaLogDescartes");
        if (!filtroLogDescartes) f << QStringLiteral("processing::filtroLogDescartes");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace processing
