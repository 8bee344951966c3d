// The hosts' option table and its one parser.
#include "host/app/HostOptions.h"

#include <algorithm>

#include "host/runner/ScriptParser.h"
#include "platform/ads/StandInSettings.h"
#include "puzzle/Daily.h"
#include "scenes/BoardLayout.h"

namespace ringlet::app {

namespace {

// Returns false on every path, so a check can store its reason and refuse in a single return
// statement.
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// Shared by --screenshot-at and --quit-after. The negated comparison turns away NaN as well as
// negatives, because any ordering test against NaN is false. On failure `out` is untouched and no
// reason is set; the caller words it.
bool ParseTime(const std::string& text, double& out) {
    auto t = script::ParseNumber(text);
    if (!t || !(*t >= 0) || *t > 1e6) return false;
    out = *t;
    return true;
}

// The upper limit keeps the narrowing to int exact. Whether a scene with that index exists is not
// looked at here.
bool TakeScene(const std::string& v, HostOptions& o, std::string& error) {
    auto n = script::ParseInteger(v);
    if (!n || *n < 0 || *n > 1'000'000) return Fail(error, "--scene takes a scene index");
    o.scene = int(*n);
    return true;
}

// Refuses only what ParseDate refuses; the date is not compared with today at this point.
bool TakeDaily(const std::string& v, HostOptions& o, std::string& error) {
    const auto date = puzzle::ParseDate(v);
    if (!date) return Fail(error, "--daily takes a date YYYY-MM-DD that exists (e.g. 2027-01-04)");
    o.daily = eng::DateTime{date->year, date->month, date->day};
    return true;
}

bool TakeSeed(const std::string& v, HostOptions& o, std::string& error) {
    auto n = script::ParseInteger(v);
    // The sign is tested before the cast, since -1 would wrap to the largest 64-bit seed. Zero is
    // a real seed: the optional tells it apart from no seed given.
    if (!n || *n < 0) return Fail(error, "--seed takes a number, 0 or more");
    o.seed = std::uint64_t(*n);
    return true;
}

bool TakeAd(const std::string& v, HostOptions& o, std::string& error) {
    // Checked here, so a bad setting is refused with the command line; applied once the
    // description of the app has its settings.
    eng::ads::StandInSettings check;
    // `check` is thrown away; only SetPair's verdict counts here, and `error` is handed to it for
    // the reason.
    if (!check.SetPair(v, error)) return false;
    // The raw text is appended, so repeated --ad options add up in command-line order instead of
    // replacing each other.
    o.adSettings.push_back(v);
    return true;
}

bool TakeSeconds(const std::string& v, HostOptions& o, std::string& error) {
    auto s = script::ParseNumber(v);
    if (!s || *s < 0 || *s > 1e6) return Fail(error, "--seconds takes a number of seconds");
    o.seconds = *s;
    return true;
}

bool TakeClock(const std::string& v, HostOptions& o, std::string& error) {
    o.clock = eng::DateTime::Parse(v);
    // Fail runs only when the parse left the optional empty.
    return o.clock || Fail(error, "--clock takes a date-time \"MM/dd/yyyy HH:mm:ss\" that exists");
}

bool TakeShot(const std::string& v, HostOptions& o, std::string& error) {
    // The time comes first, so a path may hold colons of its own.
    const size_t colon = v.find(':');
    TimedShot shot;
    // The npos test must come first. With "2.5" and no colon, substr would yield the whole text, a
    // valid time, and npos + 1 would wrap to 0, so "2.5" would also become the path. The last test
    // refuses "2:", which names no file.
    if (colon == std::string::npos || !ParseTime(v.substr(0, colon), shot.time) || colon + 1 >= v.size())
        return Fail(error, "--screenshot-at takes TIME:FILE.png (game seconds, then the file)");
    shot.path = v.substr(colon + 1);
    o.shots.push_back(shot);
    return true;
}

bool TakeQuitAfter(const std::string& v, HostOptions& o, std::string& error) {
    double t = 0;
    if (!ParseTime(v, t)) return Fail(error, "--quit-after takes a game time in seconds");
    o.quitAfter = t;
    return true;
}

bool TakeSize(const std::string& v, HostOptions& o, std::string& error) {
    constexpr int lo = layout::kSmallestScreenSide, hi = layout::kLargestScreenSide;
    // Built before parsing because both refusals below use it, and from the layout limits so the
    // text follows them if they change.
    const std::string why = "--size takes WIDTHxHEIGHT, each " + std::to_string(lo) + " to " +
                            std::to_string(hi) +
                            " (e.g. 540x960): a level is laid out whole on no window smaller or larger";
    const size_t x = v.find('x');
    if (x == std::string::npos) return Fail(error, why);
    auto w = script::ParseInteger(v.substr(0, x));
    auto h = script::ParseInteger(v.substr(x + 1));
    // Both sides are checked before either is stored, so a refusal leaves the earlier size whole,
    // and the range test precedes the narrowing to int.
    if (!w || !h || *w < lo || *h < lo || *w > hi || *h > hi) return Fail(error, why);
    o.width = int(*w);
    o.height = int(*h);
    return true;
}

bool TakeSafeArea(const std::string& v, HostOptions& o, std::string& error) {
    int got[4] = {0, 0, 0, 0};
    size_t at = 0;
    int n = 0;
    // Each pass reads up to the next comma or the end, then steps past it. For "47,0,34,0" (9
    // characters) `at` goes 0, 3, 5, 8, 10. The `<=` keeps substr within its legal range while
    // still reading an empty field after a final comma.
    for (; n < 4 && at <= v.size(); ++n) {
        const size_t comma = std::min(v.find(',', at), v.size());
        auto k = script::ParseInteger(v.substr(at, comma - at));
        if (!k || *k < 0 || *k > 4096) break;
        got[n] = int(*k);
        at = comma + 1;
    }
    // Needs exactly four values with nothing behind them. After the last value `at` is size + 1; a
    // fifth value or a trailing comma leaves it at or below the size, and "47,0,34" stops with n
    // at 3.
    if (n != 4 || at <= v.size())
        return Fail(error, "--safe-area takes TOP,RIGHT,BOTTOM,LEFT in pixels (e.g. 47,0,34,0)");
    // Copied only once all four have passed, so a bad list never leaves the insets half changed.
    std::copy(got, got + 4, o.safeArea);
    return true;
}

// clang-format off
constexpr HostOption kOptions[] = {
    {"--script", "FILE", "run a script (docs/scripting.md); the status is the script's", kEveryHost,
     [](const std::string& v, HostOptions& o, std::string&) { o.script = v; return true; }},
    {"--scene", "N", "start scene N (default 0, the boot scene, which opens the menu)", kEveryHost, TakeScene},
    {"--level", "FILE", "start a level file instead of a scene", kEveryHost,
     [](const std::string& v, HostOptions& o, std::string&) { o.level = v; return true; }},
    {"--daily", "YYYY-MM-DD", "start the daily puzzle of that date (today or earlier)", kEveryHost, TakeDaily},
    {"--seconds", "S", "without a script: frames to run, in seconds of 1/120 s frames (default 5)", kHeadless,
     TakeSeconds},
    {"--seed", "N", "seed the random source (a window's default: from the clock, fixed with --fixed-step)",
     kEveryHost, TakeSeed},
    {"--prefs", "FILE",
     "keep the preferences in FILE (else $RINGLET_HEADLESS_PREFS, else in memory; a window: scripts only)",
     kEveryHost,
     [](const std::string& v, HostOptions& o, std::string&) { o.prefsFile = v; return true; }},
    {"--clock", "\"MM/dd/yyyy HH:mm:ss\"", "where the wall clock starts (default 01/01/2026 12:00:00)", kHeadless,
     TakeClock},
    {"--trace", "", "also print sounds played and haptic pulses", kHeadless,
     [](const std::string&, HostOptions& o, std::string&) { return o.trace = true; }},
    {"--commands", "", "list the script commands, with their arguments and help", kHeadless,
     [](const std::string&, HostOptions& o, std::string&) { return o.commands = true; }},
    {"--screenshot-at", "T:FILE", "at game time T (seconds) write the frame as a PNG (repeatable)", kDesktop,
     TakeShot},
    {"--quit-after", "T", "quit at game time T", kDesktop, TakeQuitAfter},
    {"--fixed-step", "", "1/120 s of game time per frame whatever the clock says (reproducible shots)", kDesktop,
     [](const std::string&, HostOptions& o, std::string&) { return o.fixedStep = true; }},
    {"--fast", "", "no frame cap and no vsync: frames as fast as they can be drawn", kDesktop,
     [](const std::string&, HostOptions& o, std::string&) { return o.fast = true; }},
    {"--size", "WxH", "the window size (default 540x960)", kDesktop, TakeSize},
    {"--safe-area", "T,R,B,L", "act as a phone whose notch and home bar cover these edges (pixels)", kDesktop,
     TakeSafeArea},
    {"--ad", "KEY=VALUE",
     "a setting of the stand-in ad clients, repeatable (docs/scripting.md, Ads): consent.region=eea", kEveryHost,
     TakeAd},
    {"--help", "", "this text", kEveryHost,
     [](const std::string&, HostOptions& o, std::string&) { return o.help = true; }},
};
// clang-format on

const HostOption* Find(HostKind host, std::string_view name) {
    // The short form is an alias here rather than a table row, so the usage text does not list it.
    if (name == "-h") name = "--help";
    // Rows of the other host are skipped, so --fast given to the headless host is reported as
    // unknown, just like a misspelt option.
    for (const HostOption& row : kOptions)
        if ((row.hosts & host) && name == row.name) return &row;
    return nullptr;
}

// What one option alone cannot say: options that only make sense together, or not at all.
bool CheckTogether(HostKind host, const HostOptions& o, std::string& error) {
    // Tests whether each was given, not its value, so --scene 0 together with --level is refused
    // too.
    if (o.level && o.scene) return Fail(error, "--level and --scene each say what starts; give one");
    if (host == kDesktop && o.prefsFile && !o.script)
        return Fail(error, "--prefs is for scripts; the window keeps the player's own preferences");
    if (host == kDesktop && o.script && o.quitAfter)
        return Fail(error, "--quit-after is for runs without a script (a script ends by itself)");
    return true;
}

} // namespace

// Holds the rows of both hosts, so callers must filter by the `hosts` mask. The table is static,
// so the span stays valid for the whole run.
std::span<const HostOption> HostOptionTable() {
    return kOptions;
}

// Walks the arguments once, letting each row's `take` write straight into `o`. Options read before
// a bad one therefore stay stored when this returns false. A repeated option overwrites its
// earlier value, except --ad and --screenshot-at, which collect.
bool ParseHostOptions(HostKind host, const std::vector<std::string>& args, HostOptions& o,
                      std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const HostOption* row = Find(host, a);
        if (!row) return Fail(error, (a.rfind("--", 0) == 0 ? "unknown option " : "unknown argument ") + a);
        static const std::string kNoValue;
        // Only the end of the line counts as a missing value. The next argument is taken whatever
        // it looks like: "--level --fast" names a level file called "--fast".
        if (*row->argument && i + 1 >= args.size()) return Fail(error, a + " needs a value");
        // The increment consumes the value, so the loop does not read it as an option. Switches
        // get the shared empty string.
        if (!row->take(*row->argument ? args[++i] : kNoValue, o, error)) return false;
    }
    // Combinations are judged after the loop, so the order of options does not matter. --help
    // skips this check, though a bad single option has already been refused by then.
    return o.help || CheckTogether(host, o, error);
}

std::string HostUsage(HostKind host) {
    std::string text =
        host == kDesktop ? "usage: ringlet-desktop [OPTION]...\n" : "usage: ringlet [OPTION]...\n";
    size_t width = 0;
    // A first pass finds the widest left column among this host's rows, so that the second can
    // align the help texts. The 1 is the space before the argument; switches count it too, though
    // they print none.
    for (const HostOption& row : kOptions)
        if (row.hosts & host)
            width = std::max(width, std::string(row.name).size() + 1 + std::string(row.argument).size());
    for (const HostOption& row : kOptions) {
        if (!(row.hosts & host)) continue;
        std::string left = std::string(row.name) + (*row.argument ? " " : "") + row.argument;
        // Only ever pads: `width` is at least as long as each `left` built here.
        left.resize(width, ' ');
        text += "  " + left + "  " + row.help + "\n";
    }
    if (host == kDesktop)
        text +=
            "Without a display: xvfb-run -a ringlet-desktop --level data/levels/level-003.json --fixed-step\n"
            "                   --screenshot-at 2:shot.png --quit-after 2.1\n";
    return text;
}

} // namespace ringlet::app
