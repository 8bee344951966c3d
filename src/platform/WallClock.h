// The device's local wall clock: date-times, 100 ns ticks since 0001-01-01, their text form.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A local date and time to the millisecond, in the proleptic Gregorian calendar, years 1 to
// 9999. Fields compare in order, so a valid DateTime compares like its ticks.
struct DateTime {
    int year = 1;
    int month = 1; // 1..12
    int day = 1;   // 1..days in the month
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerHour = 3600 * TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MinTicks = 0;                         // 0001-01-01 00:00:00
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    // Ticks outside [MinTicks, MaxTicks] are clamped to the first or last moment; the part
    // below a millisecond is dropped.
    static DateTime FromTicks(std::int64_t ticks);
    // Meaningful for a valid DateTime only.
    std::int64_t Ticks() const;
    bool IsValid() const;

    // The result is clamped to the range of years 1 to 9999.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    // "MM/dd/yyyy HH:mm:ss", e.g. "02/29/2024 23:59:59"; milliseconds are not written.
    std::string ToString() const;
    // Reads exactly the form ToString writes; anything else, or a date that does not exist,
    // gives nothing.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

// to - from, in seconds (negative when to is earlier).
double SecondsBetween(const DateTime& from, const DateTime& to);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Where "now" comes from. The engine holds the clock in use (Engine::SetWallClock); hosts and
// tests hand it their own so that time can be jumped by hours or years.
class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::int64_t NowTicks() const = 0;
    DateTime Now() const { return DateTime::FromTicks(NowTicks()); }
};

// The device's clock in its local time zone.
class SystemWallClock final : public WallClock {
  public:
    std::int64_t NowTicks() const override;
};

// A clock that stands still until told otherwise: for tests and scripted runs.
class ManualWallClock final : public WallClock {
  public:
    explicit ManualWallClock(DateTime start = DateTime{2026, 1, 1}) { Set(start); }
    std::int64_t NowTicks() const override { return ticks_; }
    void Set(const DateTime& when) { SetTicks(when.Ticks()); }
    void SetTicks(std::int64_t ticks);
    // Forwards or, with a negative count, backwards; stops at the ends of the calendar.
    void Advance(double seconds);
    void AdvanceTicks(std::int64_t ticks);

  private:
    std::int64_t ticks_ = 0;
};

} // namespace eng
