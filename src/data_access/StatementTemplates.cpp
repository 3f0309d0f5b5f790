#include "data_access/StatementTemplates.h"
#include "data_access/DatabaseKind.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"

#include <QRegularExpression>
#include <algorithm>

namespace StatementTemplates {
namespace {

const QString kFonte = QStringLiteral("duRID");

// The rest after one argument: trimmed, one comma dropped, trimmed again.
QString restoApos(const QString& resto, qsizetype fim) {
    QString r = resto.mid(fim).trimmed();
    if (r.startsWith(u',')) r = r.mid(1).trimmed();
    return r;
}

// Index of the quote that closes the value opened at 0, or -1. A doubled quote belongs to
// the value.
qsizetype aspaDeFecho(const QString& s) {
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s[i] != u'\'') continue;
        if (i + 1 < s.size() && s[i + 1] == u'\'') {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// One past the ")" that closes the IN group opened at 'in', outside the quoted codes (a ")" in
// a code is the code's); the whole rest when it never closes.
qsizetype fimDoGrupo(const QString& s, qsizetype in) {
    bool dentro = false;
    for (qsizetype i = in; i < s.size(); ++i) {
        if (s[i] == u'\'') dentro = !dentro;   // a doubled quote leaves and enters again
        else if (!dentro && s[i] == u')') return i + 1;
    }
    return s.size();
}

// The value of a key "KEY=value;" of a connection string; the key is found without regard
// to case and the value runs up to the next ";", which must be there.
std::optional<QString> valorDaChave(const QString& conn, const QString& chave) {
    const qsizetype pos = conn.toUpper().indexOf(chave);
    if (pos < 0) return std::nullopt;
    const qsizetype inicio = pos + chave.size() + 1;
    const qsizetype fim = inicio <= conn.size() ? conn.indexOf(u';', inicio) : -1;
    if (fim < 0) throw xdaSQL::erroDeExecucao(errnum::kInvalidCall, kFonte);
    return conn.mid(inicio, fim - inicio);
}

}  // namespace

QStringList fnSepararParametros(const QString& argumentos) {
    QStringList lista;
    QString resto = argumentos.trimmed();
    while (!resto.isEmpty()) {
        const qsizetype virgula = resto.indexOf(u',');
        if (virgula < 0) {
            lista << resto;
            break;
        }
        qsizetype fim = -1;   // one past the argument; the comma of a plain argument is skipped
        qsizetype tamanho = -1;
        if (resto.startsWith(u'\'')) {
            const qsizetype fecho = aspaDeFecho(resto);
            tamanho = fecho < 0 ? resto.size() : fecho + 1;
            fim = tamanho;
        } else if (const qsizetype in = resto.indexOf(QStringLiteral("IN("), 0, Qt::CaseInsensitive);
                   in >= 0 && in < virgula) {
            tamanho = fimDoGrupo(resto, in);
            fim = tamanho;
        } else {
            tamanho = virgula;
            fim = virgula + 1;
        }
        lista << resto.left(tamanho);
        resto = restoApos(resto, fim);
    }
    return lista;
}

QString fnSubstituirParametros(const QString& tmpl, const QStringList* args) {
    // The template's own text is kept apart from the values put in, and only the former is
    // searched for placeholders: a value holding "#" ("Loja #1", a "#"-joined list) is put in
    // once and never read as a placeholder.
    struct Pedaco {
        QString texto;
        bool valor;
    };
    QList<Pedaco> pedacos{{tmpl, false}};
    QStringList resto = args ? *args : QStringList();

    const auto montado = [&] {
        QString texto;
        for (const Pedaco& p : pedacos) texto += p.texto;
        return texto;
    };
    const auto modeloContem = [&](const QString& marca, Qt::CaseSensitivity cs) {
        return std::any_of(pedacos.cbegin(), pedacos.cend(),
                           [&](const Pedaco& p) { return !p.valor && p.texto.contains(marca, cs); });
    };
    // Every occurrence of the mark in the template's text becomes the value.
    const auto preencher = [&](const QString& marca, const QString& valor) {
        QList<Pedaco> novos;
        for (const Pedaco& p : pedacos) {
            if (p.valor) {
                novos << p;
                continue;
            }
            const QStringList partes = p.texto.split(marca);
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0) novos << Pedaco{valor, true};
                if (!partes[i].isEmpty()) novos << Pedaco{partes[i], false};
            }
        }
        pedacos = novos;
    };

    if (!modeloContem(QStringLiteral("#"), Qt::CaseSensitive)) {
        QString texto = tmpl;
        if (args) {
            for (qsizetype i = 0; i < resto.size(); ++i)
                texto += u' ' + resto[i] + (i + 1 < resto.size() ? "," : "");
        }
        return texto;
    }
    if (!args) throw xdaSQL::erroDeExecucao(errnum::kObjectNotSet, kFonte);

