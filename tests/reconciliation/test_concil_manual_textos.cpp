// The calls of a manual reconciliation from its dialog as SQL Server and Oracle receive them: the
// reads, the header, the prepared item, status, cancellation and order calls with their values.
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/ChaveTransacao.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "support/TextosGravados.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {


class TextosConcilManual : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        globals::gsUsuario = "O'Neil";
        globals::gbAlteraConcilAutomatica = true;
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            const auto linha = [&](const QStringList& campos, const QVariantList& valores) {
                r.recordset = makeRecordset(campos, {valores});
            };
            if (t.contains("CRM_TEMPLATES")) return r;
            // The locked reads of the run (its Conferencia's): the item's status, pending; its sale's
            // store, 101.
            const QString lida = t.simplified();
            // The reconciliation's header, held by the status pass before its call.
            if (lida.startsWith("SELECT cman_id_conciliacao FROM cnc_concil_manual "))
                linha({"cman_id_conciliacao"}, {lida.section("= ", -1).toInt()});
            else if (lida.startsWith("SELECT C") && !lida.startsWith("SELECT COUNT")) linha({lida.section(' ', 1, 1)}, {"  "});
            else if (lida.startsWith("SELECT Loj_Numero_Loja")) linha({"Loj_Numero_Loja"}, {101});
            // The sale's owners, as its locked read before a call that writes it finds them.
            else if (lida.startsWith("SELECT adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao"))
                linha({"adm_codigo_admin", "loj_numero_loja"}, {"01", 101});
            // O'Neil's rule: administrator 01 and store 101, the hierarchy of his top store 9000.
            else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) linha({"Adm_Codigo_Admin"}, {"01"});
            else if (t.contains("CNC_CONS_LOJA_SUPERIOR_USUARIO")) linha({"Loj_Numero_Loja"}, {9000});
            else if (t.contains("CNC_CONS_HIERARQUIA") && t.contains("9000")) linha({"HIERARQUIA"}, {"101"});
            else if (t.contains("CNC_CONS_JUST")) linha({"just_codigo", "just_desc"}, {2, "Venda digitada"});
            else if (t.contains("CNC_CONS_SC_IN"))
                r.recordset = makeRecordset({"SC_Codigo", "SC_Descricao"}, {{"SC", "Sem Cancelamento"}, {"CM", "Conciliado Manual"}});
            else if (t.contains("sp_CNC_Concil_Parcelas_Con"))
                linha({"CParc_Numero_Parcela", "CParc_Conc_Admin_Mov_Financ", "CParc_Flag_Exportado"}, {2, "  ", QVariant()});
            else if (t.contains("CNC_CONS_TC")) linha({"tc_codigo", "tc_descricao"}, {"01", "TEF"});
            else if (t.contains("CNC_CONS_TIPO_TRANS")) linha({"tipo_trans", "desc_tipo_trans"}, {"05", "Entrega"});
            else if (t.contains("CNC_PEGA_PROX_ID_MAN")) linha({"proximoID"}, {41});
            else if (t.contains("CNC_CONS_CDET"))
                linha({"CDet_Data_Pag_RV", "CSint_Data_Prev_Pag", "CSint_Conc_Admin_Mov_Financ", "CSint_Conc_Admin_Mov_Vendas",
                       "CSint_Flag_Exportado", "Conc_Data_Transacao"},
                      {QDate(2024, 7, 12), QVariant(), "  ", "  ", QVariant(), QDateTime(QDate(2024, 6, 12), QTime(14, 37, 53))});
            return r;
        };
    }
    // Mode "U" over the sale 5 of administrator 01, a plan of type 01 in one instalment.
    static conciliacao::PedidoManual pedido() {
        conciliacao::PedidoManual p;
        p.modo = "U";
        p.chave = {"5", "01", QDateTime(QDate(2024, 6, 12), QTime(14, 37, 53)), "1"};
        p.tipoPlano = "01";
        return p;
    }
    // The key of sale 5 in a statement's WHERE, and the item's row locked until the transaction ends, by dialect.
    struct Dialeto {
        QString conn, bloqueio, data, paraAtualizar;
        bool oracle = false;
        // A procedure's call as the dialect receives it ("NAME  args": "CALL NAME(args)" on Oracle).
        QString chamada(const QString& t) const {
            if (!oracle) return t;
            const qsizetype i = t.indexOf("  ");
            return i < 0 ? "CALL " + t + "()" : "CALL " + t.left(i) + "(" + t.mid(i + 2) + ")";
        }
    };
    static inline const QString kOnde = " WHERE conc_nsu_admin = 5 AND Adm_Codigo_Admin = '01' AND Conc_Data_Transacao = ";
    // A call after the run, in a write of its own: the rows it reaches held first.
    static QStringList aposARun(const QStringList& travas, const QString& chamada) {
        return QStringList{"BEGIN"} + travas + QStringList{chamada, "COMMIT"};
    }
    // A locked read of the run, through its Conferencia, of a column of sale 5 ('mais': an instalment).
    static QString travada(const Dialeto& d, const QString& coluna, const QString& tabela, const QString& mais = "") {
        return "SELECT " + coluna + " FROM " + tabela + d.bloqueio + kOnde.mid(1) + d.data + mais + d.paraAtualizar;
    }
    static QString aVenda(const Dialeto& d) {
        return "SELECT adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao" + d.bloqueio + kOnde.mid(1) + d.data +
               d.paraAtualizar;
    }
    // The sales and instalments the items of reconciliation 41 name, and whether an instalment
    // names a sale the base does not hold (no owner of his).
    static QStringList osItens(const Dialeto& d) {
        const QString chave = "i.conc_nsu_admin = %1.conc_nsu_admin AND i.adm_codigo_admin = %1.adm_codigo_admin AND "
                              "i.conc_data_transacao = %1.conc_data_transacao";
        const QString parcelas = "EXISTS (SELECT 1 FROM cnc_concil_manual_parc i WHERE i.cman_id_conciliacao = 41 AND " +
                                 chave.arg("cnc_concil_parcelas") +
                                 " AND i.cparc_numero_parcela = cnc_concil_parcelas.cparc_numero_parcela)";
        return {"SELECT cman_id_conciliacao FROM cnc_concil_manual WHERE cman_id_conciliacao = 41",
                "SELECT adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao" + d.bloqueio +
                    "WHERE EXISTS (SELECT 1 FROM cnc_concil_manual_trans i WHERE i.cman_id_conciliacao = 41 AND " +
                    chave.arg("cnc_concil_transacao") + ")" + d.paraAtualizar,
                "SELECT adm_codigo_admin FROM cnc_concil_parcelas" + d.bloqueio + "WHERE " + parcelas + d.paraAtualizar,
                "SELECT adm_codigo_admin, loj_numero_loja FROM cnc_concil_transacao dono1" + d.bloqueio +
                    "WHERE EXISTS (SELECT 1 FROM cnc_concil_parcelas WHERE (" + parcelas +
                    ") AND cnc_concil_parcelas.conc_nsu_admin = dono1.conc_nsu_admin AND cnc_concil_parcelas.adm_codigo_admin = "
                    "dono1.adm_codigo_admin AND cnc_concil_parcelas.conc_data_transacao = dono1.conc_data_transacao)" +
                    d.paraAtualizar,
                "SELECT COUNT(*) FROM cnc_concil_parcelas WHERE (" + parcelas +
                    ") AND NOT EXISTS (SELECT 1 FROM cnc_concil_transacao dono1 WHERE cnc_concil_parcelas.conc_nsu_admin = "
                    "dono1.conc_nsu_admin AND cnc_concil_parcelas.adm_codigo_admin = dono1.adm_codigo_admin AND "
                    "cnc_concil_parcelas.conc_data_transacao = dono1.conc_data_transacao)"};
    }
    static Dialeto sqlServer() {
        return {kSql, " WITH (UPDLOCK, ROWLOCK) ", "CONVERT(DATETIME, '12/06/2024 14:37:53', 103)", ""};
    }
    static Dialeto oracle() { return {kOra, " ", "TO_DATE('12/06/2024 14:37:53', 'DD/MM/YYYY HH24:MI:SS')", " FOR UPDATE WAIT 1", true}; }
    // A read of the user's rule (his administrators, his top store and its hierarchy).
    static bool daRegra(const QString& t) {
        return t.contains("CNC_CONS_ADMIN_POR_USUARIO") || t.contains("CNC_CONS_LOJA_SUPERIOR_USUARIO") ||
               (t.contains("CNC_CONS_HIERARQUIA") && t.contains("9000"));
    }
    QStringList enviados() const {
        QStringList out;
        for (const RecordedCall& c : rec->calls) {
            if (c.text.contains("CRM_TEMPLATES") || c.text.contains("SP_LOG_ATIV") || c.text.contains("OPCAO_MENU")) continue;
            if (daRegra(c.text)) continue;
            if (c.kind == RecordedCall::Execute) out << c.text;
            if (c.kind == RecordedCall::ExecutePrepared) {
                QStringList v;
                for (const QVariant& x : c.values) v << (x.isNull() ? "<null>" : x.toString());
                out << c.text + " <- " + v.join('|');
            }
            if (c.kind == RecordedCall::Begin) out << "BEGIN";
            if (c.kind == RecordedCall::Commit) out << "COMMIT";
        }
        return out;
    }
    // MV with "SC", a partial value of 1.234,56, the order data and the batch box unticked.
    void confirmar(const Dialeto& dialeto = sqlServer()) {
        s->onModal([this, dialeto](QWidget& d) {
            auto* l = d.findChild<QTreeWidget*>("lstConciliacao");
            ASSERT_EQ(l->topLevelItemCount(), 5) << s->texts().join('|').toStdString();
            l->topLevelItem(0)->setCheckState(0, Qt::Checked);
            auto* c = d.findChild<QComboBox*>("dcConc");
            c->setCurrentIndex(c->findData("SC"));
            d.findChild<QComboBox*>("dcJust")->setCurrentIndex(0);
            d.findChild<QLineEdit*>("txtDesc")->setText("Cliente d'Ávila");
            click(d, "optCancelamento(1)");
            d.findChild<QLineEdit*>("txtValorParcial")->setText("1.234,56");
            click(d, "chkAlteraDadosTrans");
            d.findChild<QLineEdit*>("txtNumPedido")->setText("777");
            d.findChild<QComboBox*>("dcTipoPedido")->setCurrentIndex(0);
            // The statuses offered for MV, asked for with its set as written.
            QStringList status;
            for (const QString& t : rec->executed())
                if (t.contains("CNC_CONS_SC_IN") && !t.contains("CRM_TEMPLATES")) status << t;
            EXPECT_EQ(status, QStringList({dialeto.chamada("CNC_CONS_SC_IN  IN('  ','CM','DV','DL','EM','CT','TP','CN', 'SC')")}));
            rec->clear();
            click(d, "cmdConfirma");
        });
        conciliacao::PedidoManual p = pedido();
        p.valorAdminTrans = Amount::fromDouble(5000);
        frmConcilManual::mostrar(p, nullptr);
    }
};

