// The correspondence search on small results built in memory: which rows are on each side,
// the fields of the record by criteria, the comparison shared by the sort and the merge (the
// date by its day, Null first), one record in one pair only, exact amounts, and the criteria
// dialog offscreen through its named controls.
#include "platform/core/Amount.h"
#include "reconciliation/BuscaCorrespondencias.h"
#include "reconciliation/frmCriteriosCorrespondencia.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using conciliacao::buscarCorrespondencias;
using conciliacao::camposOrdem;

// One row of the inquiry's result, with what a test varies.
struct Tr {
    // Two rows left at these defaults agree in the criteria 0 to 6, so a case changes only the
    // field that should keep them apart or put them in another order.
    QString origem = "A";   // A = administrator only, L = store, T = TEF, LT, AL ...
    QString nsu = "1001";
    QString adm = "01";
    int loja = 204;
    QVariant parcelas;      // Null unless the plan is "03"
    QString valor = "100.00";
    QString plano = "01";
    QDateTime data = QDateTime(QDate(2024, 6, 14), QTime(10, 0));
    QString autoriz = "A1";
    // Kept apart from nsu so that two rows can share the NSU being compared and still be told
    // apart in the pairs found.
    qint64 chave = 0;       // conc_nsu_admin; 0: the NSU
};

// The order here is the order of the values in addRow below; a column added or moved in one place
// must be added or moved in the other.
const QStringList kCampos = {
    "Origem_Admin", "Origem_Tef", "Origem_Loja", "Adm_Codigo_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja",
    "LOJ_NOME_LOJA", "NSU_Admin", "conc_nsu_admin", "Numero_Parcelas", "Valor_Valido", "CSint_Tipo_Plano",
    "CSint_Codigo_Autorizacao", "CSint_Info_Transacao", "CSint_NSU_tef", "Conc_Data_Transacao", "Conc_NSU_Admin_Alt",
    "CSint_Status_Adm", "CSint_Status_Tef", "Conc_Admin_Mov_Vendas", "Conc_Admin_Mov_Financ", "conc_numero_pedido",
    "Conc_Tipo_Transacao"};

odbc::Recordset resultado(const QList<Tr>& linhas) {
    QList<odbc::Field> f;
    for (const QString& c : kCampos) {
        // Text unless listed. The amount, date and integer columns get their own types so that the
        // search compares them as such rather than as text.
        int tipo = odbc::adVarWChar;
        if (c == "Valor_Valido") tipo = odbc::adNumeric;
        if (c == "Conc_Data_Transacao") tipo = odbc::adDBTimeStamp;
        if (c == "Loj_Numero_Loja" || c == "Numero_Parcelas") tipo = odbc::adInteger;
        if (c == "NSU_Admin" || c == "conc_nsu_admin") tipo = odbc::adBigInt;
        f << odbc::Field{c, tipo, 0};
    }
    odbc::Recordset rs(f);
    for (const Tr& t : linhas) {
        // Each letter in origem puts "*" in its flag and the others stay Null: "LT" marks the
        // store and TEF columns and leaves the administrator's Null.
        auto estrela = [&](QChar c) { return t.origem.contains(c) ? QVariant(QStringLiteral("*")) : QVariant(); };
        // The order number 77 and the type "01" exist only on rows without the administrator's
        // mark, so finding them in a pair proves they were taken from the store's side.
        rs.addRow({estrela('A'), estrela('T'), estrela('L'), t.adm, "ADM " + t.adm, t.loja, "LOJA " + QString::number(t.loja),
                   t.nsu.isEmpty() ? QVariant() : QVariant(t.nsu.toLongLong()), t.chave ? t.chave : t.nsu.toLongLong(),
                   t.parcelas, Amount::fromDecimalText(t.valor).toVariant(), t.plano, t.autoriz, QVariant(), QVariant(),
                   t.data, QVariant(), "A", "P", "  ", "  ", t.origem.contains('A') ? QVariant() : QVariant(qint64(77)),
                   t.origem.contains('A') ? QVariant() : QVariant("01")});
    }
    rs.moveFirst();
    return rs;
}

QStringList nomes(const odbc::Recordset& rs) {
    QStringList n;
    for (const auto& f : rs.fields()) n << f.name;
    return n;
}

