// Keeps the camera fitted to the active poles for the screen's aspect, easing when the
// board widens (the extra pole) or the window changes shape.
#pragma once
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"
#include "scenes/BoardLayout.h"

namespace scenes {

// The reference area the level's controls need whole on their canvas: across, the widest card
// (the confirmations, 920) and the bottom row (a power-up at each side, the skip button between);
// down, the tallest card (980) and the two control bands with a board between them.
inline constexpr eng::Vec2 kLevelControlsSize{920, 1000};
// The bottom of the level's screen, in the same units: the row of the power-ups and skip, and
// over it the band where the limited-time offers open, both kept free of the board.
inline constexpr float kPowerUpBandHeight = 250, kOfferBandHeight = 180;

// The width over the height of the space the board has between the level's controls on the
// engine's screen now (the layout picks its rows for it).
float PlayAreaAspect(const eng::Engine& e);
// The band of the engine's screen, in pixels from its top, between the level's controls: the
// camera fits the board into it.
layout::Band BoardBand(const eng::Engine& e);

class CameraRig : public eng::Component {
  public:
    bool snap = true; // jump there on the next frame instead of easing

  protected:
    void Start() override;
    void Update() override;

  private:
    void Fit(bool immediate);

    // The last fit and what it was made from: the board and the screen rarely change, and the
    // fit is a pure function of these, so the same inputs (bit for bit) reuse it.
    bool haveFit_ = false;
    std::vector<float> fitKey_, key_; // the last fit's inputs, and this frame's
    std::vector<eng::Vec3> corners_;
    layout::CameraPlacement fit_{};
};

} // namespace scenes
