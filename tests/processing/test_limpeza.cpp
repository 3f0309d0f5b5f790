// The table-cleanup inquiry: its SELECT texts as SQL Server and Oracle receive them (recording
// driver) and the list of inquiries of each kind; then the window offscreen against the stand-in
// on a fixture of known runs: each inquiry with its columns under their names and the times of
// day, the filter day's first and last second, the refusals, Limpar, the header sort, the
// picker following the choice, and the window opened from the menu (counted, checked).
#include "data_access/modDralo.h"
#include "forms/ResultGrid.h"
#include "processing/Limpeza.h"
#include "processing/MenuWindows.h"
#include "processing/frmLimpeza.h"
#include "JanelaDeProcessamento.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include "support/JanelaPrincipal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

namespace {

QStringList itens(QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i) + "=" + c->itemData(i).toString();
    return r;
}

void escolher(QComboBox* c, int codigo) {
    c->setCurrentIndex(c->findData(codigo));
    ASSERT_GE(c->currentIndex(), 0) << codigo;
}

class TextosLimpeza : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        Clock::pin(QDateTime(QDate(2024, 6, 30), QTime(9, 0)));
    }
    void base(const QString& conn) {
        modDralo::reiniciarEstado();
        TextosGravados::base(conn);
    }
    // The SELECT that the inquiry of 'codigo' sends for the day 15/06/2024.
    QString texto(frmLimpeza& w, int codigo) {
        escolher(w.findChild<QComboBox*>("cmbTipoConsulta"), codigo);
        w.findChild<QDateEdit*>("dtpInicio")->setDate(QDate(2024, 6, 15));
        rec->clear();
        click(w, "cmdLocalizar");
        QStringList r;
        for (const QString& t : rec->texts(RecordedCall::Execute))
            if (t.startsWith("SELECT")) r << t;
        return r.join("\n");
    }
};

// One cleanup with two tables; runs on 19/06 at 23:59:59 (the day before the filter), on 20/06 at
// 00:00:00 (ended) and at 23:10 (failed with its message); 21/06 is the last run.
const char* const kFixture = R"SQL(
DELETE FROM TRACE_LIMPEZA; DELETE FROM LOG_LIMPEZA_TABELA; DELETE FROM LOG_LIMPEZA; DELETE FROM TABELA_LIMPEZA;
DELETE FROM LIMPEZA_BASE;
INSERT INTO LIMPEZA_BASE VALUES (7, 'Movimento conciliado');
INSERT INTO TABELA_LIMPEZA VALUES (7, 1, 'S', 'T', 'CNC_CONCIL_TRANSACAO', 'IX1', NULL, 5000, 730),
                                  (7, 2, 'N', 'T', 'CNC_CONCIL_PARCELAS', NULL, 'X = 1', 100, 365);
INSERT INTO LOG_LIMPEZA VALUES (1, 7, '2024-06-19 23:59:59', '2024-06-20 00:10:00', 'S', NULL),
                               (2, 7, '2024-06-20 00:00:00', '2024-06-20 00:14:37', 'S', NULL),
                               (3, 7, '2024-06-20 23:10:05', '2024-06-20 23:11:00', 'E', 'Tempo de bloqueio excedido'),
                               (4, 7, '2024-06-21 02:10:05', NULL, 'P', NULL);
INSERT INTO LOG_LIMPEZA_TABELA VALUES
  (1, 7, 1, '2024-06-19 23:59:59', '2024-06-20 00:05:00', '2022-06-18', '2022-06-18 23:59:59', 10, 'S', NULL),
  (3, 7, 1, '2024-06-20 23:10:05', '2024-06-20 23:10:40', '2022-06-19', '2022-06-19 23:59:59', 12, 'S', NULL),
  (3, 7, 2, '2024-06-20 23:10:41', '2024-06-20 23:11:00', NULL, NULL, 0, 'E', 'Tempo de bloqueio excedido');
INSERT INTO TRACE_LIMPEZA VALUES (3, 7, 2, '2024-06-20 23:10:41', '2024-06-20 23:11:00', 'EXCLUSAO', NULL),
                                 (3, 7, 1, '2024-06-20 23:10:05', '2024-06-20 23:10:40', 'SELECAO', '12 registros');
)SQL";

