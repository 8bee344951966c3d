// The stand-in ad network, mediation service and consent service, and their screens.
#include "platform/ads/StandInAds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/UiKit.h"

namespace eng::ads {

// An unlisted value, None included, falls to the default and gives "none", so the result is never
// a null pointer.
const char* ToString(FullScreen f) {
    switch (f) {
    case FullScreen::Interstitial:
        return "interstitial";
    case FullScreen::Rewarded:
        return "rewarded";
    case FullScreen::AppOpen:
        return "appopen";
    default:
        return "none";
    }
}

namespace {

// A handle given to the game may outlive the stand-ins (the engine goes down in any order):
// it reaches them through this, which the stand-ins clear when they go.
using Link = std::shared_ptr<StandInAds*>;

// Phones of the kind we aim at draw 2.75 pixels per density-independent pixel at 1080 wide.
constexpr float kPixelsPerDp = 2.75f;
const Vec2 kReference{1080, 1920};

// The scale is the geometric mean of the width and height ratios, so both sides count equally. A
// 2160 by 3840 screen gives sqrt(2 * 2) = 2, and 1080 by 2400 gives sqrt(1 * 1.25), about 1.12.
float UiScale(Vec2 screen) {
    return std::sqrt((screen.x / kReference.x) * (screen.y / kReference.y));
}

GameObject* Root(kit::Kit& kit, const std::string& name, int sortOrder) {
    GameObject* o = kit.MakeCanvas(name, sortOrder);
    kit.engine().DontDestroyOnLoad(o);
    return o;
}

// The stand-in ad's own picture: what an advertiser would put there, not the game's UI.
struct Creative {
    Color backdrop, art, mark, markInk;
    Color rings[3];
};
// Kept apart from the palette on purpose of use: a change of UI style alters the themed pieces
// below but not these colours.
constexpr Creative kCreative{{0.07f, 0.07f, 0.11f, 1},
                             {0.33f, 0.45f, 0.95f, 1},
                             {1.0f, 0.8f, 0.15f, 1},
                             {0.1f, 0.1f, 0.1f, 1},
                             {{0.98f, 0.45f, 0.66f, 1}, {1.0f, 0.8f, 0.3f, 1}, {0.35f, 0.85f, 0.6f, 1}}};

// One piece of a stand-in screen: a picture (a plain rounded face) or a label, placed on a
// piece made before it (`parent` counts the pieces made so far, the screen's base first). A
// table of pieces is built in order, so the screen's objects keep their order.
struct Piece {
    const char* name;
    int parent;
    bool label;
    kit::Place place;
    const char* text; // a label's
    kit::TextRole role;
    Color colour;                // unless themed
    // A pointer to a member of the palette, resolved only when the pieces are built. The table can
    // therefore be constexpr while the style is chosen at run time.
    Color kit::Palette::*themed; // the UI style's colour, or nullptr
    // At 0 the themed colour keeps the alpha it has in the palette, so this field cannot ask for a
    // fully transparent piece. It is ignored when `themed` is null.
    float alpha;                 // the themed colour with this alpha, when above 0
    float corner;                // a picture's
};

// Both anchors are the same point, so `size` is the piece's own size and does not stretch with the
// parent. The pivot is the middle, so `position` moves the centre.
constexpr kit::Place Centred(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}
// The anchors span the whole parent and the size adds nothing to that, so the piece takes exactly
// its parent's area.
constexpr kit::Place kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}};

// Builds `pieces` on `base`; made[0] is the base, made[i + 1] the piece i.
void BuildPieces(kit::Kit& ui, GameObject* base, const Piece* pieces, int count, GameObject** made) {
    made[0] = base;
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[i];
        Color c = p.themed ? ui.colour().*p.themed : p.colour;
        if (p.themed && p.alpha > 0) c.a = p.alpha;
        made[i + 1] = p.label ? ui.Label(made[p.parent], p.name, p.place, p.text, p.role, c)->gameObject()
                              : ui.Picture(made[p.parent], p.name, p.place, "", c, p.corner)->gameObject();
    }
}

// The full-screen ad over its safe area: the mark, the notice, the title, the art, the progress
// and the countdown (the close control comes after them).
using kit::TextRole;
using P = kit::Palette;
// Parents are indexes into made[], one above the index in this table: the rings name 5 because
// AdArt is entry 4. Inserting or moving an entry shifts the parents after it and the enum below.
// The progress bar follows its track, which has the same place and size.
constexpr Piece kFullScreenPieces[] = {
    {"AdMark", 0, false, Centred({0, 0}, {110, 90}, {150, 84}), "", {}, kCreative.mark, nullptr, 0, 14},
    {"AdMarkText", 1, true, kFill, "AD", TextRole::Heading, kCreative.markInk, nullptr, 0, 0},
    {"AdNotice",
     0,
     true,
     Centred({0.5f, 0}, {60, 90}, {700, 60}),
     "Test ad - stand-in",
     TextRole::Caption,
     {},
     &P::onColour,
     0.7f,
     0},
    {"AdTitle",
     0,
     true,
     Centred({0.5f, 0.28f}, {}, {1000, 110}),
     "",
     TextRole::Title,
     {},
     &P::onColour,
     0,
     0},
    {"AdArt", 0, false, Centred({0.5f, 0.5f}, {}, {820, 560}), "", {}, kCreative.art, nullptr, 0, 48},
    {"AdArtRing1",
     5,
     false,
     Centred({0.5f, 0.5f}, {-190, 40}, {200, 200}),
     "",
     {},
     kCreative.rings[0],
     nullptr,
     0,
     100},
    {"AdArtRing2",
     5,
     false,
     Centred({0.5f, 0.5f}, {0, 40}, {200, 200}),
     "",
     {},
     kCreative.rings[1],
     nullptr,
     0,
     100},
    {"AdArtRing3",
     5,
     false,
     Centred({0.5f, 0.5f}, {190, 40}, {200, 200}),
     "",
     {},
     kCreative.rings[2],
     nullptr,
     0,
     100},
    {"AdArtText",
     5,
     true,
     Centred({0.5f, 0.85f}, {}, {800, 90}),
     "Your ad could be here",
     TextRole::Heading,
     {},
     &P::onColour,
     0,
     0},
    {"AdProgressTrack", 0, false, Centred({0.5f, 0.7f}, {}, {820, 36}), "", {}, {}, &P::onColour, 0.18f, 18},
    {"AdProgress", 0, false, Centred({0.5f, 0.7f}, {}, {820, 36}), "", {}, {}, &P::primary, 0, 18},
    {"AdCountdown",
     0,
     true,
     Centred({0.5f, 0.76f}, {}, {1000, 80}),
     "",
     TextRole::Heading,
     {},
     &P::onColour,
     0.9f,
     0},
};
// Each is the table index plus one, because made[0] is the base: AdTitle is entry 3, AdProgress
// entry 10 and AdCountdown entry 11. BuildFullScreenView fetches the components it updates through
// these, so they must change together with the table.
enum { kTitle = 4, kProgress = 11, kCountdown = 12 }; // in made[]

