// Turns the browser's touch and mouse events into the engine's pointer and touch-count input,
// one frame's worth at a time.
//
// The engine reads the touch count once per frame, before its pointer events, the way a
// phone's engine samples the screen: a frame counts every touch that was down at some point
// since the last frame. Two fingers landing a few milliseconds apart arrive as two browser
// events, but within one frame they are a two-finger touch, which the board ignores.
#pragma once
#include <deque>

#include "platform/Engine.h"

namespace ringlet::web {

// One touch point of a browser touch event, in framebuffer pixels.
struct TouchPoint {
    long id = 0;
    eng::Vec2 position;
    bool changed = false; // started, moved or ended in this event
};

class TouchRouter {
  public:
    enum class TouchKind { Start, Move, End, Cancel };

    // `points` holds every touch the event knows of: those on the screen and, for an end or a
    // cancel, those that just left it. `nowMs` is the page's clock.
    void OnTouch(TouchKind kind, const TouchPoint* points, int count, double nowMs);

    // The mouse: button 0 only. Presses that follow a touch closely are the browser's
    // compatibility events for that touch and are dropped, so one tap never picks twice.
    void OnMouseDown(eng::Vec2 position, double nowMs);
    void OnMouseMove(eng::Vec2 position);
    void OnMouseUp(eng::Vec2 position);

    // Hands the engine everything since the last frame: the touch count, then the pointer events.
    void DeliverFrame(eng::Engine& engine);

    bool pending() const { return !queue_.empty(); }

    static constexpr double kMouseAfterTouchMs = 800;
    // Where a cancelled touch is let go: off the screen, so the control under it is not clicked.
    static constexpr eng::Vec2 kNowhere{-100000, -100000};

  private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        eng::Vec2 position;
    };
    void Push(Kind kind, eng::Vec2 position);

    std::deque<Event> queue_;
    long primaryId_ = 0; // the first touch: the one that went down on an empty screen
    bool primaryDown_ = false;
    int touchesDown_ = 0;
    int frameTouches_ = 0; // the most touches down at once since the last frame
    bool touchedSinceFrame_ = false;
    int countGiven_ = 0; // the count the engine was last told
    bool mouseDown_ = false;
    double lastTouchMs_ = -1e9;
};

} // namespace ringlet::web
