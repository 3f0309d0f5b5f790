// The simulation of an assignment of receivables, offscreen against the stand-in with the
// client's clock and the stand-in's today at 30/06/2025: the group load, the simulation and its
// refusals, the ticks and the grid, the save with its conflict and stale header, and the export.
#include "receivables/frm_Cad_Proposta_Simulacao2.h"

#include "forms/DateBox.h"
#include "forms/MoneyBox.h"
#include "forms/ResultGrid.h"
#include "forms/TickGrid.h"
#include "shell/SessaoShell.h"
#include "session/funcs.h"
#include "support/UsuariosRestritos.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {

const QDate kHoje(2025, 6, 30);

class SimulacaoCessao : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        funcs::sbLimparCacheConfig();
        db->exec("SELECT zel_fixar_hoje('2025-06-30')");
        Clock::pin(QDateTime(kHoje, QTime(10, 0)));
        // The curve of the day covers 60 days: 10 % a year on business days.
        db->exec("INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis) "
                 "VALUES ('2025-06-30', 60, 9.9, 10)");
        db->exec("INSERT INTO cnc_feriado_bancario (Fer_Data_Feriado, Fer_Descricao) VALUES ('2025-07-09', 'Feriado') "
                 "ON CONFLICT DO NOTHING");
    }
    QString provisao(const char* adm, int loja, const char* venc, const char* valor) {
        db->exec(QString("INSERT INTO cnc_provisao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, data_vencimento, "
                         "valor_liquido) VALUES ('%1', %2, '%3', %4)").arg(adm).arg(loja).arg(venc, valor));
        return valor_("SELECT max(PROV_SEQUENCIAL) FROM cnc_provisao_recebimento");
    }
    QString valor_(const QString& sql) { return valor(sql); }
    std::unique_ptr<frm_Cad_Proposta_Simulacao2> abrir() {
        auto w = std::make_unique<frm_Cad_Proposta_Simulacao2>();
        w->show();
        return w;
    }
    static void duplo(QTableView& v, int linha, int coluna) {
        const QPoint p = v.visualRect(v.model()->index(linha, coluna)).center();
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, p);
    }
    // Double-click on a group of the list.
    void carregarGrupo(frm_Cad_Proposta_Simulacao2& w, int linha = 0) { duplo(*w.dgProvisao->grid(), linha, 0); }
    // Double-click on the pending proposal of that number, on its tab.
    void tomarProposta(frm_Cad_Proposta_Simulacao2& w, const QString& nsu) {
        const odbc::Recordset propostas = w.dgProposta->recordset();
        int linha = -1;
        for (int r = 0; r < propostas.recordCount(); ++r)
            if (propostas.valueAt(r, propostas.indexOf("NSU_Proposta")).toString() == nsu) linha = r;
        ASSERT_GE(linha, 0) << nsu.toStdString();
        w.tabGrid->setCurrentIndex(1);
        duplo(*w.dgProposta->grid(), linha, 0);
    }
    void simular(frm_Cad_Proposta_Simulacao2& w, const QDate& ref, const QString& taxa) {
        w.dtpReferencia->setDate(ref);
        (w.opt_taxa1->isChecked() ? w.txtcdi : w.txtTaxaAntecipacao)->setText(taxa);
        click(w, "cmdLocalizar");
    }
    static QString celula(frm_Cad_Proposta_Simulacao2& w, int linha, int coluna) {
        return w.fgCons->view()->model()->index(linha, coluna).data().toString();
    }
    static QString painel(frm_Cad_Proposta_Simulacao2& w, int n) {
        return w.fgCons->findChild<QStatusBar*>("stBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
    static QStringList resumo(frm_Cad_Proposta_Simulacao2& w) {
        return {w.txtValor_Bruto->text(), w.txtValorLiquido->text(), w.txtCusto_Ant->text(), w.txtPrazo_Medio->text(),
                w.txtTaxa_Media->text(), w.txtcdi->text(), w.txtTaxaAntecipacao->text()};
    }
    static QString numeroPonto(QString t) { return t.remove('.').replace(',', '.'); }
    static QVariant campo(frm_Cad_Proposta_Simulacao2& w, int linha, const char* nome) {
        const odbc::Recordset rs = w.simulacao();
        return rs.valueAt(linha, rs.indexOf(nome));
    }
};

}  // namespace

// The worked example on the stand-in: one provision of 1000 due 31/07/2025, a holiday on the
// 9th, a curve of 10: DC 30 and DU 21, and with the row ticked the summary of the example.
TEST_F(SimulacaoCessao, ExemploNoBanco) {
    provisao("01", 100, "2025-07-31", "1000");
    auto w = abrir();
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(w->estado(), 0);
    ASSERT_EQ(w->grupos().recordCount(), 1);
    EXPECT_FALSE(w->cmdLocalizar->isEnabled());
    carregarGrupo(*w);
    EXPECT_EQ(w->estado(), 1);
    EXPECT_TRUE(w->cmdLocalizar->isEnabled());
    EXPECT_FALSE(w->cmdSalva->isEnabled());
    ASSERT_EQ(w->simulacao().recordCount(), 1);
    EXPECT_EQ(celula(*w, 0, 7), "") << "not simulated yet";

    simular(*w, kHoje, "2");
    EXPECT_EQ(s->last().text, "A data de Referência/Antecipação deve ser maior do que a data de hoje!");
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_EQ(w->estado(), 1);
    simular(*w, kHoje.addDays(1), "2");
    EXPECT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    EXPECT_EQ(w->estado(), 2);
    EXPECT_EQ(celula(*w, 0, 7), "30");
    EXPECT_EQ(celula(*w, 0, 8), "21");
    EXPECT_EQ(celula(*w, 0, 3), "1.000,00");
    EXPECT_EQ(celula(*w, 0, 5), "20,00");
    EXPECT_EQ(campo(*w, 0, "Taxa_Mensal").toDouble(), 2.0) << "the monthly rate goes with every row";
    EXPECT_EQ(resumo(*w), (QStringList{"0,0000", "0,0000", "0,0000", "0,00", "0,0000", "0,0000", "2"}));

    duplo(*w->fgCons->view(), 0, 0);
    EXPECT_EQ(resumo(*w), (QStringList{"1.000,0000", "980,0000", "20,0000", "30,00", "2,0000", "252,8093", "2"}));
    EXPECT_EQ(painel(*w, 3), "  Reg. Selecionados: 1    ");
    EXPECT_EQ(painel(*w, 4), "  Total da Seleção: R$ 1.000,00");
    EXPECT_TRUE(w->cmdSalva->isEnabled());
}

