#pragma once
// The discard-log list (frmLogDescartes), shown modally with the five sets, and its filter
// (frmFiltroLog), as the processed-file windows open them: named here, apart, so that those
// windows do not include them. A test may put a stand-in in their place, or none (the buttons
// that open them then wait disabled): platform/core/Ligacao.h.
#include "platform/core/Ligacao.h"
#include <functional>

class QWidget;

namespace processing {

struct LogDescartes;

struct Janelas {
    Janelas();   // this library's windows
    std::function<void(const LogDescartes& log, QWidget* pai)> listaLogDescartes;
    std::function<void(QWidget* pai)> filtroLogDescartes;
};

inline const Janelas& janelas() { return Ligacao<Janelas>::atual(); }

}  // namespace processing
