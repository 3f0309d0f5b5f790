// A session lost in the middle of a batch (the server ends it under the second statement): the
// caller reads that the connection was lost and nothing was saved, the driver's words after it
// once, and indeed nothing of the batch stays; the object then works on a new session.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/xdaSQL.h"
#include "support/BaseDoTeste.h"
#include "support/TestDb.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPerdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida e a operação não foi concluída: nada foi gravado. Tente de novo.");

class ConexaoPerdida : public BaseDoTeste {
protected:
    static void SetUpTestSuite() {
        criarBase(R"(
            CREATE TABLE zel_lote (nome varchar(20));
            GRANT ALL ON zel_lote TO zel_dados;
            CREATE FUNCTION zel_lote_grava(p_nome varchar) RETURNS void LANGUAGE sql AS
              $$ INSERT INTO zel_lote VALUES (p_nome) $$;
            -- The session ends itself, as a restart or a dropped network would end it.
            CREATE FUNCTION zel_lote_cai() RETURNS void LANGUAGE plpgsql AS
              $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); END $$;
        )");
    }
    void SetUp() override {
        BaseDoTeste::SetUp();
        db->exec("TRUNCATE zel_lote");
    }
};

}  // namespace

TEST_F(ConexaoPerdida, NoMeioDoLoteDizQueNadaFoiGravado) {
    cConexaoSQL cn;
    const std::function<void()> saves[] = {
        [&] { cn.ExecutarTransacaoSQL({"zel_lote_grava 'um'", "zel_lote_cai", "zel_lote_grava 'dois'"}, conn(), database::ChaveDosTestes::chave()); },
        [&] {
            UnitOfWork tx(cn, conn());
            cn.ExecutarSpSQL("zel_lote_grava 'um'", conn(), database::ChaveDosTestes::chave());
            cn.ExecutarSpSQL("zel_lote_cai", conn(), database::ChaveDosTestes::chave());
            tx.commit();
        },
    };
    for (const auto& save : saves) {
        try {
            save();
            ADD_FAILURE() << "the save should fail";
        } catch (const AppError& e) {
            // The sentence, then the driver's words once.
            EXPECT_TRUE(e.description.startsWith(kPerdida + " (") && e.description.endsWith(")")) << e.what();
            EXPECT_EQ(e.description.count(kPerdida), 1) << e.what();
            EXPECT_FALSE(e.description.contains('\n')) << e.what();
            EXPECT_TRUE(e.conexaoPerdida()) << e.sqlState.toStdString();
        }
        EXPECT_FALSE(cn.StatusTransaction().toBool());
        EXPECT_EQ(cn.ExecutarQuerySQL("SELECT count(*) AS n FROM zel_lote", conn(), database::ChaveDosTestes::chave()).value("n").toInt(), 0);
    }
}
