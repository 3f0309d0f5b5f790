// The store view of the forecast against the stand-in: the lines found with their computed
// columns and five totals in the list's six panels, the filters' rows, the difference box's
// key rules, Limpar; the list's Selecionar into the forecast detail or the line's
// transactions (the question when the detail cannot show its RV), and its export; and the
// forecast inquiry's export with and without the simulation and PBM columns.
#include "receivables/Janelas.h"
#include "support/Ligacoes.h"
#include "receivables/frmPrecLojaConsGrid.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmPrevRecLoja.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QApplication>
#include <QTest>

namespace {

const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);

class PrevRecLoja : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        listas_ = receivables::janelas();
        // The shared list as the plug-in opens it: what it was given.
        trocarLigacao(&receivables::Janelas::transacoes, [this](const odbc::Recordset& rs, const Amount& total,
                                                                 const QString& legenda,
                                                                 const receivables::VisaoTransacoes& visao, QWidget*) {
            transacoes = rs.recordCount();
            totalTransacoes = total;
            legendaTransacoes = legenda;
            visaoPadrao = !visao.transacoesPBM && !visao.buscaParcelas && !visao.cancelamentos && !visao.correspondencias;
            temNsuAlt = rs.hasField("conc_nsu_admin_alt");
        });
    }
    void TearDown() override {
        Ligacao<receivables::Janelas>::ligar(listas_);
        SessaoShell::TearDown();
    }
    // The window loaded and shown, its three periods as asked.
    std::unique_ptr<frmPrevRecLoja> abrir(bool periodos = false) {
        auto w = std::make_unique<frmPrevRecLoja>();
        w->show();
        for (const char* n : {"chkIntervaloMovto", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
            control<QCheckBox>(*w, n)->setChecked(periodos);
        return w;
    }
    void escolher(QWidget& w, const char* combo, const QVariant& codigo) {
        auto* c = control<QComboBox>(w, combo);
        c->setCurrentIndex(c->findData(codigo));
        ASSERT_GE(c->currentIndex(), 0) << combo << " " << codigo.toString().toStdString();
    }
    QString painel(QWidget& w, int n) {
        return control<QStatusBar>(w, "stBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
    // Searches the window and runs 'naLista' on the list it shows.
    void buscar(frmPrevRecLoja& w, const std::function<void(frmPrecLojaConsGrid&)>& naLista) {
        s->onModal([&](QWidget& l) {
            ASSERT_EQ(l.objectName(), "frmPrecLojaConsGrid");
            naLista(static_cast<frmPrecLojaConsGrid&>(l));
        });
        click(w, "cmdLocalizar");
    }
    // The list of a search by RO number, with 'naLista' run on it.
    void listaDoRO(const QString& ro, const std::function<void(frmPrecLojaConsGrid&)>& naLista) {
        auto w = abrir();
        type(*w, "txtRO", ro);
        buscar(*w, naLista);
    }
    QString moeda(const QString& sql) { return kBr.toString(valor(sql).toDouble(), 'f', 2); }
    int contar(const QString& sql) { return valor(sql).toInt(); }

    receivables::Janelas listas_;
    int transacoes = -1;
    Amount totalTransacoes;
    QString legendaTransacoes;
    bool visaoPadrao = false, temNsuAlt = false;
};

const QString kPergunta = "Não possivel exibir as informações do RV. Deseja visualizar as transações?";

QList<QByteArray> linhasDe(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> r = f.readAll().split('\n');
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}
// The values of a line as written: between the first and the last quote, split at '";"'.
QStringList valores(const QByteArray& linha) {
    EXPECT_TRUE(linha.startsWith('"') && linha.endsWith("\"\r")) << linha.toStdString();
    return QString::fromLatin1(linha.mid(1, linha.size() - 3)).split("\";\"");
}

}  // namespace

// One administrator's lines of ten days: the list's caption, its sixteen columns, the count
// and the five totals of the rows in its panels, and the computed columns row by row (the
// "n/N" text only for instalments, MV 'C' or blank, the difference of the two net values).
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

TEST_F(PrevRecLoja, LinhasColunasETotais) {
    const QString base = "FROM VW_LJ_PREVISAO_RECEBTO_GRID g WHERE g.Adm_Codigo_Admin = '01' AND g.data_transacao "
                         "BETWEEN '2024-03-01' AND '2024-03-10'";
    const int n = contar("SELECT count(*) " + base);
    ASSERT_GT(n, 20);
    auto w = abrir();
    escolher(*w, "dcAdmin", "01");
    control<QCheckBox>(*w, "chkIntervaloMovto")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicialMovto")->setDate(QDate(2024, 3, 1));
    control<QDateEdit>(*w, "dtpFinalMovto")->setDate(QDate(2024, 3, 10));
    QString legenda;
    QStringList paineis, cabecalhos;
    odbc::Recordset rs;
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        legenda = l.windowTitle();
        for (int i = 1; i <= 6; ++i) paineis << painel(l, i);
        auto* m = control<QTableView>(l, "dgCons")->model();
        for (int i = 0; i < m->columnCount(); ++i) cabecalhos << m->headerData(i, Qt::Horizontal).toString();
        rs = l.resultado();
    });
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(legenda, "Listagem - Previsão de Recebimentos - Visão Loja");
    EXPECT_EQ(cabecalhos, QStringList({"Administradora", "Loja", "Mvto.", "Venc.(Lj)", "#P", "Venc.(Adm)", "No. RO",
                                       "Bruto Loja", "Bruto ADM", "Líq.Loja", "Líq.ADM", "Dif.LJXADM", "Crédito", "MV",
                                       "MF", "MB"}));
    const QString adm = "CASE WHEN g.PRec_Data_RO IS NULL THEN g.valor_%1_adm ELSE g.valor_%1_rv END";
    EXPECT_EQ(paineis, QStringList({"Tot de resumos: " + kBr.toString(n),
                                    "Vlr Bruto Loja: " + moeda("SELECT sum(g.valor_bruto_loja) " + base),
                                    "Vlr Líq. Loja: " + moeda("SELECT sum(g.valor_liquido_loja) " + base),
                                    "Vlr Bruto Adm.: " + moeda("SELECT sum(" + adm.arg("bruto") + ") " + base),
                                    "Vlr Líq. Adm.: " + moeda("SELECT sum(" + adm.arg("liquido") + ") " + base),
                                    "Vlr Crédito: " + moeda("SELECT coalesce(sum(g.valor_credito), 0) " + base)}));
    ASSERT_EQ(rs.recordCount(), n);
    const QRegularExpression nN("^[1-9][0-9]*/[1-9][0-9]*$");
    bool parcelado = false, aVista = false, conciliado = false, pendente = false, semRO = false;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString p = rs.text("Numero_Parcela");
        if (p.isEmpty()) aVista = true;
        else parcelado = true;
        EXPECT_TRUE(p.isEmpty() || nN.match(p).hasMatch()) << p.toStdString();
        const QString mv = rs.text("MV");
        EXPECT_TRUE(mv == "C" || mv == " ") << mv.toStdString();
        conciliado = conciliado || mv == "C";
        pendente = pendente || mv == " ";
        semRO = semRO || rs.isNull("PRec_Numero_RO");
        EXPECT_EQ(*Amount::fromVariant(rs.value("difLojaAdm")),
                  *Amount::fromVariant(rs.value("valor_liquido_loja")) - *Amount::fromVariant(rs.value("valor_liquido_adm")));
    }
    EXPECT_TRUE(parcelado && aVista && conciliado && pendente && semRO);
}

