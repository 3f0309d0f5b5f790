/*
 * Works out which stores and administrators the current user may see, fills the combos with them,
 * validates what was typed and appends matching conditions to SQL filters. For stores, the user's
 * top stores are read first and each is expanded into its hierarchy, giving a comma-joined list
 * for an IN clause. "Admin" skips these restrictions. The bool routines run inside protegido(),
 * which shows an error and returns false, while those returning a list let errors reach the
 * caller. An empty list and "NULL" mean different things, so they must not be interchanged.
 */
#include "data_access/cConexaoSQL.h"
#include "data_access/Database.h"
#include "data_access/modDralo.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "forms/DataCombo.h"
#include "shell/funcs.h"
#include "shell/globals.h"
#include <QApplication>
#include <QComboBox>
#include <functional>

namespace funcs {

namespace {

// acesso picks the base: the administrator statements run on the access-control one and the store
// statements on the data one.
Recordset executar(const QString& texto, bool acesso) {
    return database::run(texto, acesso ? database::Base::Acesso : database::Base::Dados);
}

QString aspas(const QString& usuario) { return modDralo::fnAspas(usuario); }

// The hierarchies of the top stores a statement returned, joined by ",".
QString listaDeLojas(Recordset rs) {
    QString lista;
    // A closed or empty result gives an empty text, which each caller turns into its own meaning
    // of "no stores".
    if (!rs.isOpen() || rs.recordCount() == 0) return lista;
    // Runs one more statement per top store. Hierarchies "1,2" and "7" give "1,2,7"; repeated
    // stores are not removed, which does not alter what an IN list matches.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        if (!lista.isEmpty()) lista += u',';
        // A null number stops the whole list with an error instead of being converted to a store
        // number.
        if (rs.isNull(QStringLiteral("Loj_Numero_Loja")))
            throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("funcs.FC_Hierarquia_Loja"), QStringLiteral("Invalid use of Null"));
        lista += FC_Hierarquia_Loja(rs.value(QStringLiteral("Loj_Numero_Loja")).toInt(), true);
    }
    return lista;
}

// The routines that keep the user's work going: any failure shows the system error box.
bool protegido(const QString& funcao, const std::function<bool()>& corpo) {
    // Declared outside the try, so the hourglass is still active in the catch; the pointer has to
    // be restored there before the error box opens. False means either the body's own refusal or
    // an error already shown. Only AppError is caught.
    ui::Hourglass ampulheta;
    try {
        return corpo();
    } catch (const AppError& e) {
        ui::restorePointer();
        sbMostrarErroSistema(funcao, e);
        return false;
    }
}

// The opening of a condition appended to a filter.
QString juncao(const QString& filtro) {
    // An empty filter gets only spaces, and "A = 1" gets AND before the next condition, so calls
    // can be chained on the same filter in any order.
    return (filtro.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ")) + u' ';
}

// Columns already defined on the combo are kept, so a window may set its own and refilling does
// not reset them.
void prepararCombo(QComboBox& combo, const char* lista, const char* vinculo) {
    if (!combo.property("ListField").isValid())
        DataCombo::definirColunas(combo, QString::fromLatin1(lista), QString::fromLatin1(vinculo));
}

// A text shown that names no item is refused, typed into an empty combo or over a choice: the
// combo's value is then that text. An empty combo passes, and holds no choice: an item chosen
// and then erased filters nothing, as the combo shows.
bool valida(QComboBox& combo, qint32 contador, const QString& mensagem) {
    // An editable combo can show no text and still have a current item; clearing it makes the
    // value agree with what is seen.
    if (combo.isEditable() && combo.currentText().isEmpty() && combo.currentIndex() >= 0) DataCombo::limpar(combo);
    // Refuses only when three things hold: there is a value, contador is 0, and the text matches
    // no item. A non-zero contador lets a text outside the list through.
    if (!DataCombo::valorDoTexto(combo).isEmpty() && contador == 0 && !DataCombo::textoNaLista(combo)) {
        ui::restorePointer();
        ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção - Mensagem do ZEL"));
        DataCombo::limpar(combo);
        // Lets the events left pending by the message box run before the focus goes back to the
        // combo.
        QCoreApplication::processEvents();
        combo.setFocus();
        return false;
    }
    return true;
}

}  // namespace

// Returns the hierarchy as the statement writes it, already a list. Store 12 with bFlag true runs
// "CNC_CONS_HIERARQUIA 12, 1".
QString FC_Hierarquia_Loja(qint32 lLoja, bool bFlag) {
    const Recordset rs = executar(QStringLiteral("CNC_CONS_HIERARQUIA ") + QString::number(lLoja) +
                                      QStringLiteral(", ") + (bFlag ? u'1' : u'0'),
                                  false);
    // Without an open result this throws rather than returning an empty text, so a list built from
    // several stores is never silently short.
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
            // Quoted one by one, so codes A and B give 'A','B', ready to go between the brackets
            // of an IN.
            lista += aspas(rs.text(QStringLiteral("Adm_Codigo_Admin")));
        }
    // An empty list would make the caller's "IN ()" fail; NULL matches no administrator.
    return lista.isEmpty() ? QStringLiteral("NULL") : lista;
}

