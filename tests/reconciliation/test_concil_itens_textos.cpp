// The writes of the manual reconciliation of forecasts, adjustments and receipts as SQL Server and
// Oracle receive them: the header, the prepared items with their typed values, the status and
// value procedures, the link to a sale, the carry-over to the ROs; key dates handed on as
// "dd/mm/yy" reach the base with their four-digit year; each item's status read again under the
// dialect's own row lock before it is written.
#include "session/Alcance.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "reconciliation/frmConcilManualRec.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "session/globals.h"
#include "data_access/modDralo.h"
#include "support/TextosGravados.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {


class TextosConcilItens : public TextosGravados {
protected:
    // A read of the user's rule (his administrators, his top store and its hierarchy).
    static bool daRegra(const QString& t) {
        return t.contains("CNC_CONS_ADMIN_POR_USUARIO") || t.contains("CNC_CONS_LOJA_SUPERIOR_USUARIO") ||
               (t.contains("CNC_CONS_HIERARQUIA") && t.contains("9000"));
    }
    void SetUp() override {
        TextosGravados::SetUp();
        globals::gsUsuario = "O'Neil";
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            const auto linha = [&](const QStringList& campos, const QVariantList& valores) {
                r.recordset = makeRecordset(campos, {valores});
            };
            if (t.contains("CRM_TEMPLATES")) return r;
            // The item's status read again under its lock: still blank, as the window believes.
            // The receipts of the day: the one of the bank asked (40000) alone.
            // No RO, sale or instalment below the item; the store is its own hierarchy.
            if (t.contains(" p WHERE") || t.contains(" p WITH") || t.contains(" t WHERE") || t.contains(" t WITH") ||
                t.contains(" pa WHERE") || t.contains(" pa WITH"))
                return r;
            // O'Neil's rule: administrator 01 and the stores 42 and 102, the hierarchy of his top
            // store 9000 (read apart from the reconciliation's own reads, and left out of them).
            if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) linha({"Adm_Codigo_Admin"}, {"01"});
            if (t.contains("CNC_CONS_LOJA_SUPERIOR_USUARIO")) linha({"Loj_Numero_Loja"}, {9000});
            if (t.contains("CNC_CONS_HIERARQUIA") && t.contains("9000")) linha({"HIERARQUIA"}, {"42,102"});
            else if (t.contains("CNC_CONS_HIERARQUIA")) linha({"HIERARQUIA"}, {"102"});
            // The forecast's row, as its detail and its confirmation read it: pending, its values those
            // of the grid's read below.
            if (t.contains("FROM cnc_previsao_recebimento WITH") || t.contains("FROM cnc_previsao_recebimento WHERE")) {
                linha({"PRec_Conc_Admin_Mov_Financ", "PRec_Concil_Bancaria", "PRec_Valor_Credito", "PRec_Valor_Depositado",
                       "PRec_Data_Pag_Real", "PRec_Banco"},
                      {"  ", "  ", "1200.00", "1199.99", QVariant(), QVariant()});
                return r;
            }
            if (t.startsWith("SELECT ") && (t.contains("UPDLOCK") || t.contains("FOR UPDATE")))
                t.contains("Rec_Banco") ? linha({"Rec_Concil_Bancaria", "Rec_Banco"}, {"  ", 40000}) : linha({"status"}, {"  "});
            if (t.contains("CNC_CONS_JUST")) linha({"just_codigo", "just_desc"}, {2, "Venda digitada"});
            else if (t.contains("CNC_CONS_SC_IN"))
                r.recordset = makeRecordset({"SC_Codigo", "SC_Descricao"}, {{"CM", "Conciliado Manual"}, {"DV", "Divergente"}});
            else if (t.contains("CNC_PEGA_PROX_ID_MAN")) linha({"proximoID"}, {41});
            else if (t.contains("CNC_CONS_PREC_GRID"))
                linha({"PRec_Valor_Credito", "PRec_Valor_Depositado", "PRec_Valor_Ajustado"}, {"1200.00", "1199.99", "1198.00"});
            return r;
        };
    }
    // What reached the base from the confirmation on: direct texts, prepared texts with their
    // values, and the transaction's ends.
    QStringList enviados() const {
        QStringList out;
        for (const RecordedCall& c : rec->calls) {
            if (c.text.contains("CRM_TEMPLATES") || c.text.contains("SP_LOG_ATIV") || c.text.contains("OPCAO_MENU")) continue;
            if (daRegra(c.text)) continue;
            // Oracle's "CALL name(args)" written as SQL Server's "name  args": the call form is the
            // kit's own; here the arguments count.
            static const QRegularExpression chamada(QStringLiteral("^CALL (\\w+)\\((.*)\\)$"));
            if (c.kind == RecordedCall::Execute) {
                const QRegularExpressionMatch m = chamada.match(c.text);
                out << (m.hasMatch() ? (m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + "  " + m.captured(2)) : c.text);
            }
            if (c.kind == RecordedCall::ExecutePrepared) {
                QStringList v;
                for (const QVariant& x : c.values) v << (x.isNull() ? "<null>" : x.toString());
                out << c.text + " <- " + v.join('|');
            }
            if (c.kind == RecordedCall::Begin) out << "BEGIN";
            if (c.kind == RecordedCall::Commit) out << "COMMIT";
            if (c.kind == RecordedCall::Rollback) out << "ROLLBACK";
        }
        return out;
    }
    // The type, the status, the justification and the description, then Confirmar.
    void confirmar(QWidget& d, const QString& status, int tipo = 0) {
        auto* t = d.findChild<QComboBox*>("cboDominio");
        t->setCurrentIndex(tipo);
        emit t->activated(tipo);
        auto* c = d.findChild<QComboBox*>("dcConc");
        c->setCurrentIndex(c->findData(status));
        d.findChild<QComboBox*>("dcJust")->setCurrentIndex(0);
        d.findChild<QLineEdit*>("txtDesc")->setText("Cliente d'Ávila");
        rec->clear();
        click(d, "cmdConfirma");
    }
    QString base_;   // the connection of the dialect being checked
    // The lock of the row read, as each dialect takes it.
    QString comLock(const QString& coluna, const QString& tabela, const QString& filtro) {
        const bool sql = base_ == kSql;
        return "SELECT " + coluna + " FROM " + tabela + (sql ? " WITH (UPDLOCK, ROWLOCK)" : "") + " WHERE " + filtro +
               (sql ? "" : " FOR UPDATE WAIT 1");
    }
    QString dia(const QString& coluna, const QString& d) {
        return base_ == kSql ? coluna + " = CONVERT(DATETIME, '" + d + "', 103)" : coluna + " = TO_DATE('" + d + "', 'DD/MM/YYYY')";
    }
    template <class F>
    void emCadaBase(F&& f) {
        for (const QString& conn : {kSql, kOra}) {
            SCOPED_TRACE(conn.toStdString());
            modDralo::gsBufferConfig = "Zel#" + conn + "#";
            modDralo::gtCacheConexao = {};   // else the first base's connection stays
            base_ = conn;
            f();
            s->clear();
        }
    }
};

