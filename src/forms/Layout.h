#pragma once
// A window's layout declared in one expression: rows, columns, grids, label/field forms,
// group boxes and tabs, and the controls in them with their names and captions.
//
//   using namespace forms::layout;
//   Column {
//       Form { Label("Label1", "&Login:"), Edit("txtLogin").maxLength(20).bind(txtLogin),
//              Label("Label2", "&Senha:"), Edit("txtSenha").maxLength(12).password().bind(txtSenha) },
//       Row { st, Button("cmdConfirma", "&Confirmar").isDefault(), Button("cmdCancela", "C&ancelar").isCancel() },
//   }.attachTo(this);
//
// Controls are made when declared (so that bind() gives their pointers at once) and owned by
// the window once attached. attachTo() also sets:
//   - the tab order: the order in which the controls are declared;
//   - each label's buddy: the control that follows it in its form, row or grid row;
//   - the default button (Enter) and the cancel button (Escape) of the window.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include "forms/DateBox.h"
#include "forms/MoneyBox.h"
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QIcon>
#include <QStyle>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

class QLayout;
class QTabWidget;
class QWidget;

namespace forms::layout {

class Layout;
struct Context;

// One element of a layout: a control, a nested layout, a caption, a stretch, a space, a
// row break (grids), or a cell spanning several columns (grids).
class Item {
public:
    Item(QWidget* widget);                 // a control made elsewhere (a grid, a panel)
    Item(const Layout& layout);
    Item(const char* caption);             // a plain label
    Item(const QString& caption);
    template <class W, class = std::enable_if_t<std::is_base_of_v<QWidget, W>>>
    Item(W* widget) : Item(static_cast<QWidget*>(widget)) {}

    enum class Kind { Widget, Layout, Caption, Stretch, Space, Break, Span };
    Kind kind = Kind::Widget;
    QWidget* widget = nullptr;
    // Kind::Layout: the layout; Kind::Widget: the widget's own contents (a group box), laid
    // out with the window so that its controls keep their place in the tab order.
    std::shared_ptr<const Layout> layout;
    QList<std::pair<QWidget*, std::shared_ptr<const Layout>>> pages;   // a tab widget's pages
    QString caption;
    int number = 0;                        // stretch factor, space in pixels, columns spanned
    std::shared_ptr<const Item> inner;     // the spanned cell
    Qt::Alignment alignment;
    int grow = 0;                          // stretch factor of a widget or layout in a row or column

    static Item stretch(int factor = 1);
    static Item space(int pixels);
    static Item lineBreak();
    static Item span(int columns, const Item& cell);

private:
    Item() = default;
};

inline const Item st = Item::stretch();    // a stretch in a row or column
inline const Item br = Item::lineBreak();  // the next row of a grid
inline Item Space(int pixels) { return Item::space(pixels); }
inline Item Span(int columns, const Item& cell) { return Item::span(columns, cell); }
// The item takes the room left in its row or column (shared by factor with others that grow).
inline Item Grow(Item item, int factor = 1) {
    item.grow = factor;
    return item;
}

// A layout: its kind and items. Attach the outermost one to the window.
class Layout {
public:
    enum class Kind { Row, Column, Grid, Form };
    Layout(Kind kind, std::initializer_list<Item> items) : kind_(kind), items_(items) {}
    // Items added one by one, for layouts made from a table (the registry windows).
    Layout& add(const Item& item) { items_.append(item); return *this; }
    Layout& margins(int pixels) { margins_ = pixels; return *this; }
    Layout& spacing(int pixels) { spacing_ = pixels; return *this; }
    // Lays the window out and sets its tab order, buddies, default and cancel buttons.
    void attachTo(QWidget* window) const;
    // The Qt layout of these items (used for nested layouts and pages).
    QLayout* build(Context& context) const;

private:
    Kind kind_;
    QList<Item> items_;
    int margins_ = -1;
    int spacing_ = -1;
};

struct Row : Layout { Row(std::initializer_list<Item> items) : Layout(Kind::Row, items) {} };
struct Column : Layout { Column(std::initializer_list<Item> items) : Layout(Kind::Column, items) {} };
// Cells left to right; 'br' starts the next row.
struct Grid : Layout { Grid(std::initializer_list<Item> items) : Layout(Kind::Grid, items) {} };
// Label and field, pair after pair; an empty caption lets the field take the whole row.
struct Form : Layout { Form(std::initializer_list<Item> items) : Layout(Kind::Form, items) {} };

// ---- controls

// A control of type W made now, named 'name' (the control's name in the system), with its caption.
template <class W>
class Control {
public:
    explicit Control(const QString& name, const QString& caption = QString());
    W* operator->() const { return widget_; }
    W* widget() const { return widget_; }
    operator Item() const { return Item(static_cast<QWidget*>(widget_)); }

