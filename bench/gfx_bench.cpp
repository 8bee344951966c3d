// Drawing and sound costs on the CPU: a frame's effects and text, and the start-up bakes.
#include <benchmark/benchmark.h>

#include "looks/GamePictures.h"
#include "looks/RingPalette.h"
#include "platform/audio/Synth.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ParticleSim.h"
#include "platform/gfx/Pictures.h"
#include "scenes/GameSounds.h"

using namespace eng;
using namespace eng::gfx;
using namespace looks;

namespace {

// The atlas holds the game's pictures as in the game, and the marks are found by name.
const bool kGamePictures = (RegisterGamePictures(), true);

const FontAtlas& Font() {
    static FontAtlas f;
    static bool built = f.Build();
    (void)built;
    return f;
}

// The largest board's effects: a sparkle on each of 14 top rings, confetti and a star aura
// over three completed poles, one fog puff.
ParticleSim LargestBoardEffects() {
    ParticleSim sim;
    uint32_t seed = 1;
    for (int i = 0; i < 14; ++i)
        sim.AddEmitter(ParticleKind::Sparkle, {static_cast<float>(i), 1, 0}, seed++, 0.42f);
    for (int i = 0; i < 3; ++i) {
        sim.AddEmitter(ParticleKind::Confetti, {static_cast<float>(i), 2, 0}, seed++);
        sim.AddEmitter(ParticleKind::Star, {static_cast<float>(i), 0, 0}, seed++, 0.4f);
    }
    sim.AddEmitter(ParticleKind::Fog, {0, 1, 0}, seed++);
    for (int i = 0; i < 30; ++i)
        sim.Advance(1 / 60.0f);
    return sim;
}

} // namespace

// One frame of particles on the largest board: step and hand them to the draw list.
static void BM_ParticlesLargestBoard(benchmark::State& state) {
    ParticleSim sim = LargestBoardEffects();
    std::vector<Particle> out;
    for (auto _ : state) {
        sim.Advance(1 / 60.0f);
        out.clear();
        sim.AppendTo(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = static_cast<double>(out.size());
}
BENCHMARK(BM_ParticlesLargestBoard);

// A whole draw list for the largest board: 14 poles, 60 rings with marks, shadows, HUD.
static void BM_FillLargestBoardDrawList(benchmark::State& state) {
    DrawList d;
    for (auto _ : state) {
        d.Clear();
        for (int p = 0; p < 14; ++p) {
            Vec3 base{static_cast<float>(p % 7) * 1.12f - 3.4f, 0, p < 7 ? -1.15f : 1.15f};
            d.meshes.push_back({kMeshPole, Mat4::Translate(base) * Mat4::ScaleM({0.17f, 1.6f, 0.17f}), {}});
            d.shadows.push_back({base, 0.78f, 0.6f, 0.5f});
            for (int k = 0; k < 5 && p < 12; ++k) {
                Vec3 at = base + Vec3{0, 0.17f + 0.285f * static_cast<float>(k), 0};
                const RingColour& c = RingPalette[static_cast<size_t>((p * 5 + k) % kRingColourCount)];
                d.meshes.push_back(
                    {kMeshRing, Mat4::Translate(at) * Mat4::ScaleM(Vec3::one() * 0.84f), {c.color, 0.75f}});
                d.billboards.push_back({at + Vec3{0, 0, 0.55f}, 0.3f, FindPicture(c.mark)});
            }
        }
        for (int i = 0; i < 12; ++i) {
            d.AddRect({10.0f * static_cast<float>(i), 20, 72, 72}, {0.3f, 0.5f, 1}, 20).gloss = 1;
            d.AddPicture({10.0f * static_cast<float>(i), 20, 40, 40}, static_cast<PictureId>(1 + i));
        }
        d.AddText({0, 100, 540, 56}, "Level 48", 46, {1, 1, 1});
        benchmark::DoNotOptimize(d.meshes.data());
    }
}
BENCHMARK(BM_FillLargestBoardDrawList);

// Laying out a HUD's worth of text.
static void BM_TextLayout(benchmark::State& state) {
    const FontAtlas& f = Font();
    std::vector<GlyphQuad> quads;
    const char* lines[] = {"Level 48", "Not enough gems!", "Undo", "Add Pole", "120", "5", "+10", "x2"};
    for (auto _ : state) {
        quads.clear();
        float y = 0;
        for (const char* l : lines) {
            float w = f.Measure(l, 32, true);
            f.Layout(l, 32, true, 270 - w / 2, y += 40, quads);
        }
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_TextLayout);

// Start-up: baking the font's distance field, painting every picture, synthesising every clip.
static void BM_BakeFont(benchmark::State& state) {
    for (auto _ : state) {
        FontAtlas f;
        benchmark::DoNotOptimize(f.Build());
    }
}
BENCHMARK(BM_BakeFont)->Unit(benchmark::kMillisecond);

static void BM_PaintPictures(benchmark::State& state) {
    const FontAtlas& f = Font();
    for (auto _ : state) {
        PictureAtlas p;
        p.Build(f);
        benchmark::DoNotOptimize(p.pixels().data());
    }
}
BENCHMARK(BM_PaintPictures)->Unit(benchmark::kMillisecond);

static void BM_SynthesiseGameSounds(benchmark::State& state) {
    for (auto _ : state)
        for (const synth::Recipe& r : ringlet::GameSoundRecipes())
            benchmark::DoNotOptimize(synth::Render(r).samples.data());
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
