#include "forms/ErrorBoxes.h"
#include "data_access/Espera.h"
#include "data_access/Interrupcao.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

namespace ErrorBoxes {
QString textoErro(const AppError& e) {
    return QStringLiteral("Erro (") + QString::number(e.number) + QStringLiteral("): ") + e.description;
}

AppError comoAppError(const std::exception& e) {
    if (const auto* a = dynamic_cast<const AppError*>(&e)) return *a;
    return AppError(0, QString(), QString::fromLocal8Bit(e.what()));
}
}  // namespace ErrorBoxes

void sbErroPadrao(const QString& sFrase, const AppError& e) {
    ui::restorePointer();
    // A run that wrote part of its rows before it stopped says that itself; "cancelada" would deny
    // it. A session lost, or none to be had, is one sentence with the driver's words in it.
    // The user gave up waiting for another user's rows: nothing was written, and that is all.
    if (espera::desistiu(e)) {
        ui::MsgBox(e.description, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
        return;
    }
    if (e.source == interrupcao::kFonte || interrupcao::falaPorSi(e)) {
        ui::MsgBox(e.description, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erro"));
        return;
    }
    ui::MsgBox(sFrase + QStringLiteral("\r\r") + ErrorBoxes::textoErro(e), ui::vbOKOnly | ui::vbCritical,
               QStringLiteral("Erro"));
}

void sbErroOperacao(const AppError& e) { sbErroPadrao(ErrorBoxes::kOperacao, e); }
void sbErroExportacao(const AppError& e) { sbErroPadrao(ErrorBoxes::kExportacao, e); }
void sbErroConciliacaoManual(const AppError& e) { sbErroPadrao(ErrorBoxes::kConciliacaoManual, e); }
