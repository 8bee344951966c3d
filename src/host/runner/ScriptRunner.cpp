// The script runner: every command of the language, checked before the run and then driven
// through the engine's real pointer path.
#include "ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Prefs.h"
#include "platform/UI.h"

namespace ringlet::script {

namespace {

// Turns script text into bound functions and runs them against the headless host. Run splits the
// text, has Compile check each line through the command table, and starts nothing unless the whole
// script is accepted. The built-in commands that advance frames do so through Step, which also
// runs the layers' checks; looks at the state go through State, which builds it afresh. Three
// cursors into the host's growing log, sound and pulse records mark where the next expectation
// starts reading. A failed expectation is counted and the run goes on, while another failure ends
// it.
std::string Quote(const std::string& text) {
    return DumpJson(nlohmann::json(text));
}

// The words' texts, one space apart, as `echo` prints them.
std::string Words(const ScriptLine& line, size_t from) {
    // The quotes and the spacing between words are gone by now: echo a   "b  c" gives a b  c, with
    // the two spaces inside the quotes kept.
    std::string out;
    for (size_t i = from; i < line.words.size(); ++i) {
        if (i > from) out += ' ';
        out += line.words[i].text;
    }
    return out;
}

// For messages only: %g keeps six significant digits and drops trailing zeros, so 540.0 shows as
// 540 and 1234567 as 1.23457e+06.
std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// These are the same words CompileNetwork accepts, so after `network wifi` the state's /network
// reads "wifi". Change both together, or scripts can no longer expect what they set.
const char* NetworkName(eng::NetworkReachability r) {
    switch (r) {
    case eng::NetworkReachability::NotReachable:
        return "none";
    case eng::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "carrier";
    case eng::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "wifi";
    }
    return "?";
}

// A float is widened to double as it is, so a stored 0.1 appears as about 0.10000000149.
// Expectations still match it against 0.1, because JsonMatches compares with a relative tolerance.
nlohmann::json PrefValue(const eng::PreferenceValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return double(*f);
    return std::get<std::string>(v);
}

// Nine significant digits are enough to tell any two floats apart, so 0.1 prints as 0.100000001.
// The type is named because an int 1 and a float 1 would otherwise print alike.
std::string DescribePref(const eng::PreferenceValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i) + " (int)";
    if (auto* f = std::get_if<float>(&v)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.9g (float)", double(*f));
        return buf;
    }
    return Quote(std::get<std::string>(v)) + " (string)";
}

// The topmost screen object that takes presses at a point, to name what covers a control. It
// follows the engine's own order (canvases by sort order, later objects on top); it only
// words a message, the engine alone decides where a press goes.
void TopUiObject(eng::GameObject* o, eng::Vec2 at, eng::Vec2 screen, eng::GameObject*& top) {
    // An inactive or destroyed object ends the walk here, so its children are not considered
    // either, even when they are active themselves.
    if (o->destroyed() || !o->activeSelf()) return;
    auto* rect = o->GetComponent<eng::UIRect>();
    auto* img = o->GetComponent<eng::Image>();
    auto* button = o->GetComponent<eng::Button>();
    // When there is an image, it alone decides: a disabled one, or one with raycastTarget off,
    // lets presses through even if the object has an enabled button. The button counts only for an
    // object without an image.
    bool takes = img ? img->enabled() && img->raycastTarget : button && button->enabled();
    // The walk visits a parent before its children and siblings in order, and each hit replaces
    // the one before. What is left at the end is the last object drawn at the point.
    if (takes && rect && rect->ScreenRect(screen).Contains(at)) top = o;
    for (auto* c : o->children())
        TopUiObject(c, at, screen, top);
}

std::string CoverName(eng::Engine& e, eng::Vec2 at) {
    std::vector<eng::Canvas*> canvases;
    for (auto* o : e.objects())
        if (!o->destroyed() && o->activeInHierarchy())
            if (auto* c = o->GetComponent<eng::Canvas>(); c && c->enabled()) canvases.push_back(c);
    // The sort must be stable: canvases with equal sortOrder keep the order of the engine's object
    // list, so the later one still counts as being on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](eng::Canvas* a, eng::Canvas* b) { return a->sortOrder < b->sortOrder; });
    eng::GameObject* top = nullptr;
    for (auto* c : canvases) {
        // Canvases are walked from the lowest to the highest. One with nothing at the point leaves
        // the find from a lower canvas in place.
        eng::GameObject* t = nullptr;
        TopUiObject(c->gameObject(), at, e.screenSize, t);
        if (t) top = t;
    }
    return top ? Quote(top->name) : std::string("another screen object");
}

} // namespace

ScriptRunner::ScriptRunner(headless::HeadlessHost& host, const ScriptHooks& hooks)
    : host_(host), hooks_(hooks) {}

// ---- running ------------------------------------------------------------------------------------

