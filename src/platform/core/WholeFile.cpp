#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace files {

namespace {

// The cause of the last failed system call. Read at once where a call failed: any later call
// may change errno.
Cause causeOfErrno(int err) {
    switch (err) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
        case EFBIG: return Cause::DiskFull;
        case EACCES: case EPERM: case EROFS: return Cause::NoPermission;
#ifdef ETXTBSY
        case ETXTBSY:
#endif
        case EBUSY: case EAGAIN: return Cause::InUse;
        case ENOENT: case ENOTDIR: return Cause::NoFolder;
        default: return Cause::Other;
    }
}

struct Outcome {
    QString* error;
    Cause* cause;
    bool fail(Cause c, const QString& text) const {
        if (error) *error = text;
        if (cause) *cause = c;
        return false;
    }
};

// The contents on the disk: errno of the failure, 0 once they are. A file system that cannot
// say so is taken at its word.
int syncToDisk(int handle) {
#ifdef Q_OS_UNIX
    if (::fsync(handle) == 0 || errno == EINVAL || errno == EROFS) return 0;
    return errno;
#else
    Q_UNUSED(handle);
    return 0;
#endif
}

#ifdef Q_OS_UNIX
// Another program holds a lock on the file: the file is "being used". An advisory lock is all
// that a program on this platform can hold.
bool lockedByAnother(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!locked) {
        ::flock(fd, LOCK_UN);
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        locked = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    }
    ::close(fd);
    return locked;
}
#else
// A file another program keeps open without sharing cannot be opened for writing.
bool lockedByAnother(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) return false;
    return f.error() == QFileDevice::OpenError;
}
#endif

// Why a target cannot be opened before anything is written: a missing folder or a file held.
Cause refusedTarget(const QString& path) {
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isDir()) return Cause::NoFolder;
    if (target.exists() && lockedByAnother(target.absoluteFilePath())) return Cause::InUse;
    return Cause::None;
}

}  // namespace

QString causeText(Cause cause) {
    switch (cause) {
        case Cause::None: return {};
        case Cause::DiskFull: return QStringLiteral("não há espaço livre no disco");
        case Cause::NoPermission: return QStringLiteral("não há permissão para gravar na pasta ou no arquivo");
        case Cause::InUse: return QStringLiteral("o arquivo está sendo usado por outro programa");
        case Cause::NoFolder: return QStringLiteral("a pasta não existe");
        case Cause::Other: break;
    }
    return QStringLiteral("o disco recusou a gravação");
}

QString failureSentence(const QString& path, Cause cause) {
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(QDir::toNativeSeparators(path), causeText(cause));
}

bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error, Cause* cause) {
    const Outcome out{error, cause};
    if (cause) *cause = Cause::None;
    if (const Cause c = refusedTarget(path); c != Cause::None) return out.fail(c, causeText(c));
    QSaveFile file(path);
    // Never straight into the target: a folder where no temporary can be made refuses the write.
    file.setDirectWriteFallback(false);
    const auto fail = [&](int err) {
        const QString text = file.errorString();
        file.cancelWriting();
        // The folder was there: one that takes no file of ours (a system folder) is no permission.
        Cause c = causeOfErrno(err);
        if (c == Cause::NoFolder && QFileInfo(QFileInfo(path).absolutePath()).isDir()) c = Cause::NoPermission;
        return out.fail(c, text);
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return fail(errno);
    if (!write(file) || file.error() != QFileDevice::NoError) return fail(errno);
    // What the device still holds in its buffer reaches the disk here, where its failure (a full
    // disk) is seen: commit() closes the file without looking and would rename it over the old one.
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail(errno);
    if (const int err = syncToDisk(file.handle()); err != 0) {
        file.cancelWriting();
        return out.fail(causeOfErrno(err), QString::fromLocal8Bit(std::strerror(err)));
    }
    if (!file.commit()) {
        const int err = errno;
        return out.fail(causeOfErrno(err), file.errorString());
    }
    return true;
}

bool appendWhole(const QString& path, const QByteArray& bytes, QString* error, Cause* cause) {
    const Outcome out{error, cause};
    if (cause) *cause = Cause::None;
    if (const Cause c = refusedTarget(path); c != Cause::None) return out.fail(c, causeText(c));
    QFile file(path);
    const bool existed = file.exists();
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return out.fail(causeOfErrno(errno), file.errorString());
    const qint64 before = file.size();
    errno = 0;
    bool whole = file.write(bytes) == bytes.size();
    int err = errno;
    if (whole) {
        err = syncToDisk(file.handle());
        whole = err == 0;
    }
    if (whole) return true;
    // What reached the file of a line cut short goes, so the file ends where it ended.
    const QString text = err != 0 ? QString::fromLocal8Bit(std::strerror(err)) : file.errorString();
    if (existed) file.resize(before);
    else file.remove();
    return out.fail(causeOfErrno(err), text);
}

}  // namespace files
