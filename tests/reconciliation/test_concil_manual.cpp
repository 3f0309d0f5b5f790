// The manual-reconciliation dialog offscreen against the stand-in through its named controls: the
// statuses offered, the enabling rules, the partial value, the validations, the close box, the
// answer block of the mass modes, and the confirmations from the transaction detail (mode "U")
// and over a list (mode "C"), with the statuses that follow and the error halfway.
#include "reconciliation/Janelas.h"
#include "support/ChaveDosTestes.h"
#include "support/Ligacoes.h"
#include "reconciliation/ConciliacaoManual.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "forms/ResultGrid.h"
#include "shell/SessaoShell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include "support/SessaoQueCai.h"
#include "support/OutraSessao.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/odbc/PqDriver.h"

namespace {

const conciliacao::ChaveTransacao k101{"9900101", "01", QDateTime(QDate(2024, 6, 14), QTime(9, 12, 30)), "1"};
const conciliacao::ChaveTransacao k102{"9900102", "01", QDateTime(QDate(2024, 6, 14), QTime(10, 3, 11)), "1"};
const conciliacao::ChaveTransacao k103{"9900103", "01", QDateTime(QDate(2024, 6, 14), QTime(11, 45, 0)), "1"};
const conciliacao::ChaveTransacao k106{"9900106", "01", QDateTime(QDate(2024, 6, 14), QTime(16, 40, 20)), "2"};

class ConcilManual : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbBloqueiaExportados = true;
        globals::gbAlteraConcilAutomatica = false;
        trocarLigacao(&conciliacao::Janelas::dialogoManual, conciliacao::Janelas().dialogoManual);
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        SessaoShell::TearDown();
    }
    // What the transaction detail asks for the sale 'k', a plan of type 01.
    static conciliacao::PedidoManual venda(const conciliacao::ChaveTransacao& k) {
        conciliacao::PedidoManual p;
        p.chave = k;
        p.tipoPlano = "01";
        return p;
    }
    // Shows the dialog as the plug-in does and runs 'acao' on it while it shows.
    bool dialogo(const conciliacao::PedidoManual& p, std::function<void(QWidget&)> acao) {
        s->onModal(std::move(acao));
        return frmConcilManual::mostrar(comoOpener(p), nullptr);
    }
    // The request as its opener completes it: the test's mode, list rows and administrator value.
    conciliacao::PedidoManual comoOpener(conciliacao::PedidoManual p) const {
        p.modo = modo;
        if (!p.resultado.isOpen()) p.resultado = lista;
        if (p.concValorAdmin == 0) p.concValorAdmin = valorAdmin;
        return p;
    }
    QString modo = "U";
    odbc::Recordset lista;     // mode "C"
    double valorAdmin = 0;
    static void marcar(QWidget& d, const QStringList& codigos) {
        auto* l = control<QTreeWidget>(d, "lstConciliacao");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            l->topLevelItem(i)->setCheckState(0, codigos.contains(l->topLevelItem(i)->text(1)) ? Qt::Checked : Qt::Unchecked);
    }
    static QStringList itens(QWidget& d, const char* combo) {
        auto* c = control<QComboBox>(d, combo);
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemData(i).toString();
        return r;
    }
    static void escolher(QWidget& d, const char* combo, const QString& codigo) {
        auto* c = control<QComboBox>(d, combo);
        c->setCurrentIndex(c->findData(codigo));
        ASSERT_GE(c->currentIndex(), 0) << codigo.toStdString();
    }
    static bool ativo(QWidget& d, const char* nome) { return control<QWidget>(d, nome)->isEnabled(); }
    // A complete choice: dimensions, status, the first justification, a description.
    static void preencher(QWidget& d, const QStringList& dims, const QString& status) {
        marcar(d, dims);
        escolher(d, "dcConc", status);
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        type(d, "txtDesc", "Conferido");
    }
};

// The statuses offered are the intersection of the chosen dimensions' sets, in the order of the
// last one, asked for exactly so.
TEST_F(ConcilManual, StatusOferecidos) {
    struct Caso {
        QStringList dims;
        QSet<QString> codigos;
    } casos[] = {
        {{"MV", "EF"}, {"  ", "DL", "EM"}},
        {{"MV", "MF", "MB"}, {"  ", "CM", "DV", "EM"}},
        {{"MF"}, {"  ", "CM", "DV", "DL", "EM", "CA", "DM", "CT"}},
        {{"EF"}, {"  ", "DL", "CB", "CV", "EM", "CC"}},
    };
    dialogo({}, [&](QWidget& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.dims.join(',').toStdString());
            marcar(d, c.dims);
            const QStringList lista = itens(d, "dcConc");
            EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()), c.codigos);
        }
        marcar(d, {});
        EXPECT_EQ(itens(d, "dcConc"), QStringList());
    });
    EXPECT_EQ(frmConcilManual::conjuntoStatus({"MV", "EF"}), "'  ','DL','EM'");
    EXPECT_EQ(frmConcilManual::conjuntoStatus({"MV", "MF", "MB"}), "'  ','CM','DV','EM'");
    EXPECT_EQ(frmConcilManual::conjuntoStatus({"MF"}), "'  ','CM','DV','DL','EM','CA','DM','CT'");
    EXPECT_EQ(frmConcilManual::conjuntoStatus({"MV"}), "'  ','CM','DV','DL','EM','CT','TP','CN', 'SC'");
}

