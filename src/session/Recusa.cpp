#include "session/Recusa.h"

#include "data_access/xdaSQL.h"
#include "platform/core/ErrorNumbers.h"

namespace recusa {

Interna::Interna(const QString& fonte, QString d)
    : AppError(errnum::kTypeMismatch, fonte, frase()), detalhe(std::move(d)) {}

NaoSeu::NaoSeu(const QString& fonte, QString d)
    : AppError(errnum::kTypeMismatch, fonte,
               QStringLiteral("Os dados pedidos são de uma Administradora ou Loja que não é sua. Nada foi lido.")),
      detalhe(std::move(d)) {}

QString frase() {
    return QStringLiteral("O sistema não enviou este pedido ao banco de dados: não pôde conferir que ele alcança apenas "
                          "os dados que você pode ver e alterar. Nada foi lido nem gravado por este pedido. Tente de novo "
                          "e, se a mensagem voltar, informe o suporte técnico (o detalhe ficou no arquivo de erros "
                          "duRid.err).");
}

void interna(const QString& fonte, const QString& detalhe, const QString& texto) {
    // The refusal stands whether or not its line could be written (a full disk, a folder the
    // user cannot write): the user's box says the same either way.
    try {
        xdaSQL::sbGravarLogErro(QStringLiteral("duRid.err"), fonte, texto, AppError(errnum::kTypeMismatch, fonte, detalhe),
                                true);
    } catch (...) {
    }
    throw Interna(fonte, detalhe);
}

}  // namespace recusa
