#pragma once
// The reports of the report window. Each report has its registration in its own file under
// relatorios/: its catalogue entry, the panel it shows, what choosing it does to that panel,
// and its branch, the code that prints it. The report window's registration
// (reports::addMenuWindows, called from the program's root) calls every one of them; the list
// shows the entries in order of code.
//
//   void relatorios::registrar4623() {
//       CatalogoRelatorios::registrar<framFiltros11>(
//           {4623, "Diário Auxiliar de Liquidações das Administradoras", "Diário Auxiliar ...", 602034},
//           {},   // nothing to do on choosing it
//           [](framFiltros11& painel, frmRelat& form, const ContextoRelatorio& ctx, report::Engine& engine) {
//               ... read the panel's members, hand the engine its template and parameters ...
//               return true;
//           });
//   }
#include "reports/ParametrosRelatorio.h"
#include <QString>
#include <QVector>
#include <functional>

class frmRelat;
class PainelRelatorio;

namespace CatalogoRelatorios {

struct Entrada {
    qint32 codigo;        // access option, list item data and dispatch key
    QString texto;        // list text
    QString descricao;    // shown in lblDesc
    qint32 codigoLog;     // activity-log code written after the run; 0 = none
    QString painel = {};  // the filter panel made visible (filled by the registration)
};

// A report's branch: its checks, its preparation and its engine sequence. Returns true when
// the report ran (the window then writes the activity-log row), false when a check refused
// it or the branch keeps its own log. Failures are raised.
using Ramo = std::function<bool(frmRelat& form, const ParametrosRelatorio::ContextoRelatorio& ctx,
                                report::Engine& engine)>;
using FabricaPainel = std::function<PainelRelatorio*(QWidget* pai)>;
using Escolha = std::function<void(PainelRelatorio& painel)>;

// Every registered entry, in order of code.
const QVector<Entrada>& entradas();
const Entrada* entrada(qint32 codigo);
// One maker per panel name, in the order of the entries that show them.
QList<std::pair<QString, FabricaPainel>> paineis();
// What choosing the report does besides showing its panel; nothing when empty.
Escolha escolha(qint32 codigo);
// Registers (or, with an empty branch, takes back) the branch of a code.
void registrarRamo(qint32 codigo, Ramo ramo);
Ramo ramo(qint32 codigo);
// Every code's branch back to the one its report registered (after registrarRamo changed some).
void restaurarRamos();

// Registers a report; a second registration of its code replaces the first.
void registrar(Entrada entrada, FabricaPainel painel, Escolha escolha, Ramo ramo);

// The window's panel of class P.
PainelRelatorio* painel(const frmRelat& form, const QString& nome);
template <class P>
P* painelDe(const frmRelat& form) {
    return static_cast<P*>(painel(form, QString::fromLatin1(P::kNome)));
}

// The registration of one report on its panel class P (which names itself by P::kNome).
template <class P>
void registrar(Entrada e, std::function<void(P& painel)> aoEscolher = {},
               std::function<bool(P& painel, frmRelat& form, const ParametrosRelatorio::ContextoRelatorio& ctx,
                                  report::Engine& engine)>
                   ramo = {}) {
    e.painel = QString::fromLatin1(P::kNome);
    Escolha esc;
    if (aoEscolher) esc = [aoEscolher](PainelRelatorio& p) { aoEscolher(static_cast<P&>(p)); };
    Ramo r;
    if (ramo) r = [ramo](frmRelat& f, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
        return ramo(*painelDe<P>(f), f, ctx, engine);
    };
    registrar(std::move(e), [](QWidget* pai) -> PainelRelatorio* { return new P(pai); }, std::move(esc), std::move(r));
}

}  // namespace CatalogoRelatorios
