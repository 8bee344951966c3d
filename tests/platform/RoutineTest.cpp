// Timed sequences: first step at once, waits on frame boundaries, game vs real time,
// owner-bound ending, stopping by handle, and chained waits that do not drift.
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"

namespace {

struct Owner : eng::Component {};

struct Trace {
    std::vector<std::string> steps;
    std::vector<double> times;
    bool cleanedUp = false;
};

// Marks the trace when the sequence's frame is destroyed, whether it finished or not.
struct Guard {
    Trace* t;
    ~Guard() { t->cleanedUp = true; }
};

eng::Routine WaitGame(Trace* t, float s) {
    // A local of the coroutine frame, made before the wait so that it is already alive if the
    // sequence is destroyed while suspended.
    Guard g{t};
    t->steps.push_back("begin");
    co_await eng::WaitForSeconds(s);
    t->steps.push_back("end");
}

eng::Routine WaitReal(Trace* t, float s) {
    t->steps.push_back("begin");
    co_await eng::WaitForSecondsRealtime(s);
    t->steps.push_back("end");
}

// Records n + 1 times: one before each wait and one after the last, so n = 10 gives 11 entries.
eng::Routine Ticks(Trace* t, int n, float every) {
    for (int k = 0; k < n; ++k) {
        t->times.push_back(eng::Time::time());
        co_await eng::WaitForSeconds(every);
    }
    t->times.push_back(eng::Time::time());
}

} // namespace

TEST(Routine, FirstStepRunsAtOnceUpToTheFirstWait) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    Trace t;
    owner->StartCoroutine(WaitGame(&t, 0.2f));
    // No frame has run yet, so "begin" can only come from inside StartCoroutine.
    EXPECT_EQ(t.steps, std::vector<std::string>{"begin"});
}

TEST(Routine, AWaitOfTwoTenthsIsStillWaitingAt019AndOverAt021) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    Trace t;
    owner->StartCoroutine(WaitGame(&t, 0.2f));
    // At 1/120 s a frame, 0.2 s is 24 frames: 0.19 s stops short of that, and the further 0.02 s
    // goes past it.
    w.Run(0.19);
    EXPECT_EQ(t.steps.size(), 1u);
    w.Run(0.02);
    EXPECT_EQ(t.steps.size(), 2u);
    EXPECT_TRUE(t.cleanedUp);
}

TEST(Routine, GameSecondsStandStillAtTimeScaleZeroWhileRealSecondsRunOn) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    Trace game, real;
    owner->StartCoroutine(WaitGame(&game, 1.0f));
    owner->StartCoroutine(WaitReal(&real, 1.0f));
    // Set before any frame runs, so the game wait has used up none of its second and still needs
    // all of it once the scale is back at 1.
    w.engine.SetTimeScale(0);
    w.Run(2.0);
    EXPECT_EQ(game.steps.size(), 1u);
    EXPECT_EQ(real.steps.size(), 2u);
    w.engine.SetTimeScale(1);
    w.Run(1.01);
    EXPECT_EQ(game.steps.size(), 2u);
}

TEST(Routine, SwitchingTheOwnerOffOrDestroyingItOrStoppingTheHandleEndsTheSequence) {
    struct Case {
        const char* name;
        int how; // 0 switch off, 1 destroy, 2 stop by handle, 3 stop all
    };
    for (Case c : {Case{"off", 0}, Case{"destroy", 1}, Case{"handle", 2}, Case{"all", 3}}) {
        SCOPED_TRACE(c.name);
        test::TestWorld w;
        auto* go = w.engine.CreateObject("o");
        auto* owner = go->AddComponent<Owner>();
        Trace t;
        auto h = owner->StartCoroutine(WaitGame(&t, 0.5f));
        w.Run(0.1);
        if (c.how == 0) go->SetActive(false);
        if (c.how == 1) w.engine.Destroy(go);
        if (c.how == 2) owner->StopCoroutine(h);
        if (c.how == 3) owner->StopAllCoroutines();
        // The checks come one frame later, so an ending may take effect at once or during the next
        // frame.
        w.Frame();
        EXPECT_TRUE(t.cleanedUp); // the frame is gone, its guards ran
        // Asked of the engine, not the owner, because in the destroy case the owner is no longer
        // usable.
        EXPECT_FALSE(w.engine.RoutineRunning(h));
        // Switching the object back on must not revive a sequence that ended when it was switched
        // off.
        if (c.how == 0) go->SetActive(true);
        // Runs well past the 0.5 s wait, so a surviving sequence would have added "end".
        w.Run(1.0);
        EXPECT_EQ(t.steps, std::vector<std::string>{"begin"}); // never reached its last line
    }
}