const QString kCabecalho = "SP_CNC_Concil_Manual_Inc  41, 'Cliente d''Ávila', '%1', 2, '%2', 'O''Neil', Null, '', Null, Null";

// A forecast of 2031 handed on as "15/03/31": read, header, item, statuses, the corrected value
// and the carry-over, all with the year 2031, in one transaction.
TEST_F(TextosConcilItens, Previsao) {
    emCadaBase([&] {
        // The DV question: keep CM.
        s->answerAlways([](const ui::Message& m) { return m.text.startsWith("Deseja Alterar") ? ui::vbNo : ui::vbOK; });
        s->onModal([&](QWidget& d) {
            d.findChild<QLineEdit*>("txtValor")->setText("10,5");
            confirmar(d, "CM");
        });
        frmConcilManualPrevRec::mostrar({"01", "RO9913", "15/03/31", "15/04/31", "0102"}, nullptr);
        EXPECT_EQ(enviados(),
                  QStringList({"CNC_CONS_PREC_GRID  '01', 102, 'RO9913', '15/03/2031', '15/04/2031'", "BEGIN",
                               "CNC_PEGA_PROX_ID_MAN", kCabecalho.arg("MF", "CM"),
                               // The forecast's row: the dimension's status and the value corrected.
                               comLock("PRec_Conc_Admin_Mov_Financ, PRec_Concil_Bancaria, PRec_Valor_Credito, "
                                       "PRec_Valor_Depositado, PRec_Data_Pag_Real, PRec_Banco",
                                       "cnc_previsao_recebimento",
                                       "Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 102 AND PRec_Numero_RO = 'RO9913' AND " +
                                           dia("PRec_Data_RO", "15/03/2031") + " AND " + dia("PRec_Data_Pag", "15/04/2031")),
                               // The sales (without instalments) and the instalments its carry-over writes.
                               comLock("t.CSint_Conc_Admin_Mov_Financ, t.conc_nsu_admin, t.Conc_Data_Transacao, "
                                       "t.CDet_Data_Pag_RV, t.CSint_Data_Prev_Pag, t.CSint_Flag_Exportado, "
                                       "t.CSint_Numero_Parcelas, t.CSint_Tipo_Plano, t.Loj_Numero_Loja, t.CDet_Numero_RV, "
                                       "t.CDet_Data_RV",
                                       "cnc_concil_transacao t",
                                       "t.Adm_Codigo_Admin = '01' AND t.Loj_Numero_Loja = 102 AND RTRIM(t.CDet_Numero_RV) = "
                                       "RTRIM('RO9913') AND " + dia("t.CDet_Data_RV", "15/03/2031") +
                                           " AND NOT EXISTS (SELECT 1 FROM cnc_concil_parcelas pa WHERE pa.conc_nsu_admin = "
                                           "t.conc_nsu_admin AND pa.Adm_Codigo_Admin = t.Adm_Codigo_Admin AND "
                                           "pa.Conc_Data_Transacao = t.Conc_Data_Transacao) ORDER BY t.conc_nsu_admin, "
                                           "t.Conc_Data_Transacao"),
                               comLock("pa.CParc_Conc_Admin_Mov_Financ, pa.conc_nsu_admin, pa.Conc_Data_Transacao, "
                                       "pa.CParc_Numero_Parcela, pa.CParc_Data_Contabil, pa.CParc_Flag_Exportado",
                                       "cnc_concil_parcelas pa",
                                       "pa.Adm_Codigo_Admin = '01' AND RTRIM(pa.cparc_numero_rv) = RTRIM('RO9913') AND " +
                                           dia("pa.CParc_Data_RV", "15/03/2031") + " AND " +
                                           dia("pa.CParc_Data_Prev_Pag", "15/04/2031") +
                                           " AND EXISTS (SELECT 1 FROM cnc_concil_transacao t WHERE t.Loj_Numero_Loja = 102 AND "
                                           "t.conc_nsu_admin = pa.conc_nsu_admin AND t.Adm_Codigo_Admin = pa.Adm_Codigo_Admin AND "
                                           "t.Conc_Data_Transacao = pa.Conc_Data_Transacao) "
                                           "ORDER BY pa.conc_nsu_admin, pa.Conc_Data_Transacao, pa.CParc_Numero_Parcela"),
                               "CNC_CONS_FCONT  4, 2031",
                               "CNC_Concil_Manual_PRec_Inc  ?, ?, ?, ?, ?, ? <- 41|01|RO9913|15/03/2031|15/04/2031|102",
                               "SP_CNC_ATU_STATUS_CONC_PREC  41",
                               "CNC_ATU_VLR_CRED_PREC  1210.50, NULL, '01', 'RO9913', 102, '15/03/2031', '15/04/2031'",
                               "SP_CONCILIA_MF_TRANS  41", "COMMIT"}));
    });
}

