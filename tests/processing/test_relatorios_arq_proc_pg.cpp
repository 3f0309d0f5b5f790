// The reports of the processed-files and exported-files windows printed for real on the stand-in:
// the heading carries the report's own title, never the preview window's "(Visualização)", and
// the processed files are those of the user's stores.
#include "processing/frmArqExportados.h"
#include "processing/frmArqProc.h"
#include "support/RelatorioNoBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

namespace {

class RelatoriosArqProc : public RelatorioNoBanco {};

}  // namespace

TEST_F(RelatoriosArqProc, CabecalhoComOTituloDoRelatorio) {
    // Two expected days without their file, for the list of the dates not processed.
    db->exec("DELETE FROM cnc_arquivos_processados WHERE Or_Codigo = 'B1' "
             "AND AProc_Data_Movimento >= '2024-06-10' AND AProc_Data_Movimento < '2024-06-12'");
    frmArqProc w;
    w.show();
    auto* origem = control<QComboBox>(w, "dcOrigem");
    origem->setCurrentIndex(origem->findText("Extrato Banco 001"));
    control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 6, 1));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 11));
    click(w, "cmdLocalizar");
    const struct {
        int aba;
        QString titulo;
    } casos[] = {{0, "Relatório Analítico de Arquivos Processados"},
                 {1, "Relatório Analítico de Arquivos não Processados"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aba);
        documentos.clear();
        control<QTabWidget>(w, "tabLista")->setCurrentIndex(c.aba);
        click(w, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join(" | ").toStdString();
        const QStringList cabecalho = documentos.last()->pageText(0).split(u'\n').mid(0, 3);
        EXPECT_TRUE(cabecalho.contains(c.titulo)) << cabecalho.join(" | ").toStdString();
        EXPECT_FALSE(texto().contains("(Visualização)")) << cabecalho.join(" | ").toStdString();
        // The preview window keeps its own title.
        EXPECT_EQ(documentos.last()->title, c.titulo + " (Visualização)");
    }
}

TEST_F(RelatoriosArqProc, ExportadosComOTituloDoRelatorio) {
    frmArqExportados w;
    w.show();
    click(w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join(" | ").toStdString();
    const QStringList cabecalho = documentos.last()->pageText(0).split(u'\n').mid(0, 3);
    EXPECT_TRUE(cabecalho.contains("Relatório Analítico de Arquivos Exportados")) << cabecalho.join(" | ").toStdString();
    EXPECT_FALSE(texto().contains("(Visualização)")) << cabecalho.join(" | ").toStdString();
    EXPECT_EQ(documentos.last()->title, "Relatório Analítico de Arquivos Exportados (Visualização)");
}

// Printed by a user with his stores, the processed files of those stores alone; by a user
// without stores, an empty report, never the engine's refusal of a list.
TEST_F(RelatoriosArqProc, SoAsLojasDoUsuario) {
    const QString outras = "SELECT DISTINCT l.loj_nome_loja FROM cnc_arquivos_processados a JOIN cnc_loja l USING (loj_numero_loja) "
                           "WHERE NOT loj_numero_loja = ANY (zel_lojas_do_usuario('CONSULTA'))";
    odbc::Recordset rs = consulta(outras);
    ASSERT_GT(rs.recordCount(), 0);
    for (const bool semLojas : {false, true}) {
        SCOPED_TRACE(semLojas);
        if (semLojas) db->exec("DELETE FROM cnc_usuario_loja WHERE usu_nome_usuario = 'CONSULTA'");
        globals::gsUsuario = "CONSULTA";
        frmArqProc w;
        w.show();
        control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
        documentos.clear();
        s->clear();
        click(w, "cmdImprime");
        ASSERT_TRUE(s->messages().isEmpty()) << s->texts().join(" | ").toStdString();
        ASSERT_EQ(documentos.size(), 1);
        const QString t = texto();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            EXPECT_FALSE(t.contains(rs.value(0).toString().trimmed())) << rs.value(0).toString().toStdString();
        const int dele = valor("SELECT count(*) FROM cnc_arquivos_processados WHERE loj_numero_loja = ANY "
                               "(zel_lojas_do_usuario('CONSULTA'))").toInt();
        EXPECT_EQ(semLojas, dele == 0);
        if (dele > 0) {
            EXPECT_TRUE(t.contains(valor("SELECT min(l.loj_nome_loja) FROM cnc_arquivos_processados a JOIN cnc_loja l "
                                         "USING (loj_numero_loja) WHERE loj_numero_loja = ANY (zel_lojas_do_usuario('CONSULTA'))")));
        }
    }
}
