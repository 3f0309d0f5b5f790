// Reconciliations of adjustments, receipts and forecasts over a status that changed since the
// window read it: a mass list run twice, a list behind a detail that reconciled one of its rows,
// and a second user (a connection of its own) writing between the read and the write. Each write
// reads the item again in its transaction; the headers and items in the base are counted, and
// where a call carries its status beside or below the item (the receipts of a day, the ROs, the
// sales and instalments) every row it reaches is compared, statuses and values, before and after.
#include "reconciliation/Ligacoes.h"
#include "support/Ligacoes.h"
#include "support/OutraSessao.h"
#include "support/DialogoDeItem.h"
#include "reconciliation/ItensDaDemo.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include "reconciliation/frmConcilMassaAjustes.h"
#include "reconciliation/frmConcilMassaRec.h"
#include "forms/TickGrid.h"
#include "shell/SessaoShell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const QString kRealizada = "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.";
const QString kJaNoStatus = "Nenhum item foi conciliado: os itens escolhidos já estão com este status de conciliação.";
QString alterado(const QString& chave) {
    return "O item " + chave + " foi alterado por outro usuário desde a consulta. Consulte-o novamente.";
}

class ItensAlterados : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Ligacoes::detalheAjusteDaMassa, nullptr);
        trocarLigacao(&conciliacao::Ligacoes::detalhePrevisaoDaMassa, nullptr);
        SessaoShell::TearDown();
    }
    // Headers, and their adjustment, receipt and forecast items.
    QString linhas() {
        return valor("SELECT (SELECT count(*) FROM cnc_concil_manual) || '/' || (SELECT count(*) FROM "
                     "cnc_concil_manual_ajustes) || '/' || (SELECT count(*) FROM cnc_concil_manual_rec) || '/' || "
                     "(SELECT count(*) FROM cnc_concil_manual_prec)");
    }
    static QString mais(const QString& antes, int h, int a, int r, int p) {
        const QStringList n = antes.split('/');
        return QString("%1/%2/%3/%4").arg(n[0].toInt() + h).arg(n[1].toInt() + a).arg(n[2].toInt() + r).arg(n[3].toInt() + p);
    }
    QString statusAjuste(const char* ident) {
        return valor(QString("SELECT '[' || rpad(coalesce(Aj_Conc_Admin_Mov_Financ, ''), 2) || ']' FROM cnc_ajustes WHERE "
                             "Aj_Identificador = '%1'").arg(ident));
    }
    QString statusRO(const char* ro, const char* coluna = "PRec_Concil_Bancaria") {
        return valor(QString("SELECT '[' || rpad(coalesce(%1, ''), 2) || ']' FROM cnc_previsao_recebimento WHERE "
                             "PRec_Numero_RO = '%2'").arg(coluna, ro));
    }
    QString statusRecebimento() {
        return valor("SELECT '[' || rpad(coalesce(Rec_Concil_Bancaria, ''), 2) || ']' FROM cnc_recebimento WHERE "
                     "Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 102 AND Rec_Data_Pag = '2024-06-22' AND Rec_Banco = 1");
    }
    // A mouse click on a named button.
    static void clicar(QWidget& w, const char* nome) {
        auto* b = control<QAbstractButton>(w, nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The dialog's type, status, first justification and a description, then Confirmar.
    static void confirmar(QWidget& d, const QString& status, int tipo = 0) { dialogo_de_item::confirmar(d, status, tipo); }
    // The text of a row's cell under the column 'titulo'.
    static QString celula(TickGrid& g, int linha, const QString& titulo) {
        const QAbstractItemModel& m = *g.view()->model();
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.headerData(c, Qt::Horizontal).toString() == titulo) return m.index(linha, c).data().toString().trimmed();
        ADD_FAILURE() << "no column " << titulo.toStdString();
        return {};
    }
    // The grid row of an RO (the list's order is its search's).
    static int linhaRO(TickGrid& g, const char* ro) {
        const odbc::Recordset rs = g.recordset();
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, rs.indexOf("PRec_Numero_RO")).toString().trimmed() == ro) return r;
        ADD_FAILURE() << "no RO " << ro;
        return 0;
    }
    // Ticks the rows, then Conciliar with the status asked in the dialog.
    void conciliar(QWidget& lista, TickGrid& g, std::initializer_list<int> marcadas, const QString& status) {
        for (int r : marcadas) g.toggle(r);
        s->onModal([status](QWidget& d) { confirmar(d, status); });
        clicar(lista, "cmdConciliar");
    }
    odbc::Recordset ajustes() { return consulta(itens_da_demo::kAjustes); }
    // Every row the receipts', ROs' and sales' calls of LOJA SHOPPING (and of LOJA SALVADOR, which
    // may join its hierarchy) can reach, statuses and values, one entry a field.
    QMap<QString, QString> estado() {
        const odbc::Recordset rs = consulta(
            "SELECT 'recebimento ' || Rec_Data_Pag || ' banco ' || Rec_Banco AS k, '[' || rpad(coalesce(Rec_Concil_Bancaria, "
            "''), 2) || ']' AS v FROM cnc_recebimento WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (102, 202) "
            "UNION ALL SELECT 'RO ' || rtrim(PRec_Numero_RO) || ' ' || c.n, c.v FROM cnc_previsao_recebimento p CROSS JOIN "
            "LATERAL (VALUES ('MF', '[' || rpad(coalesce(p.PRec_Conc_Admin_Mov_Financ, ''), 2) || ']'), ('MB', '[' || "
            "rpad(coalesce(p.PRec_Concil_Bancaria, ''), 2) || ']'), ('crédito', coalesce(p.PRec_Valor_Credito::text, '-')), "
            "('depositado', coalesce(p.PRec_Valor_Depositado::text, '-')), ('pagamento', coalesce(p.PRec_Data_Pag_Real::text, "
            "'-')), ('banco', coalesce(p.PRec_Banco::text, '-'))) c(n, v) WHERE p.Adm_Codigo_Admin = '01' AND "
            "p.Loj_Numero_Loja IN (102, 202) "
            "UNION ALL SELECT 'venda ' || conc_nsu_admin || ' ' || c.n, '[' || rpad(coalesce(c.v, ''), 2) || ']' FROM "
            "cnc_concil_transacao t CROSS JOIN LATERAL (VALUES ('MF', t.CSint_Conc_Admin_Mov_Financ), ('MB', "
            "t.CSint_Conc_Admin_Mov_Banco)) c(n, v) WHERE t.Adm_Codigo_Admin = '01' AND t.Loj_Numero_Loja IN (102, 202) "
            "UNION ALL SELECT 'parcela ' || pa.conc_nsu_admin || '/' || pa.CParc_Numero_Parcela || ' ' || c.n, '[' || "
            "rpad(coalesce(c.v, ''), 2) || ']' FROM cnc_concil_parcelas pa CROSS JOIN LATERAL (VALUES ('MF', "
            "pa.CParc_Conc_Admin_Mov_Financ), ('MB', pa.CParc_Conc_Admin_Mov_Banco)) c(n, v) WHERE pa.Adm_Codigo_Admin = '01' "
            "AND EXISTS (SELECT 1 FROM cnc_concil_transacao t WHERE t.conc_nsu_admin = pa.conc_nsu_admin AND "
            "t.Adm_Codigo_Admin = pa.Adm_Codigo_Admin AND t.Conc_Data_Transacao = pa.Conc_Data_Transacao AND "
            "t.Loj_Numero_Loja IN (102, 202))");
        QMap<QString, QString> m;
        odbc::Recordset r = rs;
        for (r.moveFirst(); !r.isEOF(); r.moveNext()) m.insert(r.text("k"), r.text("v"));
        return m;
    }
    // What changed between two states: "venda 9910011 MB: [  ] -> [CM]", in key order.
    static QStringList mudancas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois) {
        QStringList m;
        QStringList chaves = antes.keys() + depois.keys();
        chaves.removeDuplicates();
        chaves.sort();
        for (const QString& k : chaves)
            if (antes.value(k, "∅") != depois.value(k, "∅"))
                m << k + ": " + antes.value(k, "∅") + " -> " + depois.value(k, "∅");
        return m;
    }
    // A second receipt of LOJA SHOPPING's day, through bank 341.
    void recebimento341(const char* mb = "  ") {
        db->exec(QString("INSERT INTO cnc_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, "
                         "Rec_Agencia, Rec_Conta_Corrente, Rec_Valor_Credito, Rec_Info_Recebimento, Rec_Concil_Bancaria) "
                         "VALUES ('01', 102, DATE '2024-06-22', 341, '0341', '34100-1', 100.00, 'CRED 01 ITAU', '%1')")
                     .arg(mb));
    }
    // A sale of LOJA SHOPPING on a store-financed plan of two instalments, on RO99102B and paid on
    // the receipt's day: its MF and MB live on the instalments, the first forecast for that day.
    void vendaParcelada() {
        db->exec("INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, "
                 "Prod_Codigo, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Valor_Tef, CSint_Tipo_Plano, CSint_Numero_Parcelas, "
                 "CSint_Data_Contabil, CSint_Data_Prev_Pag, Csint_Data_Pag_Real, CSint_Conc_Admin_Mov_Vendas, "
                 "CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, "
                 "CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV) VALUES (9910021, '01', '2024-06-17 09:00:00', 102, 'CC', "
                 "200, 200, 200, '03', 2, '2024-06-17', '2024-06-22', '2024-06-22', '00', '  ', '  ', '  ', '00', 'RO99102B', "
                 "'2024-06-18', '2024-06-22')");
        db->exec("INSERT INTO cnc_concil_parcelas (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CParc_Numero_Parcela, "
                 "CParc_Valor_Parcela, CParc_Data_Contabil, CParc_Data_RV, CParc_Data_Prev_Pag, cparc_numero_rv, "
                 "CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco) VALUES (9910021, '01', '2024-06-17 09:00:00', 1, "
                 "100, '2024-06-18', '2024-06-18', '2024-06-22', 'RO99102B', '  ', '  '), (9910021, '01', "
                 "'2024-06-17 09:00:00', 2, 100, '2024-07-18', '2024-06-18', '2024-07-22', 'RO99102B', '  ', '  ')");
    }
    conciliacao::ROsDoRecebimento ros() { return itens_da_demo::ros(consulta(itens_da_demo::kROs)); }
};

