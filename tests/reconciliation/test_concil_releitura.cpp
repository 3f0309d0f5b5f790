// What a reconciliation writes is checked against the base at the moment of the write, driven
// through the windows with mouse clicks: a mass list run twice (and its detail before it) writes
// each item once and shows what it wrote, Correspondências likewise after its detail, and a
// second connection standing in for another user, writing between the read and the write,
// makes the window refuse the item and say so, in a sentence of its own, as it says that items
// were already at the status or that nothing was ticked; the list the mass list was opened from
// says what its rows show. Headers and items are counted in the base.
#include "reconciliation/Janelas.h"
#include "support/Ligacoes.h"
#include "reconciliation/ConciliacaoManual.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilMassa2.h"
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "forms/InquiryResult.h"
#include "forms/TickGrid.h"
#include "forms/TickListForm.h"
#include "reconciliation/ListasDeTransacoes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kSucesso = "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.";
const QString kMudouOutro = "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'DV' WHERE conc_nsu_admin = ";

class ReleituraConcil : public ListasDeTransacoes {
protected:
    static void clicar(QWidget& w, const char* nome) {
        auto* b = control<QPushButton>(w, nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The list's grid (Correspondências puts a new one in the old one's place).
    static TickGrid& grade(QWidget& m) { return *qobject_cast<TickListForm*>(&m)->grade(); }
    // A click on a row's cell makes it current; a double-click on its tick ticks it.
    static void celula(QWidget& m, int linha, int coluna, bool duplo) {
        QTableView& v = *grade(m).view();
        while (coluna > 0 && v.isColumnHidden(coluna)) ++coluna;
        const QPoint p = v.visualRect(v.model()->index(linha, coluna)).center();
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, p);
        if (duplo) QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, p);
    }
    static void marcar(QWidget& m, int linha) { celula(m, linha, 0, true); }
    static QString mostrado(QWidget& m, int linha, int coluna) {
        return grade(m).view()->model()->index(linha, coluna).data().toString();
    }
    // The manual-reconciliation dialog, next to open: the dimensions and status chosen, confirmed.
    void dialogo(const QStringList& dims, const QString& status = QString()) {
        s->onModal([dims, status](QWidget& d) {
            auto* l = control<QTreeWidget>(d, "lstConciliacao");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                l->topLevelItem(i)->setCheckState(0, dims.contains(l->topLevelItem(i)->text(1)) ? Qt::Checked : Qt::Unchecked);
            if (!status.isEmpty()) {
                auto* c = control<QComboBox>(d, "dcConc");
                c->setCurrentIndex(c->findData(status));
            }
            control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
            type(d, "txtDesc", "Conferido");
            clicar(d, "cmdConfirma");
        });
    }
    // The row 'linha' of the list opened in its detail (Selecionar) and reconciled there to 'status' in MV.
    void noDetalhe(QWidget& m, int linha, const QString& status) {
        celula(m, linha, 1, false);
        s->onModal([this, status](QWidget& det) {
            dialogo({"MV"}, status);
            clicar(det, "cmdConciliar");
            clicar(det, "cmdSair");
        });
        clicar(m, "cmdSelecionar");
    }
    // Headers and transaction items of a dimension on the transactions of 'nsus'.
    QString contagem(const QString& nsus, const QString& dim = "MV") {
        return valor("SELECT count(DISTINCT i.cman_id_conciliacao) || '/' || count(*) FROM cnc_concil_manual_trans i "
                     "JOIN cnc_concil_manual m USING (cman_id_conciliacao) WHERE m.TCon_Tipo_Conciliacao = '" + dim +
                     "' AND i.conc_nsu_admin IN (" + nsus + ")");
    }
    QString mv(const QString& nsu) {
        return valor("SELECT coalesce(CSint_Conc_Admin_Mov_Vendas, '') FROM cnc_concil_transacao WHERE conc_nsu_admin = " + nsu);
    }
};

// One list, several runs: the run shows the status it wrote and takes the tick off; the same
// row ticked again with the same status writes nothing more, with another status it is
// reconciled again over what the base holds.
TEST_F(ReleituraConcil, DuasVezesDaMesmaLista) {
    s->onModal([&](QWidget& m) {
        marcar(m, 0);
        dialogo({"MV"}, "CM");
        clicar(m, "cmdConciliar");
        EXPECT_EQ(mostrado(m, 0, 9), "CM");
        EXPECT_FALSE(grade(m).isTicked(0));
        EXPECT_EQ(contagem("9900101"), "1/1");
        marcar(m, 0);
        dialogo({"MV"}, "CM");
        clicar(m, "cmdConciliar");
        EXPECT_EQ(contagem("9900101"), "1/1");
        marcar(m, 0);
        dialogo({"MV"}, "DV");
        clicar(m, "cmdConciliar");
        EXPECT_EQ(mostrado(m, 0, 9), "DV");
        clicar(m, "cmdSair");
    });
    const odbc::Recordset rs = transacoes("9900101, 9900105");
    conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {}, nullptr);
    EXPECT_EQ(contagem("9900101"), "2/2");
    EXPECT_EQ(mv("9900101"), "DV");
    EXPECT_EQ(s->texts().count(kSucesso), 2) << s->texts().join('|').toStdString();
}