// The demo base holds every kind of line the window tells apart, and each filter finds on
// the server exactly the lines its rule names.
TEST_F(PrevRecLoja, FiltrosNoServidor) {
    const QString base = "SELECT count(*) FROM VW_LJ_PREVISAO_RECEBTO_GRID g WHERE g.Adm_Codigo_Admin = '02'";
    const QString dif = "abs(g.valor_liquido_loja - CASE WHEN g.PRec_Numero_RO IS NULL THEN g.valor_liquido_adm ELSE "
                        "g.valor_liquido_rv END)";
    for (const QString& kind : QStringList{" AND g.PRec_Numero_RO IS NULL", " AND g.PRec_Numero_RO IS NOT NULL AND " + dif + " = 0",
                               " AND " + dif + " > 0 AND " + dif + " < 1", " AND " + dif + " > 1"})
        EXPECT_GT(contar(base + kind), 0) << kind.toStdString();
    using receivables::FiltrosPrevRecLoja;
    const QString mv = "fn_StatusConciliacaoVendas(g.Adm_Codigo_Admin, g.data_transacao, g.Loj_Numero_Loja, g.PRec_Numero_RO)";
    const struct {
        const char* nome;
        std::function<void(FiltrosPrevRecLoja&)> escolha;
        QString sql;
    } casos[] = {
        {"MV conciliado", [](FiltrosPrevRecLoja& f) { f.mv = 1; }, " AND " + mv + " = 'C'"},
        {"MV pendente", [](FiltrosPrevRecLoja& f) { f.mv = 2; }, " AND " + mv + " = ' '"},
        {"no mínimo 0 é no mínimo 1", [](FiltrosPrevRecLoja& f) { f.divergencia = 1; f.diferenca = "0"; }, " AND " + dif + " >= 1"},
        {"no máximo 1", [](FiltrosPrevRecLoja& f) { f.divergencia = 2; f.diferenca = "1"; },
         " AND " + dif + " <= 1 AND " + dif + " <> 0"},
        {"MF pendente", [](FiltrosPrevRecLoja& f) { f.mf = "  "; }, " AND coalesce(g.PRec_Conc_Admin_Mov_Financ, '  ') = '  '"},
        {"MB pendente", [](FiltrosPrevRecLoja& f) { f.mb = "  "; }, " AND coalesce(g.PRec_Concil_Bancaria, '') = '  '"},
        {"loja, produto e pagamento da loja em abril",
         [](FiltrosPrevRecLoja& f) {
             f.loja = "101";
             f.produto = "CC";
             f.pagamento = {true, QDate(2024, 4, 1), QDate(2024, 4, 30)};
         },
         " AND g.Loj_Numero_Loja = 101 AND g.Prod_Codigo = 'CC' AND g.data_pagamento BETWEEN '2024-04-01' AND '2024-04-30'"},
        {"movimento em fevereiro e março, pagamento da administradora em março",
         [](FiltrosPrevRecLoja& f) {
             f.movimento = {true, QDate(2024, 2, 1), QDate(2024, 3, 31)};
             f.pagamentoAdm = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
         },
         " AND g.data_transacao BETWEEN '2024-02-01' AND '2024-03-31' AND g.PRec_Data_Pag_Real BETWEEN '2024-03-01' "
         "AND '2024-03-31'"},
    };
    const QString conn = inquiry::conexao();
    for (const auto& c : casos) {
        FiltrosPrevRecLoja f;
        f.admin = "02";
        c.escolha(f);
        const int esperado = contar(base + c.sql);
        EXPECT_GT(esperado, 0) << c.nome;
        EXPECT_EQ(receivables::consultaPrevRecLoja(f, visibilidade::Regra::atual(), conn).executar(conn).recordCount(),
                  esperado)
            << c.nome;
    }
}

