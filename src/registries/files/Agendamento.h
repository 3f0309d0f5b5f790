#pragma once
// The export schedule: the export types with their configuration entries, and the argument
// text the export program receives from a schedule row.
#include "session/Donos.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace agendamento {

struct Tipo {
    int codigo;
    QString texto;
    int entrada;       // the configuration entry of its administrators
    bool movimento;    // offers the movement period
};
// The 17 types in the type box's order (11 and 12 read entries 612 and 611).
const QList<Tipo>& tipos();

struct Pedido {
    QString usuario, senha, sistema;
    int tipo = 0;
    QString lojas;              // "1,2,3" or one store number
    QStringList administradoras;   // the codes ticked, in list order
    QDate inicio, fim;
    std::optional<std::pair<QDate, QDate>> movimento;
    std::optional<QDate> lancamento;
};
// " -a 1 -g 1 -u user -p password -s system -o type -l stores -m admins -d start -e end" then
// " -f 1 -h d -i d" or " -f 0", then " -j 1 -k d" or " -j 0"; each value as it is.
QString argumentos(const Pedido& p);
// The export program splits the stored text at blanks and reads no quotes, so each value must
// be one argument as it stands: not empty, no blank, control character or double quote, and no
// leading "-" (it would read as an option); a store or an administrator code is also one item
// of its list, without a comma. The sentence that refuses the first value that is not; empty
// when every value is.
QString recusa(const Pedido& p);
// The stores and administrators a stored argument text hands the export program, read as the
// reach reads a schedule's row (donos::donosDosArgumentos): none when the text does not name
// them plainly, and the row's reach cannot be told.
using Alcance = donos::DonosDosArgumentos;
inline std::optional<Alcance> alcanceDosArgumentos(const QString& argumentos) {
    return donos::donosDosArgumentos(argumentos);
}
// "SP_CNC_JANELA_EXPORTACAO_INC 'name', 'arguments', 1, 'user'".
QString textoInclusao(const QString& nome, const QString& argumentos, const QString& usuario);
// The longest argument text a schedule row keeps.
constexpr int kTamanhoArgumentos = 1000;

}  // namespace agendamento
