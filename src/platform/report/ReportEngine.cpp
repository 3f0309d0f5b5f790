#include "platform/report/ReportEngine.h"
#include "platform/core/Amount.h"
#include "platform/core/ConnectionMask.h"
#include "platform/core/Format.h"
#include "platform/odbc/Columns.h"
#include "platform/odbc/Command.h"
#include "platform/report/Errors.h"
#include "platform/report/Format.h"
#include "platform/report/Ligacoes.h"
#include "platform/ui/Hourglass.h"
#include <QRegularExpression>
#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <optional>

namespace report {

// ---------------------------------------------------------------- factory
namespace {
EngineFactory gFactory;

QVariant normalised(const QVariant& v, int adoType) {
    // The layout sums numbers: amounts and decimals handed over as text become them.
    if (v.metaType() == QMetaType::fromType<Amount>()) return v.toDouble();
    if (v.typeId() == QMetaType::QString &&
        (adoType == odbc::adNumeric || adoType == odbc::adDecimal || adoType == odbc::adCurrency)) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok) return d;
    }
    return v;
}

// The fetched rows stay in the recordset's typed columns; the layout reads the cells it needs.
class RecordsetRows : public RowStore {
public:
    explicit RecordsetRows(odbc::Recordset rs)
        : rs_(std::move(rs)), rows_(rs_.recordCount()), texts_(size_t(rs_.fieldCount())),
          times_(size_t(rs_.fieldCount())) {
        for (int c = 0; c < rs_.fieldCount(); ++c) types_ << rs_.field(c).type;
    }
    int rowCount() const override { return rows_; }
    QVariant value(int row, int column) const override {
        const odbc::HeldCell cell = rs_.cellAt(row, column);
        switch (cell.type) {
        case odbc::CellType::Empty: return {};
        case odbc::CellType::Int32: return int(cell.integer);
        case odbc::CellType::Amount: return Amount::fromUnits(cell.integer).toDouble();
        case odbc::CellType::Text:
            if (cell.shared) {
                // A text held once for many rows (a status, a store's name) becomes one QString
                // that every row shares.
                std::vector<QString>& made = texts_[size_t(column)];
                const size_t entry = size_t(cell.integer);
                if (entry >= made.size()) made.resize(entry + 1);
                if (made[entry].isNull()) made[entry] = cell.text.toString();
                return made[entry];
            }
            break;
        case odbc::CellType::DateTime: {
            // A local date and time costs the C library's mktime to build; a value met again
            // (dates held as timestamps at midnight, a batch's moment) is built once.
            std::vector<MadeTime>& made = times_[size_t(column)];
            if (made.empty()) made.resize(kTimeSlots);
            MadeTime& slot = made[size_t((quint64(cell.integer) * 0x9E3779B97F4A7C15ULL) >> (64 - kTimeBits))];
            if (!slot.value.isValid() || slot.key != cell.integer) {
                slot.key = cell.integer;
                slot.value = odbc::variantOf(cell);
            }
            return slot.value;
        }
        default: break;
        }
        return normalised(odbc::variantOf(cell), types_[column]);
    }
    int moment(int row, int column, qint64* day, int* ms) const override {
        const odbc::HeldCell cell = rs_.cellAt(row, column);
        if (cell.type == odbc::CellType::Date) {
            *day = cell.integer;
            *ms = 0;
            return 1;
        }
        if (cell.type != odbc::CellType::DateTime) return 0;
        const odbc::DayAndMs t = odbc::splitDateTime(cell.integer);
        *day = t.day;
        *ms = t.ms;
        return 2;
    }

private:
    odbc::Recordset rs_;
    int rows_;
    QList<int> types_;
    mutable std::vector<std::vector<QString>> texts_;
    static constexpr int kTimeBits = 8, kTimeSlots = 1 << kTimeBits;
    struct MadeTime { qint64 key = 0; QVariant value; };
    mutable std::vector<std::vector<MadeTime>> times_;   // by column, a few recent values by key
};

