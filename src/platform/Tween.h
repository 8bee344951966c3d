// Tweens on scene objects and delayed calls. A tween holds its target by id and checks it
// before every step: a tween whose target is gone ends quietly, without its completion.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "Math.h"

namespace eng {

class GameObject;
class Image;
struct Material;

enum class Ease { Linear, OutQuad, InOutElastic, InQuad, InOutQuad, OutBack };
constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

enum class RotateMode {
    Fast,          // shortest way to the target angles
    FastBeyond360, // the long way: (0, 720, 0) from rest turns twice
};

// A light reference to a tween for setting it up after creation; harmless once it ended.
class TweenRef {
  public:
    TweenRef() = default;
    explicit TweenRef(uint64_t id) : id_(id) {}
    TweenRef& SetEase(Ease ease);
    TweenRef& OnComplete(std::function<void()> done);
    // Real time instead of game time (runs on while the time scale is 0).
    TweenRef& SetUpdate(bool realTime);
    TweenRef& SetDelay(float seconds);
    bool IsActive() const;
    void Kill(bool complete = false);
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

namespace Tween {
TweenRef Move(GameObject* target, Vec3 to, float duration);
TweenRef MoveX(GameObject* target, float x, float duration);
TweenRef MoveY(GameObject* target, float y, float duration);
TweenRef Jump(GameObject* target, Vec3 to, float jumpPower, int numJumps, float duration);
TweenRef Rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef Scale(GameObject* target, Vec3 to, float duration);
TweenRef Scale(GameObject* target, float uniform, float duration);
// Shakes the scale about its value at the start and puts it back at the end.
TweenRef ShakeScale(GameObject* target, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, bool fullyRandom = false);
// The colour of a material shown by `owner` (the tween ends with the owner).
TweenRef Color(GameObject* owner, const std::shared_ptr<Material>& material, eng::Color to, float duration);
TweenRef FillAmount(Image* image, float to, float duration);
// A call after `delay` seconds (game time unless realTime); `owner` optional.
TweenRef DelayedCall(float delay, std::function<void()> call, bool realTime = false,
                     GameObject* owner = nullptr);
// A per-frame step on the tweens' clock, for motion that owns its own curve: `step` is called
// with each frame's game time step from the frame it is made in, until it returns true.
TweenRef Drive(GameObject* target, std::function<bool(float /*seconds*/)> step);
// Kills every tween of the target; completions run only when `complete` is set.
int Kill(GameObject* target, bool complete = false);
int KillAll();
int ActiveCount();
} // namespace Tween

} // namespace eng
