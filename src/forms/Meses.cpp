#include "forms/Meses.h"

#include <QDateEdit>
#include <QString>

namespace forms {

QDate pontaDoMes(const QDate& data, PontaDoMes ponta) {
    if (!data.isValid()) return data;
    return QDate(data.year(), data.month(), ponta == PontaDoMes::Primeiro ? 1 : data.daysInMonth());
}

void manterNaPontaDoMes(QDateEdit& picker, PontaDoMes ponta) {
    const auto ajustar = [&picker, ponta] {
        const QDate ponto = pontaDoMes(picker.date(), ponta);
        // The second change finds the date at its end and stops there.
        if (ponto != picker.date()) picker.setDate(ponto);
    };
    QObject::connect(&picker, &QDateEdit::dateChanged, &picker, ajustar);
    ajustar();
}

bool soMesEAno(const QString& formato) { return !formato.contains(u'd'); }

}  // namespace forms
