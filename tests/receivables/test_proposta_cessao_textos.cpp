// The proposal save as a SQL Server would receive it through the recording driver: the header,
// the items in the rows' order, the release of an edited proposal's provisions and the links
// alternating with their history rows, inside one transaction; a link that affects no record
// rolls everything back and tries no further provision.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "receivables/PropostaCessao.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"

#include <gtest/gtest.h>

namespace {

// Checks the exact statement texts, and their order, that gravarProposta sends for one fixed set
// of rows. SetUp installs an answer for the driver, dados() builds the input, and each test
// compares the whole recorded list with the one it expects, so an extra, missing or reordered
// statement fails. kItem1, kItem3 and vinculos() build the parts that differ between tests only by
// proposal number and provisions.
class TextosProposta : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;
    QString semLink;   // the provision whose link affects no record

    void SetUp() override {
        SessaoDeTeste::SetUp();
        modDralo::gsBufferConfig = "Zel#Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;#";
        globals::gsSistema = "Zel";
        // "Admin" writes alone: the texts of the save itself.
        globals::gsUsuario = "Admin";
        // The lambda captures this, so semLink is read at each call and a test may set it after
        // SetUp. Provision calls report one affected record unless they name semLink; the comma
        // added to the match keeps "11" from also matching "110".
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("SP_CNC_RECEBIVEIS_PROPOSTA_INC")) r.recordset = makeRecordset({"Nsu_Proposta"}, {{77}});
            if (t.contains("SP_ATU_PROVISAO_REC"))
                r.affected = !semLink.isEmpty() && withoutBlanks(t).contains("SP_ATU_PROVISAO_REC" + semLink + ",") ? 0 : 1;
            return r;
        };
    }
    // Expected texts join a procedure's name to its first argument, as in INC101, while the blank
    // inside a quoted date and time stays.
    QStringList enviados() const { return rec->sent(true); }
    // Three rows: id 1 ticked (provisions 11, 12, 13), id 2 not, id 3 ticked (21, 22), sorted so
    // that row 3 comes first.
    static cessao::DadosProposta dados() {
        odbc::Recordset rs({{"Loj_Numero_Loja", odbc::adInteger}, {"Adm_Codigo_Admin", odbc::adWChar},
                            {"Data_Vencto", odbc::adDate}, {"Valor_Bruto", odbc::adDouble}, {"Custo_Ant", odbc::adDouble},
                            {"Valor_Liquido", odbc::adDouble}, {"DC", odbc::adInteger}, {"DU", odbc::adInteger},
                            {"NSU_CDI", odbc::adInteger}, {"CURVA_CDI", odbc::adDouble}, {"CDI_Over", odbc::adDouble},
                            {"Taxa_Efetiva", odbc::adDouble}, {"Valor_Presente", odbc::adDouble},
                            {"Desconto", odbc::adDouble}, {"Taxa_Desc_P", odbc::adDouble}, {"Taxa_Desc_M", odbc::adDouble},
                            {"Custo", odbc::adDouble}, {"Selecionado", odbc::adBoolean}, {"id", odbc::adBigInt}});
        rs.addRow({101, "01", QDate(2025, 7, 31), 1000.0, 20.0, 980.0, 30, 21, 5, 10.0, 1.25, 0.75, 992.5, 7.5, 0.75,
                   0.75, 12.5, true, 1});
        rs.addRow({101, "01", QDate(2025, 8, 1), 10.0, 1.0, 9.0, 31, 22, 5, 10.0, 1.25, 0.8, 9.9, 0.1, 1.0, 1.0, 0.9,
                   false, 2});
        rs.addRow({101, "01", QDate(2025, 7, 20), 300.5, 2.0, 298.5, 19, 13, 6, 10.5, 1.5, 0.00001, 300.25, 0.25, 0.1,
                   0.2, 1.75, true, 3});
        // By due date the rows run 20/07 (id 3), 31/07 (id 1), 01/08 (id 2), so the saved items
        // are numbered 1 for id 3 and 2 for id 1.
        rs.setSort("[Data_Vencto] ASC");
        cessao::DadosProposta d;
        d.referencia = QDate(2025, 7, 1);
        d.taxaMensal = cessao::numeroDigitado("1.5");
        d.taxaCdi = cessao::numeroExibido("252,8093");
        // The totals cover the ticked rows only: 1000 + 300.5 = 1300.5, cost 20 + 2 = 22, and term
        // (1000 × 30 + 300.5 × 19) / 1300.5 = 27.46 days.
        d.valorBruto = cessao::dinheiroExibido("1.300,5000");
        d.custo = cessao::dinheiroExibido("22,0000");
        d.prazoMedio = cessao::numeroExibido("27,46");
        d.taxaMedia = cessao::numeroExibido("1,5000");
        d.usuario = "Ana";
        d.simulacao = rs;
        // Each entry is row id, dash, provision. "2-15" belongs to the unticked row and must
        // produce no link; row 1 is listed before row 3 to show that links follow the sorted rows,
        // not this list.
        d.provisoes = {"1-11", "1-12", "1-13", "2-15", "3-21", "3-22"};
        return d;
    }
};

// %1 takes the proposal number and the next value is the item's position. Items put the
// administrator before the store, the reverse of the header call.
const QString kItem3 = "SP_CNC_RECEBIVEIS_PROPOSTA_DET_INC%1,1,'01',101,'20/07/2025',300.5,2,298.5,19,13,6,10.5,1.5,1e-05,"
                       "300.25,0.25,0.1,0.2,1.75";