// The divergence kind only with MV; instalments offer MF and MB only, without cancellation or kind.
TEST_F(ConcilManual, CampoDVEParcelas) {
    dialogo({}, [&](QWidget& d) {
        marcar(d, {"MF"});
        escolher(d, "dcConc", "DV");
        EXPECT_FALSE(ativo(d, "cboCampoDV"));
        marcar(d, {"MV", "MF"});
        EXPECT_TRUE(ativo(d, "cboCampoDV"));
        escolher(d, "dcConc", "CM");
        EXPECT_FALSE(ativo(d, "cboCampoDV"));
        EXPECT_FALSE(ativo(d, "optCancelamento(1)"));
    });
    conciliacao::PedidoManual p;
    p.parcela = true;
    p.numParcela = 2;
    p.dataContabil = QDate(1900, 1, 1);
    dialogo(p, [&](QWidget& d) {
        auto* l = control<QTreeWidget>(d, "lstConciliacao");
        QStringList dims;
        for (int i = 0; i < l->topLevelItemCount(); ++i) dims << l->topLevelItem(i)->text(0);
        EXPECT_EQ(dims, QStringList({"Movimento Financeiro", "Movimento de Banco"}));
        EXPECT_FALSE(ativo(d, "dtpInicial"));
        EXPECT_EQ(control<QDateEdit>(d, "dtpInicial")->date(), QDate(1900, 1, 1));
        marcar(d, {"MF", "MB"});
        escolher(d, "dcConc", "DV");
        EXPECT_FALSE(ativo(d, "cboCampoDV"));
    });
}

// The batch box under configuration entry 13: enabled with MV only; a batch's mass list ticks and
// locks it with the batch's date; with another value of the entry it stays off.
TEST_F(ConcilManual, CaixaDoLote) {
    dialogo({}, [&](QWidget& d) {
        auto* lote = control<QCheckBox>(d, "chkAlteraDadosLote");
        marcar(d, {"MF"});
        EXPECT_FALSE(lote->isEnabled());
        marcar(d, {"MV", "MF"});
        EXPECT_TRUE(lote->isEnabled());
        EXPECT_FALSE(ativo(d, "dtpDataLote"));
        click(d, "chkAlteraDadosLote");
        EXPECT_TRUE(ativo(d, "dtpDataLote"));
        EXPECT_TRUE(ativo(d, "dcCaptura"));
    });
    modo = "T";
    globals::gsLoteData = "03/06/2024";
    conciliacao::PedidoManual doLote;
    doLote.lote = true;
    dialogo(doLote, [&](QWidget& d) {
        EXPECT_FALSE(ativo(d, "dcConc"));
        marcar(d, {"MV"});
        EXPECT_TRUE(control<QCheckBox>(d, "chkAlteraDadosLote")->isChecked());
        EXPECT_FALSE(ativo(d, "chkAlteraDadosLote"));
        EXPECT_EQ(control<QDateEdit>(d, "dtpDataLote")->date(), QDate(2024, 6, 3));
    });
    modo = "U";
    db->exec("UPDATE cnc_configuracao SET Valor_Config = 'N' WHERE Tipo_Config = 13");
    funcs::sbLimparCacheConfig();
    dialogo({}, [&](QWidget& d) {
        marcar(d, {"MV"});
        EXPECT_FALSE(ativo(d, "chkAlteraDadosLote"));
        EXPECT_FALSE(control<QCheckBox>(d, "chkAlteraDadosLote")->isChecked());
    });
}