// The adjustment list: the rows it reconciled show the status written and lose their ticks; a
// row ticked again at that status writes nothing; a row another user reconciled meanwhile is
// refused by name while the others go; a row the detail reconciled shows the detail's status.
TEST_F(ItensAlterados, MassaAjustes) {
    ASSERT_EQ(ajustes().recordCount(), 3);   // AJ9911-1, -2, -3, all pending
    const QString antes = linhas();
    trocarLigacao(&conciliacao::Ligacoes::detalheAjusteDaMassa, [this](const conciliacao::Ajuste& a, QWidget& pai) {
        // The detail's Conciliar, over the status it read.
        conciliacao::Ajuste lido = a;
        lido.status = valor("SELECT coalesce(Aj_Conc_Admin_Mov_Financ, '') FROM cnc_ajustes WHERE Aj_Identificador = '" +
                            a.identificador + "'");
        s->onModal([](QWidget& d) { confirmar(d, "AP"); });
        frmConcilManualAjustes::mostrar(lido, &pai);
    });
    s->onModal([&](QWidget& lista) {
        auto& g = *static_cast<frmConcilMassaAjustes&>(lista).grade();
        conciliar(lista, g, {0, 2}, "CB");
        EXPECT_EQ(s->texts(), QStringList{kRealizada});
        EXPECT_EQ(linhas(), mais(antes, 1, 2, 0, 0));
        EXPECT_EQ(celula(g, 0, "MF") + celula(g, 1, "MF") + celula(g, 2, "MF"), "CBCB");
        EXPECT_EQ(g.count(), 0);
        EXPECT_FALSE(g.isTicked(0) || g.isTicked(2));

        // The same row again at the same status: nothing, and the user is told so.
        s->clear();
        conciliar(lista, g, {0}, "CB");
        EXPECT_EQ(s->texts(), QStringList{kJaNoStatus});
        EXPECT_EQ(linhas(), mais(antes, 1, 2, 0, 0));

        // Another user reconciles AJ9911-2, which the list still shows pending; AJ9911-1, which the
        // list shows as it wrote it, goes on to TA.
        db->exec("UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = 'DE' WHERE Aj_Identificador = 'AJ9911-2'");
        s->clear();
        EXPECT_FALSE(g.isTicked(0));   // at the status asked: its tick went too
        conciliar(lista, g, {0, 1}, "TA");
        EXPECT_EQ(s->texts(), QStringList({kRealizada, alterado("AJ9911-2")}));
        EXPECT_EQ(linhas(), mais(antes, 2, 3, 0, 0));
        EXPECT_EQ(statusAjuste("AJ9911-1") + statusAjuste("AJ9911-2") + statusAjuste("AJ9911-3"), "[TA][DE][CB]");
        EXPECT_TRUE(g.isTicked(1));   // refused: its tick stays, its cell as read
        EXPECT_EQ(celula(g, 1, "MF"), "");
        g.toggle(1);

        // The detail of AJ9911-3 reconciles it AP; the list shows AP, and AP again writes nothing.
        s->clear();
        g.setCurrentRow(2);
        clicar(lista, "cmdSelecionar");
        EXPECT_EQ(statusAjuste("AJ9911-3"), "[AP]");
        EXPECT_EQ(celula(g, 2, "MF"), "AP");
        conciliar(lista, g, {2}, "AP");
        EXPECT_EQ(s->texts(), QStringList({kJaNoStatus}));
        EXPECT_EQ(linhas(), mais(antes, 3, 4, 0, 0));
        lista.close();
    });
    frmConcilMassaAjustes::mostrar(ajustes(), nullptr);
}

