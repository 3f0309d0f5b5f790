#include "platform/report/Format.h"
#include "platform/core/Format.h"
#include "platform/report/Formula.h"
#include <QDateTime>

namespace report {
namespace {

QString normalised(const QString& format) { return format.trimmed().toLower(); }

}  // namespace

bool isKnownFormat(const QString& format) {
    static const QStringList known = {"", "money", "#,##0.00", "#,##0", "0", "0.00", "date",
                                      "dd/mm/yyyy", "datetime", "dd/mm/yyyy hh:mm:ss", "text"};
    return known.contains(normalised(format));
}

QString formatValue(const QVariant& v, const QString& format) {
    if (!v.isValid() || v.isNull()) return QString();
    const QString f = normalised(format);
    if (f == "text") return v.toString();
    if (f == "money" || f == "#,##0.00" || f == "#,##0" || f == "0" || f == "0.00") {
        bool ok = false;
        const double d = value::toNumber(v, &ok);
        if (!ok) return v.toString();
        const int decimals = (f == "#,##0" || f == "0") ? 0 : 2;
        return fmt::number(d, decimals, f.startsWith('#') || f == "money");
    }
    if (f == "date" || f == "dd/mm/yyyy" || f == "datetime" || f == "dd/mm/yyyy hh:mm:ss") {
        QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay()
                       : v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                            : parseDateTime(v.toString());
        if (!dt.isValid()) return v.toString();
        const bool withTime = f == "datetime" || f == "dd/mm/yyyy hh:mm:ss";
        return withTime ? fmt::dateTime(dt) : fmt::date(dt.date());
    }
    return value::toText(v);
}

QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    static const char* forms[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "d/M/yyyy",
                                  "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"};
    for (const char* f : forms) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
    }
    // Drivers may add fractions of a second.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    return dt;
}

}  // namespace report
