// A blocker joining two poles at a ring height; it opens once both are cleared down to it.
#pragma once
#include "platform/Engine.h"

class BlockScript : public eng::Component {
  public:
    eng::GameObject* FirstPole = nullptr;
    eng::GameObject* SecondPole = nullptr;
    int index = 0; // the blocker line: the highest ring under the blocker on both poles

  protected:
    void Awake() override;
};