// The pairs found, as "adm key-store key".
QStringList pares(const odbc::Recordset& rs) {
    QStringList r;
    // Positions are looked up by name because the front of the record changes with the criteria. A
    // pair "1-2" is administrator key 1 with store key 2.
    const int a = rs.indexOf("Adm_NSUAdmin"), l = rs.indexOf("Loj_NSUAdmin");
    for (int i = 0; i < rs.recordCount(); ++i) r << rs.valueAt(i, a).toString() + "-" + rs.valueAt(i, l).toString();
    return r;
}

Tr tr(const QString& origem, qint64 chave, std::function<void(Tr&)> f = {}) {
    Tr t;
    t.origem = origem;
    t.chave = chave;
    // Applied last, so it can override what was set above. The test for an empty function is
    // needed because calling an empty std::function throws.
    if (f) f(t);
    return t;
}

TEST(Correspondencias, CamposDoRegistroPorCriterios) {
    UiScript s;
    auto rs = buscarCorrespondencias(resultado({tr("A", 1), tr("L", 2)}), camposOrdem("0,1,2,3,4,5"));
    ASSERT_EQ(rs.recordCount(), 1);
    const QStringList n = nomes(rs);
    // Six criteria give eight fields because the administrator and the store each bring a name and
    // a code.
    EXPECT_EQ(n.mid(0, 8), QStringList({"Adm_NomeAdm", "Adm_CodAdm", "Adm_NSU", "Adm_NomeLoj", "Adm_NumLoj", "Adm_QtdParc",
                                        "Adm_Valor", "Adm_TpPlano"}));
    // A pair is equal in its criteria, so a single copy under the Adm_ prefix is enough and the
    // store's copy is left out. The date is not a criterion here, so both sides keep theirs.
    for (const char* ausente : {"Loj_CodAdm", "Loj_NSU", "Loj_NomeLoj", "Loj_QtdParc", "Loj_Valor", "Loj_TpPlano"})
        EXPECT_FALSE(n.contains(ausente)) << ausente;
    EXPECT_TRUE(n.contains("Adm_DataTrans"));
    EXPECT_TRUE(n.contains("Loj_DataTrans"));
    // Every field once; the fixed part in its order after the front.
    EXPECT_EQ(n.size(), QSet<QString>(n.begin(), n.end()).size());
    EXPECT_EQ(n.mid(8, 8), QStringList({"Adm_Status", "Loj_Status", "Adm_NSUAdmin", "Loj_NSUAdmin", "Adm_MV", "Loj_MV",
                                        "Adm_MF", "Loj_MF"}));
    EXPECT_EQ(n.last(), "Loj_TID");
    // The date chosen: the administrator's date in front, the store's still in the fixed part.
    const QStringList d = nomes(buscarCorrespondencias(resultado({}), camposOrdem("6,4")));
    // The result searched here has no rows: the fields depend on the criteria alone and are
    // present even when nothing is found.
    EXPECT_EQ(d.mid(0, 2), QStringList({"Adm_DataTrans", "Adm_Valor"}));
    EXPECT_TRUE(d.contains("Loj_DataTrans"));
    EXPECT_FALSE(d.contains("Loj_Valor"));
    // As a criterion the date has moved to the front, so the fixed part must not add it a second
    // time.
    EXPECT_EQ(d.count("Adm_DataTrans"), 1);
    // Values: the plan code kept, the Null instalment count 0, the order data of the store side.
    rs.moveFirst();
    EXPECT_EQ(rs.value("Adm_TpPlano").toString(), "01");
    EXPECT_EQ(rs.value("Adm_QtdParc").toInt(), 0);
    EXPECT_EQ(rs.value("Loj_NumeroPedido").toString(), "77");
    EXPECT_EQ(rs.value("Loj_TipoTransacao").toString(), "01");
    // Both rows carry "A" in CSint_Status_Adm and "P" in CSint_Status_Tef, so these two lines
    // check which column feeds each status.
    EXPECT_EQ(rs.value("Adm_Status").toString(), "A");
    EXPECT_EQ(rs.value("Loj_Status").toString(), "P");
    EXPECT_TRUE(s.messages().isEmpty());
}