// The window's first state, the difference box's key rules (typed and pasted), Limpar, and
// "No Máximo" with the box Limpar leaves empty: nothing is found, and no statement fails.
TEST_F(PrevRecLoja, CargaCaixaDaDiferencaELimpar) {
    auto w = std::make_unique<frmPrevRecLoja>();
    w->show();
    for (const char* n : {"chkIntervaloMovto", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        EXPECT_TRUE(control<QCheckBox>(*w, n)->isChecked()) << n;
    for (const char* n : {"dtpInicialMovto", "dtpFinalMovto", "dtpInicialPagto", "dtpFinalPagto", "dtpInicialPagtoAdm",
                          "dtpFinalPagtoAdm"})
        EXPECT_EQ(control<QDateEdit>(*w, n)->date(), Clock::today()) << n;
    EXPECT_EQ(control<QComboBox>(*w, "dcConcMF")->count(), 4);
    EXPECT_EQ(control<QComboBox>(*w, "dcConcMB")->count(), 3);
    auto* dif = control<QLineEdit>(*w, "txtDiferenca");
    EXPECT_EQ(dif->text(), "0");
    // The kit's money box: each form of an amount typed with real keys is that amount once the
    // box is left, never its digits run together; what is none is refused, the box as it was.
    for (const char* digitado : {"1.234,56", "1234,56", "1234.56"}) {
        digitarESair(dif, digitado);
        EXPECT_EQ(dif->text(), "1.234,56") << digitado;
    }
    s->clear();
    for (const char* recusado : {"1a,5-x2", "9 OR 1=1", "-15"}) {
        digitarESair(dif, recusado);
        EXPECT_EQ(dif->text(), "1.234,56") << recusado;
    }
    EXPECT_EQ(s->messages().size(), 3);
    digitarESair(dif, "15");
    EXPECT_EQ(dif->text(), "15,00");

    escolher(*w, "dcAdmin", "01");
    control<QComboBox>(*w, "cmbConcMV")->setCurrentIndex(0);
    control<QComboBox>(*w, "cmbValoresDivergentes")->setCurrentIndex(0);
    type(*w, "txtRO", "123");
    control<QCheckBox>(*w, "chkIntervaloPagto")->setChecked(false);
    control<QDateEdit>(*w, "dtpInicialMovto")->setDate(QDate(2024, 1, 2));
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QComboBox>(*w, "dcAdmin")->currentText(), "");
    EXPECT_EQ(control<QComboBox>(*w, "cmbConcMV")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(*w, "cmbValoresDivergentes")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>(*w, "txtRO")->text(), "");
    EXPECT_EQ(dif->text(), "");
    EXPECT_TRUE(control<QCheckBox>(*w, "chkIntervaloPagto")->isChecked());
    EXPECT_TRUE(control<QDateEdit>(*w, "dtpInicialPagto")->isEnabled());
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicialMovto")->date(), QDate(2024, 1, 2));

    for (const char* n : {"chkIntervaloMovto", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        control<QCheckBox>(*w, n)->setChecked(false);
    EXPECT_FALSE(control<QDateEdit>(*w, "dtpFinalPagtoAdm")->isEnabled());
    escolher(*w, "dcAdmin", "01");
    control<QComboBox>(*w, "cmbValoresDivergentes")->setCurrentIndex(1);
    s->clear();
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    EXPECT_TRUE(s->modals().isEmpty());
}

// A load that fails (the status lists cannot be read) shows the general operation sentence,
// not the load's own, and the window stays open with what it had filled.
TEST_F(PrevRecLoja, ErroNaCargaComAFraseDeOperacao) {
    db->exec("ALTER TABLE cnc_status_conciliacao RENAME TO cnc_status_conciliacao_fora");
    auto w = std::make_unique<frmPrevRecLoja>();
    w->show();
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join(" | ").toStdString();
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro ("))
        << s->last().text.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_TRUE(w->isVisible());
    EXPECT_GT(control<QComboBox>(*w, "dcAdmin")->count(), 0);
}

// Selecionar on a line with an RV opens its forecast detail with the line's key, trimmed;
// nothing else is asked.
TEST_F(PrevRecLoja, SelecionarAbreODetalhe) {
    const odbc::Recordset linha = consulta("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE Adm_Codigo_Admin = '03' AND "
                                           "PRec_Data_RO IS NOT NULL ORDER BY data_transacao LIMIT 1");
    ASSERT_EQ(linha.recordCount(), 1);
    QString mostrado;
    receivables::ChavePrevisao chave;
    auto w = abrir();
    escolher(*w, "dcAdmin", "03");
    type(*w, "txtRO", linha.text("PRec_Numero_RO"));
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        s->onModal([&](QWidget& d) {
            mostrado = d.objectName() + ":" + control<QLineEdit>(d, "txtNumeroRO")->text();
            if (auto* det = qobject_cast<frmPrevRec_Det*>(&d)) chave = det->chave();
        });
        click(l, "cmdSelecionar");
    });
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(mostrado, "frmPrevRec_Det:" + linha.text("PRec_Numero_RO").trimmed());
    EXPECT_EQ(chave.admin, "03");
    EXPECT_EQ(chave.numeroRO, linha.text("PRec_Numero_RO").trimmed());
    EXPECT_EQ(chave.dataRO, linha.value("PRec_Data_RO").toDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(chave.dataPag, linha.value("PRec_Data_Pag").toDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(chave.loja, linha.text("Loj_Numero_Loja"));
    EXPECT_EQ(transacoes, -1);
}

// A line whose RV the detail cannot find: the detail says so, then the question; No leaves
// the list as it was, Yes lists the line's transactions in the shared list with its caption,
// its view set whole, and the total of their valid values.
TEST_F(PrevRecLoja, RVQueODetalheNaoMostra) {
    const odbc::Recordset orfa = consulta("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE PRec_Numero_RO IS NOT NULL AND "
                                          "PRec_Data_RO IS NULL ORDER BY Adm_Codigo_Admin, PRec_Numero_RO LIMIT 1");
    ASSERT_EQ(orfa.recordCount(), 1);
    // What the procedure gives for the list's current line.
    QString chamada;
    const auto daLinha = [&](const odbc::Recordset& l) {
        chamada = QString("FROM CNC_CONS_PREC_LOJA('%1', '%2', %3, '%4', '%5')")
                      .arg(l.text("Prod_Codigo"), l.text("Adm_Codigo_Admin"), l.text("Loj_Numero_Loja"),
                           l.value("data_pagamento").toDate().toString(Qt::ISODate),
                           l.value("data_transacao").toDate().toString(Qt::ISODate));
    };
    auto w = abrir();
    escolher(*w, "dcAdmin", orfa.text("Adm_Codigo_Admin"));
    type(*w, "txtRO", orfa.text("PRec_Numero_RO"));
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        s->answer(ui::vbOK);
        s->answer(ui::vbNo);
        click(l, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList({"RV não encontrado!", kPergunta}));
        EXPECT_EQ(s->last().buttons, ui::vbYesNo);
        EXPECT_EQ(s->last().icon, ui::vbQuestion);
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_EQ(transacoes, -1);
        // The demo's instalment without a due date: the call finds no transaction.
        odbc::Recordset rs = l.resultado();
        for (rs.moveFirst(); !rs.isEOF() && !rs.isNull("data_pagamento"); rs.moveNext()) {
        }
        ASSERT_FALSE(rs.isEOF());
        s->clear();
        s->answer(ui::vbOK);
        s->answer(ui::vbYes);
        click(l, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList({"RV não encontrado!", kPergunta, "Não foram encontrados registros!"}));
        for (rs.moveFirst(); !rs.isEOF() && rs.isNull("data_pagamento"); rs.moveNext()) {
        }
        ASSERT_FALSE(rs.isEOF());
        daLinha(rs);
        s->clear();
        s->answer(ui::vbOK);
        s->answer(ui::vbYes);
        click(l, "cmdSelecionar");
    });
    EXPECT_EQ(s->texts(), QStringList({"RV não encontrado!", kPergunta}));
    const int esperadas = contar("SELECT count(*) " + chamada);
    ASSERT_GT(esperadas, 0);
    EXPECT_EQ(transacoes, esperadas);
    EXPECT_EQ(legendaTransacoes, "Listagem - Previsão de Recebimentos (Visão Loja)");
    EXPECT_EQ(totalTransacoes, *Amount::parseDecimal(valor("SELECT sum(Valor_Valido) " + chamada)));
    EXPECT_TRUE(visaoPadrao);
    EXPECT_TRUE(temNsuAlt);
}

// Another error while the detail shows: the question carries it after two carriage returns;
// Yes lists the transactions all the same.
TEST_F(PrevRecLoja, OutroErroNoDetalhe) {
    const odbc::Recordset linha = consulta("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE Adm_Codigo_Admin = '04' AND "
                                           "PRec_Data_RO IS NOT NULL ORDER BY data_transacao LIMIT 1");
    ASSERT_EQ(linha.recordCount(), 1);
    auto w = abrir();
    escolher(*w, "dcAdmin", "04");
    type(*w, "txtRO", linha.text("PRec_Numero_RO"));
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        s->onModal([](QWidget&) { throw AppError(91, "frmPrevRec_Det", "Object variable or With block variable not set"); });
        s->answer(ui::vbYes);
        click(l, "cmdSelecionar");
    });
    EXPECT_EQ(s->texts(), QStringList{kPergunta + "\r\rErro (91): Object variable or With block variable not set"});
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_GT(transacoes, 0);
}

