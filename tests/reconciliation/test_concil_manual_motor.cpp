// The manual-reconciliation engine, the header routine and the accounting period against the
// stand-in: each rule of a call with the rows it leaves, the run's shared id, the status that
// follows the items, and the rollbacks (an injected failure, an unknown key, an open transaction).
#include "session/Alcance.h"
#include "support/ChaveDosTestes.h"
#include "reconciliation/ConciliacaoManual.h"
#include "platform/odbc/Connection.h"
#include "shell/SessaoShell.h"

#include <atomic>
#include <thread>

namespace {

using funcs::ArgumentosConciliacao;

const QDateTime kData101(QDate(2024, 6, 14), QTime(9, 12, 30));
const QDateTime kData102(QDate(2024, 6, 14), QTime(10, 3, 11));
const QDateTime kData103(QDate(2024, 6, 14), QTime(11, 45, 0));
const QDateTime kData104(QDate(2024, 6, 14), QTime(12, 20, 45));
const QDateTime kData105(QDate(2024, 6, 14), QTime(15, 30, 0));
const QDateTime kData106(QDate(2024, 6, 14), QTime(16, 40, 20));
const QDateTime kData001(QDate(2024, 6, 12), QTime(14, 37, 53));

const QString kFechado = "Período Contábil Fechado.";
const QString kAutomatica = "Usuário Não Autorizado a Alterar Status de Transações Conciliadas Automaticamente.";

class Motor : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbAlteraConcilAutomatica = false;
        globals::gbBloqueiaExportados = true;
    }
    static ArgumentosConciliacao args(const char* nsu, const QDateTime& data, const char* tipo) {
        ArgumentosConciliacao a;
        a.sNSU = nsu;
        a.sCodAdm = "01";
        a.dtDataTransacao = data;
        a.sTipoConciliacao = tipo;
        a.sStatus = "CM";
        a.sJustificativa = "2";
        a.sDescricao = "Conferido";
        a.sUsuario = "Admin";
        a.sDataContabil = "20240630";
        a.sNumParcelas = "1";
        a.sTipoPlano = "01";
        return a;
    }
    // Headers, transaction items, instalment items.
    QString linhas() {
        return valor("SELECT (SELECT count(*) FROM cnc_concil_manual) || '/' || (SELECT count(*) FROM "
                     "cnc_concil_manual_trans) || '/' || (SELECT count(*) FROM cnc_concil_manual_parc)");
    }
    static QString mais(const QString& antes, int h, int t, int p) {
        const QStringList n = antes.split('/');
        return QString("%1/%2/%3").arg(n[0].toInt() + h).arg(n[1].toInt() + t).arg(n[2].toInt() + p);
    }
};

