// The processed-files inquiry offscreen against the stand-in: the financial-discard status,
// the latest processing only, a user without stores, the export and "&Log".
#include "processing/Janelas.h"
#include "support/Ligacoes.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "processing/LogDescartes.h"
#include "processing/frmArqProc.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

class ArqProc : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    QString painel(QWidget& w, int n) { return w.findChild<ResultGrid*>()->panelText(n); }
};

}  // namespace

// Each status item with its explanation; "Ok com Descarte Financeiro" finds exactly the status-1
// files with adjustment or forecast discards, and "latest only" the one latest processing.
TEST_F(ArqProc, StatusEUltimoProcessamento) {
    frmArqProc w;
    w.show();
    auto* status = control<QComboBox>(w, "dcStatus");
    status->setCurrentIndex(2);
    EXPECT_TRUE(control<QLabel>(w, "lDescStatus")->text().startsWith("Atenção: Possível Descarte Total"));
    control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
    click(w, "cmdLocalizar");
    const int financeiros = valor("SELECT count(*) FROM cnc_arquivos_processados WHERE Aproc_Ind_Status = 1 "
                                  "AND (Tot_Desc_Aj > 0 OR Tot_Desc_PRec > 0)").toInt();
    ASSERT_GT(financeiros, 0);
    EXPECT_EQ(w.resultado().recordCount(), financeiros);
    EXPECT_EQ(painel(w, 1), "Total de Arquivos Processados: " + QString::number(financeiros));

    status->setCurrentIndex(-1);
    EXPECT_EQ(control<QLabel>(w, "lDescStatus")->text(), "");
    control<QCheckBox>(w, "chkExibirUltimoProc")->setChecked(true);
    click(w, "cmdLocalizar");
    ASSERT_EQ(w.resultado().recordCount(), 1);
    EXPECT_EQ(w.resultado().value("AProc_Data_Entrada").toDateTime().toString(Qt::ISODate),
              valor("SELECT to_char(max(AProc_Data_Entrada), 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM cnc_arquivos_processados"));
}

// "Ok com Descarte Financeiro"'s explanation, the longest, reads in at most two lines across the
// window at its own size, and the list below keeps its height whichever status is chosen.
TEST_F(ArqProc, ExplicacaoDoStatusEmDuasLinhasSemEncolherAGrade) {
    frmArqProc w;
    w.show();
    auto* explicacao = control<QLabel>(w, "lDescStatus");
    QWidget* grade = control<QWidget>(w, "dgCons");
    auto* status = control<QComboBox>(w, "dcStatus");
    const auto assentar = [&] {
        w.layout()->activate();
        QCoreApplication::processEvents();
    };
    assentar();
    const int altura = grade->height();
    const int linha = explicacao->fontMetrics().lineSpacing();
    for (int i = 0; i < status->count(); ++i) {
        SCOPED_TRACE(status->itemText(i).toStdString());
        status->setCurrentIndex(i);
        assentar();
        EXPECT_LE(w.width(), 1024);
        EXPECT_FALSE(explicacao->text().isEmpty());
        // The lines the text takes at the label's width.
        const int precisa = explicacao->heightForWidth(explicacao->width());
        EXPECT_LE(precisa, 2 * linha + 2 * explicacao->margin());
        EXPECT_GE(explicacao->height(), precisa);
        EXPECT_EQ(grade->height(), altura);
    }
}

// The movement period opens on the client's today (the fixture pins the stand-in's), not the
// machine's.
TEST_F(ArqProc, PeriodoAbreNoDiaDoCliente) {
    ASSERT_NE(Clock::today(), QDate::currentDate());
    frmArqProc w;
    w.show();
    const auto datas = w.findChildren<QDateEdit*>();
    ASSERT_FALSE(datas.isEmpty());
    for (QDateEdit* d : datas) EXPECT_EQ(d->date(), Clock::today()) << d->objectName().toStdString();
}

// A user with no store of his own gets the empty search's answer, the earlier result gone.
TEST_F(ArqProc, UsuarioSemLojas) {
    frmArqProc w;
    w.show();
    control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
    click(w, "cmdLocalizar");
    ASSERT_GT(w.resultado().recordCount(), 0);
    db->exec("DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'CONSULTA'");
    globals::gsUsuario = "CONSULTA";
    s->clear();
    // Not even the dates of an origin taken as a whole.
    w.findChild<QComboBox*>("dcOrigem")->setCurrentIndex(w.findChild<QComboBox*>("dcOrigem")->findText("Extrato Banco 001"));
    control<QCheckBox>(w, "chkIntervalo")->setChecked(true);
    control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 6, 29));   // a Saturday without its file
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_EQ(w.resultado().recordCount(), 0);
    EXPECT_EQ(painel(w, 1), "Nenhum registro encontrado!");
    EXPECT_EQ(painel(w, 2), "");
}

// The export refuses before any search; after one it writes the list; "&Log" opens the
// discard log's filter with no processing.
TEST_F(ArqProc, ExportacaoELog) {
    globals::gbLogAtivo = true;
    frmArqProc w;
    w.show();
    click(w, "cmdExporta");
    EXPECT_EQ(s->texts(), QStringList{"Não há registros para exportação!"});
    control<QComboBox>(w, "dcStatus")->setCurrentIndex(3);   // "Arquivo Inválido"
    control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
    click(w, "cmdLocalizar");
    const int n = w.resultado().recordCount();
    ASSERT_GT(n, 0);
    const QString arquivo = pasta.filePath("aproc.txt");
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", arquivo);
        click(dlg, "cmdExecutar");
    });
    click(w, "cmdExporta");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.size(), n + 1);
    EXPECT_TRUE(linhas.first().contains("ORIGEM")) << linhas.first().toStdString();
    EXPECT_EQ(logTextos(601006), QStringList{"Exportação de Arq. Processados p/ " + arquivo});

    // The filter is handed no processing, only its parent.
    QList<QWidget*> filtros;
    trocarLigacao(&processing::Janelas::filtroLogDescartes, [&filtros](QWidget* pai) { filtros << pai; });
    auto* log = control<QPushButton>(w, "cmdLog");
    log->setEnabled(true);
    click(w, "cmdLog");
    trocarLigacao(&processing::Janelas::filtroLogDescartes, nullptr);
    EXPECT_EQ(filtros, QList<QWidget*>{&w});
}
