// The level solver: the fewest moves that win a level, found by A* over exact board states
// with the game's own rules, or a proof that no sequence wins.
#pragma once
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelFile.h"

#include <cstdint>
#include <vector>

namespace puzzle {

enum class Verdict {
    Solved,     // `moves` is a shortest winning sequence
    Unsolvable, // every reachable state was explored and none wins
    Unknown,    // the search ran past its budget: neither proven nor refuted
};
const char* VerdictName(Verdict verdict);

// What one search may spend: the states it stores and the memory it holds. Every call names
// its budget; past it the answer is Unknown, never a stall. A default-made budget is empty.
struct SolveLimits {
    uint64_t maxStates = 0; // stored states
    uint64_t maxBytes = 0;  // the search's own memory
};

// The command-line tools and the tests: the hardest deal the generator makes still proves.
inline constexpr SolveLimits kToolBudget{60'000'000, 3ull * 1024 * 1024 * 1024};
// In play on a phone (the hint, the "no win from here" verdict): a search decides or gives up
// within 150 ms and 64 MB as WebAssembly. Every shipped level's start is decided; of the boards
// that random play reaches, about 1 in 500 comes back Unknown (bench/solver_bench.sh measures
// both; the game then offers no hint and claims nothing).
inline constexpr SolveLimits kPhoneBudget{90'000, 24ull * 1024 * 1024};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<LevelMove> moves; // pole index pairs, from the given board
    uint64_t statesExplored = 0;  // states expanded
    uint64_t statesStored = 0;    // distinct states seen
    uint64_t peakBytes = 0;       // the most memory the search held at once
};

// Solves from the given board: a level's start, or a board taken from play (a lifted group
// counts as still on its pole; the extra pole, when shown, is one more pole of the board).
// Solved: `moves` is a shortest win from here (empty when the board is won already; the first
// entry is the hint). Unsolvable: no sequence of moves wins from here. Unknown: the budget ran
// out first. Poles that the rules cannot tell apart (same capacity and no closed blocker, or
// the two poles of one blocker) are folded into one state.
SolveResult Solve(const LevelBoard& start, const SolveLimits& limits);

// The board with the extra pole added, shown and empty with `capacity` slots (1 at its first
// use): solving it asks whether the board could be won if the player took the extra pole now.
// The board itself when the extra pole is shown already or no pole fits.
LevelBoard WithExtraPole(const LevelBoard& board, int capacity);

// Solves a level file. The tutorial's solution starts with its guided move; its par is still
// the true optimum, or the result is Unknown with no moves when the guided move costs one.
SolveResult SolveLevel(const LevelDefinition& level, const SolveLimits& limits);

// The fewest moves from the board still to go, never more than the true number: each move
// removes at most one run of equal colours, and a colour whose ring lies at the bottom of no
// full-size pole needs a move onto an empty pole, which removes none.
int LowerBound(const LevelBoard& board);

} // namespace puzzle
