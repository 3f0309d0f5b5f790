// The declaration of who owns a row, held against the stand-in's catalogue, and the send of rows
// of nobody's refused over an owned table or call.
#include "support/ListasDeTeste.h"
#include "session/Donos.h"
#include "support/ChaveDosTestes.h"
#include "session/Envio.h"
#include "platform/core/AppError.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "support/TestDb.h"
#include "session/LeituraDoParser.h"
#include "session/Recusa.h"
#include "platform/report/Engine.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One statement's rows on the stand-in, as the superuser reads the catalogue.
odbc::Recordset catalogo(const QString& sql) {
    auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
    driver->open(TestDb::superConnection(), 30);
    odbc::Recordset rs = driver->execute(sql).recordset;
    driver->close();
    return rs;
}

// Every table and view of the stand-in with its columns, lower case.
QMap<QString, QStringList> relacoes() {
    const odbc::Recordset rs = catalogo(
        "SELECT c.relname, string_agg(a.attname, ',' ORDER BY a.attnum) FROM pg_class c "
        "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'public' "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') GROUP BY c.relname");
    QMap<QString, QStringList> r;
    for (int i = 0; i < rs.recordCount(); ++i) r.insert(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toString().split(','));
    return r;
}

// The stand-in's own, which no text of the program names: the canary a value that escaped its
// quotes would call, the clock the tests pin, the trigger that stamps who set Admin's columns, and
// the mask the log's view reads a command line through.
const QStringList kDoStandIn = {"zel_canario", "zel_relogio", "zel_fixar_hoje", "zel_carimbo_do_admin",
                                "zel_sem_argumentos"};

bool comDono(const QString& t) {
    const donos::Declaracao* d = donos::de(t);
    return d && d->temDono();
}

}  // namespace

// Every table or view that holds an administrator, a store, an origin, a received file or an
// exported file's number is declared (as owned, or as the company's with its reason); every
// declared table and column is there; and every table and view of the base is declared.
TEST(Donos, DeclaracaoEOCatalogo) {
    const QMap<QString, QStringList> c = relacoes();
    ASSERT_FALSE(c.isEmpty());
    static const QRegularExpression dono(
        "^(adm_cod_admin|adm_codigo_admin|loj_numero_loja.*|numero_loja|or_codigo|aux_origem|aux_loja|arqr_id_arquivo_recebido|"
        "aexp_sequencial)$");
    for (auto it = c.cbegin(); it != c.cend(); ++it) {
        bool temDono = false;
        for (const QString& col : *it) temDono = temDono || dono.match(col).hasMatch();
        if (temDono) {
            EXPECT_NE(donos::de(it.key()), nullptr) << it.key().toStdString() << " holds an owner and is not declared";
        }
        if (!kDoStandIn.contains(it.key())) {
            EXPECT_NE(donos::de(it.key()), nullptr) << it.key().toStdString() << " is in the base and is not declared";
        }
    }
    for (const donos::Declaracao& d : donos::todas()) {
        ASSERT_TRUE(c.contains(d.tabela)) << d.tabela.toStdString() << " is declared and is not in the base";
        QStringList colunas = d.administradoras + d.lojas;
        if (!d.lista.isEmpty()) colunas << d.lista;
        if (!d.argumentos.isEmpty()) colunas << d.argumentos;
        for (const donos::Pela& p : d.pela) {
            colunas += p.nossas;
            ASSERT_TRUE(c.contains(p.tabela)) << p.tabela.toStdString();
            for (const QString& x : p.deles) EXPECT_TRUE(c.value(p.tabela).contains(x)) << p.tabela.toStdString() << "." << x.toStdString();
            EXPECT_TRUE(comDono(p.tabela)) << p.tabela.toStdString() << " owns rows and is not declared owned";
        }
        for (const QString& x : colunas) EXPECT_TRUE(c.value(d.tabela).contains(x)) << d.tabela.toStdString() << "." << x.toStdString();
        EXPECT_TRUE(d.temDono() || !d.daEmpresa.trimmed().isEmpty());
    }
}

// A table owned through a key: whatever names an owned row by its key is owned too, by the
// catalogue's foreign keys and by the key columns the declaration names (a row holding an
// origin's code, a forecast's or a schedule's number is theirs whether or not the base says so).
TEST(Donos, DonosPelasChaves) {
    const QMap<QString, QStringList> c = relacoes();
    const odbc::Recordset fk = catalogo(
        "SELECT DISTINCT f.relname, r.relname FROM pg_constraint k JOIN pg_class f ON f.oid = k.conrelid "
        "JOIN pg_class r ON r.oid = k.confrelid JOIN pg_namespace n ON n.oid = f.relnamespace AND n.nspname = 'public' "
        "WHERE k.contype = 'f'");
    ASSERT_GT(fk.recordCount(), 0);
    for (int i = 0; i < fk.recordCount(); ++i) {
        const QString tabela = fk.valueAt(i, 0).toString(), referida = fk.valueAt(i, 1).toString();
        if (comDono(referida) && tabela != referida) {
            EXPECT_TRUE(comDono(tabela)) << tabela.toStdString() << " names a row of " << referida.toStdString()
                                         << " by its key and is not declared owned";
        }
    }
    for (const donos::Declaracao& d : donos::todas())
        for (const donos::Pela& p : d.pela)
            for (auto it = c.cbegin(); it != c.cend(); ++it) {
                bool todas = it.key() != p.tabela;
                for (const QString& x : p.deles) todas = todas && it->contains(x);
                if (todas) {
                    EXPECT_TRUE(comDono(it.key())) << it.key().toStdString() << " holds the key of " << p.tabela.toStdString()
                                                   << " (" << p.deles.join(',').toStdString() << ") and is not declared owned";
                }
            }
}

