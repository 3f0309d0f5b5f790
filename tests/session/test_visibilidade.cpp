// The user's visibility as one routine writes it for a statement and for a report formula:
// closed by default, a choice narrowed to what he sees, "nothing" as a condition that keeps no
// row, and the lists the base gives checked before they reach a statement.
#include "support/ListasDeTeste.h"
#include "platform/core/AppError.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Connection.h"
#include "session/Envio.h"
#include "platform/report/Engine.h"
#include "session/Restricao.h"
#include "session/Visibilidade.h"
#include "support/RegraDeTeste.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using visibilidade::Colunas;
using visibilidade::Escolha;
using visibilidade::Regra;

namespace {

using regra_de_teste::admin;
using regra_de_teste::restricao;
using regra_de_teste::restricaoDeUmaDas;
using regra_de_teste::restrita;

const Colunas kSql{"g.adm", "g.loj"};
const Colunas kFormula{"{VW_T.Adm_Codigo_Admin}", "{VW_T.Loj_Numero_Loja}"};

// A rule and a choice with the condition and the formula it gives.
struct Caso {
    const char* nome;
    Regra regra;
    Escolha escolha;
    QString clausula, formula;
};

template <std::size_t N>
void conferir(const Caso (&casos)[N]) {
    for (const Caso& c : casos) {
        EXPECT_EQ(restricao(c.regra, kSql, c.escolha), c.clausula) << c.nome;
        EXPECT_EQ(c.regra.formula(kFormula, c.escolha), c.formula) << c.nome;
    }
}

}  // namespace

// Each rule and choice with the condition and the formula it gives.
TEST(Visibilidade, ClausulaEFormula) {
    const Caso casos[] = {
        {"admin", admin(), {}, "", ""},
        {"admin com escolha", admin(), {"01", "105"}, "g.adm = '01' AND g.loj = 105",
         "{VW_T.Adm_Codigo_Admin} = '01' and {VW_T.Loj_Numero_Loja} = 105"},
        {"admin com hierarquia", admin(), {"", "105", true}, "g.loj IN (105,1051,999)",
         "{VW_T.Loj_Numero_Loja} IN [105, 1051, 999]"},
        {"ninguém preencheu", Regra(), {}, "1 = 0", "{VW_T.Adm_Codigo_Admin} IN []"},
        {"restrito", restrita("'01','02'", "101, 105,101"), {}, "g.adm IN ('01','02') AND g.loj IN (101,105)",
         "{VW_T.Adm_Codigo_Admin} IN ['01', '02'] and {VW_T.Loj_Numero_Loja} IN [101, 105]"},
        {"restrito escolhe o seu", restrita("'01','02'", "101,105"), {"02", "105"}, "g.adm = '02' AND g.loj = 105",
         "{VW_T.Adm_Codigo_Admin} = '02' and {VW_T.Loj_Numero_Loja} = 105"},
        {"restrito escolhe a hierarquia", restrita("'01'", "105,1051"), {"", "105", true},
         "g.adm IN ('01') AND g.loj IN (105,1051)", "{VW_T.Adm_Codigo_Admin} IN ['01'] and {VW_T.Loj_Numero_Loja} IN [105, 1051]"},
        {"administradora de outro", restrita("'01','02'", "101"), {"03", ""}, "1 = 0", "{VW_T.Adm_Codigo_Admin} IN []"},
        {"loja de outro", restrita("'01'", "101"), {"", "102"}, "1 = 0", "{VW_T.Loj_Numero_Loja} IN []"},
        {"loja que não é número", admin(), {"", "10 OR 1=1"}, "1 = 0", "{VW_T.Loj_Numero_Loja} IN []"},
        {"sem lojas", restrita("'01'", ""), {}, "1 = 0", "{VW_T.Loj_Numero_Loja} IN []"},
        {"sem administradoras", restrita("", "101"), {}, "1 = 0", "{VW_T.Adm_Codigo_Admin} IN []"},
        {"aspas vindas da base", restrita("'0''1'", "101"), {}, "g.adm IN ('0''1') AND g.loj IN (101)",
         "{VW_T.Adm_Codigo_Admin} IN ['0''1'] and {VW_T.Loj_Numero_Loja} IN [101]"},
        {"uma base", restrita("'01'", "101", "o'neil"), {},
         "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = g.adm AND "
         "UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('o''neil')) AND g.loj IN (101)",
         // A formula cannot join: it carries the list.
         "{VW_T.Adm_Codigo_Admin} IN ['01'] and {VW_T.Loj_Numero_Loja} IN [101]"},
        // A choice is checked against his list, on one base as on two.
        {"uma base com escolha", restrita("'01'", "101", "OPER"), {"01", ""}, "g.adm = '01' AND g.loj IN (101)",
         "{VW_T.Adm_Codigo_Admin} = '01' and {VW_T.Loj_Numero_Loja} IN [101]"},
        {"uma base, escolha de outro", restrita("'01'", "101", "OPER"), {"02", ""}, "1 = 0", "{VW_T.Adm_Codigo_Admin} IN []"},
    };
    conferir(casos);
    // A side the caller does not name is not restricted.
    EXPECT_EQ(restricao(restrita("'01'", "101"), {"", "loj"}), "loj IN (101)");
    EXPECT_EQ(restricao(restrita("'01'", ""), {"g.adm", ""}), "g.adm IN ('01')");
    // Conditions handed to a statement without the alias leave the table out, but inside the
    // join on his links, where a bare name would be the link table's own.
    const Colunas semTabela{"g.adm", "g.loj", true};
    EXPECT_EQ(restricao(restrita("'01'", "101"), semTabela), "adm IN ('01') AND loj IN (101)");
    EXPECT_EQ(restricao(restrita("'01'", "101", "OPER"), semTabela, {"01", "101"}), "adm = '01' AND loj = 101");
    EXPECT_EQ(restricao(restrita("'01'", "101", "OPER"), semTabela),
              "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = g.adm AND "
              "UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('OPER')) AND loj IN (101)");
}