RunStatus ScriptRunner::RunFile(const std::string& path) {
    // A plain file of a script's size only: a folder would pass as an empty script and a
    // device such as /dev/zero would be read without end.
    auto refuse = [&](const std::string& why) {
        // Each refusal prints its reason and yields kUnreadable, so a caller can tell a script
        // that could not be used from one that ran and failed.
        Print("FAIL " + path + ": " + why);
        return kUnreadable;
    };
    // The error_code forms of the filesystem calls report a failure here instead of throwing, so a
    // missing file or a forbidden folder becomes a FAIL line.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return refuse("the script cannot be read");
    if (std::filesystem::is_directory(status)) return refuse("is a folder, not a script");
    if (!std::filesystem::is_regular_file(status)) return refuse("is not a plain file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return refuse("the script cannot be read");
    if (size > kMaxScriptBytes)
        return refuse("is " + std::to_string(size) + " bytes; a script may have at most " +
                      std::to_string(kMaxScriptBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("the script cannot be read");
    // The buffer has one byte more than the size just read. A file that stood at the limit and has
    // grown since then fills kMaxScriptBytes + 1 bytes, which the check below refuses. If the file
    // ends earlier, gcount() cuts the text to what was really read.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return refuse("the script cannot be read");
    if (text.size() > kMaxScriptBytes)
        return refuse("grew past " + std::to_string(kMaxScriptBytes) + " bytes");
    // The script's folder is what ResolvePath puts before relative paths. "t/a.txt" gives "t" and
    // "a.txt" gives ".". "/a.txt" gives an empty folder, which works because ResolvePath adds the
    // slash itself.
    const size_t slash = path.find_last_of('/');
    return Run(text, path, slash == std::string::npos ? "." : path.substr(0, slash));
}

RunStatus ScriptRunner::Run(std::string_view text, const std::string& name, const std::string& folder) {
    name_ = name;
    folder_ = folder;
    // Only the counts start afresh. The cursors, the finger count and the quit state are left as
    // they are, so a second Run on the same runner goes on from them.
    expectations_ = failedExpectations_ = 0;
    SplitResult split = SplitScript(text);
    if (!split.ok()) {
        Print("FAIL " + name_ + ":" + std::to_string(split.errorLine) + ": " + split.error);
        return kUnreadable;
    }
    // Every line is checked before the first runs, so a typo at the end costs no run.
    std::vector<std::pair<const ScriptLine*, Action>> program;
    bool bad = false;
    for (const auto& line : split.lines) {
        std::string error;
        Action action = Compile(line, error);
        // An empty Action means the line was refused, with the reason in error. The loop goes on
        // so that one run reports every bad line.
        if (!action) {
            Print("FAIL " + name_ + ":" + std::to_string(line.number) + ": " + error);
            bad = true;
        }
        // The program keeps a pointer into split.lines. That holds because split lives until Run
        // returns and its list of lines is not changed after this.
        program.emplace_back(&line, std::move(action));
    }
    if (bad) return kUnreadable;

    for (auto& [line, action] : program) {
        currentLine_ = line->number;
        Print("> " + std::to_string(line->number) + ": " + line->source);
        Outcome outcome = action();
        if (outcome.kind == Outcome::Kind::Ok) continue;
        const std::string where = name_ + ":" + std::to_string(line->number) + ": ";
        if (outcome.kind == Outcome::Kind::ExpectationFailed) {
            // Later lines still run, so one run shows every expectation that does not hold.
            Print("FAIL " + where + line->source + ": " + outcome.message);
            continue;
        }
        Print("FAIL " + where + line->source + ": " + outcome.message);
        Print("FAIL " + name_ + ": stopped at line " + std::to_string(line->number));
        return kFailed;
    }
    // Reached when every command ran and only expectations may have failed. With 2 of 5 not
    // holding, the summary says "2 of 5 expectations failed" and the whole run counts as failed.
    if (failedExpectations_ > 0) {
        Print("FAIL " + name_ + ": " + std::to_string(failedExpectations_) + " of " +
              std::to_string(expectations_) + " expectations failed");
        return kFailed;
    }
    Print("PASS " + name_ + " (" + std::to_string(program.size()) + " commands, " +
          std::to_string(expectations_) + " expectations)");
    return kPassed;
}

// Runs one frame and then the layers' checks, in the order they were added. The first problem ends
// the step and becomes the caller's error, with the frame number before it. The frame has already
// run by then and is not undone.
bool ScriptRunner::Step(std::string& error) {
    if (quit_) {
        error = "the app has quit; no more frames run (app relaunch starts it again)";
        return false;
    }
    host_.Frame();
    for (const auto& check : hooks_.afterFrame) {
        std::string problem = check(engine());
        if (!problem.empty()) {
            error = "after frame " + std::to_string(engine().frameCount()) + ": " + problem;
            return false;
        }
    }
    return true;
}

// Stops at the first failing step and leaves its reason in error. A count of 0 runs nothing and
// succeeds, so `wait-frames 0` passes even after the app has quit.
bool ScriptRunner::RunFrames(int n, std::string& error) {
    for (int i = 0; i < n; ++i)
        if (!Step(error)) return false;
    return true;
}

// A path that starts with / stays as written. With the folder "t", "lvl.json" becomes
// "t/lvl.json".
std::string ScriptRunner::ResolvePath(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return folder_ + "/" + path;
}

// ---- input ---------------------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::Tap(eng::Vec2 at) {
    const eng::Vec2 screen = engine().screenSize;
    // The test is written as "not inside" rather than "outside" so that a NaN coordinate, for
    // which every comparison is false, is refused too. The edges themselves count as inside.
    if (!(at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y)) {
        std::string why = "(";
        why += Number(at.x) + ", " + Number(at.y) + ") is outside the screen " + Number(screen.x) + "x" +
               Number(screen.y);
        return {Outcome::Kind::Failed, why};
    }
    // Down in one frame and up in the next, as a finger does: the press is delivered in the
    // first, a button's click in the second.
    std::string error;
    // While touches_ is 0 the engine's own count is left alone. The `touches` command accepts 1 to
    // 10, so once it has been used the count is given again before each press.
    if (touches_ > 0) engine().SetTouchCount(touches_);
    engine().PointerDown(at);
    if (!Step(error)) return {Outcome::Kind::Failed, error};
    engine().PointerUp(at);
    if (!Step(error)) return {Outcome::Kind::Failed, error};
    return {};
}

// Narrows the buttons down in three steps: those with the name, those that can take a press, and
// those the engine would really hit at their centre. Exactly one must remain, and it is pressed
// through Tap, so the game sees an ordinary pointer press rather than a direct call to the button.
ScriptRunner::Outcome ScriptRunner::Press(const std::string& name) {
    eng::Engine& e = engine();
    std::vector<eng::Button*> found;
    for (auto* o : e.objects())
        if (!o->destroyed() && o->name == name)
            if (auto* b = o->GetComponent<eng::Button>()) found.push_back(b);
    // The layers' finders are asked only when no button object has the name. An inactive button of
    // that name therefore keeps them from being asked, and the press fails with that button's
    // reason.
    if (found.empty())
        for (const auto& finder : hooks_.controlFinders)
            if (eng::Button* b = finder(e, name)) {
                found.push_back(b);
                break;
            }
    if (found.empty()) return {Outcome::Kind::Failed, "no button named " + Quote(name) + " in the scene"};

    std::vector<eng::Button*> usable;
    std::string why;
    for (auto* b : found) {
        if (!b->isActiveAndEnabled())
            why = "the button is not active";
        else if (!b->interactable)
            why = "the button is not interactable";
        else if (!b->gameObject()->GetComponent<eng::UIRect>())
            why = "the button has no screen rectangle";
        else
            usable.push_back(b);
    }
    // When several buttons share the name and none is usable, the reason shown is that of the last
    // one looked at.
    if (usable.empty()) return {Outcome::Kind::Failed, Quote(name) + ": " + why};

    std::vector<std::pair<eng::Button*, eng::Vec2>> reachable;
    std::string covered;
    for (auto* b : usable) {
        // The press is aimed at the middle: a rectangle at x 100, y 200 with size 80 by 40 gives
        // (140, 220). ButtonAt then asks the engine which button that point would reach, so a
        // control under a popup is reported as covered instead of pressing the popup.
        eng::Rect r = b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(e.screenSize);
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        eng::Button* top = e.ButtonAt(centre);
        if (top == b) {
            reachable.emplace_back(b, centre);
            continue;
        }
        covered = Quote(name) + " at (" + Number(centre.x) + ", " + Number(centre.y) + ") is covered by " +
                  (top ? "the button " + Quote(top->gameObject()->name) : CoverName(e, centre));
    }
    if (reachable.empty()) return {Outcome::Kind::Failed, covered};
    // Two reachable buttons of one name are refused instead of taking the first, since the choice
    // would then hang on the order of the object list.
    if (reachable.size() > 1)
        return {Outcome::Kind::Failed, std::to_string(reachable.size()) + " buttons named " + Quote(name) +
                                           " can be pressed; name one that is unique on the screen"};
    return Tap(reachable.front().second);
}

// ---- waits -----------------------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::WaitGame(double seconds) {
    eng::Engine& e = engine();
    if (seconds <= 0) return {};
    // Frames would run here without game time moving, so a wait that begins at time scale 0 is
    // refused at once. The check in the loop covers a scale that drops to 0 later.
    if (e.timeScale() <= 0)
        return {
            Outcome::Kind::Failed,
            "game time is stopped (time scale 0): use wait-real or wait-frames to run frames while paused"};
    // The small slack absorbs rounding in the sum of frame steps. If 120 steps of 1/120 s add up
    // to a hair less than 1, `wait 1` still ends there instead of running a 121st frame.
    const double target = e.time() + seconds - 1e-9;
    double lastProgress = e.realtime(), lastTime = e.time();
    std::string error;
    while (engine().time() < target) {
        if (!Step(error)) return {Outcome::Kind::Failed, error};
        eng::Engine& now = engine();
        // Any advance of game time restarts the limit, so a very slow time scale can still finish
        // a long wait. Only frames that leave game time where it was count towards the stall, and
        // they are measured in real time, which runs on while the game is paused.
        if (now.time() > lastTime) {
            lastTime = now.time();
            lastProgress = now.realtime();
        } else if (now.realtime() - lastProgress >= stalledWaitLimit) {
            return {Outcome::Kind::Failed, "game time stood still for " + Number(stalledWaitLimit) +
                                               " s of real time (time scale 0) before the wait was over"};
        }
    }
    return {};
}

// Waits for a line equal to the whole text, not one that contains it. Running out of time is a
// plain failure that stops the script, not a counted expectation, because the lines after it
// usually rely on the event.
ScriptRunner::Outcome ScriptRunner::WaitForLog(const std::string& text, double maxSeconds) {
    const int frames = int(std::lround(maxSeconds / headless::HeadlessHost::kStep));
    // The log is searched before each frame and once more after the last. A line already logged
    // past the cursor therefore costs no frame, and a limit of 0 seconds looks once. The default
    // 10 s allows 1200 frames.
    for (int i = 0;; ++i) {
        const auto& log = host_.log();
        for (size_t k = logCursor_; k < log.size(); ++k)
            if (log[k].text == text) {
                // The cursor moves just past the match, so the line is used up: a match at index 7
                // leaves the cursor at 8, and a second wait for the same text needs a second such
                // line.
                logCursor_ = k + 1;
                logCursorLine_ = currentLine_;
                return {};
            }
        if (i >= frames) break;
        std::string error;
        if (!Step(error)) return {Outcome::Kind::Failed, error};
    }
    return {Outcome::Kind::Failed,
            Quote(text) + " was not logged within " + Number(maxSeconds) + " s; " + LogSinceCursor()};
}

// ---- reporting expectations ------------------------------------------------------------------------

ScriptRunner::Outcome ScriptRunner::Expected(bool held, std::string message) {
    // Each expectation that is evaluated passes through here once, so the totals in the final line
    // stay right. The message is used only on failure. The separate outcome kind is what lets Run
    // carry on with the next line.
    ++expectations_;
    if (held) return {};
    ++failedExpectations_;
    return {Outcome::Kind::ExpectationFailed, std::move(message)};
}

std::string ScriptRunner::SinceWhat(int line) const {
    return line == 0 ? "since the start" : "since line " + std::to_string(line);
}

std::string ScriptRunner::LogSinceCursor() const {
    const auto& log = host_.log();
    // The min keeps the unsigned subtraction from wrapping round should the cursor ever lie past
    // the end of the log.
    const size_t n = log.size() - std::min(logCursor_, log.size());
    if (n == 0) return "nothing was logged " + SinceWhat(logCursorLine_);
    std::string out = "the log " + SinceWhat(logCursorLine_) + ":";
    constexpr size_t kShown = 12;
    size_t from = logCursor_;
    // Only the newest lines are listed, to keep a failure readable. With the cursor at 5 and 30
    // lines logged, n is 25: the text says 13 earlier lines and lists indexes 18 to 29.
    if (n > kShown) {
        out += "\n    ... " + std::to_string(n - kShown) + " earlier lines";
        from = log.size() - kShown;
    }
    for (size_t k = from; k < log.size(); ++k)
        out += "\n    " + headless::FormatLogLine(log[k]);
    return out;
}

// ---- the command table ---------------------------------------------------------------------------------

// Every command of the language: its name, its arguments as the help writes them, one line of
// help, and the function that checks a line of it and binds it to what it does. The help
// (`ringlet --commands`) and the check of docs/scripting.md come from here.
const ScriptRunner::Command ScriptRunner::kCommands[] = {
    // scenes and levels
    {"load", "N | NAME", "load the scene at index N, or the scene of that name", &ScriptRunner::CompileLoad},
    {"load-level", "FILE", "load a level file as the running level scene", &ScriptRunner::CompileLoadLevel},
    // input
    {"tap", "pole I | X Y", "press in one frame and release in the next, at pole I or a screen point",
     &ScriptRunner::CompileTap},
    {"taps", "TARGET TARGET...", "tap each target (pole I or X Y), pressed and released, all in one frame",
     &ScriptRunner::CompileTaps},
    {"pointer", "down TARGET | move X Y | up [X Y]",
     "one half of a tap, or a move of the held pointer, delivered in the frame it runs",
     &ScriptRunner::CompilePointer},
    {"press", "NAME", "tap the screen control NAME at its centre", &ScriptRunner::CompilePress},
    {"touches", "N", "the next taps are made with N fingers on the screen", &ScriptRunner::CompileTouches},
    {"screen", "W H", "the screen size in pixels", &ScriptRunner::CompileScreen},
    // time
    {"wait", "S", "run frames until S seconds of game time have passed", &ScriptRunner::CompileWait},
    {"wait-real", "S", "run S seconds of frames, whatever the time scale", &ScriptRunner::CompileWait},
    {"wait-frames", "N", "run N frames", &ScriptRunner::CompileWaitFrames},
    {"frame", "", "run one frame", &ScriptRunner::CompileWaitFrames},
    {"wait-for-log", "LINE [S]", "run frames until LINE is logged, at most S seconds (10)",
     &ScriptRunner::CompileWaitForLog},
    {"timescale", "S", "the global time scale (0 pauses game time)", &ScriptRunner::CompileTimeScale},
    {"seed", "N", "seed the random source", &ScriptRunner::CompileSeed},
    // the wall clock, preferences, the app and the device
    {"clock", "set TEXT | jump +2h | stop | run | show", "set, jump, stop, run on or print the wall clock",
     &ScriptRunner::CompileClock},
    {"pref", "set-int|set-float|set-string K V | get K | delete K | delete-all | save | storage full|off|ok",
     "read and write the preference store, or make its storage misbehave", &ScriptRunner::CompilePref},
    {"app", "background | foreground | quit | relaunch", "the app's lifecycle", &ScriptRunner::CompileApp},
    {"network", "none | carrier | wifi", "the network reachability the game sees",
     &ScriptRunner::CompileNetwork},
    // looking at the state
    {"dump", "[PATH]", "print the state, or one value of it", &ScriptRunner::CompileDump},
    {"trace", "on | off", "also print every sound played and haptic pulse", &ScriptRunner::CompileTrace},
    {"echo", "TEXT...", "print the words", &ScriptRunner::CompileEcho},
    {"mark", "", "move the log, sound and pulse cursors to now", &ScriptRunner::CompileMark},
    // expectations
    {"expect", "PATH [OP] VALUE | PATH within TOL of VALUE | PATH between LOW HIGH",
     "the state's value at PATH compared with a value or another state path", &ScriptRunner::CompileExpect},
    {"expect-log", "LINE", "LINE was logged since the log cursor", &ScriptRunner::CompileExpectLog},
    {"expect-error", "LINE", "an error line LINE was logged since the log cursor",
     &ScriptRunner::CompileExpectLog},
    {"expect-no-log", "LINE", "LINE was not logged since the log cursor", &ScriptRunner::CompileExpectLog},
    {"expect-log-count", "LINE N", "LINE was logged exactly N times since the log cursor",
     &ScriptRunner::CompileExpectLogCount},
    {"expect-pulses", "N [MS...]", "exactly N haptic pulses since the last look, of these lengths",
     &ScriptRunner::CompileExpectPulses},
    {"expect-sound", "NAME", "the clip NAME was played since the sound cursor",
     &ScriptRunner::CompileExpectSound},
    {"expect-no-sound", "NAME", "the clip NAME was not played since the sound cursor",
     &ScriptRunner::CompileExpectSound},
    // the game's layers
    {"hook", "NAME ARGS...", "a command a game layer added (also callable by its own name)",
     &ScriptRunner::CompileHook},
};

// The prefix test reserves names the table does not have, such as "expect-score", so that a
// misspelt expectation cannot turn out to be a layer's command. A name shorter than six characters
// is compared whole, as substr stops at the end.
bool ScriptHooks::IsBuiltIn(std::string_view name) {
    return name.substr(0, 6) == "expect" || ScriptRunner::FindCommand(name) != nullptr;
}

std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
    return kCommands;
}

