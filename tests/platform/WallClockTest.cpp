// Local wall clock: tick values, the calendar, the text form and its parser, clock jumps.
#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>

using eng::DateTime;

namespace {
// Prints the fields directly instead of through ToString, so messages stay useful when ToString is
// what fails, and they include the milliseconds that ToString leaves out. Fields out of range may
// print wider than usual; snprintf then cuts the text to fit the buffer.
std::string Show(const DateTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    return text;
}
} // namespace

// Pins both directions of the conversion to fixed numbers, so that matching errors in Ticks and
// FromTicks cannot cancel out. For example, year 1 has 365 days of 864000000000 ticks, and one
// second (10000000 ticks) before its end is 315359990000000.
TEST(DateTime, KnownTickValues) {
    struct Case {
        DateTime when;
        std::int64_t ticks;
    } cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 12, 31, 23, 59, 59, 0}, 315359990000000},
        {{1900, 3, 1, 0, 0, 0, 0}, 599317056000000000}, // 1900 has no 29 February
        {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
        {{2000, 2, 29, 0, 0, 0, 0}, 630873792000000000}, // 2000 does
        {{2001, 1, 1, 0, 0, 0, 0}, 631139040000000000},
        {{2024, 2, 29, 12, 0, 0, 0}, 638448048000000000},
        {{2026, 1, 1, 0, 0, 0, 0}, 639028224000000000},
        {{2026, 3, 1, 12, 34, 56, 789}, 639079652967890000},
        {{9999, 12, 31, 23, 59, 59, 999}, 3155378975999990000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.when));
        EXPECT_TRUE(c.when.IsValid());
        EXPECT_EQ(c.when.Ticks(), c.ticks);
        EXPECT_EQ(DateTime::FromTicks(c.ticks), c.when);
        // Below a millisecond is dropped, never rounded up into the next one.
        EXPECT_EQ(DateTime::FromTicks(c.ticks + 9999), c.when);
    }
}

// Walks every day of whole 400-year cycles (the first, the last, and 1601-2400 with its
// centuries) and checks each against the plain next-day rule.
TEST(DateTime, EveryDayFollowsTheDayBefore) {
    for (int firstYear : {1, 1601, 2001, 9600}) {
        DateTime expected{firstYear, 1, 1};
        const std::int64_t firstDay = expected.Ticks() / DateTime::TicksPerDay;
        std::int64_t day = firstDay;
        // Stops as soon as the expected date enters the year after the cycle, so the run from 9600
        // never asks for year 10000, which is out of range.
        for (; expected.year < firstYear + 400; ++day) {
            // Noon rather than midnight, so that the split between day and time of day is checked
            // along with the date.
            const DateTime got =
                DateTime::FromTicks(day * DateTime::TicksPerDay + 12 * DateTime::TicksPerHour);
            // FAIL leaves the test at the first wrong day; carrying on could print a line for each
            // later day as well.
            if (got != DateTime{expected.year, expected.month, expected.day, 12})
                FAIL() << "day " << day << ": " << Show(got) << ", expected " << Show(expected);
            if (++expected.day > eng::DaysInMonth(expected.year, expected.month)) {
                expected.day = 1;
                if (++expected.month > 12) {
                    expected.month = 1;
                    ++expected.year;
                }
            }
        }
        // 400 * 365 days plus 97 leap days: 100 multiples of 4, less 4 centuries, plus the one
        // divisible by 400.
        EXPECT_EQ(day - firstDay, 146097); // the days of a 400-year cycle, wherever it starts
    }
}

TEST(DateTime, ComparesLikeItsTicks) {
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<std::int64_t> anyTicks(DateTime::MinTicks, DateTime::MaxTicks);
    for (int i = 0; i < 2000; ++i) {
        // One pair in four lies 0, 1 or 2 ms apart, since two free draws over almost 10000 years
        // would hardly ever be equal or adjacent.
        const std::int64_t a = anyTicks(rng), b = i % 4 == 0 ? a + 10000 * (i % 3) : anyTicks(rng);
        const DateTime da = DateTime::FromTicks(a), db = DateTime::FromTicks(b);
        ASSERT_TRUE(da.IsValid()) << a;
        ASSERT_EQ(da.Ticks(), a - a % DateTime::TicksPerMillisecond);
        // Whole milliseconds are what a DateTime holds, so two tick counts within the same
        // millisecond must compare equal, not less.
        const std::int64_t ma = a / 10000, mb = b / 10000;
        ASSERT_EQ(da < db, ma < mb) << a << " " << b;
        ASSERT_EQ(da == db, ma == mb) << a << " " << b;
    }
}

