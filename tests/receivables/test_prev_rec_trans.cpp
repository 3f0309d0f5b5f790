// The forecast by transaction on the stand-in, offscreen: the window's load and rules, the list
// it opens over the same result, the detail that reconciled and the requery to the same row,
// "&Conciliar" with its grant, its question and the transaction level it hands on, and the
// export's bytes, log row and failures.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcilCons.h"
#include "receivables/ExportacaoRecTrans.h"
#include "receivables/frmConcilConsGridRecTrans.h"
#include "receivables/frmPrevRecTrans.h"
#include "shell/SessaoShell.h"
#include "support/RecordingDriver.h"
#include "reconciliation/frmConcil_Det.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {

const QString kRV = "000000623";

class PrevRecTrans : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = true;
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        trocarLigacao(&conciliacao::Janelas::listaMassa, nullptr);
        SessaoShell::TearDown();
    }
    // The window loaded, with the RV's transactions of administrator 01 as its filters.
    std::unique_ptr<frmPrevRecTrans> abrir() {
        auto w = std::make_unique<frmPrevRecTrans>();
        w->show();
        for (const char* n : {"chkIntervaloMov", "chkIntervaloPag"}) control<QCheckBox>(*w, n)->setChecked(false);
        auto* admin = control<QComboBox>(*w, "dcAdmin");
        admin->setCurrentIndex(admin->findData("01"));
        type(*w, "txtRO", kRV);
        return w;
    }
    static QString painel(QStatusBar* b, int n) { return b->findChild<QLabel*>(QString("panel%1").arg(n))->text(); }
    static QTableView* grade(QWidget& w) { return control<QTableView>(w, "dgCons"); }
    static void clicarLinha(QWidget& lista, int linha) {
        QTableView* v = grade(lista);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(linha, 0)).center());
    }
    static void ordenarPorValor(QWidget& lista) {
        QTableView* v = grade(lista);
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (v->model()->headerData(c, Qt::Horizontal).toString() == "   Valor (R$)") {
                QTest::mouseClick(v->horizontalHeader()->viewport(), Qt::LeftButton, {},
                                  QPoint(v->horizontalHeader()->sectionViewportPosition(c) + 5, 5));
                return;
            }
        ADD_FAILURE() << "no value column";
    }
    // The NSUs of the RV's transactions by ascending value.
    QStringList nsusPorValor() {
        odbc::Recordset rs = consulta("SELECT conc_nsu_admin FROM VW_Concil_Rec_Trans WHERE Adm_Codigo_Admin = '01' AND "
                                "CDet_Numero_RV = '" + kRV + "' ORDER BY Valor_Valido");
        QStringList r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
        return r;
    }
    // Runs the search and acts on the list it shows.
    void localizar(frmPrevRecTrans& w, std::function<void(QWidget&)> naLista) {
        s->onModal(std::move(naLista));
        click(w, "cmdLocalizar");
    }
};

}  // namespace

// At load: both periods ticked on today, the plan type off, Selecionar disabled, the empty
// panels; the kind of divergence only with the MV status "DV".
TEST_F(PrevRecTrans, CargaERegras) {
    frmPrevRecTrans w;
    w.show();
    const QDate hoje = Clock::today();
    for (const char* n : {"chkIntervaloMov", "chkIntervaloPag"}) EXPECT_TRUE(control<QCheckBox>(w, n)->isChecked()) << n;
    for (const char* n : {"dtpInicial", "dtpFinal", "dtpInicialPag", "dtpFinalPag"})
        EXPECT_EQ(control<QDateEdit>(w, n)->date(), hoje) << n;
    EXPECT_FALSE(control<QRadioButton>(w, "optTipoRV_AVista")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(w, "optTipoRV_AVista")->isChecked());
    EXPECT_FALSE(control<QPushButton>(w, "cmdSelecionar")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, "cmdImprime")->isEnabled());
    auto* bar = control<QStatusBar>(w, "stBar");
    EXPECT_EQ(painel(bar, 1), "Total de reg.: 0");
    EXPECT_EQ(painel(bar, 2), "Total bruto: R$ 0,00");
    EXPECT_EQ(control<QComboBox>(w, "dcConcMF")->count(), 7);
    auto* mv = control<QComboBox>(w, "dcConcMV");
    auto* tipo = control<QComboBox>(w, "cboTipoDivergencia");
    EXPECT_FALSE(tipo->isEnabled());
    mv->setCurrentIndex(mv->findData("DV"));
    EXPECT_TRUE(tipo->isEnabled());
    tipo->setCurrentIndex(1);
    mv->setCurrentIndex(mv->findData("CM"));
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_EQ(tipo->currentIndex(), 1);
    click(w, "chkTipoRV");
    EXPECT_TRUE(control<QRadioButton>(w, "optTipoRV_Parcelado")->isEnabled());
    // Nothing found: the message, the panels, and no result left to select.
    type(w, "txtRO", "NAOEXISTE");
    click(w, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
    EXPECT_TRUE(s->modals().isEmpty());
    EXPECT_EQ(painel(bar, 2), "Valor Total: R$ 0,00");
    EXPECT_FALSE(w.resultado().isOpen());
    EXPECT_FALSE(w.VerificaRecordset(false));
}

