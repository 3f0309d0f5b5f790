#pragma once
// What the window mechanisms ask of the application shell, which is built on them: the form
// check, the export dialog, the user's visibility filters and the card mask. The shell sets
// them once (shell/ShellServices.cpp), in every program that links it.
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace forms {

struct ShellServices {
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
};

ShellServices& shellServices();

}  // namespace forms
