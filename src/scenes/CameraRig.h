// Keeps the camera fitted to the active poles for the screen's aspect, easing when the
// board widens (the extra pole) or the window changes shape.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"
#include "scenes/BoardLayout.h"

class LevelManager;
class PoleScript;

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

// Where one of the level's poles stands and whether it shows, read cheaply every frame: the
// rigs that follow the board work again only when what they see of it changes.
struct PoleSeen {
    eng::Vec3 at;
    float shown = 0; // 1 when the pole shows
    // With the pole's script: its slots, its lift height, and where its top stands: the top's
    // place on the pole with the pole's turn and scale, or (on any other parent) in the world.
    float slots = 0, lift = 0, hasTop = 0;
    eng::Vec3 topAt, turn, scale;
    // The same bits: the same snapshot (what is made from it would come out the same).
    bool operator==(const PoleSeen& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
static_assert(sizeof(PoleSeen) == 16 * sizeof(float), "compared as bits: no padding");
PoleSeen SeePole(const eng::GameObject* pole, const PoleScript* script);
// Brings `seen` up to the poles (with their scripts' slot counts when `scripts` is given, one
// per pole); true when anything differs from what it held.
bool SeePoles(const std::vector<eng::GameObject*>& poles, const std::vector<PoleScript*>* scripts,
              std::vector<PoleSeen>& seen);

// The level's poles as a rig last saw them. The level counts its changes to them
// (`LevelManager::polesRevision`), so a look is taken only when that count or the list of poles
// moved on; builds with checks see every frame that the count missed nothing.
class PolesWatch {
  public:
    explicit PolesWatch(bool withScripts) : withScripts_(withScripts) {}
    // Brings the look up to the level's poles; true when anything differs from what it held.
    bool Refresh();
    const std::vector<eng::GameObject*>& poles() const { return objects_; }
    const std::vector<PoleScript*>& scripts() const { return scripts_; } // with scripts only
    const std::vector<PoleSeen>& seen() const { return seen_; }

  private:
    bool withScripts_;
    bool looked_ = false;
    const LevelManager* level_ = nullptr; // the level controller of the last look, and its count then
    std::uint64_t revision_ = 0;
    const void* listAt_ = nullptr; // where the level's list of poles kept them then
    std::vector<eng::GameObject*> objects_;
    std::vector<PoleScript*> scripts_;
    std::vector<PoleSeen> seen_;
};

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
    float fitScreen_[3] = {};   // the screen's aspect and control bands of the last fit
    float fitScreenIn_[6] = {}; // the screen's size and insets they were made from
    std::vector<eng::Vec3> corners_;
    layout::CameraPlacement fit_{};
    PolesWatch watch_{true}; // the poles when the bounds were made
    bool bounded_ = false;
};

} // namespace scenes
