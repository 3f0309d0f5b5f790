// The statements of the adjustment detail and of the automatic reconciliation as a SQL Server
// server receives them, through the recording driver: the five reads of the detail with the
// key as the list hands it (the payment date of the key in the detail read and the export
// files, the row's own in the manual reconciliations) and the five statements of a qualifying
// row, the dates of the status update as the workstation writes them.
#include "adjustments/ConciliacaoAutomatica.h"
#include "adjustments/frmAjustes_Det.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <gtest/gtest.h>

namespace {

class TextosAjuste : public TextosGravados {
protected:
    // The adjustment row every read answers; its payment date differs from the key's.
    QList<std::pair<QString, QVariant>> linha = {
        {"Adm_Codigo_Admin", "01"}, {"Adm_Nome_Administradora", "ALFA"}, {"Loj_Numero_Loja", 101},
        {"LOJ_NOME_LOJA", "CENTRO"}, {"AJ_LOJA_ORIGINAL", QVariant()}, {"LOJ_NOME_LOJA_ORIGINAL", QVariant()},
        {"Aj_Numero_RV", "RV 1"}, {"Aj_RV_Original", QVariant()}, {"Aj_Data_Ajuste", QDate(2024, 6, 20)},
        {"PRec_Data_Pag", QDate(2024, 7, 2)}, {"Aj_Valor_Ajuste", "-5.00"}, {"Aj_Identificador", "ID'1"},
        {"Aj_Num_Cartao", QVariant()}, {"Aj_Numero_Cupom", QVariant()}, {"AJ_CODIGO_AUTORIZACAO", QVariant()},
        {"Aj_Data_Carta", QVariant()}, {"Aj_Mes_Referencia", QVariant()}, {"Aj_Num_Referencia", QVariant()},
        {"Aj_Flag_Exportado", 1}, {"Aj_Conc_Admin_Mov_Financ", "CM"}, {"MOT_DESCRICAO", QVariant()},
        {"TA_DESCRICAO", QVariant()}, {"prod_nome_produto", QVariant()},
        {"Conc_Data_Transacao", QDateTime(QDate(2024, 6, 10), QTime(14, 40))}, {"conc_nsu_admin", "77"},
        {"conc_numero_pedido", QVariant()}, {"CSint_Numero_Parcelas", 1}, {"TCon_Tipo_Conciliacao", "EF"},
        {"just_desc", "j"}, {"Usuario_Incl", "u"}, {"CMan_Descricao", "d"}, {"SC_Codigo", "CM"},
        {"SC_Descricao", "Manual"}, {"ArqS_Nome_Exportacao", "SAP"}, {"AExp_Sequencial", 3},
        {"CSint_Conc_Admin_Evt_Fut", "CB"}, {"cman_status_conciliacao", "CB"}, {"cman_id_conciliacao", 41},
        {"Aj_Conc_Admin_Mov_Financ_", QVariant()}};

    void SetUp() override {
        TextosGravados::SetUp();
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            // The adjustment's status read again in the run's transaction: still pending.
            if (t.startsWith("SELECT Aj_Conc_Admin_Mov_Financ FROM cnc_ajustes")) {
                r.recordset = makeRecordset({"Aj_Conc_Admin_Mov_Financ"}, {{"  "}});
                return r;
            }
            QStringList campos;
            QVariantList valores;
            for (const auto& [c, v] : linha) campos << c, valores << v;
            r.recordset = makeRecordset(campos, {valores});
            return r;
        };
    }
    // A pending row of administrator 01 and store 101 whose adjustment date carries a time, as a
    // list may hold it.
    static odbc::Recordset pendente() {
        return makeRecordset({"Aj_Conc_Admin_Mov_Financ", "conc_nsu_admin", "Adm_Codigo_Admin", "Conc_Data_Transacao",
                              "Loj_Numero_Loja", "Aj_Numero_RV", "Aj_Data_Ajuste", "PRec_Data_Pag", "Aj_Identificador"},
                             {{"  ", "77", "01", QDateTime(QDate(2024, 6, 10), QTime(14, 40)), 101, "RV 1",
                               QDateTime(QDate(2024, 6, 20), QTime(10, 30, 5)), QDateTime(QDate(2024, 7, 1), QTime(0, 0)),
                               "ID'1"}});
    }
    QStringList enviados() const {
        QStringList out;
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES") && !t.contains("SP_LOG_ATIV")) out << t;
        return out;
    }
};

}  // namespace

