// AdManager: the ad coordinator through which the game asks for interstitials and rewarded videos.
//
// Still a least form: there is no mediation client (`MaxAds`) and no Google ad network yet, so
//   - no interstitial is ever loaded: every `ShowInrterstialAd` is refused with its ad line;
//   - no rewarded video is ever ready: `ShowRewardedAdWithDelegate` stores the reward callback,
//     counts the request in "RewardedAdCount" and shows nothing (no waiting screen yet);
//   - the reward event of the mediation service is stood in for by `GrantRewardForTesting`, the
//     closing of a video without reward by `WithholdRewardForTesting` (tests and scripts only);
//   - the app-open ad, the banners' views and requests, the start-ups and their retries on
//     "MainMenu" are not here (`ShowSmallBanner` takes its first steps and finds no view).
// Everything else (the single instance, the interstitial pause, the reward callback's rules, the
// ad counters, the ad log lines) is the coordinator's real behaviour, to be completed, not replaced.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/WallClock.h"

class AdManager : public eng::Component {
  public:
    // The reward callback a rewarded-video caller hands over.
    using RewardUserDelegate = std::function<void()>;

    // State of the Google ad network start-up: none = not started (or failed), false = starting,
    // true = started.
    static std::optional<bool> _isInitialized;
    bool isTest = false;
    bool CanShowAppOpenOnSplash = false;
    std::string SmallBannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string MRECBannerAdUnitId;

  private:
    std::string smallBannerAdUnitId;
    std::string appOpenAdUnitId;
    std::string mrecBannerAdUnitId;

  public:
    // The pending reward callback: one at a time; it stays stored after it has run.
    static RewardUserDelegate NotifyReward;
    static AdManager* instance;
    float TimeSinceLastInterstitial = 30; // seconds left in the interstitial pause
    bool interstitialShown = false;       // the pause is in force: interstitials are refused
    eng::GameObject* RewardedVideoLoadingScreen = nullptr;
    bool isStartedPlayingVideo = false;
    bool isRewardedVideoFailed = false;
    int TimeToShowNextAd = 20; // seconds of game time between an interstitial's load and its show
    bool CanShowAppOpen = false;
    eng::GameObject* interstitialLoadingScreen = nullptr;

  private:
    eng::DateTime AppOpenAdExpireTime;

  public:
    bool RequestOpenAppAd = false;
    bool isShowingBanner = false;

    // -- what the game calls
    void ShowInrterstialAd();
    void ShowRewardedAdWithDelegate(RewardUserDelegate _delegate);
    // Makes the small banner visible. Before the Google ad network has started (always, so far)
    // it only clears `isShowingBanner`; started, with no banner view yet, it says so.
    void ShowSmallBanner();
    // Shows a loaded app-open ad. Before the Google ad network start-up was asked for (always, so
    // far) it does nothing at all; after it, with no ad held, it says so.
    void ShowAppOpenAd();
    bool IsRewardedVideoAvailable() const;
    void CloseRewardedVideoLoading();
    void LogDebugAndEvent(const std::string& EventName);
    bool CheckForInternet() const;
    void firebaseEventsHandler();

    // -- stand-ins for the mediation service's rewarded events (tests and scripts)
    // The player earned the reward: logs "Rewarded user: <amount> <label>" and runs the stored
    // callback, if any. Grants nothing when no callback is stored.
    static void GrantRewardForTesting(int amount = 1, const std::string& label = "Reward");
    // The video was closed without a reward: app-open ads may show again; nothing is granted and
    // the callback stays stored.
    static void WithholdRewardForTesting();

    // The published test units of the Google ad network, used when `isTest` is set.
    static constexpr const char* kTestAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";
    static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    const std::string& appOpenUnitInUse() const { return appOpenAdUnitId; }
    const std::string& smallBannerUnitInUse() const { return smallBannerAdUnitId; }
    const std::string& mrecBannerUnitInUse() const { return mrecBannerAdUnitId; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void CloseInterstitialLoadingScreen();
    void HandleInterstitialAdFirebaseEvent();
    void HandleRewardedAdFirebaseEvent();
};

// A scene object holding the coordinator, as a scene places it. Returns the new copy.
AdManager* BuildAdManager(eng::Engine& engine);