// The default value means a filled load, which is why DrawLoad can return {} for success. The code
// and message matter only when `ok` is false.
struct LoadOutcome {
    bool ok = true;
    int code = 0;
    std::string message;
};

} // namespace

// ---- the draw of one load -------------------------------------------------------------------
namespace {
// Decides the result of one load when its delay has passed, not when it was asked for, so a
// connection lost in between makes the load fail. The checks run from the connection to forced
// failures to the fill rate, and the first that applies wins.
LoadOutcome DrawLoad(StandInAds& ads, AdFormat f) {
    FormatSettings& s = ads.settings->of(f);
    if (!ads.deviceOnline() || !s.reachable)
        return {false, 2, "Network error: the ad server cannot be reached."};
    // `fail` is a countdown stored in the shared settings: with 2, the next two loads of this
    // format that get past the connection check fail and the third goes on to the fill draw. Loads
    // refused for lack of a connection do not use it up.
    if (s.fail > 0) {
        --s.fail;
        return {false, 0, "Internal error: the ad server failed to answer."};
    }
    // With a fill of 0.3, a draw of 0.25 is filled and a draw of 0.3 is not. At 1 or more the
    // generator is not touched, so such loads do not shift the random sequence seen by other
    // formats.
    if (s.fill < 1 && ads.random().Value() >= s.fill) return {false, 3, "No fill."};
    return {};
}

// Shared by banners and app-open ads, so ids are unique across both for the run of the program.
// The first one handed out is standin-1.
int serialCounter = 0;
std::string NextResponseId() {
    return "standin-" + std::to_string(++serialCounter);
}
} // namespace

// ---- the ad network ---------------------------------------------------------------------------
class StandInAppOpen : public AppOpenAd, public std::enable_shared_from_this<StandInAppOpen> {
  public:
    StandInAppOpen(Link link, ResponseInfo info) : link_(std::move(link)), info_(std::move(info)) {}
    bool CanShowAd() const override {
        return !used_ && !destroyed_ && *link_ && (*link_)->fullScreen() == FullScreen::None;
    }
    void Show() override {
        StandInAds* ads = *link_;
        if (!ads) return;
        // The queued events hold the ad weakly: if the game drops its last handle before they are
        // delivered, they do nothing instead of keeping the ad alive.
        std::weak_ptr<StandInAppOpen> self = shared_from_this();
        if (!CanShowAd()) {
            // The failure is queued, never raised inside Show, so a handler cannot run in the
            // middle of its caller. The message is chosen at delivery and describes the ad's state
            // at that moment.
            ads->Post(0, [self] {
                if (auto s = self.lock()) s->OnAdFullScreenContentFailed.Invoke({1, used_or_gone(*s)});
            });
            return;
        }
        // Set before the ad opens, so a second Show on this handle takes the failure path even
        // after the first display has closed.
        used_ = true;
        StandInAds::FullScreenAd ad;
        ad.kind = FullScreen::AppOpen;
        ad.onClosed = [self, ads](bool) {
            ads->Post(0, [self] {
                if (auto s = self.lock()) s->OnAdFullScreenContentClosed.Invoke();
            });
        };
        ads->OpenFullScreen(std::move(ad));
        // These events are queued during Show and the closing event only when the player closes,
        // both with no delay. The queue keeps its order, so Opened comes before Closed.
        ads->Post(0, [self] {
            auto s = self.lock();
            if (!s) return;
            s->OnAdFullScreenContentOpened.Invoke();
            s->OnAdImpressionRecorded.Invoke();
            s->OnAdPaid.Invoke({1200, "USD"});
        });
    }
    void Destroy() override { destroyed_ = true; }
    ResponseInfo GetResponseInfo() const override { return info_; }

  private:
    // Destroyed is tested first, so an ad that was both shown and destroyed reports the
    // destruction. If neither flag is set, the remaining reason CanShowAd can refuse a live link
    // is another full-screen ad.
    static std::string used_or_gone(const StandInAppOpen& s) {
        return s.destroyed_ ? "The ad was destroyed."
               : s.used_    ? "The ad has already been shown."
                            : "Another ad is showing.";
    }
    Link link_;
    ResponseInfo info_;
    bool used_ = false, destroyed_ = false;
};

