// The adjustment inquiry and its two lists, offscreen against the stand-in and driven through
// their named controls: the load, the view switch, the tabs, the refusals in their order, the
// searches with their rows and totals, the drill-down, Selecionar's key and "&Conciliar".
#include "adjustments/Janelas.h"
#include "support/Ligacoes.h"
#include "adjustments/ChaveAjuste.h"
#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustes2.h"
#include "adjustments/frmAjustesCons.h"
#include "adjustments/frmAjustes_Det.h"
#include "platform/ui/Hourglass.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

class Ajustes : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        SetUpLista();
    }
    QStringList chamados;   // the windows the lists opened
    void SetUpLista() {
        trocarLigacao(&adjustments::Janelas::conciliacaoManual, [this](QWidget&, const odbc::Recordset& r) {
            chamados << "manual:" + QString::number(r.recordCount());
        });
        trocarLigacao(&adjustments::Janelas::conciliacaoMassa, [this](QWidget&, const odbc::Recordset& r) {
            chamados << "massa:" + QString::number(r.recordCount());
        });
    }
    void TearDown() override {
        // Back to the test root's: no reconciliation dialog (the library's own ones would turn
        // the next list's Conciliar on).
        trocarLigacao(&adjustments::Janelas::conciliacaoManual, nullptr);
        trocarLigacao(&adjustments::Janelas::conciliacaoMassa, nullptr);
        trocarLigacao(&adjustments::Janelas::dialogoManual, nullptr);
        SessaoShell::TearDown();
    }
    // The inquiry loaded and shown, both periods unticked unless asked.
    std::unique_ptr<frmAjustesCons> abrir(bool periodos = false) {
        auto w = std::make_unique<frmAjustesCons>();
        w->show();
        if (!periodos) {
            control<QCheckBox>(*w, "chkIntervaloPagtoAdm")->setChecked(false);
            control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
        }
        return w;
    }
    static void escolher(QWidget& w, const char* combo, const QString& codigo) {
        auto* c = control<QComboBox>(w, combo);
        const int i = c->findData(codigo);
        ASSERT_GE(i, 0) << combo << " " << codigo.toStdString();
        c->setCurrentIndex(i);
    }
    static QString painel(QWidget& w, int n) {
        return control<QStatusBar>(w, "stBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
    QString moeda(const QString& sql) {
        return "R$ " + valor("SELECT to_char(coalesce((" + sql + "), 0), 'FM999G999G990D00')")
                           .replace(',', ';').replace('.', ',').replace(';', '.');
    }
    // Runs the search and hands the list shown to 'naLista'.
    void localizar(QWidget& w, std::function<void(QWidget&)> naLista) {
        s->onModal(std::move(naLista));
        click(w, "cmdLocalizar");
    }
};

}  // namespace

// Right after the load: the analytic view, today in the six pickers, both periods ticked,
// the export options, the exporter and the transaction dates disabled, the first tab in
// front, the reconciliation statuses listed; the window counted until it closes.
TEST_F(Ajustes, Carga) {
    const int antes = globals::giFormsAbertos;
    auto w = abrir(true);
    EXPECT_EQ(globals::giFormsAbertos, antes + 1);
    EXPECT_TRUE(control<QRadioButton>(*w, "optVisualiza(0)")->isChecked());
    for (const char* d : {"dtpInicio", "dtpFinal", "dtpInicialPagtoAdm", "dtpFinalPagtoAdm", "dtpInicialDataTrans",
                          "dtpFinalDataTrans"})
        EXPECT_EQ(control<QDateEdit>(*w, d)->date(), Clock::today()) << d;
    for (const char* c : {"chkIntervaloPagtoAdm", "chkPeriodo"}) EXPECT_TRUE(control<QCheckBox>(*w, c)->isChecked());
    for (const char* c : {"dtpInicio", "lblDe", "dtpInicialPagtoAdm", "Label22", "chkFiltroExportacao", "Label15"})
        EXPECT_TRUE(control<QWidget>(*w, c)->isEnabled()) << c;
    for (const char* c : {"optStatusExportacao(0)", "optStatusExportacao(1)", "dcExportador", "dtpInicialDataTrans",
                          "dtpFinalDataTrans", "Label3", "Label5"})
        EXPECT_FALSE(control<QWidget>(*w, c)->isEnabled()) << c;
    EXPECT_EQ(control<QTabWidget>(*w, "tabCons")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(*w, "dcStatusConciliacao")->count(), valor("SELECT count(*) FROM CNC_CONS_SC()").toInt());
    EXPECT_GT(control<QComboBox>(*w, "dcTipoAjuste")->count(), 3);
    EXPECT_GT(control<QComboBox>(*w, "dcExportador")->count(), 1);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    w->close();
    EXPECT_EQ(globals::giFormsAbertos, antes);
}

