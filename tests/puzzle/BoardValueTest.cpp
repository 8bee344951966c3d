// The board value: every shipped level file round-trips through the writer to the same level
// and the same board; a board set up pole by pole (as from a live level) equals the level's own;
// the extra pole joins the board and the solver as one more pole.
#include "puzzle/LevelBoard.h"
#include "puzzle/Solver.h"
#include "scenes/ShippedLevels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using puzzle::LevelBoard;
using puzzle::Verdict;

LevelDefinition Parse(const std::string& text) {
    const LevelParseResult result = ParseLevel(text, "test.json");
    EXPECT_TRUE(result.ok()) << result.error.message();
    return result.level.value_or(LevelDefinition{});
}

// The board a bridge from the live level would build: pole by pole, rings bottom first.
LevelBoard PoleByPole(const LevelDefinition& level) {
    LevelBoard board(level.NumberOfColor, level.NumberOfChildInPole);
    for (size_t p = 0; p < level.poles.size(); ++p) {
        const int index = board.AddPole(level.poles[p].capacity);
        EXPECT_EQ(index, static_cast<int>(p));
        for (size_t r = 0; r < level.poles[p].rings.size(); ++r) {
            const LevelRing& ring = level.poles[p].rings[r];
            EXPECT_TRUE(board.AddRing(index, ring.colour, level.StartsHidden(index, static_cast<int>(r)),
                                      ring.cover));
        }
    }
    for (const LevelBlocker& blocker : level.blockers)
        board.AddBlocker(blocker.FirstPole, blocker.SecondPole, blocker.index);
    return board;
}

TEST(BoardValueTest, EveryShippedLevelRoundTripsToTheSameLevelAndBoard) {
    for (const EmbeddedLevel& file : ShippedLevels()) {
        const std::string where(file.fileName);
        const LevelParseResult first = ParseLevel(file.text, file.fileName);
        ASSERT_TRUE(first.ok()) << first.error.message();
        const std::string written = WriteLevel(*first.level);
        const LevelParseResult second = ParseLevel(written, file.fileName);
        ASSERT_TRUE(second.ok()) << where << ": " << second.error.message();
        EXPECT_EQ(WriteLevel(*second.level), written) << where;
        EXPECT_EQ(second.level->par, first.level->par) << where;
        EXPECT_EQ(second.level->solution, first.level->solution) << where;
        EXPECT_EQ(second.level->extraPoleSlots, first.level->extraPoleSlots) << where;
        const LevelBoard board(*first.level);
        EXPECT_TRUE(LevelBoard(*second.level) == board) << where;
        EXPECT_TRUE(PoleByPole(*second.level) == board) << where;
        // Boards stay equal move by move along the stored solution.
        LevelBoard a = board, b = PoleByPole(*first.level);
        for (const LevelMove& move : first.level->solution) {
            ASSERT_GT(a.Apply(move.from, move.to), 0) << where;
            ASSERT_GT(b.Apply(move.from, move.to), 0) << where;
            ASSERT_TRUE(a == b) << where;
        }
        EXPECT_TRUE(a.IsWon()) << where;
        EXPECT_FALSE(a == board) << where;
    }
}