QString firstDriverMessage(const odbc::DriverError& e) {
    return e.errors.isEmpty() ? QString::fromUtf8(e.what()) : e.errors.first().description;
}

// A connection the report could not open, said as the windows say it: a server that cannot be
// reached in the one sentence for it, anything else (a login refused) as the database's words;
// never the connect text, which names the data source and the login.
[[noreturn]] void failToConnect(const QString& sqlState, const QString& driverWords) {
    const QString words = driverWords.simplified();
    const bool unreachable = sqlState.isEmpty() || sqlState == QLatin1String("08001");
    QString text = unreachable ? servidorInalcancavel()
                               : QStringLiteral("Não foi possível conectar ao banco de dados.");
    if (!words.isEmpty()) text += QStringLiteral(" (") + words + u')';
    AppError e(kLogonFailed, QStringLiteral("Relatório"), text);
    e.sqlState = unreachable ? QStringLiteral("08001") : sqlState;
    throw e;
}
}  // namespace

std::unique_ptr<Engine> createEngine() {
    if (gFactory) return gFactory();
    return std::make_unique<ReportEngine>();
}
void setEngineFactory(EngineFactory factory) { gFactory = std::move(factory); }

namespace {
std::atomic<LeitorDeConsulta> gLeitorDeConsulta{nullptr};
}  // namespace
void definirLeitorDeConsulta(LeitorDeConsulta leitor) { gLeitorDeConsulta.store(leitor); }
void lerConsulta(const QString& sql, const QString& dialeto) {
    if (const LeitorDeConsulta l = gLeitorDeConsulta.load()) l(sql, dialeto);
}

QString maskPassword(const QString& connectText) { return fmt::maskConnectionPassword(connectText); }

// ---------------------------------------------------------------- data
DataTable OdbcDataSource::fetch(const QString& sql, const QList<QVariant>& values) {
    DataTable out;
    // The connection may be a form's, lent in the middle of its transaction: the read writes
    // nothing on it either way, and leaves that transaction as it found it.
    std::optional<odbc::ReadOnlyScope> readOnly;
    try {
        readOnly.emplace(*connection_);
        odbc::Command cmd;
        cmd.activeConnection = connection_;
        cmd.commandText = sql;
        odbc::Recordset rs;
        if (values.isEmpty()) {
            rs = cmd.execute();
        } else {
            cmd.prepared = true;
            auto& params = cmd.parameters();
            if (params.size() != values.size())
                fail(kDatabaseError, QStringLiteral("O procedimento espera %1 argumentos e o modelo tem %2.")
                                         .arg(params.size()).arg(values.size()));
            for (int i = 0; i < values.size(); ++i) params[i].value = values[i];
            rs = cmd.execute();
        }
        readOnly->end();
        if (!rs.isOpen()) return out;
        for (int c = 0; c < rs.fieldCount(); ++c) out.columns << rs.field(c).name;
        out.store = std::make_shared<const RecordsetRows>(rs);
        return out;
    } catch (const odbc::DriverError& e) {
        readOnly.reset();
        fail(kDatabaseError, firstDriverMessage(e));
    } catch (const AppError& e) {
        readOnly.reset();
        if (e.number == kDatabaseError) throw;
        fail(kDatabaseError, e.description);
    }
}

// ---------------------------------------------------------------- texts handed by the forms
ParameterText parseParameterText(const QString& text) {
    ParameterText p;
    const int first = text.indexOf(';');
    if (first < 0) fail(kUnknownParameter, QStringLiteral("Parâmetro sem valor: %1").arg(text));
    p.name = text.left(first).trimmed();
    QString rest = text.mid(first + 1);
    const int last = rest.lastIndexOf(';');
    if (last >= 0) {
        const QString flag = rest.mid(last + 1).trimmed().toLower();
        if (flag == "true" || flag == "false") rest = rest.left(last);
    }
    p.value = rest;
    return p;
}