// The partial value is the kit's money box: an amount typed with real keys, in any of its forms,
// is the same amount once the box is left (never cents shifted in); at or above the administrator
// value it is refused with its message, and with no administrator value any amount goes.
TEST_F(ConcilManual, ValorParcial) {
    conciliacao::PedidoManual semLimite;
    dialogo(semLimite, [&](QWidget& d) {
        preencher(d, {"MV"}, "SC");
        EXPECT_FALSE(ativo(d, "txtValorParcial"));
        click(d, "optCancelamento(1)");
        auto* v = control<QLineEdit>(d, "txtValorParcial");
        ASSERT_TRUE(v->isEnabled());
        QApplication::setActiveWindow(&d);
        for (const char* digitado : {"1.234,56", "1234,56", "1234.56"}) {
            SCOPED_TRACE(digitado);
            QTest::mouseClick(v, Qt::LeftButton);
            QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(v, digitado);
            EXPECT_EQ(v->text(), digitado);
            QTest::keyClick(v, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(v->text(), "1.234,56");
        }
        EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();
    });
    conciliacao::PedidoManual limite100;
    limite100.valorAdminTrans = Amount::fromDouble(100);
    dialogo(limite100, [&](QWidget& d) {
        preencher(d, {"MV"}, "SC");
        click(d, "optCancelamento(1)");
        control<QLineEdit>(d, "txtValorParcial")->setText("1.234,56");
        s->clear();
        click(d, "cmdConfirma");
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, "Valor sugerido para cancelamento parcial precisa ser menor que o valor da transação "
                                  "para a administradora!");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans WHERE conc_nsu_admin = 9900101"), "0");
}

// Leaving the partial value or an empty order type by Tab is refused with its message and the
// focus stays; leaving for "C&ancelar" is not.
TEST_F(ConcilManual, SaidaDosCampos) {
    conciliacao::PedidoManual limite100;
    limite100.valorAdminTrans = Amount::fromDouble(100);
    dialogo(limite100, [&](QWidget& d) {
        QApplication::setActiveWindow(&d);
        preencher(d, {"MV"}, "SC");
        click(d, "optCancelamento(1)");
        auto* v = control<QLineEdit>(d, "txtValorParcial");
        v->setText("150,00");
        v->setFocus(Qt::TabFocusReason);
        QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(s->texts(), QStringList({"Valor sugerido para cancelamento parcial precisa ser menor que o valor da "
                                           "transação para a administradora!"}));
        EXPECT_EQ(QApplication::focusWidget(), v);
        s->clear();
        control<QWidget>(d, "cmdCancelar")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(s->texts().isEmpty());

        click(d, "chkAlteraDadosTrans");
        auto* tipo = control<QComboBox>(d, "dcTipoPedido");
        tipo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tipo, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(s->texts(), QStringList({"Tipo do Pedido Inválido."}));
        EXPECT_EQ(s->last().title, "ZEL");
        EXPECT_EQ(QApplication::focusWidget(), tipo);
    });
}

// The four validations in their order, each keeping the dialog open.
TEST_F(ConcilManual, Validacoes) {
    dialogo({}, [&](QWidget& d) {
        click(d, "cmdConfirma");
        type(d, "txtDesc", "   ");
        click(d, "cmdConfirma");
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        click(d, "cmdConfirma");
        marcar(d, {"MB"});
        click(d, "cmdConfirma");
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(s->texts(), QStringList({"Você deve digitar a Descrição!", "Você deve escolher uma justificativa!",
                                       "Você deve escolher um Tipo de Conciliação!",
                                       "Você deve escolher um Status para Conciliação!"}));
    EXPECT_EQ(s->last().icon, ui::vbInformation);
}

// The dialog opens whole in a 1024x768 workspace.
TEST_F(ConcilManual, CabeNaAreaDeTrabalho) {
    dialogo({}, [&](QWidget& d) {
        EXPECT_LE(d.sizeHint().width(), 1024);
        EXPECT_LE(d.sizeHint().height(), 740);
        for (auto* c : d.findChildren<QWidget*>())
            if (c->isVisible()) { EXPECT_GE(c->width(), c->minimumSizeHint().width()) << c->objectName().toStdString(); }
    });
}

// Closing by the close box resets the instalment state, as "C&ancelar" does; nothing is written.
TEST_F(ConcilManual, FecharReinicia) {
    frmConcilManual f;
    ASSERT_TRUE(f.base().carregar());
    conciliacao::PedidoManual p;
    p.parcela = true;
    p.numParcela = 3;
    f.receber(p);
    EXPECT_TRUE(f.bParcela);
    f.show();
    f.close();
    EXPECT_FALSE(f.bParcela);
    EXPECT_EQ(f.lngNumParcela, 0);
    EXPECT_FALSE(f.resposta());
}

// Modes "S" and "T" only answer with the choices; the order data only when their box is ticked.
TEST_F(ConcilManual, BlocoDeRespostas) {
    const auto escolha = [&](std::function<void(QWidget&)> acao) {
        s->onModal(std::move(acao));
        return frmConcilManual::escolher(comoOpener({}), nullptr);
    };
    modo = "S";
    auto r = escolha([&](QWidget& d) {
        preencher(d, {"MV", "MF"}, "DV");
        control<QComboBox>(d, "cboCampoDV")->setCurrentIndex(1);
        control<QDateEdit>(d, "dtpInicial")->setDate(QDate(2024, 6, 20));
        click(d, "chkAlteraDadosTrans");
        type(d, "txtNumPedido", "00123");
        escolher(d, "dcTipoPedido", "02");
        click(d, "cmdConfirma");
    });
    ASSERT_TRUE(r);
    EXPECT_EQ(QStringList({r->tipos, r->status, r->descricao, r->usuario, r->dataContabil, r->tipoPedido, r->numPedido,
                           r->campoDV}),
              QStringList({"MV,MF", "DV", "Conferido", "Admin", "20240620", "02", "123", "TX"}));
    EXPECT_FALSE(r->dataExtra);
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual WHERE Usuario_Incl = 'Admin'"), "0");

    modo = "T";
    r = escolha([&](QWidget& d) {
        marcar(d, {"MB"});
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        type(d, "txtDesc", "Par");
        type(d, "txtNumPedido", "555");
        click(d, "cmdConfirma");
    });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, "");
    EXPECT_EQ(r->numPedido, "");
    EXPECT_EQ(r->tipoPedido, "");

    // Any other mode: its message, nothing confirmed, the dialog closed.
    modo = "X";
    s->clear();
    bool aberto = true;
    EXPECT_FALSE(escolha([&](QWidget& d) {
        preencher(d, {"MB"}, "CM");
        click(d, "cmdConfirma");
        aberto = d.isVisible();
    }));
    EXPECT_FALSE(aberto);
    EXPECT_EQ(s->texts(), QStringList({"O modo de conciliação manual não é válido."}));
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
}

// From the transaction detail, MV and MF where MF is refused (exported in "CM" under entry 14):
// MV is applied, MF's reason is shown, the detail reloads; the batch key stays as it was.
TEST_F(ConcilManual, DoDetalheMVeMFRecusado) {
    globals::gsLoteData = "01/05/2024";
    globals::gsLoteTipoCaptura = "02";
    QString depois;
    s->onModal([&](QWidget& det) {
        click(det, "cmdConciliar");
        depois = control<QLineEdit>(det, "txtConcMV")->text();
    });
    s->onModal([&](QWidget& d) {
        EXPECT_EQ(control<QDateEdit>(d, "dtpDataLote")->date(), QDate(2024, 6, 14));
        EXPECT_EQ(control<QComboBox>(d, "dcCaptura")->currentData().toString(), "01");
        preencher(d, {"MV", "MF"}, "CM");
        click(d, "cmdConfirma");
    });
    EXPECT_TRUE(frmConcil_Det::mostrar(k103, nullptr));
    EXPECT_EQ(depois, "Conciliado Manual");
    EXPECT_EQ(s->texts(), QStringList({"Não é Possível Realizar a Conciliação do Status MF no Estado Atual de CM"}));
    EXPECT_EQ(s->last().title, "Atenção!");
    EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Mov_Vendas || CSint_Conc_Admin_Mov_Financ FROM cnc_concil_transacao "
                    "WHERE conc_nsu_admin = 9900103"),
              "CMCM");
    EXPECT_EQ(valor("SELECT string_agg(TCon_Tipo_Conciliacao, ',') FROM cnc_concil_manual m JOIN cnc_concil_manual_trans "
                    "USING (cman_id_conciliacao) WHERE conc_nsu_admin = 9900103"),
              "MV");
    EXPECT_EQ(globals::gsLoteData, "01/05/2024");
    EXPECT_EQ(globals::gsLoteTipoCaptura, "02");
}

// The partial cancellation runs whatever the engine answered for MV: refused ("00" without the
// right) or committed, the value goes as 50.00. The order data only when MV committed.
TEST_F(ConcilManual, CancelamentoSempreEPedidoSoComMVGravado) {
    const auto confirmar = [&](const conciliacao::ChaveTransacao& k) {
        conciliacao::PedidoManual p = venda(k);
        p.valorAdminTrans = Amount::fromDouble(150);
        return dialogo(p, [&](QWidget& d) {
            preencher(d, {"MV"}, "SC");
            click(d, "optCancelamento(1)");
            auto* v = control<QLineEdit>(d, "txtValorParcial");
            v->setText("50,00");
            click(d, "chkAlteraDadosTrans");
            type(d, "txtNumPedido", "4321");
            escolher(d, "dcTipoPedido", "05");
            click(d, "cmdConfirma");
        });
    };
    EXPECT_TRUE(confirmar(k102));
    EXPECT_EQ(s->texts(), QStringList({"Usuário Não Autorizado a Alterar Status de Transações Conciliadas Automaticamente."}));
    EXPECT_EQ(valor("SELECT Conc_Valor_Cancelado || '/' || coalesce(Conc_Numero_Pedido::text, '-') FROM "
                    "cnc_concil_transacao WHERE conc_nsu_admin = 9900102"),
              "50.00/-");
    s->clear();
    EXPECT_TRUE(confirmar(k101));
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_EQ(valor("SELECT Conc_Valor_Cancelado || '/' || Conc_Numero_Pedido || '/' || Conc_Tipo_Transacao || '/' || "
                    "CSint_Conc_Admin_Mov_Vendas FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900101"),
              "50.00/4321/05/SC");
}

// Another user sets the sale's MV while its detail is open: Confirmar waits on his row, then
// refuses the item naming it, and the partial cancellation, a write that follows the item, is
// not sent either: the sale keeps its cancelled value and the other user's status, no header.
TEST_F(ConcilManual, CancelamentoNaoSegueItemAlteradoPorOutro) {
    const QString venda = "SELECT coalesce(Conc_Valor_Cancelado::text, '-') || '/' || CSint_Conc_Admin_Mov_Vendas FROM "
                          "cnc_concil_transacao WHERE conc_nsu_admin = 9900101";
    const QString cancelado = valor(venda).section('/', 0, 0);
    const QString cabecalhos = valor("SELECT count(*) FROM cnc_concil_manual");
    s->onModal([&](QWidget& det) {
        OutraSessao outro(db->connectionString("zel_dados"));
        outro.execute("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'CM' WHERE conc_nsu_admin = 9900101 "
                      "RETURNING 1");
        outro.confirmarQuandoEsperarem();
        s->onModal([](QWidget& d) {
            preencher(d, {"MV"}, "SC");
            click(d, "optCancelamento(1)");
            type(d, "txtValorParcial", "10,00");
            click(d, "cmdConfirma");
        });
        click(det, "cmdConciliar");
        outro.aguardar();
        click(det, "cmdSair");
    });
    frmConcil_Det::mostrar(k101, nullptr);
    EXPECT_EQ(s->texts(), QStringList{conciliacao::itemAlterado("9900101")});
    EXPECT_EQ(valor(venda), cancelado + "/CM");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual"), cabecalhos);
}

// What a list lends for the progress; an error thrown by it halfway stops the run.
struct Progresso : conciliacao::ProgressoConciliacao {
    QStringList passos;
    int falharEm = 0;
    void iniciar(int minimo, int maximo) override { passos << QString("inicio %1-%2").arg(minimo).arg(maximo); }
    void avancar(int valor) override {
        if (valor == falharEm) throw AppError(91, "Progresso", "Falha injetada");
        passos << QString::number(valor);
    }
    void terminar() override { passos << "fim"; }
};

// Mode "C" over three plain transactions on MB: one header, three items, and their status
// applied by the transaction procedure; the progress on the lender; the caller told that it ran.
TEST_F(ConcilManual, ModoCTransacoesPlanasEmMB) {
    modo = "C";
    lista = consulta(
        "SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, CSint_Tipo_Plano, "
        "0 AS CParc_Numero_Parcela, CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco FROM cnc_concil_transacao "
        "WHERE conc_nsu_admin IN (9900101, 9900102, 9900103) ORDER BY conc_nsu_admin");
    Progresso p;
    conciliacao::PedidoManual pedido;
    pedido.progresso = &p;
    EXPECT_TRUE(dialogo(pedido, [&](QWidget& d) {
        preencher(d, {"MB"}, "CM");
        click(d, "cmdConfirma");
    }));
    EXPECT_EQ(p.passos, QStringList({"inicio 1-3", "1", "2", "3", "fim"}));
    EXPECT_EQ(s->texts(), QStringList({"Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta."}));
    EXPECT_EQ(valor("SELECT string_agg(CSint_Conc_Admin_Mov_Banco, ',' ORDER BY conc_nsu_admin) FROM cnc_concil_transacao "
                    "WHERE conc_nsu_admin IN (9900101, 9900102, 9900103)"),
              "CM,CM,CM");
    EXPECT_EQ(valor("SELECT count(DISTINCT cman_id_conciliacao) || '/' || count(*) FROM cnc_concil_manual_trans WHERE "
                    "conc_nsu_admin IN (9900101, 9900102, 9900103)"),
              "1/3");
    EXPECT_EQ(lista.absolutePosition(), 1);   // the caller's list keeps its row
}

// Mode "C" over rows of which one falls in a closed month: the rows of open months are written,
// and the answer says how many, names the refused one with its reason, and is never the plain
// "Atualização realizada!".
TEST_F(ConcilManual, ModoCEmParteNomeiaAsRecusadas) {
    modo = "C";
    lista = consulta(
        "SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, CSint_Tipo_Plano, "
        "0 AS CParc_Numero_Parcela, CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco FROM cnc_concil_transacao "
        "WHERE conc_nsu_admin IN (9900101, 9900103, 9900104) ORDER BY conc_nsu_admin");
    const QString mv104 = "SELECT coalesce(CSint_Conc_Admin_Mov_Vendas, '-') FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900104";
    const QString antes104 = valor(mv104);
    ASSERT_NE(antes104, "CM");
    dialogo({}, [&](QWidget& d) {
        preencher(d, {"MV"}, "CM");
        click(d, "cmdConfirma");
    });
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join('|').toStdString();
    EXPECT_EQ(s->last().text, "Atualização realizada em parte: 2 linhas foram gravadas.\r\rNão foi gravado:\r"
                              "9900104, MV: Período Contábil Fechado.\r\rPara atualizar as informações do grid, refaça a "
                              "consulta.");
    EXPECT_EQ(valor("SELECT string_agg(CSint_Conc_Admin_Mov_Vendas, ',' ORDER BY conc_nsu_admin) FROM "
                    "cnc_concil_transacao WHERE conc_nsu_admin IN (9900101, 9900103)"),
              "CM,CM");
    EXPECT_EQ(valor(mv104), antes104);
}

// A sale with no administrator NSU changed by another user since the list was read: mode "C"
// names it as its row shows it (store, date and time, value), never by the base's internal id;
// a user who no longer sees it is told its administrator and date and time alone.
TEST_F(ConcilManual, ModoCNomeiaAVendaSemNsuComoALinhaAMostra) {
    modo = "C";
    lista = consulta(
        "SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, CSint_Tipo_Plano, "
        "0 AS CParc_Numero_Parcela, CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco FROM cnc_concil_transacao "
        "WHERE conc_nsu_admin = -9900002");
    db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = 'DV' WHERE conc_nsu_admin = -9900002");
    dialogo({}, [&](QWidget& d) {
        preencher(d, {"MB"}, "CM");
        click(d, "cmdConfirma");
    });
    const QString nome = "loja 101, 12/06/2024 16:05:11, valor 45,90 (administradora 01)";
    ASSERT_FALSE(s->messages().isEmpty());
    EXPECT_TRUE(s->texts().join('|').contains(conciliacao::itemAlterado(nome))) << s->texts().join('|').toStdString();
    EXPECT_FALSE(s->texts().join('|').contains("9900002"));
    EXPECT_EQ(valor("SELECT CSint_Conc_Admin_Mov_Banco FROM cnc_concil_transacao WHERE conc_nsu_admin = -9900002"), "DV");

    const QDateTime quando(QDate(2024, 6, 12), QTime(16, 5, 11));
    EXPECT_EQ(conciliacao::nomeDaTransacao("-9900002", "01", quando, 2), "loja 101, 12/06/2024 16:05:11, valor 45,90, "
                                                                          "parcela 2 (administradora 01)");
    globals::gsUsuario = "CONSULTA";   // not linked to administrator 01
    EXPECT_EQ(conciliacao::nomeDaTransacao("-9900002", "01", quando), "de 12/06/2024 16:05:11 (administradora 01)");
}

// An error halfway through mode "C" applies the statuses of what was committed before its box,
// which says so;
// every refusal gives the causes, with the blocks the user's rights call for.
TEST_F(ConcilManual, ModoCErroNoMeioECausas) {
    modo = "C";
    const QString linhas = "SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, "
                           "CSint_Tipo_Plano, 0 AS CParc_Numero_Parcela, '  ' AS Conc_Admin_Mov_Banco FROM "
                           "cnc_concil_transacao WHERE conc_nsu_admin IN (%1) ORDER BY conc_nsu_admin";
    lista = consulta(linhas.arg("9900101, 9900102, 9900103"));
    Progresso p;
    p.falharEm = 2;
    conciliacao::PedidoManual pedido;
    pedido.progresso = &p;
    dialogo(pedido, [&](QWidget& d) {
        preencher(d, {"MB", "EF"}, "EM");
        click(d, "cmdConfirma");
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(s->texts(), QStringList({"Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro (91): "
                                       "A conciliação foi interrompida: 1 linha foi gravada e recebeu o seu status.\r\r"
                                       "Falha injetada"}));
    EXPECT_EQ(valor("SELECT string_agg(CSint_Conc_Admin_Mov_Banco || CSint_Conc_Admin_Evt_Fut, ',' ORDER BY conc_nsu_admin) "
                    "FROM cnc_concil_transacao WHERE conc_nsu_admin IN (9900101, 9900102)"),
              "EMEM,");

    s->clear();
    lista = consulta(linhas.arg("9900102, 9900104"));
    dialogo({}, [&](QWidget& d) {
        preencher(d, {"MV"}, "CM");
        click(d, "cmdConfirma");
    });
    ASSERT_EQ(s->messages().size(), 1);
    const QString causas = s->last().text;
    EXPECT_TRUE(causas.startsWith("Conciliação não realizada. Possíveis causas:\r\r* Você está tentando realizar um "
                                  "conciliação dos movimentos MF, MB ou EF"));
    EXPECT_TRUE(causas.contains("\r\r* Você está tentando realizar uma conciliação de movimento financeiro (MF) para um "
                                "registro que já foi Exportado e que está com status diferente de: \r  - CA "
                                "(Contabilização Antecipada);\r  - CT (Contabilização Temporária);\r  - DM "
                                "(Desmembramento);\r  - DV (Divergência de Valor)."));
    EXPECT_TRUE(causas.endsWith("\r\r* Perfil do Usuário Desabilitado para realizar conciliação manual (MV ou MF) para "
                                "transações Conciliadas Automaticamente."));
    EXPECT_EQ(s->last().title, "Atenção!");
}

class ExecucaoInterrompida : public ConcilManual, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        qputenv("CONCIL_PG_CLIENT", GetParam());
        ConcilManual::SetUp();
    }
    void TearDown() override {
        queda.reset();
        ConcilManual::TearDown();
        qunsetenv("CONCIL_PG_CLIENT");
    }
    // Mode "C" with MV at "CM" over 200 pending sales, the server ending the run's session just
    // before the item of row 101 is written ('antes' runs once the list is read); the answer.
    QString rodarCortadaNoItem101(const std::function<void()>& antes = {}) {
        modo = "C";
        db->exec("DELETE FROM cnc_fechamento_contabil");
        int itens = 0;
        // Every session of the run goes through the driver that cuts: the shared object starts anew.
        queda = std::make_unique<SessaoQueCai>(GetParam(), db->name(), [&itens](const QString& texto) {
            return texto.contains("CNC_Concil_Manual_Trans_Inc", Qt::CaseInsensitive) && !texto.contains("CRM_TEMPLATES") &&
                   ++itens == 101;
        });
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
        lista = consulta(
            "SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, CSint_Tipo_Plano, "
            "0 AS CParc_Numero_Parcela, '  ' AS Conc_Admin_Mov_Banco FROM (SELECT DISTINCT ON (conc_nsu_admin, "
            "Adm_Codigo_Admin, Conc_Data_Transacao::date) * FROM vw_concil_transacao_det WHERE conc_nsu_admin > 0 "
            "AND coalesce(CSint_Conc_Admin_Mov_Vendas, '  ') = '  ') d ORDER BY Conc_Data_Transacao, conc_nsu_admin LIMIT 200");
        EXPECT_EQ(lista.recordCount(), 200);
        if (antes) antes();
        ultimoAntes = valor("SELECT coalesce(max(cman_id_conciliacao), 0) FROM cnc_concil_manual");
        Progresso p;
        conciliacao::PedidoManual pedido;
        pedido.progresso = &p;
        dialogo(pedido, [&](QWidget& d) {
            preencher(d, {"MV"}, "CM");
            click(d, "cmdConfirma");
        });
        queda.reset();
        EXPECT_EQ(p.passos.last(), "fim");
        EXPECT_EQ(itens, 101);
        EXPECT_EQ(s->messages().size(), 1) << s->texts().join('|').toStdString();
        return s->messages().isEmpty() ? QString() : s->last().text;
    }
    // How many items the run committed, and of those how many carry their header's status.
    QString itensComStatus() {
        return valor("SELECT count(*) || '/' || count(*) FILTER (WHERE t.CSint_Conc_Admin_Mov_Vendas = m.CMan_Status_Conciliacao) "
                     "FROM cnc_concil_manual m JOIN cnc_concil_manual_trans i USING (cman_id_conciliacao) "
                     "JOIN cnc_concil_transacao t USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao) "
                     "WHERE m.cman_id_conciliacao > " + ultimoAntes);
    }
    // One sentence: the loss, the rows written with their status, 'meio', the item from which
    // nothing was, then the driver's words once; never "nada foi gravado" nor a cancelled operation.
    static void umaFrase(const QString& texto, const QString& meio) {
        const QRegularExpression frase(
            "^A conexão com o banco de dados foi perdida: 100 linhas foram gravadas e receberam o seu status" +
            QRegularExpression::escape(meio) +
            "; o item \\d+ \\(administradora \\d+, [0-9/: ]+\\) e os seguintes não foram gravados\\. \\((.+)\\)$");
        const QRegularExpressionMatch m = frase.match(texto);
        EXPECT_TRUE(m.hasMatch()) << texto.toStdString();
        EXPECT_FALSE(m.captured(1).trimmed().isEmpty()) << texto.toStdString();
        EXPECT_FALSE(m.captured(1).contains("A conexão")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("nada foi gravado", Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_FALSE(texto.contains("cancelada")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("1;1;")) << texto.toStdString();
    }
    std::unique_ptr<SessaoQueCai> queda;
    QString ultimoAntes;
};

// A run of 200 rows whose session is ended by the server just before the item of row 101: the
// run stops there, the 100 items committed before it each carry their header's status (applied
// on a new session), and the user reads where the run stopped and how many rows were written,
// on each path.
TEST_P(ExecucaoInterrompida, SessaoPerdidaNaLinha101) {
    globals::gbAlteraConcilAutomatica = true;
    umaFrase(rodarCortadaNoItem101(), "");
    EXPECT_EQ(itensComStatus(), "100/100");
}

// The same cut after the automatic-status rule refused five rows (another process reconciled
// them automatically once the list was read, and the user may not change those): the answer
// counts them among what was not written, and they keep the other process's status.
TEST_P(ExecucaoInterrompida, SessaoPerdidaContaAsRecusadasAntes) {
    globals::gbAlteraConcilAutomatica = false;
    QString automaticas;
    const QString texto = rodarCortadaNoItem101([&] {
        QStringList chaves;
        for (int r : {3, 20, 40, 60, 80})
            chaves << QString("(%1, '%2', '%3')")
                          .arg(lista.valueAt(r, 0).toString(), lista.valueAt(r, 1).toString(),
                               lista.valueAt(r, 2).toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
        automaticas = "(conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao) IN (" + chaves.join(',') + ")";
        db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = '00' WHERE " + automaticas);
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_transacao WHERE " + automaticas), "5");
    });
    umaFrase(texto, "; 5 linhas foram recusadas pelas regras de conciliação e não foram gravadas");
    EXPECT_EQ(itensComStatus(), "100/100");
    EXPECT_EQ(valor("SELECT string_agg(DISTINCT CSint_Conc_Admin_Mov_Vendas, ',') FROM cnc_concil_transacao WHERE " +
                    automaticas),
              "00");
}

INSTANTIATE_TEST_SUITE_P(Caminhos, ExecucaoInterrompida, ::testing::Values("", "ODBC"),
                         [](const auto& i) { return std::string(*i.param ? "Odbc" : "Libpq"); });

// A profile without option 4310 is refused at "&Manual" with its message; the dialog never opens.
TEST_F(ConcilManual, SemAOpcao4310) {
    // The transaction is CONSULTA's to see: what he lacks is the grant.
    db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('CONSULTA', '01');"
             "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('CONSULTA', 100)");
    globals::gsUsuario = "CONSULTA";
    s->onModal([&](QWidget& det) { click(det, "cmdConciliar"); });
    EXPECT_FALSE(frmConcil_Det::mostrar(k101, nullptr));
    EXPECT_EQ(s->modals(), QStringList({"frmConcil_Det"}));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Seu perfil não está autorizado à acessar a tela de conciliações manuais!");
    EXPECT_EQ(s->last().icon, ui::vbExclamation);
    EXPECT_EQ(s->last().title, "Atenção");
}

// From the instalment detail: only MF and MB, the instalment's accounting date fixed, the items
// on the instalment and its status applied by the instalment procedure; the detail shows it.
TEST_F(ConcilManual, DaParcela) {
    QString mb;
    s->onModal([&](QWidget& det) {
        for (QObject* o = control<QWidget>(det, "dgParc"); o; o = o->parent())
            if (auto* g = qobject_cast<ResultGrid*>(o)) g->setCurrentRow(0);
        s->onModal([&](QWidget& parc) {
            s->onModal([&](QWidget& d) {
                EXPECT_FALSE(ativo(d, "dtpInicial"));
                EXPECT_EQ(control<QDateEdit>(d, "dtpInicial")->date(), QDate(2024, 7, 15));
                preencher(d, {"MF", "MB"}, "CM");
                click(d, "cmdConfirma");
            });
            click(parc, "cmdConciliar");
            mb = control<QLineEdit>(parc, "txtConcMB")->text();
        });
        click(det, "cmdSelParcela");
    });
    EXPECT_TRUE(frmConcil_Det::mostrar(k106, nullptr));
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_EQ(mb, "Conciliado Manual");
    EXPECT_EQ(valor("SELECT string_agg(CParc_Numero_Parcela || CParc_Conc_Admin_Mov_Financ || CParc_Conc_Admin_Mov_Banco, ',' "
                    "ORDER BY CParc_Numero_Parcela) FROM cnc_concil_parcelas WHERE conc_nsu_admin = 9900106"),
              "1CMCM,2");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_parc WHERE conc_nsu_admin = 9900106"), "2");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans WHERE conc_nsu_admin = 9900106"), "0");
}

// The order lookup: a sale with an order number fills and locks the order fields and joins the
// reconciliation of MV; a different administrator value asks for "DV" first. A typed NSU that
// was not located joins nothing.
TEST_F(ConcilManual, ConsultaDoPedido) {
    valorAdmin = 150;
    // MV with "CM" and the lookup of the sale 9900105.
    const auto consultar = [](QWidget& d) {
        preencher(d, {"MV"}, "CM");
        click(d, "chkAlteraDadosTrans");
        type(d, "txtNSUTrans", "9900105");
        control<QDateEdit>(d, "dtpDataTrans")->setDate(QDate(2024, 6, 14));
        click(d, "cmdConsultarTrans");
    };
    dialogo(venda(k101), [&](QWidget& d) {
        consultar(d);
        EXPECT_EQ(control<QLineEdit>(d, "txtNumPedido")->text(), "77701");
        EXPECT_TRUE(control<QLineEdit>(d, "txtNumPedido")->isReadOnly());
        EXPECT_EQ(control<QComboBox>(d, "dcTipoPedido")->currentData().toString(), "02");
        EXPECT_FALSE(ativo(d, "dcTipoPedido"));
        click(d, "cmdConfirma");
    });
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join('|').toStdString();
    EXPECT_EQ(valor("SELECT string_agg(conc_nsu_admin::text, ',' ORDER BY conc_nsu_admin) FROM cnc_concil_manual_trans t "
                    "JOIN cnc_concil_manual m USING (cman_id_conciliacao) WHERE m.Usuario_Incl = 'Admin'"),
              "9900101,9900105");
    EXPECT_EQ(valor("SELECT Conc_Numero_Pedido || Conc_Tipo_Transacao FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900101"),
              "7770102");

    // Another administrator value: the question; "Sim" turns the status to "DV" with "Divergência no Valor".
    valorAdmin = 99;
    s->answer(ui::vbYes);
    dialogo(venda(k101), [&](QWidget& d) {
        consultar(d);
        EXPECT_EQ(control<QComboBox>(d, "dcConc")->currentData().toString(), "DV");
        EXPECT_EQ(control<QComboBox>(d, "cboCampoDV")->currentIndex(), 0);
        EXPECT_TRUE(ativo(d, "cboCampoDV"));
    });
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "O Valor da Transação localizada está diferente do Valor da Transação que está sendo "
                              "conciliada.\r\n\r\nDeseja alterar o Status de Conciliação para Divergência de Valor?");
    EXPECT_EQ(s->last().icon, ui::vbQuestion);

    // Typed but not located (or no lookup): no related item.
    s->clear();
    globals::gbAlteraConcilAutomatica = true;
    dialogo(venda(k102), [&](QWidget& d) {
        preencher(d, {"MV"}, "DV");
        click(d, "chkAlteraDadosTrans");
        type(d, "txtNSUTrans", "123456");
        click(d, "cmdConfirma");
    });
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans WHERE conc_nsu_admin = 123456"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_trans WHERE conc_nsu_admin = 9900102"), "1");
}

