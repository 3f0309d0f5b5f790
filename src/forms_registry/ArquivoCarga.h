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
#include <functional>

namespace carga {

// Told now and then while a file is checked: the line reached and the file's last line. It
// answers false to stop the check (the load was cancelled), and the reading then has a refusal
// of kCancelada and nothing to load.
using Acompanhamento = std::function<bool(int linha, int ultima)>;
extern const QString kCancelada;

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

// The refusal of the first character of the text that the database would not store as it stands
// (NUL and every control character but the tab), with its line in the file; empty when none.
QString caractereRecusado(const QString& texto);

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
LeituraCdi lerCdi(const QByteArray& arquivo, const Acompanhamento& acompanhar = {});

struct Feriado {
    int numero = 0;
    QDate data;
    QString descricao;
};
struct LeituraFeriados {
    QList<Feriado> feriados;
    QString recusa;
};
LeituraFeriados lerFeriados(const QByteArray& arquivo, const Acompanhamento& acompanhar = {});

// The whole file; an error (AppError) when it cannot be opened or read.
QByteArray conteudo(const QString& caminho);

}  // namespace carga