FormulaText parseFormulaText(const QString& text) {
    const int eq = text.indexOf('=');
    if (eq <= 0) fail(kUnknownFormula, QStringLiteral("Fórmula sem nome ou sem valor: %1").arg(text));
    FormulaText f;
    f.name = text.left(eq).trimmed();
    const QString rest = text.mid(eq + 1).trimmed();
    const QChar q = rest.isEmpty() ? QChar() : rest[0];
    if ((q == '\'' || q == '"') && rest.lastIndexOf(q) > 0) {
        // Whatever stands between the first and the last quote, apostrophes of names included.
        QString literal = rest.mid(1, rest.lastIndexOf(q) - 1);
        f.formula = Formula::parse(QStringLiteral("'") + literal.replace('\'', "''") + '\'');
        return f;
    }
    try {
        f.formula = Formula::parse(rest);
    } catch (const FormulaError& e) {
        fail(kUnknownFormula, QStringLiteral("Fórmula %1 inválida: %2").arg(f.name, e.message));
    }
    return f;
}

QVariant convertParameter(const ParameterDef& def, const QString& value) {
    if (def.type == "label") return value;   // printed as given
    if (def.type == "text") return value;
    const QString v = value.trimmed();
    if (v.isEmpty() || v.compare("NULL", Qt::CaseInsensitive) == 0) return QVariant();
    bool ok = false;
    QVariant out;
    if (def.type == "integer") {
        const qint64 n = v.toLongLong(&ok);
        out = n;
    } else if (def.type == "number") {
        // An amount as the base writes it stays exact, bound and printed as typed.
        if (const auto a = Amount::parseDecimal(v)) {
            ok = true;
            out = a->toVariant();
        } else {
            out = value::toNumber(v, &ok);
        }
    } else if (def.type == "date" || def.type == "datetime") {
        const QDateTime dt = fmt::readDateTimeAnyForm(v);
        ok = dt.isValid();
        out = def.type == "date" ? QVariant(dt.date()) : QVariant(dt);
    } else {
        return QVariant();   // cursor: bound by the driver, never by value
    }
    if (!ok)
        fail(kBadValue, QStringLiteral("Valor inválido para o parâmetro %1 (%2): '%3'").arg(def.name, def.type, value));
    return out;
}