// An adjustment with the link to its sale: the NSU as a number, the key dates from date values.
TEST_F(TextosConcilItens, AjusteComVinculo) {
    const conciliacao::Ajuste ajuste{"01", "RV'1", QDate(2031, 3, 15), QDate(2031, 4, 15), "0042", "ID'9"};
    emCadaBase([&] {
        s->onModal([&](QWidget& d) {
            d.findChild<QCheckBox*>("chkAlteraDadosTrans")->setChecked(true);
            d.findChild<QLineEdit*>("txtNSUTrans")->setText("000123");
            d.findChild<QDateEdit*>("dtpDataTrans")->setDate({2031, 3, 14});
            confirmar(d, "CM");
        });
        frmConcilManualAjustes::mostrar(ajuste, nullptr);
        EXPECT_EQ(enviados(),
                  QStringList({"BEGIN", "CNC_PEGA_PROX_ID_MAN", kCabecalho.arg("MF", "CM"),
                               comLock("Aj_Conc_Admin_Mov_Financ", "cnc_ajustes",
                                       "Adm_Codigo_Admin = '01' AND Aj_Numero_RV = 'RV''1' AND " +
                                           dia("Aj_Data_Ajuste", "15/03/2031") + " AND " + dia("PRec_Data_Pag", "15/04/2031") +
                                           " AND Loj_Numero_Loja = 42 AND Aj_Identificador = 'ID''9'"),
                               "CNC_CONS_FCONT  4, 2031",
                               "CNC_Concil_Manual_Ajustes_Inc  ?, ?, ?, ?, ?, ?, ? <- 41|01|RV'1|15/03/2031|15/04/2031|42|ID'9",
                               "SP_CNC_ATU_STATUS_CONC_AJ  41",
                               "CNC_ATU_NSU_AJ  123, '14/03/2031', '01', 'RV''1', '15/03/2031', '15/04/2031', 42, 'ID''9'",
                               "COMMIT"}));
    });
}

