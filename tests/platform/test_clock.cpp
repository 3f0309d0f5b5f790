// The one clock: pinned moments and a date pinned from the environment.
#include "platform/core/Clock.h"
#include <gtest/gtest.h>

// In a build for the demo and the tests a date pinned from ZEL_HOJE keeps the time of day
// running; in a production build the variable moves nothing, since the login's security checks
// follow this day. A moment pinned by the program itself wins; unpin returns to the real date.
TEST(Clock, DataFixadaPeloAmbiente) {
    qputenv("ZEL_HOJE", "2024-06-30");
    const bool fixou = Clock::pinFromEnvironment();
    EXPECT_EQ(fixou, Clock::environmentPinAllowed());
    EXPECT_EQ(Clock::pinnedFromEnvironment(), fixou);
    EXPECT_EQ(Clock::pinned(), fixou);
    EXPECT_EQ(Clock::today(), fixou ? QDate(2024, 6, 30) : QDate::currentDate());
    EXPECT_LE(qAbs(Clock::now().time().msecsTo(QTime::currentTime())), 5000);
    Clock::pin(QDateTime(QDate(2023, 1, 2), QTime(10, 0)));
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2023, 1, 2), QTime(10, 0)));
    EXPECT_FALSE(Clock::pinnedFromEnvironment());
    Clock::unpin();
    EXPECT_EQ(Clock::today(), QDate::currentDate());
    qunsetenv("ZEL_HOJE");
    EXPECT_FALSE(Clock::pinFromEnvironment());
    EXPECT_FALSE(Clock::pinned());
}

// The pinned day is a date, not a distance from the wall clock: a client started before
// midnight keeps the base's day after it, the time of day still running.
TEST(Clock, DiaFixadoAtravessaAMeiaNoite) {
    if (!Clock::environmentPinAllowed()) GTEST_SKIP() << "a production build ignores ZEL_HOJE";
    const QTimeZone zona("America/Sao_Paulo");
    QDateTime parede(QDate(2024, 7, 1), QTime(23, 59, 30), zona);
    Clock::setWallTime([&parede] { return parede; });
    Clock::setWorkstationZone(zona);
    qputenv("ZEL_HOJE", "2024-06-30");
    ASSERT_TRUE(Clock::pinFromEnvironment());
    const struct { int segundos; QTime hora; } passos[] = {
        {0, QTime(23, 59, 30)}, {60, QTime(0, 0, 30)}, {86400, QTime(0, 0, 30)}};
    for (const auto& p : passos) {
        parede = parede.addSecs(p.segundos);
        EXPECT_EQ(Clock::now(), QDateTime(QDate(2024, 6, 30), p.hora)) << parede.toString().toStdString();
        EXPECT_TRUE(Clock::pinnedFromEnvironment());
    }
    Clock::unpin();
    EXPECT_EQ(Clock::today(), QDate(2024, 7, 3));
    Clock::setWallTime({});
    Clock::setWorkstationZone(QTimeZone());
    qunsetenv("ZEL_HOJE");
}