TEST_F(TextosAjuste, LeiturasDoDetalhe) {
    inquiry::ChaveAjuste k;
    k.admin = "01";
    k.numeroRV = "RV 1";
    k.dataAjuste = QDate(2024, 6, 20);
    k.dataPagto = QDate(2024, 7, 1);
    k.loja = "101";
    k.identificador = "ID'1";
    // The call texts as composed, every blank of each call.
    EXPECT_EQ(k.chamada("CNC_CONS_AJ_DET", "  ", "      , "),
              "CNC_CONS_AJ_DET  '01'      , 'RV 1'      , '20/06/2024'      , '01/07/2024'      , 101      , 'ID''1'");
    EXPECT_EQ(k.chamada("CNC_CONS_AJUSTES_EXP_ARQ", " ", QString(22, ' ') + ", "),
              "CNC_CONS_AJUSTES_EXP_ARQ '01'                      , 'RV 1'                      , '20/06/2024'"
              "                      , '01/07/2024'                      , 101      , 'ID''1'");
    inquiry::ChaveAjuste semData = k;
    semData.dataPagto = QDate();
    EXPECT_EQ(semData.chamada("CNC_CONS_CMAN_AJ", " ", "      , "),
              "CNC_CONS_CMAN_AJ '01'      , 'RV 1'      , '20/06/2024'      , ''      , 101      , 'ID''1'");

    // What the server receives: the statement layer joins the arguments after the first with
    // ", " (the blanks of a bare argument stay with it).
    frmAjustes_Det::mostrar(k, nullptr);
    EXPECT_EQ(enviados(), QStringList({
                              "CNC_CONS_AJ_DET  '01', 'RV 1', '20/06/2024', '01/07/2024', 101      , 'ID''1'",
                              "CNC_CONS_AJUSTES_EXP_ARQ  '01', 'RV 1', '20/06/2024', '01/07/2024', 101      , 'ID''1'",
                              "CNC_CONS_SC",
                              "CNC_CONS_CMAN_AJ  '01', 'RV 1', '20/06/2024', '02/07/2024', 101      , 'ID''1'",
                          }));
    // The forecast variant.
    rec->clear();
    k.previsao = true;
    frmAjustes_Det::mostrar(k, nullptr);
    EXPECT_TRUE(enviados().value(0).startsWith("CNC_CONS_AJ_DET_AUX  '01', 'RV 1'"));
}