// The list shows the inquiry's result as the inquiry captions it: its 20 columns without "EF",
// its count and total; a sort there is the order the inquiry's Selecionar reads afterwards,
// from the row last current in the list.
TEST_F(PrevRecTrans, ListaEConsultaDividemOResultado) {
    const QStringList nsus = nsusPorValor();
    ASSERT_EQ(nsus.size(), 8);
    const QString total = valor("SELECT to_char(sum(Valor_Valido), 'FM999999990D00') FROM VW_Concil_Rec_Trans WHERE "
                                "Adm_Codigo_Admin = '01' AND CDet_Numero_RV = '" + kRV + "'").replace('.', ',');
    auto w = abrir();
    QString legenda;
    QStringList cabecalhos;
    QString p1, p2;
    localizar(*w, [&](QWidget& lista) {
        legenda = lista.windowTitle();
        QTableView* v = grade(lista);
        for (int c = 0; c < v->model()->columnCount(); ++c) cabecalhos << v->model()->headerData(c, Qt::Horizontal).toString();
        p1 = painel(control<QStatusBar>(lista, "stBar"), 1);
        p2 = painel(control<QStatusBar>(lista, "stBar"), 2);
        // No manual-reconciliation dialog given: nothing to reconcile with.
        EXPECT_FALSE(control<QPushButton>(lista, "cmdConciliar")->isEnabled());
        ordenarPorValor(lista);
        clicarLinha(lista, 2);
    });
    EXPECT_EQ(legenda, "Listagem - Consulta Recebimento Por Transação");
    EXPECT_EQ(cabecalhos, QStringList({"Resumo", "NSU Admin.", "Administradora", "Loja", "Data Mov.", "Data Pagto.",
                                       "   Valor (R$)", " #P", " Lj", "Ad", "MV", "MF", "MB", "LT", "Va", "Tx", "Ve", "Adm",
                                       "Loja", "TEF"}));
    EXPECT_EQ(p1, "Total de transações: 8");
    EXPECT_EQ(p2, "Valor total: R$ " + total);
    EXPECT_EQ(painel(control<QStatusBar>(*w, "stBar"), 1), "Total de reg.: 8");
    // Localizar leaves Selecionar as it was; Limpar keeps the result and offers it.
    EXPECT_FALSE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    click(*w, "cmdLimpar");
    EXPECT_EQ(control<QLineEdit>(*w, "txtRO")->text(), "");
    ASSERT_TRUE(control<QPushButton>(*w, "cmdSelecionar")->isEnabled());
    QString aberto;
    conciliacao::ChaveTransacao chave;
    s->onModal([&](QWidget& d) {
        aberto = d.objectName();
        chave = static_cast<frmConcil_Det&>(d).chave();
    });
    click(*w, "cmdSelecionar");
    EXPECT_EQ(aberto, "frmConcil_Det");
    EXPECT_EQ(chave.nsu, nsus[2]);
    EXPECT_EQ(chave.codAdmin, "01");
}

