#pragma once
// The validity rules of a save, for the registries whose rows of one product, administrator and
// store follow one another in validity periods that must not overlap (accounting data,
// anticipation data). Each window keeps its own statements and texts and calls these in its own
// order; what the rules decide is written once here.
//
// The usual order: vigenciaMantida (a changed value keeps the loaded validity), perguntarVigencia
// (a changed validity while altering), the all-stores questions, then gravar, whose transaction
// runs the removal of the loaded record (a new end date), the checks and the writes together,
// so that a refused replacement never loses the loaded record. No transaction is open while a
// question waits for the user.
#include "forms_registry/RegistryDefinition.h"
#include "forms_registry/RegistryMaintenance.h"
#include "session/Envio.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QWidget;

namespace registries::vigencia {

// The key controls of such a registry, in their order: the product, administrator and store
// combos and the two validity pickers, whose 01/01/1900 stands for no date.
QList<Campo> chaves();
// The pickers' "no date": their fields' no-value marker, as a date. A picker is blank at it (or
// at an invalid date); it is also the earliest date a picker takes.
QDate semData();
bool emBranco(const QDate& d);

// The validity a locate loaded; null dates when nothing was loaded.
struct Carregada {
    QDate inicial, final;
};

// A changed value (a term, a rate) is saved only on the loaded validity. False, after its
// message, both pickers blank (semData) and the focus on the start, when the pickers show another
// validity. 'redigite', when given, is the message for pickers still blank after such a change
// (the other check then never sees them blank).
bool vigenciaMantida(bool alterou, int modo, const Carregada& c, QDateEdit& ini, QDateEdit& fim,
                     const QString& redigite = {});

// What a save while altering does with the validity the pickers show.
enum class Caminho {
    Alterar,        // the loaded validity, or only the start changed: a change of the record
    NovoRegistro,   // both dates changed, Yes: a new record; the loaded one stays
    NovoFim,        // only the end changed, Yes: the loaded record is replaced by one with the new end
    Parar           // No
};
// The questions of a changed validity; only while altering a loaded record whose dates are
// not blank, otherwise Alterar (and the window goes on by its mode).
Caminho perguntarVigencia(int modo, const Carregada& c, const QDate& ini, const QDate& fim);

// The overlap check: the statement that gives a row when a stored period of the key, in the
// given store, shares a day with the period being saved. The record's store is checked first,
// then each of the stores below it, in list order. False after the message ("Intervalo para o
// Dado Contábil coincide ..." or the one naming the first store below). The stores below are
// asked for only once the record's own store passed. Each read is of the record's
// administrator's rows at a store he sees (refused, AppError, otherwise).
bool semSobreposicao(const std::function<QString(const QString& loja)>& consulta, const QString& administradora,
                     const QString& loja, const std::function<QStringList()>& abaixo = {});

// The all-stores question of a save that becomes an insert with no store chosen ('dados' is
// "Dados Contábeis", "Dados de Antecipação"): Yes, No or Cancel, Cancel the default. For a user
// other than "Admin" every store is every store of his, and the questions say "todas as suas
// lojas".
enum class Lojas { DaLoja, Todas, Parar };
Lojas perguntarTodasAsLojas(const QString& dados, const QString& lojaCarregada);
// The same question while altering: Yes or No, No the default, after an optional warning.
bool confirmarTodasAsLojas(const QString& dados, const QString& aviso = {});

// The duplicate check of an insert: false after "Já existe um Registro com essa Chave!" and the
// focus on 'foco' when the statement gives a row. The read is of the key's administrator and
// store, refused (AppError) unless the user sees them.
bool chaveLivre(const QString& consulta, const QString& administradora, const QString& loja, QWidget* foco);

// A read of the rows of one administrator (and store, when one is given), refused (AppError)
// unless the logged-in user sees them.
database::Envio daChave(const QString& administradora, const QString& loja, const QString& texto);

// The removal of the loaded record before its new end is inserted: "', '1'" closes it when
// 'marca' is set, the store is the word Null when no store is chosen.
QString textoRemocao(const QString& procedimento, const QString& produto, const QString& administradora,
                     const QString& loja, const Carregada& c, bool marca);

// The save of a user other than "Admin", through the one routine of a write's reach
// (session/Alcance.h), around 'gravar' (which joins its transaction): the administrators and the
// stores the record's own writes name ('lojas': the record's, the loaded one a removal names;
// blank ones left out) and the stores its copy reaches ('destinos', asked for inside the
// transaction: the stores below the chosen one, or his own that a copy to every store stands
// for) are held and must be his, before the writes and again after them. A refusal shows its
// sentence and nothing is written; false then, or when 'gravar' stopped. "Admin": 'gravar' alone.
// 'tabelas': the record's tables its writes change.
bool gravarDoUsuario(const QStringList& tabelas, const QStringList& administradoras, const QStringList& lojas,
                     const std::function<QList<qint32>()>& destinos, const std::function<bool(const alcance::Prova&)>& gravar);
// The delete of the loaded record (its administrator and store) the same way, inside the
// registry's delete: a refusal is the registry's (Recusa).
void excluirDoUsuario(const QStringList& tabelas, const QString& administradora, const QString& loja,
                      const std::function<void(const alcance::Prova&)>& exclusao);
// The store numbers of a list the base wrote ("101,102"), checked.
QList<qint32> numeros(const QString& lista);
// The same numbers as a list a replication takes.
QString lista(const QList<qint32>& lojas);

// One transaction on the data connection, the writes of the run 'prova' answers for: the removal (when given), then the checks (false
// rolls everything back: they have shown their message), then the writes in order, then the
// commit. An error rolls back and goes on to the caller. True when committed. 'seguintes' gives
// texts composed only once the writes ran (they need a lookup that comes after them);
// 'lidoDosSeguintes' gets what each of them answered (a replication's count of stores).
bool gravar(const alcance::Prova& prova, const QString& remocao, const std::function<bool()>& verificacoes,
            const QStringList& escritas,
            const std::function<QStringList()>& seguintes = {},
            const std::function<void(const odbc::Recordset&)>& lidoDosSeguintes = {});

// Excluir's check: the administrator and the store pass their list checks and the store is still
// the located one; otherwise the refusal (its box, the focus back on the store, the key lists read
// again by 'recarregar') and false.
bool exclusaoPermitida(QComboBox& administradora, QComboBox& loja, const QString& lojaCarregada,
                       const std::function<void()>& recarregar);

// The steps every such registry hands to its window 'Janela': the search list answers the five
// key parts (all five or nothing; 'colunaInicial' names the start column), the not-found box,
// the error sentences, the window's own load, locate and save, and the validity pickers usable
// in every mode.
template <class Janela>
void passosDaJanela(RegistryDefinition& d, const QString& colunaInicial) {
    static constexpr auto janela = [](RegistryMaintenance& f) -> Janela& { return static_cast<Janela&>(f); };
    d.lista.retorno = {QStringLiteral("Prod_Codigo"), QStringLiteral("Adm_Codigo_Admin"),
                       QStringLiteral("Loj_Numero_Loja"), colunaInicial, QStringLiteral("DATA_FINAL")};
    d.lista.partesObrigatorias = 5;
    d.lista.escolher = [](RegistryMaintenance& f) { return janela(f).escolherNaLista(); };
    d.naoEncontrado = {QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de "
                                      "busca, o registro pode ter sido excluído"),
                       64, QStringLiteral("Conciliação")};
    const QString erro = QStringLiteral("Ocorreu o seguinte erro. ");
    d.frases = {{Acao::Localizar, erro}, {Acao::Excluir, erro}, {Acao::Salvar, erro}};
    d.cancelaNaCarga = true;
    d.antes[Passo::Carga] = [](RegistryMaintenance& f) { janela(f).carregarListas(); return true; };
    d.antes[Passo::Localizar] = [](RegistryMaintenance& f) { return janela(f).antesDeLocalizar(); };
    d.depois[Passo::Localizar] = [](RegistryMaintenance& f) { janela(f).depoisDeLocalizar(); };
    d.depois[Passo::EnabCad] = [](RegistryMaintenance& f) {
        for (const char* n : {"dtpInicial", "dtpFinal"})
            f.controle<QWidget>(QString::fromLatin1(n)).setEnabled(true);
    };
    d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
        janela(f).salvar();
        return false;
    };
}

}  // namespace registries::vigencia
