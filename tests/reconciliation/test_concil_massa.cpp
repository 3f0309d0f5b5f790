// The mass reconciliation of transactions against the stand-in, driven through its named
// controls: the run over the ticked rows (one header per dimension, one item per row, the
// statuses by the kind of items written), the order data only where MV committed, an
// instalment list, the causes message, the Filtros rule, the batch filter and its texts, and
// the transaction list's "No" opening it.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa.h"
#include "reconciliation/frmFiltroLote.h"
#include "reconciliation/ChaveTransacao.h"
#include "forms/InquiryResult.h"
#include "forms/TickGrid.h"
#include "reconciliation/ListasDeTransacoes.h"
#include "support/OutraSessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kSucesso = "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.";

class ConcilMassa : public ListasDeTransacoes {
protected:
    void SetUp() override {
        ListasDeTransacoes::SetUp();
        globals::gbAlteraConcilAutomatica = false;
    }
    // The mass list as any list opens it: its rows, their total, their level.
    static void abrir(const odbc::Recordset& rs, bool parcela = false,
                      std::optional<conciliacao::ChaveLote> lote = std::nullopt) {
        conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {.parcela = parcela, .lote = lote}, nullptr);
    }
    static TickGrid& grade(QWidget& m) { return *m.findChild<TickGrid*>(); }
    // Ticks a row with a double-click on its tick, as a user does.
    static void marcar(QWidget& m, int linha) {
        QTableView& v = *grade(m).view();
        const QPoint p = v.visualRect(v.model()->index(linha, 0)).center();
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, p);
    }
    // Conciliar with a choice made in the dialog (mode "S").
    // 'depois' runs once the dialog has filled the answer block.
    void conciliar(QWidget& m, const QStringList& dims, const QString& status,
                   std::function<void(QWidget&)> mais = {}, std::function<void()> depois = {}) {
        s->onModal([&](QWidget& d) {
            EXPECT_EQ(qobject_cast<frmConcilManual*>(&d)->modo(), "S");
            auto* l = control<QTreeWidget>(d, "lstConciliacao");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                l->topLevelItem(i)->setCheckState(0, dims.contains(l->topLevelItem(i)->text(1)) ? Qt::Checked : Qt::Unchecked);
            auto* c = control<QComboBox>(d, "dcConc");
            c->setCurrentIndex(c->findData(status));
            control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
            type(d, "txtDesc", "Em massa");
            if (mais) mais(d);
            click(d, "cmdConfirma");
            if (depois) depois();
        });
        click(m, "cmdConciliar");
    }
    QString statusDe(const char* campos, const QString& nsus) {
        return valor(QString("SELECT string_agg(%1, ',' ORDER BY conc_nsu_admin) FROM cnc_concil_transacao WHERE "
                             "conc_nsu_admin IN (%2)").arg(campos, nsus));
    }
};

