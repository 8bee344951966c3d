// The board in a level scene: taps through the real picking path, lifts, returns, refusals,
// partial moves, flights and their timeline, completion and the win, hidden rings, blockers
// and the move history. The board's invariants are checked after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BoardWorld.h"
#include "ads/AdManager.h"
#include "platform/PlayerPrefs.h"

using test::BoardWorld;
using test::LevelText;

namespace {

const std::string kTwoColours = LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2);

std::vector<int> PulsesMs(const BoardWorld& w) {
    std::vector<int> ms;
    for (auto& p : w.haptics.pulses())
        ms.push_back(p.milliseconds);
    return ms;
}

float Dist(eng::Vec3 a, eng::Vec3 b) {
    return eng::Length(a - b);
}

} // namespace

TEST(Board, AFirstTapLiftsTheTopRingOfTheGroupWithClickPulsesAndTwoTurns) {
    BoardWorld w;
    w.Load(kTwoColours);
    w.Tap(0);
    EXPECT_TRUE(w.log.Contains("clicked"));
    EXPECT_TRUE(w.log.Contains("upward true first click"));
    EXPECT_EQ(PulsesMs(w), (std::vector<int>{5, 10})); // both in the tap's frame
    EXPECT_EQ(w.haptics.pulses()[0].frame, w.haptics.pulses()[1].frame);
    EXPECT_EQ(w.Plays("UpwardClickSound"), 1);
    EXPECT_TRUE(w.gm()->Upward);
    EXPECT_EQ(w.gm()->FirstPole, w.Pole(0)->gameObject());
    EXPECT_EQ(w.gm()->MovingRingList->size(), 2u);
    EXPECT_EQ(w.gm()->MovingRingList, w.Pole(0)->ringReadyToMoveList()); // the same list
    EXPECT_TRUE(w.Pole(0)->moving && w.Pole(0)->isExpanding);
    eng::GameObject* top = w.Pole(0)->Rings.back();
    w.Run(0.25);
    EXPECT_TRUE(w.Pole(0)->isExpanding);
    w.Run(0.26);
    EXPECT_FALSE(w.Pole(0)->isExpanding);
    EXPECT_LT(Dist(top->position(), w.Pole(0)->StartingPos), 1e-3f);
    EXPECT_NEAR(top->localEulerAngles.y, 720, 1e-2f);
    // Only the top ring rose; the second ring of the group still rests in its slot.
    eng::GameObject* second = w.Pole(0)->Rings[2];
    EXPECT_LT(Dist(second->position(), w.Pole(0)->ChildPolePos[2]->position()), 1e-4f);
}

TEST(Board, TapsThatChangeNothing) {
    struct Case {
        const char* name;
        int pole;
        bool pause, twoFingers;
        bool logsClicked;
    };
    for (Case c : {Case{"empty pole", 2, false, false, true}, Case{"paused", 0, true, false, false},
                   Case{"two fingers", 0, false, true, false}}) {
        SCOPED_TRACE(c.name);
        BoardWorld w;
        w.Load(kTwoColours);
        LevelManager::instance->isPaused = c.pause;
        if (c.twoFingers) w.engine.SetTouchCount(2);
        w.Tap(c.pole);
        EXPECT_EQ(w.log.Contains("clicked"), c.logsClicked);
        EXPECT_EQ(w.log.Contains("No rings to move"), c.logsClicked);
        EXPECT_FALSE(w.gm()->Upward);
        EXPECT_TRUE(w.haptics.pulses().empty());
        EXPECT_TRUE(w.audio.plays().empty());
    }
}

TEST(Board, ATapOnTheLiftedPoleSendsItsRingBackInThreeTenths) {
    BoardWorld w;
    w.Load(kTwoColours);
    w.Tap(0);
    w.Run(0.2);
    w.Tap(0);
    EXPECT_FALSE(w.gm()->Upward); // idle at once
    EXPECT_EQ(w.gm()->FirstPole, nullptr);
    EXPECT_EQ(w.Plays("DownwardClickSound"), 1);
    eng::GameObject* top = w.Pole(0)->Rings.back();
    w.Run(0.31);
    EXPECT_LT(Dist(top->position(), w.Pole(0)->ChildPolePos[3]->position()), 1e-4f);
    EXPECT_TRUE(w.history()->stackList.empty());
}

