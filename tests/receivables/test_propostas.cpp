// The proposals after their simulation: the states and what their buttons offer, the inquiry's
// call and its filters on the stand-in (with a user's visibility), Selecionar and the
// double-click that reads the list again, the list file's bytes, the detail's load (the paid
// check, an institution missing from the list, a proposal gone) and the changes of state.
#include "data_access/globals.h"
#include "platform/core/Clock.h"
#include "receivables/EstadosProposta.h"
#include "receivables/frm_Cad_Proposta_1.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "reconciliation/frmConcil_Det.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using propostas::BotoesEstado;

TEST(EstadosProposta, TextosELetras) {
    const std::pair<QString, QString> textos[] = {
        {"P", "Pendente"}, {"A", "Aprovada"}, {"a", "Aprovada"}, {"C", "Cancelada"}, {"E", "Estornada"},
        {"S", "SAP/Exportado"}, {"D", "Desfeita"}, {"X", "Estornada SAP"}, {"Z", ""}, {"", ""},
    };
    for (const auto& [letra, texto] : textos) EXPECT_EQ(propostas::textoDoEstado(letra, false), texto) << letra.toStdString();
    EXPECT_EQ(propostas::textoDoEstado("s", true), "SAP/Exportado/Pago");
    EXPECT_EQ(propostas::textoDoEstado("A", true), "Aprovada");
    QStringList letras;
    for (int i = -1; i <= 7; ++i) letras << propostas::letraDaPosicao(i);
    EXPECT_EQ(letras, QStringList({"", "P", "A", "C", "E", "S", "D", "X", ""}));
    EXPECT_EQ(propostas::chamadaPago(12), "CNC_PROPOSTA_DET_PAGO 12");
}

// The button table by letter, the paid check of an exported proposal and its five-day window.
TEST(EstadosProposta, Botoes) {
    const QDate hoje(2024, 6, 30);
    struct Caso {
        const char* letra;
        bool pago;
        QDate data;
        bool aprovar;
        const char* legenda;
        bool segundo;
    } casos[] = {
        {"P", false, hoje, true, "Desfazer", true},
        {"A", false, hoje, false, "Cancelar", true},
        {"a", false, hoje, false, "Cancelar", true},
        {"C", false, hoje, false, "-", false},
        {"E", false, hoje, false, "-", false},
        {"D", false, hoje, false, "-", false},
        {"X", false, hoje, false, "-", false},
        {"S", false, hoje.addDays(-5), false, "Estornar", true},
        {"S", false, hoje.addDays(-6), false, "-", false},
        {"S", false, hoje.addDays(3), false, "Estornar", true},
        {"S", true, hoje, false, "-", false},
        {"Q", false, hoje, false, "", false},
        {"", false, hoje, false, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.letra) + (c.pago ? " pago " : " ") + c.data.toString().toStdString());
        const BotoesEstado b = propostas::botoesDoEstado(c.letra, c.pago, c.data, hoje);
        EXPECT_EQ(b.aprovar, c.aprovar);
        EXPECT_EQ(b.legenda, c.legenda);
        EXPECT_EQ(b.segundo, c.segundo);
    }
    EXPECT_EQ(propostas::novoEstadoDoSegundo("Aprovada"), "C");
    EXPECT_EQ(propostas::novoEstadoDoSegundo("Pendente"), "D");
    EXPECT_EQ(propostas::novoEstadoDoSegundo("SAP/Exportado"), "E");
    EXPECT_EQ(propostas::novoEstadoDoSegundo("Cancelada"), "");
}