// Two ticked rows of three with MV and MF: one header per dimension, one item per ticked row
// under each, the statuses applied; the unticked row untouched; the rows run show the status
// written and lose their ticks, the unticked one stays as it was.
TEST_F(ConcilMassa, DuasLinhasMVeMF) {
    const odbc::Recordset rs = transacoes("9900101, 9900104, 9900105");
    s->onModal([&](QWidget& m) {
        EXPECT_EQ(m.windowTitle(), "Listagem - Conciliação em Massa de Transações");
        EXPECT_EQ(grade(m).panelText(1), "  Total de transações: 3  ");
        EXPECT_EQ(grade(m).panelText(2), "  Valor total: R$ 610,00");
        EXPECT_EQ(grade(m).panelText(3), "  Nenhum Registro Selecionado  ");
        marcar(m, 0);
        marcar(m, 2);
        EXPECT_EQ(grade(m).panelText(3), "  Reg. Selecionados: 2    ");
        EXPECT_EQ(grade(m).panelText(4), "  Total da Seleção: R$ 300,00");
        conciliar(m, {"MV", "MF"}, "CM");
        EXPECT_EQ(grade(m).count(), 0);
        QAbstractItemModel& mod = *grade(m).view()->model();
        QStringList mvmf;
        for (int r = 0; r < 3; ++r) mvmf << mod.index(r, 9).data().toString() + mod.index(r, 10).data().toString();
        EXPECT_EQ(mvmf[0], "CMCM");
        EXPECT_EQ(mvmf[2], "CMCM");
        EXPECT_TRUE(m.isVisible());
    });
    abrir(rs);
    EXPECT_EQ(s->modals(), QStringList({"frmConcilMassa", "frmConcilManual"}));
    EXPECT_EQ(s->last().text, kSucesso);
    EXPECT_EQ(valor("SELECT string_agg(m.TCon_Tipo_Conciliacao || ':' || n, ',' ORDER BY m.cman_id_conciliacao) FROM "
                    "cnc_concil_manual m JOIN (SELECT cman_id_conciliacao, count(*) n FROM cnc_concil_manual_trans "
                    "GROUP BY 1) i USING (cman_id_conciliacao) WHERE m.Usuario_Incl = 'Admin'"),
              "MV:2,MF:2");
    EXPECT_EQ(statusDe("CSint_Conc_Admin_Mov_Vendas || CSint_Conc_Admin_Mov_Financ", "9900101, 9900104, 9900105"),
              "CMCM,,CMCM");
}

// A row refused on MV ("00" without the right) gets no order data; the row whose MV committed
// gets it; the keys reach the engine from the row's fields.
TEST_F(ConcilMassa, PedidoSoOndeMVGravou) {
    const odbc::Recordset rs = transacoes("9900101, 9900102");
    s->onModal([&](QWidget& m) {
        marcar(m, 0);
        marcar(m, 1);
        conciliar(m, {"MV"}, "CM", [](QWidget& d) {
            click(d, "chkAlteraDadosTrans");
            type(d, "txtNumPedido", "4321");
            auto* t = control<QComboBox>(d, "dcTipoPedido");
            t->setCurrentIndex(t->findData("05"));
        });
    });
    abrir(rs);
    // Written in part: the answer says how many rows were and names the refused one with its reason.
    EXPECT_EQ(s->last().text, "Atualização realizada em parte: 1 linha foi gravada.\r\rNão foi gravado:\r9900102, MV: "
                              "Usuário Não Autorizado a Alterar Status de Transações Conciliadas Automaticamente.\r\r"
                              "Para atualizar as informações do grid, refaça a consulta.");
    EXPECT_EQ(valor("SELECT string_agg(coalesce(Conc_Numero_Pedido::text, '-') || '/' || coalesce(Conc_Tipo_Transacao, '-')"
                    " || '/' || CSint_Conc_Admin_Mov_Vendas, ',' ORDER BY conc_nsu_admin) FROM cnc_concil_transacao "
                    "WHERE conc_nsu_admin IN (9900101, 9900102)"),
              "4321/05/CM,-/-/00");
}

// An error halfway (the order data refused by the base after row 1's MV committed) stops the
// run with the manual-reconciliation box; the status of what was committed is applied all the
// same, the next row is untouched and the progress bar is hidden again.
TEST_F(ConcilMassa, ErroNoMeioAplicaOsStatus) {
    const odbc::Recordset rs = transacoes("9900101, 9900105");
    bool barra = true;
    s->onModal([&](QWidget& m) {
        marcar(m, 0);
        marcar(m, 1);
        conciliar(m, {"MV"}, "CM", [](QWidget& d) {
            click(d, "chkAlteraDadosTrans");
            type(d, "txtNumPedido", "4321");
            auto* t = control<QComboBox>(d, "dcTipoPedido");
            t->addItem("Desconhecido", "99");   // a type the base does not know
            t->setCurrentIndex(t->count() - 1);
        });
        barra = control<QWidget>(m, "pgbProgresso")->isVisible();
    });
    abrir(rs);
    EXPECT_FALSE(barra);
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada."));
    EXPECT_EQ(statusDe("CSint_Conc_Admin_Mov_Vendas", "9900101, 9900105"), "CM,");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans WHERE conc_nsu_admin = 9900105"), "0");
}

