#pragma once
// What a window sends to a base through database::onData / database::onAccess: a text that says
// how it keeps to the rows the user sees. Every text is built one of these ways, so that a read
// or a call over rows that carry an administrator or a store cannot forget the rule, and every
// exception is found by its name:
//
//   semLoja     rows that carry neither (parameters, holidays, users, menus, the file queue);
//   daRegra     the rule writes the condition the text is built around;
//   daConsulta  an inquiry's statement (inquiry::InquiryStatement), which holds its rule's
//               conditions or refuses to write its text, in its own words or another's;
//   porUsuario  the rule chooses the text: the company's for "Admin", else a procedure or view
//               that restricts by the user's links in the base, for the user the rule names;
//   visiveis    the rows read are kept through the rule (Regra::linhasVisiveis) before anyone sees
//               them;
//   daChave     one administrator's or store's rows, the rule having seen that he holds them;
//   noAlcance   a write inside alcance::gravar, which holds what it reaches against the rule;
//   daEmpresa   every row for every user, for a purpose of the whole company the caller names.
//
//     database::onData(Envio::daRegra(regra, {"Adm_Codigo_Admin", "Loj_Numero_Loja"},
//         [](const QString& onde) { return "SELECT … FROM CNC_X" + (onde.isEmpty() ? "" : " WHERE " + onde); }));
#include "data_access/Database.h"
#include "session/Visibilidade.h"

#include <QString>
#include <functional>
#include <optional>

namespace database {

class Envio {
public:
    // Rows that carry no administrator and no store.
    static Envio semLoja(const QString& texto);
    // The text written around the rule's condition on these columns ('onde' is "" when nothing
    // restricts, "1 = 0" when he sees nothing of it).
    static Envio daRegra(const visibilidade::Regra& regra, const visibilidade::Colunas& colunas,
                         const std::function<QString(const QString& onde)>& escrever,
                         const visibilidade::Escolha& escolha = {});
    // A text an inquiry statement wrote with 'regra', its own (its montar, or its condicoes in
    // another statement's words): the statement refuses to write one without the rule's
    // conditions (InquiryStatement::exigeRegra), so it goes as written, its rule named here.
    static Envio daConsulta(const visibilidade::Regra& regra, const QString& texto);
    // 'geral' when the rule sees every row; else the text restricted to the rule's user's links
    // (refused, AppError, for a rule that names no user).
    static Envio porUsuario(const visibilidade::Regra& regra, const QString& geral,
                            const std::function<QString(const QString& usuario)>& doUsuario);
    // The rows it answers (which carry "Adm_Codigo_Admin" and "Loj_Numero_Loja") kept through the
    // rule, as a result of their own.
    static Envio visiveis(const visibilidade::Regra& regra, const QString& texto);
    // The rows of this administrator (and store, when given): refused (AppError) unless the rule
    // sees them.
    static Envio daChave(const visibilidade::Regra& regra, const QString& administradora,
                         std::optional<qint32> loja, const QString& texto);
    // The same with the store as a key holds it: blank for none (the administrator alone), else a
    // whole number; any other text is refused as a store the rule does not see.
    static Envio daChave(const visibilidade::Regra& regra, const QString& administradora, const QString& loja,
                         const QString& texto);
    // A store's rows, whatever the administrator: refused unless the rule sees the store.
    static Envio daLoja(const visibilidade::Regra& regra, qint32 loja, const QString& texto);
    // A write run inside alcance::gravar; refused (AppError) outside one.
    static Envio noAlcance(const QString& texto);
    // Every row for every user, for the purpose named (found by its name).
    static Envio daEmpresa(const char* motivo, const QString& texto);

    // The same text sent as a prepared call, its arguments bound as parameters (a call repeated
    // for every row of a run), in place of a text of its own.
    Envio preparada() const {
        Envio e(*this);
        e.preparada_ = true;
        return e;
    }

    const QString& texto() const { return texto_; }
    bool ePreparada() const { return preparada_; }
    // The rule whose rows the result keeps (visiveis), or none.
    const std::optional<visibilidade::Regra>& filtro() const { return filtro_; }

private:
    explicit Envio(QString texto) : texto_(std::move(texto)) {}
    QString texto_;
    std::optional<visibilidade::Regra> filtro_;
    bool preparada_ = false;
};

// The text on the data base or on the access-control base.
odbc::Recordset onData(const Envio& envio);
odbc::Recordset onAccess(const Envio& envio);

}  // namespace database
