// The inquiry statement builder: frames, connectives, quoting, periods per database kind, the
// clauses kept for other statements, and an empty visibility that sends nothing.
#include "support/ListasDeTeste.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "forms/InquiryStatement.h"
#include "platform/core/AppError.h"
#include "support/RecordingDriver.h"
#include "support/RegraDeTeste.h"
#include <gtest/gtest.h>
#include <optional>

using inquiry::Conectivo;
using inquiry::InquiryStatement;
using inquiry::Moldura;

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";
const QString kPg = "Provider=PostgreSQL;Server=127.0.0.1;Database=zel;User ID=u;Password=p";

// The frame of the open-balance inquiry: separator connective.
Moldura saldo() { return inquiry::molduraDaGrade("               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid"); }

// The frame of the exported-files inquiry: "AND" between clauses that carry their blanks.
Moldura arquivos(const QString& nolock) {
    Moldura m("SELECT * FROM CNC_Arquivos_Exportados" + nolock, Conectivo::E);
    m.comFiltro("SELECT * FROM CNC_Arquivos_Exportados " + nolock + " WHERE");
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
        {"sem filtro, sem WHERE", [] { return InquiryStatement(saldo(), regra_de_teste::admin()); }, kSql,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid"},
        {"apóstrofo, % e branco final no começo do RO",
         [] {
             InquiryStatement q(saldo(), regra_de_teste::admin());
             q.comecaCom("ro", "grid.PRec_Numero_RO", "D'A% ");
             q.comecaCom("ordem", "grid.Sld_Ordem_Credito", "00");
             return q;
         },
         kSql,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid    WHERE  grid.PRec_Numero_RO LIKE "
         "'D''A% %' AND grid.Sld_Ordem_Credito LIKE '00%'"},
        {"período no SQL Server",
         [=] {
             InquiryStatement q(saldo(), regra_de_teste::admin());
             q.periodo("mov", " PRec_Data_RO", d1, d2, false);
             return q;
         },
         kSql,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid    WHERE   PRec_Data_RO BETWEEN "
         "CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"},
        {"período no Oracle",
         [=] {
             InquiryStatement q(saldo(), regra_de_teste::admin());
             q.periodo("mov", " PRec_Data_RO", d1, d2, false);
             q.periodo("pag", " PRec_Data_Pag", d1, d1, false);
             return q;
         },
         kOra,
         "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid    WHERE   PRec_Data_RO BETWEEN "
         "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS') AND  "
         "PRec_Data_Pag BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('01/03/2024', "
         "'DD/MM/YYYY HH24:MI:SS')"},
        {"arquivos sem filtro no SQL Server", [] { return InquiryStatement(arquivos(" WITH (NOLOCK) "), regra_de_teste::admin()); }, kSql,
         "SELECT * FROM CNC_Arquivos_Exportados WITH (NOLOCK) "},
        {"arquivos: interface e período, AND sem brancos próprios",
         [=] {
             InquiryStatement q(arquivos(" WITH (NOLOCK) "), regra_de_teste::admin());
             q.igualTexto("exportacao", "ArqS_Nome_Exportacao", "A, B'C", " ", " ");
             q.periodo("periodo", " AExp_Data_Exportacao ", d1, d2, true);
             return q;
         },
         kSql,
         "SELECT * FROM CNC_Arquivos_Exportados  WITH (NOLOCK)  WHERE ArqS_Nome_Exportacao = 'A, B''C' AND "
         "AExp_Data_Exportacao  BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND "
         "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"},
        {"arquivos: só o período, sem AND", [=] {
             InquiryStatement q(arquivos(""), regra_de_teste::admin());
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
    InquiryStatement q(saldo(), regra_de_teste::admin());
    q.comecaCom("ro", "grid.PRec_Numero_RO", "12 ");
    q.periodo("mov", " PRec_Data_RO", QDate(2024, 1, 2), QDate(2024, 1, 3), false);
    const inquiry::Clausula* ro = q.clausula("ro");
    ASSERT_TRUE(ro);
    EXPECT_EQ(ro->valor().toString(), "12 ");
    EXPECT_EQ(InquiryStatement::texto(*ro, kSql, "{VW.RO}"), "{VW.RO} LIKE '12 %'");
    EXPECT_EQ(q.clausula("mov")->ate().toDate(), QDate(2024, 1, 3));
    EXPECT_EQ(q.clausula("nada"), nullptr);
}

// A statement over a user's rows holds his rule: one whose rule restricts and that holds no
// condition of it is refused before any text is written (the screen's, a print's, the one
// sent), and so is one built without a rule; Admin's, a named rule of the whole company and a
// restricted rule written into a clause are not.
TEST_F(Builder, RegraObrigatoria) {
    const auto restrita = regra_de_teste::restrita("'01'", "101");
    struct Caso {
        const char* nome;
        std::function<InquiryStatement()> montar;
        bool recusada;
    } casos[] = {
        {"regra restrita sem cláusula", [&] { return InquiryStatement(saldo(), restrita); }, true},
        {"sem regra", [] { return InquiryStatement(); }, true},
        {"regra restrita só com outras cláusulas",
         [&] {
             InquiryStatement q(saldo(), restrita);
             q.comecaCom("ro", "grid.PRec_Numero_RO", "1");
             return q;
         },
         true},
        {"regra restrita aplicada",
         [&] {
             InquiryStatement q(saldo(), restrita);
             q.visivel("loja", q.regra(), true, "grid.Loj_Numero_Loja");
             return q;
         },
         false},
        {"cláusula da regra posta pela janela",
         [&] {
             InquiryStatement q(saldo(), restrita);
             q.clausula(*InquiryStatement::clausulaVisivel("admin", restrita, false, "grid.Adm_Codigo_Admin", {{}}));
             return q;
         },
         false},
        {"condição de Admin numa consulta restrita",
         [&] {
             InquiryStatement q(saldo(), restrita);
             q.visivel("loja", regra_de_teste::admin(), true, "grid.Loj_Numero_Loja");
             return q;
         },
         true},
        {"Admin", [] { return InquiryStatement(saldo(), regra_de_teste::admin()); }, false},
        {"da empresa", [] { return InquiryStatement(saldo(), visibilidade::Regra::daEmpresa("monitor")); }, false},
    };
    for (const Caso& c : casos) {
        std::optional<InquiryStatement> montada;
        // A condition of another rule is refused where it is put.
        if (c.recusada) {
            try {
                montada = c.montar();
            } catch (const AppError&) {
                continue;
            }
        } else {
            montada = c.montar();
        }
        const InquiryStatement& q = *montada;
        if (c.recusada) {
            EXPECT_THROW(q.montar(kSql), AppError) << c.nome;
            EXPECT_THROW(q.condicoes(kSql, "grid"), AppError) << c.nome;
            EXPECT_THROW(q.executar(kSql), AppError) << c.nome;
        } else {
            EXPECT_NO_THROW(q.montar(kSql)) << c.nome;
        }
    }
}

// What a window gives an inquiry is typed or checked where it goes: every shape that once put
// the rule's condition under a negation, a CASE, a comment, beside a UNION or an OR, inside a
// subquery or a join's ON, or that ordered by a text of its own, is refused before any text is
// written (its field routes do not compile: tests/support/cerca/consulta_aberta.cpp).
TEST_F(Builder, FormasQueTiramARegraDoLugar) {
    const auto restrita = regra_de_teste::restrita("'01'", "101");
    struct Caso {
        const char* nome;
        std::function<void()> montar;
    } casos[] = {
        {"NOT antes da regra", [&] { InquiryStatement(saldo(), restrita).visivel("admin", restrita, false, "grid.Adm_Codigo_Admin", {{}}, {}, " NOT ("); }},
        {"CASE aberto numa condição", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " CASE WHEN 1 = 1"); }},
        {"comentário numa condição", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " 1 = 1 /* "); }},
        {"UNION numa condição", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " 1 = 1 UNION ALL SELECT * FROM VW_AJUSTES_GRID"); }},
        {"OR numa condição", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " 1 = 1 OR 1 = 1"); }},
        {"EXISTS aberto", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " EXISTS (SELECT 1 WHERE 1 = 0 AND"); }},
        {"subconsulta numa condição", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " EXISTS (SELECT 1 FROM CNC_AJUSTES)"); }},
        {"condição aberta no fim", [&] { InquiryStatement(saldo(), restrita).dialeto("x", " x = 1 AND NOT"); }},
        {"fim que não é branco", [&] { InquiryStatement(saldo(), restrita).visivel("admin", restrita, false, "grid.Adm_Codigo_Admin", {{}}, {}, " ", inquiry::Fim(") OR 1 = 1")); }},
        {"coluna da regra que não é nome", [&] { InquiryStatement(saldo(), restrita).visivel("admin", restrita, false, "1 = 1 OR grid.Adm_Codigo_Admin"); }},
        {"coluna com OR", [&] { InquiryStatement(saldo(), restrita).igualTexto("x", "a OR b", "1"); }},
        {"filtro no ON de um LEFT JOIN", [] { Moldura("SELECT * FROM VW_X grid", Conectivo::E, " LEFT JOIN CNC_AJUSTES b ON "); }},
        {"cabeça com WHERE", [] { Moldura("SELECT * FROM VW_X grid WHERE 1 = 1 OR"); }},
        {"subconsulta na cabeça", [] { Moldura("SELECT (SELECT SUM(b.Aj_Valor) FROM CNC_AJUSTES b) FROM VW_X grid"); }},
        {"ordem que não é coluna", [] { Moldura("SELECT * FROM VW_X grid").ordenar({"1 OR 1 = 1"}); }},
        {"ordem com outro ORDER BY", [] { Moldura("SELECT * FROM VW_X grid").ordenar({"x"}, " OR 1 = 1 "); }},
        {"AND fora do lugar", [&] { InquiryStatement(saldo(), restrita).igualTexto("x", "a", "1", " AND "); }},
        {"número que não é número", [] { inquiry::Valores::decimal("1) OR (1 = 1"); }},
    };
    for (const Caso& c : casos) EXPECT_THROW(c.montar(), AppError) << c.nome;
}

