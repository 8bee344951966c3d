// The ad coordinator: the single instance, the interstitial pause, the rewarded requests and their
// callback, the ad counters, the Google ad network's start-up, the app-open ad and the banners.
#include "ads/AdManager.h"

#include "ads/MaxAds.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"

// Decides when interstitials, rewarded videos, the app-open ad and two kinds of banner may load or
// show, handing the first two to MaxAds and the rest to the engine's ad network client. Start
// begins the network's start-up, and its completion callback loads the app-open ad, requests the
// small banner and starts listening for app state changes. Client callbacks pass through a shared
// cell holding a pointer to the component, and do nothing once that pointer is null. The start-up
// state, the pending reward and the instance are static, so all copies share them until the
// serving copy is destroyed.
std::optional<bool> AdManager::_isInitialized;
// There is one slot for the pending reward, so a new rewarded request replaces the callback of the
// one before it. CloseRewardedVideoLoading and the destruction of the serving instance empty it.
AdManager::RewardUserDelegate AdManager::NotifyReward;
AdManager* AdManager::instance = nullptr;

// The wrapper captures the shared cell, not this, and reads it only when the callback arrives, so
// a late callback finds null instead of a dead component. type_identity_t keeps A from being
// deduced from the body: callers spell out the argument types, and a plain lambda can then convert
// to std::function.
template <class... A>
std::function<void(A...)> AdManager::Bind(std::type_identity_t<std::function<void(AdManager&, A...)>> body) {
    std::shared_ptr<AdManager*> self = self_;
    return [self, body](A... args) {
        if (*self) body(**self, args...);
    };
}

// Looked up afresh on each call and possibly null, so callers test the result before using it.
eng::ads::AdNetworkClient* AdManager::network() const {
    return eng::ads::ClientsOf(gameObject()->engine()).network;
}