// The loads: three provisions of one day make one row of 600; two days make ids 1 and 2; a
// pair split by another in the procedure's order makes two groups; a day without a curve
// shows "Taxa de CDI Ausente!" and goes back to state 0.
TEST_F(SimulacaoCessao, CargasDeGrupo) {
    provisao("01", 100, "2025-07-15", "100");
    provisao("01", 100, "2025-07-15", "200");
    provisao("01", 100, "2025-07-15", "300");
    provisao("01", 100, "2025-07-20", "50");
    provisao("02", 200, "2025-07-18", "70");
    provisao("02", 200, "2025-10-31", "80");
    auto w = abrir();
    ASSERT_EQ(w->grupos().recordCount(), 2);
    carregarGrupo(*w, 0);
    const odbc::Recordset rs = w->simulacao();
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(campo(*w, 0, "Valor_Bruto").toDouble(), 600.0);
    EXPECT_EQ(campo(*w, 0, "id").toLongLong(), 1);
    EXPECT_EQ(campo(*w, 1, "id").toLongLong(), 2);
    EXPECT_EQ(campo(*w, 0, "CURVA_CDI").toDouble(), 10.0);
    EXPECT_EQ(w->provisoesDaSimulacao().filter(QRegularExpression("^1-")).size(), 3);
    EXPECT_EQ(w->provisoesDaSimulacao().size(), 4);
    EXPECT_EQ(painel(*w, 1), "  Total de Provisões: 2  ");
    EXPECT_EQ(painel(*w, 2), "  Valor total: R$ 650,00");

    // The second group falls due beyond the curve of the day.
    click(*w, "cmdLimpar");
    carregarGrupo(*w, 1);
    EXPECT_EQ(s->last().text, "Taxa de CDI Ausente!");
    EXPECT_EQ(w->estado(), 0);
    EXPECT_TRUE(w->dgProvisao->isEnabled());

    // The groups are runs in the order the procedure gives.
    db->exec("CREATE OR REPLACE FUNCTION CNC_PROVISAO_PENDENTE_AGRUPADA(p_dias integer) "
             "RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer, "
             "LOJ_NOME_LOJA varchar, data_vencimento date, valor_liquido numeric, PROV_SEQUENCIAL integer) "
             "LANGUAGE sql STABLE AS $$ SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, "
             "l.Loj_Nome_Loja, p.data_vencimento, p.valor_liquido, p.PROV_SEQUENCIAL FROM cnc_provisao_recebimento p "
             "JOIN cnc_administradora a USING (Adm_Codigo_Admin) JOIN cnc_loja l USING (Loj_Numero_Loja) "
             "WHERE p.Nsu_Proposta IS NULL AND p.data_vencimento > zel_hoje() + p_dias "
             "ORDER BY p.data_vencimento, p.PROV_SEQUENCIAL $$");
    w = abrir();
    const odbc::Recordset g = w->grupos();
    ASSERT_EQ(g.recordCount(), 4);
    const QStringList esperado{"01|0|15/07/2025|15/07/2025|600", "02|1|18/07/2025|18/07/2025|70",
                               "01|2|20/07/2025|20/07/2025|50", "02|3|31/10/2025|31/10/2025|80"};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(QStringList({g.valueAt(r, 0).toString(), g.valueAt(r, 7).toString(),
                               g.valueAt(r, 4).toDate().toString("dd/MM/yyyy"), g.valueAt(r, 5).toDate().toString("dd/MM/yyyy"),
                               QString::number(g.valueAt(r, 6).toDouble())}).join('|'),
                  esperado[r]);
}

