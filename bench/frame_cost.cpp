// Instructions of two frame costs on the largest shipped level (14 poles, 48 rings), counted by
// callgrind (bench/frame_cost.sh runs this under it and divides):
//   frame_cost tap N    N frames in which a tap lands on a pole (a first tap: the lift)
//   frame_cost draw N   N walks of the scene that fill the frame's draw list
// Only the calls of TapFrame and DrawWalk are counted; the set-up between them is not.
// Run without callgrind it prints the time of each instead.
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/GameManager.h"
#include "host/app/AppDesc.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "platform/render/SceneDrawer.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"

namespace {

constexpr double kStep = 1.0 / 120.0;

struct Stage {
    eng::Engine engine;
    eng::ManualWallClock clock;
    eng::PreferenceStore prefs{std::make_unique<eng::MemoryPreferenceBackend>()};
    Stage() {
        eng::Logger::SetSink([](const eng::LogLine&) {});
        engine.screenSize = {1080, 1920};
        engine.SetWallClock(&clock);
        engine.SetPreferences(&prefs);
        ringlet::app::InstallApp(engine, ringlet::app::RingletApp());
        const int largest = engine.sceneCountInBuildSettings() - 1; // level-300: 14 poles, a blocker
        engine.LoadScene(largest);
        Run(1.0);
    }
    ~Stage() { engine.SetPreferences(nullptr); }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 120); ++i)
            engine.Frame(kStep);
    }
};

__attribute__((noinline)) void TapFrame(eng::Engine& e) {
    CALLGRIND_TOGGLE_COLLECT;
    e.Frame(kStep);
    CALLGRIND_TOGGLE_COLLECT;
}

__attribute__((noinline)) void DrawWalk(eng::render::SceneDrawer& drawer, eng::Engine& e,
                                        eng::gfx::DrawList& out) {
    CALLGRIND_TOGGLE_COLLECT;
    drawer.Build(e, out);
    CALLGRIND_TOGGLE_COLLECT;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_cost tap|draw N\n");
        return 2;
    }
    const std::string what = argv[1];
    const int n = std::atoi(argv[2]);
    Stage s;
    const size_t poles = LevelManager::instance->Poles.size() - 1; // the extra pole is hidden
    double seconds = 0;
    // The engine makes its lists of colliders, canvases and renderers again after a scene load,
    // at the first look: once per scene, not per frame, so it is left out.
    s.engine.PickObject({0, 0});
    s.engine.UIBlocksAt({0, 0});
    if (what == "tap") {
        for (int i = 0; i < n; ++i) {
            // A first tap on a pole with rings, and the same pole again to put the ring back.
            const int pole = int(size_t(i) % poles);
            auto at = scenes::PoleScreenPoint(s.engine, pole);
            if (!at) return 1;
            s.engine.PointerDown(*at);
            s.engine.PointerUp(*at);
            auto t0 = std::chrono::steady_clock::now();
            TapFrame(s.engine);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (GameManager::instance->Upward) {
                s.engine.PointerDown(*at);
                s.engine.PointerUp(*at);
                s.engine.Frame(kStep);
            }
            s.Run(0.5);
        }
    } else if (what == "draw") {
        eng::render::SceneDrawer drawer;
        eng::gfx::DrawList list;
        for (int i = 0; i < n; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            DrawWalk(drawer, s.engine, list);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            s.engine.Frame(kStep);
        }
    } else {
        std::fprintf(stderr, "usage: frame_cost tap|draw N\n");
        return 2;
    }
    if (!RUNNING_ON_VALGRIND) std::printf("%s: %.1f us each over %d\n", what.c_str(), seconds / n * 1e6, n);
    return 0;
}
