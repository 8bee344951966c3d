// Cold start to the first drawn frame, as the desktop host does it: the window and its
// OpenGL ES context, the renderer (shaders, meshes, the font and picture bakes), the sound
// device, the engine with the game's scenes and synthesised clips, the boot scene and its
// first frame drawn and finished. Each run starts from nothing (run under xvfb-run where
// there is no display). Then the game's own start work alone, part by part, with no window
// and no device: the font atlas, the pictures, the sounds, the scene list and the boot scene
// with its first frame (BM_StartWork; the parts are its counters, in milliseconds of processor
// time; what the start leaves for later, every picture painted and every clip made, aside).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>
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
#include "platform/audio/Synth.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Pictures.h"
#include "scenes/GameSounds.h"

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

// This thread's processor time: on a shared machine the wall clock counts other processes' turns.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What every start does before the first frame shows, but the window, the GL context and the
// upload: each part as the renderer and the engine do it.
void BM_StartWork(benchmark::State& state) {
    eng::Logger::SetSink([](const eng::LogLine&) {});
    double font = 0, pictures = 0, allPictures = 0, sounds = 0, eagerSounds = 0, sceneList = 0, bootScene = 0;
    for (auto _ : state) {
        const ringlet::app::AppDesc app = ringlet::app::RingletApp();
        const double t0 = CpuMs();
        eng::gfx::FontAtlas fontAtlas;
        benchmark::DoNotOptimize(fontAtlas.Build());
        const double t1 = CpuMs();
        // The pictures are named at start and painted when a frame first shows them; what
        // painting them all would cost is counted aside (all_pictures_ms), in no total.
        if (app.registerPictures) app.registerPictures();
        const double t2 = CpuMs();
        {
            eng::gfx::PictureAtlas pictureAtlas;
            pictureAtlas.Build(fontAtlas);
            benchmark::DoNotOptimize(pictureAtlas.pixels().data());
        }
        const double t2b = CpuMs();
        allPictures += (t2b - t2);
        // The sounds' clock starts here, past the aside.
        // The clips are named at start and made when first played; what making them all would
        // cost is counted aside (eager_sounds_ms), in no total.
        {
            eng::Engine probe;
            for (const auto& recipe : ringlet::GameSoundRecipes())
                probe.RegisterClip(
                    std::string(recipe.name),
                    float(eng::synth::SampleCount(recipe)) / float(std::max(1, recipe.sampleRate)),
                    [name = std::string(recipe.name)] { return ringlet::MakeGameSound(name); });
        }
        const double t3 = CpuMs();
        for (const auto& recipe : ringlet::GameSoundRecipes())
            benchmark::DoNotOptimize(ringlet::MakeGameSound(recipe.name).samples.data());
        const double t4 = CpuMs();
        {
            eng::SystemWallClock clock;
            eng::PreferenceStore prefs(std::make_unique<eng::MemoryPreferenceBackend>(
                std::make_shared<eng::MemoryPreferenceBackend::Storage>()));
            eng::Engine engine;
            engine.SetWallClock(&clock);
            engine.SetPreferences(&prefs);
            const double t5 = CpuMs();
            ringlet::app::InstallApp(engine, app);
            const double t6 = CpuMs();
            ringlet::app::OpenStart(engine, app);
            engine.Frame(1.0 / 120);
            const double t7 = CpuMs();
            sceneList += (t6 - t5), bootScene += (t7 - t6);
            state.SetIterationTime(((t2 - t0) + (t3 - t2b) + (t7 - t5)) / 1000);
            eng::PlayerPrefs::Use(nullptr);
        }
        font += (t1 - t0), pictures += (t2 - t1), sounds += (t3 - t2b), eagerSounds += (t4 - t3);
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["font_ms"] = font / n;
    state.counters["pictures_ms"] = pictures / n;
    state.counters["all_pictures_ms"] = allPictures / n;
    state.counters["sounds_ms"] = sounds / n;
    state.counters["eager_sounds_ms"] = eagerSounds / n;
    state.counters["scene_list_ms"] = sceneList / n;
    state.counters["boot_scene_ms"] = bootScene / n;
    state.counters["total_ms"] = (font + pictures + sounds + sceneList + bootScene) / n;
    eng::Logger::SetSink({});
}
BENCHMARK(BM_StartWork)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