class Limpeza : public JanelaDeProcessamento<frmLimpeza> {
protected:
    void SetUp() override {
        JanelaDeProcessamento::SetUp();
        db->exec(kFixture);
        abrir();
    }
    QComboBox* combo() { return control<QComboBox>(*w, "cmbTipoConsulta"); }
    QDateEdit* data() { return control<QDateEdit>(*w, "dtpInicio"); }
    QTableView* grade() { return control<QTableView>(*w, "dgConsulta"); }
    void consultar(int codigo, QDate dia = QDate(2024, 6, 20)) {
        escolher(combo(), codigo);
        data()->setDate(dia);
        click(*w, "cmdLocalizar");
    }
    QStringList legendas() {
        QStringList r;
        for (int c = 0; c < grade()->model()->columnCount(); ++c) r << grade()->model()->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    // The cells shown in one column, by its caption.
    QStringList coluna(const QString& legenda) {
        QStringList r;
        const int c = legendas().indexOf(legenda);
        if (c < 0) return r;
        for (int i = 0; i < grade()->model()->rowCount(); ++i) r << grade()->model()->index(i, c).data().toString();
        return r;
    }
};

}  // namespace

// Each inquiry's text as the server receives it, for both kinds: the dates as text with their
// time, a blank for a Null message, the runs from the start of the day on.
TEST_F(TextosLimpeza, TextsForSqlServerAndOracle) {
    const QString k1001 =
        "SELECT A.ID_LIMPEZA AS ID, A.DESCRICAO_LIMPEZA AS DESCRICAO, B.SEQ, B.IND_ATIVO AS ATIVO, B.TIPO, B.OBJETO, "
        "B.INDICE, B.FILTRO, B.QTD_MAX_REG AS MAX_REG_POR_ITERACAO, B.QTD_DIAS_MANTER AS DIAS_MANTIDOS_NA_BASE FROM "
        "LIMPEZA_BASE A, TABELA_LIMPEZA B WHERE A.ID_LIMPEZA=B.ID_LIMPEZA";
    struct Dialeto {
        const char* nome;
        QString conn;
        std::function<QString(const QString&)> D;
        QString N;
        std::function<QString(const QString&)> F;
    } dialetos[] = {
        {"SQL Server", kSql,
         [](const QString& c) { return " CONVERT(CHAR(10), " + c + ", 103) + ' ' + CONVERT(CHAR(8), " + c + ", 108) "; },
         "ISNULL(A.MENSAGEM,' ')", [](const QString& c) { return c + " >= CONVERT(DATETIME, '15/06/2024', 103)"; }},
        {"Oracle", kOra, [](const QString& c) { return " TO_CHAR(" + c + ", 'DD/MM/YYYY HH24:MI:SS') "; },
         "NVL(A.MENSAGEM,' ')", [](const QString& c) { return c + " >= TO_DATE('15/06/2024', 'DD/MM/YYYY')"; }},
    };
    for (const Dialeto& d : dialetos) {
        SCOPED_TRACE(d.nome);
        base(d.conn);
        frmLimpeza w;
        w.show();
        EXPECT_EQ(texto(w, 1001), k1001);
        EXPECT_EQ(texto(w, 1002),
                  "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, " + d.D("A.INICIO_EXEC") +
                      " AS INICIO, " + d.D("A.FIM_EXEC") +
                      " AS FIM, A.STATUS, (SELECT COUNT(*) FROM TABELA_LIMPEZA D WHERE D.ID_LIMPEZA=A.ID_LIMPEZA) AS "
                      "QTD_TABELAS, " +
                      d.N + " AS MENSAGEM FROM LOG_LIMPEZA A, LIMPEZA_BASE B  WHERE A.ID_LIMPEZA=B.ID_LIMPEZA AND " +
                      d.F("INICIO_EXEC") + " ORDER BY SEQ_LOG");
        EXPECT_EQ(texto(w, 1003),
                  "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO, " +
                      d.D("A.INICIO_EXEC") + " AS PROCESSO, " + d.D("A.FIM_EXEC") + " AS ATE, " + d.D("A.INICIO_DELETED") +
                      " AS MOV_EXCLUIDO, " + d.D("FIM_DELETED") + " AS ATE_, QTD_REG_DELETED AS QTD_REGISTROS, A.STATUS, " +
                      d.N +
                      " AS MENSAGEM FROM LOG_LIMPEZA_TABELA A, LIMPEZA_BASE B, TABELA_LIMPEZA C WHERE "
                      "A.ID_LIMPEZA=B.ID_LIMPEZA AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND " +
                      d.F("A.INICIO_EXEC") + " ORDER BY A.SEQ_LOG, A.SEQ");
        EXPECT_EQ(texto(w, 1005),
                  "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO, " +
                      d.D("A.INICIO") + " AS PROCESSO, " + d.D("A.FIM") + " AS ATE, A.FUNCAO, " + d.N +
                      " AS MENSAGEM   FROM TRACE_LIMPEZA A, LIMPEZA_BASE B, TABELA_LIMPEZA C  WHERE "
                      "A.ID_LIMPEZA=B.ID_LIMPEZA AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND " +
                      d.F("A.INICIO") + " ORDER BY A.SEQ_LOG, A.SEQ, A.INICIO");
    }
    // Each text in one of its whole forms, so that the fragments themselves are held too.
    base(kSql);
    {
        frmLimpeza w;
        w.show();
        EXPECT_EQ(texto(w, 1004),
                  "SELECT DISTINCT A.NAME AS TABELA, B.ROWS AS QTD_REGISTROS, CONVERT(VARCHAR,A.CRDATE,113) AS "
                  "DT_CRIACAO  FROM SYSOBJECTS A, SYSINDEXES B WHERE A.ID=B.ID AND A.TYPE = 'U' AND B.INDID < 2 ORDER BY "
                  "A.NAME");
    }
    base(kOra);
    frmLimpeza w;
    w.show();
    EXPECT_EQ(texto(w, 1005),
              "SELECT A.SEQ_LOG, A.ID_LIMPEZA AS ID, B.DESCRICAO_LIMPEZA AS DESCRICAO, A.SEQ, C.OBJETO,  TO_CHAR(A.INICIO, "
              "'DD/MM/YYYY HH24:MI:SS')  AS PROCESSO,  TO_CHAR(A.FIM, 'DD/MM/YYYY HH24:MI:SS')  AS ATE, A.FUNCAO, "
              "NVL(A.MENSAGEM,' ') AS MENSAGEM   FROM TRACE_LIMPEZA A, LIMPEZA_BASE B, TABELA_LIMPEZA C  WHERE "
              "A.ID_LIMPEZA=B.ID_LIMPEZA AND A.ID_LIMPEZA=C.ID_LIMPEZA AND A.SEQ=C.SEQ AND A.INICIO >= "
              "TO_DATE('15/06/2024', 'DD/MM/YYYY') ORDER BY A.SEQ_LOG, A.SEQ, A.INICIO");
}