TEST(Routine, ChainedWaitsCountFromWhenThePreviousWaitWasDue) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    Trace t;
    // 0.07 s is not a whole number of 1/120 s frames: a drifting sequence would be late.
    owner->StartCoroutine(Ticks(&t, 10, 0.07f));
    w.Run(1.0);
    ASSERT_EQ(t.times.size(), 11u);
    // Entry 0 is the start itself, so entry k is checked against k waits.
    for (size_t k = 1; k < t.times.size(); ++k) {
        EXPECT_GE(t.times[k] + 1e-6, 0.07 * double(k));
        // Each wait may end at most one frame late, in total. 0.07 s is 8.4 frames; counting from
        // each resume would round every wait up to 9 frames, or 0.075 s, putting the tenth at 0.75
        // s, beyond the limit of about 0.708 s.
        EXPECT_LT(t.times[k], 0.07 * double(k) + test::TestWorld::kStep + 1e-6);
    }
}

TEST(Routine, NextFrameAndConditionWaitsEndOnFrameBoundaries) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    bool flag = false;
    std::vector<uint64_t> frames;
    // The captures live in this closure, not in the coroutine frame, so it is kept in a named
    // local that outlasts every resume.
    auto seq = [&]() -> eng::Routine {
        frames.push_back(eng::Time::frameCount());
        co_await eng::NextFrame();
        frames.push_back(eng::Time::frameCount());
        co_await eng::WaitUntil([&] { return flag; });
        frames.push_back(eng::Time::frameCount());
    };
    w.Frame();
    owner->StartCoroutine(seq());
    w.Frames(3);
    flag = true;
    w.Frame();
    // Started after frame 1, resumed by frame 2, then held through frames 3 and 4 while the flag
    // is false, and released in frame 5.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 5}));
}

TEST(Routine, ASequenceStartedFromASequenceRunsItsFirstStepAtOnceAndCanEndItsParent) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    std::vector<std::string> log;
    eng::RoutineHandle parent;
    auto child = [&]() -> eng::Routine {
        log.push_back("child");
        // Stopping the running parent does not cut it off here: control returns to it, it logs
        // once more, and it ends at its next wait.
        owner->StopCoroutine(parent); // ends the sequence that is running right now
        co_await eng::NextFrame();
        log.push_back("child again");
    };
    auto par = [&]() -> eng::Routine {
        // This wait lets StartCoroutine return and fill in the parent handle before the child
        // reads it.
        co_await eng::NextFrame();
        log.push_back("parent");
        owner->StartCoroutine(child());
        log.push_back("parent goes on to its wait");
        co_await eng::NextFrame();
        log.push_back("parent never resumes");
    };
    parent = owner->StartCoroutine(par());
    w.Frames(4);
    // "child again" shows that a child keeps running after the sequence that started it has ended.
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent", "child", "parent goes on to its wait", "child again"}));
}

TEST(Routine, WaitingForAnotherSequenceResumesAfterItEnds) {
    test::TestWorld w;
    auto* owner = w.engine.CreateObject("o")->AddComponent<Owner>();
    Trace inner;
    // Stays negative if the outer sequence never resumes, which fails the lower bound below.
    double resumedAt = -1;
    auto outer = [&]() -> eng::Routine {
        auto h = owner->StartCoroutine(WaitGame(&inner, 0.3f));
        co_await eng::WaitForRoutine(h);
        resumedAt = eng::Time::time();
    };
    owner->StartCoroutine(outer());
    w.Run(0.5);
    EXPECT_GE(resumedAt, 0.3 - 1e-6);
    // Leaves three frames of slack, since the outer sequence need not resume in the very frame the
    // inner one ends.
    EXPECT_LT(resumedAt, 0.3 + 3 * test::TestWorld::kStep);
}
