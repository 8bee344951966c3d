// Pointer hand.
#include "level/HandUI.h"

// Keeps the first child at the pointer and swaps its picture on press and release. Start looks the
// child and its image up once; without an image, Update still moves the child.
void HandUI::Start() {
    handTransform = gameObject()->child(0);
    hand = handTransform ? handTransform->GetComponent<eng::Image>() : nullptr;
}

void HandUI::Update() {
    if (!handTransform) return;
    auto* rect = handTransform->GetComponent<eng::UIRect>();
    auto* canvasRect = gameObject()->GetComponent<eng::UIRect>();
    eng::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!rect || !canvas) return;
    // The pointer in reference units of the canvas, from its top-left corner.
    eng::Engine& e = gameObject()->engine();
    float scale = canvas->ScaleFactor(e.screenSize);
    eng::Vec2 p = eng::Input::mousePosition();
    eng::Rect parent =
        canvasRect ? canvasRect->ScreenRect(e.screenSize) : eng::Rect{0, 0, e.screenSize.x, e.screenSize.y};
    rect->anchorMin = rect->anchorMax = {0, 0};
    // With scale 2, a pointer at x = 300 and a parent starting at 100, the hand stands at 100
    // units plus the offset.
    rect->anchoredPosition = {(p.x - parent.x) / scale + offset.x, (p.y - parent.y) / scale + offset.y};
    if (!hand) return;
    if (eng::Input::GetMouseButtonDown(0))
        hand->sprite = click;
    else if (eng::Input::GetMouseButtonUp(0))
        hand->sprite = idle;
}
