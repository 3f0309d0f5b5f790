// The forecast inquiry by administrator and its detail, offscreen against the stand-in: the
// searches' rows and totals, the simulation computed by the database, the rate box's key rules
// by real key events, the columns shown, the print button, Limpar, and the detail with its
// adjustments and related transactions.
#include "receivables/Janelas.h"
#include "support/Ligacoes.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QApplication>
#include <QTest>

namespace {

class PrevRec : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        listas_ = receivables::janelas();
    }
    void TearDown() override {
        Ligacao<receivables::Janelas>::ligar(listas_);
        SessaoShell::TearDown();
    }
    // A window loaded and shown, its three periods cleared.
    std::unique_ptr<frmPrevRec> abrir() {
        auto w = std::make_unique<frmPrevRec>();
        w->show();
        for (const char* n : {"chkIntervaloMov", "chkIntervaloPag", "chkIntervaloPrev"}) control<QCheckBox>(*w, n)->setChecked(false);
        return w;
    }
    void escolher(QWidget& w, const char* combo, const QString& codigo) {
        auto* c = control<QComboBox>(w, combo);
        c->setCurrentIndex(c->findData(codigo));
        ASSERT_GE(c->currentIndex(), 0) << combo << " " << codigo.toStdString();
    }
    QString painel(QWidget& w, int n) {
        return control<QStatusBar>(w, "stBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
    QStringList colunas(QWidget& w) {
        QStringList r;
        auto* m = control<QTableView>(w, "dgCons")->model();
        for (int i = 0; i < m->columnCount(); ++i) r << m->headerData(i, Qt::Horizontal).toString();
        return r;
    }
    int contar(const QString& sql) { return valor(sql).toInt(); }
    receivables::Janelas listas_;
};

QString moeda(const QString& pontoDecimal) {
    const double v = pontoDecimal.toDouble();
    return "R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

// One administrator's summaries pending an adjustment: the join on the adjustments keeps each
// summary once, however many adjustments it has; the four totals are those of the rows.
namespace {
// What a user does in a box: click into it, select all, type, leave it with Tab.
void digitarESair(QLineEdit* caixa, const QString& texto) {
    QApplication::setActiveWindow(caixa->window());
    QTest::mouseClick(caixa, Qt::LeftButton);
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, texto);
    QTest::keyClick(caixa, Qt::Key_Tab);
}
}  // namespace

TEST_F(PrevRec, ResumosPendentesUmaVezComTotais) {
    const QString base = "FROM VW_Previsao_Recebimento_GRID g WHERE g.Adm_Codigo_Admin = '01' AND EXISTS (SELECT 1 FROM "
                         "cnc_ajustes a WHERE a.Adm_Codigo_Admin = g.Adm_Codigo_Admin AND a.Aj_Numero_RV = g.PRec_Numero_RO "
                         "AND a.Aj_Data_Ajuste = g.PRec_Data_RO AND a.Loj_Numero_Loja = g.Loj_Numero_Loja AND "
                         "a.PRec_Data_Pag = g.PRec_Data_Pag AND coalesce(a.Aj_Conc_Admin_Mov_Financ, '  ') = '  ')";
    const int n = contar("SELECT count(*) " + base);
    ASSERT_GT(n, 0);
    // The demo's summary with an analysed and a pending adjustment is among them.
    ASSERT_EQ(contar("SELECT count(*) " + base + " AND g.PRec_Numero_RO = (SELECT Aj_Numero_RV FROM cnc_ajustes "
                     "WHERE Aj_Identificador = 'AP9000000002')"), 1);
    auto w = abrir();
    escolher(*w, "dcAdmin", "01");
    control<QComboBox>(*w, "cboAjustes")->setCurrentIndex(2);
    click(*w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(w->resultado().recordCount(), n);
    EXPECT_EQ(painel(*w, 1), "Total de reg.: " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n));
    const char* campos[] = {"PRec_Valor_Bruto", "PRec_Valor_Ajustado", "PRec_Valor_Credito", "PRec_Valor_Liquido"};
    const char* textos[] = {"Total bruto: ", "Total ajustado: ", "Total crédito: ", "Total líquido: "};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(painel(*w, i + 2), textos[i] + moeda(valor(QString("SELECT coalesce(sum(g.%1), 0) ").arg(campos[i]) + base)));
    EXPECT_TRUE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*w, "cmdExportar")->isEnabled());
}

