// The rewarded-video soak: 10,000 seeded ad outcomes across every rewarded request of the game
// that this build has (undo, extra pole, both offers, the double reward, a life, gems), with fills
// and failed loads, videos watched or closed early, rewards the network reports twice, cancels,
// retries, a closed waiting screen, and scene loads in between. It counts both ways: the reward
// callbacks that ran outside a reward event of the mediation service, and the reward events that
// found a callback stored but did not run it exactly once. Both figures must be 0 (the exit status
// says whether they are; the release build's tests run it).
//
//   build/release/bench/ad_soak [OUTCOMES] [SEED]      (defaults 10000 and 1)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/MaxAds.h"
#include "ads/RewardedVideoLoadingScreen.h"
#include "host/app/AppDesc.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "meta/LifeSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/ads/StandInAds.h"
#include "scenes/AdObjects.h"

namespace {

constexpr double kStep = 1.0 / 30; // coarse frames: the waits are whole real seconds

struct Soak {
    eng::PreferenceStore store{std::make_unique<eng::MemoryPreferenceBackend>(
        std::make_shared<eng::MemoryPreferenceBackend::Storage>())};
    eng::ManualWallClock clock{eng::DateTime{2026, 1, 1, 12, 0, 0}};
    eng::Engine engine;
    std::shared_ptr<eng::ads::StandInSettings> settings = std::make_shared<eng::ads::StandInSettings>();
    eng::ads::StandInAds* ads = nullptr;
    eng::RandomSource dice;

    long events = 0, grants = 0, unearned = 0, outcomes = 0;
    long owedEvents = 0, notOnce = 0; // events with a callback stored; of them, not granted once
    bool inEvent = false, owed = false;
    int grantsThisEvent = 0;

