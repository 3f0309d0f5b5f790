/*
 * Keeps the report catalogue in two stores: a list of registrations sorted by code, and a hash of
 * the branches now in force. registrar writes to both, registrarRamo changes only the hash, and
 * restaurarRamos rebuilds the hash from the list.
 */
#include "reports/CatalogoRelatorios.h"
#include "reports/PainelRelatorio.h"
#include "reports/frmRelat.h"
#include <QHash>
#include <algorithm>

namespace CatalogoRelatorios {

namespace {

struct Registrado {
    Entrada entrada;
    FabricaPainel painel;
    Escolha escolha;
    Ramo ramo;   // as registered; registrarRamo may replace it for a while
};

// Filled by the report window's registration, from the program's root.
QVector<Registrado>& registrados() {
    static QVector<Registrado> r;
    return r;
}

QHash<qint32, Ramo>& ramos() {
    static QHash<qint32, Ramo> r;
    return r;
}

// The pointer goes into the list itself, so it must not be kept across a registration, which may
// move the elements.
const Registrado* registrado(qint32 codigo) {
    for (const Registrado& r : registrados())
        if (r.entrada.codigo == codigo) return &r;
    return nullptr;
}

}  // namespace

void registrar(Entrada entrada, FabricaPainel painel, Escolha escolha, Ramo ramo) {
    // Copied out first, because entrada is moved from before the code is last needed.
    const qint32 codigo = entrada.codigo;
    auto& r = registrados();
    // Dropping the earlier registration keeps one element per code. The insertion then keeps the
    // order: with 10 and 30 present, 20 finds 30 as its upper bound and goes in before it.
    r.removeIf([&](const Registrado& x) { return x.entrada.codigo == codigo; });
    const auto pos = std::upper_bound(r.begin(), r.end(), codigo,
                                      [](qint32 c, const Registrado& x) { return c < x.entrada.codigo; });
    // ramo is copied here and moved only in the next call, so the list retains the branch
    // restaurarRamos needs.
    r.insert(pos, {std::move(entrada), std::move(painel), std::move(escolha), ramo});
    registrarRamo(codigo, std::move(ramo));
}

const QVector<Entrada>& entradas() {
    static QVector<Entrada> e;
    if (e.size() != registrados().size()) {
        e.clear();
        for (const Registrado& r : registrados()) e.append(r.entrada);
    }
    return e;
}

const Entrada* entrada(qint32 codigo) {
    const Registrado* r = registrado(codigo);
    return r ? &r->entrada : nullptr;
}

// The lowest code naming a panel supplies its maker; later entries with that name are skipped.
QList<std::pair<QString, FabricaPainel>> paineis() {
    QList<std::pair<QString, FabricaPainel>> p;
    for (const Registrado& r : registrados())
        if (std::none_of(p.begin(), p.end(), [&](const auto& x) { return x.first == r.entrada.painel; }))
            p.append({r.entrada.painel, r.painel});
    return p;
}

Escolha escolha(qint32 codigo) {
    const Registrado* r = registrado(codigo);
    return r ? r->escolha : Escolha();
}

// An empty branch removes the code, so the hash never holds an empty function.
void registrarRamo(qint32 codigo, Ramo r) {
    if (r) ramos().insert(codigo, std::move(r));
    else ramos().remove(codigo);
}

Ramo ramo(qint32 codigo) { return ramos().value(codigo); }

// Clearing first also drops branches set for codes that have no registration.
void restaurarRamos() {
    ramos().clear();
    for (const Registrado& r : registrados())
        if (r.ramo) ramos().insert(r.entrada.codigo, r.ramo);
}

// Matches by object name and gives null when none fits; painelDe casts the result unchecked, so
// the name must belong to its class.
PainelRelatorio* painel(const frmRelat& form, const QString& nome) {
    for (PainelRelatorio* p : form.paineis())
        if (p->objectName() == nome) return p;
    return nullptr;
}

}  // namespace CatalogoRelatorios