// The cases of the merge, each a small result and the pairs it must give.
TEST(Correspondencias, CasosDaBusca) {
    const QDateTime dia(QDate(2024, 6, 14), QTime(10, 0));
    // Makes the change that tr applies to a row. The inner lambda captures the date by value
    // because the parameter is gone by the time it runs.
    auto em = [](QDateTime d) { return [d](Tr& t) { t.data = d; }; };
    struct Caso {
        const char* nome;
        // Codes as camposOrdem reads them. An empty text means no criteria, which must give no
        // pair at all rather than pair everything with everything.
        QString ordem;
        QList<Tr> linhas;
        // In the order the merge finds them, which follows the criteria and not the rows: with
        // date then value, the pair worth 10.00 ("2-4") comes before the one worth 20.00 ("1-3").
        QStringList esperado;
    };
    // Two cases traced. Instalments: administrator Null (key 1) and 3 (key 3) against store 3 (key
    // 2); Null is lower, so the administrator's side advances and 3 meets 3, giving "3-2". Two for
    // one: key 1 pairs with key 2 and both sides advance, then key 3 at 100.00 faces key 4 at
    // 200.00 and finds nothing.
    const QList<Caso> casos = {
        {"padrão", "0,1,2,3,4,5", {tr("A", 1), tr("L", 2)}, {"1-2"}},
        {"loja e TEF é lado da loja", "0,1,2,3,4,5", {tr("A", 1), tr("LT", 2)}, {"1-2"}},
        {"só TEF é lado da loja", "0,1,2,3,4,5", {tr("A", 1), tr("T", 2)}, {"1-2"}},
        {"administradora e loja em nenhum lado", "0,1,2,3,4,5", {tr("AL", 1), tr("L", 2), tr("AT", 3)}, {}},
        {"mesmo dia, outra hora", "6",
         {tr("A", 1, em(dia)), tr("L", 2, em(QDateTime(dia.date(), QTime(17, 45))))}, {"1-2"}},
        {"23:59 e 00:01 do dia seguinte", "6",
         {tr("A", 1, em(QDateTime(dia.date(), QTime(23, 59)))),
          tr("L", 2, em(QDateTime(dia.date().addDays(1), QTime(0, 1))))},
         {}},
        // Same day, times sorted against the value: sorted by the full time the second
        // administrator record would be missed.
        {"data antes do valor",
         "6,4",
         {tr("A", 1, [](Tr& t) { t.data = QDateTime(QDate(2024, 6, 14), QTime(9, 0)); t.valor = "20.00"; }),
          tr("A", 2, [](Tr& t) { t.data = QDateTime(QDate(2024, 6, 14), QTime(18, 0)); t.valor = "10.00"; }),
          tr("L", 3, [](Tr& t) { t.data = QDateTime(QDate(2024, 6, 14), QTime(20, 0)); t.valor = "20.00"; }),
          tr("L", 4, [](Tr& t) { t.data = QDateTime(QDate(2024, 6, 14), QTime(8, 0)); t.valor = "10.00"; })},
         {"2-4", "1-3"}},
        {"Null com Null é igual", "3", {tr("A", 1), tr("L", 2)}, {"1-2"}},
        {"Null contra valor avança o lado do Null", "3",
         {tr("A", 1), tr("A", 3, [](Tr& t) { t.parcelas = 3; }), tr("L", 2, [](Tr& t) { t.parcelas = 3; })},
         {"3-2"}},
        {"duas da administradora para uma da loja", "0,4",
         {tr("A", 1), tr("A", 3), tr("L", 2), tr("L", 4, [](Tr& t) { t.valor = "200.00"; })},
         {"1-2"}},
        {"o lado que termina para a busca", "0,4",
         {tr("A", 1), tr("L", 2), tr("L", 4)},
         {"1-2"}},
        {"critérios vazios", "", {tr("A", 1), tr("L", 2)}, {}},
        {"valor difere nos centavos", "4",
         {tr("A", 1, [](Tr& t) { t.valor = "123456789.01"; }), tr("L", 2, [](Tr& t) { t.valor = "123456789.02"; })},
         {}},
    };
    for (const Caso& c : casos) {
        // A new script for each case, so that a message box is charged to the case that raised it.
        UiScript s;
        EXPECT_EQ(pares(buscarCorrespondencias(resultado(c.linhas), camposOrdem(c.ordem))), c.esperado) << c.nome;
        EXPECT_TRUE(s.messages().isEmpty()) << c.nome;
    }
}

// The counterpart of the case that differs by one cent: the amount has more digits than a
// single-precision number keeps, so it must both match and come back with its cents intact.
TEST(Correspondencias, ValorGrandeExato) {
    UiScript s;
    const auto rs = buscarCorrespondencias(
        resultado({tr("A", 1, [](Tr& t) { t.valor = "123456789.01"; }), tr("L", 2, [](Tr& t) { t.valor = "123456789.01"; })}),
        camposOrdem("0,1,4"));
    ASSERT_EQ(rs.recordCount(), 1);
    const auto v = Amount::fromVariant(rs.valueAt(0, rs.indexOf("Adm_Valor")));
    // Stops the test here if the value is not an amount, since the next line dereferences it.
    ASSERT_TRUE(v);
    EXPECT_EQ(v->format(AmountStyle::Regional), "123.456.789,01");
}

