// The manual reconciliation of adjustments, receipts and forecasts against the stand-in: the item
// routines inside a caller's transaction (rows written, a closed month refused, a failure raised),
// the three dialogs driven offscreen through their named controls, and the two mass lists on the
// tick-selection grid, each confirmation or run all or nothing.
#include "session/Alcance.h"
#include "reconciliation/Ligacoes.h"
#include "support/Ligacoes.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include "reconciliation/frmConcilMassaAjustes.h"
#include "reconciliation/frmConcilMassaRec.h"
#include "data_access/Database.h"
#include "forms/TickGrid.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

namespace {

const QString kFechado = "Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado.";
const QString kRealizada = "Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.";

class ConcilItens : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    // Headers of manual reconciliations and their adjustment, receipt and forecast items.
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
        return valor(QString("SELECT '[' || rpad(Aj_Conc_Admin_Mov_Financ::text, 2) || ']' FROM cnc_ajustes WHERE Aj_Identificador = '%1'")
                         .arg(ident));
    }
    QString statusRO(const char* ro, const char* coluna = "PRec_Concil_Bancaria") {
        return valor(QString("SELECT '[' || rpad(%1::text, 2) || ']' FROM cnc_previsao_recebimento WHERE PRec_Numero_RO = '%2'")
                         .arg(coluna, ro));
    }
    // A fresh base function that fails: the injected statement failure.
    void falhar(const QString& assinatura, const QString& retorno = "void") {
        db->exec("DROP FUNCTION IF EXISTS " + assinatura);
        db->exec(QString("CREATE FUNCTION %1 RETURNS %2 LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                         "'Falha injetada.'; END $$")
                     .arg(assinatura, retorno));
    }
    static void escolher(QWidget& d, const char* combo, const QString& codigo) {
        auto* c = control<QComboBox>(d, combo);
        c->setCurrentIndex(c->findData(codigo));
        ASSERT_GE(c->currentIndex(), 0) << codigo.toStdString();
    }
    static void tipo(QWidget& d, int item) {
        auto* c = control<QComboBox>(d, "cboDominio");
        c->setCurrentIndex(item);
        emit c->activated(item);
    }
    // Type, status, the first justification, a description.
    static void preencher(QWidget& d, const QString& status, int item = 0) {
        tipo(d, item);
        escolher(d, "dcConc", status);
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        type(d, "txtDesc", "Conferido");
    }
    // The adjustment the next mode "U" dialog reconciles.
    void chaveAjuste(const char* rv, QDate ajuste, QDate pagto, const char* loja, const char* ident) {
        ajuste_ = {"01", rv, ajuste, pagto, loja, ident};
    }
    conciliacao::Ajuste ajuste_;
    static conciliacao::Recebimento recebimento() { return {"01", "102", "22/06/2024", 1}; }
    // What a window's run holds before it calls the routines: every row of administrator 01 their
    // status calls fan out to, read locked, with its store; the items they write, which carry
    // administrator 01, by value; the header as one row of no owner of its own.
    static void segurarComoAJanela(alcance::Conferencia& c) {
        for (const char* t : {"cnc_ajustes", "cnc_recebimento", "cnc_previsao_recebimento", "cnc_concil_transacao"})
            c.linhas(c.travar(t, {"Adm_Codigo_Admin", "Loj_Numero_Loja"}, alcance::Onde::igual("Adm_Codigo_Admin", "01")));
        c.linhas(c.travar("cnc_concil_parcelas", {"Adm_Codigo_Admin", ""}, alcance::Onde::igual("Adm_Codigo_Admin", "01")));
        for (const char* t : {"cnc_concil_manual_ajustes", "cnc_concil_manual_rec", "cnc_concil_manual_prec"})
            c.porValor(t, {alcance::Linha{"01", std::nullopt}});
        c.porValor("cnc_concil_manual", {alcance::Linha{}});
    }
};

// ---- the item routines

