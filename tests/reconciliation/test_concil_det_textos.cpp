// Every statement of the transaction detail and the instalment detail as a SQL Server server
// receives it (the blanks before each comma are the calls' own), and the proposal queries with
// the date compared through the dialect on SQL Server and on Oracle.
#include "reconciliation/frmConcil_Det.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/ResultGrid.h"
#include "support/TextosGravados.h"
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {


// The other columns the details read, all Null.
const char* const kOutrosCampos[] = {
    "Conc_NSU_Admin_Alt", "CSint_Codigo_Autorizacao", "CSint_Codigo_Operacao", "CSint_Data_Contabil",
    "CSint_Info_Transacao", "Adm_Nome_Administradora", "LOJ_NOME_LOJA", "CSint_PDV", "CSint_Valor_Loja",
    "CSint_Valor_Tef", "CONC_PAGO_ANTECIPADO_ADMIN", "CONC_PAGO_ANTECIPADO_LOJA", "CONC_PAGO_ANTECIPADO_TEF",
    "CONC_VALOR_ISENTO_ADMIN", "CONC_VALOR_ISENTO_LOJA", "CONC_VALOR_ISENTO_TEF", "CSint_NSU_tef", "CSint_Tipo_Captura",
    "TC_Descricao", "CSint_Status_DV_Taxa", "Csint_Status_DV_Valor", "Csint_Status_DV_Pag", "CSint_Data_Prev_Pag",
    "CONC_DATA_LOTE", "Conc_Valor_Ajustado", "Conc_Valor_Cancelado", "Valor_Valido", "CSint_Conc_Admin_Mov_vendas",
    "CSint_Conc_Admin_Mov_Financ", "CSint_Conc_Admin_Mov_Banco", "CSint_Conc_Admin_Evt_Fut", "CSint_Conc_Loja_Tef",
    "CSint_Status_Tef", "CSint_Status_Adm", "desc_tipo_trans", "conc_numero_pedido", "TP_DESCRICAO", "SC_Codigo",
    "SC_Descricao", "CR_Codigo", "CR_Descricao", "AProc_Nome_Arquivo", "prod_nome_produto", "TCon_Tipo_Conciliacao",
    "CMan_Descricao", "just_desc", "Usuario_Altr", "Usuario_Incl", "CMan_Data_Lote", "CMan_Tipo_Captura",
    "CDet_Estabelecimento", "CDet_Ident_Terminal", "CDet_Valor_Saque", "CDet_Valor_Nominal", "CDet_Valor_Desconto",
    "CDet_Valor_Acrescimo", "CDet_NSU_Terminal", "CDet_Numero_Cupom", "CDet_Cod_Processamento", "CDet_Cod_Estabelecimento",
    "CDet_Maquineta", "CDet_Data_Terminal", "CDet_Autenticacao", "CDet_Taxa_Servico", "CDet_Codigo_Moeda",
    "CDet_Validade_Cartao", "Conc_Data_Estorno", "CDet_Tipo_Trans", "CDet_Modo_Entrada", "CDet_Numero_RV", "CDet_Data_RV",
    "CDet_Data_Pag_RV", "CDet_Numero_Convenio", "CDet_Operador_PDV", "CDet_Operador_Elim_Pend", "CDet_Data_Elim_Pend",
    "CDet_NSU_Canc", "CDet_TEmpo_Resp", "CDet_Numero_Sondas", "IF_Nome", "Mod_Descricao", "CParc_Valor_Parcela",
    "CParc_Data_Contabil", "CParc_Data_RV", "CParc_AProc_Origem_Financ", "CParc_AProc_Origem_Banco",
    "CParc_Conc_Admin_Mov_Financ", "CParc_Conc_Admin_Mov_Banco", "CParc_Status_DV_Pag", "CParc_Data_Prev_Pag"};

// The time is not midnight, so the expected texts show which calls send the full moment
// ('12/06/2024 14:37:53') and which send the day alone ('12/06/2024').
const conciliacao::ChaveTransacao kChave{"5", "01", QDateTime(QDate(2024, 6, 12), QTime(14, 37, 53)), "3"};

// Fixture behind both tests. One canned row answers the reads, the recorder behind rec keeps each
// text sent, abrirAmbos walks through the two windows and enviados returns what was sent in order.
// A test calls base() first, so the dialect is set before the first statement is written, then
// abrirAmbos, and compares last.
class TextosDetalhe : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        // "Admin": the texts are those of a user who sees the transaction, without the reads of
        // his lists.
        globals::gsUsuario = "Admin";
        // One row answers every read: a transaction with every column a lookup follows.
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            // A template read gets a result without the transaction's row, whose columns have
            // nothing to do with a template.
            if (t.contains("CRM_TEMPLATES")) return r;
            // Distinct values let a text be traced to its column: 71 to 76 each end in their own
            // CNC_CONS_APROC_POR_ID call, and instalment 2 closes the instalment detail's last two
            // statements. Codes sent as text keep their zero ('01', '03'), while "033" goes out as
            // the number 33. Changing a value here means changing the expected lists too.
            const QList<std::pair<QString, QVariant>> valores = {
                {"conc_nsu_admin", 5}, {"Adm_Codigo_Admin", "01"}, {"Loj_Numero_Loja", 101},
                {"Conc_Data_Transacao", QDateTime(QDate(2024, 6, 12), QTime(14, 37, 53))}, {"CSint_Tipo_Plano", "03"},
                {"CSint_Flag_Exportado", 1}, {"CSint_Codigo_Resposta", "00"}, {"CSint_AProc_Origem_Vendas", 71},
                {"CSint_AProc_Origem_Financ", 72}, {"CSint_AProc_Origem_Banco", 73}, {"CSint_AProc_Origem_Evt_Fut", 74},
                {"CSint_AProc_Origem_Tef", 75}, {"CSint_AProc_Origem_Loja", 76}, {"prod_codigo", "CC"},
                {"CDet_Modalidade_Pagto", "  "}, {"InstF_Codigo_Inst_Financ", "033"}, {"CParc_Numero_Parcela", 2},
                {"CParc_Flag_Exportado", 8}, {"CSint_Numero_Parcelas", 3}, {"CSint_Valor_Admin", "10.00"}};
            QStringList campos;
            QVariantList linha;
            // Names and values are appended in pairs, here and in the next loop, because
            // makeRecordset receives them as two parallel lists: a name without its value would
            // shift the columns after it.
            for (const auto& [c, v] : valores) campos << c, linha << v;
            for (const char* c : kOutrosCampos) campos << c, linha << QVariant();
            r.recordset = makeRecordset(campos, {linha});
            return r;
        };
    }
    // Texts are dropped by substring, so a statement that merely mentions CRM_TEMPLATES or
    // SP_LOG_ATIV also disappears from the comparison.
    QStringList enviados() const {
        QStringList out;
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES") && !t.contains("SP_LOG_ATIV")) out << t;
        return out;
    }
    // Opens the detail, then the instalment detail of its row.
    void abrirAmbos() {
        // Registered before mostrar, which opens the window this handler drives.
        s->onModal([&](QWidget& d) {
            // The instalment detail needs a handler of its own, in place before the double click
            // that opens it. It does nothing there, as only the statements of its load matter.
            s->onModal([](QWidget&) {});
            // The page is brought forward before the cell is measured, since a view on a hidden
            // page may not be laid out yet.
            d.findChild<QTabWidget*>("Parcelas")->setCurrentIndex(5);
            QTableView* v = d.findChild<QTableView*>("dgParc");
            // visualRect answers in viewport coordinates, which is why the clicks below go to the
            // viewport and not to the view.
            const QRect r = v->visualRect(v->model()->index(0, 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        });
        frmConcil_Det::mostrar(kChave, nullptr);
    }
};

}  // namespace

