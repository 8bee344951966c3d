// The ad coordinator with the mediation object and the waiting screens, on the stand-in clients:
// the start-up order, the interstitial pause and its refusals, rewarded requests from the
// waiting screen's polling to the reward, the callback's rules, the back-off and the counters.
#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace {

using eng::ads::FullScreen;
using test::AdsWorld;

const std::string kNotAvailable = AdsWorld::Ad("QEV >> Max:Interstial Not Available");
const std::string kTimeNotReached = AdsWorld::Ad("QEV >> Max:Interstial Time Not Reached");
const std::string kShowCall = AdsWorld::Ad("QEV >> Rewarded:ShowCall");

// The menu opened and both services started with their first loads done.
struct Started : AdsWorld {
    Started() {
        Open(1);
        Run(1.0);
    }
};

} // namespace

TEST(AdStartUp, BothServicesStartAtOnceAndNothingWaitsForConsent) {
    AdsWorld w;
    w.settings->consentEEA = true; // the consent form will be up
    eng::LogRecorder log;
    w.Open(0);
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("Google Mobile Ads Initializing.")));
    w.Run(1.0);
    EXPECT_TRUE(w.standIn->consentDialogShowing());
    EXPECT_TRUE(log.Contains(AdsWorld::Ad("QEV >> Adapter: GADMobileAds is initialized.")));
    EXPECT_TRUE(log.Contains("Google Mobile Ads initialization complete."));
    EXPECT_EQ(AdManager::_isInitialized, std::optional<bool>(true));
    EXPECT_TRUE(w.ads()->CanShowAppOpen);
    EXPECT_TRUE(w.ads()->hasAppOpenAd());
    EXPECT_TRUE(w.ads()->hasSmallBanner());
    EXPECT_TRUE(w.max()->isInitialized);
    EXPECT_TRUE(w.max()->isRewardedReadyToShow);
    EXPECT_TRUE(w.max()->IsInterstitialReady());
}

TEST(AdStartUp, OfflineTheMediationWaitsForTheNextMainMenuWithAConnection) {
    AdsWorld w;
    w.engine().reachability = eng::NetworkReachability::NotReachable;
    w.Open(0);
    w.Run(1.0);
    EXPECT_FALSE(w.max()->isInitialized);
    EXPECT_EQ(AdManager::_isInitialized, std::optional<bool>(true)); // tried anyway, and the client answered
    EXPECT_FALSE(w.ads()->hasSmallBanner());                         // the banner needs a connection
    w.Open(2);                                                       // not "MainMenu": nothing is retried
    w.engine().reachability = eng::NetworkReachability::ReachableViaCarrierDataNetwork;
    w.Open(2);
    w.Run(1.0);
    EXPECT_FALSE(w.max()->isInitialized);
    w.Open(1);
    w.Run(1.0);
    EXPECT_TRUE(w.max()->isInitialized);
    EXPECT_TRUE(w.max()->isRewardedReadyToShow);
}

TEST(AdStartUp, AFailedNetworkStartUpIsRetriedOnTheNextMainMenu) {
    AdsWorld w;
    w.settings->networkInit = eng::ads::StartUp::Fail;
    eng::LogRecorder log;
    w.Open(1);
    w.Run(0.5);
    EXPECT_EQ(log.Count("Google Mobile Ads initialization failed."), 1);
    EXPECT_FALSE(AdManager::_isInitialized.has_value());
    w.settings->networkInit = eng::ads::StartUp::Ok;
    w.Open(1);
    w.Run(0.5);
    EXPECT_EQ(AdManager::_isInitialized, std::optional<bool>(true));
}

