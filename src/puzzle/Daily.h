// The daily puzzle: one proven level per calendar date, the same on every host and device, and
// the star rule its win panel shares with the levels.
#pragma once
#include "puzzle/LevelFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace puzzle {

struct CalendarDate {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..days in the month
    auto operator<=>(const CalendarDate&) const = default;
};

// "YYYY-MM-DD", years 1 to 9999; nothing for any other text or a date that does not exist.
std::optional<CalendarDate> ParseDate(std::string_view text);
std::string DateText(const CalendarDate& date);
// Days since 0001-01-01 (day 0), in the proleptic Gregorian calendar.
int64_t DayNumber(const CalendarDate& date);
CalendarDate DateOfDay(int64_t dayNumber);
// 0 = Monday ... 6 = Sunday.
int Weekday(const CalendarDate& date);

// What a weekday's puzzle is made of: Monday gentle, Sunday hard.
struct DailyBand {
    int colours = 4;
    int emptyPoles = 2;
    int capacity = 4;
    bool hidden = false;
    bool blocker = false;
    int minPar = 0; // deals with a shorter optimum are passed over
    const char* difficulty = "easy";
};
DailyBand BandFor(int weekday);

struct DailyPuzzle {
    CalendarDate date;
    LevelDefinition level; // proven: par and an optimal solution filled in
    uint64_t seed = 0;     // the accepted deal's seed
    int attempts = 0;      // deals tried
};

// The date's puzzle. Decided by integers alone (the deal's own random source, the solver's
// exact search), so WriteLevel gives the same bytes natively and in WebAssembly. None only when
// no deal of the date could be proven within the search budget, which the date table's test
// would show.
std::optional<DailyPuzzle> MakeDailyPuzzle(const CalendarDate& date);

// Stars for winning in `moves` with an optimum of `par`: 3 at par or better, 2 within a quarter
// of par (rounded up) over it, else 1.
int StarsFor(int moves, int par);

} // namespace puzzle