// The order text's pieces become the criteria's fields; anything else stays as it is, and a
// search on it reports once with the search's own box and finds nothing.
TEST(Correspondencias, CriterioDesconhecido) {
    // Codes 0 to 10 are the dialog's eleven options, so 10 is the last one translated, and 12
    // passes through as the text "12".
    EXPECT_EQ(camposOrdem("0,10,12"), QStringList({"Adm_Codigo_Admin", "Conc_NSU_Admin_Alt", "12"}));
    EXPECT_TRUE(camposOrdem("").isEmpty());
    UiScript s;
    const auto rs = buscarCorrespondencias(resultado({tr("A", 1), tr("L", 2)}), camposOrdem("0,12"));
    EXPECT_EQ(rs.recordCount(), 0);
    // The result has no column called "12". The failure must end in one box and an empty record,
    // without an exception reaching the caller.
    ASSERT_EQ(s.messages().size(), 1);
    EXPECT_TRUE(s.last().text.startsWith("Erro: 3265/")) << s.last().text.toStdString();
    EXPECT_EQ(s.last().icon, 0);
}

TEST(Correspondencias, ComparacaoDeValores) {
    using conciliacao::compararValores;
    const QDateTime manha(QDate(2024, 6, 14), QTime(10, 0)), tarde(QDate(2024, 6, 14), QTime(17, 45));
    // The last argument asks for dates by their day: 10:00 and 17:45 of the same day are equal
    // with it and ordered without it. The sort and the merge must use the same setting, or equal
    // days would arrive in an order the merge does not expect.
    EXPECT_EQ(compararValores(manha, tarde, true), 0);
    EXPECT_LT(compararValores(manha, tarde, false), 0);
    EXPECT_LT(compararValores(QVariant(), QVariant("x"), false), 0);
    EXPECT_EQ(compararValores(QVariant(), QVariant(), false), 0);
    // An amount and a plain integer compare by their number, so a difference of type alone does
    // not part two equal values.
    EXPECT_EQ(compararValores(Amount::fromDecimalText(u"3").toVariant(), QVariant(3), false), 0);
}

// ---- the criteria dialog

