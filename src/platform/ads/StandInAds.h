// Stand-in ad clients: an ad network, a mediation service and a consent service that behave like
// the real ones without touching the network. Loads succeed or fail after a latency (fill rate,
// failure runs, reachability per format, and the device's own reachability); full-screen ads
// are drawn over the game as clearly marked stand-ins with a countdown and a close control;
// banners are a strip at the bottom and a box at the bottom left; the consent form is a dialog
// with its choices, and the answer persists in the preference store under the client's own key.
//
// Everything the clients report is queued and delivered from this component's per-frame step
// (real time, so a paused game still gets its ads), never inside the call that caused it.
//
// The full-screen ad:
//   interstitial  its close control "AdCloseButton" appears after interstitial.close seconds;
//                 the ad stays until the player closes it
//   rewarded      the close control is there from the start: before rewarded.watch seconds it
//                 reads "Skip (no reward)" and closing forfeits the reward; at the end of the
//                 watch the reward is reported and the control reads "Close"
//   app-open      like the interstitial, with appopen.close seconds
// The consent dialog: "ConsentAgreeButton", "ConsentDisagreeButton" (either answer obtains
// consent) and "ConsentDismissButton" (closes without an answer: consent stays required).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/UiKit.h"
#include "platform/ads/AdClients.h"
#include "platform/ads/StandInSettings.h"

namespace eng::ads {

class StandInNetwork;
class StandInMediation;
class StandInConsent;

// Where the stand-in keeps the consent answer in the preference store.
inline constexpr const char* kConsentStatusKey = "StandInConsent.Status";
inline constexpr const char* kConsentChoiceKey = "StandInConsent.Choice";

// What the full-screen stand-in is showing.
enum class FullScreen { None, Interstitial, Rewarded, AppOpen };
const char* ToString(FullScreen f);

class StandInAds : public Component {
  public:
    StandInAds();
    ~StandInAds() override;

    std::shared_ptr<StandInSettings> settings = std::make_shared<StandInSettings>();

    AdNetworkClient& network();
    MediationClient& mediation();
    ConsentClient& consent();

    // -- what shows, for tests, scripts and dumps
    FullScreen fullScreen() const { return full_.kind; }
    // Real seconds the full-screen ad has been up.
    double fullScreenSeconds() const;
    bool rewardEarned() const { return full_.rewarded; }
    bool consentDialogShowing() const;
    bool bannerShowing(bool mrec) const;
    // The close control of the full-screen ad, when it can be pressed.
    Button* closeButton() const;
    // Counts, for the soak and the tests.
    int rewardsReported = 0;
    int fullScreenShown = 0;
    // Pending deliveries (events not yet reported).
    size_t pending() const { return queue_.size(); }

    // Queues `event` for delivery `delaySeconds` of real time from now (at the earliest in the
    // next frame).
    void Post(float delaySeconds, std::function<void()> event);
    RandomSource& random() { return random_; }
    double now() const;
    bool deviceOnline() const;

    // -- the stand-ins' own screens
    struct FullScreenAd {
        FullScreen kind = FullScreen::None;
        double shownAt = 0;
        bool rewarded = false;
        std::function<void(bool rewarded)> onClosed; // the client's close handling
        std::function<void()> onReward;
    };
    void OpenFullScreen(FullScreenAd ad);
    void CloseFullScreen();
    GameObject* MakeBannerView(bool mrec);
    void SetBannerContent(GameObject* view, bool loaded, const std::string& text);
    GameObject* consentDialog = nullptr;
    void OpenConsentDialog(std::function<void(int choice)> onChoice); // 1 agree, 2 disagree, 0 dismissed

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    struct Queued {
        double due;
        uint64_t frame; // queued in this frame: not before the next
        std::function<void()> event;
    };
    void BuildFullScreenView();
    void RefreshFullScreen();
    // The UI style the stand-in screens are built with (settings->style, or the plain one).
    const kit::Style& style() const;

    // Handed to every client and ad made here, which may outlive the stand-ins (the engine goes
    // down in any order): cleared when they go.
    std::shared_ptr<StandInAds*> link_;
    std::unique_ptr<StandInNetwork> network_;
    std::unique_ptr<StandInMediation> mediation_;
    std::unique_ptr<StandInConsent> consent_;
    std::vector<Queued> queue_;
    RandomSource random_;
    uint64_t seededWith_ = ~0ull;
    FullScreenAd full_;
    GameObject* fullView_ = nullptr;
    Text* fullTitle_ = nullptr;
    Text* fullCountdown_ = nullptr;
    Image* fullProgress_ = nullptr;
    Button* fullClose_ = nullptr;
    Text* fullCloseLabel_ = nullptr;
};

// Creates the stand-ins' object (it survives scene loads) in `engine` and makes them the clients
// the game finds there. Call it once per engine, after the scene list is installed.
StandInAds* InstallStandInAds(Engine& engine, std::shared_ptr<StandInSettings> settings);
// The engine's stand-ins, if a host installed them.
StandInAds* FindStandInAds(const Engine& engine);

} // namespace eng::ads
