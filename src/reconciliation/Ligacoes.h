#pragma once
// What the reconciliation windows ask of the layers above them: the details of an adjustment, a
// receipt and a forecast, which the adjustments and the receivables (built over this library)
// show. The program's root hands them over. (The reconciliation's own dialogs and lists, as
// its windows and those above open them, are in Janelas.h.)
#include "platform/core/Ligacao.h"
#include <QStringList>
#include <functional>

class QWidget;

namespace conciliacao {

struct Ajuste;
struct ItemConcilManual;
struct Previsao;

struct Ligacoes {
    // The detail of a manually reconciled adjustment, receipt or forecast.
    std::function<void(const ItemConcilManual& item, QWidget* parent)> detalheAjuste, detalheRecebimento,
        detalhePrevisao;
    // What Selecionar of the adjustment mass list and of a receipt's ROs opens with the row:
    // the adjustment detail, the forecast detail.
    std::function<void(const Ajuste& ajuste, QWidget& pai)> detalheAjusteDaMassa;
    std::function<void(const Previsao& previsao, QWidget& pai)> detalhePrevisaoDaMassa;

    QStringList faltando() const {
        QStringList f;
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