// A row reconciled in its detail, opened from the list: the list shows the new status, the
// tick is off, and the row ticked with another one and reconciled alike is not written twice.
TEST_F(ReleituraConcil, DetalheEDepoisALista) {
    s->onModal([&](QWidget& m) {
        noDetalhe(m, 0, "CM");
        EXPECT_EQ(mostrado(m, 0, 9), "CM");
        marcar(m, 0);
        marcar(m, 1);
        dialogo({"MV"}, "CM");
        clicar(m, "cmdConciliar");
        clicar(m, "cmdSair");
    });
    const odbc::Recordset rs = transacoes("9900101, 9900105");
    bool gravou = false;
    conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {}, nullptr, &gravou);
    EXPECT_EQ(contagem("9900101"), "1/1");
    EXPECT_EQ(contagem("9900105"), "1/1");
    EXPECT_TRUE(gravou);
}

// A list closed without a run wrote nothing: its opener's rows still say what the base holds.
TEST_F(ReleituraConcil, ListaFechadaSemConciliar) {
    s->onModal([&](QWidget& m) {
        marcar(m, 0);
        clicar(m, "cmdSair");
    });
    const odbc::Recordset rs = transacoes("9900101");
    bool gravou = true;
    conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {}, nullptr, &gravou);
    EXPECT_FALSE(gravou);
}

// A reconciliation refused whole (a closed accounting month) in the detail opened from the list,
// and in a run of the list itself: nothing written, so the opener's rows still say what the base
// holds and nothing is turned off there.
TEST_F(ReleituraConcil, RecusadaPorMesFechadoNaoTornaAListaVelha) {
    const QString antes = mv("9900104");
    s->onModal([&](QWidget& m) {
        noDetalhe(m, 0, "CM");
        marcar(m, 0);
        dialogo({"MV"}, "CM");
        clicar(m, "cmdConciliar");
        clicar(m, "cmdSair");
    });
    const odbc::Recordset rs = transacoes("9900104");
    bool gravou = true;
    conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {}, nullptr, &gravou);
    EXPECT_TRUE(s->texts().join('|').contains("Período Contábil Fechado")) << s->texts().join('|').toStdString();
    EXPECT_EQ(mv("9900104"), antes);
    EXPECT_EQ(contagem("9900104"), "0/0");
    EXPECT_FALSE(gravou);
}

// Correspondências: the administrator's side of a pair reconciled in its detail shows its new
// MV on the pair; the pair ticked with another and reconciled gets no second MV header.
TEST_F(ReleituraConcil, CorrespondenciasDepoisDoDetalhe) {
    const auto adm = [](frmConcilMassa2& m, const QString& nsu) {
        const auto rs = m.correspondencias();
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.valueAt(r, rs.indexOf("Adm_NSUAdmin")).toString() == nsu) return r;
        return -1;
    };
    QString mvDoPar;
    s->onModal([](QWidget& d) { click(d, "cmdSair"); });   // the criteria at load: the default ones
    s->onModal([&](QWidget& w) {
        auto& m = static_cast<frmConcilMassa2&>(w);
        const int linha = adm(m, "9900401");
        ASSERT_GE(linha, 0);
        celula(m, linha, 1, false);
        s->answer(ui::vbYes);   // the administrator's side
        s->onModal([&](QWidget& det) {
            EXPECT_EQ(det.objectName(), "frmConcil_Det");
            dialogo({"MV"}, "CM");
            clicar(det, "cmdConciliar");
            clicar(det, "cmdSair");
        });
        clicar(m, "cmdSelecionar");
        const auto rs = m.correspondencias();
        mvDoPar = rs.valueAt(linha, rs.indexOf("Adm_MV")).toString();
        marcar(m, linha);
        marcar(m, adm(m, "9900402"));
        dialogo({"MV"});
        clicar(m, "cmdConciliar");
    });
    frmConcilMassa2::mostrar(transacoes("9900401, 9900402, 9900403, 9900404, 9900405, 9900406"), nullptr);
    EXPECT_EQ(mvDoPar, "CM") << s->texts().join('|').toStdString();
    EXPECT_EQ(valor("SELECT count(DISTINCT i.cman_id_conciliacao) FROM cnc_concil_manual_trans i JOIN cnc_concil_manual m "
                    "USING (cman_id_conciliacao) WHERE m.TCon_Tipo_Conciliacao = 'MV' AND m.CMan_Status_Conciliacao = 'CM' "
                    "AND i.conc_nsu_admin = 9900401"),
              "1");
    EXPECT_EQ(contagem("9900402"), "2/2");   // CM on the administrator's side, EM on the store's
}

