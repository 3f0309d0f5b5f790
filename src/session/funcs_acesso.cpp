/*
 * Answers whether a user may use a menu option, reads configuration values and locks a user's row.
 * An access check passes "Admin" at once; for anyone else it goes from the user's row to his
 * profile, from the profile to its enabled options, and looks for the option there. Configuration
 * values go through a cache shared by the whole module, which the whole-number reading uses too.
 * The access check, the profile's options and the configuration reading turn an AppError into a
 * refusal or an empty text; the menu lookup and the row lock let it reach the caller.
 */
#include "data_access/cConexaoSQL.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "security/cneOpcaoMenu.h"
#include "security/cneOpcaoMenuPerfil.h"
#include "session/funcs.h"
#include <QVector>
#include <algorithm>
#include <cmath>

using odbc::Recordset;

namespace funcs {

namespace {

// Each configuration entry is read once per run.
struct tConfigCache {
    // Parallel to valores: the value of ids[i] is valores[i], so both must grow and be cleared
    // together.
    QVector<float> ids;
    QStringList valores;
    bool preenchido = false;
};
tConfigCache gtConfigCache;

QString textoErro(const AppError& e) {
    return QStringLiteral("Erro (") + QString::number(e.number) + QStringLiteral("): ") + e.description;
}

}  // namespace

bool fnUsuarioAdmin(const QString& sUsuario) {
    // A view, so dropping the blanks copies nothing. Only those at the end go: "Admin  " passes,
    // while " Admin" keeps six characters and fails the length test.
    QStringView nome(sUsuario);
    while (nome.endsWith(u' ')) nome.chop(1);
    // Letter by letter, in the plain alphabet: upper-cased, a dotless "ı" would become an "I".
    if (nome.size() != 5) return false;
    for (qsizetype i = 0; i < 5; ++i)
        if (nome[i].unicode() > 0x7f) return false;
    return nome.compare(u"Admin", Qt::CaseInsensitive) == 0;
}

void sbMostrarErroSistema(const QString& sFuncao, const AppError& erro) {
    ui::MsgBox(QStringLiteral("ERRO DO SISTEMA: Favor informar ao administrador ou suporte técnico.\r\r"
                              "Função: ") + sFuncao + QStringLiteral("\r\r") + textoErro(erro),
               ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erro"));
}

bool FC_Verifica_Acesso(const QString& sUsuario, qint32 lCodOpcao) {
    if (fnUsuarioAdmin(sUsuario)) return true;
    try {
        const Recordset rs =
            database::onAccess(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_USU"), {database::Arg::text(sUsuario)})));
        // A user without a row or with a Null profile is refused without a message.
        if (!rs.isOpen() || rs.recordCount() == 0 || rs.isNull(QStringLiteral("Perf_Codigo_Interno_Perfil")))
            return false;
        const QString lista = FC_Opcoes_Perfil(rs.value(QStringLiteral("Perf_Codigo_Interno_Perfil")).toString());
        // Must come before the split: splitting an empty text gives one empty piece, which would
        // fail as a number and show an error box. An empty list also comes back when
        // FC_Opcoes_Perfil failed, and it has already shown its own box.
        if (lista.isEmpty()) return false;
        for (const QString& peca : lista.split(u'|')) {
            bool ok = false;
            const qint32 codigo = peca.trimmed().toInt(&ok);
            // Pieces are checked in order, so a bad one matters only if no match came before it:
            // with "12|x|40", option 12 is granted, while 40 ends in the error box and a refusal.
            if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("funcs.FC_Verifica_Acesso"), QStringLiteral("Type mismatch"));
            if (codigo == lCodOpcao) return true;
        }
        return false;
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Ocorreu o seguinte erro ao verificar acesso. Operação cancelada.\r\r") + textoErro(e),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erro"));
        return false;
    }
}

QString FC_Opcoes_Perfil(const QString& sPerfil) {
    try {
        Recordset rs = cneOpcaoMenuPerfil().Consultar(QString(), sPerfil, globals::gsSistema);
        QString lista;
        // Only an indicator of exactly "S" enables an option; Null counts as disabled.
        if (rs.isOpen() && rs.recordCount() > 0)
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
                if (!rs.isNull(QStringLiteral("Ind_Habilitado")) && rs.text(QStringLiteral("Ind_Habilitado")) == QStringLiteral("S"))
                    lista += rs.text(QStringLiteral("Cod_Opcao_Menu")) + u'|';
        // Drops the bar left after the last code: "12|40|" becomes "12|40".
        if (!lista.trimmed().isEmpty()) lista.chop(1);
        return lista;
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Ocorreu o seguinte erro ao consultar quais funcoes podem ser acessadas pelo "
                                  "perfil do usuário. Operação cancelada.\r\r") + textoErro(e),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erro"));
        return QString();
    }
}

