// The processing monitor offscreen against the stand-in, through its named controls, on a
// fixture of known files received on 30/06/2024 (the stand-in's today): the boxes, the chart's
// labels and values, the received-file list under its two check boxes, the drill-downs, the
// events, the log buttons, the validation and its questions, the refresh, and the faults the
// window mends (a failed load leaves nothing stale, the period's last day counts whole, N never
// below 0, an empty drill-down after a search without files).
#include "forms/DataCombo.h"
#include "forms/ResultGrid.h"
#include "platform/chart/Chart.h"
#include "processing/AtualizacaoMonitor.h"
#include "processing/Janelas.h"
#include "processing/MenuWindows.h"
#include "processing/frmMonitor.h"
#include "processing/frmMonitorPopups.h"
#include "shell/SessaoShell.h"
#include "support/PelaJanela.h"
#include "support/JanelaPrincipal.h"
#include "support/UsuariosRestritos.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Store 101: 5 files expected on 30/06 (P1..P5) and one on 01/07 (P6); 7 received on 30/06:
// three processed (one of them at 14:35 on the period's last day), one matched to P6 (after the
// period), two never expected, one processing. Store 102: one expected file received twice.
const char* const kFixture = R"SQL(
DELETE FROM cnc_evento_diario; DELETE FROM cnc_arquivo_recebido; DELETE FROM cnc_arquivo_previsto;
INSERT INTO cnc_arquivo_previsto (ARQP_ID_ARQUIVO_PREVISTO, Or_Codigo, Loj_Numero_Loja, TARQ_ID_TIPO_ARQUIVO,
       ARQP_DATA_RECEBIMENTO, ARQP_DATA_MOVIMENTO) OVERRIDING SYSTEM VALUE VALUES
  (1, 'TE', 101, 1, '2024-06-30', '2024-06-29'), (2, 'TE', 101, 1, '2024-06-30', '2024-06-29'),
  (3, 'TE', 101, 1, '2024-06-30', '2024-06-29'), (4, 'V1', 101, 3, '2024-06-30', '2024-06-29'),
  (5, 'V1', 101, 3, '2024-06-30', '2024-06-29'), (6, 'F1', 101, 5, '2024-07-01', '2024-06-30'),
  (7, 'TE', 102, 1, '2024-06-30', '2024-06-29');
INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, Loj_Numero_Loja,
       TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, ARQR_DATA_RECEBIMENTO, ARQR_DATA_INCLUSAO,
       ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO, ARQP_ID_ARQUIVO_PREVISTO) OVERRIDING SYSTEM VALUE VALUES
  (11, 9900102, 'TE', 101, 1, 'R1.TXT', 4, '2024-06-30', '2024-06-30 05:00', '2024-06-29', '2024-06-29', 1),
  (12, 9900101, 'TE', 101, 1, 'R2.TXT', 4, '2024-06-30 14:35', '2024-06-30 14:40', '2024-06-29', '2024-06-29', 2),
  (13, 9900102, 'TE', 101, 1, 'R3.TXT', 4, '2024-06-30', '2024-06-30 05:10', '2024-06-29', '2024-06-29', 3),
  (14, 9900102, 'F1', 101, 5, 'R4.TXT', 1, '2024-07-01', '2024-06-30 06:00', '2024-06-30', '2024-06-30', 6),
  (15, 9900102, 'B3', 101, 8, 'R5.RET', 6, '2024-06-30', '2024-06-30 07:00', '2024-06-29', '2024-06-29', NULL),
  (16, 9900102, 'B3', 101, 8, 'R6.RET', 5, '2024-06-30', '2024-06-30 07:10', '2024-06-29', '2024-06-29', NULL),
  (17, 999999, 'V1', 101, 3, 'R7.TXT', 2, '2024-06-30', '2024-06-30 08:00', '2024-06-29', '2024-06-29', 4),
  (21, 9900102, 'TE', 102, 1, 'S1.TXT', 4, '2024-06-30', '2024-06-30 05:00', '2024-06-29', '2024-06-29', 7),
  (22, 9900102, 'TE', 102, 1, 'S2.TXT', 4, '2024-06-30', '2024-06-30 09:00', '2024-06-29', '2024-06-29', 7);
INSERT INTO cnc_evento_diario (ARQR_ID_ARQUIVO_RECEBIDO, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO) VALUES
  (11, 1, '2024-06-30 05:00', 'Status'), (11, 4, '2024-06-30 05:09', 'Status'),
  (11, 10, '2024-06-30 05:08', 'Ocorrência'), (11, 11, '2024-06-30 05:08', 'Ocorrência'),
  (11, 11, '2024-06-30 05:08', 'Ocorrência'), (15, 7, '2024-06-30 07:08', 'Ocorrência'),
  (15, 8, '2024-06-30 07:08', 'Ocorrência'), (16, 9, '2024-06-30 07:18', 'Ocorrência'),
  (15, 6, '2024-06-30 07:09', 'Status');
)SQL";