TEST_F(TextosConcilManual, SqlServerEOracle) {
    for (const Dialeto& d : {sqlServer(), oracle()}) {
        SCOPED_TRACE(d.conn.toStdString());
        modDralo::gsBufferConfig = "Zel#" + d.conn + "#";
        modDralo::gtCacheConexao = {};
        confirmar(d);
        // One transaction for the item's locked read, the engine's reads, header, item and the
        // item's new status; the cancellation, the status procedure and the order data after
        // it, prepared, with their typed values, each in a transaction of its own that holds the
        // rows it reaches first.
        EXPECT_EQ(enviados(),
                  QStringList({"BEGIN",
                               travada(d, "CSint_Conc_Admin_Mov_Vendas", "cnc_concil_transacao"),
                               // The sale's store, held too, for the user's rule.
                               travada(d, "Loj_Numero_Loja", "cnc_concil_transacao"),
                               d.chamada("CNC_CONS_CDET  5, '01', '12/06/2024'"), d.chamada("CNC_CONS_FCONT  7, 2024"),
                               d.chamada("CNC_PEGA_PROX_ID_MAN"),
                               d.chamada("SP_CNC_Concil_Manual_Inc  41, 'Cliente d''Ávila', 'MV', 2, 'SC', 'O''Neil', Null, '', Null, Null"),
                               "CNC_Concil_Manual_Trans_Inc  ?, ?, ?, ? <- 41|5|01|12/06/2024 14:37:53",
                               "UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Vendas = 'SC'" + kOnde + d.data,
                               "COMMIT"}) +
                      aposARun({aVenda(d)}, "SP_ATU_CANC_TRANS  ?, ?, ?, ?, ? <- 5|01|12/06/2024 14:37:53|<null>|1234.56") +
                      aposARun(osItens(d), "SP_CNC_ATU_STATUS_CONC  ? <- 41") +
                      aposARun({aVenda(d)}, "SP_ATU_PEDIDO_TRANS  ?, ?, ?, ?, ? <- 5|01|12/06/2024 14:37:53|777|05"));
        // Only the form check speaks: the stand-in's option table is not loaded here.
        EXPECT_EQ(s->texts(), QStringList({"Favor Incluir na tabela OPCAO_MENU o Form: frmConcilManual"}));
        s->clear();
    }
}