// Every function of the base and every statement template's alias is declared, every declared
// one is there, and a function is
// declared over the owned tables and views its body reads or writes, those of the functions it
// calls included, exactly; one that reaches none says why it is the company's.
TEST(Donos, ChamadasPelosCorpos) {
    const odbc::Recordset rs = catalogo(
        "SELECT p.proname, string_agg(p.prosrc, ' ') FROM pg_proc p "
        "JOIN pg_namespace n ON n.oid = p.pronamespace AND n.nspname = 'public' GROUP BY p.proname");
    ASSERT_GT(rs.recordCount(), 0);
    static const QRegularExpression palavra("[A-Za-z_][A-Za-z0-9_]*");
    QMap<QString, QSet<QString>> palavras;
    for (int i = 0; i < rs.recordCount(); ++i) {
        QSet<QString>& w = palavras[rs.valueAt(i, 0).toString()];
        for (auto m = palavra.globalMatch(rs.valueAt(i, 1).toString()); m.hasNext();) w.insert(m.next().captured().toLower());
    }
    // The statement templates' aliases are calls the program sends too: their texts are their bodies.
    const odbc::Recordset modelos = catalogo("SELECT lower(alias), string_agg(nome_fisico, ' ') FROM crm_templates GROUP BY 1");
    ASSERT_GT(modelos.recordCount(), 0);
    for (int i = 0; i < modelos.recordCount(); ++i) {
        QSet<QString>& w = palavras[modelos.valueAt(i, 0).toString()];
        for (auto m = palavra.globalMatch(modelos.valueAt(i, 1).toString()); m.hasNext();) w.insert(m.next().captured().toLower());
    }
    // Each one's own names, then those of the functions it names, until nothing more is added.
    const auto comAsQueChama = [&palavras](QMap<QString, QSet<QString>>& de) {
        for (bool mais = true; mais;) {
            mais = false;
            for (auto it = palavras.cbegin(); it != palavras.cend(); ++it)
                for (const QString& w : *it) {
                    if (w == it.key() || !palavras.contains(w)) continue;
                    const qsizetype antes = de[it.key()].size();
                    de[it.key()].unite(de.value(w));
                    mais = mais || de[it.key()].size() != antes;
                }
        }
    };
    // What each reaches: the owned names in its body.
    QMap<QString, QSet<QString>> alcance;
    for (auto it = palavras.cbegin(); it != palavras.cend(); ++it)
        for (const QString& w : *it)
            if (comDono(w)) alcance[it.key()].insert(w);
    comAsQueChama(alcance);
    // What each writes of the owned tables: its body's INSERT, UPDATE and DELETE.
    QMap<QString, QSet<QString>> grava;
    // A body is PL/pgSQL, a template's text has its places ("#1#"): their directives
    // ("#variable_conflict"), arguments ($1) and places are no statement's, which the reader refuses.
    static const QRegularExpression soDoCorpo("^\\s*#[^\n]*$|\\$[0-9]+|#[0-9]+#", QRegularExpression::MultilineOption);
    for (const odbc::Recordset* corpos : {&rs, &modelos})
        for (int i = 0; i < corpos->recordCount(); ++i)
            for (const QString& t : donos::escritas(corpos->valueAt(i, 1).toString().replace(soDoCorpo, QStringLiteral("0")),
                                                    donos::Leitura::CorpoDeFuncao))
                if (comDono(t)) grava[corpos->valueAt(i, 0).toString()].insert(t);
    comAsQueChama(grava);
    for (auto it = palavras.cbegin(); it != palavras.cend(); ++it) {
        const donos::Chamada* d = donos::chamada(it.key());
        if (kDoStandIn.contains(it.key())) {
            EXPECT_EQ(d, nullptr) << it.key().toStdString() << ": the stand-in's own, which the program never calls";
            continue;
        }
        ASSERT_NE(d, nullptr) << it.key().toStdString() << " is in the base and is not declared";
        QStringList esperado = alcance.value(it.key()).values();
        esperado.sort();
        QStringList declarado = d->alcanca;
        declarado.sort();
        EXPECT_EQ(declarado, esperado) << it.key().toStdString();
        QStringList escreve = grava.value(it.key()).values(), declaradas = d->grava;
        escreve.sort();
        declaradas.sort();
        EXPECT_EQ(declaradas, escreve) << it.key().toStdString() << " writes";
        if (!d->temDono()) {
            EXPECT_FALSE(d->daEmpresa.trimmed().isEmpty()) << it.key().toStdString();
        }
        // One the company reads over owned rows writes none.
        if (!d->alcanca.isEmpty() && !d->temDono()) {
            for (const char* w : {"insert", "update", "delete"})
                EXPECT_FALSE(it->contains(w)) << it.key().toStdString() << " is the company's and writes";
        }
    }
    for (const donos::Chamada& d : donos::chamadas()) EXPECT_TRUE(palavras.contains(d.nome)) << d.nome.toStdString() << " is declared and is not in the base";
}

