// Particle effects (sparkle, confetti, star aura, fog) simulated on game time with seeded randomness.
#include "platform/gfx/ParticleSim.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

namespace {
// Keeps a list of emitters, each with its own random state and live particles, and turns them into
// drawable particles. AddEmitter returns an index that stays valid because emitters are not
// removed. Advance ages, moves, drops and then spawns particles; AppendTo reads the result and
// works out size and fade from age without changing anything. Burst kinds get their particles at
// once when started, while steady kinds earn them over time in Advance. The same seeds, calls and
// steps replay the same effect.
constexpr Color kConfettiColours[] = {{1.0f, 0.33f, 0.42f}, {1.0f, 0.82f, 0.2f}, {0.3f, 0.8f, 1.0f},
                                      {0.45f, 0.9f, 0.4f},  {0.75f, 0.5f, 1.0f}, {1.0f, 0.6f, 0.2f}};
// Decides between the two ways of emitting; a kind not listed here is spawned steadily by Advance
// while active.
bool IsBurst(ParticleKind k) {
    return k == ParticleKind::Confetti || k == ParticleKind::Fog;
}
} // namespace

// A 32-bit xorshift step. The top 24 bits fit a float exactly, so the largest result is 16777215 /
// 16777216, still below 1.
float ParticleSim::Random(Emitter& e) {
    e.rng ^= e.rng << 13;
    e.rng ^= e.rng >> 17;
    e.rng ^= e.rng << 5;
    return static_cast<float>(e.rng >> 8) / 16777216.0f;
}

int ParticleSim::AddEmitter(ParticleKind kind, Vec3 origin, uint32_t seed, float radius, bool active) {
    // A zero state would stay zero through the shifts and give 0 for each draw, so a zero seed is
    // replaced. The values follow the field order of Emitter.
    Emitter e{kind, origin, radius, seed ? seed : 0x9E3779B9u, active, 0, {}};
    if (active && IsBurst(kind)) Burst(e);
    emitters_.push_back(std::move(e));
    return static_cast<int>(emitters_.size()) - 1;
}

void ParticleSim::SetActive(int id, bool active) {
    if (id < 0 || id >= EmitterCount()) return;
    Emitter& e = emitters_[static_cast<size_t>(id)];
    // Only the change from off to on bursts, so switching on twice does not restart the effect.
    // This needs the old e.active, which is why the flag is stored last.
    if (active && !e.active && IsBurst(e.kind)) Restart(id);
    if (!active && IsBurst(e.kind)) e.live.clear();
    e.active = active;
}

// The random state carries on, so a new burst differs from the one before.
void ParticleSim::Restart(int id) {
    if (id < 0 || id >= EmitterCount()) return;
    Emitter& e = emitters_[static_cast<size_t>(id)];
    e.live.clear();
    e.spawnDebt = 0;
    if (IsBurst(e.kind)) Burst(e);
}

// Live particles hold their own positions and stay on their paths; later spawns use the new
// origin.
void ParticleSim::Move(int id, Vec3 origin) {
    if (id >= 0 && id < EmitterCount()) emitters_[static_cast<size_t>(id)].origin = origin;
}

void ParticleSim::Burst(Emitter& e) {
    int n = e.kind == ParticleKind::Confetti ? 48 : 14;
    for (int i = 0; i < n; ++i)
        Spawn(e);
}

// The order of the draws is part of the effect: adding or moving one changes what a given seed
// produces from there on. Draws inside braces run left to right by the language's rules.
void ParticleSim::Spawn(Emitter& e) {
    Live p;
    float a = Range(e, 0, 2 * kPi);
    switch (e.kind) {
    case ParticleKind::Sparkle:
        p.pos = e.origin +
                Vec3{std::cos(a) * e.radius * 1.1f, Range(e, -0.12f, 0.12f), std::sin(a) * e.radius * 1.1f};
        p.life = Range(e, 0.5f, 0.9f);
        p.size = Range(e, 0.14f, 0.24f) * e.radius * 2;
        p.rot = Range(e, 0, 0.8f);
        p.color = Random(e) < 0.5f ? Color{1, 1, 1, 1} : Color{1, 0.93f, 0.6f, 1};
        break;
    case ParticleKind::Confetti: {
        float up = Range(e, 4.0f, 6.5f), out = Range(e, 0.6f, 2.2f);
        p.pos = e.origin + Vec3{Range(e, -0.1f, 0.1f), 0, Range(e, -0.1f, 0.1f)};
        p.vel = {std::cos(a) * out, up, std::sin(a) * out * 0.6f};
        p.life = Range(e, 1.8f, 2.8f);
        p.size = Range(e, 0.12f, 0.2f);
        p.spin = Range(e, -9, 9);
        p.rot = a;
        p.phase = Range(e, 0, 6);
        // Both sixes must match the length of kConfettiColours.
        p.color = kConfettiColours[static_cast<int>(Random(e) * 6) % 6];
        break;
    }
    case ParticleKind::Star:
        p.pos =
            e.origin + Vec3{std::cos(a) * e.radius * 1.6f, Range(e, 0, 0.6f), std::sin(a) * e.radius * 1.6f};
        p.vel = {std::cos(a) * 0.15f, Range(e, 0.8f, 1.4f), std::sin(a) * 0.15f};
        p.life = Range(e, 1.0f, 1.6f);
        p.size = Range(e, 0.16f, 0.3f);
        p.spin = Range(e, -2, 2);
        p.color = Random(e) < 0.7f ? Color{1, 0.85f, 0.3f, 1} : Color{1, 1, 0.85f, 1};
        break;
    case ParticleKind::Fog:
        p.pos = e.origin + Vec3{std::cos(a) * 0.15f, Range(e, -0.1f, 0.2f), std::sin(a) * 0.15f};
        p.vel = {std::cos(a) * Range(e, 0.3f, 0.8f), Range(e, 0.1f, 0.4f),
                 std::sin(a) * Range(e, 0.2f, 0.5f)};
        p.life = Range(e, 0.9f, 1.4f);
        p.size = Range(e, 0.5f, 0.8f) * e.radius * 2;
        p.rot = a;
        p.spin = Range(e, -0.6f, 0.6f);
        p.color = {0.93f, 0.95f, 1.0f, 0.8f};
        break;
    }
    e.live.push_back(p);
}

