// Each login of the stand-in writes only what the client writes through it: the data login
// never touches users, profiles, grants or passwords (so a statement that ran on it by mistake
// cannot raise anyone's rights), the access-control login never touches the reconciliation
// data, and the one login of a single base does both. Every statement is written to change no
// row, so the rights alone decide; the canary keeps its rows from the logins too. The catalog
// itself is held against the list kept beside the grants (db/procedures/99_logins.rights).
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/odbc/Recordset.h"
#include "support/Checkout.h"
#include "support/TestDb.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class Logins : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    static void SetUpTestSuite() { db = std::make_unique<TestDb::Fresh>(); }
    static void TearDownTestSuite() { db.reset(); }

    // "ok", or the SQLSTATE the server answered with.
    static QString tentar(const QString& login, const QString& sql) {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(db->connectionString(login));
        c.beginTrans();
        QString r = QStringLiteral("ok");
        try {
            c.execute(sql);
        } catch (const odbc::DriverError& e) {
            r = e.errors.isEmpty() ? QStringLiteral("?") : e.errors.first().sqlState + QStringLiteral(" ") +
                                                                e.errors.first().description;
        }
        c.rollbackTrans();
        return r;
    }
};

// A statement per kind of write, and the reads each login's statements join.
TEST_F(Logins, CadaLoginSoEscreveOQueEDele) {
    const QString dados = "zel_dados", acesso = "zel_acesso", unica = "zel_unica";
    struct Caso {
        QString login;
        const char* sql;
        bool recusa;
    };
    const Caso casos[] = {
        // Users, profiles, grants and passwords: never through the data login.
        {dados, "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1 WHERE Usu_Nome_Usuario = 'OPERADOR' AND false", true},
        {dados, "INSERT INTO cnc_usuario_senhas SELECT * FROM cnc_usuario_senhas WHERE false", true},
        {dados, "DELETE FROM crm_perfil WHERE false", true},
        {dados, "INSERT INTO crm_opcao_menu_perfil SELECT * FROM crm_opcao_menu_perfil WHERE false", true},
        {dados, "UPDATE opcao_menu SET Ind_Habilitado = 'S' WHERE false", true},
        {dados, "INSERT INTO cnc_usuario_admin SELECT * FROM cnc_usuario_admin WHERE false", true},
        {dados, "INSERT INTO cnc_usuario_loja SELECT * FROM cnc_usuario_loja WHERE false", true},
        {dados, "SELECT * FROM CNC_ATU_USUARIO('S', NULL, NULL, NULL, 0, 'OPERADOR')", true},
        // ...which reads them, writes the reconciliation data and the registries.
        {dados, "SELECT count(*) FROM cnc_usuario u JOIN crm_perfil p ON p.Codigo = u.Perf_Codigo_Interno_Perfil "
                "JOIN crm_opcao_menu_perfil o ON o.Codigo_Perfil = p.Codigo JOIN cnc_usuario_admin a USING (Usu_Nome_Usuario)",
         false},
        {dados, "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE false", false},
        // The administrator links go only with their administrator (the link table's cascade).
        {dados, "DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR'", true},
        {dados, "UPDATE cnc_configuracao SET Valor_Config = Valor_Config WHERE false", false},
        // The reconciliation data: never through the access-control login.
        {acesso, "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE false", true},
        {acesso, "DELETE FROM cnc_concil_manual WHERE false", true},
        {acesso, "INSERT INTO cnc_recebimento SELECT * FROM cnc_recebimento WHERE false", true},
        {acesso, "UPDATE cnc_previsao_recebimento SET PRec_Conta_Corrente = '' WHERE false", true},
        {acesso, "DELETE FROM cnc_ajustes WHERE false", true},
        // ...which reads it and writes the access control.
        {acesso, "SELECT count(*) FROM cnc_concil_transacao", false},
        {acesso, "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1 WHERE false", false},
        {acesso, "INSERT INTO crm_opcao_menu_perfil SELECT * FROM crm_opcao_menu_perfil WHERE false", false},
        // One base: one login for both.
        {unica, "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1 WHERE false", false},
        {unica, "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE false", false},
        // The canary's rows stay for the test that reads them.
        {dados, "DELETE FROM zel_canario", true},
        {acesso, "TRUNCATE zel_canario", true},
        // A template row is run in place of its alias by whichever login calls it: one written
        // through the data login would update the users as the access-control login.
        {dados, "INSERT INTO crm_templates (alias, banco, versao, nome_fisico) VALUES ('CNC_CONS_USU', 'POSTGRES', '0.00', "
                "'UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 1')", true},
        {dados, "UPDATE crm_templates SET nome_fisico = nome_fisico WHERE false", true},
        {acesso, "DELETE FROM crm_templates WHERE false", true},
        // A trigger runs under the login whose statement fires it.
        {dados, "CREATE TRIGGER sobe BEFORE UPDATE ON cnc_usuario FOR EACH ROW EXECUTE FUNCTION zel_canario()", true},
        {acesso, "CREATE TRIGGER sobe BEFORE UPDATE ON cnc_concil_transacao FOR EACH ROW EXECUTE FUNCTION zel_canario()", true},
        {dados, "CREATE FUNCTION sobe() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$", true},
        {acesso, "CREATE TABLE sobe (x int)", true},
        {dados, "CREATE SCHEMA sobe", true},
        // The activity log takes a row only through its procedure, which stamps the server's
        // time: no login writes the table (and so its moment) or draws its numbers.
        {dados, "INSERT INTO cnc_log_atividade (Codigo_Usuario, Auditoria_Ativ, Data_Hora_Ativ) VALUES ('Admin', 'x', '2020-01-01')", true},
        {acesso, "INSERT INTO cnc_log_atividade (Codigo_Usuario, Auditoria_Ativ) VALUES ('Admin', 'x')", true},
        {unica, "INSERT INTO cnc_log_atividade (Codigo_Usuario, Auditoria_Ativ, Data_Hora_Ativ) VALUES ('Admin', 'x', '2020-01-01')", true},
        {dados, "SELECT nextval('cnc_log_atividade_loga_sequencial_seq')", true},
        {dados, "SELECT SP_LOG_ATIV_INC('Admin', '600035', 'x', '', '', '')", false},
        {acesso, "SELECT SP_LOG_ATIV_INC('Admin', '600035', 'x', '', '', '')", false},
        {unica, "SELECT SP_LOG_ATIV_INC('Admin', '600035', 'x', '', '', '')", false},
        // The activity log keeps what it was given.
        {dados, "DELETE FROM cnc_log_atividade WHERE false", true},
        {acesso, "DELETE FROM cnc_log_atividade WHERE false", true},
        {unica, "UPDATE cnc_log_atividade SET Auditoria_Ativ = '' WHERE false", true},
        {acesso, "TRUNCATE cnc_log_atividade", true},
        {dados, "TRUNCATE cnc_loja", true},
        // Tables no window writes through a login are read-only to it.
        {dados, "UPDATE cnc_status_conciliacao SET SC_Descricao = SC_Descricao WHERE false", true},
        {acesso, "UPDATE cnc_loja SET Loj_Nome_Loja = Loj_Nome_Loja WHERE false", true},
        {acesso, "SELECT count(*) FROM cnc_loja", false},
        // The stand-in's day is the server administrator's to move.
        {dados, "SELECT zel_fixar_hoje('2031-01-01')", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.login + ": " + c.sql).toStdString());
        const QString r = tentar(c.login, c.sql);
        if (c.recusa) EXPECT_TRUE(r.startsWith("42501")) << r.toStdString();
        else EXPECT_EQ(r, "ok");
    }
}

