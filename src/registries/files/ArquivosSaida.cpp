/*
 * Builds the ordered SQL call texts that insert, change and delete an output-file record together
 * with its document-type rows; nothing here runs them. The insert and both change builders put the
 * record's call first and one line per grid row last, while the delete takes the type rows before
 * the record. The record's values pass through fnAspas, except the sequence, the local flag and
 * the exporter number, which go bare. Where manterDoAdmin is used, it has to run before a builder,
 * since the builders only read the record.
 */
#include "registries/files/ArquivosSaida.h"
#include "platform/core/Amount.h"
#include "platform/core/AppError.h"
#include "platform/core/LeadingNumber.h"
#include "data_access/modDralo.h"

namespace arqsaida {

namespace {
using modDralo::fnAspas;
// A value that may be a stored null.
QString fnAspas(const Valor& v) { return v ? modDralo::fnAspas(*v) : QStringLiteral("Null"); }
const QString kSep = QStringLiteral("           , ");   // eleven blanks, a comma and a blank

// A row marked comoLida gets a line even when its stored list is empty or null; an edited row with
// no filled event gets none, which in a change leaves that administrator without a list.
QStringList linhasDeTipos(const QList<LinhaTipos>& linhas, const QString& nome, const QString& brancos) {
    QStringList out;
    for (const LinhaTipos& l : linhas) {
        const QString lista = l.comoLida ? QString() : listaDeTipos(l.eventos);
        if (!l.comoLida && lista.isEmpty()) continue;
        out << QStringLiteral("SP_ASSOC_TIPO_DOCUMENTO_INC ") + fnAspas(l.codigo) + brancos + QStringLiteral(", ") + fnAspas(nome) +
                   brancos + QStringLiteral(", ") + (l.comoLida ? fnAspas(l.lida) : fnAspas(lista));
    }
    return out;
}

// A local exporter without a program sends an empty text, not Null; a non-local one sends Null
// whatever programa holds, unless it is kept as read.
QString executavel(const Registro& r) {
    if (r.programaComoLido) return fnAspas(r.programa);
    return r.local ? fnAspas(r.programa.value_or(QString())) : QStringLiteral("Null");
}

// The exporter number as typed, a typed 0 as none. It goes bare into the text, so only a whole
// number of the flags' range goes ("1,5" would be two arguments); Salvar refused anything else.
QString numero(const Registro& r) {
    const std::optional<int> n = numeroDoExportador(r.numero);
    if (!n) throw AppError(errnum::kTypeMismatch, QStringLiteral("arqsaida::numero"), QStringLiteral("Type mismatch"));
    // Comes after the range check, so a number kept as read can throw too. A kept "0" goes as 0, a
    // typed one as NULL.
    if (r.numeroComoLido) return r.numero.trimmed();
    return *n == 0 ? QStringLiteral("NULL") : r.numero.trimmed();
}
}  // namespace

void manterDoAdmin(Registro& r, const DoAdmin& guardado) {
    r.local = guardado.local;
    r.programa = guardado.programa;
    // Set even when no program is stored, so that executavel sends the stored value or Null
    // without looking at local.
    r.programaComoLido = true;
    // A null or out-of-range stored number becomes "0" with the flag off, which numero sends as
    // NULL; a stored 0 keeps the flag and goes back as 0.
    const bool numero = guardado.numero && numeroDoExportador(*guardado.numero);
    r.numero = numero ? guardado.numero->trimmed() : QStringLiteral("0");
    r.numeroComoLido = numero;
    r.executavel = guardado.executavel;
    r.pasta = guardado.pasta;
    r.sequencial = guardado.sequencial;
}

QString listaDeTipos(const QStringList& eventos) {
    // Stays -1 when no event is filled, so the second loop adds nothing. For "A", blank, "C",
    // blank it ends at 2, giving "A;;C".
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < eventos.size(); ++i)
        if (!eventos[i].trimmed().isEmpty()) ultimo = i;
    QStringList itens;
    for (qsizetype i = 0; i <= ultimo; ++i) itens << (eventos[i].trimmed().isEmpty() ? QString() : eventos[i]);
    return itens.join(QLatin1Char(';'));
}

QStringList itensDeTipos(const QString& lista) {
    const QString t = lista.trimmed();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char(';'));
}

bool numerico(const QString& texto) { return Amount::parseRegional(texto.trimmed()).has_value(); }

std::optional<int> numeroDoExportador(const QString& texto) { return fmt::smallWhole(texto, kMaiorNumero); }

QStringList insercao(const Registro& r, const QList<LinhaTipos>& linhas) {
    QStringList out;
    out << QStringLiteral("sp_CNC_Arquivos_Saida_inc ") + fnAspas(r.nome) + kSep + fnAspas(r.executavel) + kSep + fnAspas(QString()) +
               kSep + fnAspas(r.pasta) + kSep + QStringLiteral("0") + kSep + fnAspas(r.usuario) + kSep +
               (r.local ? QStringLiteral("1") : QStringLiteral("0")) + kSep + executavel(r) + kSep + fnAspas(r.descricao) +
               kSep + numero(r);
    out << linhasDeTipos(linhas, r.nome, QStringLiteral("                 "));
    return out;
}

namespace {
QString alteracaoDoRegistro(const Registro& r) {
    // A sequence that does not parse goes as 0 instead of stopping the save.
    const std::optional<Amount> seq = Amount::parseRegional(r.sequencial.trimmed());
    return QStringLiteral("sp_CNC_Arquivos_Saida_alt ") + fnAspas(r.nome) + kSep + fnAspas(r.executavel) + kSep + fnAspas(r.arquivo) +
           kSep + fnAspas(r.pasta) + kSep + (seq ? seq->format(AmountStyle::Plain, 0) : QStringLiteral("0")) + kSep +
           fnAspas(r.usuario) + kSep + fnAspas(r.carimbo) + kSep + (r.local ? QStringLiteral("1") : QStringLiteral("0")) +
           kSep + executavel(r) + kSep + fnAspas(r.descricao) + kSep + numero(r);
}
const QString kBrancosDaAlteracao = QStringLiteral("             ");
}  // namespace

// The removal names no administrator, so 'linhas' has to carry the unchanged lists as well, or
// they are lost.
QStringList alteracao(const Registro& r, const QString& nomeNaCaixa, const QList<LinhaTipos>& linhas) {
    QStringList out;
    out << alteracaoDoRegistro(r);
    out << QStringLiteral("CNC_EX_ATDOC_POR_EXPORTACAO ") + fnAspas(nomeNaCaixa.trimmed());
    out << linhasDeTipos(linhas, nomeNaCaixa, kBrancosDaAlteracao);
    return out;
}

QStringList alteracaoDoUsuario(const Registro& r, const QString& nomeNaCaixa, const QList<LinhaTipos>& linhas,
                               const QString& remocao) {
    QStringList out;
    out << alteracaoDoRegistro(r);
    if (!remocao.isEmpty()) out << remocao;
    // A list the user emptied yields no line here, so its deletion rests on 'remocao' alone.
    out << linhasDeTipos(linhas, nomeNaCaixa, kBrancosDaAlteracao);
    return out;
}

QStringList exclusao(const QString& nomeNaCaixa, const QString& nomeLido, const QString& carimbo) {
    return {QStringLiteral("CNC_EX_ATDOC_POR_EXPORTACAO ") + fnAspas(nomeNaCaixa.trimmed()),
            QStringLiteral("SP_CNC_ARQUIVOS_SAIDA_EXC ") + fnAspas(nomeLido) + QStringLiteral(", ") + fnAspas(carimbo)};
}

}  // namespace arqsaida
