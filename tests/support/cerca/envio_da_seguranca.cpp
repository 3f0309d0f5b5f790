// A window that sends a bare text as the security classes send theirs: only they may.
#include "security/SegurancaComum.h"

odbc::Recordset janela() {
    return seguranca::EnvioDaSeguranca::executarAcesso(nullptr, QStringLiteral("DELETE FROM CNC_Loja"), {});
}
