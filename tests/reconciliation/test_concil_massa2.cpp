// The correspondence screen against the stand-in's demo pairs (NSUs 9900401 to 9900406),
// driven through its named controls: the grid of the default criteria (columns, colours,
// hidden date-and-time columns, positions, plan names, totals), the two passes of the
// confirmation, the rows pass 2 handles, no tick, the ticks that survive a detail and a
// cancelled dialog, the question when nothing pairs, and the transaction list's button.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa2.h"
#include "forms/InquiryResult.h"
#include "forms/TickGrid.h"
#include "reconciliation/ListasDeTransacoes.h"
#include "reconciliation/ConciliacaoManual.h"
#include "support/OutraSessao.h"
#include "support/SessaoQueCai.h"
#include "data_access/cConexaoSQL.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kSucesso =
    "Atualização realizada!\r\rPara atualizar as informações do grid a tela será fechada para uma nova consulta. ";

class ConcilMassa2 : public ListasDeTransacoes {
protected:
    // The demo's pairs.
    odbc::Recordset transacoes(const QString& nsus = "9900401, 9900402, 9900403, 9900404, 9900405, 9900406") {
        return ListasDeTransacoes::transacoes(nsus);
    }
    // Opens the screen: the criteria dialog at load is left with Sair, then 'acao' on the screen.
    void abrir(const odbc::Recordset& rs, std::function<void(frmConcilMassa2&)> acao) {
        s->onModal([](QWidget& d) { click(d, "cmdSair"); });
        s->onModal([acao](QWidget& m) { acao(static_cast<frmConcilMassa2&>(m)); });
        frmConcilMassa2::mostrar(rs, nullptr);
    }
    static TickGrid& grade(frmConcilMassa2& m) { return *m.grade(); }
    static QString celula(frmConcilMassa2& m, int linha, int coluna) {
        auto* model = grade(m).view()->model();
        return model->data(model->index(linha, coluna)).toString();
    }
    static int linhaDe(frmConcilMassa2& m, const QString& nsu) {
        const auto rs = m.correspondencias();
        const int f = rs.indexOf("Adm_NSUAdmin");
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, f).toString() == nsu) return r;
        return -1;
    }
    // Ticks a row with a double-click on its tick, as a user does.
    static void marcar(frmConcilMassa2& m, int linha) {
        QTableView& v = *grade(m).view();
        const QPoint p = v.visualRect(v.model()->index(linha, 0)).center();
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, p);
    }
    // Conciliar with the dimensions chosen in the dialog (mode "T": no status to choose).
    void conciliar(QWidget& m, const QStringList& dims) {
        s->onModal([dims](QWidget& d) {
            EXPECT_EQ(qobject_cast<frmConcilManual*>(&d)->modo(), "T");
            auto* l = control<QTreeWidget>(d, "lstConciliacao");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                l->topLevelItem(i)->setCheckState(0, dims.contains(l->topLevelItem(i)->text(1)) ? Qt::Checked : Qt::Unchecked);
            control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
            type(d, "txtDesc", "Correspondência");
            click(d, "cmdConfirma");
        });
        click(m, "cmdConciliar");
    }
    // Conciliar as in conciliar(), another user's write 'sql' meeting it: left open until the
    // screen's write waits on his row (durante), or committed before the click (none when empty).
    void conciliarComOutro(QWidget& m, const QStringList& dims, const QString& sql, bool durante) {
        if (!durante) {
            if (!sql.isEmpty()) db->exec(sql);
            conciliar(m, dims);
            return;
        }
        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute(sql);
        outro.confirmarQuandoEsperarem();
        conciliar(m, dims);
        outro.aguardar();
    }
    // Another user's write of the MV of one side of a pair, by NSU and time.
    static QString outroMV(const QString& status, const QString& nsu, const QString& hora) {
        return QString("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = '%1' WHERE conc_nsu_admin = %2 AND "
                       "Conc_Data_Transacao = '2024-06-20 %3' RETURNING 1")
            .arg(status, nsu, hora);
    }
    // The statuses of MV and MF of a transaction, by NSU and time.
    QString status(const QString& nsu, const QString& hora) {
        return valor(QString("SELECT CSint_Conc_Admin_Mov_Vendas || '/' || CSint_Conc_Admin_Mov_Financ FROM "
                             "cnc_concil_transacao WHERE conc_nsu_admin = %1 AND Conc_Data_Transacao = '2024-06-20 %2'")
                         .arg(nsu, hora));
    }
    QString cabecalhos() {
        return valor("SELECT string_agg(m.TCon_Tipo_Conciliacao || ':' || m.CMan_Status_Conciliacao || ':' || n, ',' "
                     "ORDER BY m.cman_id_conciliacao) FROM cnc_concil_manual m JOIN (SELECT cman_id_conciliacao, count(*) n "
                     "FROM cnc_concil_manual_trans GROUP BY 1) i USING (cman_id_conciliacao) WHERE m.Usuario_Incl = 'Admin'");
    }
};

