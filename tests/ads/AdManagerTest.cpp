// The ad coordinator: interstitial refusals and pause, the reward callback's rules, the rewarded
// request counter, and which copy serves as the single instance.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/TestWorld.h"
#include "ads/AdManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"

namespace {

const char* kNotAvailable = "<b><color=green>QEV >> Max:Interstial Not Available</color></b>";
const char* kTimeNotReached = "<b><color=green>QEV >> Max:Interstial Time Not Reached</color></b>";
const char* kShowCall = "<b><color=green>QEV >> Rewarded:ShowCall</color></b>";

struct AdsTest : ::testing::Test {
    std::shared_ptr<eng::MemoryPreferenceBackend::Storage> storage =
        std::make_shared<eng::MemoryPreferenceBackend::Storage>();
    eng::PreferenceStore store{std::make_unique<eng::MemoryPreferenceBackend>(storage)};
    test::TestWorld world;
    AdManager* ads = nullptr;

    AdsTest() {
        world.engine.SetPreferences(&store);
        world.engine.SetBuildScenes({{"Boot", [](eng::Engine& e) { BuildAdManager(e); }},
                                     {"MainMenu", [](eng::Engine& e) { BuildAdManager(e); }},
                                     {"Level1", nullptr}});
        world.engine.LoadScene(0);
        world.Frame();
        ads = AdManager::instance;
    }
    ~AdsTest() override { eng::PlayerPrefs::Use(nullptr); }
};

} // namespace

TEST_F(AdsTest, BeforeAnyInterstitialHasLoadedEveryRequestIsRefusedAsNotAvailable) {
    ASSERT_NE(ads, nullptr);
    eng::LogRecorder log;
    ads->ShowInrterstialAd();
    ads->ShowInrterstialAd();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, kNotAvailable);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Info);
    EXPECT_FALSE(store.HasKey("InterstitialAdCount"));
    EXPECT_FALSE(ads->interstitialShown);
}

TEST_F(AdsTest, TheSmallBannerNeedsTheNetworkStartedAndHasNoViewYet) {
    eng::LogRecorder log;
    ads->isShowingBanner = true;
    ads->ShowSmallBanner(); // not started: the flag is cleared, nothing else
    EXPECT_FALSE(ads->isShowingBanner);
    EXPECT_TRUE(log.lines().empty());

    AdManager::_isInitialized = true;
    ads->ShowSmallBanner();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "<b><color=green>QEV >> Admob:SmallBanner:ShowCall</color></b>");
    EXPECT_EQ(log.lines()[1].text, "<b><color=green>QEV >> Admob:SmallBanner:NotAvailable</color></b>");
    EXPECT_FALSE(ads->isShowingBanner);
    ads->isShowingBanner = true; // shown: a further show writes nothing
    ads->ShowSmallBanner();
    EXPECT_EQ(log.lines().size(), 2u);
    AdManager::_isInitialized.reset();
}

TEST_F(AdsTest, ThePauseRunsDownOnScaledTimeOnlyAndRefusesUntilItEnds) {
    ads->interstitialShown = true;
    ads->TimeSinceLastInterstitial = float(ads->TimeToShowNextAd);
    eng::LogRecorder log;
    world.engine.SetTimeScale(0);
    world.Run(60);
    ads->ShowInrterstialAd();
    EXPECT_EQ(log.lines().back().text, kTimeNotReached);

    world.engine.SetTimeScale(1);
    world.Run(19.9);
    EXPECT_TRUE(ads->interstitialShown);
    world.Run(0.2);
    EXPECT_FALSE(ads->interstitialShown);
    ads->ShowInrterstialAd();
    EXPECT_EQ(log.lines().back().text, kNotAvailable);
}

TEST_F(AdsTest, ARewardedRequestStoresTheCallbackAndCountsTheMissingVideo) {
    int granted = 0;
    eng::LogRecorder log;
    ads->isStartedPlayingVideo = true;
    ads->ShowRewardedAdWithDelegate([&] { ++granted; });
    EXPECT_EQ(granted, 0); // never inside the call
    EXPECT_FALSE(ads->isStartedPlayingVideo);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, kShowCall);
    EXPECT_EQ(store.GetInt("RewardedAdCount", -1), 1);
    EXPECT_FALSE(store.HasUnsavedChanges()); // the counter is saved at once
    EXPECT_TRUE(bool(AdManager::NotifyReward));

    ads->ShowRewardedAdWithDelegate([&] { ++granted; });
    EXPECT_EQ(store.GetInt("RewardedAdCount", -1), 2);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

TEST_F(AdsTest, OnlyTheLatestCallbackIsRewardedOnceForEachReportUntilItIsCleared) {
    int first = 0, second = 0;
    ads->ShowRewardedAdWithDelegate([&] { ++first; });
    ads->ShowRewardedAdWithDelegate([&] { ++second; });
    AdManager::WithholdRewardForTesting();
    EXPECT_EQ(first + second, 0);
    EXPECT_TRUE(ads->CanShowAppOpen);

    eng::LogRecorder log;
    AdManager::GrantRewardForTesting(20, "gems");
    AdManager::GrantRewardForTesting(20, "gems");
    EXPECT_EQ(log.Count("Rewarded user: 20 gems"), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);

    ads->CloseRewardedVideoLoading();
    AdManager::GrantRewardForTesting(20, "gems");
    EXPECT_EQ(log.Count("Rewarded user: 20 gems"), 3);
    EXPECT_EQ(second, 2);
}

TEST_F(AdsTest, ACallbackMayAskForTheNextVideoWhileItRuns) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        ads->ShowRewardedAdWithDelegate(again);
    };
    ads->ShowRewardedAdWithDelegate(again);
    AdManager::GrantRewardForTesting();
    AdManager::GrantRewardForTesting();
    EXPECT_EQ(runs, 2);
}

TEST_F(AdsTest, TheFirstCopyServesEveryCallerAndEveryCopySurvivesLoads) {
    world.engine.LoadScene(1);
    world.Frame();
    world.engine.LoadScene(2);
    world.Frame();
    EXPECT_EQ(AdManager::instance, ads);
    EXPECT_EQ(world.engine.FindObjectsOfType<AdManager>().size(), 2u);
}

TEST_F(AdsTest, TestUnitsReplaceTheSettingsOnlyWhenAskedFor) {
    eng::GameObject* go = world.engine.CreateObject("Configured");
    go->SetActive(false); // so the settings are in place before it wakes
    auto* set = go->AddComponent<AdManager>();
    set->AppOpenAdUnitId = "app-open";
    set->SmallBannerAdUnitId = "small";
    set->MRECBannerAdUnitId = "mrec";
    go->SetActive(true);
    EXPECT_EQ(set->appOpenUnitInUse(), "app-open");
    EXPECT_EQ(set->smallBannerUnitInUse(), "small");
    EXPECT_EQ(set->mrecBannerUnitInUse(), "mrec");

    eng::GameObject* go2 = world.engine.CreateObject("Test");
    go2->SetActive(false);
    auto* test = go2->AddComponent<AdManager>();
    test->isTest = true;
    test->AppOpenAdUnitId = "app-open";
    go2->SetActive(true);
    EXPECT_EQ(test->appOpenUnitInUse(), AdManager::kTestAppOpenUnit);
    EXPECT_EQ(test->smallBannerUnitInUse(), AdManager::kTestBannerUnit);
    EXPECT_EQ(test->mrecBannerUnitInUse(), AdManager::kTestBannerUnit);
    EXPECT_EQ(AdManager::instance, ads);
}
