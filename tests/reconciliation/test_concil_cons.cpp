// The reconciliation inquiry and the shared transaction list, offscreen against the stand-in
// through their named controls: the refusals, the empty visibility, the typed values, the
// multiple choice and Limpar, the list of each view with its columns and panels, the header
// sort, the reload after a detail and the reconciliation buttons.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "forms/ResultGrid.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "shell/SessaoShell.h"
#include "reconciliation/frmConcil_Det.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class ConcilCons : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        trocarLigacao(&conciliacao::Janelas::listaMassa, nullptr);
        trocarLigacao(&conciliacao::Janelas::correspondencias, nullptr);
        SessaoShell::TearDown();
    }
    static ResultGrid* grade(QWidget& lista) { return lista.findChild<ResultGrid*>(); }
    // The captions of the columns the list shows, in order.
    static QStringList colunas(QWidget& lista) {
        QStringList r;
        auto* m = grade(lista)->model();
        for (int c = 0; c < m->columnCount(); ++c) r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    }
    static void semPeriodos(QWidget& w) {
        for (const char* n : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
            control<QCheckBox>(w, n)->setChecked(false);
    }
    // Only the transaction date, on the stand-in's today (70 demo sales).
    static void soDataDaTransacao(QWidget& w) {
        for (const char* n : {"chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
            control<QCheckBox>(w, n)->setChecked(false);
    }
    static void visao(QWidget& w, int indice) {
        for (QRadioButton* r : w.findChildren<QRadioButton*>("optVisualiza"))
            if (r->property("Index").toInt() == indice) r->setChecked(true);
    }
    static void cliqueCabecalho(QWidget& lista, int secao) {
        QHeaderView* h = grade(lista)->grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(secao) + h->sectionSize(secao) / 2, h->height() / 2));
    }
    // Localizar; 'lista' runs while the list shows (none: the list must not show).
    void localizar(QWidget& w, std::function<void(QWidget&)> lista = {}) {
        bool mostrou = false;
        if (lista) s->onModal([&](QWidget& l) {
            mostrou = true;
            lista(l);
        });
        click(w, "cmdLocalizar");
        EXPECT_EQ(mostrou, bool(lista));
    }
    static bool comFoco(QWidget& w, QWidget* controle) {
        QWidget* f = w.focusWidget();
        return f && (f == controle || controle->isAncestorOf(f));
    }
};

}  // namespace

