/*
 * Prints the forecast inquiry with the filters set in its window. imprimirPrevisao leads: it asks
 * for a report, and the position chosen in kRelatorios is the number that the other functions
 * receive as relat. Below 4, formulasPrevisao writes the filters as formulas and hands over the
 * text built by sqlPrevisao. From 4 on, a value column and a set of administrators are asked for
 * as well, and parametrosPrevisao sends everything as numbered parameters. Both paths work on the
 * same engine, which is reset first and run last.
 */
#include "receivables/RelatorioPrevRec.h"
#include "session/Envio.h"
#include "shell/FormulasRelatorio.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/frmOpcoes.h"
#include "session/funcs.h"
#include "session/Visibilidade.h"
#include "session/Restricao.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

namespace receivables {

namespace {

using relatorio::formula;

using relatorio::kSemFiltro;

// The labels hold accents and are read as UTF-8, while modelo and ordem are read as Latin-1, so
// these two must stay plain ASCII.
struct Relatorio {
    const char* rotulo;
    const char* modelo;
    const char* ordem;   // the columns of ORDER BY, joined by ", "; empty: a parameter report
};
// A row's position is its report number. imprimirPrevisao treats 4 and above as parameter reports,
// so a row added or moved must keep those last and that limit in step.
const Relatorio kRelatorios[] = {
    {"Ordenação por Administradora e Data Pagto.", "REL_CR_PREVISAO_RECEB", "ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"},
    {"Ordenação por Loja e Administradora", "REL_CR_PREVISAO_RECEB_LOJA", "LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN"},
    {"Sintético por Loja e Administradora", "REL_CR_PREVISAO_RECEB_LOJA_SINT", "LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN"},
    {"Sintético por Administradora", "REL_CR_PREVISAO_RECEB_ADMIN_SINT", "ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"},
    {"Sint. Por Loja Agrupado por Admin.", "REL_CR_PREV_SINT_LOJA_ADMIN", ""},
    {"Sint. Por Loja Agrupado por Data", "REL_CR_PREV_SINT_LOJA_DATA", ""},
};

// The position picked in the dialog indexes this table again in colunaValor, so label and column
// must stay on the same row.
const struct {
    const char* rotulo;
    const char* coluna;
} kValores[] = {
    {"Valor Bruto", "VALOR_BRUTO"},     {"Valor Taxa Adm.", "VALOR_COMISSAO"}, {"Valor Líquido", "VALOR_LIQUIDO"},
    {"Ajustes", "VALOR_AJUSTES"},       {"Valor Ajustado", "VALOR_AJUSTADO"},  {"Valor Crédito", "VALOR_CREDITO"},
};

QString textoPeriodo(const PeriodoFiltro& p) { return relatorio::deAte(p.de, p.ate); }

// The type of RV: 0 cash, 1 in instalments, -1 not chosen.
int tipoRV(const FiltrosPrevRec& f) { return f.tipoRV ? (f.aVista ? 0 : 1) : -1; }

// relat indexes the table unchecked: the caller must have discarded the -1 of a cancelled choice.
QString modelo(int relat, const QString& conn) {
    return relatorio::modelo(QString::fromLatin1(kRelatorios[relat].modelo), conn);
}

}  // namespace

// Keeps the table's order, since the position chosen in this list comes back as the report number.
QStringList relatoriosPrevisao() {
    QStringList r;
    for (const auto& x : kRelatorios) r << QString::fromUtf8(x.rotulo);
    return r;
}

QStringList valoresPrevisao() {
    QStringList r;
    for (const auto& x : kValores) r << QString::fromUtf8(x.rotulo);
    return r;
}

// No range check: posicao must be a position in kValores, as 3 gives VALOR_AJUSTES. A cancelled
// choice is turned away before the call.
QString colunaValor(int posicao) { return QString::fromLatin1(kValores[posicao].coluna); }

namespace {
// Shared by sqlPrevisao and formulasPrevisao, so that the query text and its sending apply the
// visibility rule to the same columns.
const visibilidade::Colunas kColunasPrevisao{QStringLiteral("VW_PREVISAO_RECEBIMENTO_GRID.Adm_Codigo_Admin"),
                                             QStringLiteral("Loj_Numero_Loja")};
}  // namespace

// Starts from the visibility restriction, gathers one condition for each filter in use, and adds
// the order last. A filter left empty adds nothing, so with none set only the restriction limits
// the rows.
QString sqlPrevisao(const FiltrosPrevRec& f, const visibilidade::Regra& v, int relat, const QString& conn) {
    // A chosen store stands for its hierarchy.
    visibilidade::Selecao s(visibilidade::Restricao::da(v, kColunasPrevisao, {f.admin, f.loja, true}),
                            {"SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID"});
    QStringList c;
    // The RO as typed, blanks kept, its apostrophes doubled.
    if (!f.ro.trimmed().isEmpty()) c << QStringLiteral("PRec_Numero_RO LIKE ") + modDralo::fnAspas(f.ro + u'%') + u' ';
    if (!f.produto.isEmpty()) c << QStringLiteral("Prod_Codigo = ") + modDralo::fnAspas(f.produto) + u' ';
    // The two statuses ask for different spellings of the reconciled code, Espacada here and Junta
    // below, so the calls are not interchangeable.
    if (!f.mb.isEmpty())
        c << relatorio::situacao(conn, QStringLiteral("PRec_Concil_Bancaria"), f.mb, FuncSQL::GrafiaConciliado::Espacada);
    if (!f.mf.isEmpty())
        c << relatorio::situacao(conn, QStringLiteral("PRec_Conc_Admin_Mov_Financ"), f.mf, FuncSQL::GrafiaConciliado::Junta);
    // Cash covers two plan types and instalments one; with -1 the plan type is left out of the
    // query.
    switch (tipoRV(f)) {
        case 0: c << QStringLiteral("PRec_Tipo_Plano IN ('01', '04') "); break;
        case 1: c << QStringLiteral("PRec_Tipo_Plano = '03' "); break;
        default: break;
    }
    // Retained summaries are those with something retained, as the inquiry finds them.
    if (f.ajustes == 0) c << QStringLiteral("ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto) >= 0.01 ");
    // Options 1 and 2 add no condition here; imprimirPrevisao refuses them before a query is
    // built.
    if (f.ajustes == 3) c << QStringLiteral(" PRec_Valor_Retido <> 0 ");
    // The three periods are independent and add up when more than one is active. Each has its own
    // column: the RO's date, the actual payment date and the forecast one.
    if (f.mov.ativo) c << FuncSQL::fnSQLPeriodo(conn, QStringLiteral("PRec_Data_RO"), f.mov.de, f.mov.ate, false);
    if (f.pag.ativo) c << FuncSQL::fnSQLPeriodo(conn, QStringLiteral("PRec_Data_Pag_Real"), f.pag.de, f.pag.ate, false);
    if (f.prev.ativo) c << FuncSQL::fnSQLPeriodo(conn, QStringLiteral("PRec_Data_Pag"), f.prev.de, f.prev.ate, false);
    for (const QString& condicao : c) s.e(condicao);
    // The separator must be exactly a comma and one blank: "LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN"
    // gives two columns to order by.
    if (const QString ordem = QString::fromLatin1(kRelatorios[relat].ordem); !ordem.isEmpty())
        s.ordenar(ordem.split(QStringLiteral(", ")));
    return s.texto();
}

// The filters' codes decide whether a filter is named, but what is printed is the window's text
// for it. The periods named here must stay paired with the columns sqlPrevisao tests.
void formulasPrevisao(report::Engine& e, const FiltrosPrevRec& f, const TextosPrevRec& t, const visibilidade::Regra& v,
                      int relat, const QString& conn) {
    e.setFormula(0, formula(QStringLiteral("sistema"), relatorio::sistema()));
    relatorio::formulaVisibilidade(e, 1, QStringLiteral("administradora"), !f.admin.isEmpty(), t.admin, v,
                                   QStringLiteral("(PERMITIDAS)"));
    // Left unset when no RO was typed, where the status, type and period formulas write kSemFiltro
    // instead.
    if (!f.ro.trimmed().isEmpty()) e.setFormula(2, formula(QStringLiteral("ro"), f.ro));
    e.setFormula(5, formula(QStringLiteral("MB"), f.mb.isEmpty() ? kSemFiltro : t.mb));
    e.setFormula(4, formula(QStringLiteral("MF"), f.mf.isEmpty() ? kSemFiltro : t.mf));
    const int tipo = tipoRV(f);
    e.setFormula(6, formula(QStringLiteral("frml_tiporv"), tipo == 0   ? QStringLiteral("À VISTA")
                                                           : tipo == 1 ? QStringLiteral("PARCELADO")
                                                                       : kSemFiltro));
    e.setFormula(3, formula(QStringLiteral("dataRO"), f.mov.ativo ? textoPeriodo(f.mov) : kSemFiltro));
    e.setFormula(7, formula(QStringLiteral("dataPag"), f.pag.ativo ? textoPeriodo(f.pag) : kSemFiltro));
    e.setFormula(8, formula(QStringLiteral("dataPrev"), f.prev.ativo ? textoPeriodo(f.prev) : kSemFiltro));
    // The rule, the columns and the administrator and store given here are the same ones
    // sqlPrevisao uses for its restriction; change them together. The lambda holds references to
    // this function's arguments, so it is only valid while they live.
    e.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daRegra(
        v, kColunasPrevisao, [&](const QString&) { return sqlPrevisao(f, v, relat, conn); }, {f.admin, f.loja, true})));
}