// A receipt's ROs: the receipt and two ROs once, the answer naming the ticked ROs it changed;
// the ticks, the rows and the totals stay, each row showing what the base holds; Conciliar again on
// the same ticks finds everything at the status it wrote and writes nothing; an RO another user
// reconciled refuses the whole run, the one ticked beside it and the receipt included; the forecast
// detail's reconciliation shows in the list.
TEST_F(ItensAlterados, MassaRecebimento) {
    conciliacao::ROsDoRecebimento r = ros();
    ASSERT_EQ(r.ros.recordCount(), 4);   // RO991001, RO99102B, RO99103B, RO99131B
    const QString antes = linhas();
    trocarLigacao(&conciliacao::Ligacoes::detalhePrevisaoDaMassa, [this](const conciliacao::Previsao& p, QWidget& pai) {
        conciliacao::Previsao lida = p;
        lida.statusMB = valor("SELECT coalesce(PRec_Concil_Bancaria, '') FROM cnc_previsao_recebimento WHERE "
                              "PRec_Numero_RO = '" + p.numeroRO + "'");
        s->onModal([](QWidget& d) { confirmar(d, "CM", 1); });
        frmConcilManualPrevRec::mostrar(lida, &pai);
    });
    s->onModal([&](QWidget& lista) {
        auto& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        const auto mb = [&](const char* ro) { return celula(g, linhaRO(g, ro), "MB"); };
        const auto painel = [&] { return g.panelText(6); };
        conciliar(lista, g, {linhaRO(g, "RO991001"), linhaRO(g, "RO99103B")}, "CM");
        const QString marcado = painel();
        // RO991001's two sales took the status too, and the user is told which ROs changed.
        EXPECT_EQ(s->texts(), QStringList{kRealizada + "\r\rA conciliação alterou os ROs marcados RO991001 e RO99103B. "
                                                       "A conciliação também alterou 2 vendas."});
        EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 2));
        EXPECT_EQ(statusRecebimento() + statusRO("RO991001") + statusRO("RO99103B"), "[CM][CM][CM]");
        // Each row as the base holds it, the ticks and the marked total as they were.
        EXPECT_EQ(mb("RO991001") + "|" + mb("RO99102B") + "|" + mb("RO99103B"), "CM||CM");
        EXPECT_EQ(g.count(), 2);
        EXPECT_TRUE(g.isTicked(linhaRO(g, "RO991001")) && g.isTicked(linhaRO(g, "RO99103B")));
        EXPECT_EQ(g.recordset().recordCount(), 4);

        // The same ticks again: everything is at the status asked.
        s->clear();
        conciliar(lista, g, {}, "CM");
        EXPECT_EQ(s->texts(), QStringList{kJaNoStatus});
        EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 2));
        EXPECT_EQ(painel(), marcado);

        // Another user reconciles RO99102B: ticked with RO99131B, nothing is written.
        db->exec("UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = 'DV' WHERE PRec_Numero_RO = 'RO99102B'");
        s->clear();
        for (int linha : g.tickedRows()) g.toggle(linha);
        const auto estadoAntes = estado();
        conciliar(lista, g, {linhaRO(g, "RO99102B"), linhaRO(g, "RO99131B")}, "CM");
        EXPECT_EQ(s->texts(), QStringList({alterado("RO99102B") + "\rNada foi gravado."}));
        EXPECT_EQ(mudancas(estadoAntes, estado()), QStringList{});
        EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 2));
        EXPECT_EQ(mb("RO99102B") + mb("RO99131B"), "DV");
        EXPECT_EQ(g.count(), 2);

        // The forecast detail of RO99102B reconciles its MB as CM: the list shows it, the ticks stay.
        s->clear();
        g.setCurrentRow(linhaRO(g, "RO99102B"));
        clicar(lista, "cmdSelecionar");
        EXPECT_EQ(statusRO("RO99102B"), "[CM]");
        EXPECT_EQ(mb("RO99102B"), "CM");
        EXPECT_EQ(linhas(), mais(antes, 2, 0, 1, 3));
        EXPECT_EQ(g.count(), 2);

        // The same ticks go: RO99102B is at the status asked, RO99131B is written.
        s->clear();
        conciliar(lista, g, {}, "CM");
        EXPECT_EQ(s->texts(), QStringList{kRealizada + "\r\rA conciliação alterou o RO marcado RO99131B."});
        EXPECT_EQ(statusRO("RO99102B") + statusRO("RO99131B"), "[CM][CM]");
        EXPECT_EQ(linhas(), mais(antes, 3, 0, 1, 4));
        lista.close();
    });
    frmConcilMassaRec::mostrar(r, {"01", "102", "22/06/2024", 1, ""}, nullptr);
}

