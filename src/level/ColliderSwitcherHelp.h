// The tutorial's collider switcher. Still to come: the switching of pole colliders during
// the guided move; the board only tells it when the level is complete.
#pragma once
#include "platform/Engine.h"

class ColliderSwitcherHelp : public eng::Component {
  public:
    static ColliderSwitcherHelp* Instance;
    eng::GameObject* hand = nullptr; // the tutorial's hand, hidden at the win
    void LevelComplete();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
