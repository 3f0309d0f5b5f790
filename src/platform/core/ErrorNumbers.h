#pragma once
// The numbers of the old runtime's errors that the program raises itself. Users and the support
// desk know them from the error boxes ("Erro (13): ..."), so they stay as they were; the code
// names them.
#include <QtGlobal>

namespace errnum {

constexpr qint32 kInvalidCall = 5;             // invalid procedure call or argument
constexpr qint32 kOverflow = 6;
constexpr qint32 kSubscriptOutOfRange = 9;
constexpr qint32 kTypeMismatch = 13;
constexpr qint32 kFileNotFound = 53;
constexpr qint32 kDeviceIO = 57;
constexpr qint32 kPathFileAccess = 75;
constexpr qint32 kPathNotFound = 76;
constexpr qint32 kObjectNotSet = 91;
constexpr qint32 kInvalidUseOfNull = 94;
constexpr qint32 kObjectUnloaded = 364;        // a window that closed itself during its load
constexpr qint32 kObjectRequired = 424;
constexpr qint32 kBadArguments = 3001;         // arguments of the wrong type or out of range
constexpr qint32 kNoCurrentRecord = 3021;      // BOF or EOF, or the row was deleted
constexpr qint32 kItemNotFound = 3265;         // no such field or parameter
constexpr qint32 kObjectClosed = 3704;         // the recordset or connection is closed

// The data-access layer's own numbers, and what ADO raised, which the layer raises in its place.
constexpr qint32 kSettingsUnreadable = -2147221494;   // 8004000A: its settings could not be read
constexpr qint32 kBinaryFieldProvider = -2147201504;  // 80044E20: the provider refused a binary field's write
constexpr qint32 kNoRowsInCriteria = -2147146501;     // 800524FB: no row matches the binary field's filter
constexpr qint32 kNoCounterEntry = -2147146502;       // 800524FA: the counter table has no entry for the table
constexpr qint32 kAdoCommandFailed = -2147217900;     // 80040E14: a statement failed
constexpr qint32 kAdoOpenFailed = -2147467259;        // 80004005: a connection could not be opened

}  // namespace errnum
