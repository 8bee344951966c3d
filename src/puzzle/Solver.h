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

struct SolveLimits {
    uint64_t maxStates = 60'000'000;               // stored states
    uint64_t maxBytes = 3ull * 1024 * 1024 * 1024; // the search's own memory
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<LevelMove> moves; // pole index pairs, from the given board
    uint64_t statesExplored = 0;  // states expanded
    uint64_t statesStored = 0;    // distinct states seen
    uint64_t peakBytes = 0;       // the most memory the search held at once
};

// Solves from the given board (a level's start, or any board reached in play). Poles that the rules cannot
// tell apart (same capacity and no closed blocker, or the two poles of one blocker) are folded into one
// state.
SolveResult Solve(const LevelBoard& start, const SolveLimits& limits = {});

// Solves a level file. The tutorial's solution starts with its guided move; its par is still
// the true optimum, or the result is Unknown with no moves when the guided move costs one.
SolveResult SolveLevel(const LevelDefinition& level, const SolveLimits& limits = {});

// The fewest moves from the board still to go, never more than the true number: each move
// removes at most one run of equal colours, and a colour whose ring lies at the bottom of no
// full-size pole needs a move onto an empty pole, which removes none.
int LowerBound(const LevelBoard& board);

} // namespace puzzle