// Gives nullptr for a word that is not in the table. Compile relies on that to go on to the
// layers' commands, and IsBuiltIn to let a layer take the name.
const ScriptRunner::Command* ScriptRunner::FindCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

std::string ScriptRunner::Help(const ScriptHooks& hooks) {
    std::string out = "Commands (docs/scripting.md):\n";
    // A command takes two lines: its name and arguments indented by two spaces, then the help
    // indented by six. Without arguments nothing is added after the name, so no trailing space is
    // left.
    auto add = [&](std::string_view name, std::string_view arguments, std::string_view help) {
        std::string head = "  " + std::string(name);
        if (!arguments.empty()) head += " " + std::string(arguments);
        out += head + "\n      " + std::string(help) + "\n";
    };
    for (const auto& c : kCommands)
        add(c.name, c.arguments, c.help);
    if (!hooks.commands.empty()) out += "Commands of the game's layers:\n";
    // The commands are kept in a map, so the layers' part is sorted by name, while the built-in
    // part above keeps the table's order.
    for (const auto& [name, command] : hooks.commands)
        add(name, hooks.arguments(name), hooks.help(name));
    return out;
}

ScriptRunner::Action ScriptRunner::Compile(const ScriptLine& line, std::string& error) {
    // argc leaves out the command word, and words[0] exists because SplitScript keeps only lines
    // with at least one word. This Args is gone when Compile returns, while the action runs later,
    // so each compile function must capture copies of what it needs and not the Args itself.
    const Args a{line, error, line.words[0].text, line.words.size() - 1};
    if (line.words[0].quoted) return a.Fail("a command is a bare word, not a quoted text");
    // The table is looked up first, so a built-in command wins over a layer's command of the same
    // name. ScriptHooks::Add refuses such names, but the map is a public member and can be filled
    // without it.
    if (const Command* command = FindCommand(a.cmd)) return (this->*command->compile)(a);
    if (hooks_.commands.count(a.cmd)) return CompileHook(a);
    return a.Fail("unknown command " + Quote(a.cmd));
}

