#pragma once
// Every error number the program raises itself, grouped by the layer that raises it. Users and
// the support desk know them from the error boxes ("Erro (13): ..."), so they stay as they were;
// the code names them, here and nowhere else.
#include <QtGlobal>

namespace errnum {

// The old runtime's numbers, raised wherever the runtime would have raised them.
constexpr qint32 kInvalidCall = 5;             // invalid procedure call or argument
constexpr qint32 kOverflow = 6;                // a value beyond its type
constexpr qint32 kSubscriptOutOfRange = 9;     // no element at that index
constexpr qint32 kTypeMismatch = 13;           // a value that is not of the type required
constexpr qint32 kFileNotFound = 53;           // no file at that path
constexpr qint32 kDeviceIO = 57;               // a read or write of the device failed
constexpr qint32 kDiskFull = 61;               // a file's write did not go through whole
constexpr qint32 kPermissionDenied = 70;       // the file is held by another program or cannot be replaced
constexpr qint32 kPathFileAccess = 75;         // no access to the folder or file
constexpr qint32 kPathNotFound = 76;           // the folder does not exist
constexpr qint32 kObjectNotSet = 91;           // an object used before it was made
constexpr qint32 kInvalidUseOfNull = 94;       // a Null where a value is required
constexpr qint32 kObjectUnloaded = 364;        // a window that closed itself during its load
constexpr qint32 kObjectRequired = 424;        // an object is required where none was given
constexpr qint32 kBadArguments = 3001;         // arguments of the wrong type or out of range
constexpr qint32 kNoCurrentRecord = 3021;      // BOF or EOF, or the row was deleted
constexpr qint32 kItemNotFound = 3265;         // no such field or parameter
constexpr qint32 kObjectClosed = 3704;         // the recordset or connection is closed

// The data-access layer's own numbers, and what ADO raised, which the layer raises in its place.
constexpr qint32 kObjectErrorBase = -2147221504;      // 80040000: added to a plain number to make an object error
constexpr qint32 kDatabaseError = -2147171504;        // 8004C350: the database refused a call; its message is the description
constexpr qint32 kDateFormat = 50000;                 // the workstation does not read dates as dd/mm/yyyy
constexpr qint32 kSettingsUnreadable = -2147221494;   // 8004000A: its settings could not be read
constexpr qint32 kBinaryFieldProvider = -2147201504;  // 80044E20: the provider refused a binary field's write
constexpr qint32 kNoRowsInCriteria = -2147146501;     // 800524FB: no row matches the binary field's filter
constexpr qint32 kNoCounterEntry = -2147146502;       // 800524FA: the counter table has no entry for the table
constexpr qint32 kAdoCommandFailed = -2147217900;     // 80040E14: a statement failed
constexpr qint32 kAdoOpenFailed = -2147467259;        // 80004005: a connection could not be opened
// The server's native number of a procedure's own refusal (RAISERROR; RAISE EXCEPTION on the
// stand-in): its message reaches the user as it stands, without the number.
constexpr qint32 kServerUserError = 50000;

// The report engine's (source "Relatório"), also listed for template writers in
// Relatorios/README.md.
namespace report {
constexpr qint32 kTemplateMissing = 21001;     // template file not found
constexpr qint32 kTemplateSyntax = 21002;      // template text wrong (file and line), or a template field the rows lack
constexpr qint32 kUnknownParameter = 21003;    // parameter text names no parameter of the template
constexpr qint32 kUnknownFormula = 21004;      // formula text names no formula of the template, or its value does not parse
constexpr qint32 kBadValue = 21005;            // a parameter value that does not convert to its type
constexpr qint32 kSelectionRefused = 21006;    // selection formula malformed or naming an unknown field
constexpr qint32 kLogonFailed = 21007;         // no connection could be opened with the connect text
constexpr qint32 kDatabaseError = 21008;       // the database refused the data source
constexpr qint32 kQueryRefused = 21009;        // SQL query that is not one SELECT statement
constexpr qint32 kNoTemplate = 21010;          // run without a template
constexpr qint32 kExportFailed = 21011;        // the PDF file could not be written
}  // namespace report

// The security classes' checks. The menu-option and profile classes each number their own
// from 51000, so one number means different conditions in the two: each class has its names.
namespace menuOption {   // cneOpcaoMenu
constexpr qint32 kCodeBlank = 51000;           // the option's code (or the walk's upper code) blank
constexpr qint32 kBaseCodeBlank = 51001;       // the walk's base code blank
constexpr qint32 kExplanationBlank = 51002;    // a parent given and the explanation blank
constexpr qint32 kNotFound = 51006;            // deletion: no option has the code
constexpr qint32 kDeleteReadFailed = 51007;    // deletion: the option's read gave no record set
constexpr qint32 kParentBelow = 51009;         // the parent is the option itself or lies below it
constexpr qint32 kKeepReadFailed = 51010;      // Manter: the option's read gave no record set
constexpr qint32 kUpperNotFound = 51011;       // the walk: no option has the upper code
constexpr qint32 kWalkReadFailed = 51012;      // the walk: the option's read gave no record set
}  // namespace menuOption

namespace profile {   // cnePerfil
constexpr qint32 kCodeBlank = 51000;           // the profile's code blank
constexpr qint32 kDescriptionBlank = 51001;    // the description blank
constexpr qint32 kUserBlank = 51002;           // the user blank
constexpr qint32 kUpperCodeBlank = 51004;      // the walk's upper code blank
constexpr qint32 kBaseCodeBlank = 51005;       // the walk's base code blank
constexpr qint32 kNotFound = 51006;            // no profile has the code (at any level of the walk)
constexpr qint32 kReadFailed = 51007;          // the profile's read gave no record set
constexpr qint32 kUpperBelow = 51008;          // the given upper profile is the profile itself or lies below it
}  // namespace profile

namespace grant {   // cneOpcaoMenuPerfil
constexpr qint32 kOptionCodeBlank = 51050;     // the option's code blank
constexpr qint32 kProfileCodeBlank = 51051;    // the profile's code blank
constexpr qint32 kNotFound = 51052;            // deletion: no grant to delete
}  // namespace grant

namespace user {   // cneUsuario
// A required field left blank: the user's code or his check digit. The class has always raised
// both under this one number; the description says which field it was.
constexpr qint32 kRequiredBlank = 51100;
}  // namespace user

// The security windows'.
namespace profileWindow {   // frm_Cad_Perfis_1
constexpr qint32 kUserNotFound = 51006;        // the logged-in user's row is gone (the profile class's "not found")
}  // namespace profileWindow

}  // namespace errnum