// The simulation's columns come computed by the database: the charge for the days from the
// anticipation date to the payment date, nothing for the rows outside the window.
TEST_F(PrevRec, SimulacaoCalculada) {
    const QString ant = valor("SELECT to_char(min(PRec_Data_RO) + 20, 'YYYY-MM-DD') FROM cnc_previsao_recebimento "
                              "WHERE Adm_Codigo_Admin = '02'");
    auto w = abrir();
    escolher(*w, "dcAdmin", "02");
    click(*w, "chkSimularAntecipacao");
    auto* taxa = control<QLineEdit>(*w, "txtTaxaAntecipacao");
    taxa->clear();
    QTest::keyClicks(taxa, "2.5");
    EXPECT_EQ(taxa->text(), "2.5");
    control<QDateEdit>(*w, "dtpDataAntecipacao")->setDate(QDate::fromString(ant, Qt::ISODate));
    click(*w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    odbc::Recordset rs = w->resultado();
    const int n = contar("SELECT count(*) FROM VW_Previsao_Recebimento_GRID WHERE Adm_Codigo_Admin = '02' AND PRec_Data_RO < '" +
                         ant + "' AND PRec_Data_Pag > '" + ant + "'");
    ASSERT_GT(n, 0);
    ASSERT_EQ(rs.recordCount(), n);
    const QDate d = QDate::fromString(ant, Qt::ISODate);
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const Amount ajustado = *Amount::fromVariant(rs.value("PRec_Valor_Ajustado"));
        const qint64 dias = d.daysTo(rs.value("PRec_Data_Pag").toDate());
        // 2,5% a month of 30 days, in cents rounded half away from zero.
        const qint64 num = ajustado.units() * 25 * dias, den = 3000000;
        const Amount esperado = Amount::fromUnits((num >= 0 ? (num + den / 2) / den : (num - den / 2) / den) * 100);
        EXPECT_EQ(*Amount::fromVariant(rs.value("ValorPrevistoEncargos")), esperado);
        EXPECT_EQ(*Amount::fromVariant(rs.value("ValorPrevistoAntecipado")), ajustado - esperado);
        EXPECT_EQ(rs.text("StrDataAntecipacao"), d.toString("dd/MM/yyyy"));
    }
    EXPECT_TRUE(colunas(*w).contains("Prev. de Antecipação"));
    EXPECT_FALSE(control<QPushButton>(*w, "cmdImprime")->isEnabled());
    click(*w, "chkSimularAntecipacao");
    EXPECT_TRUE(control<QPushButton>(*w, "cmdImprime")->isEnabled());
    EXPECT_FALSE(control<QWidget>(*w, "frmSimularAntecipacao")->isEnabled());
}

