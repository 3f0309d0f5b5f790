#pragma once
// The arrows of an up-down that sits beside the box showing its count: a spin box drawn as its
// two arrows alone, so that a window shows each count once, in its own box. The arrows and the
// Up/Down keys step it; nothing is typed into it.
#include <QSpinBox>

namespace forms {

class Setas : public QSpinBox {
    Q_OBJECT
public:
    explicit Setas(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace forms