// Each routine inside the caller's transaction: the rows it writes, and a closed month refused
// before anything is sent (the RO's bank movement by the receipt's date, not its own).
TEST_F(ConcilItens, RotinasEPeriodo) {
    struct Caso {
        const char* nome;
        std::function<bool(const QString& id, bool& feito)> chamar;
        bool ok;
        int aj, rec, prec;
        const char* depois;   // SQL whose value shows the write; empty: none
        const char* esperado;
    };
    const Caso casos[] = {
        {"ajuste em julho",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Ajuste(id, "MF", "CB", "01", "RV99111B", {2024, 7, 1}, {2024, 7, 13}, "0101",
                                                     "AJ9911-1", f);
         },
         true, 1, 0, 0, "", ""},
        {"ajuste pago em maio (fechado), lancado em julho",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Ajuste(id, "MF", "CB", "01", "RV99121B", {2024, 7, 10}, {2024, 5, 19}, "203",
                                                     "AJ9912-1", f);
         },
         false, 0, 0, 0, "", ""},
        {"recebimento de julho",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Recebimento(id, "MB", "CM", "01", {2024, 6, 22}, "102", f);
         },
         true, 0, 1, 0,
         "SELECT Rec_Concil_Bancaria FROM cnc_recebimento WHERE Loj_Numero_Loja = 102 AND Rec_Data_Pag = '2024-06-22'",
         "CM"},
        {"RO de maio pago por recebimento de julho",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Previsao_Banco(id, "MB", "DV", "01", "RO99103B", {2024, 5, 14}, {2024, 5, 18}, "102",
                                                      {2024, 6, 22}, 1, f);
         },
         true, 0, 0, 1, "SELECT PRec_Concil_Bancaria FROM cnc_previsao_recebimento WHERE PRec_Numero_RO = 'RO99103B'",
         "DV"},
        {"RO de julho com recebimento em maio",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Previsao_Banco(id, "MB", "DV", "01", "RO991001", {2024, 6, 17}, {2024, 6, 22}, "102",
                                                      {2024, 5, 10}, 1, f);
         },
         false, 0, 0, 0, "", ""},
        {"RO com vendas: o status chega as transacoes",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Previsao_Banco(id, "MB", "CM", "01", "RO991001", {2024, 6, 17}, {2024, 6, 22}, "102",
                                                      {2024, 6, 22}, 1, f);
         },
         true, 0, 0, 1,
         "SELECT string_agg(CSint_Conc_Admin_Mov_Banco, ',') FROM cnc_concil_transacao WHERE conc_nsu_admin IN (9910011, 9910012)",
         "CM,CM"},
        {"previsao de julho",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Previsao(id, "MF", "CM", "01", "RO991001", {2024, 6, 17}, {2024, 6, 22}, "102", f);
         },
         true, 0, 0, 1, "", ""},
        {"previsao paga em maio",
         [](const QString& id, bool& f) {
             return funcs::FC_Concilia_Manual_Previsao(id, "MF", "CM", "01", "RO99103B", {2024, 5, 14}, {2024, 5, 18}, "102", f);
         },
         false, 0, 0, 0, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = linhas();
        cConexaoSQL& cx = database::shared();
        {
            // The caller's run: one transaction, a write of the user's reach.
            alcance::Transacao tx(database::Base::Dados);
            const conciliacao::ComProva comProva(tx.prova());
            segurarComoAJanela(tx.conferencia());
            const QString id = funcs::FC_Inclui_Conciliacao_Manual(tx.prova(), "MF", "CM", "1", "Teste", "Admin", false, {}, "", false,
                                                                   {}, "");
            bool feito = false;
            EXPECT_EQ(c.chamar(id, feito), c.ok);
            EXPECT_EQ(feito, c.ok);
            EXPECT_TRUE(cx.StatusTransaction().toBool());   // the routine leaves the caller's transaction open
            tx.commit();
        }
        EXPECT_EQ(linhas(), mais(antes, 1, c.aj, c.rec, c.prec));
        if (*c.depois) { EXPECT_EQ(valor(c.depois), c.esperado); }
    }
}

// A failing statement is an error, not a closed period; an empty id or a store beyond 32 bits
// raises before anything is sent.
TEST_F(ConcilItens, RotinasErros) {
    bool feito = false;
    // No such forecast: the foreign key refuses the item.
    EXPECT_THROW(funcs::FC_Concilia_Manual_Previsao("1", "MF", "CM", "01", "NAOEXISTE", {2024, 7, 1}, {2024, 7, 10}, "102",
                                                    feito),
                 AppError);
    falhar("CNC_ATU_STATUS_CONC_REC(text, text, integer, date)");
    EXPECT_THROW(funcs::FC_Concilia_Manual_Recebimento("1", "MB", "CM", "01", {2024, 6, 22}, "102", feito), AppError);
    EXPECT_THROW(funcs::FC_Concilia_Manual_Ajuste("", "MF", "CB", "01", "RV99111B", {2024, 7, 1}, {2024, 7, 13}, "101",
                                                  "AJ9911-1", feito),
                 AppError);
    EXPECT_THROW(funcs::FC_Concilia_Manual_Ajuste("1", "MF", "CB", "01", "RV99111B", {2024, 7, 1}, {2024, 7, 13},
                                                  "4294967397", "AJ9911-1", feito),
                 AppError);
    EXPECT_FALSE(feito);
    EXPECT_EQ(conciliacao::numeroLoja("0042"), 42);
    EXPECT_EQ(conciliacao::numeroLoja("40000"), 40000);   // past 16 bits
    EXPECT_EQ(conciliacao::dataDaChave("15/03/31"), QDate(2031, 3, 15));
    EXPECT_EQ(conciliacao::dataDaChave("15/03/2031 00:00:00"), QDate(2031, 3, 15));
    EXPECT_EQ(conciliacao::dataDaChave("15/03/95"), QDate(1995, 3, 15));
}