// The view switch, by a click and when the code sets the option: captions, status list,
// month pickers, product and export filter; back to analytic with the options following the
// box's tick, which the window's own changes also apply.
TEST_F(Ajustes, TrocaDeVisao) {
    auto w = abrir();
    auto* chk = control<QCheckBox>(*w, "chkFiltroExportacao");
    auto* opt1 = control<QRadioButton>(*w, "optStatusExportacao(1)");
    escolher(*w, "dcProduto", valor("SELECT min(Prod_Codigo) FROM cnc_produto"));
    chk->setChecked(true);
    opt1->setChecked(true);
    EXPECT_TRUE(opt1->isEnabled());
    for (bool porCodigo : {false, true}) {
        SCOPED_TRACE(porCodigo ? "pelo código" : "pelo clique");
        auto* sint = control<QRadioButton>(*w, "optVisualiza(1)");
        if (porCodigo) sint->setChecked(true);
        else QTest::mouseClick(sint, Qt::LeftButton, {}, QPoint(6, sint->height() / 2));
        EXPECT_EQ(control<QGroupBox>(*w, "framStatusConciliacao")->title(), "Filtro Por Status da Revisão");
        EXPECT_EQ(control<QLabel>(*w, "lblStatusConciliacao")->text(), "Status da Revisão:");
        auto* st = control<QComboBox>(*w, "dcStatusConciliacao");
        ASSERT_EQ(st->count(), 2);
        EXPECT_EQ(st->itemText(0), "ANALISADO");
        EXPECT_EQ(st->itemText(1), "PENDENTE");
        EXPECT_EQ(st->itemData(1).toString(), " ");
        for (const char* d : {"dtpInicio", "dtpFinal", "dtpInicialPagtoAdm", "dtpFinalPagtoAdm"})
            EXPECT_EQ(control<QDateEdit>(*w, d)->displayFormat(), "MM/yyyy") << d;
        EXPECT_EQ(control<QDateEdit>(*w, "dtpInicialDataTrans")->displayFormat(), "dd/MM/yyyy");
        EXPECT_FALSE(control<QComboBox>(*w, "dcProduto")->isEnabled());
        EXPECT_TRUE(control<QComboBox>(*w, "dcProduto")->currentText().isEmpty());
        EXPECT_FALSE(chk->isEnabled());
        EXPECT_TRUE(chk->isChecked());
        EXPECT_FALSE(opt1->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(*w, "optStatusExportacao(0)")->isChecked());

        control<QRadioButton>(*w, "optVisualiza(0)")->setChecked(true);
        EXPECT_EQ(control<QGroupBox>(*w, "framStatusConciliacao")->title(), "Filtro Por Tipo de Conciliação");
        EXPECT_EQ(control<QDateEdit>(*w, "dtpInicio")->displayFormat(), "dd/MM/yyyy");
        EXPECT_TRUE(control<QComboBox>(*w, "dcProduto")->isEnabled());
        EXPECT_TRUE(control<QComboBox>(*w, "dcProduto")->currentText().isEmpty());
        EXPECT_TRUE(chk->isEnabled());
        EXPECT_TRUE(opt1->isEnabled());   // the box is still ticked
        EXPECT_TRUE(control<QComboBox>(*w, "dcExportador")->currentText().isEmpty());
    }
    chk->setChecked(false);
    EXPECT_FALSE(opt1->isEnabled());
    EXPECT_FALSE(control<QComboBox>(*w, "dcExportador")->isEnabled());
    // Limpar keeps the view, the type, the store of origin and the transaction dates.
    escolher(*w, "dcTipoAjuste", "CB");
    control<QCheckBox>(*w, "chkDataTransacao")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicialDataTrans")->setDate(QDate(2024, 1, 5));
    type(*w, "txtRVOriginal", "123");
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(*w, "dcTipoAjuste")->currentData().toString(), "CB");
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicialDataTrans")->date(), QDate(2024, 1, 5));
    EXPECT_FALSE(control<QCheckBox>(*w, "chkDataTransacao")->isChecked());
    EXPECT_FALSE(control<QDateEdit>(*w, "dtpInicialDataTrans")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(*w, "chkPeriodo")->isChecked());
    EXPECT_TRUE(control<QDateEdit>(*w, "dtpInicio")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(*w, "txtRVOriginal")->text().isEmpty());
}

