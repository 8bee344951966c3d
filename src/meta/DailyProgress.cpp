// The daily puzzle's stored progress and the marker of its level scene.
#include "meta/DailyProgress.h"

#include <algorithm>

#include "meta/LifeSystem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "save/PlayerPrefsManager.h"

namespace daily {

namespace {

// Keyed by day number, so each calendar date has its own entry and BestMoves and RecordWin reach
// the same one.
std::string BestKey(const puzzle::CalendarDate& date) {
    return "DailyBest" + std::to_string(puzzle::DayNumber(date));
}

} // namespace

int BestMoves(const puzzle::CalendarDate& date) {
    return eng::PlayerPrefs::GetInt(BestKey(date), 0);
}

// Works because RecordWin stores at least 1, which leaves 0 to mean that no win is stored.
bool Solved(const puzzle::CalendarDate& date) {
    return BestMoves(date) > 0;
}

int Streak(const puzzle::CalendarDate& today) {
    const int64_t last = eng::PlayerPrefs::GetInt("DailyLastDay", 0);
    const int64_t day = puzzle::DayNumber(today);
    // Yesterday's solve keeps the streak alive until today's puzzle is solved or the day ends.
    if (last != day && last != day - 1) return 0;
    return eng::PlayerPrefs::GetInt("DailyStreak", 0);
}

DailyResult RecordWin(const puzzle::CalendarDate& date, const puzzle::CalendarDate& today, int moves,
                      int par) {
    DailyResult r;
    // A win counts as one move or more: a stored 0 would read as unsolved and grant the gems
    // again.
    r.moves = std::max(moves, 1);
    r.par = par;
    r.stars = puzzle::StarsFor(r.moves, par);
    // Read before the new best is written, since both the reward and the best depend on what was
    // stored earlier.
    const int before = BestMoves(date);
    r.rewarded = before == 0;
    r.best = before == 0 ? r.moves : std::min(before, r.moves);
    eng::PlayerPrefs::SetInt(BestKey(date), r.best);
    if (date == today) {
        const int day = int(puzzle::DayNumber(today));
        const int last = eng::PlayerPrefs::GetInt("DailyLastDay", 0);
        const int streak = Streak(today);
        // With last day 100 and streak 4, a win on day 101 gives 5, another win on day 101 keeps
        // 5, and a win on day 103 starts again at 1. Streak has to be read before DailyLastDay is
        // overwritten below.
        const int next = last == day ? std::max(streak, 1) : last == day - 1 ? streak + 1 : 1;
        eng::PlayerPrefs::SetInt("DailyStreak", next);
        eng::PlayerPrefs::SetInt("DailyLastDay", day);
    }
    // Read back after the writes, so a win of today's puzzle is included; a win of another date
    // reports the streak unchanged.
    r.streak = Streak(today);
    if (r.rewarded) {
        if (LifeSystem::instance) {
            LifeSystem::instance->AddCurrency(kRewardGems);
        } else {
            // Without a LifeSystem the gems go straight to the store, with the total held to
            // 1,000,000,000.
            const int gems = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Currency, 0);
            eng::PlayerPrefs::SetInt(PlayerPrefsManager::Currency,
                                     std::min(gems + kRewardGems, 1'000'000'000));
        }
    }
    eng::PlayerPrefs::Save();
    r.shareLine = ShareLine(date, r.moves, par);
    return r;
}

std::string ShareLine(const puzzle::CalendarDate& date, int moves, int par) {
    std::string stars;
    for (int i = 0; i < puzzle::StarsFor(moves, par); ++i)
        stars += "\u2605";
    return "Ringlet daily " + puzzle::DateText(date) + " \u2014 " + std::to_string(moves) + " moves (par " +
           std::to_string(par) + ") " + stars;
}

std::string& LinkBase() {
    // Built on the first call, so the base can be set at any point of start-up; it stays empty
    // until SetShareLinkBase runs.
    static std::string base;
    return base;
}

void SetShareLinkBase(std::string base) {
    LinkBase() = std::move(base);
}

std::string ShareLink(const puzzle::CalendarDate& date) {
    return LinkBase() + "?daily=" + puzzle::DateText(date);
}

puzzle::CalendarDate Today() {
    const eng::DateTime now = eng::Engine::Current().wallClock().Now();
    return {now.year, now.month, now.day};
}

} // namespace daily

DailyRun* DailyRun::instance = nullptr;

void DailyRun::Awake() {
    instance = this;
}

void DailyRun::OnDestroy() {
    // Clears the pointer only if it is still this run's, so a newer run that has already awoken
    // keeps its place.
    if (instance == this) instance = nullptr;
}

void DailyRun::Won(int moves) {
    // Only the first win of a run is recorded. The flag is set before onWon is called, so a
    // handler that leads back here returns at once.
    if (won) return;
    won = true;
    result = daily::RecordWin(date, daily::Today(), moves, par);
    eng::Logger::Info("Daily " + puzzle::DateText(date) + " won in " + std::to_string(result.moves) +
                      " moves");
    if (onWon) onWon(result);
}