// ---- the adjustment dialog

// The refusals in their order; a description of blanks passes; the type brings RD and clears
// the status chosen before it.
TEST_F(ConcilItens, AjusteValidacoes) {
    s->onModal([&](QWidget& d) {
        click(d, "cmdConfirma");
        type(d, "txtDesc", "   ");
        click(d, "cmdConfirma");
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        click(d, "cmdConfirma");
        escolher(d, "dcConc", "CB");
        click(d, "cmdConfirma");
        auto* conc = control<QComboBox>(d, "dcConc");
        EXPECT_EQ(conc->findData("RD"), -1);
        tipo(d, 0);
        EXPECT_EQ(conc->currentIndex(), -1);
        EXPECT_GE(conc->findData("RD"), 0);
        EXPECT_FALSE(control<QLineEdit>(d, "txtNSUTrans")->isEnabled());
        // The sale's lookup: not found keeps the boxes; found freezes them.
        click(d, "chkAlteraDadosTrans");
        control<QDateEdit>(d, "dtpDataTrans")->setDate({2024, 6, 16});
        type(d, "txtNSUTrans", "123");
        click(d, "cmdConsultarTrans");
        EXPECT_TRUE(control<QLineEdit>(d, "txtNSUTrans")->isEnabled());
        type(d, "txtNSUTrans", "9910012");
        click(d, "cmdConsultarTrans");
        EXPECT_FALSE(control<QLineEdit>(d, "txtNSUTrans")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(d, "cmdConsultarTrans")->isEnabled());
        d.close();
    });
    EXPECT_FALSE(frmConcilManualAjustes::mostrar(conciliacao::Ajuste{"01"}, nullptr));
    EXPECT_EQ(s->texts(), QStringList({"Você deve digitar a Descrição!", "Você deve escolher uma Justificativa!",
                                       "Você deve escolher um Status para Conciliação!",
                                       "Você deve escolher um Tipo de Conciliação!", "Transação Não Foi Localizada.",
                                       "Transação Localizada."}));
}

// Mode "U": header, item, status and the link to the sale in one commit; a closed month leaves
// nothing, link included; a failure in the last statement leaves nothing and shows its error.
TEST_F(ConcilItens, AjusteModoU) {
    const auto confirmar = [&](const char* nsu) {
        s->onModal([&, nsu](QWidget& d) {
            preencher(d, "CB");
            click(d, "chkAlteraDadosTrans");
            type(d, "txtNSUTrans", nsu);
            control<QDateEdit>(d, "dtpDataTrans")->setDate({2024, 6, 16});
            click(d, "cmdConfirma");
        });
        return frmConcilManualAjustes::mostrar(ajuste_, nullptr);
    };
    QString antes = linhas();
    chaveAjuste("RV99111B", {2024, 7, 1}, {2024, 7, 13}, "101", "AJ9911-1");
    EXPECT_TRUE(confirmar("9910011"));
    EXPECT_EQ(linhas(), mais(antes, 1, 1, 0, 0));
    EXPECT_EQ(statusAjuste("AJ9911-1"), "[CB]");
    EXPECT_EQ(valor("SELECT conc_nsu_admin || ' ' || Conc_Data_Transacao FROM cnc_ajustes WHERE Aj_Identificador = 'AJ9911-1'"),
              "9910011 2024-06-16 10:15:00");
    EXPECT_EQ(s->texts(), QStringList());
    // The NSU box takes digits only.
    s->onModal([&](QWidget& d) {
        click(d, "chkAlteraDadosTrans");
        auto* nsu = control<QLineEdit>(d, "txtNSUTrans");
        nsu->setFocus();
        QTest::keyClicks(nsu, "12A'3");
        EXPECT_EQ(nsu->text(), "123");
        d.close();
    });
    frmConcilManualAjustes::mostrar(ajuste_, nullptr);

    antes = linhas();
    chaveAjuste("RV99121B", {2024, 5, 10}, {2024, 5, 19}, "203", "AJ9912-1");
    EXPECT_TRUE(confirmar("9910012"));
    EXPECT_EQ(s->texts(), QStringList({kFechado}));
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(statusAjuste("AJ9912-1"), "[  ]");
    EXPECT_EQ(valor("SELECT coalesce(conc_nsu_admin::text, '-') FROM cnc_ajustes WHERE Aj_Identificador = 'AJ9912-1'"), "-");

    s->clear();
    falhar("CNC_ATU_NSU_AJ(bigint, date, text, text, timestamp, timestamp, integer, text)");
    chaveAjuste("RV99112B", {2024, 7, 3}, {2024, 7, 14}, "101", "AJ9911-2");
    s->onModal([&](QWidget& d) {
        preencher(d, "TE");
        click(d, "chkAlteraDadosTrans");
        type(d, "txtNSUTrans", "9910012");
        click(d, "cmdConfirma");
        EXPECT_TRUE(d.isVisible());   // an error leaves the dialog open
        d.close();
    });
    EXPECT_TRUE(frmConcilManualAjustes::mostrar(ajuste_, nullptr));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("Falha injetada.")) << s->last().text.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(statusAjuste("AJ9911-2"), "[  ]");
    EXPECT_FALSE(database::shared().StatusTransaction().toBool());
}

