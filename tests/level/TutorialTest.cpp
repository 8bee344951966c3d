// The tutorial: hint marks over the other poles when a pole is tapped first, the tap guide's
// hands and body colliders, and the guide's second hand hidden at the win.
#include <gtest/gtest.h>

#include <cmath>

#include "../board/BoardWorld.h"
#include "level/ColliderSwitcherHelp.h"
#include "level/HandUI.h"
#include "level/TrainerScript.h"
#include "platform/Components.h"
#include "scenes/ShippedLevels.h"

using test::BoardWorld;

namespace {

// Pole 0 is tapped (top ring Red). Poles 3 and 5 share a blocker with nothing above its line.
const char* kMarksLevel = R"({"name": "marks", "NumberOfColor": 4, "Training": true, "tutorialGuide": [0, 2],
  "poles": [
    {"capacity": 4, "rings": ["Green", "Red"]},
    {"capacity": 4, "rings": ["Red", "Blue", "Green", "Blue"]},
    {"capacity": 4, "rings": []},
    {"capacity": 4, "rings": ["Green", "Blue"]},
    {"capacity": 4, "rings": ["Blue", "Red"]},
    {"capacity": 4, "rings": ["Red", "Green"]},
    {"capacity": 4, "rings": ["Yellow", "Yellow"]},
    {"capacity": 4, "rings": ["Yellow", "Yellow"]}],
  "blockers": [{"FirstPole": 3, "SecondPole": 5, "index": 1}]})";

std::string Shown(PoleScript* p) {
    std::string s;
    if (p->Tick->activeSelf()) s += "tick";
    if (p->Cross->activeSelf()) s += "cross";
    if (p->Full->activeSelf()) s += "full";
    return s;
}

} // namespace

TEST(Tutorial, AFirstTapFlashesTickCrossOrFullOverEveryOtherActivePoleForASecond) {
    BoardWorld w;
    w.Load(kMarksLevel);
    w.Tap(0);
    // Full; empty; blocked with nothing above the line (any colour); top colour matches;
    // blocked again; other colours; other colours.
    const std::vector<std::string> want = {"", "full", "tick", "tick", "tick", "tick", "cross", "cross"};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(Shown(w.Pole(int(i))), want[i]) << "pole " << i;
    EXPECT_EQ(Shown(w.Pole(8)), ""); // the hidden extra pole gets none
    // The marks no longer follow their poles: they were detached at the start.
    EXPECT_EQ(w.Pole(1)->Full->parent(), nullptr);
    w.Run(TrainerScript::instance->markTime() - 0.02);
    EXPECT_EQ(Shown(w.Pole(1)), "full");
    w.Run(0.04);
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(Shown(w.Pole(int(i))), "") << "pole " << i;
}

TEST(Tutorial, TheGuideOpensTheSecondPoleInTheFrameOfTheLiftAndHidesItsHandAtTheWin) {
    BoardWorld w;
    auto level = ShippedLevels()[0];
    LevelParseResult parsed = ParseLevel(level.text, level.fileName);
    ASSERT_TRUE(parsed.ok() && parsed.level->Training && parsed.level->tutorialGuide);
    scenes::LoadLevel(w.engine, *parsed.level);
    w.Frame();
    ColliderSwitcherHelp* guide = ColliderSwitcherHelp::Instance;
    ASSERT_NE(guide, nullptr);
    PoleScript* first = PoleOf(guide->firstPole);
    PoleScript* second = PoleOf(guide->secondPole);
    EXPECT_EQ(first, w.Pole(parsed.level->tutorialGuide->from));
    EXPECT_TRUE(first->PoleCollider->enabled());
    EXPECT_FALSE(second->PoleCollider->enabled()); // its body takes no taps yet
    EXPECT_TRUE(guide->Hand1->activeSelf());
    EXPECT_FALSE(guide->Hand2->activeSelf());

    for (const LevelMove& m : parsed.level->solution) {
        w.Tap(m.from);
        if (&m == &parsed.level->solution.front()) {
            // The same frame as the lift.
            EXPECT_FALSE(first->PoleCollider->enabled());
            EXPECT_TRUE(second->PoleCollider->enabled());
            EXPECT_TRUE(guide->Hand2->activeSelf());
            EXPECT_FALSE(guide->Hand1->activeSelf());
        }
        w.Tap(m.to);
        w.Run(1.5);
    }
    w.Run(1.0);
    ASSERT_EQ(GameManager::instance->NumberOfColorCompleted, parsed.level->NumberOfColor);
    EXPECT_FALSE(guide->Hand2->activeSelf());
    EXPECT_FALSE(first->PoleCollider->enabled()); // nothing switches back
}

