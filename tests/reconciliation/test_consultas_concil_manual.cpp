// The inquiries of manual reconciliations offscreen against the stand-in, through their named
// controls: each kind searched, listed and opened in its detail with its history; the
// instalment reconciled three times; Limpar after another kind; the export to exact bytes; a
// reconciliation gone before its detail; the statistics and their report; the four reports of
// the reconciliation inquiry rendered for real.
#include "forms/ListForm.h"
#include "support/ConsultaGravada.h"
#include "support/ChaveDosTestes.h"
#include "forms/ResultGrid.h"
#include "platform/core/Format.h"
#include "platform/report/ReportEngine.h"
#include "reconciliation/ConcilManual.h"
#include "reconciliation/RelatorioConciliacao.h"
#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilManualCons.h"
#include "reconciliation/frmConsConcilManual.h"
#include "shell/SessaoShell.h"
#include "support/Checkout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

namespace {

class ConsultaConcilManual : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        report::setEngineFactory(nullptr);
        conexao_.reset();
        SessaoShell::TearDown();
    }
    static ResultGrid* grade(QWidget& w) { return w.findChild<ResultGrid*>(); }
    // One report of the inquiry's list, for the transactions of 30/06/2024, rendered for real
    // on the stand-in with its PostgreSQL template; 'sql' receives the text it ran.
    std::shared_ptr<report::Document> renderizar(int indice, QString& sql) {
        if (!conexao_) {
            conexao_ = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
            conexao_->open(db->connectionString("zel_dados"));
        }
        conciliacao::FiltrosConcil f;
        f.transacao = {true, QDate(2024, 6, 30), QDate(2024, 6, 30)};
        conciliacao::RelatorioConcil r;
        EXPECT_EQ(conciliacao::montarRelatorioConcil(f, {}, indice, db->connectionString(), r), conciliacao::Recusa::Nenhuma);
        sql = r.sql;
        report::ReportEngine e;
        e.reset();
        e.setReportFileName(pastaDoCheckout() + "/Relatorios/" + r.modelo + "_PG.rpt");
        for (auto it = r.formulas.cbegin(); it != r.formulas.cend(); ++it) e.setFormula(it.key(), it.value());
        e.setSqlQuery(ConsultaGravada(r.sql));
        e.useConnection(conexao_);
        return e.produce();
    }
    std::shared_ptr<odbc::Connection> conexao_;
    static QStringList colunas(QWidget& lista) {
        QStringList r;
        auto* m = grade(lista)->model();
        for (int c = 0; c < m->columnCount(); ++c) r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    static void semPeriodos(QWidget& w) {
        control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
        control<QCheckBox>(w, "chkPeriodoCMan")->setChecked(false);
    }
    // Localizar with 'lista' run while the list shows.
    void localizar(QWidget& w, std::function<void(QWidget&)> lista) {
        bool mostrou = false;
        s->onModal([&](QWidget& l) {
            mostrou = true;
            lista(l);
        });
        click(w, "cmdLocalizar");
        EXPECT_TRUE(mostrou) << s->texts().join('|').toStdString();
    }
    // Selecionar on the list's current row; 'detalhe' runs while the detail shows.
    void selecionar(QWidget& lista, std::function<void(QWidget&)> detalhe) {
        s->onModal([detalhe](QWidget& d) { detalhe(d); });
        click(lista, "cmdSelecionar");
    }
    static int linhas(QWidget& detalhe) {
        return detalhe.findChild<QTableView*>("dgConcilManuais")->model()->rowCount();
    }
};

}  // namespace

