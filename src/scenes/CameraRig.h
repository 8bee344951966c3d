// Keeps the camera fitted to the active poles for the screen's aspect, easing when the
// board widens (the extra pole) or the window changes shape.
#pragma once
#include "platform/Components.h"
#include "platform/Engine.h"

namespace scenes {

// The width over the height of the space the board has between the level's controls on the
// engine's screen now (the layout picks its rows for it).
float PlayAreaAspect(const eng::Engine& e);

class CameraRig : public eng::Component {
  public:
    bool snap = true; // jump there on the next frame instead of easing

  protected:
    void Start() override;
    void Update() override;

  private:
    void Fit(bool immediate);
};

} // namespace scenes
