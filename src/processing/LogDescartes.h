#pragma once
// The discard log of one processing of an input file: the five sources (generic processing
// errors and discarded transactions, forecasts, adjustments and receipts), their calls with
// the separators each procedure's text carries. Its windows are reached through
// processing/Ligacoes.h.
#include "platform/odbc/Recordset.h"
#include "processing/ChaveArqProc.h"
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace processing {

enum class TipoDescarte { Transacao, Previsao, Ajuste, Recebimento, ErroGenerico };

struct FonteDescarte {
    TipoDescarte tipo;
    const char* procedimento;
    int brancos;               // blanks before the comma between arguments
    const char* sequencial;    // the record's sequential in the rows
};
// In the order the processed-file detail reads them.
extern const FonteDescarte kFontesDescarte[5];
const FonteDescarte& fonte(TipoDescarte tipo);

// "<procedure> 'origin'<sep>store<sep>'date-time'<sep>file seq<sep>processing seq" and, with
// 'sequencial' given (a record) or not (the word NULL), a sixth argument.
QString chamadaProcessamento(const QString& procedimento, int brancos, const inquiry::ChaveArqProc& chave);
QString chamadaDescarte(TipoDescarte tipo, const inquiry::ChaveArqProc& chave, std::optional<qint32> sequencial);

// The five sets of the discard log and their five flags, as a writer hands them to the list.
// A flag means one of two things, by the writer: the processed-file detail shows the kinds
// whose set has rows; the filter shows the kinds the user chose, found or not.
struct LogDescartes {
    enum class Sentido { TemLinhas, FonteEscolhida };
    odbc::Recordset descConcil, descPRec, descAjustes, descRec, erros;
    Sentido sentido = Sentido::TemLinhas;
    const odbc::Recordset& conjunto(TipoDescarte tipo) const;
    odbc::Recordset& conjunto(TipoDescarte tipo);
    bool tem(TipoDescarte tipo) const;   // the set has rows
    bool vazio() const;                  // no set has rows
    // The flag: a kind the list shows.
    bool mostra(TipoDescarte tipo) const;
    // A source chosen in the filter (the meaning becomes FonteEscolhida).
    void escolher(TipoDescarte tipo, bool escolhida);
    // Every set closed and released, every flag false.
    void liberar();

private:
    bool escolhidas_[5] = {};
};
LogDescartes lerLogDescartes(const inquiry::ChaveArqProc& chave);

}  // namespace processing
