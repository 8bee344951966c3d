// The hint against the solver over the shipped levels: from every state along each stored
// solution and from every one-move step off it, the hinted move brings the board one move
// nearer its win, or the state is proven lost. Slow under the sanitizers: the release suite runs it.
#include "puzzle/Hint.h"
#include "scenes/ShippedLevels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using puzzle::LevelBoard;
using puzzle::Verdict;

// The fewest moves left, proven; -1 for a proven loss.
int Optimum(const LevelBoard& board) {
    const puzzle::SolveResult r = puzzle::Solve(board, puzzle::kToolBudget);
    EXPECT_NE(r.verdict, Verdict::Unknown);
    return r.verdict == Verdict::Solved ? static_cast<int>(r.moves.size()) : -1;
}

// The hint from `board` lowers the optimum by one; returns the optimum before (-1: lost).
int CheckHint(const LevelBoard& board, const std::string& where) {
    const puzzle::HintAnswer hint = puzzle::FindHint(board, puzzle::kToolBudget);
    EXPECT_NE(hint.verdict, Verdict::Unknown) << where;
    if (hint.verdict != Verdict::Solved) return -1;
    if (hint.movesLeft == 0) {
        EXPECT_TRUE(board.IsWon()) << where;
        EXPECT_FALSE(hint.move) << where;
        return 0;
    }
    EXPECT_TRUE(hint.move) << where;
    if (!hint.move) return hint.movesLeft;
    LevelBoard after = board;
    EXPECT_GT(after.Apply(hint.move->from, hint.move->to), 0) << where;
    EXPECT_EQ(Optimum(after), hint.movesLeft - 1) << where;
    return hint.movesLeft;
}

TEST(HintShippedTest, EveryHintAlongAndOffTheStoredSolutionsGainsOneMove) {
    int deviations = 0, lost = 0;
    for (const EmbeddedLevel& file : ShippedLevels()) {
        const LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        const LevelDefinition& level = *parsed.level;
        ASSERT_TRUE(level.par) << file.fileName;
        LevelBoard board(level);
        const int par = *level.par;
        for (int step = 0; step <= par; ++step) {
            const std::string where = std::string(file.fileName) + " step " + std::to_string(step);
            EXPECT_EQ(CheckHint(board, where), par - step) << where;
            if (step == par) break;
            const LevelMove& played = level.solution[static_cast<size_t>(step)];
            for (int from = 0; from < board.PoleCount(); ++from)
                for (int to = 0; to < board.PoleCount(); ++to) {
                    if ((from == played.from && to == played.to) || board.RingsMoved(from, to) == 0) continue;
                    LevelBoard off = board;
                    off.Apply(from, to);
                    ++deviations;
                    if (CheckHint(off, where + " off " + std::to_string(from) + ">" + std::to_string(to)) < 0)
                        ++lost;
                }
            ASSERT_GT(board.Apply(played.from, played.to), 0) << where;
        }
    }
    RecordProperty("deviations", deviations);
    RecordProperty("lost", lost);
    std::printf("%d deviation states, %d of them lost\n", deviations, lost);
}

} // namespace