TEST(ConsultaDePropostas, Chamadas) {
    frm_Cad_Proposta_2::Filtros f;
    f.periodo = true;
    f.de = f.ate = QDate(2024, 6, 30);
    EXPECT_EQ(frm_Cad_Proposta_2::chamada(f, "Admin"),
              "SP_CNC_RECEBIVEIS_PROPOSTA_CON Null, '30/06/2024', '30/06/2024', Null, Null, Null, 'Admin'");
    f = {"12", false, {}, {}, "Estornada SAP", "100", "01"};
    EXPECT_EQ(frm_Cad_Proposta_2::chamada(f, "O'Neil"),
              "SP_CNC_RECEBIVEIS_PROPOSTA_CON 12, Null, Null, 'Estornada SAP', 100, '01', 'O''Neil'");
    EXPECT_EQ(frm_Cad_Proposta_1::chamadaAlteracao(3, "A", "Admin", "25/06/2024 15:00:00", 237),
              "SP_CNC_RECEBIVEIS_PROPOSTA_ALT_STATUS 3, 'A', 'Admin', '25/06/2024 15:00:00', 237");
    EXPECT_EQ(frm_Cad_Proposta_1::chamadaAlteracao(3, "D", "Admin", "25/06/2024 15:00:00", 0),
              "SP_CNC_RECEBIVEIS_PROPOSTA_ALT_STATUS 3, 'D', 'Admin', '25/06/2024 15:00:00', 0");
}

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Propostas : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    std::unique_ptr<frm_Cad_Proposta_2> abrir() {
        auto w = std::make_unique<frm_Cad_Proposta_2>();
        w->show();
        return w;
    }
    static QTableView* grade(QWidget& w, const char* nome = "dgCons") { return control<QTableView>(w, nome); }
    static QStringList coluna(QWidget& w, int c, const char* nome = "dgCons") {
        QStringList r;
        QAbstractItemModel* m = grade(w, nome)->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, c).data().toString();
        return r;
    }
    static void escolher(QComboBox* c, const QString& dado) {
        c->setCurrentIndex(c->findData(dado));
        ASSERT_GE(c->currentIndex(), 0) << dado.toStdString();
    }
    static void duploClique(QTableView* v, int linha) {
        const QPoint p = linha < 0 ? QPoint(5, v->viewport()->height() - 5)
                                   : v->visualRect(v->model()->index(linha, 0)).center();
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    }
    QStringList nsus(const QString& onde) {
        QStringList r;
        odbc::Recordset rs = consulta("SELECT nsu_proposta FROM cnc_recebiveis_proposta p WHERE " + onde + " ORDER BY 1");
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
        return r;
    }
    // The detail of a proposal, with 'acao' run while it shows.
    void detalhe(qint64 nsu, std::function<void(QWidget&)> acao) {
        s->onModal(std::move(acao));
        frm_Cad_Proposta_1::mostrar(nsu, nullptr);
    }
};

// Right after opening: the period ticked on today, nothing else; the list buttons off until a
// search, which turns them on even when it finds nothing.
TEST_F(Propostas, AberturaELimpar) {
    auto w = abrir();
    EXPECT_EQ(frm_Cad_Proposta_2::chamada(w->filtros(), globals::gsUsuario),
              "SP_CNC_RECEBIVEIS_PROPOSTA_CON Null, '30/06/2024', '30/06/2024', Null, Null, Null, 'Admin'");
    auto* status = control<QComboBox>(*w, "CBStatus");
    EXPECT_EQ(status->count(), 7);
    EXPECT_EQ(status->itemText(6), "Estornada SAP");
    EXPECT_EQ(status->currentIndex(), -1);
    const char* const lista[] = {"cmdExportar", "cmdExportarParaBanco", "cmdLimpar", "cmdSelecionar"};
    for (const char* b : lista) EXPECT_FALSE(control<QPushButton>(*w, b)->isEnabled()) << b;
    QTest::keyClicks(control<QLineEdit>(*w, "txtNsu_Proposta"), "99 x8");
    EXPECT_EQ(control<QLineEdit>(*w, "txtNsu_Proposta")->text(), "998");   // digits only
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList({"Consulta Não Trouxe Registros."}));
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(grade(*w)->model()->rowCount(), 0);
    for (const char* b : lista) EXPECT_TRUE(control<QPushButton>(*w, b)->isEnabled()) << b;
    click(*w, "cmdLimpar");
    for (const char* b : lista) EXPECT_FALSE(control<QPushButton>(*w, b)->isEnabled()) << b;
    EXPECT_EQ(control<QLineEdit>(*w, "txtNsu_Proposta")->text(), "");
    EXPECT_TRUE(control<QCheckBox>(*w, "chkPeriodo")->isChecked());
}