// ---- life of the coordinator ----------------------------------------------------------------------
void AdManager::Awake() {
    // The first copy serves every caller; later copies stay too, but nobody reaches them.
    if (!instance) instance = this;
    // The object outlives scene loads, which lets it hear of later scenes and keep its ads across
    // them.
    gameObject()->engine().DontDestroyOnLoad(gameObject());
    // The unit ids are picked once, here; changing isTest afterwards leaves them as they are. Both
    // banners share one test unit.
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

void AdManager::OnEnable() {
    // The token is kept because OnDisable needs it to take this handler off again.
    sceneLoadedToken_ = gameObject()->engine().AddSceneLoaded(
        [self = self_](int index, const std::string& name) {
            if (*self) (*self)->OnSceneLoaded(index, name);
        },
        gameObject());
}

void AdManager::OnDisable() {
    gameObject()->engine().RemoveSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    // The stored client pointer is only compared until it proves to be the engine's current
    // client. If the client was swapped in the meantime, the old pointer may be dangling and must
    // not be called.
    if (appStateClient_ && appStateClient_ == network())
        appStateClient_->RemoveAppStateListener(appStateToken_);
    appStateClient_ = nullptr;
    appStateToken_ = 0;
}

void AdManager::Start() {
    InitializeGoogleMobileAds();
}

void AdManager::OnDestroy() {
    // Destroying a later copy leaves the statics alone, since they still serve the first one.
    if (instance != this) return;
    instance = nullptr;
    // The statics belong to this run of the game: a callback or a start-up state must not
    // outlive it (a relaunch starts afresh).
    NotifyReward = nullptr;
    _isInitialized.reset();
}

void AdManager::OnSceneLoaded(int, const std::string& name) {
    // Reaching the main menu with a connection gives start-up another chance. An empty
    // _isInitialized, as after a failure, starts the network again; false or true does not.
    if (name != "MainMenu" || !CheckForInternet()) return;
    if (MaxAds::instance && !MaxAds::instance->isInitialized) MaxAds::instance->InitializeMaxAds();
    if (!_isInitialized.has_value()) InitializeGoogleMobileAds();
}

void AdManager::Update() {
    // The value counts down by frame time, whatever its name suggests, and only while
    // interstitialShown is set. The flag drops once it reaches zero or less.
    if (!interstitialShown) return;
    TimeSinceLastInterstitial -= eng::Time::deltaTime();
    if (TimeSinceLastInterstitial <= 0) interstitialShown = false;
}

// ---- interstitials and rewarded videos --------------------------------------------------------------
void AdManager::ShowInrterstialAd() {
    if (interstitialShown) {
        LogDebugAndEvent("QEV >> Max:Interstial Time Not Reached");
        return;
    }
    if (!MaxAds::instance || !MaxAds::instance->IsInterstitialReady()) {
        LogDebugAndEvent("QEV >> Max:Interstial Not Available");
        return;
    }
    // Set only after both checks, so a call refused because no ad was ready does not start a
    // pause.
    interstitialShown = true;
    // OnAppStateChanged reads this flag; with it off, a return to the foreground does not put an
    // app-open ad on top of the interstitial.
    CanShowAppOpen = false;
    if (interstitialLoadingScreen) interstitialLoadingScreen->SetActive(true);
    MaxAds::instance->ShowInterstitialAd();
    HandleInterstitialAdFirebaseEvent();
    // The loading screen comes down on a half-second timer, not on an event from the ad, so it
    // goes away even if the ad reports nothing.
    Invoke([this] { CloseInterstitialLoadingScreen(); }, 0.5f);
}

void AdManager::ShowRewardedAdWithDelegate(RewardUserDelegate _delegate) {
    isStartedPlayingVideo = false;
    // Becoming visible starts the screen's polling; a screen already up starts nothing new.
    if (RewardedVideoLoadingScreen) RewardedVideoLoadingScreen->SetActive(true);
    LogDebugAndEvent("QEV >> Rewarded:ShowCall");
    NotifyReward = std::move(_delegate);
    // A video already flagged ready needs no load. This return also skips the counter below, so
    // RewardedAdCount rises only for requests that get past this line.
    if (MaxAds::instance && MaxAds::instance->isRewardedReadyToShow) return;
    if (MaxAds::instance) MaxAds::instance->LoadRewardedAd();
    HandleRewardedAdFirebaseEvent();
}

bool AdManager::IsRewardedVideoAvailable() const {
    return MaxAds::instance && MaxAds::instance->IsRewardedAdReady();
}

void AdManager::CloseRewardedVideoLoading() {
    // With the callback dropped, a reward reported after the screen was closed finds nothing to
    // run.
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
    // Carrier data and local network both count as connected here; the banners use
    // OnlineForBanners instead.
    return gameObject()->engine().reachability != eng::NetworkReachability::NotReachable;
}

void AdManager::HandleInterstitialAdFirebaseEvent() {
    // Without a stored value the count starts from 0, so the first interstitial writes 1. Save
    // follows at once, before the ad can take the player out of the game.
    eng::PlayerPrefs::SetInt("InterstitialAdCount", eng::PlayerPrefs::GetInt("InterstitialAdCount", 0) + 1);
    eng::PlayerPrefs::Save();
}

void AdManager::HandleRewardedAdFirebaseEvent() {
    eng::PlayerPrefs::SetInt("RewardedAdCount", eng::PlayerPrefs::GetInt("RewardedAdCount", 0) + 1);
    eng::PlayerPrefs::Save();
}

void AdManager::firebaseEventsHandler() {
    // Writes only while the flag reads 0, so repeated calls change nothing. Unlike the counters
    // above, it does not call Save itself.
    if (eng::PlayerPrefs::GetInt("iADWatched") == 0) eng::PlayerPrefs::SetInt("iADWatched", 1);
}

// ---- the Google ad network and the app-open ad ----------------------------------------------------------
void AdManager::InitializeGoogleMobileAds() {
    // Three states: empty before a start or after a failure, false while start-up is under way,
    // true once complete. A has_value test therefore tells whether start-up has begun, not whether
    // it has finished.
    if (_isInitialized.has_value()) return;
    // Set before Initialize is called, so a second call during start-up returns early, and a
    // client that answers at once does not have its true overwritten by false.
    _isInitialized = false;
    LogDebugAndEvent("Google Mobile Ads Initializing.");
    eng::ads::AdNetworkClient* client = network();
    if (!client) return; // no client in this build: the start-up never completes
    client->Initialize(Bind<std::optional<eng::ads::InitializationStatus>>(
        [](AdManager& self, std::optional<eng::ads::InitializationStatus> status) {
            if (!status) {
                eng::Logger::Error("Google Mobile Ads initialization failed.");
                // Back to empty, not false, so that OnSceneLoaded can try again.
                _isInitialized.reset();
                return;
            }
            // An adapter that is not ready is only logged; start-up still counts as complete.
            if (status->hasAdapterMap)
                for (const auto& [className, adapter] : status->adapterStatusMap) {
                    if (adapter.state == eng::ads::AdapterState::NotReady)
                        self.LogDebugAndEvent("QEV >> Adapter: " + adapter.description +
                                              " not ready.Name=" + className);
                    else
                        self.LogDebugAndEvent("QEV >> Adapter: " + className + " is initialized.");
                }
            eng::Logger::Info("Google Mobile Ads initialization complete.");
            _isInitialized = true;
            self.CanShowAppOpen = true;
            self.LoadAppOpenAd();
            self.RequestSmallBanner();
            if (eng::ads::AdNetworkClient* c = self.network()) {
                // Any listener registered earlier goes first, so one state change does not reach
                // OnAppStateChanged twice.
                if (self.appStateClient_) self.appStateClient_->RemoveAppStateListener(self.appStateToken_);
                self.appStateToken_ = c->AddAppStateListener(self.Bind<eng::ads::AppState>(
                    [](AdManager& me, eng::ads::AppState state) { me.OnAppStateChanged(state); }));
                self.appStateClient_ = c;
            }
        }));
}

void AdManager::LoadAppOpenAd() {
    if (!_isInitialized.has_value()) return;
    // At most one app-open ad is held. The old one is destroyed before the request, so none is
    // available until the new load succeeds.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    LogDebugAndEvent("QEV >> Admob:AppOpen:LoadRequest");
    eng::ads::AdNetworkClient* client = network();
    if (!client) return;
    client->LoadAppOpenAd(appOpenAdUnitId,
                          Bind<std::shared_ptr<eng::ads::AppOpenAd>, std::optional<eng::ads::AdError>>(
                              [](AdManager& self, std::shared_ptr<eng::ads::AppOpenAd> ad,
                                 std::optional<eng::ads::AdError> error) {
                                  // A null ad or an error alone is enough to count as failure.
                                  // appOpenAd then stays null, and nothing here schedules another
                                  // try.
                                  if (!ad || error) {
                                      self.LogDebugAndEvent("QEV >> Admob:AppOpen:FailedToLoad:Error:" +
                                                            (error ? error->ToString() : ""));
                                      return;
                                  }
                                  self.LogDebugAndEvent("QEV >> Admob:AppOpen:Loaded:Response:" +
                                                        ad->GetResponseInfo().ToString());
                                  // An ad loaded at 12:00 by the wall clock expires at 16:00.
                                  // IsAppOpenAdAvailable compares with a strict less-than, so it
                                  // passes at 15:59 and fails at 16:00 exactly.
                                  self.AppOpenAdExpireTime =
                                      self.gameObject()->engine().wallClock().Now().AddHours(4);
                                  self.appOpenAd = ad;
                                  self.RegisterEventHandlers(ad);
                                  self.CanShowAppOpenOnSplash = true;
                              }));
}

bool AdManager::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() &&
           gameObject()->engine().wallClock().Now() < AppOpenAdExpireTime;
}

