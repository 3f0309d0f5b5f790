// The discard log's export of a tab of 1,000,000 discarded transactions (34 columns, the card
// masked, raw numbers and dates), against psql writing the same rows with COPY, side by side.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "forms/ListExport.h"
#include "processing/frmLogDescartes.h"
#include "support/TestDb.h"
#include "SideBySide.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

int linhas() {
    // An unset or non-numeric variable reads as 0, so it falls back to 1,000,000 just as zero or a
    // negative number does. Setting 5000 gives a quick run of 5,000 rows.
    const int n = qEnvironmentVariableIntValue("ZEL_BENCH_LOG_ROWS");
    return n > 0 ? n : 1000000;
}

// The rows of the tab; 'mascarar': the card number as the export writes it.
QString selecao(bool mascarar) {
    // An SQL expression, not a value: for g = 42 the server builds 4111000000000042=2512.
    const QString cartao = QStringLiteral("'4111' || lpad(g::text, 12, '0') || '=2512'");
    // Both %1 take the whole expression above. Row 42 becomes 411100******0042: the first six
    // characters, six asterisks, and the last four digits before the equals sign.
    const QString info = mascarar ? QStringLiteral("left(%1, 6) || repeat('*', 6) || right(split_part(%1, '=', 1), 4)").arg(cartao)
                                  : cartao;
    // The card expression goes in first and the row count second; the expression holds no place
    // marker of its own, so the second arg() finds just %2. Row g = 8 has store 8, movement date
    // 2024-01-09, administrator '02' (8 % 7 + 1) and 1.14 in the three value columns (8 / 7.0
    // rounded). The occurrence text carries a semicolon and double quotes on purpose for the
    // format: with ';' as delimiter, a CSV writer must quote the field and double the inner
    // quotes.
    return QStringLiteral(
               "SELECT 'F1'::varchar AS Or_Codigo, 'Financeiro ALFA'::varchar AS OR_NOME, g % 200 AS Loj_Numero_Loja, "
               "'Loja ' || (g % 200) AS LOJ_NOME_LOJA, timestamp '2024-01-01' + (g % 180) * interval '1 day' AS AProc_Data_Movimento, "
               "g % 1000 AS AProc_Num_Seq_Arquivo, 1 AS AProc_Num_Seq_Proc, "
               "timestamp '2024-01-02 06:00' + (g % 86400) * interval '1 second' AS DConc_Data_Ocorrencia, "
               "'NSU inválido; \"repetido\"'::varchar AS DConc_Ocorrencia, g::bigint AS conc_nsu_admin, "
               "timestamp '2024-01-01' + (g % 31536000) * interval '1 second' AS Conc_Data_Transacao, "
               "lpad((g % 7 + 1)::text, 2, '0') AS Adm_Codigo_Admin, 'Administradora ' || (g % 7) AS Adm_Nome_Administradora, "
               "g % 200 AS Loj_Numero_Loja_Concil, 'Loja ' || (g % 200) AS LOJ_NOME_LOJA_CONCIL, %1 AS CSint_Info_Transacao, "
               "round((g % 100000) / 7.0, 2)::numeric(15,2) AS CSint_Valor_Tef, round((g % 100000) / 7.0, 2)::numeric(15,2) AS CSint_Valor_Admin, "
               "round((g % 100000) / 7.0, 2)::numeric(15,2) AS CSint_Valor_Loja, g % 12 + 1 AS CSint_Numero_Parcelas, "
               "date '2024-01-01' + g % 180 AS CSint_Data_Contabil, '01'::varchar AS CSint_Tipo_Captura, 'CC'::varchar AS prod_codigo, "
               "'Crédito'::varchar AS prod_nome_produto, 'C'::char(1) AS CSint_Status_Tef, 'C'::char(1) AS CSint_Status_Adm, "
               "'01'::char(2) AS CSint_Tipo_Plano, 'À vista'::varchar AS TP_DESCRICAO, NULL::varchar AS CDet_Cod_Estabelecimento, "
               "NULL::varchar AS CDet_Maquineta, 'RV' || g AS CDet_Numero_RV, date '2024-01-01' + g % 180 AS CDet_Data_RV, "
               "date '2024-02-01' + g % 180 AS CDet_Data_Pag_RV, '2512'::char(4) AS CDet_Validade_Cartao "
               "FROM generate_series(1, %2) g")
        .arg(info)
        .arg(linhas());
}

void BM_LogDescartesExportar1M(benchmark::State& state) {
    cConexaoSQL cn;
    // The rows are fetched with the card unmasked and before anything is timed, so the export side
    // starts from a result already in memory, while psql's time includes running the query.
    const odbc::Recordset rs = cn.ExecutarQuerySQL(selecao(false), TestDb::dataConnection(), database::ChaveDosTestes::chave());
    if (rs.recordCount() != linhas()) {
        state.SkipWithError("wrong row count");
        return;
    }
    // The options come from the window's own function, so a change to its export is measured here
    // too.
    const ListExport::Options opcoes = frmLogDescartes::opcoesExportacao(processing::TipoDescarte::Transacao);
    const QString destino = QDir::temp().filePath("zel_bench_log_descartes.txt");
    const QString copia = QDir::temp().filePath("zel_bench_log_descartes_psql.txt");
    const QString select = selecao(true);
    sideBySide(state,
               {{"export", [&](QString*) {
                     ListExport::writeFile(destino, rs, opcoes);
                     return true;
                 }},
                {"psql", [&](QString* erro) {
                     // FORCE_QUOTE * puts quotes round every value except NULL, which stays an
                     // empty field, as in the two columns that are NULL in each row. WIN1252
                     // stores an accented letter in one byte where UTF-8 takes two, and that shows
                     // in psql_bytes.
                     return psqlCopy(select, copia, erro, {},
                                     "WITH (FORMAT csv, HEADER, DELIMITER ';', FORCE_QUOTE *, ENCODING 'WIN1252')");
                 }}},
               3);
    // The sizes have to be read before the files are removed below; a file that does not exist
    // counts as 0 bytes.
    state.counters["bytes"] = double(QFile(destino).size());
    state.counters["psql_bytes"] = double(QFile(copia).size());
    QFile::remove(destino);
    QFile::remove(copia);
}
// Wall time, because the psql side works in another process, whose CPU time is not counted in this
// one.
BENCHMARK(BM_LogDescartesExportar1M)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
