// The extra-pole power-up: the first activation in the wide layout, a slot per further use up to
// the slot markers, the stock and its video, and a use that meets a lifted group or a transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "LevelWorld.h"
#include "board/BlockScript.h"
#include "puzzle/LevelFile.h"
#include "scenes/ShippedLevels.h"

using test::LevelText;
using test::LevelWorld;

namespace {

const std::string kLevel = LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2);
const std::string kRewardCall = "<b><color=green>QEV >> Rewarded:ShowCall</color></b>";

float Dist(eng::Vec3 a, eng::Vec3 b) {
    return eng::Length(a - b);
}

PoleScript* Extra(LevelWorld& w) {
    return PoleOf(w.lm()->Poles.back());
}

} // namespace

TEST(ExtraPole, TheFirstUseShowsItWithOneSlotInTheWideLayoutAndSpendsTheStock) {
    LevelWorld w;
    w.Load(kLevel);
    const size_t sounds = w.PlayTimes("NewPoleSound").size();
    w.Press("NewPole");
    EXPECT_EQ(LevelWorld::Stored("NewPole"), 0); // spent at the press
    EXPECT_EQ(w.PlayTimes("NewPoleSound").size(), sounds + 1);
    EXPECT_EQ(w.hud()->NewPoleCount->text, "0");
    EXPECT_FALSE(LevelWorld::BadgeShown(w.hud()->newPoleButton));
    EXPECT_TRUE(LevelWorld::VideoShown(w.hud()->newPoleButton));
    EXPECT_EQ(w.PulsesMs().back(), 10);
    // Shown 0.05 s later.
    EXPECT_FALSE(w.lm()->Poles.back()->activeSelf());
    w.Run(0.06);
    PoleScript* extra = Extra(w);
    ASSERT_TRUE(extra->gameObject()->activeSelf());
    EXPECT_FALSE(w.lm()->FirstClick);
    EXPECT_EQ(w.lm()->activatedChildren, 1);
    EXPECT_EQ(extra->PoleCount, 1);
    EXPECT_EQ(extra->ChildPolePos, std::vector<eng::GameObject*>{w.lm()->children[0]});
    for (size_t k = 1; k < w.lm()->children.size(); ++k)
        EXPECT_FALSE(w.lm()->children[k]->activeSelf());
    EXPECT_TRUE(extra->FogNewPole->activeSelf());
    EXPECT_LT(Dist(extra->FogNewPole->position(), w.lm()->children[0]->position()), 1e-4f);
    for (size_t i = 0; i < w.lm()->Poles.size(); ++i) {
        PoleScript* p = PoleOf(w.lm()->Poles[i]);
        EXPECT_LT(Dist(p->gameObject()->position(), w.lm()->NewPos[i]), 1e-4f);
        EXPECT_LT(Dist(p->StartingPos, p->Top->position() + eng::Vec3{0, p->HightOffset, 0}), 1e-4f);
        for (size_t r = 0; r < p->Rings.size(); ++r)
            EXPECT_LT(Dist(p->Rings[r]->position(), p->ChildPolePos[r]->position()), 1e-4f);
        EXPECT_TRUE(p->PoleCollider->enabled());
    }
    // The new pole takes a ring.
    w.Tap(0);
    w.Tap(3);
    w.Run(1.0);
    EXPECT_EQ(w.Colours(3), std::vector<std::string>{"Green"});
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Red", "Red", "Green"}));
}

TEST(ExtraPole, FurtherUsesAddOneSlotEachUpToTheMarkersAndStillSpend) {
    LevelWorld w;
    w.Store("NewPole", 5);
    w.Load(LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2, ",\"extraPoleSlots\":3"));
    w.Press("NewPole");
    w.Run(0.1);
    PoleScript* extra = Extra(w);
    w.Press("NewPole");
    EXPECT_EQ(extra->PoleCount, 2);
    EXPECT_EQ(extra->ChildPolePos.size(), 2u);
    EXPECT_TRUE(w.lm()->children[1]->activeSelf());
    EXPECT_LT(Dist(extra->FogNewPole->position(), w.lm()->children[1]->position()), 1e-4f);
    EXPECT_TRUE(extra->FogNewPole->activeSelf());
    w.Press("NewPole");
    EXPECT_EQ(extra->PoleCount, 3);
    EXPECT_EQ(w.lm()->activatedChildren, 3);
    EXPECT_FALSE(w.log.Contains("error in pole Powerup"));
    const int sounds = w.Plays("NewPoleSound");
    w.Press("NewPole");
    EXPECT_TRUE(w.log.Contains("error in pole Powerup"));
    EXPECT_EQ(extra->PoleCount, 3);
    EXPECT_EQ(LevelWorld::Stored("NewPole"), 1); // the fourth press still spent one
    EXPECT_EQ(w.Plays("NewPoleSound"), sounds + 1);
    EXPECT_EQ(w.hud()->NewPoleCount->text, "1");
    // Its three slots take a group of two.
    w.Tap(1);
    w.Tap(3);
    w.Run(1.5);
    EXPECT_EQ(w.Colours(3), (std::vector<std::string>{"Red", "Red"}));
    EXPECT_EQ(w.Colours(1), (std::vector<std::string>{"Green", "Green"}));
}

