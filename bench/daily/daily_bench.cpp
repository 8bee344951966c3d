// The daily puzzle made and proven for 365 dates in a row, each timed: the worst, the median and
// the total. Built natively with the benchmarks and, as daily_bench.js, in the WebAssembly
// build, run under node there (bench/daily_bench.sh): the player's page makes the day's puzzle
// the same way.
#include "puzzle/Daily.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const auto first = puzzle::ParseDate(argc > 1 ? argv[1] : "2027-01-01");
    const int days = argc > 2 ? std::atoi(argv[2]) : 365;
    if (!first || days < 1) {
        std::fprintf(stderr, "usage: daily_bench [FIRST-DATE [DAYS]]\n");
        return 2;
    }
    std::vector<double> ms;
    double worst = 0;
    puzzle::CalendarDate worstDate = *first;
    for (int i = 0; i < days; ++i) {
        const puzzle::CalendarDate date = puzzle::DateOfDay(puzzle::DayNumber(*first) + i);
        const auto start = std::chrono::steady_clock::now();
        const auto made = puzzle::MakeDailyPuzzle(date);
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!made) {
            std::printf("%s: no puzzle\n", puzzle::DateText(date).c_str());
            return 1;
        }
        ms.push_back(took);
        if (took > worst) worst = took, worstDate = date;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double t : ms)
        total += t;
    std::printf("daily puzzle, %d dates from %s: worst %.1f ms (%s), median %.1f ms, total %.0f ms\n", days,
                puzzle::DateText(*first).c_str(), worst, puzzle::DateText(worstDate).c_str(),
                sorted[sorted.size() / 2], total);
    // The goal: the day's puzzle ready within 200 ms on the player's device.
    return worst < 200 ? 0 : 1;
}