// The result never passes 220 characters: 220 come back whole, while 221 become 217 plus the three
// dots.
QString nomesParaRelatorio(const QString& nomes) {
    return nomes.size() <= 220 ? nomes : nomes.left(217) + QStringLiteral("...");
}

void parametrosPrevisao(report::Engine& e, const FiltrosPrevRec& f, const TextosPrevRec& t,
                        const EscolhaAdministradoras& adm, const QString& coluna) {
    using namespace ParametrosRelatorio;
    const ContextoRelatorio ctx = fnContextoRelatorio();
    const auto ou = [](const QString& v, const QString& padrao) { return v.isEmpty() ? padrao : v; };
    const QString semData = QStringLiteral("01/01/1900");
    const QString semValor = QStringLiteral("-1");
    // Its "not chosen" value, -1, is written as the same text as semValor, so it needs no
    // replacement below.
    const int tipo = tipoRV(f);
    Parametros p(e, ctx);
    p.definir(0, QStringLiteral("LOJA"), ou(f.loja, semValor));
    p.definir(1, QStringLiteral("DATA_INI_MOV"), fnDataPeriodo(f.mov.ativo, f.mov.de, semData));
    p.definir(2, QStringLiteral("DATA_FIN_MOV"), fnDataPeriodo(f.mov.ativo, f.mov.ate, semData));
    // Comes from the administrators ticked in the dialog, not from the window's own administrator
    // filter.
    p.definir(3, QStringLiteral("ADMINISTRADORA"), adm.codigos);
    p.definir(4, QStringLiteral("DATA_INI_PAG"), fnDataPeriodo(f.pag.ativo, f.pag.de, semData));
    p.definir(5, QStringLiteral("DATA_FIN_PAG"), fnDataPeriodo(f.pag.ativo, f.pag.ate, semData));
    p.definir(6, QStringLiteral("CAMPO"), coluna);
    p.definir(7, QStringLiteral("MB"), ou(f.mb, semValor));
    p.definir(8, QStringLiteral("MF"), ou(f.mf, semValor));
    p.definir(9, QStringLiteral("TIPO_RV"), QString::number(tipo));
    p.rotulo(10, QStringLiteral("NOME_ADMIN"), nomesParaRelatorio(adm.nomes));
    // With no store chosen this label is empty, unlike the labels after it, which fall back to
    // kSemFiltro.
    p.rotulo(11, QStringLiteral("NOME_LOJA"), f.loja.isEmpty() ? QString() : t.loja);
    p.rotulo(12, QStringLiteral("NOME_MB"), f.mb.isEmpty() ? kSemFiltro : t.mb);
    p.rotulo(13, QStringLiteral("NOME_MF"), f.mf.isEmpty() ? kSemFiltro : t.mf);
    p.rotulo(14, QStringLiteral("NOME_TIPO_RV"), tipo == 0   ? QStringLiteral("À VISTA")
                                                 : tipo == 1 ? QStringLiteral("PARCELADO")
                                                             : kSemFiltro);
    p.definir(15, QStringLiteral("CAMPO_DATA"), QStringLiteral("MOV"));
    p.definir(16, QStringLiteral("PRODUTO"), ou(f.produto, semValor));
    p.rotulo(17, QStringLiteral("USUARIO"), globals::gsUsuario);
    p.cursorOracle();
}

