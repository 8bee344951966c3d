// A small sound synthesiser: oscillators, noise, envelopes and pitch sweeps rendered to clips.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {
// Renders a Recipe of voices into 16-bit mono samples. Render sizes the clip with SampleCount,
// then runs each voice through pitch sweep, vibrato, oscillator, low-pass filter and
// EnvelopeLevel, adding the result to a shared double-precision mix. Only after all voices are in
// does it fade the tail and scale the whole to the requested peak, so voice gains set the balance
// between voices and not the final loudness.
constexpr double kTwoPi = 6.283185307179586;

// sin(2 pi x) for any x, to about 1e-7 (far below a 16-bit sample's step): the turn folded into
// a quarter either side of zero, then its odd Taylor polynomial.
double SineOfTurns(double x) {
    // For x = 0.7 this gives -0.3, which the fold below turns into -0.2, an angle with the same
    // sine.
    double p = x - std::floor(x + 0.5); // -0.5 .. 0.5
    if (p > 0.25)
        p = 0.5 - p;
    else if (p < -0.25)
        p = -0.5 - p;
    const double a = kTwoPi * p, a2 = a * a; // |a| <= pi / 2
    return a * (1 + a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 +
                                                             a2 * (1.0 / 362880 + a2 * (-1.0 / 39916800))))));
}

// Phase counts turns, and only its fraction matters. Noise ignores it and advances the caller's
// state instead, so each voice needs its own state variable.
double Oscillator(Wave w, double phase, uint32_t& noise) {
    double p = phase - std::floor(phase);
    switch (w) {
    case Wave::Sine:
        return SineOfTurns(p);
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
        return p < 0.5 ? 1 : -1;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Noise:
        // xorshift32: cheap, seeded, identical on every platform
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<double>(noise) / 2147483647.5 - 1.0;
    }
    return 0;
}
} // namespace

float EnvelopeLevel(const Envelope& e, float t, float length) {
    if (t < 0 || t >= length) return 0;
    float level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    float relStart = length - e.release;
    if (e.release > 0 && t > relStart) level *= std::max(0.0f, (length - t) / e.release);
    return level;
}

// Without a set length the clip lasts until the latest voice ends: voices at 0 for 0.5 s and at
// 0.25 for 0.5 s give 0.75 s, or 6000 samples at 8000 Hz. A set length cuts off whatever runs past
// it.
int SampleCount(const Recipe& r) {
    float len = r.length;
    if (len <= 0)
        for (const Voice& v : r.voices)
            len = std::max(len, v.start + v.length);
    return static_cast<int>(std::ceil(len * static_cast<float>(r.sampleRate)));
}

AudioClipData Render(const Recipe& r) {
    AudioClipData clip;
    clip.name = r.name;
    clip.sampleRate = r.sampleRate;
    const int n = SampleCount(r);
    std::vector<double> mix(static_cast<size_t>(n), 0.0);
    const double dt = 1.0 / r.sampleRate;
    for (const Voice& v : r.voices) {
        int first = static_cast<int>(v.start * static_cast<float>(r.sampleRate));
        int count = static_cast<int>(v.length * static_cast<float>(r.sampleRate));
        // Xorshift never leaves zero, so a zero seed would produce a constant instead of noise.
        uint32_t noise = v.seed ? v.seed : 1;
        double phase = 0, phase2 = 0, phase3 = 0, lp = 0;
        // A coefficient of 1 makes the filter output equal its input, which switches it off.
        double lpA = v.lowpassHz > 0 ? 1 - std::exp(-kTwoPi * v.lowpassHz * dt) : 1;
        // Dividing by count - 1 below makes the last sample land on endHz: 880 to 220 over three
        // samples steps by 0.5 through 440. If either pitch is not positive, the ratio of 0 holds
        // startHz.
        double ratio = v.startHz > 0 && v.endHz > 0 ? std::log(v.endHz / v.startHz) : 0;
        // The sweep is exponential: each sample's pitch is the last one's times a constant.
        const double sweepStep = count > 1 ? std::exp(ratio / (count - 1)) : 1;
        double sweptHz = v.startHz;
        for (int i = 0; i < count && first + i < n; ++i, sweptHz *= sweepStep) {
            // A voice with a negative start loses its opening samples, but its sweep and envelope
            // still advance through them.
            if (first + i < 0) continue;
            double t = i * dt;
            double hz = sweptHz;
            if (v.vibratoDepth > 0) hz *= std::exp2(v.vibratoDepth * SineOfTurns(v.vibratoHz * t) / 12.0);
            // Phase is accumulated rather than computed as hz * t, so a changing pitch bends the
            // wave without jumps.
            phase += hz * dt;
            double s = Oscillator(v.wave, phase, noise);
            if (v.wave == Wave::Sine && v.harmonics > 0) {
                phase2 += 2 * hz * dt;
                phase3 += 3 * hz * dt;
                s += v.harmonics * (0.5 * SineOfTurns(phase2) + 0.25 * SineOfTurns(phase3));
            }
            lp += lpA * (s - lp);
            mix[static_cast<size_t>(first + i)] +=
                lp * v.gain * EnvelopeLevel(v.env, static_cast<float>(t), v.length);
        }
    }
    // A 3 ms fade at the end so a cut-off tail never clicks.
    int fade = std::min(n, r.sampleRate * 3 / 1000);
    // The last sample is multiplied by 0 and earlier ones by steadily more; at 44100 Hz the ramp
    // covers 132 samples.
    for (int i = 0; i < fade; ++i)
        mix[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / fade;
    double loudest = 0;
    for (double s : mix)
        loudest = std::max(loudest, std::abs(s));
    // Measured after the fade, so the peak refers to what is actually stored. A silent mix gets
    // scale 0 instead of a division by zero.
    double scale = loudest > 0 ? r.peak * 32767.0 / loudest : 0;
    clip.samples.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double s = std::clamp(mix[static_cast<size_t>(i)] * scale, -32767.0, 32767.0);
        clip.samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(s));
    }
    return clip;
}

} // namespace eng::synth