// A line without an RV lists its transactions at once, without a question; once they are
// gone the list says "Não foram encontrados registros!" and stays open.
TEST_F(PrevRecLoja, LinhaSemRV) {
    const odbc::Recordset linha = consulta("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE PRec_Numero_RO IS NULL AND "
                                           "Adm_Codigo_Admin = '01' ORDER BY data_transacao, Loj_Numero_Loja LIMIT 1");
    ASSERT_EQ(linha.recordCount(), 1);
    const QDate dia = linha.value("data_transacao").toDate();
    const QString onde = QString("WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = %1 AND Conc_Data_Transacao::date = '%2' "
                                 "AND CDet_Numero_RV IS NULL AND Prod_Codigo = '%3'")
                             .arg(linha.text("Loj_Numero_Loja"), dia.toString(Qt::ISODate), linha.text("Prod_Codigo"));
    auto w = abrir();
    escolher(*w, "dcAdmin", "01");
    escolher(*w, "dcLoja", linha.value("Loj_Numero_Loja"));
    control<QCheckBox>(*w, "chkIntervaloMovto")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicialMovto")->setDate(dia);
    control<QDateEdit>(*w, "dtpFinalMovto")->setDate(dia);
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        odbc::Recordset rs = l.resultado();
        for (rs.moveFirst(); !rs.isEOF() && !rs.isNull("PRec_Numero_RO"); rs.moveNext()) {
        }
        ASSERT_FALSE(rs.isEOF());
        click(l, "cmdSelecionar");
        EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
        EXPECT_GT(transacoes, 0);
        EXPECT_GE(transacoes, contar("SELECT count(*) FROM cnc_concil_transacao " + onde));
        EXPECT_EQ(legendaTransacoes, "Listagem - Previsão de Recebimentos (Visão Loja)");
        db->exec("UPDATE cnc_concil_transacao SET Loj_Numero_Loja = (SELECT max(Loj_Numero_Loja) FROM cnc_loja WHERE "
                 "Loj_Numero_Loja <> " + linha.text("Loj_Numero_Loja") + ") WHERE Adm_Codigo_Admin = '01' AND "
                 "Loj_Numero_Loja = " + linha.text("Loj_Numero_Loja") + " AND Conc_Data_Transacao::date = '" +
                 dia.toString(Qt::ISODate) + "' AND Prod_Codigo = '" + linha.text("Prod_Codigo") + "'");
        transacoes = -1;
        click(l, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
        EXPECT_EQ(transacoes, -1);
        EXPECT_TRUE(l.isVisible());
        // A program that left the shared list out says so.
        trocarLigacao(&receivables::Janelas::transacoes, nullptr);
        s->clear();
        click(l, "cmdSelecionar");
        EXPECT_EQ(s->texts(), QStringList{"A listagem de transações não está disponível nesta versão."});
    });
}

