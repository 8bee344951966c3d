// Timed sequences as C++20 coroutines. A sequence belongs to the component that starts it;
// the engine's scheduler resumes it on frame boundaries when its wait is over.
//
//   eng::Routine PoleScript::UpwardAnimation() {
//       ...
//       co_await eng::WaitForSeconds(0.5f);
//       co_await eng::NextFrame();
//   }
//
// Waits never drift: a wait that follows another in the same resumption counts from the
// moment the previous wait was due, not from the frame that noticed it.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "Coroutine.h"

namespace eng {

namespace detail {
void RoutineThrew();
}

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Condition };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double due = 0;              // game or real time at which a timed wait is over
        std::function<bool()> until; // for WaitKind::Condition
        uint64_t waitFrame = 0;      // frame in which the wait began
        // Where the next timed wait counts from (see the file comment).
        double baseGame = 0, baseReal = 0;
        uint64_t baseFrame = UINT64_MAX;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // A step that throws ends the game in a development build, with what it threw.
        void unhandled_exception() { detail::RoutineThrew(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

// Identifies a running sequence; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
uint64_t CurrentFrame();
double GameNow();
double RealNow();
bool RoutineRunning(RoutineHandle h);
void BeginTimedWait(Routine::promise_type& p, WaitKind kind, double seconds);
} // namespace detail

// co_await eng::WaitForSeconds(s): s seconds of game time (stands still while paused).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginTimedWait(h.promise(), WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await eng::WaitForSecondsRealtime(s): s seconds of real time (runs on while paused).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginTimedWait(h.promise(), WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await eng::NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// co_await eng::WaitUntil(cond): resume at the first frame boundary at which cond() holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Condition;
        h.promise().until = std::move(condition);
        h.promise().waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// co_await eng::WaitForRoutine(handle): resume once that sequence has ended.
inline WaitUntil WaitForRoutine(RoutineHandle h) {
    return WaitUntil([h] { return !detail::RoutineRunning(h); });
}

} // namespace eng
