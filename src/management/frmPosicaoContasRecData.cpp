/*
 * Shows what was still to be received on a chosen day, by store, transaction day and payment date.
 * The definition gives the frame its captions, grid columns and export map. A search runs montar,
 * which asks the frame for the restriction, has the query built around it and copies the sums into
 * a new recordset that ends in a total row. Grid and export find their values by that recordset's
 * field names, so these must agree with the definition. Printing doesn't use those rows: it hands
 * the filters to the report as parameters.
 */
#include "management/frmPosicaoContasRecData.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/DateBox.h"
#include "platform/core/Format.h"
#include "reports/ParametrosRelatorio.h"

#include <QCheckBox>
#include <QComboBox>

namespace management {

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

DefinicaoVisao definicao() {
    DefinicaoVisao d;
    d.nome = QStringLiteral("frmPosicaoContasRecData");
    d.legenda = d.legendaGrade = QStringLiteral("Posição do Contas a Receber em uma Data Pré-fixada");
    d.cliente = QSize(10230, 6915);
    d.grade = QSize(9840, 4005);
    // montar and imprimir read dtpDataBase, so this choice of date filter must stay in step with
    // them.
    d.datas = DefinicaoVisao::Datas::DataBase;
    d.colunas = {ModelColumn("loj_nome_loja", "Loja", ColumnFormat::Text), ModelColumn("res_data_mov", "Data Transação"),
                 ModelColumn("res_data_pag", "Vencimento"),           ModelColumn("valor", "Valor", ColumnFormat::Money),
                 ModelColumn("tarifa", "Valor Tarifa", ColumnFormat::Money), ModelColumn("ajuste", "Ajuste", ColumnFormat::Money),
                 ModelColumn("liquido", "Valor Líquido", ColumnFormat::Money)};
    // The store number is exported though the grid leaves it out; the second name of each pair is
    // a field of montar's result.
    d.exportacao = inquiry::colunasExportacao({{"LOJA", "loja"},
                                               {"NOME_LOJA", "loj_nome_loja"},
                                               {"DATA_MOV", "res_data_mov"},
                                               {"DATA_PAG", "res_data_pag"},
                                               {"VALOR", "valor"},
                                               {"TARIFA", "tarifa"},
                                               {"AJUSTE", "ajuste"},
                                               {"LIQUIDO", "liquido"}});
    d.codigoExportacao = 601015;
    d.textoExportacao = QStringLiteral("Exportação da Pos.Contas Rec.Por Data");
    return d;
}

}  // namespace

visibilidade::Selecao sqlPosicaoContasRec(const QString& conn, const QDate& base, bool ajustes,
                                          const visibilidade::Restricao& restricao) {
    // One expression serves the select list, the grouping and the order. SQL refuses a selected
    // column that is neither grouped nor summed, so a change to it must reach all three.
    const QString dia = FuncSQL::fnSQLTruncarData(conn, QStringLiteral("DATA_MOV"));
    visibilidade::Selecao s(restricao,
                            {QStringLiteral("            SELECT LOJ_NUMERO_LOJA, LOJ_NOME_LOJA, ") + dia + QStringLiteral(" DATA_MOV, DATA_PAG") +
                             QStringLiteral("     , SUM(RES_Valor_Bruto) Valor_Bruto, SUM(RES_Valor_Liquido) Valor_Liq, SUM(RES_Valor_Ajuste) Valor_Ajuste") +
                             QStringLiteral("  FROM VW_CR_GERENCIAL2")});
    // Open on the base date means moved by then and paid later. With base 10 March, a sale of 5
    // March due 12 March counts; one due 9 March doesn't, nor does one made on 11 March.
    s.e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("DATA_MOV"), base, QStringLiteral("<="), false))
        .e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("DATA_PAG"), base, QStringLiteral(">"), false));
    // With the box ticked no condition on the type is added, so rows of every RES_TIPO enter the
    // sums.
    if (!ajustes) s.e(QStringLiteral("RES_TIPO = 0"));
    return s.agrupar({QStringLiteral("LOJ_NUMERO_LOJA"), QStringLiteral("LOJ_NOME_LOJA"), dia, QStringLiteral("DATA_PAG")})
        .ordenar({QStringLiteral("LOJ_NUMERO_LOJA"), dia, QStringLiteral("DATA_PAG")});
}

