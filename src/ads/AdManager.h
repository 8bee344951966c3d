// AdManager: the ad coordinator, the one object through which the game reaches advertising.
// It starts the Google ad network and owns its formats (the app-open ad, the small and MREC
// banners), routes interstitial and rewarded requests to `MaxAds`, paces interstitials, hands
// a rewarded video's reward to the caller's callback, drives the two waiting screens and keeps
// the ad counters. The clients behind it are the engine's (src/platform/ads).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/WallClock.h"
#include "platform/ads/AdClients.h"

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
    std::shared_ptr<eng::ads::AppOpenAd> appOpenAd;
    std::shared_ptr<eng::ads::BannerView> SmallBanner;
    std::shared_ptr<eng::ads::BannerView> MRECBanner;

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
    bool IsRewardedVideoAvailable() const;
    void CloseRewardedVideoLoading();
    void LogDebugAndEvent(const std::string& EventName);
    bool CheckForInternet() const;
    void firebaseEventsHandler();

    // -- the Google ad network and the app-open ad
    void InitializeGoogleMobileAds();
    void LoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void showAppOpenAdWithColdStart();
    void OnAppStateChanged(eng::ads::AppState state);

    // -- the banners
    void RequestSmallBanner();
    void CreateSmallBannerView();
    void ShowSmallBanner();
    void HideSmallBanner();
    void DestroyAd();
    void RequestMRECBanner();
    void CreateMRECBannerView();
    void ShowMRECBanner();
    void HideMRECBanner();
    void DestroyMRECAd();

    // -- for tests and scripts: the mediation service's rewarded events without a video on
    // screen. The reward report runs the stored callback as the real event does (through
    // `MaxAds` when there is one); the early close is the video closed without its reward.
    static void GrantRewardForTesting(int amount = 1, const std::string& label = "Reward");
    static void WithholdRewardForTesting();

    // The published test units of the Google ad network, used when `isTest` is set.
    static constexpr const char* kTestAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";
    static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    const std::string& appOpenUnitInUse() const { return appOpenAdUnitId; }
    const std::string& smallBannerUnitInUse() const { return smallBannerAdUnitId; }
    const std::string& mrecBannerUnitInUse() const { return mrecBannerAdUnitId; }
    bool hasAppOpenAd() const { return appOpenAd != nullptr; }
    bool hasSmallBanner() const { return SmallBanner != nullptr; }
    bool hasMRECBanner() const { return MRECBanner != nullptr; }
    eng::DateTime appOpenAdExpireTime() const { return AppOpenAdExpireTime; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded(int index, const std::string& name);
    void CloseInterstitialLoadingScreen();
    void HandleInterstitialAdFirebaseEvent();
    void HandleRewardedAdFirebaseEvent();
    void RegisterEventHandlers(const std::shared_ptr<eng::ads::AppOpenAd>& ad);
    void ListenToAdEvents();
    void ListenToMRECAdEvents();
    bool OnlineForBanners() const;
    eng::ads::AdNetworkClient* network() const;
    // A handler for a client event that does nothing once this copy is gone.
    template <class F> auto Bind(F body);

    // The small banner and the MREC banner go through the same steps; a table holds what
    // differs (their lines, size and place).
    enum class Banner { Small, MREC };
    std::shared_ptr<eng::ads::BannerView>& view(Banner b) {
        return b == Banner::Small ? SmallBanner : MRECBanner;
    }
    void RequestBanner(Banner b);
    void CreateBannerView(Banner b);
    void ShowBanner(Banner b);
    void HideBanner(Banner b);
    void DestroyBanner(Banner b);

    int sceneLoadedToken_ = 0;
    int appStateToken_ = 0;
    eng::ads::AdNetworkClient* appStateClient_ = nullptr;
    std::shared_ptr<AdManager*> self_ = std::make_shared<AdManager*>(this);

  public:
    ~AdManager() override { *self_ = nullptr; }
};

// A scene object holding the coordinator alone, without waiting screens (the scenes place the
// full set with scenes::BuildAdObjects). Returns the new copy.
AdManager* BuildAdManager(eng::Engine& engine);