// OPERADOR's run over three rows waits for the third, which another user holds while he takes the
// user's link to its administrator away: the third row is held against the rule read after its
// lock and refused; the two before it, each committed on its own, stay, and the answer says how
// many rows were written and where the run stopped, never "Nada foi gravado." nor "Atualização
// realizada!"; the status procedure after the run, which holds their rows against the rule as
// it stands then, is refused over the administrator he no longer holds, and that is told too.
TEST_F(ConcilMassa, ForaDoAlcanceNoMeioDizOQueFoiGravado) {
    globals::gsUsuario = "OPERADOR";
    const odbc::Recordset rs = transacoes("9900101, 9900103, 9900105");
    ASSERT_EQ(rs.recordCount(), 3);
    const QString antes = valor("SELECT count(*) FROM cnc_concil_manual_trans");
    s->onModal([&](QWidget& m) {
        for (int linha = 0; linha < 3; ++linha) marcar(m, linha);
        // The links are the access base's and the row the data base's: the other user as the server's owner.
        OutraSessao outro(TestDb::superConnection(db->name()));
        outro.execute("SELECT 1 FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900105 FOR UPDATE");
        outro.execute("DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR' AND Adm_Codigo_Admin = '01'");
        outro.confirmarQuandoEsperarem();
        conciliar(m, {"MV"}, "CM");
        outro.aguardar();
    });
    abrir(rs);
    EXPECT_EQ(s->texts(), QStringList{"Esta operação alcança dados de uma Administradora que não é sua. A conciliação foi "
                                      "interrompida: 2 linhas foram gravadas, mas o status não pôde ser aplicado: esta "
                                      "operação alcança dados de uma Administradora que não é sua. "
                                      "Refaça a consulta antes de conciliá-las de novo. O item 9900105 e os seguintes não "
                                      "foram gravados."});
    EXPECT_EQ(statusDe("CSint_Conc_Admin_Mov_Vendas", "9900101, 9900103, 9900105"), "CM,CM,");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans"), QString::number(antes.toInt() + 2));
}

// A list by instalment: "#P" shows n/N, the dialog offers MF and MB only, both instalments are
// written under one header and their status applied by the instalment procedure.
TEST_F(ConcilMassa, ListaPorParcela) {
    const odbc::Recordset rs = consulta("SELECT grid.* FROM VW_Concil_GRID grid WHERE grid.conc_nsu_admin = 9900106 "
                                        "ORDER BY grid.CParc_Numero_Parcela");
    ASSERT_EQ(rs.recordCount(), 2);
    s->onModal([&](QWidget& m) {
        QAbstractItemModel& mod = *grade(m).view()->model();
        EXPECT_EQ(mod.headerData(6, Qt::Horizontal).toString(), "#P");
        EXPECT_EQ(mod.index(0, 6).data().toString(), "01/02");
        EXPECT_EQ(mod.index(1, 6).data().toString(), "02/02");
        grade(m).invertAll();
        s->onModal([&](QWidget& d) {
            auto* l = control<QTreeWidget>(d, "lstConciliacao");
            ASSERT_EQ(l->topLevelItemCount(), 2);
            l->topLevelItem(0)->setCheckState(0, Qt::Checked);   // MF
            auto* c = control<QComboBox>(d, "dcConc");
            c->setCurrentIndex(c->findData("CM"));
            control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
            type(d, "txtDesc", "Parcelas");
            click(d, "cmdConfirma");
        });
        click(m, "cmdConciliar");
    });
    abrir(rs, true);
    EXPECT_EQ(s->last().text, kSucesso);
    EXPECT_EQ(valor("SELECT string_agg(CParc_Numero_Parcela || ':' || CParc_Conc_Admin_Mov_Financ, ',' ORDER BY "
                    "CParc_Numero_Parcela) FROM cnc_concil_parcelas WHERE conc_nsu_admin = 9900106"),
              "1:CM,2:CM");
    EXPECT_EQ(valor("SELECT count(DISTINCT cman_id_conciliacao) || '/' || count(*) FROM cnc_concil_manual_parc WHERE "
                    "conc_nsu_admin = 9900106"),
              "1/2");
}

