// The three advertising clients the game talks to: the ad network (app-open ads and banner
// views), the mediation service (interstitials, rewarded videos, its banner) and the consent
// service. Each is an interface so that a real SDK binding is one more implementation; the
// stand-ins beside this file are the ones our hosts use.
//
// Every event and every completion handler is delivered on the frame loop, in a later frame
// than the call that caused it — never inside that call.
//
//   Contents
//     Event            a list of handlers; attaching twice means being called twice
//     ad network       AdNetworkClient, AppOpenAd, BannerView, AdSize, AdPosition, AppState
//     mediation        MediationClient with its interstitial, rewarded and banner events
//     consent          ConsentClient, ConsentForm, ConsentRequestParameters, ConsentStatus
//     AdClients        where the game finds the clients of its engine
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {
class Engine;
}

namespace eng::ads {

// ---- Event ----------------------------------------------------------------------------------
// Handlers attached with += are all called, in the order attached, as many times as attached.
// Every event type shares one handler list: a handler takes the event's arguments packed in a
// tuple, so each signature adds no list code of its own, and a handler is one call away.
class EventHandlers {
  public:
    size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  protected:
    using Erased = std::function<void(const void* packed)>;
    void Add(Erased handler);
    void Fire(const void* packed) const;

  private:
    std::vector<Erased> handlers_;
};

template <class T> struct IsFunction : std::false_type {};
template <class S> struct IsFunction<std::function<S>> : std::true_type {};

template <class... Args> class Event : public EventHandlers {
  public:
    template <class F> Event& operator+=(F handler) {
        if constexpr (IsFunction<F>::value)
            if (!handler) { // an empty handler counts as attached and is never called
                Add(nullptr);
                return *this;
            }
        Add([h = std::move(handler)](const void* packed) {
            std::apply(h, *static_cast<const std::tuple<Args...>*>(packed));
        });
        return *this;
    }
    void Invoke(Args... args) const {
        const std::tuple<Args...> packed{std::move(args)...};
        Fire(&packed);
    }
};

// ---- The ad network (app-open ads, banners) --------------------------------------------------
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string ToString() const { return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}"; }
};

struct AdValue {
    long long value = 0; // micros of the currency
    std::string currencyCode;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};
// The adapter map of a finished start-up: class name -> status, in the network's order.
struct InitializationStatus {
    std::vector<std::pair<std::string, AdapterStatus>> adapterStatusMap;
    bool hasAdapterMap = true;
};

enum class AppState { Background, Foreground };
inline const char* ToString(AppState s) {
    return s == AppState::Background ? "Background" : "Foreground";
}

// A banner size in density-independent pixels.
struct AdSize {
    int width = 320, height = 50;
    bool adaptive = false;
    static AdSize MediumRectangle() { return {300, 250, false}; }
    // The anchored adaptive size for a full-width banner in the current orientation.
    static AdSize AnchoredAdaptive(int widthDp) { return {widthDp, widthDp >= 728 ? 90 : 50, true}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A full-screen ad that opens the app (or returns to it).
class AppOpenAd {
  public:
    virtual ~AppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0; // a default ad request
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float GetWidthInPixels() const = 0;
    virtual float GetHeightInPixels() const = 0;
    // Nothing until an ad has loaded.
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
};

class AdNetworkClient {
  public:
    virtual ~AdNetworkClient() = default;
    // The handler gets the start-up status, or nothing when the start-up failed.
    virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) = 0;
    // The handler gets the ad, or nothing and the error.
    virtual void
    LoadAppOpenAd(const std::string& unitId,
                  std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> onLoaded) = 0;
    // The view is the caller's until it destroys it (the client keeps it alive meanwhile).
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    // The app going to the background and coming back; the host tells the client.
    int AddAppStateListener(std::function<void(AppState)> listener);
    void RemoveAppStateListener(int token);
    void RaiseAppState(AppState state);
    // The screen width in density-independent pixels (for adaptive banner sizes).
    virtual int ScreenWidthDp() const = 0;

  private:
    std::vector<std::pair<int, std::function<void(AppState)>>> appStateListeners_; // by token
    int nextToken_ = 1;
};

// ---- The mediation service ------------------------------------------------------------------
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0;
};
struct MediationError {
    int code = 0;
    std::string message;
};
struct MediationReward {
    std::string label;
    int amount = 0;
};
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Centered };
struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

