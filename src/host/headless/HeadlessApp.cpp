// The headless front end's command line and its two kinds of run.
#include "HeadlessApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "HeadlessHost.h"
#include "host/runner/ScriptParser.h"
#include "host/runner/ScriptRunner.h"

namespace ringlet::headless {

namespace {

// Turns the command line into one headless run and a process status. ParseOptions fills Options,
// RunHeadless copies them into the host's options, and building the host starts the engine and
// installs the scenes. Only then can a level or scene be started, since both need the engine.
// After that either the script decides the status, or a fixed number of frames runs and the game
// is told to quit.
constexpr const char* kUsage =
    "usage: ringlet [--script FILE] [--scene N] [--level FILE] [--seconds S] [--seed N]\n"
    "               [--prefs FILE] [--clock \"MM/dd/yyyy HH:mm:ss\"] [--trace]\n"
    "  --script FILE  run a script (docs/scripting.md); the status is the script's\n"
    "  --scene N      start scene N (default 0, the boot scene)\n"
    "  --level FILE   start a level file instead of a scene\n"
    "  --seconds S    without a script: frames to run, in seconds of 1/120 s frames (default 5)\n"
    "  --seed N       seed the random source\n"
    "  --prefs FILE   keep the preferences in FILE (else $RINGLET_HEADLESS_PREFS, else in memory)\n"
    "  --clock TEXT   where the wall clock starts (default 01/01/2026 12:00:00)\n"
    "  --trace        also print sounds played and haptic pulses\n"
    "  --commands     list the script commands, with their arguments and help\n";

// The optional fields keep "not given" apart from any given value: scene 0 on the command line
// differs from no scene at all, which matters when a script is run.
struct Options {
    std::optional<std::string> script, level, prefs;
    std::optional<int> scene;
    double seconds = 5;
    std::optional<std::uint64_t> seed;
    std::optional<eng::DateTime> clock;
    bool trace = false;
    bool commands = false;
};

// Fills options; false with the reason when the command line is not one we take.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Switches without a value are handled before the check for a missing value, so they may
        // stand last on the line.
        if (a == "--trace") {
            o.trace = true;
            continue;
        }
        if (a == "--commands") {
            o.commands = true;
            continue;
        }
        // The word "help" in error is a marker: RunHeadless sees it, prints the usage and returns
        // 0 instead of reporting a bad command line.
        if (a == "--help" || a == "-h") {
            error = "help";
            return false;
        }
        // From here on an argument needs another after it. As the last argument, "--seed" gives
        // "--seed needs a value", while "foo" gives "unknown argument foo".
        if (i + 1 >= args.size()) {
            error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
            return false;
        }
        // The value is consumed here, so the loop goes on with the next option. It is taken as it
        // stands, even when it starts with dashes.
        const std::string& v = args[++i];
        if (a == "--script") {
            o.script = v;
        } else if (a == "--level") {
            o.level = v;
        } else if (a == "--prefs") {
            o.prefs = v;
        } else if (a == "--scene") {
            // The upper bound keeps the cast to int in range. Whether the scene exists is checked
            // in RunHeadless, once the scene list is installed.
            auto n = script::ParseInteger(v);
            if (!n || *n < 0 || *n > 1'000'000) {
                error = "--scene takes a scene index";
                return false;
            }
            o.scene = int(*n);
        } else if (a == "--seconds") {
            // At the limit of 1,000,000 s the run is 120,000,000 frames, which still fits the int
            // that RunHeadless uses.
            auto s = script::ParseNumber(v);
            if (!s || *s < 0 || *s > 1e6) {
                error = "--seconds takes a number of seconds";
                return false;
            }
            o.seconds = *s;
        } else if (a == "--seed") {
            // Negative numbers are refused because the cast to an unsigned type would turn them
            // into huge seeds.
            auto n = script::ParseInteger(v);
            if (!n || *n < 0) {
                error = "--seed takes a number, 0 or more";
                return false;
            }
            o.seed = std::uint64_t(*n);
        } else if (a == "--clock") {
            o.clock = eng::DateTime::Parse(v);
            if (!o.clock) {
                error = "--clock takes a date-time \"MM/dd/yyyy HH:mm:ss\" that exists";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (o.level && o.scene) {
        error = "--level and --scene each say what starts; give one";
        return false;
    }
    return true;
}

} // namespace

// Used when the GameEntry installs no scenes, so that the default scene 0 still has something to
// load.
std::vector<eng::SceneInfo> PlaceholderScenes() {
    return {eng::SceneInfo{"Boot", {}}};
}

int RunHeadless(const std::vector<std::string>& args, const GameEntry& game,
                std::function<void(std::string_view)> print) {
    // Line by line, so what was printed is out even when a sanitizer or a signal ends the run.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    Options o;
    std::string error;
    if (!ParseOptions(args, o, error)) {
        // Asked-for help goes to stdout with status 0; a real mistake goes to stderr with its
        // reason and the unreadable status.
        if (error == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "ringlet: %s\n%s", error.c_str(), kUsage);
        return script::kUnreadable;
    }
    // The option wins over the environment variable, and an empty variable counts as not set.
    if (!o.prefs)
        if (const char* env = std::getenv("RINGLET_HEADLESS_PREFS"); env && *env) o.prefs = env;

    // Hooks are installed before the --commands branch because the help text is built from them.
    script::ScriptHooks hooks;
    if (game.installHooks) game.installHooks(hooks);
    if (o.commands) {
        const std::string help = script::ScriptRunner::Help(hooks);
        if (print)
            print(help);
        else
            std::fputs(help.c_str(), stdout);
        return script::kPassed;
    }

    HeadlessOptions ho;
    ho.seed = o.seed;
    ho.prefsFile = o.prefs;
    if (o.clock) ho.clockStart = *o.clock;
    ho.trace = o.trace;
    // print is moved away here, so later output must go through host.Print.
    ho.print = std::move(print);
    ho.installScenes =
        game.installScenes ? game.installScenes : std::function<void(eng::Engine&)>([](eng::Engine& e) {
            e.SetBuildScenes(PlaceholderScenes());
        });
    // The host's constructor starts the engine and installs the scenes, so the scene count below
    // is already valid.
    HeadlessHost host(std::move(ho));
    script::ScriptRunner runner(host, hooks);

    // What starts: a level file, a named scene, or (without a script) the boot scene.
    std::optional<int> scene = o.scene;
    // A script given without a scene or level starts with nothing loaded by this function.
    if (!scene && !o.level && !o.script) scene = 0;
    if (o.level) {
        if (!hooks.loadLevel) {
            host.Print("FAIL " + *o.level + ": this build cannot load level files");
            return script::kFailed;
        }
        // An empty string means the level was loaded; any other text is the reason it was not.
        std::string why = hooks.loadLevel(host.engine(), *o.level);
        if (!why.empty()) {
            host.Print("FAIL " + *o.level + ": " + why);
            return script::kFailed;
        }
    } else if (scene) {
        if (*scene >= host.engine().sceneCountInBuildSettings()) {
            host.Print("FAIL: no scene " + std::to_string(*scene) + " in the build (" +
                       std::to_string(host.engine().sceneCountInBuildSettings()) + " scenes)");
            return script::kFailed;
        }
        host.engine().LoadScene(*scene);
    }

    // The script's own status is returned, and --seconds plays no part in this branch.
    if (o.script) return runner.RunFile(*o.script);

    // 5 s divided by 1/120 s gives 600 frames; rounding keeps a tiny floating-point error from
    // dropping one.
    const int frames = int(std::lround(o.seconds / HeadlessHost::kStep));
    if (!runner.RunFrames(frames, error)) {
        host.Print("FAIL " + error);
        return script::kFailed;
    }
    // Destroying the host does not call Quit, so the game is told here, while its engine still
    // exists.
    host.engine().Quit();
    return script::kPassed;
}

} // namespace ringlet::headless
