/*
 * Follows the anticipation exports of a period and shows what each one costs, with a balance
 * carried from row to row. There are two reads: sequencias turns the dates into export numbers,
 * and sqlControleFluxo sums the view over those numbers. montar copies the rows into a recordset
 * of its own and adds the derived amounts and the balance on the way. imprimir builds a separate
 * statement from freshly read numbers and does not use those rows. Both depend on exportacao_, so
 * depoisDaCarga has to run before a search or a print.
 */
#include "management/frmVisaoControleFluxo.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/core/Format.h"
#include "platform/core/LeadingNumber.h"
#include "platform/report/Engine.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"

#include <QComboBox>

namespace management {

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Gives an amount the Decimal format with two decimals, where the other amounts of this grid use
// Money. The offered amount and the TED payment take it.
ModelColumn semGrupos(const char* campo, const char* legenda) {
    ModelColumn c(QString::fromLatin1(campo), QString::fromUtf8(legenda), ColumnFormat::Decimal);
    c.decimals = 2;
    return c;
}

// Handed to the base class by the constructor. The field names in the grid columns and in the
// export list are those montar creates, so a field renamed there has to be renamed in both lists.
DefinicaoVisao definicao() {
    DefinicaoVisao d;
    d.nome = QStringLiteral("frmVisaoControleFluxo");
    d.legenda = d.legendaGrade = QStringLiteral("Visão do Controle de Fluxo");
    d.cliente = QSize(12585, 6915);
    d.grade = QSize(12240, 4005);
    d.larguraFiltros = 4875;
    d.datas = DefinicaoVisao::Datas::Periodo;
    d.rotuloInicial = QStringLiteral("Data Inicial (Exportação):");
    d.rotuloFinal = QStringLiteral("Data Final (Exportação):");
    // Even with this off, montar still gives restricao the store column, so the sums stay within
    // the user's stores.
    d.loja = false;
    d.ajustes = false;
    d.colunas = {ModelColumn("data_exportacao", "Data da Exportação", ColumnFormat::Date),
                 ModelColumn("dia_semana", "Dia da Semana", ColumnFormat::Text),
                 semGrupos("valor_oferecido", "Valor Oferecido"),
                 ModelColumn("valor_fdic", "Valor a Pagar Pela Adm. FDIC", ColumnFormat::Money),
                 ModelColumn("valor_fdic_canceladas", "Valor a Pagar Pela Adm. Cancelados", ColumnFormat::Money),
                 ModelColumn("valor_fdic_pag_normal", "Pagto. Normal", ColumnFormat::Money),
                 ModelColumn("pagto_fdic_cancelado", "Pagto. FDIC Cancelado", ColumnFormat::Money),
                 semGrupos("pagto_fdic_pago_ted", "Pagto. FDIC Pago TED"),
                 ModelColumn("saldo_acumulado", "Saldo Acumulado", ColumnFormat::Money)};
    d.exportacao = inquiry::colunasExportacao({{"DATA_EXPORTACAO", "data_exportacao"},
                                               {"DIA_SEMANA", "dia_semana"},
                                               {"VALOR_OFERECIDO", "valor_oferecido"},
                                               {"VALOR_A_PAGAR_ADM_FDIC", "valor_fdic"},
                                               {"VALOR_A_PAGAR_ADM_CANCELADOS", "valor_fdic_canceladas"},
                                               {"PAGTO_NORMAL", "valor_fdic_pag_normal"},
                                               {"PAGTO_FDIC_CANCELADO", "pagto_fdic_cancelado"},
                                               {"PAGTO_FDIC_PAGO_TED", "pagto_fdic_pago_ted"},
                                               {"SALDO_ACUMULADO", "saldo_acumulado"}});
    d.codigoExportacao = 601021;
    d.textoExportacao = QStringLiteral("Exportação de Visão Cont. Fluxo");
    return d;
}

}  // namespace

