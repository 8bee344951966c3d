// Tests of the shipped level set: every file is valid, its stored solution wins by the game's
// rules, and the set ramps as the menu's scene list expects.
#include "scenes/ShippedLevels.h"
#include "puzzle/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

// The first level with hidden rings and the first with a blocker: each shows its mechanic's card,
// so each has that mechanic alone.
constexpr int kFirstBlockerLevel = 18;
constexpr int kFirstHiddenLevel = 20;

TEST(ShippedLevelsTest, TheSetRampsUpWithFeaturesFromTheirFirstLevels) {
    const auto levels = ShippedLevels();
    int maxColours = 0, hidden = 0, blocked = 0;
    int previousHardColours = 0;
    for (size_t i = 1; i < levels.size(); ++i) {
        const LevelDefinition level = *ParseLevel(levels[i].text, levels[i].fileName).level;
        const std::string where(levels[i].fileName);
        EXPECT_GE(level.NumberOfColor, 3) << where;
        EXPECT_GE(level.NumberOfColor, maxColours - 2) << where << ": no sudden drop";
        maxColours = std::max(maxColours, level.NumberOfColor);
        const int number = static_cast<int>(i) + 1;
        if (level.hiidenRings) {
            EXPECT_GE(number, kFirstHiddenLevel) << where;
            if (number == kFirstHiddenLevel) {
                EXPECT_TRUE(level.blockers.empty()) << where << ": one card a level";
            }
            ++hidden;
        }
        if (!level.blockers.empty()) {
            EXPECT_GE(number, kFirstBlockerLevel) << where;
            if (number == kFirstBlockerLevel) {
                EXPECT_FALSE(level.hiidenRings) << where << ": one card a level";
            }
            ++blocked;
        }
        if (number == kFirstHiddenLevel) {
            EXPECT_TRUE(level.hiidenRings) << where;
        }
        if (number == kFirstBlockerLevel) {
            EXPECT_FALSE(level.blockers.empty()) << where;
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

// The saw-tooth of the stored losing shares (each file's deviation grade). Level 1 is the
// tutorial and stands apart. Level k with k a multiple of 5 is a hard level; the level after
// it (k + 1) is its breather; every other level from 2 on is an ordinary level. Then:
//  - a breather's share is at most half its hard level's;
//  - an ordinary level's share is at most 0.15 above the share of the ordinary level before it
//    (the nearest earlier ordinary level, skipping hard levels and breathers);
//  - a hard level loses somewhere, and its share is at least that of every ordinary level of
//    its five (k - 4 to k - 1): the tooth's peak.
TEST(ShippedLevelsTest, LosingSharesFollowTheSawTooth) {
    const auto levels = ShippedLevels();
    ASSERT_GE(levels.size(), 300u);
    std::vector<double> share(levels.size() + 1, 0);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelDefinition level = *ParseLevel(levels[i].text, levels[i].fileName).level;
        ASSERT_TRUE(level.grade && level.grade->deviationGraded) << levels[i].fileName << ": graded";
        share[i + 1] = level.grade->LosingShare();
    }
    const auto hard = [](int k) { return k % 5 == 0; };
    const auto breather = [](int k) { return k > 5 && k % 5 == 1; };
    int lastOrdinary = 0;
    for (int k = 2; k <= static_cast<int>(levels.size()); ++k) {
        const std::string where = "level " + std::to_string(k);
        if (hard(k)) {
            EXPECT_GT(share[k], 0) << where;
            for (int j = std::max(2, k - 4); j < k; ++j) {
                if (!breather(j)) {
                    EXPECT_GE(share[k], share[j]) << where << " against level " << j;
                }
            }
        } else if (breather(k)) {
            EXPECT_LE(share[k], share[k - 1] / 2) << where;
        } else {
            if (lastOrdinary > 0) {
                EXPECT_LE(share[k], share[lastOrdinary] + 0.15) << where;
            }
            lastOrdinary = k;
        }
    }
}

} // namespace