void ParticleSim::Advance(float dt) {
    if (dt <= 0) return;
    // The air drag of a step is the same for every particle of a kind: found once a step.
    const float confettiDrag = std::exp(-1.6f * dt), fogDrag = std::exp(-1.5f * dt);
    for (Emitter& e : emitters_) {
        // A steady emitter that is switched off still runs while it has particles, so they can
        // finish fading.
        if (!e.active && e.live.empty()) continue; // most of a board's effects, most of the time
        for (Live& p : e.live) {
            p.age += dt;
            p.rot += p.spin * dt;
            switch (e.kind) {
            case ParticleKind::Confetti:
                // Paper: falls with heavy air drag and drifts side to side.
                p.vel.y -= 7.0f * dt;
                p.vel = p.vel * confettiDrag;
                // The phase drawn at spawn keeps the pieces from swaying in unison.
                p.vel.x += std::sin(p.age * 5 + p.phase) * 1.5f * dt;
                break;
            case ParticleKind::Fog:
                p.vel = p.vel * fogDrag;
                break;
            default:
                break;
            }
            p.pos += p.vel * dt;
        }
        // Dropping the expired before spawning leaves ages below life, which keeps t in AppendTo
        // under 1. New particles start at age 0 and first move in the next step.
        e.live.erase(
            std::remove_if(e.live.begin(), e.live.end(), [](const Live& p) { return p.age >= p.life; }),
            e.live.end());
        if (e.active && !IsBurst(e.kind)) {
            float rate = e.kind == ParticleKind::Sparkle ? 7.0f : 12.0f; // per second
            // Carries the fraction between steps: 7 per second over 0.5 s earns 3.5, so three
            // spawn and 0.5 waits.
            e.spawnDebt += rate * dt;
            while (e.spawnDebt >= 1) {
                e.spawnDebt -= 1;
                Spawn(e);
            }
        }
    }
}

void ParticleSim::AppendTo(std::vector<Particle>& out) const {
    for (const Emitter& e : emitters_) {
        // Restart fills a burst emitter even when it is switched off; those particles are not
        // shown.
        if (!e.active && IsBurst(e.kind)) continue;
        for (const Live& p : e.live) {
            float t = p.age / p.life;
            Particle q;
            q.position = p.pos;
            q.kind = e.kind;
            q.rotation = p.rot;
            q.color = p.color;
            switch (e.kind) {
            case ParticleKind::Sparkle: // grows and shrinks: a twinkle
                q.size = p.size * std::sin(kPi * t);
                break;
            case ParticleKind::Confetti:
                q.size = p.size;
                // Opaque until 80% of life, then fades: at t = 0.9 alpha is 0.5.
                q.color.a = t > 0.8f ? (1 - t) / 0.2f : 1;
                break;
            case ParticleKind::Star:
                q.size = p.size * std::min(1.0f, t * 5);
                q.color.a = t > 0.6f ? (1 - t) / 0.4f : 1;
                break;
            case ParticleKind::Fog:
                q.size = p.size * (0.6f + 0.8f * t);
                // Both branches give 1 at t = 0.15, so alpha peaks at the spawn colour's 0.8
                // without a jump; at t = 0.575 it is down to 0.4.
                q.color.a = p.color.a * (t < 0.15f ? t / 0.15f : (1 - t) / 0.85f);
                break;
            }
            out.push_back(q);
        }
    }
}

int ParticleSim::LiveCount() const {
    int n = 0;
    for (const Emitter& e : emitters_)
        n += static_cast<int>(e.live.size());
    return n;
}

} // namespace eng::gfx
