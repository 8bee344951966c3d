// The daily puzzle: a date's seed, its weekday's band, deals until one is proven.
#include "puzzle/Daily.h"

#include "puzzle/Generator.h"
#include "puzzle/Solver.h"

#include <string>

namespace puzzle {

namespace {

bool Leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// Civil date <-> day count (Howard Hinnant's algorithm), shifted so 0001-01-01 is day 0.
constexpr int64_t kDayOfYearOne = 719162; // 1970-01-01 is this many days after 0001-01-01

int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The search budget of one deal: far more than any band's level needs, small enough that a
// deal past it is passed over quickly.
constexpr SolveLimits kDailyLimits{400'000, 256ull * 1024 * 1024};
constexpr int kMaxAttempts = 64;

} // namespace

std::optional<CalendarDate> ParseDate(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    CalendarDate d;
    if (!digits(0, 4, d.year) || !digits(5, 2, d.month) || !digits(8, 2, d.day)) return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

namespace {

// As printf's "%0*d" writes it, without pulling printf into the shipped build.
void PutPadded(std::string& text, int value, int width) {
    const std::string digits = std::to_string(value < 0 ? -int64_t{value} : int64_t{value});
    if (value < 0) {
        text.push_back('-');
        --width;
    }
    if (static_cast<int>(digits.size()) < width) text.append(static_cast<size_t>(width) - digits.size(), '0');
    text += digits;
}

} // namespace

std::string DateText(const CalendarDate& date) {
    std::string text;
    PutPadded(text, date.year, 4);
    text.push_back('-');
    PutPadded(text, date.month, 2);
    text.push_back('-');
    PutPadded(text, date.day, 2);
    return text;
}

int64_t DayNumber(const CalendarDate& date) {
    return DaysFromCivil(date.year, date.month, date.day) + kDayOfYearOne;
}

CalendarDate DateOfDay(int64_t dayNumber) {
    const int64_t z = dayNumber - kDayOfYearOne + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

int Weekday(const CalendarDate& date) {
    // 0001-01-01 was a Monday.
    return int(DayNumber(date) % 7);
}

DailyBand BandFor(int weekday) {
    // Colours and the extras grow through the week; the least par keeps a gentle day from
    // dealing a two-move level and a hard one from dealing an easy one.
    static constexpr DailyBand kBands[7] = {
        {4, 2, 4, false, false, 6, "easy"},    // Monday
        {5, 2, 4, false, false, 8, "easy"},    // Tuesday
        {6, 2, 4, false, false, 10, "medium"}, // Wednesday
        {6, 2, 4, true, false, 10, "medium"},  // Thursday
        {6, 2, 4, false, true, 12, "medium"},  // Friday
        {6, 2, 4, true, true, 12, "hard"},     // Saturday
        {7, 2, 4, true, false, 14, "hard"},    // Sunday
    };
    return kBands[((weekday % 7) + 7) % 7];
}

std::optional<DailyPuzzle> MakeDailyPuzzle(const CalendarDate& date) {
    const DailyBand band = BandFor(Weekday(date));
    // The seed is the day's number, spread so neighbouring days deal unrelated levels.
    const uint64_t base = (uint64_t(DayNumber(date)) + 1) * 0x9E3779B97F4A7C15ull;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        DealSettings settings;
        settings.colours = band.colours;
        settings.emptyPoles = band.emptyPoles;
        settings.capacity = band.capacity;
        settings.hidden = band.hidden;
        settings.blocker = band.blocker;
        settings.seed = base + uint64_t(attempt);
        std::optional<LevelDefinition> level = Deal(settings);
        if (!level) continue;
        const SolveResult result = SolveLevel(*level, kDailyLimits);
        if (result.verdict != Verdict::Solved || int(result.moves.size()) < band.minPar) continue;
        const ReplayResult replay = Replay(*level, result.moves);
        if (!replay.won || !replay.blockersOpened) continue;
        level->name = "Daily " + DateText(date);
        level->par = int(result.moves.size());
        level->solution = result.moves;
        level->grade = LevelGrade{band.difficulty, int64_t(result.statesExplored), 0, int64_t(settings.seed)};
        return DailyPuzzle{date, std::move(*level), settings.seed, attempt + 1};
    }
    return std::nullopt;
}

int StarsFor(int moves, int par) {
    if (moves <= par) return 3;
    if (moves <= par + (par + 3) / 4) return 2;
    return 1;
}

} // namespace puzzle
