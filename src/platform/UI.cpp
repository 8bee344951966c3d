// Screen UI layout: canvas scaling and anchored rectangles; button clicks.
#include "UI.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine.h"

namespace eng {

float CanvasScale(Vec2 screen, Vec2 referenceResolution, Vec2 contentSize) {
    // Geometric blend of the width and height fits, half each, as long as the content fits.
    const float sw = screen.x / referenceResolution.x, sh = screen.y / referenceResolution.y;
    float scale = std::sqrt(sw * sh);
    if (contentSize.x > 0) scale = std::min(scale, screen.x / contentSize.x);
    if (contentSize.y > 0) scale = std::min(scale, screen.y / contentSize.y);
    return scale;
}

float Canvas::ScaleFactor(Vec2 screen) const {
    return CanvasScale(screen, referenceResolution, contentSize);
}

Canvas* UIRect::canvas() const {
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect UIRect::ScreenRect(Vec2 screen) const {
    Canvas* cv = canvas();
    float scale = cv ? cv->ScaleFactor(screen) : 1;
    // Parent rectangle in pixels: the parent's rect, or the whole screen at the canvas root.
    Rect parentRect{0, 0, screen.x, screen.y};
    GameObject* p = gameObject()->parent();
    if (p && !p->GetComponent<Canvas>()) {
        if (auto* pr = p->GetComponent<UIRect>()) parentRect = pr->ScreenRect(screen);
    }
    // Offsets and sizes shrink and grow with the scale of the UI objects above this one.
    Vec2 inherited{1, 1};
    for (GameObject* q = gameObject()->parent(); q && !q->GetComponent<Canvas>(); q = q->parent()) {
        inherited.x *= q->localScale.x;
        inherited.y *= q->localScale.y;
    }
    return Place(parentRect, scale, inherited);
}

Rect UIRect::Place(Rect parentRect, float scale, Vec2 inherited) const {
    float ax0 = parentRect.x + anchorMin.x * parentRect.w, ax1 = parentRect.x + anchorMax.x * parentRect.w;
    float ay0 = parentRect.y + anchorMin.y * parentRect.h, ay1 = parentRect.y + anchorMax.y * parentRect.h;
    float w = (ax1 - ax0) + sizeDelta.x * scale * inherited.x;
    float h = (ay1 - ay0) + sizeDelta.y * scale * inherited.y;
    // The pivot sits at the anchor point plus the offset.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale * inherited.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale * inherited.y;
    Vec3 s = gameObject()->localScale;
    Rect r;
    r.w = w * s.x;
    r.h = h * s.y;
    r.x = px - pivot.x * r.w;
    r.y = py - pivot.y * r.h;
    return r;
}

void Button::Click() {
    auto handlers = onClick; // a handler may change the list
    for (auto& h : handlers)
        if (h) h();
}

void SortForDrawing(std::vector<Canvas*>& canvases) {
    // An insertion sort: a screen has a handful of canvases, and it keeps equal orders as given
    // with less code than std::stable_sort's merges.
    for (size_t i = 1; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        size_t j = i;
        for (; j > 0 && c->sortOrder < canvases[j - 1]->sortOrder; --j)
            canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
}

namespace {
// Bit for bit: the same inputs make the same fit, signs of zero included.
bool Same(Vec2 a, Vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(const float (&a)[4], const Engine::Insets& b) {
    const float edges[4] = {b.top, b.right, b.bottom, b.left};
    return std::memcmp(a, edges, sizeof edges) == 0;
}
} // namespace

void SafeArea::Fit() {
    made_.valid = false;
    auto* rect = gameObject()->GetComponent<UIRect>();
    auto* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    const Engine& e = gameObject()->engine();
    const float scale = std::max(1e-3f, canvas->ScaleFactor(e.screenSize));
    const Engine::Insets in = clearOfOverlays ? e.UsableInsets() : e.safeInsets;
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {-(in.left + in.right) / scale, -(in.top + in.bottom) / scale};
    rect->anchoredPosition = {(in.left - in.right) * 0.5f / scale, (in.top - in.bottom) * 0.5f / scale};
    made_ = {true,
             clearOfOverlays,
             e.screenSize,
             canvas->referenceResolution,
             canvas->contentSize,
             {in.top, in.right, in.bottom, in.left},
             canvas,
             rect,
             rect->anchorMin,
             rect->anchorMax,
             rect->sizeDelta,
             rect->anchoredPosition};
    chain_.clear();
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        chain_.push_back(o);
        if (o == canvas->gameObject()) break;
    }
}

void SafeArea::Update() {
    const Made& m = made_;
    const Engine& e = gameObject()->engine();
    bool same = m.valid && m.clearOfOverlays == clearOfOverlays && Same(m.screen, e.screenSize) &&
                Same(m.insets, clearOfOverlays ? e.UsableInsets() : e.safeInsets) &&
                Same(m.referenceResolution, m.canvas->referenceResolution) &&
                Same(m.contentSize, m.canvas->contentSize) && Same(m.anchorMin, m.rect->anchorMin) &&
                Same(m.anchorMax, m.rect->anchorMax) && Same(m.sizeDelta, m.rect->sizeDelta) &&
                Same(m.anchoredPosition, m.rect->anchoredPosition);
    // The same objects up to the canvas: nothing on the way was moved to another parent.
    const GameObject* o = gameObject();
    for (size_t i = 0; same && i < chain_.size(); ++i, o = o->parent())
        same = o == chain_[i];
    if (!same) Fit();
}

} // namespace eng
