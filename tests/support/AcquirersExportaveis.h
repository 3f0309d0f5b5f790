#pragma once
// The acquirers' registry with a list export (the one window the export tests drive over a
// registry's list): its search call, two columns, its log code and its name.
#include "forms_registry/RegistryDefinition.h"
#include "registries/Cadastros.h"

inline registries::RegistryDefinition acquirersExportaveis() {
    using namespace registries;
    RegistryDefinition d = defAcquirer();
    d.exportacao.consulta = {"CNC_CONS_ACQ", {nulo(), nulo()}};
    d.exportacao.colunas = {{"Codigo", "Acq_Codigo_Acquirer"}, {"Nome", "Acq_Nome_Van"}};
    d.exportacao.codigoLog = 601001;
    d.exportacao.texto = "Exportação de Acquirers";
    return d;
}
