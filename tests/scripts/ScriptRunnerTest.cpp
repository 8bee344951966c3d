// The script runner against a small scene of its own: a camera and a tap target behind a
// half-screen panel, buttons (one covered by the panel, one switched off), a delayed log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/headless/HeadlessApp.h"
#include "host/headless/HeadlessHost.h"
#include "host/runner/ScriptRunner.h"
#include "platform/Components.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace {

using eng::Logger;
using ringlet::headless::HeadlessHost;
using ringlet::headless::HeadlessOptions;
using ringlet::script::RunStatus;
using ringlet::script::ScriptContext;
using ringlet::script::ScriptHooks;
using ringlet::script::ScriptRunner;

// Logs every press on its object's collider, with the number of touches on the screen.
class TapLogger : public eng::Component {
  protected:
    void OnMouseDown() override {
        // The touch count is part of the text so that a script can see the effect of its touches
        // command on the next press.
        Logger::Info("tapped " + gameObject()->name + " with " + std::to_string(eng::Input::touchCount()) +
                     " touches");
    }
    void OnApplicationPause(bool paused) override { Logger::Info(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { Logger::Info("quitting"); }
};

// Logs "ready" one game second after it starts, and stops game time when told to.
class Timer : public eng::Component {
  public:
    // Negative means game time is never stopped. It has to be set before Start runs, which reads
    // it once.
    float stopTimeAfter = -1;

  protected:
    void Start() override {
        // Start runs in the first frame after the load, so with 120 frames to a game second the
        // line comes in frame 121, not 120.
        Invoke([] { Logger::Info("ready"); }, 1.0f);
        if (stopTimeAfter >= 0) Invoke([] { eng::Time::SetTimeScale(0); }, stopTimeAfter);
    }
};

// The anchors are fractions of the parent. Equal anchors pin the object to a point and size gives
// its extent; with anchors apart and a size of zero it fills the area between them, as the panel
// does.
eng::GameObject* UiObject(eng::Engine& e, const char* name, eng::GameObject* parent, eng::Vec2 anchorMin,
                          eng::Vec2 anchorMax, eng::Vec2 size) {
    eng::GameObject* o = e.CreateObject(name, parent);
    auto* r = o->AddComponent<eng::UIRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    return o;
}

eng::Button* AddButton(eng::Engine& e, const char* name, eng::GameObject* canvas, eng::Vec2 at) {
    eng::GameObject* o = UiObject(e, name, canvas, at, at, {300, 150});
    o->AddComponent<eng::Image>();
    auto* b = o->AddComponent<eng::Button>();
    std::string text = std::string("clicked ") + name;
    // One click leaves a trace in the log, the pulses and the sounds, in that order, which the
    // trace test relies on. The text is copied into the listener because it is a local; the engine
    // is held by reference and has to outlive the button.
    b->AddListener([text, &e] {
        Logger::Info(text);
        e.Vibrate(10);
        e.PlayClip(e.FindClip("click"), 0.5f);
    });
    return b;
}

// Screen 1080 x 1920. The target (a box at the origin) fills the middle of the screen; the
// panel covers the left half, so (700, 960) reaches the target and (400, 960) does not.
void BuildTestScene(eng::Engine& e, float stopTimeAfter) {
    // A script may load the scene again in the same engine, so the clip is registered only if it
    // is missing. Its samples are all zero: the tests look at the fact of playing, not at the
    // sound.
    if (!e.FindClip("click")) e.RegisterClip({"click", 8000, std::vector<int16_t>(80, 0)});
    eng::GameObject* cam = e.CreateObject("Camera");
    cam->localPosition = {0, 0, 10};
    cam->AddComponent<eng::Camera>()->lookAt = eng::Vec3{0, 0, 0};

    eng::GameObject* target = e.CreateObject("Target");
    target->AddComponent<eng::BoxCollider>()->size = {4, 4, 4};
    target->AddComponent<TapLogger>();
    target->AddComponent<Timer>()->stopTimeAfter = stopTimeAfter;

    eng::GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    // The points are fractions of the 1080 x 1920 screen: OkButton sits at (810, 1632), right of
    // the panel's edge at x = 540, and CoveredButton at (270, 576), beneath the panel.
    AddButton(e, "OkButton", canvas, {0.75f, 0.85f});
    AddButton(e, "CoveredButton", canvas, {0.25f, 0.3f});
    AddButton(e, "OffButton", canvas, {0.75f, 0.15f})->interactable = false;
    // The panel comes after the buttons and lies over the one in its half. It has an image but no
    // button, so it stops taps without reacting to them.
    eng::GameObject* panel = UiObject(e, "Panel", canvas, {0, 0}, {0.5f, 1}, {0, 0});
    panel->AddComponent<eng::Image>();
}

// A host with the test scene and a runner on top of it, both writing to one string. The callbacks
// capture this, so an instance must stay where it was built. Members are destroyed in reverse
// order: the runner goes before the host it refers to, and the host before the text and counters
// its callbacks use.
struct RunnerWorld {
    std::string out;
    ScriptHooks hooks;
    float stopTimeAfter = -1;
    int dumps = 0;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<ScriptRunner> runner;

    explicit RunnerWorld(std::optional<std::string> prefsFile = {}) {
        // One pole for each outcome of a tap: 0 reaches the target, 1 lands on the panel, 2 lies
        // off the screen, and other indices have no pole.
        hooks.polePosition = [](eng::Engine&, int i) -> std::optional<eng::Vec2> {
            if (i == 0) return eng::Vec2{700, 960};
            if (i == 1) return eng::Vec2{400, 960};
            if (i == 2) return eng::Vec2{5000, 960};
            return std::nullopt;
        };
        // Adds a game section to the state that expect and dump read. The test scene has 7
        // objects: camera, target, canvas, three buttons and the panel. The counter rises with
        // each dump, so its value depends on how often the state was built.
        hooks.AddDump([this](eng::Engine& e, nlohmann::json& state) {
            state["game"] = {{"objects", e.objects().size()}, {"dumps", ++dumps}};
        });
        HeadlessOptions o;
        o.prefsFile = std::move(prefsFile);
        o.print = [this](std::string_view line) { out.append(line).append("\n"); };
        // TestScene is the second entry, so load 1 and load TestScene mean the same. The builder
        // reads stopTimeAfter at load time, which lets a test set it after constructing the world
        // but before running a script.
        o.installScenes = [this](eng::Engine& e) {
            e.SetBuildScenes({{"Boot", {}},
                              {"TestScene", [this](eng::Engine& en) { BuildTestScene(en, stopTimeAfter); }}});
        };
        host = std::make_unique<HeadlessHost>(std::move(o));
        // The runner works with this hooks object and not a snapshot: tests add commands or remove
        // the pole positions afterwards and the next run sees the change.
        runner = std::make_unique<ScriptRunner>(*host, hooks);
    }
    RunStatus Run(const std::string& script) {
        // Only the captured text starts afresh. Scene, frame count, log, time scale, clock and
        // preferences carry over from one Run to the next in the same world, and several tests
        // build on that.
        out.clear();
        return runner->Run(script, "t.script", ".");
    }
    bool Says(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// A macro and not a function, so that a failure is reported at the line of the calling test; it
// also prints the whole output, since the missing text alone says little.
#define EXPECT_SAYS(world, text)                                                                             \
    EXPECT_TRUE((world).Says(text)) << "missing: " << (text) << "\n" << (world).out

TEST(ScriptRunner, TapsGoThroughPickingAndTheScreenUi) {
    RunnerWorld w;
    // Each tap takes two frames, one for the press and one for the release, and load takes none:
    // four taps end at frame 8. The count of 1 after tap pole 0 starts behind the first matched
    // line, so the tap at the start is not counted again.
    EXPECT_EQ(w.Run("load TestScene\n"
                    "tap 700 960\n"
                    "expect-log \"tapped Target with 1 touches\"\n"
                    "tap 400 960\n" // on the panel: the target behind it never hears of it
                    "expect-no-log \"tapped Target with 1 touches\"\n"
                    "tap pole 0\n"
                    "expect-log-count \"tapped Target with 1 touches\" 1\n"
                    "touches 2\n"
                    "tap pole 0\n"
                    "expect-log \"tapped Target with 2 touches\"\n"
                    "expect /frame 8\n"),
              ringlet::script::kPassed)
        << w.out;
}

// The halves of a tap as steps of their own, and several taps in one frame.
TEST(ScriptRunner, PointerStepsAndTapsInOneFrame) {
    RunnerWorld w;
    // Each pointer step is one frame, so down, move and up end at frame 3, and the pair on pole 0
    // at frame 5. The button clicks on the release, the target reacts to the press already. The
    // taps line then puts three whole taps into frame 6: two on the target and one on OkButton.
    EXPECT_EQ(w.Run("load TestScene\n"
                    "pointer down 810 1632\n" // OkButton
                    "expect-no-log \"clicked OkButton\"\n"
                    "pointer move 820 1640\n"
                    "pointer up\n"
                    "expect-log \"clicked OkButton\"\n"
                    "expect /frame 3\n"
                    "pointer down pole 0\n"
                    "expect-log \"tapped Target with 1 touches\"\n"
                    "pointer up pole 0\n"
                    "mark\n"
                    "taps pole 0 700 900 810 1632\n"
                    "expect /frame 6\n"
                    "expect-log-count \"tapped Target with 1 touches\" 2\n"
                    "expect-log \"clicked OkButton\"\n"),
              ringlet::script::kPassed)
        << w.out;
    const auto& log = w.host->log();
    // Has to stop the test when it fails: with fewer than three lines the unsigned size() - 3
    // below would wrap around to a huge index.
    ASSERT_GE(log.size(), 3u);
    for (size_t k = log.size() - 3; k < log.size(); ++k)
        EXPECT_EQ(log[k].frame, 6u) << log[k].text;

    // Shapes refused while reading: taps with a single point or half a point, and a pointer step
    // with an incomplete position or an unknown direction.
    for (const char* bad : {"taps pole 0", "taps pole 0 700", "pointer down", "pointer move pole",
                            "pointer up 1", "pointer sideways 1 2"}) {
        RunnerWorld b;
        EXPECT_EQ(b.Run(bad), ringlet::script::kUnreadable) << bad;
    }
}

// Comparisons, tolerances, ranges and another state path as what is expected.
TEST(ScriptRunner, ExpectComparesWithValuesRangesAndOtherPaths) {
    RunnerWorld w;
    ASSERT_EQ(w.Run("pref set-float a 1.75\npref set-float b 1.5\npref set-int n 3\npref set-string t x"),
              ringlet::script::kPassed);
    struct Case {
        const char* line;
        const char* failure; // nullptr: holds
    } cases[] = {
        {"expect /prefs/a > 1.5", nullptr},
        {"expect /prefs/a >= 1.75", nullptr},
        {"expect /prefs/a < 1.5", "/prefs/a is 1.75, expected < 1.5"},
        {"expect /prefs/a <= /prefs/b", "/prefs/a is 1.75, expected <= /prefs/b (1.5)"},
        {"expect /prefs/a > /prefs/b", nullptr},
        {"expect /prefs/n == 3", nullptr},
        {"expect /prefs/n != 3", "/prefs/n is 3, expected != 3"},
        {"expect /prefs/a within 0.3 of /prefs/b", nullptr},
        {"expect /prefs/a within 0.1 of 1.5", "/prefs/a is 1.75, expected within 0.1 of 1.5"},
        {"expect /prefs/n between 1 3", nullptr},
        {"expect /prefs/n between 4 9", "/prefs/n is 3, expected between 4 and 9"},
        {"expect /prefs/t > 1", "/prefs/t is \"x\", expected a number > 1"},
        {"expect /prefs/n < /prefs/t", "/prefs/t is \"x\", not a number"},
        {"expect /prefs/n < /prefs/missing", "no \"missing\" in /prefs"},
        {"expect /prefs/t == \"/prefs/t\"", "/prefs/t is \"x\", expected == \"/prefs/t\""}, // quoted: a text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.Run(c.line), c.failure ? ringlet::script::kFailed : ringlet::script::kPassed)
            << c.line << "\n"
            << w.out;
        if (c.failure) {
            EXPECT_SAYS(w, std::string("t.script:1: ") + c.line + ": " + c.failure);
        }
    }
    for (const char* bad :
         {"expect /prefs/a >", "expect /prefs/a within x of 1", "expect /prefs/a within 1 to 2",
          "expect /prefs/a between 1", "expect /prefs/a < 1 2"}) {
        EXPECT_EQ(w.Run(bad), ringlet::script::kUnreadable) << bad;
    }
}

TEST(ScriptRunner, TapsThatCannotHappenFailWithTheirLine) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"load 1\ntap pole 7", "t.script:2: tap pole 7: there is no pole 7 in the scene"},
        {"load 1\ntap pole 2", "t.script:2: tap pole 2: (5000, 960) is outside the screen 1080x1920"},
        {"load 1\n\ntap -1 20", "t.script:3: tap -1 20: (-1, 20) is outside the screen"},
    };
    for (const auto& c : cases) {
        RunnerWorld w;
        EXPECT_EQ(w.Run(c.script), ringlet::script::kFailed) << c.script;
        EXPECT_SAYS(w, c.says);
    }
    RunnerWorld w;
    // A host program without pole positions still runs other scripts; just the lines that ask for
    // a pole fail, with a reason instead of a call through an empty function.
    w.hooks.polePosition = nullptr;
    EXPECT_EQ(w.Run("tap pole 0"), ringlet::script::kFailed);
    EXPECT_SAYS(w, "this build gives no pole positions");
}

TEST(ScriptRunner, PressFindsTheButtonAndClicksItThroughThePointer) {
    RunnerWorld w;
    // The two expectations on click show that a match uses up the sound: expect-sound moves behind
    // it, and expect-no-sound then looks at what came later. Pulses work the same way, here one of
    // 10 ms and then none.
    ASSERT_EQ(w.Run("load TestScene\n"
                    "press OkButton\n"
                    "expect-log \"clicked OkButton\"\n"
                    "expect-sound click\n"
                    "expect-no-sound click\n"
                    "expect-pulses 1 10\n"
                    "expect-pulses 0\n"),
              ringlet::script::kPassed)
        << w.out;
    // Asserted, not just expected, because the lines below index the first entry.
    ASSERT_EQ(w.host->audio().plays().size(), 1u);
    EXPECT_FLOAT_EQ(w.host->audio().plays()[0].volume, 0.5f);
    EXPECT_EQ(w.host->audio().plays()[0].frame, 2u); // the click comes with the release

    // Run against the scene that is still loaded from above. Press goes through the pointer and so
    // refuses what a finger could not reach: the centre of CoveredButton, 0.25 x 1080 and 0.3 x
    // 1920, belongs to the panel.
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {
        {"CoveredButton", "\"CoveredButton\" at (270, 576) is covered by \"Panel\""},
        {"OffButton", "\"OffButton\": the button is not interactable"},
        {"Panel", "no button named \"Panel\" in the scene"},
        {"Nothing", "no button named \"Nothing\" in the scene"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.Run(std::string("press ") + c.name), ringlet::script::kFailed) << c.name;
        EXPECT_SAYS(w, std::string("t.script:1: press ") + c.name + ": " + c.says);
    }
    EXPECT_EQ(w.host->log().back().text, "clicked OkButton"); // none of them clicked anything

    // A game layer can name a control by its operation.
    w.hooks.AddControlFinder([](eng::Engine& e, const std::string& op) -> eng::Button* {
        if (op != "Confirm") return nullptr;
        return e.Find("OkButton")->GetComponent<eng::Button>();
    });
    EXPECT_EQ(w.Run("press Confirm\nexpect-log \"clicked OkButton\""), ringlet::script::kPassed) << w.out;
}

TEST(ScriptRunner, WaitsCountGameTimeAndNeverHangWhenItStops) {
    RunnerWorld w;
    // A frame is 1/120 s of real time. Waiting 0.5 s takes 60 frames; at half speed 0.6 s of game
    // time takes 1.2 s real, 144 more, which gives 204. Then 120 real-time frames, 3 and 1 make
    // 328. Game time stays at 0.5 + 0.6 = 1.1, while real time is 328 / 120 = 2.7333.
    EXPECT_EQ(w.Run("load TestScene\n"
                    "wait 0.5\n"
                    "expect /frame 60\n"
                    "expect-no-log ready\n"
                    "timescale 0.5\n"
                    "wait 0.6\n"
                    "expect /frame 204\n"
                    "expect-log ready\n"
                    "timescale 0\n"
                    "wait-real 1\n"
                    "wait-frames 3\n"
                    "frame\n"
                    "expect /frame 328\n"
                    "expect /time 1.1\n"
                    "expect /realtime 2.7333333333\n"),
              ringlet::script::kPassed)
        << w.out;

    // The scale of 0 is left over from the script above. The wait is refused before it runs a
    // frame, so the count stays at 328 and the second wait is not reached.
    EXPECT_EQ(w.Run("wait 1\nwait 1"), ringlet::script::kFailed);
    EXPECT_SAYS(w, "t.script:1: wait 1: game time is stopped (time scale 0)");
    EXPECT_EQ(w.host->engine().frameCount(), 328u);

    // Game time that stops during a wait: the wait gives up after the stall limit.
    RunnerWorld s;
    // Both values must be in place before Run: the scene copies the first while loading, and the
    // second limits how long a wait may go on without game time moving.
    s.stopTimeAfter = 0.25f;
    s.runner->stalledWaitLimit = 0.5;
    EXPECT_EQ(s.Run("load 1\nwait 5"), ringlet::script::kFailed);
    EXPECT_SAYS(s, "t.script:2: wait 5: game time stood still for 0.5 s of real time");
    // Time stops in frame 31 (0.25 s after the start in frame 1); then 60 frames stand still.
    EXPECT_EQ(s.host->engine().frameCount(), 31u + 60u);
}

TEST(ScriptRunner, WaitForLogRunsUntilTheLineOrGivesUp) {
    RunnerWorld w;
    EXPECT_EQ(w.Run("load 1\nwait-for-log ready 2\nexpect /frame 121\nwait-for-log ready 0.5"),
              ringlet::script::kFailed);
    EXPECT_SAYS(w, "t.script:4: wait-for-log ready 0.5: \"ready\" was not logged within 0.5 s; nothing was "
                   "logged since line 2");
    // A wait that runs out stops the script and fails it, but it is not counted as an expectation.
    EXPECT_EQ(w.runner->failedExpectations(), 0);
}

TEST(ScriptRunner, ClockSetJumpAndRunOn) {
    RunnerWorld w;
    // The wall clock follows the real time of the frames, not the computer's clock, so one second
    // of waiting moves it by exactly one. While stopped it ignores the 5 s, and clock run does not
    // catch up on them; the two waits of half a second add up because fractions are kept.
    EXPECT_EQ(w.Run("expect /clock \"01/01/2026 12:00:00\"\n"
                    "wait-real 1\n"
                    "expect /clock \"01/01/2026 12:00:01\"\n"
                    "clock set \"02/29/2024 23:59:59\"\n"
                    "clock jump +1s\n"
                    "expect /clock \"03/01/2024 00:00:00\"\n"
                    "clock set \"02/29/2024 10:00:00\"\n"
                    "clock jump +1y\n"
                    "expect /clock \"02/28/2025 10:00:00\"\n"
                    "clock jump -3d\n"
                    "clock jump +2h\n"
                    "expect /clock \"02/25/2025 12:00:00\"\n"
                    "clock jump -10y\n"
                    "expect /clock \"02/25/2015 12:00:00\"\n"
                    "clock stop\n"
                    "wait-real 5\n"
                    "expect /clock \"02/25/2015 12:00:00\"\n"
                    "clock run\n"
                    "wait-real 0.5\n"
                    "wait-real 0.5\n"
                    "expect /clock \"02/25/2015 12:00:01\"\n"
                    "clock show\n"),
              ringlet::script::kPassed)
        << w.out;
    EXPECT_SAYS(w, "\nclock 02/25/2015 12:00:01\n");
    // The engine's own clock must agree with what the script shows, since game code reads it from
    // there.
    EXPECT_EQ(w.host->engine().wallClock().Now().ToString(), "02/25/2015 12:00:01");

    // A date that does not exist, such as February 30, counts as unreadable and is not moved to a
    // nearby day.
    for (const char* bad :
         {"clock set \"02/30/2024 10:00:00\"", "clock set 2024", "clock jump 2w", "clock"}) {
        EXPECT_EQ(w.Run(bad), ringlet::script::kUnreadable) << bad;
        EXPECT_SAYS(w, "t.script:1: clock");
    }
}

TEST(ScriptRunner, PreferencesRoundTripThroughARelaunch) {
    RunnerWorld w;
    // No file is given here, so the values live in a store that outlasts the engine replaced by
    // the relaunch. The comparison with the whole object covers all keys: it proves that Unsaved
    // was kept and that Gone is really gone. The space in Ring Master does not end the JSON value.
    EXPECT_EQ(w.Run("pref set-int Level 3\n"
                    "pref set-float Volume 0.25\n"
                    "pref set-string Name \"Ring Master\"\n"
                    "pref set-int Gone 1\n"
                    "pref get Level\n"
                    "pref get Volume\n"
                    "pref get Name\n"
                    "pref delete Gone\n"
                    "pref get Gone\n"
                    "pref save\n"
                    "pref set-int Unsaved 9\n"
                    "app relaunch\n" // the quit flushes what was not saved
                    "expect /prefs {\"Level\":3,\"Volume\":0.25,\"Name\":\"Ring Master\",\"Unsaved\":9}\n"
                    "pref set-int Level -0x10\n"
                    "expect /prefs/Level -16\n"),
              ringlet::script::kPassed)
        << w.out;
    EXPECT_SAYS(w, "pref \"Level\" = 3 (int)\n");
    EXPECT_SAYS(w, "pref \"Volume\" = 0.25 (float)\n");
    EXPECT_SAYS(w, "pref \"Name\" = \"Ring Master\" (string)\n");
    EXPECT_SAYS(w, "pref \"Gone\" is not set\n");

    // 3000000000 is above 2147483647, the largest 32-bit int, and is refused rather than wrapped
    // to a negative number.
    EXPECT_EQ(w.Run("pref set-int Big 3000000000"), ringlet::script::kUnreadable);
    EXPECT_EQ(w.Run("pref set-float X y"), ringlet::script::kUnreadable);
}

TEST(ScriptRunner, PreferenceFileKeepsValuesBetweenRuns) {
    const std::string path = testing::TempDir() + "ringlet_runner_prefs.txt";
    // A file left by an interrupted run would already hold Level and hide a save that does
    // nothing.
    std::remove(path.c_str());
    {
        // The inner scope ends the first world before the second one reads the file, so the value
        // can only have come from disk.
        RunnerWorld w(path);
        ASSERT_EQ(w.Run("pref set-int Level 7\npref save"), ringlet::script::kPassed) << w.out;
    }
    RunnerWorld again(path);
    EXPECT_EQ(again.Run("expect /prefs/Level 7"), ringlet::script::kPassed) << again.out;
    std::remove(path.c_str());
}

TEST(ScriptRunner, AppLifecycle) {
    RunnerWorld w;
    EXPECT_EQ(w.Run("load 1\n"
                    "app background\n"
                    "expect-log paused\n"
                    "app foreground\n"
                    "expect-log resumed\n"
                    "network none\n"
                    "expect /network none\n"
                    "app quit\n"
                    "expect-log quitting\n"
                    "dump /scene/name\n"
                    "wait 1\n"
                    "expect-log never\n"),
              ringlet::script::kFailed);
    EXPECT_SAYS(w, "/scene/name = \"TestScene\"\n");
    EXPECT_SAYS(w, "t.script:11: wait 1: the app has quit");
    EXPECT_EQ(w.runner->failedExpectations(), 0); // it stopped before the last line

    // A relaunch starts the boot scene of a new engine.
    EXPECT_EQ(
        w.Run("app relaunch\nexpect /scene/name Boot\nexpect /frame 0\nexpect /network wifi\nwait-frames 2"),
        ringlet::script::kPassed)
        << w.out;
}

TEST(ScriptRunner, ErrorLinesAreTheirOwnKind) {
    RunnerWorld w;
    // An added command gets its arguments without its own name and with quotes removed; returning
    // an empty string means success.
    w.hooks.Add("log", [](ScriptContext&, const std::vector<std::string>& args) -> std::string {
        if (args[0] == "error")
            Logger::Error(args[1]);
        else
            Logger::Info(args[1]);
        return {};
    });
    // The same text is logged once as info and once as an error. expect-error passes over the info
    // line and moves the shared log cursor behind the error, so expect-no-log finds nothing after
    // it. The last line fails because once was logged as info only.
    EXPECT_EQ(w.Run("log info \"Stack is empty!\"\n"
                    "log error \"Stack is empty!\"\n"
                    "expect-error \"Stack is empty!\"\n"
                    "expect-no-log \"Stack is empty!\"\n"
                    "log info once\n"
                    "expect-error once\n"),
              ringlet::script::kFailed);
    EXPECT_EQ(w.runner->failedExpectations(), 1);
    EXPECT_SAYS(w, "t.script:6: expect-error once: no such error line since line 3");
}

TEST(ScriptRunner, LogExpectationsReadForwardFromACursor) {
    RunnerWorld w;
    // The log holds tap, tap, click. expect-log-count looks ahead without moving the cursor, so
    // the next line still finds the first tap. Matching the click skips the second tap for good.
    // mark then moves the log, pulse and sound cursors to the present, which is why the pulse and
    // sound of the press no longer count.
    EXPECT_EQ(w.Run("load 1\n"
                    "tap 700 960\n"
                    "tap 700 960\n"
                    "press OkButton\n"
                    "expect-log-count \"tapped Target with 1 touches\" 2\n"
                    "expect-log \"tapped Target with 1 touches\"\n"
                    "expect-log \"clicked OkButton\"\n"
                    "expect-no-log \"tapped Target with 1 touches\"\n" // the second tap came before the click
                    "mark\n"
                    "expect-no-log \"clicked OkButton\"\n"
                    "expect-pulses 0\n"
                    "expect-no-sound click\n"),
              ringlet::script::kPassed)
        << w.out;
}

TEST(ScriptRunner, FailedExpectationsReportTheirLineAndWhatWasSeen) {
    RunnerWorld w;
    EXPECT_EQ(w.Run("load 1\n"
                    "tap 700 960\n"
                    "expect-log \"tapped Nothing\"\n"
                    "expect-log \"tapped Target with 1 touches\"\n"
                    "expect /scene/name \"MainMenu\"\n"
                    "expect /game/none 1\n"
                    "expect-log-count \"tapped Target with 1 touches\" 3\n"
                    "expect-pulses 2\n"
                    "expect-sound click\n"
                    "wait-frames 1\n"),
              ringlet::script::kFailed);
    // A failed search leaves the cursor where it was, so the next expectation still finds the tap
    // that this message lists. The stamp is frame 1 at 1/120 s, rounded to 0.008.
    EXPECT_SAYS(w, "FAIL t.script:3: expect-log \"tapped Nothing\": not logged since the start; the log "
                   "since the start:\n"
                   "    [    1 t=0.008] tapped Target with 1 touches\n");
    EXPECT_SAYS(w, "FAIL t.script:5: expect /scene/name \"MainMenu\": /scene/name is \"TestScene\", expected "
                   "\"MainMenu\"\n");
    EXPECT_SAYS(w, "FAIL t.script:6: expect /game/none 1: no \"none\" in /game\n");
    EXPECT_SAYS(w, "FAIL t.script:7: expect-log-count \"tapped Target with 1 touches\" 3: logged 0 times "
                   "since line 4, expected 3\n");
    EXPECT_SAYS(w, "FAIL t.script:8: expect-pulses 2: 0 pulses since the start\n");
    EXPECT_SAYS(w, "FAIL t.script:9: expect-sound click: not played since the start; played: nothing\n");
    EXPECT_SAYS(w, "> 10: wait-frames 1\n"); // expectations do not stop the run
    EXPECT_SAYS(w, "FAIL t.script: 6 of 7 expectations failed\n");
    EXPECT_EQ(w.runner->failedExpectations(), 6);
}

TEST(ScriptRunner, EveryBadLineIsReportedBeforeAnythingRuns) {
    RunnerWorld w;
    EXPECT_EQ(w.Run("load 1\n"
                    "jump 3\n"
                    "wait soon\n"
                    "tap pole\n"
                    "expect-log\n"
                    "touches 0\n"
                    "trace maybe\n"
                    "hook nobody\n"
                    "\"load\" 1\n"
                    "expect-pulses 2 5\n"
                    "wait 1\n"),
              ringlet::script::kUnreadable);
    for (const char* says :
         {"t.script:2: unknown command \"jump\"", "t.script:3: wait takes", "t.script:4: tap takes",
          "t.script:5: expect-log takes", "t.script:6: touches takes", "t.script:7: trace takes",
          "t.script:8: no game layer added a command \"nobody\"", "t.script:9: a command is a bare word",
          "t.script:10: expect-pulses takes"})
        EXPECT_SAYS(w, says);
    EXPECT_FALSE(w.Says("> 1:"));
    EXPECT_EQ(w.host->engine().frameCount(), 0u);
}

TEST(ScriptRunner, GameLayersAddCommandsDumpsAndChecks) {
    RunnerWorld w;
    std::vector<std::string> seen;
    ASSERT_TRUE(
        w.hooks.Add("ad", [&](ScriptContext& ctx, const std::vector<std::string>& args) -> std::string {
            if (args.size() != 2) return "ad takes a format and an outcome";
            seen.push_back(args[0] + ":" + args[1]);
            std::string error;
            if (!ctx.RunFrames(2, error)) return error;
            ctx.Print("ad " + args[1]);
            return {};
        }));
    // A name can be taken once: a second ad is refused, and so is a built-in word, so a layer
    // cannot replace a command that scripts rely on.
    EXPECT_FALSE(w.hooks.Add("ad", nullptr));
    EXPECT_FALSE(w.hooks.Add("wait", nullptr));
    for (const char* word :
         {"load", "press", "expect", "expect-sound", "mark", "pref", "app", "dump", "hook"})
        EXPECT_TRUE(ScriptHooks::IsBuiltIn(word)) << word;

    EXPECT_EQ(
        w.Run(
            "load 1\nad reward grant\nhook ad reward \"with hold\"\nexpect /frame 4\nexpect /game/objects 7\n"
            "dump\nad reward"),
        ringlet::script::kFailed);
    EXPECT_EQ(seen, (std::vector<std::string>{"reward:grant", "reward:with hold"}));
    EXPECT_SAYS(w, "\nad grant\n");
    EXPECT_SAYS(w, "\"scene\": {\n");
    EXPECT_SAYS(w, "t.script:7: ad reward: ad takes a format and an outcome");
    EXPECT_EQ(w.Run("echo \"two  words\" and more"), ringlet::script::kPassed);
    EXPECT_SAYS(w, "\ntwo  words and more\n");

    // A check after every frame stops the script at the frame it fails.
    w.hooks.AddAfterFrame([](eng::Engine& e) -> std::string {
        return e.frameCount() == 7 ? "pole 2 holds 5 rings in 4 slots" : "";
    });
    EXPECT_EQ(w.Run("wait-frames 2\nwait 1\nwait 1"), ringlet::script::kFailed);
    EXPECT_SAYS(w, "t.script:2: wait 1: after frame 7: pole 2 holds 5 rings in 4 slots\n");
    EXPECT_SAYS(w, "stopped at line 2\n");
    EXPECT_FALSE(w.Says("> 3:"));
}

TEST(ScriptRunner, TracePrintsSoundsAndPulses) {
    RunnerWorld w;
    EXPECT_EQ(w.Run("load 1\ntrace on\npress OkButton\ntrace off\npress OkButton"), ringlet::script::kPassed);
    // The press begins in frame 1 and clicks on the release in frame 2, at 2 / 120 = 0.017 s. The
    // order of log, pulse and sound is the order of the calls in the button's listener.
    EXPECT_SAYS(w, "[    2 t=0.017] clicked OkButton\n[    2 t=0.017] (pulse) 10 ms\n[    2 t=0.017] (sound) "
                   "click volume 0.50\n");
    // The first and last place being the same means the pulse was printed once: the second press,
    // after trace off, adds none.
    EXPECT_EQ(w.out.find("(pulse)"), w.out.rfind("(pulse)"));
}

TEST(HeadlessHost, LogLinesCarryFrameAndGameTime) {
    using ringlet::headless::FormatLogLine;
    using ringlet::headless::HostLogLine;
    // The frame number is padded to five places and the time has three decimals, so lines stay
    // aligned. Errors get a word in front of the text; info lines have none.
    EXPECT_EQ(FormatLogLine({eng::LogLevel::Info, "clicked", 42, 0.35}), "[   42 t=0.350] clicked");
    EXPECT_EQ(FormatLogLine({eng::LogLevel::Error, "Stack is empty!", 42, 0.35}),
              "[   42 t=0.350] ERROR Stack is empty!");

    std::string out;
    HeadlessOptions o;
    o.print = [&](std::string_view l) { out.append(l).append("\n"); };
    o.seed = 99;
    HeadlessHost host(std::move(o));
    // A second generator with the same seed must give the same first number, which is what makes a
    // run with a given seed repeatable.
    eng::RandomSource expected(99);
    EXPECT_EQ(host.engine().random().NextU32(), expected.NextU32());
    // 42 frames of 1/120 s make exactly the 0.350 in the stamp below. These frames print nothing
    // themselves, so the output can be compared as a whole.
    for (int i = 0; i < 42; ++i)
        host.Frame();
    Logger::Error("Stack is empty!");
    EXPECT_EQ(out, "[   42 t=0.350] ERROR Stack is empty!\n");
    ASSERT_EQ(host.log().size(), 1u);
    EXPECT_EQ(host.log()[0].frame, 42u);
}

// Hostile scripts, one small case each: a line number and a reason, never an abort.
TEST(ScriptRunner, HostileInputGetsALineAndAReason) {
    struct Case {
        // A std::string and not a plain pointer, because the binary case contains zero bytes that
        // would end a C string early.
        std::string script;
        const char* says;
    } cases[] = {
        {"load 1\nech\xFFo x\n", "t.script:2: byte 0xFF at column 4 is not UTF-8 text"},
        {"echo \"caf\xC3\"\n", "t.script:1: byte 0xC3 at column 10 is not UTF-8 text"},
        {"echo \xC0\xAF\n", "t.script:1: byte 0xC0 at column 6"},     // overlong '/'
        {"echo \xED\xA0\x80\n", "t.script:1: byte 0xED at column 6"}, // a UTF-16 surrogate
        {std::string("\x7F"
                     "ELF\x02\x01\x01\0\0",
                     9),
         "t.script:1: byte 0x00 at column 8"}, // binary
        {"timescale 1e300\n", "t.script:1: timescale takes a number from 0 to 100"},
        {"screen 1e300 1e300\n",
         "t.script:1: screen takes a width and a height in pixels, each from 1 to 16384"},
        {"tap 1e300 5\n", "t.script:1: tap takes"},
        {"pref set-float k 1e300\n", "t.script:1: pref set-float takes a key and a number a float can hold"},
        {"wait nan\n", "t.script:1: wait takes"},
        {"timescale inf\n", "t.script:1: timescale takes"},
    };
    // All of these must be refused while reading. 1e300 is a valid double, so it parses, and each
    // command has to check its own range; nan and inf are already refused as numbers.
    for (const auto& c : cases) {
        RunnerWorld w;
        EXPECT_EQ(w.Run(c.script), ringlet::script::kUnreadable) << w.out;
        EXPECT_SAYS(w, c.says);
    }
    // UTF-8 beyond ASCII is fine.
    RunnerWorld ok;
    EXPECT_EQ(ok.Run("echo \"caf\xC3\xA9 \xF0\x9F\x92\x8E\"\n"), ringlet::script::kPassed) << ok.out;

    // A stored preference may hold any bytes: the dump and an expectation show them, replaced.
    RunnerWorld w;
    // Set directly in the store, since a script containing these bytes would not be read. The
    // length of 3 keeps the leading zero byte.
    w.host->prefs().SetString("bad\xFF", std::string("\0\xFE\xFF", 3));
    EXPECT_EQ(w.Run("dump /prefs\nexpect /prefs \"\"\n"), ringlet::script::kFailed) << w.out;
    EXPECT_SAYS(w, "/prefs = {\"bad\xEF\xBF\xBD\":\"\\u0000\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_SAYS(w, "t.script:2: expect /prefs \"\": /prefs is {");
}

TEST(HeadlessFrontEnd, RunsAScriptFileAndReportsItsStatus) {
    const std::string dir = testing::TempDir();
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir + name) << text;
        return dir + name;
    };
    // No game: one empty boot scene.
    ringlet::app::AppDesc game;
    game.installScenes = [](eng::Engine& e) { e.SetBuildScenes({eng::SceneInfo{"Boot", {}}}); };
    std::string out;
    auto print = [&](std::string_view l) { out.append(l).append("\n"); };

    std::string good =
        write("ringlet_good.script",
              "load 0\nwait 1\nexpect /scene/name Boot\nexpect /clock \"03/04/2030 05:06:08\"");
    EXPECT_EQ(
        ringlet::headless::RunHeadless({"--script", good, "--clock", "03/04/2030 05:06:07"}, game, print), 0)
        << out;
    std::string bad = write("ringlet_bad.script", "load 0\nexpect /scene/name MainMenu");
    EXPECT_EQ(ringlet::headless::RunHeadless({"--script", bad}, game, print), 1);
    EXPECT_EQ(ringlet::headless::RunHeadless({"--script", dir + "ringlet_missing.script"}, game, print), 2);
    // Not a script: a folder would pass as an empty one, /dev/zero would be read without end.
    out.clear();
    EXPECT_EQ(ringlet::headless::RunHeadless({"--script", dir}, game, print), 2);
    EXPECT_NE(out.find("is a folder, not a script"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(ringlet::headless::RunHeadless({"--script", "/dev/zero"}, game, print), 2);
    EXPECT_NE(out.find("FAIL /dev/zero: is not a plain file"), std::string::npos) << out;
    EXPECT_EQ(ringlet::headless::RunHeadless({"--script"}, game, print), 2);
    EXPECT_EQ(ringlet::headless::RunHeadless({"--frobnicate", "1"}, game, print), 2);
    EXPECT_EQ(ringlet::headless::RunHeadless({"--scene", "4"}, game, print), 1);
    EXPECT_EQ(ringlet::headless::RunHeadless({"--level", "x.json"}, game, print), 1);
    out.clear();
    EXPECT_EQ(ringlet::headless::RunHeadless({"--seconds", "0.5"}, game, print), 0);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

} // namespace

namespace {

// The command names in the first column of the tables of docs/scripting.md's language part:
// the first word of each `code` span there.
std::set<std::string> DocumentedCommands(const std::string& text) {
    std::set<std::string> names;
    std::istringstream lines(text);
    std::string line;
    bool inLanguage = false;
    while (std::getline(lines, line)) {
        // Each second-level heading switches collecting on or off, so tables in other parts of the
        // page are ignored. Deeper headings start with ### and leave the state as it is.
        if (line.rfind("## ", 0) == 0) inLanguage = line == "## The language";
        if (!inLanguage || line.rfind("| `", 0) != 0) continue;
        // Takes the first cell without its borders: in a row that begins "| `wait S` | ...", the
        // search finds " |" at 10 and the cell is the 9 characters from 1 on. Looking for a space
        // before the bar keeps a bar inside a code span, as in a|b, from ending the cell.
        const std::string cell = line.substr(1, line.find(" |", 1) - 1);
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
            const size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) break;
            const std::string span = cell.substr(open + 1, close - open - 1);
            // Keeps the command word and drops its arguments; without a space, find gives npos and
            // the whole span is the name. Being a set, it takes a command with several rows once.
            names.insert(span.substr(0, span.find(' ')));
            // Continues behind the closing backtick, otherwise that one would be taken for the
            // opening of the next span.
            open = close;
        }
    }
    return names;
}

} // namespace

