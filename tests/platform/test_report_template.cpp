#include "support/Checkout.h"
#include "platform/report/Errors.h"
#include "platform/report/Template.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::Template;

namespace {

QString relatoriosDir() {
    return pastaDoCheckout() + "/Relatorios";
}

// The AppError a parse raises, or none.
AppError parseError(const QString& text) {
    try {
        Template::parse(text, "X_PG.rpt");
    } catch (const AppError& e) {
        return e;
    }
    return AppError();
}

}  // namespace

// Every template shipped under Relatorios/ must open, or its report fails only when a user runs it.
TEST(ReportTemplate, EveryShippedTemplateParses) {
    int count = 0;
    for (QDirIterator it(relatoriosDir(), {"*.rpt"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        EXPECT_NO_THROW(Template::load(path)) << path.toStdString();
        ++count;
    }
    EXPECT_GT(count, 0);
}

// The declarations the engine relies on are read as written: dialect from the name, page,
// parameters with types and labels, nested groups, the summed column.
TEST(ReportTemplate, ReadsTheBandExample) {
    const Template t = Template::load(relatoriosDir() + "/examples/EXEMPLO_VENDAS_LOJA_PG.rpt");
    EXPECT_EQ(t.dialect, "PG");
    EXPECT_EQ(t.title, "Vendas por Administradora e Loja");
    EXPECT_EQ(t.procedure, "rel_exemplo_vendas");
    ASSERT_EQ(t.parameters.size(), 5);
    EXPECT_EQ(t.parameters[1].type, "date");
    EXPECT_EQ(t.parameters[3].label, "Nome da administradora");
    ASSERT_NE(t.findParameter("NOME_ADMIN"), nullptr);   // one leading "@" and case ignored
    ASSERT_NE(t.findParameter("@data_final"), nullptr);
    EXPECT_EQ(t.groups.size(), 2);
    EXPECT_TRUE(t.columns[3].sum);
    EXPECT_EQ(t.columns[0].align, Qt::AlignRight);
    EXPECT_TRUE(t.hasTotals);
}

// Template mistakes name the file and the line, so the developer who wrote it finds it at once.
TEST(ReportTemplate, SyntaxErrorsNameFileAndLine) {
    struct Bad { const char* text; const char* where; };
    const Bad cases[] = {
        {"[report]\nkind = bands\n[query]\nSELECT 1\n[columns]\nA | 10 | left | text\n", "linha 6"},
        {"[report]\nkind = tabela\n", "linha 2"},
        {"[report]\n[query]\nSELECT 1\n[columns]\nA | dez | left | text | {a}\n", "linha 5"},
        {"[report]\n[query]\nSELECT 1\n[columns]\nA | 10 | left | #.## | {a}\n", "linha 5"},
        {"[report]\n[query]\nSELECT 1\n[selection]\n{a} = \n", "linha 5"},
        {"[report]\n[query]\nSELECT 1\n[parameters]\nLOJA = inteiro\n", "linha 5"},
        {"[report]\n[query]\nSELECT 1\n[parameters]\nLOJA = integer\n@loja = text\n", "linha 6"},
        {"[report]\n[columns]\nA | 10 | left | text | {a}\n", "origem dos dados"},
        {"solto\n[report]\n", "linha 1"},
        {"[report]\n[grupo]\n", "linha 2"},
        {"[report]\n[query]\nSELECT 1\n[columns]\nA | 10 | left | text | {a}\n[page header]\ncenter: {#Pagina}\n", "linha 7"},
        {"[report]\n[query]\nSELECT 1\n[columns]\nA | 10 | left | money | {a} | ratio\n", "linha 5"},
        {"[report]\n[query]\nSELECT 1\n[columns]\nA | 10 | left | money | {a} | sum | ratio {b}\n", "linha 5"},
    };
    for (const Bad& b : cases) {
        const AppError e = parseError(b.text);
        EXPECT_EQ(e.number, report::kTemplateSyntax) << b.text;
        EXPECT_TRUE(e.description.contains("X_PG.rpt")) << e.description.toStdString();
        EXPECT_TRUE(e.description.contains(b.where)) << e.description.toStdString();
    }
}

// The forms give "\Relatorios\..." with Windows separators and letter case that may differ
// from the file on disk; the engine still finds it, and a missing one names the file.
TEST(ReportTemplate, PathsMapSeparatorsAndCase) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Relatorios");
    QFile f(dir.path() + "/Relatorios/REL_CR_X_PG.rpt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[report]\nkind = letter\n[letter]\nOlá\n");
    f.close();
    const QString windows = QString(dir.path()).replace('/', '\\');
    EXPECT_EQ(report::resolveTemplatePath(windows + "\\Relatorios\\REL_CR_X_PG.rpt"), f.fileName());
    EXPECT_EQ(report::resolveTemplatePath(dir.path() + "/relatorios/rel_cr_x_pg.RPT"), f.fileName());
    try {
        Template::load(windows + "\\Relatorios\\REL_CR_NADA_PG.rpt");
        ADD_FAILURE() << "missing template accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, report::kTemplateMissing);
        EXPECT_TRUE(e.description.contains("REL_CR_NADA_PG.rpt"));
    }
}
