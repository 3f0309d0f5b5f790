#pragma once
// "Localizar Cadastros de Dados Contábeis": the search list of the accounting data maintenance
// and, opened by the menu with bConsultaExternaDCont set, the inquiry "Consulta de Dados
// Contábeis", whose "&Detalhe" shows the read-only detail.
#include "forms_registry/ListaVigencias.h"

namespace registries {
// The accounting data list: its columns, statements and key; other lists of records kept by
// validity build on it.
const DefinicaoListaVigencias& listaDadosContabeis();
}

class frm_Cad_DCon_2 : public registries::ListaVigencias {
    Q_OBJECT
public:
    explicit frm_Cad_DCon_2(QWidget* parent = nullptr, bool consulta = false);
    // The search list of the maintenance window: the chosen key (store, administrator,
    // product, start, end), or five empty texts.
    static QStringList escolher(QWidget* parent);
};
