// The one clock: pinned moments and a date pinned from the environment.
#include "platform/core/Clock.h"
#include <gtest/gtest.h>

// A date pinned from ZEL_HOJE keeps the time of day running; unpin returns to the real date.
TEST(Clock, DataFixadaPeloAmbiente) {
    qputenv("ZEL_HOJE", "2024-06-30");
    Clock::pinFromEnvironment();
    EXPECT_EQ(Clock::today(), QDate(2024, 6, 30));
    EXPECT_LE(qAbs(Clock::now().time().msecsTo(QTime::currentTime())), 5000);
    Clock::pin(QDateTime(QDate(2023, 1, 2), QTime(10, 0)));
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2023, 1, 2), QTime(10, 0)));
    Clock::unpin();
    EXPECT_EQ(Clock::today(), QDate::currentDate());
    qunsetenv("ZEL_HOJE");
    Clock::pinFromEnvironment();
    EXPECT_FALSE(Clock::pinned());
}
