#pragma once
// What the window mechanisms ask of the application shell, which is built on them: the form
// check and the export dialog. (The user's visibility filters and the card mask are the
// session's, below the kit: session/funcs.h.) The program's root hands them over at start-up
// (shell::servicosDoKit()).
#include "platform/core/Ligacao.h"
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace forms {

struct Ligacoes {
    // Each time a window becomes the active one: its check against the menu-option table.
    std::function<void(const QString& nomeForm)> verificarForm;
    // The export dialog with a caption: the file chosen, empty when cancelled.
    std::function<QString(const QString& legenda, QWidget* pai)> arquivoExportacao;

    QStringList faltando() const {
        QStringList f;
        if (!verificarForm) f << QStringLiteral("forms::verificarForm");
        if (!arquivoExportacao) f << QStringLiteral("forms::arquivoExportacao");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace forms
