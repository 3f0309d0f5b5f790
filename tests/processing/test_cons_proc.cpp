// The scheduled processor runs, offscreen against the stand-in, reloads fired through the
// timer's signal: the status panel, the three refusals of Cancelar, a cancel and its refusal
// by the procedure, and a failed reload that leaves the list refreshing; the call texts as a
// SQL Server receives them.
#include "support/ChaveDosTestes.h"
#include "processing/frmConsProc.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "forms/ResultGrid.h"
#include "platform/ui/Hourglass.h"
#include "shell/SessaoShell.h"
#include "support/PelaJanela.h"
#include "support/RecordingDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

class ConsProc : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    static QTimer* timer(frmConsProc& w) { return w.findChild<QTimer*>("Timer_Atualizacao"); }
    static void tick(frmConsProc& w) { QMetaObject::invokeMethod(timer(w), "timeout", Qt::DirectConnection); }
    static ResultGrid* lista(frmConsProc& w) { return w.findChild<ResultGrid*>(); }
    // Runs of one origin scheduled on a day, with a status each.
    void agendar(const QDate& dia, const QList<int>& status) {
        for (int s : status)
            db->exec(QString("INSERT INTO cnc_exec_proc (Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status) "
                             "VALUES ('TE', '%1 05:00', '%1 06:00', %2)").arg(dia.toString(Qt::ISODate)).arg(s));
    }
    // The window open on a day, its first reload made.
    void abrir(frmConsProc& w, const QDate& dia) {
        w.show();
        control<QDateEdit>(w, "dtpDataAtv")->setDate(dia);
        tick(w);
    }
};

}  // namespace

// Panel 2 stays empty after the reload made at opening and shows the count from the first
// timer reload on; the timer runs every five seconds.
TEST_F(ConsProc, PainelDeRegistros) {
    const QDate um(2024, 3, 15), doze(2024, 3, 16);
    agendar(um, {0});
    agendar(doze, QList<int>(12, 2));
    frmConsProc w;
    control<QDateEdit>(w, "dtpDataAtv");
    w.show();
    EXPECT_EQ(lista(w)->panelText(2), "");
    EXPECT_EQ(lista(w)->rowCount(), 8);   // today's demo runs
    EXPECT_TRUE(timer(w)->isActive());
    EXPECT_EQ(timer(w)->interval(), 5000);
    struct Caso { QDate dia; QString painel; } casos[] = {{um, "1  Registro"}, {doze, "12  Registros"}, {QDate(2001, 1, 1), ""}};
    for (const Caso& c : casos) {
        control<QDateEdit>(w, "dtpDataAtv")->setDate(c.dia);
        tick(w);
        EXPECT_EQ(lista(w)->panelText(2), c.painel);
        EXPECT_EQ(lista(w)->panelText(1), "");
        EXPECT_TRUE(timer(w)->isActive());
    }
    EXPECT_TRUE(s->messages().isEmpty());
}

// The refusals: no option 4542, an empty list, a run neither pending nor running.
TEST_F(ConsProc, RecusasDoCancelamento) {
    const QDate dia(2024, 3, 15);
    agendar(dia, {3});
    frmConsProc w;
    abrir(w, dia);
    globals::gsUsuario = "CONSULTA";
    click(w, "cmdCancelar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Seu perfil não está autorizado a cancelar processadores agendados!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção");

    globals::gsUsuario = "Admin";
    s->clear();
    const int beeps = ui::beepCount();
    click(w, "cmdCancelar");
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Só é possível cancelar uma transação Pendente ou Em andamento.");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(valor("SELECT Atv_Status FROM cnc_exec_proc WHERE Atv_Data_Atv::date = '2024-03-15'"), "3");

    control<QDateEdit>(w, "dtpDataAtv")->setDate(QDate(2001, 1, 1));
    tick(w);
    s->clear();
    click(w, "cmdCancelar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Nenhum registro foi selecionado!");
    EXPECT_EQ(s->last().title, "");
}

// A cancel asks nothing, says nothing and shows the new status at once; a run another user
// cancelled since the last reload is refused with the procedure's own message.
TEST_F(ConsProc, Cancelamento) {
    const QDate dia(2024, 3, 15);
    agendar(dia, {0, 1});
    frmConsProc w;
    abrir(w, dia);
    ASSERT_EQ(lista(w)->rowCount(), 2);
    lista(w)->setCurrentRow(0);
    click(w, "cmdCancelar");
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(valor("SELECT string_agg(Atv_Status::text, ',' ORDER BY Or_Seq) FROM cnc_exec_proc "
                    "WHERE Atv_Data_Atv::date = '2024-03-15'"), "3,1");
    EXPECT_EQ(lista(w)->recordset().text("Sts_Descricao"), "Cancelado");
    EXPECT_TRUE(timer(w)->isActive());

    lista(w)->setCurrentRow(1);
    db->exec("UPDATE cnc_exec_proc SET Atv_Status = 3 WHERE Atv_Status = 1 AND Atv_Data_Atv::date = '2024-03-15'");
    click(w, "cmdCancelar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar o cancelamento de agendamento. "
                                          "Atualização cancelada.\r\r"));
    EXPECT_TRUE(s->last().text.contains("foi alterado desde a consulta. Atualize a lista."));
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_EQ(s->last().title, "Erro");
}

