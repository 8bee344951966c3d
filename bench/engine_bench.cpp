// One engine frame with 500 scene objects, 200 running tweens and 100 timed sequences.
// The game targets 120 frames a second (8.3 ms a frame); the engine's share should be tiny.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"

namespace {

class Spinner : public eng::Component {
  protected:
    void Update() override { gameObject()->localEulerAngles.y += 1; }
};

class Waiter : public eng::Component {
  public:
    void Begin() { StartCoroutine(Loop()); }

  private:
    eng::Routine Loop() {
        for (int k = 0;; ++k) {
            if (k % 2)
                co_await eng::WaitForSeconds(0.05f);
            else
                co_await eng::NextFrame();
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    eng::Engine engine;
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < 500; ++i) {
        // Half of them children, as rings and markers are.
        eng::GameObject* parent = i % 2 && !objects.empty() ? objects[size_t(i - 1)] : nullptr;
        auto* o = engine.CreateObject("Object " + std::to_string(i), parent);
        if (i % 5 == 0) o->AddComponent<Spinner>();
        objects.push_back(o);
    }
    for (int i = 0; i < 100; ++i)
        objects[size_t(i)]->AddComponent<Waiter>()->Begin();
    auto refill = [&] {
        // Keep 200 tweens running: long ones, restarted when they end.
        while (eng::Tween::ActiveCount() < 200) {
            static int n = 0;
            eng::GameObject* o = objects[size_t(n++ % 500)];
            eng::Tween::Move(o, {1, 2, 3}, 10.0f);
        }
    };
    refill();
    engine.Frame(1.0 / 120);
    for (auto _ : state) {
        engine.Frame(1.0 / 120);
        refill();
    }
    state.counters["tweens"] = eng::Tween::ActiveCount();
    state.counters["sequences"] = engine.routineCount();
    state.counters["objects"] = double(engine.objects().size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