TEST(ExtraPole, AtStockZeroAVideoGivesOneFreeUse) {
    LevelWorld w;
    w.Store("NewPole", 0);
    w.Load(kLevel);
    EXPECT_TRUE(LevelWorld::VideoShown(w.hud()->newPoleButton));
    w.Press("NewPole");
    EXPECT_TRUE(w.log.Contains("no more pole to add"));
    EXPECT_TRUE(w.log.Contains(kRewardCall));
    EXPECT_EQ(w.PulsesMs().back(), 10);
    w.WithholdReward();
    w.Run(0.2);
    EXPECT_FALSE(w.lm()->Poles.back()->activeSelf());
    const int sounds = w.Plays("NewPoleSound");
    w.GrantReward();
    w.Run(0.1);
    EXPECT_TRUE(w.lm()->Poles.back()->activeSelf());
    EXPECT_EQ(LevelWorld::Stored("NewPole"), 0);
    EXPECT_EQ(w.Plays("NewPoleSound"), sounds); // the callback plays nothing
    EXPECT_EQ(w.hud()->NewPoleCount->text, "0");
}

TEST(ExtraPole, WithAGroupLiftedTheGroupGoesDownAndThePoleShowsThirtyFiveHundredthsLater) {
    LevelWorld w;
    w.Store("NewPole", 3);
    w.Load(kLevel);
    w.Tap(0);
    w.Run(0.6);
    const size_t downs = w.PlayTimes("DownwardClickSound").size();
    w.Press("NewPole");
    const double press = w.engine.time() - 1.0 / 120;
    EXPECT_FALSE(w.gm()->Upward);
    EXPECT_EQ(w.PlayTimes("DownwardClickSound").size(), downs + 1);
    EXPECT_EQ(LevelWorld::Stored("NewPole"), 2);
    EXPECT_TRUE(w.lm()->newPoleActivated());
    // A second press while the activation is pending asks for a video and spends nothing.
    w.Press("NewPole");
    EXPECT_TRUE(w.log.Contains("no more pole to add"));
    EXPECT_EQ(LevelWorld::Stored("NewPole"), 2);
    while (!w.lm()->Poles.back()->activeSelf() && w.engine.time() < press + 1)
        w.Frame();
    EXPECT_NEAR(w.engine.time() - press, 0.35, 1.5 / 120);
    EXPECT_EQ(w.lm()->activatedChildren, 1);
    EXPECT_FALSE(w.Pole(0)->CheckUpward);
}

TEST(ExtraPole, WithATransferArrivingThePoleShowsAfterTheFirstReceivingPoleAndTapsWaitForIt) {
    LevelWorld w;
    w.Load(kLevel);
    w.Tap(0);
    w.Tap(2); // two Greens fly to pole 2: it receives for 0.9 s
    w.Run(0.1);
    ASSERT_TRUE(w.Pole(2)->receving);
    w.Press("NewPole");
    EXPECT_TRUE(w.Pole(2)->CheckReceving);
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(w.TapsOn(p));
    while (w.Pole(2)->receving)
        w.Frame();
    const double ended = w.engine.time();
    EXPECT_FALSE(w.lm()->Poles.back()->activeSelf());
    while (!w.lm()->Poles.back()->activeSelf() && w.engine.time() < ended + 1)
        w.Frame();
    EXPECT_NEAR(w.engine.time() - ended, 0.05, 1.5 / 120);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(w.TapsOn(p));
    EXPECT_FALSE(w.Pole(2)->CheckReceving);
    EXPECT_EQ(w.Colours(2), (std::vector<std::string>{"Green", "Green"}));
}

TEST(ExtraPole, AUseThatFindsBothALiftAndATransferShowsThePoleOnce) {
    LevelWorld w;
    w.Store("NewPole", 3);
    w.Load(LevelText({"Red Red Green Green", "Green Green Red Blue", "", "Blue Blue Blue Red"}, 3));
    w.Tap(0);
    w.Tap(2); // Greens flying to pole 2
    w.Tap(3); // the Red of pole 3 lifted meanwhile
    ASSERT_TRUE(w.gm()->Upward);
    ASSERT_TRUE(w.Pole(2)->receving);
    w.Press("NewPole");
    EXPECT_FALSE(w.gm()->Upward);          // its return has begun and will start one activation
    EXPECT_TRUE(w.Pole(2)->CheckReceving); // and the end of the transfer another
    w.Run(2.0);
    EXPECT_EQ(w.lm()->activatedChildren, 1);
    EXPECT_EQ(Extra(w)->PoleCount, 1);
    EXPECT_FALSE(w.lm()->children[1]->activeSelf());
    // The next use adds marker 1, not marker 2.
    w.Press("NewPole");
    EXPECT_EQ(Extra(w)->ChildPolePos.back(), w.lm()->children[1]);
}