// "#P" of a list by instalment is the text "n/N": the run reads the instalment and the count from
// it (02/10: instalment 2 of 10), a count alone is instalment 0, an empty or Null cell 0 and 0.
TEST_F(ConcilMassa, ParcelasDoTextoNN) {
    const odbc::Recordset rs = consulta(
        "SELECT * FROM (VALUES (1, '02/10'::varchar), (2, '03/12'), (3, '12'), (4, ''), (5, NULL), (6, '10/10')) "
        "v(ordem, Numero_Parcelas) ORDER BY ordem");
    const QList<QPair<qint32, qint32>> esperado = {{2, 10}, {3, 12}, {0, 12}, {0, 0}, {0, 0}, {10, 10}};
    ASSERT_EQ(rs.recordCount(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        const auto l = conciliacao::LinhaMassa::daLinha(rs, i);
        EXPECT_EQ(qMakePair(l.parcela, l.parcelas), esperado[i]) << i;
    }
    // The instalment list gives the cell as the text it shows.
    EXPECT_EQ(valor("SELECT string_agg(Numero_Parcelas, ',' ORDER BY CParc_Numero_Parcela) FROM VW_Concil_GRID "
                    "WHERE conc_nsu_admin = 9900106"),
              "01/02,02/02");
}

// Everything refused: the causes, with the paragraphs the user's rights call for; nothing
// ticked: a sentence of its own. The dialog closed without confirming changes nothing and asks
// nothing more.
TEST_F(ConcilMassa, Causas) {
    struct Caso {
        bool bloqueia, altera, marcar;
        int paragrafos;   // 0: the sentence that nothing was ticked
    } casos[] = {{true, false, true, 4}, {false, true, true, 2}, {false, true, false, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paragrafos);
        s->clear();
        globals::gbBloqueiaExportados = c.bloqueia;
        globals::gbAlteraConcilAutomatica = c.altera;
        const odbc::Recordset rs = transacoes("9900104");
        s->onModal([&](QWidget& m) {
            s->onModal([](QWidget& d) { click(d, "cmdCancelar"); });
            click(m, "cmdConciliar");
            if (c.marcar) marcar(m, 0);
            conciliar(m, {"MV"}, "CM");
        });
        abrir(rs);
        ASSERT_EQ(s->messages().size(), 1) << s->texts().join('|').replace('\r', ' ').left(300).toStdString();
        const QString t = s->last().text;
        if (c.paragrafos == 0) {
            EXPECT_EQ(t, "Nenhuma transação foi selecionada!\r\rFaça a seleção das transações desejadas e solicite "
                         "novamente a Conciliação Manual.");
            EXPECT_EQ(s->last().title, "Atenção");
            continue;
        }
        EXPECT_TRUE(t.startsWith("Conciliação não realizada. Possíveis causas:\r\r* Você está tentando realizar um "
                                 "conciliação dos movimentos MF, MB ou EF"));
        EXPECT_EQ(t.count("\r\r*"), c.paragrafos);
        EXPECT_EQ(s->last().title, "Atenção!");
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual WHERE Usuario_Incl = 'Admin'"), "0");
}

// "&Filtros" only for one batch's list and only under configuration entry 13 "S".
TEST_F(ConcilMassa, RegraDosFiltros) {
    struct Caso {
        const char* entrada13;
        bool lote, ativo;
    } casos[] = {{"S", true, true}, {"S", false, false}, {"N", true, false}, {"N", false, false}};
    const odbc::Recordset rs = transacoes("9900101");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada13) + (c.lote ? " lote" : " consulta"));
        consulta(QString("UPDATE cnc_configuracao SET Valor_Config = '%1' WHERE Tipo_Config = 13").arg(c.entrada13));
        funcs::sbLimparCacheConfig();
        bool ativo = !c.ativo;
        s->onModal([&](QWidget& m) { ativo = control<QPushButton>(m, "cmdFiltros")->isEnabled(); });
        abrir(rs, false, c.lote ? std::optional(conciliacao::ChaveLote{}) : std::nullopt);
        EXPECT_EQ(ativo, c.ativo);
    }
}

