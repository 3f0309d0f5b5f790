/*
 * Keeps one process-wide reader in an atomic pointer, loaded once per call so the null test and
 * the call agree.
 */
#include "data_access/LeituraAoEnviar.h"

#include <atomic>

namespace database {

namespace {
std::atomic<LeitorAoEnviar> gLeitor{nullptr};
}  // namespace

void definirLeitorAoEnviar(LeitorAoEnviar leitor) { gLeitor.store(leitor); }

void lerAoEnviar(const TextoAEnviar& texto, const Chave& chave) {
    if (chave.dosTestes()) return;
    if (const LeitorAoEnviar l = gLeitor.load()) l(texto);
}

}  // namespace database