// One call per edge case of each rule: the answer, the reason, the rows written and no
// transaction left open.
TEST_F(Motor, CasosDeUmaChamada) {
    struct Caso {
        const char* nome;
        const char* preparo;   // SQL run on the fresh base first
        ArgumentosConciliacao a;
        bool altera, bloqueia;
        bool ok;
        QString mensagem;
        int cab, trans, parc;
        bool erro = false;     // the error box shown
    };
    auto com = [](ArgumentosConciliacao a, auto f) { f(a); return a; };
    const Caso casos[] = {
        {"MB de plano parcelado sem parcela", "", com(args("9900001", kData001, "MB"), [](auto& a) { a.sTipoPlano = "03"; a.sNumParcelas = "3"; }),
         false, true, false,
         "Não É Possível Realizar a Conciliação do Status MB Para Uma Transação Parcelada!\r\rO Procedimento Deverá Ser "
         "Realizado Através das Parcelas.", 0, 0, 0},
        {"MV de plano parcelado vai pela transação", "", com(args("9900001", kData001, "MV"), [](auto& a) { a.sTipoPlano = "03"; a.sNumParcelas = "3"; a.sStatus = "DV"; }),
         false, true, true, "", 1, 1, 0},
        {"plano 03 de uma parcela vai pela transação", "", com(args("9900101", kData101, "MF"), [](auto& a) { a.sTipoPlano = "03"; }),
         false, true, true, "", 1, 1, 0},
        {"parcela em mes fechado (data contabil)", "", com(args("9900106", kData106, "MF"), [](auto& a) {
             a.sTipoPlano = "03"; a.sNumParcelas = "2"; a.lNumParcela = 2; a.sDataContabil = "20240515"; }),
         false, true, false, kFechado, 0, 0, 0},
        {"parcela em mes aberto", "", com(args("9900106", kData106, "MB"), [](auto& a) {
             a.sTipoPlano = "03"; a.sNumParcelas = "2"; a.lNumParcela = 1; a.sDataContabil = "20240715"; }),
         false, true, true, "", 1, 0, 1},
        {"parcela MF 00 sem o direito", "UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Financ = '00' WHERE conc_nsu_admin = 9900106",
         com(args("9900106", kData106, "MF"), [](auto& a) { a.sTipoPlano = "03"; a.sNumParcelas = "2"; a.lNumParcela = 1; a.sDataContabil = "20240715"; }),
         false, true, false, kAutomatica, 0, 0, 0},
        {"parcela exportada em CM", "UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Financ = 'CM', CParc_Flag_Exportado = 2 WHERE conc_nsu_admin = 9900106",
         com(args("9900106", kData106, "MF"), [](auto& a) { a.sTipoPlano = "03"; a.sNumParcelas = "2"; a.lNumParcela = 1; a.sDataContabil = "20240715"; }),
         false, true, false, "Não é Possível Realizar a Conciliação do Status MF da Parcela no Estado Atual de CM", 0, 0, 0},
        {"parcela que a base nao tem", "", com(args("9900106", kData106, "MB"), [](auto& a) {
             a.sTipoPlano = "03"; a.sNumParcelas = "2"; a.lNumParcela = 7; }),
         false, true, false, "", 0, 0, 0, true},
        {"RV pago em mes fechado", "", args("9900104", kData104, "MV"), false, true, false, kFechado, 0, 0, 0},
        {"sem RV, previsao em mes fechado", "UPDATE cnc_concil_transacao SET CDet_Data_Pag_RV = NULL, CSint_Data_Prev_Pag = '2024-04-10' WHERE conc_nsu_admin = 9900101",
         args("9900101", kData101, "LT"), false, true, false, kFechado, 0, 0, 0},
        {"sem datas de pagamento: periodo nao testado", "UPDATE cnc_concil_transacao SET CDet_Data_Pag_RV = NULL, CSint_Data_Prev_Pag = NULL WHERE conc_nsu_admin = 9900104",
         args("9900104", kData104, "EF"), false, true, true, "", 1, 1, 0},
        {"mes fechado e MF 00: vale a ultima regra", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = '00' WHERE conc_nsu_admin = 9900104",
         args("9900104", kData104, "MF"), false, true, false, kAutomatica, 0, 0, 0},
        {"MF 00 sem o direito", "", args("9900102", kData102, "MF"), false, true, false, kAutomatica, 0, 0, 0},
        {"MV 00 sem o direito", "", args("9900102", kData102, "MV"), false, true, false, kAutomatica, 0, 0, 0},
        {"MF 00 com o direito", "", args("9900102", kData102, "MF"), true, true, true, "", 1, 1, 0},
        {"MF exportado em CM", "", args("9900103", kData103, "MF"), false, true, false,
         "Não é Possível Realizar a Conciliação do Status MF no Estado Atual de CM", 0, 0, 0},
        {"MF exportado em CM sem a entrada 14", "", com(args("9900103", kData103, "MF"), [](auto& a) { a.sStatus = "DV"; }),
         false, false, true, "", 1, 1, 0},
        // What the window read against what the base holds at the moment of the write.
        {"ja no status pedido: nada, sem motivo", "", args("9900103", kData103, "MF"), false, false, false, "", 0, 0, 0},
        {"lido como a base tem", "", com(args("9900101", kData101, "MV"), [](auto& a) { a.statusLidos = {{"MV", "  "}}; }),
         false, true, true, "", 1, 1, 0},
        {"alterado desde a leitura", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'DV' WHERE conc_nsu_admin = 9900101",
         com(args("9900101", kData101, "MV"), [](auto& a) { a.statusLidos = {{"MV", "  "}, {"MF", "DV"}}; }), false, true, false,
         "O item 9900101 foi alterado por outro usuário desde a consulta. Consulte-o novamente.", 0, 0, 0},
        {"parcela alterada desde a leitura", "UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Banco = 'CM' WHERE conc_nsu_admin = 9900106",
         com(args("9900106", kData106, "MB"), [](auto& a) {
             a.sTipoPlano = "03"; a.sNumParcelas = "2"; a.lNumParcela = 1; a.sDataContabil = "20240715"; a.sStatus = "DV";
             a.statusLidos = {{"MB", ""}}; }),
         false, true, false, "O item 9900106 parcela 1 foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         0, 0, 0},
        // A row of instalments of a sale that goes by the transaction: what the row showed is
        // held against the transaction's row, the one written.
        {"linha de parcela pela transacao, lida como a base tem", "",
         com(args("9900106", kData106, "MF"), [](auto& a) {
             a.sTipoPlano = "03"; a.sNumParcelas = "1"; a.lNumParcela = 1; a.statusLidos = {{"MF", "  "}, {"MB", "  "}}; }),
         false, true, true, "", 1, 1, 0},
        {"linha de parcela pela transacao, transacao alterada desde a leitura",
         "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'DV' WHERE conc_nsu_admin = 9900106",
         com(args("9900106", kData106, "MF"), [](auto& a) {
             a.sTipoPlano = "03"; a.sNumParcelas = "1"; a.lNumParcela = 1; a.statusLidos = {{"MF", "  "}, {"MB", "  "}}; }),
         false, true, false, "O item 9900106 parcela 1 foi alterado por outro usuário desde a consulta. Consulte-o novamente.",
         0, 0, 0},
        {"alterado para o status pedido: nada, sem motivo", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE conc_nsu_admin = 9900101",
         com(args("9900101", kData101, "MV"), [](auto& a) { a.statusLidos = {{"MV", "  "}}; }), false, true, false, "", 0, 0, 0},
        {"MF exportado em DV", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'DV' WHERE conc_nsu_admin = 9900103",
         args("9900103", kData103, "MF"), false, true, true, "", 1, 1, 0},
        {"MF exportado em CA", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'CA' WHERE conc_nsu_admin = 9900103",
         args("9900103", kData103, "MF"), false, true, true, "", 1, 1, 0},
        {"MF exportado pendente", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = '  ' WHERE conc_nsu_admin = 9900103",
         args("9900103", kData103, "MF"), false, true, true, "", 1, 1, 0},
        {"MF exportado nulo", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = NULL WHERE conc_nsu_admin = 9900103",
         args("9900103", kData103, "MF"), false, true, true, "", 1, 1, 0},
        {"MB nunca recusado por status", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = '00', CSint_Flag_Exportado = 1 WHERE conc_nsu_admin = 9900102",
         args("9900102", kData102, "MB"), false, true, true, "", 1, 1, 0},
        {"EF nunca recusado por status", "", args("9900102", kData102, "EF"), false, true, true, "", 1, 1, 0},
        {"LT nunca recusado por status", "", args("9900103", kData103, "LT"), false, true, true, "", 1, 1, 0},
        {"chave desconhecida em MB", "", args("123456", kData101, "MB"), false, true, false, "", 0, 0, 0, true},
        {"chave desconhecida em MV", "", args("123456", kData101, "MV"), false, true, false, "", 0, 0, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        if (*c.preparo) db->exec(c.preparo);
        globals::gbAlteraConcilAutomatica = c.altera;
        globals::gbBloqueiaExportados = c.bloqueia;
        s->clear();
        const QString antes = linhas();
        bool conciliado = false, novo = true;
        double id = 0;
        QString msg;
        EXPECT_EQ(funcs::FC_Concilia_Manual_Transacao(c.a, conciliado, novo, id, msg), c.ok);
        EXPECT_EQ(conciliado, c.ok);
        EXPECT_EQ(novo, !c.ok);
        EXPECT_EQ(id != 0, c.ok);
        EXPECT_EQ(msg, c.mensagem);
        EXPECT_EQ(linhas(), mais(antes, c.cab, c.trans, c.parc));
        EXPECT_FALSE(conexao->StatusTransaction().toBool());
        if (c.erro) {
            ASSERT_EQ(s->messages().size(), 1);
            EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização "
                                                  "cancelada.\r\rErro (3021): "));
            EXPECT_EQ(s->last().title, "Erro");
        } else {
            EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
        }
    }
}

