#pragma once
// The load files of bank holidays and CDI rates: read whole, decoded from Windows-1252 (the
// code page of the workstations that write them), lines ending in CR LF (a last line without
// one counts too), values separated by ";", nothing quoted or trimmed. Every value of every
// line is checked before anything reaches the database, and the values are handed on as they
// were checked (a term in plain digits, rates with "." as decimal separator), never as read.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace carga {

// The text of a Windows-1252 file.
QString decodificar(const QByteArray& bytes);

// A line of the file with its number in the file (blank lines counted) and its values.
struct Linha {
    int numero = 0;
    QStringList valores;
};
// The file's lines split on ";", blank ones left out; 'semPercentual' removes every "%" first.
// A blank first line stays, with no value, so that its shape is refused.
QList<Linha> linhas(const QString& texto, bool semPercentual);

// One CDI term as checked.
struct TaxaCdi {
    int numero = 0;         // line in the file
    QString prazo;          // plain digits
    QString corridos, uteis;   // "." as decimal separator
};
struct LeituraCdi {
    QList<TaxaCdi> taxas;
    QString recusa;   // the message of the first finding; empty when every line is sound
};
LeituraCdi lerCdi(const QByteArray& arquivo);

struct Feriado {
    int numero = 0;
    QDate data;
    QString descricao;
};
struct LeituraFeriados {
    QList<Feriado> feriados;
    QString recusa;
};
LeituraFeriados lerFeriados(const QByteArray& arquivo);

// The whole file; an error (AppError) when it cannot be opened or read.
QByteArray conteudo(const QString& caminho);

}  // namespace carga