TEST_F(TextosAjuste, ConciliacaoAutomatica) {
    QSet<QString> feitos;
    const odbc::Recordset lista = pendente();
    const auto r = adjustments::conciliarAjustes(lista, feitos);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(feitos.size(), 1);
    // The call texts as composed.
    EXPECT_EQ(adjustments::chamadaCmanTrans(77, "01", QDate(2024, 6, 10)),
              "CNC_CONS_CMAN_TRANS 'EF'           ,  77           , '01'           , '10/06/2024'");
    EXPECT_EQ(adjustments::chamadaStatusMF("CB", lista, 101),
              "CNC_ATU_STATUS_MF_AJ   'CB'              , '01'              , 'RV 1'              , '20/06/2024 10:30:05'"
              "              , '01/07/2024'              ,  101              , 'ID''1'");
    EXPECT_EQ(adjustments::chamadaInclusaoItem(41, lista, 101),
              "CNC_Concil_Manual_Ajustes_Inc 41                     , '01'                     , 'RV 1'"
              "                     , '20/06/2024'                     , '01/07/2024'                     , 101"
              "                     , 'ID''1'");
    // What the server receives, the item as a prepared call inside the row's transaction.
    EXPECT_EQ(enviados(), QStringList({
                              // The adjustment held first: the rule is read with it held, before its sale is looked for.
                              "SELECT Aj_Conc_Admin_Mov_Financ FROM cnc_ajustes WITH (UPDLOCK, ROWLOCK) WHERE "
                              "Adm_Codigo_Admin = '01' AND Aj_Numero_RV = 'RV 1' AND Aj_Data_Ajuste = CONVERT(DATETIME, "
                              "'20/06/2024', 103) AND PRec_Data_Pag = CONVERT(DATETIME, '01/07/2024', 103) AND "
                              "Loj_Numero_Loja = 101 AND Aj_Identificador = 'ID''1'",
                              "CNC_CONS_CTRANS  77     , '01', '10/06/2024'",
                              // The sale's EF read again with its row held, inside the row's transaction.
                              "SELECT CSint_Conc_Admin_Evt_Fut FROM cnc_concil_transacao WITH (UPDLOCK, ROWLOCK) WHERE "
                              "conc_nsu_admin = 77 AND Adm_Codigo_Admin = '01' AND Conc_Data_Transacao = "
                              "CONVERT(DATETIME, '10/06/2024 14:40:00', 103)",
                              "CNC_CONS_CMAN_TRANS  'EF', 77           , '01', '10/06/2024'",
                              "CNC_ATU_STATUS_MF_AJ  'CB', '01', 'RV 1', '20/06/2024 10:30:05', '01/07/2024', 101              , 'ID''1'",
                              "CNC_Concil_Manual_Ajustes_Inc  ?, ?, ?, ?, ?, ?, ?",
                          }));
    QStringList ordem;
    for (const RecordedCall& c : rec->calls) {
        if (c.kind == RecordedCall::Begin) ordem << "BEGIN";
        if (c.kind == RecordedCall::Commit) ordem << "COMMIT";
        if (c.kind == RecordedCall::ExecutePrepared) {
            QStringList v;
            for (const QVariant& x : c.values) v << x.toString();
            ordem << v.join('|');
        }
    }
    EXPECT_EQ(ordem, QStringList({"BEGIN", "41|01|RV 1|20/06/2024|01/07/2024|101|ID'1", "COMMIT"}));
}

// A user's automatic reconciliation asks the rule again with the adjustment held, before its
// sale is looked for under the rule: an administrator taken from him meanwhile leaves the row
// unwritten and named, never passed over as one that does not qualify.
TEST_F(TextosAjuste, ConciliacaoAutomaticaSoDoUsuario) {
    globals::gsUsuario = "OPERADOR";
    bool preso = false;
    const auto anterior = rec->answer;
    rec->answer = [&](const QString& t, const QList<QVariant>& v) {
        odbc::ExecResult r;
        if (t.startsWith("SELECT Aj_Conc_Admin_Mov_Financ FROM cnc_ajustes")) preso = true;
        // His administrator 01 until the adjustment is held; none afterwards.
        if (t.startsWith("CNC_CONS_ADMIN_POR_USUARIO")) {
            r.recordset = preso ? makeRecordset({"Adm_Codigo_Admin"}, {}) : makeRecordset({"Adm_Codigo_Admin"}, {{"01"}});
            return r;
        }
        if (t.startsWith("CNC_CONS_LOJA_SUPERIOR_USUARIO")) {
            r.recordset = makeRecordset({"Loj_Numero_Loja"}, {{101}});
            return r;
        }
        if (t.startsWith("CNC_CONS_HIERARQUIA")) {
            r.recordset = makeRecordset({"HIERARQUIA"}, {{"101"}});
            return r;
        }
        return anterior(t, v);
    };
    QSet<QString> feitos;
    const odbc::Recordset lista = pendente();
    const auto r = adjustments::conciliarAjustes(lista, feitos);
    EXPECT_EQ(r.atualizados, 0);
    EXPECT_EQ(r.falhas, 0);
    EXPECT_EQ(r.foraDoAlcance, QStringList{"ID'1"});
    EXPECT_EQ(adjustments::fraseForaDoAlcance(r.foraDoAlcance),
              "O ajuste ID'1 não foi conciliado: é de uma administradora ou loja que não é mais sua.");
    for (const QString& t : enviados()) {
        EXPECT_FALSE(t.startsWith("CNC_CONS_CTRANS")) << t.toStdString();
        EXPECT_FALSE(t.startsWith("CNC_ATU_STATUS_MF_AJ")) << t.toStdString();
        EXPECT_FALSE(t.startsWith("CNC_Concil_Manual_Ajustes_Inc")) << t.toStdString();
    }
}