// Each filter restricts the rows as the base holds them; the state goes as its text and the
// letter is kept for the bank export and the report.
TEST_F(Propostas, FiltrosRestringem) {
    auto w = abrir();
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), nsus("true"));
    auto* status = control<QComboBox>(*w, "CBStatus");
    status->setCurrentIndex(4);
    emit status->activated(4);
    EXPECT_EQ(w->sSt_Proposta(), "S");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), nsus("status_proposta = 'S'"));
    EXPECT_EQ(coluna(*w, 0).size(), 3);
    status->setCurrentIndex(6);
    emit status->activated(6);
    EXPECT_EQ(w->sSt_Proposta(), "X");
    EXPECT_EQ(frm_Cad_Proposta_2::chamada(w->filtros(), "Admin"),
              "SP_CNC_RECEBIVEIS_PROPOSTA_CON Null, Null, Null, 'Estornada SAP', Null, Null, 'Admin'");
    click(*w, "cmdLimpar");
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    escolher(control<QComboBox>(*w, "dcLoja"), "200");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), nsus("loj_numero_loja = 200"));
    escolher(control<QComboBox>(*w, "dcAdmin"), "01");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), nsus("loj_numero_loja = 200 AND adm_cod_admin = '01'"));
    click(*w, "cmdLimpar");
    control<QDateEdit>(*w, "dtpInicio")->setDate(QDate(2024, 6, 20));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 6, 26));
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), nsus("data_proposta::date BETWEEN '2024-06-20' AND '2024-06-26'"));
    click(*w, "cmdLimpar");
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    type(*w, "txtNsu_Proposta", "9930001");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), QStringList({"9930001"}));
    // A typed administrator outside the list is refused before any search.
    s->clear();
    control<QComboBox>(*w, "dcAdmin")->setEditText("NINGUEM");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList({"Informe uma administradora contida na lista!"}));
    EXPECT_EQ(coluna(*w, 0), QStringList({"9930001"}));
}

// An ordinary user is offered only the top stores he may see and lists only their proposals of
// his administrators.
TEST_F(Propostas, VisibilidadeDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    auto w = abrir();
    auto* lojas = control<QComboBox>(*w, "dcLoja");
    QStringList nomes;
    for (int i = 0; i < lojas->count(); ++i) nomes << lojas->itemText(i);
    EXPECT_EQ(nomes, QStringList({"MATRIZ SUL"}));
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    click(*w, "cmdLocalizar");
    EXPECT_EQ(coluna(*w, 0), nsus("loj_numero_loja = 100 AND adm_cod_admin IN ('01', '02')"));
    EXPECT_FALSE(coluna(*w, 0).contains("2"));
}

