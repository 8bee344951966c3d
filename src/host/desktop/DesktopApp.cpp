// The desktop front end's two kinds of run: free play in the window, and a script.
#include "DesktopApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include "DesktopView.h"
#include "DesktopWindow.h"
#include "host/app/HostOptions.h"
#include "host/app/ScriptedApp.h"
#include "host/headless/HeadlessHost.h"
#include "host/runner/ScriptRunner.h"
#include "platform/HostDevices.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "platform/audio/OpenALDevice.h"

namespace ringlet::desktop {

namespace {

using app::HostOptions;
using app::TimedShot;

// The simulated notch and home-bar zones; window pixels are framebuffer pixels here.
eng::Engine::Insets SafeInsets(const HostOptions& o) {
    return {float(o.safeArea[0]), float(o.safeArea[1]), float(o.safeArea[2]), float(o.safeArea[3])};
}

using Clock = std::chrono::steady_clock;

constexpr double kFixedStep = 1.0 / 120;
// A longer gap (a dragged window, a debugger stop, a return from the task bar) is played as
// this much, so tweens slow down for a frame instead of jumping.
constexpr double kLongestStep = 0.1;
// Game times are sums of frame steps: allow for their rounding.
constexpr double kTimeSlack = 1e-6;

// Plays through OpenAL what the headless host's recording device records, so a script heard
// in the window still has its sounds checked.
class TeeAudioDevice final : public eng::AudioDevice {
  public:
    explicit TeeAudioDevice(eng::OpenALDevice& speaker) : speaker_(speaker) {}
    void SetRecorder(eng::AudioDevice* recorder) { recorder_ = recorder; }
    int LoadClip(const eng::AudioClipData& clip) override {
        const int handle = recorder_ ? recorder_->LoadClip(clip) : 0;
        if (handle > 0) speakerHandle_[handle] = speaker_.LoadClip(clip);
        return handle;
    }
    void Play(int clip, float volume) override {
        if (recorder_) recorder_->Play(clip, volume);
        if (auto it = speakerHandle_.find(clip); it != speakerHandle_.end() && it->second > 0)
            speaker_.Play(it->second, volume);
    }
    void SetPaused(bool paused) override {
        if (recorder_) recorder_->SetPaused(paused);
        speaker_.SetPaused(paused);
    }

  private:
    eng::OpenALDevice& speaker_;
    eng::AudioDevice* recorder_ = nullptr;
    std::map<int, int> speakerHandle_;
};

// Screenshots due at game times, each taken once, in the first frame at or after its time.
class ShotList {
  public:
    explicit ShotList(std::vector<TimedShot> shots)
        : shots_(std::move(shots)), taken_(shots_.size(), false) {}
    // Call with the frame in the back buffer.
    void Take(const DesktopView& view, double time, int& failures) {
        for (size_t i = 0; i < shots_.size(); ++i) {
            if (taken_[i] || time + kTimeSlack < shots_[i].time) continue;
            taken_[i] = true;
            std::string error;
            if (view.WritePng(shots_[i].path, error)) {
                std::printf("wrote %s at t=%.3f (%dx%d, %d draw calls)\n", shots_[i].path.c_str(), time,
                            view.lastFrame().width, view.lastFrame().height, view.drawCalls());
            } else {
                std::fprintf(stderr, "ringlet-desktop: %s\n", error.c_str());
                ++failures;
            }
        }
    }
    // Shots whose time never came count as failures.
    void ReportMissed(double time, int& failures) const {
        for (size_t i = 0; i < shots_.size(); ++i)
            if (!taken_[i]) {
                std::fprintf(stderr,
                             "ringlet-desktop: %s not written: game time reached only %.3f s, not %.3f s\n",
                             shots_[i].path.c_str(), time, shots_[i].time);
                ++failures;
            }
    }