// A reconciliation confirmed in the detail makes the list run the search again and stand on
// the same transaction, now showing what the base holds; a detail closed without one leaves
// the list as it was.
TEST_F(PrevRecTrans, DetalheQueConciliouReleNaMesmaLinha) {
    const QStringList nsus = nsusPorValor();
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual&, QWidget*) {
        db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'CM' WHERE Adm_Codigo_Admin = '01' AND "
                 "conc_nsu_admin = " + nsus[5]);
        return true;
    });
    auto w = abrir();
    QString nsuDepois, mfDepois, nsuSemMudanca;
    int linhaDepois = -1;
    localizar(*w, [&](QWidget& l) {
        auto& lista = static_cast<frmConcilConsGridRecTrans&>(l);
        ordenarPorValor(lista);
        clicarLinha(lista, 3);
        s->onModal([](QWidget&) {});   // closed without a change
        click(lista, "cmdSelecionar");
        nsuSemMudanca = lista.resultado().value("conc_nsu_admin").toString();
        clicarLinha(lista, 5);
        s->onModal([](QWidget& d) { click(d, "cmdConciliar"); });
        click(lista, "cmdSelecionar");
        EXPECT_FALSE(lista.bReload);
        linhaDepois = grade(lista)->currentIndex().row();
        nsuDepois = lista.resultado().value("conc_nsu_admin").toString();
        mfDepois = lista.resultado().value("Conc_Admin_Mov_Financ").toString();
    });
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(nsuSemMudanca, nsus[3]);
    EXPECT_EQ(linhaDepois, 5);
    EXPECT_EQ(nsuDepois, nsus[5]);
    EXPECT_EQ(mfDepois, "CM");
    // The inquiry holds the requeried result, in the list's order, on that row.
    EXPECT_EQ(w->resultado().value("Conc_Admin_Mov_Financ").toString(), "CM");
    EXPECT_EQ(w->resultado().value("conc_nsu_admin").toString(), nsus[5]);
}

// "&Conciliar": the grant first; the question; Cancel changes nothing; Yes hands every row to
// the dialog in mode "C" and No to the mass list, both at transaction level whatever the run
// left, and "&Exportar" and "&Conciliar" stay disabled afterwards, the list saying why, until
// the inquiry is made again.
TEST_F(PrevRecTrans, Conciliar) {
    const QString pergunta =
        "Deseja aplicar a conciliação manual em todas as transações retornadas pela consulta?\r\rClique em:\r"
        " - 'SIM' para conciliar TODAS as transações da consulta;\r"
        " - 'NÃO' para SELECIONAR quais as transações que devem ser afetadas pela conciliação;\r"
        " - 'CANCELA' para retornar ao grid de transações.";
    QList<conciliacao::PedidoManual> manuais;
    QList<conciliacao::PedidoMassa> massas;
    int linhasNoDialogo = 0, linhasNaMassa = 0;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget*) {
        manuais << p;
        EXPECT_EQ(p.modo, "C");
        linhasNoDialogo = p.resultado.recordCount();
        return false;
    });
    auto w = abrir();
    QStringList estados, avisos;
    localizar(*w, [&](QWidget& lista) {
        // Without option 4320.
        globals::gsUsuario = "CONSULTA";
        click(lista, "cmdConciliar");
        globals::gsUsuario = "Admin";
        s->answer(ui::vbCancel);
        click(lista, "cmdConciliar");
        estados << QString::number(control<QPushButton>(lista, "cmdExportar")->isEnabled());
        // No mass list yet: said so, and the export stays.
        s->answer(ui::vbNo);
        click(lista, "cmdConciliar");
        estados << QString::number(control<QPushButton>(lista, "cmdExportar")->isEnabled());
        s->answer(ui::vbYes);
        click(lista, "cmdConciliar");
        estados << QString::number(control<QPushButton>(lista, "cmdExportar")->isEnabled());
        estados << QString::number(control<QPushButton>(lista, "cmdConciliar")->isEnabled());
        avisos << control<QLabel>(lista, "lblAviso")->text();
    });
    trocarLigacao(&conciliacao::Janelas::listaMassa, [&](const odbc::Recordset& rs, const Amount&, const conciliacao::PedidoMassa& p, QWidget*) {
        massas << p;
        linhasNaMassa = rs.recordCount();
    });
    localizar(*w, [&](QWidget& lista) {
        estados << QString::number(control<QPushButton>(lista, "cmdConciliar")->isEnabled());
        s->answer(ui::vbNo);
        click(lista, "cmdConciliar");
        estados << QString::number(control<QPushButton>(lista, "cmdExportar")->isEnabled());
        avisos << control<QLabel>(lista, "lblAviso")->text();
    });
    const QList<ui::Message> m = s->messages();
    ASSERT_EQ(m.size(), 6);
    EXPECT_EQ(m[0].text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");
    EXPECT_EQ(m[0].icon, ui::vbExclamation);
    EXPECT_EQ(m[0].title, "Atenção");
    EXPECT_EQ(m[1].text, pergunta);
    EXPECT_EQ(m[1].title, "Conciliação Manual em Massa");
    EXPECT_EQ(m[1].buttons, ui::vbYesNoCancel);
    EXPECT_EQ(m[1].icon, ui::vbQuestion);
    EXPECT_EQ(m[1].defaultButton, ui::vbDefaultButton3);
    for (int i : {2, 4, 5}) EXPECT_EQ(m[i].text, pergunta) << i;
    EXPECT_EQ(m[3].text, "Esta conciliação ainda não está disponível.");
    EXPECT_EQ(estados, QStringList({"1", "1", "0", "0", "1", "0"}));
    const QString aviso = "Conciliar e Exportar desativados: a lista ainda mostra os status de antes da conciliação. "
                          "Localize de novo para usá-los.";
    EXPECT_EQ(avisos, QStringList({aviso, aviso}));
    ASSERT_EQ(manuais.size(), 1);
    EXPECT_FALSE(manuais[0].parcela);
    EXPECT_EQ(linhasNoDialogo, 8);
    ASSERT_EQ(massas.size(), 1);
    EXPECT_FALSE(massas[0].parcela);
    EXPECT_FALSE(massas[0].lote.has_value());
    EXPECT_EQ(linhasNaMassa, 8);
}

