#pragma once
// What the window mechanisms ask of the application shell, which is built on them: the form
// check, the export dialog, the user's visibility filters and the card mask. The program's
// root hands them over at start-up (shell::servicosDoKit()).
#include "platform/core/Ligacao.h"
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

namespace forms {

struct Ligacoes {
    // Each time a window becomes the active one: its check against the menu-option table.
    std::function<void(const QString& nomeForm)> verificarForm;
    // The export dialog with a caption: the file chosen, empty when cancelled.
    std::function<QString(const QString& legenda, QWidget* pai)> arquivoExportacao;
    // The user's restriction of an administrator (loja false) or store combo, appended to
    // 'filtro' for 'coluna'; false when the chosen item is not the user's to see.
    std::function<bool(bool loja, const QComboBox& combo, QString& filtro, const QString& coluna)> filtroVisibilidade;
    // Inquiries join the user's administrators: a user other than "Admin" on a single base.
    std::function<bool()> restringeAoUsuario;
    std::function<QString(const QString& cartao)> mascaraCartao;

    QStringList faltando() const {
        QStringList f;
        if (!verificarForm) f << QStringLiteral("forms::verificarForm");
        if (!arquivoExportacao) f << QStringLiteral("forms::arquivoExportacao");
        if (!filtroVisibilidade) f << QStringLiteral("forms::filtroVisibilidade");
        if (!restringeAoUsuario) f << QStringLiteral("forms::restringeAoUsuario");
        if (!mascaraCartao) f << QStringLiteral("forms::mascaraCartao");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace forms