// Mode "C" over a result: all rows in one commit; a refused third row rolls back the two before
// it; an empty result reconciles nothing. Mode "S" writes nothing and fills the answer block.
TEST_F(ConcilItens, AjusteModosCeS) {
    const auto rodar = [&](const QString& where) {
        const odbc::Recordset rs = consulta("SELECT * FROM cnc_ajustes WHERE " + where + " ORDER BY PRec_Data_Pag DESC, "
                                            "Aj_Identificador");
        s->onModal([&](QWidget& d) {
            preencher(d, "AP");
            click(d, "cmdConfirma");
        });
        EXPECT_FALSE(frmConcilManualAjustes::mostrar(nullptr, rs));
    };
    QString antes = linhas();
    rodar("Aj_Identificador IN ('AJ9911-1', 'AJ9911-2', 'AJ9912-1')");
    EXPECT_EQ(s->texts(), QStringList({kFechado}));
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(statusAjuste("AJ9911-1") + statusAjuste("AJ9911-2"), "[  ][  ]");
    s->clear();
    rodar("Aj_Identificador = 'nenhum'");
    EXPECT_EQ(s->texts(), QStringList({kFechado}));
    EXPECT_EQ(linhas(), antes);
    s->clear();
    rodar("Aj_Identificador IN ('AJ9911-1', 'AJ9911-2', 'AJ9911-3')");
    EXPECT_EQ(s->texts(), QStringList({kRealizada}));
    EXPECT_EQ(linhas(), mais(antes, 1, 3, 0, 0));
    EXPECT_EQ(statusAjuste("AJ9911-1") + statusAjuste("AJ9911-3"), "[AP][AP]");

    s->clear();
    antes = linhas();
    s->onModal([&](QWidget& d) {
        preencher(d, "DE");
        click(d, "cmdConfirma");
    });
    const auto r = frmConcilManualAjustes::escolher(nullptr);
    EXPECT_EQ(linhas(), antes);
    ASSERT_TRUE(r);
    EXPECT_EQ(QStringList({r->tipo, r->status, r->descricao, r->usuario}), QStringList({"MF", "DE", "Conferido", "Admin"}));
    EXPECT_FALSE(r->justificativa.isEmpty());
}

// ---- the receipt dialog

// No status: refused before anything is written. Mode "U": header, item, the receipt's status
// and its ROs' in one commit. A failing RO-wide procedure: its own error, nothing left.
TEST_F(ConcilItens, Recebimento) {
    const QString antes = linhas();
    s->onModal([&](QWidget& d) {
        type(d, "txtDesc", "Conferido");
        control<QComboBox>(d, "dcJust")->setCurrentIndex(0);
        click(d, "cmdConfirma");
        EXPECT_EQ(control<QComboBox>(d, "dcConc")->count(), 0);   // no type: no status list yet
        tipo(d, 0);
        click(d, "cmdConfirma");
        d.close();
    });
    EXPECT_FALSE(frmConcilManualRec::mostrar(recebimento(), nullptr));
    EXPECT_EQ(s->texts(), QStringList({"Você deve escolher um Tipo de Conciliação!",
                                       "Você deve escolher um Status para Conciliação!"}));
    EXPECT_EQ(linhas(), antes);

    s->clear();
    const QString assinatura = "SP_CONCILIA_RECEBIMENTO(text, integer, date, text, integer, integer)";
    db->exec("ALTER FUNCTION " + assinatura + " RENAME TO zel_concilia_recebimento_guardado");
    falhar(assinatura);
    s->onModal([&](QWidget& d) {
        preencher(d, "DV");
        click(d, "cmdConfirma");
        d.close();
    });
    EXPECT_TRUE(frmConcilManualRec::mostrar(recebimento(), nullptr));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("Falha injetada.")) << s->last().text.toStdString();
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(valor("SELECT '[' || rpad(Rec_Concil_Bancaria::text, 2) || ']' FROM cnc_recebimento WHERE Loj_Numero_Loja = 102 AND "
                    "Rec_Data_Pag = '2024-06-22'"),
              "[  ]");

    s->clear();
    db->exec("DROP FUNCTION " + assinatura);
    db->exec("ALTER FUNCTION zel_concilia_recebimento_guardado(text, integer, date, text, integer, integer) RENAME TO "
             "SP_CONCILIA_RECEBIMENTO");
    s->onModal([&](QWidget& d) {
        preencher(d, "CM");
        click(d, "cmdConfirma");
    });
    EXPECT_TRUE(frmConcilManualRec::mostrar(recebimento(), nullptr));
    // The answer says what the carry-over changed: the receipt's four ROs and RO991001's two sales.
    EXPECT_EQ(s->texts(), QStringList({kRealizada + "\r\rA conciliação também alterou 4 ROs e 2 vendas."}));
    EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 0));
    EXPECT_EQ(statusRO("RO991001") + statusRO("RO99131B") + statusRO("RO99103B"), "[CM][CM][CM]");
    EXPECT_EQ(valor("SELECT string_agg(CSint_Conc_Admin_Mov_Banco, ',') FROM cnc_concil_transacao WHERE conc_nsu_admin "
                    "IN (9910011, 9910012)"),
              "CM,CM");
}

