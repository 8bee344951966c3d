// A ring's flight: rise to the first pole's lift point, glide to the target's, descend turning.
#include "board/Ring_Movement.h"

#include <algorithm>

#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "platform/Tween.h"

using eng::Vec3;

void Ring_Movement::Awake() {
    if (child)
        if (auto* r = child->GetComponent<eng::MeshRenderer>()) OriginalColour = r->material;
    if (QuestainMark) QuestainMark->SetActive(false);
}

eng::Routine Ring_Movement::MoveRings(eng::GameObject* poleToMove, eng::GameObject* startPole) {
    eng::GameObject* self = gameObject();
    Vec3 start = PoleOf(startPole)->StartingPos;
    SecondPole = poleToMove;
    PoleScript* target = PoleOf(poleToMove);
    eng::Tween::Kill(self);
    if (self->position().y < start.y) {
        eng::Tween::Move(self, start, 0.1f).SetEase(eng::Ease::Linear);
        eng::Tween::Rotate(self, Vec3{0, 720, 0}, 0.1f, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear);
        co_await eng::WaitForSeconds(0.1f);
    } else {
        co_await eng::NextFrame();
    }
    StartCoroutine(PerformJump(target));
    VibrateIfOn(5);
}

eng::Routine Ring_Movement::PerformJump(PoleScript* targetPoleScript) {
    eng::GameObject* self = gameObject();
    Vec3 endPoint = targetPoleScript->StartingPos;
    Vec3 landing = ChildPolePosition->position();
    (void)landing; // read now, as the flight begins; the descent below reads the slot again
    eng::Tween::Kill(self);
    eng::Tween::Move(self, endPoint, 0.2f).SetEase(eng::Ease::Linear).OnComplete([self, endPoint] {
        self->SetPosition(endPoint);
        self->localEulerAngles = Vec3{};
    });
    if (SparklingFx) SparklingFx->SetActive(false);
    co_await eng::WaitForSeconds(0.2f);

    Vec3 start = self->position();
    const float descentTime = 0.5f;
    eng::Tween::Kill(self); // a glide that has not completed does not run its completion
    eng::Tween::Rotate(self, Vec3{0, -720, 0}, descentTime, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear);
    float elapsed = 0;
    while (elapsed < descentTime) {
        float t = std::clamp(elapsed / descentTime, 0.0f, 1.0f);
        self->SetPosition(start + (landing - start) * t);
        elapsed += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    self->SetPosition(ChildPolePosition->position());
    if (SparklingFx) SparklingFx->SetActive(true);
}
