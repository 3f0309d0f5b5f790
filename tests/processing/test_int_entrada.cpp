// The input interfaces, offscreen against the stand-in: a run scheduled for a chosen moment
// shows in the scheduled-runs list, an origin without a program is refused before any call,
// a midnight moment goes without its time, and the procedure's refusal reaches the error box.
#include "processing/frmConsProc.h"
#include "processing/frmIntEntrada.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "shell/SessaoShell.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTableView>
#include <QTest>

namespace {

class IntEntrada : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    // Chooses the origin's row of the list.
    static void escolher(frmIntEntrada& w, const QString& origem) {
        ResultGrid* g = w.findChild<ResultGrid*>();
        const odbc::Recordset rs = g->recordset();
        for (int i = 0; i < g->rowCount(); ++i)
            if (rs.valueAt(i, rs.indexOf("Or_Codigo")).toString() == origem) g->setCurrentRow(i);
    }
    QString runs(const QString& origem) {
        return valor("SELECT coalesce(string_agg(to_char(Atv_Data_Atv, 'DD/MM/YYYY HH24:MI:SS') || ' ' || Atv_Status, ';' "
                     "ORDER BY Or_Seq), '') FROM cnc_exec_proc WHERE Or_Codigo = '" + origem + "'");
    }
};

}  // namespace

// The moments as the call sends them, whatever the workstation writes.
TEST(IntEntradaTexto, MomentosEChamada) {
    const QDateTime pedido(QDate(2024, 3, 15), QTime(10, 42, 7));
    const QString b(19, ' ');
    EXPECT_EQ(frmIntEntrada::comandoAgendar("M1", pedido, QDateTime(QDate(2024, 3, 16), QTime(6, 0))),
              "SP_CNC_EXEC_PROC_INC 'M1'" + b + ", '15/03/2024 10:42:07'" + b + ", '16/03/2024 06:00:00'" + b + ", '0'");
    EXPECT_EQ(frmIntEntrada::comandoAgendar("D'X", pedido, QDateTime(QDate(2024, 3, 16), QTime(0, 0))),
              "SP_CNC_EXEC_PROC_INC 'D''X'" + b + ", '15/03/2024 10:42:07'" + b + ", '16/03/2024'" + b + ", '0'");
    EXPECT_EQ(frmIntEntrada::momento(QDateTime(QDate(2024, 3, 16), QTime(0, 0, 1))), "16/03/2024 00:00:01");
}

// Scheduled for a chosen moment, twice: two pending runs that the scheduled-runs list shows; a
// midnight moment is stored as the day at 00:00.
TEST_F(IntEntrada, AgendaEApareceNaLista) {
    frmIntEntrada w;
    w.show();
    ASSERT_GT(w.findChild<ResultGrid*>()->rowCount(), 10);
    escolher(w, "B3");
    control<QDateTimeEdit>(w, "dtpDataExec")->setDateTime(QDateTime(QDate(2024, 3, 16), QTime(6, 0)));
    s->clear();
    const int beeps = ui::beepCount();
    click(w, "cmdExecutar");
    click(w, "cmdExecutar");
    EXPECT_EQ(ui::beepCount(), beeps + 2);
    control<QDateTimeEdit>(w, "dtpDataExec")->setDateTime(QDateTime(QDate(2024, 3, 17), QTime(0, 0)));
    click(w, "cmdExecutar");
    ASSERT_EQ(s->messages().size(), 3);
    EXPECT_EQ(s->last().text, "Processamento agendado com sucesso!");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(runs("B3"), "16/03/2024 06:00:00 0;16/03/2024 06:00:00 0;17/03/2024 00:00:00 0");

    frmConsProc lista;
    lista.show();
    control<QDateEdit>(lista, "dtpDataAtv")->setDate(QDate(2024, 3, 16));
    click(lista, "cmdLocalizar");
    ResultGrid* g = lista.findChild<ResultGrid*>();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->recordset().text("Or_Nome"), "Extrato Banco 341");
    EXPECT_EQ(g->recordset().text("Sts_Descricao"), "Pendente");
}

// An origin without a program is refused before any call; an origin the procedure does not
// know gets its own message in the general error box, and no success.
TEST_F(IntEntrada, Recusas) {
    db->exec("UPDATE cnc_origem_arquivo SET Or_Path_Executavel = NULL WHERE Or_Codigo = 'LG';"
             "UPDATE cnc_origem_arquivo SET Or_Path_Executavel = '' WHERE Or_Codigo = 'F3';"
             "INSERT INTO cnc_origem_arquivo (Or_Codigo, Or_Nome, Or_Path_Executavel) VALUES ('ZZ', 'Some', 'C:\\Bin')");
    frmIntEntrada w;
    w.show();
    for (const char* origem : {"LG", "F3"}) {
        escolher(w, origem);
        s->clear();
        click(w, "cmdExecutar");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, "Origem de arquivo sem a informação do executável!");
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        EXPECT_EQ(runs(origem), "");
    }

    escolher(w, "ZZ");
    db->exec("DELETE FROM cnc_origem_arquivo WHERE Or_Codigo = 'ZZ'");
    s->clear();
    click(w, "cmdExecutar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"));
    EXPECT_TRUE(s->last().text.contains("Origem de arquivo ZZ não cadastrada."));
}

// An origin whose folders and program were last written by another user, or by a write that
// named nobody, is not queued (Admin told to save it himself); once a save named Admin, it is.
TEST_F(IntEntrada, SoOrigemQueOAdminSalvou) {
    const struct {
        const char* usuario;
        const char* mensagem;
        const char* filas;
    } casos[] = {{"RESTRITO", nullptr, "0"}, {nullptr, nullptr, "0"}, {"ADMIN", "Processamento agendado com sucesso!", "1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario ? c.usuario : "nulo");
        db->exec(QString("DELETE FROM cnc_exec_proc WHERE Or_Codigo = 'B3';"
                         "UPDATE cnc_origem_arquivo SET Or_Path_Entrada = Or_Path_Entrada || '/', Usuario_Altr = %1 "
                         "WHERE Or_Codigo = 'B3'")
                     .arg(c.usuario ? "'" + QString(c.usuario) + "'" : QString("NULL")));
        frmIntEntrada w;
        w.show();
        escolher(w, "B3");
        s->clear();
        click(w, "cmdExecutar");
        EXPECT_EQ(s->texts(),
                  QStringList{c.mensagem ? QString::fromUtf8(c.mensagem) : frmIntEntrada::kNaoDoAdminParaOAdmin});
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_exec_proc WHERE Or_Codigo = 'B3'"), c.filas);
    }
}

// The hour and minute typed into the picker are the moment stored: the seconds of when the
// window opened go nowhere.
TEST_F(IntEntrada, HorarioDigitadoSemOsSegundosDaAbertura) {
    Clock::pin(QDateTime(QDate(2024, 3, 15), QTime(10, 42, 37)));
    struct Solta { ~Solta() { Clock::unpin(); } } solta;
    frmIntEntrada w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    escolher(w, "B3");
    auto* d = control<QDateTimeEdit>(w, "dtpDataExec");
    d->setFocus();
    d->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(d, "2359");
    EXPECT_EQ(d->time().toString("HH:mm"), "23:59");
    click(w, "cmdExecutar");
    EXPECT_EQ(runs("B3"), "15/03/2024 23:59:00 0");
}