  private:
    std::vector<TimedShot> shots_;
    std::vector<bool> taken_;
};

// Holds the frame rate at the engine's target when the swap does not wait for the display.
class FramePacer {
  public:
    explicit FramePacer(bool enabled) : enabled_(enabled), next_(Clock::now()) {}
    void Wait(int targetFrameRate) {
        if (!enabled_) return;
        const int fps = targetFrameRate > 0 ? targetFrameRate : 120;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        next_ += period;
        const auto now = Clock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else if (now - next_ > 4 * period)
            next_ = now; // far behind: start counting again
    }

  private:
    bool enabled_;
    Clock::time_point next_;
};

void PrintNoDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "ringlet-desktop: %s, so no window can open.\n"
                 "To see the game without a screen, write screenshots under a virtual display:\n"
                 "  xvfb-run -a ringlet-desktop --level data/levels/level-003.json --fixed-step "
                 "--screenshot-at 2:shot.png --quit-after 2.1\n"
                 "or play it headless: ringlet --level data/levels/level-003.json\n",
                 why.c_str());
}

std::uint64_t ClockSeed() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

// ---- free play -------------------------------------------------------------------------

int RunWindow(const HostOptions& o, const app::AppDesc& app, DesktopWindow& window, DesktopView& view) {
    const eng::Engine* live = nullptr;
    eng::Logger::SetSink([&](const eng::LogLine& line) {
        headless::HostLogLine l{line.level, line.text, 0, 0};
        if (live) l.frame = live->frameCount(), l.time = live->time();
        std::puts(headless::FormatLogLine(l).c_str());
    });

    // Destroyed in reverse: the engine goes first, while the store and the sound still exist.
    eng::OpenALDevice audio;
    NoHaptics haptics;
    eng::SystemWallClock wallClock;
    eng::PreferenceStore prefs(eng::MakeDefaultPreferenceBackend());
    int failures = 0;
    {
        eng::Engine engine;
        live = &engine;
        const std::uint64_t seed = o.seed ? *o.seed : o.fixedStep ? 1 : ClockSeed();
        eng::ConnectDevices(engine, {&audio, &haptics, &wallClock, &prefs, seed, std::nullopt});
        app::InstallApp(engine, app);
        window.Attach(&engine);
        engine.safeInsets = SafeInsets(o);
        window.onIconify = [&](bool iconified) {
            // Away from the screen the game stops and so does its sound; the game's own pause
            // of the sound comes back with it.
            audio.SetPaused(iconified || engine.audioPaused());
        };

        if (const std::string why = app::OpenStart(engine, app); !why.empty()) {
            std::fprintf(stderr, "ringlet-desktop: %s\n", why.c_str());
            window.Attach(nullptr);
            eng::Logger::SetSink({});
            return 1;
        }
        app::AppChores chores(app);

        ShotList shots(o.shots);
        engine.onDraw = [&](eng::Engine& e) {
            view.Draw(e);
            shots.Take(view, e.time(), failures);
        };
        window.SetVsync(!o.fast);
        FramePacer pacer(!o.fast);
        auto last = Clock::now();
        while (!window.closeRequested()) {
            window.PollEvents();
            if (window.iconified()) {
                window.WaitEvents(0.25);
                last = Clock::now();
                continue;
            }
            const auto now = Clock::now();
            const double gap = std::chrono::duration<double>(now - last).count();
            last = now;
            engine.Frame(o.fixedStep ? kFixedStep : std::clamp(gap, 0.0, kLongestStep));
            chores.AfterFrame(engine);
            if (o.quitAfter && engine.time() + kTimeSlack >= *o.quitAfter) break;
            window.SwapBuffers();
            pacer.Wait(engine.targetFrameRate);
        }
        shots.ReportMissed(engine.time(), failures);
        engine.Quit(); // the game is told, the preferences are written
        window.Attach(nullptr);
        window.onIconify = nullptr;
        live = nullptr;
    }
    eng::PlayerPrefs::Use(nullptr);
    eng::Logger::SetSink({});
    return failures ? 1 : 0;
}

// ---- a script in the window ---------------------------------------------------------------

