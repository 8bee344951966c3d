// Every shipped level on windows of every shape the desktop accepts, from the smallest to the
// largest, the tallest and the widest: each pole and each of the level's controls is on the
// screen, and a tap on a pole finds no control over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "LevelWorld.h"
#include "board/PoleScript.h"
#include "level/SoundManager.h"
#include "platform/UI.h"
#include "scenes/BoardLayout.h"
#include "scenes/CameraRig.h"

using test::LevelWorld;

namespace {

std::string LevelFileText(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "/data/levels/level-%03d.json", n);
    std::ifstream in(std::string(RINGLET_SOURCE_DIR) + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool OnScreen(eng::Vec2 p, eng::Vec2 screen) {
    return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

} // namespace

namespace {

// Every pole whole on the screen and tappable, every active control whole and uncovered; the
// board fills the band between the controls across or down (the rings as large as it allows).
void ExpectAllOnScreen(LevelWorld& w, eng::Vec2 shape) {
    const LevelManager* lm = LevelManager::instance;
    ASSERT_TRUE(lm);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (size_t i = 0; i < lm->Poles.size(); ++i) {
        if (!lm->Poles[i]->activeInHierarchy()) continue;
        PoleScript* p = PoleOf(lm->Poles[i]);
        // The pole from its base to a lifted ring's top, each side of its rings.
        const eng::Vec3 base = p->gameObject()->position();
        // (the lift point stands `HightOffset` over the pole's top: the board's lift height)
        const float top = p->Top->position().y - base.y + p->HightOffset + layout::kRingMinor;
        const float side = layout::kRingMajor + layout::kRingMinor;
        bool whole = true;
        for (float dx : {-side, side})
            for (float y : {0.0f, top}) {
                const eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(base + eng::Vec3{dx, y, 0}, shape);
                whole = whole && OnScreen({s.x, s.y}, shape);
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y),
                y1 = std::max(y1, s.y);
            }
        EXPECT_TRUE(whole) << "pole " << i << " is not whole on the screen";
        auto at = scenes::PoleScreenPoint(w.engine, int(i));
        ASSERT_TRUE(at.has_value());
        EXPECT_TRUE(OnScreen(*at, shape)) << "pole " << i;
        EXPECT_EQ(w.engine.ButtonAt(*at), nullptr) << "a control covers pole " << i;
    }
    // The shelves the rows stand on are the board's too: their front edge is its lowest part.
    for (auto* o : w.engine.objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || o->name.rfind("Shelf ", 0) != 0) continue;
        const eng::Vec3 c = o->position(), half = o->lossyScale() * 0.5f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(
                        c + eng::Vec3{sx * half.x, sy * half.y, sz * half.z}, shape);
                    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y),
                    y1 = std::max(y1, s.y);
                }
    }
    const layout::Band band = scenes::BoardBand(w.engine);
    const float across = (x1 - x0) / shape.x, down = (y1 - y0) / (band.bottom - band.top);
    EXPECT_TRUE(across >= 0.85f || down >= 0.85f)
        << "the board fills " << across << " of the width and " << down << " of the band's height";
    for (auto* o : w.engine.objects()) {
        auto* b = o->GetComponent<eng::Button>();
        if (!b || o->destroyed() || !b->isActiveAndEnabled()) continue;
        const eng::Rect r = o->GetComponent<eng::UIRect>()->ScreenRect(shape);
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= shape.x + 0.5f &&
                    r.y + r.h <= shape.y + 0.5f)
            << o->name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_EQ(w.engine.ButtonAt({r.x + r.w / 2, r.y + r.h / 2}), b) << o->name << " is covered";
    }
}

// The level's cards (pause, the two confirmations, the win), one at a time: the card and its
// buttons whole on the screen, each button uncovered.
void ExpectCardsOnScreen(LevelWorld& w, eng::Vec2 shape) {
    SoundManager* sm = SoundManager::instance;
    ASSERT_TRUE(sm);
    for (eng::GameObject* panel : {sm->pausePanel, sm->RestartPanel, sm->HomePanel, sm->WinPanel}) {
        ASSERT_TRUE(panel);
        panel->SetActive(true);
        eng::GameObject* card = panel->child(0);
        const eng::Rect c = card->GetComponent<eng::UIRect>()->ScreenRect(shape);
        EXPECT_TRUE(c.x >= -0.5f && c.y >= -0.5f && c.x + c.w <= shape.x + 0.5f &&
                    c.y + c.h <= shape.y + 0.5f)
            << card->name << " at " << c.x << "," << c.y << " " << c.w << "x" << c.h;
        for (auto* o : w.engine.objects()) {
            auto* b = o->GetComponent<eng::Button>();
            if (!b || !b->isActiveAndEnabled()) continue;
            bool inCard = false;
            for (eng::GameObject* up = o; up && !inCard; up = up->parent())
                inCard = up == card;
            if (!inCard) continue;
            const eng::Rect r = o->GetComponent<eng::UIRect>()->ScreenRect(shape);
            EXPECT_TRUE(r.x >= c.x - 0.5f && r.y >= c.y - 0.5f && r.x + r.w <= c.x + c.w + 0.5f &&
                        r.y + r.h <= c.y + c.h + 0.5f)
                << o->name << " leaves its card";
            EXPECT_EQ(w.engine.ButtonAt({r.x + r.w / 2, r.y + r.h / 2}), b) << o->name << " is covered";
        }
        panel->SetActive(false);
    }
}

} // namespace