// The rate box is the kit's rate box: nothing is rewritten while typing (select all, then "1,5"
// is 1,5); on leaving, each form of a rate typed with real keys shows the same rate with two
// decimals, and what would show another one is refused with the box as it was; an empty box
// counts as zero in a search.
TEST_F(PrevRec, CaixaDaTaxa) {
    auto w = abrir();
    auto* taxa = control<QLineEdit>(*w, "txtTaxaAntecipacao");
    EXPECT_EQ(taxa->text(), "0,000");
    click(*w, "chkSimularAntecipacao");
    QApplication::setActiveWindow(w.get());
    QTest::mouseClick(taxa, Qt::LeftButton);
    QTest::keyClick(taxa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(taxa, "1,5");
    EXPECT_EQ(taxa->text(), "1,5");
    QTest::keyClick(taxa, Qt::Key_Tab);
    EXPECT_EQ(taxa->text(), "1,50");
    struct Caso { QString teclas; QString texto; QString mensagem; } casos[] = {
        {"1.5", "1,50", ""}, {"150", "150,00", ""}, {"1.234,56", "1234,56", ""}, {"1234,56", "1234,56", ""},
        {"1234.56", "1234,56", ""}, {"1,234", "1234,56", "O valor deve ter no máximo 2 casas decimais."},
        {"1,2,3", "1234,56", "Você deve digitar um valor numérico!"}, {"-1", "1234,56", "O valor não pode ser negativo."},
    };
    for (const Caso& c : casos) {
        s->clear();
        digitarESair(taxa, c.teclas);
        EXPECT_EQ(taxa->text(), c.texto) << c.teclas.toStdString();
        EXPECT_EQ(s->texts(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem}) << c.teclas.toStdString();
    }
    // The designed text stays as it is until the user leaves the box.
    taxa->setText("0,000");
    taxa->setFocus();
    QTest::keyClick(taxa, Qt::Key_End);
    EXPECT_EQ(taxa->text(), "0,000");
    taxa->clear();
    s->clear();
    click(*w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty() || s->last().text == "Nenhum Registro foi encontrado!") << s->texts().join("|").toStdString();
    EXPECT_TRUE(w->resultado().isOpen());
}

// PBM's two columns follow the box at each search; the simulated column shows only with the
// simulation; a header click before the first search or on an absent column changes nothing.
TEST_F(PrevRec, ColunasVisiveis) {
    auto w = abrir();
    auto* grid = control<QTableView>(*w, "dgCons");
    grid->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(colunas(*w).size(), 21);
    EXPECT_FALSE(colunas(*w).contains("Prev. de Antecipação"));
    escolher(*w, "dcAdmin", "06");
    click(*w, "chkPBM");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(colunas(*w).size(), 21);
    EXPECT_TRUE(colunas(*w).contains("Valor Bruto PBM"));
    EXPECT_TRUE(colunas(*w).contains("Valor Rej./Desc."));
    click(*w, "chkPBM");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(colunas(*w).size(), 19);
    EXPECT_FALSE(colunas(*w).contains("Valor Bruto PBM"));
    // "Encargos Prev." has no data without the simulation: its header sorts nothing.
    odbc::Recordset rs = w->resultado();
    rs.move(2);
    const int col = colunas(*w).indexOf("Encargos Prev.");
    ASSERT_GE(col, 0);
    grid->horizontalHeader()->sectionClicked(col);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// Limpar empties the filters it owns, re-ticks the movement and real-payment periods, unticks
// the RV type, leaves the rest, and keeps the buttons as the held result says.
TEST_F(PrevRec, Limpar) {
    auto w = abrir();
    escolher(*w, "dcAdmin", "01");
    escolher(*w, "dcProduto", valor("SELECT Prod_Codigo FROM cnc_produto ORDER BY 1 LIMIT 1"));
    type(*w, "txtRO", "0000");
    control<QComboBox>(*w, "cboAjustes")->setCurrentIndex(1);
    click(*w, "chkTipoRV");
    click(*w, "chkSemAjuste");
    click(*w, "chkSimularAntecipacao");
    EXPECT_TRUE(control<QRadioButton>(*w, "optTipoRV_Parcelado")->isEnabled());
    click(*w, "cmdLocalizar");
    s->clear();
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(*w, "dcAdmin")->currentText(), "");
    EXPECT_EQ(control<QLineEdit>(*w, "txtRO")->text(), "");
    EXPECT_EQ(control<QComboBox>(*w, "cboAjustes")->currentIndex(), -1);
    EXPECT_TRUE(control<QCheckBox>(*w, "chkIntervaloMov")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*w, "chkIntervaloPag")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*w, "chkIntervaloPrev")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*w, "chkTipoRV")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*w, "optTipoRV_Parcelado")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(*w, "chkSemAjuste")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*w, "chkSimularAntecipacao")->isChecked());
    EXPECT_NE(control<QComboBox>(*w, "dcProduto")->currentText(), "");
    EXPECT_FALSE(colunas(*w).contains("Prev. de Antecipação"));
    EXPECT_EQ(control<QTableView>(*w, "dgCons")->model()->rowCount(), 0);
    EXPECT_EQ(painel(*w, 1), "Total de reg.: 0");
    EXPECT_EQ(painel(*w, 2), "Total bruto: R$ 0,00");
    EXPECT_EQ(s->messages().size(), 0) << s->texts().join("|").toStdString();
}

// A user who may see no administrator gets "Nenhum Registro foi encontrado!", his search
// keeping no row without an error; Selecionar and Exportar stay disabled.
TEST_F(PrevRec, UsuarioSemAdministradoras) {
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Senha) SELECT 'SEMADM', Usu_Senha FROM cnc_usuario "
             "WHERE Usu_Nome_Usuario = 'OPERADOR'");
    globals::gsUsuario = "SEMADM";
    auto w = abrir();
    s->clear();
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
    EXPECT_FALSE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "cmdExportar")->isEnabled());
}