// A run shares one header per dimension: the first call creates it, the next add items under
// it; "AL" rows after the first commit without an item; a related NSU joins the same header.
TEST_F(Motor, UmaExecucaoUmIdPorDimensao) {
    bool conciliado = false, novo = true;
    double id = 0;
    QString msg;
    const QString antes = linhas();
    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(args("9900101", kData101, "MB"), conciliado, novo, id, msg));
    EXPECT_FALSE(novo);
    const double primeiro = id;
    EXPECT_EQ(valor(QString("SELECT TCon_Tipo_Conciliacao || CMan_Status_Conciliacao || Usuario_Incl FROM cnc_concil_manual "
                            "WHERE cman_id_conciliacao = %1").arg(qint64(id))), "MBCMAdmin");
    auto segunda = args("9900102", kData102, "MB");
    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(segunda, conciliado, novo, id, msg));
    EXPECT_EQ(id, primeiro);
    auto terceira = args("9900103", kData103, "MB");
    terceira.lLinha = 3;
    terceira.bSoPrimeiraLinha = true;
    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(terceira, conciliado, novo, id, msg));
    EXPECT_EQ(linhas(), mais(antes, 1, 2, 0));

    // The skip on a first call still creates the header.
    bool novoLT = true;
    double idLT = 0;
    auto so = args("9900103", kData103, "LT");
    so.lLinha = 3;
    so.bSoPrimeiraLinha = true;
    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(so, conciliado, novoLT, idLT, msg));
    EXPECT_NE(idLT, 0);
    EXPECT_EQ(linhas(), mais(antes, 2, 2, 0));

    // A related transaction: two items under one id.
    bool novoMV = true;
    double idMV = 0;
    auto rel = args("9900101", kData101, "MV");
    rel.sNSURelacionada = "9900105";
    rel.dtDataRelacionada = kData105;
    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(rel, conciliado, novoMV, idMV, msg));
    EXPECT_EQ(valor(QString("SELECT string_agg(conc_nsu_admin::text, ',' ORDER BY conc_nsu_admin) FROM "
                            "cnc_concil_manual_trans WHERE cman_id_conciliacao = %1").arg(qint64(idMV))),
              "9900101,9900105");
    rel.sNSURelacionada = "0";
    rel.sStatus = "DV";   // CM now, from the call above
    novoMV = true;
    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(rel, conciliado, novoMV, idMV, msg));
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_concil_manual_trans WHERE cman_id_conciliacao = %1").arg(qint64(idMV))), "1");
    EXPECT_TRUE(conciliado);
}

