// The tutorial's guide. Still to come: the hands and hint marks that guide the two taps;
// the board only tells it which pole was tapped first.
#pragma once
#include "platform/Engine.h"

class PoleScript;

class TrainerScript : public eng::Component {
  public:
    static TrainerScript* instance;
    void SignInPole(PoleScript* pole);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