// Each refusal: its text, icon and title, where the focus goes; no statement and no list.
TEST_F(ConcilCons, Recusas) {
    struct Caso {
        const char* why;
        std::function<void(QWidget&)> preparar;
        const char* texto;
        const char* titulo;   // empty: the application's
        const char* foco;
    } casos[] = {
        {"an administrator typed that is not in the list",
         [](QWidget& w) { control<QComboBox>(w, "dcAdmin")->setEditText("NAO EXISTE"); },
         "Informe uma administradora contida na lista!", "Atenção - Mensagem do ZEL", "dcAdmin"},
        {"a store typed that is not in the list",
         [](QWidget& w) { control<QComboBox>(w, "dcLoja")->setEditText("LOJA NENHUMA"); },
         "Informe uma loja contida na lista!", "Atenção - Mensagem do ZEL", "dcLoja"},
        {"values that are not numbers",
         [](QWidget& w) {
             control<QCheckBox>(w, "chkValores")->setChecked(true);
             control<QLineEdit>(w, "txtValorMin")->setText("abc");
             control<QLineEdit>(w, "txtValorMax")->setText("10");
         },
         "Não foram digitados valores válidos.", "", "txtValorMin"},
        {"a minimum above the maximum",
         [](QWidget& w) {
             control<QCheckBox>(w, "chkValores")->setChecked(true);
             control<QLineEdit>(w, "txtValorMin")->setText("20");
             control<QLineEdit>(w, "txtValorMax")->setText("3");
         },
         "O Valor mínimo e maior que o valor máximo.", "", "txtValorMin"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        frmConcilCons w;
        w.show();
        c.preparar(w);
        s->clear();
        localizar(w);
        EXPECT_EQ(s->texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        if (*c.titulo) EXPECT_EQ(s->last().title, QString::fromUtf8(c.titulo));
        else EXPECT_NE(s->last().title, "Atenção - Mensagem do ZEL");
        EXPECT_TRUE(comFoco(w, control<QWidget>(w, c.foco)));
        if (QString(c.foco) == "txtValorMin") {
            EXPECT_EQ(control<QLineEdit>(w, "txtValorMin")->selectedText(), control<QLineEdit>(w, "txtValorMin")->text());
        }
    }
}

// A user with no store to see (or, on a separate base, no administrator) is told nothing was
// found, without a statement the database would refuse.
TEST_F(ConcilCons, VisibilidadeVazia) {
    const struct {
        const char* usuario;
        const char* tabela;
    } casos[] = {{"CONSULTA", "cnc_usuario_admin"}, {"OPERADOR", "cnc_usuario_loja"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        globals::gsUsuario = c.usuario;
        {
            frmConcilCons w;
            w.show();
            semPeriodos(w);
            localizar(w, [](QWidget&) {});
        }
        db->exec(QString("DELETE FROM %1 WHERE Usu_Nome_Usuario = '%2'").arg(c.tabela, c.usuario));
        frmConcilCons w;
        w.show();
        semPeriodos(w);
        s->clear();
        localizar(w);
        EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    }
}

// Values typed with real keys are read the regional way and shown so once the box is left; what
// is no amount is refused and the box keeps what it held; an empty box asks for a number and
// holds 0; an instalment count that is not a number is emptied.
TEST_F(ConcilCons, ValoresDigitados) {
    frmConcilCons w;
    w.show();
    QApplication::setActiveWindow(&w);
    control<QCheckBox>(w, "chkValores")->setChecked(true);
    control<QTabWidget>(w, "tabCons")->setCurrentIndex(1);
    struct Caso {
        const char* digitado;
        const char* fica;
        bool mensagem;
    } casos[] = {{"1.234,56", "1.234,56", false}, {"1234,56", "1.234,56", false}, {"1234.56", "1.234,56", false},
                 {"10,5", "10,50", false},       {"", "0", true},                  {"dez", "0", true}};
    for (const char* nome : {"txtValorMin", "txtValorMax"}) {
        auto* caixa = control<QLineEdit>(w, nome);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nome) + " " + c.digitado);
            s->clear();
            QTest::mouseClick(caixa, Qt::LeftButton);
            QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(caixa, Qt::Key_Delete);
            QTest::keyClicks(caixa, QString::fromUtf8(c.digitado));
            QTest::keyClick(caixa, Qt::Key_Tab);
            EXPECT_EQ(caixa->text(), c.fica);
            EXPECT_EQ(s->texts(), c.mensagem ? QStringList{"Você deve digitar um valor numérico!"} : QStringList{});
        }
    }
    auto* parcelas = control<QLineEdit>(w, "txtParcelas");
    parcelas->setText("x2");
    emit parcelas->editingFinished();
    EXPECT_EQ(parcelas->text(), "");
    s->clear();
    parcelas->setText("");
    emit parcelas->editingFinished();
    EXPECT_TRUE(s->texts().isEmpty());
}

// The search leaves the value boxes as the user typed them (the filter controls keep their
// contents), whether it finds rows or not.
TEST_F(ConcilCons, BuscaMantemOsValoresDigitados) {
    frmConcilCons w;
    w.show();
    control<QCheckBox>(w, "chkValores")->setChecked(true);
    auto* min = control<QLineEdit>(w, "txtValorMin");
    auto* max = control<QLineEdit>(w, "txtValorMax");
    soDataDaTransacao(w);
    min->setText("1,5");
    max->setText("1.234.567,8");
    localizar(w, [](QWidget&) {});
    EXPECT_EQ(min->text(), "1,5");
    EXPECT_EQ(max->text(), "1.234.567,8");
    min->setText("999999999,5");
    max->setText("999999999,75");
    s->clear();
    localizar(w);
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    EXPECT_EQ(min->text(), "999999999,5");
    EXPECT_EQ(max->text(), "999999999,75");
}

