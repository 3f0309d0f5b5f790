#pragma once
// The statistics of manual reconciliations by justification: the table count, the count under
// the filters and the groups, over VW_CONCIL_AGRUPADA with the user's visibility; and the
// report REL_CR_JUSTIFICATIVAS with conditions of its own.
#include "forms/InquiryStatement.h"
#include "session/Envio.h"
#include <QDate>
#include <QMap>
#include <QString>

class QComboBox;

namespace conciliacao {

struct FiltrosEstatistica {
    QString usuario, justificativa, status;   // codes as the lists give them; empty: none
    bool periodo = false;
    QDate de, ate;
};

// The search's filter (administrator, store and the rest); false when a shared filter refused.
bool filtroEstatistica(const FiltrosEstatistica& f, const QComboBox& dcAdmin, const QComboBox& dcLoja,
                       const QString& conn, inquiry::InquiryStatement& filtro);
// The three statements of a search: every row the filter's user may see, and the filter's clauses.
database::Envio contagemTabela(const inquiry::InquiryStatement& filtro);
inquiry::InquiryStatement contagemConsulta(const inquiry::InquiryStatement& filtro);
inquiry::InquiryStatement estatistica(const inquiry::InquiryStatement& filtro, qint64 total, qint64 consulta);
// Whether the inquiry count needs a statement (some filter, the user's rule among them).
bool contaConsulta(const inquiry::InquiryStatement& filtro, const QString& conn);

struct RelatorioJustificativas {
    QString condicao;            // " " when none
    QString sqlContagem;         // the report count; empty: it equals the table count
    QString sqlTotal;            // the table count: every row the user may see
    // The same two counts as they are sent, the rule writing their conditions (no report count:
    // none).
    std::optional<database::Envio> contagem, total;
    QString sql;
    std::optional<database::Envio> consulta;   // the same as the print sends it, under the rule
    QMap<int, QString> formulas;
};
// What the lists show, for the formulas.
struct TextosEstatistica {
    QString admin, usuario, loja, just, conc;
};
// The report's condition and SQL text (the counts are read afterwards with formulas()).
RelatorioJustificativas montarJustificativas(const FiltrosEstatistica& f, const QString& admin, const QString& loja,
                                             const QString& conn);
void formulasJustificativas(RelatorioJustificativas& r, const FiltrosEstatistica& f, const TextosEstatistica& t,
                            qint64 total, qint64 consulta);
void imprimirJustificativas(const RelatorioJustificativas& r, const QString& conn);

}  // namespace conciliacao
