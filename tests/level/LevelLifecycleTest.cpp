// The level's lifecycle: scene start, a scene without the extra pole's lists, restart, and the
// roads to another level with their counters and random fallbacks.
#include <gtest/gtest.h>

#include <set>

#include "LevelWorld.h"
#include "ads/AdManager.h"
#include "level/SkipButton.h"

using test::LevelText;
using test::LevelWorld;

namespace {

const std::string kLevel = LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2);
const std::string kInterstitialRefused = "<b><color=green>QEV >> Max:Interstial Not Available</color></b>";

} // namespace

TEST(LevelStart, BadgesLevelTextAndTheHiddenExtraPoleFollowTheStore) {
    struct Case {
        const char* name;
        int undo, newPole, levelNumber; // -1: not stored
        const char* line;
        const char* text;
    };
    for (Case c : {Case{"empty store", -1, -1, -1, "UndoCount::1++NewPoleCount::1::1:::1", "Level 1"},
                   Case{"no undo left", 0, 3, 7, "UndoCount::0++NewPoleCount::3::0:::3", "Level 7"},
                   Case{"no extra pole left", 2, 0, 2, "UndoCount::2++NewPoleCount::0::2:::0", "Level 2"}}) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        if (c.undo >= 0) w.Store("UndoCount", c.undo);
        if (c.newPole >= 0) w.Store("NewPole", c.newPole);
        if (c.levelNumber >= 0) w.Store("levelnumber", c.levelNumber);
        w.Load(kLevel);
        SoundManager* sm = w.hud();
        EXPECT_TRUE(w.log.Contains(c.line));
        EXPECT_EQ(sm->CanvaslevelNumberText->text, c.text);
        const int undo = c.undo < 0 ? 1 : c.undo, newPole = c.newPole < 0 ? 1 : c.newPole;
        EXPECT_EQ(sm->ReverseCount->text, std::to_string(undo));
        EXPECT_EQ(sm->NewPoleCount->text, std::to_string(newPole));
        EXPECT_EQ(LevelWorld::BadgeShown(sm->ReverseButton), undo != 0);
        EXPECT_EQ(LevelWorld::VideoShown(sm->ReverseButton), undo == 0);
        EXPECT_EQ(LevelWorld::BadgeShown(sm->newPoleButton), newPole != 0);
        EXPECT_EQ(LevelWorld::VideoShown(sm->newPoleButton), newPole == 0);
        // The undo button starts dim: half its colour, its badge half and at 0.9 opacity.
        EXPECT_FALSE(sm->ReverseActive);
        auto* img = sm->ReverseButton->gameObject()->GetComponent<eng::Image>();
        auto* badge = sm->ReverseButton->gameObject()->child(0)->GetComponent<eng::Image>();
        EXPECT_NEAR(img->color.r, 0.98f * 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(img->color.a, 1.0f);
        EXPECT_NEAR(badge->color.r, 0.93f * 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(badge->color.a, 0.9f);
        EXPECT_TRUE(w.lm()->FirstClick);
        EXPECT_EQ(w.lm()->activatedChildren, 0);
        EXPECT_FALSE(w.lm()->Poles.back()->activeSelf());
        EXPECT_FALSE(w.lives()->Holder->activeSelf());
        // A scene start asks for no interstitial.
        EXPECT_FALSE(w.log.Contains(kInterstitialRefused));
        // Nothing written by a scene start.
        EXPECT_FALSE(eng::PlayerPrefs::HasKey("levelnumber") && c.levelNumber < 0);
    }
}

// The ad network has started here, so the coordinator's banner lines show what was asked.
TEST(LevelStart, FromLevelNumberThreeTheSmallBannerIsAskedForWhileNoneShows) {
    const std::string kShowCall = "<b><color=green>QEV >> Admob:SmallBanner:ShowCall</color></b>";
    AdManager::_isInitialized = true;
    for (int levelNumber : {2, 3, 9}) {
        SCOPED_TRACE(levelNumber);
        LevelWorld w;
        w.Store("levelnumber", levelNumber);
        w.Load(kLevel);
        EXPECT_EQ(w.log.Count(kShowCall), levelNumber >= 3 ? 1 : 0);
        // Showing already: the next scene start asks for nothing.
        AdManager::instance->isShowingBanner = true;
        w.Load(kLevel);
        EXPECT_EQ(w.log.Count(kShowCall), levelNumber >= 3 ? 1 : 0);
    }
    AdManager::_isInitialized.reset();
}

TEST(LevelStart, WithoutTheExtraPolesListsThePowerUpIsOffAndUndoStillSwitchesTheTaps) {
    LevelWorld w;
    LevelParseResult parsed = ParseLevel(kLevel, "test.json");
    ASSERT_TRUE(parsed.ok());
    scenes::LoadLevel(w.engine, *parsed.level); // built and awoken; it starts in the next frame
    std::vector<eng::GameObject*> poles = LevelManager::instance->Poles;
    LevelManager::instance->NewPos.clear();
    w.Frame();
    // Where the rods stand on the screen, now that the camera has taken its place.
    auto rodPoint = [&](eng::GameObject* pole) {
        eng::Vec3 p = eng::Camera::main->WorldToScreenPoint(pole->position() + eng::Vec3{0, 0.6f, 0},
                                                            w.engine.screenSize);
        return eng::Vec2{p.x, p.y};
    };
    const eng::Vec2 from = rodPoint(poles[0]), to = rodPoint(poles[2]);
    EXPECT_TRUE(w.log.Contains("New Pole Powerup Not possible"));
    EXPECT_TRUE(w.lm()->Poles.empty() && w.lm()->children.empty() && w.lm()->NewPos.empty());
    EXPECT_FALSE(w.hud()->newPoleButton->gameObject()->activeSelf());

    // A press spends nothing and asks for nothing.
    w.lm()->buttonNewPOle();
    EXPECT_EQ(LevelWorld::Stored("NewPole"), 1);
    EXPECT_FALSE(w.log.Contains("no more pole to add"));

    // A move and its undo: the scene's poles are switched off for the flight and on after it.
    for (auto at : {from, to}) {
        w.engine.PointerDown(at);
        w.engine.PointerUp(at);
        w.Frame();
    }
    w.Run(1.0);
    w.Press("Undo");
    auto scenePoles = w.engine.FindObjectsOfType<PoleScript>();
    EXPECT_EQ(scenePoles.size(), 3u);
    for (PoleScript* p : scenePoles)
        EXPECT_FALSE(p->PoleCollider->enabled());
    w.Run(1.2); // two rings 0.45 s apart, then 0.2 s
    for (PoleScript* p : scenePoles)
        EXPECT_TRUE(p->PoleCollider->enabled());
    EXPECT_EQ(LevelWorld::Stored("UndoCount"), 0);
}

TEST(LevelRestart, ReloadsTheSceneKeepsTheCountersAndAsksForAnInterstitialFromLevelNumberThree) {
    for (int levelNumber : {1, 2, 3, 9}) {
        SCOPED_TRACE(levelNumber);
        LevelWorld w;
        w.InstallBuild(8, kLevel);
        w.Store("levelnumber", levelNumber);
        w.Store("Level", 4);
        w.Store("level", 6);
        w.Open(4);
        // By id: the allocator may give the new controller the old one's address.
        const eng::ObjectId before = w.lm()->objectId();
        w.lm()->Restart();
        w.Frame();
        EXPECT_EQ(w.Scene(), 4);
        EXPECT_NE(w.lm()->objectId(), before);
        EXPECT_EQ(w.log.Count(kInterstitialRefused), levelNumber >= 3 ? 1 : 0);
        EXPECT_EQ(w.PulsesMs(), std::vector<int>{10});
        EXPECT_EQ(LevelWorld::Stored("levelnumber"), levelNumber);
        EXPECT_EQ(LevelWorld::Stored("Level"), 4);
        EXPECT_EQ(LevelWorld::Stored("level"), 6);
    }
}

TEST(LevelRoads, EachRoadReadsItsOwnCounterAndFallsBackToItsRandomDraw) {
    enum Road { WinPanelNext, NextSceneButton, Skip };
    struct Case {
        const char* name;
        Road road;
        int count, current;
        int counter; // "Level" for the win panel's road, "level" for the other two
        int lo, hi;  // the scene loaded, or the range of the draw
    };
    const Case cases[] = {
        {"next level below the end", WinPanelNext, 12, 4, 10, 11, 11},
        {"next level past the end", WinPanelNext, 12, 4, 11, 5, 11},
        {"next scene below its threshold", NextSceneButton, 12, 4, 10, 5, 5},
        {"next scene at its threshold", NextSceneButton, 12, 4, 11, 5, 10},
        {"next scene from the last scene", NextSceneButton, 12, 11, 1, 5, 10},
        {"skip below its threshold", Skip, 12, 4, 9, 5, 5},
        {"skip at its threshold", Skip, 12, 4, 10, 5, 9},
        {"skip from the last scene", Skip, 12, 11, 1, 5, 9},
        {"next level, build too small for 5 on", WinPanelNext, 5, 3, 4, 2, 4},
        {"next scene, build too small for 5 on", NextSceneButton, 6, 3, 5, 2, 4},
        {"skip, build too small for its range", Skip, 4, 2, 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.InstallBuild(c.count, kLevel);
        const char* key = c.road == WinPanelNext ? "Level" : "level";
        w.Store(key, c.counter);
        w.Store(c.road == WinPanelNext ? "level" : "Level", 3);
        w.Store("levelnumber", 7);
        w.Open(c.current);
        w.haptics.pulses();
        const size_t pulsesBefore = w.haptics.pulses().size();
        if (c.road == WinPanelNext) {
            w.hud()->WinPanel->SetActive(true);
            w.Press("NextLevel");
        } else {
            w.Press(c.road == Skip ? "Skip" : "NextScene");
        }
        EXPECT_GE(w.Scene(), c.lo);
        EXPECT_LE(w.Scene(), c.hi);
        EXPECT_EQ(LevelWorld::Stored("levelnumber"), 8);
        if (c.road == WinPanelNext) {
            EXPECT_TRUE(w.log.Contains("Next Level Index : " + std::to_string(w.Scene())));
            EXPECT_EQ(LevelWorld::Stored("Level"), c.counter); // raised at the win, not here
            EXPECT_EQ(LevelWorld::Stored("level"), 3);
            EXPECT_EQ(LevelWorld::Stored("Currency", 0), 10);
        } else {
            EXPECT_EQ(LevelWorld::Stored("level"), c.counter + 1);
            EXPECT_EQ(LevelWorld::Stored("Level"), 3);
        }
        // Only the next-scene button gives a pulse.
        std::vector<int> pulses;
        for (size_t i = pulsesBefore; i < w.haptics.pulses().size(); ++i)
            pulses.push_back(w.haptics.pulses()[i].milliseconds);
        EXPECT_EQ(pulses, c.road == NextSceneButton ? std::vector<int>{10} : std::vector<int>{});
    }
}

TEST(LevelRoads, RandomDrawsCoverTheirWholeRangeAndNeverLeaveTheBuild) {
    struct Case {
        int count, highest, lo, hi;
    };
    for (Case c : {Case{62, 61, 5, 61}, Case{62, 59, 5, 59}, Case{8, 5, 5, 5}, Case{6, 4, 2, 4},
                   Case{4, 1, 2, 2}, Case{3, 2, 2, 2}}) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", up to " + std::to_string(c.highest));
        LevelWorld w;
        w.InstallBuild(c.count, kLevel);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(LevelManager::RandomLevelScene(c.highest));
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
        EXPECT_EQ(int(seen.size()), c.hi - c.lo + 1);
    }
}

