#pragma once
// A report's statement a test hands the engine as a window recorded it (the window's send kind
// took it then), or as the engine's own tests write it.
#include "platform/report/Engine.h"

struct ConsultaGravada : report::Consulta {
    explicit ConsultaGravada(const QString& texto) : report::Consulta(texto) {}
};
