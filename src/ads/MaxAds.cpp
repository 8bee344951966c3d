// The mediation object: start-up, loads with their back-off, shows, and the format events.
#include "ads/MaxAds.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "platform/Log.h"

// Runs the mediation service's interstitial and rewarded formats as event-driven cycles. Once the
// coordinator exists and there is internet, InitializeMaxAds starts the client, and its completion
// event attaches the format handlers and requests the first ad of each format. From then on the
// handlers keep the cycle going: a failed load is retried after a growing delay, and an ad that
// was closed or could not be displayed is followed by a new load. The handlers also write the
// interstitial pause and the app-open permission into AdManager and run its stored reward
// callback.
MaxAds* MaxAds::instance = nullptr;

namespace {
using eng::ads::MediationAdInfo;
using eng::ads::MediationError;
using eng::ads::MediationReward;

// Attaches to `event` a handler that calls `op` on the object while it lives. One copy of this
// per kind of event, not one per event attached.
template <class... A>
void Attach(eng::ads::Event<A...>& event, const std::shared_ptr<MaxAds*>& self,
            void (MaxAds::*op)(const A&...)) {
    // The handler owns a share of the pointer cell, not of the object. The destructor writes null
    // into the cell, so an event arriving later finds null and does nothing, although the handler
    // is still attached.
    event += [self, op](const A&... args) {
        if (*self) ((**self).*op)(args...);
    };
}
} // namespace

eng::ads::MediationClient* MaxAds::client() const {
    // Looked up on every use and possibly null, hence the check in each caller.
    return eng::ads::ClientsOf(gameObject()->engine()).mediation;
}

void MaxAds::Awake() {
    // The first copy to wake keeps the static pointer; a later one does not replace it.
    if (!instance) instance = this;
    gameObject()->engine().DontDestroyOnLoad(gameObject());
}

void MaxAds::OnDestroy() {
    // Another copy's destruction must not clear the registered one.
    if (instance == this) instance = nullptr;
}

void MaxAds::Start() {
    // When this condition fails nothing here tries again; a later call to InitializeMaxAds has to
    // start the service.
    if (AdManager::instance && AdManager::instance->CheckForInternet()) InitializeMaxAds();
}

void MaxAds::InitializeMaxAds() {
    // isInitialized turns true only in the completion handler, so a call made while the start-up
    // is running passes this check.
    if (isInitialized || !AdManager::instance || !AdManager::instance->CheckForInternet()) return;
    eng::ads::MediationClient* c = client();
    if (!c) return; // no client in this build: the service never starts
    // A second call while the start-up runs (the menu's load retries it) asks again, but the
    // handler is attached once: attached twice, every format event would be handled twice and
    // every reward granted twice.
    if (!completionAttached_) {
        completionAttached_ = true;
        std::shared_ptr<MaxAds*> self = self_;
        c->OnSdkInitializedEvent += [self] {
            MaxAds* me = *self;
            // Repeated start-up calls may complete more than once; only the first completion goes
            // on to attach the format handlers.
            if (!me || me->isInitialized) return;
            me->isInitialized = true;
            me->InitializeInterstitialAds();
            me->InitializeRewardedAds();
        };
    }
    c->SetUserId("USER_ID");
    // Comes after the handler is attached, so a completion raised inside this call would not be
    // missed.
    c->InitializeSdk();
}

// ---- interstitial ------------------------------------------------------------------------------------
void MaxAds::InitializeInterstitialAds() {
    eng::ads::MediationClient* c = client();
    if (!c) return;
    // All handlers are attached before the first load, so its result reaches them even if the
    // client reports at once.
    Attach(c->OnInterstitialLoadedEvent, self_, &MaxAds::OnInterstitialLoadedEvent);
    Attach(c->OnInterstitialLoadFailedEvent, self_, &MaxAds::OnInterstitialLoadFailedEvent);
    Attach(c->OnInterstitialDisplayedEvent, self_, &MaxAds::OnInterstitialDisplayedEvent);
    Attach(c->OnInterstitialClickedEvent, self_, &MaxAds::OnInterstitialClickedEvent);
    Attach(c->OnInterstitialHiddenEvent, self_, &MaxAds::OnInterstitialHiddenEvent);
    Attach(c->OnInterstitialAdFailedToDisplayEvent, self_, &MaxAds::OnInterstitialAdFailedToDisplayEvent);
    LoadInterstitial();
}

void MaxAds::LoadInterstitial() {
    if (eng::ads::MediationClient* c = client()) c->LoadInterstitial(InterstitialID);
}

bool MaxAds::IsInterstitialReady() const {
    eng::ads::MediationClient* c = client();
    return c && c->IsInterstitialReady(InterstitialID);
}

