// The accounting-data save as a SQL Server would receive it, through the recording driver: the
// header insert and change (rule "D" with its fixed ", 0, 0, 0"), the instalment rows, the
// replication in both modes and the removal of a replaced period, blank for blank.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/KeyGrid.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "support/TextosGravados.h"
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

const QString k14 = "              , ";
const QString k8 = "        , ";

class TextosDCon : public TextosGravados {
protected:
    std::unique_ptr<frm_Cad_DCon_1> f;
    bool lendo = false;          // the read of the key finds the record
    QString hierarquia;          // the stores below the chosen store

    void SetUp() override {
        TextosGravados::SetUp();
        globals::gbLogAtivo = true;
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.startsWith("CNC_CONS_HIERARQUIA"))
                r.recordset = makeRecordset({"HIERARQUIA"}, {{hierarquia}});
            else if (t.startsWith("CNC_CONS_DCONT_") || (t.startsWith("CNC_CONS_DCONT ") && !lendo))
                r.recordset = makeRecordset({"X"}, {});
            else if (t.startsWith("CNC_CONS_DCPARC"))
                r.recordset = makeRecordset({"DCParc_Parcelas", "DCParc_Tarifa", "DCParc_Desconto", "DCParc_Advaloren",
                                             "DCParc_Advaloren2", "DCParc_Advaloren_ComJuros"},
                                            {{2, 1.5, 0, 0, 0, 0}});
            else if (t.startsWith("SELECT Loj_Numero_Loja_Sup"))
                r.recordset = makeRecordset({"Loj_Numero_Loja_Sup", "Loj_Nome_Loja"}, {{QVariant(), "Matriz"}});
            else if (t.startsWith("CNC_CONS_"))
                r.recordset = makeRecordset(
                    {"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Loj_Numero_Loja", "Loj_Nome_Loja", "Prod_Codigo",
                     "Prod_Nome_Produto", "DCont_Data_Inicial", "DCont_Data_Final", "Data_Final", "DCont_Tarifa",
                     "DCont_Desconto", "DCont_Advaloren", "DCont_Juros_Atraso_Adm", "DCont_F_Data_Rec",
                     "DCont_Data_Recebimento", "DCont_DRec_Parc_Juros", "DCont_DRec_Parc_Sem_Juros", "DCont_Proximo_Dia",
                     "DCont_PDia_Parc_Juros", "DCont_PDia_Parc_Sem_Juros", "DCont_Data_Recebimento2",
                     "DCont_DRec_Parc_Juros2", "DCont_DRec_Parc_Sem_Juros2", "DCont_Conta_Receita", "DCont_Conta_Despesa",
                     "Data_Hora_Altr"},
                    {{"01", "ADM", 100, "MATRIZ", "CC", "CREDITO", QDate(2024, 1, 1), QDate(2024, 12, 31),
                      QDate(2024, 12, 31), 1234.5, 2, 0.1, 2.5, "D", 30, 31, 32, QVariant(), QVariant(), QVariant(),
                      QVariant(), QVariant(), QVariant(), "1101", "", "03/02/2024 08:09:10"}});
            return r;
        };
        f = std::make_unique<frm_Cad_DCon_1>();
        f->show();
        globals::glOpcaoMenuAtual = 2610;
        s->clear();
    }
    void TearDown() override {
        f.reset();
        TextosGravados::TearDown();
    }
    void escolher(const char* combo, const QString& codigo) {
        auto* c = f->findChild<QComboBox*>(combo);
        c->setCurrentIndex(c->findData(codigo));
    }
    void datas(const QDate& a, const QDate& b) {
        f->findChild<QDateEdit*>("dtpInicial")->setDate(a);
        f->findChild<QDateEdit*>("dtpFinal")->setDate(b);
    }
    void localizar() {
        lendo = true;
        escolher("dcProdID", "CC");
        escolher("dcAdmID", "01");
        escolher("dcLojID", "100");
        datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
        click(*f, "cmdLocalizar");
        lendo = false;
        ASSERT_EQ(f->iModo(), 2) << s->texts().join("|").toStdString();
    }
    // The writes of the save, in order, as composed: the activity log records each text as it
    // was run (the statement templates then place the arguments for the server).
    QStringList escritas() const {
        QStringList r;
        for (const RecordedCall& c : rec->calls)
            if (c.kind == RecordedCall::ExecutePrepared && c.text.contains("SP_LOG_ATIV_INC") &&
                c.values.value(2).toString().startsWith("SP_"))
                r << c.values.value(2).toString();
        return r;
    }
};

