// Tests of the level tools' board, solver and generator: moves by the game's rules, optimal
// pars checked against a plain breadth-first search, proofs, budgets and determinism.
#include "puzzle/Solver.h"
#include "puzzle/Generator.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using puzzle::LevelBoard;
using puzzle::Verdict;

LevelDefinition Parse(const std::string& text) {
    const LevelParseResult result = ParseLevel(text, "test.json");
    EXPECT_TRUE(result.ok()) << result.error.message();
    return result.level.value_or(LevelDefinition{});
}

std::string Key(const LevelBoard& board) {
    std::string key;
    for (int p = 0; p < board.PoleCount(); ++p) {
        const puzzle::BoardPole& pole = board.Pole(p);
        key += static_cast<char>('a' + pole.blocked);
        for (int i = 0; i < pole.count; ++i)
            key += static_cast<char>('A' + pole.rings[static_cast<size_t>(i)]);
        key += '|';
    }
    return key;
}

// The shortest win by plain breadth-first search over every pole pair: no folding, no bound.
int BreadthFirstPar(const LevelDefinition& level) {
    std::map<std::string, int> depth;
    std::deque<LevelBoard> queue;
    queue.emplace_back(level);
    depth[Key(queue.front())] = 0;
    while (!queue.empty()) {
        const LevelBoard board = queue.front();
        queue.pop_front();
        const int d = depth[Key(board)];
        if (board.IsWon()) return d;
        for (int from = 0; from < board.PoleCount(); ++from)
            for (int to = 0; to < board.PoleCount(); ++to) {
                LevelBoard next = board;
                if (next.Apply(from, to) == 0) continue;
                if (depth.emplace(Key(next), d + 1).second) queue.push_back(next);
            }
    }
    return -1;
}

TEST(LevelBoardTest, MovesFollowTheRingRules) {
    LevelDefinition level = Parse(R"({"name": "x", "NumberOfColor": 3, "hiidenRings": true,
        "poles": [{"capacity": 4, "rings": ["Red", "Green", "Blue", "Blue"]},
                  {"capacity": 4, "rings": ["Green", "Blue", "Green", "Red"]},
                  {"capacity": 4, "rings": ["Blue", "Red", "Green", "Red"]},
                  {"capacity": 4, "rings": []}, {"capacity": 4, "rings": []}, {"capacity": 3, "rings": []}],
        "blockers": [{"FirstPole": 1, "SecondPole": 2, "index": 1}]})");
    LevelBoard board(level);
    // Hidden rings show the cover colour: the top Blue lifts alone, not with the Blue below it.
    EXPECT_EQ(board.RingsMoved(0, 5), 1);
    EXPECT_EQ(board.RingsMoved(0, 0), 0); // the same pole is a return
    EXPECT_EQ(board.RingsMoved(0, 1), 0); // Blue onto Red
    ASSERT_EQ(board.Apply(0, 5), 1);
    // The ring uncovered on pole 0 is Blue now and joins the next group.
    EXPECT_EQ(board.TrueColour(board.Pole(0).rings[2]), ColourEnum::Blue);
    EXPECT_EQ(board.Pole(0).rings[2], static_cast<puzzle::RingCode>(ColourEnum::Blue));
    EXPECT_EQ(board.RingsMoved(0, 5), 1);
    // Blocked poles: nothing below the line moves; the blocker opens only when both are down to it.
    ASSERT_EQ(board.Apply(1, 3), 1); // Red onto an empty pole
    EXPECT_TRUE(board.Pole(1).blocked);
    ASSERT_EQ(board.Apply(1, 4), 1); // the uncovered Green: pole 1 is down to its line
    EXPECT_TRUE(board.Pole(1).blocked) << "pole 2 still holds rings above the line";
    EXPECT_EQ(board.RingsMoved(1, 5), 0) << "nothing above the line to lift";
    EXPECT_EQ(board.RingsMoved(2, 1), 1) << "a blocked pole down to its line takes any colour";
    ASSERT_EQ(board.Apply(2, 3), 1); // Red onto Red
    EXPECT_EQ(board.RingsMoved(2, 1), 1);
    ASSERT_EQ(board.Apply(2, 4), 1); // a move into pole 1 would not open it; this one out of pole 2 does
    EXPECT_FALSE(board.Pole(1).blocked);
    EXPECT_FALSE(board.Pole(2).blocked);
    // Partial move: a group of three Reds onto a pole with room for one.
    LevelDefinition partial = Parse(R"({"name": "p", "NumberOfColor": 2,
        "poles": [{"capacity": 4, "rings": ["Green", "Red", "Red", "Red"]},
                  {"capacity": 4, "rings": ["Green", "Green", "Green", "Red"]}, {"capacity": 1, "rings": []}]})");
    LevelBoard two(partial);
    EXPECT_EQ(two.Apply(0, 2), 1);
    EXPECT_EQ(two.Pole(0).count, 3);
}

