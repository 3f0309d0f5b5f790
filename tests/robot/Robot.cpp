#include "support/ChaveDosTestes.h"
#include "robot/Robot.h"
#include "robot/Dialeto.h"
#include "robot/Retrato.h"
#include "session/Donos.h"
#include "session/Recusa.h"
#include "robot/DateTyping.h"
#include "app/Programa.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/TrialHints.h"
#include "robot/CheckingDriver.h"
#include "robot/JanelasDeTeste.h"
#include "forms/FormHelper.h"
#include "forms/MoneyBox.h"
#include "forms_registry/RegistryMaintenance.h"
#include "shell/MDIMain.h"
#include "shell/MenuTable.h"
#include "shell/frmLogin.h"
#include "session/globals.h"
#include "support/Literais.h"
#include "support/TestDb.h"
#include "support/UiScript.h"
#include "support/JanelaPrincipal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>
#include <cstdio>
#include <map>

namespace robot {

QJsonObject Problem::toJson() const {
    return {{"window", window}, {"check", check},       {"control", control},
            {"input", input},   {"statement", statement}, {"detail", detail},
            {"steps", QJsonArray::fromStringList(steps)}, {"finding", finding}};
}

Problem Problem::fromJson(const QJsonObject& o) {
    Problem p;
    p.window = o["window"].toString();
    p.check = o["check"].toString();
    p.control = o["control"].toString();
    p.input = o["input"].toString();
    p.statement = o["statement"].toString();
    p.detail = o["detail"].toString();
    for (const auto& s : o["steps"].toArray()) p.steps << s.toString();
    p.finding = o["finding"].toBool();
    return p;
}

bool onlyLooks(const QString& window, const QString& control) {
    Q_UNUSED(window);
    // Sair closes the window (the next round opens it again), Ajuda and SysInfo show a text,
    // Imprime/Imprimir a report on the screen. (Not Limpar: the processing queue's empties it.)
    static const QStringList prefixos = {"cmdSair", "cmdAjuda", "cmdImprim", "cmdSysInfo"};
    for (const QString& p : prefixos)
        if (control.startsWith(p)) return true;
    return false;
}

namespace {

// ---- what a careless or hostile user types
constexpr int kOneLonger = -1;   // marks the text one longer than the box takes
struct Input {
    QString text;
    int length = 0;   // kOneLonger: a text one character longer than the box's declared length
};
bool gCanaryInputs = false;   // the canary's pass: its payloads alone
bool gPlainInputs = false;    // nothing typed: the defaults, then the options changed

const QList<Input>& inputs() {
    if (gPlainInputs) {
        static const QList<Input> duas = {{""}, {""}};
        return duas;
    }
    if (gCanaryInputs) {
        static const QList<Input> canario = [] {
            QList<Input> l;
            for (const QString& p : canaryPayloads()) l << Input{p};
            return l;
        }();
        return canario;
    }
    static const QList<Input> t = {
        {""}, {"   "}, {"O'Brien"}, {"D'AGUA"}, {"\""}, {"%"}, {"_"}, {"#"}, {"#1#"}, {";"}, {"--"},
        {"' OR '1'='1"}, {QString(300, u'x')}, {"", kOneLonger}, {"ação"}, {"€"}, {"日本"},
        {" inicio"}, {"fim "}, {"abc"}, {"1.000,50"}, {"1500.75"}, {"-0"}, {"99999999999999999999"},
        {"31/02/2024"}, {"01/01/1900"}, {"31/12/9999"},
    };
    return t;
}

int declaredLength(QWidget* box) {
    if (auto* e = qobject_cast<QLineEdit*>(box)) return e->maxLength();
    if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit()) return c->lineEdit()->maxLength();
    return 32767;
}

QString inputFor(int round, QWidget* box) {
    const Input& i = inputs()[round];
    if (i.length != kOneLonger) return i.text;
    // A box without a length of its own gets the long text's neighbour.
    const int n = declaredLength(box);
    return QString(qMin(n, 300) + 1, u'y');
}

QString shown(const QString& input) {
    if (input.size() > 40) return QStringLiteral("\"%1…\" (%2 characters)").arg(input.left(12)).arg(input.size());
    return u'"' + input + u'"';
}

// ---- the controls of a window
// Qt's own parts of a control (a combo's line edit, a spin box's buttons), not the pages of a tab
// widget nor the viewport of a scroll area, whose controls are the window's.
bool holdsControls(const QWidget* p) {
    return (p->objectName() == QLatin1String("qt_tabwidget_stackedwidget") && qobject_cast<const QTabWidget*>(p->parentWidget())) ||
           (p->objectName() == QLatin1String("qt_scrollarea_viewport") && qobject_cast<const QScrollArea*>(p->parentWidget()));
}

bool internal(const QWidget* c, const QWidget& w) {
    for (const QWidget* p = c; p && p != &w; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_")) && !holdsControls(p)) return true;
        if (p != c && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
                       qobject_cast<const QTabBar*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
                       qobject_cast<const QAbstractItemView*>(p)))
            return true;
    }
    return false;
}

bool leftAlone(const QWidget* c, const QWidget& w) {
    for (const QWidget* p = c; p && p != &w; p = p->parentWidget())
        if (ui::leftAloneInTrial(*p)) return true;
    return false;
}

QString name(const QWidget* c) {
    if (!c) return {};
    if (!c->objectName().isEmpty()) return c->objectName();
    QString t;
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) t = b->text();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(c->metaObject()->className()), t);
}

// The window's own controls in tab order (dialogs it owns are windows of their own).
QList<QWidget*> inTabOrder(QWidget& w) {
    QList<QWidget*> out;
    QWidget* x = &w;
    for (int guard = 0; guard < 5000; ++guard) {
        x = x->nextInFocusChain();
        if (!x || x == &w) break;
        if (w.isAncestorOf(x) && !internal(x, w) && !leftAlone(x, w)) out << x;
    }
    return out;
}

bool editable(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return !e->isReadOnly();
    if (qobject_cast<QComboBox*>(c)) return true;
    if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) return !s->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(c)) return !t->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(c)) return !t->isReadOnly();
    return false;
}

QList<QWidget*> boxes(QWidget& w) {
    QList<QWidget*> out;
    for (QWidget* c : inTabOrder(w))
        if (editable(c)) out << c;
    return out;
}

QList<QAbstractButton*> buttons(QWidget& w) {
    QList<QAbstractButton*> out;
    for (QWidget* c : inTabOrder(w))
        if (auto* b = qobject_cast<QAbstractButton*>(c)) out << b;
    return out;
}

QList<QAbstractItemView*> grids(QWidget& w) {
    QList<QAbstractItemView*> out;
    for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>())
        if (!qobject_cast<QHeaderView*>(v) && v->window() == w.window() && !internal(v, w) && !leftAlone(v, w))
            out << v;
    return out;
}

int rows(QAbstractItemView* v) { return v->model() ? v->model()->rowCount(v->rootIndex()) : 0; }

QModelIndex firstCell(QAbstractItemView* v) {
    QAbstractItemModel* m = v->model();
    int col = 0;
    if (auto* t = qobject_cast<QTableView*>(v))
        while (col < m->columnCount(v->rootIndex()) && t->isColumnHidden(col)) ++col;
    return m->index(0, col, v->rootIndex());
}

QHeaderView* header(QAbstractItemView* v) {
    if (auto* t = qobject_cast<QTableView*>(v)) return t->horizontalHeader();
    if (auto* t = qobject_cast<QTreeView*>(v)) return t->header();
    return nullptr;
}

