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

WinVerdict CanStillWin(const LevelBoard& board, int nextExtraCapacity, const SolveLimits& limits) {
    WinVerdict answer;
    answer.verdict = Solve(board, limits).verdict;
    if (answer.verdict != Verdict::Unsolvable || nextExtraCapacity <= 0) return answer;
    // Lost as it stands: the extra pole's next use may still turn it, and only a proof either
    // way counts.
    LevelBoard withExtra = board;
    if (const int extra = withExtra.ExtraPoleIndex(); extra >= 0) {
        if (nextExtraCapacity <= withExtra.Pole(extra).capacity) return answer;
        withExtra.MutablePole(extra).capacity = static_cast<uint8_t>(nextExtraCapacity);
    } else if (withExtra.ShowExtraPole(nextExtraCapacity) < 0) {
        return answer;
    }
    answer.verdict = Solve(withExtra, limits).verdict;
    answer.extraHelps = answer.verdict == Verdict::Solved;
    return answer;
}

} // namespace puzzle
