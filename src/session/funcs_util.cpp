/*
 * Gathers helpers for report connections, card number display and CPF checking. Both report
 * connection builders take the current connection string, pick its values with FC_Valor_Parametro
 * and share logon for the DSN, user and password. They differ in how they name the database.
 */
#include "data_access/FuncSQL.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include "platform/core/CardNumber.h"

namespace funcs {

// The key's first occurrence counts, in any case; the value runs from the next "=" to ";" or the
// end. "Data Source=srv ;User ID=u" with "data source" gives "srv". A missing key or "=" throws.
QString FC_Valor_Parametro(const QString& sTexto, const QString& sChave) {
    const int p = sTexto.indexOf(sChave, 0, Qt::CaseInsensitive);
    const int q = p < 0 ? -1 : sTexto.indexOf(u'=', p);
    if (p < 0 || q < 0)
        throw AppError(errnum::kInvalidCall, QStringLiteral("funcs.FC_Valor_Parametro"), QStringLiteral("Invalid procedure call or argument"));
    const int r = sTexto.indexOf(u';', q);
    return (r < 0 ? sTexto.mid(q + 1) : sTexto.mid(q + 1, r - q - 1)).trimmed();
}

namespace {
// DSN, user and password of the chosen system's base; the database part is the caller's.
QString logon(const QString& cs, const QString& dsn) {
    return QStringLiteral("DSN=") + dsn + QStringLiteral(";UID=") + FC_Valor_Parametro(cs, QStringLiteral("User ID")) +
           QStringLiteral(";PWD=") + FC_Valor_Parametro(cs, QStringLiteral("Password"));
}
}  // namespace

QString FC_Conexao_Relatorio() {
    const QString cs = database::connection();
    const QString base = logon(cs, FC_Valor_Parametro(cs, QStringLiteral("Data Source")));
    if (FuncSQL::fnTipoBanco(cs) == FuncSQL::kOracle) return base + u';';
    return base + QStringLiteral(";DSQ=") + FC_Valor_Parametro(cs, QStringLiteral("Initial Catalog")) + u';';
}

// Outside Oracle the DSN is the system's name in gsSistema, not the string's Data Source, and the
// catalog goes under DBQ. Neither form ends in ";", unlike FC_Conexao_Relatorio.
QString FC_Conexao_Relatorio_DBQ() {
    const QString cs = database::connection();
    if (FuncSQL::fnTipoBanco(cs) == FuncSQL::kOracle) return logon(cs, FC_Valor_Parametro(cs, QStringLiteral("Data Source")));
    return logon(cs, globals::gsSistema) + QStringLiteral(";DBQ=") +
           FC_Valor_Parametro(cs, QStringLiteral("Initial Catalog"));
}

// When the formatting throws, the user is told and the caller gets an empty string. The two int
// parameters are ignored.
QString FC_Mascara_Cartao(const QString& sCartao, int, int) {
    try {
        return fmt::cardNumber(sCartao);
    } catch (const std::exception&) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("Erro no Tratamento da Máscara do Número do Cartão"),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção!"));
        return QString();
    }
}

bool FC_Valida_CPF(const QString& sCPF) {
    if (sCPF.size() != 11) return false;
    int c[12] = {0};
    for (int i = 0; i < 11; ++i) c[i + 1] = sCPF[i].isDigit() ? sCPF[i].digitValue() : 0;
    // Weights fall from ate + 1 to 2. For 12345678909 the first sum is 210, remainder 1, so 11 - 1
    // = 10 becomes 0; the second is 255, remainder 2, giving 9.
    const auto digito = [&](int ate) {
        int s = 0;
        for (int i = 1; i <= ate; ++i) s += (ate + 2 - i) * c[i];
        const int d = 11 - s % 11;
        return d >= 10 ? 0 : d;
    };
    return c[10] == digito(9) && c[11] == digito(10);
}

}  // namespace funcs