int RunScriptInWindow(const HostOptions& o, const app::AppDesc& app, DesktopWindow& window,
                      DesktopView& view) {
    eng::OpenALDevice speaker;
    TeeAudioDevice audio(speaker);
    ShotList shots(o.shots);
    int failures = 0;
    FramePacer pacer(!o.fast);
    window.SetVsync(false); // the runner steps the frames; the pacer keeps them at 120 a second
    eng::Vec2 shownSize{0, 0};

    // Every frame the runner steps is drawn and shown.
    auto draw = [&](eng::Engine& e) {
        if (window.closeRequested()) {
            std::puts("the window was closed: the script stops here");
            e.Quit();
            std::fflush(stdout);
            std::exit(script::kFailed);
        }
        // A script's `screen W H` sizes the window to match.
        int fw = 0, fh = 0;
        window.FramebufferSize(fw, fh);
        if ((e.screenSize.x != float(fw) || e.screenSize.y != float(fh)) && e.screenSize != shownSize) {
            window.RequestFramebufferSize(int(e.screenSize.x), int(e.screenSize.y));
            shownSize = e.screenSize;
        }
        view.Draw(e);
        shots.Take(view, e.time(), failures);
        window.SwapBuffers();
        window.PollEvents();
        pacer.Wait(app.frameRate);
    };

    headless::HeadlessOptions ho;
    ho.seed = o.seed;
    ho.prefsFile = o.prefsFile;
    ho.installScenes = [&](eng::Engine& e) {
        // The host has plugged in its recording device; the tee keeps it and adds the speaker.
        audio.SetRecorder(e.audioDevice());
        e.SetAudioDevice(&audio);
        app::InstallApp(e, app);
        window.Attach(&e);
        e.safeInsets = SafeInsets(o);
        shownSize = e.screenSize;
        e.onDraw = draw;
    };
    headless::HeadlessHost host(std::move(ho));

    script::ScriptHooks hooks;
    app::InstallAppHooks(app, hooks);
    // `screenshot FILE`: the frame on the screen now, as a PNG (no frame is stepped).
    hooks.Add("screenshot",
              [&](script::ScriptContext& ctx, const std::vector<std::string>& args) -> std::string {
                  if (args.size() != 1 || args[0].empty()) return "screenshot takes a file name (.png)";
                  view.Redraw();
                  std::string error;
                  if (!view.WritePng(args[0], error)) return error;
                  ctx.Print("wrote " + args[0] + " at t=" + std::to_string(ctx.engine().time()) + " (" +
                            std::to_string(view.drawCalls()) + " draw calls)");
                  return {};
              });
    script::ScriptRunner runner(host, hooks);

    // A script starts from nothing loaded unless the command line names a scene or a level.
    if (app.start.scene || app.start.level)
        if (const std::string why = app::OpenStart(host.engine(), app); !why.empty()) {
            host.Print(app.start.level ? "FAIL " + *app.start.level + ": " + why : "FAIL: " + why);
            return script::kFailed;
        }
    const int status = runner.RunFile(*o.script);
    shots.ReportMissed(host.engine().time(), failures);
    window.Attach(nullptr);
    return status != script::kPassed ? status : failures ? script::kFailed : script::kPassed;
}

} // namespace

int RunDesktop(const std::vector<std::string>& args, app::AppDesc app) {
    HostOptions o;
    std::string error;
    if (!app::ParseHostOptions(app::kDesktop, args, o, error) || !app::ApplyHostOptions(o, app, error)) {
        std::fprintf(stderr, "ringlet-desktop: %s\n%s", error.c_str(), app::HostUsage(app::kDesktop).c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(app::HostUsage(app::kDesktop).c_str(), stdout);
        return 0;
    }

    // The window goes last, after the renderer's objects in its context.
    DesktopWindow window;
    if (!window.Open(o.width, o.height, app.title, error)) {
        PrintNoDisplay(error);
        return 3;
    }
    DesktopView view;
    if (!view.Init(app, error)) {
        std::fprintf(stderr, "ringlet-desktop: %s\n", error.c_str());
        return 1;
    }
    return o.script ? RunScriptInWindow(o, app, window, view) : RunWindow(o, app, window, view);
}

} // namespace ringlet::desktop
