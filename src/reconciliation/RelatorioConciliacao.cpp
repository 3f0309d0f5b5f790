/*
 * Turns the filters of the inquiry into a report: a template picked by index, a WHERE text over
 * one view, and formula texts that repeat chosen filters for the template. montarRelatorioConcil
 * only composes; it fills a RelatorioConcil and starts no engine. imprimirRelatorioConcil passes
 * that result on to imprimirSql, which can equally take a statement and formulas composed
 * elsewhere. Printing a composed report is valid only after composing returned Recusa::Nenhuma.
 */
#include "reconciliation/RelatorioConciliacao.h"
#include "session/FormulasRelatorio.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/Format.h"
#include "platform/core/LeadingNumber.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include "session/globals.h"
#include "session/Visibilidade.h"

#include <tuple>

namespace conciliacao {

namespace {

const QString kTitulo = QStringLiteral("Relatório Analítico de Conciliação (Visualização)");

// The position is the choice's index, shared by the list texts and the composing, so rows must not
// be reordered on one side alone. Choices 0 and 1 use the same template and differ only in
// 'analitico', which reaches it as a formula.
const struct {
    const char* texto;
    const char* modelo;
    bool analitico;
} kRelatorios[] = {
    {"Relatório Analítico", "REL_CR_CONCILIACAO", true},
    {"Relatório Sintético", "REL_CR_CONCILIACAO", false},
    {"Analítico por Data", "REL_CR_CONCILIACAO_DATA", true},
    {"Sintético por Data", "REL_CR_CONCILIACAO_DATA_SINT", false},
};

// The report writes a pending status without a blank after it; the sales status compares its
// column as it stands, the other dimensions theirs trimmed.
FuncSQL::GrafiaStatus grafiaDoRelatorio() {
    FuncSQL::GrafiaStatus g;
    g.brancoAposPendente = false;
    return g;
}

}  // namespace

QStringList relatoriosConciliacao() {
    QStringList r;
    // The texts hold accented letters and are read as UTF-8, while the template names are read as
    // Latin-1 and so should stay plain ASCII.
    for (const auto& k : kRelatorios) r << QString::fromUtf8(k.texto);
    return r;
}

Recusa montarRelatorioConcil(const FiltrosConcil& f, const TextosRelatorio& textos, int indice, const QString& conn,
                             RelatorioConcil& r) {
    // Starting from an empty report keeps conditions and formulas of an earlier call out of this
    // one. After a refusal only the index, the template and 'analitico' are filled.
    r = RelatorioConcil();
    // An index outside the table is pulled to its nearest end: -1 gives 0 and 7 gives 3. The upper
    // bound is a literal, so a row added to kRelatorios needs it raised too.
    r.indice = qBound(0, indice, 3);
    r.analitico = kRelatorios[r.indice].analitico;
    r.modelo = QString::fromLatin1(kRelatorios[r.indice].modelo);

    // The value range is checked before anything is composed.
    std::optional<Amount> minimo, maximo;
    if (f.valores) {
        minimo = valorDigitado(f.valorMin);
        maximo = valorDigitado(f.valorMax);
        if (!minimo || !maximo) return Recusa::ValoresInvalidos;
        // Equal limits pass, so 50 to 50 asks for exactly that value.
        if (*maximo < *minimo) return Recusa::MinimoMaior;
    }

    QStringList& c = r.condicoes;
    const bool condAdmin = !f.admin.codigo.isEmpty(), condLoja = !f.loja.codigo.isEmpty();
    // The user's rule with the choice.
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    // Each list starts with one empty choice, not with none, so the user's rule is still consulted
    // for a column the user did not filter.
    QList<visibilidade::Escolha> admins{{}}, lojas{{}};
    if (condAdmin) {
        admins.clear();
        // A count other than zero means several were picked and the list text holds them; zero
        // means the single code counts.
        for (const QString& a : f.admin.quantos != 0 ? administradorasDaLista(f.admin.lista) : QStringList{f.admin.codigo})
            admins << visibilidade::Escolha{a, QString()};
    }
    if (condLoja) {
        lojas.clear();
        // The stores chosen in the dialog alone; a store of the combo with the stores under it.
        for (const QString& l : f.loja.quantos != 0 ? visibilidade::numerosDaLista(f.loja.lista) : QStringList{f.loja.codigo})
            lojas << visibilidade::Escolha{QString(), l, f.loja.quantos == 0};
    }
    // One pass for the administrator column and one for the store column; a pass that yields no
    // clause adds no condition.
    for (const auto& [loja, coluna, escolhas] : {std::tuple{false, QStringLiteral("VW_Concil_Sintetica_DET.Adm_Codigo_Admin"), admins},
                                                 std::tuple{true, QStringLiteral("Loj_Numero_Loja"), lojas}})
        if (const auto v = inquiry::InquiryStatement::clausulaVisivel(QString(), regra, loja, coluna, escolhas))
            c << inquiry::InquiryStatement::texto(*v, conn, coluna);
    if (!f.produto.isEmpty()) c << QStringLiteral(" Prod_Codigo = ") + modDralo::fnAspas(f.produto) + u' ';
    if (!f.mv.isEmpty()) {
        c << FuncSQL::fnSQLStatus(conn, QStringLiteral("CSint_Conc_Admin_Mov_Vendas"), f.mv,
                                  FuncSQL::LeituraStatus::AparadaPendenteNaColuna, grafiaDoRelatorio())
                 .texto();
        static const char* const kDivergencia[] = {" CSint_Status_DV_Taxa = 'X' ", " CSint_Status_DV_Valor = 'X' ",
                                                   " CSint_Status_DV_Pag = 'X' "};
        // The divergence kind refines only status DV: 0 is the rate, 1 the value, 2 the payment.
        // Another number, such as -1, leaves DV unrefined.
        if (f.mv == QStringLiteral("DV") && f.tipoDivergencia >= 0 && f.tipoDivergencia < 3)
            c << QString::fromLatin1(kDivergencia[f.tipoDivergencia]);
    }
    const struct {
        const char* coluna;
        const QString& codigo;
    } dimensoes[] = {{"CSint_Conc_Admin_Mov_Financ", f.mf},
                     {"CSint_Conc_Admin_Mov_Banco", f.mb},
                     {"CSint_Conc_Admin_Evt_Fut", f.ef},
                     {"CSint_Conc_Loja_Tef", f.lt}};
    for (const auto& d : dimensoes)
        if (!d.codigo.isEmpty())
            c << FuncSQL::fnSQLStatus(conn, QString::fromLatin1(d.coluna), d.codigo, FuncSQL::LeituraStatus::Aparada,
                                      grafiaDoRelatorio())
                     .texto();
    if (f.transacao.marcado)
        c << u' ' + FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Conc_Data_Transacao"), f.transacao.de, f.transacao.ate, true);
    if (f.contabil.marcado)
        c << u' ' + FuncSQL::fnSQLPeriodo(conn, QStringLiteral("CSint_Data_Contabil"), f.contabil.de, f.contabil.ate, false);
    // Matches by beginning: a typed 123 becomes LIKE '123%' and finds 123 as well as 12345.
    const auto como = [&c](const char* coluna, const QString& padrao) {
        c << u' ' + QString::fromLatin1(coluna) + QStringLiteral(" LIKE ") + modDralo::fnAspas(padrao + u'%') + u' ';
    };
    if (!f.nsuAdmin.isEmpty()) como("Conc_NSU_Admin", f.nsuAdmin);
    if (!f.nsuTef.isEmpty()) como("CSint_NSU_Tef", f.nsuTef);
    // The user's asterisk stands for exactly one character here: AB*9 becomes 'AB_9%'. The
    // replacement works on a copy, so the formula below still shows what was typed.
    if (!f.infoTrans.isEmpty()) como("CSint_Info_Transacao", QString(f.infoTrans).replace(u'*', u'_'));
    if (!f.numeroRV.isEmpty()) como("CDet_Numero_RV", f.numeroRV);
    if (!f.maquineta.isEmpty()) c << QStringLiteral(" CDet_Maquineta = ") + modDralo::fnAspas(f.maquineta) + u' ';
    if (!f.pdv.isEmpty()) c << QStringLiteral(" CSint_PDV = ") + modDralo::fnAspas(f.pdv) + u' ';
    if (!f.parcelas.isEmpty())
        c << QStringLiteral(" CSint_Numero_Parcelas = ") + FuncSQL::fnSQLNumeroFinal(conn, inteiroCurto(f.parcelas));
    // Both limits are certain to hold a value here, since the same flag had them parsed above and
    // a failed parse has already returned.
    if (f.valores)
        c << QStringLiteral(" Valor_Valido BETWEEN ") + minimo->toDecimalText() + QStringLiteral(" AND ") +
                 FuncSQL::fnSQLNumeroFinal(conn, maximo->toDecimalText());
    if (!f.statusTef.isEmpty()) {
        const QString v = modDralo::fnAspas(f.statusTef);
        // The parentheses keep the OR inside this condition; without them, AND would bind tighter
        // and rows could pass on one status alone, ignoring the other filters.
        c << QStringLiteral(" (CSint_Status_Tef = ") + v + QStringLiteral(" OR CSint_Status_Adm = ") + v + QStringLiteral(") ");
    }
    if (!f.captura.isEmpty()) c << QStringLiteral(" CSint_Tipo_Captura = ") + modDralo::fnAspas(f.captura) + u' ';
    if (!f.resposta.isEmpty()) c << QStringLiteral(" CSint_Codigo_Resposta = ") + modDralo::fnAspas(f.resposta) + u' ';
    if (!f.tipoPlano.isEmpty()) c << QStringLiteral(" CSint_Tipo_Plano = ") + modDralo::fnAspas(f.tipoPlano);
    if (f.origemAdmin) c << QStringLiteral(" Origem_Admin = '*' ");
    if (f.origemLoja) c << QStringLiteral(" Origem_Loja = '*' ");
    if (f.origemTef) c << QStringLiteral(" Origem_Tef = '*' ");
    if (f.filtroExportacao) {
        // An empty or negative exporter number selects by whether the flag is Null. Text that
        // yields no leading number counts as 0 and therefore takes the bit test, as does 12.
        const qint64 exportador = fmt::leadingWhole<qint64>(f.numExportador).value_or(0);
        if (!f.numExportador.isEmpty() && exportador >= 0) {
            const QString flag = FuncSQL::fnSQLNulo(conn, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0"));
            const QString mascara = u' ' + FuncSQL::fnMascaraExportador(f.numExportador);
            c << u' ' + FuncSQL::fnSQLBitAnd(conn, flag, mascara, f.exportados);
        } else {
            c << (f.exportados ? QStringLiteral(" Not CSint_Flag_Exportado IS Null ")
                               : QStringLiteral(" CSint_Flag_Exportado IS Null "));
        }
    }

    r.sql = QStringLiteral("SELECT * FROM VW_Concil_Sintetica_DET");
    // The joining word carries no blanks of its own: " A = 'x' " and " B = 'y' " give WHERE A =
    // 'x' AND B = 'y'. A new condition must therefore begin with a blank and must not end in a
    // letter or digit that would run into AND.
    if (!c.isEmpty()) r.sql += QStringLiteral(" WHERE") + c.join(QStringLiteral("AND"));
    r.sql += QStringLiteral(" ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC, CSint_Status_Tef ASC");
    // As the print sends it: the rule's condition on each column, with the choices, in its text.
    for (const auto& [loja, coluna, escolhas] : {std::tuple{false, QStringLiteral("VW_Concil_Sintetica_DET.Adm_Codigo_Admin"), admins},
                                                 std::tuple{true, QStringLiteral("Loj_Numero_Loja"), lojas}})
        r.consulta = database::Envio::daRegra(
            regra, loja ? visibilidade::Colunas{QString(), coluna} : visibilidade::Colunas{coluna, QString()},
            [&r](const QString&) { return r.sql; }, escolhas);

    // The formulas carry what the user sees, as it stands: the engine reads a quoted value
    // from the first quote to the last.
    const auto aspas = [](const QString& v) { return u'\'' + v + u'\''; };
    // Slots 0 and 1 are filled on every successful call; the others exist only when their filter
    // is in use, so the map may have gaps.
    r.formulas[0] = QStringLiteral("sistema = ") + aspas(ui::appTitle().toUpper());
    r.formulas[1] = QStringLiteral("analitico = ") + (r.analitico ? QStringLiteral("True") : QStringLiteral("False"));
    // Needs both the filter and a visible text: a code whose combo text is blank still narrows the
    // rows but sets no formula.
    if (condAdmin && !textos.admin.trimmed().isEmpty()) r.formulas[2] = QStringLiteral("administradora = ") + aspas(textos.admin);
    if (condLoja && !textos.loja.trimmed().isEmpty()) r.formulas[3] = QStringLiteral("loja = ") + aspas(textos.loja);
    if (!f.statusTef.isEmpty() && !textos.status.trimmed().isEmpty())
        r.formulas[4] = QStringLiteral("status = ") + aspas(textos.status);
    if (!f.nsuAdmin.trimmed().isEmpty()) r.formulas[5] = QStringLiteral("nsuADM = ") + aspas(f.nsuAdmin);
    if (!f.nsuTef.trimmed().isEmpty()) r.formulas[6] = QStringLiteral("nsuTEF = ") + aspas(f.nsuTef);
    if (!f.infoTrans.trimmed().isEmpty()) r.formulas[7] = QStringLiteral("infoTrans = ") + aspas(f.infoTrans);
    if (f.transacao.marcado)
        r.formulas[8] = QStringLiteral("periodo = 'de ") + fmt::date(f.transacao.de) + QStringLiteral(" ate ") +
                        fmt::date(f.transacao.ate) + u'\'';
    if (f.valores)
        r.formulas[9] = QStringLiteral("valor = 'de ") + fmt::money(minimo->toDouble()) + QStringLiteral(" ate ") +
                        fmt::money(maximo->toDouble()) + u'\'';
    return Recusa::Nenhuma;
}

// The query is dereferenced unchecked, and a refused or freshly constructed report holds none.
void imprimirRelatorioConcil(const RelatorioConcil& r, const QString& conn) {
    imprimirSql(r.modelo, kTitulo, r.formulas, *r.consulta, conn);
}

void imprimirSql(const QString& modelo, const QString& titulo, const QMap<int, QString>& formulas,
                 const database::Envio& consulta, const QString& conn) {
    // The engine lives only for this call, and everything it needs is set before run, which comes
    // last.
    auto engine = report::createEngine();
    engine->reset();
    if (!titulo.isEmpty()) engine->setWindowTitle(titulo);
    engine->setReportFileName(relatorio::modelo(modelo, conn));
    // Walks the slots that are present in ascending order, so a filter not in use sends nothing to
    // the engine.
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it) engine->setFormula(it.key(), it.value());
    engine->setSqlQuery(database::ConsultaDeRelatorio(consulta));
    engine->setWindowState(report::WindowState::Maximized);
    engine->setConnect(funcs::FC_Conexao_Relatorio());
    engine->run();
}

}  // namespace conciliacao
