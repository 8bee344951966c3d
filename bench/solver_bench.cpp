// Solver benchmarks: fixed random deals of 6, 9, 12 and 14 colours (four rings each, two empty
// poles), reporting time, states explored and the search's peak memory.
#include "puzzle/Generator.h"
#include "puzzle/Solver.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// The first seed from 1 that deals a level without a complete pole.
LevelDefinition FixedDeal(int colours) {
    for (uint64_t seed = 1;; ++seed) {
        puzzle::DealSettings settings{colours, 2, 4, false, false, seed};
        if (std::optional<LevelDefinition> level = puzzle::Deal(settings)) return *level;
    }
}

void SolveDeal(benchmark::State& state) {
    const LevelDefinition level = FixedDeal(static_cast<int>(state.range(0)));
    const puzzle::LevelBoard board(level);
    puzzle::SolveResult result;
    for (auto _ : state) {
        result = puzzle::Solve(board);
        benchmark::DoNotOptimize(result.moves.data());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["par"] = static_cast<double>(result.moves.size());
    state.counters["solved"] = result.verdict == puzzle::Verdict::Solved ? 1 : 0;
    state.counters["states"] = static_cast<double>(result.statesExplored);
    state.counters["stored"] = static_cast<double>(result.statesStored);
    state.counters["peakMB"] = static_cast<double>(result.peakBytes) / (1024.0 * 1024.0);
    state.counters["processMaxRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(SolveDeal)->Arg(6)->Arg(9)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
