#pragma once
// One struct T of typed functions (std::function members) held for the run, in two uses:
// - a library's hooks (its Ligacoes.h): what it asks of a layer above it, which it cannot name.
//   The program's composition root (app/Programa.cpp) hands each library its struct once, at
//   start-up, and refuses to start while its `QStringList faltando() const` names a hook left
//   empty. An empty hook means the layer above offers nothing there, and the window that would
//   use it says so or keeps its button disabled.
// - a library's own windows as its windows or those of a layer above open them (its Janelas.h):
//   the struct starts as the library's own (its constructor names them) and only a test puts a
//   stand-in there, or none.
// A test program's root (tests/<folder>/RaizDeTeste.cpp) or a test changes either.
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