// The user picks the second of three pending runs with a click, the list refreshes, and
// Cancelar (clicked too) cancels the run he picked, wherever the refresh put it; when the refresh
// no longer finds it, no row stays chosen and Cancelar refuses, cancelling nothing.
TEST_F(ConsProc, RecargaMantemOAgendamentoEscolhido) {
    const QDate dia(2024, 3, 15);
    const auto status = [this] {
        return valor("SELECT string_agg(Atv_Status::text, ',' ORDER BY Or_Seq) FROM cnc_exec_proc "
                     "WHERE Atv_Data_Atv::date = '2024-03-15'");
    };
    struct Caso {
        const char* entreRecargas;
        const char* sql;        // what changes in the base before the refresh (%1: the chosen run)
        const char* depois;     // the statuses of the day's runs after Cancelar, by their key
        const char* mensagem;   // what Cancelar says, if anything
    } casos[] = {
        {"nada", "", "0,3,0", ""},
        {"um agendamento anterior aparece",
         "INSERT INTO cnc_exec_proc (Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status) "
         "VALUES ('TE', '2024-03-15 04:00', '2024-03-15 04:30', 0)",
         "0,3,0,0", ""},
        {"o primeiro sai do dia", "UPDATE cnc_exec_proc SET Atv_Data_Atv = Atv_Data_Atv + interval '1 day' "
                                  "WHERE Or_Seq = (SELECT min(Or_Seq) FROM cnc_exec_proc WHERE Atv_Data_Atv::date = '2024-03-15')",
         "3,0", ""},
        {"o escolhido sai do dia", "UPDATE cnc_exec_proc SET Atv_Data_Atv = Atv_Data_Atv + interval '1 day' WHERE Or_Seq = %1",
         "0,0", "Nenhum registro foi selecionado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entreRecargas);
        db->exec("DELETE FROM cnc_exec_proc WHERE Atv_Data_Atv::date BETWEEN '2024-03-15' AND '2024-03-16'");
        agendar(dia, {0, 0, 0});
        frmConsProc w;
        abrir(w, dia);
        QTableView* grade = lista(w)->grid();
        ASSERT_EQ(lista(w)->rowCount(), 3);
        pelaJanela::clicar(*grade->viewport(), grade->visualRect(grade->model()->index(1, 0)).center());
        const QString escolhido = lista(w)->recordset().text("Or_Seq");
        if (*c.sql) db->exec(QString(c.sql).arg(escolhido));
        tick(w);
        // What the user sees chosen is what Cancelar acts on.
        const QModelIndexList marcadas = grade->selectionModel()->selectedRows();
        if (*c.mensagem) {
            EXPECT_TRUE(marcadas.isEmpty());
        } else {
            ASSERT_EQ(marcadas.size(), 1);
            EXPECT_EQ(marcadas[0].row(), lista(w)->currentRow());
            EXPECT_EQ(lista(w)->recordset().text("Or_Seq"), escolhido);
        }
        s->clear();
        pelaJanela::clicar(*control<QPushButton>(w, "cmdCancelar"));
        EXPECT_EQ(s->texts().join("|"), c.mensagem);
        EXPECT_EQ(status(), c.depois);
        if (!*c.mensagem) {
            EXPECT_EQ(valor("SELECT Atv_Status FROM cnc_exec_proc WHERE Or_Seq = " + escolhido), "3");
        }
    }
}

// A double-click on a row does nothing.
TEST_F(ConsProc, DuploCliqueNaoFazNada) {
    frmConsProc w;
    abrir(w, QDate(2024, 6, 30));
    emit lista(w)->selectRequested();
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_TRUE(s->modals().isEmpty());
}

namespace {

class TextosConsProc : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;
    QList<odbc::ProviderError> falhas;
    void SetUp() override {
        SessaoDeTeste::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = "Zel#Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;#";
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;   // no statement templates
            if (t.contains("CNC_CONS_EXEC_PROC_STATUS"))
                r.recordset = makeRecordset({"Sts_Codigo", "Sts_Descricao"}, {{0, "Pendente"}, {1, "Em andamento"}});
            else if (t.contains("CNC_CONS_EXEC_PROC"))
                r.recordset = makeRecordset({"Or_Seq", "Or_Nome", "Atv_Data_Inc", "Atv_Data_Atv", "Sts_Descricao", "Atv_Status"},
                                            {{17, "TE", QDateTime(), QDateTime(), "Pendente", 0}});
            return r;
        };
    }
};

}  // namespace