const QString kCabecalhoD = "'CC'" + k14 + "'01'" + k14 + "100" + k14 + "'01/01/2024'             , '31/12/2024'             , ";

}  // namespace

// Including with the rule "D": the header with its fixed second parameters, one instalment row
// (8 blanks before the tariff, a rate cell of 1.234,50 as 1234.5 and a text as 0), and the
// replication to the stores below, its including separators.
TEST_F(TextosDCon, IncluirRegraDComReplicacao) {
    hierarquia = "101,102";
    click(*f, "cmdAdiciona");
    escolher("dcProdID", "CC");
    escolher("dcAdmID", "01");
    escolher("dcLojID", "100");
    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    for (const char* n : {"txtDataRec", "txtDataRecCJuros", "txtDataRecSJuros"}) type(*f, n, "30");
    f->sbIncluiParcela();
    auto* g = f->findChild<KeyGrid*>("flgTarifa");
    g->definirTexto(1, 1, "1.234,50");
    g->definirTexto(2, 1, "1.234,50");
    g->definirTexto(2, 2, "x");
    rec->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts().value(0), "O Registro foi adicionado com sucesso!") << s->texts().join("|").toStdString();
    EXPECT_EQ(escritas(),
              (QStringList{
                  "SP_CNC_DADOS_CONTABEIS_INC " + kCabecalhoD + "1234.5" + k14 + "0" + k14 + "0" + k14 + "'D'" + k14 + "30" +
                      k14 + "''" + k14 + "''" + k14 + "'Admin'" + k14 + "'D'" + k14 + "30" + k14 + "'D'" + k14 + "30" +
                      "              , 0, 0, 0" + k14 + "0.00" + k14 + "NULL" + k14 + "NULL" + k14 + "NULL",
                  "SP_CNC_DCON_PARC_INC 'CC'" + k8 + "'01'" + k8 + "100" + k8 + "2" + k8 +
                      "'01/01/2024'       , '31/12/2024'        , 1234.5" + k8 + "0" + k8 + "0" + k8 + "0" + k8 + "0",
                  "SP_CNC_DCON_REPLICA 'CC'" + k8 + "'01'" + k8 + "100" + k8 + "'01/01/2024'       , '31/12/2024'       , "
                                                                                   "'101,102'"}));
    // Header, instalment row and the replication in one transaction.
    const QStringList ordem = [&] {
        QStringList r;
        for (const RecordedCall& c : rec->calls)
            if (c.kind == RecordedCall::Begin) r << "BEGIN";
            else if (c.kind == RecordedCall::Commit) r << "COMMIT";
            else if (c.kind == RecordedCall::Execute && c.text.startsWith("SP_")) r << c.text.section(' ', 0, 0);
            else if (c.kind == RecordedCall::Rollback) r << "ROLLBACK";
        return r;
    }();
    EXPECT_EQ(ordem, (QStringList{"BEGIN", "SP_CNC_DADOS_CONTABEIS_INC", "SP_CNC_DCON_PARC_INC", "SP_CNC_DCON_REPLICA",
                                  "COMMIT"}));
}

// Altering with the rule "D" and the store cleared: the change with the row version, the
// removal of the instalment rows, the row with 7 blanks before the tariff, and the replication
// to every store with its altering separators.
TEST_F(TextosDCon, AlterarRegraDParaTodasAsLojas) {
    localizar();
    DataCombo::limpar(*f->findChild<QComboBox*>("dcLojID"));
    rec->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts().last(), "O Registro foi alterado com sucesso!") << s->texts().join("|").toStdString();
    EXPECT_EQ(escritas(),
              (QStringList{
                  "SP_CNC_DADOS_CONTABEIS_ALT " + kCabecalhoD + "1234.5" + k14 + "2" + k14 + "0.1" + k14 + "'D'" + k14 +
                      "30" + k14 + "'1101'" + k14 + "''" + k14 + "'Admin'" + k14 + "'03/02/2024 08:09:10'" + k14 + "'D'" +
                      k14 + "31" + k14 + "'D'" + k14 + "32" + "              , 0, 0, 0" + k14 + "2.50" + k14 + "NULL" + k14 +
                      "NULL" + k14 + "NULL",
                  "SP_CNC_DCON_PARC_EXC 'CC'" + k8 + "'01'" + k8 + "100" + k8 + "'01/01/2024'       , '31/12/2024'",
                  "SP_CNC_DCON_PARC_INC 'CC'" + k8 + "'01'" + k8 + "100" + k8 + "2" + k8 +
                      "'01/01/2024'       , '31/12/2024'       , 1.5" + k8 + "0" + k8 + "0" + k8 + "0" + k8 + "0",
                  "SP_CNC_DCON_REPLICA 'CC'       , '01'       , 100       , '01/01/2024'      , '31/12/2024'      , ''"}));
}