TEST(SolverTest, ParMatchesBreadthFirstSearchOnRandomLevels) {
    struct Kind {
        puzzle::DealSettings settings;
        int extraCapacity; // capacity of one more empty pole (0: none)
    };
    const std::vector<Kind> kinds = {
        {{3, 1, 4, false, false, 0}, 0}, {{3, 2, 4, false, false, 0}, 0}, {{4, 1, 4, false, false, 0}, 2},
        {{3, 1, 4, true, false, 0}, 0},  {{3, 2, 4, false, true, 0}, 0},  {{3, 1, 4, true, true, 0}, 3},
        {{2, 1, 3, false, false, 0}, 0}, {{3, 1, 3, false, false, 0}, 5},
    };
    int solved = 0, unsolvable = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            puzzle::DealSettings settings = kinds[k].settings;
            settings.seed = seed * 7919 + k;
            std::optional<LevelDefinition> level = puzzle::Deal(settings);
            if (!level) continue;
            if (kinds[k].extraCapacity > 0) level->poles.push_back({kinds[k].extraCapacity, {}});
            const puzzle::SolveResult result = puzzle::SolveLevel(*level, puzzle::kToolBudget);
            const int expected = BreadthFirstPar(*level);
            const std::string where = "kind " + std::to_string(k) + " seed " + std::to_string(settings.seed);
            if (expected < 0) {
                EXPECT_EQ(result.verdict, Verdict::Unsolvable) << where;
                ++unsolvable;
                continue;
            }
            ASSERT_EQ(result.verdict, Verdict::Solved) << where;
            EXPECT_EQ(static_cast<int>(result.moves.size()), expected) << where;
            const puzzle::ReplayResult replay = puzzle::Replay(*level, result.moves);
            EXPECT_TRUE(replay.won) << where << " failed at move " << replay.failedMove;
            ++solved;
        }
    }
    EXPECT_GT(solved, 20);
    EXPECT_GT(unsolvable, 0) << "the table should hold some unwinnable deals too";
}

TEST(SolverTest, ProofsAndBudgets) {
    // No free slot anywhere: no move at all.
    const LevelDefinition stuck = Parse(R"({"name": "s", "NumberOfColor": 2,
        "poles": [{"capacity": 4, "rings": ["Red", "Green", "Red", "Green"]},
                  {"capacity": 4, "rings": ["Green", "Red", "Green", "Red"]}]})");
    EXPECT_EQ(puzzle::SolveLevel(stuck, puzzle::kToolBudget).verdict, Verdict::Unsolvable);
    // A budget too small says unknown, never unsolvable.
    puzzle::DealSettings settings{6, 2, 4, false, false, 3};
    const std::optional<LevelDefinition> big = puzzle::Deal(settings);
    ASSERT_TRUE(big);
    puzzle::SolveLimits tiny = puzzle::kToolBudget;
    tiny.maxStates = 5;
    EXPECT_EQ(puzzle::SolveLevel(*big, tiny).verdict, Verdict::Unknown);
    puzzle::SolveLimits noMemory = puzzle::kToolBudget;
    noMemory.maxBytes = 1000;
    EXPECT_EQ(puzzle::SolveLevel(*big, noMemory).verdict, Verdict::Unknown);
    const puzzle::SolveResult full = puzzle::SolveLevel(*big, puzzle::kToolBudget);
    ASSERT_EQ(full.verdict, Verdict::Solved);
    EXPECT_TRUE(puzzle::Replay(*big, full.moves).won);
    EXPECT_GE(static_cast<int>(full.moves.size()), puzzle::LowerBound(LevelBoard(*big)));
}

TEST(SolverTest, TutorialSolutionStartsWithTheGuidedMove) {
    const std::string text = R"({"name": "t", "NumberOfColor": 2, "Training": true, "tutorialGuide": [GUIDE],
        "poles": [{"capacity": 4, "rings": ["Red", "Red", "Red", "Green"]},
                  {"capacity": 4, "rings": ["Green", "Green", "Green", "Red"]}, {"capacity": 4, "rings": []}]})";
    for (const std::string guide : {"0, 2", "1, 2"}) {
        std::string withGuide = text;
        withGuide.replace(withGuide.find("GUIDE"), 5, guide);
        const LevelDefinition level = Parse(withGuide);
        const puzzle::SolveResult result = puzzle::SolveLevel(level, puzzle::kToolBudget);
        ASSERT_EQ(result.verdict, Verdict::Solved) << guide;
        ASSERT_EQ(result.moves.size(), 3u);
        EXPECT_EQ(result.moves.front(), *level.tutorialGuide);
        EXPECT_TRUE(puzzle::Replay(level, result.moves).won);
    }
    // A guided move that costs a move is not an optimal start: no solution is offered.
    const std::string wasteful =
        R"({"name": "w", "NumberOfColor": 2, "Training": true, "tutorialGuide": [2, 3],
        "poles": [{"capacity": 4, "rings": ["Red", "Red", "Red", "Green"]}, {"capacity": 4, "rings": ["Green", "Green", "Green"]},
                  {"capacity": 4, "rings": ["Red"]}, {"capacity": 4, "rings": []}]})";
    const LevelDefinition level = Parse(wasteful);
    EXPECT_NE(puzzle::SolveLevel(level, puzzle::kToolBudget).verdict, Verdict::Solved);
}

TEST(GeneratorTest, SameSeedSameLevelAndEveryLevelIsProven) {
    const puzzle::DealSettings settings{5, 2, 4, true, true, 42};
    puzzle::SolveLimits trap = puzzle::kToolBudget;
    trap.maxStates = 200000;
    const auto first = puzzle::Generate(settings, 20, puzzle::kToolBudget, trap);
    const auto second = puzzle::Generate(settings, 20, puzzle::kToolBudget, trap);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(WriteLevel(first->level), WriteLevel(second->level));
    const LevelDefinition& level = first->level;
    EXPECT_TRUE(level.hiidenRings);
    ASSERT_EQ(level.blockers.size(), 1u);
    ASSERT_TRUE(level.par);
    EXPECT_EQ(*level.par, static_cast<int>(level.solution.size()));
    const puzzle::ReplayResult replay = puzzle::Replay(level, level.solution);
    EXPECT_TRUE(replay.won);
    EXPECT_TRUE(replay.blockersOpened);
    // No colour is both a ring and the cover, and no pole starts complete (the file checks it).
    EXPECT_TRUE(ParseLevel(WriteLevel(level), "generated.json").ok());
    EXPECT_LE(first->grade.trapMoves, first->grade.firstMoves);
}

} // namespace