conciliacao::ChaveLote chaveDoLote() { return {"02", "20/06/2024", "204", "01", "CC", "  "}; }

// The batch's query exactly as SQL Server and Oracle receive it, with and without a capture
// type; a quote in the key stays inside its literal; a store that is no number is refused.
TEST_F(ConcilMassa, TextosDoFiltro) {
    conciliacao::ChaveLote lote = chaveDoLote();
    const QString sql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
    const QString ora = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";
    const QString inicio = "          SELECT distinct vw.*     , case when CSint_Tipo_Plano = '03' then "
                           "CSint_Numero_Parcelas else Null end as Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM "
                           "VW_Concil_Sintetica_GRID vw";
    const QDate de(2024, 6, 20), ate(2024, 6, 21);
    EXPECT_EQ(frmFiltroLote::consulta(lote, sql, de, ate, "01"),
              inicio + " WITH (NOLOCK)  WHERE vw.conc_data_lote BETWEEN CONVERT(DATETIME, '20/06/2024', 103)     AND "
                       "CONVERT(DATETIME, '21/06/2024 23:59:59.997', 103)   AND vw.Loj_Numero_Loja = 204   AND "
                       "vw.Adm_Codigo_Admin = '02'   AND vw.CSint_Tipo_Captura = '01'   AND vw.Prod_Codigo = 'CC'   AND "
                       "ISNULL(vw.Conc_Admin_Mov_Vendas,'  ') <> 'EM'   AND vw.CSint_Status_Adm = 'C' ORDER BY "
                       "vw.Conc_Data_Transacao");
    EXPECT_EQ(frmFiltroLote::consulta(lote, ora, de, ate, ""),
              inicio + " WHERE vw.conc_data_lote BETWEEN TO_DATE('20/06/2024', 'DD/MM/YYYY HH24:MI:SS')     AND "
                       "TO_DATE('21/06/2024', 'DD/MM/YYYY HH24:MI:SS')   AND vw.Loj_Numero_Loja = 204   AND "
                       "vw.Adm_Codigo_Admin = '02'   AND vw.Prod_Codigo = 'CC'   AND NVL(vw.Conc_Admin_Mov_Vendas,'  ') "
                       "<> 'EM'   AND vw.CSint_Status_Adm = 'C' ORDER BY vw.Conc_Data_Transacao");
    lote.codAdmin = "0'2";
    EXPECT_TRUE(frmFiltroLote::consulta(lote, ora, de, ate, "").contains("vw.Adm_Codigo_Admin = '0''2'"));
    lote.loja = "204 OR 1=1";
    EXPECT_THROW(frmFiltroLote::consulta(lote, ora, de, ate, ""), AppError);
}

