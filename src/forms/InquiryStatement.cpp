#include "forms/InquiryStatement.h"
#include "session/Envio.h"
#include "data_access/Database.h"

#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/FuncsControles.h"

#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/core/LeadingNumber.h"
#include "session/funcs.h"

#include <QComboBox>
#include <algorithm>
#include <QHash>
#include <memory>
#include <optional>

namespace inquiry {

void InquiryStatement::visivel(const QString& chave, const visibilidade::Regra& regra, bool loja, const QString& coluna,
                               const QList<visibilidade::Escolha>& escolhas, const QVariant& valor) {
    regraAplicada_ = true;
    if (std::optional<Clausula> c = clausulaVisivel(chave, regra, loja, coluna, escolhas, valor)) clausulas_.append(*c);
}

std::optional<Clausula> InquiryStatement::clausulaVisivel(const QString& chave, const visibilidade::Regra& regra, bool loja,
                                                          const QString& coluna,
                                                          const QList<visibilidade::Escolha>& escolhas,
                                                          const QVariant& valor) {
    visibilidade::RestricaoDeColuna restricao(regra, loja, coluna, escolhas);
    if (restricao.livre()) return std::nullopt;
    Clausula c;
    c.chave = chave;
    c.antes = QStringLiteral(" ");
    c.coluna = coluna;
    if (valor.isValid())
        c.valor = valor;
    else if (!escolhas.isEmpty())
        c.valor = loja ? escolhas.first().loja : escolhas.first().administradora;
    c.vazia = restricao.nada();
    // A blank after it: a connective may follow, and "0AND" is no number to PostgreSQL.
    c.condicao = QStringLiteral(" ");
    c.regra = std::move(restricao);
    return c;
}

bool InquiryStatement::filtroAdministradora(const QComboBox& dcAdmin, const QString& coluna, const QString& chave) {
    return funcs::fnProtegido(QStringLiteral("FC_Filtro_Administradora"), [&] {
        visivel(chave, regra_, false, coluna, {{DataCombo::valor(dcAdmin), QString()}});
        return true;
    });
}

bool InquiryStatement::filtroLoja(const QComboBox& dcLoja, const QString& coluna, const QString& chave) {
    return funcs::fnProtegido(QStringLiteral("FC_Filtro_Loja"), [&] {
        const QString loja = DataCombo::valor(dcLoja);
        // A typed store that is no number is refused, as a choice the user can correct.
        if (!loja.isEmpty() && !fmt::isWholeNumber(loja))
            throw AppError(errnum::kTypeMismatch, QStringLiteral("funcs.FC_Filtro_Loja"), QStringLiteral("Type mismatch"));
        visivel(chave, regra_, true, coluna, {{QString(), loja}});
        return true;
    });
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
    const FuncSQL::FiltroStatus f =
        FuncSQL::fnSQLStatus(conn, coluna, codigo,
                             nuloComBrancos ? FuncSQL::LeituraStatus::AparadaNuloBrancos : FuncSQL::LeituraStatus::Aparada);
    Clausula c;
    c.chave = chave;
    c.valor = codigo;
    c.antes = f.antes;
    c.coluna = f.coluna;
    c.condicao = f.condicao;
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
    if (c.regra) return c.antes + c.regra->texto(coluna, false) + c.condicao;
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
        // The rule is given its column named as a statement names it; it leaves the alias out
        // itself, where that keeps the condition's meaning.
        bool semTabela = false;
        if (c.regra && !coluna.contains(u'.') && coluna != c.coluna) {
            coluna = c.coluna;
            semTabela = true;
        }
        const Trecho partes[] = {
            {antes, true},
            // A period's dialect text is made of the column and the dates only.
            c.tipo == Clausula::Tipo::Periodo
                ? Trecho{FuncSQL::fnSQLPeriodo(conn, coluna, c.valor.toDate(), c.ate.toDate(), c.comHora), true}
            : c.regra ? Trecho{c.regra->texto(coluna, semTabela), false}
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

bool InquiryStatement::contaFiltro() const {
    for (const Clausula& c : clausulas_)
        if (c.conta) return true;
    return false;
}

void InquiryStatement::exigeRegra() const {
    // Admin's rule and a named rule of the whole company restrict nothing.
    if (regra_.todos() || !regra_.motivoDaEmpresa().isEmpty() || regraAplicada_) return;
    for (const Clausula& c : clausulas_)
        if (c.regra) return;
    throw AppError(errnum::kTypeMismatch, QStringLiteral("inquiry.InquiryStatement"),
                   QStringLiteral("Consulta sem a regra de visibilidade do usuário"));
}

QList<InquiryStatement::Trecho> InquiryStatement::trechos(const QString& conn, const QString& semPrefixo,
                                                          const Renomear& nomes) const {
    exigeRegra();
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
    if (temFiltro) {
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
    const QString texto = montar(conn);
    // The statement holds its rule's conditions (montar refuses one that does not) and goes to
    // the base the caller names, the data base or the access-control one.
    return database::naConexao(conn, database::Envio::daConsulta(texto));
}

database::Envio InquiryStatement::envio(const QString& texto) const {
    exigeRegra();
    return database::Envio::daConsulta(texto);
}

Moldura molduraDaGrade(const QString& cabeca) {
    Moldura m;
    m.cabeca = cabeca;
    m.introFiltro = QStringLiteral("    WHERE ");
    return m;
}

Moldura molduraDeUsuario(const QString& cabeca, const QString& ordem) {
    Moldura m;
    m.cabeca = cabeca;
    m.introFiltro = QStringLiteral(" WHERE ");
    m.conectivo = Conectivo::E;
    m.ordem = ordem;
    return m;
}

}  // namespace inquiry
