// Two users copy the origin codes of one administrator to the same other one at the same time:
// the second copy waits for the first and then meets its rows. The loser is told so in plain
// words and asked to try again (never the server's "duplicate key value ..."), the winner's rows
// stay as they were, and the try again goes through.
#include "Registros.h"
#include "support/OutraSessao.h"
#include "data_access/EsperaNaTela.h"
#include "support/CaixaDeEspera.h"

#include <memory>
#include "registries/administrators/CodOrigem.h"

namespace {

class ReplicacaoConcorrente : public Registros {
protected:
    QString lista(const QString& admin) {
        return valor("SELECT coalesce(string_agg(Loj_Numero_Loja || '/' || AdmLj_Sequencial || ':' || AdmLj_Codigo_Origem, "
                     "',' ORDER BY Loj_Numero_Loja, AdmLj_Sequencial), '') FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '" +
                     admin + "'");
    }
};

}  // namespace

TEST_F(ReplicacaoConcorrente, QuemChegaDepoisEAvisadoENadaSePerde) {
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07'");
    // The other user's copy, begun and not yet committed.
    OutraSessao outro(db->connectionString("zel_dados"));
    outro.execute("SELECT SP_REPLICA_CORIGEM_ADM('01', '07')");

    // The other user commits once this window's copy waits for his rows.
    outro.confirmarQuandoEsperarem();
    frm_Cad_CodOrigem_Adm_1 w;
    w.show();
    s->clear();
    escolher(w, "dcAdmin", "01");
    escolher(w, "dcAdminDest", "07");
    click(w, "cmdExecutar");
    outro.aguardar();
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->last().text, "Outro usuário replicou Códigos de Origem para a Administradora Destino ao mesmo tempo. "
                              "Nada foi replicado: tente de novo.");
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_TRUE(w.isVisible());
    const QString doOutro = lista("07");
    EXPECT_FALSE(doOutro.isEmpty());

    // Tried again: the codes the other copy brought are there already, nothing is doubled.
    s->clear();
    click(w, "cmdExecutar");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->last().text, "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(lista("07"), doOutro);
}

// The same copy while the other user's is still open: within a second or two the program's box
// says that another user is writing, and its Cancelar gives up the wait with nothing replicated,
// the window saying so; the other user's copy is left whole.
TEST_F(ReplicacaoConcorrente, EsperaDitaECancelavel) {
    db->exec("DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '07'");
    espera::NaTela naTela;
    auto outro = std::make_unique<OutraSessao>(db->connectionString("zel_dados"));
    outro->execute("SELECT SP_REPLICA_CORIGEM_ADM('01', '07')");
    frm_Cad_CodOrigem_Adm_1 w;
    w.show();
    s->clear();
    escolher(w, "dcAdmin", "01");
    escolher(w, "dcAdminDest", "07");
    CaixaDeEspera caixa;
    click(w, "cmdExecutar");
    EXPECT_EQ(caixa.dito, "Outro usuário está gravando os dados desta operação; aguardando que termine. Cancelar desiste "
                          "sem gravar nada.");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_TRUE(s->last().text.contains("Cancelado enquanto outro usuário gravava: nada foi gravado.")) << s->last().text.toStdString();
    outro.reset();   // the other user's copy never committed: nothing of either stays
    EXPECT_EQ(lista("07"), "");
}