// The canary leaves a row for whoever calls it, under that login.
TEST_F(Logins, OCanarioDeixaUmaLinha) {
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db->connectionString("zel_acesso"));
    c.execute("SELECT zel_canario('teste')");
    const odbc::Recordset rs = c.execute("SELECT Login, Marca FROM zel_canario");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Login"), "zel_acesso");
    EXPECT_EQ(rs.text("Marca"), "teste");
}

// The list beside the grants: per login, the rights on each table, view or sequence ("*" every
// table and view), and the functions allowed to run with their owner's rights.
struct Lista {
    QMap<QString, QMap<QString, QSet<QString>>> direitos;   // login -> object -> rights
    QMap<QString, QMap<QString, QSet<QString>>> retirados;  // login -> object -> rights "*" does not give it
    QMap<QString, QMap<QString, QString>> ajustes;           // login -> server setting -> value
    QSet<QString> definidores;
    // A table's or view's rights: its own and those of "*" not taken back; a column list's, its own.
    QSet<QString> de(const QString& login, const QString& objeto) const {
        if (objeto.contains('(')) return direitos.value(login).value(objeto);
        return direitos.value(login).value(objeto) +
               (direitos.value(login).value("*") - retirados.value(login).value(objeto));
    }
};

// "table(b,a)" as the catalog query writes it: "table(a,b)", lower case.
QString objetoNormal(const QString& objeto) {
    const qsizetype abre = objeto.indexOf('(');
    if (abre < 0) return objeto.toLower();
    QStringList colunas = objeto.mid(abre + 1).chopped(1).toLower().split(',', Qt::SkipEmptyParts);
    colunas.sort();
    return objeto.left(abre).toLower() + '(' + colunas.join(',') + ')';
}

