// A test world for lives and gems: an engine at 1/120 s with a memory preference store, a manual
// wall clock, a sound device that records what it plays, and a scene holding the LifeSystem.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../platform/TestWorld.h"
#include "ads/AdManager.h"
#include "meta/LifeSystem.h"
#include "platform/HostDevices.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/UI.h"
#include "platform/WallClock.h"
#include "scenes/LifeSystemView.h"

namespace test {

// Remembers the name of every clip played.
class RecordingAudio : public eng::AudioDevice {
  public:
    std::vector<std::string> names; // by handle - 1
    std::vector<std::string> played;
    int LoadClip(const eng::AudioClipData& clip) override {
        names.push_back(clip.name);
        return int(names.size());
    }
    void Play(int clip, float) override { played.push_back(names[size_t(clip - 1)]); }
    void SetPaused(bool) override {}
};

inline constexpr std::int64_t kSecond = eng::DateTime::TicksPerSecond;

// One run of the app. Runs share the saved preferences through `storage`, as a restart does.
struct LivesRun {
    std::shared_ptr<eng::MemoryPreferenceBackend::Storage> storage;
    eng::ManualWallClock& clock;
    eng::PreferenceStore store;
    RecordingAudio audio;
    TestWorld world; // after the store: the engine goes first

    LivesRun(std::shared_ptr<eng::MemoryPreferenceBackend::Storage> saved, eng::ManualWallClock& wallClock)
        : storage(std::move(saved)), clock(wallClock),
          store(std::make_unique<eng::MemoryPreferenceBackend>(storage)) {
        eng::Engine& e = world.engine;
        eng::ConnectDevices(e, {&audio, nullptr, &clock, &store, std::nullopt, std::nullopt});
        e.RegisterClip({lifesystem_view::kClickClip, 44100, {0}});
        e.RegisterClip({lifesystem_view::kLifeClip, 44100, {0}});
        e.SetBuildScenes({{"Lives",
                           [](eng::Engine& en) {
                               if (!AdManager::instance) BuildAdManager(en);
                               BuildLifeSystem(en);
                           }},
                          {"Elsewhere", [](eng::Engine& en) { en.CreateObject("Nothing"); }}});
    }
    ~LivesRun() { eng::PlayerPrefs::Use(nullptr); }

    // Loads the scene with the LifeSystem and runs its first frame (its start and first check).
    LifeSystem& Open() {
        world.engine.LoadScene(0);
        world.Frame();
        return *LifeSystem::instance;
    }
    void Quit() { world.engine.Quit(); }

    LifeSystem& ls() { return *LifeSystem::instance; }
    std::string timer() { return ls().timerText->text; }
    std::string storedDue() { return store.GetString("NextLifeTime", "<none>"); }
    std::string DueIn(double seconds) {
        return std::to_string(clock.NowTicks() + std::llround(seconds * kSecond));
    }

    // Presses and releases the pointer over a screen control, then runs the frame that clicks it.
    void Tap(eng::GameObject* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->activeInHierarchy()) << control->name;
        eng::Rect r = control->GetComponent<eng::UIRect>()->ScreenRect(world.engine.screenSize);
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        world.engine.PointerDown(centre);
        world.engine.PointerUp(centre);
        world.Frame();
    }
};

// A fresh store and a clock at noon, 1 March 2026.
struct LivesTest : ::testing::Test {
    std::shared_ptr<eng::MemoryPreferenceBackend::Storage> storage =
        std::make_shared<eng::MemoryPreferenceBackend::Storage>();
    eng::ManualWallClock clock{eng::DateTime{2026, 3, 1, 12, 0, 0}};
    std::unique_ptr<LivesRun> run = std::make_unique<LivesRun>(storage, clock);

    // A new install: an empty store and a new run at the clock's time.
    void Fresh() {
        run.reset();
        storage = std::make_shared<eng::MemoryPreferenceBackend::Storage>();
        run = std::make_unique<LivesRun>(storage, clock);
    }
    // Quits the app and starts it again `closedSeconds` later (clock may go backwards).
    void Restart(double closedSeconds) {
        run->Quit();
        run.reset();
        clock.Advance(closedSeconds);
        run = std::make_unique<LivesRun>(storage, clock);
    }
};

} // namespace test
