#pragma once
// The security administration windows: menu options, profiles and users, each over the
// registry mechanism with the security business classes behind it.
#include "registries/Cadastros.h"

class QProgressBar;
class QTreeWidget;

namespace registries {
const RegistryDefinition& defOpcaoMenu();
const RegistryDefinition& defPerfis();
}  // namespace registries

class frm_Cad_Opcao_Menu_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Opcao_Menu_1(QWidget* parent = nullptr);
};
class frm_Cad_Opcao_Menu_2 : public RegistrySearch {
public:
    explicit frm_Cad_Opcao_Menu_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

// The profile in one system: the key is the code (strKey1) and the system (strKey2); the
// granted options are the ticked items of lstOpcaoMenu, whose hidden column holds the code.
class frm_Cad_Perfis_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Perfis_1(QWidget* parent = nullptr);

    qint32 intCodPerfil = 0;     // the code of the profile read by Localizar
    QString strOpcoesPerfil;     // the options found granted, joined by "|"
    bool perfilExiste = false;   // including under a code that exists (confirmed)
    QTreeWidget* lstOpcaoMenu() const;
    QProgressBar* pgbProgresso() const;
};
class frm_Cad_Perfis_2 : public RegistrySearch {
public:
    explicit frm_Cad_Perfis_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
