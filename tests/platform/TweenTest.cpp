// Tweens: positions over time, the long-way rotation, jumps, shakes, kill without
// completion, real-time delayed calls, and targets that go away.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Components.h"
#include "platform/Tween.h"
#include "platform/UI.h"

using eng::Vec3;

namespace {
// Checks each axis by itself, so a failure names the axis, and eps bounds the error per component,
// not the distance.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Tween, LinearMoveIsHalfwayAtHalfTimeAndRunsItsCompletionOnce) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("ring");
    int done = 0;
    eng::Tween::Move(o, {2, 4, 0}, 0.5f).SetEase(eng::Ease::Linear).OnComplete([&] { ++done; });
    // 30 frames, half of the 0.5 s tween, so a linear move stands at (1, 2, 0).
    w.Run(0.25);
    ExpectNear(o->position(), {1, 2, 0});
    // 36 more frames reach 0.55 s, past the end, so an overshoot or a second completion would
    // show.
    w.Run(0.3);
    ExpectNear(o->position(), {2, 4, 0});
    EXPECT_EQ(done, 1);
}

TEST(Tween, DefaultEaseIsOutQuad) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("o");
    eng::Tween::MoveY(o, 1, 1.0f);
    w.Run(0.5);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75; a linear ease would give 0.5.
    EXPECT_NEAR(o->position().y, 0.75f, 1e-3f);
    EXPECT_NEAR(eng::Evaluate(eng::Ease::InOutElastic, 0.5f), 0.5f, 1e-3f);
    EXPECT_EQ(eng::Evaluate(eng::Ease::InOutElastic, 1.0f), 1.0f);
}

TEST(Tween, RotationTheLongWayTurnsTwiceWhileTheShortWayDoesNot) {
    test::TestWorld w;
    auto* longWay = w.engine.CreateObject("long");
    auto* shortWay = w.engine.CreateObject("short");
    eng::Tween::Rotate(longWay, {0, 720, 0}, 0.5f, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear);
    eng::Tween::Rotate(shortWay, {0, 720, 0}, 0.5f).SetEase(eng::Ease::Linear);
    w.Run(0.25);
    // Half of 720 is one whole turn, kept as 360 and not wrapped to 0. The short way sees 720 as
    // the same heading as 0 and stays put.
    EXPECT_NEAR(longWay->localEulerAngles.y, 360, 0.5f);
    EXPECT_NEAR(shortWay->localEulerAngles.y, 0, 0.5f);
    w.Run(0.3);
    EXPECT_NEAR(longWay->localEulerAngles.y, 720, 1e-3f);
    // Back down the long way from rest: -720 from a resting 720 (= 0) is two turns, not four.
    eng::Tween::Rotate(longWay, {0, -720, 0}, 0.3f, eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::Linear);
    w.Run(0.15);
    // Counted from 0, halfway to -720 is -360; counted from the stored 720 it would be 0.
    EXPECT_NEAR(longWay->localEulerAngles.y, -360, 0.5f);
}

TEST(Tween, JumpMakesTheAskedNumberOfHopsAndLandsOnTheTarget) {
    for (int hops : {1, 2, 3}) {
        SCOPED_TRACE(hops);
        test::TestWorld w;
        auto* o = w.engine.CreateObject("token");
        eng::Tween::Jump(o, {3, 0, 0}, 1.0f, hops, 1.2f).SetEase(eng::Ease::Linear);
        int peaks = 0;
        float prev = 0, prevDelta = 0;
        // 150 frames are 1.25 s, so the landing and some rest after it are covered too.
        for (int f = 0; f < 150; ++f) {
            w.Frame();
            float y = o->position().y;
            float d = y - prev;
            // A peak is the first frame that stops rising after a rise. A flat top counts once,
            // because the next frame sees a previous delta of 0, and neither touching down nor
            // resting counts.
            if (prevDelta > 0 && d <= 0) ++peaks;
            prevDelta = d;
            prev = y;
        }
        EXPECT_EQ(peaks, hops);
        ExpectNear(o->position(), {3, 0, 0});
    }
}

