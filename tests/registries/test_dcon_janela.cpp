// The accounting data window against the stand-in, driven through its named controls: the
// opening, the locate and the record shown, and the delete of the loaded period.
#include "Registros.h"
#include "forms/DataCombo.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class JanelaDCon : public Registros {
protected:
    std::unique_ptr<frm_Cad_DCon_1> f;
    void SetUp() override {
        Registros::SetUp();
        f = abrir<frm_Cad_DCon_1>();
    }
    void TearDown() override {
        f.reset();
        Registros::TearDown();
    }
    void escolher(const QString& nome, const QString& codigo) { ::escolher(*f, nome, codigo); }
    void datas(const QDate& ini, const QDate& fim) {
        control<QDateEdit>(*f, "dtpInicial")->setDate(ini);
        control<QDateEdit>(*f, "dtpFinal")->setDate(fim);
    }
    void localizar(const QString& prod, const QString& adm, const QString& loja, int ano) {
        escolher("dcProdID", prod);
        escolher("dcAdmID", adm);
        escolher("dcLojID", loja);
        datas(QDate(ano, 1, 1), QDate(ano, 12, 31));
        click(*f, "cmdLocalizar");
    }
    // Adicionar with a whole key and the three plans' first parameters.
    void incluir(const QString& loja, const QDate& ini, const QDate& fim) {
        if (f->iModo() != 0) click(*f, "cmdCancelar");
        click(*f, "cmdAdiciona");
        escolher("dcProdID", "CC");
        escolher("dcAdmID", "01");
        escolher("dcLojID", loja);
        datas(ini, fim);
        for (const char* n : {"txtDataRec", "txtDataRecCJuros", "txtDataRecSJuros"}) type(*f, n, "30");
    }
    QString celula(const QString& grade, int r, int c) {
        auto* g = control<QTableWidget>(*f, grade);
        return g->item(r, c) ? g->item(r, c)->text() : QString("<sem celula>");
    }
};

}  // namespace

TEST_F(JanelaDCon, AbreOciosaELimpa) {
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_FALSE(habilitado(*f, "cmdSalvar"));
    EXPECT_FALSE(habilitado(*f, "cmdExcluir"));
    EXPECT_FALSE(habilitado(*f, "framCad1"));
    EXPECT_TRUE(habilitado(*f, "dcProdID"));
    EXPECT_EQ(control<QDateEdit>(*f, "dtpInicial")->date(), QDate(1900, 1, 1));
    EXPECT_EQ(texto(*f, "txtJuros"), "0,00");
    EXPECT_EQ(control<QTableWidget>(*f, "flgTarifa")->rowCount(), 2);
    EXPECT_EQ(celula("flgTarifa", 1, 0), "A Vista");
    EXPECT_EQ(celula("flgTarifa", 0, 5), "Adv.c/Juros (%)");
    EXPECT_TRUE(control<QRadioButton>(*f, "optDiasDireto")->isChecked());
    EXPECT_GT(control<QComboBox>(*f, "dcProdID")->count(), 1);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
}

// The rate grid's headers read whole (the two "Advaloren" columns told apart), and the window
// still fits a 1024-wide screen.
TEST_F(JanelaDCon, TitulosDaGradeDeTaxasInteiros) {
    auto* g = control<QTableWidget>(*f, "flgTarifa");
    for (int c = 0; c < g->columnCount(); ++c) {
        const QTableWidgetItem* t = g->item(0, c);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(g->columnWidth(c), QFontMetrics(t->font()).horizontalAdvance(t->text()) + 6)
            << t->text().toStdString();
    }
    EXPECT_LE(f->minimumSizeHint().width(), 1024);
}

TEST_F(JanelaDCon, LocalizarComChaveIncompletaOuEmBranco) {
    // Every key field blank: the search list's turn; no message, nothing loaded.
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty());
    EXPECT_EQ(f->iModo(), 0);
    escolher("dcProdID", "CC");
    escolher("dcAdmID", "01");
    escolher("dcLojID", "100");
    datas(QDate(2024, 1, 1), QDate(1900, 1, 1));
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve selecionar todos os campos chave!"});
    EXPECT_EQ(f->iModo(), 0);
    s->clear();
    datas(QDate(2024, 1, 1), QDate(2024, 6, 30));
    click(*f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, "
                                      "o registro pode ter sido excluído"});
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(f->iModo(), 0);
}