// An instalment search in the reconciliation inquiry opens its dialog at instalment level;
// this list, opened afterwards, still hands its rows on as whole transactions.
TEST_F(PrevRecTrans, NivelDeTransacaoDepoisDeUmaBuscaPorParcela) {
    QList<bool> parcelas;
    QList<int> linhas;
    trocarLigacao(&conciliacao::Janelas::dialogoManual, [&](const conciliacao::PedidoManual& p, QWidget* pai) {
        parcelas << p.parcela;
        linhas << p.resultado.recordCount();
        EXPECT_TRUE(pai && pai->findChild<QWidget*>("pgbProgresso"));
        return false;
    });
    {
        frmConcilCons c;
        c.show();
        for (QRadioButton* r : c.findChildren<QRadioButton*>("optVisualiza"))
            if (r->property("Index").toInt() == 1) r->setChecked(true);
        for (const char* n : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
            control<QCheckBox>(c, n)->setChecked(false);
        control<QLineEdit>(c, "txtNsuAdmin")->setText("9900001");
        s->onModal([&](QWidget& l) {
            s->answer(ui::vbYes);
            click(l, "cmdConciliar");
        });
        click(c, "cmdLocalizar");
    }
    auto w = abrir();
    localizar(*w, [&](QWidget& l) {
        s->answer(ui::vbYes);
        click(l, "cmdConciliar");
    });
    EXPECT_EQ(parcelas, QList<bool>({true, false}));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1], 8);
}

// The window and its list open whole in a 1024x768 workspace.
TEST_F(PrevRecTrans, CabemNaAreaDeTrabalho) {
    auto w = abrir();
    EXPECT_LE(w->minimumSizeHint().width(), 1024);
    EXPECT_LE(w->minimumSizeHint().height(), 700);
    QSize lista;
    localizar(*w, [&](QWidget& l) { lista = l.size(); });
    EXPECT_LE(lista.width(), 1024);
    EXPECT_LE(lista.height(), 740);
}