TEST(Tween, ScaleShakeMovesAndComesBackToTheStartingScale) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("ring");
    o->localScale = {1, 1, 1};
    eng::Tween::ShakeScale(o, 0.5f, {0.3f, 0.3f, 0.3f}, 10, 90, true);
    float maxDev = 0;
    for (int f = 0; f < 70; ++f) {
        w.Frame();
        maxDev = std::max(maxDev, eng::Length(o->localScale - Vec3::one()));
    }
    // Without this lower bound, a shake that did nothing would pass the other two checks.
    EXPECT_GT(maxDev, 0.05f);
    // The deviation is a vector length: 0.3 on all three axes gives 0.3 * sqrt(3), about 0.52, so
    // 1.75 leaves a little slack.
    EXPECT_LE(maxDev, 0.3f * 1.75f);
    ExpectNear(o->localScale, {1, 1, 1});
}

TEST(Tween, KillStopsEveryTweenOfTheObjectWithoutItsCompletion) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("ring");
    auto* other = w.engine.CreateObject("other");
    bool done = false, otherDone = false;
    eng::Tween::Move(o, {1, 0, 0}, 0.5f).OnComplete([&] { done = true; });
    eng::Tween::Scale(o, 2.0f, 0.5f);
    eng::Tween::Move(other, {1, 0, 0}, 0.5f).OnComplete([&] { otherDone = true; });
    w.Run(0.1);
    // The count covers the move and the scale of this object, not the tween of the other one.
    EXPECT_EQ(eng::Tween::Kill(o), 2);
    Vec3 p = o->position();
    // Long enough for the killed tweens to have ended, had they still been running.
    w.Run(1);
    EXPECT_FALSE(done);
    ExpectNear(o->position(), p);
    EXPECT_TRUE(otherDone);
}

TEST(Tween, GameTimeTweensStandStillWhilePausedAndRealTimeCallsRunOn) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("o");
    bool gameCall = false, realCall = false;
    eng::Tween::MoveX(o, 1, 0.5f);
    eng::Tween::DelayedCall(
        1.5f, [&] { realCall = true; }, true);
    eng::Tween::DelayedCall(1.5f, [&] { gameCall = true; });
    w.engine.SetTimeScale(0);
    // 2 s of real time outlast the 1.5 s delay of both calls, so only the frozen game time can
    // hold one back.
    w.Run(2);
    EXPECT_EQ(o->position().x, 0.0f);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(gameCall);
}

TEST(Tween, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("ring");
    bool done = false;
    eng::Tween::Move(o, {1, 0, 0}, 0.3f).OnComplete([&] { done = true; });
    w.Run(0.1);
    w.engine.Destroy(o);
    w.Run(0.5);
    EXPECT_FALSE(done);
    // Staying silent is not enough: the tween must also leave the active list.
    EXPECT_EQ(eng::Tween::ActiveCount(), 0);
}

TEST(Tween, ColourAndFillAmount) {
    test::TestWorld w;
    auto* o = w.engine.CreateObject("panel");
    auto mat = std::make_shared<eng::Material>();
    mat->color = {0, 0, 0, 1};
    auto* img = o->AddComponent<eng::Image>();
    img->fillAmount = 0;
    eng::Tween::Color(o, mat, {1, 0.5f, 0, 1}, 0.2f).SetEase(eng::Ease::Linear);
    eng::Tween::FillAmount(img, 1, 0.2f).SetEase(eng::Ease::Linear);
    w.Run(0.1);
    EXPECT_NEAR(mat->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(img->fillAmount, 0.5f, 1e-3f);
    w.Run(0.2);
    // Exact equality: once past the end, the values are the targets themselves, with no
    // interpolation error left.
    EXPECT_EQ(mat->color, (eng::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(img->fillAmount, 1.0f);
}