// Each way out before the run returns false. A cancel in the later dialogs leaves the engine reset
// and with a report file set, which the reset of the next print clears the way for.
bool imprimirPrevisao(report::Engine& e, const FiltrosPrevRec& f, const TextosPrevRec& t, const visibilidade::Regra& v,
                      const QList<std::pair<QString, QString>>& administradoras, QWidget* pai) {
    // sqlPrevisao has no condition for these two options, so without this refusal the report would
    // list rows as if no adjustment filter were set.
    if (f.ajustes == 1 || f.ajustes == 2) {
        ui::MsgBox(QStringLiteral("Não é possivel exibir relatório com esta opção de ajustes selecionada!"),
                   ui::vbExclamation, QStringLiteral("Filtro"));
        return false;
    }
    const int relat = relatorio::escolher(relatoriosPrevisao(), pai, QStringLiteral("Relatórios"));
    if (relat == -1) return false;
    const QString conn = database::connection();
    // The engine is ready before the later dialogs, which may still cancel.
    e.reset();
    e.setReportFileName(modelo(relat, conn));
    if (relat >= 4) {
        // The -1 must be caught here, because colunaValor would use it as an index.
        const int valor = relatorio::escolher(valoresPrevisao(), pai, QStringLiteral("Valores Para o Relatório"));
        if (valor == -1) return false;
        frmOpcoes dlg(pai);
        dlg.setWindowTitle(QStringLiteral("Seleçao de Administradoras"));
        QTreeWidget& lista = *dlg.lstOpcoes();
        lista.setHeaderLabels({QStringLiteral("Administradoras"), QStringLiteral("Código")});
        lista.setHeaderHidden(false);
        for (const auto& [nome, codigo] : administradoras) dlg.adicionarOpcao(nome.trimmed(), codigo.trimmed());
        // As wide as the list less the room of its scroll bar.
        lista.setColumnWidth(0, std::max(lista.viewport()->width(), dlg.width()) - 24);
        ui::showModal(dlg);
        // The choices are read from frmOpcoes itself and not from this dialog, so they are copied
        // as soon as it closes, before another use of the form can replace them. Codes come first,
        // then names, as the struct declares them.
        const EscolhaAdministradoras escolha{frmOpcoes::Opcoes, frmOpcoes::Relacao_Sel};
        // A code list of "-1" means there is no selection to print, and is treated as a cancel.
        if (escolha.codigos == QStringLiteral("-1")) return false;
        parametrosPrevisao(e, f, t, escolha, colunaValor(valor));
        e.setWindowState(report::WindowState::Maximized);
        // The parameter reports connect with the DBQ text and the SQL ones with the other, so the
        // two calls must stay in their own branches.
        e.setConnect(funcs::FC_Conexao_Relatorio_DBQ());
    } else {
        formulasPrevisao(e, f, t, v, relat, conn);
        e.setWindowState(report::WindowState::Maximized);
        e.setConnect(funcs::FC_Conexao_Relatorio());
    }
    // Nothing here catches an error of the run, so it reaches the caller in place of the true.
    e.run();
    return true;
}

}  // namespace receivables