// Only the end changed with the store cleared: the loaded record's removal names the store as
// Null, inside the transaction of the insert that replaces it.
TEST_F(TextosDCon, NovaDataFinalSemLoja) {
    localizar();
    datas(QDate(2024, 1, 1), QDate(2025, 6, 30));
    DataCombo::limpar(*f->findChild<QComboBox*>("dcLojID"));
    rec->clear();
    // Yes to the new end, No to every store: the record of the loaded store alone.
    s->answerAlways([](const ui::Message& m) { return int(m.text.startsWith("Deseja atualizar") ? ui::vbNo : ui::vbYes); });
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->texts().last(), "O Registro foi adicionado com sucesso!") << s->texts().join("|").toStdString();
    const QStringList w = escritas();
    ASSERT_EQ(w.size(), 3);
    EXPECT_EQ(w[0], "SP_CNC_DADOS_CONTABEIS_EXC 'CC', '01',  Null, '01/01/2024', '31/12/2024', '1'");
    EXPECT_TRUE(w[1].startsWith("SP_CNC_DADOS_CONTABEIS_INC 'CC'" + k14 + "'01'" + k14 + "100" + k14 +
                                "'01/01/2024'             , '30/06/2025'"))
        << w[1].toStdString();
    EXPECT_EQ(rec->texts(RecordedCall::Begin).size(), 1);
}

// ---- the print's texts ----------------------------------------------------------------------

#include "platform/report/Engine.h"
#include "support/RegraDeTeste.h"
#include <QRadioButton>

// The default layout's SQL text for "Admin" and for another user (his name's apostrophe
// doubled, the IN list of his stores).
TEST_F(TextosDCon, SqlDoRelatorioPadrao) {
    const QString base =
        "SELECT CNC_Dados_Contabeis.DCont_Tarifa, CNC_Dados_Contabeis.DCont_Desconto, CNC_Dados_Contabeis.DCont_Advaloren, "
        "CNC_Dados_Contabeis.DCont_Data_Recebimento, CNC_Dados_Contabeis.DCont_Conta_Receita, "
        "CNC_Dados_Contabeis.DCont_Conta_Despesa, CNC_Administradora.Adm_Nome_Administradora, "
        "CNC_Loja.Loj_Nome_Loja, CNC_Produto.Prod_Nome_Produto, CNC_Dados_Contabeis.Adm_Codigo_Admin, "
        "CNC_Dados_Contabeis.Loj_Numero_Loja, CNC_Dados_Contabeis.Prod_Codigo, CNC_Dados_Contabeis.DCont_Data_Inicial, "
        "CNC_Dados_Contabeis.DCont_Data_Final "
        "FROM (CNC_Dados_Contabeis "
        "LEFT OUTER JOIN CNC_Administradora ON CNC_Dados_Contabeis.Adm_Codigo_Admin = CNC_Administradora.Adm_Codigo_Admin "
        "LEFT OUTER JOIN CNC_Loja ON CNC_Dados_Contabeis.Loj_Numero_Loja = CNC_Loja.Loj_Numero_Loja) "
        "INNER JOIN CNC_Produto ON CNC_Dados_Contabeis.Prod_Codigo = CNC_Produto.Prod_Codigo";
    hierarquia = "100";
    const QString ordem = " ORDER BY CNC_Produto.Prod_Nome_Produto ASC, CNC_Administradora.Adm_Nome_Administradora ASC";
    EXPECT_EQ(frm_Cad_DCon_1::sqlRelatorio(regra_de_teste::admin()), base + ordem);
    // His administrators joined with his links on one base, as a list on two.
    EXPECT_EQ(frm_Cad_DCon_1::sqlRelatorio(regra_de_teste::restrita("'01'", "100", "D'Ávila")),
              base + " WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                     "CNC_Dados_Contabeis.ADM_CODIGO_ADMIN AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''Ávila')) AND "
                     "CNC_Loja.LOJ_NUMERO_LOJA IN (100)" + ordem);
    EXPECT_EQ(frm_Cad_DCon_1::sqlRelatorio(regra_de_teste::restrita("'01','0''2'", "100")),
              base + " WHERE CNC_Dados_Contabeis.ADM_CODIGO_ADMIN IN ('01','0''2') AND CNC_Loja.LOJ_NUMERO_LOJA IN (100)" + ordem);
    EXPECT_EQ(frm_Cad_DCon_1::sqlRelatorio(regra_de_teste::restrita("'01'", "")), base + " WHERE 1 = 0" + ordem);
}

