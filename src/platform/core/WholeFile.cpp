#include "platform/core/WholeFile.h"

#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace files {

namespace {
// The file's contents on the disk: the reason it failed, empty once they are. A file system that
// cannot say so is taken at its word.
QString syncToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) == 0 || errno == EINVAL || errno == EROFS) return {};
    return QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(file);
    return {};
#endif
}
}  // namespace

bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    QSaveFile file(path);
    // Never straight into the target: a folder where no temporary can be made refuses the write.
    file.setDirectWriteFallback(false);
    const auto fail = [&] {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    if (!write(file) || file.error() != QFileDevice::NoError) return fail();
    // What the device still holds in its buffer reaches the disk here, where its failure (a full
    // disk) is seen: commit() closes the file without looking and would rename it over the old one.
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    if (const QString motivo = syncToDisk(file); !motivo.isEmpty()) {
        file.cancelWriting();
        if (error) *error = motivo;
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace files
