#pragma once
// The menu-option table loaded at login and the form check every window runs when it is
// activated. (The activity-log writer is in data_access/LogAtividade.h.)
#include <QString>
#include <QVector>

namespace mainmod {

struct tOpcaoMenu {
    QString NomeForm;
    qint32 CodOpcaoMenu = 0;
    bool GeraLog = false;   // statements run from this window go to the activity log
};

extern QVector<tOpcaoMenu> gtOpcoesMenu;

// Loads the whole table from the chosen system's base; a load without rows keeps the table, and
// so does one with a code that is no whole number (an AppError).
void sbCarregaOpcoesMenu();
// Sets glOpcaoMenuAtual for the window: the code of its first row that logs, 0 when none does;
// a window missing from the table gets a message and opens all the same.
void sbVerificaForm(const QString& sNomeForm);

}  // namespace mainmod
