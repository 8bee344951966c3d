// The tutorial's tap guide: a hand over the pole to tap first, then over the pole to tap
// second, with the body colliders of the two switched so the guided move is the one made.
#pragma once
#include "platform/Engine.h"

class ColliderSwitcherHelp : public eng::Component {
  public:
    static ColliderSwitcherHelp* Instance;

    eng::GameObject* firstPole = nullptr;
    eng::GameObject* secondPole = nullptr;
    eng::GameObject* Hand1 = nullptr;
    eng::GameObject* Hand2 = nullptr;

    void LevelComplete();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