TEST_F(JanelaDCon, MostraORegistro) {
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2) << s->texts().join("|").toStdString();
    EXPECT_TRUE(f->dadosCarregados());
    EXPECT_FALSE(f->alterouPrazosTaxas());
    EXPECT_TRUE(habilitado(*f, "dcLojID"));
    EXPECT_FALSE(habilitado(*f, "dcProdID"));
    EXPECT_TRUE(habilitado(*f, "cmdExcluir"));
    EXPECT_TRUE(habilitado(*f, "dtpInicial"));
    EXPECT_TRUE(habilitado(*f, "dtpFinal"));
    // Cash row from the header (1234.5 as 1.234,50, columns 4 and 5 always 0,00); rows 2, 3 and 5
    // from the instalment rows, row 4 at zero.
    auto* g = control<QTableWidget>(*f, "flgTarifa");
    EXPECT_EQ(g->rowCount(), 6);
    EXPECT_EQ(celula("flgTarifa", 1, 1), "1.234,50");
    EXPECT_EQ(celula("flgTarifa", 1, 4), "0,00");
    EXPECT_EQ(celula("flgTarifa", 5, 0), "5");
    EXPECT_EQ(celula("flgTarifa", 4, 2), "0,00");
    EXPECT_EQ(celula("flgTarifa", 5, 5), "1,99");
    EXPECT_EQ(texto(*f, "txtJuros"), "2,50");
    // Rule "P": the days of the month, a null shown as 0.
    EXPECT_TRUE(control<QRadioButton>(*f, "optPeriodoFixo")->isChecked());
    EXPECT_EQ(texto(*f, "txtDiaMesDRec"), "10");
    EXPECT_EQ(texto(*f, "txtDiaMesDRecSJuros"), "0");
    EXPECT_EQ(texto(*f, "txtDataRec"), "30");
    // Account lists 1101#1102;2101 and 3101.
    EXPECT_EQ(texto(*f, "txtQtdEventos"), "2");
    EXPECT_EQ(texto(*f, "txtQtdSubContas"), "2");
    EXPECT_EQ(celula("flgContasCredito", 1, 2), "1102");
    EXPECT_EQ(celula("flgContasCredito", 2, 1), "2101");
    EXPECT_EQ(celula("flgContasDebito", 1, 1), "3101");
    EXPECT_EQ(celula("flgContasDebito", 1, 2), "");
    EXPECT_EQ(f->fnMontaContas("C"), "1101#1102;2101");
    EXPECT_EQ(f->fnMontaContas("X"), "");
}

// A null day count of an instalment plan shows empty, not 0.
TEST_F(JanelaDCon, RegraDiaDaSemanaEEventoVazio) {
    db->exec("UPDATE cnc_dados_contabeis SET DCont_DRec_Parc_Juros = NULL, DCont_DRec_Parc_Sem_Juros = NULL WHERE "
             "Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 100 AND "
             "extract(year FROM DCont_Data_Inicial) = 2023");
    localizar("CC", "01", "100", 2023);
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(*f, "txtDataRecCJuros"), "");
    EXPECT_EQ(texto(*f, "txtDataRecSJuros"), "");
    EXPECT_TRUE(control<QRadioButton>(*f, "optDiaSemanaFixo")->isChecked());
    EXPECT_EQ(control<QComboBox>(*f, "cboDataRec")->currentText(), "Segunda");
    EXPECT_EQ(control<QComboBox>(*f, "cboDataRecSJuros")->currentText(), "Sábado");
    EXPECT_EQ(f->fnMontaContas("C"), "1101#1102;;3101");
    EXPECT_EQ(celula("flgContasCredito", 3, 1), "3101");
}

// A change of a rate blanks the pickers; Excluir then removes the loaded period, not another.
TEST_F(JanelaDCon, ExcluirApagaOPeriodoCarregado) {
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2);
    f->sbIncluiParcela();
    EXPECT_TRUE(f->alterouPrazosTaxas());
    EXPECT_EQ(control<QDateEdit>(*f, "dtpFinal")->date(), QDate(1900, 1, 1));
    // Another store chosen: refused, nothing deleted.
    escolher("dcLojID", "101");
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"O código da Loja foi alterado. Exclusão Impossibilitada"});
    escolher("dcLojID", "100");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                    "AND loj_numero_loja = 100 AND dcont_data_inicial = '2024-01-01'"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                    "AND loj_numero_loja = 100"), "1");
    EXPECT_EQ(f->iModo(), 0);
}

// No to the delete question: nothing deleted, the key lists read again with their choices kept,
// so a second Excluir deletes.
TEST_F(JanelaDCon, ExcluirRespondidoNaoReleListas) {
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2);
    db->exec("INSERT INTO cnc_produto (Prod_Codigo, Prod_Nome_Produto) VALUES ('ZZ', 'NOVO')");
    s->answer(ui::vbNo);
    click(*f, "cmdExcluir");
    EXPECT_GE(control<QComboBox>(*f, "dcProdID")->findData("ZZ"), 0);
    EXPECT_EQ(DataCombo::valor(*control<QComboBox>(*f, "dcLojID")), "100");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                            "AND loj_numero_loja = 100")), "2");
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(s->texts(), QStringList{"Deseja realmente excluir este registro?"});
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                            "AND loj_numero_loja = 100")), "1");
}

// ---- keys of the grids and boxes, and the check before saving ---------------------------

#include "forms/KeyGrid.h"
#include <QKeyEvent>
#include <QSpinBox>
#include <QTest>

TEST_F(JanelaDCon, TeclasDaGradeDeTaxas) {
    click(*f, "cmdAdiciona");
    auto* g = control<KeyGrid>(*f, "flgTarifa");
    f->sbIncluiParcela();
    g->setFocus();
    g->setCurrentCell(2, 1);
    struct Caso { int tecla; const char* mostra; };
    const Caso casos[] = {{Qt::Key_1, "0,01"}, {Qt::Key_2, "0,12"}, {Qt::Key_5, "1,25"}, {Qt::Key_Backspace, "0,12"},
                          {Qt::Key_A, "0,12"}, {Qt::Key_Minus, "0,12"}, {Qt::Key_Period, "0,00"}};
    for (const Caso& c : casos) {
        QTest::keyClick(g, Qt::Key(c.tecla), Qt::NoModifier);
        EXPECT_EQ(celula("flgTarifa", 2, 1), c.mostra) << c.tecla;
    }
    for (int i = 0; i < 7; ++i) QTest::keyClick(g, Qt::Key_9);
    EXPECT_EQ(celula("flgTarifa", 2, 1), "99.999,99");
    // Enter: down, from the last row to row 1 of the next column.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 2);
    // The cash row's columns 4 and 5 take nothing.
    g->setCurrentCell(1, 4);
    QTest::keyClick(g, Qt::Key_7);
    EXPECT_EQ(s->texts(), QStringList{"Não será aceito valor para 'Advaloren2/Advaloren com Juros' À Vista."});
    EXPECT_EQ(celula("flgTarifa", 1, 4), "0,00");
    // Insert and Delete with Ctrl add and remove rows; the up-down's down arrow adds, up removes.
    QTest::keyClick(g, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 4);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 3);
    auto* upd = control<QSpinBox>(*f, "updTarifa");
    upd->stepDown();
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(texto(*f, "txtQtdParcelas"), "3");   // the count beside the grid follows its rows
    upd->stepUp();
    upd->stepUp();
    upd->stepUp();
    EXPECT_EQ(g->rowCount(), 2);   // the cash row stays
    EXPECT_EQ(texto(*f, "txtQtdParcelas"), "1");
}

