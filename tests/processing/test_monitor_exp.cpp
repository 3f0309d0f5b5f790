// The export monitor: its call texts as a SQL Server base receives them (recording driver), then
// the window offscreen against the stand-in on a fixture of known exports: the opening search,
// the refusal of the dates and the 30-day question, the events of an export in the pop-up, the
// header click that reads the list again with its total, the refresh by the timer's ticks, and
// the window opened from the menu (not counted, no form check).
#include "data_access/StatementTemplates.h"
#include "data_access/modDralo.h"
#include "forms/ResultGrid.h"
#include "processing/AtualizacaoMonitor.h"
#include "processing/MenuWindows.h"
#include "processing/frmMonitorExp.h"
#include "processing/frmMonitorPopups.h"
#include "JanelaDeProcessamento.h"
#include "session/globals.h"
#include "support/PelaJanela.h"
#include "support/TextosGravados.h"
#include "support/JanelaPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

class TextosMonitorExp : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        modDralo::reiniciarEstado();
        base(kSql);
        Clock::pin(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    }
    static QString recebido(const QString& t) {
        return StatementTemplates::fnMontarComandoCom(t, [](const QString& alias) { return alias; });
    }
    QStringList chamadas() const {
        QStringList r;
        for (const QString& t : rec->texts(RecordedCall::Execute))
            if (t.startsWith("CNC_") && !t.startsWith("CNC_CONS_CONFIG")) r << t;
        return r;
    }
};

class MonitorExp : public JanelaDeProcessamento<frmMonitorExp> {
protected:
    void SetUp() override {
        JanelaDeProcessamento::SetUp();
        // Today (30/06/2024): three exports; 29/06 one; 31/05 one (31 days before today).
        db->exec(R"SQL(
DELETE FROM cnc_evento_diario_exp; DELETE FROM cnc_janela_exportacao;
INSERT INTO cnc_janela_exportacao (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT)
OVERRIDING SYSTEM VALUE VALUES
  (57, 'SAP', 1, 3, '2024-06-30 06:00'), (58, 'CONTABIL', 2, 2, '2024-06-30 08:15'),
  (59, 'ANTECIPACAO', 3, 1, '2024-06-30 23:59:59'), (50, 'CONTABIL_NE', 1, 4, '2024-06-29 06:00'),
  (40, 'SAP', 1, 3, '2024-05-31 06:00');
INSERT INTO cnc_evento_diario_exp (SEQ_EXP, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO) VALUES
  (57, 1, '2024-06-30 06:00', 'Agendamento'), (57, 2, '2024-06-30 06:05', 'Início da exportação'),
  (57, 3, '2024-06-30 06:17', 'Fim da exportação'), (58, 1, '2024-06-30 08:15', 'Agendamento');
)SQL");
    }
    ResultGrid* lista() { return grade("DataGridExp"); }
    QStringList ordens() {
        QStringList r;
        const odbc::Recordset rs = lista()->recordset();
        if (!rs.isOpen()) return r;
        for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, rs.indexOf("SEQ_EXP")).toString();
        return r;
    }
    QString total() { return control<QLineEdit>(*w, "txtTotalExp")->text(); }
    void periodo(bool marcado, QDate de, QDate ate) {
        control<QCheckBox>(*w, "chkDataExp")->setChecked(marcado);
        control<QDateEdit>(*w, "dtpDeDataExp")->setDate(de);
        control<QDateEdit>(*w, "dtpAteDataExp")->setDate(ate);
    }
    void tique() { QMetaObject::invokeMethod(control<QTimer>(*w, "TimerMonitor"), "timeout"); }
};

}  // namespace

