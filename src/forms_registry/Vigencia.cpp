/*
 * Serves registries whose records hold for a period, by product, administrator and store: it
 * supplies their key controls, the checks and questions before a save, and the writes themselves.
 * The checks show their own message and return whether, or in which way, the caller may go on.
 * Writes start in gravarDoUsuario or excluirDoUsuario, which hold and check the administrators and
 * stores concerned and pass a Prova to the callback. gravar needs that Prova to send its
 * statements in one transaction. A fixed date stands for "no date" throughout, and emBranco
 * recognises it.
 */
#include "forms_registry/Vigencia.h"
#include "forms_registry/RegistryFields.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/cConexaoSQL.h"
#include "forms/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "forms/FuncsControles.h"
#include "data_access/globals.h"
#include "platform/ui/Hourglass.h"
#include "platform/core/LeadingNumber.h"
#include "session/Alcance.h"
#include "session/Visibilidade.h"
#include <QComboBox>
#include <QDateEdit>

namespace registries::vigencia {

namespace {
const QString kAtencao = QStringLiteral("Atenção!");
// A QDateEdit has no empty value, so this date plays that part.
const QString kSemData = QStringLiteral("01/01/1900");
// What "every store" means to the user who asks.
QString todasAsLojas() {
    return funcs::fnUsuarioAdmin(globals::gsUsuario) ? QStringLiteral("todas as lojas") : QStringLiteral("todas as suas lojas");
}
}  // namespace

// A date field has to stay last, since semData takes the blank date from the last entry.
QList<Campo> chaves() {
    return {
        {.controle = "dcProdID", .tipo = Tipo::Combo, .nomeRotulo = "lblProduto", .rotulo = "Produto:",
         .colunaLista = "Prod_Nome_Produto", .colunaVinculada = "Prod_Codigo"},
        {.controle = "dcAdmID", .tipo = Tipo::Combo, .nomeRotulo = "lblAdministradora", .rotulo = "Administradora:",
         .colunaLista = "Adm_Nome_Administradora", .colunaVinculada = "Adm_Codigo_Admin"},
        {.controle = "dcLojID", .tipo = Tipo::Combo, .nomeRotulo = "lblLoja", .rotulo = "Loja:",
         .colunaLista = "Loj_Nome_Loja", .colunaVinculada = "Loj_Numero_Loja"},
        {.controle = "dtpInicial", .tipo = Tipo::Data, .nomeRotulo = "lblDataInicial", .rotulo = "Data Inicial:",
         .semValor = kSemData},
        {.controle = "dtpFinal", .tipo = Tipo::Data, .nomeRotulo = "lblDataFinal", .rotulo = "Data Final:",
         .semValor = kSemData},
    };
}

QDate semData() {
    // Worked out once, from the semValor of the last key field, so comparisons use the same blank
    // date as the controls' definition.
    static const QDate d = dataSemValor(chaves().constLast());
    return d;
}
bool emBranco(const QDate& d) { return !d.isValid() || d == semData(); }

// Terms or rates may change only while the period stays as loaded. An inclusion (modo 1), or a
// save that altered none of them, passes at once.
bool vigenciaMantida(bool alterou, int modo, const Carregada& c, QDateEdit& ini, QDateEdit& fim, const QString& redigite) {
    if (!alterou || modo == 1) return true;
    if (ini.date() != c.inicial || fim.date() != c.final) {
        ui::MsgBox(QStringLiteral("No caso de alterar Prazos ou Taxas, não é permitida a alteração da vigência!"),
                   ui::vbCritical, kAtencao);
        // Both dates go blank, not just the one changed. Loaded as 01/03 to 31/03 and saved with
        // 30/04 as the end, the record is refused until 01/03 and 31/03 are both typed again.
        ini.setDate(semData());
        fim.setDate(semData());
        ini.setFocus();
        return false;
    }
    // The dates equal the loaded ones here, so a blank one means the record itself was loaded
    // without it. An empty redigite lets that pass.
    if (!redigite.isEmpty() && (emBranco(ini.date()) || emBranco(fim.date()))) {
        ui::MsgBox(redigite, ui::vbInformation, kAtencao);
        ini.setFocus();
        return false;
    }
    return true;
}

// Chooses how a change (modo 2) with a complete loaded period is saved. For a record loaded as
// 01/01 to 31/12, changing both dates asks for a new record, and changing only the end asks for a
// new end; a No to either gives Parar.
Caminho perguntarVigencia(int modo, const Carregada& c, const QDate& ini, const QDate& fim) {
    if (modo != 2 || emBranco(c.inicial) || emBranco(c.final)) return Caminho::Alterar;
    if (ini != c.inicial && fim != c.final)
        return ui::MsgBox(QStringLiteral("A Data de Validade foi alterada.\r\rDeseja incluir um novo registro com a nova Validade?"),
                          ui::vbYesNo | ui::vbQuestion, kAtencao) == ui::vbYes
                   ? Caminho::NovoRegistro
                   : Caminho::Parar;
    if (fim != c.final)
        return ui::MsgBox(QStringLiteral("A Data Final da Validade foi alterada.\r\r(Alterando o registro será possível incluir "
                                         "um Dado Contábil no período em aberto)\r\rDeseja Alterar o registro com a nova Validade?"),
                          ui::vbYesNo | ui::vbQuestion, kAtencao) == ui::vbYes
                   ? Caminho::NovoFim
                   : Caminho::Parar;
    // Reached with the period unchanged, or with only the start changed, which is saved as a plain
    // change without a question.
    return Caminho::Alterar;
}

// The overlap and key checks send their reads this way, under the current visibility rule; the
// writes go through noAlcance with a proof instead.
database::Envio daChave(const QString& administradora, const QString& loja, const QString& texto) {
    return database::Envio::daChave(visibilidade::Regra::atual(), administradora, loja, texto);
}

// consulta builds the query for one store, and any row it returns is an overlap. The record's own
// store is tested first; lojasAbaixo is called only when that one passes, and the first child
// store that clashes ends the search.
bool semSobreposicao(const std::function<QString(const QString&)>& consulta, const QString& administradora,
                     const QString& loja, const std::function<QStringList()>& lojasAbaixo) {
    if (!semLinhas(database::onData(daChave(administradora, loja, consulta(loja))))) {
        ui::MsgBox(QStringLiteral("Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!"),
                   ui::vbInformation, kAtencao);
        return false;
    }
    // An empty lojasAbaixo means no child stores; calling an empty std::function would throw.
    for (const QString& l : lojasAbaixo ? lojasAbaixo() : QStringList()) {
        const QString filha = l.trimmed();
        // Each child is asked about under its own code, both in the query text and in the store
        // the read is sent for. Blank codes are skipped.
        if (filha.isEmpty() || semLinhas(database::onData(daChave(administradora, filha, consulta(filha))))) continue;
        ui::MsgBox(QStringLiteral("O Intervalo para o Dado Contábil, da Loja Filha (") + filha +
                       QStringLiteral("), coincide com registros no Banco de Dados. Verifique!"),
                   ui::vbInformation, kAtencao);
        return false;
    }
    return true;
}

// The third button, Cancel, is the default, so a hasty Enter stops the save. Yes takes every store
// and No only the loaded one.
Lojas perguntarTodasAsLojas(const QString& dados, const QString& lojaCarregada) {
    const int r = ui::MsgBox(QStringLiteral("Deseja atualizar ") + todasAsLojas() + QStringLiteral(" com os ") + dados +
                                 QStringLiteral(" definidos para a loja '") + lojaCarregada + QStringLiteral("'?"),
                             ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3, kAtencao);
    return r == ui::vbCancel ? Lojas::Parar : r == ui::vbYes ? Lojas::Todas : Lojas::DaLoja;
}

// aviso goes straight before the question in the same box, so it must bring its own line breaks.
// No is the default answer.
bool confirmarTodasAsLojas(const QString& dados, const QString& aviso) {
    return ui::MsgBox(aviso + QStringLiteral("Deseja realmente atualizar os ") + dados +
                          QStringLiteral(" de ") + todasAsLojas() +
                          QStringLiteral(" do Produto e Administradora selecionada com os dados informados?"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kAtencao) == ui::vbYes;
}

bool chaveLivre(const QString& consulta, const QString& administradora, const QString& loja, QWidget* foco) {
    if (semLinhas(database::onData(daChave(administradora, loja, consulta)))) return true;
    ui::MsgBox(QStringLiteral("Já existe um Registro com essa Chave!"), ui::vbExclamation, kAtencao);
    if (foco) foco->setFocus();
    return false;
}

QString textoRemocao(const QString& procedimento, const QString& produto, const QString& administradora,
                     const QString& loja, const Carregada& c, bool marca) {
    using database::Arg;
    // No store is the word Null; a store goes bare only as a code of digits, anything else quoted.
    Arg l = loja.isEmpty() ? Arg::null(QStringLiteral("Null")) : fmt::isDigits(loja) ? Arg::raw(loja) : Arg::text(loja);
    // The dates are those of the loaded record, not those on the screen, so retyped dates do not
    // change which period is removed. Store 12 goes as 12, 1A as '1A' and an empty one as Null;
    // marca adds a sixth argument after the five built here.
    return database::callText(procedimento, {Arg::text(produto), Arg::text(administradora), std::move(l).after(QStringLiteral(",  ")),
                                              Arg::date(c.inicial), Arg::date(c.final)}) +
           (marca ? QStringLiteral(", '1'") : QString());
}

QList<qint32> numeros(const QString& lista) { return visibilidade::lojasDoTexto(lista).itens(); }

QString lista(const QList<qint32>& lojas) { return visibilidade::textoDeLojas(visibilidade::Lojas::estes(lojas)); }

namespace {
// What a save or a delete of the record reaches: its administrators and stores, and the stores
// its copy reaches, held and checked before the writes and again after them.
alcance::Antes alcanceDoRegistro(const QStringList& tabelas, const QStringList& administradoras, const QStringList& doRegistro,
                                 const std::function<QList<qint32>()>& destinos) {
    // Everything is captured by copy, because this function runs after alcanceDoRegistro has
    // returned. It does the part before the writes and returns conferir for the part after them.
    return [=](alcance::Conferencia& c) -> alcance::Depois {
        QList<qint32> lojas;
        for (const QString& l : doRegistro) {
            if (l.trimmed().isEmpty()) continue;
            bool ok = false;
            lojas << l.trimmed().toInt(&ok);
            // A store that is no number is none of his.
            if (!ok) throw alcance::Recusada{QStringLiteral("Informe uma loja contida na lista!")};
        }
        // Asked for inside the run rather than when the save was prepared, so the copy's stores
        // are held and checked together with the record's own.
        if (destinos) lojas += destinos();
        // The stores are held before they are checked, so that the check speaks of stores already
        // held.
        c.travarLojas(lojas);
        // Takes the Conferencia as a parameter because it is called twice, here and after the
        // writes; the lists are copied since the locals are gone by the second call.
        const auto conferir = [administradoras, lojas](alcance::Conferencia& c) {
            for (const QString& a : administradoras)
                if (!a.trimmed().isEmpty()) c.administradora(a);
            for (qint32 l : lojas) c.loja(l);
        };
        conferir(c);
        // The record's rows in its tables carry these owners, one row for each administrator at
        // each store (no store: the administrator's alone): held by them.
        QList<alcance::Linha> donos;
        // Administrators A and B with stores 1 and 2 give four owners: A/1, A/2, B/1 and B/2.
        // Without stores there are two, A and B.
        for (const QString& a : administradoras) {
            if (a.trimmed().isEmpty()) continue;
            if (lojas.isEmpty()) donos << alcance::Linha{a.trimmed(), std::nullopt};
            for (qint32 l : lojas) donos << alcance::Linha{a.trimmed(), l};
        }
        for (const QString& t : tabelas) c.porValor(t, donos);
        return conferir;
    };
}
}  // namespace

bool gravarDoUsuario(const QStringList& tabelas, const QStringList& administradoras, const QStringList& doRegistro,
                     const std::function<QList<qint32>()>& destinos, const std::function<bool(const alcance::Prova&)>& gravar) {
    try {
        return alcance::gravar(database::Base::Dados, QStringLiteral("Nada foi gravado."),
                               alcanceDoRegistro(tabelas, administradoras, doRegistro, destinos), gravar);
    } catch (const alcance::Recusada& r) {
        // The pointer is restored before the box opens, as the user has to answer it. Only a
        // Recusada becomes a message and false; other exceptions go on to the caller.
        ui::restorePointer();
        ui::MsgBox(r.texto, ui::vbExclamation, kAtencao);
        return false;
    }
}

// Unlike gravarDoUsuario, catches nothing here: a refusal that is thrown reaches the caller. The
// empty last argument means no stores beyond the record's own.
void excluirDoUsuario(const QStringList& tabelas, const QString& administradora, const QString& loja,
                      const std::function<void(const alcance::Prova&)>& exclusao) {
    gravarNoAlcance(database::Base::Dados, QStringLiteral("Nada foi excluído."), alcanceDoRegistro(tabelas, {administradora}, {loja}, {}),
                    [&](const alcance::Prova& p) {
                        exclusao(p);
                        // exclusao returns nothing, so a deletion that fails has to throw; coming
                        // back counts as done.
                        return true;
                    });
}

// The order matters: the old record is removed first, so that verificacoes runs after the removal
// and an altered record does not clash with itself. Any of remocao, verificacoes, seguintes and
// lidoDosSeguintes may be empty and is then skipped.
bool gravar(const alcance::Prova& prova, const QString& remocao, const std::function<bool()>& verificacoes,
            const QStringList& escritas,
            const std::function<QStringList()>& seguintes,
            const std::function<void(const odbc::Recordset&)>& lidoDosSeguintes) {
    UnitOfWork tx(database::shared(), database::connection());
    if (!remocao.isEmpty()) database::onData(database::Envio::noAlcance(prova, remocao));
    // Leaves before the commit, so the removal above is not kept either.
    if (verificacoes && !verificacoes()) return false;
    for (const QString& t : escritas) database::onData(database::Envio::noAlcance(prova, t));
    // seguintes is called only after the writes, so its texts may depend on what they stored; each
    // result is handed over before the next text runs.
    if (seguintes)
        for (const QString& t : seguintes()) {
            const odbc::Recordset rs = database::onData(database::Envio::noAlcance(prova, t));
            if (lidoDosSeguintes) lidoDosSeguintes(rs);
        }
    tx.commit();
    return true;
}

// A deletion is allowed only for the store the record was loaded with. Loaded as 12 and now
// showing 15, it is refused and the record is reloaded; an empty store is refused too. The store
// is not validated when the administrator already failed.
bool exclusaoPermitida(QComboBox& administradora, QComboBox& loja, const QString& lojaCarregada,
                       const std::function<void()>& recarregar) {
    if (!funcs::FC_Valida_Administradora(administradora) || !funcs::FC_Valida_Loja(loja)) return false;
    const QString escolhida = DataCombo::valor(loja);
    if (!escolhida.isEmpty() && escolhida == lojaCarregada) return true;
    ui::MsgBox(QStringLiteral("O código da Loja foi alterado. Exclusão Impossibilitada"), ui::vbExclamation,
               QStringLiteral("Atenção!"));
    loja.setFocus();
    // Called without a test, so the caller must pass a function that is not empty.
    recarregar();
    return false;
}

}  // namespace registries::vigencia
