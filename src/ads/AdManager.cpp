// The ad coordinator: the single instance, the interstitial pause, the rewarded requests and their
// callback, the ad counters, the Google ad network's start-up, the app-open ad and the banners.
#include "ads/AdManager.h"

#include "ads/MaxAds.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"

// Coordinates the ads of one game run: MaxAds carries interstitials and rewarded videos, while the
// network client carries the app-open ad and two banners. Start, or a later load of the MainMenu
// scene, begins the network's start-up; its completion callback loads the app-open ad, requests
// the small banner and listens for app state changes. This optional records that start-up: empty
// means not begun or failed, false means under way, true means complete. Callbacks reach the
// manager through the shared slot self_ and do nothing once it holds null. Both banners run
// through the same code, told apart by the kBanners table.
std::optional<bool> AdManager::_isInitialized;
AdManager::RewardUserDelegate AdManager::NotifyReward;
AdManager* AdManager::instance = nullptr;

// Wraps a body so that it can be handed to the ad client and called back later. The lambda keeps
// the shared slot, not the manager, and looks in it at each call, so a callback arriving after the
// slot is emptied is dropped.
template <class F> auto AdManager::Bind(F body) {
    return [self = self_, body](const auto&... args) {
        if (*self) body(**self, args...);
    };
}

eng::ads::AdNetworkClient* AdManager::network() const {
    return eng::ads::ClientsOf(gameObject()->engine()).network;
}