// A command of a game layer, by its own name or after `hook`.
ScriptRunner::Action ScriptRunner::CompileHook(const Args& a) {
    // Index of the word that holds the command's name. For `ad show` it is 0 and for `hook ad
    // show` it is 1; the handler receives just "show" in both cases.
    size_t first = 0;
    if (a.cmd == "hook") {
        if (a.argc == 0) return a.Fail("hook takes the name of a command a game layer added");
        first = 1;
    }
    const std::string& name = a.line.words[first].text;
    auto it = hooks_.commands.find(name);
    if (it == hooks_.commands.end()) return a.Fail("no game layer added a command " + Quote(name));
    std::vector<std::string> args;
    for (size_t i = first + 1; i < a.line.words.size(); ++i)
        args.push_back(a.line.words[i].text);
    // The handler is copied into the action. It gets this runner as its ScriptContext, so frames
    // it asks for through RunFrames pass the same checks as any others. A text it returns stops
    // the script.
    return [this, handler = it->second, args] {
        std::string why = handler(*this, args);
        if (!why.empty()) return Outcome{Outcome::Kind::Failed, why};
        return Outcome{};
    };
}

// ---- scenes, levels and input ---------------------------------------------------------------------------

ScriptRunner::Action ScriptRunner::CompileLoad(const Args& a) {
    if (a.argc != 1) return a.Fail("load takes a scene index or name");
    // A word that reads as an integer is taken as an index, even in quotes, so a scene whose name
    // is only digits has to be loaded by its index.
    if (auto index = ParseInteger(a.arg(0))) {
        return [this, i = *index] {
            if (quit_) return Outcome{Outcome::Kind::Failed, "the app has quit"};
            eng::Engine& e = engine();
            // The range is checked when the line runs, as the scene count belongs to the engine of
            // that moment. It is checked on the long long, before the value is narrowed to int
            // below.
            if (i < 0 || i >= e.sceneCountInBuildSettings())
                return Outcome{Outcome::Kind::Failed, "no scene " + std::to_string(i) + " in the build (" +
                                                          std::to_string(e.sceneCountInBuildSettings()) +
                                                          " scenes)"};
            // The build's scene, even where a level file runs at the same index.
            e.LoadScene(*e.BuildScene(int(i)), int(i));
            return Outcome{};
        };
    }
    return [this, name = a.arg(0)] {
        if (quit_) return Outcome{Outcome::Kind::Failed, "the app has quit"};
        eng::Engine& e = engine();
        // The names passed over are collected on the way, so the failure can list what the build
        // does have. The first scene with the name is the one loaded.
        std::string names;
        for (int i = 0; i < e.sceneCountInBuildSettings(); ++i) {
            if (e.BuildScene(i)->name == name) {
                e.LoadScene(*e.BuildScene(i), i);
                return Outcome{};
            }
            names += (names.empty() ? "" : ", ") + Quote(e.BuildScene(i)->name);
        }
        return Outcome{Outcome::Kind::Failed, "no scene named " + Quote(name) + " in the build (" +
                                                  (names.empty() ? std::string("none") : names) + ")"};
    };
}

// Whether the app has quit and whether the build can load levels is asked when the line runs, so
// those are failures of the run (kFailed) and not of the script's text (kUnreadable).
ScriptRunner::Action ScriptRunner::CompileLoadLevel(const Args& a) {
    if (a.argc != 1) return a.Fail("load-level takes the path of a level file");
    return [this, path = a.arg(0)] {
        if (quit_) return Outcome{Outcome::Kind::Failed, "the app has quit"};
        if (!hooks_.loadLevel) return Outcome{Outcome::Kind::Failed, "this build cannot load level files"};
        std::string why = hooks_.loadLevel(engine(), ResolvePath(path));
        if (!why.empty()) return Outcome{Outcome::Kind::Failed, why};
        return Outcome{};
    };
}

// `pole I` or `X Y` at word `at` of the line's arguments; moves `at` past it.
std::optional<ScriptRunner::Target> ScriptRunner::ParseTarget(const Args& a, size_t& at) {
    // Both forms take exactly two words, so one test covers them. On any refusal `at` stays where
    // it was, and callers compare it with argc to notice words left over: `tap 10 20 30` ends with
    // at 2 and argc 3.
    if (at + 2 > a.argc) return std::nullopt;
    Target t;
    if (a.arg(at) == "pole") {
        auto index = ParseInteger(a.arg(at + 1));
        // The upper bound keeps the narrowing to int exact. Negative numbers are refused because
        // Locate takes a pole below 0 to mean that the target is a point.
        if (!index || *index < 0 || *index > INT_MAX) return std::nullopt;
        t.pole = int(*index);
    } else {
        auto x = ParseNumber(a.arg(at)), y = ParseNumber(a.arg(at + 1));
        // The bound keeps the conversion to float in range. It looks at the size alone, so -5
        // passes the check here and is refused by Locate when the line runs.
        auto fits = [](const std::optional<double>& v) { return v && std::fabs(*v) <= kMaxScreenSide; };
        if (!fits(x) || !fits(y)) return std::nullopt;
        t.point = eng::Vec2{float(*x), float(*y)};
    }
    at += 2;
    return t;
}

// Where a target is on the screen now; nothing, with the reason, when it is not there.
std::optional<eng::Vec2> ScriptRunner::Locate(const Target& t, std::string& why) {
    eng::Vec2 at = t.point;
    if (t.pole >= 0) {
        if (!hooks_.polePosition) {
            why = "this build gives no pole positions";
            return std::nullopt;
        }
        auto p = hooks_.polePosition(engine(), t.pole);
        if (!p) {
            why = "there is no pole " + std::to_string(t.pole) + " in the scene";
            return std::nullopt;
        }
        at = *p;
    }
    // The screen size is read at run time, since a `screen` line earlier in the script may have
    // changed it. Pole positions go through the same test, so a pole that lies off the screen
    // cannot be tapped.
    const eng::Vec2 screen = engine().screenSize;
    if (!(at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y)) {
        why = "(" + Number(at.x) + ", " + Number(at.y) + ") is outside the screen " + Number(screen.x) + "x" +
              Number(screen.y);
        return std::nullopt;
    }
    return at;
}

// The pole or point is turned into a position only when the line runs, because the level may not
// be loaded yet when the script is checked.
ScriptRunner::Action ScriptRunner::CompileTap(const Args& a) {
    size_t at = 0;
    auto target = ParseTarget(a, at);
    if (!target || at != a.argc)
        return a.Fail("tap takes pole I, or a screen point X Y in pixels from the top-left corner");
    return [this, t = *target] {
        std::string why;
        auto where = Locate(t, why);
        if (!where) return Outcome{Outcome::Kind::Failed, why};
        return Tap(*where);
    };
}