// Tab and Shift+Tab carry the focus across the tabs, bringing the tab forward; the refused
// administrator brings "Ajustes" back with the focus on it.
TEST_F(Ajustes, AbasSeguemOFoco) {
    auto w = abrir();
    QApplication::setActiveWindow(w.get());
    auto* abas = control<QTabWidget>(*w, "tabCons");
    control<QComboBox>(*w, "dcStatusConciliacao")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(abas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtNSUAdmin");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtRVOriginal");
    EXPECT_EQ(abas->currentIndex(), 1);
    control<QComboBox>(*w, "dcAdmin")->setEditText("NÃO EXISTE");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Informe uma administradora contida na lista!"});
    EXPECT_EQ(s->last().title, "Atenção - Mensagem do ZEL");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), control<QComboBox>(*w, "dcAdmin"));
    EXPECT_EQ(ui::Hourglass::depth(), 0);
    abas->setCurrentIndex(1);
    control<QLineEdit>(*w, "txtNSUAdmin")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(abas->currentIndex(), 0);
}

// The synthetic view's refusals in their order: no type; then the administrator and the store
// checks; only then a type other than rentals.
TEST_F(Ajustes, RecusasDaSintetica) {
    auto w = abrir();
    control<QRadioButton>(*w, "optVisualiza(1)")->setChecked(true);
    click(*w, "cmdLocalizar");
    escolher(*w, "dcTipoAjuste", "CB");
    control<QComboBox>(*w, "dcAdmin")->setEditText("NENHUMA");
    click(*w, "cmdLocalizar");
    control<QComboBox>(*w, "dcAdmin")->setEditText("");
    control<QComboBox>(*w, "dcLoja")->setEditText("NENHUMA");
    click(*w, "cmdLocalizar");
    control<QComboBox>(*w, "dcLoja")->setEditText("");
    click(*w, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 4);
    const ui::Message& m0 = s->messages()[0];
    EXPECT_EQ(m0.text, "É necessário indicar qual o tipo de ajuste você deseja consultar para a visão sintética dos ajustes!");
    EXPECT_EQ(m0.icon, ui::vbExclamation);
    EXPECT_EQ(m0.title, "Tipo do ajuste");
    EXPECT_EQ(s->messages()[1].text, "Informe uma administradora contida na lista!");
    EXPECT_EQ(s->messages()[2].text, "Informe uma loja contida na lista!");
    EXPECT_EQ(s->messages()[3].text, "A consulta Sintética é exclusiva para Ajustes do tipo ALUGUEL DE POS/PIN.");
    EXPECT_EQ(s->messages()[3].icon, ui::vbCritical);
    EXPECT_TRUE(s->messages()[3].title.isEmpty());
    EXPECT_TRUE(s->modals().isEmpty());
}