void MaxAds::ShowInterstitialAd() {
    eng::ads::MediationClient* c = client();
    // Does nothing when no interstitial is ready; the caller gets no report of that.
    if (c && c->IsInterstitialReady(InterstitialID)) c->ShowInterstitial(InterstitialID);
}

float MaxAds::RetryDelay(int failures) {
    // Two to the power of the failure count, with the count held between 0 and 6: 1 gives 2 s, 3
    // gives 8 s, and 6 or more gives 64 s.
    return float(std::pow(2.0, std::min(6, std::max(0, failures))));
}

void MaxAds::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
    // A success ends the run of failures, so the next failure waits 2 s again.
    retryInterstitialAttempt = 0;
    if (!AdManager::instance) return;
    // The pause starts at the load, not at the show: interstitials are refused while the countdown
    // runs, 20 s with the default TimeToShowNextAd.
    AdManager::instance->interstitialShown = true;
    AdManager::instance->TimeSinceLastInterstitial = float(AdManager::instance->TimeToShowNextAd);
}

void MaxAds::OnInterstitialLoadFailedEvent(const std::string&, const MediationError&) {
    // Raised before the delay is computed, so the first failure waits 2 s rather than 1 s.
    retryInterstitialAttempt++;
    Invoke([this] { LoadInterstitial(); }, RetryDelay(retryInterstitialAttempt));
}

void MaxAds::OnInterstitialDisplayedEvent(const std::string&, const MediationAdInfo&) {}
void MaxAds::OnInterstitialClickedEvent(const std::string&, const MediationAdInfo&) {}

void MaxAds::OnInterstitialAdFailedToDisplayEvent(const std::string&, const MediationError&,
                                                  const MediationAdInfo&) {
    // An ad that never appeared ends like a closed one: app-open ads are allowed again and a
    // replacement is requested.
    if (AdManager::instance) AdManager::instance->CanShowAppOpen = true;
    LoadInterstitial();
}

void MaxAds::OnInterstitialHiddenEvent(const std::string&, const MediationAdInfo&) {
    if (AdManager::instance) AdManager::instance->CanShowAppOpen = true;
    // The shown interstitial is used up, so the next one is requested as soon as it closes.
    LoadInterstitial();
}

// ---- rewarded ------------------------------------------------------------------------------------------
void MaxAds::InitializeRewardedAds() {
    eng::ads::MediationClient* c = client();
    if (!c) return;
    // This set must be attached once only: a second OnRewardedAdReceivedRewardEvent handler would
    // run the reward callback twice for one video.
    Attach(c->OnRewardedAdLoadedEvent, self_, &MaxAds::OnRewardedAdLoadedEvent);
    Attach(c->OnRewardedAdLoadFailedEvent, self_, &MaxAds::OnRewardedAdLoadFailedEvent);
    Attach(c->OnRewardedAdDisplayedEvent, self_, &MaxAds::OnRewardedAdDisplayedEvent);
    Attach(c->OnRewardedAdClickedEvent, self_, &MaxAds::OnRewardedAdClickedEvent);
    Attach(c->OnRewardedAdRevenuePaidEvent, self_, &MaxAds::OnRewardedAdRevenuePaidEvent);
    Attach(c->OnRewardedAdHiddenEvent, self_, &MaxAds::OnRewardedAdHiddenEvent);
    Attach(c->OnRewardedAdFailedToDisplayEvent, self_, &MaxAds::OnRewardedAdFailedToDisplayEvent);
    Attach(c->OnRewardedAdReceivedRewardEvent, self_, &MaxAds::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void MaxAds::LoadRewardedAd() {
    if (eng::ads::MediationClient* c = client()) c->LoadRewardedAd(RewardedID);
}

bool MaxAds::IsRewardedAdReady() const {
    eng::ads::MediationClient* c = client();
    // Asks the client itself rather than isRewardedReadyToShow, which only mirrors the load, close
    // and failure events.
    return c && c->IsRewardedAdReady(RewardedID);
}

void MaxAds::ShowRewardedAd() {
    eng::ads::MediationClient* c = client();
    if (!c || !c->IsRewardedAdReady(RewardedID)) return;
    if (AdManager::instance) {
        // Set before the show, because the hidden and failed-to-display handlers set
        // CanShowAppOpen back to true; setting it afterwards could overwrite their result if the
        // client reported inside the call.
        AdManager::instance->CanShowAppOpen = false;
        AdManager::instance->isStartedPlayingVideo = true;
    }
    c->ShowRewardedAd(RewardedID);
}

void MaxAds::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    retryRewardedAttempt = 0;
    isRewardedReadyToShow = true;
}

void MaxAds::OnRewardedAdLoadFailedEvent(const std::string&, const MediationError&) {
    isRewardedReadyToShow = false;
    retryRewardedAttempt++;
    // Rewarded loads count their failures separately, so trouble with interstitials does not
    // lengthen this wait.
    Invoke([this] { LoadRewardedAd(); }, RetryDelay(retryRewardedAttempt));
}

void MaxAds::OnRewardedAdDisplayedEvent(const std::string&, const MediationAdInfo&) {}
void MaxAds::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {}
void MaxAds::OnRewardedAdRevenuePaidEvent(const std::string&, const MediationAdInfo&) {}

void MaxAds::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationError&,
                                              const MediationAdInfo&) {
    if (AdManager::instance) AdManager::instance->CanShowAppOpen = true;
    // The video is no longer available after a failed display; the flag returns to true with the
    // next loaded event.
    isRewardedReadyToShow = false;
    LoadRewardedAd();
}