// The status, entry-mode and modality texts, compared as stored and with regard to case.
TEST(TextosRecTrans, CodigosDaExportacao) {
    const struct {
        QVariant codigo;
        const char* texto;
    } status[] = {{"A", " Andamento"}, {"R", " Rejeitada"}, {"C", " Aprovada"}, {"D", " Desfeita"}, {"P", " Pendente"},
                  {"X", " Cancelada"}, {"E", " Estornada"}, {"a", " Indefinido"}, {"A ", " Indefinido"},
                  {QVariant(), " Indefinido"}};
    for (const auto& c : status) EXPECT_EQ(receivables::textoStatusTransacao(c.codigo), QString(c.texto)) << c.texto;
    EXPECT_EQ(receivables::textoModoEntrada("010"), " Digitado");
    EXPECT_EQ(receivables::textoModoEntrada("020"), " Magnética");
    EXPECT_EQ(receivables::textoModoEntrada("030"), " Leitura Barras");
    EXPECT_EQ(receivables::textoModoEntrada("040"), "");
    const char* modalidades[] = {" Dinheiro", " Cheque", " Cheque Banco", " Cartão de Débito (Tef)", " Cartão de Crédito",
                                 " Cartão Próprio"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(receivables::textoModalidade(QString("0%1").arg(i + 1)), QString(modalidades[i]));
    EXPECT_EQ(receivables::textoModalidade("07"), "");
    EXPECT_EQ(receivables::textoModalidade("5"), "");
}

namespace {

// Every field the export reads, with a row's values; fields not given are Null.
odbc::Recordset linhasDeExportacao(const QList<QMap<QString, QVariant>>& linhas) {
    static const char* const kCampos[] = {
        "CSint_NSU_tef", "NSU_Admin", "conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "Adm_Nome_Administradora",
        "Loj_Numero_Loja", "Loj_Nome_Loja", "CSint_Status_Tef", "CSint_Status_Adm", "CSint_Valor_Loja", "CSint_Valor_Admin",
        "CSint_Valor_Tef", "CSint_Info_Transacao", "Conc_Admin_Mov_Vendas", "Conc_Admin_Mov_Financ", "Conc_Admin_Mov_Banco",
        "Conc_Admin_Evt_Fut", "CSint_Conc_Loja_Tef", "Origem_Admin", "Origem_Tef", "Origem_Loja", "CSint_AProc_Origem_Loja",
        "CSint_AProc_Origem_Vendas", "CSint_AProc_Origem_Financ", "CSint_AProc_Origem_Banco", "CSint_AProc_Origem_Evt_Fut",
        "CSint_AProc_Origem_Tef", "CSint_Codigo_Resposta", "CSint_Numero_Parcelas", "CDet_Numero_RV", "Prod_Codigo",
        "CSint_PDV", "CDet_Operador_PDV", "CDet_Ident_Terminal", "CSint_Data_Contabil", "CDet_Data_Terminal",
        "CSint_Tipo_Captura", "CDet_Modo_Entrada", "CDet_Modalidade_Pagto", "CDet_Cod_Processamento",
        "InstF_Codigo_Inst_Financ", "CDet_Valor_Acrescimo", "CSint_Tipo_Plano", "CSint_Codigo_Autorizacao",
        "CSint_Status_DV_Valor", "CSint_Status_DV_Taxa", "CSint_Status_DV_Pag"};
    QStringList campos;
    for (const char* c : kCampos) campos << c;
    QList<QVariantList> rows;
    for (const auto& l : linhas) {
        QVariantList r;
        for (const QString& c : campos) r << l.value(c);
        rows << r;
    }
    return makeRecordset(campos, rows);
}

QByteArray linha(const QStringList& valores) {
    return ("\"" + valores.join("\";\"") + "\"\r").toLatin1();
}

}  // namespace

// The file byte by byte: the header, a row with every lookup (six files, an institution by its
// number, manual reconciliations on the five dimensions with the later MV winning) and a row
// with none (Null ids, an alphanumeric institution code); columns 1, 65 and 66 as stored;
// numbers with the comma; a date-time at midnight as its date. The log row comes first.
TEST_F(PrevRecTrans, ExportacaoByteAByte) {
    db->exec("INSERT INTO cnc_arquivos_processados (AProc_Identidade, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, "
             "AProc_Num_Seq_Arquivo, AProc_Num_Seq_Proc, AProc_Nome_Arquivo, Aproc_Ind_Status) "
             "SELECT 9990000 + i, 'F1', 100, '2024-06-12', 99000 + i, 1, ' ARQ' || i || '.TXT ', 1 "
             "FROM generate_series(1, 6) i;"
             "INSERT INTO cnc_concil_manual (cman_id_conciliacao, TCon_Tipo_Conciliacao, CMan_Descricao, just_codigo, "
             "CMan_Status_Conciliacao, Usuario_Incl, data_hora_incl) OVERRIDING SYSTEM VALUE VALUES "
             "(9900099, 'MV', '  Revisada  ', 3, 'CM', 'REVISOR', '2024-06-29 09:00');"
             "INSERT INTO cnc_concil_manual_trans VALUES (9900099, 9900001, '01', '2024-06-12 14:37:53')");
    const QDateTime dt(QDate(2024, 6, 12), QTime(14, 37, 53));
    QMap<QString, QVariant> um = {
        {"CSint_NSU_tef", " 00123 "}, {"NSU_Admin", 0}, {"conc_nsu_admin", 9900001}, {"Adm_Codigo_Admin", "01"},
        {"Conc_Data_Transacao", dt}, {"Adm_Nome_Administradora", " ALFA CARD "}, {"Loj_Numero_Loja", 101},
        {"Loj_Nome_Loja", "LOJA CENTRO"}, {"CSint_Status_Tef", "C"}, {"CSint_Status_Adm", "Q"}, {"CSint_Valor_Loja", 1234.5},
        {"CSint_Valor_Admin", 1234.56}, {"CSint_Valor_Tef", 0.1}, {"CSint_Info_Transacao", "4111111111111111=2512101"},
        {"Conc_Admin_Mov_Vendas", "CM"}, {"Conc_Admin_Mov_Financ", "00"}, {"Conc_Admin_Mov_Banco", "  "},
        {"CSint_Conc_Loja_Tef", "DV"}, {"Origem_Admin", "*"}, {"Origem_Loja", "*"}, {"CSint_Codigo_Resposta", "00"},
        {"CSint_Numero_Parcelas", 3}, {"CDet_Numero_RV", "000000623"}, {"Prod_Codigo", "CC"}, {"CSint_PDV", "PDV01"},
        {"CDet_Operador_PDV", "OPER"}, {"CDet_Ident_Terminal", "T1"}, {"CSint_Data_Contabil", QDate(2024, 6, 13)},
        {"CDet_Data_Terminal", QDateTime(QDate(2024, 6, 12), QTime(0, 0))}, {"CSint_Tipo_Captura", "01"},
        {"CDet_Modo_Entrada", "010"}, {"CDet_Modalidade_Pagto", "05"}, {"CDet_Cod_Processamento", "003000"},
        {"InstF_Codigo_Inst_Financ", "033"}, {"CDet_Valor_Acrescimo", 2.0}, {"CSint_Tipo_Plano", "03 "},
        {"CSint_Codigo_Autorizacao", " AB12 "}, {"CSint_Status_DV_Valor", "X"}, {"CSint_Status_DV_Pag", " "}};
    const char* origens[] = {"CSint_AProc_Origem_Loja", "CSint_AProc_Origem_Vendas", "CSint_AProc_Origem_Financ",
                             "CSint_AProc_Origem_Banco", "CSint_AProc_Origem_Evt_Fut", "CSint_AProc_Origem_Tef"};
    for (int i = 0; i < 6; ++i) um[origens[i]] = 9990001 + i;
    const QMap<QString, QVariant> dois = {
        {"CSint_NSU_tef", "9"}, {"conc_nsu_admin", -5}, {"Adm_Codigo_Admin", "02"},
        {"Conc_Data_Transacao", QDateTime(QDate(2024, 6, 13), QTime(0, 0))}, {"CSint_Status_Adm", "E"},
        {"CSint_Info_Transacao", "12345"}, {"CDet_Modo_Entrada", "040"}, {"CDet_Modalidade_Pagto", "  "},
        {"InstF_Codigo_Inst_Financ", "1AB"}, {"CSint_Valor_Loja", 10.0}};
    const QString arquivo = pasta.filePath("rectrans.txt");
    ASSERT_TRUE(receivables::sbExportaRecTrans(arquivo, linhasDeExportacao({um, dois})));
    EXPECT_EQ(s->texts(), QStringList{"Exportação concluída!"});
    EXPECT_EQ(logTextos(601008), QStringList{"Exportação de Receb.Por Trans. p/ " + arquivo});

    const auto just = [&](int c) { return valor(QString("SELECT just_desc FROM cnc_justificativa WHERE just_codigo = %1").arg(c)); };
    QStringList r1 = {" 00123 ", "", "01", "12/06/2024 14:37:53", "ALFA CARD", "101", "LOJA CENTRO", "[C] Aprovada",
                      "[Q] Indefinido", "1234,5", "1234,56", "0,1", "411111******1111", "CM", "00", "", "", "DV", "*", "",
                      "*"};
    for (int i = 0; i < 6; ++i) r1 << QString::number(9990001 + i) << QString("ARQ%1.TXT").arg(i + 1);
    r1 << "00" << "3" << "000000623" << "CC" << "PDV01" << "OPER" << "T1" << "13/06/2024" << "12/06/2024" << "01"
       << "[010] Digitado" << "[05] Cartão de Crédito" << "003000" << "033" << "BANCO INTERNACIONAL"
       << "Revisada" << just(3) << "REVISOR" << "Crédito conferido no extrato" << just(5) << "ANALISTA2"
       << "Depósito localizado" << "" << "SUPERVISOR" << "Evento futuro confirmado" << just(1) << "ANALISTA1"
       << "Loja e TEF conferidos" << just(4) << "ADMIN" << "2" << "03 " << " AB12 " << "X" << "" << "";
    QStringList r2 = {"9", "", "02", "13/06/2024", "", "", "", "[] Indefinido", "[E] Estornada", "10", "", "", "12345"};
    while (r2.size() < 43) r2 << "";
    r2 << "[040]" << "" << "" << "1AB" << "";
    while (r2.size() < 69) r2 << "";
    ASSERT_EQ(r1.size(), 69);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = f.readAll().split('\n');
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].startsWith("\"NSU_TEF\";\"NSU\";\"COD_ADMIN\";\"DATA_TRANSACAO\";"));
    EXPECT_TRUE(l[0].endsWith(";\"CM_LT_USU\";\"VALOR_ACRESCIMO\";\"TIPO_PLANO\";\"COD_AUTORIZACAO\";\"DV_VA\";\"DV_TX\";\"DV_VE\"\r"));
    EXPECT_EQ(l[0].count(';'), 68);
    EXPECT_EQ(l[1], linha(r1));
    EXPECT_EQ(l[2], linha(r2));
    EXPECT_EQ(l[3], "");
}

