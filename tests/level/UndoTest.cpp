// The undo power-up: paid from the stock, rewarded at stock 0, refusals, the flight back with its
// timeline, and undos that meet a lifted group, an arriving transfer or another undo.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "platform/UiKit.h"

using test::LevelText;
using test::LevelWorld;

namespace {

// Pole 0 holds three Reds on a Green: its group of three goes whole onto the empty pole 2.
const std::string kThree = LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2);
const std::string kRewardCall = "<b><color=green>QEV >> Rewarded:ShowCall</color></b>";

float Dist(eng::Vec3 a, eng::Vec3 b) {
    return eng::Length(a - b);
}

void Move(LevelWorld& w, int from, int to) {
    w.Tap(from);
    w.Tap(to);
}

} // namespace

TEST(Undo, APaidUndoFliesTheRingsBackLastFirstAndSpendsTheOnlyUndo) {
    LevelWorld w;
    w.Load(kThree);
    std::vector<eng::GameObject*> before = w.Pole(0)->Rings;
    Move(w, 0, 2);
    w.Run(1.5);
    SoundManager* sm = w.hud();
    EXPECT_TRUE(sm->ReverseActive);
    EXPECT_EQ(sm->ReverseCount->text, "1");
    ASSERT_EQ(w.Pole(2)->Rings.size(), 3u);
    eng::GameObject* takenLast = w.Pole(2)->Rings.back(); // the move took it last

    w.log.Clear();
    const size_t ups = w.PlayTimes("UpwardClickSound").size();
    const size_t pulses = w.haptics.pulses().size();
    w.Press("Undo");
    EXPECT_TRUE(w.log.Contains("data received"));
    EXPECT_EQ(LevelWorld::Stored("UndoCount"), 0);
    EXPECT_EQ(sm->ReverseCount->text, "0");
    EXPECT_FALSE(sm->ReverseActive);
    EXPECT_FALSE(LevelWorld::BadgeShown(sm->ReverseButton));
    EXPECT_TRUE(LevelWorld::VideoShown(sm->ReverseButton));
    EXPECT_EQ(w.history()->stackList.size(), 0u);
    // The bookkeeping of the first ring is done at once: it belongs to pole 0 again.
    EXPECT_EQ(w.Pole(0)->Rings.back(), takenLast);
    EXPECT_EQ(w.Pole(0)->FilledPoleCount, 2);
    EXPECT_EQ(w.Pole(2)->FilledPoleCount, 2);
    for (int p : {0, 1, 2, 3})
        EXPECT_FALSE(w.TapsOn(p));

    w.Run(1.7);
    // Three rings 0.45 s apart, each rising with its own click.
    std::vector<double> t = w.PlayTimes("UpwardClickSound");
    ASSERT_EQ(t.size(), ups + 3);
    EXPECT_NEAR(t[ups + 1] - t[ups], 0.45, 1e-6);
    EXPECT_NEAR(t[ups + 2] - t[ups + 1], 0.45, 1e-6);
    EXPECT_EQ(w.Plays("DownwardClickSound"), 3);
    // The stack is as it was before the move, every ring on its slot, turned the whole way round.
    EXPECT_EQ(w.Pole(0)->Rings, before);
    EXPECT_TRUE(w.Pole(2)->Rings.empty());
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_LT(Dist(before[k]->position(), w.Pole(0)->ChildPolePos[k]->position()), 1e-4f);
        EXPECT_EQ(RingOf(before[k])->ChildPolePosition, w.Pole(0)->ChildPolePos[k]);
    }
    EXPECT_NEAR(takenLast->localEulerAngles.y, -360, 1e-2f);
    // The 10 ms of the press, then 5 ms after each ring.
    std::vector<int> ms;
    for (size_t i = pulses; i < w.haptics.pulses().size(); ++i)
        ms.push_back(w.haptics.pulses()[i].milliseconds);
    EXPECT_EQ(ms, (std::vector<int>{10, 5, 5, 5}));
    for (int p : {0, 1, 2, 3})
        EXPECT_TRUE(w.TapsOn(p));
}

TEST(Undo, TapsComeBackFiveHundredthsAfterTheLastRingHasLanded) {
    LevelWorld w;
    w.Load(kThree);
    Move(w, 0, 2);
    w.Run(1.5);
    w.Press("Undo");
    // The last ring starts 0.9 s after the first and lands 0.6 s later; taps come back 0.05 s after.
    w.Run(0.9 + 0.6 - 0.02);
    EXPECT_FALSE(w.TapsOn(0));
    w.Run(0.1);
    EXPECT_TRUE(w.TapsOn(0));
    EXPECT_EQ(w.lm()->reversingCount(), 0);
}

