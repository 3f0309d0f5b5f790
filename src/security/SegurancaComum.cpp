#include "security/SegurancaComum.h"
#include "platform/core/Format.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include <memory>

using odbc::Recordset;

namespace seguranca {

bool vazio(const QString& valor) { return valor.trimmed().isEmpty(); }

QString hoje() { return fmt::date(Clock::today()); }

QString textoDataHora(const QVariant& valor, const QString& fonte) {
    if (!valor.isValid() || valor.isNull()) throw AppError(errnum::kInvalidUseOfNull, fonte, QStringLiteral("Invalid use of Null"));
    if (valor.canConvert<QDateTime>() && valor.toDateTime().isValid()) {
        const QDateTime dt = valor.toDateTime();
        return dt.time() == QTime(0, 0) ? fmt::date(dt.date())
                                        : fmt::dateTime(dt);
    }
    return valor.toString();
}

QString stampParaEnviar(const QString& doChamador, const Recordset& rs, const QString& coluna,
                        const QString& fonte) {
    if (!vazio(doChamador)) return doChamador;
    return textoDataHora(rs.value(coluna), fonte);
}

void recusar(qint32 numero, const QString& fonte, const QString& descricao) {
    throw AppError(numero, fonte, descricao);
}

bool temLinha(const Recordset& rs) { return rs.isOpen() && !rs.isEOF() && !rs.isBOF(); }

Recordset EnvioDaSeguranca::executarAcesso(cConexaoSQL* externa, const QString& texto, const ArquivoErro& arquivo,
                                            const std::function<Recordset()>& leitura) {
    std::unique_ptr<cConexaoSQL> propria;
    try {
        cConexaoSQL* con = externa;
        if (!con) {
            propria = std::make_unique<cConexaoSQL>();
            con = propria.get();
        }
        // The security layer's own send, below the session and its rule: the users, profiles and
        // passwords of the access-control base carry no administrator or store, and this layer
        // runs on a connection of its own when the caller gives none.
        Recordset rs = con->ExecutarSpSQL(texto, modDralo::fnStrConexaoAcesso(), database::Chave());
        propria.reset();   // a changing method lets its connection go before the read-back
        return leitura ? leitura() : rs;
    } catch (const AppError& e) {
        modDralo::sbGravarErro(arquivo.nome, arquivo.texto, e, arquivo.append);
        throw;
    }
}

}  // namespace seguranca