// A run is all or nothing: a due date on the reference date refuses it before any row
// changes; a business-day call that fails at the second row leaves the previous run whole;
// a rate changed after a run disables Salvar until the next run.
TEST_F(SimulacaoCessao, SimulacaoTudoOuNada) {
    provisao("01", 100, "2025-07-10", "500");
    provisao("01", 100, "2025-07-31", "1000");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 2), "2");
    ASSERT_EQ(w->estado(), 2);
    duplo(*w->fgCons->view(), 0, 0);
    const QStringList antes = resumo(*w);
    const QVariant custo0 = campo(*w, 0, "Custo_Ant"), custo1 = campo(*w, 1, "Custo_Ant");

    simular(*w, QDate(2025, 7, 10), "3");
    EXPECT_EQ(s->last().text, "A data de Referência/Antecipação deve ser menor do que a data de vencimento das "
                              "provisões (10/07/2025)!");
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_EQ(campo(*w, 0, "Custo_Ant"), custo0);
    EXPECT_EQ(campo(*w, 0, "DC").toInt(), 8);

    db->exec("ALTER FUNCTION CNC_QTD_DIAS_UTEIS(text, text) RENAME TO dias_uteis_real");
    db->exec("CREATE FUNCTION CNC_QTD_DIAS_UTEIS(p_ref text, p_venc text) RETURNS TABLE (QTD_DIAS_UTEIS integer) "
             "LANGUAGE plpgsql AS $$ BEGIN IF p_venc LIKE '31/07%' THEN RAISE EXCEPTION 'Sem calendário.'; END IF; "
             "RETURN QUERY SELECT * FROM dias_uteis_real(p_ref, p_venc); END $$");
    const int mensagens = s->messages().size();
    simular(*w, QDate(2025, 7, 3), "3");
    ASSERT_EQ(s->messages().size(), mensagens + 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao simular a Proposta.")) << s->last().text.toStdString();
    EXPECT_EQ(campo(*w, 0, "Custo_Ant"), custo0) << "the first row keeps the previous run";
    EXPECT_EQ(campo(*w, 1, "Custo_Ant"), custo1);
    EXPECT_EQ(campo(*w, 0, "Data_Referencia").toDate(), QDate(2025, 7, 2));
    EXPECT_EQ(resumo(*w).mid(0, 6), antes.mid(0, 6));
    EXPECT_EQ(w->estado(), 2);
    EXPECT_FALSE(w->cmdSalva->isEnabled()) << "the date changed since the run that was kept";

    db->exec("DROP FUNCTION CNC_QTD_DIAS_UTEIS(text, text)");
    db->exec("ALTER FUNCTION dias_uteis_real(text, text) RENAME TO CNC_QTD_DIAS_UTEIS");
    simular(*w, QDate(2025, 7, 3), "3");
    EXPECT_TRUE(w->cmdSalva->isEnabled());
    w->txtTaxaAntecipacao->setFocus();
    QTest::keyClick(w->txtTaxaAntecipacao, Qt::Key_End);
    QTest::keyClicks(w->txtTaxaAntecipacao, "5");
    EXPECT_FALSE(w->cmdSalva->isEnabled()) << "the rate changed after the run";
}

// The grid: rows 1 and 3 ticked out of 4, then inverted; Enter on the last row stays there;
// a sort by "Valor Bruto" twice keeps the ascending order and the ticks; the four panels.
TEST_F(SimulacaoCessao, Grade) {
    provisao("01", 100, "2025-07-10", "400");
    provisao("01", 100, "2025-07-11", "100");
    provisao("01", 100, "2025-07-14", "300");
    provisao("01", 100, "2025-07-15", "200.5");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 1), "2");
    QTableView& v = *w->fgCons->view();
    duplo(v, 0, 0);
    duplo(v, 2, 0);
    EXPECT_EQ(painel(*w, 3), "  Reg. Selecionados: 2    ");
    QHeaderView& h = *v.horizontalHeader();
    const QPoint tick(h.sectionViewportPosition(0) + h.sectionSize(0) / 2, h.height() / 2);
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, tick);
    QTest::mouseDClick(h.viewport(), Qt::LeftButton, {}, tick);
    std::vector<bool> marcas;
    for (int r = 0; r < 4; ++r) marcas.push_back(campo(*w, r, "Selecionado").toBool());
    EXPECT_EQ(marcas, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(painel(*w, 3), "  Reg. Selecionados: 2    ");
    EXPECT_EQ(painel(*w, 4), "  Total da Seleção: R$ 300,50");
    EXPECT_EQ(w->txtValor_Bruto->text(), "300,5000");

    w->fgCons->setCurrentRow(3);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(w->fgCons->currentRow(), 3);
    EXPECT_FALSE(campo(*w, 3, "Selecionado").toBool());

    const QPoint valor(h.sectionViewportPosition(3) + h.sectionSize(3) / 2, h.height() / 2);
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, valor);
        QStringList valores;
        for (int r = 0; r < 4; ++r) valores << celula(*w, r, 3);
        EXPECT_EQ(valores, (QStringList{"100,00", "200,50", "300,00", "400,00"}));
        EXPECT_EQ(w->fgCons->isTicked(0), true) << "100 keeps its tick";
        EXPECT_EQ(w->fgCons->isTicked(1), false);
    }
    EXPECT_EQ(painel(*w, 1), "  Total de Provisões: 4  ");
    EXPECT_EQ(painel(*w, 2), "  Valor total: R$ 1.000,50");
    EXPECT_EQ(painel(*w, 3), "  Reg. Selecionados: 1    ");
    EXPECT_EQ(painel(*w, 4), "  Total da Seleção: R$ 100,00");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// A new proposal recorded: the header, one item per ticked row, every provision of those rows