TEST(Interstitials, RefusedBeforeAnyLoadThenPacedBySecondsOfScaledTimeSinceTheLoad) {
    AdsWorld w;
    w.settings->of(eng::ads::AdFormat::Interstitial).latency = 2;
    w.Open(1);
    eng::LogRecorder log;
    w.ads()->ShowInrterstialAd(); // nothing loaded yet
    EXPECT_EQ(log.lines().back().text, kNotAvailable);
    EXPECT_FALSE(w.ads()->interstitialLoadingScreen->activeSelf());
    w.Run(2.5); // loaded 2.1 s after the start (0.1 s start-up, 2 s load): the pause starts
    ASSERT_TRUE(w.ads()->interstitialShown);
    EXPECT_NEAR(w.ads()->TimeSinceLastInterstitial, 20 - 0.4, 0.02);
    w.ads()->ShowInrterstialAd();
    EXPECT_EQ(log.lines().back().text, kTimeNotReached);
    w.engine().SetTimeScale(0);
    w.Run(60); // a paused game runs no pause down
    EXPECT_TRUE(w.ads()->interstitialShown);
    w.engine().SetTimeScale(1);
    w.Run(19.5);
    EXPECT_TRUE(w.ads()->interstitialShown);
    w.Run(0.2);
    EXPECT_FALSE(w.ads()->interstitialShown);
    EXPECT_FALSE(w.store->HasKey("InterstitialAdCount")); // refusals count nothing

    w.ads()->ShowInrterstialAd();
    EXPECT_EQ(w.store->GetInt("InterstitialAdCount", 0), 1);
    EXPECT_FALSE(w.ads()->CanShowAppOpen);
    EXPECT_TRUE(w.ads()->interstitialLoadingScreen->activeSelf());
    EXPECT_EQ(w.Showing(), FullScreen::Interstitial);
    w.Run(0.45);
    EXPECT_TRUE(w.ads()->interstitialLoadingScreen->activeSelf());
    w.Run(0.1);
    EXPECT_FALSE(w.ads()->interstitialLoadingScreen->activeSelf());
    EXPECT_FALSE(w.ads()->interstitialShown); // set only until the next frame

    // It stays until the player closes it; the close releases app-open ads and loads the next,
    // whose load starts the next pause.
    EXPECT_FALSE(w.Press("AdCloseButton")); // no close control in the first second
    w.Run(10);
    EXPECT_EQ(w.Showing(), FullScreen::Interstitial);
    ASSERT_TRUE(w.Press("AdCloseButton"));
    w.Frame();
    EXPECT_EQ(w.Showing(), FullScreen::None);
    EXPECT_TRUE(w.ads()->CanShowAppOpen);
    w.Run(2.1);
    EXPECT_TRUE(w.ads()->interstitialShown);
    EXPECT_NEAR(w.ads()->TimeSinceLastInterstitial, 20 - 0.1, 0.05);
    EXPECT_EQ(w.store->GetInt("InterstitialAdCount", 0), 1);
}

TEST(Rewarded, AReadyVideoStartsAtTheFirstCheckOneRealSecondLaterEvenWhilePaused) {
    Started w;
    ASSERT_TRUE(w.max()->isRewardedReadyToShow);
    int granted = 0;
    eng::LogRecorder log;
    w.engine().SetTimeScale(0);
    w.ads()->ShowRewardedAdWithDelegate([&] { ++granted; });
    EXPECT_EQ(log.Count(kShowCall), 1);
    EXPECT_FALSE(w.store->HasKey("RewardedAdCount")); // a ready video is not counted
    EXPECT_TRUE(w.WaitingUp());
    w.Run(0.95);
    EXPECT_EQ(w.Showing(), FullScreen::None);
    w.Run(0.1);
    EXPECT_EQ(w.Showing(), FullScreen::Rewarded);
    EXPECT_FALSE(w.WaitingUp());
    EXPECT_TRUE(w.ads()->isStartedPlayingVideo);
    EXPECT_FALSE(w.ads()->CanShowAppOpen);

    w.Run(2.9); // the watch is 3 s: no reward yet, and none on a press before the end
    EXPECT_EQ(granted, 0);
    w.Run(0.2);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("Rewarded user: 1 Reward"));
    EXPECT_TRUE(w.max()->isRewardedReadyToShow); // still true while the video is up
    ASSERT_TRUE(w.Press("AdCloseButton"));
    w.Frame();
    EXPECT_FALSE(w.max()->isRewardedReadyToShow);
    EXPECT_TRUE(w.ads()->CanShowAppOpen);
    w.Run(1);
    EXPECT_TRUE(w.max()->isRewardedReadyToShow); // the next one loaded
    EXPECT_EQ(granted, 1);
}