class StandInBanner : public BannerView, public std::enable_shared_from_this<StandInBanner> {
  public:
    // The view exists from construction, before any ad is loaded, and starts visible. Apply
    // therefore shows the empty box and, for a strip, already reserves the bottom edge. The link
    // must still be live here, as it is followed without a test.
    StandInBanner(Link link, AdFormat format, AdSize size, std::string unit)
        : link_(std::move(link)), format_(format), size_(size), unit_(std::move(unit)) {
        view_ = (*link_)->MakeBannerView(format == AdFormat::Mrec);
        viewId_ = view_->id();
        Resize();
        Apply();
    }
    void LoadAd() override {
        StandInAds* ads = *link_;
        if (!ads || destroyed_) return;
        // Each request takes a new number and a delivery counts only if its number is still the
        // latest. After two quick calls, request 1 arrives to find the counter at 2 and ends
        // silently, so only request 2 raises an event.
        const int serial = ++loadSerial_;
        std::weak_ptr<StandInBanner> self = shared_from_this();
        ads->Post(ads->settings->of(format_).latency, [self, serial, ads] {
            auto s = self.lock();
            if (!s || s->destroyed_ || serial != s->loadSerial_) return;
            LoadOutcome out = DrawLoad(*ads, s->format_);
            if (!out.ok) {
                // A failed reload leaves `loaded_` and `info_` alone, so an ad that was already in
                // the view stays there.
                s->OnBannerAdLoadFailed.Invoke({out.code, out.message});
                return;
            }
            s->loaded_ = true;
            // Cleared for each filled load, so a refreshed ad earns its own impression while
            // hiding and showing the same ad does not.
            s->impressed_ = false;
            s->info_ = ResponseInfo{NextResponseId(), "StandInBannerAdapter"};
            s->Apply();
            s->OnBannerAdLoaded.Invoke();
            // Needed here as well as in Show, because the load and the showing can come in either
            // order. Whichever completes the pair queues the impression, and a hidden banner waits
            // for its Show.
            s->Impress();
        });
    }
    void Show() override {
        if (destroyed_) return;
        visible_ = true;
        Apply();
        Impress();
    }
    void Hide() override {
        if (destroyed_) return;
        visible_ = false;
        Apply();
    }
    // Only the first call does anything. That matters because releasing the bottom edge a second
    // time would also wipe the space held by a newer banner.
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        if (StandInAds* ads = *link_) {
            // The view is looked up by id and not through `view_`, since the engine may have
            // destroyed the object already, and then there is nothing left to remove.
            if (GameObject* v = ads->gameObject()->engine().Get(viewId_))
                ads->gameObject()->engine().Destroy(v);
            HoldBottomEdge(*ads, false);
        }
        view_ = nullptr;
    }
    // Real screen pixels, scaled by the current screen. A width of 320 gives 880 at 1080 by 1920
    // and 1760 at 2160 by 3840.
    float GetWidthInPixels() const override { return float(size_.width) * Density(); }
    float GetHeightInPixels() const override { return float(size_.height) * Density(); }
    std::optional<ResponseInfo> GetResponseInfo() const override {
        if (!loaded_) return std::nullopt;
        return info_;
    }
    void Clicked() {
        StandInAds* ads = *link_;
        if (!ads) return;
        std::weak_ptr<StandInBanner> self = shared_from_this();
        ads->Post(0, [self] {
            if (auto s = self.lock()) s->OnAdClicked.Invoke();
        });
    }
    GameObject* view() const { return destroyed_ ? nullptr : view_; }
    bool visible() const { return visible_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    AdFormat format() const { return format_; }

  private:
    // A banner strip at the bottom keeps the game's controls above it while it shows (the MREC
    // box covers a corner only).
    void HoldBottomEdge(StandInAds& ads, bool shown) {
        if (format_ == AdFormat::Mrec) return;
        // The inset is one value for the whole engine and is overwritten, not added to, so the
        // last banner strip to be shown or hidden decides it. It is given in screen pixels, hence
        // GetHeightInPixels and not the size used in Resize.
        ads.gameObject()->engine().overlayInsets.bottom = shown ? GetHeightInPixels() : 0;
    }
    float Density() const {
        StandInAds* ads = *link_;
        return ads ? kPixelsPerDp * UiScale(ads->gameObject()->engine().screenSize) : kPixelsPerDp;
    }
    // Replaces the default size from MakeBannerView with the requested one. It walks root,
    // SafeArea, face by first child, so that nesting must stay as MakeBannerView builds it.
    // UiScale is left out here: the size is in units of the 1080-wide reference layout, so 300 by
    // 250 becomes 825 by 687.5.
    void Resize() {
        if (!view_) return;
        GameObject* safe = view_->child(0);
        GameObject* face = safe ? safe->child(0) : nullptr;
        auto* r = face ? face->GetComponent<UIRect>() : nullptr;
        if (!r) return;
        r->sizeDelta = {float(size_.width) * kPixelsPerDp, float(size_.height) * kPixelsPerDp};
    }
    // Brings the view into line with the flags. Every change of `visible_` or `loaded_` outside
    // Destroy has to be followed by it, or the object, the reserved edge and the text would
    // disagree with the state.
    void Apply() {
        StandInAds* ads = *link_;
        if (!ads || destroyed_) return;
        GameObject* v = ads->gameObject()->engine().Get(viewId_);
        if (!v) return;
        v->SetActive(visible_);
        HoldBottomEdge(*ads, visible_);
        ads->SetBannerContent(v, loaded_,
                              format_ == AdFormat::Mrec ? "Stand-in MREC ad" : "Stand-in banner ad");
    }
    // One impression per load, once the loaded ad is on screen.
    void Impress() {
        StandInAds* ads = *link_;
        if (!ads || !loaded_ || !visible_ || impressed_) return;
        // Set when the events are queued, not when they are delivered, so another Show in the same
        // frame cannot queue them twice.
        impressed_ = true;
        std::weak_ptr<StandInBanner> self = shared_from_this();
        ads->Post(0, [self] {
            auto s = self.lock();
            if (!s || s->destroyed_) return;
            s->OnAdImpressionRecorded.Invoke();
            s->OnAdPaid.Invoke({350, "USD"});
        });
    }

    Link link_;
    AdFormat format_;
    AdSize size_;
    std::string unit_;
    GameObject* view_ = nullptr;
    ObjectId viewId_ = 0;
    bool visible_ = true; // a new view shows as soon as it has content, unless hidden
    bool loaded_ = false, impressed_ = false, destroyed_ = false;
    int loadSerial_ = 0;
    ResponseInfo info_;
};

