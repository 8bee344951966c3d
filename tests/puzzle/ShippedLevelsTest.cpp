// Tests of the shipped level set: every file is valid, its stored solution wins by the game's
// rules, and the set ramps as the menu's scene list expects.
#include "scenes/ShippedLevels.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int kMaxPolesOnAPhone = 14; // two rows of seven

TEST(ShippedLevelsTest, EveryLevelIsValidAndItsSolutionWins) {
    const auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), 60u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const EmbeddedLevel& file = levels[i];
        char expectedName[32];
        std::snprintf(expectedName, sizeof expectedName, "level-%03zu.json", i + 1);
        EXPECT_EQ(file.fileName, expectedName) << "levels are numbered in order, with no gaps";
        const LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        const LevelDefinition& level = *parsed.level;
        const std::string where(file.fileName);
        EXPECT_EQ(level.name, "Level " + std::to_string(i + 1)) << where;
        ASSERT_TRUE(level.par) << where << ": every shipped level has its par";
        EXPECT_EQ(*level.par, static_cast<int>(level.solution.size())) << where;
        EXPECT_LE(level.poles.size(), static_cast<size_t>(kMaxPolesOnAPhone)) << where;
        // The stored solution wins with the level's own poles: the extra pole is never needed.
        const puzzle::ReplayResult replay = puzzle::Replay(level, level.solution);
        EXPECT_TRUE(replay.won) << where << ": move " << replay.failedMove << " is not a move";
        EXPECT_TRUE(replay.blockersOpened) << where << ": a blocker that never opens is no blocker";
        EXPECT_GE(*level.par, puzzle::LowerBound(puzzle::LevelBoard(level))) << where;
        EXPECT_EQ(level.Training, i == 0) << where << ": only level 1 is the tutorial";
    }
}

TEST(ShippedLevelsTest, TutorialGuidesItsFirstMove) {
    const LevelParseResult parsed = ParseLevel(ShippedLevels()[0].text, ShippedLevels()[0].fileName);
    ASSERT_TRUE(parsed.ok());
    const LevelDefinition& level = *parsed.level;
    EXPECT_TRUE(level.Training);
    EXPECT_EQ(level.NumberOfColor, 2);
    EXPECT_FALSE(level.hiidenRings);
    EXPECT_TRUE(level.blockers.empty());
    ASSERT_TRUE(level.tutorialGuide);
    ASSERT_FALSE(level.solution.empty());
    // The tap guide opens the first pole, then the second: the first move must be exactly that.
    EXPECT_EQ(level.solution.front(), *level.tutorialGuide);
}

TEST(ShippedLevelsTest, TheSetRampsUpWithFeaturesFromTheSecondQuarter) {
    const auto levels = ShippedLevels();
    int maxColours = 0, hidden = 0, blocked = 0;
    int previousHardColours = 0;
    for (size_t i = 1; i < levels.size(); ++i) {
        const LevelDefinition level = *ParseLevel(levels[i].text, levels[i].fileName).level;
        const std::string where(levels[i].fileName);
        EXPECT_GE(level.NumberOfColor, 3) << where;
        EXPECT_GE(level.NumberOfColor, maxColours - 2) << where << ": no sudden drop";
        maxColours = std::max(maxColours, level.NumberOfColor);
        const bool firstQuarter = i < levels.size() / 4;
        if (level.hiidenRings) {
            EXPECT_FALSE(firstQuarter) << where;
            ++hidden;
        }
        if (!level.blockers.empty()) {
            EXPECT_FALSE(firstQuarter) << where;
            ++blocked;
        }
        // A breather follows each hard level: fewer colours than the hard one.
        if (previousHardColours > 0) {
            EXPECT_LE(level.NumberOfColor, previousHardColours) << where;
        }
        previousHardColours =
            level.grade && level.grade->difficulty == "hard" && (i + 1) % 5 == 0 ? level.NumberOfColor : 0;
    }
    EXPECT_EQ(maxColours, 12);
    EXPECT_GE(hidden, 5);
    EXPECT_GE(blocked, 5);
}

} // namespace
