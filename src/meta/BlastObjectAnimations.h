// BlastObjectAnimations: starts the animator of its own scene object 3 s after the object starts.
// PlatformAnimator is that animator: a gentle bob of the marks floating over a map platform,
// running while it is enabled (the scene places it disabled).
#pragma once
#include "platform/Engine.h"

class PlatformAnimator : public eng::Component {
  public:
    eng::GameObject* target = nullptr; // what bobs; its resting height is taken when it starts
    float amplitude = 0.06f;           // world units
    float period = 2.4f;               // seconds of game time per bob

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float restY_ = 0;
    double startedAt_ = 0;
    bool resting_ = true;
};

class BlastObjectAnimations : public eng::Component {
  private:
    PlatformAnimator* animator = nullptr;

  protected:
    void Start() override;

  private:
    eng::Routine EnableAnimatorLater();
};