// A receipt: its status, its item and the carry-over to its ROs, the store, bank and id bare.
TEST_F(TextosConcilItens, Recebimento) {
    emCadaBase([&] {
        s->onModal([&](QWidget& d) { confirmar(d, "DV"); });
        frmConcilManualRec::mostrar({"01", "0102", "22/06/24", 40000}, nullptr);
        const QString dosROs = "p.Adm_Codigo_Admin = '01' AND p.Loj_Numero_Loja IN (102) AND " +
                               dia("p.PRec_Data_Pag_Real", "22/06/2024") + " AND p.PRec_Banco = 40000";
        EXPECT_EQ(enviados(),
                  QStringList({"BEGIN", "CNC_PEGA_PROX_ID_MAN", kCabecalho.arg("MB", "DV"),
                               comLock("Rec_Concil_Bancaria, Rec_Banco", "cnc_recebimento",
                                       "Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 102 AND " +
                                           dia("Rec_Data_Pag", "22/06/2024") + " ORDER BY Rec_Banco"),
                               // The ROs the carry-over writes, of the store's hierarchy, held first.
                               "CNC_CONS_HIERARQUIA  102, 1",
                               comLock("p.PRec_Concil_Bancaria, p.Loj_Numero_Loja, p.PRec_Numero_RO, p.PRec_Data_RO, "
                                       "p.PRec_Data_Pag",
                                       "cnc_previsao_recebimento p",
                                       dosROs + " ORDER BY p.Loj_Numero_Loja, p.PRec_Numero_RO, "
                                           "p.PRec_Data_RO, p.PRec_Data_Pag"),
                               // No RO: the sales and instalments of its ROs, held by that condition (none).
                               comLock("t.conc_nsu_admin", "cnc_concil_transacao t",
                                       "EXISTS (SELECT 1 FROM cnc_previsao_recebimento p WHERE " + dosROs +
                                           " AND p.Adm_Codigo_Admin = t.Adm_Codigo_Admin AND p.PRec_Numero_RO = "
                                           "t.CDet_Numero_RV AND p.PRec_Data_RO = t.CDet_Data_RV AND p.Loj_Numero_Loja = "
                                           "t.Loj_Numero_Loja)"),
                               comLock("pa.conc_nsu_admin", "cnc_concil_parcelas pa",
                                       "EXISTS (SELECT 1 FROM cnc_previsao_recebimento p WHERE " + dosROs +
                                           " AND p.Adm_Codigo_Admin = pa.Adm_Codigo_Admin AND p.PRec_Numero_RO = "
                                           "pa.cparc_numero_rv AND p.PRec_Data_RO = pa.CParc_Data_RV)"),
                               "CNC_CONS_FCONT  6, 2024",
                               "CNC_ATU_STATUS_CONC_REC  'DV', '01', 102, '22/06/2024'",
                               "SP_CNC_Concil_Manual_Rec_Inc  ?, ?, ?, ? <- 41|01|22/06/2024|102",
                               "SP_CONCILIA_RECEBIMENTO  '01', 102, '22/06/2024', 'DV', 40000, 41", "COMMIT"}));
    });
}

