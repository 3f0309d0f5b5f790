// The administrator combo of the registries whose rows belong to an administrator: filled with
// the administrators the user may see, checked before the actions that use it, and the list
// filter that keeps one administrator's rows (or, unchosen, the user's own).
#include "registries/Cadastros.h"
#include "data_access/globals.h"
#include "forms/Controle.h"
#include "forms/FuncsControles.h"
#include <QComboBox>

namespace registries {

Campo comboAdministradora() {
    return {.controle = "dcAdmin", .tipo = Tipo::Combo, .coluna = "Adm_Codigo_Admin", .nomeRotulo = "lblAdmin",
            .rotulo = "Administradora:", .colunaLista = "Adm_Nome_Administradora",
            .colunaVinculada = "Adm_Codigo_Admin",
            .preenche = [](QComboBox& cb) { return funcs::FC_Preenche_Administradoras(cb); }};
}

bool validaAdministradora(QWidget& janela) {
    return funcs::FC_Valida_Administradora(forms::controle<QComboBox>(janela, "dcAdmin"));
}

Filtro filtroAdministradora() {
    Filtro f{comboAdministradora(), QStringLiteral("Adm_Codigo_Admin = '%1'")};
    f.valida = [](QWidget& w) {
        auto* cb = qobject_cast<QComboBox*>(&w);
        return !cb || funcs::FC_Valida_Administradora(*cb);
    };
    // With none chosen, a user of a system on several bases keeps his own administrators' rows.
    f.semValor = [] { return criterioDoUsuario(QStringLiteral("Adm_Codigo_Admin")); };
    return f;
}

}  // namespace registries
