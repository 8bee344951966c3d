// A test world for the menu's hourly track and shop: an engine at 1/120 s with a memory store
// that outlives a run (as a restart does), a manual wall clock, the ad coordinator, the lives and
// gems, the themed background, the track and the shop as the menu builds them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/TestWorld.h"
#include "ads/AdManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/UI.h"
#include "platform/WallClock.h"
#include "scenes/LifeSystemView.h"
#include "scenes/MetaPanels.h"

namespace test {

struct MenuRun {
    eng::ManualWallClock& clock;
    eng::PreferenceStore store;
    TestWorld world; // after the store: the engine goes first
    DailyRewardSystem* track = nullptr;
    ShopParts shop;
    BGHandler* background = nullptr;
    std::vector<std::string> log;

    MenuRun(std::shared_ptr<eng::MemoryPreferenceBackend::Storage> saved, eng::ManualWallClock& wallClock)
        : clock(wallClock), store(std::make_unique<eng::MemoryPreferenceBackend>(std::move(saved))) {
        eng::Engine& e = world.engine;
        e.SetPreferences(&store);
        e.SetWallClock(&clock);
        eng::Logger::SetSink([this](const eng::LogLine& line) { log.push_back(line.text); });
        e.SetBuildScenes({{"Menu", [this](eng::Engine& en) {
                               if (!AdManager::instance) BuildAdManager(en);
                               BuildLifeSystem(en);
                               background = BuildThemeBackground(en);
                               track = BuildTrackPanel(en, nullptr);
                               shop = BuildShopPanel(en, nullptr);
                           }}});
    }
    ~MenuRun() {
        eng::Logger::SetSink(nullptr);
        eng::PlayerPrefs::Use(nullptr);
    }

    // Loads the menu and runs its first frame (every start).
    void Open() {
        world.engine.LoadScene(0);
        world.Frame();
    }
    void Quit() { world.engine.Quit(); }

    eng::GameObject* Find(const std::string& name) { return world.engine.Find(name); }
    // Presses and releases the pointer over a screen control: its click comes in that frame.
    void Tap(eng::GameObject* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->activeInHierarchy()) << control->name;
        eng::Rect r = control->GetComponent<eng::UIRect>()->ScreenRect(world.engine.screenSize);
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        ASSERT_EQ(world.engine.ButtonAt(centre), control->GetComponent<eng::Button>()) << control->name;
        world.engine.PointerDown(centre);
        world.engine.PointerUp(centre);
        world.Frame();
    }
    void Tap(const std::string& name) { Tap(Find(name)); }

    int Int(const char* key, int def) { return store.GetInt(key, def); }
    std::string Text(const char* key) { return store.GetString(key, "<none>"); }
};

// A fresh store and a clock at noon, 1 March 2026.
struct TrackShopTest : ::testing::Test {
    std::shared_ptr<eng::MemoryPreferenceBackend::Storage> storage =
        std::make_shared<eng::MemoryPreferenceBackend::Storage>();
    eng::ManualWallClock clock{eng::DateTime{2026, 3, 1, 12, 0, 0}};
    std::unique_ptr<MenuRun> run = std::make_unique<MenuRun>(storage, clock);

    // Quits the app and starts it again `closedSeconds` later (the clock may go backwards).
    void Restart(double closedSeconds) {
        run->Quit();
        run.reset();
        clock.Advance(closedSeconds);
        run = std::make_unique<MenuRun>(storage, clock);
    }
};

} // namespace test