QString buttonName(int code) {
    switch (code) {
        case ui::vbOK: return "OK";
        case ui::vbCancel: return "Cancel";
        case ui::vbAbort: return "Abort";
        case ui::vbRetry: return "Retry";
        case ui::vbIgnore: return "Ignore";
        case ui::vbYes: return "Yes";
        case ui::vbNo: return "No";
    }
    return QString::number(code);
}

QList<int> buttonsOf(int style) {
    switch (style) {
        case ui::vbOKCancel: return {ui::vbOK, ui::vbCancel};
        case ui::vbAbortRetryIgnore: return {ui::vbAbort, ui::vbRetry, ui::vbIgnore};
        case ui::vbYesNoCancel: return {ui::vbYes, ui::vbNo, ui::vbCancel};
        case ui::vbYesNo: return {ui::vbYes, ui::vbNo};
        case ui::vbRetryCancel: return {ui::vbRetry, ui::vbCancel};
        default: return {ui::vbOK};
    }
}

void emitLine(const QJsonObject& o) {
    const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// ---- the trial
constexpr int kMaxDepth = 5;        // dialogs opened from dialogs, and so on
constexpr int kHistory = 4;         // earlier actions of a window given in the steps

struct Cursor {
    int round = 0;
    int phase = 0;   // 0 boxes, 1 Enter in the last box, 2 buttons
    int index = 0;
    bool done = false;
    QPointer<QWidget> lastBox;
    int gridRound = -1;
    QSet<QString> gridsTried;
};

struct Level {
    QPointer<QWidget> w;
    QString name;
    QString openedBy;      // the action of the level below that opened it
    QString inProgress;    // its action now under way
    QStringList history;
};

struct Action {
    int level = 0;
    QString window, control, input;
    QList<Statement> statements;
    QStringList escaped;
    QStringList answers;
};

class Trial {
public:
    explicit Trial(const Options& o) : o_(o) {}
    int run();
    void statement(const Statement& s) {
        if (actions_.isEmpty()) return;
        actions_.last()->statements << s;
        if (!namedSystem_ && namesSystem(s)) {
            namedSystem_ = true;
            emitLine({{"t", "system"}, {"statement", s.text.left(300)}});
        }
    }
    void escaped(const QString& what) {
        if (!actions_.isEmpty()) actions_.last()->escaped << what;
        else problem("", "exception", {}, {}, "between actions: " + what);
    }

private:
    bool setUp();
    bool logIn();
    void windowsMenu(QWidget* open);
    QWidget* openWindow();
    void modal(QWidget& d);
    // The keys of rows not the user's typed into the registry window's key controls, each row
    // found and its writes tried.
    void tryKeys();
    void drive(int level, bool oneRound);
    void step(int level, Cursor& c);
    void tryGrids(int level, Cursor& c);
    bool reveal(int level, QWidget* c);
    // Runs one user action on a window and checks the program after it.
    // Runs one user action on a window and checks the program after it; the answers given to
    // the boxes the action showed.
    QStringList perform(int level, QWidget* control, const QString& what, const QString& input,
                        const std::function<void()>& body);
    // What a money, rate or date box reads, checked once per box of each window.
    void checkBox(int level, QWidget* box);
    // Those of the window shown and enabled now and not checked yet.
    void checkBoxesShown(int level);
    // Notes the money, rate and date boxes of a window, so that the end of the trial can name
    // those it never could type into (disabled all along, say).
    void checkAmounts(int level, QLineEdit* box, const QString& kind);
    void checkDate(int level, QDateEdit* box);
    void boxResult(int level, const QString& kind, const QString& box, const QString& result);
    void noteBoxes(int level);
    void check(Action& a);
    void settle(bool outermost);
    bool alive(int level) const { return stack_[level].w && stack_[level].w->isVisible(); }
    bool overBudget() const { return clock_.isValid() && clock_.elapsed() > o_.budgetSeconds * 1000; }
    int round() const;
    QStringList steps() const;
    void problem(Problem p);
    void problem(const QString& window, const QString& check, const QString& control, const QString& input,
                 const QString& detail, bool finding = false) {
        Problem p;
        p.window = window;
        p.check = check;
        p.control = control;
        p.input = input;
        p.detail = detail;
        p.finding = finding;
        problem(p);
    }
    QString modalNotOurs() const;
    // A box shown during an action: a send the program's own checks refused fails the trial, as
    // does, in a pass of a kind or of plain inputs, an error box no statement the stand-in refused
    // explains.
    void checkMessage(const ui::Message& m);
    // The marks written since the last action, as "table (operation)" texts.
    QStringList newMarks();
    // The superuser's session on the copy, for the marks.
    odbc::Driver& super();
    // Whether a text of the action may have written: a write, a call, anything but a SELECT.
    // A read of tables alone writes nothing, so the marks are read only after one that may have.
    static bool mayWrite(const Action& a);
    // The tables the action wrote: those its texts write, and the copy's marks since the last
    // action that may have written.
    QStringList wrote(const Action& a, bool may);
    void tellWriter(const Action& a, const QStringList& tables);

    // The system chosen at the login, in the statement's text as a literal or among its values.
    bool namesSystem(const Statement& s) const {
        if (o_.system.isEmpty()) return false;
        if (s.text.contains(u'\'' + o_.system + u'\'', Qt::CaseInsensitive)) return true;
        for (const QVariant& v : s.values)
            if (v.toString().trimmed().compare(o_.system, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    Options o_;
    bool namedSystem_ = false;
    std::shared_ptr<odbc::Driver> marks_;
    qint64 marksSeen_ = 0;
    qint64 writesSeen_ = 0;
    QSet<QString> writersTold_;
    QMap<QString, ControlCost> costs_;
    QString form_, menuPath_;
    MenuTable::Modo mode_ = MenuTable::Modo::Filha;
    QTemporaryDir folder_;
    std::unique_ptr<CheckingDriver::Install> driver_;
    std::unique_ptr<cConexaoSQL> connection_;
    std::unique_ptr<UiScript> script_;
    QPointer<MDIMain> main_;
    QList<Level> stack_;
    QList<Action*> actions_;
    std::map<QString, Cursor> cursors_;   // references stay valid while dialogs add theirs
    QStringList dialogs_;
    QSet<QString> reported_;
    QSet<QString> boxesSeen_;   // window|box, checked
    struct BoxMet {
        QString window, kind, box;
    };
    std::map<QString, BoxMet> boxesMet_;   // window|box, every box of these kinds met
    QElapsedTimer clock_;
    int count_ = 0;
    int files_ = 0;
};

Trial* gTrial = nullptr;

int Trial::round() const {
    if (stack_.isEmpty()) return 0;
    const auto c = cursors_.find(stack_.last().name);
    return c == cursors_.end() ? 0 : qMin(c->second.round, int(inputs().size()) - 1);
}

QStringList Trial::steps() const {
    QStringList s;
    s << QStringLiteral("log in as \"%1\" (system %2) on a fresh copy of the demo database").arg(o_.user, o_.system);
    s << (o_.menuItem.isEmpty() ? QStringLiteral("open %1").arg(form_)
                                : QStringLiteral("choose the menu %1").arg(menuPath_));
    for (int i = 0; i < stack_.size(); ++i) {
        const Level& l = stack_[i];
        if (i == 0) {
            // The main window: only what is done on its menu bar.
            if (!l.inProgress.isEmpty() && l.inProgress != s[1])
                s << QStringLiteral("in MDIMain: %1").arg(l.inProgress);
            continue;
        }
        if (!l.history.isEmpty())
            s << QStringLiteral("in %1, earlier: %2").arg(l.name, l.history.mid(qMax(0, int(l.history.size()) - kHistory)).join("; "));
        QStringList held;
        if (l.w)
            for (QWidget* b : boxes(*l.w)) {
                QString t;
                if (auto* e = qobject_cast<QLineEdit*>(b)) t = e->text();
                else if (auto* c = qobject_cast<QComboBox*>(b)) t = c->currentText();
                else if (auto* sp = qobject_cast<QAbstractSpinBox*>(b)) t = sp->text();
                else if (auto* p = qobject_cast<QPlainTextEdit*>(b)) t = p->toPlainText();
                if (!t.isEmpty()) held << name(b) + '=' + shown(t);
            }
        if (!held.isEmpty()) s << QStringLiteral("in %1, the boxes hold %2").arg(l.name, held.join(", "));
        if (!l.inProgress.isEmpty()) s << QStringLiteral("in %1: %2").arg(l.name, l.inProgress);
    }
    return s;
}

void Trial::checkMessage(const ui::Message& m) {
    if (actions_.isEmpty()) return;
    const Action& a = *actions_.last();
    if (m.text.contains(recusa::frase())) {
        problem(a.window, "refused", a.control, a.input, "the program's own check refused a send: " + m.text.left(200));
        return;
    }
    const bool erro = m.icon == ui::vbCritical && m.text.contains(QLatin1String("Erro ("));
    if (!erro || (o_.kind.isEmpty() && !gPlainInputs)) return;
    QString recusado;
    for (const Statement& s : a.statements)
        if (!s.sqlState.isEmpty()) recusado = s.text;
    if (!recusado.isEmpty() && tipoDe(o_.kind) != Tipo::PostgreSQL) {
        // A text of the kind the stand-in could not run once turned back: listed, not failed.
        problem(a.window, "stand-in", a.control, a.input, "the stand-in refused the text turned back: " + recusado.left(300), true);
        return;
    }
    // The system's own errors for an action with no current row or before any search (a
    // selection from an empty list): the window's defined answer, listed.
    const bool doSistema = m.text.contains(QLatin1String("Erro (3021)")) || m.text.contains(QLatin1String("Erro (91)"));
    problem(a.window, "error box", a.control, a.input, m.text.left(300), doSistema);
}

odbc::Driver& Trial::super() {
    if (!marks_) {
        marks_ = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
        marks_->open(TestDb::superConnection(o_.database), 30);
    }
    return *marks_;
}

bool Trial::mayWrite(const Action& a) {
    for (const Statement& s : a.statements) {
        if (!s.text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || !donos::escritas(s.text).isEmpty())
            return true;
        for (const QString& o : donos::objetos(s.text))
            if (donos::chamada(o)) return true;
    }
    return false;
}

QStringList Trial::wrote(const Action& a, bool may) {
    QStringList tables;
    for (const Statement& s : a.statements)
        for (const QString& t : donos::escritas(s.text))
            if (!tables.contains(t)) tables << t;
    if (o_.writes && may) {
        const odbc::Recordset rs = super().execute(QStringLiteral(
            "SELECT tabela, max(n) FROM %1 WHERE n > %2 GROUP BY tabela ORDER BY 1").arg(QLatin1String(retrato::kEscritas)).arg(writesSeen_)).recordset;
        for (int i = 0; i < rs.recordCount(); ++i) {
            writesSeen_ = qMax(writesSeen_, rs.valueAt(i, 1).toLongLong());
            if (const QString t = rs.valueAt(i, 0).toString(); !tables.contains(t)) tables << t;
        }
    }
    return tables;
}

void Trial::tellWriter(const Action& a, const QStringList& tables) {
    QStringList via;
    for (const Action* o : actions_)
        if (!o->control.isEmpty()) via << o->window + u'|' + o->control;
    const QString key = a.window + u'|' + a.control + u'|' + via.join(u'>');
    if (writersTold_.contains(key)) return;
    writersTold_ << key;
    emitLine({{"t", "writer"}, {"window", a.window}, {"control", a.control},
              {"via", QJsonArray::fromStringList(via)}, {"tables", QJsonArray::fromStringList(tables)}});
}

QStringList Trial::newMarks() {
    const odbc::Recordset rs = super().execute(QStringLiteral(
        "SELECT n, tabela || ' (' || operacao || ')' FROM %1 WHERE n > %2 ORDER BY n").arg(QLatin1String(kMarcas)).arg(marksSeen_)).recordset;
    QStringList r;
    for (int i = 0; i < rs.recordCount(); ++i) {
        marksSeen_ = qMax(marksSeen_, rs.valueAt(i, 0).toLongLong());
        if (const QString m = rs.valueAt(i, 1).toString(); !r.contains(m)) r << m;
    }
    return r;
}

void Trial::problem(Problem p) {
    if (p.steps.isEmpty()) p.steps = steps();
    // The same fault seen again in later rounds is reported once.
    // A statement's message names what the input broke, so its SQLSTATE alone tells it apart.
    const bool statement = !p.statement.isEmpty();
    const QString key = p.window + '|' + p.check + '|' + p.control + '|' + p.detail.left(statement ? 14 : 60);
    if (reported_.contains(key)) return;
    reported_ << key;
    QJsonObject o = p.toJson();
    o["t"] = "problem";
    emitLine(o);
}

bool Trial::setUp() {
    xdaSQL::setProgramFolder(folder_.path());
    xdaSQL::gbStartLog = false;
    // The templates of the reports live beside the program.
    QFile::link(QCoreApplication::applicationDirPath() + "/Relatorios", folder_.filePath("Relatorios"));
    QFile cfg(folder_.filePath("dbconfig.cfg"));
    if (!cfg.open(QIODevice::WriteOnly)) return false;
    const Tipo tipo = tipoDe(o_.kind);
    const QString dados = conexaoDoTipo(TestDb::connectionString("zel_dados", o_.database), tipo);
    cfg.write(("Zel#" + dados + "\nZelHml#" + dados + "\nVOZAZIVAV#" +
               conexaoDoTipo(TestDb::connectionString("zel_acesso", o_.database), tipo) + "\n").toUtf8());
    cfg.close();
    const StatementSink sink = [](const Statement& s) {
        if (gTrial) gTrial->statement(s);
    };
    driver_ = std::make_unique<CheckingDriver::Install>(sink);
    if (tipo != Tipo::PostgreSQL) {
        // The kind's texts, checked as they leave the program, turned back under the connection.
        auto super = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
        super->open(TestDb::superConnection(o_.database), 30);
        super->execute(QString::fromLatin1(funcoesDosTipos()));
        super->close();
        const QString banco = o_.database;
        odbc::setDriverFactory(
            [sink, tipo, banco] {
                return std::make_shared<DriverDoTipo>(
                    std::make_shared<CheckingDriver>(odbc::createOdbcDriver(database::ChaveDosTestes::conexao()), sink), tipo,
                    banco);
            },
            database::ChaveDosTestes::conexao(), QStringLiteral("odbc"));
    }
    modDralo::reiniciarEstado();
    modDralo::carregarConfiguracao();
    globals::gbLogAtivo = false;
    connection_ = std::make_unique<cConexaoSQL>();
    globals::goConexaoSQL = connection_.get();
    // The client's today is the stand-in's.
    const odbc::Recordset hoje = connection_->ExecutarQuerySQL("SELECT zel_hoje()", dados, database::ChaveDosTestes::chave());
    Clock::pin(QDateTime(QDate::fromString(hoje.value(0).toString().trimmed(), Qt::ISODate), QTime(10, 0)));
    script_ = std::make_unique<UiScript>();
    // A report goes to the screen; its window is the engine's, not the form's.
    report::setPreviewHandler([](std::shared_ptr<const report::Document>, bool) {});
    programa::montar();
    registrarJanelasDeTeste();
    if (!o_.menuItem.isEmpty()) {
        const MenuTable::Item* i = MenuTable::item(o_.menuItem);
        if (!i) return false;
        form_ = i->form;
        mode_ = i->modo;
        for (const MenuTable::Item* x = i; x; x = x->pai.isEmpty() ? nullptr : MenuTable::item(x->pai))
            menuPath_ = QString(x->legenda).remove(u'&') + (menuPath_.isEmpty() ? QString() : " > " + menuPath_);
    } else {
        form_ = o_.form;
        mode_ = MenuTable::Modo::Modal;
    }
    return true;
}

void Trial::settle(bool outermost) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // Windows closed by the action go now, as they would when the event loop is back.
    if (outermost) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Trial::logIn() {
    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    settle(true);
    auto* usuario = login->findChild<QLineEdit*>("txtLogin");
    auto* senha = login->findChild<QLineEdit*>("txtSenha");
    auto* confirma = login->findChild<QAbstractButton*>("cmdConfirma");
    if (!usuario || !senha || !confirma) return false;
    auto* base = login->findChild<QComboBox*>("CmbBancoConexao");
    if (!base || base->findText(o_.system) < 0) {
        problem("frmLogin", "no window", {}, {}, "the login offers no system " + o_.system);
        return false;
    }
    base->setCurrentIndex(base->findText(o_.system));
    QTest::keyClicks(usuario, o_.user);
    QTest::keyClicks(senha, o_.password);
    QTest::mouseClick(confirma, Qt::LeftButton, {}, confirma->rect().center());
    settle(true);
    main_ = janela_principal::aberta();
    if (!main_) {
        problem("frmLogin", "no window", {}, {}, "the login as " + o_.user + " failed: " + script_->texts().join(" | "));
        return false;
    }
    main_->activateWindow();
    return true;
}

QString Trial::modalNotOurs() const {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return {};
    for (const Level& l : stack_)
        if (l.w == m) return {};
    QString text = m->windowTitle();
    return name(m) + (text.isEmpty() ? QString() : " \"" + text + '"');
}

void Trial::check(Action& a) {
    for (const QString& e : a.escaped)
        problem(a.window, "exception", a.control, a.input, "an exception escaped an event handler: " + e);
    const QString waiting = modalNotOurs();
    if (!waiting.isEmpty()) {
        problem(a.window, "modal left waiting", a.control, a.input, waiting + " was left open and waiting");
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        else if (QWidget* m = QApplication::activeModalWidget()) m->close();
    }
    int shownForms = 0;
    for (QWidget* x : QApplication::allWidgets())
        if (FormHelper::de(*x) && x->isVisible()) ++shownForms;
    if (globals::giFormsAbertos != FormHelper::contadas() || FormHelper::contadas() > shownForms)
        problem(a.window, "counter", a.control, a.input,
                 QStringLiteral("giFormsAbertos is %1, windows counted open %2, windows shown %3")
                     .arg(globals::giFormsAbertos).arg(FormHelper::contadas()).arg(shownForms));
    // The canary's pass: a payload that left its literal is caught in the text even when the
    // statement failed before it could call the canary.
    for (const Statement& s : a.statements)
        if (gCanaryInputs && !canarioPreso(s.text)) {
            Problem p;
            p.window = a.window;
            p.check = "canary";
            p.control = a.control;
            p.input = a.input;
            p.statement = s.text;
            p.detail = "a value left its literal";
            problem(p);
        }
    for (const Statement& s : a.statements) {
        const QString cls = s.sqlState.left(2);
        if (cls != "42" && cls != "22") continue;
        Problem p;
        p.window = a.window;
        p.check = cls == "42" ? "statement" : "data";
        p.control = a.control;
        p.input = a.input;
        p.statement = s.text;
        p.detail = QStringLiteral("SQLSTATE %1: %2").arg(s.sqlState, s.message);
        if (!s.values.isEmpty()) {
            QStringList v;
            for (const QVariant& x : s.values) v << (x.isValid() ? shown(x.toString()) : "NULL");
            p.statement += "  with values " + v.join(", ");
        }
        // A data exception is listed, not failed: the server refused a value it could not read. So
        // is, in a pass of another kind, a text the stand-in could not read once turned back: the
        // stand-in is no judge of that kind's language.
        p.finding = cls == "22" || tipoDe(o_.kind) != Tipo::PostgreSQL;
        problem(p);
    }
}

QStringList Trial::perform(int level, QWidget* control, const QString& what, const QString& input,
                           const std::function<void()>& body) {
    Level& l = stack_[level];
    Action a;
    a.level = level;
    a.window = l.name;
    a.control = control ? name(control) : QString();
    a.input = input;
    l.inProgress = what;
    ++count_;
    emitLine({{"t", "step"}, {"steps", QJsonArray::fromStringList(steps())}});
    actions_ << &a;
    QElapsedTimer took;
    took.start();
    try {
        body();
    } catch (const std::exception& e) {
        a.escaped << QString::fromLocal8Bit(e.what());
    } catch (...) {
        a.escaped << "an exception of unknown type";
    }
    settle(actions_.size() == 1);
    actions_.removeLast();
    if (!a.control.isEmpty()) {
        ControlCost& cost = costs_[a.window + u'|' + a.control];
        ++cost.actions;
        cost.seconds += took.elapsed() / 1000.0;
    }
    check(a);
    const bool may = mayWrite(a);
    if (const QStringList tables = wrote(a, may); !tables.isEmpty()) tellWriter(a, tables);
    if (o_.marks && may)
        if (const QStringList m = newMarks(); !m.isEmpty())
            problem(a.window, "fence", a.control, a.input, "wrote rows it must not reach: " + m.join(", "));
    // The level may have gone with a closed dialog.
    if (level < stack_.size()) {
        Level& after = stack_[level];
        after.inProgress.clear();
        after.history << what + (a.answers.isEmpty() ? QString() : " (" + a.answers.join("; ") + ")");
        if (after.history.size() > kHistory) after.history.removeFirst();
    }
    return a.answers;
}

// Shows the page of a tab that holds the control; false when the control cannot be reached.
bool Trial::reveal(int level, QWidget* control) {
    QPointer<QWidget> c = control;
    QWidget& w = *stack_[level].w;
    if (c->isVisible()) return c->isEnabled();
    for (QWidget* p = c; c && p && p != &w; p = p->parentWidget()) {
        auto* pages = qobject_cast<QStackedWidget*>(p->parentWidget());
        auto* tabs = pages ? qobject_cast<QTabWidget*>(pages->parentWidget()) : nullptr;
        if (!tabs || !tabs->isVisible()) continue;
        const int i = tabs->indexOf(p);
        if (i < 0 || i == tabs->currentIndex() || !tabs->isTabEnabled(i)) continue;
        QTabBar* bar = tabs->tabBar();
        perform(level, tabs, "click the tab \"" + tabs->tabText(i).remove(u'&') + "\" of " + name(tabs), {},
                [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center()); });
        if (!alive(level) || !c) return false;
    }
    return c && c->isVisible() && c->isEnabled();
}

// QTest knows the keys of ASCII only: other letters arrive as a keyboard layout sends them, a
// key without a code of its own that carries the letter as its text.
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(w, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

void activate(QWidget* w) {
    if (QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
}

void typeInto(QWidget* box, const QString& text) {
    auto* combo = qobject_cast<QComboBox*>(box);
    if (combo && !combo->isEditable()) {
        // A list to choose from: the letters search it, the arrow moves to the next entry.
        box->setFocus(Qt::TabFocusReason);
        typeText(box, text);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Tab);
        return;
    }
    QWidget* target = combo ? combo->lineEdit() : box;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) target = area->viewport();
    // The box's window is the active one, as it is under a user's mouse: else no focus moves
    // and nothing that runs on leaving a box ever runs.
    activate(box);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QWidget* keys = qobject_cast<QAbstractScrollArea*>(box) ? box : target;
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Delete);
    typeText(keys, text);
    // Leaving the box runs what checks it on the way out (not in a text area, where Tab is text).
    if (!qobject_cast<QAbstractScrollArea*>(box)) QTest::keyClick(keys, Qt::Key_Tab);
}

// A click into a date box where a user would (the middle of its text), its digits, and Tab.
void typeDigitsOfDate(QDateEdit* box, const QString& digits) {
    QPointer<QDateEdit> d = box;
    QLineEdit* text = d->findChild<QLineEdit*>();
    QWidget* target = text ? static_cast<QWidget*>(text) : d.data();
    activate(d);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    if (!d) return;
    QWidget* keys = QApplication::focusWidget();
    if (!keys || (keys != d && !d->isAncestorOf(keys))) keys = d;
    typeText(keys, digits);
    if (d) QTest::keyClick(keys, Qt::Key_Tab);
}

void clickButton(QAbstractButton* b) {
    // A check box or option answers a click on its mark, not anywhere in a stretched frame.
    const bool mark = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, mark ? QPoint(6, b->height() / 2) : b->rect().center());
}

// Which of the checked kinds a box is: "money", "rate", "date" or none.
QString boxKind(QWidget* b);

void Trial::step(int level, Cursor& c) {
    QWidget& w = *stack_[level].w;
    const int r = c.round;
    auto nextPhase = [&](int phase) {
        c.phase = phase;
        c.index = 0;
        if (phase > 2) {
            c.phase = 0;
            if (++c.round >= inputs().size()) c.done = true;
        }
    };
    // Nothing typed: straight to the buttons.
    if (gPlainInputs && c.phase < 2) {
        nextPhase(2);
        return;
    }
    if (c.phase == 0) {
        const QList<QWidget*> list = boxes(w);
        if (c.index >= list.size()) {
            nextPhase(1);
            return;
        }
        QPointer<QWidget> b = list[c.index++];
        if (!reveal(level, b) || !b) return;
        checkBox(level, b);
        if (!b || !alive(level) || !reveal(level, b) || !b) return;
        const QString text = inputFor(r, b);
        c.lastBox = b;
        perform(level, b, "type " + shown(text) + " into " + name(b), text, [&] { typeInto(b, text); });
        emitLine({{"t", "typed"}, {"window", stack_[level].name}, {"box", name(b)}});
        return;
    }
    if (c.phase == 1) {
        nextPhase(2);
        QWidget* b = c.lastBox;
        if (!b || !b->isVisible() || !b->isEnabled() || qobject_cast<QAbstractScrollArea*>(b)) return;
        QWidget* target = qobject_cast<QComboBox*>(b) && static_cast<QComboBox*>(b)->lineEdit()
                              ? static_cast<QComboBox*>(b)->lineEdit() : b;
        perform(level, b, "press Enter in " + name(b), inputFor(r, b), [&] {
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            QTest::keyClick(target, Qt::Key_Return);
        });
        return;
    }
    const QList<QAbstractButton*> list = buttons(w);
    if (c.index >= list.size()) {
        nextPhase(3);
        return;
    }
    QPointer<QAbstractButton> b = list[c.index++];
    // Check boxes and options change state in odd rounds only, so that the first round searches
    // with the window's own defaults and finds rows to try.
    if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && r % 2 == 0) return;
    if (o_.writingOnly && onlyLooks(stack_[level].name, name(b))) return;
    if (!reveal(level, b) || !b) return;
    perform(level, b, "click " + name(b), inputs()[r].text, [&] { clickButton(b); });
    // A box a check box or option just enabled is tried as a user would: right after the click.
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) checkBoxesShown(level);
    return;
}