// A list by instalment over a sale whose MF lives on the transaction (a store-financed plan of
// one instalment): the row shows the MF the run wrote on the transaction, so that a second run
// from the list goes on; once another user changed the transaction's MF, the row's is held
// against it and the item is refused, the other user's status kept.
TEST_F(ReleituraConcil, ParcelaGravadaNaTransacao) {
    db->exec("UPDATE cnc_concil_transacao SET CSint_Numero_Parcelas = 1 WHERE conc_nsu_admin = 9900106;"
             "DELETE FROM cnc_concil_parcelas WHERE conc_nsu_admin = 9900106 AND CParc_Numero_Parcela = 2");
    const odbc::Recordset rs = consulta("SELECT grid.* FROM VW_Concil_GRID grid WHERE grid.conc_nsu_admin = 9900106");
    ASSERT_EQ(rs.recordCount(), 1);
    const auto mf = [] { return QString("SELECT coalesce(CSint_Conc_Admin_Mov_Financ, '') FROM cnc_concil_transacao "
                                        "WHERE conc_nsu_admin = 9900106"); };
    const QString recusa = conciliacao::itemAlterado("9900106 parcela 1");
    s->onModal([&](QWidget& m) {
        int coluna = 0;
        QAbstractItemModel& mod = *grade(m).view()->model();
        while (coluna < mod.columnCount() && mod.headerData(coluna, Qt::Horizontal).toString() != "MF") ++coluna;
        marcar(m, 0);
        dialogo({"MF"}, "CM");
        clicar(m, "cmdConciliar");
        EXPECT_EQ(valor(mf()), "CM");
        EXPECT_EQ(mostrado(m, 0, coluna), "CM");
        marcar(m, 0);
        dialogo({"MF"}, "DV");
        clicar(m, "cmdConciliar");
        EXPECT_EQ(valor(mf()), "DV");
        EXPECT_FALSE(s->texts().contains(recusa));
        db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Financ = 'CA' WHERE conc_nsu_admin = 9900106");
        marcar(m, 0);
        dialogo({"MF"}, "CM");
        clicar(m, "cmdConciliar");
        clicar(m, "cmdSair");
    });
    conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {.parcela = true}, nullptr);
    EXPECT_EQ(valor(mf()), "CA");
    EXPECT_TRUE(s->texts().contains(recusa)) << s->texts().join('|').toStdString();
    EXPECT_EQ(contagem("9900106", "MF"), "2/2");
}

// Another user writes between the read and the write, in each window that reconciles a
// transaction: the item is refused with the sentence that names it, nothing is written for
// it, the other rows of the run go on, and the base keeps the other user's status.
TEST_F(ReleituraConcil, OutroUsuarioEntreALeituraEAEscrita) {
    const QString recusa = conciliacao::itemAlterado("9900101");
    EXPECT_EQ(recusa, "O item 9900101 foi alterado por outro usuário desde a consulta. Consulte-o novamente.");
    struct Caso {
        const char* nome;
        std::function<void()> abrir;   // opens the window; the other user writes once it shows
    };
    const auto lista = [&] {
        s->onModal([&](QWidget& m) {
            db->exec(kMudouOutro + "9900101");
            marcar(m, 0);
            marcar(m, 1);
            dialogo({"MV"}, "CM");
            // The rows say what the base holds by the time the refusal is read.
            QString naRecusa;
            s->answerWith([&](const ui::Message& msg) {
                if (msg.text == recusa) naRecusa = mostrado(m, 0, 9);
                return int(ui::vbOK);
            });
            clicar(m, "cmdConciliar");
            EXPECT_EQ(naRecusa, "DV");
            EXPECT_EQ(mostrado(m, 0, 9), "DV");   // the base's, now shown
            EXPECT_EQ(mostrado(m, 1, 9), "CM");
            EXPECT_EQ(grade(m).count(), 0);
            clicar(m, "cmdSair");
        });
        const odbc::Recordset rs = transacoes("9900101, 9900105");
        conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {}, nullptr);
    };
    const auto detalhe = [&] {
        s->onModal([&](QWidget& det) {
            db->exec(kMudouOutro + "9900101");
            dialogo({"MV"}, "CM");
            clicar(det, "cmdConciliar");
            clicar(det, "cmdSair");
        });
        frmConcil_Det::mostrar({"9900101", "01", QDateTime(QDate(2024, 6, 14), QTime(9, 12, 30)), "1"}, nullptr);
    };
    const auto todas = [&] {
        // Every row of a result, as the inquiry's Conciliar → Sim runs it.
        const odbc::Recordset rs = transacoes("9900101, 9900105");
        db->exec(kMudouOutro + "9900101");
        dialogo({"MV"}, "CM");
        conciliacao::conciliarTodas(rs, false, nullptr);
    };
    for (const Caso& c : {Caso{"lista em massa", lista}, Caso{"detalhe", detalhe}, Caso{"todas as linhas", todas}}) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        c.abrir();
        EXPECT_EQ(contagem("9900101"), "0/0");
        EXPECT_EQ(mv("9900101"), "DV");
        EXPECT_TRUE(s->texts().contains(recusa)) << s->texts().join('|').toStdString();
        if (QString(c.nome) != "detalhe") {
            EXPECT_EQ(contagem("9900105"), "1/1");
        }
    }
}

