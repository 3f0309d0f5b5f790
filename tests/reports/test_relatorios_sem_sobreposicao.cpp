// Every report template of the stand-in printed from the demo database, its parameters given
// as the windows give them when nothing is chosen ("-1" for all, the demo's year as the
// period, long names in the labels), a template with a summary form printed in both forms:
// each lays out at least one page, and every page reads whole (support/SemSobreposicao.h).
#include "platform/report/Layout.h"
#include "support/ChaveDosTestes.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/Template.h"
#include "shell/SessaoShell.h"
#include "support/Checkout.h"
#include "support/SemSobreposicao.h"
#include <QDirIterator>
#include <cstdio>

namespace {

class SemSobreposicao : public SessaoShell {};

// The value a window sends for a parameter when nothing narrows the report.
QString valorPadrao(const report::ParameterDef& p, bool resumo) {
    const QString n = report::parameterKey(p.name);
    if (p.type == "label")
        return n.startsWith("DATA") ? QStringLiteral("30/06/2024")
               : n.startsWith("VALOR") || n.contains("ACUMULAD") ? QStringLiteral("1234567.89")
                                                                 : QStringLiteral("ADMINISTRADORA DE CARTÕES DE NOME COMPRIDO LTDA");
    if (p.type == "date" || p.type == "datetime") {
        if (n.contains("FIN")) return QStringLiteral("31/12/2024");
        if (n.contains("INI")) return QStringLiteral("01/01/2024");
        return QStringLiteral("30/06/2024");
    }
    if (n == "ANO_BASE") return QStringLiteral("2024");
    if (n == "USUARIO") return QStringLiteral("Admin");
    if (resumo && n == "TIPO_RELATORIO") return QStringLiteral("S");
    if (resumo && n == "ESCONDE_DETALHE") return QStringLiteral("TRUE");
    static const QHash<QString, QString> textos = {
        {"POR_DATA_TRANSACAO", "1"}, {"POR_DATA_TRANS", "1"}, {"TIPO_DADOS", "1"}, {"STATUS_EXPORTACAO", "0"},
        {"TIPO_EXPORTACAO", "0"},    {"TIPO_RELATORIO", "A"}, {"INCLUI_AJUSTES", "1"}, {"TIPO_AGING", "0"},
        {"DIAS_RANGE", "030"},       {"VALOR_TOTAL", "0"},    {"CAMPO", "VALOR_LIQUIDO"}};
    if (textos.contains(n)) return textos.value(n);
    return QStringLiteral("-1");
}

}  // namespace

TEST_F(SemSobreposicao, EveryTemplatePrintsWithNothingOverAnything) {
    auto conexao = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    conexao->open(db->connectionString("zel_dados"));
    QStringList modelos;
    QDirIterator it(pastaDoCheckout() + "/Relatorios", {"*_PG.rpt"}, QDir::Files);
    while (it.hasNext()) modelos << it.next();
    modelos.sort();
    ASSERT_GT(modelos.size(), 50);
    for (const QString& caminho : modelos)
    for (const bool resumo : {false, true}) {
        const report::Template t = report::Template::load(caminho);
        // The summary of a template that has one: the window's choice of the other form.
        if (resumo && t.details.formulas().isEmpty() && t.details.parameters().isEmpty()) continue;
        const QString nome = QFileInfo(caminho).completeBaseName() + (resumo ? " (resumo)" : "");
        SCOPED_TRACE(nome.toStdString());
        report::ReportEngine e;
        e.reset();
        e.setReportFileName(caminho);
        int posicao = 0;
        for (const auto& p : t.parameters)
            if (p.type != "cursor") e.setParameterField(posicao++, p.name + ';' + valorPadrao(p, resumo) + ";true");
        if (resumo && t.findFormula("analitico") >= 0) e.setFormula(0, "analitico = False");
        if (t.hasDataSource()) e.useConnection(conexao);
        std::shared_ptr<report::Document> d;
        try {
            d = e.produce();
        } catch (const AppError& erro) {
            ADD_FAILURE() << erro.description.toStdString();
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_GE(d->pageCount(), 1);
        EXPECT_EQ(sobreposicoes(*d), QStringList{});
        if (qEnvironmentVariableIsSet("ZEL_LISTA_RELATORIOS"))
            std::printf("[modelo] %s: %d página(s)\n", qPrintable(nome), d->pageCount());
        if (const QString pdfs = qEnvironmentVariable("ZEL_PDF_RELATORIOS"); !pdfs.isEmpty() && !d->text)
            d->writePdf(QDir(pdfs).filePath(nome + ".pdf"));
    }
}
