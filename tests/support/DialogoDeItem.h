#pragma once
// An item dialog of the manual reconciliation (a receipt's, an adjustment's, a forecast's) filled
// as a user fills it: its type, a status, the first justification and a description; then
// Confirmar with the mouse.
#include "support/UiScript.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace dialogo_de_item {

inline void preencher(QWidget& d, const QString& status, int tipo = 0) {
    auto* t = control<QComboBox>(d, "cboDominio");
    t->setCurrentIndex(tipo);
    emit t->activated(tipo);
    auto* c = control<QComboBox>(d, "dcConc");
    c->setCurrentIndex(c->findData(status));
    ASSERT_GE(c->currentIndex(), 0) << status.toStdString();
    control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
    type(d, "txtDesc", "Conferido");
}

inline void confirmar(QWidget& d, const QString& status, int tipo = 0) {
    preencher(d, status, tipo);
    auto* b = control<QPushButton>(d, "cmdConfirma");
    ASSERT_TRUE(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace dialogo_de_item
