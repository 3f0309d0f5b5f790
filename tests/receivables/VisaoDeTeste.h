#pragma once
// The visibility of a user other than "Admin" with fixed lists, and of "Admin", for the
// statement texts of the forecast inquiries.
#include "receivables/ConsultaPrevRec.h"

namespace visao_de_teste {

inline receivables::VisaoUsuario usuario(bool baseUnica, QString admins = "'01','03'", QString lojas = "101,102") {
    receivables::VisaoUsuario v;
    v.todos = false;
    v.baseUnica = baseUnica;
    v.administradoras = [admins] { return admins; };
    v.lojas = [lojas] { return lojas; };
    v.hierarquia = [](qint32 loja) { return QString::number(loja) + ",9" + QString::number(loja); };
    return v;
}

inline receivables::VisaoUsuario admin() {
    receivables::VisaoUsuario v = usuario(false);
    v.todos = true;
    return v;
}

}  // namespace visao_de_teste
