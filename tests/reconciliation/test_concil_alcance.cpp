// A manual reconciliation by a user other than "Admin" whose administrator or store is taken from
// him between the inquiry and the confirmation, or whose run reaches a row of a store not his:
// each path (a transaction and its related transaction, a receipt with its ROs, an adjustment, a
// forecast with its sales, the mass lists) writes nothing at all and tells the sentence that
// names what is not his. The base's reconciliation tables are compared whole, before and after.
#include "session/Recusa.h"
#include "data_access/CallText.h"
#include "reconciliation/Janelas.h"
#include "reconciliation/Ligacoes.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/Envio.h"
#include "reconciliation/ROsDoRecebimento.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include "reconciliation/frmConcilMassaAjustes.h"
#include "reconciliation/frmConcilMassaRec.h"
#include "forms/TickGrid.h"
#include "shell/SessaoShell.h"
#include "support/DialogoDeItem.h"
#include "support/Ligacoes.h"
#include "support/OutraSessao.h"
#include "reconciliation/ItensDaDemo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

QString frase(const QString& dados) {
    return "Esta operação alcança dados " + dados + ". Nada foi gravado.";
}
const QString kAdm01 = frase("de uma Administradora que não é sua");

// OPERADOR sees administrators 01 and 02 and MATRIZ SUL's hierarchy (100 to 105).
const char* const kSemAdm01 = "DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'OPERADOR' AND Adm_Codigo_Admin = '01'";
// MATRIZ SUL's hierarchy given up for LOJA SHOPPING (102) alone: LOJA CENTRO (101) is no longer his.
const char* const kSo102 =
    "DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR'; "
    "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('OPERADOR', 102)";

