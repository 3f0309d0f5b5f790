// The inquiry statement builder: frames, connectives, quoting, periods per database kind, the
// clauses kept for other statements, and an empty visibility that sends nothing.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "forms/InquiryStatement.h"
#include "support/RecordingDriver.h"
#include <gtest/gtest.h>

using inquiry::Conectivo;
using inquiry::InquiryStatement;
using inquiry::Moldura;

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";
const QString kPg = "Provider=PostgreSQL;Server=127.0.0.1;Database=zel;User ID=u;Password=p";

// The frame of the open-balance inquiry: separator connective, user join on a single base.
Moldura saldo() {
    Moldura m;
    m.cabeca = "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid";
    m.introFiltro = "    WHERE ";
    m.juncao = true;
    m.juncaoAntes = "        , CNC_Usuario_Admin usu";
    m.juncaoUsuario = "    WHERE UPPER(usu.usu_nome_usuario) = UPPER(";
    m.juncaoDepois = ")      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ";
    return m;
}

// The frame of the exported-files inquiry: "AND" between clauses that carry their blanks.
Moldura arquivos(const QString& nolock) {
    Moldura m;
    m.cabeca = "SELECT * FROM CNC_Arquivos_Exportados" + nolock;
    m.cabecaComFiltro = "SELECT * FROM CNC_Arquivos_Exportados " + nolock + " WHERE";
    m.conectivo = Conectivo::E;
    return m;
}

class Builder : public ::testing::Test {
protected:
    void SetUp() override { globals::gsUsuario = "Admin"; }
};

}  // namespace

// Each case is a whole statement as the server receives it, blanks included.
TEST_F(Builder, TextosPorTipoDeBanco) {
    const QDate d1(2024, 3, 1), d2(2024, 3, 31);
    struct Caso {
        const char* nome;
        std::function<InquiryStatement()> montar;
        QString conn;
        QString esperado;
    } casos[] = {
        {"sem filtro, sem WHERE", [] { return InquiryStatement(saldo()); }, kSql,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid"},
        {"apóstrofo, % e branco final no começo do RO",
         [] {
             InquiryStatement q(saldo());
             q.comecaCom("ro", "grid.PRec_Numero_RO", "D'A% ");
             q.comecaCom("ordem", "grid.Sld_Ordem_Credito", "00");
             return q;
         },
         kSql,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid    WHERE  grid.PRec_Numero_RO LIKE "
         "'D''A% %' AND grid.Sld_Ordem_Credito LIKE '00%'"},
        {"período no SQL Server",
         [=] {
             InquiryStatement q(saldo());
             q.periodo("mov", " PRec_Data_RO", d1, d2, false);
             return q;
         },
         kSql,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid    WHERE   PRec_Data_RO BETWEEN "
         "CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"},
        {"período no Oracle",
         [=] {
             InquiryStatement q(saldo());
             q.periodo("mov", " PRec_Data_RO", d1, d2, false);
             q.periodo("pag", " PRec_Data_Pag", d1, d1, false);
             return q;
         },
         kOra,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid    WHERE   PRec_Data_RO BETWEEN "
         "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS') AND  "
         "PRec_Data_Pag BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('01/03/2024', "
         "'DD/MM/YYYY HH24:MI:SS')"},
        {"arquivos sem filtro no SQL Server", [] { return InquiryStatement(arquivos(" WITH (NOLOCK) ")); }, kSql,
         "SELECT * FROM CNC_Arquivos_Exportados WITH (NOLOCK) "},
        {"arquivos: interface e período, AND sem brancos próprios",
         [=] {
             InquiryStatement q(arquivos(" WITH (NOLOCK) "));
             q.igualTexto("exportacao", "ArqS_Nome_Exportacao", "A, B'C", " ", " ");
             q.periodo("periodo", " AExp_Data_Exportacao ", d1, d2, true);
             return q;
         },
         kSql,
         "SELECT * FROM CNC_Arquivos_Exportados  WITH (NOLOCK)  WHERE ArqS_Nome_Exportacao = 'A, B''C' AND "
         "AExp_Data_Exportacao  BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND "
         "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"},
        {"arquivos: só o período, sem AND", [=] {
             InquiryStatement q(arquivos(""));
             q.periodo("periodo", " AExp_Data_Exportacao ", d1, d2, true);
             return q;
         },
         kOra,
         "SELECT * FROM CNC_Arquivos_Exportados  WHERE AExp_Data_Exportacao  BETWEEN TO_DATE('01/03/2024 00:00:00', "
         "'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.montar().montar(c.conn), c.esperado) << c.nome;
}

// A second statement names its own column from the same clause; the typed values stay as typed.
TEST_F(Builder, ClausulasFicamComoDados) {
    InquiryStatement q(saldo());
    q.comecaCom("ro", "grid.PRec_Numero_RO", "12 ");
    q.periodo("mov", " PRec_Data_RO", QDate(2024, 1, 2), QDate(2024, 1, 3), false);
    const inquiry::Clausula* ro = q.clausula("ro");
    ASSERT_TRUE(ro);
    EXPECT_EQ(ro->valor.toString(), "12 ");
    EXPECT_EQ(InquiryStatement::texto(*ro, kSql, "{VW.RO}"), "{VW.RO} LIKE '12 %'");
    EXPECT_EQ(q.clausula("mov")->ate.toDate(), QDate(2024, 1, 3));
    EXPECT_EQ(q.clausula("nada"), nullptr);
}

// A user who may see no administrator or store gets an empty result and nothing is sent.
TEST_F(Builder, VisibilidadeVaziaNaoEnviaNada) {
    RecordingDriver::Install rec;
    cConexaoSQL cn;
    globals::goConexaoSQL = &cn;
    InquiryStatement q(saldo());
    inquiry::Clausula c;
    c.chave = "loja";
    c.antes = " ";
    c.coluna = "grid.Loj_Numero_Loja";
    c.condicao = " IN (NULL) ";
    c.vazia = true;
    q.clausula(c);
    const odbc::Recordset rs = q.executar(kSql);
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rec->executed().isEmpty());
    globals::goConexaoSQL = nullptr;
}
