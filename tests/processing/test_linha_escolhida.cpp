// The lists that act on a chosen row (Cancelar, Log, Enter), after a refresh lost the row the
// user chose: the grid taking the keyboard focus again (a message box closing, the list's page
// brought back by a click on its tab, Tab or Shift+Tab from the controls beside it) chooses
// nothing, and the action asked by its key refuses or does nothing, every time; nothing is
// cancelled, no detail opens.
#include "forms/FormHelper.h"
#include "forms/ResultGrid.h"
#include "JanelaDeProcessamento.h"
#include "processing/AtualizacaoMonitor.h"
#include "processing/frmConsProc.h"
#include "processing/frmMonitor.h"
#include "processing/frmMonitorExp.h"
#include "shell/SessaoShell.h"
#include "support/PelaJanela.h"

#include <QApplication>
#include <QDateEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Three files received today at LOJA CENTRO, each with an occurrence (a pending event), and
// three pending scheduled runs on 15/03/2024; three exports today.
const char* const kFixture = R"SQL(
DELETE FROM cnc_evento_diario; DELETE FROM cnc_arquivo_recebido; DELETE FROM cnc_arquivo_previsto;
INSERT INTO cnc_arquivo_recebido (ARQR_ID_ARQUIVO_RECEBIDO, APROC_IDENTIDADE, Or_Codigo, Loj_Numero_Loja,
       TARQ_ID_TIPO_ARQUIVO, ARQR_NOME_ARQUIVO, ARQR_STATUS_PROCESSAMENTO, ARQR_DATA_RECEBIMENTO, ARQR_DATA_INCLUSAO,
       ARQR_DATA_MOVIMENTO, ARQR_DATA_CRIACAO) OVERRIDING SYSTEM VALUE VALUES
  (11, 9900102, 'TE', 101, 1, 'R1.TXT', 6, zel_hoje(), zel_hoje() + time '05:00', zel_hoje() - 1, zel_hoje() - 1),
  (12, 9900101, 'TE', 101, 1, 'R2.TXT', 6, zel_hoje(), zel_hoje() + time '06:00', zel_hoje() - 1, zel_hoje() - 1),
  (13, 9900102, 'TE', 101, 1, 'R3.TXT', 6, zel_hoje(), zel_hoje() + time '07:00', zel_hoje() - 1, zel_hoje() - 1);
INSERT INTO cnc_evento_diario (ARQR_ID_ARQUIVO_RECEBIDO, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO) VALUES
  (11, 7, zel_hoje() + time '05:08', 'Ocorrência'), (12, 8, zel_hoje() + time '06:08', 'Ocorrência'),
  (13, 9, zel_hoje() + time '07:08', 'Ocorrência');
DELETE FROM cnc_exec_proc WHERE Atv_Data_Atv::date = '2024-03-15';
INSERT INTO cnc_exec_proc (Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status) VALUES
  ('TE', '2024-03-15 05:00', '2024-03-15 06:00', 0), ('TE', '2024-03-15 05:00', '2024-03-15 06:00', 0),
  ('TE', '2024-03-15 05:00', '2024-03-15 06:00', 0);
DELETE FROM cnc_evento_diario_exp; DELETE FROM cnc_janela_exportacao;
INSERT INTO cnc_janela_exportacao (SEQ_EXP, ARQS_NOME_EXPORTACAO, JEXP_ORDEM, EVE_ID_EVENTO, DATA_EXPORT)
OVERRIDING SYSTEM VALUE VALUES (57, 'SAP', 1, 3, zel_hoje() + time '06:00'), (58, 'CONTABIL', 2, 2, zel_hoje() + time '08:15'),
  (59, 'ANTECIPACAO', 3, 1, zel_hoje() + time '09:00');
INSERT INTO cnc_evento_diario_exp (SEQ_EXP, EVE_ID_EVENTO, EVD_DATA_EVENTO, TEV_DESCRICAO_EVENTO) VALUES
  (57, 1, zel_hoje() + time '06:00', 'Agendamento'), (58, 1, zel_hoje() + time '08:15', 'Agendamento'),
  (59, 1, zel_hoje() + time '09:00', 'Agendamento');
)SQL";

struct Caso {
    const char* lista;
    std::function<QWidget*()> abrir;
    const char* grade;
    int aba;                 // the page of the list, -1 when the window has no tabs
    const char* chave;       // the field whose value the removal takes
    const char* remover;     // takes the chosen row out of the base (%1: its key)
    std::function<void(QWidget&)> recarga;   // the timer's refresh
    Qt::Key tecla;
    Qt::KeyboardModifiers modificador;
    const char* recusa;      // what the action answers ("" when it does nothing in silence)
};

