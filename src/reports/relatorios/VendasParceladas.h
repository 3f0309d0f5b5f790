#pragma once
// The instalment sales report (4625): the total the window sums before printing, and the text
// of its query.
#include "session/Restricao.h"
#include <QDate>
#include <QString>

namespace VendasParceladas {

struct FiltrosTotal {
    QString loja = QStringLiteral("-1");         // the chosen store (its hierarchy is summed), or "-1"
    QString admin = QStringLiteral("-1"), produto = QStringLiteral("-1");
    QDate primeiroDia, ultimoDia;
    bool exportacao = false;                     // the export filter is on
    QString statusExportacao = QStringLiteral("0");   // "0": not exported
    QString exportador = QStringLiteral("-1");
    QString mv = QStringLiteral("-1"), mf = QStringLiteral("-1"), mb = QStringLiteral("-1");
    QString tipoPlano = QStringLiteral("-1");    // "00"-formatted code, or "-1"
    qint16 parcelas = 0;
    bool porDataTransacao = true;
};

// The SELECT of fnTotalVendasParceladas for the database of 'conn', built around 'restricao'
// (restricaoTotal: what the rule sees).
visibilidade::Selecao sqlTotal(const QString& conn, const FiltrosTotal& f, const visibilidade::Restricao& restricao);
// The rule's restriction that SELECT holds.
visibilidade::Restricao restricaoTotal(const FiltrosTotal& f, const visibilidade::Regra& v);

}  // namespace VendasParceladas
