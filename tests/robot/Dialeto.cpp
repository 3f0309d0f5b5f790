/*
 * Rewrites SQL in the SQL Server or Oracle dialect into text PostgreSQL can run, with patterns and
 * small scanners instead of a full parser. One function sets the order: call forms and template
 * lookups first, then function calls, then hints, prefixes and row limits outside quotes, and last
 * concatenation and the LIMIT. The scanners copy quoted values whole, so the text of a literal is
 * not taken for SQL. The driver sends each statement through that function before the inner driver
 * gets it, and a separate script defines functions that the rewriting leaves under their own
 * names.
 */
#include "robot/Dialeto.h"

#include "platform/odbc/ConnectionString.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace robot {

// An empty or unknown name counts as PostgreSQL, for which connection strings and texts pass
// through unchanged.
Tipo tipoDe(const QString& nome) {
    if (nome.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0) return Tipo::SqlServer;
    if (nome.compare(QLatin1String("oracle"), Qt::CaseInsensitive) == 0) return Tipo::Oracle;
    return Tipo::PostgreSQL;
}

QString nomeDe(Tipo tipo) {
    switch (tipo) {
        case Tipo::SqlServer: return QStringLiteral("sqlserver");
        case Tipo::Oracle: return QStringLiteral("oracle");
        default: return QStringLiteral("postgres");
    }
}

QString conexaoDoTipo(const QString& conexao, Tipo tipo) {
    if (tipo == Tipo::PostgreSQL) return conexao;
    QString r = conexao;
    // For SQL Server, "Provider=PostgreSQL;Client=x;Port=1" ends up as "Provider=SQLOLEDB;Port=1"
    // once the client is removed below.
    r.replace(QRegularExpression(QStringLiteral("Provider=PostgreSQL"), QRegularExpression::CaseInsensitiveOption),
              tipo == Tipo::SqlServer ? QStringLiteral("Provider=SQLOLEDB") : QStringLiteral("Provider=OraOLEDB.Oracle"));
    // The client the stand-in's string may name is the stand-in's, not the kind's.
    r.remove(QRegularExpression(QStringLiteral("Client=[^;]*;?"), QRegularExpression::CaseInsensitiveOption));
    return r;
}

