// The adjustment detail offscreen against the stand-in, driven through its named controls:
// what the load shows (letter, export files, the MF manual reconciliation), a key that finds
// nothing, the transaction lookup, the refusal of option 4511 and the reload after the dialog.
#include "adjustments/Janelas.h"
#include "support/Ligacoes.h"
#include "adjustments/ChaveAjuste.h"
#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustes_Det.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/ConcilManual.h"
#include "shell/SessaoShell.h"
#include "reconciliation/frmConcil_Det.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

class DetalheAjuste : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        trocarLigacao(&adjustments::Janelas::dialogoManual, nullptr);
        SessaoShell::TearDown();
    }
    // A demo chargeback of RV CB0620A.
    static inquiry::ChaveAjuste chave(const QString& identificador) {
        inquiry::ChaveAjuste k;
        k.admin = "01";
        k.numeroRV = "CB0620A";
        k.dataAjuste = QDate(2024, 6, 20);
        k.dataPagto = QDate(2024, 7, 1);
        k.loja = "101";
        k.identificador = identificador;
        return k;
    }
    static QString texto(QWidget& w, const char* caixa) { return control<QLineEdit>(w, caixa)->text(); }
    // Shows the detail of 'k' and runs 'acao' on it while it is open.
    void abrir(const inquiry::ChaveAjuste& k, std::function<void(QWidget&)> acao) {
        bool aberto = false;
        s->onModal([&](QWidget& d) {
            aberto = true;
            acao(d);
        });
        frmAjustes_Det::mostrar(k, nullptr);
        EXPECT_TRUE(aberto);
    }
};

}  // namespace

// The load: the adjustment's boxes, the masked card, the status description with the code in
// the tag, the letter, the MF manual reconciliation and the transaction key it publishes;
// another adjustment shows its two export files. Tab 0 in front; a focus on the
// justification brings tab 1.
TEST_F(DetalheAjuste, Carga) {
    abrir(chave("CB9902006"), [&](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Visualizar - Ajustes");
        EXPECT_EQ(control<QTabWidget>(d, "sstAjustes")->currentIndex(), 0);
        const std::pair<const char*, QString> esperado[] = {
            {"txtAdmin", "ALFA CARD"}, {"txtRV", "CB0620A"}, {"txtLoja", "LOJA CENTRO"}, {"txtIdentificador", "CB9902006"},
            {"txtValAjuste", "R$ -20,00"}, {"txtDataAjuste", "20/06/2024"}, {"txtDataPag", "01/07/2024"},
            {"txtDataPagReal", ""}, {"txtMotivo", valor("SELECT Mot_Descricao FROM cnc_motivos_ajuste WHERE "
                                                         "Adm_Codigo_Admin = '01' AND Mot_Codigo = 'CB01'")},
            {"txtTipoAjuste", "CHARGEBACK"}, {"txtConcMF", valor("SELECT SC_Descricao FROM cnc_status_conciliacao "
                                                                  "WHERE SC_Codigo = 'CM'")},
            {"txtNumCartao", "550000******2004"}, {"txtNumCupom", "C2004"}, {"txtCodAutorizacao", "B02004"},
            {"txtDataTrans", "10/06/2024"}, {"txtNSUAdmin", "9902004"}, {"txtRVOriginal", "RV9902004"},
            {"txtDataCarta", "18/06/2024"}, {"txtMesRef", "06/2024"}, {"txtNumRef", "CARTA-2024-0618"},
            {"txtJustMF", "Cancelamento posterior à venda"}, {"txtUsuMF", "ADMIN"},
            {"txtDescMF", "Carta da administradora confirma o débito"},
        };
        for (const auto& [caixa, valorEsperado] : esperado) EXPECT_EQ(texto(d, caixa), valorEsperado) << caixa;
        EXPECT_EQ(control<QLineEdit>(d, "txtConcMF")->property("tag").toString(), "CM");
        EXPECT_TRUE(control<QPushButton>(d, "cmdTransacao")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(d, "cmdConciliar")->isEnabled());   // no dialog registered
        EXPECT_EQ(control<QTableView>(d, "dgSaida")->model()->rowCount(), 0);
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(control<QLineEdit>(d, "txtJustMF"), &foco);
        EXPECT_EQ(control<QTabWidget>(d, "sstAjustes")->currentIndex(), 1);
    });
    inquiry::ChaveAjuste exportado = chave("CB9902005");
    exportado.dataPagtoUsada = "03/07/2024";
    abrir(exportado, [&](QWidget& d) {
        QAbstractItemModel* m = control<QTableView>(d, "dgSaida")->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), "CONTABIL");
        EXPECT_EQ(m->index(1, 1).data().toString(), "9922");
        EXPECT_EQ(texto(d, "txtDataPagReal"), "03/07/2024");
        EXPECT_EQ(texto(d, "txtDataCarta"), "");
    });
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// A key that matches nothing: the message with its line break, the detail closes during its
// load, and the list that opened it stays on its row with no further box.
TEST_F(DetalheAjuste, ChaveSemAjuste) {
    odbc::Recordset rs = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE Aj_Identificador = 'CB9902004'");
    frmAjustes lista(rs, Amount());
    lista.show();
    db->exec("DELETE FROM cnc_ajustes WHERE Aj_Identificador = 'CB9902004'");
    click(lista, "cmdSelecionar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Não foi possível carregar o registro selecionado!\r\nO registro não foi encontrado na base de dados");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_TRUE(s->modals().isEmpty());
    EXPECT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text("Aj_Identificador"), "CB9902004");
}