bool FC_Preenche_Administradoras(QComboBox& dcAdmin) {
    return protegido(QStringLiteral("FC_Preenche_Administradoras"), [&] {
        prepararCombo(dcAdmin, "Adm_Nome_Administradora", "Adm_Codigo_Admin");
        // "Admin" gets the unrestricted statement; other users get the one filtered by their name.
        const QString texto = fnUsuarioAdmin(globals::gsUsuario)
                                  ? QStringLiteral("CNC_CONS_ADMIN NULL, NULL")
                                  : QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + aspas(globals::gsUsuario);
        DataCombo::definirOrigem(dcAdmin, executar(texto, true));
        return true;
    });
}

bool FC_Preenche_Lojas(QComboBox& dcLoja) {
    return protegido(QStringLiteral("FC_Preenche_Lojas"), [&] {
        prepararCombo(dcLoja, "Loj_Nome_Loja", "Loj_Numero_Loja");
        Recordset rs;
        if (fnUsuarioAdmin(globals::gsUsuario)) {
            rs = executar(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), false);
        } else {
            // Two steps for other users: find the top stores, then replace that result with the
            // stores of their hierarchies, for example "CNC_CONS_HIERARQUIA_ATIVAS IN(1,2,7)". The
            // list is built completely before rs is reassigned.
            rs = executar(QStringLiteral("CNC_CONS_LOJA_SUPERIOR ") + aspas(globals::gsUsuario), false);
            if (rs.isOpen() && rs.recordCount() > 0)
                rs = executar(QStringLiteral("CNC_CONS_HIERARQUIA_ATIVAS IN(") + listaDeLojas(rs) + u')', false);
        }
        // With no rows the combo keeps the source it had, and the routine still succeeds; the
        // administrators' routine sets its source in every case.
        if (rs.isOpen() && rs.recordCount() > 0) DataCombo::definirOrigem(dcLoja, rs);
        return true;
    });
}

bool FC_Preenche_Administradoras_Lojas(QComboBox& dcAdmin, QComboBox& dcLoja) {
    ui::Hourglass ampulheta;
    // If the administrators fail, the stores are not attempted, so the user sees one error box and
    // not two.
    return FC_Preenche_Administradoras(dcAdmin) && FC_Preenche_Lojas(dcLoja);
}

bool FC_Valida_Administradora(QComboBox& dcAdmin) {
    return protegido(QStringLiteral("FC_Valida_Administradora"), [&] {
        // The count of selected administrators is the contador that lets a text outside the list
        // pass; the store check uses glQtdListaLojas in the same way.
        return valida(dcAdmin, globals::glQtdAdminsSel, QStringLiteral("Informe uma administradora contida na lista!"));
    });
}

bool FC_Valida_Loja(QComboBox& dcLoja) {
    return protegido(QStringLiteral("FC_Valida_Loja"), [&] {
        return valida(dcLoja, globals::glQtdListaLojas, QStringLiteral("Informe uma loja contida na lista!"));
    });
}

QString lojasDoUsuario() {
    return listaDeLojas(executar(QStringLiteral("CNC_CONS_LOJA_SUPERIOR ") + aspas(globals::gsUsuario), false));
}

bool FC_Lista_Loja(QString& sLista) {
    return protegido(QStringLiteral("FC_Lista_Loja"), [&] {
        // Cleared first, so an error leaves the caller an empty list and not the previous one. A
        // user without stores also gives false, but with no message.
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

// A chosen administrator gives an equality. With none chosen, the filter is limited to the user's
// own administrators, except for "Admin" or when FC_Base_Unica() is true, where it is left as it
// was.
bool FC_Filtro_Administradora(const QComboBox& dcAdmin, QString& sFiltro, const QString& sCampo) {
    return protegido(QStringLiteral("FC_Filtro_Administradora"), [&] {
        const QString valor = DataCombo::valor(dcAdmin);
        if (!valor.isEmpty())
            sFiltro += juncao(sFiltro) + sCampo + QStringLiteral(" = ") + aspas(valor);
        else if (!fnUsuarioAdmin(globals::gsUsuario) && !FC_Base_Unica())
            sFiltro += juncao(sFiltro) + sCampo + QStringLiteral(" IN (") + FC_Lista_Administradoras_Usuario(globals::gsUsuario) + u')';
        return true;
    });
}

// Store 5 on field X adds "X = 5", the value without quotes, unlike the administrators' filter.
// With no store chosen, everyone but "Admin" is limited to the user's hierarchies.
bool FC_Filtro_Loja(const QComboBox& dcLoja, QString& sFiltro, const QString& sCampo) {
    return protegido(QStringLiteral("FC_Filtro_Loja"), [&] {
        const QString valor = DataCombo::valor(dcLoja);
        if (!valor.isEmpty()) {
            sFiltro += juncao(sFiltro) + sCampo + QStringLiteral(" = ") + valor;
        } else if (!fnUsuarioAdmin(globals::gsUsuario)) {
            QString lista = lojasDoUsuario();
            // A user without stores sees none, rather than a failing "IN ()".
            if (lista.isEmpty()) lista = QStringLiteral("NULL");
            // For a user without stores this reads "IN (NULL)", which is valid SQL and matches no
            // row.
            sFiltro += juncao(sFiltro) + sCampo + QStringLiteral(" IN (") + lista + QStringLiteral(") ");
        }
        return true;
    });
}

}  // namespace funcs
