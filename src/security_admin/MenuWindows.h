#pragma once
// The security administration windows the menu shows (Cadastros > Segurança): menu options,
// profiles and users.
namespace security_admin {
void addMenuWindows();
}
