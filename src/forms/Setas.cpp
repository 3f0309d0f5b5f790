#include "forms/Setas.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace forms {

Setas::Setas(QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// As wide as the style draws the arrows, with the frame around them.
QSize Setas::sizeHint() const {
    const QSize caixa = QSpinBox::sizeHint();
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    opt.rect = QRect(QPoint(0, 0), caixa);
    const QRect seta = style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, this);
    const int moldura = style()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, &opt, this);
    return {caixa.width() - seta.left() + moldura, caixa.height()};
}

// The base gives its text box the room left of the arrows at every resize: that box stays hidden.
void Setas::resizeEvent(QResizeEvent* e) {
    QSpinBox::resizeEvent(e);
    lineEdit()->hide();
}

}  // namespace forms
