/*
 * Compares databases from two angles. Digests per table are taken before and after a trial and
 * held against each other; or triggers planted in a base number each write, and are read back from
 * a given number on. Both go through a superuser connection opened for each query. The pass over
 * windows uses the digests: it readies a model, pictures it, then hands the runner a callback that
 * pictures a window's base and turns any difference into a problem.
 */
#include "robot/Retrato.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "support/TestDb.h"
#include <QElapsedTimer>
#include <memory>

namespace retrato {

odbc::Recordset superQuery(const QString& sql, const QString& database) {
    auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
    driver->open(TestDb::superConnection(database), 30);
    odbc::Recordset rs = driver->execute(sql).recordset;
    driver->close();
    return rs;
}

namespace {
// Doubles the quote inside the name, so a"b becomes "a""b"; the copy is needed because replace()
// works in place.
QString identificador(const QString& nome) { return '"' + QString(nome).replace('"', "\"\"") + '"'; }
QString literal(const QString& texto) { return '\'' + QString(texto).replace('\'', "''") + '\''; }
}  // namespace

QMap<QString, QString> tirar(const QString& database, const Escolha& escolha) {
    odbc::Recordset cols = superQuery(
        "SELECT n.nspname, c.relname, string_agg(a.attname, ',' ORDER BY a.attnum) "
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "  JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        " WHERE c.relkind IN ('r', 'p') AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
        "   AND n.nspname NOT LIKE 'pg_toast%' "
        " GROUP BY n.nspname, c.relname ORDER BY 1, 2",
        database);
    QStringList partes;
    for (int i = 0; i < cols.recordCount(); ++i) {
        const QString esquema = cols.valueAt(i, 0).toString(), tabela = cols.valueAt(i, 1).toString();
        // The chooser sees the table's bare name without its schema, and its live columns in table
        // order.
        const Porcao p = escolha(tabela, cols.valueAt(i, 2).toString().split(','));
        if (p.condicao.isEmpty()) continue;
        QStringList sem;
        // The jsonb subtraction matches keys exactly, and unquoted PostgreSQL names are stored in
        // lower case. A and B become '{a,b}'::text[]; no names give '{}', which removes nothing. A
        // projection replaces all this, so 'semColunas' then has no effect.
        for (const QString& c : p.semColunas) sem << c.toLower();
        const QString j = p.projecao.isEmpty() ? "to_jsonb(t) - " + literal('{' + sem.join(',') + '}') + "::text[]"
                                               : p.projecao;
        // Sorting the rows by their text keeps the digest free of physical order, and coalesce
        // gives an empty table a digest instead of NULL. The condition goes in unquoted, as SQL
        // over the alias t. The single arg() call fills every place at once, so a %1 inside a
        // condition is not replaced again.
        partes << QString("SELECT %1 AS tabela, md5(coalesce(string_agg(j::text, '|' ORDER BY j::text), '')) AS resumo "
                          "FROM (SELECT %2 AS j FROM %3.%4 t WHERE %5) x")
                      .arg(literal(esquema + '.' + tabela), j, identificador(esquema), identificador(tabela), p.condicao);
    }
    QMap<QString, QString> r;
    if (partes.isEmpty()) return r;
    // One statement for all tables means one snapshot: no write can fall between two digests.
    odbc::Recordset rs = superQuery(partes.join(" UNION ALL "), database);
    for (int i = 0; i < rs.recordCount(); ++i) r.insert(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString());
    return r;
}

// With a=1, b=2 before and b=3, c=4 after, the first loop gives b and c, the second adds a. The
// loops cannot name the same table twice.
QStringList mudadas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois) {
    QStringList r;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (!antes.contains(it.key()) || antes.value(it.key()) != it.value()) r << it.key();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (!depois.contains(it.key())) r << it.key();
    return r;
}

const QStringList& marcasDoLogin() {
    static const QStringList t = {"usu_data_acesso", "usu_qtd_acesso_neg", "data_hora_altr"};
    return t;
}

