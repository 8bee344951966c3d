// Cold start to the first drawn frame, as the desktop host does it: the window and its
// OpenGL ES context, the renderer (shaders, meshes, the font and picture bakes), the sound
// device, the engine with the game's scenes and synthesised clips, the boot scene and its
// first frame drawn and finished. Each run starts from nothing (run under xvfb-run where
// there is no display).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <memory>
#include <string>

#include "host/app/AppDesc.h"
#include "host/desktop/DesktopApp.h"
#include "host/desktop/DesktopView.h"
#include "host/desktop/DesktopWindow.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "platform/audio/OpenALDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    eng::Logger::SetSink([](const eng::LogLine&) {});
    double window = 0, renderer = 0, scenes = 0, frame = 0;
    for (auto _ : state) {
        const ringlet::app::AppDesc app = ringlet::app::RingletApp();
        const auto t0 = Clock::now();
        auto win = std::make_unique<ringlet::desktop::DesktopWindow>();
        std::string error;
        if (!win->Open(540, 960, "Ringlet start", error)) {
            state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
            break;
        }
        const auto t1 = Clock::now();
        auto view = std::make_unique<ringlet::desktop::DesktopView>();
        if (!view->Init(app, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto t2 = Clock::now();
        {
            eng::OpenALDevice audio;
            ringlet::desktop::NoHaptics haptics;
            eng::SystemWallClock clock;
            eng::PreferenceStore prefs(std::make_unique<eng::MemoryPreferenceBackend>(
                std::make_shared<eng::MemoryPreferenceBackend::Storage>()));
            eng::Engine engine;
            engine.SetAudioDevice(&audio);
            engine.SetHaptics(&haptics);
            engine.SetWallClock(&clock);
            engine.SetPreferences(&prefs);
            ringlet::app::InstallApp(engine, app);
            win->Attach(&engine);
            ringlet::app::OpenStart(engine, app);
            const auto t3 = Clock::now();
            engine.onDraw = [&](eng::Engine& e) { view->Draw(e); };
            engine.Frame(1.0 / 120);
            glFinish();
            const auto t4 = Clock::now();
            win->SwapBuffers();
            window += Ms(t0, t1), renderer += Ms(t1, t2), scenes += Ms(t2, t3), frame += Ms(t3, t4);
            state.SetIterationTime(Ms(t0, t4) / 1000);
            win->Attach(nullptr);
            eng::PlayerPrefs::Use(nullptr);
        }
        view.reset();
        win.reset();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["window_ms"] = window / n;
    state.counters["renderer_ms"] = renderer / n;
    state.counters["scenes_ms"] = scenes / n;
    state.counters["first_frame_ms"] = frame / n;
    eng::Logger::SetSink({});
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
