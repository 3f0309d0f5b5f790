#pragma once
// The security administration windows: menu options, profiles and users, each over the
// registry mechanism with the security business classes behind it.
#include "registries/Cadastros.h"

namespace registries {
const RegistryDefinition& defOpcaoMenu();
}  // namespace registries

class frm_Cad_Opcao_Menu_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Opcao_Menu_1(QWidget* parent = nullptr);
};
class frm_Cad_Opcao_Menu_2 : public RegistrySearch {
public:
    explicit frm_Cad_Opcao_Menu_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
