// A pole that refuses the lifted group: the small cross over it and the lifted ring's shake,
// while the ring's way back down, its timing and its sounds stay those of any put-down.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelWorld.h"

using test::LevelText;
using test::LevelWorld;

namespace {

// Green on top of pole 0, red on top of pole 1: a green group lifted from 0 is refused by 1.
const std::string kLevel = LevelText({"Red Red Green Green", "Green Green Red Red", ""}, 2);

struct PutDown {
    std::vector<eng::Vec3> ring; // the ring object's place, a frame at a time
    std::vector<float> meshX;    // its mesh's offset across
    std::vector<bool> cross[3];  // each pole's cross shown
    std::vector<double> sounds;  // the put-down's sounds, from the tap
};

// Lifts pole 0's top group, then taps `second` (1: refused; 0: the lifted pole, put back down)
// and follows 0.8 s.
PutDown Follow(int second, double& step) {
    LevelWorld w;
    step = w.step;
    w.Load(kLevel);
    w.Tap(0);
    w.Run(0.7); // the lift is over
    eng::GameObject* ring = w.Pole(0)->Rings.back();
    eng::GameObject* mesh = RingOf(ring)->child;
    const double tapped = w.engine.time();
    w.Tap(second);
    PutDown out;
    for (int f = 0; f * w.step < 0.8; ++f) {
        out.ring.push_back(ring->position());
        out.meshX.push_back(mesh->localPosition.x);
        for (int p = 0; p < 3; ++p) {
            eng::GameObject* cross = w.Pole(p)->gameObject()->FindChild("RefusalCross");
            out.cross[p].push_back(cross && cross->activeSelf());
        }
        w.Frame();
    }
    for (const char* clip : {"DownwardClickSound", "UpwardClickSound"})
        for (double t : w.PlayTimes(clip))
            if (t >= tapped) out.sounds.push_back(t - tapped);
    EXPECT_EQ(w.Colours(0), (std::vector<std::string>{"Red", "Red", "Green", "Green"}));
    EXPECT_EQ(w.Colours(1), (std::vector<std::string>{"Green", "Green", "Red", "Red"}));
    return out;
}

} // namespace

TEST(Refusal, TheRefusingPoleShowsACrossAndTheLiftedRingShakesOnItsUsualWayDown) {
    double step = 0;
    const PutDown refused = Follow(1, step);
    const PutDown back = Follow(0, step);
    // The way down is the put-down's own, frame for frame, with the same sounds.
    ASSERT_EQ(refused.ring.size(), back.ring.size());
    for (size_t f = 0; f < refused.ring.size(); ++f)
        EXPECT_LT(eng::Length(refused.ring[f] - back.ring[f]), 1e-5f) << "frame " << f;
    EXPECT_EQ(refused.sounds, back.sounds);
    ASSERT_FALSE(refused.sounds.empty());

    // A shake of a few hundredths of a unit across for a quarter second, then the mesh is back.
    float widest = 0;
    for (size_t f = 0; f < refused.meshX.size(); ++f) {
        const double t = double(f) * step;
        widest = std::max(widest, std::fabs(refused.meshX[f]));
        EXPECT_LE(std::fabs(refused.meshX[f]), 0.08f);
        // Begun within a frame or two of the tap, over a quarter second later.
        if (t > 0.35f) {
            EXPECT_EQ(refused.meshX[f], 0.0f) << "frame " << f;
        }
        EXPECT_EQ(back.meshX[f], 0.0f); // no shake without a refusal
    }
    EXPECT_GT(widest, 0.03f);

    // The cross over the refusing pole only, for about half a second.
    int shown = 0;
    for (size_t f = 0; f < refused.cross[1].size(); ++f) {
        shown += refused.cross[1][f];
        EXPECT_FALSE(refused.cross[0][f]);
        EXPECT_FALSE(refused.cross[2][f]);
        EXPECT_FALSE(back.cross[0][f] || back.cross[1][f] || back.cross[2][f]);
    }
    EXPECT_TRUE(refused.cross[1].front());
    EXPECT_FALSE(refused.cross[1].back());
    EXPECT_GE(shown * step, 0.5);
    EXPECT_LE(shown * step, 0.7);
}
