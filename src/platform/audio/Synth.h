// A small sound synthesiser: oscillators, noise, envelopes and pitch sweeps rendered to clips.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace eng::synth {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

// Attack-decay-sustain-release over the voice's length; times in seconds. The release
// starts at `length - release`, so a voice always ends silent.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f; // level during the hold, 0..1
    float release = 0.05f;
};

// One sounding part of a clip.
struct Voice {
    Wave wave = Wave::Sine;
    float start = 0;     // seconds from the clip's start
    float length = 0.1f; // seconds
    float startHz = 440; // pitch at the voice's start
    float endHz = 440;   // pitch at its end (exponential sweep)
    float gain = 0.5f;   // peak amplitude before the clip is normalised
    Envelope env;
    float vibratoHz = 0, vibratoDepth = 0; // depth in semitones
    float lowpassHz = 0; // one-pole low-pass on this voice; 0 = off (softens noise and squares)
    float harmonics = 0; // sine only: adds an octave and a twelfth at this fraction (bell-like)
    uint32_t seed = 1;   // noise seed: the same recipe always gives the same samples
};

struct Recipe {
    std::string name;
    int sampleRate = 44100;
    float length = 0;  // seconds; 0 = up to the end of the last voice
    float peak = 0.7f; // the loudest sample is scaled to this fraction of full scale
    std::vector<Voice> voices;
};

// Length in samples the recipe renders to.
int SampleCount(const Recipe& r);

// Renders the voices, mixes them, fades the last few milliseconds and scales the result to
// `peak`. Pure: no device, no global state.
AudioClipData Render(const Recipe& r);

// The envelope's level `t` seconds into a voice of `length` seconds.
float EnvelopeLevel(const Envelope& e, float t, float length);

} // namespace eng::synth