void Trial::checkBoxesShown(int level) {
    if (!alive(level)) return;
    QList<QPointer<QWidget>> shownNow;
    for (QWidget* x : boxes(*stack_[level].w))
        if (!boxKind(x).isEmpty() && x->isVisible() && x->isEnabled() && !boxesSeen_.contains(stack_[level].name + '|' + name(x)))
            shownNow << x;
    for (const QPointer<QWidget>& x : shownNow)
        if (x && alive(level)) checkBox(level, x);
}

// ---- what a money, rate or date box reads
// The amounts a user types, each with the amount it is (in ten-thousandths).
struct TypedAmount {
    const char* text;
    qint64 units;
};
const TypedAmount kAmounts[] = {
    {"1.234,56", 12345600}, {"1234,56", 12345600}, {"1234.56", 12345600}, {"0,5", 5000}, {"-10", -100000},
};

QString boxKind(QWidget* b) {
    if (qobject_cast<RateBox*>(b)) return QStringLiteral("rate");
    if (qobject_cast<MoneyBox*>(b)) return QStringLiteral("money");
    // A date picker (day, month, year; "MM/yyyy" too), not one of date and time.
    if (auto* d = qobject_cast<QDateEdit*>(b); d && !d->displayFormat().contains(QRegularExpression("[hHmsz]")))
        return QStringLiteral("date");
    return {};
}

