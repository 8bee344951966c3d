// Particle effects: seeded and repeatable, bursts end, steady effects keep going while active.
#include <gtest/gtest.h>

#include "platform/gfx/ParticleSim.h"

using namespace eng;
using namespace eng::gfx;

namespace {
// Each call builds its own simulation and steps it in fixed 0.02 s frames, so runs with equal
// arguments see identical time steps and can be compared particle by particle.
std::vector<Particle> Simulate(uint32_t seed, ParticleKind kind, float seconds) {
    ParticleSim sim;
    sim.AddEmitter(kind, {1, 2, 3}, seed);
    for (float t = 0; t < seconds; t += 0.02f)
        sim.Advance(0.02f);
    std::vector<Particle> out;
    sim.AppendTo(out);
    return out;
}
} // namespace

TEST(ParticleSim, SameSeedSameParticlesOtherSeedOthers) {
    for (ParticleKind k :
         {ParticleKind::Sparkle, ParticleKind::Confetti, ParticleKind::Star, ParticleKind::Fog}) {
        auto a = Simulate(7, k, 0.5f), b = Simulate(7, k, 0.5f), c = Simulate(8, k, 0.5f);
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].position, b[i].position);
        // A different count already proves the runs differ. It also skips the loop below, so c is
        // indexed only when it is as long as a.
        bool differs = a.size() != c.size();
        for (size_t i = 0; !differs && i < a.size(); ++i)
            differs = !(a[i].position == c[i].position);
        EXPECT_TRUE(differs);
        for (const Particle& p : a) {
            EXPECT_EQ(p.kind, k);
            EXPECT_GE(p.color.a, 0);
            EXPECT_LE(p.color.a, 1);
            EXPECT_GE(p.size, 0);
        }
    }
}

TEST(ParticleSim, ConfettiRisesThenFallsAndEnds) {
    ParticleSim sim;
    sim.AddEmitter(ParticleKind::Confetti, {0, 0, 0}, 3);
    int n0 = sim.LiveCount();
    EXPECT_GT(n0, 20);
    sim.Advance(0.3f);
    std::vector<Particle> early;
    sim.AppendTo(early);
    float meanY = 0;
    // Each height is divided before it is summed, so an empty list leaves the mean at 0 and fails
    // the check below instead of dividing by zero.
    for (const Particle& p : early)
        meanY += p.position.y / static_cast<float>(early.size());
    EXPECT_GT(meanY, 0.5f);
    // 200 steps of 0.02 s add 4 s to the first 0.3 s, by which time the whole burst must have died
    // out.
    for (int i = 0; i < 200; ++i)
        sim.Advance(0.02f);
    EXPECT_EQ(sim.LiveCount(), 0);
    sim.Restart(0);
    EXPECT_EQ(sim.LiveCount(), n0);
}

TEST(ParticleSim, SteadyEffectsStopSpawningWhenSwitchedOff) {
    ParticleSim sim;
    int aura = sim.AddEmitter(ParticleKind::Star, {0, 0, 0}, 5);
    for (int i = 0; i < 100; ++i)
        sim.Advance(0.02f);
    EXPECT_GT(sim.LiveCount(), 5);
    sim.SetActive(aura, false);
    // No new stars may appear in these 3 s, and those alive at the switch-off must run out within
    // them.
    for (int i = 0; i < 150; ++i)
        sim.Advance(0.02f);
    EXPECT_EQ(sim.LiveCount(), 0);
    // A paused frame (no time) changes nothing.
    sim.SetActive(aura, true);
    sim.Advance(0);
    EXPECT_EQ(sim.LiveCount(), 0);
}