// The default criteria: five pairs, the grid's columns in the record's order with the side
// colours, a hidden date-and-time column after each date, the positions the run reads, the
// plan names shown and their codes kept, and the totals.
TEST_F(ConcilMassa2, GradeDosCriteriosPadrao) {
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        EXPECT_EQ(m.windowTitle(), "Listagem - Conciliação em Massa de Transações");
        EXPECT_EQ(m.strParametrosOrder, "0,1,2,3,4,5");
        EXPECT_EQ(control<QLabel>(m, "lblCriterios")->text(),
                  "ADMINISTRADORA + NSU ADMINISTRADORA + LOJA + NÚMERO PARCELAS + VALOR + TIPO DE PLANO");
        ASSERT_EQ(grade(m).list()->rowCount(), 5);
        EXPECT_EQ(grade(m).view()->horizontalScrollBar()->value(), 0);   // the tick column in sight
        QStringList titulos;
        auto* model = grade(m).view()->model();
        for (int c = 1; c < model->columnCount(); ++c) titulos << model->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, QStringList({"Administradora", "NSU Admin.", "Loja", "#P", "Valor (R$)", "TP.PLANO", "Ad", "Lj",
                                        "MV", "MV", "MF", "MF", "Data", "Data", "Autoriz.", "Autoriz.", "Info Transação",
                                        "Info Transação", "NSU TEF", "NSU TEF", "N.PEDIDO", "TID", "TID"}));
        const QColor ciano(0, 255, 255), amarelo(255, 255, 0);
        const auto& g = m.layout();
        ASSERT_EQ(g.cores.size(), titulos.size() + 1);
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(g.cores[c], ciano) << c;
        EXPECT_EQ(g.cores.mid(7, 6), QList<QColor>({ciano, amarelo, ciano, amarelo, ciano, amarelo}));
        EXPECT_EQ(g.cores[21], amarelo);   // N.PEDIDO
        EXPECT_EQ(g.cores.last(), amarelo);
        // The hidden columns: the day and time beside each date.
        const auto& cols = g.definicao.columns;
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].caption == "Data") {
                ASSERT_LT(i + 1, cols.size());
                EXPECT_EQ(cols[i + 1].twips, 0);
                EXPECT_EQ(cols[i + 1].format, TickGrid::Format::DateTime);
                EXPECT_EQ(cols[i + 1].field, cols[i].field);
            }
        EXPECT_EQ(std::make_tuple(g.adm.codAdm, g.adm.nsuAdmin, g.adm.data, g.adm.plano, g.adm.parcelas),
                  std::make_tuple(2, 11, 18, 8, 6));
        EXPECT_EQ(std::make_tuple(g.loj.codAdm, g.loj.nsuAdmin, g.loj.data, g.loj.plano, g.loj.parcelas),
                  std::make_tuple(0, 12, 20, 0, 0));
        EXPECT_EQ(std::make_pair(g.pedido, g.tipoTransacao), std::make_pair(27, 28));
        // Plan names, the value to the cent, an empty cell for a Null.
        QStringList planos;
        for (int r = 0; r < 5; ++r) planos << celula(m, r, 6);
        EXPECT_EQ(planos, QStringList({"ROTATIVO", "PRO.RATA", "PAR.LOJA", "PAR.ADMI", "ROTATIVO"}));
        EXPECT_EQ(celula(m, 0, 5), "120,00");
        EXPECT_EQ(celula(m, 2, 4), "3");
        EXPECT_EQ(celula(m, 0, 4), "0");
        EXPECT_EQ(celula(m, 0, 13), "20/06/2024");
        EXPECT_EQ(m.correspondencias().valueAt(0, m.correspondencias().indexOf("Adm_TpPlano")).toString(), "01");
        EXPECT_EQ(grade(m).panelText(1), "  Total de correspondências: 5");
        EXPECT_EQ(grade(m).panelText(2), "  Total Admin: R$ 1.014,90");
        EXPECT_EQ(grade(m).panelText(3), "  Total Loja/TEF: R$ 1.014,90");
        // Two administrator records for one store record: the first pairs.
        const auto rs = m.correspondencias();
        const int r = linhaDe(m, "9900405");
        ASSERT_GE(r, 0);
        EXPECT_EQ(rs.valueAt(r, rs.indexOf("Adm_DataTrans")).toDateTime().time(), QTime(12, 0));
        EXPECT_EQ(rs.valueAt(r, rs.indexOf("Loj_DataTrans")).toDateTime().time(), QTime(18, 0));
        click(m, "cmdSair");
    });
    EXPECT_EQ(s->modals(), QStringList({"frmCriteriosCorrespondencia", "frmConcilMassa2"}));
}