// Another statement's words rename names only: a rename of the frame's WHERE into a condition
// that keeps every row, of the ordering into another statement, or of a clause's column into an
// expression is refused; a rename of names goes, the rule's condition kept.
TEST_F(Builder, RenomearSoNomes) {
    const auto restrita = regra_de_teste::restrita("'01'", "101");
    InquiryStatement q(inquiry::molduraDeUsuario("SELECT aj.* FROM V aj", {"aj.x"}), restrita);
    q.visivel("admin", restrita, false, "aj.Adm_Codigo_Admin");
    q.igualTexto("tipo", "aj.TA_Codigo", "AL", " ");
    const auto trocar = [](const QString& de, const QString& para) {
        return [de, para](const QString& t, const inquiry::Clausula*) { return QString(t).replace(de, para); };
    };
    struct Caso {
        const char* nome;
        inquiry::InquiryStatement::Renomear nomes;
        bool vai;
    } casos[] = {
        {"nomes", trocar("TA_Codigo", "cb.TA_Codigo_Tipo"), true},
        {"WHERE que vê tudo", trocar(" WHERE ", " WHERE 1 = 1 OR "), false},
        {"ordem que é outra instrução", trocar("ORDER BY x", "UNION ALL SELECT * FROM VW_CONCIL_GRID"), false},
        {"coluna que é expressão", trocar("TA_Codigo", "coalesce(TA_Codigo, 'AL')"), false},
        {"nome que é palavra da linguagem", trocar("TA_Codigo", "OR"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.vai) {
            const QString t = q.outra("SELECT cb.* FROM W cb", kPg, "aj", c.nomes);
            EXPECT_TRUE(t.contains("cb.TA_Codigo_Tipo = 'AL'")) << t.toStdString();
            EXPECT_TRUE(t.contains("IN ('01')")) << t.toStdString();
        } else {
            EXPECT_THROW(q.outra("SELECT cb.* FROM W cb", kPg, "aj", c.nomes), AppError);
        }
    }
}

// A user who may see no administrator or store gets an empty result and nothing is sent.
TEST_F(Builder, VisibilidadeVaziaNaoEnviaNada) {
    RecordingDriver::Install rec;
    cConexaoSQL cn;
    globals::goConexaoSQL = &cn;
    const auto nenhuma = regra_de_teste::restrita("'01'", "");
    InquiryStatement q(saldo(), nenhuma);
    q.visivel("loja", nenhuma, true, "grid.Loj_Numero_Loja");
    const odbc::Recordset rs = q.executar(kSql);
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rec->executed().isEmpty());
    globals::goConexaoSQL = nullptr;
}