TEST_F(JanelaDCon, DeleteZeraEMarcaAposCarga) {
    localizar("CC", "01", "100", 2024);
    ASSERT_TRUE(f->dadosCarregados());
    auto* g = control<KeyGrid>(*f, "flgTarifa");
    g->setFocus();
    g->setCurrentCell(2, 2);
    // Enter only moves: no mark.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(f->alterouPrazosTaxas());
    g->setCurrentCell(2, 2);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(celula("flgTarifa", 2, 2), "0,00");
    EXPECT_TRUE(f->alterouPrazosTaxas());
    EXPECT_EQ(control<QDateEdit>(*f, "dtpInicial")->date(), QDate(1900, 1, 1));
}

TEST_F(JanelaDCon, TeclasDasContasEJuros) {
    click(*f, "cmdAdiciona");
    f->sbGridContas("3", "2", "", "");
    auto* g = control<KeyGrid>(*f, "flgContasCredito");
    g->setFocus();
    g->setCurrentCell(1, 1);
    QTest::keyClicks(g, "11");
    QKeyEvent acento(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(g, &acento);
    QTest::keyClicks(g, "01");
    EXPECT_EQ(celula("flgContasCredito", 1, 1), "1101");
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClick(g, Qt::Key_Return);
    QTest::keyClicks(g, "3101");
    EXPECT_EQ(f->fnMontaContas("C"), "1101;;3101");
    QTest::keyClick(g, Qt::Key_Period);
    EXPECT_EQ(f->fnMontaContas("C"), "1101;;");
    // The up-downs count from 0 to 10; the numbers' change rebuilds the grids, keeping the
    // accounts that fit.
    auto* eventos = control<QSpinBox>(*f, "updEvento");
    auto* contas = control<QSpinBox>(*f, "updConta");
    for (int i = 0; i < 12; ++i) eventos->stepUp();
    EXPECT_EQ(texto(*f, "txtQtdEventos"), "10");
    EXPECT_EQ(g->rowCount(), 11);
    for (int i = 0; i < 12; ++i) contas->stepDown();
    EXPECT_EQ(texto(*f, "txtQtdSubContas"), "0");
    contas->stepUp();
    EXPECT_EQ(g->columnCount(), 2);
    g->setCurrentCell(1, 1);
    QTest::keyClicks(g, "7");
    EXPECT_EQ(f->fnMontaContas("C"), "7;;;;;;;;;");
    for (int i = 0; i < 9; ++i) eventos->stepDown();
    EXPECT_EQ(f->fnMontaContas("C"), "7");
    // A key released on a number rebuilds too: a grid sized by hand goes back to the numbers.
    f->sbGridContas("3", "3", "", "");
    auto* qtd = control<QLineEdit>(*f, "txtQtdEventos");
    QTest::keyClick(qtd, Qt::Key_Right);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->columnCount(), 2);
    // The interest box.
    const std::pair<const char*, const char*> juros[] = {{"123", "123,00"}, {"5,257", "5,26"}, {"2.5", "2,5"},
                                                         {"1,2,3", "1,23"}, {"a7", "7"}};
    auto* j = control<QLineEdit>(*f, "txtJuros");
    for (const auto& [teclas, mostra] : juros) {
        j->clear();
        j->setFocus();
        QTest::keyClicks(j, teclas);
        EXPECT_EQ(j->text(), mostra) << teclas;
    }
}

// Parameter boxes on leaving: whole numbers only, a day from 1 to 31 where the rule asks one.
TEST_F(JanelaDCon, ParametrosAoSair) {
    click(*f, "cmdAdiciona");
    control<QRadioButton>(*f, "optDiaFixo")->click();
    struct Caso { const char* caixa; const char* texto; const char* mensagem; };
    // A number in the Brazilian notation passes the first check: a negative one or a half that
    // rounds to 0 gets the day message.
    const Caso casos[] = {{"txtDataRec", "a1", "Os dados não são numéricos!"},
                          {"txtDataRecCJuros", "1.5", "Os dados não são numéricos!"},
                          {"txtDataRecCJuros", "-1", "O Dia deve ser entre 1 e 31."},
                          {"txtDataRecCJuros", "0", "O Dia deve ser entre 1 e 31."},
                          {"txtDataRecCJuros", "32", "O Dia deve ser entre 1 e 31."},
                          {"txtDataRecSJuros", "0,5", "O Dia deve ser entre 1 e 31."},
                          {"txtDataRecSJuros", "1,5", nullptr},
                          {"txtDataRec", ",5", "O Dia deve ser entre 1 e 31."},
                          {"txtDataRecCJuros", "1,", nullptr},
                          {"txtDataRec", "40", "O Dia deve ser entre 1 e 31."},
                          {"txtDataRec", "15", nullptr},
                          {"txtDataRec2", "40", nullptr}};
    for (const Caso& c : casos) {
        s->clear();
        auto* b = control<QLineEdit>(*f, c.caixa);
        b->setText(c.texto);
        emit b->editingFinished();
        EXPECT_EQ(s->texts(), c.mensagem ? QStringList{c.mensagem} : QStringList{}) << c.caixa << " " << c.texto;
        EXPECT_EQ(b->text(), c.mensagem ? QString() : QString(c.texto)) << c.caixa;
    }
}

