/*
 * Keeps one ConciliacaoRecebimento, created on the first call and shared by later ones.
 */
#include "receivables/ROsRecebimento.h"

namespace receivables {

ConciliacaoRecebimento& conciliacaoRecebimento() {
    static ConciliacaoRecebimento c;
    return c;
}

}  // namespace receivables