class Criterios : public ::testing::Test {
protected:
    UiScript s;
    // The dialog reads ordem when it loads and writes both strings back, so the tests check these
    // members after abrir returns.
    QString ordem = "0,1,2,3,4,5", descricao;
    // Opens the dialog as the screen does and runs 'acao' on it.
    void abrir(std::function<void(frmCriteriosCorrespondencia&)> acao) {
        // Registered before mostrar, which does not return until the dialog closes. The action
        // must therefore close it, through a button or close(). The cast is unchecked and relies
        // on this dialog being the modal one.
        s.onModal([acao](QWidget& w) { acao(static_cast<frmCriteriosCorrespondencia&>(w)); });
        frmCriteriosCorrespondencia::mostrar(ordem, descricao, nullptr);
    }
    static QStringList destino(QWidget& d) {
        QStringList r;
        auto* l = control<QListWidget>(d, "lstDestino");
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // The row is a position. In lstOrigem it equals the option's code, but in lstDestino it
    // depends on what has been chosen and in which order.
    static void escolher(QWidget& d, const char* lista, int linha) {
        auto* l = control<QListWidget>(d, lista);
        l->setCurrentRow(linha);
    }
    // click() runs the button's handler before returning, so the next line already sees its
    // effect.
    static void clicar(QWidget& d, const char* botao) { control<QPushButton>(d, botao)->click(); }
};

TEST_F(Criterios, CargaPadraoEscreveADescricao) {
    abrir([](frmCriteriosCorrespondencia& d) {
        EXPECT_EQ(destino(d), QStringList({"ADMINISTRADORA", "NSU ADMINISTRADORA", "LOJA", "NÚMERO PARCELAS", "VALOR",
                                            "TIPO DE PLANO"}));
        // Still eleven with six chosen: choosing an option does not take it out of the list of
        // options.
        EXPECT_EQ(control<QListWidget>(d, "lstOrigem")->count(), 11);
        EXPECT_EQ(d.windowTitle(), "Seleção de Critérios");
        clicar(d, "cmdSair");
    });
    EXPECT_EQ(ordem, "0,1,2,3,4,5");
    EXPECT_EQ(descricao, "ADMINISTRADORA + NSU ADMINISTRADORA + LOJA + NÚMERO PARCELAS + VALOR + TIPO DE PLANO");
}

TEST_F(Criterios, RepetidoUmaVezESairMantemACarga) {
    ordem = "4,2,4";
    abrir([](frmCriteriosCorrespondencia& d) { clicar(d, "cmdSair"); });
    // Loading drops the second 4 and keeps the order of first appearance. Leaving by cmdSair gives
    // back this loaded list, not the text that was passed in.
    EXPECT_EQ(ordem, "4,2");
    EXPECT_EQ(descricao, "VALOR + LOJA");
}

TEST_F(Criterios, IncluiEExclui) {
    ordem = "";
    abrir([](frmCriteriosCorrespondencia& d) {
        escolher(d, "lstOrigem", 6);
        clicar(d, "cmdSelec_0");
        escolher(d, "lstOrigem", 2);
        clicar(d, "cmdSelec_0");
        clicar(d, "cmdSelec_0");   // already there: no change
        // Adds the options not yet chosen, in ascending order, after those already there: 6,2 is
        // followed by 0,1,3 and the rest.
        clicar(d, "cmdSelec_1");
        EXPECT_EQ(frmCriteriosCorrespondencia::textoOrdem(d.selecao()), "6,2,0,1,3,4,5,7,8,9,10");
        // Row 1 of the selection is code 2, the second one added; removing it leaves ten of the
        // eleven and brings code 0 up to that row.
        escolher(d, "lstDestino", 1);
        clicar(d, "cmdSelec_2");
        EXPECT_EQ(destino(d).mid(0, 2), QStringList({"DATA DA TRANSAÇÃO", "ADMINISTRADORA"}));
        clicar(d, "cmdSelec_2");   // nothing selected after the refill: no change
        EXPECT_EQ(d.selecao().size(), 10);
        clicar(d, "cmdSelecionar");
    });
    EXPECT_EQ(ordem, "6,0,1,3,4,5,7,8,9,10");
    EXPECT_TRUE(descricao.startsWith("DATA DA TRANSAÇÃO + ADMINISTRADORA + "));
}

TEST_F(Criterios, ExcluiTodosESelecionaVazio) {
    abrir([](frmCriteriosCorrespondencia& d) {
        clicar(d, "cmdSelec_3");
        EXPECT_TRUE(destino(d).isEmpty());
        // An empty selection is accepted and written back as empty text, with which the search
        // finds no pairs.
        clicar(d, "cmdSelecionar");
    });
    EXPECT_EQ(ordem, "");
    EXPECT_EQ(descricao, "");
}

// Enter adds in the options and removes in the selection; the default button follows the list.
TEST_F(Criterios, EnterEBotaoPadrao) {
    ordem = "0";
    abrir([](frmCriteriosCorrespondencia& d) {
        // Focus moves only within a visible, active window, and the default button follows the
        // focus. Each setFocus is followed by processEvents so that the change is handled before
        // isDefault is read.
        d.show();
        QApplication::setActiveWindow(&d);
        auto* origem = control<QListWidget>(d, "lstOrigem");
        auto* dest = control<QListWidget>(d, "lstDestino");
        origem->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(control<QPushButton>(d, "cmdSelec_0")->isDefault());
        origem->setCurrentRow(4);
        QTest::keyClick(origem, Qt::Key_Return);
        EXPECT_EQ(frmCriteriosCorrespondencia::textoOrdem(d.selecao()), "0,4");
        dest->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(control<QPushButton>(d, "cmdSelec_2")->isDefault());
        // The selection is 0,4 by now, so Enter on its first row removes code 0 and leaves "4".
        dest->setCurrentRow(0);
        QTest::keyClick(dest, Qt::Key_Return);
        EXPECT_EQ(frmCriteriosCorrespondencia::textoOrdem(d.selecao()), "4");
        // With the focus on neither list, the default goes back to the button that confirms the
        // selection.
        control<QPushButton>(d, "cmdAjuda")->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(control<QPushButton>(d, "cmdSelecionar")->isDefault());
        // Neither button was used to leave, so the dialog is closed here to let mostrar return.
        d.close();
    });
}

}  // namespace
