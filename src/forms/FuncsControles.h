#pragma once
// The session's routines as a window's controls take them: the administrator and store combos
// filled with what the user may see and checked against their lists, and a box's text selected
// or its mask cleared (a combo's choice as a filter: inquiry::InquiryStatement::filtroLoja). Each reads or fills the control
// and leaves the rest to the session (session/funcs.h).
#include "data_access/modDralo.h"
#include "session/funcs.h"

class QComboBox;
class QLineEdit;

namespace funcs {

bool FC_Preenche_Administradoras_Lojas(QComboBox& dcAdmin, QComboBox& dcLoja);
bool FC_Preenche_Administradoras(QComboBox& dcAdmin);
bool FC_Preenche_Lojas(QComboBox& dcLoja);
// A typed text that names no item of the list is refused, unless the combo shows a multiple
// choice made in this same window: 'escolhidas' is the number that window holds for it (0, the
// default, for every window that offers none). A choice made in another window opens nothing.
bool FC_Valida_Administradora(QComboBox& dcAdmin, qint32 escolhidas = 0);
bool FC_Valida_Loja(QComboBox& dcLoja, qint32 escolhidas = 0);

void FC_Seleciona_Texto(QLineEdit& txt);
void FC_Limpa_Mascara(QLineEdit& msk);

}  // namespace funcs

namespace modDralo {
// Reads the configuration and fills the login's list with the systems, "Zel" selected.
void sbCarregarSistemas(QComboBox& lista);
}  // namespace modDralo
