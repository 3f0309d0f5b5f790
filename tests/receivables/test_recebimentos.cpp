// The receipts inquiry, the receipt detail and the list of a receipt's forecasts, offscreen
// against the stand-in: the RO search through its template with its totals, "&Conciliar" with
// its refusal, its question and its three answers, the reload after a dialog, a receipt or a
// forecast gone since it was read, and both exports' bytes.
#include "support/DialogoDeItem.h"
#include "receivables/Janelas.h"
#include "support/Ligacoes.h"
#include "receivables/ROsRecebimento.h"
#include "receivables/frmRecConsGrid.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmRec_Det.h"
#include "receivables/frmRecebimentos.h"
#include "reconciliation/Ligacoes.h"
#include "reconciliation/frmConcilMassaRec.h"
#include "forms/InquiryResult.h"
#include "forms/TickGrid.h"
#include "shell/SessaoShell.h"
#include "support/OutraSessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The head store of the south hierarchy, credited through bank 341 and reconciled by hand.
const receivables::ChaveRecebimento kMatriz{"01", "100", "27/06/2024", 341};
const QString kROsDaMatriz = "FROM cnc_previsao_recebimento WHERE Adm_Codigo_Admin = '01' AND PRec_Data_Pag_Real = "
                             "'2024-06-27' AND PRec_Banco = 341 AND Loj_Numero_Loja IN (SELECT zel_lojas_da_hierarquia(100))";

class Recebimentos : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        trocarLigacao(&receivables::Janelas::conciliarRecebimento, nullptr);
        trocarLigacao(&receivables::Janelas::conciliarRecebimentoEmMassa, nullptr);
        trocarLigacao(&receivables::Janelas::conciliar, nullptr);
        trocarLigacao(&conciliacao::Ligacoes::detalhePrevisaoDaMassa, nullptr);
        SessaoShell::TearDown();
    }
    QString painel(QWidget& w, int n) {
        return control<QStatusBar>(w, "stBar")->findChild<QLabel*>(QString("panel%1").arg(n))->text();
    }
    static QString moeda(const QString& valorSql) {
        return "R$ " + QString(valorSql).replace(',', ';').replace('.', ',').replace(';', '.');
    }
    QString soma(const QString& campo, const QString& origem) {
        return moeda(valor(QString("SELECT to_char(coalesce(sum(%1), 0), 'FM999G999G990D00') %2").arg(campo, origem)));
    }
    QString caixa(QWidget& w, const char* nome) { return control<QLineEdit>(w, nome)->text(); }
    // The reconciliation windows as the program opens them, the forecast detail from the RO list too.
    void janelasDoPrograma() {
        trocarLigacao(&receivables::Janelas::conciliarRecebimento, receivables::Janelas().conciliarRecebimento);
        trocarLigacao(&receivables::Janelas::conciliarRecebimentoEmMassa, receivables::Janelas().conciliarRecebimentoEmMassa);
        trocarLigacao(&receivables::Janelas::conciliar, receivables::Janelas().conciliar);
        trocarLigacao(&conciliacao::Ligacoes::detalhePrevisaoDaMassa, [](const conciliacao::Previsao& p, QWidget& pai) {
            frmPrevRec_Det detalhe(receivables::ChavePrevisao{p.admin, p.numeroRO, p.dataRO, p.dataPag, p.loja}, &pai);
            inquiry::abrirDetalhe(detalhe, false);
        });
    }
};

}  // namespace

// The RO search of the head store finds, through the template, the forecasts of every store
// of its hierarchy paid that day through its bank, and sums the four values.
TEST_F(Recebimentos, BuscaDosROsPeloModelo) {
    frmRec_Det d(kMatriz);
    s->onModal([](QWidget&) {});
    FormHelper::mostrarModal(d);
    EXPECT_EQ(caixa(d, "txtLoja"), "MATRIZ SUL");
    EXPECT_EQ(caixa(d, "txtConcMB"), "Conciliado Manual");
    EXPECT_FALSE(control<QCheckBox>(d, "chkOrMB")->isChecked());
    EXPECT_EQ(caixa(d, "txtArqMB"), "");
    // The last MB reconciliation of the day and store stays; the MF one is not read.
    EXPECT_EQ(caixa(d, "txtJustMB"), "Cancelamento posterior à venda");
    EXPECT_EQ(caixa(d, "txtUsuMB"), "SUPERVISOR");
    ASSERT_TRUE(d.fnBuscaROsRecebimento(false));
    const receivables::ROsRecebimento& r = d.ros();
    const int n = valor("SELECT count(*) " + kROsDaMatriz).toInt();
    ASSERT_GT(n, 5);
    EXPECT_EQ(r.ros.recordCount(), n);
    EXPECT_GT(valor("SELECT count(DISTINCT Loj_Numero_Loja) " + kROsDaMatriz).toInt(), 1);
    EXPECT_EQ(r.lojas, visibilidade::lojasDoTexto(valor("SELECT HIERARQUIA FROM CNC_CONS_HIERARQUIA(100, 1)")));
    EXPECT_EQ(r.inicio, QDate(2024, 6, 27));
    EXPECT_EQ(r.fim, QDate(2024, 6, 27));
    const std::pair<const Amount*, const char*> totais[] = {
        {&r.bruto, "PRec_Valor_Bruto"}, {&r.liquido, "PRec_Valor_Liquido"},
        {&r.ajustado, "PRec_Valor_Ajustado"}, {&r.credito, "PRec_Valor_Credito"}};
    for (const auto& [total, campo] : totais)
        EXPECT_EQ(total->format(AmountStyle::Currency), soma(campo, kROsDaMatriz)) << campo;
    EXPECT_EQ(r.ros.absolutePosition(), 1);
}

// Without option 4530 "&Conciliar" refuses with its own text and asks nothing.
TEST_F(Recebimentos, ConciliarSemPermissao) {
    QString semAcesso;
    for (const char* u : {"CONSULTA", "RELATORIO", "OPERADOR"})
        if (!funcs::FC_Verifica_Acesso(u, 4530)) {
            semAcesso = u;
            break;
        }
    ASSERT_FALSE(semAcesso.isEmpty());
    // The receipt is his to see: what he lacks is the grant.
    db->exec(QString("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('%1', '01');"
                     "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('%1', 100)")
                 .arg(semAcesso));
    globals::gsUsuario = semAcesso;
    bool aberta = false;
    trocarLigacao(&receivables::Janelas::conciliarRecebimento, [&](const receivables::ChaveRecebimento&, QWidget*) { return aberta = true; });
    frmRec_Det d(kMatriz);
    s->onModal([&](QWidget& w) {
        s->clear();
        click(w, "cmdConciliar");
    });
    FormHelper::mostrarModal(d);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_FALSE(aberta);
}