// The list's export after a sort by "Mvto.": the 22 columns in the sorted order, values as the
// result holds them (a blank MV stays a blank, amounts "1234,5", days "dd/MM/yyyy"), the log
// row, and the list back on its first row, so that a second export works; without a current
// row it says so and asks for no file.
TEST_F(PrevRecLoja, ExportacaoDaLista) {
    globals::gbLogAtivo = true;
    const QString arquivo = pasta.filePath("loja.txt"), segundo = pasta.filePath("loja2.txt");
    const int n = contar("SELECT count(*) FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE Adm_Codigo_Admin = '01' AND "
                         "data_transacao BETWEEN '2024-03-01' AND '2024-03-03'");
    ASSERT_GT(n, 5);
    auto w = abrir();
    escolher(*w, "dcAdmin", "01");
    control<QCheckBox>(*w, "chkIntervaloMovto")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicialMovto")->setDate(QDate(2024, 3, 1));
    control<QDateEdit>(*w, "dtpFinalMovto")->setDate(QDate(2024, 3, 3));
    int posicao = 0;
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        control<QTableView>(l, "dgCons")->horizontalHeader()->sectionClicked(2);   // "Mvto."
        for (const QString& caminho : {arquivo, segundo}) {
            s->onModal([&](QWidget& dlg) {
                EXPECT_EQ(dlg.windowTitle(), "Exportação - Previsão de Recebimentos");
                type(dlg, "txtPathSaida", caminho);
                click(dlg, "cmdExecutar");
            });
            click(l, "cmdExportar");
            EXPECT_EQ(s->last().text, "Exportação concluída!");
        }
        posicao = l.resultado().absolutePosition();
        odbc::Recordset rs = l.resultado();
        rs.moveLast();
        rs.moveNext();
        s->clear();
        click(l, "cmdExportar");
        EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi selecionado!"});
        EXPECT_TRUE(s->modals().isEmpty());
    });
    EXPECT_EQ(posicao, 1);
    const QList<QByteArray> linhas = linhasDe(arquivo);
    ASSERT_EQ(linhas.size(), n + 1);
    EXPECT_EQ(linhas, linhasDe(segundo));
    EXPECT_EQ(valores(linhas[0]),
              QStringList({"COD_ADMIN", "NOME_ADMIN", "NUM_LOJA", "NOME_LOJA", "DATA_MOVIMENTO", "DATA_VENCIMENTO",
                           "DATA_VENCIMENTO_EFETIVO", "COD_PRODUTO", "NOME_PRODUTO", "NUMERO_RV", "MV", "MF", "MB",
                           "VALOR_BRUTO_LOJA", "VALOR_LIQUIDO_LOJA", "VALOR_BRUTO_ADM", "VALOR_LIQUIDO_ADM",
                           "VALOR_DIF_LOJA_ADM", "VALOR_CREDITO", "NUMERO_PARCELA", "DATA_RO", "DATA_VENCIMENTO_PREV"}));
    const QRegularExpression dia("^\\d\\d/\\d\\d/\\d{4}$"), valor("^-?\\d+(,\\d*[1-9])?$");
    QDate anterior;
    bool mvBranco = false;
    for (int i = 1; i <= n; ++i) {
        const QStringList v = valores(linhas[i]);
        ASSERT_EQ(v.size(), 22) << linhas[i].toStdString();
        EXPECT_EQ(v[0], "01");
        const QDate movimento = QDate::fromString(v[4], "dd/MM/yyyy");
        EXPECT_TRUE(dia.match(v[4]).hasMatch() && movimento.isValid()) << v[4].toStdString();
        EXPECT_TRUE(!anterior.isValid() || movimento >= anterior);
        anterior = movimento;
        for (int c : {13, 14, 15, 16, 17}) EXPECT_TRUE(valor.match(v[c]).hasMatch()) << v[c].toStdString();
        mvBranco = mvBranco || v[10] == " ";
    }
    EXPECT_TRUE(mvBranco);
    EXPECT_EQ(logTextos(601016), QStringList({"Exportação de Prev.Rec.Loja p/ " + arquivo, "Exportação de Prev.Rec.Loja p/ " + segundo}));
}