// Selecionar opens the detail of the current row; a forecast gone since the search says
// "RV não encontrado!" once and the inquiry stays as it was.
TEST_F(PrevRec, SelecionarEDetalheDesaparecido) {
    auto w = abrir();
    escolher(*w, "dcAdmin", "01");
    type(*w, "txtRO", valor("SELECT Aj_Numero_RV FROM cnc_ajustes WHERE Aj_Identificador = 'AP9000000002'"));
    click(*w, "cmdLocalizar");
    odbc::Recordset rs = w->resultado();
    ASSERT_EQ(rs.recordCount(), 1);
    QString mostrado;
    receivables::ChavePrevisao chave;
    s->onModal([&](QWidget& d) {
        mostrado = control<QLineEdit>(d, "txtNumeroRO")->text();
        if (auto* det = qobject_cast<frmPrevRec_Det*>(&d)) chave = det->chave();
    });
    click(*w, "cmdSelecionar");
    EXPECT_EQ(mostrado, rs.text("PRec_Numero_RO"));
    EXPECT_EQ(chave.numeroRO, rs.text("PRec_Numero_RO"));
    EXPECT_EQ(chave.dataRO, rs.value("PRec_Data_RO").toDate().toString("dd/MM/yyyy"));
    db->exec("DELETE FROM cnc_ajustes WHERE Aj_Identificador LIKE 'AP9%'");
    db->exec("DELETE FROM cnc_previsao_recebimento WHERE PRec_Numero_RO = '" + rs.text("PRec_Numero_RO") +
             "' AND Adm_Codigo_Admin = '01' AND PRec_Data_RO = '" + rs.value("PRec_Data_RO").toDate().toString(Qt::ISODate) + "'");
    s->clear();
    click(*w, "cmdSelecionar");
    EXPECT_EQ(s->texts(), QStringList{"RV não encontrado!"});
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_EQ(w->resultado().recordCount(), 1);
    EXPECT_FALSE(encerrado);
}

