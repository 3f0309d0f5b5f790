#pragma once
// The condition of a locked read of the reach (alcance::Conferencia): made of typed values only,
// never of a caller's text. A column is a plain name, an alias before a dot allowed, and anything
// else is refused (AppError); a value is written by the kit's quoting (database::Arg) or as the
// date the read's base compares; a table another condition names must be declared (session/Donos.h).
//
//     c.travarDono(QStringLiteral("CNC_ARQUIVOS_EXPORTADOS"),
//                  alcance::Onde::igual(QStringLiteral("ArqS_Nome_Exportacao"), nome)
//                      .e(alcance::Onde::igual(QStringLiteral("AExp_Sequencial"), sequencial)));
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace visibilidade {
class Regra;
}

namespace alcance {

class Onde {
public:
    // Every row; no row.
    static Onde todas();
    static Onde nenhuma();
    // The column equal to a text, a whole number.
    static Onde igual(const QString& coluna, const QString& texto);
    static Onde igual(const QString& coluna, qint64 numero);
    // The column one of these; an empty list: no row.
    static Onde em(const QString& coluna, const QList<qint64>& numeros);
    static Onde em(const QString& coluna, const QList<qint32>& numeros);
    static Onde em(const QString& coluna, const QStringList& textos);
    // A name as the base compares it: letter case and blanks at the end aside.
    static Onde mesmoNome(const QString& coluna, const QString& nome);
    // The column's text equal to this one, blanks at the end aside on both sides (RTRIM).
    static Onde igualAparado(const QString& coluna, const QString& texto);
    // A date column equal to this moment (comHora) or this day, as the read's base writes it.
    static Onde data(const QString& coluna, const QDateTime& quando, bool comHora);
    // The same of the first of two date columns that is not null.
    static Onde data(const QString& coluna, const QString& senao, const QDateTime& quando, bool comHora);
    // The rows of 'tabela' (named 'alias' in the read) the rule sees, and those it does not: the
    // condition donos::clausula writes, read now.
    static Onde vistas(const visibilidade::Regra& regra, const QString& tabela, const QString& alias);
    static Onde naoVistas(const visibilidade::Regra& regra, const QString& tabela, const QString& alias);
    // Some row of the declared 'tabela', named 'alias', whose columns equal the read's column by
    // column ('dela' of that row, 'nossa' of the read's) and that meets 'condicao'.
    struct Liga {
        QString dela;
        QString nossa;
    };
    static Onde existe(const QString& tabela, const QString& alias, const QList<Liga>& liga, const Onde& condicao);
    // No such row.
    static Onde naoExiste(const QString& tabela, const QString& alias, const QList<Liga>& liga, const Onde& condicao);

    // A row must meet both.
    Onde e(const Onde& outra) const;

    // Every row: no condition at all.
    bool livre() const { return partes_.isEmpty(); }
    // "WHERE …" on the base 'conn' names (its dialect for dates); empty for every row.
    QString texto(const QString& conn) const;

private:
    using Parte = std::function<QString(const QString& conn)>;
    Onde() = default;
    explicit Onde(Parte p) { partes_ << std::move(p); }
    // The column one of these values, each already written by the kit; none: no row.
    static Onde emEscritos(const QString& coluna, const QStringList& escritos);
    static Onde existeOuNao(const char* antes, const QString& tabela, const QString& alias, const QList<Liga>& liga,
                            const Onde& condicao);
    // The conditions joined with AND, each whole.
    QString condicao(const QString& conn) const;
    QList<Parte> partes_;
};

// A column's name as a read writes it: letters, digits and '_', an alias and a dot before it
// allowed; anything else refused (AppError).
const QString& nomeDeColuna(const QString& nome);

}  // namespace alcance