// The log row is written before the file is opened: a missing folder leaves it and no file; a
// failing lookup ends the export with the export's box and leaves the earlier file as it was.
TEST_F(PrevRecTrans, ExportacaoQueFalha) {
    const odbc::Recordset rs = linhasDeExportacao({{{"conc_nsu_admin", 1}, {"Adm_Codigo_Admin", "01"},
                                                    {"Conc_Data_Transacao", QDateTime(QDate(2024, 6, 1), QTime(9, 0))},
                                                    {"InstF_Codigo_Inst_Financ", "33"}}});
    const QString semPasta = pasta.filePath("nao/existe.txt");
    EXPECT_FALSE(receivables::sbExportaRecTrans(semPasta, rs));
    EXPECT_EQ(s->last().text, "Diretório\\arquivo não disponível.\r\rArquivo não foi gerado!");
    EXPECT_EQ(logTextos(601008), QStringList{"Exportação de Receb.Por Trans. p/ " + semPasta});

    const QString arquivo = pasta.filePath("anterior.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    db->exec("DROP FUNCTION CNC_CONS_IF(bigint)");
    EXPECT_FALSE(receivables::sbExportaRecTrans(arquivo, rs));
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao exportar dados da consulta. Exportação cancelada."))
        << s->last().text.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "anterior");
    EXPECT_EQ(globals::glOpcaoMenuAtual, 0);
}