// Each level opens on a phone, on the tallest and the widest window and on a wide monitor (the
// rows are chosen for the window it opens on), and the window then takes every shape of the
// table in turn (the camera follows a resize).
TEST(WindowShapes, EveryPoleAndControlOfEveryLevelIsOnScreenFromTheSmallestWindowToTheLargest) {
    const float lo = float(layout::kSmallestScreenSide), hi = float(layout::kLargestScreenSide);
    const eng::Vec2 shapes[] = {
        {lo, lo},   {lo, hi},   {hi, lo},      {hi, hi},      {lo, 2048},   {2048, lo},
        {lo, 1024}, {1024, lo}, {390, 844},    {540, 960},    {1080, 1920}, {1920, 1080},
        {hi, 2048}, {2048, hi}, {lo + 1, 700}, {700, lo + 1}, {1170, 2532}, {2532, 1170},
    };
    const eng::Vec2 openings[] = {{390, 844}, {lo, hi}, {hi, lo}, {1920, 1080}};
    int levels = 0;
    for (int n = 1;; ++n) {
        const std::string text = LevelFileText(n);
        if (text.empty()) break;
        ++levels;
        for (const eng::Vec2 opening : openings) {
            LevelWorld w;
            w.engine.screenSize = opening;
            w.Load(text);
            for (const eng::Vec2 shape : shapes) {
                char trace[96];
                std::snprintf(trace, sizeof trace, "level %d opened at %gx%g, now %gx%g", n, opening.x,
                              opening.y, shape.x, shape.y);
                SCOPED_TRACE(trace);
                w.engine.screenSize = shape;
                // Where the camera settles after its easing (a resize eases over a second).
                eng::Camera::main->gameObject()->GetComponent<scenes::CameraRig>()->snap = true;
                w.Frames(2);
                ExpectAllOnScreen(w, shape);
                // The cards are the same in every level.
                if (n == 1 && opening.x == openings[0].x) ExpectCardsOnScreen(w, shape);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    EXPECT_GE(levels, 60);
}

// On a phone held upright a board of up to five poles stands in one row (the rings keep a good
// size across it); on a 390-pixel-wide one a longer board takes as few rows as hold five each.
TEST(WindowShapes, UpToFivePolesStandInOneRowOnAPhoneAndLongerBoardsInTheFewestRows) {
    struct Phone {
        eng::Vec2 size;
        eng::Engine::Insets safe;
    };
    const Phone phones[] = {{{390, 844}, {47, 0, 34, 0}},
                            {{390, 844}, {}},
                            {{360, 800}, {24, 0, 0, 0}},
                            {{1080, 1920}, {}},
                            {{1170, 2532}, {141, 0, 102, 0}}};
    const int most = layout::kPolesPerPhoneRow;
    std::map<size_t, int> seen; // the first level of each pole count
    for (int n = 1;; ++n) {
        const std::string text = LevelFileText(n);
        if (text.empty()) break;
        size_t poleCount = 0; // a pole's entry is the one place a "capacity" stands
        for (size_t at = text.find("\"capacity\""); at != std::string::npos;
             at = text.find("\"capacity\"", at + 1))
            ++poleCount;
        if (!seen.emplace(poleCount, n).second) continue;
        for (const Phone& phone : phones) {
            LevelWorld w;
            w.engine.screenSize = phone.size;
            w.engine.safeInsets = phone.safe;
            w.Load(text);
            const LevelManager* lm = LevelManager::instance;
            ASSERT_TRUE(lm);
            std::map<float, int> rows; // poles by base height
            int poles = 0, widest = 0;
            for (auto* o : lm->Poles)
                if (o->activeInHierarchy()) widest = std::max(widest, ++rows[o->position().y]), ++poles;
            SCOPED_TRACE("level " + std::to_string(n) + " on " + std::to_string(int(phone.size.x)) + "x" +
                         std::to_string(int(phone.size.y)));
            if (poles <= most) {
                EXPECT_EQ(rows.size(), 1u);
            }
            if (phone.size.x == 390) {
                EXPECT_LE(widest, most);
                EXPECT_EQ(int(rows.size()), (poles + most - 1) / most);
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}