// "Every one" and "none" are states of the typed lists, whatever reads them, and a rule writes
// the same from them as from the base's texts; a window's own stores narrow the rule.
TEST(Visibilidade, EstadosTipados) {
    using visibilidade::Administradoras;
    using visibilidade::Lojas;
    EXPECT_TRUE(Lojas::tudo().contem(7));
    EXPECT_FALSE(Lojas::nada().contem(7));
    EXPECT_TRUE(Lojas::nada().nenhum());
    EXPECT_TRUE(Lojas::estes({}).nenhum());
    EXPECT_EQ(Lojas::estes({5, 3, 5}).itens(), (QList<qint32>{5, 3}));
    EXPECT_EQ(Lojas::tudo().apenas({4, 2}), Lojas::estes({4, 2}));
    EXPECT_EQ(Lojas::estes({2, 3}).apenas({4, 3}), Lojas::estes({3}));
    EXPECT_EQ(visibilidade::lojasDoTexto(" "), Lojas::nada());
    EXPECT_EQ(visibilidade::administradorasDoTexto(""), Administradoras::nada());
    // The old spelling of "none" is no list.
    EXPECT_THROW(visibilidade::lojasDoTexto("NULL"), AppError);
    EXPECT_THROW(visibilidade::administradorasDoTexto("NULL"), AppError);

    const auto de = [](Administradoras a, Lojas l, const QString& juncao = {}) {
        return visibilidade::ListasDeTeste::deListas([a] { return a; }, [l] { return l; }, regra_de_teste::hierarquia, juncao);
    };
    const Caso casos[] = {
        {"todas, de listas", de(Administradoras::tudo(), Lojas::tudo()), {}, "", ""},
        {"todas, escolha", de(Administradoras::tudo(), Lojas::tudo()), {"09", "7"}, "g.adm = '09' AND g.loj = 7",
         "{VW_T.Adm_Codigo_Admin} = '09' and {VW_T.Loj_Numero_Loja} = 7"},
        {"todas as administradoras, nenhuma loja", de(Administradoras::tudo(), Lojas::nada()), {}, "1 = 0",
         "{VW_T.Loj_Numero_Loja} IN []"},
        {"nenhuma administradora", de(Administradoras::nada(), Lojas::tudo()), {}, "1 = 0", "{VW_T.Adm_Codigo_Admin} IN []"},
        {"estas", de(Administradoras::estes({"0'1"}), Lojas::estes({101})), {}, "g.adm IN ('0''1') AND g.loj IN (101)",
         "{VW_T.Adm_Codigo_Admin} IN ['0''1'] and {VW_T.Loj_Numero_Loja} IN [101]"},
        {"admin só nestas lojas", admin().soLojas(Lojas::estes({105, 7})), {}, "g.loj IN (105,7)",
         "{VW_T.Loj_Numero_Loja} IN [105, 7]"},
        {"restrito só nestas lojas", restrita("'01'", "101,105").soLojas(Lojas::estes({105, 7})), {"01", ""},
         "g.adm = '01' AND g.loj IN (105)", "{VW_T.Adm_Codigo_Admin} = '01' and {VW_T.Loj_Numero_Loja} IN [105]"},
        {"só em lojas que não vê", restrita("'01'", "101").soLojas(Lojas::estes({7})), {}, "1 = 0",
         "{VW_T.Loj_Numero_Loja} IN []"},
    };
    conferir(casos);
    EXPECT_TRUE(visibilidade::ListasDeTeste::todas().todos());
    EXPECT_FALSE(admin().soLojas(Lojas::estes({1})).todos());
    EXPECT_FALSE(Regra().todos());
    EXPECT_EQ(Regra().administradoras(), Administradoras::nada());
    EXPECT_EQ(Regra().lojas(), Lojas::nada());
    EXPECT_EQ(visibilidade::ListasDeTeste::todas().lojas(), Lojas::tudo());

    // Several choices: any of them, those he does not see left out; none he sees keeps no row.
    const Regra r = restrita("'01','02'", "101,105");
    using visibilidade::Restricao;
    EXPECT_EQ(restricaoDeUmaDas(r, kSql, QList<Escolha>{{"02", ""}, {"03", ""}}), "g.adm = '02' AND g.loj IN (101,105)");
    EXPECT_EQ(restricaoDeUmaDas(r, kSql, QList<Escolha>{{"01", ""}, {"02", "105"}}),
              "(g.adm = '01' AND g.loj IN (101,105) OR g.adm = '02' AND g.loj = 105)");
    const QList<Escolha> naoVe = {{"03", ""}, {"", "7"}};
    EXPECT_EQ(restricaoDeUmaDas(r, kSql, naoVe), "1 = 0");
    EXPECT_TRUE(Restricao::deUmaDas(r, kSql, naoVe).nada());
    EXPECT_TRUE(Restricao::deUmaDas(r, kSql, {}).nada());
    EXPECT_FALSE(Restricao::da(visibilidade::ListasDeTeste::todas(), kSql).nada());
    EXPECT_TRUE(Restricao::da(visibilidade::ListasDeTeste::todas(), kSql).livre());
}

