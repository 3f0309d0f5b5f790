/*
 * Turns driver calls into entries of one shared Recording and takes results and failures from the
 * script in it. Calls pass through record, which appends before it may throw, so a failed
 * statement is still in the log. A successful open and every close advance the driver's
 * generation, and a prepared statement is valid only while the generation it was made in lasts.
 * The query methods filter the log in call order, and Install makes the factory hand out these
 * drivers.
 */
#include "support/RecordingDriver.h"
#include "support/ChaveDosTestes.h"
#include <utility>

QStringList Recording::texts(RecordedCall::Kind kind) const {
    QStringList out;
    for (const auto& c : calls)
        if (c.kind == kind) out << c.text;
    return out;
}

// A text prepared once and run three times appears three times; preparing it adds nothing.
QStringList Recording::executed() const {
    QStringList out;
    for (const auto& c : calls)
        if (c.kind == RecordedCall::Execute || c.kind == RecordedCall::ExecutePrepared) out << c.text;
    return out;
}

QStringList Recording::sent(bool transactions) const {
    QStringList out;
    for (const auto& c : calls) {
        if (c.text.contains(QLatin1String("CRM_TEMPLATES"))) continue;
        if (c.kind == RecordedCall::Execute || c.kind == RecordedCall::ExecutePrepared) out << withoutBlanks(c.text);
        else if (!transactions) continue;
        else if (c.kind == RecordedCall::Begin) out << QStringLiteral("BEGIN");
        else if (c.kind == RecordedCall::Commit) out << QStringLiteral("COMMIT");
        else if (c.kind == RecordedCall::Rollback) out << QStringLiteral("ROLLBACK");
    }
    return out;
}

QString withoutBlanks(const QString& text) {
    QString r;
    bool aspas = false;
    for (QChar c : text) {
        // A doubled quote inside a value flips the state twice and so stays inside: f( 1, 'a ''b'
        // ) gives f(1,'a ''b').
        if (c == u'\'') aspas = !aspas;
        if (c != u' ' || aspas) r += c;
    }
    return r;
}

void RecordingDriver::open(const QString& cs, int) {
    record(RecordedCall::Open, cs);
    // Counted before the scripted failure, so opens includes failed attempts, which leave open_
    // and the generation as they were.
    ++r_->opens;
    if (!r_->failOpen.isEmpty()) throw odbc::DriverError(r_->failOpen);
    open_ = true;
    ++generation_;
}

void RecordingDriver::close() {
    // Closing again adds no entry but still advances the generation.
    if (open_) record(RecordedCall::Close, {});
    open_ = false;
    ++generation_;
}

void RecordingDriver::record(RecordedCall::Kind k, const QString& text, const QList<QVariant>& values) {
    r_->calls.append({k, text, values, id_});
    if (k == RecordedCall::Execute || k == RecordedCall::ExecutePrepared) {
        // QMap iterates in key order, so when several keys match, the smallest one's errors are
        // thrown. Entries stay until the test removes them, so a repeated statement fails again.
        // Preparing is not checked: the failure comes at execution.
        for (auto it = r_->failOn.constBegin(); it != r_->failOn.constEnd(); ++it)
            if (text.contains(it.key())) throw odbc::DriverError(it.value());
    }
}

void RecordingDriver::beginTransaction() { record(RecordedCall::Begin, {}); }
namespace {
// Raises the errors once, when there are any.
void failOnce(QList<odbc::ProviderError>& errors) {
    if (errors.isEmpty()) return;
    // The list is emptied before the throw, so the next commit or rollback goes through.
    const QList<odbc::ProviderError> e = std::exchange(errors, {});
    throw odbc::DriverError(e);
}
}  // namespace

void RecordingDriver::commit() {
    record(RecordedCall::Commit, {});
    failOnce(r_->failCommit);
}
void RecordingDriver::rollback() {
    record(RecordedCall::Rollback, {});
    failOnce(r_->failRollback);
}

odbc::ExecResult RecordingDriver::execute(const QString& sql) {
    record(RecordedCall::Execute, sql);
    if (r_->answer) return r_->answer(sql, {});
    return {};
}

class RecordingPrepared : public odbc::PreparedStatement {
public:
    // The parameter list is fixed here: a later change of the parameters script touches only
    // statements prepared afterwards.
    RecordingPrepared(RecordingDriver* d, QString text) : d_(d), text_(std::move(text)), gen_(d->generation_) {
        if (d_->r_->parameters) {
            params_ = d_->r_->parameters(text_);
        } else {
            for (QChar c : text_)
                if (c == '?') params_.append(odbc::ParamInfo{odbc::adVarChar, 255, 0, 0});
        }
    }
    QString text() const override { return text_; }
    bool isValid() const override { return d_->generation_ == gen_; }
    int parameterCount() override { return params_.size(); }
    odbc::ParamInfo parameter(int i) override {
        if (i < 0 || i >= params_.size())
            throw odbc::DriverError({odbc::ProviderError{0, "07009", "Invalid descriptor index"}});
        return params_[i];
    }
    odbc::ExecResult execute(const QList<QVariant>& values) override {
        d_->record(RecordedCall::ExecutePrepared, text_, values);
        if (d_->r_->answer) return d_->r_->answer(text_, values);
        return {};
    }
private:
    RecordingDriver* d_;  // the driver outlives its statements in these tests
    QString text_;
    unsigned gen_;
    QList<odbc::ParamInfo> params_;
};

std::unique_ptr<odbc::PreparedStatement> RecordingDriver::prepare(const QString& sql) {
    record(RecordedCall::Prepare, sql);
    return std::make_unique<RecordingPrepared>(this, sql);
}

RecordingDriver::Install::Install() : recording(std::make_shared<Recording>()) {
    // The factory keeps its own share of the recording instead of the guard's address, so a driver
    // that outlives the guard can still record.
    auto r = recording;
    odbc::setDriverFactory([r] { return std::make_shared<RecordingDriver>(r); }, database::ChaveDosTestes::conexao());
}

RecordingDriver::Install::~Install() { odbc::setDriverFactory(nullptr, database::ChaveDosTestes::conexao()); }

odbc::Recordset makeRecordset(const QStringList& fields, const QList<QVariantList>& rows) {
    QList<odbc::Field> fs;
    for (const auto& f : fields) fs.append(odbc::Field{f, odbc::adVarWChar, 0});
    odbc::Recordset rs(fs);
    for (const auto& r : rows) rs.addRow(QVector<QVariant>(r.begin(), r.end()));
    // Without rows there is no first one to move to, so the recordset stays as built.
    if (!rows.isEmpty()) rs.moveFirst();
    return rs;
}
