#pragma once
// "Detalhe do Registro de Dados Contábeis": one accounting data record shown read-only, with
// the maintenance window's own controls and display, every field locked. A record not found
// closes the detail after the not-found message; a failure of the load closes it after the
// load's error box.
#include "registries/accounting/frm_Cad_DCon_1.h"

class frm_Cad_DCon_3 : public frm_Cad_DCon_1 {
public:
    // The key: store, administrator, product, start and end ("DD/MM/YYYY"), as the list gives it.
    explicit frm_Cad_DCon_3(const QStringList& chave, QWidget* parent = nullptr);

    // The end of the load (the definition's hook): the record shown, then locked.
    void mostrarRegistro();

private:
    void travar();
    QStringList chave_;
};