// ---- the forecast dialog

// The DV question in each of its cases; the corrected value and the status recorded; a closed
// month leaves the forecast as it was.
TEST_F(ConcilItens, Previsao) {
    struct Caso {
        const char* nome;
        const char* ro;
        const char* dataRO;
        const char* dataPag;
        int tipo;   // 0 MF, 1 MB
        const char* status;
        const char* valor;
        bool debito;
        int resposta;   // to the DV question; 0: none expected
        const char* registrado;   // status of the header; empty: nothing written
        const char* credito;      // PRec_Valor_Credito afterwards
        const char* depositado;
    };
    const Caso casos[] = {
        // credited 963.50, adjusted 968.00: + 4,50 equals it, no question
        {"MF igual ao ajustado", "RO991001", "17/06/2024", "22/06/2024", 0, "CM", "4,50", false, 0, "CM", "968.00", "960.00"},
        {"MF diferente, Sim", "RO99131B", "15/03/31", "15/04/31", 0, "CM", "0,00", false, ui::vbYes, "DV", "1200.00", "1199.99"},
        {"MF diferente, Nao", "RO99131B", "15/03/31", "15/04/31", 0, "CM", "10", true, ui::vbNo, "CM", "1190.00", "1199.99"},
        {"MF em DV: sem pergunta", "RO99131B", "15/03/31", "15/04/31", 0, "DV", "1", false, 0, "DV", "1191.00", "1199.99"},
        {"MF de ajustado nulo: sem pergunta", "RO99102B", "18/06/2024", "22/06/2024", 0, "CM", "0", false, 0, "CM",
         "487.25", "487.25"},
        {"MB: sem pergunta, debito maior que a base", "RO99131B", "15/03/31", "15/04/31", 1, "CM", "2000", true, 0, "CM",
         "1191.00", "-800.01"},
        {"pagamento em mes fechado", "RO99103B", "14/05/2024", "18/05/2024", 0, "CM", "1", false, ui::vbNo, "", "290.10", "289.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        const QString antes = linhas();
        const int perguntas = c.resposta ? 1 : 0;
        if (c.resposta) s->answer(c.resposta);
        s->onModal([&](QWidget& d) {
            preencher(d, c.status, c.tipo);
            auto* v = control<QLineEdit>(d, "txtValor");
            v->clear();
            QTest::keyClicks(v, c.valor);
            if (c.debito) click(d, "OptDebito");
            click(d, "cmdConfirma");
        });
        // The statuses as a detail just read them.
        const QString status = valor(QString("SELECT coalesce(PRec_Conc_Admin_Mov_Financ, '') || '|' || "
                                             "coalesce(PRec_Concil_Bancaria, '') FROM cnc_previsao_recebimento WHERE "
                                             "PRec_Numero_RO = '%1'").arg(c.ro));
        frmConcilManualPrevRec::mostrar({"01", c.ro, c.dataRO, c.dataPag, "0102", status.section('|', 0, 0),
                                         status.section('|', 1, 1)},
                                        nullptr);
        int asked = 0;
        for (const ui::Message& m : s->messages()) asked += m.text.startsWith("Deseja Alterar o Status de Conciliação para DV?");
        EXPECT_EQ(asked, perguntas);
        const bool gravou = *c.registrado;
        EXPECT_EQ(linhas(), mais(antes, gravou ? 1 : 0, 0, 0, gravou ? 1 : 0));
        if (gravou) {
            EXPECT_EQ(valor("SELECT TCon_Tipo_Conciliacao || CMan_Status_Conciliacao FROM cnc_concil_manual ORDER BY "
                            "cman_id_conciliacao DESC LIMIT 1"),
                      QString(c.tipo ? "MB" : "MF") + c.registrado);
        }
        else
            EXPECT_EQ(s->texts().last(), kFechado);
        EXPECT_EQ(valor(QString("SELECT PRec_Valor_Credito || ' ' || PRec_Valor_Depositado FROM cnc_previsao_recebimento "
                                "WHERE PRec_Numero_RO = '%1'").arg(c.ro)),
                  QString(c.credito) + " " + c.depositado);
    }
    // The MF status reached the sales of RO991001.
    EXPECT_EQ(valor("SELECT string_agg(CSint_Conc_Admin_Mov_Financ, ',') FROM cnc_concil_transacao WHERE conc_nsu_admin "
                    "IN (9910011, 9910012)"),
              "CM,CM");
    // Typing: the kit's money box. Each form of an amount typed with real keys is that amount
    // once the box is left; a text that is none is refused and the box keeps what it held.
    s->onModal([&](QWidget& d) {
        auto* v = control<QLineEdit>(d, "txtValor");
        EXPECT_EQ(v->text(), "0,00");
        QApplication::setActiveWindow(&d);
        const auto digitar = [&](const char* texto) {
            QTest::mouseClick(v, Qt::LeftButton);
            QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(v, texto);
            QTest::keyClick(v, Qt::Key_Tab);
        };
        // Shown as the dialog shows amounts, "#####0.00"; "." is typed as ",", and letters and
        // "-" are discarded as they are typed, so no message is needed for them.
        s->clear();
        for (const char* digitado : {"1234,56", "1234.56", "-1234,56", "1a2b3c4.5x6"}) {
            digitar(digitado);
            EXPECT_EQ(v->text(), "1234,56") << digitado;
        }
        EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
        // The groups' "." becomes a second "," there: no amount, refused, the box keeps its own.
        digitar("1.234,5");
        EXPECT_EQ(v->text(), "1234,56");
        EXPECT_EQ(s->texts(), QStringList{"Você deve digitar um valor numérico!"});
        d.close();
    });
    frmConcilManualPrevRec::mostrar({"01", "RO991001", "17/06/2024", "22/06/2024", "102"}, nullptr);
    EXPECT_EQ(frmConcilManualPrevRec::valorDigitado("1234,5"), Amount::fromDouble(1234.5));
    EXPECT_EQ(frmConcilManualPrevRec::valorDigitado("1.234,5"), Amount::fromDouble(1234.5));
    EXPECT_EQ(frmConcilManualPrevRec::valorDigitado(""), Amount());
}

// ---- the mass lists

// Adjustments: panels and ticks; three ticked rows with the third in a closed month keep the two
// before it reconciled, and the box says which row was refused and why; nothing ticked
// reconciles nothing; two open rows commit.
TEST_F(ConcilItens, MassaAjustes) {
    // Each list opens over a result read just before it.
    const auto ler = [&] { return consulta(
        "SELECT a.*, ad.Adm_Nome_Administradora, l.Loj_Nome_Loja, NULL::varchar AS LOJ_NOME_LOJA_ORIGINAL, "
        "m.Mot_Descricao, t.TA_Descricao FROM cnc_ajustes a JOIN cnc_administradora ad USING (Adm_Codigo_Admin) "
        "JOIN cnc_loja l USING (Loj_Numero_Loja) LEFT JOIN cnc_motivos_ajuste m USING (Adm_Codigo_Admin, Mot_Codigo) "
        "LEFT JOIN cnc_tipo_ajuste t ON t.TA_Codigo = a.TA_Codigo WHERE a.Aj_Identificador LIKE 'AJ991%' ORDER BY a.Aj_Identificador"); };
    ASSERT_EQ(ler().recordCount(), 4);
    const auto rodar = [&](std::function<void(TickGrid&)> marcar, const char* status) {
        s->onModal([&, marcar](QWidget& lista) {
            auto& g = *static_cast<frmConcilMassaAjustes&>(lista).grade();
            marcar(g);
            s->onModal([&](QWidget& d) {
                EXPECT_EQ(d.objectName(), "frmConcilManualAjustes");
                preencher(d, status);
                click(d, "cmdConfirma");
            });
            click(lista, "cmdConciliar");
            lista.close();
        });
        frmConcilMassaAjustes::mostrar(ler(), nullptr);
    };
    QString antes = linhas();
    rodar([&](TickGrid& g) {
        EXPECT_EQ(g.panelText(1), "  Total de ajustes: 4  ");
        EXPECT_EQ(g.panelText(2), "  Valor Total: R$ -107,90");
        EXPECT_EQ(g.panelText(3), "  Nenhum Ajuste Selecionado  ");
        // Selecionar hands the row's adjustment on from its own fields, full dates.
        QList<conciliacao::Ajuste> abertos;
        trocarLigacao(&conciliacao::Ligacoes::detalheAjusteDaMassa, [&](const conciliacao::Ajuste& a, QWidget&) { abertos << a; });
        g.setCurrentRow(3);
        emit g.selectRequested();
        trocarLigacao(&conciliacao::Ligacoes::detalheAjusteDaMassa, nullptr);
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_EQ(abertos[0].dataAjuste, QDate(2024, 5, 10));
        EXPECT_EQ(abertos[0].dataPagto, QDate(2024, 5, 19));
        EXPECT_EQ(QStringList({abertos[0].admin, abertos[0].numeroRV, abertos[0].loja, abertos[0].identificador}),
                  QStringList({"01", "RV99121B", "203", "AJ9912-1"}));
        for (int r : {0, 1, 3}) g.toggle(r);
        EXPECT_EQ(g.panelText(3), "  Ajustes Selecionados: 3    ");
        EXPECT_EQ(g.panelText(4), "  Total da Seleção: R$ -137,90");
    }, "CB");
    ASSERT_EQ(s->messages().size(), 1);
    // The two rows before the refused one are committed: the answer is the refusal's sentence,
    // never framed as an error or a cancelled run.
    EXPECT_EQ(s->last().text,
              "O ajuste AJ9912-1 (RV RV99121B), 3º da seleção, foi recusado: o período contábil do pagamento em "
              "19/05/2024 está fechado.\rOs 2 ajustes anteriores a ele ficaram conciliados.");
    EXPECT_EQ(s->last().title, "Atenção");
    EXPECT_EQ(linhas(), mais(antes, 1, 2, 0, 0));
    EXPECT_EQ(statusAjuste("AJ9911-1") + statusAjuste("AJ9911-2") + statusAjuste("AJ9912-1"), "[CB][CB][  ]");
    antes = linhas();
    s->clear();
    rodar([](TickGrid&) {}, "CB");
    EXPECT_EQ(s->texts(), QStringList({kFechado}));
    EXPECT_EQ(linhas(), antes);
    s->clear();
    rodar([](TickGrid& g) { g.toggle(0); g.toggle(2); }, "TA");
    EXPECT_EQ(s->texts(), QStringList({kRealizada}));
    EXPECT_EQ(linhas(), mais(antes, 1, 2, 0, 0));
    EXPECT_EQ(statusAjuste("AJ9911-1") + statusAjuste("AJ9911-2") + statusAjuste("AJ9911-3"), "[TA][CB][TA]");
}

// A receipt's ROs: the Null adjusted value shows empty and adds 0; nothing ticked reconciles the
// receipt alone; the 2031 RO goes back to the base as 2031; a failure on the third ticked row
// rolls back the receipt and the two before it.
TEST_F(ConcilItens, MassaRecebimento) {
    conciliacao::ROsDoRecebimento ros;
    ros.ros = consulta("SELECT g.* FROM VW_Previsao_Recebimento_GRID g WHERE g.Adm_Codigo_Admin = '01' AND "
                       "g.Loj_Numero_Loja = 102 AND g.PRec_Data_Pag_Real = '2024-06-22' AND g.PRec_Banco = 1 "
                       "ORDER BY g.PRec_Numero_RO");
    ASSERT_EQ(ros.ros.recordCount(), 4);
    ros.inicio = ros.fim = QDate(2024, 6, 22);
    ros.admin = "01";
    ros.lojas = visibilidade::Lojas::estes({102});
    ros.banco = 1;
    // The receipt's status as the detail that opens the list read it.
    conciliacao::Recebimento rec = recebimento();
    const auto rodar = [&](std::function<void(TickGrid&)> marcar) {
        s->onModal([&, marcar](QWidget& lista) {
            auto& g = *static_cast<frmConcilMassaRec&>(lista).grade();
            marcar(g);
            s->onModal([&](QWidget& d) {
                EXPECT_EQ(d.objectName(), "frmConcilManualRec");
                preencher(d, "CM");
                click(d, "cmdConfirma");
            });
            click(lista, "cmdConciliar");
            lista.close();
        });
        frmConcilMassaRec::mostrar(ros, rec, nullptr);
    };
    db->exec("CREATE OR REPLACE FUNCTION CNC_ATU_STATUS_CONC_MB(p_status text, p_admin text, p_loja integer, p_data date) "
             "RETURNS void LANGUAGE plpgsql AS $$ BEGIN IF p_data = '2024-05-18' THEN RAISE EXCEPTION 'Falha injetada.'; "
             "END IF; END $$");
    QString antes = linhas();
    rodar([&](TickGrid& g) {
        EXPECT_EQ(g.panelText(1), "Tot de reg.: 4");
        const QAbstractItemModel& m = *g.view()->model();
        int ajustado = -1;
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.headerData(c, Qt::Horizontal).toString() == "Valor Ajustado") ajustado = c;
        ASSERT_GE(ajustado, 0);
        EXPECT_EQ(m.index(1, ajustado).data().toString(), "");          // RO99102B: no adjusted value
        EXPECT_EQ(m.index(3, ajustado).data().toString(), "1198.00");
        g.toggle(1);
        EXPECT_EQ(g.panelText(6), "Tot marcado: R$ 0,00");
        g.toggle(0);
        EXPECT_EQ(g.panelText(6), "Tot marcado: R$ 968,00");
        g.toggle(3);
        g.toggle(2);   // RO99103B is third in the grid's order: the injected failure
    });
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada."))
        << s->last().text.toStdString();
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(statusRO("RO991001") + statusRO("RO99102B"), "[  ][  ]");

    s->clear();
    rodar([](TickGrid&) {});
    EXPECT_EQ(s->texts(), QStringList({kRealizada}));
    EXPECT_EQ(linhas(), mais(antes, 1, 0, 1, 0));
    EXPECT_EQ(valor("SELECT Rec_Concil_Bancaria FROM cnc_recebimento WHERE Loj_Numero_Loja = 102 AND Rec_Data_Pag = "
                    "'2024-06-22'"),
              "CM");
    EXPECT_EQ(statusRO("RO991001"), "[  ]");

    s->clear();
    rec.status = "CM";
    rodar([](TickGrid& g) { g.toggle(3); });
    EXPECT_EQ(s->texts(), QStringList({kRealizada + "\r\rA conciliação alterou o RO marcado RO99131B."}));
    EXPECT_EQ(valor("SELECT PRec_Concil_Bancaria || ' ' || PRec_Data_RO FROM cnc_previsao_recebimento WHERE "
                    "PRec_Numero_RO = 'RO99131B'"),
              "CM 2031-03-15");
}