// The enabling rules between filters: the export filter and its options, the divergence kind
// of the MV status "DV", the instalment and modality of their views, the order number.
TEST_F(ConcilCons, RegrasDeHabilitacao) {
    frmConcilCons w;
    w.show();
    const auto ligado = [&w](const char* nome) { return control<QWidget>(w, nome)->isEnabled(); };
    QList<QRadioButton*> exportacao = w.findChildren<QRadioButton*>("optStatusExportacao");
    ASSERT_EQ(exportacao.size(), 2);
    auto* exportador = control<QComboBox>(w, "dcExportador");
    auto* externo = control<QLineEdit>(w, "txtExternalID");
    EXPECT_FALSE(exportacao[0]->isEnabled() || ligado("dcExportador") || ligado("txtExternalID"));
    control<QCheckBox>(w, "chkFiltroExportacao")->setChecked(true);
    EXPECT_TRUE(exportacao[0]->isEnabled() && exportacao[1]->isEnabled());
    EXPECT_FALSE(ligado("dcExportador") || ligado("txtExternalID"));
    exportacao[1]->setChecked(true);
    EXPECT_TRUE(ligado("dcExportador") && ligado("txtExternalID"));
    exportador->setCurrentIndex(0);
    externo->setText("LOTE1");
    exportacao[0]->setChecked(true);
    EXPECT_FALSE(ligado("dcExportador") || ligado("txtExternalID"));
    EXPECT_EQ(externo->text(), "");
    EXPECT_EQ(exportador->currentText(), "");

    auto* mv = control<QComboBox>(w, "dcConcMV");
    auto* divergencia = control<QComboBox>(w, "cboTipoDivergencia");
    EXPECT_FALSE(divergencia->isEnabled());
    mv->setEditText("Divergente");
    EXPECT_TRUE(divergencia->isEnabled());
    divergencia->setCurrentIndex(2);
    mv->setEditText("Conciliado Automático");
    EXPECT_FALSE(divergencia->isEnabled());
    EXPECT_EQ(divergencia->currentIndex(), 2);

    visao(w, 1);
    EXPECT_TRUE(ligado("txtParcela") && !ligado("dcModalidade"));
    visao(w, 2);
    EXPECT_TRUE(!ligado("txtParcela") && ligado("dcModalidade"));
    control<QComboBox>(w, "cboSelPedido")->setCurrentIndex(1);
    EXPECT_TRUE(ligado("txtNumeroPedido"));
    control<QComboBox>(w, "cboSelPedido")->setCurrentIndex(2);
    EXPECT_FALSE(ligado("txtNumeroPedido"));
}

// Three administrators chosen in the dialog: the count in the combo and the quoted codes, a
// search restricted to them; Limpar drops the choice with the combo's caption.
TEST_F(ConcilCons, EscolhaMultiplaELimpar) {
    frmConcilCons w;
    w.show();
    semPeriodos(w);
    s->onModal([](QWidget& d) {
        auto* lista = control<QTreeWidget>(d, "lstLoja");
        for (int i = 0; i < 3; ++i) lista->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click(d, "cmdSalvar");
    });
    click(w, "cmdAdmin");
    EXPECT_EQ(control<QComboBox>(w, "dcAdmin")->currentText(), "3 Administradoras Selecionadas");
    EXPECT_EQ(w.filtros().admin.quantos, 3);
    const QStringList codigos = w.filtros().admin.lista.split(',');
    ASSERT_EQ(codigos.size(), 3);
    QSet<QString> vistos;
    localizar(w, [&](QWidget& l) {
        odbc::Recordset rs = static_cast<frmConcilConsGrid&>(l).resultado();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) vistos << "'" + rs.text("Adm_Codigo_Admin").trimmed() + "'";
    });
    EXPECT_FALSE(vistos.isEmpty());
    EXPECT_TRUE(QSet<QString>(codigos.begin(), codigos.end()).contains(vistos));

    control<QTabWidget>(w, "tabCons")->setCurrentIndex(1);
    click(w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(w, "dcAdmin")->currentText(), "");
    EXPECT_EQ(w.filtros().admin.quantos, 0);
    EXPECT_EQ(w.filtros().admin.lista, "");
    EXPECT_EQ(control<QTabWidget>(w, "tabCons")->currentIndex(), 0);
    EXPECT_TRUE(control<QCheckBox>(w, "chkPeriodo")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(w, "chkPeriodoContab")->isChecked());
}

