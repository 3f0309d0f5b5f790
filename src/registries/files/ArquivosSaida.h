#pragma once
// The output files' call texts: the insert, change and delete batches, each run in one
// transaction, with the document-type lines of every administrator.
#include <QList>
#include <QString>
#include <QStringList>

namespace arqsaida {

// An output-file record as Salvar sends it: the values as the boxes hold them.
struct Registro {
    QString nome;          // the export name box (insert) or the name as read (change)
    QString executavel;    // the executable name
    QString arquivo;       // the file name as read (the insert sends it empty)
    QString pasta;         // the output folder
    QString sequencial;    // the last sequence box (the insert sends 0)
    QString usuario;
    QString carimbo;       // Data_Hora_Altr as read (change only)
    bool local = false;    // the workstation runs the exporter
    QString programa;      // the executable path (sent only when local)
    QString descricao;
    QString numero;        // the exporter number box
};

// One administrator's row of the grid: its code and its event cells from event 1 on.
struct LinhaTipos {
    QString codigo;
    QStringList eventos;
};

// The stored list of one row: every event up to the last filled one, a blank one kept in its
// place as an empty item ("A;;C"); empty when no event is filled (the row gets no line).
QString listaDeTipos(const QStringList& eventos);
// The items of a stored list, an empty one kept in its place; none for an empty text.
QStringList itensDeTipos(const QString& lista);

// The numeric value of a box as the save reads it (a number typed in any form).
bool numerico(const QString& texto);

QStringList insercao(const Registro& r, const QList<LinhaTipos>& linhas);
// 'nomeNaCaixa' is the export name box as it stands: the document types are removed by it
// trimmed and written again by it untrimmed.
QStringList alteracao(const Registro& r, const QString& nomeNaCaixa, const QList<LinhaTipos>& linhas);
QStringList exclusao(const QString& nomeNaCaixa, const QString& nomeLido, const QString& carimbo);

}  // namespace arqsaida