// The opening search (no status, today twice), the status and period chosen, the period
// unticked, a status typed that is no code, and the events of export 57.
TEST_F(TextosMonitorExp, CallTexts) {
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.startsWith("CNC_EVENTO_EXP"))
            r.recordset = makeRecordset({"EVE_ID_EVENTO", "EVE_NOME_EVENTO"}, {{1, "Aguardando"}, {2, "Exportando"}});
        else if (t.startsWith("CNC_JANELA_EXPORTACAO"))
            r.recordset = makeRecordset({"SEQ_EXP", "ARQS_NOME_EXPORTACAO", "EVE_NOME_EVENTO", "DATA_EXPORT"},
                                        {{57, "SAP", "Exportando", QDateTime(QDate(2024, 3, 1), QTime(6, 0))}});
        return r;
    };
    frmMonitorExp w;
    w.show();
    EXPECT_EQ(chamadas(), QStringList({"CNC_EVENTO_EXP", recebido("CNC_JANELA_EXPORTACAO NULL,'20/03/2024','20/03/2024'")}));

    struct Caso {
        const char* nome;
        int status;   // item of the combo, -1 none
        QString digitado;
        bool marcado;
        QString esperado;
    } casos[] = {
        {"status e período", 1, {}, true, "CNC_JANELA_EXPORTACAO '2','01/03/2024','15/03/2024'"},
        {"nada", -1, {}, false, "CNC_JANELA_EXPORTACAO NULL,NULL,NULL"},
        {"período sem status", -1, {}, true, "CNC_JANELA_EXPORTACAO NULL,'01/03/2024','15/03/2024'"},
        {"status sem período", 0, {}, false, "CNC_JANELA_EXPORTACAO '1',NULL,NULL"},
        {"texto que não é status", -1, "Exp'", false, "CNC_JANELA_EXPORTACAO NULL,NULL,NULL"},
    };
    auto* combo = w.findChild<QComboBox*>("cboStatusProcessamento");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        combo->setCurrentIndex(c.status);
        if (!c.digitado.isEmpty()) combo->setEditText(c.digitado);
        w.findChild<QCheckBox*>("chkDataExp")->setChecked(c.marcado);
        w.findChild<QDateEdit*>("dtpDeDataExp")->setDate(QDate(2024, 3, 1));
        w.findChild<QDateEdit*>("dtpAteDataExp")->setDate(QDate(2024, 3, 15));
        rec->clear();
        click(w, "cmdFiltrar");
        EXPECT_EQ(chamadas(), QStringList({recebido(c.esperado)}));
    }
    rec->clear();
    auto* t = w.findChild<QTableView*>("DataGridExp");
    const QPoint p = t->visualRect(t->model()->index(0, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(chamadas(), QStringList({recebido("CNC_EVENTO_DIARIO_EXP '57'")}));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    for (QWidget* j : QApplication::topLevelWidgets())
        if (j->objectName() == "frmMonitorEventos") delete j;
}

// The texts as the window composes them: commas without blanks, NULL for what is not chosen.
TEST(TextosMonitorExpComposicao, CommasWithoutBlanks) {
    using database::Arg;
    EXPECT_EQ(monitorExp::chamadaExportacoes(Arg::text("2"), true, QDate(2024, 3, 1), QDate(2024, 3, 15)),
              "CNC_JANELA_EXPORTACAO '2','01/03/2024','15/03/2024'");
    EXPECT_EQ(monitorExp::chamadaExportacoes(Arg::null(), false, QDate(2024, 3, 1), QDate(2024, 3, 15)),
              "CNC_JANELA_EXPORTACAO NULL,NULL,NULL");
    EXPECT_EQ(monitorExp::chamadaEventos("57"), "CNC_EVENTO_DIARIO_EXP '57'");
}

// Opened: today's exports in any status, the count beside them; no form check, not counted.
TEST_F(MonitorExp, OpeningListsTodaysExports) {
    globals::glOpcaoMenuAtual = 4242;
    abrir();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 4242);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_EQ(w->windowTitle(), "Monitor Exportação ZEL");
    EXPECT_TRUE(control<QCheckBox>(*w, "chkDataExp")->isChecked());
    EXPECT_EQ(ordens(), QStringList({"59", "58", "57"}));
    EXPECT_EQ(total(), "3");
    QStringList legendas;
    for (int c = 0; c < lista()->model()->columnCount(); ++c)
        legendas << lista()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(legendas, QStringList({"Ordem de Exportação", "Nome Arquivo", "Status Processamento", "Data Exportação"}));
    // A status chosen: the list narrows to it.
    auto* status = control<QComboBox>(*w, "cboStatusProcessamento");
    status->setCurrentIndex(status->findText("Exportando"));
    click(*w, "cmdAtualizar");
    EXPECT_EQ(ordens(), QStringList({"58"}));
    EXPECT_EQ(total(), "1");
}

