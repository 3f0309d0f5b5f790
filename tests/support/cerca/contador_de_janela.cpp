// A window that moves a table's counter by itself: it holds no key.
#include "data_access/cConexaoSQL.h"

qint16 janela(cConexaoSQL& cn) { return cn.AtualizarCtrlContador(QStringLiteral("cnc_loja"), QString(), {}); }
