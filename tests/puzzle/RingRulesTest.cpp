// Tests of the pure ring rules: groups, room, partial moves, completion and blockers.
#include "puzzle/RingRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RingRules::PoleView;

constexpr ColourEnum R = ColourEnum::Red, G = ColourEnum::Green, B = ColourEnum::Blue, Y = ColourEnum::Yellow,
                     S = ColourEnum::Silver;

struct Pole {
    std::vector<ColourEnum> rings;
    int capacity = 4;
    int blockedIndex = -1; // -1: no blocker

    PoleView view() const { return PoleView{rings, capacity, blockedIndex >= 0, blockedIndex}; }
};

std::string Describe(const Pole& pole) {
    std::string text = "[";
    for (ColourEnum colour : pole.rings)
        text += std::string(ColourName(colour)) + " ";
    return text + "] capacity " + std::to_string(pole.capacity) + " line " +
           std::to_string(pole.blockedIndex);
}

TEST(ColourEnumTest, NamesAndValuesRoundTrip) {
    for (int i = 0; i < kColourCount; ++i) {
        const auto colour = static_cast<ColourEnum>(i);
        ASSERT_EQ(ParseColour(ColourName(colour)), colour) << i;
    }
    EXPECT_EQ(static_cast<int>(ColourEnum::black), 5);
    EXPECT_EQ(static_cast<int>(ColourEnum::Silver), 11);
    EXPECT_EQ(ParseColour("Black"), std::nullopt); // the game spells it lower case
    EXPECT_EQ(ParseColour("red"), std::nullopt);
    EXPECT_EQ(ParseColour(""), std::nullopt);
    EXPECT_EQ(ColourName(static_cast<ColourEnum>(12)), "");
}

TEST(RingRulesTest, GroupThatATapLifts) {
    struct Case {
        Pole pole;
        int group;
    };
    const std::vector<Case> cases = {
        {{{}}, 0},                 // empty pole: no group
        {{{R}}, 1},                // one ring
        {{{R, G, G}}, 2},          // the run from the top stops at the first other colour
        {{{G, G, G, G}}, 4},       // a whole pole of one colour
        {{{G, R, G}}, 1},          // equal colours further down do not join
        {{{R, R, R, R, R}, 6}, 5}, // capacity above four
        {{{Y, B, G, G}, 4, 1}, 2}, // blocked A,B,C,C line 1: rings 3 and 2
        {{{Y, Y, Y, Y}, 4, 1}, 2}, // blocked A,A,A,A line 1: never rings 1 and 0
        {{{Y, B}, 4, 1}, 0},       // blocked, nothing above the line
        {{{Y, B, G}, 4, 1}, 1},    // one ring above the line
        {{{G, G, G}, 4, 0}, 2},    // line 0: the bottom ring stays
        {{{S, S, R}, 4}, 1},       // hidden rings under the top show their cover colour
        {{{R, S, R}, 4}, 1},       // a hidden ring stops the run
        {{{R, R}, 4}, 2},          // a hidden ring whose cover matches the top joins
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingRules::checkRings(c.pole.view()), c.group) << Describe(c.pole);
}

TEST(RingRulesTest, RoomOnATarget) {
    struct Case {
        Pole target;
        std::optional<ColourEnum> lifted;
        int room;
    };
    const std::vector<Case> cases = {
        {{{}}, R, 4},                 // empty: its capacity, whatever the colour
        {{{}, 6}, B, 6},              // empty of capacity 6
        {{{R, R, R, R}}, R, 0},       // full with a matching top: still no room
        {{{G, R}}, R, 2},             // matching top: the free slots
        {{{R, G}}, R, 0},             // another colour on top
        {{{G, R, R}, 5}, R, 2},       // free slots only, whatever the group size
        {{{Y, B}, 4, 1}, R, 2},       // blocked, nothing above the line: free slots, any colour
        {{{Y, B, G}, 4, 1}, R, 0},    // blocked with a ring above the line: plain colour rule
        {{{Y, B, G}, 4, 1}, G, 1},    //   ... which matches here
        {{{Y, B, G, G}, 4, 1}, G, 0}, // blocked and full
        {{{R}}, std::nullopt, 0},     // nothing lifted: no colour to match
        {{{}}, std::nullopt, 4},      //   ... but an empty pole still reports its capacity
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingRules::CheckAvailable(c.target.view(), c.lifted), c.room) << Describe(c.target);
}