class LinhaEscolhida : public JanelaDeProcessamento<QWidget> {
protected:
    // The window on show and active, as the user has it.
    void ativar(QWidget& janela) {
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    // Another window takes the activation and gives it back, as a message box does.
    void caixaFechada() {
        QWidget caixa;
        ativar(caixa);
        caixa.close();
        ativar(*w);
    }
    ResultGrid* grade(const char* nome) {
        QWidget* t = control<QTableView>(*w, nome);
        while (t && !qobject_cast<ResultGrid*>(t)) t = t->parentWidget();
        return qobject_cast<ResultGrid*>(t);
    }
    // A key the user presses in the window; a button's access key clicks it a moment later. An
    // action that asks nothing is no failure here: the test reads below what the key did.
    void tecla(Qt::Key k, Qt::KeyboardModifiers m, int mensagens) {
        pelaJanela::tecla(*w, k, m);
        if (m & Qt::AltModifier)
            static_cast<void>(QTest::qWaitFor([&] { return s->messages().size() >= mensagens; }));
    }
    // The control the focus reaches the grid from: the one before it in the tab order
    // ('antes') or the one after it.
    static QWidget* vizinhoNaOrdem(QWidget& grade, bool antes) {
        for (QWidget* v = antes ? grade.previousInFocusChain() : grade.nextInFocusChain(); v && v != &grade;
             v = antes ? v->previousInFocusChain() : v->nextInFocusChain())
            if ((v->focusPolicy() & Qt::TabFocus) && v->isVisible() && v->isEnabled() && v->window() == grade.window() &&
                !v->isAncestorOf(&grade))
                return v;
        return nullptr;
    }
    // What the actions did: statuses of the day's runs, windows opened on a row.
    QString feito() {
        QStringList abertas = s->modals();
        if (QWidget* e = FormHelper::aberta("frmMonitorEventos")) abertas << e->objectName();
        return valor("SELECT string_agg(Atv_Status::text, ',' ORDER BY Or_Seq) FROM cnc_exec_proc "
                     "WHERE Atv_Data_Atv::date = '2024-03-15'") +
               u'|' + abertas.join(u',');
    }
    // The window of a case on show and active, on its list's page: the user's second row chosen
    // with a click, another user removes it, the timer's refresh leaves no row chosen.
    QTabWidget* abas = nullptr;
    ResultGrid* g = nullptr;
    QTableView* t = nullptr;
    void irParaALista(const Caso& c) {
        QTabBar* barra = abas->tabBar();
        pelaJanela::clicar(*barra, barra->tabRect(c.aba).center());
        ASSERT_EQ(abas->currentIndex(), c.aba);
    }
    void segundaLinhaRemovida(const Caso& c) {
        db->exec(kFixture);
        s->clear();
        w.reset(c.abrir());
        ativar(*w);
        c.recarga(*w);
        abas = c.aba >= 0 ? control<QTabWidget>(*w, "SSTabGrafico") : nullptr;
        if (abas) {
            ASSERT_NO_FATAL_FAILURE(irParaALista(c));
        }
        g = grade(c.grade);
        t = g->grid();
        ASSERT_GE(g->rowCount(), 3);
        int coluna = 0;
        while (t->isColumnHidden(coluna)) ++coluna;
        pelaJanela::clicar(*t->viewport(), t->visualRect(t->model()->index(1, coluna)).center());
        ASSERT_EQ(g->currentRow(), 1);
        ASSERT_TRUE(t->hasFocus());
        const odbc::Recordset rs = g->recordset();
        db->exec(QString(c.remover).arg(rs.valueAt(1, rs.indexOf(c.chave)).toString()));
        c.recarga(*w);
        ASSERT_EQ(g->currentRow(), -1);
    }
};


void tiqueMonitor(QWidget& w) { QMetaObject::invokeMethod(w.findChild<QTimer*>("TimerMonitor"), "timeout"); }

// A monitor on show, its timer refresh turned on with a limit of 1.
template <class Monitor>
QWidget* monitorAberto() {
    auto* j = new Monitor;
    j->show();
    j->atualizacao().definirLimite(QStringLiteral("1"));
    return j;
}

const char* const kSemArquivo = "Selecione um arquivo no grid para exibir seu log.";

const Caso kCasos[] = {
    {"Processadores Agendados: Alt+C (Cancelar)",
     [] {
         auto* j = new frmConsProc;
         j->show();
         control<QDateEdit>(*j, "dtpDataAtv")->setDate(QDate(2024, 3, 15));
         return j;
     },
     "dgCons", -1, "Or_Seq", "DELETE FROM cnc_exec_proc WHERE Or_Seq = %1",
     [](QWidget& j) { QMetaObject::invokeMethod(j.findChild<QTimer*>("Timer_Atualizacao"), "timeout", Qt::DirectConnection); },
     Qt::Key_C, Qt::AltModifier, "Nenhum registro foi selecionado!"},
    {"Monitor ZEL, arquivos recebidos: Alt+L (Log)",
     monitorAberto<frmMonitor>,
     "DataGridArquivosRecebidos", 2, "ID_ARQUIVO_RECEBIDO",
     "DELETE FROM cnc_evento_diario WHERE ARQR_ID_ARQUIVO_RECEBIDO = %1; "
     "DELETE FROM cnc_arquivo_recebido WHERE ARQR_ID_ARQUIVO_RECEBIDO = %1",
     tiqueMonitor, Qt::Key_L, Qt::AltModifier, kSemArquivo},
    {"Monitor ZEL, pendências dos recebidos: Alt+L (Log)",
     monitorAberto<frmMonitor>,
     "DataGridPendenciasRecebidos", 3, "ID_ARQUIVO_RECEBIDO", "DELETE FROM cnc_evento_diario WHERE ARQR_ID_ARQUIVO_RECEBIDO = %1",
     tiqueMonitor, Qt::Key_L, Qt::AltModifier, kSemArquivo},
    {"Monitor de exportações: Enter (eventos)",
     monitorAberto<frmMonitorExp>,
     "DataGridExp", -1, "SEQ_EXP",
     "DELETE FROM cnc_evento_diario_exp WHERE SEQ_EXP = %1; DELETE FROM cnc_janela_exportacao WHERE SEQ_EXP = %1",
     tiqueMonitor, Qt::Key_Return, Qt::NoModifier, ""},
};

}  // namespace

