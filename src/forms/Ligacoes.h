#pragma once
// What the window mechanisms ask of the application shell, which is built on them: the export
// dialog. The program's root hands it over at start-up (shell::servicosDoKit()). (The form check
// on activation is the session's, below the kit: FormHelper calls mainmod::sbVerificaForm.)
#include "platform/core/Ligacao.h"
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace forms {

struct Ligacoes {
    // The export dialog with a caption: the file chosen, empty when cancelled.
    std::function<QString(const QString& legenda, QWidget* pai)> arquivoExportacao;

    QStringList faltando() const {
        QStringList f;
        if (!arquivoExportacao) f << QStringLiteral("forms::arquivoExportacao");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace forms