TEST(BoardValueTest, EqualityLooksAtRingsBlockersAndTheExtraPole) {
    const LevelDefinition level = Parse(R"({"name": "x", "NumberOfColor": 2, "hiidenRings": true,
        "poles": [{"capacity": 4, "rings": ["Red", "Green", "Red", "Green"]},
                  {"capacity": 4, "rings": ["Green", "Red", "Green", "Red"]}, {"capacity": 4, "rings": []}],
        "blockers": [{"FirstPole": 0, "SecondPole": 1, "index": 0}]})");
    const LevelBoard board(level);
    LevelBoard opened = PoleByPole(level);
    ASSERT_TRUE(opened == board);
    opened = LevelBoard(level.NumberOfColor, level.NumberOfChildInPole);
    for (int p = 0; p < 3; ++p)
        opened.AddPole(4);
    for (int i = 0; i < 4; ++i) {
        const LevelRing& ring = level.poles[0].rings[static_cast<size_t>(i)];
        opened.AddRing(0, ring.colour, i < 3, ring.cover);
        const LevelRing& other = level.poles[1].rings[static_cast<size_t>(i)];
        opened.AddRing(1, other.colour, i < 3, other.cover);
    }
    opened.AddBlocker(0, 1, 0, false);
    EXPECT_FALSE(opened == board) << "an opened blocker is another board";
    LevelBoard shown = board;
    EXPECT_EQ(shown.ShowExtraPole(2), 3);
    EXPECT_EQ(shown.ExtraPoleIndex(), 3);
    EXPECT_EQ(shown.ShowExtraPole(2), -1) << "one extra pole";
    EXPECT_FALSE(shown == board);
    EXPECT_TRUE(puzzle::WithExtraPole(board, 2) == shown);
    EXPECT_TRUE(puzzle::WithExtraPole(shown, 3) == shown);
    LevelBoard full(2, 4);
    EXPECT_EQ(full.AddPole(0), -1);
    EXPECT_EQ(full.AddPole(kMaxCapacity + 1), -1);
    ASSERT_EQ(full.AddPole(1), 0);
    EXPECT_TRUE(full.AddRing(0, ColourEnum::Red));
    EXPECT_FALSE(full.AddRing(0, ColourEnum::Red)) << "the pole is full";
}

TEST(BoardValueTest, TheExtraPoleTurnsALostBoardIntoAWin) {
    // Full poles, no free slot: lost, unless the extra pole comes. With one slot the first
    // move fits, and then the game goes on.
    const LevelDefinition level = Parse(R"({"name": "x", "NumberOfColor": 2, "extraPoleSlots": 2,
        "poles": [{"capacity": 4, "rings": ["Red", "Red", "Red", "Green"]},
                  {"capacity": 4, "rings": ["Green", "Green", "Green", "Red"]}]})");
    const LevelBoard board(level);
    EXPECT_EQ(puzzle::Solve(board, puzzle::kPhoneBudget).verdict, Verdict::Unsolvable);
    for (int capacity : {1, 2}) {
        const LevelBoard withPole = puzzle::WithExtraPole(board, capacity);
        const puzzle::SolveResult result = puzzle::Solve(withPole, puzzle::kPhoneBudget);
        ASSERT_EQ(result.verdict, Verdict::Solved) << capacity;
        EXPECT_EQ(result.moves.size(), 3u) << capacity;
        LevelBoard play = withPole;
        for (const LevelMove& move : result.moves)
            ASSERT_GT(play.Apply(move.from, move.to), 0);
        EXPECT_TRUE(play.IsWon());
        EXPECT_EQ(result.moves.front().to, 2) << "the first move goes onto the extra pole";
    }
    // A board won already needs no move.
    LevelBoard won = board;
    won = puzzle::WithExtraPole(won, 1);
    for (const LevelMove& move : puzzle::Solve(won, puzzle::kPhoneBudget).moves)
        won.Apply(move.from, move.to);
    const puzzle::SolveResult done = puzzle::Solve(won, puzzle::kPhoneBudget);
    EXPECT_EQ(done.verdict, Verdict::Solved);
    EXPECT_TRUE(done.moves.empty());
    // An empty budget decides nothing.
    EXPECT_EQ(puzzle::Solve(puzzle::WithExtraPole(board, 1), puzzle::SolveLimits{}).verdict,
              Verdict::Unknown);
}

TEST(BoardValueTest, ShippedLevelsAreDecidedFromTheirStartWithinThePhoneBudget) {
    // The game asks with the phone budget: every shipped start must be proven within it, with
    // the stored par.
    for (const EmbeddedLevel& file : ShippedLevels()) {
        const LevelDefinition level = *ParseLevel(file.text, file.fileName).level;
        const puzzle::SolveResult result = puzzle::SolveLevel(level, puzzle::kPhoneBudget);
        ASSERT_EQ(result.verdict, Verdict::Solved) << file.fileName;
        EXPECT_EQ(static_cast<int>(result.moves.size()), level.par.value_or(-1)) << file.fileName;
    }
}

} // namespace
