// The boot scene's mark: its rings drop onto the pole one by one, bottom first, and rest in
// place at the start of each cycle and when the menu takes over.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "scenes/BootScene.h"

using test::LevelWorld;

TEST(BootMark, TheRingsDropBottomFirstAndRestWhereTheyStartedEachCycle) {
    LevelWorld w;
    w.engine.SetBuildScenes({{"Boot", scenes::BuildBootScene}, {kMainMenuSceneName, [](eng::Engine&) {}}});
    w.Open(0);
    scenes::BootMark* mark = w.engine.FindObjectOfType<scenes::BootMark>();
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->rings.size(), 3u);
    std::vector<eng::Vec2> rest;
    for (eng::GameObject* r : mark->rings)
        rest.push_back(r->GetComponent<eng::UIRect>()->anchoredPosition);
    EXPECT_GT(rest[0].y, rest[1].y); // bottom first: lower on the screen
    auto y = [&](int k) { return mark->rings[size_t(k)]->GetComponent<eng::UIRect>()->anchoredPosition.y; };
    auto alpha = [&](int k) { return mark->rings[size_t(k)]->GetComponent<eng::Image>()->color.a; };
    // At rest first, as the page's loading screen leaves them.
    w.Run(0.5);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(y(k), rest[size_t(k)].y);
    // Off and gone before the drops.
    w.Run(1.0); // 1.5 s
    for (int k = 0; k < 3; ++k)
        EXPECT_LT(alpha(k), 0.05f);
    // The bottom ring falls first; the one above is still waiting.
    w.Run(0.3); // 1.8 s
    EXPECT_LT(y(0), rest[0].y);
    EXPECT_GT(alpha(0), 0.5f);
    EXPECT_LT(alpha(1), 0.05f);
    // All three back on the pole in the cycle's last second, and again in the second cycle.
    for (double at : {3.6, 7.6}) {
        w.Run(at - w.engine.time());
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(y(k), rest[size_t(k)].y, 0.01f) << at;
            EXPECT_NEAR(alpha(k), 1.0f, 1e-3f) << at;
        }
    }
    // The boot time is the boot time.
    w.Run(0.5);
    EXPECT_EQ(w.engine.activeScene().name, kMainMenuSceneName);
}
