// The hint and the win verdict, on the solver's search.
#include "puzzle/Hint.h"

namespace puzzle {

HintAnswer FindHint(const LevelBoard& board, const SolveLimits& limits) {
    HintAnswer answer;
    const SolveResult result = Solve(board, limits);
    answer.verdict = result.verdict;
    if (result.verdict != Verdict::Solved) return answer;
    answer.movesLeft = static_cast<int>(result.moves.size());
    if (!result.moves.empty()) answer.move = result.moves.front();
    return answer;
}

WinVerdict CanStillWin(const LevelBoard& board, int nextExtraCapacity, int mostExtraCapacity,
                       const SolveLimits& limits) {
    WinVerdict answer;
    answer.verdict = Solve(board, limits).verdict;
    if (answer.verdict != Verdict::Unsolvable || nextExtraCapacity <= 0) return answer;
    // Lost as it stands: a later use of the extra pole may still turn it, and only a proof for
    // every size it can reach counts.
    for (int capacity = nextExtraCapacity; capacity <= mostExtraCapacity; ++capacity) {
        bool fits = true;
        const std::optional<LevelBoard> bigger = WithExtraAt(board, capacity, &fits);
        if (!fits) return answer; // no room for it: lost as it stands
        if (!bigger) continue;
        const Verdict v = Solve(*bigger, limits).verdict;
        if (v == Verdict::Solved) {
            answer.verdict = Verdict::Solved;
            answer.extraHelps = true;
            return answer;
        }
        if (v == Verdict::Unknown) answer.verdict = Verdict::Unknown;
    }
    return answer;
}

std::optional<LevelBoard> WithExtraAt(const LevelBoard& board, int capacity, bool* fits) {
    *fits = true;
    LevelBoard bigger = board;
    if (const int extra = board.ExtraPoleIndex(); extra >= 0) {
        if (capacity <= bigger.Pole(extra).capacity) return std::nullopt;
        bigger.MutablePole(extra).capacity = static_cast<uint8_t>(capacity);
        return bigger;
    }
    bigger = WithExtraPole(board, capacity);
    if (bigger.ExtraPoleIndex() < 0) {
        *fits = false;
        return std::nullopt;
    }
    return bigger;
}

bool WinsBy(LevelBoard board, std::span<const LevelMove> moves) {
    for (const LevelMove& m : moves)
        if (board.IsWon() || board.Apply(m.from, m.to) == 0) return false;
    return board.IsWon();
}

} // namespace puzzle
