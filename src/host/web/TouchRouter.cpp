// The browser's touches and mouse presses as the engine's input, frame by frame.
#include "host/web/TouchRouter.h"

namespace ringlet::web {

void TouchRouter::OnTouch(TouchKind kind, const TouchPoint* points, int count, double nowMs) {
    lastTouchMs_ = nowMs;
    int changed = 0;
    const TouchPoint* primary = nullptr;
    for (int i = 0; i < count; ++i) {
        if (!points[i].changed) continue;
        ++changed;
        if (primaryDown_ && points[i].id == primaryId_) primary = &points[i];
    }
    const int others = count - changed;

    switch (kind) {
    case TouchKind::Start:
        touchesDown_ = count;
        if (!primaryDown_ && others == 0 && changed > 0) {
            for (int i = 0; i < count; ++i)
                if (points[i].changed) {
                    primaryId_ = points[i].id;
                    primaryDown_ = true;
                    Push(Kind::Down, points[i].position, count);
                    break;
                }
        } else {
            Push(Kind::Count, {}, count);
        }
        break;
    case TouchKind::Move:
        if (primary) Push(Kind::Move, primary->position, touchesDown_);
        break;
    case TouchKind::End:
    case TouchKind::Cancel:
        // Touches that end are still counted in the frame they end in.
        if (primary) {
            Push(Kind::Up, kind == TouchKind::Cancel ? kNowhere : primary->position, count);
            primaryDown_ = false;
        } else {
            Push(Kind::Count, {}, count);
        }
        touchesDown_ = others;
        if (others > 0 || !primary) Push(Kind::Count, {}, others);
        break;
    }
}

void TouchRouter::OnMouseDown(eng::Vec2 position, double nowMs) {
    if (nowMs - lastTouchMs_ < kMouseAfterTouchMs || touchesDown_ > 0 || mouseDown_) return;
    mouseDown_ = true;
    Push(Kind::Down, position, -1);
}

void TouchRouter::OnMouseMove(eng::Vec2 position) {
    if (mouseDown_) Push(Kind::Move, position, -1);
}

void TouchRouter::OnMouseUp(eng::Vec2 position) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Push(Kind::Up, position, -1);
}

void TouchRouter::DeliverFrame(eng::Engine& engine) {
    if (queue_.empty()) return;
    const int touches = queue_.front().touches;
    if (touches >= 0) engine.SetTouchCount(touches);
    while (!queue_.empty() && queue_.front().touches == touches) {
        const Event ev = queue_.front();
        queue_.pop_front();
        switch (ev.kind) {
        case Kind::Down:
            engine.PointerDown(ev.position);
            break;
        case Kind::Move:
            engine.PointerMove(ev.position);
            break;
        case Kind::Up:
            engine.PointerUp(ev.position);
            break;
        case Kind::Count:
            break;
        }
    }
}

} // namespace ringlet::web
