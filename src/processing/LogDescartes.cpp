/*
 * Reads the discards of one processed file from five sources, each with its own procedure and
 * result set. The table kFontesDescarte drives it: lerLogDescartes builds a call for each entry
 * and stores the answer in the set that conjunto picks for the type. After that tem, vazio and
 * mostra work on those sets without going back to the database.
 */
#include "processing/LogDescartes.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"

namespace processing {

const FonteDescarte kFontesDescarte[5] = {
    {TipoDescarte::Transacao, "CNC_CONS_DESC_CONCIL", 9, "DConc_Sequencial"},
    {TipoDescarte::Previsao, "CNC_CONS_DESC_PREC", 8, "DPRec_Sequencial"},
    {TipoDescarte::Ajuste, "CNC_CONS_DESC_AJUSTES", 11, "DAj_Sequencial"},
    {TipoDescarte::Recebimento, "CNC_CONS_DESC_REC", 7, "DRec_Sequencial"},
    {TipoDescarte::ErroGenerico, "CNC_CONS_ERROS_GENERIC", 12, "EGen_Sequencial"},
};

const FonteDescarte& fonte(TipoDescarte tipo) {
    for (const FonteDescarte& f : kFontesDescarte)
        if (f.tipo == tipo) return f;
    // A type without an entry falls back to the first source, Transacao, instead of failing.
    return kFontesDescarte[0];
}

namespace {

QList<database::Arg> argumentosChave(const inquiry::ChaveArqProc& chave) {
    using database::Arg;
    return {Arg::text(chave.origem), Arg::number(chave.loja), Arg::dateTime(chave.dataMov), Arg::number(chave.seqArquivo),
            Arg::number(chave.seqProc)};
}

// A brancos of 3 gives three blanks, a comma and one more blank.
database::Separators separadores(int brancos) { return {QStringLiteral(" "), QString(brancos, u' ') + QStringLiteral(", ")}; }

}  // namespace

QString chamadaProcessamento(const QString& procedimento, int brancos, const inquiry::ChaveArqProc& chave) {
    return database::callText(procedimento, argumentosChave(chave), separadores(brancos));
}

QString chamadaDescarte(TipoDescarte tipo, const inquiry::ChaveArqProc& chave, std::optional<qint32> sequencial) {
    const FonteDescarte& f = fonte(tipo);
    QList<database::Arg> args = argumentosChave(chave);
    // The sixth argument is sent even when no number is given, as NULL, so the call keeps its six
    // positions.
    args.append(sequencial ? database::Arg::number(*sequencial) : database::Arg::null());
    return database::callText(QString::fromLatin1(f.procedimento), args, separadores(f.brancos));
}

const odbc::Recordset& LogDescartes::conjunto(TipoDescarte tipo) const {
    // The overload called only picks a member and changes nothing, so the cast saves a second copy
    // of the switch.
    return const_cast<LogDescartes*>(this)->conjunto(tipo);
}

odbc::Recordset& LogDescartes::conjunto(TipoDescarte tipo) {
    switch (tipo) {
    case TipoDescarte::Transacao: return descConcil;
    case TipoDescarte::Previsao: return descPRec;
    case TipoDescarte::Ajuste: return descAjustes;
    case TipoDescarte::Recebimento: return descRec;
    // Leaves the switch for the return below, which also gives any other value a set.
    case TipoDescarte::ErroGenerico: break;
    }
    return erros;
}

bool LogDescartes::tem(TipoDescarte tipo) const {
    const odbc::Recordset& rs = conjunto(tipo);
    return rs.isOpen() && rs.recordCount() > 0;
}

bool LogDescartes::vazio() const {
    for (const FonteDescarte& f : kFontesDescarte)
        if (tem(f.tipo)) return false;
    return true;
}

namespace {
// The enum value is the index into escolhidas_, so new types must stay within that array.
int posicao(TipoDescarte tipo) { return int(tipo); }
}  // namespace

bool LogDescartes::mostra(TipoDescarte tipo) const {
    // Once sources are chosen by hand, a chosen one shows even with no rows, and one with rows
    // stays hidden unless chosen.
    return sentido == Sentido::FonteEscolhida ? escolhidas_[posicao(tipo)] : tem(tipo);
}

void LogDescartes::escolher(TipoDescarte tipo, bool escolhida) {
    sentido = Sentido::FonteEscolhida;
    escolhidas_[posicao(tipo)] = escolhida;
}

void LogDescartes::liberar() {
    for (const FonteDescarte& f : kFontesDescarte) conjunto(f.tipo) = odbc::Recordset();
    for (bool& e : escolhidas_) e = false;
}

LogDescartes lerLogDescartes(const inquiry::ChaveArqProc& chave) {
    LogDescartes log;
    // Every discard of the file, under the file's store.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    for (const FonteDescarte& f : kFontesDescarte) {
        log.conjunto(f.tipo) = database::onData(database::Envio::daLoja(regra, chave.loja, chamadaDescarte(f.tipo, chave, std::nullopt)));
    }
    return log;
}

}  // namespace processing