void marcarEscritas(const QString& base, const QStringList& livresDoUsuario) {
    // SECURITY DEFINER lets the trigger write its mark whatever the grants of the login that fired
    // it. On cnc_usuario the old and new rows are compared without the free columns, so an update
    // that changes nothing leaves no mark there, while on other tables it does.
    QString sql = QString(R"(
        CREATE TABLE %1 (n bigint GENERATED ALWAYS AS IDENTITY, tabela text);
        CREATE FUNCTION zel_robo_escrita() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public AS $f$
        BEGIN
            IF TG_OP = 'UPDATE' AND TG_TABLE_NAME = 'cnc_usuario'
               AND to_jsonb(OLD) - %2::text[] = to_jsonb(NEW) - %2::text[] THEN
                RETURN NULL;
            END IF;
            INSERT INTO %1 (tabela) VALUES (TG_TABLE_NAME);
            RETURN NULL;
        END $f$;)").arg(QLatin1String(kEscritas), literal('{' + livresDoUsuario.join(',').toLower() + '}'));
    // Read before the marks table exists, since the text above is sent only at the end. Were it
    // listed, it would get the trigger too, and each mark would fire another.
    const odbc::Recordset tabelas = superQuery(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' "
        " WHERE c.relkind = 'r' AND c.relname <> 'cnc_log_atividade'",
        base);
    for (int i = 0; i < tabelas.recordCount(); ++i) {
        const QString t = identificador(tabelas.valueAt(i, 0).toString());
        // TRUNCATE fires no row trigger, so emptying a table needs a second one, at statement
        // level.
        sql += QString("CREATE TRIGGER zel_robo_escrita AFTER INSERT OR UPDATE OR DELETE ON public.%1 "
                       "FOR EACH ROW EXECUTE FUNCTION zel_robo_escrita();"
                       "CREATE TRIGGER zel_robo_esvaziada AFTER TRUNCATE ON public.%1 "
                       "FOR EACH STATEMENT EXECUTE FUNCTION zel_robo_escrita();").arg(t);
    }
    TestDb::superExec(sql, base);
}

QStringList escritas(const QString& base, qint64 depois, qint64* ultima) {
    const odbc::Recordset rs = superQuery(
        QString("SELECT tabela, max(n) FROM %1 WHERE n > %2 GROUP BY tabela ORDER BY 1").arg(QLatin1String(kEscritas)).arg(depois), base);
    QStringList r;
    // Starting from 'depois' hands the same number back when nothing new was written, so the
    // caller can pass it to the next call.
    qint64 n = depois;
    for (int i = 0; i < rs.recordCount(); ++i) {
        r << rs.valueAt(i, 0).toString();
        // Rows come by table name, not by number: with marks 6 on b and 7 on a, the last row holds
        // 6, yet 'ultima' must be 7.
        n = qMax(n, rs.valueAt(i, 1).toLongLong());
    }
    if (ultima) *ultima = n;
    return r;
}

const QStringList& janelasQueSoOlham() {
    static const QStringList t = {
        // The management views, the indicators and the log of commands.
        "frmVisaoTotalizada", "frmVisaoSaldoRecVendas", "frmPosicaoContasRecData", "frmVisaoControleFluxo",
        "frmVisaoControleFluxoParcelas", "frmVisaoRecebiveisAOfertar", "frmIndicadores", "frmConsLogComandos",
        // Inquiries of receivables, of the cleaning runs and of the export monitor; the reports.
        "frmPrevRecLoja", "frmSaldoEmAberto", "frmRecebimentos", "frmLimpeza", "frmMonitorExp", "frmRelat",
        "frmAbout",
    };
    return t;
}

QList<robot::Window> soAsQueGravam(const QList<robot::Window>& janelas) {
    QList<robot::Window> r;
    for (const robot::Window& w : janelas)
        if (!janelasQueSoOlham().contains(w.form, Qt::CaseInsensitive)) r << w;
    return r;
}

QList<robot::WindowResult> tentar(const QList<robot::Window>& janelas, const Passe& passe, double* segundos) {
    const TestDb::Fresh modelo;
    // Must come before the picture, or the preparation's own changes would count as every
    // window's.
    if (passe.preparar) passe.preparar(modelo);
    // Shared, so that copies of the callback below hold one picture of the model.
    const auto antes = std::make_shared<const QMap<QString, QString>>(passe.retratar(modelo.name()));
    robot::RunAs como = passe.como;
    como.from = modelo.name();
    como.after = [antes, passe](robot::WindowResult& r, const QString& base) {
        const QStringList m = mudadas(*antes, passe.retratar(base));
        if (m.isEmpty()) return;
        robot::Problem p;
        p.window = r.window;
        p.check = passe.check;
        p.detail = passe.oQue + ", in " + m.join(", ") +
                   (r.dialogs.isEmpty() ? QString() : "; dialogs reached: " + r.dialogs.join(", "));
        r.problems << p;
    };
    QElapsedTimer relogio;
    relogio.start();
    // The clock already runs here: 'segundos' includes this choice, but not the model's
    // preparation or picture.
    const QList<robot::Window> tentadas = passe.escolher ? passe.escolher(janelas, modelo.name()) : janelas;
    QList<robot::WindowResult> r = robot::tryWindows(tentadas, passe.orcamento, passe.deUmaVez, como);
    if (segundos) *segundos = relogio.elapsed() / 1000.0;
    return r;
}

}  // namespace retrato