// The administrator column names its table, whoever the user and whatever the bases: inside
// the join on the links a bare name is the link table's own and would keep every row.
TEST(Visibilidade, ColunaSemTabelaRecusada) {
    for (const Regra& r : {restrita("'01'", "101", "OPER"), restrita("'01'", "101"), admin(), Regra()}) {
        EXPECT_THROW(restricao(r, {"ADM_CODIGO_ADMIN", "g.loj"}), AppError);
        EXPECT_THROW(restricao(r, {"Adm_Codigo_Admin", ""}, {"01", ""}), AppError);
        EXPECT_THROW(r.formula({"{Adm_Codigo_Admin}", "{VW_T.Loj_Numero_Loja}"}), AppError);
        EXPECT_THROW(restricaoDeUmaDas(r, {"adm", ""}, {Escolha{}}), AppError);
    }
    // The store column may be bare: it only ever takes a list.
    EXPECT_EQ(restricao(restrita("'01'", "101", "OPER"), {"", "LOJ_NUMERO_LOJA"}), "LOJ_NUMERO_LOJA IN (101)");
}

// No column at all is the rule forgotten: refused for every user and every writing, never a
// condition that keeps every row.
TEST(Visibilidade, SemColunasRecusada) {
    for (const Regra& r : {restrita("'01'", "101", "OPER"), restrita("'01'", "101"), admin(), Regra(),
                           Regra::daEmpresa("auditoria")}) {
        EXPECT_THROW(restricao(r, Colunas{}), AppError);
        EXPECT_THROW(restricao(r, Colunas{}, {"01", "101"}), AppError);
        EXPECT_THROW(r.formula(Colunas{}), AppError);
        EXPECT_THROW(restricaoDeUmaDas(r, Colunas{}, {Escolha{}, Escolha{"01", ""}}), AppError);
    }
}

