// Small helpers with which the scene builders place screen UI objects on a portrait canvas.
#pragma once
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace widgets {

// Where an object sits in its parent: anchors and pivot as fractions (0,0 top-left), the
// pivot's offset from the anchor point and the size, in reference units of the canvas.
struct Place {
    eng::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    eng::Vec2 pivot{0.5f, 0.5f};
    eng::Vec2 position;
    eng::Vec2 size{100, 100};
};

// Centred on a point of the parent (fractions), offset by `position`.
inline Place At(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f}) {
    return Place{anchor, anchor, pivot, position, size};
}
// Filling the parent, less `inset` on every side.
inline Place Fill(float inset = 0) {
    return Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}};
}

eng::GameObject* Rect(eng::Engine& engine, const std::string& name, eng::GameObject* parent,
                      const Place& place);
eng::Image* Picture(eng::Engine& engine, const std::string& name, eng::GameObject* parent, const Place& place,
                    const std::string& sprite, eng::Color color, float cornerRadius = 0);
eng::Text* Label(eng::Engine& engine, const std::string& name, eng::GameObject* parent, const Place& place,
                 const std::string& text, float fontSize, eng::Color color = {1, 1, 1, 1},
                 eng::TextAlign align = eng::TextAlign::Center);
// A picture that is also a button running `operation` when clicked.
eng::Button* PushButton(eng::Engine& engine, const std::string& name, eng::GameObject* parent,
                        const Place& place, const std::string& sprite, eng::Color color, float cornerRadius,
                        std::function<void()> operation);

} // namespace widgets
