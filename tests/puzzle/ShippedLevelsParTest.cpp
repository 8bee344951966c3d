// Re-solves every shipped level: its stored par must still be the fewest moves, so a change of
// the ring rules that changes a level's par shows up here.
#include "puzzle/Solver.h"
#include "scenes/ShippedLevels.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedLevelsParTest, StoredParIsTheOptimum) {
    for (const EmbeddedLevel& file : ShippedLevels()) {
        const LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        const puzzle::SolveResult result = puzzle::SolveLevel(*parsed.level, puzzle::kToolBudget);
        ASSERT_EQ(result.verdict, puzzle::Verdict::Solved) << file.fileName;
        EXPECT_EQ(static_cast<int>(result.moves.size()), parsed.level->par.value_or(-1)) << file.fileName;
    }
}

} // namespace
