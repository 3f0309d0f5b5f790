#include "platform/core/AppError.h"
#include "platform/core/Format.h"
#include "platform/odbc/Recordset.h"
#include "platform/report/Format.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Texts of a day as keys, columns, drivers and other programs give them; an invalid day is no day.
const struct {
    const char* texto;
    QDate dia;
    QTime hora;
} kDias[] = {
    {"09/02/2024", {2024, 2, 9}, {0, 0}},
    {" 9/2/2024 ", {2024, 2, 9}, {0, 0}},
    {"2024-02-09", {2024, 2, 9}, {0, 0}},
    {"09/02/2024 10:30:15", {2024, 2, 9}, {10, 30, 15}},
    {"9/2/2024 7:05", {2024, 2, 9}, {7, 5}},
    {"2024-02-09T10:30:15.250", {2024, 2, 9}, {10, 30, 15, 250}},
    {"2024-02-09 10:30:15.123456", {2024, 2, 9}, {10, 30, 15, 123}},
    // Two-digit years: one window, 1950 to 2049, for every reader.
    {"15/03/31", {2031, 3, 15}, {0, 0}},
    {"15/03/95", {1995, 3, 15}, {0, 0}},
    {"31/12/49", {2049, 12, 31}, {0, 0}},
    {"01/01/50", {1950, 1, 1}, {0, 0}},
    {"15/03/2031 00:00:00", {2031, 3, 15}, {0, 0}},
    // Never a month and day swapped, a day that does not exist or a time out of the day.
    {"02/30/2024", {}, {}},
    {"31/02/2024", {}, {}},
    {"2024/02/09", {}, {}},
    {"09/02/202", {}, {}},
    {"09/02/2024T10:30", {}, {}},
    {"09/02/2024 24:00", {}, {}},
    {"09/02/2024 lixo", {}, {}},
    {"", {}, {}},
};

}  // namespace

// The same text reads as the same day (or as none) in fmt, in a recordset's filter and in the
// report engine: no reader keeps forms or a two-digit-year window of its own.
TEST(DayReaders, EveryReaderReadsTheSameDay) {
    for (const auto& c : kDias) {
        const QString texto = QString::fromLatin1(c.texto);
        const QDateTime esperado = c.dia.isValid() ? QDateTime(c.dia, c.hora) : QDateTime();
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(fmt::readDateAnyForm(texto), c.dia);
        EXPECT_EQ(fmt::readDateTimeAnyForm(texto), esperado);

        EXPECT_EQ(report::formatValue(texto, "datetime"), c.dia.isValid() ? fmt::dateTime(esperado) : texto);

        odbc::Recordset rs({{"Id", odbc::adInteger}, {"Data", odbc::adDBTimeStamp}});
        rs.appendRows({{1, QDateTime(QDate(2024, 2, 9), QTime(0, 0))}, {2, esperado}, {3, QDateTime(c.dia, c.hora.addSecs(1))}});
        if (c.dia.isValid()) {
            rs.setFilter(QStringLiteral("Data = #%1#").arg(texto.trimmed()));
            ASSERT_GE(rs.recordCount(), 1);
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) EXPECT_EQ(rs.value("Data").toDateTime(), esperado);
        } else {
            EXPECT_THROW(rs.setFilter(QStringLiteral("Data = #%1#").arg(texto)), AppError);
        }
    }
}

// The readers of a day written in one form only: a file's field, a month key, a compact day.
TEST(DayReaders, OneFormOnly) {
    const struct {
        QDate (*ler)(const QString&);
        const char* texto;
        QDate dia;
    } casos[] = {
        {fmt::readDayMonthYear, "09/02/2024", {2024, 2, 9}},
        {fmt::readDayMonthYear, "9/2/2024", {2024, 2, 9}},
        {fmt::readDayMonthYear, "09/02/24", {}},
        {fmt::readDayMonthYear, "2024-02-09", {}},
        {fmt::readDayMonthYear, "09/02/2024 10:30", {}},
        {fmt::readDayMonthYear, "31/02/2024", {}},
        {fmt::readMonth, "2024/06", {2024, 6, 1}},
        {fmt::readMonth, "2024-06", {2024, 6, 1}},
        {fmt::readMonth, "2024/13", {}},
        {fmt::readMonth, "2024/6", {}},
        {fmt::readCompactDate, "20240630", {2024, 6, 30}},
        {fmt::readCompactDate, "20240631", {}},
        {fmt::readCompactDate, "2024063", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(c.ler(QString::fromLatin1(c.texto)), c.dia) << c.texto;
}
