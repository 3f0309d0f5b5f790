// Call texts composed from typed arguments, and the database kind read from a connection string.
#include "data_access/CallText.h"
#include "data_access/DatabaseKind.h"
#include <gtest/gtest.h>

using database::Arg;
using database::argumentText;
using database::callText;

// Every call text of the system is compared by the server as written: quotes, blanks and
// separators must come out exactly.
TEST(CallText, ArgumentsAsTheProceduresReadThem) {
    const QDate d(2024, 3, 5);
    const struct {
        QString texto;
        const char* esperado;
    } casos[] = {
        {callText("CNC_CONS_SC", {}), "CNC_CONS_SC"},
        {callText("CNC_CONS_USU", {Arg::text("d'Ávila")}), "CNC_CONS_USU 'd''Ávila'"},
        {callText("P", {Arg::text(""), Arg::text(" a ")}), "P '', ' a '"},
        {callText("P", {Arg::textOrNull(" "), Arg::textOrNull("x", "null")}), "P NULL, 'x'"},
        {callText("P", {Arg::number(-7), Arg::number(0)}), "P -7, 0"},
        {callText("P", {Arg::date(d), Arg::dateTime(QDateTime(d, QTime(8, 9, 10)))}),
         "P '05/03/2024', '05/03/2024 08:09:10'"},
        {callText("P", {Arg::null(), Arg::null("Null")}), "P NULL, Null"},
        {callText("CNC_CONS_SC_IN", {Arg::raw("IN('  ','CM')")}), "CNC_CONS_SC_IN IN('  ','CM')"},
        {callText("P", {Arg::rawOrNull(""), Arg::rawOrNull(" 12 "), Arg::rawOrNull("", " 1")}), "P NULL,  12 ,  1"},
        // the separators a call gives, and one argument's own
        {callText(" sp_X", {Arg::raw("1"), Arg::text("a"), Arg::text("b").after(", ")}, {"  ", ","}),
         " sp_X  1,'a', 'b'"},
        {callText("P", {Arg::text("a"), Arg::null().after("         ,  ")}, {" ", "         , "}),
         "P 'a'         ,  NULL"},
        {argumentText({Arg::rawOrNull("", "null"), Arg::text("S")}, ","), "null,'S'"},
        // a number text goes bare only when it is digits and nothing else, a line break included
        {callText("P", {Arg::numberText("204"), Arg::numberText(" "), Arg::numberText("204\n"), Arg::numberText("-4")}),
         "P 204, NULL, '204\n', '-4'"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.texto.toStdString(), c.esperado);
}

// A key handed on as text reaches a call as the day every reader of a day reads in it, its time
// dropped; a text that is no day goes quoted as it stands.
TEST(CallText, KeyDatesAsEveryReaderReadsThem) {
    const struct {
        const char* chave;
        const char* escrito;
    } casos[] = {{"09/02/2024", "'09/02/2024'"},        {"9/2/2024 10:30:15", "'09/02/2024'"},
                 {"2024-02-09T10:30:15", "'09/02/2024'"}, {"15/03/31", "'15/03/2031'"},
                 {"15/03/95", "'15/03/1995'"},          {"31/02/2024", "'31/02/2024'"},
                 {"d'ia", "'d''ia'"}};
    for (const auto& c : casos) EXPECT_EQ(Arg::dateText(c.chave).written().toStdString(), c.escrito) << c.chave;
}

// One string, three rules: the dialect, the CALL form of the connection object and the kind of
// the template rows each read a connection string their own way, and must keep doing so.
TEST(DatabaseKind, TheThreeRulesOfAConnectionString) {
    const struct {
        const char* conn;
        int dialect;
        bool callForm;
        const char* bank;
    } casos[] = {
        {"Provider=SQLOLEDB;Data Source=x;", 0, false, "SQL"},
        {"Provider=OraOLEDB.Oracle;Data Source=x;", 1, true, "ORACLE"},
        {"Provider=MSDAORA.1;", 1, true, "ORACLE"},
        {"Provider=OraOLEDB;", 1, false, ""},
        {"Driver={Oracle in OraClient};Dbq=x;", 0, true, ""},
        {"Provider=SQLOLEDB;Data Source=oracle01;", 0, true, "SQL"},
        {"Provider=PostgreSQL;Server=h;", 2, false, "POSTGRES"},
        {"Provider=SQLNCLI11;", 0, false, ""},
        {"", 0, false, ""},
    };
    for (const auto& c : casos) {
        for (int vez = 0; vez < 2; ++vez) {   // the second answer comes from the cache
            const DatabaseKind::Kind k = DatabaseKind::of(c.conn);
            EXPECT_EQ(k.dialect, c.dialect) << c.conn;
            EXPECT_EQ(k.callForm, c.callForm) << c.conn;
            EXPECT_EQ(k.templateBank.toStdString(), c.bank) << c.conn;
        }
    }
}
