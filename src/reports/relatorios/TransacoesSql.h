#pragma once
// The two transaction reports printed from a SELECT the window composes: the value ranges
// (4610) over VW_Concil_Sintetica_GRID and the synthetic transactions by period (4639) over
// vw_CONCIL_tipo_plano, restricted to what the user sees.
#include "session/Visibilidade.h"
#include "session/Envio.h"
#include <QDate>
#include <QString>

namespace TransacoesSql {

struct FiltrosValores {
    QString admin;              // the chosen administrator's code; empty: none
    QString loja;               // the chosen store's code (its hierarchy is printed); empty: none
    visibilidade::Regra visao;  // what the user sees; nobody's sees nothing
    bool periodo = false;
    QDate inicio, fim;
    bool valores = false;
    QString valorInicial, valorFinal;   // invariant numbers ("1000.50")
    int tipoPlano = -1;         // the plan type's number; -1: none chosen
};

// The SELECT of 4610 for the database of 'conn'.
QString sqlFaixaValores(const QString& conn, const FiltrosValores& f);
// The same as the report reads it: under the rule whose condition its text holds.
database::Envio envioFaixaValores(const QString& conn, const FiltrosValores& f);

// The SELECT of 4639: the period always, the administrators and stores 'v' sees, the store as
// fourth key when grouped by store.
QString sqlSinteticoPeriodo(const QString& conn, const QDate& inicio, const QDate& fim, const visibilidade::Regra& v,
                            bool porLoja);
database::Envio envioSinteticoPeriodo(const QString& conn, const QDate& inicio, const QDate& fim, const visibilidade::Regra& v,
                                      bool porLoja);

}  // namespace TransacoesSql