class MediationClient {
  public:
    virtual ~MediationClient() = default;
    Event<> OnSdkInitializedEvent;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the service with its own configuration (the SDK key); no ad-unit list.
    virtual void InitializeSdk() = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    Event<std::string, MediationAdInfo> OnInterstitialLoadedEvent;
    Event<std::string, MediationError> OnInterstitialLoadFailedEvent;
    Event<std::string, MediationAdInfo> OnInterstitialDisplayedEvent;
    Event<std::string, MediationAdInfo> OnInterstitialClickedEvent;
    Event<std::string, MediationAdInfo> OnInterstitialHiddenEvent;
    Event<std::string, MediationError, MediationAdInfo> OnInterstitialAdFailedToDisplayEvent;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;
    Event<std::string, MediationAdInfo> OnRewardedAdLoadedEvent;
    Event<std::string, MediationError> OnRewardedAdLoadFailedEvent;
    Event<std::string, MediationAdInfo> OnRewardedAdDisplayedEvent;
    Event<std::string, MediationAdInfo> OnRewardedAdClickedEvent;
    Event<std::string, MediationAdInfo> OnRewardedAdRevenuePaidEvent;
    Event<std::string, MediationAdInfo> OnRewardedAdHiddenEvent;
    Event<std::string, MediationError, MediationAdInfo> OnRewardedAdFailedToDisplayEvent;
    Event<std::string, MediationReward, MediationAdInfo> OnRewardedAdReceivedRewardEvent;

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Colour colour) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    Event<std::string, MediationAdInfo> OnBannerAdLoadedEvent;
    Event<std::string, MediationError> OnBannerAdLoadFailedEvent;
    Event<std::string, MediationAdInfo> OnBannerAdClickedEvent;
    Event<std::string, MediationAdInfo> OnBannerAdRevenuePaidEvent;
    Event<std::string, MediationAdInfo> OnBannerAdExpandedEvent;
    Event<std::string, MediationAdInfo> OnBannerAdCollapsedEvent;
};

// ---- The consent service ---------------------------------------------------------------------
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
inline const char* ToString(ConsentStatus s) {
    switch (s) {
    case ConsentStatus::NotRequired:
        return "not-required";
    case ConsentStatus::Required:
        return "required";
    case ConsentStatus::Obtained:
        return "obtained";
    default:
        return "unknown";
    }
}
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};
struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};
struct FormError {
    int ErrorCode = 0;
    std::string Message;
    std::string ToString() const { return "FormError " + std::to_string(ErrorCode) + ": " + Message; }
};

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    // The handler runs once the player has dismissed the form.
    virtual void Show(std::function<void(std::optional<FormError>)> onDismissed) = 0;
};

class ConsentClient {
  public:
    virtual ~ConsentClient() = default;
    virtual void Update(const ConsentRequestParameters& request,
                        std::function<void(std::optional<FormError>)> onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void
    LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
};

// ---- Where the game finds them ---------------------------------------------------------------
// The clients an engine's host has installed (nothing for the ones it has not). A host that
// installs none leaves the game's ad start-ups waiting for ever, as with no SDK at all.
struct AdClients {
    AdNetworkClient* network = nullptr;
    MediationClient* mediation = nullptr;
    ConsentClient* consent = nullptr;
};
AdClients ClientsOf(const Engine& engine);
void SetClients(Engine& engine, AdClients clients); // AdClients{} removes them

} // namespace eng::ads