Lista lerLista() {
    Lista l;
    QFile f(pastaDoCheckout() + "/db/procedures/99_logins.rights");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    for (const QString& linha : QString::fromUtf8(f.readAll()).split('\n')) {
        const QStringList p = linha.simplified().split(' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p.first().startsWith('#')) continue;
        if (p.first() == "security-definer") {
            l.definidores << p.value(1);
            continue;
        }
        if (p.first() == "setting") {
            for (const QString& a : p.mid(2)) l.ajustes[p.value(1)][a.section('=', 0, 0)] = a.section('=', 1);
            continue;
        }
        for (const QString& d : p.mid(2)) {
            if (d.startsWith('-')) l.retirados[p.first()][objetoNormal(p.value(1))] << d.mid(1);
            else l.direitos[p.first()][objetoNormal(p.value(1))] << d;
        }
    }
    return l;
}

// What the server grants, from its catalog: "login|object|right" for every table, view and
// sequence of every schema a client could reach, PUBLIC among the grantees.
QSet<QString> concedidos(const QString& database) {
    auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
    driver->open(TestDb::superConnection(database), 30);
    const odbc::Recordset rs = driver->execute(
        "SELECT coalesce(r.rolname, 'PUBLIC') || '|' || c.relname || '|' || a.privilege_type "
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace, aclexplode(c.relacl) a "
        "  LEFT JOIN pg_roles r ON r.oid = a.grantee "
        " WHERE c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f') AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
        "   AND n.nspname NOT LIKE 'pg\\_%' AND a.grantee <> c.relowner"
        " UNION ALL "
        "SELECT coalesce(r.rolname, 'PUBLIC') || '|' || c.relname || '(' || string_agg(lower(t.attname), ',' ORDER BY lower(t.attname)) "
        "       || ')|' || a.privilege_type "
        "  FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace, "
        "       aclexplode(t.attacl) a LEFT JOIN pg_roles r ON r.oid = a.grantee "
        " WHERE t.attacl IS NOT NULL AND NOT t.attisdropped AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
        "   AND n.nspname NOT LIKE 'pg\\_%' "
        " GROUP BY r.rolname, c.relname, a.privilege_type").recordset;
    driver->close();
    QSet<QString> r;
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, 0).toString();
    return r;
}

}  // namespace

// Every right a login holds is on the list, and every one on the list is held; nothing else
// (TRUNCATE, TRIGGER, REFERENCES, a write no window makes through that login) and nothing to
// PUBLIC. zel_unica holds nothing of its own.
TEST_F(Logins, OsDireitosSaoOsDaLista) {
    const Lista lista = lerLista();
    ASSERT_TRUE(lista.direitos.contains("zel_dados") && lista.direitos.contains("zel_acesso"));
    const QSet<QString> tem = concedidos(db->name());
    for (const QString& g : tem) {
        const QStringList p = g.split('|');
        const bool sequencia = p[1].endsWith("_seq");
        const QSet<QString> pode = sequencia ? lista.direitos.value(p[0]).value(p[1]) : lista.de(p[0], p[1]);
        EXPECT_TRUE(pode.contains(p[2])) << "not on the list: " << g.toStdString();
    }
    for (auto login = lista.direitos.cbegin(); login != lista.direitos.cend(); ++login)
        for (auto objeto = login->cbegin(); objeto != login->cend(); ++objeto) {
            if (objeto.key() == "*") continue;
            for (const QString& d : *objeto)
                EXPECT_TRUE(tem.contains(login.key() + '|' + objeto.key() + '|' + d))
                    << "listed but not granted: " << (login.key() + " " + objeto.key() + " " + d).toStdString();
        }
    // "*": every table and view of the demo is readable by both, but what the list takes back.
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db->connectionString("zel_acesso"));
    const odbc::Recordset semLeitura = c.execute(
        "SELECT c.relname, l.login FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace, "
        "       unnest(ARRAY['zel_dados', 'zel_acesso']) l(login) "
        " WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v') AND NOT has_table_privilege(l.login, c.oid, 'SELECT')");
    for (int i = 0; i < semLeitura.recordCount(); ++i) {
        const QString tabela = semLeitura.valueAt(i, 0).toString(), login = semLeitura.valueAt(i, 1).toString();
        EXPECT_TRUE(lista.retirados.value(login).value(tabela).contains("SELECT")) << "not readable: " << (tabela + " " + login).toStdString();
    }
}

