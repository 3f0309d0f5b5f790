#pragma once
// The program's box that tells a wait for another user's rows (espera::NaTela), answered as a
// user would: while it lives, the box's sentence is kept as soon as it shows and its Cancelar
// clicked.
//
//   espera::NaTela naTela;
//   CaixaDeEspera caixa;
//   click(w, "cmdSalvar");        // waits, is told, gives up
//   EXPECT_EQ(caixa.dito, "Outro usuário está gravando ...");
#include <QApplication>
#include <QObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class CaixaDeEspera {
public:
    CaixaDeEspera() {
        QObject::connect(&vigia_, &QTimer::timeout, [this] {
            for (QWidget* t : QApplication::topLevelWidgets()) {
                auto* caixa = qobject_cast<QProgressDialog*>(t);
                if (!caixa || !caixa->isVisible() || caixa->objectName() != QLatin1String("frmEsperaOutroUsuario")) continue;
                dito = caixa->labelText();
                vigia_.stop();
                QTest::mouseClick(caixa->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        vigia_.start(20);
    }
    QString dito;   // the sentence the box showed; empty while none showed

private:
    QTimer vigia_;
};