void AdManager::ShowAppOpenAd() {
    if (!_isInitialized.has_value()) return;
    LogDebugAndEvent("QEV >> Admob:AppOpen:ShowCall");
    // The ad's age is not tested here. OnAppStateChanged tests it through IsAppOpenAdAvailable
    // first, and any other caller that cares about expiry must do the same.
    if (!appOpenAd || !appOpenAd->CanShowAd()) {
        LogDebugAndEvent("QEV >> Admob:AppOpen:NotAvailable");
        return;
    }
    LogDebugAndEvent("QEV >> Admob:AppOpen:Shown");
    appOpenAd->Show();
}

void AdManager::showAppOpenAdWithColdStart() {
    CanShowAppOpenOnSplash = true;
}

void AdManager::OnAppStateChanged(eng::ads::AppState state) {
    LogDebugAndEvent(std::string("QEV >> Admob:AppOpen:StateChangedTo:") + eng::ads::ToString(state));
    // All three must hold: the app came to the front, an unexpired ad is loaded, and no other ad
    // has switched CanShowAppOpen off.
    if (state == eng::ads::AppState::Foreground && IsAppOpenAdAvailable() && CanShowAppOpen) ShowAppOpenAd();
}

void AdManager::RegisterEventHandlers(const std::shared_ptr<eng::ads::AppOpenAd>& ad) {
    using eng::ads::AdError;
    using eng::ads::AdValue;
    ad->OnAdPaid += Bind<AdValue>([](AdManager& self, AdValue v) {
        self.LogDebugAndEvent("QEV >> Admob:AppOpen:Paid " + std::to_string(v.value) + " " + v.currencyCode +
                              ".");
    });
    ad->OnAdImpressionRecorded +=
        Bind<>([](AdManager& self) { self.LogDebugAndEvent("QEV >> Admob:AppOpen:RecordedImpression"); });
    ad->OnAdClicked += Bind<>([](AdManager& self) { self.LogDebugAndEvent("QEV >> Admob:AppOpen:Clicked"); });
    ad->OnAdFullScreenContentOpened +=
        Bind<>([](AdManager& self) { self.LogDebugAndEvent("QEV >> Admob:AppOpen:ContentOpened"); });
    ad->OnAdFullScreenContentClosed += Bind<>([](AdManager& self) {
        self.LogDebugAndEvent("QEV >> Admob:AppOpen:FullScreenContentClosed");
        // An app-open ad can be shown only once, so the end of a showing, like a failure to open
        // below, goes straight to loading the next.
        self.LoadAppOpenAd();
    });
    ad->OnAdFullScreenContentFailed += Bind<AdError>([](AdManager& self, AdError e) {
        self.LogDebugAndEvent("QEV >> Admob:AppOpen:FailedToOpenFullScreenContent:Error:" + e.ToString());
        self.LoadAppOpenAd();
    });
}