// The data login reads no password, current or past, of the client's users or of the class
// set's: the stored encoding decodes by subtraction. It still reads the rest of a user, and the
// access-control login and the single base's read the passwords the login checks.
TEST_F(Logins, ODadosNaoLeSenha) {
    const QString dados = "zel_dados", acesso = "zel_acesso", unica = "zel_unica";
    const struct {
        QString login;
        const char* sql;
        bool recusa;
    } casos[] = {
        {dados, "SELECT Usu_Senha FROM cnc_usuario", true},
        {dados, "SELECT * FROM cnc_usuario", true},
        {dados, "SELECT count(*) FROM cnc_usuario_senhas", true},
        {dados, "SELECT Senha_Cripto, Senha_Numerica FROM crm_usuario", true},
        {dados, "SELECT * FROM KDW_Consultar_Usuario(NULL, NULL)", true},
        {dados, "SELECT Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil, Usu_Nome_Completo FROM cnc_usuario", false},
        {acesso, "SELECT Usu_Senha FROM cnc_usuario", false},
        {acesso, "SELECT count(*) FROM cnc_usuario_senhas", false},
        {unica, "SELECT Usu_Senha FROM cnc_usuario", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.login + ": " + c.sql).toStdString());
        const QString r = tentar(c.login, c.sql);
        if (c.recusa) EXPECT_TRUE(r.startsWith("42501")) << r.toStdString();
        else EXPECT_EQ(r, "ok");
    }
    // The user call the command-log inquiry makes on the data base: every user, no password.
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db->connectionString(dados));
    const odbc::Recordset rs = c.execute("SELECT count(*), count(Usu_Senha) FROM CNC_CONS_USU(NULL)");
    EXPECT_GT(rs.valueAt(0, 0).toInt(), 2);
    EXPECT_EQ(rs.valueAt(0, 1).toInt(), 0);
    odbc::Connection a{database::ChaveDosTestes::conexao()};
    a.open(db->connectionString(acesso));
    EXPECT_EQ(a.execute("SELECT count(*) FROM CNC_CONS_USU('Admin') WHERE Usu_Senha = zel_cripto_senha('admin123')").valueAt(0, 0).toInt(), 1);
}

// The logins that send passwords have no statement text of theirs logged, failed or not: the
// settings on the list are those each session of the login starts with.
TEST_F(Logins, SemTextoNoLogDoServidor) {
    const Lista lista = lerLista();
    ASSERT_TRUE(lista.ajustes.contains("zel_acesso") && lista.ajustes.contains("zel_unica"));
    for (auto login = lista.ajustes.cbegin(); login != lista.ajustes.cend(); ++login) {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(db->connectionString(login.key()));
        for (auto a = login->cbegin(); a != login->cend(); ++a)
            EXPECT_EQ(c.execute("SHOW " + a.key()).valueAt(0, 0).toString(), a.value()) << (login.key() + " " + a.key()).toStdString();
    }
}

// The stand-in asks every login for its password over TCP and never lets the superuser in that
// way, whatever he gives; with the right password no login of the client reaches a base of the
// server's own (nor makes anything there, large objects included) or the demo's template.
TEST_F(Logins, SenhaPedidaEBasesDoServidorFechadas) {
    const auto entrar = [](const QString& login, const QString& senha, const QString& base) -> QString {
        QString cs = TestDb::connectionString("zel_dados", base);
        cs.replace("User ID=zel_dados;Password=" + TestDb::password("zel_dados") + ";",
                   "User ID=" + login + ";Password=" + senha + ";");
        try {
            odbc::Connection c{database::ChaveDosTestes::conexao()};
            c.open(cs);
            c.execute("SELECT 1");
            return "ok";
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const QString nossa = db->name();
    const QString modelo = qEnvironmentVariable("CONCIL_PG_TEMPLATE");
    struct Caso { QString login, senha, base; const char* recusa; };
    QList<Caso> casos;
    for (const QString login : {"zel_dados", "zel_acesso", "zel_unica"}) {
        casos << Caso{login, TestDb::password(login), nossa, nullptr};
        casos << Caso{login, login, nossa, "password authentication failed"};
        casos << Caso{login, TestDb::password(login) + "x", nossa, "password authentication failed"};
        for (const QString& alheia : {QString("postgres"), QString("template1"), modelo})
            casos << Caso{login, TestDb::password(login), alheia, "CONNECT privilege"};
    }
    for (const QString senha : {"", "postgres", "zel_dados"})
        casos << Caso{"postgres", senha, nossa, "rejects connection"};
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.login + "@" + c.base + " [" + c.senha + "]").toStdString());
        const QString r = entrar(c.login, c.senha, c.base);
        if (!c.recusa) EXPECT_EQ(r, "ok");
        else EXPECT_TRUE(r.contains(c.recusa)) << r.toStdString();
    }
}