// The transaction button: the detail of the adjustment's transaction with its key; when the
// transaction is no longer there, "Transação não encontrada!" and nothing opens.
TEST_F(DetalheAjuste, Transacao) {
    abrir(chave("CB9902004"), [&](QWidget& d) {
        QString aberta;
        conciliacao::ChaveTransacao chave;
        s->onModal([&](QWidget& t) {
            aberta = t.objectName() + ":" + control<QLineEdit>(t, "txtNSUAdm")->text();
            chave = static_cast<frmConcil_Det&>(t).chave();
        });
        click(d, "cmdTransacao");
        EXPECT_EQ(aberta, "frmConcil_Det:9902004");
        EXPECT_EQ(chave.data, QDateTime(QDate(2024, 6, 10), QTime(14, 40)));
        EXPECT_EQ(chave.numParcelas, "1");
        db->exec("DELETE FROM cnc_concil_transacao WHERE conc_nsu_admin = 9902004");
        s->clear();
        click(d, "cmdTransacao");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, "Transação não encontrada!");
        EXPECT_EQ(s->last().title, "Pesquisa Transação");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_TRUE(s->modals().isEmpty());
    });
    // An adjustment without a transaction has the button disabled.
    db->exec("UPDATE cnc_ajustes SET conc_nsu_admin = NULL WHERE Aj_Identificador = 'CB9902002'");
    abrir(chave("CB9902002"), [&](QWidget& d) {
        EXPECT_FALSE(control<QPushButton>(d, "cmdTransacao")->isEnabled());
        EXPECT_EQ(texto(d, "txtNSUAdmin"), "");
    });
}

