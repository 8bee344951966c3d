// The advertising objects of the scenes and the looks of the two waiting screens.
#include "scenes/AdObjects.h"

#include <cmath>

#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "ads/GDPRScript.h"
#include "ads/MaxAds.h"
#include "ads/RewardedVideoLoadingScreen.h"
#include "meta/ScreenWidgets.h"

namespace scenes {

namespace {

// The waiting screens draw over every scene's own canvases, under the ads themselves.
constexpr int kWaitingScreenSortOrder = 800;

// A bar that sweeps across its track while it shows, on real time (the game may be paused).
class LoadingSweep : public eng::Component {
  public:
    // Set by BuildRewardedScreen right after the component is added; until then Update does
    // nothing.
    eng::Image* fill = nullptr;

  protected:
    void Update() override {
        if (!fill) return;
        // The remainder makes the sweep start again every 1.4 seconds: at 3.5 seconds it is 0.7,
        // which gives a fill of 0.5.
        const double t = std::fmod(eng::Time::realtimeSinceStartup(), 1.4) / 1.4;
        fill->fillAmount = float(t);
    }
};

// The common base of both waiting screens. The root outlives scene loads because the coordinator
// that points to it does too; a root lost with its scene would leave that pointer dangling.
eng::GameObject* ScreenRoot(eng::Engine& e, const std::string& name) {
    eng::GameObject* root = e.CreateObject(name);
    root->SetActive(false); // hidden until the coordinator shows it
    root->AddComponent<eng::Canvas>()->sortOrder = kWaitingScreenSortOrder;
    e.DontDestroyOnLoad(root);
    widgets::Picture(e, "Shade", root, widgets::Fill(), "", {0.05f, 0.04f, 0.12f, 0.82f}); // blocks the game
    return root;
}

// Builds two panels under one root, the loading bar and the failure popup, and hands both to the
// screen component. That component must sit on the root itself, since RewardedWaitingScreen looks
// for it there.
eng::GameObject* BuildRewardedScreen(eng::Engine& e) {
    eng::GameObject* root = ScreenRoot(e, "RewardedVideoLoadingScreen");
    auto* screen = root->AddComponent<RewardedVideoLoadingScreen>();
    const eng::Color panel{0.98f, 0.97f, 1.0f, 1}, ink{0.2f, 0.16f, 0.4f, 1};

    eng::GameObject* bar =
        widgets::Rect(e, "LoadingBar", root, widgets::At({0.5f, 0.5f}, {0, 0}, {860, 360}));
    widgets::Picture(e, "Panel", bar, widgets::Fill(), "", panel, 48)->raycastTarget = false;
    widgets::Label(e, "Title", bar, widgets::At({0.5f, 0.3f}, {0, 0}, {800, 90}), "Loading video...", 64,
                   ink);
    widgets::Picture(e, "Track", bar, widgets::At({0.5f, 0.66f}, {0, 0}, {700, 40}), "",
                     {0.85f, 0.83f, 0.95f, 1}, 20)
        ->raycastTarget = false;
    // Has the same place and size as the track, so a growing fill amount seems to run along it. It
    // starts at 0, leaving the track empty until the first update.
    eng::Image* fill = widgets::Picture(e, "Sweep", bar, widgets::At({0.5f, 0.66f}, {0, 0}, {700, 40}), "",
                                        {0.45f, 0.35f, 0.95f, 1}, 20);
    fill->raycastTarget = false;
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // The sweep belongs to the bar and not to the root, so it is hidden and shown together with
    // the bar.
    bar->AddComponent<LoadingSweep>()->fill = fill;

    eng::GameObject* popup = widgets::Rect(e, "Popup", root, widgets::At({0.5f, 0.5f}, {0, 0}, {900, 720}));
    widgets::Picture(e, "Panel", popup, widgets::Fill(), "", panel, 48);
    widgets::Label(e, "Title", popup, widgets::At({0.5f, 0.16f}, {0, 0}, {840, 90}), "No video right now", 66,
                   ink);
    widgets::Label(e, "Text", popup, widgets::At({0.5f, 0.32f}, {0, 0}, {840, 70}),
                   "Check your connection and", 44, {0.35f, 0.33f, 0.5f, 1})
        ->bold = false;
    widgets::Label(e, "Text2", popup, widgets::At({0.5f, 0.41f}, {0, 0}, {840, 70}), "try again in a moment.",
                   44, {0.35f, 0.33f, 0.5f, 1})
        ->bold = false;
    // The button handlers keep a plain pointer to the screen component. It lives on the root above
    // these buttons, so the buttons must not be moved to an object that outlasts that root.
    eng::Button* retry =
        widgets::PushButton(e, "RetryButton", popup, widgets::At({0.5f, 0.62f}, {0, 0}, {620, 140}), "",
                            {0.30f, 0.74f, 0.36f, 1}, 50, [screen] { screen->retryButtonClick(); });
    widgets::Label(e, "Label", retry->gameObject(), widgets::Fill(), "Retry", 60);
    eng::Button* cancel =
        widgets::PushButton(e, "CancelButton", popup, widgets::At({0.5f, 0.84f}, {0, 0}, {620, 130}), "",
                            {0.86f, 0.85f, 0.92f, 1}, 50, [screen] { screen->cancelButtonClick(); });
    widgets::Label(e, "Label", cancel->gameObject(), widgets::Fill(), "Cancel", 56, ink);
    // The bar stays active and the popup doesn't, so the first time the root is shown the player
    // sees the loading state.
    popup->SetActive(false);

    screen->loadingBar = bar;
    screen->popup = popup;
    return root;
}

eng::GameObject* BuildInterstitialScreen(eng::Engine& e) {
    eng::GameObject* root = ScreenRoot(e, "InterstitialLoadingScreen");
    root->AddComponent<InterstitialLoadingScreen>();
    widgets::Label(e, "Title", root, widgets::At({0.5f, 0.5f}, {0, 0}, {900, 100}), "Loading ad...", 64);
    return root;
}

} // namespace

// Each object is guarded by its own instance pointer, so a scene may call this again and only what
// is absent gets built. The settings are copied into the components here, so a later change to
// them doesn't reach objects that already exist.
void BuildAdObjects(eng::Engine& e) {
    const AdSettings& s = ShippedAdSettings();
    if (!AdManager::instance) {
        eng::GameObject* go = e.CreateObject("AdManager");
        go->SetActive(false); // the settings go in before it wakes
        auto* ads = go->AddComponent<AdManager>();
        ads->isTest = s.isTest;
        ads->AppOpenAdUnitId = s.appOpenUnit;
        ads->SmallBannerAdUnitId = s.smallBannerUnit;
        ads->MRECBannerAdUnitId = s.mrecBannerUnit;
        // Both screens are built inside the guard, so there is one pair per coordinator, and they
        // are in place before the coordinator is activated.
        ads->RewardedVideoLoadingScreen = BuildRewardedScreen(e);
        ads->interstitialLoadingScreen = BuildInterstitialScreen(e);
        go->SetActive(true);
    }
    if (!MaxAds::instance) {
        eng::GameObject* go = e.CreateObject("MaxAds");
        // Kept inactive for the same reason as the coordinator: the key and the unit ids must be
        // filled in before the component wakes.
        go->SetActive(false);
        auto* max = go->AddComponent<MaxAds>();
        max->SDK_Key = s.sdkKey;
        max->InterstitialID = s.interstitialUnit;
        max->RewardedID = s.rewardedUnit;
        max->BannerID = s.bannerUnit;
        max->AppOpenID = s.maxAppOpenUnit;
        go->SetActive(true);
    }
}

// Meant for one call per run of the boot scene. The first step skips objects that exist, but the
// consent object has no such guard, so each call creates another one that survives scene loads.
void BuildBootAdObjects(eng::Engine& e) {
    BuildAdObjects(e);
    eng::GameObject* go = e.CreateObject("GDPRScript");
    go->SetActive(false);
    // Assigned while the object is inactive, so the consent check already has the id when it
    // wakes.
    go->AddComponent<GDPRScript>()->TestDeviceHashedId = ShippedAdSettings().testDeviceHashedId;
    e.DontDestroyOnLoad(go);
    go->SetActive(true);
}

// Null settings are accepted and replaced by a default set. Settings that are passed in remain
// shared with the caller, who can go on changing them through its own pointer.
eng::ads::StandInAds* InstallAdClients(eng::Engine& engine,
                                       std::shared_ptr<eng::ads::StandInSettings> settings) {
    if (!settings) settings = std::make_shared<eng::ads::StandInSettings>();
    // Written into the shared object itself, so a key the caller had set is overwritten, and the
    // caller sees the new one.
    settings->sdkKey = ShippedAdSettings().sdkKey;
    return eng::ads::InstallStandInAds(engine, std::move(settings));
}

nlohmann::json DumpAds(eng::Engine& e) {
    nlohmann::json j = nlohmann::json::object();
    if (eng::ads::StandInAds* s = eng::ads::FindStandInAds(e)) {
        j["fullScreen"] = eng::ads::ToString(s->fullScreen());
        j["fullScreenSeconds"] = s->fullScreenSeconds();
        j["rewardEarned"] = s->rewardEarned();
        j["closeButton"] = s->closeButton() != nullptr;
        // The argument picks which banner is asked about: false for the small one, true for the
        // MREC one.
        j["banner"] = s->bannerShowing(false);
        j["mrec"] = s->bannerShowing(true);
        j["consentDialog"] = s->consentDialogShowing();
        j["consent"] = eng::ads::ToString(s->consent().GetConsentStatus());
        j["rewardsReported"] = s->rewardsReported;
        j["fullScreenShown"] = s->fullScreenShown;
        nlohmann::json settings = nlohmann::json::object();
        for (const std::string& line : s->settings->Describe()) {
            // Splits at the first equals sign, so "a=b=c" becomes the name "a" with the value
            // "b=c". A line without one is stored whole as both name and value, because npos + 1
            // wraps around to 0.
            const size_t eq = line.find('=');
            settings[line.substr(0, eq)] = line.substr(eq + 1);
        }
        j["settings"] = settings;
    }
    if (AdManager* a = AdManager::instance) {
        // Three states are kept apart: null while no outcome has been recorded, then true or
        // false. Flattening this to a bool would make "not yet known" look like a failure.
        j["coordinator"] = {{"initialized", AdManager::_isInitialized.has_value()
                                                ? nlohmann::json(*AdManager::_isInitialized)
                                                : nlohmann::json(nullptr)},
                            {"interstitialShown", a->interstitialShown},
                            {"TimeSinceLastInterstitial", a->TimeSinceLastInterstitial},
                            {"isStartedPlayingVideo", a->isStartedPlayingVideo},
                            {"CanShowAppOpen", a->CanShowAppOpen},
                            {"isShowingBanner", a->isShowingBanner},
                            {"rewardPending", bool(AdManager::NotifyReward)},
                            {"appOpenAd", a->hasAppOpenAd()},
                            {"smallBanner", a->hasSmallBanner()},
                            {"mrecBanner", a->hasMRECBanner()},
                            {"interstitialLoadingScreen",
                             a->interstitialLoadingScreen && a->interstitialLoadingScreen->activeSelf()}};
        // Nested in the coordinator's branch because the waiting screen is reached through the
        // coordinator. Its panels are tested for null first, so a screen without them reports
        // false.
        if (RewardedVideoLoadingScreen* w = RewardedWaitingScreen())
            j["waitingScreen"] = {{"visible", w->gameObject()->activeSelf()},
                                  {"loadingBar", w->loadingBar && w->loadingBar->activeSelf()},
                                  {"popup", w->popup && w->popup->activeSelf()},
                                  {"checksLeft", w->checksLeft()}};
    }
    if (MaxAds* m = MaxAds::instance)
        j["mediation"] = {{"isInitialized", m->isInitialized},
                          {"isRewardedReadyToShow", m->isRewardedReadyToShow},
                          {"interstitialReady", m->IsInterstitialReady()},
                          {"rewardedReady", m->IsRewardedAdReady()},
                          {"interstitialFailures", m->interstitialFailuresInARow()},
                          {"rewardedFailures", m->rewardedFailuresInARow()}};
    return j;
}

// Returns null when there is no coordinator or it has no rewarded screen, so callers must test the
// result. A screen that is found may well be hidden; DumpAds reads its visibility separately.
RewardedVideoLoadingScreen* RewardedWaitingScreen() {
    AdManager* ads = AdManager::instance;
    if (!ads || !ads->RewardedVideoLoadingScreen) return nullptr;
    return ads->RewardedVideoLoadingScreen->GetComponent<RewardedVideoLoadingScreen>();
}

} // namespace scenes
