// The bridge from the live level to the board value: at the start it is the level file's board,
// and at every step of play (a lift, a launch with its rings still flying, an undo under way, the
// extra pole, an opened blocker, uncovered rings) it is the board the rules give for the moves made.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "board/BoardBridge.h"
#include "puzzle/LevelBoard.h"

using test::LevelText;
using test::LevelWorld;

namespace {

// Two boards are the same when their poles hold the same rings (true colour, the colour the rules
// see, hidden or not), with the same capacity and blocker state, and the same extra pole.
std::string Difference(const puzzle::LevelBoard& live, const puzzle::LevelBoard& rules) {
    if (live.PoleCount() != rules.PoleCount())
        return std::to_string(live.PoleCount()) + " poles, not " + std::to_string(rules.PoleCount());
    if (live.ExtraPoleIndex() != rules.ExtraPoleIndex()) return "the extra pole differs";
    for (int p = 0; p < live.PoleCount(); ++p) {
        const puzzle::BoardPole& a = live.Pole(p);
        const puzzle::BoardPole& b = rules.Pole(p);
        const std::string at = "pole " + std::to_string(p) + ": ";
        if (a.capacity != b.capacity) return at + "capacity";
        if (a.count != b.count)
            return at + std::to_string(a.count) + " rings, not " + std::to_string(b.count);
        if (a.blocked != b.blocked || a.blockedIndex != b.blockedIndex) return at + "blocker";
        if ((a.connected < 0) != (b.connected < 0) || (a.connected >= 0 && a.connected != b.connected))
            return at + "blocker's other pole";
        for (int r = 0; r < a.count; ++r) {
            const auto x = a.rings[size_t(r)], y = b.rings[size_t(r)];
            if (live.TrueColour(x) != rules.TrueColour(y) || live.RulesColour(x) != rules.RulesColour(y) ||
                (x >= puzzle::kFirstHiddenCode) != (y >= puzzle::kFirstHiddenCode))
                return at + "ring " + std::to_string(r);
        }
    }
    return {};
}

puzzle::LevelBoard Live(LevelWorld& w) {
    std::optional<board::LiveBoard> live = board::BoardOf(w.engine);
    EXPECT_TRUE(live.has_value());
    return live ? live->board : puzzle::LevelBoard(0, 4);
}

LevelDefinition Parse(const std::string& text) {
    LevelParseResult parsed = ParseLevel(text, "test.json");
    if (!parsed.ok()) {
        ADD_FAILURE() << parsed.error.message();
        return LevelDefinition{};
    }
    return *parsed.level;
}

void Move(LevelWorld& w, int from, int to) {
    w.Tap(from);
    w.Tap(to);
}

const std::string kHiddenBlocked = R"({"name":"t","NumberOfColor":2,"hiidenRings":true,"poles":[)"
                                   R"({"capacity":4,"rings":["Green","Red","Red","Green"]},)"
                                   R"({"capacity":4,"rings":["Red","Green","Green","Red"]},)"
                                   R"({"capacity":4,"rings":[]},{"capacity":4,"rings":[]}],)"
                                   R"("blockers":[{"FirstPole":0,"SecondPole":1,"index":0}]})";

} // namespace

TEST(BoardBridge, AtTheStartTheLiveBoardIsTheLevelFilesBoard) {
    const std::string cases[] = {
        LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2),
        kHiddenBlocked,
        R"({"name":"t","NumberOfColor":2,"NumberOfChildInPole":3,"poles":[{"capacity":3,"rings":["Red","Green"]},)"
        R"({"capacity":5,"rings":["Green","Red","Green"]},{"capacity":3,"rings":["Red"]}]})",
    };
    for (const std::string& text : cases) {
        LevelWorld w;
        w.Load(text);
        const puzzle::LevelBoard live = Live(w), rules(Parse(text));
        EXPECT_EQ(Difference(live, rules), "") << text;
        EXPECT_EQ(live.NumberOfColor(), rules.NumberOfColor());
        EXPECT_EQ(live.NumberOfChildInPole(), rules.NumberOfChildInPole());
        std::optional<board::LiveBoard> mapped = board::BoardOf(w.engine);
        ASSERT_TRUE(mapped);
        for (int p = 0; p < live.PoleCount(); ++p)
            EXPECT_EQ(mapped->poles[size_t(p)], w.Pole(p));
        EXPECT_EQ(mapped->IndexOf(w.Pole(1)->gameObject()), 1);
        EXPECT_EQ(mapped->IndexOf(w.lm()->Poles.back()), -1); // the extra pole, hidden
    }
}