// The user picks the second row with a click, another user removes it, the timer's refresh
// leaves no row chosen. The action asked by its key refuses; the grid takes the focus again
// (the refusal's box closing, or a click on the list's tab after the search turned to the
// chart) and the same key still refuses: no first row was chosen for him.
TEST_F(LinhaEscolhida, FocoDepoisDaRecargaNaoEscolheLinha) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.lista);
        ASSERT_NO_FATAL_FAILURE(segundaLinhaRemovida(c));
        const QString antes = feito();

        // The grid takes the focus back: the box of the refusal closes, or the page comes back.
        const QStringList recusas = *c.recusa ? QStringList{c.recusa} : QStringList{};
        if (abas) irParaALista(c);
        tecla(c.tecla, c.modificador, 1);
        EXPECT_EQ(s->texts(), recusas);
        caixaFechada();
        if (abas) irParaALista(c);
        EXPECT_EQ(g->currentRow(), -1);
        EXPECT_TRUE(t->selectionModel()->selectedRows().isEmpty());
        tecla(c.tecla, c.modificador, 2);
        EXPECT_EQ(s->texts(), recusas + recusas);
        EXPECT_EQ(feito(), antes);


        // A key still chooses a row: Down takes the first, the user's own choice.
        pelaJanela::tecla(*w, Qt::Key_Down);
        EXPECT_EQ(g->currentRow(), 0);
    }
}

// The same lists, the focus elsewhere in the window when the refresh loses the chosen row: Tab
// from the control before the grid, or Shift+Tab from the one after it, brings the focus in and
// chooses no row; the action asked by its key refuses and touches nothing.
TEST_F(LinhaEscolhida, TabAteAGradeNaoEscolheLinha) {
    for (const Caso& c : kCasos)
        for (const bool adiante : {true, false}) {
            SCOPED_TRACE(c.lista);
            SCOPED_TRACE(adiante ? "Tab" : "Shift+Tab");
            ASSERT_NO_FATAL_FAILURE(segundaLinhaRemovida(c));
            // The focus on the control beside the list, on its page.
            if (abas) irParaALista(c);
            QWidget* vizinho = vizinhoNaOrdem(*t, adiante);
            ASSERT_NE(vizinho, nullptr);
            vizinho->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(vizinho->hasFocus());
            const QString antes = feito();

            // Tab (or Shift+Tab) as many times as it takes to reach the list, and once more to
            // pass it.
            const Qt::Key k = adiante ? Qt::Key_Tab : Qt::Key_Backtab;
            const Qt::KeyboardModifiers m = adiante ? Qt::NoModifier : Qt::ShiftModifier;
            for (int vezes = 0; vezes < 40 && !t->hasFocus(); ++vezes) pelaJanela::tecla(*w, k, m);
            ASSERT_TRUE(t->hasFocus());
            EXPECT_EQ(g->currentRow(), -1);
            EXPECT_TRUE(t->selectionModel()->selectedRows().isEmpty());
            pelaJanela::tecla(*w, k, m);
            EXPECT_FALSE(t->hasFocus());
            EXPECT_EQ(g->currentRow(), -1);
            tecla(c.tecla, c.modificador, 1);
            EXPECT_EQ(s->texts(), *c.recusa ? QStringList{c.recusa} : QStringList{});
            EXPECT_EQ(feito(), antes);
        }
}
