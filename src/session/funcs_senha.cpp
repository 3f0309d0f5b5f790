/*
 * Encodes and decodes stored passwords with a byte shift that depends on the position, and checks
 * a new password's characters, length and reuse. The shift works on Windows-1252 bytes, so each
 * character passes through paraByte before it and deByte after it. FC_Valida_Senha uses the
 * decoding direction to compare the new password with those already stored for the user.
 */
#include "data_access/globals.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/modDralo.h"
#include "session/funcs.h"

namespace funcs {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five the code page leaves undefined map to the C1
// control character of the same value, as the workstation's conversion does.
constexpr char16_t kCp1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F the byte equals the Unicode value; inside, it is the table index plus 0x80,
// so U+20AC at index 0 gives 0x80.
int paraByte(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252[i] == u) return 0x80 + i;
    return '?';   // not in the code page: the workstation writes "?"
}

QChar deByte(int b) {
    b &= 0xFF;   // the shift wraps within the byte, as single-byte characters do
    return (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252[b - 0x80]) : QChar(char16_t(b));
}

}  // namespace

// The text is padded with spaces or cut to 12 characters, so the result has 12 too and a decoded
// password must be trimmed before use. The int parameter is ignored.
QString FC_Cripto_Senha(const QString& sSenha, int, bool bEncripta) {
    constexpr int kTamanho = 12;
    const QString texto = sSenha.leftJustified(kTamanho, u' ', true);
    QString r;
    // The shift runs from 16 at position 1 to 27 at position 12: "A" (65) in first place becomes
    // 81, "Q". Byte 250 there gives 266, wrapped to 10; decoding takes 10 - 16 = -6, wrapped back
    // to 250.
    for (int i = 1; i <= kTamanho; ++i) {
        const int c = paraByte(texto[i - 1]);
        r += deByte(bEncripta ? c + i + 15 : c - i - 15);
    }
    return r;
}

// Returns true when the password is refused, with the reason in sMensagem; false means accepted
// and leaves sMensagem untouched. The first rule broken decides the message.
bool FC_Valida_Senha(const QString& sSenha, const QString& sUsuario, QString& sMensagem) {
    const QString cabecalho = QStringLiteral("Senha Inválida.\r");
    bool invalido = false, digito = false, letra = false;
    // Upper-casing lets a-z count as letters, while accented letters, spaces and signs are
    // invalid. An empty password skips the loop and falls to the letters-and-digits message.
    for (const QChar c : sSenha.toUpper()) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') digito = true;
        else if (u >= 'A' && u <= 'Z') letra = true;
        else invalido = true;
    }
    if (invalido) {
        sMensagem = cabecalho + QStringLiteral("A senha deve conter apenas letras e números.");
        return true;
    }
    if (!digito || !letra) {
        sMensagem = cabecalho + QStringLiteral("A senha deve conter letras e números.");
        return true;
    }
    if (sSenha.size() < 8) {
        sMensagem = cabecalho + QStringLiteral("A senha deve conter ao menos 8 caracteres.");
        return true;
    }
    if (sSenha.size() > 12) {
        sMensagem = cabecalho + QStringLiteral("A senha deve conter no máximo 12 caracteres.");
        return true;
    }
    odbc::Recordset rs = database::onAccess(database::Envio::semLoja(
        database::callText(QStringLiteral("CNC_CONS_USUARIO_SENHAS"), {database::Arg::text(sUsuario)})));
    if (rs.isOpen() && rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            // Trimming removes the padding left by the decoding. The comparison keeps case, so
            // "Abc12345" does not repeat "ABC12345".
            if (FC_Cripto_Senha(rs.text(QStringLiteral("Usu_Senha")), 12, false).trimmed() == sSenha.trimmed()) {
                sMensagem = QStringLiteral("Não é Permitido Repetir a Senha.");
                return true;
            }
        }
    }
    return false;
}

}  // namespace funcs
