// Reconciliations of adjustments, receipts and forecasts over a status that changed since the
// window read it: a mass list run twice, a list behind a detail that reconciled one of its rows,
// and a second user (a connection of its own) writing between the read and the write. Each write
// reads the item again in its transaction; the headers and items in the base are counted.
#include "reconciliation/Ligacoes.h"
#include "support/Ligacoes.h"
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
    static void confirmar(QWidget& d, const QString& status, int tipo = 0) {
        auto* t = control<QComboBox>(d, "cboDominio");
        t->setCurrentIndex(tipo);
        emit t->activated(tipo);
        auto* c = control<QComboBox>(d, "dcConc");
        c->setCurrentIndex(c->findData(status));
        ASSERT_GE(c->currentIndex(), 0) << status.toStdString();
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        type(d, "txtDesc", "Conferido");
        clicar(d, "cmdConfirma");
    }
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
    odbc::Recordset ajustes() {
        return consulta(
            "SELECT a.*, ad.Adm_Nome_Administradora, l.Loj_Nome_Loja, NULL::varchar AS LOJ_NOME_LOJA_ORIGINAL, "
            "m.Mot_Descricao, t.TA_Descricao FROM cnc_ajustes a JOIN cnc_administradora ad USING (Adm_Codigo_Admin) "
            "JOIN cnc_loja l USING (Loj_Numero_Loja) LEFT JOIN cnc_motivos_ajuste m USING (Adm_Codigo_Admin, Mot_Codigo) "
            "LEFT JOIN cnc_tipo_ajuste t ON t.TA_Codigo = a.TA_Codigo WHERE a.Aj_Identificador LIKE 'AJ9911%' "
            "ORDER BY a.Aj_Identificador");
    }
    conciliacao::ROsDoRecebimento ros() {
        conciliacao::ROsDoRecebimento r;
        r.ros = consulta("SELECT g.* FROM VW_Previsao_Recebimento_GRID g WHERE g.Adm_Codigo_Admin = '01' AND "
                         "g.Loj_Numero_Loja = 102 AND g.PRec_Data_Pag_Real = '2024-06-22' AND g.PRec_Banco = 1 "
                         "ORDER BY g.PRec_Numero_RO");
        r.inicio = r.fim = QDate(2024, 6, 22);
        r.admin = "01";
        r.lojas = "102";
        r.banco = 1;
        return r;
    }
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

// A receipt's ROs: the receipt and two ROs once; Conciliar again (no tick) finds the receipt at
// the status it wrote and writes nothing; an RO another user reconciled is refused by number
// while the one beside it goes; the forecast detail's reconciliation shows in the list.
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
        conciliar(lista, g, {linhaRO(g, "RO991001"), linhaRO(g, "RO99103B")}, "CM");
        // RO991001's two sales took the status too, and the user is told.
        EXPECT_EQ(s->texts(), QStringList{kRealizada + "\r\rA conciliação também alterou 0 ROs, 2 vendas e 0 parcelas."});
        EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 2));
        EXPECT_EQ(statusRecebimento() + statusRO("RO991001") + statusRO("RO99103B"), "[CM][CM][CM]");
        // Read again: each row as the base holds it, every tick off.
        EXPECT_EQ(mb("RO991001") + "|" + mb("RO99102B") + "|" + mb("RO99103B"), "CM||CM");
        EXPECT_EQ(g.count(), 0);

        s->clear();
        conciliar(lista, g, {}, "CM");
        EXPECT_EQ(s->texts(), QStringList{kJaNoStatus});
        EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 2));

        db->exec("UPDATE cnc_previsao_recebimento SET PRec_Concil_Bancaria = 'DV' WHERE PRec_Numero_RO = 'RO99102B'");
        s->clear();
        conciliar(lista, g, {linhaRO(g, "RO99102B"), linhaRO(g, "RO99131B")}, "CM");
        EXPECT_EQ(s->texts(), QStringList({kRealizada, alterado("RO99102B")}));
        EXPECT_EQ(linhas(), mais(antes, 2, 0, 1, 3));
        EXPECT_EQ(statusRO("RO99102B") + statusRO("RO99131B"), "[DV][CM]");
        EXPECT_EQ(mb("RO99102B") + mb("RO99131B"), "DVCM");
        EXPECT_EQ(g.count(), 0);

        // The forecast detail of RO99102B reconciles its MB as CM: the list shows it.
        s->clear();
        g.setCurrentRow(linhaRO(g, "RO99102B"));
        clicar(lista, "cmdSelecionar");
        EXPECT_EQ(statusRO("RO99102B"), "[CM]");
        EXPECT_EQ(mb("RO99102B"), "CM");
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
