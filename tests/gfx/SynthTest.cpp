// The synthesiser and the game's clips: lengths, loudness, envelopes, sweeps, repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/Synth.h"
#include "scenes/GameSounds.h"

using namespace eng;
using namespace eng::synth;

namespace {
// Largest magnitude in the clip, or 0 when it has no samples. A sample of -32768 counts as 32768,
// so it would break a limit of 32767.
int Peak(const AudioClipData& c) {
    int p = 0;
    for (int16_t s : c.samples)
        p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}
// Envelope and seed keep their defaults here; tests that depend on them set them on the returned
// voice.
Voice V(Wave w, float start, float length, float hz0, float hz1, float gain) {
    Voice v;
    v.wave = w;
    v.start = start;
    v.length = length;
    v.startHz = hz0;
    v.endHz = hz1;
    v.gain = gain;
    return v;
}
// Counts sign changes between neighbouring samples in [from, to), with zero taken as positive. A
// plain tone crosses twice per period, so over equal spans a higher count means a higher pitch.
// The caller keeps to within the clip.
int Crossings(const AudioClipData& c, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return n;
}
} // namespace

TEST(Synth, LengthFollowsTheVoicesOrTheRecipe) {
    Recipe r;
    r.sampleRate = 8000;
    r.voices.push_back(V(Wave::Sine, 0.1f, 0.2f, 440, 440, 1));
    // The voice ends at 0.1 + 0.2 = 0.3 s, and 0.3 s at 8000 Hz is 2400 samples.
    EXPECT_EQ(SampleCount(r), 2400);
    EXPECT_EQ(Render(r).samples.size(), 2400u);
    // A length set on the recipe wins over the end of the voices: 0.5 s gives 4000 samples.
    r.length = 0.5f;
    EXPECT_EQ(Render(r).samples.size(), 4000u);
    // A voice before its start is silent.
    AudioClipData c = Render(r);
    // The voice starts at sample 800; stopping at 790 leaves room for rounding of the start.
    for (int i = 0; i < 790; ++i)
        ASSERT_EQ(c.samples[static_cast<size_t>(i)], 0);
}

TEST(Synth, LoudestSampleIsScaledToThePeakWithoutClipping) {
    Recipe r;
    r.peak = 0.5f;
    // Three loud voices on top of each other would clip if simply summed.
    for (float hz : {220.0f, 330.0f, 440.0f})
        r.voices.push_back(V(Wave::Square, 0, 0.1f, hz, hz, 1.0f));
    AudioClipData c = Render(r);
    EXPECT_NEAR(Peak(c), 0.5 * 32767, 2);
    r.peak = 1.0f;
    EXPECT_LE(Peak(Render(r)), 32767);
}