class Monitor : public SessaoShell {
protected:
    std::unique_ptr<frmMonitor> w;

    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        db->exec(kFixture);
    }
    void TearDown() override {
        w.reset();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName().startsWith("frmMonitor")) delete t;
        SessaoShell::TearDown();
    }
    // The monitor opened on the default search (today's effective receipts), then 'loja' chosen.
    void abrir(const QString& loja = "LOJA CENTRO") {
        w = std::make_unique<frmMonitor>();
        w->show();
        if (loja.isEmpty()) return;
        auto* c = control<QComboBox>(*w, "cboLoja");
        c->setCurrentIndex(c->findText(loja));
        ASSERT_GE(c->currentIndex(), 0);
        click(*w, "cmdFiltrar");
    }
    QString caixa(const char* nome) { return control<QLineEdit>(*w, nome)->text(); }
    QStringList caixas(std::initializer_list<const char*> nomes) {
        QStringList r;
        for (const char* n : nomes) r << caixa(n);
        return r;
    }
    QStringList rotulos() { return control<chart::ChartView>(*w, "MSChartMonitor")->model().columnLabels; }
    QStringList valores() { return control<chart::ChartView>(*w, "MSChartMonitor")->model().cells.value(0); }
    // A list's values of one field, in the order shown.
    static QStringList campo(ResultGrid* g, const char* nome) {
        QStringList r;
        const odbc::Recordset rs = g->recordset();
        if (!rs.isOpen()) return r;
        for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, rs.indexOf(nome)).toString();
        return r;
    }
    ResultGrid* grade(const char* nome) {
        QWidget* t = control<QTableView>(*w, nome);
        while (t && !qobject_cast<ResultGrid*>(t)) t = t->parentWidget();
        return qobject_cast<ResultGrid*>(t);
    }
    frmMonitorOrigemArquivo* origem() {
        return qobject_cast<frmMonitorOrigemArquivo*>(FormHelper::aberta("frmMonitorOrigemArquivo"));
    }
    // A click on a row, then a double-click on it, as the user does.
    static void duploClique(QTableView* t, int linha) {
        const QPoint p = t->visualRect(t->model()->index(linha, 1)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    }
    void tique() { QMetaObject::invokeMethod(control<QTimer>(*w, "TimerMonitor"), "timeout"); }
};

}  // namespace

// E, R, U, N, S1 to S6, O7 to O11 and the chart: the receipt at 14:35 on the period's last
// day is inside it; the one matched to a file of 01/07 and the two never expected are not.
TEST_F(Monitor, BoxesAndChart) {
    // No form check: the statements stay under the option code the last check left.
    globals::glOpcaoMenuAtual = 4242;
    abrir();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 4242);
    EXPECT_EQ(caixas({"txtArquivosPrevistos", "txtArquivosRecebidos", "txtArquivosRecebidosNaoPrevistos",
                      "txtArquivosPrevistoNaoRecebidos"}),
              QStringList({"5", "7", "3", "1"}));
    EXPECT_EQ(caixas({"txtAguardandoProcessamento", "txtProcessando", "txtAguardandoReprocessamento", "txtProcessado",
                      "txtProcessamentoNaoConcluido", "txtProcessamentoComOcorrencias"}),
              QStringList({"1", "1", "0", "3", "1", "1"}));
    EXPECT_EQ(caixas({"txtNaoAchouLojas", "txtLayoutInvalido", "txtArquivoVazio", "txtSemHeaderTrailer",
                      "txtDivergenciaLinhasTrailer"}),
              QStringList({"1", "1", "1", "1", "2"}));
    EXPECT_EQ(rotulos(), QStringList({"Previsão do recebimento (12,50%)", "Aguardando processamento (12,50%)",
                                      "Processando (12,50%)", "Aguardando reprocessamento (0,00%)", "Processado (37,50%)",
                                      "Processamento não concluído (12,50%)", "Processamento com ocorrências (12,50%)"}));
    EXPECT_EQ(valores(), QStringList({"1", "1", "1", "0", "3", "1", "1"}));
    EXPECT_EQ(control<QTabWidget>(*w, "SSTabGrafico")->currentIndex(), 1);
    // The lists: every received file, the occurrence events (not the statuses), the missing file.
    EXPECT_EQ(caixa("txtTotalArquivosRecebidos"), "7");
    EXPECT_EQ(caixa("txtTotalPendenciasRecebidos"), "6");
    EXPECT_EQ(campo(grade("DataGridPendenciasRecebidos"), "EVE_ID_EVENTO"), QStringList({"10", "11", "11", "7", "8", "9"}));
    EXPECT_EQ(caixa("txtTotalPendenciasPrevistos"), "1");
    EXPECT_EQ(campo(grade("DataGridPendenciasPrevistos"), "ID_ARQUIVO_PREVISTO"), QStringList({"5"}));
}

