#include "platform/report/Layout.h"
#include "platform/core/Amount.h"
#include "platform/core/Clock.h"
#include "platform/report/Errors.h"
#include "platform/report/Format.h"
#include "platform/report/PdfPages.h"
#include <QFileInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace report {

int DataTable::indexOf(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant DataTable::value(int row, int column) const {
    if (row < 0 || column < 0) return {};
    if (store) return row < store->rowCount() && column < columns.size() ? store->value(row, column) : QVariant();
    if (row >= rows.size() || column >= rows[row].size()) return {};
    return rows[row][column];
}

// A sum of a report's figures: exact, as an Amount, while every figure is one (at most four
// decimals, as the base's money and decimals are), so that a total of many cents is the cents'
// own total; in double precision once a figure is not (a ratio, a quotient).
namespace {
class Soma {
public:
    Soma() = default;
    explicit Soma(double inicio) { *this += inicio; }
    Soma& operator+=(double d) {
        aprox_ += d;
        if (!exata_) return *this;
        // Far below the amount's range, so that no sum of these can leave it.
        constexpr double kLimite = 1e14;
        if (!std::isfinite(d) || std::fabs(d) >= kLimite || std::fabs(exato_.toDouble()) >= kLimite) {
            exata_ = false;
            return *this;
        }
        const Amount a = Amount::fromDouble(d);
        if (a.toDouble() != d) exata_ = false;
        else exato_ += a;
        return *this;
    }
    Soma& operator+=(const Soma& o) {
        aprox_ += o.aprox_;
        exata_ = exata_ && o.exata_ && std::fabs(exato_.toDouble()) < 1e14 && std::fabs(o.exato_.toDouble()) < 1e14;
        if (exata_) exato_ += o.exato_;
        return *this;
    }
    double valor() const { return exata_ ? exato_.toDouble() : aprox_; }

private:
    Amount exato_;
    double aprox_ = 0;
    bool exata_ = true;
};
}  // namespace

QString parameterKey(const QString& name) {
    QString n = name.trimmed();
    if (n.startsWith('@')) n.remove(0, 1);
    return n.toUpper();
}

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// ------------------------------------------------------------ fitting texts in their cells
double textWidth(const QString& t, bool bold) { return pdfTextWidth(t, bold, Document::kFontSize); }
double room(const Cell& c) { return c.width - 2 * Document::kCellPadding; }

bool isNumberFormat(const QString& format) {
    const QString f = format.trimmed().toLower();
    return f == "money" || f == "#,##0.00" || f == "#,##0" || f == "0" || f == "0.00";
}

// The text cut to its cell with an ellipsis. An amount or a code (one word) is never cut:
// a shortened number is a wrong number; the writer narrows those into the cell instead.
QString shortened(const QString& t, bool bold, double width, bool number) {
    if (textWidth(t, bold) <= width) return t;
    const QString trimmed = t.trimmed();
    if (number || !trimmed.contains(' ')) return t;
    const QString ellipsis = QString(QChar(0x2026));
    QString cut = trimmed;
    while (!cut.isEmpty() && textWidth(cut + ellipsis, bold) > width) cut.chop(1);
    while (cut.endsWith(' ')) cut.chop(1);
    return cut + ellipsis;
}

// The text broken at blanks into lines of the cell's width; a word wider than the cell goes
// on a line of its own, shortened as a code is (not at all).
QStringList wrapped(const QString& t, bool bold, double width) {
    if (textWidth(t, bold) <= width) return {t};
    QStringList lines;
    QString current;
    for (const QString& word : t.split(' ', Qt::SkipEmptyParts)) {
        const QString tried = current.isEmpty() ? word : current + ' ' + word;
        if (!current.isEmpty() && textWidth(tried, bold) > width) {
            lines << current;
            current = word;
        } else {
            current = tried;
        }
    }
    if (!current.isEmpty() || lines.isEmpty()) lines << current;
    return lines;
}

// A row whose cells may wrap: the first line, then continuation lines with the rest of the
// wrapped cells (the others empty there). Most rows fit as they are and are passed on whole.
// Whether every text of the row fits its cell as it is. Read through a const view: a row
// copied from another shares its cells, and a mutable walk would copy them all.
bool fitsAsIs(const Line& line) {
    for (const Cell& c : line.cells)
        if (!c.text.isEmpty() && textWidth(c.text, c.bold) > room(c)) return false;
    return true;
}

QList<Line> fitted(Line line, const QVector<bool>& wrap, const QVector<bool>& number) {
    if (fitsAsIs(line)) return {std::move(line)};
    QVector<QStringList> parts(line.cells.size());
    int extra = 0;
    for (int i = 0; i < line.cells.size(); ++i) {
        Cell& c = line.cells[i];
        const bool n = i < number.size() && number[i];
        if (i < wrap.size() && wrap[i] && !n) {
            parts[i] = wrapped(c.text, c.bold, room(c));
            c.text = parts[i].first();
            extra = std::max(extra, int(parts[i].size()) - 1);
        } else {
            c.text = shortened(c.text, c.bold, room(c), n);
        }
    }
    QList<Line> out{line};
    for (int k = 1; k <= extra; ++k) {
        Line more;
        more.continuation = true;
        for (int i = 0; i < line.cells.size(); ++i) {
            Cell c = line.cells[i];
            c.text = k < parts[i].size() ? parts[i][k] : QString();
            more.cells << c;
        }
        out << more;
    }
    return out;
}

// The order of two keys: below 0, 0 or above 0.
int compareKeys(const QVariant& a, const QVariant& b) {
    // Two texts, the usual group key, are compared in place as value::compare does: the
    // blanks that pad fixed-width codes left out. A text the rows share is equal to itself.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString && !a.isNull() && !b.isNull()) {
        const QString& ta = *static_cast<const QString*>(a.constData());
        const QString& tb = *static_cast<const QString*>(b.constData());
        if (ta.constData() == tb.constData() && ta.size() == tb.size()) return 0;
        QStringView x(ta), y(tb);
        while (x.endsWith(u' ')) x.chop(1);
        while (y.endsWith(u' ')) y.chop(1);
        return x.compare(y);
    }
    const int c = value::compare(a, b);
    if (c == 2) {
        // Null first.
        const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
        return na == nb ? 0 : na ? -1 : 1;
    }
    return c;
}

