// The advertising objects of the scenes and the looks of the two waiting screens.
#include "scenes/AdObjects.h"

#include <cmath>
#include <map>

#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "ads/GDPRScript.h"
#include "ads/MaxAds.h"
#include "ads/RewardedVideoLoadingScreen.h"
#include "looks/UiStyle.h"

namespace scenes {

namespace {

// The waiting screens draw over every scene's own canvases, under the ads themselves.
constexpr int kWaitingScreenSortOrder = 800;

// A bar that sweeps across its track while it shows, on real time (the game may be paused).
class LoadingSweep : public eng::Component {
  public:
    // Set by whoever adds the component; while it is null, Update leaves the bar alone.
    eng::Image* fill = nullptr;

  protected:
    // The fill is worked out afresh from the clock, so no progress is stored and a bar shown again
    // joins the sweep wherever the clock has it. One sweep takes 1.4 seconds: at 3.5 seconds the
    // remainder is 0.7, so the bar is half full, and at 4.2 it starts again from empty.
    void Update() override {
        if (!fill) return;
        const double t = std::fmod(eng::Time::realtimeSinceStartup(), 1.4) / 1.4;
        fill->fillAmount = float(t);
    }
};

using eng::kit::At;
using eng::kit::ButtonKind;
using eng::kit::Fill;
using eng::kit::Kit;
using eng::kit::TextRole;

// Shared base of both waiting screens: a hidden canvas with a full shade, to which the callers add
// their own parts and script.
eng::GameObject* ScreenRoot(Kit& kit, const std::string& name) {
    eng::GameObject* root = kit.MakeCanvas(name, kWaitingScreenSortOrder);
    root->SetActive(false); // hidden until the coordinator shows it
    // The coordinator keeps pointers to these screens and is not rebuilt in later scenes, so the
    // screens have to outlive the scene that made them.
    kit.engine().DontDestroyOnLoad(root);
    // Blocks the game, darker than a card's shade: the game stands still behind it.
    kit.Shade(root, "Shade")->GetComponent<eng::Image>()->color.a = 0.82f;
    return root;
}

// Builds two alternative views under one root, the loading bar and the "no video" popup, and hands
// both to the screen's script. The returned root is what the coordinator holds.
eng::GameObject* BuildRewardedScreen(eng::Engine& e) {
    Kit kit(e, looks::UiStyle());
    const eng::kit::Palette& colour = kit.colour();
    eng::GameObject* root = ScreenRoot(kit, "RewardedVideoLoadingScreen");
    auto* screen = root->AddComponent<RewardedVideoLoadingScreen>();

    eng::GameObject* bar = kit.Rect(root, "LoadingBar", At({0.5f, 0.5f}, {0, 0}, {860, 360}));
    kit.Picture(bar, "Panel", Fill(), "", colour.card, kit.style().size.cardCorner);
    kit.Label(bar, "Title", At({0.5f, 0.3f}, {0, 0}, {800, 90}), "Loading video...", TextRole::Title,
              colour.ink);
    kit.Picture(bar, "Track", At({0.5f, 0.66f}, {0, 0}, {700, 40}), "", colour.well, 20);
    // Same place and size as the track and added after it, so the filled part covers the track and
    // the rest of the track shows through.
    eng::Image* fill =
        kit.Picture(bar, "Sweep", At({0.5f, 0.66f}, {0, 0}, {700, 40}), "", colour.secondary, 20);
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // Sits on the bar's own object, so hiding the bar hides its panel, title and sweep together.
    bar->AddComponent<LoadingSweep>()->fill = fill;

    eng::GameObject* popup = kit.Card(root, "Popup", At({0.5f, 0.5f}, {0, 0}, {900, 720}));
    kit.Label(popup, "Title", At({0.5f, 0.16f}, {0, 0}, {840, 90}), "No video right now", TextRole::Title,
              colour.ink);
    kit.Label(popup, "Text", At({0.5f, 0.32f}, {0, 0}, {840, 70}), "Check your connection and",
              TextRole::Body, colour.softInk);
    kit.Label(popup, "Text2", At({0.5f, 0.41f}, {0, 0}, {840, 70}), "try again in a moment.", TextRole::Body,
              colour.softInk);
    // The buttons hold a plain pointer to the script. That holds up because the popup is a child
    // of the object the script is on.
    kit.Action(popup, "RetryButton", At({0.5f, 0.62f}, {0, 0}, {620, 140}), ButtonKind::Primary, "Retry", "",
               [screen] { screen->retryButtonClick(); });
    kit.Action(popup, "CancelButton", At({0.5f, 0.84f}, {0, 0}, {620, 130}), ButtonKind::Muted, "Cancel", "",
               [screen] { screen->cancelButtonClick(); });
    // Only the popup starts switched off, so a root that is switched on first shows the loading
    // bar.
    popup->SetActive(false);

    screen->loadingBar = bar;
    screen->popup = popup;
    return root;
}

// Just a shade and a label: there is no button, so nothing on this screen lets the player close
// it.
eng::GameObject* BuildInterstitialScreen(eng::Engine& e) {
    Kit kit(e, looks::UiStyle());
    eng::GameObject* root = ScreenRoot(kit, "InterstitialLoadingScreen");
    root->AddComponent<InterstitialLoadingScreen>();
    kit.Label(root, "Title", At({0.5f, 0.5f}, {0, 0}, {900, 100}), "Loading ad...", TextRole::Title,
              kit.colour().onColour);
    return root;
}

} // namespace

// The two objects are checked separately, so one that is missing is built even when the other
// exists. The waiting screens are made inside the coordinator's check, so a repeated call adds no
// second pair of canvases.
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
        // Both screens are in place before the coordinator is switched on below, so it never wakes
        // without them.
        ads->RewardedVideoLoadingScreen = BuildRewardedScreen(e);
        ads->interstitialLoadingScreen = BuildInterstitialScreen(e);
        go->SetActive(true);
    }
    if (!MaxAds::instance) {
        eng::GameObject* go = e.CreateObject("MaxAds");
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

// The consent object has no check for an earlier copy: each call makes one more that survives
// scene loads, so this belongs to the boot scene alone.
void BuildBootAdObjects(eng::Engine& e) {
    BuildAdObjects(e);
    eng::GameObject* go = e.CreateObject("GDPRScript");
    go->SetActive(false);
    go->AddComponent<GDPRScript>()->TestDeviceHashedId = ShippedAdSettings().testDeviceHashedId;
    e.DontDestroyOnLoad(go);
    go->SetActive(true);
}

// Writes the key and the style into the caller's own settings object, replacing whatever they held
// there; a null pointer gets default settings.
eng::ads::StandInAds* InstallAdClients(eng::Engine& engine,
                                       std::shared_ptr<eng::ads::StandInSettings> settings) {
    if (!settings) settings = std::make_shared<eng::ads::StandInSettings>();
    settings->sdkKey = ShippedAdSettings().sdkKey;
    // A pointer, not a copy: the style has to live as long as the settings do.
    settings->style = &looks::UiStyle();
    return eng::ads::InstallStandInAds(engine, std::move(settings));
}

void DumpAds(eng::Engine& e, eng::JsonWriter& out) {
    if (eng::ads::StandInAds* s = eng::ads::FindStandInAds(e)) {
        out.Field("fullScreen", eng::ads::ToString(s->fullScreen()))
            .Field("fullScreenSeconds", s->fullScreenSeconds())
            .Field("rewardEarned", s->rewardEarned())
            .Field("closeButton", s->closeButton() != nullptr)
            .Field("banner", s->bannerShowing(false))
            .Field("mrec", s->bannerShowing(true))
            .Field("consentDialog", s->consentDialogShowing())
            .Field("consent", eng::ads::ToString(s->consent().GetConsentStatus()))
            .Field("rewardsReported", s->rewardsReported)
            .Field("fullScreenShown", s->fullScreenShown);
    }
    if (AdManager* a = AdManager::instance) {
        out.Key("coordinator").BeginObject().Key("initialized");
        // Three states: null until a value is set, then true or false.
        if (AdManager::_isInitialized.has_value())
            out.Value(*AdManager::_isInitialized);
        else
            out.Null();
        out.Field("interstitialShown", a->interstitialShown)
            .Field("TimeSinceLastInterstitial", a->TimeSinceLastInterstitial)
            .Field("isStartedPlayingVideo", a->isStartedPlayingVideo)
            .Field("CanShowAppOpen", a->CanShowAppOpen)
            .Field("isShowingBanner", a->isShowingBanner)
            .Field("rewardPending", bool(AdManager::NotifyReward))
            .Field("appOpenAd", a->hasAppOpenAd())
            .Field("smallBanner", a->hasSmallBanner())
            .Field("mrecBanner", a->hasMRECBanner())
            .Field("interstitialLoadingScreen",
                   a->interstitialLoadingScreen && a->interstitialLoadingScreen->activeSelf())
            .EndObject();
        // The bar and popup report their own switches, not whether they can be seen: just after
        // building, "visible" is false while "loadingBar" is true.
        if (RewardedVideoLoadingScreen* w = RewardedWaitingScreen())
            out.Key("waitingScreen")
                .BeginObject()
                .Field("visible", w->gameObject()->activeSelf())
                .Field("loadingBar", w->loadingBar && w->loadingBar->activeSelf())
                .Field("popup", w->popup && w->popup->activeSelf())
                .Field("checksLeft", w->checksLeft())
                .EndObject();
    }
    if (MaxAds* m = MaxAds::instance)
        out.Key("mediation")
            .BeginObject()
            .Field("isInitialized", m->isInitialized)
            .Field("isRewardedReadyToShow", m->isRewardedReadyToShow)
            .Field("interstitialReady", m->IsInterstitialReady())
            .Field("rewardedReady", m->IsRewardedAdReady())
            .Field("interstitialFailures", m->interstitialFailuresInARow())
            .Field("rewardedFailures", m->rewardedFailuresInARow())
            .EndObject();
}

void DumpAdSettings(eng::Engine& e, eng::JsonWriter& out) {
    eng::ads::StandInAds* s = eng::ads::FindStandInAds(e);
    if (!s) return;
    // One member a "key=value" line; a key given twice keeps its last value.
    std::map<std::string, std::string> settings;
    for (const std::string& line : s->settings->Describe()) {
        // Splits at the first "=" only: "a=b=c" gives key "a" and value "b=c". A line with no "="
        // becomes both key and value.
        const size_t eq = line.find('=');
        settings[line.substr(0, eq)] = eq == std::string::npos ? line : line.substr(eq + 1);
    }
    out.Key("settings").BeginObject();
    // The map hands out its keys sorted, so the order of the dump does not depend on the order of
    // the lines.
    for (const auto& [key, value] : settings)
        out.Field(key, value);
    out.EndObject();
}

// Null when there is no coordinator or it has no rewarded screen. The script is looked up on the
// screen's root, where BuildRewardedScreen put it.
RewardedVideoLoadingScreen* RewardedWaitingScreen() {
    AdManager* ads = AdManager::instance;
    if (!ads || !ads->RewardedVideoLoadingScreen) return nullptr;
    return ads->RewardedVideoLoadingScreen->GetComponent<RewardedVideoLoadingScreen>();
}

} // namespace scenes
