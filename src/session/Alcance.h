#pragma once
// The reach of a write of a user other than "Admin" over rows that carry an administrator or a
// store, in every window: one transaction on the write's base, in which the rows the write will
// change, delete or fan out to (a replication's destinations, the stores an empty list stands
// for, the stores below) are read locked first and held against his rule read after the locks;
// then the write; then the same check of what it left. Anything not his refuses the whole write
// with a sentence naming it, and nothing is written. "Admin" writes alone.
//
//     alcance::gravar(database::Base::Dados, QStringLiteral("Nada foi replicado."),
//         [&](alcance::Conferencia& c) -> alcance::Depois {
//             c.travarLojas({origem, destino});
//             c.linhas(c.travar(QStringLiteral("CNC_Dados_Contabeis"), kColunas,
//                               alcance::Onde::em(QStringLiteral("Loj_Numero_Loja"), QList<qint32>{origem, destino})));
//             return [&](alcance::Conferencia& d) { d.linhas(d.travar(...)); };
//         },
//         [&](const alcance::Prova& p) { database::onData(database::Envio::noAlcance(p, chamada)); return true; });
#include "data_access/Database.h"
#include "session/Onde.h"
#include "session/Visibilidade.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace alcance {

// A write refused before anything of it stays: the sentence the window shows.
struct Recusada {
    QString texto;
};

// The administrator and the store a row carries (none when its table has no such column).
struct Linha {
    QString administradora;
    std::optional<qint32> loja;
};

// The columns of a table that carry them; either may be empty.
struct Colunas {
    QString administradora;
    QString loja;
};

// The stores that stand for others the base does not name (the export consolidations): a user
// holds one only when he holds every store of the network.
bool lojaConsolidada(qint32 loja);

// What one stage of a write reaches, held against the user's rule. Each lock makes the next
// question read the rule again, so that what it decides is read after the rows are held.
class Prova;

class Conferencia {
public:
    explicit Conferencia(database::Base base = database::Base::Dados);

    // The columns of the rows 'onde' selects of a declared table (session/Donos.h), read and held
    // until the write's transaction ends, on the write's base. A column that is not a plain name
    // or a table the declaration does not know is refused (AppError) and nothing is read. The
    // condition is held as written: a write's UPDATE or DELETE of the table may go where it says.
    odbc::Recordset travarLinhas(const QStringList& colunas, const QString& tabela, const Onde& onde);
    // The same, the table named 'alias' in the read (its columns and condition may name it so),
    // the rows in the order of the columns 'ordem'. Its condition holds no write by hand (one names
    // no alias).
    odbc::Recordset travarLinhas(const QStringList& colunas, const QString& tabela, const QString& alias, const Onde& onde,
                                 const QStringList& ordem);
    // The same, as the administrator and store of each row.
    QList<Linha> travar(const QString& tabela, const Colunas& c, const Onde& onde);
    // The rows 'onde' selects of a table the ownership declaration names (session/Donos.h), held,
    // as their owners: the administrators and stores of their own columns and of the rows their
    // keys name (an origin, a transaction, the rows an exported file flagged), those held too.
    // A row whose key names no row has no owner he holds, as the rule's condition reads it
    // (donos::clausula): it is not his. Refused (AppError) for a table declared of nobody's, or
    // as lists of codes, or not declared.
    QList<Linha> travarDono(const QString& tabela, const Onde& onde);
    // The stores' own rows (their place in the hierarchy), held on the write's base.
    void travarLojas(const QList<qint32>& lojas);
    // Rows the write holds by the owners they carry, not by a read of its own (the row an
    // inclusion will write, one row whose owners are none when it is the company's): held
    // against the rule, and the write may add rows of 'tabela' of these owners. No row holds
    // nothing: the table is not counted held.
    void porValor(const QString& tabela, const QList<Linha>& linhas);
    // The row the write's call creates under this key (donos::Chamada::Linha::nova), held by value:
    // the call refuses one that exists. Such a call takes it as its key; once it went, the row is
    // the run's own, and any call of the run may name it.
    void nova(const QString& tabela, const QString& coluna, const QString& valor);
    // Whether the write held rows of this table (any letter case): by a locked read, or by value.
    bool segurou(const QString& tabela) const;


    // Rows the write locked by a read of its own: the rule is read again at the next question.
    void releRegra() {
        regra_.reset();
        redeToda_.reset();
    }

    // The logged-in user's rule, read after the last lock.
    const visibilidade::Regra& regra();

    // Whether these are all his, without keeping anything for the sentence (those his are held
    // keys, as below).
    bool ve(const QStringList& administradoras, const QList<qint32>& lojas);
    // Each holds what it is given against the rule and keeps what is not his; either way a key
    // the write's calls may name (donos::Chamada::argAdministradora, argLoja).
    void administradora(const QString& codigo);
    void loja(qint32 loja);
    void linhas(const QList<Linha>& linhas);

