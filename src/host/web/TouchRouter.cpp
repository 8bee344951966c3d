// The browser's touches and mouse presses as the engine's input, frame by frame.
#include "host/web/TouchRouter.h"

#include <algorithm>

namespace ringlet::web {

void TouchRouter::OnTouch(TouchKind kind, const TouchPoint* points, int count, double nowMs) {
    lastTouchMs_ = nowMs;
    touchedSinceFrame_ = true;
    int changed = 0;
    const TouchPoint* primary = nullptr;
    for (int i = 0; i < count; ++i) {
        if (!points[i].changed) continue;
        ++changed;
        if (primaryDown_ && points[i].id == primaryId_) primary = &points[i];
    }
    const int others = count - changed;
    // An ending touch is still counted in the frame it ends in.
    frameTouches_ = std::max(frameTouches_, count);

    switch (kind) {
    case TouchKind::Start:
        touchesDown_ = count;
        if (!primaryDown_ && others == 0)
            for (int i = 0; i < count; ++i)
                if (points[i].changed) {
                    primaryId_ = points[i].id;
                    primaryDown_ = true;
                    Push(Kind::Down, points[i].position);
                    break;
                }
        break;
    case TouchKind::Move:
        if (primary) Push(Kind::Move, primary->position);
        break;
    case TouchKind::End:
    case TouchKind::Cancel:
        touchesDown_ = others;
        if (primary) {
            Push(Kind::Up, kind == TouchKind::Cancel ? kNowhere : primary->position);
            primaryDown_ = false;
        }
        break;
    }
}

void TouchRouter::Push(Kind kind, eng::Vec2 position) {
    // Moves between two frames are one move: the engine's movement is that of the whole frame.
    if (kind == Kind::Move && !queue_.empty() && queue_.back().kind == Kind::Move) {
        queue_.back().position = position;
        return;
    }
    queue_.push_back({kind, position});
}

void TouchRouter::OnMouseDown(eng::Vec2 position, double nowMs) {
    if (nowMs - lastTouchMs_ < kMouseAfterTouchMs || touchesDown_ > 0 || mouseDown_) return;
    mouseDown_ = true;
    Push(Kind::Down, position);
}

void TouchRouter::OnMouseMove(eng::Vec2 position) {
    if (mouseDown_) Push(Kind::Move, position);
}

void TouchRouter::OnMouseUp(eng::Vec2 position) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Push(Kind::Up, position);
}

void TouchRouter::DeliverFrame(eng::Engine& engine) {
    // The mouse alone leaves the count to the engine (a press counts as one touch there).
    if (touchedSinceFrame_ || touchesDown_ != countGiven_) {
        countGiven_ = std::max(frameTouches_, touchesDown_);
        engine.SetTouchCount(countGiven_);
    }
    touchedSinceFrame_ = false;
    frameTouches_ = touchesDown_;
    while (!queue_.empty()) {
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
        }
    }
}

} // namespace ringlet::web