// The guide's hand is a drawn picture, not a disc; the hand of the second pole glides in from
// where the first one pointed and comes to rest over its own pole.
TEST(Tutorial, TheSecondHandGlidesFromTheFirstPoleToTheSecond) {
    BoardWorld w;
    auto level = ShippedLevels()[0];
    LevelParseResult parsed = ParseLevel(level.text, level.fileName);
    ASSERT_TRUE(parsed.ok() && parsed.level->tutorialGuide);
    scenes::LoadLevel(w.engine, *parsed.level);
    w.Frame();
    ColliderSwitcherHelp* guide = ColliderSwitcherHelp::Instance;
    ASSERT_NE(guide, nullptr);
    for (eng::GameObject* hand : {guide->Hand1, guide->Hand2}) {
        auto* badge = hand->GetComponent<eng::ScreenBadge>();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->picture, "Hand");
        EXPECT_FALSE(badge->disc);
    }
    const float firstX = guide->firstPole->position().x, secondX = guide->secondPole->position().x;
    ASSERT_GT(std::abs(secondX - firstX), 0.5f);
    const eng::Vec3 pointedAt = guide->Hand1->position();
    EXPECT_NEAR(pointedAt.x, firstX, 1e-3f);
    w.Tap(parsed.level->solution.front().from);
    ASSERT_TRUE(guide->Hand2->activeSelf());
    // Where the first hand was, in the frame of the switch, then on the way, then at rest.
    EXPECT_NEAR(guide->Hand2->position().x, firstX, 0.1f);
    w.Run(0.15);
    const float x = guide->Hand2->position().x;
    EXPECT_GT(std::abs(x - firstX), 0.05f);
    EXPECT_GT(std::abs(x - secondX), 0.05f);
    w.Run(1.0);
    EXPECT_NEAR(guide->Hand2->position().x, secondX, 1e-3f);
    EXPECT_GT(guide->Hand2->position().y, guide->secondPole->position().y);
}

TEST(Tutorial, ThePointerHandFollowsThePointerAndShowsAPress) {
    BoardWorld w;
    w.Load(kMarksLevel);
    auto* canvas = w.engine.CreateObject("HandCanvas");
    canvas->AddComponent<eng::Canvas>();
    auto* root = w.engine.CreateObject("PointerHand", canvas);
    auto* handRoot = root->AddComponent<HandUI>();
    handRoot->offset = {20, 30};
    handRoot->idle = "Play";
    handRoot->click = "Check";
    auto* picture = w.engine.CreateObject("Picture", root);
    auto* rect = picture->AddComponent<eng::UIRect>();
    rect->sizeDelta = {100, 100};
    auto* image = picture->AddComponent<eng::Image>();
    image->raycastTarget = false;
    w.Frame();
    // On the 1080x1920 reference screen one pixel is one reference unit.
    w.engine.PointerDown({300, 400});
    w.Frame();
    EXPECT_EQ(rect->anchoredPosition, (eng::Vec2{320, 430}));
    EXPECT_EQ(image->sprite, "Check");
    w.engine.PointerMove({500, 600});
    w.engine.PointerUp({500, 600});
    w.Frame();
    EXPECT_EQ(rect->anchoredPosition, (eng::Vec2{520, 630}));
    EXPECT_EQ(image->sprite, "Play");
}
