#pragma once
// A picker that shows month and year alone ("MM/yyyy") stands for a whole month: it holds one
// end of its month, the first day (the start of a period) or the last (the end of one, or a
// date at the month's close), never a day the user cannot see.
#include <QDate>
#include <QString>

class QDateEdit;

namespace forms {

enum class PontaDoMes { Primeiro, Ultimo };

// The date at that end of its month.
QDate pontaDoMes(const QDate& data, PontaDoMes ponta);
// Keeps the picker's date at that end of its month, now and at every change.
void manterNaPontaDoMes(QDateEdit& picker, PontaDoMes ponta);
// Whether a display format shows no day.
bool soMesEAno(const QString& formato);

}  // namespace forms