    explicit Soak(uint64_t seed) : dice(seed) {
        engine.SetPreferences(&store);
        engine.SetWallClock(&clock);
        settings->seed = seed;
        settings->rewardedWatch = 2;
        settings->mediationLatency = settings->networkLatency = 0.2f;
        for (auto& f : settings->formats)
            f.latency = 0.4f;
        // The game's description, with these settings for its stand-in clients.
        ringlet::app::AppDesc app = ringlet::app::RingletApp();
        app.adSettings = settings;
        ringlet::app::InstallApp(engine, app);
        ads = eng::ads::FindStandInAds(engine);
        // First in the list, before the mediation object's own handler: a reward event begins here.
        ads->mediation().OnRewardedAdReceivedRewardEvent +=
            [this](std::string, eng::ads::MediationReward, eng::ads::MediationAdInfo) {
                ++events;
                inEvent = true;
                grantsThisEvent = 0;
                // A stored callback runs once for each report of a reward, a repeated report too.
                owed = bool(AdManager::NotifyReward);
                owedEvents += owed;
            };
        engine.LoadScene(1);
        Run(1);
        // ...and ends after it (the mediation object subscribed at its start-up).
        ads->mediation().OnRewardedAdReceivedRewardEvent +=
            [this](std::string, eng::ads::MediationReward, eng::ads::MediationAdInfo) {
                inEvent = false;
                if (owed && grantsThisEvent != 1) ++notOnce;
            };
    }

    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kStep + 0.5); ++i)
            engine.Frame(kStep);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds / kStep) && !done(); ++i)
            engine.Frame(kStep);
        return done();
    }
    RewardedVideoLoadingScreen* screen() { return scenes::RewardedWaitingScreen(); }
    bool Polling() {
        return screen() && screen()->gameObject()->activeSelf() && screen()->loadingBar->activeSelf();
    }
    bool Popup() { return screen() && screen()->gameObject()->activeSelf() && screen()->popup->activeSelf(); }
    bool Playing() { return ads->fullScreen() == eng::ads::FullScreen::Rewarded; }

    // The callback just handed over, counted: a run outside a reward event, or a second run for
    // the same event, is unearned.
    void Watch() {
        AdManager::RewardUserDelegate inner = AdManager::NotifyReward;
        if (!inner) return;
        AdManager::NotifyReward = [this, inner] {
            ++grants;
            if (inEvent) ++grantsThisEvent;
            if (!inEvent || grantsThisEvent > 1) ++unearned;
            inner();
        };
    }

    // One rewarded request of the scene that shows, by whichever operation the game has for it.
    bool Request() {
        const bool inLevel = LevelManager::instance != nullptr;
        const int pick = dice.Range(0, inLevel ? 7 : 2);
        LifeSystem* ls = LifeSystem::instance;
        switch (pick) {
        case 0:
            if (!ls) return false;
            ls->GetLifeReward();
            break;
        case 1:
            if (!ls) return false;
            ls->GetGemsReward();
            break;
        case 2:
            eng::PlayerPrefs::SetInt("NewPole", 0);
            LevelManager::instance->buttonNewPOle();
            break;
        case 3:
            eng::PlayerPrefs::SetInt("UndoCount", 0);
            LevelManager::instance->reverseButton();
            break;
        case 4:
            SoundManager::instance->Get_Undo_Rewarded();
            break;
        case 5:
            SoundManager::instance->Get_NewPole_Rewarded();
            break;
        default:
            SoundManager::instance->DoubleReward();
            break;
        }
        Watch();
        return true;
    }

    void Outcome() {
        // The network's behaviour for this request.
        const float r = dice.Value();
        auto& rewarded = settings->of(eng::ads::AdFormat::Rewarded);
        rewarded.fill = r < 0.15f ? 0.0f : r < 0.3f ? 0.5f : 1.0f;
        if (dice.Value() < 0.1f) rewarded.fail = dice.Range(1, 4);
        engine.reachability = dice.Value() < 0.05f ? eng::NetworkReachability::NotReachable
                                                   : eng::NetworkReachability::ReachableViaLocalAreaNetwork;
        if (!Request()) return;
        ++outcomes;
        const float what = dice.Value();
        if (what < 0.08f) { // a scene load while the screen waits
            Run(dice.Range(0.0f, 3.0f));
            engine.LoadScene(dice.Value() < 0.5f ? 1 : 2 + dice.Range(0, 3));
            Run(0.5);
        } else if (what < 0.12f) { // the coordinator closes the loading
            Run(dice.Range(0.0f, 2.0f));
            if (AdManager::instance) AdManager::instance->CloseRewardedVideoLoading();
        }
        RunUntil([&] { return Playing() || Popup() || !Polling(); }, 12);
        if (Popup()) {
            if (dice.Value() < 0.5f) {
                screen()->retryButtonClick();
                rewarded.fill = 1;
                RunUntil([&] { return Playing() || Popup() || !Polling(); }, 12);
            }
            if (Popup()) screen()->cancelButtonClick();
        }
        if (Playing()) {
            const float how = dice.Value();
            if (how < 0.3f) { // closed early
                Run(dice.Range(0.0f, 1.8f));
            } else {
                RunUntil([&] { return ads->rewardEarned(); }, 4);
                Run(kStep * 2);
                if (how > 0.85f) { // the network reports the reward a second time
                    ads->mediation().OnRewardedAdReceivedRewardEvent.Invoke(
                        "soak", eng::ads::MediationReward{"Reward", 1}, eng::ads::MediationAdInfo{});
                }
            }
            if (dice.Value() < 0.1f) engine.LoadScene(1 + dice.Range(0, 3)); // a load while it plays
            Run(kStep);
            if (eng::Button* close = ads->closeButton()) close->Click();
        }
        Run(dice.Range(0.1f, 1.0f));
        // Lives and money come back so every kind of request stays possible.
        eng::PlayerPrefs::SetInt("Lives", 3);
        if (LevelManager::instance == nullptr && dice.Value() < 0.3f) engine.LoadScene(2 + dice.Range(0, 3));
    }
};

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 10000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    eng::Logger::SetSink([](const eng::LogLine&) {}); // quiet: the figures are the output
    Soak soak(seed);
    while (soak.outcomes < count)
        soak.Outcome();
    std::printf("ad soak: %ld outcomes, %ld reward events, %ld callbacks run, %ld videos shown\n",
                soak.outcomes, soak.events, soak.grants, long(soak.ads->fullScreenShown));
    std::printf("rewards granted without a reward event: %ld\n", soak.unearned);
    std::printf("reward events with a callback stored: %ld; not granted exactly once: %ld\n", soak.owedEvents,
                soak.notOnce);
    // A soak in which no reward came proves nothing.
    if (soak.owedEvents == 0) std::printf("no reward event found a callback stored\n");
    return soak.unearned == 0 && soak.notOnce == 0 && soak.owedEvents > 0 ? 0 : 1;
}
