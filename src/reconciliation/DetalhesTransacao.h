#pragma once
// What the transaction detail and the instalment detail show alike: their grids of exports and
// proposals, the reconciliation statuses and the names of the input files.
#include "platform/odbc/Recordset.h"
#include "platform/odbc/RecordsetModel.h"
#include <QHash>
#include <QString>

class QLineEdit;

namespace conciliacao {

// The proposals' grid columns (the grids themselves: forms/GridColumns.h).
QList<odbc::ModelColumn> colunasPropostas();
// The columns every list of transactions shows after its values: the instalment count, the
// statuses (store, administrator, the four dimensions, the three divergences), the three
// origins and the future event.
QList<odbc::ModelColumn> colunasStatusTransacao();

// The reconciliation statuses by code, codes as stored (two blanks: not reconciled).
QHash<QString, QString> tabelaStatus();
// A status as shown: its description, or the code itself when the table has none.
inline QString descricaoStatus(const QHash<QString, QString>& tabela, const QString& codigo) {
    return tabela.value(codigo, codigo);
}
// The name of a processed input file by its id; empty when it is not found.
QString nomeArquivoProcessado(qint64 id);

// A field as text (Null empty, dates in the short form); a date field as dd/MM/yyyy.
QString textoCampo(const odbc::Recordset& rs, const char* campo);
QString diaCampo(const odbc::Recordset& rs, const char* campo);

// Writes a read-only box; a text wider than the box shows whole in its tip.
void escrever(QLineEdit& caixa, const QString& texto);

// The user's right to the manual reconciliation (option 4310 from a detail, 4320 over a
// list); false after the refusal.
bool acessoConciliacaoManual(qint32 opcao = 4310);

}  // namespace conciliacao