// The analytic search on the stand-in: the rows and the total of the view for the filters,
// the list's caption, panels and conditions; with the forecast, the forecast view and no
// reconciliation offered.
TEST_F(Ajustes, BuscaAnalitica) {
    struct Caso {
        const char* nome;
        std::function<void(QWidget&)> filtros;
        QString onde;
        bool previsao;
    } casos[] = {
        {"uma administradora e chargebacks", [](QWidget& w) { escolher(w, "dcAdmin", "01"); escolher(w, "dcTipoAjuste", "CB"); },
         "Adm_Codigo_Admin = '01' AND TA_Codigo = 'CB'", false},
        {"exportados pelo exportador 1, sem controle",
         [](QWidget& w) {
             control<QCheckBox>(w, "chkFiltroExportacao")->setChecked(true);
             control<QRadioButton>(w, "optStatusExportacao(1)")->setChecked(true);
             escolher(w, "dcExportador", "1");
             control<QCheckBox>(w, "chkRetiraAjControle")->setChecked(true);
         },
         "coalesce(Aj_Flag_Exportado, 0) & 2 = 2 AND TA_Codigo NOT IN ('AP', 'AR')", false},
        {"pendentes em MF", [](QWidget& w) { escolher(w, "dcStatusConciliacao", "  "); },
         "coalesce(trim(Aj_Conc_Admin_Mov_Financ), '') = ''", false},
        {"previsão", [](QWidget& w) { control<QCheckBox>(w, "chkAjustePrevisao")->setChecked(true); }, "true", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto w = abrir();
        c.filtros(*w);
        const QString vista = c.previsao ? "VW_AJUSTES_GRID_AUX" : "VW_AJUSTES_GRID";
        const int n = valor("SELECT count(*) FROM " + vista + " WHERE " + c.onde).toInt();
        ASSERT_GT(n, 0);
        bool mostrada = false;
        s->clear();
        localizar(*w, [&](QWidget& l) {
            auto& lista = dynamic_cast<frmAjustes&>(l);
            mostrada = true;
            EXPECT_EQ(lista.windowTitle(), "Listagem - Conciliação/Ajustes (Analítico)");
            EXPECT_EQ(lista.resultado().recordCount(), n);
            EXPECT_EQ(painel(lista, 1), QString("Total de ajustes: %1").arg(n));
            EXPECT_EQ(painel(lista, 2), "Valor total: " + moeda("SELECT sum(Aj_Valor_Ajuste) FROM " + vista +
                                                                " WHERE " + c.onde));
            EXPECT_EQ(lista.bPrevisao, c.previsao);
            EXPECT_EQ(control<QPushButton>(lista, "cmdConciliar")->isEnabled(), !c.previsao);
            EXPECT_FALSE(lista.strWhere.contains("aj."));
            EXPECT_EQ(lista.strWhere.isEmpty(), c.previsao);
        });
        EXPECT_TRUE(mostrada);
        EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    }
    // A typed wildcard that matches nothing.
    auto w = abrir();
    type(*w, "txtNumCartao", "nada_disso");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts().last(), "Não foram encontrados registros!");
}