// Every column of the lists is as wide as its longest value once the page shows: the receipt
// at 14:35 shows its time whole under "Previsão Recebimento", and so does every other date.
TEST_F(Monitor, ColunasCabemOsValores) {
    abrir();
    auto* abas = control<QTabWidget>(*w, "SSTabGrafico");
    click(*w, "cmdProcessado");   // the pop-up of the processed files, the one at 14:35 among them
    ASSERT_TRUE(origem());
    for (const auto& [pagina, nome] : {std::pair{2, "DataGridArquivosRecebidos"}, {3, "DataGridPendenciasRecebidos"},
                                       {4, "DataGridPendenciasPrevistos"}, {-1, "DataGridPendencias"}}) {
        if (pagina >= 0) abas->setCurrentIndex(pagina);
        QTableView* t = pagina >= 0 ? grade(nome)->grid() : origem()->lista()->grid();
        ASSERT_GT(t->model()->rowCount(), 0) << nome;
        QStyleOptionViewItem opcao;
        opcao.initFrom(t);
        bool comHora = false;
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            if (t->isColumnHidden(c)) continue;
            for (int r = 0; r < t->model()->rowCount(); ++r) {
                const QModelIndex i = t->model()->index(r, c);
                const QString texto = i.data().toString();
                comHora = comHora || texto.contains("14:35");
                EXPECT_GE(t->columnWidth(c), t->itemDelegate()->sizeHint(opcao, i).width())
                    << nome << " " << t->model()->headerData(c, Qt::Horizontal).toString().toStdString() << ": "
                    << texto.toStdString();
            }
        }
        if (pagina == 2 || pagina < 0) { EXPECT_TRUE(comHora) << nome; }
    }
}

// Nothing found: "(0,00%)" everywhere, every value 0, and the drill-down of an open pop-up
// emptied rather than left with the rows of the earlier drill-down.
TEST_F(Monitor, NothingFoundAndEmptyDrillDown) {
    abrir();
    click(*w, "cmdProcessado");
    ASSERT_TRUE(origem());
    EXPECT_EQ(campo(origem()->lista(), "ARQR_NOME_ARQUIVO"), QStringList({"R1.TXT", "R3.TXT", "R2.TXT"}));
    // No received file (the name matches none; the expected files take no name): the missing
    // files' list keeps its count, the drill-down of the open pop-up is emptied.
    type(*w, "txtNomeArquivo", "NENHUM");
    click(*w, "cmdFiltrar");
    EXPECT_EQ(caixas({"txtArquivosPrevistos", "txtArquivosRecebidos", "txtArquivosPrevistoNaoRecebidos", "txtProcessado",
                      "txtTotalArquivosRecebidos", "txtTotalPendenciasPrevistos"}),
              QStringList({"5", "0", "5", "0", "0", "1"}));
    EXPECT_EQ(rotulos().first(), "Previsão do recebimento (100,00%)");
    EXPECT_FALSE(control<QPushButton>(*w, "cmdLogArquivosRecebidos")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "cmdLogPendenciasRecebidos")->isEnabled());
    click(*w, "cmdProcessado");
    EXPECT_EQ(origem()->lista()->rowCount(), 0);
    // Nothing expected and nothing received: "(0,00%)" everywhere.
    for (const char* d : {"dtpDeDataEfetivaRecebimento", "dtpAteDataEfetivaRecebimento"})
        control<QDateEdit>(*w, d)->setDate(QDate(2024, 1, 2));
    type(*w, "txtNomeArquivo", "");
    click(*w, "cmdFiltrar");
    for (const QString& r : rotulos()) EXPECT_TRUE(r.endsWith(" (0,00%)")) << r.toStdString();
    EXPECT_EQ(valores(), QStringList(7, "0"));
    EXPECT_EQ(caixas({"txtArquivosPrevistos", "txtArquivosRecebidos", "txtArquivosPrevistoNaoRecebidos",
                      "txtTotalPendenciasPrevistos"}),
              QStringList(4, "0"));
}

// More received files matched than expected: N stays at 0 in the box, the chart and its label.
TEST_F(Monitor, MissingNeverBelowZero) {
    abrir("LOJA SHOPPING");
    EXPECT_EQ(caixas({"txtArquivosPrevistos", "txtArquivosRecebidos", "txtArquivosRecebidosNaoPrevistos",
                      "txtArquivosPrevistoNaoRecebidos"}),
              QStringList({"1", "2", "0", "0"}));
    EXPECT_EQ(valores().first(), "0");
    EXPECT_EQ(rotulos().first(), "Previsão do recebimento (0,00%)");
    EXPECT_EQ(rotulos()[4], "Processado (100,00%)");
}

