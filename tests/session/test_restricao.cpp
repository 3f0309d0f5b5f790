// A statement built around the rule's restriction: the restriction first in the WHERE the builder
// writes, the caller's conditions after it in parentheses, and no text of the caller's able to
// place it elsewhere, negate it, comment it out or add rows beside it.
#include "platform/core/AppError.h"
#include "platform/odbc/Connection.h"
#include "session/Envio.h"
#include "session/Restricao.h"
#include "support/ChaveDosTestes.h"
#include "support/RegraDeTeste.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>

using visibilidade::Colunas;
using visibilidade::Regra;
using visibilidade::Restricao;
using visibilidade::Selecao;

namespace {

using regra_de_teste::admin;
using regra_de_teste::restrita;

const Colunas kColunas{"g.adm", "g.loj"};

}  // namespace

// The shapes that would keep the restriction's text yet let other rows through. A caller never
// holds that text (reading it, or making a restriction of a text, does not compile: the fence's
// restricao_* snippets), so each shape is tried with what a caller can give, and each is refused
// before anything is sent.
TEST(Restricao, FormasQueEscapamSaoRecusadas) {
    const Restricao r = Restricao::da(restrita("'01'", "101,105"), kColunas);
    const Selecao interna(r, {"SELECT g.id FROM cnc_loja g"});
    const struct {
        const char* forma;
        std::function<void()> tentar;
    } casos[] = {
        {"WHERE NOT R: a WHERE of the head's own", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g WHERE NOT"}); }},
        {"CASE WHEN R in the column list: a head left open",
         [&] { Selecao(r, {"SELECT (CASE WHEN g.id > 0 THEN 1 END), (CASE WHEN"}); }},
        {"LEFT JOIN ... ON ... AND R: a join left open",
         [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g LEFT JOIN cnc_loja u ON (u.id = g.id AND"}); }},
        {"WHERE R UNION ALL ...: in a condition",
         [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).e("1 = 1 UNION ALL SELECT id FROM cnc_loja"); }},
        {"WHERE R UNION ALL ...: in the order",
         [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).ordenar({"1 UNION ALL SELECT id FROM cnc_loja"}); }},
        {"... UNION ALL: in the head", [&] { Selecao(r, {"SELECT id FROM cnc_loja UNION ALL SELECT g.id FROM cnc_loja g"}); }},
        {"EXISTS (SELECT 1 FROM u WHERE R): owned rows read around a restricted subquery",
         [&] { Selecao::sobre({"SELECT t.id FROM cnc_concil_transacao t WHERE EXISTS (", interna, ")"}); }},
        {"EXISTS (SELECT 1 FROM u WHERE R): owned rows joined to a restricted derived table",
         [&] { Selecao::sobre({"SELECT t.id FROM cnc_concil_transacao t JOIN (", interna, ") x ON x.id = t.id"}); }},
        {"/* R */: a comment opened in a condition", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).e("1 = 1 /*"); }},
        {"/* R */: a comment closed in the group", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).agrupar({"*/ g.id"}); }},
        {"-- R: a line comment in the head", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g --"}); }},
        {"a second statement", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).e("1 = 1; DELETE FROM cnc_loja"); }},
        {"a quote left open", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).e("g.nome = 'a"); }},
        {"a parenthesis closed early", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).e("1 = 1) OR (1 = 1"); }},
        {"a HAVING of the caller's", [&] { Selecao(r, {"SELECT g.id FROM cnc_loja g"}).agrupar({"g.id HAVING 1 = 1"}); }},
        {"(SELECT SUM(b.x) FROM u b): a scalar subquery in the head reads every row",
         [&] { Selecao(r, {"SELECT (SELECT SUM(b.Aj_Valor) FROM CNC_AJUSTES b) FROM cnc_loja g"}); }},
        {"T OR x AND R: an OR after a template's own WHERE",
         [&] { Selecao::continuando(r, {"CNC_CONS_DCONT_POR_USUARIO NULL, 'ana' OR 1 = 1"}); }},
    };
    for (const auto& c : casos) EXPECT_THROW(c.tentar(), AppError) << c.forma;
}