TEST(Board, ASecondTapOnAPoleWithoutRoomSendsTheRingBackAndRecordsNothing) {
    BoardWorld w;
    w.Load(kTwoColours);
    w.Tap(0); // Green on top
    w.Tap(1); // Red on top
    EXPECT_TRUE(w.log.Contains("second"));
    EXPECT_TRUE(w.log.Contains(" NumberOfRingsAvailable--2"));
    EXPECT_TRUE(w.log.Contains("NumberOfRingsCanBeMoved--0"));
    EXPECT_FALSE(w.gm()->Upward);
    EXPECT_EQ(w.Plays("DownwardClickSound"), 1);
    EXPECT_TRUE(w.history()->stackList.empty());
    EXPECT_FALSE(SoundManager::instance->ReverseActive);
}

TEST(Board, AGroupMovesWholeOntoAnEmptyPoleOrInPartWhereRoomIsShort) {
    struct Case {
        const char* name;
        std::vector<std::string> poles;
        int from, to;
        size_t moved;
        std::vector<std::string> fromAfter, toAfter;
    };
    const Case cases[] = {
        {"whole group onto an empty pole",
         {"Red Green Green Green", "Red Red Red", "", "Green"},
         0,
         2,
         3,
         {"Red"},
         {"Green", "Green", "Green"}},
        {"three onto room one",
         {"Red Green Green Green", "Red Red Green", "Red"},
         0,
         1,
         1,
         {"Red", "Green", "Green"},
         {"Red", "Red", "Green", "Green"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld w;
        w.Load(LevelText(c.poles, 2));
        w.Tap(c.from);
        size_t before = w.history()->stackList.size();
        w.Tap(c.to);
        EXPECT_EQ(w.Pole(c.to)->index, int(before));
        ASSERT_EQ(w.history()->stackList.size(), before + 1);
        EXPECT_EQ(w.history()->stackList.back().RingsMoved->size(), c.moved);
        EXPECT_EQ(w.Colours(c.from), c.fromAfter); // the stacks change at the launch
        EXPECT_EQ(w.Colours(c.to), c.toAfter);
        EXPECT_TRUE(w.Pole(c.to)->receving);
        EXPECT_TRUE(SoundManager::instance->ReverseActive);
        w.Frame();
        EXPECT_FALSE(w.Pole(c.from)->moving); // whole or partial: free again by the next frame
        w.Run(2.0);
        for (size_t k = 0; k < w.Pole(c.to)->Rings.size(); ++k)
            EXPECT_LT(Dist(w.Pole(c.to)->Rings[k]->position(), w.Pole(c.to)->ChildPolePos[k]->position()),
                      1e-4f);
        EXPECT_FALSE(w.Pole(c.to)->receving);
    }
}

TEST(Board, FourRingsFlyTwoTenthsApartWithTheFallSoundAndTheEndOfReceivingOnTime) {
    BoardWorld w;
    std::string text = LevelText({"Red Green Green Green Green", "", "Red Red Red"}, 2);
    text.replace(text.find("\"capacity\":4"), 12, "\"capacity\":5"); // the first pole holds five
    w.Load(text);
    w.Tap(0);
    w.Run(0.6); // the lift is over: the top ring waits at the lift point
    size_t pulsesBefore = w.haptics.pulses().size();
    w.Tap(1);
    double launch = w.engine.time();
    w.Run(2.2);
    std::vector<double> starts;
    for (size_t i = pulsesBefore; i < w.haptics.pulses().size(); ++i)
        if (w.haptics.pulses()[i].milliseconds == 5) starts.push_back(w.haptics.pulses()[i].time - launch);
    // Ring 0 skips the rise (one frame); the others rise for 0.1 s before their flight.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 1.0 / 120, 1e-6);
    for (int k = 1; k < 4; ++k)
        EXPECT_NEAR(starts[size_t(k)], 0.2 * k + 0.1, 1.0 / 120 + 1e-6);
    auto falls = w.PlayTimes("RingFalling");
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_NEAR(falls[0] - launch, 0.8, 1.0 / 120 + 1e-6);
    EXPECT_FALSE(w.Pole(1)->receving);
    EXPECT_EQ(w.Pole(1)->receivingCount, 0);
}

TEST(Board, TheTargetStopsReceivingAtTheEndOfItsTransferTime) {
    BoardWorld w;
    w.Load(LevelText({"Red Green Green Green", "", "Red Red Red Green"}, 2));
    w.Tap(0);
    w.Tap(1);
    w.Run(3 * 0.45 - 0.02); // three rings: 0.2 x 3 + 0.25 x 3 = 1.35 s
    EXPECT_TRUE(w.Pole(1)->receving);
    w.Run(0.03);
    EXPECT_FALSE(w.Pole(1)->receving);
}

TEST(Board, TwoTransfersIntoOnePoleOnlyTheLastToFinishRunsTheCompletionCheck) {
    BoardWorld w;
    w.Load(LevelText({"Red Red Green", "Red Green", "Green Green", "Red"}, 2));
    // Green from pole 0 onto pole 2, then Green from pole 1 onto pole 2 while the first flies.
    w.Tap(0);
    w.Tap(2);
    EXPECT_TRUE(w.log.Contains("second"));
    w.Run(0.1);
    w.log.Clear();
    w.Tap(1);
    w.Tap(2); // a receiving target: accepted, and "second" is not logged
    EXPECT_FALSE(w.log.Contains("second"));
    EXPECT_EQ(w.Pole(2)->receivingCount, 2);
    w.Run(0.45 - 0.1 + 0.02);
    EXPECT_EQ(w.Pole(2)->receivingCount, 1); // the first transfer ended, the pole still receives
    w.Run(0.2);
    EXPECT_EQ(w.Pole(2)->receivingCount, 0);
    EXPECT_FALSE(w.Pole(2)->receving);
}

TEST(Board, ATapOnACompletedPoleWhileAGroupIsLiftedSendsTheGroupBack) {
    BoardWorld w;
    w.Load(LevelText({"Red Red Red", "Red", "Green Green Green", "Green"}, 2));
    w.Tap(1);
    w.Tap(0); // completes pole 0
    w.Run(1.0);
    ASSERT_TRUE(w.Pole(0)->completed);
    w.Tap(0); // a first tap on a completed pole does nothing
    EXPECT_FALSE(w.gm()->Upward);
    w.Tap(3);
    w.Tap(0);
    EXPECT_TRUE(w.log.Contains("the pole is sorted"));
    EXPECT_FALSE(w.gm()->Upward);
}

TEST(Board, CompletingTheLastColourWinsWithTheCelebrationAndThenTheWinPanel) {
    for (int startLevel : {1, 2}) {
        SCOPED_TRACE(startLevel);
        BoardWorld w;
        auto* ads = w.engine.CreateObject("AdManager");
        ads->AddComponent<AdManager>();
        w.engine.DontDestroyOnLoad(ads);
        eng::PlayerPrefs::SetInt("Level", startLevel);
        w.Load(LevelText({"Red Red Red", "Red", "Green Green Green", "Green"}, 2));
        // First colour: effects, sound after 0.5 s, star aura gone after 3.5 s, no win.
        w.Tap(3);
        w.Tap(2);
        w.Run(0.45);
        w.Frame();
        PoleScript* green = w.Pole(2);
        ASSERT_TRUE(green->completed);
        EXPECT_TRUE(green->Confetti->activeSelf() && green->StarAura->activeSelf());
        EXPECT_TRUE(w.history()->stackList.empty());
        EXPECT_FALSE(SoundManager::instance->ReverseActive);
        double t0 = w.engine.time();
        w.Run(0.51);
        EXPECT_EQ(w.Plays("poleCompletedSound"), 1);
        EXPECT_EQ(w.gm()->NumberOfColorCompleted, 1);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Level", 1), startLevel);

        // Last colour.
        w.Tap(1);
        w.Tap(0);
        w.Run(0.45);
        w.Frame();
        t0 = w.engine.time();
        ASSERT_TRUE(w.Pole(0)->completed);
        w.Run(0.51);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Level", 1), startLevel + 1);
        EXPECT_EQ(w.Plays("winningSound"), 1);
        EXPECT_FALSE(SoundManager::instance->ButtonsPanel->activeSelf());
        w.Run(3.0);
        EXPECT_FALSE(green->StarAura->activeSelf()); // 3.5 s after its completion
        EXPECT_TRUE(SoundManager::instance->CelebrationScreen->activeSelf());
        EXPECT_FALSE(SoundManager::instance->WinPanel->activeSelf());
        EXPECT_EQ(w.haptics.pulses().back().milliseconds, 10);
        EXPECT_NEAR(w.haptics.pulses().back().time - t0, 3.5, 2.0 / 120);
        // The win panel comes 2 s of real time later, also while the game is paused.
        w.engine.SetTimeScale(0);
        w.Run(1.9);
        EXPECT_FALSE(SoundManager::instance->WinPanel->activeSelf());
        w.Run(0.15);
        EXPECT_TRUE(SoundManager::instance->WinPanel->activeSelf());
        EXPECT_FALSE(SoundManager::instance->CelebrationScreen->activeSelf());
        bool asked = w.log.Contains("<b><color=green>QEV >> Max:Interstial Not Available</color></b>");
        EXPECT_EQ(asked, startLevel + 1 >= 3);
    }
}

TEST(Board, AHiddenRingIsUncoveredInTheLaunchFrameAndTakesItsColourAfterTheShrink) {
    BoardWorld w;
    w.Load(LevelText({"Red Green Green", "", "Red Red Red Green", "Green"}, 2, ",\"hiidenRings\":true"));
    PoleScript* p = w.Pole(0);
    Ring_Movement* under = RingOf(p->Rings[1]);
    Ring_Movement* bottom = RingOf(p->Rings[0]);
    EXPECT_TRUE(under->BLACKRING && bottom->BLACKRING);
    EXPECT_FALSE(RingOf(p->Rings[2])->BLACKRING);
    EXPECT_TRUE(under->QuestainMark->activeSelf());
    EXPECT_EQ(under->child->GetComponent<eng::MeshRenderer>()->material, p->black);
    EXPECT_NE(under->Colour, ColourEnum::Green); // the cover colour keeps it out of the group
    EXPECT_EQ(under->SecondColourEnum, ColourEnum::Green);
    w.Tap(0);
    EXPECT_EQ(w.gm()->MovingRingList->size(), 1u);
    w.Tap(1);
    EXPECT_FALSE(under->BLACKRING); // in the launch frame
    EXPECT_FALSE(under->QuestainMark->activeSelf());
    EXPECT_NE(under->Colour, ColourEnum::Green);
    w.Run(0.06);
    EXPECT_EQ(under->Colour, ColourEnum::Green);
    EXPECT_NE(under->child->GetComponent<eng::MeshRenderer>()->material, p->black);
    EXPECT_TRUE(bottom->BLACKRING); // only the new top ring
    w.Run(0.1);
    EXPECT_NEAR(p->Rings[1]->localScale.x, 1.0f, 1e-4f);
}

// A quick player lifts the uncovered ring again, or lifts and drops it, while it is still
// shrinking or growing back: it must still rise all the way, take its true colour and come back
// to full size.
TEST(Board, AnUncoveredRingTouchedDuringItsShrinkOrGrowBackEndsWhole) {
    struct Case {
        double after; // seconds from the launch to the new lift
        bool dropped; // tapped again at once: the return kills the ring's tweens
    } cases[] = {{0.02, false}, {0.02, true}, {0.06, false}, {0.075, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.after << " s, " << (c.dropped ? "dropped" : "held"));
        BoardWorld w;
        w.Load(LevelText({"Red Green Green", "", "Red Red Red Green", "Green"}, 2, ",\"hiidenRings\":true"));
        PoleScript* p = w.Pole(0);
        eng::GameObject* under = p->Rings[1];
        w.Tap(0);
        w.Tap(1);
        w.Run(c.after);
        w.Tap(0);
        ASSERT_TRUE(w.gm()->Upward);
        if (c.dropped) w.Tap(0);
        w.Run(0.6);
        EXPECT_EQ(RingOf(under)->Colour, ColourEnum::Green);
        EXPECT_NEAR(under->localScale.x, 1.0f, 1e-4f);
        EXPECT_FALSE(p->isExpanding);
        const float want = c.dropped ? p->ChildPolePos[1]->position().y : p->StartingPos.y;
        EXPECT_NEAR(under->position().y, want, 1e-3f);
    }
}

// The frame after a transfer ends and before the completion check: a tap there lifts the top of
// the stack that is about to complete.
TEST(Board, ATopLiftedJustBeforeItsPoleCompletesGoesBackDown) {
    BoardWorld w;
    w.Load(LevelText({"Red Red Red Blue", "Blue Blue Blue", "Red"}, 2));
    PoleScript* p = w.Pole(1);
    w.Tap(0);
    w.Tap(1);
    for (int f = 0; f < 400 && !(p->receivingCount == 0 && !p->receving); ++f)
        w.Frame();
    w.Tap(1);
    w.Run(1.0);
    EXPECT_TRUE(p->completed);
    EXPECT_FALSE(w.gm()->Upward);
    EXPECT_FALSE(p->moving);
    EXPECT_NEAR(p->Rings.back()->position().y, p->ChildPolePos[3]->position().y, 1e-3f);
}

TEST(Board, ABlockerOpensOnlyWhenBothPolesAreClearedDownToItsLine) {
    BoardWorld w;
    w.Load(LevelText({"Red Green", "Green Red", "", "Red Red Green Green", ""}, 2,
                     ",\"blockers\":[{\"FirstPole\":0,\"SecondPole\":1,\"index\":0}]"));
    PoleScript* a = w.Pole(0);
    PoleScript* b = w.Pole(1);
    ASSERT_TRUE(a->Blocked && b->Blocked);
    eng::GameObject* block = a->Block;
    float blockY = block->position().y;
    w.Tap(0);
    w.Tap(2); // Green off pole 0: its side is clear, pole 1 still holds Red above the line
    EXPECT_TRUE(w.log.Contains("checkBlock"));
    EXPECT_TRUE(w.log.Contains("Block"));
    EXPECT_TRUE(a->Blocked && b->Blocked);
    w.Run(1.0);
    // With nothing above its line, pole 0 has no group, and takes any colour.
    w.log.Clear();
    w.Tap(0);
    EXPECT_TRUE(w.log.Contains("No rings to move"));
    w.Tap(1);
    w.Tap(4); // Red off pole 1: both sides clear, the blocker opens
    EXPECT_FALSE(a->Blocked || b->Blocked);
    w.Run(0.25);
    EXPECT_GT(block->position().y, blockY);
    w.Run(0.3);
    // The pole whose move opened it (pole 1) raises it to its lift height and shows its fog.
    EXPECT_NEAR(block->position().y, b->StartingPos.y, 1e-3f);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_TRUE(b->FogNewPole->activeSelf());
    w.Run(1.0);
    w.Tap(0); // the ring under the blocker can be lifted now
    EXPECT_TRUE(w.gm()->Upward);
}

TEST(Board, HistoryPushPopPeekAndClearDriveTheUndoButton) {
    BoardWorld w;
    w.Load(LevelText({"Red Green", "Green Red", "", "Red Red Green Green", ""}, 2));
    TransferData* h = w.history();
    EXPECT_FALSE(h->PopData().has_value());
    EXPECT_TRUE(w.log.Contains("Stack is empty!"));
    EXPECT_EQ(w.log.lines().back().level, eng::LogLevel::Error);
    EXPECT_FALSE(h->PeekData().has_value());
    for (auto [from, to] : {std::pair{0, 2}, std::pair{1, 4}, std::pair{3, 2}}) {
        w.Tap(from);
        w.Tap(to);
        w.Run(1.0);
    }
    ASSERT_EQ(h->stackList.size(), 3u);
    EXPECT_TRUE(SoundManager::instance->ReverseActive);
    auto peek = h->PeekData();
    ASSERT_TRUE(peek.has_value());
    EXPECT_EQ(h->stackList.size(), 3u);
    EXPECT_EQ(h->PopData()->RingsMoved, peek->RingsMoved);
    h->PopData();
    EXPECT_TRUE(SoundManager::instance->ReverseActive); // one record left
    EXPECT_EQ(h->stackList[0].firstPole, w.Pole(0)->gameObject());
    w.Tap(3);
    w.Tap(4);
    EXPECT_EQ(w.Pole(4)->index, 1);
    h->PopData();
    h->PopData();
    EXPECT_FALSE(SoundManager::instance->ReverseActive);
    h->RemoveTravalData();
    EXPECT_FALSE(SoundManager::instance->ReverseActive);
}

// Operations nothing in a level starts, kept for the level scene's controls and animations.
TEST(Board, TheOperationsNothingInTheLevelStartsDoWhatTheySay) {
    BoardWorld w;
    w.Load(LevelText({"Red Green Blue Yellow", "", "Red Green Blue Yellow", "Yellow Blue Green Red",
                      "Red Green Blue Yellow", ""},
                     4));
    PoleScript* p = w.Pole(0);
    // The pole's own trimming keeps the first entries of the list it is given.
    RingList list = MakeRingList();
    *list = p->Rings;
    EXPECT_EQ(p->UpdateRingList(3, list), list);
    EXPECT_EQ(*list, (std::vector<eng::GameObject*>(p->Rings.begin(), p->Rings.begin() + 3)));
    EXPECT_TRUE(p->UpdateRingList(-1, list)->empty());

    // The rainbow: each entry shakes, then its first child takes the hue of its place in the list.
    std::vector<eng::GameObject*> entries;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* entry = w.engine.CreateObject("entry");
        auto* mesh = w.engine.CreateObject("mesh", entry)->AddComponent<eng::MeshRenderer>();
        mesh->material = std::make_shared<eng::Material>();
        entries.push_back(entry);
    }
    w.gm()->StartCoroutine(w.gm()->ColorChanging(entries));
    w.Run(0.5);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        eng::Color want = eng::Color::FromHSV(float(i) / 4, 1, 1);
        eng::Color got = entries[i]->child(0)->GetComponent<eng::MeshRenderer>()->material->color;
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
        EXPECT_NEAR(entries[i]->localScale.x, 1.0f, 1e-4f); // the shake is over
    }
    w.gm()->DeactivatePoles();
    for (eng::GameObject* pole : LevelManager::instance->Poles)
        EXPECT_EQ(pole->localScale.x + pole->localScale.y + pole->localScale.z, 0.0f) << pole->name;
}