// The two boxes of the received-file list, each combination, and the totals' "..." buttons.
TEST_F(Monitor, ExpectedAndUnexpectedFilter) {
    abrir();
    auto* p = control<QCheckBox>(*w, "chkArquivosPrevistos");
    auto* u = control<QCheckBox>(*w, "chkArquivosNaoPrevistos");
    const struct { bool p, u; QStringList nomes; } casos[] = {
        {true, true, {"R1.TXT", "R3.TXT", "R4.TXT", "R5.RET", "R6.RET", "R7.TXT", "R2.TXT"}},
        {true, false, {"R1.TXT", "R3.TXT", "R7.TXT", "R2.TXT"}},
        {false, true, {"R4.TXT", "R5.RET", "R6.RET"}},
        {false, false, {}},
    };
    for (const auto& c : casos) {
        QTest::mouseClick(p, Qt::LeftButton);   // a real click first, then the state wanted
        p->setChecked(c.p);
        u->setChecked(c.u);
        SCOPED_TRACE(QString("%1%2").arg(c.p).arg(c.u).toStdString());
        EXPECT_EQ(campo(grade("DataGridArquivosRecebidos"), "ARQR_NOME_ARQUIVO"), c.nomes);
        EXPECT_EQ(caixa("txtTotalArquivosRecebidos"), QString::number(c.nomes.size()));
    }
    click(*w, "cmdArquivosRecebidosNaoPrevistos");
    EXPECT_EQ(control<QTabWidget>(*w, "SSTabGrafico")->currentIndex(), 2);
    EXPECT_EQ(caixa("txtTotalArquivosRecebidos"), "3");
    click(*w, "cmdArquivosRecebidos");
    EXPECT_EQ(caixa("txtTotalArquivosRecebidos"), "7");
    // The form's own set stays whole: a drill-down still sees every file.
    click(*w, "cmdAguardandoProcessamento");
    EXPECT_EQ(campo(origem()->lista(), "ARQR_NOME_ARQUIVO"), QStringList({"R4.TXT"}));
}

// Drill-downs by status and by occurrence rebind the one pop-up; its double-click shows the
// file's events in the events window; without a row it does nothing.
TEST_F(Monitor, DrillDownsAndEvents) {
    abrir();
    click(*w, "cmdProcessado");
    frmMonitorOrigemArquivo* janela = origem();
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), "Origem do Arquivo");
    click(*w, "cmdDivergenciaLinhasTrailer");
    EXPECT_EQ(origem(), janela);
    EXPECT_EQ(campo(janela->lista(), "ARQR_NOME_ARQUIVO"), QStringList({"R1.TXT", "R1.TXT"}));
    // The events of the first row's file.
    auto* tabela = janela->lista()->grid();
    duploClique(tabela, 0);
    auto* eventos = qobject_cast<frmMonitorEventos*>(FormHelper::aberta("frmMonitorEventos"));
    ASSERT_TRUE(eventos) << s->texts().join("|").toStdString();
    EXPECT_EQ(eventos->windowTitle(), "Eventos do Arquivo");
    EXPECT_EQ(campo(eventos->lista(), "EVE_NOME_EVENTO"),
              QStringList({"Aguardando processamento", "Sem header ou trailer", "Divergência de linhas no trailer",
                           "Divergência de linhas no trailer", "Processado"}));
    // An occurrence without files: an empty list, no message; a double-click there does nothing.
    click(*w, "cmdLayoutInvalido");
    click(*w, "cmdAguardandoReprocessamento");
    EXPECT_EQ(janela->lista()->rowCount(), 0);
    s->clear();
    QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(campo(eventos->lista(), "EVE_NOME_EVENTO").size(), 5);
    EXPECT_TRUE(s->messages().isEmpty());
    // The monitor's own grid: a double-click on a row shows that file's events.
    control<QTabWidget>(*w, "SSTabGrafico")->setCurrentIndex(2);
    auto* recebidos = grade("DataGridArquivosRecebidos")->grid();
    duploClique(recebidos, 3);
    EXPECT_EQ(campo(eventos->lista(), "EVE_NOME_EVENTO"), QStringList({"Não achou lojas / código de origem", "Layout inválido",
                                                                      "Processamento com ocorrências"}));
    // "Sair" closes the file list; the next drill-down opens a fresh one with its rows.
    click(*janela, "cmdSair");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(origem());
    click(*w, "cmdProcessamentoNaoConcluido");
    ASSERT_TRUE(origem());
    EXPECT_EQ(campo(origem()->lista(), "ARQR_NOME_ARQUIVO"), QStringList({"R6.RET"}));
    EXPECT_TRUE(FormHelper::aberta("frmMonitorEventos"));   // the events window stays open
}