// After a run over a list the user is told what happened, each in a sentence of its own and
// never with the list of possible causes: an item another user changed, items already at the
// status asked, no row ticked; on the mass list and on every row of the result alike.
TEST_F(ReleituraConcil, RecusaDizOQueAconteceu) {
    const QString jaNoStatus = "Conciliação não realizada: as transações já se encontram no status escolhido.";
    const QString nenhuma = "Nenhuma transação foi selecionada!\r\rFaça a seleção das transações desejadas e solicite "
                            "novamente a Conciliação Manual.";
    const QString cm = "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE conc_nsu_admin = 9900101";
    struct Caso {
        const char* nome;
        bool todas;        // every row of the result (Conciliar, Sim); else the mass list
        QString antes;     // the other user's write before the list reads its rows
        QString depois;    // and after
        bool marcar;
        QString aviso;
    } casos[] = {
        {"lista: alterado por outro", false, {}, kMudouOutro + "9900101", true, conciliacao::itemAlterado("9900101")},
        {"lista: já no status", false, cm, {}, true, jaNoStatus},
        {"lista: nada marcado", false, {}, {}, false, nenhuma},
        {"todas: alterado por outro", true, {}, kMudouOutro + "9900101", true, conciliacao::itemAlterado("9900101")},
        {"todas: já no status", true, cm, {}, true, jaNoStatus},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        if (!c.antes.isEmpty()) db->exec(c.antes);
        const odbc::Recordset rs = transacoes("9900101");
        if (c.todas) {
            if (!c.depois.isEmpty()) db->exec(c.depois);
            dialogo({"MV"}, "CM");
            conciliacao::conciliarTodas(rs, false, nullptr);
        } else {
            s->onModal([&](QWidget& m) {
                if (!c.depois.isEmpty()) db->exec(c.depois);
                if (c.marcar) marcar(m, 0);
                dialogo({"MV"}, "CM");
                clicar(m, "cmdConciliar");
                clicar(m, "cmdSair");
            });
            conciliacao::mostrarListaMassa(rs, inquiry::somar(rs, "Valor_Valido"), {}, nullptr);
        }
        EXPECT_EQ(s->texts(), QStringList{c.aviso});
        EXPECT_EQ(contagem("9900101"), "0/0");
    }
}

// The transaction list the mass list was opened from shows the status its run wrote on the row
// it reached, and the line under it says so (the list was not read again), not that it still
// shows the statuses of before.
TEST_F(ReleituraConcil, LegendaDaListaDepoisDaListaEmMassa) {
    const odbc::Recordset rs = transacoes("9900101, 9900105");
    QString aviso, mvNaLista;
    s->onModal([&](QWidget& lista) {
        s->answer(ui::vbNo);
        s->onModal([&](QWidget& m) {
            marcar(m, 0);
            dialogo({"MV"}, "CM");
            clicar(m, "cmdConciliar");
            clicar(m, "cmdSair");
        });
        clicar(lista, "cmdConciliar");
        aviso = control<QLabel>(lista, "lblExportacao")->text();
        QTableView& grade = *control<QTableView>(lista, "dgCons");
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (grade.model()->headerData(c, Qt::Horizontal).toString() == "MV")
                mvNaLista = grade.model()->index(0, c).data().toString().trimmed();
        clicar(lista, "cmdSair");
    });
    frmConcilConsGrid::mostrar(rs, inquiry::somar(rs, "Valor_Valido"), "Listagem", {}, nullptr);
    EXPECT_EQ(contagem("9900101"), "1/1");
    EXPECT_EQ(mvNaLista, "CM");
    EXPECT_EQ(aviso, "Conciliar e Exportar desativados: a lista mostra os novos status das linhas conciliadas, mas não foi "
                     "lida de novo depois da conciliação. Localize de novo para usá-los.");
}

}  // namespace