// Selecionar opens the row's detail and then reads the list again by the search that made it; a
// double-click opens it and then reads the list again with the filters as they stand: either way a
// state changed meanwhile shows. A double-click without rows gives the error box and searches again.
TEST_F(Propostas, SelecionarEDuploClique) {
    auto w = abrir();
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    type(*w, "txtNsu_Proposta", "3");
    click(*w, "cmdLocalizar");
    QString aberta;
    s->onModal([&](QWidget& d) {
        aberta = control<QLineEdit>(d, "txtNSU_Proposta")->text();
        db->exec("UPDATE cnc_recebiveis_proposta SET Status_Proposta = 'D' WHERE nsu_proposta = 3");
    });
    click(*w, "cmdSelecionar");
    EXPECT_EQ(aberta, "3");
    EXPECT_EQ(coluna(*w, 8), QStringList({"D"}));
    db->exec("UPDATE cnc_recebiveis_proposta SET Status_Proposta = 'P' WHERE nsu_proposta = 3");
    s->onModal([&](QWidget& d) {
        aberta = d.objectName();
        db->exec("UPDATE cnc_recebiveis_proposta SET Status_Proposta = 'D' WHERE nsu_proposta = 3");
    });
    duploClique(grade(*w), 0);
    EXPECT_EQ(aberta, "frm_Cad_Proposta_1");
    EXPECT_EQ(coluna(*w, 8), QStringList({"D"}));
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();

    type(*w, "txtNsu_Proposta", "99");
    click(*w, "cmdLocalizar");
    s->clear();
    duploClique(grade(*w), -1);
    ASSERT_EQ(s->texts().size(), 2);
    EXPECT_TRUE(s->texts()[0].startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_EQ(s->texts()[1], "Consulta Não Trouxe Registros.");
    EXPECT_TRUE(s->modals().isEmpty());
}

// The list file: eleven names, then the rows untrimmed with raw values (no trailing zeros,
// dates in the short form, with the time when there is one), an institution left empty; the
// list back on its first row; no activity-log row. A target that cannot be written keeps the
// earlier file.
TEST_F(Propostas, ExportacaoDaLista) {
    db->exec("UPDATE cnc_loja SET Loj_Nome_Loja = 'MATRIZ NORTE  ' WHERE Loj_Numero_Loja = 200;"
             "INSERT INTO cnc_recebiveis_proposta (NSU_Proposta, Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Taxa_Mensal,"
             " Taxa_CDI, Valor_Bruto, Custo_Total, Prazo_Medio_Dias, Taxa_Media, Status_Proposta, IF_Codigo) "
             "OVERRIDING SYSTEM VALUE VALUES "
             "(9940001, '2024-01-15 00:00', 100, '01', 1.5000, 105.0000, 1234.50, 10.00, 30.00, 1.5000, 'P', 341),"
             "(9940002, '2024-01-15 14:30', 200, '02', 2.2500, 100.0000, 800.00, 0.75, 12.50, 2.2550, 'A', NULL)");
    auto w = abrir();
    control<QDateEdit>(*w, "dtpInicio")->setDate(QDate(2024, 1, 15));
    control<QDateEdit>(*w, "dtpFinal")->setDate(QDate(2024, 1, 15));
    click(*w, "cmdLocalizar");
    // The grid shows one form down each column (the file keeps the raw values below).
    const QStringList esperado[] = {
        {"15/01/2024 00:00:00", "15/01/2024 14:30:00"}, {"1,5000", "2,2500"}, {"105,0000", "100,0000"},
        {"1234,50", "800,00"}, {"10,00", "0,75"}, {"30,00", "12,50"}, {"1,5000", "2,2550"},
    };
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(coluna(*w, c), esperado[c - 1]) << c;
    grade(*w)->setCurrentIndex(grade(*w)->model()->index(1, 0));
    const QString caminho = pasta.filePath("propostas.txt");
    s->onModal([&](QWidget& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Exportação - Propostas");
        type(dlg, "txtPathSaida", caminho);
        click(dlg, "cmdExecutar");
    });
    click(*w, "cmdExportar");
    EXPECT_EQ(s->texts(), QStringList({"Exportação concluída!"}));
    EXPECT_EQ(ler(caminho),
              QByteArray("\"NSU_Proposta\";\"Data_Proposta\";\"Taxa_Mensal\";\"Taxa_CDI\";\"Valor_Bruto\";\"Custo_Total\";"
                         "\"Prazo_Medio_Dias\";\"Taxa_Media\";\"Nome_Admin\";\"Nome_Loja\";\"Banco\"\r\n"
                         "\"9940001\";\"15/01/2024\";\"1,5\";\"105\";\"1234,5\";\"10\";\"30\";\"1,5\";\"ALFA CARD\";"
                         "\"MATRIZ SUL\";\"341\"\r\n"
                         "\"9940002\";\"15/01/2024 14:30:00\";\"2,25\";\"100\";\"800\";\"0,75\";\"12,5\";\"2,255\";"
                         "\"BETA CARD\";\"MATRIZ NORTE  \";\"\"\r\n"));
    EXPECT_EQ(grade(*w)->currentIndex().row(), 0);
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE WHERE Auditoria_Ativ LIKE '%propostas.txt%'"), "0");

    s->clear();
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", pasta.filePath("nao/existe.txt"));
        click(dlg, "cmdExecutar");
    });
    click(*w, "cmdExportar");
    EXPECT_EQ(s->texts(), QStringList({"Diretório\\arquivo não disponível.\r\rArquivo não foi gerado!"}));
    // Without a current row there is nothing to export.
    click(*w, "cmdLimpar");
    s->clear();
    w->findChild<QPushButton*>("cmdExportar")->setEnabled(true);
    type(*w, "txtNsu_Proposta", "99");
    click(*w, "cmdLocalizar");
    s->clear();
    click(*w, "cmdExportar");
    EXPECT_EQ(s->texts(), QStringList({"Não há nenhum registro selecionado!"}));
}

