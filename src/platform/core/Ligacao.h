#pragma once
// What a library asks of the layers above it, which it cannot name: one struct T of typed
// hooks (std::function members), with `QStringList faltando() const` naming those left empty.
// The program's composition root (app/Programa.cpp) hands each library its struct once, at
// start-up, and refuses to start while one names a hook it left unset. A test program's root
// (tests/<folder>/RaizDeTeste.cpp) or a test puts its own in its place.
//
// The library reads it through Ligacao<T>::atual(); an empty hook means the layer above offers
// nothing there, and the window that would use it says so or keeps its button disabled.
#include <utility>

template <class T>
class Ligacao {
public:
    static const T& atual() { return guardada(); }
    static void ligar(T ligacoes) { guardada() = std::move(ligacoes); }
    // A change to the current struct (a test's stand-in for one hook, or none).
    template <class F>
    static void mudar(F&& mudanca) {
        T t = guardada();
        mudanca(t);
        guardada() = std::move(t);
    }

private:
    static T& guardada() {
        static T t;
        return t;
    }
};