// linked with its history row, and the screen back to state 0. Taken up again it comes with its
// rows ticked; a header changed meanwhile by another user refuses the save, which keeps the
// state and records nothing.
TEST_F(SimulacaoCessao, GravaPropostaEAlteracaoRecusada) {
    const QString a = provisao("01", 100, "2025-07-15", "100");
    const QString b = provisao("01", 100, "2025-07-15", "200");
    const QString c = provisao("01", 100, "2025-07-22", "300");
    const QString d = provisao("01", 100, "2025-07-29", "400");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 1), "2");
    duplo(*w->fgCons->view(), 0, 0);
    duplo(*w->fgCons->view(), 2, 0);
    const QStringList resumoGravado = resumo(*w);
    s->answer(ui::vbYes);
    click(*w, "cmdSalva");
    const QString nsu = valor("SELECT max(NSU_Proposta) FROM cnc_recebiveis_proposta WHERE Data_Proposta = '2025-07-01'");
    EXPECT_EQ(s->texts().mid(s->texts().size() - 2),
              (QStringList{"Deseja Realmente Salvar a Proposta?", "Proposta Salva com Sucesso!\r\rNúmero da Proposta: " + nsu}));
    EXPECT_EQ(w->estado(), 0);
    EXPECT_EQ(valor("SELECT string_agg(PROV_SEQUENCIAL::text, ',' ORDER BY PROV_SEQUENCIAL) FROM cnc_provisao_recebimento "
                    "WHERE Nsu_Proposta = " + nsu),
              QStringList({a, b, d}).join(','));
    EXPECT_EQ(valor("SELECT string_agg(RPD_Sequencial || ':' || Valor_Bruto || ':' || DC || ':' || DU, ',' "
                    "ORDER BY RPD_Sequencial) FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = " + nsu),
              "1:300.00:14:9,2:400.00:28:19");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_provisao_receb_hist WHERE PHist_Status = 'FI' AND PROV_SEQUENCIAL IN (" +
                    QStringList({a, b, c, d}).join(',') + ")"),
              "3");
    EXPECT_EQ(valor("SELECT Valor_Bruto || ':' || Taxa_Mensal || ':' || Taxa_CDI || ':' || Prazo_Medio_Dias || ':' || "
                    "Status_Proposta FROM cnc_recebiveis_proposta WHERE NSU_Proposta = " + nsu),
              "700.00:2.0000:" + numeroPonto(resumoGravado[5]) + ":" + numeroPonto(resumoGravado[3]) + ":P");
    (void)c;

    // Taken up: its rows ticked, Salvar waits for a run.
    tomarProposta(*w, nsu);
    EXPECT_EQ(w->estado(), 3);
    EXPECT_FALSE(w->cmdSalva->isEnabled());
    EXPECT_FALSE(w->dgProposta->isEnabled());
    EXPECT_EQ(painel(*w, 3), "  Reg. Selecionados: 2    ");
    simular(*w, QDate(2025, 7, 2), "2,5");
    ASSERT_TRUE(w->cmdSalva->isEnabled());
    db->exec("UPDATE cnc_recebiveis_proposta SET Data_Hora_Altr = Data_Hora_Altr + interval '1 minute' WHERE NSU_Proposta = " + nsu);
    s->answer(ui::vbYes);
    click(*w, "cmdSalva");
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao salvar Proposta.")) << s->last().text.toStdString();
    EXPECT_EQ(w->estado(), 2);
    EXPECT_EQ(valor("SELECT Taxa_Mensal::text FROM cnc_recebiveis_proposta WHERE NSU_Proposta = " + nsu), "2.0000");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = " + nsu), "2");
}

// Another user links the third provision first: the conflict message, state 0, and nothing of
// the proposal stored, header included.
TEST_F(SimulacaoCessao, ProvisaoTomadaPorOutroUsuario) {
    provisao("01", 100, "2025-07-15", "100");
    provisao("01", 100, "2025-07-15", "200");
    const QString terceira = provisao("01", 100, "2025-07-15", "300");
    provisao("01", 100, "2025-07-22", "400");
    provisao("01", 100, "2025-07-22", "500");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 1), "2");
    duplo(*w->fgCons->view(), 0, 0);
    duplo(*w->fgCons->view(), 1, 0);
    const QString propostas = valor("SELECT count(*) FROM cnc_recebiveis_proposta");
    const QString outra = valor("SELECT min(NSU_Proposta) FROM cnc_recebiveis_proposta WHERE Status_Proposta = 'P'");
    db->exec("UPDATE cnc_provisao_recebimento SET Nsu_Proposta = " + outra + " WHERE PROV_SEQUENCIAL = " + terceira);
    s->answer(ui::vbYes);
    click(*w, "cmdSalva");
    EXPECT_EQ(s->last().text, "Ao menos uma das provisões selecionadas foi utilizada por outro usuário enquanto você "
                              "realizava a simulação!\r\rRefaça a simulação antes de salvá-la.");
    EXPECT_EQ(w->estado(), 0);
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_recebiveis_proposta"), propostas);
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_provisao_recebimento WHERE data_vencimento IN ('2025-07-15', '2025-07-22') "
                    "AND Nsu_Proposta IS NOT NULL"),
              "1");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_provisao_receb_hist h JOIN cnc_provisao_recebimento p USING (PROV_SEQUENCIAL) "
                    "WHERE p.data_vencimento IN ('2025-07-15', '2025-07-22')"),
              "0");
}