void MaxAds::OnRewardedAdHiddenEvent(const std::string&, const MediationAdInfo&) {
    // Closing alone grants nothing: the reward arrives through its own event, so a video closed
    // early only leads to the next load.
    if (AdManager::instance) AdManager::instance->CanShowAppOpen = true;
    isRewardedReadyToShow = false;
    LoadRewardedAd();
}

void MaxAds::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationReward& reward,
                                             const MediationAdInfo&) {
    // The amount and label are only logged; the callback takes no arguments, so the caller decides
    // what the player receives.
    eng::Logger::Info("Rewarded user: " + std::to_string(reward.amount) + " " + reward.label);
    // A copy: the callback may make a new request, which replaces the stored one.
    if (AdManager::RewardUserDelegate notify = AdManager::NotifyReward) notify();
}

// ---- the mediation banner (nothing in the game starts it) ------------------------------------------------
void MaxAds::InitiliazeBannerAd() {
    eng::ads::MediationClient* c = client();
    if (!c) return;
    // The banner handlers ignore their events; a failed banner load is not retried from here.
    c->OnBannerAdLoadedEvent += [](std::string, MediationAdInfo) {};
    c->OnBannerAdLoadFailedEvent += [](std::string, MediationError) {};
    c->OnBannerAdClickedEvent += [](std::string, MediationAdInfo) {};
    c->OnBannerAdRevenuePaidEvent += [](std::string, MediationAdInfo) {};
    c->OnBannerAdExpandedEvent += [](std::string, MediationAdInfo) {};
    c->OnBannerAdCollapsedEvent += [](std::string, MediationAdInfo) {};
    LoadBannerAd();
}

void MaxAds::LoadBannerAd() {
    eng::ads::MediationClient* c = client();
    if (!c) return;
    c->CreateBanner(BannerID, eng::ads::BannerPosition::TopLeft);
    c->SetBannerBackgroundColor(BannerID, {0, 0, 0, 0});
    // The new banner starts hidden and stays so until ShowBannerAd is called.
    HideBannerAd();
}

void MaxAds::ShowBannerAd() {
    // Records the request, not the client's state: it is set even when there is no client.
    isBannerShowing = true;
    if (eng::ads::MediationClient* c = client()) c->ShowBanner(BannerID);
}

void MaxAds::HideBannerAd() {
    isBannerShowing = false;
    if (eng::ads::MediationClient* c = client()) c->HideBanner(BannerID);
}

void MaxAds::DestroyBannerAd() {
    isBannerShowing = false;
    if (eng::ads::MediationClient* c = client()) c->DestroyBanner(BannerID);
}

// ---- test seams ------------------------------------------------------------------------------------------
void MaxAds::ReportRewardForTesting(int amount, const std::string& label) {
    // No real video runs to replace the waiting screen, so it is hidden here.
    if (AdManager::instance && AdManager::instance->RewardedVideoLoadingScreen)
        AdManager::instance->RewardedVideoLoadingScreen->SetActive(false); // a video played
    // Calls the real handler directly, so the stored callback runs as for a real reward. No hidden
    // event is simulated, so this requests no new load.
    OnRewardedAdReceivedRewardEvent(RewardedID, {label, amount}, {RewardedID, "Test", 0});
}

void MaxAds::ReportClosedForTesting() {
    if (AdManager::instance && AdManager::instance->RewardedVideoLoadingScreen)
        AdManager::instance->RewardedVideoLoadingScreen->SetActive(false);
    // Takes the path of a video closed without its reward: the callback is not run, app-open ads
    // are allowed again and the next video is requested.
    OnRewardedAdHiddenEvent(RewardedID, {RewardedID, "Test", 0});
}