TEST_F(JanelaDCon, ValidacaoAntesDeSalvar) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem;
    };
    const auto incluir = [this] { this->incluir("100", QDate(2025, 1, 1), QDate(2025, 12, 31)); };
    const Caso casos[] = {
        {"contas de crédito", [&] { incluir(); f->sbGridContas("1", "1", QString(101, 'A'), ""); },
         "A quantidade de Contas de Crédito ultrapassa o tamanho máximo permitido para armazenamento."},
        {"contas de débito", [&] { incluir(); f->sbGridContas("1", "1", "", QString(101, 'B')); },
         "A quantidade de Contas de Débito ultrapassa o tamanho máximo permitido para armazenamento."},
        {"início", [&] { incluir(); datas(QDate(1900, 1, 1), QDate(2025, 1, 1)); },
         "A Data de Validade Inicial do Dado Contábil deve ser definida."},
        {"fim", [&] { incluir(); datas(QDate(2025, 1, 1), QDate(1900, 1, 1)); },
         "A Data de Validade Final do Dado Contábil deve ser definida."},
        {"ordem", [&] { incluir(); datas(QDate(2025, 2, 1), QDate(2025, 1, 1)); },
         "Data Final não pode ser inferior à Data Inicial."},
        {"só o início", [&] { localizar("CC", "01", "100", 2024); datas(QDate(2024, 2, 1), QDate(2024, 12, 31)); },
         "Não será permitida alteração apenas da Data Inicial!"},
        {"dia", [&] { incluir(); control<QRadioButton>(*f, "optDiaFixo")->click(); type(*f, "txtDataRec", "0"); },
         "Dia do mês inválido!\r\rFavor digitar um número de 1 a 31."},
        {"corte", [&] { incluir(); control<QRadioButton>(*f, "optCorte")->click(); },
         "Dia do mês inválido!\r\rFavor digitar um número de 1 a 31."},
        {"chave", [&] { incluir(); DataCombo::limpar(*control<QComboBox>(*f, "dcLojID")); },
         "Você deve Selecionar todos os campos Chave\r\n\r\nNome da Administradora\r\nIdentificação do Produto\r\n"
         "Nome da Loja\r\nDatas Inicial e Final"},
        {"loja", [&] { localizar("CC", "01", "100", 2024); escolher("dcLojID", "101"); },
         "A loja a ser alterada é diferente da loja consultada, 100 !"},
        {"plano", [&] { incluir(); type(*f, "txtDataRecSJuros", ""); }, "Parcelamento pelo Lojista deve ser informado."},
        {"tudo certo", [&] { incluir(); }, nullptr},
    };
    for (const Caso& c : casos) {
        if (f->iModo() != 0) click(*f, "cmdCancelar");
        c.preparar();
        s->clear();
        EXPECT_EQ(f->fnValidaDadosContabeis(), c.mensagem ? -1 : 0) << c.nome;
        EXPECT_EQ(s->texts(), c.mensagem ? QStringList{c.mensagem} : QStringList{}) << c.nome;
    }
}

// ---- Salvar against the stand-in -----------------------------------------------------------

namespace {
const char* kChave100 = "prod_codigo = 'CC' AND adm_codigo_admin = '01' AND loj_numero_loja = 100";
}

TEST_F(JanelaDCon, SalvarCasos) {
    const auto incluir = [this](const QString& loja, const QDate& ini, const QDate& fim) {
        this->incluir(loja, ini, fim);
        f->sbIncluiParcela();
    };
    const auto contar = [this](const QString& where) {
        return valor("SELECT count(*) FROM cnc_dados_contabeis WHERE " + where).toInt();
    };
    // An overlap with a stored period of the key.
    incluir("100", QDate(2024, 6, 1), QDate(2025, 6, 30));
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!"});
    EXPECT_EQ(contar(QString(kChave100) + " AND dcont_data_final = '2025-06-30'"), 0);
    // An overlap in a store below, naming the first one.
    consulta("SELECT 1");
    db->exec("INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCont_F_Data_Rec) VALUES ('CC', '01', 202, '2025-03-01', '2025-03-31', 'D')");
    incluir("200", QDate(2025, 1, 1), QDate(2025, 12, 31));
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Intervalo para o Dado Contábil, da Loja Filha (202), coincide com registros no "
                                      "Banco de Dados. Verifique!"});
    // A gap: the warning with No as the answer writes nothing.
    incluir("100", QDate(2025, 3, 1), QDate(2025, 12, 31));
    s->clear();
    s->answer(ui::vbNo);
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->messages()[0].text.startsWith("Foram encontradas inconsistências"));
    EXPECT_EQ(s->messages()[0].title, "Atenção");
    EXPECT_EQ(contar(QString(kChave100) + " AND dcont_data_inicial = '2025-03-01'"), 0);
    // A new record that touches the period before: stored with its instalment row, replicated
    // to the stores below.
    incluir("100", QDate(2025, 1, 1), QDate(2025, 12, 31));
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(contar(QString(kChave100) + " AND dcont_data_inicial = '2025-01-01'"), 1);
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE ") + kChave100 +
                    " AND dcont_data_inicial = '2025-01-01'"), "1");
    EXPECT_EQ(contar("prod_codigo = 'CC' AND adm_codigo_admin = '01' AND loj_numero_loja IN (101, 102, 103, 104, 105) "
                     "AND dcont_data_inicial = '2025-01-01'"), 5);
    EXPECT_EQ(f->iModo(), 0);
}