TEST(Synth, EnvelopeRisesHoldsAndEndsSilent) {
    // Rise 0.01 s, fall 0.02 s to the held level 0.5, release 0.05 s. In a 0.2 s voice the release
    // begins at 0.15 s, so 0.175 s is halfway through it and gives 0.5 / 2 = 0.25.
    Envelope e{0.01f, 0.02f, 0.5f, 0.05f};
    EXPECT_FLOAT_EQ(EnvelopeLevel(e, 0, 0.2f), 0);
    EXPECT_NEAR(EnvelopeLevel(e, 0.01f, 0.2f), 1, 1e-4f);
    EXPECT_NEAR(EnvelopeLevel(e, 0.1f, 0.2f), 0.5f, 1e-4f);
    EXPECT_NEAR(EnvelopeLevel(e, 0.175f, 0.2f), 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(EnvelopeLevel(e, 0.2f, 0.2f), 0);
    EXPECT_FLOAT_EQ(EnvelopeLevel(e, -0.1f, 0.2f), 0);
}

TEST(Synth, PitchSweepsFromStartToEnd) {
    Recipe r;
    Voice v = V(Wave::Sine, 0, 1.0f, 200, 800, 1);
    v.env = {0.001f, 0.001f, 1, 0.001f};
    r.voices.push_back(v);
    AudioClipData c = Render(r);
    size_t n = c.samples.size(), tenth = n / 10;
    // 10 % of a second at about 200 Hz and about 800 Hz: two crossings per period.
    int early = Crossings(c, 0, tenth), late = Crossings(c, n - tenth, n);
    // The pitch already moves within each tenth, so the expected averages lie between the end
    // pitches: 2 * 0.1 * 215 = 43 crossings early and 2 * 0.1 * 760 = 152 late.
    EXPECT_NEAR(early, 2 * 0.1 * 215, 8);
    EXPECT_NEAR(late, 2 * 0.1 * 760, 16);
}

TEST(Synth, NoiseIsRepeatableBySeed) {
    Recipe r;
    Voice v = V(Wave::Noise, 0, 0.05f, 0, 0, 1);
    v.seed = 42;
    r.voices.push_back(v);
    // Both renders use one unchanged recipe, so noise state carried over from one call to the next
    // would make them differ.
    AudioClipData a = Render(r), b = Render(r);
    EXPECT_EQ(a.samples, b.samples);
    r.voices[0].seed = 43;
    EXPECT_NE(Render(r).samples, a.samples);
}

TEST(GameSounds, EveryClipIsShortCleanAndAsLongAsDesigned) {
    struct Case {
        std::string_view name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {ringlet::sound::UpwardClickSound, 0.05f, 0.15f},
        {ringlet::sound::DownwardClickSound, 0.05f, 0.15f},
        {ringlet::sound::RingFalling, 0.15f, 0.35f},
        {ringlet::sound::PoleCompleted, 0.5f, 1.0f},
        {ringlet::sound::Winning, 1.0f, 2.0f},
        {ringlet::sound::NewPoleSound, 0.3f, 0.8f},
        {ringlet::sound::Click, 0.03f, 0.1f},
        {ringlet::sound::Fail, 0.3f, 0.6f},
        {ringlet::sound::Life, 0.3f, 0.7f},
        {ringlet::sound::Gems, 0.3f, 0.6f},
        {ringlet::sound::Tick, 0.01f, 0.05f},
    };
    // A sound added to the recipes without a row in the table above fails here.
    EXPECT_EQ(ringlet::GameSoundRecipes().size(), std::size(cases));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name));
        AudioClipData c = ringlet::MakeGameSound(k.name);
        EXPECT_EQ(c.name, k.name);
        // Must stop the test on an empty clip, since front() and back() below need at least one
        // sample.
        ASSERT_FALSE(c.samples.empty());
        float seconds = static_cast<float>(c.samples.size()) / static_cast<float>(c.sampleRate);
        EXPECT_GE(seconds, k.minSeconds);
        EXPECT_LE(seconds, k.maxSeconds);
        // Headroom: never at full scale, so overlapping one-shots mix without harsh clipping.
        EXPECT_GT(Peak(c), 32767 / 5);
        EXPECT_LE(Peak(c), static_cast<int>(0.75 * 32767));
        // Starts and ends quietly: no click at either end.
        EXPECT_LT(std::abs(c.samples.front()), 3000);
        EXPECT_LT(std::abs(c.samples.back()), 200);
        // Swings above and below zero cancel in the mean, so what remains is a constant offset;
        // 600 is just under 2 % of full scale.
        double mean = 0;
        for (int16_t s : c.samples)
            mean += s;
        EXPECT_LT(std::abs(mean / static_cast<double>(c.samples.size())), 600) << "DC offset";
    }
    EXPECT_EQ(ringlet::FindGameSound("NoSuchSound"), nullptr);
    EXPECT_TRUE(ringlet::MakeGameSound("NoSuchSound").samples.empty());
}

TEST(GameSounds, LiftRisesAndReturnFalls) {
    // Compares the middle third with the first and leaves the last third out: with 300 samples,
    // crossings in 100 to 200 less those in 0 to 100. Both windows are equally long, so the sign
    // of the difference gives the direction of the pitch.
    auto pitchTrend = [](std::string_view name) {
        AudioClipData c = ringlet::MakeGameSound(name);
        size_t n = c.samples.size(), third = n / 3;
        return Crossings(c, n - 2 * third, n - third) - Crossings(c, 0, third);
    };
    EXPECT_GT(pitchTrend(ringlet::sound::UpwardClickSound), 0);
    EXPECT_LT(pitchTrend(ringlet::sound::DownwardClickSound), 0);
}