// "VALOR" left out: both sides' values, each total of its own, exact; a store value that is
// Null shows as an empty cell, adds nothing and raises no box; the plan type on both sides.
TEST_F(ConcilMassa2, TotaisDosDoisLados) {
    consulta("UPDATE cnc_concil_transacao SET CSint_Valor_Loja = 120.10 WHERE conc_nsu_admin = 9900401 AND "
             "Conc_Data_Transacao = '2024-06-20 14:25:00' RETURNING 1");
    consulta("UPDATE cnc_concil_transacao SET CSint_Valor_Loja = NULL WHERE conc_nsu_admin = 9900405 AND "
             "Conc_Data_Transacao = '2024-06-20 18:00:00' RETURNING 1");
    s->onModal([](QWidget& d) {
        control<QPushButton>(d, "cmdSelec_3")->click();
        auto* o = control<QListWidget>(d, "lstOrigem");
        for (int c : {0, 1}) {
            o->setCurrentRow(c);
            click(d, "cmdSelec_0");
        }
        click(d, "cmdSelecionar");
    });
    s->onModal([&](QWidget& w) {
        auto& m = static_cast<frmConcilMassa2&>(w);
        EXPECT_EQ(grade(m).panelText(1), "  Total de correspondências: 5");
        EXPECT_EQ(grade(m).panelText(2), "  Total Admin: R$ 1.014,90");
        EXPECT_EQ(grade(m).panelText(3), "  Total Loja/TEF: R$ 960,00");
        EXPECT_GT(m.layout().loj.plano, 0);
        auto* model = grade(m).view()->model();
        int valorLoja = -1;
        for (int c = 1; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == "Valor (R$)") valorLoja = c;   // the last: the store's
        EXPECT_EQ(celula(m, linhaDe(m, "9900405"), valorLoja), "");
        EXPECT_EQ(celula(m, linhaDe(m, "9900401"), valorLoja), "120,10");
        click(m, "cmdSair");
    });
    frmConcilMassa2::mostrar(transacoes(), nullptr);
    EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
}

// One pair, MV and MF: two "CM" headers in pass 1, two "EM" headers in pass 2, each status
// applied; the success closes the screen.
TEST_F(ConcilMassa2, DuasPassagensMVeMF) {
    bool aberta = true;
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        marcar(m, linhaDe(m, "9900401"));
        conciliar(m, {"MV", "MF"});
        aberta = m.isVisible();
    });
    EXPECT_FALSE(aberta);
    EXPECT_EQ(s->last().text, kSucesso);
    EXPECT_EQ(cabecalhos(), "MV:CM:1,MF:CM:1,MV:EM:1,MF:EM:1");
    EXPECT_EQ(status("9900401", "09:10:00"), "CM/CM");
    EXPECT_EQ(status("9900401", "14:25:00"), "EM/EM");
}