// The rows the calls by store and day write, read under each dialect's lock by the run's
// Conferencia: every bank's receipt of the day, and the administrator's sales of the store paid
// that day.
TEST_F(TextosConcilItens, LeiturasPorLojaEDia) {
    emCadaBase([&] {
        // No sale paid that day.
        const auto resposta = rec->answer;
        rec->answer = [resposta](const QString& t, const QList<QVariant>& v) {
            return t.contains("cnc_concil_transacao") ? odbc::ExecResult() : resposta(t, v);
        };
        alcance::Transacao tx(database::Base::Dados);
        const conciliacao::ComProva comProva(tx.prova());
        rec->clear();
        conciliacao::recebimentosDoDia("0'1", 102, {2024, 6, 22}, true);
        conciliacao::vendasDoDia("01", 102, {2024, 6, 22}, true);
        EXPECT_EQ(enviados(),
                  QStringList({comLock("Rec_Concil_Bancaria, Rec_Banco", "cnc_recebimento",
                                       "Adm_Codigo_Admin = '0''1' AND Loj_Numero_Loja = 102 AND " + dia("Rec_Data_Pag", "22/06/2024") +
                                           " ORDER BY Rec_Banco"),
                               comLock("CSint_Conc_Admin_Mov_Banco, conc_nsu_admin, Conc_Data_Transacao, CDet_Data_Pag_RV, "
                                       "CSint_Data_Prev_Pag, CSint_Flag_Exportado, CSint_Numero_Parcelas, CSint_Tipo_Plano, "
                                       "Loj_Numero_Loja, CDet_Numero_RV, CDet_Data_RV",
                                       "cnc_concil_transacao",
                                       "Adm_Codigo_Admin = '01' AND Loj_Numero_Loja = 102 AND " +
                                           dia(base_ == kSql ? "ISNULL(Csint_Data_Pag_Real,CDet_Data_Pag_RV)"
                                                             : "NVL(Csint_Data_Pag_Real,CDet_Data_Pag_RV)",
                                               "22/06/2024") +
                                           " ORDER BY conc_nsu_admin, Conc_Data_Transacao")}));
        tx.rollback();
        rec->answer = resposta;
    });
}

// The bank movement of one RO: the receipt's date only when it is another day, NULL otherwise;
// then the RO's item under the header.
TEST_F(TextosConcilItens, PrevisaoBanco) {
    emCadaBase([&] {
        bool feito = false;
        // The run the routine is part of: a write of the user's reach.
        alcance::Transacao tx(database::Base::Dados);
        const conciliacao::ComProva comProva(tx.prova());
        // What the list's run held before (the RO, its sales and instalments, the sales of its
        // day, read locked by the list; the RO's item): administrator 01's rows of store 102.
        for (const char* t : {"cnc_previsao_recebimento", "cnc_concil_transacao", "cnc_concil_parcelas", "cnc_concil_manual_prec"})
            tx.conferencia().porValor(t, {alcance::Linha{"01", 102}});
        rec->clear();
        EXPECT_TRUE(funcs::FC_Concilia_Previsao_Banco("41", "MB", "CM", "01", "RO1", {2024, 6, 17}, {2024, 6, 22}, "102",
                                                      {2024, 6, 22}, 341, feito));
        EXPECT_TRUE(funcs::FC_Concilia_Previsao_Banco("41", "MB", "CM", "01", "RO1", {2024, 6, 17}, {2024, 6, 20}, "102",
                                                      {2024, 6, 22}, 341, feito));
        EXPECT_EQ(enviados(),
                  QStringList({"CNC_CONS_FCONT  6, 2024",
                               "CNC_ATU_STATUS_CONC_PREC_MB  'CM', NULL, '01', 102, 'RO1', '17/06/2024', '22/06/2024', 341",
                               "CNC_ATU_STATUS_CONC_MB  'CM', '01', 102, '22/06/2024'",
                               "CNC_Concil_Manual_PRec_Inc  ?, ?, ?, ?, ?, ? <- 41|01|RO1|17/06/2024|22/06/2024|102",
                               "CNC_CONS_FCONT  6, 2024",
                               "CNC_ATU_STATUS_CONC_PREC_MB  'CM', '22/06/2024', '01', 102, 'RO1', '17/06/2024', "
                               "'20/06/2024', 341",
                               "CNC_ATU_STATUS_CONC_MB  'CM', '01', 102, '20/06/2024'",
                               "CNC_Concil_Manual_PRec_Inc  ?, ?, ?, ?, ?, ? <- 41|01|RO1|17/06/2024|20/06/2024|102"}));
    });
}