// On PostgreSQL the read runs read-only whatever the text (OdbcDataSource::fetch); SQL Server and
// Oracle have no such mode inside a transaction, so there what holds is the text itself: one
// statement that starts as a query and names none of the words that write, start another
// statement or change the session, outside quotes and comments. SQL Server runs a batch of
// statements that no ";" separates ("SELECT 1 DELETE t", "SELECT 1 SET ROWCOUNT 0", "SELECT 1
// SELECT 2"), takes "WITH x AS (...) DELETE FROM x" and "SELECT ... INTO t" (a new table): the
// words catch them, each kind's own and every kind's, and a second SELECT of the outer level that
// no set operator joins. A function a SELECT calls cannot write there (SQL Server forbids it,
// Oracle refuses the write inside a query); PostgreSQL's read-only mode still lets a function
// change the session or wait on a lock, so those functions are words too.
QString checkSingleSelect(const QString& sql, const QString& dialect) {
    // Every kind: statements that write, end or open a transaction, or call.
    static const QString comuns = QStringLiteral(
        "INSERT|UPDATE|DELETE|MERGE|INTO|EXEC|EXECUTE|CALL|CREATE|ALTER|DROP|TRUNCATE|GRANT|REVOKE|DENY|"
        "DECLARE|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|SET|RESET|LOCK|USE");
    static const QHash<QString, QString> doTipo = {
        // SQL Server: every statement a batch may hold after the first.
        {QStringLiteral("SQL"),
         QStringLiteral("DISABLE|ENABLE|WRITETEXT|UPDATETEXT|READTEXT|SHUTDOWN|KILL|DBCC|BACKUP|RESTORE|DUMP|LOAD|BULK|"
                        "CHECKPOINT|RECONFIGURE|SETUSER|REVERT|PRINT|RAISERROR|THROW|WAITFOR|GOTO|RETURN|WHILE|IF|BREAK|"
                        "CONTINUE|OPEN|CLOSE|DEALLOCATE|SAVE|SEND|RECEIVE|MOVE|GET|ADD")},
        // Oracle: what changes the session or the transaction beside a query.
        {QStringLiteral("ORA"),
         QStringLiteral("AUDIT|NOAUDIT|COMMENT|RENAME|PURGE|FLASHBACK|ANALYZE|EXPLAIN|ASSOCIATE|DISASSOCIATE|"
                        "DBMS_LOCK|DBMS_SESSION|DBMS_SQL|DBMS_JOB|DBMS_SCHEDULER|UTL_FILE|UTL_HTTP")},
        // PostgreSQL: statements and functions that change the session even read-only.
        {QStringLiteral("PG"),
         QStringLiteral("DO|COPY|LISTEN|NOTIFY|UNLISTEN|DISCARD|PREPARE|DEALLOCATE|VACUUM|ANALYZE|CLUSTER|REINDEX|"
                        "CHECKPOINT|LOAD|REFRESH|COMMENT|SECURITY|START|ABORT|SET_CONFIG|PG_ADVISORY_LOCK|"
                        "PG_ADVISORY_XACT_LOCK|PG_ADVISORY_LOCK_SHARED|PG_ADVISORY_XACT_LOCK_SHARED|PG_SLEEP|"
                        "PG_TERMINATE_BACKEND|PG_CANCEL_BACKEND|PG_RELOAD_CONF|LO_IMPORT|LO_EXPORT|DBLINK|DBLINK_EXEC|"
                        "PG_NOTIFY|PG_READ_FILE|PG_READ_BINARY_FILE")},
    };
    static const QHash<QString, QRegularExpression> words = [] {
        QHash<QString, QRegularExpression> r;
        QStringList todas{comuns};
        for (auto it = doTipo.cbegin(); it != doTipo.cend(); ++it) {
            r.insert(it.key(), QRegularExpression("\\b(" + comuns + u'|' + it.value() + ")\\b",
                                                  QRegularExpression::CaseInsensitiveOption));
            todas << it.value();
        }
        r.insert(QString(), QRegularExpression("\\b(" + todas.join(u'|') + ")\\b", QRegularExpression::CaseInsensitiveOption));
        return r;
    }();
    const QRegularExpression& writes = words.contains(dialect) ? words[dialect] : words[QString()];
    const auto refuse = [] { fail(kQueryRefused, QStringLiteral("A consulta do relatório deve ser um único comando SELECT.")); };
    QChar quote;
    int end = int(sql.size());
    QString outside;   // the text outside quotes and comments
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        outside += c;
        if (c == '\'' || c == '"') quote = c;
        else if (c == '[') quote = ']';   // a name between brackets (SQL Server)
        else if (c == '-' && sql.mid(i, 2) == "--") { const int nl = sql.indexOf('\n', i); i = nl < 0 ? int(sql.size()) : nl; outside += u' '; }
        else if (c == '/' && sql.mid(i, 2) == "/*") { const int e = sql.indexOf("*/", i + 2); i = e < 0 ? int(sql.size()) : e + 1; outside += u' '; }
        else if (c == ';') {
            if (!sql.mid(i + 1).trimmed().isEmpty()) refuse();
            end = i;
            break;
        }
    }
    const QString text = sql.left(end).trimmed();
    static const QRegularExpression start("^(SELECT|WITH)\\b", QRegularExpression::CaseInsensitiveOption);
    if (!start.match(text).hasMatch() || writes.match(outside).hasMatch()) refuse();
    // One SELECT of the outer level, save those a set operator joins to it ("UNION ALL SELECT").
    static const QRegularExpression word("[A-Za-z_][A-Za-z0-9_]*|[()]");
    static const QStringList joiners{"UNION", "INTERSECT", "EXCEPT", "MINUS", "ALL", "DISTINCT"};
    int depth = 0, selects = 0;
    QString before;
    for (auto it = word.globalMatch(outside); it.hasNext();) {
        const QString w = it.next().captured().toUpper();
        if (w == u'(') ++depth;
        else if (w == u')') --depth;
        else if (depth == 0 && w == QLatin1String("SELECT") &&
                 !joiners.contains(before) && ++selects > 1)
            refuse();
        before = w;
    }
    return text;
}

