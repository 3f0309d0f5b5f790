#pragma once
// The circularization letter (4626): what it gathers before printing and how it writes it.
#include "session/Restricao.h"
#include <QDate>
#include <QString>

class FramFiltros13;

namespace CartaCircularizacao {

// The fourteen texts of fnDadosCartaCircularizacao, in its order.
struct Dados {
    QString cidade, nomeAdministradora, rua, complemento, telefone, fax, contato, auditoria, enderecoAuditoria1,
        enderecoAuditoria2, dataBase, valor, produto, empresa;
};

// "1 de junho de 2024": the day as a number, the month's name as the regional settings give it.
QString dataPorExtenso(const QDate& d);
// The digit pattern "(##) ####-####" filled from the right: the last four digits after the
// hyphen, four before it, every other digit between the parentheses (empty with eight or fewer);
// a text that is not a number is written as it is.
QString telefone(const QString& numero);
// The pending-value SELECT for the product and the base date; with the adjustments or the sales
// (Res_Tipo = 0) only; built around 'restricao' (restricaoValorPendente: the administrator, of
// the stores the rule sees; one he does not see gives no value). Quoted values go through fnAspas.
visibilidade::Selecao sqlValorPendente(const QString& conn, const QDate& dataBase, bool ajustes, const QString& produto,
                                       const visibilidade::Restricao& restricao);
// The rule's restriction that SELECT holds.
visibilidade::Restricao restricaoValorPendente(const QString& admin, const visibilidade::Regra& v);
// Gathers the letter's data from the panel and the data base: false after a refusal (beep,
// message) or, silently, for an administrator without a registry row.
bool fnDadosCartaCircularizacao(const FramFiltros13& p, Dados& d);

}  // namespace CartaCircularizacao