// What a run carried over below its items: only what it changed is counted, never a count of 0,
// the receipts named before the counts and the ticked ROs first.
TEST(TextosDoAlcance, SoOQueMudou) {
    struct Caso {
        QStringList recebimentos, ros, vendas, parcelas, marcados;
        QString texto;
    };
    const Caso casos[] = {
        {{}, {"a", "b", "c", "d"}, {"v1", "v2"}, {}, {}, "A conciliação também alterou 4 ROs e 2 vendas."},
        {{}, {}, {"v1", "v2"}, {}, {}, "A conciliação também alterou 2 vendas."},
        {{}, {"a"}, {"v1"}, {"p1"}, {}, "A conciliação também alterou 1 RO, 1 venda e 1 parcela."},
        {{"01/102/22-06-2024 banco 341"}, {}, {}, {}, {},
         "A conciliação também alterou o recebimento 01/102/22-06-2024 banco 341."},
        {{"R1", "R2"}, {}, {}, {"p1", "p2"}, {}, "A conciliação também alterou os recebimentos R1 e R2, 2 parcelas."},
        {{}, {}, {"v1", "v2"}, {}, {"RO1", "RO2"},
         "A conciliação alterou os ROs marcados RO1 e RO2. A conciliação também alterou 2 vendas."},
        {{}, {}, {}, {}, {"RO1"}, "A conciliação alterou o RO marcado RO1."},
    };
    for (const Caso& c : casos) {
        conciliacao::Alcance a;
        a.recebimentos = c.recebimentos;
        a.ros = QSet<QString>(c.ros.begin(), c.ros.end());
        a.vendas = QSet<QString>(c.vendas.begin(), c.vendas.end());
        a.parcelas = QSet<QString>(c.parcelas.begin(), c.parcelas.end());
        a.marcados = c.marcados;
        EXPECT_EQ(a.texto(), c.texto);
    }
}

// A run's warning names each item once (a sale met as its RO's and as its day's), and says
// "Nada foi gravado." once at its end rather than on each line.
TEST(TextosDoAlcance, AvisoDosPuladosDizCadaCoisaUmaVez) {
    const QString alterado = conciliacao::itemAlterado("9910011");
    const QString outro = conciliacao::itemAlterado("9910012");
    const QString nao1 = conciliacao::naoEscolhido("9910013"), nao2 = conciliacao::naoEscolhido("9910014");
    const QString sem1 = nao1.chopped(QString(" Nada foi gravado.").size());
    const QString sem2 = nao2.chopped(QString(" Nada foi gravado.").size());
    struct Caso {
        QStringList frases, avisadas;
    };
    const Caso casos[] = {
        {{alterado, outro, alterado}, {alterado, outro}},
        {{alterado, "Nada foi gravado."}, {alterado, "Nada foi gravado."}},
        {{nao1}, {nao1}},
        {{nao1, nao2}, {sem1, sem2, "Nada foi gravado."}},
        {{alterado, nao1, nao2, nao1, "Nada foi gravado."}, {alterado, sem1, sem2, "Nada foi gravado."}},
    };
    for (const Caso& c : casos) EXPECT_EQ(conciliacao::frasesDosPulados(c.frases), c.avisadas) << c.frases.join('|').toStdString();
}

}  // namespace