// The call texts as the window composes them, blanks and all; the list of one status and the
// cancel run for real on the stand-in (ChamadasNoBanco below).
TEST(TextosConsProcComando, ComBrancos) {
    EXPECT_EQ(frmConsProc::comandoLista("", QDate(2024, 3, 15)),
              "CNC_CONS_EXEC_PROC Null" + QString(17, ' ') + ", '15/03/2024'");
    EXPECT_EQ(frmConsProc::comandoLista("1", QDate(2024, 3, 15)),
              "CNC_CONS_EXEC_PROC '1'" + QString(17, ' ') + ", '15/03/2024'");
    EXPECT_EQ(frmConsProc::comandoCancelar(17, "0"),
              "SP_CNC_EXEC_PROC_STS 17" + QString(19, ' ') + ", '0'" + QString(19, ' ') + ", '3'");
}

// What the window sends reaches a SQL Server through the connection object: the list at
// opening, by Localizar with a status, and the cancel of the current run.
TEST_F(TextosConsProc, ChamadasAoServidor) {
    UiScript s;
    s.answerAlways([](const ui::Message&) { return ui::vbOK; });
    frmConsProc w;
    w.show();
    control<QDateEdit>(w, "dtpDataAtv")->setDate(QDate(2024, 3, 15));
    rec->clear();
    control<QComboBox>(w, "dcStatus")->setCurrentIndex(2);   // after the blank line and "Pendente"
    click(w, "cmdLocalizar");
    click(w, "cmdCancelar");
    QStringList chamadas;
    for (const QString& t : rec->executed())
        if (!t.contains("CRM_TEMPLATES")) chamadas << t.simplified();
    EXPECT_EQ(chamadas, (QStringList{"CNC_CONS_EXEC_PROC '1', '15/03/2024'", "SP_CNC_EXEC_PROC_STS 17 , '0', '3'",
                                     "CNC_CONS_EXEC_PROC '1', '15/03/2024'"}));
}

// A reload that fails shows its box and leaves the list refreshing: the pointer back, panel 1
// empty, the timer on; once the server answers again the next tick reloads.
TEST_F(TextosConsProc, RecargaQueFalhaContinuaAtualizando) {
    UiScript s;
    frmConsProc w;
    w.show();
    s.clear();   // the form check: no menu table here
    rec->failOn.insert("Null" + QString(17, ' '), QList<odbc::ProviderError>{
        odbc::ProviderError{10054, "08S01", "Communication link failure"}});
    QMetaObject::invokeMethod(w.findChild<QTimer*>("Timer_Atualizacao"), "timeout", Qt::DirectConnection);
    ASSERT_EQ(s.messages().size(), 1);
    // A session lost is said alone, in plain words, with the driver's own once.
    EXPECT_FALSE(s.last().text.contains("Operação cancelada")) << s.last().text.toStdString();
    EXPECT_TRUE(s.last().text.contains("Communication link failure")) << s.last().text.toStdString();
    EXPECT_EQ(ui::Hourglass::depth(), 0);
    EXPECT_EQ(w.findChild<ResultGrid*>()->panelText(1), "");
    EXPECT_TRUE(w.findChild<QTimer*>("Timer_Atualizacao")->isActive());

    rec->failOn.clear();
    s.clear();
    QMetaObject::invokeMethod(w.findChild<QTimer*>("Timer_Atualizacao"), "timeout", Qt::DirectConnection);
    EXPECT_TRUE(s.messages().isEmpty());
    EXPECT_EQ(w.findChild<ResultGrid*>()->panelText(2), "1  Registro");
}

// The list of one status and the cancel, composed as the window does, run on the stand-in.
TEST_F(ConsProc, ChamadasNoBanco) {
    agendar(QDate(2024, 3, 15), {0, 1});
    odbc::Recordset rs = conexao->ExecutarSpSQL(frmConsProc::comandoLista("1", QDate(2024, 3, 15)), db->connectionString("zel_dados"), database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 1);
    conexao->ExecutarCommandSQL(frmConsProc::comandoCancelar(rs.value("Or_Seq").toLongLong(), "1"),
                                db->connectionString("zel_dados"), database::ChaveDosTestes::chave());
    EXPECT_EQ(valor("SELECT Atv_Status FROM cnc_exec_proc WHERE Or_Seq = " + rs.text("Or_Seq")), "3");
}

// One status, then the blank line back to every status.
TEST_F(ConsProc, FiltroDeStatus) {
    frmConsProc w;
    abrir(w, QDate(2024, 6, 30));
    auto* status = control<QComboBox>(w, "dcStatus");
    EXPECT_EQ(status->currentText(), "");
    status->setCurrentIndex(status->findText("Pendente"));
    click(w, "cmdLocalizar");
    EXPECT_EQ(lista(w)->rowCount(), 3);
    status->setCurrentIndex(0);
    click(w, "cmdLocalizar");
    EXPECT_EQ(lista(w)->rowCount(), 8);
}