class ConcilAlcance : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "OPERADOR";
        globals::gbAlteraConcilAutomatica = true;
        trocarLigacao(&conciliacao::Janelas::dialogoManual, conciliacao::Janelas().dialogoManual);
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        SessaoShell::TearDown();
    }
    // Every row a reconciliation may write, headers and items included.
    QString tudo() {
        QString t;
        for (const char* tabela :
             {"cnc_concil_manual", "cnc_concil_manual_trans", "cnc_concil_manual_parc", "cnc_concil_manual_ajustes",
              "cnc_concil_manual_rec", "cnc_concil_manual_prec", "cnc_concil_transacao", "cnc_concil_parcelas",
              "cnc_recebimento", "cnc_previsao_recebimento", "cnc_ajustes"})
            t += valor(QString("SELECT count(*) || ':' || coalesce(md5(string_agg(x::text, '|' ORDER BY x::text)), '') "
                               "FROM %1 x").arg(tabela)) + ' ';
        return t;
    }
    static void clicar(QWidget& w, const char* nome) {
        auto* b = control<QAbstractButton>(w, nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // An item dialog filled, 'antes' run, then Confirmar.
    static std::function<void(QWidget&)> confirmar(const QString& status, int tipo, std::function<void()> antes) {
        return [=](QWidget& d) {
            dialogo_de_item::preencher(d, status, tipo);
            antes();
            clicar(d, "cmdConfirma");
        };
    }
    // The transaction dialog from the detail of 9900101 (LOJA CENTRO), MV to CM; 'relacionada'
    // locates 9900105 through the order lookup first.
    void transacao(bool relacionada, std::function<void()> antes) {
        conciliacao::PedidoManual p;
        p.chave = {"9900101", "01", QDateTime(QDate(2024, 6, 14), QTime(9, 12, 30)), "1"};
        p.tipoPlano = "01";
        p.modo = "U";
        p.concValorAdmin = 150;
        s->onModal([=](QWidget& d) {
            auto* l = control<QTreeWidget>(d, "lstConciliacao");
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                l->topLevelItem(i)->setCheckState(0, l->topLevelItem(i)->text(1) == "MV" ? Qt::Checked : Qt::Unchecked);
            auto* c = control<QComboBox>(d, "dcConc");
            c->setCurrentIndex(c->findData("CM"));
            control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
            type(d, "txtDesc", "Conferido");
            if (relacionada) {
                click(d, "chkAlteraDadosTrans");
                type(d, "txtNSUTrans", "9900105");
                control<QDateEdit>(d, "dtpDataTrans")->setDate(QDate(2024, 6, 14));
                click(d, "cmdConsultarTrans");
            }
            antes();
            click(d, "cmdConfirma");
        });
        frmConcilManual::mostrar(p, nullptr);
    }
    odbc::Recordset ajustes() { return consulta(itens_da_demo::kAjustes); }
    conciliacao::ROsDoRecebimento ros() { return itens_da_demo::ros(consulta(itens_da_demo::kROs)); }
    // A mass list: every row ticked, then Conciliar with 'status'; 'antes' runs once the dialog shows.
    template <class Lista>
    std::function<void(QWidget&)> conciliarTudo(const QString& status, std::function<void()> antes) {
        return [=, this](QWidget& lista) {
            TickGrid& g = *static_cast<Lista&>(lista).grade();
            for (int r = 0; r < g.recordset().recordCount(); ++r) g.toggle(r);
            s->onModal(confirmar(status, 0, antes));
            clicar(lista, "cmdConciliar");
            lista.close();
        };
    }
};

// Each path, over an administrator or a store taken from the user after his inquiry, or a row
// below of a store not his: nothing written, the sentence told.
TEST_F(ConcilAlcance, NadaForaDoUsuario) {
    struct Caso {
        const char* nome;
        const char* preparo;   // before the inquiry
        const char* tirar;     // between the inquiry and the confirmation
        QString esperado;
        std::function<void(std::function<void()>)> rodar;
    };
    const Caso casos[] = {
        {"transação", "", kSemAdm01, kAdm01, [this](std::function<void()> antes) { transacao(false, antes); }},
        // The related transaction is of LOJA RECIFE, which he saw through MATRIZ NORTE when he
        // located it.
        {"transação relacionada",
         "UPDATE cnc_concil_transacao SET Loj_Numero_Loja = 201 WHERE conc_nsu_admin = 9900105; "
         "INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('OPERADOR', 200)",
         "DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'OPERADOR' AND Loj_Numero_Loja = 200",
         frase("de uma Loja que não é sua"), [this](std::function<void()> antes) { transacao(true, antes); }},
        {"recebimento com seus ROs", "", kSemAdm01, kAdm01,
         [this](std::function<void()> antes) {
             s->onModal(confirmar("DV", 0, antes));
             frmConcilManualRec::mostrar({"01", "102", "22/06/2024", 1, ""}, nullptr);
         }},
        {"ajuste", "", kSo102, frase("de uma Loja que não é sua"),
         [this](std::function<void()> antes) {
             s->onModal(confirmar("DE", 0, antes));
             frmConcilManualAjustes::mostrar(
                 conciliacao::Ajuste{"01", "RV99111B", {2024, 7, 1}, {2024, 7, 13}, "101", "AJ9911-1", ""}, nullptr);
         }},
        {"previsão com suas vendas", "", kSemAdm01, kAdm01,
         [this](std::function<void()> antes) {
             s->onModal(confirmar("DV", 0, antes));
             frmConcilManualPrevRec::mostrar({"01", "RO991001", "17/06/2024", "22/06/2024", "102", "", ""}, nullptr);
         }},
        {"massa de ajustes", "", kSo102, frase("de uma Loja que não é sua"),
         [this](std::function<void()> antes) {
             s->onModal(conciliarTudo<frmConcilMassaAjustes>("CB", antes));
             frmConcilMassaAjustes::mostrar(ajustes(), nullptr);
         }},
        {"massa de ROs do recebimento", "", kSemAdm01, kAdm01,
         [this](std::function<void()> antes) {
             s->onModal(conciliarTudo<frmConcilMassaRec>("CM", antes));
             conciliacao::ROsDoRecebimento r = ros();
             frmConcilMassaRec::mostrar(r, {"01", "102", "22/06/2024", 1, ""}, nullptr);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        if (*c.preparo) db->exec(c.preparo);
        const QString antes = tudo();
        bool tirado = false;
        c.rodar([&] {
            db->exec(c.tirar);
            tirado = true;
        });
        EXPECT_TRUE(tirado);
        EXPECT_EQ(s->texts(), QStringList{c.esperado});
        EXPECT_EQ(tudo(), antes);
    }
}

// The RO list refused by the rule (his administrator taken away while he confirms) keeps what it
// read: once the link is back, Conciliar again without a new search goes through, with no row
// told as changed by another user, and writes what a run from a new search writes.
TEST_F(ConcilAlcance, MassaDeROsRefeitaDepoisDaRecusa) {
    QStringList primeira, segunda;
    QString depoisDaRecusa;
    s->onModal([&](QWidget& lista) {
        TickGrid& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        for (int r = 0; r < g.recordset().recordCount(); ++r) g.toggle(r);
        s->onModal(confirmar("CM", 0, [&] { db->exec(kSemAdm01); }));
        clicar(lista, "cmdConciliar");
        primeira = s->texts();
        depoisDaRecusa = tudo();
        db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('OPERADOR', '01')");
        s->clear();
        s->onModal(confirmar("CM", 0, [] {}));
        clicar(lista, "cmdConciliar");
        segunda = s->texts();
        lista.close();
    });
    const QString antes = tudo();
    const int itensAntes = valor("SELECT count(*) FROM cnc_concil_manual_prec").toInt();
    conciliacao::ROsDoRecebimento r = ros();
    frmConcilMassaRec::mostrar(r, {"01", "102", "22/06/2024", 1, ""}, nullptr);
    EXPECT_EQ(primeira, QStringList{kAdm01});
    EXPECT_EQ(depoisDaRecusa, antes);
    EXPECT_FALSE(segunda.join('|').contains("alterado por outro usuário")) << segunda.join('|').toStdString();
    EXPECT_FALSE(segunda.join('|').contains("Nada foi gravado")) << segunda.join('|').toStdString();
    EXPECT_NE(tudo(), antes) << segunda.join('|').toStdString();
    // Every RO of the list under the run's header.
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_concil_manual_prec").toInt() - itensAntes, ros().ros.recordCount());
}

// The adjustments' mass run waits for its last row, which another user holds while he takes the
// user's link to its administrator away: that row is held against the rule read after its own
// lock, and the whole run, the rows before it too, writes nothing.
TEST_F(ConcilAlcance, MassaDeAjustesReleARegraEmCadaLinha) {
    baseNova();
    const odbc::Recordset rs = ajustes();
    ASSERT_EQ(rs.recordCount(), 3);
    const QString ultimo = rs.valueAt(2, rs.indexOf("Aj_Identificador")).toString().trimmed();
    const QString antes = tudo();
    std::unique_ptr<OutraSessao> outro;
    s->onModal(conciliarTudo<frmConcilMassaAjustes>("CB", [&] {
        // The links are the access base's and the row the data base's: the other user as the server's owner.
        outro = std::make_unique<OutraSessao>(TestDb::superConnection(db->name()));
        outro->execute("SELECT 1 FROM cnc_ajustes WHERE Aj_Identificador = '" + ultimo + "' FOR UPDATE");
        outro->execute(kSemAdm01);
        outro->confirmarQuandoEsperarem();
    }));
    frmConcilMassaAjustes::mostrar(rs, nullptr);
    ASSERT_TRUE(outro);
    outro->aguardar();
    EXPECT_EQ(s->texts(), QStringList{kAdm01});
    EXPECT_EQ(tudo(), antes);
}

// A routine of the run driven without the locked reads its window makes of the rows its status
// call fans out to: the call is refused before it is sent, and the run writes nothing at all.
TEST_F(ConcilAlcance, ChamadaSemAsLinhasQueAJanelaLe) {
    struct Caso {
        const char* nome;
        const char* tipo;
        std::function<bool(const QString& id, bool& feito)> item;
        const char* statusDoCabecalho;   // the header's status call once the items are written; empty: none
        QString esperado;
    };
    const auto recusa = [](const char* chamada, const char* tabela) {
        return QString("Chamada de %1, que grava em %2, cujas linhas a operação não conferiu").arg(chamada, tabela);
    };
    const Caso casos[] = {
        {"recebimento", "MB",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Recebimento(id, "MB", "CM", "01", {2024, 6, 22}, "102", f);
         },
         "", recusa("cnc_atu_status_conc_rec", "cnc_recebimento")},
        {"RO do recebimento", "MB",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Previsao_Banco(id, "MB", "CM", "01", "RO991001", {2024, 6, 17}, {2024, 6, 22}, "102",
                                                      {2024, 6, 22}, 1, f);
         },
         "", recusa("cnc_atu_status_conc_prec_mb", "cnc_concil_parcelas")},
        {"ajuste", "MF",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Ajuste(id, "MF", "CB", "01", "RV99111B", {2024, 7, 1}, {2024, 7, 13}, "101",
                                                     "AJ9911-1", f);
         },
         "SP_CNC_ATU_STATUS_CONC_AJ", recusa("sp_cnc_atu_status_conc_aj", "cnc_ajustes")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        baseNova();
        s->clear();
        const QString antes = tudo();
        QString erro;
        try {
            conciliacao::executarItens(
                {c.tipo, "CM", "1", "Conferido", "OPERADOR"},
                [&](const alcance::Prova&, const QString& id, bool& conciliado, conciliacao::Pulados&) {
                    return c.item(id, conciliado);
                },
                [&](const alcance::Prova& prova, const QString& id) {
                    if (*c.statusDoCabecalho)
                        database::onData(database::Envio::noAlcance(
                            prova, database::callText(c.statusDoCabecalho, {database::Arg::raw(id)})));
                },
                false);
        } catch (const recusa::Interna& e) {
            erro = e.detalhe;
        }
        EXPECT_EQ(erro, c.esperado);
        EXPECT_EQ(tudo(), antes);
    }
}

// The reads of a run go through the typed send as the statements they are: their commas (a
// quoted value, an IN list, a function's arguments, the ordering) are never taken for the
// arguments of a procedure's call and put together again.
TEST_F(ConcilAlcance, InstrucaoVaiComoEscrita) {
    const odbc::Recordset rs = database::onData(database::Envio::semLoja(
        "SELECT v.a, v.b FROM (VALUES (1, 'x, y'), (2, 'z'), (3, 'w')) v(a, b) WHERE v.a IN (1, 2) AND "
        "v.b <> TO_CHAR(DATE '2024-06-22', 'DD/MM/YYYY') ORDER BY v.a, v.b"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.valueAt(0, 1).toString(), "x, y");
    EXPECT_EQ(rs.valueAt(1, 1).toString(), "z");
}

}  // namespace