// 'sequencias' goes into the IN list as it stands, so it must be a non-empty list of whole numbers
// such as "7,8". 'exportacao' is quoted here, so the caller passes it without quotes.
visibilidade::Selecao sqlControleFluxo(const QString& conn, const QString& sequencias, const QString& exportacao,
                                       const visibilidade::Restricao& restricao) {
    // The view has a row per store: an export's row sums the stores the user sees.
    visibilidade::Selecao s(
        restricao,
        {QStringLiteral("       SELECT a.data_exportacao, ") + FuncSQL::fnSQLDiaSemana(conn, QStringLiteral("a.data_exportacao")) +
         QStringLiteral(" as Dia_Semana") +
         QStringLiteral("     , sum(a.valor_oferecido) as valor_oferecido, sum(a.valor_fdic) as valor_fdic") +
         QStringLiteral(", sum(a.valor_fdic_canceladas) as valor_fdic_canceladas, sum(a.valor_fdic_pag_normal) as valor_fdic_pag_normal") +
         QStringLiteral("  from VW_ANT_CONTROLE_FLUXO a")});
    s.e(QStringLiteral("a.aexp_sequencial in (") + sequencias + u')')
        .e(QStringLiteral("a.arqs_nome_exportacao = ") + modDralo::fnAspas(exportacao));
    // The sequence and the administrator split the rows although neither is selected: exports 7
    // and 8 made on one date for one administrator give two rows with that same date. The order by
    // date matters because montar carries its balance down the rows as they come.
    return s.agrupar({QStringLiteral("a.data_exportacao"), QStringLiteral("a.aexp_sequencial"), QStringLiteral("a.adm_codigo_admin")})
        .ordenar({QStringLiteral("a.data_exportacao")});
}

frmVisaoControleFluxo::frmVisaoControleFluxo(QWidget* parent) : VisaoGerencial(definicao(), parent) {}

// The list is narrowed twice: to what the user may see and to kAdministradorasFluxo. An
// administrator outside those codes is not offered even to a user who can see it.
bool frmVisaoControleFluxo::preencherListas() {
    DataCombo::definirColunas(*dcAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    DataCombo::definirOrigem(*dcAdmin,
                             funcs::administradorasVisiveis(visibilidade::Administradoras::estes(kAdministradorasFluxo)));
    return true;
}

// Looks up the export name by the program's name and keeps it for the life of the window. Searches
// and prints reuse it without asking again, so a name changed in the database later is not noticed
// here.
void frmVisaoControleFluxo::depoisDaCarga() {
    const odbc::Recordset rs = database::onData(database::Envio::semLoja(database::callText(
        QStringLiteral("CNC_CONS_ARQS"),
        {database::Arg::raw(QStringLiteral("NULL")), database::Arg::text(QString::fromLatin1(kProgramaAntecipacao)),
         database::Arg::raw(QStringLiteral("NULL"))})));
    // The open test comes first, so the count is not asked of a closed recordset. With no row the
    // name stays empty, and with several the current one, where the recordset opened, is taken.
    exportacao_ = rs.isOpen() && rs.recordCount() > 0 ? rs.text(QStringLiteral("ArqS_Nome_Exportacao")) : QString();
}

QString frmVisaoControleFluxo::sequencias(const QDate& de, const QDate& ate) const {
    using database::Arg;
    // The numbers of the anticipation program's files in the period: the rows the view reads by
    // them are kept to his through the rule.
    odbc::Recordset rs = database::onData(database::Envio::doDono(
        visibilidade::Regra::daEmpresa("an exported file is shown whole"), QStringLiteral("CNC_Arquivos_Exportados"),
        database::callText(QStringLiteral("CNC_CONS_AEXP_POR_DATA"),
                           {Arg::text(exportacao_), Arg::text(relatorio::data(de)), Arg::text(relatorio::data(ate))})));
    // Each goes bare into the view's "IN (...)": a whole number, or the read stops.
    QStringList s;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        // Trimmed before the digit test, so that spaces around a number neither fail it nor reach
        // the SQL text.
        const QString n = rs.text(QStringLiteral("AExp_Sequencial")).trimmed();
        if (!fmt::isDigits(n))
            throw AppError(errnum::kTypeMismatch, QStringLiteral("frmVisaoControleFluxo"),
                           QStringLiteral("Sequencial de exportação inválido: ") + n);
        s << n;
    }
    // SQL does not accept an empty "IN ()", so a period without exports still needs one number to
    // keep the statement well formed. Numbers 7 and 8 give "7,8".
    return s.isEmpty() ? QStringLiteral("0") : s.join(u',');
}

