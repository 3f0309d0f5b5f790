#include "forms/Layout.h"
#include <QTabBar>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace forms::layout {

namespace {
const char* kRole = "zelButtonRole";
const char* kKeys = "zelLayoutKeys";   // the window answers Enter and Escape already

// Whether a control is the window's own and not one of a window opened over it.
bool belongsTo(const QWidget* w, const QWidget& window) {
    for (; w; w = w->parentWidget()) {
        if (w == &window) return true;
        if (w->isWindow()) return false;
    }
    return false;
}

// The window's button of a role that can be pressed now (a window may have one per panel).
QPushButton* buttonOf(const QWidget& window, const QByteArray& role) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->property(kRole).toByteArray() == role && b->isVisibleTo(&window) && belongsTo(b, window)) return b;
    return nullptr;
}
}  // namespace

struct Context {
    QList<QWidget*> order;   // the controls in the order declared
};

// ---- items

Item::Item(QWidget* w) : kind(Kind::Widget), widget(w) {}
Item::Item(const Layout& l) : kind(Kind::Layout), layout(std::make_shared<Layout>(l)) {}
Item::Item(const char* text) : kind(Kind::Caption), caption(QString::fromUtf8(text)) {}
Item::Item(const QString& text) : kind(Kind::Caption), caption(text) {}

Item Item::stretch(int factor) {
    Item i;
    i.kind = Kind::Stretch;
    i.number = factor;
    return i;
}

Item Item::space(int pixels) {
    Item i;
    i.kind = Kind::Space;
    i.number = pixels;
    return i;
}

Item Item::lineBreak() {
    Item i;
    i.kind = Kind::Break;
    return i;
}

Item Item::span(int columns, const Item& cell) {
    Item i;
    i.kind = Kind::Span;
    i.number = columns;
    i.inner = std::make_shared<Item>(cell);
    return i;
}

namespace {

// The widgets a control adds to the tab order: itself when it takes focus by Tab, else its
// descendants that do (a grid with its status bar, a period with its pickers).
void addToOrder(QWidget* w, QList<QWidget*>& order) {
    if (w->focusPolicy() & Qt::TabFocus) {
        order.append(w);
        return;
    }
    for (QObject* c : w->children())
        if (auto* child = qobject_cast<QWidget*>(c); child && !child->isWindow()) addToOrder(child, order);
}

// What one item becomes in a layout: a widget or a layout (a caption becomes a label).
struct Built {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int firstInOrder = 0;   // where its controls start in the tab order
};

Built build(const Item& item, Context& c) {
    Built b;
    b.firstInOrder = int(c.order.size());
    switch (item.kind) {
        case Item::Kind::Widget:
            b.widget = item.widget;
            if (item.layout) item.widget->setLayout(item.layout->build(c));
            for (const auto& [page, layout] : item.pages) page->setLayout(layout->build(c));
            if (!item.layout && item.pages.isEmpty()) addToOrder(item.widget, c.order);
            else if (item.widget->focusPolicy() & Qt::TabFocus) {
                // A tab widget hands its focus to its bar: the bar takes its place, since an order
                // that puts a container before its own controls cuts the window's focus chain
                // in pieces that Tab never leaves.
                QWidget* w = item.widget;
                if (auto* t = qobject_cast<QTabWidget*>(w)) w = t->tabBar();
                c.order.insert(b.firstInOrder, w);
            }
            break;
        case Item::Kind::Caption: b.widget = new QLabel(item.caption); break;
        case Item::Kind::Layout: b.layout = item.layout->build(c); break;
        case Item::Kind::Span: return build(*item.inner, c);
        default: break;
    }
    return b;
}

// The control a label names: the first of what follows it, when that takes focus.
void setBuddy(QWidget* label, const Built& field, const Context& c) {
    auto* l = qobject_cast<QLabel*>(label);
    if (!l || l->buddy() || field.firstInOrder >= c.order.size()) return;
    if (field.widget && !field.widget->isAncestorOf(c.order[field.firstInOrder]) && field.widget != c.order[field.firstInOrder])
        return;
    l->setBuddy(c.order[field.firstInOrder]);
}

// Enter and Escape of a window that is not a dialog, and Escape of one with a cancel button.
class Keys : public QObject {
public:
    explicit Keys(QWidget& window) : QObject(&window), window_(window) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != &window_ || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & ~(Qt::KeypadModifier)) return false;
        if (k->key() == Qt::Key_Escape) {
            if (QPushButton* b = cancelButton(window_); b && b->isEnabled()) {
                b->click();
                return true;
            }
            return false;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<QDialog*>(&window_)) {
            // A dialog does this itself; a window inside the main window does it here.
            QWidget* f = QApplication::focusWidget();
            if (qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f)) return false;
            if (auto* focused = qobject_cast<QPushButton*>(f); focused && focused->isEnabled() && belongsTo(f, window_)) {
                focused->click();
                return true;
            }
            if (QPushButton* b = defaultButton(window_); b && b->isEnabled()) {
                b->click();
                return true;
            }
        }
        return false;
    }

