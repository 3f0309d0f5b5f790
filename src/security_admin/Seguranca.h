#pragma once
// The security administration windows: menu options, profiles and users, each over the
// registry mechanism with the security business classes behind it.
#include "registries/Cadastros.h"

class QProgressBar;
class QTreeWidget;

namespace registries {
const RegistryDefinition& defOpcaoMenu();
const RegistryDefinition& defPerfis();
const RegistryDefinition& defUsuarios();
}  // namespace registries

class frm_Cad_Opcao_Menu_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Opcao_Menu_1(QWidget* parent = nullptr);
};
class frm_Cad_Opcao_Menu_2 : public RegistrySearch {
public:
    explicit frm_Cad_Opcao_Menu_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

// The profile in one system: the key is the code (strKeys 0) and the system (strKeys 1); the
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

// The users: login (the key), profile, password, personal data, and the administrators and top
// stores each user sees (ticked items of lstAdministradora and lstLoja, the code hidden).
class frm_Cad_Users_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Users_1(QWidget* parent = nullptr);
    // The profile combo filled again from the profiles as they are now.
    void sbRecarregaPerfis();
    QTreeWidget* lstAdministradora() const;
    QTreeWidget* lstLoja() const;
};
class frm_Cad_Users_2 : public RegistrySearch {
public:
    explicit frm_Cad_Users_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

namespace registries {
// The statements of one save of the user registry, in the order they run as one transaction.
struct UsuarioGravado {
    QString login, nomeCompleto, senha, cargo, setor, telefone, ramal, cpf, perfil, habilitado;
    QString carimbo;                    // altering: the stamp read
    QStringList administradoras, lojas; // the ticked codes and store numbers
    bool redefineSenha = false;         // altering: a new password is set
};
// The links a user has as the save read them, held: the administrators' codes and the stores.
struct LigacoesGuardadas {
    QStringList administradoras, lojas;
};
QStringList comandosInclusao(const UsuarioGravado& u, const QDate& hoje);
// A change deletes only the links the user unticked and adds only those he ticked: a save that
// leaves the lists as they were writes no link.
QStringList comandosAlteracao(const UsuarioGravado& u, const QDate& hoje, const LigacoesGuardadas& guardadas);
QStringList comandosExclusao(const QString& login, const LigacoesGuardadas& guardadas);
}  // namespace registries