// Creates the empty result first and fills it row by row. The values of addRow go by position, so
// they must keep the order of the nine fields declared here.
std::optional<odbc::Recordset> frmVisaoControleFluxo::montar(const QString& conn) {
    odbc::Recordset r = novoResultado({campoData(QStringLiteral("data_exportacao")), campoTexto(QStringLiteral("dia_semana"), 15),
                                       campoValor(QStringLiteral("valor_oferecido")), campoValor(QStringLiteral("valor_fdic")),
                                       campoValor(QStringLiteral("valor_fdic_canceladas")),
                                       campoValor(QStringLiteral("valor_fdic_pag_normal")),
                                       campoValor(QStringLiteral("pagto_fdic_cancelado")),
                                       campoValor(QStringLiteral("pagto_fdic_pago_ted")),
                                       campoValor(QStringLiteral("saldo_acumulado"))});
    // Read before the view, so a sequence that is not a number throws here and no partial result
    // is built.
    const QString seq = sequencias(dtpDataInicial->date(), dtpDataFinal->date());
    const auto vis = restricao(QStringLiteral("a.adm_codigo_admin"), QStringLiteral("a.loj_numero_loja"));
    // Without a restriction there is no statement to run: the search ends with no result, which is
    // not the same as an empty one.
    if (!vis) return std::nullopt;
    odbc::Recordset rs = ler(sqlControleFluxo(conn, seq, exportacao_, *vis));
    // Local to the call, so each search starts its balance again from zero.
    Amount saldo;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const Amount fdic = valor(rs, QStringLiteral("valor_fdic"));
        const Amount canceladas = valor(rs, QStringLiteral("valor_fdic_canceladas"));
        const Amount normal = valor(rs, QStringLiteral("valor_fdic_pag_normal"));
        // The balance goes down by both amounts and ignores the normal payment. From zero, a row
        // with 100 and 10 cancelled leaves -110, and a next row with 50 and none cancelled leaves
        // -160.
        saldo -= fdic;
        saldo -= canceladas;
        // The weekday is cut to its first three letters. The cancelled amount fills two columns,
        // the one to pay and the one paid. The TED payment is what the other two leave: 100 to
        // pay, 10 cancelled and 60 paid normally give 30.
        r.addRow({dia(rs.value(QStringLiteral("data_exportacao"))),
                  rs.text(QStringLiteral("Dia_Semana")).left(3), valor(rs, QStringLiteral("valor_oferecido")).toVariant(),
                  fdic.toVariant(), canceladas.toVariant(), normal.toVariant(), canceladas.toVariant(),
                  (fdic - canceladas - normal).toVariant(), saldo.toVariant()});
    }
    return r;
}

QString frmVisaoControleFluxo::textoStatus(const odbc::Recordset& resultado) const {
    return contagem(resultado);
}

void frmVisaoControleFluxo::imprimir() {
    // A typed administrator is checked before it reaches a formula or the SQL text.
    if (!validar()) return;
    // The dates and the sequences are read again inside the function, so the print follows the
    // filters as they stand then, not the rows in the grid.
    relatorioSql(QStringLiteral("CONTROLE_FLUXO"), 602043, [this](report::Engine& e) {
        const QDate de = dtpDataInicial->date(), ate = dtpDataFinal->date();
        formulasAdministradoraPeriodo(e, 0, 1);
        // Sums over the stores as the search does, but the weekday, the TED payment and the
        // balance are not in this statement. The column names carry no "a." prefix because the
        // view has no alias here.
        visibilidade::Selecao s(restricaoRelatorio(QStringLiteral("VW_ANT_CONTROLE_FLUXO")),
                                {"SELECT data_exportacao, aexp_sequencial, arqs_nome_exportacao, adm_codigo_admin, "
                                 "sum(valor_oferecido) AS valor_oferecido, sum(valor_fdic) AS valor_fdic, "
                                 "sum(valor_fdic_canceladas) AS valor_fdic_canceladas, "
                                 "sum(valor_fdic_pag_normal) AS valor_fdic_pag_normal FROM VW_ANT_CONTROLE_FLUXO"});
        // Takes its list from sequencias(), so the "0" of an empty period also keeps this IN
        // valid. Each selected column that is not a sum has to be in the grouping, which is why
        // the export name is there too.
        s.e(QStringLiteral("AExp_Sequencial IN (") + sequencias(de, ate) + QStringLiteral(") And ArqS_Nome_Exportacao = ") +
            modDralo::fnAspas(exportacao_))
            .agrupar({QStringLiteral("data_exportacao"), QStringLiteral("aexp_sequencial"), QStringLiteral("arqs_nome_exportacao"),
                      QStringLiteral("adm_codigo_admin")});
        e.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daSelecao(s)));
    });
}

}  // namespace management
