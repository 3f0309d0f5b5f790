// The output files window as a SQL Server base receives it, through the recording driver (the
// exact texts with their runs of blanks are the batch builders' own tests): the
// change batch (the file name and stamp as read, the program, its local run and the exporter
// number of another user's save as the base holds them, Admin's unticked local exporter's program
// path as bare Null, no list of an administrator not his removed or written again) and the delete
// batch, each between one begin and one commit.
#include "TextosSqlServer.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "registries/files/CadastrosExportacao.h"
#include "forms/KeyGrid.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

class TextosArqSaidaJanela : public TextosSqlServer {
protected:
    int localLido = 0;   // the local flag the read gives
    void SetUp() override {
        TextosSqlServer::SetUp();
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.startsWith("CNC_CONS_ADMIN "))
                r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora"},
                                            {{"01 ", "ALFA "}, {"02", "BETA"}, {"03", "GAMA"}});
            else if (t.startsWith("SP_CNC_ARQUIVOS_SAIDA_CON"))
                r.recordset = makeRecordset(
                    {"ArqS_Nome_Exportacao", "ArqS_Nome_Executavel", "ArqS_Nome_Arquivo", "ArqS_Path_Saida",
                     "ArqS_Ultimo_Sequencial", "ArqS_F_Proc_Local", "ArqS_Path_Executavel", "ArqS_Descricao",
                     "ArqS_Num_Exportador", "Data_Hora_Altr"},
                    {{"EXP", "KZ.EXE", "saida.txt", "C:\\S", 12, localLido, "C:\\B\\kz.exe", "Desc", QVariant(),
                      "03/02/2024 08:09:10"}});
            // What Admin alone sets, held by the save of anyone else: not what the boxes show.
            else if (t.startsWith("SELECT") && t.contains("ArqS_Path_Executavel"))
                r.recordset = makeRecordset({"ArqS_F_Proc_Local", "ArqS_Path_Executavel", "ArqS_Num_Exportador",
                                             "ArqS_Nome_Executavel", "ArqS_Path_Saida", "ArqS_Ultimo_Sequencial",
                                             "arqs_nome_exportacao"},
                                            {{1, "C:\\Adm\\kz.exe", 4, "KZ.EXE", "C:\\S", 12, "EXP"}});
            // The export's own row, held by a delete by its name.
            else if (t.startsWith("SELECT ArqS_Nome_Exportacao FROM CNC_Arquivos_Saida"))
                r.recordset = makeRecordset({"ArqS_Nome_Exportacao"}, {{"EXP"}});
            // The lists, read by the procedure or held by the save's lock, as the base holds them.
            else if (t.startsWith("CNC_CONS_ATDOC") || (t.startsWith("SELECT") && t.contains("assoc_Tipo_documento")))
                r.recordset = makeRecordset({"Adm_Codigo_Admin", "assoc_Tipo_documento"}, {{"01", "A;;C"}, {"03", "VD"}});
            return r;
        };
    }
    static QString semBrancos(const QString& t) { return withoutBlanks(t); }
    // The calls from the first begin on: begins, commits and executed texts, in order.
    QStringList lote() const {
        QStringList out;
        bool dentro = false;
        for (const RecordedCall& c : rec->calls) {
            if (c.kind == RecordedCall::Begin) dentro = true;
            if (!dentro) continue;
            if (c.kind == RecordedCall::Begin) out << "BEGIN";
            else if (c.kind == RecordedCall::Commit) out << "COMMIT";
            else if (c.kind == RecordedCall::Execute || c.kind == RecordedCall::ExecutePrepared) {
                if (!c.text.contains("CRM_TEMPLATES") && !c.text.contains("SP_LOG_ATIV")) out << semBrancos(c.text);
            }
        }
        return out;
    }
};

TEST_F(TextosArqSaidaJanela, LotesDeAlteracaoEExclusao) {
    frm_Cad_ArqSaida_1 f;
    f.show();
    type(f, "txtNomeExport", "EXP");
    click(f, "cmdLocalizar");
    ASSERT_EQ(f.iModo(), 2);
    type(f, "txtNumExec", "0");
    rec->clear();
    click(f, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    // A user other than Admin: the program, its local run, the exporter number, the executable's
    // name, the output folder and the sequence are held and written as the base holds them; the export's lists are held, and what the lock read is
    // compared with what Localizar read (another session's change refuses the save); his
    // administrators are read after each lock, and those not his read once more after. The lists
    // are none of his (he holds no administrator): none is removed or written again.
    const QString doAdmin = "SELECTArqS_F_Proc_Local,ArqS_Path_Executavel,ArqS_Num_Exportador,ArqS_Nome_Executavel,"
                            "ArqS_Path_Saida,ArqS_Ultimo_Sequencial,arqs_nome_exportacaoFROMCNC_Arquivos_Saida"
                            "WITH(UPDLOCK,ROWLOCK)WHEREUPPER(RTRIM(ArqS_Nome_Exportacao))=UPPER('EXP')";
    const QString travadas = "SELECTAdm_Codigo_Admin,assoc_Tipo_documentoFROMCNC_Assoc_Tipo_DocumentoWITH(UPDLOCK,ROWLOCK)"
                                   "WHEREUPPER(RTRIM(ArqS_Nome_Exportacao))=UPPER('EXP')";
    const QString dele = "CNC_CONS_ADMIN_POR_USUARIONULL,NULL,'ANA'";
    EXPECT_EQ(lote(), QStringList({"BEGIN", doAdmin, travadas, dele,
                                   "sp_CNC_Arquivos_Saida_alt'EXP','KZ.EXE','saida.txt','C:\\S',12,'Ana',"
                                   "'03/02/2024 08:09:10',1,'C:\\Adm\\kz.exe','Desc',4",
                                   travadas, dele, "COMMIT"}));

    // Admin unticks a local exporter: its program path goes as none.
    globals::gsUsuario = "Admin";
    localLido = 1;
    type(f, "txtNomeExport", "EXP");
    click(f, "cmdLocalizar");
    ASSERT_TRUE(control<QCheckBox>(f, "blnLocal")->isChecked());
    control<QCheckBox>(f, "blnLocal")->setChecked(false);
    type(f, "txtNumExec", "0");
    rec->clear();
    click(f, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(lote().filter("sp_CNC_Arquivos_Saida_alt"),
              QStringList{"sp_CNC_Arquivos_Saida_alt'EXP','KZ.EXE','saida.txt','C:\\S',12,'Admin',"
                          "'03/02/2024 08:09:10',0,Null,'Desc',NULL"});
    globals::gsUsuario = "Ana";

    type(f, "txtNomeExport", "EXP");
    click(f, "cmdLocalizar");
    rec->clear();
    s->answer(ui::vbYes);
    click(f, "cmdExcluir");
    EXPECT_EQ(lote(), QStringList({"BEGIN",
                                   "SELECTArqS_Nome_ExportacaoFROMCNC_Arquivos_SaidaWITH(UPDLOCK,ROWLOCK)"
                                   "WHEREUPPER(RTRIM(ArqS_Nome_Exportacao))=UPPER('EXP')",
                                   "SELECTAdm_Codigo_AdminFROMCNC_Assoc_Tipo_DocumentoWITH(UPDLOCK,ROWLOCK)"
                                   "WHEREUPPER(RTRIM(ArqS_Nome_Exportacao))=UPPER('EXP')",
                                   "CNC_EX_ATDOC_POR_EXPORTACAO'EXP'",
                                   "SP_CNC_ARQUIVOS_SAIDA_EXC'EXP','03/02/2024 08:09:10'", "COMMIT"}));
}

}  // namespace
