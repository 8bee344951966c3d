// UI building helpers.
#include "scenes/UiBuild.h"

#include <algorithm>

namespace scenes::ui {

// These helpers create objects, add UI components, set their fields and hand back raw pointers for
// the caller to adjust further. MakeButton is the composite: Rect places the button, AddImage
// gives it a background, and icon and label become child objects of their own. SafeFill builds on
// Fill in the same way.
eng::GameObject* Rect(eng::Engine& e, eng::GameObject* parent, const std::string& name, float ax, float ay,
                      float x, float y, float w, float h) {
    auto* o = e.CreateObject(name, parent);
    auto* r = o->AddComponent<eng::UIRect>();
    r->anchorMin = r->anchorMax = {ax, ay};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
    return o;
}

eng::GameObject* Fill(eng::Engine& e, eng::GameObject* parent, const std::string& name) {
    auto* o = e.CreateObject(name, parent);
    auto* r = o->AddComponent<eng::UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    // With the anchors on opposite corners the size is relative to the parent, so zero adds
    // nothing to it.
    r->sizeDelta = {0, 0};
    return o;
}

eng::Image* AddImage(eng::GameObject* o, eng::Color color, const std::string& sprite, float corner) {
    auto* img = o->AddComponent<eng::Image>();
    img->color = color;
    img->sprite = sprite;
    img->cornerRadius = corner;
    return img;
}

eng::Text* AddText(eng::GameObject* o, const std::string& text, float size, eng::Color color) {
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

eng::Button* MakeButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, float ax, float ay,
                        float x, float y, float w, float h, eng::Color color, const std::string& icon,
                        const std::string& label) {
    auto* o = Rect(e, parent, name, ax, ay, x, y, w, h);
    // The rounding follows the shorter side: a 300 by 180 button gets a radius of 50.4.
    AddImage(o, color, "", std::min(w, h) * 0.28f);
    auto* b = o->AddComponent<eng::Button>();
    if (!icon.empty()) {
        // An icon without a label sits in the middle; with one it moves up to 0.38 of the height,
        // leaving room for the text at 0.8.
        auto* ic = Rect(e, o, name + " Icon", 0.5f, label.empty() ? 0.5f : 0.38f, 0, 0,
                        std::min(w, h) * 0.62f, std::min(w, h) * 0.62f);
        // The icon is no raycast target, so a tap on it reaches the button behind.
        AddImage(ic, {1, 1, 1, 1}, icon)->raycastTarget = false;
    }
    if (!label.empty()) {
        auto* lt = Rect(e, o, name + " Label", 0.5f, icon.empty() ? 0.5f : 0.8f, 0, 0, w, h * 0.4f);
        // The cap holds large buttons to 64: a height of 180 would give 68.4.
        AddText(lt, label, std::min(h * 0.38f, 64.0f));
    }
    return b;
}

eng::GameObject* MakeCanvas(eng::Engine& e, const std::string& name, int sortOrder) {
    auto* o = e.CreateObject(name);
    o->AddComponent<eng::Canvas>()->sortOrder = sortOrder;
    return o;
}

eng::GameObject* SafeFill(eng::Engine& e, eng::GameObject* parent, const std::string& name) {
    auto* o = Fill(e, parent, name);
    o->AddComponent<eng::SafeArea>()->Fit();
    return o;
}

} // namespace scenes::ui