// The question, word for word; Yes opens the receipt dialog in mode "U" and, when it asks
// for it, the detail shows the receipt as it now is; No opens the mass reconciliation with
// the receipt's forecasts; Cancel opens nothing and reloads nothing.
TEST_F(Recebimentos, ConciliarPerguntaESuasRespostas) {
    QList<receivables::ChaveRecebimento> manuais;
    trocarLigacao(&receivables::Janelas::conciliarRecebimento, [&](const receivables::ChaveRecebimento& k, QWidget*) {
        manuais << k;
        EXPECT_EQ(k.loja, "100");
        db->exec("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = 'DV', Rec_Info_Recebimento = NULL "
                 "WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 100 AND Rec_Banco = 341");
        return true;
    });
    int massas = 0, linhasNaMassa = -1;
    QString creditoNaMassa;
    trocarLigacao(&receivables::Janelas::conciliarRecebimentoEmMassa, [&](const receivables::ChaveRecebimento& k, receivables::ROsRecebimento& r,
                                                      QWidget*) {
        ++massas;
        linhasNaMassa = r.ros.recordCount();
        creditoNaMassa = r.credito.format(AmountStyle::Currency);
        EXPECT_EQ(k.loja, "100");
        EXPECT_EQ(r.banco, 341);
    });
    frmRec_Det d(kMatriz);
    QString statusAntes, statusDepois, infoDepois;
    s->onModal([&](QWidget& w) {
        statusAntes = caixa(w, "txtConcMB");
        s->clear();
        s->answer(ui::vbCancel);
        click(w, "cmdConciliar");
        s->answer(ui::vbNo);
        click(w, "cmdConciliar");
        s->answer(ui::vbYes);
        click(w, "cmdConciliar");
        statusDepois = caixa(w, "txtConcMB");
        infoDepois = caixa(w, "txtInfoRecebimento");
    });
    FormHelper::mostrarModal(d);
    ASSERT_EQ(s->messages().size(), 3) << s->texts().join("|").toStdString();
    const ui::Message& m = s->messages().first();
    EXPECT_EQ(m.text, QString::fromUtf8("Deseja aplicar a conciliação manual neste recebimento e em todos os ROs relacionados a este "
                      "recebimento?\r\rClique em:\r - 'SIM' para conciliar TODOS os ROs relacionados;\r - 'NÃO' para "
                      "SELECIONAR quais os ROs que devem ser afetados pela conciliação;\r - 'CANCELA' para retornar aos "
                      "detalhes do recebimento."));
    EXPECT_EQ(m.buttons, ui::vbYesNoCancel);
    EXPECT_EQ(m.icon, ui::vbQuestion);
    EXPECT_EQ(m.defaultButton, ui::vbDefaultButton3);
    EXPECT_EQ(m.title, "Conciliação Manual em Massa");
    EXPECT_EQ(massas, 1);
    EXPECT_EQ(linhasNaMassa, valor("SELECT count(*) " + kROsDaMatriz).toInt());
    EXPECT_EQ(creditoNaMassa, soma("PRec_Valor_Credito", kROsDaMatriz));
    EXPECT_FALSE(d.ros().ros.isOpen());
    ASSERT_EQ(manuais.size(), 1);
    EXPECT_EQ(manuais[0].banco, 341);
    EXPECT_EQ(statusAntes, "Conciliado Manual");
    EXPECT_EQ(statusDepois, "Divergente");
    EXPECT_EQ(infoDepois, "");   // a value that became Null keeps no old text
    EXPECT_TRUE(d.bReload);
}

// A receipt without forecasts: "ROs" says so and opens nothing; No in "&Conciliar" still
// opens the mass reconciliation, with an empty set and zero totals.
TEST_F(Recebimentos, ReciboSemROs) {
    db->exec("INSERT INTO cnc_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito, "
             "Rec_Concil_Bancaria) VALUES ('01', 200, '2024-06-27', 999, 150, '00')");
    int linhas = -1;
    QString credito;
    trocarLigacao(&receivables::Janelas::conciliarRecebimentoEmMassa, [&](const receivables::ChaveRecebimento&, receivables::ROsRecebimento& r,
                                                      QWidget*) {
        linhas = r.ros.recordCount();
        credito = r.credito.format(AmountStyle::Currency);
    });
    frmRec_Det d({"01", "200", "27/06/2024", 999});
    s->onModal([&](QWidget& w) {
        s->clear();
        click(w, "cmdRel");
        EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
        EXPECT_EQ(s->last().icon, ui::vbInformation);
        s->answer(ui::vbNo);
        click(w, "cmdConciliar");
    });
    FormHelper::mostrarModal(d);
    EXPECT_FALSE(s->modals().contains("frmRecConsGrid"));
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(credito, "R$ 0,00");
}