// One item, by two users: each dialog opened over what its window read; the other user's
// reconciliation lands between the read and the write. Nothing is written for the item and the
// user reads which item and why; a window that read the item after it goes on.
TEST_F(ItensAlterados, DoisUsuarios) {
    struct Caso {
        const char* nome;
        const char* outro;   // the other user's write
        std::function<void(const QString& visto)> abrir;
        const char* status;  // what the first user asks
        int tipo;
        const char* chave;
        const char* depois;  // the item's status afterwards
        std::function<QString()> ler;
    };
    const Caso casos[] = {
        {"recebimento", "UPDATE cnc_recebimento SET Rec_Concil_Bancaria = 'CM' WHERE Loj_Numero_Loja = 102 AND "
                        "Rec_Data_Pag = '2024-06-22'",
         [](const QString& visto) { frmConcilManualRec::mostrar({"01", "102", "22/06/2024", 1, visto}, nullptr); }, "DV", 0,
         "01/102/22-06-2024 banco 1", "[CM]", [this] { return statusRecebimento(); }},
        {"ajuste", "UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = 'AP' WHERE Aj_Identificador = 'AJ9911-1'",
         [](const QString& visto) {
             frmConcilManualAjustes::mostrar(
                 conciliacao::Ajuste{"01", "RV99111B", {2024, 7, 1}, {2024, 7, 13}, "101", "AJ9911-1", visto}, nullptr);
         },
         "DE", 0, "AJ9911-1", "[AP]", [this] { return statusAjuste("AJ9911-1"); }},
        {"previsao", "UPDATE cnc_previsao_recebimento SET PRec_Conc_Admin_Mov_Financ = 'CM' WHERE PRec_Numero_RO = 'RO991001'",
         [](const QString& visto) {
             frmConcilManualPrevRec::mostrar({"01", "RO991001", "17/06/2024", "22/06/2024", "102", visto, ""}, nullptr);
         },
         "DV", 0, "RO991001", "[CM]", [this] { return statusRO("RO991001", "PRec_Conc_Admin_Mov_Financ"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        const QString antes = linhas();
        s->onModal([&](QWidget& d) {
            db->exec(c.outro);
            confirmar(d, c.status, c.tipo);
        });
        c.abrir("");
        EXPECT_EQ(s->texts(), QStringList{alterado(c.chave)});
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(c.ler(), c.depois);
        // Read again, the window believes what the base holds: the write goes on.
        s->clear();
        s->answerAlways([](const ui::Message&) { return int(ui::vbNo); });
        s->onModal([&](QWidget& d) { confirmar(d, c.status, c.tipo); });
        c.abrir(QString(c.depois).mid(1, 2));
        EXPECT_EQ(c.ler(), QString("[%1]").arg(c.status));
        EXPECT_NE(linhas(), antes);
    }
}

}  // namespace

namespace {

const QString kDoRO = " também seria alterado por esta conciliação e é do RO ";
// A line of a warning of several, whose "Nada foi gravado." is said once at its end.
QString semNada(const QString& frase) { return frase.chopped(QString("Nada foi gravado.").size()).trimmed(); }
QString naoMarcado(const QString& venda, const QString& ro) {
    return "O item " + venda + kDoRO + ro + ", que não foi marcado: marque-o também para que a conciliação prossiga. "
           "Nada foi gravado.";
}

// The RO list's call by store and day writes every sale of LOJA SHOPPING paid on 22/06/2024: a
// sale of an RO nobody ticked (RO991001's two, one of them set DV by another user before the list
// was read) refuses the whole run by name, nothing written, not even the receipt; so does one
// another user changes at the moment of the write (told as not ticked, not as changed). Ticked
// with RO991001 the run would go, but RO99103B, whose real payment date (which its call writes)
// another user moves at the moment of the write, refuses it whole.
TEST_F(ItensAlterados, ListaSoNasVendasDosROsMarcados) {
    db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910012");
    conciliacao::ROsDoRecebimento r = ros();
    s->onModal([&](QWidget& lista) {
        auto& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        const auto antes = estado();
        const QString contagem = linhas();
        conciliar(lista, g, {linhaRO(g, "RO99102B")}, "CM");
        EXPECT_EQ(s->texts(), QStringList{semNada(naoMarcado("9910011", "RO991001")) + "\r" +
                                          semNada(naoMarcado("9910012", "RO991001")) + "\rNada foi gravado."});
        EXPECT_EQ(mudancas(antes, estado()), QStringList{});
        EXPECT_EQ(linhas(), contagem);

        s->clear();
        {
            OutraSessao outro(db->connectionString("zel_dados"));
            outro.execute("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910011");
            outro.confirmarQuandoEsperarem();
            conciliar(lista, g, {}, "CM");   // RO99102B still ticked
            outro.aguardar();
        }
        EXPECT_EQ(s->texts(), QStringList{semNada(naoMarcado("9910011", "RO991001")) + "\r" +
                                          semNada(naoMarcado("9910012", "RO991001")) + "\rNada foi gravado."});
        EXPECT_EQ(mudancas(antes, estado()), QStringList{"venda 9910011 MB: [  ] -> [DV]"});
        EXPECT_EQ(linhas(), contagem);

        s->clear();
        const auto depois = estado();
        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_previsao_recebimento SET PRec_Data_Pag_Real = '2024-06-23' WHERE PRec_Numero_RO = 'RO99103B'");
        outro.confirmarQuandoEsperarem();
        conciliar(lista, g, {linhaRO(g, "RO991001"), linhaRO(g, "RO99103B")}, "CM");
        outro.aguardar();
        EXPECT_EQ(s->texts(), QStringList{alterado("RO99103B") + "\rNada foi gravado."});
        EXPECT_EQ(mudancas(depois, estado()), QStringList{"RO RO99103B pagamento: 2024-06-22 -> 2024-06-23"});
        EXPECT_EQ(linhas(), contagem);
        lista.close();
    });
    frmConcilMassaRec::mostrar(r, {"01", "102", "22/06/2024", 1, ""}, nullptr);
}

// A sale whose MB lives on its instalments takes no MB of its own, from the RO list's call by store
// and day either. Another user sets its first instalment DV at the moment of the write: the
// instalment is told as changed and the sale by its own rule, and nothing is written, not even the
// receipt. Read again, the sale's own rule still refuses the run, nothing written.
TEST_F(ItensAlterados, ListaNaoDaMBAVendaParcelada) {
    vendaParcelada();
    conciliacao::ROsDoRecebimento r = ros();
    const QString parcelada = "O item 9910021 também seria alterado por esta conciliação e não pode receber este status: "
                              "Não É Possível Realizar a Conciliação do Status MB Para Uma Transação Parcelada! O "
                              "Procedimento Deverá Ser Realizado Através das Parcelas. Nada foi gravado.";
    s->onModal([&](QWidget& lista) {
        auto& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        const auto antes = estado();
        const QString contagem = linhas();
        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910021 AND "
                      "CParc_Numero_Parcela = 1");
        outro.confirmarQuandoEsperarem();
        conciliar(lista, g, {linhaRO(g, "RO991001"), linhaRO(g, "RO99102B")}, "CM");
        outro.aguardar();
        EXPECT_EQ(s->texts(), QStringList{alterado("9910021 parcela 1") + "\r" + parcelada});
        EXPECT_EQ(mudancas(antes, estado()), QStringList{"parcela 9910021/1 MB: [  ] -> [DV]"});
        EXPECT_EQ(linhas(), contagem);

        s->clear();
        const auto depois = estado();
        conciliar(lista, g, {}, "CM");   // the same ticks
        EXPECT_EQ(s->texts(), QStringList{parcelada});
        EXPECT_EQ(mudancas(depois, estado()), QStringList{});
        EXPECT_EQ(linhas(), contagem);
        lista.close();
    });
    frmConcilMassaRec::mostrar(r, {"01", "102", "22/06/2024", 1, ""}, nullptr);
}

// The receipt's status goes by store and day: the one of bank 341 goes along with it while it
// holds what the receipt holds, and the answer names it. Run after run the list holds it against
// what its last run left (CM, DV, CM again), not against what it read when it opened; a change by
// another user at the moment of a run is still refused by name, nothing written.
TEST_F(ItensAlterados, ListaReleOsOutrosRecebimentos) {
    recebimento341();
    conciliacao::ROsDoRecebimento r = ros();
    s->onModal([&](QWidget& lista) {
        auto& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        QString contagem = linhas();
        for (const char* st : {"CM", "DV", "CM"}) {
            SCOPED_TRACE(st);
            s->clear();
            const auto antes = estado();
            conciliar(lista, g, {}, st);
            EXPECT_EQ(s->texts(), QStringList{kRealizada + "\r\rA conciliação também alterou o recebimento "
                                                           "01/102/22-06-2024 banco 341."});
            const QString de = antes.value("recebimento 2024-06-22 banco 1");
            EXPECT_EQ(mudancas(antes, estado()),
                      QStringList({QString("recebimento 2024-06-22 banco 1: %1 -> [%2]").arg(de, st),
                                   QString("recebimento 2024-06-22 banco 341: %1 -> [%2]").arg(de, st)}));
            EXPECT_EQ(linhas(), mais(contagem, 1, 0, 1, 0));
            contagem = linhas();
        }
        s->clear();
        const auto antes = estado();
        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = '  ' WHERE Loj_Numero_Loja = 102 AND Rec_Data_Pag = "
                      "'2024-06-22' AND Rec_Banco = 341");
        outro.confirmarQuandoEsperarem();
        conciliar(lista, g, {}, "DV");
        outro.aguardar();
        EXPECT_EQ(s->texts(), QStringList{alterado("01/102/22-06-2024 banco 341") + "\rNada foi gravado."});
        EXPECT_EQ(mudancas(antes, estado()), QStringList{"recebimento 2024-06-22 banco 341: [CM] -> [  ]"});
        EXPECT_EQ(linhas(), contagem);
        lista.close();
    });
    frmConcilMassaRec::mostrar(r, {"01", "102", "22/06/2024", 1, ""}, nullptr);
}

// "Sim" on a receipt already at CM still carries CM to its ROs, their sales and instalments: its
// own row stays as it is. Another user set RO99102B DV before the dialog read it, and sets sale
// 9910011 DV at the moment of the write: refused by name, nothing written. Read again, the
// carry-over goes and is told; a third time nothing below would change and the user is told so.
TEST_F(ItensAlterados, RecebimentoNoStatusAindaLevaAosROs) {
    db->exec("UPDATE cnc_recebimento SET Rec_Concil_Bancaria = 'CM' WHERE Loj_Numero_Loja = 102 AND Rec_Data_Pag = '2024-06-22'");
    db->exec("UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = 'DV' WHERE PRec_Numero_RO = 'RO99102B'");
    const conciliacao::Recebimento rec{"01", "102", "22/06/2024", 1, "CM", {}};
    const QString contagem = linhas();
    auto antes = estado();
    s->onModal([&](QWidget& d) {
        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = 9910011");
        outro.confirmarQuandoEsperarem();
        confirmar(d, "CM");
        outro.aguardar();
    });
    EXPECT_TRUE(frmConcilManualRec::mostrar(rec, nullptr));
    EXPECT_EQ(s->texts(), QStringList{alterado("9910011")});
    EXPECT_EQ(mudancas(antes, estado()), QStringList{"venda 9910011 MB: [  ] -> [DV]"});
    EXPECT_EQ(linhas(), contagem);

    s->clear();
    antes = estado();
    s->onModal([](QWidget& d) { confirmar(d, "CM"); });
    frmConcilManualRec::mostrar(rec, nullptr);
    EXPECT_EQ(s->texts(), QStringList{kRealizada + "\r\rA conciliação também alterou 4 ROs e 2 vendas."});
    EXPECT_EQ(mudancas(antes, estado()),
              QStringList({"RO RO991001 MB: [  ] -> [CM]", "RO RO99102B MB: [DV] -> [CM]", "RO RO99103B MB: [  ] -> [CM]",
                           "RO RO99131B MB: [  ] -> [CM]", "venda 9910011 MB: [DV] -> [CM]", "venda 9910012 MB: [  ] -> [CM]"}));
    EXPECT_EQ(linhas(), mais(contagem, 1, 0, 1, 0));

    s->clear();
    antes = estado();
    s->onModal([](QWidget& d) { confirmar(d, "CM"); });
    frmConcilManualRec::mostrar(rec, nullptr);
    EXPECT_EQ(s->texts(), QStringList{kJaNoStatus});
    EXPECT_EQ(mudancas(antes, estado()), QStringList{});
    EXPECT_EQ(linhas(), mais(contagem, 1, 0, 1, 0));
}

// A store that joins the receipt's hierarchy after the dialog read it brings an RO the read never
// saw: refused, nothing written, and the user reads that the store moved, not that the RO changed.
TEST_F(ItensAlterados, RecebimentoComLojaNovaNaHierarquia) {
    db->exec("INSERT INTO cnc_previsao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, "
             "PRec_Data_Pag, PRec_Data_Pag_Real, PRec_Banco, PRec_Conc_Admin_Mov_Financ, PRec_Concil_Bancaria, "
             "PRec_Valor_Bruto, PRec_Valor_Liquido, prod_codigo) VALUES ('01', 202, 'RO99202B', '2024-06-18', '2024-06-22', "
             "'2024-06-22', 1, '  ', '  ', 50, 48, 'CC')");
    const QString contagem = linhas();
    const auto antes = estado();
    s->onModal([&](QWidget& d) {
        db->exec("UPDATE cnc_loja SET Loj_Numero_Loja_Sup = 102 WHERE Loj_Numero_Loja = 202");
        confirmar(d, "DV");
    });
    frmConcilManualRec::mostrar({"01", "102", "22/06/2024", 1, "", {}}, nullptr);
    EXPECT_EQ(s->texts(), QStringList{"O item RO99202B (administradora 01, 18/06/2024) também seria alterado por esta "
                                      "conciliação: sua loja (202) passou a fazer parte da hierarquia desde a consulta. Consulte-o novamente. Nada foi gravado."});
    EXPECT_EQ(mudancas(antes, estado()), QStringList{});
    EXPECT_EQ(linhas(), contagem);
}

// The forecast's credited value is written as the value the confirmation read plus the amount:
// another user's value, committed while the DV question is open, at the moment of the write, or
// between the detail's read and the confirmation's, refuses the confirmation by the RO's number,
// nothing written. Read again, the amount goes on the other user's value.
TEST_F(ItensAlterados, PrevisaoValorDeOutroUsuario) {
    enum Quando { NaPergunta, NaGravacao, AntesDaConfirmacao };
    for (const Quando quando : {NaPergunta, NaGravacao, AntesDaConfirmacao}) {
        SCOPED_TRACE(int(quando));
        s->clear();
        db->exec("UPDATE cnc_previsao_recebimento SET PRec_Valor_Credito = 963.50 WHERE PRec_Numero_RO = 'RO991001'");
        const QString contagem = linhas();
        const auto antes = estado();
        // What the detail read, kept unseen.
        conciliacao::Previsao p{"01", "RO991001", "17/06/2024", "22/06/2024", "102", "", "",
                                conciliacao::lidasDaPrevisao("01", "102", "RO991001", "17/06/2024", "22/06/2024")};
        const QString outro = "UPDATE cnc_previsao_recebimento SET PRec_Valor_Credito = 50.00 WHERE PRec_Numero_RO = 'RO991001'";
        std::unique_ptr<OutraSessao> sessao;
        if (quando == AntesDaConfirmacao) db->exec(outro);
        s->answerAlways([&](const ui::Message& m) {
            if (!m.text.startsWith("Deseja Alterar")) return int(ui::vbOK);
            if (quando == NaPergunta) db->exec(outro);
            if (quando == NaGravacao) {
                sessao = std::make_unique<OutraSessao>(db->connectionString("zel_dados"));
                sessao->execute(outro);
                sessao->confirmarQuandoEsperarem();
            }
            return int(ui::vbNo);
        });
        s->onModal([](QWidget& d) {
            d.findChild<QLineEdit*>("txtValor")->setText("1,00");
            confirmar(d, "CM");
        });
        frmConcilManualPrevRec::mostrar(p, nullptr);
        if (sessao) sessao->aguardar();
        EXPECT_EQ(s->texts().mid(1), QStringList{alterado("RO991001")});
        EXPECT_EQ(mudancas(antes, estado()), QStringList{"RO RO991001 crédito: 963.50 -> 50.00"});
        EXPECT_EQ(linhas(), contagem);
    }
    // Read again: 50,00 plus 1,00.
    s->clear();
    const auto antes = estado();
    s->answerAlways([](const ui::Message&) { return int(ui::vbNo); });
    s->onModal([](QWidget& d) {
        d.findChild<QLineEdit*>("txtValor")->setText("1,00");
        confirmar(d, "CM");
    });
    frmConcilManualPrevRec::mostrar({"01", "RO991001", "17/06/2024", "22/06/2024", "102", "", "",
                                     conciliacao::lidasDaPrevisao("01", "102", "RO991001", "17/06/2024", "22/06/2024")},
                                    nullptr);
    EXPECT_EQ(s->texts().mid(1), QStringList{"A conciliação também alterou 2 vendas."});
    EXPECT_EQ(mudancas(antes, estado()),
              QStringList({"RO RO991001 MF: [  ] -> [CM]", "RO RO991001 crédito: 50.00 -> 51.00",
                           "venda 9910011 MF: [  ] -> [CM]", "venda 9910012 MF: [  ] -> [CM]"}));
}

}  // namespace
