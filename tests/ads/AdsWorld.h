// A test world with the stand-in ad clients and the scenes' ad objects: a boot scene with the
// consent check, a "MainMenu" and a plain level scene, each bringing the ad objects as the game's
// scenes do. Loads, fills and waits are set per test through the stand-ins' settings.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "../platform/TestWorld.h"
#include "ads/AdManager.h"
#include "ads/MaxAds.h"
#include "ads/RewardedVideoLoadingScreen.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/UI.h"
#include "platform/WallClock.h"
#include "platform/ads/StandInAds.h"
#include "scenes/AdObjects.h"

namespace test {

struct AdsWorld {
    std::shared_ptr<eng::MemoryPreferenceBackend::Storage> storage =
        std::make_shared<eng::MemoryPreferenceBackend::Storage>();
    std::unique_ptr<eng::PreferenceStore> store;
    eng::ManualWallClock clock{eng::DateTime{2026, 1, 1, 12, 0, 0}};
    std::shared_ptr<eng::ads::StandInSettings> settings = Quick();
    std::unique_ptr<TestWorld> world;
    eng::ads::StandInAds* standIn = nullptr;

    // Quick, certain loads: every load fills after 0.5 s; the services start in 0.1 s.
    static std::shared_ptr<eng::ads::StandInSettings> Quick() {
        auto s = std::make_shared<eng::ads::StandInSettings>();
        for (auto& f : s->formats)
            f = {1.0f, 0.5f, 0, true};
        s->networkLatency = s->mediationLatency = s->consentLatency = 0.1f;
        s->rewardedWatch = 3;
        s->interstitialClose = 1;
        s->appOpenClose = 1;
        return s;
    }

    AdsWorld() { Launch(); }
    ~AdsWorld() {
        world.reset();
        eng::PlayerPrefs::Use(nullptr);
    }

    // A (new) launch of the app on the same storage; nothing is loaded yet.
    void Launch() {
        world.reset();
        store =
            std::make_unique<eng::PreferenceStore>(std::make_unique<eng::MemoryPreferenceBackend>(storage));
        world = std::make_unique<TestWorld>();
        eng::Engine& e = world->engine;
        e.SetPreferences(store.get());
        e.SetWallClock(&clock);
        e.SetBuildScenes({{"Boot", [](eng::Engine& en) { scenes::BuildBootAdObjects(en); }},
                          {"MainMenu", [](eng::Engine& en) { scenes::BuildAdObjects(en); }},
                          {"Level1", [](eng::Engine& en) { scenes::BuildAdObjects(en); }}});
        standIn = scenes::InstallAdClients(e, settings);
    }
    eng::Engine& engine() { return world->engine; }
    void Open(int index) {
        engine().LoadScene(index);
        world->Frame();
    }
    void Run(double seconds) { world->Run(seconds); }
    void Frame() { world->Frame(); }
    // Runs frames until `done` holds or `seconds` of real time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        for (int i = 0; i < int(seconds * 120) && !done(); ++i)
            world->Frame();
        return done();
    }

    AdManager* ads() { return AdManager::instance; }
    MaxAds* max() { return MaxAds::instance; }
    RewardedVideoLoadingScreen* waiting() { return scenes::RewardedWaitingScreen(); }
    bool WaitingUp() { return waiting() && waiting()->gameObject()->activeSelf(); }
    bool PopupUp() { return WaitingUp() && waiting()->popup->activeSelf(); }
    eng::ads::FullScreen Showing() { return standIn->fullScreen(); }

    eng::Button* Control(const std::string& name) {
        for (auto* b : engine().FindObjectsOfType<eng::Button>())
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    // A finger on the control and off it in the next frame; false when it is not there or covered.
    bool Press(const std::string& name) {
        eng::Button* b = Control(name);
        if (!b) return false;
        eng::Rect r = b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(engine().screenSize);
        eng::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        if (engine().ButtonAt(at) != b) return false;
        engine().PointerDown(at);
        world->Frame();
        engine().PointerUp(at);
        world->Frame();
        return true;
    }
    static std::string Ad(const std::string& text) { return "<b><color=green>" + text + "</color></b>"; }
};

} // namespace test