// Each kind: its list's columns, the count, and the detail with the caption of the item's
// button and a history holding the reconciliation chosen.
TEST_F(ConsultaConcilManual, CadaTipoListadoEDetalhado) {
    struct Caso {
        int tipo;
        QStringList colunas;
        const char* botao;
    } casos[] = {
        {0, {"Administradora", "Loja", "Dt. Concil.", "NSU Admin.", "Dt. Mov.", "#P", "Valor (R$)", "TC", "SC", "Div.",
             "Usuário", "Justificativa"}, "Transação"},
        {1, {"Administradora", "Loja", "Dt. Concil.", "NSU Admin.", "Dt. Mov.", "#P", "Valor (R$)", "TC", "SC", "Div.",
             "Usuário", "Justificativa"}, "Transação"},
        {2, {"Administradora", "Loja", "Dt. Concil.", "Número RV", "Dt. Mov.", "Dt. Pag.", "Identificador", "Valor (R$)",
             "TC", "SC", "Div.", "Usuário", "Justificativa"}, "Ajuste"},
        {3, {"Administradora", "Loja", "Dt. Concil.", "Dt. Pag.", "Valor (R$)", "TC", "SC", "Div.", "Usuário",
             "Justificativa"}, "Recebimento"},
        {4, {"Administradora", "Loja", "Dt. Concil.", "Dt. Pag.", "TC", "SC", "Div.", "Usuário", "Justificativa"},
         "Previsões"},
    };
    const char* const visoes[] = {"TRANS", "PARC", "AJ", "REC", "PR"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        frmConsConcilManual w;
        w.show();
        control<QComboBox>(w, "cboVisualizar")->setCurrentIndex(c.tipo);
        semPeriodos(w);
        const QString total = valor(QString("SELECT count(*) FROM VW_CONS_CONCIL_MANUAL_%1").arg(visoes[c.tipo]));
        localizar(w, [&](QWidget& lista) {
            EXPECT_EQ(lista.windowTitle(), "Listagem - Conciliação Manual");
            EXPECT_EQ(colunas(lista), c.colunas);
            EXPECT_EQ(grade(lista)->panelText(1), "Total de conciliações: " + total);
            selecionar(lista, [&](QWidget& d) {
                EXPECT_EQ(d.windowTitle(), "Visualizar - Conciliação Manual");
                EXPECT_EQ(control<QPushButton>(d, "cmdDetalhe")->text(), QString::fromUtf8(c.botao));
                EXPECT_FALSE(control<QLineEdit>(d, "txtUsusuario")->text().isEmpty());
                EXPECT_FALSE(control<QLineEdit>(d, "txtTipoConciliacao")->text().isEmpty());
                EXPECT_GE(linhas(d), 1);
                // The buttons for items whose detail is not given here stay disabled.
                EXPECT_EQ(control<QPushButton>(d, "cmdDetalhe")->isEnabled(), c.tipo < 2);
                if (c.tipo == 0) {
                    // The transaction of the chosen row opens in the one transaction detail.
                    const QString nsu = qobject_cast<inquiry::ListForm*>(&lista)->resultado().text("conc_nsu_admin");
                    QString mostrado;
                    s->onModal([&](QWidget& t) { mostrado = control<QLineEdit>(t, "txtNSUAdm")->text(); });
                    click(d, "cmdDetalhe");
                    EXPECT_TRUE(s->modals().contains("frmConcil_Det"));
                    EXPECT_FALSE(nsu.isEmpty());
                    EXPECT_EQ(mostrado, nsu);
                }
            });
        });
    }
}

// The first instalment of 9900001 was reconciled three times: its history has all three, by
// the instalment's own number; the divergence kind and the status's text show in the detail.
TEST_F(ConsultaConcilManual, HistoricoDaParcelaEDivergencia) {
    frmConsConcilManual w;
    w.show();
    control<QComboBox>(w, "cboVisualizar")->setCurrentIndex(1);
    semPeriodos(w);
    control<QLineEdit>(w, "txtNsuAdmin")->setText("9900001");   // disabled for instalments: ignored
    control<QComboBox>(w, "dcUsuario")->setEditText("SUPERVISOR");
    localizar(w, [&](QWidget& lista) {
        ResultGrid* g = grade(lista);
        int linha = -1;
        const odbc::Recordset rs = g->recordset();
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, rs.indexOf("conc_nsu_admin")).toLongLong() == 9900001) linha = r;
        ASSERT_GE(linha, 0);
        g->setCurrentRow(linha);
        selecionar(lista, [&](QWidget& d) {
            EXPECT_EQ(linhas(d), 3);
            EXPECT_EQ(control<QLineEdit>(d, "txtTipoConciliacao")->text(), "Movimento de Banco");
        });
    });

    frmConsConcilManual t;
    t.show();
    semPeriodos(t);
    control<QComboBox>(t, "dcUsuario")->setEditText("D'AVILA");
    localizar(t, [&](QWidget& lista) {
        EXPECT_EQ(grade(lista)->rowCount(), 1);
        selecionar(lista, [&](QWidget& d) {
            EXPECT_EQ(control<QLineEdit>(d, "txtTipoDivergencia")->text(), "Taxa");
            EXPECT_EQ(control<QLineEdit>(d, "txtStatusConcil")->text(),
                      valor("SELECT SC_Descricao FROM cnc_status_conciliacao WHERE SC_Codigo = 'DV'"));
        });
    });
}

