/*
 * Offers the cleanup inquiries and writes their SQL. One table gives the list texts and says which
 * inquiries use the day; a separate switch in sql holds the SELECTs, so a new code needs an entry
 * in both. A code from consultas goes to filtraData, which says whether a day matters, and to sql
 * for the text.
 */
#include "processing/Limpeza.h"

#include "data_access/FuncSQL.h"
#include "platform/core/AppError.h"

namespace limpeza {

namespace {

using namespace FuncSQL;

// The order here is the order of the list. The flag must agree with the SELECT in sql: the three
// true entries are the ones that use F.
const Consulta kConsultas[] = {
    {Configuracao, QStringLiteral("Configuração de Limpeza"), false},
    {Log, QStringLiteral("Log da Limpeza"), true},
    {LogTabelas, QStringLiteral("Log da Limpeza das Tabelas"), true},
    {QtdRegistros, QStringLiteral("Qtd.de Registros"), false},
    {Trace, QStringLiteral("Trace da Limpeza"), true},
};

}  // namespace

QList<Consulta> consultas(const QString& conn) {
    QList<Consulta> r;
    // The row counts read the SQL Server catalogue: not offered on any other base.
    const bool sqlServer = fnTipoBanco(conn) == kSqlServer;
    // On another base four entries remain, since 1004 drops out.
    for (const Consulta& c : kConsultas)
        if (c.codigo != QtdRegistros || sqlServer) r << c;
    return r;
}

bool filtraData(int codigo) {
    for (const Consulta& c : kConsultas)
        if (c.codigo == codigo) return c.filtraData;
    // An unknown code answers false here, though sql raises for it.
    return false;
}

QString sql(int codigo, const QString& conn, const QDate& dia) {
    // A column as date-and-time text; the message with a blank for Null; the day filter.
    const auto D = [&](const char* coluna) { return fnSQLDataTexto(conn, QString::fromLatin1(coluna), true); };
    // Names the alias A, so each SELECT that uses it must call its log table A.
    const QString N = fnSQLNulo(conn, QStringLiteral("A.MENSAGEM"), QStringLiteral("' '"));
    const auto F = [&](const char* coluna) {
        return fnSQLCompararData(conn, QString::fromLatin1(coluna), dia, QStringLiteral(">="), false);
    };
    switch (codigo) {
    case Configuracao:
        return QStringLiteral(
            "SELECT A.ID_LIMPEZA AS ID, A.DESCRICAO_LIMPEZA AS DESCRICAO, B.SEQ, B.IND_ATIVO AS ATIVO, B.TIPO, B.OBJETO, "
            "B.INDICE, B.FILTRO, B.QTD_MAX_REG AS MAX_REG_POR_ITERACAO, B.QTD_DIAS_MANTER AS DIAS_MANTIDOS_NA_BASE "
            "FROM LIMPEZA_BASE A, TABELA_LIMPEZA B WHERE A.ID_LIMPEZA=B.ID_LIMPEZA");
    // The subselect counts the tables configured for the cleanup, not the ones this run reached.
    case Log:
        return "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, " + D("A.INICIO_EXEC") +
               " AS INICIO, " + D("A.FIM_EXEC") +
               " AS FIM, A.STATUS, (SELECT COUNT(*) FROM TABELA_LIMPEZA D WHERE D.ID_LIMPEZA=A.ID_LIMPEZA) AS QTD_TABELAS, " +
               N + " AS MENSAGEM FROM LOG_LIMPEZA A, LIMPEZA_BASE B " + " WHERE A.ID_LIMPEZA=B.ID_LIMPEZA AND " +
               F("INICIO_EXEC") + " ORDER BY SEQ_LOG";
    // The join on SEQ as well as ID_LIMPEZA pairs each log row with its own table; on the ID
    // alone, a cleanup of three tables would list every log row three times.
    case LogTabelas:
        return "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO, " +
               D("A.INICIO_EXEC") + " AS PROCESSO, " + D("A.FIM_EXEC") + " AS ATE, " + D("A.INICIO_DELETED") +
               " AS MOV_EXCLUIDO, " + D("FIM_DELETED") + " AS ATE_, QTD_REG_DELETED AS QTD_REGISTROS, A.STATUS, " + N +
               " AS MENSAGEM FROM LOG_LIMPEZA_TABELA A, LIMPEZA_BASE B, TABELA_LIMPEZA C WHERE A.ID_LIMPEZA=B.ID_LIMPEZA "
               "AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND " +
               F("A.INICIO_EXEC") + " ORDER BY A.SEQ_LOG, A.SEQ";
    // INDID below 2 is the heap or the clustered index, so a table's other indexes add no rows.
    // The day is ignored here.
    case QtdRegistros:
        return QStringLiteral(
            "SELECT DISTINCT A.NAME AS TABELA, B.ROWS AS QTD_REGISTROS, CONVERT(VARCHAR,A.CRDATE,113) AS DT_CRIACAO  FROM "
            "SYSOBJECTS A, SYSINDEXES B WHERE A.ID=B.ID AND A.TYPE = 'U' AND B.INDID < 2 ORDER BY A.NAME");
    case Trace:
        return "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO, " + D("A.INICIO") +
               " AS PROCESSO, " + D("A.FIM") + " AS ATE, A.FUNCAO, " + N + " AS MENSAGEM " +
               "  FROM TRACE_LIMPEZA A, LIMPEZA_BASE B, TABELA_LIMPEZA C " +
               " WHERE A.ID_LIMPEZA=B.ID_LIMPEZA AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND " + F("A.INICIO") +
               " ORDER BY A.SEQ_LOG, A.SEQ, A.INICIO";
    }
    // Each case returns, so only a code outside the five gets here.
    throw AppError(errnum::kInvalidCall, QStringLiteral("frmLimpeza"), QStringLiteral("Chamada de procedimento ou argumento inválido"));
}

}  // namespace limpeza
