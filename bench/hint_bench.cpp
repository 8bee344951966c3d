// The hint's answer time and the verdict's cost per settled move, on the largest shipped level
// from 1,000 boards of seeded random play: median and worst of each, and how many answers the
// budgets left Unknown. Built natively and as WebAssembly (bench/hint_bench.sh), so the phone's
// figure is measured where it matters:
//   hint_bench [--boards N] [--seed S]
// A measurement, not a test: it prints figures.
#include "puzzle/Hint.h"
#include "puzzle/Random.h"
#include "scenes/ShippedLevels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> ms, int unknown) {
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    const double p99 = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    const double worst = ms.empty() ? 0 : ms.back();
    std::printf("%-28s %5zu boards  median %7.3f ms  p99 %7.3f ms  worst %7.3f ms  unknown %d\n", what,
                ms.size(), median, p99, worst, unknown);
}

} // namespace

int main(int argc, char** argv) {
    int boards = 1000;
    uint64_t seed = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--boards")) boards = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    // The largest level: the most rings, then the most poles.
    std::optional<LevelDefinition> largest;
    std::string name;
    auto size = [](const LevelDefinition& l) {
        int rings = 0;
        for (const auto& p : l.poles)
            rings += static_cast<int>(p.rings.size());
        return rings * 100 + static_cast<int>(l.poles.size());
    };
    for (const EmbeddedLevel& file : ShippedLevels()) {
        LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        if (!parsed.ok()) continue;
        if (!largest || size(*parsed.level) > size(*largest)) {
            largest = std::move(*parsed.level);
            name = std::string(file.fileName);
        }
    }
    if (!largest) return 1;
    std::printf("level %s: %zu poles\n", name.c_str(), largest->poles.size());

    puzzle::Xorshift random(seed);
    std::vector<double> hintMs, verdictMs, frameMs;
    int hintUnknown = 0, verdictUnknown = 0, lost = 0;
    for (int b = 0; b < boards; ++b) {
        puzzle::LevelBoard board(*largest);
        const int steps = random.Below(25);
        for (int s = 0; s < steps && !board.IsWon(); ++s) {
            std::vector<LevelMove> legal;
            for (int from = 0; from < board.PoleCount(); ++from)
                for (int to = 0; to < board.PoleCount(); ++to)
                    if (board.RingsMoved(from, to) > 0) legal.push_back({from, to});
            if (legal.empty()) break;
            const LevelMove m = legal[static_cast<size_t>(random.Below(static_cast<int>(legal.size())))];
            board.Apply(m.from, m.to);
        }
        auto t0 = std::chrono::steady_clock::now();
        const puzzle::HintAnswer hint = puzzle::FindHint(board, puzzle::kPhoneBudget);
        auto t1 = std::chrono::steady_clock::now();
        hintMs.push_back(Ms(t1 - t0));
        hintUnknown += hint.verdict == puzzle::Verdict::Unknown;
        // The verdict as the level runs it: one solve a frame, the board as it stands and then
        // the extra pole at each size while the board stays lost.
        double total = 0;
        t0 = std::chrono::steady_clock::now();
        puzzle::Verdict v = puzzle::Solve(board, puzzle::kVerdictBudget).verdict;
        t1 = std::chrono::steady_clock::now();
        frameMs.push_back(Ms(t1 - t0));
        total += Ms(t1 - t0);
        bool unknown = v == puzzle::Verdict::Unknown;
        bool won = v == puzzle::Verdict::Solved;
        for (int size = 1; !won && !unknown && size <= largest->extraPoleSlots; ++size) {
            bool fits = true;
            t0 = std::chrono::steady_clock::now();
            const std::optional<puzzle::LevelBoard> bigger = puzzle::WithExtraAt(board, size, &fits);
            if (!fits) break;
            if (!bigger) continue;
            const puzzle::Verdict w = puzzle::Solve(*bigger, puzzle::kVerdictBudget).verdict;
            t1 = std::chrono::steady_clock::now();
            frameMs.push_back(Ms(t1 - t0));
            total += Ms(t1 - t0);
            won = w == puzzle::Verdict::Solved;
            if (w == puzzle::Verdict::Unknown) unknown = true;
        }
        verdictMs.push_back(total);
        verdictUnknown += !won && unknown;
        lost += !won && !unknown;
    }
    Report("hint (phone budget)", hintMs, hintUnknown);
    Report("verdict, per settled move", verdictMs, verdictUnknown);
    Report("verdict, per frame (1 solve)", frameMs, 0);
    std::printf("proven lost: %d\n", lost);
    return 0;
}