// The whole company's rule names its reason and sees every row; without a reason it is refused.
TEST(Visibilidade, RegraDaEmpresaComMotivo) {
    const Regra r = Regra::daEmpresa("auditoria de todos os usuários");
    EXPECT_EQ(r.motivoDaEmpresa(), "auditoria de todos os usuários");
    EXPECT_TRUE(r.todos());
    EXPECT_EQ(restricao(r, kSql), "");
    EXPECT_EQ(r.formula(kFormula), "");
    EXPECT_TRUE(r.juncao().isEmpty());
    EXPECT_TRUE(visibilidade::ListasDeTeste::todas().motivoDaEmpresa().isEmpty());
    EXPECT_TRUE(restrita("'01'", "101").motivoDaEmpresa().isEmpty());
    for (const char* vazio : {"", "  "}) EXPECT_THROW(Regra::daEmpresa(vazio), AppError) << vazio;
}

// A list that is not what the base must give stops before it reaches a statement.
TEST(Visibilidade, ListaMalFormadaRecusada) {
    for (const auto& [admins, lojas] : {std::pair<QString, QString>{"01) OR (1=1", "101"}, {"'01'", "101) OR (1=1"},
                                        {"'01", "101"}, {"'01' '02'", "101"}}) {
        EXPECT_THROW(restricao(restrita(admins, lojas), kSql), AppError) << admins.toStdString() << lojas.toStdString();
        EXPECT_THROW(restrita(admins, lojas).formula(kFormula), AppError) << admins.toStdString() << lojas.toStdString();
    }
    EXPECT_TRUE(restrita("'01'", "101").ve("01", 101));
    EXPECT_FALSE(restrita("'01'", "101").ve("01", 102));
    EXPECT_FALSE(Regra().ve("01", 101));
    EXPECT_TRUE(visibilidade::ListasDeTeste::todas().ve("99", 1));
}

// The conditions run on the stand-in server keep exactly the rows the rule sees, the join
// through CNC_Usuario_Admin as the lists.
TEST(Visibilidade, ClausulasNoServidor) {
    TestDb::Fresh db;
    db.exec(R"(CREATE TABLE vis_teste (id int, adm varchar(2), loj int);
               INSERT INTO vis_teste VALUES (1, '01', 101), (2, '02', 101), (3, '01', 105), (4, '03', 105), (5, '01', 200);
               GRANT SELECT ON vis_teste TO zel_dados;
               INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('OPERADOR', '03');)");
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db.connectionString());
    auto ids = [&](const Regra& regra, const Escolha& escolha) {
        visibilidade::Selecao s(visibilidade::Restricao::da(regra, kSql, escolha), {"SELECT id FROM vis_teste g"});
        odbc::Recordset rs = c.execute(s.ordenar({"id"}).texto());
        QList<int> r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value("id").toInt();
        return r;
    };
    // OPERADOR's links on the demo are 01, 02 and 03 (added here).
    struct Caso {
        const char* nome;
        Regra regra;
        Escolha escolha;
        QList<int> esperado;
    };
    const Caso casos[] = {
        {"admin", visibilidade::ListasDeTeste::todas(), {}, {1, 2, 3, 4, 5}},
        {"restrito", restrita("'01'", "101,105"), {}, {1, 3}},
        {"uma base", restrita("'01'", "105", "operador"), {}, {3, 4}},
        {"uma base, escolha", restrita("'01','03'", "101,105", "OPERADOR"), {"03", ""}, {4}},
        {"nada", Regra(), {}, {}},
        {"sem lojas", restrita("'01'", ""), {}, {}},
    };
    for (const Caso& k : casos) EXPECT_EQ(ids(k.regra, k.escolha), k.esperado) << k.nome;
}

