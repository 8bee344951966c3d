// Drag scrolling of the map camera.
#include "meta/CameraScroller.h"

#include <algorithm>

#include "platform/Tween.h"

void CameraScroller::Start() {
    if (virtualCamera) originalYPosition = virtualCamera->position().y;
}

void CameraScroller::Update() {
    if (!virtualCamera) return;
    if (eng::Input::touchCount() > 0) {
        const eng::Touch touch = eng::Input::GetTouch(0);
        // Screen positions grow downwards here; the rule reads in upward-growing terms, where a
        // finger moving down the screen has a vertical delta below 0.
        const float delta = -touch.deltaPosition.y;
        if (touch.phase == eng::TouchPhase::Moved && delta < 0) {
            eng::Vec3 p = virtualCamera->position();
            p.y = std::clamp(p.y - delta * scrollSpeed * eng::Time::deltaTime(), originalYPosition,
                             originalYPosition + maxDistance);
            virtualCamera->SetPosition(p);
        }
        return;
    }
    const eng::Vec3 own = gameObject()->position();
    if (own.y != originalYPosition && !isMovingBack) {
        const eng::Vec3 cam = virtualCamera->position();
        const eng::Vec3 home{cam.x, originalYPosition, cam.z};
        isMovingBack = true;
        eng::GameObject* self = gameObject();
        const eng::ObjectId id = self->id();
        eng::Tween::Move(self, home, 0.5f).OnComplete([this, id, home] {
            // The tween's last step may land a rounding error away; settle exactly at home.
            if (eng::GameObject* o = eng::Engine::Current().Get(id)) o->SetPosition(home);
            isMovingBack = false;
        });
    }
}