// ToString and Parse are each held against the literal text, not just against each other. The form
// is month first with a 24-hour clock, and 4 July would show a swap of month and day.
TEST(DateTime, TextFormRoundTripsToTheSecond) {
    struct Case {
        DateTime when;
        const char* text;
    } cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, "01/01/0001 00:00:00"},
        {{2001, 1, 1, 0, 0, 0, 0}, "01/01/2001 00:00:00"},
        {{2024, 2, 29, 23, 59, 59, 0}, "02/29/2024 23:59:59"},
        {{2000, 2, 29, 12, 0, 0, 0}, "02/29/2000 12:00:00"},
        {{2025, 12, 31, 23, 59, 59, 0}, "12/31/2025 23:59:59"},
        {{2026, 1, 1, 0, 0, 1, 0}, "01/01/2026 00:00:01"},
        {{2026, 7, 4, 9, 5, 7, 0}, "07/04/2026 09:05:07"},
        {{9999, 12, 31, 23, 59, 59, 0}, "12/31/9999 23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.when.ToString(), c.text);
        auto parsed = DateTime::Parse(c.text);
        // ASSERT, because the next line dereferences the optional, which must not be empty.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.when);
    }
    // Milliseconds are not written; the second stays.
    const DateTime withMs{2026, 3, 1, 12, 34, 56, 789};
    EXPECT_EQ(*DateTime::Parse(withMs.ToString()), (DateTime{2026, 3, 1, 12, 34, 56, 0}));
}

TEST(DateTime, ParserRejectsAnythingElse) {
    const char* bad[] = {
        "",
        "garbage",
        "638448048000000000", // a tick count is not a date
        "2/29/2024 23:59:59", // digits are fixed
        "02/29/2024 3:59:59",
        "02/29/2023 00:00:00", // no leap day in 2023
        "02/29/1900 00:00:00", // nor in 1900
        "04/31/2024 00:00:00",
        "13/01/2024 00:00:00",
        "00/10/2024 00:00:00",
        "01/00/2024 00:00:00",
        "01/32/2024 00:00:00",
        "01/01/0000 00:00:00", // there is no year 0
        "01/01/2024 24:00:00",
        "01/01/2024 23:60:00",
        "01/01/2024 23:59:60",
        "01/01/2024 23:59:59 ",
        " 01/01/2024 23:59:59",
        "01/01/2024 23:59:59.123",
        "01-01-2024 23:59:59",
        "01/01/2024T23:59:59",
        "01/01/20a4 00:00:00",
        "+1/01/2024 00:00:00",
        "-1/01/2024 00:00:00",
        "2024-01-01 00:00:00",
    };
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
    // A string_view that stops short of a longer buffer reads only its own bytes.
    const std::string_view cut = std::string_view("01/01/2024 23:59:59").substr(0, 18);
    // The cut leaves "01/01/2024 23:59:5". A parser that read one byte too far would find the
    // final 9 and accept it.
    EXPECT_FALSE(DateTime::Parse(cut).has_value());
}

// Results that would leave the calendar stop at its first or last millisecond, and a NaN leaves
// the time unchanged. Going back 366 days from 1 January 2026 spends 365 on 2025 and one more to
// reach 31 December 2024.
TEST(DateTime, AddingTimeCrossesDaysMonthsAndYears) {
    struct Case {
        DateTime from;
        double seconds;
        DateTime to;
    } cases[] = {
        {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, 0}, -1, {2023, 12, 31, 23, 59, 59}},
        {{2024, 2, 28, 23, 0, 0}, 3600, {2024, 2, 29, 0, 0, 0}},
        {{2024, 2, 28, 23, 0, 0}, 25 * 3600, {2024, 3, 1, 0, 0, 0}},
        {{2023, 2, 28, 23, 0, 0}, 3600, {2023, 3, 1, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0}, 1800, {2026, 1, 1, 0, 30, 0}},
        {{2026, 1, 1, 0, 0, 0}, 0.25, {2026, 1, 1, 0, 0, 0, 250}},
        {{2026, 1, 1, 0, 0, 0}, -366.0 * 86400, {2024, 12, 31, 0, 0, 0}},
        {{1, 1, 1, 0, 0, 1}, -5, {1, 1, 1, 0, 0, 0}},                      // stops at the start
        {{9999, 12, 31, 23, 0, 0}, 1e30, {9999, 12, 31, 23, 59, 59, 999}}, // and at the end
        {{2026, 1, 1, 0, 0, 0}, std::nan(""), {2026, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.from) + " + " + std::to_string(c.seconds));
        EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to) << Show(c.from.AddSeconds(c.seconds));
    }
    const DateTime leapDay{2024, 2, 29, 6, 0, 0};
    // 366 days would be needed to reach 1 March 2025, so 365 end on 28 February.
    EXPECT_EQ(leapDay.AddDays(365), (DateTime{2025, 2, 28, 6, 0, 0}));
    EXPECT_EQ(leapDay.AddDays(-1), (DateTime{2024, 2, 28, 6, 0, 0}));
    EXPECT_EQ(leapDay.AddHours(-6.5), (DateTime{2024, 2, 28, 23, 30, 0}));
    // Adding the largest 64-bit value to a positive tick count would overflow, so the limit has to
    // be applied without forming the plain sum.
    EXPECT_EQ(leapDay.AddTicks(std::numeric_limits<std::int64_t>::max()),
              DateTime::FromTicks(DateTime::MaxTicks));
    EXPECT_EQ(leapDay.AddTicks(std::numeric_limits<std::int64_t>::min()), DateTime{});
    // The result is the second argument minus the first: positive when the second is later.
    EXPECT_DOUBLE_EQ(eng::SecondsBetween(leapDay, leapDay.AddHours(1)), 3600.0);
    EXPECT_DOUBLE_EQ(eng::SecondsBetween(leapDay.AddHours(1), leapDay), -3600.0);
    EXPECT_EQ(DateTime::FromTicks(-1), DateTime{});
    EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<std::int64_t>::max()),
              (DateTime{9999, 12, 31, 23, 59, 59, 999}));
}

