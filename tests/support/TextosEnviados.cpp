/*
 * Settles the recording folder through the process environment, which programs started afterwards
 * inherit; an empty variable counts as unset.
 */
#include "support/TextosEnviados.h"

#include "support/Checkout.h"

QString pastaDosTextosEnviados() { return QDir(pastaDeSaidaDosTestes()).filePath(QStringLiteral("textos_enviados")); }

void gravarTextosEnviados() {
    if (qEnvironmentVariableIsEmpty("ZEL_TEXTOS_ENVIADOS"))
        qputenv("ZEL_TEXTOS_ENVIADOS", pastaDosTextosEnviados().toLocal8Bit());
}
