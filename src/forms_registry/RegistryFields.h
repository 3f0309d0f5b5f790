#pragma once
#include "session/Alcance.h"
#include "session/Visibilidade.h"
// The pieces both registry windows use: the controls of a field (built, read, set, emptied
// by kind) and the call texts composed from a definition's arguments.
#include "platform/odbc/Recordset.h"
#include "forms_registry/RegistryDefinition.h"
#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class AppError;

class QWidget;
namespace forms::layout { class Layout; }

namespace registries {

// The values a call's arguments are taken from.
struct Contexto {
    std::function<QString(const QString& controle)> campo;
    QStringList busca;
    QStringList chave;
    QString carimbo;
    // The user a per-user call names (the rule's); none: the logged-in user.
    std::optional<QString> usuario;
    // The proof of the write of the reach the call is one of the writes of; none: a read, or a
    // write of rows that carry no administrator or store.
    const alcance::Prova* prova = nullptr;
};

// "NAME a, b, c": texts quoted with inner quotes doubled, numbers bare, NULL for absent ones.
QString textoChamada(const Chamada& c, const Contexto& ctx);
// The filter of a list read with no administrator chosen: on two bases the user's own
// administrators, as the rule writes its filter (Regra::filtro); nothing on one base, where his
// per-user read restricted the rows already, nor for "Admin".
QString criterioDoUsuario(const QString& coluna);
// Runs the call text through the shared connection object.
odbc::Recordset executar(const Chamada& c, const Contexto& ctx);
// A registry's list, read or export of the logged-in user, the one place that chooses between the
// general call and the per-user one by his rule read once: the per-user call when the rule
// restricts and there is one, its text sent as the rule sends a per-user read
// (database::Envio::porUsuario, for the user the rule names); a call with a reader of its own
// sends its own.
odbc::Recordset executarDoUsuario(const Chamada& geral, const Chamada& porUsuario, const Contexto& ctx);
// A read that came back without a row (at its start and its end at once).
bool semLinhas(const odbc::Recordset& rs);
// A column as text, Null as "".
QString textoColuna(const odbc::Recordset& rs, const QString& coluna);

// The rows of a set (a pair's origin codes, a profile's grants, a user's links) as one text to
// compare: the given columns of every row, in the order read.
QString textoConjunto(const odbc::Recordset& rs, const QStringList& colunas);
// A save that replaces a whole set of rows reads the set again inside its transaction: when it
// is no longer the set the window read, another session changed it meanwhile, and the save is
// refused with the registry's sentence (raised, so its error box shows it and the transaction
// leaves everything as it was).
void conferirConjunto(const QString& lido, const QString& atual, const QString& frase);

// A registry's write through the one routine of a write's reach (alcance::gravar): its refusal
// is the registry's own (Recusa, "Atenção!"), shown and nothing written.
bool gravarNoAlcance(database::Base base, const QString& fim, const alcance::Antes& antes,
                     const std::function<bool(const alcance::Prova&)>& escrita);

// The rule of its data a write was refused for, when the database refused it for one: PostgreSQL's
// state, or SQL Server's (2627, 2601, 547) and Oracle's (ORA-00001, ORA-0229x) numbers; a
// reference met by a delete is a row others name. None for any other error.
std::optional<Restricao> restricaoRecusada(const AppError& e, bool exclusao);
// The window's sentence for that refusal: the registry's own, else the mechanism's.
Mensagem mensagemDeRecusa(const RegistryDefinition& d, Restricao r);
// A refusal a procedure raised in its own words (PostgreSQL's P0001, SQL Server's user error
// 50000, whose text carries no number): that sentence. None for any other error.
std::optional<QString> recusaDoProcedimento(const AppError& e);

// The message as the current user is told it: the one of a user other than "Admin" when the
// registry has one for him, else the general one.
const Mensagem& paraOUsuario(const Mensagem& geral, const Mensagem& doUsuario);

// Adds the control, with its label when it has one, to a label/field form.
void adicionarControle(const Campo& c, forms::layout::Layout& forma);
// The field's caption (an empty one when it has none) and its control, made for a layout.
std::pair<forms::layout::Item, forms::layout::Item> itensDoCampo(const Campo& c);
// The control's value as the calls send it; "" for an empty one.
QString valor(const QWidget& form, const Campo& c);
// Sets the control from a column's text (an empty text empties it).
void definirValor(QWidget& form, const Campo& c, const QString& texto);
// A date field's value that stands for none, as the date its picker shows; an invalid date when
// the field has none.
QDate dataSemValor(const Campo& c);
// Empties the control (option buttons back to their default, masks kept).
void limpar(QWidget& form, const Campo& c);
// Focus; a text box also gets its whole text selected.
void focar(QWidget& form, const QString& controle, bool selecionar);
// Fills a data combo from its source or its routine; false when the routine failed.
bool preencherCombo(QWidget& form, const Campo& c, const Contexto& ctx);
// The widget of that name; none: forms::ControleAusente naming the window and the control.
QWidget& achar(const QWidget& form, const QString& controle);

}  // namespace registries