frmPosicaoContasRecData::frmPosicaoContasRecData(QWidget* parent) : VisaoGerencial(definicao(), parent) {}

std::optional<odbc::Recordset> frmPosicaoContasRecData::montar(const QString& conn) {
    // The order here is the order in which both addRow calls below give their values.
    const QList<odbc::Field> campos{campoTexto(QStringLiteral("loja"), 15),    campoTexto(QStringLiteral("loj_nome_loja"), 20),
                                    campoData(QStringLiteral("res_data_mov")), campoData(QStringLiteral("res_data_pag")),
                                    campoValor(QStringLiteral("valor")),       campoValor(QStringLiteral("tarifa")),
                                    campoValor(QStringLiteral("ajuste")),      campoValor(QStringLiteral("liquido"))};
    odbc::Recordset r = novoResultado(campos);
    const auto visibilidade = restricao(QStringLiteral("VW_CR_GERENCIAL2.ADM_CODIGO_ADMIN"), QStringLiteral("LOJ_NUMERO_LOJA"));
    // No result at all, rather than an empty one, which would still get a total row.
    if (!visibilidade) return std::nullopt;
    odbc::Recordset rs = ler(sqlPosicaoContasRec(conn, dtpDataBase->date(), chkAjustes->isChecked(), *visibilidade));

    Amount bruto, tarifa, ajuste, liquido;
    // A recordset that isn't open skips the loop and leaves just the total row.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const Amount b = valor(rs, QStringLiteral("Valor_Bruto"));
        const Amount l = valor(rs, QStringLiteral("Valor_Liq"));
        const Amount a = valor(rs, QStringLiteral("Valor_Ajuste"));
        // The view's fee isn't read but derived: gross 100.00 and net 97.00 give 3.00. With an
        // adjustment of -5.00 the row's last column shows 92.00, net plus adjustment.
        const Amount t = b - l;
        bruto += b;
        tarifa += t;
        ajuste += a;
        // Summed without the adjustment, which the total row adds once; adding l + a here would
        // count it twice.
        liquido += l;
        // The texts are cut to the field sizes declared above, 15 and 20.
        r.addRow({rs.text(QStringLiteral("LOJ_NUMERO_LOJA")).left(15), rs.text(QStringLiteral("LOJ_NOME_LOJA")).left(20),
                  rs.value(QStringLiteral("DATA_MOV")), rs.value(QStringLiteral("DATA_PAG")), b.toVariant(), t.toVariant(),
                  a.toVariant(), (l + a).toVariant()});
    }
    // The total row, also when nothing qualified.
    r.addRow({QStringLiteral("0"), QStringLiteral("Total: "), QVariant(), QVariant(), bruto.toVariant(), tarifa.toVariant(),
              ajuste.toVariant(), (liquido + ajuste).toVariant()});
    return r;
}

QString frmPosicaoContasRecData::textoStatus(const odbc::Recordset& resultado) const {
    // The total row belongs to the result, so a search that found nothing holds one row and, being
    // under two, leaves the panel blank.
    return contagem(resultado);
}

void frmPosicaoContasRecData::imprimir() {
    // Printing needs no earlier search, so the filters are checked here; a refusal runs no report
    // and writes no log row.
    if (!validar()) return;
    relatorio(QStringLiteral("Relatório do Saldo do Contas a Receber"), QStringLiteral("POSICAO_CONTAS_REC_DATA"), 602018,
              [this](ParametrosRelatorio::Parametros& p, const ParametrosRelatorio::ContextoRelatorio&) {
                  using namespace ParametrosRelatorio;
                  parametrosDosFiltros(p, QStringLiteral("DATA_BASE"), fnDataTexto(dtpDataBase->date()));
                  // Positions 0 to 5 are taken by parametrosDosFiltros, so the view's own
                  // parameter starts at 6.
                  p.rotulo(6, QStringLiteral("USUARIO"), globals::gsUsuario);
              });
}

}  // namespace management