// From one batch's list: the filter over both batch dates and every capture type replaces the
// result and its total (EM and administrator-less rows left out); an empty period answers its
// message and stays open, and Sair then keeps the previous result, rebuilt without ticks.
TEST_F(ConcilMassa, FiltroDoLote) {
    const odbc::Recordset lote = transacoes("9900301");
    QStringList nsus;
    s->onModal([&](QWidget& m) {
        EXPECT_EQ(m.windowTitle(), "Listagem - Conciliação em Massa de Transações Relacionadas ao Lote");
        EXPECT_TRUE(static_cast<frmConcilMassa&>(m).lote());
        marcar(m, 0);
        s->onModal([&](QWidget& f) {
            EXPECT_EQ(f.windowTitle(), "Filtro dos Lotes para Conciliação Manual");
            EXPECT_EQ(control<QDateEdit>(f, "dtpInicialMovTrs")->date(), QDate(2024, 6, 20));
            EXPECT_EQ(control<QComboBox>(f, "dcCaptura")->currentData().toString(), "01");
            control<QDateEdit>(f, "dtpFinalMovTrs")->setDate(QDate(2024, 6, 21));
            control<QComboBox>(f, "dcCaptura")->setCurrentIndex(0);
            click(f, "cmdLocalizar");
        });
        click(m, "cmdFiltros");
        TickGrid& g = grade(m);
        EXPECT_EQ(g.count(), 0);
        EXPECT_EQ(g.panelText(1), "  Total de transações: 3  ");
        EXPECT_EQ(g.panelText(2), "  Valor total: R$ 425,50");
        const odbc::Recordset r = g.recordset();
        for (int i = 0; i < r.recordCount(); ++i) nsus << r.valueAt(i, r.indexOf("conc_nsu_admin")).toString();

        marcar(m, 1);
        s->onModal([&](QWidget& f) {
            control<QDateEdit>(f, "dtpInicialMovTrs")->setDate(QDate(2024, 6, 22));
            click(f, "cmdLocalizar");
            EXPECT_TRUE(f.isVisible());
            click(f, "cmdLimpar");
            EXPECT_EQ(control<QDateEdit>(f, "dtpInicialMovTrs")->date(), QDate(2024, 6, 20));
            EXPECT_EQ(control<QDateEdit>(f, "dtpFinalMovTrs")->date(), QDate(2024, 6, 20));
            click(f, "cmdSair");
        });
        click(m, "cmdFiltros");
        EXPECT_EQ(g.recordset().recordCount(), 3);
        EXPECT_EQ(g.count(), 0);
        EXPECT_FALSE(g.isTicked(1));
    });
    abrir(lote, false, chaveDoLote());
    EXPECT_EQ(nsus, QStringList({"9900301", "9900302", "9900303"}));
    EXPECT_TRUE(s->texts().contains("Não foram encontrados registros!"));
}

// The transaction list's "&Conciliar", answered No, opens the mass list over the list's rows;
// a re-sort there shows in the list's order afterwards.
TEST_F(ConcilMassa, NaoDaListaDeTransacoes) {
    const odbc::Recordset rs = transacoes("9900101, 9900104, 9900105");
    s->onModal([&](QWidget& l) {
        s->answer(ui::vbNo);
        s->onModal([&](QWidget& m) {
            EXPECT_EQ(grade(m).recordset().recordCount(), 3);
            EXPECT_FALSE(control<QPushButton>(m, "cmdFiltros")->isEnabled());
            EXPECT_FALSE(static_cast<frmConcilMassa&>(m).lote());
            s->answer(ui::vbYes);
            grade(m).headerClicked(5);   // "Valor (R$)"
        });
        click(l, "cmdConciliar");
    });
    frmConcilConsGrid::mostrar(rs, Amount(), "Lista", {}, nullptr);
    EXPECT_EQ(s->modals(), QStringList({"frmConcilConsGrid", "frmConcilMassa"}));
    EXPECT_EQ(rs.valueAt(0, rs.indexOf("conc_nsu_admin")).toString(), "9900101");
    EXPECT_EQ(rs.valueAt(2, rs.indexOf("conc_nsu_admin")).toString(), "9900104");
}

}  // namespace
