// The discard-log list as the processed-file detail opens it on the demo's file with one
// record of each kind: tabs, panels, Selecionar, the double-click, the header sort and the
// exports of its tabs.
#include "processing/Janelas.h"
#include "support/Ligacoes.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "processing/LogDescartes.h"
#include "processing/MenuWindows.h"
#include "forms/InquiryResult.h"
#include "processing/frmArqProc_Det.h"
#include "processing/frmDescarte_Det.h"
#include "processing/frmFiltroLog.h"
#include "processing/frmLogDescartes.h"
#include "shell/SessaoShell.h"
#include "support/RecordingDriver.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using processing::TipoDescarte;

const inquiry::ChaveArqProc kDescartes{"F1", 102, QDateTime(QDate(2024, 6, 18), QTime(0, 0)), 9901, 1};

class LogDescartesLista : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        trocarLigacao(&processing::Janelas::listaLogDescartes, nullptr);
        trocarLigacao(&processing::Janelas::filtroLogDescartes, nullptr);
        SessaoShell::TearDown();
    }
    static QString painel(QWidget& w, int n) {
        return control<QLabel>(w, n == 1 ? "stBarPainel1" : "stBarPainel2")->text();
    }
};

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

// The detail's "&Log" reaches the list once it is registered; the list shows the kinds with
// rows, "Erros" in front; a Null amount counts and adds nothing; Selecionar right after the
// load finds no row on the summed tabs; a double-click opens that row's detail; two clicks on
// a header keep the ascending order and the panels.
TEST_F(LogDescartesLista, DoDetalheAoDescarte) {
    Ligacao<processing::Janelas>::ligar({});
    ASSERT_TRUE(bool(processing::janelas().listaLogDescartes));
    QStringList detalhes;
    s->onModal([&](QWidget& d) {
        EXPECT_TRUE(control<QPushButton>(d, "cmdLog")->isEnabled());
        click(d, "cmdLog");
        click(d, "cmdSair");
    });
    s->onModal([&](QWidget& w) {
        EXPECT_EQ(w.objectName(), "frmLogDescartes");
        auto* abas = control<QTabWidget>(w, "sstOcorrencias");
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(abas->isTabVisible(i)) << i;
        EXPECT_EQ(abas->currentIndex(), 0);
        EXPECT_EQ(painel(w, 1), "Total de ocorrências: 1");
        EXPECT_EQ(painel(w, 2), "");
        abas->setCurrentIndex(1);
        EXPECT_EQ(painel(w, 1), "Total de ocorrências: 2");
        EXPECT_EQ(painel(w, 2), "Total em R$: 1.234,50");
        abas->setCurrentIndex(2);
        EXPECT_EQ(painel(w, 2), "Total em R$: 1.200,00");
        abas->setCurrentIndex(4);
        click(w, "cmdSelecionar");
        abas->setCurrentIndex(1);
        click(w, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList({"Não há registros para consulta!", "Não há nenhum registro selecionado!"}));

        QTableView* grade = control<QTableView>(w, "dgTransacoes");
        // A click on the first row makes it current: Selecionar opens its detail.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
        click(w, "cmdSelecionar");
        auto* lista = qobject_cast<ResultGrid*>(grade->parentWidget());
        ASSERT_TRUE(lista);
        grade->horizontalHeader()->sectionClicked(0);
        grade->horizontalHeader()->sectionClicked(0);
        EXPECT_TRUE(lista->recordset().sort().endsWith("dconc_data_ocorrencia] ASC")) << lista->recordset().sort().toStdString();
        EXPECT_EQ(painel(w, 1), "Total de ocorrências: 2");
        // The 2008 occurrence comes first in ascending order: sequential 1; a double-click
        // opens its detail.
        const QRect r = grade->visualRect(grade->model()->index(0, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        click(w, "cmdSair");
    });
    auto detalhe = [&](QWidget& d) {
        detalhes << d.objectName();
        auto* det = qobject_cast<frmDescarte_Det*>(&d);
        EXPECT_TRUE(det);
        const inquiry::ChaveArqProc k = det ? det->chave() : inquiry::ChaveArqProc();
        EXPECT_EQ(k.origem, kDescartes.origem);
        EXPECT_EQ(k.loja, kDescartes.loja);
        EXPECT_EQ(k.seqArquivo, kDescartes.seqArquivo);
        d.close();
    };
    s->onModal(detalhe);
    s->onModal(detalhe);
    frmArqProc_Det::mostrar(kDescartes, nullptr);
    EXPECT_EQ(detalhes, QStringList({"frmDescConcil_Det", "frmDescConcil_Det"})) << s->texts().join("|").toStdString();
    EXPECT_EQ(s->pendingModals(), 0);
}

// The files of the five tabs: header, values untrimmed and raw, cards masked, Null empty,
// CR LF after the last line; the kinds' log codes.
TEST_F(LogDescartesLista, Exportacoes) {
    const processing::LogDescartes log = processing::lerLogDescartes(kDescartes);
    QTemporaryDir dir;
    const QString arq = dir.filePath("t.txt");

    ListExport::writeFile(arq, log.descConcil, frmLogDescartes::opcoesExportacao(TipoDescarte::Transacao));
    const QList<QByteArray> linhas = ler(arq).split('\n');
    ASSERT_EQ(linhas.size(), 4);   // header, two rows, and nothing after the last CR LF
    EXPECT_TRUE(linhas[0].startsWith("\"COD_ORIGEM\";\"NOME_ORIGEM\";\"NUM_LOJA\";"));
    EXPECT_EQ(linhas[0].count("\";\""), 33);
    EXPECT_TRUE(linhas[1].contains("\"411111******1111\"")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains("\"1234,5\"") || linhas[1].contains("\"1234,50\"")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains("\"05/03/2008 14:03:09\"")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains("\"18/06/2024\"")) << linhas[1].toStdString();
    EXPECT_EQ(linhas[2].count("\";\""), 33);
    EXPECT_TRUE(linhas[2].endsWith("\"\"\r"));
    EXPECT_TRUE(linhas[3].isEmpty());

    ListExport::writeFile(arq, log.descAjustes, frmLogDescartes::opcoesExportacao(TipoDescarte::Ajuste));
    const QList<QByteArray> aj = ler(arq).split('\n');
    const QList<QByteArray> cab = aj[0].trimmed().split(';');
    ASSERT_EQ(cab.size(), 29);
    EXPECT_EQ(cab[15], "\"DATA_PAGTO\"");
    EXPECT_EQ(cab[16], "\"IDENTIFICADOR\"");
    EXPECT_TRUE(aj[1].contains("\"550000******0004\"")) << aj[1].toStdString();

    ListExport::writeFile(arq, log.erros, frmLogDescartes::opcoesExportacao(TipoDescarte::ErroGenerico));
    EXPECT_TRUE(ler(arq).startsWith("\"COD_ORIGEM\";\"NOME_ORIGEM\";\"NUM_LOJA\";\"NOME_LOJA\";\"DATA_MOV\";"
                                    "\"NUM_SEQ_ARQ\";\"NUM_SEQ_PROC\";\"SEQ_OCORRENCIA\";\"DATA_OCORRENCIA\";\"OCORRENCIA\"\r\n"));

    struct Caso { TipoDescarte tipo; qint32 codigo; const char* texto; int colunas; };
    for (const Caso& c : {Caso{TipoDescarte::Transacao, 601011, "Exportação de Descartes Trans.", 34},
                          Caso{TipoDescarte::Previsao, 601012, "Exportação de Desc.Prev.Receb.", 24},
                          Caso{TipoDescarte::Ajuste, 601013, "Exportação de Desc.de Ajustes", 29},
                          Caso{TipoDescarte::Recebimento, 601014, "Exportação de Desc.de Receb.", 19},
                          Caso{TipoDescarte::ErroGenerico, 601014, "Exportação de Erros", 10}}) {
        const ListExport::Options o = frmLogDescartes::opcoesExportacao(c.tipo);
        EXPECT_EQ(o.logCode, c.codigo);
        EXPECT_EQ(o.what, QString::fromUtf8(c.texto));
        EXPECT_EQ(o.columns.size(), c.colunas);
        EXPECT_FALSE(o.trimValues);
    }
}

// A flag's two meanings: the detail's (the set has rows) and the filter's (the source chosen,
// found or not); released, every set closed and every flag false.
TEST_F(LogDescartesLista, Sinalizadores) {
    processing::LogDescartes log = processing::lerLogDescartes(kDescartes);
    EXPECT_TRUE(log.mostra(TipoDescarte::ErroGenerico));
    processing::LogDescartes filtro;
    filtro.escolher(TipoDescarte::Recebimento, true);
    filtro.descRec = log.descConcil.clone();
    EXPECT_TRUE(filtro.mostra(TipoDescarte::Recebimento));
    EXPECT_FALSE(filtro.mostra(TipoDescarte::ErroGenerico));
    EXPECT_FALSE(filtro.mostra(TipoDescarte::Transacao));
    filtro.liberar();
    EXPECT_FALSE(filtro.mostra(TipoDescarte::Recebimento));
    EXPECT_FALSE(filtro.descRec.isOpen());
}

// The filter through its controls: no source refused; the period pair never left unticked;
// a source without rows shows its tab with 0 and 0,00, in front when it is the first shown;
// nothing found answers without the list; Limpar restores the designed state.
TEST_F(LogDescartesLista, Filtro) {
    Ligacao<processing::Janelas>::ligar({});
    ASSERT_TRUE(bool(processing::janelas().filtroLogDescartes));
    s->onModal([&](QWidget& f) {
        EXPECT_EQ(f.objectName(), "frmFiltroLog");
        auto* abas = control<QTabWidget>(f, "sstFiltros");
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(abas->isTabEnabled(i)) << i;
        click(f, "cmdLocalizar");
        EXPECT_EQ(s->texts(), QStringList({"Ao menos uma das fontes de log deve ser selecionada!"}));

        click(f, "chkSelPrevisoes");
        EXPECT_TRUE(abas->isTabEnabled(1));
        EXPECT_EQ(abas->currentIndex(), 1);
        auto* mov = control<QCheckBox>(f, "chkPeriodoMovPRec");
        auto* pag = control<QCheckBox>(f, "chkPeriodoPagPRec");
        click(f, "chkPeriodoMovPRec");
        EXPECT_FALSE(mov->isChecked());
        EXPECT_FALSE(control<QDateEdit>(f, "dtpInicialMovPRec")->isEnabled());
        click(f, "chkPeriodoPagPRec");
        EXPECT_FALSE(pag->isChecked());
        EXPECT_TRUE(mov->isChecked());
        EXPECT_TRUE(control<QDateEdit>(f, "dtpInicialMovPRec")->isEnabled());

        click(f, "chkSelRecebimentos");
        EXPECT_EQ(abas->currentIndex(), 3);
        control<QDateEdit>(f, "dtpInicialPagRec")->setDate(QDate(2024, 6, 1));
        control<QDateEdit>(f, "dtpFinalPagRec")->setDate(QDate(2024, 6, 30));
        s->clear();
        click(f, "cmdLocalizar");   // the list, below

        click(f, "chkSelRecebimentos");
        click(f, "cmdLocalizar");
        EXPECT_EQ(s->texts(), QStringList({"Não há ocorrências neste processamento!"}));

        click(f, "cmdLimpar");
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(abas->isTabEnabled(i)) << i;
        EXPECT_EQ(abas->currentIndex(), 0);
        EXPECT_FALSE(control<QCheckBox>(f, "chkSelPrevisoes")->isChecked());
        EXPECT_TRUE(pag->isChecked());
        EXPECT_TRUE(mov->isChecked());
        click(f, "cmdSair");
    });
    s->onModal([&](QWidget& w) {
        auto* abas = control<QTabWidget>(w, "sstOcorrencias");
        const QList<bool> visiveis{false, false, true, false, true};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(abas->isTabVisible(i), visiveis[i]) << i;
        EXPECT_EQ(abas->currentIndex(), 2);
        EXPECT_EQ(painel(w, 1), "Total de ocorrências: 0");
        EXPECT_EQ(painel(w, 2), "Total em R$: 0,00");
        click(w, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList({"Não há nenhum registro selecionado!"}));
        abas->setCurrentIndex(4);
        EXPECT_NE(painel(w, 1), "Total de ocorrências: 0");
        s->clear();
        click(w, "cmdSair");
    });
    processing::janelas().filtroLogDescartes(nullptr);
    EXPECT_EQ(s->pendingModals(), 0);
}

namespace {

const QStringList kCamposRec{"Or_Codigo", "OR_NOME", "Loj_Numero_Loja", "LOJ_NOME_LOJA", "AProc_Data_Movimento",
                             "AProc_Num_Seq_Arquivo", "AProc_Num_Seq_Proc", "DRec_Sequencial", "DRec_Data_Ocorrencia",
                             "DRec_Ocorrencia", "Adm_Codigo_Admin", "Adm_Nome_Administradora", "NOME_ADMINISTRADORA",
                             "Loj_Numero_Loja_Rec", "LOJ_NOME_LOJA_REC", "Rec_Data_Pag", "Rec_Banco", "Rec_Agencia",
                             "Rec_Conta_Corrente", "Rec_Valor_Credito", "Rec_Info_Recebimento"};

QVariantList linhaRec(const QVariant& valor, const QString& ocorrencia = "Crédito não identificado") {
    return {"F1", " Financeiro ", 102, "Loja 102", QDateTime(QDate(2024, 3, 5), QTime(14, 30)), 9901, 1, 6,
            QDateTime(QDate(2024, 3, 5), QTime(0, 0)), ocorrencia, "01", "Visa", "Visa", 102, "Loja 102",
            QDate(2024, 3, 5), 341, "0001", QVariant(), valor, "info "};
}

}  // namespace

// Twelve thousand receipts, one with an amount and the others Null: every row counts, the
// Nulls add nothing and the load does not stop at them.
TEST_F(LogDescartesLista, ContagemETotalComNulos) {
    QList<QVariantList> linhas{linhaRec(12000.50)};
    for (int i = 1; i < 12000; ++i) linhas << linhaRec(QVariant());
    processing::LogDescartes log;
    log.descRec = makeRecordset(kCamposRec, linhas);
    log.erros = makeRecordset(kCamposRec, {});
    s->onModal([&](QWidget& w) {
        EXPECT_EQ(control<QTabWidget>(w, "sstOcorrencias")->currentIndex(), 4);
        EXPECT_EQ(painel(w, 1), "Total de ocorrências: 12.000");
        EXPECT_EQ(painel(w, 2), "Total em R$: 12.000,50");
        click(w, "cmdSair");
    });
    frmLogDescartes::mostrar(log, nullptr);
    EXPECT_EQ(s->texts(), QStringList());
}

// The receipts' file through Exportar: exact bytes (untrimmed, raw numbers and dates, Null
// empty, ";" and a double quote kept, CR LF after the last line), its log row before the file,
// the set on its first row afterwards; a folder that does not exist: the file error, no
// "concluída", the attempt logged.
TEST_F(LogDescartesLista, ExportarRecebimentos) {
    globals::gbLogAtivo = true;
    processing::LogDescartes log;
    log.descRec = makeRecordset(kCamposRec, {linhaRec(1234.56, "Texto; com \"aspas\"")});
    const QString arquivo = pasta.filePath("rec.txt");
    const QString ausente = pasta.filePath("nao/existe/rec.txt");
    s->onModal([&](QWidget& w) {
        s->onModal([&](QWidget& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "Exportação - Descartes de Recebimentos");
            type(dlg, "txtPathSaida", arquivo);
            click(dlg, "cmdExecutar");
        });
        click(w, "cmdExportar");
        EXPECT_EQ(s->texts(), QStringList({"Exportação concluída!"}));
        EXPECT_EQ(log.descRec.absolutePosition(), 1);
        s->clear();
        s->onModal([&](QWidget& dlg) {
            type(dlg, "txtPathSaida", ausente);
            click(dlg, "cmdExecutar");
        });
        click(w, "cmdExportar");
        ASSERT_EQ(s->texts().size(), 1);
        EXPECT_TRUE(s->texts()[0].startsWith("Diretório\\arquivo não disponível.")) << s->texts()[0].toStdString();
        click(w, "cmdSair");
    });
    frmLogDescartes::mostrar(log, nullptr);
    EXPECT_EQ(ler(arquivo),
              QByteArray("\"COD_ORIGEM\";\"NOME_ORIGEM\";\"NUM_LOJA\";\"NOME_LOJA\";\"DATA_MOV\";\"NUM_SEQ_ARQ\";"
                         "\"NUM_SEQ_PROC\";\"DATA_HORA_OCORRENCIA\";\"OCORRENCIA\";\"COD_ADMIN\";\"NOME_ADMIN\";"
                         "\"NUM_LOJA_REC\";\"NOME_LOJA_REC\";\"DATA_PAGTO\";\"BANCO\";\"AGENCIA\";"
                         "\"CONTA_CORRENTE\";\"VALOR_CREDITO\";\"INFO_RECEBIMENTO\"\r\n"
                         "\"F1\";\" Financeiro \";\"102\";\"Loja 102\";\"05/03/2024 14:30:00\";\"9901\";\"1\";"
                         "\"05/03/2024\";\"Texto; com \"aspas\"\";\"01\";\"Visa\";\"102\";\"Loja 102\";\"05/03/2024\";"
                         "\"341\";\"0001\";\"\";\"1234,56\";\"info \"\r\n"));
    EXPECT_EQ(logTextos(601014), QStringList({"Exportação de Desc.de Receb. p/ " + arquivo,
                                              "Exportação de Desc.de Receb. p/ " + ausente}));
}

// The same search for real: "Admin" finds every administrator's discards of the period, an
// ordinary user only those of his administrators and stores.
TEST_F(LogDescartesLista, VisibilidadeDoUsuario) {
    auto administradoras = [](const QString& usuario) {
        globals::gsUsuario = usuario;
        frmFiltroLog w;
        w.findChild<QDateEdit*>("dtpInicialMovTrs")->setDate(QDate(2024, 5, 1));
        w.findChild<QDateEdit*>("dtpFinalMovTrs")->setDate(QDate(2024, 5, 31));
        const QString conn = inquiry::conexao();
        odbc::Recordset rs = w.consulta(TipoDescarte::Transacao, conn)->executar(conn);
        QSet<QString> r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.text("Adm_Codigo_Admin");
        return r;
    };
    const QSet<QString> todas = administradoras("Admin");
    EXPECT_TRUE(todas.contains("03"));
    const QSet<QString> operador = administradoras("OPERADOR");
    EXPECT_FALSE(operador.isEmpty());
    for (const QString& a : operador) EXPECT_TRUE(a == "01" || a == "02") << a.toStdString();
}

// The summed tabs open with no row chosen: reached with Tab, the grid chooses none, and Enter
// there answers that no row is chosen, opening no detail.
TEST_F(LogDescartesLista, TabNaoEscolheLinha) {
    Ligacao<processing::Ligacoes>::ligar(processing::ligacoesProprias());
    s->onModal([&](QWidget& d) {
        click(d, "cmdLog");
        click(d, "cmdSair");
    });
    s->onModal([&](QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        control<QTabWidget>(w, "sstOcorrencias")->setCurrentIndex(1);
        QTableView* grade = control<QTableView>(w, "dgTransacoes");
        for (int i = 0; i < 20 && !grade->hasFocus(); ++i) QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(grade->hasFocus());
        s->clear();
        QTest::keyClick(w.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(s->texts(), QStringList{"Não há nenhum registro selecionado!"});
        EXPECT_TRUE(s->modals().isEmpty());
        click(w, "cmdSair");
    });
    frmArqProc_Det::mostrar(kDescartes, nullptr);
    EXPECT_EQ(s->pendingModals(), 0);
}