bool FC_Existe_Opcao_Menu(const QString& sCodigo) {
    const Recordset rs = cneOpcaoMenu().Consultar(sCodigo);
    return rs.isOpen() && !rs.isEOF() && !rs.isBOF();
}

bool FC_Base_Unica() {
    return database::connection(database::Base::Dados) == database::connection(database::Base::Acesso);
}

QString FC_Valor_Config(float fIdConfig) {
    // Stays 0 unless the cache holds the entry, so the comparison below returns early on a hit; an
    // id of 0 also matches and is answered empty without a query.
    float idAchado = 0;
    QString valorAchado;
    if (gtConfigCache.preenchido) {
        const int i = gtConfigCache.ids.indexOf(fIdConfig);
        if (i >= 0) {
            idAchado = gtConfigCache.ids[i];
            valorAchado = gtConfigCache.valores[i];
        }
    }
    if (fIdConfig == idAchado) return valorAchado;
    // A failure (a Null value included) answers empty and is not kept: the next call asks again.
    try {
        const Recordset rs = database::onData(database::Envio::semLoja(database::callText(
            QStringLiteral("CNC_CONS_CONFIG"),
            {database::Arg::raw(QString::number(double(fIdConfig), 'g', 7)), database::Arg::null(QStringLiteral("Null"))},
            {QStringLiteral(" "), QStringLiteral("       , ")})));
        QString valor;
        if (rs.isOpen() && rs.recordCount() > 0) {
            const QVariant v = rs.value(QStringLiteral("Valor_Config"));
            if (!v.isValid() || v.isNull())
                throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("funcs.FC_Valor_Config"), QStringLiteral("Invalid use of Null"));
            valor = v.toString();
        }
        // An entry with no row is kept as empty too, so it is not asked for again until
        // sbLimparCacheConfig runs.
        gtConfigCache.ids.append(fIdConfig);
        gtConfigCache.valores.append(valor);
        gtConfigCache.preenchido = true;
        return valor;
    } catch (const AppError&) {
        return QString();
    } catch (const std::exception&) {
        return QString();
    }
}

void sbLimparCacheConfig() { gtConfigCache = tConfigCache(); }

bool FC_Config_Numerica(int iIdConfig) {
    // Password validity, attempts, days without access, expiry warning, the two grace periods,
    // the assignment days, the indicators' period and the monitors' reload count.
    static const int numericas[] = {15, 16, 18, 19, 30, 31, 46, 616, 617, 618};
    return std::find(std::begin(numericas), std::end(numericas), iIdConfig) != std::end(numericas);
}

bool FC_Valor_Config_Usavel(const QString& sValor) {
    return fmt::smallWhole(sValor, std::numeric_limits<qint16>::max()).has_value();
}

// A leading number of 2.5 gives 2 and 3.5 gives 4. A failed read arrives as an empty text, so it
// gives 0 just like an absent entry.
std::optional<qint16> FC_Valor_Config_Inteiro(int iIdConfig) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double n = std::nearbyint(fmt::leadingNumber(FC_Valor_Config(float(iIdConfig))));
    // Tested after rounding and before the cast, which is undefined for a double out of range:
    // 32767.4 gives 32767, but 32767.5 rounds to 32768 and gives none.
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()) return std::nullopt;
    return qint16(n);
}

// The rows read are discarded; the statement is sent for its lock alone, so the caller must
// already have its transaction open.
void sbBloqueiaUsuario(const QString& sUsuario) {
    const QString conn = database::connection(database::Base::Acesso);
    database::onAccess(database::Envio::semLoja(
        FuncSQL::fnSQLLeituraBloqueada(conn, QStringLiteral("Usu_Nome_Usuario"), QStringLiteral("cnc_usuario"),
                                       QStringLiteral("WHERE Usu_Nome_Usuario = ") + modDralo::fnAspas(sUsuario))));
}

}  // namespace funcs
