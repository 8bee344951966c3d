// A pointer hand on the screen that follows the pointer and shows a press (for tutorial
// captures); placed in a scene by its builder.
#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"

class HandUI : public eng::Component {
  private:
    eng::GameObject* handTransform = nullptr;
    eng::Image* hand = nullptr;

  public:
    eng::Vec2 offset;
    std::string idle, click; // pictures

  protected:
    void Start() override;
    void Update() override;
};
