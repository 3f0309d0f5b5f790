#pragma once
// What a window sends to a base through database::onData / database::onAccess: a text that says
// how it keeps to the rows the user sees. Every text is built one of these ways, so that a read
// or a call over rows that carry an administrator or a store cannot forget the rule, and every
// exception is found by its name:
//
//   semLoja     rows that carry neither (parameters, holidays, users, menus): refused when the text
//               names a table, view or call the ownership declaration gives an owner (session/Donos.h);
//   doDono      the rows it answers, of a table whose owners the declaration names (its own
//               columns, an origin), kept to those the rule sees;
//   daRegra     the rule writes the condition the text is built around, and the text sent must
//               hold it (a writer that drops it is refused, as doDono's written around one);
//   porUsuario  the rule chooses the text: the company's for "Admin", else a procedure or view
//               that restricts by the user's links in the base, for the user the rule names;
//   visiveis    the rows read are kept through the rule (Regra::linhasVisiveis) before anyone sees
//               them;
//   daChave     one administrator's or store's rows, the rule having seen that he holds them (with
//               no store, over rows that carry none), and the text bound to that key: a call whose
//               declaration names where it takes the key holds it there, and the rows answered
//               carry no other administrator (session/Donos.h);
//   daVenda     a call keyed by one sale (its NSU and administrator), the rule having seen the
//               administrator and the store the sale's row carries in the base;
//   noAlcance   a write of a run of the reach (alcance::gravar, alcance::Transacao), carrying the
//               proof the run hands out: refused once the run has ended;
//   daEmpresa   every row for every user, for a purpose of the whole company the caller names;
//   daSelecao   a statement a visibilidade::Selecao built, the rule's restriction first in the
//               WHERE it owns (the management views, the reports' totals, the bank export);
//   daConsulta  a text an inquiry statement wrote around the rule it holds from its construction
//               (inquiry::InquiryStatement refuses any text of a restricting rule that holds none
//               of its conditions), the statement answering for it.
//
// What a text is decides how it goes: a statement (SELECT, INSERT, UPDATE, DELETE, WITH) as it is
// written, untouched; anything else as a procedure's call, through the statement templates and
// the dialect's call form (sent as a call, a statement would have its commas read as arguments
// and put together again); with .preparada(), a call repeated for every row of a run goes as a
// prepared call, its arguments bound.
//
//     database::onData(Envio::daRegra(regra, {"Adm_Codigo_Admin", "Loj_Numero_Loja"},
//         [](const QString& onde) { return "SELECT … FROM CNC_X" + (onde.isEmpty() ? "" : " WHERE " + onde); }));
#include "data_access/Database.h"
#include "platform/report/Engine.h"
#include "session/Visibilidade.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace inquiry {
class InquiryStatement;
}
namespace visibilidade {
class Selecao;
}
namespace alcance {
class Prova;
}

namespace database {

class Envio {
public:
    // Rows that carry no administrator and no store: refused (AppError) when the text names an
    // owned table, view or call.
    static Envio semLoja(const QString& texto);
    // The rows it answers, rows of 'tabela' as the ownership declaration gives their owners (the
    // columns it names, by those names, and the keys of an origin or a received file), kept to those
    // the rule sees, as a result of their own.
    static Envio doDono(const visibilidade::Regra& regra, const QString& tabela, const QString& texto);
    // The text written around the condition that keeps the rows of 'tabela' (named 'alias') the
    // rule sees, through whatever the declaration names ('onde' as daRegra's).
    static Envio doDono(const visibilidade::Regra& regra, const QString& tabela, const QString& alias,
                        const std::function<QString(const QString& onde)>& escrever);
    // The text written around the rule's condition on these columns ('onde' is "" when nothing
    // restricts, "1 = 0" when he sees nothing of it); refused when it does not hold that condition.
    static Envio daRegra(const visibilidade::Regra& regra, const visibilidade::Colunas& colunas,
                         const std::function<QString(const QString& onde)>& escrever,
                         const visibilidade::Escolha& escolha = {});
    // The same with the rows any of several choices keeps (a list of administrators or stores).
    static Envio daRegra(const visibilidade::Regra& regra, const visibilidade::Colunas& colunas,
                         const std::function<QString(const QString& onde)>& escrever,
                         const QList<visibilidade::Escolha>& escolhas);
    // 'geral' when the rule sees every row; else the text restricted to the rule's user's links
    // (refused, AppError, for a rule that names no user).
    static Envio porUsuario(const visibilidade::Regra& regra, const QString& geral,
                            const std::function<QString(const QString& usuario)>& doUsuario);
    // The rows it answers (which carry "Adm_Codigo_Admin" and "Loj_Numero_Loja") kept through the
    // rule, as a result of their own.
    static Envio visiveis(const visibilidade::Regra& regra, const QString& texto);
    // The rows of this administrator (and store, when given): refused (AppError) unless the rule
    // sees them, and, with no store, over a text naming a table, view or call whose rows carry a
    // store (session/Donos.h). The text reads that key alone: a call whose declaration names the
    // arguments that take the key (donos::Chamada::chave) is refused unless they hold it as the
    // kit writes it. Once sent, an answer holding a row of another administrator, or read by a
    // store a row of a store the rule does not see, is refused whole.
    static Envio daChave(const visibilidade::Regra& regra, const QString& administradora,
                         std::optional<qint32> loja, const QString& texto);
    // The same with the store as a key holds it: blank for none (the administrator alone), else a
    // whole number; any other text is refused as a store the rule does not see.
    static Envio daChave(const visibilidade::Regra& regra, const QString& administradora, const QString& loja,
                         const QString& texto);
    // A call keyed by one sale: its NSU and administrator its first two arguments as the kit
    // writes them, the sale's moment the third. Refused (AppError) when its arguments name another
    // key, and unless the rule sees the administrator and the store of every sale of that NSU and
    // administrator the base holds, read now (whatever the moment: no day's text is read back).
    // Its answer holds rows of that administrator and of stores the rule sees alone (daChave).
    static Envio daVenda(const visibilidade::Regra& regra, qint64 nsu, const QString& administradora,
                         const QString& chamada);
    // A store's rows, whatever the administrator: refused unless the rule sees the store; a call
    // whose declaration names where it takes the store holds it there.
    static Envio daLoja(const visibilidade::Regra& regra, qint32 loja, const QString& texto);
    // A write of the run whose proof it carries: refused (AppError) once that run has ended.
    static Envio noAlcance(const alcance::Prova& prova, const QString& texto);
    // Every row for every user, for the purpose named (found by its name).
    static Envio daEmpresa(const char* motivo, const QString& texto);
    // The statement a builder wrote around the rule's restriction (session/Restricao.h).
    static Envio daSelecao(const visibilidade::Selecao& selecao);