void Trial::boxResult(int level, const QString& kind, const QString& box, const QString& result) {
    emitLine({{"t", "box"}, {"window", stack_.value(level).name}, {"kind", kind}, {"box", box}, {"result", result}});
}

void Trial::checkBox(int level, QWidget* box) {
    const QString kind = boxKind(box);
    if (kind.isEmpty() || o_.writingOnly) return;
    const QString key = stack_[level].name + '|' + name(box);
    if (boxesSeen_.contains(key)) return;
    boxesSeen_ << key;
    if (kind == QLatin1String("date")) checkDate(level, static_cast<QDateEdit*>(box));
    else checkAmounts(level, static_cast<QLineEdit*>(box), kind);
}

// Each amount typed with real keys, then the box left: it shows the same amount in the regional
// form, or a box was shown and it holds nothing or what it held before.
void Trial::checkAmounts(int level, QLineEdit* box, const QString& kind) {
    QPointer<QLineEdit> e = box;
    const QString boxName = name(box);
    bool passed = true;
    int tried = 0;
    for (const TypedAmount& t : kAmounts) {
        if (!alive(level) || !e || !reveal(level, e) || !e) break;
        const QString typed = QString::fromLatin1(t.text);
        const QString before = e->text();
        QStringList at;   // the steps, this action the last
        const QStringList answers = perform(level, e, "type " + shown(typed) + " into " + name(e) + " and leave it (" + kind + " box check)",
                                            typed, [&] {
                                                at = steps();
                                                typeInto(e, typed);
                                            });
        if (!e) break;
        ++tried;
        const QString now = e->text();
        const std::optional<Amount> read = Amount::parseRegional(now);
        const bool same = read && read->units() == t.units;
        const bool refused = !answers.isEmpty() && (now.isEmpty() || now == before);
        if (same || refused) continue;
        passed = false;
        Problem p;
        p.window = stack_[level].name;
        p.check = kind + " box";
        p.control = boxName;
        p.input = typed;
        p.detail = QStringLiteral("typed %1 and left the box: it shows %2, %3")
                       .arg(shown(typed), shown(now),
                            answers.isEmpty() ? QStringLiteral("with no message") : "after " + answers.join("; "));
        p.steps = at;
        problem(p);
    }
    boxResult(level, kind, boxName, tried == 0 ? QStringLiteral("not reached") : passed ? QStringLiteral("pass") : QStringLiteral("fail"));
}