ScriptRunner::Action ScriptRunner::CompileTaps(const Args& a) {
    std::vector<Target> targets;
    for (size_t at = 0; at < a.argc;) {
        auto target = ParseTarget(a, at);
        if (!target) break;
        targets.push_back(*target);
    }
    // The loop stops at the first word pair that is no target, and the second test catches that:
    // `taps pole 0 10 20 x` has 5 arguments but gives 2 targets, and 4 is not 5.
    if (targets.size() < 2 || targets.size() * 2 != a.argc)
        return a.Fail("taps takes two or more targets, each pole I or a screen point X Y");
    return [this, targets] {
        // Every press and release is queued before the one frame that delivers them, in order.
        std::vector<eng::Vec2> points;
        // All targets are located before anything is queued, so a missing pole fails the line
        // without leaving half of the taps waiting for the next frame.
        for (const Target& t : targets) {
            std::string why;
            auto where = Locate(t, why);
            if (!where) return Outcome{Outcome::Kind::Failed, why};
            points.push_back(*where);
        }
        if (touches_ > 0) engine().SetTouchCount(touches_);
        for (eng::Vec2 p : points) {
            engine().PointerDown(p);
            engine().PointerUp(p);
        }
        std::string error;
        if (!Step(error)) return Outcome{Outcome::Kind::Failed, error};
        return Outcome{};
    };
}

