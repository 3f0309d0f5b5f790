// A window that writes an activity-log row of its own making, past the log's writer: it holds no key.
#include "data_access/cConexaoSQL.h"

void janela(cConexaoSQL& cn) {
    cn.Executar_Insert_LogAtiv(QStringLiteral("Admin"), QStringLiteral("1"), QStringLiteral("nada houve"), QString(),
                               QString(), QString(), QString(), {});
}