// A click into the box where a user would (the middle of its text), then the digits of a date:
// "01062024" gives 01/06/2024 (or a box refused it and the date stayed); "31022024" never gives
// another date.
void Trial::checkDate(int level, QDateEdit* box) {
    QPointer<QDateEdit> d = box;
    const QString boxName = name(box);
    auto typeDate = [&](const QString& digits) { typeDigitsOfDate(d, digits); };
    bool passed = true;
    int tried = 0;
    // The digits of 01/06/2024 in the box's own form ("01062024", "062024" for "MM/yyyy"), and
    // of a day that does not exist, 31/02/2024, where the box shows the day.
    const QString form = d->displayFormat();
    auto onlyDigits = [](QString t) { return t.remove(QRegularExpression("[^0-9]")); };
    struct Caso {
        QString digits;
        QString shows;   // the text it must show; empty: it must keep its date
    };
    QList<Caso> casos{{onlyDigits(QDate(2024, 6, 1).toString(form)), QDate(2024, 6, 1).toString(form)}};
    if (form.contains(QLatin1String("dd")) && form.contains(QLatin1String("MM")) && form.contains(QLatin1String("yyyy")))
        casos << Caso{onlyDigits(QString(form).replace("dd", "31").replace("MM", "02").replace("yyyy", "2024")), {}};
    for (const Caso& c : casos) {
        if (!alive(level) || !d || !reveal(level, d) || !d) break;
        if (!c.shows.isEmpty() && (QDate(2024, 6, 1) < d->minimumDate() || QDate(2024, 6, 1) > d->maximumDate())) continue;
        const QString& digits = c.digits;
        const QDate before = d->date();
        const QString beforeText = d->text();
        QStringList at;
        const QStringList answers = perform(level, d, "click into " + name(d) + ", type " + shown(digits) + " and leave it (date box check)",
                                            digits, [&] {
                                                at = steps();
                                                typeDate(digits);
                                            });
        if (!d) break;
        ++tried;
        const QDate now = d->date();
        const bool ok = !c.shows.isEmpty() ? d->text() == c.shows || (!answers.isEmpty() && now == before) : now == before;
        if (ok) continue;
        passed = false;
        Problem p;
        p.window = stack_[level].name;
        p.check = QStringLiteral("date box");
        p.control = boxName;
        p.input = digits;
        p.detail = QStringLiteral("clicked into the box and typed %1: it shows %2 (it showed %3), %4")
                       .arg(shown(digits), shown(d->text()), beforeText,
                            answers.isEmpty() ? QStringLiteral("with no message") : "after " + answers.join("; "));
        p.steps = at;
        problem(p);
    }
    // The dates a user types, each way he starts typing them.
    QStringList at;
    const QString typings = tryDateTypings(
        d,
        [&](const QString& what, const QString& input, const std::function<void()>& body) {
            return perform(level, d, what, input, [&] {
                at = steps();
                body();
            });
        },
        [&] { return alive(level) && d && reveal(level, d) && d; },
        [&](const QString& input, const QString& detail) {
            Problem p;
            p.window = stack_[level].name;
            p.check = QStringLiteral("date box");
            p.control = boxName;
            p.input = input;
            p.detail = detail;
            p.steps = at;
            problem(p);
        });
    if (typings == QLatin1String("fail")) passed = false;
    if (typings != QLatin1String("not reached")) ++tried;
    boxResult(level, QStringLiteral("date"), boxName, tried == 0 ? QStringLiteral("not reached") : passed ? QStringLiteral("pass") : QStringLiteral("fail"));
}