// Each half of a press takes one frame of its own, so other commands can stand between them:
// `pointer down pole 0`, `wait 1`, `pointer up` holds the press for about a second of game time.
ScriptRunner::Action ScriptRunner::CompilePointer(const Args& a) {
    const std::string how = a.argc > 0 ? a.arg(0) : "";
    size_t at = 1;
    std::optional<Target> target;
    if (a.argc > 1) target = ParseTarget(a, at);
    // A press or a move needs a complete target and nothing after it. A release may stand alone,
    // in which case the pointer's present place is used.
    const bool fits = (how == "down" || how == "move") ? target && at == a.argc
                      : how == "up"                    ? a.argc == 1 || (target && at == a.argc)
                                                       : false;
    if (!fits) return a.Fail("pointer takes down pole I | down X Y, move X Y, or up [pole I | X Y]");
    return [this, how, target] {
        // Where the pointer was, for a release that names no place.
        eng::Vec2 where = engine().input().pointer;
        if (target) {
            std::string why;
            auto p = Locate(*target, why);
            if (!p) return Outcome{Outcome::Kind::Failed, why};
            where = *p;
        }
        if (how == "down") {
            if (touches_ > 0) engine().SetTouchCount(touches_);
            engine().PointerDown(where);
        } else if (how == "move") {
            engine().PointerMove(where);
        } else {
            engine().PointerUp(where);
        }
        std::string error;
        if (!Step(error)) return Outcome{Outcome::Kind::Failed, error};
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompilePress(const Args& a) {
    if (a.argc != 1) return a.Fail("press takes the name of a screen control");
    return [this, name = a.arg(0)] { return Press(name); };
}

ScriptRunner::Action ScriptRunner::CompileTouches(const Args& a) {
    std::optional<long long> n;
    // The order of the tests matters: the count of arguments is checked before the word is read,
    // and the number is parsed before *n is looked at. The other compile functions with an
    // assignment in the condition depend on the same order.
    if (a.argc != 1 || !(n = ParseInteger(a.arg(0))) || *n < 1 || *n > 10)
        return a.Fail("touches takes the number of fingers on the screen, 1 to 10");
    return [this, n = int(*n)] {
        // Nothing reaches the engine yet. The number is handed over with the next press, in Tap,
        // `taps` or `pointer down`.
        touches_ = n;
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompileScreen(const Args& a) {
    std::optional<double> w, h;
    auto side = [](const std::optional<double>& v) { return v && *v >= 1 && *v <= kMaxScreenSide; };
    if (a.argc != 2 || !side(w = ParseNumber(a.arg(0))) || !side(h = ParseNumber(a.arg(1))))
        return a.Fail("screen takes a width and a height in pixels, each from 1 to " +
                      Number(kMaxScreenSide));
    return [this, size = eng::Vec2{float(*w), float(*h)}] {
        engine().screenSize = size;
        return Outcome{};
    };
}

// ---- time ------------------------------------------------------------------------------------------------

ScriptRunner::Action ScriptRunner::CompileWait(const Args& a) {
    std::optional<double> s;
    // The upper bound also keeps the frame count within an int: 1,000,000 s at 120 frames a second
    // is 120,000,000 frames.
    if (a.argc != 1 || !(s = ParseNumber(a.arg(0))) || *s < 0 || *s > 1e6)
        return a.Fail(a.cmd + " takes a number of seconds");
    // The two commands part here. `wait` watches game time, so at time scale 0.5 it needs twice
    // the frames. `wait-real` is a fixed number of frames worked out now, 2.5 s being 300, and so
    // it also runs while game time is paused.
    if (a.cmd == "wait") return [this, s = *s] { return WaitGame(s); };
    return [this, n = int(std::lround(*s / headless::HeadlessHost::kStep))] {
        std::string why;
        if (!RunFrames(n, why)) return Outcome{Outcome::Kind::Failed, why};
        return Outcome{};
    };
}

// Serves both `frame`, which keeps the starting value of 1, and `wait-frames`. The bound of 100
// million lets the count be narrowed to int without loss.
ScriptRunner::Action ScriptRunner::CompileWaitFrames(const Args& a) {
    long long n = 1;
    if (a.cmd == "wait-frames") {
        auto v = a.argc == 1 ? ParseInteger(a.arg(0)) : std::nullopt;
        if (!v || *v < 0 || *v > 100'000'000) return a.Fail("wait-frames takes a number of frames");
        n = *v;
    } else if (a.argc != 0) {
        return a.Fail("frame takes nothing");
    }
    return [this, n] {
        std::string why;
        if (!RunFrames(int(n), why)) return Outcome{Outcome::Kind::Failed, why};
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompileWaitForLog(const Args& a) {
    // The 10 stays only when no limit is written. With two arguments it is replaced by the parsed
    // word before the range is tested, so a word that is no number is refused and does not fall
    // back to 10.
    std::optional<double> s = 10.0;
    if (a.argc < 1 || a.argc > 2 || (a.argc == 2 && (!(s = ParseNumber(a.arg(1))) || *s < 0 || *s > 1e6)))
        return a.Fail("wait-for-log takes a line of text and optionally the most seconds to wait (10)");
    return [this, text = a.arg(0), s = *s] { return WaitForLog(text, s); };
}

ScriptRunner::Action ScriptRunner::CompileTimeScale(const Args& a) {
    std::optional<double> s;
    if (a.argc != 1 || !(s = ParseNumber(a.arg(0))) || *s < 0 || *s > kMaxTimeScale)
        return a.Fail("timescale takes a number from 0 to " + Number(kMaxTimeScale));
    return [this, s = float(*s)] {
        engine().SetTimeScale(s);
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompileSeed(const Args& a) {
    std::optional<long long> n;
    // Negative numbers are refused because the conversion to an unsigned 64-bit seed would quietly
    // turn them into huge ones.
    if (a.argc != 1 || !(n = ParseInteger(a.arg(0))) || *n < 0)
        return a.Fail("seed takes a number, 0 or more");
    return [this, n = std::uint64_t(*n)] {
        engine().random().Seed(n);
        return Outcome{};
    };
}

// ---- the wall clock, preferences, the app, the network --------------------------------------------------

ScriptRunner::Action ScriptRunner::CompileClock(const Args& a) {
    // Each form is matched together with its number of arguments, so `clock stop now` matches none
    // of them and ends at the general message at the bottom. Dates and jumps are parsed here,
    // which makes a bad one stop the script before it starts.
    const std::string sub = a.argc > 0 ? a.arg(0) : "";
    if (sub == "set" && a.argc == 2) {
        auto when = eng::DateTime::Parse(a.arg(1));
        if (!when) {
            return a.Fail("clock set takes a date-time \"MM/dd/yyyy HH:mm:ss\" that exists");
        }
        return [this, w = *when] {
            host_.clock().Set(w);
            return Outcome{};
        };
    }
    if (sub == "jump" && a.argc == 2) {
        auto jump = ParseClockJump(a.arg(1));
        if (!jump) {
            return a.Fail("clock jump takes a signed amount with a unit ms, s, m, h, d or y (+2h, -3d, +1y)");
        }
        return [this, j = *jump] {
            eng::ManualWallClock& clock = host_.clock();
            if (j.unit != ClockJump::Unit::Years) {
                // Straight on the ticks, so the part below a millisecond is kept.
                const eng::DateTime from = clock.Now();
                // Only the difference between the two moments is added. The clock's finer ticks,
                // which Now() leaves out, stay as they were.
                clock.AdvanceTicks(ApplyClockJump(from, j).Ticks() - from.Ticks());
                return Outcome{};
            }
            // Years differ in length, so the clock is set to the calendar result: 2026-01-01 12:00
            // jumped by +1y becomes 2027-01-01 12:00. Set would drop the ticks that Now() does not
            // show, so they are measured before it and added back after it.
            const std::int64_t below = clock.NowTicks() - clock.Now().Ticks();
            clock.Set(ApplyClockJump(clock.Now(), j));
            clock.AdvanceTicks(below);
            return Outcome{};
        };
    }
    if ((sub == "stop" || sub == "run") && a.argc == 1)
        return [this, run = sub == "run"] {
            host_.clockRuns = run;
            return Outcome{};
        };
    if (sub == "show" && a.argc == 1)
        return [this] {
            Print("clock " + host_.clock().Now().ToString());
            return Outcome{};
        };
    return a.Fail("clock takes set \"MM/dd/yyyy HH:mm:ss\", jump +2h, stop, run or show");
}

ScriptRunner::Action ScriptRunner::CompilePref(const Args& a) {
    const std::string sub = a.argc > 0 ? a.arg(0) : "";
    // The store is fetched each time a line runs and not once here. `app relaunch` destroys the
    // store and makes a new one, so a reference taken while the script is checked would dangle.
    auto prefs = [this]() -> eng::PreferenceStore& { return host_.prefs(); };
    if (sub == "set-int" && a.argc == 3) {
        auto v = ParseInteger(a.arg(2));
        // The word is parsed as a long long and held to the 32-bit range before it is narrowed, so
        // 2147483648 is refused instead of wrapping to a negative number.
        if (!v || *v < INT32_MIN || *v > INT32_MAX) {
            return a.Fail("pref set-int takes a key and a 32-bit integer");
        }
        return [prefs, k = a.arg(1), v = std::int32_t(*v)] {
            prefs().SetInt(k, v);
            return Outcome{};
        };
    }
    if (sub == "set-float" && a.argc == 3) {
        auto v = ParseNumber(a.arg(2));
        // The size is tested as a double first, since converting a value beyond a float's range is
        // undefined behaviour.
        if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max())) {
            return a.Fail("pref set-float takes a key and a number a float can hold");
        }
        return [prefs, k = a.arg(1), v = float(*v)] {
            prefs().SetFloat(k, v);
            return Outcome{};
        };
    }
    if (sub == "set-string" && a.argc == 3)
        return [prefs, k = a.arg(1), v = a.arg(2)] {
            prefs().SetString(k, v);
            return Outcome{};
        };
    if (sub == "get" && a.argc == 2)
        return [this, prefs, k = a.arg(1)] {
            // The raw values are searched instead of asking for a typed value, so the stored type
            // can be shown. A key that is not set is printed as such and does not fail the line.
            const auto& values = prefs().values();
            auto it = values.find(k);
            Print("pref " + Quote(k) +
                  (it == values.end() ? " is not set" : " = " + DescribePref(it->second)));
            return Outcome{};
        };
    if (sub == "delete" && a.argc == 2)
        return [prefs, k = a.arg(1)] {
            prefs().DeleteKey(k);
            return Outcome{};
        };
    if (sub == "delete-all" && a.argc == 1)
        return [prefs] {
            prefs().DeleteAll();
            return Outcome{};
        };
    if (sub == "save" && a.argc == 1)
        return [prefs] {
            // A save that does not succeed ends the script. To test a refused save and go on, let
            // the game do the saving and look at /storage/saveFailed in the state.
            if (!prefs().Save())
                return Outcome{Outcome::Kind::Failed,
                               prefs().UsedByAnother()
                                   ? "the preference store could not be saved: another Ringlet is using it"
                                   : "the preference store could not be saved"};
            return Outcome{};
        };
    if (sub == "storage" && a.argc == 2 && (a.arg(1) == "full" || a.arg(1) == "off" || a.arg(1) == "ok"))
        return [this, how = a.arg(1)] {
            // The device's storage misbehaving: full refuses writes; off refuses reads too
            // (seen at the next launch, as a browser with storage switched off is).
            eng::MemoryPreferenceBackend::Storage* storage = host_.memoryPrefs();
            if (!storage)
                return Outcome{Outcome::Kind::Failed,
                               "pref storage needs the preferences in memory (no --prefs)"};
            // Both flags are set on every call, so "ok" undoes either of the others and going from
            // "off" to "full" makes the storage readable again. They sit on the storage, which
            // outlives a relaunch, and so they stay in force for the next launch.
            storage->refuseWrites = how != "ok";
            storage->unreadable = how == "off";
            return Outcome{};
        };
    return a.Fail(
        "pref takes set-int K V, set-float K V, set-string K V, get K, delete K, delete-all, save or "
        "storage full|off|ok");
}

ScriptRunner::Action ScriptRunner::CompileApp(const Args& a) {
    const std::string sub = a.argc > 0 ? a.arg(0) : "";
    if (a.argc == 1 && sub == "background")
        return [this] {
            // A phone leaving the app: focus goes first, then the pause; unsaved values are
            // written, as the hosts do when the page is hidden.
            engine().SetApplicationFocus(false);
            engine().SetApplicationPaused(true);
            host_.prefs().Flush();
            return Outcome{};
        };
    if (a.argc == 1 && sub == "foreground")
        return [this] {
            // The reverse of going to the background: the pause is lifted first and focus comes
            // back last, so the game does not gain focus while it is still paused.
            engine().SetApplicationPaused(false);
            engine().SetApplicationFocus(true);
            return Outcome{};
        };
    if (a.argc == 1 && sub == "quit")
        return [this] {
            if (quit_) return Outcome{Outcome::Kind::Failed, "the app has already quit"};
            engine().Quit();
            // From here on Step refuses to run frames and the load commands fail. The engine
            // object stays until a relaunch, so the state can still be dumped and expectations
            // still checked after the quit.
            quit_ = true;
            return Outcome{};
        };
    if (a.argc == 1 && sub == "relaunch")
        return [this] {
            // After `app quit` the game has been told already.
            host_.Relaunch(!quit_);
            // Frames may run again. The log, sound and pulse records belong to the host and carry
            // over, so the cursors stay valid and an expectation can still find what was logged
            // before the relaunch.
            quit_ = false;
            // The restart itself only has the scene list installed, so the first scene is asked
            // for here. A build without scenes is left with nothing loaded.
            if (engine().sceneCountInBuildSettings() > 0) engine().LoadScene(0);
            return Outcome{};
        };
    return a.Fail("app takes background, foreground, quit or relaunch");
}

ScriptRunner::Action ScriptRunner::CompileNetwork(const Args& a) {
    const std::string sub = a.argc > 0 ? a.arg(0) : "";
    // Left without a value on purpose: each branch below either sets it or returns the error.
    eng::NetworkReachability r;
    if (a.argc == 1 && sub == "none")
        r = eng::NetworkReachability::NotReachable;
    else if (a.argc == 1 && sub == "carrier")
        r = eng::NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (a.argc == 1 && sub == "wifi")
        r = eng::NetworkReachability::ReachableViaLocalAreaNetwork;
    else {
        return a.Fail("network takes none, carrier or wifi");
    }
    return [this, r] {
        engine().reachability = r;
        return Outcome{};
    };
}

// ---- looking at the state --------------------------------------------------------------------------------

ScriptRunner::Action ScriptRunner::CompileDump(const Args& a) {
    if (a.argc > 1) return a.Fail("dump takes nothing, or a state path");
    // An empty path, written "", is let through, since as a JSON pointer it means the whole state.
    if (a.argc == 1 && !a.arg(0).empty() && a.arg(0)[0] != '/') return a.Fail("a state path starts with /");
    if (a.argc == 0)
        return [this] {
            Print(DumpJson(State(), 2));
            return Outcome{};
        };
    return [this, path = a.arg(0)] {
        // The state must stay in a named variable, because the pointer from ResolvePointer leads
        // into it and is still read by the Print below.
        nlohmann::json state = State();
        std::string why;
        const nlohmann::json* v = ResolvePointer(state, path, why);
        if (!v) return Outcome{Outcome::Kind::Failed, why};
        Print(path + " = " + DumpJson(*v));
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompileTrace(const Args& a) {
    if (a.argc != 1 || (a.arg(0) != "on" && a.arg(0) != "off")) return a.Fail("trace takes on or off");
    return [this, on = a.arg(0) == "on"] {
        host_.SetTrace(on);
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompileEcho(const Args& a) {
    return [this, text = Words(a.line, 1)] {
        Print(text);
        return Outcome{};
    };
}

ScriptRunner::Action ScriptRunner::CompileMark(const Args& a) {
    if (a.argc != 0) return a.Fail("mark takes nothing");
    return [this] {
        // Skips everything recorded so far without looking at it. The records are not cleared; the
        // cursors are indexes, and moving them to the present sizes makes later expectations start
        // with what comes next.
        logCursor_ = host_.log().size();
        soundCursor_ = host_.audio().plays().size();
        pulseCursor_ = host_.haptics().pulses().size();
        logCursorLine_ = soundCursorLine_ = pulseCursorLine_ = currentLine_;
        return Outcome{};
    };
}

// ---- expectations
// ------------------------------------------------------------------------------------------

namespace {

// A bare word beginning with / is another state path; anything else a value.
ScriptRunner::Operand OperandOf(const Word& word) {
    // Quotes make the difference: /time is read from the state, while "/time" is the text itself.
    if (!word.quoted && !word.text.empty() && word.text[0] == '/') return {nullptr, word.text};
    return {WordAsValue(word), {}};
}

// An empty path marks a fixed value, which is how OperandOf fills it. A path is shown by its name
// here, and Compare adds the value found there.
std::string Shown(const ScriptRunner::Operand& o) {
    return o.path.empty() ? DumpJson(o.value) : o.path;
}

} // namespace

// Sorts out three shapes: a comparison with an operator word, one plain value, and a JSON value
// that was split at its spaces. All syntax is settled here, while the state is read only when the
// line runs. A path that leads nowhere is then a failed expectation and not a reason to stop.
ScriptRunner::Action ScriptRunner::CompileExpect(const Args& a) {
    if (a.argc < 2) return a.Fail("expect takes a state path and a value (expect /scene/name \"MainMenu\")");
    if (!a.arg(0).empty() && a.arg(0)[0] != '/')
        return a.Fail("a state path starts with / (\"\" in quotes is the whole state)");
    const std::string path = a.arg(0);
    // Word 0 is the command and word 1 the path, so this is the second argument.
    const Word& second = a.line.words[2];
    static constexpr std::string_view kOperators[] = {"==", "!=", "<", "<=", ">", ">="};
    // A quoted word is no operator, so `expect /prefs/sign "=="` compares the value with the text
    // ==. The words within and between are treated the same way below.
    const bool isOperator = !second.quoted && std::find(std::begin(kOperators), std::end(kOperators),
                                                        second.text) != std::end(kOperators);

    // PATH OP OPERAND, PATH within TOL of OPERAND, PATH between LOW HIGH
    if (isOperator || (!second.quoted && (second.text == "within" || second.text == "between"))) {
        Comparison c;
        c.op = second.text;
        if (isOperator && a.argc == 3) {
            c.operands = {OperandOf(a.line.words[3])};
        } else if (c.op == "within" && a.argc == 5 && a.arg(3) == "of") {
            // For `expect /time within 0.01 of 2` the arguments are /time, within, 0.01, of and 2.
            // The tolerance is therefore arg(2), the "of" is arg(3), and the value is word 5
            // counted with the command.
            auto tolerance = ParseNumber(a.arg(2));
            if (!tolerance || *tolerance < 0)
                return a.Fail("expect PATH within TOL of VALUE takes a tolerance, 0 or more");
            c.tolerance = *tolerance;
            c.operands = {OperandOf(a.line.words[5])};
        } else if (c.op == "between" && a.argc == 4) {
            c.operands = {OperandOf(a.line.words[3]), OperandOf(a.line.words[4])};
        } else {
            return a.Fail(
                "expect takes PATH VALUE, PATH OP VALUE (OP one of == != < <= > >=), "
                "PATH within TOL of VALUE or PATH between LOW HIGH; a VALUE may be another state path");
        }
        return [this, path, c] { return Compare(path, c); };
    }

    nlohmann::json want = WordAsValue(second);
    // `expect /screen [1080, 1920]` arrives as the words "[1080," and "1920]". The source text
    // from the first of them onward is parsed as one value. With exceptions turned off, bad JSON
    // comes back as a discarded value, which the next test refuses.
    if (a.argc > 2) {
        // A JSON value with spaces in it: the rest of the line as written.
        want = nlohmann::json::parse(a.line.source.substr(second.offset), nullptr, false);
        if (want.is_discarded()) return a.Fail("expect takes one value: a word, a quoted text, or JSON");
    }
    return [this, path, want] {
        nlohmann::json state = State();
        std::string why;
        const nlohmann::json* got = ResolvePointer(state, path, why);
        if (!got) return Expected(false, why);
        return Expected(JsonMatches(*got, want),
                        path + " is " + DumpJson(*got) + ", expected " + DumpJson(want));
    };
}

// The left side and any operand paths are read from one snapshot of the state, so they belong to
// the same moment. A path that cannot be found fails the expectation whatever the operator is,
// "!=" included.
ScriptRunner::Outcome ScriptRunner::Compare(const std::string& path, const Comparison& c) {
    nlohmann::json state = State();
    std::string why;
    const nlohmann::json* got = ResolvePointer(state, path, why);
    if (!got) return Expected(false, why);
    std::vector<nlohmann::json> values;
    std::string against; // the operands as the failure shows them
    for (const auto& operand : c.operands) {
        if (operand.path.empty()) {
            values.push_back(operand.value);
        } else {
            const nlohmann::json* v = ResolvePointer(state, operand.path, why);
            if (!v) return Expected(false, why);
            values.push_back(*v);
        }
        // Builds the right-hand side for the message, with the value after a path: "/prefs/best
        // (7)" for a path, "1 and 3" for the two bounds of between.
        against += (against.empty() ? "" : " and ") + Shown(operand) +
                   (operand.path.empty() ? "" : " (" + DumpJson(values.back()) + ")");
    }
    const std::string seen = path + " is " + DumpJson(*got) + ", expected ";
    // Equality works on any JSON value and allows JsonMatches' small tolerance. The ordering
    // operators below compare exactly.
    if (c.op == "==") return Expected(JsonMatches(*got, values[0]), seen + "== " + against);
    if (c.op == "!=") return Expected(!JsonMatches(*got, values[0]), seen + "!= " + against);
    // The rest order numbers only.
    if (!got->is_number()) return Expected(false, seen + "a number " + c.op + " " + against);
    for (size_t i = 0; i < values.size(); ++i)
        if (!values[i].is_number())
            return Expected(false, Shown(c.operands[i]) + " is " + DumpJson(values[i]) + ", not a number");
    // CompileExpect gives every comparison at least one operand, so values[0] exists. Only between
    // binds two, and only its branch reads values[1].
    const double x = got->get<double>(), y = values[0].get<double>();
    if (c.op == "<") return Expected(x < y, seen + "< " + against);
    if (c.op == "<=") return Expected(x <= y, seen + "<= " + against);
    if (c.op == ">") return Expected(x > y, seen + "> " + against);
    if (c.op == ">=") return Expected(x >= y, seen + ">= " + against);
    if (c.op == "within")
        return Expected(std::fabs(x - y) <= c.tolerance,
                        seen + "within " + Number(c.tolerance) + " of " + against);
    const double high = values[1].get<double>();
    // Both ends belong to the range, so between 1 3 holds for 1 and for 3. Bounds given the wrong
    // way round hold for no number.
    return Expected(x >= y && x <= high, seen + "between " + against);
}

ScriptRunner::Action ScriptRunner::CompileExpectLog(const Args& a) {
    if (a.argc != 1) {
        return a.Fail(a.cmd + " takes one line of text, in quotes when it has spaces");
    }
    const std::string text = a.arg(0);
    // expect-log and expect-error use up the log: a match moves the cursor past it, so successive
    // lines check order as well. After A and B were logged, expecting B and then A fails, because
    // the cursor is already past both.
    if (a.cmd != "expect-no-log")
        return [this, text, errorOnly = a.cmd == "expect-error"] {
            const auto& log = host_.log();
            for (size_t k = logCursor_; k < log.size(); ++k)
                if (log[k].text == text && (!errorOnly || log[k].level == eng::LogLevel::Error)) {
                    logCursor_ = k + 1;
                    logCursorLine_ = currentLine_;
                    return Expected(true, {});
                }
            // A miss leaves the cursor where it was, so the next expectation still searches the
            // same lines.
            return Expected(false, std::string(errorOnly ? "no such error line " : "not logged ") +
                                       SinceWhat(logCursorLine_) + "; " + LogSinceCursor());
        };
    // The absence check reads everything from the cursor to the end and does not move it. It
    // speaks only of what has been logged up to now.
    return [this, text] {
        const auto& log = host_.log();
        for (size_t k = logCursor_; k < log.size(); ++k)
            if (log[k].text == text) return Expected(false, "logged at " + headless::FormatLogLine(log[k]));
        return Expected(true, {});
    };
}

ScriptRunner::Action ScriptRunner::CompileExpectLogCount(const Args& a) {
    std::optional<long long> n;
    if (a.argc != 2 || !(n = ParseInteger(a.arg(1))) || *n < 0) {
        return a.Fail("expect-log-count takes a line of text and a count");
    }
    const std::string text = a.arg(0);
    const long long want = *n;
    return [this, text, want] {
        const auto& log = host_.log();
        // Counts over the whole stretch since the cursor and leaves the cursor alone, so several
        // counts can be taken of the same lines. Each comparison adds 1 or 0.
        long long seen = 0;
        for (size_t k = logCursor_; k < log.size(); ++k)
            seen += log[k].text == text;
        return Expected(seen == want, "logged " + std::to_string(seen) + " times " +
                                          SinceWhat(logCursorLine_) + ", expected " + std::to_string(want));
    };
}

ScriptRunner::Action ScriptRunner::CompileExpectPulses(const Args& a) {
    std::vector<int> values;
    for (size_t i = 0; i < a.argc; ++i) {
        auto v = ParseInteger(a.arg(i));
        if (!v || *v < 0 || *v > INT_MAX) {
            return a.Fail("expect-pulses takes a count, then optionally the milliseconds of each pulse");
        }
        values.push_back(int(*v));
    }
    // The first number is the count and the rest, if given, are lengths. `expect-pulses 2 10 20`
    // holds 3 values and 2 equals 3 - 1, so it is accepted; `expect-pulses 2 10` is refused. A
    // count alone leaves the lengths unchecked.
    if (values.empty() || (values.size() > 1 && size_t(values[0]) != values.size() - 1)) {
        return a.Fail(
            "expect-pulses takes a count, then optionally the milliseconds of each pulse (as many as "
            "the count)");
    }
    return [this, values] {
        const auto& pulses = host_.haptics().pulses();
        std::vector<int> seen;
        for (size_t k = pulseCursor_; k < pulses.size(); ++k)
            seen.push_back(pulses[k].milliseconds);
        const std::string since = SinceWhat(pulseCursorLine_);
        // The cursor goes to the end whether the expectation holds or not, unlike the log's, which
        // moves only on a match. Each look therefore covers just the pulses given since the one
        // before.
        pulseCursor_ = pulses.size();
        pulseCursorLine_ = currentLine_;
        bool held = int(seen.size()) == values[0];
        // The counts are already known to agree, and the check of the line made the lengths as
        // many as the count, so both ranges have the same size. Order matters here: 10, 20 does
        // not match 20, 10.
        if (held && values.size() > 1) held = std::equal(seen.begin(), seen.end(), values.begin() + 1);
        std::string list;
        for (int ms : seen)
            list += (list.empty() ? "" : ", ") + std::to_string(ms) + " ms";
        return Expected(held, std::to_string(seen.size()) + " pulses " + since +
                                  (seen.empty() ? std::string() : " (" + list + ")"));
    };
}

ScriptRunner::Action ScriptRunner::CompileExpectSound(const Args& a) {
    if (a.argc != 1) {
        return a.Fail(a.cmd + " takes the name of a clip");
    }
    const std::string clip = a.arg(0);
    const bool present = a.cmd == "expect-sound";
    return [this, clip, present] {
        const auto& plays = host_.audio().plays();
        for (size_t k = soundCursor_; k < plays.size(); ++k)
            if (plays[k].clip == clip) {
                // For expect-no-sound the first play found is a failure, reported with its frame
                // and time, and the cursor stays. For expect-sound a play is used up, so expecting
                // the same clip twice needs two plays.
                if (!present) return Expected(false, "played at " + headless::FormatSound(plays[k]));
                soundCursor_ = k + 1;
                soundCursorLine_ = currentLine_;
                return Expected(true, {});
            }
        if (!present) return Expected(true, {});
        std::string seen;
        for (size_t k = soundCursor_; k < plays.size(); ++k)
            seen += (seen.empty() ? "" : ", ") + plays[k].clip;
        return Expected(false, "not played " + SinceWhat(soundCursorLine_) +
                                   "; played: " + (seen.empty() ? std::string("nothing") : seen));
    };
}

// ---- the state dump -----------------------------------------------------------------------------------

nlohmann::json ScriptRunner::State() {
    // Builds a new object on each call, so a caller's snapshot does not change as the game runs
    // on. The keys used here are the paths that scripts write, and renaming one breaks every
    // script that reads it.
    eng::Engine& e = engine();
    nlohmann::json state = nlohmann::json::object();
    const eng::ActiveScene scene = e.activeScene();
    state["scene"] = {
        {"index", scene.buildIndex}, {"name", scene.name}, {"count", e.sceneCountInBuildSettings()}};
    state["frame"] = e.frameCount();
    state["time"] = e.time();
    state["realtime"] = e.realtime();
    state["timeScale"] = double(e.timeScale());
    state["clock"] = host_.clock().Now().ToString();
    state["network"] = NetworkName(e.reachability);
    state["audioPaused"] = e.audioPaused();
    state["screen"] = {double(e.screenSize.x), double(e.screenSize.y)};
    // Keys become parts of a JSON pointer, so a preference named a/b is reached as /prefs/a~1b.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : host_.prefs().values())
        prefs[key] = PrefValue(value);
    state["prefs"] = std::move(prefs);
    const eng::PreferenceStore& store = host_.prefs();
    state["storage"] = {{"canSave", store.CanSave()},
                        {"usedByAnother", store.UsedByAnother()},
                        {"saveFailed", store.LastSaveFailed()},
                        {"unsaved", store.HasUnsavedChanges()}};
    // The layers add their parts last, in the order they were installed, and work on the same
    // object. A part that reuses one of the names above would replace that value.
    for (const auto& dump : hooks_.dumps)
        dump(e, state);
    return state;
}

} // namespace ringlet::script
