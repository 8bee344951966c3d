// Solver benchmark: the time and memory to decide every shipped level from its start and from
// boards reached by seeded random legal play (a quarter of them with the extra pole shown),
// then fixed random deals of 6, 9, 12 and 14 colours. Built natively and as WebAssembly, so the
// phone budget is measured where it matters:
//   solver_bench [--boards N] [--budget phone|tool] [--level K] [--deals]
//   node --no-experimental-fetch build/web/bench/solver_bench.js ...   (bench/solver_bench.sh)
// A measurement, not a test: it prints figures and fails only on a verdict that contradicts a
// shipped par.
#include "puzzle/Generator.h"
#include "puzzle/Random.h"
#include "puzzle/Solver.h"
#include "scenes/ShippedLevels.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#endif

namespace {

// The program's own peak: the resident high-water mark natively; the linear memory as
// WebAssembly (it only ever grows, so its size is its peak).
double ProcessPeakMB() {
#ifdef __EMSCRIPTEN__
    return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0 / (1024.0 * 1024.0);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}

// A few dozen bytes a board, so that the sweep's own memory does not hide the solver's.
struct Sample {
    std::shared_ptr<const puzzle::LevelBoard> board; // kept only when the budget gave up
    double ms = 0;
    uint64_t peakBytes = 0;
    uint64_t stored = 0;
    puzzle::Verdict verdict = puzzle::Verdict::Unknown;
    std::string_view where; // the level file, or the deal
    int64_t seed = -1;      // of the random play; -1 for the start
};

std::string Where(const Sample& sample) {
    return std::string(sample.where) + (sample.seed < 0 ? " start" : " seed " + std::to_string(sample.seed));
}

Sample Measure(const puzzle::LevelBoard& board, const puzzle::SolveLimits& budget, std::string_view where,
               int64_t seed) {
    const auto begin = std::chrono::steady_clock::now();
    const puzzle::SolveResult result = puzzle::Solve(board, budget);
    const auto end = std::chrono::steady_clock::now();
    Sample sample;
    sample.ms = std::chrono::duration<double, std::milli>(end - begin).count();
    sample.peakBytes = result.peakBytes;
    sample.stored = result.statesStored;
    sample.verdict = result.verdict;
    sample.where = where;
    sample.seed = seed;
    if (sample.verdict == puzzle::Verdict::Unknown)
        sample.board = std::make_shared<puzzle::LevelBoard>(board);
    return sample;
}

// A board that seeded, careless but legal play reaches: up to twice the par of random moves,
// and in one game of four the extra pole shown on the way with a random number of its slots.
puzzle::LevelBoard RandomPlay(const LevelDefinition& level, uint64_t seed) {
    puzzle::Xorshift random(seed);
    puzzle::LevelBoard board(level);
    const int steps = random.Below(2 * level.par.value_or(20) + 1);
    const int extraAt = random.Below(4) == 0 ? random.Below(steps + 1) : -1;
    std::vector<LevelMove> legal;
    for (int step = 0; step < steps && !board.IsWon(); ++step) {
        if (step == extraAt) board.ShowExtraPole(1 + random.Below(level.extraPoleSlots));
        legal.clear();
        for (int from = 0; from < board.PoleCount(); ++from)
            for (int to = 0; to < board.PoleCount(); ++to)
                if (board.RingsMoved(from, to) > 0) legal.push_back({from, to});
        if (legal.empty()) break;
        const LevelMove move = legal[static_cast<size_t>(random.Below(static_cast<int>(legal.size())))];
        board.Apply(move.from, move.to);
    }
    return board;
}

void Report(const char* title, std::vector<Sample> samples) {
    if (samples.empty()) return;
    int solved = 0, unsolvable = 0, unknown = 0;
    uint64_t peak = 0, stored = 0;
    for (const Sample& s : samples) {
        solved += s.verdict == puzzle::Verdict::Solved;
        unsolvable += s.verdict == puzzle::Verdict::Unsolvable;
        unknown += s.verdict == puzzle::Verdict::Unknown;
        peak = std::max(peak, s.peakBytes);
        stored = std::max(stored, s.stored);
    }
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    const auto at = [&](double q) {
        return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))].ms;
    };
    const Sample& slowest = samples.back();
    std::printf("%-22s %6zu boards: %d solved, %d unsolvable, %d unknown\n", title, samples.size(), solved,
                unsolvable, unknown);
    std::printf("%-22s median %.3f ms, p99 %.3f ms, slowest %.3f ms (%s, %s)\n", "", at(0.5), at(0.99),
                slowest.ms, Where(slowest).c_str(), puzzle::VerdictName(slowest.verdict));
    std::printf("%-22s most states stored %llu, search peak %.2f MB\n", "",
                static_cast<unsigned long long>(stored), static_cast<double>(peak) / (1024.0 * 1024.0));
}

