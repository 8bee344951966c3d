// The platforms' idle animation and its delayed start.
#include "meta/BlastObjectAnimations.h"

#include <cmath>

#include "platform/Math.h"

// Bobs a target along a sine while the animator is enabled; a second component enables it three
// seconds after its own start. Enabling records the resting height and the time, each update
// computes the height from those two, so no error builds up, and disabling restores the height.
void PlatformAnimator::OnEnable() {
    if (!target) return;
    restY_ = target->localPosition.y;
    startedAt_ = eng::Time::time();
    resting_ = false;
}

void PlatformAnimator::OnDisable() {
    if (target && !resting_) target->localPosition.y = restY_;
    resting_ = true;
}

void PlatformAnimator::Update() {
    if (!target || resting_) return;
    const float phase = float(eng::Time::time() - startedAt_) / period;
    target->localPosition.y = restY_ + amplitude * std::sin(phase * 2 * eng::kPi);
}

void BlastObjectAnimations::Start() {
    animator = gameObject()->GetComponent<PlatformAnimator>();
    StartCoroutine(EnableAnimatorLater());
}

eng::Routine BlastObjectAnimations::EnableAnimatorLater() {
    co_await eng::WaitForSeconds(3);
    if (animator) animator->SetEnabled(true);
}