// MF on three pairs: the store-financed plan (03) is refused on the administrator's side (the
// engine gets the plan's code, not its name), and so is an automatic status without the right;
// pass 2 handles the one pair that pass 1 committed, and the run tells one pair of three done,
// with the reason of each side refused, the screen left open.
TEST_F(ConcilMassa2, SegundaPassagemSoOndeAPrimeiraGravou) {
    globals::gbAlteraConcilAutomatica = false;
    consulta("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = '00' WHERE conc_nsu_admin = 9900404 AND "
             "Conc_Data_Transacao = '2024-06-20 08:15:00' RETURNING 1");
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        for (const char* nsu : {"9900401", "9900403", "9900404"}) marcar(m, linhaDe(m, nsu));
        conciliar(m, {"MF"});
        EXPECT_TRUE(m.isVisible());
        click(m, "cmdSair");
    });
    EXPECT_EQ(s->last().text,
              "Atualização realizada em parte.\r\rCorrespondências conciliadas nos dois lados (Administradora e Loja/TEF): "
              "1 de 3.\r\r9900403 (administradora 01, 20/06/2024 11:00:00): Não É Possível Realizar a Conciliação do "
              "Status MF Para Uma Transação Parcelada!\r\rO Procedimento Deverá Ser Realizado Através das Parcelas.\r\r"
              "9900404 (administradora 01, 20/06/2024 08:15:00): Usuário Não Autorizado a Alterar Status de Transações "
              "Conciliadas Automaticamente.");
    EXPECT_EQ(cabecalhos(), "MF:CM:1,MF:EM:1");
    EXPECT_EQ(status("9900401", "09:10:00"), "/CM");   // the blanks of MV trimmed
    EXPECT_EQ(status("9900401", "14:25:00"), "/EM");
    EXPECT_EQ(status("9900403", "11:00:00"), "/");
    EXPECT_EQ(status("9900403", "19:30:00"), "/");
    EXPECT_EQ(status("9900404", "08:15:00"), "/00");
    EXPECT_EQ(status("9900404", "08:16:00"), "/");
}

// The order data of the store's side follow the sales movement that committed.
TEST_F(ConcilMassa2, PedidoDoLadoDaLoja) {
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        marcar(m, linhaDe(m, "9900402"));
        conciliar(m, {"MV"});
    });
    EXPECT_EQ(s->last().text, kSucesso);
    EXPECT_EQ(valor("SELECT string_agg(coalesce(Conc_Numero_Pedido::text, '-') || ':' || coalesce(Conc_Tipo_Transacao, '-'), "
                    "',' ORDER BY Conc_Data_Transacao) FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900402"),
              "77702:02,77702:02");
}

// MV refused on the administrator's side (automatic, without the right): no order data there,
// no pass 2, and the list of causes.
TEST_F(ConcilMassa2, PedidoSoOndeMVGravou) {
    globals::gbAlteraConcilAutomatica = false;
    consulta("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = '00' WHERE conc_nsu_admin = 9900402 AND "
             "Conc_Data_Transacao = '2024-06-20 10:00:00' RETURNING 1");
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        marcar(m, linhaDe(m, "9900402"));
        conciliar(m, {"MV"});
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(grade(m).count(), 1);
        click(m, "cmdSair");
    });
    EXPECT_TRUE(s->last().text.startsWith("Conciliação não realizada. Possíveis causas:"));
    EXPECT_EQ(cabecalhos(), "");
    EXPECT_EQ(valor("SELECT coalesce(Conc_Numero_Pedido::text, '-') FROM cnc_concil_transacao WHERE conc_nsu_admin = "
                    "9900402 AND Conc_Data_Transacao = '2024-06-20 10:00:00'"),
              "-");
}