TEST(Rewarded, ClosedEarlyTheVideoGrantsNothing) {
    Started w;
    int granted = 0;
    w.ads()->ShowRewardedAdWithDelegate([&] { ++granted; });
    w.Run(1.1);
    ASSERT_EQ(w.Showing(), FullScreen::Rewarded);
    w.Run(1);
    ASSERT_TRUE(w.Press("AdCloseButton")); // "Skip (no reward)"
    w.Run(10);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(w.standIn->rewardsReported, 0);
    EXPECT_TRUE(w.ads()->CanShowAppOpen);
}

TEST(Rewarded, AVideoThatBecomesReadyLaterStartsAtThatCheckAndTheMissingOneIsCounted) {
    AdsWorld w;
    w.settings->of(eng::ads::AdFormat::Rewarded).fill = 0; // the first load finds nothing
    w.Open(1);
    w.Run(1.0);
    ASSERT_FALSE(w.max()->isRewardedReadyToShow);
    w.settings->of(eng::ads::AdFormat::Rewarded).fill = 1;
    w.settings->of(eng::ads::AdFormat::Rewarded).latency = 4.5;
    int granted = 0;
    const double asked = w.engine().realtime();
    w.ads()->ShowRewardedAdWithDelegate([&] { ++granted; });
    EXPECT_EQ(w.store->GetInt("RewardedAdCount", 0), 1);
    EXPECT_FALSE(w.store->HasUnsavedChanges());
    ASSERT_TRUE(w.RunUntil([&] { return w.Showing() == FullScreen::Rewarded; }));
    EXPECT_NEAR(w.engine().realtime() - asked, 5.0, 0.02); // the fifth check
    EXPECT_EQ(w.waiting()->checksLeft(), 0);
}

TEST(Rewarded, NoVideoInTenChecksOffersRetryAndCancelAndCancelNeverGrants) {
    AdsWorld w;
    w.settings->of(eng::ads::AdFormat::Rewarded).fill = 0;
    w.Open(1);
    w.Run(1.0);
    int granted = 0;
    w.ads()->ShowRewardedAdWithDelegate([&] { ++granted; });
    w.Run(9.9);
    EXPECT_TRUE(w.waiting()->loadingBar->activeSelf());
    EXPECT_FALSE(w.PopupUp());
    w.Run(0.2);
    EXPECT_TRUE(w.PopupUp());
    EXPECT_FALSE(w.waiting()->loadingBar->activeSelf());
    w.Run(30);
    EXPECT_TRUE(w.PopupUp()); // it never closes by itself

    ASSERT_TRUE(w.Press("RetryButton"));
    EXPECT_TRUE(w.waiting()->loadingBar->activeSelf());
    EXPECT_FALSE(w.PopupUp());
    w.Run(9.8);
    EXPECT_FALSE(w.PopupUp());
    w.Run(0.3);
    EXPECT_TRUE(w.PopupUp());

    ASSERT_TRUE(w.Press("CancelButton"));
    EXPECT_FALSE(w.WaitingUp());
    EXPECT_TRUE(bool(AdManager::NotifyReward)); // left stored
    w.settings->of(eng::ads::AdFormat::Rewarded).fill = 1;
    w.Run(120); // a video loads at last, but nothing starts it
    EXPECT_TRUE(w.max()->isRewardedReadyToShow);
    EXPECT_EQ(w.Showing(), FullScreen::None);
    EXPECT_EQ(granted, 0);
}

TEST(Rewarded, TheLatestCallbackGetsEveryReportUntilTheLoadingIsClosed) {
    Started w;
    int first = 0, second = 0;
    w.ads()->ShowRewardedAdWithDelegate([&] { ++first; });
    w.ads()->ShowRewardedAdWithDelegate([&] { ++second; }); // replaces the first; the screen was already up
    ASSERT_TRUE(w.RunUntil([&] { return second > 0; }));
    EXPECT_EQ(first, 0);
    // The same reward reported twice runs the same callback twice.
    w.max()->ReportRewardForTesting(1, "Reward");
    EXPECT_EQ(second, 2);
    w.ads()->CloseRewardedVideoLoading();
    w.max()->ReportRewardForTesting(1, "Reward");
    EXPECT_EQ(second, 2);
}