// The stores below are looked up only once the record's own period passed: the overlap is told
// even while the hierarchy cannot be read.
TEST_F(JanelaDCon, SobreposicaoAntesDasLojasAbaixo) {
    incluir("100", QDate(2024, 6, 1), QDate(2025, 6, 30));
    f->sbIncluiParcela();
    consulta("SELECT 1");
    db->exec("ALTER FUNCTION CNC_CONS_HIERARQUIA(integer, integer) RENAME TO zel_hierarquia_fora");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!"});
}

// A refusal of one instalment row rolls the save back: neither the header nor any row stays,
// the error box shows and the window keeps what it shows.
TEST_F(JanelaDCon, ParcelaRecusadaDesfazOCabecalho) {
    consulta("SELECT 1");
    db->exec("CREATE FUNCTION zel_recusa_parcela() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.DCParc_Parcelas = 3 THEN RAISE EXCEPTION 'Parcela recusada.'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER zel_recusa BEFORE INSERT ON cnc_dados_contabeis_parc FOR EACH ROW "
             "EXECUTE FUNCTION zel_recusa_parcela()");
    incluir("101", QDate(2025, 1, 1), QDate(2025, 12, 31));
    f->sbIncluiParcela();
    f->sbIncluiParcela();
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro. ")) << s->last().text.toStdString();
    EXPECT_TRUE(s->last().text.contains("Parcela recusada.")) << s->last().text.toStdString();
    const QString chave = "prod_codigo = 'CC' AND adm_codigo_admin = '01' AND loj_numero_loja = 101 AND "
                          "dcont_data_inicial = '2025-01-01'";
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE " + chave), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE " + chave), "0");
    EXPECT_EQ(f->iModo(), 1);
    EXPECT_EQ(control<QTableWidget>(*f, "flgTarifa")->rowCount(), 4);
}

// The copy to the stores below is part of the save: when the server refuses it, neither the new
// record nor the change of the loaded one stays, and the error box says why.
TEST_F(JanelaDCon, CopiaRecusadaDesfazORegistro) {
    consulta("SELECT 1");
    db->exec("CREATE FUNCTION zel_recusa_copia() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Loj_Numero_Loja = 102 THEN RAISE EXCEPTION 'Cópia recusada.'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER zel_recusa BEFORE INSERT OR UPDATE ON cnc_dados_contabeis FOR EACH ROW "
             "EXECUTE FUNCTION zel_recusa_copia()");
    const auto recusada = [this] {
        ASSERT_FALSE(s->messages().isEmpty());
        EXPECT_EQ(s->last().title, "Erro");
        EXPECT_TRUE(s->last().text.contains("Cópia recusada.")) << s->last().text.toStdString();
        EXPECT_FALSE(s->texts().contains("O Registro foi adicionado com sucesso!"));
        EXPECT_FALSE(s->texts().contains("O Registro foi alterado com sucesso!"));
    };

    incluir("100", QDate(2025, 1, 1), QDate(2025, 12, 31));
    f->sbIncluiParcela();
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdSalvar");
    recusada();
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                    "AND dcont_data_inicial = '2025-01-01'"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
                    "AND dcont_data_inicial = '2025-01-01'"), "0");
    click(*f, "cmdCancelar");

    const QString desconto = QString("SELECT dcont_desconto::float FROM cnc_dados_contabeis WHERE ") + kChave100 +
                             " AND dcont_data_inicial = '2024-01-01'";
    const QString antes = valor(desconto);
    localizar("CC", "01", "100", 2024);
    auto* g = control<KeyGrid>(*f, "flgTarifa");
    g->setFocus();
    g->setCurrentCell(1, 2);
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClicks(g, "315");
    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    s->clear();
    click(*f, "cmdSalvar");
    recusada();
    EXPECT_EQ(valor(desconto), antes);
}

// A rate changed after the load: the pickers go blank, the loaded validity is typed again and
// the change is written to the loaded period.
TEST_F(JanelaDCon, SalvarTaxaAlterada) {
    localizar("CC", "01", "100", 2024);
    auto* g = control<KeyGrid>(*f, "flgTarifa");
    g->setFocus();
    g->setCurrentCell(1, 2);
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClicks(g, "315");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"A Data de Validade Inicial do Dado Contábil deve ser definida."});
    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts().last(), "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor(QString("SELECT dcont_desconto::float FROM cnc_dados_contabeis WHERE ") + kChave100 +
                    " AND dcont_data_inicial = '2024-01-01'"), "3.15");
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE ") + kChave100 +
                    " AND dcont_data_inicial = '2024-01-01'"), "3");   // rows 2, 3 and 5: row 4 was never there
}