// "&Log": without a row the warning; with one the processed-file detail of the row's processing
// identity; an identity that finds nothing closes the detail unseen.
TEST_F(Monitor, LogButtons) {
    abrir();
    control<QTabWidget>(*w, "SSTabGrafico")->setCurrentIndex(2);
    ResultGrid* g = grade("DataGridArquivosRecebidos");
    {   // the list's cursor past its last row: no current row
        odbc::Recordset rs = g->recordset();
        rs.moveLast();
        rs.moveNext();
    }
    click(*w, "cmdLogArquivosRecebidos");
    ASSERT_EQ(g->currentRow(), -1);
    EXPECT_EQ(s->last().text, "Selecione um arquivo no grid para exibir seu log.");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Monitor");
    QString nome;
    s->onModal([&](QWidget& d) { nome = d.objectName() + "|" + control<QLineEdit>(d, "txtNomeArq")->text(); });
    g->setCurrentRow(g->recordset().isOpen() ? 6 : 0);   // R2.TXT, processing 9900101
    s->clear();
    click(*w, "cmdLogArquivosRecebidos");
    EXPECT_EQ(nome, "frmArqProc_Det|L6_L101_20240620.TXT");
    EXPECT_TRUE(s->messages().isEmpty());
    // R7.TXT names a processing that does not exist: nothing shown, no message.
    g->setCurrentRow(5);
    nome.clear();
    click(*w, "cmdLogArquivosRecebidos");
    EXPECT_EQ(nome, "");
    EXPECT_TRUE(s->messages().isEmpty());
}

// Each refusal with its text, the critical icon and "Monitor ZEL", also for an unticked pair;
// the 30-day questions (30 days asks nothing), either answered No stops the search.
TEST_F(Monitor, ValidationAndQuestions) {
    abrir();
    struct Caso { const char* chk; bool marcar; const char* de; int dias; const char* texto; };
    const Caso casos[] = {
        {"chkDataEfetivaRecebimento", false, nullptr, 0,
         "As datas de Previsão Recebimento e/ou Efetiva Recebimento devem ser selecionadas."},
        {nullptr, false, "dtpDeDataEfetivaRecebimento", 1,
         "Data inicial de Efetiva Recebimento não pode ser maior do que a data final de Efetiva Recebimento."},
        {nullptr, false, "dtpDeDataPrevisaoRecebimento", 1,
         "Data inicial de Previsão Recebimento não pode ser maior do que a data final de Previsão Recebimento."},
        {nullptr, false, "dtpDeMovimento", 1, "Data inicial de Movimento não pode ser maior do que a data final de Movimento."},
        {nullptr, false, "dtpDeCriacao", 1, "Data inicial de Criação não pode ser maior do que a data final de Criação."},
    };
    for (const Caso& c : casos) {
        click(*w, "cmdLimpar");
        click(*w, "cmdFiltrar");   // the lists back
        const QString antes = caixa("txtArquivosRecebidos");
        if (c.chk) control<QCheckBox>(*w, c.chk)->setChecked(c.marcar);
        if (c.de) control<QDateEdit>(*w, c.de)->setDate(QDate(2024, 6, 30).addDays(c.dias));
        s->clear();
        click(*w, "cmdFiltrar");
        ASSERT_EQ(s->messages().size(), 1) << c.texto;
        EXPECT_EQ(s->last().text, QString::fromUtf8(c.texto));
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        EXPECT_EQ(s->last().title, "Monitor ZEL");
        EXPECT_EQ(caixa("txtArquivosRecebidos"), antes);   // the lists stay
    }
    // Spans: 30 days asks nothing; 31 asks, and No loads nothing.
    click(*w, "cmdLimpar");
    control<QDateEdit>(*w, "dtpDeDataEfetivaRecebimento")->setDate(QDate(2024, 5, 31));
    s->clear();
    click(*w, "cmdFiltrar");
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(caixa("txtArquivosRecebidos"), "9");
    click(*w, "cmdLimpar");
    control<QCheckBox>(*w, "chkDataPrevisaoRecebimento")->setChecked(true);
    control<QDateEdit>(*w, "dtpDeDataPrevisaoRecebimento")->setDate(QDate(2024, 5, 30));
    control<QDateEdit>(*w, "dtpDeDataEfetivaRecebimento")->setDate(QDate(2024, 5, 30));
    s->answer(ui::vbYes);
    s->answer(ui::vbNo);
    s->clear();
    click(*w, "cmdFiltrar");
    EXPECT_EQ(s->texts(), QStringList({"Intervalo de Previsão Recebimento superior a 30 dias. Deseja continuar?",
                                       "Intervalo de Efetiva Recebimento superior a 30 dias. Deseja continuar?"}));
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Monitor ZEL");
    EXPECT_EQ(caixa("txtArquivosRecebidos"), "0");   // nothing loaded after Limpar
}

