#pragma once
// The four reports of the reconciliation inquiry: the choice's template, the SQL text over
// VW_Concil_Sintetica_DET composed from the window's filters (a subset of the search's, with
// the view's own column names), the formula texts and their hand-over to the report engine.
#include "reconciliation/BuscaConciliacao.h"
#include "session/Envio.h"
#include <optional>
#include <QMap>
#include <QString>
#include <QStringList>

namespace conciliacao {

// The list texts of the report choice, in index order.
QStringList relatoriosConciliacao();

struct RelatorioConcil {
    int indice = 0;
    bool analitico = true;
    QString modelo;                  // the template's base name
    QStringList condicoes;           // each beginning with a blank
    QString sql;
    // The same as the print sends it, under the user's rule whose conditions it holds.
    std::optional<database::Envio> consulta;
    QMap<int, QString> formulas;     // by slot
};

// What the combos show, for the formulas.
struct TextosRelatorio {
    QString admin, loja, status;
};

// Composes the report of choice 'indice'. A refused value range gives its Recusa (nothing composed).
Recusa montarRelatorioConcil(const FiltrosConcil& f, const TextosRelatorio& textos, int indice, const QString& conn,
                             RelatorioConcil& r);
// Hands the report to an engine of the factory and runs it into the preview.
void imprimirRelatorioConcil(const RelatorioConcil& r, const QString& conn);
// A report given as a statement and formulas: the template 'modelo' of the database kind, the
// window title (none when empty), the formulas by slot, maximised, with the report connect text.
void imprimirSql(const QString& modelo, const QString& titulo, const QMap<int, QString>& formulas,
                 const database::Envio& consulta, const QString& conn);

}  // namespace conciliacao
