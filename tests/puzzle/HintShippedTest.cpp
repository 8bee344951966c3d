// The hint against the solver over the first sixty shipped levels: from every state along each stored
// solution and from every one-move step off it, the hinted move brings the board one move
// nearer its win, or the state is proven lost. Slow under the sanitizers: the release suite runs it.
#include "puzzle/Hint.h"
#include "puzzle/Random.h"
#include "scenes/ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

namespace {

using puzzle::LevelBoard;

// The first sixty levels hold every kind of board the set has (hidden rings, blockers, ten and
// fourteen poles); the hundreds after them add only more colours, and minutes of search.
std::span<const EmbeddedLevel> CheckedLevels() {
    const std::span<const EmbeddedLevel> all = ShippedLevels();
    return all.first(std::min<size_t>(all.size(), 60));
}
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
    for (const EmbeddedLevel& file : CheckedLevels()) {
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

// 10,000 boards of seeded random play across the shipped levels, each judged as the game judges
// a settled board (the verdict's cut budget, the extra pole at every size it can still reach)
// and by the unlimited search: no board the cut search calls lost may be winnable, and the
// lost boards the cut search leaves Unknown are counted.
TEST(HintShippedTest, TheVerdictNeverCallsAWinnableBoardLost) {
    std::vector<LevelDefinition> levels;
    for (const EmbeddedLevel& file : CheckedLevels()) {
        LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        ASSERT_TRUE(parsed.ok());
        levels.push_back(std::move(*parsed.level));
    }
    puzzle::Xorshift random(2024);
    int states = 0, lost = 0, shownLost = 0, missed = 0, unknownTruth = 0;
    while (states < 10'000) {
        const LevelDefinition& level =
            levels[static_cast<size_t>(random.Below(static_cast<int>(levels.size())))];
        LevelBoard board(level);
        for (int step = 0; step < 30 && states < 10'000 && !board.IsWon(); ++step) {
            std::vector<LevelMove> legal;
            for (int from = 0; from < board.PoleCount(); ++from)
                for (int to = 0; to < board.PoleCount(); ++to)
                    if (board.RingsMoved(from, to) > 0) legal.push_back({from, to});
            if (legal.empty()) break;
            const LevelMove m = legal[static_cast<size_t>(random.Below(static_cast<int>(legal.size())))];
            board.Apply(m.from, m.to);
            ++states;
            const puzzle::WinVerdict cut =
                puzzle::CanStillWin(board, 1, level.extraPoleSlots, puzzle::kVerdictBudget);
            const puzzle::WinVerdict truth =
                puzzle::CanStillWin(board, 1, level.extraPoleSlots, puzzle::kToolBudget);
            if (truth.verdict == Verdict::Unknown) ++unknownTruth;
            if (truth.verdict == Verdict::Unsolvable) ++lost;
            if (cut.verdict == Verdict::Unsolvable) {
                ++shownLost;
                EXPECT_EQ(truth.verdict, Verdict::Unsolvable) << level.name << " step " << step;
            }
            if (truth.verdict == Verdict::Unsolvable && cut.verdict == Verdict::Unknown) ++missed;
            if (truth.verdict == Verdict::Unsolvable) break; // play on from a fresh start
        }
    }
    EXPECT_EQ(unknownTruth, 0);
    std::printf("%d states: %d lost, %d shown lost, %d lost left Unknown by the cut budget\n", states, lost,
                shownLost, missed);
}

} // namespace
