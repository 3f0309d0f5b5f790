// The accounting data search list and inquiry against the stand-in, and the texts of its
// search for "Admin" and for the other users.
#include "support/ListasDeTeste.h"
#include "support/ConsultaGravada.h"
#include "ExportarCadastro.h"
#include "support/ChaveDosTestes.h"
#include "Registros.h"
#include "support/ImpressaoGravada.h"
#include "support/RegraDeTeste.h"
#include "forms/DataCombo.h"
#include "forms/KeyGrid.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "registries/accounting/frm_Cad_DCon_2.h"
#include "registries/accounting/frm_Cad_DCon_3.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using registries::FiltrosVigencia;

// The search texts, one table: "Admin" (any case) with the registry's read, every filter passed;
// any other user with the per-user statement, his quoted name (apostrophes doubled) and the
// conditions on GRID: his stores, a chosen one only when he sees it; no store of his: no row.
TEST(TextosListaDCon, BuscaPorUsuario) {
    struct Caso {
        const char* usuario;
        FiltrosVigencia f;
        const char* lojas;
        const char* texto;
    };
    const Caso casos[] = {
        {"Admin", {}, "", "CNC_CONS_DCONT NULL, NULL, NULL, NULL, NULL"},
        {"ADMIN", {"", "100", ""}, "", "CNC_CONS_DCONT NULL, 100, NULL, NULL, NULL"},
        {"admin", {"01", "100", "CC"}, "", "CNC_CONS_DCONT '01', 100, 'CC', NULL, NULL"},
        {"Admin", {"0'1", "", "C'C"}, "", "CNC_CONS_DCONT '0''1', NULL, 'C''C', NULL, NULL"},
        {"ana", {}, "100,101", "CNC_CONS_DCONT_POR_USUARIO NULL, 'ana' AND GRID.LOJ_NUMERO_LOJA IN (100,101)"},
        {"ana", {"01", "", ""}, "100", "CNC_CONS_DCONT_POR_USUARIO NULL, 'ana' AND GRID.ADM_CODIGO_ADMIN = '01' AND "
                                       "GRID.LOJ_NUMERO_LOJA IN (100)"},
        {"ana", {"", "101", "CC"}, "100,101", "CNC_CONS_DCONT_POR_USUARIO 'CC', 'ana' AND GRID.LOJ_NUMERO_LOJA = 101"},
        {"ana", {"02", "101", ""}, "101", "CNC_CONS_DCONT_POR_USUARIO NULL, 'ana' AND GRID.ADM_CODIGO_ADMIN = '02' AND "
                                          "GRID.LOJ_NUMERO_LOJA = 101"},
        {"ana", {"", "102", ""}, "100,101", "CNC_CONS_DCONT_POR_USUARIO NULL, 'ana' AND 1 = 0"},
        {"d'ávila", {}, "9999", "CNC_CONS_DCONT_POR_USUARIO NULL, 'd''ávila' AND GRID.LOJ_NUMERO_LOJA IN (9999)"},
        {"ana", {}, "", "CNC_CONS_DCONT_POR_USUARIO NULL, 'ana' AND 1 = 0"},
    };
    for (const Caso& c : casos) {
        const visibilidade::Regra regra =
            QString(c.usuario).toUpper() == "ADMIN" ? regra_de_teste::admin() : regra_de_teste::restrita("'01','02'", c.lojas);
        EXPECT_EQ(registries::textoBuscaVigencias(registries::listaDadosContabeis(), c.usuario, c.f, regra), c.texto) << c.texto;
    }
}

namespace {
class ListaDCon : public Registros {
protected:
    QStringList linhas(const odbc::Recordset& r) {
        QStringList out;
        odbc::Recordset rs = r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            out << rs.text("Adm_Codigo_Admin").trimmed() + "/" + rs.text("Loj_Numero_Loja") + "/" +
                       rs.text("Prod_Codigo").trimmed() + "/" + rs.value("DCont_Data_Inicial").toDate().toString("yyyy");
        out.sort();
        return out;
    }
    QStringList esperadas(const QString& where) {
        QStringList out;
        odbc::Recordset rs = consulta("SELECT adm_codigo_admin || '/' || loj_numero_loja || '/' || prod_codigo || '/' || "
                                      "extract(year from dcont_data_inicial) FROM cnc_dados_contabeis WHERE " + where);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) out << rs.value(0).toString().trimmed();
        out.sort();
        return out;
    }
};
}  // namespace