// For a key whose values are all texts (or Null), with few distinct ones: each row's rank in
// the order compareKeys gives (Null first, texts equal but for trailing blanks share a rank).
// Empty when the key is of another kind, or too varied for ranks to save anything.
QVector<int> postosDosTextos(const QVector<QVariant>& valores) {
    QHash<QStringView, int> distintos;
    QVector<int> posto(valores.size(), 0);
    QVector<QStringView> textos;
    const int limite = std::max(16, int(valores.size()) / 8);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        if (!v.isValid() || v.isNull()) continue;   // Null: rank 0, first
        if (v.typeId() != QMetaType::QString) return {};
        QStringView t(*static_cast<const QString*>(v.constData()));
        while (t.endsWith(u' ')) t.chop(1);
        auto it = distintos.constFind(t);
        if (it == distintos.constEnd()) {
            if (distintos.size() >= limite) return {};
            it = distintos.insert(t, int(textos.size()));
            textos << t;
        }
        posto[i] = -1 - it.value();   // the distinct text's number, until ranks are known
    }
    QVector<int> ordem(textos.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return textos[a].compare(textos[b]) < 0; });
    QVector<int> rank(textos.size());
    for (int r = 0; r < ordem.size(); ++r) rank[ordem[r]] = r + 1;
    for (int& p : posto)
        if (p < 0) p = rank[-1 - p];
    return posto;
}

struct RowLess {
    bool operator()(const QVariant& a, const QVariant& b) const { return compareKeys(a, b) < 0; }
};

// The texts of a column's values, kept for the values met again: a whole number, a date, a
// moment or a text the rows share (a status, a store's name) is formatted and measured once, and
// the rows that meet it again share its text instead of each making a copy.
class ColumnTexts {
public:
    explicit ColumnTexts(const QString& format) : format_(ValueFormat::of(format)) {}

    bool datas() const { return format_.kind == ValueFormat::Kind::Date || format_.kind == ValueFormat::Kind::DateTime; }

    // A date or moment column's text from the day and time the store holds: the value is made
    // (by 'value') only for a day or moment not met lately.
    template <class MakeValue>
    QString text(qint64 day, int ms, bool date, double* width, const MakeValue& value) {
        // Keys as text() gives them: a date by its day, a moment printed as its day by its day.
        const bool soDia = format_.kind == ValueFormat::Kind::Date;
        const quint32 tag = date ? 3 : soDia ? 6 : 4;
        const quint64 key = date ? quint64(day) : quint64(day) * 86400000ULL + (soDia ? 0 : quint64(ms));
        Slot& s = slot(key, tag);
        if (s.tag != tag || s.key != key) return text(value(), width);
        *width = s.width;
        return s.text;
    }

    // The value's text, and through 'width' the width it prints at.
    QString text(const QVariant& v, double* width) {
        quint64 key = 0;
        quint32 tag = 0;
        switch (v.typeId()) {
        case QMetaType::Int: key = quint64(qint64(v.toInt())); tag = 1; break;
        case QMetaType::LongLong: key = quint64(v.toLongLong()); tag = 2; break;
        case QMetaType::QDate: key = quint64(v.toDate().toJulianDay()); tag = 3; break;
        case QMetaType::QDateTime: {
            // A moment printed as its day alone is known by its day.
            const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
            const bool soDia = format_.kind == ValueFormat::Kind::Date;
            key = quint64(dt.date().toJulianDay()) * 86400000ULL + (soDia ? 0 : quint64(dt.time().msecsSinceStartOfDay()));
            tag = soDia ? 6 : 4;
            break;
        }
        case QMetaType::QString: {
            // A shared text is known by its characters' address: the slot holds the text, so
            // the address cannot be taken by another while it is kept.
            const QString& t = *static_cast<const QString*>(v.constData());
            if (t.isNull()) break;
            key = quint64(quintptr(t.constData())) ^ (quint64(t.size()) << 48);
            tag = 5;
            break;
        }
        default: break;
        }
        if (!tag || v.isNull()) {
            QString out = formatValue(v, format_);
            *width = out.isEmpty() ? 0 : textWidth(out, false);
            return out;
        }
        Slot& s = slot(key, tag);
        if (s.tag != tag || s.key != key) {
            s.tag = tag;
            s.key = key;
            s.source = tag == 5 ? v : QVariant();
            s.text = formatValue(v, format_);
            s.width = s.text.isEmpty() ? 0 : textWidth(s.text, false);
        }
        *width = s.width;
        return s.text;
    }

private:
    static constexpr size_t kSlots = 512;
    struct Slot {
        quint64 key = 0;
        quint32 tag = 0;
        QVariant source;
        QString text;
        double width = 0;
    };
    Slot& slot(quint64 key, quint32 tag) { return slots_[size_t(((key * 0x9E3779B97F4A7C15ULL) >> 55) ^ tag) & (kSlots - 1)]; }
    ValueFormat format_;
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

class Layouter {
public:
    explicit Layouter(const RunInput& in) : in_(in), t_(*in.tmpl) {}

