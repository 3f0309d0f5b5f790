#pragma once
// A small file system of its own (tmpfs, 64 KiB) on a temporary folder, seen only by the test's
// thread: the calling thread takes a mount namespace of its own, so no one else on the machine
// sees the mount, and it goes with the test's process. Mounting needs root (or CAP_SYS_ADMIN);
// where it cannot be made, 'motivo()' says why and the test skips with it.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

class DiscoPequeno {
public:
    DiscoPequeno() {
        if (!dir_.isValid()) {
            motivo_ = QStringLiteral("no temporary folder");
            return;
        }
        static const int separado = ::unshare(CLONE_NEWNS) == 0 &&
                                            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                                        ? 0
                                        : errno;
        if (separado != 0) {
            motivo_ = QStringLiteral("no mount namespace of its own (%1): the test needs root").arg(std::strerror(separado));
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") != 0) {
            motivo_ = QStringLiteral("tmpfs cannot be mounted: %1").arg(std::strerror(errno));
            return;
        }
        montado_ = true;
    }
    ~DiscoPequeno() {
        if (montado_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool pronto() const { return montado_; }
    const QString& motivo() const { return motivo_; }
    QString caminho(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

    // Fills what is free, leaving 'livres' bytes (rounded to the file system's pages).
    void encher(qint64 livres = 0) {
        QFile f(caminho(kEnchimento));
        f.remove();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray pagina(4096, 'e');
        while (f.write(pagina) == pagina.size()) {}
        f.resize(qMax<qint64>(0, f.size() - livres));
    }
    void esvaziar() { QFile::remove(caminho(kEnchimento)); }
    // The files in the folder besides the filling, in name order.
    QStringList arquivos() const {
        QStringList l = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        l.removeAll(kEnchimento);
        return l;
    }

private:
    static inline const QString kEnchimento = QStringLiteral("enchimento");
    QTemporaryDir dir_;
    QString motivo_;
    bool montado_ = false;
};
