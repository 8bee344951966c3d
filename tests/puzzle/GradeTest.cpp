// Tests of the deviation grade: the losing deviations of levels that were measured by hand
// before the graded curve, hidden rings and blockers included, every losing verdict checked
// against the A* solver, and the budget that leaves a deviation unknown.
#include "puzzle/Grade.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LevelDefinition Fixture(const std::string& name) {
    const LevelParseResult parsed =
        LoadLevelFile(std::string(RINGLET_SOURCE_DIR) + "/tests/data/levels/" + name);
    EXPECT_TRUE(parsed.ok()) << parsed.error.message();
    return parsed.ok() ? *parsed.level : LevelDefinition{};
}

// Levels 5, 25, 48 and 58 as they shipped before the curve: the counts a player's eye and the
// A* solver found on each of them (level 58 loses only after its first move).
TEST(GradeTest, LosingDeviationsOfMeasuredLevels) {
    struct Case {
        const char* file;
        int deviations, losing, firstMoveTraps;
    };
    const Case cases[] = {{"before-curve-005.json", 4, 2, 2},
                          {"before-curve-025.json", 23, 16, 4},
                          {"before-curve-048.json", 120, 9, 0},
                          {"before-curve-058.json", 99, 18, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const LevelDefinition level = Fixture(c.file);
        const std::optional<puzzle::SolutionGrade> grade = puzzle::GradeSolution(level, level.solution);
        ASSERT_TRUE(grade);
        EXPECT_EQ(grade->par, *level.par);
        EXPECT_EQ(grade->deviations, c.deviations);
        EXPECT_EQ(grade->losingDeviations, c.losing);
        EXPECT_EQ(grade->firstMoveTraps, c.firstMoveTraps);
        EXPECT_EQ(grade->unknownDeviations, 0);
        EXPECT_GT(grade->statesSearched, 0u);
        EXPECT_LE(grade->forcedMoves, grade->par);
    }
}

// The first-move verdicts agree with the A* solver's, one deviation at a time (level 24 has
// hidden rings and a blocker: the solver sees the rings' own colours, as the grade does).
TEST(GradeTest, FirstMoveVerdictsAgreeWithTheSolver) {
    for (const char* file : {"before-curve-005.json", "before-curve-025.json", "before-curve-024.json"}) {
        SCOPED_TRACE(file);
        const LevelDefinition level = Fixture(file);
        const puzzle::LevelBoard start(level);
        int lost = 0;
        // Distinct boards only: a move onto one of two empty poles is the same deviation.
        std::vector<puzzle::LevelBoard> seen;
        puzzle::LevelBoard best = start;
        best.Apply(level.solution[0].from, level.solution[0].to);
        for (int from = 0; from < start.PoleCount(); ++from) {
            for (int to = 0; to < start.PoleCount(); ++to) {
                puzzle::LevelBoard next = start;
                if (from == to || next.Apply(from, to) == 0) continue;
                if (next == best) continue;
                const puzzle::SolveResult result = puzzle::Solve(next, puzzle::kToolBudget);
                ASSERT_NE(result.verdict, puzzle::Verdict::Unknown);
                bool again = false;
                for (const puzzle::LevelBoard& b : seen)
                    again = again || b == next;
                if (!again && result.verdict == puzzle::Verdict::Unsolvable) ++lost;
                seen.push_back(next);
            }
        }
        EXPECT_EQ(puzzle::GradeSolution(level, level.solution)->firstMoveTraps, lost);
    }
}

TEST(GradeTest, ABudgetTooSmallLeavesDeviationsUnknownAndABadSolutionIsRefused) {
    const LevelDefinition level = Fixture("before-curve-025.json");
    const std::optional<puzzle::SolutionGrade> tight = puzzle::GradeSolution(level, level.solution, {1});
    ASSERT_TRUE(tight);
    EXPECT_GT(tight->unknownDeviations, 0);
    EXPECT_LT(tight->losingDeviations, 16) << "a lost verdict needs the whole search";

    std::vector<LevelMove> shortened = level.solution;
    shortened.pop_back();
    EXPECT_FALSE(puzzle::GradeSolution(level, shortened)) << "a solution that does not win grades nothing";
}

} // namespace