// The related transaction an order lookup adds to the item is checked like the item: changed
// since the lookup read it, the call is refused and writes nothing; already at the status asked,
// it gets no second item; otherwise its row takes the status in the same transaction.
TEST_F(Motor, TransacaoRelacionadaConferida) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool ok;
        QString mensagem;
        QString itens;          // the NSUs under the header it wrote
        QString mvRelacionada;  // on the related transaction's row after the call
    };
    const Caso casos[] = {
        {"lida como a base tem", "", true, "", "9900101,9900105", "CM"},
        {"alterada desde a leitura", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'DV' WHERE conc_nsu_admin = 9900105",
         false, "O item 9900105 foi alterado por outro usuário desde a consulta. Consulte-o novamente.", "", "DV"},
        {"ja no status pedido", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE conc_nsu_admin = 9900105",
         true, "", "9900101", "CM"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        if (*c.preparo) db->exec(c.preparo);
        const QString antes = linhas();
        auto a = args("9900101", kData101, "MV");
        a.statusLidos = {{"MV", "  "}};
        a.sNSURelacionada = "9900105";
        a.dtDataRelacionada = kData105;
        a.statusLidosRelacionada = {{"MV", "  "}};
        bool conciliado = false, novo = true;
        double id = 0;
        QString msg;
        EXPECT_EQ(funcs::FC_Concilia_Manual_Transacao(a, conciliado, novo, id, msg), c.ok);
        EXPECT_EQ(msg, c.mensagem);
        if (c.ok) {
            EXPECT_EQ(valor(QString("SELECT string_agg(conc_nsu_admin::text, ',' ORDER BY conc_nsu_admin) FROM "
                                    "cnc_concil_manual_trans WHERE cman_id_conciliacao = %1").arg(qint64(id))),
                      c.itens);
        } else {
            EXPECT_EQ(linhas(), antes);
        }
        EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Mov_Vendas FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900105"),
                  c.mvRelacionada);
    }
}