class StandInNetwork : public AdNetworkClient {
  public:
    explicit StandInNetwork(Link link) : link_(std::move(link)) {}
    StandInAds* owner() const { return *link_; }
    void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) override {
        StandInAds* ads = *link_;
        // Both the outcome and the delay are read at the time of the call, so changing the
        // settings later does not affect a start already under way. With Never, the callback is
        // not called at all.
        StartUp how = ads->settings->networkInit;
        if (how == StartUp::Never) return;
        ads->Post(ads->settings->networkLatency, [this, how, onComplete, ads] {
            if (how == StartUp::Fail) {
                onComplete(std::nullopt);
                return;
            }
            InitializationStatus status;
            status.adapterStatusMap.push_back({"GADMobileAds", {AdapterState::Ready, "Ready"}});
            // Unlike `how`, the connection is read at delivery. Being offline does not fail the
            // start: the status still arrives, with the mediation adapter marked NotReady.
            const bool online = ads->deviceOnline();
            status.adapterStatusMap.push_back({"StandInMediationAdapter",
                                               {online ? AdapterState::Ready : AdapterState::NotReady,
                                                online ? "Ready" : "Timeout: no connection"}});
            started = true;
            onComplete(status);
        });
    }
    void
    LoadAppOpenAd(const std::string& unitId,
                  std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)> onLoaded) override {
        StandInAds* ads = *link_;
        Link link = link_;
        ads->Post(ads->settings->of(AdFormat::AppOpen).latency, [link, ads, unitId, onLoaded] {
            // Checked inside the queued event, so a bad request is answered after the same delay
            // as any other. It returns before DrawLoad and so does not use up a forced failure or
            // a random number.
            if (unitId.empty()) {
                onLoaded(nullptr, AdError{1, "Invalid request: no ad unit id."});
                return;
            }
            LoadOutcome out = DrawLoad(*ads, AdFormat::AppOpen);
            if (!out.ok) {
                onLoaded(nullptr, AdError{out.code, out.message});
                return;
            }
            onLoaded(std::make_shared<StandInAppOpen>(
                         link, ResponseInfo{NextResponseId(), "StandInAppOpenAdapter"}),
                     std::nullopt);
        });
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override {
        // The format is deduced from the request, as no argument carries it. Anything at the
        // bottom left is an MREC, and so is a fixed size 250 high elsewhere. An adaptive size that
        // happens to be 250 high stays a banner unless it is at the bottom left.
        const AdFormat f = position == AdPosition::BottomLeft || (!size.adaptive && size.height == 250)
                               ? AdFormat::Mrec
                               : AdFormat::Banner;
        auto view = std::make_shared<StandInBanner>(link_, f, size, unitId);
        // The view's own button reports clicks on it.
        std::weak_ptr<StandInBanner> weak = view;
        if (GameObject* root = view->view())
            if (auto* b = root->GetComponentInChildren<Button>(true))
                b->AddListener([weak] {
                    if (auto v = weak.lock()) v->Clicked();
                });
        views.push_back(view);
        return view;
    }
    // The inverse of the pixel conversion in the banner. At 1080 by 1920 it is 1080 / 2.75 =
    // 392.7, rounded to 393; at 1080 by 2400 the scale of about 1.12 brings it down to 351.
    int ScreenWidthDp() const override {
        StandInAds* ads = *link_;
        Vec2 screen = ads ? ads->gameObject()->engine().screenSize : kReference;
        return int(std::lround(screen.x / (kPixelsPerDp * UiScale(screen))));
    }

    bool started = false;
    // Weak, so the game's handle alone keeps a banner alive. Readers such as bannerShowing must
    // lock each entry and skip those that have expired.
    std::vector<std::weak_ptr<StandInBanner>> views;

  private:
    Link link_;
};

// ---- the mediation service --------------------------------------------------------------------
class StandInMediation : public MediationClient {
  public:
    explicit StandInMediation(Link link) : link_(std::move(link)) {}
    void SetUserId(const std::string& id) override { userId = id; }
    void InitializeSdk() override {
        StandInAds* ads = *link_;
        // Without a key the only sign is the log line: no event is raised, `started` stays false,
        // and each later load is answered with a failure.
        if (ads->settings->sdkKey.empty()) {
            Logger::Error("AppLovin MAX: no SDK key is configured; the service does not start");
            return;
        }
        // With Never, nothing is queued and the initialised event does not come. `starting` also
        // drops a repeated call made before the first has been delivered.
        if (ads->settings->mediationInit == StartUp::Never || starting) return;
        starting = true;
        ads->Post(ads->settings->mediationLatency, [this] {
            starting = false;
            started = true;
            OnSdkInitializedEvent.Invoke();
        });
    }