namespace {

bool letra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Where the quoted value that opens at i ends (past its closing quote).
qsizetype fimDasAspas(const QString& t, qsizetype i) {
    for (++i; i < t.size(); ++i)
        if (t[i] == u'\'') {
            // A doubled quote is a quote inside the value, so both characters are skipped: 'it''s'
            // opening at 0 ends at 7.
            if (i + 1 < t.size() && t[i + 1] == u'\'') ++i;
            else return i + 1;
        }
    // An unclosed quote takes the rest of the text, which lets the callers' loops end normally.
    return t.size();
}

// The arguments of the call whose '(' is at 'abre', each as written, and where its ')' is.
QStringList argumentos(const QString& t, qsizetype abre, qsizetype* fecha) {
    // Only commas at depth 0 split, so CONVERT(CHAR(10), D, 103) gives "CHAR(10)", "D" and "103".
    // Empty parentheses give one empty argument, not an empty list.
    QStringList r;
    QString atual;
    int nivel = 0;
    for (qsizetype i = abre + 1; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'\'') {
            const qsizetype f = fimDasAspas(t, i);
            atual += t.mid(i, f - i);
            i = f - 1;
            continue;
        }
        if (c == u'(') ++nivel;
        // The depth is read before it is lowered: at 0 this is the call's own closing parenthesis,
        // above 0 it closes an inner one and is copied into the argument.
        if (c == u')' && nivel-- == 0) {
            r << atual.trimmed();
            *fecha = i;
            return r;
        }
        if (c == u',' && nivel == 0) {
            r << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    *fecha = -1;
    return {};
}

// Every call of one of 'nomes' (outside quotes) written again by 'como' from its arguments,
// themselves written again first.
using Reescrita = std::function<QString(const QString& nome, const QStringList& args)>;
QString reescrever(const QString& t, const QStringList& nomes, const Reescrita& como) {
    QString r;
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t[i];
        if (c == u'\'') {
            const qsizetype f = fimDasAspas(t, i);
            r += t.mid(i, f - i);
            i = f;
            continue;
        }
        // A word starts only where no word character or dot comes before, so the ISNULL in
        // MYISNULL( or X.ISNULL( is left alone.
        if (letra(c) && (i == 0 || (!letra(t[i - 1]) && t[i - 1] != u'.'))) {
            qsizetype f = i;
            while (f < t.size() && letra(t[f])) ++f;
            const QString palavra = t.mid(i, f - i);
            qsizetype abre = f;
            while (abre < t.size() && t[abre] == u' ') ++abre;
            if (abre < t.size() && t[abre] == u'(' && nomes.contains(palavra.toUpper())) {
                qsizetype fecha = -1;
                QStringList args = argumentos(t, abre, &fecha);
                // A call that is never closed leaves fecha at -1; its name is then copied as it
                // stands and the scan goes on behind it.
                if (fecha > 0) {
                    // The arguments must be done here because what 'como' returns is not scanned
                    // again: ISNULL(NVL(A, B), 0) becomes COALESCE(COALESCE(A, B), 0).
                    for (QString& a : args) a = reescrever(a, nomes, como);
                    r += como(palavra.toUpper(), args);
                    i = fecha + 1;
                    continue;
                }
            }
            r += palavra;
            i = f;
            continue;
        }
        r += c;
        ++i;
    }
    return r;
}

// The same text with 'de' replaced outside quotes.
QString foraDasAspas(const QString& t, const std::function<QString(const QString&)>& trocar) {
    QString r, trecho;
    for (qsizetype i = 0; i < t.size();) {
        if (t[i] == u'\'') {
            // Each stretch between quoted values is passed on by itself, so a pattern in 'trocar'
            // cannot match across a literal, and the stretch may be empty.
            r += trocar(trecho);
            trecho.clear();
            const qsizetype f = fimDasAspas(t, i);
            r += t.mid(i, f - i);
            i = f;
        } else {
            trecho += t[i++];
        }
    }
    return r + trocar(trecho);
}

QString funcoes(const QString& texto) {
    static const QStringList nomes = {"CONVERT", "DATEADD", "DATENAME", "ISNULL", "NVL", "TO_DATE"};
    return reescrever(texto, nomes, [](const QString& nome, const QStringList& a) -> QString {
        const auto tal = [&] { return nome + u'(' + a.join(QStringLiteral(", ")) + u')'; };
        if (nome == u"ISNULL" || nome == u"NVL") return QStringLiteral("COALESCE(") + a.join(QStringLiteral(", ")) + u')';
        if (nome == u"TO_DATE" && a.size() == 2)
            return QStringLiteral("CAST(TO_TIMESTAMP(%1, %2) AS timestamp)").arg(a[0], a[1]);
        if (nome == u"DATENAME" && a.size() == 2) return QStringLiteral("TO_CHAR(%1, 'Day')").arg(a[1]);
        // DATEADD(dd, 0, DATEDIFF(dd, 0, x)): the day of x.
        if (nome == u"DATEADD" && a.size() == 3 && a[2].startsWith(QLatin1String("DATEDIFF("), Qt::CaseInsensitive)) {
            qsizetype fecha = -1;
            // DATEDIFF is not in the list of names, so it still stands as written, though calls
            // inside it are already rewritten. DATEADD(dd, 0, DATEDIFF(dd, 0, D)) becomes
            // DATE_TRUNC('day', CAST(D AS timestamp)).
            const QStringList d = argumentos(a[2], a[2].indexOf(u'('), &fecha);
            if (d.size() == 3) return QStringLiteral("DATE_TRUNC('day', CAST(%1 AS timestamp))").arg(d[2]);
        }
        if (nome == u"CONVERT" && a.size() >= 2) {
            // Capitals without blanks make "char (10)" match too. CONVERT(CHAR(10), D, 103)
            // becomes TO_CHAR(D, 'DD/MM/YYYY'); a missing style reads as an empty string, so it
            // takes the plain CAST below.
            const QString tipo = a[0].toUpper().remove(u' ');
            if (tipo == u"DATETIME") return QStringLiteral("CAST(%1 AS timestamp)").arg(a[1]);
            if (tipo == u"CHAR(10)" && a.value(2) == u"103") return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(a[1]);
            if (tipo == u"CHAR(8)" && a.value(2) == u"108") return QStringLiteral("TO_CHAR(%1, 'HH24:MI:SS')").arg(a[1]);
            return QStringLiteral("CAST(%1 AS %2)").arg(a[1], a[0]);
        }
        // The scan has already moved past the whole call, so one that no case took must be put
        // back here or it would vanish from the text.
        return tal();
    });
}

// SQL Server's "+" beside a text is a concatenation.
QString concatenacao(const QString& t) {
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'\'') {
            const qsizetype f = fimDasAspas(t, i);
            r += t.mid(i, f - i);
            i = f - 1;
            continue;
        }
        if (t[i] == u'+') {
            qsizetype a = r.size() - 1;
            while (a >= 0 && r[a] == u' ') --a;
            qsizetype d = i + 1;
            while (d < t.size() && t[d] == u' ') ++d;
            // The left neighbour is looked up in the output and the right one in the input. In
            // NOME + ' - ' + CODIGO both signs touch a quote and become ||, while A + 1 keeps its
            // plus.
            const bool texto = (a >= 0 && r[a] == u'\'') || (d < t.size() && t[d] == u'\'') ||
                               t.mid(d, 8).compare(QLatin1String("TO_CHAR("), Qt::CaseInsensitive) == 0;
            r += texto ? QStringLiteral("||") : QStringLiteral("+");
            continue;
        }
        r += t[i];
    }
    return r;
}