// The kind's lists follow each change of kind, Limpar's too; a forecast offers MF and MB only.
TEST_F(ConsultaConcilManual, ListasDoTipo) {
    frmConsConcilManual w;
    w.show();
    auto* mv = control<QComboBox>(w, "dcConcMV");
    auto* mf = control<QComboBox>(w, "dcConcMF");
    auto* produto = control<QComboBox>(w, "dcProduto");
    const int todos = mf->count();
    control<QComboBox>(w, "cboVisualizar")->setCurrentIndex(2);
    EXPECT_FALSE(mv->isEnabled());
    EXPECT_EQ(mf->count(), 9);
    EXPECT_FALSE(produto->isEnabled());
    click(w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(w, "cboVisualizar")->currentIndex(), 0);
    EXPECT_TRUE(mv->isEnabled());
    EXPECT_EQ(mv->count(), 8);
    EXPECT_EQ(mf->count(), 8);
    EXPECT_TRUE(produto->isEnabled());
    EXPECT_GT(todos, 8);
    control<QComboBox>(w, "cboVisualizar")->setCurrentIndex(4);
    EXPECT_FALSE(mv->isEnabled());
    EXPECT_TRUE(mf->isEnabled());
    EXPECT_TRUE(control<QComboBox>(w, "dcConcMB")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(w, "dcConcEF")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(w, "txtNsuAdmin")->isEnabled());
    EXPECT_EQ(mf->count(), 3);
    control<QComboBox>(w, "cboVisualizar")->setCurrentIndex(3);
    EXPECT_EQ(control<QCheckBox>(w, "chkPeriodo")->text(), "Data de Vencimento");
}

// The export to exact bytes: numbers and dates bare, texts quoted as stored; the 601010 row
// first; the list back on its first row so that Selecionar works at once.
TEST_F(ConsultaConcilManual, Exportacao) {
    globals::gbLogAtivo = true;
    const QString arquivo = pasta.filePath("manual.txt");
    frmConsConcilManual w;
    w.show();
    semPeriodos(w);
    control<QComboBox>(w, "dcUsuario")->setEditText("D'AVILA");
    localizar(w, [&](QWidget& lista) {
        s->onModal([&](QWidget& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "Exportação - Conciliação/Movimento de Vendas");
            type(dlg, "txtPathSaida", arquivo);
            click(dlg, "cmdExecutar");
        });
        click(lista, "cmdExportar");
        EXPECT_EQ(s->last().text, "Exportação concluída!");
        EXPECT_EQ(grade(lista)->currentRow(), 0);
        selecionar(lista, [](QWidget&) {});
        EXPECT_TRUE(s->modals().contains("frmConcilManual_Det"));
    });
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(),
              "NOME_ADMIN;NOME_LOJA;DATA_CONCIL;NSU;DATA_TRANSACAO;NUM_PARCELAS;VALOR;TIPO_CONCIL;STATUS_CONCIL;"
              "STATUS_DV;USU_CONCIL;JUST\r\n"
              "\"OMEGA PBM\";\"LOJA CENTRO\";30/06/2024 10:15:00;101471;30/06/2024 22:34:49;1;16,34;\"MV\";\"DV\";"
              "\"TX\";\"D'AVILA\";\"Acordo com a administradora\"\r\n");
    EXPECT_EQ(logTextos(601010), QStringList{"Exportação de Concil. Manual p/ " + arquivo});
}

// A reconciliation gone before its detail opens: its message, no detail, the list as it was.
TEST_F(ConsultaConcilManual, ConciliacaoQueSumiu) {
    frmConsConcilManual w;
    w.show();
    semPeriodos(w);
    control<QComboBox>(w, "dcUsuario")->setEditText("D'AVILA");
    localizar(w, [&](QWidget& lista) {
        db->exec("DELETE FROM cnc_concil_manual WHERE cman_id_conciliacao = 9900201");
        s->clear();
        click(lista, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList{"Não foi possível carregar o registro selecionado!\r"
                                          "O registro não foi encontrado na base de dados"});
        EXPECT_FALSE(s->modals().contains("frmConcilManual_Det"));
        EXPECT_EQ(grade(lista)->rowCount(), 1);
    });
}

