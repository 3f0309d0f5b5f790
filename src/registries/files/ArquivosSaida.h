#pragma once
// The output files' call texts: the insert, change and delete batches, each run in one
// transaction, with the document-type lines of every administrator.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace arqsaida {

// A text that may be a stored null: an empty box over a column read as null sends Null back, so
// that a save the user did not touch leaves the column as it was.
using Valor = std::optional<QString>;

// An output-file record as Salvar sends it: the values as the boxes hold them.
struct Registro {
    QString nome;          // the export name box (insert) or the name as read (change)
    Valor executavel;      // the executable name
    Valor arquivo;         // the file name as read (the insert sends it empty)
    Valor pasta;           // the output folder
    QString sequencial;    // the last sequence box (the insert sends 0)
    QString usuario;
    QString carimbo;       // Data_Hora_Altr as read (change only)
    bool local = false;    // the workstation runs the exporter
    Valor programa;        // the executable path (sent only when local, or as read below)
    QString descricao;
    QString numero;        // the exporter number box
    // Change only, what the user left as Localizar showed it goes back as stored: the number box
    // showing the stored number (0 included, which a typed 0 would send as none) and, for an
    // exporter read as not run locally and left so, its stored program path.
    bool numeroComoLido = false;
    bool programaComoLido = false;
};

// What "Admin" alone sets, as the base holds it: the program the workstation runs (it receives
// the user's password), the exporter number (the bit of the export flags by which every
// administrator's rows are read as exported), the executable name a schedule finds the export
// by, the folder its files go to and their sequence.
struct DoAdmin {
    bool local = false;
    Valor programa;     // none: Null
    Valor numero;       // none: Null
    Valor executavel;   // none: Null
    Valor pasta;        // none: Null
    QString sequencial = QStringLiteral("0");
};
// 'r' with what "Admin" alone sets written as 'guardado' holds (a new record's: none of it).
void manterDoAdmin(Registro& r, const DoAdmin& guardado);

// One administrator's row of the grid: its code and its event cells from event 1 on.
struct LinhaTipos {
    QString codigo;
    QStringList eventos;
    // The row shows the list Localizar read, unchanged: that stored text goes back as it was
    // (its blanks, an empty or null one included) instead of the list the cells would make.
    bool comoLida = false;
    Valor lida;
};

// The stored list of one row: every event up to the last filled one, a blank one kept in its
// place as an empty item ("A;;C"); empty when no event is filled (the row gets no line).
QString listaDeTipos(const QStringList& eventos);
// The items of a stored list, an empty one kept in its place; none for an empty text.
QStringList itensDeTipos(const QString& lista);

// The numeric value of a box as the save reads it (a number typed in any form).
bool numerico(const QString& texto);

// The exporter number is the bit of the export flags an exporter raises: a whole number from 0
// (none) to kMaiorNumero. The number of a box that holds one (blanks around it allowed), else none.
constexpr int kMaiorNumero = 30;
std::optional<int> numeroDoExportador(const QString& texto);

QStringList insercao(const Registro& r, const QList<LinhaTipos>& linhas);
// 'nomeNaCaixa' is the export name box as it stands: the document types are removed by it
// trimmed and written again by it untrimmed.
QStringList alteracao(const Registro& r, const QString& nomeNaCaixa, const QList<LinhaTipos>& linhas);
// The same by a user other than "Admin": the record, then only the lists of his administrators
// that 'linhas' names (each changed), removed by 'remocao' (a DELETE of those rows alone, empty
// when none is stored) and written again; every other administrator's list stays untouched.
QStringList alteracaoDoUsuario(const Registro& r, const QString& nomeNaCaixa, const QList<LinhaTipos>& linhas,
                               const QString& remocao);
QStringList exclusao(const QString& nomeNaCaixa, const QString& nomeLido, const QString& carimbo);

}  // namespace arqsaida
