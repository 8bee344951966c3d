// The themes' pictures: painting one backdrop (540x960, the first time a theme is drawn in a
// run) and one shop preview, per theme.
#include <benchmark/benchmark.h>

#include "looks/Themes.h"

namespace {

void BM_PaintBackdrop(benchmark::State& state) {
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        themes::Paint(int(state.range(0)), rgba, themes::kBackdropWidth, themes::kBackdropHeight);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetLabel(std::string(themes::Info(int(state.range(0))).name));
}
BENCHMARK(BM_PaintBackdrop)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_PaintPreview(benchmark::State& state) {
    std::vector<std::uint8_t> rgba;
    for (auto _ : state) {
        themes::Paint(int(state.range(0)), rgba, themes::kPreviewWidth, themes::kPreviewHeight);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_PaintPreview)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