// The export after a sort by "Valor Bruto": every row, ticked or not, in that order, the store
// name with its trailing blanks, the values as stored; its 601025 row. A folder that does not
// exist: the warning of error 76, no file, and the row that records the attempt.
TEST_F(SimulacaoCessao, Exportacao) {
    globals::gbLogAtivo = true;
    db->exec("UPDATE cnc_loja SET Loj_Nome_Loja = 'MATRIZ SUL   ' WHERE Loj_Numero_Loja = 100");
    provisao("01", 100, "2025-07-15", "300");
    provisao("01", 100, "2025-07-22", "100");
    provisao("01", 100, "2025-07-29", "200.5");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 1), "2");
    duplo(*w->fgCons->view(), 1, 0);
    QHeaderView& h = *w->fgCons->view()->horizontalHeader();
    QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, QPoint(h.sectionViewportPosition(3) + 5, h.height() / 2));
    const QString arquivo = pasta.filePath("simulacao.txt");
    s->onModal([&](QWidget& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Exportação - Simulação de Proposta de Cessão");
        type(dlg, "txtPathSaida", arquivo);
        click(dlg, "cmdExecutar");
    });
    click(*w, "cmdExportar");
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    const odbc::Recordset rs = w->simulacao();
    QByteArray esperado = "\"NOME_LOJA\";\"NOME_ADMIN\";\"VALOR_BRUTO\";\"DATA_VENC\";\"CUSTO_ANT\";\"VALOR_LIQUIDO\";\"DC\";\"DU\";"
                          "\"CDI_OVER\";\"TAXA_EFETIVA\";\"VALOR_PRESENTE\";\"DESCONTO\";\"TAXA_DESC_P\";\"TAXA_DESC_M\";"
                          "\"CUSTO\";\"DATA_REFERENCIA\";\"TAXA_MENSAL\"\r\n";
    const auto num = [&](int r, const char* c) {
        return QString::number(rs.valueAt(r, rs.indexOf(c)).toDouble(), 'g', 15).replace('.', ',').toUtf8();
    };
    const char* dias[] = {"21", "28", "14"};
    const char* uteis[] = {"14", "19", "9"};
    const char* vencs[] = {"22/07/2025", "29/07/2025", "15/07/2025"};
    const char* brutos[] = {"100", "200,5", "300"};
    const char* custos[] = {"1,4", "3,74266666666667", "2,8"};
    for (int r = 0; r < 3; ++r) {
        esperado += "\"MATRIZ SUL   \";\"ALFA CARD\";\"" + QByteArray(brutos[r]) + "\";\"" + vencs[r] + "\";\"" + custos[r] +
                    "\";\"" + num(r, "Valor_Liquido") + "\";\"" + dias[r] + "\";\"" + uteis[r] + "\";\"" + num(r, "CDI_Over") +
                    "\";\"" + num(r, "Taxa_Efetiva") + "\";\"" + num(r, "Valor_Presente") + "\";\"" + num(r, "Desconto") +
                    "\";\"" + num(r, "Taxa_Desc_P") + "\";\"" + num(r, "Taxa_Desc_M") + "\";\"" + num(r, "Custo") +
                    "\";\"01/07/2025\";\"2\"\r\n";
    }
    EXPECT_EQ(conteudo.toStdString(), esperado.toStdString());
    EXPECT_EQ(logTextos(601025), QStringList{"Exportação de Simulação de Cessão p/ " + arquivo});

    const QString ausente = pasta.filePath("nao/existe/simulacao.txt");
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", ausente);
        click(dlg, "cmdExecutar");
    });
    click(*w, "cmdExportar");
    EXPECT_EQ(s->last().text, "Diretório\\arquivo não disponível.\r\rArquivo não foi gerado!");
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_FALSE(QFile::exists(ausente));
    EXPECT_EQ(logTextos(601025), (QStringList{"Exportação de Simulação de Cessão p/ " + arquivo,
                                              "Exportação de Simulação de Cessão p/ " + ausente}));
}

// The CDI option: the equivalent monthly rate in the other box, the monthly rate column empty.
TEST_F(SimulacaoCessao, OpcaoCdi) {
    provisao("01", 100, "2025-07-31", "1000");
    auto w = abrir();
    carregarGrupo(*w);
    QTest::mouseClick(w->opt_taxa1, Qt::LeftButton);
    EXPECT_TRUE(w->txtcdi->isEnabled());
    EXPECT_FALSE(w->txtTaxaAntecipacao->isEnabled());
    simular(*w, QDate(2025, 7, 1), "120");
    duplo(*w->fgCons->view(), 0, 0);
    EXPECT_EQ(resumo(*w), (QStringList{"1.000,0000", "990,5067", "9,4933", "30,00", "0,9500", "120", "0,9493"}));
    EXPECT_TRUE(campo(*w, 0, "Taxa_Mensal").isNull());
}

// Entry 46 that is no number: the message, 0 days for the list, Localizar disabled.
TEST_F(SimulacaoCessao, DiasParaCessaoInvalido) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = 'abc' WHERE Tipo_Config = 46");
    provisao("01", 100, "2025-07-02", "10");
    auto w = abrir();
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Parâmetro inválido fornecido para a quantidade de dias para Cessão. Favor revisar a "
                              "configuração (config '46') e fornecer uma quantidade de dias válida!");
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_FALSE(w->cmdLocalizar->isEnabled());
    EXPECT_EQ(w->grupos().recordCount(), 1) << "due in 2 days: listed with 0 days for assignment";
}

// A proposal without provisions, and one with a due date without a curve, end in state 0 with
// state 0's controls.
TEST_F(SimulacaoCessao, PropostaSemProvisoesOuSemCurva) {
    const QString vazia = valor("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, "
                                "Status_Proposta) VALUES ('2025-06-01', 100, '01', 'P') RETURNING NSU_Proposta");
    const QString semCurva = valor("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, "
                                   "Status_Proposta) VALUES ('2025-06-02', 100, '01', 'P') RETURNING NSU_Proposta");
    const QString p = provisao("01", 100, "2025-12-31", "10");
    db->exec("UPDATE cnc_provisao_recebimento SET Nsu_Proposta = " + semCurva + " WHERE PROV_SEQUENCIAL = " + p);
    for (const QString& nsu : {vazia, semCurva}) {
        SCOPED_TRACE(nsu.toStdString());
        auto w = abrir();
        tomarProposta(*w, nsu);
        EXPECT_EQ(w->estado(), 0);
        EXPECT_TRUE(w->dgProvisao->isEnabled());
        EXPECT_TRUE(w->dgProposta->isEnabled());
        EXPECT_FALSE(w->cmdLocalizar->isEnabled());
        EXPECT_FALSE(w->cmdExportar->isEnabled());
        EXPECT_FALSE(w->cmdLimpar->isEnabled());
        EXPECT_EQ(w->tabGrid->currentIndex(), 0);
    }
    EXPECT_EQ(s->texts().filter("Taxa de CDI Ausente!").size(), 1);
}

