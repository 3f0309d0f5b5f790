// The kinds that read one key's rows, and the result form of a table owned through a
// transaction, sent on the stand-in: a text that reads beyond its key is refused whole, and the
// instalments of a transaction of a store the user does not see are not among his.
#include "session/Envio.h"
#include "session/Recusa.h"
#include "platform/core/AppError.h"
#include "shell/SessaoShell.h"
#include "support/RegraDeTeste.h"

namespace {

using database::Envio;
using regra_de_teste::restrita;

class EnvioDaChave : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        // An administrator whose transactions lie in more than one store, and his busiest store.
        adm = valor("SELECT adm_codigo_admin FROM cnc_concil_transacao GROUP BY 1 "
                    "HAVING count(DISTINCT loj_numero_loja) > 1 ORDER BY count(*) DESC, 1 LIMIT 1");
        ASSERT_FALSE(adm.isEmpty());
        loja = valor("SELECT loj_numero_loja FROM cnc_concil_transacao WHERE adm_codigo_admin = '" + adm +
                     "' GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1").toInt();
    }
    QString adm;
    qint32 loja = 0;
};

}  // namespace

// A key's read, sent: the rows answered hold that key's administrator alone, and stores the
// user sees, or the whole read is refused.
TEST_F(EnvioDaChave, SoAsLinhasDaChave) {
    const visibilidade::Regra regra = restrita("'" + adm + "'", QString::number(loja));
    const QString daLoja = QString::number(loja);
    const QString daChave = "adm_codigo_admin = '" + adm + "' AND loj_numero_loja = " + daLoja;
    struct Caso {
        QString texto;
        bool vai;
    };
    const Caso chave[] = {
        {"SELECT * FROM cnc_concil_transacao", false},
        {"SELECT conc_nsu_admin, adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao WHERE " + daChave, true},
        {"SELECT t.adm_codigo_admin, t.loj_numero_loja FROM cnc_concil_transacao t WHERE t." + QString(daChave).replace(" AND ", " AND t.") +
             " UNION ALL SELECT adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao",
         false},
        // The key's administrator, over his other stores too: rows of a store he does not see.
        {"SELECT adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao WHERE adm_codigo_admin = '" + adm + "'", false},
    };
    for (const Caso& c : chave) {
        SCOPED_TRACE(c.texto.toStdString());
        if (c.vai) {
            const odbc::Recordset rs = database::onData(Envio::daChave(regra, adm, loja, c.texto));
            EXPECT_GT(rs.recordCount(), 0);
        } else {
            EXPECT_THROW(database::onData(Envio::daChave(regra, adm, loja, c.texto)), AppError);
        }
    }
    // A store's call holds the store where it takes it.
    EXPECT_EQ(database::onData(Envio::daLoja(regra, loja, "CNC_CONS_LOJA " + daLoja + ", NULL, NULL, NULL")).recordCount(), 1);
    // A store's read that answers the rows of every store is refused whole.
    EXPECT_THROW(database::onData(Envio::daLoja(regra, loja, "SELECT loj_numero_loja FROM cnc_concil_transacao")), AppError);
    EXPECT_THROW(Envio::daLoja(regra, loja, "CNC_CONS_LOJA NULL, NULL, NULL, NULL"), AppError);
}

// The result form of a table owned through a transaction holds the transaction's store: the
// instalments answered are those of the transactions of the administrator's store he sees, none
// of his administrator's other stores; "Admin" keeps them all.
TEST_F(EnvioDaChave, DoDonoPelaTransacaoGuardaALoja) {
    const QString parcelas = "SELECT p.conc_nsu_admin, p.adm_codigo_admin, p.conc_data_transacao, p.cparc_numero_parcela "
                             "FROM cnc_concil_parcelas p WHERE p.adm_codigo_admin = '" + adm + "'";
    const int daLoja = valor("SELECT count(*) FROM cnc_concil_parcelas p JOIN cnc_concil_transacao t "
                             "USING (conc_nsu_admin, adm_codigo_admin, conc_data_transacao) WHERE t.adm_codigo_admin = '" +
                             adm + "' AND t.loj_numero_loja = " + QString::number(loja)).toInt();
    const int todas = valor("SELECT count(*) FROM (" + parcelas + ") x").toInt();
    ASSERT_GT(daLoja, 0);
    ASSERT_GT(todas, daLoja);
    struct Caso {
        const char* nome;
        visibilidade::Regra regra;
        int linhas;
    } casos[] = {
        {"his store", restrita("'" + adm + "'", QString::number(loja)), daLoja},
        {"Admin", regra_de_teste::admin(), todas},
        {"no store of it", restrita("'" + adm + "'", "987654"), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(database::onData(Envio::doDono(c.regra, "cnc_concil_parcelas", parcelas)).recordCount(), c.linhas);
    }
}

// A detail call keyed by a sale goes under the store the sale's row carries in the base, read at
// the send, never under a store a window holds beside the key; a call naming another sale than
// the key is refused before anything is sent.
TEST_F(EnvioDaChave, DaVendaPelaLojaDaVenda) {
    const auto venda = [&](const QString& condicaoDaLoja) {
        return valor("SELECT conc_nsu_admin FROM cnc_concil_transacao WHERE adm_codigo_admin = '" + adm + "' AND conc_nsu_admin IN "
                     "(SELECT conc_nsu_admin FROM cnc_concil_transacao WHERE adm_codigo_admin = '" + adm +
                     "' AND conc_nsu_admin > 0 GROUP BY 1 HAVING count(DISTINCT loj_numero_loja) = 1) AND loj_numero_loja " + condicaoDaLoja +
                     " ORDER BY 1 LIMIT 1").toLongLong();
    };
    const qint64 dele = venda("= " + QString::number(loja));
    const qint64 deOutra = venda("<> " + QString::number(loja));
    ASSERT_GT(dele, 0);
    ASSERT_GT(deOutra, 0);
    const auto chamada = [&](qint64 nsu) {
        return "CNC_CONS_CDET " + QString::number(nsu) + ", '" + adm + "', '" +
               valor("SELECT to_char(conc_data_transacao, 'YYYY-MM-DD') FROM cnc_concil_transacao WHERE conc_nsu_admin = " +
                     QString::number(nsu) + " AND adm_codigo_admin = '" + adm + "' LIMIT 1") + "'";
    };
    const visibilidade::Regra regra = restrita("'" + adm + "'", QString::number(loja));
    EXPECT_GT(database::onData(Envio::daVenda(regra, dele, adm, chamada(dele))).recordCount(), 0);
    // Another store's sale, whatever store the window holds.
    // Said to the user as not his, the check that refused it kept apart.
    try {
        Envio::daVenda(regra, deOutra, adm, chamada(deOutra));
        ADD_FAILURE() << "another store's sale was read";
    } catch (const recusa::NaoSeu& e) {
        EXPECT_EQ(e.detalhe, "Leitura de uma venda de uma Loja que o usuário não vê");
        EXPECT_EQ(e.description, "Os dados pedidos são de uma Administradora ou Loja que não é sua. Nada foi lido.");
    }
    // "Admin" reads it.
    EXPECT_GT(database::onData(Envio::daVenda(regra_de_teste::admin(), deOutra, adm, chamada(deOutra))).recordCount(), 0);
    // The call names another sale than the key.
    // The call names another sale than the key: a fault of the program's, never "not his".
    EXPECT_THROW(Envio::daVenda(regra, dele, adm, chamada(deOutra)), recusa::Interna);
    EXPECT_THROW(Envio::daVenda(regra, dele, adm, "CNC_CONS_CDET " + QString::number(dele)), recusa::Interna);
}