    bool dele() const { return administradoras_.isEmpty() && lojas_.isEmpty() && !semDono_; }
    // "Esta operação alcança dados de uma Administradora que não é sua, e de 2 Lojas que não são
    // suas." followed by 'fim' (how many, never which); rows whose key names no row are said so.
    QString frase(const QString& fim) const;

private:
    friend class Prova;
    // The reach's own reads: the text is written here, of checked names and the kit's values.
    odbc::Recordset ler(const QString& texto) const;
    odbc::Recordset lerTravado(const QString& colunas, const QString& tabela, const QString& alias, const QString& onde,
                               const QString& ordem = QString());
    QList<Linha> travarDono(const QString& tabela, const QString& alias, const QString& onde, int nivel);
    bool lojaDele(qint32 loja);
    database::Base base_;
    QSet<QString> tabelas_;           // lower case: the tables whose rows a locked read held
    QMultiHash<QString, QString> ondes_;   // each table's conditions held by a read that named no alias
    QHash<QString, QList<Linha>> porValor_;   // the rows held by value, by table
    // The rows each locked read held, by table: their columns (lower case) and values
    // (donos::chaveNormal), those a call names its rows by (donos::colunasDeChave) among them.
    QHash<QString, QList<QHash<QString, QString>>> lidas_;
    QHash<QString, QList<QHash<QString, QString>>> novas_;   // the rows the write creates, by key
    QHash<QString, QList<QHash<QString, QString>>> criadas_; // those a call that creates them took
    QSet<QString> chavesAdm_;         // the keys held: administrators, stores
    QSet<qint32> chavesLoja_;
    std::optional<visibilidade::Regra> regra_;
    std::optional<bool> redeToda_;
    QSet<QString> administradoras_;
    QSet<qint32> lojas_;
    bool semDono_ = false;
};

// What to check once the write ran, on a fresh Conferencia: required of every write, so that one
// that can fan out (a replication, the stores an empty list stands for, a status procedure over a
// reconciliation's items) says what it left. A write that changes only rows it named and held says
// so by name (soOQueSegurou), never by an empty answer.
class Depois {
public:
    template <class F>
        requires(!std::same_as<std::decay_t<F>, Depois> && std::invocable<F&, Conferencia&>)
    Depois(F f) : conferir_(std::move(f)) {}
    // The write reaches the rows 'antes' held and no other: there is nothing more to check.
    static Depois soOQueSegurou() { return Depois(); }

    void operator()(Conferencia& c) const {
        if (conferir_) conferir_(c);
    }
    explicit operator bool() const { return bool(conferir_); }

private:
    Depois() = default;
    std::function<void(Conferencia&)> conferir_;
};
// What to hold before it runs; answers the check of what it left.
using Antes = std::function<Depois(Conferencia&)>;

// What a write of the reach holds while its run is open: the Conferencia that held its rows. Only
// the reach makes one (gravar hands it to its 'escrita', a Transacao keeps one), and it answers for
// its run alone: database::Envio::noAlcance takes it and asks it whether its text may go.
class Prova {
public:
    Prova(const Prova&) = delete;
    Prova& operator=(const Prova&) = delete;

    // Refused (AppError) once the run has ended, and for a locked read (the Conferencia's alone).
    // For a user other than "Admin" in gravar (and anyone in a Transacao), refused when the text
    // writes an owned table elsewhere than the run held: an UPDATE or DELETE whose WHERE is not a
    // condition a locked read of the run held for that table; an INSERT into a table not held by
    // value, or of an owner not among those held; a MERGE or any other form of write (TRUNCATE);
    // a call over owned rows one of whose tables it never held, whose declared key
    // (donos::Chamada) is not one the run held, or whose arguments naming its rows name no row
    // a locked read of the run held (a row it creates: none held by value).
    void conferir(const QString& texto) const;

    // The row a call of the run is about to create under this key (Conferencia::nova).
    void nova(const QString& tabela, const QString& coluna, const QString& valor) const;

    // A locked read while the write runs ("Admin"'s too): by the run's Conferencia, which holds
    // its rows and reads the rule again after them.
    odbc::Recordset travarLinhas(const QStringList& colunas, const QString& tabela, const Onde& onde,
                                 const QString& alias = QString(), const QStringList& ordem = {}) const;

private:
    friend class Transacao;
    friend bool gravar(database::Base, const QString&, const Antes&, const std::function<bool(const Prova&)>&);
    Prova(Conferencia* conferencia, bool sozinho) : conferencia_(conferencia), sozinho_(sozinho) {}
    Conferencia* conferencia_;
    bool sozinho_;   // "Admin" in gravar, who writes alone
    bool aberta_ = true;
};

// The logged-in user's write. "Admin": 'escrita' alone, as it stands. Anyone else: in one
// transaction on 'base' (joining one the caller holds), 'antes'; Recusada naming what is not
// his (the sentence ending with 'fim') when anything is; 'escrita', with the proof its sends
// carry; then the check 'antes' answered, whose refusal undoes the whole write. 'escrita' answers
// false when it stopped of itself (its own message shown): everything is rolled back and gravar
// answers false.
bool gravar(database::Base base, const QString& fim, const Antes& antes, const std::function<bool(const Prova&)>& escrita);
// The same, its refusal shown to the user ("Atenção!", the sentence naming what is not his) and
// answered false, nothing written.
bool gravarOuRecusar(database::Base base, const QString& fim, const Antes& antes,
                     const std::function<bool(const Prova&)>& escrita);

// A write of the reach that is one transaction of its own and decides itself when it ends (a
// manual reconciliation's run, an automatic reconciliation's row): opened on 'base' (joining one
// the caller holds), with the Conferencia every row it writes is read locked and held against the
// rule by, and the proof its sends carry (database::Envio::noAlcance) while it is open. commit()
// refuses (Recusada, the sentence ending with 'fim') and rolls back when the Conferencia holds
// anything not his; what ends without commit() is rolled back.
class Transacao {
public:
    explicit Transacao(database::Base base, QString fim = QString());
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    Conferencia& conferencia() { return conferencia_; }
    const Prova& prova() const { return *prova_; }
    void commit();
    void rollback();

private:
    std::unique_ptr<UnitOfWork> aberta_;
    Conferencia conferencia_;
    std::unique_ptr<Prova> prova_;
    QString fim_;
};

}  // namespace alcance