// An instalment from the instalment detail: its read, the header without batch data or
// divergence kind, the prepared instalment item and the instalment status procedure.
TEST_F(TextosConcilManual, Parcela) {
    for (const Dialeto& d : {sqlServer(), oracle()}) {
        SCOPED_TRACE(d.conn.toStdString());
        modDralo::gsBufferConfig = "Zel#" + d.conn + "#";
        modDralo::gtCacheConexao = {};
        s->onModal([this](QWidget& d) {
            auto* l = d.findChild<QTreeWidget*>("lstConciliacao");
            ASSERT_EQ(l->topLevelItemCount(), 2);
            l->topLevelItem(1)->setCheckState(0, Qt::Checked);
            auto* c = d.findChild<QComboBox*>("dcConc");
            c->setCurrentIndex(c->findData("CM"));
            d.findChild<QComboBox*>("dcJust")->setCurrentIndex(0);
            d.findChild<QLineEdit*>("txtDesc")->setText("Parcela");
            rec->clear();
            click(d, "cmdConfirma");
        });
        conciliacao::PedidoManual p = pedido();
        p.chave.numParcelas = "3";
        p.tipoPlano = "03";
        p.parcela = true;
        p.numParcela = 2;
        p.dataContabil = QDate(2024, 8, 12);
        frmConcilManual::mostrar(p, nullptr);
        EXPECT_EQ(enviados(),
                  QStringList({"BEGIN",
                               travada(d, "CParc_Conc_Admin_Mov_Banco", "cnc_concil_parcelas",
                                       " AND CParc_Numero_Parcela = 2"),
                               travada(d, "Loj_Numero_Loja", "cnc_concil_transacao"),
                               d.chamada("CNC_CONS_FCONT  8, 2024"),
                               d.chamada("sp_CNC_Concil_Parcelas_Con  5, '01', '12/06/2024 14:37:53', 2"),
                               d.chamada("CNC_PEGA_PROX_ID_MAN"),
                               d.chamada("SP_CNC_Concil_Manual_Inc  41, 'Parcela', 'MB', 2, 'CM', 'O''Neil', Null, '', Null, Null"),
                               "CNC_Concil_Manual_Parc_Inc  ?, ?, ?, ?, ? <- 41|5|01|12/06/2024 14:37:53|2",
                               "UPDATE cnc_concil_parcelas SET CParc_Conc_Admin_Mov_Banco = 'CM'" + kOnde + d.data +
                                   " AND CParc_Numero_Parcela = 2",
                               "COMMIT"}) +
                      aposARun(osItens(d), "SP_CNC_ATU_STATUS_CONC_PAR  ? <- 41"));
    }
}