// The list of the head store's forecasts: its five panels; a forecast deleted after the list
// was read says "RV não encontrado!" once and leaves the list as it was; the export writes
// the 18 columns untrimmed, DATA_PAGTO the forecast date and MF the stored status.
TEST_F(Recebimentos, ListaDosROs) {
    globals::gbLogAtivo = true;
    const QString arquivo = pasta.filePath("ros.txt");
    const int n = valor("SELECT count(*) " + kROsDaMatriz).toInt();
    const QString brutoAntes = soma("PRec_Valor_Bruto", kROsDaMatriz);
    QStringList paineis;
    int linhasDepois = -1;
    QStringList mensagens;
    frmRec_Det d(kMatriz);
    s->onModal([&](QWidget& det) {
        s->onModal([&](QWidget& lista) {
            for (int i = 1; i <= 5; ++i) paineis << painel(lista, i);
            auto& l = static_cast<frmRecConsGrid&>(lista);
            odbc::Recordset rs = l.resultado();
            rs.move(2);
            db->exec(QString("DELETE FROM cnc_previsao_recebimento WHERE Adm_Codigo_Admin = '01' AND PRec_Numero_RO = '%1' "
                             "AND Loj_Numero_Loja = %2 AND PRec_Data_RO = '%3'")
                         .arg(rs.text("PRec_Numero_RO"), rs.text("Loj_Numero_Loja"),
                              rs.value("PRec_Data_RO").toDate().toString(Qt::ISODate)));
            s->clear();
            click(lista, "cmdSelecionar");
            mensagens = s->texts();
            linhasDepois = control<QTableView>(lista, "dgCons")->model()->rowCount();
            s->onModal([&](QWidget& dlg) {
                type(dlg, "txtPathSaida", arquivo);
                click(dlg, "cmdExecutar");
            });
            click(lista, "cmdExportar");
        });
        click(det, "cmdRel");
    });
    FormHelper::mostrarModal(d);
    EXPECT_EQ(mensagens, QStringList{"RV não encontrado!"});
    EXPECT_EQ(linhasDepois, n);
    ASSERT_EQ(paineis.size(), 5);
    EXPECT_EQ(paineis[0], "Total de reg.: " + QString::number(n));
    EXPECT_EQ(paineis[1], "Total bruto: " + brutoAntes);
    EXPECT_TRUE(paineis[4].startsWith("Total líquido: R$ "));
    EXPECT_FALSE(d.ros().ros.isOpen());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), n + 2);
    EXPECT_EQ(linhas[0], "\"COD_ADMIN\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";\"NUMERO_RO\";\"DATA_RO\";\"DATA_PAGTO\";"
                         "\"MF\";\"MB\";\"VALOR_BRUTO\";\"VALOR_ENCARGOS\";\"VALOR_COMISSAO\";\"VALOR_REJEITADO\";"
                         "\"VALOR_LIQUIDO\";\"VALOR_PREVISTO\";\"VALOR_AJUSTADO\";\"VALOR_CREDITO\";\"NUMERO_PARCELA\"\r");
    const QList<QByteArray> v = linhas[1].chopped(2).mid(1).split(';');
    ASSERT_EQ(v.size(), 18);
    EXPECT_EQ(v[0], "01\"");
    EXPECT_EQ(v[8], "\"  \"");   // the bank status untrimmed
    EXPECT_EQ(logTextos(601018), QStringList{"Exportação Listagem Prev.Rec. p/ " + arquivo});
}

// The inquiry: the head store's two receipts of the day through two banks, the bytes of the
// export untrimmed, and the log row written before a file that cannot be made; a receipt
// deleted after the search closes its detail unseen and the inquiry stays as it was.
TEST_F(Recebimentos, Consulta) {
    globals::gbLogAtivo = true;
    frmRecebimentos w;
    w.show();
    control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 6, 27));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 27));
    auto* loja = control<QComboBox>(w, "dcLoja");
    loja->setCurrentIndex(loja->findData("100"));
    click(w, "cmdLocalizar");
    odbc::Recordset rs = w.resultado();
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(painel(w, 1), "Total de reg.: 2");
    EXPECT_EQ(painel(w, 2), "Total crédito: " + soma("Rec_Valor_Credito",
                                                      "FROM cnc_recebimento WHERE Loj_Numero_Loja = 100 AND Rec_Data_Pag = '2024-06-27'"));
    const QString arquivo = pasta.filePath("rec.txt");
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", arquivo);
        click(dlg, "cmdExecutar");
    });
    click(w, "cmdExportar");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray esperado = "\"COD_ADMIN\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";\"DATA_PAG\";\"MB\";\"VALOR_CREDITO\";"
                          "\"INFO_RECEB\"\r\n";
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        esperado += QString("\"01\";\"%1\";\"100\";\"MATRIZ SUL\";\"27/06/2024\";\"%2\";\"%3\";\"%4\"\r\n")
                        .arg(rs.text("Adm_Nome_Administradora"), rs.text("Rec_Concil_Bancaria"),
                             rs.text("Rec_Valor_Credito").replace('.', ','), rs.text("Rec_Info_Recebimento"))
                        .toLatin1();
    rs.moveFirst();
    EXPECT_EQ(f.readAll(), esperado);
    EXPECT_TRUE(esperado.contains("\"  \""));   // the pending status of the bank-237 receipt
    // A path the file cannot take (a folder holds its name): the log row is there all the same.
    const QString falho = pasta.filePath("pasta.txt");
    ASSERT_TRUE(QDir(pasta.path()).mkdir("pasta.txt"));
    s->onModal([&](QWidget& dlg) {
        type(dlg, "txtPathSaida", falho);
        click(dlg, "cmdExecutar");
    });
    click(w, "cmdExportar");
    EXPECT_EQ(logTextos(601019), (QStringList{"Exportação de Recebimentos p/ " + arquivo, "Exportação de Recebimentos p/ " + falho}));
    EXPECT_TRUE(s->last().text.endsWith("Arquivo não foi gerado!")) << s->texts().join("|").toStdString();

    rs.moveFirst();
    db->exec(QString("DELETE FROM cnc_recebimento WHERE Loj_Numero_Loja = 100 AND Rec_Banco = %1").arg(rs.text("Rec_Banco")));
    s->clear();
    click(w, "cmdSelecionar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_FALSE(s->modals().contains("frmRec_Det"));
    EXPECT_EQ(w.resultado().recordCount(), 2);
}

// The pending bank status on the stand-in finds the receipts of two blanks and those without
// a status, as SQL Server does.
TEST_F(Recebimentos, PendenteAchaSemStatus) {
    db->exec("INSERT INTO cnc_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito) "
             "VALUES ('01', 200, '2024-06-27', 999, 150)");
    frmRecebimentos w;
    w.show();
    control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
    auto* mb = control<QComboBox>(w, "dcConcMB");
    mb->setCurrentIndex(mb->findData("  "));
    ASSERT_GE(mb->currentIndex(), 0);
    click(w, "cmdLocalizar");
    const int esperado = valor("SELECT count(*) FROM cnc_recebimento WHERE Rec_Concil_Bancaria = '  ' OR "
                               "Rec_Concil_Bancaria IS NULL").toInt();
    ASSERT_GT(esperado, 1);
    EXPECT_EQ(w.resultado().recordCount(), esperado);
}