// The list stays empty until the search; another user sees exactly the rows of his
// administrators and stores; Limpar brings the last search back, not every row.
TEST_F(ListaDCon, BuscaDoUsuarioELimpar) {
    globals::gsUsuario = "Operador";
    frm_Cad_DCon_2 l(nullptr, true);
    l.show();
    EXPECT_FALSE(l.resultado().isOpen());
    EXPECT_FALSE(l.findChild<QPushButton*>("cmdSelecionar")->isEnabled());
    // Limpar and Detalhe before any search.
    click(l, "cmdLimpar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().title, "Erro");
    s->clear();
    click(l, "cmdDetalhe");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro Foi Selecionado."});
    s->clear();
    click(l, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    const QStringList todas = esperadas("adm_codigo_admin IN ('01', '02') AND loj_numero_loja BETWEEN 100 AND 105");
    ASSERT_FALSE(todas.isEmpty());
    EXPECT_EQ(linhas(l.resultado()), todas);
    escolher(l, "dcAdmID", "02");
    escolher(l, "dcLojID", "101");
    click(l, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(linhas(l.resultado()), esperadas("adm_codigo_admin = '02' AND loj_numero_loja = 101"));
    click(l, "cmdLimpar");
    EXPECT_EQ(DataCombo::valor(*control<QComboBox>(l, "dcAdmID")), "");
    EXPECT_EQ(linhas(l.resultado()), esperadas("adm_codigo_admin = '02' AND loj_numero_loja = 101"));
    EXPECT_FALSE(l.findChild<QPushButton*>("cmdSelecionar")->isEnabled());   // the inquiry chooses nothing
}

// A list built on the same definition with options of its own: no inquiry, so no "&Detalhe";
// Selecionar before a search answers five empty texts and closes.
TEST_F(ListaDCon, OutraListaSobreAMesmaDefinicao) {
    registries::DefinicaoListaVigencias d = registries::listaDadosContabeis();
    d.nome = "frm_Outra_Lista";
    d.legendaConsulta.clear();
    d.selecionarSemBuscaDevolveVazio = true;
    registries::ListaVigencias l(d, false);
    l.show();
    EXPECT_FALSE(l.findChild<QPushButton*>("cmdDetalhe")->isVisible());
    s->clear();
    click(l, "cmdSelecionar");
    EXPECT_FALSE(s->texts().contains(QString("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.")));
    EXPECT_EQ(l.result(), int(QDialog::Accepted));
    EXPECT_EQ(l.escolhida(), QStringList(5));
}

// Localizar with every key blank shows the list; the chosen row comes back and is located.
TEST_F(ListaDCon, SelecionarLocalizaNaManutencao) {
    auto f = abrir<frm_Cad_DCon_1>();
    s->onModal([](QWidget& w) {
        auto& l = static_cast<frm_Cad_DCon_2&>(w);
        // Selecionar before any search ends in the error box; the list stays.
        click(w, "cmdSelecionar");
        escolher(w, "dcLojID", "100");
        escolher(w, "dcProdID", "CC");
        click(w, "cmdLocalizar");
        odbc::Recordset rs = l.resultado();
        ASSERT_TRUE(rs.find("Adm_Codigo_Admin = '02'"));
        for (int i = 0; i < l.grade()->rowCount(); ++i) {
            l.grade()->setCurrentRow(i);
            if (l.resultado().text("Adm_Codigo_Admin").trimmed() == "02" &&
                l.resultado().value("DCont_Data_Inicial").toDate().year() == 2023)
                break;
        }
        click(w, "cmdSelecionar");
    });
    click(*f, "cmdLocalizar");
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_EQ(s->messages()[0].title, "Erro");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(f->strLojID, "100");
    EXPECT_EQ(f->strAdmID, "02");
    EXPECT_EQ(f->strPrdID, "CC");
    EXPECT_EQ(f->strDataInicial, "01/01/2023");
    EXPECT_EQ(f->strDataFinal, "31/12/2023");
    EXPECT_EQ(DataCombo::valor(*control<QComboBox>(*f, "dcAdmID")), "02");
    EXPECT_EQ(control<QDateEdit>(*f, "dtpFinal")->date(), QDate(2023, 12, 31));
    EXPECT_TRUE(control<QRadioButton>(*f, "optCorte")->isChecked());
    // Left without a choice: nothing located, no message.
    click(*f, "cmdCancelar");
    s->clear();
    sairDaLista();
    click(*f, "cmdLocalizar");
    EXPECT_TRUE(s->texts().isEmpty());
    EXPECT_EQ(f->iModo(), 0);
}

// The detail shows the record as the maintenance window does, every field locked; a record
// gone meanwhile gives the not-found message and the detail closes.
TEST_F(ListaDCon, DetalheTravadoERegistroExcluido) {
    {
        const int abertas = globals::giFormsAbertos;
        frm_Cad_DCon_3 d({"100", "01", "CC", "01/01/2024", "31/12/2024"});
        globals::glOpcaoMenuAtual = 4100;
        d.show();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(globals::giFormsAbertos, abertas + 1);   // counted while open
        EXPECT_EQ(globals::glOpcaoMenuAtual, 0);           // the form check ran: the detail logs nothing
        EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
        EXPECT_EQ(d.iModo(), 2);
        EXPECT_TRUE(control<QRadioButton>(d, "optPeriodoFixo")->isChecked());
        EXPECT_EQ(texto(d, "txtDiaMesDRec"), "10");
        auto* g = control<KeyGrid>(d, "flgTarifa");
        EXPECT_EQ(g->item(1, 1)->text(), "1.234,50");
        for (const char* n : {"dtpInicial", "dtpFinal", "dcLojID", "dcAdmID", "dcProdID", "optPeriodoFixo", "txtDataRec",
                              "txtDiaMesDRec", "txtJuros", "txtQtdEventos", "updTarifa"})
            EXPECT_FALSE(habilitado(d, n)) << n;
        EXPECT_FALSE(control<QWidget>(d, "cmdSalvar")->isVisible());
        EXPECT_TRUE(control<QWidget>(d, "cmdSair")->isVisible());
        g->setFocus();
        g->setCurrentCell(2, 1);
        const QString antes = g->item(2, 1)->text();
        QTest::keyClicks(g, "7");
        QTest::keyClick(g, Qt::Key_Delete);
        QTest::keyClick(g, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(g->item(2, 1)->text(), antes);
        EXPECT_EQ(g->rowCount(), 6);
        d.close();
        EXPECT_EQ(globals::giFormsAbertos, abertas);
    }
    s->clear();
    db->exec("DELETE FROM cnc_dados_contabeis WHERE loj_numero_loja = 100 AND dcont_data_inicial = '2024-01-01'");
    frm_Cad_DCon_3 d({"100", "01", "CC", "01/01/2024", "31/12/2024"});
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, "
                                      "o registro pode ter sido excluído"});
    EXPECT_FALSE(d.isVisible());
}

// The list shows a row's rates as the detail of the same row shows them ("#,##0.00"), and the
// detail shows each count once: the instalments beside the rate grid follow its rows, and the
// up-downs show no number of their own beside the boxes of the counts.
TEST_F(ListaDCon, TaxasEContagensComoODetalhe) {
    db->exec("UPDATE cnc_dados_contabeis SET dcont_tarifa = 1234.5, dcont_desconto = 2.5, dcont_advaloren = 0.15 "
             "WHERE loj_numero_loja = 100 AND adm_codigo_admin = '01' AND prod_codigo = 'CC' AND "
             "dcont_data_inicial = '2024-01-01'");
    frm_Cad_DCon_2 l(nullptr, true);
    l.show();
    escolher(l, "dcAdmID", "01");
    escolher(l, "dcLojID", "100");
    click(l, "cmdLocalizar");
    const QAbstractItemModel& m = *control<QTableView>(l, "dgDCon")->model();
    QStringList naLista;
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.index(r, 0).data().toString().trimmed() == m.index(0, 0).data().toString().trimmed() &&
            m.index(r, 3).data().toString() == "01/01/2024")
            for (int c : {5, 6, 7}) naLista << m.index(r, c).data().toString();
    EXPECT_EQ(naLista, (QStringList{"1.234,50", "2,50", "0,15"}));

    frm_Cad_DCon_3 d({"100", "01", "CC", "01/01/2024", "31/12/2024"});
    d.show();
    ASSERT_EQ(d.iModo(), 2) << s->texts().join("|").toStdString();
    auto* g = control<KeyGrid>(d, "flgTarifa");
    EXPECT_EQ((QStringList{g->item(1, 1)->text(), g->item(1, 2)->text(), g->item(1, 3)->text()}), naLista);
    EXPECT_EQ(texto(d, "txtQtdParcelas"), QString::number(g->rowCount() - 1));
    for (const char* n : {"updTarifa", "updEvento", "updConta"})
        for (QLineEdit* t : control<QSpinBox>(d, n)->findChildren<QLineEdit*>()) EXPECT_FALSE(t->isVisible()) << n;
}

// A null day count shows as 0; a failure of the load ends in its error box and the detail closes.
TEST_F(ListaDCon, DetalheComNuloEFalhaNaCarga) {
    db->exec("UPDATE cnc_dados_contabeis SET DCont_Data_Recebimento = NULL WHERE loj_numero_loja = 100 AND "
             "adm_codigo_admin = '01' AND dcont_data_inicial = '2024-01-01'");
    {
        frm_Cad_DCon_3 d({"100", "01", "CC", "01/01/2024", "31/12/2024"});
        d.show();
        EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
        EXPECT_EQ(texto(d, "txtDataRec"), "0");
    }
    db->exec("ALTER FUNCTION CNC_CONS_DCPARC(text, integer, text, date, date) RENAME TO zel_dcparc_fora");
    s->clear();
    frm_Cad_DCon_3 d({"100", "01", "CC", "01/01/2024", "31/12/2024"});
    d.show();
    QApplication::processEvents();
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao carregar a tela. Carga cancelada.")) << s->last().text.toStdString();
    EXPECT_FALSE(d.isVisible());
}

// ---- the copy to another store ---------------------------------------------------------------

#include "registries/accounting/frm_Cad_DCon_Loja_1.h"

TEST_F(ListaDCon, CopiaParaOutraLoja) {
    frm_Cad_DCon_Loja_1 w;
    w.show();
    s->clear();
    const auto periodos = [this](int loja) {
        const QString p = "prod_codigo || adm_codigo_admin || dcont_data_inicial || dcont_data_final";
        const QString q = p + " || dcparc_parcelas || '=' || dcparc_tarifa";
        return valor(QString("SELECT string_agg(%1, ' ' ORDER BY %1) FROM cnc_dados_contabeis WHERE loj_numero_loja = %2")
                         .arg(p).arg(loja)) +
               " | " +
               valor(QString("SELECT string_agg(%1, ' ' ORDER BY %1) FROM cnc_dados_contabeis_parc WHERE loj_numero_loja = %2")
                         .arg(q).arg(loja));
    };
    struct Caso {
        const char* origem;
        const char* destino;
        const char* mensagem;
    };
    // 9997 has no accounting data.
    const Caso recusas[] = {{"", "101", "A Loja Origem não foi informada."},
                            {"101", "", "A Loja Destino não foi informada."},
                            {"101", "101", "A Loja Destino não pode ser igual a Loja Origem."},
                            {"9997", "101", "Não existem Dados Contábeis para a Loja de Origem selecionada."}};
    for (const Caso& c : recusas) {
        w.LimpaCampos();
        if (*c.origem) escolher(w, "dcLojID", c.origem);
        if (*c.destino) escolher(w, "dcLojDestino", c.destino);
        s->clear();
        click(w, "cmdExecutar");
        EXPECT_EQ(s->texts(), QStringList{c.mensagem}) << c.mensagem;
    }
    // Leaving the origin shows its rows.
    w.LimpaCampos();
    escolher(w, "dcLojID", "100");
    EXPECT_TRUE(w.sairDaOrigem());
    EXPECT_EQ(w.grade()->rowCount(), valor("SELECT count(*) FROM cnc_dados_contabeis WHERE loj_numero_loja = 100").toInt());
    control<QComboBox>(w, "dcLojDestino")->setEditText("LOJA QUE NAO EXISTE");
    s->clear();
    EXPECT_FALSE(w.sairDoDestino());
    EXPECT_EQ(s->texts(), QStringList{"Loja Destino Inválida."});
    // A destination with rows: the question, No the default; No copies nothing.
    const QString antes101 = periodos(101);
    escolher(w, "dcLojDestino", "101");
    s->clear();
    s->answer(ui::vbNo);
    click(w, "cmdExecutar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->texts()[0].startsWith("Já existem registros de Dados Contábeis para a Loja Destino (101)."));
    EXPECT_EQ(s->messages()[0].defaultButton, int(ui::vbDefaultButton2));
    EXPECT_EQ(periodos(101), antes101);
    // Yes: the destination holds exactly the origin's periods and instalment rows.
    s->clear();
    s->answer(ui::vbYes);
    click(w, "cmdExecutar");
    EXPECT_EQ(s->texts().last(), "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(periodos(101), periodos(100));
    EXPECT_EQ(DataCombo::valor(*control<QComboBox>(w, "dcLojID")), "");
    EXPECT_EQ(w.grade()->rowCount(), 0);
    // A destination without rows: no question.
    escolher(w, "dcLojID", "100");
    escolher(w, "dcLojDestino", "9997");
    s->clear();
    click(w, "cmdExecutar");
    EXPECT_EQ(s->texts(), QStringList{"O Processo de Replicação foi realizado com sucesso!"});
    EXPECT_EQ(periodos(9997), periodos(100));
}

// ---- the export and the print ---------------------------------------------------------------

#include "platform/report/ReportEngine.h"
#include "registries/accounting/frmRelatOptsDCont.h"
#include "support/Checkout.h"
#include <QFile>

// The whole table, one line per instalment row, whatever the window shows: a header without
// instalment rows gives empty instalment values; the log row is there.
TEST_F(ListaDCon, ExportacaoDaTabelaInteira) {
    db->exec("DELETE FROM cnc_dados_contabeis");
    db->exec("INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_F_Data_Rec) VALUES "
             "('CC', '01', 101, '2024-01-01', '2024-12-31', 1234.5, 2.125, NULL, 'D'), "
             "('CC', '01', 100, '2025-03-01', '2025-12-31', 0, 3, 0.1, 'D')");
    db->exec("INSERT INTO cnc_dados_contabeis_parc (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCParc_Parcelas, DCParc_Tarifa, DCParc_Desconto, DCParc_Advaloren, DCParc_Advaloren2, "
             "DCParc_Advaloren_ComJuros) VALUES ('CC', '01', 101, '2024-01-01', '2024-12-31', 3, 0.5, 1.75, 0, NULL, 2), "
             "('CC', '01', 101, '2024-01-01', '2024-12-31', 2, 0, 1, 0, 0, 0)");
    globals::gbLogAtivo = true;
    auto f = abrir<frm_Cad_DCon_1>();
    const QString caminho = pasta.filePath("dcont.txt");
    s->clear();
    // While the file is written (the message comes before the end), Exportar and Sair are off.
    QList<bool> ligados;
    s->answerWith([&](const ui::Message&) {
        ligados = {habilitado(*f, "cmdExporta"), habilitado(*f, "cmdSair")};
        return ui::vbOK;
    });
    exportarCadastro(*s, *f, "Exportação - Dados Contábeis", caminho);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    EXPECT_EQ(ligados, (QList<bool>{false, false}));
    EXPECT_TRUE(habilitado(*f, "cmdExporta"));
    EXPECT_TRUE(habilitado(*f, "cmdSair"));
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray esperado =
        "\"PRODUTO\";\"NOME_PRODUTO\";\"ADMINISTRADORA\";\"NOME_ADMIN\";\"LOJA\";\"NOME_LOJA\";\"DATA_INICIAL\";\"DATA_FINAL\";"
        "\"NUM_PARCELAS\";\"TARIFA\";\"DESCONTO\";\"ADVALOREN\";\"PARC_TARIFA\";\"PARC_DESCONTO\";\"PARC_ADVALOREN\";"
        "\"PARC_ADVALOREN2\";\"PARC_ADVALOREN_COMJUROS\"\r\n"
        "\"CC\";\"CREDITO\";\"01\";\"ALFA CARD\";\"100\";\"MATRIZ SUL\";\"01/03/2025\";\"31/12/2025\";\"\";\"0\";\"3\";\"0,1\";"
        "\"\";\"\";\"\";\"\";\"\"\r\n"
        "\"CC\";\"CREDITO\";\"01\";\"ALFA CARD\";\"101\";\"LOJA CENTRO\";\"01/01/2024\";\"31/12/2024\";\"2\";\"1234,5\";"
        "\"2,125\";\"\";\"0\";\"1\";\"0\";\"0\";\"0\"\r\n"
        "\"CC\";\"CREDITO\";\"01\";\"ALFA CARD\";\"101\";\"LOJA CENTRO\";\"01/01/2024\";\"31/12/2024\";\"3\";\"1234,5\";"
        "\"2,125\";\"\";\"0,5\";\"1,75\";\"0\";\"\";\"2\"\r\n";
    EXPECT_EQ(QString::fromLatin1(arq.readAll()), QString::fromLatin1(esperado));
    EXPECT_EQ(logTextos(601002), QStringList{"Exportação de Dados Contábeis p/ " + caminho});
    arq.close();
    // Another user's file holds his rows alone: administrator 03 at his store 200, not 03 at
    // store 100 nor 01 at 200.
    db->exec("INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCont_Tarifa, DCont_Desconto, DCont_Advaloren, DCont_F_Data_Rec) VALUES "
             "('CC', '03', 200, '2024-01-01', '2024-12-31', 7, 0, 0, 'D'), ('CC', '03', 100, '2024-01-01', '2024-12-31', 8, 0, 0, 'D'), "
             "('CC', '01', 200, '2024-01-01', '2024-12-31', 9, 0, 0, 'D')");
    globals::gsUsuario = "Consulta";   // linked to administrator 03 and store 200
    auto g = abrir<frm_Cad_DCon_1>();
    const QString deConsulta = pasta.filePath("dcont_consulta.txt");
    exportarCadastro(*s, *g, "Exportação - Dados Contábeis", deConsulta);
    QFile dele(deConsulta);
    ASSERT_TRUE(dele.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(dele.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << linhas.join("|").toStdString();
    EXPECT_TRUE(linhas[1].startsWith("\"CC\";\"CREDITO\";\"03\";")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(";\"200\";")) << linhas[1].toStdString();
}

namespace {
class ImpressaoDCon : public ListaDCon, protected ImpressaoGravada {
protected:
    // The dialog answered: the layout's option, then the store, then OK.
    void layout(int indice, const QString& loja = {}) {
        s->onModal([=](QWidget& w) {
            for (QRadioButton* r : w.findChildren<QRadioButton*>("optRelatorio"))
                if (r->property("Index").toInt() == indice) r->click();
            if (!loja.isEmpty()) escolher(w, "dcLojID", loja);
            click(w, "cmdOK");
        });
    }
};
}  // namespace

// Each layout previews under its title and logs 602008; the store layout without a store keeps
// the dialog with its message; Cancela prints nothing.
TEST_F(ImpressaoDCon, LayoutsDoDialogo) {
    globals::gbLogAtivo = true;
    auto f = abrir<frm_Cad_DCon_1>();
    escolher(*f, "dcAdmID", "01");
    for (const auto& [indice, modelo] : {std::pair{0, "REL_CR_DADOS_CONTABEIS_PG"}, {1, "REL_CR_DADOS_CONTABEIS_QUEBRA_PG"},
                                         {2, "REL_CR_DADOS_CONTABEIS_QUEBRA_PG"}}) {
        ops->clear();
        s->clear();
        layout(indice, indice == 1 ? "100" : "");
        click(*f, "cmdImprime");
        EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
        ASSERT_GE(ops->size(), 3);
        EXPECT_EQ((*ops)[1].text, "Cadastro de Dados Contábeis (Visualização)");
        EXPECT_TRUE((*ops)[2].text.endsWith(QString(modelo) + ".rpt")) << (*ops)[2].text.toStdString();
        EXPECT_EQ(ops->last().name, "run");
    }
    EXPECT_EQ(logTextos(602008).size(), 3);
    // "Loja (Hierarquia)" without a store: the message, the dialog stays; then Cancela.
    ops->clear();
    s->clear();
    s->onModal([](QWidget& w) {
        for (QRadioButton* r : w.findChildren<QRadioButton*>("optRelatorio"))
            if (r->property("Index").toInt() == 1) r->click();
        click(w, "cmdOK");
        EXPECT_TRUE(w.isVisible());
        click(w, "cmdCancelar");
    });
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts(), QStringList{"Loja Não Informada."});
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(logTextos(602008).size(), 3);
}

// The templates print the stand-in's rows: the default layout with the window's query and
// selection formula, for "Admin" and for a user with his visibility; the grouped layout by
// upper store and by store type.
TEST_F(ImpressaoDCon, ModelosImprimem) {
    auto conexao = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    conexao->open(db->connectionString("zel_dados"));
    const auto texto = [&](const QString& modelo, const std::function<void(report::ReportEngine&)>& preparar) {
        report::ReportEngine e;
        e.reset();
        e.setReportFileName(pastaDoCheckout() + "/Relatorios/" + modelo + "_PG.rpt");
        e.useConnection(conexao);
        preparar(e);
        auto doc = e.produce();
        QString todas;
        for (int i = 0; doc && i < doc->pageCount(); ++i) todas += doc->pageText(i) + "\n";
        return todas;
    };
    const QString admin = texto("REL_CR_DADOS_CONTABEIS", [](report::ReportEngine& e) {
        frm_Cad_DCon_1::sbFormulaRelatorio(e, "ZEL", "02", "", "CC");
        e.setSqlQuery(ConsultaGravada(frm_Cad_DCon_1::sqlRelatorio(visibilidade::ListasDeTeste::todas())));
    });
    EXPECT_TRUE(admin.contains("BETA")) << admin.left(400).toStdString();
    EXPECT_FALSE(admin.contains("ALFA CARD"));
    // The stores' names print whole: the landscape page has room for them.
    EXPECT_TRUE(admin.contains("LOJA PORTO ALEGRE")) << admin.left(600).toStdString();
    EXPECT_FALSE(admin.contains(QChar(0x2026)));
    // The tariff prints as money and each period with its validity, in date order, so the two
    // periods of one store are told apart.
    const QString periodos = texto("REL_CR_DADOS_CONTABEIS", [](report::ReportEngine& e) {
        frm_Cad_DCon_1::sbFormulaRelatorio(e, "ZEL", "01", "100", "CC");
        e.setSqlQuery(ConsultaGravada(frm_Cad_DCon_1::sqlRelatorio(visibilidade::ListasDeTeste::todas())));
    });
    EXPECT_TRUE(periodos.contains("1.234,50")) << periodos.left(600).toStdString();
    EXPECT_FALSE(periodos.contains("1234,50"));
    for (const char* data : {"01/01/2023", "31/12/2023", "01/01/2024", "31/12/2024"})
        EXPECT_TRUE(periodos.contains(data)) << data;
    EXPECT_LT(periodos.indexOf("01/01/2023"), periodos.indexOf("01/01/2024"));
    globals::gsUsuario = "Consulta";   // linked to administrator 03 and store 200
    const QString consultaSemLinhas = texto("REL_CR_DADOS_CONTABEIS", [](report::ReportEngine& e) {
        frm_Cad_DCon_1::sbFormulaRelatorio(e, "ZEL", "", "", "");
        e.setSqlQuery(ConsultaGravada(frm_Cad_DCon_1::sqlRelatorio(visibilidade::Regra::atual())));
    });
    EXPECT_FALSE(consultaSemLinhas.contains("ALFA CARD"));
    // A stored code holding an apostrophe still selects its own rows, and only them.
    globals::gsUsuario = "Admin";
    db->exec("INSERT INTO cnc_produto (Prod_Codigo, Prod_Nome_Produto) VALUES ('D''', 'D''OESTE');"
             "INSERT INTO cnc_dados_contabeis SELECT 'D''', Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCont_Tarifa FROM cnc_dados_contabeis WHERE Adm_Codigo_Admin = '02' AND Prod_Codigo = 'CC' LIMIT 1");
    const QString apostrofo = texto("REL_CR_DADOS_CONTABEIS", [](report::ReportEngine& e) {
        frm_Cad_DCon_1::sbFormulaRelatorio(e, "ZEL", "02", "", "D'");
        e.setSqlQuery(ConsultaGravada(frm_Cad_DCon_1::sqlRelatorio(visibilidade::ListasDeTeste::todas())));
    });
    db->exec("DELETE FROM cnc_dados_contabeis WHERE Prod_Codigo = 'D''';DELETE FROM cnc_produto WHERE Prod_Codigo = 'D'''");
    EXPECT_TRUE(apostrofo.contains("D'OESTE")) << apostrofo.left(400).toStdString();
    EXPECT_FALSE(apostrofo.contains("CREDITO"));
    const QString su = texto("REL_CR_DADOS_CONTABEIS_QUEBRA", [](report::ReportEngine& e) {
        const QStringList p = {"TIPO_QUEBRA;SU;true", "LOJA_SUP;200;true", "CODIGO_ADMIN;-1;true", "NUM_LOJA;-1;true",
                               "PROD_CODIGO;-1;true", "@USUARIO;Admin;true"};
        for (int i = 0; i < p.size(); ++i) e.setParameterField(i, p[i]);
    });
    EXPECT_TRUE(su.contains("MATRIZ NORTE")) << su.left(400).toStdString();
    EXPECT_TRUE(su.contains("LOJA RECIFE"));
    EXPECT_FALSE(su.contains("LOJA CENTRO"));
    const QString tl = texto("REL_CR_DADOS_CONTABEIS_QUEBRA", [](report::ReportEngine& e) {
        const QStringList p = {"TIPO_QUEBRA;TL;true", "LOJA_SUP;-1;true", "CODIGO_ADMIN;01;true", "NUM_LOJA;-1;true",
                               "PROD_CODIGO;-1;true", "@USUARIO;Admin;true"};
        for (int i = 0; i < p.size(); ++i) e.setParameterField(i, p[i]);
    });
    EXPECT_TRUE(tl.contains("Tipo de Loja")) << tl.left(400).toStdString();
    EXPECT_TRUE(tl.contains("LOJA CENTRO"));
}

// Every invalid store text is refused as its list is left, as a user meets it on a display
// (the message's window takes the activation and nothing gives it back), the same text left
// again too; a click that leaves a refused list does nothing; a store's name is taken and shows
// its rows.
TEST_F(ListaDCon, LojaInvalidaRecusadaACadaSaida) {
    frm_Cad_DCon_Loja_1 w;
    w.show();
    QApplication::setActiveWindow(&w);
    s->answerAlways([](const ui::Message&) {
        QApplication::setActiveWindow(nullptr);
        return int(ui::vbOK);
    });
    auto* origem = control<QComboBox>(w, "dcLojID");
    auto* destino = control<QComboBox>(w, "dcLojDestino");
    const auto digitar = [origem](const QString& texto) {
        QTest::keyClick(origem, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(origem, texto);
    };
    origem->setFocus();
    for (const char* digitado : {"xyz", "abc", ""}) {
        s->clear();
        if (*digitado) digitar(digitado);
        QTest::keyClick(origem, Qt::Key_Tab);
        EXPECT_EQ(s->texts(), QStringList{"Loja Origem Inválida."}) << digitado;
        EXPECT_EQ(QApplication::focusWidget(), origem) << digitado;
    }
    // The other list holds an invalid text too: one refusal, the focus back, no more.
    destino->setEditText("zzz");
    s->clear();
    QTest::mouseClick(destino->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(s->texts(), QStringList{"Loja Origem Inválida."});
    EXPECT_EQ(QApplication::focusWidget(), origem);
    s->clear();
    destino->setEditText(QString());
    digitar(valor("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja = 100").trimmed());
    QTest::keyClick(origem, Qt::Key_Tab);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), destino);
    EXPECT_EQ(w.grade()->rowCount(), valor("SELECT count(*) FROM cnc_dados_contabeis WHERE loj_numero_loja = 100").toInt());
}