TEST(Undo, AtStockZeroAVideoPaysForOneUndoAndOnlyItsRewardTakesTheMove) {
    LevelWorld w;
    w.Store("UndoCount", 0);
    w.Load(kThree);
    Move(w, 0, 2); // three Reds onto pole 2
    w.Run(1.5);
    Move(w, 1, 3); // three Greens onto pole 3
    w.Run(1.5);
    ASSERT_EQ(w.history()->stackList.size(), 2u);

    w.Press("Undo");
    EXPECT_TRUE(w.log.Contains(kRewardCall));
    EXPECT_EQ(LevelWorld::Stored("RewardedAdCount", 0), 1);
    EXPECT_EQ(w.history()->stackList.size(), 2u); // nothing taken before the reward
    w.WithholdReward();
    w.Run(1.0);
    EXPECT_EQ(w.history()->stackList.size(), 2u);
    EXPECT_EQ(w.Pole(3)->Rings.size(), 3u);

    w.GrantReward();
    EXPECT_EQ(w.history()->stackList.size(), 1u);
    w.Run(1.6);
    EXPECT_EQ(w.Colours(1), (std::vector<std::string>{"Red", "Green", "Green", "Green"}));
    EXPECT_TRUE(w.Pole(3)->Rings.empty());
    EXPECT_EQ(w.Pole(2)->Rings.size(), 3u); // the first move is still recorded and in place
    EXPECT_EQ(LevelWorld::Stored("UndoCount"), 0);
    EXPECT_EQ(w.hud()->ReverseCount->text, "0");
    EXPECT_TRUE(LevelWorld::VideoShown(w.hud()->ReverseButton));
}

TEST(Undo, RefusalsSpendNothing) {
    {
        SCOPED_TRACE("no move made: the message box says so");
        LevelWorld w;
        w.Store("UndoCount", 3);
        w.Load(kThree);
        w.Press("Undo");
        EXPECT_EQ(w.Message(), "No Data in Stack");
        EXPECT_EQ(LevelWorld::Stored("UndoCount"), 3);
        EXPECT_FALSE(w.log.Contains(kRewardCall));
    }
    {
        SCOPED_TRACE("lit button with an empty history: an error line, no message");
        LevelWorld w;
        w.Load(kThree);
        w.hud()->ReverseActive = true;
        w.Press("Undo");
        EXPECT_TRUE(w.log.Contains("No data found in the stack!"));
        EXPECT_EQ(w.Message(), "");
        EXPECT_EQ(LevelWorld::Stored("UndoCount"), 1);
    }
    {
        SCOPED_TRACE("a reward that finds the history emptied meanwhile");
        LevelWorld w;
        w.Store("UndoCount", 0);
        w.Load(kThree);
        Move(w, 0, 2);
        w.Run(1.5);
        w.Press("Undo");
        w.history()->RemoveTravalData();
        w.GrantReward();
        EXPECT_EQ(w.Message(), "No Data Found in Stack");
        EXPECT_TRUE(w.log.Contains("No data found in the stack!"));
        EXPECT_EQ(w.Pole(2)->Rings.size(), 3u);
    }
}

TEST(Undo, ALiftedGroupGoesDownFirstAndOnAPoleOfTheMoveTheRingsWaitForIt) {
    struct Case {
        const char* name;
        int lifted;   // pole whose group is lifted when the undo is pressed
        double delay; // from the press to the first ring's rise
    };
    // The move took pole 0's Reds to pole 2; pole 1's Green group is on neither pole.
    for (Case c : {Case{"on the pole the rings left", 2, 0.3}, Case{"on the pole they return to", 0, 0.3},
                   Case{"on another pole", 1, 0.0}}) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.Store("UndoCount", 2);
        w.Load(LevelText({"Green Green Red Red", "Red Green Green", "Red", ""}, 2));
        Move(w, 0, 2); // two Reds onto the Red of pole 2
        w.Run(1.5);
        w.Tap(c.lifted);
        w.Run(0.6);
        ASSERT_TRUE(w.gm()->Upward);
        const size_t downs = w.PlayTimes("DownwardClickSound").size();
        const size_t ups = w.PlayTimes("UpwardClickSound").size();
        w.Press("Undo");
        const double press = w.engine.time() - 1.0 / 120; // the click came in this frame
        EXPECT_FALSE(w.gm()->Upward);
        std::vector<double> down = w.PlayTimes("DownwardClickSound");
        ASSERT_EQ(down.size(), downs + 1); // the return's own sound, before any ring flies
        w.Run(2.0);
        std::vector<double> up = w.PlayTimes("UpwardClickSound");
        ASSERT_EQ(up.size(), ups + 2);
        EXPECT_NEAR(up[ups] - press, c.delay, 1.5 / 120);
        EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Green", "Green", "Red", "Red"}));
        EXPECT_EQ(w.Colours(2), (std::vector<std::string>{"Red"}));
        for (int p = 0; p < 4; ++p)
            EXPECT_TRUE(w.TapsOn(p));
    }
}

