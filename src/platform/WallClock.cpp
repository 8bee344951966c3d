// Calendar arithmetic on 100 ns ticks, the date-time text form, and the system and manual clocks.
#include "WallClock.h"

#include <cmath>
#include <ctime>

#include "NumberText.h"

namespace eng {
namespace {

// Days from 1970-01-01 to y-m-d, proleptic Gregorian (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its very end.
    y -= m <= 2;
    // Division truncates towards zero, so a negative year is shifted by 399 first to round down
    // and keep yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: (153 * m + 2) / 5 gives the days before month m, with March as 0. For
    // 02/29/2024, m is 11, so 337 + 28 = 365.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. Day 19782 gives era 5, yoe 23, doy 365 and mp 11, which is
// 02/29/2024.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far before dividing by 365; without that, the last days of
    // an era would spill into the next year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Comes to -719162, the shift between day counts from 1970 and ticks from year 1.
const std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);

std::int64_t ClampTicks(std::int64_t t) {
    return t < DateTime::MinTicks ? DateTime::MinTicks : t > DateTime::MaxTicks ? DateTime::MaxTicks : t;
}

// Fields are not range-checked; a second of 60 carries into the next minute by plain arithmetic.
std::int64_t CivilTicks(std::int64_t y, int mo, int d, int h, int mi, int s) {
    return (DaysFromCivil(y, mo, d) - kEpochDays) * DateTime::TicksPerDay +
           (static_cast<std::int64_t>(h) * 3600 + mi * 60 + s) * DateTime::TicksPerSecond;
}

// Exactly `count` decimal digits.
bool ReadDigits(std::string_view text, std::size_t at, int count, int& out) {
    // The caller must have checked the text's length. On failure out may hold the digits read so
    // far.
    out = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Saturates at a whole calendar either way, which any later clamp absorbs; NaN moves nothing.
std::int64_t SecondsToTicks(double seconds) {
    const double ticks = std::round(seconds * static_cast<double>(DateTime::TicksPerSecond));
    if (std::isnan(ticks)) return 0;
    // The limits are tested before the cast, because converting an out-of-range double or an
    // infinity to an integer is undefined.
    if (ticks >= static_cast<double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
    if (ticks <= -static_cast<double>(DateTime::MaxTicks)) return -DateTime::MaxTicks;
    return static_cast<std::int64_t>(ticks);
}

} // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

std::int64_t DateTime::Ticks() const {
    return CivilTicks(year, month, day, hour, minute, second) + millisecond * TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    ticks = ClampTicks(ticks);
    DateTime t;
    // Clamped ticks are never negative, so / and % split off the day without a negative remainder.
    CivilFromDays(ticks / TicksPerDay + kEpochDays, t.year, t.month, t.day);
    std::int64_t rest = ticks % TicksPerDay;
    t.hour = static_cast<int>(rest / TicksPerHour);
    rest %= TicksPerHour;
    t.minute = static_cast<int>(rest / (60 * TicksPerSecond));
    rest %= 60 * TicksPerSecond;
    t.second = static_cast<int>(rest / TicksPerSecond);
    // With 12,345,678 ticks left, the second is 1 and the millisecond 234; the last 5,678 ticks
    // are dropped.
    t.millisecond = static_cast<int>(rest % TicksPerSecond / TicksPerMillisecond);
    return t;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    const std::int64_t now = Ticks();
    // Saturate instead of overflowing: the result is clamped to the calendar anyway.
    if (ticks > 0 && ticks > MaxTicks - now) return FromTicks(MaxTicks);
    // Compares with the room left, since now + ticks could itself overflow.
    if (ticks < 0 && ticks < MinTicks - now) return FromTicks(MinTicks);
    // Parts of a millisecond are lost on each call: adding 9,999 ticks changes nothing, while
    // adding -1 steps back a whole millisecond.
    return FromTicks(now + ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(SecondsToTicks(seconds));
}

std::string DateTime::ToString() const {
    std::string text;
    const int fields[] = {month, day, year, hour, minute, second};
    // kAfter[i] follows fields[i]; Parse expects these separators at fixed offsets.
    static constexpr char kAfter[] = "// ::";
    for (int i = 0; i < 6; ++i) {
        AppendPadded(text, fields[i], i == 2 ? 4 : 2);
        if (i < 5) text.push_back(kAfter[i]);
    }
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    DateTime t;
    if (!ReadDigits(text, 0, 2, t.month) || !ReadDigits(text, 3, 2, t.day) ||
        !ReadDigits(text, 6, 4, t.year) || !ReadDigits(text, 11, 2, t.hour) ||
        !ReadDigits(text, 14, 2, t.minute) || !ReadDigits(text, 17, 2, t.second))
        return std::nullopt;
    // Digits alone would let through 02/29/2023, hour 24 or year 0000.
    if (!t.IsValid()) return std::nullopt;
    return t;
}

double SecondsBetween(const DateTime& from, const DateTime& to) {
    // Subtracts as integers first, because tick counts this large exceed what a double holds
    // exactly.
    return static_cast<double>(to.Ticks() - from.Ticks()) / static_cast<double>(DateTime::TicksPerSecond);
}

// Built from local calendar fields, so the result jumps when daylight saving or the time zone
// changes.
std::int64_t SystemWallClock::NowTicks() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    // A leap second (tm_sec 60) simply runs into the next minute.
    return ClampTicks(CivilTicks(local.tm_year + 1900LL, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec) +
                      now.tv_nsec / 100);
}

void ManualWallClock::SetTicks(std::int64_t ticks) {
    // Keeps ticks_ within the calendar, which AdvanceTicks relies on for its subtractions not to
    // overflow.
    ticks_ = ClampTicks(ticks);
}

// A NaN leaves the clock where it is, as SecondsToTicks turns it into 0.
void ManualWallClock::Advance(double seconds) {
    AdvanceTicks(SecondsToTicks(seconds));
}

void ManualWallClock::AdvanceTicks(std::int64_t ticks) {
    if (ticks > 0 && ticks > DateTime::MaxTicks - ticks_)
        ticks_ = DateTime::MaxTicks;
    else if (ticks < 0 && ticks < DateTime::MinTicks - ticks_)
        ticks_ = DateTime::MinTicks;
    else
        ticks_ += ticks;
}

} // namespace eng
