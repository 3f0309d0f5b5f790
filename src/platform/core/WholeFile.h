#pragma once
// A file the program writes replaces the one it names only once it is whole: the contents go to
// a temporary file beside the target, flushed to the disk and then renamed over it. A write that
// fails anywhere (a full disk, a device error, a temporary that cannot be made) removes the
// temporary and leaves the old file byte for byte.
#include <QString>
#include <functional>

class QIODevice;

namespace files {

// 'write' fills the device it is given and answers false when it failed. True once the target
// holds what was written; 'error', when given, receives the reason of a false.
bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

}  // namespace files