// The forecast inquiry's export: with both boxes the 23 columns, the simulation's 4 (the
// charge computed as the adjusted value less the anticipated one) and PBM's 2; without them
// 23, a pending MF as two blanks; and the box ticked after a search made without the
// simulation: the export's error box says the columns asked for are not in the result, and no
// file is written (nothing is left out silently).
TEST_F(PrevRecLoja, ExportacaoDaPrevisaoPorAdministradora) {
    globals::gbLogAtivo = true;
    const QString ant = valor("SELECT to_char(min(PRec_Data_RO) + 20, 'YYYY-MM-DD') FROM cnc_previsao_recebimento "
                              "WHERE Adm_Codigo_Admin = '06'");
    frmPrevRec w;
    w.show();
    for (const char* n : {"chkIntervaloMov", "chkIntervaloPag", "chkIntervaloPrev"}) control<QCheckBox>(w, n)->setChecked(false);
    escolher(w, "dcAdmin", "06");
    const auto exportar = [&](const QString& caminho) {
        s->onModal([&](QWidget& dlg) {
            type(dlg, "txtPathSaida", caminho);
            click(dlg, "cmdExecutar");
        });
        s->clear();
        click(w, "cmdExportar");
        EXPECT_EQ(s->texts(), QStringList{"Exportação concluída!"});
        EXPECT_EQ(w.resultado().absolutePosition(), 1);
        return linhasDe(caminho);
    };
    const QStringList comuns = {"COD_ADMIN", "NOME_ADMIN", "NUM_LOJA", "NOME_LOJA", "NUMERO_RO", "DATA_RO", "DATA_PAGTO_REAL",
                                "DATA_PAGTO_PREV", "MF", "MB", "VALOR_BRUTO", "VALOR_ENCARGOS", "VALOR_COMISSAO",
                                "VALOR_REJEITADO", "VALOR_LIQUIDO", "VALOR_PREVISTO", "VALOR_AJUSTADO", "VALOR_CREDITO",
                                "NUMERO_PARCELA", "QTD_PARCELAS", "VALOR_RETIDO", "DATA_PAG_REAL", "NUMERO_RO_UNICO"};
    const QStringList simulacao = {"DATA_PREV_ANTECIPACAO", "TAXA_PREV_ANTECIPACAO(%)", "TARIFA_PREV_ANTECIPACAO(R$)",
                                   "VALOR_PREV_ANTECIPACAO"};
    const QStringList pbm = {"VALOR_BRUTO_PBM", "VALOR_PREVISTO_PBM"};
    const QRegularExpression valor("^-?\\d+(,\\d*[1-9])?$");

    // Both boxes.
    click(w, "chkSimularAntecipacao");
    auto* taxa = control<QLineEdit>(w, "txtTaxaAntecipacao");
    taxa->clear();
    QTest::keyClicks(taxa, "2,5");
    control<QDateEdit>(w, "dtpDataAntecipacao")->setDate(QDate::fromString(ant, Qt::ISODate));
    click(w, "chkPBM");
    click(w, "cmdLocalizar");
    const int n = w.resultado().recordCount();
    ASSERT_GT(n, 1);
    QList<QByteArray> linhas = exportar(pasta.filePath("ambas.txt"));
    ASSERT_EQ(linhas.size(), n + 1);
    EXPECT_EQ(valores(linhas[0]), comuns + simulacao + pbm);
    bool tarifa = false;
    for (int i = 1; i <= n; ++i) {
        const QStringList v = valores(linhas[i]);
        ASSERT_EQ(v.size(), 29);
        EXPECT_EQ(v[23], QDate::fromString(ant, Qt::ISODate).toString("dd/MM/yyyy"));
        EXPECT_EQ(v[24], "2,5");
        for (int c : {10, 16, 25, 26, 28}) EXPECT_TRUE(valor.match(v[c]).hasMatch()) << c << " " << v[c].toStdString();
        EXPECT_EQ(*Amount::parseRegional(v[25]), *Amount::parseRegional(v[16]) - *Amount::parseRegional(v[26]));
        tarifa = tarifa || v[25] != "0";
        EXPECT_EQ(v[28], v[14]);
    }
    EXPECT_TRUE(tarifa);

    // Neither box: 23 columns, every row of the administrator, a pending MF as two blanks.
    click(w, "chkSimularAntecipacao");
    click(w, "chkPBM");
    click(w, "cmdLocalizar");
    const int todas = w.resultado().recordCount();
    linhas = exportar(pasta.filePath("nenhuma.txt"));
    ASSERT_EQ(linhas.size(), todas + 1);
    EXPECT_EQ(valores(linhas[0]), comuns);
    bool mfPendente = false;
    for (int i = 1; i <= todas; ++i) {
        const QStringList v = valores(linhas[i]);
        ASSERT_EQ(v.size(), 23);
        mfPendente = mfPendente || v[8] == "  ";
    }
    EXPECT_TRUE(mfPendente);

    // The simulation ticked after that search: the error box with the missing field, no file.
    click(w, "chkSimularAntecipacao");
    click(w, "chkPBM");
    const QString depois = pasta.filePath("depois.txt");
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", depois);
        click(dlg, "cmdExecutar");
    });
    s->clear();
    click(w, "cmdExportar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada.\r\rErro (3265): "
                              "Item cannot be found in the collection corresponding to the requested name or ordinal.");
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_FALSE(QFile::exists(depois));
    EXPECT_EQ(logTextos(601017).size(), 3);
    EXPECT_EQ(logTextos(601017).value(0), "Exportação de Prev.Rec.Admin. p/ " + pasta.filePath("ambas.txt"));
}