private:
    QWidget& window_;
};

void addToBox(QBoxLayout* box, const Item& item, Context& c, QWidget*& pendingLabel) {
    switch (item.kind) {
        case Item::Kind::Stretch: box->addStretch(item.number); return;
        case Item::Kind::Space: box->addSpacing(item.number); return;
        case Item::Kind::Break: return;
        default: break;
    }
    const Built b = build(item, c);
    if (pendingLabel) setBuddy(pendingLabel, b, c);
    pendingLabel = qobject_cast<QLabel*>(b.widget);
    if (b.widget) box->addWidget(b.widget, item.grow, item.alignment);
    else if (b.layout) box->addLayout(b.layout, item.grow);
}

}  // namespace

// ---- layouts

QLayout* Layout::build(Context& c) const {
    QLayout* result = nullptr;
    switch (kind_) {
        case Kind::Row:
        case Kind::Column: {
            auto* box = kind_ == Kind::Row ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
            QWidget* pendingLabel = nullptr;
            for (const Item& i : items_) addToBox(box, i, c, pendingLabel);
            result = box;
            break;
        }
        case Kind::Grid: {
            auto* grid = new QGridLayout;
            int row = 0, column = 0;
            QWidget* pendingLabel = nullptr;
            for (const Item& i : items_) {
                if (i.kind == Item::Kind::Break) {
                    ++row;
                    column = 0;
                    pendingLabel = nullptr;
                    continue;
                }
                const int span = i.kind == Item::Kind::Span ? i.number : 1;
                if (i.kind == Item::Kind::Stretch || i.kind == Item::Kind::Space) {
                    column += span;
                    continue;
                }
                const Built b = forms::layout::build(i, c);
                if (pendingLabel) setBuddy(pendingLabel, b, c);
                pendingLabel = qobject_cast<QLabel*>(b.widget);
                const Qt::Alignment a = i.kind == Item::Kind::Span ? i.inner->alignment : i.alignment;
                if (b.widget) grid->addWidget(b.widget, row, column, 1, span, a);
                else if (b.layout) grid->addLayout(b.layout, row, column, 1, span, a);
                column += span;
            }
            result = grid;
            break;
        }
        case Kind::Form: {
            auto* form = new QFormLayout;
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            for (qsizetype k = 0; k + 1 < items_.size(); k += 2) {
                const Item& caption = items_[k];
                const bool whole = caption.kind == Item::Kind::Caption && caption.caption.isEmpty();
                const Built label = whole ? Built{} : forms::layout::build(caption, c);
                const Built field = forms::layout::build(items_[k + 1], c);
                if (label.widget) setBuddy(label.widget, field, c);
                if (whole && field.widget) form->addRow(field.widget);
                else if (whole) form->addRow(field.layout);
                else if (field.widget) form->addRow(label.widget, field.widget);
                else form->addRow(label.widget, field.layout);
            }
            result = form;
            break;
        }
    }
    if (margins_ >= 0) result->setContentsMargins(margins_, margins_, margins_, margins_);
    if (spacing_ >= 0) result->setSpacing(spacing_);
    return result;
}

