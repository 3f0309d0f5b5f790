/*
 * Works out which administrators and stores a user may see, as sets for the visibility rule or as
 * recordsets for lists. Each query first separates the user who sees everything from the others.
 * For the others, store links are top stores that hierarquias expands one by one through
 * FC_Hierarquia_Loja, while administrator links are used as they come. Statements go through
 * executar, whose flag picks the access base or the data base. lojasVisiveis reads no links
 * itself: it starts from the current Regra.
 */
#include "session/Envio.h"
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

// The rule's own reads: the user's links and the stores' hierarchy, of which it makes what he sees.
Recordset executar(const QString& texto, bool acesso) {
    const database::Envio envio =
        database::Envio::daEmpresa("the visibility rule's own reads: the user's links and the stores' hierarchy", texto);
    return acesso ? database::onAccess(envio) : database::onData(envio);
}

// The stores of the hierarchies of the top stores a statement returned.
visibilidade::Lojas hierarquias(Recordset rs) {
    QList<qint32> lojas;
    if (!rs.isOpen() || rs.recordCount() == 0) return visibilidade::Lojas::nada();
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        // A Null number stops the whole expansion: converted by toInt() it would pass for store 0
        // and bring in that store's hierarchy.
        if (rs.isNull(QStringLiteral("Loj_Numero_Loja")))
            throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("funcs.FC_Hierarquia_Loja"), QStringLiteral("Invalid use of Null"));
        lojas << visibilidade::lojasDoTexto(FC_Hierarquia_Loja(rs.value(QStringLiteral("Loj_Numero_Loja")).toInt(), true)).itens();
    }
    // The codes stand in row order, and nothing here removes a store that came from two
    // overlapping hierarchies.
    return visibilidade::Lojas::estes(lojas);
}

}  // namespace

// Gives back what corpo returns, or false after showing an AppError, so false alone does not tell
// a refusal from a failure. Exceptions of other types pass through to the caller.
bool fnProtegido(const QString& sFuncao, const std::function<bool()>& corpo) {
    ui::Hourglass ampulheta;
    try {
        return corpo();
    } catch (const AppError& e) {
        // ampulheta lives until the function returns, so the pointer is put back by hand before
        // the error box opens.
        ui::restorePointer();
        sbMostrarErroSistema(sFuncao, e);
        return false;
    }
}

// Store 10 with bFlag true sends "CNC_CONS_HIERARQUIA 10, 1". The answer is a single text holding
// the store codes, which hierarquias splits with lojasDoTexto.
QString FC_Hierarquia_Loja(qint32 lLoja, bool bFlag) {
    const Recordset rs = executar(QStringLiteral("CNC_CONS_HIERARQUIA ") + QString::number(lLoja) +
                                      QStringLiteral(", ") + (bFlag ? u'1' : u'0'),
                                  false);
    if (!rs.isOpen()) throw AppError(errnum::kNoCurrentRecord, QStringLiteral("funcs.FC_Hierarquia_Loja"),
                                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return rs.text(QStringLiteral("HIERARQUIA")).trimmed();
}

// A closed or empty result hands estes an empty list, which must stay distinct from tudo(): no
// links means no administrators, not all of them.
visibilidade::Administradoras administradorasDoUsuario(const QString& sUsuario) {
    if (fnUsuarioAdmin(sUsuario)) return visibilidade::Administradoras::tudo();
    Recordset rs = executar(QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + modDralo::fnAspas(sUsuario.toUpper()), true);
    QStringList codigos;
    if (rs.isOpen() && rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) codigos << rs.text(QStringLiteral("Adm_Codigo_Admin"));
    return visibilidade::Administradoras::estes(codigos);
}

// Unlike the administrators' links, these are read from the data base; a user without links ends
// up with Lojas::nada().
visibilidade::Lojas lojasDoUsuario(const QString& sUsuario) {
    if (fnUsuarioAdmin(sUsuario)) return visibilidade::Lojas::tudo();
    return hierarquias(executar(QStringLiteral("CNC_CONS_LOJA_SUPERIOR_USUARIO ") + modDralo::fnAspas(sUsuario), false));
}

Recordset administradorasVisiveis() {
    return executar(fnUsuarioAdmin(globals::gsUsuario)
                        ? QStringLiteral("CNC_CONS_ADMIN NULL, NULL")
                        : QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + modDralo::fnAspas(globals::gsUsuario),
                    true);
}

Recordset administradorasVisiveis(const visibilidade::Administradoras& apenas) {
    const Recordset dele = administradorasVisiveis();
    const int codigo = dele.isOpen() ? dele.indexOf(QStringLiteral("Adm_Codigo_Admin")) : -1;
    // A closed result, or one lacking the code column, gives an empty recordset with the same
    // fields, so there is no index -1 to read by below.
    if (codigo < 0) return Recordset(dele.fields());
    return dele.linhasQue([&](int i) { return apenas.contem(dele.valueAt(i, codigo).toString().trimmed()); });
}

Recordset lojasVisiveis(QuaisLojas quais) {
    const visibilidade::Lojas lojas = visibilidade::Regra::atual().lojas();
    // "Admin"'s combos list every store, the inactive ones too.
    if (lojas.todos())
        return executar(quais == QuaisLojas::Ativas ? QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, 'S'")
                                                    : QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"),
                        false);
    // A user without stores sees none, without asking the base for "IN()".
    if (lojas.nenhum())
        return Recordset(QList<odbc::Field>{{QStringLiteral("Loj_Numero_Loja"), odbc::adInteger},
                                            {QStringLiteral("Loj_Nome_Loja"), odbc::adVarWChar}});
    // The two statements test quais from opposite ends: for a user who sees all, anything but
    // Ativas lists every store, while here anything but Todas lists the active ones. A new
    // QuaisLojas value would act differently for the two kinds of user.
    return executar((quais == QuaisLojas::Todas ? QStringLiteral("CNC_CONS_LOJA_USUARIO_IN IN(")
                                                : QStringLiteral("CNC_CONS_HIERARQUIA_ATIVAS IN(")) +
                        visibilidade::textoDeLojas(lojas) + u')',
                    false);
}

}  // namespace funcs