// The list of each view: the "TID" column only with alternative NSUs, the PBM columns and
// panels only for the PBM view, and a list another caller opens after a PBM search shows
// none of them.
TEST_F(ConcilCons, ListaDeCadaVisao) {
    frmConcilCons w;
    w.show();
    const QString soma = valor("SELECT sum(Valor_Valido) FROM VW_Concil_Sintetica_GRID WHERE "
                               "Conc_Data_Transacao >= '2024-06-30'");
    const int n = valor("SELECT count(*) FROM VW_Concil_Sintetica_GRID WHERE Conc_Data_Transacao >= '2024-06-30'").toInt();
    ASSERT_GT(n, 0);
    soDataDaTransacao(w);
    localizar(w, [&](QWidget& l) {
        EXPECT_EQ(l.windowTitle(), "Listagem - Conciliação/Movimento de Vendas");
        EXPECT_EQ(grade(l)->rowCount(), n);
        EXPECT_TRUE(colunas(l).contains("TID"));
        EXPECT_FALSE(colunas(l).contains("A Receber (R$)"));
        EXPECT_EQ(grade(l)->panelText(1), "Total de transações: " + QString::number(n));
        EXPECT_EQ(grade(l)->panelText(2), "");
        EXPECT_EQ(grade(l)->panelText(3), "Valor Total Bruto: R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                                           .toString(soma.toDouble(), 'f', 2));
        EXPECT_TRUE(control<QPushButton>(l, "cmdExportar")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(l, "cmdConciliar")->isEnabled());
    });

    semPeriodos(w);
    visao(w, 3);
    localizar(w, [&](QWidget& l) {
        EXPECT_FALSE(colunas(l).contains("TID") && valor("SELECT count(*) FROM VW_Concil_Sintetica_PBM_GRID WHERE "
                                                         "conc_nsu_admin_alt IS NOT NULL") == "0");
        for (const char* c : {"Pago na Loja (R$)", "Taxa Adm (R$)", "A Receber (R$)"}) EXPECT_TRUE(colunas(l).contains(c));
        EXPECT_TRUE(grade(l)->panelText(2).startsWith("Valor Total Bruto: R$ "));
        EXPECT_EQ(grade(l)->panelText(3),
                  "Valor Total a Receber: R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                      .toString(valor("SELECT sum(Valor_A_Receber) FROM "
                                                                      "VW_Concil_Sintetica_PBM_GRID").toDouble(), 'f', 2));
    });

    // Another caller's rows without the PBM fields: no PBM column, no error.
    s->clear();
    bool mostrou = false;
    s->onModal([&](QWidget& l) {
        mostrou = true;
        EXPECT_FALSE(colunas(l).contains("A Receber (R$)"));
        EXPECT_FALSE(colunas(l).contains("TID"));
        EXPECT_EQ(grade(l)->panelText(3), "Valor Total Bruto: R$ 0,00");
    });
    frmConcilConsGrid::mostrar(consulta("SELECT * FROM VW_Concil_GRID WHERE conc_nsu_admin_alt IS NULL LIMIT 5"), Amount(),
                               "Listagem - Transações Relacionadas ao Lote", {}, nullptr);
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// A caller that asks for the PBM view over rows without its fields gets the operation's error
// box, and the list still opens with what its load prepared.
TEST_F(ConcilCons, CargaQueFalhaMostraALista) {
    bool mostrou = false;
    s->onModal([&](QWidget& l) {
        mostrou = true;
        EXPECT_EQ(grade(l)->rowCount(), 3);
    });
    frmConcilConsGrid::mostrar(consulta("SELECT * FROM VW_Concil_Sintetica_GRID LIMIT 3"), Amount(), QString(),
                               {.transacoesPBM = true}, nullptr);
    EXPECT_TRUE(mostrou);
    ASSERT_EQ(s->texts().size(), 1);
    EXPECT_TRUE(s->texts()[0].startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro ("))
        << s->texts()[0].toStdString();
}

// A click on a header sorts the rows by that column; a second header replaces the first.
TEST_F(ConcilCons, OrdenaPeloCabecalho) {
    frmConcilCons w;
    w.show();
    soDataDaTransacao(w);
    localizar(w, [&](QWidget& l) {
        l.show();
        const QStringList c = colunas(l);
        cliqueCabecalho(l, c.indexOf("Valor Bruto (R$)"));
        odbc::Recordset rs = static_cast<frmConcilConsGrid&>(l).resultado();
        EXPECT_EQ(rs.sort().remove(u'[').remove(u']').trimmed().section(' ', 0, 0).toLower(), "valor_valido");
        double antes = -1e18;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const double v = rs.valueAt(r, rs.indexOf("Valor_Valido")).toDouble();
            EXPECT_LE(antes, v);
            antes = v;
        }
        cliqueCabecalho(l, c.indexOf("Administradora"));
        EXPECT_EQ(rs.sort().remove(u'[').remove(u']').trimmed().section(' ', 0, 0).toLower(), "adm_nome_administradora");
        EXPECT_EQ(grade(l)->currentRow(), 0);
    });
}

// Selecionar opens the detail of the row; after a detail that reconciled, the list reads its
// rows again and stands on the same transaction.
TEST_F(ConcilCons, SelecionarRecarregaEMantemALinha) {
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget*) {
        db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'CM' WHERE conc_nsu_admin = " +
                 p.chave.nsu);
        return true;
    });
    frmConcilCons w;
    w.show();
    soDataDaTransacao(w);
    QString nsuAntes, nsuDepois, mfDepois, chaveDetalhe;
    localizar(w, [&](QWidget& l) {
        auto& lista = static_cast<frmConcilConsGrid&>(l);
        grade(l)->setCurrentRow(4);
        nsuAntes = lista.resultado().text("conc_nsu_admin");
        s->onModal([&](QWidget& d) {
            chaveDetalhe = static_cast<frmConcil_Det&>(d).chave().nsu;
            click(d, "cmdConciliar");
            click(d, "cmdSair");
        });
        click(l, "cmdSelecionar");
        nsuDepois = lista.resultado().text("conc_nsu_admin");
        mfDepois = lista.resultado().text("Conc_Admin_Mov_Financ");
        EXPECT_EQ(grade(l)->currentRow(), 4);
    });
    EXPECT_EQ(chaveDetalhe, nsuAntes);
    EXPECT_EQ(nsuDepois, nsuAntes);
    EXPECT_EQ(mfDepois, "CM");
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// "&Conciliar" waits for the manual-reconciliation dialog; answered Yes it opens it in mode "C"
// with the rows and the instalment flag, and once it ran, without a reload, the export and the
// reconciliation stay off until the list opens again; Cancel changes nothing, and neither does
// "NÃO" before the mass reconciliation is given nor a dialog left before it wrote anything.
TEST_F(ConcilCons, ConciliarPelaLista) {
    int manuais = 0, linhas = 0;
    bool parcelas = false, roda = false;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget* pai) {
        ++manuais;
        linhas = p.resultado.recordCount();
        parcelas = p.parcela;
        EXPECT_EQ(p.modo, "C");
        EXPECT_TRUE(pai && pai->findChild<QWidget*>("pgbProgresso"));
        return roda;
    });
    frmConcilCons w;
    w.show();
    visao(w, 1);
    semPeriodos(w);
    control<QLineEdit>(w, "txtNsuAdmin")->setText("9900001");
    localizar(w, [&](QWidget& l) {
        EXPECT_FALSE(control<QPushButton>(l, "cmdCorrespondencias")->isEnabled());
        ASSERT_TRUE(control<QPushButton>(l, "cmdConciliar")->isEnabled());
        for (int resposta : {int(ui::vbCancel), int(ui::vbNo)}) {
            s->answer(resposta);
            click(l, "cmdConciliar");
            EXPECT_TRUE(control<QPushButton>(l, "cmdExportar")->isEnabled());
        }
        EXPECT_FALSE(control<QLabel>(l, "lblExportacao")->isVisibleTo(&l));
        s->answer(ui::vbYes);
        click(l, "cmdConciliar");
        EXPECT_TRUE(control<QPushButton>(l, "cmdExportar")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(l, "cmdConciliar")->isEnabled());
        roda = true;
        s->answer(ui::vbYes);
        click(l, "cmdConciliar");
        EXPECT_FALSE(control<QPushButton>(l, "cmdExportar")->isEnabled());
        // Nor is the reconciliation offered again on the rows it did; the list says why.
        EXPECT_FALSE(control<QPushButton>(l, "cmdConciliar")->isEnabled());
        EXPECT_TRUE(control<QLabel>(l, "lblExportacao")->isVisibleTo(&l));
        EXPECT_EQ(control<QLabel>(l, "lblExportacao")->text(),
                  "Conciliar e Exportar desativados: a lista ainda mostra os status de antes da conciliação. Localize "
                  "de novo para usá-los.");
        EXPECT_EQ(linhas, grade(l)->rowCount());
    });
    EXPECT_EQ(manuais, 2);
    EXPECT_TRUE(parcelas);
    EXPECT_EQ(s->last().title, "Conciliação Manual em Massa");
}