// The sale the order lookup located is changed by another user before Confirmar: the dialog
// checks it against what the lookup read, refuses the reconciliation naming that sale and writes
// nothing, neither for it nor for the sale being reconciled.
TEST_F(ConcilManual, PedidoAlteradoDepoisDaConsulta) {
    valorAdmin = 150;
    const QString antes = valor("SELECT count(*) FROM cnc_concil_manual");
    dialogo(venda(k101), [&](QWidget& d) {
        preencher(d, {"MV"}, "CM");
        click(d, "chkAlteraDadosTrans");
        type(d, "txtNSUTrans", "9900105");
        control<QDateEdit>(d, "dtpDataTrans")->setDate(QDate(2024, 6, 14));
        click(d, "cmdConsultarTrans");
        db->exec("UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'DV' WHERE conc_nsu_admin = 9900105");
        click(d, "cmdConfirma");
    });
    EXPECT_EQ(s->texts(), QStringList{conciliacao::itemAlterado("9900105")});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual"), antes);
    EXPECT_EQ(valor("SELECT btrim(CSint_Conc_Admin_Mov_Vendas) || '|' || coalesce(Conc_Numero_Pedido::text, '') FROM "
                    "cnc_concil_transacao WHERE conc_nsu_admin = 9900101"),
              "|");
}