// After a template's own WHERE the restriction follows with AND, and the caller's conditions,
// in parentheses whether or not anything restricts, so that an OR of theirs stays theirs.
TEST(Restricao, DepoisDoWhereDoModelo) {
    const QString cabeca = "CNC_CONS_DCONT_POR_USUARIO NULL, 'ana'";
    EXPECT_EQ(Selecao::continuando(Restricao::da(restrita("'01'", "101"), {"", "GRID.LOJ"}), {cabeca}).e("a = 1 OR b = 2").texto(),
              cabeca + " AND GRID.LOJ IN (101) AND (a = 1 OR b = 2)");
    EXPECT_EQ(Selecao::continuando(Restricao::da(admin(), {"", "GRID.LOJ"}), {cabeca}).e("a = 1 OR b = 2").texto(),
              cabeca + " AND (a = 1 OR b = 2)");
    EXPECT_EQ(Selecao::continuando(Restricao::da(admin(), {"", "GRID.LOJ"}), {cabeca}).texto(), cabeca);
}

// On the stand-in server the statement keeps exactly the rows the rule sees, whatever the
// caller's conditions say (an OR of theirs stays inside their parentheses), a derived table's
// restriction holding for the statement over it.
TEST(Restricao, NoServidorSoAsLinhasDaRegra) {
    TestDb::Fresh db;
    db.exec(R"(CREATE TABLE vis_teste (id int, adm varchar(2), loj int);
               INSERT INTO vis_teste VALUES (1, '01', 101), (2, '02', 101), (3, '01', 105), (4, '03', 105), (5, '01', 200);
               GRANT SELECT ON vis_teste TO zel_dados;)");
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db.connectionString());
    const auto ids = [&](const Selecao& s) {
        odbc::Recordset rs = c.execute(s.texto());
        QList<int> r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value("id").toInt();
        return r;
    };
    const auto selecao = [](const Regra& regra) {
        Selecao s(Restricao::da(regra, kColunas), {"SELECT g.id FROM vis_teste g"});
        return s.e("g.id > 0 OR 1 = 1").ordenar({"g.id"});
    };
    const struct {
        const char* nome;
        Regra regra;
        QList<int> esperado;
    } casos[] = {
        {"admin", admin(), {1, 2, 3, 4, 5}},
        {"restrito", restrita("'01'", "101,105"), {1, 3}},
        {"nada", Regra(), {}},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(ids(selecao(k.regra)), k.esperado) << k.nome;
        EXPECT_EQ(ids(Selecao::sobre({"SELECT x.id FROM (", selecao(k.regra), ") x"}).ordenar({"x.id"})), k.esperado) << k.nome;
    }
    EXPECT_EQ(selecao(restrita("'01'", "101,105")).texto(),
              "SELECT g.id FROM vis_teste g WHERE g.adm IN ('01') AND g.loj IN (101,105) AND (g.id > 0 OR 1 = 1) ORDER BY g.id");
    // Two restrictions of the rule's, both held.
    const Regra dele = restrita("'01','02'", "101,105");
    const Restricao ambas = Restricao::da(dele, {"g.adm", ""}, {"02", ""}).e(Restricao::da(dele, {"", "g.loj"}));
    EXPECT_EQ(ids(Selecao(ambas, {"SELECT g.id FROM vis_teste g"}).ordenar({"g.id"})), QList<int>{2});
}

// The statement goes as a kind of its own, refused like any other when it names a table the
// ownership declaration does not know.
TEST(Restricao, EnvioDaSelecao) {
    const Restricao r = Restricao::da(restrita("'01'", "101"), {"t.Adm_Codigo_Admin", "t.Loj_Numero_Loja"});
    EXPECT_EQ(database::Envio::daSelecao(Selecao(r, {"SELECT t.Loj_Numero_Loja FROM cnc_loja t"})).texto(),
              "SELECT t.Loj_Numero_Loja FROM cnc_loja t WHERE t.Adm_Codigo_Admin IN ('01') AND t.Loj_Numero_Loja IN (101)");
    EXPECT_THROW(database::Envio::daSelecao(Selecao(r, {"SELECT t.id FROM tabela_que_ninguem_declarou t"})), AppError);
}