// The detail of an exported proposal within its reversal window, of the paid one, and what the
// institution gives the three boxes; its due dates with their whole year, as the other tabs.
TEST_F(Propostas, CargaDoDetalhe) {
    detalhe(9930001, [&](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Detalhes - Proposta");
        EXPECT_EQ(control<QLineEdit>(d, "txtStatus")->text(), "SAP/Exportado");
        EXPECT_EQ(control<QLineEdit>(d, "txtValor_Bruto")->text(), "1234,5");
        EXPECT_EQ(control<QLineEdit>(d, "txtUsuario_Aprovacao")->text(), "SUPERVISOR");
        EXPECT_FALSE(control<QPushButton>(d, "cmdAltStatus(0)")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(d, "cmdAltStatus(1)")->isEnabled());
        EXPECT_EQ(control<QPushButton>(d, "cmdAltStatus(1)")->text(), "Estornar");
        EXPECT_EQ(control<QComboBox>(d, "dcBanco")->currentText(), "BANCO UNIAO");
        EXPECT_EQ(control<QLineEdit>(d, "txt_agencia")->text(), "3410");
        EXPECT_EQ(coluna(d, 0, "dgConsVenc"), QStringList({"15/07/2024", "05/08/2024"}));
        EXPECT_EQ(coluna(d, 3, "dgConsVenc"), QStringList({"734,50", "500,00"}));
        // Choosing another institution refreshes its boxes.
        auto* banco = control<QComboBox>(d, "dcBanco");
        banco->setCurrentIndex(banco->findData("237"));
        emit banco->activated(banco->currentIndex());
        EXPECT_EQ(control<QLineEdit>(d, "txt_agencia")->text(), "2370");
    });
    detalhe(1, [&](QWidget& d) {
        EXPECT_EQ(control<QLineEdit>(d, "txtStatus")->text(), "SAP/Exportado/Pago");
        EXPECT_FALSE(control<QPushButton>(d, "cmdAltStatus(1)")->isEnabled());
        EXPECT_EQ(control<QPushButton>(d, "cmdAltStatus(1)")->text(), "-");
    });
    // A pending proposal without an approval user or institution.
    detalhe(3, [&](QWidget& d) {
        EXPECT_EQ(control<QLineEdit>(d, "txtUsuario_Aprovacao")->text(), "");
        EXPECT_EQ(control<QComboBox>(d, "dcBanco")->currentIndex(), -1);
        EXPECT_EQ(control<QLineEdit>(d, "txt_agencia")->text(), "");
        EXPECT_TRUE(control<QPushButton>(d, "cmdAltStatus(0)")->isEnabled());
        EXPECT_EQ(control<QPushButton>(d, "cmdAltStatus(1)")->text(), "Desfazer");
    });
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();
}

// The items file of one proposal: 18 names, one line per due date with raw values, the activity
// row written before the file is opened (also for a target that cannot be written, whose earlier
// file stays as it was), the due dates back on their first row.
TEST_F(Propostas, ExportacaoDosItens) {
    globals::gbLogAtivo = true;
    const QString caminho = pasta.filePath("itens.txt");
    const QString bloqueado = pasta.filePath("nao/existe.txt");
    QString linhaAtual;
    detalhe(9930001, [&](QWidget& d) {
        grade(d, "dgConsVenc")->setCurrentIndex(grade(d, "dgConsVenc")->model()->index(1, 0));
        s->onModal([&](QWidget& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "Exportação - Simulação de Proposta de Cessão");
            type(dlg, "txtPathSaida", caminho);
            click(dlg, "cmdExecutar");
        });
        click(d, "cmdExportar");
        linhaAtual = QString::number(grade(d, "dgConsVenc")->currentIndex().row());
        s->onModal([&](QWidget& dlg) {
            type(dlg, "txtPathSaida", bloqueado);
            click(dlg, "cmdExecutar");
        });
        click(d, "cmdExportar");
    });
    EXPECT_EQ(linhaAtual, "0");
    EXPECT_EQ(ler(caminho),
              QByteArray("\"NUM_PROPOSTA\";\"NOME_LOJA\";\"NOME_ADMIN\";\"DATA_REFERENCIA\";\"TAXA_MENSAL\";\"VALOR_BRUTO\";"
                         "\"DATA_VENC\";\"CUSTO_ANT\";\"VALOR_LIQUIDO\";\"DC\";\"DU\";\"CDI_OVER\";\"TAXA_EFETIVA\";"
                         "\"VALOR_PRESENTE\";\"DESCONTO\";\"TAXA_DESC_P\";\"TAXA_DESC_M\";\"CUSTO\"\r\n"
                         "\"9930001\";\"MATRIZ SUL\";\"ALFA CARD\";\"26/06/2024 09:30:00\";\"1,79\";\"734,5\";\"15/07/2024\";"
                         "\"10,8\";\"723,7\";\"19\";\"13\";\"0,04\";\"1,79\";\"723,7\";\"10,8\";\"1,79\";\"1,79\";\"10,8\"\r\n"
                         "\"9930001\";\"MATRIZ SUL\";\"ALFA CARD\";\"26/06/2024 09:30:00\";\"1,79\";\"500\";\"05/08/2024\";"
                         "\"20,4\";\"479,6\";\"40\";\"27\";\"0,04\";\"1,79\";\"479,6\";\"20,4\";\"1,79\";\"1,79\";\"20,4\"\r\n"));
    EXPECT_EQ(s->texts(), QStringList({"Exportação concluída!", "Diretório\\arquivo não disponível.\r\rArquivo não foi gerado!"}));
    EXPECT_EQ(logTextos(601025), QStringList({"Exportação de Proposta de Cessão p/ " + caminho,
                                              "Exportação de Proposta de Cessão p/ " + bloqueado}));
}

