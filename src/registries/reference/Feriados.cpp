/*
 * Composes the statement texts for the bank holidays and sends none of them. Each function wraps
 * its values as text arguments and leaves the joining to callText; the two writes pass the wide
 * separator, while the read keeps callText's own.
 */
#include "registries/reference/Feriados.h"
#include "data_access/CallText.h"

namespace feriados {

namespace {
using database::Arg;
const database::Separators kQuinzeBrancos{QStringLiteral(" "), QStringLiteral("               , ")};
}  // namespace

QString leitura(const QString& data) { return database::callText(QStringLiteral("CNC_CONS_FERIADO"), {Arg::text(data)}); }

QString inclusao(const QString& data, const QString& descricao, const QString& usuario) {
    return database::callText(QStringLiteral("SP_CNC_FERIADO_BANCARIO_INC"),
                              {Arg::text(data), Arg::text(descricao), Arg::text(usuario)}, kQuinzeBrancos);
}

// The stamp goes last, after the user; the include has none to send.
QString alteracao(const QString& data, const QString& descricao, const QString& usuario, const QString& carimbo) {
    return database::callText(QStringLiteral("SP_CNC_FERIADO_BANCARIO_ALT"),
                              {Arg::text(data), Arg::text(descricao), Arg::text(usuario), Arg::text(carimbo)},
                              kQuinzeBrancos);
}

}  // namespace feriados
