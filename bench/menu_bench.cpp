// Opening the menu (its map) at a stored level of 1 and of 300: the scene built, its first
// frame run and its draw list made, as a host does each time the player comes back to the
// menu. The map builds and draws only the platforms near its camera, so the two should cost
// the same; the counters say how many objects the scene holds and how many meshes it draws.
#include <benchmark/benchmark.h>

#include <memory>

#include "host/app/AppDesc.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "platform/render/SceneDrawer.h"

namespace {

constexpr int kMenuScene = 1;

void BM_OpenMenu(benchmark::State& state) {
    eng::Logger::SetSink([](const eng::LogLine&) {});
    const ringlet::app::AppDesc app = ringlet::app::RingletApp();
    eng::SystemWallClock clock;
    eng::PreferenceStore prefs(std::make_unique<eng::MemoryPreferenceBackend>(
        std::make_shared<eng::MemoryPreferenceBackend::Storage>()));
    eng::Engine engine;
    engine.SetWallClock(&clock);
    engine.SetPreferences(&prefs);
    engine.screenSize = {1170, 2532};
    ringlet::app::InstallApp(engine, app);
    eng::PlayerPrefs::SetInt("Level", int(state.range(0)));
    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList list;
    for (auto _ : state) {
        engine.LoadScene(kMenuScene);
        engine.Frame(1.0 / 120);
        drawer.Build(engine, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["objects"] = double(engine.objects().size());
    state.counters["meshes"] = double(list.meshes.size());
    eng::PlayerPrefs::Use(nullptr);
    eng::Logger::SetSink({});
}
BENCHMARK(BM_OpenMenu)->Arg(1)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