// The detail's statements as the connection object runs them (the detail keeps the option code
// its caller left, so the command log holds them): the proposal, the paid check of an exported
// one, the institutions, the due dates; its lists on request; its change of state.
TEST_F(Propostas, ChamadasDoDetalhe) {
    globals::gbLogAtivo = true;
    globals::glOpcaoMenuAtual = 4902;
    s->answer(ui::vbYes);
    detalhe(9930001, [&](QWidget& d) {
        click(d, "cmdConsParc");
        click(d, "cmdConsTrs");
        click(d, "cmdAltStatus(1)");
    });
    EXPECT_EQ(logTextos(4902),
              QStringList({"SP_CNC_RECEBIVEIS_PROPOSTA_CON 9930001, NULL, NULL, NULL, NULL, NULL, 'Admin'",
                           "CNC_PROPOSTA_DET_PAGO 9930001", "SP_CNC_AUX_INST_FINANCEIRA_CON NULL",
                           "CNC_CONS_PROP_VENC 9930001", "CNC_CONS_REC_PROP_PARC 9930001", "CNC_CONS_REC_PROP_TRS 9930001",
                           "SP_CNC_RECEBIVEIS_PROPOSTA_ALT_STATUS 9930001, 'E', 'Admin', '27/06/2024 08:00:00', 341"}));
}

// The five-day window with the clock pinned: the fifth day after the proposal still reverses,
// the sixth does not.
TEST_F(Propostas, JanelaDeEstorno) {
    for (const auto& [dia, legenda] : {std::pair{1, "Estornar"}, std::pair{2, "-"}}) {
        Clock::pin(QDateTime(QDate(2024, 7, dia), QTime(10, 0)));
        detalhe(9930001, [&, legenda = legenda](QWidget& d) {
            EXPECT_EQ(control<QPushButton>(d, "cmdAltStatus(1)")->text(), legenda);
        });
    }
}

