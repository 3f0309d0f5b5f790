#pragma once
// A window for a table of cases: made and shown when its case runs, handed over as whatever base
// the table keeps (a registry's maintenance form, a plain widget).
#include <memory>

template <class F>
auto janela() {
    return [] {
        auto f = std::make_unique<F>();
        f->show();
        return f;
    };
}