// A failure in the item insert rolls the header back and gives the id and the flag back; the
// run's reconciled flag stays as it was. The same for a second call under an existing id.
TEST_F(Motor, FalhaNoItemDesfazTudo) {
    db->exec("CREATE FUNCTION falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Falha injetada'; END $$;"
             "CREATE TRIGGER t_falha BEFORE INSERT ON cnc_concil_manual_trans FOR EACH ROW "
             "WHEN (NEW.conc_nsu_admin = 9900102) EXECUTE FUNCTION falha();");
    const QString antes = linhas();
    bool conciliado = false, novo = true;
    double id = 0;
    QString msg;
    EXPECT_FALSE(funcs::FC_Concilia_Manual_Transacao(args("9900102", kData102, "EF"), conciliado, novo, id, msg));
    EXPECT_TRUE(novo);
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(conciliado);
    EXPECT_EQ(linhas(), antes);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.\r\r"
                              "Erro (-2147171504): Falha injetada");
    EXPECT_FALSE(conexao->StatusTransaction().toBool());

    ASSERT_TRUE(funcs::FC_Concilia_Manual_Transacao(args("9900101", kData101, "EF"), conciliado, novo, id, msg));
    const double existente = id;
    EXPECT_FALSE(funcs::FC_Concilia_Manual_Transacao(args("9900102", kData102, "EF"), conciliado, novo, id, msg));
    EXPECT_EQ(id, existente);
    EXPECT_FALSE(novo);
    EXPECT_TRUE(conciliado);
    EXPECT_EQ(linhas(), mais(antes, 1, 1, 0));
}

// The engine never joins a transaction its caller holds open: it refuses before writing.
TEST_F(Motor, RecusaTransacaoAberta) {
    const QString antes = linhas();
    bool conciliado = false, novo = true;
    double id = 0;
    QString msg;
    {
        UnitOfWork tx(*conexao, db->connectionString("zel_dados"));
        EXPECT_THROW(funcs::FC_Concilia_Manual_Transacao(args("9900101", kData101, "MV"), conciliado, novo, id, msg),
                     AppError);
    }
    EXPECT_EQ(linhas(), antes);
    EXPECT_TRUE(novo);
    EXPECT_FALSE(conciliado);
}

// The header: the first id of an empty table, every quoted text with its apostrophes doubled,
// Null for the dates and capture type when no batch, an empty divergence kind; a refused insert
// raises the database's message instead of giving an empty id.
TEST_F(Motor, Cabecalho) {
    db->exec("DELETE FROM cnc_concil_manual; SELECT setval(pg_get_serial_sequence('cnc_concil_manual', "
             "'cman_id_conciliacao'), 1, false)");
    // Each header in the run it is written for: a write of the user's reach.
    const auto incluir = [](auto&&... argumentos) {
        alcance::Transacao tx(database::Base::Dados);
        // Its row held as the runs that write it hold it: one row of no owner of its own.
        tx.conferencia().porValor("cnc_concil_manual", {alcance::Linha{}});
        const QString id = funcs::FC_Inclui_Conciliacao_Manual(tx.prova(), argumentos...);
        tx.commit();
        return id;
    };
    const QString id = incluir("MV", "DV", "2", "D'Ávila conferiu", "O'Brien", false, QDateTime(), "", false,
                               QDateTime(QDate(2024, 6, 1), QTime()), "01");
    EXPECT_EQ(id, "1");
    EXPECT_EQ(valor("SELECT CMan_Descricao || '|' || Usuario_Incl || '|' || coalesce(CMan_Data_Lote::text, 'nulo') || '|' || "
                    "coalesce(CMan_Tipo_Captura, 'nulo') || '|' || coalesce(CMan_Data_Ref::text, 'nulo') || '|[' || "
                    "cman_status_dv || ']' FROM cnc_concil_manual"),
              "D'Ávila conferiu|O'Brien|nulo|nulo|nulo|[]");
    EXPECT_EQ(incluir("MF", "CM", "2", "x", "Admin", false, QDateTime(), "VL", true, QDateTime(QDate(2024, 6, 14), QTime(0, 0)),
                      "02"),
              "2");
    EXPECT_EQ(valor("SELECT CMan_Data_Lote || CMan_Tipo_Captura || cman_status_dv FROM cnc_concil_manual WHERE "
                    "cman_id_conciliacao = 2"),
              "2024-06-1402VL");
    try {
        incluir("MV", "Q'", "2", "x", "Admin", false, QDateTime(), "", false, QDateTime(), "");
        ADD_FAILURE() << "a refused header must raise";
    } catch (const AppError& e) {
        EXPECT_NE(e.description, "");
    }
}