// The grouped layouts' parameters on SQL Server and on Oracle: the prefix, "-1" for what is not
// chosen, "@USUARIO" on both, CR_CURSOR on Oracle only; the default layout's formulas.
TEST_F(TextosDCon, ParametrosDoRelatorio) {
    auto ops = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([ops] { return std::make_unique<report::RecordingEngine>(ops); });
    const auto imprimir = [&](int indice, const QString& loja) {
        ops->clear();
        s->onModal([=](QWidget& w) {
            for (QRadioButton* r : w.findChildren<QRadioButton*>("optRelatorio"))
                if (r->property("Index").toInt() == indice) r->click();
            if (!loja.isEmpty()) {
                auto* c = w.findChild<QComboBox*>("dcLojID");
                c->setCurrentIndex(c->findData(loja));
            }
            click(w, "cmdOK");
        });
        click(*f, "cmdImprime");
        QStringList r;
        for (const report::Operation& o : *ops)
            if (o.name == "parameter" || o.name == "formula" || o.name == "selection") r << o.text;
        return r;
    };
    escolher("dcProdID", "CC");
    EXPECT_EQ(imprimir(0, ""), (QStringList{"sistema = '" + ui::appTitle().toUpper() + "'", "{CNC_Dados_Contabeis.Prod_Codigo} = 'CC'"}));
    EXPECT_EQ(imprimir(1, "100"), (QStringList{"@TIPO_QUEBRA;SU;true", "@LOJA_SUP;100;true", "@CODIGO_ADMIN;-1;true",
                                               "@NUM_LOJA;-1;true", "@PROD_CODIGO;CC;true", "@USUARIO;Admin;true"}));
    f.reset();
    modDralo::reiniciarEstado();
    base(kOra);
    f = std::make_unique<frm_Cad_DCon_1>();
    f->show();
    EXPECT_EQ(imprimir(2, ""), (QStringList{"TIPO_QUEBRA;TL;true", "LOJA_SUP;-1;true", "CODIGO_ADMIN;-1;true", "NUM_LOJA;-1;true",
                                            "PROD_CODIGO;-1;true", "@USUARIO;Admin;true", "CR_CURSOR;NULL;true"}));
    report::setEngineFactory(nullptr);
}

// ---- the search list's texts ----------------------------------------------------------------

#include "registries/accounting/frm_Cad_DCon_2.h"

// The search as sent on the access-control base: "Admin" with the read, another user with the
// per-user statement and the IN list of his stores.
TEST_F(TextosDCon, BuscaDaLista) {
    hierarquia = "100,101";
    const auto buscar = [&](const QString& usuario, const char* adm) {
        globals::gsUsuario = usuario;
        frm_Cad_DCon_2 l(nullptr, true);
        l.show();
        globals::glOpcaoMenuAtual = 2630;
        if (*adm) {
            auto* c = l.findChild<QComboBox*>("dcAdmID");
            c->setCurrentIndex(c->findData(adm));
        }
        rec->clear();
        click(l, "cmdLocalizar");
        QStringList r;
        for (const RecordedCall& c : rec->calls)
            if (c.kind == RecordedCall::ExecutePrepared && c.text.contains("SP_LOG_ATIV_INC") &&
                c.values.value(2).toString().startsWith("CNC_CONS_DCONT"))
                r << c.values.value(2).toString();
        return r;
    };
    EXPECT_EQ(buscar("Admin", "01"), QStringList{"CNC_CONS_DCONT '01', NULL, NULL, NULL, NULL"});
    EXPECT_EQ(buscar("Ana", ""), QStringList{"CNC_CONS_DCONT_POR_USUARIO NULL, 'Ana' AND GRID.LOJ_NUMERO_LOJA IN (100,101)"});
}
