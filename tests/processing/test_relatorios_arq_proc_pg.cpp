// The reports of the processed-files and exported-files windows printed for real on the stand-in:
// the heading carries the report's own title, never the preview window's "(Visualização)".
#include "processing/frmArqExportados.h"
#include "processing/frmArqProc.h"
#include "support/RelatorioNoBanco.h"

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
