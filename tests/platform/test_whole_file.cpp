// A file written aside and put in place whole: a write that fails midway, or a temporary that
// cannot be made beside the target, leaves the old file byte for byte and no stray file in its
// folder; a write that succeeds replaces it.
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void gravar(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(WholeFile, OldFileStaysUnlessTheNewOneIsWhole) {
    const QByteArray antigo = "%PDF-1.4 antigo\n%%EOF\n";
    const QByteArray novo(200000, 'n');   // more than any buffer, so part of it reaches the disk
    struct Caso {
        const char* nome;
        int tamanhoDoNome;   // of the target's file name
        bool escritaFalha;   // the writer fails after writing part of the contents
        bool gravou;
    };
    // A name of 250 characters is a file; the temporary beside it (seven more) is too long a
    // name for any file system, whoever runs the test.
    const Caso casos[] = {
        {"a write that fails midway", 7, true, false},
        {"a temporary that cannot be made", 250, false, false},
        {"a write that goes through", 7, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString nome = QString(c.tamanhoDoNome - 4, u'r') + QStringLiteral(".pdf");
        const QString path = QDir(dir.path()).filePath(nome);
        gravar(path, antigo);
        QString erro;
        const bool ok = files::writeWhole(
            path,
            [&](QIODevice& d) {
                if (d.write(novo) != novo.size()) return false;
                return !c.escritaFalha;
            },
            &erro);
        EXPECT_EQ(ok, c.gravou) << erro.toStdString();
        EXPECT_EQ(ler(path), c.gravou ? novo : antigo);
        if (!c.gravou) {
            EXPECT_FALSE(erro.isEmpty());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nome});
    }
}

// A target in a folder that does not exist is refused, and nothing is made.
TEST(WholeFile, FolderThatDoesNotExist) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("nao/existe.pdf"));
    bool chamado = false;
    EXPECT_FALSE(files::writeWhole(path, [&](QIODevice&) { return chamado = true; }));
    EXPECT_FALSE(chamado);
    EXPECT_FALSE(QFile::exists(path));
}