// The user's rule as clauses: Admin without a choice adds none; a restricted user's lists, his
// administrators through the link table on one base; a choice narrowed to what he sees; any of
// a multiple choice; nothing seen keeps no row and sends nothing. Another statement writes the
// same clauses over its own columns, and the rule's column stays qualified in the conditions
// handed on, where a bare name inside the EXISTS would be the link table's.
TEST_F(Builder, VisibilidadePelaRegra) {
    using visibilidade::Escolha;
    const auto restrita = regra_de_teste::restrita("'01','02'", "101,105");
    const auto umaBase = regra_de_teste::restrita("'01','02'", "101,105", "D'Avila");
    const auto semLoja = regra_de_teste::restrita("'01'", "");
    const auto montar = [](const visibilidade::Regra& r, const QList<Escolha>& adm, const QList<Escolha>& loja) {
        InquiryStatement q(inquiry::molduraDeUsuario("SELECT aj.* FROM V aj", {"x"}), r);
        q.visivel("admin", r, false, "aj.Adm_Codigo_Admin", adm);
        q.visivel("loja", r, true, "Loj_Numero_Loja", loja);
        q.igualTexto("tipo", "TA_Codigo", "AL", " ");
        return q;
    };
    const QList<Escolha> nenhuma{Escolha{}};
    struct Caso {
        const char* nome;
        InquiryStatement q;
        QString esperado;
        bool vazia;
    } casos[] = {
        {"Admin", montar(regra_de_teste::admin(), nenhuma, nenhuma), "SELECT aj.* FROM V aj WHERE  TA_Codigo = 'AL' ORDER BY x ", false},
        {"Admin, loja escolhida com a hierarquia", montar(regra_de_teste::admin(), nenhuma, {Escolha{"", "7", true}}),
         "SELECT aj.* FROM V aj WHERE  Loj_Numero_Loja IN (7,71,999) AND TA_Codigo = 'AL' ORDER BY x ", false},
        {"restrito", montar(restrita, nenhuma, nenhuma),
         "SELECT aj.* FROM V aj WHERE  aj.Adm_Codigo_Admin IN ('01','02') AND Loj_Numero_Loja IN (101,105) AND TA_Codigo = 'AL' ORDER BY x ", false},
        {"uma base", montar(umaBase, nenhuma, nenhuma),
         "SELECT aj.* FROM V aj WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
         "aj.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''Avila')) AND Loj_Numero_Loja IN (101,105) AND "
         "TA_Codigo = 'AL' ORDER BY x ", false},
        {"escolha múltipla: só as que ele vê", montar(restrita, {Escolha{"02", ""}, Escolha{"03", ""}, Escolha{"01", ""}},
                                                      {Escolha{"", "105", true}, Escolha{"", "x", true}}),
         "SELECT aj.* FROM V aj WHERE  (aj.Adm_Codigo_Admin = '02' OR aj.Adm_Codigo_Admin = '01') AND Loj_Numero_Loja IN (105) AND "
         "TA_Codigo = 'AL' ORDER BY x ", false},
        {"escolha que ele não vê", montar(restrita, {Escolha{"03", ""}}, nenhuma),
         "SELECT aj.* FROM V aj WHERE  1 = 0 AND Loj_Numero_Loja IN (101,105) AND TA_Codigo = 'AL' ORDER BY x ", true},
        {"sem lojas", montar(semLoja, nenhuma, nenhuma),
         "SELECT aj.* FROM V aj WHERE  aj.Adm_Codigo_Admin IN ('01') AND 1 = 0 AND TA_Codigo = 'AL' ORDER BY x ", true},
        {"escolha múltipla vazia", montar(regra_de_teste::admin(), {}, nenhuma),
         "SELECT aj.* FROM V aj WHERE  1 = 0 AND TA_Codigo = 'AL' ORDER BY x ", true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.q.montar(kPg), c.esperado) << c.nome;
        EXPECT_EQ(c.q.vazia(), c.vazia) << c.nome;
    }

    // The rule's lists are read once, whatever is written from the clause.
    int lidas = 0;
    const visibilidade::Regra contada = visibilidade::ListasDeTeste::deListas(
        [] { return visibilidade::administradorasDoTexto("'01','02'"); },
        [&lidas] { ++lidas; return visibilidade::Lojas::estes({101, 105}); });
    InquiryStatement q(inquiry::molduraDeUsuario("SELECT aj.* FROM V aj", {}), umaBase);
    q.visivel("admin", umaBase, false, "aj.Adm_Codigo_Admin");
    q.visivel("loja", contada, true, "Loj_Numero_Loja");
    const auto nomes = [](const QString& t, const inquiry::Clausula* c) {
        if (c && c->chave() == "admin") return QString("cb.Adm_Codigo_Admin");
        if (c && c->chave() == "loja") return QString("cb.Loj_Numero_Loja_Ajuste");
        return t;
    };
    EXPECT_EQ(q.condicoes(kPg, "aj", nomes).filtro,
              "WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = cb.Adm_Codigo_Admin AND "
              "UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''Avila')) AND cb.Loj_Numero_Loja_Ajuste IN (101,105) ");
    EXPECT_TRUE(q.condicoes(kPg, "aj").contains("zel_ua.Adm_Codigo_Admin = aj.Adm_Codigo_Admin"));
    q.montar(kPg);
    EXPECT_EQ(lidas, 1);
}
