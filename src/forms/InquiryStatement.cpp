#include "forms/InquiryStatement.h"
#include "data_access/Database.h"

#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/FuncsControles.h"

#include <QComboBox>

namespace inquiry {

bool InquiryStatement::filtroCompartilhado(bool loja, const QComboBox& combo, const QString& coluna,
                                           const QString& chave) {
    // The helper appends "<separator> <column><condition>" to an empty text; the condition is
    // kept apart from the column so that other statements can name their own.
    QString parte;
    if (!(loja ? funcs::FC_Filtro_Loja(combo, parte, coluna) : funcs::FC_Filtro_Administradora(combo, parte, coluna)))
        return false;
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

void InquiryStatement::situacao(const QString& chave, const QString& coluna, const QString& codigo,
                                const QString& conn, bool nuloComBrancos) {
    Clausula c;
    c.chave = chave;
    c.valor = codigo;
    c.antes = QStringLiteral(" ");
    c.coluna = QStringLiteral("RTRIM(") + coluna + u')';
    if (!codigo.isEmpty() && codigo.trimmed().isEmpty()) {
        c.antes = QStringLiteral(" (");
        if (nuloComBrancos) c.coluna = FuncSQL::fnSQLNulo(conn, coluna, QStringLiteral("'  '"));
        c.condicao = (nuloComBrancos ? QStringLiteral(" = ") + modDralo::fnAspas(codigo)
                                     : FuncSQL::fnSQLIgualAparado(conn, codigo)) +
                     QStringLiteral(" OR ") + coluna + QStringLiteral(" IS NULL) ");
    } else if (codigo == QStringLiteral("CO")) {
        c.condicao = QStringLiteral(" IN ('CM', '00')");
    } else {
        c.condicao = QStringLiteral(" = ") + modDralo::fnAspas(codigo) + u' ';
    }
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

QList<InquiryStatement::Trecho> InquiryStatement::trechosDoFiltro(const QString& conn, const QString& semPrefixo,
                                                                  const Renomear& nomes) const {
    QList<Trecho> r;
    QString feito;   // the filter text so far, for the separator connective
    for (const Clausula& c : clausulas_) {
        QString con;
        if (moldura_.conectivo == Conectivo::Separador)
            con = feito.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ");
        else if (moldura_.conectivo == Conectivo::E && !feito.isEmpty())
            con = QStringLiteral("AND");
        QString coluna = c.coluna;
        if (!semPrefixo.isEmpty()) coluna.remove(semPrefixo);
        QString antes = con + c.antes;
        if (nomes) {
            antes = nomes(antes, nullptr);
            coluna = nomes(coluna, &c);
        }
        const Trecho partes[] = {
            {antes, true},
            // A period's dialect text is made of the column and the dates only.
            c.tipo == Clausula::Tipo::Periodo
                ? Trecho{FuncSQL::fnSQLPeriodo(conn, coluna, c.valor.toDate(), c.ate.toDate(), c.comHora), true}
                : Trecho{coluna, true},
            {c.condicao, false},
        };
        for (const Trecho& t : partes) {
            r.append(t);
            feito += t.texto;
        }
    }
    return r;
}

QString InquiryStatement::filtro(const QString& conn) const {
    QString f;
    for (const Trecho& t : trechosDoFiltro(conn, QString())) f += t.texto;
    return f;
}

bool InquiryStatement::usaJuncao() const {
    return moldura_.juncao && !(moldura_.juncaoSoSemAdministradora && temAdministradora()) &&
           funcs::fnRestringeAoUsuario();
}

bool InquiryStatement::contaFiltro() const {
    for (const Clausula& c : clausulas_)
        if (c.conta) return true;
    return false;
}

QList<InquiryStatement::Trecho> InquiryStatement::trechos(const QString& conn, const QString& semPrefixo,
                                                          const Renomear& nomes) const {
    const QList<Trecho> filtro = trechosDoFiltro(conn, semPrefixo, nomes);
    QString f;
    for (const Trecho& t : filtro) f += t.texto;
    // Clauses that do not count (a default range) go with the WHERE they would have needed.
    const bool temFiltro = contaFiltro() && !f.trimmed().isEmpty();
    QList<Trecho> r;
    const auto fixo = [&](QString t) {
        if (!semPrefixo.isEmpty()) t.remove(semPrefixo);
        r.append({nomes ? nomes(t, nullptr) : t, true});
    };
    fixo(temFiltro && !moldura_.cabecaComFiltro.isEmpty() ? moldura_.cabecaComFiltro : moldura_.cabeca);
    if (usaJuncao()) {
        fixo(moldura_.juncaoAntes);
        if (moldura_.juncaoNoLock) fixo(FuncSQL::fnSQLNoLock(conn));
        fixo(moldura_.juncaoUsuario);
        r.append({modDralo::fnAspas(globals::gsUsuario), false});
        fixo(moldura_.juncaoDepois);
        if (temFiltro) {
            fixo(moldura_.introComJuncao);
            r += filtro;
        } else {
            fixo(moldura_.introComJuncaoVazio);
        }
    } else if (temFiltro) {
        fixo(moldura_.introFiltro);
        r += filtro;
    }
    fixo(moldura_.ordem);
    return r;
}

QString InquiryStatement::montar(const QString& conn) const {
    QString s;
    for (const Trecho& t : trechos(conn, QString())) s += t.texto;
    return s;
}

QString InquiryStatement::condicoes(const QString& conn, const QString& alias) const {
    const Condicoes c = condicoes(conn, alias, {});
    return c.filtro + c.ordem;
}

InquiryStatement::Condicoes InquiryStatement::condicoes(const QString& conn, const QString& alias,
                                                        const Renomear& nomes) const {
    QList<Trecho> partes = trechos(conn, alias + u'.', nomes);
    // The ordering is the frame's last text.
    QString ordem;
    if (!moldura_.ordem.isEmpty() && !partes.isEmpty()) ordem = partes.takeLast().texto;
    // The WHERE is looked for in the frame only: a typed value may hold the word.
    static const QString kWhere = QStringLiteral("WHERE");
    for (qsizetype i = partes.size() - 1; i >= 0; --i) {
        if (!partes[i].fixo) continue;
        const qsizetype p = partes[i].texto.lastIndexOf(kWhere);
        if (p < 0) continue;
        QString s = partes[i].texto.mid(p);
        for (qsizetype j = i + 1; j < partes.size(); ++j) s += partes[j].texto;
        return {s, ordem};
    }
    return {};
}

odbc::Recordset InquiryStatement::executar(const QString& conn) const {
    if (vazia()) return odbc::Recordset(QList<odbc::Field>{});
    return database::shared().ExecutarQuerySQL(montar(conn), conn);
}

Moldura molduraDaGrade(const QString& cabeca, bool noLock) {
    Moldura m;
    m.cabeca = cabeca;
    m.introFiltro = QStringLiteral("    WHERE ");
    m.juncao = true;
    m.juncaoAntes = QStringLiteral("        , CNC_Usuario_Admin usu");
    m.juncaoNoLock = noLock;
    m.juncaoUsuario = QStringLiteral("    WHERE UPPER(usu.usu_nome_usuario) = UPPER(");
    m.juncaoDepois = QStringLiteral(")") + QStringLiteral("      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
    return m;
}

Moldura molduraDeUsuario(const QString& cabeca, const QString& juncaoAdmin, const QString& ordem) {
    Moldura m;
    m.cabeca = cabeca;
    m.introFiltro = QStringLiteral(" WHERE ");
    m.juncao = true;
    m.juncaoSoSemAdministradora = true;
    m.juncaoAntes = QStringLiteral(", CNC_Usuario_Admin usu ");
    m.juncaoNoLock = true;
    m.juncaoUsuario = QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER(");
    m.juncaoDepois = QStringLiteral(") AND ") + juncaoAdmin + QStringLiteral(" ");
    m.conectivo = Conectivo::E;
    m.ordem = ordem;
    return m;
}

}  // namespace inquiry
