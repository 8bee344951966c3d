// The boot scene: the game's mark, its name and a loading bar that fills over the 8 s before
// the menu scene takes over (StartScreen). In the browser the page's own loading screen looks
// the same and hands over to it where its bar stopped.
#pragma once
#include <vector>

#include "meta/StartScreen.h"
#include "platform/Engine.h"
#include "platform/UI.h"

namespace scenes {

// The share of the loading bar that the browser page fills while the game downloads; the boot
// scene fills the rest (web/loader.js keeps the same number).
#ifdef __EMSCRIPTEN__
inline constexpr float kBootBarStart = 0.2f;
#else
inline constexpr float kBootBarStart = 0.0f;
#endif

// Fills the boot scene's bar over the boot time and the background load after it.
class BootLoadingBar : public eng::Component {
  public:
    StartScreen* screen = nullptr;
    eng::Image* bar = nullptr; // horizontal fill

  protected:
    void Start() override;
    void Update() override;

  private:
    double started_ = 0;
};

// The splash mark's rings dropping onto its pole, bottom ring first, over and over: a cycle
// starts with the three at rest (as the page's loading screen leaves them), lifts them off,
// drops them one by one and lets them rest again.
class BootMark : public eng::Component {
  public:
    static constexpr float kCycleSeconds = 4;   // two cycles in the boot's 8 s
    static constexpr float kRestSeconds = 1;    // at rest at a cycle's start
    static constexpr float kLiftSeconds = 0.4f; // faded off upwards
    static constexpr float kFirstDrop = 1.5f;   // the bottom ring's drop begins
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kDropGap = 0.55f;  // between one ring's drop and the next
    static constexpr float kDropHeight = 360; // reference pixels above its rest
    std::vector<eng::GameObject*> rings;      // bottom first
    // Where ring k stands now (its offset up from its rest, its opacity) `t` seconds into a cycle.
    static eng::Vec2 RingAt(int k, float t);

  protected:
    void Start() override;
    void Update() override;

  private:
    double started_ = 0;
    std::vector<eng::Vec2> rest_;
    std::vector<float> alpha_;
};

void BuildBootScene(eng::Engine& engine);

} // namespace scenes
