// The hint: the first move of a shortest win from a board reached in play, or the proof that
// no win is left. Poles are named by index only, so an answer never tells a hidden ring's colour.
#pragma once
#include "puzzle/LevelBoard.h"
#include "puzzle/Solver.h"

#include <optional>
#include <span>

namespace puzzle {

// The budget of the verdict after every settled move: a search cut to stay inside a frame's
// share (bench/hint_bench.sh measures it); what it cannot decide stays Unknown and shows nothing.
inline constexpr SolveLimits kVerdictBudget{3'000, 16ull * 1024 * 1024};

struct HintAnswer {
    Verdict verdict = Verdict::Unknown;
    std::optional<LevelMove> move; // Solved and not yet won: the move to show
    int movesLeft = -1;            // Solved: the fewest moves still to go (0: the board is won)
};

HintAnswer FindHint(const LevelBoard& board, const SolveLimits& limits);

// Whether the board can still be won, with the extra pole counted while it can still be shown
// or grow: with each size from `nextExtraCapacity` (the slots after its next use) up to
// `mostExtraCapacity` (the level's slots for it); none when `nextExtraCapacity` is 0. Unsolvable
// only when every one of those boards is proven lost; an Unknown on the way leaves the whole
// Unknown. `extraHelps`: lost as it stands, won with the extra pole at some size.
struct WinVerdict {
    Verdict verdict = Verdict::Unknown;
    bool extraHelps = false;
};
WinVerdict CanStillWin(const LevelBoard& board, int nextExtraCapacity, int mostExtraCapacity,
                       const SolveLimits& limits);

// One size of CanStillWin's extra pole: the board with the extra pole shown with `capacity`
// slots, or grown to it. Nothing when that size adds nothing (the pole is as large already) or
// does not fit; `fits` tells the two apart. Lets a caller spread the verdict, one solve a frame.
std::optional<LevelBoard> WithExtraAt(const LevelBoard& board, int capacity, bool* fits);

// Whether the moves, played from the board, are every one a move and win it: a win found for
// an earlier board that still holds for this one proves it winnable without a search.
bool WinsBy(LevelBoard board, std::span<const LevelMove> moves);

} // namespace puzzle