// ---------------------------------------------------------------- the run
void ReportEngine::reset() {
    *this = ReportEngine();
}

std::shared_ptr<Document> ReportEngine::produce() {
    ui::Hourglass hourglass;
    if (fileName_.trimmed().isEmpty()) fail(kNoTemplate, QStringLiteral("Nenhum modelo de relatório foi informado."));
    Template t = Template::load(fileName_);

    RunInput in;
    in.tmpl = &t;
    in.title = title_;

    // Parameters, by name: the position only decides which text wins.
    QList<QVariant> arguments;
    QHash<QString, QString> given;
    for (const QString& text : parameters_) {
        const ParameterText p = parseParameterText(text);
        const ParameterDef* def = t.findParameter(p.name);
        if (!def) {
            if (parameterKey(p.name) == "CR_CURSOR") continue;   // only Oracle binds the cursor
            fail(kUnknownParameter, QStringLiteral("Parâmetro desconhecido no relatório %1: %2")
                                        .arg(QFileInfo(t.fileName).fileName(), p.name));
        }
        given[parameterKey(def->name)] = p.value;
    }
    for (const ParameterDef& def : t.parameters) {
        const QString key = parameterKey(def.name);
        const QVariant v = given.contains(key) ? convertParameter(def, given[key])
                                               : (def.type == "label" ? QVariant(QString()) : QVariant());
        in.parameters[key] = v;
        if (def.isArgument()) arguments << v;
    }

    for (const QString& text : formulas_) {
        FormulaText f = parseFormulaText(text);
        const int i = t.findFormula(f.name);
        if (i < 0)
            fail(kUnknownFormula, QStringLiteral("Fórmula desconhecida no relatório %1: %2")
                                      .arg(QFileInfo(t.fileName).fileName(), f.name));
        t.formulas[i].formula = f.formula;
    }

    // The selection is checked before anything reaches the database.
    const QString selectionText = hasSelection_ ? selection_ : t.selection;
    try {
        in.selection = Formula::parse(selectionText, hasSelection_ ? 1 : t.selectionLine);
    } catch (const FormulaError& e) {
        fail(kSelectionRefused, QStringLiteral("Fórmula de seleção recusada (linha %1, coluna %2): %3")
                                    .arg(e.line).arg(e.column).arg(e.message));
    }
    QString sql;
    if (!sqlQuery_.trimmed().isEmpty()) {
        sql = checkSingleSelect(sqlQuery_, t.dialect);
        // A query handed by the form may read tables the template does not declare.
        static const QRegularExpression word("[A-Za-z_][A-Za-z0-9_]*");
        for (auto it = word.globalMatch(sql); it.hasNext();) t.tables << it.next().captured();
    }
    for (const FieldRef& r : in.selection.fields()) {
        if (r.table.isEmpty() || t.tables.isEmpty()) continue;
        const bool known = std::any_of(t.tables.begin(), t.tables.end(),
                                       [&](const QString& n) { return n.compare(r.table, Qt::CaseInsensitive) == 0; });
        if (!known)
            fail(kSelectionRefused, QStringLiteral("Fórmula de seleção recusada: a tabela %1 não é lida pelo relatório.")
                                        .arg(r.table));
    }

    if (t.kind == Template::Kind::Letter) return layoutReport(in);

    QList<QVariant> values;
    if (sql.isEmpty() && !t.query.isEmpty()) sql = checkSingleSelect(t.query, t.dialect);
    if (sql.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < arguments.size(); ++i) marks << QStringLiteral("?");
        sql = t.dialect == "PG" ? QStringLiteral("SELECT * FROM %1(%2)").arg(t.procedure, marks.join(", "))
                                : QStringLiteral("{CALL %1(%2)}").arg(t.procedure, marks.join(", "));
        values = arguments;
        // The stand-in's report functions only read (declared STABLE, which the server holds
        // them to): on PostgreSQL they run read-only as any query. SQL Server and Oracle run the
        // base's own procedures as they are, work tables included.
    }
    // What the database can apply of the selection goes to it as a condition with bound
    // values, so only the kept rows travel; the workstation still applies the whole formula.
    // Only PostgreSQL takes every statement as a derived table (an ORDER BY inside one is
    // refused by SQL Server), so the other kinds filter on the workstation alone.
    bool filtered = false;
    if (t.dialect == "PG" && !in.selection.isEmpty()) {
        QList<QVariant> conditionValues;
        const QString condition = in.selection.toSqlCondition(conditionValues, true);
        if (!condition.isEmpty()) {
            sql = QStringLiteral("SELECT * FROM (%1) zel_sel WHERE %2").arg(sql, condition);
            values << conditionValues;
            filtered = true;
        }
    }

    std::shared_ptr<DataSource> source = source_;
    if (!source) {
        odbc::ConnectionPtr c = connection_.get(odbc::ConnectionKey());
        if (!c) {
            if (connect_.trimmed().isEmpty())
                fail(kLogonFailed, QStringLiteral("Falha ao conectar ao banco de dados: nenhuma conexão foi informada."));
            try {
                const auto& logon = ligacoes().logon;
                c = std::make_shared<odbc::Connection>(odbc::ConnectionKey());
                c->open(logon ? logon(connect_) : connect_);
            } catch (const odbc::DriverError& e) {
                failToConnect(e.errors.isEmpty() ? QString() : e.errors.first().sqlState, firstDriverMessage(e));
            } catch (const AppError& e) {
                // A sentence of the program's own, already in the user's words, goes as it is.
                if (!e.conexaoPerdida()) fail(kLogonFailed, e.description);
                QString words = e.description;
                if (words.startsWith(servidorInalcancavel())) {
                    words = words.mid(servidorInalcancavel().size()).trimmed();
                    if (words.startsWith(u'(') && words.endsWith(u')')) words = words.mid(1, words.size() - 2);
                }
                failToConnect(e.sqlState, words);
            }
            if (!c) failToConnect(QString(), QString());
        }
        source = std::make_shared<OdbcDataSource>(c);
    }
    lerConsulta(sql, t.dialect);
    reportProgress(QStringLiteral("Lendo os dados do relatório..."), 0, 0);
    DataTable data;
    try {
        data = source->fetch(sql, values);
    } catch (const AppError& e) {
        // A column the rows lack, named by the selection, is the selection's fault.
        if (filtered && e.number == kDatabaseError)
            for (const FieldRef& r : in.selection.fields())
                if (e.description.contains(r.field, Qt::CaseInsensitive))
                    fail(kSelectionRefused, QStringLiteral("Fórmula de seleção recusada: campo {%1} desconhecido (%2)")
                                                .arg(r.table.isEmpty() ? r.field : r.table + '.' + r.field, e.description));
        throw;
    }
    in.data = &data;
    const QString stage = QStringLiteral("Montando as páginas do relatório...");
    in.progress = [&stage](qint64 done, qint64 total) { reportProgress(stage, done, total); };
    struct Close {
        ~Close() { reportProgress(QString(), 1, 1); }
    } close;
    return layoutReport(in);
}

void ReportEngine::run() {
    auto doc = produce();
    showPreview(doc, state_ == WindowState::Maximized);
}

void ReportEngine::exportPdf(const QString& path) {
    produce()->writePdf(path);
}

}  // namespace report