    std::shared_ptr<Document> run() {
        doc_ = std::make_shared<Document>();
        doc_->title = in_.title.isEmpty() ? t_.title : in_.title;
        doc_->pageLayout = QPageLayout(QPageSize(t_.pageSize), t_.orientation, QMarginsF(10, 10, 10, 10),
                                       QPageLayout::Millimeter);
        const QRectF area = doc_->pageLayout.paintRect(QPageLayout::Point);
        pageWidth_ = area.width();
        pageHeight_ = area.height();
        if (t_.kind == Template::Kind::Letter) {
            layoutLetter();
            return doc_;
        }
        bindAll();
        selectAndSort();
        if (t_.kind == Template::Kind::CrossTab) {
            layoutCrossTab();
        } else {
            layoutBands();
            // A name cut short while the page has room beside the columns: the columns that
            // cut get that room, and the lines are placed and fitted once their widths are known.
            widen();
            finishBands();
        }
        paginate();
        return doc_;
    }

private:
    // ------------------------------------------------------------ scope
    // A row is its index in the data, -1 for none.
    Formula::Scope scope(int row) {
        Formula::Scope s;
        s.table = in_.data;
        s.tableRow = row;
        s.parameter = [this](const QString& name) { return in_.parameters.value(parameterKey(name)); };
        s.formula = [this, row](const QString& name) -> QVariant {
            const int i = t_.findFormula(name);
            if (i < 0 || depth_ > 32) return {};   // a formula that names itself stops here
            ++depth_;
            const QVariant v = t_.formulas[i].formula.evaluate(scope(row));
            --depth_;
            return v;
        };
        return s;
    }

    // ------------------------------------------------------------ binding
    int resolve(const FieldRef& r) const {
        if (!r.table.isEmpty()) {
            const bool known = std::any_of(t_.tables.begin(), t_.tables.end(), [&](const QString& n) {
                return n.compare(r.table, Qt::CaseInsensitive) == 0;
            });
            // A query replaced by the form may read tables the template does not declare.
            if (!known && !t_.tables.isEmpty()) return -1;
        }
        return in_.data->indexOf(r.field);
    }

    static QString describe(const FieldRef& r) {
        return '{' + (r.table.isEmpty() ? r.field : r.table + '.' + r.field) + '}';
    }

    void bindTemplate(const Formula& f) {
        const auto missing = f.bind([this](const FieldRef& r) { return resolve(r); });
        if (!missing.isEmpty())
            fail(kTemplateSyntax, QStringLiteral("Modelo de relatório inválido: %1: campo %2 desconhecido")
                                      .arg(QFileInfo(t_.fileName).fileName(), describe(missing.first())));
    }
    void bindText(const TextLine& l) {
        for (const auto& p : l.pieces) bindTemplate(p.value);
    }

    void bindAll() {
        const auto missing = in_.selection.bind([this](const FieldRef& r) { return resolve(r); });
        if (!missing.isEmpty())
            fail(kSelectionRefused, QStringLiteral("Fórmula de seleção recusada: campo %1 desconhecido")
                                        .arg(describe(missing.first())));
        for (const auto& f : t_.formulas) bindTemplate(f.formula);
        for (const auto& s : t_.sort) bindTemplate(s);
        bindTemplate(t_.details);
        for (const auto& c : t_.columns) {
            bindTemplate(c.value);
            bindTemplate(c.opening);
            bindTemplate(c.divisor);
            bindTemplate(c.when);
        }
        for (const auto& g : t_.groups) { bindTemplate(g.key); bindText(g.header); bindText(g.footer); }
        for (const auto& l : t_.pageHeader) bindText(l);
        for (const auto& l : t_.pageFooter) bindText(l);
        bindText(t_.totals);
        bindTemplate(t_.crosstab.rows);
        bindTemplate(t_.crosstab.columns);
        bindTemplate(t_.crosstab.value);
    }