// Every call that writes owned rows says by which of its arguments those rows are named (an
// administrator, a store, a row's key, an export program's arguments), each an argument the
// function takes, and each row key a table and columns of the base; a call added without one fails.
TEST(Donos, CadaGravacaoPorSuasChaves) {
    const QMap<QString, QStringList> base = relacoes();
    const odbc::Recordset rs = catalogo("SELECT lower(p.proname), max(p.pronargs) FROM pg_proc p "
                                        "JOIN pg_namespace n ON n.oid = p.pronamespace AND n.nspname = 'public' GROUP BY 1");
    QMap<QString, int> argumentos;
    for (int i = 0; i < rs.recordCount(); ++i) argumentos.insert(rs.valueAt(i, 0).toString(), rs.valueAt(i, 1).toInt());
    for (const donos::Chamada& c : donos::chamadas()) {
        SCOPED_TRACE(c.nome.toStdString());
        if (c.grava.isEmpty()) continue;
        EXPECT_TRUE(c.temChave()) << "writes " << c.grava.join(", ").toStdString() << " and names no key";
        const int n = argumentos.value(c.nome, -1);
        ASSERT_GE(n, 0) << "not a function of the base";
        for (int a : {c.argAdministradora, c.argLoja, c.argArgumentos}) EXPECT_LT(a, n);
        for (const donos::Chamada::Linha& l : c.linhas) {
            EXPECT_TRUE(base.contains(l.tabela)) << l.tabela.toStdString();
            EXPECT_NE(donos::de(l.tabela), nullptr) << l.tabela.toStdString() << ": a locked read reads only a declared table";
            ASSERT_EQ(l.args.size(), l.colunas.size());
            for (qsizetype i = 0; i < l.args.size(); ++i) {
                EXPECT_TRUE(l.args[i] >= 0 && l.args[i] < n) << l.args[i];
                EXPECT_TRUE(base.value(l.tabela).contains(l.colunas[i])) << l.colunas[i].toStdString();
                EXPECT_EQ(donos::colunasDeChave(l.tabela).contains(l.colunas[i]), !l.nome);
            }
        }
    }
}