bool instrucao(const QString& t) {
    // The closing \b stops a procedure such as SETUP from passing for a SET statement; for SQL
    // Server, a text that fails this test is treated as a procedure call.
    static const QRegularExpression re(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|TRUNCATE|BEGIN|COMMIT|ROLLBACK|SET|SHOW)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}

}  // namespace

QString paraOStandIn(const QString& texto, Tipo tipo) {
    if (tipo == Tipo::PostgreSQL) return texto;
    QString t = texto.trimmed();
    // The call forms: Oracle's CALL name(args), SQL Server's [EXEC] name args.
    static const QRegularExpression chamadaOracle(QStringLiteral("^CALL\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression exec(QStringLiteral("^EXEC(UTE)?\\s+"), QRegularExpression::CaseInsensitiveOption);
    // The ODBC escape a prepared call goes in: {CALL name(?, ?)}.
    static const QRegularExpression escape(QStringLiteral("^\\{\\s*CALL\\s+(.*)\\}$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = escape.match(t); m.hasMatch()) {
        // {CALL P(?, ?)} becomes SELECT * FROM P(?, ?), with the parameter marks kept in their
        // order for the prepared execution.
        t = QStringLiteral("SELECT * FROM ") + m.captured(1).trimmed();
    } else if (tipo == Tipo::Oracle && chamadaOracle.match(t).hasMatch()) {
        t = QStringLiteral("SELECT * FROM ") + t.mid(chamadaOracle.match(t).capturedLength());
    } else if (tipo == Tipo::SqlServer && !instrucao(t)) {
        t.remove(exec);
        // The first blank parts the name from its arguments: EXEC P 1, 'a' becomes SELECT * FROM
        // P(1, 'a'), and P alone becomes SELECT * FROM P().
        const qsizetype b = t.indexOf(u' ');
        const QString nome = b < 0 ? t : t.left(b);
        const QString args = b < 0 ? QString() : t.mid(b + 1).trimmed();
        t = QStringLiteral("SELECT * FROM ") + nome + u'(' + args + u')';
    }
    // The templates are the stand-in's: the kind's lookup reads them.
    if (t.contains(QLatin1String("FROM CRM_TEMPLATES"), Qt::CaseInsensitive))
        t.replace(QRegularExpression(QStringLiteral("BANCO\\s*=\\s*'(SQL|ORACLE)'")), QStringLiteral("BANCO = 'POSTGRES'"));
    // This needs the whole text, since a call's arguments may hold quoted values and the next step
    // cuts the text at those.
    t = funcoes(t);
    // Stays -1 when no limit is found, so that TOP 0 still counts as one. The lambda writes it by
    // reference, and a limit in a later stretch replaces an earlier one.
    int limite = -1;
    t = foraDasAspas(t, [&limite, tipo](const QString& s) {
        QString r = s;
        static const QRegularExpression dicas(QStringLiteral("\\bWITH\\s*\\((NOLOCK|UPDLOCK,\\s*ROWLOCK|TABLOCK,\\s*UPDLOCK,\\s*HOLDLOCK)\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression collate(QStringLiteral("\\bcollate\\s+SQL_Latin1_General_CP1_CI_AS"),
                                                QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression dbo(QStringLiteral("\\bdbo\\."), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression top(QStringLiteral("\\bTOP\\s+(\\d+)\\b"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression rownum(QStringLiteral("\\bROWNUM\\s*<=\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression colado(QStringLiteral("(?<![A-Za-z_0-9.])(\\d+)(?=[A-Za-z])"));
        r.remove(dicas).remove(collate).remove(dbo);
        // Oracle's limit on a lock wait: the stand-in's sessions have theirs.
        static const QRegularExpression espera(QStringLiteral("\\b(FOR\\s+UPDATE|IN\\s+EXCLUSIVE\\s+MODE)\\s+\\KWAIT\\s+\\d+"),
                                               QRegularExpression::CaseInsensitiveOption);
        // The \K in the pattern keeps what was matched before it: FOR UPDATE WAIT 5 loses only
        // WAIT 5, and the lock itself stays.
        if (tipo == Tipo::Oracle) r.remove(espera);
        if (const auto m = top.match(r); m.hasMatch()) {
            limite = m.captured(1).toInt();
            r.remove(top);
        }
        if (const auto m = rownum.match(r); m.hasMatch() && tipo == Tipo::Oracle) {
            limite = m.captured(1).toInt();
            // Oracle's derived table needs no name; the stand-in's does.
            static const QRegularExpression derivada(QStringLiteral("\\)\\s*WHERE\\s+ROWNUM"), QRegularExpression::CaseInsensitiveOption);
            // The name has to go in before ROWNUM is replaced, as this pattern looks for that
            // word. "(SELECT ...) WHERE ROWNUM <= 50" becomes "(SELECT ...) zel_rownum WHERE
            // true", with LIMIT 50 added at the end.
            r.replace(derivada, QStringLiteral(") zel_rownum WHERE ROWNUM"));
            r.replace(rownum, QStringLiteral("true"));
        }
        // Parts a number from a word run onto it, so 1AND becomes 1 AND. Digits that follow a
        // letter, an underscore or a dot are left, which protects names such as T1A.
        r.replace(colado, QStringLiteral("\\1 "));
        return r;
    });
    // Must follow funcoes, because concatenacao also recognises the TO_CHAR( that a CONVERT to
    // text has become.
    if (tipo == Tipo::SqlServer) t = concatenacao(t);
    // PostgreSQL takes the limit at the end of the query, after any ORDER BY: SELECT TOP 10 * FROM
    // X ORDER BY Y loses its TOP and gains LIMIT 10 here.
    if (limite >= 0) t += QStringLiteral(" LIMIT %1").arg(limite);
    return t;
}

// The roles zel_dados and zel_acesso must exist before this script runs, or its GRANTs fail.
// CREATE OR REPLACE lets it run again on the same database. The one-argument to_char overloads are
// there because PostgreSQL's own to_char also wants a format.
const char* funcoesDosTipos() {
    return R"(
        CREATE OR REPLACE FUNCTION bitand(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS 'SELECT a & b';
        CREATE OR REPLACE FUNCTION trunc(d timestamp) RETURNS timestamp LANGUAGE sql IMMUTABLE AS 'SELECT date_trunc(''day'', d)';
        CREATE OR REPLACE FUNCTION trunc(d date) RETURNS date LANGUAGE sql IMMUTABLE AS 'SELECT d';
        CREATE OR REPLACE FUNCTION month(d timestamp) RETURNS int LANGUAGE sql IMMUTABLE AS 'SELECT extract(month FROM d)::int';
        CREATE OR REPLACE FUNCTION year(d timestamp) RETURNS int LANGUAGE sql IMMUTABLE AS 'SELECT extract(year FROM d)::int';
        CREATE OR REPLACE FUNCTION to_number(t text) RETURNS numeric LANGUAGE sql IMMUTABLE AS 'SELECT t::numeric';
        CREATE OR REPLACE FUNCTION to_char(n numeric) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT n::text';
        CREATE OR REPLACE FUNCTION to_char(n bigint) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT n::text';
        CREATE OR REPLACE FUNCTION to_char(n text) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT n';
        CREATE OR REPLACE FUNCTION to_char(n integer) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT n::text';
        CREATE OR REPLACE FUNCTION to_char(n smallint) RETURNS text LANGUAGE sql IMMUTABLE AS 'SELECT n::text';
        CREATE OR REPLACE VIEW nls_database_parameters AS SELECT 'NLS_CHARACTERSET'::text AS parameter, 'AL32UTF8'::text AS value;
        GRANT SELECT ON nls_database_parameters TO zel_dados, zel_acesso;
        GRANT EXECUTE ON FUNCTION bitand(bigint, bigint), trunc(timestamp), trunc(date), month(timestamp), year(timestamp),
            to_number(text), to_char(numeric), to_char(bigint), to_char(text), to_char(integer), to_char(smallint)
            TO zel_dados, zel_acesso;
    )";
}

void DriverDoTipo::open(const QString& cs, int timeout) {
    // Only the role is read from the program's string; the rest of the connection comes from
    // TestDb and banco_. A string that does not mention zel_acesso opens as zel_dados.
    const QString papel = cs.contains(QLatin1String("zel_acesso"), Qt::CaseInsensitive) ? QStringLiteral("zel_acesso")
                                                                                        : QStringLiteral("zel_dados");
    interno_->open(odbc::toOdbcConnectionString(TestDb::connectionString(papel, banco_)), timeout);
}

}  // namespace robot