// Watches a progress bar: whether the list's grid was hidden whenever the bar showed.
struct VigiaBarra : QObject {
    QWidget* grade = nullptr;
    int mostrada = 0;
    bool gradeOculta = true;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            ++mostrada;
            gradeOculta = gradeOculta && grade && !grade->isVisible();
        }
        return false;
    }
};

// From the transaction list: "&Conciliar", Yes, and the dialog reconciles its rows in mode "C"
// with the progress on the list's own bar in place of its grid; the list is not requeried and
// keeps its grid; a profile without option 4320 is refused.
TEST_F(ConcilManual, DaListaDeTransacoes) {
    const odbc::Recordset rs = consulta(
        "SELECT grid.*, 0 AS CParc_Numero_Parcela FROM VW_Concil_Sintetica_GRID grid WHERE grid.conc_nsu_admin IN "
        "(9900101, 9900102, 9900103) ORDER BY grid.conc_nsu_admin");
    ASSERT_EQ(rs.recordCount(), 3);
    VigiaBarra vigia;
    bool gradeDepois = false;
    s->onModal([&](QWidget& l) {
        vigia.grade = l.findChild<QWidget*>("dgCons");
        control<QProgressBar>(l, "pgbProgresso")->installEventFilter(&vigia);
        s->answer(ui::vbYes);
        s->onModal([&](QWidget& d) {
            preencher(d, {"MB"}, "CM");
            click(d, "cmdConfirma");
        });
        click(l, "cmdConciliar");
        gradeDepois = vigia.grade->isVisible();
        EXPECT_FALSE(control<QPushButton>(l, "cmdExportar")->isEnabled());
    });
    frmConcilConsGrid::mostrar(rs, Amount(), "Lista", {}, nullptr);
    EXPECT_EQ(vigia.mostrada, 1);
    EXPECT_TRUE(vigia.gradeOculta);
    EXPECT_TRUE(gradeDepois);
    EXPECT_EQ(s->last().text, "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.");
    EXPECT_EQ(valor("SELECT string_agg(CSint_Conc_Admin_Mov_Banco, ',' ORDER BY conc_nsu_admin) FROM cnc_concil_transacao "
                    "WHERE conc_nsu_admin IN (9900101, 9900102, 9900103)"),
              "CM,CM,CM");

    s->clear();
    globals::gsUsuario = "CONSULTA";
    s->onModal([&](QWidget& l) { click(l, "cmdConciliar"); });
    frmConcilConsGrid::mostrar(rs, Amount(), "Lista", {}, nullptr);
    EXPECT_EQ(s->texts(), QStringList({"Seu perfil não está autorizado à acessar a tela de conciliações manuais!"}));
    EXPECT_EQ(s->modals(), QStringList({"frmConcilConsGrid"}));
}

}  // namespace