    Control& bind(W*& pointer) { pointer = widget_; return *this; }
    template <class Base>
    Control& bind(Base*& pointer) requires(std::is_base_of_v<Base, W> && !std::is_same_v<Base, W>) {
        pointer = widget_;
        return *this;
    }
    Control& with(const std::function<void(W&)>& change) { change(*widget_); return *this; }
    // The control with its own contents (a frame or a group box), laid out with the window.
    Item holding(const Layout& contents) const {
        Item i(static_cast<QWidget*>(widget_));
        i.layout = std::make_shared<Layout>(contents);
        return i;
    }
    Control& enabled(bool on) { static_cast<QWidget*>(widget_)->setEnabled(on); return *this; }
    Control& visible(bool on) { static_cast<QWidget*>(widget_)->setVisible(on); return *this; }
    Control& toolTip(const QString& text);
    // Wide enough for 'characters' average characters of its font, and no wider.
    Control& chars(int characters);
    Control& minChars(int characters);
    Control& align(Qt::Alignment alignment);

    // Line edits
    Control& maxLength(int n) requires std::is_base_of_v<QLineEdit, W>;
    Control& password() requires std::is_base_of_v<QLineEdit, W>;
    Control& readOnly() requires std::is_base_of_v<QLineEdit, W>;
    // Buttons: the window's default (Enter) and cancel (Escape) buttons.
    Control& isDefault() requires std::is_base_of_v<QPushButton, W>;
    Control& isCancel() requires std::is_base_of_v<QPushButton, W>;
    Control& checked(bool on = true) requires std::is_base_of_v<QAbstractButton, W>;
    // Money boxes: what the box takes (an amount by default; MoneyBox's modes).
    Control& mode(MoneyBox::Mode m) requires std::is_base_of_v<MoneyBox, W> {
        widget_->setMode(m);
        return *this;
    }
    // Money boxes: whether the amount may be negative (it may by default).
    Control& negatives(bool allowed) requires std::is_base_of_v<MoneyBox, W> {
        widget_->setNegatives(allowed);
        return *this;
    }
    // Money boxes: the user left the box and it shows an amount in its form, or nothing.
    Control& onConfirmed(std::function<void()> handler) requires std::is_base_of_v<MoneyBox, W> {
        QObject::connect(widget_, &MoneyBox::confirmed, widget_, std::move(handler));
        return *this;
    }
    // Combos the user may type into (the data combos of the filters)
    Control& editable() requires std::is_base_of_v<QComboBox, W>;

