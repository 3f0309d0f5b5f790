// A file written aside and put in place whole: a write that fails midway, or a temporary that
// cannot be made beside the target, leaves the old file byte for byte and no stray file in its
// folder; a write that succeeds replaces it.
#include "platform/core/WholeFile.h"
#include "support/Checkout.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// Runs 'corpo' in a child process that sees a small file system of its own mounted on 'pasta'
// (in a mount namespace of its own, so no one else sees it, and it goes with the child). The
// child's findings, one a line; kSemMontagem when no file system could be mounted here.
const QString kSemMontagem = QStringLiteral("<sem montagem>");
QString emSistemaDeArquivosPequeno(const QString& pasta, const std::function<QStringList()>& corpo) {
    int tubo[2];
    if (pipe(tubo) != 0) return QStringLiteral("pipe");
    const pid_t filho = fork();
    if (filho == 0) {
        close(tubo[0]);
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        bool pronto = unshare(CLONE_NEWNS) == 0;
        if (!pronto && unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            // An unprivileged user is root in a user namespace of his own, where he may mount.
            const auto escrever = [](const char* arquivo, const QByteArray& texto) {
                const int fd = open(arquivo, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, texto.constData(), texto.size()) == texto.size();
                if (fd >= 0) close(fd);
                return ok;
            };
            escrever("/proc/self/setgroups", "deny");
            pronto = escrever("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") &&
                     escrever("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
        }
        pronto = pronto && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, "size=64k") == 0;
        const QByteArray relato = (pronto ? corpo().join(u'\n') : kSemMontagem).toUtf8();
        const bool escrito = ::write(tubo[1], relato.constData(), relato.size()) == relato.size();
        _exit(escrito ? 0 : 1);
    }
    close(tubo[1]);
    QByteArray relato;
    char bloco[4096];
    for (ssize_t n; (n = read(tubo[0], bloco, sizeof bloco)) > 0;) relato.append(bloco, n);
    close(tubo[0]);
    int estado = 0;
    waitpid(filho, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return QStringLiteral("o processo filho falhou");
    return QString::fromUtf8(relato);
}

}  // namespace

// A full disk found only when the device's buffer is flushed (every write of the contents small,
// as a PDF writer's are, so that each one only fills the buffer): the old file stays byte for
// byte, the failure is told, and no temporary stays beside it. On a real file system that is
// full, or has less room than the new contents need.
TEST(WholeFile, DiscoCheioNoFlushGuardaOAntigo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString relato = emSistemaDeArquivosPequeno(dir.path(), [&] {
        QStringList achados;
        const QString alvo = QDir(dir.path()).filePath(QStringLiteral("Pendencias.pdf"));
        const QString enchimento = QDir(dir.path()).filePath(QStringLiteral("enchimento"));
        const QByteArray antigo = QByteArray(10830 - 6, 'a') + "%%EOF\n";
        for (const int livres : {0, 8192}) {
            const QString caso = QStringLiteral("%1 bytes livres: ").arg(livres);
            QFile::remove(enchimento);
            QFile::remove(alvo);
            {
                QFile f(alvo);
                if (!f.open(QIODevice::WriteOnly) || f.write(antigo) != antigo.size() || !f.flush())
                    achados << caso + QStringLiteral("o arquivo antigo não pôde ser feito");
            }
            {
                QFile f(enchimento);
                f.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
                const QByteArray pagina(4096, 'e');
                while (f.write(pagina) == pagina.size()) {}
                f.resize(f.size() - livres);
            }
            QString erro;
            const bool ok = files::writeWhole(
                alvo,
                [](QIODevice& d) {
                    const QByteArray pedaco(1000, 'n');
                    for (int i = 0; i < 12; ++i)
                        if (d.write(pedaco) != pedaco.size()) return false;
                    return true;
                },
                &erro);
            if (ok) achados << caso + QStringLiteral("a gravação foi dada por feita");
            if (!ok && erro.isEmpty()) achados << caso + QStringLiteral("a falha não tem motivo");
            if (ler(alvo) != antigo) achados << caso + QStringLiteral("o arquivo antigo mudou");
            const QStringList ficaram = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            if (ficaram != QStringList({QStringLiteral("Pendencias.pdf"), QStringLiteral("enchimento")}))
                achados << caso + QStringLiteral("na pasta: ") + ficaram.join(u',');
        }
        return achados;
    });
    if (relato == kSemMontagem) GTEST_SKIP() << "no file system can be mounted here, as root or in a user namespace";
    EXPECT_EQ(relato.toStdString(), "");
}

// One writer of every file: nothing in the program's sources but the whole-file writer opens a
// file to write, saves one aside or has a printer or PDF writer write a path. A writer of its own
// would bring back the export that leaves half a file, or none, and says it finished.
TEST(WholeFile, UmSoEscritorDeArquivos) {
    // Each with why it may write by itself.
    const QHash<QString, QString> permitidos = {
        {"src/platform/core/WholeFile.cpp", "the writer itself"},
        {"src/platform/odbc/SentTexts.cpp", "the tests' record of texts sent, on only under their variable"},
    };
    static const QRegularExpression escrita(QStringLiteral(
        R"(QSaveFile|QIODevice::(WriteOnly|Append|ReadWrite|Truncate)|std::ofstream|\bfopen\s*\(|)"
        R"(\bcreat\s*\(|O_WRONLY|O_RDWR|setOutputFileName|QFile::(copy|rename|link)\b|QPdfWriter\s+\w+\s*\(\s*[^&\s])"));
    QStringList achados;
    QDirIterator it(pastaDoCheckout() + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString relativo = QDir(pastaDoCheckout()).relativeFilePath(arquivo);
        if (permitidos.contains(relativo)) continue;
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
        int n = 0;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            ++n;
            const QString texto = QString::fromUtf8(linha);
            if (texto.trimmed().startsWith(u'/')) continue;   // a comment
            if (const auto m = escrita.match(texto); m.hasMatch())
                achados << QStringLiteral("%1:%2: %3").arg(relativo).arg(n).arg(m.captured());
        }
    }
    EXPECT_EQ(achados.join(u'\n').toStdString(), "");
}