// No login may create anything anywhere (a function, a table, a schema, a temporary table, a
// large object), none owns a function,
// and only the functions on the list run with their owner's rights.
TEST_F(Logins, NenhumLoginCriaNemSeFazDono) {
    const Lista lista = lerLista();
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db->connectionString("zel_dados"));
    const odbc::Recordset criam = c.execute(
        "SELECT string_agg(l.login || ' ' || n.nspname, ', ') FROM pg_namespace n, "
        "       unnest(ARRAY['zel_dados', 'zel_acesso', 'zel_unica']) l(login) "
        " WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema' "
        "   AND has_schema_privilege(l.login, n.oid, 'CREATE')");
    EXPECT_EQ(criam.value(0).toString(), "");
    const odbc::Recordset base = c.execute(
        "SELECT string_agg(l.login || ' ' || d.direito, ', ') FROM unnest(ARRAY['zel_dados', 'zel_acesso', 'zel_unica']) l(login), "
        "       unnest(ARRAY['CREATE', 'TEMPORARY']) d(direito) "
        " WHERE has_database_privilege(l.login, current_database(), d.direito)");
    EXPECT_EQ(base.value(0).toString(), "");
    // Not even for the session: a temporary table or function, a large object.
    for (const QString login : {"zel_dados", "zel_acesso", "zel_unica"})
        for (const char* sql : {"CREATE TEMP TABLE sobe (x int)", "CREATE FUNCTION pg_temp.sobe() RETURNS int LANGUAGE sql AS 'SELECT 1'",
                                "SELECT lo_create(0)", "SELECT lo_creat(-1)", "SELECT lo_from_bytea(0, 'x')"}) {
            const QString r = tentar(login, sql);
            EXPECT_TRUE(r.startsWith("42501")) << login.toStdString() << ": " << sql << ": " << r.toStdString();
        }
    const odbc::Recordset donos = c.execute(
        "SELECT string_agg(p.proname, ', ') FROM pg_proc p JOIN pg_roles r ON r.oid = p.proowner "
        " WHERE r.rolname IN ('zel_dados', 'zel_acesso', 'zel_unica')");
    EXPECT_EQ(donos.value(0).toString(), "");
    const odbc::Recordset definidores = c.execute(
        "SELECT p.proname, r.rolsuper FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        "  JOIN pg_roles r ON r.oid = p.proowner "
        " WHERE p.prosecdef AND n.nspname NOT IN ('pg_catalog', 'information_schema')");
    for (int i = 0; i < definidores.recordCount(); ++i)
        EXPECT_TRUE(lista.definidores.contains(definidores.valueAt(i, 0).toString()))
            << "runs with its owner's rights: " << definidores.valueAt(i, 0).toString().toStdString();
    EXPECT_FALSE(lista.definidores.isEmpty());
}

// A function that runs with its owner's rights finds every name by its own path, never by the
// caller's: each fixes its search_path on itself, the session's temporary schema named last
// (left out, PostgreSQL would search it first), so nothing a caller's session holds stands in
// for a table or function it names.
TEST_F(Logins, OsDefinidoresFixamOCaminho) {
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(db->connectionString("zel_dados"));
    const odbc::Recordset definidores = c.execute(
        "SELECT p.proname, coalesce((SELECT substr(o, 13) FROM unnest(p.proconfig) o WHERE o LIKE 'search\\_path=%'), '') AS caminho "
        "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        " WHERE p.prosecdef AND n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1");
    ASSERT_GT(definidores.recordCount(), 0);
    for (int i = 0; i < definidores.recordCount(); ++i) {
        const QString nome = definidores.valueAt(i, 0).toString();
        const QStringList caminho = definidores.valueAt(i, 1).toString().split(',', Qt::SkipEmptyParts);
        SCOPED_TRACE(nome.toStdString() + ": " + definidores.valueAt(i, 1).toString().toStdString());
        ASSERT_GE(caminho.size(), 2);
        EXPECT_EQ(caminho.last().trimmed(), "pg_temp");
    }
}
