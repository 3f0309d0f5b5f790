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