// Whole lists are compared, so a statement that is added, missing, repeated or moved fails the
// test, as does a single blank.
TEST_F(TextosDetalhe, SqlServer) {
    base(kSql);
    abrirAmbos();
    // The statement layer joins the arguments after the first with ", " (each call's own blanks
    // stand before the first comma) and writes the name with the blank of its alias.
    const QString dt = "'12/06/2024 14:37:53'";
    // %1 is the suffix of the joined table: TRANSACAO for the detail, PARCELAS for the instalment
    // detail, which also appends its filter on the instalment number.
    const QString propostas = "SELECT RP.* FROM CNC_RECEBIVEIS_PROPOSTA RP INNER JOIN CNC_RECEBIVEIS_PROPOSTA_%1 PT     ON "
                              "RP.NSU_PROPOSTA = PT.NSU_PROPOSTA WHERE PT.CONC_NSU_ADMIN = 5   AND PT.ADM_CODIGO_ADMIN = '01'   "
                              "AND PT.CONC_DATA_TRANSACAO = CONVERT(DATETIME, '12/06/2024 14:37:53', 103)";
    // Used for both the first load and the reload, so a change to the detail's load is made once
    // here and checked twice.
    const QStringList carga = {
        "CNC_CONS_CSINT_DET  5        , '01', " + dt,
        "CNC_CONS_TIPO_PLANO  '03'",
        "CNC_CONS_ARQUIVOS_EXP  5        , '01', " + dt,
        propostas.arg("TRANSACAO"),
        "CNC_CONS_SC",
        "CNC_CONS_CR  '00'",
        "CNC_CONS_APROC_POR_ID  71", "CNC_CONS_APROC_POR_ID  72", "CNC_CONS_APROC_POR_ID  73", "CNC_CONS_APROC_POR_ID  74",
        "CNC_CONS_APROC_POR_ID  75", "CNC_CONS_APROC_POR_ID  76",
        "CNC_CONS_PROD  'CC', NULL",
        "CNC_CONS_CONCILIACOES  5           , '01', " + dt,
        "CNC_CONS_CDET  5   , '01', '12/06/2024'",
        "CNC_CONSULTA_MODALIDADES  5              , '01', '12/06/2024'",
        "CNC_CONS_IF  33",
        "CNC_CONS_CPARC_GRID  5         , '01', " + dt,
    };
    // CNC_CONS_SC is sent again by the second window. The number 2 comes from CParc_Numero_Parcela
    // of the row that was double-clicked.
    const QStringList parcela = {
        "CNC_CONS_ARQUIVOS_EXP_PARC  5                 , '01', " + dt,
        "CNC_CONS_SC",
        "CNC_CONS_CMAN_PARC  5       , '01', " + dt + ", 2",
        propostas.arg("PARCELAS") + "   AND PT.CPARC_NUMERO_PARCELA = 2",
    };
    // The detail's load, the instalment detail's, then the detail read again when it closes.
    EXPECT_EQ(enviados(), carga + parcela + carga);
}

TEST_F(TextosDetalhe, PropostasNoOracle) {
    base(kOra);
    abrirAmbos();
    QStringList propostas;
    // Only the tail from the date column on is kept, so the joins and the earlier conditions are
    // not checked here. Were the column absent, indexOf would give -1 and mid the whole text,
    // which fails the comparison.
    for (const QString& t : enviados())
        if (t.startsWith("SELECT")) propostas << t.mid(t.indexOf("PT.CONC_DATA_TRANSACAO"));
    // Three queries in the order sent: the detail's load, the instalment detail with its extra
    // filter, and the detail's reload, equal to the first.
    EXPECT_EQ(propostas, QStringList({"PT.CONC_DATA_TRANSACAO = TO_DATE('12/06/2024 14:37:53', 'DD/MM/YYYY HH24:MI:SS')",
                                      "PT.CONC_DATA_TRANSACAO = TO_DATE('12/06/2024 14:37:53', 'DD/MM/YYYY HH24:MI:SS')   "
                                      "AND PT.CPARC_NUMERO_PARCELA = 2",
                                      "PT.CONC_DATA_TRANSACAO = TO_DATE('12/06/2024 14:37:53', 'DD/MM/YYYY HH24:MI:SS')"}));
}
