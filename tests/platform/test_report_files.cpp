// Every report under Relatorios/ holds its three files (_PG, _SQL, _ORA) to the same parameter
// and formula names; the _ORA file may add CR_CURSOR. Later reports get this check by adding
// their files.
#include "support/Checkout.h"
#include "platform/report/Template.h"
#include "platform/report/Layout.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

QString pasta() {
    return pastaDoCheckout() + "/Relatorios";
}

QSet<QString> nomes(const report::Template& t, bool semCursor) {
    QSet<QString> r;
    for (const auto& p : t.parameters) {
        const QString k = report::parameterKey(p.name);
        if (!(semCursor && k == "CR_CURSOR")) r << "P:" + k;
    }
    for (const auto& f : t.formulas) r << "F:" + f.name.toUpper();
    return r;
}

}  // namespace

// The three files of one report declare the same names, and a REL_CR_ report has all three.
TEST(ReportFiles, ThreeFilesDeclareTheSameNames) {
    QMap<QString, QMap<QString, QString>> grupos;   // base name -> suffix -> path
    QDirIterator it(pasta(), {"*.rpt"}, QDir::Files, QDirIterator::Subdirectories);
    static const QRegularExpression sufixo("^(.*)_(PG|SQL|ORA)\\.rpt$", QRegularExpression::CaseInsensitiveOption);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const auto m = sufixo.match(QFileInfo(caminho).fileName());
        ASSERT_TRUE(m.hasMatch()) << caminho.toStdString();
        grupos[m.captured(1).toUpper()][m.captured(2).toUpper()] = caminho;
    }
    ASSERT_FALSE(grupos.isEmpty());
    for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
        if (g.key().startsWith("REL_CR_")) {
            EXPECT_EQ(g.value().size(), 3) << g.key().toStdString() << " lacks one of _PG, _SQL, _ORA";
        }
        QSet<QString> referencia;
        QString primeiro;
        for (auto f = g.value().cbegin(); f != g.value().cend(); ++f) {
            const auto t = report::Template::load(f.value());
            const QSet<QString> n = nomes(t, f.key() == "ORA");
            if (primeiro.isEmpty()) {
                referencia = n;
                primeiro = f.key();
            } else {
                EXPECT_EQ(n, referencia) << g.key().toStdString() << ": _" << f.key().toStdString() << " against _"
                                         << primeiro.toStdString();
            }
        }
    }
}