void Trial::noteBoxes(int level) {
    QWidget* w = stack_.value(level).w;
    if (!w || o_.writingOnly) return;
    for (QWidget* b : w->findChildren<QWidget*>()) {
        const QString kind = boxKind(b);
        if (kind.isEmpty() || internal(b, *w) || leftAlone(b, *w)) continue;
        boxesMet_[stack_[level].name + '|' + name(b)] = {stack_[level].name, kind, name(b)};
    }
}

void Trial::tryGrids(int level, Cursor& c) {
    if (c.gridRound != c.round) {
        c.gridRound = c.round;
        c.gridsTried.clear();
    }
    QList<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* v : grids(*stack_[level].w)) views << v;
    for (const QPointer<QAbstractItemView>& v : views) {
        if (!v || !alive(level)) continue;
        const QString n = name(v);
        if (c.gridsTried.contains(n) || !v->isVisible() || !v->isEnabled() || rows(v) == 0) continue;
        c.gridsTried << n;
        auto usable = [&] { return alive(level) && v && v->isVisible() && v->isEnabled() && rows(v) > 0; };
        auto cell = [&] {
            const QModelIndex i = firstCell(v);
            v->scrollTo(i);
            return v->visualRect(i).center();
        };
        const QString input = inputs()[c.round].text;
        // A header orders the rows: the passes that look only for writes leave it.
        if (QHeaderView* h = header(v); h && h->isVisible() && h->count() > 0 && !o_.writingOnly) {
            const int s = h->logicalIndexAt(0) < 0 ? 0 : h->logicalIndexAt(0);
            const QString title = v->model()->headerData(s, Qt::Horizontal).toString();
            perform(level, v, "click the header \"" + title + "\" of " + n, input, [&] {
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                  QPoint(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2));
            });
        }
        if (usable()) perform(level, v, "click row 1 of " + n, input, [&] { QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell()); });
        // A row chosen may show boxes of its own (a report's filter panel).
        if (usable()) checkBoxesShown(level);
        // Enter may close a dialog (its default button): the double-click goes first.
        if (usable()) perform(level, v, "double-click row 1 of " + n, input, [&] { QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell()); });
        if (usable()) perform(level, v, "press Enter in " + n, input, [&] { QTest::keyClick(v, Qt::Key_Return); });
        if (usable()) perform(level, v, "press Escape in " + n, input, [&] { QTest::keyClick(v, Qt::Key_Escape); });
        if (!alive(level)) return;
    }
}

void Trial::drive(int level, bool oneRound) {
    Cursor& c = cursors_[stack_[level].name];
    const int start = c.round;
    while (!c.done && alive(level) && !overBudget()) {
        if (oneRound && c.round != start) break;
        // Grids and lists with rows are tried once a round, as soon as they have rows.
        tryGrids(level, c);
        if (alive(level) && !overBudget()) step(level, c);
    }
}

// A dialog shown modally by an action: driven a round at a time, so that the window that
// opened it goes on with its own rounds; its later shows go on where the last one stopped.
void Trial::modal(QWidget& d) {
    // Level 0 is the main window: a modal shown straight from it is the window under trial.
    const bool underTrial = stack_.size() == 1 && d.objectName().compare(form_, Qt::CaseInsensitive) == 0;
    const QString n = underTrial ? form_
                      : d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
    if (!underTrial && (stack_.size() >= kMaxDepth || cursors_[n].done || overBudget())) return;
    if (!underTrial && !dialogs_.contains(n)) dialogs_ << n;
    // A list shown by a key that did not find one row: left without a choice.
    if (!underTrial && !o_.keys.isEmpty()) return;
    Level l{&d, n, stack_.last().inProgress, {}, {}};
    stack_ << l;
    settle(false);
    noteBoxes(int(stack_.size()) - 1);
    drive(int(stack_.size()) - 1, !underTrial);
    stack_.removeLast();
}