// An administrator's key with no store reads only rows that carry no store: a text naming a
// table, view or call whose rows carry one (a column, a key of a row that does, a program's
// store arguments) is refused, whatever the rule; with the store it goes.
TEST(Visibilidade, ChaveSemLojaSoSobreLinhasSemLoja) {
    using database::Envio;
    const struct {
        const char* texto;
        bool semLoja;
    } casos[] = {
        {"SELECT Or_Codigo FROM CNC_Origem_Arquivo WHERE Adm_Codigo_Admin = '01'", true},
        {"SELECT * FROM cnc_concil_transacao WHERE Adm_Codigo_Admin = '01'", false},
        {"SELECT * FROM CNC_CONCIL_PARCELAS WHERE Adm_Codigo_Admin = '01'", false},
        {"SELECT * FROM cnc_aluguel_pos WHERE Adm_Codigo_Admin = '01'", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        for (const Regra& r : {admin(), restrita("'01'", "101,105")}) {
            // No store, and a key's blank store.
            if (c.semLoja) {
                EXPECT_EQ(Envio::daChave(r, "01", std::nullopt, c.texto).texto(), c.texto);
                EXPECT_EQ(Envio::daChave(r, "01", QString(" "), c.texto).texto(), c.texto);
            } else {
                EXPECT_THROW(Envio::daChave(r, "01", std::nullopt, c.texto), AppError);
                EXPECT_THROW(Envio::daChave(r, "01", QString(" "), c.texto), AppError);
            }
            EXPECT_EQ(Envio::daChave(r, "01", 101, c.texto).texto(), c.texto);
        }
    }
}

// What a window sends says how it keeps to the user's rows: a key he does not see, a write
// outside the reach's routine and a company-wide read without its reason are refused before
// anything is sent.
TEST(Visibilidade, EnvioSoComARegra) {
    using database::Envio;
    const Regra dele = restrita("'01'", "101,105");
    EXPECT_EQ(Envio::daChave(dele, " 01", 101, "SELECT 1").texto(), "SELECT 1");
    EXPECT_EQ(Envio::daChave(dele, "01", std::nullopt, "SELECT 1").texto(), "SELECT 1");
    EXPECT_THROW(Envio::daChave(dele, "02", 101, "SELECT 1"), AppError);
    EXPECT_THROW(Envio::daChave(dele, "01", 7, "SELECT 1"), AppError);
    // The store as a key holds it: blank for none, a number, anything else unseen.
    EXPECT_EQ(Envio::daChave(dele, "01", QString(" "), "SELECT 1").texto(), "SELECT 1");
    EXPECT_EQ(Envio::daChave(dele, "01", QString(" 105 "), "SELECT 1").texto(), "SELECT 1");
    EXPECT_THROW(Envio::daChave(dele, "01", QString("7"), "SELECT 1"), AppError);
    EXPECT_THROW(Envio::daChave(dele, "01", QString("1O5"), "SELECT 1"), AppError);
    EXPECT_EQ(Envio::daLoja(dele, 105, "SELECT 1").texto(), "SELECT 1");
    EXPECT_THROW(Envio::daLoja(dele, 7, "SELECT 1"), AppError);
    EXPECT_EQ(Envio::daChave(admin(), "99", 7, "SELECT 1").texto(), "SELECT 1");
    EXPECT_THROW(Envio::daEmpresa("", "SELECT 1"), AppError);
    // The whole company's reads write no owned row, by a statement or by a call that writes one;
    // a write of the company's own rows goes.
    EXPECT_EQ(Envio::daEmpresa("the links", "CNC_CONS_USU_ADMIN 'X'").texto(), "CNC_CONS_USU_ADMIN 'X'");
    EXPECT_EQ(Envio::daEmpresa("the users", "SP_CNC_USUARIO_SENHAS_INC 'X', 'Y'").texto(), "SP_CNC_USUARIO_SENHAS_INC 'X', 'Y'");
    for (const char* escrita : {"SP_CNC_USUARIO_ADMIN_INC 'X', '01'", "CNC_EX_USU 'X'",
                                "DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'X'",
                                "UPDATE cnc_loja SET Loj_Nome_Loja = 'x' WHERE Loj_Numero_Loja = 1"})
        EXPECT_THROW(Envio::daEmpresa("a link", escrita), AppError) << escrita;

    const auto texto = [](const QString& onde) { return "SELECT a FROM cnc_loja t" + (onde.isEmpty() ? QString() : " WHERE " + onde); };
    EXPECT_EQ(Envio::daRegra(dele, kSql, texto).texto(), "SELECT a FROM cnc_loja t WHERE g.adm IN ('01') AND g.loj IN (101,105)");
    EXPECT_EQ(Envio::daRegra(admin(), kSql, texto).texto(), "SELECT a FROM cnc_loja t");
    EXPECT_EQ(Envio::daRegra(Regra(), kSql, texto).texto(), "SELECT a FROM cnc_loja t WHERE 1 = 0");
    // A writer that drops the condition (or writes another of its own) sends nothing.
    const auto semCondicao = [](const QString&) { return QString("SELECT a FROM cnc_loja t"); };
    const auto outraCondicao = [](const QString&) { return QString("SELECT a FROM cnc_loja t WHERE 1 = 1"); };
    EXPECT_THROW(Envio::daRegra(dele, kSql, semCondicao), AppError);
    EXPECT_THROW(Envio::daRegra(Regra(), kSql, outraCondicao), AppError);
    EXPECT_THROW(Envio::doDono(dele, "cnc_loja", "t", semCondicao), AppError);
    EXPECT_EQ(Envio::daRegra(admin(), kSql, semCondicao).texto(), "SELECT a FROM cnc_loja t");
    const auto doUsuario = [](const QString& u) { return "SELECT 3 WHERE '" + u + "' <> ''"; };
    EXPECT_EQ(Envio::porUsuario(admin(), "SELECT 2", doUsuario).texto(), "SELECT 2");
    EXPECT_THROW(Envio::porUsuario(dele, "SELECT 2", doUsuario), AppError);
    EXPECT_FALSE(Envio::visiveis(admin(), "SELECT 1").filtro());
    EXPECT_TRUE(Envio::visiveis(dele, "SELECT 1").filtro());
    // Calls in one transaction go as calls: a statement or a filtered text is refused before anything is sent.
    EXPECT_THROW(database::emTransacao(database::Base::Dados, {Envio::semLoja("SELECT 1")}), AppError);
    EXPECT_THROW(database::emTransacao(database::Base::Dados, {Envio::visiveis(dele, "SELECT 1")}), AppError);
}

// A report's statement is a send whose text alone keeps it to the rule (the engine keeps nothing
// once read): one written around the rule's condition, a selection's, one of nobody's rows or the
// company's for its purpose goes as it is; one whose rows are kept only once read (a key, a
// store, a filter by owner) or a write is refused before the engine holds it.
TEST(Visibilidade, ConsultaDeRelatorioSoConferidaNoTexto) {
    using database::ConsultaDeRelatorio;
    using database::Envio;
    const Regra dele = restrita("'01'", "101,105");
    const auto texto = [](const QString& onde) { return "SELECT a FROM cnc_loja t" + (onde.isEmpty() ? QString() : " WHERE " + onde); };
    const Envio vao[] = {Envio::daRegra(dele, kSql, texto), Envio::daRegra(dele, kSql, texto, QList<visibilidade::Escolha>{{"01", ""}, {"02", ""}}),
                         Envio::semLoja("SELECT 1"), Envio::daEmpresa("a test's count", "SELECT count(*) FROM cnc_loja")};
    for (const Envio& e : vao) {
        SCOPED_TRACE(e.texto().toStdString());
        report::RecordingEngine gravado;
        gravado.setSqlQuery(ConsultaDeRelatorio(e));
        ASSERT_EQ(gravado.log->size(), 1);
        EXPECT_EQ(gravado.log->first().text, e.texto());
    }
    const Envio recusados[] = {Envio::visiveis(dele, "SELECT 1"), Envio::daChave(dele, "01", 101, "SELECT 1"),
                               Envio::daLoja(dele, 105, "SELECT 1"), Envio::doDono(dele, "cnc_loja", "SELECT 1"),
                               Envio::semLoja("SELECT 1").preparada()};
    for (const Envio& e : recusados) EXPECT_THROW(ConsultaDeRelatorio{e}, AppError);
    // A list of choices: each one's condition in the text, or nothing goes.
    EXPECT_THROW(Envio::daRegra(dele, kSql, [](const QString&) { return QString("SELECT a FROM cnc_loja t WHERE g.adm IN ('01')"); },
                                QList<visibilidade::Escolha>{{"01", ""}, {"02", ""}}),
                 AppError);
}