    // ------------------------------------------------------------ selection and order
    void selectAndSort() {
        // The keys are held key by key (one list per key, a value per row) and the sort moves
        // row numbers only: no list of keys per row to build and carry around.
        const int count = in_.data->rowCount();
        QList<const Formula*> keys;
        for (const auto& g : t_.groups) keys << &g.key;
        for (const auto& s : t_.sort) keys << &s;
        QVector<QVector<QVariant>> valores(keys.size());
        for (auto& v : valores) v.reserve(count);
        QVector<int> kept;
        kept.reserve(count);
        for (int row = 0; row < count; ++row) {
            const auto s = scope(row);
            if (!in_.selection.isEmpty() && !value::truthy(in_.selection.evaluate(s))) continue;
            for (int k = 0; k < keys.size(); ++k) valores[k] << keys[k]->evaluate(s);
            kept << row;
        }
        if (!keys.isEmpty()) {
            // A key of few distinct texts (an administrator, a store's name: the usual group
            // key) is sorted once per distinct text, and the rows by its rank.
            QVector<QVector<int>> postos(keys.size());
            for (int k = 0; k < keys.size(); ++k) postos[k] = postosDosTextos(valores[k]);
            // Positions among the kept rows, sorted; ties keep the rows' order.
            QVector<int> ordem(kept.size());
            std::iota(ordem.begin(), ordem.end(), 0);
            if (!kept.isEmpty() && std::all_of(postos.begin(), postos.end(), [](const QVector<int>& p) { return !p.isEmpty(); })) {
                // Every key ranked: the rows are counted into their ranks, the last key first.
                QVector<int> outra(ordem.size());
                for (int k = int(keys.size()) - 1; k >= 0; --k) {
                    const QVector<int>& p = postos[k];
                    QVector<int> inicio(*std::max_element(p.begin(), p.end()) + 2, 0);
                    for (const int i : ordem) ++inicio[p[i] + 1];
                    std::partial_sum(inicio.begin(), inicio.end(), inicio.begin());
                    for (const int i : ordem) outra[inicio[p[i]]++] = i;
                    std::swap(ordem, outra);
                }
            } else {
                std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
                    for (int k = 0; k < keys.size(); ++k) {
                        const QVector<int>& p = postos[k];
                        const int c = p.isEmpty() ? compareKeys(valores[k][a], valores[k][b]) : p[a] - p[b];
                        if (c) return c < 0;
                    }
                    return false;
                });
            }
            rows_.reserve(kept.size());
            for (const int i : ordem) rows_ << kept[i];
            // The group keys are kept for the bands, which tell where a group ends by them.
            const int levels = int(t_.groups.size());
            groupKeys_ = valores.mid(0, levels);
            groupRanks_ = postos.mid(0, levels);
            keyOrder_ = std::move(ordem);
        } else {
            rows_ = std::move(kept);
        }
    }

    // ------------------------------------------------------------ texts
    QString render(const TextLine& l, int row) {
        QString out;
        for (const TextPiece& p : l.pieces) {
            if (!p.special.isEmpty()) {
                if (p.special == "today") out += formatValue(Clock::today(), p.format.isEmpty() ? "date" : p.format);
                else if (p.special == "title") out += doc_->title;
                else out += QChar(p.special == "page" ? 0xE000 : 0xE001);   // filled in by paginate()
            } else if (!p.value.isEmpty()) {
                const QVariant v = p.value.evaluate(scope(row));
                out += p.format.isEmpty() ? value::toText(v) : formatValue(v, p.format);
            } else {
                out += p.literal;
            }
        }
        return out;
    }

    // A page-wide line (page header and footer, group header): a text wider than the page
    // goes on under itself.
    QList<Line> wideLines(const TextLine& l, int row) {
        Line line;
        line.cells << Cell{0, pageWidth_, render(l, row), l.align, l.bold};
        return fitted(line, {true}, {false});
    }

    // ------------------------------------------------------------ bands
    // A column's figure on a subtotal or total row: its sum, its ratio, or the latest value.
    static QVariant totalOf(const ColumnDef& c, const Soma& sum, const Soma& divisor, double latest) {
        if (c.total == ColumnDef::Total::Sum) return sum.valor();
        if (c.total == ColumnDef::Total::Ratio) return quotient(sum.valor(), divisor.valor());
        return latest;
    }
    // Division by zero gives Null, as in the formulas.
    static QVariant quotient(double n, double d) { return d == 0 ? QVariant() : QVariant(n / d); }

    double width(int i) const {
        return columns_[i].widthMm * kPointsPerMm + (i < extra_.size() ? extra_[i] : 0);
    }
    // Column i would need this many points more to print a text of it whole (and a little
    // more, so that the text measured again is not found a hair too wide). A wish is room that
    // spares a caption its second line: met only after every text that would be cut.
    void wants(int i, double more, bool wish = false) {
        if (more <= 0) return;
        QVector<double>& v = wish ? wish_ : need_;
        if (v.size() < columns_.size()) v.resize(columns_.size());
        v[i] = std::max(v[i], more + 0.5);
    }
    // Shares the page's width left beside the columns among those that cut a text, each up to
    // what it needs; when the room is short the smaller needs (a code) are met first and the
    // rest is shared evenly. What is left goes the same way to the captions' wishes. False:
    // nothing to share, or no room.
    bool widen() {
        double used = 0;
        for (int i = 0; i < columns_.size(); ++i) used += width(i);
        double free = pageWidth_ - used;
        if (free < 1 || (need_.isEmpty() && wish_.isEmpty())) return false;
        extra_.fill(0, columns_.size());
        for (const QVector<double>* v : {&need_, &wish_}) {
            QVector<int> order;
            for (int i = 0; i < v->size(); ++i)
                if ((*v)[i] > extra_[i]) order << i;
            std::sort(order.begin(), order.end(), [&](int a, int b) { return (*v)[a] - extra_[a] < (*v)[b] - extra_[b]; });
            for (int k = 0; k < order.size(); ++k) {
                const int i = order[k];
                const double given = std::min((*v)[i] - extra_[i], free / double(order.size() - k));
                extra_[i] += given;
                free -= given;
            }
        }
        double x = 0;
        for (int i = 0; i < columns_.size(); ++i) {
            columnX_[i] = x;
            x += width(i);
        }
        return true;
    }

    // A line whose cells stand in the columns: the kind says how (a subtotal's label spans the
    // columns before its first sum), and whether its texts were found too wide for its cells.
    enum class Kind : quint8 { Wide, Columns, Sum };
    void add(Line line, Kind kind, bool unfit) {
        if (unfit) unfit_ << int(body_.size());
        kinds_ << quint8(kind);
        body_ << std::move(line);
    }
    void addWide(const QList<Line>& lines) {
        for (const Line& l : lines) {
            kinds_ << quint8(Kind::Wide);
            body_ << l;
        }
    }

    // The captions over the columns as wide as they end, each line's cells placed where its
    // columns now stand, and the lines found too wide fitted to them (shortened or wrapped).
    void finishBands() {
        Line caption;
        for (int i = 0; i < columns_.size(); ++i)
            caption.cells << Cell{columnX_[i], width(i), captions_[i], columns_[i].align, true};
        caption_ = fitted(caption, QVector<bool>(caption.cells.size(), true), {});
        hasCaption_ = true;
        if (!extra_.isEmpty()) {
            std::vector<double> xs, ws;
            for (int i = 0; i < columns_.size(); ++i) {
                xs.push_back(columnX_[i]);
                ws.push_back(width(i));
            }
            const double labelWidth = firstSum_ < columns_.size() ? columnX_[firstSum_] : pageWidth_;
            const quint8* kind = kinds_.constData();
            for (Line& l : body_) {
                const quint8 k = *kind++;
                if (k == quint8(Kind::Wide)) continue;
                // A subtotal's cells stand from its first summed column on, after its label.
                size_t i = k == quint8(Kind::Sum) ? size_t(firstSum_) : 0;
                bool label = k == quint8(Kind::Sum);
                for (Cell& c : l.cells) {
                    if (label) {
                        c.width = labelWidth;
                        label = false;
                        continue;
                    }
                    c.x = xs[i];
                    c.width = ws[i++];
                }
            }
        }
        if (unfit_.isEmpty()) return;
        QVector<bool> sumNumber(columns_.size() - std::min(firstSum_, int(columns_.size())) + 1, true);
        sumNumber[0] = false;
        QList<Line> out;
        out.reserve(body_.size() + unfit_.size());
        int next = 0, opened = 0, closed = 0;
        // The marks follow their lines as fitting adds lines under a wrapped one.
        const auto follow = [&](int k) {
            for (; opened < opened_.size() && opened_[opened].line == k; ++opened) opened_[opened].line = int(out.size());
            for (; closed < closed_.size() && closed_[closed].line == k; ++closed) closed_[closed].line = int(out.size());
        };
        for (int k = 0; k < body_.size(); ++k) {
            follow(k);
            if (next < unfit_.size() && unfit_[next] == k) {
                ++next;
                if (kinds_[k] == quint8(Kind::Sum)) out << fitted(std::move(body_[k]), {}, sumNumber).first();
                else out << fitted(std::move(body_[k]), wrap_, number_);
            } else {
                out << std::move(body_[k]);
            }
        }
        follow(int(body_.size()));
        body_ = std::move(out);
    }

    void layoutBands() {
        // A summary: no detail lines, the innermost group's footer alone, captions only over
        // the summed columns.
        const bool resumo = !t_.details.isEmpty() && !value::truthy(t_.details.evaluate(scope(-1)));
        // A summary whose innermost group has no footer label prints that group as a row of
        // the columns: one line per key, the other columns as its rows give them, the sums.
        const bool columnRows = resumo && !t_.groups.isEmpty() && t_.groups.last().footer.isEmpty();
        // A column the report's choices leave out prints nothing and takes no room, so that
        // columns meant as alternatives stand in one place.
        for (const auto& c : t_.columns)
            if (c.when.isEmpty() || value::truthy(c.when.evaluate(scope(-1)))) columns_ << c;
        double x = 0;
        for (const auto& c : columns_) {
            columnX_ << x;
            x += width(int(columnX_.size()) - 1);
            wrap_ << c.wrap;
            number_ << isNumberFormat(c.format);
        }
        firstSum_ = 0;
        while (firstSum_ < columns_.size() && !columns_[firstSum_].sum) ++firstSum_;
        // A caption wraps (a long caption takes two lines rather than running into the next)
        // only where the page has no room for it on one line: its column asks for the room.
        for (int i = 0; i < columns_.size(); ++i) {
            const auto& c = columns_[i];
            captions_ << (resumo && !columnRows && !c.sum ? QString() : c.caption);
            const double espaco = width(i) - 2 * Document::kCellPadding;
            for (const QString& word : captions_[i].split(' ', Qt::SkipEmptyParts)) wants(i, textWidth(word, true) - espaco);
            if (!captions_[i].isEmpty()) wants(i, textWidth(captions_[i], true) - espaco, true);
        }

        const int levels = int(t_.groups.size());
        const int ncols = int(columns_.size());
        // Per level (0 the report, g + 1 group g): the sums, and the divisors' sums of ratios.
        QVector<QVector<Soma>> sums(levels + 1, QVector<Soma>(ncols)), divisors = sums;
        // Last and running columns: the value of the latest row, which closes every group.
        QVector<double> latest(ncols, 0);
        QVector<Soma> running(ncols);
        for (int i = 0; i < ncols; ++i)
            if (columns_[i].total == ColumnDef::Total::Running && !columns_[i].opening.isEmpty())
                running[i] = Soma(value::toNumber(columns_[i].opening.evaluate(scope(-1))));
        QVector<QVariant> current(levels);
        int previous = -1;

        auto closeGroups = [&](int from) {
            for (int g = levels - 1; g >= from; --g) {
                if (columnRows && g == levels - 1) columnsRow(sums[g + 1], divisors[g + 1], latest, previous);
                else sumLine(t_.groups[g].footer, sums[g + 1], divisors[g + 1], latest, previous);
                closed_ << Mark{int(body_.size()), g, {}};
                std::fill(sums[g + 1].begin(), sums[g + 1].end(), Soma());
                std::fill(divisors[g + 1].begin(), divisors[g + 1].end(), Soma());
            }
        };

        std::vector<ColumnTexts> textos;
        textos.reserve(size_t(ncols));
        for (const auto& c : columns_) textos.emplace_back(c.format);
        // A column of dates or moments read straight from the store: its day and time find the
        // text printed before, and only a value not met lately is made and formatted.
        const RowStore* store = in_.data->store.get();
        std::vector<int> direta(size_t(ncols), -1);
        for (int i = 0; i < ncols; ++i)
            if (store && columns_[i].total == ColumnDef::Total::None && textos[size_t(i)].datas())
                direta[size_t(i)] = columns_[i].value.fieldColumn();
        if (!resumo) {
            body_.reserve(body_.size() + rows_.size() + 2 * levels + 2);
            kinds_.reserve(body_.capacity());
        }
        qint64 done = 0;
        const qint64 total = rows_.size();
        int previousKey = -1;
        for (int n = 0; n < rows_.size(); ++n) {
            const int row = rows_[n];
            if (in_.progress && (++done & 4095) == 0) in_.progress(done, total);
            const auto s = scope(row);
            int changed = levels;
            // The keys as the sort read them: a key of ranked texts changes with its rank.
            const int key = levels ? keyOrder_[n] : -1;
            for (int g = 0; g < levels; ++g) {
                if (!groupRanks_[g].isEmpty()) {
                    if (previous < 0 || groupRanks_[g][key] != groupRanks_[g][previousKey]) changed = std::min(changed, g);
                    continue;
                }
                const QVariant& k = groupKeys_[g][key];
                // Rows without a key (Null) make one group together, not one group each.
                const auto semValor = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
                const bool nulos = previous >= 0 && semValor(k) && semValor(current[g]);
                if (previous < 0 || (!nulos && value::compare(k, current[g]) != 0)) {
                    changed = std::min(changed, g);
                }
                current[g] = k;
            }
            previousKey = key;
            if (previous >= 0 && changed < levels) closeGroups(changed);
            for (int g = previous >= 0 ? changed : 0; g < levels; ++g)
                if (!t_.groups[g].header.isEmpty() && !(resumo && g == levels - 1)) {
                    TextLine header = t_.groups[g].header;
                    header.bold = true;
                    const QList<Line> lines = wideLines(header, row);
                    addWide(lines);
                    opened_ << Mark{int(body_.size()), g, lines};
                }
            Line detail;
            detail.cells.reserve(ncols);
            bool cabe = true;
            for (int i = 0; i < ncols; ++i) {
                const auto& c = columns_[i];
                double largura = 0;
                qint64 dia = 0;
                int ms = 0;
                QString texto;
                if (const int tipo = direta[size_t(i)] >= 0 ? store->moment(row, direta[size_t(i)], &dia, &ms) : 0) {
                    texto = textos[size_t(i)].text(dia, ms, tipo == 1, &largura, [&] { return c.value.evaluate(s); });
                } else {
                    QVariant v = c.value.evaluate(s);
                    // Only a summed, running, ratio or last column is read as a number.
                    const double d = c.total == ColumnDef::Total::None ? 0 : value::toNumber(v);
                    if (c.total == ColumnDef::Total::Sum) {
                        for (auto& level : sums) level[i] += d;
                    } else if (c.total == ColumnDef::Total::Ratio) {
                        const double divisor = value::toNumber(c.divisor.evaluate(s));
                        for (auto& level : sums) level[i] += d;
                        for (auto& level : divisors) level[i] += divisor;
                        v = quotient(d, divisor);
                    } else if (c.total == ColumnDef::Total::Running) {
                        running[i] += d;
                        latest[i] = running[i].valor();
                        v = latest[i];
                    } else if (c.total == ColumnDef::Total::Last) {
                        latest[i] = d;
                    }
                    texto = textos[size_t(i)].text(v, &largura);
                }
                detail.cells << Cell{columnX_[i], width(i), std::move(texto), c.align, false};
                const Cell& feita = detail.cells.last();
                if (!feita.text.isEmpty() && largura > room(feita)) {
                    cabe = false;
                    if (!resumo && !wrap_[i] && !number_[i]) wants(i, largura - room(feita));
                }
            }
            // Most rows fit as they are: they go to the body without a list of their own.
            if (!resumo) add(std::move(detail), Kind::Columns, !cabe);
            previous = row;
        }
        if (previous >= 0) closeGroups(0);
        if (t_.hasTotals) sumLine(t_.totals, sums[0], divisors[0], latest, previous);
    }

    // A summary's row of the columns for the group that ends at 'row'.
    void columnsRow(const QVector<Soma>& sums, const QVector<Soma>& divisors, const QVector<double>& latest,
                    int row) {
        Line line;
        const auto s = scope(row);
        for (int i = 0; i < columns_.size(); ++i) {
            const auto& c = columns_[i];
            const QVariant v = c.sum ? totalOf(c, sums[i], divisors[i], latest[i]) : c.value.evaluate(s);
            line.cells << Cell{columnX_[i], width(i), formatValue(v, c.format), c.align, false};
            const QString& text = line.cells.last().text;
            if (!wrap_[i] && !number_[i] && !text.isEmpty()) wants(i, textWidth(text, false) - room(line.cells.last()));
        }
        add(std::move(line), Kind::Columns, true);
    }

    // A subtotal or total row: its label runs up to the first summed column.
    void sumLine(const TextLine& label, const QVector<Soma>& sums, const QVector<Soma>& divisors,
                 const QVector<double>& latest, int row) {
        Line line;
        line.ruleAbove = true;
        const int firstSum = firstSum_;
        const double labelWidth = firstSum < columns_.size() ? columnX_[firstSum] : pageWidth_;
        line.cells << Cell{0, labelWidth, render(label, row), Qt::AlignLeft, true};
        // The label takes its room from the column before the first sum.
        if (firstSum > 0) wants(firstSum - 1, textWidth(line.cells.first().text, true) - room(line.cells.first()));
        for (int i = firstSum; i < columns_.size(); ++i) {
            const auto& c = columns_[i];
            const QString text = c.sum ? formatValue(totalOf(c, sums[i], divisors[i], latest[i]), c.format) : QString();
            line.cells << Cell{columnX_[i], width(i), text, c.align, true};
        }
        add(std::move(line), Kind::Sum, true);
    }

    // ------------------------------------------------------------ cross-tab
    void layoutCrossTab() {
        const CrossTabDef& ct = t_.crosstab;
        std::map<QVariant, std::map<QVariant, Soma, RowLess>, RowLess> cells;
        std::map<QVariant, Soma, RowLess> columnTotals;
        for (const int row : rows_) {
            const auto s = scope(row);
            const QVariant r = ct.rows.evaluate(s), c = ct.columns.evaluate(s);
            const double v = value::toNumber(ct.value.evaluate(s));
            cells[r][c] += v;
            columnTotals[c] += v;
        }
        const double rw = ct.rowWidthMm * kPointsPerMm, cw = ct.widthMm * kPointsPerMm;
        Line caption;
        caption.cells << Cell{0, rw, ct.rowsCaption, Qt::AlignLeft, true};
        double x = rw;
        for (const auto& [key, total] : columnTotals) {
            caption.cells << Cell{x, cw, value::toText(key), Qt::AlignRight, true};
            x += cw;
        }
        caption.cells << Cell{x, cw, QStringLiteral("Total"), Qt::AlignRight, true};
        caption_ = fitted(caption, QVector<bool>(caption.cells.size(), true), {});
        hasCaption_ = true;

        auto valueLine = [&](const QString& label, const std::map<QVariant, Soma, RowLess>& values, bool total) {
            Line line;
            line.ruleAbove = total;
            line.cells << Cell{0, rw, label, Qt::AlignLeft, total};
            double x = rw;
            Soma sum;
            for (const auto& [key, unused] : columnTotals) {
                const auto it = values.find(key);
                const bool has = it != values.end();
                line.cells << Cell{x, cw, has ? formatValue(it->second.valor(), ct.format) : QString(), Qt::AlignRight, total};
                if (has) sum += it->second;
                x += cw;
            }
            line.cells << Cell{x, cw, formatValue(sum.valor(), ct.format), Qt::AlignRight, true};
            QVector<bool> number(line.cells.size(), true);
            number[0] = false;
            return fitted(line, {}, number).first();
        };
        for (const auto& [key, values] : cells) body_ << valueLine(value::toText(key), values, false);
        if (!cells.empty()) body_ << valueLine(QStringLiteral("Total"), columnTotals, true);
    }

    // ------------------------------------------------------------ pages
    void paginate() {
        const int first = rows_.isEmpty() ? -1 : rows_.first();
        QList<Line> header, footer;
        for (const auto& l : t_.pageHeader) header << wideLines(l, first);
        if (hasCaption_) header << caption_;
        for (const auto& l : t_.pageFooter) footer << wideLines(l, first);
        auto height = [](const QList<Line>& lines) {
            double h = 0;
            for (const Line& l : lines) h += l.height();
            return h;
        };
        const double headerHeight = height(header), footerHeight = height(footer);
        const double room = std::max(Document::kLineHeight, pageHeight_ - headerHeight - footerHeight);
        // Pages begin where the next row (with the lines it wraps onto) would pass the room. A
        // page that begins inside a group repeats the headings of the groups open there.
        QVector<int> starts{0};
        QList<QList<Line>> repeated{{}};
        QVector<const QList<Line>*> open(t_.groups.size(), nullptr);
        int opened = 0, closed = 0;
        double used = 0;
        for (int i = 0; i < body_.size();) {
            for (; opened < opened_.size() && opened_[opened].line <= i; ++opened) {
                const Mark& m = opened_[opened];
                open[m.level] = &m.heading;
                std::fill(open.begin() + m.level + 1, open.end(), nullptr);
            }
            for (; closed < closed_.size() && closed_[closed].line <= i; ++closed)
                std::fill(open.begin() + closed_[closed].level, open.end(), nullptr);
            // A row with the lines it wraps onto; a heading with the row under it.
            int j = i, next = opened;
            double h = 0;
            do {
                h += body_[j++].height();
                while (j < body_.size() && body_[j].continuation) h += body_[j++].height();
                while (next < opened_.size() && opened_[next].line < j) ++next;
            } while (j < body_.size() && next < opened_.size() && opened_[next].line == j);
            if (used > 0 && used + h > room) {
                starts << i;
                QList<Line> headings;
                for (const QList<Line>* o : open)
                    if (o) headings << *o;
                used = height(headings);
                repeated << std::move(headings);
            }
            used += h;
            i = j;
        }
        const int pageCount = int(starts.size());

        auto numbered = [&](Line l, int page, double y) {
            l.y = y;
            for (Cell& c : l.cells)
                c.text.replace(QChar(0xE000), QString::number(page)).replace(QChar(0xE001), QString::number(pageCount));
            return l;
        };
        for (int p = 0; p < pageCount; ++p) {
            Page page;
            double y = 0;
            for (const Line& l : header) { page.lines << numbered(l, p + 1, y); y += l.height(); }
            for (Line l : repeated[p]) {
                l.y = y;
                y += l.height();
                page.lines << std::move(l);
            }
            const int from = starts[p], to = p + 1 < pageCount ? starts[p + 1] : int(body_.size());
            for (int i = from; i < to; ++i) {
                Line l = std::move(body_[i]);
                l.y = y;
                y += l.height();
                page.lines << std::move(l);
            }
            double fy = pageHeight_ - footerHeight;
            for (const Line& l : footer) { page.lines << numbered(l, p + 1, fy); fy += l.height(); }
            doc_->pages << std::move(page);
        }
    }

    // ------------------------------------------------------------ letter
    void layoutLetter() {
        auto text = std::make_shared<QTextDocument>();
        QFont font(QStringLiteral("Serif"));
        font.setPointSize(11);
        text->setDefaultFont(font);
        text->setDocumentMargin(0);
        text->setPageSize(QSizeF(pageWidth_, pageHeight_));
        QTextCursor cursor(text.get());
        bool inParagraph = false, firstBlock = true;
        for (const TextLine& l : t_.letter) {
            if (l.isEmpty()) { inParagraph = false; continue; }
            if (!inParagraph) {
                QTextBlockFormat bf;
                bf.setAlignment(l.align);
                bf.setBottomMargin(11);
                if (firstBlock) cursor.setBlockFormat(bf);
                else cursor.insertBlock(bf);
                firstBlock = false;
            } else {
                cursor.insertText(QString(QChar::LineSeparator));
            }
            QTextCharFormat cf;
            cf.setFontWeight(l.bold ? QFont::Bold : QFont::Normal);
            cursor.insertText(render(l, -1), cf);
            inParagraph = true;
        }
        doc_->text = text;
    }

    const RunInput& in_;
    const Template& t_;
    std::shared_ptr<Document> doc_;
    double pageWidth_ = 0, pageHeight_ = 0;
    QVector<int> rows_;   // indices into the data, in the order laid out
    // Per group, the key of each row the selection kept (in the data's order) and, for a key of
    // few texts, its rank; keyOrder_ gives each row laid out its place among them.
    QVector<QVector<QVariant>> groupKeys_;
    QVector<QVector<int>> groupRanks_;
    QVector<int> keyOrder_;
    QList<ColumnDef> columns_;   // the band columns the report's choices print
    QList<double> columnX_;
    QVector<bool> wrap_, number_;   // per column
    QVector<double> need_, wish_, extra_;   // per column: points short of a whole text, points given
    QStringList captions_;   // per column
    int firstSum_ = 0;   // the first summed column: a subtotal's label runs up to it
    QList<Line> body_;
    QVector<quint8> kinds_;   // per line of the body until its lines are fitted
    QVector<int> unfit_;   // the body's lines that may not fit their cells, in order
    // Where a group's heading ends and where its subtotal does, in the body's lines: a page
    // that begins inside a group repeats the headings of the groups open there.
    struct Mark {
        int line;
        int level;
        QList<Line> heading;
    };
    QList<Mark> opened_, closed_;
    QList<Line> caption_;
    bool hasCaption_ = false;
    int depth_ = 0;
};

}  // namespace

std::shared_ptr<Document> layoutReport(const RunInput& in) {
    static const DataTable none;
    RunInput copy = in;
    if (!copy.data) copy.data = &none;
    return Layouter(copy).run();
}

}  // namespace report