// A new end date that overlaps another period is refused and the loaded record stays stored
// with its instalment rows.
TEST_F(JanelaDCon, NovaDataFinalRecusadaMantemORegistro) {
    localizar("CC", "01", "100", 2023);
    ASSERT_EQ(f->iModo(), 2);
    datas(QDate(2023, 1, 1), QDate(2024, 3, 31));
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts().last(), "Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!");
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis WHERE ") + kChave100 +
                    " AND dcont_data_inicial = '2023-01-01' AND dcont_data_final = '2023-12-31'"), "1");
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE ") + kChave100 +
                    " AND dcont_data_inicial = '2023-01-01'"), "11");
    // The switch to including stays: the next Salvar asks nothing about the validity.
    EXPECT_EQ(f->iModo(), 1);
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!"});
}

// Yes to a new end, then No to the gap it opens: nothing is written; a further Salvar still
// replaces the loaded record by the one with the new end, without the overlap refusal.
TEST_F(JanelaDCon, NovaDataFinalDepoisDoAvisoDeLacuna) {
    // The stores below hold no 2023 period, so only the loaded record stands in the way.
    consulta("SELECT 1");
    db->exec("DELETE FROM cnc_dados_contabeis_parc WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' AND "
             "loj_numero_loja <> 100 AND dcont_data_inicial < '2024-01-01'");
    db->exec("DELETE FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' AND "
             "loj_numero_loja <> 100 AND dcont_data_inicial < '2024-01-01'");
    localizar("CC", "01", "100", 2023);
    ASSERT_EQ(f->iModo(), 2);
    datas(QDate(2023, 1, 1), QDate(2023, 6, 30));
    const auto periodos2023 = [this] {
        return valor(QString("SELECT string_agg(to_char(dcont_data_final, 'DD/MM/YYYY'), ',' ORDER BY dcont_data_final) "
                             "FROM cnc_dados_contabeis WHERE ") + kChave100 + " AND dcont_data_inicial = '2023-01-01'");
    };
    s->clear();
    s->answer(ui::vbYes);
    s->answer(ui::vbNo);
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 2) << s->texts().join("|").toStdString();
    EXPECT_TRUE(s->messages()[1].text.startsWith("Foram encontradas inconsistências"));
    EXPECT_EQ(periodos2023(), "31/12/2023");
    EXPECT_EQ(f->iModo(), 1);
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts().last(), "O Registro foi adicionado com sucesso!") << s->texts().join("|").toStdString();
    EXPECT_EQ(periodos2023(), "30/06/2023");
    EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE ") + kChave100 +
                    " AND dcont_data_inicial = '2023-01-01' AND dcont_data_final = '2023-12-31'"), "0");
}

// The changes of a loaded record's validity and store, each with its questions, its message
// and the rows stored afterwards.
TEST_F(JanelaDCon, SalvarVigenciaELojaDoRegistroCarregado) {
    const QString k101 = "prod_codigo = 'CC' AND adm_codigo_admin = '01' AND loj_numero_loja = 101";
    const auto periodos = [this](const QString& where) {
        return valor("SELECT string_agg(dcont_data_inicial || '..' || dcont_data_final, ' ' ORDER BY dcont_data_inicial) "
                     "FROM cnc_dados_contabeis WHERE " + where);
    };
    const auto parcelas = [this, k101](const char* inicio, const char* fim) {
        return valor("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE " + k101 + " AND dcont_data_inicial = '" +
                     inicio + "' AND dcont_data_final = '" + fim + "'");
    };
    // The demo rows of the store below carry no cut days; rule "D" asks for none.
    db->exec("UPDATE cnc_dados_contabeis SET dcont_f_data_rec = 'D' WHERE " + k101);
    const QString antes = parcelas("2024-01-01", "2024-12-31");
    // Both dates changed, Yes: a new record; the loaded one stays.
    localizar("CC", "01", "101", 2024);
    ASSERT_EQ(f->iModo(), 2);
    datas(QDate(2025, 1, 1), QDate(2025, 12, 31));
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), (QStringList{"A Data de Validade foi alterada.\r\rDeseja incluir um novo registro com a nova Validade?",
                                       "O Registro foi adicionado com sucesso!"}));
    EXPECT_EQ(periodos(k101), "2023-01-01..2023-12-31 2024-01-01..2024-12-31 2025-01-01..2025-12-31");
    EXPECT_EQ(parcelas("2025-01-01", "2025-12-31"), antes);
    // Only the end changed, Yes: the loaded period is replaced by the one with the new end,
    // with its instalment rows.
    localizar("CC", "01", "101", 2025);
    ASSERT_EQ(f->iModo(), 2);
    datas(QDate(2025, 1, 1), QDate(2026, 6, 30));
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts().size(), 2) << s->texts().join("|").toStdString();
    EXPECT_TRUE(s->texts()[0].startsWith("A Data Final da Validade foi alterada."));
    EXPECT_EQ(s->texts()[1], "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(periodos(k101), "2023-01-01..2023-12-31 2024-01-01..2024-12-31 2025-01-01..2026-06-30");
    EXPECT_EQ(parcelas("2025-01-01", "2026-06-30"), antes);
    EXPECT_EQ(parcelas("2025-01-01", "2025-12-31"), "0");
    // The store cleared while altering: the warning of the upper store before the question, the
    // change of the loaded store's record, then the replication to every store.
    localizar("CC", "01", "101", 2024);
    ASSERT_EQ(f->iModo(), 2);
    db->exec("DELETE FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' AND "
             "loj_numero_loja = 203 AND dcont_data_inicial = '2024-01-01'");
    DataCombo::limpar(*control<QComboBox>(*f, "dcLojID"));
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), (QStringList{"A loja (101 - LOJA CENTRO) contém uma outra Loja acima dela (100 - MATRIZ SUL) na "
                                       "Hierarquia de Lojas.\r\nDeseja realmente atualizar os Dados Contábeis de todas as lojas "
                                       "do Produto e Administradora selecionada com os dados informados?",
                                       "O Registro foi alterado com sucesso!"}));
    EXPECT_EQ(s->messages()[0].defaultButton, int(ui::vbDefaultButton2));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' AND "
                    "loj_numero_loja = 203 AND dcont_data_inicial = '2024-01-01' AND dcont_f_data_rec = 'D'"), "1");
    EXPECT_EQ(f->iModo(), 0);
}

