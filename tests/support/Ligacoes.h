#pragma once
// A test's own answer for one hook that the program's root hands a layer (platform/core/Ligacao.h),
// or none (nullptr): the window under test then opens the test's stand-in, or offers nothing.
#include "platform/core/Ligacao.h"
#include <utility>

template <class T, class F, class V>
void trocarLigacao(F T::*campo, V&& valor) {
    Ligacao<T>::mudar([&](T& l) { l.*campo = std::forward<V>(valor); });
}