    void LoadInterstitial(const std::string& unit) override { Load(AdFormat::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const override {
        return Ready(AdFormat::Interstitial, unit);
    }
    void ShowInterstitial(const std::string& unit) override { Show(AdFormat::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) override { Load(AdFormat::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const override { return Ready(AdFormat::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) override { Show(AdFormat::Rewarded, unit); }

    // The map holds only whether each unit is meant to be shown; no view is made for it. Creating
    // a unit again resets it to hidden.
    void CreateBanner(const std::string& unit, BannerPosition) override { banners[unit] = false; }
    void SetBannerBackgroundColor(const std::string&, Colour) override {}
    void ShowBanner(const std::string& unit) override {
        // The count comes first because operator[] would add the unit, and showing a banner that
        // was never created would then create it.
        if (banners.count(unit)) banners[unit] = true;
    }
    void HideBanner(const std::string& unit) override {
        if (banners.count(unit)) banners[unit] = false;
    }
    void DestroyBanner(const std::string& unit) override { banners.erase(unit); }

    std::string userId;
    bool starting = false, started = false;
    std::map<std::string, bool> banners; // the mediation banner: nothing in the game starts it

  private:
    // The state of one unit in one format. A load sets `loading`, its delivery clears that and may
    // set `loaded`, and a show of any outcome clears `loaded`.
    struct Slot {
        AdFormat format;
        std::string unit;
        bool loading = false, loaded = false;
    };
    // The events of one full-screen format: the interstitial and the rewarded video load, show
    // and fail alike.
    struct FormatEvents {
        Event<std::string, MediationAdInfo>& loaded;
        Event<std::string, MediationError>& loadFailed;
        Event<std::string, MediationAdInfo>& displayed;
        Event<std::string, MediationAdInfo>& hidden;
        Event<std::string, MediationError, MediationAdInfo>& failedToDisplay;
    };
    FormatEvents events(AdFormat f) {
        if (f == AdFormat::Rewarded)
            return {OnRewardedAdLoadedEvent, OnRewardedAdLoadFailedEvent, OnRewardedAdDisplayedEvent,
                    OnRewardedAdHiddenEvent, OnRewardedAdFailedToDisplayEvent};
        return {OnInterstitialLoadedEvent, OnInterstitialLoadFailedEvent, OnInterstitialDisplayedEvent,
                OnInterstitialHiddenEvent, OnInterstitialAdFailedToDisplayEvent};
    }
    // A few units at most: a list. Nothing here holds a slot across a call that may add one.
    const Slot* find(AdFormat f, const std::string& unit) const {
        for (const Slot& s : slots_)
            if (s.format == f && s.unit == unit) return &s;
        return nullptr;
    }
    // Finds or adds. The const_cast only removes the const that find put on, since this method
    // runs on a client that is not const itself.
    Slot& slot(AdFormat f, const std::string& unit) {
        if (const Slot* s = find(f, unit)) return const_cast<Slot&>(*s);
        return slots_.emplace_back(Slot{f, unit});
    }
    bool Ready(AdFormat f, const std::string& unit) const {
        const Slot* s = find(f, unit);
        return s && s->loaded;
    }
    MediationAdInfo Info(const std::string& unit) const { return {unit, "StandInNetwork", 0.012}; }

    void Load(AdFormat f, const std::string& unit) {
        StandInAds* ads = *link_;
        // Before the start has completed, a load fails on a later frame and creates no slot. The
        // game has to ask again once the initialised event has come.
        if (!started) {
            ads->Post(0, [this, f, unit] {
                events(f).loadFailed.Invoke(unit, {-5209, "The SDK has not been initialised."});
            });
            return;
        }
        Slot& s = slot(f, unit);
        if (s.loading) return; // one load at a time per unit, as the service does
        // An ad already waiting is announced again without a new draw, so a repeated request
        // cannot lose it.
        if (s.loaded) {
            ads->Post(0, [this, f, unit] { events(f).loaded.Invoke(unit, Info(unit)); });
            return;
        }
        s.loading = true;
        ads->Post(ads->settings->of(f).latency, [this, f, unit, ads] {
            // Looked up again by format and unit, because other units may have been added during
            // the delay and moved the list's storage.
            Slot& sl = slot(f, unit);
            sl.loading = false;
            LoadOutcome out = DrawLoad(*ads, f);
            if (!out.ok) {
                // The network's codes are turned into this service's own: 3 becomes 204, while 2
                // becomes -1002 and 0 becomes -1000.
                events(f).loadFailed.Invoke(unit, {out.code == 3 ? 204 : -1000 - out.code, out.message});
                return;
            }
            sl.loaded = true;
            events(f).loaded.Invoke(unit, Info(unit));
        });
    }

    void Show(AdFormat f, const std::string& unit) {
        StandInAds* ads = *link_;
        const bool rewarded = f == AdFormat::Rewarded;
        Slot& s = slot(f, unit);
        if (!s.loaded || ads->fullScreen() != FullScreen::None) {
            // The message is chosen before `loaded` is cleared on the next step; the other way
            // round, it would always say the ad is not ready.
            MediationError e{-23, s.loaded ? "Another full-screen ad is showing." : "The ad is not ready."};
            s.loaded = false; // a failed display uses the ad up: the next show needs a new load
            ads->Post(0, [this, f, unit, e] { events(f).failedToDisplay.Invoke(unit, e, Info(unit)); });
            return;
        }
        // The ad is used up as soon as it opens, so IsInterstitialReady and IsRewardedAdReady are
        // false during the display and the game may load the next one meanwhile.
        s.loaded = false;
        StandInAds::FullScreenAd ad;
        ad.kind = rewarded ? FullScreen::Rewarded : FullScreen::Interstitial;
        ad.onClosed = [this, ads, f, unit](bool) {
            ads->Post(0, [this, f, unit] { events(f).hidden.Invoke(unit, Info(unit)); });
        };
        if (rewarded)
            ad.onReward = [this, ads, unit] {
                ads->Post(0, [this, unit] {
                    OnRewardedAdReceivedRewardEvent.Invoke(unit, {"Reward", 1}, Info(unit));
                });
            };
        ads->OpenFullScreen(std::move(ad));
        ads->Post(0, [this, f, unit] {
            events(f).displayed.Invoke(unit, Info(unit));
            if (f == AdFormat::Rewarded) OnRewardedAdRevenuePaidEvent.Invoke(unit, Info(unit));
        });
    }

    Link link_;
    std::vector<Slot> slots_;
};

// ---- the consent service ------------------------------------------------------------------------
class StandInConsentForm : public ConsentForm, public std::enable_shared_from_this<StandInConsentForm> {
  public:
    StandInConsentForm(Link link, StandInConsent* client) : link_(std::move(link)), client_(client) {}
    // Defined further down because it calls StandInConsent::Answer, which needs the complete
    // class.
    void Show(std::function<void(std::optional<FormError>)> onDismissed) override;

  private:
    Link link_;
    StandInConsent* client_;
};

class StandInConsent : public ConsentClient {
  public:
    explicit StandInConsent(Link link) : link_(std::move(link)) {}
    void Update(const ConsentRequestParameters& request,
                std::function<void(std::optional<FormError>)> onUpdated) override {
        StandInAds* ads = *link_;
        lastRequest = request;
        ads->Post(ads->settings->consentLatency, [this, ads, onUpdated] {
            // The reset is a one-time request: the flag is cleared as it is carried out. It comes
            // before the connection test, so the stored answer is erased even if this update then
            // fails.
            if (ads->settings->consentReset) {
                ads->settings->consentReset = false;
                if (auto* p = ads->gameObject()->engine().preferences()) {
                    p->DeleteKey(kConsentStatusKey);
                    p->DeleteKey(kConsentChoiceKey);
                    p->Save();
                }
            }
            // A failure leaves `updated` and `eea` as they were, so results of an earlier
            // successful update remain in force.
            if (ads->settings->consentError || !ads->deviceOnline()) {
                onUpdated(FormError{2, "Error making request: the consent service cannot be reached."});
                return;
            }
            updated = true;
            eea = ads->settings->consentEEA;
            onUpdated(std::nullopt);
        });
    }
    bool IsConsentFormAvailable() const override { return updated && eea && (*link_)->settings->consentForm; }
    void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) override {
        StandInAds* ads = *link_;
        Link link = link_;
        // Availability is tested at delivery, so an update that completes during the delay still
        // counts.
        ads->Post(ads->settings->consentLatency, [this, link, onLoaded] {
            if (!IsConsentFormAvailable()) {
                onLoaded(nullptr, FormError{7, "No available form can be built."});
                return;
            }
            onLoaded(std::make_shared<StandInConsentForm>(link, this), std::nullopt);
        });
    }
    // A stored answer wins over everything else, so a player who answered in an earlier run is
    // Obtained before Update has been called. Without one, the status is Unknown until an update
    // succeeds, then Required or NotRequired by region.
    ConsentStatus GetConsentStatus() const override {
        StandInAds* ads = *link_;
        PreferenceStore* p = ads ? ads->gameObject()->engine().preferences() : nullptr;
        if (p && p->GetString(kConsentStatusKey, "") == "obtained") return ConsentStatus::Obtained;
        if (!updated) return ConsentStatus::Unknown;
        return eea ? ConsentStatus::Required : ConsentStatus::NotRequired;
    }
    // 1 is consent, 2 is refusal and 0 is closing the dialog. Both 1 and 2 store "obtained",
    // because the status says that the player answered, not what the answer was. 0 stores nothing,
    // so the status stays Required and the form can be asked for again.
    void Answer(int choice) {
        StandInAds* ads = *link_;
        PreferenceStore* p = ads ? ads->gameObject()->engine().preferences() : nullptr;
        if (!p || choice == 0) return;
        p->SetString(kConsentStatusKey, "obtained");
        p->SetString(kConsentChoiceKey, choice == 1 ? "consent" : "no-consent");
        p->Save();
    }

    ConsentRequestParameters lastRequest;
    bool updated = false, eea = false;

  private:
    Link link_;
};

void StandInConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
    StandInAds* ads = *link_;
    if (!ads) return;
    if (ads->consentDialogShowing()) {
        ads->Post(0, [onDismissed] { onDismissed(FormError{5, "A consent form is already showing."}); });
        return;
    }
    StandInConsent* client = client_;
    ads->OpenConsentDialog([ads, client, onDismissed](int choice) {
        // The answer is stored before the callback is queued, so a game that reads the consent
        // status in `onDismissed` sees the new one. Closing without an answer also reports no
        // error.
        client->Answer(choice);
        ads->Post(0, [onDismissed] { onDismissed(std::nullopt); });
    });
}

// ---- the component --------------------------------------------------------------------------------
StandInAds::StandInAds() : link_(std::make_shared<StandInAds*>(this)) {
    network_ = std::make_unique<StandInNetwork>(link_);
    mediation_ = std::make_unique<StandInMediation>(link_);
    consent_ = std::make_unique<StandInConsent>(link_);
}

StandInAds::~StandInAds() {
    *link_ = nullptr;
}

// The client belongs to the component, so the reference is good only as long as the component
// lives. The same holds for the two below.
AdNetworkClient& StandInAds::network() {
    return *network_;
}
MediationClient& StandInAds::mediation() {
    return *mediation_;
}
ConsentClient& StandInAds::consent() {
    return *consent_;
}

double StandInAds::now() const {
    return gameObject()->engine().realtime();
}

bool StandInAds::deviceOnline() const {
    return gameObject()->engine().reachability != NetworkReachability::NotReachable;
}

// The path by which the clients report back to the game. The frame number is kept so that Update
// holds an event back until a later frame, even with no delay. A negative delay counts as 0.
void StandInAds::Post(float delaySeconds, std::function<void()> event) {
    queue_.push_back(
        {now() + std::max(0.0f, delaySeconds), gameObject()->engine().frameCount(), std::move(event)});
}

void StandInAds::Awake() {
    Engine& e = gameObject()->engine();
    e.DontDestroyOnLoad(gameObject());
    // Publishes the three clients together as the engine's ad services. FindStandInAds later gets
    // back to this component through the network client.
    SetClients(e, {network_.get(), mediation_.get(), consent_.get()});
    BuildFullScreenView();
}

void StandInAds::OnDestroy() {
    Engine& e = gameObject()->engine();
    // The clients are withdrawn only if they are still this component's, so that going down does
    // not remove others that were installed since.
    if (ClientsOf(e).network == network_.get()) SetClients(e, {});
    e.overlayInsets = {};
    // Events still waiting are dropped, not delivered: their callbacks will not be called.
    queue_.clear();
}

void StandInAds::OnApplicationPause(bool paused) {
    const AppState state = paused ? AppState::Background : AppState::Foreground;
    // Queued like the other events, so listeners hear of the change in a later Update and not
    // inside the engine's own pause call.
    Post(0, [this, state] { network_->RaiseAppState(state); });
}

void StandInAds::Update() {
    // The generator is seeded only when the setting differs from the seed in use. Seeding every
    // frame would restart the sequence, and each draw would begin with the same number.
    if (settings->seed != seededWith_) {
        random_.Seed(settings->seed);
        seededWith_ = settings->seed;
    }
    // The rewarded video earns its reward at the end of the whole watch.
    if (full_.kind == FullScreen::Rewarded && !full_.rewarded &&
        fullScreenSeconds() >= settings->rewardedWatch) {
        // Set before the callback so the reward is given once per display, though the condition
        // stays true on every following frame until the ad closes.
        full_.rewarded = true;
        ++rewardsReported;
        if (full_.onReward) full_.onReward();
    }
    // Runs after the reward check, so the text changes to "Reward earned!" and the button to
    // "Close" in the same frame the reward is earned.
    RefreshFullScreen();
    // What is due, in the order it was queued; what this delivery queues waits for a later pass.
    const uint64_t frame = gameObject()->engine().frameCount();
    const double t = now();
    // An event posted in frame 10 with no delay is delivered in frame 11 at the earliest. The
    // small tolerance keeps rounding in the sum of time and delay from costing an extra frame.
    const auto isDue = [&](const Queued& q) { return q.frame < frame && q.due <= t + 1e-9; };
    if (std::none_of(queue_.begin(), queue_.end(), isDue)) return; // most frames
    std::vector<Queued> later;
    std::vector<Queued> due;
    for (auto& q : queue_)
        (isDue(q) ? due : later).push_back(std::move(q));
    // The waiting events go back before any due one runs, because an event may call Post. That
    // then appends to `queue_` while the loop below walks its own separate list. Events due in the
    // same pass run in the order they were posted, even if a later one had the shorter delay.
    queue_ = std::move(later);
    for (auto& q : due)
        if (q.event) q.event();
}

// Zero when nothing is up, so a stale `shownAt` is never measured against.
double StandInAds::fullScreenSeconds() const {
    return full_.kind == FullScreen::None ? 0 : now() - full_.shownAt;
}

// ---- the full-screen stand-in -------------------------------------------------------------------
const kit::Style& StandInAds::style() const {
    return settings && settings->style ? *settings->style : kit::PlainStyle();
}

// Built once, when the component awakes, and then switched on and off. OpenFullScreen relies on
// the pieces stored here and does not create them.
void StandInAds::BuildFullScreenView() {
    kit::Kit ui(gameObject()->engine(), style());
    fullView_ = Root(ui, "StandInAd", 1000);
    Image* backdrop = ui.Picture(fullView_, "AdBackground", kit::Fill(), "", kCreative.backdrop);
    backdrop->raycastTarget = true; // the game behind cannot be touched
    // The backdrop covers the whole screen; its marks, timers and close control keep clear of a
    // phone's notch and home bar.
    GameObject* bg = ui.Rect(backdrop->gameObject(), "AdSafeArea", kit::Fill());
    bg->AddComponent<SafeArea>()->clearOfOverlays = false;
    // One more than the table, for the base in made[0].
    GameObject* made[std::size(kFullScreenPieces) + 1];
    BuildPieces(ui, bg, kFullScreenPieces, int(std::size(kFullScreenPieces)), made);
    fullTitle_ = made[kTitle]->GetComponent<Text>();
    fullProgress_ = made[kProgress]->GetComponent<Image>();
    // The bar grows through fillAmount, from 0 to 1, while its rectangle keeps the full width of
    // the track.
    fullProgress_->fillMethod = FillMethod::Horizontal;
    fullCountdown_ = made[kCountdown]->GetComponent<Text>();
    fullClose_ = ui.Action(bg, "AdCloseButton", kit::At({0.5f, 0.87f}, {}, {620, 150}),
                           kit::ButtonKind::Muted, "Close", "", [this] { CloseFullScreen(); });
    // The label is taken as the button's first child, so this depends on the kit's Action putting
    // it there.
    fullCloseLabel_ = fullClose_->gameObject()->child(0)->GetComponent<Text>();
    fullView_->SetActive(false);
}

// The caller must have seen that fullScreen() is None. Nothing is checked here, and opening over
// another ad would replace its callbacks, so its `onClosed` would never run. The start time and
// reward flag are set here whatever the caller passed.
void StandInAds::OpenFullScreen(FullScreenAd ad) {
    full_ = std::move(ad);
    full_.shownAt = now();
    full_.rewarded = false;
    ++fullScreenShown;
    fullTitle_->text = full_.kind == FullScreen::Rewarded  ? "Rewarded video"
                       : full_.kind == FullScreen::AppOpen ? "Welcome back!"
                                                           : "Interstitial ad";
    fullView_->SetActive(true);
    // Brings the bar, countdown and button up to date at once; otherwise they would show the end
    // of the previous ad until the next Update.
    RefreshFullScreen();
}

void StandInAds::CloseFullScreen() {
    if (full_.kind == FullScreen::None) return;
    // The ad is moved out and the state reset before the callback, so code run by `onClosed`
    // already finds no full-screen ad. A second press of the button then stops at the check above.
    // The explicit reset is needed because moving leaves `kind` unchanged.
    FullScreenAd closing = std::move(full_);
    full_ = {};
    fullView_->SetActive(false);
    if (closing.onClosed) closing.onClosed(closing.rewarded);
}

void StandInAds::RefreshFullScreen() {
    if (full_.kind == FullScreen::None || !fullView_) return;
    const double up = fullScreenSeconds();
    // Rounds up, so 0.8 seconds left reads as 1, and time past the end reads as 0. The small
    // subtraction stops a remainder of 3.0000001 from showing as 4.
    auto secondsLeft = [&](float total) { return int(std::ceil(std::max(0.0, double(total) - up) - 1e-6)); };
    if (full_.kind == FullScreen::Rewarded) {
        // The lower limit avoids dividing by zero when the watch is set to 0. With a watch of 30
        // and 12 seconds gone, the bar is at 0.4 and the text says "Reward in 18 s".
        const float watch = std::max(0.001f, settings->rewardedWatch);
        fullProgress_->fillAmount = float(std::clamp(up / watch, 0.0, 1.0));
        fullCountdown_->text =
            full_.rewarded ? "Reward earned!"
                           : "Reward in " + std::to_string(secondsLeft(settings->rewardedWatch)) + " s";
        fullCloseLabel_->text = full_.rewarded ? "Close" : "Skip (no reward)";
        // A rewarded video can be closed at any time. Doing so early means the reward callback
        // never runs, which is what the button's text warns of.
        fullClose_->gameObject()->SetActive(true);
    } else {
        const float wait =
            full_.kind == FullScreen::AppOpen ? settings->appOpenClose : settings->interstitialClose;
        // With a wait of 5 and 2 seconds gone, the bar is at 0.4, the text says "Close in 3 s" and
        // the button is hidden. A wait of 0 gives a full bar and a button from the first frame,
        // without a division.
        const bool canClose = up >= wait;
        fullProgress_->fillAmount = float(std::clamp(wait > 0 ? up / wait : 1.0, 0.0, 1.0));
        fullCountdown_->text = canClose ? "" : "Close in " + std::to_string(secondsLeft(wait)) + " s";
        fullCloseLabel_->text = "Close";
        fullClose_->gameObject()->SetActive(canClose);
    }
}

// Gives the button only while it is on screen, so during the wait of an interstitial or app-open
// ad the result is null.
Button* StandInAds::closeButton() const {
    if (full_.kind == FullScreen::None || !fullClose_ || !fullClose_->gameObject()->activeInHierarchy())
        return nullptr;
    return fullClose_;
}

// ---- banners ---------------------------------------------------------------------------------------
GameObject* StandInAds::MakeBannerView(bool mrec) {
    using kit::TextRole;
    kit::Kit ui(gameObject()->engine(), style());
    GameObject* root = Root(ui, mrec ? "StandInMREC" : "StandInBanner", 900);
    const kit::Place place = mrec ? kit::Place{{0, 1}, {0, 1}, {0, 1}, {}, {825, 687}}
                                  : kit::Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {1080, 137}};
    // Anchored to the bottom of the safe area, as the ad client anchors its banners: over a
    // phone's home bar, not under it.
    GameObject* safe = ui.Rect(root, "SafeArea", kit::Fill());
    safe->AddComponent<SafeArea>()->clearOfOverlays = false;
    Image* face = ui.Picture(safe, mrec ? "MRECAd" : "BannerAd", place, "", ui.colour().card);
    face->raycastTarget = true;
    GameObject* box = face->gameObject();
    // Added without a listener, as the banner object does not exist yet; CreateBannerView attaches
    // the click handler afterwards.
    box->AddComponent<Button>();
    GameObject* mark =
        ui.Picture(box, "AdMark", {{0, 0}, {0, 0}, {0, 0}, {8, 8}, {64, 40}}, "", kCreative.mark, 8)
            ->gameObject();
    ui.Label(mark, "AdMarkText", kit::Fill(), "AD", TextRole::Caption, kCreative.markInk);
    ui.Label(box, "Content", kit::Fill(), "", mrec ? TextRole::Heading : TextRole::Label, ui.colour().ink);
    return root;
}

// Changes only the text and the face's colour. Whether the view is active is Apply's business, so
// this may run on a hidden banner too.
void StandInAds::SetBannerContent(GameObject* view, bool loaded, const std::string& text) {
    GameObject* safe = view->child(0);
    GameObject* box = safe ? safe->child(0) : nullptr;
    if (!box) return;
    if (GameObject* content = box->FindChild("Content"))
        if (auto* t = content->GetComponent<Text>()) t->text = loaded ? text : "";
    // An empty banner shows as a quiet well until its ad arrives.
    if (auto* img = box->GetComponent<Image>())
        img->color = loaded ? style().colour.card : style().colour.well;
}

// Counts a view that is neither hidden nor destroyed, even if no ad has arrived in it yet. The
// equality picks the one kind asked for: the MREC or everything else.
bool StandInAds::bannerShowing(bool mrec) const {
    for (auto& w : network_->views)
        if (auto v = w.lock())
            if (v->visible() && (v->format() == AdFormat::Mrec) == mrec) return true;
    return false;
}

// ---- the consent dialog ---------------------------------------------------------------------------
bool StandInAds::consentDialogShowing() const {
    return consentDialog && consentDialog->activeSelf();
}

void StandInAds::OpenConsentDialog(std::function<void(int choice)> onChoice) {
    using kit::At;
    using kit::ButtonKind;
    using kit::TextRole;
    Engine& e = gameObject()->engine();
    // The dialog is built anew for each opening, because its buttons carry this call's callback.
    // The one left inactive by an earlier choice is destroyed first.
    if (consentDialog) e.Destroy(consentDialog);
    kit::Kit ui(e, style());
    const kit::Palette& colour = ui.colour();
    consentDialog = Root(ui, "StandInConsent", 1100);
    GameObject* shade = ui.Shade(consentDialog, "ConsentShade");
    GameObject* panel = ui.Card(shade, "ConsentPanel", At({0.5f, 0.5f}, {}, {940, 1080}));
    ui.Label(panel, "ConsentTitle", At({0.5f, 0}, {0, 165}, {860, 90}), "Ringlet values your privacy",
             TextRole::Heading, colour.ink);
    // Short lines: the rounded face is wide, and the card is as narrow as a small phone.
    const char* lines[] = {"We and our partners store and read", "data on your device to show",
                           "personalised ads and measure how",   "they perform. You can change",
                           "your choice at any time.",           "(Stand-in consent form for testing.)"};
    // Lines are 62 apart and 60 high, so they do not overlap: the first is centred at 245 and the
    // last at 555. On the 1080-high card the upper button is centred at 780 and begins at 710,
    // which leaves room for about two more lines.
    for (int i = 0; i < 6; ++i)
        ui.Label(panel, "ConsentText" + std::to_string(i), At({0.5f, 0}, {0, 245 + float(i) * 62}, {820, 60}),
                 lines[i], i == 5 ? TextRole::Caption : TextRole::Body, colour.softInk);
    // Makes one handler per button, each with its own copy of the callback and its number. The
    // dialog is hidden before the callback runs, so consentDialogShowing is already false there.
    auto choose = [this, onChoice](int choice) {
        return [this, onChoice, choice] {
            if (consentDialog) consentDialog->SetActive(false);
            onChoice(choice);
        };
    };
    ui.Action(panel, "ConsentAgreeButton", At({0.5f, 1}, {0, -300}, {760, 140}), ButtonKind::Primary,
              "Consent", "", choose(1));
    ui.Action(panel, "ConsentDisagreeButton", At({0.5f, 1}, {0, -135}, {760, 140}), ButtonKind::Muted,
              "Do not consent", "", choose(2));
    ui.Close(panel, "ConsentDismissButton", choose(0));
}

// ---- installing -------------------------------------------------------------------------------------
StandInAds* InstallStandInAds(Engine& engine, std::shared_ptr<StandInSettings> settings) {
    GameObject* o = engine.CreateObject("AdServices");
    auto* ads = o->AddComponent<StandInAds>();
    if (settings) ads->settings = std::move(settings);
    return ads;
}

// The result is null when the installed network is another implementation or when none is
// installed, since the cast gives null in both cases.
StandInAds* FindStandInAds(const Engine& engine) {
    auto* network = dynamic_cast<StandInNetwork*>(ClientsOf(engine).network);
    return network ? network->owner() : nullptr;
}

} // namespace eng::ads
