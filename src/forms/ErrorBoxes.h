#pragma once
// The standard error boxes of the windows: a fixed sentence naming the operation, two
// carriage returns, "Erro (", the number, "): " and the description, critical icon, title
// "Erro"; the pointer is restored first.
#include "platform/core/AppError.h"
#include <QString>
#include <exception>

// Any sentence; the named ones below are the system's own.
void sbErroPadrao(const QString& sFrase, const AppError& e);
void sbErroOperacao(const AppError& e);           // general
void sbErroExportacao(const AppError& e);         // exports
void sbErroConciliacaoManual(const AppError& e);  // manual reconciliation

namespace ErrorBoxes {
inline const QString kOperacao = QStringLiteral("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.");
inline const QString kConsulta = QStringLiteral("Ocorreu o seguinte erro ao realizar consulta. Consulta cancelada.");
inline const QString kCarga = QStringLiteral("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.");
inline const QString kExportacao =
    QStringLiteral("Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada.");
inline const QString kConciliacaoManual =
    QStringLiteral("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.");
inline const QString kRelatorio = QStringLiteral("Ocorreu o seguinte erro ao visualizar relatório. Consulta cancelada.");

// "Erro (<number>): <description>"
QString textoErro(const AppError& e);
// Any exception as the AppError the boxes show (a foreign one keeps its text, number 0).
AppError comoAppError(const std::exception& e);
}  // namespace ErrorBoxes