TEST(Undo, AnArrivingTransferHoldsTheUndoSevenTenthsPerReceivingPole) {
    LevelWorld w;
    w.Load(kThree);
    Move(w, 0, 2);
    w.Run(0.1); // pole 2 is still receiving
    ASSERT_TRUE(w.Pole(2)->receving);
    const size_t ups = w.PlayTimes("UpwardClickSound").size();
    w.Press("Undo");
    const double press = w.engine.time() - 1.0 / 120;
    // Every pole is switched off before the wait at the receiving one: a group lifted during
    // the wait would end up under the rings the undo brings back.
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(w.TapsOn(p));
    w.Tap(3);
    EXPECT_FALSE(w.gm()->Upward);
    w.Run(2.5);
    std::vector<double> up = w.PlayTimes("UpwardClickSound");
    ASSERT_EQ(up.size(), ups + 3);
    EXPECT_NEAR(up[ups] - press, 0.7, 1.5 / 120);
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Green", "Red", "Red", "Red"}));
    EXPECT_TRUE(w.Pole(2)->Rings.empty());
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(w.TapsOn(p));
}

TEST(Undo, TwoUndosInARowKeepTapsOffUntilTheSecondHasEnded) {
    LevelWorld w;
    w.Store("UndoCount", 5);
    w.Load(kThree);
    Move(w, 0, 2); // three Reds
    w.Run(1.5);
    Move(w, 1, 3); // three Greens
    w.Run(1.5);
    w.Press("Undo"); // three Greens back: 0.9 s + 0.6 s
    EXPECT_TRUE(w.hud()->ReverseActive);
    w.Run(0.5);
    w.Press("Undo"); // three Reds back
    EXPECT_EQ(w.lm()->reversingCount(), 2);
    EXPECT_EQ(LevelWorld::Stored("UndoCount"), 3);
    // The first sequence ends while the second still runs: taps stay off.
    w.Run(1.3);
    EXPECT_EQ(w.lm()->reversingCount(), 1);
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(w.TapsOn(p));
    w.Run(0.5);
    EXPECT_EQ(w.lm()->reversingCount(), 0);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(w.TapsOn(p));
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Green", "Red", "Red", "Red"}));
    EXPECT_EQ(w.Colours(1), (std::vector<std::string>{"Red", "Green", "Green", "Green"}));
    EXPECT_TRUE(w.history()->stackList.empty());
    EXPECT_FALSE(w.hud()->ReverseActive); // the history's last record went
}

// Two undos of moves onto one pole: the rings of the older move lie under those of the newer one
// until the first undo has taken them all, so the second waits for it before it takes any.
TEST(Undo, ASecondUndoOnTheSamePolesWaitsUntilTheFirstHasTakenAllItsRings) {
    LevelWorld w;
    w.Store("UndoCount", 5);
    w.Load(LevelText({"Green Red", "Green Green Red Red", "Green Red", ""}, 2));
    Move(w, 0, 3); // one Red
    w.Run(1.5);
    Move(w, 1, 3); // two Reds on top of it
    w.Run(1.5);
    const size_t ups = w.PlayTimes("UpwardClickSound").size();
    w.Press("Undo");
    const double press = w.engine.time() - 1.0 / 120;
    w.Run(0.1);
    w.Press("Undo");
    EXPECT_EQ(w.lm()->reversingCount(), 1);
    w.Run(0.4);
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Green"})); // still waiting
    w.Run(2.0);
    std::vector<double> up = w.PlayTimes("UpwardClickSound");
    ASSERT_EQ(up.size(), ups + 3);
    EXPECT_NEAR(up[ups + 2] - press, 0.9, 1.5 / 120); // when the first undo's loop is over
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Green", "Red"}));
    EXPECT_EQ(w.Colours(1), (std::vector<std::string>{"Green", "Green", "Red", "Red"}));
    EXPECT_TRUE(w.Pole(3)->Rings.empty());
    EXPECT_EQ(w.lm()->reversingCount(), 0);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(w.TapsOn(p));
        PoleScript* pole = w.Pole(p);
        for (size_t i = 0; i < pole->Rings.size(); ++i)
            EXPECT_LT(eng::Length(pole->Rings[i]->position() - pole->ChildPolePos[i]->position()), 1e-4f);
    }
}

// Unlit, the undo button wears the kit's greyed look; lit by a move, its own colours; it takes
// presses either way.
TEST(Undo, TheUnlitButtonIsGreyedAndStillTakesPresses) {
    LevelWorld w;
    w.Load(kThree);
    SoundManager* sm = w.hud();
    EXPECT_TRUE(eng::kit::IsGreyed(sm->ReverseButton->gameObject()));
    w.Press("Undo");
    EXPECT_TRUE(w.lives()->messageBox->activeSelf()); // "No Data in Stack"
    Move(w, 0, 2);
    w.Run(1.5);
    EXPECT_TRUE(sm->ReverseActive);
    EXPECT_FALSE(eng::kit::IsGreyed(sm->ReverseButton->gameObject()));
    w.Press("Undo");
    EXPECT_FALSE(sm->ReverseActive);
    EXPECT_TRUE(eng::kit::IsGreyed(sm->ReverseButton->gameObject()));
}
