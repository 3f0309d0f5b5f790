// The processing queue, offscreen against the stand-in: the list, a move that the procedure
// renumbers, the refusals of the new position, the same position closing without a call, an
// empty queue, and Limpar with its question.
#include "processing/frmAjustaFila.h"
#include "processing/frmFilaProcessamento.h"
#include "forms/ResultGrid.h"
#include "shell/SessaoShell.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class Fila : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    static ResultGrid* lista(QWidget& w) { return w.findChild<ResultGrid*>(); }
    // The queue's keys in their order.
    QString ordem() {
        return valor("SELECT string_agg(Fila_Sequencial::text, ',' ORDER BY Fila_Ordem) FROM CNC_FILA_PROCESSAMENTO");
    }
    // Chooses the entry at a position and types a new one in the dialog; what the dialog showed.
    QStringList mover(frmFilaProcessamento& w, int linha, const QString& nova, bool salvar = true) {
        QStringList visto;
        lista(w)->setCurrentRow(linha);
        s->onModal([&](QWidget& d) {
            visto << control<QLabel>(d, "lblNomeArquivo")->text() << control<QLabel>(d, "lblNomeOrigem")->text()
                  << control<QLineEdit>(d, "txtOrdem")->text();
            type(d, "txtOrdem", nova);
            click(d, salvar ? "cmdSalvar" : "cmdSair");
        });
        click(w, "cmdSelecionar");
        return visto;
    }
};

}  // namespace

TEST(FilaTexto, Chamada) {
    EXPECT_EQ(frmAjustaFila::comando(5, 2, 1234), "SP_FILA_TROCA_PRIORIDADE 5 , 2 , 1234");
    EXPECT_EQ(frmAjustaFila::comando(1, -3, 7), "SP_FILA_TROCA_PRIORIDADE 1 , -3 , 7");
}

// A move of the fifth entry to position 2 renumbers the queue; the list reloads.
TEST_F(Fila, MoverRenumera) {
    frmFilaProcessamento w;
    w.show();
    ASSERT_EQ(lista(w)->rowCount(), 12);
    EXPECT_EQ(ordem(), "1,2,3,4,5,6,7,8,9,10,11,12");
    s->clear();
    const QStringList visto = mover(w, 4, "2");
    EXPECT_EQ(visto, (QStringList{"B3_" + valor("SELECT to_char(zel_hoje() - 1, 'YYYYMMDD')") + "_05.TXT", "Extrato Banco 341", "5"}));
    EXPECT_EQ(ordem(), "1,5,2,3,4,6,7,8,9,10,11,12");
    EXPECT_EQ(valor("SELECT string_agg(Fila_Ordem::text, ',' ORDER BY Fila_Ordem) FROM CNC_FILA_PROCESSAMENTO"),
              "1,2,3,4,5,6,7,8,9,10,11,12");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(lista(w)->recordset().valueAt(1, lista(w)->recordset().indexOf("Fila_Sequencial")).toInt(), 5);

    // Beyond the last: at the end.
    s->clear();
    mover(w, 0, "40");
    EXPECT_EQ(ordem(), "5,2,3,4,6,7,8,9,10,11,12,1");
}

// Positions 1, 0 and negative are refused and the dialog stays; the same position and Sair
// send nothing; a text that is no 16-bit number ends in the error box.
TEST_F(Fila, NovaPosicaoRecusada) {
    frmFilaProcessamento w;
    w.show();
    for (const char* nova : {"1", "0", "-4"}) {
        s->clear();
        bool aberta = false;
        lista(w)->setCurrentRow(4);
        s->onModal([&](QWidget& d) {
            type(d, "txtOrdem", nova);
            click(d, "cmdSalvar");
            aberta = d.isVisible();
        });
        click(w, "cmdSelecionar");
        EXPECT_TRUE(aberta) << nova;
        EXPECT_EQ(s->texts(), QStringList{"A nova posição deve ser um número maior que 1"}) << nova;
        EXPECT_EQ(s->last().icon, 0);
    }
    for (const char* nova : {"40000", "x"}) {
        s->clear();
        mover(w, 4, nova);
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    }
    s->clear();
    mover(w, 4, "5");
    mover(w, 4, "2", false);
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(ordem(), "1,2,3,4,5,6,7,8,9,10,11,12");
}

// Limpar asks; No keeps the queue, Yes empties it, reloads and says so; Selecionar on the
// empty queue says it was not created.
TEST_F(Fila, LimparEFilaVazia) {
    frmFilaProcessamento w;
    w.show();
    s->answer(ui::vbNo);
    click(w, "cmdLimpar");
    EXPECT_EQ(lista(w)->rowCount(), 12);
    s->clear();
    s->answer(ui::vbYes);
    click(w, "cmdLimpar");
    ASSERT_EQ(s->messages().size(), 2);
    EXPECT_EQ(s->messages()[0].text, "Deseja realmente limpar a Fila de Processamento?");
    EXPECT_EQ(s->messages()[0].icon, ui::vbQuestion);
    EXPECT_EQ(s->messages()[0].title, "Atenção");
    EXPECT_EQ(s->last().text, "Fila atualizada com sucesso!");
    EXPECT_EQ(s->last().title, "Sucesso");
    EXPECT_EQ(lista(w)->rowCount(), 0);
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_FILA_PROCESSAMENTO"), "0");

    s->clear();
    click(w, "cmdSelecionar");
    EXPECT_TRUE(s->modals().isEmpty());
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("A fila de processamento não foi criada!\r\n\r\nEntre em contato"));
}