TEST(RingRulesTest, RingsThatMoveIncludingPartialMoves) {
    struct Case {
        Pole from, to;
        int moved;
    };
    const std::vector<Case> cases = {
        {{{G, R, R, R}}, {{}}, 3},              // a group of three onto an empty pole of capacity 4
        {{{G, R, R, R}}, {{B, B, R}}, 1},       // room 1: only the top ring of the group moves
        {{{G, R, R, R}}, {{B, R}}, 2},          // room 2 for a group of 3 (partial)
        {{{G, R, R, R}}, {{B, G}}, 0},          // another colour: the ring goes back
        {{{G, R, R, R}}, {{R, R, R, R}, 5}, 1}, // capacity 5 target with a matching top
        {{{}}, {{}}, 0},                        // nothing to lift
        {{{Y, B}, 4, 1}, {{}}, 0},              // blocked source, nothing above its line
        {{{Y, Y, Y, Y}, 4, 1}, {{}}, 2},        // blocked source: the group stops at the line
        {{{R, R}}, {{Y, B}, 4, 1}, 2},          // into a blocked pole with nothing above its line
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingRules::RingsMoved(c.from.view(), c.to.view()), c.moved)
            << Describe(c.from) << " -> " << Describe(c.to);
    EXPECT_EQ(RingRules::RingsNeedToMove(2, 3), 2);
    EXPECT_EQ(RingRules::RingsNeedToMove(4, 3), 3);
    EXPECT_EQ(RingRules::RingsNeedToMove(0, 3), 0);
}

TEST(RingRulesTest, CompletePole) {
    struct Case {
        Pole pole;
        int numberOfChildInPole;
        bool complete;
    };
    const std::vector<Case> cases = {
        {{{R, R, R, R}}, 4, true},
        {{{R, R, R, R}, 5}, 4, false},   // capacity 5 never completes with four in a pole
        {{{R, R, R}}, 4, false},         // three of four
        {{{R, R, G, R}}, 4, false},      // one ring of another colour
        {{{S, S, S, R}}, 4, false},      // hidden rings count by their cover colour
        {{{R, R, R, R, R}, 5}, 5, true}, // five in a pole of five
        {{{R, R, R}, 3}, 4, false},      // full pole of three in a level of four
        {{{}}, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RingRules::CheckWinningCondition(c.pole.view(), c.numberOfChildInPole), c.complete)
            << Describe(c.pole);
}

TEST(RingRulesTest, BlockerOpensOnlyWhenBothPolesAreDownToTheLine) {
    struct Case {
        Pole source, connected;
        bool above; // IsThereNutsAboveBlocker of the source
        bool opens;
    };
    const std::vector<Case> cases = {
        {{{Y, B}, 4, 1}, {{G, R}, 4, 1}, false, true},     // both exactly at the line
        {{{Y, B}, 4, 1}, {{G, R, R}, 4, 1}, false, false}, // the other pole still holds a ring above
        {{{Y, B, G}, 4, 1}, {{G, R}, 4, 1}, true, false},  // the source still holds one
        {{{Y}, 4, 0}, {{G}, 4, 0}, false, true},           // line 0
        {{{Y, B}, 4, -1}, {{G, R}, 4, -1}, true, false},   // not blocked at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RingRules::IsThereNutsAboveBlocker(c.source.view()), c.above) << Describe(c.source);
        EXPECT_EQ(RingRules::BlockerOpens(c.source.view(), c.connected.view()), c.opens)
            << Describe(c.source) << " / " << Describe(c.connected);
    }
}

} // namespace
