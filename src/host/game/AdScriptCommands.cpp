// The ads' script command: the stand-in clients' settings and the outcome of a rewarded video.
//
//   ad set KEY VALUE     a setting of the stand-in ad clients (docs/scripting.md, Ads)
//   ad settings          print the settings
//   ad reward grant      the rewarded video that the waiting screen starts is watched to its reward
//                        and closed (waits for the video, then for the whole watch time)
//   ad reward withhold   the rewarded video is closed early: nothing is granted
//   ad close             the full-screen ad's close control is pressed (it must be showing)
//   ad banner|mrec show|hide|destroy   the coordinator's banner operations, as a control calls them
#include <functional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/RewardedVideoLoadingScreen.h"
#include "host/game/AdScriptCommands.h"
#include "host/runner/ScriptHooks.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/ads/StandInAds.h"
#include "scenes/AdObjects.h"

namespace ringlet {

namespace {

constexpr int kFramesPerSecond = 120;

// Runs frames until `done` holds, at most `seconds` of real time; false when it never did.
bool RunUntil(script::ScriptContext& ctx, double seconds, const std::function<bool()>& done,
              std::string& error) {
    const int limit = int(seconds * kFramesPerSecond);
    for (int i = 0; i < limit && !done(); ++i)
        if (!ctx.RunFrames(1, error)) return false;
    if (!done() && error.empty()) error = "timed out";
    return done();
}

// A finger on the control and off it in the next frame, where its click comes.
bool Press(script::ScriptContext& ctx, eng::Button* button, std::string& error) {
    eng::Engine& e = ctx.engine();
    eng::Rect r = button->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(e.screenSize);
    eng::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    if (e.ButtonAt(at) != button) {
        error = "the close control of the ad is covered";
        return false;
    }
    e.PointerDown(at);
    if (!ctx.RunFrames(1, error)) return false;
    e.PointerUp(at);
    return ctx.RunFrames(1, error);
}

// Without stand-in clients (a build whose host has none) the mediation service's events are
// delivered straight on the frame loop, as before there were clients.
std::string RewardWithoutClients(script::ScriptContext& ctx, bool granted) {
    if (granted && !AdManager::NotifyReward) ctx.Print("ad reward grant: no reward callback is stored");
    eng::Tween::DelayedCall(
        0,
        [granted] {
            if (granted)
                AdManager::GrantRewardForTesting();
            else
                AdManager::WithholdRewardForTesting();
        },
        true);
    std::string error;
    if (!ctx.RunFrames(1, error)) return error;
    return {};
}

std::string Reward(script::ScriptContext& ctx, bool granted) {
    eng::ads::StandInAds* ads = eng::ads::FindStandInAds(ctx.engine());
    if (!ads) return RewardWithoutClients(ctx, granted);
    const std::string what = granted ? "ad reward grant: " : "ad reward withhold: ";
    std::string error;
    if (ads->fullScreen() != eng::ads::FullScreen::Rewarded) {
        RewardedVideoLoadingScreen* screen = scenes::RewardedWaitingScreen();
        auto waiting = [screen] {
            return screen && screen->gameObject()->activeSelf() && screen->loadingBar &&
                   screen->loadingBar->activeSelf();
        };
        if (!waiting()) return what + "no rewarded video is playing and the waiting screen is not polling";
        // Ten checks, one a second, then the popup.
        RunUntil(
            ctx, 11, [&] { return ads->fullScreen() == eng::ads::FullScreen::Rewarded || !waiting(); },
            error);
        if (ads->fullScreen() != eng::ads::FullScreen::Rewarded) {
            if (!error.empty() && error != "timed out") return error;
            return what + "no rewarded video started (the waiting screen " +
                   (screen->popup && screen->popup->activeSelf() ? "offers retry and cancel)" : "closed)");
        }
        error.clear();
    }
    if (granted) {
        const double watch = ads->settings->rewardedWatch + 1;
        if (!RunUntil(
                ctx, watch, [&] { return ads->rewardEarned(); }, error))
            return what + (error == "timed out" ? "the video did not reward within its watch time" : error);
        // The reward event comes in the frame after the watch ends.
        if (!ctx.RunFrames(1, error)) return error;
    }
    eng::Button* close = ads->closeButton();
    if (!close) return what + "the video has no close control";
    if (!Press(ctx, close, error)) return error;
    return ctx.RunFrames(1, error) ? std::string() : error;
}

std::string Command(script::ScriptContext& ctx, const std::vector<std::string>& args) {
    const char* usage = "ad takes: set KEY VALUE, settings, reward grant, reward withhold, close, "
                        "banner|mrec show|hide|destroy";
    eng::ads::StandInAds* ads = eng::ads::FindStandInAds(ctx.engine());
    if (args.size() == 2 && args[0] == "reward" && (args[1] == "grant" || args[1] == "withhold"))
        return Reward(ctx, args[1] == "grant");
    if (args.size() == 3 && args[0] == "set") {
        if (!ads) return "ad set: this build has no stand-in ad clients";
        std::string error;
        return ads->settings->Set(args[1], args[2], error) ? std::string() : error;
    }
    if (args.size() == 1 && args[0] == "settings") {
        if (!ads) return "ad settings: this build has no stand-in ad clients";
        for (const std::string& line : ads->settings->Describe())
            ctx.Print(line);
        return {};
    }
    if (args.size() == 1 && args[0] == "close") {
        if (!ads) return "ad close: this build has no stand-in ad clients";
        eng::Button* close = ads->closeButton();
        if (!close)
            return ads->fullScreen() == eng::ads::FullScreen::None ? "ad close: no full-screen ad is showing"
                                                                   : "ad close: the ad cannot be closed yet";
        std::string error;
        return Press(ctx, close, error) ? std::string() : error;
    }
    if (args.size() == 2 && (args[0] == "banner" || args[0] == "mrec") &&
        (args[1] == "show" || args[1] == "hide" || args[1] == "destroy")) {
        AdManager* a = AdManager::instance;
        if (!a) return "ad " + args[0] + ": there is no ad coordinator";
        const bool mrec = args[0] == "mrec";
        if (args[1] == "show")
            mrec ? a->ShowMRECBanner() : a->ShowSmallBanner();
        else if (args[1] == "hide")
            mrec ? a->HideMRECBanner() : a->HideSmallBanner();
        else
            mrec ? a->DestroyMRECAd() : a->DestroyAd();
        return {};
    }
    return usage;
}

} // namespace

void InstallAdScriptCommands(script::ScriptHooks& hooks) {
    hooks.Add("ad", Command,
              "set KEY VALUE | settings | reward grant|withhold | banner|mrec show|hide|destroy | close",
              "the stand-in ad clients: their settings, a rewarded video's outcome, banners, closing an ad");
}

} // namespace ringlet
