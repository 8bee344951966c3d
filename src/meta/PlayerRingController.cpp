// The token's journey and its trailing train.
#include "meta/PlayerRingController.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/Tween.h"

// A distance of 5 with jumpHeight 1 gives 5 / 2 = 2.5, so 3 hops; no distance gives 0. jumpHeight
// must be above zero, as it is the divisor.
int PlayerRingController::HopCount(eng::Vec3 from, eng::Vec3 to) const {
    return int(std::ceil(eng::Distance(from, to) / (2 * jumpHeight)));
}

float PlayerRingController::SpinAngle(eng::Vec3 from, eng::Vec3 to) const {
    return to.x - from.x >= 0 ? rotationAmount * -180 : rotationAmount * 180;
}

void PlayerRingController::Spin(eng::GameObject* what, eng::Vec3 to) {
    // An absolute end angle, reached the long way: -360 is a whole turn, not none.
    eng::Tween::Rotate(what, {0, 0, SpinAngle(what->position(), to)}, 1, eng::RotateMode::FastBeyond360);
}

eng::Routine PlayerRingController::MoveRingToNextlevel(eng::GameObject* target, eng::GameObject*,
                                                       float scale) {
    co_await eng::WaitForSeconds(0.2f);
    // Detached before the token starts to move, so that an object parented to it is not carried
    // along and can make its own jump.
    for (eng::GameObject* o : obj) {
        o->SetParent(nullptr, true);
        o->SetActive(true);
    }
    if (_renderer && _renderer->material)
        _renderer->material->color = {eng::Random::Value(), eng::Random::Value(), eng::Random::Value(), 1};
    const eng::Vec3 to = target->position();
    eng::Tween::Jump(gameObject(), to, jumpHeight, HopCount(gameObject()->position(), to), 1);
    // Runs beside this sequence and is not awaited. Three objects leave about 0.1, 0.2 and 0.3 s
    // after the token, so the last lands after this routine has ended. The target is read again
    // after each wait and must still exist then.
    StartCoroutine(RotateChildern(target, scale));
    Spin(gameObject(), to);
    co_await eng::WaitForSeconds(1);
}

eng::Routine PlayerRingController::RotateChildern(eng::GameObject* target, float) {
    for (eng::GameObject* o : obj) {
        co_await eng::WaitForSeconds(0.1f);
        const eng::Vec3 to = target->position();
        // The callback keeps the id, not the pointer: the object may be gone by the time its jump
        // ends, and the lookup is checked for null.
        const eng::ObjectId id = o->id();
        eng::Tween::Jump(o, to, jumpHeight, HopCount(o->position(), to), 1).OnComplete([id] {
            if (eng::GameObject* landed = eng::Engine::Current().Get(id)) landed->SetActive(false);
        });
        Spin(o, to);
    }
}
