// Particle effects (sparkle, confetti, star aura, fog) simulated on game time with seeded randomness.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/DrawList.h"

namespace eng::gfx {

class ParticleSim {
  public:
    // Sparkle and Star emit steadily while active; Confetti and Fog burst once per Restart.
    // `radius` is the effect's reach: the ring's radius for a sparkle, the pole's for an aura.
    // An emitter added switched off stays still until it is switched on (a burst bursts then).
    int AddEmitter(ParticleKind kind, Vec3 origin, uint32_t seed, float radius = 0.5f, bool active = true);
    // A burst emitter restarts when switched on; switched off, its particles are gone at once
    // (they are not drawn, and a restart would clear them anyway). A steady one's fade out.
    void SetActive(int emitter, bool active);
    void Restart(int emitter); // clears its particles and, for bursts, bursts anew
    void Move(int emitter, Vec3 origin);
    void Advance(float dt);
    void AppendTo(std::vector<Particle>& out) const;
    int LiveCount() const;
    // Switched off with no particle left: nothing to move, show or step.
    bool Idle(int emitter) const {
        const Emitter& e = emitters_[static_cast<size_t>(emitter)];
        return !e.active && e.live.empty();
    }
    int EmitterCount() const { return static_cast<int>(emitters_.size()); }

  private:
    struct Live {
        Vec3 pos, vel;
        float age = 0, life = 1, size = 0.1f, spin = 0, rot = 0, phase = 0;
        Color color;
    };
    struct Emitter {
        ParticleKind kind;
        Vec3 origin;
        float radius;
        uint32_t rng;
        bool active = true;
        float spawnDebt = 0;
        std::vector<Live> live;
    };
    float Random(Emitter& e); // [0, 1)
    float Range(Emitter& e, float a, float b) { return a + (b - a) * Random(e); }
    void Spawn(Emitter& e);
    void Burst(Emitter& e);

    std::vector<Emitter> emitters_;
};

} // namespace eng::gfx