// The detail of a summary with two adjustments: its boxes, the statuses by their names, the
// adjustment list with both and their total, the related transactions with the list's
// caption; a summary without adjustments says so.
TEST_F(PrevRec, DetalheAjustesETransacoes) {
    const odbc::Recordset rs = consulta(
        "SELECT g.* FROM VW_Previsao_Recebimento_GRID g JOIN cnc_ajustes a ON a.Aj_Numero_RV = g.PRec_Numero_RO AND "
        "a.Adm_Codigo_Admin = g.Adm_Codigo_Admin AND a.Aj_Data_Ajuste = g.PRec_Data_RO AND a.Loj_Numero_Loja = "
        "g.Loj_Numero_Loja AND a.PRec_Data_Pag = g.PRec_Data_Pag WHERE a.Aj_Identificador = 'AP9000000001'");
    ASSERT_EQ(rs.recordCount(), 1);
    const auto chave = receivables::ChavePrevisao::daLinha(rs);
    int ajustes = -1;
    Amount totalAjustes, totalTransacoes;
    QString legenda;
    int transacoes = -1;
    trocarLigacao(&receivables::Janelas::ajustes, [&](const odbc::Recordset& r, const Amount& t, QWidget*) {
        ajustes = r.recordCount();
        totalAjustes = t;
    });
    trocarLigacao(&receivables::Janelas::transacoes, [&](const odbc::Recordset& r, const Amount& t, const QString& l,
                                                          const receivables::VisaoTransacoes& v, QWidget*) {
        transacoes = r.recordCount();
        totalTransacoes = t;
        legenda = l;
        EXPECT_FALSE(v.transacoesPBM || v.buscaParcelas || v.cancelamentos || v.correspondencias);
    });
    QStringList caixas;
    s->onModal([&](QWidget& d) {
        for (const char* n : {"txtNumeroRO", "txtDataPagReal", "txtConcFinanceira", "txtConcBancaria", "txtNUmeroParcela"})
            caixas << control<QLineEdit>(d, n)->text();
        click(d, "cmdAjustes");
        click(d, "cmdRel");
    });
    frmPrevRec_Det d(chave);
    inquiry::abrirDetalhe(d, true);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    ASSERT_EQ(caixas.size(), 5);
    EXPECT_EQ(caixas[0], chave.numeroRO);
    EXPECT_FALSE(caixas[1].isEmpty());
    EXPECT_EQ(caixas[2], valor("SELECT SC_Descricao FROM cnc_status_conciliacao WHERE SC_Codigo = '" +
                               rs.text("PRec_Conc_Admin_Mov_Financ") + "'"));
    EXPECT_EQ(caixas[4], "");
    EXPECT_EQ(ajustes, 2);
    EXPECT_EQ(totalAjustes, *Amount::parseDecimal(u"-8.50"));
    const int esperadas = contar("SELECT count(*) FROM VW_CONCIL_GRID_PREC WHERE Adm_Codigo_Admin = '" + chave.admin +
                                 "' AND coalesce(cparc_numero_rv, cdet_numero_rv) = '" + chave.numeroRO + "' AND "
                                 "Loj_Numero_Loja = " + chave.loja + " AND cdet_data_rv = '" +
                                 rs.value("PRec_Data_RO").toDate().toString(Qt::ISODate) + "'");
    ASSERT_GT(esperadas, 0);
    EXPECT_EQ(transacoes, esperadas);
    EXPECT_EQ(legenda, "Listagem - Transações/Parcelas Relacionadas ao Resumo de Vendas: " + chave.numeroRO);
    EXPECT_FALSE(totalTransacoes.isZero());

    // A summary without adjustments.
    const odbc::Recordset sem = consulta(
        "SELECT * FROM VW_Previsao_Recebimento_GRID g WHERE PRec_Numero_RO LIKE '%A' AND PRec_Numero_RO NOT LIKE 'SIM%' AND NOT EXISTS (SELECT 1 FROM "
        "cnc_ajustes a WHERE a.Aj_Numero_RV = g.PRec_Numero_RO AND a.Adm_Codigo_Admin = g.Adm_Codigo_Admin)");
    ASSERT_EQ(sem.recordCount(), 1);
    ajustes = -1;
    s->clear();
    s->onModal([&](QWidget& det) { click(det, "cmdAjustes"); });
    frmPrevRec_Det d2(receivables::ChavePrevisao::daLinha(sem));
    inquiry::abrirDetalhe(d2, true);
    EXPECT_EQ(s->texts(), QStringList{"Não há ajustes para esse RV!"});
    EXPECT_EQ(ajustes, -1);

    // A program that left both lists out: each button says so and opens nothing.
    trocarLigacao(&receivables::Janelas::ajustes, nullptr);
    trocarLigacao(&receivables::Janelas::transacoes, nullptr);
    s->clear();
    s->onModal([&](QWidget& det) {
        click(det, "cmdAjustes");
        click(det, "cmdRel");
    });
    frmPrevRec_Det d3(chave);
    inquiry::abrirDetalhe(d3, true);
    EXPECT_EQ(s->texts(), (QStringList{"A listagem de ajustes não está disponível nesta versão.",
                                       "A listagem de transações não está disponível nesta versão."}));
}

// The detail's Conciliar writes under the receipts' reconciliation grant: a profile without it
// (CONSULTA reaches the detail from its inquiry) gets the refusal and never the dialog.
TEST_F(PrevRec, ConciliarExigeConcessao) {
    const odbc::Recordset rs = consulta("SELECT * FROM VW_Previsao_Recebimento_GRID ORDER BY PRec_Numero_RO LIMIT 1");
    ASSERT_EQ(rs.recordCount(), 1);
    const auto chave = receivables::ChavePrevisao::daLinha(rs);
    // The forecast is CONSULTA's to see: what he lacks is the grant.
    db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('CONSULTA', '01');"
             "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('CONSULTA', 100)");
    struct Caso {
        const char* usuario;
        bool abre;
    } casos[] = {{"CONSULTA", false}, {"OPERADOR", true}, {"Admin", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        globals::gsUsuario = c.usuario;
        int dialogos = 0;
        trocarLigacao(&receivables::Janelas::conciliar, [&](const receivables::ChavePrevisao&, QWidget*) { ++dialogos; });
        s->clear();
        s->onModal([](QWidget& d) { click(d, "cmdConciliar"); });
        frmPrevRec_Det d(chave);
        inquiry::abrirDetalhe(d, true);
        EXPECT_EQ(dialogos, c.abre ? 1 : 0);
        if (c.abre) {
            EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
        } else {
            EXPECT_EQ(s->texts(), QStringList{"Seu perfil não está autorizado à acessar a tela de conciliações manuais!"});
            EXPECT_EQ(s->last().title, "Atenção");
            EXPECT_EQ(s->last().icon, ui::vbOKOnly | ui::vbExclamation);
        }
    }
}