// A pending proposal taken up over an unsaved simulation: its sums start from its own ticked
// rows, not from the simulation left behind, and a run adds only its ticked rows.
TEST_F(SimulacaoCessao, PropostaSobreSimulacaoNaoSalva) {
    const QString nsu = valor("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, "
                              "Status_Proposta) VALUES ('2025-06-01', 200, '02', 'P') RETURNING NSU_Proposta");
    const QString p = provisao("02", 200, "2025-07-31", "1000");
    db->exec("UPDATE cnc_provisao_recebimento SET Nsu_Proposta = " + nsu + " WHERE PROV_SEQUENCIAL = " + p);
    provisao("01", 100, "2025-07-15", "500");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 1), "2");
    duplo(*w->fgCons->view(), 0, 0);
    ASSERT_EQ(w->txtValor_Bruto->text(), "500,0000");

    tomarProposta(*w, nsu);
    ASSERT_EQ(w->estado(), 3);
    EXPECT_EQ(w->txtValor_Bruto->text(), "0,0000") << "nothing computed yet: the summary of an empty term";
    duplo(*w->fgCons->view(), 0, 0);   // unticked: the sums go back to nothing
    duplo(*w->fgCons->view(), 0, 0);   // ticked again
    simular(*w, QDate(2025, 7, 1), "2");
    EXPECT_EQ(resumo(*w).mid(0, 6), (QStringList{"1.000,0000", "980,0000", "20,0000", "30,00", "2,0000", "252,8093"}));
}

// In the main window's workspace, beside another child window: a group loaded with Enter
// disables the list that had the focus; the focus goes to the rate box of the option, and Tab
// keeps to the simulation instead of jumping into the other window.
TEST_F(SimulacaoCessao, FocoAposCargaDoGrupo) {
    provisao("01", 100, "2025-07-10", "400");
    QMdiArea area;
    area.resize(1024, 700);
    auto* outra = new QWidget;
    auto* campoOutra = new QLineEdit(outra);
    campoOutra->setObjectName("campoOutra");
    area.addSubWindow(outra)->show();
    auto* w = new frm_Cad_Proposta_Simulacao2;
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->show();
    area.show();
    area.setActiveSubWindow(sub);
    QApplication::setActiveWindow(&area);
    QTableView& lista = *w->dgProvisao->grid();
    lista.setFocus();
    lista.setCurrentIndex(lista.model()->index(0, 0));
    QTest::keyClick(&lista, Qt::Key_Return);
    ASSERT_EQ(w->estado(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w->txtTaxaAntecipacao);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(area.activeSubWindow(), sub);
}

// Both rate boxes keep the rate as the user typed it when he leaves them ("1,5" is not
// rewritten as "1,5000"); what is no number is still refused and the box gets its text back.
TEST_F(SimulacaoCessao, ATaxaFicaComoFoiDigitada) {
    provisao("01", 100, "2025-07-10", "400");
    auto w = abrir();
    QApplication::setActiveWindow(w.get());
    carregarGrupo(*w);
    ASSERT_EQ(w->estado(), 1);
    const struct {
        bool cdi;
        const char* digitado;
        const char* fica;
    } casos[] = {{false, "1,5", "1,5"}, {false, "2", "2"}, {false, "0.75", "0,75"}, {false, "1,5x", "0,75"},
                 {true, "110,5", "110,5"}};
    for (const auto& c : casos) {
        if (c.cdi) QTest::mouseClick(w->opt_taxa1, Qt::LeftButton);
        QLineEdit* t = c.cdi ? static_cast<QLineEdit*>(w->txtcdi) : static_cast<QLineEdit*>(w->txtTaxaAntecipacao);
        ASSERT_TRUE(t->isEnabled());
        QTest::mouseClick(t, Qt::LeftButton);
        t->selectAll();
        s->clear();
        QTest::keyClicks(t, c.digitado);
        QTest::keyClick(t, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), t) << c.digitado;
        EXPECT_EQ(t->text(), c.fica) << c.digitado;
    }
}

// An ordinary user's lists hold only the groups and pending proposals of his administrators
// under his stores: the pending proposals are those the proposal inquiry shows him, the groups
// those psql finds visible to him.
TEST_F(SimulacaoCessao, ListasDoUsuarioComum) {
    provisao("01", 101, "2025-07-15", "100");   // his
    provisao("03", 101, "2025-07-15", "200");   // another administrator's
    provisao("01", 200, "2025-07-15", "300");   // a store outside his hierarchy
    globals::gsUsuario = "OPERADOR";
    auto w = abrir();
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    QStringList grupos, propostas;
    const odbc::Recordset g = w->grupos();
    for (int r = 0; r < g.recordCount(); ++r)
        grupos << g.valueAt(r, g.indexOf("Adm_Codigo_Admin")).toString() + "/" + g.valueAt(r, g.indexOf("Loj_Numero_Loja")).toString();
    const odbc::Recordset p = w->dgProposta->recordset();
    for (int r = 0; r < p.recordCount(); ++r) propostas << p.valueAt(r, p.indexOf("NSU_Proposta")).toString();
    EXPECT_EQ(grupos.join(','),
              valor("SELECT string_agg(DISTINCT Adm_Codigo_Admin || '/' || Loj_Numero_Loja, ',') FROM "
                    "CNC_PROVISAO_PENDENTE_AGRUPADA(0) WHERE zel_usuario_ve('OPERADOR', Adm_Codigo_Admin, Loj_Numero_Loja)"));
    EXPECT_TRUE(grupos.contains("01/101")) << grupos.join(',').toStdString();
    EXPECT_FALSE(grupos.contains("03/101") || grupos.contains("01/200")) << grupos.join(',').toStdString();
    EXPECT_EQ(propostas.join(','), valor("SELECT string_agg(NSU_Proposta::text, ',' ORDER BY NSU_Proposta) FROM "
                                         "SP_CNC_RECEBIVEIS_PROPOSTA_CON(NULL, NULL, NULL, 'Pendente', NULL, NULL, 'OPERADOR')"));
    EXPECT_FALSE(propostas.contains("8")) << propostas.join(',').toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_PROPOSTA_CONSULTA_STATUS('P') WHERE NSU_Proposta = 8 AND Adm_Codigo_Admin = '03'"), "1");

    // "Admin" sees every pending group and proposal.
    globals::gsUsuario = "ADMIN";
    w = abrir();
    EXPECT_EQ(QString::number(w->dgProposta->recordset().recordCount()),
              valor("SELECT count(*) FROM CNC_PROPOSTA_CONSULTA_STATUS('P')"));
    EXPECT_GT(w->grupos().recordCount(), g.recordCount());
}

