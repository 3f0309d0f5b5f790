#pragma once
// The two transaction reports printed from a SELECT the window composes: the value ranges
// (4610) over VW_Concil_Sintetica_GRID and the synthetic transactions by period (4639) over
// vw_CONCIL_tipo_plano. Every quoted value goes through fnAspas.
#include <QDate>
#include <QString>

namespace TransacoesSql {

struct FiltrosValores {
    QString admin;              // the chosen administrator's code; empty: none
    QString loja;               // the chosen store's code; empty: none
    bool usuarioAdmin = true;
    QString usuario;            // gsUsuario
    QString hierarquiaLoja;     // FC_Hierarquia_Loja of the chosen store
    QString lojasUsuario;       // the user's store list ("NULL" for none)
    bool periodo = false;
    QDate inicio, fim;
    bool valores = false;
    QString valorInicial, valorFinal;   // invariant numbers ("1000.50")
    int tipoPlano = -1;         // the plan type's number; -1: none chosen
};

// The SELECT of 4610 for the database of 'conn'.
QString sqlFaixaValores(const QString& conn, const FiltrosValores& f);

// The SELECT of 4639: the period always, the user's administrators and stores for a user other
// than "Admin", the store as fourth key when grouped by store.
QString sqlSinteticoPeriodo(const QString& conn, const QDate& inicio, const QDate& fim, bool usuarioAdmin,
                            const QString& usuario, const QString& lojasUsuario, bool porLoja);

}  // namespace TransacoesSql
