// A blocker joining two poles at a ring height; it opens once both are cleared down to it.
#pragma once
#include "platform/Engine.h"

class BlockScript : public eng::Component {
  public:
    eng::GameObject* FirstPole = nullptr;
    eng::GameObject* SecondPole = nullptr;
    int index = 0; // the blocker line: the highest ring under the blocker on both poles
    // The second pole's bar and lock, kept over it when the extra pole re-lays the rows (the
    // first pole's sit on the blocker itself).
    eng::GameObject* SecondSide = nullptr;

  protected:
    void Awake() override;
    void Update() override;

  private:
    eng::Vec3 firstPoleWas_{}; // where the first pole stood at the last frame
    bool placed_ = false;
};
