// The texts the CDI and holiday loads send, as a SQL Server would receive them through the
// recording driver: the table lookup, then per line the row lookup, the delete and the insert
// inside one transaction; the holiday lookup, include and change.
#include "TextosSqlServer.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "registries/reference/frm_Cad_CDI_Carga.h"
#include "registries/reference/frm_Cad_Feriado_Carga.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TextosCargas : public TextosSqlServer {
protected:
    QTemporaryDir pasta;

    void SetUp() override {
        TextosSqlServer::SetUp();
        // Every lookup finds a row: a table loaded before and used by no proposal, a term and a
        // holiday already stored.
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("CDI_CON"))
                r.recordset = makeRecordset({"NSU_CDI", "Prazo_Dias", "Qtd_proposta"}, {{77, 30, 0}});
            else if (t.contains("CNC_CONS_FERIADO"))
                r.recordset = makeRecordset({"Fer_Data_Feriado", "Data_Hora_Altr"}, {{"25/12/2025", "03/02/2024 08:09:10"}});
            return r;
        };
    }
    void carregar(QWidget& w, const QByteArray& conteudo) {
        const QString caminho = pasta.filePath("carga.csv");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        s->onModal([caminho](QWidget& d) {
            type(d, "txtPathSaida", caminho);
            click(d, "cmdSelecionar");
        });
        click(w, "cmdCarga");
    }
    // Blanks outside quotes carry no meaning to the server (the call texts themselves, blanks
    // included, are checked where they are composed); values, quotes, separators and order do.
    QStringList enviados() const { return rec->sent(true); }
};

}  // namespace

TEST_F(TextosCargas, CdiConsultaExclusaoEInclusaoNumaTransacao) {
    frm_Cad_CDI_Carga w;
    w.show();
    w.dtpRefCDI->setDate(QDate(2024, 6, 28));
    rec->clear();
    s->answer(ui::vbYes);
    carregar(w, "30;13,65%;13,70%\r\n");
    EXPECT_EQ(s->texts().size(), 2) << s->texts().join(" / ").toStdString();
    EXPECT_EQ(enviados(), (QStringList{
                              "SP_CNC_RECEBIVEIS_CDI_CONNull,'28/06/2024',NULL",
                              "BEGIN",
                              // The table held against every other load before it is read again.
                              "SELECTCOUNT(*)ASlinhasFROMcnc_recebiveis_cdiWITH(TABLOCK,UPDLOCK,HOLDLOCK)",
                              "SP_CNC_RECEBIVEIS_CDI_CONNull,'28/06/2024',NULL",
                              "SP_CNC_RECEBIVEIS_CDI_CONNull,'28/06/2024',30",
                              "SP_CNC_RECEBIVEIS_CDI_EXC77",
                              "SP_CNC_RECEBIVEIS_CDI_INC'28/06/2024',30,13.65,13.70,'Ana'",
                              "SP_CNC_RECEBIVEIS_CDI_CONNull,'28/06/2024',NULL",
                              "COMMIT",
                          }));
}

TEST_F(TextosCargas, FeriadoConsultaEAlteracao) {
    frm_Cad_Feriado_Carga w;
    w.show();
    rec->clear();
    carregar(w, "25/12/2025;Natal d'Ouro\r\n");
    EXPECT_EQ(enviados(), (QStringList{
                              "CNC_CONS_FERIADO'25/12/2025'",
                              "SP_CNC_FERIADO_BANCARIO_ALT'25/12/2025','Natal d''Ouro','Ana','03/02/2024 08:09:10'",
                          }));
}