// The synthetic search: the monthly rows with both totals, then the drill-down of a row into
// the analytic list of that month with its own conditions; a drilled month gone since answers
// "Não foram encontrados registros!".
TEST_F(Ajustes, BuscaSinteticaEDetalheMensal) {
    auto w = abrir();
    control<QRadioButton>(*w, "optVisualiza(1)")->setChecked(true);
    escolher(*w, "dcTipoAjuste", "AL");
    escolher(*w, "dcAdmin", "02");
    const int meses = valor("SELECT count(*) FROM VW_AJUSTES_GRID2 WHERE Adm_Codigo_Admin = '02'").toInt();
    ASSERT_GT(meses, 2);
    bool detalhada = false;
    localizar(*w, [&](QWidget& l) {
        auto& mensal = dynamic_cast<frmAjustes2&>(l);
        EXPECT_EQ(mensal.windowTitle(), "Listagem - Conciliação/Ajustes (Sintético)");
        EXPECT_EQ(painel(mensal, 1), QString("Total de ajustes: %1").arg(meses));
        EXPECT_EQ(painel(mensal, 2), "Valor total: " + moeda("SELECT sum(TOTAL_DE_AJUSTES) FROM VW_AJUSTES_GRID2 WHERE "
                                                             "Adm_Codigo_Admin = '02'"));
        EXPECT_EQ(painel(mensal, 3), "Total Esperado: " + moeda("SELECT sum(VALOR_ALUGUEL_MENSAL) FROM VW_AJUSTES_GRID2 "
                                                                "WHERE Adm_Codigo_Admin = '02'"));
        odbc::Recordset rs = mensal.resultado();
        rs.move(1);
        control<QTableView>(mensal, "dgCons")->selectRow(1);
        const QString onde = QString("Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = %1 AND TA_Codigo = 'AL' AND "
                                     "to_char(Aj_Data_Ajuste, 'YYYY/MM') = '%2' AND to_char(Data_Pagamento, 'YYYY/MM') = '%3'")
                                 .arg(rs.text("Loj_Numero_Loja"), rs.text("MES_MOV"), rs.text("MES_PAG"));
        const int n = valor("SELECT count(*) FROM VW_AJUSTES_GRID WHERE " + onde).toInt();
        ASSERT_GT(n, 0);
        s->onModal([&](QWidget& a) {
            auto& lista = dynamic_cast<frmAjustes&>(a);
            detalhada = true;
            EXPECT_EQ(lista.windowTitle(), "Listagem - Conciliação/Ajustes (Analítico)");
            EXPECT_EQ(lista.resultado().recordCount(), n);
            EXPECT_FALSE(lista.bPrevisao);
            EXPECT_TRUE(lista.strWhere.startsWith("WHERE Adm_Codigo_Admin = '02'    and Loj_Numero_Loja = "));
        });
        click(mensal, "cmdSelecionar");
        db->exec("DELETE FROM cnc_ajustes WHERE (Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, "
                 "Loj_Numero_Loja, Aj_Identificador) IN (SELECT Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, "
                 "PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador FROM VW_AJUSTES_GRID WHERE " + onde + ")");
        click(mensal, "cmdSelecionar");
    });
    EXPECT_TRUE(detalhada);
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
}

// Selecionar opens the detail with the whole key, the payment date used only when it differs;
// a list standing after its last row answers "Não há nenhum item selecionado!".
TEST_F(Ajustes, SelecionarEscreveAChave) {
    db->exec("UPDATE cnc_previsao_recebimento f SET PRec_Data_Pag_Real = f.PRec_Data_Pag + 2 FROM (SELECT * FROM cnc_ajustes "
             "ORDER BY Aj_Identificador LIMIT 1) a WHERE f.Adm_Codigo_Admin = a.Adm_Codigo_Admin AND f.Loj_Numero_Loja = "
             "a.Loj_Numero_Loja AND f.PRec_Numero_RO = a.Aj_Numero_RV AND f.PRec_Data_RO = a.Aj_Data_Ajuste AND "
             "f.PRec_Data_Pag = a.PRec_Data_Pag");
    odbc::Recordset rs = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj ORDER BY Aj_Identificador LIMIT 2");
    ASSERT_EQ(rs.recordCount(), 2);
    frmAjustes lista(rs, Amount());
    lista.show();
    // The detail opens on the row's adjustment.
    inquiry::ChaveAjuste k;
    s->onModal([&](QWidget& d) {
        chamados << d.objectName() + ":" + control<QLineEdit>(d, "txtIdentificador")->text();
        k = static_cast<frmAjustes_Det&>(d).chave();
    });
    click(lista, "cmdSelecionar");
    EXPECT_EQ(k.admin, rs.text("Adm_Codigo_Admin"));
    EXPECT_EQ(k.numeroRV, rs.text("Aj_Numero_RV"));
    EXPECT_EQ(k.dataAjuste, rs.value("Aj_Data_Ajuste").toDate());
    EXPECT_EQ(k.dataPagto, rs.value("PRec_Data_Pag").toDate());
    EXPECT_EQ(k.dataPagtoUsada, rs.value("PRec_Data_Pag").toDate().addDays(2).toString("dd/MM/yyyy"));
    EXPECT_EQ(k.loja, rs.text("Loj_Numero_Loja"));
    EXPECT_EQ(k.identificador, rs.text("Aj_Identificador"));
    EXPECT_EQ(chamados, QStringList{"frmAjustes_Det:" + rs.text("Aj_Identificador")});
    // The second row pays on its forecast date: no date of its own.
    control<QTableView>(lista, "dgCons")->selectRow(1);
    s->onModal([&](QWidget& d) { k = static_cast<frmAjustes_Det&>(d).chave(); });
    click(lista, "cmdSelecionar");
    EXPECT_EQ(k.dataPagtoUsada, "");
    // A forecast row without a payment date gives empty dates, not a failure.
    const odbc::Recordset aux = consulta("SELECT aj.* FROM VW_AJUSTES_GRID_AUX aj WHERE Data_Pagamento IS NULL LIMIT 1");
    ASSERT_EQ(aux.recordCount(), 1);
    const inquiry::ChaveAjuste p = inquiry::ChaveAjuste::daLinha(aux, true);
    EXPECT_FALSE(p.dataPagto.isValid());
    EXPECT_EQ(p.dataPagtoUsada, "");
    EXPECT_EQ(p.identificador, aux.text("Aj_Identificador"));
    rs.moveLast();
    rs.moveNext();
    s->clear();
    click(lista, "cmdSelecionar");
    EXPECT_EQ(s->texts(), QStringList{"Não há nenhum item selecionado!"});
    EXPECT_TRUE(s->last().title.isEmpty());
}

