// A write of the reach goes only where its run held rows: RESTRITO (administrator 02, stores 105
// and 200 with 201 to 204 below it) sends each text through database::Envio::noAlcance on the
// stand-in, after holding what the case holds. An UPDATE or DELETE goes only by a condition a
// locked read of the run held for that table; an INSERT only of rows held by value with their
// owners; a call only by a key the run held; a locked read only through the Conferencia. The
// owner's same writes go.
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "session/Alcance.h"
#include "session/Envio.h"
#include "session/Recusa.h"
#include "support/ChaveDosTestes.h"
#include "support/SessaoDeTeste.h"
#include "support/TestDb.h"
#include "support/UsuariosRestritos.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

namespace {

using alcance::Onde;

class AlcancePorLinhas : public SessaoDeTeste {
protected:
    std::unique_ptr<TestDb::Fresh> db;

    void SetUp() override {
        db = std::make_unique<TestDb::Fresh>();
        SessaoDeTeste::SetUp();
        QFile f(QDir(pasta.path()).filePath("dbconfig.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("Zel#" + db->connectionString("zel_dados") + "\nVOZAZIVAV#" + db->connectionString("zel_acesso") + "\n")
                    .toUtf8());
        f.close();
        modDralo::carregarConfiguracao();
        globals::gsSistema = "Zel";
        db->exec(usuarios_restritos::kSql);
        db->exec(usuarios_restritos::kMatrizNorte);
        globals::gsUsuario = "RESTRITO";
    }
    void TearDown() override {
        SessaoDeTeste::TearDown();
        db.reset();
    }
    QString valor(const QString& sql) {
        const odbc::Recordset rs =
            conexao->ExecutarQuerySQL(sql, db->connectionString("zel_dados"), database::ChaveDosTestes::chave());
        return rs.recordCount() ? rs.value(0).toString().trimmed() : QString("<nenhuma>");
    }
};

const QString kTabela = "cnc_dados_antecipacao";
// His rows at store 200, and the text of that condition as the run's base writes it.
Onde da200() { return Onde::igual("Adm_Codigo_Admin", "02").e(Onde::igual("Loj_Numero_Loja", 200)); }
QString onde200() { return da200().texto(database::connection()); }
const QString kLinhas200 = "SELECT count(*) || '/' || sum(DAnt_Taxa_Antecipacao) FROM cnc_dados_antecipacao "
                           "WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 200";
QString inclusao(int loja, const QString& valores = {}) {
    return "INSERT INTO cnc_dados_antecipacao (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DAnt_Data_Inicial, "
           "DAnt_Data_Final, DAnt_Taxa_Antecipacao) VALUES " +
           (valores.isEmpty() ? QString("('CC', '02', %1, '2031-01-01', '2031-12-31', 1.5)").arg(loja) : valores);
}

// What a case holds before its text is sent.
using Segura = std::function<void(alcance::Conferencia&)>;
const Segura kTravar200 = [](alcance::Conferencia& c) { c.travarLinhas({"Loj_Numero_Loja"}, kTabela, da200()); };
const Segura kPorValor200 = [](alcance::Conferencia& c) { c.porValor(kTabela, {{"02", 200}}); };

}  // namespace

// Each text after each hold: refused (naming why, nothing written) or sent.
TEST_F(AlcancePorLinhas, EscritaSoOndeSegurouLinhas) {
    const QString recebimentos = "cnc_recebimento";
    const Segura recebimentos200 = [&](alcance::Conferencia& c) {
        c.linhas(c.travar(recebimentos, {"Adm_Codigo_Admin", "Loj_Numero_Loja"}, da200()));
        c.linhas({{"02", 200}});
    };
    // A call by the key it names: the administrator a replication writes to, the store one
    // writes to, and an administrator's rows of a store.
    const Segura codigos02 = [](alcance::Conferencia& c) { c.porValor("cnc_codigo_origem", {{"02", std::nullopt}}); };
    const Segura contabeis200 = [](alcance::Conferencia& c) {
        for (const char* t : {"cnc_dados_contabeis", "cnc_dados_contabeis_parc"}) c.porValor(t, {{"02", 200}});
    };
    const Segura dele200 = [](alcance::Conferencia& c) {
        kTravar200(c);
        c.linhas({{"02", 200}});
    };
    // A new entry of a list: the row the write creates, held by value with its administrator.
    const Segura listaDa02 = [](alcance::Conferencia& c) { c.porValor("cnc_assoc_tipo_documento", {{"02", std::nullopt}}); };
    const auto porChave = [](const char* chamada) {
        return QString("Chamada de %1 por uma chave que a operação não segurou").arg(chamada);
    };
    const QString naoConferiu = "Gravação em cnc_dados_antecipacao, cujas linhas a operação não conferiu";
    const QString fora = "Gravação em cnc_dados_antecipacao fora das linhas que a operação segurou";
    const struct Caso {
        const char* nome;
        Segura segura;
        std::function<QString()> texto;
        QString recusa;   // empty: it goes
    } casos[] = {
        {"por valor sem linha, UPDATE", [](alcance::Conferencia& c) { c.porValor(kTabela, {}); },
         [] { return "UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9 " + onde200(); }, naoConferiu},
        {"por valor sem linha, chamada", [](alcance::Conferencia& c) { c.porValor(kTabela, {}); },
         [] { return QString("SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 200, '01/01/2024', '31/12/2024'"); },
         "Chamada de sp_cnc_dados_antecipacao_exc, que grava em cnc_dados_antecipacao, cujas linhas a operação não conferiu"},
        {"por valor com linha, UPDATE", kPorValor200,
         [] { return "UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9 " + onde200(); }, fora},
        {"UPDATE por outra condição", kTravar200,
         [] { return QString("UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9 WHERE Loj_Numero_Loja = 200"); }, fora},
        {"UPDATE pela condição e mais", kTravar200,
         [] { return "UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9 " + onde200() + " OR 1 = 1"; }, fora},
        {"UPDATE com FROM", kTravar200,
         [] { return "UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9 FROM cnc_loja " + onde200(); }, fora},
        {"DELETE sem WHERE", kTravar200, [] { return QString("DELETE FROM cnc_dados_antecipacao"); }, fora},
        {"DELETE com nome próprio", kTravar200, [] { return "DELETE FROM cnc_dados_antecipacao a " + onde200(); }, fora},
        {"DELETE e outro", kTravar200,
         [] { return "DELETE FROM cnc_dados_antecipacao " + onde200() + "; DELETE FROM cnc_dados_antecipacao"; },
         "Texto que a leitura de nomes não lê com certeza (mais de uma instrução)"},
        {"MERGE", kTravar200,
         [] { return "MERGE INTO cnc_dados_antecipacao d USING cnc_loja l ON (l.Loj_Numero_Loja = d.Loj_Numero_Loja) "
                     "WHEN MATCHED THEN DELETE"; },
         "MERGE em cnc_dados_antecipacao, cujas linhas nenhuma condição segurada diz"},
        {"TRUNCATE", kTravar200, [] { return QString("TRUNCATE TABLE cnc_dados_antecipacao"); },
         "Gravação em cnc_dados_antecipacao numa forma que a operação não confere"},
        {"INSERT sem linhas por valor", kTravar200, [] { return inclusao(200); },
         "Inclusão em cnc_dados_antecipacao de linhas que a operação não segurou por valor"},
        {"INSERT de outra loja", kPorValor200, [] { return inclusao(105); },
         "Inclusão em cnc_dados_antecipacao de um dono que a operação não segurou por valor"},
        {"INSERT de uma expressão", kPorValor200,
         [] { return inclusao(0, "('CC', (SELECT min(Adm_Codigo_Admin) FROM cnc_administradora), 200, '2031-01-01', "
                                 "'2031-12-31', 1.5)"); },
         "Inclusão em cnc_dados_antecipacao de um dono que a operação não segurou por valor"},
        {"INSERT de um SELECT", kPorValor200,
         [] { return QString("INSERT INTO cnc_dados_antecipacao SELECT * FROM cnc_dados_antecipacao"); },
         "Inclusão em cnc_dados_antecipacao de linhas que a operação não segurou por valor"},
        {"leitura travada", kTravar200,
         [] { return FuncSQL::fnSQLLeituraBloqueada(database::connection(), "Loj_Numero_Loja", kTabela, onde200()); },
         "Leitura travada fora da Conferencia da operação"},
        {"chamada por chave não segurada", recebimentos200,
         [] { return QString("CNC_ATU_STATUS_CONC_REC 'CM', '02', 105, '01/01/2024'"); },
         "Chamada de cnc_atu_status_conc_rec por uma chave que a operação não segurou"},
        {"replicação para outra administradora", codigos02,
         [] { return QString("SP_REPLICA_CORIGEM_ADM '02', '01'"); }, porChave("sp_replica_corigem_adm")},
        {"replicação para outra loja", contabeis200,
         [] { return QString("SP_REPLICA_DCONT_LOJA 200, 105, 'RESTRITO'"); }, porChave("sp_replica_dcont_loja")},
        {"chamada de outra loja", dele200,
         [] { return QString("SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 105, '01/01/2031', '31/12/2031'"); },
         porChave("sp_cnc_dados_antecipacao_exc")},
        {"chamada de toda loja", dele200,
         [] { return QString("SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', NULL, '01/01/2031', '31/12/2031'"); },
         porChave("sp_cnc_dados_antecipacao_exc")},
        {"entrada de lista de outra administradora", listaDa02,
         [] { return QString("SP_ASSOC_TIPO_DOCUMENTO_INC '01', 'CONTABIL', 'VD'"); }, porChave("sp_assoc_tipo_documento_inc")},
        {"entrada de lista sem linha criada", dele200,
         [] { return QString("SP_ASSOC_TIPO_DOCUMENTO_INC '02', 'CONTABIL', 'VD'"); },
         "Chamada de sp_assoc_tipo_documento_inc, que grava em cnc_assoc_tipo_documento, cujas linhas a operação não "
         "conferiu"},
        // The owner's own: they go.
        {"entrada de lista criada", listaDa02,
         [] { return QString("SP_ASSOC_TIPO_DOCUMENTO_INC '02', 'CONTABIL', 'VD'"); }, {}},
        {"replicação para a administradora segurada", codigos02,
         [] { return QString("SP_REPLICA_CORIGEM_ADM '01', '02'"); }, {}},
        {"chamada da loja segurada", dele200,
         [] { return QString("SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 200, '01/01/2031', '31/12/2031'"); }, {}},
        {"UPDATE pela condição segurada", kTravar200,
         [] { return "UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9 " + onde200(); }, {}},
        // An UPDATE's SET of an owner column: only to a key the run held.
        {"UPDATE que muda a loja para outra", dele200,
         [] { return "UPDATE cnc_dados_antecipacao SET DAnt_Taxa_Antecipacao = 9, Loj_Numero_Loja = 999 " + onde200(); },
         "Alteração em cnc_dados_antecipacao do dono das linhas para um que a operação não segurou"},
        {"UPDATE que muda a administradora por uma expressão", dele200,
         [] { return "UPDATE cnc_dados_antecipacao SET Adm_Codigo_Admin = (SELECT min(Adm_Codigo_Admin) FROM cnc_administradora) " +
                     onde200(); },
         "Alteração em cnc_dados_antecipacao do dono das linhas para um que a operação não segurou"},
        {"UPDATE que deixa a loja sem valor", dele200,
         [] { return "UPDATE cnc_dados_antecipacao SET Loj_Numero_Loja = NULL " + onde200(); },
         "Alteração em cnc_dados_antecipacao do dono das linhas para um que a operação não segurou"},
        {"UPDATE que mantém a loja segurada", dele200,
         [] { return "UPDATE cnc_dados_antecipacao SET Loj_Numero_Loja = 200, DAnt_Taxa_Antecipacao = 9 " + onde200(); }, {}},
        {"DELETE pela condição segurada", kTravar200, [] { return "DELETE FROM cnc_dados_antecipacao " + onde200(); }, {}},
        {"INSERT do dono segurado", kPorValor200, [] { return inclusao(200); }, {}},
        {"chamada por chave segurada", recebimentos200,
         [] { return QString("CNC_ATU_STATUS_CONC_REC 'CM', '02', 200, '01/01/2024'"); }, {}},
    };
    const QString antes = valor(kLinhas200);
    ASSERT_FALSE(antes.isEmpty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        alcance::Transacao t(database::Base::Dados);
        c.segura(t.conferencia());
        const QString texto = c.texto();
        if (c.recusa.isEmpty()) {
            EXPECT_NO_THROW(database::onData(database::Envio::noAlcance(t.prova(), texto))) << texto.toStdString();
        } else {
            try {
                database::onData(database::Envio::noAlcance(t.prova(), texto));
                ADD_FAILURE() << "sem recusa: " << texto.toStdString();
            } catch (const recusa::Interna& e) {
                EXPECT_EQ(e.detalhe, c.recusa);
            }
            EXPECT_EQ(valor(kLinhas200), antes);
        }
        t.rollback();
    }
    EXPECT_EQ(valor(kLinhas200), antes);
}

// A locked read of the write goes through the run's Conferencia (in gravar, "Admin"'s too): what
// it read is held there, and the UPDATE by its condition goes and stays; the same read written
// by hand and sent as the write's is refused, for "Admin" as well.
TEST_F(AlcancePorLinhas, LeituraTravadaSoPelaConferencia) {
    const QString porTexto = FuncSQL::fnSQLLeituraBloqueada(database::connection(), "Loj_Numero_Loja", kTabela, onde200());
    for (const char* usuario : {"RESTRITO", "Admin"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        const auto nada = [](alcance::Conferencia&) { return alcance::Depois::soOQueSegurou(); };
        try {
            alcance::gravar(database::Base::Dados, "Nada foi gravado.", nada, [&](const alcance::Prova& p) {
                database::onData(database::Envio::noAlcance(p, porTexto));
                return true;
            });
            ADD_FAILURE() << "sem recusa";
        } catch (const recusa::Interna& e) {
            EXPECT_EQ(e.detalhe, "Leitura travada fora da Conferencia da operação");
        }
        EXPECT_TRUE(alcance::gravar(database::Base::Dados, "Nada foi gravado.", nada, [&](const alcance::Prova& p) {
            const odbc::Recordset rs = p.travarLinhas({"Loj_Numero_Loja"}, kTabela, da200());
            EXPECT_GT(rs.recordCount(), 0);
            database::onData(database::Envio::noAlcance(
                p, QString("UPDATE cnc_dados_antecipacao SET Usuario_Altr = '%1' ").arg(usuario) + onde200()));
            return true;
        }));
        EXPECT_EQ(valor("SELECT string_agg(DISTINCT Usuario_Altr, ',') FROM cnc_dados_antecipacao WHERE "
                        "Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 200"),
                  usuario);
    }
}

// A call whose statement template names a function nobody declared (one that reads any table
// whole) goes no further than the kit: read as the text it became, on the real path, it is refused
// and never reaches the base.
TEST_F(AlcancePorLinhas, ModeloLidoComoOTextoQueSeTorna) {
    db->exec("UPDATE crm_templates SET nome_fisico = 'SELECT table_to_xml(''cnc_concil_transacao'', true, false, '''') "
             "AS x' WHERE upper(alias) = 'KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL'");
    try {
        database::onData(database::Envio::semLoja("KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL 1, 2, 'x'"));
        ADD_FAILURE() << "enviado";
    } catch (const AppError& e) {
        // The kit's own error, in the words every refusal of the program's text gives the user.
        EXPECT_EQ(e.source, "parser");
        EXPECT_EQ(e.description, recusa::frase());
    }
    // What refused it went to the error file, for the developers.
    QFile erros(QDir(pasta.path()).filePath("duRid.err"));
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    const QString lido = QString::fromLatin1(erros.readAll());
    EXPECT_TRUE(lido.contains("table_to_xml")) << lido.toStdString();
}
