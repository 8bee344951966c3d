// The stars by par, and the win verdict's count of the extra pole (the hint over the shipped
// levels is in HintShippedTest.cpp).
#include "puzzle/Hint.h"
#include "puzzle/Stars.h"

#include <gtest/gtest.h>

namespace {

using puzzle::LevelBoard;
using puzzle::Verdict;

TEST(HintTest, StarsByPar) {
    struct Case {
        int moves, par, stars;
    } const cases[] = {
        {4, 4, 3}, {3, 4, 3},  {5, 4, 2},  {6, 4, 1}, // P=4: a quarter of par is 1
        {9, 9, 3}, {12, 9, 2}, {13, 9, 1},            // P=9: ceil(9/4) = 3
        {1, 1, 3}, {2, 1, 2},  {3, 1, 1},  {7, 0, 0}, // no par: no stars
    };
    for (const Case& c : cases)
        EXPECT_EQ(puzzle::StarsForMoves(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

// Two colours of two rings on two full poles, each colour split across them: no move is left
// as it stands, and one slot of the extra pole is enough to sort them.
LevelBoard Stuck() {
    LevelBoard b(2, 2);
    const int p0 = b.AddPole(2), p1 = b.AddPole(2);
    b.AddRing(p0, ColourEnum::Red);
    b.AddRing(p0, ColourEnum::Blue);
    b.AddRing(p1, ColourEnum::Blue);
    b.AddRing(p1, ColourEnum::Red);
    return b;
}

TEST(HintTest, WinVerdictCountsTheExtraPoleWhileItCanStillBeShown) {
    const LevelBoard stuck = Stuck();
    EXPECT_EQ(puzzle::FindHint(stuck, puzzle::kToolBudget).verdict, Verdict::Unsolvable);

    const puzzle::WinVerdict noExtra = puzzle::CanStillWin(stuck, 0, 0, puzzle::kToolBudget);
    EXPECT_EQ(noExtra.verdict, Verdict::Unsolvable);
    EXPECT_FALSE(noExtra.extraHelps);

    const puzzle::WinVerdict withExtra = puzzle::CanStillWin(stuck, 1, 1, puzzle::kToolBudget);
    EXPECT_EQ(withExtra.verdict, Verdict::Solved);
    EXPECT_TRUE(withExtra.extraHelps);

    // The extra pole shown already is one more pole of the board; shown with its slots used up,
    // no later size is tried.
    const LevelBoard shown = puzzle::WithExtraPole(stuck, 1);
    ASSERT_GE(shown.ExtraPoleIndex(), 0);
    const puzzle::WinVerdict asShown = puzzle::CanStillWin(shown, 0, 0, puzzle::kToolBudget);
    EXPECT_EQ(asShown.verdict, Verdict::Solved);
    EXPECT_FALSE(asShown.extraHelps);
    // A hint on a lost board shows no move.
    EXPECT_FALSE(puzzle::FindHint(stuck, puzzle::kToolBudget).move);
}

// A win found for one board proves a later board winnable only if every move of what is left
// of it is a move there and the last one wins.
TEST(HintTest, AKnownWinCountsOnlyWhenItStillWins) {
    const LevelBoard shown = puzzle::WithExtraPole(Stuck(), 1);
    const puzzle::SolveResult solved = puzzle::Solve(shown, puzzle::kToolBudget);
    ASSERT_EQ(solved.verdict, Verdict::Solved);
    const std::vector<LevelMove>& win = solved.moves;
    ASSERT_GE(win.size(), 2u);
    std::vector<LevelMove> shortOfIt(win.begin(), win.end() - 1);
    std::vector<LevelMove> pastIt = win;
    pastIt.push_back(win.back());
    std::vector<LevelMove> withANonMove = win;
    withANonMove.insert(withANonMove.begin() + 1, {0, 0});
    std::vector<LevelMove> offTheBoard = win;
    offTheBoard.front() = {0, 7};
    struct Case {
        const char* what;
        const std::vector<LevelMove>& moves;
        bool wins;
    } const cases[] = {
        {"the win", win, true},
        {"short of it", shortOfIt, false},
        {"a move after the win", pastIt, false},
        {"a tap pair that moves nothing", withANonMove, false},
        {"a pole the board lacks", offTheBoard, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(puzzle::WinsBy(shown, c.moves), c.wins) << c.what;
    // The board after the first move is won by the rest; the lost board by nothing.
    LevelBoard after = shown;
    ASSERT_GT(after.Apply(win[0].from, win[0].to), 0);
    EXPECT_TRUE(puzzle::WinsBy(after, std::span(win).subspan(1)));
    EXPECT_FALSE(puzzle::WinsBy(Stuck(), win));
}

} // namespace
