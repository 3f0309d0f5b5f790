#pragma once
// The one writer of every file the program makes. A file replaces the one it names only once it
// is whole: the contents go to a temporary file beside the target, flushed to the disk and then
// renamed over it. A write that fails anywhere (a full disk, a device error, a temporary that
// cannot be made) removes the temporary and leaves the old file byte for byte, and says why.
#include <QString>
#include <functional>

class QIODevice;

namespace files {

// Why a file could not be written, as the user can act on it.
enum class Cause {
    None,
    DiskFull,       // no room left on the disk (or the user's quota)
    NoPermission,   // the folder or the file may not be written by this user
    InUse,          // another program holds the file
    NoFolder,       // the folder does not exist
    Other,          // the device refused the write for a reason of its own
};

// The cause in the user's words, lower case and without a full stop, to end a sentence.
QString causeText(Cause cause);

// "Não foi possível gravar o arquivo <path>: <cause>." - the sentence of a failed file.
QString failureSentence(const QString& path, Cause cause);

// 'write' fills the device it is given and answers false when it failed. True once the target
// holds what was written; 'error' and 'cause', when given, receive the reason of a false. A
// target another program holds locked is refused before anything is written.
bool writeWhole(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr,
                Cause* cause = nullptr);

// Adds 'bytes' at the end of the file (made when it is not there): all of them, or none. A write
// that fails midway cuts the file back to the size it had.
bool appendWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr, Cause* cause = nullptr);

}  // namespace files