// The runner's command table and the page that documents it say the same.
TEST(ScriptRunner, EveryCommandIsDocumentedAndEveryDocumentedCommandExists) {
    std::ifstream in(std::string(RINGLET_SOURCE_DIR) + "/docs/scripting.md");
    // The path is fixed when the test is built, so on a device or another machine the page may not
    // exist; the test is then skipped, not failed.
    if (!in) GTEST_SKIP() << "docs/scripting.md is not reachable from this test";
    std::stringstream text;
    text << in.rdbuf();
    const std::set<std::string> documented = DocumentedCommands(text.str());
    std::set<std::string> table;
    for (const auto& c : ScriptRunner::Commands()) {
        // insert reports false for a name that is already there, so filling the set also finds
        // duplicates in the table.
        EXPECT_TRUE(table.insert(std::string(c.name)).second) << "twice in the table: " << c.name;
        EXPECT_FALSE(c.help.empty()) << c.name;
    }
    // Both directions are needed: the first loop finds a command the page leaves out, the second a
    // documented word that the runner would reject.
    for (const auto& name : table)
        EXPECT_TRUE(documented.count(name)) << "not documented in docs/scripting.md: " << name;
    for (const auto& name : documented)
        EXPECT_TRUE(table.count(name)) << "documented but not a command: " << name;

    // The help lists them all, and the layers' commands with what they brought.
    ScriptHooks hooks;
    // Added without usage and help, this one shows the standard text that Help prints in their
    // place; told brings both and has them printed.
    EXPECT_TRUE(
        hooks.Add("plain", [](ScriptContext&, const std::vector<std::string>&) { return std::string(); }));
    EXPECT_TRUE(hooks.Add(
        "told", [](ScriptContext&, const std::vector<std::string>&) { return std::string(); }, "X Y",
        "does a thing"));
    EXPECT_FALSE(
        hooks.Add("pointer", [](ScriptContext&, const std::vector<std::string>&) { return std::string(); }));
    // The handler is like the one of plain, which was accepted, so it is the name that gets this
    // refused.
    EXPECT_FALSE(hooks.Add("expect-more",
                           [](ScriptContext&, const std::vector<std::string>&) { return std::string(); }));
    const std::string help = ScriptRunner::Help(hooks);
    for (const auto& name : table)
        EXPECT_NE(help.find("  " + name), std::string::npos) << name;
    EXPECT_NE(help.find("  plain\n      (a command of a game layer)"), std::string::npos) << help;
    EXPECT_NE(help.find("  told X Y\n      does a thing"), std::string::npos) << help;
}
