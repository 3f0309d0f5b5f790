/*
 * Builds the proposal report's SQL text and its label parameters from one set of filters, then
 * hands both to the report engine. relatorioPropostas drives the run: it reads the connection text
 * once and uses it for the report model and for the statement. The visibility rule, its two
 * columns and the chosen codes go both into the SQL text and into the envelope that carries it, so
 * the two places must be given the same values.
 */
#include "receivables/RelatorioPropostas.h"
#include "session/Envio.h"
#include "platform/core/Format.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include "session/Visibilidade.h"
#include "session/Restricao.h"

namespace propostas {

namespace {
const visibilidade::Colunas kColunasPropostas{QStringLiteral("CNC_Administradora.Adm_Codigo_Admin"),
                                              QStringLiteral("CNC_Loja.LOJ_NUMERO_LOJA")};
// A code counts only while its combo shows a text: with textoAdmin empty, a code still held in
// f.admin is dropped and the choice is empty.
visibilidade::Escolha escolhaPropostas(const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p) {
    return {p.textoAdmin.isEmpty() ? QString() : f.admin, p.textoLoja.isEmpty() ? QString() : f.loja.trimmed(), false};
}
}  // namespace

QString sqlRelatorio(const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p, const QString& conn) {
    using modDralo::fnAspas;
    const auto data = [&conn](const QDate& d) { return FuncSQL::fnSQLDiaTexto(conn, d); };
    // The inner joins leave out a proposal whose store or administrator is not found, while the
    // outer join keeps one without an institution, with IF_Nome null. The collation text belongs
    // to the administrator comparison, so it must stay right after it.
    QString select =
        QStringLiteral("SELECT CNC_Recebiveis_Proposta.NSU_Proposta, CNC_Recebiveis_Proposta.Data_Proposta, "
                       "CNC_Recebiveis_Proposta.Taxa_Mensal, CNC_Recebiveis_Proposta.Taxa_CDI, "
                       "CNC_Recebiveis_Proposta.Valor_Bruto, CNC_Recebiveis_Proposta.Custo_Total, "
                       "CNC_Recebiveis_Proposta.Prazo_Medio_Dias, CNC_Recebiveis_Proposta.Taxa_Media, "
                       "CNC_Recebiveis_Proposta.Status_Proposta, CNC_Recebiveis_Proposta.Data_Status, "
                       "CNC_Loja.Loj_Nome_Loja, CNC_Administradora.Adm_Nome_Administradora, CNC_Aux_Inst_Financeira.IF_Nome  "
                       "FROM CNC_Recebiveis_Proposta "
                       "INNER JOIN CNC_Loja ON CNC_Recebiveis_Proposta.Loj_Numero_Loja = CNC_Loja.Loj_Numero_Loja "
                       "INNER JOIN CNC_Administradora ON CNC_Recebiveis_Proposta.Adm_Cod_Admin = "
                       "CNC_Administradora.Adm_Codigo_Admin ") +
        FuncSQL::fnSQLCollate(conn) +
        QStringLiteral(" LEFT OUTER JOIN CNC_Aux_Inst_Financeira ON CNC_Aux_Inst_Financeira.IF_Codigo = "
                       "CNC_Recebiveis_Proposta.IF_Codigo ");
    // The conditions added below carry no WHERE or AND of their own; the selection joins them to
    // the rule's restriction.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(p.regra, kColunasPropostas, escolhaPropostas(f, p)),
        {select});
    const auto clausula = [&s](const QString& condicao) { s.e(condicao); };
    // BETWEEN takes in both ends, so equal dates select that one date.
    if (f.periodo)
        clausula(QStringLiteral("CNC_Recebiveis_Proposta.Data_Proposta BETWEEN ") + data(f.de) + QStringLiteral(" AND ") +
                 data(f.ate));
    if (!f.numero.isEmpty())
        clausula(QStringLiteral("CNC_Recebiveis_Proposta.NSU_Proposta = ") + database::Arg::numberText(f.numero.trimmed()).written());
    // f.estado decides whether the condition exists, but p.letra is the value compared, so the
    // caller must fill both together.
    if (!f.estado.isEmpty()) clausula(QStringLiteral("CNC_Recebiveis_Proposta.Status_Proposta = ") + fnAspas(p.letra));
    return s.texto();
}

// Each label repeats the test sqlRelatorio makes for its filter. A change to one test needs the
// same change in the other, or the printed labels would no longer describe the selection.
QStringList parametrosRelatorio(const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p) {
    const QString semFiltro = relatorio::kSemFiltro;
    const QString semEscolha = p.regra.todos() ? semFiltro : QStringLiteral("(PERMITIDAS)");
    // texto("@PROPOSTA", "15") gives "@PROPOSTA;15;true".
    const auto texto = [](const char* nome, const QString& valor) {
        return QString::fromLatin1(nome) + u';' + valor + QStringLiteral(";true");
    };
    return {texto("@NOME_ADMIN", p.textoAdmin.isEmpty() ? semEscolha : p.textoAdmin),
            texto("@NOME_LOJA", p.textoLoja.isEmpty() ? semEscolha : p.textoLoja),
            texto("@PERIODO", f.periodo ? QStringLiteral(" DE ") + fmt::date(f.de) + QStringLiteral(" ATÉ ") + fmt::date(f.ate) : semFiltro),
            texto("@PROPOSTA", f.numero.isEmpty() ? semFiltro : f.numero),
            texto("@STATUS", f.estado.isEmpty() ? semFiltro : f.estado)};
}

void relatorioPropostas(report::Engine& e, const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p) {
    const QString conn = database::connection();
    e.reset();
    e.setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_PROPOSTA"), conn));
    const QStringList parametros = parametrosRelatorio(f, p);
    // The list index is the parameter's position, so the order of parametrosRelatorio matters.
    for (int i = 0; i < parametros.size(); ++i) e.setParameterField(i, parametros[i]);
    e.setWindowState(report::WindowState::Maximized);
    // The builder ignores the argument it receives and uses the conn read above, so model, dates
    // and collation follow the same base.
    e.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daRegra(
        p.regra, kColunasPropostas, [&](const QString&) { return sqlRelatorio(f, p, conn); }, escolhaPropostas(f, p))));
    e.setConnect(funcs::FC_Conexao_Relatorio());
    e.run();
}

}  // namespace propostas
