#pragma once
// Four registries of reference tables, each a definition of the registry mechanism with its
// own departures: configuration entries, financial institutions, justifications and
// daylight-saving periods.
#include "registries/Cadastros.h"

namespace registries {
const RegistryDefinition& defConfig();
const RegistryDefinition& defInstFinanceira();
const RegistryDefinition& defJustificativa();
const RegistryDefinition& defHorarioVerao();

// A whole number as the call texts take it bare: the text trimmed, digits only.
bool numeroInteiro(const QString& texto);
// The call texts with their own runs of blanks.
QString textoInclusaoConfig(const QString& id, const QString& nome, const QString& valor, const QString& usuario);
QString textoInclusaoHorVerao(const QString& inicio, const QString& fim, const QString& usuario);
}  // namespace registries

class frm_Cad_Config_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Config_1(QWidget* parent = nullptr);
};
class frm_Cad_Config_2 : public RegistrySearch {
public:
    explicit frm_Cad_Config_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_IF_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_IF_1(QWidget* parent = nullptr);
};
class frm_Cad_IF_2 : public RegistrySearch {
public:
    explicit frm_Cad_IF_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_Just_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_Just_1(QWidget* parent = nullptr);
    // The check box keeps its state over Cancelar and Adicionar.
    bool habilitadaGuardada = true;
};
class frm_Cad_Just_2 : public RegistrySearch {
public:
    explicit frm_Cad_Just_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};

class frm_Cad_HorVerao_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_HorVerao_1(QWidget* parent = nullptr);
};
class frm_Cad_HorVerao_2 : public RegistrySearch {
public:
    explicit frm_Cad_HorVerao_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
