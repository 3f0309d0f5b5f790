#pragma once
// "Localizar Cadastros de Dados de Antecipações": the search list of the anticipation data,
// built on the list of the records kept by validity period.
#include "forms_registry/ListaVigencias.h"

namespace registries {
const DefinicaoListaVigencias& listaDadosAntecipacao();
}

class frm_Cad_DAnt_2 : public registries::ListaVigencias {
    Q_OBJECT
public:
    explicit frm_Cad_DAnt_2(QWidget* parent = nullptr);
    // The chosen key (store, administrator, product, start, end), or five empty texts.
    static QStringList escolher(QWidget* parent);
};