// An institution missing from the list: the combo without a choice, the due dates shown. A
// proposal gone since the search: the two-line message, then the window with empty boxes, the
// state buttons off and a Sair that closes it.
TEST_F(Propostas, InstituicaoForaDaListaEPropostaApagada) {
    db->exec("ALTER TABLE cnc_recebiveis_proposta DROP CONSTRAINT cnc_recebiveis_proposta_if_codigo_fkey;"
             "UPDATE cnc_recebiveis_proposta SET IF_Codigo = 999 WHERE nsu_proposta = 6");
    detalhe(6, [&](QWidget& d) {
        EXPECT_EQ(control<QComboBox>(d, "dcBanco")->currentIndex(), -1);
        EXPECT_EQ(control<QLineEdit>(d, "txt_agencia")->text(), "");
        EXPECT_EQ(grade(d, "dgConsVenc")->model()->rowCount(), 5);
    });
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();
    db->exec("DELETE FROM cnc_recebiveis_proposta WHERE nsu_proposta = 9930002");
    s->clear();
    bool mostrou = false, fechou = false;
    detalhe(9930002, [&](QWidget& d) {
        mostrou = true;
        EXPECT_EQ(s->texts().size(), 1);   // the message came first
        for (const char* caixa : {"txtStatus", "txt_agencia"}) EXPECT_EQ(control<QLineEdit>(d, caixa)->text(), "") << caixa;
        EXPECT_EQ(control<QComboBox>(d, "dcBanco")->currentIndex(), -1);
        EXPECT_EQ(grade(d, "dgConsVenc")->model()->rowCount(), 0);
        EXPECT_FALSE(control<QPushButton>(d, "cmdAltStatus(0)")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(d, "cmdAltStatus(1)")->isEnabled());
        click(d, "cmdSair");
        fechou = !d.isVisible();
    });
    EXPECT_EQ(s->texts(), QStringList({"Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                                       "registro pode ter sido excluido"}));
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(fechou);
}

// "Consultar" on the transactions and instalments, their messages when there are none, and
// the transaction detail a double-click opens with its key.
TEST_F(Propostas, TransacoesEParcelas) {
    detalhe(9930001, [&](QWidget& d) {
        duploClique(grade(d, "dgConsParc"), -1);
        EXPECT_EQ(s->texts(), QStringList({"Não há nenhum registro selecionado!"}));
        click(d, "cmdConsParc");
        ASSERT_EQ(grade(d, "dgConsParc")->model()->rowCount(), 3);
        conciliacao::ChaveTransacao chave;
        s->onModal([&](QWidget& t) { chave = static_cast<frmConcil_Det&>(t).chave(); });
        duploClique(grade(d, "dgConsParc"), 2);
        EXPECT_EQ(chave.nsu, "110624");
        EXPECT_EQ(chave.codAdmin, "01");
        EXPECT_EQ(chave.data, QDateTime(QDate(2024, 6, 30), QTime(20, 13, 51)));
        EXPECT_EQ(chave.numParcelas, "4");
        click(d, "cmdConsTrs");
        EXPECT_EQ(grade(d, "dgConsTrs")->model()->rowCount(), 2);
    });
    s->clear();
    detalhe(4, [&](QWidget& d) {
        click(d, "cmdConsParc");
        click(d, "cmdConsTrs");
    });
    EXPECT_EQ(s->texts(), QStringList({"Não existem parcelas para a proposta selcionada!",
                                       "Não existem transações para a proposta selcionada!"}));
    EXPECT_EQ(s->last().title, "Aviso");
}

// The changes of state: approving asks for a bank first; each change is stored with the user,
// told and closes the detail; No sends nothing; a stamp changed since the load is refused with
// the procedure's message and the detail stays.
TEST_F(Propostas, AlteracoesDeEstado) {
    const auto estado = [this](int nsu) {
        return valor(QString("SELECT Status_Proposta || '/' || coalesce(IF_Codigo::text, '-') || '/' || Usuario_Status || "
                             "'/' || coalesce(Usuario_Aprovacao, '-') FROM cnc_recebiveis_proposta WHERE nsu_proposta = %1")
                         .arg(nsu));
    };
    bool aberta = false;
    detalhe(3, [&](QWidget& d) {
        click(d, "cmdAltStatus(0)");
        EXPECT_EQ(s->texts(), QStringList({"Erro: Falta Preencher o Banco!"}));
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        auto* banco = control<QComboBox>(d, "dcBanco");
        banco->setCurrentIndex(banco->findData("237"));
        s->answer(ui::vbNo);
        click(d, "cmdAltStatus(0)");
        EXPECT_EQ(s->last().text, "Deseja Aprovar a Proposta?");
        EXPECT_TRUE(d.isVisible());
        s->answer(ui::vbYes);
        click(d, "cmdAltStatus(0)");
        aberta = d.isVisible();
    });
    EXPECT_FALSE(aberta);
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(estado(3), "A/237/Admin/Admin");
    const struct {
        int nsu;
        const char* pergunta;
        const char* depois;
    } casos[] = {
        {9900001, "Deseja Cancelar a Proposta?", "C/-/Admin/ADMIN"},
        {9930001, "Deseja Estornar a Proposta?", "E/341/Admin/SUPERVISOR"},
    };
    for (const auto& c : casos) {
        s->clear();
        s->answer(ui::vbYes);
        detalhe(c.nsu, [&](QWidget& d) { click(d, "cmdAltStatus(1)"); });
        EXPECT_EQ(s->texts(), QStringList({c.pergunta, "O Registro foi alterado com sucesso!"}));
        EXPECT_EQ(estado(c.nsu), c.depois);
    }
    // The provisions of a reversed proposal are free again.
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_provisao_recebimento WHERE Nsu_Proposta = 9930001"), "0");
    // Undoing a pending one sends no bank; reopened, the proposal shows its new state.
    s->clear();
    s->answer(ui::vbYes);
    db->exec("UPDATE cnc_recebiveis_proposta SET Status_Proposta = 'P' WHERE nsu_proposta = 5");
    detalhe(5, [&](QWidget& d) { click(d, "cmdAltStatus(1)"); });
    EXPECT_EQ(estado(5), "D/-/Admin/-");
    detalhe(5, [&](QWidget& d) { EXPECT_EQ(control<QLineEdit>(d, "txtStatus")->text(), "Desfeita"); });

    s->clear();
    detalhe(2, [&](QWidget& d) {
        db->exec("UPDATE cnc_recebiveis_proposta SET Data_Hora_Altr = Data_Hora_Altr + interval '1 minute' "
                 "WHERE nsu_proposta = 2");
        s->answer(ui::vbYes);
        click(d, "cmdAltStatus(1)");
        aberta = d.isVisible();
    });
    EXPECT_TRUE(aberta);
    ASSERT_EQ(s->texts().size(), 2);
    EXPECT_TRUE(s->texts()[1].contains("A Proposta foi alterada por outro usuário desde a consulta.")) << s->texts()[1].toStdString();
    EXPECT_EQ(estado(2).left(1), "A");
}

}  // namespace

// A change of state is held against the user's rule as the base holds the proposal when it is
// written: his own proposal changes; one moved meanwhile to a store not his is refused, named,
// and left as it was.
TEST_F(Propostas, EstadoSoNaLojaDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    const QString mover = "UPDATE cnc_recebiveis_proposta SET Loj_Numero_Loja = %1 WHERE nsu_proposta = 9930001";
    struct Caso { int lojaAoGravar; const char* estado; const char* frase; } casos[] = {
        {200, "S", "Nada foi alterado."},
        {100, "E", nullptr},
    };
    for (const Caso& c : casos) {
        s->clear();
        s->answer(ui::vbYes);
        detalhe(9930001, [&](QWidget& d) {
            db->exec(mover.arg(c.lojaAoGravar));
            click(d, "cmdAltStatus(1)");
        });
        EXPECT_EQ(valor("SELECT Status_Proposta FROM cnc_recebiveis_proposta WHERE nsu_proposta = 9930001"), c.estado);
        if (c.frase) {
            EXPECT_TRUE(s->last().text.startsWith("Esta operação alcança dados de uma Loja que não é sua.") && s->last().text.endsWith(c.frase)) << s->last().text.toStdString();
            db->exec(mover.arg(100));
        } else {
            EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
        }
    }
}

// After Aprovar in the detail, the list shows the proposal with the status the base holds now,
// not the one it read before.
TEST_F(Propostas, ListaMostraOEstadoDepoisDeAprovar) {
    auto w = abrir();
    type(*w, "txtNsu_Proposta", "3");
    control<QCheckBox>(*w, "chkPeriodo")->setChecked(false);
    click(*w, "cmdLocalizar");
    ASSERT_EQ(grade(*w)->model()->rowCount(), 1);
    int colunaStatus = -1;
    for (int c = 0; c < grade(*w)->model()->columnCount(); ++c)
        if (grade(*w)->model()->headerData(c, Qt::Horizontal).toString() == "Status") colunaStatus = c;
    ASSERT_GE(colunaStatus, 0);
    EXPECT_EQ(coluna(*w, colunaStatus), QStringList{"P"});
    s->onModal([&](QWidget& d) {
        escolher(control<QComboBox>(d, "dcBanco"), "237");
        s->answer(ui::vbYes);
        click(d, "cmdAltStatus(0)");
    });
    click(*w, "cmdSelecionar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor("SELECT Status_Proposta FROM cnc_recebiveis_proposta WHERE nsu_proposta = 3"), "A");
    EXPECT_EQ(coluna(*w, colunaStatus), QStringList{"A"});
}
