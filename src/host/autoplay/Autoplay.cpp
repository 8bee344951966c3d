// Autoplay of a level by its stored solution.
#include "host/autoplay/Autoplay.h"

#include "board/BoardState.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "platform/UI.h"
#include "platform/ads/StandInAds.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/ShippedLevels.h"

namespace ringlet::autoplay {
namespace {

// A missing manager or panel reads as not shown yet, so a wait on this simply goes on.
bool WinShown() {
    SoundManager* sm = SoundManager::instance;
    return sm && sm->WinPanel && sm->WinPanel->activeInHierarchy();
}

} // namespace

// Parses the level file only for its solution; the scene is loaded separately by index. Every
// early return leaves `won` false with `problem` set, and `moves` tells how far the replay got,
// while the time and frame figures stay 0.
LevelRun PlayLevel(headless::HeadlessHost& host, int level, Checks checks) {
    LevelRun run;
    run.level = level;
    auto files = ShippedLevels();
    if (level < 1 || level > int(files.size())) {
        run.problem = "no such level";
        return run;
    }
    LevelParseResult parsed = ParseLevel(files[size_t(level - 1)].text, files[size_t(level - 1)].fileName);
    if (!parsed.ok()) {
        run.problem = parsed.error.message();
        return run;
    }
    eng::Engine& e = host.engine();
    e.LoadScene(scenes::LevelSceneIndex(level));
    // Kept as a starting point because one host may play several levels in a row, so the figures
    // must be differences.
    double start = e.time();
    std::uint64_t startFrame = e.frameCount();
    auto check = [&]() -> bool {
        std::string p = board::CheckBoardInvariants(e);
        if (!p.empty()) run.problem = "frame " + std::to_string(e.frameCount()) + ": " + p;
        return p.empty();
    };
    auto frame = [&]() -> bool {
        host.Frame();
        return checks == Checks::AtRest || check();
    };
    // Runs frames until `done` holds, at most `limit` game seconds.
    auto until = [&](auto done, double limit, const char* what) -> bool {
        double t0 = e.time();
        // The condition is tested before any frame is run, so one that already holds costs no game
        // time. The limit is in game seconds, so a slow machine does not cause a timeout.
        while (!done()) {
            if (!frame()) return false;
            if (e.time() - t0 > limit) {
                run.problem = std::string("timed out waiting for ") + what;
                return false;
            }
        }
        return true;
    };
    // A full-screen ad (the interstitial after a win) is closed as a player closes it, once its
    // close control shows.
    auto closeAd = [&]() -> bool {
        eng::ads::StandInAds* ads = eng::ads::FindStandInAds(e);
        if (!ads || ads->fullScreen() == eng::ads::FullScreen::None) return true;
        if (!until([&] { return ads->closeButton() != nullptr; }, 30, "the ad's close control")) return false;
        ads->closeButton()->Click();
        ++run.adsClosed;
        // One frame lets the game act on the click before the next tap.
        return frame();
    };
    auto tap = [&](int pole) -> bool {
        // Done before every tap, because an ad may open between the two taps of a move.
        if (!closeAd()) return false;
        auto at = scenes::PoleScreenPoint(e, pole);
        if (!at) {
            run.problem = "pole " + std::to_string(pole) + " is not on the screen";
            return false;
        }
        e.PointerDown(*at);
        e.PointerUp(*at);
        return frame();
    };
    // The first frame is run outright, since `until` would otherwise ask BoardStill before the new
    // scene had stepped at all.
    if (!frame() || !until(BoardStill, 2, "the board to start")) return run;
    for (const LevelMove& m : parsed.level->solution) {
        // A failed first tap stops the second. A move is counted once both taps are sent, before
        // the board settles.
        if (!tap(m.from) || !tap(m.to)) return run;
        ++run.moves;
        if (!until(BoardStill, 5, "the board to settle")) return run;
        // In the other mode `frame` has already checked this state.
        if (checks == Checks::AtRest && !check()) return run;
    }
    if (!until(WinShown, 10, "the win panel")) return run;
    run.won = true;
    run.gameSeconds = e.time() - start;
    run.frames = e.frameCount() - startFrame;
    return run;
}

} // namespace ringlet::autoplay