// Without the owners' windows the rows show in a plain list whose caption names the RO.
TEST_F(PrevRec, ListaRelacionadaPadrao) {
    const odbc::Recordset rs = consulta(
        "SELECT p.* FROM VW_Previsao_Recebimento_GRID p WHERE p.PRec_Numero_Parcela > 0 AND EXISTS (SELECT 1 FROM "
        "VW_CONCIL_GRID_PREC v WHERE v.cparc_numero_rv = p.PRec_Numero_RO AND v.Adm_Codigo_Admin = p.Adm_Codigo_Admin "
        "AND v.Loj_Numero_Loja = p.Loj_Numero_Loja AND v.cdet_data_pag_rv = p.PRec_Data_Pag) LIMIT 1");
    ASSERT_EQ(rs.recordCount(), 1);
    QString legenda, painel1;
    s->onModal([&](QWidget& det) {
        s->onModal([&](QWidget& lista) {
            legenda = lista.windowTitle();
            painel1 = control<QStatusBar>(lista, "stBar")->findChild<QLabel*>("panel1")->text();
        });
        click(det, "cmdRel");
    });
    frmPrevRec_Det d(receivables::ChavePrevisao::daLinha(rs));
    inquiry::abrirDetalhe(d, true);
    EXPECT_EQ(legenda, "Listagem - Transações/Parcelas Relacionadas ao Resumo de Vendas: " + rs.text("PRec_Numero_RO").trimmed());
    EXPECT_TRUE(painel1.startsWith("Total de transações: ")) << painel1.toStdString();
}

// "Ajustes" shows the adjustment list itself: its own caption, the RV's two rows, no
// conditions of an earlier inquiry.
TEST_F(PrevRec, AjustesNaListaDeAjustes) {
    const odbc::Recordset rs = consulta(
        "SELECT g.* FROM VW_Previsao_Recebimento_GRID g JOIN cnc_ajustes a ON a.Aj_Numero_RV = g.PRec_Numero_RO AND "
        "a.Adm_Codigo_Admin = g.Adm_Codigo_Admin AND a.Aj_Data_Ajuste = g.PRec_Data_RO AND a.Loj_Numero_Loja = "
        "g.Loj_Numero_Loja AND a.PRec_Data_Pag = g.PRec_Data_Pag WHERE a.Aj_Identificador = 'AP9000000001'");
    ASSERT_EQ(rs.recordCount(), 1);
    QString nome, legenda;
    int linhas = -1;
    s->onModal([&](QWidget& det) {
        s->onModal([&](QWidget& lista) {
            nome = lista.objectName();
            legenda = lista.windowTitle();
            linhas = control<QTableView>(lista, "dgCons")->model()->rowCount();
        });
        click(det, "cmdAjustes");
    });
    frmPrevRec_Det d(receivables::ChavePrevisao::daLinha(rs));
    inquiry::abrirDetalhe(d, true);
    EXPECT_EQ(nome, "frmAjustes");
    EXPECT_EQ(legenda, "Ajustes");
    EXPECT_EQ(linhas, 2);
}

// Every cell of the list, the dates too, stands in the middle of its row's height.
TEST_F(PrevRec, CelulasNoMeioDaLinha) {
    auto w = abrir();
    escolher(*w, "dcAdmin", "06");
    click(*w, "cmdLocalizar");
    auto* m = control<QTableView>(*w, "dgCons")->model();
    ASSERT_GT(m->rowCount(), 0);
    QStringList foraDoMeio;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex i = m->index(0, c);
        // "Encargos Prev." has no field without the simulation: nothing to show or align.
        if (m->data(i, Qt::DisplayRole).isValid() && !(Qt::Alignment(m->data(i, Qt::TextAlignmentRole).toInt()) & Qt::AlignVCenter))
            foraDoMeio << m->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_TRUE(foraDoMeio.isEmpty()) << foraDoMeio.join(", ").toStdString();
    const int data = colunas(*w).indexOf("Data Pagto.");
    ASSERT_GE(data, 0);
    EXPECT_EQ(m->data(m->index(0, data), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
}
