// The desktop window's command line.
#include "DesktopOptions.h"

#include <algorithm>

#include "host/runner/ScriptParser.h"
#include "platform/ads/StandInSettings.h"
#include "scenes/BoardLayout.h"

namespace ringlet::desktop {

// Turns the window's argument list into a DesktopOptions in one pass from left to right.
// ParseDesktopOptions matches the options that stand alone, then pairs each other name with the
// argument after it, leaving times and sizes to the two helpers and other numbers to the script
// parser. The first argument it cannot use ends the pass with the reason in `error`. Rules between
// options are checked after the pass, so their order on the command line does not matter.
const char* const kDesktopUsage =
    "usage: ringlet-desktop [--scene N | --level FILE] [--script FILE] [--screenshot-at T:FILE.png]...\n"
    "                       [--quit-after T] [--fixed-step] [--fast] [--size WxH] [--safe-area T,R,B,L] "
    "[--seed N] [--prefs FILE]\n"
    "                       [--ad KEY=VALUE]...\n"
    "  --scene N               start scene N (default 0, the boot scene, which opens the menu)\n"
    "  --level FILE            start a level file\n"
    "  --script FILE           run a script (docs/scripting.md) in the window; the status is the script's\n"
    "  --screenshot-at T:FILE  at game time T (seconds) write the frame as a PNG (repeatable)\n"
    "  --quit-after T          quit at game time T\n"
    "  --fixed-step            1/120 s of game time per frame whatever the clock says (reproducible shots)\n"
    "  --fast                  no frame cap and no vsync: frames as fast as they can be drawn\n"
    "  --size WxH              the window size (default 540x960)\n"
    "  --safe-area T,R,B,L     act as a phone whose notch and home bar cover these edges (pixels)\n"
    "  --seed N                seed the random source (default: from the clock, fixed with --fixed-step)\n"
    "  --prefs FILE            with --script: keep the preferences in FILE (else in memory)\n"
    "  --ad KEY=VALUE          a setting of the stand-in ad clients (repeatable; docs/scripting.md, Ads):\n"
    "                          rewarded.fill=0.5, interstitial.latency=3, consent.region=eea, ...\n"
    "Without a display: xvfb-run -a ringlet-desktop --level data/levels/level-003.json --fixed-step\n"
    "                   --screenshot-at 2:shot.png --quit-after 2.1\n";

namespace {

// Writing the test as !(t >= 0) refuses a NaN along with negatives, since every comparison with
// NaN is false. `out` is written only on success.
bool ParseTime(const std::string& text, double& out) {
    auto t = script::ParseNumber(text);
    if (!t || !(*t >= 0) || *t > 1e6) return false;
    out = *t;
    return true;
}

// Splits at the first lower-case x: "540x960" gives "540" and "960". Both sides must pass before
// either output is written, so a refused size leaves the old width and height whole.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto a = script::ParseInteger(text.substr(0, x));
    auto b = script::ParseInteger(text.substr(x + 1));
    constexpr int lo = layout::kSmallestScreenSide, hi = layout::kLargestScreenSide;
    if (!a || !b || *a < lo || *b < lo || *a > hi || *b > hi) return false;
    w = int(*a);
    h = int(*b);
    return true;
}

} // namespace

// Fields are filled as the arguments are read, so after a false return `o` may hold the options
// that came before the bad one. A repeated option overwrites its earlier value, while
// --screenshot-at and --ad add to their lists.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after the flag, so a bad argument later on still makes the call
            // fail.
            o.help = true;
            continue;
        }
        if (a == "--fixed-step") {
            o.fixedStep = true;
            continue;
        }
        if (a == "--fast") {
            o.fast = true;
            continue;
        }
        // rfind with position 0 can match only at the start, which makes this a starts-with test.
        if (a.rfind("--", 0) != 0) {
            error = "unknown argument " + a;
            return false;
        }
        // An option without a value has to be matched above this point, or it would swallow the
        // next argument.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The value is taken as it stands, even when it begins with dashes: "--level --fast" names
        // a level file "--fast".
        const std::string& v = args[++i];
        if (a == "--scene") {
            auto n = script::ParseInteger(v);
            if (!n || *n < 0 || *n > 1'000'000) {
                error = "--scene takes a scene index";
                return false;
            }
            o.scene = int(*n);
        } else if (a == "--level") {
            o.level = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--prefs") {
            o.prefsFile = v;
        } else if (a == "--screenshot-at") {
            // The time comes first, so a path may hold colons of its own.
            const size_t colon = v.find(':');
            TimedShot shot;
            // The missing colon is tested first because npos + 1 wraps to 0 and would pass the
            // last test. For "2:shot.png" the colon is at 1, the time is "2" and the path starts
            // at 2; "2:" has nothing after the colon and is refused.
            if (colon == std::string::npos || !ParseTime(v.substr(0, colon), shot.time) ||
                colon + 1 >= v.size()) {
                error = "--screenshot-at takes TIME:FILE.png (game seconds, then the file)";
                return false;
            }
            shot.path = v.substr(colon + 1);
            o.shots.push_back(shot);
        } else if (a == "--quit-after") {
            double t = 0;
            if (!ParseTime(v, t)) {
                error = "--quit-after takes a game time in seconds";
                return false;
            }
            o.quitAfter = t;
        } else if (a == "--size") {
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size takes WIDTHxHEIGHT, each " + std::to_string(layout::kSmallestScreenSide) +
                        " to " + std::to_string(layout::kLargestScreenSide) +
                        " (e.g. 540x960): a level is laid out whole on no window smaller or larger";
                return false;
            }
        } else if (a == "--safe-area") {
            // The four edges wait here until all have passed, so a bad list leaves o.safeArea
            // alone.
            int got[4] = {0, 0, 0, 0};
            size_t at = 0;
            int n = 0;
            // For "47,0,34,0" (9 characters) `at` goes 0, 3, 5, 8. The last piece finds no comma,
            // so `comma` becomes the size, 9, and `at` ends at 10, just past the end.
            for (; n < 4 && at <= v.size(); ++n) {
                const size_t comma = std::min(v.find(',', at), v.size());
                auto k = script::ParseInteger(v.substr(at, comma - at));
                if (!k || *k < 0 || *k > 4096) break;
                got[n] = int(*k);
                at = comma + 1;
            }
            // `at` still within the text means a comma followed the fourth number: "1,2,3,4,5"
            // leaves it at 8 of 9 and is refused. Too few numbers, or one out of range, leave n
            // below 4.
            if (n != 4 || at <= v.size()) {
                error = "--safe-area takes TOP,RIGHT,BOTTOM,LEFT in pixels (e.g. 47,0,34,0)";
                return false;
            }
            std::copy(got, got + 4, o.safeArea);
        } else if (a == "--seed") {
            auto n = script::ParseInteger(v);
            // Negatives are refused before the cast, which would wrap them to huge unsigned seeds.
            if (!n || *n < 0) {
                error = "--seed takes a number, 0 or more";
                return false;
            }
            o.seed = std::uint64_t(*n);
        } else if (a == "--ad") {
            // Tried on throwaway settings, so a bad pair fails here with SetPair's result; the
            // text itself is what is kept.
            eng::ads::StandInSettings check;
            if (!check.SetPair(v, error)) return false;
            o.adSettings.push_back(v);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.level && o.scene) {
        error = "--level and --scene each say what starts; give one";
        return false;
    }
    if (o.prefsFile && !o.script) {
        error = "--prefs is for scripts; the window keeps the player's own preferences";
        return false;
    }
    return true;
}

} // namespace ringlet::desktop