// An order call that fails halfway through pass 1: the run stops with the manual-reconciliation
// box, the header that pass 1 obtained gets its status all the same, and there is no pass 2.
TEST_F(ConcilMassa2, ErroNaPrimeiraPassagemAplicaOsStatus) {
    // The order data of the administrator's 9900402 cannot be written. The logins may not create
    // functions or triggers: the fixture is the server administrator's, on this test's own copy.
    db->exec("CREATE FUNCTION tst_sem_pedido() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.conc_nsu_admin = "
             "9900402 AND NEW.Conc_Numero_Pedido IS DISTINCT FROM OLD.Conc_Numero_Pedido THEN RAISE EXCEPTION "
             "'pedido recusado'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER tst_sem_pedido BEFORE UPDATE ON cnc_concil_transacao FOR EACH ROW EXECUTE FUNCTION "
             "tst_sem_pedido()");
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        marcar(m, linhaDe(m, "9900401"));
        marcar(m, linhaDe(m, "9900402"));
        conciliar(m, {"MV"});
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(control<QWidget>(m, "pgbProgresso")->isVisible());
        click(m, "cmdSair");
    });
    EXPECT_TRUE(s->last().text.startsWith(
        "Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada.\r\rErro ("))
        << s->last().text.toStdString();
    EXPECT_EQ(cabecalhos(), "MV:CM:2");
    EXPECT_EQ(status("9900401", "09:10:00"), "CM/");
    EXPECT_EQ(status("9900402", "10:00:00"), "CM/");
    EXPECT_EQ(status("9900401", "14:25:00"), "/");
}

// A pair whose administrator's side another user already set to "CM" (before the search, or
// while pass 1 waits on his row) still has its store's side reconciled: pass 2 handles every
// ticked pair whose administrator's side is at "CM", and the pair is done whole.
TEST_F(ConcilMassa2, ParComUmLadoJaConciliado) {
    const QString cmNoAdm = outroMV("CM", "9900401", "09:10:00");
    struct Caso {
        const char* nome;
        bool durante;
        QStringList pares;
        const char* cabecalhos;
    } casos[] = {{"antes da busca, o par sozinho", false, {"9900401"}, "MV:EM:1"},
                 {"enquanto a passagem espera, com outro par", true, {"9900401", "9900402"}, "MV:CM:1,MV:EM:2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        if (!c.durante) db->exec(cmNoAdm);
        bool aberta = true;
        abrir(transacoes(), [&](frmConcilMassa2& m) {
            for (const QString& nsu : c.pares) marcar(m, linhaDe(m, nsu));
            conciliarComOutro(m, {"MV"}, c.durante ? cmNoAdm : QString(), c.durante);
            aberta = m.isVisible();
        });
        EXPECT_EQ(s->texts(), QStringList{kSucesso});
        EXPECT_FALSE(aberta);
        EXPECT_EQ(cabecalhos(), c.cabecalhos);
        EXPECT_EQ(status("9900401", "09:10:00"), "CM/");
        EXPECT_EQ(status("9900401", "14:25:00"), "EM/");
    }
}

// Another user changed a pair's store side: since the search (the pair is left whole, neither
// side written) or while pass 2 waits on his row (the administrator's side was written in pass
// 1). Either way the pair is not told as done: the refusal names the side (its NSU has two
// sales), the screen stays open with what each side now holds, and the other pair is done.
TEST_F(ConcilMassa2, ParPelaMetadeNaoEConcluido) {
    const QString dvNaLoja = outroMV("DV", "9900401", "14:25:00");
    // A pair the second pass cannot finish is told with what each side holds.
    const QString metade = "Correspondência conciliada só de um lado: lado Administradora 9900401 (administradora 01, "
                           "20/06/2024 09:10:00) com MV CM; lado Loja/TEF 9900401 (administradora 01, 20/06/2024 "
                           "14:25:00) com MV DV.";
    struct Caso {
        const char* nome;
        bool durante;
        const char* adm;
        const char* cabecalhos;
        QString mais;
    } casos[] = {{"depois da busca", false, "/", "MV:CM:1,MV:EM:1", ""},
                 {"enquanto a passagem 2 espera", true, "CM/", "MV:CM:2,MV:EM:1", "\r\r" + metade}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        bool aberta = false;
        QString naGrade;
        abrir(transacoes(), [&](frmConcilMassa2& m) {
            const int par = linhaDe(m, "9900401");
            marcar(m, par);
            marcar(m, linhaDe(m, "9900402"));
            conciliarComOutro(m, {"MV"}, dvNaLoja, c.durante);
            aberta = m.isVisible();
            const auto rs = m.correspondencias();
            naGrade = rs.valueAt(par, rs.indexOf("Adm_MV")).toString().trimmed() + "/" +
                      rs.valueAt(par, rs.indexOf("Loj_MV")).toString().trimmed();
            click(m, "cmdSair");
        });
        EXPECT_EQ(s->texts(), QStringList({conciliacao::itemAlterado("9900401 (administradora 01, 20/06/2024 14:25:00)"),
                                           "Atualização realizada em parte.\r\rCorrespondências conciliadas nos dois lados "
                                           "(Administradora e Loja/TEF): 1 de 2." + c.mais}));
        EXPECT_TRUE(aberta);
        EXPECT_EQ(naGrade, QString(c.adm).section('/', 0, 0) + "/DV");
        EXPECT_EQ(status("9900401", "09:10:00"), c.adm);
        EXPECT_EQ(status("9900401", "14:25:00"), "DV/");
        EXPECT_EQ(status("9900402", "10:00:00"), "CM/");
        EXPECT_EQ(status("9900402", "10:02:00"), "EM/");
        EXPECT_EQ(cabecalhos(), c.cabecalhos);
    }
}

// OPERADOR ticks a pair whose store side another user then moves to LOJA RECIFE, not his: the
// store side is held against his rule before the first pass writes the administrator side, and
// neither side is written.
TEST_F(ConcilMassa2, LadoDaLojaForaDoAlcanceNadaGrava) {
    globals::gsUsuario = "OPERADOR";
    const QString tabelas = "SELECT (SELECT count(*) FROM cnc_concil_manual) || '/' || (SELECT count(*) FROM "
                            "cnc_concil_manual_trans) || '/' || (SELECT string_agg(CSint_Conc_Admin_Mov_Vendas, ',' ORDER "
                            "BY Conc_Data_Transacao) FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900402)";
    const QString antes = valor(tabelas);
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        marcar(m, linhaDe(m, "9900402"));
        db->exec("UPDATE cnc_concil_transacao SET Loj_Numero_Loja = 201 WHERE conc_nsu_admin = 9900402 AND "
                 "Conc_Data_Transacao = '2024-06-20 10:02:00'");
        conciliar(m, {"MV"});
        click(m, "cmdSair");
    });
    EXPECT_EQ(s->texts(), QStringList{"Esta operação alcança dados de uma Loja que não é sua. Nada foi gravado."});
    EXPECT_EQ(valor(tabelas), antes);
}