TEST(BoardBridge, ALiftedGroupStaysOnItsPoleAndFlyingRingsAreOnTheirTarget) {
    const std::string text = LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2);
    LevelWorld w;
    w.Load(text);
    puzzle::LevelBoard rules(Parse(text));
    w.Tap(0);
    ASSERT_TRUE(w.gm()->Upward);
    EXPECT_EQ(Difference(Live(w), rules), "");
    w.Tap(2);
    ASSERT_TRUE(w.Pole(2)->receving); // the rings are still flying
    ASSERT_EQ(rules.Apply(0, 2), 3);
    EXPECT_EQ(Difference(Live(w), rules), "");
    w.Run(2.0);
    EXPECT_EQ(Difference(Live(w), rules), "");
}

TEST(BoardBridge, AnUndoUnderWayHasTakenItsRingsBackAtOnce) {
    const std::string text = LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2);
    LevelWorld w;
    w.Load(text);
    LevelWorld::Store("UndoCount", 1);
    Move(w, 0, 2);
    w.Run(1.5);
    w.Press("Undo");
    // The first ring is on its way back; each later one leaves 0.45 s after the one before.
    puzzle::LevelBoard live = Live(w);
    EXPECT_EQ(live.Pole(0).count, 2);
    EXPECT_EQ(live.Pole(2).count, 2);
    w.Run(2.0);
    EXPECT_EQ(Difference(Live(w), puzzle::LevelBoard(Parse(text))), "");
}

TEST(BoardBridge, TheExtraPoleCountsOnceShownWithTheSlotsItHasNow) {
    const std::string text = LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2);
    LevelWorld w;
    w.Load(text);
    LevelWorld::Store("NewPole", 2);
    w.Press("NewPole");
    w.Run(0.2);
    puzzle::LevelBoard rules(Parse(text));
    ASSERT_EQ(rules.ShowExtraPole(1), 4);
    EXPECT_EQ(Difference(Live(w), rules), "");
    Move(w, 0, 4);
    ASSERT_EQ(rules.Apply(0, 4), 1);
    w.Run(1.0);
    EXPECT_EQ(Difference(Live(w), rules), "");
    w.Press("NewPole"); // a second slot
    w.Run(0.2);
    rules.MutablePole(4).capacity = 2;
    EXPECT_EQ(Difference(Live(w), rules), "");
    std::optional<board::LiveBoard> mapped = board::BoardOf(w.engine);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->IndexOf(w.lm()->Poles.back()), 4);
}

TEST(BoardBridge, HiddenRingsUncoverAndABlockerOpensAsTheRulesSay) {
    LevelWorld w;
    w.Load(kHiddenBlocked);
    puzzle::LevelBoard rules(Parse(kHiddenBlocked));
    // Clearing both poles down to the line: the blocker opens on the last move out, and each
    // launch uncovers the ring left on top of its first pole (still shrinking in the frame after).
    const std::pair<int, int> moves[] = {{0, 2}, {1, 3}, {0, 3}, {1, 2}, {0, 3}, {1, 2}};
    for (auto [from, to] : moves) {
        Move(w, from, to);
        ASSERT_GT(rules.Apply(from, to), 0) << from << " to " << to;
        EXPECT_EQ(Difference(Live(w), rules), "") << "just after " << from << " to " << to;
        w.Run(2.0);
        EXPECT_EQ(Difference(Live(w), rules), "") << "after " << from << " to " << to;
    }
    EXPECT_FALSE(Live(w).Pole(0).blocked);
    EXPECT_FALSE(w.Pole(1)->Blocked);
}
