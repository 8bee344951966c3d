// MaxAds: the game's link to AppLovin's mediation service. It starts the mediation client, keeps
// one interstitial and one rewarded video loaded, retries failed loads after 2^min(6, n) s, shows
// them when asked and reports their events back into the ad coordinator.
#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/ads/AdClients.h"

class MaxAds : public eng::Component {
  public:
    std::string SDK_Key; // configuration of the mediation client; never printed
    std::string InterstitialID;
    std::string BannerID;
    std::string RewardedID;
    std::string AppOpenID;

  private:
    int retryInterstitialAttempt = 0;
    int retryRewardedAttempt = 0;

  public:
    bool isBannerShowing = false;
    bool isInitialized = false;
    bool isRewardedReadyToShow = false;
    static MaxAds* instance;

    void InitializeMaxAds();
    bool IsInterstitialReady() const;
    void ShowInterstitialAd();
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd();
    void InitializeRewardedAds();
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();

    // The delay before the next load after `failures` failed loads in a row.
    static float RetryDelay(int failures);
    int interstitialFailuresInARow() const { return retryInterstitialAttempt; }
    int rewardedFailuresInARow() const { return retryRewardedAttempt; }

    // -- for tests: the service's rewarded events without a video on screen
    void ReportRewardForTesting(int amount, const std::string& label);
    void ReportClosedForTesting();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitiliazeBannerAd();

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                       const eng::ads::MediationError& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const eng::ads::MediationError& errorInfo,
                                              const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const eng::ads::MediationError& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const eng::ads::MediationError& errorInfo,
                                          const eng::ads::MediationAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const eng::ads::MediationReward& reward,
                                         const eng::ads::MediationAdInfo& adInfo);

    eng::ads::MediationClient* client() const;
    bool completionAttached_ = false;
    std::shared_ptr<MaxAds*> self_ = std::make_shared<MaxAds*>(this);

  public:
    ~MaxAds() override { *self_ = nullptr; }
};