// The user loses an administrator after the lists were read: the save of a new proposal and of
// the pending proposal taken up, and the export, are refused with nothing written.
TEST_F(SimulacaoCessao, ForaDaVisaoNadaSeGrava) {
    globals::gbLogAtivo = true;
    provisao("01", 101, "2025-07-15", "100");
    const QString pendente = valor("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, "
                                   "Status_Proposta, Usuario_Altr, Data_Hora_Altr) VALUES ('2025-06-01', 101, '01', 'P', "
                                   "'OPERADOR', '2025-06-01 10:00') RETURNING NSU_Proposta");
    db->exec("INSERT INTO cnc_provisao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, data_vencimento, valor_liquido, "
             "Nsu_Proposta) VALUES ('01', 101, '2025-07-22', 50, " + pendente + ")");
    globals::gsUsuario = "OPERADOR";
    const QString antes = valor("SELECT count(*) || ':' || sum(Valor_Bruto) || ':' || max(Data_Hora_Altr) FROM cnc_recebiveis_proposta");
    const QString ligadas = valor("SELECT count(*) FROM cnc_provisao_recebimento WHERE Nsu_Proposta IS NOT NULL");
    const QString recusa = "O usuário não tem acesso à administradora e à loja desta simulação!\r\r";
    for (const bool tomada : {false, true}) {
        SCOPED_TRACE(tomada ? "pending proposal taken up" : "new proposal");
        db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('OPERADOR', '01') "
                 "ON CONFLICT DO NOTHING");
        auto w = abrir();
        if (tomada) {
            tomarProposta(*w, pendente);
        } else {
            const odbc::Recordset g = w->grupos();
            int linha = -1;
            for (int r = 0; r < g.recordCount(); ++r)
                if (g.valueAt(r, g.indexOf("Adm_Codigo_Admin")).toString() == "01" &&
                    g.valueAt(r, g.indexOf("Loj_Numero_Loja")).toInt() == 101)
                    linha = r;
            ASSERT_GE(linha, 0);
            carregarGrupo(*w, linha);
        }
        ASSERT_GE(w->estado(), 1);
        simular(*w, QDate(2025, 7, 1), "2");
        if (!tomada) duplo(*w->fgCons->view(), 0, 0);
        ASSERT_TRUE(w->cmdSalva->isEnabled()) << s->texts().join("|").toStdString();
        db->exec("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR' AND Adm_Codigo_Admin = '01'");
        s->clear();
        click(*w, "cmdSalva");
        EXPECT_EQ(s->texts(), QStringList{recusa + "A proposta não foi salva."});
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_EQ(w->estado(), 2);
        s->clear();
        click(*w, "cmdExportar");
        EXPECT_EQ(s->texts(), QStringList{recusa + "Arquivo não foi gerado!"});
        EXPECT_TRUE(s->modals().isEmpty()) << "the file dialog is not even offered";
        EXPECT_EQ(valor("SELECT count(*) || ':' || sum(Valor_Bruto) || ':' || max(Data_Hora_Altr) FROM cnc_recebiveis_proposta"), antes);
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_provisao_recebimento WHERE Nsu_Proposta IS NOT NULL"), ligadas);
        EXPECT_TRUE(logTextos(601025).isEmpty());
    }
}

// RESTRITO (top store 105, administrator 02) is offered only the pending groups and proposals
// of that pair; SEMLOJA none, told there are no provisions, without an error; "Admin" all.
TEST_F(SimulacaoCessao, ListasDosUsuariosRestritos) {
    db->exec(usuarios_restritos::kSql);
    provisao("02", 105, "2025-07-15", "100");   // his
    provisao("01", 105, "2025-07-15", "200");   // another administrator's at his store
    provisao("02", 101, "2025-07-15", "300");   // his administrator's at another store
    const QString pendente = valor("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, "
                                   "Status_Proposta, Usuario_Altr, Data_Hora_Altr) VALUES ('2025-06-01', 105, '02', 'P', "
                                   "'Admin', '2025-06-01 10:00') RETURNING NSU_Proposta");
    const auto pares = [](const odbc::Recordset& rs) {
        QStringList r;
        for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i)
            r << rs.valueAt(i, rs.indexOf("Adm_Codigo_Admin")).toString().trimmed() + "/" +
                     rs.valueAt(i, rs.indexOf("Loj_Numero_Loja")).toString();
        r.removeDuplicates();
        r.sort();
        return r;
    };
    globals::gsUsuario = "RESTRITO";
    auto w = abrir();
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(pares(w->grupos()), QStringList{"02/105"});
    EXPECT_EQ(pares(w->dgProposta->recordset()), QStringList{"02/105"});
    EXPECT_EQ(QString::number(w->dgProposta->recordset().recordCount()),
              valor("SELECT count(*) FROM CNC_PROPOSTA_CONSULTA_STATUS('P') WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105"));

    globals::gsUsuario = "SEMLOJA";
    s->clear();
    w = abrir();
    EXPECT_EQ(s->texts(), QStringList{"Não existem Provisões para antecipação pendentes!"});
    EXPECT_EQ(w->grupos().recordCount(), 0);
    EXPECT_EQ(w->dgProposta->recordset().recordCount(), 0);

    globals::gsUsuario = "Admin";
    w = abrir();
    const QStringList todos = pares(w->grupos());
    for (const char* par : {"01/105", "02/101", "02/105"}) EXPECT_TRUE(todos.contains(par)) << par;
    EXPECT_TRUE(pares(w->dgProposta->recordset()).contains("02/105")) << pendente.toStdString();
}