// By instalment, MF and MB are each instalment's own: instalment 2 of 4 reconciled by hand shows
// "CM" in the list while its sale and the other instalments stay pending, the MF filter
// "Conciliado Manual" finds it alone, and the pending filter finds the other three.
TEST_F(ConcilCons, ParcelaMostraEFiltraSeusPropriosStatus) {
    const QString nsu = valor(
        "SELECT min(t.conc_nsu_admin) FROM cnc_concil_transacao t WHERE coalesce(btrim(t.csint_conc_admin_mov_financ), '') = "
        "'' AND t.csint_numero_parcelas = 4 AND (SELECT count(*) FROM cnc_concil_parcelas p WHERE p.conc_nsu_admin = "
        "t.conc_nsu_admin AND p.adm_codigo_admin = t.adm_codigo_admin AND p.conc_data_transacao = t.conc_data_transacao AND "
        "coalesce(btrim(p.cparc_conc_admin_mov_financ), '') = '') = 4 AND (SELECT count(*) FROM cnc_concil_transacao x "
        "WHERE x.conc_nsu_admin = t.conc_nsu_admin) = 1");
    ASSERT_FALSE(nsu.isEmpty());
    db->exec("UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Financ = 'CM', CParc_Conc_Admin_Mov_Banco = 'DV' "
             "WHERE conc_nsu_admin = " + nsu + " AND CParc_Numero_Parcela = 2");
    frmConcilCons w;
    w.show();
    visao(w, 1);
    semPeriodos(w);
    control<QLineEdit>(w, "txtNsuAdmin")->setText(nsu);
    const auto status = [](QWidget& l) {
        QStringList r;
        odbc::Recordset rs = static_cast<frmConcilConsGrid&>(l).resultado();
        for (int i = 0; i < rs.recordCount(); ++i)
            r << rs.valueAt(i, rs.indexOf("CParc_Numero_Parcela")).toString() + ":" +
                     rs.valueAt(i, rs.indexOf("Conc_Admin_Mov_Financ")).toString().trimmed() + "/" +
                     rs.valueAt(i, rs.indexOf("Conc_Admin_Mov_Banco")).toString().trimmed();
        r.sort();   // the list's order is the sale's time, the same for every instalment
        return r.join(",");
    };
    auto* mf = control<QComboBox>(w, "dcConcMF");
    QString todas, conciliadas, pendentes;
    localizar(w, [&](QWidget& l) { todas = status(l); });
    mf->setCurrentIndex(mf->findText("Conciliado Manual"));
    ASSERT_GE(mf->currentIndex(), 0);
    localizar(w, [&](QWidget& l) {
        conciliadas = status(l);
        EXPECT_EQ(grade(l)->model()->data(grade(l)->model()->index(0, colunas(l).indexOf("MF"))).toString().trimmed(), "CM");
    });
    mf->setCurrentIndex(mf->findText("Não Conciliado"));
    ASSERT_GE(mf->currentIndex(), 0);
    localizar(w, [&](QWidget& l) { pendentes = status(l); });
    EXPECT_EQ(todas, "1:/,2:CM/DV,3:/,4:/");
    EXPECT_EQ(conciliadas, "2:CM/DV");
    EXPECT_EQ(pendentes, "1:/,3:/,4:/");
}