// A load that fails shows the error box and leaves nothing of the earlier search on show.
TEST_F(Monitor, FailedLoadLeavesNothingStale) {
    abrir();
    ASSERT_EQ(caixa("txtArquivosRecebidos"), "7");
    db->exec("ALTER FUNCTION CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO(integer, text, integer, date, date, date, date) "
             "RENAME TO cnc_arquivo_previsto_nao_recebido_fora");
    s->clear();
    click(*w, "cmdAtualizar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_EQ(s->last().title, "Erro");
    for (const char* g : {"DataGridArquivosRecebidos", "DataGridPendenciasRecebidos", "DataGridPendenciasPrevistos"})
        EXPECT_EQ(grade(g)->rowCount(), 0) << g;
    EXPECT_EQ(caixas({"txtArquivosPrevistos", "txtArquivosRecebidos", "txtProcessado", "txtNaoAchouLojas",
                      "txtTotalArquivosRecebidos", "txtTotalPendenciasRecebidos"}),
              QStringList(6, "0"));
    EXPECT_EQ(valores(), QStringList(7, "0"));
    click(*w, "cmdProcessado");
    EXPECT_EQ(origem()->lista()->rowCount(), 0);
}

// Ticks through the timer's signal: the search at the limit (entry 618, 30), the count back to
// 0; a manual search does not move it; a tick while a question is open starts nothing.
TEST_F(Monitor, Refresh) {
    abrir();
    AtualizacaoMonitor& a = w->atualizacao();
    EXPECT_EQ(a.limite(), 30);
    EXPECT_TRUE(control<QTimer>(*w, "TimerMonitor")->isActive());
    EXPECT_EQ(control<QTimer>(*w, "TimerMonitor")->interval(), 60000);
    db->exec("DELETE FROM cnc_evento_diario WHERE ARQR_ID_ARQUIVO_RECEBIDO = 17; DELETE FROM cnc_arquivo_recebido WHERE ARQR_ID_ARQUIVO_RECEBIDO = 17");
    for (int i = 0; i < 29; ++i) tique();
    EXPECT_EQ(a.contagem(), 29);
    EXPECT_EQ(caixa("txtArquivosRecebidos"), "7");
    control<QTabWidget>(*w, "SSTabGrafico")->setCurrentIndex(3);
    tique();
    EXPECT_EQ(caixa("txtArquivosRecebidos"), "6");
    EXPECT_EQ(a.contagem(), 0);
    EXPECT_EQ(control<QTabWidget>(*w, "SSTabGrafico")->currentIndex(), 1);
    click(*w, "cmdAtualizar");
    EXPECT_EQ(a.contagem(), 0);
    // A question of the automatic search on screen: the ticks that arrive meanwhile start nothing.
    a.definirLimite("1");
    control<QDateEdit>(*w, "dtpDeDataEfetivaRecebimento")->setDate(QDate(2024, 5, 1));
    int perguntas = 0;
    s->answerAlways([&](const ui::Message&) {
        ++perguntas;
        tique();
        tique();
        return int(ui::vbNo);
    });
    tique();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(a.contagem(), 0);
}

// The user picks a row of a list with a click and the automatic search runs (a new file comes in
// first meanwhile): back on the list's page, the same row is still the chosen one and Log opens
// its processing; a row the search no longer finds leaves none chosen, and Log asks for one.
TEST_F(Monitor, BuscaAutomaticaMantemALinhaEscolhida) {
    abrir();
    w->atualizacao().definirLimite("1");
    auto* abas = control<QTabWidget>(*w, "SSTabGrafico");
    // The values of the current row of a list, as it shows them ("" when none is current).
    const auto linhaAtual = [](ResultGrid* g) {
        QStringList r;
        const odbc::Recordset rs = g->recordset();
        if (!rs.isOpen() || g->currentRow() < 0) return QString();
        for (const odbc::ModelColumn& c : g->model()->columns()) r << rs.valueAt(g->currentRow(), rs.indexOf(c.field)).toString();
        return r.join('|');
    };
    struct Caso {
        const char* grade;
        int aba;
        const char* coluna;   // the row chosen: the first whose column holds the value
        int valor;
        const char* log;      // its Log button, and the file name its processing shows
        const char* arquivo;
        const char* remover;  // takes the chosen row out of the base
    } casos[] = {
        {"DataGridArquivosRecebidos", 2, "ID_ARQUIVO_RECEBIDO", 12, "cmdLogArquivosRecebidos", "L6_L101_20240620.TXT",
         "DELETE FROM cnc_arquivo_recebido WHERE ARQR_ID_ARQUIVO_RECEBIDO = 12"},
        {"DataGridPendenciasRecebidos", 3, "EVE_ID_EVENTO", 9, "cmdLogPendenciasRecebidos", nullptr,
         "DELETE FROM cnc_evento_diario WHERE EVE_ID_EVENTO = 9"},
        {"DataGridPendenciasPrevistos", 4, "ID_ARQUIVO_PREVISTO", 5, nullptr, nullptr,
         "DELETE FROM cnc_arquivo_previsto WHERE ARQP_ID_ARQUIVO_PREVISTO = 5"},
    };
    int novo = 30;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grade);
        ResultGrid* g = grade(c.grade);
        QTableView* t = g->grid();
        const auto irParaALista = [&] { abas->setCurrentIndex(c.aba); };
        // Log on the list: the processed file its detail shows ("" when no detail opened).
        const auto log = [&] {
            QString nome;
            s->onEveryModal([&](QWidget& d) { nome = control<QLineEdit>(d, "txtNomeArq")->text(); });
            s->clear();
            pelaJanela::clicar(*control<QPushButton>(*w, c.log));
            s->onEveryModal({});
            return nome;
        };
        const auto novos = [&] {
            // A file received at 04:00 with an occurrence, and a file expected that sorts first.
            db->exec(QString("INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, "
                             "Loj_Numero_Loja, TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, "
                             "ARQR_DATA_RECEBIMENTO, ARQR_DATA_INCLUSAO, ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO) "
                             "OVERRIDING SYSTEM VALUE VALUES (%1, 999999, 'TE', 101, 1, 'N%1.TXT', 4, '2024-06-30', "
                             "'2024-06-30 04:00', '2024-06-29', '2024-06-29'); "
                             "INSERT INTO cnc_evento_diario (ARQR_ID_ARQUIVO_RECEBIDO, EVE_ID_EVENTO, EVD_DATA_EVENTO, "
                             "TEV_DESCRICAO_EVENTO) VALUES (%1, 7, '2024-06-30 04:00', 'Ocorrência'); "
                             "INSERT INTO cnc_arquivo_previsto (ARQP_ID_ARQUIVO_PREVISTO, Or_Codigo, Loj_Numero_Loja, "
                             "TARQ_ID_TIPO_ARQUIVO, ARQP_DATA_RECEBIMENTO, ARQP_DATA_MOVIMENTO) OVERRIDING SYSTEM VALUE "
                             "VALUES (-%1, 'TE', 101, 1, '2024-06-30', '2024-06-29')").arg(novo++));
        };
        irParaALista();
        ASSERT_EQ(abas->currentIndex(), c.aba);
        const odbc::Recordset rs = g->recordset();
        int linha = -1;
        for (int r = 0; r < rs.recordCount() && linha < 0; ++r)
            if (rs.valueAt(r, rs.indexOf(c.coluna)).toInt() == c.valor) linha = r;
        ASSERT_GT(linha, 0);   // not the first: a search that chose the first row would not keep it
        int visivel = 0;
        while (t->isColumnHidden(visivel)) ++visivel;
        pelaJanela::clicar(*t->viewport(), t->visualRect(t->model()->index(linha, visivel)).center());
        const QString escolhida = linhaAtual(g);
        ASSERT_FALSE(escolhida.isEmpty());
        const QString arquivo = c.log ? log() : QString();
        if (c.log) {
            EXPECT_FALSE(arquivo.isEmpty());
        }
        if (c.arquivo) {
            EXPECT_EQ(arquivo, c.arquivo);
        }

        novos();
        tique();
        EXPECT_EQ(abas->currentIndex(), 1);
        irParaALista();
        EXPECT_EQ(linhaAtual(g), escolhida);
        EXPECT_EQ(t->selectionModel()->selectedRows().size(), 1);
        if (c.log) {
            EXPECT_EQ(log(), arquivo);
        }

        db->exec(c.remover);
        tique();
        irParaALista();
        EXPECT_EQ(linhaAtual(g), "");
        EXPECT_TRUE(t->selectionModel()->selectedRows().isEmpty());
        if (c.log) {
            EXPECT_EQ(log(), "");
            EXPECT_EQ(s->texts(), QStringList{"Selecione um arquivo no grid para exibir seu log."});
        }
    }
}