const QString kItem1 = "SP_CNC_RECEBIVEIS_PROPOSTA_DET_INC%1,2,'01',101,'31/07/2025',1000,20,980,30,21,5,10,1.25,0.75,"
                       "992.5,7.5,0.75,0.75,12.5";

QStringList vinculos(const QString& nsu, const QStringList& provisoes) {
    QStringList r;
    for (const QString& p : provisoes)
        r << "SP_ATU_PROVISAO_REC" + p + "," + nsu + ",'Ana'" << "SP_PROVISAO_RECEB_SINT_HIST_ATU" + p + ",'FI','Ana'";
    return r;
}

}  // namespace

TEST_F(TextosProposta, NovaPropostaNaOrdemDasLinhas) {
    const cessao::ResultadoGravacao r = cessao::gravarProposta(dados());
    EXPECT_FALSE(r.conflito);
    EXPECT_EQ(r.nsuProposta, "77");
    // The 6 after the two rates matches NSU_CDI of the id 3 row, first in the sort; the id 1 row
    // holds 5.
    QStringList esperado{"BEGIN",
                         "SP_CNC_RECEBIVEIS_PROPOSTA_INC101,'01','01/07/2025',1.5,252.8093,6,1300.5000,22.0000,27.46,1.5000,'Ana'",
                         kItem3.arg(77), kItem1.arg(77)};
    esperado << vinculos("77", {"21", "22", "11", "12", "13"}) << "COMMIT";
    EXPECT_EQ(enviados(), esperado);
}

TEST_F(TextosProposta, PropostaEditadaEInstituicao) {
    for (const bool comInstituicao : {false, true}) {
        SCOPED_TRACE(comInstituicao);
        // Without this the second pass would also see the first pass's statements.
        rec->clear();
        cessao::DadosProposta d = dados();
        d.nsuProposta = "9";
        // Store 100 and administrator '03' differ from the rows' 101 and '01', which shows that
        // the edited header takes them from here while the items keep the rows' values.
        d.cabecalho = makeRecordset({"Loj_Numero_Loja", "Adm_Codigo_Admin", "Status_Proposta", "Data_Hora_Altr", "IF_Codigo"},
                                    {{100, "03", "P", QDateTime(QDate(2025, 6, 1), QTime(8, 9, 10)),
                                      comInstituicao ? QVariant(237) : QVariant()}});
        const cessao::ResultadoGravacao r = cessao::gravarProposta(d);
        EXPECT_EQ(r.nsuProposta, "9");
        // The release names proposal 9 but no provision, so it must precede the new links or it
        // would free them too.
        QStringList esperado{"BEGIN",
                             "SP_CNC_RECEBIVEIS_PROPOSTA_ALT9,100,'03','01/07/2025',1.5,252.8093,6,1300.5000,22.0000,27.46,"
                             "1.5000,'P','Ana','01/06/2025 08:09:10'," +
                                 QString(comInstituicao ? "'237'" : "Null"),
                             "SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL9", kItem3.arg(9), kItem1.arg(9),
                             "SP_ATU_PROVISAO_RECNULL,9,'Ana'"};
        esperado << vinculos("9", {"21", "22", "11", "12", "13"}) << "COMMIT";
        EXPECT_EQ(enviados(), esperado);
    }
}

TEST_F(TextosProposta, ProvisaoTomadaDesfazTudo) {
    semLink = "11";
    const cessao::ResultadoGravacao r = cessao::gravarProposta(dados());
    EXPECT_TRUE(r.conflito);
    QStringList esperado{"BEGIN",
                         "SP_CNC_RECEBIVEIS_PROPOSTA_INC101,'01','01/07/2025',1.5,252.8093,6,1300.5000,22.0000,27.46,1.5000,'Ana'",
                         kItem3.arg(77), kItem1.arg(77)};
    // Provision 11 gets no history row, because its link has to succeed first.
    esperado << vinculos("77", {"21", "22"}) << "SP_ATU_PROVISAO_REC11,77,'Ana'" << "ROLLBACK";
    EXPECT_EQ(enviados(), esperado);
}

// An amount reaches the calls as money is held, four exact decimals and never an exponent; a
// rate keeps its computed digits; a box's amount is read as the box writes it, or refused.
TEST_F(TextosProposta, DinheiroComoAmountEscreve) {
    cessao::DadosProposta d = dados();
    d.simulacao.moveFirst();   // the row of id 3
    // Money is rounded to four decimals: 300.123456 becomes 300.1235 and 0.00005 becomes 0.0001,
    // while the rate 0.00001 still goes out as 1e-05.
    d.simulacao.setValue("Valor_Presente", 300.123456);
    d.simulacao.setValue("Desconto", 0.00005);
    d.valorBruto = cessao::dinheiroExibido("1.300,5");
    EXPECT_EQ(d.valorBruto, "1300.5000");
    cessao::gravarProposta(d);
    const QString item3 = "SP_CNC_RECEBIVEIS_PROPOSTA_DET_INC77,1,'01',101,'20/07/2025',300.5,2,298.5,19,13,6,10.5,1.5,"
                          "1e-05,300.1235,0.0001,0.1,0.2,1.75";
    EXPECT_TRUE(enviados().contains(item3)) << enviados().join("\n").toStdString();
    for (const char* recusado : {"1300.5", "", "1,2,3"})
        EXPECT_THROW(cessao::dinheiroExibido(recusado), AppError) << recusado;
}