// Through the plug-in as the program has it: a line without an RV opens the shared transaction
// list itself, with its caption, its count and the total of the valid values, and the NSU of
// each transaction.
TEST_F(PrevRecLoja, ListaCompartilhadaDeVerdade) {
    Ligacao<receivables::Janelas>::ligar(listas_);
    const odbc::Recordset linha = consulta("SELECT * FROM VW_LJ_PREVISAO_RECEBTO_GRID WHERE PRec_Numero_RO IS NULL AND "
                                           "Adm_Codigo_Admin = '02' ORDER BY data_transacao, Loj_Numero_Loja LIMIT 1");
    ASSERT_EQ(linha.recordCount(), 1);
    const QString chamada = QString("FROM CNC_CONS_PREC_LOJA('%1', '%2', %3, '%4', '%5')")
                                .arg(linha.text("Prod_Codigo"), linha.text("Adm_Codigo_Admin"), linha.text("Loj_Numero_Loja"),
                                     linha.value("data_pagamento").toDate().toString(Qt::ISODate),
                                     linha.value("data_transacao").toDate().toString(Qt::ISODate));
    const int n = contar("SELECT count(*) " + chamada);
    ASSERT_GT(n, 0);
    const QDate dia = linha.value("data_transacao").toDate();
    auto w = abrir();
    escolher(*w, "dcAdmin", "02");
    escolher(*w, "dcLoja", linha.value("Loj_Numero_Loja"));
    control<QCheckBox>(*w, "chkIntervaloMovto")->setChecked(true);
    control<QDateEdit>(*w, "dtpInicialMovto")->setDate(dia);
    control<QDateEdit>(*w, "dtpFinalMovto")->setDate(dia);
    QString nome, legenda;
    QStringList paineis;
    int linhas = -1;
    buscar(*w, [&](frmPrecLojaConsGrid& l) {
        odbc::Recordset rs = l.resultado();
        for (rs.moveFirst(); !rs.isEOF() && !(rs.isNull("PRec_Numero_RO") && rs.text("Prod_Codigo") == linha.text("Prod_Codigo") &&
                                              rs.value("data_pagamento") == linha.value("data_pagamento"));
             rs.moveNext()) {
        }
        ASSERT_FALSE(rs.isEOF());
        s->onModal([&](QWidget& lista) {
            nome = lista.objectName();
            legenda = lista.windowTitle();
            for (int i = 1; i <= 3; ++i) paineis << painel(lista, i);
            linhas = control<QTableView>(lista, "dgCons")->model()->rowCount();
        });
        click(l, "cmdSelecionar");
    });
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(nome, "frmConcilConsGrid");
    EXPECT_EQ(legenda, "Listagem - Previsão de Recebimentos (Visão Loja)");
    EXPECT_EQ(linhas, n);
    EXPECT_EQ(paineis, QStringList({"Total de transações: " + QString::number(n), "",
                                    "Valor Total Bruto: R$ " + moeda("SELECT sum(Valor_Valido) " + chamada)}));
}