// The statistics: Admin without filters counts every row in both panels; today's three;
// the print through the recording engine with its formulas and row 602017.
TEST_F(ConsultaConcilManual, Estatistica) {
    globals::gbLogAtivo = true;
    frmConcilManualCons w;
    w.show();
    const QString total = valor("SELECT count(*) FROM VW_CONCIL_AGRUPADA");
    click(w, "cmdLocalizar");
    ResultGrid* g = grade(w);
    EXPECT_EQ(g->rowCount(), 3);   // the reconciliations of today's sales
    EXPECT_EQ(g->panelText(1), "Número Total de Registros: " + total);
    EXPECT_EQ(g->panelText(2), "Número Total de Registros da Consulta: 3");
    control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
    click(w, "cmdLocalizar");
    EXPECT_EQ(g->panelText(2), "Número Total de Registros da Consulta: " + total);
    EXPECT_EQ(g->rowCount(), valor("SELECT count(DISTINCT coalesce(just_desc, '')) FROM VW_CONCIL_AGRUPADA").toInt());

    auto log = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    control<QComboBox>(w, "dcUsuario")->setEditText("D'AVILA");
    click(w, "cmdImprime");
    QStringList formulas;
    QString arquivo;
    for (const auto& o : *log) {
        if (o.name == "formula") formulas << o.text;
        if (o.name == "reportFileName") arquivo = o.text;
    }
    EXPECT_TRUE(arquivo.endsWith("\\Relatorios\\REL_CR_JUSTIFICATIVAS_PG.rpt"));
    EXPECT_TRUE(formulas.contains("qtdConsulta = 1"));
    EXPECT_TRUE(formulas.contains("FiltroUsuario = 'D'AVILA'"));
    EXPECT_EQ(log->last().name, "run");
    EXPECT_EQ(logTextos(602017).size(), 1);
    click(w, "cmdLimpar");
    EXPECT_EQ(g->panelText(1), "");
}

// A user other than "Admin": the total the panel shows and the print's percentage are of the
// rows he may see, not of the company's.
TEST_F(ConsultaConcilManual, EstatisticaDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    const QString dele = valor("SELECT count(*) FROM VW_CONCIL_AGRUPADA WHERE adm_codigo_admin = ANY "
                               "(zel_administradoras_do_usuario('OPERADOR')) AND loj_numero_loja = ANY (zel_lojas_do_usuario('OPERADOR'))");
    ASSERT_NE(dele, "0");
    ASSERT_NE(dele, valor("SELECT count(*) FROM VW_CONCIL_AGRUPADA"));
    frmConcilManualCons w;
    w.show();
    control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
    click(w, "cmdLocalizar");
    EXPECT_EQ(grade(w)->panelText(1), "Número Total de Registros: " + dele);
    EXPECT_EQ(grade(w)->panelText(2), "Número Total de Registros da Consulta: " + dele);
    auto log = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    click(w, "cmdImprime");
    QStringList formulas;
    for (const auto& o : *log)
        if (o.name == "formula") formulas << o.text;
    EXPECT_TRUE(formulas.contains("porcentagemConsulta = 100")) << formulas.join('|').toStdString();
    EXPECT_TRUE(formulas.contains("qtdConsulta = " + dele)) << formulas.join('|').toStdString();
}

// Imprimir of the reconciliation inquiry: the choice's list, a cancel that still logs 602017.
TEST_F(ConsultaConcilManual, ImprimirDaConciliacao) {
    globals::gbLogAtivo = true;
    auto log = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    frmConcilCons w;
    w.show();
    QStringList itens;
    s->onModal([&](QWidget& d) {
        auto* l = control<QListWidget>(d, "lstRelat");
        for (int i = 0; i < l->count(); ++i) itens << l->item(i)->text();
        click(d, "cmdCancelar");
    });
    click(w, "cmdImprime");
    EXPECT_EQ(itens, QStringList({"Relatório Analítico", "Relatório Sintético", "Analítico por Data", "Sintético por Data"}));
    EXPECT_TRUE(log->isEmpty());
    s->onModal([&](QWidget& d) {
        control<QListWidget>(d, "lstRelat")->setCurrentRow(3);
        click(d, "cmdOK");
    });
    click(w, "cmdImprime");
    ASSERT_FALSE(log->isEmpty());
    EXPECT_TRUE(log->at(2).text.endsWith("\\Relatorios\\REL_CR_CONCILIACAO_DATA_SINT_PG.rpt"));
    EXPECT_EQ(logTextos(602017).size(), 2);
}

