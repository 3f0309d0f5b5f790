#pragma once
// The load files of bank holidays and CDI rates: decoded from Windows-1252 (the code page of the
// workstations that write them), lines ending in CR LF (a last line without one counts too),
// values separated by ";", nothing quoted or trimmed. Every value of every line is checked before
// anything reaches the database, and the values are handed on as they were checked (a term in
// plain digits, rates with "." as decimal separator), never as read. The file is read as it goes,
// a block of fixed size at a time: the check reads it through, noting a digest of each block, and
// the load reads it again, handing a line on only once every block it stands in is the block the
// check read; the memory a load takes grows only by a digest per block.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFile;
class QIODevice;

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
// A whole file held in memory, checked and read into its entries (none when refused).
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

// The longest line a load file may hold, in bytes.
constexpr qsizetype kLinhaMaxima = 1 << 16;

// The check of a whole file as it goes: how many entries it holds, or the refusal of its first
// finding (kCancelada when the check was stopped).
struct Verificacao {
    int entradas = 0;
    QString recusa;
    // What the check read: the digest and the size of each block of the file, in order.
    QList<QByteArray> blocos;
};
// How a file differs, when it is loaded, from what its check read ("ficou mais curto"...).
extern const QString kMaisCurto, kMaisLongo, kAlterado;
Verificacao verificarCdi(QIODevice& arquivo, const Acompanhamento& acompanhar = {});
Verificacao verificarFeriados(QIODevice& arquivo, const Acompanhamento& acompanhar = {});

// The checked file read again from its start, each entry handed on as checked; 'entrada' answers
// false to stop there. A block that is not the one the check read (the file changed since) stops
// the walk before any line of it is handed on, and is answered with how the file differs
// (kMaisCurto, kMaisLongo or kAlterado); empty when the walk went through or was stopped.
QString percorrerCdi(QIODevice& arquivo, const Verificacao& verificado,
                     const std::function<bool(const TaxaCdi&)>& entrada);
QString percorrerFeriados(QIODevice& arquivo, const Verificacao& verificado,
                          const std::function<bool(const Feriado&)>& entrada);

// The file open for reading; an error (AppError) when it cannot be opened.
std::unique_ptr<QFile> abrir(const QString& caminho);

}  // namespace carga