// Entry 618: blank or not a whole number counts as 30; a number is the limit.
TEST(MonitorLimite, Entry618) {
    AtualizacaoMonitor a([] {}, nullptr);
    for (const auto& [valor, limite] : {std::pair{"", 30}, {"abc", 30}, {"2,5", 30}, {" 5 ", 5}, {"1", 1}}) {
        a.definirLimite(valor);
        EXPECT_EQ(a.limite(), limite) << valor;
    }
}

// The monitor does not count as an open window, so the change of system stays allowed, and its
// next search reads the newly chosen system's bases.
TEST_F(Monitor, ChangeOfSystemReadsTheNewBases) {
    TestDb::Fresh outra;
    outra.exec("DELETE FROM cnc_evento_diario; DELETE FROM cnc_arquivo_recebido;");
    gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\nZelHml#" + outra.connectionString("zel_dados") +
                       "\n");
    modDralo::reiniciarEstado();
    modDralo::carregarConfiguracao();
    abrir();
    EXPECT_EQ(caixa("txtArquivosRecebidos"), "7");
    EXPECT_EQ(globals::giFormsAbertos, 0);
    globals::gsSistema = "ZelHml";
    click(*w, "cmdAtualizar");
    EXPECT_EQ(caixa("txtArquivosRecebidos"), "0");
}