// Mode "C" over three rows with MV and MB: one header per dimension, three items each, then
// the transaction procedure for MV's id and the instalment procedure for MB's id, whatever items
// were written under it.
TEST_F(TextosConcilManual, ModoCStatusPorDimensao) {
    int proximo = 40;
    const auto responder = rec->answer;
    rec->answer = [&](const QString& t, const QList<QVariant>& v) {
        if (t.contains("CRM_TEMPLATES") || !t.contains("CNC_PEGA_PROX_ID_MAN")) return responder(t, v);
        odbc::ExecResult r;
        r.recordset = makeRecordset({"proximoID"}, {{++proximo}});
        return r;
    };
    modDralo::gsBufferConfig = "Zel#" + kSql + "#";
    const QDateTime data(QDate(2024, 6, 12), QTime(14, 37, 53));
    conciliacao::PedidoManual lista;
    lista.modo = "C";
    lista.resultado = makeRecordset(
        {"conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "CSint_Numero_Parcelas", "CSint_Tipo_Plano",
         "CParc_Numero_Parcela", "Conc_Admin_Mov_Banco"},
        {{5, "01", data, 1, "01", 0, "  "}, {6, "01", data, 1, "01", 0, "  "}, {7, "01", data, 1, "01", 0, "  "}});
    s->onModal([this](QWidget& d) {
        auto* l = d.findChild<QTreeWidget*>("lstConciliacao");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            l->topLevelItem(i)->setCheckState(0, QStringList({"MV", "MB"}).contains(l->topLevelItem(i)->text(1))
                                                      ? Qt::Checked : Qt::Unchecked);
        auto* c = d.findChild<QComboBox*>("dcConc");
        c->setCurrentIndex(c->findData("CM"));
        ASSERT_GE(c->currentIndex(), 0);
        d.findChild<QComboBox*>("dcJust")->setCurrentIndex(0);
        d.findChild<QLineEdit*>("txtDesc")->setText("Lista");
        rec->clear();
        click(d, "cmdConfirma");
    });
    frmConcilManual::mostrar(lista, nullptr);
    QStringList itens, status;
    for (const QString& t : enviados()) {
        if (t.startsWith("CNC_Concil_Manual_Trans_Inc")) itens << t.section("<- ", 1).section('|', 0, 1);
        if (t.startsWith("SP_CNC_ATU_STATUS")) status << t;
    }
    EXPECT_EQ(itens, QStringList({"41|5", "42|5", "41|6", "42|6", "41|7", "42|7"}));
    EXPECT_EQ(status, QStringList({"SP_CNC_ATU_STATUS_CONC  ? <- 41", "SP_CNC_ATU_STATUS_CONC_PAR  ? <- 42"}));
}

}  // namespace