namespace {

const QString kAlterado = " foi alterado por outro usuário desde a consulta. Consulte-o novamente.";

// The carry-over of MATRIZ SUL's receipts reaches instalments booked in months closed before June
// 2024, which refuse the receipt by their own period: where a test is about the receipts
// themselves, those months are opened.
void abrirMesesDaMatriz(const TestDb::Fresh& base) {
    base.exec("UPDATE cnc_fechamento_contabil SET FCont_Status = 0 WHERE FCont_Data < '2024-06-01'");
}

}  // namespace

// Two users on one receipt and on one forecast, each detail read before the other user's
// reconciliation: the stale detail's Conciliar writes nothing and names the item; the detail
// then shows the base's status, and a Conciliar over it goes on.
TEST_F(Recebimentos, DetalheVelhoNaoSobrescreveOutroUsuario) {
    trocarLigacao(&receivables::Janelas::conciliarRecebimento, receivables::Janelas().conciliarRecebimento);
    trocarLigacao(&receivables::Janelas::conciliar, receivables::Janelas().conciliar);
    const auto contagem = [&] {
        return valor("SELECT (SELECT count(*) FROM cnc_concil_manual) || '/' || (SELECT count(*) FROM cnc_concil_manual_rec)"
                     " || '/' || (SELECT count(*) FROM cnc_concil_manual_prec)");
    };
    const QString filtroRec = " WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 100 AND Rec_Data_Pag = '2024-06-27' "
                              "AND Rec_Banco = 341";
    // Both receipts of the day (banks 237 and 341), as the status by store and day leaves them.
    const QString filtroDia = filtroRec.left(filtroRec.indexOf(" AND Rec_Banco"));
    db->exec("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = '  '" + filtroDia);
    abrirMesesDaMatriz(*db);
    const QString antes = contagem();
    frmRec_Det d(kMatriz);
    s->onModal([&](QWidget& w) {
        db->exec("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = 'CM'" + filtroDia);
        s->clear();
        s->answer(ui::vbYes);
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "DV"); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(s->texts().value(s->texts().size() - 1), "O item 01/100/27-06-2024 banco 341" + kAlterado);
        EXPECT_EQ(contagem(), antes);
        EXPECT_EQ(valor("SELECT Rec_Concil_Bancaria FROM cnc_recebimento" + filtroRec), "CM");
        // Read again: DV over the CM it now shows.
        s->clear();
        s->answer(ui::vbYes);
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "DV"); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(valor("SELECT Rec_Concil_Bancaria FROM cnc_recebimento" + filtroRec), "DV");
        EXPECT_NE(contagem(), antes);
        w.close();
    });
    FormHelper::mostrarModal(d);

    // A forecast of that receipt, its MB.
    const odbc::Recordset rs = consulta("SELECT * FROM VW_Previsao_Recebimento_GRID WHERE Adm_Codigo_Admin = '01' AND "
                                        "PRec_Data_Pag_Real = '2024-06-27' AND PRec_Banco = 341 ORDER BY PRec_Numero_RO LIMIT 1");
    ASSERT_EQ(rs.recordCount(), 1);
    const auto chave = receivables::ChavePrevisao::daLinha(rs);
    const QString filtroRO = " WHERE PRec_Numero_RO = '" + chave.numeroRO +
                             "' AND Adm_Codigo_Admin = '01' AND PRec_Data_Pag_Real = '2024-06-27'";
    db->exec("UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = '  '" + filtroRO);
    const QString antesRO = contagem();
    frmPrevRec_Det p(chave);
    s->onModal([&](QWidget& w) {
        db->exec("UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = 'DV'" + filtroRO);
        s->clear();
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM", 1); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(s->texts().value(s->texts().size() - 1), chave.numeroRO.trimmed().prepend("O item ") + kAlterado);
        EXPECT_EQ(contagem(), antesRO);
        EXPECT_EQ(valor("SELECT PRec_Concil_Bancaria FROM cnc_previsao_recebimento" + filtroRO), "DV");
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM", 1); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(valor("SELECT PRec_Concil_Bancaria FROM cnc_previsao_recebimento" + filtroRO), "CM");
        w.close();
    });
    inquiry::abrirDetalhe(p, true);
}

