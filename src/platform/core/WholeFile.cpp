#include "platform/core/WholeFile.h"

#include <QSaveFile>

namespace files {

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
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace files