    // The same text sent as a prepared call, its arguments bound as parameters (a call repeated
    // for every row of a run), in place of a text of its own.
    Envio preparada() const {
        Envio e(*this);
        e.modo_ = Modo::Preparada;
        return e;
    }

    const QString& texto() const { return texto_; }
    bool ePreparada() const { return modo_ == Modo::Preparada; }
    // The rule whose rows the result keeps (visiveis), or none.
    const std::optional<visibilidade::Regra>& filtro() const { return filtro_; }

private:
    friend class ConsultaDeRelatorio;
    // A text an inquiry statement wrote, holding its rule's conditions (see above): the statement
    // alone sends one.
    friend class inquiry::InquiryStatement;
    static Envio daConsulta(const QString& texto);

    // The sends below, the only ones that hold the kit's key (data_access/Chave.h).
    friend odbc::Recordset onData(const Envio& envio);
    friend odbc::Recordset onAccess(const Envio& envio);
    friend odbc::Recordset emTransacao(Base base, const QList<Envio>& envios);
    friend odbc::Recordset naConexao(const QString& conexao, const Envio& envio);
    friend odbc::Recordset onAccessDoSistema(const QString& sistema, const Envio& envio);
    static odbc::Recordset enviar(const Envio& envio, const QString& conexao);
    static odbc::Recordset doDono(const visibilidade::Regra& regra, const QString& tabela, const odbc::Recordset& rs,
                                  const QString& conexao);
    static odbc::Recordset enviarEmTransacao(Base base, const QStringList& chamadas);

    // The key a daChave or daLoja text reads: its rows must hold no other administrator, and,
    // read by a store, no store the rule does not see (those below the key's are his).
    struct ChaveLida {
        std::optional<QString> administradora;
        std::optional<qint32> loja;
        std::optional<visibilidade::Lojas> lojas;
    };
    static Envio daChaveLida(ChaveLida chave, const QString& texto);
    static odbc::Recordset soDaChave(const ChaveLida& chave, const odbc::Recordset& rs);

    explicit Envio(QString texto) : texto_(std::move(texto)) {}
    QString texto_;
    std::optional<ChaveLida> chave_;
    std::optional<visibilidade::Regra> filtro_;
    QString tabelaDoDono_;
    bool escrita_ = false;   // a write of a run of the reach (noAlcance)
    enum class Modo { Texto, Preparada };
    Modo modo_ = Modo::Texto;
};

// A report's statement (report::Engine::setSqlQuery), of the kind the send says: the text alone
// keeps it to the rule (daRegra and doDono hold the rule's condition, daSelecao its restriction,
// semLoja names nothing owned, daEmpresa its purpose). Refused (AppError) for a send whose rows are
// kept only once read (doDono of a table, visiveis, daChave, daVenda, daLoja), which the engine
// does not do, and for a write's.
//
//     engine.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daSelecao(selecao)));
class ConsultaDeRelatorio : public report::Consulta {
public:
    explicit ConsultaDeRelatorio(const Envio& envio);
};

// The text on the data base or on the access-control base.
odbc::Recordset onData(const Envio& envio);
odbc::Recordset onAccess(const Envio& envio);
// The texts in one transaction on the base (joining one the caller holds), each a call; the last
// one's rows.
odbc::Recordset emTransacao(Base base, const QList<Envio>& envios);
// The text on the base a connection string names (a statement written for the connection its
// caller chose: an inquiry statement's).
odbc::Recordset naConexao(const QString& conexao, const Envio& envio);
// The text on another configured system's access-control base (the change of system asks that
// base whether the user is there).
odbc::Recordset onAccessDoSistema(const QString& sistema, const Envio& envio);

}  // namespace database
