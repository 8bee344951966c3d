// Placing screen UI objects for the scene builders.
#include "meta/ScreenWidgets.h"

namespace widgets {

// The common base of the other helpers: Picture and Label put their component on the object made
// here, so layout and content share one object.
eng::GameObject* Rect(eng::Engine& engine, const std::string& name, eng::GameObject* parent,
                      const Place& place) {
    eng::GameObject* go = engine.CreateObject(name, parent);
    auto* rect = go->AddComponent<eng::UIRect>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.position;
    // What the size means depends on the anchors. With equal anchors, as from At, it is the size
    // itself; with Fill's 0 and 1 it is added to the parent's size, so Fill(24) passes -48 and
    // leaves 24 units on each side.
    rect->sizeDelta = place.size;
    return go;
}

eng::Image* Picture(eng::Engine& engine, const std::string& name, eng::GameObject* parent, const Place& place,
                    const std::string& sprite, eng::Color color, float cornerRadius) {
    auto* image = Rect(engine, name, parent, place)->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

eng::Text* Label(eng::Engine& engine, const std::string& name, eng::GameObject* parent, const Place& place,
                 const std::string& text, float fontSize, eng::Color color, eng::TextAlign align) {
    auto* label = Rect(engine, name, parent, place)->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->align = align;
    return label;
}

// The button goes on the picture's own object, so callers can hang icons and labels under it
// through gameObject(). The operation runs on later clicks, so whatever it captures must live as
// long as the button can be pressed.
eng::Button* PushButton(eng::Engine& engine, const std::string& name, eng::GameObject* parent,
                        const Place& place, const std::string& sprite, eng::Color color, float cornerRadius,
                        std::function<void()> operation) {
    eng::Image* image = Picture(engine, name, parent, place, sprite, color, cornerRadius);
    auto* button = image->gameObject()->AddComponent<eng::Button>();
    button->AddListener(std::move(operation));
    return button;
}

} // namespace widgets
