// The game's sound clips, synthesised at start: ring lift and return, ring fall, pole done, win...
#include "scenes/GameSounds.h"

#include <iterator>
#include <string>

namespace ringlet {

using eng::synth::Envelope;
using eng::synth::Recipe;
using eng::synth::Voice;
using eng::synth::Wave;

namespace {

// Notes in Hz (equal temperament, A4 = 440).
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, A5 = 880.0f, C6 = 1046.5f, D6 = 1174.66f,
                E6 = 1318.51f, G6 = 1567.98f, B6 = 1975.53f, C7 = 2093.0f;

constexpr Voice Tone(Wave w, float start, float length, float hz0, float hz1, float gain, Envelope env) {
    Voice v;
    v.wave = w;
    v.start = start;
    v.length = length;
    v.startHz = hz0;
    v.endHz = hz1;
    v.gain = gain;
    v.env = env;
    return v;
}

// A soft bell: sine with quiet octave and twelfth, quick attack, long decay.
constexpr Voice Bell(float start, float length, float hz, float gain) {
    Voice v = Tone(Wave::Sine, start, length, hz, hz, gain, {0.004f, length * 0.5f, 0.25f, length * 0.45f});
    v.harmonics = 0.35f;
    return v;
}

// A short filtered noise burst: the body of a plastic ring touching wood.
constexpr Voice Knock(float start, float gain, uint32_t seed, float lowpass = 2200) {
    Voice v = Tone(Wave::Noise, start, 0.045f, 0, 0, gain, {0.001f, 0.02f, 0.15f, 0.02f});
    v.lowpassHz = lowpass;
    v.seed = seed;
    return v;
}

// The held chord of the win: a soft triangle with a gentle vibrato.
constexpr Voice Held(float hz) {
    Voice t = Tone(Wave::Triangle, 0.34f, 1.1f, hz, hz, 0.3f, {0.02f, 0.25f, 0.55f, 0.5f});
    t.vibratoHz = 5.5f;
    t.vibratoDepth = 0.12f;
    t.lowpassHz = 4000;
    return t;
}

constexpr Voice Whoosh() {
    Voice whoosh = Tone(Wave::Noise, 0, 0.4f, 0, 0, 0.35f, {0.12f, 0.1f, 0.6f, 0.18f});
    whoosh.lowpassHz = 1400;
    whoosh.seed = 31;
    return whoosh;
}

constexpr Voice Glide() {
    Voice glide = Tone(Wave::Sine, 0.02f, 0.38f, 420, 1250, 0.6f, {0.05f, 0.1f, 0.7f, 0.15f});
    glide.vibratoHz = 9;
    glide.vibratoDepth = 0.3f;
    return glide;
}

constexpr Envelope kPop{0.002f, 0.03f, 0.35f, 0.035f};
constexpr Envelope kKnockTone{0.001f, 0.03f, 0.2f, 0.04f};
constexpr Envelope kTick{0.001f, 0.008f, 0.2f, 0.012f};

// Every clip's voices, one clip after another in the order of kClips: data the compiler lays
// out, not code that builds it.
constexpr Voice kVoices[] = {
    // Lift: a bright rising pop with a tiny tap at its start.
    Tone(Wave::Sine, 0, 0.085f, 480, 900, 0.8f, kPop),
    Tone(Wave::Triangle, 0, 0.06f, 960, 1500, 0.18f, kPop),
    Knock(0, 0.25f, 11, 3500),
    // Return: the same pop falling, a little softer.
    Tone(Wave::Sine, 0, 0.095f, 820, 430, 0.8f, kPop),
    Tone(Wave::Triangle, 0, 0.07f, 1300, 800, 0.15f, kPop),
    Knock(0.0f, 0.22f, 23, 2600),
    // Fall: two soft knocks with a woody tone, as the rings settle one on another.
    Knock(0, 0.7f, 5),
    Tone(Wave::Triangle, 0, 0.09f, 330, 260, 0.55f, kKnockTone),
    Knock(0.075f, 0.45f, 7, 1800),
    Tone(Wave::Triangle, 0.075f, 0.08f, 300, 240, 0.35f, kKnockTone),
    Knock(0.13f, 0.22f, 9, 1500),
    // Pole done: a rising three-note chime.
    Bell(0, 0.45f, C6, 0.6f),
    Bell(0.07f, 0.45f, E6, 0.55f),
    Bell(0.14f, 0.6f, G6, 0.6f),
    // Win: a little fanfare, arpeggio up into a held major chord with a gentle vibrato.
    Bell(0, 0.3f, C5, 0.5f),
    Bell(0.11f, 0.3f, E5, 0.5f),
    Bell(0.22f, 0.3f, G5, 0.5f),
    Held(C6),
    Bell(0.34f, 1.1f, C6, 0.3f),
    Held(E6),
    Bell(0.34f, 1.1f, E6, 0.3f),
    Held(G6),
    Bell(0.34f, 1.1f, G6, 0.3f),
    Bell(0.34f, 1.2f, C7, 0.12f),
    // Extra pole: a soft whoosh with a rising shimmer.
    Whoosh(),
    Glide(),
    Bell(0.3f, 0.35f, G6, 0.25f),
    // Screen button: a short soft tick.
    Tone(Wave::Sine, 0, 0.05f, 1500, 900, 0.8f, {0.001f, 0.015f, 0.3f, 0.025f}),
    Knock(0, 0.15f, 3, 5000),
    // Fail: two falling muted tones.
    Tone(Wave::Triangle, 0, 0.16f, 440, 415, 0.6f, {0.005f, 0.06f, 0.5f, 0.06f}),
    Tone(Wave::Triangle, 0.15f, 0.28f, 330, 300, 0.6f, {0.005f, 0.1f, 0.45f, 0.12f}),
    // Life: a warm two-note rise.
    Bell(0, 0.25f, G5, 0.6f),
    Bell(0.1f, 0.4f, C6, 0.6f),
    Bell(0.1f, 0.4f, E6, 0.2f),
    // Gems: a sparkling double ding.
    Bell(0, 0.22f, E6, 0.6f),
    Bell(0.08f, 0.35f, B6, 0.5f),
    Bell(0.08f, 0.35f, D6, 0.15f),
    // Tick: very short and quiet, made for repeating once a second.
    Tone(Wave::Sine, 0, 0.025f, 2000, 1800, 0.7f, kTick),
    Tone(Wave::Sine, 0, 0.025f, A5, A5, 0.2f, kTick),
};

struct Clip {
    std::string_view name;
    float peak;
    int voices; // how many of kVoices, following the clip before
};

constexpr Clip kClips[] = {
    {sound::UpwardClickSound, 0.55f, 3},
    {sound::DownwardClickSound, 0.5f, 3},
    {sound::RingFalling, 0.6f, 5},
    {sound::PoleCompleted, 0.6f, 3},
    {sound::Winning, 0.7f, 10},
    {sound::NewPoleSound, 0.55f, 3},
    {sound::Click, 0.45f, 2},
    {sound::Fail, 0.5f, 2},
    {sound::Life, 0.55f, 3},
    {sound::Gems, 0.5f, 3},
    {sound::Tick, 0.35f, 2},
};

constexpr bool VoicesMatchClips() {
    int total = 0;
    for (const Clip& c : kClips)
        total += c.voices;
    return total == int(std::size(kVoices));
}
static_assert(VoicesMatchClips(), "every voice belongs to one clip");

std::vector<Recipe> BuildRecipes() {
    std::vector<Recipe> all(std::size(kClips));
    const Voice* next = kVoices;
    for (size_t i = 0; i < all.size(); ++i) {
        all[i].name = std::string(kClips[i].name);
        all[i].peak = kClips[i].peak;
        all[i].voices.assign(next, next + kClips[i].voices);
        next += kClips[i].voices;
    }
    return all;
}

} // namespace

const std::vector<Recipe>& GameSoundRecipes() {
    static const std::vector<Recipe> recipes = BuildRecipes();
    return recipes;
}

const Recipe* FindGameSound(std::string_view name) {
    for (const Recipe& r : GameSoundRecipes())
        if (r.name == name) return &r;
    return nullptr;
}

eng::AudioClipData MakeGameSound(std::string_view name) {
    const Recipe* r = FindGameSound(name);
    if (r) return eng::synth::Render(*r);
    eng::AudioClipData none;
    none.name = std::string(name);
    return none;
}

} // namespace ringlet