// A sale with no administrator NSU is named as its row shows it: its store and value read
// through the user's rule, as SQL Server and Oracle receive the read, checked as every send.
TEST_F(TextosConcilManual, VendaSemNsuNomeadaComoALinha) {
    const QDateTime quando(QDate(2024, 6, 12), QTime(16, 5, 11));
    const auto resposta = rec->answer;
    rec->answer = [resposta](const QString& t, const QList<QVariant>& v) {
        if (!t.contains("COALESCE(CSint_Valor_Loja")) return resposta(t, v);
        odbc::ExecResult r;
        r.recordset = makeRecordset({"Loj_Numero_Loja", "valor"}, {{101, 45.9}});
        return r;
    };
    for (const Dialeto& d : {sqlServer(), oracle()}) {
        SCOPED_TRACE(d.conn.toStdString());
        base(d.conn);
        modDralo::gtCacheConexao = {};
        rec->calls.clear();
        EXPECT_EQ(conciliacao::nomeDaTransacao("-9900002", "01", quando),
                  "loja 101, 12/06/2024 16:05:11, valor 45,90 (administradora 01)");
        QStringList leituras;
        for (const RecordedCall& c : rec->calls)
            if (c.text.contains("COALESCE(CSint_Valor_Loja")) leituras << c.text;
        ASSERT_EQ(leituras.size(), 1) << enviados().join('\n').toStdString();
        const QString& t = leituras.first();
        EXPECT_TRUE(t.contains("conc_nsu_admin = -9900002")) << t.toStdString();
        EXPECT_TRUE(t.contains(d.oracle ? "TO_DATE('12/06/2024 16:05:11', 'DD/MM/YYYY HH24:MI:SS')"
                                        : "CONVERT(DATETIME, '12/06/2024 16:05:11', 103)"))
            << t.toStdString();
        // O'Neil's rule in the read: his administrators' links and his stores.
        EXPECT_TRUE(t.contains("UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('O''Neil')")) << t.toStdString();
        EXPECT_TRUE(t.contains("item.loj_numero_loja IN (101)")) << t.toStdString();
    }
}
