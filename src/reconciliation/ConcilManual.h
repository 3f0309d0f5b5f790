#pragma once
// The inquiry of what was reconciled by hand: the kinds of item, the search over one view per
// kind, the key of the reconciled item taken from a row of the list, the call of its history,
// the list's layout and the export's own format.
//
//   FiltrosManual f = ...from the window's controls...;
//   inquiry::InquiryStatement q(molduraManual(f.tipo));
//   if (montarBuscaManual(f, dcAdmin, dcLoja, q, conn)) rs = q.executar(conn);
#include "forms/InquiryStatement.h"
#include "forms/ListExport.h"
#include "platform/odbc/RecordsetModel.h"
#include <QDate>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace conciliacao {

enum TipoConcilManual : qint32 { Transacoes = 0, Parcelas = 1, Ajustes = 2, Recebimentos = 3, Previsoes = 4 };

struct FiltrosManual {
    qint32 tipo = Transacoes;
    // Status codes as the lists hold them, blanks included; empty: no choice (or disabled).
    QString mv, mf, mb, ef, lt;
    int tipoDivergencia = -1;   // 0 "Taxa", 1 "Valor", 2 "Vencimento"
    QString justificativa;      // the code as the list gives it
    QString usuario;
    bool periodo = false;
    QDate de, ate;
    bool periodoCMan = false;
    QDate deCMan, ateCMan;
    QString nsuAdmin;
    QString produto;            // only while the product list is enabled
};

// The select part of a kind, its view aliased grid, the user join and the order.
inquiry::Moldura molduraManual(qint32 tipo);
// Adds the clauses of the search in their order; false when the shared administrator or store
// filter refused (it said why).
bool montarBuscaManual(const FiltrosManual& f, const QComboBox& dcAdmin, const QComboBox& dcLoja,
                       inquiry::InquiryStatement& q, const QString& conn);

// The reconciled item of a list row, by kind.
struct ItemConcilManual {
    qint32 tipo = Transacoes;
    QString id;                          // cman_id_conciliacao
    // transactions and instalments
    QString nsu, codAdmin;
    QDateTime dataTransacao;
    QString numParcelas;                 // the instalment count, for the transaction detail
    QString numParcela;                  // the instalment reconciled
    QString loja;                        // every kind's store
    // adjustments
    QString numeroRV, identificador;
    QDate dataAjuste, dataPagto;
    // receipts
    QString dataPag;
    qint32 banco = 0;
    // forecasts
    QString numeroRO, dataRO;

    // From the current row; a Null field gives an empty value.
    static ItemConcilManual daLinha(const odbc::Recordset& rs, qint32 tipo);
    // The history call of the item ("CNC_HIST_CONCIL_MANUAL_...").
    QString chamadaHistorico() const;
};

// The detail of an adjustment, a receipt or a forecast, given by the subsystem that has it
// (Ligacoes); without it the manual-reconciliation detail keeps its button disabled for that kind.
bool temDetalheItem(qint32 tipo);
void abrirDetalheItem(const ItemConcilManual& item, QWidget* parent);

// The list's columns (caption, format, alignment, hidden ones) and their widths in pixels.
QList<odbc::ModelColumn> colunasListaManual();
int larguraColunaManual(const QString& campo);   // 0: as the content asks
// The export's own format: the known fields in the order of the result, numbers and dates
// bare, texts quoted as stored.
ListExport::Options exportacaoManual(const odbc::Recordset& rs);

}  // namespace conciliacao
