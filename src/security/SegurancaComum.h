#pragma once
// What the security classes share: the blank test, the dates they fill in, the stored change
// stamp as text, the errors of their checks, and the one way a data class runs a call on the
// access-control base (its own connection object, or the caller's) with its error file.
#include "data_access/cConexaoSQL.h"
#include "platform/core/AppError.h"
#include <QString>
#include <QVariant>
#include <functional>

namespace seguranca {

// Empty after the surrounding blanks are removed.
bool vazio(const QString& valor);
// Today as "dd/mm/yyyy".
QString hoje();
// A stored change stamp as the procedures take it back, "dd/mm/yyyy hh:mm:ss"; a Null
// raises error 94 (invalid use of Null) with the given source.
QString textoDataHora(const QVariant& valor, const QString& fonte);
// The caller's stamp when he gave one, else the stored one: a stamp read just before the
// change would always match and let a stale window overwrite someone else's change.
QString stampParaEnviar(const QString& doChamador, const odbc::Recordset& rs, const QString& coluna,
                        const QString& fonte);

// A failed check of a business class.
[[noreturn]] void recusar(qint32 numero, const QString& fonte, const QString& descricao = QString());

// A recordset with a current row (open and not at its end).
bool temLinha(const odbc::Recordset& rs);

// Where a data method writes its failures: the file name, its mode and the text.
struct ArquivoErro {
    QString nome;
    bool append = false;
    QString texto;
};

}  // namespace seguranca

class cdaMenu;
class cdaOpcaoMenu;
class cdaOpcaoMenuPerfil;
class cdaPerfil;
class cdaUsuario;

namespace seguranca {

// The security layer's one send of a bare text (data_access/Chave.h names it): the users,
// profiles, menus and passwords of the access-control base, below the session and its rule.
// Only the data classes named here send through it, each its own calls.
class EnvioDaSeguranca {
    // Runs one call text on the access-control base: on 'externa' when the caller gave his
    // connection object (so that several calls join his transaction), otherwise on a connection
    // object made for this call alone. Then runs 'leitura' (the read-back of a changing method)
    // when given. Any failure writes the error file and is raised again unchanged.
    static odbc::Recordset executarAcesso(cConexaoSQL* externa, const QString& texto, const ArquivoErro& arquivo,
                                          const std::function<odbc::Recordset()>& leitura = nullptr);

    friend class ::cdaMenu;
    friend class ::cdaOpcaoMenu;
    friend class ::cdaOpcaoMenuPerfil;
    friend class ::cdaPerfil;
    friend class ::cdaUsuario;
};

}  // namespace seguranca
