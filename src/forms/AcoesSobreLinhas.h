#pragma once
// The buttons of a list that act on what its rows say (Exportar, a reconciliation over the
// rows), turned off after something done from the list changed the base without reading the
// list again: its rows then show statuses the base no longer holds, and an export or a second
// reconciliation would go out on them. The line under the grid and each button's tip say why;
// when the list is read again every button is back as it was.
//
//   acoes_ = std::make_unique<forms::AcoesSobreLinhas>(*lblAviso, QList<QPushButton*>{cmdConciliar, cmdExportar},
//                                                      QStringLiteral("Localize de novo"));
//   acoes_->suspender(QStringLiteral("conciliação"));   // after the reconciliation
//   acoes_->liberar();                                    // the rows read again
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace forms {

class AcoesSobreLinhas {
public:
    // 'aviso' the line under the grid, hidden while nothing is off; 'releitura' what the user
    // does to read the list again ("Localize de novo").
    AcoesSobreLinhas(QLabel& aviso, QList<QPushButton*> botoes, QString releitura);

    // After 'feito' ("conciliação das correspondências"): the buttons of 'quais' (none: all of
    // them) that were on go off, beside those an earlier call turned off; the line tells the
    // latest action.
    void suspender(const QString& feito, const QList<QPushButton*>& quais = {});
    // The same after 'feito' wrote on these very rows what it did (a mass list over them): the
    // rows it reached show their new statuses, the rest of the list was not read again.
    void suspenderLinhasAtualizadas(const QString& feito);
    // The rows were read again: each button this turned off is on again.
    void liberar();
    bool suspensas() const { return !desligados_.isEmpty(); }

private:
    QLabel& aviso_;
    QList<QPushButton*> botoes_;
    QString releitura_;
    void desligar(const QString& feito, const QList<QPushButton*>& quais, bool atualizadas);

    QList<QPushButton*> desligados_;   // the buttons turned off since the rows were last read
};

}  // namespace forms