LevelDefinition FixedDeal(int colours) {
    for (uint64_t seed = 1;; ++seed) {
        puzzle::DealSettings settings{colours, 2, 4, false, false, seed};
        if (std::optional<LevelDefinition> level = puzzle::Deal(settings)) return *level;
    }
}

int Usage() {
    std::fprintf(stderr, "usage: solver_bench [--boards N] [--budget phone|tool] [--level K] [--deals]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int boards = 1000;
    int onlyLevel = 0;
    bool deals = false;
    std::string budgetName = "phone";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--boards" && i + 1 < argc) {
            boards = std::atoi(argv[++i]);
        } else if (arg == "--budget" && i + 1 < argc) {
            budgetName = argv[++i];
        } else if (arg == "--level" && i + 1 < argc) {
            onlyLevel = std::atoi(argv[++i]);
        } else if (arg == "--deals") {
            deals = true;
        } else {
            return Usage();
        }
    }
    if (budgetName != "phone" && budgetName != "tool") return Usage();
    const puzzle::SolveLimits budget = budgetName == "phone" ? puzzle::kPhoneBudget : puzzle::kToolBudget;
#ifdef __EMSCRIPTEN__
    const char* build = "WebAssembly";
#else
    const char* build = "native";
#endif
    std::printf("solver_bench (%s), %s budget: %llu states, %.0f MB; %d boards per level\n", build,
                budgetName.c_str(), static_cast<unsigned long long>(budget.maxStates),
                static_cast<double>(budget.maxBytes) / (1024.0 * 1024.0), boards);

    int contradictions = 0;
    std::vector<Sample> starts, played;
    const auto levels = ShippedLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (onlyLevel > 0 && number != onlyLevel) continue;
        const LevelParseResult parsed = ParseLevel(levels[i].text, levels[i].fileName);
        if (!parsed.ok()) {
            std::fprintf(stderr, "%s\n", parsed.error.message().c_str());
            return 1;
        }
        const LevelDefinition& level = *parsed.level;
        const std::string name(levels[i].fileName);
        Sample start = Measure(puzzle::LevelBoard(level), budget, levels[i].fileName, -1);
        if (start.verdict == puzzle::Verdict::Unsolvable) {
            std::fprintf(stderr, "%s: unsolvable from its start\n", name.c_str());
            ++contradictions;
        }
        starts.push_back(std::move(start));
        for (int b = 0; b < boards; ++b) {
            const uint64_t seed = static_cast<uint64_t>(number) * 1'000'003u + static_cast<uint64_t>(b);
            played.push_back(
                Measure(RandomPlay(level, seed), budget, levels[i].fileName, static_cast<int64_t>(seed)));
        }
    }
    Report("shipped, from start", starts);
    Report("shipped, random play", played);
    std::vector<Sample> all = starts;
    all.insert(all.end(), played.begin(), played.end());
    Report("shipped, all", all);
    std::printf("process peak memory %.1f MB\n", ProcessPeakMB());
    // What the budget gave up on, decided again with the tool budget.
    std::vector<Sample> givenUp;
    for (const Sample& s : all)
        if (s.verdict == puzzle::Verdict::Unknown && budgetName != "tool")
            givenUp.push_back(Measure(*s.board, puzzle::kToolBudget, s.where, s.seed));
    Report("unknown, tool budget", givenUp);

    if (deals) {
        for (int colours : {6, 9, 12, 14}) {
            const std::string title = "deal of " + std::to_string(colours) + " colours";
            Report(title.c_str(), {Measure(puzzle::LevelBoard(FixedDeal(colours)), budget, title, -1)});
        }
    }
    if (!givenUp.empty() || deals) std::printf("process peak memory, all runs %.1f MB\n", ProcessPeakMB());
    return contradictions == 0 ? 0 : 1;
}
