/*
 * Gives the menu table one factory per registry window, listed under the window's name, so that a
 * window is built only when its factory is called with a parent.
 */
#include "registries/Registro.h"
#include "registries/Cadastros.h"
#include "shell/MenuTable.h"

namespace {
template <class Form>
void registrar(const char* nome) {
    MenuTable::registrar(QString::fromLatin1(nome), [](QWidget* pai) -> QWidget* { return new Form(pai); });
}
}  // namespace

void registrarJanelasCadastros() {
    registrar<frm_Cad_Acquirer_1>("frm_Cad_Acquirer_1");
    registrar<frm_Cad_Prod_1>("frm_Cad_Prod_1");
    registrar<frm_Cad_Tipo_Ajuste_1>("frm_Cad_Tipo_Ajuste_1");
    registrar<frm_Cad_TL_1>("frm_Cad_TL_1");
    registrar<frm_Cad_TO_1>("frm_Cad_TO_1");
}