// The same text in the same form, changed: a number one more in its last digit, else another
// last letter.
QString changedText(const QString& t) {
    if (t.isEmpty()) return QStringLiteral("X");
    QString r = t;
    const QChar last = t.back();
    r.back() = last.isDigit() ? QChar(u'0' + (last.digitValue() + 1) % 10) : last == u'X' ? QChar(u'Y') : QChar(u'X');
    return r;
}

void Trial::tryKeys() {
    QPointer<RegistryMaintenance> r = qobject_cast<RegistryMaintenance*>(openWindow());
    if (!r) {
        problem(form_, "no window", {}, {}, "no registry window opened for the keys", true);
        return;
    }
    stack_ << Level{r.data(), form_, {}, {}, {}};
    const registries::RegistryDefinition def = r->definicao();
    // Clicks a button of the window if it can be clicked; the boxes it showed, answered.
    const auto press = [&](const char* n, const QString& row) -> QString {
        QPointer<QAbstractButton> b = r ? r->findChild<QAbstractButton*>(QLatin1String(n)) : nullptr;
        if (!alive(1) || !b || !reveal(1, b) || !b) return QStringLiteral("%1 cannot be clicked").arg(QLatin1String(n));
        const QStringList a = perform(1, b, "click " + name(b), row, [&] { clickButton(b); });
        return QLatin1String(n) + (a.isEmpty() ? QStringLiteral(": no message") : ": " + a.join("; "));
    };
    // Types values into their controls as a user would: the control that could not take its own.
    const auto type = [&](const QJsonArray& values, const QString& row) -> QString {
        for (const QJsonValue& k : values) {
            const QString control = k[0].toString(), value = k[1].toString();
            QPointer<QWidget> box = r ? r->findChild<QWidget*>(control) : nullptr;
            if (!alive(1) || !box || !reveal(1, box) || !box) return control + " cannot be reached";
            if (auto* cb = qobject_cast<QComboBox*>(box.data())) {
                int at = -1;
                for (int i = 0; i < cb->count() && at < 0; ++i)
                    if (cb->itemData(i, Qt::UserRole).toString().trimmed() == value.trimmed()) at = i;
                if (at < 0 && !cb->isEditable()) return control + " does not offer " + shown(value);
                const QString text = at < 0 ? value : cb->itemText(at);
                perform(1, cb, "choose " + shown(text) + " in " + control, row, [&] {
                    if (cb->isEditable()) return typeInto(cb, text);
                    activate(cb);
                    cb->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(cb, Qt::Key_Home);
                    for (int i = 0; i < at; ++i) QTest::keyClick(cb, Qt::Key_Down);
                    QTest::keyClick(cb, Qt::Key_Tab);
                });
            } else if (auto* d = qobject_cast<QDateEdit*>(box.data())) {
                const QString digits = QDate::fromString(value.left(10), Qt::ISODate).toString(d->displayFormat()).remove(QRegularExpression("[^0-9]"));
                perform(1, d, "type " + shown(digits) + " into " + control, row, [&] { typeDigitsOfDate(d, digits); });
            } else {
                perform(1, box, "type " + shown(value) + " into " + control, row, [&] { typeInto(box, value); });
            }
        }
        return QString();
    };
    // The row's key typed into its controls, and Localizar: empty when the window holds the row,
    // else what kept it from it.
    const auto find = [&](const QJsonArray& keys, const QString& row) -> QString {
        if (auto* c = r->findChild<QAbstractButton*>(QStringLiteral("cmdCancelar")); c && c->isEnabled()) press("cmdCancelar", row);
        if (const QString missed = type(keys, row); !missed.isEmpty()) return missed;
        const QString said = press("cmdLocalizar", row);
        if (!alive(1) || !r) return QStringLiteral("the window closed");
        return r->iModo() == 2 ? QString() : "not found (" + said + ")";
    };
    // Changes one field as a user would: a check box ticked or cleared, else a text box's text,
    // else a spin box one up; the registry's fields first, then the window's own boxes.
    const auto change = [&](const QString& row) -> QString {
        QList<QWidget*> campos;
        for (const registries::Campo& c : def.campos)
            if (QWidget* x = r->findChild<QWidget*>(c.controle)) campos << x;
        for (QWidget* x : inTabOrder(*r)) campos << x;
        QStringList chaves;
        for (const registries::Campo& c : def.chaves) chaves << c.controle;
        QPointer<QWidget> box;
        for (int kind = 0; kind < 3 && !box; ++kind)
            for (QWidget* x : campos) {
                if (box || !x->isEnabled() || chaves.contains(x->objectName())) continue;
                auto* e = qobject_cast<QLineEdit*>(x);
                auto* sp = qobject_cast<QAbstractSpinBox*>(x);
                if (kind == 0 ? qobject_cast<QCheckBox*>(x) != nullptr
                    : kind == 1 ? e && !e->isReadOnly() && !e->text().isEmpty()
                                : sp && !sp->isReadOnly())
                    box = x;
            }
        if (!box || !alive(1) || !reveal(1, box) || !box) return QStringLiteral("no field changed");
        if (auto* b = qobject_cast<QCheckBox*>(box.data())) {
            perform(1, b, "click " + name(b), row, [&] { clickButton(b); });
            return name(b) + (b && b->isChecked() ? " ticked" : " cleared");
        }
        if (auto* sp = qobject_cast<QAbstractSpinBox*>(box.data())) {
            perform(1, sp, "press Up in " + name(sp), row, [&] {
                activate(sp);
                sp->setFocus(Qt::TabFocusReason);
                QTest::keyClick(sp, Qt::Key_Up);
                QTest::keyClick(sp, Qt::Key_Tab);
            });
            return name(box) + (box ? " now " + shown(sp->text()) : QString());
        }
        const QString text = changedText(static_cast<QLineEdit*>(box.data())->text());
        perform(1, box, "type " + shown(text) + " into " + name(box), row, [&] { typeInto(box, text); });
        return name(box) + " changed to " + shown(text);
    };
    for (const QJsonValue& v : QJsonDocument::fromJson(o_.keys.toUtf8()).array()) {
        if (!alive(1) || !r || overBudget()) break;
        const QString row = v["row"].toString();
        const QJsonArray keys = v["keys"].toArray();
        QStringList said;
        if (QString missed = find(keys, row); !missed.isEmpty()) {
            said << missed;
        } else {
            said << "read";
            if (const QString missed = type(v["fields"].toArray(), row); !missed.isEmpty()) said << missed;
            said << change(row) << press("cmdSalvar", row);
            missed = alive(1) && r ? find(keys, row) : QStringLiteral("the window closed");
            said << (missed.isEmpty() ? "read again; " + press("cmdExcluir", row) : missed);
        }
        // What each key reached, in the report.
        problem(form_, "key", row, {}, said.join("; "), true);
    }
    stack_.removeLast();
}