// ---- life of the coordinator ----------------------------------------------------------------------
void AdManager::Awake() {
    // The first copy serves every caller; later copies stay too, but nobody reaches them.
    if (!instance) instance = this;
    gameObject()->engine().DontDestroyOnLoad(gameObject());
    // The unit ids are settled here because LoadAppOpenAd and CreateBannerView read them when they
    // make their requests. In test mode both banners share one unit.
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

// The token must be kept, since OnDisable needs it to take this listener off again.
void AdManager::OnEnable() {
    sceneLoadedToken_ = gameObject()->engine().AddSceneLoaded(
        [self = self_](int index, const std::string& name) {
            if (*self) (*self)->OnSceneLoaded(index, name);
        },
        gameObject());
}

void AdManager::OnDisable() {
    gameObject()->engine().RemoveSceneLoaded(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    // The token belongs to the client that issued it. If the engine now has another client or
    // none, the stored pointer is merely compared and forgotten, not called.
    if (appStateClient_ && appStateClient_ == network())
        appStateClient_->RemoveAppStateListener(appStateToken_);
    appStateClient_ = nullptr;
    appStateToken_ = 0;
}

void AdManager::Start() {
    InitializeGoogleMobileAds();
}

void AdManager::OnDestroy() {
    // A later copy being destroyed must leave the statics alone, because the first copy is still
    // serving callers through them.
    if (instance != this) return;
    instance = nullptr;
    // The statics belong to this run of the game: a callback or a start-up state must not
    // outlive it (a relaunch starts afresh).
    NotifyReward = nullptr;
    _isInitialized.reset();
}

// Entering the main menu is the second chance for both networks. If the first start-up failed, its
// callback emptied _isInitialized, so the next online visit tries again; a start-up under way or
// complete is left alone.
void AdManager::OnSceneLoaded(int, const std::string& name) {
    if (name != "MainMenu" || !CheckForInternet()) return;
    if (MaxAds::instance && !MaxAds::instance->isInitialized) MaxAds::instance->InitializeMaxAds();
    if (!_isInitialized.has_value()) InitializeGoogleMobileAds();
}

// The countdown runs only while interstitialShown is set, and clearing that flag is what lets
// ShowInrterstialAd go on. With 0.01 seconds left and a frame of 0.016, the remainder becomes
// -0.006 and the flag drops in that frame.
void AdManager::Update() {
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
    // Both refusals come before any state changes, so a call that finds no ad ready neither starts
    // the pause nor raises the counter.
    if (!MaxAds::instance || !MaxAds::instance->IsInterstitialReady()) {
        LogDebugAndEvent("QEV >> Max:Interstial Not Available");
        return;
    }
    interstitialShown = true;
    // OnAppStateChanged checks this flag, so a return to the foreground brings up no app-open ad
    // while it is false.
    CanShowAppOpen = false;
    if (interstitialLoadingScreen) interstitialLoadingScreen->SetActive(true);
    MaxAds::instance->ShowInterstitialAd();
    HandleInterstitialAdFirebaseEvent();
    // The loading screen is taken down half a second after the call by a timer, not by an event of
    // the ad.
    Invoke([this] { CloseInterstitialLoadingScreen(); }, 0.5f);
}

void AdManager::ShowRewardedAdWithDelegate(RewardUserDelegate _delegate) {
    isStartedPlayingVideo = false;
    // Becoming visible starts the screen's polling; a screen already up starts nothing new.
    if (RewardedVideoLoadingScreen) RewardedVideoLoadingScreen->SetActive(true);
    LogDebugAndEvent("QEV >> Rewarded:ShowCall");
    // There is one slot for the reward callback: a new request replaces the callback of an earlier
    // one. Nothing is called here; the callback waits for the reward to be reported.
    NotifyReward = std::move(_delegate);
    // An ad that is ready needs no load, so the call ends here and RewardedAdCount stays as it
    // was.
    if (MaxAds::instance && MaxAds::instance->isRewardedReadyToShow) return;
    if (MaxAds::instance) MaxAds::instance->LoadRewardedAd();
    HandleRewardedAdFirebaseEvent();
}

bool AdManager::IsRewardedVideoAvailable() const {
    return MaxAds::instance && MaxAds::instance->IsRewardedAdReady();
}

// Clearing the callback along with the screen means that a reward reported afterwards finds
// nothing to call.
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
    // A missing key reads as 0, so the first interstitial stores 1. The save follows at once
    // rather than waiting for a later one.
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

// ---- the Google ad network and the app-open ad ----------------------------------------------------------
void AdManager::InitializeGoogleMobileAds() {
    // Start and OnSceneLoaded can both get here. Testing for a value, not for true, also stops a
    // second call while the first start-up is still under way.
    if (_isInitialized.has_value()) return;
    // Set before the client is called, so that the mark is already in place if the callback runs
    // inside Initialize.
    _isInitialized = false;
    LogDebugAndEvent("Google Mobile Ads Initializing.");
    eng::ads::AdNetworkClient* client = network();
    if (!client) return; // no client in this build: the start-up never completes
    client->Initialize(Bind([](AdManager& self, std::optional<eng::ads::InitializationStatus> status) {
        // An empty status means failure. Emptying the optional, rather than leaving it false, is
        // what allows OnSceneLoaded to try again.
        if (!status) {
            eng::Logger::Error("Google Mobile Ads initialization failed.");
            _isInitialized.reset();
            return;
        }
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
            // Any earlier listener goes first, through the client that issued its token; otherwise
            // one change of state would be handled twice.
            if (self.appStateClient_) self.appStateClient_->RemoveAppStateListener(self.appStateToken_);
            self.appStateToken_ = c->AddAppStateListener(
                self.Bind([](AdManager& me, eng::ads::AppState state) { me.OnAppStateChanged(state); }));
            self.appStateClient_ = c;
        }
    }));
}

void AdManager::LoadAppOpenAd() {
    if (!_isInitialized.has_value()) return;
    // The manager holds one app-open ad at a time. From here until the load succeeds the pointer
    // is null, so IsAppOpenAdAvailable answers false.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd = nullptr;
    }
    LogDebugAndEvent("QEV >> Admob:AppOpen:LoadRequest");
    eng::ads::AdNetworkClient* client = network();
    if (!client) return;
    client->LoadAppOpenAd(
        appOpenAdUnitId, Bind([](AdManager& self, std::shared_ptr<eng::ads::AppOpenAd> ad,
                                 std::optional<eng::ads::AdError> error) {
            // Either a missing ad or an error counts as failure. appOpenAd then stays null, and no
            // new load is started from here.
            if (!ad || error) {
                self.LogDebugAndEvent("QEV >> Admob:AppOpen:FailedToLoad:Error:" +
                                      (error ? error->ToString() : ""));
                return;
            }
            self.LogDebugAndEvent("QEV >> Admob:AppOpen:Loaded:Response:" + ad->GetResponseInfo().ToString());
            // The ad counts as fresh for four hours from its load. One loaded at 10:00 is
            // available until just before 14:00; at 14:00 exactly the strict comparison in
            // IsAppOpenAdAvailable refuses it.
            self.AppOpenAdExpireTime = self.gameObject()->engine().wallClock().Now().AddHours(4);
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
    // All three must hold: the app has come to the foreground, a fresh ad is loaded, and no
    // interstitial has withdrawn permission through CanShowAppOpen.
    if (state == eng::ads::AppState::Foreground && IsAppOpenAdAvailable() && CanShowAppOpen) ShowAppOpenAd();
}

namespace {
// One handler for every event of the app-open ad and the banners, each an ad line
// "QEV >> Admob:<name><what><detail>": the events differ in what they carry, and the handler
// takes each kind.
struct AdLine {
    // The shared slot rather than a plain pointer, because an ad or banner may fire an event after
    // the manager is gone; Log then returns without a word.
    std::shared_ptr<AdManager*> self;
    const char* name;
    const char* what;
    eng::ads::BannerView* loaded = nullptr; // the banner's load line tells its size and response
    bool reload = false;                    // the app-open ad is done with: load the next

    // The overloads let one object be added to events of different signatures: those carrying
    // nothing, an error, or a paid value.
    void operator()() const { Log(""); }
    void operator()(const eng::ads::AdError& e) const { Log(e.ToString()); }
    void operator()(const eng::ads::AdValue& v) const {
        Log(std::to_string(v.value) + " " + v.currencyCode + ".");
    }
    void Log(const std::string& detail) const;
};

void AdLine::Log(const std::string& detail) const {
    AdManager* me = *self;
    if (!me) return;
    std::string line = std::string("QEV >> Admob:") + name + what;
    // The size and response are read when the event fires, since they belong to the loaded banner;
    // the detail argument is not used on this path.
    if (loaded) {
        auto info = loaded->GetResponseInfo();
        line += eng::FloatText(loaded->GetWidthInPixels()) +
                " Height : " + eng::FloatText(loaded->GetHeightInPixels()) + " " +
                (info ? info->ToString() : "");
    } else {
        line += detail;
    }
    me->LogDebugAndEvent(line);
    // Keep this last. LoadAppOpenAd destroys the ad whose event is being handled and drops the
    // manager's hold on it, and that ad holds this handler, so no member should be read
    // afterwards.
    if (reload) me->LoadAppOpenAd();
}
} // namespace

void AdManager::RegisterEventHandlers(const std::shared_ptr<eng::ads::AppOpenAd>& ad) {
    ad->OnAdPaid += AdLine{self_, "AppOpen", ":Paid "};
    ad->OnAdImpressionRecorded += AdLine{self_, "AppOpen", ":RecordedImpression"};
    ad->OnAdClicked += AdLine{self_, "AppOpen", ":Clicked"};
    ad->OnAdFullScreenContentOpened += AdLine{self_, "AppOpen", ":ContentOpened"};
    // Closing and failing to open both end the ad's use, so these two handlers ask for the next
    // one. The nullptr fills the banner field to reach the reload flag after it.
    ad->OnAdFullScreenContentClosed += AdLine{self_, "AppOpen", ":FullScreenContentClosed", nullptr, true};
    ad->OnAdFullScreenContentFailed +=
        AdLine{self_, "AppOpen", ":FailedToOpenFullScreenContent:Error:", nullptr, true};
}

// ---- banners ----------------------------------------------------------------------------------------
bool AdManager::OnlineForBanners() const {
    // Two readings, as the banner operations have always taken them: carrier data on the first
    // or the local network on the second lets the operation go on.
    const auto first = eng::Application::internetReachability();
    const auto second = eng::Application::internetReachability();
    // A steady carrier connection passes on the first reading and a steady local network on the
    // second; no connection on both gives false. If the connection changes between them, local
    // network then carrier also gives false.
    return first == eng::NetworkReachability::ReachableViaCarrierDataNetwork ||
           second == eng::NetworkReachability::ReachableViaLocalAreaNetwork;
}

namespace {
// What tells the two banners apart: their lines, their size and their place.
struct BannerKind {
    const char* name; // in the lines of its events: "QEV >> Admob:<name>:..."
    const char* requested;
    const char* loadRequest;
    const char* created;
    const char* showCall;
    const char* notAvailable;
    const char* shown;
    const char* hideCall;
    const char* hidden;
    const char* destroyed;
    eng::ads::AdPosition position;
};
// Indexed by int(Banner), so the small banner must stay first and MREC second. The texts are
// filled in by position and share one type, so two swapped strings would still compile and simply
// log the wrong line.
constexpr BannerKind kBanners[] = {
    {"SmallBanner", "QEV >> Admob:Request: Banner", "QEV >> Admob:Banner:LoadRequest",
     "QEV >> Admob:Create: Small Banner", "QEV >> Admob:SmallBanner:ShowCall",
     "QEV >> Admob:SmallBanner:NotAvailable", "QEV >> Admob:SmallBanner:Shown",
     "QEV >> Admob:SmallBanner:HideCall", "QEV >> Admob:SmallBanner:Hidden",
     "QEV >> Admob:SmallBanner:Destroyed", eng::ads::AdPosition::Bottom},
    {"MRECBanner", "QEV >> Admob:Request: MREC Banner", "QEV >> Admob:MREC:Banner:LoadRequest",
     "QEV >> Admob:Create: MREC Banner", "QEV >> Admob:MRECBanner:ShowCall",
     "QEV >> Admob:MRECBanner:NotAvailable", "QEV >> Admob:MRECBanner:Shown",
     "QEV >> Admob:MRECBanner:HideCall", "QEV >> Admob:MRECBanner:Hidden",
     "QEV >> Admob:MRECBanner:Destroyed", eng::ads::AdPosition::BottomLeft},
};
} // namespace

void AdManager::RequestBanner(Banner b) {
    const BannerKind& k = kBanners[int(b)];
    eng::Logger::Info(k.requested);
    if (!_isInitialized.has_value()) return;
    if (!OnlineForBanners()) return;
    LogDebugAndEvent(k.loadRequest);
    if (!view(b)) CreateBannerView(b);
    if (!view(b)) return; // no client, or offline at creation
    // The handlers go on before LoadAd, so that the outcome of the load is not missed.
    b == Banner::Small ? ListenToAdEvents() : ListenToMRECAdEvents();
    view(b)->LoadAd();
    // A requested banner loads out of sight; ShowBanner is what brings it up.
    view(b)->Hide();
}

void AdManager::CreateBannerView(Banner b) {
    const BannerKind& k = kBanners[int(b)];
    eng::Logger::Info(k.created);
    // Tested before the old view is destroyed, so being offline does not cost a banner that
    // already exists.
    if (!OnlineForBanners()) return;
    if (view(b)) DestroyBanner(b);
    eng::ads::AdNetworkClient* client = network();
    if (!client) return;
    // The small banner adapts to the screen's width, which the client supplies in
    // density-independent pixels; MREC has a fixed size. view(b) gives access to the manager's own
    // field, so this assignment stores the new view there.
    view(b) = client->CreateBannerView(b == Banner::Small ? smallBannerAdUnitId : mrecBannerAdUnitId,
                                       b == Banner::Small
                                           ? eng::ads::AdSize::AnchoredAdaptive(client->ScreenWidthDp())
                                           : eng::ads::AdSize::MediumRectangle(),
                                       k.position);
}

void AdManager::ShowBanner(Banner b) {
    const BannerKind& k = kBanners[int(b)];
    // Only the small banner keeps a flag of its showing.
    const bool small = b == Banner::Small;
    if (!_isInitialized.has_value()) {
        if (small) isShowingBanner = false;
        return;
    }
    // A small banner already showing needs no second call. MREC has no such flag, so each call for
    // it goes on to Show.
    if (small && isShowingBanner) return;
    LogDebugAndEvent(k.showCall);
    if (!OnlineForBanners()) return;
    // Without a view this call shows nothing: it requests a banner, which RequestBanner leaves
    // hidden, and a later call can show it.
    if (!view(b)) {
        LogDebugAndEvent(k.notAvailable);
        RequestBanner(b);
        return;
    }
    LogDebugAndEvent(k.shown);
    view(b)->Show();
    if (small) isShowingBanner = true;
}

void AdManager::HideBanner(Banner b) {
    const BannerKind& k = kBanners[int(b)];
    LogDebugAndEvent(k.hideCall);
    if (!OnlineForBanners() || !view(b)) return;
    LogDebugAndEvent(k.hidden);
    view(b)->Hide();
    if (b == Banner::Small) isShowingBanner = false;
}

// With no view this does nothing, so it can be called repeatedly. The field is emptied after
// Destroy because the other banner methods take a non-null view as usable.
void AdManager::DestroyBanner(Banner b) {
    if (!view(b)) return;
    LogDebugAndEvent(kBanners[int(b)].destroyed);
    view(b)->Destroy();
    view(b) = nullptr;
}

void AdManager::RequestSmallBanner() {
    RequestBanner(Banner::Small);
}
void AdManager::CreateSmallBannerView() {
    CreateBannerView(Banner::Small);
}
void AdManager::ShowSmallBanner() {
    ShowBanner(Banner::Small);
}
void AdManager::HideSmallBanner() {
    HideBanner(Banner::Small);
}
// Despite its general name, this destroys the small banner alone; the MREC banner and the app-open
// ad are untouched.
void AdManager::DestroyAd() {
    DestroyBanner(Banner::Small);
}
void AdManager::RequestMRECBanner() {
    RequestBanner(Banner::MREC);
}
void AdManager::CreateMRECBannerView() {
    CreateBannerView(Banner::MREC);
}
void AdManager::ShowMRECBanner() {
    ShowBanner(Banner::MREC);
}
void AdManager::HideMRECBanner() {
    HideBanner(Banner::MREC);
}
void AdManager::DestroyMRECAd() {
    DestroyBanner(Banner::MREC);
}

namespace {
void Listen(const std::shared_ptr<AdManager*>& self, eng::ads::BannerView& view, const char* name) {
    eng::ads::BannerView* v = &view; // the view holds these handlers, so it outlives them
    // Passing the view makes Log report the banner's size and response instead of a detail text.
    view.OnBannerAdLoaded += AdLine{self, name, ":Loaded:WithResponse:  Width : ", v};
    view.OnBannerAdLoadFailed += AdLine{self, name, ":FailedToLoad:WithResponse: "};
    view.OnAdPaid += AdLine{self, name, ":Paid "};
    view.OnAdImpressionRecorded += AdLine{self, name, ":RecordedImpression"};
    view.OnAdClicked += AdLine{self, name, ":Clicked"};
    view.OnAdFullScreenContentOpened += AdLine{self, name, ":ContentOpened"};
    view.OnAdFullScreenContentClosed += AdLine{self, name, ":ContentClosed"};
}
} // namespace

void AdManager::ListenToAdEvents() {
    if (SmallBanner) Listen(self_, *SmallBanner, kBanners[0].name);
}

void AdManager::ListenToMRECAdEvents() {
    if (MRECBanner) Listen(self_, *MRECBanner, kBanners[1].name);
}

// ---- test seams ---------------------------------------------------------------------------------------
void AdManager::GrantRewardForTesting(int amount, const std::string& label) {
    // With MaxAds present the reward takes its path; otherwise it is logged and the waiting
    // callback is called directly.
    if (MaxAds::instance) {
        MaxAds::instance->ReportRewardForTesting(amount, label);
        return;
    }
    eng::Logger::Info("Rewarded user: " + std::to_string(amount) + " " + label);
    // The callback is copied before the call because it may itself close the loading screen or
    // request another video, either of which changes NotifyReward while it runs.
    if (RewardUserDelegate reward = NotifyReward) reward();
}

void AdManager::WithholdRewardForTesting() {
    if (MaxAds::instance) {
        MaxAds::instance->ReportClosedForTesting();
        return;
    }
    if (instance) instance->CanShowAppOpen = true;
}

// Each call makes a new object, but AdManager::instance stays with the first copy whose Awake ran.
AdManager* BuildAdManager(eng::Engine& engine) {
    eng::GameObject* go = engine.CreateObject("AdManager");
    return go->AddComponent<AdManager>();
}