// The wide layout moves every pole at once, also under a ring that is still coming down from a
// return or waiting for an undo to take it back.
TEST(ExtraPole, TheWideLayoutDuringADescentOrAWaitingUndoLeavesNoRingAdrift) {
    {
        SCOPED_TRACE("a return's descent");
        LevelWorld w;
        w.Load(kLevel);
        w.Tap(0);
        w.Run(0.6);
        w.Tap(0); // back down, 0.3 s
        w.Run(0.1);
        w.Press("NewPole");
        w.Run(1.0);
        PoleScript* p = w.Pole(0);
        EXPECT_LT(Dist(p->Rings.back()->position(), p->ChildPolePos[3]->position()), 1e-3f);
    }
    {
        SCOPED_TRACE("an undo waiting for its transfer");
        LevelWorld w;
        w.Load(kLevel);
        w.Tap(0);
        w.Tap(2);           // two Greens onto the empty pole
        w.Press("Undo");    // waits while the pole receives
        w.Press("NewPole"); // shown when the transfer has arrived, in the undo's wait
        w.Run(1.0);
        ASSERT_TRUE(Extra(w)->gameObject()->activeSelf());
        w.Tap(2); // the undo has the taps off until it ends
        EXPECT_FALSE(w.gm()->Upward);
        w.Run(2.5);
        EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Red", "Red", "Green", "Green"}));
        EXPECT_EQ(w.Pole(2)->FilledPoleCount, 0);
        for (int i : {0, 2}) {
            PoleScript* p = w.Pole(i);
            for (size_t r = 0; r < p->Rings.size(); ++r)
                EXPECT_LT(Dist(p->Rings[r]->position(), p->ChildPolePos[r]->position()), 1e-3f)
                    << i << "/" << r;
        }
        w.Tap(0); // and gives them back
        EXPECT_TRUE(w.gm()->Upward);
    }
}

// The extra pole re-lays the rows: every blocker's bars and locks go with their poles, on every
// shipped level with a blocker and on a tall and a phone-shaped screen. They stayed put once,
// floating over a neighbour.
TEST(ExtraPole, EveryBlockerBarAndLockStaysOverItsPoleThroughTheWideLayout) {
    const eng::Vec2 screens[] = {{1080, 1920}, {390, 844}};
    int checked = 0;
    for (const EmbeddedLevel& file : ShippedLevels()) {
        LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        ASSERT_TRUE(parsed.ok()) << file.fileName;
        if (parsed.level->blockers.empty()) continue;
        for (eng::Vec2 screen : screens) {
            SCOPED_TRACE(std::string(file.fileName) + " at " + std::to_string(int(screen.x)));
            LevelWorld w;
            w.engine.screenSize = screen;
            w.Store("NewPole", 1);
            w.Load(std::string(file.text));
            // Over its pole: the same x and z (a lock a step nearer the camera), both bars at the
            // same height over their pole's foot. The two poles may stand in different rows.
            auto expectOver = [&](const char* when) {
                for (BlockScript* b : w.engine.FindObjectsOfType<BlockScript>()) {
                    const eng::Vec3 poles[] = {b->FirstPole->position(), b->SecondPole->position()};
                    int bars = 0, locks = 0;
                    float height[2] = {-1, -1};
                    std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
                        for (eng::GameObject* c : o->children()) {
                            walk(c);
                            if (c->name != "Bar" && c->name != "Lock") continue;
                            const bool bar = c->name == "Bar";
                            (bar ? bars : locks) += 1;
                            const eng::Vec3 at = c->position();
                            int over = -1;
                            for (int k = 0; k < 2; ++k) {
                                const float up = at.y - poles[k].y;
                                if (std::fabs(at.x - poles[k].x) < 1e-3f &&
                                    std::fabs(at.z - poles[k].z) < (bar ? 1e-3f : 1.0f) && up >= 0 &&
                                    (over < 0 || up < at.y - poles[over].y))
                                    over = k;
                            }
                            EXPECT_GE(over, 0)
                                << when << ": " << c->name << " at " << at.x << ", " << at.y << ", " << at.z;
                            if (over >= 0 && bar) height[over] = at.y - poles[over].y;
                        }
                    };
                    walk(b->gameObject());
                    EXPECT_EQ(bars, 2) << when;
                    EXPECT_EQ(locks, 2) << when;
                    EXPECT_GE(height[0], 0) << when << ": no bar over pole " << b->FirstPole->name;
                    EXPECT_GE(height[1], 0) << when << ": no bar over pole " << b->SecondPole->name;
                    EXPECT_NEAR(height[0], height[1], 1e-3f) << when;
                }
            };
            expectOver("at the start");
            w.Press("NewPole");
            w.Run(0.5); // the wide layout comes 0.05 s after the press
            ASSERT_TRUE(w.lm()->Poles.back()->activeSelf());
            expectOver("in the wide layout");
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