// After a refusal the screen says what happened, in a sentence of its own and never with the
// list of possible causes: a side another user changed (named with its administrator and time,
// its NSU having three sales), or pairs already reconciled on both sides.
TEST_F(ConcilMassa2, RecusaDizOQueAconteceu) {
    struct Caso {
        const char* nome;
        QStringList antes, depois;   // the other user's writes, before the search and after it
        const char* par;
        QString aviso;
    } casos[] = {
        {"alterado por outro", {}, {outroMV("DV", "9900405", "12:00:00")}, "9900405",
         conciliacao::itemAlterado("9900405 (administradora 01, 20/06/2024 12:00:00)")},
        {"já conciliado", {outroMV("CM", "9900401", "09:10:00"), outroMV("EM", "9900401", "14:25:00")}, {}, "9900401",
         "Conciliação não realizada: as correspondências selecionadas já se encontram conciliadas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        for (const QString& sql : c.antes) db->exec(sql);
        bool aberta = false;
        abrir(transacoes(), [&](frmConcilMassa2& m) {
            marcar(m, linhaDe(m, c.par));
            for (const QString& sql : c.depois) db->exec(sql);
            conciliar(m, {"MV"});
            aberta = m.isVisible();
            click(m, "cmdSair");
        });
        EXPECT_EQ(s->texts(), QStringList{c.aviso});
        EXPECT_TRUE(aberta);
        EXPECT_EQ(cabecalhos(), "");
    }
}

// No tick: the dialog first, then the message; nothing written. A detail and a cancelled
// dialog keep the ticks (no new search).
TEST_F(ConcilMassa2, SemMarcaEMarcasMantidas) {
    abrir(transacoes(), [&](frmConcilMassa2& m) {
        conciliar(m, {"MV"});
        EXPECT_EQ(s->last().text, "Nenhuma correspondência foi selecionada!\r\rFaça a seleção da correspondência desejada "
                                  "e solicite novamente a Conciliação Manual.");
        EXPECT_TRUE(m.isVisible());
        TickGrid* antes = m.grade();
        marcar(m, 1);
        grade(m).setCurrentRow(1);
        s->answer(ui::vbYes);
        s->onModal([](QWidget& d) { EXPECT_EQ(d.objectName(), "frmConcil_Det"); });
        click(m, "cmdSelecionar");
        s->onModal([](QWidget& d) { click(d, "cmdCancelar"); });
        click(m, "cmdConciliar");
        QApplication::processEvents();
        EXPECT_EQ(m.grade(), antes);
        EXPECT_EQ(grade(m).tickedRows(), std::vector<int>({1}));
        click(m, "cmdSair");
    });
    EXPECT_EQ(cabecalhos(), "");
    EXPECT_TRUE(s->modals().contains("frmConcil_Det"));
}

// Nothing pairs: the question; Yes opens the criteria again and asks again; No closes.
TEST_F(ConcilMassa2, NadaEncontrado) {
    s->answer(ui::vbYes);
    s->answer(ui::vbNo);
    bool visivel = true;
    // The criteria at load, the criteria after Yes (both left with Sair), then the screen.
    s->onModal([](QWidget& d) { click(d, "cmdSair"); });
    s->onModal([](QWidget& d) { click(d, "cmdSair"); });
    s->onModal([&](QWidget& m) {
        QApplication::processEvents();
        visivel = m.isVisible();
    });
    frmConcilMassa2::mostrar(transacoes("9900406"), nullptr);
    EXPECT_FALSE(visivel);
    QStringList perguntas;
    for (const auto& msg : s->messages())
        if (msg.text.startsWith("Não foram encontradas correspondências")) perguntas << msg.text;
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(s->modals().count("frmCriteriosCorrespondencia"), 2);
}

// The transaction list's "Corres&pondências": enabled for whole transactions, opening the screen;
// refused without option 4320.
TEST_F(ConcilMassa2, BotaoDaLista) {
    const odbc::Recordset rs = transacoes();
    s->onModal([&](QWidget& lista) {
        EXPECT_TRUE(control<QPushButton>(lista, "cmdCorrespondencias")->isEnabled());
        s->onModal([](QWidget& d) { click(d, "cmdSair"); });
        s->onModal([](QWidget& m) { click(m, "cmdSair"); });
        click(lista, "cmdCorrespondencias");
        click(lista, "cmdSair");
    });
    frmConcilConsGrid::mostrar(rs, inquiry::somar(rs, "Valor_Valido"), "Listagem", {.correspondencias = true}, nullptr);
    EXPECT_TRUE(s->modals().contains("frmConcilMassa2"));
}

// After a pair was reconciled from the list, the list's rows still carry the old statuses: its
// Exportar is off, and so are Correspondências and Conciliar over the pairs just reconciled;
// the list says why, as after a mass reconciliation.
TEST_F(ConcilMassa2, ListaNaoExportaLinhasVelhasDepoisDasCorrespondencias) {
    const odbc::Recordset rs = transacoes();
    QStringList antes, depois;
    bool avisoVisivel = false;
    QString aviso, dica, mvNaLista;
    const auto ligados = [](QWidget& lista) {
        QStringList r;
        for (const char* b : {"cmdConciliar", "cmdCorrespondencias", "cmdSelecionar", "cmdExportar"})
            if (control<QPushButton>(lista, b)->isEnabled()) r << b;
        return r;
    };
    s->onModal([&](QWidget& lista) {
        lista.show();
        antes = ligados(lista);
        EXPECT_FALSE(control<QLabel>(lista, "lblExportacao")->isVisible());
        s->onModal([](QWidget& d) { click(d, "cmdSair"); });
        s->onModal([&](QWidget& m) {
            auto& tela = static_cast<frmConcilMassa2&>(m);
            marcar(tela, linhaDe(tela, "9900401"));
            conciliar(m, {"MV"});
        });
        click(lista, "cmdCorrespondencias");
        depois = ligados(lista);
        avisoVisivel = control<QLabel>(lista, "lblExportacao")->isVisible();
        aviso = control<QLabel>(lista, "lblExportacao")->text();
        dica = control<QPushButton>(lista, "cmdCorrespondencias")->toolTip();
        odbc::Recordset linhas = static_cast<frmConcilConsGrid&>(lista).resultado();
        linhas.moveFirst();
        EXPECT_TRUE(linhas.find("conc_nsu_admin = 9900401"));
        mvNaLista = linhas.text("Conc_Admin_Mov_Vendas").trimmed();
        click(lista, "cmdSair");
    });
    frmConcilConsGrid::mostrar(rs, inquiry::somar(rs, "Valor_Valido"), "Listagem", {.correspondencias = true}, nullptr);
    ASSERT_EQ(status("9900401", "09:10:00"), "CM/");
    EXPECT_NE(mvNaLista, "CM");   // the list was not read again
    EXPECT_EQ(depois, QStringList{"cmdSelecionar"});
    EXPECT_TRUE(antes.contains("cmdCorrespondencias"));
    EXPECT_TRUE(antes.contains("cmdExportar"));
    EXPECT_TRUE(avisoVisivel);
    const QString desligados = antes.contains("cmdConciliar") ? "Conciliar, Correspondências e Exportar"
                                                              : "Correspondências e Exportar";
    EXPECT_EQ(aviso, desligados + " desativados: a lista ainda mostra os status de antes da conciliação das "
                                  "correspondências. Localize de novo para usá-los.");
    EXPECT_EQ(dica, aviso);
}

// The sessions cut in pass 1 at the third pair of five, on each path: the first two pairs keep
// their administrator side at "CM" with its status, their store side untouched; the answer says
// how many sides were written, names the item the run stopped at with the driver's words once,
// then each pair left done on one side with what its two sides hold.
class CorrespondenciasCortadas : public ConcilMassa2, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        qputenv("CONCIL_PG_CLIENT", GetParam());
        ConcilMassa2::SetUp();
    }
    void TearDown() override {
        ConcilMassa2::TearDown();
        qunsetenv("CONCIL_PG_CLIENT");
    }
};

