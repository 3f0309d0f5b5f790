#pragma once
// The bank holidays' calls, shared by their maintenance window and their load file.
#include <QDate>
#include <QString>

namespace feriados {

// "CNC_CONS_FERIADO 'DD/MM/YYYY'" (a date text as the key was typed or handed back).
QString leitura(const QString& data);
// The include and the change carry fifteen blanks before each separating comma.
QString inclusao(const QString& data, const QString& descricao, const QString& usuario);
QString alteracao(const QString& data, const QString& descricao, const QString& usuario, const QString& carimbo);

}  // namespace feriados