// A month without a closing record is open; status 1 and Null are closed; a month's newest
// version decides (closed again after an opening, or opened again after a closing).
TEST_F(Motor, PeriodoContabil) {
    db->exec("INSERT INTO cnc_fechamento_contabil (FCont_Sequencial, FCont_Data, FCont_Status) VALUES (90, '2030-02-01', NULL),"
             "(1, '2030-03-01', 0), (2, '2030-03-01', 1), (1, '2030-04-01', 1), (2, '2030-04-01', 0)");
    EXPECT_FALSE(funcs::FC_Periodo_Contabil_Aberto(3, 2030));
    EXPECT_TRUE(funcs::FC_Periodo_Contabil_Aberto(4, 2030));
    EXPECT_TRUE(funcs::FC_Periodo_Contabil_Aberto(6, 2024));
    EXPECT_FALSE(funcs::FC_Periodo_Contabil_Aberto(5, 2024));
    EXPECT_TRUE(funcs::FC_Periodo_Contabil_Aberto(1, 2031));
    EXPECT_FALSE(funcs::FC_Periodo_Contabil_Aberto(2, 2030));
}

// The status procedure follows the items: MB of a plain transaction goes to the transaction
// procedure, MB of an instalment to the instalment one, both under one id of a run.
TEST_F(Motor, StatusSegueOsItens) {
    globals::gbAlteraConcilAutomatica = true;
    conciliacao::ExecucaoConciliacao run({"MB", "MV"});
    auto plana = args("9900101", kData101, "");
    plana.sStatus = "DV";
    plana.sCampoDV = "TX";
    auto parcela = args("9900106", kData106, "");
    parcela.sStatus = "DV";
    parcela.sTipoPlano = "03";
    parcela.sNumParcelas = "2";
    parcela.lNumParcela = 1;
    parcela.sDataContabil = "20240715";
    EXPECT_TRUE(run.conciliar(plana, 0));
    EXPECT_TRUE(run.conciliar(parcela, 0));
    EXPECT_TRUE(run.conciliar(plana, 1));
    EXPECT_EQ(run.dimensoes()[0].dIdConciliacao != run.dimensoes()[1].dIdConciliacao, true);
    run.aplicarStatus();
    EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Mov_Banco || CSint_Conc_Admin_Mov_Vendas || coalesce(CSint_Status_DV_Taxa, '-') "
                    "FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900101"),
              "DVDVX");
    EXPECT_EQ(valor("SELECT string_agg(CParc_Numero_Parcela || CParc_Conc_Admin_Mov_Banco, ',' ORDER BY "
                    "CParc_Numero_Parcela) FROM cnc_concil_parcelas WHERE conc_nsu_admin = 9900106"),
              "1DV,2");
    EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Mov_Banco FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900106"), "");
}

}  // namespace

namespace {

// Two users at the same moment: the other one's session has changed the sale's MV and not yet
// committed when this engine reads it. The engine's read waits for that session's end and then
// sees its status: the item is refused and nothing of this call is written, instead of both
// passing the check and this one's status covering the other's.
TEST_F(Motor, DoisUsuariosAoMesmoTempo) {
    odbc::Connection outro{database::ChaveDosTestes::conexao()}, vigia{database::ChaveDosTestes::conexao()};
    outro.open(db->connectionString("zel_dados"));
    vigia.open(db->connectionString("zel_dados"));
    outro.beginTrans();
    outro.execute("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'DV' WHERE conc_nsu_admin = 9900101");
    const QString antes = linhas();
    auto a = args("9900101", kData101, "MV");
    a.statusLidos = {{"MV", "  "}};
    bool ok = true, conciliado = false, novo = true;
    double id = 0;
    QString msg;
    funcs::SituacaoItem situacao;
    std::atomic<bool> terminou = false;
    std::thread usuario([&] {
        ok = funcs::FC_Concilia_Manual_Transacao(a, conciliado, novo, id, msg, nullptr, nullptr, &situacao);
        terminou = true;
    });
    // The engine's session waits on the other's row; then the other commits.
    const QString esperando = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                              "wait_event_type = 'Lock'";
    while (!terminou && vigia.execute(esperando).value(0).toInt() == 0) std::this_thread::yield();
    outro.commitTrans();
    usuario.join();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(situacao.alterado);
    EXPECT_EQ(msg, "O item 9900101 foi alterado por outro usuário desde a consulta. Consulte-o novamente.");
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Mov_Vendas FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900101"), "DV");
}

}  // namespace
