// The game's largest board drawn in a real window (run under xvfb-run where there is no
// display): draw calls per frame, and the cost of one frame's description and its drawing.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/app/AppDesc.h"
#include "host/desktop/DesktopView.h"
#include "host/desktop/DesktopWindow.h"
#include "host/headless/HeadlessHost.h"
#include "scenes/GameScenes.h"

namespace {

using ringlet::desktop::DesktopView;
using ringlet::desktop::DesktopWindow;

std::string LevelPath(const char* file) {
    const char* dir = std::getenv("RINGLET_SOURCE_DIR");
    return std::string(dir ? dir : RINGLET_SOURCE_DIR_DEFAULT) + "/data/levels/" + file;
}

// One window and one game for every benchmark: the largest shipped level (14 poles, 48 rings,
// a blocker) a second after it starts, effects running.
struct Stage {
    DesktopWindow window;
    DesktopView view;
    std::unique_ptr<ringlet::headless::HeadlessHost> host;
    std::string error;

    Stage() {
        const ringlet::app::AppDesc app = ringlet::app::RingletApp();
        if (!window.Open(540, 960, "Ringlet bench", error) || !view.Init(app, error)) return;
        window.SetVsync(false);
        ringlet::headless::HeadlessOptions o;
        o.print = [](std::string_view) {};
        o.installScenes = [this, app](eng::Engine& e) {
            ringlet::app::InstallApp(e, app);
            window.Attach(&e);
        };
        host = std::make_unique<ringlet::headless::HeadlessHost>(std::move(o));
        if (!scenes::LoadLevelFromFile(host->engine(), LevelPath("level-060.json"))) {
            error = "level-060.json was refused";
            host.reset();
            return;
        }
        for (int i = 0; i < 120; ++i)
            host->Frame();
    }
};

Stage& TheStage() {
    static Stage s;
    return s;
}

void BM_LargestBoardFrame(benchmark::State& state) {
    Stage& s = TheStage();
    if (!s.host) {
        state.SkipWithError(("no window (run under xvfb-run): " + s.error).c_str());
        return;
    }
    eng::Engine& e = s.host->engine();
    for (auto _ : state) {
        s.host->Frame();
        s.view.Draw(e);
        glFinish();
    }
    state.counters["draw_calls"] = s.view.drawCalls();
    state.counters["meshes"] = double(s.view.lastFrame().meshes.size());
    state.counters["particles"] = double(s.view.lastFrame().particles.size());
    state.counters["ui_items"] = double(s.view.lastFrame().ui.size());
}
BENCHMARK(BM_LargestBoardFrame)->Unit(benchmark::kMillisecond);

// Only the walk of the scene into the frame description (no GL).
void BM_LargestBoardDescription(benchmark::State& state) {
    Stage& s = TheStage();
    if (!s.host) {
        state.SkipWithError(("no window (run under xvfb-run): " + s.error).c_str());
        return;
    }
    eng::Engine& e = s.host->engine();
    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList list;
    for (auto _ : state) {
        drawer.Build(e, list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
}
BENCHMARK(BM_LargestBoardDescription)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