// Every filter chosen through its control, run for real: the origin fills the file types, the
// type, the status, a part of the name and the four date pairs narrow the files; clearing the
// origin clears and disables the file type.
TEST_F(Monitor, EveryFilterOnTheStandIn) {
    abrir();
    auto escolher = [&](const char* nome, const QString& texto) {
        auto* c = control<QComboBox>(*w, nome);
        c->setCurrentIndex(c->findText(texto));
        ASSERT_GE(c->currentIndex(), 0) << texto.toStdString();
    };
    auto* tipo = control<QComboBox>(*w, "cboTipoArquivo");
    EXPECT_FALSE(tipo->isEnabled());
    escolher("cboOrigemArquivo", "TEF das lojas");
    EXPECT_TRUE(tipo->isEnabled());
    QStringList tipos;
    for (int i = 0; i < tipo->count(); ++i) tipos << tipo->itemText(i);
    EXPECT_EQ(tipos, QStringList({"TEF diário"}));
    escolher("cboTipoArquivo", "TEF diário");
    escolher("cboStatusProcessamento", "Processado");
    type(*w, "txtNomeArquivo", "r");
    for (const char* chk : {"chkDataPrevisaoRecebimento", "chkDataMovimento", "chkDataCriacao"})
        control<QCheckBox>(*w, chk)->setChecked(true);
    for (const char* d : {"dtpDeMovimento", "dtpAteMovimento", "dtpDeCriacao", "dtpAteCriacao"})
        control<QDateEdit>(*w, d)->setDate(QDate(2024, 6, 29));
    click(*w, "cmdFiltrar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(campo(grade("DataGridArquivosRecebidos"), "ARQR_NOME_ARQUIVO"), QStringList({"R1.TXT", "R3.TXT", "R2.TXT"}));
    EXPECT_EQ(caixas({"txtArquivosPrevistos", "txtArquivosRecebidos", "txtProcessado"}), QStringList({"3", "3", "3"}));
    // The origin cleared: the file type emptied and disabled.
    DataCombo::limpar(*control<QComboBox>(*w, "cboOrigemArquivo"));
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_EQ(tipo->currentText(), "");
}

// From the menu: a child of the main window that does not count, so the change of system stays
// allowed; its pop-ups are children of the main window too, each once.
TEST_F(Monitor, FromTheMenuInsideTheMainWindow) {
    processing::addMenuWindows();
    Ligacao<processing::Janelas>::ligar({});
    MDIMain& m = janela_principal::propria();
    m.show();
    m.abrir("MnuMonitor");
    QWidget* monitor = FormHelper::aberta("frmMonitor");
    ASSERT_TRUE(monitor);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_TRUE(m.podeMudarSistema());
    // Opened at its own size, the chart has the room its legend asks for: the labels read whole.
    auto* grafico = control<chart::ChartView>(*monitor, "MSChartMonitor");
    control<QTabWidget>(*monitor, "SSTabGrafico")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QRectF vista(QPointF(0, 0), QSizeF(grafico->size()));
    int rotulosVistos = 0;
    for (QGraphicsItem* item : grafico->chart()->scene()->items()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (!t || !t->isVisible() || !grafico->model().columnLabels.contains(t->toPlainText())) continue;
        ++rotulosVistos;
        EXPECT_TRUE(vista.contains(t->mapRectToScene(t->boundingRect()))) << t->toPlainText().toStdString();
    }
    EXPECT_EQ(rotulosVistos, 7);
    EXPECT_LE(m.mdiArea()->subWindowList().value(0)->width(), 1024);
    click(*monitor, "cmdProcessado");
    click(*monitor, "cmdProcessando");
    QStringList janelas;
    for (QMdiSubWindow* sub : m.mdiArea()->subWindowList()) janelas << sub->widget()->objectName();
    EXPECT_EQ(janelas, QStringList({"frmMonitor", "frmMonitorOrigemArquivo"}));
    EXPECT_EQ(m.mdiArea()->activeSubWindow()->widget()->objectName(), "frmMonitorOrigemArquivo");
    EXPECT_TRUE(m.podeMudarSistema());
    m.abrir("MnuMonitor");
    EXPECT_EQ(m.mdiArea()->activeSubWindow()->widget(), monitor);
    EXPECT_EQ(m.mdiArea()->subWindowList().size(), 2);
}

// The store box takes only a store of the list, his own: another's typed by number or by name is
// refused as every other store box refuses it, and the counts stay those of the search before.
TEST_F(Monitor, LojaDigitadaQueNaoEDele) {
    db->exec(usuarios_restritos::kSql);
    globals::gsUsuario = "RESTRITO";
    abrir(QString());
    const QStringList antes = caixas({"txtProcessado", "txtProcessando", "txtAguardandoProcessamento"});
    auto* c = control<QComboBox>(*w, "cboLoja");
    EXPECT_LT(c->findText("LOJA CENTRO"), 0);
    for (const char* alheia : {"101", "LOJA CENTRO"}) {
        SCOPED_TRACE(alheia);
        s->clear();
        c->setEditText(alheia);
        click(*w, "cmdFiltrar");
        EXPECT_EQ(s->texts(), QStringList{"Informe uma loja contida na lista!"});
        EXPECT_EQ(caixas({"txtProcessado", "txtProcessando", "txtAguardandoProcessamento"}), antes);
    }
    s->clear();
    c->setCurrentIndex(c->findText("LOJA VIRTUAL"));
    ASSERT_GE(c->currentIndex(), 0);
    click(*w, "cmdFiltrar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
    EXPECT_EQ(caixa("txtProcessado"), "0");
}
