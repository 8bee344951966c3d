// Small helpers for building screen UI in code, as a scene editor would have laid it out.
#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace scenes::ui {

// A UI object under `parent` with its rectangle: anchored at (ax, ay) of the parent
// (fractions, 0,0 top-left), offset (x, y) and size (w, h) in reference units.
eng::GameObject* Rect(eng::Engine& e, eng::GameObject* parent, const std::string& name, float ax, float ay,
                      float x, float y, float w, float h);
// The same rectangle stretched over the whole parent.
eng::GameObject* Fill(eng::Engine& e, eng::GameObject* parent, const std::string& name);
eng::Image* AddImage(eng::GameObject* o, eng::Color color, const std::string& sprite = "", float corner = 0);
eng::Text* AddText(eng::GameObject* o, const std::string& text, float size, eng::Color color = {1, 1, 1, 1});
// A button with a rounded background, an optional icon and an optional label.
eng::Button* MakeButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, float ax, float ay,
                        float x, float y, float w, float h, eng::Color color, const std::string& icon = "",
                        const std::string& label = "");
eng::GameObject* MakeCanvas(eng::Engine& e, const std::string& name, int sortOrder = 0);

// A stretched rectangle under `parent` that keeps inside the safe area.
eng::GameObject* SafeFill(eng::Engine& e, eng::GameObject* parent, const std::string& name);

} // namespace scenes::ui