// The list by kind: the row counts only on SQL Server; elsewhere the trace, fourth, keeps 1005.
TEST_F(TextosLimpeza, ListByKind) {
    const QStringList todos{"Configuração de Limpeza=1001", "Log da Limpeza=1002", "Log da Limpeza das Tabelas=1003",
                            "Qtd.de Registros=1004", "Trace da Limpeza=1005"};
    QStringList semContagem = todos;
    semContagem.removeAt(3);
    base(kSql);
    {
        frmLimpeza w;
        w.show();
        EXPECT_EQ(itens(w.findChild<QComboBox*>("cmbTipoConsulta")), todos);
        EXPECT_EQ(w.findChild<QComboBox*>("cmbTipoConsulta")->currentIndex(), -1);
    }
    base(kOra);
    frmLimpeza w;
    w.show();
    EXPECT_EQ(itens(w.findChild<QComboBox*>("cmbTipoConsulta")), semContagem);
    EXPECT_EQ(limpeza::consultas("Provider=PostgreSQL;Server=x").size(), 4);
}

// Against the stand-in: the list without the row counts; the configuration with its columns
// under their names; the log of the filter day from its first second (the run of 23:59:59 the
// day before is out), the times of day shown and a blank for a Null message.
TEST_F(Limpeza, InquiriesOnTheStandIn) {
    EXPECT_EQ(itens(combo()), QStringList({"Configuração de Limpeza=1001", "Log da Limpeza=1002",
                                          "Log da Limpeza das Tabelas=1003", "Trace da Limpeza=1005"}));
    consultar(1001);
    EXPECT_EQ(legendas(), QStringList({"ID", "DESCRICAO", "SEQ", "ATIVO", "TIPO", "OBJETO", "INDICE", "FILTRO",
                                       "MAX_REG_POR_ITERACAO", "DIAS_MANTIDOS_NA_BASE"}));
    EXPECT_EQ(coluna("OBJETO"), QStringList({"CNC_CONCIL_TRANSACAO", "CNC_CONCIL_PARCELAS"}));

    consultar(1002);
    EXPECT_EQ(legendas(), QStringList({"SEQ_LOG", "ID", "DESCRICAO", "INICIO", "FIM", "STATUS", "QTD_TABELAS", "MENSAGEM"}));
    EXPECT_EQ(coluna("SEQ_LOG"), QStringList({"2", "3", "4"}));
    EXPECT_EQ(coluna("INICIO"), QStringList({"20/06/2024 00:00:00", "20/06/2024 23:10:05", "21/06/2024 02:10:05"}));
    EXPECT_EQ(coluna("FIM"), QStringList({"20/06/2024 00:14:37", "20/06/2024 23:11:00", ""}));
    EXPECT_EQ(coluna("QTD_TABELAS"), QStringList({"2", "2", "2"}));
    EXPECT_EQ(coluna("MENSAGEM"), QStringList({" ", "Tempo de bloqueio excedido", " "}));

    consultar(1003);
    EXPECT_EQ(legendas(), QStringList({"SEQ_LOG", "ID", "DESCRICAO", "SEQ", "OBJETO", "PROCESSO", "ATE", "MOV_EXCLUIDO",
                                       "ATE_", "QTD_REGISTROS", "STATUS", "MENSAGEM"}));
    EXPECT_EQ(coluna("SEQ"), QStringList({"1", "2"}));
    EXPECT_EQ(coluna("MOV_EXCLUIDO"), QStringList({"19/06/2022 00:00:00", ""}));
    EXPECT_EQ(coluna("ATE_"), QStringList({"19/06/2022 23:59:59", ""}));

    consultar(1005);
    EXPECT_EQ(legendas(),
              QStringList({"SEQ_LOG", "ID", "DESCRICAO", "SEQ", "OBJETO", "PROCESSO", "ATE", "FUNCAO", "MENSAGEM"}));
    EXPECT_EQ(coluna("FUNCAO"), QStringList({"SELECAO", "EXCLUSAO"}));
    EXPECT_EQ(coluna("PROCESSO"), QStringList({"20/06/2024 23:10:05", "20/06/2024 23:10:41"}));
    EXPECT_EQ(coluna("MENSAGEM"), QStringList({"12 registros", " "}));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// A day after the last run: the message, an empty grid; no inquiry chosen: the refusal, nothing
// run; the configuration ignores the day.
TEST_F(Limpeza, NothingFoundAndNoChoice) {
    consultar(1002);
    ASSERT_EQ(grade()->model()->rowCount(), 3);
    consultar(1002, QDate(2024, 6, 22));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado!");
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(grade()->model()->rowCount(), 0);
    consultar(1001, QDate(2030, 1, 1));
    EXPECT_EQ(grade()->model()->rowCount(), 2);

    s->clear();
    combo()->setCurrentIndex(-1);
    click(*w, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Você deve selecionar todos os campos chave!");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(s->last().title, "");
    EXPECT_EQ(grade()->model()->rowCount(), 2);
}

// The picker follows the choice; Limpar clears the choice, the day and the grid; a header click
// sorts the result, a second click keeps the order.
TEST_F(Limpeza, PickerLimparAndSort) {
    EXPECT_FALSE(data()->isEnabled());
    for (const auto& [codigo, habilitado] : {std::pair{1002, true}, {1001, false}, {1003, true}, {1005, true}}) {
        escolher(combo(), codigo);
        EXPECT_EQ(data()->isEnabled(), habilitado) << codigo;
    }
    consultar(1003);
    QHeaderView* h = grade()->horizontalHeader();
    const int objeto = legendas().indexOf("OBJETO");
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(objeto) + 5, h->height() / 2));
        EXPECT_EQ(coluna("OBJETO"), QStringList({"CNC_CONCIL_PARCELAS", "CNC_CONCIL_TRANSACAO"})) << vez;
    }
    click(*w, "cmdLimpar");
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_FALSE(data()->isEnabled());
    EXPECT_EQ(data()->date(), QDate(2024, 6, 30));
    EXPECT_EQ(grade()->model()->rowCount(), 0);
    EXPECT_EQ(combo()->count(), 4);
}

// From the menu: inside the main window, counted while open (the change of system waits for
// it), checked against the menu options on activation.
TEST_F(Limpeza, FromTheMenuCounted) {
    w.reset();
    globals::glOpcaoMenuAtual = 4242;
    const int antes = globals::giFormsAbertos;
    QWidget* j = doMenu("mnuLimpeza", "frmLimpeza");
    ASSERT_TRUE(j);
    EXPECT_EQ(globals::giFormsAbertos, antes + 1);
    EXPECT_FALSE(janela_principal::propria().podeMudarSistema());
    EXPECT_NE(globals::glOpcaoMenuAtual, 4242);
    click(*j, "cmdSair");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(globals::giFormsAbertos, antes);
    EXPECT_FALSE(FormHelper::aberta("frmLimpeza"));
}