TEST(LevelRoads, TheThreeCountersAreDistinctKeys) {
    LevelWorld w;
    w.InstallBuild(12, kLevel);
    w.Store("level", 10); // at NextScene's threshold only if "Level" were read instead
    w.Store("Level", 11); // past the end for the win panel's road only if "level" were read instead
    w.Open(4);
    w.Press("NextScene");
    EXPECT_EQ(w.Scene(), 5);
    EXPECT_EQ(LevelWorld::Stored("Level"), 11);
    EXPECT_EQ(LevelWorld::Stored("level"), 11);
}

// The host's hook (the browser page asks to keep its storage) hears of each win once, with the
// progress already written, and of nothing before it.
TEST(LevelWin, TheWinHookIsToldOnceAfterTheProgressIsWritten) {
    std::vector<int> levelAtCall;
    LevelManager::levelWon = [&] { levelAtCall.push_back(LevelWorld::Stored("Level")); };
    {
        LevelWorld w;
        w.Store("Level", 4);
        w.Load(LevelText({"Red Red Red", "Red", "Green Green Green", "Green"}, 2));
        w.Tap(3);
        w.Tap(2);
        w.Run(1.0);
        EXPECT_TRUE(levelAtCall.empty()) << "a first colour is not a win";
        w.Tap(1);
        w.Tap(0);
        w.Run(6.0);
        EXPECT_TRUE(SoundManager::instance->WinPanel->activeSelf());
    }
    LevelManager::levelWon = nullptr;
    EXPECT_EQ(levelAtCall, std::vector<int>{5});
}