// ---- banners ----------------------------------------------------------------------------------------
bool AdManager::OnlineForBanners() const {
    // Two readings, as the banner operations have always taken them: carrier data on the first
    // or the local network on the second lets the operation go on.
    const auto first = eng::Application::internetReachability();
    const auto second = eng::Application::internetReachability();
    // On a steady connection both readings agree, so either kind passes and none fails. If it
    // drops between the readings, carrier then none still passes, while local then none fails.
    return first == eng::NetworkReachability::ReachableViaCarrierDataNetwork ||
           second == eng::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AdManager::RequestSmallBanner() {
    eng::Logger::Info("QEV >> Admob:Request: Banner");
    if (!_isInitialized.has_value()) return;
    if (!OnlineForBanners()) return;
    LogDebugAndEvent("QEV >> Admob:Banner:LoadRequest");
    // An existing view is reused and only loads a new ad; creation may still leave it null, hence
    // the second test.
    if (!SmallBanner) CreateSmallBannerView();
    if (!SmallBanner) return; // no client, or offline at creation
    ListenToAdEvents();
    SmallBanner->LoadAd();
    // Loading must not make the banner appear by itself; ShowSmallBanner brings it into view.
    SmallBanner->Hide();
}

void AdManager::CreateSmallBannerView() {
    eng::Logger::Info("QEV >> Admob:Create: Small Banner");
    if (!OnlineForBanners()) return;
    // The old view is destroyed before its pointer is overwritten, so two banners never share the
    // bottom edge.
    if (SmallBanner) DestroyAd();
    eng::ads::AdNetworkClient* client = network();
    if (!client) return;
    // The adaptive size is worked out from the screen width in dp, as the client reports it at
    // creation.
    SmallBanner = client->CreateBannerView(smallBannerAdUnitId,
                                           eng::ads::AdSize::AnchoredAdaptive(client->ScreenWidthDp()),
                                           eng::ads::AdPosition::Bottom);
}

void AdManager::ShowSmallBanner() {
    if (!_isInitialized.has_value()) {
        isShowingBanner = false;
        return;
    }
    // The flag makes repeated calls harmless: Show is not sent again while the banner is marked as
    // showing.
    if (isShowingBanner) return;
    LogDebugAndEvent("QEV >> Admob:SmallBanner:ShowCall");
    if (!OnlineForBanners()) return;
    if (!SmallBanner) {
        LogDebugAndEvent("QEV >> Admob:SmallBanner:NotAvailable");
        // The new banner is requested but stays hidden, and isShowingBanner stays false, so a
        // later call is needed to show it.
        RequestSmallBanner();
        return;
    }
    LogDebugAndEvent("QEV >> Admob:SmallBanner:Shown");
    SmallBanner->Show();
    isShowingBanner = true;
}

void AdManager::HideSmallBanner() {
    LogDebugAndEvent("QEV >> Admob:SmallBanner:HideCall");
    if (!OnlineForBanners() || !SmallBanner) return;
    LogDebugAndEvent("QEV >> Admob:SmallBanner:Hidden");
    SmallBanner->Hide();
    isShowingBanner = false;
}

void AdManager::DestroyAd() {
    if (!SmallBanner) return;
    LogDebugAndEvent("QEV >> Admob:SmallBanner:Destroyed");
    SmallBanner->Destroy();
    // Null makes the next request build a new view instead of using the destroyed one.
    SmallBanner = nullptr;
}

void AdManager::RequestMRECBanner() {
    eng::Logger::Info("QEV >> Admob:Request: MREC Banner");
    if (!_isInitialized.has_value()) return;
    if (!OnlineForBanners()) return;
    LogDebugAndEvent("QEV >> Admob:MREC:Banner:LoadRequest");
    if (!MRECBanner) CreateMRECBannerView();
    if (!MRECBanner) return;
    ListenToMRECAdEvents();
    MRECBanner->LoadAd();
    MRECBanner->Hide();
}

void AdManager::CreateMRECBannerView() {
    eng::Logger::Info("QEV >> Admob:Create: MREC Banner");
    if (!OnlineForBanners()) return;
    if (MRECBanner) DestroyMRECAd();
    eng::ads::AdNetworkClient* client = network();
    if (!client) return;
    MRECBanner = client->CreateBannerView(mrecBannerAdUnitId, eng::ads::AdSize::MediumRectangle(),
                                          eng::ads::AdPosition::BottomLeft);
}

// Start-up does not request this banner, so the first call here usually only requests it and a
// later one shows it. No showing flag is kept: each call that passes the checks reaches Show.
void AdManager::ShowMRECBanner() {
    if (!_isInitialized.has_value()) return;
    LogDebugAndEvent("QEV >> Admob:MRECBanner:ShowCall");
    if (!OnlineForBanners()) return;
    if (!MRECBanner) {
        LogDebugAndEvent("QEV >> Admob:MRECBanner:NotAvailable");
        RequestMRECBanner();
        return;
    }
    LogDebugAndEvent("QEV >> Admob:MRECBanner:Shown");
    MRECBanner->Show();
}

void AdManager::HideMRECBanner() {
    LogDebugAndEvent("QEV >> Admob:MRECBanner:HideCall");
    if (!OnlineForBanners() || !MRECBanner) return;
    LogDebugAndEvent("QEV >> Admob:MRECBanner:Hidden");
    MRECBanner->Hide();
}

void AdManager::DestroyMRECAd() {
    if (!MRECBanner) return;
    LogDebugAndEvent("QEV >> Admob:MRECBanner:Destroyed");
    MRECBanner->Destroy();
    MRECBanner = nullptr;
}

namespace {
// The seven banner events, each an ad line; `name` is "SmallBanner" or "MRECBanner".
void Listen(std::shared_ptr<AdManager*> self, eng::ads::BannerView& view, const std::string& name) {
    auto log = [self](std::string line) {
        if (*self) (*self)->LogDebugAndEvent(line);
    };
    eng::ads::BannerView* v = &view; // the view holds these handlers, so it outlives them
    view.OnBannerAdLoaded += [log, v, name, self] {
        // Tested before the view is queried, so nothing is gathered for a coordinator that is
        // gone.
        if (!*self) return;
        auto info = v->GetResponseInfo();
        log("QEV >> Admob:" + name +
            ":Loaded:WithResponse:  Width : " + eng::FloatText(v->GetWidthInPixels()) +
            " Height : " + eng::FloatText(v->GetHeightInPixels()) + " " + (info ? info->ToString() : ""));
    };
    view.OnBannerAdLoadFailed += [log, name](eng::ads::AdError e) {
        log("QEV >> Admob:" + name + ":FailedToLoad:WithResponse: " + e.ToString());
    };
    view.OnAdPaid += [log, name](eng::ads::AdValue v) {
        log("QEV >> Admob:" + name + ":Paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
    };
    view.OnAdImpressionRecorded += [log, name] { log("QEV >> Admob:" + name + ":RecordedImpression"); };
    view.OnAdClicked += [log, name] { log("QEV >> Admob:" + name + ":Clicked"); };
    view.OnAdFullScreenContentOpened += [log, name] { log("QEV >> Admob:" + name + ":ContentOpened"); };
    view.OnAdFullScreenContentClosed += [log, name] { log("QEV >> Admob:" + name + ":ContentClosed"); };
}
} // namespace

void AdManager::ListenToAdEvents() {
    if (SmallBanner) Listen(self_, *SmallBanner, "SmallBanner");
}

void AdManager::ListenToMRECAdEvents() {
    if (MRECBanner) Listen(self_, *MRECBanner, "MRECBanner");
}

// ---- test seams ---------------------------------------------------------------------------------------
void AdManager::GrantRewardForTesting(int amount, const std::string& label) {
    // With MaxAds present the reward takes its reporting path; the direct call below serves only a
    // build or test without it.
    if (MaxAds::instance) {
        MaxAds::instance->ReportRewardForTesting(amount, label);
        return;
    }
    eng::Logger::Info("Rewarded user: " + std::to_string(amount) + " " + label);
    // Runs a copy, because the callback may itself start another request or clear NotifyReward,
    // which would destroy the function while it is running.
    if (RewardUserDelegate reward = NotifyReward) reward();
}

void AdManager::WithholdRewardForTesting() {
    if (MaxAds::instance) {
        MaxAds::instance->ReportClosedForTesting();
        return;
    }
    // Without MaxAds, a withheld reward has one effect: app-open ads are allowed again. The
    // pending callback is not run.
    if (instance) instance->CanShowAppOpen = true;
}

// Each call creates another object, but only the first coordinator to wake becomes the instance
// that callers reach.
AdManager* BuildAdManager(eng::Engine& engine) {
    eng::GameObject* go = engine.CreateObject("AdManager");
    return go->AddComponent<AdManager>();
}