// The save of a store with stores below copies it exactly: the record read and saved as it was
// keeps its empty third parameters Null, its one-event debit list "3101" and no row for the
// instalment count it lacks, and every store below ends with the same values; the status text
// tells how many stores below changed, none when they already held them.
TEST_F(JanelaDCon, ReplicacaoCopiaExatamente) {
    const auto dados = [this](int loja) {
        return valor(QString("SELECT (to_jsonb(d) - 'loj_numero_loja' - 'usuario_altr' - 'data_hora_altr') || "
                             "jsonb_build_object('parcelas', (SELECT jsonb_agg(to_jsonb(c) - 'loj_numero_loja' ORDER BY "
                             "c.dcparc_parcelas) FROM cnc_dados_contabeis_parc c WHERE c.prod_codigo = d.prod_codigo AND "
                             "c.adm_codigo_admin = d.adm_codigo_admin AND c.loj_numero_loja = d.loj_numero_loja AND "
                             "c.dcont_data_inicial = d.dcont_data_inicial)) FROM cnc_dados_contabeis d WHERE "
                             "prod_codigo = 'CC' AND adm_codigo_admin = '01' AND dcont_data_inicial = '2024-01-01' AND "
                             "loj_numero_loja = %1").arg(loja));
    };
    const QString k100 = QString(kChave100) + " AND dcont_data_inicial = '2024-01-01'";
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2);
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT coalesce(dcont_data_recebimento2::text, 'nulo') || coalesce(dcont_drec_parc_juros2::text, "
                    "'nulo') || coalesce(dcont_drec_parc_sem_juros2::text, 'nulo') || '|' || dcont_conta_despesa || '|' "
                    "|| dcont_conta_receita FROM cnc_dados_contabeis WHERE " + k100),
              "nulonulonulo|3101|1101#1102;2101");
    EXPECT_EQ(valor("SELECT string_agg(dcparc_parcelas::text, ',' ORDER BY dcparc_parcelas) FROM "
                    "cnc_dados_contabeis_parc WHERE " + k100),
              "2,3,5");
    const QString pai = dados(100);
    for (int loja : {101, 102, 103, 104, 105}) EXPECT_EQ(dados(loja), pai) << loja;
    EXPECT_EQ(control<QLabel>(*f, "lblReplicacao")->text(), "Replicação: 5 lojas abaixo alteradas.");
    // Read again and cancelled, the line no longer speaks of a save.
    localizar("CC", "01", "100", 2024);
    click(*f, "cmdCancelar");
    EXPECT_EQ(control<QLabel>(*f, "lblReplicacao")->text(), "");
    // Saved again as it stands: the stores below already hold it.
    localizar("CC", "01", "100", 2024);
    const QString carimbo = valor("SELECT max(data_hora_altr)::text FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' "
                                  "AND adm_codigo_admin = '01' AND loj_numero_loja = 101");
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(control<QLabel>(*f, "lblReplicacao")->text(), "Replicação: nenhuma loja abaixo alterada.");
    EXPECT_EQ(valor("SELECT max(data_hora_altr)::text FROM cnc_dados_contabeis WHERE prod_codigo = 'CC' AND "
                    "adm_codigo_admin = '01' AND loj_numero_loja = 101"),
              carimbo);
    // A store without stores below replicates nothing, and the status says nothing of it.
    db->exec("UPDATE cnc_dados_contabeis SET dcont_f_data_rec = 'D' WHERE prod_codigo = 'CC' AND adm_codigo_admin = '01' "
             "AND loj_numero_loja = 101");
    localizar("CC", "01", "101", 2024);
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(control<QLabel>(*f, "lblReplicacao")->text(), "");
}