// A user's save holds what it reaches against his rule as the base holds it: a provision moved
// meanwhile to a store not his refuses the whole save, named, and nothing of the proposal is
// stored; his own provisions make his proposal.
TEST_F(SimulacaoCessao, SalvarSoComProvisoesDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    const QString primeira = provisao("01", 100, "2025-07-15", "100");
    provisao("01", 100, "2025-07-22", "200");
    const QString propostas = valor("SELECT count(*) FROM cnc_recebiveis_proposta");
    for (const bool moverAntes : {true, false}) {
        auto w = abrir();
        carregarGrupo(*w);
        simular(*w, QDate(2025, 7, 1), "2");
        duplo(*w->fgCons->view(), 0, 0);
        if (moverAntes) db->exec("UPDATE cnc_provisao_recebimento SET Loj_Numero_Loja = 200 WHERE PROV_SEQUENCIAL = " + primeira);
        s->answer(ui::vbYes);
        click(*w, "cmdSalva");
        if (moverAntes) {
            EXPECT_TRUE(s->last().text == "Esta operação alcança dados de uma Loja que não é sua. Nada foi gravado.") << s->last().text.toStdString();
            EXPECT_EQ(valor("SELECT count(*) FROM cnc_recebiveis_proposta"), propostas);
            EXPECT_EQ(valor("SELECT count(*) FROM cnc_provisao_recebimento WHERE Nsu_Proposta IS NOT NULL AND "
                            "data_vencimento IN ('2025-07-15', '2025-07-22')"), "0");
            db->exec("UPDATE cnc_provisao_recebimento SET Loj_Numero_Loja = 100 WHERE PROV_SEQUENCIAL = " + primeira);
        } else {
            EXPECT_TRUE(s->last().text.startsWith("Proposta Salva com Sucesso!")) << s->last().text.toStdString();
            EXPECT_EQ(valor("SELECT count(*) FROM cnc_recebiveis_proposta"), QString::number(propostas.toInt() + 1));
        }
    }
}

// A change of a proposal deletes every line it had before writing the new ones: a line of a store
// not his that the proposal came to carry since he took it up refuses the whole change, named, and
// the proposal keeps its lines and its values; without it, his change goes.
TEST_F(SimulacaoCessao, AlteracaoSoComItensDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    provisao("01", 100, "2025-07-15", "100");
    provisao("01", 100, "2025-07-22", "200");
    auto w = abrir();
    carregarGrupo(*w);
    simular(*w, QDate(2025, 7, 1), "2");
    duplo(*w->fgCons->view(), 0, 0);
    s->answer(ui::vbYes);
    click(*w, "cmdSalva");
    ASSERT_TRUE(s->last().text.startsWith("Proposta Salva com Sucesso!")) << s->last().text.toStdString();
    const QString nsu = s->last().text.section("Número da Proposta: ", 1).trimmed();
    const QString linhas = "SELECT string_agg(RPD_Sequencial || ':' || Loj_Numero_Loja || ':' || Valor_Bruto, ',' "
                           "ORDER BY RPD_Sequencial) FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = " + nsu;
    for (const bool alheia : {true, false}) {
        SCOPED_TRACE(alheia);
        w = abrir();
        tomarProposta(*w, nsu);
        if (alheia)
            db->exec("INSERT INTO cnc_recebiveis_proposta_det (NSU_Proposta, RPD_Sequencial, Adm_Cod_Admin, Loj_Numero_Loja, "
                     "Data_Vencimento, Valor_Bruto) VALUES (" + nsu + ", 9, '01', 200, '2025-07-29', 50)");
        const QString antes = valor(linhas);
        simular(*w, QDate(2025, 7, 2), "2,5");
        ASSERT_TRUE(w->cmdSalva->isEnabled());
        s->answer(ui::vbYes);
        click(*w, "cmdSalva");
        if (alheia) {
            EXPECT_TRUE(s->last().text.contains("uma Loja que não é sua") && s->last().text.endsWith("Nada foi gravado."))
                << s->last().text.toStdString();
            EXPECT_TRUE(antes.endsWith(",9:200:50.00")) << antes.toStdString();
            EXPECT_EQ(valor(linhas), antes);
            EXPECT_EQ(valor("SELECT Taxa_Mensal::text FROM cnc_recebiveis_proposta WHERE NSU_Proposta = " + nsu), "2.0000");
            db->exec("DELETE FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = " + nsu + " AND Loj_Numero_Loja = 200");
        } else {
            EXPECT_TRUE(s->last().text.startsWith("Proposta Salva com Sucesso!")) << s->last().text.toStdString();
            EXPECT_EQ(valor("SELECT Taxa_Mensal::text FROM cnc_recebiveis_proposta WHERE NSU_Proposta = " + nsu), "2.5000");
        }
    }
}
