/*
 * Saves an assignment proposal, new or changed, from the ticked rows of a simulation, and converts
 * numbers to the text the statements take. The keys are checked first, then the rows to be touched
 * are locked and held against the user's rule, and only then do the writes run, in one unit of
 * work. They go in a fixed order: proposal, lines, release of old provisions, links to the chosen
 * ones. A provision that cannot be linked undoes them all and is reported as a conflict.
 */
#include "receivables/PropostaCessao.h"
#include "session/Envio.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "platform/core/Amount.h"
#include "platform/core/AppError.h"
#include "session/Alcance.h"
#include "platform/core/LeadingNumber.h"
#include "data_access/globals.h"
#include "session/funcs.h"
#include "receivables/CalculoCessao.h"

namespace cessao {

using database::Arg;

namespace {

QString dataConexao() { return database::connection(); }

// Every write of the save, run inside its reach.
odbc::Recordset executar(const alcance::Prova& prova, const QString& texto) {
    return database::onData(database::Envio::noAlcance(prova, texto));
}

// These readers take the row by its index, so looping over the ticked rows does not depend on the
// recordset's current position. A null counts as 0 here and in inteiro, and as an empty text in
// texto.
double duplo(const odbc::Recordset& rs, int linha, const char* campo) {
    const QVariant v = rs.valueAt(linha, rs.indexOf(QString::fromLatin1(campo)));
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

qint64 inteiro(const odbc::Recordset& rs, int linha, const char* campo) {
    const QVariant v = rs.valueAt(linha, rs.indexOf(QString::fromLatin1(campo)));
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

QString texto(const odbc::Recordset& rs, int linha, const char* campo) {
    const QVariant v = rs.valueAt(linha, rs.indexOf(QString::fromLatin1(campo)));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// A key the statement takes bare (the proposal's number, a provision's, a store's): refused
// unless it is a whole number.
QString chave(const QString& t) {
    // The text returned is rebuilt from the parsed number, so nothing else from the input reaches
    // the statement: " 0042 " becomes "42". An empty text is refused as well.
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("cessao.gravarProposta"), QStringLiteral("Type mismatch"));
    return QString::number(n);
}

// For rates and factors, which go unquoted with up to 15 significant digits, unlike the amounts of
// dinheiro.
Arg real(const odbc::Recordset& rs, int linha, const char* campo) {
    return Arg::raw(numeroCalculado(duplo(rs, linha, campo)));
}

// An amount of the simulation as the procedures hold money: four decimals, exact.
Arg dinheiro(const odbc::Recordset& rs, int linha, const char* campo) {
    // A null amount, or one that cannot be read as an amount, is written as zero.
    const QVariant v = rs.valueAt(linha, rs.indexOf(QString::fromLatin1(campo)));
    const std::optional<Amount> a = Amount::fromVariant(v);
    return Arg::raw((a ? *a : Amount()).toDecimalText());
}

}  // namespace

// Turns a displayed number into the statement's form: "1.234,56" loses its dot, giving "1234,56",
// and then becomes "1234.56". The dots must go first, or the new decimal point would be removed
// too. Nothing checks that the result is a number.
QString numeroExibido(const QString& t) {
    QString s = t.trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

// Unlike numeroExibido, this parses the amount and throws a type mismatch when it is not one.
QString dinheiroExibido(const QString& t) {
    const std::optional<Amount> a = Amount::parseRegional(t.trimmed());
    if (!a) throw AppError(errnum::kTypeMismatch, QStringLiteral("cessao.gravarProposta"), QStringLiteral("Type mismatch"));
    return a->format(AmountStyle::Invariant, Amount::kDecimals);
}

QString numeroDigitado(const QString& t) { return numeroCalculado(lerTaxa(t)); }

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3. Very
// small or very large values take the exponent form, as 0.00001 does with "1e-05".
QString numeroCalculado(double valor) { return QString::number(valor, 'g', 15); }

ResultadoGravacao gravarProposta(const DadosProposta& d) {
    const odbc::Recordset& rs = d.simulacao;
    std::vector<int> linhas;
    for (int r = 0, n = rs.recordCount(); r < n; ++r) {
        // Only rows ticked in the simulation are saved; a null tick counts as not ticked.
        const QVariant v = rs.valueAt(r, rs.indexOf(QStringLiteral("Selecionado")));
        if (v.isValid() && !v.isNull() && v.toBool()) linhas.push_back(r);
    }
    ResultadoGravacao resultado;
    // Without a ticked row the default result goes back before anything is checked or written. The
    // code below relies on there being a first row.
    if (linhas.empty()) return resultado;
    const int primeira = linhas.front();
    // A proposal number means a change of that proposal; a blank one means a new proposal.
    const bool edicao = !d.nsuProposta.trimmed().isEmpty();
    const QString nsu = edicao ? chave(d.nsuProposta) : QString();
    const QString lojaCabecalho = edicao ? chave(d.cabecalho.text(QStringLiteral("Loj_Numero_Loja"))) : QString();

    // The provisions each ticked row links, checked as the numbers they must be.
    QList<qint64> vincular;
    for (int r : linhas) {
        // A provision is given as the row's id, a dash and its own number: for row 12, "12-3456"
        // links 3456. The dash belongs to the prefix so that row 1 does not also take the
        // provisions of row 12.
        const QString prefixo = QString::number(inteiro(rs, r, "id")) + QLatin1Char('-');
        for (const QString& p : d.provisoes)
            if (p.startsWith(prefixo)) vincular << chave(p.mid(prefixo.size())).toLongLong();
    }

    // What the save reaches, held in its transaction and against the user's rule: the stores
    // and administrators it writes the proposal and its lines for, the proposal as the base
    // holds it with the provisions it frees, and the provisions it links.
    const alcance::Colunas daProvisao{QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")};
    // Declares and locks what the save will touch; it is handed to alcance::gravar below together
    // with the writes.
    const auto antes = [&](alcance::Conferencia& c) -> alcance::Depois {
        if (edicao) {
            c.linhas(c.travar(QStringLiteral("cnc_recebiveis_proposta"),
                              {QStringLiteral("Adm_Cod_Admin"), QStringLiteral("Loj_Numero_Loja")},
                              alcance::Onde::igual(QStringLiteral("NSU_Proposta"), nsu.toLongLong())));
            c.linhas(c.travar(QStringLiteral("cnc_provisao_recebimento"), daProvisao,
                              alcance::Onde::igual(QStringLiteral("Nsu_Proposta"), nsu.toLongLong())));
            // The header's administrator and store are checked besides the stored row's, because
            // the change writes them and they may differ.
            c.administradora(d.cabecalho.text(QStringLiteral("Adm_Codigo_Admin")).trimmed());
            c.loja(lojaCabecalho.toInt());
        }
        // Skipped when nothing is to be linked, so no lock is asked for an empty list of numbers.
        if (!vincular.isEmpty()) {
            const QList<alcance::Linha> provisoes = c.travar(QStringLiteral("cnc_provisao_recebimento"), daProvisao,
                                                             alcance::Onde::em(QStringLiteral("PROV_SEQUENCIAL"), vincular));
            c.linhas(provisoes);
            // A linked provision's history is the provision's: held by its owners.
            c.porValor(QStringLiteral("cnc_provisao_receb_hist"), provisoes);
        }
        // The lines it writes, each of its own administrator and store.
        QList<alcance::Linha> novas;
        for (int r : linhas)
            novas << alcance::Linha{texto(rs, r, "Adm_Codigo_Admin").trimmed(), qint32(inteiro(rs, r, "Loj_Numero_Loja"))};
        // Starts with the lines to be written; a change adds the stored ones it will delete, so
        // both sets are held against the rule.
        QList<alcance::Linha> itens = novas;
        if (edicao) {
            // The lines a change deletes: the login cannot lock them, and the proposal's own row,
            // locked above, keeps any other save of it waiting; read after it, each held.
            odbc::Recordset antigas = database::onData(database::Envio::daEmpresa(
                "the lines a change of a proposal deletes, held against the rule",
                QStringLiteral("SELECT Adm_Cod_Admin, Loj_Numero_Loja FROM CNC_Recebiveis_Proposta_Det WHERE NSU_Proposta = ") + nsu));
            if (antigas.isOpen() && antigas.recordCount() > 0)
                for (antigas.moveFirst(); !antigas.isEOF(); antigas.moveNext())
                    itens << alcance::Linha{antigas.text(QStringLiteral("Adm_Cod_Admin")).trimmed(),
                                            antigas.value(QStringLiteral("Loj_Numero_Loja")).toInt()};
        } else {
            // A new proposal: its row carries the first line's administrator and store.
            c.porValor(QStringLiteral("cnc_recebiveis_proposta"), {novas.first()});
        }
        c.porValor(QStringLiteral("cnc_recebiveis_proposta_det"), itens);
        // The proposal, its lines and the provisions it frees or links: the rows held above.
        return alcance::Depois::soOQueSegurou();
    };

    alcance::gravar(database::Base::Dados, QStringLiteral("Nada foi gravado."), antes, [&](const alcance::Prova& prova) {
        // Leaving the function before the commit, by returning false or by an exception, undoes
        // everything written in it.
        UnitOfWork tx(database::shared(), dataConexao());
        if (edicao) {
            const odbc::Recordset& c = d.cabecalho;
            const QVariant instituicao = c.value(QStringLiteral("IF_Codigo"));
            executar(prova, database::callText(
                QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_ALT"),
                {Arg::raw(nsu), Arg::raw(lojaCabecalho),
                 Arg::text(c.text(QStringLiteral("Adm_Codigo_Admin"))), Arg::date(d.referencia), Arg::raw(d.taxaMensal),
                 Arg::raw(d.taxaCdi), Arg::number(inteiro(rs, primeira, "NSU_CDI")), Arg::raw(d.valorBruto),
                 Arg::raw(d.custo), Arg::raw(d.prazoMedio), Arg::raw(d.taxaMedia),
                 Arg::text(c.text(QStringLiteral("Status_Proposta"))), Arg::text(d.usuario),
                 Arg::dateTime(c.value(QStringLiteral("Data_Hora_Altr")).toDateTime()),
                 instituicao.isValid() && !instituicao.isNull() ? Arg::text(instituicao.toString()) : Arg::null(QStringLiteral("Null"))}));
            // A change does not update lines one by one: all of them are deleted and the ticked
            // rows inserted again below. This must come before that loop, or the new lines would
            // be deleted.
            executar(prova, database::callText(QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL"), {Arg::raw(nsu)}));
            resultado.nsuProposta = nsu;
        } else {
            const odbc::Recordset novo = executar(prova, database::callText(
                QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_INC"),
                {Arg::number(inteiro(rs, primeira, "Loj_Numero_Loja")), Arg::text(texto(rs, primeira, "Adm_Codigo_Admin")),
                 Arg::date(d.referencia), Arg::raw(d.taxaMensal), Arg::raw(d.taxaCdi),
                 Arg::number(inteiro(rs, primeira, "NSU_CDI")), Arg::raw(d.valorBruto), Arg::raw(d.custo),
                 Arg::raw(d.prazoMedio), Arg::raw(d.taxaMedia), Arg::text(d.usuario)}));
            // The insert procedure returns the new number, which the lines and the provision links
            // below need.
            resultado.nsuProposta = novo.text(QStringLiteral("Nsu_Proposta")).trimmed();
            // The new proposal's row, held by its number: the provisions' calls name it ("Admin"
            // writes alone).
            if (const std::optional<qint64> n = fmt::plainWhole<qint64>(resultado.nsuProposta);
                n && !funcs::fnUsuarioAdmin(globals::gsUsuario))
                prova.travarLinhas({QStringLiteral("NSU_Proposta")}, QStringLiteral("cnc_recebiveis_proposta"),
                                   alcance::Onde::igual(QStringLiteral("NSU_Proposta"), *n));
        }

        int sequencia = 0;
        for (int r : linhas) {
            ++sequencia;
            executar(prova, database::callText(
                QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_DET_INC"),
                {Arg::raw(resultado.nsuProposta), Arg::number(sequencia), Arg::text(texto(rs, r, "Adm_Codigo_Admin")),
                 Arg::number(inteiro(rs, r, "Loj_Numero_Loja")),
                 Arg::date(rs.valueAt(r, rs.indexOf(QStringLiteral("Data_Vencto"))).toDate()), dinheiro(rs, r, "Valor_Bruto"),
                 dinheiro(rs, r, "Custo_Ant"), dinheiro(rs, r, "Valor_Liquido"), Arg::number(inteiro(rs, r, "DC")),
                 Arg::number(inteiro(rs, r, "DU")), Arg::number(inteiro(rs, r, "NSU_CDI")), real(rs, r, "CURVA_CDI"),
                 real(rs, r, "CDI_Over"), real(rs, r, "Taxa_Efetiva"), dinheiro(rs, r, "Valor_Presente"),
                 dinheiro(rs, r, "Desconto"), real(rs, r, "Taxa_Desc_P"), real(rs, r, "Taxa_Desc_M"), dinheiro(rs, r, "Custo")}));
        }

        // The written form of the user's name is needed because the next statement is assembled by
        // hand.
        const QString usuario = Arg::text(d.usuario).written();
        // The call with NULL in place of a provision releases those the proposal held. It runs
        // before the links, so a provision chosen again is first freed and then linked anew.
        if (edicao)
            executar(prova, QStringLiteral("SP_ATU_PROVISAO_REC NULL       , ") + nsu + QStringLiteral(", ") +
                     usuario);
        for (qint64 numero : vincular) {
            const QString prov = QString::number(numero);
            executar(prova, database::callText(QStringLiteral("SP_ATU_PROVISAO_REC"),
                                        {Arg::raw(prov), Arg::raw(resultado.nsuProposta), Arg::text(d.usuario)}));
            // Read straight after the link call, since the history call that follows would replace
            // the count.
            const QVariant afetados = database::shared().RecordsAffected();
            // Zero rows means the provision was not linked, and the save stops there. A missing
            // count is not taken as a conflict.
            if (afetados.isValid() && !afetados.isNull() && afetados.toLongLong() == 0) {
                // The result lives outside the unit of work, so the flag survives the rollback.
                // The proposal number is already filled in by then, so a caller must look at the
                // flag before using it.
                resultado.conflito = true;
                return false;   // everything is rolled back
            }
            executar(prova, database::callText(QStringLiteral("SP_PROVISAO_RECEB_SINT_HIST_ATU"),
                                        {Arg::raw(prov), Arg::text(QStringLiteral("FI")).after(QStringLiteral("                   , ")),
                                         Arg::text(d.usuario)}));
        }
        // Reached only when each chosen provision was linked without a conflict and its history
        // call was made.
        tx.commit();
        return true;
    });
    return resultado;
}

}  // namespace cessao