// Opened with nothing found, the list searches again through the template (the bank quoted):
// the panels show the new result, a search that finds nothing leaves the list as it was.
TEST_F(ConcilItens, MassaRecebimentoLocalizar) {
    conciliacao::ROsDoRecebimento ros;
    ros.inicio = ros.fim = QDate(2024, 6, 21);
    ros.admin = "01";
    ros.lojas = visibilidade::Lojas::estes({100, 101, 102});
    ros.banco = 1;
    s->onModal([&](QWidget& lista) {
        auto& g = *static_cast<frmConcilMassaRec&>(lista).grade();
        EXPECT_EQ(g.panelText(1), "Tot de reg.: 0");
        EXPECT_EQ(g.view()->model()->rowCount(), 0);
        control<QDateEdit>(lista, "dtpFinal")->setDate({2024, 6, 22});
        click(lista, "cmdLocalizar");
        EXPECT_EQ(g.view()->model()->rowCount(), 4);
        EXPECT_EQ(g.panelText(1), "Tot de reg.: 4");
        EXPECT_EQ(g.panelText(3), "Tot ajustado: R$ 2.457,00");
        EXPECT_EQ(g.panelText(6), "Tot marcado: R$ 0,00");
        // Selecionar hands the row's own dates on: the RO of 2031 stays in 2031.
        conciliacao::Previsao aberta;
        trocarLigacao(&conciliacao::Ligacoes::detalhePrevisaoDaMassa, [&](const conciliacao::Previsao& p, QWidget&) { aberta = p; });
        g.setCurrentRow(3);
        emit g.selectRequested();
        trocarLigacao(&conciliacao::Ligacoes::detalhePrevisaoDaMassa, nullptr);
        EXPECT_EQ(QStringList({aberta.admin, aberta.numeroRO, aberta.dataRO, aberta.dataPag, aberta.loja}),
                  QStringList({"01", "RO99131B", "15/03/2031", "15/04/2031", "102"}));
        g.toggle(0);
        control<QDateEdit>(lista, "dtpInicial")->setDate({2024, 6, 23});
        control<QDateEdit>(lista, "dtpFinal")->setDate({2024, 6, 23});
        click(lista, "cmdLocalizar");
        EXPECT_EQ(g.view()->model()->rowCount(), 4);
        EXPECT_TRUE(g.isTicked(0));
        lista.close();
    });
    frmConcilMassaRec::mostrar(ros, recebimento(), nullptr);
    EXPECT_EQ(s->texts(), QStringList({"Não foram encontrados registros!"}));
    EXPECT_EQ(ros.ros.recordCount(), 4);
    EXPECT_EQ(ros.credito, Amount::fromDouble(2940.85));
}

}  // namespace