// Each template rendered for real on the stand-in: its total is the SQL's own sum.
TEST_F(ConsultaConcilManual, ModelosRenderizados) {
    for (int indice = 0; indice < 4; ++indice) {
        SCOPED_TRACE(indice);
        QString sql;
        auto doc = renderizar(indice, sql);
        ASSERT_TRUE(doc);
        QString todas;
        for (int i = 0; i < doc->pageCount(); ++i) todas += doc->pageText(i) + "\n";
        const QString soma = valor("SELECT sum(Valor_Valido) FROM (" + sql + ") x");
        EXPECT_TRUE(todas.contains(fmt::money(soma.toDouble()))) << soma.toStdString() << "\n" << todas.left(600).toStdString();
        doc->writePdf(pasta.filePath(QString("rel%1.pdf").arg(indice)));
        EXPECT_GT(QFileInfo(pasta.filePath(QString("rel%1.pdf").arg(indice))).size(), 1000);
    }
    report::ReportEngine e;
    e.reset();
    e.setReportFileName(pastaDoCheckout() + "/Relatorios/REL_CR_JUSTIFICATIVAS_PG.rpt");
    e.useConnection(conexao_);
    auto doc = e.produce();
    ASSERT_TRUE(doc);
    QString todas;
    for (int i = 0; i < doc->pageCount(); ++i) todas += doc->pageText(i) + "\n";
    EXPECT_TRUE(todas.contains(fmt::money(valor("SELECT sum(ValorValido) FROM VW_CONCIL_AGRUPADA").toDouble())));
}

// "Relatório Sintético" prints the same template with analitico = False: no detail line, the
// same group and grand totals as "Relatório Analítico".
TEST_F(ConsultaConcilManual, SinteticoSoComTotais) {
    QString sql;
    const auto linhas = [&](int indice) {
        auto doc = renderizar(indice, sql);
        QStringList l;
        if (doc)
            for (int i = 0; i < doc->pageCount(); ++i) l += doc->pageText(i).split(u'\n');
        return l;
    };
    const QStringList analitico = linhas(0), sintetico = linhas(1);
    const QString nsu = valor("SELECT min(Conc_NSU_Admin) FROM (" + sql + ") x");
    ASSERT_FALSE(nsu.isEmpty());
    const auto comNsu = [&](const QStringList& l) { return l.filter(QRegularExpression("^\\s*" + nsu + "\\b")); };
    EXPECT_FALSE(comNsu(analitico).isEmpty());
    EXPECT_TRUE(comNsu(sintetico).isEmpty()) << sintetico.join(u'\n').left(800).toStdString();
    const auto totais = [](const QStringList& l) { return l.filter(QRegularExpression("Total (da loja|geral)")); };
    EXPECT_FALSE(totais(analitico).isEmpty());
    EXPECT_EQ(totais(sintetico), totais(analitico));
    EXPECT_TRUE(totais(sintetico).join(u' ').contains(fmt::money(valor("SELECT sum(Valor_Valido) FROM (" + sql + ") x").toDouble())));
    EXPECT_TRUE(sintetico.join(u' ').contains("Relatório Sintético de Conciliação"));
}

// A user who may see nothing finds nothing and prints nothing: the report's total is of the rows
// he may see, none, and no statement the base would refuse is sent.
TEST_F(ConsultaConcilManual, UsuarioSemVisibilidade) {
    globals::gsUsuario = "NINGUEM";
    frmConsConcilManual w;
    w.show();
    semPeriodos(w);
    s->clear();
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});

    frmConcilManualCons e;
    e.show();
    control<QCheckBox>(e, "chkPeriodo")->setChecked(false);
    s->clear();
    click(e, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    auto log = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    s->clear();
    click(e, "cmdImprime");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    EXPECT_TRUE(log->isEmpty());
}