// The start after the end is refused, ticked or not, and nothing is loaded; more than 30 days
// asks, No loads nothing, Yes loads; exactly 30 days asks nothing.
TEST_F(MonitorExp, DateRefusalAndQuestion) {
    abrir();
    periodo(false, QDate(2024, 6, 30), QDate(2024, 6, 29));
    click(*w, "cmdFiltrar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Data inicial da Exportação não pode ser maior do que a data final da Exportação.");
    EXPECT_EQ(s->last().title, "Monitor Exportação ZEL");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_EQ(total(), "3");

    s->clear();
    periodo(true, QDate(2024, 5, 30), QDate(2024, 6, 30));
    s->answer(ui::vbNo);
    click(*w, "cmdFiltrar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Intervalo de Data Exportação superior a 30 dias. Deseja continuar?");
    EXPECT_EQ(s->last().title, "Monitor Exportação ZEL");
    EXPECT_EQ(s->last().buttons, ui::vbYesNo);
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(ordens(), QStringList({"59", "58", "57"}));
    s->answer(ui::vbYes);
    click(*w, "cmdFiltrar");
    EXPECT_EQ(ordens(), QStringList({"59", "58", "57", "50", "40"}));
    EXPECT_EQ(total(), "5");

    s->clear();
    periodo(true, QDate(2024, 5, 31), QDate(2024, 6, 30));
    click(*w, "cmdFiltrar");
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(total(), "5");
    // Unticked: no date filter and no question, whatever the pickers hold.
    periodo(false, QDate(2024, 1, 1), QDate(2024, 6, 30));
    click(*w, "cmdFiltrar");
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(total(), "5");
}

// A double-click on an export shows its events in the pop-up; another export rebinds the same
// pop-up; a double-click on an empty list shows nothing.
TEST_F(MonitorExp, EventsOfAnExport) {
    abrir();
    QTableView* t = control<QTableView>(*w, "DataGridExp");
    auto duplo = [&](int linha) {
        const QPoint p = t->visualRect(t->model()->index(linha, 1)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    };
    duplo(2);   // 57
    auto* eventos = qobject_cast<frmMonitorEventos*>(FormHelper::aberta("frmMonitorEventos"));
    ASSERT_TRUE(eventos);
    const odbc::Recordset rs = eventos->lista()->recordset();
    QStringList nomes;
    for (int i = 0; i < rs.recordCount(); ++i) nomes << rs.valueAt(i, rs.indexOf("TEV_DESCRICAO_EVENTO")).toString();
    EXPECT_EQ(nomes, QStringList({"Agendamento", "Início da exportação", "Fim da exportação"}));
    duplo(1);   // 58
    EXPECT_EQ(qobject_cast<frmMonitorEventos*>(FormHelper::aberta("frmMonitorEventos")), eventos);
    EXPECT_EQ(eventos->lista()->rowCount(), 1);

    delete eventos;
    periodo(true, QDate(2024, 1, 1), QDate(2024, 1, 2));
    click(*w, "cmdFiltrar");
    EXPECT_EQ(total(), "0");
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(FormHelper::aberta("frmMonitorEventos"));
    EXPECT_TRUE(s->messages().isEmpty());
}

// The user picks an export with a click and the automatic search runs (a later export comes in
// meanwhile): Enter on the list shows the events of the export he picked. Once the search no
// longer finds it, no row is chosen and Enter shows nothing.
TEST_F(MonitorExp, BuscaAutomaticaMantemAExportacaoEscolhida) {
    abrir();
    w->atualizacao().definirLimite("1");
    QTableView* t = control<QTableView>(*w, "DataGridExp");
    ASSERT_EQ(ordens(), QStringList({"59", "58", "57"}));
    pelaJanela::clicar(*t->viewport(), t->visualRect(t->model()->index(1, 0)).center());
    db->exec("INSERT INTO cnc_janela_exportacao (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT) "
             "OVERRIDING SYSTEM VALUE VALUES (60, 'CONTABIL', 4, 1, '2024-06-30 20:00')");
    tique();
    ASSERT_EQ(ordens(), QStringList({"59", "60", "58", "57"}));
    pelaJanela::tecla(*t, Qt::Key_Return);
    auto* eventos = qobject_cast<frmMonitorEventos*>(FormHelper::aberta("frmMonitorEventos"));
    ASSERT_TRUE(eventos);
    const odbc::Recordset rs = eventos->lista()->recordset();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.valueAt(0, rs.indexOf("TEV_DESCRICAO_EVENTO")).toString(), "Agendamento");   // 58's only event
    delete eventos;

    db->exec("DELETE FROM cnc_evento_diario_exp WHERE SEQ_EXP = 58; DELETE FROM cnc_janela_exportacao WHERE SEQ_EXP = 58");
    tique();
    EXPECT_EQ(lista()->currentRow(), -1);
    EXPECT_TRUE(t->selectionModel()->selectedRows().isEmpty());
    pelaJanela::tecla(*t, Qt::Key_Return);
    EXPECT_FALSE(FormHelper::aberta("frmMonitorEventos"));
    EXPECT_TRUE(s->messages().isEmpty());
}