void Layout::attachTo(QWidget* window) const {
    Context c;
    QLayout* l = build(c);
    delete window->layout();
    window->setLayout(l);
    for (qsizetype i = 0; i + 1 < c.order.size(); ++i) QWidget::setTabOrder(c.order[i], c.order[i + 1]);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->property(kRole).toByteArray() == "default") b->setDefault(true);
    if (!window->property(kKeys).toBool()) {
        window->installEventFilter(new Keys(*window));
        window->setProperty(kKeys, true);
    }
    if (!c.order.isEmpty() && !window->focusWidget()) c.order.first()->setFocus();
}

QPushButton* defaultButton(const QWidget& window) { return buttonOf(window, "default"); }
QPushButton* cancelButton(const QWidget& window) { return buttonOf(window, "cancel"); }

// ---- boxes and tabs

Item Group(const QString& title, const Layout& layout) { return GroupBox(QString(), title).holding(layout); }

Item Tabs(const QString& name, const QList<Tab>& pages, QTabWidget** bound) {
    auto* t = new QTabWidget;
    t->setObjectName(name);
    if (bound) *bound = t;
    Item i(static_cast<QWidget*>(t));
    for (const Tab& p : pages) {
        auto* page = new QWidget;
        if (!p.name.isEmpty()) page->setObjectName(p.name);
        t->addTab(page, p.title);
        i.pages.append({page, std::make_shared<Layout>(p.layout)});
    }
    return i;
}

Button IconButton(const QString& name, const QString& tip, QStyle::StandardPixmap icon) {
    return IconButton(name, tip, QIcon()).with([icon](QPushButton& b) { b.setIcon(b.style()->standardIcon(icon)); });
}

Button IconButton(const QString& name, const QString& tip, const QIcon& icon) {
    return Button(name).toolTip(tip).with([icon](QPushButton& b) {
        b.setIcon(icon);
        b.setIconSize(QSize(24, 24));
        b.setMinimumSize(40, 36);
        b.setAccessibleName(b.toolTip());
    });
}

QIcon PrinterIcon() {
    QIcon icon;
    for (const int lado : {24, 48}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(lado / 24.0, lado / 24.0);
        const QColor tinta(0x30, 0x30, 0x30);
        g.setPen(QPen(tinta, 1.2));
        // The sheet going in, the body, the sheet coming out with its lines.
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 2.5, 11, 7));
        g.setBrush(QColor(0x9a, 0xa4, 0xb0));
        g.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 1.5, 1.5);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(6.5, 13.5, 11, 8));
        g.drawLine(QPointF(8.5, 16.5), QPointF(15.5, 16.5));
        g.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x2e, 0x9d, 0x3a));
        g.drawEllipse(QPointF(18.5, 11), 1, 1);
        g.end();
        icon.addPixmap(p);
    }
    return icon;
}

Button PrintButton(const QString& name) { return IconButton(name, QStringLiteral("Imprimir"), PrinterIcon()); }

Item HLine(const QString& name) {
    return Frame(name).with([](QFrame& f) {
        f.setFrameShape(QFrame::HLine);
        f.setFrameShadow(QFrame::Sunken);
    });
}

// ---- controls

namespace detail {

void setChars(QWidget& w, int characters, bool fixed) {
    // Digits are wider than the average character; the frame and margins of a box take about two.
    const QFontMetrics m = w.fontMetrics();
    const int width = qMax(m.averageCharWidth(), m.horizontalAdvance(QLatin1Char('0'))) * (characters + 2);
    if (fixed) w.setFixedWidth(width);
    else w.setMinimumWidth(width);
}

void markButton(QPushButton& b, const char* role) { b.setProperty(kRole, QByteArray(role)); }

}  // namespace detail

}  // namespace forms::layout
