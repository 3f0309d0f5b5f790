#pragma once
// Whose proposals of assignment a user may see: "Admin" (any case) every one; any other user
// those of the administrators linked to him, under the hierarchies of his top stores. The
// proposal inquiry's list has the rule from its procedure; the inquiry's bank file and the
// simulation (its lists, its save, its file) take it from here.
#include "platform/odbc/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace propostas {

class Visao {
public:
    // Nothing: a rule built by default sees no proposal.
    Visao() = default;
    // Only the pairs of these administrators and stores.
    Visao(QStringList administradoras, QList<qint64> lojas);
    // Everything, as "Admin" sees it.
    static Visao todas();

    // The logged-in user's, read now from both bases (his administrators from the access-control
    // base, his stores' hierarchies from the data base). Errors reach the caller.
    static Visao doUsuario();

    bool restringe() const { return restringe_; }
    // Whether the proposal (or provision) of this administrator and store is his to see.
    bool ve(const QString& administradora, qint64 loja) const;
    // "AND <store> IN (…) AND <administrator> IN (…) " for a restricted user, nothing for
    // "Admin"; an empty list is "NULL", which selects nothing.
    QString condicao(const QString& colunaAdministradora, const QString& colunaLoja) const;
    // Rows that carry "Adm_Codigo_Admin" and "Loj_Numero_Loja": those he may see, in their
    // order, as a recordset of their own (the rows themselves for "Admin"); whether he may see
    // every one.
    odbc::Recordset filtrar(const odbc::Recordset& rs) const;
    bool veTodas(const odbc::Recordset& rs) const;

private:
    bool restringe_ = true;
    QStringList administradoras_;
    QList<qint64> lojas_;
};

}  // namespace propostas
