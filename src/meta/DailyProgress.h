// The daily puzzle's progress: the streak of days in a row whose own puzzle was solved, the
// best result of each date, the gem reward once per date, the share line; and the marker of a
// level scene that plays a daily puzzle, which the level's roads ask before they count a win,
// take a life or ask for an interstitial.
#pragma once
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "puzzle/Daily.h"

namespace daily {

inline constexpr int kRewardGems = 5; // the first win of each date

struct DailyResult {
    int moves = 0;
    int par = 0;
    int stars = 0;
    int best = 0;          // the fewest moves that have won this date, this win included
    int streak = 0;        // after this win
    bool rewarded = false; // this win was the date's first and granted the gems
    std::string shareLine;
};

// The stored best of a date (0 while unsolved).
int BestMoves(const puzzle::CalendarDate& date);
bool Solved(const puzzle::CalendarDate& date);
// The streak as it stands on `today`: 0 once a day has gone by without its puzzle solved.
int Streak(const puzzle::CalendarDate& today);
// A win of `date`'s puzzle in `moves` on `today`: the best, the streak (only the day's own
// puzzle counts for it), and the reward of the date's first win.
DailyResult RecordWin(const puzzle::CalendarDate& date, const puzzle::CalendarDate& today, int moves,
                      int par);

std::string ShareLine(const puzzle::CalendarDate& date, int moves, int par);
// The address that opens a date's puzzle: the page's address (SetShareLinkBase; empty where the
// game runs on no page) and "?daily=DATE".
std::string ShareLink(const puzzle::CalendarDate& date);
void SetShareLinkBase(std::string base);

// The local date of the engine's wall clock.
puzzle::CalendarDate Today();

} // namespace daily

// On the level scene of a daily puzzle.
class DailyRun : public eng::Component {
  public:
    static DailyRun* instance;

    puzzle::CalendarDate date;
    int par = 0;
    bool won = false;
    daily::DailyResult result;
    // Set by the scene that built it: the result shown, and the same puzzle started again.
    std::function<void(const daily::DailyResult&)> onWon;
    std::function<void()> restart;

    void Won(int moves);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
