#pragma once
// The correspondence search: among the rows of a reconciliation inquiry's result, the
// transactions that only the administrator reported, each paired with one that the
// administrator did not report (the store, the TEF or both did), the two agreeing on the
// matching criteria the user chose, in the chosen order. It reads no database: both sides are
// taken from the result in memory, sorted by the values the comparison uses and merged in one
// pass. The pairs come back as a record set of their own (the correspondence record), whose
// fields depend on the criteria: a chosen criterion's fields on the administrator side only,
// in front, every other value on both sides.
//
//   const QStringList campos = conciliacao::camposOrdem(QStringLiteral("0,1,2,3,4,5"));
//   odbc::Recordset pares = conciliacao::buscarCorrespondencias(consulta, campos);
#include "platform/core/AppError.h"
#include "platform/odbc/Recordset.h"

#include <QString>
#include <QStringList>

namespace conciliacao {

// The eleven matching criteria, by number: the name the criteria dialog shows, the result's
// field that is sorted and compared, and the fields it puts in front of the record.
struct CriterioCorrespondencia {
    const char* nome;
    const char* campoOrdem;
    QStringList frente;
};
constexpr int kNumCriterios = 11;
const CriterioCorrespondencia& criterio(int numero);   // 0 to 10

// "0,1,2,3,4,5": the default choice.
QString ordemPadrao();

// The order text as sort fields, in its order: each piece "0" to "10" becomes its criterion's
// field, any other piece stays as it is (and then is no field of the result). Empty text: none.
QStringList camposOrdem(const QString& ordem);

// One comparison for the sort and the merge: Null first; a date by its calendar day; amounts
// and numbers by value; texts as they are. Negative, 0 or positive.
int compararValores(const QVariant& a, const QVariant& l, bool data);

// The correspondences of 'consulta' on the sort fields, in the order the merge found them.
// A sort field that the result lacks, or any other failure, is reported with the search's
// "Erro: n/description" box; the search then ends with what it found so far.
odbc::Recordset buscarCorrespondencias(const odbc::Recordset& consulta, const QStringList& campos);

// The box of the search and of the grid's fill: "Erro: ", the number, "/", the description;
// no icon, the program's title. The caller then goes on with its next step.
void avisarErroCorrespondencia(const AppError& e);

}  // namespace conciliacao