TEST(Board, ACompletedPolesLidComesDownOntoItsTopRingInItsSettleTimeAndStays) {
    BoardWorld w;
    w.Load(LevelText({"Red Red Red", "Red", "Green Green Green", "Green"}, 2));
    auto lidOf = [&](int pole) { return w.Pole(pole)->gameObject()->FindChild("DoneLid"); };
    eng::GameObject* lid = lidOf(0);
    ASSERT_TRUE(lid);
    EXPECT_FALSE(lid->activeSelf());
    w.Tap(1);
    w.Tap(0); // completes pole 0
    for (int frames = 0; !w.Pole(0)->completed && frames < 240; ++frames)
        w.Frame();
    ASSERT_TRUE(w.Pole(0)->completed);
    EXPECT_FALSE(lid->activeSelf()); // the pole completes after the frame's steps
    w.Frame();
    ASSERT_TRUE(lid->activeSelf());
    const float first = lid->localPosition.y;
    EXPECT_FLOAT_EQ(lid->localScale.x, 1.25f);
    w.Run(0.15);
    const float halfway = lid->localPosition.y;
    w.Run(0.2);
    const float rest = lid->localPosition.y;
    EXPECT_NEAR(first - rest, 0.25f, 1e-4f);
    EXPECT_LT(halfway, first);
    EXPECT_GT(halfway, rest);
    EXPECT_FLOAT_EQ(lid->localScale.x, 1.0f);
    w.Run(1.0);
    EXPECT_EQ(lid->localPosition.y, rest);
    for (int other : {1, 2, 3})
        EXPECT_FALSE(lidOf(other)->activeSelf()) << other;
}
