// The token's journey: hop count and spin from where a jump starts and ends, the random colour,
// and the train that sets off 0.1 s apart and vanishes on landing.
#include <gtest/gtest.h>

#include "../platform/TestWorld.h"
#include "meta/BlastObjectAnimations.h"
#include "meta/PlayerRingController.h"
#include "platform/Components.h"

namespace {

struct JourneyTest : ::testing::Test {
    test::TestWorld world;
    eng::GameObject* target = nullptr;
    PlayerRingController* ring = nullptr;
    eng::GameObject* holder = nullptr;

    // A token at the origin with `trail` trailing objects, and a target at `to`.
    void Place(eng::Vec3 to, int trail) {
        target = world.engine.CreateObject("Target");
        target->localPosition = to;
        eng::GameObject* token = world.engine.CreateObject("Token");
        ring = token->AddComponent<PlayerRingController>();
        ring->_renderer = token->AddComponent<eng::MeshRenderer>();
        ring->_renderer->material = std::make_shared<eng::Material>();
        for (int i = 0; i < trail; ++i) {
            eng::GameObject* t = world.engine.CreateObject("Trail", token);
            t->SetActive(false);
            ring->obj.push_back(t);
        }
        holder = world.engine.CreateObject("Map");
        holder->AddComponent<eng::AudioSource>(); // any component can own the journey
        world.Frame();
    }
    void Start() {
        holder->GetComponent<eng::AudioSource>()->StartCoroutine(
            ring->MoveRingToNextlevel(target, nullptr, 1));
    }
};

} // namespace

TEST(Journey, HopsAndSpinFollowTheDistanceAndTheSide) {
    struct Case {
        eng::Vec3 to;
        float jumpHeight, rotationAmount;
        int hops;
        float spin;
    };
    const Case cases[] = {
        {{3.5f, 0, 0}, 1, 1, 2, -180}, // 3.5 away to the right: 2 hops, -180
        {{-3.5f, 0, 0}, 1, 1, 2, 180}, // to the left: +180
        {{0, 1.2f, 0}, 1, 1, 1, -180}, // straight up counts as the right
        {{0, 4, 0}, 1, 2, 2, -360},    // rotationAmount 2: a whole turn
        {{1, 1, 1}, 0.5f, 1, 2, -180}, // lower hops, more of them
        {{0, 0, 0}, 1, 1, 0, -180},    // no distance, no hop
    };
    eng::Engine engine;
    eng::GameObject* o = engine.CreateObject("Token");
    auto* ring = o->AddComponent<PlayerRingController>();
    for (const Case& c : cases) {
        ring->jumpHeight = c.jumpHeight;
        ring->rotationAmount = c.rotationAmount;
        EXPECT_EQ(ring->HopCount({}, c.to), c.hops) << c.to.x << "," << c.to.y;
        EXPECT_EQ(ring->SpinAngle({}, c.to), c.spin) << c.to.x << "," << c.to.y;
    }
}

TEST_F(JourneyTest, TheTokenJumpsTurnsAndTakesARandomColourInOneSecondAfterAFifthOfASecond) {
    Place({3.5f, 0, 0}, 0);
    const eng::Color before = ring->_renderer->material->color;
    Start();
    world.Run(0.19);
    EXPECT_EQ(ring->gameObject()->position().x, 0);
    world.Run(0.02);
    EXPECT_NE(ring->_renderer->material->color.r, before.r);
    EXPECT_EQ(ring->_renderer->material->color.a, 1);
    // Half way through two hops: back down between them, past half way across.
    world.Run(0.5);
    EXPECT_LT(ring->gameObject()->position().y, 0.2f);
    world.Run(0.5);
    EXPECT_FLOAT_EQ(ring->gameObject()->position().x, 3.5f);
    EXPECT_NEAR(ring->gameObject()->localEulerAngles.z, -180, 1e-3f);
}

TEST_F(JourneyTest, TheTrainSetsOffATenthOfASecondApartAndVanishesOnLanding) {
    Place({2, 2, 0}, 3);
    Start();
    world.Run(0.21);
    for (eng::GameObject* t : ring->obj) {
        EXPECT_TRUE(t->activeSelf());
        EXPECT_EQ(t->parent(), nullptr); // detached where it stood
    }
    // Object k sets off 0.1 x (k + 1) s after the token, which set off at 0.2 s.
    world.Run(0.3 - 0.21 - 0.02); // just before the first leaves
    EXPECT_FLOAT_EQ(ring->obj[0]->position().x, 0);
    world.Run(0.04);
    EXPECT_GT(ring->obj[0]->position().x, 0);
    EXPECT_FLOAT_EQ(ring->obj[1]->position().x, 0);
    world.Run(0.1);
    EXPECT_GT(ring->obj[1]->position().x, 0);
    EXPECT_FLOAT_EQ(ring->obj[2]->position().x, 0);
    world.Run(0.1);
    EXPECT_GT(ring->obj[2]->position().x, 0);
    // Each lands 1 s after it left and is hidden: at 1.3, 1.4 and 1.5 s.
    world.Run(1.3 - 0.52 - 0.02);
    EXPECT_TRUE(ring->obj[0]->activeSelf());
    world.Run(0.04);
    EXPECT_FALSE(ring->obj[0]->activeSelf());
    EXPECT_TRUE(ring->obj[1]->activeSelf());
    world.Run(0.2);
    EXPECT_FALSE(ring->obj[1]->activeSelf());
    EXPECT_FALSE(ring->obj[2]->activeSelf());
}

TEST(BlastObjectAnimations, TheAnimatorStartsThreeSecondsAfterItsObject) {
    test::TestWorld world;
    eng::GameObject* o = world.engine.CreateObject("Platform");
    eng::GameObject* marks = world.engine.CreateObject("Marks", o);
    auto* animator = o->AddComponent<PlatformAnimator>();
    animator->target = marks;
    animator->SetEnabled(false);
    o->AddComponent<BlastObjectAnimations>();
    world.Run(2.99);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(marks->localPosition.y, 0);
    world.Run(0.02);
    EXPECT_TRUE(animator->enabled());
    world.Run(0.5);
    EXPECT_GT(marks->localPosition.y, 0);
}
