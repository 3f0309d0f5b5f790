/*
 * Keeps the one set of shell callbacks, created with its functions empty on first call.
 */
#include "forms/ShellServices.h"

namespace forms {

ShellServices& shellServices() {
    static ShellServices s;
    return s;
}

}  // namespace forms