// Exportar and Conciliar, off after a reconciliation that left the rows unread, come back once
// the list reads its rows again (after a detail that reconciled), and the notice goes.
TEST_F(ConcilCons, ExportarVoltaQuandoAListaERelida) {
    bool confirma = false;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual&, QWidget*) { return confirma; });
    frmConcilCons w;
    w.show();
    soDataDaTransacao(w);
    localizar(w, [&](QWidget& l) {
        confirma = true;
        s->answer(ui::vbYes);
        click(l, "cmdConciliar");
        ASSERT_FALSE(control<QPushButton>(l, "cmdExportar")->isEnabled());
        s->onModal([](QWidget& d) {
            click(d, "cmdConciliar");
            click(d, "cmdSair");
        });
        click(l, "cmdSelecionar");
        EXPECT_TRUE(control<QPushButton>(l, "cmdExportar")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(l, "cmdConciliar")->isEnabled());
        EXPECT_FALSE(control<QLabel>(l, "lblExportacao")->isVisibleTo(&l));
        EXPECT_EQ(control<QPushButton>(l, "cmdExportar")->toolTip(), "");
    });
}

// The window and the list open whole in a 1024x768 workspace.
TEST_F(ConcilCons, CabemNaAreaDeTrabalho) {
    frmConcilCons w;
    w.show();
    EXPECT_LE(w.minimumSizeHint().width(), 1024);
    EXPECT_LE(w.minimumSizeHint().height(), 740);
    soDataDaTransacao(w);
    QSize lista;
    localizar(w, [&](QWidget& l) { lista = l.size(); });
    EXPECT_LE(lista.width(), 1024);
    EXPECT_LE(lista.height(), 740);
}