TEST(Rewarded, AVideoThatFailsToShowEndsTheRequestWithoutRewardOrPopup) {
    Started w;
    int granted = 0;
    // An app-open ad is up: the rewarded video cannot take the screen.
    w.ads()->ShowAppOpenAd();
    ASSERT_EQ(w.Showing(), FullScreen::AppOpen);
    w.ads()->ShowRewardedAdWithDelegate([&] { ++granted; });
    w.Run(1.05);
    EXPECT_TRUE(w.ads()->isStartedPlayingVideo);
    EXPECT_FALSE(w.WaitingUp());
    EXPECT_FALSE(w.max()->isRewardedReadyToShow); // display failed: a new load is asked for
    EXPECT_TRUE(w.ads()->CanShowAppOpen);
    w.Run(5);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(w.PopupUp());
}

TEST(Mediation, FailedLoadsRetryAfterTwoToTheMinOfSixAndTheRunSeconds) {
    const std::pair<int, float> table[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                           {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [n, s] : table)
        EXPECT_EQ(MaxAds::RetryDelay(n), s) << n;

    AdsWorld w;
    auto& f = w.settings->of(eng::ads::AdFormat::Interstitial);
    f.latency = 0;
    f.fail = 7;
    w.Open(1);
    ASSERT_TRUE(w.RunUntil([&] { return w.max()->interstitialFailuresInARow() == 1; }));
    // Each failure waits its delay before the next load, which fails at once (no latency).
    double last = w.engine().realtime();
    for (int n = 1; n < 7; ++n) {
        ASSERT_TRUE(w.RunUntil([&] { return w.max()->interstitialFailuresInARow() == n + 1; }, 100)) << n;
        EXPECT_NEAR(w.engine().realtime() - last, MaxAds::RetryDelay(n), 0.02) << "after failure " << n;
        last = w.engine().realtime();
    }
    w.Run(64);
    EXPECT_EQ(w.max()->interstitialFailuresInARow(), 0); // the eighth load filled
    EXPECT_TRUE(w.max()->IsInterstitialReady());
}

TEST(Mediation, OfflineAtItsFirstStartItAsksForNoAds) {
    AdsWorld w;
    w.engine().reachability = eng::NetworkReachability::NotReachable;
    w.Open(2);
    w.Run(5);
    EXPECT_FALSE(w.max()->isInitialized);
    EXPECT_FALSE(w.max()->isRewardedReadyToShow);
    EXPECT_FALSE(w.max()->IsInterstitialReady());
}

TEST(Coordinator, TheFirstCopyServesEveryCallerAndEveryCopySurvivesLoads) {
    AdsWorld w;
    w.Open(1);
    AdManager* first = w.ads();
    eng::GameObject* extra = w.engine().CreateObject("AdManager");
    extra->AddComponent<AdManager>();
    w.Open(2);
    w.Open(1);
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_EQ(w.engine().FindObjectsOfType<AdManager>().size(), 2u);
    EXPECT_EQ(w.engine().FindObjectsOfType<MaxAds>().size(), 1u);
}

TEST(Coordinator, TestUnitsReplaceTheSettingsOnlyWhenAskedFor) {
    AdsWorld w;
    for (bool isTest : {false, true}) {
        eng::GameObject* go = w.engine().CreateObject("Configured");
        go->SetActive(false); // so the settings are in place before it wakes
        auto* a = go->AddComponent<AdManager>();
        a->isTest = isTest;
        a->AppOpenAdUnitId = "app-open";
        a->SmallBannerAdUnitId = "small";
        a->MRECBannerAdUnitId = "mrec";
        go->SetActive(true);
        EXPECT_EQ(a->appOpenUnitInUse(), isTest ? AdManager::kTestAppOpenUnit : "app-open");
        EXPECT_EQ(a->smallBannerUnitInUse(), isTest ? AdManager::kTestBannerUnit : "small");
        EXPECT_EQ(a->mrecBannerUnitInUse(), isTest ? AdManager::kTestBannerUnit : "mrec");
    }
}