    // Handlers, connected where the control is declared (the control is their context, so they
    // go with it). Nothing is looked up by name afterwards.
    Control& onClicked(std::function<void()> handler) requires std::is_base_of_v<QAbstractButton, W> {
        QObject::connect(widget_, &QAbstractButton::clicked, widget_, [h = std::move(handler)] { h(); });
        return *this;
    }
    Control& onToggled(std::function<void(bool)> handler) requires std::is_base_of_v<QAbstractButton, W> {
        QObject::connect(widget_, &QAbstractButton::toggled, widget_, std::move(handler));
        return *this;
    }
    // Line edits: every change of the text (typed or set); onEdited: typed by the user only.
    Control& onTextChanged(std::function<void(const QString&)> handler) requires std::is_base_of_v<QLineEdit, W> {
        QObject::connect(widget_, &QLineEdit::textChanged, widget_, std::move(handler));
        return *this;
    }
    Control& onEdited(std::function<void(const QString&)> handler) requires std::is_base_of_v<QLineEdit, W> {
        QObject::connect(widget_, &QLineEdit::textEdited, widget_, std::move(handler));
        return *this;
    }
    Control& onEditingFinished(std::function<void()> handler) requires std::is_base_of_v<QLineEdit, W> {
        QObject::connect(widget_, &QLineEdit::editingFinished, widget_, std::move(handler));
        return *this;
    }
    // Combos: the current item changed (by the user or the program); onActivated: chosen by the user.
    Control& onIndexChanged(std::function<void(int)> handler) requires std::is_base_of_v<QComboBox, W> {
        QObject::connect(widget_, &QComboBox::currentIndexChanged, widget_, std::move(handler));
        return *this;
    }
    Control& onActivated(std::function<void(int)> handler) requires std::is_base_of_v<QComboBox, W> {
        QObject::connect(widget_, &QComboBox::activated, widget_, std::move(handler));
        return *this;
    }
    Control& onComboTextChanged(std::function<void(const QString&)> handler) requires std::is_base_of_v<QComboBox, W> {
        QObject::connect(widget_, &QComboBox::currentTextChanged, widget_, std::move(handler));
        return *this;
    }
    Control& onDateChanged(std::function<void(QDate)> handler) requires std::is_base_of_v<QDateEdit, W> {
        QObject::connect(widget_, &QDateEdit::dateChanged, widget_, std::move(handler));
        return *this;
    }

private:
    W* widget_;
};

using Edit = Control<QLineEdit>;
using Label = Control<QLabel>;
using Button = Control<QPushButton>;
using Check = Control<QCheckBox>;
using Radio = Control<QRadioButton>;
using Combo = Control<QComboBox>;
// A date picker with its calendar, in the system's date form, that takes a date typed as digits.
using DateEdit = Control<DateBox>;
// The box of an amount (regional form, refused when it is no amount; `.mode(...)` for whole
// cents or digits only) and of a percentage.
using Money = Control<MoneyBox>;
using Rate = Control<RateBox>;

using Frame = Control<QFrame>;
using GroupBox = Control<QGroupBox>;
// A group box around a layout (no name of its own).
Item Group(const QString& title, const Layout& layout);

// A picture button (Localizar, Imprimir, Exportar beside a filter): the style's icon, the
// caption as its tip, and room for the picture. Handlers and roles as for any button.
Button IconButton(const QString& name, const QString& tip, QStyle::StandardPixmap icon);
Button IconButton(const QString& name, const QString& tip, const QIcon& icon);
// Imprimir's picture: a printer drawn in ink (the style's blank page reads as a disabled button).
QIcon PrinterIcon();
// The picture button "Imprimir".
Button PrintButton(const QString& name = QStringLiteral("cmdImprime"));

// A sunken horizontal line.
Item HLine(const QString& name = QString());

// Tabbed pages.
struct Tab {
    QString title;
    Layout layout;
    QString name;   // the page's objectName; may be empty
};
Item Tabs(const QString& name, const QList<Tab>& pages, QTabWidget** bound = nullptr);

// The window's default and cancel buttons shown now (null when none).
QPushButton* defaultButton(const QWidget& window);
QPushButton* cancelButton(const QWidget& window);

// ---- the controls' members

namespace detail {
void setChars(QWidget& w, int characters, bool fixed);
void markButton(QPushButton& b, const char* role);
}  // namespace detail

template <class W>
Control<W>::Control(const QString& name, const QString& caption) : widget_(new W) {
    widget_->setObjectName(name);
    if (!caption.isNull()) {
        if constexpr (requires(W& w) { w.setText(caption); }) widget_->setText(caption);
        else if constexpr (requires(W& w) { w.setTitle(caption); }) widget_->setTitle(caption);
    }
}

template <class W>
Control<W>& Control<W>::toolTip(const QString& text) { widget_->setToolTip(text); return *this; }
template <class W>
Control<W>& Control<W>::chars(int characters) { detail::setChars(*widget_, characters, true); return *this; }
template <class W>
Control<W>& Control<W>::minChars(int characters) { detail::setChars(*widget_, characters, false); return *this; }
template <class W>
Control<W>& Control<W>::align(Qt::Alignment alignment) {
    if constexpr (requires(W& w) { w.setAlignment(alignment); }) widget_->setAlignment(alignment);
    return *this;
}
template <class W>
Control<W>& Control<W>::maxLength(int n) requires std::is_base_of_v<QLineEdit, W> { widget_->setMaxLength(n); return *this; }
template <class W>
Control<W>& Control<W>::password() requires std::is_base_of_v<QLineEdit, W> {
    widget_->setEchoMode(QLineEdit::Password);
    return *this;
}
template <class W>
Control<W>& Control<W>::readOnly() requires std::is_base_of_v<QLineEdit, W> { widget_->setReadOnly(true); return *this; }
template <class W>
Control<W>& Control<W>::isDefault() requires std::is_base_of_v<QPushButton, W> {
    detail::markButton(*widget_, "default");
    return *this;
}
template <class W>
Control<W>& Control<W>::isCancel() requires std::is_base_of_v<QPushButton, W> {
    detail::markButton(*widget_, "cancel");
    return *this;
}
template <class W>
Control<W>& Control<W>::checked(bool on) requires std::is_base_of_v<QAbstractButton, W> {
    widget_->setChecked(on);
    return *this;
}
template <class W>
Control<W>& Control<W>::editable() requires std::is_base_of_v<QComboBox, W> {
    widget_->setEditable(true);
    widget_->setInsertPolicy(QComboBox::NoInsert);
    return *this;
}

}  // namespace forms::layout