TEST_P(CorrespondenciasCortadas, NaPrimeiraPassagemNomeiaOsParesPelaMetade) {
    const odbc::Recordset rs = transacoes();
    int itens = 0;
    bool aberta = false;
    {
        SessaoQueCai queda(GetParam(), db->name(), [&itens](const QString& texto) {
            return texto.contains("CNC_Concil_Manual_Trans_Inc", Qt::CaseInsensitive) && !texto.contains("CRM_TEMPLATES") &&
                   ++itens == 3;
        });
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
        abrir(rs, [&](frmConcilMassa2& m) {
            for (int linha = 0; linha < grade(m).list()->rowCount(); ++linha) marcar(m, linha);
            conciliar(m, {"MV"});
            aberta = m.isVisible();
            click(m, "cmdSair");
        });
    }
    EXPECT_EQ(itens, 3);
    EXPECT_TRUE(aberta);
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join('|').toStdString();
    const QString texto = s->last().text;
    // The driver's words differ by path: between the parentheses, once.
    const QString inicio = "A conexão com o banco de dados foi perdida: 2 linhas foram gravadas e receberam o seu status; o "
                           "item 9900403 (administradora 01, 20/06/2024 11:00:00) e os seguintes não foram gravados. (";
    const QString metade = "Correspondência conciliada só de um lado: lado Administradora %1 (administradora 01, "
                           "20/06/2024 %2) com MV CM; lado Loja/TEF %1 (administradora 01, 20/06/2024 %3) com MV em branco.";
    const QString fim = ")\r\r" + metade.arg("9900401", "09:10:00", "14:25:00") + "\r\r" +
                        metade.arg("9900402", "10:00:00", "10:02:00");
    EXPECT_TRUE(texto.startsWith(inicio) && texto.endsWith(fim)) << texto.toStdString();
    const QString driver = texto.mid(inicio.size(), texto.size() - inicio.size() - fim.size());
    EXPECT_FALSE(driver.trimmed().isEmpty() || driver.contains("A conexão") || driver.contains('\r')) << texto.toStdString();
    EXPECT_EQ(cabecalhos(), "MV:CM:2");
    EXPECT_EQ(status("9900401", "09:10:00"), "CM/");
    EXPECT_EQ(status("9900401", "14:25:00"), "/");
    EXPECT_EQ(status("9900403", "11:00:00"), "/");
}

INSTANTIATE_TEST_SUITE_P(Caminhos, CorrespondenciasCortadas, ::testing::Values("", "ODBC"),
                         [](const auto& i) { return std::string(*i.param ? "Odbc" : "Libpq"); });

}  // namespace