// "&Conciliar": refused without option 4512 (even on an empty list), an empty list, the
// question with Cancel as default, and Yes and No reaching their windows.
TEST_F(Ajustes, Conciliar) {
    odbc::Recordset vazio = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE false");
    globals::gsUsuario = "CONSULTA";
    {
        frmAjustes lista(vazio, Amount());
        lista.show();
        EXPECT_EQ(painel(lista, 1), "Total de ajustes: 0");
        click(lista, "cmdConciliar");
        EXPECT_EQ(s->last().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
    }
    globals::gsUsuario = "Admin";
    {
        frmAjustes lista(vazio, Amount());
        lista.show();
        click(lista, "cmdConciliar");
        EXPECT_EQ(s->last().text, "Não há nenhum registro selecionado!");
        click(lista, "cmdSelecionar");
        EXPECT_EQ(s->last().text, "Não há nenhum item selecionado!");
    }
    odbc::Recordset rs = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj ORDER BY Aj_Identificador LIMIT 5");
    s->clear();
    // Cancel leaves every action on; after Yes or No the rows show what the base may no longer
    // hold: the actions on them are off, and the list says why, until the inquiry is made again.
    for (int resposta : {ui::vbYes, ui::vbNo}) {
        frmAjustes lista(rs, Amount());
        lista.show();
        s->answer(ui::vbCancel);
        click(lista, "cmdConciliar");
        EXPECT_TRUE(control<QPushButton>(lista, "cmdExporta")->isEnabled());
        EXPECT_FALSE(control<QLabel>(lista, "lblAviso")->isVisibleTo(&lista));
        s->answer(resposta);
        click(lista, "cmdConciliar");
        for (const char* botao : {"cmdConciliar", "cConcilAuto", "cmdExporta"})
            EXPECT_FALSE(control<QPushButton>(lista, botao)->isEnabled()) << botao;
        EXPECT_TRUE(control<QPushButton>(lista, "cmdSelecionar")->isEnabled());
        EXPECT_TRUE(control<QLabel>(lista, "lblAviso")->isVisibleTo(&lista));
        EXPECT_EQ(control<QLabel>(lista, "lblAviso")->text(),
                  "Conciliar, Concil. Aut. e Exportar desativados: a lista ainda mostra os status de antes da "
                  "conciliação. Refaça a consulta para usá-los.");
        EXPECT_EQ(control<QPushButton>(lista, "cmdExporta")->toolTip(), control<QLabel>(lista, "lblAviso")->text());
    }
    EXPECT_EQ(chamados, QStringList({"manual:5", "massa:5"}));
    ASSERT_EQ(s->messages().size(), 4);
    const ui::Message& m = s->messages()[0];
    EXPECT_EQ(m.text, QStringLiteral("Deseja aplicar a conciliação manual em todas os ajustes retornados pela consulta?\r\rClique em:\r"
                      " - 'SIM' para conciliar TODAS os ajustes da consulta;\r - 'NÃO' para SELECIONAR quais os ajustes "
                      "que devem ser afetados pela conciliação;\r - 'CANCELA' para retornar ao grid de ajustes."));
    EXPECT_EQ(m.title, "Conciliação Manual em Massa");
    EXPECT_EQ(m.buttons, ui::vbYesNoCancel);
    EXPECT_EQ(m.icon, ui::vbQuestion);
    EXPECT_EQ(m.defaultButton, ui::vbDefaultButton3);
    // Without the dialogs it opens, Conciliar offers nothing; Selecionar opens the detail.
    trocarLigacao(&adjustments::Janelas::conciliacaoManual, nullptr);
    trocarLigacao(&adjustments::Janelas::conciliacaoMassa, nullptr);
    frmAjustes semJanelas(rs, Amount());
    semJanelas.show();
    EXPECT_FALSE(control<QPushButton>(semJanelas, "cmdConciliar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(semJanelas, "cmdSelecionar")->isEnabled());
}

// The detail opened by a double-click on a row reconciles its adjustment: the list, never read
// again, still shows the status of before, so its actions on the rows go off with the line
// that says why, and a click on them does nothing. A detail closed without a reconciliation
// leaves them on; Selecionar stays on either way (the detail reads its adjustment itself).
TEST_F(Ajustes, DetalheConciliadoDesligaAsAcoes) {
    odbc::Recordset rs = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj ORDER BY Aj_Identificador LIMIT 3");
    ASSERT_EQ(rs.recordCount(), 3);
    for (bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "confirmada" : "desistida");
        QStringList conciliados;
        trocarLigacao(&adjustments::Janelas::dialogoManual, [&](const inquiry::ChaveAjuste& k, QWidget*) {
            conciliados << k.identificador;
            return confirma;
        });
        frmAjustes lista(rs, Amount());
        lista.show();
        auto* v = control<QTableView>(lista, "dgCons");
        s->onModal([&](QWidget& d) { click(d, "cmdConciliar"); });
        const QPoint linha2 = v->visualRect(v->model()->index(1, 0)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, linha2);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, linha2);
        EXPECT_EQ(conciliados, QStringList{rs.valueAt(1, rs.indexOf("Aj_Identificador")).toString()});
        auto* aviso = control<QLabel>(lista, "lblAviso");
        EXPECT_EQ(aviso->isVisibleTo(&lista), confirma);
        for (const char* botao : {"cmdConciliar", "cConcilAuto", "cmdExporta"})
            EXPECT_EQ(control<QPushButton>(lista, botao)->isEnabled(), !confirma) << botao;
        EXPECT_TRUE(control<QPushButton>(lista, "cmdSelecionar")->isEnabled());
        if (!confirma) continue;
        EXPECT_EQ(aviso->text(), "Conciliar, Concil. Aut. e Exportar desativados: a lista ainda mostra os status de antes "
                                 "da conciliação feita no detalhe. Refaça a consulta para usá-los.");
        EXPECT_EQ(control<QPushButton>(lista, "cConcilAuto")->toolTip(), aviso->text());
        const int antes = s->messages().size() + s->modals().size();
        for (const char* botao : {"cmdConciliar", "cConcilAuto", "cmdExporta"})
            QTest::mouseClick(control<QPushButton>(lista, botao), Qt::LeftButton);
        EXPECT_EQ(s->messages().size() + s->modals().size(), antes);
    }
}