// The tables a statement writes: INSERT's, UPDATE's, DELETE's and MERGE's targets, in every
// dialect's form; a lock, an upsert's own row, a value or a comment writes none.
TEST(Donos, EscritasDoTexto) {
    struct Caso {
        const char* texto;
        QStringList escritas;
    } casos[] = {
        {"UPDATE cnc_ajustes SET x = 1 FROM cnc_loja WHERE a = b", {"cnc_ajustes"}},
        {"SELECT a FROM cnc_ajustes WHERE b = 1 FOR UPDATE", {}},
        {"INSERT INTO cnc_loja (a) VALUES (1) ON CONFLICT (a) DO UPDATE SET a = 2", {"cnc_loja"}},
        {"DELETE FROM public.Cnc_Fila_Processamento WHERE 1 = 1", {"cnc_fila_processamento"}},
        {"DELETE cnc_ajustes WHERE 1 = 1", {"cnc_ajustes"}},
        {"MERGE INTO cnc_loja l USING x ON l.a = x.a WHEN MATCHED THEN UPDATE SET b = 1", {"cnc_loja"}},
        {"WITH d AS (DELETE FROM cnc_ajustes RETURNING *) SELECT * FROM d", {"cnc_ajustes"}},
        {"SELECT 'UPDATE cnc_loja SET a = 1' FROM cnc_ajustes -- DELETE FROM cnc_loja\n", {}},
        {"SP_CNC_AJUSTES_ALT 1, 'DELETE FROM cnc_loja'", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(donos::escritas(c.texto), c.escritas) << c.texto;
}

// The names a text sends: the tables of every FROM's list, JOIN, INTO, UPDATE and DELETE, the
// functions it calls and a call's own name; never a column, an alias, a value, the language's
// own words and functions, or a name its own WITH gives.
TEST(Donos, ObjetosDoTexto) {
    struct Caso {
        const char* texto;
        QStringList objetos;
    } casos[] = {
        {"SELECT a.Adm_Codigo_Admin, count(*) FROM CNC_Ajustes a, cnc_loja l JOIN vw_concil_grid g ON g.x = a.y "
         "WHERE a.Loj_Numero_Loja IN (SELECT n FROM zel_lojas_do_usuario('RESTR')) ORDER BY 1",
         {"cnc_ajustes", "cnc_loja", "vw_concil_grid", "zel_lojas_do_usuario"}},
        {"SP_CNC_CONFIG_ALT '601', 'cnc_loja FROM x', NULL", {"sp_cnc_config_alt"}},
        {"INSERT INTO cnc_recebiveis_cdi (a, b) VALUES (1, coalesce(NULL, 2))", {"cnc_recebiveis_cdi"}},
        {"UPDATE \"cnc_ajustes\" SET x = 1 FROM [cnc_loja] WHERE x IS DISTINCT FROM y", {"cnc_ajustes", "cnc_loja"}},
        {"WITH RECURSIVE h(n) AS (SELECT 1 UNION SELECT n FROM cnc_loja l JOIN h ON h.n = l.x) SELECT n FROM h",
         {"cnc_loja"}},
        {"SELECT extract(day FROM d), substring(t from 2), CAST(x AS numeric(10, 2)), y::varchar(3) FROM dual "
         "FOR UPDATE",
         {}},
        {"SELECT 1 FROM x WHERE y = zel_canario('z') -- FROM cnc_ajustes\n", {"x", "zel_canario"}},
        {"DELETE FROM public.Cnc_Fila_Processamento WHERE a.b(+) = 1", {"cnc_fila_processamento"}},
        // An alias's list of columns is no call.
        {"SELECT v.a FROM (VALUES (1, 'x')) v(a, b) JOIN cnc_loja AS l(n) ON true", {"cnc_loja"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(donos::objetos(c.texto), c.objetos) << c.texto;
}

// A name the declaration does not know is refused whatever the kind: the canary the stand-in
// keeps, a table that is not there, a call not declared.
TEST(Donos, DesconhecidoRecusadoEmTodoEnvio) {
    const visibilidade::Regra todas = visibilidade::ListasDeTeste::todas();
    for (const char* t : {"SELECT zel_canario('x')", "SELECT * FROM cnc_concil_transacao_x", "SP_NAO_DECLARADA 1",
                          "SELECT 1 FROM cnc_feriado_bancario f JOIN zel_relogio r ON true",
                          // A dynamic-SQL runner: the text it runs is a value here, the runner unknown.
                          "SELECT query_to_xml('SELECT * FROM cnc_ajustes', true, false, '')"}) {
        EXPECT_THROW(database::Envio::semLoja(t), AppError) << t;
        EXPECT_THROW(database::Envio::daEmpresa("a test", t), AppError) << t;
        EXPECT_THROW(database::Envio::visiveis(todas, t), AppError) << t;
        EXPECT_THROW(database::Envio::porUsuario(todas, t, [](const QString&) { return QString(); }), AppError) << t;
        EXPECT_THROW(database::Envio::daChave(todas, "02", 105, t), AppError) << t;
    }
    EXPECT_NO_THROW(database::Envio::daEmpresa("a test", "SELECT * FROM cnc_feriado_bancario"));
}

// A read by key of a call whose declaration says where it takes the key holds that key there,
// as the kit writes it (quoted or not, blanks around it): another administrator or store, a
// missing argument, a NULL that reads every store, or a store key over a call that takes none is
// refused before anything is sent.
TEST(Donos, ChaveNosArgumentosDaChamada) {
    const visibilidade::Regra todas = visibilidade::ListasDeTeste::todas();
    const struct {
        const char* texto;
        bool vai;
    } chave[] = {
        {"CNC_CONS_PREC_GRID '02', 105, '7', '01/01/2024', '02/01/2024'", true},
        {"cnc_cons_prec_grid  ' 02 ' , '105', '7', NULL, NULL", true},
        {"CNC_CONS_DCONT_LIMITE_ANT 'CC', '02', 105, '01/01/2024'", true},
        {"CNC_CONS_PREC_GRID '01', 105, '7', '01/01/2024', '02/01/2024'", false},
        {"CNC_CONS_PREC_GRID '02', 101, '7', '01/01/2024', '02/01/2024'", false},
        {"CNC_CONS_PREC_GRID '02', NULL, '7', '01/01/2024', '02/01/2024'", false},
        {"CNC_CONS_PREC_GRID '02'", false},
        {"CNC_CONS_DCONT_LIMITE_ANT '02', 'CC', 105, '01/01/2024'", false},
        {"CNC_CONS_ADMIN '02', NULL", false},
    };
    for (const auto& c : chave) {
        SCOPED_TRACE(c.texto);
        if (c.vai) EXPECT_EQ(database::Envio::daChave(todas, "02", 105, c.texto).texto(), c.texto);
        else EXPECT_THROW(database::Envio::daChave(todas, "02", 105, c.texto), AppError);
    }
    // An administrator's key alone, and a store's.
    EXPECT_NO_THROW(database::Envio::daChave(todas, "02", std::nullopt, "CNC_CONS_ADMIN '02', NULL"));
    EXPECT_THROW(database::Envio::daChave(todas, "02", std::nullopt, "CNC_CONS_ADMIN '01', NULL"), AppError);
    EXPECT_THROW(database::Envio::daChave(todas, "02", std::nullopt, "CNC_CONS_ADMIN NULL, NULL"), AppError);
    EXPECT_NO_THROW(database::Envio::daLoja(todas, 105, "CNC_CONS_LOJA 105, NULL, NULL, NULL"));
    EXPECT_THROW(database::Envio::daLoja(todas, 105, "CNC_CONS_LOJA 101, NULL, NULL, NULL"), AppError);
    EXPECT_THROW(database::Envio::daLoja(todas, 105, "CNC_CONS_LOJA NULL, NULL, NULL, NULL"), AppError);
}

// A text of rows of nobody's that names an owned table, view or call is refused, in any letter
// case and whatever surrounds it; one over rows of nobody's, naming a longer word, or holding the
// name only inside a quoted value, goes.
TEST(Donos, SemLojaRecusaOQueTemDono) {
    for (const char* t : {"DELETE FROM CNC_FILA_PROCESSAMENTO", "SELECT * FROM vw_concil_grid WHERE 1=1",
                          "sp_fila_troca_prioridade 1, 2, 3", "CNC_ARQUIVO_RECEBIDO NULL", "SELECT x FROM \"cnc_ajustes\"",
                          "SP_CNC_DESFAZ_FLAG_EXP 'CONTABIL', 1, 'u'"})
        EXPECT_THROW(database::Envio::semLoja(t), AppError) << t;
    for (const char* t : {"CNC_CONS_FERIADO NULL", "SELECT * FROM cnc_arquivos_saida", "SELECT cnc_loja_x FROM cnc_feriado_bancario",
                          "CNC_CONS_ARQS NULL, NULL, NULL", "CNC_CONS_JUST 'cnc_ajustes', 'it''s cnc_loja'"})
        EXPECT_NO_THROW(database::Envio::semLoja(t)) << t;
}

// The condition over a table owned through an origin asks the origin's administrator, and keeps
// the company's origins (no administrator); Admin's restricts nothing; a list column is refused.
TEST(Donos, ClausulaPelaOrigem) {
    const visibilidade::Regra dele = visibilidade::ListasDeTeste::deListas(
        [] { return visibilidade::Administradoras::estes({"02"}); }, [] { return visibilidade::Lojas::estes({105}); });
    EXPECT_EQ(donos::clausula(dele, "CNC_FILA_PROCESSAMENTO", "f"),
              "EXISTS (SELECT 1 FROM cnc_origem_arquivo dono1 WHERE dono1.or_codigo = f.or_codigo AND "
              "(dono1.adm_codigo_admin IS NULL OR dono1.adm_codigo_admin IN ('02')))");
    EXPECT_EQ(donos::clausula(visibilidade::ListasDeTeste::todas(), "CNC_FILA_PROCESSAMENTO", "f"), "");
    EXPECT_EQ(donos::clausula(visibilidade::Regra(), "cnc_ajustes", "a"), "1 = 0");
    EXPECT_THROW(donos::clausula(dele, "cnc_configuracao", "c"), AppError);
    EXPECT_THROW(donos::clausula(dele, "cnc_feriado_bancario", "c"), AppError);
}

// What the base reads otherwise than a plain tokenizer is refused, not skipped; what it reads as
// a table (TABLE x, USING x, INSERT and MERGE without INTO, UPDATE TOP) is read as one; an
// array's brackets are an expression (the weekday's name on PostgreSQL), not a bracketed name.
TEST(Donos, LeituraComoABase) {
    const char* recusados[] = {
        "WITH cnc_ajustes AS (SELECT 1 AS a) SELECT * FROM cnc_ajustes",
        "SELECT E'\\'' FROM cnc_loja",
        "SELECT $$ x $$ FROM cnc_loja",
        "SELECT q'[ x ]' FROM dual",
        "SELECT * FROM #tmp",
        "SELECT 1 EXEC('SELECT * FROM cnc_ajustes')",
        "SELECT pg_catalog.query_to_xml('SELECT * FROM cnc_ajustes', true, true, '')",
        "SELECT * FROM outro.cnc_ajustes",
    };
    for (const char* t : recusados) EXPECT_THROW(donos::objetos(t), AppError) << t;
    struct Caso {
        const char* texto;
        QStringList objetos;
        QStringList escritas;
    } casos[] = {
        {"SELECT 1 WHERE EXISTS (TABLE cnc_ajustes)", {"cnc_ajustes"}, {}},
        {"SELECT a FROM cnc_loja UNION ALL TABLE cnc_ajustes", {"cnc_loja", "cnc_ajustes"}, {}},
        {"DELETE FROM cnc_loja USING cnc_ajustes a WHERE a.x = 1", {"cnc_loja", "cnc_ajustes"}, {"cnc_loja"}},
        {"MERGE cnc_ajustes USING cnc_loja l ON 1 = 1 WHEN MATCHED THEN UPDATE SET a = 1", {"cnc_ajustes", "cnc_loja"},
         {"cnc_ajustes"}},
        {"INSERT cnc_ajustes (a) VALUES (1)", {"cnc_ajustes"}, {"cnc_ajustes"}},
        {"UPDATE TOP (10) cnc_ajustes SET a = 1", {"cnc_ajustes"}, {"cnc_ajustes"}},
        {"DELETE TOP (10) FROM cnc_ajustes", {"cnc_ajustes"}, {"cnc_ajustes"}},
        {"SELECT (ARRAY['Domingo', 'Segunda'])[EXTRACT(DOW FROM d) + 1] FROM cnc_feriado_bancario", {"cnc_feriado_bancario"}, {}},
        {"SELECT [a] FROM dbo.[cnc_loja]", {"cnc_loja"}, {}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(donos::objetos(c.texto), c.objetos) << c.texto;
        EXPECT_EQ(donos::escritas(c.texto), c.escritas) << c.texto;
    }
}

// The name reader reads what PostgreSQL's own parser reads: over each shape a hand reader gets
// wrong, the relations, functions and writes it finds are the parser's (tests/parser), or it
// refuses the text. Those whose names the parser cannot see (a text run by a function, a comment
// the dialects end apart) it must refuse.
TEST(Donos, LeituraComoOParser) {
    const char* iguais[] = {
        "SELECT 1 WHERE EXISTS (TABLE cnc_ajustes)",
        "SELECT a FROM cnc_loja UNION ALL TABLE cnc_ajustes",
        "(SELECT a FROM cnc_loja) UNION (TABLE ONLY cnc_ajustes)",
        "DELETE FROM cnc_loja USING cnc_ajustes a WHERE a.x = 1",
        "MERGE INTO cnc_ajustes a USING cnc_loja l ON a.x = l.x WHEN MATCHED THEN UPDATE SET y = 1 "
        "WHEN NOT MATCHED THEN INSERT (x) VALUES (1)",
        "MERGE INTO cnc_ajustes a USING (SELECT x FROM cnc_loja) l ON a.x = l.x WHEN MATCHED THEN DELETE",
        "SELECT (ARRAY['Domingo', 'Segunda'])[EXTRACT(DOW FROM d) + 1] FROM cnc_feriado_bancario",
        "SELECT * FROM cnc_ajustes WHERE a = ANY (ARRAY(SELECT b FROM cnc_loja))",
        "SELECT * FROM (cnc_loja l JOIN cnc_ajustes a ON true)",
        "SELECT * FROM ((cnc_loja l JOIN cnc_ajustes a ON true) JOIN cnc_recebimento r ON true)",
        "SELECT * FROM cnc_loja l, LATERAL (SELECT * FROM cnc_ajustes) a",
        "SELECT * FROM cnc_loja CROSS JOIN LATERAL cnc_cons_admin(1, 2) f",
        "SELECT * FROM cnc_cons_admin(1, 2) AS f(a int, b text)",
        "SELECT cnc_cons_admin(1, 2), count(*) FILTER (WHERE a > 1) OVER (PARTITION BY b) FROM cnc_ajustes",
        "SELECT 1 FROM cnc_loja FOR UPDATE OF cnc_loja",
        "SELECT 1 FROM cnc_loja l FOR NO KEY UPDATE OF l NOWAIT",
        "TRUNCATE cnc_ajustes",
        "TRUNCATE TABLE ONLY cnc_ajustes, public.cnc_ajustes_aux RESTART IDENTITY",
        "LOCK TABLE cnc_ajustes IN SHARE MODE",
        "WITH d AS (DELETE FROM cnc_ajustes RETURNING *) SELECT * FROM d",
        "WITH RECURSIVE h(n) AS (SELECT 1 UNION SELECT n FROM cnc_loja l JOIN h ON h.n = l.x) SELECT n FROM h",
        "INSERT INTO cnc_ajustes (a) SELECT a FROM cnc_ajustes_aux",
        "INSERT INTO cnc_loja AS l (a) VALUES (1) ON CONFLICT (a) DO UPDATE SET a = 2",
        "UPDATE ONLY cnc_ajustes SET x = 1 FROM cnc_loja WHERE a = b",
        "DELETE FROM ONLY public.cnc_ajustes WHERE a = $1 AND b = $2",
        "SELECT extract(day FROM d), substring(t from 2 for 1), trim(both ' ' from t), position('a' in t), "
        "overlay(t placing 'x' from 1) FROM cnc_feriado_bancario",
        "SELECT CAST(x AS numeric(10, 2)), y::varchar(3), 'it''s' FROM cnc_feriado_bancario",
        "SELECT v.a FROM (VALUES (1, 'x')) v(a, b) JOIN cnc_loja AS l(n) ON true",
        "SELECT x FROM cnc_loja WHERE x IS DISTINCT FROM (SELECT max(y) FROM cnc_ajustes)",
        "SELECT 1 FROM cnc_loja WHERE (a, b) IN (SELECT a, b FROM cnc_ajustes) ORDER BY a FETCH FIRST 1 ROWS ONLY",
        "SELECT * FROM cnc_ajustes a NATURAL JOIN cnc_loja JOIN cnc_recebimento USING (adm_codigo_admin)",
        "SELECT \"CNC_AJUSTES\".a FROM \"cnc_ajustes\" WINDOW w AS (PARTITION BY b)",
        "SELECT 1 FROM cnc_loja -- FROM cnc_ajustes\n",
        "SELECT 1 FROM cnc_loja -- FROM cnc_ajustes\r\n",
        "SELECT 1 FROM cnc_loja;",
        // The base's own RTRIM (of char) is a call the parser finds, though the language has one.
        "SELECT count(*) FROM cnc_loja WHERE RTRIM(loj_nome_loja) = ' '",
        // Another base's catalogue, which the data access layer's checks read, is left out.
        "SELECT VALUE FROM NLS_DATABASE_PARAMETERS WHERE PARAMETER LIKE '%NLS_CHARACTERSET%'",
        // No statement the reader reads: refused by its first word, which no declaration knows.
        "CREATE TRIGGER sobe BEFORE UPDATE ON cnc_concil_transacao FOR EACH ROW EXECUTE FUNCTION zel_canario()",
    };
    for (const char* t : iguais) {
        const parser::Confronto c = parser::confrontar(t);
        EXPECT_TRUE(c.erroDoParser.isEmpty()) << t << ": " << c.erroDoParser.toStdString();
        EXPECT_TRUE(c.falhas.isEmpty()) << t << ": " << c.falhas.join("; ").toStdString();
    }
    const char* recusados[] = {
        "WITH cnc_ajustes AS (SELECT 1 AS a) SELECT * FROM cnc_ajustes",
        "SELECT E'\\'' FROM cnc_loja",
        "SELECT $$ x $$ FROM cnc_loja",
        "SELECT $q$ ' $q$, a FROM cnc_loja",
        "SELECT pg_catalog.query_to_xml('SELECT * FROM cnc_ajustes', true, true, '')",
        "SELECT * FROM outro.cnc_ajustes",
        "SELECT 1 /* a /* b */ ' */ FROM cnc_ajustes --'",
        "SELECT * FROM U&\"cnc_ajustes\"",
        "SELECT U&'\\0041' FROM cnc_loja",
        // One statement per text: a ';' before another, and SQL Server's batch without one.
        "SELECT 1 FROM cnc_feriado_bancario; DROP TABLE cnc_loja",
        "SELECT 1 FROM cnc_feriado_bancario; ALTER TABLE cnc_loja ADD x int",
        "SELECT 1 FROM cnc_feriado_bancario; SET search_path TO outro",
        "SELECT 1 FROM cnc_feriado_bancario; COMMIT",
        "SELECT 1 FROM cnc_feriado_bancario EXEC sp_cnc_loja_exc 1",
        "SELECT 1 FROM cnc_feriado_bancario TRUNCATE TABLE cnc_concil_transacao",
        "SELECT 1 FROM cnc_feriado_bancario UPDATE cnc_concil_transacao SET loj_numero_loja = 999",
        "UPDATE cnc_feriado_bancario SET a = 1 SELECT * FROM cnc_concil_transacao",
        "SELECT 1 FROM cnc_feriado_bancario SET NOCOUNT ON",
        // A line's comment PostgreSQL ends at a carriage return.
        "SELECT 1 FROM cnc_feriado_bancario --x\r; UPDATE cnc_concil_transacao SET loj_numero_loja = 999",
        "SELECT 1 FROM cnc_feriado_bancario --x\rUNION SELECT 1 FROM cnc_concil_transacao",
        // An index that is no SQL Server name, a parameter's sign before a call.
        "SELECT a[coalesce((SELECT 1 FROM SP_CNC_LOJA_EXC(101,'x')),1)] FROM (SELECT ARRAY[1] a) s",
        "SELECT @zel_codigo_perfil('x')",
        "SELECT (ARRAY[1])[1:zel_codigo_perfil('x')]",
    };
    for (const char* t : recusados) {
        const parser::Confronto c = parser::confrontar(t);
        EXPECT_TRUE(c.leitorRecusou) << t;
        EXPECT_TRUE(c.falhas.isEmpty()) << t << ": " << c.falhas.join("; ").toStdString();
    }
    // A name of the text's own WITH never hides a function of the base's: read as the call it is,
    // which no declaration knows, and every send refuses it.
    const char* comoChamada[] = {
        "WITH table_to_xml AS (SELECT 1) SELECT table_to_xml('cnc_concil_transacao', true, false, '')",
        "WITH query_to_xml (a) AS (SELECT 1) SELECT query_to_xml('SELECT 1', true, false, '') FROM query_to_xml",
    };
    for (const char* t : comoChamada) {
        const parser::Confronto c = parser::confrontar(t);
        EXPECT_TRUE(c.falhas.isEmpty()) << t << ": " << c.falhas.join("; ").toStdString();
        EXPECT_FALSE(donos::desconhecidos(t).isEmpty()) << t;
    }
}

// The last reading before a text goes: a statement template is read as the text it became (a
// name nobody declared, an owned table beyond the call, a write the call does not make are each
// refused, the demo's own template goes); on PostgreSQL the text as sent is read by the base's
// parser as well, and a text the reader cannot read for sure is refused there, where another
// kind of base leaves it to the reader's own checks.
TEST(Donos, LeituraAoEnviar) {
    const QString pg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=x;User ID=u;Password=p;";
    const QString sql = "Provider=SQLOLEDB;Data Source=127.0.0.1;Initial Catalog=x;User ID=u;Password=p;";
    const QString chamada = "KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL 1, 2, 'x'";
    struct Caso {
        const char* nome;
        QString enviado, modelo, conexao;
        const char* recusa;   // a part of the refusal's detail; empty: it goes
    } casos[] = {
        {"o modelo da demonstração", "SELECT * FROM KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(1, 2, 'x')",
         "SELECT * FROM KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(1, 2, 'x')", pg, ""},
        {"função que ninguém declarou", "SELECT table_to_xml('cnc_concil_transacao', true, false, '')",
         "SELECT table_to_xml('cnc_concil_transacao', true, false, '')", pg, "não conhece: table_to_xml"},
        {"linhas com dono além da chamada", "SELECT * FROM cnc_concil_transacao", "SELECT * FROM cnc_concil_transacao",
         sql, "além da chamada: cnc_concil_transacao"},
        {"escrita que a chamada não faz", "DELETE FROM cnc_feriado_bancario", "DELETE FROM cnc_feriado_bancario", sql,
         "não grava: cnc_feriado_bancario"},
        {"duas instruções no PostgreSQL", "SELECT 1 FROM cnc_feriado_bancario; DROP TABLE cnc_feriado_bancario", "", pg,
         "não lê com certeza"},
        {"uma instrução que o leitor lê", "SELECT count(*) FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = NULL", "", pg, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const database::TextoAEnviar t{c.enviado, c.modelo.isEmpty() ? c.enviado : chamada, c.modelo, c.conexao};
        if (QString(c.recusa).isEmpty()) {
            EXPECT_NO_THROW(parser::conferirAoEnviar(t));
            continue;
        }
        try {
            parser::conferirAoEnviar(t);
            ADD_FAILURE() << "enviado";
        } catch (const recusa::Interna& e) {
            EXPECT_TRUE(e.detalhe.contains(c.recusa)) << e.detalhe.toStdString();
        }
    }
    // A report's statement, as the report engine hands it over before it reads: a name nobody
    // declared is refused on every kind, a text the parser reads otherwise on PostgreSQL; the
    // template's procedure call and a form's query with the selection round it go.
    const struct {
        const char* sql;
        const char* dialeto;
        bool vai;
    } relatorios[] = {
        {"SELECT * FROM (SELECT Fer_Data_Feriado FROM cnc_feriado_bancario) zel_sel WHERE Fer_Data_Feriado > ?", "PG", true},
        {"{CALL KDW_CONSULTAR_MENU(?, ?)}", "SQL", true},
        {"SELECT table_to_xml('cnc_concil_transacao', true, false, '')", "PG", false},
        {"SELECT table_to_xml('cnc_concil_transacao', true, false, '')", "SQL", false},
        {"SELECT 1 FROM cnc_feriado_bancario; DELETE FROM cnc_feriado_bancario", "PG", false},
    };
    for (const auto& r : relatorios) {
        SCOPED_TRACE(r.sql);
        if (r.vai) EXPECT_NO_THROW(report::lerConsulta(r.sql, r.dialeto));
        else EXPECT_THROW(report::lerConsulta(r.sql, r.dialeto), AppError);
    }
    // A prepared call is read as its query, each marker a value.
    EXPECT_EQ(parser::comoOParserLe("{CALL sp_x( ?, '?', ?)}"), "SELECT * FROM sp_x( NULL, '?', NULL)");
}

// Where each write of a statement goes, as the proof of a run compares it with what the run held:
// an UPDATE's or DELETE's WHERE to the end of its own statement (inside a WITH's parentheses,
// its own), none for every row; anything else that names other rows (an alias, FROM, USING,
// RETURNING, a second statement) not read; an INSERT's columns and rows of values as written,
// another form not read.
TEST(Donos, AlvosDasEscritas) {
    using T = donos::Alvo::Tipo;
    const struct Caso {
        const char* texto;
        T tipo;
        const char* tabela;
        bool lida;
        const char* onde;
        QStringList colunas;
        QList<QStringList> valores;
    } casos[] = {
        {"UPDATE cnc_loja SET a = 'x, WHERE' WHERE b = 1 AND c IN (1, 2)", T::Alteracao, "cnc_loja", true,
         "WHERE b = 1 AND c IN (1, 2)", {"a"}, {{"'x, WHERE'"}}},
        {"UPDATE TOP (1) dbo.cnc_loja SET a = (SELECT 1 FROM x WHERE y = 2)", T::Alteracao, "cnc_loja", true, "", {"a"},
         {{"(SELECT 1 FROM x WHERE y = 2)"}}},
        {"UPDATE cnc_loja SET l.Loj_Numero_Loja = 9, b = f(1, 2) WHERE c = 1", T::Alteracao, "cnc_loja", true, "WHERE c = 1",
         {"loj_numero_loja", "b"}, {{"9", "f(1, 2)"}}},
        {"UPDATE cnc_loja SET (a, b) = (1, 2) WHERE c = 1", T::Alteracao, "cnc_loja", false, "WHERE c = 1", {}, {}},
        {"UPDATE cnc_loja SET a = 1 FROM cnc_ajustes WHERE b = 1", T::Alteracao, "cnc_loja", false, "", {}, {}},
        {"DELETE FROM ONLY cnc_loja WHERE b = 1 -- x", T::Exclusao, "cnc_loja", true, "WHERE b = 1 -- x", {}, {}},
        {"DELETE FROM cnc_loja l WHERE l.b = 1", T::Exclusao, "cnc_loja", false, "", {}, {}},
        {"DELETE FROM cnc_loja RETURNING *", T::Exclusao, "cnc_loja", false, "", {}, {}},
        {"WITH d AS (DELETE FROM cnc_loja WHERE b = 1) SELECT 1", T::Exclusao, "cnc_loja", true, "WHERE b = 1", {}, {}},
        {"INSERT INTO cnc_loja (a, B) VALUES ('x, y', 1), (NULL, f(1, 2))", T::Inclusao, "cnc_loja", true, "",
         {"a", "b"}, {{"'x, y'", "1"}, {"NULL", "f(1, 2)"}}},
        {"INSERT INTO cnc_loja (a) VALUES (1) RETURNING a", T::Inclusao, "cnc_loja", false, "", {}, {}},
        {"INSERT INTO cnc_loja (a, b) VALUES (1)", T::Inclusao, "cnc_loja", false, "", {}, {}},
        {"INSERT INTO cnc_loja SELECT * FROM cnc_loja", T::Inclusao, "cnc_loja", false, "", {}, {}},
        {"MERGE INTO cnc_loja USING x ON 1 = 1 WHEN MATCHED THEN UPDATE SET a = 1", T::Mescla, "cnc_loja", false, "", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QList<donos::Alvo> a = donos::alvos(QString::fromUtf8(c.texto));
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(a.first().tipo, c.tipo);
        EXPECT_EQ(a.first().tabela, QString::fromUtf8(c.tabela));
        EXPECT_EQ(a.first().lida, c.lida);
        EXPECT_EQ(a.first().onde, QString::fromUtf8(c.onde));
        EXPECT_EQ(a.first().colunas, c.colunas);
        EXPECT_EQ(a.first().valores, c.valores);
    }
    // A second statement is not read: the text is refused whole.
    EXPECT_THROW(donos::alvos("UPDATE cnc_loja SET a = 1; DELETE FROM x"), AppError);
    // A locked read, in each dialect's words; a value that says it is none.
    for (const char* t : {"SELECT a FROM t WHERE b = 1 FOR UPDATE", "SELECT a FROM t WITH (UPDLOCK, ROWLOCK) WHERE b = 1",
                          "SELECT a FROM t FOR NO KEY UPDATE", "SELECT a FROM t FOR SHARE", "LOCK TABLE t"})
        EXPECT_TRUE(donos::leituraTravada(QString::fromUtf8(t))) << t;
    for (const char* t : {"SELECT 'FOR UPDATE' FROM t", "UPDATE t SET a = 1", "SELECT a FROM t WITH (NOLOCK)"})
        EXPECT_FALSE(donos::leituraTravada(QString::fromUtf8(t))) << t;
}
