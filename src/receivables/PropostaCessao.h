#pragma once
// The recording of a proposal of assignment of receivables, in one transaction on the shared
// connection: the header (a new one, or the change of the pending proposal being edited with
// its items deleted), one item per selected simulation row in the rows' current order, and the
// link of every provision behind those rows. A provision another proposal holds (its link
// affects no record) rolls the whole proposal back.
#include "platform/odbc/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace cessao {

struct DadosProposta {
    QString nsuProposta;          // the pending proposal being edited; empty for a new one
    odbc::Recordset cabecalho;    // that proposal's header as read (stamp, status, institution)
    QDate referencia;
    // The numbers as the statements take them ("1234.5678"): see numeroExibido, numeroDigitado.
    QString taxaMensal;
    QString taxaCdi;
    QString valorBruto;
    QString custo;
    QString prazoMedio;
    QString taxaMedia;
    QString usuario;
    odbc::Recordset simulacao;    // the rows; those whose Selecionado is true are recorded
    QStringList provisoes;        // "id-PROV_SEQUENCIAL" of every provision, in the order of the load
};

struct ResultadoGravacao {
    bool conflito = false;        // a provision was taken by another proposal: nothing recorded
    QString nsuProposta;          // the proposal recorded
};

// Runs the save; an error rolls everything back and reaches the caller.
ResultadoGravacao gravarProposta(const DadosProposta& d);

// A number as a box shows it ("1.234,5678") as a statement takes it ("1234.5678").
QString numeroExibido(const QString& texto);
// An amount as a box shows it ("1.300,5") as a statement takes it ("1300.5000"); error 13 for a
// text that is no amount.
QString dinheiroExibido(const QString& texto);
// A typed rate as the simulation reads it ("1,5" or "1.5"), written "1.5".
QString numeroDigitado(const QString& texto);
// A computed rate as the workstation writes it, 15 significant digits, with a point (amounts go
// as Amount writes them).
QString numeroCalculado(double valor);

}  // namespace cessao
