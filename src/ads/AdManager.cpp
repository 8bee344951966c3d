// The ad coordinator: single instance, interstitial pause and refusals, reward callback, ad counters.
#include "ads/AdManager.h"

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

std::optional<bool> AdManager::_isInitialized;
AdManager::RewardUserDelegate AdManager::NotifyReward;
AdManager* AdManager::instance = nullptr;

void AdManager::Awake() {
    // The first copy serves every caller; later copies stay too, but nobody reaches them.
    if (!instance) instance = this;
    gameObject()->engine().DontDestroyOnLoad(gameObject());
    if (isTest) {
        appOpenAdUnitId = kTestAppOpenUnit;
        smallBannerAdUnitId = kTestBannerUnit;
        mrecBannerAdUnitId = kTestBannerUnit;
    } else {
        appOpenAdUnitId = AppOpenAdUnitId;
        smallBannerAdUnitId = SmallBannerAdUnitId;
        mrecBannerAdUnitId = MRECBannerAdUnitId;
    }
}

void AdManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // A callback must not outlive the run of the game that stored it.
    NotifyReward = nullptr;
}

void AdManager::Update() {
    if (!interstitialShown) return;
    TimeSinceLastInterstitial -= eng::Time::deltaTime();
    if (TimeSinceLastInterstitial <= 0) interstitialShown = false;
}

void AdManager::ShowInrterstialAd() {
    if (interstitialShown) {
        LogDebugAndEvent("QEV >> Max:Interstial Time Not Reached");
        return;
    }
    // No mediation client yet, so no interstitial is ever loaded.
    LogDebugAndEvent("QEV >> Max:Interstial Not Available");
}

void AdManager::ShowRewardedAdWithDelegate(RewardUserDelegate _delegate) {
    isStartedPlayingVideo = false;
    LogDebugAndEvent("QEV >> Rewarded:ShowCall");
    NotifyReward = std::move(_delegate);
    // No video is ever ready without the mediation client: each request is one that asks for a load.
    HandleRewardedAdFirebaseEvent();
}

void AdManager::ShowSmallBanner() {
    if (!_isInitialized.has_value()) {
        isShowingBanner = false;
        return;
    }
    if (isShowingBanner) return;
    LogDebugAndEvent("QEV >> Admob:SmallBanner:ShowCall");
    if (!CheckForInternet()) return;
    // No banner view exists without the Google ad network's client.
    LogDebugAndEvent("QEV >> Admob:SmallBanner:NotAvailable");
}

void AdManager::ShowAppOpenAd() {
    if (!_isInitialized.has_value()) return;
    LogDebugAndEvent("QEV >> Admob:AppOpen:ShowCall");
    // No app-open ad is ever held without the Google ad network's client.
    LogDebugAndEvent("QEV >> Admob:AppOpen:NotAvailable");
}

bool AdManager::IsRewardedVideoAvailable() const {
    return false;
}

void AdManager::CloseRewardedVideoLoading() {
    NotifyReward = nullptr;
    if (RewardedVideoLoadingScreen) RewardedVideoLoadingScreen->SetActive(false);
}

void AdManager::CloseInterstitialLoadingScreen() {
    if (interstitialLoadingScreen) interstitialLoadingScreen->SetActive(false);
}

void AdManager::LogDebugAndEvent(const std::string& EventName) {
    eng::Logger::Ad(EventName);
}

bool AdManager::CheckForInternet() const {
    return gameObject()->engine().reachability != eng::NetworkReachability::NotReachable;
}

void AdManager::HandleInterstitialAdFirebaseEvent() {
    eng::PlayerPrefs::SetInt("InterstitialAdCount", eng::PlayerPrefs::GetInt("InterstitialAdCount", 0) + 1);
    eng::PlayerPrefs::Save();
}

void AdManager::HandleRewardedAdFirebaseEvent() {
    eng::PlayerPrefs::SetInt("RewardedAdCount", eng::PlayerPrefs::GetInt("RewardedAdCount", 0) + 1);
    eng::PlayerPrefs::Save();
}

void AdManager::firebaseEventsHandler() {
    if (eng::PlayerPrefs::GetInt("iADWatched") == 0) eng::PlayerPrefs::SetInt("iADWatched", 1);
}

void AdManager::GrantRewardForTesting(int amount, const std::string& label) {
    eng::Logger::Info("Rewarded user: " + std::to_string(amount) + " " + label);
    // A copy: the callback may hand over a new request, which replaces the stored one.
    if (RewardUserDelegate reward = NotifyReward) reward();
}

void AdManager::WithholdRewardForTesting() {
    if (instance) instance->CanShowAppOpen = true;
}

AdManager* BuildAdManager(eng::Engine& engine) {
    eng::GameObject* go = engine.CreateObject("AdManager");
    return go->AddComponent<AdManager>();
}
