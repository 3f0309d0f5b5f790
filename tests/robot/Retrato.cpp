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
        const Porcao p = escolha(tabela, cols.valueAt(i, 2).toString().split(','));
        if (p.condicao.isEmpty()) continue;
        QStringList sem;
        for (const QString& c : p.semColunas) sem << c.toLower();
        const QString j = p.projecao.isEmpty() ? "to_jsonb(t) - " + literal('{' + sem.join(',') + '}') + "::text[]"
                                               : p.projecao;
        partes << QString("SELECT %1 AS tabela, md5(coalesce(string_agg(j::text, '|' ORDER BY j::text), '')) AS resumo "
                          "FROM (SELECT %2 AS j FROM %3.%4 t WHERE %5) x")
                      .arg(literal(esquema + '.' + tabela), j, identificador(esquema), identificador(tabela), p.condicao);
    }
    QMap<QString, QString> r;
    if (partes.isEmpty()) return r;
    odbc::Recordset rs = superQuery(partes.join(" UNION ALL "), database);
    for (int i = 0; i < rs.recordCount(); ++i) r.insert(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString());
    return r;
}

QStringList mudadas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois) {
    QStringList r;
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (!antes.contains(it.key()) || antes.value(it.key()) != it.value()) r << it.key();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (!depois.contains(it.key())) r << it.key();
    return r;
}

QList<robot::WindowResult> tentar(const QList<robot::Window>& janelas, const Passe& passe, double* segundos) {
    const TestDb::Fresh modelo;
    if (passe.preparar) passe.preparar(modelo);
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
    const QList<robot::Window> tentadas = passe.escolher ? passe.escolher(janelas, modelo.name()) : janelas;
    QList<robot::WindowResult> r = robot::tryWindows(tentadas, passe.orcamento, passe.deUmaVez, como);
    if (segundos) *segundos = relogio.elapsed() / 1000.0;
    return r;
}

}  // namespace retrato
