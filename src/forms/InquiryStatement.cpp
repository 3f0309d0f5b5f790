#include "forms/InquiryStatement.h"
#include "data_access/Database.h"

#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/ShellServices.h"

#include <QComboBox>

namespace inquiry {

bool InquiryStatement::filtroCompartilhado(bool loja, const QComboBox& combo, const QString& coluna,
                                           const QString& chave) {
    // The helper appends "<separator> <column><condition>" to an empty text; the condition is
    // kept apart from the column so that other statements can name their own.
    QString parte;
    if (!forms::shellServices().filtroVisibilidade(loja, combo, parte, coluna)) return false;
    if (parte.trimmed().isEmpty()) return true;
    const qsizetype i = parte.indexOf(coluna);
    Clausula c;
    c.chave = chave;
    c.antes = QStringLiteral(" ");
    c.coluna = coluna;
    c.condicao = i < 0 ? parte : parte.mid(i + coluna.size());
    c.valor = DataCombo::valor(combo);
    // The helpers write "IN (NULL)" for a user who may see nothing.
    c.vazia = c.condicao.simplified() == QStringLiteral("IN (NULL)");
    clausulas_.append(c);
    return true;
}

bool InquiryStatement::filtroAdministradora(const QComboBox& dcAdmin, const QString& coluna, const QString& chave) {
    return filtroCompartilhado(false, dcAdmin, coluna, chave);
}

bool InquiryStatement::filtroLoja(const QComboBox& dcLoja, const QString& coluna, const QString& chave) {
    return filtroCompartilhado(true, dcLoja, coluna, chave);
}

void InquiryStatement::comecaCom(const QString& chave, const QString& coluna, const QString& texto) {
    Clausula c;
    c.chave = chave;
    c.coluna = coluna;
    // Typed as it stands (blanks and wildcards included); only the apostrophes are doubled.
    c.condicao = QStringLiteral(" LIKE ") + modDralo::fnAspas(texto + u'%');
    c.valor = texto;
    clausulas_.append(c);
}

void InquiryStatement::igualTexto(const QString& chave, const QString& coluna, const QString& texto,
                                  const QString& antes, const QString& depois) {
    Clausula c;
    c.chave = chave;
    c.antes = antes;
    c.coluna = coluna;
    c.condicao = QStringLiteral(" = ") + modDralo::fnAspas(texto) + depois;
    c.valor = texto;
    clausulas_.append(c);
}

void InquiryStatement::periodo(const QString& chave, const QString& coluna, const QDate& de, const QDate& ate,
                               bool comHora) {
    Clausula c;
    c.tipo = Clausula::Tipo::Periodo;
    c.chave = chave;
    c.coluna = coluna;
    c.valor = de;
    c.ate = ate;
    c.comHora = comHora;
    clausulas_.append(c);
}

const Clausula* InquiryStatement::clausula(const QString& chave) const {
    for (const Clausula& c : clausulas_)
        if (c.chave == chave) return &c;
    return nullptr;
}

bool InquiryStatement::vazia() const {
    for (const Clausula& c : clausulas_)
        if (c.vazia) return true;
    return false;
}

bool InquiryStatement::temAdministradora() const {
    const Clausula* c = clausula(QStringLiteral("admin"));
    return c && !c->valor.toString().isEmpty();
}

QString InquiryStatement::texto(const Clausula& c, const QString& conn, const QString& coluna) {
    if (c.tipo == Clausula::Tipo::Periodo)
        return c.antes + FuncSQL::fnSQLPeriodo(conn, coluna, c.valor.toDate(), c.ate.toDate(), c.comHora) + c.condicao;
    return c.antes + coluna + c.condicao;
}

QString InquiryStatement::filtro(const QString& conn) const {
    QString f;
    bool primeira = true;
    for (const Clausula& c : clausulas_) {
        if (moldura_.conectivo == Conectivo::Separador)
            f += f.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ");
        else if (!primeira)
            f += QStringLiteral("AND");
        f += texto(c, conn, c.coluna);
        primeira = false;
    }
    return f;
}

bool InquiryStatement::usaJuncao() const {
    return moldura_.juncao && !(moldura_.juncaoSoSemAdministradora && temAdministradora()) &&
           forms::shellServices().restringeAoUsuario();
}

QString InquiryStatement::montar(const QString& conn) const {
    const QString f = filtro(conn);
    const bool temFiltro = !f.trimmed().isEmpty();
    QString s = temFiltro && !moldura_.cabecaComFiltro.isEmpty() ? moldura_.cabecaComFiltro : moldura_.cabeca;
    if (usaJuncao()) {
        s += moldura_.juncaoAntes;
        if (moldura_.juncaoNoLock) s += FuncSQL::fnSQLNoLock(conn);
        s += moldura_.juncaoUsuario + modDralo::fnAspas(globals::gsUsuario) + moldura_.juncaoDepois;
        s += temFiltro ? moldura_.introComJuncao + f : moldura_.introComJuncaoVazio;
    } else if (temFiltro) {
        s += moldura_.introFiltro + f;
    }
    return s + moldura_.ordem;
}

odbc::Recordset InquiryStatement::executar(const QString& conn) const {
    if (vazia()) return odbc::Recordset(QList<odbc::Field>{});
    return database::shared().ExecutarQuerySQL(montar(conn), conn);
}

}  // namespace inquiry