// One user down the windows as the program opens them: the receipt's RO list (Conciliar →
// Não), an RO reconciled MB CM in the forecast detail the list opens, then the list's Conciliar
// CM with that RO ticked; back in the receipt's detail, Conciliar → Sim CM, twice. Each window
// shows what the one before it left: the RO gets one item, never a second; the receipt, already
// CM, gets a second only for the first Sim, which carries CM to its other ROs, and the second Sim
// finds nothing left to change.
TEST_F(Recebimentos, DetalhesEDepoisAListaDosROs) {
    janelasDoPrograma();
    const QString filtroRec = " WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 100 AND Rec_Data_Pag = '2024-06-27' "
                              "AND Rec_Banco = 341";
    db->exec("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = '  '" + filtroRec);
    db->exec("UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = '  ' " + kROsDaMatriz.mid(kROsDaMatriz.indexOf("WHERE")));
    const auto itens = [&](const QString& tabela) { return valor("SELECT count(*) FROM " + tabela).toInt(); };
    const int recAntes = itens("cnc_concil_manual_rec"), prevAntes = itens("cnc_concil_manual_prec");
    QString ro;
    const auto doRO = [&](const QString& coluna, const QString& tabela) {
        return valor("SELECT " + coluna + " FROM " + tabela + " WHERE PRec_Numero_RO = '" + ro +
                     "' AND PRec_Data_Pag = (SELECT PRec_Data_Pag FROM cnc_previsao_recebimento WHERE PRec_Numero_RO = '" +
                     ro + "' AND PRec_Data_Pag_Real = '2024-06-27' AND PRec_Banco = 341)");
    };
    const QString jaNoStatus = "Nenhum item foi conciliado: os itens escolhidos já estão com este status de conciliação.";
    abrirMesesDaMatriz(*db);
    frmRec_Det d(kMatriz);
    s->onModal([&](QWidget& det) {
        s->answer(ui::vbNo);
        s->onModal([&](QWidget& lista) {
            TickGrid& g = *static_cast<frmConcilMassaRec&>(lista).grade();
            const odbc::Recordset rs = g.recordset();
            ASSERT_GT(rs.recordCount(), 0);
            ro = rs.valueAt(0, rs.indexOf("PRec_Numero_RO")).toString().trimmed();
            g.setCurrentRow(0);
            s->onModal([&](QWidget& prev) {
                s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM", 1); });
                QTest::mouseClick(control<QPushButton>(prev, "cmdConciliar"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(prev, "cmdSair"), Qt::LeftButton);
            });
            QTest::mouseClick(control<QPushButton>(lista, "cmdSelecionar"), Qt::LeftButton);
            const odbc::Recordset lidas = g.recordset();
            EXPECT_EQ(lidas.valueAt(0, lidas.indexOf("PRec_Concil_Bancaria")).toString(), "CM");
            g.toggle(0);
            s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM"); });
            QTest::mouseClick(control<QPushButton>(lista, "cmdConciliar"), Qt::LeftButton);
            lista.close();
        });
        QTest::mouseClick(control<QPushButton>(det, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(itens("cnc_concil_manual_rec"), recAntes + 1);
        EXPECT_EQ(itens("cnc_concil_manual_prec"), prevAntes + 1);
        for (const bool ultima : {false, true}) {
            s->clear();
            s->answer(ui::vbYes);
            s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM"); });
            QTest::mouseClick(control<QPushButton>(det, "cmdConciliar"), Qt::LeftButton);
            EXPECT_EQ(s->texts().contains(jaNoStatus), ultima) << s->texts().join('|').toStdString();
        }
        det.close();
    });
    FormHelper::mostrarModal(d);
    // Every RO of the receipt at CM.
    EXPECT_EQ(valor("SELECT count(*) " + kROsDaMatriz + " AND PRec_Concil_Bancaria <> 'CM'"), "0");
    EXPECT_EQ(itens("cnc_concil_manual_rec"), recAntes + 2);
    EXPECT_EQ(itens("cnc_concil_manual_prec"), prevAntes + 1);
    EXPECT_EQ(doRO("count(*)", "cnc_concil_manual_prec"), "1");
    EXPECT_EQ(doRO("PRec_Concil_Bancaria", "cnc_previsao_recebimento"), "CM");
    EXPECT_EQ(valor("SELECT Rec_Concil_Bancaria FROM cnc_recebimento" + filtroRec), "CM");
}

namespace {

const QString kRealizadaRec = "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.";

// The receipt of LOJA SHOPPING (102) of 22/06/2024, bank 1, and its ROs; the sales 9910011 and
// 9910012 of RO991001 are paid that day, as every RO of the receipt is forecast to be but one.
const receivables::ChaveRecebimento kShopping{"01", "102", "22/06/2024", 1};

class RecebimentosDoisUsuarios : public Recebimentos {
protected:
    void SetUp() override {
        Recebimentos::SetUp();
        janelasDoPrograma();
    }
    // Headers, receipt items, forecast items, and headers with no item in any table.
    QString contagem() {
        return valor("SELECT (SELECT count(*) FROM cnc_concil_manual) || '/' || (SELECT count(*) FROM cnc_concil_manual_rec)"
                     " || '/' || (SELECT count(*) FROM cnc_concil_manual_prec) || '/' || (SELECT count(*) FROM "
                     "cnc_concil_manual m WHERE NOT EXISTS (SELECT 1 FROM cnc_concil_manual_trans i WHERE "
                     "i.cman_id_conciliacao = m.cman_id_conciliacao) AND NOT EXISTS (SELECT 1 FROM cnc_concil_manual_parc i "
                     "WHERE i.cman_id_conciliacao = m.cman_id_conciliacao) AND NOT EXISTS (SELECT 1 FROM "
                     "cnc_concil_manual_ajustes i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao) AND NOT EXISTS "
                     "(SELECT 1 FROM cnc_concil_manual_rec i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao) AND NOT "
                     "EXISTS (SELECT 1 FROM cnc_concil_manual_prec i WHERE i.cman_id_conciliacao = m.cman_id_conciliacao))");
    }
    static QString mais(const QString& antes, int h, int r, int p) {
        const QStringList n = antes.split('/');
        return QString("%1/%2/%3/%4").arg(n[0].toInt() + h).arg(n[1].toInt() + r).arg(n[2].toInt() + p).arg(n[3]);
    }
    // The MB statuses, each in brackets: the receipts of MATRIZ SUL of 27/06/2024 by bank, the
    // receipt of LOJA SHOPPING, its ROs, RO991001's sales.
    QString matriz() {
        return valor("SELECT string_agg(Rec_Banco || '[' || rpad(Rec_Concil_Bancaria, 2) || ']', ' ' ORDER BY Rec_Banco) "
                     "FROM cnc_recebimento WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 100 AND Rec_Data_Pag = "
                     "'2024-06-27'");
    }
    QString shopping() {
        return valor("SELECT (SELECT '[' || rpad(Rec_Concil_Bancaria, 2) || ']' FROM cnc_recebimento WHERE Adm_Codigo_Admin "
                     "= '01' AND Loj_Numero_Loja = 102 AND Rec_Data_Pag = '2024-06-22') || ' ' || (SELECT string_agg("
                     "PRec_Numero_RO || '[' || rpad(PRec_Concil_Bancaria, 2) || ']', ' ' ORDER BY PRec_Numero_RO) FROM "
                     "cnc_previsao_recebimento WHERE PRec_Numero_RO LIKE 'RO99%') || ' ' || (SELECT string_agg("
                     "conc_nsu_admin || '[' || rpad(CSint_Conc_Admin_Mov_Banco, 2) || ']', ' ' ORDER BY conc_nsu_admin) FROM "
                     "cnc_concil_transacao WHERE conc_nsu_admin IN (9910011, 9910012))");
    }
    // In the receipt's detail: Conciliar, the answer to the question, then the list's or the
    // dialog's part.
    void conciliar(QWidget& detalhe, int resposta, const std::function<void(QWidget&)>& depois) {
        s->answer(resposta);
        s->onModal(depois);
        QTest::mouseClick(control<QPushButton>(detalhe, "cmdConciliar"), Qt::LeftButton);
    }
    // In the list of the receipt's ROs: ticks the ROs, then Conciliar with the status asked.
    void conciliarROs(QWidget& lista, const QStringList& ros, const QString& status) {
        TickGrid& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        const odbc::Recordset rs = g.recordset();
        for (int r = 0; r < rs.recordCount(); ++r)
            if (ros.contains(rs.valueAt(r, rs.indexOf("PRec_Numero_RO")).toString().trimmed())) g.toggle(r);
        ASSERT_EQ(g.count(), ros.size());
        s->onModal([status](QWidget& dlg) { dialogo_de_item::confirmar(dlg, status); });
        QTest::mouseClick(control<QPushButton>(lista, "cmdConciliar"), Qt::LeftButton);
    }
};

}  // namespace

// A receipt's status goes by administrator, store and day, whatever the bank: MATRIZ SUL has two
// receipts of 27/06/2024. The pending one of bank 237 asked DV, with the one of bank 341 CM (never
// shown, no one changed it), writes nothing and says that the other receipt would change too; CM
// after another user turned the 341 receipt DV in the meantime names it as changed. Read again,
// DV finds the 341 receipt at DV already and goes.
TEST_F(RecebimentosDoisUsuarios, StatusDoRecebimentoSoNosRecebimentosConferidos) {
    abrirMesesDaMatriz(*db);
    const QString antes = contagem();
    ASSERT_EQ(matriz(), "237[  ] 341[CM]");
    frmRec_Det d({"01", "100", "27/06/2024", 237});
    s->onModal([&](QWidget& det) {
        s->clear();
        conciliar(det, ui::vbYes, [](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "DV"); });
        EXPECT_EQ(s->texts().mid(1), QStringList{"O item 01/100/27-06-2024 banco 341 também seria alterado por esta "
                                                 "conciliação e não foi escolhido. Nada foi gravado."});
        EXPECT_EQ(matriz(), "237[  ] 341[CM]");
        EXPECT_EQ(contagem(), antes);

        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = 'DV' WHERE Adm_Codigo_Admin = '01' AND "
                      "Loj_Numero_Loja = 100 AND Rec_Data_Pag = '2024-06-27' AND Rec_Banco = 341");
        outro.confirmarQuandoEsperarem();
        s->clear();
        conciliar(det, ui::vbYes, [](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM"); });
        outro.aguardar();
        EXPECT_EQ(s->texts().value(s->texts().size() - 1), "O item 01/100/27-06-2024 banco 341" + kAlterado);
        EXPECT_EQ(matriz(), "237[  ] 341[DV]");
        EXPECT_EQ(contagem(), antes);

        s->clear();
        conciliar(det, ui::vbYes, [](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "DV"); });
        // The carry-over reached the four ROs of bank 237 with two sales and two instalments.
        EXPECT_EQ(s->texts().value(s->texts().size() - 1),
                  kRealizadaRec + "\r\rA conciliação também alterou 4 ROs, 2 vendas e 2 parcelas.");
        EXPECT_EQ(matriz(), "237[DV] 341[DV]");
        EXPECT_EQ(contagem(), mais(antes, 1, 1, 0));
        det.close();
    });
    FormHelper::mostrarModal(d);
}

// An RO's bank movement is carried over to the sales by store and day: each sale of that day is
// read with the RO and must hold what the list read of it. Another user's write lands between the
// list's read and the run: every RO and sale he changed is named, a sale of an RO nobody ticked as
// not ticked, and nothing is written, the receipt included; the rows keep the other user's status.
TEST_F(RecebimentosDoisUsuarios, ROsDaListaSoNasVendasConferidas) {
    struct Caso {
        const char* nome;
        QStringList outro;       // the other user's writes
        QStringList marcadas;    // the ROs ticked
        QStringList alterados;   // the items named as changed
        QStringList recusas;     // then the rows refused
        const char* depois;      // shopping() afterwards
    };
    const Caso casos[] = {
        // Another RO of the day: its carry-over would reach RO991001's sales, which nobody ticked.
        {"venda de outro RO",
         {"UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910012"},
         {"RO99102B"},
         {},
         {"O item 9910011 também seria alterado por esta conciliação e é do RO RO991001, que não foi marcado: marque-o "
          "também para que a conciliação prossiga.",
          "O item 9910012 também seria alterado por esta conciliação e é do RO RO991001, que não foi marcado: marque-o "
          "também para que a conciliação prossiga.",
          "Nada foi gravado."},
         "[  ] RO991001[  ] RO99102B[  ] RO99103B[  ] RO99131B[  ] 9910011[  ] 9910012[DV]"},
        // The other user reconciled RO991001 DV with its sales; the list still shows it pending.
        {"RO e vendas de outro usuário",
         {"UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = 'DV' WHERE PRec_Numero_RO = 'RO991001'",
          "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin IN (9910011, 9910012)"},
         {"RO991001", "RO99102B"},
         {"RO991001", "9910011", "9910012"},
         {"Nada foi gravado."},
         "[  ] RO991001[DV] RO99102B[  ] RO99103B[  ] RO99131B[  ] 9910011[DV] 9910012[DV]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        ASSERT_EQ(shopping(), "[  ] RO991001[  ] RO99102B[  ] RO99103B[  ] RO99131B[  ] 9910011[  ] 9910012[  ]");
        const QString antes = contagem();
        frmRec_Det d(kShopping);
        s->onModal([&](QWidget& det) {
            s->clear();
            conciliar(det, ui::vbNo, [&](QWidget& lista) {
                OutraSessao outro(db->connectionString("zel_dados"));
                for (const QString& sql : c.outro) outro.execute(sql);
                outro.confirmarQuandoEsperarem();
                conciliarROs(lista, c.marcadas, "CM");
                outro.aguardar();
                lista.close();
            });
            det.close();
        });
        FormHelper::mostrarModal(d);
        QStringList alterados;
        for (const QString& k : c.alterados) alterados << "O item " + k + kAlterado;
        // After the question.
        EXPECT_EQ(s->texts().mid(1), QStringList{(alterados + c.recusas).join('\r')});
        EXPECT_EQ(shopping(), c.depois);
        EXPECT_EQ(contagem(), antes);
    }
}

// The RO list behind the forecast detail: RO991001 reconciled in its detail, the receipt already
// CM; then RO991001 and RO99102B ticked, CM. The receipt and RO991001 are at CM already and
// RO99102B alone is written: its run's header holds RO99102B's item, and no header stands
// without one.
TEST_F(RecebimentosDoisUsuarios, ListaSemCabecalhoVazio) {
    db->exec("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = 'CM' WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 102 "
             "AND Rec_Data_Pag = '2024-06-22'");
    const QString antes = contagem();
    frmRec_Det d(kShopping);
    s->onModal([&](QWidget& det) {
        conciliar(det, ui::vbNo, [&](QWidget& lista) {
            TickGrid& g = *static_cast<frmConcilMassaRec&>(lista).grade();
            const odbc::Recordset rs = g.recordset();
            for (int r = 0; r < rs.recordCount(); ++r)
                if (rs.valueAt(r, rs.indexOf("PRec_Numero_RO")).toString().trimmed() == "RO991001") g.setCurrentRow(r);
            s->onModal([&](QWidget& prev) {
                s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM", 1); });
                QTest::mouseClick(control<QPushButton>(prev, "cmdConciliar"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(prev, "cmdSair"), Qt::LeftButton);
            });
            QTest::mouseClick(control<QPushButton>(lista, "cmdSelecionar"), Qt::LeftButton);
            EXPECT_EQ(contagem(), mais(antes, 1, 0, 1));
            s->clear();
            conciliarROs(lista, {"RO991001", "RO99102B"}, "CM");
            EXPECT_EQ(s->texts(), QStringList({kRealizadaRec + "\r\rA conciliação alterou o RO marcado RO99102B."}));
            lista.close();
        });
        det.close();
    });
    FormHelper::mostrarModal(d);
    EXPECT_EQ(shopping(), "[CM] RO991001[CM] RO99102B[CM] RO99103B[  ] RO99131B[  ] 9910011[CM] 9910012[CM]");
    EXPECT_EQ(contagem(), mais(antes, 2, 0, 2));
    EXPECT_EQ(valor("SELECT string_agg(rtrim(i.PRec_Numero_RO), ',') FROM cnc_concil_manual_prec i WHERE "
                    "i.cman_id_conciliacao = (SELECT max(cman_id_conciliacao) FROM cnc_concil_manual)"),
              "RO99102B");
}

namespace {

// A sale of LOJA SHOPPING on a store-financed plan of two instalments, on RO99102B: its first
// instalment is forecast for the receipt's day, the second for a month later.
void vendaParcelada(const TestDb::Fresh& base, const char* contabilDaPrimeira = "2024-06-18", const char* mb = "  ") {
    base.exec("INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, "
              "Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef, CSint_Tipo_Plano, CSint_Numero_Parcelas, "
              "CSint_Data_Contabil, CSint_Data_Prev_Pag, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, "
              "CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CDet_Numero_RV, CDet_Data_RV, "
              "CDet_Data_Pag_RV) VALUES (9910021, '01', '2024-06-17 09:00:00', 102, 'CC', 200, 200, 200, '03', 2, "
              "'2024-06-17', '2024-06-22', '00', '  ', '  ', '  ', '00', 'RO99102B', '2024-06-18', '2024-06-22')");
    base.exec(QString("INSERT INTO cnc_concil_parcelas (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, "
                      "CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Data_Contabil, CParc_Data_RV, CParc_Data_Prev_Pag, "
                      "cparc_numero_rv, CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco) VALUES "
                      "(9910021, '01', '2024-06-17 09:00:00', 1, 100, '%1', '2024-06-18', '2024-06-22', 'RO99102B', '  ', "
                      "'%2'), (9910021, '01', '2024-06-17 09:00:00', 2, 100, '2024-07-18', '2024-06-18', '2024-07-22', "
                      "'RO99102B', '  ', '  ')")
                  .arg(contabilDaPrimeira, mb));
}

const QString kParcelaFechada = "O item 9910021 parcela 1 também seria alterado por esta conciliação e não pode receber "
                                "este status: Período Contábil Fechado. Nada foi gravado.";

}  // namespace

// The receipt's "Sim" carries its status to every RO of the receipt, their sales and their
// instalments: each is held against what the detail read of it, and against its own route. A
// row another user changed since the detail read it (his write lands at the moment of the
// write), or an instalment in a closed month, refuses the whole receipt with nothing written and
// names the row; read again, the receipt goes and the user is told what it carried over.
TEST_F(RecebimentosDoisUsuarios, SimSoNasLinhasConferidas) {
    struct Caso {
        const char* nome;
        const char* contabil;   // the first instalment's accounting date
        QString outro;          // the other user's write after the detail read
        QString recusa;
        const char* depois;     // shopping() and the instalments afterwards
    };
    const QString kRO = "[  ] RO991001[  ] RO99102B[%1] RO99103B[  ] RO99131B[  ] 9910011[  ] 9910012[%2] 1[%3] 2[  ]";
    const Caso casos[] = {
        {"RO", "2024-06-18",
         "UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = 'DV' WHERE PRec_Numero_RO = 'RO99102B'",
         "O item RO99102B (administradora 01, 18/06/2024)" + kAlterado, "DV|  |  "},
        {"venda", "2024-06-18", "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910012",
         "O item 9910012" + kAlterado, "  |DV|  "},
        {"parcela", "2024-06-18",
         "UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910021 AND "
         "CParc_Numero_Parcela = 1",
         "O item 9910021 parcela 1" + kAlterado, "  |  |DV"},
        {"parcela em mês fechado", "2024-05-20", QString(), kParcelaFechada, "  |  |  "},
    };
    const auto estado = [&] {
        return shopping() + " " +
               valor("SELECT string_agg(CParc_Numero_Parcela || '[' || rpad(CParc_Conc_Admin_Mov_Banco, 2) || ']', ' ' "
                     "ORDER BY CParc_Numero_Parcela) FROM cnc_concil_parcelas WHERE conc_nsu_admin = 9910021");
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        vendaParcelada(*db, c.contabil);
        const QString antes = contagem();
        frmRec_Det d(kShopping);
        s->onModal([&](QWidget& det) {
            s->clear();
            std::unique_ptr<OutraSessao> outro;
            if (!c.outro.isEmpty()) {
                outro = std::make_unique<OutraSessao>(db->connectionString("zel_dados"));
                outro->execute(c.outro);
                outro->confirmarQuandoEsperarem();
            }
            conciliar(det, ui::vbYes, [](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM"); });
            if (outro) outro->aguardar();
            EXPECT_EQ(s->texts().mid(1), QStringList{c.recusa});
            const QStringList depois = QString(c.depois).split('|');
            EXPECT_EQ(estado(), kRO.arg(depois[0], depois[1], depois[2]));
            EXPECT_EQ(contagem(), antes);
            if (QString(c.contabil) == "2024-05-20") {
                det.close();
                return;
            }
            // Read again (the detail reloads after the dialog): the receipt goes, over every row.
            s->clear();
            conciliar(det, ui::vbYes, [](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM"); });
            EXPECT_EQ(s->texts().mid(1),
                      QStringList{kRealizadaRec + "\r\rA conciliação também alterou 4 ROs, 2 vendas e 1 parcela."});
            EXPECT_EQ(estado(), "[CM] RO991001[CM] RO99102B[CM] RO99103B[CM] RO99131B[CM] 9910011[CM] 9910012[CM] 1[CM] 2[  ]");
            EXPECT_EQ(contagem(), mais(antes, 1, 1, 0));
            det.close();
        });
        FormHelper::mostrarModal(d);
    }
}

// The forecast's carry-over to its sales goes by the engine's rules: an exported sale whose MF
// the transaction detail would refuse refuses the forecast's MF too, named with the engine's
// reason; a sale another user changed since the detail read it refuses its MB. Read again, the
// MB goes, and the user is told how many sales it changed.
TEST_F(RecebimentosDoisUsuarios, PrevisaoSoNasVendasQueOMotorAceita) {
    const bool bloqueia = globals::gbBloqueiaExportados, automatica = globals::gbAlteraConcilAutomatica;
    globals::gbBloqueiaExportados = true;
    globals::gbAlteraConcilAutomatica = true;
    db->exec("UPDATE cnc_concil_transacao SET CSint_Flag_Exportado = 1 WHERE conc_nsu_admin = 9910011");
    const auto vendas = [&](const char* coluna) {
        return valor(QString("SELECT string_agg(conc_nsu_admin || '[' || rpad(%1, 2) || ']', ' ' ORDER BY conc_nsu_admin) "
                             "FROM cnc_concil_transacao WHERE conc_nsu_admin IN (9910011, 9910012)")
                         .arg(coluna));
    };
    db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = '00' WHERE conc_nsu_admin = 9910011");
    const QString antes = contagem();
    frmPrevRec_Det p(receivables::ChavePrevisao{"01", "RO991001", "17/06/2024", "22/06/2024", "102"});
    // The credited value differs from the adjusted one: MF asks whether DV is meant; it is not.
    s->answerAlways([](const ui::Message&) { return int(ui::vbNo); });
    s->onModal([&](QWidget& w) {
        s->clear();
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "CM", 0); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(s->texts().mid(1), QStringList{"O item 9910011 também seria alterado por esta conciliação e não pode receber este "
                                          "status: Não é Possível Realizar a Conciliação do Status MF no Estado Atual de 00. "
                                          "Nada foi gravado."});
        EXPECT_EQ(vendas("CSint_Conc_Admin_Mov_Financ"), "9910011[00] 9910012[  ]");
        EXPECT_EQ(contagem(), antes);

        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'CM' WHERE conc_nsu_admin = 9910012");
        outro.confirmarQuandoEsperarem();
        s->clear();
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "DV", 1); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        outro.aguardar();
        EXPECT_EQ(s->texts(), QStringList{"O item 9910012" + kAlterado});
        EXPECT_EQ(vendas("CSint_Conc_Admin_Mov_Banco"), "9910011[  ] 9910012[CM]");
        EXPECT_EQ(contagem(), antes);

        s->clear();
        s->onModal([](QWidget& dlg) { dialogo_de_item::confirmar(dlg, "DV", 1); });
        QTest::mouseClick(control<QPushButton>(w, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(s->texts(), QStringList{"A conciliação também alterou 2 vendas."});
        EXPECT_EQ(vendas("CSint_Conc_Admin_Mov_Banco"), "9910011[DV] 9910012[DV]");
        EXPECT_EQ(contagem(), mais(antes, 1, 0, 1));
        w.close();
    });
    inquiry::abrirDetalhe(p, true);
    globals::gbBloqueiaExportados = bloqueia;
    globals::gbAlteraConcilAutomatica = automatica;
}

// The RO list writes an RO's instalments too: one in a closed month, or one another user changed
// while the run waits for it, refuses the run by the instalment's number, with every other row in
// its way (the sales of RO991001, not ticked, and the sale that goes by its instalments): nothing
// is written, not even the receipt.
TEST_F(RecebimentosDoisUsuarios, ListaDosROsSoNasParcelasConferidas) {
    struct Caso {
        const char* nome;
        const char* contabil;
        const char* mb;        // the first instalment's MB when the list reads it
        QString outro;
        QString recusa;
        const char* depois;    // the first instalment's MB afterwards
    };
    const Caso casos[] = {
        // Several lines refuse the run: "Nada foi gravado." is said once, at the end.
        {"mês fechado", "2024-05-20", "DV", QString(), kParcelaFechada.chopped(QString(" Nada foi gravado.").size()), "DV"},
        {"outro usuário", "2024-06-18", "  ",
         "UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910021 AND "
         "CParc_Numero_Parcela = 1",
         "O item 9910021 parcela 1" + kAlterado, "DV"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        vendaParcelada(*db, c.contabil, c.mb);
        const QString antes = contagem();
        frmRec_Det d(kShopping);
        s->onModal([&](QWidget& det) {
            s->clear();
            conciliar(det, ui::vbNo, [&](QWidget& lista) {
                std::unique_ptr<OutraSessao> outro;
                if (!c.outro.isEmpty()) {
                    outro = std::make_unique<OutraSessao>(db->connectionString("zel_dados"));
                    outro->execute(c.outro);
                    outro->confirmarQuandoEsperarem();
                }
                conciliarROs(lista, {"RO99102B"}, "CM");
                if (outro) outro->aguardar();
                lista.close();
            });
            det.close();
        });
        FormHelper::mostrarModal(d);
        const QStringList ditos = s->texts().mid(1);
        ASSERT_EQ(ditos.size(), 1);
        EXPECT_TRUE(ditos[0].startsWith(c.recusa + "\r")) << ditos[0].toStdString();
        EXPECT_TRUE(ditos[0].contains("O item 9910011 também seria alterado por esta conciliação e é do RO RO991001"));
        EXPECT_TRUE(ditos[0].endsWith("Nada foi gravado."));
        EXPECT_EQ(shopping(), "[  ] RO991001[  ] RO99102B[  ] RO99103B[  ] RO99131B[  ] 9910011[  ] 9910012[  ]");
        EXPECT_EQ(valor("SELECT CParc_Conc_Admin_Mov_Banco FROM cnc_concil_parcelas WHERE conc_nsu_admin = 9910021 AND "
                        "CParc_Numero_Parcela = 1"),
                  c.depois);
        EXPECT_EQ(contagem(), antes);
    }
}