// "&Conciliar": the refusal of option 4511 without the dialog; the dialog receives the key in
// mode "U"; after it ran the detail reads the adjustment again, a value that became Null shows
// empty; a dialog closed without running leaves the boxes as they were.
TEST_F(DetalheAjuste, ConciliarERecarregar) {
    QStringList dialogos;
    bool executa = true;
    trocarLigacao(&adjustments::Janelas::dialogoManual, [&](const inquiry::ChaveAjuste& k, QWidget*) {
        dialogos << k.identificador;
        if (executa)
            db->exec("UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = 'DL', Aj_Data_Carta = NULL "
                     "WHERE Aj_Identificador = 'CB9902006'");
        return executa;
    });
    globals::gsUsuario = "CONSULTA";
    abrir(chave("CB9902006"), [&](QWidget& d) {
        click(d, "cmdConciliar");
        EXPECT_EQ(s->last().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais de ajustes!");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_TRUE(dialogos.isEmpty());
    });
    globals::gsUsuario = "Admin";
    const QString dl = valor("SELECT SC_Descricao FROM cnc_status_conciliacao WHERE SC_Codigo = 'DL'");
    abrir(chave("CB9902006"), [&](QWidget& d) {
        executa = false;
        click(d, "cmdConciliar");
        EXPECT_EQ(texto(d, "txtDataCarta"), "18/06/2024");
        executa = true;
        click(d, "cmdConciliar");
        EXPECT_EQ(dialogos, QStringList({"CB9902006", "CB9902006"}));
        EXPECT_EQ(texto(d, "txtConcMF"), dl);
        EXPECT_EQ(control<QLineEdit>(d, "txtConcMF")->property("tag").toString(), "DL");
        EXPECT_EQ(texto(d, "txtDataCarta"), "");
        EXPECT_EQ(static_cast<frmAjustes_Det&>(d).bReload, false);
    });
}


// A detail read before another user's reconciliation of its adjustment (shown "Desconsiderado"
// there, say): its Conciliar writes nothing, names the adjustment, and the detail then shows
// the other user's status; a Conciliar over it goes on.
TEST_F(DetalheAjuste, DetalheVelhoNaoSobrescreveOutroUsuario) {
    trocarLigacao(&adjustments::Janelas::dialogoManual, adjustments::Janelas().dialogoManual);
    const auto contagem = [&] {
        return valor("SELECT (SELECT count(*) FROM cnc_concil_manual) || '/' || (SELECT count(*) FROM cnc_concil_manual_ajustes)");
    };
    const auto confirmar = [](QWidget& d, const char* status) {
        auto* t = control<QComboBox>(d, "cboDominio");
        t->setCurrentIndex(0);
        emit t->activated(0);
        auto* c = control<QComboBox>(d, "dcConc");
        c->setCurrentIndex(c->findData(QString(status)));
        ASSERT_GE(c->currentIndex(), 0) << status;
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        type(d, "txtDesc", "Conferido");
        QTest::mouseClick(control<QPushButton>(d, "cmdConfirma"), Qt::LeftButton);
    };
    const QString antes = contagem();
    const QString ap = valor("SELECT SC_Descricao FROM cnc_status_conciliacao WHERE SC_Codigo = 'AP'");
    abrir(chave("CB9902002"), [&](QWidget& d) {
        db->exec("UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = 'AP' WHERE Aj_Identificador = 'CB9902002'");
        s->onModal([&](QWidget& dlg) { confirmar(dlg, "DE"); });
        QTest::mouseClick(control<QPushButton>(d, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(s->texts(), QStringList{"O item CB9902002 foi alterado por outro usuário desde a consulta. Consulte-o novamente."});
        EXPECT_EQ(contagem(), antes);
        EXPECT_EQ(valor("SELECT Aj_Conc_Admin_Mov_Financ FROM cnc_ajustes WHERE Aj_Identificador = 'CB9902002'"), "AP");
        EXPECT_EQ(texto(d, "txtConcMF"), ap);
        s->onModal([&](QWidget& dlg) { confirmar(dlg, "DE"); });
        QTest::mouseClick(control<QPushButton>(d, "cmdConciliar"), Qt::LeftButton);
        EXPECT_EQ(valor("SELECT Aj_Conc_Admin_Mov_Financ FROM cnc_ajustes WHERE Aj_Identificador = 'CB9902002'"), "DE");
        EXPECT_NE(contagem(), antes);
        d.close();
    });
}
