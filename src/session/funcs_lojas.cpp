#include "data_access/cConexaoSQL.h"
#include "data_access/Database.h"
#include "data_access/modDralo.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include "data_access/globals.h"
#include "session/Visibilidade.h"

using odbc::Recordset;

namespace funcs {

namespace {

Recordset executar(const QString& texto, bool acesso) {
    return database::run(texto, acesso ? database::Base::Acesso : database::Base::Dados);
}

QString aspas(const QString& usuario) { return modDralo::fnAspas(usuario); }

// The hierarchies of the top stores a statement returned, joined by ",".
QString listaDeLojas(Recordset rs) {
    QString lista;
    if (!rs.isOpen() || rs.recordCount() == 0) return lista;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        if (!lista.isEmpty()) lista += u',';
        if (rs.isNull(QStringLiteral("Loj_Numero_Loja")))
            throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("funcs.FC_Hierarquia_Loja"), QStringLiteral("Invalid use of Null"));
        lista += FC_Hierarquia_Loja(rs.value(QStringLiteral("Loj_Numero_Loja")).toInt(), true);
    }
    return lista;
}

// A condition of the rule appended to a filter: nothing when the rule restricts nothing.
void acrescentar(QString& filtro, const QString& condicao) {
    if (condicao.isEmpty()) return;
    filtro += (filtro.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ")) + u' ' + condicao;
}

// A store's code as a statement may carry it: digits only, with an optional minus sign.
bool codigoDeLoja(const QString& valor) { return fmt::isWholeNumber(valor); }

}  // namespace

bool fnProtegido(const QString& sFuncao, const std::function<bool()>& corpo) {
    ui::Hourglass ampulheta;
    try {
        return corpo();
    } catch (const AppError& e) {
        ui::restorePointer();
        sbMostrarErroSistema(sFuncao, e);
        return false;
    }
}

QString FC_Hierarquia_Loja(qint32 lLoja, bool bFlag) {
    const Recordset rs = executar(QStringLiteral("CNC_CONS_HIERARQUIA ") + QString::number(lLoja) +
                                      QStringLiteral(", ") + (bFlag ? u'1' : u'0'),
                                  false);
    if (!rs.isOpen()) throw AppError(errnum::kNoCurrentRecord, QStringLiteral("funcs.FC_Hierarquia_Loja"),
                                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return rs.text(QStringLiteral("HIERARQUIA")).trimmed();
}

QString FC_Lista_Administradoras_Usuario(const QString&) {
    Recordset rs = executar(QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") +
                                aspas(globals::gsUsuario.toUpper()),
                            true);
    QString lista;
    if (rs.isOpen() && rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            if (!lista.trimmed().isEmpty()) lista += u',';
            lista += aspas(rs.text(QStringLiteral("Adm_Codigo_Admin")));
        }
    // An empty list would make the caller's "IN ()" fail; NULL matches no administrator.
    return lista.isEmpty() ? QStringLiteral("NULL") : lista;
}

Recordset administradorasVisiveis() {
    return executar(fnUsuarioAdmin(globals::gsUsuario)
                        ? QStringLiteral("CNC_CONS_ADMIN NULL, NULL")
                        : QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + aspas(globals::gsUsuario),
                    true);
}

Recordset lojasVisiveis() {
    if (fnUsuarioAdmin(globals::gsUsuario)) return executar(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), false);
    Recordset rs = executar(QStringLiteral("CNC_CONS_LOJA_SUPERIOR ") + aspas(globals::gsUsuario), false);
    if (rs.isOpen() && rs.recordCount() > 0)
        rs = executar(QStringLiteral("CNC_CONS_HIERARQUIA_ATIVAS IN(") + listaDeLojas(rs) + u')', false);
    return rs;
}

QString lojasDoUsuario() {
    return listaDeLojas(executar(QStringLiteral("CNC_CONS_LOJA_SUPERIOR ") + aspas(globals::gsUsuario), false));
}

bool FC_Lista_Loja(QString& sLista) {
    return fnProtegido(QStringLiteral("FC_Lista_Loja"), [&] {
        sLista.clear();
        sLista = lojasDoUsuario();
        return !sLista.isEmpty();
    });
}

QString FC_Lista_Loja_Usuario(const QString& sUsuario) {
    if (fnUsuarioAdmin(sUsuario)) return QString();
    const QString lista =
        listaDeLojas(executar(QStringLiteral("CNC_CONS_LOJA_SUPERIOR_USUARIO ") + aspas(sUsuario), false));
    // Empty means "no restriction" to the callers; a user without stores must see none.
    return lista.isEmpty() ? QStringLiteral("NULL") : lista;
}

bool FC_Filtro_Administradora(const QString& sAdmin, QString& sFiltro, const QString& sCampo) {
    return fnProtegido(QStringLiteral("FC_Filtro_Administradora"), [&] {
        acrescentar(sFiltro, visibilidade::Regra::atual().clausula({sCampo, QString()}, {sAdmin, QString()}));
        return true;
    });
}

bool FC_Filtro_Loja(const QString& sLoja, QString& sFiltro, const QString& sCampo) {
    return fnProtegido(QStringLiteral("FC_Filtro_Loja"), [&] {
        // The code goes into the statement as a number: any other text stops here.
        if (!sLoja.isEmpty() && !codigoDeLoja(sLoja))
            throw AppError(errnum::kTypeMismatch, QStringLiteral("funcs.FC_Filtro_Loja"), QStringLiteral("Type mismatch"));
        acrescentar(sFiltro, visibilidade::Regra::atual().clausula({QString(), sCampo}, {QString(), sLoja}));
        return true;
    });
}

}  // namespace funcs
