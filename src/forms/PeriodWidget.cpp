/*
 * Builds a row of an optional check box and two labelled date pickers. A user's tick and a call to
 * tick() both end in applyRule, which turns the answer of active() into the enabled state of
 * pickers and labels. Setting dates leaves the box alone.
 */
#include "forms/PeriodWidget.h"
#include "forms/DateBox.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

PeriodWidget::PeriodWidget(QWidget* parent, const Names& names, const QString& boxCaption,
                           const QString& displayFormat, Options options)
    : QWidget(parent), options_(options) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (!names.box.isEmpty()) {
        box_ = new QCheckBox(boxCaption, this);
        box_->setObjectName(names.box);
        // Ticked before toggled is connected: the handler would reach pickers that are not created
        // yet.
        box_->setChecked(true);
        l->addWidget(box_);
        if (!(options_ & BoxWithoutRule)) connect(box_, &QCheckBox::toggled, this, [this] {
            // The rule runs first, because a disabled picker cannot take the focus.
            applyRule();
            if (active() && (options_ & FocusStartOnTick) && start_->isVisible()) start_->setFocus();
        });
    }
    auto picker = [&](const QString& name) {
        auto* d = new DateBox(this);
        d->setObjectName(name);
        d->setDisplayFormat(displayFormat);
        return d;
    };
    auto label = [&](const QString& text, const QString& name) {
        auto* lbl = new QLabel(text, this);
        if (!name.isEmpty()) lbl->setObjectName(name);
        return lbl;
    };
    startLabel_ = label(QStringLiteral("de:"), names.startLabel);
    start_ = picker(names.start);
    endLabel_ = label(QStringLiteral("até:"), names.endLabel);
    end_ = picker(names.end);
    startLabel_->setBuddy(start_);
    endLabel_->setBuddy(end_);
    for (QWidget* w : {static_cast<QWidget*>(startLabel_), static_cast<QWidget*>(start_),
                       static_cast<QWidget*>(endLabel_), static_cast<QWidget*>(end_)})
        l->addWidget(w);
    l->addStretch();
}

bool PeriodWidget::active() const { return !box_ || box_->isChecked(); }

void PeriodWidget::tick() {
    // toggled comes only on a change, so a box already ticked needs the direct call below.
    if (box_) box_->setChecked(true);
    applyRule();
}

void PeriodWidget::applyRule() {
    // With BoxWithoutRule an unticked box makes active() false, yet the pickers stay enabled.
    const bool on = active() || (options_ & BoxWithoutRule);
    for (QWidget* w : {static_cast<QWidget*>(startLabel_), static_cast<QWidget*>(start_),
                       static_cast<QWidget*>(endLabel_), static_cast<QWidget*>(end_)})
        w->setEnabled(on);
}

void PeriodWidget::setDates(const QDate& date) {
    start_->setDate(date);
    end_->setDate(date);
}
