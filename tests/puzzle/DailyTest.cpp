// The daily puzzle: one level per date, byte for byte the same on every build, proven, in its
// weekday's band; the calendar it counts days with; the star rule.
#include "puzzle/Daily.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

namespace {

using puzzle::CalendarDate;

// FNV-1a over the written level: the expected values below were taken from the native build,
// and the WebAssembly build of this test checks the same bytes against them.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

struct DailyCase {
    const char* date;
    int weekday; // 0 = Monday
    uint64_t hash;
};

const DailyCase kDates[] = {
    {"2024-02-29", 3, 0xe7684bf4843206b3ull}, // a leap day
    {"2026-12-31", 3, 0x6c08795bcf235626ull}, // a year's end
    {"2027-01-01", 4, 0xfd97cffc000d52b8ull}, // the next day, a new year
    {"1999-07-18", 6, 0xd8efcf034c8ee7f5ull}, // before 2000, a Sunday
    {"2100-03-01", 0, 0xeac0a0ca4fc47e12ull}, // 2100 is no leap year; a Monday
    {"2027-01-04", 0, 0x6eb7ea7b09233e53ull}, {"2027-01-09", 5, 0x7c2e194978fef535ull},
    {"2027-01-05", 1, 0xed6df0876af4af8dull}, {"2027-01-06", 2, 0xf0e36a09bcc8cd1cull},
};

TEST(DailyPuzzle, EachDateDealsItsOwnProvenLevelInItsWeekdaysBand) {
    for (const DailyCase& c : kDates) {
        SCOPED_TRACE(c.date);
        const auto date = puzzle::ParseDate(c.date);
        ASSERT_TRUE(date);
        EXPECT_EQ(puzzle::Weekday(*date), c.weekday);
        const auto daily = puzzle::MakeDailyPuzzle(*date);
        ASSERT_TRUE(daily);
        const std::string text = WriteLevel(daily->level);
        EXPECT_EQ(Fnv1a(text), c.hash) << std::hex << "0x" << Fnv1a(text) << "ull\n" << text;

        // Proven: the stored solution wins, and no shorter one exists.
        const LevelParseResult parsed = ParseLevel(text, c.date);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        const puzzle::SolveResult solved = puzzle::SolveLevel(*parsed.level, puzzle::kToolBudget);
        ASSERT_EQ(solved.verdict, puzzle::Verdict::Solved);
        EXPECT_EQ(int(solved.moves.size()), *parsed.level->par);
        EXPECT_TRUE(puzzle::Replay(*parsed.level, parsed.level->solution).won);

        const puzzle::DailyBand band = puzzle::BandFor(c.weekday);
        EXPECT_EQ(parsed.level->NumberOfColor, band.colours);
        EXPECT_EQ(parsed.level->hiidenRings, band.hidden);
        EXPECT_EQ(parsed.level->blockers.size(), band.blocker ? 1u : 0u);
        EXPECT_GE(*parsed.level->par, band.minPar);
        EXPECT_EQ(parsed.level->name, std::string("Daily ") + c.date);
    }
}

TEST(DailyPuzzle, NeighbouringDatesDealDifferentLevels) {
    const auto a = puzzle::MakeDailyPuzzle({2027, 1, 4});
    const auto b = puzzle::MakeDailyPuzzle({2027, 1, 11}); // the same weekday, a week on
    ASSERT_TRUE(a && b);
    EXPECT_NE(WriteLevel(a->level), WriteLevel(b->level));
}

TEST(DailyPuzzle, BandsGrowThroughTheWeek) {
    for (int day = 1; day < 7; ++day) {
        const auto before = puzzle::BandFor(day - 1), band = puzzle::BandFor(day);
        EXPECT_GE(band.colours, before.colours);
        EXPECT_GE(band.minPar, before.minPar);
    }
    EXPECT_STREQ(puzzle::BandFor(0).difficulty, "easy");
    EXPECT_STREQ(puzzle::BandFor(6).difficulty, "hard");
}

TEST(DailyPuzzle, DatesParseOnlyWhenTheyExist) {
    EXPECT_TRUE(puzzle::ParseDate("2024-02-29"));
    EXPECT_TRUE(puzzle::ParseDate("0001-01-01"));
    EXPECT_TRUE(puzzle::ParseDate("9999-12-31"));
    for (const char* bad : {"2023-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-01-32",
                            "0000-01-01", "2027-1-04", "2027/01/04", "", "2027-01-04x", "20a7-01-04"})
        EXPECT_FALSE(puzzle::ParseDate(bad)) << bad;
    EXPECT_EQ(puzzle::DateText({2027, 1, 4}), "2027-01-04");
    EXPECT_EQ(puzzle::DateText({999, 3, 9}), "0999-03-09");
}

TEST(DailyPuzzle, DayNumbersRoundTripAcrossTheCalendar) {
    EXPECT_EQ(puzzle::DayNumber({1, 1, 1}), 0);
    EXPECT_EQ(puzzle::DayNumber({2000, 3, 1}) - puzzle::DayNumber({2000, 2, 28}), 2);
    EXPECT_EQ(puzzle::DayNumber({1900, 3, 1}) - puzzle::DayNumber({1900, 2, 28}), 1);
    for (int64_t day = 0; day < 3'652'059; day += 997) {
        const CalendarDate d = puzzle::DateOfDay(day);
        EXPECT_EQ(puzzle::DayNumber(d), day);
        EXPECT_EQ(puzzle::ParseDate(puzzle::DateText(d)), d);
    }
}

TEST(DailyPuzzle, StarsFollowParAndAQuarterOfIt) {
    struct Case {
        int moves, par, stars;
    } const cases[] = {{12, 12, 3}, {11, 12, 3}, {13, 12, 2}, {15, 12, 2}, {16, 12, 1},
                       {14, 13, 2}, {17, 13, 2}, {18, 13, 1}, {2, 1, 2},   {3, 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(puzzle::StarsFor(c.moves, c.par), c.stars) << c.moves << "/" << c.par;
}

} // namespace