    // "#ORNTOP#" and then "#NTOP#" take the first arguments; the template is upper-cased.
    for (const QString& marca : {QStringLiteral("#ORNTOP#"), QStringLiteral("#NTOP#")}) {
        if (!modeloContem(marca, Qt::CaseInsensitive)) continue;
        if (resto.isEmpty()) throw xdaSQL::erroDeExecucao(errnum::kInvalidCall, kFonte);
        QString valor = resto.takeFirst();
        if (marca == u"#ORNTOP#") {
            const qsizetype top = valor.indexOf(u"TOP", 0, Qt::CaseInsensitive);
            valor = (top >= 0 ? valor.mid(top + 3) : valor).trimmed();
            if (valor.isEmpty()) valor = QStringLiteral("NULL");
        }
        for (Pedaco& p : pedacos)
            if (!p.valor) p.texto = p.texto.toUpper();
        preencher(marca, valor);
    }

    // The other placeholders in order of first appearance, one argument each.
    for (;;) {
        qsizetype antes = 0;   // length of the composed text before the piece searched
        qsizetype pedaco = -1, abre = -1;
        for (qsizetype i = 0; i < pedacos.size() && pedaco < 0; ++i) {
            if (!pedacos[i].valor && (abre = pedacos[i].texto.indexOf(u'#')) >= 0) pedaco = i;
            else antes += pedacos[i].texto.size();
        }
        if (pedaco < 0) {
            QString texto = montado();
            for (qsizetype i = 0; i < resto.size(); ++i)
                texto += u' ' + resto[i] + (i + 1 < resto.size() ? "," : "");
            return texto;
        }
        const QString& texto = pedacos[pedaco].texto;
        const qsizetype fecha = texto.indexOf(u'#', abre + 1);
        if (fecha < 0) {
            // A lone "#" opening the text matches nothing and uses the arguments up.
            if (antes + abre == 0) return montado();
            throw xdaSQL::erroDeExecucao(errnum::kInvalidCall, kFonte);
        }
        if (resto.isEmpty()) return montado();
        preencher(texto.mid(abre, fecha - abre + 1), resto.takeFirst());
    }
}

QString versaoDaConexao(const QString& conn) {
    return valorDaChave(conn, QStringLiteral("VERSAO")).value_or(QStringLiteral("0.00"));
}

std::optional<bool> startLogDaConexao(const QString& conn) {
    const auto valor = valorDaChave(conn, QStringLiteral("STARTLOG"));
    if (!valor) return std::nullopt;
    return *valor != u"0";
}

QString bancoDaConexao(const QString& conn) { return DatabaseKind::of(conn).templateBank; }

QString consultaTemplate(const QString& alias, const QString& banco, const QString& versao) {
    using modDralo::fnAspas;
    return "SELECT  NOME_FISICO FROM CRM_TEMPLATES WHERE ALIAS = " + fnAspas(alias.trimmed().toUpper()) +
           " AND BANCO  = " + fnAspas(banco) + " AND VERSAO = " + fnAspas(versao.trimmed().toUpper());
}

QString aplicarOracle(const QString& nomeFisico) {
    return nomeFisico.toUpper().replace(QStringLiteral("#NTOP#"), QStringLiteral("#ORNTOP#"));
}

bool comecaComClausula(const QString& resto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(WHERE|ORDER\\s+BY)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(resto).hasMatch();
}

QString fnMontarComandoCom(const QString& comando,
                           const std::function<QString(const QString& aliasPart)>& buscarTemplate) {
    if (comando.trimmed().isEmpty()) return QString();
    const qsizetype branco = comando.indexOf(u' ');
    if (branco < 0) return fnSubstituirParametros(buscarTemplate(comando), nullptr);
    // A name followed by SQL clauses: its template is a SELECT the clauses complete. They are
    // appended as written, never split as arguments, so a comma inside an IN list or a quoted
    // value stays where it was. Without a template the text goes as the caller wrote it.
    if (const QString resto = comando.mid(branco + 1); comecaComClausula(resto)) {
        const QString aliasPart = comando.left(branco + 1);
        const QString modelo = buscarTemplate(aliasPart);
        if (modelo == aliasPart) return comando;
        return modelo.trimmed() + u' ' + resto.trimmed();
    }
    const QStringList args = fnSepararParametros(comando.mid(branco));
    return fnSubstituirParametros(buscarTemplate(comando.left(branco + 1)), &args);
}

QString nomeDaChamada(const QString& comando) {
    const qsizetype branco = comando.indexOf(u' ');
    return branco < 0 ? comando : comando.left(branco).trimmed();
}

}  // namespace StatementTemplates