// A header click reads the list again in the clicked order; the total then counts the rows the
// list shows, also when exports arrived since the last search.
TEST_F(MonitorExp, HeaderClickRequeriesWithItsTotal) {
    abrir();
    db->exec("INSERT INTO cnc_janela_exportacao (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT) "
             "OVERRIDING SYSTEM VALUE VALUES (60, 'CONTABIL', 4, 1, '2024-06-30 11:00')");
    QHeaderView* h = control<QTableView>(*w, "DataGridExp")->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    QStringList nomes;
    const odbc::Recordset rs = lista()->recordset();
    for (int i = 0; i < rs.recordCount(); ++i) nomes << rs.valueAt(i, rs.indexOf("ARQS_NOME_EXPORTACAO")).toString();
    EXPECT_EQ(nomes, QStringList({"ANTECIPACAO", "CONTABIL", "CONTABIL", "SAP"}));
    EXPECT_EQ(total(), "4");
    EXPECT_EQ(lista()->rowCount(), 4);
}

// The timer's ticks: the search at the limit (30 with entry 618 blank), the count back to 0;
// the buttons leave the count as it is.
TEST_F(MonitorExp, Refresh) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = NULL WHERE Tipo_Config = 618");
    abrir();
    AtualizacaoMonitor& a = w->atualizacao();
    EXPECT_EQ(a.limite(), 30);
    EXPECT_TRUE(control<QTimer>(*w, "TimerMonitor")->isActive());
    EXPECT_EQ(control<QTimer>(*w, "TimerMonitor")->interval(), 60000);
    db->exec("DELETE FROM cnc_janela_exportacao WHERE SEQ_EXP = 59");
    for (int i = 0; i < 29; ++i) tique();
    click(*w, "cmdAtualizar");
    EXPECT_EQ(a.contagem(), 29);
    db->exec("DELETE FROM cnc_janela_exportacao WHERE SEQ_EXP = 58");
    tique();
    EXPECT_EQ(ordens(), QStringList({"57"}));
    EXPECT_EQ(a.contagem(), 0);
}

// Entry 618 that is not a whole number counts as blank: a reload every 30 ticks, no error box.
TEST_F(MonitorExp, Entry618NotANumber) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '2,5' WHERE Tipo_Config = 618");
    abrir();
    EXPECT_EQ(w->atualizacao().limite(), 30);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    tique();
    EXPECT_EQ(w->atualizacao().contagem(), 1);
}

// From the menu: a child of the main window, not counted, so the change of system stays allowed.
TEST_F(MonitorExp, FromTheMenu) {
    QWidget* j = doMenu("MnuMonitorExp", "frmMonitorExp");
    ASSERT_TRUE(j);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_TRUE(janela_principal::propria().podeMudarSistema());
    EXPECT_EQ(janela_principal::propria().mdiArea()->activeSubWindow()->widget(), j);
}