// One clock carries its time from step to step, so each expected value depends on the calls before
// it.
TEST(ManualWallClock, JumpsByHoursAndYearsBothWays) {
    eng::ManualWallClock clock(DateTime{2026, 1, 1, 0, 0, 0});
    EXPECT_EQ(clock.NowTicks(), 639028224000000000);
    clock.Advance(3600);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 1, 0, 0}));
    clock.Advance(-2 * 3600);
    EXPECT_EQ(clock.Now(), (DateTime{2025, 12, 31, 23, 0, 0}));
    // From 31 December 2025, three calendar years back are 1096 days. These 1095 stop one day
    // short, on 1 January 2023.
    clock.Advance(-3.0 * 365 * 86400); // across the leap day of 2024
    EXPECT_EQ(clock.Now(), (DateTime{2023, 1, 1, 23, 0, 0}));
    clock.Advance(10.0 * 365 * 86400 + 3 * 86400); // 2024, 2028 and 2032 have 29 February
    EXPECT_EQ(clock.Now(), (DateTime{2033, 1, 1, 23, 0, 0}));

    // Ticks are kept whole, below the millisecond too.
    clock.SetTicks(631139040000000001);
    // One tick past midnight: NowTicks keeps it, while Now drops it and shows midnight.
    EXPECT_EQ(clock.NowTicks(), 631139040000000001);
    EXPECT_EQ(clock.Now(), (DateTime{2001, 1, 1}));
    // Now one tick before midnight, which reads as the last millisecond of the previous day
    // because the rest is cut off, not rounded.
    clock.AdvanceTicks(-2);
    EXPECT_EQ(clock.Now(), (DateTime{2000, 12, 31, 23, 59, 59, 999}));

    // Year 2 starts only 365 days after the first tick, so going back 800 days must stop at the
    // lower limit.
    clock.Set(DateTime{2, 1, 1});
    clock.Advance(-800.0 * 86400);
    EXPECT_EQ(clock.NowTicks(), DateTime::MinTicks);
    clock.Set(DateTime{9999, 6, 1});
    clock.Advance(1.0 * 365 * 86400);
    EXPECT_EQ(clock.NowTicks(), DateTime::MaxTicks);
    clock.SetTicks(-5);
    EXPECT_EQ(clock.NowTicks(), DateTime::MinTicks);
}

namespace {
// tm_year counts from 1900 and tm_mon from 0, hence the offsets. A tm has no fraction of a second,
// so the milliseconds stay 0.
std::int64_t TicksOf(const std::tm& tm) {
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}.Ticks();
}
// Uses the time zone the C library currently holds, so after a change of TZ, tzset must run before
// this.
std::int64_t LocalTicks(std::time_t t) {
    std::tm tm{};
    ::localtime_r(&t, &tm);
    return TicksOf(tm);
}

// The system clock agrees with the C library's local time, taken on both sides of it.
void ExpectSystemClockIsLocalTime() {
    eng::SystemWallClock clock;
    const std::time_t before = std::time(nullptr);
    const std::int64_t now = clock.NowTicks();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now, LocalTicks(before));
    // time() drops the fraction, so the reading may lie up to a second beyond the later stamp:
    // with both stamps at second 10, a reading of 10.7 is right and the bound is 11.
    EXPECT_LT(now, LocalTicks(after) + DateTime::TicksPerSecond);
    EXPECT_TRUE(clock.Now().IsValid());
}
} // namespace

TEST(SystemWallClock, GivesTheLocalTime) {
    ExpectSystemClockIsLocalTime();
#ifndef __EMSCRIPTEN__ // the browser's time zone is its own; TZ is not consulted there
    // In a zone 5 h 30 min east of UTC, so that UTC passed off as local time would show.
    const char* oldTz = std::getenv("TZ");
    // Copied because setenv may invalidate the text getenv returned. From here on oldTz serves
    // only to tell an unset TZ from an empty one.
    const std::string saved = oldTz ? oldTz : "";
    ::setenv("TZ", "XST-5:30", 1);
    ::tzset();
    // In this form of TZ the sign is reversed: -5:30 means ahead of UTC.
    ExpectSystemClockIsLocalTime();
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    // Confirms that the zone change took effect; otherwise, on a machine set to UTC, the check
    // above would prove nothing. 330 minutes are 5 h 30 min, and the zone names no summer time, so
    // this holds all year.
    EXPECT_EQ(LocalTicks(t) - TicksOf(utc), 330 * 60 * DateTime::TicksPerSecond);
    // Puts the zone back for later tests in this process. The checks above are EXPECTs, which do
    // not return early, so a failed one still gets here.
    if (oldTz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
#endif
}
