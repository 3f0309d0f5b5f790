#pragma once
// The bank export file of the proposals' items: its format is this unit's contract.
//
// One byte per character in Windows-1252, every line ended by CR LF; no title, no blank line,
// no totals. The rows are taken in their order; a header line opens the file and each group of
// rows whose proposal number (compared as a number) differs from the group's first row:
//     "<bank>/<agency>/<account>/<administrator's name>/<store's name>"
// then each row gives an item line:
//     "<due date>";"<gross value>"
// Nothing is trimmed or escaped (a slash or a double quote inside a field is written as it
// is). A due date is DD/MM/YYYY, followed by a blank and HH:MM:SS only when it carries a time
// of day; a value has the decimal comma, no grouping and no trailing zeros (1234.50 is
// "1234,5", 800.00 "800"); a Null is nothing.
#include "platform/odbc/Recordset.h"
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace propostas {

// What the user typed in the bank export dialog, exactly as typed.
struct DadosBanco {
    QString banco;
    QString agencia;
    QString conta;
};

// A value as its plain text on the workstation (the rules above), for files and boxes alike.
QString textoDoValor(const QVariant& v);

// The file's bytes from rows holding Nsu_Proposta, Adm_Nome_Administradora, LOJ_NOME_LOJA,
// DATA_VENCTO and VALOR_ANT (any letter case).
QByteArray arquivoBanco(const odbc::Recordset& rs, const DadosBanco& dados);
// Writes them at 'path' as the list files are written: beside the target, replacing it only
// when complete; AppError 70, 75 or 76 when it cannot.
void escreverArquivoBanco(const QString& path, const odbc::Recordset& rs, const DadosBanco& dados);

}  // namespace propostas
