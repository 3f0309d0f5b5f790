#pragma once
#include "platform/core/Format.h"
// A period of the filters: a box ("check box") and the two date pickers labelled "de:" and
// "até:". While the box is ticked the pickers and their labels are enabled; unticked, they
// are disabled and keep their dates. The inquiry windows and the report panels use it alike.
//
//   mov = new PeriodWidget(this, {"chkIntervaloMov", "dtpInicial", "dtpFinal"});
//   if (mov->active()) q.periodo("mov", " PRec_Data_RO", mov->start()->date(), mov->end()->date(), false);
#include <QDate>
#include <QFlags>
#include <QString>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;

class PeriodWidget : public QWidget {
    Q_OBJECT
public:
    // The controls' names; an empty box name makes a period without a box, always enabled.
    struct Names {
        QString box;
        QString start;
        QString end;
        QString startLabel = {};
        QString endLabel = {};
    };
    enum Option {
        NoOption = 0,
        FocusStartOnTick = 1,   // ticking gives the focus to the start picker when it is visible
        BoxWithoutRule = 2,     // the box only records a choice: the pickers stay enabled
    };
    Q_DECLARE_FLAGS(Options, Option)

    PeriodWidget(QWidget* parent, const Names& names, const QString& boxCaption = {},
                 const QString& displayFormat = fmt::datePattern(), Options options = NoOption);

    QCheckBox* box() const { return box_; }   // null for a period without a box
    QDateEdit* start() const { return start_; }
    QDateEdit* end() const { return end_; }
    QLabel* startLabel() const { return startLabel_; }
    QLabel* endLabel() const { return endLabel_; }

    // The period applies: no box, or the box ticked.
    bool active() const;
    // Ticks the box and applies its rule, also when it was ticked already.
    void tick();
    // The box's rule: the pickers and their labels enabled exactly while the period applies.
    void applyRule();
    // Both pickers to one date (a load or a clearing).
    void setDates(const QDate& date);

private:
    QCheckBox* box_ = nullptr;
    QDateEdit* start_;
    QDateEdit* end_;
    QLabel* startLabel_;
    QLabel* endLabel_;
    Options options_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PeriodWidget::Options)