// The texts as they are run: the blank runs before each comma, the rule's second parameters or
// the fixed ", 0, 0, 0", rates as plain decimals, a non-numeric cell as 0, empty third
// parameters as NULL, the debit list without the empty event the credit list's count adds.
TEST_F(JanelaDCon, TextosDasChamadas) {
    localizar("CC", "01", "100", 2024);
    ASSERT_EQ(f->iModo(), 2);
    globals::gsUsuario = "Ana";
    control<QRadioButton>(*f, "optCorte")->click();   // the first of the array: "K"
    for (QRadioButton* r : f->findChildren<QRadioButton*>("optCorte"))
        if (r->property("Index").toInt() == 2) r->click();
    type(*f, "txtDiaCorte", "5");
    type(*f, "txtDiaCorteCJuros", "6");
    type(*f, "txtDiaCorteSJuros", "07");
    type(*f, "txtDataRec2", "");
    type(*f, "txtJuros", "2,5");
    auto* g = control<KeyGrid>(*f, "flgTarifa");
    g->definirTexto(2, 1, "x");
    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString b = "              , ";
    const QString x = f->textoCabecalho(true, "100");
    EXPECT_TRUE(x.startsWith("SP_CNC_DADOS_CONTABEIS_ALT 'CC'" + b + "'01'" + b + "100" + b + "'01/01/2024'             , "
                             "'31/12/2024'             , 1234.5" + b + "2.4" + b + "0.1" + b + "'X'" + b + "30" + b +
                             "'1101#1102;2101'" + b + "'3101'" + b + "'Ana'" + b + "'" + f->carimbo() + "'" + b))
        << x.toStdString();
    EXPECT_TRUE(x.endsWith("'" + b + "'X'" + b + "30" + b + "'X'" + b + "30" + b + "5" + b + "6" + b + "7" + b + "2.5" + b +
                           "NULL" + b + "NULL" + b + "NULL"))
        << x.toStdString();
    control<QRadioButton>(*f, "optDiasDireto")->click();
    const QString d = f->textoCabecalho(false, "100");
    EXPECT_TRUE(d.startsWith("SP_CNC_DADOS_CONTABEIS_INC 'CC'")) << d.toStdString();
    EXPECT_TRUE(d.endsWith("'" + b + "'D'" + b + "30" + b + "'D'" + b + "30              , 0, 0, 0" + b + "2.5" + b + "NULL" +
                           b + "NULL" + b + "NULL"))
        << d.toStdString();
    const QString k8 = "        , ";
    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));   // the option click blanked them
    EXPECT_EQ(f->textosParcelas(false, "100").value(0),
              "SP_CNC_DCON_PARC_INC 'CC'" + k8 + "'01'" + k8 + "100" + k8 + "2" + k8 + "'01/01/2024'       , '31/12/2024'" +
                  "        , 0" + k8 + "2.9" + k8 + "0.1" + k8 + "0.05" + k8 + "1.99");
    EXPECT_TRUE(f->textosParcelas(true, "100").value(0).contains("'31/12/2024'       , 0" + k8 + "2.9"));
    // A stray comma in a cut day sends nothing.
    control<QRadioButton>(*f, "optCorte")->click();
    type(*f, "txtDiaCorte", ",5");
    EXPECT_ANY_THROW(f->textoCabecalho(false, "100"));
}

#include "forms_registry/RegistryFields.h"
#include "forms_registry/Vigencia.h"

// The window's blank validity is the key fields' "no value": a picker the window empties reads
// as no value through the fields, and a date marker reads in either of the forms a column gives.
TEST_F(JanelaDCon, DataEmBrancoEOMarcadorDosCampos) {
    const QList<registries::Campo> chaves = registries::vigencia::chaves();
    const registries::Campo& inicial = chaves.at(3);
    ASSERT_EQ(inicial.controle, "dtpInicial");
    EXPECT_EQ(registries::vigencia::semData(), QDate(1900, 1, 1));
    EXPECT_EQ(control<QDateEdit>(*f, "dtpInicial")->minimumDate(), registries::vigencia::semData());
    EXPECT_EQ(registries::valor(*f, inicial), "");
    datas(QDate(2024, 1, 1), QDate(2024, 6, 30));
    EXPECT_EQ(registries::valor(*f, inicial), "01/01/2024");
    click(*f, "cmdAdiciona");
    click(*f, "cmdCancelar");
    EXPECT_EQ(control<QDateEdit>(*f, "dtpFinal")->date(), QDate(1900, 1, 1));
    EXPECT_EQ(registries::valor(*f, chaves.at(4)), "");

    const struct {
        const char* marcador;
        QDate data;
    } casos[] = {{"01/01/1900", QDate(1900, 1, 1)}, {"1900-01-01", QDate(1900, 1, 1)},
                 {"31/12/2049 00:00:00", QDate(2049, 12, 31)}, {"", QDate()}, {"  /    ", QDate()}};
    for (const auto& c : casos) {
        registries::Campo campo = inicial;
        campo.semValor = QString::fromLatin1(c.marcador);
        EXPECT_EQ(registries::dataSemValor(campo), c.data) << c.marcador;
    }
}

// The removal of a loaded validity: no store is the word Null, a store of digits goes bare,
// and any other store text, as a stored key may hold it, reaches the call quoted, never bare.
TEST(TextoRemocaoVigencia, LojaSoNuaComoCodigo) {
    const registries::vigencia::Carregada c{QDate(2024, 1, 1), QDate(2024, 12, 31)};
    const struct {
        const char* loja;
        bool marca;
        const char* esperado;
    } casos[] = {
        {"", true, "SP_X 'C''C', 'O''1',  Null, '01/01/2024', '31/12/2024', '1'"},
        {"100", false, "SP_X 'C''C', 'O''1',  100, '01/01/2024', '31/12/2024'"},
        {"1; DELETE FROM CNC_LOJA", false, "SP_X 'C''C', 'O''1',  '1; DELETE FROM CNC_LOJA', '01/01/2024', '31/12/2024'"},
        {"1'", false, "SP_X 'C''C', 'O''1',  '1''', '01/01/2024', '31/12/2024'"},
    };
    for (const auto& k : casos)
        EXPECT_EQ(registries::vigencia::textoRemocao("SP_X", "C'C", "O'1", k.loja, c, k.marca), k.esperado) << k.loja;
}