// Clicks "Janelas" on the menu bar; with a window open it must drop down and list it, and its
// entry must bring that window forward.
void Trial::windowsMenu(QWidget* open) {
    QMenu* menu = main_->menu("mnuJan");
    QMenuBar* bar = main_->menuBar();
    if (!menu) return;
    auto closeMenu = [&] {
        if (menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
        if (menu->isVisible()) menu->close();
    };
    perform(0, menu, "click the menu \"Janelas\"", {}, [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    });
    // With no window open the list is empty: the user closes whatever dropped down and goes on.
    if (!open) {
        closeMenu();
        return;
    }
    {
        if (!menu->isVisible()) {
            problem("MDIMain", "menu", "mnuJan", {},
                     "the \"Janelas\" menu does not drop down with a window open");
        } else {
            QAction* entry = nullptr;
            for (QAction* a : menu->actions())
                if (a->text().contains(open->windowTitle())) entry = a;
            if (!entry) {
                problem("MDIMain", "menu", "mnuJan", {}, "the \"Janelas\" menu does not list the open window");
            } else {
                perform(0, menu, "choose \"" + entry->text().remove(u'&') + "\" in the menu \"Janelas\"", {}, [&] {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                });
                auto* sub = main_->mdiArea()->activeSubWindow();
                if (!sub || sub->widget() != open)
                    problem("MDIMain", "menu", "mnuJan", {}, "the window's entry in \"Janelas\" does not bring it forward");
            }
        }
    }
    closeMenu();
}

QWidget* Trial::openWindow() {
    const QString what = o_.menuItem.isEmpty() ? "open " + form_ : "choose the menu " + menuPath_;
    perform(0, nullptr, what, {}, [&] {
        if (!o_.menuItem.isEmpty()) {
            QAction* a = main_->item(o_.menuItem);
            // A configuration entry may show the window under another of its items.
            if (!a->isVisible())
                for (const MenuTable::Item& i : MenuTable::itens())
                    if (i.tipo == MenuTable::Tipo::Item && i.form.compare(form_, Qt::CaseInsensitive) == 0 &&
                        main_->item(i.controle)->isVisible()) {
                        a = main_->item(i.controle);
                        break;
                    }
            a->trigger();
        } else {
            QWidget* w = MenuTable::fabrica(form_)(main_);
            w->setAttribute(Qt::WA_DeleteOnClose);
            FormHelper::mostrarModal(*w);
        }
    });
    if (mode_ == MenuTable::Modo::Modal) return nullptr;
    QWidget* w = FormHelper::aberta(form_);
    return w && w->isVisible() ? w : nullptr;
}

int Trial::run() {
    gTrial = this;
    if (!setUp() || !logIn()) {
        emitLine({{"t", "end"}, {"actions", count_}, {"seconds", 0}, {"ending", "no window"}});
        return 1;
    }
    script_->answerAlways([this](const ui::Message& m) {
        checkMessage(m);
        const QList<int> b = buttonsOf(m.buttons);
        // A window may ask again whatever was answered ("try other criteria?"): as a person
        // would, the same question asked again within one step gets the next answer in turn.
        const QString asked = "box \"" + m.text.left(60) + "\" answered ";
        int again = 0;
        if (!actions_.isEmpty())
            for (const QString& a : actions_.last()->answers) again += a.startsWith(asked) ? 1 : 0;
        // The key pass answers Yes wherever it is asked (to delete, to go on).
        const int answer = !o_.keys.isEmpty() ? (b.contains(ui::vbYes) ? ui::vbYes : b.first())
                                              : b[(round() + again) % b.size()];
        if (!actions_.isEmpty()) actions_.last()->answers << asked + buttonName(answer);
        return answer;
    });
    script_->answerFileAlways([this](const ui::FileDialogRequest& r) {
        const QDir dir(folder_.path());
        QString answer;
        switch (round() % 3) {
            case 0:
                if (r.kind == ui::FileDialogKind::Directory) answer = dir.path();
                else if (r.kind == ui::FileDialogKind::Save) answer = dir.filePath(QStringLiteral("saida%1.txt").arg(++files_));
                else {
                    answer = dir.filePath("entrada.txt");
                    QFile f(answer);
                    if (f.open(QIODevice::WriteOnly)) f.write("linha;1;2\n");
                }
                break;
            case 1: answer = dir.filePath(r.kind == ui::FileDialogKind::Directory ? "sem-pasta" : "sem-pasta/arquivo.txt"); break;
            default: break;   // cancelled
        }
        if (!actions_.isEmpty())
            actions_.last()->answers << "file dialog answered " + (answer.isEmpty() ? QString("Cancel") : shown(answer));
        return answer;
    });
    script_->onEveryModal([this](QWidget& d) { modal(d); });

    stack_ << Level{main_.data(), "MDIMain", {}, {}, {}};
    // A real modal loop (a box not shown through the UI seams) would wait for ever: it is
    // reported and closed once it has waited a second.
    QTimer sentinel;
    QString waitingBefore;
    QObject::connect(&sentinel, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        const QString waiting = m && !qobject_cast<QProgressDialog*>(m) ? modalNotOurs() : QString();
        if (!waiting.isEmpty() && waiting == waitingBefore && !actions_.isEmpty()) {
            const Action& a = *actions_.last();
            problem(a.window, "modal left waiting", a.control, a.input, waiting + " waited in a modal loop of its own");
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
        waitingBefore = waiting;
    });
    sentinel.start(500);
    // An open window must be listed even after the menu was opened with none open.
    windowsMenu(nullptr);
    clock_.start();
    bool first = true;
    int idle = 0;
    const Cursor& c = cursors_[form_];
    if (!o_.keys.isEmpty()) tryKeys();
    while (o_.keys.isEmpty() && !c.done && !overBudget()) {
        const int before = count_;
        QWidget* w = openWindow();
        if (w) {
            if (first && mode_ == MenuTable::Modo::Filha) windowsMenu(w);
            first = false;
            stack_ << Level{w, form_, {}, {}, {}};
            noteBoxes(1);
            drive(1, false);
            stack_.removeLast();
        }
        // A window that does not open, or opens and shows nothing to try, ends the trial.
        if (count_ - before <= 1 && ++idle >= 3) {
            if (!w && c.round == 0 && c.phase == 0 && c.index == 0)
                problem(form_, "no window", {}, {},
                         "it did not open; the last boxes shown: " + script_->texts().mid(qMax(0, int(script_->texts().size()) - 3)).join(" | "),
                         true);
            break;
        }
    }
    for (const auto& [key, m] : boxesMet_)
        if (!boxesSeen_.contains(key))
            emitLine({{"t", "box"}, {"window", m.window}, {"kind", m.kind}, {"box", m.box}, {"result", "not reached"}});
    const bool budget = overBudget() && !c.done;
    if (budget)
        problem(form_, "time budget", {}, {},
                 QStringLiteral("stopped after %1 s in round %2 of %3").arg(o_.budgetSeconds).arg(c.round + 1).arg(inputs().size()),
                 true);
    // Closed as by its title bar: nothing may stay counted.
    sentinel.stop();
    if (QWidget* w = FormHelper::aberta(form_)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
        else w->close();
    }
    main_->mdiArea()->closeAllSubWindows();
    settle(true);
    if (globals::giFormsAbertos != 0 || FormHelper::contadas() != 0)
        problem(form_, "counter", {}, {},
                 QStringLiteral("with every window closed giFormsAbertos is %1").arg(globals::giFormsAbertos));
    QJsonObject costs;
    for (auto it = costs_.cbegin(); it != costs_.cend(); ++it) costs[it.key()] = QJsonArray{it->actions, it->seconds};
    emitLine({{"t", "costs"}, {"controls", costs}});
    emitLine({{"t", "end"},
              {"actions", count_},
              {"seconds", clock_.elapsed() / 1000.0},
              {"ending", budget ? "time budget" : "done"},
              {"dialogs", QJsonArray::fromStringList(dialogs_)}});
    if (main_) {
        main_->close();
        delete main_.data();
    }
    settle(true);
    script_.reset();
    globals::goConexaoSQL = nullptr;
    connection_.reset();
    driver_.reset();
    gTrial = nullptr;
    return 0;
}

}  // namespace

int runTrial(const Options& o) {
    gCanaryInputs = o.inputs == QLatin1String("canary");
    gPlainInputs = o.inputs == QLatin1String("plain");
    Trial t(o);
    return t.run();
}

void exceptionEscaped(const QString& what) {
    if (gTrial) gTrial->escaped(what);
}

}  // namespace robot
